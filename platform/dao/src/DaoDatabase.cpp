// CDaoDatabase: choosing the source by connect text, the table, relation
// and query collections, and the statements of the subset.
#include "Backend.h"
#include "SqlSubset.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)

namespace dao {

DaoDataSourceChooser CurrentChooser();

namespace {

// The connect text split at its semicolons: the source type before the
// first, then KEY=value parts.
struct ConnectText {
    CString type;
    std::vector<std::pair<CString, CString>> parts;

    explicit ConnectText(const CString& strConnect)
    {
        int start = 0;
        bool first = true;
        const int n = strConnect.GetLength();
        while (start <= n) {
            int semi = strConnect.Find(';', start);
            if (semi < 0)
                semi = n;
            CString piece = strConnect.Mid(start, semi - start);
            piece.Trim();
            if (first) {
                type = piece;
                first = false;
            } else if (!piece.IsEmpty()) {
                int eq = piece.Find('=');
                CString key = eq < 0 ? piece : piece.Left(eq);
                key.Trim();
                parts.emplace_back(key, eq < 0 ? CString() : piece.Mid(eq + 1));
            }
            start = semi + 1;
        }
    }

    CString Value(const char* pszKey) const
    {
        for (const auto& [key, value] : parts)
            if (key.CompareNoCase(pszKey) == 0)
                return value;
        return CString();
    }
    bool Has(const char* pszKey) const
    {
        for (const auto& part : parts)
            if (part.first.CompareNoCase(pszKey) == 0)
                return true;
        return false;
    }
};

bool StartsWithNoCase(const CString& text, const char* pszPrefix)
{
    const int n = int(strlen(pszPrefix));
    return text.GetLength() >= n && text.Left(n).CompareNoCase(pszPrefix) == 0;
}

// The ODBC connect text with a data source in it, asking the chooser when
// it names none.
CString OdbcConnectText(const CString& strName, const CString& strConnect)
{
    ConnectText connect(strConnect);
    CString text = strConnect;
    if (text.IsEmpty())
        text = "ODBC;";
    if (connect.Has("DSN") || connect.Has("DRIVER") || connect.Has("FILEDSN"))
        return text;
    CString dsn = strName;
    if (dsn.IsEmpty()) {
        DaoDataSourceChooser chooser = CurrentChooser();
        if (!chooser)
            Fail(DAO_ERR_NO_CHOICE, "No ODBC data source was named, and there is nobody to choose one.");
        std::vector<CDaoDataSource> sources = AfxDaoListDataSources();
        if (!chooser(sources, dsn) || dsn.IsEmpty())
            Fail(DAO_ERR_NO_CHOICE, "No ODBC data source was chosen.");
    }
    CString result;
    result.Format("ODBC;DSN=%s;", dsn);
    for (const auto& [key, value] : connect.parts)
        result += key + "=" + value + ";";
    return result;
}

}  // namespace

}  // namespace dao

using namespace dao;

struct CDaoDatabase::Catalog {
    std::vector<TableEntry> tables;
    bool haveTables = false;
    bool haveRelations = false;
    std::vector<CDaoRelationInfo> relations;
    bool haveQueries = false;
    std::vector<CDaoQueryDefInfo> queries;
};

CDaoDatabase::CDaoDatabase(CDaoWorkspace* pWorkspace)
    : m_pWorkspace(pWorkspace ? pWorkspace : CDaoWorkspace::GetDefault())
{
}

CDaoDatabase::~CDaoDatabase() = default;

void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect)
{
    if (IsOpen())
        AfxThrowDaoException(DAO_ERR_NOT_OPEN, "The database object is open already; close it first.");
    if (!AfxDaoIsInitialised())
        AfxDaoInit();
    CString name = lpszName ? lpszName : "";
    CString connect = lpszConnect ? lpszConnect : "";
    ConnectText parts(connect);
    if (parts.Has("DATABASE") && name.IsEmpty())
        name = parts.Value("DATABASE");
    const CString& type = parts.type;

    std::unique_ptr<Backend> backend;
    CString keptConnect = connect;
    if (StartsWithNoCase(type, "ODBC") || (type.IsEmpty() && name.IsEmpty())) {
        keptConnect = OdbcConnectText(name, connect);
        backend = OpenOdbcSource(keptConnect, bReadOnly);
    } else if (type.IsEmpty()) {
        if (parts.Has("PWD"))
            keptConnect = ";PWD=";  // the password itself is not kept
        backend = OpenAccessFile(name, parts.Value("PWD"));
        bReadOnly = TRUE;
    } else if (StartsWithNoCase(type, "Excel ")) {
        backend = OpenExcelFile(name);
        bReadOnly = TRUE;
    } else if (StartsWithNoCase(type, "FoxPro ")) {
        backend = OpenXbaseFolder(name, true, bReadOnly);
    } else if (StartsWithNoCase(type, "dBASE ")) {
        backend = OpenXbaseFolder(name, false, bReadOnly);
    } else if (StartsWithNoCase(type, "Paradox ")) {
        backend = OpenParadoxFolder(name, bReadOnly);
    } else {
        Fail(DAO_ERR_UNKNOWN_CONNECT,
             "There is no source of the kind \"%s\" (the connect text \"%s\"): the kinds are Microsoft Access, "
             "Excel 8.0, ODBC, FoxPro 2.6, dBASE 5.0 and Paradox 5.x.",
             type, connect);
    }
    m_pBackend = std::move(backend);
    m_pCatalog = std::make_unique<Catalog>();
    m_strName = name;
    m_strConnect = keptConnect;
    m_bReadOnly = bReadOnly || !m_pBackend->IsWritable();
    m_lRecordsAffected = 0;
}

