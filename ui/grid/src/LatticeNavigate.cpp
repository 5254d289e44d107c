// Moving the current cell and the visible range, in-cell editing, the
// clipboard, find and replace and the companion window.
#include "grid/LatticeCtrl.h"

#include "grid/LatticeEditors.h"
#include "grid/LatticeWindows.h"

#include "mfc/CommonDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <utility>

// -- moves ------------------------------------------------------------------------

bool CLatticeCtrl::IsVisibleCell(int col, int row) const
{
    const CLatticeSheetInfo* s = m_sheet;
    auto inCols = [&](int c) {
        if (c < s->m_lockedCols)
            return true;
        if (c < s->m_leftCol)
            return false;
        int x = s->m_lockedWidth;
        for (int k = s->m_leftCol; k <= c; ++k) {
            x += s->ColWidth(k);
            if (x > s->m_cellAreaWidth)
                return k == s->m_leftCol ? true : false;
        }
        return true;
    };
    auto inRows = [&](int r) {
        if (r < s->m_lockedRows)
            return true;
        if (r < s->m_topRow)
            return false;
        if (s->m_uniformRows) {
            const int h = std::max(s->m_defaultRowHeight, 1);
            const long long fit = std::max((s->m_cellAreaHeight - s->m_lockedHeight) / h, 1);
            return static_cast<long long>(r) < s->m_topRow + fit;
        }
        int y = s->m_lockedHeight;
        for (int k = s->m_topRow; k <= r; ++k) {
            y += s->RowHeight(k);
            if (y > s->m_cellAreaHeight)
                return k == s->m_topRow;
        }
        return true;
    };
    return inCols(col) && inRows(row);
}

void CLatticeCtrl::KeepTargetColVisible()
{
    CLatticeSheetInfo* s = m_sheet;
    const int t = s->m_targetCol;
    if (t < s->m_lockedCols)
        return;
    if (t < s->m_leftCol) {
        s->m_leftCol = t;
    } else {
        int room = s->m_cellAreaWidth - s->m_lockedWidth;
        int first = t;
        room -= s->ColWidth(t);
        while (first - 1 >= s->m_lockedCols && first - 1 >= s->m_leftCol && room - s->ColWidth(first - 1) >= 0) {
            room -= s->ColWidth(first - 1);
            --first;
        }
        if (first > s->m_leftCol)
            s->m_leftCol = first;
    }
    s->m_leftCol = std::clamp(s->m_leftCol, s->m_lockedCols, std::max(s->m_maxLeftCol, s->m_lockedCols));
}

void CLatticeCtrl::KeepTargetRowVisible()
{
    CLatticeSheetInfo* s = m_sheet;
    const int t = s->m_targetRow;
    if (t < s->m_lockedRows)
        return;
    if (t < s->m_topRow) {
        s->m_topRow = t;
    } else if (s->m_uniformRows) {
        const int h = std::max(s->m_defaultRowHeight, 1);
        const int fit = std::max((s->m_cellAreaHeight - s->m_lockedHeight) / h, 1);
        s->m_topRow = std::max(s->m_topRow, t - fit + 1);
    } else {
        int room = s->m_cellAreaHeight - s->m_lockedHeight - s->RowHeight(t);
        int first = t;
        while (first - 1 >= s->m_lockedRows && first - 1 >= s->m_topRow && room - s->RowHeight(first - 1) >= 0) {
            room -= s->RowHeight(first - 1);
            --first;
        }
        if (first > s->m_topRow)
            s->m_topRow = first;
    }
    s->m_topRow = std::clamp(s->m_topRow, s->m_lockedRows, std::max(s->m_maxTopRow, s->m_lockedRows));
}

int CLatticeCtrl::MoveCurrentTo(int col, int row)
{
    CLatticeSheetInfo* s = m_sheet;
    if (s->m_targetCol == col && s->m_targetRow == row) {
        if (GetKeyState(VK_SHIFT) < 0 && s->m_multiSelect) {
            s->m_selection->OnMouseSelect(col, row, s->m_selectKeys);
            RepaintAll();
        }
        return 0;
    }
    if (s->m_joins)
        GetJoinOrigin(&col, &row);
    if (s->m_source->OnCanMove(s->m_curCol, s->m_curRow, col, row) != 1)
        return 2;
    if (!OnAllowMoveCell(s->m_targetCol, s->m_targetRow, col, row))
        return 2;
    if (s->m_cellAreaWidth > 0 && !IsVisibleCell(col, row) && !OnAllowScrollView(s->m_leftCol, s->m_topRow, col, row))
        return 2;
    s->m_targetCol = col;
    s->m_targetRow = row;
    KeepTargetColVisible();
    KeepTargetRowVisible();
    ApplyMove();
    return 0;
}

