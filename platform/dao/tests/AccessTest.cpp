// Microsoft Access files through mdbtools: the shared fixture (a Jet 4
// file with dates from the year 632 to 9999), read-only refusals, and
// damaged, truncated and missing files.
#include "DaoTestSupport.h"

#include <cstdlib>

namespace {

class AccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* fixture = getenv("OSTREL_ACCESS_FIXTURE");
        if (!fixture || !*fixture || testsupport::readFile(fixture).empty())
            GTEST_SKIP() << "OSTREL_ACCESS_FIXTURE does not name the Access fixture (scripts/test sets it)";
        m_original = testsupport::readFile(fixture);
        m_path = m_dir.file("DateTestDatabase.mdb");
        testsupport::writeFile(m_path, m_original);
    }

    // A copy of the fixture cut or changed, under a name of its own.
    std::string Variant(const std::string& name, const std::string& bytes)
    {
        std::string path = m_dir.file(name);
        testsupport::writeFile(path, bytes);
        return path;
    }

    testsupport::TempDir m_dir;
    std::string m_original;
    std::string m_path;
};

TEST_F(AccessTest, ListsTheUserTableAndMarksTheSystemTables)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(m_path.c_str(), FALSE, TRUE, "");
        EXPECT_STREQ(db.GetConnect(), "");
        EXPECT_FALSE(db.CanUpdate());
        std::vector<std::string> user;
        int system = 0;
        for (short i = 0; i < db.GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info, AFX_DAO_ALL_INFO);
            if (info.m_lAttributes == 0)
                user.push_back(info.m_strName.GetString());
            else if (info.m_lAttributes & dbSystemObject)
                ++system;
            if (info.m_strName == "DateTest") {
                EXPECT_EQ(info.m_lRecordCount, 6);
            }
        }
        EXPECT_EQ(user, std::vector<std::string>{"DateTest"});
        EXPECT_GE(system, 4);  // MSysObjects, MSysACEs, MSysQueries, MSysRelationships at least
        EXPECT_EQ(db.GetQueryDefCount(), 0);
    });
}

TEST_F(AccessTest, ReadsEveryFieldAndValueDatesBefore1900Included)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(m_path.c_str(), FALSE, TRUE, "");
        EXPECT_EQ(daotest::Fields(db, "DateTest"),
                  (std::vector<std::string>{"IDCol:Long(4)", "DateTimeCol:Date(8)", "DateCol:Date(8)",
                                            "TimeCol:Date(8)", "LongTextCol:Memo(0)", "ShortTextCol:Text(255)"}));
        EXPECT_EQ(daotest::Rows(db, "DateTest"),
                  (std::vector<std::string>{
                      "1\t2021-12-02\t2021-12-02\t2021-12-02\tHello\tHello",
                      "2\t9999-01-01\t9999-01-01\t9999-01-01\tYear 9999\tYear 1999",
                      "3\t1898-01-01\t1899-01-01\t1900-01-01\tPre-1900 years\tPre-1900 years",
                      "4\t0632-01-01\t0633-01-01\t0634-01-01\tPre-1000 years\tPre-1000 years",
                      "5\t2021-12-02\t2021-12-02\t2021-12-02\tEscaped new line \\r\\n in field\tEscaped new line "
                      "\\r\\n in field",
                      "6\t2021-12-02\t2021-12-02\t2021-12-02\tNew line\r\nin field\tNo new line",
                  }));
        // The values themselves: a Long, and dates as OLE dates.
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT * FROM [DateTest]", dbReadOnly);
        set.MoveNext();
        set.MoveNext();
        COleVariant id = set.GetFieldValue("IDCol");
        EXPECT_EQ(id.vt, VT_I4);
        EXPECT_EQ(id.lVal, 3);
        COleVariant born = set.GetFieldValue(1);
        ASSERT_EQ(born.vt, VT_DATE);
        EXPECT_DOUBLE_EQ(born.date, COleDateTime(1898, 1, 1, 0, 0, 0).m_dt);
        EXPECT_LT(born.date, 0);
        // Back to the start reads the first row again.
        set.MoveFirst();
        EXPECT_EQ(set.GetFieldValue("IDCol").lVal, 1);
        EXPECT_EQ(set.GetRecordCount(), 6);
    });
}

