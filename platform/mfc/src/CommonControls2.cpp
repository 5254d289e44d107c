// The wrappers of the progress bar, up-down control, month calendar, date
// and time picker and animation control: their messages, with the dates
// converted on the way.
#include "mfc/CommonControls2.h"

#include "base/Library.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

namespace {

bool ToSystemTime(const COleDateTime& t, SYSTEMTIME& st)
{
    st = SYSTEMTIME{};
    return t.GetStatus() == COleDateTime::valid && t.GetAsSystemTime(st);
}

bool ToSystemTime(const CTime& t, SYSTEMTIME& st)
{
    st = SYSTEMTIME{};
    return t.GetTime() != -1 && t.GetAsSystemTime(st);
}

} // namespace

// -- CProgressCtrl ---------------------------------------------------------------------------------
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE r{};
    ::SendMessage(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    nLower = r.iLow;
    nUpper = r.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, PBM_GETPOS, 0, 0)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos), 0)); }
int CProgressCtrl::OffsetPos(int nPos)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos), 0));
}
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep), 0)); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT, 0, 0)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval)
{
    return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode), nInterval));
}

// -- CSpinButtonCtrl ---------------------------------------------------------------------------------
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(
        ::SendMessage(m_hWnd, UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase), 0)); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(::SendMessage(m_hWnd, UDM_GETBASE, 0, 0)); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr), 0)));
}
CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)));
}
int CSpinButtonCtrl::SetPos(int nPos)
{
    return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))));
}
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS, 0, 0)); }
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(::SendMessage(m_hWnd, UDM_GETRANGE, 0, 0)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD r = GetRange();
    lower = static_cast<short>(HIWORD(r));
    upper = static_cast<short>(LOWORD(r));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    ::SendMessage(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

// -- CMonthCalCtrl ---------------------------------------------------------------------------------------
CMonthCalCtrl::~CMonthCalCtrl() = default;

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(MONTHCAL_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID)
{
    if (!Create(dwStyle, RECT{pt.x, pt.y, pt.x + 10, pt.y + 10}, pParentWnd, nID))
        return FALSE;
    return SizeMinReq();
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* pRect) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(pRect)));
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint)
{
    RECT r{};
    if (!GetMinReqRect(&r))
        return FALSE;
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return ::SetWindowPos(m_hWnd, nullptr, 0, 0, r.right, r.bottom, flags);
}

