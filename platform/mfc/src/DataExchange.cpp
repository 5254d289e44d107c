// Dialog data exchange: UpdateData, CDataExchange, the DDX_ and DDV_
// functions and the framework's validation messages.
#include "mfc/DataExchange.h"

#include "ThreadState.h"
#include "mfc/AfxStrings.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// -- UpdateData --------------------------------------------------------------------------
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Setting a control's text makes it notify (EN_CHANGE...): the dialog's
    // handlers must not see the half-done exchange.
    afx::ThreadState& st = afx::State();
    HWND oldLockout = st.hLockoutNotifyWindow;
    st.hLockoutNotifyWindow = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (CException* e) {
        // A failed check has told the user already; anything else is a
        // fault (a missing control, no memory) reported here.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    st.hLockoutNotifyWindow = oldLockout;
    return ok;
}

// -- CDataExchange ----------------------------------------------------------------------
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!hWndCtrl)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        // Back to the value the user has to correct, ready to be typed over.
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString WindowText(HWND hWnd)
{
    int n = ::GetWindowTextLength(hWnd);
    CString text;
    if (n > 0) {
        ::GetWindowText(hWnd, text.GetBuffer(n + 1), n + 1);
        text.ReleaseBuffer();
    }
    return text;
}

// Tells the user what is wrong with the current control's value and fails
// the exchange.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR arg1 = nullptr, LPCTSTR arg2 = nullptr)
{
    CString prompt;
    if (arg2)
        AfxFormatString2(prompt, nIDPrompt, arg1, arg2);
    else if (arg1)
        AfxFormatString1(prompt, nIDPrompt, arg1);
    else
        prompt.LoadString(nIDPrompt);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

bool OnlyBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return *p == '\0';
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return p;
}

// A signed decimal within [lo, hi], blanks around it allowed.
bool ParseSigned(const char* text, long long lo, long long hi, long long& out)
{
    const char* p = SkipBlanks(text);
    if (!*p)
        return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || !OnlyBlanks(end) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// An unsigned decimal up to hi; a minus sign is no positive number.
bool ParseUnsigned(const char* text, unsigned long long hi, unsigned long long& out)
{
    const char* p = SkipBlanks(text);
    if (!*p || *p == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p || errno == ERANGE || !OnlyBlanks(end) || v > hi)
        return false;
    out = v;
    return true;
}

bool ParseReal(const char* text, double& out)
{
    const char* p = SkipBlanks(text);
    if (!*p)
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(p, &end);
    if (end == p || errno == ERANGE || !OnlyBlanks(end) || std::isnan(v))
        return false;
    out = v;
    return true;
}

template <class... A> void ShowNumber(CDataExchange* pDX, int nIDC, const char* format, A... values)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    char buf[64];
    std::snprintf(buf, sizeof buf, format, values...);
    AfxSetWindowText(hWndCtrl, buf);
}

template <class T> void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, const char* format)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowNumber(pDX, nIDC, format, value);
        return;
    }
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    long long v = 0;
    if (!ParseSigned(WindowText(hWndCtrl), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
        FailWith(pDX, AFX_IDP_PARSE_INT);
    value = T(v);
}

template <class T> void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, const char* format, UINT nIDPrompt)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowNumber(pDX, nIDC, format, value);
        return;
    }
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    unsigned long long v = 0;
    if (!ParseUnsigned(WindowText(hWndCtrl), std::numeric_limits<T>::max(), v))
        FailWith(pDX, nIDPrompt);
    value = T(v);
}

} // namespace

// -- texts and numbers ----------------------------------------------------------------------
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (nMaxLen > 0)
            ::GetWindowText(hWndCtrl, value, nMaxLen);
    } else {
        AfxSetWindowText(hWndCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value, "%d"); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value, "%ld"); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value, "%hd"); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, "%u", AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value)
{
    ExchangeUnsigned(pDX, nIDC, value, "%lu", AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowNumber(pDX, nIDC, "%u", unsigned(value));
        return;
    }
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    unsigned long long v = 0;
    if (!ParseUnsigned(WindowText(hWndCtrl), 255, v))
        FailWith(pDX, AFX_IDP_PARSE_BYTE);
    value = BYTE(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowNumber(pDX, nIDC, "%.*g", DBL_DIG, value);
        return;
    }
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    double v = 0;
    if (!ParseReal(WindowText(hWndCtrl), v))
        FailWith(pDX, AFX_IDP_PARSE_REAL);
    value = v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowNumber(pDX, nIDC, "%.*g", FLT_DIG, double(value));
        return;
    }
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    double v = 0;
    if (!ParseReal(WindowText(hWndCtrl), v) || std::fabs(v) > FLT_MAX)
        FailWith(pDX, AFX_IDP_PARSE_REAL);
    value = float(v);
}

