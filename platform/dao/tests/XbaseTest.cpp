// dBASE and FoxPro folders: tables made and filled here and read back by
// dbfread, tables made by python3-dbf read here, DELETE, and what bad
// input and refused values leave behind (nothing).
#include "DaoTestSupport.h"

namespace {

struct XbaseKind {
    const char* connect;
    const char* pythonType;  // python3-dbf's name of the format
    const char* memoFile;
};

class XbaseTest : public ::testing::TestWithParam<XbaseKind> {
protected:
    void Open(CDaoDatabase& db, BOOL bReadOnly = FALSE)
    {
        db.Open(m_dir.path().c_str(), FALSE, bReadOnly, GetParam().connect);
    }

    // PEOPLE with one field of each kind the transfer creates.
    void CreatePeople(CDaoDatabase& db)
    {
        CDaoTableDef table(&db);
        table.Create("people");
        table.CreateField("NAME", dbText, 30);
        table.CreateField("AGE", dbInteger, 2);
        table.CreateField("SALARY", dbCurrency, 8);
        table.CreateField("BORN", dbDate, 8);
        table.CreateField("ACTIVE", dbBoolean, 1);
        table.CreateField("NOTE", dbMemo, 0);
        table.CreateField("RATIO", dbDouble, 8);
        table.CreateField("ID", dbLong, 4);
        table.Append();
        EXPECT_STREQ(table.GetName(), "people");
        EXPECT_EQ(table.GetRecordCount(), 0);
    }

    std::string DbfRead(const std::string& file)
    {
        return daotest::Python("import sys\n"
                               "from dbfread import DBF\n"
                               "for r in DBF(sys.argv[1], char_decode_errors='strict'):\n"
                               "    print('|'.join('' if v is None else str(v) for v in r.values()))\n",
                               {m_dir.file(file)});
    }

    testsupport::TempDir m_dir;
};

TEST_P(XbaseTest, TablesMadeHereHoldWhatTheStatementsSay)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        Open(db);
        EXPECT_TRUE(db.CanUpdate());
        EXPECT_STREQ(db.GetConnect(), GetParam().connect);
        CreatePeople(db);
        db.Execute("INSERT INTO [people] ([NAME], AGE, SALARY, BORN, ACTIVE, NOTE, RATIO, ID) "
                   "VALUES (\"O'Brien \"\"Bob\"\"\", 42, 1234.5, '1899-12-31', TRUE, 'it''s a memo', 0.125, 1)",
                   dbFailOnError);
        EXPECT_EQ(db.GetRecordsAffected(), 1);
        db.Execute("INSERT INTO people (name, id) VALUES ('Zoë', 2)", dbFailOnError);
        db.Execute("INSERT INTO people (NAME, AGE, BORN, NOTE, ID) VALUES (NULL, NULL, NULL, NULL, 3)",
                   dbFailOnError);

        EXPECT_EQ(daotest::Fields(db, "people"),
                  (std::vector<std::string>{"NAME:Text(30)", "AGE:Long(0)", "SALARY:Double(0)", "BORN:Date(0)",
                                            "ACTIVE:Boolean(0)", "NOTE:Memo(0)", "RATIO:Double(0)", "ID:Double(0)"}));
        EXPECT_EQ(daotest::Rows(db, "PEOPLE"),
                  (std::vector<std::string>{
                      "O'Brien \"Bob\"\t42\t1234.5\t1899-12-31\t1\tit's a memo\t0.125\t1",
                      "Zoë\tNULL\tNULL\tNULL\t0\tNULL\tNULL\t2",
                      "\tNULL\tNULL\tNULL\t0\tNULL\tNULL\t3",
                  }));
        CDaoTableDef table(&db);
        table.Open("people");
        EXPECT_EQ(table.GetRecordCount(), 3);
    });
    // An independent reader sees the same file.
    EXPECT_EQ(DbfRead("people.dbf"), "O'Brien \"Bob\"|42|1234.5|1899-12-31|True|it's a memo|0.125|1\n"
                                     "Zoë||||False|||2\n"
                                     "||||False|||3\n");
    EXPECT_FALSE(testsupport::readFile(m_dir.file(std::string("people.") + GetParam().memoFile)).empty());
}

