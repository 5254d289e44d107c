#include "query/GridView.h"

#include "query/QueryHost.h"
#include "query/ResultDialogs.h"
#include "query/SQLMacroExpander.h"

#include "QueryIds.h"

#include "catalog/SQLScriptReader.h"
#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "transfer/DataTransfer.h"
#include "transfer/HtmlWriter.h"
#include "transfer/TextDefinition.h"

#include "base/OleDateTime.h"
#include "grid/LatticePrinter.h"

#include <cstdio>
#include <vector>

IMPLEMENT_DYNCREATE(CGridView, CView)

BEGIN_MESSAGE_MAP(CGridView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_RESULT_BOLD, OnBold)
    ON_COMMAND(ID_RESULT_ITALIC, OnItalic)
    ON_COMMAND(ID_RESULT_UNDERLINE, OnUnderline)
    ON_COMMAND(ID_RESULT_ALIGN_LEFT, OnAlignLeft)
    ON_COMMAND(ID_RESULT_ALIGN_CENTER, OnAlignCenter)
    ON_COMMAND(ID_RESULT_ALIGN_RIGHT, OnAlignRight)
    ON_COMMAND(ID_RESULT_FONT, OnFont)
    ON_COMMAND(ID_RESULT_FORE_COLOR, OnForeColor)
    ON_COMMAND(ID_RESULT_BACK_COLOR, OnBackColor)
    ON_UPDATE_COMMAND_UI(ID_RESULT_BOLD, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ITALIC, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_UNDERLINE, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ALIGN_LEFT, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ALIGN_CENTER, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ALIGN_RIGHT, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_FONT, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_FORE_COLOR, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_RESULT_BACK_COLOR, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateSelection)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_RESULT_EXPORT, OnExportResults)
    ON_UPDATE_COMMAND_UI(ID_RESULT_EXPORT, OnUpdateExportResults)
    ON_COMMAND(ID_RESULT_ROW_LIMIT, OnRowLimit)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ROW_LIMIT, OnUpdateRowLimit)
    ON_COMMAND(ID_RESULT_ROW_OFFSET, OnRowOffset)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ROW_OFFSET, OnUpdateRowOffset)
    ON_COMMAND(ID_RESULT_REFRESH, OnRefreshQuery)
    ON_UPDATE_COMMAND_UI(ID_RESULT_REFRESH, OnUpdateCursorOpen)
    ON_COMMAND(ID_RESULT_CLOSE_QUERY, OnCloseQueryCommand)
    ON_UPDATE_COMMAND_UI(ID_RESULT_CLOSE_QUERY, OnUpdateCursorOpen)
    ON_COMMAND(ID_RESULT_NEXT_BLOCK, OnNextBlock)
    ON_UPDATE_COMMAND_UI(ID_RESULT_NEXT_BLOCK, OnUpdateNextBlock)
    ON_COMMAND(ID_RESULT_PREVIOUS_BLOCK, OnPreviousBlock)
    ON_UPDATE_COMMAND_UI(ID_RESULT_PREVIOUS_BLOCK, OnUpdatePreviousBlock)
    ON_COMMAND(ID_RESULT_FIRST_ROW, OnFirstRow)
    ON_UPDATE_COMMAND_UI(ID_RESULT_FIRST_ROW, OnUpdateFirstRow)
    ON_COMMAND(ID_RESULT_LAST_ROW, OnLastRow)
    ON_UPDATE_COMMAND_UI(ID_RESULT_LAST_ROW, OnUpdateLastRow)
    ON_COMMAND(ID_RESULT_NEXT_ROW, OnNextRow)
    ON_UPDATE_COMMAND_UI(ID_RESULT_NEXT_ROW, OnUpdateNextRow)
    ON_COMMAND(ID_RESULT_PREVIOUS_ROW, OnPreviousRow)
    ON_UPDATE_COMMAND_UI(ID_RESULT_PREVIOUS_ROW, OnUpdatePreviousRow)
    ON_COMMAND(ID_RESULT_COMMIT, OnCommit)
    ON_UPDATE_COMMAND_UI(ID_RESULT_COMMIT, OnUpdateTransactions)
    ON_COMMAND(ID_RESULT_ROLLBACK, OnRollback)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ROLLBACK, OnUpdateTransactions)
    ON_COMMAND(ID_RESULT_DROP_RECORD, OnDropRecord)
    ON_UPDATE_COMMAND_UI(ID_RESULT_DROP_RECORD, OnUpdateDropRecord)
    ON_COMMAND(ID_QUERY_SAVE_CHANGES, OnSaveChanges)
    ON_UPDATE_COMMAND_UI(ID_QUERY_SAVE_CHANGES, OnUpdateSaveChanges)
    ON_COMMAND(ID_RESULT_RUN_EXTERNAL, OnRunExternalQuery)
    ON_UPDATE_COMMAND_UI(ID_RESULT_RUN_EXTERNAL, OnUpdateRunExternalQuery)
    ON_COMMAND(ID_QUERY_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_RESULT_LOAD_BINARY, OnLoadBinary)
    ON_UPDATE_COMMAND_UI(ID_RESULT_LOAD_BINARY, OnUpdateLoadBinary)
    ON_COMMAND(ID_RESULT_EXPORT_BINARY, OnExportBinary)
    ON_UPDATE_COMMAND_UI(ID_RESULT_EXPORT_BINARY, OnUpdateExportBinary)
    ON_COMMAND(ID_RESULT_ORDER, OnOrder)
    ON_UPDATE_COMMAND_UI(ID_RESULT_ORDER, OnUpdateOrderFilter)
    ON_COMMAND(ID_RESULT_FILTER, OnFilter)
    ON_UPDATE_COMMAND_UI(ID_RESULT_FILTER, OnUpdateOrderFilter)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_RECORD, OnUpdateRecordPane)
