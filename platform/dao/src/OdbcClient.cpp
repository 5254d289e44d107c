#include "OdbcClient.h"

#include "dao/DaoConstants.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace dao::odbc {

namespace {

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string text;
    for (SQLSMALLINT i = 1; i <= 5; ++i) {
        SQLCHAR state[6] = {}, message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length)))
            break;
        if (!text.empty())
            text += " ";
        text += reinterpret_cast<char*>(message);
        text += std::string(" (") + reinterpret_cast<char*>(state) + ")";
    }
    return text.empty() ? "no diagnostic" : text;
}

short DaoTypeOf(SQLSMALLINT sqlType, long size)
{
    switch (sqlType) {
    case SQL_BIT: return dbBoolean;
    case SQL_TINYINT: return dbByte;
    case SQL_SMALLINT: return dbInteger;
    case SQL_INTEGER: return dbLong;
    case SQL_BIGINT: return dbBigInt;
    case SQL_REAL: return dbSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return dbDouble;
    case SQL_NUMERIC: return dbNumeric;
    case SQL_DECIMAL: return dbDecimal;
    case SQL_CHAR:
    case SQL_WCHAR:
    case SQL_VARCHAR:
    case SQL_WVARCHAR: return size > 0 && size <= 255 ? dbText : dbMemo;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return dbMemo;
    case SQL_TYPE_DATE:
    case SQL_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return dbDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return dbTime;
    case SQL_BINARY: return dbBinary;
    case SQL_VARBINARY: return size > 0 && size <= 255 ? dbVarBinary : dbLongBinary;
    case SQL_LONGVARBINARY: return dbLongBinary;
    case SQL_GUID: return dbGUID;
    default: return dbText;
    }
}

SQLSMALLINT ParameterType(short daoType)
{
    switch (daoType) {
    case dbBoolean: return SQL_BIT;
    case dbByte:
    case dbInteger: return SQL_SMALLINT;
    case dbLong: return SQL_INTEGER;
    case dbBigInt: return SQL_BIGINT;
    case dbCurrency:
    case dbNumeric:
    case dbDecimal: return SQL_DECIMAL;
    case dbSingle: return SQL_REAL;
    case dbDouble:
    case dbFloat: return SQL_DOUBLE;
    case dbDate:
    case dbTimeStamp: return SQL_TYPE_TIMESTAMP;
    case dbTime: return SQL_TYPE_TIME;
    case dbMemo: return SQL_LONGVARCHAR;
    case dbBinary:
    case dbVarBinary:
    case dbLongBinary: return SQL_LONGVARBINARY;
    default: return SQL_VARCHAR;
    }
}

class Statement {
public:
    explicit Statement(SQLHDBC dbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt)))
            throw OdbcError("the source refused a statement: " + Diagnostics(SQL_HANDLE_DBC, dbc));
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT Handle() const { return m_stmt; }
    void Check(SQLRETURN rc, const std::string& what) const
    {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw OdbcError(what + " failed: " + Diagnostics(SQL_HANDLE_STMT, m_stmt));
    }
    bool Fetch()
    {
        SQLRETURN rc = SQLFetch(m_stmt);
        if (rc == SQL_NO_DATA)
            return false;
        Check(rc, "reading a row");
        return true;
    }
    bool Text(SQLUSMALLINT n, std::string& out, bool binary = false)
    {
        out.clear();
        char buffer[8192];
        for (;;) {
            SQLLEN got = 0;
            SQLRETURN rc = SQLGetData(m_stmt, n, binary ? SQL_C_BINARY : SQL_C_CHAR, buffer, sizeof buffer, &got);
            if (rc == SQL_NO_DATA)
                break;
            Check(rc, "reading a value");
            if (got == SQL_NULL_DATA)
                return false;
            const size_t room = binary ? sizeof buffer : sizeof buffer - 1;
            const size_t size = (got == SQL_NO_TOTAL || size_t(got) > room) ? room : size_t(got);
            out.append(buffer, size);
            if (rc == SQL_SUCCESS)
                break;
        }
        return true;
    }
    long Integer(SQLUSMALLINT n, long fallback = 0)
    {
        std::string text;
        return Text(n, text) && !text.empty() ? atol(text.c_str()) : fallback;
    }

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

