// The server registry of the application object and the object tree it
// mirrors: one node per registered server under the root, and below a
// connected server its databases with their object folders, its users and
// its groups. Also the questions about the tree's selection.
#include "shell/OstrelApp.h"

#include "ShellIds.h"
#include "browser/ObjectOperations.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"

#include "OptionalParts.h"

namespace {

// The images of the tree's image list.
enum TreeImage {
    kImageServer = 2,
    kImageDatabasesFolder = 3,
    kImageDatabase = 4,
    kImageFolder = 5,
    kImageTable = 6,
    kImageView = 7,
    kImageGroup = 8,
    kImageUser = 9,
};

HTREEITEM AddNode(CTreeCtrl& tree, HTREEITEM hParent, const CString& text, int image, int kind)
{
    HTREEITEM hItem = tree.InsertItem(text, image, image, hParent, TVI_LAST);
    if (hItem)
        tree.SetItemData(hItem, DWORD_PTR(kind));
    return hItem;
}

DWORD Caps1(CSQLDB* pConnection)
{
    DBEngineInfo* pInfo = pConnection ? pConnection->GetDBEngine() : nullptr;
    return pInfo ? pInfo->ObjectCaps : 0;
}

bool IsConnected(const DBServerEntry& entry)
{
    return entry.Connection && entry.Connection->IsConnected();
}

} // namespace

void COstrelApp::LoadServers()
{
    if (!m_Catalog.EnsureOpen())
        return;
    if (!m_Catalog.GetServers(m_Servers)) {
        AfxMessageBox(m_Catalog.GetErrorMessage(), MB_ICONEXCLAMATION);
        m_Servers.RemoveAll();
        return;
    }
    for (int i = 0; i < int(m_Servers.GetSize()); ++i)
        AddServerNode(i);
    if (m_pObjectTree && m_pObjectTree->GetSafeHwnd()) {
        if (HTREEITEM hRoot = m_pObjectTree->GetRootItem())
            m_pObjectTree->Expand(hRoot, TVE_EXPAND);
    }
}

BOOL COstrelApp::AddServerNode(int index)
{
    if (m_Servers.GetSize() == 0 || index < 0 || index >= int(m_Servers.GetSize()))
        return FALSE;
    CWaitCursor wait;
    DBServerEntry& entry = m_Servers[index];
    if (!entry.Connection) {
        entry.Connection = new CSQLDB;
        entry.Connection->SetLoginInfo(entry.Server);
    }
    CString engine = CSQLDB::EngineName(entry.Server.Type);
    if (m_pObjectTree && m_pObjectTree->GetSafeHwnd()) {
        if (HTREEITEM hRoot = m_pObjectTree->GetRootItem()) {
            CString label;
            label.Format("%s (%s)", entry.Server.ServerName.GetString(), engine.GetString());
            AddNode(*m_pObjectTree, hRoot, label, kImageServer, kServerBase + index);
        }
    }
    CString line;
    line.Format(LoadResString(IDS_LOADING_SERVER).GetString(), entry.Server.ServerName.GetString(),
                engine.GetString(), LoadResString(IDS_OFFLINE).GetString());
    WriteLog(line);
    return TRUE;
}

void COstrelApp::CloseAllServers()
{
    if (m_pObjectTree && m_pObjectTree->GetSafeHwnd()) {
        if (HTREEITEM hRoot = m_pObjectTree->GetRootItem()) {
            m_pObjectTree->SelectItem(hRoot);
            while (HTREEITEM hChild = m_pObjectTree->GetChildItem(hRoot))
                m_pObjectTree->DeleteItem(hChild);
        }
    }
    for (int i = 0; i < int(m_Servers.GetSize()); ++i) {
        DBServerEntry& entry = m_Servers[i];
        if (!entry.Connection)
            continue;
        CloseServerViews(entry.Server.ServerId);
        if (entry.Connection->IsConnected())
            entry.Connection->Close();
        delete entry.Connection;
        entry.Connection = nullptr;
    }
    m_Servers.RemoveAll();
    m_Servers.FreeExtra();
}

