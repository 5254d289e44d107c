// CKitMenuBar: the frame's menu as a toolkit bar. Each top-level popup of
// the menu is a menu button that drops a toolkit popup menu; plain command
// items are text buttons. It docks and floats like any toolbar.
//
// Rules:
// - One button set per menu handle (the frame's default menu and each
//   document template's shared menu); switching menus keeps the outgoing
//   set in the menu state cache, so customisation survives switches, and
//   the sets are saved under "KitMenuBar" (key "KitToolBar-<bar id><menu
//   resource id in hex>", 0 for the default menu) so they survive a
//   restart.
// - Alt or F10 gives the bar the keyboard: Left/Right move between titles
//   (wrapping), Down or Enter opens the title, a mnemonic opens its title,
//   Esc gives the keyboard back.
// - Resting on the title of an open menu for 5000 ms shows all its items.
// - While the active MDI child is maximised the bar carries its system
//   menu (left) and its caption buttons (right); neither is ever stored.
#pragma once

#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarMenuButton.h"

// The menu bar's control id.
#define KIT_IDW_MENUBAR 0xE81A

class CKitMenuPage;
class CDocTemplate;

class CKitMenuBar : public CKitToolBar {
    DECLARE_SERIAL(CKitMenuBar)
public:
    static constexpr UINT kExpandTimer = 1;
    static constexpr UINT kExpandDelay = 5000;

    CKitMenuBar();
    ~CKitMenuBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = KIT_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                  UINT nID = KIT_IDW_MENUBAR) override;

    // Shows the button set of a menu (the cached one, else built from the
    // menu). bDefaultMenu makes it the default menu too; bForceUpdate
    // rebuilds even when the menu is the current one.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetMenuResourceId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    UINT GetMenuResourceId() const { return m_uiDefMenuResId; }
    // The resource of the default menu: the one set, else the frame's.
    UINT GetDefaultMenuResId() const { return DefaultMenuResId(); }

    // -- the maximised MDI child --------------------------------------------------
    void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    void RestoreMaximizeMode();
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }

    // -- state ---------------------------------------------------------------------
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1)) override;
    BOOL RestoreOriginalState() override;
    BOOL CanBeRestored() const override { return TRUE; }
    BOOL CanBeClosed() const override { return FALSE; }
    void ResetAllImages();
    // The registry path of the bar's state.
    static CString GetRegPath(LPCTSTR lpszProfileName);

    // -- process-wide ----------------------------------------------------------------
    static void SetShowAllCommands(BOOL bShowAllCommands = TRUE) { s_bShowAllCommands = bShowAllCommands; }
    static BOOL IsShowAllCommands() { return s_bShowAllCommands; }
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { CKitToolBar::s_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return CKitToolBar::s_bRecentlyUsedMenus; }
    static CFont& GetMenuFont(BOOL bHorz = TRUE);
    static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText);
    static void UpdateMDIChildrenMenus(CDocTemplate* pTemplate);
    // The section name of the state ("KitMenuBar").
    static LPCTSTR GetSectionName() { return "KitMenuBar"; }

    void SetMenuPage(CKitMenuPage* pPage) { m_pMenuPage = pPage; }
    void SetAutoDocMenus(BOOL bOn) { m_bAutoDocMenus = bOn; }
    CWnd* GetParentFrameWnd() const { return m_pParentWnd; }
    // The index of the first and the last ordinary (not caption) button.
    int GetFirstOrdinaryButton() const;
    int GetLastOrdinaryButton() const;

    // -- overrides -------------------------------------------------------------------
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL AllowButtonExtraSize() const override { return FALSE; }
    BOOL LoadButtonText(CKitToolbarButton* pButton) override;
    int SetHot(int iHot) override;
    // A double click on a title reopens its menu whole (recently-used
    // menus on, enough use counted, not already whole, not customising).
    BOOL ExpandsOnDoubleClick() const;
    // Leaving the bar also ends the expanded menus.
    BOOL Deactivate() override;
    void AdjustLocations() override;
    BOOL ProcessCommand(CKitToolbarButton* pButton) override;
    BOOL IsMenuMode() const override { return TRUE; }
    int CalcMaxButtonHeight() override;
    // Gives the bar the keyboard (Alt, F10) with its first title hot.
    void ActivateKeyboard();
    // Alt with a letter: opens the title of that mnemonic; FALSE when none.
    BOOL OpenMnemonic(UINT nChar);
    // Left or Right from an open menu: the previous or next title opens
    // (wrapping) with its first item highlighted.
    void OpenAdjacentMenu(int iStep);
    // Opens the hot title's popup with its first item highlighted.
    BOOL DropDownMenu(CKitToolbarButton* pButton);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    void BuildButtons(HMENU hMenu);
    void BuildOrigItems(UINT uiMenuResID);
    // Loads one menu's stored set into the cache (rebuilding it from the
    // menu when none is stored or the resource changed).
    BOOL LoadMenuState(LPCTSTR lpszPath, UINT uiID, HMENU hMenu, UINT uiResId, BOOL bDefault);
    UINT DefaultMenuResId() const;
    void CalcSysButtonSize();
    BOOL IsCaptionButton(int iIndex) const;
    void MoveHot(int iStep);

    static BOOL s_bShowAllCommands;
    static HHOOK s_hookDrag;
    static CKitMenuBar* s_pDraggedBar;
    static LRESULT CALLBACK DragMouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void RemoveDragHook();

    BOOL m_bAutoDocMenus = TRUE;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bMaximizeMode = FALSE;
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    HMENU m_hSysMenu = nullptr;
    HICON m_hSysIcon = nullptr;
    UINT m_uiDefMenuResId = 0;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    BOOL m_bHaveButtons = FALSE;
    CSize m_szSystemButton;
    CKitMenuPage* m_pMenuPage = nullptr;
};
