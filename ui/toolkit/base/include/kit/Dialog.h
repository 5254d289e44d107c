// CKitDialog, the base of the application's dialogs, and CKitDialogHelper,
// which gives a dialog what a toolkit frame does for its popup menus.
//
// A popup menu opened from a dialog (a menu button, a colour button) is
// remembered by the dialog's helper: while it is open a thread mouse hook
// closes it on a click outside the dialog, keys go to the popup, Alt closes
// it, and the dialog's caption stays active while the popup has the
// activation. Accelerator commands are counted for the recently used menus
// and run user tools, as in a frame.
//
// CKitDialog may paint a background colour or picture; without either it
// paints exactly as a framework dialog.
//
// Rules:
// - One popup, one hook and one owning helper per process, UI thread only.
// - The hook is removed when the popup goes (SetActiveMenu(nullptr)).
#pragma once

#include "mfc/Mfc.h"

class CKitPopupMenu;

class CKitDialogHelper {
public:
    explicit CKitDialogHelper(CDialog* pDlg) : m_pDlg(pDlg) {}
    ~CKitDialogHelper();
    CKitDialogHelper(const CKitDialogHelper&) = delete;
    CKitDialogHelper& operator=(const CKitDialogHelper&) = delete;

    void SetActiveMenu(CKitPopupMenu* pMenu);
    void OnDestroy();
    BOOL PreTranslateMessage(MSG* pMsg);
    BOOL ProcessMouseClick(POINT ptScreen);
    BOOL ProcessMouseMove(POINT ptScreen);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void OnNcActivate(BOOL& bActive);
    void OnActivate(UINT nState, CWnd* pWndOther);

    CDialog* GetDialog() const { return m_pDlg; }
    // The helper whose dialog owns the open popup, or null.
    static CKitDialogHelper* GetPopupOwner();
    static BOOL IsHookInstalled();

private:
    void ClosePopup(CKitPopupMenu* pMenu);
    CDialog* m_pDlg;
};

class CKitDialog : public CDialog {
    DECLARE_DYNAMIC(CKitDialog)
public:
    enum BackgroundLocation { BACKGR_TILE = 0, BACKGR_TOPLEFT = 1, BACKGR_TOPRIGHT = 2, BACKGR_BOTTOMLEFT = 3,
                              BACKGR_BOTTOMRIGHT = 4 };

    CKitDialog() : m_Impl(this) {}
    explicit CKitDialog(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent), m_Impl(this) {}
    explicit CKitDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr)
        : CDialog(lpszTemplateName, pParent), m_Impl(this)
    {
    }
    ~CKitDialog() override;

    void SetActiveMenu(CKitPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    void SetBackgroundImage(HBITMAP hBitmap, int location = BACKGR_TILE, BOOL bAutoDestroy = TRUE,
                            BOOL bRepaint = TRUE);
    CKitDialogHelper& Helper() { return m_Impl; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    HBITMAP m_hBkgrBitmap = nullptr;
    CSize m_sizeBkgrBitmap;
    CBrush m_brBkgr;
    int m_nBkgrLocation = -1;
    BOOL m_bAutoDestroyBmp = FALSE;
    CKitDialogHelper m_Impl;
};