void COstrelApp::AutoConnectServers()
{
    if (!m_pObjectTree || !m_pObjectTree->GetSafeHwnd())
        return;
    HTREEITEM hRoot = m_pObjectTree->GetRootItem();
    if (!hRoot)
        return;
    CObjectOperations ops;
    for (HTREEITEM hItem = m_pObjectTree->GetChildItem(hRoot); hItem;
         hItem = m_pObjectTree->GetNextSiblingItem(hItem)) {
        int index = ServerIndexOfKind(long(m_pObjectTree->GetItemData(hItem)));
        if (index < 0 || index >= int(m_Servers.GetSize()))
            continue;
        if (m_Servers[index].Server.AutoConnect)
            ops.Connect(hItem);
    }
}

// -- branch builders ----------------------------------------------------------------

BOOL COstrelApp::FillServerBranch(DBServerEntry entry, HTREEITEM hServer)
{
    if (!entry.Connection || !hServer || !m_pObjectTree)
        return FALSE;
    CWaitCursor wait;
    if (HTREEITEM hFolder = AddNode(*m_pObjectTree, hServer, LoadResString(IDS_DATABASES), kImageDatabasesFolder,
                                    kDatabasesFolder))
        FillDatabaseNodes(entry, hFolder);
    DWORD caps = Caps1(entry.Connection);
    if (HasCapability(caps, kCapUsers)) {
        if (HTREEITEM hFolder = AddNode(*m_pObjectTree, hServer, LoadResString(IDS_USERS), kImageFolder, kUsersFolder))
            FillUserNodes(entry, hFolder);
    }
    if (HasCapability(caps, kCapGroups)) {
        if (HTREEITEM hFolder =
                AddNode(*m_pObjectTree, hServer, LoadResString(IDS_GROUPS), kImageFolder, kGroupsFolder))
            FillGroupNodes(entry, hFolder);
    }
    return TRUE;
}

BOOL COstrelApp::FillDatabaseNodes(DBServerEntry entry, HTREEITEM hFolder)
{
    if (!m_pObjectTree || !hFolder || !IsConnected(entry))
        return TRUE;
    CDBServer server;
    entry.Connection->GetServerInfo(server, DBSERVER_FILL_DATABASES);
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i) {
        const DBDatabaseInfo& db = server.m_pDatabases[i];
        if (m_Settings.HideSystemObjects && (db.Flags & DBDATABASE_TEMPLATE))
            continue;
        if (HTREEITEM hDatabase = AddNode(*m_pObjectTree, hFolder, db.Name, kImageDatabase, kDatabase))
            FillDatabaseBranch(entry, hDatabase);
    }
    return TRUE;
}

BOOL COstrelApp::FillDatabaseBranch(DBServerEntry entry, HTREEITEM hDatabase)
{
    if (!m_pObjectTree || !hDatabase)
        return TRUE;
    struct Folder {
        DWORD cap;
        UINT label;
        int kind;
    };
    static const Folder kFolders[] = {
        {kCapAggregates, IDS_AGGREGATES, kAggregatesFolder},
        {kCapDomains, IDS_DOMAINS, kDomainsFolder},
        {kCapFunctions, IDS_FUNCTIONS, kFunctionsFolder},
        {kCapLanguages, IDS_LANGUAGES, kLanguagesFolder},
        {kCapOperators, IDS_OPERATORS, kOperatorsFolder},
        {kCapSchemas, IDS_SCHEMAS, kSchemasFolder},
        {kCapSequences, IDS_SEQUENCES, kSequencesFolder},
        {kCapTables, IDS_TABLES, kTablesFolder},
        {kCapUserTypes, IDS_USER_TYPES, kUserTypesFolder},
        {kCapViews, IDS_VIEWS, kViewsFolder},
    };
    DWORD caps = Caps1(entry.Connection);
    for (const Folder& f : kFolders) {
        if (!HasCapability(caps, f.cap))
            continue;
        HTREEITEM hFolder = AddNode(*m_pObjectTree, hDatabase, LoadResString(f.label), kImageFolder, f.kind);
        if (f.kind == kTablesFolder)
            FillTableNodes(entry, hFolder);
        else if (f.kind == kViewsFolder)
            FillViewNodes(entry, hFolder);
    }
    return TRUE;
}

