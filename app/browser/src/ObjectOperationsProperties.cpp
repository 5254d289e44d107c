// The object operations behind Properties, the column changes, the branch
// refresh and the wizard choice, and the copies by drag and drop.
#include "browser/ObjectOperations.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "OperationContext.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectDialogs.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "editors/GroupPropertiesDlg.h"
#include "editors/TableProperties.h"
#include "transfer/WizardRunners.h"
#include "shell/LogHistoryDlg.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"

namespace {

CTreeCtrl* Tree() { return TheApp().GetObjectTree(); }

// The transfer engine's lines in the Log History dialog.
void ShowTransferLog(const CStringArray& messages)
{
    CLogHistoryDlg log;
    for (int i = 0; i < messages.GetSize(); ++i)
        log.AddLine(messages[i]);
    log.DoModal();
}

} // namespace

void CObjectOperations::ShowProperties(HTREEITEM hItem)
{
    if (!hItem)
        return;
    switch (ClampNodeKind(long(Tree()->GetItemData(hItem)))) {
    case kTable: EditTableProperties(hItem); break;
    case kUser: EditUserPrivileges(hItem); break;
    case kGroup: EditGroupProperties(hItem); break;
    default: break;
    }
}

void CObjectOperations::EditTableProperties(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    CDBTableDef table;
    ActionResult loaded =
        objectactions::LoadTable(*context.Connection, context.Database, Tree()->GetItemText(hItem), DBTABLE_FILL_COLUMNS, table);
    if (!loaded.Ok) {
        ShowFailure(loaded.Message);
        return;
    }
    CTableProperties sheet;
    sheet.SetTable(context.Connection, table, FALSE, -1);
    sheet.DoModal();
    const CDBTableDef& edited = sheet.GetTableDef();
    const CString label = objectactions::MakeLabel(*context.Connection, edited.m_strSchema, edited.m_strName);
    if (!label.IsEmpty() && label != Tree()->GetItemText(hItem))
        Tree()->SetItemText(hItem, label);
}

void CObjectOperations::EditUserPrivileges(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    CPrivilegeManagerDlg dialog(context.Connection, Tree()->GetItemText(hItem));
    dialog.DoModal();
}

void CObjectOperations::EditGroupProperties(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    CGroupPropertiesDlg dialog(context.Connection, Tree()->GetItemText(hItem));
    dialog.DoModal();
}

void CObjectOperations::AlterColumn(HTREEITEM hItem)
{
    // Without a column name there is nothing to change.
    (void)hItem;
}

void CObjectOperations::AlterColumn(HTREEITEM hItem, const CString& columnName)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    CDBTableDef table;
    ActionResult loaded =
        objectactions::LoadTable(*context.Connection, context.Database, Tree()->GetItemText(hItem), DBTABLE_FILL_COLUMNS, table);
    if (!loaded.Ok) {
        ShowFailure(loaded.Message);
        return;
    }
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        if (table.m_pFields[i].Name != columnName)
            continue;
        DBTableColumnInfo column = table.m_pFields[i];
        CColumnPropertiesDlg dialog(context.Connection, &table, &column, CColumnPropertiesDlg::ChangeColumn);
        if (dialog.DoModal() != IDOK)
            continue;
        ActionResult changed = objectactions::AlterColumn(*context.Connection, table, columnName, column);
        if (!changed.Ok)
            ShowFailure(changed.Message);
        TheApp().WriteServerSQL(changed.SQL);
    }
}

void CObjectOperations::RefreshBranch(HTREEITEM hItem)
{
    RefreshFolder(hItem);
}

