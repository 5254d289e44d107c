#include "kit/VisualManager.h"

#include "kit/Button.h"
#include "kit/CaptionBar.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/SizingControlBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CKitVisualManager, CObject)

CKitVisualManager* CKitVisualManager::s_pVisManager = nullptr;
const CRuntimeClass* CKitVisualManager::s_pRTIDefault = nullptr;

namespace {

// The menu bar's system commands.
constexpr UINT kCmdMinimize = 0xF020;
constexpr UINT kCmdClose = 0xF060;
constexpr UINT kCmdRestore = 0xF120;
// A button's style bits the looks read besides the TBBS_ ones.
constexpr UINT kStylePushedOrChecked = TBBS_CHECKED | TBBS_INDETERMINATE;

inline COLORREF Sys(int n) { return GetSysColor(n); }

void Redraw(CWnd* pWnd, UINT flags)
{
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->RedrawWindow(nullptr, nullptr, flags);
}

} // namespace

// -- the current manager ------------------------------------------------------------------

CKitVisualManager::CKitVisualManager(BOOL bIsTemporary) : isTemporary(bIsTemporary)
{
    if (!isTemporary && !s_pVisManager)
        s_pVisManager = this;
}

CKitVisualManager::~CKitVisualManager()
{
    if (!isTemporary && s_pVisManager == this)
        s_pVisManager = nullptr;
}

CKitVisualManager* CKitVisualManager::GetActiveManager()
{
    if (s_pVisManager)
        return s_pVisManager;
    CKitVisualManager* pManager = nullptr;
    if (s_pRTIDefault)
        pManager = static_cast<CKitVisualManager*>(s_pRTIDefault->CreateObject());
    if (!pManager)
        pManager = new CKitVisualManager;
    pManager->autoDelete = TRUE;
    // A constructor only takes the place when none is current.
    s_pVisManager = pManager;
    return pManager;
}

void CKitVisualManager::SetDefaultManager(const CRuntimeClass* pRTI)
{
    if (pRTI && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager)))
        return;
    s_pRTIDefault = pRTI;
    if (s_pVisManager) {
        CKitVisualManager* pOld = s_pVisManager;
        s_pVisManager = nullptr;
        delete pOld;
    }
}

void CKitVisualManager::DestroyAutoManager()
{
    if (s_pVisManager && s_pVisManager->autoDelete) {
        CKitVisualManager* pOld = s_pVisManager;
        s_pVisManager = nullptr;
        delete pOld;
    }
}

void CKitVisualManager::RedrawAll()
{
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    Redraw(AfxGetMainWnd(), flags);
    auto redrawList = [&](CObList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CWnd* pBar = static_cast<CWnd*>(list.GetNext(pos));
            if (pBar && pBar->GetSafeHwnd() && CWnd::FromHandlePermanent(pBar->GetSafeHwnd()))
                Redraw(pBar, flags);
        }
    };
    redrawList(CKitToolBar::GetAllToolbars());
    redrawList(CKitSizingControlBar::GetAllSizingBars());
}

void CKitVisualManager::SetLook2000(BOOL bLook2000)
{
    look2000 = bLook2000;
    Redraw(AfxGetMainWnd(), RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    RedrawAll();
}

// -- bars ---------------------------------------------------------------------------------

void CKitVisualManager::OnUpdateColors() {}

void CKitVisualManager::PaintBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
{
    if (auto* pCaption = DYNAMIC_DOWNCAST(CKitCaptionBar, pBar)) {
        const COLORREF clr =
            pCaption->m_clrBarBackground == COLORREF(-1) ? kitShared.colorShadow : pCaption->m_clrBarBackground;
        pDC->FillSolidRect(rectClip.IsRectEmpty() ? rectClient : rectClip, clr);
        return;
    }
    pDC->FillRect(rectClip.IsRectEmpty() ? rectClient : rectClip, &kitShared.brushFace);
}

void CKitVisualManager::PaintBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect)
{
    const DWORD style = pBar ? pBar->GetBarStyle() : 0;
    const COLORREF saved = pDC->GetBkColor();
    const COLORREF lead = (style & CBRS_BORDER_3D) ? kitShared.colorHighlight : kitShared.colorShadow;
    const COLORREF trail = kitShared.colorShadow;
    if (style & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), lead);
    if (style & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, lead);
    if (style & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), trail);
    if (style & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, trail);
    if (pBar && !pBar->m_pDockContext) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, kitShared.colorShadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, kitShared.colorHighlight);
    }
    if (style & CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & CBRS_BORDER_TOP)
        ++rect.top;
    if (style & CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & CBRS_BORDER_BOTTOM)
        --rect.bottom;
    pDC->SetBkColor(saved);
}

