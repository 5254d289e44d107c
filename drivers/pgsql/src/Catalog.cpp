// Reading the server's catalog: the server, its databases and users, a
// database's tables, and a table's columns, indexes, checks and triggers.
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

#include <cstdlib>
#include <iterator>

using namespace brennet;

namespace {

bool IsTrue(const char* pszValue)
{
    return CString(pszValue) != "f";
}

// Schemas whose tables belong to the server, not to the user: the catalog,
// the SQL-standard views over it, TOAST storage and other sessions'
// temporary schemas.
bool IsSystemSchema(const CString& strSchema)
{
    return strSchema.Left(3) == "pg_" || strSchema == "information_schema";
}

int ColumnAttributes(int nCode, bool bNotNull)
{
    int nAttributes = DBCOL_DESCRIBED;
    if (bNotNull)
        nAttributes |= DBCOL_NOT_NULL;
    if (const PgTypeEntry* pEntry = FindTypeEntry(nCode)) {
        if (pEntry->flags & PGTYPE_BINARY)
            nAttributes |= DBCOL_BINARY | DBCOL_BLOB;
        if (pEntry->flags & PGTYPE_NUMERIC)
            nAttributes |= DBCOL_NUMERIC;
        if (pEntry->flags & PGTYPE_LONG_TEXT)
            nAttributes |= DBCOL_MEMO;
        if (pEntry->flags & PGTYPE_DATE)
            nAttributes |= DBCOL_DATE;
        if (pEntry->flags & PGTYPE_DATE_TIME)
            nAttributes |= DBCOL_DATE_TIME;
    }
    return nAttributes;
}

// A float as the catalog keeps reltuples ("1e+06"); -1 on servers from 14
// on means the table was never analysed.
int EstimatedRows(const char* pszValue)
{
    double rows = std::strtod(pszValue, nullptr);
    if (rows < 0)
        return 0;
    if (rows > 2147483647.0)
        return 2147483647;
    return int(rows);
}

int Column(const PgResult& result, const char* pszName)
{
    return PQfnumber(result.get(), pszName);
}

} // namespace

// -- the server ---------------------------------------------------------------------

int CDBOBJ::GetServerInfo(CDBServer& server, unsigned int nFlags)
{
    return DescribeServer(server, nFlags);
}

int CDBOBJ::CountServerUsers() { return int(CountUsers()); }
int CDBOBJ::EngineTypeCount() { return TypeCount(); }
DBEngineTypeInfo CDBOBJ::EngineType(int nType) { return EngineTypeInfo(nType); }

void CDBOBJ::FillServerPairs(CDBServer& server)
{
    std::vector<DBServerInfoItem> pairs = OpeningServerPairs("Brennet.DLL", GetServerVersion(), GetCLientInfo());
    pairs.insert(pairs.end(), {
        {"Default Encoding", GetClientEncoding()},
        {"Has Support for Databases", "True"},
        {"Has Support for Views", "True"},
        {"Has Support for User Defined Functions", "True"},
        {"Has Support for User Defined Types", "True"},
        {"Has Support for Triggers", "True"},
        {"Has Support for User Groups", "True"},
        {"Has Support for Languages (for Functions)", "True"},
    });
    SetServerPairs(server, pairs);
}

void CDBOBJ::FillServerTools(CDBServer& server)
{
    static const ServerToolEntry kTools[] = {
        {PGTOOL_ANALYZE, "ANALYZE TABLE", "", PGTOOL_NEEDS_TABLE},
        {PGTOOL_CLUSTER, "CLUSTER INDEX", "", PGTOOL_NEEDS_INDEX},
        {PGTOOL_VACUUM, "VACUUM TABLE", "", PGTOOL_NEEDS_TABLE},
    };
    SetServerTools(server, kTools, int(std::size(kTools)));
}

int CDBOBJ::ListDB(CDBServer& server)
{
    if (!IsServerWideLogin()) {
        server.SetDatabases(1);
        if (server.m_pDatabases) {
            server.m_pDatabases[0].Name = m_LoginInfo.Database;
            server.m_pDatabases[0].Flags = 0;
        }
        m_strMessage = "Database Listing Complete.";
        return 1;
    }
    PgResult result = Select("SELECT datname, pg_encoding_to_char(encoding), datdba FROM pg_database");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    server.SetDatabases(UINT(nRows));
    for (int i = 0; server.m_pDatabases && i < nRows; ++i) {
        DBDatabaseInfo& database = server.m_pDatabases[i];
        database.Name = Value(result, i, 0);
        database.Encoding = Value(result, i, 1);
        database.Flags = database.Name.Left(8) == "template" ? DBDATABASE_TEMPLATE : 0;
    }
    m_strMessage = "Database Listing Complete.";
    return 1;
}

