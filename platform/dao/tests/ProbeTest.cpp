// The probe tool: what it prints for a folder of tables, and how it fails.
#include "DaoTestSupport.h"

namespace {

std::string Probe(const std::string& args, int* status = nullptr)
{
    testsupport::TempDir dir;
    const std::string out = dir.file("out.txt");
    const int rc = testsupport::run(std::string(OSTREL_DAO_TOOLS) + "/ostrel-dao-probe " + args + " >" + out + " 2>&1");
    if (status)
        *status = rc;
    return testsupport::readFile(out);
}

TEST(Probe, ListsTablesFieldsIndexesAndRows)
{
    testsupport::TempDir dir;
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(dir.path().c_str(), FALSE, FALSE, "FoxPro 2.6;");
        CDaoTableDef table(&db);
        table.Create("parts");
        table.CreateField("CODE", dbText, 8);
        table.CreateField("QTY", dbLong, 4);
        table.Append();
        db.Execute("INSERT INTO parts (CODE, QTY) VALUES ('A-1', 5)");
        db.Execute("INSERT INTO parts (CODE) VALUES ('B \"2\"')");
    });
    int status = -1;
    const std::string out = Probe("--connect 'FoxPro 2.6;' " + dir.path(), &status);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {"table parts: 2 rows", "  field CODE Text(8)", "  field QTY Double(0)",
                             "  row\tA-1\t5\n", "  row\tB \"2\"\tNULL\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    // A folder of .dbf files is a dBASE source without being told.
    EXPECT_NE(Probe(dir.path()).find("table parts: 2 rows"), std::string::npos);
}

TEST(Probe, SaysWhyASourceCannotBeRead)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("broken.xls"), "not a workbook");
    int status = 0;
    const std::string out = Probe(dir.file("broken.xls"), &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("cannot be read as an Excel 97-2003 workbook"), std::string::npos) << out;
    EXPECT_NE(out.find("error 3343"), std::string::npos) << out;
}

}  // namespace
