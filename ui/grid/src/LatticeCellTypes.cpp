#include "grid/LatticeCellTypes.h"

#include "grid/LatticeCtrl.h"
#include "grid/LatticeEditors.h"
#include "grid/LatticePrinter.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cmath>

namespace {

const unsigned char kCheckBoxId[16] = {0x4c, 0x61, 0x74, 0x43, 0x68, 0x65, 0x63, 0x6b,
                                       0x42, 0x6f, 0x78, 0x01, 0x00, 0x00, 0x00, 0x02};
const unsigned char kSideArrowsId[16] = {0x4c, 0x61, 0x74, 0x53, 0x69, 0x64, 0x65, 0x41,
                                         0x72, 0x72, 0x6f, 0x77, 0x00, 0x00, 0x00, 0x03};
const unsigned char kSortArrowId[16] = {0x4c, 0x61, 0x74, 0x53, 0x6f, 0x72, 0x74, 0x41,
                                        0x72, 0x72, 0x6f, 0x77, 0x00, 0x00, 0x00, 0x04};
const unsigned char kDropListId[16] = {0x4c, 0x61, 0x74, 0x44, 0x72, 0x6f, 0x70, 0x4c,
                                       0x69, 0x73, 0x74, 0x00, 0x00, 0x00, 0x00, 0x01};

bool Highlighted(CLatticeSheetInfo* s, int selected, int current)
{
    return selected || (current && s && s->m_currentStyle == 2);
}

double PrintScale(CLatticeCtrl* grid, CDC* pDC)
{
    if (!pDC->IsPrinting() || !grid || !grid->GetPrinter())
        return 1.0;
    return grid->GetPrinter()->Scale();
}

} // namespace

// -- check box ----------------------------------------------------------------------

CLatticeCheckBoxType::CLatticeCheckBoxType()
{
    m_editable = 0;
    m_mayOverflow = 0;
    m_shadowPen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    m_lightPen.CreatePen(PS_SOLID, 1, RGB(225, 225, 225));
    m_facePen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    // A checkerboard of single pixels in the face and highlight colours.
    const WORD rows[8] = {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55};
    CBitmap bitmap;
    if (bitmap.CreateBitmap(8, 8, 1, 1, rows))
        m_dither.CreatePatternBrush(&bitmap);
}

CLatticeCheckBoxType::~CLatticeCheckBoxType() = default;

const unsigned char* CLatticeCheckBoxType::GetTypeId() const { return kCheckBoxId; }

RECT CLatticeCheckBoxType::GetBoxRect(const RECT& r, WORD align, int style, int* pSize, double scale)
{
    const int h = r.bottom - r.top;
    // Printed, the box and its margins shrink with the page's units.
    const int pad = static_cast<int>(6 * scale);
    const int size = std::min(h - pad, static_cast<int>(12 * scale));
    const int margin = (h - size) / 2;
    RECT box {};
    if (!(style & LCK_ALIGNED)) {
        box.left = r.left + 3;
        box.top = r.top + margin;
        box.right = box.left + size + ((style & LCK_ROUND) ? 1 : 0);
        box.bottom = box.top + size;
    } else {
        if (align & LCA_CENTER)
            box.left = r.left + (r.right - r.left) / 2 - size / 2;
        else if (align & LCA_RIGHT)
            box.left = r.right - size - 6;
        else
            box.left = r.left + 3;
        if (align & 8)
            box.top = r.top + 3;
        else if (align & LCA_BOTTOM)
            box.top = r.bottom - size - 6;
        else
            box.top = r.top + margin;
        box.right = box.left + size;
        box.bottom = box.top + size;
    }
    if (pSize)
        *pSize = size;
    return box;
}

