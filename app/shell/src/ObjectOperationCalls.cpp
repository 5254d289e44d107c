#include "ObjectOperationCalls.h"

#include "AppCommandRules.h"
#include "browser/ObjectOperations.h"

namespace ObjectOperationCalls {
namespace {

// The object operation behind each application command, run on a
// stack-built operations object as every object command is.
struct Operation {
    UINT id;
    void (*run)(CObjectOperations& ops, HTREEITEM hItem);
};

const Operation kOperations[] = {
    {ID_SERVER_CONNECT, [](CObjectOperations& ops, HTREEITEM h) { ops.Connect(h); }},
    {ID_SERVER_DISCONNECT, [](CObjectOperations& ops, HTREEITEM h) { ops.Disconnect(h); }},
    {ID_SERVER_REFRESH, [](CObjectOperations& ops, HTREEITEM h) { ops.RefreshServer(h); }},
    {ID_CREATE_DATABASE, [](CObjectOperations& ops, HTREEITEM h) { ops.CreateDatabase(h); }},
    {ID_TABLE_EDITOR, [](CObjectOperations& ops, HTREEITEM h) { ops.EditTableStructure(h); }},
    {ID_MANAGE_USERS, [](CObjectOperations& ops, HTREEITEM h) { ops.ManageUsersAndGroups(h); }},
    {ID_IMPORT_WIZARD, [](CObjectOperations& ops, HTREEITEM h) { ops.RunImportWizard(h); }},
    {ID_USER_OBJECTS, [](CObjectOperations& ops, HTREEITEM h) { ops.EditUserObjects(h); }},
    {ID_CREATE_VIEW, [](CObjectOperations& ops, HTREEITEM h) { ops.CreateView(h); }},
    {ID_CHANGE_PASSWORD, [](CObjectOperations& ops, HTREEITEM h) { ops.ChangePassword(h); }},
    {ID_DUMP_TABLE, [](CObjectOperations& ops, HTREEITEM h) { ops.DumpTable(h); }},
    {ID_EMPTY_TABLE, [](CObjectOperations& ops, HTREEITEM h) { ops.EmptyTable(h); }},
    {ID_OPEN_TABLE_DATA, [](CObjectOperations& ops, HTREEITEM h) { ops.OpenTableData(h); }},
    {ID_COPY_TABLE, [](CObjectOperations& ops, HTREEITEM h) { ops.CopyTable(h); }},
    {ID_RENAME_TABLE, [](CObjectOperations& ops, HTREEITEM h) { ops.RenameTable(h); }},
    {ID_DUMP_WIZARD, [](CObjectOperations& ops, HTREEITEM h) { ops.RunDumpWizard(h); }},
    {ID_EXPORT_WIZARD, [](CObjectOperations& ops, HTREEITEM h) { ops.RunExportWizard(h); }},
    {ID_TEXT_IMPORT_WIZARD, [](CObjectOperations& ops, HTREEITEM h) { ops.RunTextImportWizard(h); }},
    {ID_PROPERTIES, [](CObjectOperations& ops, HTREEITEM h) { ops.ShowProperties(h); }},
    {ID_CHOOSE_WIZARD, [](CObjectOperations& ops, HTREEITEM h) { ops.ChooseWizard(h); }},
    {ID_LOAD_DUMP, [](CObjectOperations& ops, HTREEITEM h) { ops.LoadDump(h); }},
    {ID_RELOAD_DUMP, [](CObjectOperations& ops, HTREEITEM h) { ops.LoadDump(h); }},
    {ID_ADD_COLUMN, [](CObjectOperations& ops, HTREEITEM h) { ops.AddColumn(h); }},
    {ID_PRINT_STRUCTURE, [](CObjectOperations& ops, HTREEITEM h) { ops.PrintStructure(h); }},
};

const Operation* Find(UINT id)
{
    for (const Operation& operation : kOperations) {
        if (operation.id == id)
            return &operation;
    }
    return nullptr;
}

} // namespace

BOOL HasOperation(UINT id)
{
    // Export acts on a table or a database, by the selected node's kind.
    return id == ID_EXPORT_TABLE || Find(id) != nullptr;
}

BOOL Run(UINT id, HTREEITEM hItem)
{
    const Operation* pOperation = Find(id);
    if (!pOperation)
        return FALSE;
    CObjectOperations ops;
    pOperation->run(ops, hItem);
    return TRUE;
}

void OpenTableData(HTREEITEM hItem)
{
    CObjectOperations ops;
    ops.OpenTableData(hItem);
}

void CopyTablesTo(HTREEITEM hTable, HTREEITEM hFolder)
{
    CObjectOperations ops;
    ops.CopyTablesTo(hTable, hFolder);
}

void CopyDatabaseTo(HTREEITEM hDatabase, HTREEITEM hFolder)
{
    CObjectOperations ops;
    ops.CopyDatabaseTo(hDatabase, hFolder);
}

} // namespace ObjectOperationCalls
