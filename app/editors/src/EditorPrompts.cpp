#include "EditorPrompts.h"

#include "EditorsIds.h"
#include "editors/EditorServices.h"

CNamePromptDlg::CNamePromptDlg(UINT nCaptionID, CWnd* pParent)
    : CDialog(IDD_ED_NAME_PROMPT, pParent), m_nCaptionID(nCaptionID)
{
}

BOOL CNamePromptDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_nCaptionID));
    if (CWnd* edit = GetDlgItem(IDC_ED_PROMPT_TEXT)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return FALSE;
}

void CNamePromptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_PROMPT_TEXT, m_strValue);
}

CErrorLogDlg::CErrorLogDlg(CWnd* pParent) : CDialog(IDD_ED_ERROR_LOG, pParent) {}

void CErrorLogDlg::AddLine(const CString& line)
{
    CString text = line;
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    m_strText += text + "\r\n";
}

BOOL CErrorLogDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ED_LOG_TEXT, m_strText);
    return TRUE;
}
