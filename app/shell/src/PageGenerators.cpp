#include "shell/PageGenerators.h"

#include "PagesIds.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ShellHelpers.h"

#include <cstring>

namespace {

// A caption from the string table; the English text when the resources
// are not loaded (a tool or test without them still gets readable pages).
CString Text(UINT id, const char* fallback)
{
    CString s;
    if (!s.LoadString(id) || s.IsEmpty())
        s = fallback;
    return s;
}

CString Image(const char* file)
{
    CString s;
    s.Format("<img src=\"" OBJECTPAGE_RESOURCE_PREFIX "%s\"> ", file);
    return s;
}

CString Link(const CString& name)
{
    return "<a href=\"" OBJECTPAGE_LINK_PREFIX + EncodeLinkName(name) + "\">" + EscapeHtml(name) + "</a>";
}

// One cell: its opening as given, the content, the end.
CString Cell(const char* opening, const CString& content) { return CString(opening) + content + "</td>\n"; }

// The drivers mark a descending index column with this bit of its
// ordering word.
const int kIndexColumnDescending = 0x2;

const char kTableOpen[] = "<table width=\"98%\">\n";
const char kTableClose[] = "</table>\n";
const char kRowOpen[] = "<tr>\n";
const char kRowClose[] = "</tr>\n";

CString Row(std::initializer_list<CString> cells)
{
    CString s = kRowOpen;
    for (const CString& c : cells)
        s += c;
    s += kRowClose;
    return s;
}

// "%s.%s" when the engine has schemas and the schema is not empty.
CString ShownName(bool bSchemas, const CString& schema, const CString& name)
{
    if (bSchemas && !schema.IsEmpty())
        return schema + "." + name;
    return name;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The database record's encoding as text: a record not read keeps the
// one-character mark 255.
CString EncodingText(const CDBDatabase& db)
{
    return db.m_strEncoding == CString('\xff', 1) ? CString() : db.m_strEncoding;
}

} // namespace

// -- shared helpers ----------------------------------------------------------------

CString EscapeHtml(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

CString EncodeLinkName(const CString& name)
{
    static const char hex[] = "0123456789ABCDEF";
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

CString DecodeLinkName(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < n && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void ReplaceMarker(CString& page, const char* marker, const CString& text)
{
    // CString::Replace would read a marker inside `text` again; build anew.
    const int markerLength = int(strlen(marker));
    CString out;
    int from = 0;
    for (int at = page.Find(marker); at >= 0; at = page.Find(marker, from)) {
        out += page.Mid(from, at - from);
        out += text;
        from = at + markerLength;
    }
    out += page.Mid(from);
    page = out;
}

CString BuildObjectPageTemplate(const CString& resourceModule)
{
    CString footer;
    footer.Format("       <p>%s</div>\n",
                  (LPCTSTR)Text(IDS_PAGE_FOOTER, "Ostrel 2.2 &middot; one workbench for PostgreSQL, MySQL and Xbase"));
    CString page;
    page += "<html>\n";
    page += "<head>\n";
    page += "<meta http-equiv=\"Content-Language\" content=\"en-us\">\n";
    page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
    page += "<meta name=\"GENERATOR\" content=\"Halvorin Professional Edition\">\n";
    page += "<meta name=\"ProgId\" content=\"Halvorin.HTML.Document\">\n";
    page += "<link rel=\"stylesheet\" type=\"text/css\" href=\"res://" + resourceModule + "/Tarnwick.css\">\n";
    page += "</head>\n";
    page += "<body  oncontextmenu='return false;'>\n";
    // No fixed heights on the page's table or its body cell: the renderer
    // would cut a long list at them.
    page += "<table width=\"100%\">\n";
    page += "  <tr>\n";
    page += "     <td height=\"63\">\n";
    page += "     <div class=\"TitleText\">\n";
    page += "     <p><!--{Title}--></p>\n";
    page += "     </div>\n";
    page += "     <div class=\"HintText\"><!--{TextInfo}--></div><hr>\n";
    page += "     </td>\n";
    page += "  </tr>\n";
    page += "  <tr>\n";
    // No background picture: the page's renderer tiles a cell's background
    // under the text and into the tables inside it.
    page += "  \t <td valign=\"top\">\n";
    page += "  \t <div class=\"dhtmltext\">\n";
    page += "  \t <p><!--{DHTMLData}--></p>\n";
    page += "  \t </div>\n";
    page += "  \t </td>\n";
    page += "  </tr>\n";
    page += "  <tr>\n";
    page += "     <td height=\"53\">\n";
    page += "     <div class=\"rodape\"><hr>\n";
    page += footer;
    page += "     </td>\n";
    page += "  </tr>\n";
    page += "</table>\n";
    page += "</body>\n";
    page += "</html>\n";
    return page;
}

// -- the generator ---------------------------------------------------------------

bool CObjectPageGenerator::Connected() const { return m_pDB && m_pDB->IsConnected(); }

bool CObjectPageGenerator::HasCapability(unsigned mask) const
{
    const DBEngineInfo* info = m_pDB ? m_pDB->GetDBEngine() : nullptr;
    return info && (info->ObjectCaps & mask) == mask;
}

bool CObjectPageGenerator::SelectDatabase(const CString& database, ObjectPageResult& result)
{
    if (m_pDB->SelectDB(database))
        return true;
    result.Error = m_pDB->GetErrorMessage();
    return false;
}

// The database's lists the fill bits ask for, read in that database (the
// driver reads each object in the database it is switched to); false with
// the driver's message in the result when it could not be read.
bool CObjectPageGenerator::ReadDatabase(const CString& database, unsigned fill, CDBDatabase& db, ObjectPageResult& result)
{
    if (!Connected() || database.IsEmpty() || !SelectDatabase(database, result))
        return false;
    if (!m_pDB->GetDatabaseInfo(db, database, fill)) {
        result.Error = m_pDB->GetErrorMessage();
        return false;
    }
    return true;
}

ObjectPageResult CObjectPageGenerator::ServerPage()
{
    ObjectPageResult r;
    CString header;
    header.Format("  <td class=\"HeaderText\" width=\"50%%\">%s</td>\n", (LPCTSTR)Text(IDS_COL_PROPERTY, "Property"));
    CString header2;
    header2.Format("  <td class=\"HeaderText\" width=\"50%%\">%s</td>\n", (LPCTSTR)Text(IDS_COL_VALUE, "Value"));
    r.Html = kTableOpen;
    r.Html += CString(kRowOpen) + header + header2 + kRowClose;
    if (m_pDB) {
        if (!m_pDB->IsConnected()) {
            r.Html += Row({Cell("  <td class=\"ItemName\" width=\"50%\">", Text(IDS_STATUS, "Status")),
                           Cell("  <td class=\"ItemText\" width=\"50%\">", Text(IDS_OFFLINE, "Offline"))});
        } else {
            CDBServer server;
            if (m_pDB->GetServerInfo(server, DBSERVER_FILL_INFO)) {
                for (UINT i = 0; i < server.GetInfoCount(); ++i)
                    r.Html += Row({Cell("  <td class=\"ItemName\" width=\"50%\">", EscapeHtml(server.m_pInfo[i].Caption)),
                                   Cell("  <td class=\"ItemText\" width=\"50%\">", EscapeHtml(server.m_pInfo[i].Value))});
            } else {
                r.Error = m_pDB->GetErrorMessage();
            }
        }
    }
    r.Html += kTableClose;
    r.Html += "<p> </p>\n";
    return r;
}

ObjectPageResult CObjectPageGenerator::DatabaseListPage()
{
    ObjectPageResult r;
    if (!Connected())
        return r;
    CDBServer server;
    if (!m_pDB->GetServerInfo(server, DBSERVER_FILL_DATABASES)) {
        r.Error = m_pDB->GetErrorMessage();
        return r;
    }
    const char name[] = "  <td class=\"ItemName\" width=\"34%\">";
    const char text[] = "  <td class=\"ItemText\" align=\"right\" width=\"33%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"34%\">", Text(IDS_COL_DATABASE, "Database")),
                   Cell("  <td class=\"HeaderText\" width=\"33%\">", Text(IDS_COL_ENCODING, "Encoding")),
                   Cell("  <td class=\"HeaderText\" width=\"33%\">", Text(IDS_COL_OWNER, "Owner"))});
    const bool bEncodings = HasCapability(DBCAP_ENCODINGS);
    const bool bOwners = HasCapability(DBCAP_OWNERS);
    // Reading a database's own record may switch the connection to it; the
    // page leaves the connection on the database it found.
    const CString active = m_pDB->GetActiveDatabase();
    bool switched = false;
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i) {
        const DBDatabaseInfo& info = server.m_pDatabases[i];
        const bool bTemplate = (info.Flags & DBDATABASE_TEMPLATE) != 0;
        if (m_Options.HideSystemObjects && bTemplate)
            continue;
        CString encoding = info.Encoding, owner = info.Owner;
        // The server's list may lack the owner; the database's record has
        // it. A template may refuse connections, so it shows the list's.
        if (bOwners && owner.IsEmpty() && !bTemplate) {
            CDBDatabase db;
            switched = true;
            if (m_pDB->GetDatabaseInfo(db, info.Name, DBDATABASE_FILL_ATTRIBUTES)) {
                if (!EncodingText(db).IsEmpty())
                    encoding = EncodingText(db);
                owner = db.m_strOwner;
            }
        }
        r.Html += Row({Cell(name, Image("db.gif") + Link(info.Name)),
                       Cell(text, bEncodings ? EscapeHtml(encoding) : CString()),
                       Cell(text, bOwners ? EscapeHtml(owner) : CString())});
    }
    if (switched && !active.IsEmpty())
        m_pDB->SelectDB(active);
    r.Html += Row({Cell(name, ""), Cell(text, ""), Cell(text, "")});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::DatabasePage(const CString& database, const CStringArray& children)
{
    ObjectPageResult r;
    if (!Connected() || database.IsEmpty())
        return r;
    const char header[] = "  <td colspan=\"2\" class=\"HeaderText\" width=\"100%\">";
    const char name[] = "  <td class=\"ItemName\" width=\"50%\">";
    const char value[] = " <td class=\"ItemName\" width=\"50%\">";
    m_pDB->SelectDB(database);
    r.Html = kTableOpen;
    r.Html += Row({Cell(header, Text(IDS_COL_PROPERTY, "Property"))});
    // The page shows the database's own attributes only: its object lists
    // are the tree's folders below, so they are not read here.
    CDBDatabase db;
    if (m_pDB->GetDatabaseInfo(db, database, DBDATABASE_FILL_ATTRIBUTES)) {
        // The file or folder of a database is known from the server's list.
        CString path;
        CDBServer server;
        if (m_pDB->GetServerInfo(server, DBSERVER_FILL_DATABASES))
            for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
                if (server.m_pDatabases[i].Name == database)
                    path = server.m_pDatabases[i].Path;
        const struct {
            const char* caption;
            CString value;
        } rows[] = {{"Database Alias", db.m_strName.IsEmpty() ? database : db.m_strName},
                    {"Filename", path},
                    {"Encode", EncodingText(db)},
                    {"Owner", db.m_strOwner},
                    {"Default Schema", db.m_strDefaultSchema}};
        for (const auto& row : rows)
            r.Html += Row({Cell(name, row.caption), Cell(value, EscapeHtml(row.value))});
    }
    r.Html += Row({Cell(header, Text(IDS_COL_OBJECT, "Object"))});
    for (int i = 0; i < children.GetSize(); ++i)
        r.Html += Row({Cell("  <td colspan=\"2\" class=\"ItemName\" width=\"100%\">",
                            Image("folder.gif") + Link(children[i]))});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::UserListPage()
{
    ObjectPageResult r;
    if (!Connected())
        return r;
    CDBServer server;
    if (!m_pDB->GetServerInfo(server, DBSERVER_FILL_USERS)) {
        r.Error = m_pDB->GetErrorMessage();
        return r;
    }
    const char header[] = "  <td class=\"HeaderText\" width=\"50%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell(header, Text(IDS_COL_USER, "User")), Cell(header, Text(IDS_COL_HOSTNAME, "Hostname"))});
    for (UINT i = 0; i < server.GetUserCount(); ++i)
        r.Html += Row({Cell("  <td class=\"ItemName\" width=\"50%\">", Image("user.gif") + EscapeHtml(server.m_pUsers[i].Name)),
                       Cell("  <td class=\"ItemText\" width=\"50%\">", EscapeHtml(server.m_pUsers[i].Host))});
    r.Html += Row({Cell("  <td class=\"ItemName\" colspan=\"2\" width=\"100%\">", "")});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::GroupListPage()
{
    ObjectPageResult r;
    if (!Connected())
        return r;
    CDBServer server;
    if (!m_pDB->GetServerInfo(server, DBSERVER_FILL_GROUPS)) {
        r.Error = m_pDB->GetErrorMessage();
        return r;
    }
    const char cell[] = "  <td class=\"ItemName\" width=\"100%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"100%\">", Text(IDS_COL_GROUP, "Group"))});
    for (UINT i = 0; i < server.GetGroupCount(); ++i)
        r.Html += Row({Cell(cell, Image("user.gif") + EscapeHtml(server.m_pGroups[i].Name))});
    r.Html += Row({Cell(cell, "")});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::TableListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_TABLES, db, r))
        return r;
    const char name[] = "  <td class=\"ItemName\" width=\"40%\">";
    const char type[] = "  <td class=\"ItemText\" align=\"left\" width=\"20%\">";
    const char number[] = "  <td class=\"ItemText\" align=\"right\" width=\"20%\">";
    const char header20[] = "  <td class=\"HeaderText\" width=\"20%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"40%\">", Text(IDS_COL_TABLE, "Table")),
                   Cell(header20, Text(IDS_COL_TYPE, "Type")), Cell(header20, Text(IDS_COL_RECORDS, "Records")),
                   Cell(header20, Text(IDS_COL_OWNER, "Owner"))});
    const bool bSchemas = HasCapability(DBCAP_SCHEMAS);
    for (int i = 0; i < db.GetTableCount(); ++i) {
        const DBTableInfo& info = db.m_pTables[i];
        if (m_Options.HideSystemObjects && (info.Flags & DBTABLE_SYSTEM))
            continue;
        CDBTableDef table;
        table.m_strDatabase = database;
        table.m_strSchema = info.Schema;
        table.m_strName = info.Name;
        if (!m_pDB->GetTable(table, m_Options.EnableCount ? DBTABLE_FILL_ROW_COUNT : 0)) {
            // The list ends at the table that could not be read.
            r.Error = m_pDB->GetErrorMessage();
            r.Html += kTableClose;
            return r;
        }
        // A count the engine does not know yet (an estimate below 0) shows
        // as nothing rather than as a number.
        CString count;
        if (table.m_nRowCount >= 0)
            count.Format("%d", table.m_nRowCount);
        const CString shown = ShownName(bSchemas, info.Schema, info.Name);
        r.Html += Row({Cell(name, Image("table.gif") + Link(shown)), Cell(type, EscapeHtml(table.m_strKind)),
                       Cell(number, count), Cell(number, EscapeHtml(table.m_strOwner))});
    }
    r.Html += Row({Cell(name, ""), Cell(type, ""), Cell(number, ""), Cell(number, "")});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::ViewListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_VIEWS, db, r))
        return r;
    const char name[] = "  <td class=\"ItemName\" width=\"20%\">";
    const char text[] = "  <td class=\"ItemText\" align=\"left\" width=\"80%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"20%\">", Text(IDS_COL_VIEW, "View")),
                   Cell("  <td class=\"HeaderText\" width=\"80%\">", Text(IDS_COL_DDL, "DDL"))});
    const bool bSchemas = HasCapability(DBCAP_SCHEMAS);
    for (int i = 0; i < db.GetViewsCount(); ++i) {
        const DBViewInfo& view = db.m_pViews[i];
        r.Html += Row({Cell(name, Image("view.gif") + EscapeHtml(ShownName(bSchemas, view.Schema, view.Name))),
                       Cell(text, EscapeHtml(view.Definition))});
    }
    r.Html += Row({Cell(name, ""), Cell(text, "")});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::TypeListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_TYPES, db, r))
        return r;
    const char header[] = "  <td class=\"HeaderText\" width=\"25%\">";
    const char cell[] = "  <td class=\"ItemName\" width=\"25%\">";
    r.Html = kTableOpen;
    r.Html += Row({Cell(header, Text(IDS_COL_TYPE_NAME, "Type Name")), Cell(header, Text(IDS_COL_TYPE_DEFAULT, "Default")),
                   Cell(header, Text(IDS_COL_INPUT_FUNCTION, "Input Function")),
                   Cell(header, Text(IDS_COL_OUTPUT_FUNCTION, "Output Function"))});
    for (int i = 0; i < db.GetTypesCount(); ++i) {
        const DBTypeInfo& type = db.m_pTypes[i];
        r.Html += Row({Cell(cell, Image("udf.gif") + EscapeHtml(type.Name)), Cell(cell, EscapeHtml(type.Default)),
                       Cell(cell, EscapeHtml(type.InputFunction)), Cell(cell, EscapeHtml(type.OutputFunction))});
    }
    r.Html += Row({Cell("  <td class=\"ItemName\" colspan=\"4\" width=\"100%\">", "")});
    r.Html += kTableClose;
    return r;
}

