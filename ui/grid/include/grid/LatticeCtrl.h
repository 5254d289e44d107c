// CLatticeCtrl: the spreadsheet-style grid window every table-like view of
// the program is built on.
//
// A child window that owns 1 to 1024 sheets (CLatticeSheetInfo), each a grid
// of cells addressed by zero-based column and row, heading cells at negative
// indices (column -1 the side heading next to the cells, row -1 the top
// heading next to the cells, (-1, -1) the corner). Cells are stored by a data
// source (CLatticeDataSource; the sheet's own in-memory one unless another is
// installed), travel as CLatticeCell values and are drawn by cell types.
// The grid lays out its child windows (cell area, headings, corner button,
// sheet tabs, scroll bars, hint window, two in-cell editors), moves the
// current cell, scrolls, edits in place, copies and pastes text, answers the
// find/replace dialog, opens its context menu and prints.
//
// Rules:
//  - Operations answer 0 for success and a small code for failure; moves
//    answer 0 moved (or nothing to do), 1 stopped at a bound, 2 refused.
//  - Hooks that ask answer non-zero to allow. Subclasses override them.
//  - Every operation works on the current sheet; a grid without a window
//    still answers the model operations.
//  - Nothing is kept per row beyond what the data source keeps (above
//    64000 rows the sheet switches to one uniform row height), so a
//    virtual-mode source of millions of rows costs the grid nothing.
//  - CellText and the Put... operations share one scratch cell: a text
//    CellText returns is valid until the next such call.
#pragma once

#include "grid/LatticeCell.h"
#include "grid/LatticeCellType.h"
#include "grid/LatticeDataSource.h"
#include "grid/LatticeMultiSelect.h"
#include "grid/LatticeRangeList.h"
#include "grid/LatticeSheetInfo.h"

#include "mfc/Controls.h"
#include "mfc/Menu.h"

#include <memory>
#include <vector>

class CLatticeCellArea;
class CLatticeTopHeading;
class CLatticeSideHeading;
class CLatticeCornerButton;
class CLatticeVScrollBar;
class CLatticeHScrollBar;
class CLatticeSheetTabs;
class CLatticeHintWnd;
class CLatticeEdit;
class CLatticeMaskedEdit;
class CLatticeDropListType;
class CLatticeCheckBoxType;
class CLatticeSideArrowsType;
class CLatticePrinter;
class CLatticeDropTarget;
class CFindReplaceDialog;
class CPrintInfo;

// Sections passed to the hooks.
#define LSEC_CELLS 1
#define LSEC_TOPHEADING 2
#define LSEC_SIDEHEADING 3
#define LSEC_CORNER 4
#define LSEC_HSCROLL 5
#define LSEC_VSCROLL 6
#define LSEC_TABS 7

// Child-window ids.
#define LID_CELLAREA 1
#define LID_TOPHEADING 2
#define LID_SIDEHEADING 3
#define LID_CORNER 4
#define LID_TABS 5
#define LID_VSCROLL 6
#define LID_HSCROLL 7
#define LID_EDIT 123
#define LID_MASKEDEDIT 124

// Move actions of MoveColBy/MoveRowBy/ScrollCols/ScrollRows.
#define LMV_BACK 0
#define LMV_FORWARD 1
#define LMV_PAGEBACK 2
#define LMV_PAGEFORWARD 3
#define LMV_FIRST 4
#define LMV_LAST 5

// The message a cell type receives through the grid (wParam its index).
#define WM_LATTICE_CELLTYPE (WM_USER + 100)

class CLatticeCtrl : public CWnd {
    DECLARE_DYNAMIC(CLatticeCtrl)
public:
    CLatticeCtrl();
    ~CLatticeCtrl() override;

    // -- set-up -------------------------------------------------------------
    BOOL CreateLattice(DWORD style, const RECT& rect, CWnd* pParent, UINT id);
    BOOL BindToDlgItem(CWnd* pDialog, UINT id);

