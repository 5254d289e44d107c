#include "DBFException.h"

#include "base/CodePage.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CDBFException, CException)

CDBFException::CDBFException(DWORD nError, LPCTSTR pszText) : m_nError(nError)
{
    if (pszText)
        m_pText = std::make_unique<CString>(pszText);
}

CDBFException::~CDBFException() = default;

CString CDBFException::GetText() const
{
    if (m_pText)
        return *m_pText;
    CString text;
    text.Format("Error number 0x%08X.", unsigned(m_nError));
    return text;
}

BOOL CDBFException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    CString text = GetText();
    // Cut where a character ends, so that the buffer never holds half of one.
    int nKeep = std::min<int>(text.GetLength(), int(nMaxError) - 1);
    LPCTSTR pszStart = text.GetString();
    LPCTSTR pszEnd = pszStart;
    while (*pszEnd) {
        LPCTSTR pszNext = CharNext(pszEnd);
        if (pszNext - pszStart > nKeep)
            break;
        pszEnd = pszNext;
    }
    size_t nBytes = size_t(pszEnd - pszStart);
    memcpy(lpszError, pszStart, nBytes);
    lpszError[nBytes] = 0;
    return TRUE;
}

CString DBFExceptionText(const CException* e)
{
    if (auto* pDBF = dynamic_cast<const CDBFException*>(e))
        return pDBF->GetText();
    char buffer[4096];
    if (e && e->GetErrorMessage(buffer, sizeof buffer) && buffer[0])
        return buffer;
    return "An unknown error occurred.";
}
