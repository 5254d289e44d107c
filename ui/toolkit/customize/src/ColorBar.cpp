#include "kit/ColorBar.h"

#include "kit/ColorButton.h"
#include "kit/ColorDialog.h"
#include "kit/ColorPopup.h"
#include "kit/SharedResources.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CColorButton, CKitToolbarButton, 1)
IMPLEMENT_SERIAL(CKitColorBar, CKitPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CColorPopup, CKitPopupMenu)

namespace {

int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

void FrameCell(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (bDisabled) {
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
        rect.OffsetRect(1, 1);
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
    } else {
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorShadow);
    }
}

} // namespace

// -- one cell ------------------------------------------------------------------------------

CColorButton::CColorButton(COLORREF color, BOOL bHighlighted, Kind kind, LPCTSTR lpszText)
    : m_Color(color), m_bHighlight(bHighlighted)
{
    m_bIsAutomatic = kind == Automatic;
    m_bIsOther = kind == Other;
    m_bIsLabel = kind == Label;
    m_bIsDocument = kind == Document || kind == Label;
    m_bIsPicked = kind == Picked;
    m_strText = lpszText ? lpszText : "";
    m_nID = 0;
    m_bLocked = TRUE;
}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarButton::OnChangeParentWnd(pWndParent);
    m_pParentBar = DYNAMIC_DOWNCAST(CKitColorBar, pWndParent);
}

CString CColorButton::GetToolTipText() const
{
    if (m_nStyle & TBBS_DISABLED)
        return CString();
    if (IsWide())
        return GetDisplayText();
    CString str;
    str.Format("Hex={%02X,%02X,%02X}", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    return str;
}

void CColorButton::OnDraw(CDC* pDC, const CRect& rectButton, CKitImageStrip*, BOOL bHorz, BOOL, BOOL bHighlight,
                          BOOL, BOOL)
{
    CRect rect = rectButton;
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    if (!m_bIsLabel) {
        const BOOL bPressed = m_bHighlight || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED));
        if (bPressed || bHighlight) {
            if (bPressed)
                pDC->FillRect(rect, &kitShared.brushLight);
            pLook->PaintButtonBorder(pDC, this, rect,
                                     bPressed ? CKitVisualManager::ButtonsIsPressed
                                              : CKitVisualManager::ButtonsIsHighlighted);
        }
    }
    rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));

    if (IsWide()) {
        CRect rectText = rect;
        if (m_bIsAutomatic && m_Color != kKitNoColor) {
            const int side = rect.Height() - ::GetSystemMetrics(SM_CYEDGE);
            CRect swatch(rect.left, rect.top, rect.left + side, rect.top + side);
            if (bDisabled) {
                FrameCell(pDC, swatch, TRUE);
            } else {
                pDC->FillSolidRect(swatch, m_Color);
                pDC->Draw3dRect(swatch, kitShared.colorShadow, kitShared.colorShadow);
            }
            rectText.left = swatch.right + 2;
        }
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bDisabled && !m_bIsLabel ? kitShared.colorGrayText : kitShared.colorText);
        CFont* pOld = bHorz ? pDC->SelectObject(&kitShared.fontRegular) : nullptr;
        pDC->DrawText(m_strText, rectText,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (m_bIsLabel ? DT_LEFT : DT_CENTER));
        if (pOld)
            pDC->SelectObject(pOld);
    } else if (!bDisabled && m_Color != kKitNoColor) {
        pDC->FillSolidRect(rect, m_Color);
    }
    if (!m_bIsOther && !m_bIsLabel)
        FrameCell(pDC, rect, bDisabled);
}

// -- the bar -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitColorBar, CKitPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKitColorBar::CKitColorBar() { m_bIsToolbar = TRUE; }