    // -- cells --------------------------------------------------------------
    int FetchCell(int col, int row, CLatticeCell* pCell);
    int ReadStoredCell(int col, int row, CLatticeCell* pCell);
    int StoreCell(int col, int row, CLatticeCell* pCell);
    LPCTSTR CellText(int col, int row);
    int PutText(int col, int row, LPCTSTR text);
    int PutEditMask(int col, int row, LPCTSTR mask);
    int PutAuxText(int col, int row, LPCTSTR text);
    int PutAlignFlags(int col, int row, WORD flags);
    int PutTypeIndex(int col, int row, int index);
    int PutTypeStyle(int col, int row, int style);
    int SetSheetDefaultCell(CLatticeCell* pCell);
    int GetSheetDefaultCell(CLatticeCell* pCell);
    int SetHeadingDefaultCell(CLatticeCell* pCell);
    int GetHeadingDefaultCell(CLatticeCell* pCell);
    // The column default cell (owned by the sheet); null out of range.
    CLatticeCell* ColumnDefaultCell(int col);
    int JoinCells(int col1, int row1, int col2, int row2);
    // The first cell of the join holding (col, row): 0 found, 1 not joined.
    int GetJoinOrigin(int* col, int* row);
    // The join's block: 0 found, 1 not joined.
    int GetJoinRange(int col, int row, int* col1, int* row1, int* col2, int* row2);

    // -- shape --------------------------------------------------------------
    int SetColCount(int count, int repaint = 1);
    int SetRowCount(int count, int repaint = 1);
    int GetRowCount() const;
    int GetColCount() const;
    int SetColumnWidth(int col, int width);
    int QueryColumnWidth(int col, int* width) const;
    int GetColumnWidth(int col) const;
    int SetDefaultRowHeight(int height);
    int UseUniformRowHeight(int flag);
    int SetRowHeight(int row, int height);
    int QueryRowHeight(int row, int* height) const;
    int GetRowHeight(int row) const;
    int SetTopHeadingHeight(int size);
    int SetSideHeadingWidth(int size);
    int SetTopHeadingRowHeight(int index, int size);
    int SetSideHeadingColWidth(int index, int size);
    int SetTopHeadingRows(int count);
    int SetSideHeadingCols(int count);
    int GetTopHeadingHeight() const;
    int GetSideHeadingWidth() const;
    int GetVScrollWidth() const;
    int GetHScrollHeight() const;
    int InsertRowAt(int row);
    int AddRow();
    int RemoveRow(int row);
    int LockColumns(int n);
    int LockRows(int n);
    int MoveColumn(int from, int to, int repaint = 1);
    virtual int FitColumnsToWidth(int firstCol, int lastCol);
    virtual int BestFitColumns(int firstCol, int lastCol, int rows, int flags);
    // Data column shown by a grid column, and the grid column showing a
    // data column (the data column itself when none does).
    int DataColOf(int col) const;
    int GridColOf(int dataCol) const;
    // Moves every column-map entry at or after dataCol by delta (the
    // in-memory source calls it when it inserts or deletes columns).
    void ShiftColumnMap(int dataCol, int delta);
    // Gives column col a data source of its own (null: the sheet's).
    int SetColumnDataSource(int col, CLatticeDataSource* pSource);
    // Installs the sheet's data source (null: its own in-memory one).
    int SetDataSource(CLatticeDataSource* pSource);
    CLatticeDataSource* GetDataSource() const;

    // -- selection ----------------------------------------------------------
    int SetSelectionMode(int mode);
    int SetRowSelection(int flag);
    int ClearSelection();
    int SelectCell(int col, int row);
    int IsCellSelected(int col, int row, int* block = nullptr) const;
    int SelectBlock(int col1, int row1, int col2, int row2);
    int FirstSelectedCell(int* col, int* row);
    int NextSelectedCell(int* col, int* row);
    CLatticeMultiSelect* GetSelection() const;

