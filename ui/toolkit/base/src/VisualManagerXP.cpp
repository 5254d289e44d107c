#include "kit/VisualManagerXP.h"

#include "kit/Button.h"
#include "kit/MenuGlyphs.h"
#include "kit/MenuBar.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/SizingControlBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitVisualManagerXP, CKitVisualManager)

BOOL CKitVisualManagerXP::s_bFlatEdits = FALSE;

namespace {

constexpr UINT kCmdMinimize = 0xF020;
constexpr UINT kCmdClose = 0xF060;
constexpr UINT kCmdRestore = 0xF120;
constexpr int kMenuShadowDepth = 4;
constexpr int kGripperEndGap = 6;
constexpr int kSizingGripperInset = 4;
constexpr int kMinTearOffGrip = 20;

void Frame(CDC* pDC, const CRect& rect, COLORREF clr) { pDC->Draw3dRect(rect, clr, clr); }

BOOL InPopupMenu(CKitToolbarButton* pButton)
{
    return pButton && DYNAMIC_DOWNCAST(CKitPopupMenuBar, pButton->m_pParentBar) != nullptr;
}

} // namespace

CKitVisualManagerXP::CKitVisualManagerXP(BOOL bIsTemporary) : CKitVisualManager(bIsTemporary)
{
    look2000 = TRUE;
    metricA = 4;
    flatMenuButtons = TRUE;
    useXPFallback = TRUE;
    metricB = 0;
    metricC = TRUE;
    const int metrics[10] = {4, 4, 4, 0, 0, 0, 12, 5, 4, 0};
    std::copy(metrics, metrics + 10, layoutMetrics);
    CKitVisualManagerXP::OnUpdateColors();
}

CKitVisualManagerXP::~CKitVisualManagerXP() = default;

// -- the colour scheme --------------------------------------------------------------------

void CKitVisualManagerXP::OnUpdateColors()
{
    brushBarFace.DeleteObject();
    brushMenuLight.DeleteObject();
    brushHighlightArea.DeleteObject();
    brushHighlightDark.DeleteObject();
    brushHighlightChecked.DeleteObject();
    brushFaceLight.DeleteObject();
    penSeparator.DeleteObject();

    const COLORREF face = kitShared.colorFace, window = GetSysColor(COLOR_WINDOW);
    const COLORREF sel = kitShared.colorSelection, shadow = kitShared.colorShadow;
    if (kitShared.bitsPerPixel <= 8) {
        colorMenuLight = window;
        colorBarFace = colorHighlightArea = colorHighlightDark = face;
        colorHighlightChecked = window;
        colorDarkFace = kitShared.colorDarkShadow;
        colorFaceLight = face;
        colorSeparator = colorPaneBorder = shadow;
        colorMenuBorder = kitShared.colorDarkShadow;
        colorPushButtonBorder = shadow;
    } else {
        using P = CKitEffectsPainter;
        double h = 0, s = 0, l = 0;
        P::RGBToHSL(face, &h, &s, &l);
        colorMenuLight = P::ScaleColorF(window, 0.976, 0.973, 0.969);
        double s2 = 0;
        if (s >= 0.1)
            s2 = std::min(1.0, 2 * s);
        else if (s > 0)
            s2 = std::min(1.0, s + 0.1);
        colorFaceLight = P::HLSToRGB(h, std::min(1.0, (l + 1) * 0.5), s2);
        colorBarFace = l <= 0.9 ? P::HLSToRGB(h, l * 1.03, s) : face;
        colorDarkFace = P::HLSToRGB(h, l * 0.4, s);
        auto mix = [&](int nWeight) {
            auto c = [&](int a, int b) { return BYTE((a + nWeight * b) / (nWeight + 1)); };
            return RGB(c(GetRValue(sel), GetRValue(colorMenuLight)), c(GetGValue(sel), GetGValue(colorMenuLight)),
                       c(GetBValue(sel), GetBValue(colorMenuLight)));
        };
        colorHighlightArea = P::ScaleColor(mix(2), 110);
        colorHighlightDark = P::ScaleColorF(colorHighlightArea, 0.87, 0.87, 0.87);
        colorHighlightChecked = P::ScaleColor(mix(5), 100);
        colorSeparator = P::ScaleColorF(face, 0.86, 0.86, 0.86);
        colorPaneBorder = P::ScaleColor(face, 108);
        colorMenuBorder = P::ScaleColor(face, 55);
        colorPushButtonBorder = P::ScaleColor(shadow, 110);
    }
    brushBarFace.CreateSolidBrush(colorBarFace);
    brushMenuLight.CreateSolidBrush(colorMenuLight);
    brushHighlightArea.CreateSolidBrush(colorHighlightArea);
    brushHighlightDark.CreateSolidBrush(colorHighlightDark);
    brushHighlightChecked.CreateSolidBrush(colorHighlightChecked);
    brushFaceLight.CreateSolidBrush(colorFaceLight);
    penSeparator.CreatePen(PS_SOLID, 1, colorSeparator);
    colorSelectionFrame = GetSysColor(COLOR_HIGHLIGHT);
}

