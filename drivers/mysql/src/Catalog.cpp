// Reading a server's catalog into the shared metadata objects: the server
// summary, databases, tables, columns, indexes, foreign keys, checks,
// triggers, views and user-defined functions.
#include "TambrelDriver.h"

#include <cstdlib>
#include <iterator>
#include <vector>

using namespace tambrel;

namespace {

const char kSystemDatabase[] = "mysql";
const char kOneByteEncoding[] = "\xff";

// What a tool works on (DBExtraTools::ObjectKinds).
enum : int {
    kNeedsNothing = 0,
    kNeedsTable = 3,
    kNeedsTableAndPath = 11,
};

const ServerToolEntry kTools[] = {
    {kToolCheck, "CHECK TABLE", "", kNeedsTable},
    {kToolRepair, "REPAIR TABLE", "", kNeedsTable},
    {kToolBackup, "BACKUP TABLE", "Backup Path", kNeedsTableAndPath},
    {kToolRestore, "RESTORE TABLE", "Restore Path", kNeedsTableAndPath},
    {kToolOptimize, "OPTIMIZE TABLE", "", kNeedsTable},
    {kToolAnalyze, "ANALYZE TABLE", "", kNeedsTable},
    {kToolFlushHosts, "FLUSH HOSTS", "", kNeedsNothing},
    {kToolFlushLogs, "FLUSH LOGS", "", kNeedsNothing},
    {kToolFlushPrivileges, "FLUSH PRIVILEGES", "", kNeedsNothing},
    {kToolFlushTables, "FLUSH TABLES", "", kNeedsNothing},
    {kToolFlushTablesWithReadLock, "FLUSH TABLES WITH READ LOCK", "", kNeedsNothing},
    {kToolFlushStatus, "FLUSH STATUS", "", kNeedsNothing},
};

bool IsSystemDatabase(const CString& strName)
{
    return strName == kSystemDatabase;
}

int TableFlagsForType(const CString& strType, const CString& strDatabase)
{
    int nFlags = 0;
    if (strType.CompareNoCase("InnoDB") == 0)
        nFlags = DBTABLE_TRANSACTIONAL | DBTABLE_RESERVED_20;
    else if (strType.CompareNoCase("BerkeleyDB") == 0 || strType.CompareNoCase("BDB") == 0)
        nFlags = DBTABLE_TRANSACTIONAL;
    if (IsSystemDatabase(strDatabase))
        nFlags |= DBTABLE_SYSTEM;
    return nFlags;
}

// The return type of a user-defined function as mysql.func stores it.
CString FunctionReturnType(const CString& strStored)
{
    if (strStored == "0")
        return "STRING";
    if (strStored == "1")
        return "REAL";
    if (strStored == "2")
        return "INTEGER";
    if (strStored == "4")
        return "DECIMAL";
    return strStored;
}

// The text and blob types, told apart by the beginning of the server's type text.
struct TypePrefix {
    const char* Name;
    int Code;
    int Attribute;
};
const TypePrefix kLongTypes[] = {
    {"text", kTypeText, DBCOL_MEMO},         {"tinytext", kTypeTinyText, DBCOL_MEMO},
    {"mediumtext", kTypeMediumText, DBCOL_MEMO}, {"longtext", kTypeLongText, DBCOL_MEMO},
    {"blob", kTypeBlob, DBCOL_BLOB},         {"tinyblob", kTypeTinyBlob, DBCOL_BLOB},
    {"mediumblob", kTypeMediumBlob, DBCOL_BLOB}, {"longblob", kTypeLongBlob, DBCOL_BLOB},
};

// The row of a SHOW ... LIKE result whose first column is exactly the name:
// LIKE also matches names that differ where the pattern had a wildcard, and
// letters in other case where the server compares names without case.
MYSQL_ROW ExactRow(MYSQL_RES* pResult, int nNameColumn, const CString& strName)
{
    if (nNameColumn < 0)
        nNameColumn = 0;
    MYSQL_ROW match = nullptr;
    while (MYSQL_ROW row = mysql_fetch_row(pResult)) {
        if (RowIsNull(row, nNameColumn))
            continue;
        CString strRowName = RowText(row, nNameColumn);
        if (strRowName == strName)
            return row;
        if (!match && strRowName.CompareNoCase(strName) == 0)
            match = row;
    }
    return match;
}

} // namespace

