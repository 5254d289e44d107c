// The DAO source's own rules: what DAO is given to open each kind, the
// statements it writes (every name and value quoted), the types it
// creates, and a dBASE folder read back through it.
#include "transfer/DaoSource.h"

#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "dao/Dao.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(DaoSource, OpenArgumentsByKind)
{
    struct Case {
        int kind;
        const char* password;
        const char* name;
        const char* connect;
    } cases[] = {
        {DAOSOURCE_ACCESS, "", "src", ""},           {DAOSOURCE_ACCESS, "pw", "src", ";PWD=pw"},
        {DAOSOURCE_EXCEL, "", "src", "Excel 8.0;"},  {DAOSOURCE_ODBC, "", "", "src"},
        {DAOSOURCE_FOXPRO, "", "src", "FoxPro 2.6;"}, {DAOSOURCE_DBASE, "", "src", "dBASE 5.0;"},
        {DAOSOURCE_PARADOX, "", "src", "Paradox 5.x;"}, {9, "", "", ""},
    };
    for (const Case& c : cases) {
        SERVERID login;
        login.Type = c.kind;
        login.Database = "src";
        login.Password = c.password;
        CString name, connect;
        CDaoSource::OpenArguments(login, name, connect);
        EXPECT_EQ(name, c.name) << c.kind;
        EXPECT_EQ(connect, c.connect) << c.kind;
    }
}

TEST(DaoSource, StatementsQuoteEveryNameAndValue)
{
    CDaoSource source;
    CDBRSetRow row;
    row.m_strTable = "my [table]";
    row.SetFields(4);
    const struct {
        const char* name;
        const char* value;
        int code;
        bool null;
    } fields[] = {{"n", "12.5", DAOCODE_DOUBLE, false},
                  {"t", "it's", DAOCODE_TEXT, false},
                  {"bad", "1); DROP TABLE x; --", DAOCODE_LONG, false},
                  {"z", "", DAOCODE_TEXT, true}};
    for (int i = 0; i < 4; ++i) {
        row.m_pFields[i].Name = fields[i].name;
        row.m_pFields[i].Value = fields[i].value;
        row.m_pFields[i].TypeCode = fields[i].code;
        row.m_pFields[i].Flags = fields[i].null ? DBFIELD_NULL : 0;
    }
    EXPECT_EQ(source.BuildInsertStatement(row),
              "INSERT INTO [my [table]]] ([n], [t], [bad], [z]) VALUES (12.5, 'it''s', '1); DROP TABLE x; --', NULL)");
    CDBRSetRow empty;
    EXPECT_EQ(source.InsertRow(empty), 0);
    EXPECT_EQ(source.GetErrorMessage(), "DAO INSERT ROW ERROR: Row is Empty.");
}

TEST(DaoSource, CreatedTypesAreWideEnough)
{
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_BIGINT), dbBigInt);
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_CHAR, 4), dbText);
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_TEXT, 40), dbText);
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_TEXT, 0), dbMemo);     // unbounded
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_TEXT, 1000), dbMemo);  // wider than a character field
    EXPECT_EQ(CDaoSource::CodeToDaoType(DAOCODE_NUMERIC), dbDecimal);
    EXPECT_EQ(CDaoSource::DaoTypeToCode(dbDate, DAOSOURCE_DBASE), DAOCODE_DATE);
    EXPECT_EQ(CDaoSource::DaoTypeToCode(dbDate, DAOSOURCE_ACCESS), DAOCODE_DATETIME);
    EXPECT_EQ(CDaoSource::DaoTypeToCode(999), DAOCODE_TEXT);
}

TEST(DaoSource, ReadsADbaseFolderAsLocaleFreeText)
{
    testsupport::TempDir dir;
    {
        CDaoDatabase db;
        db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("t");
        table.CreateField("NAME", dbText, 10);
        table.CreateField("RATIO", dbDouble, 8);
        table.CreateField("BORN", dbDate, 8);
        table.Append();
        db.Execute("INSERT INTO t (NAME, RATIO, BORN) VALUES ('a', 0.125, #1999-05-01#)");
        db.Execute("INSERT INTO t (NAME, RATIO, BORN) VALUES (NULL, NULL, NULL)");
    }
    CDaoSource source;
    EXPECT_EQ(source.FetchRow(*std::make_unique<CDBRSetRow>()), 0);
    EXPECT_EQ(source.GetErrorMessage(), "RecordSet Is not Opened.");
    SERVERID login;
    login.Type = DAOSOURCE_DBASE;
    login.Database = dir.path().c_str();
    source.SetLoginInfo(login);
    ASSERT_EQ(source.Open(TRUE), 1) << source.GetErrorMessage();
    CStringArray tables;
    ASSERT_EQ(source.ListTables(tables), 1);
    ASSERT_EQ(tables.GetSize(), 1);
    CDBTableDef table;
    ASSERT_EQ(source.GetTable(table, "t", DBTABLE_FILL_COLUMNS), 1) << source.GetErrorMessage();
    ASSERT_EQ(table.GetFieldCount(), 3);
    EXPECT_EQ(table.m_pFields[0].Length, 10);
    EXPECT_EQ(table.m_pFields[2].TypeCode, DAOCODE_DATE);
    ASSERT_EQ(source.OpenTable("t"), 1) << source.GetErrorMessage();
    CDBRSetRow row;
    ASSERT_EQ(source.FetchRow(row), 1);
    EXPECT_EQ(row.m_pFields[1].Value, "0.125");
    EXPECT_EQ(row.m_pFields[2].Value.Left(10), "1999-05-01");
    ASSERT_EQ(source.FetchRow(row), 1);   // names and types kept, values and NULL flags fresh
    EXPECT_EQ(row.m_pFields[0].Name, "NAME");
    EXPECT_TRUE(row.m_pFields[2].Flags & DBFIELD_NULL);
    EXPECT_EQ(source.FetchRow(row), 0);
    EXPECT_EQ(source.Close(), 1);
    EXPECT_EQ(source.GetErrorMessage(), "Database Connection Closed.");
    EXPECT_EQ(source.Close(), 0);
    EXPECT_EQ(source.GetErrorMessage(), "Database Is Closed.");
}
