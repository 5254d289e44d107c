#include "kit/ColorDialog.h"

#include "kit/EffectsPainter.h"
#include "kit/SharedResources.h"
#include "kit/ToolkitResources.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CColorPickerCtrl, CButton)
IMPLEMENT_DYNAMIC(CPropertySheetCtrl, CPropertySheet)
IMPLEMENT_DYNAMIC(CColorPage1, CPropertyPage)
IMPLEMENT_DYNAMIC(CColorPage2, CPropertyPage)
IMPLEMENT_DYNAMIC(CKitColorDialog, CDialog)

namespace {

constexpr double kHexRatio = 0.57735026;

// The toolkit's own dialog templates live in the toolkit's module, not in
// the program's.
LPCDLGTEMPLATE KitDialogTemplate(UINT nID)
{
    HINSTANCE hInst = KitGetResourceHandle();
    HRSRC hRes = ::FindResource(hInst, MAKEINTRESOURCE(nID), RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    return hData ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : nullptr;
}

void UseKitTemplate(CPropertyPage& page, UINT nID)
{
    if (LPCDLGTEMPLATE t = KitDialogTemplate(nID)) {
        page.m_psp.dwFlags |= PSP_DLGINDIRECT;
        page.m_psp.pResource = t;
        page.m_psp.hInstance = KitGetResourceHandle();
    }
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

int ScreenBits()
{
    HDC hdc = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
    ::ReleaseDC(nullptr, hdc);
    return bits;
}

CPalette* SystemPalette()
{
    HDC hdc = ::GetDC(nullptr);
    std::vector<PALETTEENTRY> entries(256);
    const UINT n = ::GetSystemPaletteEntries(hdc, 0, 256, entries.data());
    ::ReleaseDC(nullptr, hdc);
    entries.resize(n ? n : 1);
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries.size());
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = WORD(entries.size());
    std::copy(entries.begin(), entries.end(), pLog->palPalEntry);
    auto* pPalette = new CPalette;
    pPalette->CreatePalette(pLog);
    return pPalette;
}

} // namespace

// -- hexagons ------------------------------------------------------------------------------

std::array<POINT, 6> KitHexCell::Vertices(int x, int y, int d)
{
    const int h = d / 2;
    const int q = int(d * kHexRatio) / 2;
    return {{{x - h, y - q}, {x, y - h}, {x + h, y - q}, {x + h, y + q}, {x, y + h}, {x - h, y + q}}};
}

KitHexCell::KitHexCell(int cx, int cy, int d, COLORREF clr)
    : vertices(Vertices(cx, cy, d)), color(clr), x(cx), y(cy), size(d)
{
}

BOOL KitHexCell::Contains(CPoint pt) const
{
    // Convex polygon: the point lies on the inner side of every edge.
    int sign = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const POINT& a = vertices[i];
        const POINT& b = vertices[(i + 1) % vertices.size()];
        const long cross = long(b.x - a.x) * (pt.y - a.y) - long(b.y - a.y) * (pt.x - a.x);
        if (cross == 0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return FALSE;
    }
    return TRUE;
}

// -- the picker ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPickerCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CColorPickerCtrl::CColorPickerCtrl()
{
    CKitEffectsPainter::RGBToHSL(RGB(0, 0, 0), &m_dblHue, &m_dblSat, &m_dblLum);
    m_dblLum = 0.5;
}

CColorPickerCtrl::~CColorPickerCtrl() = default;

int CColorPickerCtrl::ToComponent(double x) { return std::min(int(x * 255.0 + 0.5), 255); }

double CColorPickerCtrl::FromComponent(int v) { return std::clamp(double(v) / 255.0, 0.0, 1.0); }

int CColorPickerCtrl::Snap(int v, int t)
{
    if (t == 0)
        return v;
    if (v < t)
        return 0;
    if (v > 255 - t)
        return 255;
    if (std::abs(v - 128) < t)
        return 128;
    if (std::abs(v - 192) < t)
        return 192;
    return v;
}

COLORREF CColorPickerCtrl::SnapColor(COLORREF color, int t)
{
    return RGB(Snap(GetRValue(color), t), Snap(GetGValue(color), t), Snap(GetBValue(color), t));
}

std::vector<KitHexCell> CColorPickerCtrl::BuildHoneycomb(const CRect& rectClient)
{
    CRect rect = rectClient;
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    const int side = std::min(rect.Width(), rect.Height());
    const int d = side / 13 + 1;
    const int cx = rect.CenterPoint().x;
    const int cy = rect.CenterPoint().y;
    std::vector<KitHexCell> cells;
    cells.emplace_back(cx, cy, d, RGB(255, 255, 255));
    static const double dirs[6][2] = {{-0.5, 0.8660254}, {-1, 0}, {-0.5, -0.8660254},
                                      {0.5, -0.8660254}, {1, 0},  {0.5, 0.8660254}};
    for (int k = 1; k <= 6; ++k) {
        const float L = float(7 - k) / 7.0f + 0.1f;
        int x = cx + k * d;
        int y = cy;
        for (const auto& dir : dirs) {
            for (int step = 0; step < k; ++step) {
                const double angle = std::atan2(double(y - cy), double(x - cx)) * 180.0 / M_PI;
                const int hue = int(angle);
                const COLORREF color = SnapColor(CKitEffectsPainter::HLSToRGBDegrees(float(hue), L, 1.0f), 16);
                cells.emplace_back(x, y, d, color);
                x += int(d * dir[0]);
                y += int(d * dir[1]);
            }
        }
    }
    return cells;
}

std::vector<KitHexCell> CColorPickerCtrl::BuildGreys(const CRect& rectClient)
{
    int d = std::min(rectClient.Height() / 2 - 2, rectClient.Width() / 13);
    if (d % 2)
        ++d;
    d = std::max(d, 2);
    const int r = int(d * kHexRatio * 1.5);
    const int cy = rectClient.CenterPoint().y;
    const int yUpper = cy - r / 2;
    const int yLower = yUpper + r;
    const int x0 = rectClient.left + (rectClient.Width() - d / 2 - (3 * d + 15 * (d / 2)) - 2 * d) / 2;
    std::vector<KitHexCell> cells;
    cells.emplace_back(x0 + d, cy, 2 * d, RGB(255, 255, 255));
    for (int i = 0; i < 15; ++i) {
        const int level = Snap(240 - 15 * i, 7);
        cells.emplace_back(x0 + 3 * d + i * (d / 2), i % 2 == 0 ? yUpper : yLower, d, RGB(level, level, level));
    }
    cells.emplace_back(x0 + 3 * d + 16 * (d / 2) + d - 1, cy, 2 * d, RGB(0, 0, 0));
    return cells;
}

const std::vector<KitHexCell>& CColorPickerCtrl::GetCells()
{
    if (m_cells.empty() && GetSafeHwnd() && (m_nKind == Honeycomb || m_nKind == Greys)) {
        CRect rect;
        GetClientRect(rect);
        m_cells = m_nKind == Honeycomb ? BuildHoneycomb(rect) : BuildGreys(rect);
    }
    return m_cells;
}

void CColorPickerCtrl::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CColorPickerCtrl::SetPalette(CPalette* pPalette)
{
    m_pPalette = pPalette;
    if (m_bmpSpectrum.GetSafeHandle())
        m_bmpSpectrum.DeleteObject();
    if (GetSafeHwnd())
        Invalidate();
}

void CColorPickerCtrl::SetColor(COLORREF color)
{
    m_colorNew = color;
    if (m_nKind != Preview)
        CKitEffectsPainter::RGBToHSL(color, &m_dblHue, &m_dblSat, &m_dblLum);
    if (GetSafeHwnd())
        Invalidate();
}

void CColorPickerCtrl::SetCurrentColor(COLORREF color)
{
    m_colorCurrent = color;
    if (GetSafeHwnd())
        Invalidate();
}

void CColorPickerCtrl::SelectColor(int r, int g, int b)
{
    m_colorNew = RGB(r, g, b);
    CKitEffectsPainter::RGBToHSL(m_colorNew, &m_dblHue, &m_dblSat, &m_dblLum);
    if (GetSafeHwnd())
        RedrawWindow();
}

void CColorPickerCtrl::SetHLS(double H, double L, double S, BOOL bRedraw)
{
    if (H != -1)
        m_dblHue = H;
    if (L != -1)
        m_dblLum = L;
    if (S != -1)
        m_dblSat = S;
    m_colorNew = CKitEffectsPainter::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
    if (bRedraw && GetSafeHwnd())
        Invalidate();
}

void CColorPickerCtrl::GetHLS(double* H, double* L, double* S) const
{
    if (H)
        *H = m_dblHue;
    if (L)
        *L = m_dblLum;
    if (S)
        *S = m_dblSat;
}

void CColorPickerCtrl::SetLuminanceBarWidth(int w)
{
    if (GetSafeHwnd()) {
        CRect rect;
        GetClientRect(rect);
        w = std::min(w, rect.Width() * 3 / 4);
    }
    m_nLumBarWidth = w;
}

int CColorPickerCtrl::LuminanceTop() const { return 5; }

int CColorPickerCtrl::LuminanceBottom() const
{
    CRect rect;
    GetClientRect(rect);
    return rect.bottom - 5;
}

void CColorPickerCtrl::Notify(UINT nCode)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), LPARAM(GetSafeHwnd()));
}

