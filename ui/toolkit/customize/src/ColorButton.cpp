#include "kit/ColorButton.h"

#include "kit/ColorDialog.h"
#include "kit/MenuBar.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/VisualManager.h"
#include "kit/Workspace.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitColorButton, CKitButton)
IMPLEMENT_SERIAL(CKitColorMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The registered message asking the frame for the document's colours.
const UINT g_uiDocumentColorsMessage = ::RegisterWindowMessage("KITTOOLBAR__GETDOCUMENTCOLORS");

std::unique_ptr<CPalette> CopyPalette(CPalette* pSource)
{
    std::vector<PALETTEENTRY> entries;
    if (pSource && pSource->GetSafeHandle()) {
        entries.resize(size_t(pSource->GetEntryCount()));
        if (!entries.empty())
            pSource->GetPaletteEntries(0, UINT(entries.size()), entries.data());
    } else {
        HDC hdc = ::GetDC(nullptr);
        entries.resize(256);
        const UINT n = ::GetSystemPaletteEntries(hdc, 0, 256, entries.data());
        ::ReleaseDC(nullptr, hdc);
        entries.resize(n);
    }
    if (entries.empty()) {
        HPALETTE hDefault = HPALETTE(::GetStockObject(DEFAULT_PALETTE));
        entries.resize(::GetPaletteEntries(hDefault, 0, 0, nullptr));
        ::GetPaletteEntries(hDefault, 0, UINT(entries.size()), entries.data());
    }
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries.size());
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = WORD(entries.size());
    std::copy(entries.begin(), entries.end(), pLog->palPalEntry);
    auto pPalette = std::make_unique<CPalette>();
    pPalette->CreatePalette(pLog);
    return pPalette;
}

BOOL RunColorDialog(BOOL bStandard, COLORREF initial, COLORREF& result, CWnd* pParent)
{
    if (bStandard) {
        CColorDialog dlg(initial, CC_FULLOPEN | CC_ANYCOLOR, pParent);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        result = dlg.GetColor();
        return TRUE;
    }
    CKitColorDialog dlg(initial, 0, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    result = dlg.GetColor();
    return TRUE;
}

} // namespace

// -- the dialog control ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitColorButton, CKitButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CKitColorButton::CKitColorButton() = default;

CKitColorButton::~CKitColorButton()
{
    delete m_pPalette;
}

void CKitColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CKitColorButton::UpdateColor(COLORREF color)
{
    SetColor(color);
    if (CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), LPARAM(GetSafeHwnd()));
}

void CKitColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutoColorText = bEnable && lpszLabel ? lpszLabel : "";
    m_ColorAutomatic = colorAutomatic;
}

void CKitColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_strOtherText = bEnable && lpszLabel ? lpszLabel : "";
    m_bAltColorDlg = bAltColorDlg;
}

void CKitColorButton::SetDocumentColors(LPCTSTR lpszLabel, const KitColorList& colors)
{
    m_strDocColorsText = lpszLabel ? lpszLabel : "";
    m_lstDocColors = colors;
}

void CKitColorButton::SetPalette(CPalette* pPalette)
{
    delete m_pPalette;
    m_pPalette = CopyPalette(pPalette).release();
}

void CKitColorButton::OnPopupDestroyed()
{
    m_pPopup = nullptr;
    if (GetSafeHwnd())
        SetFocus();
}

void CKitColorButton::ShowColorPopup()
{
    if (m_pPopup) {
        CColorPopup* pPopup = m_pPopup;
        m_pPopup = nullptr;
        if (pPopup->GetSafeHwnd())
            pPopup->SendMessage(WM_CLOSE);
        return;
    }
    if (m_Colors.empty())
        CKitColorBar::InitColors(nullptr, m_Colors);
    m_pPopup = new CColorPopup(m_Colors, m_Color, m_strAutoColorText, m_strOtherText, m_strDocColorsText,
                               m_lstDocColors, m_nColumns, -1, -1, m_ColorAutomatic, UINT(-1), this);
    m_pPopup->GetColorBar().SetStandardDialog(!m_bAltColorDlg);
    m_pPopup->EnableCustomize(m_bEnabledInCustomizeMode);
    CRect rect;
    GetWindowRect(rect);
    if (!m_pPopup->Create(this, rect.left, rect.bottom, nullptr)) {
        delete m_pPopup;
        m_pPopup = nullptr;
    } else {
        if (m_bEnabledInCustomizeMode)
            m_pPopup->GetColorBar().EnableCustomize(TRUE);
        if (m_bAutoSetFocus)
            m_pPopup->GetColorBar().SetFocus();
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CKitColorButton::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    ShowColorPopup();
}

void CKitColorButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        ShowColorPopup();
        return;
    }
    CKitButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CKitColorButton::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CKitColorButton::OnSysColorChange()
{
    CKitButton::OnSysColorChange();
    SetPalette(nullptr);
    Invalidate();
}