void CKitVisualManager::PaintMenuBorder(CDC* pDC, CKitPopupMenu*, CRect rect)
{
    pDC->Draw3dRect(rect, kitShared.colorLight, kitShared.colorDarkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

void CKitVisualManager::PaintBarGripper(CDC* pDC, CRect rect, BOOL bHorz, CControlBar*)
{
    const int lines = look2000 ? 1 : 2;
    const int thickness = 3, step = 4;
    const COLORREF hi = kitShared.colorHighlight, sh = kitShared.colorShadow;
    if (bHorz) {
        rect.DeflateRect(0, look2000 ? 3 : 2);
        int x = (rect.left + rect.right) / 2 - (look2000 ? 1 : 2);
        for (int i = 0; i < lines; ++i, x += step) {
            pDC->Draw3dRect(x, rect.top, thickness, rect.Height(), hi, sh);
            if (!look2000)
                pDC->SetPixel(x, rect.bottom - 1, hi);
        }
    } else {
        if (!look2000)
            rect.top += 1;
        rect.DeflateRect(look2000 ? 3 : 2, 0);
        int y = (rect.top + rect.bottom) / 2 - (look2000 ? 1 : 2);
        for (int i = 0; i < lines; ++i, y += step) {
            pDC->Draw3dRect(rect.left, y, rect.Width(), thickness, hi, sh);
            if (!look2000)
                pDC->SetPixel(rect.right - 1, y, hi);
        }
    }
}

void CKitVisualManager::PaintSeparator(CDC* pDC, CControlBar*, CRect rect, BOOL bIsHoriz)
{
    CRect line = rect;
    if (bIsHoriz) {
        const int centre = (rect.left + rect.right) / 2;
        line.left = centre - 1;
        line.right = centre + 1;
    } else {
        const int centre = (rect.top + rect.bottom) / 2;
        line.top = centre - 1;
        line.bottom = centre + 1;
    }
    pDC->Draw3dRect(line, kitShared.colorShadow, kitShared.colorHighlight);
}

int CKitVisualManager::CaptionButtonGlyph(const CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                                          BOOL bDisabled)
{
    if (pButton->m_nHit == CKitCaptionButton::HitHide)
        return CKitMenuGlyphs::SmallCrossBlack;
    if (bHorz)
        return bMaximized ? CKitMenuGlyphs::RightBlack : bDisabled ? CKitMenuGlyphs::RightGrey : CKitMenuGlyphs::LeftBlack;
    return bMaximized ? CKitMenuGlyphs::DownBlack : bDisabled ? CKitMenuGlyphs::UpGrey : CKitMenuGlyphs::UpBlack;
}

CRect CKitVisualManager::CaptionButtonRect(const CKitCaptionButton* pButton) { return pButton->GetRect(); }

void CKitVisualManager::PaintCaptionButton(CDC* pDC, CKitCaptionButton* pButton, BOOL bHorz, BOOL bMaximized,
                                           BOOL bDisabled)
{
    CRect rect = CaptionButtonRect(pButton);
    const int glyph = CaptionButtonGlyph(pButton, bHorz, bMaximized, bDisabled);
    const BOOL bDown = pButton->m_bPushed && pButton->m_bFocused;
    CPoint pt = rect.TopLeft() + CPoint(2, 2);
    if (bDown)
        pt.Offset(1, 1);
    CKitMenuGlyphs::Draw(pDC, glyph, pt);
    if (bDown) {
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorHighlight);
    } else if (!look2000) {
        pDC->Draw3dRect(rect, kitShared.colorLight, kitShared.colorDarkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
    } else if ((pButton->m_bFocused || pButton->m_bPushed) && glyph != CKitMenuGlyphs::UpGrey &&
               glyph != CKitMenuGlyphs::RightGrey) {
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
    }
}

void CKitVisualManager::PaintMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL)
{
    UINT type = 0;
    switch (uiSystemCommand) {
    case kCmdMinimize: type = DFCS_CAPTIONMIN; break;
    case kCmdClose: type = DFCS_CAPTIONCLOSE; break;
    case kCmdRestore: type = DFCS_CAPTIONRESTORE; break;
    default: return;
    }
    if (nStyle & TBBS_PRESSED)
        type |= DFCS_PUSHED;
    if (nStyle & TBBS_DISABLED)
        type |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rect, DFC_CAPTION, type);
}

