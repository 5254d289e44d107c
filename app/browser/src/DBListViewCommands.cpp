// CDBListView: the message map, the popup menus, the double-click, the
// drops, the column rename and the commands on saved queries and stored
// definitions.
#include "browser/DBListView.h"

#include "ApplicationListHost.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectOperations.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "shell/TabView.h"
#include "kit/ContextMenuManager.h"

#include <vector>

BEGIN_MESSAGE_MAP(CDBListView, CListView)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_WM_CONTEXTMENU()
    ON_WM_ERASEBKGND()
    ON_COMMAND_RANGE(ID_VIEW_SMALLICON, ID_VIEW_BYNAME, OnViewMode)
    ON_COMMAND(ID_OBJLIST_CONNECT, OnConnect)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_CONNECT, OnUpdateConnect)
    ON_COMMAND(ID_OBJLIST_DISCONNECT, OnDisconnect)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_DISCONNECT, OnUpdateDisconnect)
    ON_COMMAND(ID_OBJLIST_SERVER_MANAGER, OnServerManager)
    ON_COMMAND(ID_OBJLIST_REFRESH, OnRefresh)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_REFRESH, OnUpdateRefresh)
    ON_COMMAND(ID_OBJLIST_CREATE_DATABASE, OnCreateDatabase)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_CREATE_DATABASE, OnUpdateServerOrObject)
    ON_COMMAND(ID_OBJLIST_USER_MANAGER, OnUserManager)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_USER_MANAGER, OnUpdateServerOrObject)
    ON_COMMAND(ID_OBJLIST_DROP, OnDrop)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_DROP, OnUpdateDrop)
    ON_COMMAND(ID_OBJLIST_TABLE_EDITOR, OnTableEditor)
    ON_COMMAND(ID_OBJLIST_GET_DATA, OnGetData)
    ON_COMMAND(ID_OBJLIST_EMPTY_TABLE, OnEmptyTable)
    ON_COMMAND(ID_OBJLIST_CHANGE_PASSWORD, OnChangePassword)
    ON_COMMAND(ID_OBJLIST_CREATE_VIEW, OnCreateView)
    ON_COMMAND(ID_OBJLIST_RENAME_COLUMN, OnRenameColumn)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_RENAME_COLUMN, OnUpdateRenameColumn)
    ON_COMMAND(ID_OBJLIST_DUMP, OnDump)
    ON_COMMAND(ID_OBJLIST_EXPORT, OnExport)
    ON_COMMAND(ID_OBJLIST_RENAME_TABLE, OnRenameTable)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_RENAME_TABLE, OnUpdateRenameTable)
    ON_COMMAND(ID_OBJLIST_COPY_TABLE, OnCopyTable)
    ON_COMMAND(ID_OBJLIST_IMPORT_SQL, OnImportSQL)
    ON_COMMAND(ID_OBJLIST_EXPORT_SQL, OnExportSQL)
    ON_COMMAND(ID_OBJLIST_NEW_RELATIONSHIP, OnNewRelationship)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_NEW_RELATIONSHIP, OnUpdateNewRelationship)
    ON_COMMAND(ID_OBJLIST_PROPERTIES, OnProperties)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_PROPERTIES, OnUpdateProperties)
    ON_COMMAND(ID_OBJLIST_HELP, OnHelp)
    ON_COMMAND(ID_OBJLIST_RUN_TEXTDEF, OnRunTextDefinition)
    ON_COMMAND(ID_OBJLIST_RUN_DATADEF, OnRunDataDefinition)
    ON_COMMAND(ID_OBJLIST_RUN_QUERY, OnRunQuery)
    ON_COMMAND(ID_OBJLIST_EDIT_QUERY, OnEditQuery)
    ON_COMMAND(ID_OBJLIST_EXPORT_QUERY, OnExportQuery)
    ON_COMMAND(ID_OBJLIST_LOAD_DUMP, OnLoadDump)
    ON_COMMAND(ID_OBJLIST_ADD_COLUMN, OnAddColumn)
    ON_UPDATE_COMMAND_UI(ID_OBJLIST_ADD_COLUMN, OnUpdateAddColumn)
    ON_COMMAND(ID_OBJLIST_PRINT_STRUCTURE, OnPrintStructure)
END_MESSAGE_MAP()

namespace {

CSQLDB* ServerRowConnection(int kind)
{
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    const int index = ServerIndexOfKind(kind);
    return index >= 0 && index < servers.GetSize() ? servers[index].Connection : nullptr;
}

DWORD SelectedFeatureCaps()
{
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return 0;
    const DBEngineInfo* pEngine = pConnection->GetDBEngine();
    return pEngine ? pEngine->FeatureCaps : 0;
}


} // namespace

