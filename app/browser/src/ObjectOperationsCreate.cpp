// The object operations that create and change objects, and the context
// every operation starts from.
#include "browser/ObjectOperations.h"
#include "browser/RequiredInfoDlg.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "OperationContext.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectDialogs.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "editors/RelationshipEditorDlg.h"
#include "editors/TableEditorDlg.h"
#include "editors/UserManager.h"
#include "editors/UserObjectsDlg.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"

// -- the context ------------------------------------------------------------------------------------------

BOOL FindOperationContext(HTREEITEM hItem, BOOL bNeedDatabase, OperationContext& context)
{
    COstrelApp& app = TheApp();
    CObjectTreeCtrl* pTree = app.GetObjectTree();
    context.hServer = hItem ? app.FindAncestorOfKind(hItem, kServer) : nullptr;
    context.hDatabase = hItem && bNeedDatabase ? app.FindAncestorOfKind(hItem, kDatabase) : nullptr;
    const int index = context.hServer && pTree ? ServerIndexOfKind(long(pTree->GetItemData(context.hServer))) : -1;
    if (!pTree || index < 0 || index >= app.GetServers().GetSize() || (bNeedDatabase && !context.hDatabase)) {
        AfxMessageBox(TreeItemMissingText(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    context.Entry = app.GetServers()[index];
    context.Connection = context.Entry.Connection;
    if (context.hDatabase)
        context.Database = pTree->GetItemText(context.hDatabase);
    return context.Connection != nullptr;
}

BOOL SelectContextDatabase(OperationContext& context)
{
    ActionResult selected = objectactions::SelectDatabase(*context.Connection, context.Database);
    if (!selected.Ok)
        ShowFailure(selected.Message);
    return selected.Ok;
}

void ShowFailure(const CString& message, UINT nIcon) { AfxMessageBox(message, MB_OK | nIcon); }

namespace {

CTreeCtrl* Tree() { return TheApp().GetObjectTree(); }

void LogSQL(const CString& sql) { TheApp().WriteServerSQL(sql); }

BOOL AlwaysRefresh() { return TheApp().Settings().AllwaysRefresh != 0; }

} // namespace

// The program's one-line prompt, plain or masked.
BOOL CObjectOperations::AskText(const CString& caption, const CString& initial, BOOL bPassword, CString& answer)
{
    CRequiredInfoDlg dialog(caption, bPassword, AfxGetMainWnd());
    dialog.SetValue(initial);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    answer = dialog.GetValue();
    return TRUE;
}

// -- creating and changing --------------------------------------------------------------------------------

void CObjectOperations::CreateDatabase(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context) || !context.Connection->IsConnected())
        return;
    CCreateDatabaseDlg dialog(context.Connection, nullptr, &TheApp().GetCatalog());
    if (dialog.DoModal() != IDOK || dialog.m_strName.IsEmpty())
        return;
    HTREEITEM hFolder = TheApp().FindTreeItemOfKind(Tree()->GetChildItem(context.hServer), kDatabasesFolder);
    if (!hFolder) {
        AfxMessageBox(TreeItemMissingText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ActionResult result =
        objectactions::CreateDatabase(*context.Connection, dialog.m_strName, dialog.m_strEncoding, dialog.m_strPath);
    if (!result.Ok) {
        ShowFailure(result.Message);
        TheApp().WriteLog(result.Message);
        LogSQL(result.SQL);
        return;
    }
    LogSQL(result.SQL);
    TheApp().WriteLog(result.Message);
    const CString bound = context.Entry.Server.Database;
    if (!bound.IsEmpty() && bound != "mysql" && bound != "template1" && bound != "template0") {
        AfxMessageBox(BrowserString(IDS_SINGLE_DATABASE, "This is a single Database connection."), MB_OK | MB_ICONINFORMATION);
        return;
    }
    HTREEITEM hNew = Tree()->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, dialog.m_strName, 4, 4,
                                        0, 0, kDatabase, hFolder, TVI_LAST);
    TheApp().FillDatabaseBranch(context.Entry, hNew);
}

void CObjectOperations::EditTableStructure(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context))
        return;
    const BOOL bTable = ClampNodeKind(long(Tree()->GetItemData(hItem))) == kTable;
    CTableEditorDlg editor;
    editor.SetConnection(context.Connection);
    editor.SetTable(context.Database, bTable ? Tree()->GetItemText(hItem).GetString() : nullptr);
    editor.DoModal();
    if (AlwaysRefresh())
        RefreshBranch(bTable ? Tree()->GetParentItem(hItem) : hItem);
}

int CObjectOperations::AddColumn(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return 0;
    CDBTableDef table;
    ActionResult loaded =
        objectactions::LoadTable(*context.Connection, context.Database, Tree()->GetItemText(hItem), DBTABLE_FILL_COLUMNS, table);
    if (!loaded.Ok) {
        ShowFailure(loaded.Message);
        return 0;
    }
    DBTableColumnInfo column = objectactions::NewColumnFor(*context.Connection, table);
    CColumnPropertiesDlg dialog(context.Connection, &table, &column, CColumnPropertiesDlg::NewColumn);
    if (dialog.DoModal() != IDOK)
        return 0;
    ActionResult added = objectactions::AddColumn(*context.Connection, table, column);
    if (!added.Ok)
        ShowFailure(added.Message);
    LogSQL(added.SQL);
    return 1;
}

