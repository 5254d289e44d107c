// The colour buttons: CKitColorButton, a dialog control that shows its
// colour and drops a colour popup, and CKitColorMenuButton, a toolbar or
// menu button with a colour strip under its image.
//
// Rules:
// - -1 is the automatic colour: the dialog button then shows the automatic
//   colour with the automatic label.
// - Every colour menu button and colour bar of one command id shows the
//   same colour: a new colour is recorded in one map shared by all of them
//   (GetColorByCmdID) and, with notify, handed to the others at once.
// - A dialog button holds at most one popup; a click while it is open
//   closes it.
// - The owner (parent) of a dialog button learns a chosen colour through
//   WM_COMMAND with the button's control id (BN_CLICKED).
#pragma once

#include "kit/Button.h"
#include "kit/ColorBar.h"
#include "kit/ColorPopup.h"
#include "kit/ToolbarMenuButton.h"

#include <map>

class CKitColorButton : public CKitButton {
    DECLARE_DYNCREATE(CKitColorButton)
public:
    CKitColorButton();
    ~CKitColorButton() override;

    virtual void ShowColorPopup();

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color);
    // SetColor, then WM_COMMAND (control id, BN_CLICKED) to the parent.
    void UpdateColor(COLORREF color);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetDocumentColors(LPCTSTR lpszLabel, const KitColorList& colors);
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void SetPalette(CPalette* pPalette);
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    CColorPopup* GetPopup() const { return m_pPopup; }
    // Told by the popup's bar when its window goes.
    void OnPopupDestroyed();

    BOOL m_bEnabledInCustomizeMode = FALSE;
    BOOL m_bAutoSetFocus = TRUE;

    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    friend class CKitColorBar;
    COLORREF m_Color = 0;
    COLORREF m_ColorAutomatic = kKitNoColor;
    KitColorList m_Colors;
    KitColorList m_lstDocColors;
    int m_nColumns = -1;
    CColorPopup* m_pPopup = nullptr;
    CString m_strOtherText;
    CString m_strDocColorsText;
    CString m_strAutoColorText;
    BOOL m_bAltColorDlg = TRUE;
    CPalette* m_pPalette = nullptr;
};

class CKitColorMenuButton : public CKitToolbarMenuButton {
    DECLARE_SERIAL(CKitColorMenuButton)
public:
    CKitColorMenuButton();
    CKitColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, CPalette* pPalette = nullptr);
    ~CKitColorMenuButton() override;

    // The registered message a frame answers with the current document's
    // colours: WPARAM the command id, LPARAM a KitColorList* to fill.
    static UINT GetDocumentColorsMessage();

    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    COLORREF GetColor() const { return m_Color; }
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableTearOff(UINT uiID, int nVertDockColumns = -1, int nHorzDockRows = -1);
    const KitColorList& GetColors() const { return m_Colors; }

    // The colour last chosen for a command (-1 when none was).
    static COLORREF GetColorByCmdID(UINT uiCmdID);
    static void SetColorByCmdID(UINT uiCmdID, COLORREF color);
    static void ResetColorMap();

    CKitPopupMenu* CreatePopupMenu() override;
    void CopyFrom(const CKitToolbarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    COLORREF m_Color = kKitNoColor;
    COLORREF m_clrAutomatic = 0;
    KitColorList m_Colors;
    CPalette* m_pPalette = nullptr;
    int m_nColumns = -1;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    BOOL m_bIsDocumentColors = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg = FALSE;

private:
    static std::map<UINT, COLORREF>& ColorMap();
};
