// The object list's rows: what CDBListView shows for each node kind of the
// object tree and the Components tree, the tree walks of a double-click and
// the drops, on any list control, with what they need of the application
// given by a host (browser/ObjectListFill.h).
#include "browser/ObjectListFill.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/DBListView.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectOperations.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectNodeKind.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

#include <vector>

namespace {

enum : int {
    kFolderImage = 5,
    kGroupImage = 8,
    kUserImage = 9,
    kFunctionImage = 10,
    kColumnImage = 11,
    kIndexImage = 12,
    kDataDefinitionImage = 14,
    kParentImage = 15,
    kTextDefinitionImage = 16,
    kQueryImage = 18,
    kRelationImage = 20,
    kCheckImage = 21,
    kSchemaImage = 22,
    kDomainImage = 23,
    kOperatorImage = 24,
    kAggregateImage = 25,
    kSequenceImage = 26,
};

const COLORREF kListBack = RGB(255, 255, 240);

CString Number(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

BOOL EngineHas(CSQLDB* pConnection, DWORD bit)
{
    const DBEngineInfo* pEngine = pConnection ? pConnection->GetDBEngine() : nullptr;
    return pEngine && (pEngine->ObjectCaps & bit) != 0;
}

CString YesNo(BOOL b) { return b ? "Yes" : "No"; }



BOOL Confirm(const CString& question)
{
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

// The one place that turns a row's label into its tree node (kept here, so
// that the fills need nothing of the view's window).
HTREEITEM CDBListView::FindChildNode(CTreeCtrl* pTree, HTREEITEM hParent, const CString& text)
{
    if (!pTree || !hParent)
        return nullptr;
    for (HTREEITEM hChild = pTree->GetChildItem(hParent); hChild; hChild = pTree->GetNextSiblingItem(hChild))
        if (pTree->GetItemText(hChild) == text)
            return hChild;
    return nullptr;
}

// The popup menu of a row kind.
UINT CDBListView::PopupMenuForKind(int kind)
{
    switch (ClampNodeKind(kind)) {
    case kDatabasesFolder: return IDR_POPUP_DBS;
    case kDatabase: return IDR_POPUP_DB;
    case kTable: return IDR_POPUP_TABLE;
    case kColumnRow: return IDR_POPUP_COLUMN;
    case kIndexRow: return IDR_POPUP_INDEX;
    case kUsersFolder: return IDR_POPUP_USERS;
    case kUser: return IDR_POPUP_USER;
    case kView: return IDR_POPUP_VIEW;
    case kTriggerRow: return IDR_POPUP_TRIGGER;
    case kGroup: return IDR_POPUP_GROUP;
    case kFunctionRow: return IDR_POPUP_UDF;
    case kCheckRow: return IDR_POPUP_CHECK;
    case kForeignKeyRow: return IDR_POPUP_FKEY;
    case kSavedQueryRow: return IDR_POPUP_QUERY;
    case kTextDefinitionRow: return IDR_POPUP_TEXTDEF;
    case kDataDefinitionRow: return IDR_POPUP_DATADEF;
    case kRelationshipRow: return IDR_POPUP_RELATION;
    case kServer: return IDR_POPUP_SERVER;
    default: return IDR_POPUP_OBJECTS_VIEW;
    }
}

CObjectListFill::CObjectListFill(CListCtrl& list, IObjectListHost& host) : m_list(list), m_host(host) {}

CSQLDB* CObjectListFill::SelectedConnection() const
{
    CTreeCtrl* pTree = m_host.ObjectTree();
    HTREEITEM hItem = pTree ? pTree->GetSelectedItem() : nullptr;
    while (hItem && ClampNodeKind(long(pTree->GetItemData(hItem))) != kServer)
        hItem = pTree->GetParentItem(hItem);
    if (!hItem)
        return nullptr;
    const int index = ServerIndexOfKind(long(pTree->GetItemData(hItem)));
    CArray<DBServerEntry>& servers = m_host.Servers();
    return index >= 0 && index < servers.GetSize() ? servers[index].Connection : nullptr;
}

CSQLDB* CObjectListFill::ConnectedSelection() const
{
    CSQLDB* pConnection = SelectedConnection();
    return pConnection && pConnection->IsConnected() ? pConnection : nullptr;
}

CString CObjectListFill::AncestorText(HTREEITEM hItem, int kind) const
{
    CTreeCtrl* pTree = m_host.ObjectTree();
    while (pTree && hItem && ClampNodeKind(long(pTree->GetItemData(hItem))) != kind)
        hItem = pTree->GetParentItem(hItem);
    return pTree && hItem ? pTree->GetItemText(hItem) : CString();
}

CString CObjectListFill::ServerNameOf(int serverId) const
{
    CString name;
    CArray<DBServerEntry>& servers = m_host.Servers();
    for (int i = 0; i < servers.GetSize(); ++i)
        if (servers[i].Server.ServerId == serverId)
            name = servers[i].Server.ServerName;
    return name;
}

BOOL CObjectListFill::FillFromTreeItem(CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (!pTree || !hItem)
        return FALSE;
    CWaitCursor wait;
    const int kind = ClampNodeKind(long(pTree->GetItemData(hItem)));
    switch (kind) {
    case kNone: FillServers(pTree); break;
    case kServer: FillServer(pTree); break;
    case kDatabasesFolder: FillDatabases(pTree); break;
    case kDatabase: FillDatabase(pTree); break;
    case kTablesFolder: FillTables(pTree); break;
    case kTable: FillTableFolders(pTree); break;
    case kUsersFolder: FillUsers(pTree); break;
    case kUser: FillUser(pTree); break;
    case kView: FillView(pTree); break;
    case kViewsFolder: FillViews(pTree); break;
    case kGroup: FillGroup(pTree); break;
    case kGroupsFolder: FillGroups(pTree); break;
    case kFunctionsFolder:
    case kLanguagesFolder:
    case kUserTypesFolder:
    case kSchemasFolder:
    case kDomainsFolder:
    case kSequencesFolder:
    case kAggregatesFolder:
    case kOperatorsFolder: FillDatabaseFolder(pTree, kind); break;
    case kComponentsRoot: FillComponents(pTree); break;
    case kQueriesFolder: FillQueries(pTree); break;
    case kTextDefinitionsFolder: FillTextDefinitions(pTree); break;
    case kDataDefinitionsFolder: FillDataDefinitions(pTree); break;
    case kRelationshipsFolder: FillRelationships(pTree); break;
    default: return FALSE;
    }
    return TRUE;
}

// -- the shared steps -------------------------------------------------------------------------------

void CObjectListFill::Clear()
{
    CListCtrl& list = m_list;
    list.DeleteAllItems();
    while (list.DeleteColumn(0)) {
    }
}

void CObjectListFill::AddColumn(int nCol, LPCTSTR lpszHeading, double fraction, int nFormat)
{
    CRect window;
    m_list.GetWindowRect(&window);
    m_list.InsertColumn(nCol, lpszHeading, nFormat, int(window.Width() * fraction), nCol);
}

int CObjectListFill::AddRow(int nRow, const CString& text, int nImage, int kind)
{
    CListCtrl& list = m_list;
    const int n = list.InsertItem(nRow, text, nImage);
    list.SetItemData(n, DWORD_PTR(kind));
    return n;
}

void CObjectListFill::AddParentRow(int kind) { AddRow(0, "..", kParentImage, kind); }

void CObjectListFill::CopyChildRows(CTreeCtrl* pTree, HTREEITEM hItem, int nFirstRow)
{
    int row = nFirstRow;
    for (HTREEITEM hChild = pTree->GetChildItem(hItem); hChild; hChild = pTree->GetNextSiblingItem(hChild)) {
        int nImage = 0, nSelected = 0;
        pTree->GetItemImage(hChild, nImage, nSelected);
        AddRow(row++, pTree->GetItemText(hChild), nImage, int(pTree->GetItemData(hChild)));
    }
}

// -- the fill routines ------------------------------------------------------------------------------------

namespace {

// The selected node when its kind is `kind` (after the list was cleared).
HTREEITEM SelectedOfKind(CTreeCtrl* pTree, int kind)
{
    HTREEITEM hItem = pTree ? pTree->GetSelectedItem() : nullptr;
    if (!hItem || ClampNodeKind(long(pTree->GetItemData(hItem))) != kind)
        return nullptr;
    return hItem;
}


} // namespace

void CObjectListFill::FillServers(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hRoot = SelectedOfKind(pTree, kNone);
    if (!hRoot)
        return;
    AddColumn(0, "Server Name", 0.2);
    AddColumn(1, "Hostname", 0.2);
    AddColumn(2, "Type", 0.2);
    AddColumn(3, "Connect", 0.2);
    AddColumn(4, "Status", 0.2);
    CListCtrl& list = m_list;
    CArray<DBServerEntry>& servers = m_host.Servers();
    int row = 0;
    for (HTREEITEM hChild = pTree->GetChildItem(hRoot); hChild; hChild = pTree->GetNextSiblingItem(hChild)) {
        int nImage = 0, nSelected = 0;
        pTree->GetItemImage(hChild, nImage, nSelected);
        const long data = long(pTree->GetItemData(hChild));
        const int n = AddRow(row++, pTree->GetItemText(hChild), nImage, int(data));
        const int index = ServerIndexOfKind(data);
        if (index < 0 || index >= servers.GetSize())
            continue;
        const DBServerEntry entry = servers[index];
        list.SetItemText(n, 1, entry.Server.Host);
        list.SetItemText(n, 2, entry.Connection ? entry.Connection->GetServerTypeStr() : CString());
        list.SetItemText(n, 3, entry.Server.AutoConnect ? "Automatic" : "Manual");
        list.SetItemText(n, 4, entry.Connection && entry.Connection->IsConnected() ? "Online" : "Offline");
    }
}

void CObjectListFill::FillServer(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hServer = SelectedOfKind(pTree, kServer);
    if (!hServer)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Object Name", 0.5);
    AddColumn(1, "Number of Objects", 0.5);
    CArray<DBServerEntry>& servers = m_host.Servers();
    const int index = ServerIndexOfKind(long(pTree->GetItemData(hServer)));
    if (index < 0 || index >= servers.GetSize())
        return;
    CSQLDB* pConnection = servers[index].Connection;
    if (!pConnection || !pConnection->IsConnected())
        return;
    CDBServer server;
    pConnection->GetServerInfo(server, DBSERVER_FILL_VERSION);
    CopyChildRows(pTree, hServer, 1);
    CListCtrl& list = m_list;
    for (int r = 1; r < list.GetItemCount(); ++r)
        list.SetItemText(r, 1, Number(int(list.GetItemData(r)) == kDatabasesFolder ? server.m_nDatabases : server.m_nUsers));
}

void CObjectListFill::FillDatabases(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kDatabasesFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Database", 0.34);
    CSQLDB* pConnection = ConnectedSelection();
    if (!pConnection)
        return;
    AddColumn(1, "Encoding", 0.33);
    AddColumn(2, "Owner", 0.33);
    CopyChildRows(pTree, hFolder, 1);
    CListCtrl& list = m_list;
    for (int r = 1; r < list.GetItemCount(); ++r) {
        CDBDatabase database;
        pConnection->GetDatabaseInfo(database, list.GetItemText(r, 0), DBDATABASE_FILL_ATTRIBUTES);
        list.SetItemText(r, 1, EngineHas(pConnection, DBCAP_ENCODINGS) ? database.m_strEncoding : Number(database.m_nTables));
        list.SetItemText(r, 2, EngineHas(pConnection, DBCAP_OWNERS) ? database.m_strOwner : Number(database.m_nViews));
    }
}

void CObjectListFill::FillDatabase(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hDatabase = SelectedOfKind(pTree, kDatabase);
    if (!hDatabase)
        return;
    if (CSQLDB* pConnection = SelectedConnection())
        pConnection->SelectDB(pTree->GetItemText(hDatabase));
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Object", 0.3);
    AddColumn(1, "Property", 0.8);
    CopyChildRows(pTree, hDatabase, 1);
    CListCtrl& list = m_list;
    const CString format = BrowserString(IDS_FOLDER_PROPERTY, "Double Click to view the [%s] folder Items");
    for (int r = 1; r < list.GetItemCount(); ++r) {
        CString text;
        text.Format(format, list.GetItemText(r, 0));
        list.SetItemText(r, 1, text);
    }
}

void CObjectListFill::FillTables(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kTablesFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Table", 0.25);
    CSQLDB* pConnection = ConnectedSelection();
    if (!pConnection)
        return;
    AddColumn(1, "Type", 0.1);
    AddColumn(2, "Records", 0.1, LVCFMT_RIGHT);
    AddColumn(3, "Owner", 0.15);
    AddColumn(4, "Comment", 0.4);
    const CString database = AncestorText(hFolder, kDatabase);
    if (database.IsEmpty())
        return;
    CopyChildRows(pTree, hFolder, 1);
    CListCtrl& list = m_list;
    const unsigned flags = m_host.Settings().EnableCount ? DBTABLE_FILL_ROW_COUNT : 0;
    for (int r = 1; r < list.GetItemCount(); ++r) {
        CDBTableDef table;
        if (!objectactions::LoadTable(*pConnection, database, list.GetItemText(r, 0), flags, table).Ok)
            continue;
        list.SetItemText(r, 1, table.m_strKind);
        list.SetItemText(r, 2, Number(table.m_nRowCount));
        list.SetItemText(r, 3, table.m_strOwner);
        list.SetItemText(r, 4, table.m_strComment);
    }
}

// The table node selected in the tree, its database selected on the
// connection; null (the list left with what it has) otherwise.
HTREEITEM CObjectListFill::PrepareTablePart(CTreeCtrl* pTree, CSQLDB*& pConnection, CString& database)
{
    Clear();
    HTREEITEM hTable = SelectedOfKind(pTree, kTable);
    if (!hTable)
        return nullptr;
    pConnection = ConnectedSelection();
    if (!pConnection)
        return nullptr;
    database = AncestorText(hTable, kDatabase);
    if (database.IsEmpty() || !pConnection->SelectDB(database))
        return nullptr;
    return hTable;
}

void CObjectListFill::FillTableFolders(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Object", 1.0);
    int row = 1;
    AddRow(row++, "Columns", kFolderImage, kColumnsFolderRow);
    const struct { DWORD cap; const char* text; int kind; } folders[] = {
        {DBCAP_INDEXES, "Indexes", kIndexesFolderRow},
        {DBCAP_FOREIGN_KEYS, "Foreign Keys", kForeignKeysFolderRow},
        {DBCAP_CHECKS, "Check Constraints", kChecksFolderRow},
        {DBCAP_TRIGGERS, "Triggers", kTriggersFolderRow},
    };
    for (const auto& f : folders)
        if (EngineHas(pConnection, f.cap))
            AddRow(row++, f.text, kFolderImage, f.kind);
}

void CObjectListFill::FillColumns(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfTableRow);
    AddColumn(0, "Object", 0.2);
    AddColumn(1, "Type", 0.2);
    AddColumn(2, "Null", 0.12, LVCFMT_CENTER);
    AddColumn(3, "Primary Key", 0.16, LVCFMT_CENTER);
    AddColumn(4, "Default", 0.16);
    AddColumn(5, "Extra", 0.16);
    CDBTableDef table;
    if (!objectactions::LoadTable(*pConnection, database, pTree->GetItemText(hTable), DBTABLE_FILL_COLUMNS, table).Ok)
        return;
    CListCtrl& list = m_list;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        const int n = AddRow(i + 1, column.Name, kColumnImage, kColumnRow);
        list.SetItemText(n, 1, column.TypeText);
        list.SetItemText(n, 2, (column.Attributes & DBCOL_NOT_NULL) ? "No" : "Yes");
        list.SetItemText(n, 3, YesNo(column.Attributes & DBCOL_PRIMARY_KEY));
        list.SetItemText(n, 4, column.Default);
        list.SetItemText(n, 5, (column.Attributes & DBCOL_AUTO_INCREMENT) ? CString("Auto Incremental") : CString());
    }
}

void CObjectListFill::FillIndexes(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfTableRow);
    AddColumn(0, "Object", 0.2);
    AddColumn(1, "Unique", 0.2);
    AddColumn(2, "Primary Key", 0.2, LVCFMT_CENTER);
    AddColumn(3, "FullText", 0.2, LVCFMT_CENTER);
    AddColumn(4, "Comment", 0.2);
    CDBTableDef table;
    if (!objectactions::LoadTable(*pConnection, database, pTree->GetItemText(hTable), DBTABLE_FILL_INDEXES, table).Ok)
        return;
    CListCtrl& list = m_list;
    int row = 1;
    for (int i = 0; i < table.GetIndexCount(); ++i) {
        CDBIndexDef index;
        index.m_strDatabase = database;
        index.m_strSchema = table.m_strSchema;
        index.m_strTable = table.m_strName;
        index.m_strName = table.m_pIndexes[i].Name;
        if (!pConnection->GetIndexInfo(index))
            continue;
        const int n = AddRow(row++, index.m_strName, kIndexImage, kIndexRow);
        list.SetItemText(n, 1, YesNo(index.m_bUnique));
        list.SetItemText(n, 2, YesNo(index.m_bPrimaryKey));
        list.SetItemText(n, 3, YesNo(index.m_bFullText));
        list.SetItemText(n, 4, index.m_strComment);
    }
}