int CLatticeCtrl::CheckColTarget(int* col)
{
    CLatticeSheetInfo* s = m_sheet;
    if (*col >= s->m_colCount) {
        if (s->m_targetCol == s->m_colCount - 1)
            return 1;
        *col = s->m_colCount - 1;
    }
    if (*col < 0)
        *col = 0;
    if (s->m_joins && s->m_targetRow >= 0) {
        int c1, r1, c2, r2;
        if (!GetJoinRange(*col, s->m_targetRow, &c1, &r1, &c2, &r2)) {
            const int from = s->m_targetCol;
            if (*col > from) {
                if (from < c1)
                    *col = c1;
                else if (c2 + 1 < s->m_colCount)
                    *col = c2 + 1;
            } else if (*col < from && c1 - 1 > 0) {
                *col = c1 - 1;
            }
        }
    }
    return 0;
}

int CLatticeCtrl::CheckRowTarget(int* row)
{
    CLatticeSheetInfo* s = m_sheet;
    if (*row >= s->m_rowCount) {
        const int count = s->m_rowCount;
        const int past = *row - count + 1;
        int added = 0;
        s->m_source->OnPastLastRow(count, past, &added);
        OnPastLastRow(s->m_rowCount, past, added);
        if (*row >= s->m_rowCount) {
            if (s->m_targetRow == s->m_rowCount - 1)
                return 1;
            *row = s->m_rowCount - 1;
        }
    }
    if (*row < 0)
        *row = 0;
    if (s->m_joins && s->m_targetCol >= 0) {
        int c1, r1, c2, r2;
        if (!GetJoinRange(s->m_targetCol, *row, &c1, &r1, &c2, &r2)) {
            const int from = s->m_targetRow;
            if (*row > from) {
                if (from < r1)
                    *row = r1;
                else if (r2 + 1 < s->m_rowCount)
                    *row = r2 + 1;
            } else if (*row < from && r1 - 1 > 0) {
                *row = r1 - 1;
            }
        }
    }
    return 0;
}

int CLatticeCtrl::GotoCol(int col)
{
    CLatticeSheetInfo* s = m_sheet;
    if (col == s->m_targetCol)
        return 0;
    if (s->m_colCount <= 0)
        return 1;
    if (CheckColTarget(&col))
        return 1;
    if (col == s->m_targetCol)
        return 0;
    if (s->m_source->OnCanMove(s->m_curCol, s->m_curRow, col, s->m_targetRow) != 1)
        return 2;
    if (!OnAllowMoveCell(s->m_targetCol, s->m_targetRow, col, s->m_targetRow))
        return 2;
    if (s->m_cellAreaWidth > 0 && !IsVisibleCell(col, std::max(s->m_targetRow, 0)) &&
        !OnAllowScrollView(s->m_leftCol, s->m_topRow, col, s->m_targetRow))
        return 2;
    s->m_targetCol = col;
    KeepTargetColVisible();
    ApplyMove();
    return 0;
}

int CLatticeCtrl::GotoRow(int row)
{
    CLatticeSheetInfo* s = m_sheet;
    if (row == s->m_targetRow)
        return 0;
    if (CheckRowTarget(&row))
        return 1;
    if (s->m_rowCount <= 0 || row == s->m_targetRow)
        return 0;
    if (!OnAllowMoveCell(s->m_targetCol, s->m_targetRow, s->m_targetCol, row))
        return 2;
    if (s->m_cellAreaHeight > 0 && !IsVisibleCell(std::max(s->m_targetCol, 0), row) &&
        !OnAllowScrollView(s->m_leftCol, s->m_topRow, s->m_targetCol, row))
        return 2;
    s->m_targetRow = row;
    KeepTargetRowVisible();
    ApplyMove();
    return 0;
}

int CLatticeCtrl::PageCols(int from, int direction) const
{
    const CLatticeSheetInfo* s = m_sheet;
    int rest = s->m_cellAreaWidth - s->m_lockedWidth;
    int c = from;
    while (rest >= 0) {
        const int next = c + direction;
        if (next < 0 || next >= s->m_colCount)
            return next < 0 ? 0 : s->m_colCount - 1;
        rest -= next < 0 ? s->m_defaultColWidth : s->ColWidth(next);
        c = next;
    }
    return c;
}

