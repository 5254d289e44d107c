#include "catalog/SQLiteDatabase.h"

#include <sqlite3.h>

namespace {

const char kNotOpened[] = "Database is not Opened.";

// How long a statement waits for another program's lock on the file before
// it gives up with "database is locked". Another program's write of a few
// rows is over in far less; a lock held longer than this is not going away
// while the user waits.
constexpr int kBusyTimeoutMs = 250;

// The statement finalizer for every way out of Run.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

} // namespace

LPCTSTR SQLiteRow::operator[](int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCellCount() || m_cells[size_t(nIndex)].null)
        return nullptr;
    return m_cells[size_t(nIndex)].text;
}

CSQLiteDatabase::CSQLiteDatabase() = default;

CSQLiteDatabase::~CSQLiteDatabase()
{
    Close();
}

BOOL CSQLiteDatabase::Open(LPCTSTR lpszFileName)
{
    Close();
    // No SQLITE_OPEN_CREATE: a wrong path must fail, not leave an empty
    // database behind that then fails every check.
    sqlite3* pConnection = nullptr;
    int rc = sqlite3_open_v2(lpszFileName ? lpszFileName : "", &pConnection,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        KeepError(pConnection ? sqlite3_errmsg(pConnection) : sqlite3_errstr(rc));
        sqlite3_close(pConnection);
        return FALSE;
    }
    sqlite3_busy_timeout(pConnection, kBusyTimeoutMs);
    m_pConnection = pConnection;
    m_bTransaction = FALSE;
    return TRUE;
}

void CSQLiteDatabase::Close()
{
    if (!m_pConnection)
        return;
    if (m_bTransaction)
        Commit();
    // A commit that failed leaves the transaction open; closing then rolls
    // it back, which is the only safe end for it.
    sqlite3_close_v2(m_pConnection);
    m_pConnection = nullptr;
    m_bTransaction = FALSE;
}

int CSQLiteDatabase::Begin()
{
    if (!m_pConnection)
        return 0;
    int rc = RunControl("begin");
    m_bTransaction = !sqlite3_get_autocommit(m_pConnection);
    return rc;
}

int CSQLiteDatabase::Commit()
{
    if (!m_pConnection)
        return 0;
    int rc = RunControl("commit");
    // A commit that could not get its lock leaves the transaction open, for
    // the caller to roll back.
    m_bTransaction = !sqlite3_get_autocommit(m_pConnection);
    return rc;
}

int CSQLiteDatabase::Rollback()
{
    if (!m_pConnection)
        return 0;
    // SQLite rolls a transaction back by itself after some errors (a full
    // disk, for one); a rollback with nothing left to roll back is no
    // failure then.
    int rc = sqlite3_get_autocommit(m_pConnection) ? SQLITE_OK : RunControl("rollback");
    m_bTransaction = !sqlite3_get_autocommit(m_pConnection);
    return rc;
}

int CSQLiteDatabase::RunControl(LPCTSTR lpszStatement)
{
    char* pszError = nullptr;
    int rc = sqlite3_exec(m_pConnection, lpszStatement, nullptr, nullptr, &pszError);
    if (rc != SQLITE_OK)
        KeepError(pszError ? pszError : sqlite3_errmsg(m_pConnection));
    sqlite3_free(pszError);
    return rc;
}

SQLiteResult* CSQLiteDatabase::Query(LPCTSTR lpszStatement, const SQLiteValues& values)
{
    if (!m_pConnection) {
        KeepError(kNotOpened);
        return nullptr;
    }
    auto* pResult = new SQLiteResult;
    if (!Run(lpszStatement, values, pResult)) {
        FreeResult(pResult);
        return nullptr;
    }
    return pResult;
}

BOOL CSQLiteDatabase::Execute(LPCTSTR lpszStatement, const SQLiteValues& values)
{
    if (!m_pConnection) {
        KeepError(kNotOpened);
        return FALSE;
    }
    return Run(lpszStatement, values, nullptr);
}

void CSQLiteDatabase::KeepConnectionError()
{
    KeepError(sqlite3_errmsg(m_pConnection));
}

