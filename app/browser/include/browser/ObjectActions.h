// The object operations' work on the server, apart from the tree and the
// dialogs: each action takes the connection, the database and the names it
// acts on, runs the driver (or the transfer engine) and answers what
// happened. CObjectOperations finds the context in the object tree, asks the
// user, calls one of these and shows the outcome; tests call them directly.
//
// Rules:
// - Object labels are what the tree shows: "schema.name" where the engine
//   has schemas (split at the first "."), the bare name elsewhere.
// - Names reach SQL only through the driver's records or QuoteIdentifier,
//   which doubles the engine's quote character; never as a format.
// - An action never shows anything; its ActionResult carries the success,
//   the text to show (the driver's or the engine's) and the statement the
//   driver ran (for the server-SQL list).
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "corvale/Records.h"

#include <functional>

class CSQLDB;
class CSystemCatalog;
class CDBTableDef;
class CDBExport;
class CDBQuery;
class CTextDefinition;
class CHtmlOptions;

struct ActionResult {
    BOOL Ok = FALSE;
    CString Message;   // the driver's or the engine's text
    CString SQL;       // the statement the driver wrote back, for the log
};

namespace objectactions {

// -- names ----------------------------------------------------------------------------
BOOL HasSchemas(CSQLDB& db);
// "schema.name" split at the first "." on schema engines; else all name.
void SplitLabel(CSQLDB& db, const CString& label, CString& schema, CString& name);
// The label of an object: "schema.name" on schema engines with a schema.
CString MakeLabel(CSQLDB& db, const CString& schema, const CString& name);
// One identifier in the engine's quoting, its quote character doubled.
CString QuoteIdentifier(CSQLDB& db, const CString& name);
// A label as SQL: each part quoted, joined by ".".
CString QuoteLabel(CSQLDB& db, const CString& label);
// The position argument of CreateColumn / UpdateColumn: -1 "", 0 "FIRST",
// k the name of the k-th column of the table (1-based); "" when out of range.
CString ColumnPositionText(const CDBTableDef& table, int position);

// -- creating and changing ------------------------------------------------------------
// SelectDB with the driver's text on failure.
ActionResult SelectDatabase(CSQLDB& db, const CString& database);
ActionResult CreateDatabase(CSQLDB& db, const CString& name, const CString& encoding, const CString& path);
ActionResult CreateView(CSQLDB& db, const CString& database, const CString& schema, const CString& name,
                        const CString& definition);
// Loads the table's columns into table (database and label given).
ActionResult LoadTable(CSQLDB& db, const CString& database, const CString& label, unsigned nFlags,
                       CDBTableDef& table);
// A new column record for the table: its names, the engine's default type, length 50.
DBTableColumnInfo NewColumnFor(CSQLDB& db, const CDBTableDef& table);
ActionResult AddColumn(CSQLDB& db, CDBTableDef& table, DBTableColumnInfo& column);
ActionResult AlterColumn(CSQLDB& db, CDBTableDef& table, const CString& oldName, DBTableColumnInfo& column);
ActionResult RenameColumn(CSQLDB& db, const CString& database, const CString& tableLabel, const CString& oldName,
                          const CString& newName);
// The structure (level 62) under a new name in the same database and schema.
ActionResult CopyTableStructure(CSQLDB& db, const CString& database, const CString& label, const CString& newName);
// newLabel: what the table's node shows afterwards ("schema.new" where the
// engine has schemas and the new name has none of its own).
ActionResult RenameTable(CSQLDB& db, const CString& database, const CString& label, const CString& newName,
                         CString& newLabel);
ActionResult EmptyTable(CSQLDB& db, const CString& database, const CString& label);
ActionResult ChangePassword(CSQLDB& db, const CString& user, const CString& password);

// -- dropping ---------------------------------------------------------------------------
// kind: the row's kind (3 database, 5 table, 12 view, 7 column, 9 index,
// 27 check, 29 foreign key, 14 trigger, 11 user, 18 group, 21 function).
// tableLabel: the table the row belongs to, for table parts.
ActionResult DropObject(CSQLDB& db, int kind, const CString& database, const CString& tableLabel,
                        const CString& rowText);

// -- dump, load, export ----------------------------------------------------------------
// Option words of the one-file dump.
enum : int {
    kDumpDatabaseOptions = 0x3C9C,
    kDumpTableOptions = 0x201C,
};
// The request for a dump of a database (tableLabel empty) or one table.
void BuildDumpRequest(CSQLDB& db, CDBExport& request, const CString& path, const CString& database,
                      const CString& tableLabel, int serverId, BOOL bWithData);
// folder/database.sql, or FALSE when the name would lead outside the folder
// (a separator, "..", an empty or absolute name).
BOOL DumpFileInFolder(const CString& folder, const CString& database, CString& path);
ActionResult DumpDatabase(CSystemCatalog* pCatalog, CSQLDB& db, CDBExport& request);

// What a script load did.
struct LoadReport {
    BOOL Opened = FALSE;        // the file could be read
    int Executed = 0;           // statements the server accepted
    int Failed = 0;             // statements it refused
    BOOL Stopped = FALSE;       // the user stopped after a failure
    int StoppedAt = 0;          // number (from 1) of the statement the load stopped at
    CString LastStatement;      // the statement that failed last
    CStringArray Errors;        // one line per refused statement: "Statement n: text"
};
// Asked after each refused statement (its number from 1, its text, the
// driver's message); answering FALSE stops the load.
using LoadFailureHandler = std::function<BOOL(int number, const CString& statement, const CString& message)>;
// Runs the file's statements on the current database; a last statement
// without ";" runs too.
LoadReport LoadScript(CSQLDB& db, const CString& path, const LoadFailureHandler& onFailure);
// The closing message of a load: "File %s Loaded Successfully." only when
// every statement ran; otherwise the counts, where the load stopped and the
// refused statements.
CString DescribeLoad(const CString& path, const LoadReport& report);

// The SELECT of every row of a table, its name quoted part by part.
void BuildExportQuery(CSQLDB& db, const CString& database, const CString& label, CDBQuery& query);
// The export format by the file's extension (case-insensitive): 0 none,
// 1 text, 2 HTML, 3 XML.
enum ExportFormat { kExportNone = 0, kExportText = 1, kExportHTML = 2, kExportXML = 3 };
ExportFormat ExportFormatOf(const CString& path);
// Runs the export of query into the file; the definition is used for text
// and XML, the options for HTML. An unknown extension is a failure.
ActionResult ExportQuery(CSystemCatalog* pCatalog, CSQLDB& db, CDBQuery& query, const CString& path,
                         CTextDefinition& definition, const CHtmlOptions& options);

// The Datasheet query of a table (bView FALSE) or view.
void BuildTableDataQuery(CSQLDB& db, const CString& database, const CString& label, BOOL bView, int serverId,
                         int rowLimit, CDBQuery& query);

// -- copies between servers ---------------------------------------------------------------
ActionResult CopyTableTo(CSystemCatalog* pCatalog, CSQLDB& source, const CString& sourceDatabase,
                         const CString& sourceLabel, CSQLDB& target, const CString& targetDatabase, BOOL bWithData,
                         CStringArray* pMessages = nullptr);
ActionResult CopyDatabaseTo(CSystemCatalog* pCatalog, CSQLDB& source, CSQLDB& target, const CString& database,
                            BOOL bWithData, CStringArray* pMessages = nullptr);

} // namespace objectactions
