// CDBRecordSet: a cursor over the result of one query on one CSQLDB.
//
// Open runs the query, times it, and keeps the row and column counts, one
// description per column and the current row. The moves seek the result and
// fetch the row they land on. Row edits (Delete, Update, Append) go back to
// the server through the driver.
//
// The cursor holds each row twice. The row as the server sent it is what the
// driver receives to find the row again on Delete and Update; the row shown
// (FetchRow, GetFieldValue) is a copy in which dates are converted to the
// user's format when the query asks for it (DBQUERY_CONVERT_DATES). A date
// in the user's format would match nothing on the server.
//
// A result may reach the client in blocks (corvale/DriverInterface.h): Open
// returns once the first block is read. GetRecordsRead and IsComplete say
// how far the reading is, without reading on; ReadAhead reads on; a move to
// a row not read yet reads up to it, and GetRecordCount and MoveLast read
// the whole result. An error on the way ends the result where it happened:
// the call that met it answers 0 (or, for GetRecordCount, the rows read
// before it) with the server's error in GetLastMessage and GetLastErrorInfo.
//
// The cursor owns its result handle (freed through the server's FreeResult)
// but neither the server nor the query. Failures answer 0 and leave the
// reason in GetLastMessage and, for the server's failures, its codes in
// GetLastErrorInfo.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "base/Time.h"
#include "corvale/DriverError.h"
#include "corvale/QueryMetadata.h"
#include "corvale/Records.h"

class CSQLDB;

class CDBRecordSet {
public:
    explicit CDBRecordSet(CSQLDB* pServer = nullptr);
    CDBRecordSet(const CDBRecordSet&) = delete;
    CDBRecordSet& operator=(const CDBRecordSet&) = delete;
    virtual ~CDBRecordSet();

    void SetServer(CSQLDB* pServer);

    int Open(CDBQuery* pQuery);
    // Frees the result and forgets what it described; a non-zero argument
    // also forgets the server.
    void Close(int bForgetServer = 0);
    // Runs the query again, or re-reads the open result where the engine can.
    int Refresh();

    int IsOpen() const;
    int HasResults();
    // The rows of the whole result: reads the rest first.
    long GetRecordCount() const;
    // The rows read so far, and whether that is the whole result.
    long GetRecordsRead() const;
    int IsComplete() const;
    // Reads until nRows rows are read or the result ends; 0 when an error
    // ended it on the way. ReadAll reads to the end.
    int ReadAhead(long nRows);
    int ReadAll();
    int GetFieldCount() const;
    CString GetSQL() const;
    CString GetLastMessage() const;
    // The server's error behind GetLastMessage: 1 and the record filled, or 0
    // and an empty record when the last message is not a server's error.
    int GetLastErrorInfo(DBErrorInfo& error) const;
    CString GetElapsedTime() const;  // "%H:%M:%S"
    int GetCurrentPosition() const;

    // -- moves: each seeks the result and fetches the row it lands on ----------
    int MoveFirst();
    int MoveLast();
    int MoveNext();   // at the last row: stays, and IsEOF becomes true
    int MovePrev();   // at the first row: stays
    int Move(long nRow, unsigned int nFetchMode = 0);
    // Paging is done by running the query again with another row offset.
    int MoveToPage(int nPage);
    int IsBOF() const;
    int IsEOF() const;
    int IsDeleted() const;

    // The current row as shown; mode 1 fetches it again with binary values
    // as bytes.
    CDBRSetRow& FetchRow(unsigned int nFetchMode = 0);

    // -- fields of the result, by column number ---------------------------------
    // A column number outside the result answers empty text or 0.
    CString GetFieldName(int nField) const;
    // The value as the current row holds it: the text stays valid, and the
    // same, until the cursor moves or closes; a caller that keeps it longer
    // copies it.
    const CString& GetFieldValue(int nField) const;
    int GetFieldType(int nField) const;
    int GetFieldLength(int nField) const;
    CString GetFieldDefault(int nField) const;
    int GetFieldAttributes(int nField) const;
    int FieldIsNull(int nField) const;
    int FieldIsNumber(int nField) const;
    int FieldIsMemo(int nField) const;
    int FieldIsBlob(int nField) const;
    int FieldIsDate(int nField) const;

    // -- edits of the current row -----------------------------------------------
    int Delete();
    int Append(CDBRSetRow& row);
    int Update(DBRSetRowInfo& change, int nReserved = 0);

    // -- transactions -----------------------------------------------------------
    int CanTransact() const;
    void Begin();
    void Commit();
    void Rollback();

    // A date or date-and-time text as the server writes it ("2024-03-05",
    // "2024-03-05 14:30", "2024-03-05 14:30:15") in the user's default
    // format; shorter texts, and texts that are no date, come back unchanged.
    static CString ConvertDateToSystemFormat(CString strValue);

protected:
    // Fetches the current row into both row buffers.
    void FetchData(unsigned int nFetchMode);

private:
    void ForgetResult();
    // The rows read and whether that is all, from the driver.
    void TakeRowsRead() const;
    // Reads on to nRows rows (-1: all); false, with the server's error taken,
    // when an error ended the result.
    bool ReadRows(long nRows) const;
    int FailWithServerMessage();
    const DBTableColumnInfo* Column(int nField) const;
    const DBRSetFieldInfo* Value(int nField) const;
    DWORD EngineFeatures();

    CArray<DBTableColumnInfo> m_Columns;
    CString m_strTable;
    CString m_strSchema;
    CString m_strDatabase;
    int m_bCanTransact = 1;
    int m_nOptions = 0;
    CDBQuery* m_pQuery = nullptr;
    int m_bEOF = 1;
    int m_bConvertDates = 0;
    CTimeSpan m_Elapsed;
    int m_nCurrentRow = 0;
    mutable CString m_strLastMessage;
    mutable DBErrorInfo m_LastError;  // the server's error, while it is the last message
    CString m_strSQL;
    int m_nStatus = 0;
    mutable long m_nRecordCount = 0;   // the rows read so far
    mutable int m_bComplete = 1;       // ... and they are the whole result
    int m_nFieldCount = 0;
    CSQLDB* m_pServer = nullptr;
    void* m_pResult = nullptr;
    CDBRSetRow m_Row;         // as the server sent it: what the driver gets back
    CDBRSetRow m_ShownRow;    // what the program reads, dates converted (only when converting)
    void NameRowTable(CDBRSetRow& row) const;
    // The server's message and error become the cursor's.
    void TakeServerError() const;
    const CDBRSetRow& ShownRow() const { return m_bConvertDates ? m_ShownRow : m_Row; }
};
