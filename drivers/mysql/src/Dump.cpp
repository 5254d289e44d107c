// The MySQL dump: a script that rebuilds a database's tables and rows.
//
//     # Tarnwick Tambrel - MySQL Database Dump
//     #
//
//     CREATE DATABASE `shop`;           (DBDUMP_CREATE_DATABASE)
//     USE `shop`;
//
//     SET NAMES utf8mb4;                (servers from 4.1)
//     SET FOREIGN_KEY_CHECKS=0;         (servers from 3.23.52)
//     # Dumping Table Structure for orders
//     ...                               (DBDUMP_STRUCTURE: the table's CREATE TABLE)
//     # Dumping Data for orders
//     #
//     INSERT INTO `orders` (`id`, `customer`) VALUES (1, 'Smith');
//     ...
//     SET FOREIGN_KEY_CHECKS=1;
//
// Foreign-key checks are off while the script runs, so that tables load in
// any order and rows before the rows they refer to. When the whole database
// is dumped with its structure, the stored procedures and functions follow
// the tables (a view may call a function), then the views, then the
// triggers, last so that the rows above load without firing them; a dump of
// chosen tables ends with the triggers of those tables. A routine or trigger
// body holds ';', so each one stands in a DELIMITER block, as the MariaDB
// client and the program's own script reader take them:
//
//     # Dumping Procedure Definition for add_order
//     #
//     SET @OSTREL_SQL_MODE=@@SQL_MODE, SQL_MODE='STRICT_TRANS_TABLES,...';
//     DELIMITER ;;
//     CREATE DEFINER=`root`@`localhost` PROCEDURE `add_order`(...)
//     BEGIN
//       ...;
//     END;;
//     DELIMITER ;
//     SET SQL_MODE=@OSTREL_SQL_MODE;
//
// Each is created under the SQL mode it was created with, which decides how
// its body is read.
#include "TambrelDriver.h"

#include "base/Exception.h"
#include "drivers/CaughtException.h"
#include "drivers/DumpFile.h"
#include "drivers/Toolkit.h"

#include <new>
#include <utility>
#include <vector>

using namespace tambrel;

namespace {

// A statement delimiter that the text does not hold.
CString DelimiterFor(const CString& strText)
{
    for (const char* pszDelimiter : {";;", "$$", "//", "@@", ";;;;"})
        if (strText.Find(pszDelimiter) < 0)
            return pszDelimiter;
    CString strDelimiter = "~~";
    while (strText.Find(strDelimiter) >= 0)
        strDelimiter += '~';
    return strDelimiter;
}

// A name in a generated file name stays inside the folder.
CString FileNamePart(const CString& strName)
{
    CString strPart = strName;
    strPart.Replace('/', '_');
    return strPart;
}

} // namespace

// -- the structure of one table ---------------------------------------------------------------------

CString CDBOBJ::DumpTable(DBTableInfo table, int bWithType, int bDropFirst, int bTerminate)
{
    if (!SelectDB(table.Database))
        return CString();

    if (HasShowCreateTable()) {
        ResultPtr pResult = QueryRows("SHOW CREATE TABLE " + BackQuote(table.Database) + "." + BackQuote(table.Name));
        MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
        const CString strStatement = row && mysql_num_fields(pResult.get()) >= 2 ? RowText(row, 1) : CString();
        if (!strStatement.IsEmpty()) {
            CString strText;
            if (bDropFirst)
                strText.Format("DROP TABLE IF EXISTS %s;\n%s;\n", BackQuote(table.Name), strStatement);
            else
                strText.Format("%s;\n", strStatement);
            return strText;
        }
    }
    return CatalogTableText(table, bWithType, bDropFirst, bTerminate);
}