int CLatticeCtrl::PageRows(int from, int direction) const
{
    const CLatticeSheetInfo* s = m_sheet;
    const int room = s->m_cellAreaHeight - s->m_lockedHeight;
    if (s->m_uniformRows) {
        const int h = std::max(s->m_defaultRowHeight, 1);
        const long long step = room / h + 1;
        const long long to = from + direction * step;
        return static_cast<int>(std::max<long long>(to, 0));
    }
    int rest = room;
    int r = from;
    while (rest >= 0) {
        const int next = r + direction;
        if (next < 0)
            return 0;
        rest -= next >= s->m_rowCount ? s->m_defaultRowHeight : s->RowHeight(next);
        r = next;
    }
    return r;
}

int CLatticeCtrl::MoveColBy(int action)
{
    CLatticeSheetInfo* s = m_sheet;
    const int t = s->m_targetCol;
    switch (action) {
    case LMV_BACK: return GotoCol(t - 1);
    case LMV_FORWARD: return GotoCol(t + 1);
    case LMV_PAGEBACK: return GotoCol(PageCols(t, -1));
    case LMV_PAGEFORWARD: return GotoCol(PageCols(t, +1));
    case LMV_FIRST: return GotoCol(0);
    case LMV_LAST: return GotoCol(s->m_colCount - 1);
    default: return 0;
    }
}

int CLatticeCtrl::MoveRowBy(int action)
{
    CLatticeSheetInfo* s = m_sheet;
    const int t = s->m_targetRow;
    switch (action) {
    case LMV_BACK: return GotoRow(t - 1);
    case LMV_FORWARD: return GotoRow(t + 1);
    case LMV_PAGEBACK: return GotoRow(PageRows(t, -1));
    case LMV_PAGEFORWARD: return GotoRow(PageRows(t, +1));
    case LMV_FIRST: return GotoRow(0);
    case LMV_LAST: return GotoRow(s->m_rowCount - 1);
    default: return 0;
    }
}

int CLatticeCtrl::SetLeftCol(int col)
{
    CLatticeSheetInfo* s = m_sheet;
    col = std::clamp(col, s->m_lockedCols, std::max(s->m_maxLeftCol, s->m_lockedCols));
    if (col == s->m_leftCol)
        return 0;
    if (!OnAllowScrollView(col, s->m_topRow, col, s->m_topRow))
        return 2;
    s->m_leftCol = col;
    ApplyMove();
    return 0;
}

int CLatticeCtrl::SetTopRow(int row)
{
    CLatticeSheetInfo* s = m_sheet;
    row = std::clamp(row, s->m_lockedRows, std::max(s->m_maxTopRow, s->m_lockedRows));
    if (row == s->m_topRow)
        return 0;
    if (!OnAllowScrollView(s->m_leftCol, row, s->m_leftCol, row))
        return 2;
    s->m_topRow = row;
    ApplyMove();
    return 0;
}

int CLatticeCtrl::ScrollCols(int action)
{
    CLatticeSheetInfo* s = m_sheet;
    const int l = s->m_leftCol;
    switch (action) {
    case LMV_BACK: return SetLeftCol(l - 1);
    case LMV_FORWARD: return l >= s->m_maxLeftCol ? 1 : SetLeftCol(l + 1);
    case LMV_PAGEBACK: return SetLeftCol(PageCols(l, -1));
    case LMV_PAGEFORWARD: return SetLeftCol(PageCols(l, +1));
    case LMV_FIRST: return SetLeftCol(s->m_lockedCols);
    case LMV_LAST: return SetLeftCol(s->m_maxLeftCol);
    default: return 0;
    }
}

int CLatticeCtrl::ScrollRows(int action)
{
    CLatticeSheetInfo* s = m_sheet;
    const int t = s->m_topRow;
    switch (action) {
    case LMV_BACK: {
        int r = t - 1;
        while (r > s->m_lockedRows && s->RowHeight(r) == 0)
            --r;
        return SetTopRow(r);
    }
    case LMV_FORWARD: {
        if (t >= s->m_maxTopRow)
            return 1;
        int r = t + 1;
        while (r < s->m_maxTopRow && s->RowHeight(r) == 0)
            ++r;
        return SetTopRow(r);
    }
    case LMV_PAGEBACK: return SetTopRow(PageRows(t, -1));
    case LMV_PAGEFORWARD: return SetTopRow(PageRows(t, +1));
    case LMV_FIRST: return SetTopRow(s->m_lockedRows);
    case LMV_LAST: return SetTopRow(s->m_maxTopRow);
    default: return 0;
    }
}