TEST_F(AccessTest, AWrongPasswordOnAFileWithoutOneOpensAndIsNotKept)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(m_path.c_str(), FALSE, TRUE, ";PWD=secret");
        EXPECT_EQ(std::string(db.GetConnect()).find("secret"), std::string::npos);
        EXPECT_EQ(db.GetTableDefCount() > 0, true);
    });
}

TEST_F(AccessTest, WritesAreRefusedSayingWhichSourcesAreWritten)
{
    CDaoDatabase db;
    daotest::NoDaoError([&] { db.Open(m_path.c_str(), FALSE, FALSE, ""); });
    const std::initializer_list<std::string> says = {"read only on this system", "dBASE, FoxPro and Paradox"};
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO DateTest (IDCol) VALUES (7)", dbFailOnError); },
                                   DAO_ERR_READ_ONLY, says));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("DELETE FROM [DateTest]", dbFailOnError); }, DAO_ERR_READ_ONLY,
                                   says));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoTableDef table(&db);
            table.Create("NewTable");
            table.CreateField("A", dbText, 10);
            table.Append();
        },
        DAO_ERR_READ_ONLY, says));
    CDaoDatabase created;
    const std::string target = m_dir.file("new.mdb");
    EXPECT_TRUE(daotest::ThrowsDao([&] { created.Create(target.c_str()); }, DAO_ERR_READ_ONLY,
                                   {"Access databases are read only", "new.mdb"}));
    EXPECT_TRUE(testsupport::readFile(target).empty());
    EXPECT_EQ(testsupport::readFile(m_path), m_original);
    // The database stays open after the refusals.
    EXPECT_TRUE(db.IsOpen());
    daotest::NoDaoError([&] { EXPECT_EQ(daotest::Rows(db, "DateTest").size(), 6u); });
}

TEST_F(AccessTest, DamagedTruncatedAndMissingFilesGiveClearErrors)
{
    struct Case {
        std::string name;
        std::string bytes;
        long code;
        const char* says;
    };
    std::string garbage = m_original;
    garbage.replace(4, 15, "Not a Jet file!");
    const Case cases[] = {
        {"half.mdb", m_original.substr(0, m_original.size() / 2 + 100), DAO_ERR_DAMAGED, "damaged or truncated"},
        {"empty.mdb", "", DAO_ERR_DAMAGED, "is not a Microsoft Access database"},
        {"text.mdb", "just some text, not a database\n", DAO_ERR_DAMAGED, "is not a Microsoft Access database"},
        {"header.mdb", garbage, DAO_ERR_DAMAGED, "is not a Microsoft Access database"},
        {"catalog.mdb", m_original.substr(0, 8 * 4096), DAO_ERR_DAMAGED, "damaged or truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Variant(c.name, c.bytes);
        EXPECT_TRUE(daotest::ThrowsDao(
            [&] {
                CDaoDatabase db;
                db.Open(path.c_str(), FALSE, TRUE, "");
                daotest::Rows(db, "DateTest");
            },
            c.code, {c.says, c.name}));
        EXPECT_EQ(testsupport::readFile(path), c.bytes);
    }
    // Cut at a page boundary after the table definitions: the rows are missing.
    const std::string rowsCut = Variant("rows.mdb", m_original.substr(0, 20 * 4096));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open(rowsCut.c_str(), FALSE, TRUE, "");
            daotest::Rows(db, "DateTest");
        },
        DAO_ERR_DAMAGED, {"damaged or truncated", "holds 6 rows"}));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open(m_dir.file("missing.mdb").c_str(), FALSE, TRUE, "");
        },
        DAO_ERR_FILE_NOT_FOUND, {"does not exist", "missing.mdb"}));
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open(m_path.c_str(), FALSE, TRUE, "");
            CDaoTableDef table(&db);
            table.Open("NoSuchTable");
        },
        DAO_ERR_NO_TABLE, {"NoSuchTable"}));
}

}  // namespace