// The CREATE TABLE text of a server that cannot write its own.
CString CDBOBJ::CatalogTableText(DBTableInfo& table, BOOL bWithType, BOOL bDropFirst, BOOL bTerminate)
{
    CDBTableDef definition;
    definition.m_strDatabase = table.Database;
    definition.m_strName = table.Name;
    if (!GetTable(definition, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES) || !definition.m_pFields) {
        // No text at all: a comment in its place would pass for the table's
        // structure, and a dump holding it would load without the table.
        const CString strReason = m_strMessage.IsEmpty() ? CString("the server describes no such table") : m_strMessage;
        CString strMessage;
        strMessage.Format("The structure of table %s cannot be read: %s", table.Name.GetString(), strReason.GetString());
        if (m_strMessage.IsEmpty())
            Fail(DBERROR_STATEMENT, strMessage, 1146, "42S02");
        else
            RestateError(strMessage);
        return CString();
    }

    const CString strTable = Name(table.Name);
    CString strText = bDropFirst ? "DROP TABLE IF EXISTS " + strTable + ";\nCREATE TABLE " + strTable + "\n(\n"
                                 : "CREATE TABLE " + strTable + " \n(\n";
    for (int i = 0; i < definition.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = definition.m_pFields[i];
        strText += "\n   " + Name(column.Name) + " " + column.TypeText + " " +
                   ((column.Attributes & DBCOL_NOT_NULL) ? "NOT NULL " : "");
        if (!column.Default.IsEmpty())
            strText += "DEFAULT " + Literal(column.Default);
        if (column.Attributes & DBCOL_AUTO_INCREMENT)
            strText += "AUTO_INCREMENT";
        if (i + 1 < definition.GetFieldCount())
            strText += ",";
    }
    for (int i = 0; definition.m_pIndexes && i < definition.GetIndexCount(); ++i) {
        CDBIndexDef index;
        index.m_strDatabase = table.Database;
        index.m_strTable = table.Name;
        index.m_strName = definition.m_pIndexes[i].Name;
        if (!GetIndexInfo(index))
            continue;
        strText += ",";
        if (index.m_bPrimaryKey)
            strText += "\n   PRIMARY KEY (";
        else if (index.m_bFullText)
            strText += "\n   FULLTEXT " + Name(index.m_strName) + " (";
        else if (index.m_bUnique)
            strText += "\n   UNIQUE KEY " + Name(index.m_strName) + " (";
        else
            strText += "\n   KEY " + Name(index.m_strName) + " (";
        for (short j = 0; index.m_pFields && j < index.GetFieldCount(); ++j)
            strText += (j ? ", " : "") + Name(index.m_pFields[j].Name);
        strText += ")\n";
    }
    strText += ") ";
    if (CheckVersion(3, 23, 0) >= 0) {
        if (bWithType && !definition.m_strKind.IsEmpty())
            strText += EngineClause(definition.m_strKind).Mid(1);
        if (!definition.m_strComment.IsEmpty())
            strText += " COMMENT=" + Literal(definition.m_strComment);
    }
    strText += bTerminate ? ";\n" : "\n";
    return strText;
}

// -- the dump file ------------------------------------------------------------------------------------

