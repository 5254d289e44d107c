// CKitToolbarMenuButton: a bar button that owns a menu. On the menu bar it
// is a title, inside a popup menu one item (a command, or a submenu with an
// arrow), on an ordinary toolbar a button with a drop-down arrow.
//
// Rules:
// - The items are menu buttons themselves, owned by the button; they are
//   built from an HMENU (CreateFromMenu) and turned back into one
//   (CreateMenu), so that a menu survives the trip item for item: ids,
//   texts, separators, submenus, the default item and the column breaks.
// - Command id -1 marks a submenu item, 0 a separator; the style bit
//   TBBS_BREAK marks an item that starts a new menu column.
// - A button opens at most one popup (OpenPopupMenu); the popup tells the
//   button when it goes (OnPopupDestroyed), so the pointer never dangles.
// - Its stored record is the base record, the tear-off id (from stored
//   state version 4.71 on) and the item list.
//
// CKitShowAllButton: the item at the end of a trimmed menu that shows the
// rarely used commands too.
#pragma once

#include "kit/ToolbarButton.h"

// An item that starts a new menu column (MF_MENUBREAK in a menu).
#define TBBS_BREAK 0x20000000

class CKitPopupMenu;

class CKitToolbarMenuButton : public CKitToolbarButton {
    DECLARE_SERIAL(CKitToolbarMenuButton)
public:
    CKitToolbarMenuButton();
    CKitToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE);
    ~CKitToolbarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKitToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnCancelMode() override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL CompareWith(const CKitToolbarButton& other) const override;
    void SetRadio() override;

    // -- the menu -------------------------------------------------------------
    // Opens the popup beside or below the button (pWnd: the bar, by
    // default the parent bar); FALSE when one is open already or the popup
    // could not be made.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    virtual void CreateFromMenu(HMENU hMenu);
    // A new popup menu handle from the items (the caller destroys it), or
    // null for a plain command without items.
    virtual HMENU CreateMenu() const;
    virtual CKitPopupMenu* CreatePopupMenu();
    // Asked when there is no menu to show: TRUE goes on regardless.
    virtual BOOL OnBeforeDropDown() { return FALSE; }
    // The click on an item of a popup menu bar: TRUE when the button
    // handled it itself (no command is run).
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }
    virtual void SetTearOffId(UINT uiBarID);
    UINT GetTearOffId() const { return m_uiTearOffBarID; }

    const CObList& GetCommands() const { return m_listCommands; }
    CObList& GetCommands() { return m_listCommands; }
    BOOL HasItems() const { return !m_listCommands.IsEmpty(); }

    // -- the open popup ---------------------------------------------------------
    CKitPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // The open popup's side of the button: 1 below, 2 above, 3 right, 4
    // left; 0 when no popup is open.
    int GetDropDirection() const;
    // The popup is open and shows.
    BOOL IsMenuVisible() const;
    // The popup is drawn joined to the button (its border opened there).
    virtual BOOL IsBorderOpenedToMenu() const { return !m_bMenuMode; }
    // Told by the popup when its window goes.
    void OnPopupDestroyed();
    // Closes the whole chain of popups above the button's bar.
    void CloseChain();

    // The rectangle of the image column of an item (menu mode).
    CRect GetImageRect() const;
    // The text up to its first tab, and the accelerator part after it.
    static void SplitText(const CString& strText, CString& strLabel, CString& strAccel);

    BOOL m_bDrawDownArrow = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bClickedOnMenu = FALSE;
    BOOL m_bClosingDelayed = FALSE;
    BOOL m_bMenuOnly = FALSE;
    BOOL m_bIsRadio = FALSE;
    // Which way the next popup opens: 1 down, 2 up, 3 right, 4 left.
    int m_nDropDirection = 0;
    CKitPopupMenu* m_pPopupMenu = nullptr;

    // The item's text in a popup: the label and the command's accelerator
    // as the keyboard manager knows it now.
    CString GetMenuItemText() const;
    // A text without its mnemonic marks.
    static CString GetDisplayTextOf(const CString& str);

protected:
    void ClearItems();
    void CloseChainBelow();
    void DrawMenuItem(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bCustomizeMode, BOOL bHighlight);
    CObList m_listCommands;
    UINT m_uiTearOffBarID = 0;
};

class CKitShowAllButton : public CKitToolbarMenuButton {
    DECLARE_SERIAL(CKitShowAllButton)
public:
    CKitShowAllButton() = default;

    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
    // "Expand (Ctrl+Down Arrow)".
    static CString GetToolTipText();
};
