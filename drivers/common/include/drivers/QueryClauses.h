// The clauses a driver adds to the SELECT it builds for a table the program
// browses with a filter and a sort (DBQUERY_BUILD_STATEMENT). The layout is
// the same for every engine; each names the columns its own way.
//
// Compiled into each plug-in with driver-common, like CDBApiBase.
#pragma once

#include "corvale/QueryMetadata.h"

#include <functional>

// "\nWHERE\n\t<column><condition> AND \n\t..." and then
// "\nORDER BY\n\t<column>[ DESC],\n\t...", each left out when the query
// has none. The conditions are SQL the user wrote in the filter and go in
// as they are; only the column names pass through quoteName.
CString FilterAndOrderClauses(const CDBQuery& query, const std::function<CString(const CString&)>& quoteName);

// How an engine writes a page of rows: "LIMIT <count> OFFSET <first>" or
// MySQL's "LIMIT <first>, <count>".
enum class LimitSyntax { CountOffset, OffsetComma };
// "\nLIMIT ..." for the query's row limit and offset; empty without a limit.
CString LimitClause(const CDBQuery& query, LimitSyntax syntax);