int CDBOBJ::ListUsers(CDBServer& server)
{
    PgResult result = Select("SELECT usename FROM pg_user ORDER BY usename");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    server.SetUsers(UINT(nRows));
    for (int i = 0; server.m_pUsers && i < nRows; ++i)
        server.m_pUsers[i].Name = Value(result, i, 0);
    return 1;
}

unsigned int CDBOBJ::CountDB()
{
    if (!IsServerWideLogin())
        return 1;
    PgResult result = Select("SELECT * FROM pg_database");
    return unsigned(Rows(result));
}

unsigned int CDBOBJ::CountUsers()
{
    PgResult result = Select("SELECT usename FROM pg_user ORDER BY usename");
    return unsigned(Rows(result));
}

int CDBOBJ::CountTables(const char* pszDatabase)
{
    CDBDatabase database;
    GetDatabaseInfo(database, pszDatabase, DBDATABASE_FILL_TABLES);
    return database.GetTableCount();
}

int CDBOBJ::CountViews(const char* pszDatabase)
{
    return 0;
}

unsigned int CDBOBJ::CountRows(CDBTableDef& table)
{
    CString strSQL;
    if (HasSchemas()) {
        ResolveSchema(table.m_strSchema);
        strSQL.Format("SELECT COUNT(*) FROM \"%s\".\"%s\"", IdentBody(table.m_strSchema), IdentBody(table.m_strName));
    } else {
        strSQL.Format("SELECT COUNT(*) FROM \"%s\"", IdentBody(table.m_strName));
    }
    PgResult result = Select(strSQL);
    return Rows(result) ? unsigned(std::strtoul(Value(result, 0, 0), nullptr, 10)) : 0;
}

int CDBOBJ::UserExist(const char* pszUser, const char* pszHost)
{
    CString strSQL;
    strSQL.Format("SELECT usename FROM pg_user WHERE usename = '%s'", Lit(pszUser));
    PgResult result = Exec(strSQL);
    if (!result)
        return 0;
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ResultFailed(result);
        return 0;
    }
    m_strMessage.Empty();
    return Rows(result);
}

// -- databases -------------------------------------------------------------------------

int CDBOBJ::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags)
{
    database.m_strName = pszName;
    if (nFlags & DBDATABASE_FILL_ATTRIBUTES) {
        CString strSQL;
        if (LiveServerVersion() >= 80100)
            strSQL.Format("SELECT datname, pg_get_userbyid(datdba) AS usename, pg_encoding_to_char(encoding) "
                          "FROM pg_database WHERE datname = '%s'", Lit(pszName));
        else
            strSQL.Format("SELECT datname, usename, pg_encoding_to_char(encoding) FROM pg_database, pg_user "
                          "WHERE datname = '%s' AND pg_user.usesysid = pg_database.datdba", Lit(pszName));
        PgResult result = Select(strSQL);
        if (!result)
            return 0;
        database.m_strOwner = Value(result, 0, 1);
        database.m_strEncoding = Value(result, 0, 2);
    }

    database.m_nTables = database.m_nViews = database.m_nSequences = database.m_nFunctions = 0;
    database.m_nTypes = database.m_nLanguages = database.m_nSchemas = database.m_nDomains = 0;
    database.ResetFunctions();
    database.ResetTypes();
    database.ResetLanguages();
    database.ResetViews();
    database.ResetSequences();
    database.ResetTables();
    database.ResetSchemas();
    database.ResetDomains();
    database.ResetOperators();
    database.ResetAggregates();
    database.m_nFlags = CString(pszName).Left(8) == "template" ? DBDATABASE_TEMPLATE : 0;

    if (!SelectDB(pszName))
        return 0;
    if (nFlags & DBDATABASE_FILL_ATTRIBUTES)
        database.m_strDefaultSchema = GetDefaultSchema();

    if (nFlags & DBDATABASE_FILL_TABLES)
        ListTables(database);
    if (nFlags & DBDATABASE_FILL_SEQUENCES)
        ListSequences(database);
    if (nFlags & DBDATABASE_FILL_FUNCTIONS)
        ListFunctions(database, (nFlags & DBDATABASE_FILL_ALL_FUNCTIONS) ? 1 : 0);
    if (nFlags & DBDATABASE_FILL_VIEWS)
        ListViews(database);
    if (nFlags & DBDATABASE_FILL_LANGUAGES)
        ListLanguages(database);
    if (nFlags & DBDATABASE_FILL_TYPES)
        ListTypes(database);
    if (nFlags & DBDATABASE_FILL_SCHEMAS)
        ListSchemas(database);
    if (nFlags & DBDATABASE_FILL_DOMAINS)
        ListDomains(database);
    if (nFlags & DBDATABASE_FILL_OPERATORS)
        ListOperators(database);
    if (nFlags & DBDATABASE_FILL_AGGREGATES)
        ListAggregates(database);
    return 1;
}