void CColorPickerCtrl::Track(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    point.x = std::clamp(point.x, rect.left, std::max(rect.left, rect.right - 1));
    point.y = std::clamp(point.y, rect.top, std::max(rect.top, rect.bottom - 1));
    switch (m_nKind) {
    case Luminance: {
        const int top = LuminanceTop(), bottom = LuminanceBottom();
        const int y = std::clamp(int(point.y), top, bottom);
        m_dblLum = bottom > top ? double(bottom - y) / double(bottom - top) : 0.0;
        m_colorNew = CKitEffectsPainter::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
        break;
    }
    case Spectrum:
        if (!(nFlags & MK_CONTROL))
            m_dblHue = Clamp01(double(point.x) / std::max(1, rect.Width()));
        if (!(nFlags & MK_SHIFT))
            m_dblSat = Clamp01(1.0 - double(point.y) / std::max(1, rect.Height()));
        m_colorNew = CKitEffectsPainter::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
        break;
    case Honeycomb:
    case Greys: {
        const auto& cells = GetCells();
        const auto it = std::find_if(cells.begin(), cells.end(), [&](const KitHexCell& c) { return c.Contains(point); });
        if (it == cells.end())
            return;
        m_colorNew = it->color;
        CKitEffectsPainter::RGBToHSL(m_colorNew, &m_dblHue, &m_dblSat, &m_dblLum);
        break;
    }
    default: return;
    }
    Invalidate();
    Notify(BN_CLICKED);
}

void CColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    m_bTracking = TRUE;
    SetFocus();
    Track(nFlags, point);
}

void CColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking && GetCapture() == this)
        Track(nFlags, point);
}

void CColorPickerCtrl::OnLButtonUp(UINT, CPoint)
{
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CColorPickerCtrl::OnLButtonDblClk(UINT, CPoint)
{
    if (m_nKind >= Spectrum)
        Notify(BN_DOUBLECLICKED);
}

void CColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    double H = m_dblHue, L = m_dblLum, S = m_dblSat;
    if (m_nKind == Luminance) {
        if (nChar == VK_UP)
            L = Clamp01(L + 0.05);
        else if (nChar == VK_DOWN)
            L = Clamp01(L - 0.05);
    } else if (m_nKind == Spectrum) {
        switch (nChar) {
        case VK_LEFT: H = Clamp01(H - 0.05); break;
        case VK_RIGHT: H = Clamp01(H + 0.05); break;
        case VK_UP: S = Clamp01(S + 0.05); break;
        case VK_DOWN: S = Clamp01(S - 0.05); break;
        default: break;
        }
    }
    if (H == m_dblHue && L == m_dblLum && S == m_dblSat) {
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    m_dblHue = H;
    m_dblLum = L;
    m_dblSat = S;
    m_colorNew = CKitEffectsPainter::HLSToRGB(H, L, S);
    Invalidate();
    Notify(BN_CLICKED);
}

UINT CColorPickerCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CColorPickerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    if (m_bmpSpectrum.GetSafeHandle())
        m_bmpSpectrum.DeleteObject();
    m_cells.clear();
}

