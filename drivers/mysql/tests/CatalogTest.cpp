// Reading the catalog of the sample database into the metadata objects.
#include "TambrelFixture.h"

#include <algorithm>
#include <map>
#include <set>

using namespace tambrel_test;

namespace {

class Catalog : public TambrelTest {
protected:
    void SetUp() override
    {
        TambrelTest::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            LoadSample(m_database);
    }

    CDBTableDef Table(const char* pszName, unsigned nFlags)
    {
        CDBTableDef table;
        table.m_strDatabase = m_database.c_str();
        table.m_strName = pszName;
        EXPECT_EQ(1, m_db->GetTable(table, nFlags)) << m_db->GetErrorMessage().GetString();
        return table;
    }
};

std::string InfoValue(const CDBServer& server, const char* pszCaption)
{
    for (UINT i = 0; i < server.GetInfoCount(); ++i) {
        if (server.m_pInfo[i].Caption == pszCaption)
            return server.m_pInfo[i].Value.GetString();
    }
    return "(missing)";
}

TEST_F(Catalog, ServerSummary)
{
    CDBServer server;
    ASSERT_EQ(1, m_db->GetServerInfo(server, 0xFF));
    EXPECT_EQ(m_db->GetDBEngine()->ServerMajor, server.m_nRelease);
    EXPECT_GT(server.m_nDatabases, 1);
    EXPECT_GT(server.m_nUsers, 0);

    // The login names a database, so that is the only one listed.
    ASSERT_EQ(1u, server.GetDatabaseCount());
    EXPECT_EQ(m_database, server.m_pDatabases[0].Name.GetString());
    EXPECT_STREQ("\xff", server.m_pDatabases[0].Encoding);

    std::set<std::string> users;
    for (UINT i = 0; i < server.GetUserCount(); ++i)
        users.insert(server.m_pUsers[i].Name.GetString());
    EXPECT_TRUE(users.count(m_server.user));

    ASSERT_EQ(14u, server.GetInfoCount());
    EXPECT_STREQ("Data Access Object", server.m_pInfo[0].Caption);
    EXPECT_EQ("Connected", InfoValue(server, "Status"));
    EXPECT_EQ("True", InfoValue(server, "Has Support for INNODB"));
    EXPECT_EQ("True", InfoValue(server, "Has Support for MyISAM"));
    EXPECT_EQ("True", InfoValue(server, "Has Support for MERGE"));
    EXPECT_EQ("False", InfoValue(server, "Has Support for ISAM"));
    EXPECT_NE(std::string::npos, InfoValue(server, "Server Version").find("MariaDB"));
    CString strEngineVersion;
    strEngineVersion.Format("%d.%d.%d", server.m_nRelease, server.m_nVersion, server.m_nSubVersion);
    EXPECT_EQ(strEngineVersion.GetString(), InfoValue(server, "Engine Version"));

    ASSERT_EQ(25u, server.GetEngineTypeCount());
    EXPECT_STREQ("decimal", server.m_pEngineTypes[6].TypeName);
    EXPECT_EQ(0x4BE, server.m_pEngineTypes[6].Flags);
    EXPECT_STREQ("year", server.m_pEngineTypes[24].TypeName);

    ASSERT_EQ(12u, server.GetToolCount());
    EXPECT_STREQ("BACKUP TABLE", server.m_pTools[2].Command);
    EXPECT_STREQ("Backup Path", server.m_pTools[2].ParameterCaption);
    EXPECT_EQ(11, server.m_pTools[2].ObjectKinds);
    EXPECT_EQ(12, server.m_pTools[11].ToolId);

    bool bUptime = false;
    for (UINT i = 0; i < server.GetMonitorCount(); ++i)
        bUptime = bUptime || server.m_pMonitors[i].Name == "Uptime";
    EXPECT_TRUE(bUptime);
    EXPECT_STREQ("", m_db->GetErrorMessage());
}

TEST_F(Catalog, DatabaseListHoldsWhatTheLoginMayOpen)
{
    const std::string hidden = NewDatabase("h");
    const std::string user = NewUserName();
    m_raw.Exec("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'pw-list'");
    m_raw.Exec("GRANT SELECT ON `" + m_database + "`.* TO '" + user + "'@'127.0.0.1'");

    SERVERID login = Login();
    login.User = user.c_str();
    login.Password = "pw-list";
    std::unique_ptr<CSQLDB> db = Connect(login);
    ASSERT_TRUE(db);
    CDBServer server;
    ASSERT_EQ(1, db->GetServerInfo(server, DBSERVER_FILL_DATABASES));
    std::set<std::string> names;
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
        names.insert(server.m_pDatabases[i].Name.GetString());
    EXPECT_TRUE(names.count(m_database));
    EXPECT_FALSE(names.count(hidden));
    // No database was active, so the last one that opened stays active.
    EXPECT_FALSE(db->GetActiveDatabase().IsEmpty());

    CDBServer all;
    std::unique_ptr<CSQLDB> admin = Connect(Login());
    ASSERT_EQ(1, admin->GetServerInfo(all, DBSERVER_FILL_DATABASES));
    bool bSystemMarked = false;
    for (UINT i = 0; i < all.GetDatabaseCount(); ++i) {
        if (all.m_pDatabases[i].Name == "mysql")
            bSystemMarked = all.m_pDatabases[i].Flags == DBDATABASE_TEMPLATE;
    }
    EXPECT_TRUE(bSystemMarked);
}

TEST_F(Catalog, DatabaseHoldsTablesAndViewsApart)
{
    CDBDatabase database;
    ASSERT_EQ(1, m_db->GetDatabaseInfo(database, m_database.c_str(),
                                       DBDATABASE_FILL_ATTRIBUTES | DBDATABASE_FILL_TABLES | DBDATABASE_FILL_VIEWS |
                                           DBDATABASE_FILL_FUNCTIONS));
    EXPECT_EQ(4, database.m_nTables);
    EXPECT_EQ(1, database.m_nViews);
    // The server's accounts are counted by name, as the server's user list does.
    const size_t nUsers = m_raw.Rows("SELECT DISTINCT user FROM mysql.user").size();
    ASSERT_GT(nUsers, 0u);
    EXPECT_EQ(int(nUsers), database.m_nUsers);
    EXPECT_EQ(0, database.m_nFlags);

    std::set<std::string> tables;
    for (int i = 0; i < database.GetTableCount(); ++i) {
        tables.insert(database.m_pTables[i].Name.GetString());
        EXPECT_EQ(m_database, database.m_pTables[i].Database.GetString());
        EXPECT_EQ(0, database.m_pTables[i].Flags);
    }
    EXPECT_EQ((std::set<std::string>{"customers", "log lines", "odd`name", "orders"}), tables);

    ASSERT_EQ(1, database.GetViewsCount());
    EXPECT_STREQ("big orders", database.m_pViews[0].Name);
    EXPECT_NE(-1, database.m_pViews[0].Definition.Find("`amount` > 1"));
    EXPECT_EQ(0, database.GetFunctionsCount());

    CDBDatabase system;
    ASSERT_EQ(1, m_db->GetDatabaseInfo(system, "mysql", DBDATABASE_FILL_TABLES));
    EXPECT_EQ(DBDATABASE_TEMPLATE, system.m_nFlags);
    ASSERT_GT(system.GetTableCount(), 0);
    EXPECT_EQ(DBTABLE_SYSTEM, system.m_pTables[0].Flags);
}

TEST_F(Catalog, TableStatusEngineCommentAndRows)
{
    CDBTableDef customers = Table("customers", DBTABLE_FILL_ROW_COUNT);
    EXPECT_STREQ("InnoDB", customers.m_strKind);
    EXPECT_EQ(0x30, customers.m_nFlags);
    EXPECT_STREQ("Customers; it's \"quoted\"", customers.m_strComment);
    EXPECT_EQ(3, customers.m_nRowCount);
    CStringArray types;
    m_db->GetTableTypes(&types);
    ASSERT_GT(customers.m_nTableType, 0);
    EXPECT_STREQ("InnoDB", types[customers.m_nTableType]);
    // Row count without full columns brings the column names.
    ASSERT_EQ(10, customers.GetFieldCount());
    EXPECT_STREQ("order", customers.m_pFields[2].Name);

    CDBTableDef log = Table("log lines", 0);
    EXPECT_STREQ("MyISAM", log.m_strKind);
    EXPECT_EQ(0, log.m_nFlags);
    EXPECT_EQ("(MySQL) \nSHOW TABLE STATUS FROM `" + m_database + "` LIKE 'log lines'", std::string(log.m_strSQL));

    CDBTableDef missing;
    missing.m_strDatabase = m_database.c_str();
    missing.m_strName = "nope";
    EXPECT_EQ(0, m_db->GetTable(missing, 0));
    EXPECT_STREQ("ERROR: Couldn't get information about table (nope).", m_db->GetErrorMessage());
}

TEST_F(Catalog, TableNamesAreNotPatterns)
{
    m_raw.Exec("CREATE TABLE `" + m_database + "`.axb (x INT) ENGINE=InnoDB");
    m_raw.Exec("CREATE TABLE `" + m_database + "`.a_b (y INT) ENGINE=MyISAM");
    CDBTableDef table = Table("a_b", DBTABLE_FILL_COLUMNS);
    EXPECT_STREQ("MyISAM", table.m_strKind);
    ASSERT_EQ(1, table.GetFieldCount());
    EXPECT_STREQ("y", table.m_pFields[0].Name);
}

struct ColumnCase {
    const char* Name;
    int TypeCode;
    int Length;
    int Decimals;
    int Attributes;  // must all be set
    const char* TypeText;
    const char* Default;
    const char* Values;
};

TEST_F(Catalog, ColumnsOfEveryType)
{
    const int kDescribed = DBCOL_DESCRIBED;
    const ColumnCase cases[] = {
        {"id", 9, 11, 0, kDescribed | DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY | DBCOL_AUTO_INCREMENT | DBCOL_NUMERIC, "int(11)", "", ""},
        {"name", 23, 50, 0, kDescribed | DBCOL_NOT_NULL, "varchar(50)", "nobody", ""},
        {"order", 9, 11, 0, kDescribed | DBCOL_NUMERIC, "int(11)", "", ""},
        {"balance", 6, 10, 2, kDescribed | DBCOL_NUMERIC, "decimal(10,2)", "0.00", ""},
        {"flags", 0, 8, 0, kDescribed | DBCOL_NUMERIC, "bit(8)", "", ""},
        {"photo", 1, 65535, 0, kDescribed | DBCOL_BLOB, "blob", "", ""},
        {"notes", 17, 65535, 0, kDescribed | DBCOL_MEMO, "text", "", ""},
        {"created", 5, 19, 0, kDescribed | DBCOL_DATE_TIME, "datetime", "", ""},
        {"status", 7, 9, 0, kDescribed | DBCOL_NOT_NULL, "enum('new','it''s done')", "new", "'new','it''s done'"},
        {"tags", 15, 14, 0, kDescribed, "set('red','green','blue')", "", "'red','green','blue'"},
    };
    CDBTableDef table = Table("customers", DBTABLE_FILL_COLUMNS);
    ASSERT_EQ(int(std::size(cases)), table.GetFieldCount());
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const ColumnCase& c = cases[i];
        const DBTableColumnInfo& column = table.m_pFields[i];
        SCOPED_TRACE(c.Name);
        EXPECT_STREQ(c.Name, column.Name);
        EXPECT_EQ(m_database, column.Database.GetString());
        EXPECT_STREQ("customers", column.Table);
        EXPECT_EQ(i + 1, column.Position);
        EXPECT_EQ(c.TypeCode, column.TypeCode);
        EXPECT_EQ(c.Length, column.Length);
        EXPECT_EQ(c.Decimals, column.Decimals);
        EXPECT_EQ(c.Attributes, column.Attributes & c.Attributes) << std::hex << column.Attributes;
        EXPECT_STREQ(c.TypeText, column.TypeText);
        EXPECT_STREQ(c.Default, column.Default);
        EXPECT_STREQ(c.Values, column.EnumValues);
    }
    // Nothing the column lacks is claimed.
    EXPECT_EQ(0, table.m_pFields[2].Attributes & (DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY | DBCOL_AUTO_INCREMENT));
    EXPECT_EQ(0, table.m_pFields[6].Attributes & DBCOL_BLOB);