int CDBOBJ::ListTables(CDBDatabase& database)
{
    if (!SelectDB(database.m_strName))
        return 0;
    CString strSQL;
    if (!HasSchemas())
        strSQL = "SELECT relname, usename, '' as name_space FROM pg_class, pg_user "
                 "WHERE relowner = usesysid AND relkind = 'r' ORDER BY relname";
    else if (LiveServerVersion() >= 80100)
        // Owners that cannot log in are not in pg_user; partitioned ('p')
        // and foreign ('f') tables are tables too.
        strSQL = "SELECT relname, pg_get_userbyid(relowner) AS usename, nspname, relkind FROM pg_class, pg_namespace "
                 "WHERE relkind IN ('r', 'p', 'f') AND pg_namespace.oid = pg_class.relnamespace "
                 "ORDER BY nspname, relname";
    else
        strSQL = "SELECT relname, usename, nspname FROM pg_class, pg_user, pg_namespace "
                 "WHERE relowner = usesysid AND relkind = 'r' AND pg_namespace.oid = pg_class.relnamespace "
                 "ORDER BY nspname, relname";
    PgResult result = Select(strSQL);
    if (!result)
        return 0;

    std::vector<int> rows;
    for (int i = 0; i < Rows(result); ++i) {
        if (CheckVersion(7, 1, 0) < 0 && TableIsView(Value(result, i, 0)))
            continue;
        rows.push_back(i);
    }
    database.SetTables(int(rows.size()));
    for (size_t n = 0; database.m_pTables && n < rows.size(); ++n) {
        DBTableInfo& table = database.m_pTables[n];
        const int i = rows[n];
        table.Database = database.m_strName;
        table.Schema = Value(result, i, 2);
        table.Name = Value(result, i, 0);
        table.Owner = Value(result, i, 1);
        table.Flags = (table.Name.Left(3) == "pg_" || IsSystemSchema(table.Schema)) ? DBTABLE_SYSTEM : 0;
        table.RowCount = 0;
        const CString strKind = PQnfields(result.get()) > 3 ? CString(Value(result, i, 3)) : CString();
        table.TableType = strKind == "p" ? "Partitioned" : strKind == "f" ? "Foreign" : "";
    }
    database.m_nTables = int(rows.size());
    m_strMessage.Format("Table Listing Complete for Database %s", database.m_strName);
    return 1;
}

// -- tables ----------------------------------------------------------------------------------