template <class Body> void CDBListView::WithFill(Body body)
{
    CApplicationListHost host;
    CObjectListFill fill(GetListCtrl(), host);
    body(fill);
}

void CDBListView::DropObjects()
{
    WithFill([](CObjectListFill& f) { f.DropObjects(); });
}

void CDBListView::OnRowDoubleClick(int nRow)
{
    if (nRow < 0)
        return;
    CListCtrl& list = GetListCtrl();
    const int kind = ClampNodeKind(long(list.GetItemData(nRow)));
    if (kind == kSavedQueryRow || kind == kTextDefinitionRow || kind == kDataDefinitionRow) {
        list.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
        if (kind == kSavedQueryRow)
            TheApp().Settings().QueryRun ? OnRunQuery() : OnEditQuery();
        else
            kind == kTextDefinitionRow ? OnRunTextDefinition() : OnRunDataDefinition();
        return;
    }
    WithFill([nRow](CObjectListFill& f) { f.WalkFromRow(nRow); });
}

int CDBListView::SelectedKind() const
{
    const int row = GetFirstSelectedItem();
    return row < 0 ? -1 : ClampNodeKind(long(GetListCtrl().GetItemData(row)));
}

template <class Operation> void CDBListView::OnRowNode(Operation operation, BOOL bRefill)
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    CObjectOperations ops;
    operation(ops, RowNode(row));
    if (bRefill)
        RefreshList();
}

BOOL CDBListView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && pMsg->hwnd == m_hWnd) {
        DropObjects();
        return TRUE;
    }
    return CListView::PreTranslateMessage(pMsg);
}

BOOL CDBListView::OnEraseBkgnd(CDC* pDC) { return CListView::OnEraseBkgnd(pDC); }

// -- popup menus ---------------------------------------------------------------------------------------

void CDBListView::OnContextMenu(CWnd*, CPoint point)
{
    const int kind = SelectedKind();
    CMenu menu;
    if (!menu.LoadMenu(PopupMenuForKind(kind < 0 ? kParentOfObjectRow : kind)))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0)) {
        if (point.x == -1 && point.y == -1) {
            CRect rect;
            GetWindowRect(&rect);
            point = rect.TopLeft();
        }
        // The main frame owns the popup, so that this view's update
        // handlers grey what does not apply before it shows; the frame
        // routes the chosen command to its active view, this list.
        CWnd* pOwner = AfxGetMainWnd();
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pOwner);
        if (!pFrame || pFrame->GetActiveView() != this)
            pOwner = this;
        // The toolkit's popup when the program has its menu manager: it
        // answers the chosen command, which goes to the owner as a menu
        // choice would.
        if (CKitContextMenuManager* pManager = TheApp().GetContextMenuManager()) {
            if (const UINT nCommand = pManager->TrackPopupMenu(pPopup->GetSafeHmenu(), point.x, point.y, pOwner))
                pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
        } else {
            pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pOwner);
        }
    }
    menu.DestroyMenu();
}

// -- the double-click ------------------------------------------------------------------------------------

void CDBListView::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMITEMACTIVATE* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    OnRowDoubleClick(pItem ? pItem->iItem : -1);
}

// -- commands on server rows and objects --------------------------------------------------------------------

void CDBListView::OnConnect()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.Connect(h); }, FALSE);
    WithFill([](CObjectListFill& f) { f.FillServers(TheApp().GetObjectTree()); });
}

void CDBListView::OnUpdateConnect(CCmdUI* pCmdUI)
{
    const int row = GetFirstSelectedItem();
    CSQLDB* pConnection = row >= 0 ? ServerRowConnection(int(GetListCtrl().GetItemData(row))) : nullptr;
    pCmdUI->Enable(pConnection && !pConnection->IsConnected());
}

void CDBListView::OnDisconnect()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.Disconnect(h); }, FALSE);
    WithFill([](CObjectListFill& f) { f.FillServers(TheApp().GetObjectTree()); });
}

void CDBListView::OnUpdateDisconnect(CCmdUI* pCmdUI)
{
    const int row = GetFirstSelectedItem();
    CSQLDB* pConnection = row >= 0 ? ServerRowConnection(int(GetListCtrl().GetItemData(row))) : nullptr;
    pCmdUI->Enable(pConnection && pConnection->IsConnected());
}

void CDBListView::OnServerManager() { TheApp().OnServerManager(); }

void CDBListView::OnRefresh() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.RefreshServer(h); }, FALSE); }

void CDBListView::OnUpdateRefresh(CCmdUI* pCmdUI) { OnUpdateDisconnect(pCmdUI); }

void CDBListView::OnCreateDatabase()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.CreateDatabase(h); }, FALSE);
}