    // -- position -----------------------------------------------------------
    int GetCurCol() const;
    int GetCurRow() const;
    int GetLeftCol() const;
    int GetRightCol() const;
    int GetTopRow() const;
    int GetBottomRow() const;
    int MoveCurrentTo(int col, int row);
    int GotoCol(int col);
    int GotoRow(int row);
    int MoveColBy(int action);
    int MoveRowBy(int action);
    int SetLeftCol(int col);
    int SetTopRow(int row);
    int ScrollCols(int action);
    int ScrollRows(int action);
    // A row at or past the row count may make the data source add rows:
    // answers 1 when the target already is the last row.
    int CheckRowTarget(int* row);

    // -- geometry -----------------------------------------------------------
    int CellFromPoint(int x, int y, int* col, int* row) const;
    int GetCellRect(int col, int row, RECT* pRect) const;
    int GetRangeRect(int col1, int row1, int col2, int row2, RECT* pRect) const;
    void RecalcLayout();
    void CalcMaxTopRow();
    void CalcMaxLeftCol();

    // -- cell types, data sources, fonts -------------------------------------
    CLatticeCellType* CellTypeByIndex(int index) const;
    CLatticeCellType* CellTypeAt(int col, int row);
    int RegisterCellType(CLatticeCellType* pType);
    int RegisterDataSource(CLatticeDataSource* pSource);
    int RegisterFontEx(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    CFont* FontAt(int index) const;
    int SetDefaultFontIndex(int index);
    CFont* GetSheetFont() const;

    // -- painting -----------------------------------------------------------
    int RepaintAll();
    int RepaintCell(int col, int row);
    int RepaintRange(int col1, int row1, int col2, int row2);
    int SetPaintMode(int flag);
    int GetPaintMode() const { return m_paintEnabled; }
    void DrawThickFocusFrame(CDC* pDC, RECT* pRect);

    // -- sheets -------------------------------------------------------------
    int SetNumberSheets(int n);
    int GetNumberSheets() const { return static_cast<int>(m_sheets.size()); }
    int SetCurrentSheet(int index, int paint = 1);
    int GetCurrentSheet() const { return m_curSheetIndex; }
    CLatticeSheetInfo* Sheet() const { return m_sheet; }
    CLatticeSheetInfo* SheetAt(int index) const;
    // The label shown on a sheet's tab.
    int SetSheetLabel(int index, LPCTSTR label);
    // Shows the tab strip this wide (0 hides it).
    int SetTabStripWidth(int width);

    // -- editing ------------------------------------------------------------
    int BeginEdit();
    int BeginEditWithChar(UINT ch);
    int BeginEditAt(int col, int row, UINT ch);
    int FinishEdit(LPCTSTR text, int cancelled, int moveOn, int newCol, int newRow);
    int DismissEditor();
    CWnd* GetEditorWnd() const;
    CWnd* GetActiveEditor() const { return m_activeEditor; }
    int IsEditing() const { return m_editing; }
    int SetCancelEditOnFocusLoss(int flag);
    CLatticeEdit* GetInCellEdit() const { return m_edit.get(); }
    CLatticeMaskedEdit* GetMaskedEdit() const { return m_maskedEdit.get(); }

    // -- clipboard ----------------------------------------------------------
    int CopySelectionToClipboard() { return CopySelection(0); }
    int CopySelection(int cut);
    int SelectionToText(CString& text, int clear);
    int PutTextOnClipboard(const CString& text);
    int PasteText(const CString& text);
    // Pastes the clipboard's text at the current cell.
    int PasteFromClipboard();

    // -- find and replace ---------------------------------------------------
    LRESULT FindReplaceHandler(WPARAM wParam, LPARAM lParam);
    int FindInDataSource(CString* text, int* col, int* row, int flags);
    void SetFindDialog(CFindReplaceDialog* pDialog) { m_findDialog = pDialog; }
    void SetSearchAcross(int flag) { m_searchFlag = flag ? LFF_ACROSS : 0; }

    // -- companion window, context menu -------------------------------------
    void SetCompanionWnd(CWnd* pWnd) { m_companion = pWnd; }
    void MoveCompanionWnd();
    int EnableContextMenu(int flag);
    CMenu* GetContextMenu() const { return m_menu.get(); }
    int OpenContextMenu(int col, int row, int section, POINT* pScreen);

    // -- printing -----------------------------------------------------------
    int PreparePrint(CDC* pDC, CPrintInfo* pInfo);
    int PrintOnePage(CDC* pDC, CPrintInfo* pInfo);
    int SetPrintOption(int option, int value);
    int GetPrintOption(int option) const;
    CLatticePrinter* GetPrinter() const { return m_printer.get(); }

    // -- child windows ------------------------------------------------------
    CLatticeCellArea* GetCellArea() const { return m_cellArea.get(); }
    CLatticeTopHeading* GetTopHeading() const { return m_topHeading.get(); }
    CLatticeSideHeading* GetSideHeading() const { return m_sideHeading.get(); }
    CLatticeCornerButton* GetCornerButton() const { return m_corner.get(); }
    CLatticeVScrollBar* GetVScrollBar() const { return m_vScroll.get(); }
    CLatticeHScrollBar* GetHScrollBar() const { return m_hScroll.get(); }
    CLatticeSheetTabs* GetSheetTabs() const { return m_tabs.get(); }
    CLatticeHintWnd* GetHintWnd() const { return m_hint.get(); }
    CLatticeDropTarget* GetDropTarget() const { return m_dropTarget.get(); }
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    CPen& HighlightPen() { return m_highlightPen; }
    CPen& BlackPen() { return m_blackPen; }

    // Whether the built-in comparison answers for the grid (the in-memory
    // source then compares keys itself); runs OnCompareCells once.
    BOOL ComparesByDefault(CLatticeCell* a, CLatticeCell* b, int flags);

    // -- hooks --------------------------------------------------------------
    virtual void OnSectionFocus(int /*section*/) {}
    virtual void OnLatticeSetup() {}
    virtual void OnSheetSetup(int /*sheet*/) {}
    virtual int OnAllowMoveCell(int /*col*/, int /*row*/, int /*newCol*/, int /*newRow*/) { return 1; }
    virtual int OnAllowScrollView(int /*leftCol*/, int /*topRow*/, int /*col*/, int /*row*/) { return 1; }
    virtual void OnPastLastRow(int /*rowCount*/, int /*rowsPast*/, int /*rowsAdded*/) {}
    virtual int OnAllowColSize(int /*col*/) { return 1; }
    virtual void OnColSizing(int /*col*/, int* /*width*/) {}
    virtual void OnColSized(int /*col*/, int* /*width*/) {}
    virtual int OnAllowRowSize(int /*row*/) { return 1; }
    virtual void OnRowSizing(int /*row*/, int* /*height*/) {}
    virtual void OnRowSized(int /*row*/, int* /*height*/) {}
    virtual int OnAllowTopHeadingSize() { return 1; }
    virtual int OnAllowSideHeadingSize() { return 1; }
    virtual int OnTopHeadingSizing(int* /*height*/) { return 1; }
    virtual int OnSideHeadingSizing(int* /*width*/) { return 1; }
    virtual int OnTopHeadingSized(int* /*height*/) { return 1; }
    virtual int OnSideHeadingSized(int* /*width*/) { return 1; }
    virtual void OnCurrentColChanged(int /*oldCol*/, int /*newCol*/) {}
    virtual void OnCurrentRowChanged(int /*oldRow*/, int /*newRow*/) {}
    virtual void OnCurrentCellChanged(int /*oldCol*/, int /*newCol*/, int /*oldRow*/, int /*newRow*/) {}
    virtual void OnFirstVisibleColChanged(int /*oldCol*/, int /*newCol*/) {}
    virtual void OnFirstVisibleRowChanged(int /*oldRow*/, int /*newRow*/) {}
    virtual void OnSelectionChanged(int /*rightCol*/, int /*topRow*/, int /*leftCol*/, int /*bottomRow*/,
                                    int /*blocks*/) {}
    virtual void OnCellClick(int, int, int /*down*/, RECT*, POINT*, int /*processed*/) {}
    virtual void OnCellRightClick(int, int, int, RECT*, POINT*, int) {}
    virtual void OnCellDoubleClick(int, int, RECT*, POINT*, int) {}
    virtual void OnCellMouseMove(int, int, POINT*, UINT, int) {}
    virtual void OnTopHeadingClick(int, int, int, RECT*, POINT*, int) {}
    virtual void OnTopHeadingRightClick(int, int, int, RECT*, POINT*, int) {}
    virtual void OnTopHeadingDoubleClick(int, int, RECT*, POINT*, int) {}
    virtual void OnSideHeadingClick(int, int, int, RECT*, POINT*, int) {}
    virtual void OnSideHeadingRightClick(int, int, int, RECT*, POINT*, int) {}
    virtual void OnSideHeadingDoubleClick(int, int, RECT*, POINT*, int) {}
    virtual void OnCornerClick(int, RECT*, POINT*, int) {}
    virtual void OnCornerRightClick(int, RECT*, POINT*, int) {}
    virtual void OnCornerDoubleClick(RECT*, POINT*, int) {}
    virtual void OnGridKeyDown(UINT* /*key*/, int /*processed*/) {}
    virtual void OnGridKeyUp(UINT* /*key*/, int /*processed*/) {}
    virtual void OnGridChar(UINT* /*key*/, int /*processed*/) {}
    virtual void OnCellRequest(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) {}
    virtual void OnCellStore(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) {}
    virtual int OnCellTypeEvent(int /*typeIndex*/, int /*col*/, int /*row*/, int /*code*/, LPARAM /*param*/)
    {
        return 1;
    }
    virtual int OnBeginCellEdit(int /*col*/, int /*row*/, CWnd** /*editor*/, int* /*flag*/) { return 1; }
    virtual int OnCheckEditKey(int /*col*/, int /*row*/, CWnd* /*editor*/, UINT* /*key*/) { return 1; }
    virtual int OnEndCellEdit(int /*col*/, int /*row*/, CWnd* /*editor*/, LPCTSTR /*text*/, int /*cancelled*/)
    {
        return 1;
    }
    virtual int OnEditNextCell(int /*col*/, int /*row*/, int* /*newCol*/, int* /*newRow*/) { return 1; }
    virtual void OnContextMenuCommand(int /*col*/, int /*row*/, int /*section*/, UINT /*id*/) {}
    virtual int OnContextMenuStart(int /*col*/, int /*row*/, int /*section*/) { return 1; }
    virtual int OnGetHelpId(int /*col*/, int /*row*/, int /*section*/) { return 0; }
    virtual int OnGetTipText(int col, int row, int section, CString* text);
    virtual int OnVScrollTip(int /*row*/, CString* /*text*/) { return 1; }
    virtual int OnHScrollTip(int /*col*/, CString* /*text*/) { return 1; }
    virtual int OnDragEnterGrid(COleDataObject* /*pData*/) { return 0; }
    virtual int OnDragOverGrid(COleDataObject* /*pData*/, int /*col*/, int /*row*/) { return 0; }
    virtual int OnDropGrid(COleDataObject* /*pData*/, int /*col*/, int /*row*/) { return 0; }
    virtual int OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags);
    virtual void OnPrepareSectionDC(CDC* /*pDC*/, CDC* /*pSecond*/, int /*section*/) {}
    virtual void OnAdjustLayout(RECT*, RECT*, RECT*, RECT*, RECT*, RECT*, RECT*) {}
    virtual void OnSheetTabClick(int sheet);
    virtual COLORREF OnGetSectionColor(int section);
    virtual void OnDrawFocusFrame(CDC* pDC, RECT* pRect);
    virtual void OnFocusLost(int section, CWnd* pNewFocus) { (void)pNewFocus; OnGridFocusLost(section); }
    virtual void OnGridFocusLost(int /*section*/) {}
    virtual int OnStartColDrag(int /*col*/) { return 1; }
    virtual int OnAllowColDrop(int /*fromCol*/, int /*toCol*/) { return 1; }
    virtual void OnColMoved(int /*fromCol*/, int /*toCol*/) {}
    virtual void OnCompanionWndMove(RECT* /*pScreen*/, RECT* /*pPlace*/) {}

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSysColorChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnFindReplaceMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCellTypeMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    friend class CLatticeCellArea;
    friend class CLatticeTopHeading;
    friend class CLatticeSideHeading;
    friend class CLatticeCornerButton;
    friend class CLatticeVScrollBar;
    friend class CLatticeHScrollBar;
    friend class CLatticeSheetTabs;

