// CLatticeSheetInfo: the complete state of one sheet of a grid.
//
// Plain state: sizes, current cell and visible range, headings, column
// records, row heights, default cells, flags, the data source and the
// selection. The grid always works on its current sheet, and its child
// windows read the sheet they were given. The sheet owns its default cells,
// its selection, its in-memory data source and its grid-line pen; column
// data sources and an installed data source are borrowed.
#pragma once

#include "grid/LatticeCell.h"
#include "grid/LatticeDataSource.h"
#include "grid/LatticeMultiSelect.h"
#include "grid/LatticeRangeList.h"

#include <memory>
#include <vector>

// What the next move does to the multiple selection.
#define LSI_KEYBOARD 0
#define LSI_MOUSE 1
#define LSI_KEEP 2
#define LSI_EXTEND 3
#define LSI_NONE 4

struct CLatticeColumn {
    int width = 75;
    CLatticeDataSource* source = nullptr;
    CLatticeCell* defaultCell = nullptr;
    int dataCol = 0;
};

class CLatticeSheetInfo : public CObject {
public:
    CLatticeSheetInfo();
    ~CLatticeSheetInfo() override;
    CLatticeSheetInfo(const CLatticeSheetInfo&) = delete;
    CLatticeSheetInfo& operator=(const CLatticeSheetInfo&) = delete;

    // Columns.
    int m_colCount = 0;
    int m_curCol = -1, m_prevCurCol = -1;
    int m_leftCol = 0, m_prevLeftCol = 0;
    int m_maxLeftCol = 0;
    int m_defaultColWidth = 75;
    int m_rightCol = 0; // the column after the last visible one
    int m_targetCol = -1;
    std::vector<CLatticeColumn> m_cols;

    // Rows.
    int m_rowCount = 0;
    int m_curRow = -1, m_prevCurRow = -1;
    int m_topRow = 0, m_prevTopRow = 0;
    int m_maxTopRow = 0;
    std::vector<int> m_rowHeights; // empty with uniform heights
    int m_defaultRowHeight = 20;
    int m_uniformRows = 0;
    int m_bottomRow = 0; // the row after the last visible one
    int m_targetRow = -1;

    // Headings.
    std::vector<int> m_topHeadingRows {20};   // entry k: row -1-k
    std::vector<int> m_sideHeadingCols {25};  // entry k: column -1-k
    int m_topHeadingHeight = 20;
    int m_sideHeadingWidth = 40;

    CLatticeCell m_sheetDefault;
    CLatticeCell m_headingDefault;
    CLatticeCell m_work;

    int m_vScrollWidth = 0;
    int m_hScrollHeight = 0;
    int m_tabStripWidth = 0;
    int m_cellAreaWidth = 0, m_cellAreaHeight = 0;
    RECT m_rects[7] {}; // cell area, top, side, corner, tabs, vbar, hbar

    // Flags.
    int m_rowSelect = 0;
    int m_multiSelect = 0;
    int m_currentStyle = 1; // 2: the current cell in selection colours
    int m_edgeWidth = 1;
    int m_layoutEnabled = 0;
    int m_contextMenu = 0;
    int m_joins = 1;
    int m_overflow = 1;
    int m_gridLines = 1;
    int m_lockedCols = 0, m_lockedRows = 0;
    int m_lockedWidth = 0, m_lockedHeight = 0;
    CFont* m_font = nullptr;
    CLatticeDataSource* m_source = nullptr;
    std::unique_ptr<CLatticeMemDataSource> m_ownSource;
    int m_selectInput = LSI_KEYBOARD;
    UINT m_selectKeys = 0;
    std::unique_ptr<CLatticeMultiSelect> m_selection;
    HCURSOR m_arrow = nullptr, m_sizeWE = nullptr, m_sizeNS = nullptr;
    CWnd* m_plainEditor = nullptr;
    CWnd* m_maskedEditor = nullptr;
    int m_textMargin = 4;
    CLatticeIndexTable m_table;
    CPen m_gridPen;
    int m_companionBelow = 0;
    int m_cancelEditOnFocusLoss = 0;

    // Window settings.
    int m_toolTips = 0;
    int m_vHint = 0, m_hHint = 0;
    int m_dragLeavesView = 1;
    int m_dragExponent = 0;
    int m_dragDelay = 200;
    int m_keyDivisor = 0;
    int m_keyDelay = 0;
    int m_clipRowFrame = 1;
    int m_sizingMode = 1;
    int m_bestFitOnDoubleClick = 1;
    int m_colMoves = 0;
    int m_vTracking = 0, m_hTracking = 0;

    // The label of the sheet's tab.
    CString m_label;

    int RowHeight(int row) const
    {
        if (row < 0)
            return -1 - row < static_cast<int>(m_topHeadingRows.size()) ? m_topHeadingRows[static_cast<size_t>(-1 - row)] : 0;
        if (m_uniformRows || row >= static_cast<int>(m_rowHeights.size()))
            return m_defaultRowHeight;
        return m_rowHeights[static_cast<size_t>(row)];
    }
    int ColWidth(int col) const
    {
        if (col < 0)
            return -1 - col < static_cast<int>(m_sideHeadingCols.size()) ? m_sideHeadingCols[static_cast<size_t>(-1 - col)] : 0;
        return col < m_colCount ? m_cols[static_cast<size_t>(col)].width : 0;
    }
    int TopHeadingRows() const { return static_cast<int>(m_topHeadingRows.size()); }
    int SideHeadingCols() const { return static_cast<int>(m_sideHeadingCols.size()); }
};