BOOL CMonthCalCtrl::GetCurSel(SYSTEMTIME* pDateTime) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)));
}
BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const
{
    SYSTEMTIME st{};
    if (!GetCurSel(&st))
        return FALSE;
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = COleDateTime(st);
    return TRUE;
}
BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const
{
    SYSTEMTIME st{};
    if (!GetCurSel(&st))
        return FALSE;
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = CTime(st);
    return TRUE;
}
BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME* pDateTime)
{
    return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)));
}
BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime)
{
    SYSTEMTIME st;
    return ToSystemTime(refDateTime, st) && SetCurSel(&st);
}
BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime)
{
    SYSTEMTIME st;
    return ToSystemTime(refDateTime, st) && SetCurSel(&st);
}
BOOL CMonthCalCtrl::GetToday(SYSTEMTIME* pDateTime) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime)));
}
BOOL CMonthCalCtrl::GetToday(COleDateTime& refDateTime) const
{
    SYSTEMTIME st{};
    if (!GetToday(&st))
        return FALSE;
    refDateTime = COleDateTime(st);
    return TRUE;
}
void CMonthCalCtrl::SetToday(const SYSTEMTIME* pDateTime)
{
    SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime));
}
void CMonthCalCtrl::SetToday(const COleDateTime& refDateTime)
{
    SYSTEMTIME st;
    SetToday(ToSystemTime(refDateTime, st) ? &st : nullptr);
}
DWORD CMonthCalCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    DWORD flags = static_cast<DWORD>(::SendMessage(m_hWnd, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    if (pMinRange)
        *pMinRange = range[0];
    if (pMaxRange)
        *pMaxRange = range[1];
    return flags;
}
DWORD CMonthCalCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    SYSTEMTIME a{}, b{};
    DWORD flags = GetRange(&a, &b);
    if (pMinRange) {
        *pMinRange = COleDateTime(a);
        if (!(flags & GDTR_MIN))
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange) {
        *pMaxRange = COleDateTime(b);
        if (!(flags & GDTR_MAX))
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return flags;
}
BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2]{};
    DWORD flags = 0;
    if (pMinRange) {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange) {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(SendMessage(MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME a, b;
    const bool hasMin = pMinRange && ToSystemTime(*pMinRange, a);
    const bool hasMax = pMaxRange && ToSystemTime(*pMaxRange, b);
    return SetRange(hasMin ? &a : nullptr, hasMax ? &b : nullptr);
}
BOOL CMonthCalCtrl::GetSelRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    if (!::SendMessage(m_hWnd, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(range)))
        return FALSE;
    if (pMinRange)
        *pMinRange = range[0];
    if (pMaxRange)
        *pMaxRange = range[1];
    return TRUE;
}
BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    if (!pMinRange || !pMaxRange)
        return FALSE;
    SYSTEMTIME range[2] = {*pMinRange, *pMaxRange};
    return static_cast<BOOL>(SendMessage(MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(range)));
}
int CMonthCalCtrl::GetMonthRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange, DWORD dwFlags) const
{
    SYSTEMTIME range[2]{};
    int n = static_cast<int>(::SendMessage(m_hWnd, MCM_GETMONTHRANGE, dwFlags, reinterpret_cast<LPARAM>(range)));
    if (pMinRange)
        *pMinRange = range[0];
    if (pMaxRange)
        *pMaxRange = range[1];
    return n;
}
BOOL CMonthCalCtrl::SetDayState(int nMonths, LPMONTHDAYSTATE pStates)
{
    return static_cast<BOOL>(SendMessage(MCM_SETDAYSTATE, static_cast<WPARAM>(nMonths), reinterpret_cast<LPARAM>(pStates)));
}
int CMonthCalCtrl::GetMaxSelCount() const { return static_cast<int>(::SendMessage(m_hWnd, MCM_GETMAXSELCOUNT, 0, 0)); }
BOOL CMonthCalCtrl::SetMaxSelCount(int nMax)
{
    return static_cast<BOOL>(SendMessage(MCM_SETMAXSELCOUNT, static_cast<WPARAM>(nMax), 0));
}
int CMonthCalCtrl::GetMonthDelta() const { return static_cast<int>(::SendMessage(m_hWnd, MCM_GETMONTHDELTA, 0, 0)); }
int CMonthCalCtrl::SetMonthDelta(int iDelta)
{
    return static_cast<int>(SendMessage(MCM_SETMONTHDELTA, static_cast<WPARAM>(iDelta), 0));
}
int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    DWORD r = static_cast<DWORD>(::SendMessage(m_hWnd, MCM_GETFIRSTDAYOFWEEK, 0, 0));
    if (pbLocal)
        *pbLocal = HIWORD(r) == 0;
    return LOWORD(r);
}
BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    DWORD r = static_cast<DWORD>(SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, iDay));
    if (lpnOld)
        *lpnOld = LOWORD(r);
    return TRUE;
}
COLORREF CMonthCalCtrl::GetColor(int nRegion) const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, MCM_GETCOLOR, static_cast<WPARAM>(nRegion), 0));
}
COLORREF CMonthCalCtrl::SetColor(int nRegion, COLORREF ref)
{
    return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, static_cast<WPARAM>(nRegion), static_cast<LPARAM>(ref)));
}
DWORD CMonthCalCtrl::HitTest(PMCHITTESTINFO pMCHitTest)
{
    return static_cast<DWORD>(SendMessage(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(pMCHitTest)));
}

