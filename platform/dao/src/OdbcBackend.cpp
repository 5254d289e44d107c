// ODBC data sources through unixODBC: the tables and views of the source
// (named "schema.table" outside the default schemas public and dbo),
// their columns, indexes and foreign keys from the catalog functions, the
// rows, and writes with bound parameters only: no value ever becomes SQL
// text. The calls themselves are in OdbcClient.cpp.
//
// Values travel as text in both directions (drivers write numbers and
// dates without a locale) and are converted by their field's type here.
#include "Backend.h"
#include "OdbcClient.h"

using namespace dao;

namespace {

std::string Std(const CString& s)
{
    return std::string(s.GetString(), size_t(s.GetLength()));
}

CString Ours(const std::string& s)
{
    return CString(s.data(), int(s.size()));
}

bool IsBinary(short nType)
{
    return nType == dbBinary || nType == dbVarBinary || nType == dbLongBinary;
}

// A value's text as the driver wrote it, as the value of its field:
// fractions of seconds are dropped, "t"/"f" are booleans, bytes become
// the hexadecimal the conversion reads.
COleVariant ValueOf(const std::string& text, const FieldDef& field, const CString& strTable)
{
    COleVariant value;
    CString our;
    if (IsBinary(field.type)) {
        static const char digits[] = "0123456789abcdef";
        for (unsigned char ch : text) {
            our.AppendChar(digits[ch >> 4]);
            our.AppendChar(digits[ch & 15]);
        }
        if (text.empty())
            return COleVariant(static_cast<const BYTE*>(nullptr), 0);
    } else {
        our = Ours(text);
        if (field.type == dbDate || field.type == dbTime) {
            const int dot = our.Find('.', field.type == dbTime ? 0 : 10);
            if (dot > 0)
                our.Truncate(dot);
        } else if (field.type == dbBoolean && (our == "t" || our == "f")) {
            our = our == "t" ? "1" : "0";
        }
    }
    CString error;
    if (!DaoValueFromText(our, field.type, value, &error))
        Fail(DAO_ERR_BAD_VALUE, "The value of the field %s of %s cannot be read: %s.", field.name, strTable, error);
    return value;
}

class OdbcCursor : public RowCursor {
public:
    OdbcCursor(std::unique_ptr<odbc::Cursor> cursor, TableSchema schema, CString strSource)
        : m_cursor(std::move(cursor)), m_schema(std::move(schema)), m_source(std::move(strSource))
    {
    }

    bool Next(std::vector<COleVariant>& values) override
    {
        try {
            if (!m_cursor->Fetch())
                return false;
            values.assign(m_schema.fields.size(), COleVariant());
            std::string text;
            for (size_t i = 0; i < m_schema.fields.size(); ++i) {
                if (!m_cursor->Value(int(i), text))
                    values[i].vt = VT_NULL;
                else
                    values[i] = ValueOf(text, m_schema.fields[i], m_schema.name);
            }
            return true;
        } catch (const odbc::OdbcError& e) {
            Fail(DAO_ERR_ODBC, "Reading the table %s of the ODBC data source %s: %s", m_schema.name, m_source,
                 CString(e.what()));
        }
    }

private:
    std::unique_ptr<odbc::Cursor> m_cursor;
    TableSchema m_schema;
    CString m_source;
};

class OdbcBackend : public Backend {
public:
    OdbcBackend(const CString& strConnect, bool bReadOnly) : m_connect(strConnect), m_readOnly(bReadOnly)
    {
        CString text = strConnect;
        if (text.Left(5).CompareNoCase("ODBC;") == 0)
            text = text.Mid(5);
        m_source = DataSourceName(text);
        try {
            m_connection = std::make_shared<odbc::Connection>(Std(text), bReadOnly);
        } catch (const odbc::OdbcError& e) {
            Fail(DAO_ERR_ODBC, "The ODBC data source %s cannot be opened: %s", m_source, CString(e.what()));
        }
    }

    CString Describe() const override
    {
        CString s;
        s.Format("the ODBC data source %s", m_source);
        return s;
    }
    CString Connect() const override { return m_connect; }
    bool IsWritable() const override { return true; }

    std::vector<TableEntry> ListTables() override
    {
        Load();
        std::vector<TableEntry> tables;
        for (const auto& [name, table] : m_tables)
            tables.push_back({name, table.type == "SYSTEM TABLE" ? dbSystemObject : 0L});
        return tables;
    }

