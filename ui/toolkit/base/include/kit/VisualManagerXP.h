// CKitVisualManagerXP: the flat Office XP look.
//
// Bars sit on a slightly lighter face colour, menus on a near-white
// background with a face-coloured image column; hot items are filled with a
// pale blend of the selection colour and framed in it; open menus cast a
// shadow; there are no 3-D edges. The colour scheme is derived from the
// system colours by OnUpdateColors, at construction and after every colour
// change; on a display of 8 bits per pixel or less it falls back to plain
// system colours.
//
// Rules:
// - Every brush and the pen are owned and re-made on each OnUpdateColors.
// - The two pattern brushes are made on first need (CreatePatternBrushes).
#pragma once

#include "kit/VisualManager.h"

class CKitToolbarMenuButton;
class CKitTabWnd;

class CKitVisualManagerXP : public CKitVisualManager {
    DECLARE_DYNCREATE(CKitVisualManagerXP)
public:
    explicit CKitVisualManagerXP(BOOL bIsTemporary = FALSE);
    ~CKitVisualManagerXP() override;

    void OnUpdateColors() override;
    void PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip) override;
    void PaintBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect) override;
    void PaintMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) override;
    void PaintBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar) override;
    void PaintSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                            BOOL bDisabled) override;
    void PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight) override;
    void PaintStatusPaneBorder(CDC* pDC, CKitStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                              CKitToolbarComboBoxButton* pButton) override;
    void PaintComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                          CKitToolbarComboBoxButton* pButton) override;
    void PaintEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                         CKitToolbarEditBoxButton* pButton) override;
    void PaintTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state) override;
    void PaintButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state) override;
    COLORREF FillSelection(CDC* pDC, CKitToolbarButton* pButton, CRect rect) override;
    void HighlightRarelyUsed(CDC* pDC, CRect rect) override;
    COLORREF GetButtonTextColor(CKitToolbarButton* pButton, int state) override;
    void FillButtonControl(CDC* pDC, CKitButton* pButton, CRect rect) override;
    void PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState) override;
    void FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect) override;
    void PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd) override;
    void FillPushButton(CDC* pDC, CKitButton* pButton, CRect rect, int state) override;
    void PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState) override;
    COLORREF FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    void FillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial, int nReserved) override;
    void PaintTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bClosed) override;
    int GetMenuImageMargin() const override;
    BOOL IsClassicLook() const override;

    virtual void CreatePatternBrushes();
    // Grows rect by the shadow of the popup a menu button opened.
    virtual void GetMenuShadowRect(CKitToolbarMenuButton* pButton, CRect& rect);

    // The toolkit-wide switch for flat edit boxes on bars.
    static BOOL s_bFlatEdits;

    CBrush brushTearOffStripes;
    CBrush brushGripperDots;
    COLORREF colorBarFace = 0;
    CBrush brushBarFace;
    COLORREF colorMenuLight = 0;
    CBrush brushMenuLight;
    COLORREF colorHighlightArea = 0;
    CBrush brushHighlightArea;
    COLORREF colorHighlightDark = 0;
    CBrush brushHighlightDark;
    COLORREF colorHighlightChecked = 0;
    CBrush brushHighlightChecked;
    COLORREF colorDarkFace = 0;
    CBrush brushFaceLight;
    COLORREF colorFaceLight = 0;   // the colour of brushFaceLight
    CPen penSeparator;
    COLORREF colorSeparator = 0;   // the colour of penSeparator
    COLORREF colorPaneBorder = 0;
    COLORREF colorMenuBorder = 0;
    COLORREF colorSelectionFrame = 0;
    COLORREF colorPushButtonBorder = 0;
    BOOL connectMenuToButton = TRUE;

protected:
    // Colours the text of a fill in colorHighlightArea is drawn in.
    COLORREF TextOnHighlight() const;
    // The image column of a popup menu bar, from the rect's left edge.
    int MenuImageColumn(CControlBar* pBar) const;
    void FillPattern(CDC* pDC, CRect rect, CBrush& brush, COLORREF clrSet, COLORREF clrClear);
};
