// CTipOfDayDlg: one short usage tip at a time from the catalog's tips
// table; Next Tip pages through them, and a check box switches the
// start-up display off.
//
// Profile values in section "Options": "StartUp" (0 or below: the tips are
// shown at start-up) and "FilePos" (where the next start begins). Every
// construction takes one tip and destruction stores position + 1, so the
// stored position moves on at each start even when the dialog is not shown.
#pragma once

#include "mfc/Mfc.h"

class CSystemCatalog;

class CTipOfDayDlg : public CDialog {
public:
    enum { IDD = 167 };

    CTipOfDayDlg(CSystemCatalog& catalog, CWnd* pParent = nullptr);
    ~CTipOfDayDlg() override;

    // Start-up's use: the dialog is built, run only when its show flag is
    // set, and destroyed either way. Answers whether it was shown.
    static BOOL RunAtStartUp(CSystemCatalog& catalog, CWnd* pParent);

    // The next tip's text; the position moves on by one.
    void GetNextTip(CString& strText);
    BOOL ShowAtStartUp() const { return m_bStartUp; }
    int GetPosition() const { return s_nPosition; }
    const CString& GetTipText() const { return m_strTip; }

    int m_bStartUp = 1;
    CString m_strTip;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnNextTip();
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CSystemCatalog& m_Catalog;
    static CStringArray s_Tips;
    static int s_nPosition;
};
