#include "grid/LatticeCellType.h"

#include "grid/LatticeCtrl.h"
#include "grid/LatticePrinter.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

const unsigned char kNormalTypeId[16] = {0xc1, 0x05, 0xa7, 0x78, 0xe9, 0xf3, 0xd0, 0x11,
                                         0x9c, 0x7b, 0x00, 0x80, 0xc8, 0x3f, 0x71, 0x2f};

} // namespace

const unsigned char* CLatticeCellType::GetTypeId() const { return kNormalTypeId; }

CLatticeSheetInfo* CLatticeCellType::Sheet() const { return m_grid ? m_grid->Sheet() : nullptr; }

int CLatticeCellType::Notify(int typeIndex, int col, int row, int code, LPARAM param)
{
    return m_grid ? m_grid->OnCellTypeEvent(typeIndex, col, row, code, param) : 1;
}

int CLatticeCellType::CanOverflow(CLatticeCell* pCell) const
{
    if (!pCell || pCell->HasProperty(LCP_TYPESTYLE | LCP_JOIN) || !pCell->HasProperty(LCP_ALIGN))
        return 0;
    return (pCell->GetAlignFlags() & LCA_LEFT) ? m_mayOverflow : 0;
}

CString CLatticeCellType::ShownText(CLatticeCell* pCell) const
{
    const bool aux = m_showAux || (pCell->GetTypeStyle() & LCT_SHOWAUX);
    if (aux) {
        LPCTSTR t = pCell->GetAuxText();
        return t ? CString(t) : CString();
    }
    LPCTSTR t = pCell->GetDisplayText();
    return t ? CString(t) : CString();
}

void CLatticeCellType::FillBackground(CDC* pDC, RECT* pRect, COLORREF colour)
{
    pDC->FillSolidRect(pRect, colour);
    pDC->SetBkMode(TRANSPARENT);
}