int CLatticeCheckBoxType::Toggle(int col, int row, bool repaintFirst)
{
    const int style = m_scratch.GetTypeStyle();
    const int states = (style & LCK_THREESTATE) ? 3 : 2;
    const int now = static_cast<int>(m_scratch.GetNumericValue());
    int next = (now + 1) % states;
    if (next < 0)
        next = 0;
    m_scratch.SetNumber(next);
    m_grid->StoreCell(col, row, &m_scratch);
    if (repaintFirst) {
        m_grid->RepaintCell(col, row);
        Notify(m_index, col, row, LCN_CHECKTOGGLED, next);
    } else {
        Notify(m_index, col, row, LCN_CHECKTOGGLED, next);
        m_grid->RepaintCell(col, row);
    }
    return 1;
}

int CLatticeCheckBoxType::OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint)
{
    if (!m_grid || !pRect || !pPoint)
        return 0;
    m_grid->FetchCell(col, row, &m_scratch);
    if (m_scratch.IsReadOnly() || !down)
        return 0;
    const RECT box = GetBoxRect(*pRect, m_scratch.GetAlignFlags(), m_scratch.GetTypeStyle(), nullptr);
    if (!PtInRect(&box, *pPoint))
        return 0;
    return Toggle(col, row, false);
}

int CLatticeCheckBoxType::OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint)
{
    return OnLButton(col, row, 1, pRect, pPoint);
}

int CLatticeCheckBoxType::OnChar(int col, int row, UINT* pKey)
{
    if (!m_grid || !pKey || *pKey != ' ')
        return 0;
    m_grid->FetchCell(col, row, &m_scratch);
    if (m_scratch.IsReadOnly())
        return 0;
    return Toggle(col, row, true);
}

void CLatticeCheckBoxType::DitherFill(CDC* pDC, const RECT& rect)
{
    if (m_dither.GetSafeHandle()) {
        pDC->FillRect(&rect, &m_dither);
    } else {
        CBrush window(GetSysColor(COLOR_WINDOW));
        pDC->FillRect(&rect, &window);
    }
}