void CKitVisualManagerXP::CreatePatternBrushes()
{
    WORD stripes[8], dots[8];
    for (int i = 0; i < 8; ++i) {
        stripes[i] = (i % 2) ? 0x00 : 0xFF;
        dots[i] = 0xAA;
    }
    CBitmap bmpStripes, bmpDots;
    bmpStripes.CreateBitmap(8, 8, 1, 1, stripes);
    bmpDots.CreateBitmap(8, 8, 1, 1, dots);
    brushTearOffStripes.DeleteObject();
    brushGripperDots.DeleteObject();
    brushTearOffStripes.CreatePatternBrush(&bmpStripes);
    brushGripperDots.CreatePatternBrush(&bmpDots);
}

void CKitVisualManagerXP::FillPattern(CDC* pDC, CRect rect, CBrush& brush, COLORREF clrSet, COLORREF clrClear)
{
    if (!brush.GetSafeHandle())
        CreatePatternBrushes();
    rect.NormalizeRect();
    const COLORREF oldBk = pDC->SetBkColor(clrSet);
    const COLORREF oldText = pDC->SetTextColor(clrClear);
    pDC->FillRect(rect, &brush);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
}

COLORREF CKitVisualManagerXP::TextOnHighlight() const
{
    const bool light = GetRValue(colorHighlightArea) > 128 && GetGValue(colorHighlightArea) > 128 &&
                       GetBValue(colorHighlightArea) > 128;
    return light ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

int CKitVisualManagerXP::MenuImageColumn(CControlBar* pBar) const
{
    const CKitToolBar* pToolBar = DYNAMIC_DOWNCAST(CKitToolBar, pBar);
    const int width = pToolBar ? pToolBar->GetMenuImageSize().cx : 16;
    return width + 2 * GetMenuImageMargin() + 1;
}

// -- bars ---------------------------------------------------------------------------------

void CKitVisualManagerXP::PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
{
    const CRect fill = rectClip.IsRectEmpty() ? rectClient : rectClip;
    if (DYNAMIC_DOWNCAST(CKitMenuBar, pBar)) {
        CKitVisualManager::PaintBarBackground(pDC, pBar, rectClient, rectClip);
    } else if (auto* pColorBar = DYNAMIC_DOWNCAST(CKitColorBar, pBar)) {
        pDC->FillRect(fill, pColorBar->m_bIsPopup ? &brushMenuLight : &brushBarFace);
    } else if (DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar)) {
        pDC->FillRect(fill, &brushMenuLight);
        CRect column = rectClient;
        column.right = column.left + MenuImageColumn(pBar);
        pDC->FillRect(column, &brushBarFace);
    } else if (DYNAMIC_DOWNCAST(CKitToolBar, pBar)) {
        pDC->FillRect(fill, &brushBarFace);
    } else {
        CKitVisualManager::PaintBarBackground(pDC, pBar, rectClient, rectClip);
    }
}

