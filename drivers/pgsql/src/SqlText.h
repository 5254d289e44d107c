// Writing names and values into PostgreSQL statements.
//
// Statement templates carry their own quotes ("DROP TABLE \"%s\".\"%s\"",
// "... WHERE relname = '%s'"), so the helpers here return what goes between
// them: IdentBody doubles the double quotes inside a name, LiteralBody
// escapes a value for a single-quoted literal. Literals are written for
// standard_conforming_strings = on, which the driver sets on every
// connection: a backslash is an ordinary character and only the quote is
// doubled.
#pragma once

#include "base/Collections.h"
#include "base/String.h"
#include "drivers/TextBuffer.h"
#include "drivers/Toolkit.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace brennet {

// What goes between the double quotes of an identifier.
CString IdentBody(const char* pszName);
// The identifier complete with its double quotes.
CString QuoteIdent(const char* pszName);
// "schema"."name", or "name" alone when the schema is empty.
CString QualifiedName(const char* pszSchema, const char* pszName);

// What goes between the single quotes of a literal. With a connection the
// client library escapes it for the connection's encoding (and refuses an
// invalid multibyte sequence, which then comes back as an empty text with
// bOk false); without one the quotes are doubled.
CString LiteralBody(PGconn* pConn, const char* pszText, bool* pbOk = nullptr);
// The literal complete with its single quotes.
CString QuoteLiteral(PGconn* pConn, const char* pszText);
// Appends the literal body of (pch, n) to out: quotes doubled. The text is
// what the server sent, so it is valid in the connection's encoding.
void AppendLiteralBody(CTextBuffer& out, const char* pch, size_t n);

// Appends (pch, n) to out as one value of COPY's text format: the backslash,
// tab, line feed and carriage return become \\, \t, \n and \r, so the value
// cannot end its column or row, nor read as the NULL marker \N or the end
// marker \. ; every other byte stands as it is.
void AppendCopyValue(CTextBuffer& out, const char* pch, size_t n);

// A name written by the user or read from the catalog that may already be a
// schema-qualified, quoted name ("\"s\".\"f\""): kept as it is when it is a
// well-formed chain of quoted identifiers, else quoted as one identifier.
bool IsQuotedNameChain(const char* pszText);
CString QuoteNameOrChain(const char* pszText);

// Whether the text holds one statement at most: no semicolon outside
// literals (E'' ones with backslash escapes), quoted names, comments
// (nested block comments too) and dollar-quoted bodies, but trailing ones.
bool IsSingleStatement(const char* pszSQL);
// Whether a statement only reads: its first word (after blanks, comments
// and opening parentheses) is SELECT, VALUES, TABLE, SHOW or FETCH, and no
// INTO, FOR UPDATE or FOR SHARE... follows that could make it write or
// lock. A function the statement calls may still write; callers use this
// only to decide whether stopping the statement early is harmless.
bool IsReadingStatement(const char* pszSQL);

// A function body between dollar quotes whose tag the body does not hold.
CString DollarQuote(const CString& strBody);

// A number as the server writes one ("12", "-3.5", "1e+06"): safe to write
// without quotes. Money, NaN and Infinity are not.
bool IsPlainNumber(const char* pszText);

// A default the user typed that is already SQL rather than a value:
// a function call (nextval(...), now()), a cast, a quoted literal, or one of
// the SQL value keywords (CURRENT_TIMESTAMP, NULL ...). Such a default is
// written as it stands; any other default of a quoted type becomes a literal.
bool IsExpressionDefault(const CString& strDefault);

using ::CommentText;  // drivers/Toolkit.h

using ::SplitColsArray;  // drivers/Toolkit.h
// Up to nCount numbers separated by blanks ("23 25"), padded with "0".
// False, with the reason, on anything else.
bool ParseNumericArray(const char* pszText, int nCount, std::vector<CString>& out, CString& strError);

} // namespace brennet