void CLatticeCheckBoxType::Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                                int current)
{
    RECT inner;
    DrawBorder(pDC, pRect, &inner, pCell);
    const bool hi = Highlighted(Sheet(), selected, current);
    FillBackground(pDC, &inner, hi ? pCell->GetSelFillColor() : pCell->GetFillColor());
    const int style = pCell->GetTypeStyle();
    int size = 0;
    const double scale = pDC->IsPrinting() ? m_scale : 1.0;
    RECT box = GetBoxRect(inner, pCell->GetAlignFlags(), style, &size, scale);
    const double value = pCell->GetNumericValue();
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CGdiObject* old = pDC->SelectObject(static_cast<CGdiObject*>(&black));
    if (size >= static_cast<int>(6 * scale) && size >= 3) {
        auto line = [&](int x1, int y1, int x2, int y2) { pDC->MoveTo(x1, y1); pDC->LineTo(x2, y2); };
        if (style & LCK_SUNKEN) {
            pDC->SelectObject(&m_shadowPen);
            line(box.left, box.bottom - 1, box.left, box.top);
            pDC->LineTo(box.right - 1, box.top);
            pDC->SelectObject(&m_lightPen);
            pDC->LineTo(box.right - 1, box.bottom - 1);
            pDC->LineTo(box.left, box.bottom - 1);
            InflateRect(&box, -1, -1);
            pDC->SelectObject(&m_facePen);
            line(box.left, box.bottom - 1, box.right - 1, box.bottom - 1);
            pDC->LineTo(box.right - 1, box.top);
            pDC->SelectObject(&black);
            pDC->LineTo(box.left, box.top);
            pDC->LineTo(box.left, box.bottom - 1);
            box.left += 1;
            box.top += 1;
        } else if (style & LCK_RAISED) {
            pDC->SelectObject(&m_lightPen);
            line(box.left, box.bottom - 1, box.left, box.top);
            pDC->LineTo(box.right - 1, box.top);
            pDC->SelectObject(&black);
            pDC->LineTo(box.right - 1, box.bottom - 1);
            pDC->LineTo(box.left, box.bottom - 1);
            InflateRect(&box, -1, -1);
            pDC->SelectObject(&m_shadowPen);
            line(box.left, box.bottom - 1, box.right - 1, box.bottom - 1);
            pDC->LineTo(box.right - 1, box.top);
            pDC->SelectObject(&m_facePen);
            pDC->LineTo(box.left, box.top);
            pDC->LineTo(box.left, box.bottom - 1);
            box.left += 1;
            box.top += 1;
        } else if (style & LCK_ROUND) {
            pDC->SelectObject(hi ? &white : &black);
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Ellipse(&box);
        } else {
            pDC->SelectObject(hi ? &white : &black);
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(&box);
            box.left += 1;
            box.top += 1;
        }
        if (!(style & LCK_ROUND) && value > 1)
            DitherFill(pDC, {box.left, box.top, box.right - 1, box.bottom - 1});
        if (pCell->IsReadOnly())
            DitherFill(pDC, {box.left, box.top, box.right - 1, box.bottom - 1});
        if (value > 0) {
            CPen* markPen = value > 1 ? &m_shadowPen : (hi ? &white : &black);
            pDC->SelectObject(markPen);
            const int L = box.left, T = box.top, Rt = box.right, B = box.bottom;
            if (style & LCK_ROUND) {
                RECT dot = box;
                InflateRect(&dot, -2, -2);
                CBrush fill(value > 1 ? GetSysColor(COLOR_BTNSHADOW) : (hi ? RGB(255, 255, 255) : RGB(0, 0, 0)));
                CGdiObject* oldBrush = pDC->SelectObject(static_cast<CGdiObject*>(&fill));
                pDC->Ellipse(&dot);
                pDC->SelectObject(oldBrush);
            } else if (style & LCK_TICK) {
                line(L + 2, B - 4, L + 4, B - 2);
                pDC->LineTo(Rt + 3 - 6, T - 1 + 4);
                if (size > 9) {
                    line(L + 2, B - 5, L + 4, B - 3);
                    pDC->LineTo(Rt - 3, T + 2);
                    line(L + 2, B - 6, L + 5, B - 3);
                }
            } else {
                const int l = L + 1, t = T + 1, r = Rt - 2, b = B - 2;
                line(l, t, r + 1, b + 1);
                line(l, b, r + 1, t - 1);
                if (size > 9) {
                    line(l + 1, t, r + 1, b);
                    line(l, t + 1, r, b + 1);
                    line(l + 1, b, r + 1, t);
                    line(l, b - 1, r, t - 1);
                }
            }
        }
    }
    pDC->SelectObject(old);
    if (!(style & LCK_ALIGNED)) {
        RECT label = inner;
        label.left += size + static_cast<int>(6 * scale);
        const int saved = m_showAux;
        m_showAux = 1;
        DrawText(pDC, &label, 0, col, row, pCell, selected, current);
        m_showAux = saved;
    }
}

void CLatticeCheckBoxType::GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell)
{
    const int style = pCell->GetTypeStyle();
    if (style & LCK_ALIGNED) {
        pSize->cx = 18;
        pSize->cy = 2;
        return;
    }
    CLatticeSheetInfo* s = Sheet();
    CFont* font = pCell->GetFontObject() ? pCell->GetFontObject() : (s ? s->m_font : nullptr);
    CGdiObject* old = font ? pDC->SelectObject(static_cast<CGdiObject*>(font)) : nullptr;
    int w = 0, h = 0;
    if (pCell->HasProperty(LCP_TEXT)) {
        LPCTSTR aux = pCell->GetAuxText();
        CRect r(0, 0, 1, 1);
        UINT fmt = DT_CALCRECT | DT_NOPREFIX;
        if (style == 0 || (style & LCT_SINGLELINE))
            fmt |= DT_SINGLELINE;
        if (style & LCT_ELLIPSIS)
            fmt |= DT_END_ELLIPSIS;
        pDC->DrawText(aux ? aux : "", -1, &r, fmt);
        w = r.Width() + 6;
        h = r.Height();
    }
    pSize->cx = w + 18;
    pSize->cy = h + 2;
    if (old)
        pDC->SelectObject(old);
}

// -- side arrows ----------------------------------------------------------------------

