// Malformed files: each gives a clear error through the driver, never a
// crash, a hang or a write; and every input the fuzzer ever found a fault
// with runs clean.
#include "XbaseTestSupport.h"

#include "FuzzHarness.h"

#include "DBFRecordset.h"

#include <dirent.h>
#include <functional>

using namespace xbasetest;

namespace {

struct BadFile {
    const char* what;
    std::function<void(Bytes& table, Bytes& memo)> damage;
    unsigned error;         // the engine's number
    const char* message;    // a part of the text the driver reports
};

class BadInputTest : public XbaseDriverTest {
protected:
    void SetUp() override
    {
        XbaseDriverTest::SetUp();
        ConnectToSales();
    }

    // A sound FoxPro 2 table with a memo, before it is damaged.
    static void SoundTable(Bytes& table, Bytes& memo)
    {
        std::vector<uint32_t> blocks;
        memo = FoxProMemo({"one", "two"}, &blocks);
        DbfImage image;
        image.version = 0xF5;
        image.fields = {{"NAME", 'C', 4}, {"NOTE", 'M', 10}};
        image.records = {Record({"aaaa", Right(std::to_string(blocks[0]), 10)}),
                         Record({"bbbb", Right(std::to_string(blocks[1]), 10)})};
        table = image.Build();
    }
};

void SetLE16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void SetLE32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

} // namespace

TEST_F(BadInputTest, MalformedFilesAreRefusedInWordsAndLeftAlone)
{
    const BadFile cases[] = {
        {"a header cut short", [](Bytes& t, Bytes&) { t.resize(20); }, 3004, "cut short"},
        {"an empty file", [](Bytes& t, Bytes&) { t.clear(); }, 3004, "cut short"},
        {"a header length past the file", [](Bytes& t, Bytes&) { SetLE16(t, 8, 4000); }, 3006, "bytes long"},
        {"a header length too short", [](Bytes& t, Bytes&) { SetLE16(t, 8, 20); }, 3006, "too short"},
        {"a record length the file disagrees with", [](Bytes& t, Bytes&) { SetLE16(t, 10, 99); }, 3006,
         "bytes long"},
        {"a record length of 0", [](Bytes& t, Bytes&) { SetLE16(t, 10, 0); }, 3006, "no table has"},
        {"a record of the deletion flag alone, with fields", [](Bytes& t, Bytes&) { SetLE16(t, 10, 1); }, 3021,
         "take 15 bytes"},
        {"more records than the file holds", [](Bytes& t, Bytes&) { SetLE32(t, 4, 1000000); }, 3006, "bytes long"},
        {"a record count with its top bit set", [](Bytes& t, Bytes&) { SetLE32(t, 4, 0x80000002u); }, 3006,
         "no table has"},
        {"descriptors without their terminator", [](Bytes& t, Bytes&) { t[96] = ' '; }, 3009, "terminator"},
        {"descriptors longer than the record", [](Bytes& t, Bytes&) { t[32 + 16] = 9; }, 3021, "take"},
        {"a field of impossible length",  // a memo reference of 7 bytes, the record still adding up
         [](Bytes& t, Bytes&) { t[32 + 16] = 7, t[64 + 16] = 7; }, 3022, "cannot have"},
        {"a memo file with no header", [](Bytes&, Bytes& m) { m.resize(4); }, 3012, ".FPT"},
        {"a memo file with block size 0", [](Bytes&, Bytes& m) { m[6] = m[7] = 0; }, 3013, "block size"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes table, memo;
        SoundTable(table, memo);
        c.damage(table, memo);
        WriteFile(m_sSales + "/BAD.DBF", table);
        WriteFile(m_sSales + "/BAD.FPT", memo);

        CDBFRecordset set;
        unsigned nError = 0;
        std::string text;
        try {
            set.Open((m_sSales + "/BAD.DBF").c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
        } catch (CException* e) {
            text = TakeError(e, &nError);
        }
        EXPECT_EQ(nError, c.error) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;

        EXPECT_EQ(OpenQuery("BAD.DBF"), 0);
        EXPECT_EQ(std::string(m_pDb->GetErrorMessage().GetString()), text);
        CDBTableDef def;
        def.m_strDatabase = "Sales";
        def.m_strName = "BAD.DBF";
        DBTableColumnInfo column;
        column.Name = "X";
        column.TypeCode = 1;
        column.Length = 2;
        m_pDb->CreateColumn(def, column, "");
        EXPECT_EQ(ReadFile(m_sSales + "/BAD.DBF"), table);
        EXPECT_EQ(ReadFile(m_sSales + "/BAD.FPT"), memo);
        EXPECT_FALSE(Exists(m_sSales + "/BAD._tmp"));
    }
}

TEST_F(BadInputTest, MemoReferencesPastTheFileFailTheirRowOnly)
{
    Bytes table, memo;
    SoundTable(table, memo);
    // The second record's memo lies past the end of the memo file.
    std::string far = Right("900", 10);
    memcpy(table.data() + 97 + 15 + 1 + 4, far.data(), 10);
    WriteFile(m_sSales + "/BAD.DBF", table);
    WriteFile(m_sSales + "/BAD.FPT", memo);
    ASSERT_EQ(OpenQuery("BAD.DBF"), 1) << m_pDb->GetErrorMessage().GetString();
    CDBRSetRow row;
    ASSERT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 1);
    EXPECT_EQ(row.m_pFields[1].Value, "one");
    EXPECT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("past the end"), -1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(ReadFile(m_sSales + "/BAD.FPT"), memo);
}

TEST_F(BadInputTest, InputsTheFuzzerFoundRunClean)
{
    // Every file in the fixture folders goes through the fuzz target's own
    // harness here, built with the sanitizers of the test tree.
    testsupport::TempDir work;
    int nInputs = 0;
    for (const char* pszFolder : {"fuzz-crashes", "fuzz-seeds"}) {
        std::string sFolder = std::string(VOSSEL_FIXTURES) + "/" + pszFolder;
        DIR* pDir = opendir(sFolder.c_str());
        ASSERT_NE(pDir, nullptr) << sFolder;
        while (dirent* pEntry = readdir(pDir)) {
            std::string sName = pEntry->d_name;
            if (sName[0] == '.' || (sName.size() > 3 && sName.substr(sName.size() - 3) == ".md"))
                continue;
            SCOPED_TRACE(pEntry->d_name);
            Bytes input = ReadFile(sFolder + "/" + sName);
            VosselFuzzInput(input.data(), input.size(), work.path());
            ++nInputs;
        }
        closedir(pDir);
    }
    EXPECT_GT(nInputs, 0);
}