void CKitVisualManagerXP::PaintBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect)
{
    const DWORD style = pBar ? pBar->GetBarStyle() : 0;
    const COLORREF face = kitShared.colorFace;
    if (style & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), face);
    if (style & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, face);
    if (style & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), face);
    if (style & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, face);
    if (style & CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & CBRS_BORDER_TOP)
        ++rect.top;
    if (style & CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

void CKitVisualManagerXP::PaintMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect)
{
    Frame(pDC, rect, colorMenuBorder);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    Frame(pDC, inner, colorMenuLight);
    pDC->FillRect(CRect(rect.left + 1, rect.top + 1, rect.left + 2, rect.bottom - 1), &brushBarFace);
    if (!connectMenuToButton || !pMenu || pMenu->IsTornOff())
        return;
    CKitToolbarMenuButton* pButton = pMenu->GetParentButton();
    if (!pButton || !pButton->IsBorderOpenedToMenu())
        return;
    const CRect btn = pButton->Rect();
    CRect gap;
    switch (pButton->GetDropDirection()) {
    case 1: gap = CRect(rect.left + 1, rect.top, rect.left + btn.Width() - 2, rect.top + 1); break;
    case 2: gap = CRect(rect.left + 1, rect.bottom - 1, rect.left + btn.Width() - 2, rect.bottom); break;
    case 3: gap = CRect(rect.left, rect.top + 1, rect.left + 1, rect.top + btn.Height() - 2); break;
    case 4: gap = CRect(rect.right - 1, rect.top + 1, rect.right, rect.top + btn.Height() - 2); break;
    default: return;
    }
    pDC->FillRect(gap, &brushBarFace);
}

void CKitVisualManagerXP::PaintBarGripper(CDC* pDC, CRect rect, BOOL bHorz, CControlBar* pBar)
{
    if (!brushTearOffStripes.GetSafeHandle())
        CreatePatternBrushes();
    if (auto* pSizing = DYNAMIC_DOWNCAST(CKitSizingControlBar, pBar)) {
        CRect strip = rect;
        if (bHorz)
            strip.DeflateRect(kSizingGripperInset, 0);
        else
            strip.DeflateRect(0, kSizingGripperInset);
        FillPattern(pDC, strip, bHorz ? brushGripperDots : brushTearOffStripes, colorPushButtonBorder,
                    kitShared.colorFace);
        CString text;
        if (pSizing->GetSafeHwnd())
            pSizing->GetWindowText(text);
        if (!text.IsEmpty()) {
            text = " " + text + " ";
            CFont* pOld = pDC->SelectObject(bHorz ? &kitShared.fontRegular : &kitShared.fontVertical);
            const COLORREF oldText = pDC->SetTextColor(kitShared.colorText);
            const COLORREF oldBk = pDC->SetBkColor(kitShared.colorFace);
            CRect rectText = rect;
            pDC->DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            pDC->SetBkColor(oldBk);
            pDC->SetTextColor(oldText);
            pDC->SelectObject(pOld);
        }
        return;
    }
    CRect strip = rect;
    if (bHorz)
        strip.DeflateRect(rect.Width() / 2 + 2, kGripperEndGap);
    else
        strip.DeflateRect(kGripperEndGap, rect.Height() / 2 + 2);
    const COLORREF clear = DYNAMIC_DOWNCAST(CKitMenuBar, pBar) ? kitShared.colorFace : colorBarFace;
    FillPattern(pDC, strip, bHorz ? brushTearOffStripes : brushGripperDots, colorPushButtonBorder, clear);
}

void CKitVisualManagerXP::PaintSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CPen* pOld = pDC->SelectObject(&penSeparator);
    if (bIsHoriz) {
        const int x = (rect.left + rect.right) / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
    } else {
        const int y = (rect.top + rect.bottom) / 2;
        int left = rect.left, right = rect.right;
        if (DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar) && !DYNAMIC_DOWNCAST(CKitColorBar, pBar)) {
            const CKitToolBar* pToolBar = static_cast<CKitToolBar*>(pBar);
            left = rect.left + pToolBar->GetMenuImageSize().cx + GetMenuImageMargin() + 1;
            right = 32767;
        }
        pDC->MoveTo(left, y);
        pDC->LineTo(right, y);
    }
    pDC->SelectObject(pOld);
}

