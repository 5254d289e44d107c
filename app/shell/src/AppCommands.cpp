// The application's command map: the object commands on the tree's
// selected node, Drop, the query tabs, the catalog, help and the dialogs,
// each with its enable rule.
#include "shell/OstrelApp.h"

#include "AppCommandRules.h"
#include "browser/ObjectOperations.h"
#include "ObjectOperationCalls.h"
#include "OptionalParts.h"
#include "ShellIds.h"
#include "ShellPages.h"
#include "browser/ObjectDialogs.h"
#include "shell/CatalogImport.h"
#include "transfer/TypeConversionDlg.h"
#include "corvale/Records.h"
#include "corvale/SQLDB.h"
#include "mfc/HtmlHelp.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"

BEGIN_MESSAGE_MAP(COstrelApp, CWinApp)
    ON_COMMAND(ID_HELP_TIPOFDAY, OnTipOfTheDay)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_SERVER_MANAGER, OnServerManager)
    ON_COMMAND(ID_SERVER_CONNECT, OnConnect)
    ON_COMMAND(ID_SERVER_DISCONNECT, OnDisconnect)
    ON_COMMAND(ID_SERVER_REFRESH, OnRefreshServer)
    ON_COMMAND(ID_SELECT_DATABASE, OnSelectActiveDatabase)
    ON_COMMAND(ID_EDIT_DROP, OnDrop)
    ON_COMMAND(ID_CREATE_DATABASE, OnCreateDatabase)
    ON_COMMAND(ID_TABLE_EDITOR, OnTableEditor)
    ON_COMMAND(ID_MANAGE_USERS, OnManageUsers)
    ON_COMMAND(ID_IMPORT_WIZARD, OnImportWizard)
    ON_COMMAND(ID_USER_OBJECTS, OnUserObjects)
    ON_COMMAND(ID_CREATE_VIEW, OnCreateView)
    ON_COMMAND(ID_CHANGE_PASSWORD, OnChangePassword)
    ON_COMMAND(ID_DUMP_TABLE, OnDumpTable)
    ON_COMMAND(ID_EXPORT_TABLE, OnExport)
    ON_COMMAND(ID_EMPTY_TABLE, OnEmptyTable)
    ON_COMMAND(ID_OPEN_TABLE_DATA, OnOpenTableData)
    ON_COMMAND(ID_COPY_TABLE, OnCopyTable)
    ON_COMMAND(ID_RENAME_TABLE, OnRenameTable)
    ON_COMMAND(ID_CREATE_QUERY, OnCreateNewQuery)
    ON_COMMAND(ID_CLOSE_QUERY, OnCloseSelectedQuery)
    ON_COMMAND(ID_DUMP_WIZARD, OnDumpWizard)
    ON_COMMAND(ID_EXPORT_WIZARD, OnExportWizard)
    ON_COMMAND(ID_TEXT_IMPORT_WIZARD, OnTextImportWizard)
    ON_COMMAND(ID_PROPERTIES, OnProperties)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_TYPE_CONVERSION, OnTypeConversion)
    ON_COMMAND(ID_CHOOSE_WIZARD, OnChooseWizard)
    ON_COMMAND(ID_PREFERENCES, OnPreferences)
    ON_COMMAND(ID_LOAD_DUMP, OnLoadDump)
    ON_COMMAND(ID_RELOAD_DUMP, OnLoadDump)
    ON_COMMAND(ID_ADD_COLUMN, OnAddColumn)
    ON_COMMAND(ID_PRINT_STRUCTURE, OnPrintStructure)
    ON_COMMAND(ID_DATABASE_TOOLS, OnExtraDatabaseTools)
    ON_COMMAND(ID_IMPORT_CATALOG, OnImportCatalogData)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(ID_SERVER_MANAGER, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_SERVER_CONNECT, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_SERVER_DISCONNECT, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_SERVER_REFRESH, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_SELECT_DATABASE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DROP, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CREATE_DATABASE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TABLE_EDITOR, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_MANAGE_USERS, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_IMPORT_WIZARD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_USER_OBJECTS, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CREATE_VIEW, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHANGE_PASSWORD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_DUMP_TABLE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_TABLE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_EMPTY_TABLE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_OPEN_TABLE_DATA, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_COPY_TABLE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_RENAME_TABLE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CREATE_QUERY, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CLOSE_QUERY, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_DUMP_WIZARD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_WIZARD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TEXT_IMPORT_WIZARD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_PROPERTIES, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHOOSE_WIZARD, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_LOAD_DUMP, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_RELOAD_DUMP, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_ADD_COLUMN, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_PRINT_STRUCTURE, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_DATABASE_TOOLS, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_HELP_TIPOFDAY, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_PREFERENCES, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TYPE_CONVERSION, OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_IMPORT_CATALOG, OnUpdateCommand)
