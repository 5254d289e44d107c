// CTableEditorGrid: the column grid of the table designer. One row per
// column of the table being designed, one grid column per column property
// the connected engine offers (name, type, size, decimals, null, primary
// key, auto, unsigned, zero fill, binary, default, enum/set values, foreign
// key table and column, check constraint, comment).
//
// Rules:
// - Virtual mode: the rows live in the grid's own array of column records;
//   every cell is produced from its record on request and written back
//   when an edit ends. The last row is always an empty new-entry row;
//   naming it appends the next one, and SaveTableDef leaves it out.
// - SetTable must come before the window exists: the set-up reads the
//   engine's column-property masks and its type list through the
//   connection.
// - Every change of a row adds the row's change marks (EditState of the
//   record) and sets the modified flag; loading clears the flag.
#pragma once

#include "corvale/Corvale.h"
#include "grid/LatticeCtrl.h"
#include "mfc/Mfc.h"

#include <vector>

// Change marks of a row (DBTableColumnInfo::EditState).
enum : int {
    COLEDIT_CHANGED = 0x2000,
    COLEDIT_NEW = 0x4000,
    COLEDIT_RENAMED = 0x8000,  // always set together with COLEDIT_CHANGED
};

// The property a grid column shows (carried in each cell's user value).
enum TableGridProperty : int {
    TGP_NAME = 0,
    TGP_TYPE = 1,
    TGP_SIZE = 2,
    TGP_DECIMALS = 3,
    TGP_AUTO = 4,
    TGP_NULL = 5,
    TGP_UNSIGNED = 6,
    TGP_ZEROFILL = 7,
    TGP_BINARY = 8,
    TGP_DEFAULT = 9,
    TGP_ENUM = 10,
    TGP_FK_TABLE = 11,
    TGP_FK_COLUMN = 12,
    TGP_CHECK = 13,
    TGP_COMMENT = 14,
    TGP_PRIMARY_KEY = 15,
    TGP_COUNT = 16,
};

// The record's copy, field by field.
void CopyColumnDefinition(DBTableColumnInfo& target, const DBTableColumnInfo& source);

class CTableEditorGrid : public CLatticeCtrl {
public:
    CTableEditorGrid();
    ~CTableEditorGrid() override;

    void SetTable(CSQLDB* pConnection, LPCTSTR lpszTable);

    // Replaces every row with the definition's columns (and the new-entry row).
    void LoadTableDef(CDBTableDef& table);
    // Every row but the new-entry row into the definition's column list.
    void SaveTableDef(CDBTableDef& table);
    // Inserts a copy of the record as a row at `row`.
    void InsertColumnRow(DBTableColumnInfo column, int row);
    // Removes the row; answers its stored column number (0: added here).
    int DeleteColumnRow(int row);
    BOOL IsModified() const { return m_bModified != 0; }

    // What tests and the dialog read back.
    int GetColumnRowCount() const { return static_cast<int>(m_rows.size()); }
    const DBTableColumnInfo& GetColumnRow(int row) const { return m_rows[row]; }
    // The grid column showing a property, -1 where the engine lacks it.
    int ColumnOfProperty(int property) const { return m_columnOf[property]; }
    const CDBServer& GetServer() const { return m_server; }

protected:
    void OnLatticeSetup() override;
    void OnCurrentRowChanged(int oldRow, int newRow) override;
    void OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow) override;
    void OnCellClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnSideHeadingClick(int col, int row, int down, RECT* pRect, POINT* pPoint, int processed) override;
    void OnGridChar(UINT* pKey, int processed) override;
    void OnCellRequest(int col, int row, CLatticeCell* pCell) override;
    int OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param) override;
    int OnCheckEditKey(int col, int row, CWnd* pEditor, UINT* pKey) override;
    int OnEndCellEdit(int col, int row, CWnd* pEditor, LPCTSTR text, int cancelled) override;
    int OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags) override;
    int OnAllowRowSize(int row) override;
    int OnAllowSideHeadingSize() override;
    COLORREF OnGetSectionColor(int section) override;
    void OnDrawFocusFrame(CDC* pDC, RECT* pRect) override;

private:
    struct ColumnDef {
        CString title;
        int property = 0;
        int width = 0;
    };

    void AppendNewEntryRow();
    void SetupRowCells(int row);
    int PropertyOfColumn(int col) const;
    void MarkChanged(int row);
    // The tables a FK Table list offers.
    void ReadTableNames(CStringArray& names);

    int m_bModified = 0;
    CDBServer m_server;
    CString m_strTable;
    CSQLDB* m_pConnection = nullptr;
    std::vector<DBTableColumnInfo> m_rows;
    std::vector<ColumnDef> m_columns;
    DWORD m_dwPropertyMask = 0;
    DWORD m_dwSecondMask = 0;
    int m_columnOf[TGP_COUNT];
};
