// What the object editors need of the program around them: the server-SQL
// log, the catalog, the help file, the string table. The editors reach the
// application through these calls only, so that a dialog runs the same in
// the program and in a test that gives it a connection and nothing else.
//
// Rules:
// - Statements pass MaskPasswordLiterals before they reach any log.
// - A sink set here takes the place of the application's for the whole
//   process (tests use it to see what was logged); null restores it.
#pragma once

#include "catalog/SystemCatalog.h"
#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

#include <functional>

namespace editors {

using SQLSink = std::function<void(const CString&)>;

// Appends a statement to the server-SQL log, its password literals masked;
// nothing for an empty text.
void WriteServerSQL(const CString& statement);
void SetServerSQLSink(SQLSink sink);

// The statement with every literal after PASSWORD or IDENTIFIED BY
// replaced by '********'.
CString MaskPasswordLiterals(const CString& statement);

// The application's catalog (or the one set for tests); null without one.
CSystemCatalog* Catalog();
void SetCatalog(CSystemCatalog* pCatalog);

// Opens a topic ("table_editor.htm") of the program's help file.
void ShowHelp(CWnd* pWnd, const char* pszTopic);
void SetInstallFolder(const CString& folder);
CString InstallFolder();


// Prints a stored table's structure (columns and indexes) after the print
// dialog; the printer is the object operations' once they are linked in.
void PrintTableStructure(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table);
using StructurePrinter = std::function<BOOL(CDC*, CPrintInfo*, CSQLDB*, const CString&, const CString&)>;
void SetStructurePrinter(StructurePrinter printer);
inline BOOL HasCapability(DWORD word, DWORD mask) { return (word & mask) != 0; }

// Asks for a new domain (the object operations' New Domain dialog) and
// fills the record; FALSE when cancelled.
using DomainPrompt = std::function<BOOL(CWnd*, CSQLDB*, DBDomainInfo&)>;
BOOL AskNewDomain(CWnd* pParent, CSQLDB* pConnection, DBDomainInfo& domain);
void SetDomainPrompt(DomainPrompt prompt);

} // namespace editors
