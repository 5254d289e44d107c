// CDBListView: the fill routines by node kind, the view modes and the
// tree walks (browser/DBListView.h).
#include "browser/DBListView.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectOperations.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

IMPLEMENT_DYNCREATE(CDBListView, CListView)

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

// The name of the registered server with this id (the last one), or "".
CString ServerNameOf(int serverId)
{
    CString name;
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    for (int i = 0; i < servers.GetSize(); ++i)
        if (servers[i].Server.ServerId == serverId)
            name = servers[i].Server.ServerName;
    return name;
}

} // namespace

CDBListView::CDBListView() = default;

CDBListView::~CDBListView() = default;

BOOL CDBListView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~LVS_TYPEMASK;
    cs.style |= LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_NOSORTHEADER;
    return CListView::PreCreateWindow(cs);
}

void CDBListView::OnDraw(CDC*) {}

void CDBListView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    CListCtrl& list = GetListCtrl();
    if (!m_bImagesAttached) {
        if (m_SmallImages.Create(IDB_OBJECT_IMAGES_SMALL, 16, 1, RGB(255, 0, 255)))
            list.SetImageList(&m_SmallImages, LVSIL_SMALL);
        if (m_LargeImages.Create(IDB_OBJECT_IMAGES_LARGE, 32, 1, RGB(255, 0, 255)))
            list.SetImageList(&m_LargeImages, LVSIL_NORMAL);
        list.SetBkColor(kListBack);
        list.SetTextBkColor(kListBack);
        m_bImagesAttached = TRUE;
    }
    list.DeleteAllItems();
    RefreshList();
}

// -- the shared steps -------------------------------------------------------------------------------

void CDBListView::Clear()
{
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    while (list.DeleteColumn(0)) {
    }
}

void CDBListView::AddColumn(int nCol, LPCTSTR lpszHeading, double fraction, int nFormat)
{
    CRect window;
    GetWindowRect(&window);
    GetListCtrl().InsertColumn(nCol, lpszHeading, nFormat, int(window.Width() * fraction), nCol);
}

int CDBListView::AddRow(int nRow, const CString& text, int nImage, int kind)
{
    CListCtrl& list = GetListCtrl();
    const int n = list.InsertItem(nRow, text, nImage);
    list.SetItemData(n, DWORD_PTR(kind));
    return n;
}

void CDBListView::AddParentRow(int kind) { AddRow(0, "..", kParentImage, kind); }

void CDBListView::CopyChildRows(CTreeCtrl* pTree, HTREEITEM hItem, int nFirstRow)
{
    int row = nFirstRow;
    for (HTREEITEM hChild = pTree->GetChildItem(hItem); hChild; hChild = pTree->GetNextSiblingItem(hChild)) {
        int nImage = 0, nSelected = 0;
        pTree->GetItemImage(hChild, nImage, nSelected);
        AddRow(row++, pTree->GetItemText(hChild), nImage, int(pTree->GetItemData(hChild)));
    }
}

HTREEITEM CDBListView::FindChildNode(CTreeCtrl* pTree, HTREEITEM hParent, const CString& text)
{
    if (!pTree || !hParent)
        return nullptr;
    for (HTREEITEM hChild = pTree->GetChildItem(hParent); hChild; hChild = pTree->GetNextSiblingItem(hChild))
        if (pTree->GetItemText(hChild) == text)
            return hChild;
    return nullptr;
}

