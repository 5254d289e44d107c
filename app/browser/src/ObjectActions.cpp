// The object operations' server work: names, creating and changing objects,
// drops, dumps and loads, exports and copies (browser/ObjectActions.h).
#include "browser/ObjectActions.h"

#include "catalog/SQLScriptReader.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "transfer/DataTransfer.h"
#include "transfer/HtmlWriter.h"
#include "transfer/TextDefinition.h"

#include <algorithm>

namespace objectactions {

namespace {

DWORD ObjectCaps(CSQLDB& db)
{
    const DBEngineInfo* pEngine = db.GetDBEngine();
    return pEngine ? pEngine->ObjectCaps : 0;
}

ActionResult Outcome(CSQLDB& db, int nResult, const CString& strSQL)
{
    ActionResult result;
    result.Ok = nResult != 0;
    result.Message = db.GetErrorMessage();
    result.SQL = strSQL;
    return result;
}

ActionResult Refused(const CString& strMessage)
{
    ActionResult result;
    result.Message = strMessage;
    return result;
}

} // namespace

// -- names ----------------------------------------------------------------------------------

BOOL HasSchemas(CSQLDB& db) { return (ObjectCaps(db) & DBCAP_SCHEMAS) != 0; }

void SplitLabel(CSQLDB& db, const CString& label, CString& schema, CString& name)
{
    const int nDot = HasSchemas(db) ? label.Find('.') : -1;
    if (nDot < 0) {
        schema.Empty();
        name = label;
        return;
    }
    schema = label.Left(nDot);
    name = label.Mid(nDot + 1);
}

CString MakeLabel(CSQLDB& db, const CString& schema, const CString& name)
{
    if (!HasSchemas(db) || schema.IsEmpty())
        return name;
    return schema + "." + name;
}

CString QuoteIdentifier(CSQLDB& db, const CString& name)
{
    const DBEngineInfo* pEngine = db.GetDBEngine();
    const CString format = pEngine ? pEngine->IdentifierFormat : CString("%s");
    const int nAt = format.Find("%s");
    if (nAt < 0)
        return name;
    const CString before = format.Left(nAt);
    const CString after = format.Mid(nAt + 2);
    CString escaped = name;
    // The closing quote is what ends the identifier; a name holding it
    // writes it twice.
    if (!after.IsEmpty())
        escaped.Replace(after.Left(1), after.Left(1) + after.Left(1));
    return before + escaped + after;
}

CString QuoteLabel(CSQLDB& db, const CString& label)
{
    CString schema, name;
    SplitLabel(db, label, schema, name);
    if (schema.IsEmpty())
        return QuoteIdentifier(db, name);
    return QuoteIdentifier(db, schema) + "." + QuoteIdentifier(db, name);
}

CString ColumnPositionText(const CDBTableDef& table, int position)
{
    if (position == 0)
        return "FIRST";
    if (position > 0 && position <= table.GetFieldCount())
        return table.m_pFields[position - 1].Name;
    return CString();
}

// -- creating and changing ------------------------------------------------------------------

ActionResult SelectDatabase(CSQLDB& db, const CString& database)
{
    ActionResult result;
    result.Ok = db.SelectDB(database) != 0;
    if (!result.Ok)
        result.Message = db.GetErrorMessage();
    return result;
}

ActionResult CreateDatabase(CSQLDB& db, const CString& name, const CString& encoding, const CString& path)
{
    DBDatabaseInfo info;
    info.Name = name;
    info.Encoding = encoding;
    info.Path = path;
    const int nResult = db.CreateDB(info);
    return Outcome(db, nResult, info.SQL);
}

ActionResult CreateView(CSQLDB& db, const CString& database, const CString& schema, const CString& name,
                        const CString& definition)
{
    DBViewInfo view;
    view.Database = database;
    view.Schema = schema;
    view.Name = name;
    view.Definition = definition;
    const int nResult = db.CreateView(view);
    return Outcome(db, nResult, view.SQL);
}

ActionResult LoadTable(CSQLDB& db, const CString& database, const CString& label, unsigned nFlags,
                       CDBTableDef& table)
{
    table.m_strDatabase = database;
    SplitLabel(db, label, table.m_strSchema, table.m_strName);
    const int nResult = db.GetTable(table, nFlags);
    return Outcome(db, nResult, CString());
}

DBTableColumnInfo NewColumnFor(CSQLDB& db, const CDBTableDef& table)
{
    DBTableColumnInfo column;
    column.Database = table.m_strDatabase;
    column.Schema = table.m_strSchema;
    column.Table = table.m_strName;
    if (const DBEngineInfo* pEngine = db.GetDBEngine())
        column.TypeCode = pEngine->DefaultColumnType.TypeCode;
    column.Length = 50;
    return column;
}

ActionResult AddColumn(CSQLDB& db, CDBTableDef& table, DBTableColumnInfo& column)
{
    const CString position = ColumnPositionText(table, column.Position);
    const int nResult = db.CreateColumn(table, column, position);
    return Outcome(db, nResult, column.SQL);
}

ActionResult AlterColumn(CSQLDB& db, CDBTableDef& table, const CString& oldName, DBTableColumnInfo& column)
{
    const CString position = ColumnPositionText(table, column.Position);
    const int nResult = db.UpdateColumn(table, oldName, column, position);
    return Outcome(db, nResult, column.SQL);
}

ActionResult RenameColumn(CSQLDB& db, const CString& database, const CString& tableLabel, const CString& oldName,
                          const CString& newName)
{
    CDBTableDef table;
    ActionResult loaded = LoadTable(db, database, tableLabel, 0, table);
    if (!loaded.Ok)
        return loaded;
    DBTableColumnInfo column;
    column.Database = table.m_strDatabase;
    column.Schema = table.m_strSchema;
    column.Table = table.m_strName;
    column.Name = oldName;
    if (!db.GetColumnInfo(column))
        return Outcome(db, 0, CString());
    column.Name = newName;
    const int nResult = db.UpdateColumn(table, oldName, column, CString());
    return Outcome(db, nResult, column.SQL);
}

ActionResult CopyTableStructure(CSQLDB& db, const CString& database, const CString& label, const CString& newName)
{
    CDBTableDef table;
    ActionResult loaded = LoadTable(db, database, label, 0x3E, table);
    if (!loaded.Ok)
        return loaded;
    table.m_strName = newName;
    const int nResult = db.CreateTable(table);
    return Outcome(db, nResult, nResult ? table.m_strSQL : CString());
}

ActionResult RenameTable(CSQLDB& db, const CString& database, const CString& label, const CString& newName,
                         CString& newLabel)
{
    DBTableInfo info;
    info.Database = database;
    SplitLabel(db, label, info.Schema, info.Name);
    const int nResult = db.RenameTable(info, newName);
    ActionResult result = Outcome(db, nResult, db.GetLastSQL());
    if (result.Ok)
        newLabel = MakeLabel(db, info.Schema, newName);
    return result;
}

ActionResult EmptyTable(CSQLDB& db, const CString& database, const CString& label)
{
    DBTableInfo info;
    info.Database = database;
    SplitLabel(db, label, info.Schema, info.Name);
    info.Flags = DBTABLE_EMPTY_ROWS;
    const int nResult = db.UpdateTable(info);
    return Outcome(db, nResult, db.GetLastSQL());
}

ActionResult ChangePassword(CSQLDB& db, const CString& user, const CString& password)
{
    const int nResult = db.ChangePassword(user, password);
    return Outcome(db, nResult, CString());
}

// -- dropping ---------------------------------------------------------------------------------

namespace {

// A column, index, check or trigger of a table, dropped by its name.
template <class Info>
ActionResult DropTablePart(CSQLDB& db, int (CSQLDB::*drop)(Info&), const CString& database, const CString& schema,
                           const CString& table, const CString& name)
{
    Info info;
    info.Database = database;
    info.Schema = schema;
    info.Table = table;
    info.Name = name;
    const int n = (db.*drop)(info);
    return Outcome(db, n, info.SQL);
}

} // namespace

ActionResult DropObject(CSQLDB& db, int kind, const CString& database, const CString& tableLabel,
                        const CString& rowText)
{
    CString schema, name;
    SplitLabel(db, tableLabel, schema, name);
    switch (kind) {
    case 3: {
        DBDatabaseInfo info;
        info.Name = rowText;
        const int n = db.DropDB(info);
        return Outcome(db, n, info.SQL);
    }
    case 5: {
        DBTableInfo info;
        info.Database = database;
        SplitLabel(db, rowText, info.Schema, info.Name);
        const int n = db.DropTable(info);
        return Outcome(db, n, db.GetLastSQL());
    }
    case 12: {
        DBViewInfo info;
        info.Database = database;
        SplitLabel(db, rowText, info.Schema, info.Name);
        const int n = db.DropView(info);
        return Outcome(db, n, info.SQL);
    }
    case 7:
        return DropTablePart<DBTableColumnInfo>(db, &CSQLDB::DropColumn, database, schema, name, rowText);
    case 9:
        return DropTablePart<DBTableIndexInfo>(db, &CSQLDB::DropIndex, database, schema, name, rowText);
    case 27:
        return DropTablePart<DBTableCheckInfo>(db, &CSQLDB::DropCheckConstraint, database, schema, name, rowText);
    case 29: {
        CDBRelationDef info;
        info.m_strDatabase = database;
        info.m_strSchema = schema;
        info.m_strFKTable = name;
        info.m_strName = rowText;
        const int n = db.DropForeignKey(info);
        return Outcome(db, n, info.m_strSQL);
    }
    case 14:
        return DropTablePart<DBTableTriggerInfo>(db, &CSQLDB::DropTrigger, database, schema, name, rowText);
    case 11: {
        DBUserInfo info;
        info.Name = rowText;
        const int n = db.DropUser(info);
        return Outcome(db, n, info.SQL);
    }
    case 18: {
        DBGroupInfo info;
        info.Name = rowText;
        const int n = db.DropGroup(info);
        return Outcome(db, n, info.SQL);
    }
    default:
        return Refused(CString());
    }
}

// -- dump, load, export --------------------------------------------------------------------

void BuildDumpRequest(CSQLDB& db, CDBExport& request, const CString& path, const CString& database,
                      const CString& tableLabel, int serverId, BOOL bWithData)
{
    request.m_strFileName = path;
    request.m_strDatabase = database;
    request.m_nServerId = serverId;
    request.ResetTables();
    if (tableLabel.IsEmpty()) {
        request.m_nOptions = kDumpDatabaseOptions | (bWithData ? DBDUMP_DATA : 0);
        return;
    }
    request.m_nOptions = kDumpTableOptions | (bWithData ? DBDUMP_DATA : 0);
    request.SetTables(1);
    SplitLabel(db, tableLabel, request.m_pTables[0].Schema, request.m_pTables[0].Table);
}

BOOL DumpFileInFolder(const CString& folder, const CString& database, CString& path)
{
    CString name = database;
    // A server may name a database with anything; the file keeps to the
    // chosen folder whatever the name holds.
    name.Replace("/", "_");
    name.Replace("\\", "_");
    if (name.IsEmpty() || name == "." || name == ".." || folder.IsEmpty())
        return FALSE;
    CString base = folder;
    while (base.GetLength() > 1 && (base.Right(1) == "/" || base.Right(1) == "\\"))
        base = base.Left(base.GetLength() - 1);
    path = base + "/" + name + ".sql";
    return TRUE;
}

ActionResult DumpDatabase(CSystemCatalog* pCatalog, CSQLDB& db, CDBExport& request)
{
    CDataTransfer engine(pCatalog, &db);
    ActionResult result;
    result.Ok = engine.DumpDatabase(request, TRUE);
    result.Message = result.Ok ? engine.GetResultMessage() : engine.GetErrorMessage();
    if (result.Message.IsEmpty())
        result.Message = engine.GetResultMessage();
    return result;
}

LoadReport LoadScript(CSQLDB& db, const CString& path, const LoadFailureHandler& onFailure)
{
    LoadReport report;
    CSQLScriptReader reader;
    if (!reader.Open(path) || !reader.ReadFirstLine()) {
        reader.Close();
        return report;
    }
    report.Opened = TRUE;
    int number = 0;
    for (CString statement = reader.GetNextStatement(); !statement.IsEmpty();
         statement = reader.GetNextStatement()) {
        ++number;
        CDBQuery query;
        query.m_nServerId = -1;
        query.m_strDatabase = db.GetActiveDatabase();
        query.m_strSQL = statement;
        query.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_CURRENT_DATABASE;
        if (db.Query(query)) {
            if (query.m_pResult)
                db.FreeResult(query.m_pResult);
            ++report.Executed;
            continue;
        }
        const CString message = db.GetErrorMessage();
        ++report.Failed;
        report.LastStatement = statement;
        CString line;
        line.Format("Statement %d: %s", number, message);
        report.Errors.Add(line);
        if (!onFailure || !onFailure(number, statement, message)) {
            report.Stopped = TRUE;
            report.StoppedAt = number;
            break;
        }
    }
    reader.Close();
    return report;
}

CString DescribeLoad(const CString& path, const LoadReport& report)
{
    CString text;
    if (!report.Opened) {
        text.Format("Error reading Dump File %s.", path);
        return text;
    }
    if (report.Failed == 0) {
        text.Format("File %s Loaded Successfully.", path);
        return text;
    }
    CString where;
    if (report.Stopped)
        where.Format(" The load stopped at statement %d.", report.StoppedAt);
    text.Format("File %s was loaded with errors: %d statement(s) failed, %d ran.%s", path, report.Failed,
                report.Executed, where);
    for (int i = 0; i < report.Errors.GetSize(); ++i)
        text += "\n" + report.Errors[i];
    return text;
}

void BuildExportQuery(CSQLDB& db, const CString& database, const CString& label, CDBQuery& query)
{
    query.m_strDatabase = database;
    query.m_strSQL = "SELECT * FROM " + QuoteLabel(db, label);
    query.m_nOptions = DBQUERY_STORE_RESULT;
}

ExportFormat ExportFormatOf(const CString& path)
{
    const int nDot = path.ReverseFind('.');
    const int nSlash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (nDot < 0 || nDot < nSlash)
        return kExportNone;
    CString ext = path.Mid(nDot + 1);
    ext.MakeLower();
    if (ext == "txt")
        return kExportText;
    if (ext == "html")
        return kExportHTML;
    if (ext == "xml")
        return kExportXML;
    return kExportNone;
}

ActionResult ExportQuery(CSystemCatalog* pCatalog, CSQLDB& db, CDBQuery& query, const CString& path,
                         CTextDefinition& definition, const CHtmlOptions& options)
{
    CDataTransfer engine(pCatalog, &db);
    ActionResult result;
    switch (ExportFormatOf(path)) {
    case kExportText:
        definition.FileName = path;
        result.Ok = engine.ExportQueryToText(query, definition, TRUE);
        break;
    case kExportHTML: {
        CHtmlOptions html = options;
        html.FileName = path;
        result.Ok = engine.ExportQueryToHTML(query, html, TRUE);
        break;
    }
    case kExportXML:
        definition.FileName = path;
        result.Ok = engine.ExportQueryToXML(query, definition, TRUE);
        break;
    case kExportNone:
        result.Message = "The file type of " + path + " is not one the export writes (.txt, .html, .xml).";
        return result;
    }
    result.Message = result.Ok ? engine.GetResultMessage() : engine.GetErrorMessage();
    return result;
}

void BuildTableDataQuery(CSQLDB& db, const CString& database, const CString& label, BOOL bView, int serverId,
                         int rowLimit, CDBQuery& query)
{
    query.m_strDatabase = database;
    SplitLabel(db, label, query.m_strSchema, query.m_strTable);
    query.m_strSQL.Empty();
    query.m_strName.Format("Table Data for '%s'", label);
    query.m_nServerId = serverId;
    query.m_nOffset = 0;
    query.m_nLimit = rowLimit;
    query.m_nOptions = bView ? 0x21 : 0x23;
}

// -- copies between servers -----------------------------------------------------------------

ActionResult CopyTableTo(CSystemCatalog* pCatalog, CSQLDB& source, const CString& sourceDatabase,
                         const CString& sourceLabel, CSQLDB& target, const CString& targetDatabase, BOOL bWithData,
                         CStringArray* pMessages)
{
    TransferEndpoint from, to;
    from.Database = sourceDatabase;
    SplitLabel(source, sourceLabel, from.Schema, from.Table);
    to.Database = targetDatabase;
    to.Table = from.Table;
    if (HasSchemas(target))
        to.Schema = from.Schema;
    CDataTransfer engine(pCatalog, &target);
    ActionResult result;
    result.Ok = engine.CopyTable(&source, &target, from, to, bWithData, TRUE);
    result.Message = result.Ok ? engine.GetResultMessage() : engine.GetErrorMessage();
    if (pMessages)
        pMessages->Copy(engine.GetMessages());
    return result;
}

ActionResult CopyDatabaseTo(CSystemCatalog* pCatalog, CSQLDB& source, CSQLDB& target, const CString& database,
                            BOOL bWithData, CStringArray* pMessages)
{
    TransferEndpoint from, to;
    from.Database = database;
    to.Database = database;
    CDataTransfer engine(pCatalog, &target);
    ActionResult result;
    result.Ok = engine.CopyDatabase(&source, &target, from, to, bWithData, TRUE);
    result.Message = result.Ok ? engine.GetResultMessage() : engine.GetErrorMessage();
    if (pMessages)
        pMessages->Copy(engine.GetMessages());
    return result;
}

} // namespace objectactions