TEST_P(XbaseTest, ReadsAFolderWrittenByPythonDbf)
{
    daotest::Python("import sys, datetime, dbf\n"
                    "t = dbf.Table(sys.argv[1] + '/clients.dbf',\n"
                    "              'name C(20); city C(15); visits N(5,0); balance N(12,2); since D; vip L; notes M',\n"
                    "              dbf_type=sys.argv[2], codepage='cp850')\n"
                    "t.open(mode=dbf.READ_WRITE)\n"
                    "t.append(('Zoë Müller', 'Köln', 12, 1234.56, datetime.date(1850, 3, 4), True, 'first\\nsecond'))\n"
                    "t.append(('Bob', '', 0, -0.5, None, False, ''))\n"
                    "t.append(('Gone', 'x', 1, 1, None, False, ''))\n"
                    "dbf.delete(t[2])\n"
                    "t.close()\n",
                    {m_dir.path(), GetParam().pythonType});
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        Open(db, TRUE);
        ASSERT_EQ(db.GetTableDefCount(), 1);
        CDaoTableDefInfo info;
        db.GetTableDefInfo(0, info, AFX_DAO_ALL_INFO);
        EXPECT_STREQ(info.m_strName, "clients");
        EXPECT_EQ(info.m_lAttributes, 0);
        EXPECT_EQ(info.m_lRecordCount, 2);  // the deleted record is no row
        EXPECT_EQ(daotest::Fields(db, "clients"),
                  (std::vector<std::string>{"NAME:Text(20)", "CITY:Text(15)", "VISITS:Long(0)", "BALANCE:Double(0)",
                                            "SINCE:Date(0)", "VIP:Boolean(0)", "NOTES:Memo(0)"}));
        EXPECT_EQ(daotest::Rows(db, "clients"), (std::vector<std::string>{
                                                    "Zoë Müller\tKöln\t12\t1234.56\t1850-03-04\t1\tfirst\nsecond",
                                                    "Bob\t\t0\t-0.5\tNULL\t0\t",
                                                }));
    });
}

TEST_P(XbaseTest, DeleteFromLeavesNoRows)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        Open(db);
        CreatePeople(db);
        for (int i = 1; i <= 3; ++i) {
            CString sql;
            sql.Format("INSERT INTO people (ID) VALUES (%d)", i);
            db.Execute(sql, dbFailOnError);
        }
        db.Execute("DELETE FROM [people]", dbFailOnError);
        EXPECT_EQ(db.GetRecordsAffected(), 3);
        EXPECT_TRUE(daotest::Rows(db, "people").empty());
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT * FROM [people]", dbReadOnly);
        EXPECT_TRUE(set.IsBOF());
        EXPECT_TRUE(set.IsEOF());
        EXPECT_EQ(set.GetRecordCount(), 0);
        db.Execute("INSERT INTO people (ID) VALUES (4)", dbFailOnError);
    });
    EXPECT_EQ(DbfRead("people.dbf"), "||||False|||4\n");
}

TEST_P(XbaseTest, RowsAddedOneByOneAreSeenByEveryReadBetweenThem)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        Open(db);
        CreatePeople(db);
        CDaoTableDef other(&db);
        other.Create("other");
        other.CreateField("ID", dbLong, 4);
        other.Append();
        db.Execute("INSERT INTO people (ID) VALUES (1)");
        CDaoRecordset open(&db);
        open.Open(dbOpenDynaset, "SELECT * FROM [people]", dbReadOnly);
        db.Execute("INSERT INTO people (ID) VALUES (2)");
        EXPECT_EQ(daotest::Rows(db, "people").size(), 2u);
        db.Execute("INSERT INTO other (ID) VALUES (10)");
        db.Execute("INSERT INTO people (ID) VALUES (3)");
        CDaoTableDef table(&db);
        table.Open("people");
        EXPECT_EQ(table.GetRecordCount(), 3);
        EXPECT_EQ(daotest::Rows(db, "other"), std::vector<std::string>{"10"});
        // The recordset opened after the first row still reads its rows.
        EXPECT_FALSE(open.IsEOF());
        EXPECT_EQ(open.GetFieldValue("ID").dblVal, 1.0);
    });
    // Closing the database leaves every row in the file.
    EXPECT_EQ(DbfRead("people.dbf"), "||||False|||1\n||||False|||2\n||||False|||3\n");
}

