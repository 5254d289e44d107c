// Reading the fixture's catalog through CSQLDB: every listing, table and
// column descriptions, indexes, checks, triggers and foreign keys.
#include "PgFixture.h"

#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"

#include <climits>
#include <string>

using namespace brennet_test;

namespace {

class Catalog : public PgReadOnlyTest {
protected:
    CString Database() const { return s_pFixture->Name().c_str(); }

    CDBDatabase ReadDatabase(unsigned nFlags)
    {
        CDBDatabase database;
        EXPECT_EQ(1, m_db.GetDatabaseInfo(database, Database(), nFlags)) << m_db.GetErrorMessage().GetString();
        return database;
    }

    bool ReadTable(CDBTableDef& table, const char* pszSchema, const char* pszName, unsigned nFlags)
    {
        table.m_strDatabase = Database();
        table.m_strSchema = pszSchema;
        table.m_strName = pszName;
        return m_db.GetTable(table, nFlags) == 1;
    }

    static const DBTableColumnInfo* Column(const CDBTableDef& table, const char* pszName)
    {
        for (int i = 0; i < table.GetFieldCount(); ++i) {
            if (table.m_pFields[i].Name == pszName)
                return &table.m_pFields[i];
        }
        return nullptr;
    }
};

TEST_F(Catalog, TablesOfEverySchemaWithTheirOwners)
{
    CDBDatabase database = ReadDatabase(DBDATABASE_FILL_TABLES);
    auto find = [&](const char* schema, const char* name) -> const DBTableInfo* {
        for (int i = 0; i < database.GetTableCount(); ++i) {
            if (database.m_pTables[i].Schema == schema && database.m_pTables[i].Name == name)
                return &database.m_pTables[i];
        }
        return nullptr;
    };
    ASSERT_NE(nullptr, find("public", "items"));
    ASSERT_NE(nullptr, find("sales", "items"));
    ASSERT_NE(nullptr, find("public", "Mixed Case \"Quoted\" Table"));
    // An owner that cannot log in is no pg_user row; its table is listed all the same.
    const DBTableInfo* pOwned = find("public", "owned_by_role");
    ASSERT_NE(nullptr, pOwned);
    EXPECT_EQ(s_pFixture->Role(), pOwned->Owner.GetString());
    EXPECT_EQ(0, pOwned->Flags & DBTABLE_SYSTEM);

    ASSERT_NE(nullptr, find("public", "events"));
    EXPECT_EQ("Partitioned", find("public", "events")->TableType);
    ASSERT_NE(nullptr, find("public", "events_2024"));
    EXPECT_TRUE(find("public", "events_2024")->TableType.IsEmpty());

    const DBTableInfo* pCatalog = find("pg_catalog", "pg_class");
    ASSERT_NE(nullptr, pCatalog);
    EXPECT_EQ(DBTABLE_SYSTEM, pCatalog->Flags & DBTABLE_SYSTEM);
    // The SQL-standard catalog's tables are the server's too.
    const DBTableInfo* pStandard = find("information_schema", "sql_features");
    ASSERT_NE(nullptr, pStandard);
    EXPECT_EQ(DBTABLE_SYSTEM, pStandard->Flags & DBTABLE_SYSTEM);
}

TEST_F(Catalog, TableColumnsWithTypesSizesDefaultsAndKeys)
{
    CDBTableDef table;
    ASSERT_TRUE(ReadTable(table, "", "items", DBTABLE_FILL_COLUMNS)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("public", table.m_strSchema) << "an empty schema becomes the default one";
    EXPECT_EQ("User", table.m_strKind);
    EXPECT_EQ("Things we sell, 'quoted'", table.m_strComment);
    EXPECT_EQ(DBTABLE_TRANSACTIONAL, table.m_nFlags & DBTABLE_TRANSACTIONAL);
    ASSERT_EQ(6, table.GetFieldCount());

    struct Expected {
        const char* name;
        const char* type;
        int code;
        int length;
        int decimals;
        int attributes;   // the bits that must be set
        int absent;       // the bits that must be clear
    };
    const Expected expected[] = {
        {"id", "integer", 11, 0, 0, DBCOL_NOT_NULL | DBCOL_AUTO_INCREMENT | DBCOL_PRIMARY_KEY | DBCOL_NUMERIC, 0},
        {"name", "varchar(50)", 26, 50, 0, DBCOL_NOT_NULL, DBCOL_PRIMARY_KEY | DBCOL_NUMERIC},
        {"price", "numeric(10,2)", 17, 10, 2, DBCOL_NUMERIC, DBCOL_NOT_NULL},
        {"added", "timestamptz", 27, 0, 0, 0, DBCOL_NOT_NULL | DBCOL_AUTO_INCREMENT},
        {"photo", "bytea", 2, 0, 0, DBCOL_BINARY | DBCOL_BLOB, DBCOL_NUMERIC},
        {"note", "text", 22, 0, 0, DBCOL_MEMO, 0},
    };
    for (int i = 0; i < 6; ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(expected[i].name, column.Name);
        EXPECT_EQ(expected[i].type, column.TypeText);
        EXPECT_EQ(expected[i].code, column.TypeCode);
        EXPECT_EQ(expected[i].length, column.Length);
        EXPECT_EQ(expected[i].decimals, column.Decimals);
        EXPECT_EQ(expected[i].attributes | DBCOL_DESCRIBED, column.Attributes & (expected[i].attributes | DBCOL_DESCRIBED));
        EXPECT_EQ(0, column.Attributes & expected[i].absent);
        EXPECT_EQ(i + 1, column.Position);
    }
    EXPECT_NE(-1, table.m_pFields[0].Default.Find("nextval("));
    EXPECT_EQ("now()", table.m_pFields[3].Default);
    EXPECT_EQ("Shown name", table.m_pFields[1].Comment);
    EXPECT_TRUE(table.m_pFields[2].Default.IsEmpty());
}

TEST_F(Catalog, TypesOutsideTheTableKeepTheServersSpelling)
{
    CDBTableDef table;
    ASSERT_TRUE(ReadTable(table, "public", "feelings", DBTABLE_FILL_COLUMNS));
    ASSERT_EQ(2, table.GetFieldCount());
    EXPECT_EQ("mood", table.m_pFields[0].TypeText);
    EXPECT_EQ(0, table.m_pFields[0].TypeCode);
    EXPECT_EQ("positive", table.m_pFields[1].TypeText);
}

TEST_F(Catalog, SameTableNameInTwoSchemas)
{
    CDBTableDef table;
    ASSERT_TRUE(ReadTable(table, "sales", "items", DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES));
    ASSERT_EQ(2, table.GetFieldCount());
    EXPECT_EQ("label", table.m_pFields[1].Name);
    ASSERT_EQ(1, table.GetIndexCount());
    EXPECT_EQ("items_pkey", table.m_pIndexes[0].Name);

    CDBTableDef missing;
    EXPECT_FALSE(ReadTable(missing, "sales", "orders", DBTABLE_FILL_COLUMNS));
    EXPECT_EQ("Couldn't read information from the Catalog for Table orders", m_db.GetErrorMessage());
}

TEST_F(Catalog, QuotedNamesAndExactRowCount)
{
    CDBTableDef table;
    ASSERT_TRUE(ReadTable(table, "public", "Mixed Case \"Quoted\" Table", DBTABLE_FILL_ROW_COUNT));
    EXPECT_EQ(2, table.m_nRowCount);
    ASSERT_EQ(2, table.GetFieldCount());
    EXPECT_EQ("Key Column", table.m_pFields[0].Name);
}

TEST_F(Catalog, ChecksTriggersIndexesAndForeignKeys)
{
    CDBTableDef orders;
    ASSERT_TRUE(ReadTable(orders, "public", "orders",
                          DBTABLE_FILL_INDEXES | DBTABLE_FILL_CHECKS | DBTABLE_FILL_FOREIGN_KEYS | DBTABLE_FILL_TRIGGERS));
    ASSERT_EQ(1, orders.GetCheckCount());
    EXPECT_EQ("qty_positive", orders.m_pChecks[0].Name);
    EXPECT_EQ("(qty > 0)", orders.m_pChecks[0].Expression);
    ASSERT_EQ(2, orders.GetIndexCount());
    EXPECT_EQ("orders_item", orders.m_pIndexes[0].Name);
    EXPECT_EQ("orders_pkey", orders.m_pIndexes[1].Name);
    ASSERT_EQ(1, orders.GetFKeyCount());
    EXPECT_EQ("orders_item_id_fkey", orders.m_pFKeys[0].Name);

    // Only the user's trigger: the foreign key's own triggers are internal.
    ASSERT_EQ(1, orders.GetTriggerCount());
    const DBTableTriggerInfo& statement = orders.m_pTriggers[0];
    EXPECT_EQ("orders_statement", statement.Name);
    EXPECT_EQ("\"public\".\"log_change\"", statement.Function);
    EXPECT_EQ(0x30 | DBTRIGGER_DELETE | 0x40, statement.Flags) << "a statement-level trigger is marked so";

    CDBTableDef items;
    ASSERT_TRUE(ReadTable(items, "public", "items", DBTABLE_FILL_TRIGGERS | DBTABLE_FILL_CHECKS));
    ASSERT_EQ(1, items.GetTriggerCount());
    EXPECT_EQ(0x30 | DBTRIGGER_INSERT | DBTRIGGER_UPDATE, items.m_pTriggers[0].Flags);
    ASSERT_EQ(1, items.GetCheckCount());
    EXPECT_EQ("(price >= (0)::numeric)", items.m_pChecks[0].Expression);
}

TEST_F(Catalog, ForeignKeyWithItsColumnsAndActions)
{
    CDBRelationDef relation;
    relation.m_strDatabase = Database();
    relation.m_strSchema = "public";
    relation.m_strFKTable = "orders";
    relation.m_strName = "orders_item_id_fkey";
    ASSERT_EQ(1, m_db.GetForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("items", relation.m_strPKTable);
    EXPECT_EQ(1, relation.m_nMatchType);
    EXPECT_EQ(2, relation.m_nDeleteAction);
    EXPECT_EQ(0, relation.m_nUpdateAction);
    ASSERT_EQ(1, relation.GetFieldCount());
    EXPECT_EQ("item_id", relation.m_pFields[0].FKColumn);
    EXPECT_EQ("id", relation.m_pFields[0].PKColumn);
}

TEST_F(Catalog, IndexDefinition)
{
    CDBIndexDef index;
    index.m_strDatabase = Database();
    index.m_strSchema = "public";
    index.m_strTable = "orders";
    index.m_strName = "orders_pkey";
    ASSERT_EQ(1, m_db.GetIndexInfo(index)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(1, index.m_bPrimaryKey);
    EXPECT_EQ(1, index.m_bUnique);
    ASSERT_EQ(1, index.GetFieldCount());
    EXPECT_EQ("id", index.m_pFields[0].Name);
    EXPECT_EQ(1, index.m_pFields[0].Position);
    EXPECT_EQ(0, index.m_strSQL.Find("(PostgreSQL) SELECT"));

    index.m_strTable = "no_such_table";
    EXPECT_EQ(0, m_db.GetIndexInfo(index));
    EXPECT_EQ("Table no_such_table does not exist in the catalog", m_db.GetErrorMessage());
}

TEST_F(Catalog, ColumnByNameAndByNumberAndItsDefault)
{
    DBTableColumnInfo column;
    column.Database = Database();
    column.Table = "orders";
    column.Name = "qty";
    ASSERT_EQ(1, m_db.GetColumnInfo(column));
    EXPECT_EQ("integer", column.TypeText);
    EXPECT_EQ("1", column.Default);
    EXPECT_EQ(DBCOL_NOT_NULL, column.Attributes & DBCOL_NOT_NULL);

    DBTableColumnInfo second;
    second.Database = Database();
    second.Schema = "public";
    second.Table = "orders";
    ASSERT_EQ(1, m_db.GetColumnInfo(2, second));
    EXPECT_EQ("item_id", second.Name);
    EXPECT_TRUE(m_db.GetColDef(second).IsEmpty());

    DBTableColumnInfo id = second;
    id.Name = "id";
    EXPECT_NE(-1, m_db.GetColDef(id).Find("nextval('orders_id_seq'::regclass)"));
}

TEST_F(Catalog, SequencesViewsFunctionsAndLanguages)
{
    CDBDatabase database = ReadDatabase(DBDATABASE_FILL_ATTRIBUTES | DBDATABASE_FILL_SEQUENCES | DBDATABASE_FILL_VIEWS |
                                        DBDATABASE_FILL_FUNCTIONS | DBDATABASE_FILL_LANGUAGES);
    EXPECT_EQ("UTF8", database.m_strEncoding);
    EXPECT_EQ(testsupport::postgres().user, database.m_strOwner.GetString());
    EXPECT_EQ("public", database.m_strDefaultSchema);

    const DBSequenceInfo* pBig = nullptr;
    for (int i = 0; i < database.GetSequencesCount(); ++i) {
        if (database.m_pSequences[i].Name == "big_counter")
            pBig = &database.m_pSequences[i];
    }
    ASSERT_NE(nullptr, pBig);
    EXPECT_EQ("public", pBig->Schema);
    EXPECT_EQ(3000000005LL, pBig->LastValue) << "a value past 2^31 is shown as it is";
    EXPECT_EQ(3000000000LL, pBig->StartValue);
    EXPECT_EQ(9223372036854775807LL, pBig->MaxValue);
    EXPECT_EQ(1, pBig->Increment);

    ASSERT_EQ(1, database.GetViewsCount());
    const DBViewInfo& view = database.m_pViews[0];
    EXPECT_EQ("Hidden Schema", view.Schema);
    EXPECT_EQ("expensive", view.Name);
    EXPECT_NE(-1, view.Definition.Find("price > 10")) << view.Definition.GetString();

    const DBFunctionInfo* pQuote = nullptr;
    const DBFunctionInfo* pTrigger = nullptr;
    for (int i = 0; i < database.GetFunctionsCount(); ++i) {
        if (database.m_pFunctions[i].Name == "quote_it")
            pQuote = &database.m_pFunctions[i];
        if (database.m_pFunctions[i].Name == "log_change")
            pTrigger = &database.m_pFunctions[i];
    }
    ASSERT_NE(nullptr, pQuote);
    ASSERT_NE(nullptr, pTrigger);
    EXPECT_EQ(2, database.GetFunctionsCount()) << "only the user's functions";
    EXPECT_EQ("text", pQuote->ArgTypes);
    EXPECT_EQ("text", pQuote->ReturnType);
    EXPECT_EQ("plpgsql", pQuote->Language);
    EXPECT_EQ(DBFUNC_SOURCE | DBFUNC_VOLATILE, pQuote->Flags);
    EXPECT_NE(-1, pQuote->Source.Find("$$ inside"));
    EXPECT_EQ("trigger", pTrigger->ReturnType);
    EXPECT_TRUE(pTrigger->ArgTypes.IsEmpty());

    bool bPlpgsql = false;
    for (int i = 0; i < database.GetLanguagesCount(); ++i) {
        const DBLanguageInfo& language = database.m_pLanguages[i];
        if (language.Name == "plpgsql") {
            bPlpgsql = true;
            EXPECT_EQ(DBLANG_TRUSTED | DBLANG_PROCEDURAL, language.Flags);
            EXPECT_EQ("plpgsql_call_handler", language.Handler);
        }
    }
    EXPECT_TRUE(bPlpgsql);
}

TEST_F(Catalog, SchemasTypesAndDomains)
{
    CDBDatabase database = ReadDatabase(DBDATABASE_FILL_SCHEMAS | DBDATABASE_FILL_TYPES | DBDATABASE_FILL_DOMAINS);
    auto flags = [&](const char* name) {
        for (int i = 0; i < database.GetSchemaCount(); ++i) {
            if (database.m_pSchemas[i].Name == name)
                return database.m_pSchemas[i].Flags;
        }
        return -1;
    };
    EXPECT_EQ(DBSCHEMA_PUBLIC | DBSCHEMA_DEFAULT, flags("public")) << "public belongs to pg_database_owner and is listed";
    EXPECT_EQ(DBSCHEMA_USER, flags("sales"));
    EXPECT_EQ(DBSCHEMA_USER, flags("Hidden Schema"));
    EXPECT_EQ(DBSCHEMA_SYSTEM, flags("pg_catalog"));
    EXPECT_EQ(DBSCHEMA_SYSTEM, flags("information_schema"));

    // The enumeration and the composite row types of tables: only the former.
    ASSERT_EQ(1, database.GetTypesCount());
    EXPECT_EQ("mood", database.m_pTypes[0].Name);
    EXPECT_EQ("public", database.m_pTypes[0].Schema);

    ASSERT_EQ(1, database.GetDomainCount()) << "information_schema's domains are the server's";
    const DBDomainInfo& domain = database.m_pDomains[0];
    EXPECT_EQ("positive", domain.Name);
    EXPECT_EQ("int4", domain.BaseType);
    EXPECT_EQ(11, domain.TypeCode);
}

TEST_F(Catalog, OperatorsAndAggregatesOfTheUser)
{
    ASSERT_TRUE(m_admin.TrySql("CREATE AGGREGATE public.total(integer) (SFUNC = int4pl, STYPE = integer)"));
    ASSERT_TRUE(m_admin.TrySql("CREATE OPERATOR public.### (LEFTARG = integer, RIGHTARG = integer, FUNCTION = int4pl)"));
    CDBDatabase database = ReadDatabase(DBDATABASE_FILL_OPERATORS | DBDATABASE_FILL_AGGREGATES);
    m_admin.Sql("DROP AGGREGATE public.total(integer); DROP OPERATOR public.### (integer, integer)");
    ASSERT_EQ(1, database.GetAggregateCount());
    EXPECT_EQ("total(int4)", database.m_pAggregates[0].Name);
    EXPECT_EQ("public", database.m_pAggregates[0].Namespace);
    ASSERT_EQ(1, database.GetOperatorCount());
    EXPECT_EQ("###", database.m_pOperators[0].Name);
    EXPECT_EQ("public", database.m_pOperators[0].Namespace);
}

TEST_F(Catalog, ServerDescription)
{
    CDBServer server;
    ASSERT_EQ(1, m_db.GetServerInfo(server, 0x7F));
    EXPECT_EQ(15, server.m_nRelease);
    // Logged in to one database: that database alone is the server's list.
    ASSERT_EQ(1u, server.GetDatabaseCount());
    EXPECT_EQ(Database(), server.m_pDatabases[0].Name);
    EXPECT_EQ(1, server.m_nDatabases);

    bool bUser = false;
    for (UINT i = 0; i < server.GetUserCount(); ++i)
        bUser = bUser || server.m_pUsers[i].Name == testsupport::postgres().user.c_str();
    EXPECT_TRUE(bUser);
    bool bRole = false;
    for (UINT i = 0; i < server.GetGroupCount(); ++i)
        bRole = bRole || server.m_pGroups[i].Name == s_pFixture->Role().c_str();
    EXPECT_TRUE(bRole) << "a role that cannot log in is a group";

    ASSERT_EQ(13u, server.GetInfoCount());
    EXPECT_EQ("Server Version", server.m_pInfo[2].Caption);
    EXPECT_EQ(0, server.m_pInfo[2].Value.Find("PostgreSQL 15."));
    EXPECT_EQ("Default Encoding", server.m_pInfo[5].Caption);
    EXPECT_EQ("UTF8", server.m_pInfo[5].Value);
    ASSERT_EQ(33u, server.GetEngineTypeCount());
    EXPECT_EQ("varchar", server.m_pEngineTypes[26].TypeName);
    EXPECT_EQ("timestamptz", server.m_pEngineTypes[27].TypeName);
    ASSERT_EQ(3u, server.GetToolCount());
    EXPECT_EQ("CLUSTER INDEX", server.m_pTools[1].Command);
}

TEST_F(Catalog, MaintenanceLoginListsTheWholeServer)
{
    CSQLDB server;
    server.SetLoginInfo(Login(""));
    ASSERT_EQ(1, server.Connect()) << server.GetErrorMessage().GetString();
    EXPECT_EQ("postgres", server.GetActiveDatabase()) << "template1 would block CREATE DATABASE";
    CDBServer description;
    ASSERT_EQ(1, server.GetServerInfo(description, DBSERVER_FILL_DATABASES | DBSERVER_FILL_VERSION));
    bool bFixture = false, bTemplate = false;
    for (UINT i = 0; i < description.GetDatabaseCount(); ++i) {
        const DBDatabaseInfo& database = description.m_pDatabases[i];
        bFixture = bFixture || database.Name == Database();
        if (database.Name == "template1") {
            bTemplate = true;
            EXPECT_EQ(DBDATABASE_TEMPLATE, database.Flags);
            EXPECT_EQ("UTF8", database.Encoding);
        }
    }
    EXPECT_TRUE(bFixture);
    EXPECT_TRUE(bTemplate);
    EXPECT_GT(description.m_nDatabases, 2) << "the count of a server-wide login is the server's";
    server.Close();
}

} // namespace
