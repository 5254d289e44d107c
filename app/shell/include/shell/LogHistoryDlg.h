// CLogHistoryDlg and CProcessingDlg: the two small dialogs of long
// operations (imports, exports, dumps, transfers).
//
// CProcessingDlg is a modeless "Processing..." window with two message
// lines, a progress bar and a looping animation that the operation drives
// while it works. CLogHistoryDlg collects the lines an operation logged and
// shows them together in one read-only text box when it is run.
#pragma once

#include "mfc/Mfc.h"
#include "shell/BannerCtrl.h"

class CProcessingDlg : public CDialog {
public:
    enum { IDD = 443 };

    explicit CProcessingDlg(CWnd* pParent = nullptr);
    // Creates the modeless window from its template.
    BOOL Create(CWnd* pParent = nullptr);

    void SetTitleText(const CString& strTitle) { m_strTitle = strTitle; }
    // Line 1 when bSecondLine is 0, line 2 otherwise.
    void SetMessage(const CString& strText, BOOL bSecondLine = FALSE);
    void SetRange(int nLower, int nUpper);
    void SetStep(int nStep);
    void StepIt();

    BOOL IsAnimationShown() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    CStatic m_Message1;
    CStatic m_Message2;
    CProgressCtrl m_Progress;
    CAnimateCtrl m_Animation;
    CBannerCtrl m_Banner;
    CBrush m_Brush;
    CString m_strTitle;
};

class CLogHistoryDlg : public CDialog {
public:
    enum { IDD = 212 };

    explicit CLogHistoryDlg(CWnd* pParent = nullptr);

    // Appends one line; each "\n" in it becomes a line break.
    void AddLine(const CString& strText);
    // What the text box shows: every line followed by "\r\n", in order.
    CString JoinedText() const;
    const CStringArray& Lines() const { return m_Lines; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CEdit m_Edit;
    CString m_strEdit;
    CStringArray m_Lines;

public:
    // For callers that also write the lines to a file.
    CString m_strLogFile;
    CStdioFile m_LogFile;
};
