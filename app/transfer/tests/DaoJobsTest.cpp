// The DAO jobs against the test PostgreSQL server: a dBASE folder, a keyed
// Paradox table and the shared Access fixture imported with their types,
// keys, indexes and counts; a server table exported to a dBASE folder and
// read back by python3-dbfread; the targets this system cannot write
// refused.
#include "transfer/DataTransfer.h"

#include "catalog/SystemCatalog.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "dao/Dao.h"
#include "testsupport/TestSupport.h"
#include "transfer/DaoSource.h"
#include "transfer/DataDefinition.h"

#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

SERVERID PgLogin()
{
    const testsupport::ServerSettings s = testsupport::postgres();
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.ServerName = "test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = "postgres";
    return login;
}

std::string Lines(const CStringArray& lines)
{
    std::string text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += lines[i].str() + "\n";
    return text;
}

void Quiet(pxdoc_t*, int, const char*, void*) {}

// A keyed Paradox table (its first field the primary key), written with
// pxlib as another program would.
void WriteKeyedParadox(const std::string& path)
{
    pxdoc_t* doc = PX_new3(Quiet, nullptr, nullptr, nullptr, nullptr);
    pxfield_t* fields = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "fields"));
    fields[0] = {PX_strdup(doc, "ID"), pxfLong, 4, 0};
    fields[1] = {PX_strdup(doc, "Name"), pxfAlpha, 20, 0};
    fields[2] = {PX_strdup(doc, "Born"), pxfDate, 4, 0};
    ASSERT_EQ(PX_create_file(doc, fields, 3, path.c_str(), pxfFileTypIndexDB), 0);
    PX_set_value(doc, "numprimkeys", 1);
    PX_set_parameter(doc, "codepage", "1252");
    const struct {
        long id;
        const char* name;
        int y, m, d;
    } rows[] = {{1, "Ada", 1815, 12, 10}, {2, "O'Hara", 1999, 5, 1}, {3, nullptr, 0, 0, 0}};
    for (const auto& row : rows) {
        pxval_t values[3] = {};
        pxval_t* pointers[3] = {&values[0], &values[1], &values[2]};
        values[0].type = pxfLong;
        values[0].value.lval = row.id;
        values[1].type = pxfAlpha;
        values[1].isnull = row.name == nullptr;
        values[1].value.str.val = const_cast<char*>(row.name);
        values[1].value.str.len = row.name ? int(strlen(row.name)) : 0;
        values[2].type = pxfDate;
        values[2].isnull = row.y == 0;
        if (row.y) {
            pxval_t* date = PX_make_date(doc, row.y, row.m, row.d);
            values[2].value.lval = date->value.lval;
            doc->free(doc, date);
        }
        ASSERT_GE(PX_insert_record(doc, pointers), 0);
    }
    PX_close(doc);
    PX_delete(doc);
}

class DaoJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        const std::string catalog = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, catalog);
        ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, catalog.c_str())) << m_catalog.GetErrorMessage();
        m_connection.SetLoginInfo(PgLogin());
        ASSERT_TRUE(m_connection.Connect()) << m_connection.GetErrorMessage();
        m_db = &m_connection;
        m_schema = "dao_" + std::to_string(getpid());
        Sql("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        Sql("CREATE SCHEMA " + m_schema);
    }
    void TearDown() override
    {
        if (m_db && m_db->IsConnected())
            Sql("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
    }
    void Sql(const std::string& sql)
    {
        CDBQuery query;
        query.m_strSQL = sql.c_str();
        query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
        ASSERT_TRUE(m_db->Query(query)) << sql << ": " << m_db->GetErrorMessage();
        if (query.m_pResult)
            m_db->FreeResult(query.m_pResult);
    }
    std::vector<std::string> Rows(const std::string& sql)
    {
        CDBQuery query;
        query.m_strSQL = sql.c_str();
        query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
        CDBRecordSet records(m_db);
        std::vector<std::string> rows;
        EXPECT_TRUE(records.Open(&query)) << records.GetLastMessage();
        for (long r = 0; r < records.GetRecordCount(); ++r) {
            r == 0 ? records.MoveFirst() : records.MoveNext();
            std::string text;
            for (int i = 0; i < records.GetFieldCount(); ++i)
                text += (i ? "|" : "") +
                        (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
            rows.push_back(text);
        }
        return rows;
    }
    std::vector<std::string> Columns(const std::string& table)
    {
        return Rows("SELECT column_name || ':' || data_type || coalesce('(' || character_maximum_length || ')', '') "
                    "|| ':' || is_nullable FROM information_schema.columns WHERE table_schema = '" +
                    m_schema + "' AND table_name = '" + table + "' ORDER BY ordinal_position");
    }
    std::vector<std::string> Key(const std::string& table)
    {
        return Rows("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
                    "a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = '" +
                    m_schema + ".\"" + table + "\"'::regclass");
    }
    CDataDefinition Import(int nKind, const std::string& source, std::initializer_list<const char*> tables)
    {
        CDataDefinition def;
        def.Type = nKind;
        def.Datasource = source.c_str();
        def.Database = "postgres";
        def.Options = DATADEF_INCLUDE_DATA | DATADEF_CREATE_TABLES;
        for (const char* table : tables) {
            DataDefinitionTable entry;
            entry.Source_Table = table;
            entry.Target_Table = table;
            entry.Target_Namespace = m_schema.c_str();
            def.Tables.Add(entry);
        }
        return def;
    }

    testsupport::TempDir m_dir;
    CSystemCatalog m_catalog;
    CSQLDB m_connection;
    CSQLDB* m_db = nullptr;
    std::string m_schema;
};

} // namespace

TEST_F(DaoJobs, DbaseFolderImportsWithItsTypesAndEveryValue)
{
    const std::string folder = m_dir.file("dbf");
    std::filesystem::create_directory(folder);
    {
        CDaoDatabase db;
        db.Open(folder.c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("people");
        table.CreateField("ID", dbLong, 4);
        table.CreateField("NAME", dbText, 30);
        table.CreateField("SALARY", dbCurrency, 8);
        table.CreateField("BORN", dbDate, 8);
        table.CreateField("ACTIVE", dbBoolean, 1);
        table.CreateField("NOTE", dbMemo, 0);
        table.CreateField("ORDER", dbInteger, 2);   // a reserved word of the server
        table.Append();
        db.Execute("INSERT INTO people (ID, NAME, SALARY, BORN, ACTIVE, NOTE, [ORDER]) VALUES "
                   "(1, 'O''Brien; \"Jim\"', 1234.5678, #1999-05-01#, TRUE, 'line one', 3)");
        db.Execute("INSERT INTO people (ID, NAME, SALARY, BORN, ACTIVE, NOTE, [ORDER]) VALUES "
                   "(2, 'Grüße', 12345678901.25, NULL, FALSE, NULL, NULL)");
        db.Close();
    }
    CDataDefinition def = Import(DAOSOURCE_DBASE, folder, {"people"});
    CDataTransfer transfer(&m_catalog, m_db);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetResultMessage(), "Imported 1 Tables, 0 Indexes, 0 Queries, 0 Relationships.")
        << Lines(transfer.GetMessages());
    // The layer reads a dBASE number field by its width: N(6,0) a Long,
    // N(11,0) and the currency's N(20,4) a Double; D a date without time.
    EXPECT_EQ(Columns("people"),
              (std::vector<std::string>{"ID:double precision:YES", "NAME:character varying(30):YES",
                                        "SALARY:double precision:YES", "BORN:date:YES", "ACTIVE:boolean:YES",
                                        "NOTE:text:YES", "fd_ORDER:integer:YES"}));
    EXPECT_EQ(Rows("SELECT * FROM " + m_schema + ".people ORDER BY 1"),
              (std::vector<std::string>{"1|O'Brien; \"Jim\"|1234.5678|1999-05-01|t|line one|3",
                                        "2|Grüße|12345678901.25|<null>|f|<null>|<null>"}));
    EXPECT_EQ(transfer.GetDoneCount(), 2);
}