    TableSchema ReadTable(const CString& strName) override
    {
        const auto& [name, table] = Find(strName);
        TableSchema schema;
        schema.name = name;
        schema.updatable = !m_readOnly && table.type == "TABLE";
        Guard("Reading the table " + name, [&] {
            for (const odbc::ColumnInfo& c : m_connection->Columns(table.schema, table.table)) {
                FieldDef field;
                field.name = Ours(c.name);
                field.type = c.daoType;
                field.size = field.type == dbText ? c.size : 0;
                field.required = c.required;
                field.defaultValue = Ours(c.defaultValue);
                field.attributes = dbUpdatableField | (field.type == dbText ? dbVariableField : dbFixedField);
                if (field.defaultValue.Left(8).CompareNoCase("nextval(") == 0) {
                    field.attributes |= dbAutoIncrField;
                    field.defaultValue.Empty();
                }
                field.allowZeroLength = field.type == dbText || field.type == dbMemo;
                schema.fields.push_back(field);
            }
            if (table.type != "TABLE")
                return;
            for (const odbc::IndexInfo& x : m_connection->Indexes(table.schema, table.table)) {
                CDaoIndexInfo info;
                info.m_strName = Ours(x.name);
                info.m_bPrimary = x.primary;
                info.m_bUnique = x.unique || x.primary;
                info.m_bRequired = x.primary;
                std::vector<CDaoIndexFieldInfo> keys;
                for (const auto& [column, descending] : x.columns)
                    keys.push_back({Ours(column), descending});
                info.SetFields(std::move(keys));
                schema.indexes.push_back(info);
            }
        });
        if (schema.fields.empty())
            Fail(DAO_ERR_NO_TABLE, "The table %s of %s shows no columns.", name, Describe());
        return schema;
    }

    long CountRows(const TableSchema& table) override
    {
        long count = 0;
        Guard("Counting the rows of " + table.name, [&] {
            auto cursor = m_connection->Query("SELECT COUNT(*) FROM " + Qualified(table.name), {false});
            std::string text;
            if (cursor->Fetch() && cursor->Value(0, text))
                count = atol(text.c_str());
        });
        return count;
    }

    std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) override
    {
        std::string columns;
        std::vector<bool> binary;
        for (const FieldDef& field : table.fields) {
            columns += (columns.empty() ? "" : ", ") + m_connection->QuoteName(Std(field.name));
            binary.push_back(IsBinary(field.type));
        }
        std::unique_ptr<odbc::Cursor> cursor;
        Guard("Reading the table " + table.name, [&] {
            cursor = m_connection->Query("SELECT " + columns + " FROM " + Qualified(table.name), binary);
        });
        return std::make_unique<OdbcCursor>(std::move(cursor), table, m_source);
    }

    std::vector<CDaoRelationInfo> ListRelations() override
    {
        Load();
        std::vector<CDaoRelationInfo> relations;
        for (const auto& [name, table] : m_tables) {
            if (table.type != "TABLE")
                continue;
            Guard("Reading the foreign keys of " + name, [&, &name = name, &table = table] {
                for (const odbc::ForeignKeyInfo& k : m_connection->ForeignKeys(table.schema, table.table)) {
                    CDaoRelationInfo info;
                    info.m_strName = Ours(k.name);
                    info.m_strForeignTable = name;
                    info.m_strTable = NameOf(k.pkSchema, k.pkTable);
                    if (k.updateCascade)
                        info.m_lAttributes |= dbRelationUpdateCascade;
                    if (k.deleteCascade)
                        info.m_lAttributes |= dbRelationDeleteCascade;
                    std::vector<CDaoRelationFieldInfo> fields;
                    for (const auto& [referenced, referencing] : k.columns)
                        fields.push_back({Ours(referenced), Ours(referencing)});
                    info.SetFields(std::move(fields));
                    relations.push_back(info);
                }
            });
        }
        return relations;
    }

    void CreateTable(const TableSchema& table) override
    {
        RequireWritable(table.name);
        std::string sql = "CREATE TABLE " + QualifiedNew(table.name) + " (";
        Guard("Creating the table " + table.name, [&] {
            for (size_t i = 0; i < table.fields.size(); ++i) {
                const FieldDef& field = table.fields[i];
                const std::string type = m_connection->TypeName(field.type, field.size);
                if (type.empty())
                    Fail(DAO_ERR_ODBC, "%s has no type for the %s field %s.", Describe(), DaoTypeName(field.type),
                         field.name);
                sql += (i ? ", " : "") + m_connection->QuoteName(Std(field.name)) + " " + type;
                if (field.required)
                    sql += " NOT NULL";
            }
            m_connection->Execute(sql + ")");
        });
        m_loaded = false;
    }

