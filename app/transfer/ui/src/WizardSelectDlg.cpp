// The wizard selection dialog.
#include "transfer/WizardSelectDlg.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "transfer/WizardPage.h"
#include "mfc/FrameworkMessages.h"
#include "mfc/HtmlHelp.h"
#include "mfc/WinApp.h"

BEGIN_MESSAGE_MAP(CWizardSelectDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_WIZARD_LIST, OnSelChange)
    ON_BN_CLICKED(IDHELP, OnHelp)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWizardSelectDlg::CWizardSelectDlg(int nWizardType, CWnd* pParent, CSystemCatalog* pCatalog)
    : CDialog(IDD_WIZARD_SELECT, pParent), m_nType(nWizardType),
      m_pCatalog(pCatalog ? pCatalog : TheTransferContext().pCatalog)
{
}

CWizardSelectDlg::~CWizardSelectDlg()
{
    if (m_hWhite)
        DeleteObject(m_hWhite);
}

BOOL CWizardSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hWhite = CreateSolidBrush(RGB(255, 255, 255));
    if (!m_pCatalog || m_pCatalog->GetWizards(m_Wizards, m_nType) < 0) {
        m_Wizards.RemoveAll();
        AfxMessageBox(m_pCatalog ? m_pCatalog->GetErrorMessage() : CString("The catalog is not open."),
                      MB_ICONEXCLAMATION);
    }
    for (int i = 0; i < m_Wizards.GetSize(); ++i)
        SendDlgItemMessage(IDC_WIZARD_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_Wizards[i].WTitle.GetString()));
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CWizardSelectDlg::OnSelChange()
{
    const int sel = int(SendDlgItemMessage(IDC_WIZARD_LIST, LB_GETCURSEL));
    if (sel >= 0 && sel < m_Wizards.GetSize())
        SetDlgItemText(IDC_WIZARD_DESCRIPTION, m_Wizards[sel].WDescription);
    GetDlgItem(IDOK)->EnableWindow(sel >= 0);
}

void CWizardSelectDlg::OnUpdateOK(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SendDlgItemMessage(IDC_WIZARD_LIST, LB_GETCURSEL) >= 0);
}

LRESULT CWizardSelectDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CWizardSelectDlg::OnOK()
{
    const int sel = int(SendDlgItemMessage(IDC_WIZARD_LIST, LB_GETCURSEL));
    if (sel < 0 || sel >= m_Wizards.GetSize()) {
        AfxMessageBox("Please, select a Wizard to continue.", MB_ICONINFORMATION);
        return;
    }
    m_nSelected = m_Wizards[sel].WId;
    CDialog::OnOK();
}

void CWizardSelectDlg::OnHelp()
{
    const CString path = TheTransferContext().strProgramFolder + "/ostrel.chm::/data_wizards.htm";
    ::HtmlHelp(m_hWnd, path, HH_DISPLAY_TOPIC, 0);
}

HBRUSH CWizardSelectDlg::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}
