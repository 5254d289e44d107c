// CListGrid: the list grid of the program's dialogs.
//
// A grid placed over a dialog's placeholder control (BindToDlgItem) whose
// rows are entries the user edits in place. Drop-list cells (cell type 1,
// style 0x200) take their options from the cell's auxiliary text, option
// after option, each ended by "\n"; a text that is not one of a drop-list
// cell's options is refused. The side heading marks the current row and
// the trailing new-entry row; clicks on the headings select whole rows or
// columns; a changed flag records edits. After a drop-list choice the grid
// tells its parent (WM_NOTIFY, LGN_DROPLISTCHOSEN).
#pragma once

#include "grid/LatticeCtrl.h"

#include "base/Array.h"
#include "base/String.h"

#define LGN_DROPLISTCHOSEN 0x8201
// The drop-list cell of the program's dialogs.
#define LG_DROPLIST_TYPE 1
#define LG_DROPLIST_STYLE 0x200

struct LG_DROPLISTNOTIFY {
    NMHDR hdr;
    int row;
    int col;
    LPCTSTR text;
};

class CListGrid : public CLatticeCtrl {
public:
    CListGrid();
    ~CListGrid() override;

    void SetEditable(int bFlag);
    void SetClickToEdit(int bFlag) { m_bClickToEdit = m_bEditable && bFlag; }
    void SetHideRowHeadings(int bFlag);
    void SetAllowRowSizing(int bFlag) { m_bAllowRowSizing = bFlag; }
    void SetAllowColumnSizing(int bFlag) { m_bAllowColSizing = bFlag; }
    void SetModified(int bFlag) { m_bChanged = bFlag; }
    int IsModified() const { return m_bChanged; }
    void SetCellReadOnly(int col, int row, int bFlag);
    void SetCellUserValue(int col, int row, int nValue);
    void SetColumnSelect(int bFlag) { m_bColumnSelect = bFlag; }
    void SetRowSelect(int bFlag) { m_bRowSelect = bFlag; }
    void SetRowMarkers(int bFlag) { m_bRowMarkers = bFlag; }
    void SetAppendRow(int bFlag) { m_bAppendRow = bFlag; }
    void SetThickFocusFrame(int bFlag) { m_bThickFrame = bFlag; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    // The index of the text (the cell's own text when null) among the
    // cell's options; -1 when it is none of them.
    int GetDropListIndex(int col, int row, LPCTSTR text = nullptr);
    int GetCellNumber(int col, int row);
    static int SplitOptions(const CString& strOptions, CStringArray& options);
    // Makes (col, row) a drop-list cell with these options.
    void MakeDropList(int col, int row, const CString& strOptions);

    void OnLatticeSetup() override;
    int OnAllowColSize(int col) override { return m_bAllowColSizing; }
    int OnAllowRowSize(int row) override { return m_bAllowRowSizing; }
    void OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow) override;
    void OnCellClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnCellDoubleClick(int col, int row, RECT* pRect, POINT* pPoint, int processed) override;
    void OnGridChar(UINT* pKey, int processed) override;
    void OnTopHeadingClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnSideHeadingClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnCellRequest(int col, int row, CLatticeCell* pCell) override;
    int OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param) override;
    int OnEndCellEdit(int col, int row, CWnd* pEditor, LPCTSTR text, int cancelled) override;
    int OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags) override;
    void OnDrawFocusFrame(CDC* pDC, RECT* pRect) override;
    COLORREF OnGetSectionColor(int section) override { return RGB(255, 255, 255); }
    void OnFocusLost(int section, CWnd* pNewFocus) override {}

private:
    int m_bIndexMode = 1;
    COLORREF m_SelectionColor = 0;
    int m_bAppendRow = 0;
    int m_bRowMarkers = 1;
    int m_bRowSelect = 1;
    int m_bColumnSelect = 1;
    int m_bChanged = 0;
    int m_bAllowColSizing = 1;
    int m_bAllowRowSizing = 1;
    int m_bHideRowHeadings = 0;
    int m_bThickFrame = 0;
    int m_bClickToEdit = 0;
    int m_bEditable = 1;
    CWnd* m_pNotifyWnd = nullptr;
};