int CDBOBJ::GetTable(CDBTableDef& table, unsigned int nFlags)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;
    ResolveSchema(table.m_strSchema);
    const bool bView = (nFlags & DBTABLE_FILL_VIEW) != 0;

    CString strSQL;
    if (!HasSchemas()) {
        strSQL.Format("SELECT relname, usename, relacl, pg_class.oid, '' as name_space, reltuples FROM pg_class, pg_user "
                      "WHERE relowner = usesysid and relkind = '%s' and relname = '%s' ORDER BY relname",
                      bView ? "v" : "r", Lit(table.m_strName));
    } else if (LiveServerVersion() >= 80100) {
        strSQL.Format("SELECT relname, pg_get_userbyid(relowner) AS usename, relacl, pg_class.oid, nspname, reltuples "
                      "FROM pg_class, pg_namespace WHERE relkind IN (%s) and relname = '%s' "
                      "and pg_namespace.oid = pg_class.relnamespace AND pg_namespace.nspname = '%s' ORDER BY relname",
                      bView ? "'v', 'm'" : "'r', 'p', 'f'", Lit(table.m_strName), Lit(table.m_strSchema));
    } else {
        strSQL.Format("SELECT relname, usename, relacl, pg_class.oid, nspname, reltuples FROM pg_class, pg_user, pg_namespace "
                      "WHERE relowner = usesysid and relkind = '%s' and relname = '%s' and pg_namespace.oid = pg_class.relnamespace "
                      "AND pg_namespace.nspname = '%s' ORDER BY relname",
                      bView ? "v" : "r", Lit(table.m_strName), Lit(table.m_strSchema));
    }
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    if (Rows(result) == 0) {
        FailFormat(DBERROR_STATEMENT, 0,
                   bView ? "Couldn't read information from the Catalog for View %s"
                         : "Couldn't read information from the Catalog for Table %s",
                   table.m_strName);
        return 0;
    }

    table.m_strKind = "User";
    table.m_nRowCount = EstimatedRows(Value(result, 0, 5));
    table.m_nFlags = DBTABLE_TRANSACTIONAL | DBTABLE_RESERVED_20;
    table.m_strPrivileges = Value(result, 0, 2);
    table.m_strOwner = Value(result, 0, 1);
    if (table.m_strName.Left(3) == "pg_" || IsSystemSchema(table.m_strSchema)) {
        table.m_nFlags |= DBTABLE_SYSTEM;
        table.m_strKind = "System";
    }
    const CString strOid = Value(result, 0, 3);
    table.m_strComment = GetObjectComment(strOid, "0");

    if (bView)
        return ListFieldsName(table);

    if (nFlags & DBTABLE_FILL_ROW_COUNT)
        table.m_nRowCount = int(CountRows(table));
    if (nFlags & DBTABLE_FILL_COLUMNS) {
        if (!ListFields(table))
            return 0;
    } else if (nFlags & DBTABLE_FILL_ROW_COUNT) {
        if (!ListFieldsName(table))
            return 0;
    }
    DescribeTableParts(table, nFlags);
    m_strMessage.Format("Information for %s Loaded.", table.m_strName);
    return 1;
}