// -- the server ------------------------------------------------------------------------------

int CDBOBJ::GetServerInfo(CDBServer& server, unsigned int nFlags)
{
    DescribeServer(server, nFlags);
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::CountServerUsers() { return CountUsers(); }
int CDBOBJ::EngineTypeCount() { return kTypeCount; }
DBEngineTypeInfo CDBOBJ::EngineType(int nType) { return m_Types[nType]; }

void CDBOBJ::FillServerPairs(CDBServer& server)
{
    auto yesNo = [](bool b) { return CString(b ? "True" : "False"); };
    std::vector<DBServerInfoItem> pairs = OpeningServerPairs("tambrel.so", GetServerVersion(), GetCLientInfo());
    pairs.insert(pairs.end(), {
        {"Has Support for Databases", "True"},
        {"Has Support for User Defined Functions", "True"},
        {"Has Support for Table Types", "True"},
        {"Has Support for ISAM", yesNo(CheckTableTypes(1))},
        {"Has Support for MyISAM", yesNo(CheckTableTypes(2))},
        {"Has Support for BDB", yesNo(CheckTableTypes(3))},
        {"Has Support for INNODB", yesNo(CheckTableTypes(4))},
        {"Has Support for MERGE", yesNo(CheckTableTypes(6))},
        {"Has Support for GEMINI", yesNo(CheckTableTypes(7))},
    });
    SetServerPairs(server, pairs);
}

void CDBOBJ::FillServerTools(CDBServer& server)
{
    SetServerTools(server, kTools, int(std::size(kTools)));
}

void CDBOBJ::FillServerMonitors(CDBServer& server)
{
    ResultPtr pResult = QueryRows("SHOW STATUS");
    if (!pResult)
        return;
    server.SetMonitors(UINT(mysql_num_rows(pResult.get())));
    if (!server.m_pMonitors)
        return;
    UINT i = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (i >= server.GetMonitorCount())
            break;
        server.m_pMonitors[i].Name = RowText(row, 0);
        server.m_pMonitors[i].Value = int(std::atol(RowText(row, 1)));
        ++i;
    }
}

int CDBOBJ::ListDB(CDBServer& server)
{
    auto fill = [](DBDatabaseInfo& info, const CString& strName) {
        info.Name = strName;
        info.Encoding = kOneByteEncoding;
        info.Flags = IsSystemDatabase(strName) ? DBDATABASE_TEMPLATE : 0;
    };

    if (!m_LoginInfo.Database.IsEmpty()) {
        server.SetDatabases(1);
        if (server.m_pDatabases)
            fill(server.m_pDatabases[0], m_LoginInfo.Database);
        return 1;
    }

    ResultPtr pResult = QueryRows("SHOW DATABASES");
    if (!pResult)
        return 0;
    std::vector<CString> names;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get()))
        names.push_back(RowText(row, 0));
    pResult.reset();

    // The list holds the databases this login may open.
    const CString strWasActive = m_strActiveDatabase;
    std::vector<CString> kept;
    for (const CString& strName : names) {
        if (SelectDB(strName))
            kept.push_back(strName);
    }
    if (!strWasActive.IsEmpty() && m_strActiveDatabase != strWasActive)
        SelectDB(strWasActive);

    server.SetDatabases(UINT(kept.size()));
    if (server.m_pDatabases) {
        for (size_t i = 0; i < kept.size(); ++i)
            fill(server.m_pDatabases[i], kept[i]);
    }
    return 1;
}

int CDBOBJ::ListUsers(CDBServer& server)
{
    const CString strSQL = "SELECT DISTINCT user FROM mysql.user";
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;
    server.SetUsers(UINT(mysql_num_rows(pResult.get())));
    UINT i = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (server.m_pUsers && i < server.GetUserCount())
            server.m_pUsers[i].Name = RowText(row, 0);
        ++i;
    }
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::ListGroups(CDBServer& server)
{
    return 0;
}

unsigned int CDBOBJ::CountDB()
{
    ResultPtr pResult = QueryRows("SHOW DATABASES");
    return pResult ? unsigned(mysql_num_rows(pResult.get())) : 0;
}

int CDBOBJ::CountUsers()
{
    ResultPtr pResult = QueryRows("SELECT DISTINCT user FROM mysql.user");
    return pResult ? int(mysql_num_rows(pResult.get())) : 0;
}

