// The object pages' generators: for each kind of object-tree node, the HTML
// table that describes the object (its properties or its children), read
// live from the server through its connection, and the whole page built
// from the page template with its title.
//
// Rules:
// - Nothing here touches a window or the application object: a generator
//   takes the connection, the names and the options, and returns text. The
//   object page view (shell/ObjectPageView.h) gathers the names from the
//   tree and shows the result.
// - Every text that comes from a server, the catalog or the tree is escaped
//   before it reaches the page (EscapeHtml), so a name holding "<script>"
//   shows as itself. Link targets carry the name percent-encoded
//   (EncodeLinkName); the view decodes them fully (DecodeLinkName).
// - No connection, an unconnected one, or an empty name where one is needed
//   gives an empty text. A metadata call that fails leaves its message in
//   the result's error text for the caller to show; the page keeps what was
//   built before the failure.
#pragma once

#include "base/Array.h"
#include "base/String.h"

class CDBDatabase;
class CSQLDB;

// The address of the object pages' resources, and of the two links a page
// may hold.
#define OBJECTPAGE_RESOURCE_PREFIX "res://Ostrel.EXE/"
#define OBJECTPAGE_LINK_PREFIX "res://Ostrel.EXE/DBObject?"
#define OBJECTPAGE_SERVER_MANAGER "res://Ostrel.EXE/ServerManager"

// The options the generators follow (the "Options" section's switches).
struct ObjectPageOptions {
    int HideSystemObjects = 1;   // template databases and system tables left out
    int EnableCount = 1;         // table lists count their rows
};

// What a page is built from: the node's kind (clamped to kServer) and the
// texts around it in the object tree.
struct ObjectPageRequest {
    int Kind = 0;
    CString NodeText;            // the node's own text
    CString ServerName;          // the owning server's display name
    CString Database;            // the text of the node's database ancestor
    bool HasDatabase = false;    // a database ancestor was found
    CStringArray Children;       // the node's child texts, in tree order (database page)
    CString Template;            // the page template; empty: BuildObjectPageTemplate("Ostrel.EXE")
};

// A generator's answer.
struct ObjectPageResult {
    CString Html;                // the page (or the page body, for one generator)
    CString Error;               // the connection's message when a metadata call failed
    bool StartPage = false;      // the servers root: show the start page instead
};

class CObjectPageGenerator {
public:
    CObjectPageGenerator(CSQLDB* pConnection, const ObjectPageOptions& options)
        : m_pDB(pConnection), m_Options(options) {}

    // The whole page of one node: the template with its title and body
    // filled in (a kind without a page shows the template with its markers).
    ObjectPageResult BuildPage(const ObjectPageRequest& request);

    // -- the generators; each returns the body table --------------------------
    ObjectPageResult ServerPage();
    ObjectPageResult DatabaseListPage();
    ObjectPageResult DatabasePage(const CString& database, const CStringArray& children);
    ObjectPageResult UserListPage();
    ObjectPageResult GroupListPage();
    ObjectPageResult TableListPage(const CString& database);
    ObjectPageResult ViewListPage(const CString& database);
    ObjectPageResult TypeListPage(const CString& database);
    ObjectPageResult FunctionListPage(const CString& database);
    ObjectPageResult LanguageListPage(const CString& database);
    ObjectPageResult DomainListPage(const CString& database);
    ObjectPageResult SchemaListPage(const CString& database);
    ObjectPageResult SequenceListPage(const CString& database);
    ObjectPageResult TablePage(const CString& database, const CString& object, bool bView);
    ObjectPageResult UserPage(const CString& user);
    ObjectPageResult GroupPage(const CString& group);

private:
    bool Connected() const;
    bool HasCapability(unsigned mask) const;
    bool SelectDatabase(const CString& database, ObjectPageResult& result);
    bool ReadDatabase(const CString& database, unsigned fill, CDBDatabase& db, ObjectPageResult& result);

    CSQLDB* m_pDB;
    ObjectPageOptions m_Options;
};

// "<", ">", "&" and both quotes as entities.
CString EscapeHtml(const CString& text);
// A name as it goes into a DBObject link: every byte outside letters,
// digits and "-._~" as "%XX".
CString EncodeLinkName(const CString& name);
// The reverse of EncodeLinkName for any "%XX" (a "%" not followed by two
// hex digits stays as it is).
CString DecodeLinkName(const CString& text);
// Replaces every occurrence of `marker` in `page` by `text`.
void ReplaceMarker(CString& page, const char* marker, const CString& text);

// The object page template: a document with the markers "<!--{Title}-->",
// "<!--{TextInfo}-->" (the hint under the title) and "<!--{DHTMLData}-->"
// (the body), its style sheet taken from the module `resourceModule`
// ("Ostrel.EXE", or the language library while one is loaded).
CString BuildObjectPageTemplate(const CString& resourceModule);
