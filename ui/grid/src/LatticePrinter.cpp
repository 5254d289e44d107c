#include "grid/LatticePrinter.h"

#include "grid/LatticeCtrl.h"

#include "mfc/Print.h"

#include <algorithm>
#include <cmath>

int CLatticePrinter::SetOption(int id, int value)
{
    switch (id) {
    case LPO_TOPHEADING: m_topHeading = value; break;
    case LPO_SIDEHEADING: m_sideHeading = value; break;
    case LPO_LEFTMARGIN: m_margins[0] = value; break;
    case LPO_TOPMARGIN: m_margins[1] = value; break;
    case LPO_RIGHTMARGIN: m_margins[2] = value; break;
    case LPO_BOTTOMMARGIN: m_margins[3] = value; break;
    case LPO_FRAMELINES: m_frameLines = value ? 1 : 0; break;
    default: break;
    }
    return 0;
}

int CLatticePrinter::GetOption(int id, int* value) const
{
    int v = 0;
    int r = 0;
    switch (id) {
    case LPO_TOPHEADING: v = m_topHeading; break;
    case LPO_SIDEHEADING: v = m_sideHeading; break;
    case LPO_LEFTMARGIN: v = m_margins[0]; break;
    case LPO_TOPMARGIN: v = m_margins[1]; break;
    case LPO_RIGHTMARGIN: v = m_margins[2]; break;
    case LPO_BOTTOMMARGIN: v = m_margins[3]; break;
    case LPO_FRAMELINES: v = m_frameLines; break;
    default: r = 1; break;
    }
    if (value)
        *value = v;
    return r;
}

void CLatticePrinter::SetPage(int number, int c1, int c2, int r1, int r2)
{
    for (Page& p : m_pages) {
        if (p.number == number) {
            p = {number, c1, c2, r1, r2};
            return;
        }
    }
    m_pages.push_back({number, c1, c2, r1, r2});
}

int CLatticePrinter::PreparePages(CDC* pDC, int firstCol, int firstRow, int lastCol, int lastRow)
{
    m_pages.clear();
    m_preScaled = 0;
    pDC->SetMapMode(MM_ANISOTROPIC);
    const CSize previous = pDC->SetWindowExt(1, 1);
    if (previous.cx != 1) {
        pDC->SetWindowExt(previous);
        m_preScaled = 1;
    }
    const int widthPx = pDC->GetDeviceCaps(HORZRES);
    const int heightPx = pDC->GetDeviceCaps(VERTRES);
    const int widthMm = std::max(pDC->GetDeviceCaps(HORZSIZE), 1);
    const int heightMm = std::max(pDC->GetDeviceCaps(VERTSIZE), 1);
    const int acrossMm = std::max(widthMm - m_margins[0] - m_margins[2], 1);
    const int downMm = std::max(heightMm - m_margins[1] - m_margins[3], 1);
    const int sideWidth = m_grid->GetSideHeadingWidth();
    const int topHeight = m_grid->GetTopHeadingHeight();
    m_capAcross = static_cast<int>(acrossMm * 3.79);
    m_capDown = static_cast<int>(downMm * 3.78);
    if (m_topHeading)
        m_capDown -= topHeight;
    if (m_sideHeading)
        m_capAcross -= sideWidth;
    m_capAcross = std::max(m_capAcross, 1);
    m_capDown = std::max(m_capDown, 1);
    m_vScale = (static_cast<double>(heightPx) / heightMm) * downMm / m_capDown;
    m_hScale = (static_cast<double>(widthPx) / widthMm) * acrossMm / m_capAcross;
    m_leftOffset = static_cast<int>(static_cast<double>(widthPx) / widthMm * m_margins[0]);
    m_topOffset = static_cast<int>(static_cast<double>(heightPx) / heightMm * m_margins[1]);
    if (!m_preScaled) {
        // Narrow devices still print: the unit never falls below one pixel.
        m_divisor = std::max(widthPx / 450, 1);
        m_vScale /= m_divisor;
        m_hScale /= m_divisor;
        m_leftOffset /= m_divisor;
        m_topOffset /= m_divisor;
    }

    struct Band {
        int first, last;
    };
    auto split = [](int first, int last, int start, int capacity, auto size) {
        std::vector<Band> bands;
        int x = start;
        int from = first;
        for (int k = first; k <= last; ++k) {
            const int w = size(k);
            x += w;
            if (x > capacity) {
                if (w < capacity && k > from) {
                    bands.push_back({from, k - 1});
                    from = k;
                    x = start + w;
                } else {
                    bands.push_back({from, k});
                    from = k + 1;
                    x = start;
                }
            }
        }
        if (from <= last || bands.empty())
            bands.push_back({from, last});
        return bands;
    };
    const std::vector<Band> cols = split(firstCol, lastCol, m_sideHeading ? sideWidth : 0, m_capAcross,
                                         [&](int c) { return m_grid->GetColumnWidth(c); });
    const std::vector<Band> rows = split(firstRow, lastRow, m_topHeading ? topHeight : 0, m_capDown,
                                         [&](int r) { return m_grid->GetRowHeight(r); });
    m_colPages = static_cast<int>(cols.size());
    m_rowPages = static_cast<int>(rows.size());
    for (int r = 0; r < m_rowPages; ++r) {
        for (int c = 0; c < m_colPages; ++c)
            SetPage(r * m_colPages + c + 1, cols[static_cast<size_t>(c)].first, cols[static_cast<size_t>(c)].last,
                    rows[static_cast<size_t>(r)].first, rows[static_cast<size_t>(r)].last);
    }
    return m_colPages * m_rowPages;
}

