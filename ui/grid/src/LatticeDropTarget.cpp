#include "grid/LatticeDropTarget.h"

#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

void CLatticeDropTarget::CellAt(CPoint point, int* col, int* row) const
{
    *col = *row = -1;
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (!area->GetSafeHwnd())
        return;
    m_grid->ClientToScreen(&point);
    area->ScreenToClient(&point);
    if (m_grid->CellFromPoint(point.x, point.y, col, row) != 0)
        *col = *row = -1;
}

DROPEFFECT CLatticeDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                           CPoint /*point*/)
{
    return static_cast<DROPEFFECT>(m_grid->OnDragEnterGrid(pDataObject));
}

DROPEFFECT CLatticeDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                          CPoint point)
{
    int col, row;
    CellAt(point, &col, &row);
    return static_cast<DROPEFFECT>(m_grid->OnDragOverGrid(pDataObject, col, row));
}

BOOL CLatticeDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT /*dropEffect*/,
                                CPoint point)
{
    int col, row;
    CellAt(point, &col, &row);
    const int answer = m_grid->OnDropGrid(pDataObject, col, row);
    if (answer && pDataObject && pDataObject->IsDataAvailable(CF_TEXT)) {
        if (HGLOBAL data = pDataObject->GetGlobalData(CF_TEXT)) {
            CString text;
            if (const char* p = static_cast<const char*>(GlobalLock(data))) {
                text = p;
                GlobalUnlock(data);
            }
            GlobalFree(data);
            if (col >= 0 && row >= 0)
                m_grid->MoveCurrentTo(col, row);
            m_grid->PasteText(text);
        }
    }
    return answer;
}

DROPEFFECT CLatticeDropTarget::OnDragScroll(CWnd* /*pWnd*/, DWORD /*dwKeyState*/, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (!area->GetSafeHwnd())
        return DROPEFFECT_NONE;
    m_grid->ClientToScreen(&point);
    area->ScreenToClient(&point);
    CRect r;
    area->GetClientRect(&r);
    if (!r.PtInRect(point))
        return DROPEFFECT_NONE;
    if (point.x < r.left + 10)
        m_grid->SetLeftCol(m_grid->GetLeftCol() - 1);
    else if (point.x >= r.right - 10)
        m_grid->SetLeftCol(m_grid->GetLeftCol() + 1);
    else if (point.y < r.top + 10)
        m_grid->SetTopRow(m_grid->GetTopRow() - 1);
    else if (point.y >= r.bottom - 10)
        m_grid->SetTopRow(m_grid->GetTopRow() + 1);
    return DROPEFFECT_NONE;
}
