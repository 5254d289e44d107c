#include "kit/WinXPVisualManager.h"

#include "kit/Button.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/SizingControlBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"

#include "base/Library.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitWinXPVisualManager, CKitVisualManagerXP)

namespace {

constexpr const char* kThemeModule = "UxTheme.dll";
constexpr UINT kCmdMinimize = 0xF020;
constexpr UINT kCmdClose = 0xF060;
constexpr UINT kCmdRestore = 0xF120;
constexpr int kStateDefault = 0;

HWND ThemeOwner()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : nullptr;
}

} // namespace

CKitWinXPVisualManager::CKitWinXPVisualManager(BOOL bIsTemporary) : CKitVisualManagerXP(bIsTemporary)
{
    useXPFallback = FALSE;
    const int metrics[10] = {12, 12, 15, 25, 13, 7, 12, 5, 4, 1};
    std::copy(metrics, metrics + 10, layoutMetrics);
    themeLibraryHandle = LoadLibrary(kThemeModule);
    if (themeLibraryHandle) {
        pfnOpenThemeData = reinterpret_cast<PFNOPENTHEMEDATA>(GetProcAddress(themeLibraryHandle, "OpenThemeData"));
        pfnCloseThemeData = reinterpret_cast<PFNCLOSETHEMEDATA>(GetProcAddress(themeLibraryHandle, "CloseThemeData"));
        pfnDrawThemeBackground =
            reinterpret_cast<PFNDRAWTHEMEBACKGROUND>(GetProcAddress(themeLibraryHandle, "DrawThemeBackground"));
    }
    CKitWinXPVisualManager::OnUpdateColors();
}

CKitWinXPVisualManager::~CKitWinXPVisualManager()
{
    if (themeLibraryHandle) {
        CloseThemes();
        FreeLibrary(themeLibraryHandle);
        themeLibraryHandle = nullptr;
    }
}

BOOL CKitWinXPVisualManager::IsThemeActive()
{
    if (auto* pCurrent = DYNAMIC_DOWNCAST(CKitWinXPVisualManager, GetActiveManagerIfAny()))
        return pCurrent->themeWindow != nullptr;
    CKitWinXPVisualManager probe(TRUE);
    return probe.themeWindow != nullptr;
}

void CKitWinXPVisualManager::CloseThemes()
{
    if (!pfnCloseThemeData)
        return;
    for (HTHEME hTheme : {themeToolbar, themeRebar, themeButton, themeStatus, themeWindow, themeComboBox,
                          themeProgress, themeHeader, themeScrollBar, themeExplorerBar, themeTreeView}) {
        if (hTheme)
            pfnCloseThemeData(hTheme);
    }
}

void CKitWinXPVisualManager::OnUpdateColors()
{
    CKitVisualManagerXP::OnUpdateColors();
    useXPFallback = TRUE;
    if (!themeLibraryHandle)
        return;
    CloseThemes();
    HTHEME* const handles[] = {&themeToolbar, &themeButton,   &themeStatus,   &themeWindow,
                               &themeRebar,   &themeComboBox, &themeProgress, &themeHeader,
                               &themeScrollBar, &themeExplorerBar, &themeTreeView};
    for (HTHEME* p : handles)
        *p = nullptr;
    if (!pfnOpenThemeData || !pfnCloseThemeData || !pfnDrawThemeBackground)
        return;
    const wchar_t* const names[] = {L"TOOLBAR", L"BUTTON",   L"STATUS",    L"WINDOW",      L"REBAR",   L"COMBOBOX",
                                    L"PROGRESS", L"HEADER", L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW"};
    const HWND hOwner = ThemeOwner();
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        *handles[i] = pfnOpenThemeData(hOwner, names[i]);
    if (themeWindow)
        useXPFallback = FALSE;
}

BOOL CKitWinXPVisualManager::DrawPart(HTHEME hTheme, CDC* pDC, int nPart, int nState, CRect rect)
{
    if (!hTheme || !pfnDrawThemeBackground)
        return FALSE;
    return pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &rect, nullptr) == S_OK;
}

// -- bars ---------------------------------------------------------------------------------

void CKitWinXPVisualManager::PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
{
    if (themeWindow && DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar) && !officeXPMenus) {
        pDC->FillRect(rectClient, CBrush::FromHandle(GetSysColorBrush(COLOR_MENU)));
        return;
    }
    CKitVisualManagerXP::PaintBarBackground(pDC, pBar, rectClient, rectClip);
}