// -- status bar ---------------------------------------------------------------------------

void CKitVisualManager::PaintStatusPaneBorder(CDC* pDC, CKitStatusBar*, CRect rectPane, UINT, UINT nStyle)
{
    if (nStyle & SBPS_NOBORDERS)
        return;
    if (nStyle & SBPS_POPOUT)
        pDC->Draw3dRect(rectPane, kitShared.colorHighlight, kitShared.colorShadow);
    else
        pDC->Draw3dRect(rectPane, kitShared.colorShadow, kitShared.colorHighlight);
}

void CKitVisualManager::PaintStatusProgress(CDC* pDC, CKitStatusBar*, CRect rect, int nTotal, int nCurr,
                                            COLORREF clrBar, COLORREF clrDest, COLORREF clrText, BOOL bText)
{
    if (nTotal == 0)
        return;
    CRect filled = rect;
    filled.right = rect.left + int(static_cast<long long>(rect.Width()) * nCurr / nTotal);
    if (clrDest == COLORREF(-1))
        pDC->FillSolidRect(filled, clrBar);
    else
        CKitEffectsPainter(*pDC).PaintGradient(filled, clrBar, clrDest, FALSE);
    if (bText)
        PaintProgressText(pDC, rect, filled, nTotal, nCurr, clrText);
}

CString CKitVisualManager::ProgressPercentText(int nTotal, int nCurr)
{
    if (nTotal == 0)
        return CString();
    char text[32];
    // In 64 bits: a large current value times 100 does not wrap.
    std::snprintf(text, sizeof text, "%d%%", int(static_cast<long long>(nCurr) * 100 / nTotal));
    return text;
}

void CKitVisualManager::PaintProgressText(CDC* pDC, CRect rect, CRect filled, int nTotal, int nCurr,
                                          COLORREF clrText)
{
    const CString text = ProgressPercentText(nTotal, nCurr);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(kitShared.colorText);
    const UINT format = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CRect r = rect;
    pDC->DrawText(text, r, format);
    pDC->SaveDC();
    pDC->IntersectClipRect(filled);
    pDC->SetTextColor(clrText == COLORREF(-1) ? kitShared.colorSelectionText : clrText);
    r = rect;
    pDC->DrawText(text, r, format);
    pDC->RestoreDC(-1);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

void CKitVisualManager::PaintSizeGrip(CDC* pDC, CKitStatusBar* pBar, CRect rect)
{
    CFont* pOld = pDC->SelectObject(&kitShared.fontMarlett);
    const COLORREF oldText = pDC->SetTextColor(kitShared.colorShadow);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const bool rtl = pBar && pBar->GetSafeHwnd() && (pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    pDC->DrawText(rtl ? "x" : "o", 1, rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOld);
}

// -- combo and edit boxes, tear-off captions ----------------------------------------------

void CKitVisualManager::PaintComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CKitToolbarComboBoxButton*)
{
    pDC->FillRect(rect, &kitShared.brushFace);
    pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorHighlight);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    CPoint pt(rect.left + (rect.Width() - glyph.cx) / 2 + 1, rect.top + (rect.Height() - glyph.cy) / 2 + 1);
    if (bIsDropped) {
        pt.Offset(1, 1);
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
    } else if (bIsHighlighted) {
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
    }
    CKitMenuGlyphs::Draw(pDC, bDisabled ? CKitMenuGlyphs::DownGrey : CKitMenuGlyphs::DownBlack, pt);
}

void CKitVisualManager::PaintComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted,
                                         CKitToolbarComboBoxButton*)
{
    if (!bIsDropped && !bIsHighlighted)
        return;
    if (flatMenuButtons) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorDarkShadow);
    } else {
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
    }
}

void CKitVisualManager::PaintEditBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsHighlighted, CKitToolbarEditBoxButton*)
{
    if (bIsHighlighted)
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
}