void CObjectListFill::FillTriggers(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfTableRow);
    AddColumn(0, "Object", 1.0);
    CDBTableDef table;
    if (!objectactions::LoadTable(*pConnection, database, pTree->GetItemText(hTable), DBTABLE_FILL_TRIGGERS, table).Ok)
        return;
    for (int i = 0; i < table.GetTriggerCount(); ++i)
        AddRow(i + 1, table.m_pTriggers[i].Name, kFunctionImage, kTriggerRow);
}

void CObjectListFill::FillChecks(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfTableRow);
    AddColumn(0, "Constraint Name", 0.3);
    AddColumn(1, "Check Constraint", 0.7);
    CDBTableDef table;
    if (!objectactions::LoadTable(*pConnection, database, pTree->GetItemText(hTable), DBTABLE_FILL_CHECKS, table).Ok)
        return;
    for (int i = 0; i < table.GetCheckCount(); ++i) {
        const int n = AddRow(i + 1, table.m_pChecks[i].Name, kCheckImage, kCheckRow);
        m_list.SetItemText(n, 1, table.m_pChecks[i].Expression);
    }
}

void CObjectListFill::FillForeignKeys(CTreeCtrl* pTree)
{
    CSQLDB* pConnection = nullptr;
    CString database;
    HTREEITEM hTable = PrepareTablePart(pTree, pConnection, database);
    if (!hTable)
        return;
    AddParentRow(kParentOfTableRow);
    AddColumn(0, "Foreign Key", 0.2);
    AddColumn(1, "Database", 0.2);
    AddColumn(2, "PK Table", 0.2);
    AddColumn(3, "FK Table", 0.2);
    CDBTableDef table;
    if (!objectactions::LoadTable(*pConnection, database, pTree->GetItemText(hTable), DBTABLE_FILL_FOREIGN_KEYS, table).Ok)
        return;
    CListCtrl& list = m_list;
    for (int i = 0; i < table.GetFKeyCount(); ++i) {
        const DBTableFKeyInfo& key = table.m_pFKeys[i];
        const int n = AddRow(i + 1, key.Name, kRelationImage, kForeignKeyRow);
        list.SetItemText(n, 1, key.Database.IsEmpty() ? database : key.Database);
        list.SetItemText(n, 2, key.RefTable);
        list.SetItemText(n, 3, table.m_strName);
    }
}