    DBTableColumnInfo second;
    second.Database = m_database.c_str();
    second.Table = "customers";
    ASSERT_EQ(1, m_db->GetColumnInfo(2, second));
    EXPECT_STREQ("name", second.Name);
    EXPECT_EQ(2, second.Position);
    EXPECT_EQ(0, m_db->GetColumnInfo(11, second));
}

TEST_F(Catalog, ColumnDefinitionLine)
{
    DBTableColumnInfo column;
    column.Database = m_database.c_str();
    column.Table = "customers";
    column.Name = "id";
    EXPECT_STREQ("id int(11) NOT NULL  auto_increment", m_db->GetColDef(column));
    column.Name = "order";
    EXPECT_STREQ("order int(11)   ", m_db->GetColDef(column));
    column.Table = "odd`name";
    column.Name = "sp ace";
    EXPECT_STREQ("sp ace varchar(20)   ", m_db->GetColDef(column));
}

TEST_F(Catalog, IndexesAndTheirColumns)
{
    CDBTableDef table = Table("customers", DBTABLE_FILL_INDEXES);
    std::map<std::string, int> flags;
    for (int i = 0; i < table.GetIndexCount(); ++i)
        flags[table.m_pIndexes[i].Name.GetString()] = table.m_pIndexes[i].Flags;
    // The two-column index is listed once.
    EXPECT_EQ((std::map<std::string, int>{{"PRIMARY", 3}, {"name_created", 0}, {"notes_text", 3}}), flags);
    EXPECT_NE(-1, table.m_strSQL.Find("\nSHOW INDEX FROM `customers`"));

    CDBIndexDef index;
    index.m_strDatabase = m_database.c_str();
    index.m_strTable = "customers";
    index.m_strName = "name_created";
    ASSERT_EQ(1, m_db->GetIndexInfo(index));
    EXPECT_EQ(1, index.m_bUnique);
    EXPECT_EQ(0, index.m_bPrimaryKey);
    EXPECT_EQ(0, index.m_bFullText);
    ASSERT_EQ(2, index.GetFieldCount());
    EXPECT_STREQ("name", index.m_pFields[0].Name);
    EXPECT_EQ(1, index.m_pFields[0].Position);
    EXPECT_EQ(1, index.m_pFields[0].Ascending);
    EXPECT_STREQ("created", index.m_pFields[1].Name);
    EXPECT_EQ(2, index.m_pFields[1].Position);
    EXPECT_STREQ("(MySQL) \nSHOW INDEX FROM `customers`", index.m_strSQL);

    index.m_strName = "notes_text";
    ASSERT_EQ(1, m_db->GetIndexInfo(index));
    EXPECT_EQ(1, index.m_bFullText);
    EXPECT_EQ(0, index.m_bUnique);
    index.m_strName = "PRIMARY";
    ASSERT_EQ(1, m_db->GetIndexInfo(index));
    EXPECT_EQ(1, index.m_bPrimaryKey);
    EXPECT_EQ(1, index.m_bUnique);

    index.m_strName = "nothing";
    EXPECT_EQ(0, m_db->GetIndexInfo(index));
    EXPECT_STREQ("Index nothing not found for table customers", m_db->GetErrorMessage());
}