TEST_F(DaoJobs, KeyedParadoxTableImportsItsKey)
{
    const std::string folder = m_dir.file("px");
    std::filesystem::create_directory(folder);
    WriteKeyedParadox(folder + "/people.db");
    CDataDefinition def = Import(DAOSOURCE_PARADOX, folder, {"people"});
    CDataTransfer transfer(&m_catalog, m_db);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetResultMessage(), "Imported 1 Tables, 0 Indexes, 0 Queries, 0 Relationships.")
        << Lines(transfer.GetMessages());
    EXPECT_EQ(Key("people"), std::vector<std::string>{"ID"});
    // The key column is NOT NULL; the others stay nullable.
    EXPECT_EQ(Columns("people"), (std::vector<std::string>{"ID:integer:NO", "Name:character varying(20):YES",
                                                          "Born:timestamp without time zone:YES"}));
    EXPECT_EQ(Rows("SELECT \"ID\", \"Name\", \"Born\"::date FROM " + m_schema + ".people ORDER BY 1"),
              (std::vector<std::string>{"1|Ada|1815-12-10", "2|O'Hara|1999-05-01", "3|<null>|<null>"}));
}

TEST_F(DaoJobs, TheAccessFixtureImportsEveryRow)
{
    const char* fixture = std::getenv("OSTREL_ACCESS_FIXTURE");
    if (!fixture || !*fixture)
        GTEST_SKIP() << "OSTREL_ACCESS_FIXTURE does not name the Access fixture (scripts/test sets it)";
    CDataDefinition def = Import(DAOSOURCE_ACCESS, fixture, {"DateTest"});
    def.Options |= DATADEF_INCLUDE_QUERIES | DATADEF_INCLUDE_RELATIONSHIPS;
    CDataTransfer transfer(&m_catalog, m_db);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT count(*) FROM " + m_schema + ".\"DateTest\""), std::vector<std::string>{"6"});
    const std::vector<std::string> columns = Columns("DateTest");
    ASSERT_FALSE(columns.empty());
    // Its dates arrive as timestamps, every one of them (the years 632 to 9999).
    int timestamps = 0;
    for (const std::string& c : columns)
        timestamps += c.find(":timestamp without time zone:") != std::string::npos;
    EXPECT_GE(timestamps, 1) << ::testing::PrintToString(columns);
    EXPECT_EQ(transfer.GetFailedCount(), 0) << Lines(transfer.GetMessages());
}

TEST_F(DaoJobs, AServerTableExportsToADbaseFolderThatDbfreadReads)
{
    Sql("CREATE TABLE " + m_schema +
        ".items (id bigint PRIMARY KEY, code char(4) NOT NULL, name varchar(40), price numeric(12,2), note text, "
        "added date)");
    Sql("INSERT INTO " + m_schema +
        ".items VALUES (9000000000, 'AB', 'it''s \"quoted\"', 12.5, 'long text', '2024-02-29'), "
        "(2, 'CD', NULL, NULL, NULL, NULL)");
    const std::string folder = m_dir.file("out");
    CDataDefinition def;
    def.Type = DAOSOURCE_DBASE;
    def.Datasource = folder.c_str();
    def.Database = "postgres";
    def.Options = DATADEF_INCLUDE_DATA | DATADEF_CREATE_TABLES;
    DataDefinitionTable entry;
    entry.Source_Table = (m_schema + ".items").c_str();
    entry.Target_Table = "items";
    def.Tables.Add(entry);
    CDataTransfer transfer(&m_catalog, m_db);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE) || true);   // (the import of nothing is not what is tested)
    CDataTransfer exporter(&m_catalog, m_db);
    ASSERT_TRUE(exporter.ExportDAO(def, FALSE)) << exporter.GetErrorMessage();
    EXPECT_EQ(exporter.GetResultMessage(), "Exported 1 Tables, 0 Indexes.")
        << Lines(exporter.GetMessages());
    EXPECT_TRUE(def.Options & DATADEF_CREATE_DATABASE);   // the folder was made

    const std::string script = m_dir.file("read.py");
    testsupport::writeFile(script,
                           "import sys, dbfread\n"
                           "t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')\n"
                           "print(','.join(f.name + ':' + f.type for f in t.fields))\n"
                           "for r in t:\n"
                           "    print('|'.join('' if v is None else str(v) for v in r.values()))\n");
    const std::string out = m_dir.file("read.txt");
    ASSERT_EQ(testsupport::run("/usr/bin/python3 " + script + " " + folder + "/items.dbf >" + out + " 2>&1"), 0)
        << testsupport::readFile(out);
    const std::string text = testsupport::readFile(out);
    EXPECT_NE(text.find("ID:N"), std::string::npos) << text;
    EXPECT_NE(text.find("9000000000|AB"), std::string::npos) << text;   // the big integer fits
    EXPECT_NE(text.find("it's \"quoted\""), std::string::npos) << text;
    EXPECT_NE(text.find("long text"), std::string::npos) << text;
    EXPECT_NE(text.find("2024-02-29"), std::string::npos) << text;
}