// -- databases ------------------------------------------------------------------------------------

namespace {

// The tables of the current database. Current servers list views and
// sequences among the tables; those have neither rows to dump nor a table
// definition. (System views and system-versioned tables are tables here.)
std::vector<CString> BaseTableNames(MYSQL_RES* pResult, bool bFullList)
{
    std::vector<CString> names;
    if (!pResult)
        return names;
    const int nType = bFullList ? ColumnIndex(pResult, "Table_type") : -1;
    while (MYSQL_ROW row = mysql_fetch_row(pResult)) {
        const CString strType = RowText(row, nType);
        if (strType == "VIEW" || strType == "SEQUENCE")
            continue;
        names.push_back(RowText(row, 0));
    }
    return names;
}

} // namespace

int CDBOBJ::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags)
{
    if (!SelectDB(pszName))
        return 0;
    database.m_strName = pszName;
    database.m_strComment.Empty();
    database.m_strOwner.Empty();
    database.m_nFlags = IsSystemDatabase(database.m_strName) ? DBDATABASE_TEMPLATE : 0;
    database.m_nTables = database.m_nViews = database.m_nSequences = database.m_nFunctions = 0;
    database.m_nTypes = database.m_nLanguages = database.m_nSchemas = database.m_nDomains = 0;
    database.m_nUsers = 0;

    if (nFlags & DBDATABASE_FILL_ATTRIBUTES) {
        database.m_nUsers = CountUsers();
        database.m_nTables = CountTables(pszName);
        database.m_nViews = CountViews(pszName);
    }
    if (nFlags & DBDATABASE_FILL_TABLES)
        ListTables(database);
    if ((nFlags & DBDATABASE_FILL_VIEWS) && HasViews())
        ListViews(database);
    if ((nFlags & DBDATABASE_FILL_FUNCTIONS) && !ListFunctions(database))
        return 0;
    return 1;
}

int CDBOBJ::ListTables(CDBDatabase& database)
{
    if (!SelectDB(database.m_strName))
        return 0;
    ResultPtr pResult = QueryRows(HasViews() ? "SHOW FULL TABLES" : "SHOW TABLES");
    const std::vector<CString> names = BaseTableNames(pResult.get(), HasViews());
    database.SetTables(int(names.size()));
    if (database.m_pTables) {
        for (size_t i = 0; i < names.size(); ++i) {
            DBTableInfo& info = database.m_pTables[i];
            info.Database = database.m_strName;
            info.Name = names[i];
            info.TableType.Empty();
            info.Flags = IsSystemDatabase(database.m_strName) ? DBTABLE_SYSTEM : 0;
            info.RowCount = 0;
        }
    }
    m_strMessage.Empty();
    return int(names.size());
}

int CDBOBJ::CountTables(const char* pszDatabase)
{
    if (!SelectDB(pszDatabase))
        return 0;
    ResultPtr pResult = QueryRows(HasViews() ? "SHOW FULL TABLES" : "SHOW TABLES");
    return int(BaseTableNames(pResult.get(), HasViews()).size());
}

int CDBOBJ::CountViews(const char* pszDatabase)
{
    if (!HasViews())
        return 0;
    ResultPtr pResult =
        QueryRows("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = " + Literal(pszDatabase));
    MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
    return row ? std::atoi(RowText(row, 0)) : 0;
}

int CDBOBJ::ListViews(CDBDatabase& database)
{
    if (!HasViews())
        return Refuse("ERROR: MySQL doesn't support VIEWS.");
    ResultPtr pResult = QueryRows("SELECT TABLE_NAME, VIEW_DEFINITION, DEFINER FROM information_schema.VIEWS "
                                  "WHERE TABLE_SCHEMA = " +
                                  Literal(database.m_strName) + " ORDER BY TABLE_NAME");
    if (!pResult)
        return 0;
    database.SetViews(int(mysql_num_rows(pResult.get())));
    int i = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (database.m_pViews && i < database.GetViewsCount()) {
            DBViewInfo& view = database.m_pViews[i];
            view.Database = database.m_strName;
            view.Name = RowText(row, 0);
            view.Definition = RowText(row, 1);
            view.Owner = RowText(row, 2);
        }
        ++i;
    }
    return 1;
}

