// CKitTabWnd: a child window with a row of tabs along its top or bottom edge
// and, in the rest of its client area, the child window of the active tab.
//
// Four styles (Create): 0 three-dimensional, 1 flat, 2 flat with a shared
// horizontal scroll bar that mirrors the active window's own, 3
// three-dimensional and scrollable. The owner sets the plain attributes
// (m_b..., m_n..., m_clr...) before or after creation and calls
// RecalcLayout when it changes them on a live window.
//
// Rules:
// - The tab records are owned; a tab's window is destroyed with its tab
//   while m_bAutoDestroyWindow is on.
// - Index arguments out of range are refused (FALSE, -1 or none).
// - The parent hears of what the user does through the five registered
//   messages below, sent synchronously; SetActiveTab itself sends none.
// - Tab shapes and the band behind them are drawn by the current look
//   (FillTabArea, PaintTab); the frame and the drop mark by this class.
#pragma once

#include "kit/Button.h"
#include "mfc/Mfc.h"

#include <memory>
#include <vector>

// wParam the new active index, lParam the previous one.
extern const UINT KITM_ONCHANGE_ACTIVE_TAB;
// wParam scroll code (low word) and position (high word).
extern const UINT KITM_ON_HSCROLL;
// wParam tab index, lParam the new label (LPCTSTR); non-zero refuses it.
extern const UINT KITM_ON_RENAME_TAB;
// wParam source index, lParam target position; non-zero refuses the move.
extern const UINT KITM_ON_BEFOREMOVE_TAB;
// wParam source index, lParam target position, after the move.
extern const UINT KITM_ON_MOVE_TAB;

class CKitTabWnd;

// One tab.
class CKitTabItem {
public:
    CKitTabItem(CWnd* pWnd, const CString& label, int iImage, int nTooltipId);
    virtual ~CKitTabItem() = default;

    CString m_strText;
    int m_iImage = -1;
    CRect m_rect;                // window coordinates
    BOOL m_bVisible = TRUE;      // hidden tabs take no room and cannot be activated
    CWnd* m_pWnd = nullptr;
    BOOL m_bIsListView = FALSE;  // the window is a list control
    int m_nWidth = 0;
    int m_iTooltipId = 0;
    COLORREF m_clrText = COLORREF(-1);  // -1: the look's default
    COLORREF m_clrBack = COLORREF(-1);
    BOOL m_bIconOnly = FALSE;           // no label drawn, measured or renamed
    BOOL m_bAlwaysShowToolTip = FALSE;
};

// A scroll or close button of the tab row: its face and border are the
// look's push-button fill and border.
class CKitTabButton : public CKitButton {
public:
    CKitTabWnd* m_pTabWnd = nullptr;

protected:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};

