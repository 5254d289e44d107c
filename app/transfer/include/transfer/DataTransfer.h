// CDataTransfer: the engine behind every import, export, dump and copy.
//
// A caller builds one on the stack for one job, calls one job operation,
// reads the error text, the result text and the message list, and lets it
// go. The engine owns what every job shares: the target connection (handed
// in, or opened from the catalog by the definition's server id and closed
// again at the end of the job), the progress sink, the log file, the
// message list and the type conversion through the catalog's rules.
//
// Rules:
// - A job answers FALSE when it stopped before its work was done, with the
//   reason in GetErrorMessage; TRUE when it ran to its end, with a summary
//   in GetResultMessage, even when single rows failed (they are lines of the
//   message list, and the counts in the summary are the true ones).
// - A connection handed in is never closed or destroyed by the engine.
// - Progress goes to an ITransferProgress; without one (tests, headless
//   runs) the jobs report to a sink that does nothing.
// - Nothing is thrown.
//
// The DAO import and export jobs and the DAO data source belong here too,
// beside the text jobs, once the DAO layer (platform/dao) is in place.
#pragma once

#include "base/Array.h"
#include "base/String.h"

#include <cstdio>
#include <memory>

class CSQLDB;
class CSystemCatalog;
class CDBQuery;
class CDBRSetRow;
class CDBTableDef;
class CDBExport;
class CTextDefinition;
class CDataDefinition;
class CHtmlOptions;

// Engine codes of the catalog's type rules that name no server engine.
enum : int {
    TRANSFER_ENGINE_TEXT = 10,     // flat text files
    TRANSFER_ENGINE_DAO = 11,      // DAO sources
    TRANSFER_TYPE_ANY = 99,        // an engine pair's rule for any other type
};

// Where a job shows how far it got. The shell gives a window; tests and
// headless runs give nothing and get CNullProgress.
class ITransferProgress {
public:
    virtual ~ITransferProgress() = default;
    virtual void Open(const CString& strTitle, int nRange) = 0;
    virtual void SetStepText(const CString& strText) = 0;     // what is being done
    virtual void SetCounterText(const CString& strText) = 0;  // "12/40"
    virtual void SetPosition(int nPosition) = 0;
    virtual void Close() = 0;
};

class CNullProgress : public ITransferProgress {
public:
    void Open(const CString&, int) override {}
    void SetStepText(const CString&) override {}
    void SetCounterText(const CString&) override {}
    void SetPosition(int) override {}
    void Close() override {}
};

// One side of a copy: database, schema and table.
struct TransferEndpoint {
    CString Database;
    CString Schema;
    CString Table;
    CString Spare;
    int Reserved1 = 0;
    int Reserved2 = 0;
    CString Reserved3;
};

class CDataTransfer {
public:
    // target may be null: each job then connects by its definition's server
    // id. progress may be null: jobs asked to show progress then report to
    // nothing.
    CDataTransfer(CSystemCatalog* pCatalog, CSQLDB* pTarget, ITransferProgress* pProgress = nullptr);
    CDataTransfer(const CDataTransfer&) = delete;
    CDataTransfer& operator=(const CDataTransfer&) = delete;
    virtual ~CDataTransfer();

    CString GetErrorMessage() const { return m_strError; }
    CString GetResultMessage() const { return m_strResult; }
    CStringArray& GetMessages() { return m_Messages; }