void CLatticeCtrl::ApplyMove()
{
    CLatticeSheetInfo* s = m_sheet;
    const int oldCol = s->m_curCol, oldRow = s->m_curRow;
    const int oldLeft = s->m_prevLeftCol, oldTop = s->m_prevTopRow;
    if (s->m_multiSelect && !m_editing) {
        CLatticeMultiSelect* sel = s->m_selection.get();
        const int c = s->m_targetCol, r = s->m_targetRow;
        switch (s->m_selectInput) {
        case LSI_KEYBOARD: sel->OnKeySelect(c, r); break;
        case LSI_MOUSE: sel->OnMouseSelect(c, r, s->m_selectKeys); break;
        case LSI_KEEP: sel->OnKeepSelect(c, r, s->m_selectKeys); break;
        case LSI_EXTEND: sel->OnExtendSelect(c, r, s->m_selectKeys); break;
        default: break;
        }
        if (s->m_selectInput != LSI_NONE) {
            int ac = c, ar = r;
            if (!sel->GetAnchor(&ac, &ar)) {
                s->m_curCol = ac;
                s->m_curRow = ar;
            }
        } else {
            s->m_curCol = c;
            s->m_curRow = r;
        }
    } else {
        s->m_curCol = s->m_targetCol;
        s->m_curRow = s->m_targetRow;
    }
    const bool colChanged = s->m_curCol != oldCol;
    const bool rowChanged = s->m_curRow != oldRow;
    if (colChanged) {
        s->m_source->OnColChanged(oldCol, s->m_curCol);
        OnCurrentColChanged(oldCol, s->m_curCol);
    }
    if (rowChanged) {
        s->m_source->OnRowChanged(oldRow, s->m_curRow);
        OnCurrentRowChanged(oldRow, s->m_curRow);
    }
    if (colChanged || rowChanged)
        OnCurrentCellChanged(oldCol, s->m_curCol, oldRow, s->m_curRow);
    if (s->m_leftCol != oldLeft)
        OnFirstVisibleColChanged(oldLeft, s->m_leftCol);
    if (s->m_topRow != oldTop)
        OnFirstVisibleRowChanged(oldTop, s->m_topRow);
    MoveCompanionWnd();
    if (colChanged || rowChanged) {
        CLatticeCell cell;
        if (oldCol >= 0 && oldRow >= 0) {
            FetchCell(oldCol, oldRow, &cell);
            CellTypeByIndex(cell.GetTypeIndex())->OnCellLoseFocus(oldCol, oldRow, &cell);
        }
        if (s->m_curCol >= 0 && s->m_curRow >= 0) {
            FetchCell(s->m_curCol, s->m_curRow, &cell);
            CellTypeByIndex(cell.GetTypeIndex())->OnCellGainFocus(s->m_curCol, s->m_curRow, &cell);
        }
    }
    if ((s->m_leftCol != oldLeft || s->m_topRow != oldTop) && s->m_curCol >= 0 && s->m_curRow >= 0) {
        CLatticeCell cell;
        FetchCell(s->m_curCol, s->m_curRow, &cell);
        CellTypeByIndex(cell.GetTypeIndex())->OnCellScrolled(s->m_curCol, s->m_curRow, &cell);
    }
    if (s->m_layoutEnabled && m_paintEnabled && m_cellArea->GetSafeHwnd()) {
        if (colChanged || rowChanged) {
            const int c0 = s->m_rowSelect ? 0 : oldCol;
            const int c1 = s->m_rowSelect ? std::max(s->m_colCount - 1, 0) : oldCol;
            if (oldCol >= 0 && oldRow >= 0)
                m_cellArea->RedrawList().AddRange(c0, oldRow, c1, oldRow);
            if (s->m_curCol >= 0 && s->m_curRow >= 0)
                m_cellArea->RedrawList().AddRange(s->m_rowSelect ? 0 : s->m_curCol, s->m_curRow,
                                                  s->m_rowSelect ? std::max(s->m_colCount - 1, 0) : s->m_curCol,
                                                  s->m_curRow);
        }
        m_cellArea->Update();
        if (s->m_leftCol != oldLeft)
            m_topHeading->Update();
        if (s->m_topRow != oldTop || rowChanged)
            m_sideHeading->Update();
        m_vScroll->Update();
        m_hScroll->Update();
    }
    s->m_prevCurCol = s->m_curCol;
    s->m_prevCurRow = s->m_curRow;
    s->m_prevLeftCol = s->m_leftCol;
    s->m_prevTopRow = s->m_topRow;
}