    void CreateChildWindows();
    void LinkSheet();
    void ApplyMove();
    int CheckColTarget(int* col);
    int AllowMove(int col, int row, bool askSource);
    bool IsVisibleCell(int col, int row) const;
    void KeepTargetColVisible();
    void KeepTargetRowVisible();
    int PageCols(int from, int direction) const;
    int PageRows(int from, int direction) const;
    void RecalcLockedSize();
    void UpdateChildren();
    CLatticeDataSource* SourceForCol(int col, int* dataCol) const;
    bool JoinAdjust(int* col, int* row);
    void InitCellArea();
    void FireRowAsk(int row);

    std::vector<CLatticeDataSource*> m_sources;
    CLatticeIndexTable m_fonts;
    CLatticeIndexTable m_objects;
    CLatticeIndexTable m_types;
    std::unique_ptr<CLatticeCellType> m_normalType;
    std::unique_ptr<CLatticeDropListType> m_dropListType;
    std::unique_ptr<CLatticeCheckBoxType> m_checkBoxType;
    std::unique_ptr<CLatticeSideArrowsType> m_sideArrowsType;
    std::unique_ptr<CLatticePrinter> m_printer;
    std::unique_ptr<CMenu> m_menu;
    int m_menuCol = -1, m_menuRow = -1, m_menuSection = 0;
    CLatticeCell m_scratch;
    std::vector<std::unique_ptr<CLatticeSheetInfo>> m_sheets;
    int m_curSheetIndex = 0;
    int m_paintEnabled = 1;
    CLatticeSheetInfo* m_sheet = nullptr;
    std::unique_ptr<CLatticeCellArea> m_cellArea;
    std::unique_ptr<CLatticeTopHeading> m_topHeading;
    std::unique_ptr<CLatticeSideHeading> m_sideHeading;
    std::unique_ptr<CLatticeCornerButton> m_corner;
    std::unique_ptr<CLatticeVScrollBar> m_vScroll;
    std::unique_ptr<CLatticeHScrollBar> m_hScroll;
    std::unique_ptr<CLatticeHintWnd> m_hint;
    std::unique_ptr<CLatticeSheetTabs> m_tabs;
    int m_tabsOnScrollBar = 0;
    CWnd* m_companion = nullptr;
    std::unique_ptr<CLatticeEdit> m_edit;
    std::unique_ptr<CLatticeMaskedEdit> m_maskedEdit;
    CLatticeCell m_editCell;
    CWnd* m_editorHost = nullptr;
    CPen m_highlightPen;
    CPen m_blackPen;
    int m_findCol = 0, m_findRow = 0, m_searchFlag = 0;
    CFindReplaceDialog* m_findDialog = nullptr;
    std::unique_ptr<CLatticeDropTarget> m_dropTarget;
    int m_editing = 0;
    int m_editCol = -1, m_editRow = -1;
    CWnd* m_activeEditor = nullptr;
    int m_defaultCompareRan = 0;
    int m_inLayout = 0;
    // Lays the parts out; with onlyIfChanged, only when they would move.
    void LayOut(bool onlyIfChanged);
};
