// CColorPopup: the popup window that holds a colour bar (CKitColorBar) in
// place of a menu. It opens below its owner, stays on the work area, and
// may be torn off into a bar of its own when dropped from a colour menu
// button that allows it.
#pragma once

#include "kit/ColorBar.h"
#include "kit/PopupMenu.h"

// The popup that holds a colour bar in place of a menu.
class CColorPopup : public CKitPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const KitColorList& colors, COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                LPCTSTR lpszDocColors, const KitColorList& lstDocColors, int nColumns, int nRowsDockHorz,
                int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID, CKitColorButton* pParentBtn = nullptr);
    ~CColorPopup() override;

    // Opens at (x, y), screen coordinates; refused in customise mode
    // unless bEnableCustomize.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    void EnableCustomize(BOOL bOn) { m_bEnabledInCustomizeMode = bOn; }
    CKitPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CKitColorBar& GetColorBar() { return m_wndColorBar; }
    CKitToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CKitColorBar m_wndColorBar;
    BOOL m_bEnabledInCustomizeMode = FALSE;
    CWnd* m_pOwnerWnd = nullptr;
};