// -- editing --------------------------------------------------------------------

int CLatticeCtrl::BeginEdit() { return BeginEditAt(m_sheet->m_curCol, m_sheet->m_curRow, 0); }

int CLatticeCtrl::BeginEditWithChar(UINT ch) { return BeginEditAt(m_sheet->m_curCol, m_sheet->m_curRow, ch); }

int CLatticeCtrl::BeginEditAt(int col, int row, UINT ch)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_editing)
        return 1;
    m_editing = 1;
    int l, t, r, b;
    const bool hadBlock = !s->m_selection->GetBoundingBox(&l, &t, &r, &b) && (l != r || t != b);
    s->m_selection->ClearSelection();
    s->m_targetCol = s->m_curCol;
    s->m_targetRow = s->m_curRow;
    if (hadBlock)
        RepaintRange(l, t, r, b);
    if (col != s->m_curCol || row != s->m_curRow) {
        if (MoveCurrentTo(col, row) != 0 || s->m_curCol != col || s->m_curRow != row) {
            m_editing = 0;
            return 2;
        }
    }
    FetchCell(col, row, &m_editCell);
    CLatticeCellType* type = CellTypeByIndex(m_editCell.GetTypeIndex());
    if (!type->m_editable) {
        m_editing = 0;
        return 1;
    }
    CRect rect;
    CWnd* host = m_cellArea.get();
    if (col < 0 && row >= 0) {
        host = m_sideHeading.get();
    } else if (col >= 0 && row < 0) {
        host = m_topHeading.get();
    }
    GetCellRect(col, row, &rect);
    rect.right -= 1;
    rect.bottom -= 1;
    type->AdjustEditRect(&rect);
    if (m_editCell.IsReadOnly()) {
        m_editing = 0;
        return 1;
    }
    CWnd* editor = s->m_plainEditor;
    if (m_editCell.HasProperty(LCP_EDITMASK) && m_editCell.GetEditMask() && *m_editCell.GetEditMask()) {
        const bool plainReplaced = s->m_plainEditor != m_edit.get();
        const bool maskedReplaced = s->m_maskedEditor != m_maskedEdit.get();
        editor = (plainReplaced && !maskedReplaced) ? s->m_plainEditor : s->m_maskedEditor;
    }
    int flag = 0;
    if (s->m_source->OnEditStart(col, row, &editor) != 1 || !OnBeginCellEdit(col, row, &editor, &flag) || !editor) {
        m_editing = 0;
        return 1;
    }
    if (m_editCell.GetValueType() == LCV_NUMBER && !m_editCell.HasProperty(LCP_PLAINNUMBER))
        m_editCell.SetPropertyMask(m_editCell.GetPropertyMask() | LCP_PLAINNUMBER);
    m_editCol = col;
    m_editRow = row;
    m_editorHost = host;
    m_activeEditor = editor;
    if (m_editCell.GetValueType() != LCV_SELFEDIT && editor->GetSafeHwnd()) {
        LPCTSTR text = m_editCell.GetDisplayText();
        editor->SetWindowText(text ? text : "");
        CFont* font = m_editCell.GetFontObject() ? m_editCell.GetFontObject() : s->m_font;
        if (font)
            editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), FALSE);
        if (host->GetSafeHwnd() && editor->GetParent() != host)
            editor->SetParent(host);
        editor->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    }
    if (editor->GetSafeHwnd()) {
        editor->SetFocus();
        if (ch > 0)
            editor->SendMessage(WM_CHAR, ch, 1);
    }
    return 0;
}

