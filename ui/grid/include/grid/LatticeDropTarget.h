// CLatticeDropTarget: the grid's OLE drop target.
//
// The hooks OnDragEnterGrid, OnDragOverGrid and OnDropGrid decide whether a
// drag may drop; an allowed drop of text moves to the drop cell and pastes
// there (tab-separated cells, line-separated rows). A drag resting within
// 10 pixels of the cell area's edges scrolls it. The grid owns the target
// but never registers it: the embedding code does (Register with the grid
// window).
#pragma once

#include "mfc/Ole.h"

class CLatticeCtrl;

class CLatticeDropTarget : public COleDropTarget {
public:
    explicit CLatticeDropTarget(CLatticeCtrl* grid) : m_grid(grid) {}
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    // The cell under a point of the grid window (-1, -1 for none).
    void CellAt(CPoint point, int* col, int* row) const;

private:
    CLatticeCtrl* m_grid;
};
