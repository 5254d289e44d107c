// The DBF file format as the engine reads it: version bytes and memo kinds,
// header and record layout, the stored form of every field type.
#include "XbaseTestSupport.h"

#include "DBFException.h"
#include "DBFRecordset.h"
#include "DBFTableDef.h"

#include "base/OleDateTime.h"

#include <functional>

using namespace xbasetest;

namespace {

class FormatTest : public ::testing::Test {
protected:
    std::string Path(const std::string& sName) const { return m_dir.file(sName); }

    // Opens the table, or answers the error number it fails with.
    unsigned OpenError(const std::string& sName)
    {
        CDBFTableDef table;
        try {
            table.Open(Path(sName).c_str(), CFile::modeRead | CFile::shareDenyNone);
        } catch (CException* e) {
            unsigned nError = 0;
            m_sError = TakeError(e, &nError);
            return nError;
        }
        return 0;
    }

    testsupport::TempDir m_dir;
    std::string m_sError;
};

struct VersionCase {
    uint8_t version;
    uint8_t tableFlags;
    const char* name;
    const char* description;
    const char* memoExtension;  // "" without memo file
};

} // namespace

TEST_F(FormatTest, VersionByteNamesTheFormatAndTheMemoFile)
{
    const VersionCase cases[] = {
        {0x02, 0, "FoxBASE", "FoxBASE", ""},
        {0xFB, 0, "FoxBASE", "FoxBASE", ""},
        {0x03, 0, "dBASE III Plus", "FoxBASE+/dBASE III PLUS, no memo", ""},
        {0x83, 0, "dBASE III Plus", "FoxBASE+/dBASE III PLUS, with memo", "DBT"},
        {0x30, 0x02, "Visual FoxPro", "Visual FoxPro", "FPT"},
        {0x30, 0x06, "Visual FoxPro", "Visual FoxPro", "DCT"},
        {0x43, 0, "dBASE IV", "dBASE IV SQL table files, no memo", ""},
        {0x63, 0, "dBASE IV", "dBASE IV SQL system files, no memo", ""},
        {0x8B, 0, "dBASE IV", "dBASE IV with memo", "DBT"},
        {0xCB, 0, "dBASE IV", "dBASE IV SQL table files, with memo", "DBT"},
        {0x7B, 0, "Unknown", "Unknown", "DBT"},
        {0xE5, 0, "HiPer-SIx", "HiPer-SIx with memo (.SMT)", "SMT"},
        {0xF5, 0, "FoxPro 2.x", "FoxPro 2.x (or earlier) with memo", "FPT"},
        {0x99, 0, "Unknown", "Unknown", ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "version 0x" << std::hex << int(c.version));
        const bool bMemo = *c.memoExtension != 0;
        DbfImage image;
        image.version = c.version;
        image.tableFlags = c.tableFlags;
        image.fields = {{"NAME", 'C', 4}};
        if (bMemo)
            image.fields.push_back({"NOTES", 'M', c.version == 0x30 ? 4 : 10});
        image.records = {Record({"Ann ", bMemo ? std::string(c.version == 0x30 ? 4 : 10, c.version == 0x30 ? '\0' : ' ')
                                              : std::string()})};
        WriteFile(Path("T.DBF"), image.Build());
        for (const char* ext : {"DBT", "FPT", "DCT", "SMT"})
            remove(Path(std::string("T.") + ext).c_str());
        if (bMemo) {
            Bytes memo = std::string(c.memoExtension) == "SMT" ? Bytes(510, 0) : FoxProMemo({});
            if (std::string(c.memoExtension) == "SMT")
                memo[4] = 128;
            if (std::string(c.memoExtension) == "DBT")
                memo[20] = 0, memo[21] = 2;  // 512-byte blocks
            WriteFile(Path(std::string("T.") + c.memoExtension), memo);
        }
        CDBFTableDef table;
        try {
            table.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
        } catch (CException* e) {
            FAIL() << TakeError(e);
        }
        EXPECT_EQ(table.GetFormatName(), c.name);
        EXPECT_EQ(table.GetFormatDescription(), c.description);
        CString strMemo = table.GetMemoFileName();
        if (bMemo)
            EXPECT_TRUE(strMemo.Right(3) == c.memoExtension) << strMemo.GetString();
        else
            EXPECT_TRUE(strMemo.IsEmpty()) << strMemo.GetString();
        EXPECT_EQ(table.GetFieldInfo(0).strName, "NAME");
    }
}