void CKitWinXPVisualManager::PaintMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect)
{
    if (themeWindow && !officeXPMenus)
        CKitVisualManager::PaintMenuBorder(pDC, pMenu, rect);
    else
        CKitVisualManagerXP::PaintMenuBorder(pDC, pMenu, rect);
}

void CKitWinXPVisualManager::PaintBarGripper(CDC* pDC, CRect rect, BOOL bHorz, CControlBar* pBar)
{
    if (!themeRebar) {
        CKitVisualManagerXP::PaintBarGripper(pDC, rect, bHorz, pBar);
        return;
    }
    auto* pSizing = DYNAMIC_DOWNCAST(CKitSizingControlBar, pBar);
    CString text;
    if (pSizing && pSizing->GetSafeHwnd())
        pSizing->GetWindowText(text);
    CRect strip = rect;
    if (!text.IsEmpty()) {
        // The gripper at the leading end, the caption beside it.
        if (bHorz)
            strip.right = strip.left + 6;
        else
            strip.bottom = strip.top + 6;
    }
    DrawPart(themeRebar, pDC, bHorz ? RP_GRIPPER : RP_GRIPPERVERT, kStateDefault, strip);
    if (text.IsEmpty())
        return;
    text = " " + text + " ";
    CFont* pOld = pDC->SelectObject(bHorz ? &kitShared.fontRegular : &kitShared.fontVertical);
    const COLORREF oldText = pDC->SetTextColor(kitShared.colorText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    if (bHorz)
        rectText.left = strip.right;
    else
        rectText.top = strip.bottom;
    pDC->DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOld);
}

void CKitWinXPVisualManager::PaintSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (!DrawPart(themeToolbar, pDC, bIsHoriz ? TP_SEPARATOR : TP_SEPARATORVERT, kStateDefault, rect))
        CKitVisualManagerXP::PaintSeparator(pDC, pBar, rect, bIsHoriz);
}

void CKitWinXPVisualManager::PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz,
                                                BOOL bMaximized, BOOL bDisabled)
{
    if (!themeButton) {
        CKitVisualManagerXP::PaintCaptionButton(pDC, pButton, bHorz, bMaximized, bDisabled);
        return;
    }
    const CRect rect = CaptionButtonRect(pButton);
    const BOOL bDown = pButton->m_bPushed && pButton->m_bFocused;
    const int state = bDown ? PBS_PRESSED : pButton->m_bFocused ? PBS_HOT : PBS_NORMAL;
    DrawPart(themeButton, pDC, BP_PUSHBUTTON, state, rect);
    CPoint pt = rect.TopLeft() + CPoint(2, 2);
    if (bDown)
        pt.Offset(1, 1);
    CKitMenuGlyphs::Draw(pDC, CaptionButtonGlyph(pButton, bHorz, bMaximized, bDisabled), pt);
}

void CKitWinXPVisualManager::PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                   BOOL bHighlight)
{
    int part = 0;
    switch (uiSystemCommand) {
    case kCmdMinimize: part = WP_MDIMINBUTTON; break;
    case kCmdClose: part = WP_MDICLOSEBUTTON; break;
    case kCmdRestore: part = WP_MDIRESTOREBUTTON; break;
    default: return;
    }
    int state = MINBS_NORMAL;
    if (nStyle & TBBS_DISABLED)
        state = MINBS_DISABLED;
    else if (nStyle & TBBS_PRESSED)
        state = MINBS_PUSHED;
    else if (bHighlight)
        state = MINBS_HOT;
    if (!DrawPart(themeWindow, pDC, part, state, rect))
        CKitVisualManagerXP::PaintMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
}

// -- status bar ---------------------------------------------------------------------------

