// CGridView: the view that runs one query and shows its rows.
//
// The Results tab of every query tab, the main tab view's Datasheet tab and
// the target of Open Table Data. The view copies the query it is given,
// borrows the server's open connection from the application's server list
// ("UseActiveConnection") or opens its own, expands the query's macros,
// runs it on its own cursor and shows the cursor in a CRecordSetGrid.
//
// Table data (the query's DBQUERY_BUILD_STATEMENT flag) is read in blocks:
// the driver builds the SELECT from the table, the WHERE and ORDER BY
// lists, the row limit and the offset, quoting every name and escaping
// every literal itself, so neither a heading click nor a filter value can
// change the statement's shape. An editable result (DBQUERY_LOAD_TABLE)
// keeps its transaction open for Commit and Rollback and writes edited,
// appended and deleted rows back through the grid.
//
// Rules:
// - Failures are reported to the user (a message box), never to the caller.
// - A connection the view opened is closed and deleted with the view or the
//   next run; a borrowed one belongs to the application.
// - The run, the blocks and the write-back take the connection and the
//   catalog as arguments (BindTo, ExecuteQuery) so that they work without
//   the application object; the commands reach the application for the
//   settings, the output bar and the tree's selection.
#pragma once

#include "query/RecordSetGrid.h"

#include "base/String.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "mfc/Mfc.h"

class CSQLDB;
class CSystemCatalog;

// The grid's control id inside the view.
#define IDC_RESULT_GRID 178

class CGridView : public CView {
    DECLARE_DYNCREATE(CGridView)
public:
    CGridView();
    ~CGridView() override;

    // Copies the query, binds the view to its server and runs it.
    void RunQueryOnServer(CDBQuery* pQuery);
    // Runs the view's query on its connection.
    void ExecuteQuery();
    // Re-reads the current block (reset: offset 0, no sort arrow).
    void ReloadBlock(int bReset);
    // Commits and closes the cursor, releases an owned connection, empties
    // the grid.
    void OnCloseQuery();
    // The server id of a borrowed, connected connection; -1 otherwise.
    int GetConnectedServerId();

    // -- the parts that do not need the application ---------------------------
    // Copies the query and binds it to pConnection (borrowed) or, when null,
    // to a connection opened from the catalog's row of the query's server.
    // FALSE (after telling the user) when no connection could be had.
    BOOL BindTo(CDBQuery* pQuery, CSQLDB* pConnection, CSystemCatalog& catalog);
    // Blocks of table data.
    void NextBlock();
    void PreviousBlock();
    void SetRowLimit(int nLimit);    // negative becomes 20
    void SetRowOffset(int nOffset);  // negative becomes 0
    int GetRowLimit() const { return m_Query.m_nLimit; }
    int GetRowOffset() const { return m_Query.m_nOffset; }
    // Server-side order by one result column (ascending or descending);
    // FALSE when the result is not table data or the column is unknown.
    BOOL OrderByColumn(int nColumn, BOOL bAscending);
    // Clears order and filter and reads the same block again.
    void RefreshQuery();
    void CommitTransactions();
    void RollbackTransactions();
    // Deletes every row that has a selected cell, from the last one up.
    void DropSelectedRecords();
    // The field of (col, row) from a file, or into a file, byte for byte.
    BOOL LoadBinaryData(int col, int row, const CString& strPath);
    BOOL ExportBinaryData(int col, int row, const CString& strPath);
    // Writes the result as text, HTML or XML by the file's extension; other
    // extensions write nothing. bAsk shows the format's options dialog.
    BOOL ExportResults(const CString& strPath, BOOL bAsk);
    // Runs each statement of an SQL script, showing the last one's rows.
    void RunScript(const CString& strPath, int nServerId, CSQLDB* pConnection, const CString& strDatabase);