CKitColorBar::CKitColorBar(const KitColorList& colors, COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                           LPCTSTR lpszDocColors, const KitColorList& lstDocColors, int nColumns, int nRowsDockHorz,
                           int nColDockVert, COLORREF colorAutomatic, UINT nCommandID, CKitColorButton* pParentBtn)
    : m_nNumColumns(nColumns), m_nNumRowsHorz(nRowsDockHorz), m_nNumColumnsVert(nColDockVert), m_colors(colors),
      m_ColorSelected(color), m_ColorAutomatic(colorAutomatic), m_strAutoColor(lpszAutoColor ? lpszAutoColor : ""),
      m_strOtherColor(lpszOtherColor ? lpszOtherColor : ""), m_strDocColors(lpszDocColors ? lpszDocColors : ""),
      m_lstDocColors(lstDocColors), m_nCommandID(nCommandID), m_pParentBtn(pParentBtn)
{
    m_bIsPopup = TRUE;
    m_bIsToolbar = FALSE;
    Rebuild();
}

CKitColorBar::CKitColorBar(const CKitColorBar& src, UINT nCommandID)
    : m_nNumColumns(src.m_nNumColumns), m_nNumRowsHorz(src.m_nNumRowsHorz),
      m_nNumColumnsVert(src.m_nNumColumnsVert), m_colors(src.m_colors), m_ColorSelected(src.m_ColorSelected),
      m_ColorAutomatic(src.m_ColorAutomatic), m_strAutoColor(src.m_strAutoColor),
      m_strOtherColor(src.m_strOtherColor), m_strDocColors(src.m_strDocColors), m_lstDocColors(src.m_lstDocColors),
      m_nCommandID(nCommandID), m_bStdColorDlg(src.m_bStdColorDlg)
{
    m_bIsToolbar = TRUE;
    m_bIsTearOff = TRUE;
    Rebuild();
}

CKitColorBar::~CKitColorBar() = default;

int CKitColorBar::InitColors(CPalette* pPalette, KitColorList& colors)
{
    HPALETTE hPal = pPalette ? HPALETTE(pPalette->GetSafeHandle()) : HPALETTE(::GetStockObject(DEFAULT_PALETTE));
    colors.clear();
    const UINT nCount = hPal ? ::GetPaletteEntries(hPal, 0, 0, nullptr) : 0;
    std::vector<PALETTEENTRY> entries(nCount);
    if (nCount)
        ::GetPaletteEntries(hPal, 0, nCount, entries.data());
    for (const PALETTEENTRY& e : entries)
        colors.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    return int(colors.size());
}

BOOL CKitColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                          int nRowsDockHorz, int nColDockVert)
{
    if (m_colors.empty()) {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CKitToolBar::Create(pParentWnd, dwStyle, nID);
}

int CKitColorBar::ColumnsForRect(int nCount, CSize sizeRect)
{
    for (int n = nCount; n >= 1; --n) {
        const int cell = (sizeRect.cx - 2 * kMarginX) / n;
        if ((nCount / n) * cell > sizeRect.cy - 2 * kMarginY)
            return n + 1;
    }
    return -1;
}

BOOL CKitColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette)
{
    m_bIsToolbar = FALSE;
    m_bIsPopup = FALSE;
    if (nColumns < 1) {
        KitColorList probe;
        const int nCount = InitColors(pPalette, probe);
        nColumns = ColumnsForRect(nCount, rect.Size());
    }
    m_nNumColumns = nColumns;
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns))
        return FALSE;
    m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
    MoveWindow(rect);
    ContextToSize(TRUE, TRUE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetOwner(pParentWnd);
    return TRUE;
}

int CKitColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSize image = GetMenuImageSize();
    SetCellSize(CSize(image.cx + 1 + 6, image.cy + 1 + 6));
    Rebuild();
    return 0;
}

void CKitColorBar::OnDestroy()
{
    if (m_pParentBtn)
        m_pParentBtn->OnPopupDestroyed();
    CKitPopupMenuBar::OnDestroy();
}

void CKitColorBar::SetColor(COLORREF color)
{
    m_ColorSelected = color;
    Rebuild();
    if (GetSafeHwnd()) {
        AdjustLocations();
        Invalidate();
    }
}

void CKitColorBar::SetDocumentColors(LPCTSTR lpszLabel, const KitColorList& colors)
{
    m_strDocColors = lpszLabel ? lpszLabel : "";
    m_lstDocColors = colors;
    Rebuild();
}