int CDBOBJ::ListFieldsName(CDBTableDef& table)
{
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, relname, attname, nspname FROM pg_class, pg_attribute, pg_namespace "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relnamespace = pg_namespace.oid "
                      "AND pg_class.relname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND NOT pg_attribute.attisdropped AND attnum > 0 ORDER BY attnum",
                      Lit(table.m_strSchema), Lit(table.m_strName));
    else
        strSQL.Format("SELECT pg_class.oid, relname, attname FROM pg_class, pg_attribute "
                      "WHERE pg_class.relname = '%s' AND pg_attribute.attrelid = pg_class.oid AND attnum > 0 ORDER BY attnum",
                      Lit(table.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    table.SetFields(nRows);
    for (int i = 0; table.m_pFields && i < nRows; ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        column.Schema = table.m_strSchema;
        column.Name = Value(result, i, 2);
        column.Comment = column.Name;
        column.Attributes = 0;
        column.Reserved = 0;
        column.Position = i + 1;
    }
    return 1;
}

// The type text of a column: the table's name with the size for the types
// it knows, and the server's own spelling (format_type) for the others and
// for modifiers the table cannot express ("timestamp(3) without time
// zone"), so that a CREATE TABLE written from it makes the same column.
CString CDBOBJ::ColumnTypeText(int nCode, int nTypmod, const char* pszTypname, const char* pszFormatted)
{
    const bool bSized = nCode == PGTYPE_CODE_CHAR || nCode == PGTYPE_CODE_VARCHAR || nCode == PGTYPE_CODE_NUMERIC;
    if (nCode >= 0 && (bSized || nTypmod < 0))
        return TypeText(nCode, nTypmod);
    if (pszFormatted && *pszFormatted)
        return pszFormatted;
    return pszTypname;
}

// How a column gets its values, on the servers that have identity (10)
// and generated (12) columns.
const char* CDBOBJ::ColumnKindFields()
{
    const int nVersion = LiveServerVersion();
    if (nVersion >= 120000)
        return ", attidentity, attgenerated";
    if (nVersion >= 100000)
        return ", attidentity";
    return "";
}

// Fills one column from a row of the column statements of ListFields and
// GetColumnInfo (columns by name: oid, attname, attnotnull, atthasdef,
// typname, atttypid, atttypmod, and on newer servers format_type,
// attidentity and attgenerated).
int CDBOBJ::FillColumn(DBTableColumnInfo& column, const PgResult& result, int nRow, bool bWithPosition)
{
    auto value = [&](const char* pszName) -> const char* {
        int nColumn = Column(result, pszName);
        return nColumn >= 0 ? PQgetvalue(result.get(), nRow, nColumn) : "";
    };
    const CString strOid = value("oid");
    const int nTypmod = std::atoi(value("atttypmod"));
    const int nCode = GetFieldType(unsigned(std::strtoul(value("atttypid"), nullptr, 10)));

    column.Name = value("attname");
    column.TypeText = ColumnTypeText(nCode, nTypmod, value("typname"), value("format_type"));
    column.TypeCode = nCode >= 0 ? nCode : 0;
    column.Length = 0;
    column.Decimals = 0;
    column.Reserved = 0;
    column.Attributes = ColumnAttributes(nCode, IsTrue(value("attnotnull")));
    PgTypeSize size;
    if (DecodeTypeModifier(nCode, nTypmod, size)) {
        column.Length = size.length;
        column.Decimals = size.decimals;
    }
    if (bWithPosition) {
        column.Position = std::atoi(value("attnum"));
        CString strPosition;
        strPosition.Format("%d", column.Position);
        column.Comment = GetObjectComment(strOid, strPosition);
    }

    // Only a column with a default has one to read.
    column.Default.Empty();
    if (CString(value("atthasdef")) == "t")
        column.Default = GetColDef(column);
    if (column.Default.Find("nextval(") >= 0)
        column.Attributes |= DBCOL_AUTO_INCREMENT;
    // The default of a generated column is its expression.
    const CString strIdentity = value("attidentity");
    if (strIdentity == "a")
        column.Attributes |= int(PGCOL_IDENTITY_ALWAYS) | int(DBCOL_AUTO_INCREMENT);
    else if (strIdentity == "d")
        column.Attributes |= int(PGCOL_IDENTITY_BY_DEFAULT) | int(DBCOL_AUTO_INCREMENT);
    if (CString(value("attgenerated")) == "s")
        column.Attributes |= PGCOL_GENERATED_STORED;

    CString strSQL;
    strSQL.Format("SELECT a.attname, t2.relname, t1.relname, i.indisunique FROM pg_index i, pg_class t1, pg_class t2, "
                  "pg_attribute a WHERE i.indisprimary AND t1.oid = i.indexrelid AND t2.oid = '%s'::oid "
                  "AND t2.oid = i.indrelid AND a.attrelid = t1.oid AND a.attname = '%s'",
                  Lit(strOid), Lit(column.Name));
    PgResult key = Select(strSQL);
    if (Rows(key) > 0)
        column.Attributes |= DBCOL_PRIMARY_KEY;
    return 1;
}

int CDBOBJ::ListFields(CDBTableDef& table)
{
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnotnull, atthasdef, typname, atttypid, atttypmod, attnum, "
                      "nspname, format_type(atttypid, atttypmod)%s FROM pg_namespace, pg_class, pg_attribute, pg_type "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relnamespace = pg_namespace.oid "
                      "AND pg_class.relname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND pg_attribute.atttypid = pg_type.oid AND NOT pg_attribute.attisdropped AND attnum > 0 ORDER BY attnum",
                      ColumnKindFields(), Lit(table.m_strSchema), Lit(table.m_strName));
    else
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnotnull, atthasdef, typname, atttypid, atttypmod, attnum "
                      "FROM pg_class, pg_attribute, pg_type WHERE pg_class.relname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND pg_attribute.atttypid = pg_type.oid AND attnum > 0 ORDER BY attnum",
                      Lit(table.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    if (nRows == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "Error reading table %s information from catalog", table.m_strName);
        return 0;
    }
    table.SetFields(nRows);
    if (!table.m_pFields)
        return 0;
    for (int i = 0; i < nRows; ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        column.Database = table.m_strDatabase;
        column.Schema = table.m_strSchema;
        column.Table = table.m_strName;
        FillColumn(column, result, i, true);
    }
    return nRows;
}

unsigned int CDBOBJ::TableOid(const CString& strSchema, const CString& strTable)
{
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, nspname FROM pg_namespace, pg_class WHERE nspname = '%s' AND relname = '%s' "
                      "AND pg_class.relnamespace = pg_namespace.oid",
                      Lit(strSchema), Lit(strTable));
    else
        strSQL.Format("SELECT pg_class.oid FROM pg_class WHERE relname = '%s'", Lit(strTable));
    PgResult result = Select(strSQL);
    return Rows(result) ? unsigned(std::strtoul(Value(result, 0, 0), nullptr, 10)) : 0;
}

