// CDialog: a dialog made from a template (a DIALOG resource or one in
// memory), run modally or modelessly, whose controls exchange their values
// with the object's members (mfc/DataExchange.h).
//
// A dialog of the program derives from CDialog, names its template, binds
// its members in DoDataExchange and handles its buttons in its map:
//
//     class CLoginDlg : public CDialog {
//     public:
//         CLoginDlg(CWnd* pParent = nullptr) : CDialog(IDD_LOGIN, pParent) {}
//         CString m_strUser;
//         int m_nPort = 5432;
//     protected:
//         void DoDataExchange(CDataExchange* pDX) override
//         {
//             CDialog::DoDataExchange(pDX);
//             DDX_Text(pDX, IDC_USER, m_strUser);
//             DDV_MaxChars(pDX, m_strUser, 63);
//             DDX_Text(pDX, IDC_PORT, m_nPort);
//             DDV_MinMaxInt(pDX, m_nPort, 1, 65535);
//         }
//         afx_msg void OnTest();
//         DECLARE_MESSAGE_MAP()
//     };
//
//     CLoginDlg dlg(this);
//     if (dlg.DoModal() == IDOK) Use(dlg.m_strUser, dlg.m_nPort);
//
// DoModal creates the dialog as a modeless window, disables its owner and
// runs the framework's own modal loop (CWnd::RunModalLoop): the dialog shows
// once the loop first goes idle, gets WM_KICKIDLE whenever the loop has
// nothing to do (a handler answering non-zero asks for more), and the
// thread's PreTranslateMessage sees its messages, so that accelerators and
// UpdateDialogControls work in it. OnInitDialog copies the members into the
// controls (UpdateData(FALSE)); its answer TRUE puts the focus on the first
// tab-stop control, FALSE leaves it where OnInitDialog put it. OK (IDOK,
// Enter) runs OnOK: UpdateData(TRUE), and only when every value is valid
// EndDialog(IDOK); a value that fails its check shows the framework's
// message (through AfxMessageBox, so the test responder answers it), puts
// the focus back on the control, its text selected, and the dialog stays
// open. Cancel (IDCANCEL, Esc, the close box) runs OnCancel: EndDialog
// without reading the controls.
//
// A modeless dialog is made with Create or CreateIndirect and shown by its
// template's WS_VISIBLE or by ShowWindow; it ends with DestroyWindow (its
// OnOK and OnCancel should call that instead of EndDialog). Its messages
// reach IsDialogMessage through PreTranslateMessage.
//
// In tests, a modal CDialog is answered by the responder (win/Responder.h)
// like any DialogBox: the framework's loop tells the window system about
// the run (win/ModalRun.h) and offers it the loop's idle moments.
#pragma once

#include "mfc/Wnd.h"

class CFont;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // -- modeless ----------------------------------------------------------------------
    // A null parent makes the dialog owned by the main window. FALSE when the
    // template is missing or malformed, a control's class is unknown, or
    // OnInitDialog destroyed the dialog.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

    // -- modal -------------------------------------------------------------------------
    // A template in memory for DoModal (the object built with CDialog()).
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                           void* lpDialogInit = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    // The EndDialog result (IDOK, IDCANCEL...); -1 when the dialog could not
    // be created (the template is missing or malformed), with nothing shown.
    virtual INT_PTR DoModal();
    // Ends the modal loop with nResult and hides the dialog; DoModal
    // destroys it. Called in OnInitDialog, the dialog is never shown.
    void EndDialog(int nResult);

    // -- the controls ------------------------------------------------------------------
    // Dialog units of this dialog's font to pixels, in place.
    void MapDialogRect(LPRECT lpRect) const;
    // The focus to pWndCtrl, as the dialog manager moves it (an edit's text
    // is selected); to the next or previous tab-stop control.
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // The default push button (what Enter presses).
    void SetDefID(UINT nID);
    // MAKELONG(id, DC_HASDEFID), or 0 without a default button.
    DWORD GetDefID() const;
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    // -- what derived classes override -------------------------------------------------
    // WM_INITDIALOG: the controls exist, the dialog is not shown yet.
    virtual BOOL OnInitDialog();
    // The font the template names, before any control is created.
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();
    // Called just before OnInitDialog.
    virtual void PreInitDialog();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A command the dialog does not handle goes to its owner, then to the
    // thread (the application).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL ContinueModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the template asks to be placed by the framework: a modal
    // dialog at (0, 0) without DS_CENTER, DS_CENTERMOUSE or DS_ABSALIGN is
    // centred over its owner.
    BOOL CheckAutoCenter();

    // The template: a resource name (or MAKEINTRESOURCE id), or one in memory.
    LPCTSTR m_lpszTemplateName = nullptr;
    HGLOBAL m_hDialogTemplate = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    void* m_lpDialogInit = nullptr;
    CWnd* m_pParentWnd = nullptr;
    // The top-level window DoModal disabled besides the owner.
    HWND m_hWndTop = nullptr;
    UINT m_nIDHelp = 0;

protected:
    // The steps of DoModal, for classes that run a modal loop of their own.
    // PreModal answers the owner.
    HWND PreModal();
    void PostModal();
    // Creates the dialog window from the template as this object's window.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    // The template's bytes (locked), or null.
    LPCDLGTEMPLATE LockTemplate(HINSTANCE* phInst);

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Whether the run is watched (win/ModalRun.h) and the idle moments go to it.
    bool m_bModalRunning = false;
    // A template name kept by this object (a string given to Create/the constructor).
    CString m_strTemplateName;
};

// The loop shared by CDialog and the property sheet for a window that runs
// modally: while the framework's loop is idle, the watcher of modal runs
// gets its turn, and an EndDialog called on the window (as a watcher may
// do) ends the run. Answers what the window's WM_KICKIDLE handling should
// answer.
LRESULT AfxModalRunKickIdle(CWnd* pWnd, LRESULT lHandlerResult);