int CLatticeCtrl::FinishEdit(LPCTSTR text, int cancelled, int moveOn, int newCol, int newRow)
{
    CLatticeSheetInfo* s = m_sheet;
    if (!m_editing)
        cancelled = 1;
    const int col = m_editCol, row = m_editRow;
    CWnd* editor = m_activeEditor;
    if (m_editing) {
        if (s->m_source->OnEditFinish(col, row, editor, text, cancelled) != 1)
            return 0;
        if (!OnEndCellEdit(col, row, editor, text, cancelled))
            return 0;
    }
    if (!m_editing)
        return 1;
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    const int type = cell.GetValueType();
    if (type != LCV_SELFEDIT && editor && editor->GetSafeHwnd())
        editor->ShowWindow(SW_HIDE);
    if (!cancelled) {
        ReadStoredCell(col, row, &cell);
        if (type == LCV_NUMBER || type == LCV_NUMBERTEXT || type == LCV_DATE || type == LCV_CURRENCY) {
            cell.AssignText(text);
            cell.ConvertTo(type);
        } else {
            cell.AssignText(text);
        }
        StoreCell(col, row, &cell);
        CRect editRect;
        if (editor && editor->GetSafeHwnd())
            editor->GetWindowRect(&editRect);
        if (editor && editRect.Width() <= s->ColWidth(col) && s->m_overflow && col + 1 < s->m_colCount) {
            LPCTSTR right = CellText(col + 1, row);
            if (!right || !*right) {
                CRect cellRect;
                GetCellRect(col, row, &cellRect);
                CClientDC dc(m_cellArea.get());
                CRect measure = cellRect;
                dc.DrawText(text ? text : "", -1, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                if (measure.Width() > s->ColWidth(col))
                    RepaintAll();
            }
        }
    }
    m_editing = 0;
    m_activeEditor = nullptr;
    if (moveOn && m_editorHost == m_cellArea.get()) {
        int c1, r1, c2, r2;
        if (newCol >= 0 && newCol < s->m_colCount && newRow >= 0 && newRow < s->m_rowCount && s->m_joins &&
            !GetJoinRange(newCol, newRow, &c1, &r1, &c2, &r2)) {
            if (col == c1 && newCol > c1 && newCol <= c2)
                newCol += c2 - c1;
            else
                newCol = c1;
            if (row == r1 && newRow > r1 && newRow <= r2)
                newRow += r2 - r1;
            else
                newRow = r1;
        }
        if (newCol < 0)
            newCol = s->m_colCount - 1;
        if (newCol >= s->m_colCount)
            newCol = 0;
        if (newRow < 0)
            newRow = s->m_rowCount - 1;
        if (newRow >= s->m_rowCount)
            newRow = 0;
        if (s->m_source->OnEditContinue(col, row, &newCol, &newRow) == 1 &&
            OnEditNextCell(col, row, &newCol, &newRow)) {
            if (newCol != s->m_curCol || newRow != s->m_curRow) {
                m_editing = 1; // keep the selection untouched by the move
                const int moved = MoveCurrentTo(newCol, newRow);
                m_editing = 0;
                if (moved != 0)
                    return 1;
            }
            BeginEditAt(newCol, newRow, 0);
            return 1;
        }
    }
    RepaintCell(col, row);
    return 1;
}

int CLatticeCtrl::DismissEditor()
{
    if (!m_editing)
        return 0;
    m_editing = 0;
    CWnd* editor = m_activeEditor;
    m_activeEditor = nullptr;
    if (editor && editor->GetSafeHwnd()) {
        if (::GetFocus() == editor->GetSafeHwnd() && m_cellArea->GetSafeHwnd())
            m_cellArea->SetFocus();
        editor->ShowWindow(SW_HIDE);
    }
    return 0;
}

CWnd* CLatticeCtrl::GetEditorWnd() const { return m_sheet->m_plainEditor; }

int CLatticeCtrl::SetCancelEditOnFocusLoss(int flag)
{
    m_sheet->m_cancelEditOnFocusLoss = flag ? 1 : 0;
    return 0;
}

// -- clipboard ------------------------------------------------------------------

int CLatticeCtrl::CopySelection(int cut)
{
    CString text;
    const int r = SelectionToText(text, cut);
    if (r != 0)
        return r;
    if (PutTextOnClipboard(text) != 0)
        return 1;
    ClearSelection();
    RepaintAll();
    return 0;
}

int CLatticeCtrl::SelectionToText(CString& text, int clear)
{
    text.Empty();
    int col = 0, row = 0;
    if (FirstSelectedCell(&col, &row) != 0)
        return 1;
    if (col < 0 || row < 0)
        return 1;
    std::string out;
    CLatticeCell cell;
    CLatticeCell empty;
    for (;;) {
        FetchCell(col, row, &cell);
        if (LPCTSTR shown = cell.GetDisplayText())
            out += shown;
        if (clear) {
            empty.Clear();
            StoreCell(col, row, &empty);
        }
        int nc = 0, nr = 0;
        if (NextSelectedCell(&nc, &nr) != 0)
            break;
        out += nr == row ? '\t' : '\n';
        col = nc;
        row = nr;
    }
    text = out.c_str();
    return 0;
}

int CLatticeCtrl::PutTextOnClipboard(const CString& text)
{
    if (!OpenClipboard())
        return 1;
    EmptyClipboard();
    const size_t size = static_cast<size_t>(text.GetLength()) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) {
        CloseClipboard();
        return 1;
    }
    std::memcpy(GlobalLock(block), static_cast<LPCTSTR>(text), size);
    GlobalUnlock(block);
    const bool set = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return set ? 0 : 1;
}