int CDBOBJ::ListIndexes(CDBTableDef& table)
{
    const unsigned nOid = TableOid(table.m_strSchema, table.m_strName);
    if (!nOid && !m_strMessage.IsEmpty())
        return 0;
    CString strSQL;
    strSQL.Format("SELECT t2.relname, t1.relname, i.indisunique, i.indisprimary FROM pg_index i, pg_class t1, pg_class t2 "
                  "WHERE t1.oid = i.indexrelid AND t2.oid = i.indrelid AND t2.oid = '%u'::oid ORDER BY t1.relname",
                  nOid);
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    table.SetIndexes(nRows);
    for (int i = 0; table.m_pIndexes && i < nRows; ++i) {
        DBTableIndexInfo& index = table.m_pIndexes[i];
        index.Database = table.m_strDatabase;
        index.Schema = table.m_strSchema;
        index.Table = table.m_strName;
        index.Name = Value(result, i, 1);
    }
    m_strMessage.Format("Index Listing Complete for Table %s", table.m_strName);
    return 1;
}

int CDBOBJ::ListChecks(CDBTableDef& table)
{
    CString strSQL;
    if (!HasSchemas())
        strSQL.Format("SELECT relname, rcname, rcsrc FROM pg_class, pg_relcheck WHERE pg_class.relname = '%s' "
                      "AND pg_relcheck.rcrelid = pg_class.oid",
                      Lit(table.m_strName));
    else
        // consrc is gone from 12 on; pg_get_expr gives the same text.
        strSQL.Format("SELECT relname, conname, %s, nspname FROM pg_namespace, pg_class, pg_constraint "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relnamespace = pg_namespace.oid "
                      "AND pg_class.relname = '%s' AND pg_constraint.contype = 'c' AND pg_constraint.conrelid = pg_class.oid "
                      "ORDER BY conname",
                      LiveServerVersion() >= 80000 ? "pg_get_expr(conbin, conrelid) AS consrc" : "consrc",
                      Lit(table.m_strSchema), Lit(table.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    table.SetChecks(nRows);
    for (int i = 0; table.m_pChecks && i < nRows; ++i) {
        DBTableCheckInfo& check = table.m_pChecks[i];
        check.Database = table.m_strDatabase;
        check.Schema = table.m_strSchema;
        check.Table = table.m_strName;
        check.Name = Value(result, i, 1);
        check.Expression = Value(result, i, 2);
    }
    return 1;
}

// Trigger arguments are kept as NUL-separated bytes; each becomes a literal.
static CString TriggerArguments(PGconn* pConn, const char* pszArgs, int nArgs)
{
    if (nArgs <= 0)
        return CString();
    size_t nLength = 0;
    unsigned char* pBytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(pszArgs), &nLength);
    if (!pBytes)
        return CString();
    CString strArguments;
    size_t nStart = 0;
    for (int n = 0; n < nArgs && nStart <= nLength; ++n) {
        size_t nEnd = nStart;
        while (nEnd < nLength && pBytes[nEnd])
            ++nEnd;
        CString strArgument(reinterpret_cast<const char*>(pBytes) + nStart, int(nEnd - nStart));
        if (n)
            strArguments += ", ";
        strArguments += QuoteLiteral(pConn, strArgument);
        nStart = nEnd + 1;
    }
    PQfreemem(pBytes);
    return strArguments;
}

int CDBOBJ::ListTriggers(CDBTableDef& table)
{
    CString strSQL;
    if (!HasSchemas())
        strSQL.Format("SELECT relname, tgname, proname, tgtype, tgnargs, tgargs FROM pg_class, pg_trigger, pg_proc "
                      "WHERE relname = '%s' AND pg_trigger.tgrelid = pg_class.oid AND not pg_trigger.tgisconstraint "
                      "AND pg_proc.oid = pg_trigger.tgfoid",
                      Lit(table.m_strName));
    else
        // Constraint triggers of foreign keys are tgisinternal from 9.0 on,
        // when tgisconstraint went away.
        strSQL.Format("SELECT relname, tgname, proname, tgtype, tgnargs, tgargs, nspname, "
                      "(SELECT nspname FROM pg_namespace WHERE oid = pg_proc.pronamespace) AS funcschema "
                      "FROM pg_namespace, pg_class, pg_trigger, pg_proc WHERE pg_namespace.nspname = '%s' "
                      "AND pg_class.relname = '%s' AND pg_class.relnamespace= pg_namespace.oid "
                      "AND pg_trigger.tgrelid = pg_class.oid AND %s AND pg_proc.oid = pg_trigger.tgfoid ORDER BY tgname",
                      Lit(table.m_strSchema), Lit(table.m_strName),
                      LiveServerVersion() >= 90000 ? "not pg_trigger.tgisinternal" : "not pg_trigger.tgisconstraint");
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    table.SetTriggers(nRows);
    for (int i = 0; table.m_pTriggers && i < nRows; ++i) {
        DBTableTriggerInfo& trigger = table.m_pTriggers[i];
        trigger.Database = table.m_strDatabase;
        trigger.Schema = table.m_strSchema;
        trigger.Table = Value(result, i, 0);
        trigger.Name = Value(result, i, 1);
        trigger.Function = HasSchemas() ? QualifiedName(Value(result, i, 7), Value(result, i, 2))
                                        : CString(Value(result, i, 2));
        trigger.Arguments = TriggerArguments(m_pConn, Value(result, i, 5), std::atoi(Value(result, i, 4)));
        const int nType = std::atoi(Value(result, i, 3));
        int nFlags = DBTRIGGER_AFTER | DBTRIGGER_CALLS_FUNCTION;
        if (nType & 2)
            nFlags |= DBTRIGGER_BEFORE;
        if (nType & 4)
            nFlags |= DBTRIGGER_INSERT;
        if (nType & 8)
            nFlags |= DBTRIGGER_DELETE;
        if (nType & 16)
            nFlags |= DBTRIGGER_UPDATE;
        if (nType & 32)
            nFlags |= PGTRIGGER_TRUNCATE;
        if (!(nType & 1))
            nFlags |= PGTRIGGER_FOR_EACH_STATEMENT;
        trigger.Flags = nFlags;
    }
    return 1;
}

// -- indexes --------------------------------------------------------------------------------

int CDBOBJ::GetIndexInfo(CDBIndexDef& index)
{
    if (!SelectDB(index.m_strDatabase))
        return 0;
    ResolveSchema(index.m_strSchema);
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, nspname FROM pg_namespace, pg_class WHERE pg_namespace.nspname = '%s' "
                      "AND pg_class.relname = '%s' AND pg_class.relnamespace= pg_namespace.oid",
                      Lit(index.m_strSchema), Lit(index.m_strTable));
    else
        strSQL.Format("SELECT pg_class.oid FROM pg_class WHERE relname = '%s'", Lit(index.m_strTable));
    index.m_strSQL = "(PostgreSQL) " + strSQL;
    PgResult table = Select(strSQL);
    if (!table)
        return 0;
    if (Rows(table) == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "Table %s does not exist in the catalog", index.m_strTable);
        return 0;
    }
    strSQL.Format("SELECT t2.relname, t1.relname, i.indisunique, a.attname, a.attnum, i.indisprimary "
                  "FROM pg_index i, pg_class t1, pg_class t2, pg_attribute a WHERE t1.oid = i.indexrelid "
                  "AND t2.oid = i.indrelid AND t2.oid = '%s'::oid AND t1.relname = '%s' AND a.attrelid = t1.oid "
                  "AND a.attnum > 0 ORDER BY t1.relname, a.attnum ",
                  Lit(Value(table, 0, 0)), Lit(index.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    if (nRows == 0)
        return 0;
    index.m_bUnique = IsTrue(Value(result, 0, 2)) ? 1 : 0;
    index.m_bPrimaryKey = IsTrue(Value(result, 0, 5)) ? 1 : 0;
    index.m_bFullText = 0;
    index.SetFields(short(nRows));
    for (int i = 0; index.m_pFields && i < nRows; ++i) {
        index.m_pFields[i].Name = Value(result, i, 3);
        index.m_pFields[i].Ascending = 1;
        index.m_pFields[i].Position = std::atoi(Value(result, i, 4));
    }
    m_strMessage.Format("Index information for %s Complete", index.m_strTable);
    return 1;
}

// -- columns --------------------------------------------------------------------------------

int CDBOBJ::GetColumnInfo(DBTableColumnInfo& column)
{
    ResolveSchema(column.Schema);
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnotnull, atthasdef, typname, atttypid, atttypmod, nspname, "
                      "format_type(atttypid, atttypmod)%s FROM pg_namespace, pg_class, pg_attribute, pg_type "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relnamespace = pg_namespace.oid "
                      "AND pg_class.relname = '%s' AND pg_attribute.attname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND pg_attribute.atttypid = pg_type.oid AND attnum > 0 ORDER BY attnum",
                      ColumnKindFields(), Lit(column.Schema), Lit(column.Table), Lit(column.Name));
    else
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnotnull, atthasdef, typname, atttypid, atttypmod "
                      "FROM pg_class, pg_attribute, pg_type WHERE pg_class.relname = '%s' AND pg_attribute.attname = '%s' "
                      "AND pg_attribute.attrelid = pg_class.oid AND pg_attribute.atttypid = pg_type.oid AND attnum > 0 ORDER BY attnum",
                      Lit(column.Table), Lit(column.Name));
    column.SQL = "(PostgreSQL) " + strSQL;
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    if (Rows(result) == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "Column %s not found in table %s", column.Name, column.Table);
        return 0;
    }
    for (int i = 0; i < Rows(result); ++i)
        FillColumn(column, result, i, false);
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::GetColumnInfo(int nColumn, DBTableColumnInfo& column)
{
    ResolveSchema(column.Schema);
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT pg_class.oid, relname, attname, nspname FROM pg_namespace, pg_class, pg_attribute "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relname = '%s' AND pg_class.relnamespace = pg_namespace.oid "
                      "AND pg_attribute.attrelid = pg_class.oid AND NOT pg_attribute.attisdropped AND attnum = %d ORDER BY attnum",
                      Lit(column.Schema), Lit(column.Table), nColumn);
    else
        strSQL.Format("SELECT pg_class.oid, relname, attname FROM pg_class, pg_attribute WHERE pg_class.relname = '%s' "
                      "AND pg_attribute.attrelid = pg_class.oid AND attnum = %d ORDER BY attnum",
                      Lit(column.Table), nColumn);
    column.SQL = "(PostgreSQL) " + strSQL;
    PgResult result = Select(strSQL);
    if (Rows(result) == 0)
        return 0;
    column.Name = Value(result, 0, 2);
    return GetColumnInfo(column);
}

