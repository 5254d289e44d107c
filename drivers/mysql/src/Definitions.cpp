// Creating, changing and dropping a server's objects, the statements that do
// it as text for the program's DDL view, the server tools, and the answers
// for the object kinds MySQL has not.
#include "TambrelDriver.h"

#include <mysqld_error.h>

#include <vector>

using namespace tambrel;

namespace {

// How a type's size is written in a column definition.
enum class SizeForm { None, Length, LengthAndDecimals, ValueList };

SizeForm SizeFormOf(int nCode)
{
    switch (nCode) {
    case kTypeBigInt:
    case kTypeChar:
    case kTypeInteger:
    case kTypeMediumInt:
    case kTypeSmallInt:
    case kTypeTinyInt:
    case kTypeVarChar:
        return SizeForm::Length;
    case kTypeDouble:
    case kTypeDecimal:
    case kTypeFloat:
        return SizeForm::LengthAndDecimals;
    case kTypeEnum:
    case kTypeSet:
        return SizeForm::ValueList;
    default:
        return SizeForm::None;
    }
}

bool IsCharacterType(int nCode)
{
    return nCode == kTypeChar || nCode == kTypeVarChar;
}

// Types whose columns take no default in a designed table.
bool DropsDefault(int nCode)
{
    switch (nCode) {
    case kTypeBlob:
    case kTypeDate:
    case kTypeDateTime:
    case kTypeLongBlob:
    case kTypeLongText:
    case kTypeMediumBlob:
    case kTypeMediumText:
    case kTypeText:
    case kTypeTime:
    case kTypeTimestamp:
    case kTypeTinyBlob:
    case kTypeTinyText:
        return true;
    default:
        return false;
    }
}

CString Number(int n)
{
    CString strNumber;
    strNumber.Format("%d", n);
    return strNumber;
}

// The values of an enumeration or set as the designers and SHOW COLUMNS give
// them: quoted literals ('a','it''s') or bare words (a,b).
std::vector<CString> SplitValueList(const CString& strValues)
{
    std::vector<CString> values;
    const char* p = strValues.GetString();
    const int n = strValues.GetLength();
    int i = 0;
    while (i < n) {
        while (i < n && (p[i] == ' ' || p[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        CString strValue;
        if (p[i] == '\'' || p[i] == '"') {
            const char quote = p[i++];
            while (i < n) {
                if (p[i] == quote && i + 1 < n && p[i + 1] == quote) {
                    strValue += quote;
                    i += 2;
                } else if (p[i] == quote) {
                    ++i;
                    break;
                } else if (p[i] == '\\' && i + 1 < n) {
                    const char c = p[i + 1];
                    strValue += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == '0' ? '\0' : c;
                    i += 2;
                } else {
                    strValue += p[i++];
                }
            }
            while (i < n && p[i] != ',')
                ++i;
        } else {
            const int nStart = i;
            while (i < n && p[i] != ',')
                ++i;
            strValue = CString(p + nStart, i - nStart);
            strValue.TrimRight();
        }
        values.push_back(strValue);
        if (i < n && p[i] == ',')
            ++i;
    }
    return values;
}

bool IsFunctionReturnType(const CString& strType)
{
    static const char* const kReturnTypes[] = {"STRING", "INTEGER", "REAL", "DECIMAL"};
    for (const char* pszType : kReturnTypes) {
        if (strType.CompareNoCase(pszType) == 0)
            return true;
    }
    return false;
}

} // namespace

CString CDBOBJ::ValueList(const CString& strValues)
{
    CString strList;
    for (const CString& strValue : SplitValueList(strValues)) {
        if (!strList.IsEmpty())
            strList += ",";
        strList += Literal(strValue);
    }
    return strList;
}

CString CDBOBJ::DefaultLiteral(int nTypeCode, const CString& strDefault)
{
    if (strDefault.IsEmpty())
        return CString();
    if ((TypeFlags(nTypeCode) & kPropNumeric) && strDefault.CompareNoCase("NULL") == 0)
        return "NULL";
    return EncloseField(nTypeCode, strDefault, 0);
}

// The size, attribute words, nullability and default of a column added or
// changed on its own (ALTER TABLE ... ADD or CHANGE COLUMN).
CString CDBOBJ::ColumnClauses(const DBTableColumnInfo& column, BOOL bWithBinary)
{
    CString strClauses;
    const bool bNumeric = (TypeFlags(column.TypeCode) & kPropNumeric) != 0;
    switch (SizeFormOf(column.TypeCode)) {
    case SizeForm::Length:
        strClauses += " (" + Number(column.Length) + ")";
        break;
    case SizeForm::LengthAndDecimals:
        strClauses += " (" + Number(column.Length) + "," + Number(column.Decimals) + ")";
        break;
    case SizeForm::ValueList:
        strClauses += "(" + ValueList(column.EnumValues) + ")";
        break;
    case SizeForm::None:
        break;
    }
    if (bNumeric && (column.Attributes & kColUnsigned))
        strClauses += " UNSIGNED ";
    if (bNumeric && (column.Attributes & kColZeroFill))
        strClauses += " ZEROFILL ";
    if (bWithBinary && IsCharacterType(column.TypeCode) && (column.Attributes & DBCOL_BINARY))
        strClauses += " BINARY ";
    if (column.Attributes & DBCOL_NOT_NULL)
        strClauses += " NOT NULL ";
    if (!column.Default.IsEmpty())
        strClauses += " DEFAULT " + Literal(column.Default);
    return strClauses;
}

// -- databases -----------------------------------------------------------------------------------

CString CDBOBJ::GetDDLInfo(DBDatabaseInfo& database)
{
    return "CREATE DATABASE " + Name(database.Name);
}

int CDBOBJ::CreateDB(DBDatabaseInfo& database)
{
    const CString strSQL = GetDDLInfo(database);
    database.SQL = kRecordPrefixLine + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strMessage.Format("Database %s Created Successfully", database.Name);
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::DropDB(DBDatabaseInfo& database)
{
    const CString strSQL = "DROP DATABASE " + Name(database.Name);
    database.SQL = kRecordPrefixLine + strSQL;
    if (!Execute(strSQL))
        return 0;
    if (m_strActiveDatabase == database.Name)
        m_strActiveDatabase.Empty();
    m_strLastSQL = strSQL;
    return 1;
}

// -- tables ----------------------------------------------------------------------------------------

int CDBOBJ::DropTable(DBTableInfo& table)
{
    if (!SelectDB(table.Database))
        return 0;
    const CString strSQL = "DROP TABLE " + Name(table.Name);
    if (!Execute(strSQL))
        return 0;
    FlushTables();
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::RenameTable(DBTableInfo& table, const char* pszNewName)
{
    if (!SelectDB(table.Database))
        return 0;
    const CString strSQL = "ALTER TABLE " + Name(table.Name) + " RENAME AS " + Name(pszNewName);
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::ChangeTableType(DBTableInfo& table, int nIndex)
{
    if (nIndex <= 0 || nIndex >= m_TableTypes.GetSize())
        return 0;
    if (!SelectDB(table.Database))
        return 0;
    const CString strSQL = "ALTER TABLE " + Name(table.Name) + EngineClause(m_TableTypes[nIndex]);
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::UpdateTable(DBTableInfo& table)
{
    if (!SelectDB(table.Database))
        return 0;
    if (!(table.Flags & DBTABLE_EMPTY_ROWS))
        return 1;
    return Execute("DELETE FROM " + Name(table.Name));
}

CString CDBOBJ::GetDDLInfo(CDBTableDef& table)
{
    if (table.GetFieldCount() <= 0 || !table.m_pFields) {
        Refuse("CDBTableDef doesn't contain table/field Structures");
        return CString();
    }
    if (!SelectDB(table.m_strDatabase))
        return CString();

    CString strSQL = "CREATE TABLE " + Name(table.m_strName) + " \n(";
    std::vector<CString> keys;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        const TypeEntry* pType = TypeEntryFor(column.TypeCode);
        if (!pType) {
            FailFormat(DBERROR_STATEMENT, 0,
                       "ERROR: There was an error creating a column in the CREATE TABLE.\n\nTable Name: "
                       "%s\nColumn Name: %s\nUnsigned Type: %d\nType: %s",
                       table.m_strName, column.Name, column.TypeCode, column.TypeText);
            return CString();
        }
        strSQL += "\n\t" + Name(column.Name) + " " + pType->Name;

        const bool bNumeric = (pType->Flags & kPropNumeric) != 0;
        switch (SizeFormOf(column.TypeCode)) {
        case SizeForm::Length:
            if (column.Length > 0)
                strSQL += " (" + Number(column.Length) + ")";
            break;
        case SizeForm::LengthAndDecimals:
            strSQL += " (" + Number(column.Length) + "," + Number(column.Decimals) + ")";
            break;
        case SizeForm::ValueList:
            strSQL += "(" + ValueList(column.EnumValues) + ")";
            break;
        case SizeForm::None:
            break;
        }
        if (bNumeric && (column.Attributes & kColUnsigned))
            strSQL += " UNSIGNED ";
        if (bNumeric && (column.Attributes & kColZeroFill))
            strSQL += " ZEROFILL ";

        const bool bAutoIncrement = (column.Attributes & DBCOL_AUTO_INCREMENT) != 0;
        if (column.Attributes & (DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY | DBCOL_AUTO_INCREMENT))
            strSQL += " NOT NULL ";
        if (bAutoIncrement) {
            column.Attributes |= DBCOL_PRIMARY_KEY;
            column.Default.Empty();
        }
        if (DropsDefault(column.TypeCode))
            column.Default.Empty();
        if (!column.Default.IsEmpty())
            strSQL += " DEFAULT " + DefaultLiteral(column.TypeCode, column.Default);
        if (bAutoIncrement)
            strSQL += " AUTO_INCREMENT ";
        if (i + 1 < table.GetFieldCount())
            strSQL += ", ";
        if (column.Attributes & (DBCOL_PRIMARY_KEY | DBCOL_AUTO_INCREMENT))
            keys.push_back(column.Name);
    }
    if (!keys.empty()) {
        strSQL += ",\n\tPRIMARY KEY (";
        for (size_t i = 0; i < keys.size(); ++i)
            strSQL += (i ? ", " : "") + Name(keys[i]);
        strSQL += ")";
    }
    strSQL += "\n)";

    if (CheckVersion(3, 23, 0) >= 0) {
        if (!table.m_strKind.IsEmpty() && !IsKnownTableType(table.m_strKind))
            table.m_strKind.Empty();
        if (!table.m_strKind.IsEmpty())
            strSQL += EngineClause(table.m_strKind);
        if (!table.m_strComment.IsEmpty())
            strSQL += " COMMENT=" + Literal(table.m_strComment);
    }
    return strSQL;
}

int CDBOBJ::CreateTable(CDBTableDef& table)
{
    const CString strSQL = GetDDLInfo(table);
    if (strSQL.IsEmpty())
        return 0;
    table.m_strSQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL)) {
        CString strMessage;
        strMessage.Format("ERROR: %s\n\nQUERY: %s", m_strMessage, strSQL);
        RestateError(strMessage);
        return 0;
    }
    m_strMessage.Format("Table %s Created Successfully", table.m_strName);
    return 1;
}

int CDBOBJ::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable)
{
    if (!SelectDB(oldTable.m_strDatabase))
        return 0;
    m_strLastSQL.Empty();
    newTable.m_strSQL = kRecordPrefix;

    const bool bTypeChanged = oldTable.m_strKind != newTable.m_strKind && !newTable.m_strKind.IsEmpty();
    const bool bCommentChanged = oldTable.m_strComment != newTable.m_strComment;
    if (bTypeChanged || bCommentChanged) {
        if (bTypeChanged && !IsKnownTableType(newTable.m_strKind)) {
            FailFormat(DBERROR_STATEMENT, 0, "The server offers no table type %s.", newTable.m_strKind);
            return 0;
        }
        CString strSQL = "ALTER TABLE " + Name(oldTable.m_strName) + " ";
        if (bTypeChanged)
            strSQL += EngineClause(newTable.m_strKind);
        if (bCommentChanged)
            strSQL += " COMMENT=" + Literal(newTable.m_strComment);
        if (!Execute(strSQL))
            return 0;
        newTable.m_strSQL += strSQL;
    }

    if (oldTable.m_strName == newTable.m_strName)
        return 1;
    const CString strRename = "ALTER TABLE " + Name(oldTable.m_strName) + " RENAME TO " + Name(newTable.m_strName);
    if (!Execute(strRename))
        return 0;
    newTable.m_strSQL += "\n" + strRename;
    return 1;
}

// -- columns -------------------------------------------------------------------------------------------

int CDBOBJ::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;
    const TypeEntry* pType = TypeEntryFor(column.TypeCode);
    if (!pType) {
        FailFormat(DBERROR_STATEMENT, 0, "Column %s has a type this driver does not know (%d).", column.Name, column.TypeCode);
        return 0;
    }
    CString strSQL = "ALTER TABLE " + Name(table.m_strName) + " ADD COLUMN " + Name(column.Name) + " " + pType->Name +
                     ColumnClauses(column, TRUE);
    if (column.Attributes & DBCOL_AUTO_INCREMENT)
        strSQL += " AUTO_INCREMENT PRIMARY KEY";
    if (strPosition == "FIRST")
        strSQL += " FIRST";
    else if (!strPosition.IsEmpty())
        strSQL += " AFTER " + Name(strPosition);
    return RunRecorded(column.SQL, strSQL, "Column %s Created Successfully", column.Name);
}

int CDBOBJ::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;
    DBTableColumnInfo current;
    current.Database = table.m_strDatabase;
    current.Table = table.m_strName;
    current.Name = pszColumn;
    if (!ReadColumn(current))
        return 0;
    const TypeEntry* pType = TypeEntryFor(newColumn.TypeCode);
    if (!pType) {
        FailFormat(DBERROR_STATEMENT, 0, "Column %s has a type this driver does not know (%d).", newColumn.Name, newColumn.TypeCode);
        return 0;
    }

    CString strSQL = "ALTER TABLE " + Name(table.m_strName) + " CHANGE COLUMN " + Name(pszColumn) + " " +
                     Name(newColumn.Name) + " " + pType->Name + ColumnClauses(newColumn, TRUE);
    const bool bWasAutoIncrement = (current.Attributes & DBCOL_AUTO_INCREMENT) != 0;
    const bool bIsAutoIncrement = (newColumn.Attributes & DBCOL_AUTO_INCREMENT) != 0;
    if (bWasAutoIncrement && bIsAutoIncrement) {
        strSQL += " AUTO_INCREMENT";
    } else if (bIsAutoIncrement) {
        // An auto-increment column must be the key; whatever key the table had goes.
        DBTableIndexInfo primary;
        primary.Database = table.m_strDatabase;
        primary.Table = table.m_strName;
        primary.Name = "PRIMARY";
        const CString strMessage = m_strMessage;
        DropIndex(primary);
        m_strMessage = strMessage;
        strSQL += " AUTO_INCREMENT PRIMARY KEY";
    }
    newColumn.SQL = kRecordPrefix + strSQL;
    return Execute(strSQL);
}

int CDBOBJ::DropColumn(DBTableColumnInfo& column)
{
    if (!SelectDB(column.Database))
        return 0;
    const CString strSQL = "ALTER TABLE " + Name(column.Table) + " DROP COLUMN " + Name(column.Name);
    column.SQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

// -- indexes and keys ------------------------------------------------------------------------------------

int CDBOBJ::DropIndex(DBTableIndexInfo& index)
{
    if (!SelectDB(index.Database))
        return 0;
    const CString strSQL = index.Name == "PRIMARY" ? "ALTER TABLE " + Name(index.Table) + " DROP PRIMARY KEY"
                                                   : "ALTER TABLE " + Name(index.Table) + " DROP INDEX " + Name(index.Name);
    index.SQL = kRecordPrefixTight + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

CString CDBOBJ::GetDDLInfo(CDBIndexDef& index)
{
    if (index.GetFieldCount() <= 0 || !index.m_pFields) {
        Refuse("Columns empty. Index not created.");
        return CString();
    }
    if (CheckVersion(3, 23, 23) < 0)
        index.m_bFullText = 0;

    CString strSQL = "ALTER TABLE " + Name(index.m_strDatabase) + "." + Name(index.m_strTable) + " ADD ";
    if (index.m_bPrimaryKey)
        strSQL += "PRIMARY KEY (";
    else if (index.m_bFullText)
        strSQL += "FULLTEXT " + Name(index.m_strName) + " (";
    else if (index.m_bUnique)
        strSQL += "UNIQUE " + Name(index.m_strName) + " (";
    else
        strSQL += "INDEX " + Name(index.m_strName) + " (";
    // Order 2 is a descending column; a full-text index has no order.
    for (short i = 0; i < index.GetFieldCount(); ++i)
        strSQL += (i ? "," : "") + Name(index.m_pFields[i].Name) +
                  (index.m_pFields[i].Ascending == 2 && !index.m_bFullText ? " DESC" : "");
    strSQL += " )";
    return strSQL;
}

int CDBOBJ::CreateIndex(CDBIndexDef& index)
{
    if (!SelectDB(index.m_strDatabase))
        return 0;
    return RunDefinition(index, index.m_strSQL, "Index %s Created Successfully", index.m_strName);
}

CString CDBOBJ::GetDDLInfo(CDBRelationDef& relation)
{
    CString strColumns, strRefColumns;
    for (short i = 0; relation.m_pFields && i < relation.GetFieldCount(); ++i) {
        strColumns += (i ? ", " : "") + Name(relation.m_pFields[i].FKColumn);
        strRefColumns += (i ? ", " : "") + Name(relation.m_pFields[i].PKColumn);
    }
    if (strColumns.IsEmpty()) {
        Refuse("Columns empty. Foreign key not created.");
        return CString();
    }

    CString strSQL;
    if (!HasForeignKeys()) {
        strSQL = "ALTER TABLE " + relation.m_strFKTable + " ADD FOREIGN KEY (" + strColumns + ") REFERENCES " +
                 relation.m_strPKTable + "(" + strRefColumns + ")";
    } else {
        strSQL = "ALTER TABLE " + BackQuote(relation.m_strFKTable) + " ADD ";
        if (!relation.m_strName.IsEmpty())
            strSQL += "CONSTRAINT " + BackQuote(relation.m_strName) + " ";
        strSQL += "FOREIGN KEY (" + strColumns + ") REFERENCES " + BackQuote(relation.m_strPKTable) + "(" +
                  strRefColumns + ")";
    }
    if (CheckVersion(3, 23, 44) >= 0) {
        switch (relation.m_nDeleteAction) {
        case kActionRestrict: strSQL += " ON DELETE RESTRICT"; break;
        case kActionCascade: strSQL += " ON DELETE CASCADE"; break;
        case kActionSetNull: strSQL += " ON DELETE SET NULL"; break;
        default: break;
        }
        switch (relation.m_nUpdateAction) {
        case kActionRestrict: strSQL += " ON UPDATE RESTRICT"; break;
        case kActionCascade: strSQL += " ON UPDATE CASCADE"; break;
        case kActionSetNull: strSQL += " ON UPDATE SET NULL"; break;
        default: break;
        }
    }
    return strSQL;
}

int CDBOBJ::CreateForeignKey(CDBRelationDef& relation)
{
    if (!SelectDB(relation.m_strDatabase))
        return 0;
    const CString strSQL = GetDDLInfo(relation);
    if (strSQL.IsEmpty())
        return 0;
    relation.m_strSQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL)) {
        if (m_nResultStatus == ER_CANT_CREATE_TABLE && m_strMessage.Find("errno: 150") >= 0)
            RestateError("Error creating the Foreign Key.\nCheck these information before creating a foreign key\n\n"
                         "- both tables should have an Index for the columns specified\n"
                         "- the size and the signedness of integer types has to be the same\n"
                         "- defined ON DELETE/UPDATE SET NULL but the column is defined as NOT NULL.");
        return 0;
    }
    m_strMessage.Format("Foreign Key Constraint %s Created Successfully", relation.m_strName);
    return 1;
}

int CDBOBJ::DropForeignKey(CDBRelationDef& relation)
{
    if (CheckVersion(4, 0, 12) < 0) {
        relation.m_strSQL.Empty();
        return Refuse("DROP CONSTRAINT not yet Implemented by MySQL Engine.");
    }
    if (!SelectDB(relation.m_strDatabase))
        return 0;
    const CString strSQL = "ALTER TABLE " + BackQuote(relation.m_strFKTable) + " DROP FOREIGN KEY " +
                           BackQuote(relation.m_strName);
    relation.m_strSQL = kRecordPrefix + strSQL;
    return Execute(strSQL);
}

// -- check constraints -------------------------------------------------------------------------------------

CString CDBOBJ::GetDDLInfo(DBTableCheckInfo& check)
{
    if (HasCheckConstraints() && !check.Name.IsEmpty())
        return "ALTER TABLE " + Name(check.Table) + " ADD CONSTRAINT " + Name(check.Name) + " CHECK (" +
               check.Expression + ")";
    return "ALTER TABLE " + Name(check.Table) + " ADD CHECK (" + check.Expression + ")";
}

int CDBOBJ::CreateCheckConstraint(DBTableCheckInfo& check)
{
    if (!SelectDB(check.Database))
        return 0;
    const CString strSQL = GetDDLInfo(check);
    return RunRecorded(check.SQL, strSQL, "Check Constraint %s Created Successfully", check.Name);
}

int CDBOBJ::DropCheckConstraint(DBTableCheckInfo& check)
{
    if (!HasCheckConstraints()) {
        check.SQL.Empty();
        return Refuse("DROP CHECK CONSTRAINT not yet Implemented in MySQL.");
    }
    if (!SelectDB(check.Database))
        return 0;
    const CString strSQL = "ALTER TABLE " + Name(check.Table) + (m_bMariaDB ? " DROP CONSTRAINT " : " DROP CHECK ") +
                           Name(check.Name);
    check.SQL = kRecordPrefix + strSQL;
    return Execute(strSQL);
}

// -- user-defined functions ------------------------------------------------------------------------------------

CString CDBOBJ::GetDDLInfo(DBFunctionInfo& function)
{
    // The return type is a keyword and cannot be quoted, so only the four
    // the server knows pass.
    if (!IsFunctionReturnType(function.ReturnType)) {
        FailFormat(DBERROR_STATEMENT, 0, "A function returns STRING, INTEGER, REAL or DECIMAL, not %s.", function.ReturnType);
        return CString();
    }
    return "CREATE FUNCTION " + Name(function.Name) + " RETURNS " + CString(function.ReturnType).MakeUpper() +
           " SONAME " + Literal(function.ObjectFile);
}

int CDBOBJ::CreateFunction(DBFunctionInfo& function)
{
    return RunDefinition(function, function.SQL, "FUNCTION %s Created successfully.", function.Name);
}

int CDBOBJ::DropFunction(DBFunctionInfo& function)
{
    const CString strSQL = "DROP FUNCTION " + Name(function.Name);
    function.SQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strMessage = "FUNCTION Dropped successfully.";
    return 1;
}

// -- views and triggers: servers from 5.0 ---------------------------------------------------------------------

CString CDBOBJ::GetDDLInfo(DBViewInfo& view)
{
    if (!HasViews())
        return CString();
    if (!view.Database.IsEmpty()) {
        const CString strMessage = m_strMessage;
        ResultPtr pResult = QueryRows("SHOW CREATE VIEW " + BackQuote(view.Database) + "." + BackQuote(view.Name));
        m_strMessage = strMessage;
        MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
        if (row && mysql_num_fields(pResult.get()) >= 2 && row[1])
            return row[1];
    }
    return "CREATE VIEW " + BackQuote(view.Name) + " AS " + view.Definition;
}

int CDBOBJ::CreateView(DBViewInfo& view)
{
    if (!HasViews())
        return Refuse("MySQL does not support VIEWS.");
    if (!SelectDB(view.Database))
        return 0;
    const CString strSQL = "CREATE VIEW " + BackQuote(view.Name) + " AS " + view.Definition;
    if (!RunRecorded(view.SQL, strSQL, "View %s Created Successfully", view.Name))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::DropView(DBViewInfo& view)
{
    if (!HasViews())
        return Refuse("MySQL does not support VIEWS.");
    if (!SelectDB(view.Database))
        return 0;
    const CString strSQL = "DROP VIEW " + BackQuote(view.Name);
    view.SQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

namespace {

// "BEFORE INSERT" and the like, or empty when the flags name not exactly
// one time and one event.
CString TriggerTiming(int nFlags)
{
    const int nEvent = nFlags & (DBTRIGGER_INSERT | DBTRIGGER_UPDATE | DBTRIGGER_DELETE);
    const int nTime = nFlags & (DBTRIGGER_BEFORE | DBTRIGGER_AFTER);
    if ((nEvent != DBTRIGGER_INSERT && nEvent != DBTRIGGER_UPDATE && nEvent != DBTRIGGER_DELETE) ||
        (nTime != DBTRIGGER_BEFORE && nTime != DBTRIGGER_AFTER))
        return CString();
    return CString(nTime == DBTRIGGER_BEFORE ? "BEFORE " : "AFTER ") +
           (nEvent == DBTRIGGER_INSERT ? "INSERT" : nEvent == DBTRIGGER_UPDATE ? "UPDATE" : "DELETE");
}

} // namespace

CString CDBOBJ::GetDDLInfo(DBTableTriggerInfo& trigger)
{
    if (!HasTriggers())
        return CString();
    if (!trigger.Database.IsEmpty()) {
        const CString strMessage = m_strMessage;
        ResultPtr pResult = QueryRows("SHOW CREATE TRIGGER " + BackQuote(trigger.Database) + "." + BackQuote(trigger.Name));
        m_strMessage = strMessage;
        MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
        const int nText = pResult ? ColumnIndex(pResult.get(), "SQL Original Statement") : -1;
        if (row && nText >= 0 && row[nText])
            return row[nText];
    }
    const CString strTiming = TriggerTiming(trigger.Flags);
    if (strTiming.IsEmpty())
        return CString();
    return "CREATE TRIGGER " + BackQuote(trigger.Name) + " " + strTiming + " ON " + BackQuote(trigger.Table) +
           " FOR EACH ROW " + trigger.Function;
}

int CDBOBJ::CreateTrigger(DBTableTriggerInfo& trigger)
{
    if (!HasTriggers())
        return Refuse("MySQL does not support TRIGGERS.");
    const CString strTiming = TriggerTiming(trigger.Flags);
    if (strTiming.IsEmpty())
        return Refuse("A trigger runs BEFORE or AFTER one of INSERT, UPDATE and DELETE.");
    if (!SelectDB(trigger.Database))
        return 0;
    // The trigger's body is its function text: MySQL triggers run a statement, not a stored function.
    const CString strSQL = "CREATE TRIGGER " + BackQuote(trigger.Name) + " " + strTiming + " ON " +
                           BackQuote(trigger.Table) + " FOR EACH ROW " + trigger.Function;
    if (!RunRecorded(trigger.SQL, strSQL, "Trigger %s Created Successfully", trigger.Name))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

int CDBOBJ::DropTrigger(DBTableTriggerInfo& trigger)
{
    if (!HasTriggers())
        return Refuse("MySQL does not support TRIGGERS.");
    if (!SelectDB(trigger.Database))
        return 0;
    const CString strSQL = "DROP TRIGGER " + BackQuote(trigger.Name);
    trigger.SQL = kRecordPrefix + strSQL;
    if (!Execute(strSQL))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

// -- server tools -----------------------------------------------------------------------------------------------

int CDBOBJ::ExecuteTool(DBExtraTools& tool)
{
    if (!tool.Database.IsEmpty() && !SelectDB(tool.Database))
        return 0;
    const CString strTable = Name(tool.Table);
    CString strSQL;
    switch (tool.ToolId) {
    case kToolCheck: strSQL = "CHECK TABLE " + strTable; break;
    case kToolRepair: strSQL = "REPAIR TABLE " + strTable; break;
    case kToolBackup: strSQL = "BACKUP TABLE " + strTable + " TO " + Literal(tool.Path); break;
    case kToolRestore: strSQL = "RESTORE TABLE " + strTable + " FROM " + Literal(tool.Path); break;
    case kToolOptimize: strSQL = "OPTIMIZE TABLE " + strTable; break;
    case kToolAnalyze: strSQL = "ANALYZE TABLE " + strTable; break;
    case kToolFlushHosts: strSQL = "FLUSH HOSTS"; break;
    case kToolFlushLogs: strSQL = "FLUSH LOGS"; break;
    case kToolFlushPrivileges: strSQL = "FLUSH PRIVILEGES"; break;
    case kToolFlushTables: strSQL = "FLUSH TABLES"; break;
    case kToolFlushTablesWithReadLock: strSQL = "FLUSH TABLES WITH READ LOCK"; break;
    case kToolFlushStatus: strSQL = "FLUSH STATUS"; break;
    default: return Refuse("Invalid Command for Database Tools");
    }
    if ((tool.ToolId == kToolBackup || tool.ToolId == kToolRestore) && !HasBackupTable()) {
        tool.SQL.Empty();
        const char* pszTool = tool.ToolId == kToolBackup ? "BACKUP TABLE" : "RESTORE TABLE";
        FailFormat(DBERROR_STATEMENT, 0, "%s is not available on this server: servers from MySQL 5.5 on have no %s.",
                   pszTool, pszTool);
        return 0;
    }
    tool.SQL = kRecordPrefix + strSQL;
    if (!Send(strSQL.GetString(), size_t(strSQL.GetLength())))
        return 0;
    if (mysql_field_count(m_pConnection) > 0) {
        ResultPtr pResult(mysql_store_result(m_pConnection));
        if (!pResult) {
            SetServerError();
            return 0;
        }
    }
    return 1;
}

// -- what MySQL has not --------------------------------------------------------------------------------------------

CString CDBOBJ::GetDDLInfo(DBDomainInfo& domain) { return CString(); }
CString CDBOBJ::GetDDLInfo(DBSchemaInfo& schema) { return CString(); }
CString CDBOBJ::GetDDLInfo(DBSequenceInfo& sequence) { return CString(); }
CString CDBOBJ::GetDDLInfo(DBTypeInfo& type) { return CString(); }
CString CDBOBJ::GetDDLInfo(DBGroupInfo& group) { return CString(); }
CString CDBOBJ::GetDDLInfo(DBLanguageInfo& language) { return CString(); }

int CDBOBJ::CreateSchema(DBSchemaInfo& schema) { return Refuse("MySQL doesn't support Schemas."); }
int CDBOBJ::DropSchema(DBSchemaInfo& schema) { return Refuse("MySQL doesn't support Schemas."); }
int CDBOBJ::CreateDomain(DBDomainInfo& domain) { return Refuse("MySQL doesn't support Domains."); }
int CDBOBJ::DropDomain(DBDomainInfo& domain) { return Refuse("MySQL doesn't support Domains."); }
int CDBOBJ::CreateSequence(DBSequenceInfo& sequence) { return Refuse("MySQL does not support SEQUENCES"); }
int CDBOBJ::DropSequence(DBSequenceInfo& sequence) { return Refuse("MySQL does not support SEQUENCES"); }
int CDBOBJ::UpdateSequence(DBSequenceInfo& sequence) { return Refuse("MySQL does not support SEQUENCES"); }
int CDBOBJ::CreateGroup(DBGroupInfo& group) { return Refuse("MySQL does not support GROUPS"); }
int CDBOBJ::DropGroup(DBGroupInfo& group) { return Refuse("MySQL does not support GROUPS"); }
int CDBOBJ::ListGroupUsers(DBGroupInfo& group) { return Refuse("MySQL does not support GROUPS"); }
int CDBOBJ::UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd)
{
    return Refuse("MySQL does not support GROUPS");
}
int CDBOBJ::ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers)
{
    return Refuse("MySQL does not support GROUP Privileges");
}
int CDBOBJ::CreateLanguage(DBLanguageInfo& language) { return Refuse("MySQL does not support LANGUAGE."); }
int CDBOBJ::DropLanguage(DBLanguageInfo& language) { return Refuse("MySQL does not support LANGUAGE."); }
int CDBOBJ::CreateType(DBTypeInfo& type) { return Refuse("MySQL does not support User Defined Types."); }
int CDBOBJ::DropType(DBTypeInfo& type) { return Refuse("MySQL does not support User Defined Types"); }