int CDBListView::GetFirstSelectedItem() const
{
    return GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

HTREEITEM CDBListView::RowNode(int nRow) const
{
    CTreeCtrl* pTree = TheApp().GetObjectTree();
    if (!pTree || nRow < 0)
        return nullptr;
    return FindChildNode(pTree, pTree->GetSelectedItem(), GetListCtrl().GetItemText(nRow, 0));
}

void CDBListView::ApplyViewStyle(UINT nID)
{
    CListCtrl& list = GetListCtrl();
    DWORD type = LVS_REPORT;
    switch (nID) {
    case ID_VIEW_SMALLICON: type = LVS_SMALLICON; break;
    case ID_VIEW_LARGEICON: type = LVS_ICON; break;
    case ID_VIEW_LIST: type = LVS_LIST; break;
    case ID_VIEW_DETAILS: type = LVS_REPORT; break;
    case ID_VIEW_LINEUP:
        list.Arrange(LVA_SNAPTOGRID);
        return;
    default:
        return;
    }
    ModifyStyle(LVS_TYPEMASK, type);
}

void CDBListView::OnViewMode(UINT nID)
{
    ApplyViewStyle(nID);
    TheApp().Settings().ViewStyle = int(nID);
}

// -- the entry points ---------------------------------------------------------------------------------

void CDBListView::RefreshList()
{
    // The tree that filled the list last (the object tree at first).
    CTreeCtrl* pTree = m_pActiveTree ? m_pActiveTree : static_cast<CTreeCtrl*>(TheApp().GetObjectTree());
    if (!pTree || !pTree->GetSafeHwnd())
        return;
    FillFromTreeItem(pTree, pTree->GetSelectedItem());
}

void CDBListView::FillFromTreeItem(CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (!pTree || !hItem)
        return;
    m_pActiveTree = pTree;
    CWaitCursor wait;
    const int kind = ClampNodeKind(long(pTree->GetItemData(hItem)));
    switch (kind) {
    case kNone: FillServers(pTree); break;
    case kServer: FillServer(pTree); break;
    case kDatabasesFolder: FillDatabases(pTree); break;
    case kDatabase: FillDatabase(pTree); break;
    case kTablesFolder: FillTables(pTree); break;
    case kTable: FillTableFolders(pTree); break;
    case kColumnsFolderRow: FillColumns(pTree); break;
    case kIndexesFolderRow: FillIndexes(pTree); break;
    case kTriggersFolderRow: FillTriggers(pTree); break;
    case kChecksFolderRow: FillChecks(pTree); break;
    case kForeignKeysFolderRow: FillForeignKeys(pTree); break;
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
    default: return;
    }
    ApplyViewStyle(UINT(TheApp().Settings().ViewStyle));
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

CSQLDB* ConnectedSelection()
{
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    return pConnection && pConnection->IsConnected() ? pConnection : nullptr;
}

} // namespace

void CDBListView::FillServers(CTreeCtrl* pTree)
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
    CListCtrl& list = GetListCtrl();
    CArray<DBServerEntry>& servers = TheApp().GetServers();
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

void CDBListView::FillServer(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hServer = SelectedOfKind(pTree, kServer);
    if (!hServer)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Object Name", 0.5);
    AddColumn(1, "Number of Objects", 0.5);
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    const int index = ServerIndexOfKind(long(pTree->GetItemData(hServer)));
    if (index < 0 || index >= servers.GetSize())
        return;
    CSQLDB* pConnection = servers[index].Connection;
    if (!pConnection || !pConnection->IsConnected())
        return;
    CDBServer server;
    pConnection->GetServerInfo(server, DBSERVER_FILL_VERSION);
    CopyChildRows(pTree, hServer, 1);
    CListCtrl& list = GetListCtrl();
    for (int r = 1; r < list.GetItemCount(); ++r)
        list.SetItemText(r, 1, Number(int(list.GetItemData(r)) == kDatabasesFolder ? server.m_nDatabases : server.m_nUsers));
}

void CDBListView::FillDatabases(CTreeCtrl* pTree)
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
    CListCtrl& list = GetListCtrl();
    for (int r = 1; r < list.GetItemCount(); ++r) {
        CDBDatabase database;
        pConnection->GetDatabaseInfo(database, list.GetItemText(r, 0), DBDATABASE_FILL_ATTRIBUTES);
        list.SetItemText(r, 1, EngineHas(pConnection, DBCAP_ENCODINGS) ? database.m_strEncoding : Number(database.m_nTables));
        list.SetItemText(r, 2, EngineHas(pConnection, DBCAP_OWNERS) ? database.m_strOwner : Number(database.m_nViews));
    }
}

void CDBListView::FillDatabase(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hDatabase = SelectedOfKind(pTree, kDatabase);
    if (!hDatabase)
        return;
    if (CSQLDB* pConnection = TheApp().GetSelectedConnection())
        pConnection->SelectDB(pTree->GetItemText(hDatabase));
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Object", 0.3);
    AddColumn(1, "Property", 0.8);
    CopyChildRows(pTree, hDatabase, 1);
    CListCtrl& list = GetListCtrl();
    const CString format = BrowserString(IDS_FOLDER_PROPERTY, "Double Click to view the [%s] folder Items");
    for (int r = 1; r < list.GetItemCount(); ++r) {
        CString text;
        text.Format(format, list.GetItemText(r, 0));
        list.SetItemText(r, 1, text);
    }
}

void CDBListView::FillTables(CTreeCtrl* pTree)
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
    const CString database = TheApp().GetAncestorText(hFolder, kDatabase);
    if (database.IsEmpty())
        return;
    CopyChildRows(pTree, hFolder, 1);
    CListCtrl& list = GetListCtrl();
    const unsigned flags = TheApp().Settings().EnableCount ? DBTABLE_FILL_ROW_COUNT : 0;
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
HTREEITEM CDBListView::PrepareTablePart(CTreeCtrl* pTree, CSQLDB*& pConnection, CString& database)
{
    Clear();
    HTREEITEM hTable = SelectedOfKind(pTree, kTable);
    if (!hTable)
        return nullptr;
    pConnection = ConnectedSelection();
    if (!pConnection)
        return nullptr;
    database = TheApp().GetAncestorText(hTable, kDatabase);
    if (database.IsEmpty() || !pConnection->SelectDB(database))
        return nullptr;
    return hTable;
}

void CDBListView::FillTableFolders(CTreeCtrl* pTree)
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

