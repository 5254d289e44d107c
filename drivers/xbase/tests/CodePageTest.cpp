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

TEST_F(CodePageTest, UnknownLanguageDriverPassesAsciiOnly)
{
    MakeTable(0x68, 6, "plain");  // Kamenicky: no conversion for it here
    EXPECT_EQ(Fetch(), "plain");
    EXPECT_EQ(Store("okay"), 1);
    EXPECT_EQ(Store("Žluť"), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("0x68"), -1) << m_pDb->GetErrorMessage().GetString();
    MakeTable(0x68, 6, "\xA7");
    EXPECT_NE(Fetch().Find("0x68"), -1);
}
