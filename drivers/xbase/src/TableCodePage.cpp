#include "TableCodePage.h"

#include "DBFException.h"

#include "base/CodePage.h"
#include "base/Locale.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vossel {

namespace {

// The language-driver bytes of dBASE, FoxPro and Visual FoxPro and the code
// pages they stand for. The bytes of the same page differ only in the
// collation the writing program used for its indexes, which this engine
// does not keep.
struct LanguageDriver {
    BYTE id;
    UINT codePage;
};

const LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},
    {0x0A, 850},   {0x0B, 437},   {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},
    {0x11, 437},   {0x12, 850},   {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},
    {0x17, 865},   {0x18, 437},   {0x19, 437},   {0x1A, 850},   {0x1B, 437},   {0x1C, 863},
    {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},   {0x24, 860},   {0x25, 850},
    {0x26, 866},   {0x37, 850},   {0x40, 852},   {0x4D, 936},   {0x4E, 949},   {0x4F, 950},
    {0x50, 874},   {0x57, 1252},  {0x58, 1252},  {0x59, 1252},  {0x64, 852},   {0x65, 866},
    {0x66, 865},   {0x67, 861},   {0x68, 895},   {0x69, 620},   {0x6A, 737},   {0x6B, 857},
    {0x6C, 863},   {0x78, 950},   {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},
    {0x7D, 1255},  {0x7E, 1256},  {0x86, 737},   {0x87, 852},   {0x88, 857},   {0x96, 10007},
    {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},  {0xC9, 1251},  {0xCA, 1254},  {0xCB, 1253},
    {0xCC, 1257},
};

// The pages that only DOS and Macintosh programs of their day used, which
// the system's converters do not know: the characters of their bytes 0x80
// to 0xFF. Mazovia and Kamenicky are the U.S. page 437 with the Polish and
// the Czech and Slovak letters in place of some of its accented ones.
struct EnginePage {
    UINT codePage;
    const char* name;
    char16_t high[128];
};

const EnginePage kEnginePages[] = {
    {620, "Mazovia", {
     0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7,
     0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0107, 0x00C4, 0x0104,
     0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,
     0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192,
     0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A, 0x017C,
     0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
     0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
     0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
     0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
     0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
     0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
     0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
     0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
     0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
     0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
     0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    }},
    {895, "Kamenicky", {
     0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,
     0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,
     0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,
     0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,
     0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,
     0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,
     0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
     0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
     0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
     0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
     0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
     0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
     0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
     0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
     0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
     0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    }},
    {10006, "Mac Greek", {
     0x00C4, 0x00B9, 0x00B2, 0x00C9, 0x00B3, 0x00D6, 0x00DC, 0x0385,
     0x00E0, 0x00E2, 0x00E4, 0x0384, 0x00A8, 0x00E7, 0x00E9, 0x00E8,
     0x00EA, 0x00EB, 0x00A3, 0x2122, 0x00EE, 0x00EF, 0x2022, 0x00BD,
     0x2030, 0x00F4, 0x00F6, 0x00A6, 0x20AC, 0x00F9, 0x00FB, 0x00FC,
     0x2020, 0x0393, 0x0394, 0x0398, 0x039B, 0x039E, 0x03A0, 0x00DF,
     0x00AE, 0x00A9, 0x03A3, 0x03AA, 0x00A7, 0x2260, 0x00B0, 0x00B7,
     0x0391, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x0392, 0x0395, 0x0396,
     0x0397, 0x0399, 0x039A, 0x039C, 0x03A6, 0x03AB, 0x03A8, 0x03A9,
     0x03AC, 0x039D, 0x00AC, 0x039F, 0x03A1, 0x2248, 0x03A4, 0x00AB,
     0x00BB, 0x2026, 0x00A0, 0x03A5, 0x03A7, 0x0386, 0x0388, 0x0153,
     0x2013, 0x2015, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x0389,
     0x038A, 0x038C, 0x038E, 0x03AD, 0x03AE, 0x03AF, 0x03CC, 0x038F,
     0x03CD, 0x03B1, 0x03B2, 0x03C8, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
     0x03B7, 0x03B9, 0x03BE, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
     0x03C0, 0x03CE, 0x03C1, 0x03C3, 0x03C4, 0x03B8, 0x03C9, 0x03C2,
     0x03C7, 0x03C5, 0x03B6, 0x03CA, 0x03CB, 0x0390, 0x03B0, 0x00AD,
    }},
};

const EnginePage* FindEnginePage(UINT nCodePage)
{
    for (const EnginePage& page : kEnginePages)
        if (page.codePage == nCodePage)
            return &page;
    return nullptr;
}


