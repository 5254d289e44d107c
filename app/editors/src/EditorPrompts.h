// Two small dialogs of the table designer: the one-line name prompt and the
// list of the errors a save collected.
#pragma once

#include "mfc/Mfc.h"

class CNamePromptDlg : public CDialog {
public:
    CNamePromptDlg(UINT nCaptionID, CWnd* pParent);
    void SetValue(const CString& value) { m_strValue = value; }
    CString GetValue() const { return m_strValue; }
    BOOL OnInitDialog() override;
protected:
    void DoDataExchange(CDataExchange* pDX) override;
private:
    UINT m_nCaptionID;
    CString m_strValue;
};

class CErrorLogDlg : public CDialog {
public:
    explicit CErrorLogDlg(CWnd* pParent);
    // LF becomes CR LF.
    void AddLine(const CString& line);
    BOOL OnInitDialog() override;
    const CString& GetText() const { return m_strText; }
private:
    CString m_strText;
};
