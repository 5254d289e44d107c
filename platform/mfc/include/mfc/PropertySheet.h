// CPropertySheet and CPropertyPage: a window of tabbed pages (or a wizard
// that goes through them one by one), each page a child dialog of its own
// template with its own data exchange.
//
//     class CGeneralPage : public CPropertyPage {
//     public:
//         CGeneralPage() : CPropertyPage(IDD_GENERAL) {}
//         CString m_strName;
//     protected:
//         void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
//         BOOL OnApply() override { Save(m_strName); return TRUE; }
//         afx_msg void OnChangeName() { SetModified(); }
//         DECLARE_MESSAGE_MAP()
//     };
//
//     CPropertySheet sheet("Options", this);
//     CGeneralPage general;
//     sheet.AddPage(&general);
//     sheet.DoModal();                       // IDOK or IDCANCEL
//
// The sheet is the framework's own window (the window system has no
// property-sheet control): a dialog-class window holding a tab control
// (AFX_IDC_TAB_CONTROL) with the pages inside its display area and a row of
// standard buttons under it, every one a real BUTTON child that a program
// may move, hide, restyle or enable (GetDlgItem(IDOK), GetDlgItem(ID_WIZNEXT)):
//   property sheet: IDOK, IDCANCEL, ID_APPLY_NOW (unless PSH_NOAPPLYNOW;
//                   disabled until a page calls SetModified), IDHELP (with
//                   PSH_HASHELP; enabled while the active page has PSP_HASHELP)
//   wizard:         ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH (shown in place of
//                   Next when SetWizardButtons asks for PSWIZB_FINISH, or
//                   always beside it with PSH_WIZARDHASFINISH), IDCANCEL,
//                   IDHELP (with PSH_HASHELP); a wizard has no tabs, and an
//                   etched line (AFX_IDC_WIZARD_LINE) across it between the
//                   page and the buttons
// A modeless sheet (Create) that is not a wizard has its buttons hidden and
// is no taller than its tabs, as the framework's modeless sheets are; a
// child-style sheet (Create with WS_CHILD) sits inside a dialog of the
// program as one of its controls.
//
// A page's window is created the first time the page is shown (so its
// OnInitDialog runs then) and lives until the sheet is destroyed or the page
// removed. The sheet talks to the pages through WM_NOTIFY with a PSHNOTIFY
// (hwndFrom the sheet), which CPropertyPage turns into its virtuals:
//   PSN_SETACTIVE   OnSetActive: FALSE refuses the page, and the sheet goes
//                   on to the next one in the direction it was moving (a
//                   wizard skips a page both going forward and back)
//   PSN_KILLACTIVE  OnKillActive: UpdateData(TRUE); FALSE keeps the page
//   PSN_APPLY       OnApply (OK or Apply Now): FALSE keeps the sheet open;
//                   every page that has been created gets it
//   PSN_RESET       OnReset (Cancel), to every created page
//   PSN_QUERYCANCEL OnQueryCancel: FALSE refuses the cancel
//   PSN_WIZBACK     OnWizardBack, PSN_WIZNEXT OnWizardNext: 0 goes to the
//                   neighbour, -1 stays, a page's template id jumps to it
//   PSN_WIZFINISH   OnWizardFinish: FALSE keeps the wizard open; the last
//                   page gets PSN_KILLACTIVE first, so its values are read
//   PSN_HELP        the Help button, or F1 (WM_HELP) anywhere in the sheet
//                   while the button is enabled: the page gets a WM_COMMAND
//                   ID_HELP
// The pages talk back with the PSM_ messages (CPropertyPage::SetModified,
// CancelToClose, QuerySiblings, and the sheet's own members send them too).
//
// Commands: the buttons' commands are the sheet's; any other command that
// reaches the sheet and its map does not handle goes to the active page.
// A modal sheet ends with IDOK, IDCANCEL or, for a wizard, ID_WIZFINISH.
// In tests the responder answers a modal sheet as it answers a dialog.
#pragma once

#include "mfc/Controls.h"
#include "mfc/Dialog.h"

#include <vector>

