// The "Table Colors for HTML Output" dialog: the alignment of the header
// cells and four colours of the generated pages' result table. The caller
// sets the members, runs the dialog and, unless cancelled, reads them back.
#pragma once

#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

class CTableColorsDlg : public CDialog {
public:
    explicit CTableColorsDlg(CWnd* pParent = nullptr);

    int m_nAlign = -1;              // 0 CENTER, 1 LEFT, 2 RIGHT; -1 none
    COLORREF m_HeaderBack = 0;
    COLORREF m_HeaderFore = 0;
    COLORREF m_ResultsBack = 0;
    COLORREF m_ResultsFore = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnColorButton(UINT nID);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF& ColorOf(UINT nID);
    // What the buttons show until OK copies it into the members.
    COLORREF m_Shown[4] = {};
};
