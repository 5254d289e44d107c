// CSQLiteDatabase: the one connection through which the program reaches an
// SQLite 3 database file (its catalog).
//
// A query's whole answer is collected in memory as an SQLiteResult before the
// first row is handed out; the catalog's tables are small lists, and the
// caller can then walk the rows while it runs further statements on the same
// connection. Every value comes back as text (numbers in decimal), an SQL
// NULL as a null cell.
//
// Values never go into the statement text: a statement carries one "?" per
// value and the values are bound in order. A text holding quotes, percent
// signs or anything else is therefore stored as it is and can never change
// what the statement means.
//
// Every failure leaves a text for GetErrorMessage; a success does not clear
// it. Nothing here throws.
#pragma once

#include "base/String.h"
#include "base/Types.h"

#include <initializer_list>
#include <vector>

struct sqlite3;

// One value bound to a "?" of a statement: an integer, a text, or NULL.
class SQLiteValue {
public:
    SQLiteValue(int nValue) : m_kind(Kind::integer), m_nValue(nValue) {}
    SQLiteValue(LPCTSTR psz) : m_kind(psz ? Kind::text : Kind::null), m_strValue(psz) {}
    SQLiteValue(const CString& str) : m_kind(Kind::text), m_strValue(str) {}
    SQLiteValue(std::nullptr_t) : m_kind(Kind::null) {}

    enum class Kind { null, integer, text };
    Kind GetKind() const { return m_kind; }
    int GetInteger() const { return m_nValue; }
    const CString& GetText() const { return m_strValue; }

private:
    Kind m_kind;
    int m_nValue = 0;
    CString m_strValue;
};

using SQLiteValues = std::vector<SQLiteValue>;

// One row of a result: one cell per column, in result order.
class SQLiteRow {
public:
    int GetCellCount() const { return int(m_cells.size()); }
    // The cell's text, or null for an SQL NULL and for an index outside the row.
    LPCTSTR operator[](int nIndex) const;
    BOOL IsNull(int nIndex) const { return operator[](nIndex) == nullptr; }

private:
    friend class CSQLiteDatabase;
    struct Cell {
        CString text;
        bool null = true;
    };
    std::vector<Cell> m_cells;
};

// One query's complete answer; made by CSQLiteDatabase::Query, released by
// CSQLiteDatabase::FreeResult.
struct SQLiteResult {
    std::vector<CString> Columns;  // the column names, as the statement gives them
    std::vector<SQLiteRow> Rows;
    int ColumnCount = -1;          // -1 for a statement that returns no columns
    int RowCount = 0;
    int FetchCursor = -1;          // the next row FetchRow hands out; -1 while there is none
};

class CSQLiteDatabase {
public:
    CSQLiteDatabase();
    CSQLiteDatabase(const CSQLiteDatabase&) = delete;
    CSQLiteDatabase& operator=(const CSQLiteDatabase&) = delete;
    virtual ~CSQLiteDatabase();

    // Opens an existing database file for reading and writing (for reading
    // only when the file is write-protected). A name that is not a file fails;
    // no file is ever created here. An open file is closed first.
    BOOL Open(LPCTSTR lpszFileName);
    // Commits a transaction that is still open, then closes the file.
    void Close();
    BOOL IsOpen() const { return m_pConnection != nullptr; }

    // Transactions. Each returns SQLite's result code, 0 for success; on a
    // closed connection they do nothing and return 0.
    int Begin();
    int Commit();
    int Rollback();
    BOOL InTransaction() const { return m_bTransaction; }

    // Runs the statement (or the statements, one after the other) with the
    // values bound to its "?" in order, and collects every row. Null on
    // failure; the caller releases a result with FreeResult.
    SQLiteResult* Query(LPCTSTR lpszStatement, const SQLiteValues& values = {});
    // As Query, for statements whose rows nobody reads.
    BOOL Execute(LPCTSTR lpszStatement, const SQLiteValues& values = {});

    CString GetErrorMessage() const { return m_strLastError; }

    static void FreeResult(SQLiteResult* pResult) { delete pResult; }
    int GetRowCount(const SQLiteResult* pResult) const;
    // The row at the result's cursor, moving the cursor on; null after the last.
    const SQLiteRow* FetchRow(SQLiteResult* pResult) const;
    // The index of the first column of that name, compared byte for byte; -1
    // when there is none.
    static int GetColumnIndex(const SQLiteResult* pResult, LPCTSTR lpszName);
    // The key of the row the last INSERT made; -1 when closed.
    int GetLastInsertRowId() const;

private:
    int RunControl(LPCTSTR lpszStatement);
    BOOL Run(LPCTSTR lpszStatement, const SQLiteValues& values, SQLiteResult* pResult);
    void KeepError(LPCTSTR lpszText) { m_strLastError = lpszText; }
    void KeepConnectionError();

    BOOL m_bTransaction = FALSE;
    sqlite3* m_pConnection = nullptr;
    CString m_strLastError;
};