BOOL CColorPickerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }
void CColorPickerCtrl::OnSetFocus(CWnd* pOldWnd) { CButton::OnSetFocus(pOldWnd); Invalidate(); }
void CColorPickerCtrl::OnKillFocus(CWnd* pNewWnd) { CButton::OnKillFocus(pNewWnd); Invalidate(); }

void CColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect;
    GetClientRect(rect);
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height());
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    CPalette* pOldPal = nullptr;
    if (m_pPalette && m_pPalette->GetSafeHandle()) {
        pOldPal = dcMem.SelectPalette(m_pPalette, FALSE);
        dcMem.RealizePalette();
    }
    dcMem.FillSolidRect(rect, kitShared.colorFace);
    Paint(&dcMem, rect);
    pDC->BitBlt(0, 0, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    if (pOldPal)
        dcMem.SelectPalette(pOldPal, FALSE);
    dcMem.SelectObject(pOld);
}

void CColorPickerCtrl::Paint(CDC* pDC, const CRect& rect)
{
    switch (m_nKind) {
    case Preview: {
        CRect upper = rect, lower = rect;
        upper.bottom = lower.top = rect.top + rect.Height() / 2;
        pDC->FillSolidRect(upper, m_colorNew);
        pDC->FillSolidRect(lower, m_colorCurrent);
        pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorDarkShadow);
        break;
    }
    case Luminance: PaintLuminance(pDC, rect); break;
    case Spectrum: PaintSpectrum(pDC, rect); break;
    default: PaintCells(pDC); break;
    }
}

void CColorPickerCtrl::PaintCells(CDC* pDC)
{
    const KitHexCell* pSelected = nullptr;
    for (const KitHexCell& cell : GetCells()) {
        CBrush brush(cell.color);
        CPen pen(PS_SOLID, 1, cell.color);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Polygon(cell.vertices.data(), 6);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        if (cell.color == m_colorNew && !pSelected)
            pSelected = &cell;
    }
    if (!pSelected)
        return;
    auto outline = [pDC](const std::array<POINT, 6>& v, int width, COLORREF color) {
        CPen pen(PS_SOLID, width, color);
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(v[5]);
        for (const POINT& p : v)
            pDC->LineTo(p);
        pDC->SelectObject(pOld);
    };
    const KitHexCell& c = *pSelected;
    outline(KitHexCell::Vertices(c.x, c.y - 1, c.size + 2), 2, RGB(255, 255, 255));
    outline(KitHexCell::Vertices(c.x, c.y, c.size + 2), 1, RGB(0, 0, 0));
    outline(KitHexCell::Vertices(c.x, c.y, c.size - 1), 1, RGB(0, 0, 0));
}

void CColorPickerCtrl::PaintSpectrum(CDC* pDC, const CRect& rect)
{
    const int w = rect.Width(), h = rect.Height();
    if (!m_bmpSpectrum.GetSafeHandle() && w > 0 && h > 0) {
        CDC dcSpec;
        dcSpec.CreateCompatibleDC(pDC);
        m_bmpSpectrum.CreateCompatibleBitmap(pDC, w, h);
        CBitmap* pOld = dcSpec.SelectObject(&m_bmpSpectrum);
        const int step = kitShared.bitsPerPixel <= 8 ? 4 : 1;
        for (int y = 0; y < h; y += step)
            for (int x = 0; x < w; x += step) {
                const COLORREF color =
                    CKitEffectsPainter::HLSToRGB(double(x) / w, 0.5, double(h - 1 - y) / h);
                if (step == 1)
                    dcSpec.SetPixel(x, y, color);
                else
                    dcSpec.FillSolidRect(x, y, step, step, color);
            }
        dcSpec.SelectObject(pOld);
    }
    if (m_bmpSpectrum.GetSafeHandle()) {
        CDC dcSpec;
        dcSpec.CreateCompatibleDC(pDC);
        CBitmap* pOld = dcSpec.SelectObject(&m_bmpSpectrum);
        pDC->BitBlt(0, 0, w, h, &dcSpec, 0, 0, SRCCOPY);
        dcSpec.SelectObject(pOld);
    }
    pDC->Draw3dRect(rect, kitShared.colorDarkShadow, kitShared.colorHighlight);
    const int mx = int(w * m_dblHue), my = int(h * (1 - m_dblSat));
    const COLORREF tick = GetFocus() == this ? RGB(0, 0, 0) : RGB(255, 255, 255);
    pDC->FillSolidRect(mx - 1, my - 9, 3, 5, tick);
    pDC->FillSolidRect(mx - 1, my + 5, 3, 5, tick);
    pDC->FillSolidRect(mx - 9, my - 1, 5, 3, tick);
    pDC->FillSolidRect(mx + 5, my - 1, 5, 3, tick);
}