namespace {

CString ObjectLabel(DWORD caps, const CString& schema, const CString& name)
{
    if (HasCapability(caps, kCapSchemas) && !schema.IsEmpty())
        return schema + "." + name;
    return name;
}

} // namespace

BOOL COstrelApp::FillTableNodes(DBServerEntry entry, HTREEITEM hFolder)
{
    if (!m_pObjectTree || !hFolder)
        return FALSE;
    HTREEITEM hDatabase = m_pObjectTree->GetParentItem(hFolder);
    if (!hDatabase)
        return FALSE;
    if (!IsConnected(entry))
        return TRUE;
    CDBDatabase database;
    CString name = m_pObjectTree->GetItemText(hDatabase);
    entry.Connection->GetDatabaseInfo(database, name, DBDATABASE_FILL_TABLES);
    DWORD caps = Caps1(entry.Connection);
    for (int i = 0; i < database.GetTableCount(); ++i) {
        const DBTableInfo& table = database.m_pTables[i];
        if (m_Settings.HideSystemObjects && (table.Flags & DBTABLE_SYSTEM))
            continue;
        AddNode(*m_pObjectTree, hFolder, ObjectLabel(caps, table.Schema, table.Name), kImageTable, kTable);
    }
    return TRUE;
}

BOOL COstrelApp::FillViewNodes(DBServerEntry entry, HTREEITEM hFolder)
{
    if (!m_pObjectTree || !hFolder)
        return FALSE;
    HTREEITEM hDatabase = m_pObjectTree->GetParentItem(hFolder);
    if (!hDatabase)
        return FALSE;
    if (!IsConnected(entry))
        return TRUE;
    CDBDatabase database;
    CString name = m_pObjectTree->GetItemText(hDatabase);
    entry.Connection->GetDatabaseInfo(database, name, DBDATABASE_FILL_VIEWS);
    DWORD caps = Caps1(entry.Connection);
    for (int i = 0; i < database.GetViewsCount(); ++i) {
        const DBViewInfo& view = database.m_pViews[i];
        AddNode(*m_pObjectTree, hFolder, ObjectLabel(caps, view.Schema, view.Name), kImageView, kView);
    }
    return TRUE;
}

BOOL COstrelApp::FillUserNodes(DBServerEntry entry, HTREEITEM hFolder)
{
    if (!m_pObjectTree || !hFolder || !IsConnected(entry))
        return TRUE;
    CDBServer server;
    entry.Connection->GetServerInfo(server, DBSERVER_FILL_USERS);
    for (UINT i = 0; i < server.GetUserCount(); ++i)
        AddNode(*m_pObjectTree, hFolder, server.m_pUsers[i].Name, kImageUser, kUser);
    return TRUE;
}

BOOL COstrelApp::FillGroupNodes(DBServerEntry entry, HTREEITEM hFolder)
{
    if (!m_pObjectTree || !hFolder || !IsConnected(entry))
        return TRUE;
    CDBServer server;
    entry.Connection->GetServerInfo(server, DBSERVER_FILL_GROUPS);
    for (UINT i = 0; i < server.GetGroupCount(); ++i)
        AddNode(*m_pObjectTree, hFolder, server.m_pGroups[i].Name, kImageGroup, kGroup);
    return TRUE;
}

// -- selection questions ----------------------------------------------------------------

HTREEITEM COstrelApp::GetSelectedItem() const
{
    if (!m_pObjectTree || !m_pObjectTree->GetSafeHwnd())
        return nullptr;
    return m_pObjectTree->GetSelectedItem();
}

