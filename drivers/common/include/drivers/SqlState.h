// The kind of failure a SQLSTATE names, for the drivers of engines that send
// one. The class (the first two characters) decides: 08 is the connection,
// 25 and 40 the transaction (a statement in a failed transaction, a
// serialization failure, a deadlock), everything else the statement.
#pragma once

#include "corvale/DriverError.h"

int SqlStateCategory(const char* pszSqlState);