void CKitWinXPVisualManager::PaintStatusPaneBorder(CDC* pDC, CKitStatusBar* pBar, CRect rectPane, UINT uiID,
                                                   UINT nStyle)
{
    if (!DrawPart(themeStatus, pDC, SP_PANE, kStateDefault, rectPane))
        CKitVisualManagerXP::PaintStatusPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

void CKitWinXPVisualManager::PaintStatusProgress(CDC* pDC, CKitStatusBar* pBar, CRect rect, int nTotal, int nCurr,
                                                 COLORREF clrBar, COLORREF clrDest, COLORREF clrText, BOOL bText)
{
    if (!themeProgress || nTotal == 0) {
        CKitVisualManager::PaintStatusProgress(pDC, pBar, rect, nTotal, nCurr, clrBar, clrDest, clrText, bText);
        return;
    }
    DrawPart(themeProgress, pDC, PP_BAR, kStateDefault, rect);
    CRect filled = rect;
    filled.right = rect.left + int(static_cast<long long>(rect.Width()) * nCurr / nTotal);
    if (!filled.IsRectEmpty())
        DrawPart(themeProgress, pDC, PP_CHUNK, kStateDefault, filled);
    if (bText)
        PaintProgressText(pDC, rect, filled, nTotal, nCurr, clrText);
}

void CKitWinXPVisualManager::PaintSizeGrip(CDC* pDC, CKitStatusBar* pBar, CRect rect)
{
    if (!DrawPart(themeScrollBar, pDC, SBP_SIZEBOX, SZB_RIGHTALIGN, rect))
        CKitVisualManager::PaintSizeGrip(pDC, pBar, rect);
}

// -- combo and edit boxes -----------------------------------------------------------------

void CKitWinXPVisualManager::PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                  BOOL bIsHighlighted, CKitToolbarComboBoxButton* pButton)
{
    const int state = bDisabled ? CBXS_DISABLED : bIsDropped ? CBXS_PRESSED : bIsHighlighted ? CBXS_HOT : CBXS_NORMAL;
    if (!DrawPart(themeComboBox, pDC, CP_DROPDOWNBUTTON, state, rect))
        CKitVisualManagerXP::PaintComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

void CKitWinXPVisualManager::PaintComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                              BOOL bIsHighlighted, CKitToolbarComboBoxButton* pButton)
{
    if (!themeWindow) {
        CKitVisualManagerXP::PaintComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    if (bIsDropped || bIsHighlighted) {
        rect.DeflateRect(1, 1);
        const COLORREF clr = GetSysColor(COLOR_HIGHLIGHT);
        pDC->Draw3dRect(rect, clr, clr);
    }
}

void CKitWinXPVisualManager::PaintEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                             CKitToolbarEditBoxButton* pButton)
{
    if (!themeWindow) {
        CKitVisualManagerXP::PaintEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    if (bIsHighlighted) {
        const COLORREF clr = GetSysColor(COLOR_HIGHLIGHT);
        pDC->Draw3dRect(rect, clr, clr);
    }
}

// -- toolbar buttons and menu items -------------------------------------------------------

void CKitWinXPVisualManager::PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
{
    if (!themeToolbar || DYNAMIC_DOWNCAST(CKitPopupMenuBar, pButton->m_pParentBar)) {
        CKitVisualManagerXP::PaintButtonInterior(pDC, pButton, rect, state);
        return;
    }
    int part = TS_NORMAL;
    if (pButton->m_nStyle & TBBS_PRESSED)
        part = TS_PRESSED;
    else if (state == ButtonsIsHighlighted)
        part = TS_HOT;
    if (pButton->m_nStyle & TBBS_CHECKED)
        part = state == ButtonsIsHighlighted ? TS_HOTCHECKED : TS_CHECKED;
    if (pButton->m_nStyle & TBBS_DISABLED)
        part = TS_DISABLED;
    if (part == TS_NORMAL && state == ButtonsIsRegular)
        return;   // a plain button shows the bar through it
    DrawPart(themeToolbar, pDC, TP_BUTTON, part, rect);
}

void CKitWinXPVisualManager::PaintButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
{
    if (!themeToolbar || DYNAMIC_DOWNCAST(CKitPopupMenuBar, pButton->m_pParentBar))
        CKitVisualManagerXP::PaintButtonBorder(pDC, pButton, rect, state);
}

void CKitWinXPVisualManager::PaintDropDownSeparator(CDC* pDC, CKitToolbarButton* pButton, CRect rect,
                                                    BOOL bIsPressed, BOOL bIsHoriz)
{
    if (!themeToolbar) {
        CKitVisualManager::PaintDropDownSeparator(pDC, pButton, rect, bIsPressed, bIsHoriz);
        return;
    }
    rect.InflateRect(2, 2);
    DrawPart(themeToolbar, pDC, bIsHoriz ? TP_SEPARATOR : TP_SEPARATORVERT, kStateDefault, rect);
}

COLORREF CKitWinXPVisualManager::FillSelection(CDC* pDC, CKitToolbarButton* pButton, CRect rect)
{
    if (themeWindow && !officeXPMenus)
        return CKitVisualManager::FillSelection(pDC, pButton, rect);
    return CKitVisualManagerXP::FillSelection(pDC, pButton, rect);
}

// -- push buttons -------------------------------------------------------------------------

int CKitWinXPVisualManager::ButtonWindowState(CKitButton* pButton, UINT uiState)
{
    if (!pButton)
        return PBS_NORMAL;
    if ((pButton->GetSafeHwnd() && !pButton->IsWindowEnabled()) || (uiState & ODS_DISABLED))
        return PBS_DISABLED;
    const BOOL bChecked = pButton->GetSafeHwnd() && pButton->SendMessage(BM_GETCHECK) == BST_CHECKED;
    if ((pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & ODS_SELECTED) || bChecked)
        return PBS_PRESSED;
    return pButton->IsHighlighted() ? PBS_HOT : PBS_NORMAL;
}

BOOL CKitWinXPVisualManager::PaintThemedPushButton(CKitButton*, CDC* pDC, CRect rect, int state)
{
    const int part = state == ButtonsIsHighlighted ? PBS_HOT : state == ButtonsIsPressed ? PBS_PRESSED : PBS_NORMAL;
    return DrawPart(themeButton, pDC, BP_PUSHBUTTON, part, rect);
}

BOOL CKitWinXPVisualManager::PaintThemedButtonFace(CDC* pDC, CRect rect, CWnd* pWnd, int)
{
    if (!themeButton)
        return FALSE;
    int state = PBS_NORMAL;
    if (pWnd && pWnd->GetSafeHwnd()) {
        if (!pWnd->IsWindowEnabled())
            state = PBS_DISABLED;
        else if (pWnd->SendMessage(BM_GETCHECK) == BST_CHECKED)
            state = PBS_PRESSED;
    }
    return DrawPart(themeButton, pDC, BP_PUSHBUTTON, state, rect);
}

void CKitWinXPVisualManager::FillButtonControl(CDC* pDC, CKitButton* pButton, CRect rect)
{
    if (!themeButton)
        CKitVisualManagerXP::FillButtonControl(pDC, pButton, rect);
    else
        pDC->FillRect(rect, &kitShared.brushFace);   // under the part's rounded corners
}

void CKitWinXPVisualManager::PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState)
{
    if (!themeButton || (pButton && pButton->m_nFlatStyle != CKitButton::BUTTONSTYLE_3D &&
                         !pButton->IsHighlighted() && !pButton->IsPushed() && !(uiState & ODS_SELECTED))) {
        // Flat buttons at rest show the dialog through them.
        CKitVisualManagerXP::PaintButtonControlBorder(pButton, pDC, rect, uiState);
        return;
    }
    DrawPart(themeButton, pDC, BP_PUSHBUTTON, ButtonWindowState(pButton, uiState), rect);
    rect.DeflateRect(2, 2);
    if (ButtonWindowState(pButton, uiState) == PBS_PRESSED && pButton)
        rect.OffsetRect(pButton->m_sizePushOffset.cx, pButton->m_sizePushOffset.cy);
}