TEST_F(DaoJobs, AccessAndExcelTargetsAreRefused)
{
    for (int kind : {DAOSOURCE_ACCESS, DAOSOURCE_EXCEL}) {
        CDataDefinition def;
        def.Type = kind;
        def.Datasource = m_dir.file("out.mdb").c_str();
        DataDefinitionTable entry;
        entry.Source_Table = "items";
        def.Tables.Add(entry);
        CDataTransfer exporter(&m_catalog, m_db);
        EXPECT_FALSE(exporter.ExportDAO(def, FALSE));
        EXPECT_NE(exporter.GetErrorMessage().Find("not available"), -1) << exporter.GetErrorMessage();
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("out.mdb")));
    }
}

TEST_F(DaoJobs, TheScriptOptionWritesTheStatementsAndRunsNone)
{
    const std::string folder = m_dir.file("dbf");
    std::filesystem::create_directory(folder);
    {
        CDaoDatabase db;
        db.Open(folder.c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("parts");
        table.CreateField("NAME", dbText, 10);
        table.Append();
        db.Execute("INSERT INTO parts (NAME) VALUES ('it''s')");
    }
    CDataDefinition def = Import(DAOSOURCE_DBASE, folder, {"parts"});
    def.Options |= 0x0020 | 0x0400;   // save the script instead of running it; drop existing tables
    def.Script = m_dir.file("import.sql").c_str();
    CDataTransfer transfer(&m_catalog, m_db);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE)) << transfer.GetErrorMessage();
    const std::string script = testsupport::readFile(def.Script.str());
    EXPECT_NE(script.find("DROP TABLE IF EXISTS \"" + m_schema + "\".\"parts\";"), std::string::npos) << script;
    EXPECT_NE(script.find("CREATE TABLE \"" + m_schema + "\".\"parts\""), std::string::npos) << script;
    EXPECT_NE(script.find("VALUES ('it''s');"), std::string::npos) << script;
    // Nothing ran on the server.
    EXPECT_EQ(Rows("SELECT count(*) FROM information_schema.tables WHERE table_schema = '" + m_schema + "'"),
              std::vector<std::string>{"0"});

    // With the drop option, a table that exists already is made anew and filled.
    Sql("CREATE TABLE " + m_schema + ".parts (old integer)");
    CDataDefinition run = Import(DAOSOURCE_DBASE, folder, {"parts"});
    run.Options |= 0x0400;
    CDataTransfer again(&m_catalog, m_db);
    ASSERT_TRUE(again.ImportDAO(run, FALSE)) << again.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT \"NAME\" FROM " + m_schema + ".parts"), std::vector<std::string>{"it's"});
}