SQLCHAR* Chars(const std::string& s)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

class QueryCursor : public Cursor {
public:
    QueryCursor(SQLHDBC dbc, const std::string& sql, std::vector<bool> binary)
        : m_statement(dbc), m_binary(std::move(binary))
    {
        m_statement.Check(SQLExecDirect(m_statement.Handle(), Chars(sql), SQL_NTS), "reading the rows");
    }
    bool Fetch() override { return m_statement.Fetch(); }
    bool Value(int n, std::string& out) override
    {
        return m_statement.Text(SQLUSMALLINT(n + 1), out, size_t(n) < m_binary.size() && m_binary[size_t(n)]);
    }

private:
    Statement m_statement;
    std::vector<bool> m_binary;
};

}  // namespace

struct Connection::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    ~Handles()
    {
        if (connected)
            SQLDisconnect(dbc);
        if (dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

Connection::Connection(const std::string& text, bool bReadOnly) : m_handles(std::make_unique<Handles>())
{
    Handles& h = *m_handles;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.env)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(h.env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h.env, &h.dbc)))
        throw OdbcError("the ODBC driver manager cannot be started");
    if (bReadOnly)
        SQLSetConnectAttr(h.dbc, SQL_ATTR_ACCESS_MODE, (SQLPOINTER)SQL_MODE_READ_ONLY, 0);
    SQLCHAR out[2048];
    SQLSMALLINT outLength = 0;
    if (!SQL_SUCCEEDED(SQLDriverConnect(h.dbc, nullptr, Chars(text), SQL_NTS, out, sizeof out, &outLength,
                                        SQL_DRIVER_NOPROMPT)))
        throw OdbcError(Diagnostics(SQL_HANDLE_DBC, h.dbc));
    h.connected = true;
    SQLCHAR info[16] = {};
    SQLSMALLINT length = 0;
    m_quote = "\"";
    if (SQL_SUCCEEDED(SQLGetInfo(h.dbc, SQL_IDENTIFIER_QUOTE_CHAR, info, sizeof info, &length)))
        m_quote = info[0] == ' ' ? "" : reinterpret_cast<char*>(info);
    memset(info, 0, sizeof info);
    if (SQL_SUCCEEDED(SQLGetInfo(h.dbc, SQL_SEARCH_PATTERN_ESCAPE, info, sizeof info, &length)))
        m_escape = reinterpret_cast<char*>(info);
}

Connection::~Connection() = default;

std::string Connection::QuoteName(const std::string& name) const
{
    if (m_quote.empty())
        return name;
    std::string out = m_quote;
    for (char ch : name) {
        out += ch;
        if (std::string(1, ch) == m_quote)
            out += ch;
    }
    return out + m_quote;
}

std::vector<TableInfo> Connection::Tables()
{
    Statement st(m_handles->dbc);
    st.Check(SQLTables(st.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, Chars("TABLE,VIEW,SYSTEM TABLE"), SQL_NTS),
             "listing the tables");
    std::vector<TableInfo> tables;
    while (st.Fetch()) {
        TableInfo t;
        st.Text(2, t.schema);
        st.Text(3, t.table);
        st.Text(4, t.type);
        tables.push_back(t);
    }
    return tables;
}