void CKitVisualManager::PaintTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    pDC->FillRect(rect, &kitShared.brushFace);
    rect.DeflateRect(2, 1);
    pDC->FillSolidRect(rect, Sys(bIsActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

// -- toolbar buttons and menu items -------------------------------------------------------

void CKitVisualManager::PaintButtonInterior(CDC* pDC, CKitToolbarButton* pButton, CRect rect, int state)
{
    if (DYNAMIC_DOWNCAST(CKitShowAllButton, pButton)) {
        if (state == ButtonsIsHighlighted)
            CKitEffectsPainter(*pDC).HighlightRect(rect);
        return;
    }
    if ((pButton->m_nStyle & kStylePushedOrChecked) && state != ButtonsIsHighlighted &&
        !CKitToolBar::IsCustomizeMode()) {
        rect.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
        pDC->FillRect(rect, &kitShared.brushLight);
    }
}

void CKitVisualManager::PaintButtonBorder(CDC* pDC, CKitToolbarButton*, CRect rect, int state)
{
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
    else if (state == ButtonsIsHighlighted)
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

void CKitVisualManager::PaintDropDownSeparator(CDC* pDC, CKitToolbarButton* pButton, CRect rect, BOOL bIsPressed,
                                               BOOL)
{
    if (flatMenuButtons && pButton && pButton->IsDroppedDown())
        return;
    const BOOL bDown = bIsPressed || (pButton && (pButton->m_nStyle & TBBS_CHECKED));
    PaintButtonBorder(pDC, pButton, rect, bDown ? ButtonsIsPressed : ButtonsIsRegular);
}

COLORREF CKitVisualManager::FillSelection(CDC* pDC, CKitToolbarButton*, CRect rect)
{
    pDC->FillRect(rect, &kitShared.brushSelection);
    return kitShared.colorSelectionText;
}

void CKitVisualManager::HighlightRarelyUsed(CDC* pDC, CRect rect)
{
    CKitEffectsPainter(*pDC).HighlightRect(rect);
    pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
}

COLORREF CKitVisualManager::GetButtonTextColor(CKitToolbarButton* pButton, int state)
{
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) ||
                           (CKitToolBar::IsCustomizeMode() && !pButton->IsEditable());
    if (bDisabled)
        return kitShared.colorGrayText;
    if (state != ButtonsIsHighlighted)
        return kitShared.colorText;
    return CKitToolBar::GetHotTextColor();
}

COLORREF CKitVisualManager::GetCaptionTextColor() { return Sys(COLOR_WINDOW); }

// -- push buttons -------------------------------------------------------------------------

BOOL CKitVisualManager::PaintThemedPushButton(CKitButton*, CDC*, CRect, int) { return FALSE; }
BOOL CKitVisualManager::PaintThemedButtonExtra(CKitButton*, CDC*, CRect, int) { return FALSE; }

void CKitVisualManager::FillButtonControl(CDC* pDC, CKitButton*, CRect rect)
{
    pDC->FillRect(rect, &kitShared.brushFace);
}

void CKitVisualManager::PaintButtonControlBorder(CKitButton* pButton, CDC* pDC, CRect& rect, UINT uiState)
{
    pButton->DrawDefaultBorder(pDC, rect, uiState);
}

void CKitVisualManager::FillPushButton(CDC* pDC, CKitButton*, CRect rect, int)
{
    pDC->FillRect(rect, &kitShared.brushFace);
}

void CKitVisualManager::PaintPushButtonBorder(CDC* pDC, CRect& rect, CKitButton* pButton, UINT uiState)
{
    const BOOL bDown = (pButton && pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & ODS_SELECTED);
    if (bDown) {
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorDarkShadow);
    }
    rect.DeflateRect(2, 2);
}

COLORREF CKitVisualManager::FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (bIsSelected) {
        pDC->FillRect(rect, &kitShared.brushSelection);
        return Sys(COLOR_HIGHLIGHTTEXT);
    }
    pDC->FillRect(rect, &kitShared.brushFace);
    return kitShared.colorText;
}

CSize CKitVisualManager::GetButtonExtraSize() const { return CSize(0, 0); }

// -- header items -------------------------------------------------------------------------

void CKitVisualManager::PaintHeaderItemBorder(CWnd*, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL)
{
    if (!bIsPressed) {
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
        return;
    }
    pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorShadow);
    rect.left += 1;
    rect.top += 1;
}

