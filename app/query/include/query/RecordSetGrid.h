// CRecordSetGrid: the grid that shows, and edits, the rows of an open
// CDBRecordSet.
//
// The grid keeps no copy of the data: its row and column counts come from
// the cursor, and every cell the grid paints is fetched from the cursor's
// current row on request (OnCellRequest), so a result of millions of rows
// costs only what the cursor holds. A result that reaches the cursor in
// blocks shows the rows read so far; the grid reads on when the view
// scrolls to its last rows or a move goes past them, and reads the whole
// result for Ctrl+End (and for an editable grid, whose blank new row is
// the last). An editable grid writes an edited cell
// back at once (CDBRecordSet::Update), collects a new record in a blank last
// row that is appended when the user leaves it (Append), and deletes rows
// (Delete); every write is followed by a refresh of the cursor, so the grid
// shows the rows as the server has them. A write that fails shows the
// cursor's message and leaves the data as the server has it.
//
// Rules:
// - The grid never owns the cursor; the result view hands it over before
//   every run.
// - Binary (BLOB) cells show "Blob" and memo cells "Memo"; neither is ever
//   edited in place, so bytes are never written back through text.
// - Fonts of the cells are shared by description and deleted with the grid.
#pragma once

#include "grid/LatticeCtrl.h"
#include "grid/LatticeCellTypes.h"
#include "grid/LatticeDateTime.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"

#include <functional>
#include <memory>
#include <vector>

// The heading-click notification the grid sends its owner (WM_NOTIFY): the
// owner answers 1 when it ordered the result by that column.
#define RSGN_HEADINGCLICK 0x8205
// Direction codes of that notification.
#define RSG_ASK_DESCENDING 1
#define RSG_ASK_ASCENDING 3

struct RSG_HEADINGNOTIFY {
    NMHDR hdr;
    int row;
    int col;
    LPCTSTR text;
    int direction;   // RSG_ASK_...
};

// What a cell's kept attribute value says about its field.
enum : int {
    RSG_KIND_NUMBER = 0x20,
    RSG_KIND_DATE = 0x40,
    RSG_KIND_DATETIME = 0x1000,
    RSG_KIND_AUTO = 0x2,
    RSG_KIND_MEMO = 0x200,
    RSG_KIND_BLOB = 0x100,
};

class CRecordSetGrid : public CLatticeCtrl {
public:
    CRecordSetGrid();
    ~CRecordSetGrid() override;

    void SetRecordSet(CDBRecordSet* pRecordSet);
    CDBRecordSet* GetRecordSet() const { return m_pRecordSet; }
    void SetEditable(int bEditable) { m_bEditable = bEditable; }
    int IsEditable() const { return m_bEditable; }
    void SetMemoWindow(CWnd* pWnd);
    int IsNewRowModified() const { return m_bNewRowModified; }

    // Rebuilds the grid from the cursor and makes (col, row) current.
    void Rebind(int col, int row);
    // Runs the cursor again and rebuilds; 1 on success, 0 on failure.
    int Refresh(int bResetSort);
    // Appends the new row; 1 on success.
    int AppendNewRow();
    // Writes one field of an existing row; 1 on success.
    int UpdateField(int col, int row, const CString& strText);
    // Deletes one row; 1 on success.
    int DeleteRow(int row, int bReload);
    // Reads the cursor on to nRows rows (-1: to the end) and grows the grid
    // to what was read; 0 after an error on the way, which is shown.
    int ReadRows(int nRows);
    // Called once the cursor has read its whole result.
    void SetOnAllRowsRead(std::function<void()> onAllRead) { m_OnAllRowsRead = std::move(onAllRead); }
    // The shared font equal to the description.
    CFont* FindOrCreateFont(const LOGFONT* pLogFont);

    int GetSortColumn() const { return m_nSortColumn; }
    int IsSortAscending() const { return m_bAscending; }
    void ForgetSort() { m_nSortColumn = -1; m_bAscending = 1; }
    // The row index of the blank new row, -1 when the grid is not editable.
    int NewRowIndex() const;
    CDBRSetRow& GetNewRow() { return m_NewRow; }
    // Forgets the new row's edits (a fresh blank row).
    void PrepareNewRow();
    // Grid set-up (also run by the result view when it resets the grid).
    void OnLatticeSetup() override;

    // -- hooks --------------------------------------------------------------
    int OnAllowRowSize(int row) override { return 0; }
    int OnAllowTopHeadingSize() override { return 0; }
    int OnAllowSideHeadingSize() override { return 0; }
    void OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow) override;
    void OnCellDoubleClick(int col, int row, RECT* pRect, POINT* pPoint, int processed) override;
    void OnTopHeadingClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnSideHeadingClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnGridChar(UINT* pKey, int processed) override;
    void OnCellRequest(int col, int row, CLatticeCell* pCell) override;
    void OnPastLastRow(int rowCount, int rowsPast, int rowsAdded) override;
    void OnFirstVisibleRowChanged(int oldRow, int newRow) override;
    void OnGridKeyDown(UINT* pKey, int processed) override;
    int OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param) override;
    int OnBeginCellEdit(int col, int row, CWnd** ppEditor, int* pFlag) override;
    int OnCheckEditKey(int col, int row, CWnd* pEditor, UINT* pKey) override;
    int OnEndCellEdit(int col, int row, CWnd* pEditor, LPCTSTR text, int cancelled) override;
    int OnEditNextCell(int col, int row, int* pNewCol, int* pNewRow) override;
    int OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags) override;
    COLORREF OnGetSectionColor(int section) override { return RGB(255, 255, 255); }
    void OnDrawFocusFrame(CDC* pDC, RECT* pRect) override;
    void OnFocusLost(int section, CWnd* pNewFocus) override {}

    // The kept attribute value of a column (RSG_KIND_...), 0 for plain text.
    int ColumnKind(int col) const;

private:
    int IsDataColumn(int col) const;
    // Whether the column's values reach the program as bytes.
    int IsBinaryField(int col) const;
    void AddNewRowLine();
    // The rows the grid shows from the cursor (the new row not counted).
    int CursorRows() const;
    void FitColumns();
    void ReportFailure(UINT icon);
    void ShowMemo(int col, int row);
    void StoreMemo(int col, int row);

    CLatticeDateTimeType m_DateType;
    int m_nDateType = -1;
    CLatticeSortArrowType m_SortArrowType;
    int m_nSortArrowType = -1;
    int m_bAscending = 1;
    int m_nSortColumn = -1;
    CWnd* m_pMemoWnd = nullptr;
    int m_bNewRowModified = 0;
    CDBRSetRow m_NewRow;
    CDBRecordSet* m_pRecordSet = nullptr;
    int m_bEditable = 0;
    int m_bQuietMove = 0;  // moves made by the grid itself start no editor
    std::vector<std::unique_ptr<CFont>> m_Fonts;
    std::function<void()> m_OnAllRowsRead;
};