void CKitWinXPVisualManager::FillPushButton(CDC* pDC, CKitButton* pButton, CRect rect, int state)
{
    if (!themeButton)
        CKitVisualManagerXP::FillPushButton(pDC, pButton, rect, state);
}

void CKitWinXPVisualManager::PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState)
{
    if (!DrawPart(themeButton, pDC, BP_PUSHBUTTON, ButtonWindowState(pButton, uiState), rect))
        CKitVisualManagerXP::PaintPushButtonBorder(pDC, rect, pButton, uiState);
}

COLORREF CKitWinXPVisualManager::FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (!themeWindow)
        return CKitVisualManagerXP::FillCommandsListItem(pDC, rect, bIsSelected);
    pDC->FillRect(rect, CBrush::FromHandle(GetSysColorBrush(COLOR_MENU)));
    return GetSysColor(COLOR_MENUTEXT);
}

CSize CKitWinXPVisualManager::GetButtonExtraSize() const { return themeWindow ? CSize(2, 2) : CSize(0, 0); }

// -- header items -------------------------------------------------------------------------

void CKitWinXPVisualManager::PaintHeaderItemBorder(CWnd* pHeader, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                   BOOL bIsHighlighted)
{
    const int state = bIsPressed ? HIS_PRESSED : bIsHighlighted ? HIS_HOT : HIS_NORMAL;
    if (!DrawPart(themeHeader, pDC, HP_HEADERITEM, state, rect))
        CKitVisualManager::PaintHeaderItemBorder(pHeader, pDC, rect, bIsPressed, bIsHighlighted);
}

