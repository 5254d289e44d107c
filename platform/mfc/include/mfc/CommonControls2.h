// The framework's wrappers of the progress bar, up-down control, month
// calendar, date and time picker, animation control and rebar (win/
// Progress.h, UpDown.h, MonthCal.h, DateTimePick.h, Animate.h, ReBar.h),
// the rebar as a control bar of a frame (CReBar), and the data exchange
// of dates with the calendar and the picker.
//
// The wrappers only send the controls' messages: what the controls do is
// told in their headers. Dates come and go as SYSTEMTIME, COleDateTime or
// CTime; a picker with no value (DTS_SHOWNONE, unchecked) gives a null
// COleDateTime and takes one to clear its check box.
#pragma once

#include "mfc/ControlBar.h"
#include "mfc/DataExchange.h"
#include "mfc/Gdi.h"
#include "mfc/ImageList.h"
#include "mfc/Wnd.h"

#include "base/OleDateTime.h"
#include "base/Time.h"
#include "win/Animate.h"
#include "win/DateTimePick.h"
#include "win/MonthCal.h"
#include "win/Progress.h"
#include "win/ReBar.h"
#include "win/UpDown.h"

#include <memory>

// -- CProgressCtrl ---------------------------------------------------------------------------------
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
};

// -- CSpinButtonCtrl ---------------------------------------------------------------------------------
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    ~CSpinButtonCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    int SetPos(int nPos);
    // The position in the low word, non-zero in the high word when the
    // buddy's text is not a number in the range.
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(LPBOOL lpbError = nullptr) const;
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
};

// -- CMonthCalCtrl -------------------------------------------------------------------------------------
class CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl() = default;
    ~CMonthCalCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // At `pt`, as large as one month needs.
    virtual BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);

    BOOL GetMinReqRect(RECT* pRect) const;
    BOOL SizeMinReq(BOOL bRepaint = TRUE);
    BOOL GetCurSel(SYSTEMTIME* pDateTime) const;
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL SetCurSel(const SYSTEMTIME* pDateTime);
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL SetCurSel(const CTime& refDateTime);
    BOOL GetToday(SYSTEMTIME* pDateTime) const;
    BOOL GetToday(COleDateTime& refDateTime) const;
    void SetToday(const SYSTEMTIME* pDateTime);
    void SetToday(const COleDateTime& refDateTime);
    DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL GetSelRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    BOOL SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    int GetMonthRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange, DWORD dwFlags) const;
    BOOL SetDayState(int nMonths, LPMONTHDAYSTATE pStates);
    int GetMaxSelCount() const;
    BOOL SetMaxSelCount(int nMax);
    int GetMonthDelta() const;
    int SetMonthDelta(int iDelta);
    int GetFirstDayOfWeek(BOOL* pbLocal = nullptr) const;
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = nullptr);
    COLORREF GetColor(int nRegion) const;
    COLORREF SetColor(int nRegion, COLORREF ref);
    DWORD HitTest(PMCHITTESTINFO pMCHitTest);
};

// -- CDateTimeCtrl -------------------------------------------------------------------------------------
class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    ~CDateTimeCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID or GDT_NONE.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // FALSE (and a null value) when the picker has none.
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(CTime& timeDest) const;
    // Null: no value (DTS_SHOWNONE only).
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetFormat(LPCTSTR pstrFormat);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    // The dropped calendar, or null.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    COLORREF GetMonthCalColor(int iColor) const;
    COLORREF SetMonthCalColor(int iColor, COLORREF ref);
    CFont* GetMonthCalFont() const;
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE);

private:
    // The object GetMonthCalCtrl answers for a calendar nobody wrapped.
    mutable std::unique_ptr<CMonthCalCtrl> m_calendar;
};

// -- CAnimateCtrl ----------------------------------------------------------------------------------------
class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl() = default;
    ~CAnimateCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A resource of type "AVI" of the program by name or id, or a file.
    BOOL Open(LPCTSTR lpszFileName);
    BOOL Open(UINT nID);
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
    BOOL Stop();
    BOOL Close();
    BOOL Seek(UINT nTo);
    BOOL IsPlaying() const;
};

// -- CReBarCtrl ------------------------------------------------------------------------------------------
class CReBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CReBarCtrl)
public:
    CReBarCtrl() = default;
    ~CReBarCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetBandCount() const;
    BOOL GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFO* prbbi);
    BOOL InsertBand(UINT uIndex, REBARBANDINFO* prbbi);
    BOOL DeleteBand(UINT uBand);
    UINT GetBarHeight() const;
    UINT GetRowCount() const;
    UINT GetRowHeight(UINT uRow) const;
    int IDToIndex(UINT uBandID) const;
    BOOL MoveBand(UINT uFrom, UINT uTo);
    BOOL ShowBand(UINT uBand, BOOL fShow = TRUE);
    BOOL GetRect(UINT uBand, LPRECT prc) const;
    void GetBandBorders(UINT uBand, LPRECT prc) const;
    int HitTest(RBHITTESTINFO* prbht);
    void MinimizeBand(UINT uBand);
    void MaximizeBand(UINT uBand);
    BOOL GetBarInfo(REBARINFO* prbi) const;
    BOOL SetBarInfo(REBARINFO* prbi);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF clr);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF clr);
    CWnd* SetOwner(CWnd* pWnd);
    void BeginDrag(UINT uBand, DWORD dwPos = static_cast<DWORD>(-1));
    void DragMove(DWORD dwPos = static_cast<DWORD>(-1));
    void EndDrag();
    BOOL SizeToRect(CRect& rect);
};

// -- CReBar: the rebar as one of a frame's control bars ----------------------------------------------------
// The frame lays it out like its other bars (along the top, as high as its
// bands); when the bands change the bar's height the frame lays itself out
// again. AddBar puts a window (a toolbar, a dialog bar...) in a new band as
// large as the window is.
class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();
    ~CReBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = 0xE804 /* AFX_IDW_REBAR */);
    CReBarCtrl& GetReBarCtrl() const;
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL AddBarCommon(CWnd* pBar, REBARBANDINFO* pRBBI);

    // The control's messages over the bar's own window (not in the handle
    // map: the bar is the window's object).
    mutable CReBarCtrl m_rebarCtrl;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// -- data exchange -----------------------------------------------------------------------------------------
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value);
