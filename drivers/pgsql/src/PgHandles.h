// Owning handles for the client library's connections and results.
#pragma once

#include <libpq-fe.h>

#include <memory>

namespace brennet {

struct PgResultDeleter {
    void operator()(PGresult* pResult) const { PQclear(pResult); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

struct PgConnDeleter {
    void operator()(PGconn* pConn) const { PQfinish(pConn); }
};
using PgConn = std::unique_ptr<PGconn, PgConnDeleter>;

// The value at (row, column) as text; "" for NULL and past the end.
inline const char* Value(const PgResult& result, int nRow, int nColumn)
{
    if (!result || nRow >= PQntuples(result.get()) || nColumn >= PQnfields(result.get()))
        return "";
    return PQgetvalue(result.get(), nRow, nColumn);
}

inline int Rows(const PgResult& result)
{
    return result ? PQntuples(result.get()) : 0;
}

} // namespace brennet
