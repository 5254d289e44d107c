// CMySQLResult: the result handle the driver gives its callers.
//
// Callers hold it as an opaque pointer and hand it back for every row. The
// cursor seeks before every fetch, and the client library can only reach a
// stored row by walking from the first one, so the handle remembers where
// every kSeekStride-th row starts: a seek to the row being read next costs
// nothing, any other seek at most kSeekStride steps.
//
// How each column's values are carried into a row (its type code, flags and
// value kind) is worked out once per result, on the first fetch.
#pragma once

#include "TypeTable.h"
#include "base/String.h"

#include <mysql.h>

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

class CMySQLResult {
public:
    CMySQLResult(MYSQL_RES* pResult, bool bStored);
    ~CMySQLResult();
    CMySQLResult(const CMySQLResult&) = delete;
    CMySQLResult& operator=(const CMySQLResult&) = delete;

    // Frees the client library's result (the connection is about to close);
    // the handle stays valid and reads as empty.
    void Release();

    MYSQL_RES* Result() const { return m_pResult; }
    bool IsStored() const { return m_bStored; }
    unsigned int FieldCount() const;
    // Rows of a stored result; a streamed result does not know its rows.
    unsigned long long RowCount() const;
    const MYSQL_FIELD* Field(unsigned int nField) const;

    // The row after the last one read, or null at the end.
    MYSQL_ROW Next();
    unsigned long* Lengths() const;
    // The index of the row Next() reads.
    unsigned long long Position() const { return m_nPosition; }
    // Makes `nRow` the row Next() reads. A streamed result can go no other
    // way than forward: FALSE when the row is behind.
    BOOL Seek(unsigned long long nRow);

    const std::vector<ResultColumn>& Columns();

private:
    static const unsigned long long kSeekStride = 64;

    MYSQL_RES* m_pResult;
    bool m_bStored;
    unsigned long long m_nPosition = 0;
    std::vector<MYSQL_ROW_OFFSET> m_RowStarts;  // where rows 0, stride, 2 stride... begin
    std::vector<ResultColumn> m_Columns;
};

} // namespace tambrel