END_MESSAGE_MAP()

namespace {

constexpr int kDefaultLimit = 20;

// Formatting of the selected cells.
enum FormatWhat { kBold, kItalic, kUnderline, kAlign, kFontChosen, kForeColor, kBackColor };

class CWaitCursorScope {
public:
    CWaitCursorScope() { AfxGetApp() ? AfxGetApp()->BeginWaitCursor() : void(); }
    ~CWaitCursorScope() { AfxGetApp() ? AfxGetApp()->EndWaitCursor() : void(); }
};

} // namespace

CGridView::CGridView()
{
    m_Query.m_nLimit = QueryHost().Settings().BlockSize;
}

CGridView::~CGridView()
{
    ReleaseConnection();
}

DWORD CGridView::EngineFeatures() const
{
    if (!m_pConnection || !m_pConnection->IsConnected())
        return 0;
    const DBEngineInfo* pEngine = m_pConnection->GetDBEngine();
    return pEngine ? pEngine->FeatureCaps : 0;
}

BOOL CGridView::IsTableMode() const
{
    return (m_Query.m_nOptions & DBQUERY_BUILD_STATEMENT) != 0;
}

void CGridView::WriteServerSQL(const CString& strSQL)
{
    QueryHost().WriteServerSQL(strSQL);
}

void CGridView::WriteLog(const CString& strLine)
{
    if (QueryHost().Settings().EnableLog)
        QueryHost().WriteLog(strLine);
}

// -- connection ----------------------------------------------------------------------

void CGridView::ReleaseConnection()
{
    if (m_pConnection) {
        if (m_pConnection->IsConnected() && m_RecordSet.IsOpen()) {
            m_RecordSet.Commit();
            m_RecordSet.Close(1);
        }
        if (m_bOwnsConnection) {
            if (m_pConnection->IsConnected())
                m_pConnection->Close();
            delete m_pConnection;
        }
    } else if (m_RecordSet.IsOpen()) {
        m_RecordSet.Close(1);
    }
    m_pConnection = nullptr;
    m_bOwnsConnection = 0;
}

int CGridView::GetConnectedServerId()
{
    if (!m_pConnection || m_bOwnsConnection || !m_pConnection->IsConnected())
        return -1;
    return m_Query.m_nServerId;
}