void CColorPickerCtrl::PaintLuminance(CDC* pDC, const CRect& rect)
{
    const int top = rect.top + 5, bottom = rect.bottom - 5;
    for (int y = top; y <= bottom; ++y) {
        const double L = bottom > top ? double(bottom - y) / double(bottom - top) : 0.0;
        pDC->FillSolidRect(rect.left, y, m_nLumBarWidth, 1, CKitEffectsPainter::HLSToRGB(m_dblHue, L, m_dblSat));
    }
    const int py = top + int((bottom - top) * (1 - m_dblLum));
    const int px = rect.left + m_nLumBarWidth + 6 - 4;
    POINT tri[3] = {{px, py}, {px + 8, py - 4}, {px + 8, py + 4}};
    CBrush brush(GetFocus() == this ? kitShared.colorText : kitShared.colorShadow);
    CPen pen(PS_SOLID, 1, kitShared.colorText);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(tri, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// -- the sheet as a control ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheetCtrl, CPropertySheet)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPropertySheetCtrl::CPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CPropertySheetCtrl::~CPropertySheetCtrl() = default;

BOOL CPropertySheetCtrl::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    LayoutPages();
    return bResult;
}

void CPropertySheetCtrl::LayoutPages()
{
    if (!GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    if (CTabCtrl* pTab = GetTabControl(); pTab && pTab->GetSafeHwnd())
        // Under the pages, so that clicks on a page reach its controls.
        pTab->SetWindowPos(&CWnd::wndBottom, rectClient.left, rectClient.top, rectClient.Width(),
                           rectClient.Height(), SWP_NOACTIVATE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (!pPage || !pPage->GetSafeHwnd())
            continue;
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        pPage->MoveWindow(rectPage.left, rectPage.top, rectClient.Width() - 3 * ::GetSystemMetrics(SM_CXEDGE),
                          rectClient.Height() - rectPage.top - ::GetSystemMetrics(SM_CYEDGE));
    }
}

void CPropertySheetCtrl::OnSize(UINT nType, int cx, int cy)
{
    CPropertySheet::OnSize(nType, cx, cy);
    LayoutPages();
}

BOOL CPropertySheetCtrl::OnSelChange(NMHDR*, LRESULT* pResult)
{
    LayoutPages();
    *pResult = 0;
    return FALSE;
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccel && ::TranslateAccelerator(GetSafeHwnd(), m_hAccel, pMsg))
        return TRUE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CPropertySheetCtrl::PostNcDestroy()
{
    CPropertySheet::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}

// -- "Standard" -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPage1, CPropertyPage)
    ON_BN_CLICKED(IDC_KIT_COLOR_HEX, OnHexClicked)
    ON_BN_CLICKED(IDC_KIT_COLOR_GREYS, OnGreyClicked)
    ON_BN_DOUBLECLICKED(IDC_KIT_COLOR_HEX, OnDoubleClicked)
    ON_BN_DOUBLECLICKED(IDC_KIT_COLOR_GREYS, OnDoubleClicked)
END_MESSAGE_MAP()

CColorPage1::CColorPage1() : CPropertyPage(IDD_KIT_COLOR_PAGE_STANDARD) { UseKitTemplate(*this, IDD_KIT_COLOR_PAGE_STANDARD); }

BOOL CColorPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_hexpicker.SubclassDlgItem(IDC_KIT_COLOR_HEX, this);
    m_hexpicker_greyscale.SubclassDlgItem(IDC_KIT_COLOR_GREYS, this);
    m_hexpicker.SetType(CColorPickerCtrl::Honeycomb);
    m_hexpicker_greyscale.SetType(CColorPickerCtrl::Greys);
    if (m_pDialog) {
        m_hexpicker.SetPalette(m_pDialog->GetPalette());
        m_hexpicker_greyscale.SetPalette(m_pDialog->GetPalette());
        const COLORREF color = m_pDialog->GetColor();
        m_hexpicker.SelectColor(GetRValue(color), GetGValue(color), GetBValue(color));
        m_hexpicker_greyscale.SelectColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    return TRUE;
}

void CColorPage1::OnHexClicked()
{
    const COLORREF color = m_hexpicker.GetColor();
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageTwoColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_hexpicker_greyscale.SelectColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CColorPage1::OnGreyClicked()
{
    double H = 0, L = 0, S = 0;
    m_hexpicker_greyscale.GetHLS(&H, &L, &S);
    const COLORREF color = CKitEffectsPainter::HLSToRGBDegrees(float(H * 360.0), float(L), float(S));
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageTwoColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_hexpicker.SelectColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CColorPage1::OnDoubleClicked()
{
    if (m_pDialog)
        m_pDialog->EndDialog(IDOK);
}

// -- "Custom" -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPage2, CPropertyPage)
    ON_EN_CHANGE(IDC_KIT_COLOR_RED, OnRGBChanged)
    ON_EN_CHANGE(IDC_KIT_COLOR_GREEN, OnRGBChanged)
    ON_EN_CHANGE(IDC_KIT_COLOR_BLUE, OnRGBChanged)
    ON_EN_CHANGE(IDC_KIT_COLOR_HUE, OnHLSChanged)
    ON_EN_CHANGE(IDC_KIT_COLOR_SAT, OnHLSChanged)
    ON_EN_CHANGE(IDC_KIT_COLOR_LUM, OnHLSChanged)
    ON_BN_CLICKED(IDC_KIT_COLOR_LUMINANCE, OnLuminanceClicked)
    ON_BN_CLICKED(IDC_KIT_COLOR_SPECTRUM, OnSpectrumClicked)
    ON_BN_DOUBLECLICKED(IDC_KIT_COLOR_SPECTRUM, OnDoubleClicked)
END_MESSAGE_MAP()

CColorPage2::CColorPage2() : CPropertyPage(IDD_KIT_COLOR_PAGE_CUSTOM) { UseKitTemplate(*this, IDD_KIT_COLOR_PAGE_CUSTOM); }

BOOL CColorPage2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_wndColorPicker.SubclassDlgItem(IDC_KIT_COLOR_SPECTRUM, this);
    m_wndLumPicker.SubclassDlgItem(IDC_KIT_COLOR_LUMINANCE, this);
    m_wndColorPicker.SetType(CColorPickerCtrl::Spectrum);
    m_wndLumPicker.SetType(CColorPickerCtrl::Luminance);
    m_wndLumPicker.SetLuminanceBarWidth(14);
    if (m_pDialog) {
        m_wndColorPicker.SetPalette(m_pDialog->GetPalette());
        m_wndLumPicker.SetPalette(m_pDialog->GetPalette());
    }
    m_bIsReady = TRUE;
    if (m_pDialog) {
        const COLORREF color = m_pDialog->GetColor();
        Setup(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    return TRUE;
}

void CColorPage2::ShowFields(COLORREF color, double H, double L, double S, BOOL bRGB, BOOL bHLS)
{
    if (bRGB) {
        m_r = GetRValue(color);
        m_g = GetGValue(color);
        m_b = GetBValue(color);
    }
    if (bHLS) {
        m_h = UINT(CColorPickerCtrl::ToComponent(H));
        m_l = UINT(CColorPickerCtrl::ToComponent(L));
        m_s = UINT(CColorPickerCtrl::ToComponent(S));
    }
    if (!GetSafeHwnd())
        return;
    auto show = [this](UINT nID, int v) {
        CString str;
        str.Format("%d", v);
        CString cur;
        GetDlgItemText(int(nID), cur);
        if (cur != str)
            SetDlgItemText(int(nID), str);
    };
    if (bRGB) {
        show(IDC_KIT_COLOR_RED, m_r);
        show(IDC_KIT_COLOR_GREEN, m_g);
        show(IDC_KIT_COLOR_BLUE, m_b);
    }
    if (bHLS) {
        show(IDC_KIT_COLOR_HUE, int(m_h));
        show(IDC_KIT_COLOR_SAT, int(m_s));
        show(IDC_KIT_COLOR_LUM, int(m_l));
    }
}

void CColorPage2::Setup(int r, int g, int b)
{
    const COLORREF color = RGB(r, g, b);
    double H = 0, S = 0, L = 0;
    CKitEffectsPainter::RGBToHSL(color, &H, &S, &L);
    const BOOL bWasUpdating = m_bInUpdate;
    m_bInUpdate = TRUE;
    m_wndColorPicker.SetHLS(H, L, S);
    m_wndLumPicker.SetHLS(H, L, S);
    ShowFields(color, H, L, S, TRUE, TRUE);
    m_bInUpdate = bWasUpdating;
}

int CColorPage2::ReadField(UINT nID, BOOL* pOk) const
{
    CString str;
    GetDlgItemText(int(nID), str);
    char* end = nullptr;
    const long v = std::strtol(str, &end, 10);
    *pOk = *pOk && !str.IsEmpty() && end && *end == '\0' && v >= 0 && v <= 255;
    return int(v);
}

void CColorPage2::OnRGBChanged()
{
    if (!m_bIsReady || m_bInUpdate)
        return;
    BOOL bOk = TRUE;
    const int r = ReadField(IDC_KIT_COLOR_RED, &bOk);
    const int g = ReadField(IDC_KIT_COLOR_GREEN, &bOk);
    const int b = ReadField(IDC_KIT_COLOR_BLUE, &bOk);
    if (!bOk)
        return;  // an out-of-range or partial value changes nothing
    m_bInUpdate = TRUE;
    m_r = r;
    m_g = g;
    m_b = b;
    const COLORREF color = RGB(r, g, b);
    double H = 0, S = 0, L = 0;
    CKitEffectsPainter::RGBToHSL(color, &H, &S, &L);
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOneColor(r, g, b);
    }
    ShowFields(color, H, L, S, FALSE, TRUE);
    m_wndColorPicker.SetHLS(H, L, S);
    m_wndLumPicker.SetHLS(H, L, S);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnHLSChanged()
{
    if (!m_bIsReady || m_bInUpdate)
        return;
    BOOL bOk = TRUE;
    const int h = ReadField(IDC_KIT_COLOR_HUE, &bOk);
    const int s = ReadField(IDC_KIT_COLOR_SAT, &bOk);
    const int l = ReadField(IDC_KIT_COLOR_LUM, &bOk);
    if (!bOk)
        return;
    m_bInUpdate = TRUE;
    m_h = UINT(h);
    m_s = UINT(s);
    m_l = UINT(l);
    const double H = CColorPickerCtrl::FromComponent(h);
    const double S = CColorPickerCtrl::FromComponent(s);
    const double L = CColorPickerCtrl::FromComponent(l);
    const COLORREF color = CKitEffectsPainter::HLSToRGB(H, L, S);
    ShowFields(color, H, L, S, TRUE, FALSE);
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOneColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_wndColorPicker.SetHLS(H, L, S);
    m_wndLumPicker.SetHLS(H, L, S);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnLuminanceClicked()
{
    if (!m_bIsReady || m_bInUpdate)
        return;
    m_bInUpdate = TRUE;
    double H = 0, L = 0, S = 0;
    m_wndLumPicker.GetHLS(nullptr, &L, nullptr);
    m_wndColorPicker.SetHLS(-1, L, -1);
    m_wndColorPicker.GetHLS(&H, &L, &S);
    const COLORREF color = m_wndColorPicker.GetColor();
    ShowFields(color, H, L, S, TRUE, TRUE);
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOneColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_bInUpdate = FALSE;
}

void CColorPage2::OnSpectrumClicked()
{
    if (!m_bIsReady || m_bInUpdate)
        return;
    m_bInUpdate = TRUE;
    double H = 0, L = 0, S = 0;
    m_wndColorPicker.GetHLS(&H, &L, &S);
    const COLORREF color = m_wndColorPicker.GetColor();
    m_wndLumPicker.SetHLS(H, -1, S);
    ShowFields(color, H, L, S, TRUE, TRUE);
    if (m_pDialog) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOneColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_bInUpdate = FALSE;
}

void CColorPage2::OnDoubleClicked()
{
    if (m_pDialog)
        m_pDialog->EndDialog(IDOK);
}

// -- the dialog -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitColorDialog, CDialog)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitColorDialog::CKitColorDialog(COLORREF clrInit, DWORD, CWnd* pParentWnd, HPALETTE hPal)
    : m_CurrentColor(clrInit), m_NewColor(clrInit)
{
    InitModalIndirect(KitDialogTemplate(IDD_KIT_COLOR_DIALOG), pParentWnd);
    if (hPal) {
        m_pPalette = CPalette::FromHandle(hPal);
        m_bIsMyPalette = FALSE;
    }
}

CKitColorDialog::~CKitColorDialog()
{
    if (m_bIsMyPalette)
        delete m_pPalette;
}

BOOL CKitColorDialog::CreateModeless(CWnd* pParentWnd)
{
    LPCDLGTEMPLATE t = KitDialogTemplate(IDD_KIT_COLOR_DIALOG);
    return t && CreateIndirect(t, pParentWnd);
}

void CKitColorDialog::RunSystemDialog()
{
    CColorDialog dlg(m_CurrentColor, CC_FULLOPEN | CC_ANYCOLOR, GetParent());
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK)
        m_NewColor = dlg.GetColor();
    EndDialog(int(nResult));
}

void CKitColorDialog::RebuildPalette()
{
    if (!m_bIsMyPalette)
        return;
    delete m_pPalette;
    m_pPalette = SystemPalette();
}

BOOL CKitColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (ScreenBits() < 8) {
        RunSystemDialog();
        return TRUE;
    }
    if (!m_pPalette)
        RebuildPalette();
    m_wndColors.SubclassDlgItem(IDC_KIT_COLOR_PREVIEW, this);
    m_wndColors.SetType(CColorPickerCtrl::Preview);
    m_wndColors.SetPalette(m_pPalette);
    m_wndColors.SetCurrentColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pPropSheet = std::make_unique<CPropertySheetCtrl>("", this);
    m_pColourSheetOne = std::make_unique<CColorPage1>();
    m_pColourSheetTwo = std::make_unique<CColorPage2>();
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne.get());
    m_pPropSheet->AddPage(m_pColourSheetTwo.get());
    CRect rect;
    if (CWnd* pPlace = GetDlgItem(IDC_KIT_COLOR_PLACEHOLDER)) {
        pPlace->GetWindowRect(rect);
        ScreenToClient(rect);
        pPlace->ShowWindow(SW_HIDE);
    }
    if (!m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0))
        return TRUE;
    m_pPropSheet->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    m_pPropSheet->LayoutPages();
    SetPageOneColor(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    SetPageTwoColor(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    return TRUE;
}

void CKitColorDialog::SetNewColor(COLORREF rgb)
{
    m_NewColor = rgb;
    if (!m_wndColors.GetSafeHwnd())
        return;
    if (kitShared.bitsPerPixel == 8 && m_pPalette && m_pPalette->GetSafeHandle())
        m_wndColors.SetColor(PALETTEINDEX(m_pPalette->GetNearestPaletteIndex(rgb)));
    else
        m_wndColors.SetColor(rgb);
    m_wndColors.UpdateWindow();
}

void CKitColorDialog::SetPageOneColor(int r, int g, int b)
{
    if (!m_pColourSheetOne || !m_pColourSheetOne->GetSafeHwnd())
        return;
    m_pColourSheetOne->m_hexpicker.SelectColor(r, g, b);
    m_pColourSheetOne->m_hexpicker_greyscale.SelectColor(r, g, b);
}

void CKitColorDialog::SetPageTwoColor(int r, int g, int b)
{
    if (m_pColourSheetTwo)
        m_pColourSheetTwo->Setup(r, g, b);
}

void CKitColorDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    kitShared.UpdateSysColors();
    if (!m_bIsMyPalette)
        return;
    if (ScreenBits() < 8) {
        ShowWindow(SW_HIDE);
        RunSystemDialog();
        return;
    }
    RebuildPalette();
    m_wndColors.SetPalette(m_pPalette);
    Invalidate();
}

void CKitColorDialog::OnDestroy()
{
    m_pPropSheet.reset();
    CDialog::OnDestroy();
}