void CDBListView::OnUpdateServerOrObject(CCmdUI* pCmdUI)
{
    const int row = GetFirstSelectedItem();
    if (row < 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const int data = int(GetListCtrl().GetItemData(row));
    if (data < kServerBase) {
        pCmdUI->Enable(TRUE);
        return;
    }
    CSQLDB* pConnection = ServerRowConnection(data);
    pCmdUI->Enable(pConnection && pConnection->IsConnected());
}

void CDBListView::OnUserManager()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.ManageUsersAndGroups(h); }, FALSE);
}

void CDBListView::OnDrop() { DropObjects(); }

void CDBListView::OnUpdateDrop(CCmdUI* pCmdUI)
{
    switch (SelectedKind()) {
    case kDatabase: case kTable: case kIndexRow: case kUser: case kView: case kTriggerRow: case kGroup:
    case kCheckRow: case kForeignKeyRow: case kSavedQueryRow: case kTextDefinitionRow: case kDataDefinitionRow:
    case kRelationshipRow:
        pCmdUI->Enable(TRUE);
        return;
    case kColumnRow:
        pCmdUI->Enable((SelectedFeatureCaps() & DBFEAT_ADD_COLUMN) != 0);
        return;
    default:
        pCmdUI->Enable(FALSE);
    }
}

void CDBListView::OnTableEditor()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.EditTableStructure(h); }, TRUE);
}

void CDBListView::OnGetData() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.OpenTableData(h); }, FALSE); }

void CDBListView::OnEmptyTable() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.EmptyTable(h); }, TRUE); }

void CDBListView::OnChangePassword()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.ChangePassword(h); }, FALSE);
}

void CDBListView::OnCreateView()
{
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    if (!pTree)
        return;
    CObjectOperations ops;
    ops.CreateView(pTree->GetSelectedItem());
    RefreshList();
}

void CDBListView::OnUpdateRenameColumn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((SelectedFeatureCaps() & DBFEAT_RENAME_COLUMN) != 0);
}

void CDBListView::OnRenameColumn()
{
    const int row = GetFirstSelectedItem();
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    if (row < 0 || !pTree || !pConnection || !pConnection->IsConnected())
        return;
    CWaitCursor wait;
    HTREEITEM hTable = pTree->GetSelectedItem();
    const CString oldName = GetListCtrl().GetItemText(row, 0);
    CString newName;
    if (!CObjectOperations::AskText(BrowserString(IDS_TYPE_COLUMN_NAME, "Type Column Name"), oldName, FALSE, newName))
        return;
    const CString database = TheApp().GetAncestorText(hTable, kDatabase);
    if (database.IsEmpty())
        return;
    ActionResult result = objectactions::RenameColumn(*pConnection, database, pTree->GetItemText(hTable), oldName, newName);
    if (!result.Ok)
        AfxMessageBox(result.Message, MB_OK | MB_ICONEXCLAMATION);
    TheApp().WriteServerSQL(result.SQL);
    if (result.Ok)
        GetListCtrl().SetItemText(row, 0, newName);
}

void CDBListView::OnDump() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.DumpTable(h); }, FALSE); }

void CDBListView::OnExport()
{
    const int kind = SelectedKind();
    OnRowNode([kind](CObjectOperations& ops, HTREEITEM h) { kind == kTable ? ops.ExportTable(h) : ops.ExportDatabase(h); },
              FALSE);
}

void CDBListView::OnRenameTable() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.RenameTable(h); }, TRUE); }

void CDBListView::OnUpdateRenameTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((SelectedFeatureCaps() & DBFEAT_RENAME_TABLE) != 0);
}

void CDBListView::OnCopyTable() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.CopyTable(h); }, TRUE); }

void CDBListView::OnNewRelationship()
{
    if (SelectedKind() < 0)
        return;
    if (SelectedKind() == kRelationshipRow) {
        CObjectOperations ops;
        CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
        ops.NewRelationship(pTree ? pTree->GetSelectedItem() : nullptr);
    }
    RefreshList();
}

void CDBListView::OnUpdateNewRelationship(CCmdUI* pCmdUI)
{
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    pCmdUI->Enable(pConnection && pConnection->IsConnected());
}

void CDBListView::OnProperties()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    if (SelectedKind() == kColumnRow) {
        CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
        CObjectOperations ops;
        ops.AlterColumn(pTree ? pTree->GetSelectedItem() : nullptr, GetListCtrl().GetItemText(row, 0));
        WithFill([pTree](CObjectListFill& f) { f.FillColumns(pTree); });
        return;
    }
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.ShowProperties(h); }, FALSE);
}

void CDBListView::OnUpdateProperties(CCmdUI* pCmdUI)
{
    const int kind = SelectedKind();
    pCmdUI->Enable(kind == kTable || kind == kColumnRow || kind == kGroup);
}

