// The wizards' shared sheet and page behaviour.
#include "transfer/WizardPage.h"

#include "mfc/WinApp.h"

TransferContext& TheTransferContext()
{
    static TransferContext context;
    return context;
}

CWizardSheet::CWizardSheet(UINT nIDCaption, CWnd* pParent) : CPropertySheet(nIDCaption, pParent)
{
    SetWizardMode();
}

BEGIN_MESSAGE_MAP(CWizardPage, CPropertyPage)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

CWizardPage::~CWizardPage()
{
    if (m_hWhite)
        DeleteObject(m_hWhite);
}

BOOL CWizardPage::OnInitDialog()
{
    m_hWhite = CreateSolidBrush(RGB(255, 255, 255));
    return CPropertyPage::OnInitDialog();
}

HBRUSH CWizardPage::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}

BOOL CWizardPage::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, m_hWhite ? m_hWhite : HBRUSH(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

int CWizardPage::Warn(UINT nIDText, UINT nType)
{
    CString text;
    text.LoadString(nIDText);
    return WarnText(text, nType);
}

int CWizardPage::WarnText(const CString& strText, UINT nType)
{
    return AfxMessageBox(strText, nType);
}

void CWizardPage::SetButtons(DWORD dwFlags)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(dwFlags);
}

CString CWizardPage::ItemText(int nID) const
{
    CString text;
    GetDlgItemText(nID, text);
    return text;
}
