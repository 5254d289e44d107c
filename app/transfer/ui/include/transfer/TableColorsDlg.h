// The "Table Colors for HTML Output" dialog: the alignment of the header
// cells and four colours of the generated pages' result table. The caller
// sets the members, runs the dialog and, unless cancelled, reads them back.
//
// The colours are the toolkit's colour buttons: a click drops a colour
// popup whose "Other" entry opens the colour dialog. The members change on
// OK only.
#pragma once

#include "kit/ColorButton.h"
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

    // The colour button of a colour control id (null for another id).
    CKitColorButton* GetColorButton(UINT nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Header background and foreground, results background and foreground.
    CKitColorButton m_Buttons[4];
};