// Runs every statement of the text in turn. Each statement takes as many of
// the values as it has "?" marks, so a text of two statements binds the
// first values to the first one. Rows are collected from whichever statement
// yields columns first; the others must not yield any.
BOOL CSQLiteDatabase::Run(LPCTSTR lpszStatement, const SQLiteValues& values, SQLiteResult* pResult)
{
    const char* pszNext = lpszStatement ? lpszStatement : "";
    size_t nextValue = 0;
    while (*pszNext) {
        StatementGuard guard;
        const char* pszTail = nullptr;
        if (sqlite3_prepare_v2(m_pConnection, pszNext, -1, &guard.statement, &pszTail) != SQLITE_OK) {
            KeepConnectionError();
            return FALSE;
        }
        pszNext = pszTail;
        if (!guard.statement)  // only blanks or comments were left
            continue;

        int nParameters = sqlite3_bind_parameter_count(guard.statement);
        if (nextValue + size_t(nParameters) > values.size()) {
            KeepError("The statement has more \"?\" marks than values were given.");
            return FALSE;
        }
        for (int i = 1; i <= nParameters; ++i) {
            const SQLiteValue& value = values[nextValue++];
            int rc = SQLITE_OK;
            switch (value.GetKind()) {
            case SQLiteValue::Kind::null:
                rc = sqlite3_bind_null(guard.statement, i);
                break;
            case SQLiteValue::Kind::integer:
                rc = sqlite3_bind_int(guard.statement, i, value.GetInteger());
                break;
            case SQLiteValue::Kind::text:
                rc = sqlite3_bind_text(guard.statement, i, value.GetText(), value.GetText().GetLength(),
                                       SQLITE_TRANSIENT);
                break;
            }
            if (rc != SQLITE_OK) {
                KeepConnectionError();
                return FALSE;
            }
        }

        int nColumns = sqlite3_column_count(guard.statement);
        bool collect = pResult && nColumns > 0 && pResult->ColumnCount < 0;
        if (collect) {
            // Known before the first step, so a query without rows still
            // names its columns.
            pResult->ColumnCount = nColumns;
            pResult->Columns.reserve(size_t(nColumns));
            for (int i = 0; i < nColumns; ++i)
                pResult->Columns.emplace_back(sqlite3_column_name(guard.statement, i));
        }
        for (;;) {
            int rc = sqlite3_step(guard.statement);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                KeepConnectionError();
                return FALSE;
            }
            if (!collect)
                continue;
            SQLiteRow row;
            row.m_cells.resize(size_t(nColumns));
            for (int i = 0; i < nColumns; ++i) {
                if (sqlite3_column_type(guard.statement, i) == SQLITE_NULL)
                    continue;
                auto* pText = reinterpret_cast<const char*>(sqlite3_column_text(guard.statement, i));
                int nBytes = sqlite3_column_bytes(guard.statement, i);
                row.m_cells[size_t(i)].text = CString(pText ? pText : "", nBytes);
                row.m_cells[size_t(i)].null = false;
            }
            pResult->Rows.push_back(std::move(row));
            pResult->RowCount = int(pResult->Rows.size());
            pResult->FetchCursor = 0;
        }
    }
    if (nextValue != values.size()) {
        KeepError("More values were given than the statement has \"?\" marks.");
        return FALSE;
    }
    return TRUE;
}

int CSQLiteDatabase::GetRowCount(const SQLiteResult* pResult) const
{
    if (!m_pConnection || !pResult)
        return 0;
    return pResult->RowCount;
}

const SQLiteRow* CSQLiteDatabase::FetchRow(SQLiteResult* pResult) const
{
    if (!m_pConnection || !pResult)
        return nullptr;
    if (pResult->FetchCursor < 0 || pResult->FetchCursor >= pResult->RowCount)
        return nullptr;
    return &pResult->Rows[size_t(pResult->FetchCursor++)];
}

int CSQLiteDatabase::GetColumnIndex(const SQLiteResult* pResult, LPCTSTR lpszName)
{
    if (!pResult || !lpszName)
        return -1;
    for (int i = 0; i < int(pResult->Columns.size()); ++i)
        if (pResult->Columns[size_t(i)] == lpszName)
            return i;
    return -1;
}

int CSQLiteDatabase::GetLastInsertRowId() const
{
    if (!m_pConnection)
        return -1;
    return int(sqlite3_last_insert_rowid(m_pConnection));
}
