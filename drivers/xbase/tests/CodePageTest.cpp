// Text at the edge: the table's code page from its language-driver byte,
// strict refusal of what the page cannot hold, widths cut at character
// boundaries.
#include "XbaseTestSupport.h"

#include "DBFRecordset.h"
#include "TableCodePage.h"

using namespace xbasetest;

namespace {

class CodePageTest : public XbaseDriverTest {
protected:
    void SetUp() override
    {
        XbaseDriverTest::SetUp();
        ConnectToSales();
    }

    // A one-field table C(nWidth) with the given language-driver byte and
    // stored bytes.
    void MakeTable(uint8_t nLanguageDriver, int nWidth, const std::string& sStored)
    {
        DbfImage image;
        image.languageDriver = nLanguageDriver;
        image.fields = {{"NAME", 'C', nWidth}};
        image.records = {Record({Left(sStored, size_t(nWidth))})};
        WriteFile(m_sSales + "/TEXT.DBF", image.Build());
    }

    CString Fetch()
    {
        EXPECT_EQ(OpenQuery("TEXT.DBF"), 1) << m_pDb->GetErrorMessage().GetString();
        CDBRSetRow row;
        if (!m_pDb->FetchRow(m_Query.m_pResult, row))
            return "(" + m_pDb->GetErrorMessage() + ")";
        return row.m_pFields[0].Value;
    }

    // Writes a text into the record through UpdateRow; answers the result.
    int Store(const char* pszText)
    {
        EXPECT_EQ(OpenQuery("TEXT.DBF"), 1);
        CDBRSetRow row;
        m_pDb->FetchRow(m_Query.m_pResult, row);
        row.m_strTable = "TEXT.DBF";
        DBRSetRowInfo change;
        change.Name = "NAME";
        change.Value = pszText;
        return m_pDb->UpdateRow(row, change);
    }

    std::string StoredBytes(int nWidth)
    {
        Bytes bytes = ReadFile(m_sSales + "/TEXT.DBF");
        return std::string(bytes.begin() + 66, bytes.begin() + 66 + nWidth);
    }
};

} // namespace

TEST_F(CodePageTest, LanguageDriverByteNamesTheCodePage)
{
    const struct {
        uint8_t driver;
        std::string stored;
        const char* text;
    } cases[] = {
        {0x00, "Z\x89", "Zë"},        // no language driver: the OEM page 437
        {0x01, "Z\x89", "Zë"},        // 437
        {0x02, "Z\x89\xD5", "Zëı"},   // 850
        {0x03, "Z\xEB\x80", "Zë€"},   // Windows 1252
        {0xC9, "\xC4\xE0", "Да"},     // Windows 1251
        {0x26, "\x84\xA0", "Да"},     // OEM 866
        // The Central and Eastern European pages.
        {0x68, "\x80\x9E\x96", "ČŘů"},  // Kamenicky 895, which the engine converts itself
        {0x69, "\x86\x92\xA4", "ąłń"},  // Mazovia 620, the same
        {0xC8, "\x8A\xB9", "Šą"},     // Windows 1250
        {0x64, "\xA6\xE7", "Žš"},     // OEM 852
        {0x97, "\x80\x81", "ÄĀ"},     // Macintosh Central European
        // Cyrillic, Greek, Turkish, Baltic, Hebrew, Arabic, Icelandic.
        {0x96, "\x80\xE0", "Аа"},     // Macintosh Cyrillic
        {0x6A, "\x80\x98", "Αα"},     // OEM 737
        {0x86, "\x80\x98", "Αα"},     // OEM 737
        {0xCB, "\xE1\xE2", "αβ"},     // Windows 1253
        {0x98, "\xE1\xE2\xA1", "αβΓ"}, // Macintosh Greek, converted by the engine
        {0x6B, "\x8D\x9E", "ıŞ"},     // OEM 857
        {0xCA, "\xFD\xF0", "ığ"},     // Windows 1254
        {0xCC, "\xE0\xD0", "ąŠ"},     // Windows 1257
        {0x7D, "\xE0\xE1", "אב"},     // Windows 1255
        {0x7E, "\xC7\xE1", "ال"},     // Windows 1256
        {0x67, "\x8B\x95", "Ðþ"},     // OEM 861
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.driver));
        MakeTable(c.driver, 6, c.stored);
        EXPECT_EQ(Fetch(), c.text);
    }
}

