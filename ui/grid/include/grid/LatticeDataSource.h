// The grid's data sources: where the cells of a sheet live.
//
// The grid never stores cells itself. CLatticeDataSource is the base: its
// storage operations answer -1 (not supported) and its questions 1
// (allowed); a question counts as allowed only when the answer is exactly 1.
// A virtual-mode source (a cursor of millions of rows) answers ReadCell from
// its own storage and keeps nothing per row for the grid.
//
// CLatticeMemDataSource is the source every sheet owns: cells in memory,
// addressed by column and row, negative indices (heading cells) included.
// Cells that carry only a text or a number are kept in a compact 16-byte
// slot, so that a million-row sheet costs little more than its texts; other
// cells are kept whole. Search and a stable multi-column sort are built in;
// the sort compares through the grid's OnCompareCells.
#pragma once

#include "grid/LatticeCell.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CLatticeCtrl;

// FindFirst/FindNext flags.
#define LFF_PART 1
#define LFF_NOCASE 2
#define LFF_BACKWARD 4
#define LFF_ACROSS 8

// SortBy flags.
#define LSF_DESCENDING 2

class CLatticeDataSource {
public:
    CLatticeDataSource() = default;
    virtual ~CLatticeDataSource() = default;
    CLatticeDataSource(const CLatticeDataSource&) = delete;
    CLatticeDataSource& operator=(const CLatticeDataSource&) = delete;

    void SetGrid(CLatticeCtrl* grid) { m_grid = grid; }
    CLatticeCtrl* GetGrid() const { return m_grid; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }

    virtual int GetLastRowIndex() { return -1; }
    virtual int AppendRow() { return -1; }
    virtual int InsertRow(int /*row*/) { return -1; }
    virtual int AppendCol() { return -1; }
    virtual int InsertCol(int /*col*/) { return -1; }
    virtual int DeleteRow(int /*row*/) { return -1; }
    virtual int DeleteCol(int /*col*/) { return -1; }
    virtual int DeleteCell(int /*col*/, int /*row*/) { return -1; }
    virtual int DeleteAll() { return -1; }
    // Lays the stored cell's properties over pCell: 0 found, 1 no such cell.
    virtual int ReadCell(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) { return -1; }
    virtual int WriteCell(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) { return -1; }
    virtual int FindFirst(CString* /*text*/, int* /*col*/, int* /*row*/, int /*flags*/) { return -1; }
    virtual int FindNext(CString* /*text*/, int* /*col*/, int* /*row*/, int /*flags*/) { return -1; }
    virtual int SortBy(const int* /*cols*/, int /*count*/, int /*flags*/) { return -1; }
    virtual int SortByColumn(int /*col*/, int /*flags*/) { return -1; }
    // Navigation went past the last row: a cursor may fetch more and report
    // how many rows it added.
    virtual int OnPastLastRow(int /*rowCount*/, int /*rowsPast*/, int* /*rowsAdded*/) { return -1; }
    virtual void OnRowChanged(int /*oldRow*/, int /*newRow*/) {}
    virtual void OnColChanged(int /*oldCol*/, int /*newCol*/) {}
    virtual int OnCanMove(int /*oldCol*/, int /*oldRow*/, int /*newCol*/, int /*newRow*/) { return 1; }
    virtual int OnEditStart(int /*col*/, int /*row*/, CWnd** /*editor*/) { return 1; }
    virtual int OnEditKey(int /*col*/, int /*row*/, CWnd* /*editor*/, UINT* /*key*/) { return 1; }
    virtual int OnEditFinish(int /*col*/, int /*row*/, CWnd* /*editor*/, LPCTSTR /*text*/, int /*cancelled*/)
    {
        return 1;
    }
    virtual int OnEditContinue(int /*col*/, int /*row*/, int* /*newCol*/, int* /*newRow*/) { return 1; }
    // The nearest column left of *col (itself excluded) whose cell has text.
    virtual int FindPrevTextCol(int* /*col*/, int /*row*/) { return -1; }

protected:
    CLatticeCtrl* m_grid = nullptr;
    int m_index = -1;
};

class CLatticeMemDataSource : public CLatticeDataSource {
public:
    CLatticeMemDataSource();
    ~CLatticeMemDataSource() override;

    int GetLastRowIndex() override;
    int AppendRow() override { return 0; }
    int InsertRow(int row) override;
    int AppendCol() override { return 0; }
    int InsertCol(int col) override;
    int DeleteRow(int row) override;
    int DeleteCol(int col) override;
    int DeleteCell(int col, int row) override;
    int DeleteAll() override;
    int ReadCell(int col, int row, CLatticeCell* pCell) override;
    int WriteCell(int col, int row, CLatticeCell* pCell) override;
    int FindFirst(CString* text, int* col, int* row, int flags) override;
    int FindNext(CString* text, int* col, int* row, int flags) override;
    int SortBy(const int* cols, int count, int flags) override;
    int SortByColumn(int col, int flags) override { return SortBy(&col, 1, flags); }
    int FindPrevTextCol(int* col, int row) override;

    // Fast path for loading: a text cell (value type 1, nothing else).
    int WriteText(int col, int row, const char* text, size_t length);
    // Bytes held for cells, rows and texts (for the memory figures).
    size_t MemoryUsed() const;

    struct Slot;
    struct Row;

private:
    Row* RowAt(int row) const;
    Row* MakeRow(int row);
    int RowCountStored() const { return static_cast<int>(m_rows.size()); }
    CString TextAt(int col, int row) const;

    // Rows from index 0 on, and the heading rows (-1, -2, ...) in front.
    std::vector<Row*> m_rows;
    std::vector<Row*> m_headRows;
    // Heading columns (negative indices) of any row: rare, kept whole.
    std::map<std::pair<int, int>, CLatticeCell> m_headCells;
    // Columns the widest row has: new rows are made that wide at once.
    uint32_t m_widthHint = 1;
};
