// CKitPopupMenu: the window of a toolkit drop-down menu, submenu or context
// menu: a mini frame holding one popup menu bar whose buttons are the items.
//
// Open popups form one chain, from the top popup down to the deepest open
// submenu: a popup knows the button that opened it (GetParentButton), the
// button knows its bar, and that bar's frame is the parent popup.
//
// Rules:
// - A popup never lies off the work area of the monitor nearest to the
//   requested point: it flips to the other side of its parent or owner
//   button when there is no room, else it is pushed against the edge, and a
//   popup taller than the room left scrolls.
// - Animation (unfold, slide, fade) steps on the UI clock every 30 ms; the
//   number of steps follows the time that passed, so a late timer makes
//   fewer, larger steps and the menu appears in the same time.
// - Esc closes one level; a chosen command closes the whole chain, and the
//   command reaches its target once; deactivating the application closes
//   the chain unless a command started from it is still running.
// - One popup of the process is the active one (GetActivePopupMenu), the
//   tracked popup most recently offered to the frame; a new context menu
//   closes it first.
#pragma once

#include "kit/PopupMenuBar.h"
#include "kit/ToolbarMenuButton.h"
#include "mfc/Mfc.h"

class CKitMenuPage;
class CKitFrameHelper;

class CKitPopupMenu : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CKitPopupMenu)
public:
    // Where the popup was placed against its owner (GetOwnerSide).
    enum OwnerSide { SideNormal = 0, SideAbove = 2, SideBesideRtl = 3, SideBeside = 4 };
    // The animation kinds ("MenuAnimation").
    enum AnimationType { NoAnimation = 0, Unfold = 1, Slide = 2, Fade = 3 };
    // HitTestPoint's answers.
    enum HitTest { HitInside = 0, HitRightShadow = 1, HitBottomShadow = 2, HitSideStrip = 3, HitOutside = 4,
                   HitTearOff = 5 };
    static constexpr UINT kAnimationTimer = 1;
    static constexpr UINT kScrollTimer = 2;
    static constexpr int kAnimationPeriod = 30;
    static constexpr int kScrollPeriod = 80;

    CKitPopupMenu();
    // A Menu-page popup: the customise sheet edits a context menu in it.
    CKitPopupMenu(CKitMenuPage* pMenuPage, LPCTSTR lpszTitle);
    ~CKitPopupMenu() override;

    // Opens the popup at (x, y) in screen coordinates; x = y = -1 places it
    // 5 pixels inside the owner's client area. bOwnMessage: the owner
    // receives the chosen command (else the parent popup's target does).
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
    virtual CKitPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    virtual BOOL IsCommandInProgress() const { return m_wndMenuBar.IsCommandInProgress(); }
    virtual BOOL TearOff(CPoint point);
    virtual CKitToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);

    static CKitPopupMenu* GetActivePopupMenu() { return s_pActivePopupMenu; }
    static void SetActivePopupMenu(CKitPopupMenu* pMenu) { s_pActivePopupMenu = pMenu; }
    // Offers a popup (null when the last one closed) to the frame; FALSE
    // when the frame refused it (the popup is then closed).
    static BOOL ActivateThroughFrame(CFrameWnd* pTopFrame, CKitPopupMenu* pPopup);
    // Refreshes the shadows of the active chain over a repainted screen
    // rectangle.
    static void UpdateAllShadows(LPRECT lprectScreen = nullptr);
    // The frame the popups report to (null: each popup's own top frame).
    static void SetTopFrame(CFrameWnd* pFrame) { s_pTopFrame = pFrame; }
    static CFrameWnd* GetTopFrameOverride() { return s_pTopFrame; }

    // Animation kind and whether popups may cast their shadows outside the
    // main window; both process-wide.
    static AnimationType GetAnimationType() { return AnimationType(CKitToolBar::s_nMenuAnimation); }
    static void SetAnimationType(AnimationType type) { CKitToolBar::s_nMenuAnimation = type; }
    static void EnableShadowsOutsideFrame(BOOL bEnable) { s_bAllowShadowsOutside = bEnable; }

    // -- the chain ---------------------------------------------------------------
    CKitToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    void SetParentButton(CKitToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
    CKitPopupMenu* GetParentPopupMenu() const;
    CKitToolBar* GetParentToolBar() const;
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
    BOOL PostCommand(UINT uiCommandID);
    void CloseSubMenus();
    // Closes this popup from the keyboard: the parent popup (or the bar)
    // gets the keyboard back.
    void CloseMenu(BOOL bSetFocusToBar = FALSE);
    BOOL IsClosing() const { return m_bClosing; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }
    // Whether the popup destroys its menu handle when it goes.
    void SetDestroyMenu(BOOL bDestroy) { m_bDestroyMenu = bDestroy; }
    // Whether closing this popup closes its parent popup too.
    void SetAutoDestroyParent(BOOL bOn) { m_bAutoDestroyParent = bOn; }
    BOOL IsTracked() const { return m_bTrackMode; }
    void SetTracked(BOOL bTracked) { m_bTrackMode = bTracked; }
    void SetRightAlign(BOOL bRightAlign) { m_bRightAlign = bRightAlign; }
    void SetMaxWidth(int iMaxWidth) { m_iMaxWidth = iMaxWidth; }
    int GetMaxWidth() const { return m_iMaxWidth; }
    // Expands a trimmed popup in place.
    void ShowAllCommands();
    BOOL AreAllCommandsShown() const { return m_wndMenuBar.AreAllCommandsShown(); }

    // -- items --------------------------------------------------------------------
    BOOL InsertItem(const CKitToolbarMenuButton& button, int iInsertAt = -1);
    BOOL InsertSeparator(int iInsertAt = -1);
    void RemoveAllItems();
    int GetMenuItemCount() const;
    CKitToolbarMenuButton* GetMenuItem(int iIndex) const;
    HMENU GetHMenu() const { return m_hMenu; }

    // -- placement and looks -----------------------------------------------------------
    // The side of its owner button it was placed on: 0 normal, 2 above, 3 or
    // 4 beside it.
    int GetOwnerSide() const { return m_nOwnerSide; }
    void SetOwnerSide(int nSide) { m_nOwnerSide = nSide; }
    // The popup's place and size without its shadow (screen coordinates).
    CRect GetMenuRect() const { return CRect(CPoint(m_ptLocation), CSize(m_FinalSize)); }
    BOOL IsScrollable() const { return m_bScrollable; }
    BOOL IsScrollUpAvailable() const { return !m_rectScrollUp.IsRectEmpty(); }
    BOOL IsScrollDownAvailable() const { return !m_rectScrollDn.IsRectEmpty(); }
    int GetShadowDepth() const { return m_iShadowSize; }
    BOOL IsAnimationFinished() const { return m_bAnimationIsDone; }
    CSize GetAnimationSize() const { return m_AnimSize; }
    int GetFadePercent() const { return m_iFadePercent; }
    // The number of animation steps taken so far.
    int GetAnimationSteps() const { return m_nAnimationSteps; }
    void SetSideStrip(int nWidth, int nSide) { m_nLogoWidth = nWidth; m_nLogoLocation = nSide; }
    BOOL IsTornOff() const { return m_bTornOff; }
    int HitTestPoint(CPoint ptScreen) const;
    // The work area of the monitor nearest to the point (the primary work
    // area when the monitors cannot be asked).
    static CRect GetWorkArea(CPoint ptScreen);

    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    CFrameWnd* GetTopLevelFrame() const;
    // The client area the bar fills (less shadow, border, strip, tear-off bar).
    CRect GetBarArea() const;
    void Scroll(int iDirection);
    void CaptureBackground();
    // Left or Right handed to the bar the chain hangs from.
    void MoveOnParentBar(int iStep);
    void FillBar();
    void InsertRecentFiles();
    void FitShadow();
    void AnimateStep();
    BOOL AdjustScrollButtons();
    void EnsureHighlightVisible();
    void WriteBackCustomized();
    void DrawScrollButton(CDC* pDC, const CRect& rect, BOOL bUp, BOOL bPressed);
    void PaintFrame(CDC* pDC);

    static CKitPopupMenu* s_pActivePopupMenu;
    static CFrameWnd* s_pTopFrame;
    static BOOL s_bAllowShadowsOutside;

    BOOL m_bAutoDestroyParent = TRUE;
    CWnd* m_pWndOwner = nullptr;
    BOOL m_bDestroyMenu = TRUE;
    BOOL m_bLocked = FALSE;
    CToolTipCtrl m_wndToolTip;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    CWnd* m_pMessageWnd = nullptr;
    CKitToolbarMenuButton* m_pParentBtn = nullptr;
    int m_nOwnerSide = 0;
    CKitPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu = nullptr;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    BOOL m_bAutoDestroy = TRUE;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bRightAlign = FALSE;
    BOOL m_bClosing = FALSE;
    int m_iMaxWidth = -1;
    int m_nLogoWidth = 0;
    int m_nLogoLocation = 0;
    CKitMenuPage* m_pMenuPage = nullptr;
    CString m_strCaption;
    CSize m_AnimSize;
    BOOL m_bIsAnimRight = TRUE;
    BOOL m_bIsAnimDown = TRUE;
    BOOL m_bAnimationIsDone = TRUE;
    BOOL m_bAnimating = FALSE;
    DWORD m_dwLastAnimTick = 0;
    int m_nAnimationSteps = 0;
    BOOL m_bScrollable = FALSE;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode = 0;
    int m_iScrollBtnHeight = 0;
    int m_iFadePercent = 0;
    int m_iShadowSize = 0;
    BOOL m_bTearOffTracking = FALSE;
    BOOL m_bIsTearOffCaptionActive = FALSE;
    CRect m_rectTearOffCaption;
    BOOL m_bTornOff = FALSE;
    BOOL m_bShown = FALSE;
    // The screen under the popup when it opened, for the fade.
    CBitmap m_bmpScreen;
};
