// CKitSizingControlBar: a docking bar whose size the user sets by dragging
// its edges, with a caption band and its caption buttons (hide, expand).
// Every sizing bar joins one process-wide list while it lives, so that a
// change of look reaches them all.
#pragma once

#include "mfc/Mfc.h"

// One caption button of a sizing bar. Its size is the menu glyph size plus
// 5 in each direction, or nothing while hidden.
struct CKitCaptionButton {
    static constexpr UINT HitHide = 19;    // HTCLOSE
    static constexpr UINT HitExpand = 9;   // HTMAXBUTTON

    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;   // highlighted: the mouse is over it
    UINT m_nHit = HitHide;
    UINT m_nTooltipId = 0;
    BOOL m_bHidden = FALSE;
    CPoint m_ptOrg;            // relative to the bar's window

    CSize GetSize() const;
    CRect GetRect() const { return CRect(m_ptOrg, GetSize()); }
};

class CKitSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CKitSizingControlBar)
public:
    // Edge flags: the sides that are sizing edges now, and whether sizing
    // edges are on at all.
    enum EdgeFlags : DWORD {
        EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, EdgeAll = 15, EdgesEnabled = 16
    };
    enum { ButtonHide = 0, ButtonExpand = 1, ButtonCount = 2 };
    static constexpr int kBorder = 5;     // non-client margin on every side
    static constexpr UINT kTipHide = 16011;
    static constexpr UINT kTipExpand = 16012;
    static constexpr UINT kTipContract = 16013;

    CKitSizingControlBar();
    ~CKitSizingControlBar() override;

    static CObList& GetAllSizingBars();
    // Class-wide options, all off unless the program turns them on.
    static BOOL m_bCaptionText;          // the caption band shows the title
    static BOOL m_bCaptionGradient;
    static BOOL m_bHideExpandWhenSingle; // no expand button for a bar alone in its row

    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, int cx, int cy, BOOL bHasCaption, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    virtual void SetMinSize(int cx, int cy);
    virtual void SetMaxSize(int cx, int cy);
    virtual void LoadState(LPCTSTR lpszProfileName);
    virtual void SaveState(LPCTSTR lpszProfileName);
    virtual BOOL CanHide() { return TRUE; }
    virtual void StartTracking(UINT nHitTest);
    virtual void StopTracking();
    virtual void OnTrackUpdateSize(CPoint& point);
    virtual void OnTrackInvertTracker();
    virtual void RepositionRow(int nFirst, int nLast);
    virtual void DrawCaption(CDC* pDC, const CRect& rect);
    virtual void EnableChildren(BOOL bDisable);
    virtual BOOL ClipNcPaintToRegion() { return TRUE; }

    void EnableDocking(DWORD dwDockStyle);
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    BOOL IsFloating() const;
    BOOL IsSideTracking() const;
    BOOL IsTracking() const { return m_bTracking; }
    BOOL IsExpanded() const { return m_bMaximized; }
    BOOL IsSingleInRow() const { return m_bIsSingleInRow; }
    BOOL IsRolledFloating() const { return m_bIsRolled; }
    void SetRolledFloating(BOOL bRolled) { m_bIsRolled = bRolled; }
    int GetRollingType() const { return m_nRollingType; }
    void SetRollingType(int nType) { m_nRollingType = nType; }
    void ToggleExpand(BOOL bToggle = TRUE);
    BOOL HasCaption() const { return m_nCaptionSize > 0; }
    DWORD GetEdgeFlags() const { return m_dwSCBStyle; }
    // The edge's rectangle in window coordinates (hit code HTLEFT..HTBOTTOM),
    // empty when it is no sizing edge now.
    CRect GetEdgeRect(UINT nHitTest) const;
    CKitCaptionButton& GetCaptionButton(int n) { return m_Buttons[n]; }
    // The caption buttons' tips: tools 1 (hide) and 2 (expand) over the
    // buttons, fed by every message the bar pre-translates.
    CToolTipCtrl* GetToolTip() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The sizing bars of this bar's row, in row order, and this bar's place.
    void GetRowSizingBars(CPtrArray& arrBars, int* pThis = nullptr) const;

    CSize m_szHorz = CSize(200, 200);
    CSize m_szVert = CSize(200, 200);
    CSize m_szFloat = CSize(200, 200);
    CSize m_szMin = CSize(33, 32);
    CSize m_szMax = CSize(-1, -1);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL DestroyWindow() override;

protected:
    BOOL IsSizingEdge(DWORD dwEdge) const;
    // Recomputes the edge flags from the dock side and the row; answers a change.
    BOOL UpdateEdgeFlags();
    void UpdateCaptionButtons(const CRect& rectWindow);
    void RedrawButton(int n);
    // Fits the sizing bars of the row to its length (this bar is its first).
    void FitRow(const CPtrArray& row);
    void ReleaseButtons();
    int RowLength() const;
    // Lengths along the row and thicknesses across it.
    int Along(const CSize& size) const { return IsHorzDocked() ? size.cx : size.cy; }
    CSize& DockedSize() { return IsHorzDocked() ? m_szHorz : m_szVert; }
    UINT HitCaptionButton(CPoint ptWindow) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwSCBStyle = 0;
    UINT m_htEdge = 0;
    CSize m_szMinT, m_szMaxT;
    CSize m_szOld;
    CPoint m_ptOld;
    BOOL m_bTracking = FALSE;
    BOOL m_bKeepSize = FALSE;      // shown while docked
    BOOL m_bParentSizing = FALSE;  // refit the row at the next fixed layout
    UINT m_nDockBarID = 0;
    int m_cxEdge = 6;
    int m_nCaptionSize = 0;
    BOOL m_bMaximized = FALSE;
    BOOL m_bIsSingleInRow = FALSE;
    BOOL m_bActive = FALSE;
    CRect m_rectRedraw;
    int m_nRollingType = 0;
    BOOL m_bIsRolled = FALSE;
    CKitCaptionButton m_Buttons[ButtonCount];
    CToolTipCtrl m_wndToolTip;
    void SyncCaptionTools();
    UINT m_nExpandTipId = kTipExpand;
};