namespace {

// A list of one column: a header, one row per name, maybe an empty row.
CString SingleColumnList(const CString& header, const char* image, const CStringArray& names, bool closingRow)
{
    const char cell[] = "  <td class=\"ItemName\" width=\"100%\">";
    CString html = kTableOpen;
    html += Row({Cell("  <td class=\"HeaderText\" width=\"100%\">", header)});
    for (int i = 0; i < names.GetSize(); ++i)
        html += Row({Cell(cell, Image(image) + EscapeHtml(names[i]))});
    if (closingRow)
        html += Row({Cell(cell, "")});
    html += kTableClose;
    return html;
}

} // namespace

ObjectPageResult CObjectPageGenerator::FunctionListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_FUNCTIONS, db, r))
        return r;
    CStringArray names;
    for (int i = 0; i < db.GetFunctionsCount(); ++i)
        names.Add(db.m_pFunctions[i].Name);
    r.Html = SingleColumnList(Text(IDS_COL_FUNCTIONS, "Functions"), "udf.gif", names, true);
    return r;
}

ObjectPageResult CObjectPageGenerator::LanguageListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_LANGUAGES, db, r))
        return r;
    CStringArray names;
    for (int i = 0; i < db.GetLanguagesCount(); ++i)
        names.Add(db.m_pLanguages[i].Name);
    r.Html = SingleColumnList(Text(IDS_COL_LANGUAGES, "Languages"), "lang.gif", names, false);
    return r;
}

