// The table designer's one-line name prompt.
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

