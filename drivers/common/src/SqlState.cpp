#include "drivers/SqlState.h"

#include <cstring>

int SqlStateCategory(const char* pszSqlState)
{
    if (!pszSqlState || std::strlen(pszSqlState) < 2)
        return DBERROR_STATEMENT;
    if (std::strncmp(pszSqlState, "08", 2) == 0)
        return DBERROR_CONNECTION;
    if (std::strncmp(pszSqlState, "25", 2) == 0 || std::strncmp(pszSqlState, "40", 2) == 0)
        return DBERROR_TRANSACTION;
    return DBERROR_STATEMENT;
}
