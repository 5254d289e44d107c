// CRowLoader: rows into one server table, in batches, inside the
// transaction the job has opened.
//
// Rules:
// - A batch is a bulk load (CSQLDB::BulkLoad) where the target's driver has
//   one, streamed while the caller reads its next rows; elsewhere, or once
//   the target turns a load down as such, it is one INSERT of many rows.
// - Each batch runs under a savepoint. A batch the server refuses is undone
//   and its rows inserted one by one, each under a savepoint of its own, so
//   only the refused rows stay out; a refused bulk load is first split in
//   halves loaded again, so that only the rows near a refused one go alone. Each refused row reaches the job's
//   message list as a comment with the reason and its INSERT statement, a
//   script that can be corrected and run again.
// - A lost connection (or its lost transaction) stops the loader: Lost()
//   turns true, nothing more is sent, and the caller ends the job, since the
//   server has rolled its transaction back.
// - The loader holds the target by reference: it goes before the target's
//   connection does. A load it leaves open is ended by the target's next
//   statement (the job's ROLLBACK).
// - The counts are what the server took and what it refused.
#pragma once

#include "base/String.h"
#include "corvale/Records.h"

#include <functional>
#include <string>
#include <vector>

class CSQLDB;

namespace transfer_detail {

class CRowLoader {
public:
    using MessageSink = std::function<void(const CString&)>;

    CRowLoader(CSQLDB& target, const CString& strSchema, const CString& strTable, std::vector<CString> columns,
               MessageSink addMessage);
    CRowLoader(const CRowLoader&) = delete;
    CRowLoader& operator=(const CRowLoader&) = delete;
    ~CRowLoader();

    // Rows per INSERT statement and per bulk load; whether bulk loads are
    // tried at all.
    void SetBatchSizes(int nInsertRows, int nBulkRows);
    void SetBulkLoad(bool bUse) { m_bBulk = bUse && !m_Columns.empty(); }

    // What one value of a row is (Kinds): text, NULL, or bytes, which the
    // value then holds as PostgreSQL's hex text ("\\x00ff").
    enum : char { VALUE_TEXT = 0, VALUE_NULL = 1, VALUE_BYTES = 2 };

    // The next row is filled in place: one value and one kind per column,
    // then Add puts it in the batch, or Refuse logs it with the caller's
    // reason and leaves it out.
    std::string* Values() { return &m_Values[m_nRows * m_Columns.size()]; }
    char* Kinds() { return &m_Kinds[m_nRows * m_Columns.size()]; }
    void Add();
    void Refuse(const CString& strReason);
    // Sends what the batch holds.
    void Flush();

    long Imported() const { return m_nImported; }
    long Refused() const { return m_nRefused; }
    bool Lost() const { return m_bLost; }
    // The target's words when the connection was lost.
    CString LostMessage() const { return m_strLost; }

private:
    bool Execute(const CString& strSQL);
    // Takes the batch's savepoint back to where it was set, and lets it go.
    void UndoBatch();
    bool CheckLost();
    std::string Tuple(size_t nRow);
    void LogRefused(const CString& strReason, const std::string& tuple);
    void RunSingle(size_t nRow);
    void RunRowByRow();
    CString BatchStatement();
    void OpenBulk();
    void FlushBulk();
    // Row nRow of the batch to the bulk load under way.
    bool SendRow(size_t nRow);
    // Rows [nBegin, nEnd) of the batch as one bulk load under a savepoint:
    // true when they went in.
    bool LoadRange(size_t nBegin, size_t nEnd);
    // Rows of a refused bulk load: halves loaded again, down to a few rows
    // that are inserted one by one.
    void SalvageRange(size_t nBegin, size_t nEnd);
    void FlushInsert();
    void MakeRoom();

    CSQLDB& m_Target;
    MessageSink m_AddMessage;
    std::vector<CString> m_Columns;
    std::vector<std::string> m_JsonNames;  // the column names as JSON strings
    CString m_strHead;                     // INSERT INTO t (a, b) VALUES
    CString m_strJsonHead;                 // INSERT INTO t (a, b) SELECT ... json_populate_recordset(
    bool m_bJsonBatches = false;

    // The batch, Columns values each, row after row; the strings keep their
    // room from one batch to the next.
    std::vector<std::string> m_Values;
    std::vector<char> m_Kinds;
    std::vector<char> m_RowNulls;   // the NULL flags of the row a bulk load is given
    size_t m_nRows = 0;
    int m_nEngine = 0;

    int m_nInsertRows = 1000;
    int m_nBulkRows = 10000;
    bool m_bBulk = true;
    bool m_bBulkOpen = false;     // a load of the current batch is under way
    bool m_bBulkBroken = false;   // the driver refused a row of it
    DBBulkLoad m_Load;

    long m_nImported = 0;
    long m_nRefused = 0;
    bool m_bLost = false;
    CString m_strLost;
};

} // namespace transfer_detail