int CLatticeCtrl::PasteText(const CString& text)
{
    CLatticeSheetInfo* s = m_sheet;
    const int startCol = std::max(s->m_curCol, 0);
    const int startRow = std::max(s->m_curRow, 0);
    int col = startCol, row = startRow;
    int maxCol = -1, maxRow = -1;
    const char* p = text;
    const char* end = p + text.GetLength();
    CLatticeCell cell;
    auto write = [&](const char* from, const char* to) {
        if (col < s->m_colCount && row < s->m_rowCount) {
            ReadStoredCell(col, row, &cell);
            cell.AssignText(CString(from, static_cast<int>(to - from)));
            StoreCell(col, row, &cell);
            if (to > from) {
                maxCol = std::max(maxCol, col);
                maxRow = std::max(maxRow, row);
            }
        }
    };
    const char* field = p;
    while (p < end) {
        const char ch = *p;
        if (ch == '\t' || ch == '\r' || ch == '\n') {
            write(field, p);
            if (ch == '\t') {
                ++col;
            } else {
                if (ch == '\r' && p + 1 < end && p[1] == '\n')
                    ++p;
                ++row;
                col = startCol;
            }
            field = p + 1;
        }
        ++p;
    }
    if (field < end)
        write(field, end);
    ClearSelection();
    if (maxCol >= 0 && maxRow >= 0) {
        const int savedMode = s->m_multiSelect;
        if (savedMode) {
            s->m_selection->StartBlock(startCol, startRow);
            s->m_selection->ExtendBlock(maxCol, maxRow);
        }
    }
    RepaintAll();
    return 0;
}

int CLatticeCtrl::PasteFromClipboard()
{
    if (!OpenClipboard())
        return 1;
    CString text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (text.IsEmpty())
        return 1;
    return PasteText(text);
}

// -- find and replace -------------------------------------------------------------

namespace {

// The text with every (case-folded when nocase) occurrence of find replaced.
CString ReplaceMatches(const CString& text, const CString& find, const CString& with, bool nocase, bool whole)
{
    if (whole)
        return with;
    std::string hay(text);
    std::string needle(find);
    if (needle.empty())
        return text;
    std::string folded = hay;
    if (nocase) {
        for (char& c : folded)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : needle)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string out;
    size_t at = 0;
    for (size_t hit = folded.find(needle); hit != std::string::npos; hit = folded.find(needle, at)) {
        out.append(hay, at, hit - at);
        out += static_cast<LPCTSTR>(with);
        at = hit + needle.size();
    }
    out.append(hay, at, std::string::npos);
    return CString(out.c_str());
}

bool CellMatches(LPCTSTR shown, const CString& find, bool nocase, bool whole)
{
    if (!shown || !*shown || find.IsEmpty())
        return false;
    CString a(shown);
    CString b(find);
    if (nocase) {
        a.MakeUpper();
        b.MakeUpper();
    }
    return whole ? a == b : a.Find(b) >= 0;
}

} // namespace

int CLatticeCtrl::FindInDataSource(CString* text, int* col, int* row, int flags)
{
    CLatticeSheetInfo* s = m_sheet;
    int dataCol = DataColOf(*col);
    int r = *row;
    CString search = *text;
    if (s->m_source->FindNext(&search, &dataCol, &r, flags) != 0)
        return 1;
    *col = GridColOf(dataCol);
    *row = r;
    MoveCurrentTo(*col, *row);
    return 0;
}

