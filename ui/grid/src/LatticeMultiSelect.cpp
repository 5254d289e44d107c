#include "grid/LatticeMultiSelect.h"

#include "grid/LatticeCtrl.h"

#include <algorithm>

int CLatticeMultiSelect::ColumnCount() const { return m_grid ? m_grid->GetColCount() : 0; }

void CLatticeMultiSelect::Span(Block& b) const
{
    b.left = std::min(b.anchorCol, b.moveCol);
    b.right = std::max(b.anchorCol, b.moveCol);
    b.top = std::min(b.anchorRow, b.moveRow);
    b.bottom = std::max(b.anchorRow, b.moveRow);
    if (m_mode & LSM_ROWS) {
        b.left = 0;
        b.right = std::max(ColumnCount() - 1, 0);
    }
}

void CLatticeMultiSelect::Notify() const
{
    if (m_grid && !m_blocks.empty()) {
        const Block& b = m_blocks.back();
        m_grid->OnSelectionChanged(b.right, b.top, b.left, b.bottom, GetBlockCount());
    }
}

int CLatticeMultiSelect::ClearSelection()
{
    m_blocks.clear();
    m_lastCol = m_lastRow = -1;
    return 0;
}

int CLatticeMultiSelect::StartBlock(int col, int row)
{
    m_anchorCol = col;
    m_anchorRow = row;
    Block b {col, col, row, row, 0, 0, 0, 0, 1};
    Span(b);
    m_blocks.push_back(b);
    m_justStarted = 1;
    Notify();
    return 0;
}

int CLatticeMultiSelect::ExtendBlock(int col, int row)
{
    if (m_blocks.empty())
        return 1;
    Block& b = m_blocks.back();
    const Block old = b;
    b.moveCol = col;
    b.moveRow = row;
    b.selected = 1;
    Span(b);
    m_justStarted = 0;
    if (m_redraw) {
        if (old.moveRow != b.moveRow)
            m_redraw->AddRange(std::min(old.left, b.left), std::min(old.moveRow, b.moveRow),
                               std::max(old.right, b.right), std::max(old.moveRow, b.moveRow));
        if (old.moveCol != b.moveCol)
            m_redraw->AddRange(std::min(old.moveCol, b.moveCol), std::min(old.top, b.top),
                               std::max(old.moveCol, b.moveCol), std::max(old.bottom, b.bottom));
    }
    Notify();
    return 0;
}

int CLatticeMultiSelect::OnMouseSelect(int col, int row, UINT keyFlags)
{
    m_lastCol = col;
    m_lastRow = row;
    if (keyFlags & MK_CONTROL)
        return StartBlock(col, row);
    if (keyFlags & MK_SHIFT)
        return ExtendBlock(col, row);
    if (m_redraw)
        AddToRedrawList(m_redraw);
    ClearSelection();
    m_lastCol = col;
    m_lastRow = row;
    return StartBlock(col, row);
}

int CLatticeMultiSelect::OnKeepSelect(int col, int row, UINT /*keyFlags*/)
{
    if (IsCellSelected(col, row))
        return 0;
    if (m_redraw)
        AddToRedrawList(m_redraw);
    ClearSelection();
    m_lastCol = col;
    m_lastRow = row;
    return StartBlock(col, row);
}

int CLatticeMultiSelect::OnKeySelect(int col, int row)
{
    if (col == m_lastCol && row == m_lastRow)
        return 0;
    m_lastCol = col;
    m_lastRow = row;
    if (GetKeyState(VK_SHIFT) < 0 && !m_blocks.empty())
        return ExtendBlock(col, row);
    if (GetKeyState(VK_CONTROL) < 0)
        return StartBlock(col, row);
    if (m_redraw)
        AddToRedrawList(m_redraw);
    ClearSelection();
    m_lastCol = col;
    m_lastRow = row;
    return StartBlock(col, row);
}

int CLatticeMultiSelect::OnExtendSelect(int col, int row, UINT /*keyFlags*/)
{
    if (col == m_lastCol && row == m_lastRow)
        return 0;
    m_lastCol = col;
    m_lastRow = row;
    return ExtendBlock(col, row);
}

int CLatticeMultiSelect::ToggleCell(int col, int row)
{
    if (!m_blocks.empty()) {
        Block& b = m_blocks.back();
        if (b.left == col && b.right == col && b.top == row && b.bottom == row) {
            b.selected = !b.selected;
            return 0;
        }
    }
    const int was = IsCellSelected(col, row);
    StartBlock(col, row);
    m_blocks.back().selected = was ? 0 : 1;
    return 0;
}

int CLatticeMultiSelect::GetAnchor(int* col, int* row) const
{
    if (m_blocks.empty())
        return 1;
    *col = m_anchorCol;
    *row = m_anchorRow;
    return 0;
}

