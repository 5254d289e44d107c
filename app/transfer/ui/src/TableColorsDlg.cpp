// The table colours dialog: the alignment list and four colour buttons.
#include "transfer/TableColorsDlg.h"

#include "TransferIds.h"

#include "mfc/Controls.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kButtons[] = {IDC_COLORS_HEADER_BACK, IDC_COLORS_HEADER_FORE, IDC_COLORS_RESULTS_BACK,
                             IDC_COLORS_RESULTS_FORE};

} // namespace

CTableColorsDlg::CTableColorsDlg(CWnd* pParent) : CDialog(IDD_TABLE_COLORS, pParent) {}

CKitColorButton* CTableColorsDlg::GetColorButton(UINT nID)
{
    for (int i = 0; i < 4; ++i)
        if (kButtons[i] == nID)
            return &m_Buttons[i];
    return nullptr;
}

void CTableColorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, int(kButtons[i]), m_Buttons[i]);
}

BOOL CTableColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* align : {"CENTER", "LEFT", "RIGHT"})
        SendDlgItemMessage(IDC_COLORS_ALIGN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(align));
    SendDlgItemMessage(IDC_COLORS_ALIGN, CB_SETCURSEL, WPARAM(m_nAlign));
    CString other;
    other.LoadString(IDS_COLOR_OTHER);
    const COLORREF colors[4] = {m_HeaderBack, m_HeaderFore, m_ResultsBack, m_ResultsFore};
    for (int i = 0; i < 4; ++i) {
        m_Buttons[i].EnableOtherButton(other);
        m_Buttons[i].SetColor(colors[i]);
    }
    return TRUE;
}

void CTableColorsDlg::OnOK()
{
    m_nAlign = int(SendDlgItemMessage(IDC_COLORS_ALIGN, CB_GETCURSEL));
    m_HeaderBack = m_Buttons[0].GetColor();
    m_HeaderFore = m_Buttons[1].GetColor();
    m_ResultsBack = m_Buttons[2].GetColor();
    m_ResultsFore = m_Buttons[3].GetColor();
    CDialog::OnOK();
}