CSize CKitColorButton::SizeToContent(BOOL bCalcOnly)
{
    CSize size = CKitButton::SizeToContent(TRUE);
    size.cx += CKitMenuGlyphs::GetSize().cx;
    if (!bCalcOnly && GetSafeHwnd())
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CKitColorButton::OnDraw(CDC* pDC, const CRect& rectButton, UINT uiState)
{
    CRect rect = rectButton;
    // The drop-down arrow at the right.
    const CSize glyph = CKitMenuGlyphs::GetSize();
    CRect rectArrow(rect.right - glyph.cx - 2, rect.top, rect.right, rect.bottom);
    CKitMenuGlyphs::Draw(pDC, (uiState & ODS_DISABLED) ? CKitMenuGlyphs::DownGrey : CKitMenuGlyphs::DownBlack,
                         CPoint(rectArrow.left, rectArrow.top + (rectArrow.Height() - glyph.cy) / 2));
    rect.right = rectArrow.left - 2;
    rect.DeflateRect(2, 2);

    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    if (m_Color == kKitNoColor && !m_strAutoColorText.IsEmpty()) {
        CRect swatch(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
        pDC->Draw3dRect(swatch, kitShared.colorDarkShadow, kitShared.colorDarkShadow);
        swatch.DeflateRect(1, 1);
        if (!bDisabled && m_ColorAutomatic != kKitNoColor)
            pDC->FillSolidRect(swatch, m_ColorAutomatic);
        CRect rectText(swatch.right + 2, rect.top, rect.right, rect.bottom);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bDisabled ? kitShared.colorGrayText : kitShared.colorText);
        CFont* pOld = SelectFont(pDC);
        pDC->DrawText(m_strAutoColorText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (pOld)
            pDC->SelectObject(pOld);
        return;
    }
    pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorDarkShadow);
    rect.DeflateRect(1, 1);
    if (!bDisabled && m_Color != kKitNoColor)
        pDC->FillSolidRect(rect, m_Color);
}

// -- the toolbar and menu button ------------------------------------------------------------

CKitColorMenuButton::CKitColorMenuButton() = default;

CKitColorMenuButton::CKitColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, CPalette* pPalette)
    : CKitToolbarMenuButton(uiCmdID, nullptr, CKitToolBar::GetDefaultImage(uiCmdID), lpszText), m_pPalette(pPalette)
{
    CKitColorBar::InitColors(pPalette, m_Colors);
    m_Color = GetColorByCmdID(uiCmdID);
}

CKitColorMenuButton::~CKitColorMenuButton() = default;

UINT CKitColorMenuButton::GetDocumentColorsMessage() { return g_uiDocumentColorsMessage; }

std::map<UINT, COLORREF>& CKitColorMenuButton::ColorMap()
{
    static std::map<UINT, COLORREF> map;
    return map;
}

COLORREF CKitColorMenuButton::GetColorByCmdID(UINT uiCmdID)
{
    const auto it = ColorMap().find(uiCmdID);
    return it == ColorMap().end() ? kKitNoColor : it->second;
}

void CKitColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color) { ColorMap()[uiCmdID] = color; }
void CKitColorMenuButton::ResetColorMap() { ColorMap().clear(); }

void CKitColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    SetColorByCmdID(m_nID, clr);
    if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
        CRect rect = m_rect;
        rect.InflateRect(2, 2);
        m_pWndParent->InvalidateRect(rect);
    }
    if (!bNotify)
        return;
    CObList buttons;
    CKitToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        auto* pOther = DYNAMIC_DOWNCAST(CKitColorMenuButton, buttons.GetNext(pos));
        if (pOther && pOther != this)
            pOther->SetColor(clr, FALSE);
    }
    for (POSITION pos = CKitToolBar::GetAllToolbars().GetHeadPosition(); pos;) {
        auto* pBar = DYNAMIC_DOWNCAST(CKitColorBar, CKitToolBar::GetAllToolbars().GetNext(pos));
        if (pBar && pBar->GetCommandID() == m_nID && pBar->GetSafeHwnd())
            pBar->SetColor(clr);
    }
}

BOOL CKitColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return RunColorDialog(m_bStdColorDlg, colorDefault, colorRes, m_pWndParent);
}

void CKitColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bIsAutomaticButton = bEnable;
    m_strAutomaticButtonLabel = lpszLabel ? lpszLabel : "";
    m_clrAutomatic = colorAutomatic;
}

void CKitColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = lpszLabel ? lpszLabel : "";
    m_bStdColorDlg = !bAltColorDlg;
}

void CKitColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bIsDocumentColors = bEnable;
    m_strDocumentColorsLabel = lpszLabel ? lpszLabel : "";
}

void CKitColorMenuButton::EnableTearOff(UINT uiID, int nVertDockColumns, int nHorzDockRows)
{
    SetTearOffId(uiID);
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
}