ObjectPageResult CObjectPageGenerator::DomainListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_DOMAINS, db, r))
        return r;
    CStringArray names;
    for (int i = 0; i < db.GetDomainCount(); ++i)
        names.Add(db.m_pDomains[i].Name);
    r.Html = SingleColumnList(Text(IDS_COL_DOMAINS, "Domains"), "domain.gif", names, false);
    return r;
}

ObjectPageResult CObjectPageGenerator::SchemaListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_SCHEMAS, db, r))
        return r;
    CStringArray names;
    for (int i = 0; i < db.GetSchemaCount(); ++i)
        names.Add(db.m_pSchemas[i].Name);
    r.Html = SingleColumnList(Text(IDS_COL_SCHEMAS, "Schemas"), "schema.gif", names, false);
    return r;
}

ObjectPageResult CObjectPageGenerator::SequenceListPage(const CString& database)
{
    ObjectPageResult r;
    CDBDatabase db;
    if (!ReadDatabase(database, DBDATABASE_FILL_SEQUENCES, db, r))
        return r;
    const bool bSchemas = HasCapability(DBCAP_SCHEMAS);
    CStringArray names;
    for (int i = 0; i < db.GetSequencesCount(); ++i)
        names.Add(bSchemas ? db.m_pSequences[i].Schema + "." + db.m_pSequences[i].Name : db.m_pSequences[i].Name);
    r.Html = SingleColumnList(Text(IDS_COL_SEQUENCES, "Sequences"), "sequence.gif", names, false);
    return r;
}

