// CRequiredInfoDlg: the program's one-line prompt, a small modal dialog that
// asks for one text, plainly or masked (passwords). Callers build it on the
// stack, set an initial value, run it and read the value after OK.
#pragma once

#include "mfc/Mfc.h"

class CRequiredInfoDlg : public CDialog {
public:
    enum { IDD = 299 };

    CRequiredInfoDlg(const CString& caption, BOOL bPassword, CWnd* pParent = nullptr);
    CRequiredInfoDlg(UINT nCaptionId, BOOL bPassword, CWnd* pParent = nullptr);

    void SetValue(const CString& value) { m_strValue = value; }
    CString GetValue() const { return m_strValue; }
    BOOL IsPasswordMode() const { return m_bPassword; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL m_bPassword;
    CString m_strCaption;
    CString m_strValue;
};