class CKitTabWnd : public CWnd {
    DECLARE_DYNCREATE(CKitTabWnd)
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1, STYLE_FLAT_SHARED_HORZ_SCROLL = 2, STYLE_3D_SCROLLED = 3 };
    enum Button { BtnScrollLeft = 0, BtnScrollRight, BtnScrollFirst, BtnScrollLast, BtnClose, BtnCount };
    static constexpr int kScrollStep = 20;       // pixels per press of a scroll button
    static constexpr UINT kDragScrollDelay = 250;
    static constexpr UINT_PTR kTimerDragLeft = 1;
    static constexpr UINT_PTR kTimerDragRight = 2;

    CKitTabWnd();
    ~CKitTabWnd() override;

    BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bTabsOnTop = TRUE,
                BOOL bCloseButton = FALSE);

    // -- tabs ----------------------------------------------------------------------------
    void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1);
    void InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nPos, int iImage = -1);
    BOOL RemoveTab(int iTab);
    void RemoveAllTabs();
    BOOL SetActiveTab(int iTab);
    int GetActiveTab() const { return m_iActiveTab; }
    int GetTabsNum() const { return m_nTabs; }
    CWnd* GetActiveWnd() const;
    CWnd* GetTabWnd(int iTab) const;
    int GetVisibleTabsNum() const;
    BOOL IsTabVisible(int iTab) const;
    BOOL ShowTab(int iTab, BOOL bShow = TRUE);
    int GetTabFromPoint(CPoint pt) const;
    int GetTabFromHwnd(HWND hwnd) const;
    BOOL GetTabRect(int iTab, CRect& rect) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    int GetTabIcon(int iTab) const;
    BOOL SetTabIcon(int iTab, int iImage);
    COLORREF GetTabTextColor(int iTab) const;
    COLORREF GetTabBkColor(int iTab) const;
    BOOL SetTabTextColor(int iTab, COLORREF color);
    BOOL SetTabBkColor(int iTab, COLORREF color);
    BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE);
    BOOL SetTabAlwaysTooltip(int iTab, BOOL bAlways = TRUE);
    const CKitTabItem* GetTab(int iTab) const;

    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    BOOL SetImageList(HIMAGELIST hImageList);
    CImageList* GetImageList() const;
    CSize GetImageSize() const { return m_sizeImage; }

    void EnsureVisible(int iTab);
    void SetLabelsWithoutPrefix(BOOL bLabelsWithoutPrefix, BOOL bRedraw = TRUE);
    BOOL IsLabelsWithoutPrefix() const { return m_bLabelsWithoutPrefix; }

    // -- geometry ------------------------------------------------------------------------
    void RecalcLayout();
    CRect GetTabsArea() const { return m_rectTabsArea; }
    CRect GetWndArea() const { return m_rectWndArea; }
    CRect GetSplitterRect() const { return m_rectTabSplitter; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    // The height the row takes now: 0 while the hide flags hide it.
    int GetEffectiveTabsHeight() const;
    int GetScrollOffset() const { return m_nTabsHorzOffset; }
    int GetMaxScrollOffset() const { return m_nTabsHorzOffsetMax; }
    int GetTabsTotalWidth() const { return m_nTabsTotalWidth; }
    int GetSharedScrollWidth() const { return m_nHorzScrollWidth; }
    // The button of that kind (Button), or none when this style has none.
    CKitTabButton* GetButton(int nButton);
    CScrollBar& GetSharedScrollBar() { return m_wndScrollWnd; }
    // The plain 3D style's tooltip control: each tab is a tool (its tooltip
    // identifier) over its rectangle while its label is cut or it always
    // shows its tip; null in the other styles.
    CToolTipCtrl* GetToolTip() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }

    BOOL IsFlatTab() const { return m_bFlat; }
    BOOL IsSharedScroll() const { return m_bSharedScroll; }
    BOOL IsScrollable() const { return m_bScroll; }
    BOOL IsTabsOnTop() const { return m_bTabsOnTop; }
    BOOL IsDragging() const { return m_bDragging; }
    BOOL IsRenaming() const { return m_pRenameEdit != nullptr; }
    int GetDragTarget() const { return m_nDragTarget; }
    CEdit* GetRenameEdit() const { return m_pRenameEdit.get(); }
    int GetCurrentDrawnTab() const { return m_iCurTab; }
    // The flat styles' fonts: labels in the regular one, the active tab bold.
    CFont& GetTabFont() { return m_fntTabs; }
    CFont& GetTabFontBold() { return m_fntTabsBold; }
    CBrush& GetActiveTabBrush() { return m_brActiveTab; }

    // -- plain attributes ------------------------------------------------------------------
    BOOL m_bAutoHideScroll = FALSE;
    COLORREF m_clrActiveTabBk = COLORREF(-1);
    COLORREF m_clrActiveTabFg = COLORREF(-1);
    BOOL m_bFlatFrame = FALSE;
    int m_nTabBorderSize = 3;
    BOOL m_bHideInactiveWnd = TRUE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bAutoDestroyWindow = TRUE;
    BOOL m_bTransparent = FALSE;      // skip erasing the background
    BOOL m_bTopEdge = FALSE;          // a line along the client top
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bIsInPlaceEdit = FALSE;    // renaming allowed
    BOOL m_bEnableTabSwap = FALSE;    // dragging tabs allowed

    // -- own operations ------------------------------------------------------------------
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL OnRenameTab(int iTab, CString& strName);
    virtual void DrawTab3D(CDC* pDC, CKitTabItem* pTab, BOOL bIsActive);
    virtual void DrawTabFlat(CDC* pDC, CKitTabItem* pTab, BOOL bIsActive);
    virtual void DrawInsertMarker(CDC* pDC, int x, int top, int bottom, int size);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The scroll buttons' actions; answers whether the offset changed.
    BOOL ScrollBy(int nButton);
    void SynchronizeScrollBar();

protected:
    void RecalcTabsHeight();
    void RecalcTabsRects();
    void ClampScrollOffset();
    void PlaceSharedScrollBar(int nTabsHeight);
    void SetSharedScrollWidthFromClient(int cx);
    void DrawTabs(CDC* pDC);
    void DrawFrame(CDC* pDC, const CRect& rectClient);
    BOOL RenameTab();
    void EndRename();
    void EndDrag();
    void NotifyActiveChange(int iNew, int iOld);
    int NextVisibleTab(int iFrom, int nStep) const;
    BOOL InsideRow(CPoint pt) const { return m_rectTabsArea.PtInRect(pt); }
    void CreateFonts();
    void CreateActiveBrush();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CKitTabItem>> m_arTabs;
    int m_nTabs = 0;
    int m_iActiveTab = -1;
    int m_nScrollBarRight = 0;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    int m_nTabsHeight = 0;
    CImageList m_Images;
    HIMAGELIST m_hImageList = nullptr;  // not owned
    CSize m_sizeImage;
    CScrollBar m_wndScrollWnd;
    CToolTipCtrl m_wndToolTip;
    void UpdateToolRects();
    CKitTabButton m_btn[BtnCount];
    std::vector<HWND> m_lstButtons;     // in creation order
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    int m_nHorzScrollWidth = 0;
    CRect m_rectTabSplitter;
    BOOL m_bTrackSplitter = FALSE;
    CBrush m_brActiveTab;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    int m_iCurTab = -1;
    int m_nNextTooltipId = 1;
    std::unique_ptr<CEdit> m_pRenameEdit;
    int m_iEditedTab = -1;
    BOOL m_bLabelsWithoutPrefix = FALSE;
    BOOL m_bDragging = FALSE;
    int m_nDragSource = -1;
    int m_nDragTarget = -1;

    BOOL m_bFlat = FALSE;
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    BOOL m_bTabsOnTop = TRUE;
};
