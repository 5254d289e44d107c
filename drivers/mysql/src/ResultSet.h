// CMySQLResult: the result handle the driver gives its callers.
//
// Callers hold it as an opaque pointer and hand it back for every row. The
// rows come from the server as the client library streams them
// (mysql_use_result) and are kept in the handle's block store as they are
// read, so any row read can be reached again by its number; the rest is read
// when a caller asks for it (drivers/ResultStream.h). Until the last row is
// read the connection can run nothing else: the driver reads the rest before
// its next statement.
//
// How each column's values are carried into a row (its type code, flags and
// value kind) is worked out once per result, on the first fetch.
#pragma once

#include "TypeTable.h"
#include "base/String.h"
#include "drivers/DBApiBase.h"

#include <mysql.h>

#include <functional>
#include <memory>
#include <vector>

namespace tambrel {

struct ResultDeleter {
    void operator()(MYSQL_RES* pResult) const { mysql_free_result(pResult); }
};
// A result the driver reads for itself and frees when done.
using ResultPtr = std::unique_ptr<MYSQL_RES, ResultDeleter>;

// The driver's connection: owns the MYSQL handle (closed when it goes or is
// reset) and reads as the MYSQL* it holds, so that it goes to the client
// library's calls as it stands.
class CMySQLHandle {
public:
    CMySQLHandle() = default;
    CMySQLHandle(const CMySQLHandle&) = delete;
    CMySQLHandle& operator=(const CMySQLHandle&) = delete;
    ~CMySQLHandle() { reset(); }

    operator MYSQL*() const { return m_pConnection; }
    MYSQL* get() const { return m_pConnection; }
    void reset(MYSQL* pConnection = nullptr)
    {
        if (m_pConnection)
            mysql_close(m_pConnection);
        m_pConnection = pConnection;
    }

private:
    MYSQL* m_pConnection = nullptr;
};

// The position of the result column of that name (letters in any case), or
// -1. Catalog statements are read by column name: servers have added and
// moved columns over the versions.
int ColumnIndex(MYSQL_RES* pResult, const char* pszName);
// The value at a position of a row as text: empty for NULL and for -1.
CString RowText(MYSQL_ROW row, int nColumn);
// Whether the value at the position is NULL (or the position is -1).
bool RowIsNull(MYSQL_ROW row, int nColumn);

// One result column as FetchRow describes it in a row.
struct ResultColumn {
    CString Name;
    CString Table;
    CString TypeName;
    int TypeCode = kTypeUnknown;
    int Flags = 0;                   // DBFIELD_... bits other than NULL
    ValueKind Kind = ValueKind::Text;
};

class CMySQLResult : public CDriverStream {
public:
    // pOnError reports the connection's error through the driver's helper.
    CMySQLResult(MYSQL_RES* pResult, MYSQL* pConnection, std::function<void()> onError);
    ~CMySQLResult() override;
    CMySQLResult(const CMySQLResult&) = delete;
    CMySQLResult& operator=(const CMySQLResult&) = delete;

    // Frees the client library's result (the connection is about to close);
    // the handle stays valid and reads as empty.
    void Release();

    MYSQL_RES* Result() const { return m_pResult; }
    unsigned int FieldCount() const;
    const MYSQL_FIELD* Field(unsigned int nField) const;

    const std::vector<ResultColumn>& Columns();

protected:
    State ReadRows(drivers::CRowBlockStore& store, size_t nRows) override;
    void Discard() override;

private:
    MYSQL_RES* m_pResult;
    MYSQL* m_pConnection;
    std::function<void()> m_OnError;
    std::vector<drivers::RawValue> m_RowValues;
    std::vector<ResultColumn> m_Columns;
};

} // namespace tambrel