void CKitVisualManagerXP::PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                                             BOOL bDisabled)
{
    CRect rect = CaptionButtonRect(pButton);
    const int glyph = CaptionButtonGlyph(pButton, bHorz, bMaximized, bDisabled);
    const BOOL bDown = pButton->m_bPushed && pButton->m_bFocused;
    if ((pButton->m_bFocused || pButton->m_bPushed) &&
        (!bDisabled || pButton->m_nHit == CKitCaptionButton::HitHide)) {
        pDC->FillRect(rect, bDown ? &brushHighlightDark : &brushHighlightArea);
        Frame(pDC, rect, colorSelectionFrame);
    }
    CPoint pt = rect.TopLeft() + CPoint(2, 2);
    if (bDown)
        pt.Offset(1, 1);
    CKitMenuGlyphs::Draw(pDC, glyph, pt);
}

void CKitVisualManagerXP::PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                BOOL bHighlight)
{
    int normal, grey, white;
    switch (uiSystemCommand) {
    case kCmdMinimize: normal = CKitMenuGlyphs::MinimiseBlack, grey = CKitMenuGlyphs::MinimiseGrey,
                       white = CKitMenuGlyphs::MinimiseWhite; break;
    case kCmdClose: normal = CKitMenuGlyphs::CloseBlack, grey = CKitMenuGlyphs::CloseGrey,
                    white = CKitMenuGlyphs::CloseWhite; break;
    case kCmdRestore: normal = CKitMenuGlyphs::RestoreBlack, grey = CKitMenuGlyphs::RestoreGrey,
                      white = CKitMenuGlyphs::RestoreWhite; break;
    default: return;
    }
    const BOOL bDisabled = (nStyle & TBBS_DISABLED) != 0, bPressed = (nStyle & TBBS_PRESSED) != 0;
    int glyph = normal;
    if (bDisabled)
        glyph = grey;
    else if (bHighlight && bPressed)
        glyph = white;
    if (bHighlight && !bDisabled) {
        pDC->FillRect(rect, bPressed ? &brushHighlightDark : &brushHighlightArea);
        Frame(pDC, rect, colorSelectionFrame);
    }
    const CSize size = CKitMenuGlyphs::GetSize();
    CKitMenuGlyphs::Draw(pDC, glyph,
                         CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2));
}

void CKitVisualManagerXP::PaintStatusPaneBorder(CDC* pDC, CKitStatusBar*, CRect rectPane, UINT, UINT nStyle)
{
    if (nStyle & SBPS_NOBORDERS)
        return;
    if (nStyle & SBPS_POPOUT)
        CKitEffectsPainter(*pDC).HighlightRect(rectPane);
    Frame(pDC, rectPane, colorPaneBorder);
}

// -- combo and edit boxes, tear-off captions ----------------------------------------------

void CKitVisualManagerXP::PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CKitToolbarComboBoxButton* pButton)
{
    if (!bIsDropped && !bIsHighlighted) {
        pDC->FillRect(rect, &kitShared.brushFace);
        Frame(pDC, rect, kitShared.colorHighlight);
    } else {
        pDC->FillRect(rect, bIsDropped ? &brushHighlightDark : &brushHighlightArea);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colorSelectionFrame);
    }
    int glyph = bDisabled ? CKitMenuGlyphs::DownGrey : CKitMenuGlyphs::DownBlack;
    if (bIsDropped)
        glyph = CKitMenuGlyphs::DownWhite;
    const CSize size = CKitMenuGlyphs::GetSize();
    CKitMenuGlyphs::Draw(pDC, glyph,
                         CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2));
    (void)pButton;
}