void CGridView::RunQueryOnServer(CDBQuery* pQuery)
{
    if (!pQuery)
        return;
    CSQLDB* pBorrowed = nullptr;
    if (QueryHost().Settings().UseActiveConnection) {
        if (CArray<DBServerEntry>* pServers = QueryHost().Servers()) {
            for (int i = 0; i < pServers->GetSize(); ++i) {
                const DBServerEntry& entry = (*pServers)[i];
                if (entry.Server.ServerId == pQuery->m_nServerId && entry.Connection &&
                    entry.Connection->IsConnected()) {
                    pBorrowed = entry.Connection;
                    break;
                }
            }
        }
    }
    CSystemCatalog* pCatalog = QueryHost().Catalog();
    if (!pBorrowed && !pCatalog) {
        AfxMessageBox("The server of this query is not registered.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    static CSystemCatalog s_NoCatalog;
    BindTo(pQuery, pBorrowed, pCatalog ? *pCatalog : s_NoCatalog);
}

BOOL CGridView::BindTo(CDBQuery* pQuery, CSQLDB* pConnection, CSystemCatalog& catalog)
{
    // 1. The query, field by field, without the lists of the previous run.
    m_Query.ResetOrderBy();
    m_Query.ResetWhere();
    m_Query.m_nOffset = pQuery->m_nOffset;
    m_Query.m_nLimit = pQuery->m_nLimit;
    m_Query.m_nOptions = pQuery->m_nOptions;
    m_Query.m_nRowCount = pQuery->m_nRowCount;
    m_Query.m_strDatabase = pQuery->m_strDatabase;
    m_Query.m_strSchema = pQuery->m_strSchema;
    m_Query.m_strTable = pQuery->m_strTable;
    m_Query.m_strSQL = pQuery->m_strSQL;
    m_Query.m_strName = pQuery->m_strName;
    m_Query.m_strCreated = pQuery->m_strCreated;
    m_Query.m_strChanged = pQuery->m_strChanged;
    m_Query.m_strLogSQL = pQuery->m_strLogSQL;
    m_Query.m_nServerId = pQuery->m_nServerId;
    m_Query.m_nQueryId = pQuery->m_nQueryId;
    m_Query.m_nReserved = pQuery->m_nReserved;
    if (pQuery->GetOrderColumnCount() > 0) {
        m_Query.SetOrderBy(pQuery->GetOrderColumnCount());
        for (int i = 0; i < pQuery->GetOrderColumnCount(); ++i)
            m_Query.m_pOrderBy[i] = pQuery->m_pOrderBy[i];
    }
    if (pQuery->GetWhereColumnCount() > 0) {
        m_Query.SetWhereFields(pQuery->GetWhereColumnCount());
        for (int i = 0; i < pQuery->GetWhereColumnCount(); ++i)
            m_Query.m_pWhere[i] = pQuery->m_pWhere[i];
    }

    // 2. The previous run's cursor is committed and closed, its connection let go.
    ReleaseConnection();

    // 3-4. A borrowed connection, else one of our own from the catalog's row.
    if (pConnection && pConnection->IsConnected()) {
        m_pConnection = pConnection;
    } else {
        SERVERID server;
        if (!catalog.GetServer(server, m_Query.m_nServerId)) {
            CString strError = catalog.GetErrorMessage();
            if (strError.IsEmpty())
                strError = "The server of this query is not registered.";
            AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        if (!m_Query.m_strDatabase.IsEmpty())
            server.Database = m_Query.m_strDatabase;
        auto* pOwn = new CSQLDB;
        pOwn->SetLoginInfo(server);
        if (!pOwn->Connect()) {
            AfxMessageBox(pOwn->GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
            delete pOwn;
            return FALSE;
        }
        m_pConnection = pOwn;
        m_bOwnsConnection = 1;
    }

    // 5-6.
    if (m_Query.m_strDatabase.IsEmpty())
        m_Query.m_strDatabase = m_pConnection->GetActiveDatabase();
    m_RecordSet.SetServer(m_pConnection);
    m_Grid.SetRecordSet(&m_RecordSet);

    // 7.
    if (IsTableMode() && m_Query.m_strSQL.IsEmpty())
        PrepareBlock();

    // 8.
    m_pConnection->Begin();
    if (!(m_Query.m_nOptions & DBQUERY_LOAD_TABLE) && QueryHost().Settings().EnableSystemDate)
        m_Query.m_nOptions |= DBQUERY_CONVERT_DATES;

    // 9.
    ExecuteQuery();
    return TRUE;
}

// -- running -------------------------------------------------------------------------

void CGridView::ExecuteQuery()
{
    if (!m_pConnection)
        return;
    CWaitCursorScope wait;
    m_bHasRun = 0;
    if (!IsTableMode() || !m_Query.m_strSQL.IsEmpty()) {
        CSQLMacroExpander expander(m_Query.m_strSQL);
        m_Query.m_strSQL = expander.Expand();
    }

    m_Grid.DismissEditor();
    m_Grid.SetColCount(0, 0);
    m_Grid.SetRowCount(0, 0);
    m_Grid.OnLatticeSetup();

    if (m_RecordSet.IsOpen())
        m_RecordSet.Close();
    // The rows come in blocks: the first page shows as soon as its rows are
    // read, the rest is read as the grid needs it.
    m_Query.m_nOptions &= ~DBQUERY_STORE_RESULT;
    if (!m_RecordSet.Open(&m_Query)) {
        CString strError = m_pConnection->GetErrorMessage();
        if (strError.IsEmpty())
            strError = m_RecordSet.GetLastMessage();
        AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
        WriteLog(strError);
        m_pConnection->RollBack();
        m_Grid.RepaintAll();
        return;
    }
    WriteServerSQL(m_Query.m_strLogSQL);

    const int nFields = m_RecordSet.GetFieldCount();
    if (m_RecordSet.GetRecordsRead() > 0 && nFields > 0) {
        bool bMemo = false;
        for (int i = 0; i < nFields; ++i)
            bMemo = bMemo || (m_RecordSet.GetFieldAttributes(i) & DBFIELD_MEMO);
        if (bMemo) {
            QueryHost().ShowOutputTab(2);
            m_Grid.SetMemoWindow(QueryHost().MemoWindow());
        }
    }

    // The statistics give the whole result's rows: they are written once
    // it is read.
    m_bStatisticsPending = 1;
    if (m_RecordSet.IsComplete())
        WriteStatistics();

    if (m_RecordSet.IsOpen() && m_RecordSet.HasResults())
        FillGrid();
    else
        m_Grid.RepaintAll();
    m_bHasRun = 1;

    if (!(m_Query.m_nOptions & DBQUERY_LOAD_TABLE))
        m_pConnection->Commit();
}

void CGridView::WriteStatistics()
{
    if (!m_bStatisticsPending)
        return;
    m_bStatisticsPending = 0;
    CString strStatistics;
    CString strFormat;
    if (!strFormat.LoadString(IDS_QUERY_STATISTICS) || strFormat.IsEmpty())
        strFormat = "Query '%s' Statistics (Time: %s, Records: %d, Fields: %d)";
    strStatistics.Format(strFormat, m_Query.m_strName.GetString(), m_RecordSet.GetElapsedTime().GetString(),
                         int(m_RecordSet.GetRecordsRead()), m_RecordSet.GetFieldCount());
    WriteLog(strStatistics);
}

void CGridView::OnAllRowsRead()
{
    m_nRowsInBlock = int(m_RecordSet.GetRecordsRead());
    WriteStatistics();
}

void CGridView::FillGrid()
{
    m_Grid.SetEditable((m_Query.m_nOptions & DBQUERY_LOAD_TABLE) ? 1 : 0);
    m_Grid.SetOnAllRowsRead([this]() { OnAllRowsRead(); });
    m_nRowsInBlock = int(m_RecordSet.GetRecordsRead());
    m_Grid.Rebind(0, 0);
    StartReadingOn();
    if (m_nRowsInBlock > 0) {
        m_Grid.MoveCurrentTo(0, 0);
        m_Grid.SelectCell(0, 0);
    }
}

// -- blocks --------------------------------------------------------------------------

void CGridView::ShowLimitAndOffset()
{
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_LIMIT, m_Query.m_nLimit);
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, m_Query.m_nOffset);
}

int CGridView::ReadToolbarNumber(UINT nCommand, int nDefault)
{
    int nValue = 0;
    if (QueryHost().ReadToolbarNumber(nCommand, nValue))
        return nValue;
    return nDefault;
}

void CGridView::StableOrder()
{
    CDBTableDef table;
    table.m_strDatabase = m_Query.m_strDatabase;
    table.m_strSchema = m_Query.m_strSchema;
    table.m_strName = m_Query.m_strTable;
    CStringArray columns;
    if (m_pConnection->GetTable(table, 6)) {
        // The primary key, else the last unique index.
        for (int pass = 0; pass < 2 && columns.GetSize() == 0; ++pass) {
            const int nWanted = pass == 0 ? 1 : 2;
            for (int i = 0; i < table.GetIndexCount(); ++i) {
                if (!(table.m_pIndexes[i].Flags & nWanted))
                    continue;
                CDBIndexDef index;
                index.m_strDatabase = table.m_strDatabase;
                index.m_strSchema = table.m_strSchema;
                index.m_strTable = table.m_strName;
                index.m_strName = table.m_pIndexes[i].Name;
                if (!m_pConnection->GetIndexInfo(index) || index.GetFieldCount() == 0)
                    continue;
                columns.RemoveAll();
                for (int c = 0; c < index.GetFieldCount(); ++c)
                    columns.Add(index.m_pFields[c].Name);
                if (pass == 0)
                    break;
            }
        }
        if (columns.GetSize() == 0)
            for (int i = 0; i < table.GetFieldCount(); ++i)
                columns.Add(table.m_pFields[i].Name);
    }
    if (columns.GetSize() == 0)
        return;
    m_Query.SetOrderBy(columns.GetSize());
    for (int i = 0; i < columns.GetSize(); ++i) {
        m_Query.m_pOrderBy[i].Table = m_Query.m_strTable;
        m_Query.m_pOrderBy[i].Column = columns[i];
        m_Query.m_pOrderBy[i].Ascending = 1;
    }
}

void CGridView::PrepareBlock()
{
    ShowLimitAndOffset();
    if ((m_Query.m_nOptions & DBQUERY_LOAD_TABLE) && m_Query.GetOrderColumnCount() == 0 && m_pConnection)
        StableOrder();
    m_Query.m_strSQL.Empty();
}

void CGridView::ReloadBlock(int bReset)
{
    if (bReset) {
        m_Query.m_nOffset = 0;
        QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, 0);
        m_Grid.ForgetSort();
    }
    if (IsTableMode())
        PrepareBlock();
    m_Grid.Refresh(0);
    m_nRowsInBlock = int(m_RecordSet.GetRecordsRead());
    WriteServerSQL(m_Query.m_strLogSQL);
}

BOOL CGridView::CanGoNextBlock() const
{
    return IsTableMode() && m_Query.m_nLimit > 0 && m_nRowsInBlock >= m_Query.m_nLimit &&
           (EngineFeatures() & DBFEAT_ROW_OFFSET);
}

BOOL CGridView::CanGoPreviousBlock() const
{
    return IsTableMode() && m_Query.m_nOffset > 0 && (EngineFeatures() & DBFEAT_ROW_OFFSET);
}

void CGridView::NextBlock()
{
    if (!(EngineFeatures() & DBFEAT_ROW_OFFSET))
        return;
    m_Query.m_nOffset += ReadToolbarNumber(ID_RESULT_ROW_LIMIT, m_Query.m_nLimit);
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, m_Query.m_nOffset);
    ReloadBlock(0);
}

