// AppSettings: the user's preferences, kept in the profile section
// "Options" and read once at start-up (COstrelApp::LoadSettings), before the
// document and the main frame exist. Every window reads its switches here.
// The Preferences command edits a copy and writes it back
// (COstrelApp::SaveSettings).
//
// Flags are 0 or 1. The defaults below are the values a missing registry
// value loads as.
#pragma once

#include "base/String.h"

struct AppSettings {
    int WindowsMode = 1;           // look: 0 normal, 1 Office XP, 2 Windows XP
    int EnableFade = 1;            // the splash fades out
    int EnableLog = 1;             // WriteLog writes to the Messages list
    int EnableSystemDate = 1;      // dates in the system's format in grids, HTML and XML
    int EnableMetadata = 1;        // the tab view has its Metadata (DDL) tab
    int EnableDetails = 1;         // the tab view has its Details (HTML) tab
    int AllwaysRefresh = 1;        // rebuild a tree branch after a change
    int EnableDAO36 = 0;           // DAO 3.6 rather than 3.5
    int EnableHTMLW = 1;           // the HTML wizard runs when saving HTML
    int EnableTextW = 1;           // the text wizard runs when saving text
    int EnableWorkerThread = 0;    // always 0 in memory
    int UseDefaultDumpW = 1;       // the dump wizard's default parameters
    int EnableCount = 1;           // count rows when showing table information
    int EnableAutoData = 1;        // selecting a table loads the Datasheet tab
    int AutoSize = 1;              // result columns sized to their contents
    int EnableFixCase = 1;         // keyword case fixed while typing
    int EnableLeftMargin = 0;      // editor left margin
    int EnableQueryParse = 1;      // queries are parsed
    int EnableSyntaxColor = 1;     // editor syntax colouring
    int EnableAlternatedColors = 1;// alternate row colours in result grids
    int EnableLineNumbering = 1;   // editor line numbers
    int RowLimit = 20;             // rows per result page
    int BlockSize = 20;            // rows per fetched block
    CString DefaultFont = "Arial"; // face of the grids' and editors' fonts
    int GridColor = 0xFFFFFF;      // COLORREF of alternated rows; never 0
    int AskPassword = 1;           // ask at connect time when no password is stored
    int SavePasswords = 1;         // store server passwords (sealed) in the catalog
    int HideSystemObjects = 1;     // hide system databases, tables and users
    int LogServerSQL = 1;          // WriteServerSQL writes to the SQL list
    int AskBeforeDrop = 1;         // confirm drops
    int UseActiveConnection = 1;   // query tabs borrow the server's connection
    int QueryRun = 1;              // double-clicking a saved query runs it (0: opens it)
    int ViewStyle = 59411;         // object list mode, as its command id (details)
};