void CObjectOperations::ManageUsersAndGroups(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    CUserManager manager;
    manager.SetConnection(context.Connection);
    manager.DoModal();
    const int kind = ClampNodeKind(long(Tree()->GetItemData(hItem)));
    HTREEITEM hRefresh = (kind == kUser || kind == kGroup) ? Tree()->GetParentItem(hItem) : hItem;
    if (hRefresh)
        RefreshBranch(hRefresh);
}

void CObjectOperations::EditUserObjects(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context))
        return;
    int tab = -1;
    switch (ClampNodeKind(long(Tree()->GetItemData(hItem)))) {
    case kFunctionsFolder: tab = 0; break;
    case kUserTypesFolder: tab = 1; break;
    case kSequencesFolder: tab = 2; break;
    case kSchemasFolder: tab = 3; break;
    case kDomainsFolder: tab = 4; break;
    case kOperatorsFolder: tab = 5; break;
    case kAggregatesFolder: tab = 6; break;
    default: break;
    }
    CUserObjectsDlg dialog;
    dialog.SetConnection(context.Connection, tab);
    dialog.DoModal();
}

void CObjectOperations::CreateView(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context))
        return;
    CNewViewDlg dialog(context.Connection, context.Database);
    if (dialog.DoModal() != IDOK)
        return;
    ActionResult result = objectactions::CreateView(*context.Connection, context.Database, dialog.m_strSchema,
                                                    dialog.m_strName, dialog.m_strSQL);
    if (!result.Ok) {
        ShowFailure(result.Message, MB_ICONINFORMATION);
        LogSQL(result.SQL);
        return;
    }
    LogSQL(result.SQL);
    HTREEITEM hParent = hItem;
    if (ClampNodeKind(long(Tree()->GetItemData(hItem))) == kView)
        hParent = Tree()->GetParentItem(hItem);
    if (!hParent)
        return;
    const CString label = objectactions::MakeLabel(*context.Connection, dialog.m_strSchema, dialog.m_strName);
    Tree()->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, label, 7, 7, 0, 0, kView, hParent,
                       TVI_LAST);
}

void CObjectOperations::ChangePassword(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    if (AfxMessageBox(BrowserString(IDS_ASK_CHANGE_PASSWORD,
                                    "Are you sure you want to change the password for this user ?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CString password;
    if (!AskText(BrowserString(IDS_TYPE_PASSWORD, "Type Password"), CString(), TRUE, password))
        return;
    ActionResult result = objectactions::ChangePassword(*context.Connection, Tree()->GetItemText(hItem), password);
    if (result.Ok)
        AfxMessageBox(BrowserString(IDS_PASSWORD_CHANGED, "The password was changed."), MB_OK | MB_ICONINFORMATION);
    else
        ShowFailure(result.Message);
}

void CObjectOperations::CopyTable(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    CString name;
    if (!AskText(BrowserString(IDS_TYPE_TABLE_NAME, "Type Table Name"), Tree()->GetItemText(hItem), FALSE, name) ||
        name.IsEmpty())
        return;
    ActionResult result =
        objectactions::CopyTableStructure(*context.Connection, context.Database, Tree()->GetItemText(hItem), name);
    if (!result.Ok) {
        ShowFailure(result.Message);
        return;
    }
    LogSQL(result.SQL);
    if (HTREEITEM hFolder = Tree()->GetParentItem(hItem))
        if (AlwaysRefresh())
            RefreshBranch(hFolder);
}

int CObjectOperations::RenameTable(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return 0;
    CString name;
    if (!AskText(BrowserString(IDS_TYPE_TABLE_NAME, "Type Table Name"), Tree()->GetItemText(hItem), FALSE, name) ||
        name.IsEmpty())
        return 0;
    CString label;
    ActionResult result =
        objectactions::RenameTable(*context.Connection, context.Database, Tree()->GetItemText(hItem), name, label);
    if (!result.Ok) {
        ShowFailure(result.Message, MB_ICONSTOP);
        return 0;
    }
    LogSQL(result.SQL);
    Tree()->SetItemText(hItem, label);
    return 1;
}

void CObjectOperations::EmptyTable(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    if (AfxMessageBox(BrowserString(IDS_ASK_EMPTY_TABLE, "This operation will remove all data from the Table.\n"
                                                         "Do you really want to proceed ?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    ActionResult result = objectactions::EmptyTable(*context.Connection, context.Database, Tree()->GetItemText(hItem));
    LogSQL(result.SQL);
    if (!result.Ok)
        ShowFailure(result.Message);
    else
        AfxMessageBox(BrowserString(IDS_TABLE_EMPTIED, "Table is Now Empty."), MB_OK | MB_ICONINFORMATION);
}

void CObjectOperations::NewRelationship(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    CRelationshipEditorDlg editor(nullptr, &TheApp().GetCatalog());
    editor.SetRelationship(context.Connection, nullptr);
    editor.DoModal();
}
