// CKitToolBar: the toolkit's command bar, and the bars derived from it that
// the looks tell apart (the menu bar, popup menu bars, the colour bar).
//
// A bar owns an ordered list of buttons (CKitToolbarButton and its kinds),
// filled from a TOOLBAR resource (LoadToolBar) or an id array (SetButtons).
// It lays them out along its side (one row docked, wrapped when floating),
// paints them through the current look, tracks the hot button, and posts a
// clicked button's command to its owner. At idle time the owner's routing
// enables, checks and greys the buttons (CKitToolCmdUI).
//
// Images: bars that are not locked share one set of image strips; a
// command's image index in the shared main strip is kept in one map, so a
// command shows the same image on every bar. A locked bar keeps its own
// strips and sizes.
//
// Every toolkit bar joins one process-wide list while its object lives, so
// that a change of look or colours reaches them all (GetAllToolbars).
#pragma once

#include "kit/BarNcHelper.h"
#include "kit/BarServices.h"
#include "kit/CustomizeButton.h"
#include "kit/ImageStrip.h"
#include "kit/ToolbarButton.h"
#include "kit/ToolbarDragDrop.h"
#include "mfc/Mfc.h"

#include <map>

// The toolbar control's style and the messages a bar answers for callers
// that treat it as one.
#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif
#ifndef TB_BUTTONCOUNT
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_GETBUTTONTEXT (WM_USER + 45)
#endif

// The toolkit's registered bar messages (RegisterWindowMessage by these
// names at start-up). KITTOOLBAR_POPUPMENU: a right click on a bar, to the
// docking frame (wParam the bar, lParam the screen point);
// KITTOOLBAR_RESETTOOLBAR: a bar rebuilt from its resource, to the dock
// site (wParam the resource id). The others are sent by the customise
// sheet and the menu bar.
extern const UINT KITTOOLBAR_POPUPMENU;
extern const UINT KITTOOLBAR_CUSTOMIZE;
extern const UINT KITTOOLBAR_CREATE;
extern const UINT KITTOOLBAR_DELETE;
extern const UINT KITTOOLBAR_CUSTOMIZEHELP;
extern const UINT KITTOOLBAR_RESETTOOLBAR;
extern const UINT KITTOOLBAR_RESETMENU;
extern const UINT KITTOOLBAR_SHOWREGULARMENU;
extern const UINT KITTOOLBAR_RESETCONTEXTMENU;
extern const UINT KITTOOLBAR_RESETKEYBAORD;

// The bitmaps a bar loads, one per kind of image strip (CKitToolBar::
// ImageKind): [0] cold, [1] main, [2] disabled, [3]-[5] the large cold,
// main and disabled sets, [6] menu, [7] menu-disabled; 0 means none.
struct CKitToolBarBitmapIds {
    UINT ids[8] = {};
};

class CKitToolBar : public CControlBar {
    DECLARE_SERIAL(CKitToolBar)
public:
    CKitToolBar();
    ~CKitToolBar() override;