ObjectPageResult CObjectPageGenerator::TablePage(const CString& database, const CString& object, bool bView)
{
    ObjectPageResult r;
    if (!Connected() || database.IsEmpty() || object.IsEmpty() || !SelectDatabase(database, r))
        return r;
    CDBTableDef table;
    table.m_strDatabase = database;
    if (HasCapability(DBCAP_SCHEMAS)) {
        table.m_strSchema = GetQualifiedNamePart(object, 1);
        table.m_strName = GetQualifiedNamePart(object, 0);
    } else {
        table.m_strName = object;
    }
    const unsigned fill = bView ? DBTABLE_FILL_VIEW
                                : (DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES | DBTABLE_FILL_CHECKS);
    if (!m_pDB->GetTable(table, fill)) {
        r.Error = m_pDB->GetErrorMessage();
        return r;
    }
    const char section[] = "  <td class=\"HeaderText\" colspan=\"4\">";
    const char name30[] = "  <td class=\"ItemName\" width=\"30%\">";
    const char h30[] = "  <td class=\"HeaderText\" width=\"30%\">";
    const char h40[] = "  <td class=\"HeaderText\" width=\"40%\">";
    const char h10[] = "  <td class=\"HeaderText\" width=\"10%\">";
    const char h20[] = "  <td class=\"HeaderText\" width=\"20%\">";
    const char span3[] = "  <td class=\"ItemText\" colspan=\"3\">";

    CString& html = r.Html;
    html = kTableOpen;
    html += Row({Cell(section, Text(IDS_SECTION_COLUMNS, "Columns"))});
    html += Row({Cell(h30, Text(IDS_COL_COLUMN, "Column")), Cell(h40, Text(IDS_COL_TYPE, "Type")),
                 Cell(h10, Text(IDS_COL_NULL, "Null")), Cell(h20, Text(IDS_COL_DEFAULT, "Default"))});
    const CString yes = Text(IDS_YES, "Yes"), no = Text(IDS_NO, "No");
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        html += Row({Cell(name30, EscapeHtml(column.Name)),
                     Cell("  <td class=\"ItemText\" width=\"40%\">", EscapeHtml(column.TypeText)),
                     Cell("  <td class=\"ItemText\" align=\"center\" width=\"10%\">",
                          (column.Attributes & DBCOL_NOT_NULL) ? no : yes),
                     Cell("  <td class=\"ItemText\" width=\"20%\">", EscapeHtml(column.Default))});
    }
    if (bView) {
        html += kTableClose;
        return r;
    }

    if (table.GetIndexCount() > 0) {
        html += Row({Cell(section, Text(IDS_SECTION_INDEXES, "Indexes"))});
        html += Row({Cell(h30, Text(IDS_COL_INDEX, "Index")), Cell(h40, Text(IDS_COL_COLUMN, "Column")),
                     Cell(h10, Text(IDS_COL_ORDER, "Order")), Cell(h20, Text(IDS_COL_SORT, "Sort"))});
        const CString ascending = Text(IDS_ASCENDING, "Ascending"), descending = Text(IDS_DESCENDING, "Descending");
        for (int i = 0; i < table.GetIndexCount(); ++i) {
            CDBIndexDef index;
            index.m_strDatabase = database;
            index.m_strSchema = table.m_strSchema;
            index.m_strTable = table.m_strName;
            index.m_strName = table.m_pIndexes[i].Name;
            if (!m_pDB->GetIndexInfo(index))
                continue;
            for (int c = 0; c < index.GetFieldCount(); ++c) {
                const DBIndexColumnInfo& column = index.m_pFields[c];
                CString label;
                if (c == 0)
                    label = EscapeHtml(index.m_strName) + (index.m_bPrimaryKey ? " (PK)" : "");
                CString position;
                position.Format("%d", column.Position);
                html += Row({Cell(name30, label), Cell("  <td class=\"ItemText\" width=\"40%\">", EscapeHtml(column.Name)),
                             Cell("  <td class=\"ItemText\" align=\"right\" width=\"10%\">", position),
                             Cell("  <td class=\"ItemText\" align=\"center\" width=\"20%\">",
                                  (column.Ascending & kIndexColumnDescending) ? descending : ascending)});
            }
        }
    }

    if (table.GetCheckCount() > 0) {
        html += Row({Cell(section, Text(IDS_SECTION_CHECKS, "Check Constraints"))});
        html += Row({Cell(h30, Text(IDS_COL_NAME, "Name")),
                     Cell("  <td class=\"HeaderText\" colspan=\"3\">", Text(IDS_COL_CONSTRAINT, "Constraint"))});
        for (int i = 0; i < table.GetCheckCount(); ++i)
            html += Row({Cell(name30, EscapeHtml(table.m_pChecks[i].Name)),
                         Cell(span3, EscapeHtml(table.m_pChecks[i].Expression))});
    }

    html += Row({Cell(section, Text(IDS_SECTION_TABLE_PROPERTIES, "Table Properties"))});
    const struct {
        UINT id;
        const char* fallback;
        const CString& value;
    } properties[] = {{IDS_COL_SCHEMA, "Schema", table.m_strSchema},
                      {IDS_COL_COMMENT, "Comment", table.m_strComment},
                      {IDS_COL_TYPE, "Type", table.m_strKind},
                      {IDS_COL_OWNER, "Owner", table.m_strOwner}};
    for (const auto& p : properties)
        html += Row({Cell(name30, Text(p.id, p.fallback)), Cell(span3, EscapeHtml(p.value))});
    html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::UserPage(const CString& user)
{
    ObjectPageResult r;
    if (!Connected() || user.IsEmpty())
        return r;
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"20%\">", Text(IDS_COL_HOSTNAME, "Hostname")),
                   Cell("  <td class=\"HeaderText\" width=\"80%\">", Text(IDS_COL_PRIVILEGES, "Privileges"))});
    r.Html += kTableClose;
    return r;
}