void CDaoDatabase::Create(LPCTSTR lpszName, LPCTSTR lpszLocale, int dwOptions)
{
    Fail(DAO_ERR_READ_ONLY,
         "Cannot create the Microsoft Access database %s: Access databases are read only on this system (no "
         "library here writes that format). Tables and rows are written to dBASE, FoxPro and Paradox folders "
         "and to ODBC data sources.",
         lpszName ? lpszName : "");
}

void CDaoDatabase::Close()
{
    m_pBackend.reset();
    m_pCatalog.reset();
    m_strName.Empty();
    m_strConnect.Empty();
}

BOOL CDaoDatabase::IsOpen() const
{
    return m_pBackend != nullptr;
}

BOOL CDaoDatabase::CanUpdate() const
{
    return IsOpen() && !m_bReadOnly;
}

CString CDaoDatabase::GetVersion() const
{
    RequireOpen("GetVersion");
    return m_pWorkspace->GetVersion();
}

void CDaoDatabase::RequireOpen(const char* pszWhat) const
{
    if (!IsOpen())
        Fail(DAO_ERR_NOT_OPEN, "%s needs an open database.", pszWhat);
}

Backend& CDaoDatabase::GetBackend() const
{
    RequireOpen("Reading the source");
    return *m_pBackend;
}

void CDaoDatabase::ForgetTables()
{
    if (m_pCatalog)
        m_pCatalog->haveTables = false;
}

CDaoDatabase::Catalog& CDaoDatabase::Tables()
{
    RequireOpen("The table list");
    if (!m_pCatalog->haveTables) {
        m_pCatalog->tables = m_pBackend->ListTables();
        m_pCatalog->haveTables = true;
    }
    return *m_pCatalog;
}

// -- statements ---------------------------------------------------------------------------

namespace {

COleVariant BindLiteral(const SqlLiteral& literal, const FieldDef& field, const CString& strTable)
{
    COleVariant value;
    if (literal.kind == SqlLiteral::Null) {
        value.vt = VT_NULL;
        return value;
    }
    CString error;
    if (!DaoValueFromText(literal.text, field.type, value, &error))
        Fail(DAO_ERR_BAD_VALUE, "The value for the field %s of the table %s does not fit: %s (the field is %s).",
             field.name, strTable, error, DaoTypeName(field.type));
    return value;
}

}  // namespace

void CDaoDatabase::Execute(LPCTSTR lpszSQL, int nOptions)
{
    RequireOpen("Execute");
    SqlStatement statement = ParseSql(lpszSQL ? lpszSQL : "");
    if (statement.kind == SqlStatement::Select)
        Fail(DAO_ERR_SQL_SYNTAX, "Execute runs action statements only; open a recordset on \"%s\" instead.",
             lpszSQL);
    if (!m_pBackend->IsWritable())
        m_pBackend->RefuseWrite("run the statement");
    if (m_bReadOnly)
        Fail(DAO_ERR_READ_ONLY, "Cannot change %s: the database was opened read only.", m_pBackend->Describe());
    TableSchema table = m_pBackend->ReadTable(statement.table);
    if (statement.kind == SqlStatement::Delete) {
        m_lRecordsAffected = m_pBackend->DeleteAll(table);
        return;
    }
    std::vector<int> fields;
    if (statement.columns.empty()) {
        if (statement.values.size() > table.fields.size())
            Fail(DAO_ERR_SQL_SYNTAX, "The table %s has %d fields, the statement gives %d values.", table.name,
                 int(table.fields.size()), int(statement.values.size()));
        for (size_t i = 0; i < statement.values.size(); ++i)
            fields.push_back(int(i));
    } else {
        for (const CString& column : statement.columns) {
            int index = table.FindField(column);
            if (index < 0)
                Fail(DAO_ERR_ITEM_NOT_FOUND, "The table %s has no field %s.", table.name, column);
            for (int seen : fields)
                if (seen == index)
                    Fail(DAO_ERR_SQL_SYNTAX, "The field %s is named twice in the statement.", column);
            fields.push_back(index);
        }
    }
    std::vector<COleVariant> values;
    for (size_t i = 0; i < fields.size(); ++i)
        values.push_back(BindLiteral(statement.values[i], table.fields[size_t(fields[i])], table.name));
    m_lRecordsAffected = m_pBackend->InsertRow(table, fields, values);
}

// -- collections ------------------------------------------------------------------------------