void CKitVisualManagerXP::PaintComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted,
                                           CKitToolbarComboBoxButton*)
{
    if (!bIsDropped && !bIsHighlighted)
        return;
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, colorSelectionFrame);
}

void CKitVisualManagerXP::PaintEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                          CKitToolbarEditBoxButton* pButton)
{
    if (!s_bFlatEdits) {
        CKitVisualManager::PaintEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    if (bIsHighlighted)
        Frame(pDC, rect, colorSelectionFrame);
}

void CKitVisualManagerXP::PaintTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    pDC->FillRect(rect, &brushMenuLight);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    pDC->FillRect(inner, bIsActive ? &brushHighlightArea : &brushBarFace);
    const int width = std::max(kMinTearOffGrip, 2 * rect.Height());
    CRect grip(inner.CenterPoint().x - width / 2, inner.top + 1, inner.CenterPoint().x + width / 2, inner.bottom - 1);
    FillPattern(pDC, grip, brushTearOffStripes, bIsActive ? kitShared.colorDarkShadow : kitShared.colorShadow,
                bIsActive ? colorHighlightArea : colorBarFace);
    if (bIsActive)
        Frame(pDC, rect, kitShared.colorDarkShadow);
}

// -- toolbar buttons and menu items -------------------------------------------------------

void CKitVisualManagerXP::GetMenuShadowRect(CKitToolbarMenuButton* pButton, CRect& rect)
{
    switch (pButton ? pButton->GetDropDirection() : 0) {
    case 1: rect.bottom += kMenuShadowDepth; break;
    case 2: rect.top -= kMenuShadowDepth; break;
    case 3: rect.right += kMenuShadowDepth; break;
    case 4: rect.left -= kMenuShadowDepth; break;
    default: break;
    }
}

void CKitVisualManagerXP::PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    if (CKitToolBar::IsCustomizeMode())
        return;
    const BOOL bPopup = InPopupMenu(pButton);
    auto* pMenuButton = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
    const BOOL bChecked = (pButton->m_nStyle & TBBS_CHECKED) != 0;
    if (bChecked) {
        if (bPopup)
            rect.OffsetRect(-1, 0);
    } else {
        rect.DeflateRect(1, 1);
    }
    if (!bPopup) {
        --rect.right;
        --rect.bottom;
    }
    CBrush* pBrush = &brushHighlightArea;
    if (!bPopup && pMenuButton && pMenuButton->IsDroppedDown()) {
        GetMenuShadowRect(pMenuButton, rect);
        pBrush = &brushBarFace;
    } else if (bChecked) {
        pBrush = state == ButtonsIsHighlighted ? &brushHighlightDark : &brushHighlightChecked;
    } else if ((pButton->m_nStyle & TBBS_PRESSED) && !bPopup) {
        pBrush = &brushHighlightDark;
    } else if (pMenuButton && (pButton->m_nStyle & TBBS_DISABLED)) {
        pBrush = &brushMenuLight;
    }
    pDC->FillRect(rect, pBrush);
}

void CKitVisualManagerXP::PaintButtonBorder(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    auto* pMenuButton = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
    if (pMenuButton && !InPopupMenu(pButton) && pMenuButton->IsDroppedDown() && pMenuButton->IsMenuVisible()) {
        Frame(pDC, rect, colorMenuBorder);
        if (CKitToolBar::IsMenuShadows() && !CKitToolBar::IsCustomizeMode() && kitShared.bitsPerPixel > 8) {
            CRect shadow = rect;
            GetMenuShadowRect(pMenuButton, shadow);
            CKitEffectsPainter(*pDC).DrawShadow(shadow, kMenuShadowDepth, 100, 75, nullptr, nullptr, TRUE);
        }
        return;
    }
    Frame(pDC, rect, colorSelectionFrame);
}