CKitPopupMenu* CKitColorMenuButton::CreatePopupMenu()
{
    KitColorList docColors;
    if (m_bIsDocumentColors && m_pWndParent && m_pWndParent->GetSafeHwnd())
        if (CFrameWnd* pFrame = m_pWndParent->GetTopLevelFrame())
            pFrame->SendMessage(g_uiDocumentColorsMessage, m_nID, LPARAM(&docColors));
    if (m_Colors.empty())
        CKitColorBar::InitColors(m_pPalette, m_Colors);
    return new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? LPCTSTR(m_strAutomaticButtonLabel) : nullptr,
                           m_bIsOtherButton ? LPCTSTR(m_strOtherButtonLabel) : nullptr,
                           m_bIsDocumentColors ? LPCTSTR(m_strDocumentColorsLabel) : nullptr, docColors, m_nColumns,
                           m_nHorzDockRows, m_nVertDockColumns, m_clrAutomatic, m_nID, nullptr);
}

void CKitColorMenuButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarMenuButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKitColorMenuButton, const_cast<CKitToolbarButton*>(&s));
    if (!pSrc)
        return;
    m_Color = pSrc->m_Color;
    m_Colors = pSrc->m_Colors;
    m_pPalette = pSrc->m_pPalette;
    m_nColumns = pSrc->m_nColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_bIsDocumentColors = pSrc->m_bIsDocumentColors;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_clrAutomatic = pSrc->m_clrAutomatic;
    m_bStdColorDlg = pSrc->m_bStdColorDlg;
}

void CKitColorMenuButton::Serialize(CArchive& ar)
{
    CKitToolbarMenuButton::Serialize(ar);
    const CKitWorkspace* pWorkspace = KitGetWorkspace();
    const int major = pWorkspace ? pWorkspace->GetDataVersionMajor() : -1;
    const int minor = pWorkspace ? pWorkspace->GetDataVersionMinor() : -1;
    const BOOL bLayout = major == -1 || major > 4 || (major == 4 && minor >= 71);
    if (ar.IsStoring()) {
        ar << int(m_Colors.size());
        for (COLORREF color : m_Colors)
            ar << DWORD(color);
        ar << m_nColumns;
        if (bLayout)
            ar << m_nVertDockColumns << m_nHorzDockRows;
        ar << int(m_bIsAutomaticButton) << int(m_bIsOtherButton) << int(m_bIsDocumentColors);
        ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
        ar << DWORD(m_clrAutomatic) << int(m_bStdColorDlg);
        return;
    }
    int nCount = 0;
    ar >> nCount;
    m_Colors.clear();
    for (int i = 0; i < nCount; ++i) {
        DWORD dw = 0;
        ar >> dw;
        m_Colors.push_back(dw);
    }
    ar >> m_nColumns;
    if (bLayout) {
        ar >> m_nVertDockColumns >> m_nHorzDockRows;
    } else {
        m_nVertDockColumns = m_nHorzDockRows = -1;
    }
    int nAuto = 0, nOther = 0, nDoc = 0, nStd = 0;
    DWORD dwAuto = 0;
    ar >> nAuto >> nOther >> nDoc;
    ar >> m_strAutomaticButtonLabel >> m_strOtherButtonLabel >> m_strDocumentColorsLabel;
    ar >> dwAuto >> nStd;
    m_bIsAutomaticButton = nAuto;
    m_bIsOtherButton = nOther;
    m_bIsDocumentColors = nDoc;
    m_clrAutomatic = dwAuto;
    m_bStdColorDlg = nStd;
    if (const COLORREF shared = GetColorByCmdID(m_nID); shared != kKitNoColor)
        m_Color = shared;
}

void CKitColorMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
    if (DYNAMIC_DOWNCAST(CKitPopupMenuBar, pWndParent)) {
        m_bText = TRUE;
        m_bMenuMode = TRUE;
    } else if (DYNAMIC_DOWNCAST(CKitMenuBar, pWndParent)) {
        m_bText = TRUE;
    }
}

void CKitColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    CKitToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
    if (!m_bImage || GetImage() < 0)
        return;
    const CSize image = m_bMenuMode ? CKitToolBar::GetDefaultMenuImageSize() : CKitToolBar::GetImageSize();
    CRect strip;
    if (m_bMenuMode) {
        const CRect rectImage = GetImageRect();
        strip = CRect(rectImage.left + 1, rect.bottom - 2 - 5, rectImage.left + 1 + image.cx, rect.bottom - 2);
    } else {
        const int left = rect.left + (rect.Width() - image.cx) / 2;
        const int top = rect.top + (rect.Height() - image.cy) / 2 + image.cy - 5 + 1;
        strip = CRect(rect.left + 4, top, rect.right - 4, top + 5);
        (void)left;
    }
    COLORREF color = m_Color == kKitNoColor ? m_clrAutomatic : m_Color;
    if (m_nStyle & TBBS_DISABLED)
        color = kitShared.colorShadow;
    pDC->FillSolidRect(strip, color);
    pDC->Draw3dRect(strip, kitShared.colorShadow, kitShared.colorLight);
}