// -- buttons ------------------------------------------------------------------------------------
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = int(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // A value no check box has shows as clear.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessage(hWndCtrl, BM_SETCHECK, WPARAM(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    HWND h = hWndCtrl;
    do {
        if (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        h = ::GetWindow(h, GW_HWNDNEXT);
    } while (h && !(::GetWindowLong(h, GWL_STYLE) & WS_GROUP));
}

// -- lists ----------------------------------------------------------------------------------------
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(index), 0);
}

namespace {

CString ListText(HWND hWndCtrl, UINT getLength, UINT getText, int index)
{
    CString text;
    if (index < 0)
        return text;
    int n = int(::SendMessage(hWndCtrl, getLength, WPARAM(index), 0));
    if (n > 0) {
        ::SendMessage(hWndCtrl, getText, WPARAM(index), reinterpret_cast<LPARAM>(text.GetBuffer(n + 1)));
        text.ReleaseBuffer();
    }
    return text;
}

} // namespace

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int index = int(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
        value = ListText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, index);
    } else {
        // Nothing that begins with the text: nothing selected.
        if (::SendMessage(hWndCtrl, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) == LB_ERR)
            ::SendMessage(hWndCtrl, LB_SETCURSEL, WPARAM(-1), 0);
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    LRESULT i = ::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    ::SendMessage(hWndCtrl, LB_SETCURSEL, i == LB_ERR ? WPARAM(-1) : WPARAM(i), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    bool dropList = (::GetWindowLong(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no text of its own: its selection's.
        if (dropList)
            value = ListText(hWndCtrl, CB_GETLBTEXTLEN, CB_GETLBTEXT, int(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0)));
        else
            value = WindowText(hWndCtrl);
        return;
    }
    if (::SendMessage(hWndCtrl, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) == CB_ERR) {
        if (dropList)
            ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(-1), 0);
        else
            AfxSetWindowText(hWndCtrl, value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    bool dropList = (::GetWindowLong(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    LRESULT i = ::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    if (i != CB_ERR)
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(i), 0);
    else if (dropList)
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(-1), 0);
    else
        AfxSetWindowText(hWndCtrl, value);
}

// -- others -----------------------------------------------------------------------------------------
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Another object has the control already: a fault of the program.
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// -- checks ---------------------------------------------------------------------------------------------
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            char count[32];
            std::snprintf(count, sizeof count, "%d", nChars);
            FailWith(pDX, AFX_IDP_PARSE_STRING_SIZE, count);
        }
    } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        // The edit itself refuses what would not pass.
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, WPARAM(nChars), 0);
    }
}

namespace {

// Values shown to a dialog are not checked: the program's own data may lie
// outside what the user may enter.
template <class T> void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format, UINT nIDPrompt)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    char lo[64];
    char hi[64];
    std::snprintf(lo, sizeof lo, format, minVal);
    std::snprintf(hi, sizeof hi, format, maxVal);
    FailWith(pDX, nIDPrompt, lo, hi);
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    CheckRange(pDX, int(value), int(minVal), int(maxVal), "%d", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange(pDX, unsigned(value), unsigned(minVal), unsigned(maxVal), "%u", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal)
{
    CheckRange(pDX, (long long)value, (long long)minVal, (long long)maxVal, "%lld", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal)
{
    CheckRange(pDX, (unsigned long long)value, (unsigned long long)minVal, (unsigned long long)maxVal, "%llu",
               AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    char lo[64];
    char hi[64];
    std::snprintf(lo, sizeof lo, "%.*g", DBL_DIG, minVal);
    std::snprintf(hi, sizeof hi, "%.*g", DBL_DIG, maxVal);
    FailWith(pDX, AFX_IDP_PARSE_REAL_RANGE, lo, hi);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    char lo[64];
    char hi[64];
    std::snprintf(lo, sizeof lo, "%.*g", FLT_DIG, double(minVal));
    std::snprintf(hi, sizeof hi, "%.*g", FLT_DIG, double(maxVal));
    FailWith(pDX, AFX_IDP_PARSE_REAL_RANGE, lo, hi);
}
