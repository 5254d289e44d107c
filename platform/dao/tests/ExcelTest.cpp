// Excel workbooks through FreeXL, made in the test by python3-xlwt: sheets
// as tables, the header row as names, column types from the values, and
// damaged files.
#include "DaoTestSupport.h"

namespace {

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.file("book.xls");
        daotest::Python("import sys, datetime, xlwt\n"
                        "book = xlwt.Workbook(encoding='utf-8')\n"
                        "dates = xlwt.easyxf(num_format_str='YYYY-MM-DD')\n"
                        "s = book.add_sheet('Clients')\n"
                        "for c, h in enumerate(['Name', 'Amount', 'Since', '', 'Name']):\n"
                        "    s.write(0, c, h)\n"
                        "s.write(1, 0, 'Zoë \"Z\" O\\'Neil'); s.write(1, 1, 1234.5); s.write(1, 2, datetime.date(1999, 5, 1), dates)\n"
                        "s.write(1, 3, 42); s.write(1, 4, 'second name')\n"
                        "s.write(2, 0, 'Bob'); s.write(2, 1, -7); s.write(2, 3, 'text')\n"
                        "t = book.add_sheet('Empty sheet')\n"
                        "book.save(sys.argv[1])\n",
                        {m_path});
    }

    testsupport::TempDir m_dir;
    std::string m_path;
};

TEST_F(ExcelTest, SheetsAreTablesWithTheHeaderRowAsNames)
{
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(m_path.c_str(), FALSE, TRUE, "Excel 8.0;");
        EXPECT_STREQ(db.GetConnect(), "Excel 8.0;");
        ASSERT_EQ(db.GetTableDefCount(), 2);
        CDaoTableDefInfo info;
        db.GetTableDefInfo(1, info, AFX_DAO_ALL_INFO);
        EXPECT_STREQ(info.m_strName, "Empty sheet");
        EXPECT_EQ(info.m_lAttributes, 0);
        EXPECT_EQ(info.m_lRecordCount, 0);
        EXPECT_EQ(daotest::Fields(db, "Clients"),
                  (std::vector<std::string>{"Name:Text(255)", "Amount:Double(0)", "Since:Date(0)", "F4:Text(255)",
                                            "Name2:Text(255)"}));
        EXPECT_EQ(daotest::Rows(db, "Clients$"), (std::vector<std::string>{
                                                     "Zoë \"Z\" O'Neil\t1234.5\t1999-05-01\t42\tsecond name",
                                                     "Bob\t-7\tNULL\ttext\tNULL",
                                                 }));
        EXPECT_TRUE(daotest::Rows(db, "Empty sheet").empty());
        // Nothing about a workbook is indexes, relations or queries.
        CDaoTableDef table(&db);
        table.Open("Clients");
        EXPECT_EQ(table.GetIndexCount(), 0);
        EXPECT_EQ(db.GetRelationCount(), 0);
        EXPECT_EQ(db.GetQueryDefCount(), 0);
    });
}

TEST_F(ExcelTest, IsReadOnlyAndDamagedFilesAreRefused)
{
    const std::string book = testsupport::readFile(m_path);
    CDaoDatabase db;
    daotest::NoDaoError([&] { db.Open(m_path.c_str(), FALSE, FALSE, "Excel 8.0;"); });
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("DELETE FROM [Clients]"); }, DAO_ERR_READ_ONLY,
                                   {"the Excel workbook", "read only on this system"}));
    EXPECT_EQ(testsupport::readFile(m_path), book);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut.xls", book.substr(0, book.size() / 2)},
        {"text.xls", "Name;Amount\nBob;1\n"},
        {"empty.xls", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.file(c.name);
        testsupport::writeFile(path, c.bytes);
        EXPECT_TRUE(daotest::ThrowsDao(
            [&] {
                CDaoDatabase bad;
                bad.Open(path.c_str(), FALSE, TRUE, "Excel 8.0;");
                daotest::Rows(bad, "Clients");
            },
            DAO_ERR_DAMAGED, {c.name}));
        EXPECT_EQ(testsupport::readFile(path), c.bytes);
    }
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase missing;
            missing.Open(m_dir.file("none.xls").c_str(), FALSE, TRUE, "Excel 8.0;");
        },
        DAO_ERR_FILE_NOT_FOUND, {"none.xls"}));
}

}  // namespace