const unsigned char* CLatticeSideArrowsType::GetTypeId() const { return kSideArrowsId; }

void CLatticeSideArrowsType::Draw(CDC* pDC, RECT* pRect, int /*col*/, int /*row*/, CLatticeCell* pCell,
                                  int selected, int current)
{
    RECT r;
    DrawBorder(pDC, pRect, &r, pCell);
    const bool hi = Highlighted(Sheet(), selected, current);
    pDC->SetTextColor(hi ? pCell->GetSelForeColor() : pCell->GetForeColor());
    FillBackground(pDC, &r, hi ? pCell->GetSelFillColor() : pCell->GetFillColor());
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width < 4)
        return;
    int style = pCell->HasProperty(LCP_TYPESTYLE) ? pCell->GetTypeStyle() : LSA_RIGHT;
    if (style == 0)
        style = LSA_RIGHT;
    const int glyph = (style & LSA_RIGHT)    ? LSA_RIGHT
                      : (style & LSA_LEFT)   ? LSA_LEFT
                      : (style & LSA_RIGHT2) ? LSA_RIGHT2
                      : (style & LSA_LEFT2)  ? LSA_LEFT2
                      : (style & LSA_ASTERISK) ? LSA_ASTERISK
                                             : 0;
    if (!glyph)
        return;
    const int cx = r.left + width / 2;
    const int cy = r.top + height / 2;
    if (pDC->IsPrinting()) {
        const double s = PrintScale(m_grid, pDC);
        const int aw = static_cast<int>(4 * s), ah = static_cast<int>(7 * s);
        const int y0 = r.top + static_cast<int>((height - 7 * s) / 2);
        auto tri = [&](int x0, int x1, bool right) {
            POINT pts[3] = {{right ? x0 : x1, y0}, {right ? x0 : x1, y0 + ah}, {right ? x1 : x0, cy}};
            CBrush black(RGB(0, 0, 0));
            CGdiObject* oldBrush = pDC->SelectObject(static_cast<CGdiObject*>(&black));
            pDC->Polygon(pts, 3);
            pDC->SelectObject(oldBrush);
        };
        if (glyph == LSA_RIGHT || glyph == LSA_LEFT) {
            const int x0 = r.left + static_cast<int>((width - 4 * s) / 2);
            tri(x0, x0 + aw, glyph == LSA_RIGHT);
        } else if (glyph == LSA_RIGHT2 || glyph == LSA_LEFT2) {
            tri(cx - static_cast<int>(5 * s), cx - static_cast<int>(s), glyph == LSA_RIGHT2);
            tri(cx + static_cast<int>(s), cx + static_cast<int>(5 * s), glyph == LSA_RIGHT2);
        }
        return;
    }
    CPen pen(PS_SOLID, 1, pCell->GetForeColor());
    CGdiObject* old = pDC->SelectObject(static_cast<CGdiObject*>(&pen));
    auto column = [&](int x, int half) { pDC->MoveTo(x, cy - half); pDC->LineTo(x, cy + half + 1); };
    auto arrow = [&](int base, int dir) {
        for (int k = 0; k < 4; ++k)
            column(base + dir * k, 3 - k);
    };
    switch (glyph) {
    case LSA_RIGHT: arrow(cx - 1, +1); break;
    case LSA_LEFT: arrow(cx + 1, -1); break;
    case LSA_RIGHT2: arrow(cx - 4, +1); arrow(cx + 2, +1); break;
    case LSA_LEFT2: arrow(cx - 2, -1); arrow(cx + 4, -1); break;
    case LSA_ASTERISK:
        pDC->MoveTo(cx - 4, cy); pDC->LineTo(cx + 5, cy);
        pDC->MoveTo(cx, cy - 4); pDC->LineTo(cx, cy + 5);
        pDC->MoveTo(cx - 3, cy - 3); pDC->LineTo(cx + 4, cy + 4);
        pDC->MoveTo(cx + 3, cy - 3); pDC->LineTo(cx - 4, cy + 4);
        break;
    default: break;
    }
    pDC->SelectObject(old);
}