int CDBOBJ::ListFunctions(CDBDatabase& database)
{
    ResultPtr pResult = QueryRows("SELECT * FROM mysql.func");
    if (!pResult)
        return 0;
    database.SetFunctions(int(mysql_num_rows(pResult.get())));
    int i = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (database.m_pFunctions && i < database.GetFunctionsCount()) {
            DBFunctionInfo& function = database.m_pFunctions[i];
            function.Name = RowText(row, 0);
            function.ReturnType = FunctionReturnType(RowText(row, 1));
            function.ObjectFile = RowText(row, 2);
            function.Flags = DBFUNC_OBJECT_FILE;
        }
        ++i;
    }
    return 1;
}

int CDBOBJ::ListSequences(CDBDatabase& database)
{
    database.ResetSequences();
    return Refuse("MySQL does not support SEQUENCES.");
}

int CDBOBJ::ListLanguages(CDBDatabase& database)
{
    return Refuse("MySQL does not support LANGUAGE.");
}

int CDBOBJ::ListTypes(CDBDatabase& database)
{
    return Refuse("MySQL does not support User Defined Types");
}

// -- tables ------------------------------------------------------------------------------------------

int CDBOBJ::GetTable(CDBTableDef& table, unsigned int nFlags)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;

    const bool bStatus = CheckVersion(3, 23, 0) >= 0;
    const CString strSQL = bStatus ? "SHOW TABLE STATUS FROM " + BackQuote(table.m_strDatabase) + " LIKE " +
                                         LikePattern(table.m_strName)
                                   : "SHOW TABLES FROM " + table.m_strDatabase + " LIKE " + LikePattern(table.m_strName);
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;
    table.m_strSQL = kRecordPrefixLine + strSQL;

    MYSQL_ROW row = ExactRow(pResult.get(), bStatus ? ColumnIndex(pResult.get(), "Name") : 0, table.m_strName);
    if (!row) {
        FailFormat(DBERROR_STATEMENT, 0, "ERROR: Couldn't get information about table (%s).", table.m_strName);
        return 0;
    }

    CString strType = "ISAM";
    table.m_nRowCount = 0;
    table.m_strComment.Empty();
    if (bStatus) {
        int nType = ColumnIndex(pResult.get(), "Engine");
        if (nType < 0)
            nType = ColumnIndex(pResult.get(), "Type");
        if (nType >= 0)
            strType = RowText(row, nType);
        const int nRows = ColumnIndex(pResult.get(), "Rows");
        if (nRows >= 0)
            table.m_nRowCount = std::atoi(RowText(row, nRows));
        const int nComment = ColumnIndex(pResult.get(), "Comment");
        if (nComment >= 0)
            table.m_strComment = RowText(row, nComment);
    }
    pResult.reset();

    table.m_strKind = strType;
    table.m_nTableType = 0;
    for (int i = 1; i < m_TableTypes.GetSize(); ++i) {
        if (m_TableTypes[i].CompareNoCase(strType) == 0)
            table.m_nTableType = i;
    }
    table.m_nFlags = TableFlagsForType(strType, table.m_strDatabase);

    // InnoDB adds its free space to the comment on old servers.
    int nNote = table.m_strComment.Find("; InnoDB free");
    if (nNote < 0)
        nNote = table.m_strComment.Find("InnoDB free");
    if (nNote >= 0)
        table.m_strComment = table.m_strComment.Left(nNote);
    m_strLastSQL = strSQL;

    if (nFlags & DBTABLE_FILL_ROW_COUNT)
        table.m_nRowCount = CountRows(table.m_strName);
    if (nFlags & DBTABLE_FILL_COLUMNS)
        ListFields(table);
    else if (nFlags & (DBTABLE_FILL_ROW_COUNT | DBTABLE_FILL_VIEW))
        ListFieldsName(table);
    DescribeTableParts(table, nFlags);
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::CountRows(const char* pszTable)
{
    const CString strSQL = "SELECT COUNT(*) FROM " + Name(pszTable);
    ResultPtr pResult = QueryRows(strSQL);
    MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
    m_strLastSQL = strSQL;
    return row ? int(std::atol(RowText(row, 0))) : 0;
}