void CObjectListFill::FillUsers(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kUsersFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Users", 1.0);
    CopyChildRows(pTree, hFolder, 1);
}

void CObjectListFill::FillUser(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kUser) || !ConnectedSelection())
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Hostname", 0.2);
    AddColumn(1, "Privileges", 0.8);
}

void CObjectListFill::FillView(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kView))
        return;
    AddParentRow(kParentOfObjectRow);
}

void CObjectListFill::FillViews(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kViewsFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Views", 1.0);
    CopyChildRows(pTree, hFolder, 1);
}

void CObjectListFill::FillGroup(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hGroup = SelectedOfKind(pTree, kGroup);
    CSQLDB* pConnection = ConnectedSelection();
    if (!hGroup || !pConnection)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Users", 1.0);
    DBGroupInfo group;
    group.Name = pTree->GetItemText(hGroup);
    if (!pConnection->ListGroupUsers(group))
        return;
    // Members are separated by "|".
    int row = 1;
    CString rest = group.Members;
    while (!rest.IsEmpty()) {
        const int bar = rest.Find('|');
        const CString user = bar < 0 ? rest : rest.Left(bar);
        rest = bar < 0 ? CString() : rest.Mid(bar + 1);
        if (!user.IsEmpty())
            AddRow(row++, user, kUserImage, kUser);
    }
}