void CLatticePrinter::PrintCell(CDC* pDC, const RECT& rect, int col, int row)
{
    CRgn clip;
    if (!m_preScaled) {
        clip.CreateRectRgn(rect.left * m_divisor, rect.top * m_divisor, rect.right * m_divisor, rect.bottom * m_divisor);
        pDC->SelectClipRgn(&clip);
    }
    CLatticeCell cell;
    m_grid->FetchCell(col, row, &cell);
    const int saved = pDC->SaveDC();
    RECT r = rect;
    m_grid->CellTypeByIndex(cell.GetTypeIndex())->DrawScaled(pDC, &r, col, row, &cell, m_vScale);
    pDC->RestoreDC(saved);
    if (!m_preScaled)
        pDC->SelectClipRgn(nullptr);
}

bool CLatticePrinter::PrintedColumn(int col, int* left, int* right) const
{
    for (const Extent& e : m_extents) {
        if (e.col == col && e.right > e.left) {
            if (left)
                *left = e.left;
            if (right)
                *right = e.right;
            return true;
        }
    }
    return false;
}

int CLatticePrinter::PrintPage(CDC* pDC, int page)
{
    if (!m_preScaled) {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(1, 1);
        pDC->SetViewportExt(m_divisor, m_divisor);
    }
    const Page* found = nullptr;
    for (const Page& p : m_pages) {
        if (p.number == page)
            found = &p;
    }
    if (!found)
        return 1;
    const CLatticeSheetInfo* s = m_grid->Sheet();
    std::vector<int> cols;
    std::vector<int> rows;
    if (m_sideHeading)
        for (int k = s->SideHeadingCols() - 1; k >= 0; --k)
            cols.push_back(-1 - k);
    for (int c = found->firstCol; c <= found->lastCol; ++c)
        cols.push_back(c);
    if (m_topHeading)
        for (int k = s->TopHeadingRows() - 1; k >= 0; --k)
            rows.push_back(-1 - k);
    for (int r = found->firstRow; r <= found->lastRow; ++r)
        rows.push_back(r);

    std::vector<int> xs;
    int x = m_leftOffset;
    m_extents.clear();
    for (int c : cols) {
        xs.push_back(x);
        const int w = static_cast<int>(s->ColWidth(c) * m_hScale);
        m_extents.push_back({c, x, x + w});
        x += w;
    }
    xs.push_back(x);
    std::vector<int> ys;
    int y = m_topOffset;
    for (int r : rows) {
        ys.push_back(y);
        y += static_cast<int>(s->RowHeight(r) * m_vScale);
    }
    ys.push_back(y);

    CLatticeRangeList joinsDone;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        if (ys[ri + 1] == ys[ri])
            continue;
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            if (xs[ci + 1] == xs[ci])
                continue;
            const int col = cols[ci], row = rows[ri];
            int c1, r1, c2, r2;
            if (col >= 0 && row >= 0 && !m_grid->GetJoinRange(col, row, &c1, &r1, &c2, &r2)) {
                // The join once per page, clipped to the page, from its
                // first cell on this page.
                const int pc1 = std::max(c1, found->firstCol), pr1 = std::max(r1, found->firstRow);
                if (joinsDone.HasPoint(c1, r1))
                    continue;
                joinsDone.AddPoint(c1, r1);
                const int pc2 = std::min(c2, found->lastCol), pr2 = std::min(r2, found->lastRow);
                const size_t ci2 = ci + static_cast<size_t>(pc2 - pc1);
                const size_t ri2 = ri + static_cast<size_t>(pr2 - pr1);
                RECT rect {xs[ci], ys[ri], xs[std::min(ci2 + 1, xs.size() - 1)], ys[std::min(ri2 + 1, ys.size() - 1)]};
                PrintCell(pDC, rect, c1, r1);
                continue;
            }
            RECT rect {xs[ci], ys[ri], xs[ci + 1], ys[ri + 1]};
            PrintCell(pDC, rect, col, row);
        }
    }
    if (m_frameLines && !rows.empty()) {
        CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(m_leftOffset, m_topOffset);
        pDC->LineTo(m_leftOffset, y + 1);
        pDC->MoveTo(m_leftOffset, m_topOffset);
        pDC->LineTo(x + 1, m_topOffset);
        pDC->MoveTo(m_leftOffset, y);
        pDC->LineTo(x + 1, y);
        pDC->MoveTo(x, m_topOffset);
        pDC->LineTo(x, y + 1);
        pDC->SelectObject(old);
    }
    return 0;
}

int CLatticePrinter::PreparePrint(CDC* pDC, CPrintInfo* pInfo)
{
    const int pages = PreparePages(pDC, 0, 0, std::max(m_grid->GetColCount() - 1, 0),
                                   std::max(m_grid->GetRowCount() - 1, 0));
    if (pInfo)
        pInfo->SetMaxPage(static_cast<UINT>(pages));
    return pages;
}

int CLatticePrinter::PrintOnePage(CDC* pDC, CPrintInfo* pInfo)
{
    return PrintPage(pDC, pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1);
}