int CDBOBJ::DumpDatabase(CDBExport* pRequest)
{
    if (!pRequest || pRequest->m_strDatabase.IsEmpty())
        return Refuse("No Database specified for DUMP");
    const CString strMessage = m_strMessage;
    const CString strDatabase = pRequest->m_strDatabase;
    if (!SelectDB(strDatabase))
        return 0;

    CDBDatabase database;
    database.m_strName = strDatabase;
    const bool bWholeDatabase = pRequest->GetTableCount() <= 0 || !pRequest->m_pTables;
    if (!bWholeDatabase) {
        database.SetTables(pRequest->GetTableCount());
        for (int i = 0; database.m_pTables && i < pRequest->GetTableCount(); ++i) {
            database.m_pTables[i].Database = strDatabase;
            database.m_pTables[i].Name = pRequest->m_pTables[i].Table;
        }
    } else {
        GetDatabaseInfo(database, strDatabase, DBDATABASE_FILL_TABLES);
        if (HasViews())
            ListViews(database);
    }
    if (database.GetTableCount() <= 0 || !database.m_pTables)
        return Refuse("No Tables do DUMP.");

    if (pRequest->m_strFileName.IsEmpty()) {
        if (database.GetTableCount() == 1)
            pRequest->m_strFileName.Format("%s_%s.sql", FileNamePart(strDatabase), FileNamePart(database.m_pTables[0].Name));
        else
            pRequest->m_strFileName.Format("%s.sql", FileNamePart(strDatabase));
    }

    const int nOptions = pRequest->m_nOptions;
    // Text-mode line ends, as the engine's dumps have always had them.
    CDumpFile writer(CDumpFile::LineEnds::Windows);
    CString strReason;
    if (!writer.Open(pRequest->m_strFileName, strReason)) {
        CString strMessage;
        strMessage.Format("The dump file %s cannot be created: %s", pRequest->m_strFileName, strReason.GetString());
        return Fail(DBERROR_FILE, strMessage);
    }

    try {
        try {
            writer.Write("# Tarnwick Tambrel - MySQL Database Dump\n#\n\n");
            if (nOptions & DBDUMP_CREATE_DATABASE)
                writer.Write("CREATE DATABASE " + BackQuote(strDatabase) + ";\nUSE " + BackQuote(strDatabase) + ";\n\n");
            writer.Flush();
        } catch (CException* pError) {
            CaughtException caught(pError);  // the dump goes on without its heading
        }
        if (CheckVersion(4, 1, 0) >= 0 && m_pConnection)
            writer.Write(CString("SET NAMES ") + mysql_character_set_name(m_pConnection) + ";\n");
        const bool bForeignKeyChecks = CheckVersion(3, 23, 52) >= 0;
        if (bForeignKeyChecks)
            writer.Write("SET FOREIGN_KEY_CHECKS=0;\n");

        BOOL bComplete = TRUE;
        for (int i = 0; i < database.GetTableCount(); ++i) {
            DBTableInfo& table = database.m_pTables[i];
            const CString strComment = CommentText(table.Name);
            if (nOptions & DBDUMP_STRUCTURE) {
                const CString strStructure = DumpTable(table, 1, (nOptions & DBDUMP_DROP_TABLES) ? 1 : 0, 1);
                if (strStructure.IsEmpty()) {
                    bComplete = FALSE;
                    break;
                }
                writer.Write("# Dumping Table Structure for " + strComment + "\n\n");
                writer.Write("#\n");
                writer.Write(strStructure);
                writer.Write("#\n");
            }
            if ((nOptions & DBDUMP_DATA) && !(nOptions & DBDUMP_SUPPRESS_DATA)) {
                writer.Write("# Dumping Data for " + strComment + "\n#\n");
                if (!DumpRows(writer, strDatabase, table.Name)) {
                    bComplete = FALSE;
                    break;
                }
            }
        }
        const BOOL bDropFirst = (nOptions & DBDUMP_DROP_TABLES) ? TRUE : FALSE;
        if (bComplete && (nOptions & DBDUMP_STRUCTURE) && HasTriggers()) {
            if (bWholeDatabase)
                bComplete = DumpRoutines(writer, strDatabase, bDropFirst);
            if (bComplete && bWholeDatabase)
                DumpViews(writer, database, bDropFirst);
            if (bComplete)
                bComplete = DumpTriggers(writer, database, bWholeDatabase, bDropFirst);
        } else if (bComplete && bWholeDatabase && (nOptions & DBDUMP_STRUCTURE)) {
            DumpViews(writer, database, bDropFirst);
        }
        // A dump that could not read everything is no dump at all.
        if (!bComplete) {
            writer.Abort();
            return 0;
        }
        if (bForeignKeyChecks)
            writer.Write("SET FOREIGN_KEY_CHECKS=1;\n");
        writer.Close();
    } catch (CException* pError) {
        char szReason[512] = "";
        CaughtException caught(pError);
        pError->GetErrorMessage(szReason, sizeof szReason);
        writer.Abort();
        CString strMessage;
        strMessage.Format("Error writing the dump file %s: %s", pRequest->m_strFileName, szReason);
        Fail(DBERROR_FILE, strMessage);
        return 0;
    } catch (const std::bad_alloc&) {
        writer.Abort();
        CString strMessage;
        strMessage.Format("Out of memory writing the dump file %s.", pRequest->m_strFileName);
        Fail(DBERROR_FILE, strMessage);
        return 0;
    }
    m_strMessage = strMessage;
    return 1;
}