ObjectPageResult CObjectPageGenerator::GroupPage(const CString& group)
{
    ObjectPageResult r;
    if (!Connected() || group.IsEmpty())
        return r;
    DBGroupInfo info;
    info.Name = group;
    if (!m_pDB->ListGroupUsers(info))
        r.Error = m_pDB->GetErrorMessage();
    CString members = info.Members;
    members.Replace("|", ", ");
    r.Html = kTableOpen;
    r.Html += Row({Cell("  <td class=\"HeaderText\" width=\"100%\">", Text(IDS_USERS_ON_GROUP, "Users on Group"))});
    r.Html += Row({Cell("  <td class=\"ItemName\" width=\"100%\">", EscapeHtml(members))});
    r.Html += kTableClose;
    return r;
}

// -- the whole page ----------------------------------------------------------------

ObjectPageResult CObjectPageGenerator::BuildPage(const ObjectPageRequest& request)
{
    ObjectPageResult result;
    const int kind = request.Kind >= kServer ? int(kServer) : request.Kind;
    if (kind == kNone) {
        result.StartPage = true;
        return result;
    }
    CString page = request.Template.IsEmpty() ? BuildObjectPageTemplate("Ostrel.EXE") : request.Template;

    // What each kind shows: its title format, whose text goes into it, its
    // hint, and whether it needs the database node.
    enum Argument { NodeText, ServerName, DatabaseText };
    struct KindPage {
        int kind;
        UINT title;
        const char* titleText;
        Argument argument;
        UINT hint;
        const char* hintText;
    };
    static const KindPage pages[] = {
        {kServer, IDS_TITLE_SERVER, "Server: %s", NodeText, IDS_HINT_SERVER,
         "Use the <b>Server Manager</b> to change properties of a Server."},
        {kDatabasesFolder, IDS_TITLE_DATABASES, "Databases on Server: %s", ServerName, IDS_HINT_DATABASES,
         "Use the <b>toolbar buttons</b> to create or drop databases"},
        {kDatabase, IDS_TITLE_DATABASE, "Database Objects %s", NodeText, IDS_HINT_DATABASE,
         "Click on the <b>Database Object</b> to open it"},
        {kUsersFolder, IDS_TITLE_USERS, "Users on Server %s", ServerName, IDS_HINT_USERS,
         "Use the <b>User Manager</b> to create new users"},
        {kGroupsFolder, IDS_TITLE_GROUPS, "Groups on Server %s", ServerName, IDS_HINT_USERS,
         "Use the <b>User Manager</b> to create new users"},
        {kTablesFolder, IDS_TITLE_TABLES, "Listing Tables in Database %s", DatabaseText, IDS_HINT_TABLES,
         "Use the <b>Table Editor</b> to create or change table structure"},
        {kViewsFolder, IDS_TITLE_VIEWS, "Listing Views in Database %s", DatabaseText, IDS_HINT_VIEWS,
         "Use the <b>toolbar buttons</b> to create or drop views"},
        {kUserTypesFolder, IDS_TITLE_TYPES, "Listing User Types in Database %s", DatabaseText, IDS_HINT_TYPES,
         "Use the <b>User Defined Objects Manager</b> to create or drop User Types"},
        {kFunctionsFolder, IDS_TITLE_FUNCTIONS, "Listing UDF's in Database %s", DatabaseText, IDS_HINT_FUNCTIONS,
         "Use the <b>User Defined Objects Manager</b> to create or drop UDF's"},
        {kLanguagesFolder, IDS_TITLE_LANGUAGES, "Listing Languages in Database %s", DatabaseText, IDS_HINT_LANGUAGES,
         "Use the <b>User Defined Objects Manager</b> to create or drop Languages"},
        {kDomainsFolder, IDS_TITLE_DOMAINS, "Listing Domains in Database %s", DatabaseText, IDS_HINT_DOMAINS,
         "Use the <b>User Defined Objects Manager</b> to create or drop Domains"},
        {kSchemasFolder, IDS_TITLE_SCHEMAS, "List Schemas in Database %s", DatabaseText, IDS_HINT_SCHEMAS,
         "Use the <b>User Defined Objects Manager</b> to create or drop Schemas"},
        {kSequencesFolder, IDS_TITLE_SEQUENCES, "Listing Sequences in Database %s", DatabaseText, IDS_HINT_SEQUENCES,
         "Use the <b>User Defined Objects Manager</b> to create or drop Sequences"},
        {kTable, IDS_TITLE_TABLE, "Describing Table %s", NodeText, IDS_HINT_TABLES,
         "Use the <b>Table Editor</b> to create or change table structure"},
        {kView, IDS_TITLE_VIEW, "Describing View %s", NodeText, IDS_HINT_VIEWS,
         "Use the <b>toolbar buttons</b> to create or drop views"},
        {kUser, IDS_TITLE_USER, "Privileges for User %s", NodeText, IDS_HINT_USERS,
         "Use the <b>User Manager</b> to create new users"},
        {kGroup, IDS_TITLE_GROUP, "Users on Group %s", NodeText, IDS_HINT_USERS,
         "Use the <b>User Manager</b> to create new users"},
    };
    const KindPage* entry = nullptr;
    for (const KindPage& p : pages)
        if (p.kind == kind)
            entry = &p;
    const bool needsDatabase = entry && (entry->argument == DatabaseText || kind == kTable || kind == kView);
    if (!entry || (needsDatabase && !request.HasDatabase)) {
        result.Html = page;
        return result;
    }

    const CString& argument = entry->argument == NodeText     ? request.NodeText
                              : entry->argument == ServerName ? request.ServerName
                                                              : request.Database;
    CString title;
    title.Format(Text(entry->title, entry->titleText), (LPCTSTR)EscapeHtml(argument));

    ObjectPageResult body;
    switch (kind) {
    case kServer: body = ServerPage(); break;
    case kDatabasesFolder: body = DatabaseListPage(); break;
    case kDatabase: body = DatabasePage(request.NodeText, request.Children); break;
    case kUsersFolder: body = UserListPage(); break;
    case kGroupsFolder: body = GroupListPage(); break;
    case kTablesFolder: body = TableListPage(request.Database); break;
    case kViewsFolder: body = ViewListPage(request.Database); break;
    case kUserTypesFolder: body = TypeListPage(request.Database); break;
    case kFunctionsFolder: body = FunctionListPage(request.Database); break;
    case kLanguagesFolder: body = LanguageListPage(request.Database); break;
    case kDomainsFolder: body = DomainListPage(request.Database); break;
    case kSchemasFolder: body = SchemaListPage(request.Database); break;
    case kSequencesFolder: body = SequenceListPage(request.Database); break;
    case kTable: body = TablePage(request.Database, request.NodeText, false); break;
    case kView: body = TablePage(request.Database, request.NodeText, true); break;
    case kUser: body = UserPage(request.NodeText); break;
    case kGroup: body = GroupPage(request.NodeText); break;
    }
    ReplaceMarker(page, "<!--{Title}-->", title);
    ReplaceMarker(page, "<!--{TextInfo}-->", Text(entry->hint, entry->hintText));
    ReplaceMarker(page, "<!--{DHTMLData}-->", body.Html);
    result.Html = page;
    result.Error = body.Error;
    return result;
}