TEST_F(FormatTest, HeaderAndRecordsAreLaidOutByTheFields)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 10}, {"PRICE", 'N', 5, 2}};
    image.records = {Record({Left("Apple", 10), Right("1.25", 5)}), Record({Left("Pear", 10), Right("12.50", 5)}, '*')};
    Bytes bytes = image.Build();
    ASSERT_EQ(image.HeaderLength(), 97);
    ASSERT_EQ(image.RecordLength(), 16);
    ASSERT_EQ(bytes.size(), 97u + 2 * 16 + 1);
    WriteFile(Path("T.DBF"), bytes);

    CDBFRecordset set;
    set.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(set.GetRecordCount(), 2u);
    EXPECT_EQ(set.GetTable()->GetHeaderLength(), 97);
    EXPECT_EQ(set.GetTable()->GetFieldDescriptor(1).Displacement(), 11u);
    EXPECT_STREQ(VariantToString(set.GetFieldValue("name")), "Apple");
    EXPECT_DOUBLE_EQ(set.GetFieldValue(1).dblVal, 1.25);
    EXPECT_FALSE(set.IsDeleted());
    set.MoveNext();
    EXPECT_TRUE(set.IsDeleted());  // visited like a live record
    EXPECT_DOUBLE_EQ(set.GetFieldValue(1).dblVal, 12.5);
}

TEST_F(FormatTest, FileMayBeLongerThanItsRecordsButNotShorter)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 10}, {"PRICE", 'N', 5, 2}};
    image.records = {Record({Left("Apple", 10), Right("1.25", 5)}), Record({Left("Pear", 10), Right("2.50", 5)})};
    const Bytes bytes = image.Build();
    const struct {
        const char* what;
        std::function<void(Bytes&)> change;
        unsigned error;
    } cases[] = {
        {"with the end-of-file byte", [](Bytes&) {}, 0},
        {"without it", [](Bytes& b) { b.pop_back(); }, 0},
        {"with a second end-of-file byte", [](Bytes& b) { b.push_back(0x1A); }, 0},
        {"padded to a whole sector", [](Bytes& b) { b.resize(512, 0); }, 0},
        {"with what an old longer copy left behind", [](Bytes& b) { b.resize(b.size() + 100, 'x'); }, 0},
        {"the last record a byte short", [](Bytes& b) { b.resize(b.size() - 2); }, 3006},
        {"no records at all", [](Bytes& b) { b.resize(size_t(b[8] | (b[9] << 8))); }, 3006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = bytes;
        c.change(file);
        WriteFile(Path("T.DBF"), file);
        ASSERT_EQ(OpenError("T.DBF"), c.error) << m_sError;
        if (c.error) {
            EXPECT_NE(m_sError.find("T.DBF (dBASE III Plus) is"), std::string::npos) << m_sError;
            continue;
        }
        CDBFRecordset set;
        set.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
        EXPECT_EQ(set.GetRecordCount(), 2u);
        set.MoveNext();
        EXPECT_STREQ(VariantToString(set.GetFieldValue("NAME")), "Pear");
    }
}

