// The ODBC calls of the layer behind plain C++ types: unixODBC's headers
// declare Win32 names of their own that clash with the platform's, so only
// OdbcClient.cpp includes them, and the ODBC backend works with this.
//
// Every failure is thrown as an OdbcError whose text holds the driver's
// diagnostics; values travel as text (or bytes for binary columns).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dao::odbc {

class OdbcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TableInfo {
    std::string schema;
    std::string table;
    std::string type;  // "TABLE", "VIEW", "SYSTEM TABLE"
};

struct ColumnInfo {
    std::string name;
    short daoType = 10;
    long size = 0;
    bool required = false;
    std::string defaultValue;
};

struct IndexInfo {
    std::string name;
    bool unique = false;
    bool primary = false;
    std::vector<std::pair<std::string, bool>> columns;  // name, descending
};

struct ForeignKeyInfo {
    std::string name;
    std::string pkSchema;
    std::string pkTable;
    bool updateCascade = false;
    bool deleteCascade = false;
    std::vector<std::pair<std::string, std::string>> columns;  // referenced, referencing
};

struct Parameter {
    bool null = false;
    bool binary = false;
    short daoType = 10;
    std::string data;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool Fetch() = 0;
    // Column n from 0; false for NULL.
    virtual bool Value(int n, std::string& out) = 0;
};

class Connection {
public:
    // text: the connect text without "ODBC;".
    Connection(const std::string& text, bool bReadOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::string QuoteName(const std::string& name) const;
    std::vector<TableInfo> Tables();
    std::vector<ColumnInfo> Columns(const std::string& schema, const std::string& table);
    std::vector<IndexInfo> Indexes(const std::string& schema, const std::string& table);
    std::vector<ForeignKeyInfo> ForeignKeys(const std::string& schema, const std::string& table);
    // The source's own type for a new column of that DAO type, "" for none.
    std::string TypeName(short daoType, long size);
    // Runs a statement; answers the rows it changed.
    long Execute(const std::string& sql, const std::vector<Parameter>& parameters = {});
    // binary[i] reads column i as bytes.
    std::unique_ptr<Cursor> Query(const std::string& sql, std::vector<bool> binary);

    struct Handles;

private:
    std::unique_ptr<Handles> m_handles;
    std::string m_quote;
    std::string m_escape;
};

// The data sources the driver manager knows: name and description.
std::vector<std::pair<std::string, std::string>> DataSources();

}  // namespace dao::odbc