    CDBQuery& GetQuery() { return m_Query; }
    CDBRecordSet& GetRecordSet() { return m_RecordSet; }
    CRecordSetGrid& GetGrid() { return m_Grid; }
    CSQLDB* GetConnection() const { return m_pConnection; }
    int OwnsConnection() const { return m_bOwnsConnection; }
    int HasRun() const { return m_bHasRun; }
    int GetRowsInBlock() const { return m_nRowsInBlock; }
    // Whether the next block may exist / the engine can page / transact.
    BOOL CanGoNextBlock() const;
    BOOL CanGoPreviousBlock() const;
    DWORD EngineFeatures() const;
    // The status pane's text " Record (%d of %d)".
    CString RecordStatusText();

    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Printing: the whole grid, the query's name and the page number in the
    // margins.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    int GetPrintPageCount() const { return m_nPageCount; }

protected:
    void ReleaseConnection();
    void PrepareBlock();
    void FillGrid();
    // The run's statistics in the Output bar, once the whole result is read.
    void WriteStatistics();
    void OnAllRowsRead();
    // Reading the rest of a result in the background, a few blocks a tick.
    void StartReadingOn();
    void StopReadingOn();
    static constexpr UINT_PTR kReadOnTimer = 0x7E01;
    static constexpr UINT kReadOnInterval = 40;   // ms between ticks
    static constexpr int kReadOnRows = 16384;     // rows read in one tick
    void StableOrder();
    void WriteServerSQL(const CString& strSQL);
    void WriteLog(const CString& strLine);
    void ShowLimitAndOffset();
    int ReadToolbarNumber(UINT nCommand, int nDefault);
    void ApplyFormat(int nWhat, LPARAM value);
    // A text in the top or bottom margin of a printed page: 0 left, 1
    // centred, 2 right.
    void PrintMarginText(CDC* pDC, const CString& strText, int nAlign, BOOL bTop);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnAlignLeft();
    afx_msg void OnAlignCenter();
    afx_msg void OnAlignRight();
    afx_msg void OnFont();
    afx_msg void OnForeColor();
    afx_msg void OnBackColor();
    afx_msg void OnUpdateSelection(CCmdUI* pCmdUI);
    afx_msg void OnExportResults();
    afx_msg void OnUpdateExportResults(CCmdUI* pCmdUI);
    afx_msg void OnRowLimit();
    afx_msg void OnUpdateRowLimit(CCmdUI* pCmdUI);
    afx_msg void OnRowOffset();
    afx_msg void OnUpdateRowOffset(CCmdUI* pCmdUI);
    afx_msg void OnRefreshQuery();
    afx_msg void OnUpdateCursorOpen(CCmdUI* pCmdUI);
    afx_msg void OnNextBlock();
    afx_msg void OnUpdateNextBlock(CCmdUI* pCmdUI);
    afx_msg void OnPreviousBlock();
    afx_msg void OnUpdatePreviousBlock(CCmdUI* pCmdUI);
    afx_msg void OnFirstRow();
    afx_msg void OnUpdateFirstRow(CCmdUI* pCmdUI);
    afx_msg void OnLastRow();
    afx_msg void OnUpdateLastRow(CCmdUI* pCmdUI);
    afx_msg void OnNextRow();
    afx_msg void OnUpdateNextRow(CCmdUI* pCmdUI);
    afx_msg void OnPreviousRow();
    afx_msg void OnUpdatePreviousRow(CCmdUI* pCmdUI);
    afx_msg void OnCommit();
    afx_msg void OnRollback();
    afx_msg void OnUpdateTransactions(CCmdUI* pCmdUI);
    afx_msg void OnDropRecord();
    afx_msg void OnUpdateDropRecord(CCmdUI* pCmdUI);
    afx_msg void OnSaveChanges();
    afx_msg void OnUpdateSaveChanges(CCmdUI* pCmdUI);
    afx_msg void OnCloseQueryCommand();
    afx_msg void OnRunExternalQuery();
    afx_msg void OnUpdateRunExternalQuery(CCmdUI* pCmdUI);
    afx_msg void OnHelpContents();
    afx_msg void OnEditCopy();
    afx_msg void OnLoadBinary();
    afx_msg void OnExportBinary();
    afx_msg void OnUpdateLoadBinary(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportBinary(CCmdUI* pCmdUI);
    afx_msg void OnOrder();
    afx_msg void OnFilter();
    afx_msg void OnUpdateOrderFilter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRecordPane(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void GoToRow(int row);
    BOOL IsTableMode() const;

    int m_bOwnsConnection = 0;
    int m_nPageCount = 0;
    RECT m_PrintRect = {0, 0, 0, 0};
    int m_nCurrentPage = 0;
    int m_bPrinting = 0;
    int m_nRowsInBlock = 0;
    int m_bStatisticsPending = 0;
    int m_bReadingOn = 0;
    int m_bHasRun = 0;
    CDBRecordSet m_RecordSet;
    CDBQuery m_Query;
    CSQLDB* m_pConnection = nullptr;
    CRecordSetGrid m_Grid;
};