void CKitVisualManager::PaintHeaderSortArrow(CWnd*, CDC* pDC, CRect rect, BOOL bIsUp)
{
    CPen penLight(PS_SOLID, 1, kitShared.colorHighlight);
    CPen penDark(PS_SOLID, 1, kitShared.colorDarkShadow);
    CPen* pOld = pDC->SelectObject(&penLight);
    const int mid = (rect.left + rect.right) / 2;
    if (bIsUp) {
        // Apex at the top: the right side and the base lit, the left dark.
        pDC->MoveTo(mid, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(&penDark);
        pDC->LineTo(mid, rect.top);
    } else {
        // Apex at the bottom: the base dark, the sides lit.
        pDC->MoveTo(rect.left, rect.top);
        pDC->SelectObject(&penDark);
        pDC->LineTo(rect.right, rect.top);
        pDC->SelectObject(&penLight);
        pDC->LineTo(mid, rect.bottom);
        pDC->LineTo(rect.left, rect.top);
    }
    pDC->SelectObject(pOld);
}

// -- tasks pane ---------------------------------------------------------------------------

void CKitVisualManager::FillTasksPaneBackground(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, Sys(COLOR_WINDOW));
}

void CKitVisualManager::PaintTasksGroupCaption(CDC* pDC, CKitTasksGroup* pGroup, CRect rect, BOOL)
{
    pDC->FillSolidRect(rect, pGroup->m_bIsSpecial ? kitShared.colorSelection : kitShared.colorFace);
    int textLeft = rect.left + (pGroup->m_nCaptionHOffset == -1 ? layoutMetrics[4] : pGroup->m_nCaptionHOffset);
    const int vOffset = pGroup->m_nCaptionVOffset == -1 ? layoutMetrics[5] : pGroup->m_nCaptionVOffset;
    if (pGroup->m_hIcon && pGroup->m_sizeIcon.cx <= rect.Width()) {
        pDC->DrawState(CPoint(rect.left + 1, rect.bottom - pGroup->m_sizeIcon.cy), pGroup->m_sizeIcon,
                       pGroup->m_hIcon, DSS_NORMAL);
        textLeft = rect.left + pGroup->m_sizeIcon.cx + 10;
    }
    CFont* pOld = pDC->SelectObject(&kitShared.fontBold);
    const COLORREF oldText = pDC->SetTextColor(Sys(pGroup->m_bIsSpecial ? COLOR_WINDOW : COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText(textLeft, rect.top + vOffset, rect.right, rect.bottom);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOld);
}

void CKitVisualManager::FillTasksGroupInterior(CDC*, CRect, BOOL, int) {}

void CKitVisualManager::PaintTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bClosed)
{
    const COLORREF clr = bSpecial ? kitShared.colorSelection : kitShared.colorFace;
    pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    if (bClosed)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
}

void CKitVisualManager::PaintTask(CKitTask* pTask, CDC* pDC, CImageList* pIcons, BOOL bIsHighlighted,
                                  BOOL bIsEnabled)
{
    CRect rect = pTask->m_rect;
    int imageWidth = 0;
    if (pTask->m_nIcon >= 0 && pIcons && pIcons->GetImageCount() > 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(pIcons->GetSafeHandle(), &cx, &cy);
        pIcons->Draw(pDC, pTask->m_nIcon, rect.TopLeft(), ILD_TRANSPARENT);
        imageWidth = cx;
    }
    rect.left += imageWidth + (pTask->m_nIconHOffset == -1 ? layoutMetrics[7] : pTask->m_nIconHOffset);
    CFont* pOld = pDC->SelectObject(bIsHighlighted && bIsEnabled ? &kitShared.fontUnderline : &kitShared.fontRegular);
    const COLORREF oldText = pDC->SetTextColor(Sys(COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pTask->m_strName, rect, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOld);
}

void CKitVisualManager::PaintExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    pDC->Draw3dRect(rect, colorBox, colorBox);
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    const COLORREF clr = kitShared.colorText;
    const int midY = (rect.top + rect.bottom) / 2, midX = (rect.left + rect.right) / 2;
    pDC->FillSolidRect(inner.left, midY, inner.Width(), 1, clr);
    if (!bIsOpened)
        pDC->FillSolidRect(midX, inner.top, 1, inner.Height(), clr);
}

int CKitVisualManager::GetMenuImageMargin() const { return 2; }
BOOL CKitVisualManager::IsClassicLook() const { return TRUE; }
