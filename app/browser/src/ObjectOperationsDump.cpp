// The object operations that dump, load and export objects, open a table's
// rows and start the data wizards.
#include "browser/ObjectOperations.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "OperationContext.h"
#include "browser/ObjectActions.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "shell/HtmlPropertiesDlg.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "query/SQLMacroExpander.h"
#include "transfer/HtmlWriter.h"
#include "transfer/DataDefinition.h"
#include "transfer/DataTransfer.h"
#include "transfer/TextExportDlg.h"
#include "transfer/WizardRunners.h"
#include "transfer/TextDefinition.h"

namespace {

CTreeCtrl* Tree() { return TheApp().GetObjectTree(); }

void LogIfEnabled(const CString& line)
{
    if (TheApp().Settings().EnableLog)
        TheApp().WriteLog(line);
}

const DWORD kFileFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;

CString ExportFilter()
{
    return BrowserString(IDS_FILTER_TEXT, "Text Files (*.txt)|*.txt|") +
           BrowserString(IDS_FILTER_HTML, "HTML Documents (*.html)|*.html|") +
           BrowserString(IDS_FILTER_XML, "XML Documents (*.xml)|*.xml|");
}

} // namespace

void CObjectOperations::DumpTable(HTREEITEM hItem)
{
    if (!hItem)
        return;
    const BOOL bTable = ClampNodeKind(long(Tree()->GetItemData(hItem))) == kTable;
    OperationContext context;
    if (!FindOperationContext(hItem, bTable, context))
        return;
    if (!bTable) {
        context.hDatabase = hItem;
        context.Database = Tree()->GetItemText(hItem);
    }
    if (!SelectContextDatabase(context))
        return;
    CString file;
    file.Format("%s.sql", bTable ? Tree()->GetItemText(hItem) : context.Database);
    CFileDialog dialog(FALSE, "*.sql", file, kFileFlags, BrowserString(IDS_FILTER_SQL, "SQL/DDL Files (*.sql)|*.sql|"));
    if (dialog.DoModal() != IDOK)
        return;
    const BOOL bData = AfxMessageBox(BrowserString(IDS_ASK_COPY_DATA, "Copy Table Data (If NO only structure will be copied) ?"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    CDBExport request;
    objectactions::BuildDumpRequest(*context.Connection, request, dialog.GetPathName(), context.Database,
                                    bTable ? Tree()->GetItemText(hItem) : CString(), context.Entry.Server.ServerId, bData);
    CWaitCursor wait;
    ActionResult result = objectactions::DumpDatabase(&TheApp().GetCatalog(), *context.Connection, request);
    AfxMessageBox(result.Message, MB_OK | (result.Ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void CObjectOperations::LoadDump(HTREEITEM hItem)
{
    CFileDialog dialog(TRUE, "*.sql", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                       BrowserString(IDS_FILTER_SQL, "SQL/DDL Files (*.sql)|*.sql|"));
    if (dialog.DoModal() != IDOK)
        return;
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    if (ClampNodeKind(long(Tree()->GetItemData(hItem))) == kDatabase) {
        ActionResult selected = objectactions::SelectDatabase(*context.Connection, Tree()->GetItemText(hItem));
        if (!selected.Ok) {
            ShowFailure(selected.Message);
            LogIfEnabled(selected.Message);
            return;
        }
    }
    const CString path = dialog.GetPathName();
    CWaitCursor wait;
    objectactions::LoadReport report =
        objectactions::LoadScript(*context.Connection, path, [](int, const CString&, const CString& message) {
            ShowFailure(message);
            LogIfEnabled(message);
            return AfxMessageBox(BrowserString(IDS_ASK_CONTINUE_LOAD,
                                               "An error occurred in the process. Do you want to continue?"),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        });
    const CString summary = objectactions::DescribeLoad(path, report);
    AfxMessageBox(summary, MB_OK | (report.Opened && report.Failed == 0 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
    LogIfEnabled(summary);
    if (report.Opened && TheApp().Settings().AllwaysRefresh)
        RefreshServer(context.hServer);
}

void CObjectOperations::ExportTable(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    const CString label = Tree()->GetItemText(hItem);
    CDBQuery query;
    objectactions::BuildExportQuery(*context.Connection, context.Database, label, query);
    query.m_nServerId = context.Entry.Server.ServerId;
    CString title;
    title.Format(BrowserString(IDS_TABLE_DATA_TITLE, "Table Data for '%s'"), label);
    ExportQueryToFile(context.Connection, query, title);
}

void CObjectOperations::ExportQueryToFile(CSQLDB* pConnection, CDBQuery& query, const CString& title)
{
    CFileDialog dialog(FALSE, "*.txt", nullptr, kFileFlags, ExportFilter());
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CTextDefinition text;
    if (objectactions::ExportFormatOf(path) == objectactions::kExportText) {
        CTextExportDlg options;
        if (options.DoModal() != IDOK)
            return;
        options.GetOptions(text);
    }
    CHtmlOptions html;
    html.Title = title;
    html.Caption = BrowserString(IDS_QUERY_RESULTS, "Query Results");
    html.FileName = path;
    if (objectactions::ExportFormatOf(path) == objectactions::kExportHTML) {
        CHtmlPropertiesDlg properties(&html);
        if (properties.DoModal() != IDOK)
            return;
    }
    if (!pConnection)
        return;
    CWaitCursor wait;
    ActionResult result = objectactions::ExportQuery(&TheApp().GetCatalog(), *pConnection, query, path, text, html);
    if (!result.Ok) {
        ShowFailure(result.Message);
        return;
    }
    LogIfEnabled(result.Message);
    AfxMessageBox(result.Message, MB_OK | MB_ICONINFORMATION);
}

void CObjectOperations::ExportSavedQuery(const CString& name)
{
    CDBQuery query;
    if (!TheApp().GetCatalog().GetQuery(query, name)) {
        ShowFailure(TheApp().GetCatalog().GetErrorMessage());
        return;
    }
    query.m_strSQL = CSQLMacroExpander(query.m_strSQL).Expand();
    // The query runs on the server it was saved for, or the selected one.
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    for (int i = 0; i < servers.GetSize(); ++i)
        if (servers[i].Server.ServerId == query.m_nServerId && servers[i].Connection)
            pConnection = servers[i].Connection;
    ExportQueryToFile(pConnection, query, name);
}

// -- saved definitions ------------------------------------------------------------------

namespace {

// The connection of the server a definition was saved for; null when that
// server is not in the registry or not connected.
CSQLDB* DefinitionConnection(int nServerId)
{
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    for (int i = 0; i < servers.GetSize(); ++i)
        if (servers[i].Server.ServerId == nServerId)
            return servers[i].Connection;
    return nullptr;
}

} // namespace

// A saved definition runs again as its wizard's runner runs it after
// Finish: the processing dialog, then the outcome and the message list.
void CObjectOperations::RunTextDefinition(const CString& name)
{
    CTextDefinition definition;
    definition.Name = name;
    if (!TheApp().GetCatalog().GetTextDefinition(definition)) {
        AfxMessageBox(TheApp().GetCatalog().GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CProcessingProgress progress(AfxGetMainWnd());
    CDataTransfer engine(&TheApp().GetCatalog(), DefinitionConnection(definition.ServerId), &progress);
    const BOOL done = engine.ImportTextFile(definition, TRUE);
    if (TheApp().Settings().EnableLog)
        TheApp().WriteLog(done ? engine.GetResultMessage() : engine.GetErrorMessage());
    ShowTransferOutcome(engine, done, AfxGetMainWnd());
}

void CObjectOperations::RunDataDefinition(const CString& name)
{
    CDataDefinition definition;
    definition.Title = name;
    if (!TheApp().GetCatalog().GetDataDefinition(definition)) {
        AfxMessageBox(TheApp().GetCatalog().GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CSQLDB* pConnection = DefinitionConnection(definition.ServerId);
    if (!pConnection) {
        AfxMessageBox(BrowserString(IDS_DEFINITION_NO_SERVER,
                                    "The server of this definition is not registered or not connected."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CProcessingProgress progress(AfxGetMainWnd());
    CDataTransfer engine(&TheApp().GetCatalog(), pConnection, &progress);
    const BOOL done = engine.ImportDAO(definition, TRUE);
    if (TheApp().Settings().EnableLog)
        TheApp().WriteLog(done ? engine.GetResultMessage() : engine.GetErrorMessage());
    ShowTransferOutcome(engine, done, AfxGetMainWnd());
}

void CObjectOperations::ExportDatabase(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    context.Database = Tree()->GetItemText(hItem);
    if (!SelectContextDatabase(context))
        return;
    CString text;
    text.Format("Exporting Database %s", context.Database);
    AfxMessageBox(text, MB_OK);
}

void CObjectOperations::OpenTableData(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, TRUE, context) || !SelectContextDatabase(context))
        return;
    const BOOL bView = ClampNodeKind(long(Tree()->GetItemData(hItem))) == kView;
    CDBQuery query;
    objectactions::BuildTableDataQuery(*context.Connection, context.Database, Tree()->GetItemText(hItem), bView,
                                       context.Entry.Server.ServerId, TheApp().Settings().RowLimit, query);
    TheApp().RunQueryInDatasheet(query);
}

// The wizards run over the server the command found; their runners run the
// job after Finish and show its outcome. A finished import refreshes the
// server's branch when the settings ask for it.
TransferContext TransferTarget(const OperationContext& context)
{
    return TransferContext{&TheApp().GetCatalog(), context.Connection, context.Entry.Server.ServerId,
                           TheApp().GetInstallFolder()};
}

namespace {

BOOL Finished(INT_PTR result) { return result != IDCANCEL; }

} // namespace

void CObjectOperations::RunPHPGenerator(HTREEITEM hItem)
{
    OperationContext context;
    if (FindOperationContext(hItem, FALSE, context))
        ::RunWebScriptWizard(TransferTarget(context), AfxGetMainWnd());
}

void CObjectOperations::RunDumpWizard(HTREEITEM hItem)
{
    OperationContext context;
    if (FindOperationContext(hItem, FALSE, context))
        ::RunDumpWizard(TransferTarget(context), AfxGetMainWnd());
}

void CObjectOperations::RunExportWizard(HTREEITEM hItem)
{
    OperationContext context;
    if (FindOperationContext(hItem, FALSE, context))
        ::RunDataWizard(FALSE, TransferTarget(context), AfxGetMainWnd());
}

void CObjectOperations::RunImportWizard(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    if (Finished(::RunDataWizard(TRUE, TransferTarget(context), AfxGetMainWnd())) &&
        TheApp().Settings().AllwaysRefresh)
        RefreshServer(context.hServer);
}

void CObjectOperations::RunTextImportWizard(HTREEITEM hItem)
{
    OperationContext context;
    if (!FindOperationContext(hItem, FALSE, context))
        return;
    if (Finished(::RunTextImportWizard(TransferTarget(context), AfxGetMainWnd())) &&
        TheApp().Settings().AllwaysRefresh)
        RefreshServer(context.hServer);
}