    long InsertRow(const TableSchema& table, const std::vector<int>& fields,
                   const std::vector<COleVariant>& values) override
    {
        RequireWritable(table.name);
        std::string columns, marks;
        std::vector<odbc::Parameter> parameters;
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& field = table.fields[size_t(fields[i])];
            columns += (i ? ", " : "") + m_connection->QuoteName(Std(field.name));
            marks += i ? ", ?" : "?";
            odbc::Parameter p;
            p.daoType = field.type;
            p.binary = IsBinary(field.type);
            const COleVariant& value = values[i];
            p.null = value.vt == VT_NULL || value.vt == VT_EMPTY;
            if (!p.null && p.binary) {
                const CString hex = DaoValueToText(value, field.type);
                for (int k = 0; k + 1 < hex.GetLength(); k += 2)
                    p.data.push_back(char(strtol(Std(hex.Mid(k, 2)).c_str(), nullptr, 16)));
            } else if (!p.null) {
                p.data = Std(DaoValueToText(value, field.type));
            }
            parameters.push_back(p);
        }
        const std::string target = Qualified(table.name);
        const std::string sql = fields.empty() ? "INSERT INTO " + target + " DEFAULT VALUES"
                                               : "INSERT INTO " + target + " (" + columns + ") VALUES (" + marks + ")";
        long count = 0;
        Guard("Adding a row to " + table.name, [&] { count = m_connection->Execute(sql, parameters); });
        return count;
    }

    long DeleteAll(const TableSchema& table) override
    {
        RequireWritable(table.name);
        long count = 0;
        Guard("Deleting the rows of " + table.name,
              [&] { count = m_connection->Execute("DELETE FROM " + Qualified(table.name)); });
        return count;
    }

private:
    template <class F> void Guard(const CString& strWhat, F&& f)
    {
        try {
            f();
        } catch (const odbc::OdbcError& e) {
            Fail(DAO_ERR_ODBC, "%s in %s: %s", strWhat, Describe(), CString(e.what()));
        }
    }

    static CString DataSourceName(const CString& strConnect)
    {
        int start = 0;
        while (start < strConnect.GetLength()) {
            int semi = strConnect.Find(';', start);
            if (semi < 0)
                semi = strConnect.GetLength();
            CString part = strConnect.Mid(start, semi - start);
            part.Trim();
            if (part.Left(4).CompareNoCase("DSN=") == 0)
                return part.Mid(4);
            if (part.Left(7).CompareNoCase("DRIVER=") == 0)
                return part.Mid(7);
            start = semi + 1;
        }
        return "(unnamed)";
    }

    void RequireWritable(const CString& strTable) const
    {
        if (m_readOnly)
            Fail(DAO_ERR_READ_ONLY, "Cannot change the table %s: %s was opened read only.", strTable, Describe());
    }

    static bool IsDefaultSchema(const std::string& schema)
    {
        return schema.empty() || schema == "public" || schema == "dbo";
    }
    static CString NameOf(const std::string& schema, const std::string& table)
    {
        return IsDefaultSchema(schema) ? Ours(table) : Ours(schema + "." + table);
    }

    void Load()
    {
        if (m_loaded)
            return;
        m_tables.clear();
        Guard("Listing the tables", [&] {
            for (const odbc::TableInfo& t : m_connection->Tables())
                m_tables.emplace_back(NameOf(t.schema, t.table), t);
        });
        m_loaded = true;
    }

    const std::pair<CString, odbc::TableInfo>& Find(const CString& strName)
    {
        Load();
        for (const auto& entry : m_tables)
            if (entry.first == strName)
                return entry;
        for (const auto& entry : m_tables)
            if (entry.first.CompareNoCase(strName) == 0)
                return entry;
        Fail(DAO_ERR_NO_TABLE, "There is no table %s in %s.", strName, Describe());
    }

    std::string Qualified(const CString& strName)
    {
        const odbc::TableInfo& t = Find(strName).second;
        return t.schema.empty() ? m_connection->QuoteName(t.table)
                                : m_connection->QuoteName(t.schema) + "." + m_connection->QuoteName(t.table);
    }
    std::string QualifiedNew(const CString& strName) const
    {
        const int dot = strName.Find('.');
        if (dot > 0)
            return m_connection->QuoteName(Std(strName.Left(dot))) + "." +
                   m_connection->QuoteName(Std(strName.Mid(dot + 1)));
        return m_connection->QuoteName(Std(strName));
    }

    CString m_connect;
    CString m_source;
    bool m_readOnly;
    std::shared_ptr<odbc::Connection> m_connection;
    bool m_loaded = false;
    std::vector<std::pair<CString, odbc::TableInfo>> m_tables;
};

}  // namespace

namespace dao {

std::unique_ptr<Backend> OpenOdbcSource(const CString& strConnect, bool bReadOnly)
{
    return std::make_unique<OdbcBackend>(strConnect, bReadOnly);
}

}  // namespace dao

std::vector<CDaoDataSource> AfxDaoListDataSources()
{
    std::vector<CDaoDataSource> sources;
    for (const auto& [name, description] : dao::odbc::DataSources())
        sources.push_back({Ours(name), Ours(description)});
    return sources;
}