END_MESSAGE_MAP()

namespace {

// Commands whose window another part of the program provides: enabled only
// when that window is part of this build.
BOOL HasTarget(UINT id)
{
    switch (id) {
    case ID_SERVER_MANAGER: return OptionalParts::HasServerManager();
    case ID_PREFERENCES: return OptionalParts::HasPreferences();
    case ID_HELP_TIPOFDAY: return OptionalParts::HasTipOfTheDay();
    case ID_APP_ABOUT: return OptionalParts::HasAbout();
    case ID_SELECT_DATABASE:
    case ID_EDIT_DROP:
    case ID_CREATE_QUERY:
    case ID_CLOSE_QUERY:
        return TRUE;
    case ID_TYPE_CONVERSION:
    case ID_DATABASE_TOOLS:
        return TRUE;
    case ID_IMPORT_CATALOG:
        return TRUE;
    default:
        return ObjectOperationCalls::HasOperation(id);
    }
}

} // namespace

void COstrelApp::OnUpdateCommand(CCmdUI* pCmdUI)
{
    UINT id = pCmdUI->m_nID;
    AppCommandState state;
    HTREEITEM hItem = GetSelectedItem();
    state.hasSelection = hItem != nullptr;
    state.kind = hItem ? m_pObjectTree->GetItemKind(hItem) : kNone;
    int index = GetSelectedServerIndex();
    if (index >= 0) {
        const DBServerEntry& entry = m_Servers[index];
        state.hasConnection = entry.Connection != nullptr;
        state.connected = entry.Connection && entry.Connection->IsConnected();
        state.serverState = entry.State;
        if (state.connected)
            if (DBEngineInfo* pInfo = entry.Connection->GetDBEngine()) {
                state.caps1 = pInfo->ObjectCaps;
                state.caps2 = pInfo->FeatureCaps;
            }
    }
    state.catalogOpen = m_Catalog.IsOpen() || m_Catalog.EnsureOpen();
    if (m_pTabView && m_pTabView->GetSafeHwnd()) {
        CView* pActive = m_pTabView->GetActiveView();
        state.queryViewActive = pActive && (pActive->IsKindOf(RUNTIME_CLASS(CQueryTab)) || ShellPages::IsEditor(pActive));
    }
    BOOL enabled = IsAppCommandEnabled(id, state) && HasTarget(id);
    if (id == ID_EXPORT_TABLE)
        enabled = enabled && ObjectOperationCalls::HasOperation(ID_EXPORT_TABLE);
    pCmdUI->Enable(enabled);
}

// -- object commands ----------------------------------------------------------------------------

void COstrelApp::OnConnect()
{
    HTREEITEM hItem = GetSelectedItem();
    if (hItem && m_pObjectTree->GetItemKind(hItem) == kServer)
        ObjectOperationCalls::Run(ID_SERVER_CONNECT, hItem);
}

void COstrelApp::OnDisconnect()
{
    HTREEITEM hItem = GetSelectedItem();
    if (hItem && m_pObjectTree->GetItemKind(hItem) == kServer)
        ObjectOperationCalls::Run(ID_SERVER_DISCONNECT, hItem);
}

void COstrelApp::OnRefreshServer()
{
    if (HTREEITEM hServer = FindAncestorOfKind(GetSelectedItem(), kServer))
        ObjectOperationCalls::Run(ID_SERVER_REFRESH, hServer);
}

void COstrelApp::OnCreateDatabase()
{
    CSQLDB* pConnection = GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return;
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem) {
        AfxMessageBox(LoadResString(IDS_TREE_ITEM_UNKNOWN), MB_ICONEXCLAMATION);
        return;
    }
    ObjectOperationCalls::Run(ID_CREATE_DATABASE, hItem);
}