void CKitColorBar::Rebuild()
{
    RemoveAllButtons();
    auto add = [this](CColorButton* pCell) {
        pCell->m_pParentBar = this;
        if (!m_bIsEnabled)
            pCell->m_nStyle |= TBBS_DISABLED;
        InsertButton(pCell);
    };
    if (!m_strAutoColor.IsEmpty())
        add(new CColorButton(m_ColorAutomatic, m_ColorSelected == kKitNoColor, CColorButton::Automatic,
                             m_strAutoColor));
    BOOL bFound = m_ColorSelected == kKitNoColor;
    for (COLORREF color : m_colors) {
        const BOOL bSel = color == m_ColorSelected;
        bFound |= bSel;
        add(new CColorButton(color, bSel));
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty()) {
        InsertSeparator();
        add(new CColorButton(kKitNoColor, FALSE, CColorButton::Label, m_strDocColors));
        for (COLORREF color : m_lstDocColors)
            add(new CColorButton(color, !bFound && color == m_ColorSelected, CColorButton::Document));
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        add(new CColorButton(kKitNoColor, FALSE, CColorButton::Other, m_strOtherColor));
        add(new CColorButton(m_ColorSelected, !bFound, CColorButton::Picked));
    }
}

BOOL CKitColorBar::IsFloatingOrPopup() const
{
    return m_bIsPopup || (GetSafeHwnd() && IsFloating());
}

CSize CKitColorBar::CalcSize(BOOL bVertDock)
{
    const int nCount = int(m_colors.size());
    const BOOL bDocked = m_bIsToolbar && !(GetSafeHwnd() && IsFloating());
    int nColumns;
    if (bDocked && !bVertDock && m_nNumRowsHorz > 0)
        nColumns = CeilDiv(nCount, m_nNumRowsHorz);
    else if (bDocked && bVertDock && m_nNumColumnsVert > 0)
        nColumns = m_nNumColumnsVert;
    else
        nColumns = m_nNumColumns >= 1 ? m_nNumColumns : int(std::sqrt(double(nCount))) + 1;
    nColumns = std::max(nColumns, 1);
    const int nRows = CeilDiv(nCount, nColumns);

    int nExtra = 0;
    if (!m_strAutoColor.IsEmpty())
        nExtra += m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        nExtra += kMarginY;
    if (!m_strOtherColor.IsEmpty())
        nExtra += m_nRowHeight;
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty() && IsFloatingOrPopup())
        nExtra += m_BoxSize.cy * CeilDiv(int(m_lstDocColors.size()), nColumns) + kMarginY + m_nRowHeight + 4;
    return CSize(m_BoxSize.cx * nColumns + 2 * 4, nExtra + m_BoxSize.cy * nRows + 2 * 4);
}

void CKitColorBar::AdjustLocations()
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(rect);
    LayoutCells(rect);
}