BOOL CDBOBJ::FieldNames(const CString& strTable, CStringArray& names)
{
    names.RemoveAll();
    if (!m_pConnection)
        return Refuse("Pointer to MYSQL has been lost!");
    if (TransactionLost())
        return FALSE;
    SettleOpenStream();
    const bool bWasInTransaction = InTransaction();
    ResultPtr pResult(mysql_list_fields(m_pConnection, strTable, nullptr));
    if (!AfterCommand(pResult ? 0 : 1, bWasInTransaction))
        return FALSE;
    const unsigned int nFields = mysql_num_fields(pResult.get());
    const MYSQL_FIELD* pFields = mysql_fetch_fields(pResult.get());
    for (unsigned int i = 0; i < nFields; ++i)
        names.Add(CString(pFields[i].name, int(pFields[i].name_length)));
    return TRUE;
}

int CDBOBJ::ListFieldsName(CDBTableDef& table)
{
    CStringArray names;
    if (!FieldNames(table.m_strName, names))
        return 0;
    table.SetFields(names.GetSize());
    if (!table.m_pFields)
        return 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        column.Name = names[i];
        column.Position = i + 1;
        column.Attributes = 0;
        column.Reserved = 0;
    }
    return 1;
}

int CDBOBJ::ListFields(CDBTableDef& table)
{
    CStringArray names;
    if (!FieldNames(table.m_strName, names))
        return 0;
    table.SetFields(names.GetSize());
    if (!table.m_pFields)
        return 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        DBTableColumnInfo column;
        column.Database = table.m_strDatabase;
        column.Table = table.m_strName;
        column.Name = names[i];
        if (ReadColumn(column)) {
            column.Position = i + 1;
            table.m_pFields[i] = column;
        }
    }
    return names.GetSize();
}

int CDBOBJ::GetColumnInfo(DBTableColumnInfo& column)
{
    return ReadColumn(column);
}

int CDBOBJ::GetColumnInfo(int nColumn, DBTableColumnInfo& column)
{
    if (!column.Database.IsEmpty() && column.Database != m_strActiveDatabase && !SelectDB(column.Database))
        return 0;
    CStringArray names;
    if (!FieldNames(column.Table, names))
        return 0;
    if (nColumn < 1 || nColumn > names.GetSize()) {
        FailFormat(DBERROR_STATEMENT, 0, "Column %d not found in table %s", nColumn, column.Table);
        return 0;
    }
    column.Name = names[nColumn - 1];
    if (!ReadColumn(column))
        return 0;
    column.Position = nColumn;
    return 1;
}

BOOL CDBOBJ::ReadColumn(DBTableColumnInfo& column)
{
    if (!column.Database.IsEmpty() && column.Database != m_strActiveDatabase && !SelectDB(column.Database))
        return FALSE;

    ResultPtr pProbe = QueryRows("SELECT " + Name(column.Name) + " FROM " + Name(column.Table) + " LIMIT 1");
    if (!pProbe)
        return FALSE;
    const MYSQL_FIELD* pField = mysql_fetch_field_direct(pProbe.get(), 0);
    if (!pField)
        return FALSE;
    const MYSQL_FIELD& field = *pField;

    column.Default = field.def ? CString(field.def, int(field.def_length)) : CString();
    column.Length = FieldLengthInCharacters(field);
    column.Decimals = int(field.decimals);
    int nCode = MySQLTypeCode(field);
    if (field.type == MYSQL_TYPE_NEWDECIMAL) {
        // The width counts the sign and the decimal point besides the digits.
        column.Length -= (field.decimals > 0 ? 1 : 0) + ((field.flags & UNSIGNED_FLAG) ? 0 : 1);
    } else if (nCode == kTypeDecimal) {
        column.Length -= column.Decimals;
    }
    column.EnumValues.Empty();
    column.TypeText.Empty();
    column.Check.Empty();
    column.RefTable.Empty();
    column.RefColumn.Empty();
    column.Comment.Empty();
    column.Reserved = 0;

    int nAttributes = FieldAttributes(field, nCode);
    pProbe.reset();

    ResultPtr pColumns = QueryRows("SHOW COLUMNS FROM " + Name(column.Table) + " LIKE " + LikePattern(column.Name));
    MYSQL_ROW row = pColumns ? ExactRow(pColumns.get(), 0, column.Name) : nullptr;
    if (row) {
        column.Default = RowText(row, 4);
        column.TypeText = RowText(row, 1);
        const CString strType = CString(column.TypeText).MakeLower();
        auto valueList = [&](int nPrefix) {
            const int nLength = column.TypeText.GetLength() - nPrefix - 1;
            return nLength > 0 ? column.TypeText.Mid(nPrefix, nLength) : CString();
        };
        if (strType.Find("enum") == 0) {
            nCode = kTypeEnum;
            column.EnumValues = valueList(5);
        } else if (strType.Find("set") == 0) {
            nCode = kTypeSet;
            column.EnumValues = valueList(4);
        } else {
            for (const TypePrefix& prefix : kLongTypes) {
                if (strType.Find(prefix.Name) == 0) {
                    nCode = prefix.Code;
                    nAttributes |= prefix.Attribute;
                    break;
                }
            }
        }
    }
    // A type the table does not know shows as its server text and code 0.
    column.TypeCode = nCode == kTypeUnknown ? 0 : nCode;
    column.Attributes = nAttributes;
    return TRUE;
}

