// The Log History and Processing dialogs of long operations.
#include "shell/LogHistoryDlg.h"

#include "DialogsIds.h"

// -- Processing ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProcessingDlg, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CProcessingDlg::CProcessingDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CProcessingDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD, pParent);
}

void CProcessingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROCESSING_MESSAGE1, m_Message1);
    DDX_Control(pDX, IDC_PROCESSING_MESSAGE2, m_Message2);
    DDX_Control(pDX, IDC_PROCESSING_PROGRESS, m_Progress);
    DDX_Control(pDX, IDC_PROCESSING_ANIMATION, m_Animation);
}

BOOL CProcessingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

void CProcessingDlg::SetMessage(const CString& strText, BOOL bSecondLine)
{
    CStatic& line = bSecondLine ? m_Message2 : m_Message1;
    if (line.GetSafeHwnd())
        line.SetWindowText(strText);
}

void CProcessingDlg::SetRange(int nLower, int nUpper)
{
    m_Progress.SetRange32(nLower, nUpper);
}

void CProcessingDlg::SetStep(int nStep)
{
    m_Progress.SetStep(nStep);
}

void CProcessingDlg::StepIt()
{
    m_Progress.StepIt();
}

BOOL CProcessingDlg::IsAnimationShown() const
{
    return m_Animation.GetSafeHwnd() && m_Animation.IsWindowVisible();
}

void CProcessingDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    SetWindowText(m_strTitle);
    if (m_Animation.GetSafeHwnd() && m_Animation.Open(IDR_PROCESSING_AVI)) {
        m_Animation.ShowWindow(SW_SHOW);
        m_Animation.Play(0, UINT(-1), UINT(-1));
    }
}

void CProcessingDlg::OnClose()
{
    if (m_Animation.GetSafeHwnd())
        m_Animation.Close();
    CDialog::OnClose();
}

// -- Log History -----------------------------------------------------------------

CLogHistoryDlg::CLogHistoryDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CLogHistoryDlg::AddLine(const CString& strText)
{
    CString line = strText;
    line.Replace("\n", "\r\n");
    m_Lines.Add(line);
}

CString CLogHistoryDlg::JoinedText() const
{
    CString text;
    for (int i = 0; i < m_Lines.GetSize(); ++i)
        text += m_Lines[i] + "\r\n";
    return text;
}

void CLogHistoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG_TEXT, m_Edit);
    DDX_Text(pDX, IDC_LOG_TEXT, m_strEdit);
}

BOOL CLogHistoryDlg::OnInitDialog()
{
    m_strEdit = JoinedText();
    CDialog::OnInitDialog();  // shows the text through the exchange
    return TRUE;
}