void CDBListView::FillColumns(CTreeCtrl* pTree)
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
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        const int n = AddRow(i + 1, column.Name, kColumnImage, kColumnRow);
        list.SetItemText(n, 1, column.TypeText);
        list.SetItemText(n, 2, (column.Attributes & DBCOL_NOT_NULL) ? "No" : "Yes");
        list.SetItemText(n, 3, YesNo(column.Attributes & DBCOL_PRIMARY_KEY));
        list.SetItemText(n, 4, column.Default);
        list.SetItemText(n, 5, (column.Attributes & DBCOL_AUTO_INCREMENT) ? CString("Auto Incremental") : column.RefTable);
    }
}

void CDBListView::FillIndexes(CTreeCtrl* pTree)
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
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillTriggers(CTreeCtrl* pTree)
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

void CDBListView::FillChecks(CTreeCtrl* pTree)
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
        GetListCtrl().SetItemText(n, 1, table.m_pChecks[i].Expression);
    }
}

void CDBListView::FillForeignKeys(CTreeCtrl* pTree)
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
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < table.GetFKeyCount(); ++i) {
        const DBTableFKeyInfo& key = table.m_pFKeys[i];
        const int n = AddRow(i + 1, key.Name, kRelationImage, kForeignKeyRow);
        list.SetItemText(n, 1, key.Database.IsEmpty() ? database : key.Database);
        list.SetItemText(n, 2, key.RefTable);
        list.SetItemText(n, 3, table.m_strName);
    }
}

void CDBListView::FillUsers(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kUsersFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Users", 1.0);
    CopyChildRows(pTree, hFolder, 1);
}

void CDBListView::FillUser(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kUser) || !ConnectedSelection())
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Hostname", 0.2);
    AddColumn(1, "Privileges", 0.8);
}

void CDBListView::FillView(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kView))
        return;
    AddParentRow(kParentOfObjectRow);
}

void CDBListView::FillViews(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hFolder = SelectedOfKind(pTree, kViewsFolder);
    if (!hFolder)
        return;
    AddParentRow(kParentOfObjectRow);
    AddColumn(0, "Views", 1.0);
    CopyChildRows(pTree, hFolder, 1);
}

void CDBListView::FillGroup(CTreeCtrl* pTree)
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
    CStringArray users;
    CObjectOperations::SplitString(group.Members, users);
    for (int i = 0; i < users.GetSize(); ++i)
        AddRow(i + 1, users[i], kUserImage, kUser);
}

void CDBListView::FillGroups(CTreeCtrl* pTree)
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

void CDBListView::FillDatabaseFolder(CTreeCtrl* pTree, int kind)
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
    const CString database = TheApp().GetAncestorText(hFolder, kDatabase);
    if (!pConnection || database.IsEmpty())
        return;
    CDBDatabase contents;
    pConnection->GetDatabaseInfo(contents, database, pFolder->flag);
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillComponents(CTreeCtrl* pTree)
{
    Clear();
    HTREEITEM hRoot = SelectedOfKind(pTree, kComponentsRoot);
    if (!hRoot)
        return;
    AddColumn(0, "Folder", 0.3);
    AddColumn(1, "Property", 0.7);
    CopyChildRows(pTree, hRoot, 0);
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillQueries(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kQueriesFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    const char* headings[] = {"Query", "Server", "Database", "Created", "Modified"};
    for (int i = 0; i < 5; ++i)
        AddColumn(i, headings[i], 0.2);
    CSystemCatalog& catalog = TheApp().GetCatalog();
    CStringArray names;
    if (!catalog.GetQueryNames(names)) {
        AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillTextDefinitions(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kTextDefinitionsFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    AddColumn(0, "Text Wizard Definition", 0.35);
    AddColumn(1, "Database", 0.15);
    AddColumn(2, "Table", 0.15);
    AddColumn(3, "File Name", 0.35);
    CSystemCatalog& catalog = TheApp().GetCatalog();
    CStringArray names;
    catalog.GetTextDefinitionNames(names);
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillDataDefinitions(CTreeCtrl* pTree)
{
    Clear();
    if (!SelectedOfKind(pTree, kDataDefinitionsFolder))
        return;
    AddParentRow(kParentOfComponentRow);
    AddColumn(0, "Data Wizard Definition", 0.3);
    AddColumn(1, "DataSource", 0.4);
    AddColumn(2, "Database", 0.2);
    AddColumn(3, "Type", 0.1);
    CSystemCatalog& catalog = TheApp().GetCatalog();
    CStringArray titles;
    catalog.GetDataDefinitionTitles(titles);
    CListCtrl& list = GetListCtrl();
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

void CDBListView::FillRelationships(CTreeCtrl* pTree)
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
    CSystemCatalog& catalog = TheApp().GetCatalog();
    CStringArray names;
    catalog.GetRelationshipNames(names);
    CListCtrl& list = GetListCtrl();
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
