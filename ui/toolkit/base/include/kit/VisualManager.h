// CKitVisualManager: the one object that draws all toolkit chrome.
//
// Bars, menus, buttons and status panes never draw their frames themselves:
// they call the current manager (GetActiveManager), whose class decides the
// look. This class is the classic look (flat 3-D frames in the system
// colours); CKitVisualManagerXP is the Office XP look and
// CKitWinXPVisualManager draws through the visual-styles module. Exactly
// one manager is current at a time; the application may switch the class
// while running, after which every bar is redrawn (RedrawAll).
//
// Rules:
// - GetActiveManager always answers a manager: with none current it makes
//   one of the default class, marked autoDelete (the toolkit's clean-up
//   deletes it).
// - A temporary manager (isTemporary) never becomes the current one.
// - Only the UI thread touches the current manager and the default class.
// - State arguments: 0 normal, 1 pressed, 2 highlighted. Rectangles are in
//   the coordinates of the DC they are drawn in.
#pragma once

#include "kit/EffectsPainter.h"
#include "mfc/Mfc.h"

class CKitButton;
struct CKitCaptionButton;
class CKitPopupMenu;
class CKitStatusBar;
class CKitTabWnd;
class CKitToolbarButton;
class CKitToolbarComboBoxButton;
class CKitToolbarEditBoxButton;

// What the looks draw of a group of a tasks pane and of one task in it.
struct CKitTasksGroup {
    CString m_strName;
    HICON m_hIcon = nullptr;
    CSize m_sizeIcon;
    BOOL m_bIsSpecial = FALSE;
    int m_nCaptionHOffset = -1;  // -1: the look's default margins
    int m_nCaptionVOffset = -1;
};

struct CKitTask {
    CString m_strName;
    int m_nIcon = -1;
    CRect m_rect;
    int m_nIconHOffset = -1;     // the gap between image and text; -1: the look's
};

class CKitVisualManager : public CObject {
    DECLARE_DYNCREATE(CKitVisualManager)
public:
    enum ButtonState { ButtonsIsRegular = 0, ButtonsIsPressed = 1, ButtonsIsHighlighted = 2 };

    explicit CKitVisualManager(BOOL bIsTemporary = FALSE);
    ~CKitVisualManager() override;
    CKitVisualManager(const CKitVisualManager&) = delete;
    CKitVisualManager& operator=(const CKitVisualManager&) = delete;

    static CKitVisualManager* GetActiveManager();
    // The current manager, or null: never makes one.
    static CKitVisualManager* GetActiveManagerIfAny() { return s_pVisManager; }
    // A class not derived from CKitVisualManager is ignored. Otherwise the
    // current manager goes; the next GetActiveManager makes the new class.
    static void SetDefaultManager(const CRuntimeClass* pRTI);
    static const CRuntimeClass* GetDefaultManagerClass() { return s_pRTIDefault; }
    static void RedrawAll();
    // Deletes the current manager when it was made on demand (at exit).
    static void DestroyAutoManager();

    // The text a progress pane shows: "25%" for 50 of 200; empty for a total of 0.
    static CString ProgressPercentText(int nTotal, int nCurr);

    void SetLook2000(BOOL bLook2000 = TRUE);
    BOOL IsLook2000() const { return look2000; }
    // Whether this look can be switched to the "Look 2000" variant (the
    // Options page offers the choice only then).
    virtual BOOL IsLook2000Allowed() const { return TRUE; }