// One INSERT line per row. FALSE when the rows could not all be read (the
// connection failed on the way); a table whose query fails is left without
// rows and the dump goes on.
BOOL CDBOBJ::DumpRows(CDumpFile& writer, const CString& strDatabase, const CString& strTable)
{
    CDBQuery query;
    query.m_strDatabase = strDatabase;
    query.m_strTable = strTable;
    query.m_strSQL = "SELECT * FROM " + Name(strTable);
    // Streamed, not stored: a dump reads each row once, and a large table
    // need not fit in memory.
    query.m_nOptions = 0;
    if (!Query(query))
        return TRUE;
    if (!query.m_pResult)
        return TRUE;

    CString strPrefix;
    CDBRSetRow row;
    row.m_nFetchMode = 1;
    BOOL bComplete = TRUE;
    while (FetchRow(query.m_pResult, row) > 0) {
        if (strPrefix.IsEmpty()) {
            strPrefix = "INSERT INTO " + QuoteObject(strTable) + " (";
            for (int i = 0; i < row.GetFieldCount(); ++i)
                strPrefix += (i ? ", " : "") + QuoteObject(row.m_pFields[i].Name);
            strPrefix += ") VALUES (";
            // The text-mode line end of a name with a line break in it.
            strPrefix.Replace("\n", "\r\n");
        }
        CTextBuffer& line = writer.Line();
        line.Append(strPrefix.GetString(), size_t(strPrefix.GetLength()));
        for (int i = 0; i < row.GetFieldCount(); ++i) {
            const DBRSetFieldInfo& value = row.m_pFields[i];
            if (i)
                line.Append(", ", 2);
            if (value.Flags & DBFIELD_NULL) {
                line.Append("NULL", 4);
            } else if ((value.Flags & DBFIELD_BINARY) && value.BinaryData) {
                line.Append('\'');
                AppendEscaped(line, reinterpret_cast<const char*>(value.BinaryData), size_t(value.BinaryLength));
                line.Append('\'');
            } else {
                AppendValue(line, value.TypeCode, value.Value.GetString(), size_t(value.Value.GetLength()), value.Flags);
            }
        }
        line.Append(");", 2);
        writer.EndLine();
    }
    if (m_pConnection && mysql_errno(m_pConnection)) {
        SetServerError();
        CString strMessage;
        strMessage.Format("The rows of %s could not all be read: %s", strTable, m_strMessage);
        RestateError(strMessage);
        bComplete = FALSE;
    }
    FreeResult(query.m_pResult);
    return bComplete;
}

// Views in an order they can be created in: a view that selects from
// another comes after it. The server writes every name in a view's text
// back-quoted, so a view that names another is one whose text holds that
// name between back-quotes; views caught in no order (none the server
// allows) keep the order of their names.
void CDBOBJ::DumpViews(CDumpFile& writer, CDBDatabase& database, BOOL bDropFirst)
{
    struct View {
        CString strName;
        CString strStatement;
        bool bWritten = false;
    };
    std::vector<View> views;
    for (int i = 0; database.m_pViews && i < database.GetViewsCount(); ++i) {
        const CString strView = database.m_pViews[i].Name;
        ResultPtr pResult = QueryRows("SHOW CREATE VIEW " + BackQuote(database.m_strName) + "." + BackQuote(strView));
        MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
        if (!row || mysql_num_fields(pResult.get()) < 2 || !row[1])
            continue;
        views.push_back({strView, RowText(row, 1)});
    }
    auto waitsFor = [&views](const View& view) {
        for (const View& other : views)
            if (&other != &view && !other.bWritten && view.strStatement.Find(BackQuote(other.strName)) >= 0)
                return true;
        return false;
    };
    for (size_t nWritten = 0; nWritten < views.size();) {
        View* pNext = nullptr;
        for (View& view : views)
            if (!view.bWritten && !waitsFor(view)) {
                pNext = &view;
                break;
            }
        if (!pNext)
            for (View& view : views)
                if (!view.bWritten) {
                    pNext = &view;
                    break;
                }
        pNext->bWritten = true;
        ++nWritten;
        writer.Write("# Dumping View Definition for " + CommentText(pNext->strName) + "\n\n#\n");
        if (bDropFirst)
            writer.Write("DROP VIEW IF EXISTS " + BackQuote(pNext->strName) + ";\n");
        writer.Write(pNext->strStatement + ";\n#\n");
    }
}

// -- stored routines and triggers ------------------------------------------------------------------

