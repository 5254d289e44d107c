#include "TableCodePage.h"

#include "DBFException.h"

#include "base/CodePage.h"

#include <cstdint>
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
    {0x66, 865},   {0x67, 861},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},   {0x78, 950},
    {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},
    {0x86, 737},   {0x87, 852},   {0x88, 857},   {0x96, 10007}, {0x97, 10029}, {0xC8, 1250},
    {0xC9, 1251},  {0xCA, 1254},  {0xCB, 1253},  {0xCC, 1257},
};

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
            return IsValidCodePage(driver.codePage) ? driver.codePage : 0;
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
      m_bDoubleByte(m_nCodePage == 932 || m_nCodePage == 936 || m_nCodePage == 949 || m_nCodePage == 950)
{
}

CString CTableCodePage::Describe() const
{
    CString text;
    if (m_nCodePage)
        text.Format("code page %u", m_nCodePage);
    else
        text.Format("language driver 0x%02X, a code page this program cannot convert,", unsigned(m_nLanguageDriver));
    return text;
}

const CTableCodePage::HighBytes* CTableCodePage::HighByteTable() const
{
    if (m_pHighBytes)
        return m_pHighBytes.get();
    auto pTable = std::make_shared<HighBytes>();
    for (int i = 0; i < 128; ++i) {
        char ch = char(0x80 + i);
        CString strUtf8;
        pTable->length[i] = 0;
        if (ConvertToUtf8(m_nCodePage, &ch, 1, strUtf8) && strUtf8.GetLength() <= 4) {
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
    if (m_nCodePage && !m_bDoubleByte) {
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
                return ConvertToUtf8(m_nCodePage, pText, nLength, strOut, pError);
            }
        }
        strOut = CString(utf8.data(), int(utf8.size()));
        return TRUE;
    }
    if (m_nCodePage)
        return ConvertToUtf8(m_nCodePage, pText, nLength, strOut, pError);
    if (pError)
        pError->Format("The text is not plain ASCII, and the table's %s.", Describe().GetString());
    return FALSE;
}

CString CTableCodePage::ToUtf8(const char* pText, int nLength, LPCTSTR pszWhat) const
{
    CString result;
    CString error;
    if (!TryToUtf8(pText, nLength, result, &error))
        ThrowDBFError(DBF_ERR_CODE_PAGE, "%s cannot be read: %s", pszWhat, error);
    return result;
}

CString CTableCodePage::FromUtf8(const CString& strText, LPCTSTR pszWhat) const
{
    CString result;
    CString error;
    if (m_nCodePage) {
        if (!ConvertFromUtf8(m_nCodePage, strText, strText.GetLength(), result, &error))
            ThrowDBFError(DBF_ERR_CODE_PAGE, "%s cannot be stored: %s", pszWhat, error);
        return result;
    }
    if (!IsAscii(strText, strText.GetLength()))
        ThrowDBFError(DBF_ERR_CODE_PAGE, "%s cannot be stored: the text is not plain ASCII, and the table's %s.",
                      pszWhat, Describe());
    return strText;
}

int CTableCodePage::FitWidth(const char* pText, int nLength, int nMax) const
{
    if (nLength <= nMax)
        return nLength;
    if (!m_bDoubleByte)
        return nMax;
    int i = 0;
    while (i < nLength) {
        int nStep = (IsDBCSLeadByteEx(m_nCodePage, BYTE(pText[i])) && i + 1 < nLength) ? 2 : 1;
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