int CLatticeCellType::DrawBitmap(CDC* pDC, CBitmap* pBitmap, RECT* pRect, COLORREF /*background*/)
{
    BITMAP bm {};
    if (!pBitmap || !pBitmap->GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    if (pDC->IsPrinting()) {
        // Printers take device-independent bits, stretched to the row.
        const std::vector<BYTE> dib = PackBitmap(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), nullptr);
        if (dib.empty())
            return 0;
        const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
        const int h = pRect->bottom - pRect->top;
        const int w = static_cast<int>(static_cast<long long>(bm.bmWidth) * h / bm.bmHeight);
        ::StretchDIBits(pDC->GetSafeHdc(), pRect->left, pRect->top, w, h, 0, 0, bm.bmWidth, bm.bmHeight,
                        dib.data() + PackedBitsOffset(info->bmiHeader), info, DIB_RGB_COLORS, SRCCOPY);
        return w;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CGdiObject* old = mem.SelectObject(static_cast<CGdiObject*>(pBitmap));
    const int h = std::min<int>(bm.bmHeight, pRect->bottom - pRect->top);
    const int y = pRect->top + (pRect->bottom - pRect->top - h) / 2;
    pDC->BitBlt(pRect->left, y, bm.bmWidth, h, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    return bm.bmWidth;
}

size_t CLatticeCellType::PackedBitsOffset(const BITMAPINFOHEADER& header)
{
    if (header.biSize == sizeof(BITMAPCOREHEADER)) {
        const auto& core = reinterpret_cast<const BITMAPCOREHEADER&>(header);
        const size_t colours = core.bcBitCount <= 8 ? (size_t {1} << core.bcBitCount) : 0;
        return sizeof(BITMAPCOREHEADER) + colours * 3;
    }
    size_t colours = header.biClrUsed;
    if (!colours && header.biBitCount <= 8)
        colours = size_t {1} << header.biBitCount;
    return header.biSize + colours * sizeof(RGBQUAD);
}

std::vector<BYTE> CLatticeCellType::PackBitmap(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP bm {};
    if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    const int depth = bm.bmBitsPixel * bm.bmPlanes;
    const WORD bits = depth < 2 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    const size_t stride = ((static_cast<size_t>(bm.bmWidth) * bits + 31) / 32) * 4;
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(bm.bmHeight));
    const size_t offset = PackedBitsOffset(header);
    std::vector<BYTE> dib;
    try {
        dib.resize(offset + header.biSizeImage);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(dib.data(), &header, sizeof header);
    HDC screen = ::GetDC(nullptr);
    HPALETTE oldPalette = nullptr;
    if (!palette)
        palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    oldPalette = ::SelectPalette(screen, palette, FALSE);
    ::RealizePalette(screen);
    const int lines = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), dib.data() + offset,
                                  reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
    if (oldPalette)
        ::SelectPalette(screen, oldPalette, FALSE);
    ::ReleaseDC(nullptr, screen);
    if (lines <= 0)
        return {};
    return dib;
}

void CLatticeCellType::DrawBorder(CDC* pDC, RECT* pRect, RECT* pInner, CLatticeCell* pCell)
{
    CLatticeSheetInfo* s = Sheet();
    *pInner = *pRect;
    const WORD style = pCell->GetBorderStyle();
    const bool lines = s && s->m_gridLines;
    if (!style && !lines)
        return;
    CPen* pen = pCell->GetBorderPen();
    CPen* gridPen = s ? &s->m_gridPen : nullptr;
    if (!pen)
        pen = gridPen;
    CRect r(*pRect);
    CGdiObject* old = pen ? pDC->SelectObject(static_cast<CGdiObject*>(pen)) : nullptr;
    auto hline = [&](int x1, int x2, int y) { pDC->MoveTo(x1, y); pDC->LineTo(x2, y); };
    auto vline = [&](int x, int y1, int y2) { pDC->MoveTo(x, y1); pDC->LineTo(x, y2); };
    if (lines && gridPen) {
        pDC->SelectObject(gridPen);
        vline(r.right - 1, r.top, r.bottom);
        hline(r.left, r.right, r.bottom - 1);
        pInner->right -= 1;
        pInner->bottom -= 1;
        if (pen)
            pDC->SelectObject(pen);
    }
    if (style & 1) { vline(r.left, r.top, r.bottom); pInner->left += 1; }
    if (style & 2) { hline(r.left, r.right, r.top); pInner->top += 1; }
    if ((style & 4) && !lines) { vline(r.right - 1, r.top, r.bottom); pInner->right -= 1; }
    if ((style & 8) && !lines) { hline(r.left, r.right, r.bottom - 1); pInner->bottom -= 1; }
    for (int w = 0; w < 2; ++w) {
        if (style & 16) vline(r.left + w, r.top, r.bottom);
        if (style & 32) hline(r.left, r.right, r.top + w);
        if (style & 64) vline(r.right - 1 - w, r.top, r.bottom);
        if (style & 128) hline(r.left, r.right, r.bottom - 1 - w);
    }
    for (int w = 0; w < 3; ++w) {
        if (style & 0x100) vline(r.left + w, r.top, r.bottom);
        if (style & 0x200) hline(r.left, r.right, r.top + w);
        if (style & 0x400) vline(r.right - 1 - w, r.top, r.bottom);
        if (style & 0x800) hline(r.left, r.right, r.bottom - 1 - w);
    }
    if (style & 0xf0) {
        if (style & 16) pInner->left = std::max<LONG>(pInner->left, r.left + 2);
        if (style & 32) pInner->top = std::max<LONG>(pInner->top, r.top + 2);
        if (style & 64) pInner->right = std::min<LONG>(pInner->right, r.right - 2);
        if (style & 128) pInner->bottom = std::min<LONG>(pInner->bottom, r.bottom - 2);
    }
    if (style & 0xf00) {
        if (style & 0x100) pInner->left = std::max<LONG>(pInner->left, r.left + 3);
        if (style & 0x200) pInner->top = std::max<LONG>(pInner->top, r.top + 3);
        if (style & 0x400) pInner->right = std::min<LONG>(pInner->right, r.right - 3);
        if (style & 0x800) pInner->bottom = std::min<LONG>(pInner->bottom, r.bottom - 3);
    }
    if (style & (LCB_SUNKEN | LCB_RAISED)) {
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        const bool sunken = (style & LCB_SUNKEN) != 0;
        const int edge = s ? std::max(s->m_edgeWidth, 1) : 1;
        CRect e(*pInner);
        for (int k = 0; k < edge; ++k) {
            pDC->SelectObject(sunken ? &shadow : &light);
            hline(e.left, e.right - 1, e.top);
            vline(e.left, e.top, e.bottom - 1);
            pDC->SelectObject(sunken ? &light : &shadow);
            hline(e.left, e.right, e.bottom - 1);
            vline(e.right - 1, e.top, e.bottom);
            e.DeflateRect(1, 1);
        }
        *pInner = e;
        (void)black;
    }
    if (old)
        pDC->SelectObject(old);
}

void CLatticeCellType::DrawText(CDC* pDC, RECT* pRect, int xOffset, int /*col*/, int /*row*/, CLatticeCell* pCell,
                                int selected, int current)
{
    CLatticeSheetInfo* s = Sheet();
    const CString text = ShownText(pCell);
    CFont* font = pCell->GetFontObject();
    CGdiObject* oldFont = font ? pDC->SelectObject(static_cast<CGdiObject*>(font)) : nullptr;
    const bool highlight = selected || (current && s && s->m_currentStyle == 2);
    const COLORREF fore = highlight ? pCell->GetSelForeColor() : pCell->GetForeColor();
    const COLORREF back = highlight ? pCell->GetSelFillColor() : pCell->GetFillColor();
    CRect r(*pRect);
    FillBackground(pDC, &r, back);
    if (pCell->HasProperty(LCP_BITMAP)) {
        const int used = DrawBitmap(pDC, pCell->GetBitmap(), &r, back);
        r.left += used;
    }
    pDC->SetTextColor(fore);
    if (!text.IsEmpty()) {
        const int margin = s ? s->m_textMargin : 4;
        const WORD align = pCell->GetAlignFlags();
        const int style = pCell->GetTypeStyle();
        if (style & LCT_WRAP) {
            CRect t = r;
            UINT fmt = DT_WORDBREAK | DT_NOPREFIX;
            if (align & LCA_CENTER)
                fmt |= DT_CENTER;
            else if (align & LCA_RIGHT) {
                fmt |= DT_RIGHT;
                t.right -= margin;
            } else
                t.left += margin;
            t.top += 1;
            pDC->DrawText(text, -1, &t, fmt);
        } else {
            const CSize size = pDC->GetTextExtent(text, text.GetLength());
            int x;
            if (align & LCA_CENTER)
                x = (r.left + r.right - size.cx) / 2;
            else if (align & LCA_RIGHT)
                x = r.right - margin - size.cx;
            else
                x = r.left + margin + xOffset;
            int y;
            if (align & LCA_VCENTER)
                y = (r.top + r.bottom - size.cy) / 2;
            else if (align & LCA_BOTTOM)
                y = r.bottom - size.cy - 1;
            else
                y = r.top + 1;
            if (style & LCT_ELLIPSIS) {
                CRect t(r.left + 3, y, r.right, r.bottom);
                pDC->DrawText(text, -1, &t, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            } else {
                pDC->ExtTextOut(x, y, ETO_CLIPPED, &r, text, static_cast<UINT>(text.GetLength()), nullptr);
            }
        }
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
}

int CLatticeCellType::GetOverflowRect(CDC* pDC, int col, int row, int* pSourceCol, CLatticeCell* pCell)
{
    CLatticeSheetInfo* s = Sheet();
    if (!s || !s->m_overflow || !m_grid)
        return 0;
    int src = m_grid->DataColOf(col);
    CLatticeDataSource* source = m_grid->GetDataSource();
    if (source->FindPrevTextCol(&src, row) != 0)
        return 0;
    const int from = m_grid->GridColOf(src);
    if (from >= col)
        return 0;
    m_grid->FetchCell(from, row, pCell);
    CLatticeCellType* type = m_grid->CellTypeByIndex(pCell->GetTypeIndex());
    if (!type->CanOverflow(pCell))
        return 0;
    SIZE size {s->ColWidth(from), s->RowHeight(row)};
    type->GetBestSize(pDC, &size, pCell);
    const int textWidth = size.cx - 6 + s->m_textMargin;
    if (textWidth <= s->ColWidth(from))
        return 0;
    int sum = 0;
    for (int c = from; c < col; ++c) {
        if (c > from) {
            LPCTSTR t = m_grid->CellText(c, row);
            if (t && *t)
                return 0;
        }
        sum += s->ColWidth(c);
        if (sum > textWidth)
            return 0;
    }
    *pSourceCol = from;
    return -static_cast<int>(sum * m_scale);
}

void CLatticeCellType::Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current)
{
    if (pDC->IsPrinting()) {
        DrawForPrinter(pDC, pRect, col, row, pCell, selected, current);
        return;
    }
    CLatticeSheetInfo* s = Sheet();
    RECT inner;
    if (s && s->m_overflow && CanOverflow(pCell) && m_grid) {
        LPCTSTR own = pCell->GetDisplayText();
        if (!own || !*own) {
            CLatticeCell left;
            int source = -1;
            const int offset = GetOverflowRect(pDC, col, row, &source, &left);
            if (offset < 0) {
                DrawBorder(pDC, pRect, &inner, pCell);
                CLatticeCellType* type = m_grid->CellTypeByIndex(left.GetTypeIndex());
                // Spilled text keeps this cell's fill (and selection).
                left.SetFillColor(pCell->GetFillColor());
                left.SetSelFillColor(pCell->GetSelFillColor());
                type->DrawText(pDC, &inner, offset, source, row, &left, selected, current);
                if (col + 1 < s->m_colCount && m_grid->GetCellArea())
                    m_grid->GetCellArea()->RedrawList().AddCell(col + 1, row);
                return;
            }
        } else if (col + 1 < s->m_colCount && m_grid->GetCellArea()) {
            m_grid->GetCellArea()->RedrawList().AddCell(col + 1, row);
        }
    }
    DrawBorder(pDC, pRect, &inner, pCell);
    DrawText(pDC, &inner, 0, col, row, pCell, selected, current);
}

void CLatticeCellType::DrawForPrinter(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                                      int current)
{
    RECT inner;
    CLatticeSheetInfo* s = Sheet();
    LPCTSTR own = pCell->GetDisplayText();
    if (s && s->m_overflow && m_grid && CanOverflow(pCell) && (!own || !*own)) {
        // An empty cell prints its share of the text spilling in from the
        // left, as the screen shows it.
        CLatticeCell left;
        CFont font;
        int source = -1;
        const int offset = GetPrintedOverflow(pDC, col, row, &source, &left, font);
        if (offset < 0) {
            DrawBorder(pDC, pRect, &inner, pCell);
            left.SetFillColor(pCell->GetFillColor());
            left.SetSelFillColor(pCell->GetSelFillColor());
            m_grid->CellTypeByIndex(left.GetTypeIndex())->DrawText(pDC, &inner, offset, source, row, &left, selected,
                                                                   current);
            return;
        }
    }
    DrawBorder(pDC, pRect, &inner, pCell);
    DrawText(pDC, &inner, 0, col, row, pCell, selected, current);
}

int CLatticeCellType::GetPrintedOverflow(CDC* pDC, int col, int row, int* pSourceCol, CLatticeCell* pCell,
                                         CFont& font)
{
    // Text spills only within the page: both columns must be printed on it.
    constexpr int kMostColumns = 8192;
    CLatticePrinter* printer = m_grid->GetPrinter();
    CLatticeSheetInfo* s = Sheet();
    int colLeft = 0, fromLeft = 0, fromRight = 0;
    if (col <= 0 || !printer || !printer->PrintedColumn(col, &colLeft, nullptr))
        return 0;
    int src = m_grid->DataColOf(col);
    if (m_grid->GetDataSource()->FindPrevTextCol(&src, row) != 0)
        return 0;
    const int from = m_grid->GridColOf(src);
    if (from >= col || col - from > kMostColumns || !printer->PrintedColumn(from, &fromLeft, &fromRight))
        return 0;
    for (int c = from + 1; c < col; ++c) {
        LPCTSTR t = m_grid->CellText(c, row);
        if (t && *t)
            return 0;
    }
    m_grid->FetchCell(from, row, pCell);
    CLatticeCellType* type = m_grid->CellTypeByIndex(pCell->GetTypeIndex());
    if (!type->CanOverflow(pCell))
        return 0;
    // Measured on the printer, in the font the source cell prints with.
    type->MakeScaledFont(pCell, m_scale, font);
    pCell->SetFontObject(&font);
    SIZE size {fromRight - fromLeft, 0};
    type->GetBestSize(pDC, &size, pCell);
    const int textWidth = size.cx - 6 + (s ? s->m_textMargin : 4);
    if (textWidth <= fromRight - fromLeft || colLeft - fromLeft >= textWidth)
        return 0;
    *pSourceCol = from;
    return -(colLeft - fromLeft);
}

void CLatticeCellType::DrawScaled(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, double scale)
{
    CFont scaled;
    MakeScaledFont(pCell, scale, scaled);
    CLatticeCell cell(*pCell);
    cell.SetFontObject(&scaled);
    const double saved = m_scale;
    m_scale = scale;
    Draw(pDC, pRect, col, row, &cell, 0, 0);
    m_scale = saved;
}

void CLatticeCellType::MakeScaledFont(CLatticeCell* pCell, double scale, CFont& scaled) const
{
    CLatticeSheetInfo* s = Sheet();
    CFont* font = pCell->GetFontObject() ? pCell->GetFontObject() : (s ? s->m_font : nullptr);
    LOGFONT lf {};
    if (font) {
        font->GetLogFont(&lf);
    } else {
        // The font the screen draws with when the sheet names none.
        HFONT current = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        ::GetObject(current, sizeof lf, &lf);
    }
    int height = lf.lfHeight;
    if (height == 0) {
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm {};
        ::GetTextMetrics(screen, &tm);
        ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
        height = -tm.tmHeight;
    }
    lf.lfHeight = static_cast<LONG>(std::lround(height * scale));
    if (lf.lfHeight == 0)
        lf.lfHeight = height < 0 ? -1 : 1;
    scaled.CreateFontIndirect(&lf);
}

void CLatticeCellType::GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell)
{
    CLatticeSheetInfo* s = Sheet();
    CFont* font = pCell->GetFontObject() ? pCell->GetFontObject() : (s ? s->m_font : nullptr);
    CGdiObject* old = font ? pDC->SelectObject(static_cast<CGdiObject*>(font)) : nullptr;
    int bitmap = 0;
    if (CBitmap* b = pCell->GetBitmap()) {
        BITMAP bm {};
        if (b->GetBitmap(&bm))
            bitmap = bm.bmWidth;
    }
    const CString text = ShownText(pCell);
    if (text.IsEmpty()) {
        pSize->cx = 6 + bitmap;
        pSize->cy = 2;
    } else {
        const int style = pCell->GetTypeStyle();
        UINT fmt = DT_CALCRECT | DT_NOPREFIX;
        if (style == 0 || (style & LCT_SINGLELINE))
            fmt |= DT_SINGLELINE;
        if (style & LCT_ELLIPSIS)
            fmt |= DT_END_ELLIPSIS;
        CRect r(0, 0, std::max<int>(pSize->cx, 1), std::max<int>(pSize->cy, 1));
        pDC->DrawText(text, -1, &r, fmt);
        pSize->cx = r.Width() + 6 + bitmap;
        pSize->cy = r.Height() + 2;
    }
    if (old)
        pDC->SelectObject(old);
}
