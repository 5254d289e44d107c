#include "browser/RequiredInfoDlg.h"

#include "RequiredInfoIds.h"

CRequiredInfoDlg::CRequiredInfoDlg(const CString& caption, BOOL bPassword, CWnd* pParent)
    : CDialog(IDD_REQUIRED_INFO, pParent), m_bPassword(bPassword), m_strCaption(caption)
{
}

CRequiredInfoDlg::CRequiredInfoDlg(UINT nCaptionId, BOOL bPassword, CWnd* pParent)
    : CDialog(IDD_REQUIRED_INFO, pParent), m_bPassword(bPassword)
{
    m_strCaption.LoadString(nCaptionId);
}

BOOL CRequiredInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    CWnd* pPlain = GetDlgItem(IDC_REQUIRED_TEXT);
    CWnd* pMasked = GetDlgItem(IDC_REQUIRED_PASSWORD);
    if (m_bPassword && pPlain && pMasked) {
        pMasked->EnableWindow(TRUE);
        pMasked->ShowWindow(SW_SHOW);
        pPlain->EnableWindow(FALSE);
        pPlain->ShowWindow(SW_HIDE);
        pMasked->SetFocus();
    } else if (pPlain) {
        pPlain->SetFocus();
    }
    if (!m_strValue.IsEmpty() && pPlain && !m_bPassword) {
        pPlain->SetWindowText(m_strValue);
        pPlain->SendMessage(EM_SETSEL, 0, -1);
        pPlain->SendMessage(EM_SCROLLCARET, 0, 0);
    } else if (!m_strValue.IsEmpty() && pMasked && m_bPassword) {
        pMasked->SetWindowText(m_strValue);
        pMasked->SendMessage(EM_SETSEL, 0, -1);
    }
    return FALSE;
}

void CRequiredInfoDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    GetDlgItemText(m_bPassword ? IDC_REQUIRED_PASSWORD : IDC_REQUIRED_TEXT, m_strValue);
    CDialog::OnOK();
}