    // -- the operations, in their order ------------------------------------------------
    virtual void OnUpdateColors();
    virtual void PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip);
    virtual void PaintBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect);
    virtual void PaintMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect);
    virtual void PaintBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar);
    virtual void PaintSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz);
    // bHorz: the bar is docked horizontally; bMaximized: it is expanded;
    // bDisabled: the button cannot act.
    virtual void PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                                    BOOL bDisabled);
    virtual void PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight);
    virtual void PaintStatusPaneBorder(CDC* pDC, CKitStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle);
    virtual void PaintStatusProgress(CDC* pDC, CKitStatusBar* pBar, CRect rectProgress, int nProgressTotal,
                                     int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                     COLORREF clrProgressText, BOOL bProgressText);
    virtual void PaintSizeGrip(CDC* pDC, CKitStatusBar* pBar, CRect rectSizeBox);
    virtual void PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                      CKitToolbarComboBoxButton* pButton);
    virtual void PaintComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                  CKitToolbarComboBoxButton* pButton);
    virtual void PaintEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                 CKitToolbarEditBoxButton* pButton);
    virtual void PaintTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state);
    virtual void PaintButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state);
    virtual void PaintDropDownSeparator(CDC* pDC, CKitToolbarButton* pButton, CRect rect, BOOL bIsPressed,
                                        BOOL bIsHoriz);
    // Fills a selected menu item; answers the colour of its text.
    virtual COLORREF FillSelection(CDC* pDC, CKitToolbarButton* pButton, CRect rect);
    virtual void HighlightRarelyUsed(CDC* pDC, CRect rect);
    virtual COLORREF GetButtonTextColor(CKitToolbarButton* pButton, int state);
    virtual COLORREF GetCaptionTextColor();
    virtual BOOL PaintThemedPushButton(CKitButton* pButton, CDC* pDC, CRect rect, int state);
    virtual BOOL PaintThemedButtonExtra(CKitButton* pButton, CDC* pDC, CRect rect, int state);
    virtual void FillButtonControl(CDC* pDC, CKitButton* pButton, CRect rect);
    virtual void PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState);
    virtual void FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect);
    virtual void PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd);
    virtual void FillPushButton(CDC* pDC, CKitButton* pButton, CRect rect, int state);
    virtual void PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState);
    // Fills a row of a customisation list; answers the colour of its text.
    virtual COLORREF FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected);
    virtual CSize GetButtonExtraSize() const;
    virtual void PaintHeaderItemBorder(CWnd* pHeader, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void PaintHeaderSortArrow(CWnd* pHeader, CDC* pDC, CRect rectArrow, BOOL bIsUp);
    virtual void FillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void PaintTasksGroupCaption(CDC* pDC, CKitTasksGroup* pGroup, CRect rectGroup, BOOL bCanCollapse);
    virtual void OnTasksPaneReserved(int, int, int, int, int) {}
    virtual void FillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial, int nReserved);
    virtual void PaintTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bClosed);
    virtual void PaintTask(CKitTask* pTask, CDC* pDC, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsEnabled);
    virtual void PaintExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual int GetMenuImageMargin() const;
    virtual BOOL IsClassicLook() const;

    // -- the same operations under the names the bars call -----------------------------
    void OnUpdateSystemColors() { OnUpdateColors(); }
    void OnFillBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
    {
        PaintBarBackground(pDC, pBar, rectClient, rectClip);
    }
    void OnFillButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
    {
        PaintButtonInterior(pDC, pButton, rect, state);
    }
    void OnDrawButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
    {
        PaintButtonBorder(pDC, pButton, rect, state);
    }
    COLORREF GetToolbarButtonTextColor(CKitToolbarButton* pButton, int state)
    {
        return GetButtonTextColor(pButton, state);
    }
    CSize GetButtonExtraBorder() const { return GetButtonExtraSize(); }
    void OnDrawSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz)
    {
        PaintSeparator(pDC, pBar, rect, bIsHoriz);
    }
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected)
    {
        return FillCommandsListItem(pDC, rect, bIsSelected);
    }
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CKitToolbarComboBoxButton* pButton)
    {
        PaintComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
    }
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CKitToolbarComboBoxButton* pButton)
    {
        PaintComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
    }
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CKitToolbarEditBoxButton* pB)
    {
        PaintEditBorder(pDC, rect, bDisabled, bIsHighlighted, pB);
    }
    void OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) { PaintMenuBorder(pDC, pMenu, rect); }
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rect) { HighlightRarelyUsed(pDC, rect); }
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight)
    {
        PaintMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
    }
    void OnDrawStatusBarPaneBorder(CDC* pDC, CKitStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle)
    {
        PaintStatusPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
    }
    void OnDrawStatusBarProgress(CDC* pDC, CKitStatusBar* pBar, CRect rect, int nTotal, int nCurr, COLORREF clrBar,
                                 COLORREF clrDest, COLORREF clrText, BOOL bText)
    {
        PaintStatusProgress(pDC, pBar, rect, nTotal, nCurr, clrBar, clrDest, clrText, bText);
    }
    void OnDrawStatusBarSizeBox(CDC* pDC, CKitStatusBar* pBar, CRect rect) { PaintSizeGrip(pDC, pBar, rect); }

    // -- state ------------------------------------------------------------------------
    BOOL look2000 = FALSE;
    int metricA = 6;
    BOOL flatMenuButtons = FALSE;
    BOOL useXPFallback = FALSE;
    int metricB = 1;
    BOOL metricC = FALSE;
    BOOL isTemporary = FALSE;
    // Sizes the bars, menus, buttons and the tasks pane read: the fifth and
    // sixth are a task group's caption margins (across, down), the eighth
    // the gap between a task's image and its text.
    int layoutMetrics[10] = {12, 12, 15, 25, 13, 7, 12, 5, 4, 1};
    BOOL autoDelete = FALSE;

    // Read by the bars and menus.
    int m_nMenuShadowDepth = 6;
    int GetMenuShadowDepth() const { return m_nMenuShadowDepth; }
    BOOL m_bShadowHighlightedImage = FALSE;  // hot images drawn with a shadow
    BOOL m_bFadeInactiveImage = FALSE;       // images that are not hot drawn faded
    BOOL m_bMenuFlatLook = FALSE;            // menu buttons never drawn pressed or checked

protected:
    // The glyph of a caption button (the menu glyph strip's index).
    static int CaptionButtonGlyph(const CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized, BOOL bDisabled);
    static CRect CaptionButtonRect(const CKitCaptionButton* pButton);
    // The percentage of a progress pane, centred in rect, in the text colour
    // over the filled part.
    static void PaintProgressText(CDC* pDC, CRect rect, CRect filled, int nTotal, int nCurr, COLORREF clrText);

    static CKitVisualManager* s_pVisManager;
    static const CRuntimeClass* s_pRTIDefault;
};