CString CDBOBJ::GetColDef(DBTableColumnInfo column)
{
    if (!column.Database.IsEmpty() && !SelectDB(column.Database))
        return CString();
    CString strSQL;
    if (HasSchemas()) {
        ResolveSchema(column.Schema);
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnum, nspname FROM pg_namespace, pg_class, pg_attribute, pg_type "
                      "WHERE pg_namespace.nspname = '%s' AND pg_class.relnamespace = pg_namespace.oid AND pg_class.relname = '%s' "
                      "AND pg_attribute.attname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND pg_attribute.atttypid = pg_type.oid AND attnum > 0 ORDER BY attnum",
                      Lit(column.Schema), Lit(column.Table), Lit(column.Name));
    } else {
        strSQL.Format("SELECT pg_class.oid, relname, attname, attnum FROM pg_class, pg_attribute, pg_type "
                      "WHERE pg_class.relname = '%s' AND pg_attribute.attname = '%s' AND pg_attribute.attrelid = pg_class.oid "
                      "AND pg_attribute.atttypid = pg_type.oid AND attnum > 0 ORDER BY attnum",
                      Lit(column.Table), Lit(column.Name));
    }
    PgResult attribute = Exec(strSQL);
    if (ResultFailed(attribute) || Rows(attribute) == 0)
        return CString();
    // adsrc is gone from 12 on; pg_get_expr gives the same text.
    strSQL.Format("SELECT %s from pg_attrdef WHERE adrelid = '%s'::oid and adnum = %d ",
                  LiveServerVersion() >= 80000 ? "pg_get_expr(adbin, adrelid) AS adsrc" : "adsrc",
                  Lit(Value(attribute, 0, 0)), std::atoi(Value(attribute, 0, 3)));
    PgResult result = Exec(strSQL);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK || Rows(result) == 0)
        return CString();
    return Value(result, 0, 0);
}

CString CDBOBJ::GetObjectComment(const char* pszObjectId, const char* pszSubId)
{
    // Object ids are unique per catalog only: the comment must be one of a
    // relation or its columns.
    CString strSQL;
    strSQL.Format("SELECT description FROM pg_description WHERE objoid = '%s'::oid AND objsubid = '%s'::oid%s",
                  Lit(pszObjectId), Lit(pszSubId),
                  HasSchemas() ? " AND classoid = 'pg_catalog.pg_class'::regclass" : "");
    PgResult result = Select(strSQL);
    return Rows(result) ? CString(Value(result, 0, 0)) : CString();
}