void CDBListView::OnHelp()
{
    CString path = TheApp().GetInstallFolder() + "/ostrel.chm::/objects_view.htm";
    ::HtmlHelp(m_hWnd, path, HH_DISPLAY_TOPIC, 0);
}

void CDBListView::OnLoadDump() { OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.LoadDump(h); }, FALSE); }

void CDBListView::OnAddColumn()
{
    const int kind = SelectedKind();
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    if (kind == kColumnRow && pTree) {
        CObjectOperations ops;
        ops.AddColumn(pTree->GetSelectedItem());
        WithFill([pTree](CObjectListFill& f) { f.FillColumns(pTree); });
    } else if (kind == kTable) {
        OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.AddColumn(h); }, FALSE);
    }
}

void CDBListView::OnUpdateAddColumn(CCmdUI* pCmdUI) { pCmdUI->Enable((SelectedFeatureCaps() & DBFEAT_ADD_COLUMN) != 0); }

void CDBListView::OnPrintStructure()
{
    OnRowNode([](CObjectOperations& ops, HTREEITEM h) { ops.PrintStructure(h); }, FALSE);
}

// -- saved queries and stored definitions -----------------------------------------------------------------------

void CDBListView::OnRunQuery()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    CDBQuery query;
    if (TheApp().GetCatalog().GetQuery(query, GetListCtrl().GetItemText(row, 0)))
        TheApp().RunQueryInDatasheet(query);
}

void CDBListView::OnEditQuery()
{
    const int row = GetFirstSelectedItem();
    CTabView* pTabs = TheApp().GetTabView();
    if (row < 0 || !pTabs)
        return;
    const CString name = GetListCtrl().GetItemText(row, 0);
    // A tab already open for the query comes to the front (the last one
    // whose label is the name); else a new query tab loads it.
    CKitTabWnd& tabs = pTabs->GetTabControl();
    int found = -1;
    for (int i = 0; i < pTabs->GetTabCount(); ++i) {
        CString label;
        if (tabs.GetTabLabel(i, label) && label == name)
            found = i;
    }
    if (found < 0)
        found = pTabs->AddQueryTab(name);
    if (found >= 0)
        tabs.SetActiveTab(found);
}

void CDBListView::OnImportSQL()
{
    CFileDialog dialog(TRUE, "*.sql", nullptr, OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "SQL/DDL Scripts (*.sql)|*.sql|", this);
    if (dialog.DoModal() != IDOK)
        return;
    COstrelApp& app = TheApp();
    CDBQuery query;
    const int index = app.GetSelectedServerIndex();
    if (index >= 0) {
        query.m_nServerId = app.GetServers()[index].Server.ServerId;
        if (CSQLDB* pConnection = app.GetSelectedConnection())
            query.m_strDatabase = pConnection->GetActiveDatabase();
    } else {
        AfxMessageBox(BrowserString(IDS_QUERY_WITHOUT_SERVER, "There is no Server selected."), MB_OK | MB_ICONINFORMATION);
        query.m_nServerId = -1;
    }
    CStdioFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeRead | CFile::typeText))
        return;
    CString line;
    while (file.ReadString(line))
        query.m_strSQL += line + "\n";
    file.Close();
    query.m_strName = dialog.GetFileTitle();
    if (app.GetCatalog().InsertQuery(query)) {
        app.WriteLog("Importing " + dialog.GetPathName());
        RefreshList();
    } else {
        AfxMessageBox(app.GetCatalog().GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CDBListView::OnExportSQL()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    const CString name = GetListCtrl().GetItemText(row, 0);
    CFileDialog dialog(FALSE, "*.sql", name, OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "SQL/DDL Scripts (*.sql)|*.sql|", this);
    if (dialog.DoModal() != IDOK)
        return;
    CDBQuery query;
    if (!TheApp().GetCatalog().GetQuery(query, name)) {
        AfxMessageBox(TheApp().GetCatalog().GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CStdioFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return;
    file.WriteString(query.m_strSQL);
    file.Close();
    TheApp().WriteLog("Exporting " + name);
}

void CDBListView::OnExportQuery()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    CObjectOperations ops;
    ops.ExportSavedQuery(GetListCtrl().GetItemText(row, 0));
}

void CDBListView::OnRunTextDefinition()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    CObjectOperations ops;
    ops.RunTextDefinition(GetListCtrl().GetItemText(row, 0));
}

void CDBListView::OnRunDataDefinition()
{
    const int row = GetFirstSelectedItem();
    if (row < 0)
        return;
    CObjectOperations ops;
    ops.RunDataDefinition(GetListCtrl().GetItemText(row, 0));
}