void CLatticeSideArrowsType::GetBestSize(CDC* /*pDC*/, SIZE* pSize, CLatticeCell* pCell)
{
    const int style = pCell->GetTypeStyle();
    pSize->cx = (style == LSA_RIGHT2 || style == LSA_LEFT2) ? 14 : 10;
}

// -- sort arrow -----------------------------------------------------------------------

CLatticeSortArrowType::CLatticeSortArrowType() : m_arrowWidth(GetSystemMetrics(SM_CXVSCROLL)) {}

const unsigned char* CLatticeSortArrowType::GetTypeId() const { return kSortArrowId; }

void CLatticeSortArrowType::Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                                 int current)
{
    RECT r;
    DrawBorder(pDC, pRect, &r, pCell);
    FillBackground(pDC, &r, pCell->GetFillColor());
    const double s = PrintScale(m_grid, pDC);
    const int h = r.bottom - r.top;
    int L = r.right - static_cast<int>(m_arrowWidth * s);
    int R = r.right;
    int q = m_arrowWidth / 4;
    if (q >= h)
        q = h - static_cast<int>(s);
    const int y = r.top + h / 2 - q;
    if (L < r.left) {
        L = r.left;
        R = r.left + m_arrowWidth;
    }
    const bool up = (pCell->GetTypeStyle() & LSO_UP) != 0;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CGdiObject* old = pDC->SelectObject(static_cast<CGdiObject*>(&white));
    if (!pDC->IsPrinting()) {
        if (up) {
            pDC->MoveTo(L + q, y + 2 * q);
            pDC->LineTo(R - q, y + 2 * q);
            pDC->LineTo(L + 2 * q, y);
            pDC->SelectObject(&black);
            pDC->LineTo(L + q, y + 2 * q);
        } else {
            pDC->SelectObject(&black);
            pDC->MoveTo(R - q, y);
            pDC->LineTo(L + q, y);
            pDC->LineTo(L + 2 * q, y + 2 * q);
            pDC->SelectObject(&white);
            pDC->LineTo(R - q, y);
        }
    } else {
        const int m = r.top + h / 2;
        const int a = static_cast<int>(4 * s), b = static_cast<int>(8 * s), c = static_cast<int>(12 * s);
        const int E = r.right;
        pDC->SelectObject(&black);
        if (up) {
            pDC->MoveTo(E - b, m - a);
            pDC->LineTo(E - c, m + a);
            pDC->SelectObject(&white);
            pDC->LineTo(E - a, m + a);
            pDC->LineTo(E - b, m - a);
        } else {
            pDC->MoveTo(E - a, m - a);
            pDC->LineTo(E - c, m - a);
            pDC->LineTo(E - b, m + a);
            pDC->SelectObject(&white);
            pDC->LineTo(E - a, m - a);
        }
    }
    pDC->SelectObject(old);
    RECT text {r.left, r.top, L, r.bottom};
    if (text.right > text.left)
        DrawText(pDC, &text, 0, col, row, pCell, selected, current);
}

void CLatticeSortArrowType::GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell)
{
    CLatticeCellType::GetBestSize(pDC, pSize, pCell);
    pSize->cx += m_arrowWidth;
}

// -- drop button ----------------------------------------------------------------------

CLatticeButtonType::CLatticeButtonType() : m_buttonWidth(GetSystemMetrics(SM_CXVSCROLL))
{
    m_mayOverflow = 0;
    m_facePen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    m_faceBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

int CLatticeButtonType::AdjustEditRect(RECT* pRect)
{
    if (pRect)
        pRect->right -= m_buttonWidth + 1;
    return 0;
}

int CLatticeButtonType::OnChar(int /*col*/, int /*row*/, UINT* pKey) { return pKey && *pKey == 13 ? 1 : 0; }

void CLatticeButtonType::GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell)
{
    CLatticeCellType::GetBestSize(pDC, pSize, pCell);
    if (!(pCell->GetTypeStyle() & LDL_CURRENTONLY))
        pSize->cx += m_buttonWidth;
}

