#include "QueryPrompt.h"

#include "QueryIds.h"

#include "mfc/Mfc.h"

namespace {

class CQueryValueDlg : public CDialog {
public:
    CQueryValueDlg(const CString& strCaption, CWnd* pParent)
        : CDialog(IDD_QUERY_VALUE_PROMPT, pParent), m_strCaption(strCaption)
    {
    }
    CString m_strValue;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText(m_strCaption);
        SetDlgItemText(IDC_QUERY_PROMPT_TEXT, m_strCaption);
        return TRUE;
    }
    void OnOK() override
    {
        GetDlgItemText(IDC_QUERY_PROMPT_VALUE, m_strValue);
        CDialog::OnOK();
    }

private:
    CString m_strCaption;
};

} // namespace

CString QueryPrompt(const CString& strCaption, CWnd* pParent, BOOL* pbCancelled)
{
    // A prompt always has an owner: the main window, else the active one.
    if (!pParent)
        pParent = AfxGetMainWnd();
    if (!pParent && ::GetActiveWindow())
        pParent = CWnd::FromHandle(::GetActiveWindow());
    if (!pParent)
        pParent = CWnd::FromHandle(::GetDesktopWindow());
    CQueryValueDlg dialog(strCaption, pParent);
    const INT_PTR nResult = dialog.DoModal();
    if (pbCancelled)
        *pbCancelled = nResult != IDOK;
    return nResult == IDOK ? dialog.m_strValue : CString();
}