void CGridView::PreviousBlock()
{
    if (!(EngineFeatures() & DBFEAT_ROW_OFFSET))
        return;
    m_Query.m_nOffset -= ReadToolbarNumber(ID_RESULT_ROW_LIMIT, m_Query.m_nLimit);
    if (m_Query.m_nOffset < 0)
        m_Query.m_nOffset = 0;
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, m_Query.m_nOffset);
    ReloadBlock(0);
}

void CGridView::SetRowLimit(int nLimit)
{
    if (nLimit < 0)
        nLimit = kDefaultLimit;
    QueryHost().SetRowLimitSetting(nLimit);
    m_Query.m_nLimit = nLimit;
    ReloadBlock(0);
}

void CGridView::SetRowOffset(int nOffset)
{
    if (nOffset < 0)
        nOffset = 0;
    m_Query.m_nOffset = nOffset;
    ReloadBlock(0);
}

BOOL CGridView::OrderByColumn(int nColumn, BOOL bAscending)
{
    if (!IsTableMode() || !m_RecordSet.IsOpen() || nColumn < 0 || nColumn >= m_RecordSet.GetFieldCount())
        return FALSE;
    m_Query.ResetOrderBy();
    m_Query.SetOrderBy(1);
    m_Query.m_pOrderBy[0].Table = m_Query.m_strTable;
    m_Query.m_pOrderBy[0].Column = m_RecordSet.GetFieldName(nColumn);
    m_Query.m_pOrderBy[0].Ascending = bAscending ? 1 : 0;
    ReloadBlock(0);
    return TRUE;
}

void CGridView::RefreshQuery()
{
    m_Query.ResetOrderBy();
    m_Query.ResetWhere();
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, 0);
    ReloadBlock(0);
}

// -- transactions and rows -------------------------------------------------------------

void CGridView::CommitTransactions()
{
    m_RecordSet.Commit();
    m_RecordSet.Begin();
}

void CGridView::RollbackTransactions()
{
    m_RecordSet.Rollback();
    ReloadBlock(0);
    m_RecordSet.Begin();
}

