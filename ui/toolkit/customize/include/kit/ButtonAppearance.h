// The "Button Appearance" dialog (CButtonAppearanceDlg): how a toolbar or
// menu button shows (image, text or both), which image it uses (the
// command's default one or a user-defined one), its text, and new or
// edited user images through the image editor. CImageChoiceList is the
// owner-drawn list of the user images it offers.
//
// Rules:
// - A text with a tab keeps the part after the tab (the shortcut) as it
//   was; only the part before it is edited.
// - OK refuses an image-showing choice without an image ("You should select
//   an image!") and a text-showing choice without text ("You should enter a
//   text!"); the dialog stays open and the button is unchanged.
// - In a menu "Image only" is never offered.
#pragma once

#include "kit/ImageStrip.h"
#include "kit/ToolbarButton.h"
#include "mfc/Mfc.h"

#include <memory>
#include <vector>

#define IDD_KIT_BUTTON_APPEARANCE 16132
#define IDC_KIT_APPEAR_TEXT 16500
#define IDC_KIT_APPEAR_IMAGE_ONLY 16505
#define IDC_KIT_APPEAR_TEXT_ONLY 16506
#define IDC_KIT_APPEAR_IMAGE_TEXT 16507
#define IDC_KIT_APPEAR_IMAGES 16508
#define IDC_KIT_APPEAR_NEW 16509
#define IDC_KIT_APPEAR_EDIT 16510
#define IDC_KIT_APPEAR_USER 16529
#define IDC_KIT_APPEAR_DEFAULT 16530
#define IDC_KIT_APPEAR_PREVIEW 16531
#define IDC_KIT_APPEAR_DESCRIPTION 16603
#define IDS_KIT_SELECT_IMAGE 16001
#define IDS_KIT_ENTER_TEXT 16002
#define IDS_KIT_CANNOT_CREATE_IMAGE 16003

class CKitUserTool;

// The image list: its buttons in rows, scrolled by a vertical scroll bar of
// its own when the rows do not fit; a scroll step is one row. A selected
// button is scrolled into view. With dragging enabled a press also drags
// the button out as a toolbar button (copy, move or link).
class CImageChoiceList : public CButton {
    DECLARE_DYNAMIC(CImageChoiceList)
public:
    CImageChoiceList();
    ~CImageChoiceList() override;

    void SetImages(CKitImageStrip* pImages);
    void AddButton(CKitToolbarButton* pButton);
    void RemoveButtons();
    void SelectButton(CKitToolbarButton* pButton);
    void SelectButton(int iImage);
    CKitToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    int GetCount() const { return int(m_Buttons.size()); }
    CSize GetCellSize() const { return m_sizeButton; }

    void EnableDragFromList(BOOL bEnable = TRUE) { m_bEnableDragFromList = bEnable; }
    // The selection shows as a 3D frame (the default) or a double focus
    // rectangle.
    void SetSelectionFrame3D(BOOL b3D) { m_bSelect3D = b3D; }
    // The scroll position in pixels, its maximum (0: no scroll bar) and the
    // whole rows one page shows.
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetScrollMax() const { return m_iScrollTotal; }
    int GetRowsPerPage() const { return m_iRowsPerPage; }
    CScrollBar& ScrollBar() { return m_wndScrollBar; }
    // A button's place in the client area as it shows now (scrolled).
    CRect GetButtonRect(int iIndex) const;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    void Layout();
    void Select(int iIndex);
    int RowStep() const { return m_sizeButton.cy + 5; }
    void ScrollTo(int iOffset);
    void EnsureVisible(int iIndex);
    void InvalidateButton(const CKitToolbarButton* pButton);

    std::vector<CKitToolbarButton*> m_Buttons;
    CKitImageStrip* m_pImages = nullptr;
    CSize m_sizeButton{22, 22};
    CKitToolbarButton* m_pSelButton = nullptr;
    CScrollBar m_wndScrollBar;
    int m_iScrollOffset = 0;
    int m_iScrollTotal = 0;
    int m_iRowsPerPage = 0;
    BOOL m_bEnableDragFromList = FALSE;
    BOOL m_bSelect3D = TRUE;
};

class CButtonAppearanceDlg : public CDialog {
    DECLARE_DYNAMIC(CButtonAppearanceDlg)
public:
    CButtonAppearanceDlg(CKitToolbarButton* pButton, CKitImageStrip* pImages, CWnd* pParent, int iStartImage = 0,
                         BOOL bMenuMode = FALSE);
    ~CButtonAppearanceDlg() override;

    // The dialog without a loop of its own (DoModal runs it modally).
    BOOL CreateModeless(CWnd* pParentWnd);
    CImageChoiceList& Images() { return m_wndButtonList; }
    BOOL IsUserDefined() const { return m_bUserButton; }
    int GetSelectedImage() const { return m_iSelImage; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnImageOnly();
    afx_msg void OnTextOnly();
    afx_msg void OnImageAndText();
    afx_msg void OnDefaultImage();
    afx_msg void OnUserImage();
    afx_msg void OnImageList();
    afx_msg void OnNewImage();
    afx_msg void OnEditImage();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void EnableControls();
    void FillList();
    void Check(int nFirst, int nLast, int nID) { CheckRadioButton(nFirst, nLast, nID); }
    BOOL HasDefaultImage() const;
    BOOL RunEditor(CBitmap& bitmap);

    CKitToolbarButton* m_pButton;
    CKitImageStrip* m_pImages;
    int m_iStartImage;
    BOOL m_bMenuMode;
    CKitUserTool* m_pUserTool = nullptr;
    int m_iSelImage = -1;
    BOOL m_bImage = TRUE;
    BOOL m_bText = FALSE;
    BOOL m_bUserButton = FALSE;
    CString m_strButtonText;
    CString m_strAccel;
    CString m_strButtonDescr;
    std::vector<std::unique_ptr<CKitToolbarButton>> m_Buttons;
    CImageChoiceList m_wndButtonList;
    CRect m_rectDefaultImage;
};