CString CDBOBJ::GetColDef(DBTableColumnInfo column)
{
    const CString strSQL = QuotesNames() ? "DESCRIBE " + BackQuote(column.Database) + "." + BackQuote(column.Table) +
                                               " " + BackQuote(column.Name)
                                         : "DESCRIBE " + column.Database + "." + column.Table + " " + column.Name;
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return CString();
    MYSQL_ROW row = ExactRow(pResult.get(), 0, column.Name);
    if (!row)
        return CString();
    const int nNull = ColumnIndex(pResult.get(), "Null");
    const int nExtra = ColumnIndex(pResult.get(), "Extra");
    const bool bNullable = RowText(row, nNull < 0 ? 2 : nNull) == "YES";
    CString strDefinition;
    strDefinition.Format("%s %s %s %s", RowText(row, 0), RowText(row, 1), bNullable ? " " : "NOT NULL ",
                         RowText(row, nExtra < 0 ? 5 : nExtra));
    return strDefinition;
}

// -- indexes ----------------------------------------------------------------------------------------------

namespace {

struct IndexColumns {
    int NonUnique, KeyName, Sequence, Column, Collation, Kind;
};

IndexColumns IndexColumnsOf(MYSQL_RES* pResult)
{
    IndexColumns c;
    auto find = [&](const char* pszName, int nFallback) {
        int n = ColumnIndex(pResult, pszName);
        return n >= 0 ? n : (int(mysql_num_fields(pResult)) > nFallback ? nFallback : -1);
    };
    c.NonUnique = find("Non_unique", 1);
    c.KeyName = find("Key_name", 2);
    c.Sequence = find("Seq_in_index", 3);
    c.Column = find("Column_name", 4);
    c.Collation = find("Collation", 5);
    // Old servers write FULLTEXT in the tenth column, current ones in Index_type.
    c.Kind = ColumnIndex(pResult, "Index_type");
    if (c.Kind < 0)
        c.Kind = int(mysql_num_fields(pResult)) >= 10 ? 9 : -1;
    return c;
}

} // namespace

