// CKitPopupMenuBar: the bar inside a popup menu window; its buttons are the
// menu's items (menu buttons drawn as menu lines, separators, and at the
// end of a trimmed menu a show-all item).
//
// Rules:
// - BuildFromMenu never shows a leading, trailing or doubled separator.
// - With recently-used menus on, enough usage counted and the bar neither
//   tracked nor showing all commands, rarely used commands are left out;
//   their mnemonics still run them.
// - A submenu opens (and an open one closes) only after the desktop's menu
//   delay ("Control Panel\Desktop" "MenuShowDelay", 500 ms without it,
//   5000 ms at most), read once per run.
// - A chosen command closes the whole chain and reaches its target once:
//   posted to the popup's message window (or the bar's owner), or, on a
//   bar tracked by the context-menu manager, handed to the manager.
//
#pragma once

#include "kit/ToolBar.h"

#include <map>
#include <vector>

class CKitPopupMenu;

class CKitPopupMenuBar : public CKitToolBar {
    DECLARE_DYNCREATE(CKitPopupMenuBar)
public:
    CKitPopupMenuBar();
    ~CKitPopupMenuBar() override;

    // Replaces the buttons by the menu's items; FALSE for a null or unknown
    // handle. bNoTrim keeps every command.
    virtual BOOL BuildFromMenu(HMENU hMenu, BOOL bNoTrim = FALSE);
    // A new popup menu handle made from the buttons; the caller destroys it.
    virtual HMENU ExportToMenu() const;
    // Runs a chosen command (0 only closes the chain).
    virtual void InvokeMenuCommand(UINT uiCmdId);
    // The keyboard while the popup is open; TRUE when the key was used.
    virtual BOOL OnKey(UINT nChar);
    // The button's item was chosen: ignored for disabled items and open
    // submenus, the show-all item expands, a command runs.
    virtual BOOL OnSendCommand(const CKitToolbarButton* pButton);
    // Opens pButton's submenu after the menu delay times nFactor.
    void StartPopupTimer(CKitToolbarMenuButton* pButton, int nFactor = 1);
    void CancelPendingPopup();
    // Keeps the submenu that was about to close open.
    void CancelPendingClose();
    void SetCommandInProgress(BOOL bInProgress);
    BOOL IsCommandInProgress() const { return m_bInCommand; }
    // The popup menu bar of the chain under a screen point (this popup's
    // ancestors first), or null.
    CKitPopupMenuBar* FindMenuBarAtPoint(CPoint ptScreen);

    CKitPopupMenu* GetPopupMenu() const;
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    BOOL IsTracked() const { return m_bTrackMode; }
    void SetTracked(BOOL bTracked) { m_bTrackMode = bTracked; }
    UINT GetDefaultItem() const { return m_uiDefaultMenuCmdId; }
    int GetOffset() const { return m_iOffset; }
    void SetOffset(int iOffset) { m_iOffset = iOffset; }
    int GetMaxWidth() const { return m_iMaxWidth; }
    void SetMaxWidth(int iMaxWidth) { m_iMaxWidth = iMaxWidth; }
    const std::map<TCHAR, UINT>& GetHiddenMnemonics() const { return m_HiddenItemsAccel; }
    // The rows the bar shows from its first visible one, and the row count.
    int GetVisibleRowCount() const;
    // The item counts as rarely used (drawn so once the menu is expanded).
    BOOL IsRarelyUsed(const CKitToolbarButton* pButton) const;
    // A command the usage counts mark as rarely used.
    static BOOL IsRarelyUsedCommand(UINT uiID);

    // The desktop's menu delay in ms (read when the first bar is created;
    // -1 until then). ResetMenuDelay forgets it (tests).
    static int GetMenuDelay() { return s_nMenuDelay; }
    static void ResetMenuDelay() { s_nMenuDelay = -1; }
    static int ReadMenuDelay();

    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    int SetHot(int iHot) override;
    int GetRowHeight() const override;
    BOOL AllowButtonExtraSize() const override { return FALSE; }
    CWnd* GetCommandTarget() const override;
    BOOL IsMenuMode() const override { return TRUE; }
    BOOL ProcessCommand(CKitToolbarButton* pButton) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    CKitToolbarMenuButton* m_pDelayedPopupMenuButton = nullptr;
    CKitToolbarMenuButton* m_pDelayedClosePopupMenuButton = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // Passes a mouse message outside the client area to the bar of the
    // chain under it; TRUE when one took it.
    BOOL ForwardMouse(UINT message, UINT nFlags, CPoint point);
    void CloseOpenSubMenu(CKitToolbarMenuButton* pButton);
    CKitToolbarMenuButton* GetOpenSubMenuButton() const;
    int NextItem(int iFrom, int iStep) const;
    void HighlightItem(int iIndex);
    void PaintRarelyUsedGroups(CDC* pDC);

    static int s_nMenuDelay;

    UINT m_uiDefaultMenuCmdId = 0;
    BOOL m_bFirstClick = TRUE;
    BOOL m_bFirstMove = TRUE;
    int m_iOffset = 0;
    int m_xSeparatorOffsetLeft = 0;
    int m_xSeparatorOffsetRight = 0;
    BOOL m_bAreAllCommandsShown = TRUE;
    int m_iMaxWidth = -1;
    std::vector<UINT> m_arColumns;
    std::map<TCHAR, UINT> m_HiddenItemsAccel;
    BOOL m_bInCommand = FALSE;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bButtonUpMayAct = TRUE;
    BOOL m_bKeyboardHighlight = FALSE;
    // The show-all item's tip: the tool info points at it, so it lives with
    // the bar.
    mutable CString m_strShowAllTip;
};

// The colour bar derives from the popup menu bar.
#include "kit/ColorBar.h"
