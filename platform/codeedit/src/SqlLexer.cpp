#include "SqlLexer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

namespace codeedit {

namespace {

const char* const kKeywords[] = {
    "ABORT", "ACTION", "ADD", "AFTER", "AGGREGATE", "ALL", "ALTER", "ANALYZE", "AND", "ANY", "AS", "ASC",
    "AUTO_INCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BIGINT", "BINARY", "BLOB", "BOOLEAN", "BOTH", "BY",
    "CASCADE", "CASE", "CAST", "CHAR", "CHARACTER", "CHARSET", "CHECK", "CLUSTER", "COLLATE", "COLUMN",
    "COMMENT", "COMMIT", "CONSTRAINT", "COPY", "CREATE", "CROSS", "CURRENT", "CURSOR", "DATABASE", "DATE",
    "DATETIME", "DECIMAL", "DECLARE", "DEFAULT", "DEFERRABLE", "DELETE", "DELIMITER", "DESC", "DESCRIBE",
    "DISTINCT", "DO", "DOMAIN", "DOUBLE", "DROP", "EACH", "ELSE", "ELSIF", "END", "ENGINE", "ENUM", "ESCAPE",
    "EXCEPT", "EXCEPTION", "EXECUTE", "EXISTS", "EXPLAIN", "FALSE", "FETCH", "FLOAT", "FOR", "FOREIGN",
    "FROM", "FULL", "FUNCTION", "GRANT", "GROUP", "HAVING", "IF", "ILIKE", "IN", "INDEX", "INHERITS",
    "INNER", "INSERT", "INT", "INTEGER", "INTERSECT", "INTERVAL", "INTO", "IS", "JOIN", "KEY", "KEYS",
    "LANGUAGE", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCK", "LONGTEXT", "LOOP", "MEDIUMTEXT", "NATURAL",
    "NOT", "NOTHING", "NULL", "NUMERIC", "OFFSET", "OIDS", "ON", "ONLY", "OR", "ORDER", "OUTER", "OWNER",
    "PERFORM", "PRIMARY", "PRIVILEGES", "PROCEDURE", "PUBLIC", "RAISE", "REAL", "RECORD", "REFERENCES",
    "REINDEX", "RENAME", "REPLACE", "RESTRICT", "RETURN", "RETURNING", "RETURNS", "REVOKE", "RIGHT",
    "ROLE", "ROLLBACK", "ROW", "ROWS", "RULE", "SCHEMA", "SELECT", "SEQUENCE", "SERIAL", "SESSION", "SET",
    "SETOF", "SHOW", "SMALLINT", "SOME", "START", "TABLE", "TEMP", "TEMPORARY", "TEXT", "THEN", "TIME",
    "TIMESTAMP", "TINYINT", "TO", "TRAILING", "TRANSACTION", "TRIGGER", "TRUE", "TRUNCATE", "TYPE",
    "UNION", "UNIQUE", "UNLOCK", "UNSIGNED", "UPDATE", "USE", "USER", "USING", "VACUUM", "VALUES",
    "VARCHAR", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "WITHOUT", "WORK", "ZEROFILL",
};

struct KeywordSet {
    std::unordered_set<std::string> words;
    KeywordSet()
    {
        for (const char* k : kKeywords)
            words.insert(k);
    }
};

const KeywordSet& Keywords()
{
    static const KeywordSet set;
    return set;
}

// The tags of dollar quotes met so far ("$$" is tag 0, the empty one).
std::vector<std::string>& Tags()
{
    static std::vector<std::string> tags{std::string()};
    return tags;
}

uint32_t TagIndex(std::string_view tag)
{
    auto& tags = Tags();
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag)
            return uint32_t(i);
    tags.emplace_back(tag);
    return uint32_t(tags.size() - 1);
}

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameByte(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// A dollar-quote opening "$tag$" at i: its length, 0 when there is none.
size_t DollarTag(std::string_view s, size_t i)
{
    if (s[i] != '$')
        return 0;
    size_t j = i + 1;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
        return 0;  // $1 is a parameter
    while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
        ++j;
    return j < s.size() && s[j] == '$' ? j - i + 1 : 0;
}

void Add(std::vector<Token>* tokens, size_t start, size_t end, int kind)
{
    if (tokens && end > start)
        tokens->push_back({int(start), int(end - start), kind});
}

// From i inside an open string or comment: where it ends on this line
// (npos: it stays open), for the state's mode.
size_t CloseOf(std::string_view s, size_t i, const LexState& st)
{
    switch (st.mode) {
    case LexBlockComment: {
        size_t e = s.find("*/", i);
        return e == std::string_view::npos ? e : e + 2;
    }
    case LexSingleQuote:
    case LexDoubleQuote:
    case LexBackQuote: {
        const char q = st.mode == LexSingleQuote ? '\'' : st.mode == LexDoubleQuote ? '"' : '`';
        for (; i < s.size(); ++i) {
            if (s[i] == '\\' && q != '`') {
                ++i;
                continue;
            }
            if (s[i] == q)
                return i + 1;
        }
        return std::string_view::npos;
    }
    case LexDollar: {
        const std::string close = "$" + Tags()[st.tag] + "$";
        size_t e = s.find(close, i);
        return e == std::string_view::npos ? e : e + close.size();
    }
    }
    return i;
}

int KindOfMode(uint8_t mode)
{
    switch (mode) {
    case LexBlockComment:
        return CE_TOKEN_COMMENT;
    case LexBackQuote:
        return CE_TOKEN_QUOTEDNAME;
    default:
        return CE_TOKEN_STRING;
    }
}

} // namespace

bool IsKeyword(std::string_view word)
{
    if (word.empty() || word.size() > 20)
        return false;
    std::string upper(word);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return Keywords().words.count(upper) != 0;
}

LexState LexLine(std::string_view s, LexState st, std::vector<Token>* tokens)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        if (st.mode != LexNormal) {
            const size_t e = CloseOf(s, i, st);
            if (e == std::string_view::npos) {
                Add(tokens, i, n, KindOfMode(st.mode));
                return st;
            }
            Add(tokens, i, e, KindOfMode(st.mode));
            st = {};
            i = e;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const char next = i + 1 < n ? s[i + 1] : '\0';
        if (c == ' ' || c == '\t') {
            ++i;
        } else if ((c == '-' && next == '-') || c == '#') {
            Add(tokens, i, n, CE_TOKEN_COMMENT);
            return st;
        } else if (c == '/' && next == '*') {
            st.mode = LexBlockComment;
            const size_t e = CloseOf(s, i + 2, st);
            const size_t stop = e == std::string_view::npos ? n : e;
            Add(tokens, i, stop, CE_TOKEN_COMMENT);
            if (e == std::string_view::npos)
                return st;
            st = {};
            i = e;
        } else if (c == '\'' || c == '"' || c == '`') {
            st.mode = c == '\'' ? LexSingleQuote : c == '"' ? LexDoubleQuote : LexBackQuote;
            const size_t e = CloseOf(s, i + 1, st);
            const size_t stop = e == std::string_view::npos ? n : e;
            Add(tokens, i, stop, KindOfMode(st.mode));
            if (e == std::string_view::npos)
                return st;
            st = {};
            i = e;
        } else if (size_t tag = DollarTag(s, i)) {
            st.mode = LexDollar;
            st.tag = TagIndex(s.substr(i + 1, tag - 2));
            const size_t e = CloseOf(s, i + tag, st);
            const size_t stop = e == std::string_view::npos ? n : e;
            Add(tokens, i, stop, CE_TOKEN_STRING);
            if (e == std::string_view::npos)
                return st;
            st = {};
            i = e;
        } else if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(next)))) {
            size_t j = i + 1;
            if (c == '0' && (next == 'x' || next == 'X'))
                j = i + 2;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.'))
                ++j;
            Add(tokens, i, j, CE_TOKEN_NUMBER);
            i = j;
        } else if (IsNameStart(c)) {
            size_t j = i + 1;
            while (j < n && IsNameByte(static_cast<unsigned char>(s[j])))
                ++j;
            if (IsKeyword(s.substr(i, j - i)))
                Add(tokens, i, j, CE_TOKEN_KEYWORD);
            i = j;
        } else if (std::strchr("+-*/%=<>!|&^~()[]{},;:.?@", c)) {
            size_t j = i + 1;
            Add(tokens, i, j, CE_TOKEN_OPERATOR);
            i = j;
        } else {
            ++i;
        }
    }
    return st;
}

} // namespace codeedit