void CKitColorBar::LayoutCells(const CRect& rectClient)
{
    CRect rect = rectClient;
    rect.DeflateRect(m_nHorzOffset, m_nVertOffset);
    rect.DeflateRect(kMarginX, kMarginY);
    int x = rect.left;
    int y = rect.top;
    BOOL bShowPicked = m_strAutoColor.IsEmpty() || m_ColorSelected != kKitNoColor;
    const BOOL bDocVisible = IsFloatingOrPopup();
    BOOL bPrevSeparator = FALSE;

    auto place = [this](CKitToolbarButton* pButton, const CRect& rectNew) {
        if (pButton->Rect() != rectNew) {
            pButton->SetRect(rectNew);
            pButton->OnMove();
        }
    };
    CColorButton* pPicked = nullptr;
    CRect rectPicked;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsSeparator()) {
            if (bPrevSeparator) {
                place(pButton, CRect());
                continue;
            }
            if (x != rect.left) {
                x = rect.left;
                y += m_BoxSize.cy + kMarginY;
            }
            place(pButton, CRect(rect.left, y, rect.right, y + 2));
            y += 4;
            bPrevSeparator = TRUE;
            continue;
        }
        bPrevSeparator = FALSE;
        auto* pCell = DYNAMIC_DOWNCAST(CColorButton, pButton);
        if (!pCell)
            continue;
        if (pCell->IsWide()) {
            if (x != rect.left) {
                x = rect.left;
                y += m_BoxSize.cy;
            }
            const int h = m_nRowHeight - kMarginY / 2;
            CRect rectCell(rect.left, y, rect.right, y + h);
            if (pCell->m_bIsOther && bShowPicked) {
                rectCell.right -= m_BoxSize.cx;
                rectPicked = CRect(CPoint(rectCell.right, y + (h - m_BoxSize.cy) / 2), m_BoxSize);
            }
            if (pCell->m_bIsLabel)
                rectCell.DeflateRect(kMarginX / 2, kMarginY / 2);
            place(pCell, rectCell);
            y += h;
            continue;
        }
        if (pCell->m_bIsPicked) {
            pPicked = pCell;
            continue;
        }
        if (pCell->m_bIsDocument && !bDocVisible) {
            place(pCell, CRect());
            continue;
        }
        if (x + m_BoxSize.cx > rect.right && x != rect.left) {
            x = rect.left;
            y += m_BoxSize.cy;
        }
        place(pCell, CRect(CPoint(x, y), m_BoxSize));
        if (!pCell->m_bIsDocument && pCell->m_Color == m_ColorSelected)
            bShowPicked = FALSE;
        x += m_BoxSize.cx;
    }
    if (pPicked) {
        pPicked->Show(bShowPicked && !rectPicked.IsRectEmpty());
        place(pPicked, bShowPicked ? rectPicked : CRect());
    }
}

int CKitColorBar::FitExtent(int nStart, int nTarget, const std::function<int(int)>& measure)
{
    int v = std::max(nStart, 1);
    // Grow while the layout is smaller than the target ...
    while (measure(v) < nTarget && measure(v + 1) <= nTarget)
        ++v;
    // ... then shrink while it is larger; stop at 1.
    while (v > 1 && measure(v) > nTarget)
        --v;
    return v;
}

