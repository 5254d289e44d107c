// ODBC data sources: a DSN over the test PostgreSQL server through the
// psqlODBC driver, defined in an odbc.ini of the test's own, read and
// written through the layer.
#include "DaoTestSupport.h"
#include "OdbcClient.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        const testsupport::ServerSettings pg = testsupport::postgres();
        m_schema = "dao_test_" + std::to_string(getpid());
        testsupport::writeFile(m_dir.file("odbc.ini"), "[ostrel_pg]\n"
                                                       "Description = Ostrel test server\n"
                                                       "Driver = /usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so\n"
                                                       "Servername = " + pg.host + "\n"
                                                       "Port = " + std::to_string(pg.port) + "\n"
                                                       "Database = postgres\n"
                                                       "Username = " + pg.user + "\n"
                                                       "Password = " + pg.password + "\n"
                                                       "BoolsAsChar = 0\n"
                                                       "ConnSettings = SET client_encoding TO 'UTF8'\n");
        testsupport::writeFile(m_dir.file("odbcinst.ini"), "");
        setenv("ODBCINI", m_dir.file("odbc.ini").c_str(), 1);
        setenv("ODBCSYSINI", m_dir.path().c_str(), 1);
        Admin("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        Admin("CREATE SCHEMA " + m_schema);
        Admin("CREATE TABLE " + m_schema + ".customers (id serial PRIMARY KEY, name varchar(40) NOT NULL, "
              "vip boolean, born date, seen timestamp, balance numeric(12,2), ratio double precision, "
              "notes text, photo bytea, UNIQUE (name))");
        Admin("CREATE TABLE " + m_schema + ".orders (id integer PRIMARY KEY, customer integer REFERENCES " +
              m_schema + ".customers (id) ON DELETE CASCADE, qty smallint)");
        Admin("INSERT INTO " + m_schema + ".customers (name, vip, born, seen, balance, ratio, notes, photo) VALUES "
              "('O''Brien \"Bob\"', true, '1850-03-04', '1899-12-29 06:30:15.25', 1234.50, 0.125, 'Zoë €', "
              "'\\x00ff10'), ('Nobody', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        Admin("INSERT INTO " + m_schema + ".orders VALUES (10, 1, 3)");
    }

    void TearDown() override
    {
        if (!m_schema.empty() && testsupport::postgres().present)
            Admin("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
    }

    // Statements outside the layer's subset, straight through the driver.
    void Admin(const std::string& sql)
    {
        try {
            dao::odbc::Connection connection("DSN=ostrel_pg", false);
            connection.Execute(sql);
        } catch (const dao::odbc::OdbcError& e) {
            FAIL() << sql << ": " << e.what();
        }
    }

    std::string Name(const char* table) const { return m_schema + "." + table; }

    testsupport::TempDir m_dir;
    std::string m_schema;
};

TEST_F(OdbcTest, TheChooserOffersTheDataSourcesAndTheChoiceOpens)
{
    std::vector<std::string> offered;
    AfxDaoSetDataSourceChooser([&](const std::vector<CDaoDataSource>& sources, CString& chosen) {
        for (const CDaoDataSource& s : sources)
            offered.push_back(std::string(s.m_strName) + ": " + s.m_strDescription.GetString());
        chosen = "ostrel_pg";
        return TRUE;
    });
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open("", FALSE, TRUE, "");
        EXPECT_STREQ(db.GetConnect(), "ODBC;DSN=ostrel_pg;");
        EXPECT_FALSE(db.CanUpdate());
        CDaoTableDefInfo info;
        db.GetTableDefInfo(Name("customers").c_str(), info, AFX_DAO_ALL_INFO);
        EXPECT_EQ(info.m_lAttributes, 0);
        EXPECT_EQ(info.m_lRecordCount, 2);
    });
    AfxDaoSetDataSourceChooser(nullptr);
    // unixODBC describes each data source by its driver.
    EXPECT_EQ(offered, std::vector<std::string>{"ostrel_pg: /usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so"});
}