COLORREF CKitVisualManagerXP::FillSelection(CDC* pDC, CKitToolbarButton* pButton, CRect rect)
{
    const BOOL bDisabled = pButton && (pButton->m_nStyle & TBBS_DISABLED);
    pDC->FillRect(rect, bDisabled ? &brushMenuLight : &brushHighlightArea);
    Frame(pDC, rect, colorSelectionFrame);
    if (InPopupMenu(pButton)) {
        CRect column = rect;
        column.right = column.left + MenuImageColumn(pButton->m_pParentBar);
        Frame(pDC, column, colorSelectionFrame);
    }
    return bDisabled ? kitShared.colorGrayText : TextOnHighlight();
}

void CKitVisualManagerXP::HighlightRarelyUsed(CDC* pDC, CRect rect)
{
    CRect column = rect;
    column.left = rect.left - 1;
    column.right = column.left + CKitToolBar::GetDefaultMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    CKitEffectsPainter(*pDC).HighlightRect(column, 94);
}

COLORREF CKitVisualManagerXP::GetButtonTextColor(CKitToolbarButton* pButton, int state)
{
    if (!DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton))
        return CKitVisualManager::GetButtonTextColor(pButton, state);
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) ||
                           (CKitToolBar::IsCustomizeMode() && !pButton->IsEditable());
    return bDisabled ? kitShared.colorGrayText : kitShared.colorText;
}

// -- push buttons -------------------------------------------------------------------------

void CKitVisualManagerXP::FillButtonControl(CDC* pDC, CKitButton* pButton, CRect rect)
{
    CBrush* pBrush = &kitShared.brushFace;
    if (pButton && pButton->IsHighlighted())
        pBrush = pButton->IsPushed() ? &brushHighlightDark : &brushHighlightArea;
    pDC->FillRect(rect, pBrush);
}

void CKitVisualManagerXP::PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState)
{
    if (pButton && pButton->m_nFlatStyle != CKitButton::BUTTONSTYLE_NOBORDERS &&
        (pButton->IsHighlighted() || pButton->IsPushed() || (uiState & ODS_SELECTED)))
        Frame(pDC, rect, kitShared.colorDarkShadow);
    // The contents keep the place they have in the classic look.
    rect.DeflateRect(2, 2);
    if (pButton && ((pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & ODS_SELECTED)))
        rect.OffsetRect(pButton->m_sizePushOffset.cx, pButton->m_sizePushOffset.cy);
}

void CKitVisualManagerXP::FillPushButton(CDC* pDC, CKitButton* pButton, CRect rect, int)
{
    if (pButton && pButton->m_nFlatStyle != CKitButton::BUTTONSTYLE_3D)
        FillButtonControl(pDC, pButton, rect);
    else
        pDC->FillRect(rect, &brushFaceLight);
}

void CKitVisualManagerXP::PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState)
{
    const BOOL bFlat = pButton && pButton->m_nFlatStyle != CKitButton::BUTTONSTYLE_3D;
    if (bFlat) {
        PaintButtonControlBorder(pButton, pDC, rect, uiState);
        return;
    }
    const BOOL bDown = (pButton && pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & ODS_SELECTED);
    if (bDown)
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, colorPushButtonBorder);
    else
        pDC->Draw3dRect(rect, colorPushButtonBorder, kitShared.colorDarkShadow);
}

COLORREF CKitVisualManagerXP::FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (bIsSelected) {
        pDC->FillRect(rect, &brushHighlightArea);
        return TextOnHighlight();
    }
    pDC->FillRect(rect, &brushMenuLight);
    CRect column = rect;
    column.right = column.left + CKitToolBar::GetDefaultMenuImageSize().cx + GetMenuImageMargin();
    pDC->FillRect(column, &brushBarFace);
    return kitShared.colorText;
}

// -- tasks pane ---------------------------------------------------------------------------

void CKitVisualManagerXP::FillTasksGroupInterior(CDC* pDC, CRect rect, BOOL, int)
{
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, kitShared.colorShadow);
}

void CKitVisualManagerXP::PaintTasksGroupFrame(CDC*, CRect, BOOL, BOOL) {}

int CKitVisualManagerXP::GetMenuImageMargin() const { return 3; }
BOOL CKitVisualManagerXP::IsClassicLook() const { return FALSE; }