int COstrelApp::GetSelectedServerIndex() const
{
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem)
        return -1;
    long kind = long(m_pObjectTree->GetItemData(hItem));
    int index = -1;
    if (kind == kNone || (kind >= kFirstComponent && kind <= kServer)) {
        return -1;
    } else if (kind > kServer) {
        index = int(kind - kServerBase);
    } else {
        for (HTREEITEM h = m_pObjectTree->GetParentItem(hItem); h; h = m_pObjectTree->GetParentItem(h)) {
            long k = long(m_pObjectTree->GetItemData(h));
            if (k >= kServer) {
                index = int(k - kServerBase);
                break;
            }
        }
    }
    if (index < 0 || index >= int(m_Servers.GetSize()))
        return -1;
    return index;
}

CSQLDB* COstrelApp::GetSelectedConnection() const
{
    int index = GetSelectedServerIndex();
    return index < 0 ? nullptr : m_Servers[index].Connection;
}

HTREEITEM COstrelApp::FindAncestorOfKind(HTREEITEM hItem, int kind) const
{
    if (!m_pObjectTree)
        return nullptr;
    for (HTREEITEM h = hItem; h; h = m_pObjectTree->GetParentItem(h))
        if (ClampNodeKind(long(m_pObjectTree->GetItemData(h))) == kind)
            return h;
    return nullptr;
}

CString COstrelApp::GetAncestorText(HTREEITEM hItem, int kind) const
{
    HTREEITEM h = FindAncestorOfKind(hItem, kind);
    return h ? m_pObjectTree->GetItemText(h) : CString();
}

namespace {

// Depth-first over hItem and its following siblings; *stopped is set when
// a node without a kind ends the search.
HTREEITEM SearchSiblings(const CTreeCtrl& tree, HTREEITEM hItem, int kind, bool* stopped)
{
    for (HTREEITEM h = hItem; h; h = tree.GetNextSiblingItem(h)) {
        long data = long(tree.GetItemData(h));
        if (data == kNone) {
            *stopped = true;
            return nullptr;
        }
        if (ClampNodeKind(data) == kind)
            return h;
        if (HTREEITEM hChild = tree.GetChildItem(h)) {
            if (HTREEITEM hFound = SearchSiblings(tree, hChild, kind, stopped))
                return hFound;
            if (*stopped)
                return nullptr;
        }
    }
    return nullptr;
}

} // namespace

HTREEITEM COstrelApp::FindTreeItemOfKind(HTREEITEM hItem, int kind) const
{
    if (!m_pObjectTree || !hItem)
        return nullptr;
    bool stopped = false;
    if (HTREEITEM hFound = SearchSiblings(*m_pObjectTree, hItem, kind, &stopped))
        return hFound;
    if (stopped)
        return nullptr;
    for (HTREEITEM h = m_pObjectTree->GetParentItem(hItem); h; h = m_pObjectTree->GetParentItem(h))
        if (ClampNodeKind(long(m_pObjectTree->GetItemData(h))) == kind)
            return h;
    return nullptr;
}

BOOL COstrelApp::IsSystemObject(HTREEITEM hItem) const
{
    if (!m_pObjectTree || !hItem)
        return FALSE;
    long kind = long(m_pObjectTree->GetItemData(hItem));
    if (kind == kNone || kind >= kServer || kind == kGroup || kind == kGroupsFolder || kind == kUsersFolder)
        return FALSE;
    if (kind == kUser) {
        CString name = m_pObjectTree->GetItemText(hItem);
        return name == "root" || name == "postgres";
    }
    HTREEITEM hDatabase = FindAncestorOfKind(hItem, kDatabase);
    if (!hDatabase)
        return FALSE;
    CString name = m_pObjectTree->GetItemText(hDatabase);
    return name == "mysql" || name == "template0" || name == "template1" || name == "template2";
}

void COstrelApp::CloseServerViews(int serverId)
{
    if (m_pTabView && m_pTabView->GetSafeHwnd())
        m_pTabView->CloseServerViews(serverId);
}