// -- the records and values of property sheets -----------------------------------------
#define PSP_DEFAULT 0x0000
#define PSP_DLGINDIRECT 0x0001  // pResource, not pszTemplate
#define PSP_USEHICON 0x0002
#define PSP_USEICONID 0x0004
#define PSP_USETITLE 0x0008     // pszTitle, not the template's caption, on the tab
#define PSP_RTLREADING 0x0010
#define PSP_HASHELP 0x0020
#define PSP_USEREFPARENT 0x0040
#define PSP_USECALLBACK 0x0080

#define PSH_DEFAULT 0x0000
#define PSH_PROPTITLE 0x0001    // "Properties for <caption>"
#define PSH_USEHICON 0x0002
#define PSH_USEICONID 0x0004
#define PSH_PROPSHEETPAGE 0x0008
#define PSH_WIZARDHASFINISH 0x0010
#define PSH_WIZARD 0x0020
#define PSH_USEPSTARTPAGE 0x0040
#define PSH_NOAPPLYNOW 0x0080
#define PSH_USECALLBACK 0x0100
#define PSH_HASHELP 0x0200
#define PSH_MODELESS 0x0400
#define PSH_RTLREADING 0x0800
#define PSH_WIZARDCONTEXTHELP 0x1000

struct PROPSHEETPAGEA {
    DWORD dwSize = sizeof(PROPSHEETPAGEA);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszTemplate = nullptr;        // a name or MAKEINTRESOURCE id
    LPCDLGTEMPLATE pResource = nullptr;  // with PSP_DLGINDIRECT
    LPCSTR pszIcon = nullptr;
    LPCSTR pszTitle = nullptr;           // with PSP_USETITLE
    LPARAM lParam = 0;
};
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef PROPSHEETPAGEA* LPPROPSHEETPAGE;

struct PROPSHEETHEADERA {
    DWORD dwSize = sizeof(PROPSHEETHEADERA);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszIcon = nullptr;
    LPCSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};
typedef PROPSHEETHEADERA PROPSHEETHEADER;
typedef PROPSHEETHEADERA* LPPROPSHEETHEADER;

// WM_NOTIFY from the sheet to a page. lParam: for PSN_APPLY and
// PSN_KILLACTIVE TRUE when the OK button (not Apply Now) caused it.
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// PSN_APPLY's answers.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1                 // the sheet stays open on the answering page
#define PSNRET_INVALID_NOCHANGEPAGE 2    // the sheet stays open on the page it shows

// The sheet's messages (a page sends them to GetParent()).
#define PSM_SETCURSEL (WM_USER + 101)           // wParam index, lParam page HWND
#define PSM_REMOVEPAGE (WM_USER + 102)          // wParam index, lParam page HWND
#define PSM_ADDPAGE (WM_USER + 103)             // lParam CPropertyPage*
#define PSM_CHANGED (WM_USER + 104)             // wParam page HWND
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)       // answers the first non-zero answer
#define PSM_UNCHANGED (WM_USER + 109)           // wParam page HWND
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLE (WM_USER + 111)            // wParam PSH_PROPTITLE or 0, lParam text
#define PSM_SETWIZBUTTONS (WM_USER + 112)       // lParam PSWIZB_ flags
#define PSM_PRESSBUTTON (WM_USER + 113)         // wParam PSBTN_
#define PSM_SETCURSELID (WM_USER + 114)         // lParam the page's template id
#define PSM_SETFINISHTEXT (WM_USER + 115)       // lParam text; also shows Finish alone
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define ID_PSRESTARTWINDOWS 0x2
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

#ifndef AFX_IDC_TAB_CONTROL
#define AFX_IDC_TAB_CONTROL 0x3020
#endif
// The wizard's etched line above its buttons (an SS_ETCHEDHORZ static).
#define AFX_IDC_WIZARD_LINE 0x3026

class CPropertySheet;

