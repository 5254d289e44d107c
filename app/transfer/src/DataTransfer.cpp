// The frame every job shares: connection, progress, log, messages and the
// type conversion through the catalog's rules.
#include "transfer/DataTransfer.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"

CDataTransfer::CDataTransfer(CSystemCatalog* pCatalog, CSQLDB* pTarget, ITransferProgress* pProgress)
    : m_pProgressSink(pProgress), m_pTarget(pTarget), m_pCatalog(pCatalog)
{
}

CDataTransfer::~CDataTransfer()
{
    CloseLog();
    DisconnectTarget();
    CloseProgress();
}

ITransferProgress& CDataTransfer::Progress()
{
    if (m_bProgressOpen && m_pProgressSink)
        return *m_pProgressSink;
    return m_NullProgress;
}

void CDataTransfer::OpenProgress(BOOL bShow, const CString& strTitle, int nRange)
{
    if (!bShow || !m_pProgressSink)
        return;
    CloseProgress();
    m_bProgressOpen = TRUE;
    m_pProgressSink->Open(strTitle, nRange);
}

void CDataTransfer::CloseProgress()
{
    if (m_bProgressOpen && m_pProgressSink)
        m_pProgressSink->Close();
    m_bProgressOpen = FALSE;
}

BOOL CDataTransfer::Fail(const CString& strText, BOOL bAddToMessages)
{
    m_strError = strText;
    if (bAddToMessages)
        AddMessage(strText);
    return FALSE;
}

BOOL CDataTransfer::ConnectTarget(int nServerId)
{
    m_bOwnConnection = FALSE;
    if (nServerId == -1) {
        m_strError = "No Server Available to Import to.";
        return FALSE;
    }
    SERVERID server;
    if (!m_pCatalog || !m_pCatalog->GetServer(server, nServerId)) {
        m_strError = m_pCatalog ? m_pCatalog->GetErrorMessage() : CString("ERROR: Server Not Found in Catalogue.");
        return FALSE;
    }
    auto pConnection = std::make_unique<CSQLDB>();
    pConnection->SetLoginInfo(server);
    if (!pConnection->Connect()) {
        m_strError = pConnection->GetErrorMessage();
        return FALSE;
    }
    m_pOwnTarget = std::move(pConnection);
    m_pTarget = m_pOwnTarget.get();
    m_bOwnConnection = TRUE;
    return TRUE;
}

void CDataTransfer::DisconnectTarget()
{
    if (!m_bOwnConnection)
        return;
    if (m_pOwnTarget)
        m_pOwnTarget->Close();
    m_pOwnTarget.reset();
    m_pTarget = nullptr;
    m_bOwnConnection = FALSE;
}

BOOL CDataTransfer::OpenLog(const CString& strPath)
{
    CloseLog();
    m_pLog = std::fopen(strPath, "wb");
    if (!m_pLog) {
        m_strError = "Error Creating Log File.";
        return FALSE;
    }
    return TRUE;
}

BOOL CDataTransfer::WriteLog(const CString& strLine)
{
    if (!m_pLog)
        return FALSE;
    std::fwrite(strLine.GetString(), 1, size_t(strLine.GetLength()), m_pLog);
    std::fputc('\n', m_pLog);
    return TRUE;
}

void CDataTransfer::CloseLog()
{
    if (m_pLog)
        std::fclose(m_pLog);
    m_pLog = nullptr;
}

void CDataTransfer::WriteMessagesToLog(const CString& strPath)
{
    if (strPath.IsEmpty() || !OpenLog(strPath))
        return;
    for (int i = 0; i < m_Messages.GetSize(); ++i)
        WriteLog(m_Messages[i]);
    CloseLog();
}

BOOL CDataTransfer::Execute(const CString& strSQL)
{
    CDBQuery query;
    query.m_nOptions = DBQUERY_CURRENT_DATABASE;
    query.m_strSQL = strSQL;
    if (!m_pTarget->Query(query))
        return FALSE;
    if (query.m_pResult)
        m_pTarget->FreeResult(query.m_pResult);
    return TRUE;
}

BOOL CDataTransfer::ConvertType(int& nType, int nEngineFrom, int nEngineTo, const CString& strTable,
                                const CString& strColumn)
{
    CatalogTypeConversion rule;
    rule.Engine_From = nEngineFrom;
    rule.Engine_To = nEngineTo;
    rule.Type_From = nType;
    if (m_pCatalog && m_pCatalog->FindTypeConversion(rule)) {
        nType = rule.Type_To;
        return TRUE;
    }
    CatalogTypeConversion fallback;
    fallback.Engine_From = nEngineFrom;
    fallback.Engine_To = nEngineTo;
    fallback.Type_From = TRANSFER_TYPE_ANY;
    if (m_pCatalog && m_pCatalog->FindTypeConversion(fallback)) {
        nType = fallback.Type_To;
        return TRUE;
    }
    m_strError.Format("%s (Source Engine: %d, Source Type: %d, Target Engine: %d, Table: %s, Column: %s)",
                      m_pCatalog ? m_pCatalog->GetErrorMessage().GetString() : "", nEngineFrom, nType, nEngineTo,
                      strTable.GetString(), strColumn.GetString());
    return FALSE;
}

BOOL CDataTransfer::ConvertRowTypes(CDBRSetRow& row, int nEngineFrom, int nEngineTo)
{
    if (nEngineFrom == nEngineTo)
        return TRUE;
    for (int i = 0; i < row.GetFieldCount(); ++i)
        if (!ConvertType(row.m_pFields[i].TypeCode, nEngineFrom, nEngineTo, row.m_strTable, row.m_pFields[i].Name))
            return FALSE;
    return TRUE;
}

BOOL CDataTransfer::ConvertTableTypes(CDBTableDef& table, int nEngineFrom, int nEngineTo)
{
    if (nEngineFrom == nEngineTo)
        return TRUE;
    for (int i = 0; i < table.GetFieldCount(); ++i)
        if (!ConvertType(table.m_pFields[i].TypeCode, nEngineFrom, nEngineTo, table.m_strName,
                         table.m_pFields[i].Name))
            return FALSE;
    return TRUE;
}