// The next character of UTF-8 text, or false when the bytes there are no
// well-formed UTF-8 (overlong forms and surrogates included).
bool NextUtf8(const unsigned char*& p, const unsigned char* pEnd, char32_t& c)
{
    const unsigned char b = *p;
    int nMore;
    char32_t nLeast;
    if (b < 0x80) {
        c = b;
        ++p;
        return true;
    } else if ((b & 0xE0) == 0xC0) {
        nMore = 1, c = b & 0x1F, nLeast = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        nMore = 2, c = b & 0x0F, nLeast = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        nMore = 3, c = b & 0x07, nLeast = 0x10000;
    } else {
        return false;
    }
    if (pEnd - p <= nMore)
        return false;
    for (int i = 1; i <= nMore; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < nLeast || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    p += nMore + 1;
    return true;
}

bool IsUtf8(const char* pText, int nLength)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    const auto* pEnd = p + nLength;
    char32_t c;
    while (p < pEnd)
        if (!NextUtf8(p, pEnd, c))
            return false;
    return true;
}

bool CanConvert(UINT nCodePage) { return FindEnginePage(nCodePage) || IsValidCodePage(nCodePage); }

// The page the user's locale gives DOS files, for tables that name none
// this program knows.
UINT UserDefaultPage()
{
    char szPage[16] = "";
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTCODEPAGE, szPage, int(sizeof szPage)) > 0) {
        const UINT nPage = UINT(strtoul(szPage, nullptr, 10));
        if (nPage && CanConvert(nPage))
            return nPage;
    }
    return GetOEMCP();
}