int CDBOBJ::ListIndexes(CDBTableDef& table)
{
    const CString strSQL = "SHOW INDEX FROM " + Name(table.m_strName);
    if (table.m_strSQL.IsEmpty())
        table.m_strSQL = kRecordPrefixLine + strSQL;
    else
        table.m_strSQL += "\n" + strSQL;
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;

    const IndexColumns c = IndexColumnsOf(pResult.get());
    struct Entry {
        CString Name;
        int Flags;
    };
    std::vector<Entry> entries;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (RowText(row, c.Sequence) != "1")
            continue;
        const CString strName = RowText(row, c.KeyName);
        int nFlags = RowText(row, c.NonUnique) != "0" ? 2 : 0;
        if (strName == "PRIMARY")
            nFlags |= 3;
        if (RowText(row, c.Kind) == "FULLTEXT")
            nFlags |= 3;
        entries.push_back({strName, nFlags});
    }
    table.SetIndexes(int(entries.size()));
    if (table.m_pIndexes) {
        for (size_t i = 0; i < entries.size(); ++i) {
            table.m_pIndexes[i].Name = entries[i].Name;
            table.m_pIndexes[i].Flags = entries[i].Flags;
        }
    }
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::GetIndexInfo(CDBIndexDef& index)
{
    if (!SelectDB(index.m_strDatabase))
        return 0;
    const CString strSQL = "SHOW INDEX FROM " + Name(index.m_strTable);
    index.m_strSQL = kRecordPrefixLine + strSQL;
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;

    const IndexColumns c = IndexColumnsOf(pResult.get());
    std::vector<DBIndexColumnInfo> columns;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (RowText(row, c.KeyName) != index.m_strName)
            continue;
        if (columns.empty()) {
            index.m_strComment.Empty();
            index.m_bPrimaryKey = index.m_strName == "PRIMARY" ? 1 : 0;
            index.m_bFullText = RowText(row, c.Kind) == "FULLTEXT" ? 1 : 0;
            index.m_bUnique = RowText(row, c.NonUnique) == "0" ? 1 : 0;
            if (c.Kind >= 0 && ColumnIndex(pResult.get(), "Index_type") == c.Kind)
                index.m_strMethod = RowText(row, c.Kind);
        }
        DBIndexColumnInfo column;
        column.Name = RowText(row, c.Column);
        column.Ascending = RowText(row, c.Collation).Left(1) == "A" ? 1 : 2;
        column.Position = std::atoi(RowText(row, c.Sequence));
        columns.push_back(column);
    }
    if (columns.empty()) {
        FailFormat(DBERROR_STATEMENT, 0, "Index %s not found for table %s", index.m_strName, index.m_strTable);
        return 0;
    }
    index.SetFields(short(columns.size()));
    if (index.m_pFields) {
        for (size_t i = 0; i < columns.size(); ++i)
            index.m_pFields[i] = columns[i];
    }
    return 1;
}

// -- foreign keys ------------------------------------------------------------------------------------------

CString CDBOBJ::GetCreateTable(DBTableInfo& table)
{
    if (!table.Database.IsEmpty() && !SelectDB(table.Database))
        return CString();
    ResultPtr pResult = QueryRows("SHOW CREATE TABLE " + BackQuote(table.Name));
    MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
    if (!row || mysql_num_fields(pResult.get()) < 2)
        return CString();
    return RowText(row, 1);
}

