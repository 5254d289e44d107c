// CKitPopupMenu: the window of a toolkit drop-down menu, submenu or context
// menu: a mini frame holding one popup menu bar whose buttons are the items.
// One popup of the process is the active one (GetActivePopupMenu), the
// tracked popup most recently offered to the frame.
#pragma once

#include "kit/ToolBar.h"
#include "mfc/Mfc.h"

class CKitPopupMenu : public CMiniFrameWnd {
    DECLARE_DYNAMIC(CKitPopupMenu)
public:
    CKitPopupMenu() = default;
    ~CKitPopupMenu() override;

    static CKitPopupMenu* GetActivePopupMenu() { return s_pActivePopupMenu; }
    static void SetActivePopupMenu(CKitPopupMenu* pMenu) { s_pActivePopupMenu = pMenu; }

    CKitToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    void SetParentButton(CKitToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
    virtual CKitPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    // The side of its owner button it was placed on: 0 normal, 2 above, 3 or
    // 4 beside it.
    int GetOwnerSide() const { return m_nOwnerSide; }
    void SetOwnerSide(int nSide) { m_nOwnerSide = nSide; }
    BOOL IsTornOff() const { return m_bTornOff; }

protected:
    static CKitPopupMenu* s_pActivePopupMenu;
    CKitToolbarMenuButton* m_pParentBtn = nullptr;
    CKitPopupMenuBar m_wndMenuBar;
    int m_nOwnerSide = 0;
    BOOL m_bTornOff = FALSE;
};