void CGridView::DropSelectedRecords()
{
    std::vector<int> rows;
    int col = 0, row = 0;
    int nFirstCol = -1, nFirstRow = -1;
    if (m_Grid.FirstSelectedCell(&col, &row) == 0) {
        nFirstCol = col;
        nFirstRow = row;
        do {
            if (rows.empty() || rows.back() != row)
                rows.push_back(row);
        } while (m_Grid.NextSelectedCell(&col, &row) == 0);
    }
    // From the last one up, so the rows not yet deleted keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_Grid.DeleteRow(*it, 0);
    if (nFirstRow >= 0) {
        const int nRows = int(m_RecordSet.GetRecordsRead());
        m_Grid.Rebind(nFirstCol, std::min(nFirstRow, std::max(nRows - 1, 0)));
    }
    m_nRowsInBlock = int(m_RecordSet.GetRecordsRead());
}

BOOL CGridView::LoadBinaryData(int col, int row, const CString& strPath)
{
    FILE* pFile = std::fopen(strPath, "rb");
    if (!pFile) {
        AfxMessageBox("The file " + strPath + " cannot be opened.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    std::vector<BYTE> bytes;
    BYTE buffer[65536];
    size_t nRead = 0;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + nRead);
    const bool bError = std::ferror(pFile) != 0;
    std::fclose(pFile);
    if (bError) {
        AfxMessageBox("The file " + strPath + " cannot be read.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (bytes.empty()) {
        AfxMessageBox("File Size is ZERO", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    m_RecordSet.Move(row);
    const CDBRSetRow& fetched = m_RecordSet.FetchRow();
    DBRSetRowInfo change;
    if (col < fetched.GetFieldCount()) {
        change.Name = fetched.m_pFields[col].Name;
        change.TypeCode = fetched.m_pFields[col].TypeCode;
        change.Flags = (fetched.m_pFields[col].Flags & ~DBFIELD_NULL) | DBFIELD_BINARY;
    }
    change.BinaryData = bytes.data();
    change.BinaryLength = int(bytes.size());
    if (!m_RecordSet.Update(change, col)) {
        AfxMessageBox(m_RecordSet.GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_Grid.Refresh(0);
    return TRUE;
}

BOOL CGridView::ExportBinaryData(int col, int row, const CString& strPath)
{
    m_RecordSet.Move(row, 1);
    const CDBRSetRow& fetched = m_RecordSet.FetchRow(1);
    if (col >= fetched.GetFieldCount())
        return FALSE;
    const DBRSetFieldInfo& field = fetched.m_pFields[col];
    if (field.BinaryLength <= 0 || !field.BinaryData)
        return FALSE;
    FILE* pFile = std::fopen(strPath, "wb");
    if (!pFile) {
        AfxMessageBox("The file " + strPath + " cannot be created.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    const size_t nWritten = std::fwrite(field.BinaryData, 1, size_t(field.BinaryLength), pFile);
    const bool bOk = std::fclose(pFile) == 0 && nWritten == size_t(field.BinaryLength);
    if (!bOk) {
        AfxMessageBox("The file " + strPath + " cannot be written.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

BOOL CGridView::ExportResults(const CString& strPath, BOOL /*bAsk*/)
{
    CString strExtension;
    const int nDot = strPath.ReverseFind('.');
    if (nDot >= 0)
        strExtension = strPath.Mid(nDot + 1);
    strExtension.MakeLower();
    CDataTransfer transfer(QueryHost().Catalog(), m_pConnection);
    CDBQuery query(m_Query);
    BOOL bDone = FALSE;
    if (strExtension == "txt") {
        CTextDefinition definition;
        definition.FileName = strPath;
        bDone = transfer.ExportQueryToText(query, definition, TRUE);
    } else if (strExtension == "html") {
        CHtmlOptions options;
        options.FileName = strPath;
        options.Title = m_Query.m_strName;
        options.Caption = "Query Results";
        bDone = transfer.ExportQueryToHTML(query, options, TRUE);
    } else if (strExtension == "xml") {
        CTextDefinition definition;
        definition.FileName = strPath;
        bDone = transfer.ExportQueryToXML(query, definition, TRUE);
    } else {
        return FALSE;
    }
    if (!bDone && !transfer.GetErrorMessage().IsEmpty())
        AfxMessageBox(transfer.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    return bDone;
}

void CGridView::RunScript(const CString& strPath, int nServerId, CSQLDB* pConnection, const CString& strDatabase)
{
    CSQLScriptReader reader;
    if (!reader.Open(strPath))
        return;
    if (!reader.ReadFirstLine()) {
        reader.Close();
        return;
    }
    CWaitCursorScope wait;
    for (CString strStatement = reader.GetNextStatement(); !strStatement.IsEmpty();
         strStatement = reader.GetNextStatement()) {
        CDBQuery query;
        query.m_nServerId = nServerId;
        query.m_strDatabase = strDatabase;
        query.m_strSQL = strStatement;
        if (pConnection && QueryHost().Catalog() == nullptr) {
            static CSystemCatalog s_NoCatalog;
            BindTo(&query, pConnection, s_NoCatalog);
        } else {
            RunQueryOnServer(&query);
        }
    }
    reader.Close();
}

void CGridView::OnCloseQuery()
{
    m_Grid.DismissEditor();
    m_Grid.SetColCount(2, 0);
    m_Grid.SetRowCount(1, 0);
    m_Grid.SetColumnWidth(0, 100);
    m_Grid.SetColumnWidth(1, 100);
    ReleaseConnection();
    m_Grid.SetRecordSet(nullptr);
    m_Grid.RepaintAll();
    if (CWnd* pMemo = QueryHost().MemoWindow()) {
        if (pMemo->GetSafeHwnd()) {
            pMemo->SetWindowText("");
            pMemo->SendMessage(EM_SETMODIFY, 0, 0);
        }
    }
}

CString CGridView::RecordStatusText()
{
    const int nCurrent = m_Grid.GetCurRow() + 1;
    const int nCount = std::max(int(m_RecordSet.IsOpen() ? m_RecordSet.GetRecordsRead() : 0), nCurrent);
    CString strText;
    if (m_RecordSet.IsComplete())
        strText.Format(" Record (%d of %d)", nCurrent, nCount);
    else
        strText.Format(" Record (%d of %d read so far)", nCurrent, nCount);
    return strText;
}

// -- window --------------------------------------------------------------------------

int CGridView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_Grid.CreateLattice(WS_CHILD | WS_VISIBLE, client, this, IDC_RESULT_GRID))
        return -1;
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_LIMIT, QueryHost().Settings().BlockSize);
    QueryHost().WriteToolbarNumber(ID_RESULT_ROW_OFFSET, 0);
    return 0;
}

void CGridView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_Grid.GetSafeHwnd())
        m_Grid.MoveWindow(0, 0, cx, cy);
}

BOOL CGridView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// A result still on its way holds its connection (and, on the server, what
// it reads): the view reads the rest a few blocks at a time while the user
// looks at the first page, so the result is whole soon without keeping the
// view from answering.
void CGridView::StartReadingOn()
{
    if (m_bReadingOn || m_RecordSet.IsComplete() || !GetSafeHwnd())
        return;
    m_bReadingOn = SetTimer(kReadOnTimer, kReadOnInterval, nullptr) != 0;
}

void CGridView::StopReadingOn()
{
    if (m_bReadingOn && GetSafeHwnd())
        KillTimer(kReadOnTimer);
    m_bReadingOn = 0;
}

void CGridView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kReadOnTimer) {
        CView::OnTimer(nIDEvent);
        return;
    }
    if (!m_RecordSet.IsOpen() || m_RecordSet.IsComplete()) {
        StopReadingOn();
        m_Grid.ReadRows(int(m_RecordSet.GetRecordsRead()));
        return;
    }
    m_Grid.ReadRows(int(m_RecordSet.GetRecordsRead()) + kReadOnRows);
    if (m_RecordSet.IsComplete())
        StopReadingOn();
}

void CGridView::OnDestroy()
{
    StopReadingOn();
    ReleaseConnection();
    m_Query.ResetOrderBy();
    m_Query.ResetWhere();
    QueryHost().SetStatusText("");
    CView::OnDestroy();
}

void CGridView::OnDraw(CDC* pDC)
{
    if (m_bPrinting)
        return;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
}

void CGridView::OnContextMenu(CWnd*, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_POPUP_DATASHEET))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CGridView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == IDC_RESULT_GRID && pHeader->code == RSGN_HEADINGCLICK) {
        auto* pNotify = reinterpret_cast<RSG_HEADINGNOTIFY*>(lParam);
        const BOOL bAscending = (pNotify->direction & 2) != 0;
        *pResult = OrderByColumn(pNotify->col, bAscending) ? 1 : 0;
        return TRUE;
    }
    return CView::OnNotify(wParam, lParam, pResult);
}

BOOL CGridView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsTableMode()) {
        if (pMsg->wParam == VK_NEXT && CanGoNextBlock())
            NextBlock();
        else if (pMsg->wParam == VK_PRIOR && m_Query.m_nOffset >= 1 && (EngineFeatures() & DBFEAT_ROW_OFFSET))
            PreviousBlock();
    }
    return CView::PreTranslateMessage(pMsg);
}