    // -- creation and loading ---------------------------------------------------
    using CControlBar::CreateEx;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    virtual BOOL LoadBitmapEx(const CKitToolBarBitmapIds& params, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, const CKitToolBarBitmapIds& params, BOOL bLocked = FALSE);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);

    // -- the button list ----------------------------------------------------------
    int InsertButton(CKitToolbarButton* pButton, int iInsertAt = -1);
    int InsertButton(const CKitToolbarButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveButtonAt(int iIndex);
    virtual void RemoveAllButtons();
    int GetButtonCount() const { return int(m_Buttons.GetCount()); }
    CKitToolbarButton* GetButtonAt(int iIndex) const;
    int CommandToIndex(UINT nID, int iIndexFirst = 0) const;
    const CObList& GetAllButtons() const { return m_Buttons; }
    const CObList& GetOrigButtons() const { return m_OrigButtons; }
    UINT GetResourceID() const { return m_uiOriginalResID; }
    BOOL IsLocked() const { return m_bLocked; }
    virtual CRect GetItemRect(int iIndex) const;
    virtual void SetButtonStyle(int iIndex, UINT nStyle);
    // The index of the visible button (not a separator) under a client
    // point, else -1.
    virtual int HitTest(CPoint point);

    // The chevron at the end of the bar: on, an existing one takes the
    // command and text, else one is appended; off, it leaves the bar (a bar
    // without one is left alone).
    BOOL SetCustomizeButton(BOOL bSet, int iCustomizeCmdId = -1, const CString& strCustomizeText = CString());
    CCustomizeButton* GetCustomizeButton() const { return m_pCustomizeBtn; }

    // -- sizes ----------------------------------------------------------------------
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetButtonSize() { return s_sizeButton; }
    static CSize GetImageSize() { return s_sizeImage; }
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return s_bLargeIcons; }
    void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAreEnbaled = bEnable; }
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL AllowButtonExtraSize() const { return TRUE; }
    // The button size in force for this bar (menu mode, locked, large icons).
    CSize GetButtonSizeInForce() const;

    // The image strips, one set shared by the bars that are not locked and
    // one set of its own for each locked bar: main (the hot images, and all
    // images when there is no cold set), cold (images of buttons that are
    // not hot), disabled, the large sets of the three, menu and menu
    // disabled. The index of a kind is that of its bitmap id.
    enum ImageKind {
        ImagesCold = 0,
        ImagesMain = 1,
        ImagesDisabled = 2,
        ImagesLargeCold = 3,
        ImagesLarge = 4,
        ImagesLargeDisabled = 5,
        ImagesMenu = 6,
        ImagesMenuDisabled = 7,
        ImageKinds = 8
    };
    // The strip of a kind this bar holds its images in (its own when it is
    // locked, else the shared one).
    CKitImageStrip& GetStrip(ImageKind kind);
    // The strip of a kind this bar draws from: for the main, cold and
    // disabled kinds, the large set instead while large icons are on, the
    // bar is not in menu mode and that set holds images.
    CKitImageStrip& GetDrawStrip(ImageKind kind);
    // The main strip this bar draws from.
    CKitImageStrip* GetImages();
    static CKitImageStrip& GetSharedImages() { return s_Images; }
    static CKitImageStrip& GetSharedStrip(ImageKind kind) { return s_Strips[kind]; }
    // The shared main strip's image of a command, -1 when none.
    static int GetDefaultImage(UINT nID);
    static void ResetCommandImages() { s_CommandImages.clear(); }

    // -- tracking and commands ----------------------------------------------------------
    CKitToolbarButton* GetHotButton() const;
    // The first menu button whose popup is open, and its index (-1: none).
    CKitToolbarMenuButton* GetDroppedDownMenu(int* pIndex = nullptr) const;
    int GetHighlighted() const { return m_iHighlighted; }
    int GetPressed() const { return m_iButtonCapture; }
    virtual int SetHot(int iHot);
    BOOL SetHotButton(CKitToolbarButton* pButton);
    virtual BOOL ProcessCommand(CKitToolbarButton* pButton);
    virtual BOOL ProcessCommandKey(UINT nChar);
    virtual BOOL Deactivate();
    virtual void RestoreFocus();
    virtual CWnd* GetCommandTarget() const;
    virtual void ShowCommandMessageString(UINT uiCmdId);
    virtual BOOL IsMenuMode() const { return m_bMenuMode; }
    virtual BOOL CanBeClosed() const { return !m_bPermament; }
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    // A thread mouse hook that keeps hot tracking while another window
    // captures the mouse (the context-help mode). It passes every message
    // on to the hooks installed before it.
    static BOOL SetMouseHook(BOOL bSet = TRUE);
    static BOOL IsMouseHookSet() { return s_hookMouse != nullptr; }

    // -- layout ---------------------------------------------------------------------------
    int WrapToolBar(int nWidth, int nHeight = 32767);
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    virtual CSize CalcSize(BOOL bVertDock);
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    // The length a docked bar's buttons have on its side of the frame (the
    // dock bar's room less its margins and the bar's borders); 0 when the
    // bar is not docked.
    int GetDockedRoom(BOOL bHorz) const;
    virtual void AdjustLocations();
    virtual void AdjustLayout();
    // With text labels on a horizontal bar: the tallest button with its
    // label, and whether rows grow taller than a button for it.
    virtual int CalcMaxButtonHeight();
    // The short name of the button's command (the second part of its
    // string) as its text; FALSE when there is none.
    virtual BOOL LoadButtonText(CKitToolbarButton* pButton);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    BOOL IsFloatingBar() const { return IsFloating(); }

    // The borders and the inside margins; the gripper lies within the
    // leading margin (CreateEx makes room for it).
    void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    // Escape gives up the hot button and the focus.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A notification of a button's own window (a combo box or an edit on
    // the bar) goes to that button; what it lets through goes on to the
    // owner as the same command message.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The button whose combo box or edit window is hwnd (or holds it).
    CKitToolbarButton* FindWindowButton(HWND hwnd) const;
    // The button under the point names its command as the tool: its tip
    // and its fly-by prompt come from the command's string.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // -- state in the registry -------------------------------------------------------
    // Under KitBuildRegPath("KitToolBars", profile), key "KitToolBar-<id>"
    // (the index in hex follows at once when not -1): "Name", "Buttons"
    // (the archive of Serialize) and "OriginalItems" (the resource's items
    // when the state was saved). Damaged or foreign data is refused and the
    // bar keeps the buttons it has.
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1));
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1));
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1));
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // The button list, the text-labels flag, the window text.
    void Serialize(CArchive& ar) override;
    // Merges a resource that gained or lost commands since the state was
    // saved into the loaded buttons; answers whether it changed.
    virtual BOOL SmartUpdate(const CObList& lstPrevButtons);
    virtual BOOL IsResourceChanged() const { return m_bResourceWasChanged; }
    virtual BOOL RestoreOriginalState();
    virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
    // Whether saved states carry the resource's items (the workspace's
    // resource-change tracking; on by default).
    static void SetKeepOriginalItems(BOOL bKeep) { s_bKeepOriginalItems = bKeep; }
    void SetShowTextLabels(BOOL bValue);
    // The options every bar and menu shares, under
    // KitBuildRegPath("KitToolBars", profile) + "KitToolbarParameters":
    // "Tooltips", "ShortcutKeys", "LargeIcons", "MenuAnimation",
    // "RecentlyUsedMenus", "MenuShadows", "ShowAllMenusAfterDelay",
    // "Look2000" and "CommandsUsage" (the command usage counts). TRUE only
    // when all nine were written (read).
    static BOOL SaveParameters(LPCTSTR lpszProfileName = nullptr);
    static BOOL LoadParameters(LPCTSTR lpszProfileName = nullptr);
    static BOOL s_bShowTooltips;
    static BOOL s_bShowShortcutKeys;
    static int s_nMenuAnimation;
    static BOOL s_bRecentlyUsedMenus;
    static BOOL s_bShowAllMenusAfterDelay;
    BOOL AreTextLabels() const { return m_bTextLabels; }

    // -- process-wide -----------------------------------------------------------------------
    // Every toolkit bar object of the process (test each for a live window).
    static CObList& GetAllToolbars();
    // The text colour of highlighted buttons in the classic look.
    static COLORREF GetHotTextColor();
    static void SetHotTextColor(COLORREF clr);
    // A shadow beside an open menu button (the Office XP look).
    static BOOL IsMenuShadows() { return s_bMenuShadows; }
    static void SetMenuShadows(BOOL bOn) { s_bMenuShadows = bOn; }
    static BOOL IsCustomizeMode() { return KitIsCustomizeMode(); }
    // Frees the shared strips and the command image map (at exit, or
    // between tests).
    static void ReleaseSharedResources();

    // -- customise mode (ToolBarCustomize.cpp) ---------------------------------------------
    // While the Customize sheet is open every bar is customised: a press
    // selects a button (the selection is one button of one bar), a drag
    // moves it within or between bars (Ctrl copies it; dropped outside every
    // bar it is removed), the right button opens the button's context menu,
    // and a combo or edit button's right edge resizes it. Locked bars take
    // no part. With Alt-drag allowed, Alt held while dragging a button
    // customises that one gesture outside the sheet.
    //
    // Switches every bar; FALSE when the mode already has that value.
    static BOOL SetCustomizeModeForAll(BOOL bOn);
    virtual void OnCustomizeMode(BOOL bSet);
    // Greys and checks the items of the button context menu; TRUE shows it.
    virtual BOOL EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup);
    static void EnableAltCustomization(BOOL bEnable) { s_bAltCustomization = bEnable; }
    static BOOL IsAltCustomization() { return s_bAltCustomization; }
    static BOOL IsAltCustomizing() { return s_bAltCustomizing; }
    // The bar whose button is selected, or null.
    static CKitToolBar* GetSelectedToolbar() { return s_pSelToolbar; }
    int GetSelected() const { return m_iSelected; }
    int ButtonToIndex(const CKitToolbarButton* pButton) const;
    // The drop side of a button drag (called by the bar's drop target): the
    // effect a drop at the point would have, and the drop itself.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Where a button dropped at the client point goes (-1: nowhere) and the
    // mark that shows it (6 pixels across the insertion edge).
    virtual int FindDropIndex(CPoint point, CRect& rectDrag) const;
    virtual void DrawDragMarker(CDC* pDC);
    // A button dropped on itself: moved forwards by 6 pixels or more it
    // starts a group (a separator before it), backwards it ends one.
    void ToggleSeparatorByDrag(CKitToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
    // The button a drop brings (null: nothing to drop, or the user cancelled
    // its appearance).
    virtual CKitToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    int GetDropIndex() const { return m_iDragIndex; }
    const CRect& GetDropMark() const { return m_rectDrag; }
    CToolbarDropTarget& GetDropTarget() { return m_DropTarget; }
    // The strip of the user's own images (the application's; null: none).
    static void SetUserImages(CKitImageStrip* pImages) { s_pUserImages = pImages; }
    static CKitImageStrip* GetUserImages() { return s_pUserImages; }

    // The size of the images its buttons and menu items show.
    virtual CSize GetMenuImageSize() const { return s_sizeMenuImage; }
    static void SetMenuImageSize(CSize size) { s_sizeMenuImage = size; }
    static CSize GetDefaultMenuImageSize() { return s_sizeMenuImage; }

protected:
    void RebuildAccelerationKeys();
    void InvalidateButton(int nIndex);
    void SetPressed(int iIndex);
    // The strip a button draws from: disabled images for a disabled button
    // when the bar has them, cold images for a button that is not hot,
    // pressed or dropped down, the menu sets on menu-like bars, else the
    // main strip.
    // *pbDisabledStrip tells whether the strip holds disabled images.
    CKitImageStrip* ChooseButtonStrip(const CKitToolbarButton* pButton, BOOL bHighlighted, BOOL bDisabled,
                                      BOOL* pbDisabledStrip);
    // One button with the strip chosen for it; bDisabledImages: the strip
    // holds disabled images (the button is not greyed again).
    void DrawButton(CDC* pDC, CKitToolbarButton* pButton, CKitImageStrip* pImages, BOOL bHighlighted,
                    BOOL bDisabledImages);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnToolbarReset();
    afx_msg void OnToolbarCopyImage();
    afx_msg void OnToolbarDelete();
    afx_msg void OnToolbarAppearance();
    afx_msg void OnToolbarImage();
    afx_msg void OnToolbarText();
    afx_msg void OnToolbarImageAndText();
    afx_msg void OnToolbarStartGroup();
    afx_msg void OnToolbarNewMenu();
    afx_msg LRESULT OnButtonCount(WPARAM, LPARAM);
    afx_msg LRESULT OnGetItemRect(WPARAM, LPARAM);
    afx_msg LRESULT OnGetButtonText(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The customise-mode halves of the mouse handlers; TRUE when they took
    // the message.
    BOOL OnCustomizeLButtonDown(UINT nFlags, CPoint point);
    BOOL OnCustomizeMouseMove(UINT nFlags, CPoint point);
    BOOL OnCustomizeLButtonUp(UINT nFlags, CPoint point);
    void OnCustomizeContextMenu(CPoint point);
    // Selects the button at the index (-1: none) and makes this bar the
    // selected bar; the old and new selections are repainted.
    void SelectButton(int iIndex);
    // Ends a width resize; bApply gives the button its new width.
    void EndStretch(BOOL bApply);
    void DrawStretchTrack();
    // The selected button of an unlocked bar in customise mode, or null.
    CKitToolbarButton* GetSelectedButton() const;
    void DrawCustomizeSelection(CDC* pDC);
    void ToggleCustomizedMenu(CKitToolbarButton* pButton);
    static HCURSOR GetSizeCursor();

    static BOOL s_bAltCustomization;
    static BOOL s_bAltCustomizing;
    static CKitToolBar* s_pSelToolbar;
    static CKitImageStrip* s_pUserImages;
    // The bar whose button is being dragged, and the bar that took the
    // last drop of that drag.
    static CKitToolBar* s_pDraggingBar;
    static CKitToolBar* s_pLastDropBar;

    static BOOL s_bMenuShadows;
    static CSize s_sizeMenuImage;
    static COLORREF s_clrHotText;
    static CSize s_sizeButton;
    static CSize s_sizeImage;
    static BOOL s_bLargeIcons;
    static CKitImageStrip s_Strips[ImageKinds];
    static CKitImageStrip& s_Images;  // the shared main strip
    static std::map<UINT, int> s_CommandImages;
    static BOOL s_bKeepOriginalItems;
    static HHOOK s_hookMouse;
    static CKitToolBar* s_pLastHookedToolbar;
    static LRESULT CALLBACK ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam);

    CKitBarNcHelper m_Impl{this};
    CObList m_Buttons;
    CObList m_OrigButtons;
    std::map<TCHAR, CKitToolbarButton*> m_AcellKeys;
    CKitImageStrip m_StripsLocked[ImageKinds];
    CKitImageStrip& m_ImagesLocked = m_StripsLocked[ImagesMain];
    BOOL m_bLocked = FALSE;
    BOOL m_bLargeIconsAreEnbaled = TRUE;
    BOOL m_bPermament = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bLeaveTracking = FALSE;
    BOOL m_bTextLabels = FALSE;
    BOOL m_bTallRows = FALSE;
    int m_nTallRowHeight = 0;
    BOOL m_bResourceWasChanged = FALSE;
    CSize m_sizeButtonLocked{23, 22};
    CSize m_sizeImageLocked{16, 15};
    int m_iButtonCapture = -1;
    int m_iHighlighted = -1;
    int m_iHot = -1;
    int m_iImagesOffset = 0;
    UINT m_uiOriginalResID = 0;
    HWND m_hwndLastFocus = nullptr;
    CCustomizeButton* m_pCustomizeBtn = nullptr;

    // Customise mode: the selected button, the drop index and its mark, the
    // button being dragged or resized, where its drag started, whether the
    // drag copies, the width resize and its tracking rectangle.
    CToolbarDropTarget m_DropTarget;
    CPen m_penDrag;
    int m_iSelected = -1;
    int m_iDragIndex = -1;
    BOOL m_bDropOver = FALSE;  // an OLE drag is over the bar (enter to leave or drop)
    CRect m_rectDrag;
    CKitToolbarButton* m_pDragButton = nullptr;
    CPoint m_ptStartDrag{-1, -1};
    BOOL m_bIsDragCopy = FALSE;
    BOOL m_bStretchButton = FALSE;
    CRect m_rectTrack;
    HWND m_hwndPrevCapture = nullptr;
};

// The update-UI of one toolbar button: Enable greys it, SetCheck checks it
// (2: indeterminate), SetRadio checks it.
class CKitToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};