void CKitWinXPVisualManager::PaintHeaderSortArrow(CWnd* pHeader, CDC* pDC, CRect rect, BOOL bIsUp)
{
    if (!themeHeader) {
        CKitVisualManager::PaintHeaderSortArrow(pHeader, pDC, rect, bIsUp);
        return;
    }
    const int mid = (rect.left + rect.right) / 2;
    POINT points[3];
    if (bIsUp) {
        points[0] = {mid, rect.top};
        points[1] = {rect.right, rect.bottom};
        points[2] = {rect.left, rect.bottom};
    } else {
        points[0] = {rect.left, rect.top};
        points[1] = {rect.right, rect.top};
        points[2] = {mid, rect.bottom};
    }
    CBrush brush(kitShared.colorShadow);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    pDC->Polygon(points, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// -- tasks pane ---------------------------------------------------------------------------

void CKitWinXPVisualManager::FillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (!DrawPart(themeExplorerBar, pDC, EBP_HEADERBACKGROUND, kStateDefault, rect))
        CKitVisualManager::FillTasksPaneBackground(pDC, rect);
}

void CKitWinXPVisualManager::PaintTasksGroupCaption(CDC* pDC, CKitTasksGroup* pGroup, CRect rect, BOOL bCanCollapse)
{
    if (!themeExplorerBar) {
        CKitVisualManagerXP::PaintTasksGroupCaption(pDC, pGroup, rect, bCanCollapse);
        return;
    }
    DrawPart(themeExplorerBar, pDC, pGroup->m_bIsSpecial ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD,
             kStateDefault, rect);
    if (bCanCollapse) {
        const int side = rect.Height();
        CRect mark(rect.right - side, rect.top, rect.right, rect.bottom);
        const int part = pGroup->m_bIsSpecial ? EBP_SPECIALGROUPCOLLAPSE : EBP_NORMALGROUPCOLLAPSE;
        DrawPart(themeExplorerBar, pDC, part, 1, mark);
    }
    // The text as the classic look places it, over the themed head.
    CFont* pOld = pDC->SelectObject(&kitShared.fontBold);
    const COLORREF oldText = pDC->SetTextColor(GetSysColor(pGroup->m_bIsSpecial ? COLOR_WINDOW : COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    int left = rect.left + (pGroup->m_nCaptionHOffset == -1 ? layoutMetrics[4] : pGroup->m_nCaptionHOffset);
    if (pGroup->m_hIcon && pGroup->m_sizeIcon.cx <= rect.Width()) {
        pDC->DrawState(CPoint(rect.left + 1, rect.bottom - pGroup->m_sizeIcon.cy), pGroup->m_sizeIcon,
                       pGroup->m_hIcon, DSS_NORMAL);
        left = rect.left + pGroup->m_sizeIcon.cx + 10;
    }
    CRect rectText(left, rect.top + (pGroup->m_nCaptionVOffset == -1 ? layoutMetrics[5] : pGroup->m_nCaptionVOffset),
                   rect.right, rect.bottom);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOld);
}

void CKitWinXPVisualManager::FillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial, int nReserved)
{
    if (!DrawPart(themeExplorerBar, pDC, bSpecial ? EBP_SPECIALGROUPBACKGROUND : EBP_NORMALGROUPBACKGROUND,
                  kStateDefault, rect))
        CKitVisualManagerXP::FillTasksGroupInterior(pDC, rect, bSpecial, nReserved);
}

void CKitWinXPVisualManager::PaintTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bClosed)
{
    if (!DrawPart(themeExplorerBar, pDC, bSpecial ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD, kStateDefault, rect))
        CKitVisualManager::PaintTasksGroupFrame(pDC, rect, bSpecial, bClosed);
}

void CKitWinXPVisualManager::PaintExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (!DrawPart(themeTreeView, pDC, TVP_GLYPH, bIsOpened ? GLPS_OPENED : GLPS_CLOSED, rect))
        CKitVisualManager::PaintExpandBox(pDC, rect, bIsOpened, colorBox);
}