// -- CDateTimeCtrl ---------------------------------------------------------------------------------------
CDateTimeCtrl::~CDateTimeCtrl()
{
    if (m_calendar && m_calendar->m_hWnd)
        m_calendar->Detach();
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    if (GetTime(&st) != GDT_VALID) {
        timeDest = COleDateTime();
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = COleDateTime(st);
    return TRUE;
}
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st{};
    DWORD r = GetTime(&st);
    if (r == GDT_VALID)
        timeDest = CTime(st);
    return r;
}
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    return static_cast<BOOL>(
        SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st;
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    return ToSystemTime(timeNew, st) && SetTime(&st);
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    SYSTEMTIME st;
    if (!pTimeNew)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    return ToSystemTime(*pTimeNew, st) && SetTime(&st);
}
BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}
DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    DWORD flags = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    if (pMinRange) {
        *pMinRange = COleDateTime(range[0]);
        if (!(flags & GDTR_MIN))
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange) {
        *pMaxRange = COleDateTime(range[1]);
        if (!(flags & GDTR_MAX))
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return flags;
}
DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    DWORD flags = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    if (pMinRange && (flags & GDTR_MIN))
        *pMinRange = CTime(range[0]);
    if (pMaxRange && (flags & GDTR_MAX))
        *pMaxRange = CTime(range[1]);
    return flags;
}
BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME range[2]{};
    DWORD flags = 0;
    if (pMinRange && ToSystemTime(*pMinRange, range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange && ToSystemTime(*pMaxRange, range[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    SYSTEMTIME range[2]{};
    DWORD flags = 0;
    if (pMinRange && ToSystemTime(*pMinRange, range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange && ToSystemTime(*pMaxRange, range[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    HWND h = reinterpret_cast<HWND>(::SendMessage(m_hWnd, DTM_GETMONTHCAL, 0, 0));
    if (!h)
        return nullptr;
    if (auto* known = dynamic_cast<CMonthCalCtrl*>(CWnd::FromHandlePermanent(h)))
        return known;
    // Each drop-down is a new calendar window: the same object wraps the
    // one dropped now.
    if (!m_calendar)
        m_calendar = std::make_unique<CMonthCalCtrl>();
    else if (m_calendar->m_hWnd)
        m_calendar->Detach();
    m_calendar->Attach(h);
    return m_calendar.get();
}
COLORREF CDateTimeCtrl::GetMonthCalColor(int iColor) const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, DTM_GETMCCOLOR, static_cast<WPARAM>(iColor), 0));
}
COLORREF CDateTimeCtrl::SetMonthCalColor(int iColor, COLORREF ref)
{
    return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, static_cast<WPARAM>(iColor), static_cast<LPARAM>(ref)));
}
CFont* CDateTimeCtrl::GetMonthCalFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, DTM_GETMCFONT, 0, 0)));
}
void CDateTimeCtrl::SetMonthCalFont(HFONT hFont, BOOL bRedraw)
{
    SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
}

// -- CAnimateCtrl ----------------------------------------------------------------------------------------
CAnimateCtrl::~CAnimateCtrl() = default;

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(ANIMATE_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCTSTR lpszFileName)
{
    return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(lpszFileName)));
}
BOOL CAnimateCtrl::Open(UINT nID)
{
    return Open(MAKEINTRESOURCE(nID));
}
BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep)
{
    return static_cast<BOOL>(SendMessage(ACM_PLAY, static_cast<WPARAM>(nRep), MAKELONG(nFrom, nTo)));
}
BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP, 0, 0)); }
BOOL CAnimateCtrl::Close() { return Open(static_cast<LPCTSTR>(nullptr)); }
BOOL CAnimateCtrl::Seek(UINT nTo) { return Play(nTo, nTo, 1); }
BOOL CAnimateCtrl::IsPlaying() const { return static_cast<BOOL>(::SendMessage(m_hWnd, ACM_ISPLAYING, 0, 0)); }

// -- data exchange -----------------------------------------------------------------------------------------
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SYSTEMTIME st{};
        if (::SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            value = COleDateTime(st);
        else {
            value = COleDateTime();
            value.SetStatus(COleDateTime::null);
        }
        return;
    }
    SYSTEMTIME st;
    if (ToSystemTime(value, st))
        ::SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    else
        ::SendMessage(h, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SYSTEMTIME st{};
        if (::SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            value = CTime(st);
        else
            value = CTime(static_cast<time_t>(-1));
        return;
    }
    SYSTEMTIME st;
    if (ToSystemTime(value, st))
        ::SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    else
        ::SendMessage(h, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SYSTEMTIME st{};
        if (::SendMessage(h, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) {
            st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
            value = COleDateTime(st);
        }
        return;
    }
    SYSTEMTIME st;
    if (ToSystemTime(value, st))
        ::SendMessage(h, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
}

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SYSTEMTIME st{};
        if (::SendMessage(h, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) {
            st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
            value = CTime(st);
        }
        return;
    }
    SYSTEMTIME st;
    if (ToSystemTime(value, st))
        ::SendMessage(h, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
}