LRESULT CLatticeCtrl::FindReplaceHandler(WPARAM /*wParam*/, LPARAM lParam)
{
    CFindReplaceDialog* dlg = m_findDialog;
    if (!dlg || !dlg->GetSafeHwnd())
        return 1;
    if (lParam) {
        if (CFindReplaceDialog* fromMsg = CFindReplaceDialog::GetNotifier(lParam))
            dlg = fromMsg;
    }
    if (dlg->IsTerminating()) {
        m_findCol = m_findRow = 0;
        m_searchFlag = 0;
        m_findDialog = nullptr;
        return 0;
    }
    CLatticeSheetInfo* s = m_sheet;
    const CString find = dlg->GetFindString();
    const CString with = dlg->GetReplaceString();
    const bool nocase = !dlg->MatchCase();
    const bool whole = dlg->MatchWholeWord() != 0;
    int flags = 0;
    if (nocase) flags |= LFF_NOCASE;
    if (!whole) flags |= LFF_PART;
    if (!dlg->SearchDown()) flags |= LFF_BACKWARD;
    flags |= m_searchFlag;

    // Replacing touches only the matched text of a matching, writable cell.
    auto replaceAt = [&](int c, int r) {
        CLatticeCell cell;
        FetchCell(c, r, &cell);
        if (cell.IsReadOnly() || !CellMatches(cell.GetDisplayText(), find, nocase, whole))
            return false;
        const CString next = ReplaceMatches(cell.GetDisplayText(), find, with, nocase, whole);
        ReadStoredCell(c, r, &cell);
        cell.AssignText(next);
        StoreCell(c, r, &cell);
        RepaintCell(c, r);
        return true;
    };

    int col = std::max(s->m_curCol, 0);
    int row = std::max(s->m_curRow, 0);
    if (dlg->ReplaceCurrent())
        replaceAt(col, row);
    if (with == find || (!whole && with.Find(find) >= 0))
        return 0;
    CString text = find;
    if (dlg->ReplaceAll()) {
        // Each cell is visited once: the search wraps around, so the walk
        // ends at the first cell it has already seen.
        std::set<std::pair<int, int>> seen;
        bool any = false;
        while (FindInDataSource(&text, &col, &row, flags) == 0) {
            if (!seen.insert({col, row}).second)
                break;
            any = replaceAt(col, row) || any;
        }
        if (any || !seen.empty())
            return 0;
    } else if (FindInDataSource(&text, &col, &row, flags) == 0) {
        return 0;
    }
    ::MessageBox(dlg->GetSafeHwnd(), "Item not found", "Not Found", MB_OK | MB_ICONINFORMATION);
    dlg->SetFocus();
    return 0;
}

// -- companion window -----------------------------------------------------------

void CLatticeCtrl::MoveCompanionWnd()
{
    CLatticeSheetInfo* s = m_sheet;
    if (!m_companion || !m_companion->GetSafeHwnd() || !m_cellArea->GetSafeHwnd() || s->m_curCol < 0 ||
        s->m_curRow < 0)
        return;
    CRect cell;
    GetCellRect(s->m_curCol, s->m_curRow, &cell);
    m_cellArea->ClientToScreen(&cell);
    CRect wnd;
    m_companion->GetWindowRect(&wnd);
    if (s->m_companionBelow)
        wnd.OffsetRect(0, cell.bottom + 30 - wnd.top);
    CRect overlap;
    if (overlap.IntersectRect(&wnd, &cell)) {
        const int sw = GetSystemMetrics(SM_CXSCREEN);
        const int sh = GetSystemMetrics(SM_CYSCREEN);
        if (cell.right + 5 + wnd.Width() <= sw)
            wnd.OffsetRect(cell.right + 5 - wnd.left, 0);
        else if (cell.bottom + 5 + wnd.Height() <= sh)
            wnd.OffsetRect(0, cell.bottom + 5 - wnd.top);
        else if (cell.left - 5 - wnd.Width() >= 0)
            wnd.OffsetRect(cell.left - 5 - wnd.Width() - wnd.left, 0);
        else
            wnd.OffsetRect(0, cell.top - 5 - wnd.Height() - wnd.top);
    }
    CRect screen;
    m_cellArea->GetWindowRect(&screen);
    OnCompanionWndMove(&screen, &wnd);
    // A child window moves in its parent's coordinates, a popup on the screen.
    if (m_companion->GetStyle() & WS_CHILD) {
        if (CWnd* parent = m_companion->GetParent())
            parent->ScreenToClient(&wnd);
    }
    m_companion->MoveWindow(&wnd);
    RepaintAll();
}