TEST_F(OdbcTest, ReadsColumnsIndexesRelationsAndEveryValue)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open("", FALSE, TRUE, "ODBC;DSN=ostrel_pg;");
        const std::string customers = Name("customers");
        EXPECT_EQ(daotest::Fields(db, customers.c_str()),
                  (std::vector<std::string>{"id:Long(0)", "name:Text(40)", "vip:Boolean(0)", "born:Date(0)",
                                            "seen:Date(0)", "balance:Numeric(0)", "ratio:Double(0)", "notes:Memo(0)",
                                            "photo:LongBinary(0)"}));
        EXPECT_EQ(daotest::Rows(db, customers.c_str()),
                  (std::vector<std::string>{
                      "1\tO'Brien \"Bob\"\t1\t1850-03-04\t1899-12-29 06:30:15\t1234.50\t0.125\tZoë €\t00ff10",
                      "2\tNobody\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                  }));
        CDaoTableDef table(&db);
        table.Open(customers.c_str());
        CDaoFieldInfo id;
        table.GetFieldInfo("id", id, AFX_DAO_ALL_INFO);
        EXPECT_TRUE(id.m_lAttributes & dbAutoIncrField);
        CDaoFieldInfo name;
        table.GetFieldInfo("name", name, AFX_DAO_ALL_INFO);
        EXPECT_TRUE(name.m_bRequired);
        std::vector<std::string> indexes;
        for (short i = 0; i < table.GetIndexCount(); ++i) {
            CDaoIndexInfo x;
            table.GetIndexInfo(i, x, AFX_DAO_ALL_INFO);
            indexes.push_back(std::string(x.m_strName) + (x.m_bPrimary ? " primary" : "") +
                              (x.m_bUnique ? " unique" : "") + " " + x.m_pFieldInfos[0].m_strName.GetString());
        }
        std::sort(indexes.begin(), indexes.end());
        EXPECT_EQ(indexes, (std::vector<std::string>{"customers_name_key unique name",
                                                     "customers_pkey primary unique id"}));
        bool found = false;
        for (short i = 0; i < db.GetRelationCount(); ++i) {
            CDaoRelationInfo r;
            db.GetRelationInfo(i, r, AFX_DAO_ALL_INFO);
            if (r.m_strForeignTable != Name("orders").c_str())
                continue;
            found = true;
            EXPECT_STREQ(r.m_strTable, customers.c_str());
            EXPECT_EQ(r.m_lAttributes, dbRelationDeleteCascade);
            ASSERT_EQ(r.m_nFields, 1);
            EXPECT_STREQ(r.m_pFieldInfos[0].m_strName, "id");
            EXPECT_STREQ(r.m_pFieldInfos[0].m_strForeignName, "customer");
        }
        EXPECT_TRUE(found);
    });
}

TEST_F(OdbcTest, WritesWithBoundValuesOnly)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open("", FALSE, FALSE, "ODBC;DSN=ostrel_pg;");
        EXPECT_TRUE(db.CanUpdate());
        const std::string made = Name("made");
        CDaoTableDef table(&db);
        table.Create(made.c_str());
        table.CreateField("Name", dbText, 60);
        table.CreateField("Qty", dbInteger, 2);
        table.CreateField("Price", dbCurrency, 8);
        table.CreateField("Paid", dbBoolean, 1);
        table.CreateField("Placed", dbDate, 8);
        table.CreateField("Notes", dbMemo, 0);
        table.Append();
        CString sql;
        sql.Format("INSERT INTO [%s] (Name, Qty, Price, Paid, Placed, Notes) VALUES "
                   "(\"x'); DROP TABLE %s.orders; --\", 3, 19.99, TRUE, '1899-12-29 06:30:15', 'it''s')",
                   made.c_str(), m_schema.c_str());
        db.Execute(sql, dbFailOnError);
        sql.Format("INSERT INTO [%s] (Name, Paid) VALUES ('Zoë', NULL)", made.c_str());
        db.Execute(sql, dbFailOnError);
        EXPECT_EQ(daotest::Rows(db, made.c_str()),
                  (std::vector<std::string>{
                      "x'); DROP TABLE " + m_schema + ".orders; --\t3\t19.9900\t1\t1899-12-29 06:30:15\tit's",
                      "Zoë\tNULL\tNULL\tNULL\tNULL\tNULL",
                  }));
        // The text above stayed a value: the other table is there.
        EXPECT_EQ(daotest::Rows(db, Name("orders").c_str()).size(), 1u);
        sql.Format("DELETE FROM [%s]", made.c_str());
        db.Execute(sql, dbFailOnError);
        EXPECT_EQ(db.GetRecordsAffected(), 2);
        EXPECT_TRUE(daotest::Rows(db, made.c_str()).empty());
    });
}

TEST_F(OdbcTest, RefusalsAndBadSourcesGiveClearErrors)
{
    CDaoDatabase reader;
    daotest::NoDaoError([&] { reader.Open("", FALSE, TRUE, "ODBC;DSN=ostrel_pg;"); });
    CString sql;
    sql.Format("DELETE FROM [%s]", Name("orders").c_str());
    EXPECT_TRUE(daotest::ThrowsDao([&] { reader.Execute(sql); }, DAO_ERR_READ_ONLY, {"opened read only"}));
    CDaoDatabase writer;
    daotest::NoDaoError([&] { writer.Open("", FALSE, FALSE, "ODBC;DSN=ostrel_pg;"); });
    sql.Format("INSERT INTO [%s] (id, customer) VALUES (11, 99)", Name("orders").c_str());
    EXPECT_TRUE(daotest::ThrowsDao([&] { writer.Execute(sql); }, DAO_ERR_ODBC, {"foreign key"}));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open("", FALSE, TRUE, "ODBC;DSN=no_such_source;");
        },
        DAO_ERR_ODBC, {"no_such_source", "cannot be opened"}));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open("", FALSE, TRUE, "ODBC;DSN=ostrel_pg;PWD=wrong;");
        },
        DAO_ERR_ODBC, {"password"}));
}

}  // namespace
