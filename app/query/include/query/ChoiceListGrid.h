// CChoiceListGrid: the SQL designer's column grid.
//
// A grid in virtual mode over an array of design rows, one grid row each:
// Table, Column and Sort Type are drop lists the grid fills itself (the
// design's tables, "*" and the table's columns read from the server, "",
// "Asc", "Desc"), Output is a check box, Alias, Sort Order and Criteria are
// typed. The last row is always empty: the row the user fills next. Sort
// orders handed out through the Sort Type list run 1..n without gaps; the
// sort counter is the highest one in use.
#pragma once

#include "grid/LatticeCtrl.h"

#include "base/Array.h"
#include "base/String.h"

class CSQLDB;

struct DesignGridRow {
    CString Table;
    CString Reserved;
    CString Column;
    CString Alias;
    int Output = 1;
    CString SortType;
    int SortOrder = 0;
    CString Criteria;
    int Spare = 0;
};

class CChoiceListGrid : public CLatticeCtrl {
public:
    enum Column { kTable, kColumn, kAlias, kOutput, kSortType, kSortOrder, kCriteria, kColumnCount };

    CChoiceListGrid();
    ~CChoiceListGrid() override;

    CArray<DesignGridRow>& GetRowArray() { return m_Rows; }
    const CStringArray& GetTableNames() const { return m_TableNames; }
    int GetSortCounter() const { return m_nSortCounter; }

    void SetConnection(CSQLDB* pConnection, const CString& strDatabase);
    void AddEmptyRow();
    void SetLastRowColumn(const CString& strTable, const CString& strColumn);
    void AddTableName(const CString& strName);
    void RemoveColumnRow(const CString& strTable, const CString& strColumn);
    void RemoveTable(const CString& strName);
    void RemoveSortOrder(int nOrder);

    // The drop-list part of the type-event hook: LCN_DROPOPENING fills the
    // list (a CStringList*), LCN_TEXTSTORED takes the chosen text (a CString*).
    int OnChoiceList(int col, int row, int code, LPARAM param);
    int ToggleOutput(int col, int row);

    void OnLatticeSetup() override;
    void OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow) override;
    void OnGridChar(UINT* pKey, int processed) override;
    void OnCellRequest(int col, int row, CLatticeCell* pCell) override;
    int OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param) override;
    int OnEndCellEdit(int col, int row, CWnd* pEditor, LPCTSTR text, int cancelled) override;
    int OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags) override;
    COLORREF OnGetSectionColor(int section) override { return RGB(255, 255, 255); }
    void OnDrawFocusFrame(CDC* pDC, RECT* pRect) override;

private:
    void RemoveRowAt(int nRow);
    void Repaint();

    CArray<DesignGridRow> m_Rows;
    CStringArray m_TableNames;
    CSQLDB* m_pConnection = nullptr;
    CString m_strDatabase;
    int m_nSortCounter = 0;
};