// -- CPropertyPage --------------------------------------------------------------------------
class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // nIDCaption: a string for the tab (0: the template's caption).
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // What the sheet reads: the template, the title, PSP_HASHELP.
    PROPSHEETPAGE m_psp;

    // The sheet's Apply Now button follows the modified pages: enabled while
    // one of them is modified.
    void SetModified(BOOL bChanged = TRUE);
    // OK becomes Close and Cancel is disabled: what was done cannot be undone.
    void CancelToClose();
    // PSM_QUERYSIBLINGS to every other created page of the sheet.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    // The sheet this page is in (null before it is added).
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // -- what derived classes override ---------------------------------------------------
    // The page is about to be shown: FALSE skips it. The first call on a
    // page whose window was just made comes after OnInitDialog; the others
    // copy the members into the controls again (UpdateData(FALSE)).
    virtual BOOL OnSetActive();
    // The page is about to be left: UpdateData(TRUE); FALSE keeps it.
    virtual BOOL OnKillActive();
    // OK or Apply Now: calls OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    // Cancel: calls OnCancel.
    virtual void OnReset();
    // Called by OnApply and OnReset: here they do nothing (the sheet, not the
    // page, ends the run).
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    // 0: to the neighbour page; -1: stay; a template id: to that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The text on the page's tab.
    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;
    // The page's window as a child of pSheet, hidden.
    BOOL CreatePage(CPropertySheet* pSheet);
    LPCDLGTEMPLATE PageTemplate(HINSTANCE* phInst);
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
    CString m_strTemplate;
};

// -- CPropertySheet -------------------------------------------------------------------------
class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Modeless. dwStyle -1: a popup with a caption and a system menu,
    // visible; with WS_CHILD the sheet is a control of pParentWnd (a
    // dialog) at its top left, sized to its pages. FALSE without pages or
    // when no page can be shown (a template missing, every page refusing).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);
    // IDOK, IDCANCEL or ID_WIZFINISH; -1 without pages or when no page
    // can be shown, with nothing left on the screen.
    virtual INT_PTR DoModal();

    // -- pages ---------------------------------------------------------------------------
    // Before or after the window exists (a tab is added then, and the
    // sheet grows when the page is larger than the pages it shows).
    void AddPage(CPropertyPage* pPage);
    // The page's window is destroyed; the object stays the program's.
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Goes through OnKillActive of the page shown and OnSetActive of the new
    // one, as a click on its tab does; FALSE when either refused. Before
    // the window exists it only chooses the page shown first.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);

    // -- the look ------------------------------------------------------------------------
    // nStyle PSH_PROPTITLE: "Properties for lpszText".
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    // Several rows of tabs (the default) or one row with scroll arrows.
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // PSWIZB_BACK | PSWIZB_NEXT / PSWIZB_FINISH / PSWIZB_DISABLEDFINISH.
    void SetWizardButtons(DWORD dwFlags);
    // Finish alone, with this text, in place of Back and Next.
    void SetFinishText(LPCTSTR lpszText);
    // Presses a standard button (PSBTN_) as a click does.
    BOOL PressButton(int nButton);
    // Ends a modal run with nEndID, or destroys a modeless sheet.
    void EndDialog(int nEndID);

    // -- what derived classes override ---------------------------------------------------
    // The window, the tab control, the buttons and the first page exist.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL ContinueModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    PROPSHEETHEADER m_psh;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bStacked = TRUE;
    BOOL m_bModeless = FALSE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;

    BOOL CreateSheetWindow(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle);
    void CreateButtons();
    void LayOut();
    // The page's size in the sheet's pixels, from its template.
    CSize PageExtent(CPropertyPage* pPage) const;
    void AddTab(CPropertyPage* pPage, int nIndex);
    // Shows page nPage (creating its window), moving in direction nStep
    // (+1, -1) past pages that refuse; FALSE when none accepts.
    BOOL ShowPage(int nPage, int nStep);
    BOOL KillActivePage(BOOL bForOK);
    LRESULT NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam = 0);
    // The standard buttons' work.
    void OnOK();
    BOOL OnApplyNow(BOOL bForOK);
    void OnCancel();
    void OnHelp();
    void OnWizard(UINT nID);
    void UpdateButtons();
    LRESULT HandleSheetMessage(UINT message, WPARAM wParam, LPARAM lParam);
    int PageIndexOfId(UINT nIDTemplate) const;
    BOOL AnyPageModified() const;

    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tabCtrl;
    int m_nActive = -1;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_strFinishText;
    bool m_bModalRunning = false;
    // Set while a command goes down to the active page, which would send
    // it back up otherwise.
    bool m_bRoutingToPage = false;
    // The page area in the sheet's client coordinates.
    CRect m_rectPage;
};
