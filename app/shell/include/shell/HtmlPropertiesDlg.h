// CHtmlPropertiesDlg: the "Html Properties" dialog, where the user sets how
// an HTML export looks (title, caption, font, table parts, colours) before
// the file is written. It edits the caller's CHtmlOptions: read when the
// dialog opens, written on OK only; Cancel leaves it as it was.
//
// The six colours are the toolkit's colour buttons: a click drops a colour
// popup whose "Other" entry opens the colour dialog. The face is chosen in
// the toolkit's font-name combo box; a stored face that is not installed
// stays in its list.
//
// The dialog leaves the process-wide look alone: it draws its own white
// body and never changes the toolkit's default visual manager.
#pragma once

#include "mfc/Mfc.h"
#include "kit/ColorButton.h"
#include "kit/Dialog.h"
#include "kit/FontComboBox.h"
#include "mfc/Controls.h"
#include "mfc/Gdi.h"
#include "shell/BannerCtrl.h"

class CHtmlOptions;

class CHtmlPropertiesDlg : public CKitDialog {
public:
    CHtmlPropertiesDlg(CHtmlOptions* pOptions, CWnd* pParent = nullptr);
    ~CHtmlPropertiesDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The colour the button with this control id shows now (the last one
    // it showed once the dialog is closed).
    COLORREF GetButtonColor(int nId) const;
    void SetButtonColor(int nId, COLORREF color);

    CString m_strTitle;
    CString m_strCaption;
    CString m_strFontFace;
    int m_bHeader = 0;
    int m_bCaption = 0;
    int m_bBorders = 0;
    int m_bAlternate = 0;
    int m_bBoldHeader = 0;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg void OnAddCaption();
    afx_msg void OnAlternateColor();
    afx_msg void OnAddHeader();
    // A colour chosen on a button.
    afx_msg void OnColorButton(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    // The installed faces, and `strStored` where that one is missing.
    void FillFonts(const CString& strStored);
    int ColorIndex(int nId) const;

    CHtmlOptions* m_pOptions;
    CBrush m_brWhite;
    CBannerCtrl m_Banner;
    CFontComboBox m_FontCombo;
    CKitColorButton m_ColorButtons[6];
    COLORREF m_Colors[6] = {};
};