void CObjectListFill::FillGroups(CTreeCtrl* pTree)
{
    Clear();
    CSQLDB* pConnection = ConnectedSelection();
    if (!SelectedOfKind(pTree, kGroupsFolder) || !pConnection)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Groups", 1.0);
    CDBServer server;
    if (!pConnection->GetServerInfo(server, DBSERVER_FILL_GROUPS))
        return;
    for (UINT i = 0; server.m_pGroups && i < server.GetGroupCount(); ++i)
        AddRow(int(i) + 1, server.m_pGroups[i].Name, kGroupImage, kGroup);
}

void CObjectListFill::FillDatabaseFolder(CTreeCtrl* pTree, int kind)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kind);
    if (!hFolder)
        return;
    struct Folder { int kind; const char* heading; unsigned flag; int rowKind; int image; };
    static const Folder folders[] = {
        {kFunctionsFolder, "Functions", DBDATABASE_FILL_FUNCTIONS, kFunctionRow, kFunctionImage},
        {kLanguagesFolder, "Languages", DBDATABASE_FILL_LANGUAGES, kLanguageRow, kFunctionImage},
        {kUserTypesFolder, nullptr, DBDATABASE_FILL_TYPES, kUserTypeRow, kFunctionImage},
        {kSchemasFolder, "Schemas", DBDATABASE_FILL_SCHEMAS, kSchemaRow, kSchemaImage},
        {kDomainsFolder, "Domains", DBDATABASE_FILL_DOMAINS, kDomainRow, kDomainImage},
        {kSequencesFolder, "Sequences", DBDATABASE_FILL_SEQUENCES, kSequenceRow, kSequenceImage},
        {kAggregatesFolder, "Aggregates", DBDATABASE_FILL_AGGREGATES, kAggregateRow, kAggregateImage},
        {kOperatorsFolder, "Operators", DBDATABASE_FILL_OPERATORS, kOperatorRow, kOperatorImage},
    };
    const Folder* pFolder = nullptr;
    for (const Folder& f : folders)
        if (f.kind == kind)
            pFolder = &f;
    AddParentRow(kParentOfObjectRow);
    if (pFolder->heading) {
        AddColumn(0, pFolder->heading, 1.0);
    } else {
        AddColumn(0, "Type Name", 0.25);
        AddColumn(1, "Default", 0.25);
        AddColumn(2, "Input Function", 0.25);
        AddColumn(3, "Output Function", 0.25);
    }
    CSQLDB* pConnection = ConnectedSelection();
    const CString database = AncestorText(hFolder, kDatabase);
    if (!pConnection || database.IsEmpty())
        return;
    CDBDatabase contents;
    pConnection->GetDatabaseInfo(contents, database, pFolder->flag);
    CListCtrl& list = m_list;
    int row = 1;
    auto add = [&](const CString& name) { return AddRow(row++, name, pFolder->image, pFolder->rowKind); };
    switch (kind) {
    case kFunctionsFolder:
        for (int i = 0; contents.m_pFunctions && i < contents.GetFunctionsCount(); ++i)
            add(contents.m_pFunctions[i].Name);
        break;
    case kLanguagesFolder:
        for (int i = 0; contents.m_pLanguages && i < contents.GetLanguagesCount(); ++i)
            add(contents.m_pLanguages[i].Name);
        break;
    case kUserTypesFolder:
        for (int i = 0; contents.m_pTypes && i < contents.GetTypesCount(); ++i) {
            const DBTypeInfo& type = contents.m_pTypes[i];
            const int n = add(type.Name);
            list.SetItemText(n, 1, type.Default);
            list.SetItemText(n, 2, type.InputFunction);
            list.SetItemText(n, 3, type.OutputFunction);
        }
        break;
    case kSchemasFolder:
        for (int i = 0; contents.m_pSchemas && i < contents.GetSchemaCount(); ++i)
            add(contents.m_pSchemas[i].Name);
        break;
    case kDomainsFolder:
        for (int i = 0; contents.m_pDomains && i < contents.GetDomainCount(); ++i)
            add(contents.m_pDomains[i].Name);
        break;
    case kSequencesFolder:
        for (int i = 0; contents.m_pSequences && i < contents.GetSequencesCount(); ++i)
            add(contents.m_pSequences[i].Name);
        break;
    case kAggregatesFolder:
        for (int i = 0; contents.m_pAggregates && i < contents.GetAggregateCount(); ++i)
            add(contents.m_pAggregates[i].Name);
        break;
    case kOperatorsFolder:
        for (int i = 0; contents.m_pOperators && i < contents.GetOperatorCount(); ++i)
            add(contents.m_pOperators[i].Name);
        break;
    }
}