void COstrelApp::OnTableEditor() { ObjectOperationCalls::Run(ID_TABLE_EDITOR, GetSelectedItem()); }
void COstrelApp::OnManageUsers() { ObjectOperationCalls::Run(ID_MANAGE_USERS, GetSelectedItem()); }
void COstrelApp::OnImportWizard() { ObjectOperationCalls::Run(ID_IMPORT_WIZARD, GetSelectedItem()); }
void COstrelApp::OnUserObjects() { ObjectOperationCalls::Run(ID_USER_OBJECTS, GetSelectedItem()); }
void COstrelApp::OnCreateView() { ObjectOperationCalls::Run(ID_CREATE_VIEW, GetSelectedItem()); }
void COstrelApp::OnChangePassword() { ObjectOperationCalls::Run(ID_CHANGE_PASSWORD, GetSelectedItem()); }
void COstrelApp::OnDumpTable() { ObjectOperationCalls::Run(ID_DUMP_TABLE, GetSelectedItem()); }
void COstrelApp::OnEmptyTable() { ObjectOperationCalls::Run(ID_EMPTY_TABLE, GetSelectedItem()); }
void COstrelApp::OnOpenTableData() { ObjectOperationCalls::Run(ID_OPEN_TABLE_DATA, GetSelectedItem()); }
void COstrelApp::OnCopyTable() { ObjectOperationCalls::Run(ID_COPY_TABLE, GetSelectedItem()); }
void COstrelApp::OnRenameTable() { ObjectOperationCalls::Run(ID_RENAME_TABLE, GetSelectedItem()); }
void COstrelApp::OnDumpWizard() { ObjectOperationCalls::Run(ID_DUMP_WIZARD, GetSelectedItem()); }
void COstrelApp::OnExportWizard() { ObjectOperationCalls::Run(ID_EXPORT_WIZARD, GetSelectedItem()); }
void COstrelApp::OnTextImportWizard() { ObjectOperationCalls::Run(ID_TEXT_IMPORT_WIZARD, GetSelectedItem()); }
void COstrelApp::OnProperties() { ObjectOperationCalls::Run(ID_PROPERTIES, GetSelectedItem()); }
void COstrelApp::OnChooseWizard() { ObjectOperationCalls::Run(ID_CHOOSE_WIZARD, GetSelectedItem()); }
void COstrelApp::OnLoadDump() { ObjectOperationCalls::Run(ID_LOAD_DUMP, GetSelectedItem()); }
void COstrelApp::OnAddColumn() { ObjectOperationCalls::Run(ID_ADD_COLUMN, GetSelectedItem()); }
void COstrelApp::OnPrintStructure() { ObjectOperationCalls::Run(ID_PRINT_STRUCTURE, GetSelectedItem()); }

void COstrelApp::OnExport()
{
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem)
        return;
    CObjectOperations ops;
    if (m_pObjectTree->GetItemKind(hItem) == kTable)
        ops.ExportTable(hItem);
    else
        ops.ExportDatabase(hItem);
}

// -- Drop -----------------------------------------------------------------------------------------

namespace {

struct DropPlan {
    UINT question = 0;   // the confirmation's string
    int kind = 0;
};

} // namespace