// One routine or trigger as SHOW CREATE gives it: the SQL mode in the
// second column, the statement in the third.
BOOL CDBOBJ::DumpStoredObject(CDumpFile& writer, const CString& strDatabase, const char* pszKind,
                              const CString& strName, BOOL bDropFirst)
{
    const CString strKind = pszKind;
    ResultPtr pResult = QueryRows("SHOW CREATE " + strKind + " " + BackQuote(strDatabase) + "." + BackQuote(strName));
    MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
    if (!row || mysql_num_fields(pResult.get()) < 3 || !row[2]) {
        // A routine of another account shows no body to a login without
        // the privilege to read it: the dump would lose it.
        const CString strReason = !row ? m_strMessage : CString("the server shows no definition to this login");
        CString strWhat = strKind;
        strWhat.MakeLower();
        CString strMessage;
        strMessage.Format("The definition of %s %s cannot be read: %s", strWhat.GetString(), strName.GetString(),
                          strReason.GetString());
        if (row)
            Fail(DBERROR_STATEMENT, strMessage, 1227, "42000");  // no privilege to see the body
        else
            RestateError(strMessage);
        return FALSE;
    }
    const CString strStatement = RowText(row, 2);
    const CString strMode = RowText(row, 1);
    CString strCaption = strKind.Left(1) + strKind.Mid(1).MakeLower();
    writer.Write("# Dumping " + strCaption + " Definition for " + CommentText(strName) + "\n#\n");
    if (bDropFirst)
        writer.Write("DROP " + strKind + " IF EXISTS " + BackQuote(strName) + ";\n");
    writer.Write("SET @OSTREL_SQL_MODE=@@SQL_MODE, SQL_MODE=" + Literal(strMode) + ";\n");
    const CString strDelimiter = DelimiterFor(strStatement);
    writer.Write("DELIMITER " + strDelimiter + "\n");
    writer.Write(strStatement + strDelimiter + "\n");
    writer.Write("DELIMITER ;\nSET SQL_MODE=@OSTREL_SQL_MODE;\n#\n");
    return TRUE;
}

BOOL CDBOBJ::DumpRoutines(CDumpFile& writer, const CString& strDatabase, BOOL bDropFirst)
{
    ResultPtr pResult = QueryRows("SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES "
                                  "WHERE ROUTINE_SCHEMA = " +
                                  Literal(strDatabase) + " ORDER BY ROUTINE_TYPE DESC, ROUTINE_NAME");
    if (!pResult)
        return mysql_errno(m_pConnection) == 0;
    std::vector<std::pair<CString, CString>> routines;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get()))
        routines.emplace_back(RowText(row, 0), RowText(row, 1));
    pResult.reset();
    for (const auto& routine : routines) {
        // Packages and the like of other servers have no SHOW CREATE of
        // this form; procedures and functions are what a database holds.
        if (routine.first != "PROCEDURE" && routine.first != "FUNCTION")
            continue;
        if (!DumpStoredObject(writer, strDatabase, routine.first, routine.second, bDropFirst))
            return FALSE;
    }
    return TRUE;
}

BOOL CDBOBJ::DumpTriggers(CDumpFile& writer, CDBDatabase& database, BOOL bWholeDatabase, BOOL bDropFirst)
{
    // Triggers of one table and one event fire in the order they were
    // made, which the dump keeps where the server tells it.
    const CString strWhere = "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = " + Literal(database.m_strName);
    ResultPtr pResult = QueryRows("SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE " + strWhere +
                                  " ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER, TRIGGER_NAME");
    if (!pResult)
        pResult = QueryRows("SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE " + strWhere +
                            " ORDER BY EVENT_OBJECT_TABLE, CREATED, TRIGGER_NAME");
    if (!pResult)
        return mysql_errno(m_pConnection) == 0;
    std::vector<CString> triggers;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        const CString strTable = RowText(row, 1);
        bool bWanted = bWholeDatabase;
        for (int i = 0; !bWanted && database.m_pTables && i < database.GetTableCount(); ++i)
            bWanted = database.m_pTables[i].Name == strTable;
        if (bWanted)
            triggers.push_back(RowText(row, 0));
    }
    pResult.reset();
    for (const CString& strTrigger : triggers)
        if (!DumpStoredObject(writer, database.m_strName, "TRIGGER", strTrigger, bDropFirst))
            return FALSE;
    return TRUE;
}