short CDaoDatabase::GetTableDefCount()
{
    return short(Tables().tables.size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD dwInfoOptions)
{
    Catalog& catalog = Tables();
    if (nIndex < 0 || size_t(nIndex) >= catalog.tables.size())
        Fail(DAO_ERR_ITEM_NOT_FOUND, "There is no table number %d in %s (it has %d).", nIndex,
             m_pBackend->Describe(), int(catalog.tables.size()));
    const TableEntry& entry = catalog.tables[size_t(nIndex)];
    info = CDaoTableDefInfo();
    info.m_strName = entry.name;
    info.m_lAttributes = entry.attributes;
    info.m_bUpdatable = CanUpdate() && entry.attributes == 0;
    if (dwInfoOptions & AFX_DAO_SECONDARY_INFO) {
        info.m_strSrcTableName = entry.name;
        info.m_strConnect = m_strConnect;
    }
    if ((dwInfoOptions & AFX_DAO_ALL_INFO) == AFX_DAO_ALL_INFO)
        info.m_lRecordCount = m_pBackend->CountRows(m_pBackend->ReadTable(entry.name));
}

void CDaoDatabase::GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& info, DWORD dwInfoOptions)
{
    Catalog& catalog = Tables();
    for (size_t i = 0; i < catalog.tables.size(); ++i)
        if (catalog.tables[i].name.CompareNoCase(lpszName) == 0)
            return GetTableDefInfo(int(i), info, dwInfoOptions);
    Fail(DAO_ERR_NO_TABLE, "There is no table %s in %s.", lpszName, m_pBackend->Describe());
}

short CDaoDatabase::GetRelationCount()
{
    Catalog& catalog = Tables();
    if (!catalog.haveRelations) {
        catalog.relations = m_pBackend->ListRelations();
        catalog.haveRelations = true;
    }
    return short(catalog.relations.size());
}

void CDaoDatabase::GetRelationInfo(int nIndex, CDaoRelationInfo& info, DWORD dwInfoOptions)
{
    const short count = GetRelationCount();
    if (nIndex < 0 || nIndex >= count)
        Fail(DAO_ERR_ITEM_NOT_FOUND, "There is no relation number %d in %s (it has %d).", nIndex,
             m_pBackend->Describe(), int(count));
    info = m_pCatalog->relations[size_t(nIndex)];
    if (!(dwInfoOptions & AFX_DAO_SECONDARY_INFO))
        info.m_lAttributes = 0;
    if ((dwInfoOptions & AFX_DAO_ALL_INFO) != AFX_DAO_ALL_INFO)
        info.SetFields({});
}

void CDaoDatabase::GetRelationInfo(LPCTSTR lpszName, CDaoRelationInfo& info, DWORD dwInfoOptions)
{
    const short count = GetRelationCount();
    for (short i = 0; i < count; ++i)
        if (m_pCatalog->relations[size_t(i)].m_strName.CompareNoCase(lpszName) == 0)
            return GetRelationInfo(i, info, dwInfoOptions);
    Fail(DAO_ERR_ITEM_NOT_FOUND, "There is no relation %s in %s.", lpszName, m_pBackend->Describe());
}

short CDaoDatabase::GetQueryDefCount()
{
    Catalog& catalog = Tables();
    if (!catalog.haveQueries) {
        catalog.queries = m_pBackend->ListQueries();
        catalog.haveQueries = true;
    }
    return short(catalog.queries.size());
}

void CDaoDatabase::GetQueryDefInfo(int nIndex, CDaoQueryDefInfo& info, DWORD dwInfoOptions)
{
    const short count = GetQueryDefCount();
    if (nIndex < 0 || nIndex >= count)
        Fail(DAO_ERR_ITEM_NOT_FOUND, "There is no saved query number %d in %s (it has %d).", nIndex,
             m_pBackend->Describe(), int(count));
    const CDaoQueryDefInfo& query = m_pCatalog->queries[size_t(nIndex)];
    info = CDaoQueryDefInfo();
    info.m_strName = query.m_strName;
    info.m_nType = query.m_nType;
    if (dwInfoOptions & AFX_DAO_SECONDARY_INFO) {
        info.m_dateCreated = query.m_dateCreated;
        info.m_dateLastUpdated = query.m_dateLastUpdated;
        info.m_bUpdatable = query.m_bUpdatable;
        info.m_bReturnsRecords = query.m_bReturnsRecords;
    }
    if ((dwInfoOptions & AFX_DAO_ALL_INFO) == AFX_DAO_ALL_INFO) {
        info.m_strSQL = query.m_strSQL;
        info.m_strConnect = query.m_strConnect;
        info.m_nODBCTimeout = query.m_nODBCTimeout;
    }
}

void CDaoDatabase::GetQueryDefInfo(LPCTSTR lpszName, CDaoQueryDefInfo& info, DWORD dwInfoOptions)
{
    const short count = GetQueryDefCount();
    for (short i = 0; i < count; ++i)
        if (m_pCatalog->queries[size_t(i)].m_strName.CompareNoCase(lpszName) == 0)
            return GetQueryDefInfo(i, info, dwInfoOptions);
    Fail(DAO_ERR_ITEM_NOT_FOUND, "There is no saved query %s in %s.", lpszName, m_pBackend->Describe());
}
