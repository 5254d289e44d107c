// The table colours dialog. The colour buttons are plain owner-drawn
// buttons showing their colour; a click opens the common colour dialog.
#include "transfer/TableColorsDlg.h"

#include "TransferIds.h"

#include "mfc/CommonDialogs.h"
#include "mfc/Controls.h"

#include <algorithm>

namespace {

constexpr UINT kButtons[] = {IDC_COLORS_HEADER_BACK, IDC_COLORS_HEADER_FORE, IDC_COLORS_RESULTS_BACK,
                             IDC_COLORS_RESULTS_FORE};

int ButtonIndex(UINT nID)
{
    for (int i = 0; i < 4; ++i)
        if (kButtons[i] == nID)
            return i;
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CTableColorsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLORS_HEADER_BACK, IDC_COLORS_RESULTS_FORE, OnColorButton)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CTableColorsDlg::CTableColorsDlg(CWnd* pParent) : CDialog(IDD_TABLE_COLORS, pParent) {}

COLORREF& CTableColorsDlg::ColorOf(UINT nID)
{
    return m_Shown[std::max(0, ButtonIndex(nID))];
}

BOOL CTableColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* align : {"CENTER", "LEFT", "RIGHT"})
        SendDlgItemMessage(IDC_COLORS_ALIGN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(align));
    SendDlgItemMessage(IDC_COLORS_ALIGN, CB_SETCURSEL, WPARAM(m_nAlign));
    m_Shown[0] = m_HeaderBack;
    m_Shown[1] = m_HeaderFore;
    m_Shown[2] = m_ResultsBack;
    m_Shown[3] = m_ResultsFore;
    return TRUE;
}

void CTableColorsDlg::OnColorButton(UINT nID)
{
    if (ButtonIndex(nID) < 0)
        return;
    CColorDialog dlg(ColorOf(nID), CC_FULLOPEN, this);
    if (dlg.DoModal() == IDOK) {
        ColorOf(nID) = dlg.GetColor();
        if (CWnd* pButton = GetDlgItem(int(nID)))
            pButton->Invalidate();
    }
}

void CTableColorsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (ButtonIndex(UINT(nIDCtl)) < 0) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    RECT r = lpDrawItemStruct->rcItem;
    HDC dc = lpDrawItemStruct->hDC;
    DrawEdge(dc, &r, (lpDrawItemStruct->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    InflateRect(&r, -2, -2);
    HBRUSH brush = CreateSolidBrush(ColorOf(UINT(nIDCtl)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

void CTableColorsDlg::OnOK()
{
    m_nAlign = int(SendDlgItemMessage(IDC_COLORS_ALIGN, CB_GETCURSEL));
    m_HeaderBack = m_Shown[0];
    m_HeaderFore = m_Shown[1];
    m_ResultsBack = m_Shown[2];
    m_ResultsFore = m_Shown[3];
    CDialog::OnOK();
}