bool IsAscii(const char* p, int n)
{
    // Eight bytes at a time: the texts of most tables are plain ASCII.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

UINT CodePageOfLanguageDriver(BYTE nLanguageDriver)
{
    for (const LanguageDriver& driver : kLanguageDrivers)
        if (driver.id == nLanguageDriver)
            return CanConvert(driver.codePage) ? driver.codePage : 0;
    return 0;
}

BYTE LanguageDriverOfCodePage(UINT nCodePage)
{
    for (const LanguageDriver& driver : kLanguageDrivers)
        if (driver.codePage == nCodePage)
            return driver.id;
    return 0;
}

CTableCodePage::CTableCodePage(BYTE nLanguageDriver)
    : m_nLanguageDriver(nLanguageDriver),
      m_nCodePage(nLanguageDriver ? CodePageOfLanguageDriver(nLanguageDriver) : GetOEMCP()),
      m_nReadPage(m_nCodePage ? m_nCodePage : UserDefaultPage()),
      m_bDoubleByte(m_nReadPage == 932 || m_nReadPage == 936 || m_nReadPage == 949 || m_nReadPage == 950),
      m_pEnginePage(FindEnginePage(m_nReadPage))
{
}

CString CTableCodePage::Describe() const
{
    CString text;
    if (m_nCodePage) {
        const EnginePage* pPage = static_cast<const EnginePage*>(m_pEnginePage);
        if (pPage)
            text.Format("code page %u (%s)", m_nCodePage, pPage->name);
        else
            text.Format("code page %u", m_nCodePage);
    } else {
        text.Format("language driver 0x%02X, a code page this program does not know,", unsigned(m_nLanguageDriver));
    }
    return text;
}

CString CTableCodePage::GuessNotice(const CString& strTable) const
{
    if (!IsGuessed())
        return CString();
    CString text;
    text.Format("The language driver 0x%02X of %s names no code page this program knows: its text is read as "
                "UTF-8 where it is valid UTF-8, otherwise in code page %u, and only plain ASCII can be written "
                "to it.",
                unsigned(m_nLanguageDriver), strTable.GetString(), m_nReadPage);
    return text;
}

const CTableCodePage::HighBytes* CTableCodePage::HighByteTable() const
{
    if (m_pHighBytes)
        return m_pHighBytes.get();
    auto pTable = std::make_shared<HighBytes>();
    const EnginePage* pPage = static_cast<const EnginePage*>(m_pEnginePage);
    for (int i = 0; i < 128; ++i) {
        char ch = char(0x80 + i);
        CString strUtf8;
        pTable->length[i] = 0;
        if (pPage) {
            std::string utf8;
            AppendUtf8(utf8, pPage->high[i]);
            memcpy(pTable->utf8[i], utf8.data(), utf8.size());
            pTable->length[i] = BYTE(utf8.size());
        } else if (ConvertToUtf8(m_nReadPage, &ch, 1, strUtf8) && strUtf8.GetLength() <= 4) {
            memcpy(pTable->utf8[i], strUtf8.GetString(), size_t(strUtf8.GetLength()));
            pTable->length[i] = BYTE(strUtf8.GetLength());
        }
    }
    m_pHighBytes = pTable;
    return pTable.get();
}

BOOL CTableCodePage::TryToUtf8(const char* pText, int nLength, CString& strOut, CString* pError) const
{
    // Every page a language driver names keeps ASCII as it is.
    if (IsAscii(pText, nLength)) {
        strOut = CString(pText, nLength);
        return TRUE;
    }
    // A table whose page is not known may well have been written by a
    // program of today, in UTF-8; text that is not UTF-8 is read in the
    // user's page, which holds a character for every byte.
    if (IsGuessed() && IsUtf8(pText, nLength)) {
        strOut = CString(pText, nLength);
        return TRUE;
    }
    if (!m_bDoubleByte) {
        const HighBytes* pTable = HighByteTable();
        std::string utf8;
        utf8.reserve(size_t(nLength) * 2);
        for (int i = 0; i < nLength; ++i) {
            BYTE b = BYTE(pText[i]);
            if (b < 0x80) {
                utf8 += char(b);
            } else if (pTable->length[b - 0x80]) {
                utf8.append(pTable->utf8[b - 0x80], pTable->length[b - 0x80]);
            } else {
                // The conversion itself says what is wrong, and where.
                return ConvertToUtf8(m_nReadPage, pText, nLength, strOut, pError);
            }
        }
        strOut = CString(utf8.data(), int(utf8.size()));
        return TRUE;
    }
    return ConvertToUtf8(m_nReadPage, pText, nLength, strOut, pError);
}

CString CTableCodePage::ToUtf8(const char* pText, int nLength, LPCTSTR pszWhat) const
{
    CString result;
    CString error;
    if (!TryToUtf8(pText, nLength, result, &error))
        ThrowDBFError(DBF_ERR_CODE_PAGE, "%s cannot be read: %s", pszWhat, error);
    return result;
}

BOOL CTableCodePage::TryFromUtf8(const CString& strText, CString& strOut, CString* pError) const
{
    if (IsAscii(strText, strText.GetLength())) {
        strOut = strText;
        return TRUE;
    }
    // Text goes into a table only in the page the table names: a guess
    // would mix two pages in one file.
    if (!m_nCodePage) {
        if (pError)
            pError->Format("the text is not plain ASCII, and the table's %s.", Describe().GetString());
        return FALSE;
    }
    const EnginePage* pPage = static_cast<const EnginePage*>(m_pEnginePage);
    if (!pPage)
        return ConvertFromUtf8(m_nCodePage, strText, strText.GetLength(), strOut, pError);
    std::string bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(strText.GetString());
    const auto* pEnd = p + strText.GetLength();
    while (p < pEnd) {
        const unsigned char* pStart = p;
        char32_t c;
        if (!NextUtf8(p, pEnd, c)) {
            if (pError)
                pError->Format("the text is not valid UTF-8 at byte %d.", int(pStart - reinterpret_cast<const unsigned char*>(strText.GetString())) + 1);
            return FALSE;
        }
        if (c < 0x80) {
            bytes += char(c);
            continue;
        }
        const char16_t* pFound = std::find(pPage->high, pPage->high + 128, char16_t(c));
        if (c > 0xFFFF || pFound == pPage->high + 128) {
            if (pError)
                pError->Format("the character \"%s\" is not in %s.",
                               CString(reinterpret_cast<const char*>(pStart), int(p - pStart)).GetString(),
                               Describe().GetString());
            return FALSE;
        }
        bytes += char(0x80 + (pFound - pPage->high));
    }
    strOut = CString(bytes.data(), int(bytes.size()));
    return TRUE;
}

CString CTableCodePage::FromUtf8(const CString& strText, LPCTSTR pszWhat) const
{
    CString result;
    CString error;
    if (!TryFromUtf8(strText, result, &error))
        ThrowDBFError(DBF_ERR_CODE_PAGE, "%s cannot be stored: %s", pszWhat, error);
    return result;
}

int CTableCodePage::FitWidth(const char* pText, int nLength, int nMax) const
{
    if (nLength <= nMax)
        return nLength;
    if (!m_bDoubleByte)
        return nMax;
    int i = 0;
    while (i < nLength) {
        int nStep = (IsDBCSLeadByteEx(m_nReadPage, BYTE(pText[i])) && i + 1 < nLength) ? 2 : 1;
        if (i + nStep > nMax)
            break;
        i += nStep;
    }
    return i;
}

int FitUtf8Width(const char* pText, int nLength, int nMax)
{
    if (nLength <= nMax)
        return nLength;
    // Back up over continuation bytes to the start of the character that
    // would be cut.
    int i = nMax;
    while (i > 0 && (static_cast<unsigned char>(pText[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

} // namespace vossel
