// CLatticeMultiSelect: the selected cells of a sheet, as an ordered list of
// rectangular blocks.
//
// A block selects or deselects its cells and later blocks override earlier
// ones (with LSM_FIRSTDECIDES the earliest containing block decides), so
// Ctrl-clicks add and remove cells. In whole-row mode a block spans every
// column. The grid feeds every move of the current cell in while multiple
// selection is on, asks IsCellSelected when drawing and enumerates the
// selection for copying.
#pragma once

#include "grid/LatticeRangeList.h"

#include <vector>

class CLatticeCtrl;
class CLatticeSheetInfo;

// Mode bits.
#define LSM_MULTIPLE 1
#define LSM_ROWS 2
#define LSM_FIRSTDECIDES 16

class CLatticeMultiSelect {
public:
    CLatticeMultiSelect() = default;
    virtual ~CLatticeMultiSelect() = default;

    void Attach(CLatticeCtrl* grid, CLatticeSheetInfo* sheet) { m_grid = grid; m_sheet = sheet; }

    virtual int ClearSelection();
    virtual int StartBlock(int col, int row);
    virtual int ExtendBlock(int col, int row);
    virtual int OnMouseSelect(int col, int row, UINT keyFlags);
    virtual int OnKeepSelect(int col, int row, UINT keyFlags);
    virtual int OnKeySelect(int col, int row);
    virtual int OnExtendSelect(int col, int row, UINT keyFlags);
    virtual int ToggleCell(int col, int row);
    virtual int GetAnchor(int* col, int* row) const;
    virtual int GetCurrentBlock(int* left, int* top, int* right, int* bottom) const;
    virtual int GetBoundingBox(int* left, int* top, int* right, int* bottom) const;
    virtual int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }
    // The selected flag of the deciding block holding the cell (0 none).
    virtual int IsCellSelected(int col, int row, int* block = nullptr) const;
    virtual int IsColSelected(int col) const;
    virtual int IsRowSelected(int row) const;
    virtual int SetMode(int mode);
    virtual int GetMode() const { return m_mode; }
    virtual int EnumFirst(int* col, int* row);
    virtual int EnumNext(int* col, int* row);
    virtual int EnumBlocksFirst(int* left, int* top, int* right, int* bottom);
    virtual int EnumBlocksNext(int* left, int* top, int* right, int* bottom);

    int AddToRedrawList(CLatticeRangeList* list) const;
    // The cell area's list that extensions add their changed strips to.
    void SetRedrawList(CLatticeRangeList* list) { m_redraw = list; }

private:
    struct Block {
        int anchorCol, moveCol, anchorRow, moveRow;
        int left, right, top, bottom;
        int selected;
    };
    void Span(Block& b) const;
    void Notify() const;
    int ColumnCount() const;
    int Decide(int col, int row, bool byCol, bool byRow, int* where) const;

    std::vector<Block> m_blocks;
    int m_mode = 0;
    int m_justStarted = 0;
    int m_enumLeft = 0, m_enumTop = 0, m_enumRight = -1, m_enumBottom = -1;
    int m_enumCol = 0, m_enumRow = 0, m_enumActive = 0;
    size_t m_enumBlock = 0;
    CLatticeCtrl* m_grid = nullptr;
    CLatticeSheetInfo* m_sheet = nullptr;
    int m_lastCol = -1, m_lastRow = -1;
    int m_anchorCol = -1, m_anchorRow = -1;
    CLatticeRangeList* m_redraw = nullptr;
};