TEST_F(Catalog, ForeignKeysWithAwkwardNames)
{
    CDBTableDef orders = Table("orders", DBTABLE_FILL_FOREIGN_KEYS);
    ASSERT_EQ(1, orders.GetFKeyCount());
    EXPECT_STREQ("fk orders, customer", orders.m_pFKeys[0].Name);
    EXPECT_STREQ("customers", orders.m_pFKeys[0].RefTable);
    EXPECT_STREQ("orders", orders.m_pFKeys[0].Table);

    CDBRelationDef relation;
    relation.m_strDatabase = m_database.c_str();
    relation.m_strFKTable = "orders";
    relation.m_strName = "fk orders, customer";
    ASSERT_EQ(1, m_db->GetForeignKey(relation)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("customers", relation.m_strPKTable);
    ASSERT_EQ(1, relation.GetFieldCount());
    EXPECT_EQ(1, relation.m_pFields[0].Order);
    EXPECT_STREQ("customer_id", relation.m_pFields[0].FKColumn);
    EXPECT_STREQ("id", relation.m_pFields[0].PKColumn);
    EXPECT_EQ(2, relation.m_nDeleteAction);
    EXPECT_EQ(0, relation.m_nUpdateAction);

    relation.m_strName = "no such key";
    EXPECT_EQ(0, m_db->GetForeignKey(relation));
    EXPECT_STREQ("Error parsing required information for Foreign Key", m_db->GetErrorMessage());

    // Keys in a table whose own name needs quoting.
    m_raw.Exec("CREATE TABLE `" + m_database + "`.`child``s` (`ref col` INT, KEY (`ref col`), "
               "FOREIGN KEY (`ref col`) REFERENCES `odd``name` (`key``col`) ON UPDATE CASCADE) ENGINE=InnoDB");
    CDBTableDef child = Table("child`s", DBTABLE_FILL_FOREIGN_KEYS);
    ASSERT_EQ(1, child.GetFKeyCount());
    EXPECT_STREQ("child`s_ibfk_1", child.m_pFKeys[0].Name);
    EXPECT_STREQ("odd`name", child.m_pFKeys[0].RefTable);
    CDBRelationDef childKey;
    childKey.m_strDatabase = m_database.c_str();
    childKey.m_strFKTable = "child`s";
    childKey.m_strName = "child`s_ibfk_1";
    ASSERT_EQ(1, m_db->GetForeignKey(childKey));
    EXPECT_STREQ("key`col", childKey.m_pFields[0].PKColumn);
    EXPECT_STREQ("ref col", childKey.m_pFields[0].FKColumn);
    EXPECT_EQ(2, childKey.m_nUpdateAction);
}

TEST_F(Catalog, ChecksAndTriggers)
{
    CDBTableDef orders = Table("orders", DBTABLE_FILL_CHECKS);
    ASSERT_EQ(1, orders.GetCheckCount());
    EXPECT_STREQ("positive_amount", orders.m_pChecks[0].Name);
    EXPECT_STREQ("`amount` >= 0", orders.m_pChecks[0].Expression);

    m_raw.Exec("CREATE TRIGGER `" + m_database + "`.`count orders` AFTER INSERT ON `" + m_database +
               "`.orders FOR EACH ROW SET @orders = @orders + 1");
    orders = Table("orders", DBTABLE_FILL_TRIGGERS);
    ASSERT_EQ(1, orders.GetTriggerCount());
    EXPECT_STREQ("count orders", orders.m_pTriggers[0].Name);
    EXPECT_EQ(DBTRIGGER_INSERT | DBTRIGGER_AFTER, orders.m_pTriggers[0].Flags);
    EXPECT_STREQ("SET @orders = @orders + 1", orders.m_pTriggers[0].Function);
}

TEST_F(Catalog, ViewColumnsByName)
{
    CDBTableDef view = Table("big orders", DBTABLE_FILL_VIEW);
    ASSERT_EQ(2, view.GetFieldCount());
    EXPECT_STREQ("id", view.m_pFields[0].Name);
    EXPECT_STREQ("amount", view.m_pFields[1].Name);
}

} // namespace
