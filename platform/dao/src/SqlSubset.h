// The statements the layer runs, parsed into names and literal values.
//
// The parser knows exactly three forms (keywords in any case, an optional
// closing semicolon):
//
//     SELECT * FROM name
//     DELETE [*] FROM name
//     INSERT INTO name [(column, ...)] VALUES (value, ...)
//
// Names are bare words (letters, digits, _ $ # @ . and any UTF-8
// character), [bracketed] or `back-quoted`. Values are NULL, TRUE, FALSE,
// numbers, 'text' and "text" (a doubled quote stands for one) and #dates#.
// The literals stay text: they are bound to their fields by type later, and
// never pasted into another statement.
#pragma once

#include "base/String.h"

#include <vector>

namespace dao {

struct SqlLiteral {
    enum Kind { Null, Number, Text, Boolean, Date };
    Kind kind = Null;
    CString text;  // the value without quotes; "1"/"0" for booleans
};

struct SqlStatement {
    enum Kind { Select, Delete, Insert };
    Kind kind = Select;
    CString table;
    std::vector<CString> columns;  // empty: every field in order
    std::vector<SqlLiteral> values;
};

// Throws a CDaoException (DAO_ERR_SQL_SYNTAX) that quotes the statement and
// says where it stops making sense.
SqlStatement ParseSql(const CString& strSql);

}  // namespace dao
