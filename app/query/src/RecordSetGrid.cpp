#include "query/RecordSetGrid.h"

CRecordSetGrid::CRecordSetGrid() = default;
CRecordSetGrid::~CRecordSetGrid() = default;

void CRecordSetGrid::SetRecordSet(CDBRecordSet* pRecordSet)
{
    m_pRecordSet = pRecordSet;
    m_nSortColumn = -1;
    m_bAscending = 1;
}

void CRecordSetGrid::OnLatticeSetup() {}
void CRecordSetGrid::OnCurrentCellChanged(int, int, int, int) {}
void CRecordSetGrid::OnCellDoubleClick(int, int, RECT*, POINT*, int) {}
void CRecordSetGrid::OnTopHeadingClick(int, int, int, RECT*, POINT*, int) {}
void CRecordSetGrid::OnSideHeadingClick(int, int, int, RECT*, POINT*, int) {}
void CRecordSetGrid::OnGridChar(UINT*, int) {}
void CRecordSetGrid::OnCellRequest(int, int, CLatticeCell*) {}
int CRecordSetGrid::OnCellTypeEvent(int, int, int, int, LPARAM) { return 1; }
int CRecordSetGrid::OnBeginCellEdit(int, int, CWnd**, int*) { return 0; }
int CRecordSetGrid::OnCheckEditKey(int, int, CWnd*, UINT*) { return 1; }
int CRecordSetGrid::OnEndCellEdit(int, int, CWnd*, LPCTSTR, int) { return 1; }
int CRecordSetGrid::OnEditNextCell(int, int, int*, int*) { return 1; }
int CRecordSetGrid::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    return CLatticeCtrl::OnCompareCells(a, b, flags);
}
void CRecordSetGrid::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    CLatticeCtrl::OnDrawFocusFrame(pDC, pRect);
}