    // -- jobs ---------------------------------------------------------------------
    // A text file into a server table, created when missing. Rows go in
    // batches inside one transaction, each batch a bulk load where the
    // target's driver has one and an INSERT of many rows elsewhere; a batch
    // the server refuses is run again row by row, each under a savepoint of
    // its own, so a refused row is logged (as a comment with the server's
    // message and its INSERT) and the others still import. A lost
    // connection stops the job: the server has rolled it all back.
    BOOL ImportTextFile(CTextDefinition& definition, BOOL bShowProgress);
    BOOL ExportQueryToText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress);
    BOOL ExportQueryToHTML(CDBQuery& query, const CHtmlOptions& options, BOOL bShowProgress);
    BOOL ExportQueryToXML(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress);
    // The driver's SQL script of a database and, with the export's option
    // for it, one text file of data per table, named by schema and table
    // and kept inside the output folder. A table that fails is counted and
    // reported; the summary never claims success after a failure.
    BOOL DumpDatabase(CDBExport& request, BOOL bShowProgress);
    // A table, or every user table of a database, from one server to
    // another: structure and indexes, then (with bCopyData) the rows, in
    // batches inside one transaction as the text import loads them (bulk
    // loads where the target has them). Types are converted through the
    // catalog's rules when the engines differ.
    BOOL CopyTable(CSQLDB* pSource, CSQLDB* pTarget, TransferEndpoint source, TransferEndpoint target,
                   BOOL bCopyData, BOOL bShowProgress);
    BOOL CopyDatabase(CSQLDB* pSource, CSQLDB* pTarget, TransferEndpoint source, TransferEndpoint target,
                      BOOL bCopyData, BOOL bShowProgress);
    // A DAO source (an Access file, a folder of dBASE, FoxPro or Paradox
    // tables...) into a server database, as the definition describes:
    // tables with their key and indexes, then the rows, each table in a
    // transaction of its own; a table that fails is logged and counted.
    BOOL ImportDAO(CDataDefinition& definition, BOOL bShowProgress);
    // Server tables into a DAO target our DAO layer writes (dBASE, FoxPro,
    // Paradox tables); Access and Excel targets are refused.
    BOOL ExportDAO(CDataDefinition& definition, BOOL bShowProgress);

    // Counts of the last job: rows (or tables) that went through, and those
    // that were refused.
    long GetDoneCount() const { return m_nDone; }
    long GetFailedCount() const { return m_nFailed; }

    // -- shared steps -------------------------------------------------------------
    BOOL ConnectTarget(int nServerId);
    void DisconnectTarget();
    BOOL OpenLog(const CString& strPath);
    BOOL WriteLog(const CString& strLine);
    void CloseLog();
    // Rewrites the type codes of a row's fields or a table's columns from one
    // engine's codes to another's through the catalog's rules (the pair's
    // rule for any type when a type has none of its own).
    BOOL ConvertRowTypes(CDBRSetRow& row, int nEngineFrom, int nEngineTo);
    BOOL ConvertTableTypes(CDBTableDef& table, int nEngineFrom, int nEngineTo);

    // Rows per INSERT statement of the text import and the copies.
    void SetBatchSize(int nRows) { m_nBatchSize = nRows > 0 ? nRows : 1; }
    // Rows per bulk load of the text import and the copies, on targets whose
    // driver has one (CSQLDB::BulkLoad), and whether they use it (they do
    // unless told otherwise; without it every target gets INSERT statements).
    void SetBulkBatchSize(int nRows) { m_nBulkBatchSize = nRows > 0 ? nRows : 1; }
    void SetBulkLoad(BOOL bUse) { m_bBulkLoad = bUse; }

    CSQLDB* GetTarget() const { return m_pTarget; }

private:
    ITransferProgress& Progress();
    void OpenProgress(BOOL bShow, const CString& strTitle, int nRange);
    void CloseProgress();
    void AddMessage(const CString& strText) { m_Messages.Add(strText); }
    BOOL Fail(const CString& strText, BOOL bAddToMessages = TRUE);
    BOOL Execute(const CString& strSQL);
    void WriteMessagesToLog(const CString& strPath);
    BOOL ConvertType(int& nType, int nEngineFrom, int nEngineTo, const CString& strTable, const CString& strColumn);

    // The parts of the exports: connect, select the database, open the rows.
    BOOL OpenQuery(CDBQuery& query, class CDBRecordSet& records);
    BOOL CreateImportTable(CDBTableDef& table);
    // The text export; bForDump keeps the message list and writes an empty
    // file for an empty result.
    BOOL ExportText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress, BOOL bForDump);
    BOOL CopyRows(CSQLDB& source, CSQLDB& target, const TransferEndpoint& from, const TransferEndpoint& to,
                  int nSourceEngine, int nTargetEngine);

    CStringArray m_Messages;
    CNullProgress m_NullProgress;
    ITransferProgress* m_pProgressSink = nullptr;
    BOOL m_bProgressOpen = FALSE;
    BOOL m_bOwnConnection = FALSE;
    CString m_strResult = "Data Manager Started.";
    std::FILE* m_pLog = nullptr;
    CSQLDB* m_pTarget = nullptr;
    std::unique_ptr<CSQLDB> m_pOwnTarget;
    CSystemCatalog* m_pCatalog = nullptr;
    CString m_strError;
    int m_nBatchSize = 1000;
    int m_nBulkBatchSize = 10000;
    BOOL m_bBulkLoad = TRUE;
    long m_nDone = 0;
    long m_nFailed = 0;
};