int CLatticeButtonType::OnMouseMove(int /*col*/, int /*row*/, POINT* pPoint, UINT /*flags*/)
{
    if (GetKeyState(VK_LBUTTON) >= 0)
        return 1;
    const bool inside = pPoint && pPoint->x >= m_buttonRect.left && pPoint->x <= m_buttonRect.right &&
                        pPoint->y >= m_buttonRect.top && pPoint->y <= m_buttonRect.bottom;
    if (inside != (m_pressed != 0)) {
        m_pressed = inside ? 1 : 0;
        if (m_grid && m_col >= 0)
            m_grid->RepaintCell(m_col, m_row);
    }
    return 0;
}

void CLatticeButtonType::Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                              int current)
{
    if ((pCell->GetTypeStyle() & LDL_CURRENTONLY) && !current) {
        CLatticeCellType::Draw(pDC, pRect, col, row, pCell, selected, 0);
        return;
    }
    RECT r;
    DrawBorder(pDC, pRect, &r, pCell);
    const double s = PrintScale(m_grid, pDC);
    RECT button {r.right - static_cast<int>(m_buttonWidth * s), r.top, r.right, r.bottom};
    if (pDC->IsPrinting())
        InflateRect(&button, -static_cast<int>(s), -static_cast<int>(s));
    CLatticeCell frame;
    frame.SetPropertyMask(0);
    frame.SetBorderStyle((m_pressed && current) ? LCB_SUNKEN : LCB_RAISED);
    RECT inside;
    const int savedLines = Sheet() ? Sheet()->m_gridLines : 0;
    if (Sheet())
        Sheet()->m_gridLines = 0;
    DrawBorder(pDC, &button, &inside, &frame);
    if (Sheet())
        Sheet()->m_gridLines = savedLines;
    pDC->FillRect(&inside, &m_faceBrush);
    CGdiObject* old = pDC->SelectObject(static_cast<CGdiObject*>(&m_facePen));
    pDC->MoveTo(button.left - 1, button.top);
    pDC->LineTo(button.left - 1, button.bottom);
    const int x0 = button.left + static_cast<int>((m_buttonWidth * s - 5) / 2);
    const int y0 = button.top + (button.bottom - button.top - 3) / 2;
    CPen black(PS_SOLID, 1, pCell->IsReadOnly() ? RGB(128, 128, 128) : RGB(0, 0, 0));
    pDC->SelectObject(&black);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x0 + 5, y0);
    pDC->MoveTo(x0 + 1, y0 + 1);
    pDC->LineTo(x0 + 4, y0 + 1);
    pDC->SetPixel(x0 + 2, y0 + 2, pCell->IsReadOnly() ? RGB(128, 128, 128) : RGB(0, 0, 0));
    if (pCell->IsReadOnly()) {
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        pDC->SelectObject(&white);
        pDC->MoveTo(x0 + 3, y0 + 2);
        pDC->LineTo(x0 + 5, y0);
        pDC->MoveTo(x0 + 3, y0 + 3);
        pDC->LineTo(x0 + 6, y0);
    }
    pDC->SelectObject(old);
    RECT text {r.left, r.top, button.right - static_cast<int>(m_buttonWidth * s + 1), r.bottom};
    if (text.right > text.left)
        DrawText(pDC, &text, 0, col, row, pCell, selected, current);
}

// -- drop list -----------------------------------------------------------------------

CLatticeDropListType::CLatticeDropListType() : m_list(std::make_unique<CLatticeDropListBox>()) {}

CLatticeDropListType::~CLatticeDropListType()
{
    if (m_list->GetSafeHwnd())
        m_list->DestroyWindow();
}

const unsigned char* CLatticeDropListType::GetTypeId() const { return kDropListId; }

