// CKitWinXPVisualManager: the look that draws the chrome's parts through the
// visual-styles module (win/Theme.h).
//
// The module is bound at run time (LoadLibrary("UxTheme.dll")); eleven theme
// classes are opened on every colour change. Wherever a class is not open —
// no module, visual styles switched off, a class the theme lacks — the part
// is drawn in the Office XP look (or the classic one, part by part), so the
// look can be chosen anywhere.
//
// Rules:
// - useXPFallback is TRUE while the WINDOW class is not open.
// - The module and every open theme are released by the destructor.
#pragma once

#include "kit/VisualManagerXP.h"
#include "win/Theme.h"

class CKitWinXPVisualManager : public CKitVisualManagerXP {
    DECLARE_DYNCREATE(CKitWinXPVisualManager)
public:
    explicit CKitWinXPVisualManager(BOOL bIsTemporary = FALSE);
    ~CKitWinXPVisualManager() override;

    // TRUE when the current look (or, when another look is current, a
    // temporary one of this class) has its window theme open.
    static BOOL IsThemeActive();
    void CloseThemes();

    void OnUpdateColors() override;
    void PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip) override;
    void PaintMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) override;
    void PaintBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar) override;
    void PaintSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                            BOOL bDisabled) override;
    void PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight) override;
    void PaintStatusPaneBorder(CDC* pDC, CKitStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void PaintStatusProgress(CDC* pDC, CKitStatusBar* pBar, CRect rectProgress, int nProgressTotal,
                             int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                             COLORREF clrProgressText, BOOL bProgressText) override;
    void PaintSizeGrip(CDC* pDC, CKitStatusBar* pBar, CRect rectSizeBox) override;
    void PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                              CKitToolbarComboBoxButton* pButton) override;
    void PaintComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                          CKitToolbarComboBoxButton* pButton) override;
    void PaintEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                         CKitToolbarEditBoxButton* pButton) override;
    void PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state) override;
    void PaintButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state) override;
    void PaintDropDownSeparator(CDC* pDC, CKitToolbarButton* pButton, CRect rect, BOOL bIsPressed,
                                BOOL bIsHoriz) override;
    COLORREF FillSelection(CDC* pDC, CKitToolbarButton* pButton, CRect rect) override;
    BOOL PaintThemedPushButton(CKitButton* pButton, CDC* pDC, CRect rect, int state) override;
    void FillButtonControl(CDC* pDC, CKitButton* pButton, CRect rect) override;
    void PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState) override;
    void FillPushButton(CDC* pDC, CKitButton* pButton, CRect rect, int state) override;
    void PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState) override;
    COLORREF FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    CSize GetButtonExtraSize() const override;
    void PaintHeaderItemBorder(CWnd* pHeader, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted) override;
    void PaintHeaderSortArrow(CWnd* pHeader, CDC* pDC, CRect rectArrow, BOOL bIsUp) override;
    void FillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) override;
    void PaintTasksGroupCaption(CDC* pDC, CKitTasksGroup* pGroup, CRect rectGroup, BOOL bCanCollapse) override;
    void FillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial, int nReserved) override;
    void PaintTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bClosed) override;
    void PaintExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;

    // Draws a push button's face in the theme; FALSE without the button theme.
    virtual BOOL PaintThemedButtonFace(CDC* pDC, CRect rect, CWnd* pButton, int state);

    HTHEME themeToolbar = nullptr;
    HTHEME themeRebar = nullptr;
    HTHEME themeButton = nullptr;
    HTHEME themeStatus = nullptr;
    HTHEME themeWindow = nullptr;
    HTHEME themeComboBox = nullptr;
    HTHEME themeProgress = nullptr;
    HTHEME themeHeader = nullptr;
    HTHEME themeScrollBar = nullptr;
    HTHEME themeExplorerBar = nullptr;
    HTHEME themeTreeView = nullptr;
    HMODULE themeLibraryHandle = nullptr;
    PFNOPENTHEMEDATA pfnOpenThemeData = nullptr;
    PFNCLOSETHEMEDATA pfnCloseThemeData = nullptr;
    PFNDRAWTHEMEBACKGROUND pfnDrawThemeBackground = nullptr;
    BOOL officeXPMenus = FALSE;

protected:
    BOOL DrawPart(HTHEME hTheme, CDC* pDC, int nPart, int nState, CRect rect);
    // The push-button state of a button window: disabled, pushed, hot, normal.
    static int ButtonWindowState(CKitButton* pButton, UINT uiState);
};
