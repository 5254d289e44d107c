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

#include <functional>
#include <vector>

class CFont;

// A dialog template made in memory, for a dialog the program lays out in
// code (and for the framework's own property sheet):
//
//     CDialogTemplate t("Find", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 180, 60);
//     t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 7, 7, 120, 14, IDC_WHAT);
//     t.AddControl(CDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 7, 44, 14, IDOK);
//     dlg.InitModalIndirect(t.Get(), this);
//
// Controls get WS_CHILD | WS_VISIBLE besides their style. Texts are UTF-8.
class CDialogTemplate {
public:
    // The predefined classes (a class name string may be given instead).
    static inline const LPCTSTR Button = MAKEINTRESOURCE(0x0080);
    static inline const LPCTSTR Edit = MAKEINTRESOURCE(0x0081);
    static inline const LPCTSTR Static = MAKEINTRESOURCE(0x0082);
    static inline const LPCTSTR ListBox = MAKEINTRESOURCE(0x0083);
    static inline const LPCTSTR ScrollBar = MAKEINTRESOURCE(0x0084);
    static inline const LPCTSTR ComboBox = MAKEINTRESOURCE(0x0085);

    // With a face name the template carries DS_SETFONT and that font.
    CDialogTemplate(LPCTSTR lpszCaption, DWORD dwStyle, int x, int y, int cx, int cy,
                    LPCTSTR lpszFontFace = nullptr, WORD wPointSize = 8, DWORD dwExStyle = 0);
    void AddControl(LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx, int cy, WORD nID,
                    DWORD dwExStyle = 0);
    // Valid until the next AddControl or the object goes.
    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

    // What the head of a template (either form) says.
    struct Head {
        DWORD style = 0;
        DWORD exStyle = 0;
        CRect rect;  // dialog units
        CString caption;
        bool hasFont = false;
        WORD pointSize = 0;
        CString face;
    };
    static Head ReadHead(LPCDLGTEMPLATE lpTemplate);

private:
    void AppendString(LPCTSTR lpsz);
    void AppendAtom(LPCTSTR lpsz);
    std::vector<WORD> m_words;
};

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
    // For a derived class that runs a modal loop of its own (DoModal uses
    // AfxRunModalWindow): PreModal answers the owner, PostModal enables
    // again the top-level window PreModal found.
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

// EndDialog called on the window itself (not through its object), as a
// watcher of modal runs may do, ends the framework's run as well: TRUE
// when it was called (the loop is told to end).
BOOL AfxModalWindowEnded(CWnd* pWnd);

// A command a dialog-like window (a dialog, a property sheet) did not
// handle goes on to its owner, then to the thread (the application).
BOOL AfxRouteCmdToOwner(CWnd* pWnd, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

// The modal run of a framework window (a CDialog, a property sheet):
// disables the owner found from pParentWnd, makes the window with create
// (given that owner; it answers whether the window exists), runs the
// framework's loop until EndModalLoop with bModalRunning set, then hides
// and destroys the window and gives the owner back its activation.
// lpszTemplateName is what the watcher of modal runs is told. Answers
// m_nModalResult, -1 when create failed.
INT_PTR AfxRunModalWindow(CWnd* pWnd, CWnd* pParentWnd, LPCTSTR lpszTemplateName, DWORD dwLoopFlags,
                          bool& bModalRunning, const std::function<BOOL(CWnd* pOwner)>& create);