int CObjectOperations::RefreshFolder(HTREEITEM hItem)
{
    if (!hItem)
        return 0;
    const int kind = ClampNodeKind(long(Tree()->GetItemData(hItem)));
    if (kind == kNone)
        return 0;
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return 0;
    COstrelApp& app = TheApp();
    switch (kind) {
    case kDatabasesFolder: DeleteChildItems(hItem); app.FillDatabaseNodes(context.Entry, hItem); return 1;
    case kTablesFolder: DeleteChildItems(hItem); app.FillTableNodes(context.Entry, hItem); return 1;
    case kUsersFolder: DeleteChildItems(hItem); app.FillUserNodes(context.Entry, hItem); return 1;
    case kViewsFolder: DeleteChildItems(hItem); app.FillViewNodes(context.Entry, hItem); return 1;
    case kGroupsFolder: DeleteChildItems(hItem); app.FillGroupNodes(context.Entry, hItem); return 1;
    default: return 0;
    }
}

void CObjectOperations::DeleteChildItems(HTREEITEM hItem)
{
    CTreeCtrl* pTree = Tree();
    if (!pTree || !hItem)
        return;
    while (HTREEITEM hChild = pTree->GetChildItem(hItem))
        pTree->DeleteItem(hChild);
}

void CObjectOperations::ChooseWizard(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    // Any finished wizard may have changed the server's objects.
    if (::ChooseAndRunWizard(TransferTarget(context), AfxGetMainWnd()) != IDCANCEL &&
        TheApp().Settings().AllwaysRefresh)
        RefreshServer(context.hServer);
}

// -- printing from the tree and copies by drag and drop -------------------------------------------------------

void CObjectOperations::PrintStructure(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    const CString table = Tree()->GetItemText(hItem);
    CPrintDialog dialog(FALSE, PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    CDC dc;
    if (!dc.Attach(dialog.GetPrinterDC()))
        return;
    if (dc.StartDoc(table) > 0) {
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        PrintTableStructure(&dc, &info, context.Connection, context.Database, table);
    }
    dc.DeleteDC();
}

void CObjectOperations::CopyTablesTo(HTREEITEM hTable, HTREEITEM hTablesFolder)
{
    OperationContext source, target;
    if (!FindOperationContext(hTable, TRUE, source) || !FindOperationContext(hTablesFolder, TRUE, target))
        return;
    const BOOL bData = AfxMessageBox(BrowserString(IDS_ASK_COPY_DATA, "Copy Table Data (If NO only structure will be copied) ?"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    CWaitCursor wait;
    CStringArray messages;
    ActionResult result = objectactions::CopyTableTo(&TheApp().GetCatalog(), *source.Connection, source.Database,
                                                     Tree()->GetItemText(hTable), *target.Connection, target.Database,
                                                     bData, &messages);
    AfxMessageBox(result.Ok ? BrowserString(IDS_TABLES_TRANSFERRED, "Table(s) successfully transfered") : result.Message,
                  MB_OK | MB_ICONINFORMATION);
    ShowTransferLog(messages);
    if (TheApp().Settings().AllwaysRefresh)
        RefreshBranch(hTablesFolder);
}

void CObjectOperations::CopyDatabaseTo(HTREEITEM hDatabase, HTREEITEM hDatabasesFolder)
{
    OperationContext source, target;
    if (!FindOperationContext(hDatabase, FALSE, source) || !FindOperationContext(hDatabasesFolder, FALSE, target))
        return;
    const BOOL bData = AfxMessageBox(BrowserString(IDS_ASK_COPY_DATA, "Copy Table Data (If NO only structure will be copied) ?"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    CWaitCursor wait;
    CStringArray messages;
    ActionResult result = objectactions::CopyDatabaseTo(&TheApp().GetCatalog(), *source.Connection, *target.Connection,
                                                        Tree()->GetItemText(hDatabase), bData, &messages);
    AfxMessageBox(result.Ok ? BrowserString(IDS_TABLES_TRANSFERRED, "Table(s) successfully transfered") : result.Message,
                  MB_OK | MB_ICONINFORMATION);
    ShowTransferLog(messages);
    if (TheApp().Settings().AllwaysRefresh)
        RefreshBranch(hDatabasesFolder);
}