int CLatticeMultiSelect::GetCurrentBlock(int* left, int* top, int* right, int* bottom) const
{
    if (m_blocks.empty())
        return 1;
    const Block& b = m_blocks.back();
    *left = b.left;
    *top = b.top;
    *right = b.right;
    *bottom = b.bottom;
    return 0;
}

int CLatticeMultiSelect::GetBoundingBox(int* left, int* top, int* right, int* bottom) const
{
    if (m_blocks.empty())
        return 1;
    int l = m_blocks[0].left, t = m_blocks[0].top, r = m_blocks[0].right, bt = m_blocks[0].bottom;
    for (const Block& b : m_blocks) {
        l = std::min(l, b.left);
        t = std::min(t, b.top);
        r = std::max(r, b.right);
        bt = std::max(bt, b.bottom);
    }
    *left = l;
    *top = t;
    *right = r;
    *bottom = bt;
    return 0;
}

int CLatticeMultiSelect::Decide(int col, int row, bool byCol, bool byRow, int* where) const
{
    const bool first = (m_mode & LSM_FIRSTDECIDES) != 0;
    const int n = GetBlockCount();
    for (int k = 0; k < n; ++k) {
        const int i = first ? k : n - 1 - k;
        const Block& b = m_blocks[static_cast<size_t>(i)];
        const bool inCol = col >= b.left && col <= b.right;
        const bool inRow = row >= b.top && row <= b.bottom;
        if ((byCol ? inCol : true) && (byRow ? inRow : true)) {
            if (where)
                *where = i;
            return b.selected;
        }
    }
    if (where)
        *where = -1;
    return 0;
}

int CLatticeMultiSelect::IsCellSelected(int col, int row, int* block) const
{
    return Decide(col, row, true, true, block);
}

int CLatticeMultiSelect::IsColSelected(int col) const { return Decide(col, 0, true, false, nullptr); }

int CLatticeMultiSelect::IsRowSelected(int row) const { return Decide(0, row, false, true, nullptr); }

int CLatticeMultiSelect::SetMode(int mode)
{
    ClearSelection();
    m_mode = mode;
    return 0;
}

int CLatticeMultiSelect::EnumFirst(int* col, int* row)
{
    if (m_blocks.empty()) {
        m_enumActive = 0;
        *col = m_grid ? m_grid->GetCurCol() : 0;
        *row = m_grid ? m_grid->GetCurRow() : 0;
        return 0;
    }
    GetBoundingBox(&m_enumLeft, &m_enumTop, &m_enumRight, &m_enumBottom);
    if (m_grid && m_grid->GetCurCol() >= 0 && m_grid->GetCurRow() >= 0) {
        m_enumLeft = std::min(m_enumLeft, m_grid->GetCurCol());
        m_enumRight = std::max(m_enumRight, m_grid->GetCurCol());
        m_enumTop = std::min(m_enumTop, m_grid->GetCurRow());
        m_enumBottom = std::max(m_enumBottom, m_grid->GetCurRow());
    }
    m_enumCol = m_enumLeft;
    m_enumRow = m_enumTop;
    m_enumActive = 1;
    return EnumNext(col, row);
}

int CLatticeMultiSelect::EnumNext(int* col, int* row)
{
    if (!m_enumActive)
        return 1;
    const bool rows = (m_mode & LSM_ROWS) != 0;
    while (m_enumRow <= m_enumBottom) {
        if (rows) {
            const int r = m_enumRow++;
            if (IsRowSelected(r)) {
                *col = m_enumLeft;
                *row = r;
                return 0;
            }
            continue;
        }
        while (m_enumCol <= m_enumRight) {
            const int c = m_enumCol++;
            if (IsCellSelected(c, m_enumRow)) {
                *col = c;
                *row = m_enumRow;
                return 0;
            }
        }
        m_enumCol = m_enumLeft;
        ++m_enumRow;
    }
    m_enumActive = 0;
    return 1;
}

int CLatticeMultiSelect::EnumBlocksFirst(int* left, int* top, int* right, int* bottom)
{
    m_enumBlock = 0;
    return EnumBlocksNext(left, top, right, bottom);
}

int CLatticeMultiSelect::EnumBlocksNext(int* left, int* top, int* right, int* bottom)
{
    if (m_enumBlock >= m_blocks.size())
        return 1;
    const Block& b = m_blocks[m_enumBlock++];
    *left = b.left;
    *top = b.top;
    *right = b.right;
    *bottom = b.bottom;
    return 0;
}

int CLatticeMultiSelect::AddToRedrawList(CLatticeRangeList* list) const
{
    int l, t, r, b;
    if (!list || GetBoundingBox(&l, &t, &r, &b))
        return 1;
    list->AddRange(l, t, r, b);
    return 0;
}