std::vector<ColumnInfo> Connection::Columns(const std::string& schema, const std::string& table)
{
    // The catalog arguments are patterns: each one is made to match only itself.
    auto pattern = [this](const std::string& s) {
        std::string out;
        for (char ch : s) {
            if (!m_escape.empty() && (ch == '_' || ch == '%' || std::string(1, ch) == m_escape))
                out += m_escape;
            out += ch;
        }
        return out;
    };
    const std::string schemaPattern = pattern(schema), tablePattern = pattern(table);
    Statement st(m_handles->dbc);
    st.Check(SQLColumns(st.Handle(), nullptr, 0, Chars(schemaPattern), SQL_NTS, Chars(tablePattern), SQL_NTS, nullptr,
                        0),
             "reading the columns of " + table);
    std::vector<ColumnInfo> columns;
    while (st.Fetch()) {
        ColumnInfo c;
        st.Text(4, c.name);
        const SQLSMALLINT sqlType = SQLSMALLINT(st.Integer(5));
        c.size = st.Integer(7);
        c.daoType = DaoTypeOf(sqlType, c.size);
        c.required = st.Integer(11, SQL_NULLABLE) == SQL_NO_NULLS;
        st.Text(13, c.defaultValue);
        columns.push_back(c);
    }
    return columns;
}

std::vector<IndexInfo> Connection::Indexes(const std::string& schema, const std::string& table)
{
    std::string primary;
    {
        Statement st(m_handles->dbc);
        st.Check(SQLPrimaryKeys(st.Handle(), nullptr, 0, Chars(schema), SQL_NTS, Chars(table), SQL_NTS),
                 "reading the primary key of " + table);
        while (st.Fetch())
            st.Text(6, primary);
    }
    Statement st(m_handles->dbc);
    st.Check(SQLStatistics(st.Handle(), nullptr, 0, Chars(schema), SQL_NTS, Chars(table), SQL_NTS, SQL_INDEX_ALL,
                           SQL_QUICK),
             "reading the indexes of " + table);
    std::vector<IndexInfo> indexes;
    while (st.Fetch()) {
        if (st.Integer(7) == SQL_TABLE_STAT)
            continue;
        std::string name, column, order;
        st.Text(6, name);
        st.Text(9, column);
        st.Text(10, order);
        size_t at = 0;
        while (at < indexes.size() && indexes[at].name != name)
            ++at;
        if (at == indexes.size()) {
            IndexInfo info;
            info.name = name;
            info.unique = st.Integer(4) == SQL_FALSE;
            info.primary = !primary.empty() && name == primary;
            indexes.push_back(info);
        }
        indexes[at].columns.emplace_back(column, order == "D");
    }
    return indexes;
}

std::vector<ForeignKeyInfo> Connection::ForeignKeys(const std::string& schema, const std::string& table)
{
    Statement st(m_handles->dbc);
    st.Check(SQLForeignKeys(st.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, Chars(schema), SQL_NTS,
                            Chars(table), SQL_NTS),
             "reading the foreign keys of " + table);
    std::vector<ForeignKeyInfo> keys;
    while (st.Fetch()) {
        ForeignKeyInfo k;
        std::string pkColumn, fkColumn;
        st.Text(2, k.pkSchema);
        st.Text(3, k.pkTable);
        st.Text(4, pkColumn);
        st.Text(8, fkColumn);
        k.updateCascade = st.Integer(10, SQL_NO_ACTION) == SQL_CASCADE;
        k.deleteCascade = st.Integer(11, SQL_NO_ACTION) == SQL_CASCADE;
        st.Text(12, k.name);
        size_t at = 0;
        while (at < keys.size() && keys[at].name != k.name)
            ++at;
        if (at == keys.size())
            keys.push_back(k);
        keys[at].columns.emplace_back(pkColumn, fkColumn);
    }
    return keys;
}