// -- printing ------------------------------------------------------------------------

BOOL CGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_bPrinting = 1;
    m_nPageCount = m_Grid.PreparePrint(pDC, pInfo);
}

void CGridView::PrintMarginText(CDC* pDC, const CString& strText, int nAlign, BOOL bTop)
{
    const int nWidth = pDC->GetDeviceCaps(HORZRES), nHeight = pDC->GetDeviceCaps(VERTRES);
    const int nHorzMm = std::max(pDC->GetDeviceCaps(HORZSIZE), 1), nVertMm = std::max(pDC->GetDeviceCaps(VERTSIZE), 1);
    const double xPerMm = double(nWidth) / nHorzMm, yPerMm = double(nHeight) / nVertMm;
    const int nLeft = int(m_Grid.GetPrintOption(LPO_LEFTMARGIN) * xPerMm);
    const int nRight = nWidth - int(m_Grid.GetPrintOption(LPO_RIGHTMARGIN) * xPerMm);
    const int nMargin = int(m_Grid.GetPrintOption(bTop ? LPO_TOPMARGIN : LPO_BOTTOMMARGIN) * yPerMm);
    const CSize size = pDC->GetTextExtent(strText);
    const int y = bTop ? (nMargin - size.cy) / 2 : nHeight - nMargin + (nMargin - size.cy) / 2;
    int x = nLeft;
    if (nAlign == 1)
        x = (nLeft + nRight - size.cx) / 2;
    else if (nAlign == 2)
        x = nRight - size.cx - 20;
    pDC->TextOut(std::max(x, 0), std::max(y, 0), strText);
}

void CGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Bold 10-point Tahoma at the printer's resolution.
    CFont font;
    const int nHeight = -MulDiv(10, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    font.CreateFont(nHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    CFont* pOld = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    PrintMarginText(pDC, m_Query.m_strName, 1, TRUE);
    PrintMarginText(pDC, "Ostrel", 0, TRUE);
    CString strPage;
    strPage.Format("Page %d of %d", int(pInfo ? pInfo->m_nCurPage : 1), m_nPageCount);
    PrintMarginText(pDC, strPage, 2, FALSE);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    PrintMarginText(pDC, now.Format("%x %X"), 0, FALSE);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
    m_Grid.PrintOnePage(pDC, pInfo);
}

void CGridView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_bPrinting = 0;
}

