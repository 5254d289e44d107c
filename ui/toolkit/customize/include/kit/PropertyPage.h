// CKitPropertyPage: a property page with the toolkit's dialog helper, so
// that a toolkit popup menu opened from the page (a menu button, a colour
// button) behaves as in a toolkit dialog: a click outside closes it, keys
// go to it, and the sheet's caption stays active while it is open.
#pragma once

#include "kit/Dialog.h"
#include "mfc/Mfc.h"

class CKitPopupMenu;

class CKitPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitPropertyPage)
public:
    CKitPropertyPage() : m_Impl(this) {}
    explicit CKitPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0)
        : CPropertyPage(nIDTemplate, nIDCaption), m_Impl(this)
    {
    }
    explicit CKitPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0)
        : CPropertyPage(lpszTemplateName, nIDCaption), m_Impl(this)
    {
    }

    // A popup opened from the page (null: it closed).
    void SetActiveMenu(CKitPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    CKitDialogHelper& Helper() { return m_Impl; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CKitDialogHelper m_Impl;
};