TEST_F(CodePageTest, CharacterTheTablesPageLacksIsRefused)
{
    MakeTable(0x01, 6, "old");
    Bytes before = ReadFile(m_sSales + "/TEXT.DBF");
    EXPECT_EQ(Store("5 €"), 0);  // 437 has no euro sign
    CString strMessage = m_pDb->GetErrorMessage();
    EXPECT_NE(strMessage.Find("€"), -1) << strMessage.GetString();
    EXPECT_NE(strMessage.Find("437"), -1) << strMessage.GetString();
    EXPECT_EQ(ReadFile(m_sSales + "/TEXT.DBF"), before);
    ASSERT_EQ(Store("Zoë"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(StoredBytes(6), "Zo\x89   ");

    MakeTable(0x03, 6, "old");  // 1252 holds it
    ASSERT_EQ(Store("5 €"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(StoredBytes(6), "5 \x80   ");
}

TEST_F(CodePageTest, ByteThePageLacksIsRefusedOnReading)
{
    MakeTable(0x03, 4, "a\x81");  // 0x81 is no character of 1252
    CString text = Fetch();
    EXPECT_NE(text.Find("0x81"), -1) << text.GetString();
    EXPECT_NE(text.Find("NAME"), -1) << text.GetString();
}

TEST_F(CodePageTest, WidthsAreCutAtCharacterBoundaries)
{
    // Shift-JIS: 日本 is four bytes; three leave room for one character.
    MakeTable(0x13, 3, "x");
    ASSERT_EQ(Store("日本"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(StoredBytes(3), "\x93\xFA ");
    EXPECT_EQ(Fetch(), "日");
    // A single-byte page cuts at its width.
    MakeTable(0x02, 3, "x");
    ASSERT_EQ(Store("Ärger"), 1);
    EXPECT_EQ(Fetch(), "Ärg");

    EXPECT_EQ(vossel::FitUtf8Width("aä", 3, 2), 1);  // never half of "ä"
    EXPECT_EQ(vossel::FitUtf8Width("aä", 3, 3), 3);
}

TEST_F(CodePageTest, PagesTheEngineConvertsItselfGoBothWays)
{
    const struct {
        uint8_t driver;
        const char* text;
        std::string stored;
    } cases[] = {
        {0x69, "Łódź", "\x9C\xA2" "d\xA6"},   // Mazovia
        {0x68, "Žluť", "\x92lu\x9F"},        // Kamenicky
        {0x98, "Ωμέγα", "\xBF\xED\xDB\xE7\xE1"},  // Macintosh Greek
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.driver));
        MakeTable(c.driver, 6, "old");
        ASSERT_EQ(Store(c.text), 1) << m_pDb->GetErrorMessage().GetString();
        EXPECT_EQ(StoredBytes(6), Left(c.stored, 6));
        EXPECT_EQ(Fetch(), c.text);
        // A character the page lacks is refused, and the record stays.
        EXPECT_EQ(Store("5 Ж"), 0);
        EXPECT_NE(m_pDb->GetErrorMessage().Find("\"Ж\" is not in code page"), -1) << m_pDb->GetErrorMessage().GetString();
        EXPECT_EQ(StoredBytes(6), Left(c.stored, 6));
    }
}

TEST_F(CodePageTest, UnknownLanguageDriverReadsAsUtf8OrTheUsersPage)
{
    const struct {
        std::string stored;
        const char* text;
    } cases[] = {
        {"plain", "plain"},
        {"Žluť", "Žluť"},              // valid UTF-8: taken as it is
        {"\x9A\x81\xE1", "Üüß"},       // not UTF-8: the user's DOS page, 437
        {"\xC3", "├"},                 // a UTF-8 sequence cut short is no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MakeTable(0xF0, 8, c.stored);
        EXPECT_EQ(Fetch(), c.text);
    }

    // The guess is told once, on the first query of the table.
    m_pDb->Close();
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(m_pDb->SelectDB("Sales"), 1);
    MakeTable(0xF0, 8, "x");
    ASSERT_EQ(OpenQuery("TEXT.DBF"), 1);
    const CString strNotice = m_pDb->GetErrorMessage();
    EXPECT_NE(strNotice.Find("0xF0"), -1) << strNotice.GetString();
    EXPECT_NE(strNotice.Find("code page 437"), -1) << strNotice.GetString();
    ASSERT_EQ(OpenQuery("TEXT.DBF"), 1);
    EXPECT_STREQ(m_pDb->GetErrorMessage(), "");

    // Writing takes plain ASCII only: a guessed page would mix two in one file.
    EXPECT_EQ(Store("okay"), 1);
    EXPECT_EQ(Store("Žluť"), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("0xF0"), -1) << m_pDb->GetErrorMessage().GetString();
}

TEST(CodePageOfLanguageDriver, EveryByteOfTheStandardListHasItsPage)
{
    const std::pair<uint8_t, unsigned> list[] = {
        {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},   {0x0A, 850},
        {0x0B, 437},   {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},   {0x11, 437},   {0x12, 850},
        {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},   {0x17, 865},   {0x18, 437},   {0x19, 437},
        {0x1A, 850},   {0x1B, 437},   {0x1C, 863},   {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},
        {0x24, 860},   {0x25, 850},   {0x26, 866},   {0x37, 850},   {0x40, 852},   {0x4D, 936},   {0x4E, 949},
        {0x4F, 950},   {0x50, 874},   {0x57, 1252},  {0x58, 1252},  {0x59, 1252},  {0x64, 852},   {0x65, 866},
        {0x66, 865},   {0x67, 861},   {0x68, 895},   {0x69, 620},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},
        {0x78, 950},   {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},
        {0x86, 737},   {0x87, 852},   {0x88, 857},   {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},
        {0xC9, 1251},  {0xCA, 1254},  {0xCB, 1253},  {0xCC, 1257},
    };
    for (const auto& [driver, page] : list) {
        EXPECT_EQ(vossel::CodePageOfLanguageDriver(driver), page) << std::hex << int(driver);
        // Every byte of a single-byte page reads as some character.
        vossel::CTableCodePage table(driver);
        if (page == 932 || page == 936 || page == 949 || page == 950)
            continue;
        int nUnread = 0;
        for (int b = 0x80; b < 0x100; ++b) {
            const char ch = char(b);
            CString strOut;
            nUnread += table.TryToUtf8(&ch, 1, strOut, nullptr) ? 0 : 1;
        }
        EXPECT_LE(nUnread, 32) << std::hex << int(driver);  // the holes the Windows and Thai pages have
    }
    EXPECT_EQ(vossel::CodePageOfLanguageDriver(0xF0), 0u);
}