void COstrelApp::OnDrop()
{
    HTREEITEM hItem = GetSelectedItem();
    CSQLDB* pConnection = GetSelectedConnection();
    if (!hItem || !pConnection || !pConnection->IsConnected())
        return;
    if (IsSystemObject(hItem)) {
        AfxMessageBox(LoadResString(IDS_CANNOT_DROP), MB_ICONEXCLAMATION);
        return;
    }
    const int kind = m_pObjectTree->GetItemKind(hItem);
    const CString label = m_pObjectTree->GetItemText(hItem);
    DBEngineInfo* pInfo = pConnection->GetDBEngine();
    const BOOL schemas = pInfo && HasCapability(pInfo->ObjectCaps, kCapSchemas);

    UINT question = 0;
    switch (kind) {
    case kDatabase: question = IDS_DROP_DATABASE; break;
    case kTable:
    case kView: question = IDS_DROP_OBJECT; break;
    case kUser: question = IDS_DROP_USER; break;
    case kGroup: question = IDS_DROP_GROUP; break;
    case kNone: case kDatabasesFolder: case kTablesFolder: case 6: case 8: case kUsersFolder:
    case kViewsFolder: case kGroupsFolder: case kServer:
        AfxMessageBox(LoadResString(IDS_CANNOT_DROP), MB_ICONEXCLAMATION);
        return;
    default:
        return;
    }
    const CString database = GetAncestorText(hItem, kDatabase);
    if (kind == kTable && (database.IsEmpty() || label.IsEmpty()))
        return;

    CString prompt;
    prompt.Format(LoadResString(question).GetString(), label.GetString());
    if (AfxMessageBox(prompt, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;

    CWaitCursor wait;
    int ok = 0;
    CString sql;
    switch (kind) {
    case kDatabase: {
        DBDatabaseInfo info;
        info.Name = label;
        ok = pConnection->DropDB(info);
        sql = info.SQL;
        break;
    }
    case kTable: {
        DBTableInfo info;
        info.Database = database;
        info.Schema = schemas ? GetQualifiedNamePart(label, 1) : CString();
        info.Name = schemas ? GetQualifiedNamePart(label, 0) : label;
        ok = pConnection->DropTable(info);
        break;
    }
    case kView: {
        DBViewInfo info;
        info.Database = database;
        info.Schema = schemas ? GetQualifiedNamePart(label, 1) : CString();
        info.Name = schemas ? GetQualifiedNamePart(label, 0) : label;
        ok = pConnection->DropView(info);
        sql = info.SQL;
        break;
    }
    case kUser: {
        DBUserInfo info;
        info.Name = label;
        ok = pConnection->DropUser(info);
        sql = info.SQL;
        break;
    }
    case kGroup: {
        DBGroupInfo info;
        info.Name = label;
        ok = pConnection->DropGroup(info);
        sql = info.SQL;
        break;
    }
    default:
        break;
    }
    if (ok)
        m_pObjectTree->DeleteItem(hItem);
    else
        AfxMessageBox(pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
    WriteServerSQL(sql);
}

// -- the application's own commands --------------------------------------------------------------

void COstrelApp::OnSelectActiveDatabase()
{
    // Without the toolbar's database combo the user picks the database from
    // the server's list.
    CSQLDB* pConnection = GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return;
    CSelectObjectDlg dialog(pConnection, CSelectObjectDlg::SelectDatabase, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    if (!pConnection->SelectDB(dialog.m_strDatabase))
        AfxMessageBox(pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
}

void COstrelApp::OnCreateNewQuery()
{
    if (!m_pTabView || !m_pTabView->GetSafeHwnd())
        return;
    int index = m_pTabView->AddQueryTab(CString());
    if (index >= 0)
        m_pTabView->SetActiveView(index);
}

void COstrelApp::OnCloseSelectedQuery()
{
    if (!m_pTabView || !m_pTabView->GetSafeHwnd())
        return;
    int index = m_pTabView->GetCurrentQueryTab();
    if (index < 0)
        return;
    m_pTabView->SetActiveView(0);
    m_pTabView->CloseQueryTab(index);
}

void COstrelApp::OnHelpContents()
{
    CString path = m_strInstallFolder + "/ostrel.chm";
    HtmlHelp(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, path, HH_DISPLAY_TOPIC, 0);
}

void COstrelApp::OnTypeConversion()
{
    CTypeConversionDlg dialog(m_pMainWnd, &m_Catalog);
    dialog.DoModal();
}

void COstrelApp::OnExtraDatabaseTools()
{
    CSQLDB* pConnection = GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return;
    CDatabaseToolsDlg dialog(pConnection, pConnection->GetActiveDatabase(), m_pMainWnd);
    dialog.DoModal();
}

void COstrelApp::OnTipOfTheDay()
{
    OptionalParts::ShowTipOfTheDay(FALSE);
}

void COstrelApp::OnAppAbout()
{
    OptionalParts::RunAbout();
}

void COstrelApp::OnPreferences()
{
    if (OptionalParts::RunPreferences())
        SaveSettings();
}

void COstrelApp::OnServerManager()
{
    if (!OptionalParts::HasServerManager())
        return;
    OptionalParts::RunServerManager();
    if (AfxMessageBox(LoadResString(IDS_RELOAD_SERVERS), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    CloseAllServers();
    LoadServers();
    AutoConnectServers();
}

void COstrelApp::RunQueryInDatasheet(CDBQuery& query)
{
    if (!m_pTabView || !m_pTabView->GetSafeHwnd())
        return;
    int index = m_pTabView->GetDatasheetIndex();
    CView* pGrid = m_pTabView->GetTabView(index);
    if (!ShellPages::IsGrid(pGrid))
        return;
    ShellPages::RunQuery(pGrid, query);
    m_pTabView->SetActiveView(index);
}

// -- catalog import -----------------------------------------------------------------------------

void COstrelApp::OnImportCatalogData()
{
    CFileDialog dialog(TRUE, "*.ddb", "catalog.ddb",
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                       LoadResString(IDS_CATALOG_FILTER));
    if (dialog.DoModal() != IDOK)
        return;
    ImportCatalogData(dialog.GetPathName());
}

void COstrelApp::ImportCatalogData(const CString& path)
{
    if (!m_Catalog.EnsureOpen()) {
        AfxMessageBox(LoadResString(IDS_DEFAULT_NOT_OPENED), MB_ICONEXCLAMATION);
        return;
    }
    CatalogImportResult result = ::ImportCatalogData(m_Catalog, path);
    if (!result.Opened) {
        AfxMessageBox(result.OpenError, MB_ICONEXCLAMATION);
        return;
    }
    CString failures = DescribeImportFailures(result);
    if (!failures.IsEmpty())
        AfxMessageBox(failures, MB_ICONEXCLAMATION);
    if (AfxMessageBox(LoadResString(IDS_RELOAD_SERVERS), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    CloseAllServers();
    LoadServers();
}