// -- commands ------------------------------------------------------------------------

void CGridView::ApplyFormat(int nWhat, LPARAM value)
{
    int col = 0, row = 0;
    if (m_Grid.FirstSelectedCell(&col, &row) != 0)
        return;
    CLatticeCell defaults;
    m_Grid.GetSheetDefaultCell(&defaults);
    do {
        CLatticeCell cell;
        m_Grid.ReadStoredCell(col, row, &cell);
        LOGFONT font {};
        CFont* pFont = cell.GetFontObject() ? cell.GetFontObject() : defaults.GetFontObject();
        if (pFont)
            pFont->GetLogFont(&font);
        switch (nWhat) {
        case kBold:
            font.lfWeight = font.lfWeight == FW_BOLD ? FW_NORMAL : FW_BOLD;
            cell.SetFontObject(m_Grid.FindOrCreateFont(&font));
            break;
        case kItalic:
            font.lfItalic = font.lfItalic ? 0 : 1;
            cell.SetFontObject(m_Grid.FindOrCreateFont(&font));
            break;
        case kUnderline:
            font.lfUnderline = font.lfUnderline ? 0 : 1;
            cell.SetFontObject(m_Grid.FindOrCreateFont(&font));
            break;
        case kAlign:
            cell.SetAlignFlags(WORD(value) | LCA_VCENTER);
            break;
        case kFontChosen:
            cell.SetFontObject(m_Grid.FindOrCreateFont(reinterpret_cast<const LOGFONT*>(value)));
            break;
        case kForeColor:
            cell.SetForeColor(COLORREF(value));
            break;
        case kBackColor:
            cell.SetFillColor(COLORREF(value));
            break;
        }
        m_Grid.StoreCell(col, row, &cell);
    } while (m_Grid.NextSelectedCell(&col, &row) == 0);
    m_Grid.RepaintAll();
}

void CGridView::OnBold() { ApplyFormat(kBold, 0); }
void CGridView::OnItalic() { ApplyFormat(kItalic, 0); }
void CGridView::OnUnderline() { ApplyFormat(kUnderline, 0); }
void CGridView::OnAlignLeft() { ApplyFormat(kAlign, LCA_LEFT); }
void CGridView::OnAlignCenter() { ApplyFormat(kAlign, LCA_CENTER); }
void CGridView::OnAlignRight() { ApplyFormat(kAlign, LCA_RIGHT); }

void CGridView::OnFont()
{
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS);
    if (dialog.DoModal() != IDOK)
        return;
    LOGFONT font {};
    dialog.GetCurrentFont(&font);
    ApplyFormat(kFontChosen, LPARAM(&font));
}

void CGridView::OnForeColor()
{
    CColorDialog dialog;
    if (dialog.DoModal() == IDOK)
        ApplyFormat(kForeColor, LPARAM(dialog.GetColor()));
}

void CGridView::OnBackColor()
{
    CColorDialog dialog;
    if (dialog.DoModal() == IDOK)
        ApplyFormat(kBackColor, LPARAM(dialog.GetColor()));
}

void CGridView::OnUpdateSelection(CCmdUI* pCmdUI)
{
    int col = 0, row = 0;
    pCmdUI->Enable(m_Grid.GetSafeHwnd() && m_Grid.FirstSelectedCell(&col, &row) == 0);
}

void CGridView::OnEditCopy()
{
    m_Grid.CopySelectionToClipboard();
}

void CGridView::OnExportResults()
{
    CFileDialog dialog(FALSE, "*.txt", m_Query.m_strName,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "Text Files (*.txt)|*.txt|HTML Documents (*.html)|*.html|XML Documents (*.xml)|*.xml|", this);
    if (dialog.DoModal() != IDOK)
        return;
    ExportResults(dialog.GetPathName(), TRUE);
}

void CGridView::OnUpdateExportResults(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_RecordSet.IsOpen() && m_RecordSet.GetRecordsRead() > 0);
}

void CGridView::OnRowLimit()
{
    SetRowLimit(ReadToolbarNumber(ID_RESULT_ROW_LIMIT, m_Query.m_nLimit));
}

void CGridView::OnUpdateRowLimit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsTableMode() && m_RecordSet.IsOpen() && (EngineFeatures() & DBFEAT_ROW_LIMIT));
}

void CGridView::OnRowOffset()
{
    SetRowOffset(ReadToolbarNumber(ID_RESULT_ROW_OFFSET, m_Query.m_nOffset));
}

void CGridView::OnUpdateRowOffset(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsTableMode() && m_RecordSet.IsOpen() && (EngineFeatures() & DBFEAT_ROW_OFFSET));
}

void CGridView::OnRefreshQuery()
{
    RefreshQuery();
}

void CGridView::OnUpdateCursorOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_RecordSet.IsOpen());
}

void CGridView::OnCloseQueryCommand()
{
    OnCloseQuery();
}

void CGridView::OnNextBlock() { NextBlock(); }
void CGridView::OnUpdateNextBlock(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoNextBlock()); }
void CGridView::OnPreviousBlock() { PreviousBlock(); }
void CGridView::OnUpdatePreviousBlock(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoPreviousBlock()); }

void CGridView::GoToRow(int row)
{
    m_Grid.ClearSelection();
    m_Grid.SelectCell(0, row);
    m_Grid.MoveCurrentTo(0, row);
}