void CKitColorBar::ContextToSize(BOOL bSquare, BOOL bCenter)
{
    if (!GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_nHorzOffset = m_nVertOffset = 0;
    const CSize orig = m_BoxSize;
    const int h = FitExtent(orig.cy, rectClient.Height(), [&](int v) {
        SetCellSize(CSize(m_BoxSize.cx, v));
        return CalcSize(FALSE).cy;
    });
    SetCellSize(CSize(m_BoxSize.cx, h));
    const int w = FitExtent(orig.cx, rectClient.Width(), [&](int v) {
        m_BoxSize.cx = v;
        return CalcSize(FALSE).cx;
    });
    CSize cell(std::max(w - 1, 1), std::max(h - 1, 1));
    if (bSquare)
        cell.cx = cell.cy = std::min(cell.cx, cell.cy);
    SetCellSize(cell);
    if (bCenter) {
        const CSize used = CalcSize(FALSE);
        m_nHorzOffset = std::max(0, (rectClient.Width() - used.cx) / 2);
        m_nVertOffset = std::max(0, (rectClient.Height() - used.cy) / 2);
    }
    Rebuild();
    AdjustLocations();
    Invalidate();
}

CKitColorMenuButton* CKitColorBar::GetParentMenuButton() const
{
    CColorPopup* pPopup = GetSafeHwnd() ? DYNAMIC_DOWNCAST(CColorPopup, GetParent()) : nullptr;
    return pPopup ? DYNAMIC_DOWNCAST(CKitColorMenuButton, pPopup->GetParentButton()) : nullptr;
}

void CKitColorBar::CloseParentPopup()
{
    if (CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr; pParent && DYNAMIC_DOWNCAST(CColorPopup, pParent))
        pParent->SendMessage(WM_CLOSE);
}

BOOL CKitColorBar::OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes)
{
    if (CKitColorMenuButton* pButton = GetParentMenuButton())
        return pButton->OpenColorDialog(colorDefault, colorRes);
    if (m_bStdColorDlg) {
        CColorDialog dlg(colorDefault, CC_FULLOPEN | CC_ANYCOLOR, GetSafeHwnd() ? this : nullptr);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        colorRes = dlg.GetColor();
        return TRUE;
    }
    CKitColorDialog dlg(colorDefault, 0, GetSafeHwnd() ? this : nullptr);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

BOOL CKitColorBar::OnSendCommand(const CKitToolbarButton* pButton)
{
    if (m_pParentBtn && GetCapture() == this)
        ::ReleaseCapture();
    const auto* pCell = DYNAMIC_DOWNCAST(CColorButton, const_cast<CKitToolbarButton*>(pButton));
    if (!pCell || pCell->m_bIsLabel)
        return FALSE;
    if (pCell->m_nStyle & TBBS_DISABLED)
        return FALSE;
    COLORREF color = pCell->m_bIsAutomatic ? kKitNoColor : pCell->m_Color;
    if (pCell->m_bIsOther) {
        if (GetSafeHwnd())
            Invalidate();
        const COLORREF initial = m_ColorSelected == kKitNoColor ? m_ColorAutomatic : m_ColorSelected;
        // The dialog may destroy this bar's popup; keep what is needed.
        if (!OpenColorDialog(initial, color)) {
            CloseParentPopup();
            return TRUE;
        }
    }
    if (CKitColorMenuButton* pMenuButton = GetParentMenuButton()) {
        pMenuButton->SetColor(color, TRUE);
        InvokeMenuCommand(pMenuButton->m_nID);
        return TRUE;
    }
    if (m_pParentBtn) {
        CKitColorButton* pParent = m_pParentBtn;
        pParent->UpdateColor(color);
        CloseParentPopup();
        return TRUE;
    }
    SetColor(color);
    if (m_nCommandID != 0 && m_nCommandID != UINT(-1)) {
        CObList buttons;
        CKitToolBar::GetCommandButtons(m_nCommandID, buttons);
        for (POSITION pos = buttons.GetHeadPosition(); pos;)
            if (auto* pColorButton = DYNAMIC_DOWNCAST(CKitColorMenuButton, buttons.GetNext(pos)))
                pColorButton->SetColor(color, FALSE);
        CKitColorMenuButton::SetColorByCmdID(m_nCommandID, color);
        CWnd* pOwner = GetSafeHwnd() ? GetOwner() : nullptr;
        if (!pOwner && GetSafeHwnd())
            pOwner = GetParent();
        if (pOwner)
            pOwner->SendMessage(WM_COMMAND, m_nCommandID);
    }
    return TRUE;
}

void CKitColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nCommandID == 0 || m_nCommandID == UINT(-1) || !pTarget)
        return;
    CCmdUI state;
    state.m_nID = m_nCommandID;
    state.m_pOther = this;
    // Whether the command is there to run: a handler answers the update, or
    // the target handles the command itself.
    struct Probe : CCmdUI {
        BOOL bEnabled = TRUE;
        BOOL bAsked = FALSE;
        void Enable(BOOL bOn) override { bEnabled = bOn; bAsked = TRUE; m_bEnableChanged = TRUE; }
    } probe;
    probe.m_nID = m_nCommandID;
    probe.DoUpdate(pTarget, bDisableIfNoHndler);
    const BOOL bEnabled = probe.bEnabled;
    if (bEnabled == m_bIsEnabled)
        return;
    m_bIsEnabled = bEnabled;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (bEnabled)
            pButton->m_nStyle &= ~TBBS_DISABLED;
        else
            pButton->m_nStyle |= TBBS_DISABLED;
    }
    Invalidate();
}