BOOL CDBOBJ::ReadCreateTableLines(const CString& strDatabase, const CString& strTable, CStringArray& lines)
{
    lines.RemoveAll();
    DBTableInfo info;
    info.Database = strDatabase;
    info.Name = strTable;
    const CString strText = GetCreateTable(info);
    if (strText.IsEmpty())
        return FALSE;
    int nStart = 0;
    while (nStart < strText.GetLength()) {
        int nEnd = strText.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        lines.Add(strText.Mid(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return TRUE;
}

int CDBOBJ::ParseForeignKey(CString strLine, CDBRelationDef& relation)
{
    ForeignKeyLine key;
    if (!ParseForeignKeyLine(strLine, key))
        return 0;
    relation.m_strName = key.Name;
    if (relation.m_strName.IsEmpty())
        relation.m_strName.Format("fk_%s_%s", relation.m_strFKTable, key.RefTable);
    relation.m_strPKTable = key.RefTable;
    relation.SetFields(short(key.Columns.size()));
    if (relation.m_pFields) {
        for (size_t i = 0; i < key.Columns.size(); ++i) {
            relation.m_pFields[i].Order = int(i) + 1;
            relation.m_pFields[i].PKColumn = key.RefColumns[i];
            relation.m_pFields[i].FKColumn = key.Columns[i];
        }
    }
    if (key.DeleteAction != kActionNone)
        relation.m_nDeleteAction = key.DeleteAction;
    if (key.UpdateAction != kActionNone)
        relation.m_nUpdateAction = key.UpdateAction;
    return 1;
}

int CDBOBJ::ListForeignKeys(CDBTableDef& table)
{
    if (!HasForeignKeys())
        return Refuse("Information not available in this MySQL version.");
    CStringArray lines;
    ReadCreateTableLines(table.m_strDatabase, table.m_strName, lines);
    std::vector<DBTableFKeyInfo> keys;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CDBRelationDef relation;
        relation.m_strFKTable = table.m_strName;
        if (!ParseForeignKey(lines[i], relation))
            continue;
        DBTableFKeyInfo key;
        key.Database = table.m_strDatabase;
        key.Table = table.m_strName;
        key.Name = relation.m_strName;
        key.RefTable = relation.m_strPKTable;
        keys.push_back(key);
    }
    table.SetFKeys(int(keys.size()));
    if (table.m_pFKeys) {
        for (size_t i = 0; i < keys.size(); ++i)
            table.m_pFKeys[i] = keys[i];
    }
    return 1;
}

int CDBOBJ::GetForeignKey(CDBRelationDef& relation)
{
    if (!HasForeignKeys())
        return Refuse("Information not available in this MySQL version.");
    CStringArray lines;
    ReadCreateTableLines(relation.m_strDatabase, relation.m_strFKTable, lines);
    for (int i = 0; i < lines.GetSize(); ++i) {
        CDBRelationDef parsed;
        parsed.m_strFKTable = relation.m_strFKTable;
        if (ParseForeignKey(lines[i], parsed) && parsed.m_strName == relation.m_strName) {
            ParseForeignKey(lines[i], relation);
            return 1;
        }
    }
    return Refuse("Error parsing required information for Foreign Key");
}

// -- checks and triggers -------------------------------------------------------------------------------------

int CDBOBJ::ListChecks(CDBTableDef& table)
{
    table.ResetChecks();
    if (!HasCheckConstraints())
        return 1;
    const CString strSQL =
        m_bMariaDB ? "SELECT CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
                     "WHERE CONSTRAINT_SCHEMA = " +
                         Literal(table.m_strDatabase) + " AND TABLE_NAME = " + Literal(table.m_strName) +
                         " ORDER BY CONSTRAINT_NAME"
                   : "SELECT cc.CONSTRAINT_NAME, cc.CHECK_CLAUSE FROM information_schema.TABLE_CONSTRAINTS tc "
                     "JOIN information_schema.CHECK_CONSTRAINTS cc ON cc.CONSTRAINT_SCHEMA = tc.CONSTRAINT_SCHEMA "
                     "AND cc.CONSTRAINT_NAME = tc.CONSTRAINT_NAME WHERE tc.CONSTRAINT_TYPE = 'CHECK' AND "
                     "tc.TABLE_SCHEMA = " +
                         Literal(table.m_strDatabase) + " AND tc.TABLE_NAME = " + Literal(table.m_strName) +
                         " ORDER BY cc.CONSTRAINT_NAME";
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;
    table.SetChecks(int(mysql_num_rows(pResult.get())));
    int i = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (table.m_pChecks && i < table.GetCheckCount()) {
            DBTableCheckInfo& check = table.m_pChecks[i];
            check.Database = table.m_strDatabase;
            check.Table = table.m_strName;
            check.Name = RowText(row, 0);
            check.Expression = RowText(row, 1);
        }
        ++i;
    }
    return 1;
}

int CDBOBJ::ListTriggers(CDBTableDef& table)
{
    table.ResetTriggers();
    if (!HasTriggers())
        return 1;
    ResultPtr pResult =
        QueryRows("SHOW TRIGGERS FROM " + BackQuote(table.m_strDatabase) + " LIKE " + LikePattern(table.m_strName));
    if (!pResult)
        return 0;
    const int nName = ColumnIndex(pResult.get(), "Trigger");
    const int nEvent = ColumnIndex(pResult.get(), "Event");
    const int nTable = ColumnIndex(pResult.get(), "Table");
    const int nStatement = ColumnIndex(pResult.get(), "Statement");
    const int nTiming = ColumnIndex(pResult.get(), "Timing");
    std::vector<DBTableTriggerInfo> triggers;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (RowText(row, nTable) != table.m_strName)
            continue;
        DBTableTriggerInfo trigger;
        trigger.Database = table.m_strDatabase;
        trigger.Table = table.m_strName;
        trigger.Name = RowText(row, nName);
        const CString strEvent = RowText(row, nEvent);
        trigger.Flags = strEvent == "INSERT" ? DBTRIGGER_INSERT : strEvent == "UPDATE" ? DBTRIGGER_UPDATE : DBTRIGGER_DELETE;
        trigger.Flags |= RowText(row, nTiming) == "BEFORE" ? DBTRIGGER_BEFORE : DBTRIGGER_AFTER;
        trigger.Function = RowText(row, nStatement);
        triggers.push_back(trigger);
    }
    table.SetTriggers(int(triggers.size()));
    if (table.m_pTriggers) {
        for (size_t i = 0; i < triggers.size(); ++i)
            table.m_pTriggers[i] = triggers[i];
    }
    return 1;
}