std::string Connection::TypeName(short daoType, long size)
{
    struct Choice {
        SQLSMALLINT type;
        const char* params;  // null: the length, when the type takes one
    };
    std::vector<Choice> choices;
    switch (daoType) {
    case dbBoolean: choices = {{SQL_BIT, ""}, {SQL_SMALLINT, ""}}; break;
    case dbByte: choices = {{SQL_TINYINT, ""}, {SQL_SMALLINT, ""}}; break;
    case dbInteger: choices = {{SQL_SMALLINT, ""}}; break;
    case dbLong: choices = {{SQL_INTEGER, ""}}; break;
    case dbBigInt: choices = {{SQL_BIGINT, ""}, {SQL_DECIMAL, "(19,0)"}}; break;
    case dbCurrency: choices = {{SQL_DECIMAL, "(19,4)"}, {SQL_NUMERIC, "(19,4)"}}; break;
    case dbNumeric:
    case dbDecimal: choices = {{SQL_NUMERIC, "(38,10)"}, {SQL_DECIMAL, "(38,10)"}}; break;
    case dbSingle: choices = {{SQL_REAL, ""}, {SQL_FLOAT, ""}}; break;
    case dbDouble:
    case dbFloat: choices = {{SQL_DOUBLE, ""}, {SQL_FLOAT, ""}}; break;
    case dbDate:
    case dbTimeStamp: choices = {{SQL_TYPE_TIMESTAMP, ""}, {SQL_TIMESTAMP, ""}}; break;
    case dbTime: choices = {{SQL_TYPE_TIME, ""}, {SQL_TIME, ""}}; break;
    case dbMemo: choices = {{SQL_LONGVARCHAR, ""}, {SQL_WLONGVARCHAR, ""}}; break;
    case dbBinary:
    case dbVarBinary:
    case dbLongBinary: choices = {{SQL_LONGVARBINARY, ""}, {SQL_VARBINARY, ""}}; break;
    case dbGUID: choices = {{SQL_GUID, ""}, {SQL_VARCHAR, "(38)"}}; break;
    default: choices = {{SQL_VARCHAR, nullptr}, {SQL_WVARCHAR, nullptr}}; break;
    }
    const std::string length = "(" + std::to_string(size > 0 ? size : 50) + ")";
    for (const Choice& choice : choices) {
        Statement st(m_handles->dbc);
        if (!SQL_SUCCEEDED(SQLGetTypeInfo(st.Handle(), choice.type)) || !st.Fetch())
            continue;
        std::string name, params;
        st.Text(1, name);
        st.Text(6, params);
        if (name.empty())
            continue;
        if (params.empty())
            return name;
        return name + (choice.params ? choice.params : length.c_str());
    }
    return std::string();
}

long Connection::Execute(const std::string& sql, const std::vector<Parameter>& parameters)
{
    Statement st(m_handles->dbc);
    std::vector<SQLLEN> lengths(parameters.size());
    if (parameters.empty()) {
        st.Check(SQLExecDirect(st.Handle(), Chars(sql), SQL_NTS), "the statement");
    } else {
        st.Check(SQLPrepare(st.Handle(), Chars(sql), SQL_NTS), "preparing the statement");
        for (size_t i = 0; i < parameters.size(); ++i) {
            const Parameter& p = parameters[i];
            lengths[i] = p.null ? SQL_NULL_DATA : SQLLEN(p.data.size());
            SQLSMALLINT type = ParameterType(p.daoType);
            SQLULEN size = p.data.empty() ? 1 : p.data.size();
            if (type == SQL_TYPE_TIMESTAMP)
                size = 19;
            st.Check(SQLBindParameter(st.Handle(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT,
                                      p.binary ? SQL_C_BINARY : SQL_C_CHAR, type, size, 0,
                                      const_cast<char*>(p.data.data()), SQLLEN(p.data.size()), &lengths[i]),
                     "binding a value");
        }
        st.Check(SQLExecute(st.Handle()), "the statement");
    }
    SQLLEN count = 0;
    SQLRowCount(st.Handle(), &count);
    return count < 0 ? 0 : long(count);
}

std::unique_ptr<Cursor> Connection::Query(const std::string& sql, std::vector<bool> binary)
{
    return std::make_unique<QueryCursor>(m_handles->dbc, sql, std::move(binary));
}

std::vector<std::pair<std::string, std::string>> DataSources()
{
    std::vector<std::pair<std::string, std::string>> sources;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return sources;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {}, description[512] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        if (!SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                          sizeof description, &descriptionLength)))
            break;
        sources.emplace_back(reinterpret_cast<char*>(name), reinterpret_cast<char*>(description));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return sources;
}

}  // namespace dao::odbc