void CGridView::OnFirstRow() { GoToRow(0); }
void CGridView::OnLastRow()
{
    m_Grid.ReadRows(-1);
    GoToRow(m_Grid.GetRowCount() - 1);
}
void CGridView::OnNextRow() { GoToRow(m_Grid.GetCurRow() + 1); }
void CGridView::OnPreviousRow() { GoToRow(m_Grid.GetCurRow() - 1); }

void CGridView::OnUpdateFirstRow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Grid.GetRowCount() > 0 && m_Grid.GetCurRow() != 0);
}

void CGridView::OnUpdateLastRow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Grid.GetRowCount() > 0 && m_Grid.GetCurRow() != m_Grid.GetRowCount() - 1);
}

void CGridView::OnUpdateNextRow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Grid.GetRowCount() > 0 && m_Grid.GetCurRow() < m_Grid.GetRowCount() - 1);
}

void CGridView::OnUpdatePreviousRow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Grid.GetRowCount() > 0 && m_Grid.GetCurRow() > 0);
}

void CGridView::OnCommit() { CommitTransactions(); }
void CGridView::OnRollback() { RollbackTransactions(); }

void CGridView::OnUpdateTransactions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_RecordSet.IsOpen() && m_RecordSet.CanTransact() && (EngineFeatures() & DBFEAT_TRANSACTIONS));
}

void CGridView::OnDropRecord() { DropSelectedRecords(); }

void CGridView::OnUpdateDropRecord(CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    int col = 0, row = 0;
    if (m_Grid.IsEditable() && m_Grid.FirstSelectedCell(&col, &row) == 0) {
        bEnable = TRUE;
        for (int c = 0; c < m_Grid.GetColCount() && bEnable; ++c)
            bEnable = m_Grid.IsCellSelected(c, row) != 0;
    }
    pCmdUI->Enable(bEnable);
}

void CGridView::OnSaveChanges()
{
    m_Grid.AppendNewRow();
}

void CGridView::OnUpdateSaveChanges(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Grid.IsEditable() && m_RecordSet.IsOpen() && m_Grid.IsNewRowModified());
}

void CGridView::OnRunExternalQuery()
{
    CFileDialog dialog(TRUE, "*.sql", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "SQL/DDL Files (*.sql)|*.sql|", this);
    if (dialog.DoModal() != IDOK)
        return;
    CSQLDB* pConnection = QueryHost().SelectedConnection();
    int nServerId = -1;
    if (CArray<DBServerEntry>* pServers = QueryHost().Servers()) {
        const int nIndex = QueryHost().SelectedServerIndex();
        if (nIndex >= 0 && nIndex < pServers->GetSize())
            nServerId = (*pServers)[nIndex].Server.ServerId;
    }
    RunScript(dialog.GetPathName(), nServerId, pConnection,
              pConnection ? pConnection->GetActiveDatabase() : CString());
}

void CGridView::OnUpdateRunExternalQuery(CCmdUI* pCmdUI)
{
    CSQLDB* pConnection = QueryHost().SelectedConnection();
    pCmdUI->Enable(pConnection && pConnection->IsConnected());
}

void CGridView::OnHelpContents()
{
    const CString strPath = QueryHost().HelpFolder() + "\\ostrel.chm::/datasheet_view.htm";
    ::HtmlHelp(GetSafeHwnd(), strPath, HH_DISPLAY_TOPIC, 0);
}

void CGridView::OnLoadBinary()
{
    int col = 0, row = 0;
    if (m_Grid.FirstSelectedCell(&col, &row) != 0)
        return;
    CFileDialog dialog(TRUE, "*.*", nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "All Files (*.*)|*.*|", this);
    if (dialog.DoModal() == IDOK)
        LoadBinaryData(col, row, dialog.GetPathName());
}

void CGridView::OnExportBinary()
{
    int col = 0, row = 0;
    if (m_Grid.FirstSelectedCell(&col, &row) != 0)
        return;
    CFileDialog dialog(FALSE, "*.*", nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "All Files (*.*)|*.*|", this);
    if (dialog.DoModal() == IDOK)
        ExportBinaryData(col, row, dialog.GetPathName());
}

void CGridView::OnUpdateLoadBinary(CCmdUI* pCmdUI)
{
    int col = 0, row = 0;
    pCmdUI->Enable(m_RecordSet.IsOpen() && m_Grid.FirstSelectedCell(&col, &row) == 0 &&
                   row < m_RecordSet.GetRecordsRead() && m_Grid.ColumnKind(col) == RSG_KIND_BLOB);
}

void CGridView::OnUpdateExportBinary(CCmdUI* pCmdUI)
{
    int col = 0, row = 0;
    BOOL bEnable = m_RecordSet.IsOpen() && m_Grid.FirstSelectedCell(&col, &row) == 0 &&
                   row < m_RecordSet.GetRecordsRead() && m_Grid.ColumnKind(col) == RSG_KIND_BLOB;
    if (bEnable) {
        m_RecordSet.Move(row);
        bEnable = !m_RecordSet.FieldIsNull(col);
    }
    pCmdUI->Enable(bEnable);
}

void CGridView::OnOrder()
{
    CDataOrderDlg dialog(m_pConnection, &m_Query, this);
    if (dialog.DoModal() == IDOK)
        ReloadBlock(1);
}

void CGridView::OnFilter()
{
    CCriteriaDlg dialog(m_pConnection, &m_Query, this);
    if (dialog.DoModal() == IDOK)
        ReloadBlock(1);
}

void CGridView::OnUpdateOrderFilter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsTableMode() && m_RecordSet.IsOpen());
}

void CGridView::OnUpdateRecordPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(RecordStatusText());
}