int CLatticeDropListType::OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint)
{
    if (!m_grid || !pRect || !pPoint)
        return 0;
    if (m_grid->Sheet()->m_multiSelect && (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0))
        return 1;
    if (down) {
        if (pPoint->x > pRect->right - m_buttonWidth) {
            if (m_col == col && m_row == row && m_list->GetSafeHwnd()) {
                m_col = m_row = -1;
                m_list->DestroyWindow();
                return 0;
            }
            m_buttonRect = {pRect->right - m_buttonWidth, pRect->top, pRect->right, pRect->bottom};
            m_pressed = 1;
            m_col = col;
            m_row = row;
            m_grid->RepaintCell(col, row);
            ShowList();
            return 1;
        }
        if (m_col == -2)
            m_col = m_row = -1;
        return 0;
    }
    if (m_pressed) {
        m_pressed = 0;
        m_grid->RepaintCell(col, row);
        return 1;
    }
    return 0;
}

int CLatticeDropListType::OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint)
{
    if (pRect && pPoint && pPoint->x > pRect->right - m_buttonWidth)
        return OnLButton(col, row, 1, pRect, pPoint);
    return 0;
}

int CLatticeDropListType::OnKeyDown(int col, int row, UINT* pKey)
{
    if (!pKey)
        return 0;
    if (*pKey == VK_RETURN || (*pKey == VK_DOWN && GetKeyState(VK_CONTROL) < 0)) {
        m_col = col;
        m_row = row;
        ShowList();
        *pKey = 0;
        return 1;
    }
    return 0;
}

void CLatticeDropListType::OnCellLoseFocus(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/)
{
    m_col = m_row = -1;
    if (m_list->GetSafeHwnd()) {
        m_list->ShowWindow(SW_HIDE);
        m_list->DestroyWindow();
    }
}

int CLatticeDropListType::ShowList()
{
    if (!m_grid || m_list->IsOpen())
        return 1;
    CLatticeCell cell;
    m_grid->FetchCell(m_col, m_row, &cell);
    if (cell.IsReadOnly())
        return 0;
    m_col = m_grid->GetCurCol();
    m_row = m_grid->GetCurRow();
    CStringList choices;
    CString aux;
    cell.CopyAuxText(aux);
    int start = 0;
    for (int at = aux.Find('\n'); at >= 0; at = aux.Find('\n', start)) {
        choices.AddTail(aux.Mid(start, at - start));
        start = at + 1;
    }
    if (!Notify(m_index, m_col, m_row, LCN_DROPOPENING, reinterpret_cast<LPARAM>(&choices)))
        return 1;
    CFont* font = cell.GetFontObject() ? cell.GetFontObject() : m_grid->GetSheetFont();
    int itemHeight = 12;
    if (font) {
        LOGFONT lf {};
        font->GetLogFont(&lf);
        itemHeight = lf.lfHeight < 0 ? (-lf.lfHeight * 96 + 36) / 72 : lf.lfHeight;
        if (itemHeight <= 0)
            itemHeight = 12;
    }
    CRect cellRect;
    m_grid->GetCellRect(m_col, m_row, &cellRect);
    CRect r(cellRect.left + 10, cellRect.bottom, cellRect.right + 10,
            cellRect.bottom + itemHeight * std::min<int>(static_cast<int>(choices.GetCount()), 15) + 6);
    CRect client;
    m_grid->GetCellArea()->GetClientRect(&client);
    if (r.bottom > client.bottom)
        r.OffsetRect(0, -std::min<int>(r.bottom - client.bottom, r.top));
    if (r.right > client.right)
        r.OffsetRect(-std::min<int>(r.right - client.right, r.left), 0);
    m_list->Attach(m_grid, this, m_index);
    if (!m_list->Create(WS_CHILD | WS_VSCROLL | WS_BORDER, r, m_grid->GetCellArea(), 123))
        return 0;
    if (font)
        m_list->SetFont(font, TRUE);
    for (POSITION pos = choices.GetHeadPosition(); pos;)
        m_list->AddString(choices.GetNext(pos));
    m_list->SetCell(&m_col, &m_row);
    m_list->ShowWindow(SW_SHOW);
    m_list->SetFocus();
    m_pressed = 0;
    m_grid->RepaintCell(m_col, m_row);
    return 0;
}