CPalette* CKitColorBar::SelectPalette(CDC* pDC)
{
    if (kitShared.bitsPerPixel != 8)
        return nullptr;
    if (!m_Palette.GetSafeHandle() && !m_colors.empty()) {
        const int n = std::min<int>(int(m_colors.size()), 100);
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(n));
        auto* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
        pLog->palVersion = 0x300;
        pLog->palNumEntries = WORD(n);
        for (int i = 0; i < n; ++i)
            pLog->palPalEntry[i] = {GetRValue(m_colors[size_t(i)]), GetGValue(m_colors[size_t(i)]),
                                    GetBValue(m_colors[size_t(i)]), 0};
        m_Palette.CreatePalette(pLog);
    }
    if (!m_Palette.GetSafeHandle())
        return nullptr;
    CPalette* pOld = pDC->SelectPalette(&m_Palette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

void CKitColorBar::DoPaint(CDC* pDC)
{
    CPalette* pOld = SelectPalette(pDC);
    CKitToolBar::DoPaint(pDC);
    if (pOld)
        pDC->SelectPalette(pOld, FALSE);
}

BOOL CKitColorBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_pParentBtn) {
        BOOL bClose = FALSE;
        switch (pMsg->message) {
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN: bClose = TRUE; break;
        case WM_KEYDOWN: bClose = pMsg->wParam == VK_ESCAPE; break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
            ::ClientToScreen(pMsg->hwnd, &pt);
            CRect rect;
            GetClientRect(rect);
            ClientToScreen(rect);
            bClose = !rect.PtInRect(pt);
            break;
        }
        default: break;
        }
        if (bClose) {
            CloseParentPopup();
            return TRUE;
        }
    }
    return CKitPopupMenuBar::PreTranslateMessage(pMsg);
}

BOOL CKitColorBar::OnKey(UINT nChar)
{
    if (nChar == VK_RETURN) {
        if (CKitToolbarButton* pHot = GetButtonAt(m_iHot)) {
            if (CWnd* pOwner = GetOwner())
                pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            OnSendCommand(pHot);
            return TRUE;
        }
    }
    return CKitPopupMenuBar::OnKey(nChar);
}

void CKitColorBar::OnLButtonDown(UINT, CPoint point)
{
    if (IsCustomizeMode() && !m_bCustomizeEnabled)
        return;
    m_iPressed = HitTest(point);
    SetCapture();
}

void CKitColorBar::OnLButtonUp(UINT, CPoint point)
{
    if (IsCustomizeMode() && !m_bCustomizeEnabled)
        return;
    if (GetCapture() == this)
        ::ReleaseCapture();
    const int iHit = HitTest(point);
    const int iPressed = m_iPressed;
    m_iPressed = -1;
    if (iHit >= 0 && iHit == iPressed)
        OnSendCommand(GetButtonAt(iHit));
}

void CKitColorBar::OnMouseMove(UINT, CPoint point)
{
    if (IsCustomizeMode() && !m_bCustomizeEnabled)
        return;
    const int iHit = HitTest(point);
    if (iHit != m_iHot) {
        SetHot(iHit);
        Invalidate();
    }
}

INT_PTR CKitColorBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int iHit = const_cast<CKitColorBar*>(this)->HitTest(point);
    auto* pCell = DYNAMIC_DOWNCAST(CColorButton, const_cast<CKitColorBar*>(this)->GetButtonAt(iHit));
    if (!pCell || !pTI)
        return -1;
    const CString strTip = pCell->GetToolTipText();
    if (strTip.IsEmpty())
        return -1;
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = UINT_PTR(iHit + 1);
    pTI->rect = pCell->Rect();
    // The text stays with the bar: the tip reads it while it shows.
    m_strTip = LPCTSTR(strTip);
    pTI->lpszText = m_strTip.data();
    return INT_PTR(pTI->uId);
}

void CKitColorBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nNumColumns << m_nNumRowsHorz << m_nNumColumnsVert << DWORD(m_ColorAutomatic);
        ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
        ar << int(m_bIsToolbar) << m_nCommandID << int(m_bStdColorDlg) << int(m_colors.size());
        for (COLORREF color : m_colors)
            ar << DWORD(color);
    } else {
        DWORD dwAuto = 0;
        int nToolbar = 0, nStd = 0, nCount = 0;
        ar >> m_nNumColumns >> m_nNumRowsHorz >> m_nNumColumnsVert >> dwAuto;
        ar >> m_strAutoColor >> m_strOtherColor >> m_strDocColors;
        ar >> nToolbar >> m_nCommandID >> nStd >> nCount;
        m_ColorAutomatic = dwAuto;
        m_bIsToolbar = nToolbar;
        m_bStdColorDlg = nStd;
        m_colors.clear();
        for (int i = 0; i < nCount; ++i) {
            DWORD dw = 0;
            ar >> dw;
            m_colors.push_back(dw);
        }
        Rebuild();
        AdjustLocations();
    }
}