TEST_F(FormatTest, FormatsOfAnotherLayoutAreRefusedByName)
{
    // dBASE II: version 2, a 16-bit count, 16-byte descriptors from byte 8.
    Bytes dbase2 = {0x02, 0x01, 0x00, 12, 31, 85, 0x0B, 0x00};
    const std::string name = std::string("NAME") + std::string(7, '\0');
    dbase2.insert(dbase2.end(), name.begin(), name.end());
    dbase2.insert(dbase2.end(), {'C', 10, 0, 0, 0});
    dbase2.push_back(0x0D);
    dbase2.resize(521, 0);
    const std::string record = " Apple     ";
    dbase2.insert(dbase2.end(), record.begin(), record.end());
    dbase2.push_back(0x1A);

    DbfImage seven;
    seven.fields = {{"NAME", 'C', 10}};
    seven.records = {Record({Left("Apple", 10)})};
    const struct {
        const char* what;
        Bytes bytes;
        unsigned error;
        const char* format;
    } cases[] = {
        {"dBASE II", dbase2, 3032, "is a dBASE II table (version byte 0x02)"},
        {"dBASE 7", [&] { seven.version = 0x04; return seven.Build(); }(), 3032, "is a dBASE 7 table (version byte 0x04)"},
        {"dBASE 7 with memo", [&] { seven.version = 0x8C; return seven.Build(); }(), 3032,
         "is a dBASE 7 table (version byte 0x8C)"},
        // FoxBASE wrote version 2 too, in the layout of dBASE III.
        {"FoxBASE", [&] { seven.version = 0x02; return seven.Build(); }(), 0, ""},
        // No table at all: the refusal says what the program took it for.
        {"a text file", [] {
             const std::string text = "Hello, this is a letter and no table at all.\n";
             return Bytes(text.begin(), text.end());
         }(), 3006, "(version byte 0x48, no DBF format this program knows)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path("OLD.DBF"), c.bytes);
        EXPECT_EQ(OpenError("OLD.DBF"), c.error) << m_sError;
        if (c.error) {
            EXPECT_NE(m_sError.find(std::string("OLD.DBF ") + c.format), std::string::npos) << m_sError;
        } else {
            EXPECT_EQ(m_sError, "");
        }
        m_sError.clear();
    }
}

TEST_F(FormatTest, TableWithoutFieldsOpensWithNoColumns)
{
    for (uint8_t version : {uint8_t(0x03), uint8_t(0x30)}) {
        SCOPED_TRACE(int(version));
        DbfImage image;
        image.version = version;
        image.records = {" ", "*", " "};
        WriteFile(Path("EMPTY.DBF"), image.Build());
        CDBFRecordset set;
        try {
            set.Open(Path("EMPTY.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
        } catch (CException* e) {
            ADD_FAILURE() << TakeError(e);
            continue;
        }
        EXPECT_EQ(set.GetFieldCount(), 0);
        EXPECT_EQ(set.GetRecordCount(), 3u);
        set.MoveNext();
        EXPECT_TRUE(set.IsDeleted());
    }
}

TEST_F(FormatTest, VisualFoxProDisplacementZeroFollowsTheFieldsBefore)
{
    DbfImage image;
    image.version = 0x30;
    image.fields = {{"CODE", 'C', 3}, {"QTY", 'I', 4}, {"NOTE", 'C', 5}};
    image.records = {Record({"abc", LE32(42), "hello"})};
    Bytes bytes = image.Build();
    // Every descriptor's displacement (bytes 12-15) cleared, as some
    // writers leave them.
    for (size_t i = 0; i < 3; ++i)
        for (size_t k = 12; k < 16; ++k)
            bytes[32 + 32 * i + k] = 0;
    WriteFile(Path("VFP.DBF"), bytes);
    CDBFRecordset set;
    try {
        set.Open(Path("VFP.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    } catch (CException* e) {
        FAIL() << TakeError(e);
    }
    EXPECT_STREQ(VariantToString(set.GetFieldValue("CODE")), "abc");
    EXPECT_EQ(set.GetFieldValue("QTY").lVal, 42);
    EXPECT_STREQ(VariantToString(set.GetFieldValue("NOTE")), "hello");
}

TEST_F(FormatTest, VisualFoxProHeaderHoldsTheBacklinkArea)
{
    DbfImage image;
    image.version = 0x30;
    image.fields = {{"QTY", 'I', 4}};
    image.records = {Record({LE32(42)})};
    Bytes bytes = image.Build();
    ASSERT_EQ(image.HeaderLength(), 328);
    WriteFile(Path("T.DBF"), bytes);
    EXPECT_EQ(OpenError("T.DBF"), 0u) << m_sError;

    // A header of 327 bytes has no room for its one field.
    Bytes shorter = bytes;
    shorter.erase(shorter.begin() + 327);
    shorter[8] = uint8_t(327 & 0xFF);
    shorter[9] = uint8_t(327 >> 8);
    WriteFile(Path("T.DBF"), shorter);
    EXPECT_EQ(OpenError("T.DBF"), 3007u);
}

TEST_F(FormatTest, CharacterFieldLongerThan255KeepsA16BitLength)
{
    DbfImage image;
    image.fields = {{"TEXT", 'C', 300}};
    image.records = {Record({Left(std::string(299, 'a') + "z", 300)})};
    Bytes bytes = image.Build();
    EXPECT_EQ(bytes[32 + 16], 0x2C);
    EXPECT_EQ(bytes[32 + 17], 0x01);
    WriteFile(Path("T.DBF"), bytes);
    CDBFRecordset set;
    set.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(set.GetFieldInfo(0).nLength, 300);
    EXPECT_EQ(set.GetFieldInfo(0).nDecimals, 0);
    EXPECT_EQ(VariantToString(set.GetFieldValue(0)).GetLength(), 300);
}

TEST_F(FormatTest, EveryFieldTypeReadsItsStoredForm)
{
    DbfImage image;
    image.version = 0x30;
    image.tableFlags = 0x02;
    image.fields = {{"L1", 'L', 1},  {"L2", 'L', 1},  {"D", 'D', 8},   {"DE", 'D', 8},  {"N", 'N', 6, 2},
                    {"NE", 'N', 6, 2}, {"I", 'I', 4}, {"Y", 'Y', 8, 4}, {"T", 'T', 8},  {"TE", 'T', 8},
                    {"B", 'B', 8, 2}, {"M4", 'M', 4}, {"M10", 'M', 10}};
    double dValue = 2.5;
    std::string sDouble(8, '\0');
    memcpy(sDouble.data(), &dValue, 8);
    image.records = {Record({"y", "?", "20240305", "        ", Right("-1.50", 6), "      ", LE32(uint32_t(-7)),
                             LE32(123456) + LE32(0), LE32(2451545) + LE32(0), LE32(1721425) + LE32(5000), sDouble,
                             LE32(8), "       123"})};
    WriteFile(Path("T.DBF"), image.Build());
    Bytes memo = FoxProMemo({});
    memo.resize(8 * 64 + 8 + 5, 0);
    std::string head = BE32(1) + BE32(5) + "eight";
    memcpy(memo.data() + 8 * 64, head.data(), head.size());
    memo.resize(123 * 64, 0);
    std::string head2 = BE32(1) + BE32(9) + "block 123";
    memo.insert(memo.end(), head2.begin(), head2.end());
    WriteFile(Path("T.FPT"), memo);

    CDBFRecordset set;
    try {
        set.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    } catch (CException* e) {
        FAIL() << TakeError(e);
    }
    EXPECT_EQ(set.GetFieldValue("L1").boolVal, VARIANT_TRUE);
    EXPECT_EQ(set.GetFieldValue("L2").vt, VT_EMPTY);  // '?': never set
    COleDateTime date(set.GetFieldValue("D"));
    EXPECT_EQ(date, COleDateTime(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(set.GetFieldValue("DE").vt, VT_EMPTY);
    EXPECT_DOUBLE_EQ(set.GetFieldValue("N").dblVal, -1.5);
    EXPECT_EQ(set.GetFieldValue("NE").vt, VT_EMPTY);  // blanks are no number, not 0
    EXPECT_EQ(set.GetFieldValue("I").lVal, -7);
    EXPECT_EQ(set.GetFieldValue("Y").cyVal.int64, 123456);
    EXPECT_EQ(COleDateTime(set.GetFieldValue("T")), COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(set.GetFieldValue("TE").vt, VT_EMPTY);
    EXPECT_DOUBLE_EQ(set.GetFieldValue("B").dblVal, 2.5);
    EXPECT_STREQ(VariantToString(set.GetFieldValue("M4")), "eight");
    EXPECT_STREQ(VariantToString(set.GetFieldValue("M10")), "block 123");
}

TEST_F(FormatTest, NumbersWiderThanTheirFieldAreRefused)
{
    DbfImage image;
    image.fields = {{"A", 'N', 7, 2}, {"B", 'N', 7, 1}, {"C", 'N', 8, 2}};
    image.records = {Record({Right("0.00", 7), Right("0.0", 7), Right("0.00", 8)})};
    WriteFile(Path("T.DBF"), image.Build());
    CDBFRecordset set;
    set.Open(Path("T.DBF").c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    set.Edit();
    const struct {
        int field;
        double value;
        const char* stored;  // null: refused
    } cases[] = {
        {0, 12345.678, nullptr},  // 12345.68 is 8 characters: never cut to 12345.6
        {1, 1234567.5, nullptr},  // never a blank and 123456
        {2, 12345.678, "12345.68"},
        {0, -1.005, "  -1.00"},   // rounded as the double holds it
        {1, 0.0, "    0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        try {
            set.SetFieldValue(c.field, COleVariant(c.value));
            ASSERT_NE(c.stored, nullptr) << "stored although too wide";
            const BYTE* p = set.GetTable()->GetCodec().FieldBytes(set.GetRecord(), c.field);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), strlen(c.stored)), c.stored);
        } catch (CException* e) {
            unsigned nError = 0;
            std::string text = TakeError(e, &nError);
            EXPECT_EQ(c.stored, nullptr) << text;
            EXPECT_EQ(nError, 3023u) << text;
        }
    }
}

TEST_F(FormatTest, DatesAreWrittenAsDigitsOrBlanks)
{
    DbfImage image;
    image.fields = {{"D", 'D', 8}};
    image.records = {Record({"20000101"})};
    WriteFile(Path("T.DBF"), image.Build());
    CDBFRecordset set;
    set.Open(Path("T.DBF").c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    auto stored = [&] {
        return std::string(reinterpret_cast<const char*>(set.GetRecord()) + 1, 8);
    };
    set.SetFieldValue(0, COleVariant(COleDateTime(2024, 3, 5, 0, 0, 0)));
    EXPECT_EQ(stored(), "20240305");
    set.SetFieldValue(0, COleVariant());
    EXPECT_EQ(stored(), "        ");
    EXPECT_EQ(set.GetFieldValue(0).vt, VT_EMPTY);
    set.SetFieldValue(0, COleVariant("2024-12-31"));
    EXPECT_EQ(stored(), "20241231");
    try {
        set.SetFieldValue(0, COleVariant("next tuesday"));
        ADD_FAILURE() << "a text that is no date was stored";
    } catch (CException* e) {
        unsigned nError = 0;
        TakeError(e, &nError);
        EXPECT_EQ(nError, 3025u);
    }
    EXPECT_EQ(stored(), "20241231");  // the refused value changed nothing
}

TEST_F(FormatTest, ExceptionWithoutTextNamesItsNumber)
{
    CDBFException e(3001);
    char buffer[64];
    ASSERT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Error number 0x00000BB9.");

    // A message cut to a small buffer never ends in half a character.
    CDBFException text(3002, "Ärger");
    char small[3];
    ASSERT_TRUE(text.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "\xC3\x84");
    char smaller[2];
    ASSERT_TRUE(text.GetErrorMessage(smaller, sizeof smaller));
    EXPECT_STREQ(smaller, "");
}
