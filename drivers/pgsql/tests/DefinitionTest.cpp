// The DDL texts of GetDDLInfo, as the DDL view shows them and the Create
// operations run them.
#include "PgFixture.h"

#include "corvale/TableMetadata.h"

using namespace brennet_test;

namespace {

class Definition : public PgReadOnlyTest {
protected:
    CString Database() const { return s_pFixture->Name().c_str(); }
};

TEST_F(Definition, CreateTableQuotesValuesButNotExpressions)
{
    CDBTableDef table;
    table.m_strDatabase = Database();
    table.m_strName = "t";
    SetColumns(table, {
        // name, type, length, decimals, attributes, default, check, references
        {"id", 11, 0, 0, DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY},
        {"name", 26, 40, 0, DBCOL_NOT_NULL, "  \"abc\" "},
        {"born", 6, 0, 0, 0, "0000-00-00"},
        {"amount", 17, 10, 2, 0, "5", "amount > 0"},
        {"stamp", 27, 0, 0, 0, "now()"},
        {"item", 11, 0, 0, 0, "", "", "items", "id"},
    });
    EXPECT_EQ("CREATE TABLE \"public\".\"t\" \n("
              "\n\t\"id\" integer NOT NULL , "
              "\n\t\"name\" varchar(40) NOT NULL  DEFAULT 'abc', "
              "\n\t\"born\" date, "
              "\n\t\"amount\" numeric(10,2) DEFAULT 5 CONSTRAINT \"ck_t_amount\" CHECK (amount > 0), "
              "\n\t\"stamp\" timestamptz DEFAULT now(), "
              "\n\t\"item\" integer CONSTRAINT \"fk_t_item\" REFERENCES \"public\".\"items\" (\"id\"), "
              "\n\tPRIMARY KEY (\"id\")\n)",
              m_db.GetDDLInfo(table));
    EXPECT_EQ("public", table.m_strSchema);
    EXPECT_EQ("abc", table.m_pFields[1].Default);
    EXPECT_TRUE(table.m_pFields[2].Default.IsEmpty());
}

// A column keeps the server's spelling of its type where the type table
// cannot say it; the type table's own names and the sized types follow the
// record's code and size (a designer may have changed them).
TEST_F(Definition, CreateTableSpellsEachColumnTypeAndWritesTheTableChecks)
{
    struct Case {
        int TypeCode;
        int Length;
        const char* TypeText;
        const char* Written;
    };
    const Case cases[] = {
        {0, 0, "mood", "mood"},
        {0, 0, "integer[]", "integer[]"},
        {0, 0, "public.positive", "public.positive"},
        {27, 0, "timestamp(3) with time zone", "timestamp(3) with time zone"},
        {13, 0, "interval hour to minute", "interval hour to minute"},
        {0, 0, "bool", "bool"},
        {0, 0, "", "bool"},
        {11, 0, "int8", "integer"},
        {26, 80, "varchar(50)", "varchar(80)"},
    };
    for (const Case& c : cases) {
        CDBTableDef table;
        table.m_strDatabase = Database();
        table.m_strName = "designed";
        SetColumns(table, {{"c", c.TypeCode, c.Length}});
        table.m_pFields[0].TypeText = c.TypeText;
        EXPECT_EQ(CString("CREATE TABLE \"public\".\"designed\" \n(\n\t\"c\" ") + c.Written + "\n)", m_db.GetDDLInfo(table))
            << c.TypeText;
    }

    CDBTableDef table;
    table.m_strDatabase = Database();
    table.m_strName = "designed";
    SetColumns(table, {{"low", 11}, {"high", 11}});
    table.SetChecks(1);
    table.m_pChecks[0].Name = "low below high";
    table.m_pChecks[0].Expression = "low < high";
    EXPECT_EQ("CREATE TABLE \"public\".\"designed\" \n(\n\t\"low\" integer, \n\t\"high\" integer, "
              "\n\tCONSTRAINT \"low below high\" CHECK (low < high)\n)",
              m_db.GetDDLInfo(table));
}

TEST_F(Definition, IndexesChecksAndForeignKeys)
{
    CDBIndexDef index;
    index.m_strSchema = "sales";
    index.m_strTable = "items";
    index.m_strName = "by label";
    EXPECT_TRUE(m_db.GetDDLInfo(index).IsEmpty());
    EXPECT_EQ("Columns empty. Index not created.", m_db.GetErrorMessage());
    index.SetFields(2);
    index.m_pFields[0].Name = "label";
    index.m_pFields[1].Name = "i\"d";
    EXPECT_EQ("CREATE  INDEX \"by label\" ON \"sales\".\"items\" (\"label\",\"i\"\"d\" )", m_db.GetDDLInfo(index));
    index.m_bUnique = 1;
    EXPECT_EQ("CREATE UNIQUE INDEX \"by label\" ON \"sales\".\"items\" (\"label\",\"i\"\"d\" )", m_db.GetDDLInfo(index));
    index.m_bPrimaryKey = 1;
    EXPECT_EQ("ALTER TABLE \"sales\".\"items\" ADD CONSTRAINT \"by label\" PRIMARY KEY (\"label\",\"i\"\"d\" )",
              m_db.GetDDLInfo(index));

    DBTableCheckInfo check;
    check.Table = "items";
    check.Name = "positive";
    check.Expression = "price > 0";
    EXPECT_EQ("ALTER TABLE \"public\".\"items\" ADD CONSTRAINT \"positive\" CHECK (price > 0)", m_db.GetDDLInfo(check));

    CDBRelationDef relation;
    relation.m_strSchema = "sales";
    relation.m_strFKTable = "orders";
    relation.m_strName = "to items";
    relation.m_strPKTable = "\"public\".\"items\"";
    relation.m_nMatchType = 2;
    relation.m_nDeleteAction = 3;
    relation.SetFields(1);
    relation.m_pFields[0].FKColumn = "item";
    relation.m_pFields[0].PKColumn = "id";
    EXPECT_EQ("ALTER TABLE \"sales\".\"orders\" ADD CONSTRAINT \"to items\" FOREIGN KEY (\"item\") REFERENCES "
              "\"public\".\"items\"(\"id\") MATCH FULL ON DELETE SET NULL",
              m_db.GetDDLInfo(relation));
}

TEST_F(Definition, TriggersRowAndStatement)
{
    DBTableTriggerInfo trigger;
    trigger.Table = "orders";
    trigger.Name = "watch";
    trigger.Function = "log_change";
    trigger.Arguments = "'a', 'b'";
    trigger.Flags = DBTRIGGER_INSERT;
    EXPECT_TRUE(m_db.GetDDLInfo(trigger).IsEmpty());
    EXPECT_EQ("Action MUST be one of BEFORE or AFTER.\nAn Invalid value was specified.", m_db.GetErrorMessage());
    trigger.Flags = DBTRIGGER_BEFORE | DBTRIGGER_INSERT | DBTRIGGER_UPDATE;
    EXPECT_EQ("CREATE TRIGGER \"watch\" BEFORE INSERT OR UPDATE ON \"public\".\"orders\" FOR EACH ROW EXECUTE PROCEDURE "
              "\"log_change\" ('a', 'b')",
              m_db.GetDDLInfo(trigger));
    trigger.Flags = DBTRIGGER_AFTER | DBTRIGGER_DELETE | DBTRIGGER_FOR_EACH_STATEMENT | DBTRIGGER_TRUNCATE;
    trigger.Function = "\"public\".\"log_change\"";
    trigger.Arguments.Empty();
    EXPECT_EQ("CREATE TRIGGER \"watch\" AFTER DELETE OR TRUNCATE ON \"public\".\"orders\" FOR EACH STATEMENT EXECUTE PROCEDURE "
              "\"public\".\"log_change\" ()",
              m_db.GetDDLInfo(trigger));
}

TEST_F(Definition, FunctionsSchemasSequencesDomainsDatabases)
{
    DBFunctionInfo function;
    function.Name = "f";
    function.ArgTypes = "integer,text";
    function.ReturnType = "SETOF text";
    function.Language = "plpgsql";
    function.Source = "BEGIN RETURN NEXT 'x $body$'; END;";
    function.Flags = DBFUNC_SOURCE | DBFUNC_STABLE | DBFUNC_STRICT;
    EXPECT_EQ("CREATE FUNCTION \"public\".\"f\" (integer,text) RETURNS SETOF text AS $body1$\nBEGIN RETURN NEXT 'x $body$'; "
              "END;$body1$ LANGUAGE 'plpgsql' STABLE STRICT",
              m_db.GetDDLInfo(function));
    function.Flags = DBFUNC_OBJECT_FILE;
    function.ObjectFile = "$libdir/x";
    function.LinkSymbol = "x_fn";
    function.Language = "c";
    EXPECT_EQ("CREATE FUNCTION \"public\".\"f\" (integer,text) RETURNS SETOF text AS '$libdir/x','x_fn' LANGUAGE 'c'",
              m_db.GetDDLInfo(function));

    DBSchemaInfo schema;
    schema.Name = "s";
    EXPECT_EQ("CREATE SCHEMA \"s\"", m_db.GetDDLInfo(schema));
    schema.Owner = "o\"wner";
    EXPECT_EQ("CREATE SCHEMA \"s\" AUTHORIZATION \"o\"\"wner\"", m_db.GetDDLInfo(schema));

    DBSequenceInfo sequence;
    sequence.Name = "seq";
    sequence.Increment = 2;
    sequence.MinValue = 1;
    sequence.MaxValue = 99;
    sequence.StartValue = 3;
    sequence.CacheSize = 1;
    EXPECT_EQ("CREATE SEQUENCE \"public\".\"seq\" INCREMENT 2 MINVALUE 1 MAXVALUE 99 START 3 CACHE 1 ", m_db.GetDDLInfo(sequence));

    DBDomainInfo domain;
    domain.Schema = "sales";
    domain.Name = "amount";
    domain.TypeCode = 17;
    domain.Length = 8;
    domain.Decimals = 2;
    domain.Default = "0";
    EXPECT_EQ("CREATE DOMAIN \"sales\".\"amount\" numeric(8, 2) DEFAULT 0", m_db.GetDDLInfo(domain));
    domain.TypeCode = 22;
    domain.Default = "x'; DROP";
    EXPECT_EQ("CREATE DOMAIN \"sales\".\"amount\" text DEFAULT 'x''; DROP'", m_db.GetDDLInfo(domain));
    domain.TypeCode = 99;
    EXPECT_TRUE(m_db.GetDDLInfo(domain).IsEmpty());
    EXPECT_EQ("Wrong datatype for CREATE DOMAIN", m_db.GetErrorMessage());

    DBDatabaseInfo database;
    database.Name = "new \"db\"";
    EXPECT_EQ("CREATE DATABASE \"new \"\"db\"\"\"", m_db.GetDDLInfo(database));
    database.Encoding = "LATIN1";
    EXPECT_EQ("CREATE DATABASE \"new \"\"db\"\"\" WITH ENCODING = 'LATIN1'", m_db.GetDDLInfo(database));

    DBUserInfo user;
    user.Name = "u";
    user.Password = "secret";
    user.Privileges = 256;
    EXPECT_EQ("CREATE USER \"u\" WITH password '********' NOCREATEDB SUPERUSER", m_db.GetDDLInfo(user));
}

TEST_F(Definition, ViewOutsideTheSearchPath)
{
    DBViewInfo view;
    view.Database = Database();
    view.Schema = "Hidden Schema";
    view.Name = "expensive";
    const CString strDDL = m_db.GetDDLInfo(view);
    EXPECT_EQ(0, strDDL.Find("CREATE VIEW \"Hidden Schema\".\"expensive\" AS \n")) << strDDL.GetString();
    EXPECT_NE(-1, strDDL.Find("items.price > 10")) << strDDL.GetString();
}

} // namespace