// -- the popup -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPopup, CKitPopupMenu)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const KitColorList& colors, COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                         LPCTSTR lpszDocColors, const KitColorList& lstDocColors, int nColumns, int nRowsDockHorz,
                         int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID, CKitColorButton* pParentBtn)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nRowsDockHorz, nColDockVert, colorAutomatic, uiCommandID, pParentBtn)
{
}

CColorPopup::~CColorPopup() = default;

BOOL CColorPopup::Create(CWnd* pWndParent, int x, int y, HMENU, BOOL, BOOL)
{
    if (CKitToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return FALSE;
    if (!pWndParent || !pWndParent->GetSafeHwnd())
        return FALSE;
    m_pOwnerWnd = pWndParent;
    m_pWndOwner = pWndParent;
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1));
    const BOOL bAutoDestroy = m_bAutoDestroy;
    m_bAutoDestroy = FALSE;
    const BOOL bCreated =
        CMiniFrameWnd::CreateEx(0, strClass, "", WS_POPUP | WS_CLIPCHILDREN, CRect(x, y, x, y), pWndParent, 0);
    m_bAutoDestroy = bAutoDestroy;
    if (!bCreated || !GetSafeHwnd())
        return FALSE;
    RecalcLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
    CFrameWnd* pFrame = pWndParent->GetTopLevelFrame();
    if (m_wndColorBar.GetParentColorButton() == nullptr && pFrame)
        ActivateThroughFrame(pFrame, this);
    return TRUE;
}

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndColorBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS, 1))
        return -1;
    m_wndColorBar.m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
    m_wndColorBar.SetOwner(m_pOwnerWnd ? m_pOwnerWnd : GetParent());
    m_wndColorBar.EnableToolTips(TRUE);
    return 0;
}

void CColorPopup::RecalcLayout(BOOL)
{
    if (!GetSafeHwnd() || !m_wndColorBar.GetSafeHwnd())
        return;
    CSize size = m_wndColorBar.CalcSize(FALSE);
    // The bar's own frame (if any) comes on top of the cells' room.
    CRect rectBar, rectBarClient;
    m_wndColorBar.GetWindowRect(rectBar);
    m_wndColorBar.GetClientRect(rectBarClient);
    if (!rectBar.IsRectEmpty()) {
        size.cx += rectBar.Width() - rectBarClient.Width();
        size.cy += rectBar.Height() - rectBarClient.Height();
    }
    CRect rectWork = GetWorkArea(m_ptLocationInitial);
    CPoint pt = m_ptLocationInitial;
    if (pt.x + size.cx + 4 > rectWork.right)
        pt.x = std::max(rectWork.left, rectWork.right - size.cx - 4);
    if (pt.y + size.cy + 4 > rectWork.bottom)
        pt.y = std::max(rectWork.top, rectWork.bottom - size.cy - 4);
    m_ptLocation = pt;
    m_FinalSize = CSize(size.cx + 4, size.cy + 4);
    SetWindowPos(nullptr, pt.x, pt.y, m_FinalSize.cx, m_FinalSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndColorBar.SetWindowPos(nullptr, 2, 2, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndColorBar.AdjustLocations();
}

void CColorPopup::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
}

void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.Draw3dRect(rect, kitShared.colorLight, kitShared.colorDarkShadow);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

CKitToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    auto* pMenuButton = DYNAMIC_DOWNCAST(CKitColorMenuButton, GetParentButton());
    if (!pMenuButton || !pWndMain)
        return nullptr;
    auto* pBar = new CKitColorBar(m_wndColorBar, pMenuButton->m_nID);
    if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}