void CObjectListFill::FillComponents(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hRoot = SelectedOfKind(pTree, kComponentsRoot);
    if (!hRoot)
        return;
    AddColumn(0, "Folder", 0.3);
    AddColumn(1, "Property", 0.7);
    CopyChildRows(pTree, hRoot, 0);
    CListCtrl& list = m_list;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        CString text;
        switch (int(list.GetItemData(r))) {
        case kQueriesFolder: text = BrowserString(IDS_COMPONENTS_QUERIES, "Queries created with Ostrel."); break;
        case kTextDefinitionsFolder:
            text = BrowserString(IDS_COMPONENTS_TEXTDEFS, "Import Text Wizard Definitions created with Ostrel");
            break;
        case kDataDefinitionsFolder:
            text = BrowserString(IDS_COMPONENTS_DATADEFS, "Import Data Wizard Definitions created with Ostrel");
            break;
        case kRelationshipsFolder:
            text = BrowserString(IDS_COMPONENTS_RELATIONS, "Relationships Definitions created with Ostrel");
            break;
        }
        list.SetItemText(r, 1, text);
    }
}

void CObjectListFill::FillQueries(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kQueriesFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    const char* headings[] = {"Query", "Server", "Database", "Created", "Modified"};
    for (int i = 0; i < 5; ++i)
        AddColumn(i, headings[i], 0.2);
    CSystemCatalog& catalog = m_host.Catalog();
    CStringArray names;
    if (!catalog.GetQueryNames(names)) {
        AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CListCtrl& list = m_list;
    int row = 1;
    for (int i = 0; i < names.GetSize(); ++i) {
        CDBQuery query;
        if (!catalog.GetQuery(query, names[i]))
            continue;
        const int n = AddRow(row++, query.m_strName, kQueryImage, kSavedQueryRow);
        list.SetItemText(n, 1, ServerNameOf(query.m_nServerId));
        list.SetItemText(n, 2, query.m_strDatabase);
        list.SetItemText(n, 3, query.m_strCreated);
        list.SetItemText(n, 4, query.m_strChanged);
    }
}

void CObjectListFill::FillTextDefinitions(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kTextDefinitionsFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    AddColumn(0, "Text Wizard Definition", 0.35);
    AddColumn(1, "Database", 0.15);
    AddColumn(2, "Table", 0.15);
    AddColumn(3, "File Name", 0.35);
    CSystemCatalog& catalog = m_host.Catalog();
    CStringArray names;
    catalog.GetTextDefinitionNames(names);
    CListCtrl& list = m_list;
    for (int i = 0; i < names.GetSize(); ++i) {
        CTextDefinition definition;
        definition.Name = names[i];
        if (!catalog.GetTextDefinition(definition))
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        const int n = AddRow(i + 1, names[i], kTextDefinitionImage, kTextDefinitionRow);
        list.SetItemText(n, 1, definition.Database);
        list.SetItemText(n, 2, definition.Table);
        list.SetItemText(n, 3, definition.FileName);
    }
}

void CObjectListFill::FillDataDefinitions(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kDataDefinitionsFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    AddColumn(0, "Data Wizard Definition", 0.3);
    AddColumn(1, "DataSource", 0.4);
    AddColumn(2, "Database", 0.2);
    AddColumn(3, "Type", 0.1);
    CSystemCatalog& catalog = m_host.Catalog();
    CStringArray titles;
    catalog.GetDataDefinitionTitles(titles);
    CListCtrl& list = m_list;
    for (int i = 0; i < titles.GetSize(); ++i) {
        CDataDefinition definition;
        definition.Title = titles[i];
        if (!catalog.GetDataDefinition(definition))
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        const int n = AddRow(i + 1, titles[i], kDataDefinitionImage, kDataDefinitionRow);
        list.SetItemText(n, 1, definition.Datasource);
        list.SetItemText(n, 2, definition.Database);
        list.SetItemText(n, 3, (definition.Options & 0x1000) ? BrowserString(IDS_DEFINITION_EXPORT, "Export")
                                                              : BrowserString(IDS_DEFINITION_IMPORT, "Import"));
    }
}

void CObjectListFill::FillRelationships(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kRelationshipsFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    AddColumn(0, "Relationship Name", 0.3);
    AddColumn(1, "Server", 0.15);
    AddColumn(2, "Database", 0.15);
    AddColumn(3, "PK Table", 0.2);
    AddColumn(4, "FK Table", 0.2);
    CSystemCatalog& catalog = m_host.Catalog();
    CStringArray names;
    catalog.GetRelationshipNames(names);
    CListCtrl& list = m_list;
    int row = 1;
    for (int i = 0; i < names.GetSize(); ++i) {
        CDBRelationDef relation;
        if (!catalog.GetRelationshipByName(relation, names[i])) {
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        const int n = AddRow(row++, names[i], kRelationImage, kRelationshipRow);
        list.SetItemText(n, 1, ServerNameOf(relation.m_nServerId));
        list.SetItemText(n, 2, relation.m_strDatabase);
        list.SetItemText(n, 3, relation.m_strPKTable);
        list.SetItemText(n, 4, relation.m_strFKTable);
    }
}

void CObjectListFill::WalkFromRow(int nRow)
{
    if (nRow < 0)
        return;
    CListCtrl& list = m_list;
    const int kind = ClampNodeKind(long(list.GetItemData(nRow)));
    const BOOL bComponents = kind == kQueriesFolder || kind == kTextDefinitionsFolder || kind == kDataDefinitionsFolder ||
                             kind == kRelationshipRow || kind == kRelationshipsFolder || kind == kComponentsRoot ||
                             kind == kParentOfComponentRow;
    CTreeCtrl* pTree = bComponents ? m_host.ComponentsTree() : m_host.ObjectTree();
    if (!pTree)
        return;
    HTREEITEM hSelected = pTree->GetSelectedItem();
    if (kind == kParentOfTableRow) {
        FillTableFolders(pTree);
        return;
    }
    HTREEITEM hTarget = nullptr;
    if (kind == kParentOfObjectRow || kind == kParentOfComponentRow)
        hTarget = hSelected ? pTree->GetParentItem(hSelected) : nullptr;
    else
        hTarget = CDBListView::FindChildNode(pTree, hSelected, list.GetItemText(nRow, 0));
    if (hTarget) {
        pTree->SelectItem(hTarget);
        const int targetKind = ClampNodeKind(long(pTree->GetItemData(hTarget)));
        if (targetKind != kNone && targetKind != kComponentsRoot)
            pTree->Expand(hTarget, TVE_COLLAPSE);
        // The program's trees fill the list on their selection change; a
        // tree that does not is followed here.
        if (!m_host.FillsOnSelection())
            FillFromTreeItem(pTree, hTarget);
        return;
    }
    switch (kind) {
    case kColumnsFolderRow: FillColumns(pTree); break;
    case kIndexesFolderRow: FillIndexes(pTree); break;
    case kTriggersFolderRow: FillTriggers(pTree); break;
    case kChecksFolderRow: FillChecks(pTree); break;
    case kForeignKeysFolderRow: FillForeignKeys(pTree); break;
    default: break;
    }
}


// -- drops -------------------------------------------------------------------------------------------------

void CObjectListFill::DropObjects()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const long data = long(m_list.GetItemData(row));
    const int kind = ClampNodeKind(data);
    switch (kind) {
    case kDatabasesFolder: case kTablesFolder: case kColumnsFolderRow: case kIndexesFolderRow:
    case kUsersFolder: case kViewsFolder: case kGroupsFolder: case kServer:
        AfxMessageBox(BrowserString(IDS_CANT_DROP_ITEM, "This item can't be dropped."), MB_OK | MB_ICONEXCLAMATION);
        return;
    case kDatabase: case kTable: case kColumnRow: case kIndexRow: case kUser: case kView: case kTriggerRow:
    case kGroup: case kFunctionRow: case kCheckRow: case kForeignKeyRow:
        DropSelected();
        return;
    case kSavedQueryRow: DeleteQueries(); return;
    case kTextDefinitionRow: DeleteTextDefinitions(); return;
    case kDataDefinitionRow: DeleteDataDefinitions(); return;
    case kRelationshipRow: DeleteRelationships(); return;
    default: return;
    }
}

namespace {

std::vector<int> SelectedRows(const CListCtrl& list)
{
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

CString DropQuestion(int kind, const CString& name)
{
    UINT nID = 0;
    const char* fallback = "";
    switch (kind) {
    case kDatabase: nID = IDS_ASK_DROP_DATABASE; fallback = "Are you sure you want to drop database '%s' ?"; break;
    case kTable: nID = IDS_ASK_DROP_TABLE; fallback = "Are you sure you want to drop table '%s' ?"; break;
    case kView: nID = IDS_ASK_DROP_VIEW; fallback = "Are you sure you want to drop view '%s' ?"; break;
    case kColumnRow: case kIndexRow: case kTriggerRow: case kCheckRow: case kForeignKeyRow:
        nID = IDS_ASK_DROP_OBJECT; fallback = "Are you sure you want to drop database object '%s' ?"; break;
    case kUser: nID = IDS_ASK_DROP_USER; fallback = "Are you sure you want to DROP USER '%s' ?"; break;
    case kGroup: nID = IDS_ASK_DROP_GROUP; fallback = "Are you sure you want to DROP GROUP '%s' ?"; break;
    case kFunctionRow: nID = IDS_ASK_DROP_FUNCTION; fallback = "Are you sure you want to DROP FUNCTION '%s' ?"; break;
    default: return CString();
    }
    CString text;
    text.Format(BrowserString(nID, fallback), name);
    return text;
}

} // namespace

void CObjectListFill::DropSelected()
{
    CListCtrl& list = m_list;
    const std::vector<int> rows = SelectedRows(list);
    const BOOL bAsk = m_host.Settings().AskBeforeDrop;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int kind = ClampNodeKind(long(list.GetItemData(*it)));
        if (!bAsk || Confirm(DropQuestion(kind, list.GetItemText(*it, 0))))
            DropRow(*it);
    }
}

void CObjectListFill::DropRow(int nRow)
{
    CListCtrl& list = m_list;
    const int kind = ClampNodeKind(long(list.GetItemData(nRow)));
    const CString text = list.GetItemText(nRow, 0);
    CTreeCtrl* pTree = m_host.ObjectTree();
    HTREEITEM hSelected = pTree ? pTree->GetSelectedItem() : nullptr;
    HTREEITEM hNode = CDBListView::FindChildNode(pTree, hSelected, text);
    CSQLDB* pConnection = SelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return;
    const CString database = AncestorText(hSelected, kDatabase);
    const BOOL bNeedsDatabase = kind != kDatabase && kind != kUser && kind != kGroup;
    if (kind == kFunctionRow || (bNeedsDatabase && database.IsEmpty()))
        return;
    const BOOL bTablePart = kind == kColumnRow || kind == kIndexRow || kind == kCheckRow || kind == kForeignKeyRow ||
                            kind == kTriggerRow;
    const CString tableLabel = bTablePart && pTree && hSelected ? pTree->GetItemText(hSelected) : CString();
    ActionResult result = objectactions::DropObject(*pConnection, kind, database, tableLabel, text);
    m_host.WriteServerSQL(result.SQL);
    if (!result.Ok) {
        AfxMessageBox(result.Message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const BOOL bHasNode = kind == kDatabase || kind == kTable || kind == kView || kind == kUser || kind == kGroup;
    if (bHasNode && hNode)
        pTree->DeleteItem(hNode);
    list.DeleteItem(nRow);
}

namespace {

// The catalog deletes share their steps: one question, then each row.
template <class Delete>
void DeleteCatalogRows(IObjectListHost& host, CListCtrl& list, UINT nQuestion, const char* pszFallback, Delete remove)
{
    std::vector<int> rows = SelectedRows(list);
    if (rows.empty())
        return;
    if (host.Settings().AskBeforeDrop) {
        const CString name = rows.size() > 1 ? BrowserString(IDS_ALL_SELECTED, "All Selected") : list.GetItemText(rows[0], 0);
        CString question;
        question.Format(BrowserString(nQuestion, pszFallback), name);
        if (!Confirm(question))
            return;
    }
    CSystemCatalog& catalog = host.Catalog();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (remove(catalog, list.GetItemText(*it, 0)))
            list.DeleteItem(*it);
        else
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace

void CObjectListFill::DeleteQueries()
{
    DeleteCatalogRows(m_host, m_list, IDS_ASK_DELETE_QUERY, "Are you sure you want to delete query '%s' ?",
                      [](CSystemCatalog& c, const CString& name) { return c.DeleteQuery(name); });
}

void CObjectListFill::DeleteTextDefinitions()
{
    DeleteCatalogRows(m_host, m_list, IDS_ASK_DROP_TEXTDEF, "Are you sure you want to drop Text Definition '%s' ?",
                      [](CSystemCatalog& c, const CString& name) {
                          CTextDefinition definition;
                          definition.Name = name;
                          return c.DeleteTextDefinition(definition);
                      });
}

void CObjectListFill::DeleteDataDefinitions()
{
    DeleteCatalogRows(m_host, m_list, IDS_ASK_DROP_DATADEF, "Are you sure you want to drop Data Definition '%s' ?",
                      [](CSystemCatalog& c, const CString& name) {
                          CDataDefinition definition;
                          definition.Title = name;
                          return c.DeleteDataDefinition(definition);
                      });
}

void CObjectListFill::DeleteRelationships()
{
    DeleteCatalogRows(m_host, m_list, IDS_ASK_DROP_RELATIONSHIP, "Are you sure you want to drop Relationship '%s' ?",
                      [](CSystemCatalog& c, const CString& name) { return c.DeleteRelationshipByName(name); });
}