TEST_P(XbaseTest, RefusedStatementsAndValuesLeaveTheFileAsItWas)
{
    CDaoDatabase db;
    daotest::NoDaoError([&] {
        Open(db);
        CreatePeople(db);
        db.Execute("INSERT INTO people (NAME, ID) VALUES ('kept', 1)", dbFailOnError);
    });
    const std::string before = testsupport::readFile(m_dir.file("people.dbf"));
    struct Case {
        const char* sql;
        long code;
        const char* says;
    };
    const Case cases[] = {
        {"INSERT INTO people (AGE) VALUES (1234567)", DAO_ERR_BAD_VALUE, "AGE"},
        {"INSERT INTO people (AGE) VALUES ('abc')", DAO_ERR_BAD_VALUE, "'abc' is not a long integer"},
        {"INSERT INTO people (BORN) VALUES ('31.12.1999')", DAO_ERR_BAD_VALUE, "BORN"},
        {"INSERT INTO people (NAME, ID) VALUES ('€', 2)", DAO_ERR_BAD_VALUE, "NAME"},
        {"INSERT INTO people (NOPE) VALUES (1)", DAO_ERR_ITEM_NOT_FOUND, "has no field NOPE"},
        {"INSERT INTO people (ID, ID) VALUES (1, 2)", DAO_ERR_SQL_SYNTAX, "named twice"},
        {"INSERT INTO nobody (ID) VALUES (1)", DAO_ERR_NO_TABLE, "no table nobody"},
        {"UPDATE people SET ID = 2", DAO_ERR_SQL_SYNTAX, "not SELECT, DELETE or INSERT"},
        {"SELECT * FROM people", DAO_ERR_SQL_SYNTAX, "action statements only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute(c.sql, dbFailOnError); }, c.code, {c.says}));
        EXPECT_EQ(testsupport::readFile(m_dir.file("people.dbf")), before);
    }
    daotest::NoDaoError([&] { EXPECT_EQ(daotest::Rows(db, "people").size(), 1u); });

    CDaoDatabase reader;
    daotest::NoDaoError([&] { Open(reader, TRUE); });
    EXPECT_FALSE(reader.CanUpdate());
    EXPECT_TRUE(daotest::ThrowsDao([&] { reader.Execute("DELETE FROM people", dbFailOnError); }, DAO_ERR_READ_ONLY,
                                   {"opened read only"}));
    EXPECT_EQ(testsupport::readFile(m_dir.file("people.dbf")), before);
}

TEST_P(XbaseTest, NewTablesThatNoDbfFileCanHoldAreRefused)
{
    CDaoDatabase db;
    daotest::NoDaoError([&] {
        Open(db);
        CreatePeople(db);
    });
    auto create = [&](const char* table, const char* field) {
        return [&db, table, field] {
            CDaoTableDef def(&db);
            def.Create(table);
            def.CreateField(field, dbText, 10);
            def.Append();
        };
    };
    EXPECT_TRUE(daotest::ThrowsDao(create("people", "A"), DAO_ERR_DUPLICATE_TABLE, {"exists already"}));
    EXPECT_TRUE(daotest::ThrowsDao(create("other", "MUCH_TOO_LONG"), DAO_ERR_BAD_VALUE, {"1 to 10 characters"}));
    EXPECT_TRUE(daotest::ThrowsDao(create("other", "with space"), DAO_ERR_BAD_VALUE, {"plain ASCII"}));
    EXPECT_TRUE(daotest::ThrowsDao(create("../escape", "A"), DAO_ERR_BAD_VALUE, {"cannot be a file name"}));
    EXPECT_TRUE(testsupport::readFile(m_dir.file("other.dbf")).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, XbaseTest,
                         ::testing::Values(XbaseKind{"dBASE 5.0;", "db3", "dbt"},
                                           XbaseKind{"FoxPro 2.6;", "fp", "fpt"}),
                         [](const auto& info) { return std::string(info.param.pythonType); });

TEST(XbaseBadInput, DamagedTablesAndMissingFoldersGiveClearErrors)
{
    testsupport::TempDir dir;
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("memos");
        table.CreateField("ID", dbLong, 4);
        table.CreateField("NOTE", dbMemo, 0);
        table.Append();
        db.Execute("INSERT INTO memos (ID, NOTE) VALUES (1, 'text')", dbFailOnError);
    });
    const std::string table = testsupport::readFile(dir.file("memos.dbf"));
    ASSERT_FALSE(table.empty());
    // A table cut short, a table with garbage for a header, a memo file gone.
    testsupport::writeFile(dir.file("cut.dbf"), table.substr(0, table.size() - 5));
    testsupport::writeFile(dir.file("junk.dbf"), "this is no table at all, just text\n");
    const std::string memo = testsupport::readFile(dir.file("memos.dbt"));
    testsupport::run("rm " + dir.file("memos.dbt"));
    CDaoDatabase db;
    daotest::NoDaoError([&] { db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;"); });
    EXPECT_EQ(db.GetTableDefCount(), 3);  // listing reads no table
    EXPECT_TRUE(daotest::ThrowsDao([&] { daotest::Rows(db, "cut"); }, DAO_ERR_DAMAGED, {"cut.dbf"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO cut (ID) VALUES (2)"); }, DAO_ERR_DAMAGED,
                                   {"cut.dbf"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { daotest::Rows(db, "junk"); }, DAO_ERR_DAMAGED, {"junk.dbf"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { daotest::Rows(db, "memos"); }, DAO_ERR_CANNOT_OPEN, {"memos"}));
    EXPECT_EQ(testsupport::readFile(dir.file("cut.dbf")), table.substr(0, table.size() - 5));
    EXPECT_EQ(testsupport::readFile(dir.file("junk.dbf")), "this is no table at all, just text\n");
    EXPECT_EQ(testsupport::readFile(dir.file("memos.dbf")), table);

    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase missing;
            missing.Open(dir.file("nowhere").c_str(), FALSE, TRUE, "FoxPro 2.6;");
        },
        DAO_ERR_FILE_NOT_FOUND, {"does not exist", "nowhere"}));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase file;
            file.Open(dir.file("memos.dbf").c_str(), FALSE, TRUE, "dBASE 5.0;");
        },
        DAO_ERR_FILE_NOT_FOUND, {"is a file"}));
}

}  // namespace
