#include "ObjectOperationCalls.h"

#include "AppCommandRules.h"
#include "browser/ObjectOperations.h"

// OSTREL_OP_<Name> is defined for every operation the browser module
// defines (see app/shell/CMakeLists.txt).

namespace ObjectOperationCalls {

BOOL HasOperation(UINT id)
{
    switch (id) {
    case ID_SERVER_CONNECT:
#ifdef OSTREL_OP_Connect
        return TRUE;
#else
        return FALSE;
#endif
    case ID_SERVER_DISCONNECT:
#ifdef OSTREL_OP_Disconnect
        return TRUE;
#else
        return FALSE;
#endif
    case ID_SERVER_REFRESH:
#ifdef OSTREL_OP_RefreshServer
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CREATE_DATABASE:
#ifdef OSTREL_OP_CreateDatabase
        return TRUE;
#else
        return FALSE;
#endif
    case ID_TABLE_EDITOR:
#ifdef OSTREL_OP_EditTableStructure
        return TRUE;
#else
        return FALSE;
#endif
    case ID_MANAGE_USERS:
#ifdef OSTREL_OP_ManageUsersAndGroups
        return TRUE;
#else
        return FALSE;
#endif
    case ID_IMPORT_WIZARD:
#ifdef OSTREL_OP_RunImportWizard
        return TRUE;
#else
        return FALSE;
#endif
    case ID_USER_OBJECTS:
#ifdef OSTREL_OP_EditUserObjects
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CREATE_VIEW:
#ifdef OSTREL_OP_CreateView
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CHANGE_PASSWORD:
#ifdef OSTREL_OP_ChangePassword
        return TRUE;
#else
        return FALSE;
#endif
    case ID_DUMP_TABLE:
#ifdef OSTREL_OP_DumpTable
        return TRUE;
#else
        return FALSE;
#endif
    case ID_EMPTY_TABLE:
#ifdef OSTREL_OP_EmptyTable
        return TRUE;
#else
        return FALSE;
#endif
    case ID_OPEN_TABLE_DATA:
#ifdef OSTREL_OP_OpenTableData
        return TRUE;
#else
        return FALSE;
#endif
    case ID_COPY_TABLE:
#ifdef OSTREL_OP_CopyTable
        return TRUE;
#else
        return FALSE;
#endif
    case ID_RENAME_TABLE:
#ifdef OSTREL_OP_RenameTable
        return TRUE;
#else
        return FALSE;
#endif
    case ID_DUMP_WIZARD:
#ifdef OSTREL_OP_RunDumpWizard
        return TRUE;
#else
        return FALSE;
#endif
    case ID_EXPORT_WIZARD:
#ifdef OSTREL_OP_RunExportWizard
        return TRUE;
#else
        return FALSE;
#endif
    case ID_TEXT_IMPORT_WIZARD:
#ifdef OSTREL_OP_RunTextImportWizard
        return TRUE;
#else
        return FALSE;
#endif
    case ID_PROPERTIES:
#ifdef OSTREL_OP_ShowProperties
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CHOOSE_WIZARD:
#ifdef OSTREL_OP_ChooseWizard
        return TRUE;
#else
        return FALSE;
#endif
    case ID_LOAD_DUMP:
#ifdef OSTREL_OP_LoadDump
        return TRUE;
#else
        return FALSE;
#endif
    case ID_RELOAD_DUMP:
#ifdef OSTREL_OP_LoadDump
        return TRUE;
#else
        return FALSE;
#endif
    case ID_ADD_COLUMN:
#ifdef OSTREL_OP_AddColumn
        return TRUE;
#else
        return FALSE;
#endif
    case ID_PRINT_STRUCTURE:
#ifdef OSTREL_OP_PrintStructure
        return TRUE;
#else
        return FALSE;
#endif
    case ID_EXPORT_TABLE:
#if defined(OSTREL_OP_ExportTable) && defined(OSTREL_OP_ExportDatabase)
        return TRUE;
#else
        return FALSE;
#endif
    default:
        return FALSE;
    }
}

BOOL Run(UINT id, HTREEITEM hItem)
{
    [[maybe_unused]] CObjectOperations ops;
    switch (id) {
    case ID_SERVER_CONNECT:
#ifdef OSTREL_OP_Connect
        ops.Connect(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_SERVER_DISCONNECT:
#ifdef OSTREL_OP_Disconnect
        ops.Disconnect(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_SERVER_REFRESH:
#ifdef OSTREL_OP_RefreshServer
        ops.RefreshServer(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CREATE_DATABASE:
#ifdef OSTREL_OP_CreateDatabase
        ops.CreateDatabase(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_TABLE_EDITOR:
#ifdef OSTREL_OP_EditTableStructure
        ops.EditTableStructure(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_MANAGE_USERS:
#ifdef OSTREL_OP_ManageUsersAndGroups
        ops.ManageUsersAndGroups(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_IMPORT_WIZARD:
#ifdef OSTREL_OP_RunImportWizard
        ops.RunImportWizard(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_USER_OBJECTS:
#ifdef OSTREL_OP_EditUserObjects
        ops.EditUserObjects(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CREATE_VIEW:
#ifdef OSTREL_OP_CreateView
        ops.CreateView(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CHANGE_PASSWORD:
#ifdef OSTREL_OP_ChangePassword
        ops.ChangePassword(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_DUMP_TABLE:
#ifdef OSTREL_OP_DumpTable
        ops.DumpTable(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_EMPTY_TABLE:
#ifdef OSTREL_OP_EmptyTable
        ops.EmptyTable(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_OPEN_TABLE_DATA:
#ifdef OSTREL_OP_OpenTableData
        ops.OpenTableData(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_COPY_TABLE:
#ifdef OSTREL_OP_CopyTable
        ops.CopyTable(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_RENAME_TABLE:
#ifdef OSTREL_OP_RenameTable
        ops.RenameTable(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_DUMP_WIZARD:
#ifdef OSTREL_OP_RunDumpWizard
        ops.RunDumpWizard(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_EXPORT_WIZARD:
#ifdef OSTREL_OP_RunExportWizard
        ops.RunExportWizard(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_TEXT_IMPORT_WIZARD:
#ifdef OSTREL_OP_RunTextImportWizard
        ops.RunTextImportWizard(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_PROPERTIES:
#ifdef OSTREL_OP_ShowProperties
        ops.ShowProperties(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_CHOOSE_WIZARD:
#ifdef OSTREL_OP_ChooseWizard
        ops.ChooseWizard(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_LOAD_DUMP:
#ifdef OSTREL_OP_LoadDump
        ops.LoadDump(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_RELOAD_DUMP:
#ifdef OSTREL_OP_LoadDump
        ops.LoadDump(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_ADD_COLUMN:
#ifdef OSTREL_OP_AddColumn
        ops.AddColumn(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    case ID_PRINT_STRUCTURE:
#ifdef OSTREL_OP_PrintStructure
        ops.PrintStructure(hItem);
        return TRUE;
#else
        return FALSE;
#endif
    default:
        return FALSE;
    }
}

void OpenTableData([[maybe_unused]] HTREEITEM hItem)
{
#ifdef OSTREL_OP_OpenTableData
    CObjectOperations ops;
    ops.OpenTableData(hItem);
#endif
}

void CopyTablesTo([[maybe_unused]] HTREEITEM hTable, [[maybe_unused]] HTREEITEM hFolder)
{
#ifdef OSTREL_OP_CopyTablesTo
    CObjectOperations ops;
    ops.CopyTablesTo(hTable, hFolder);
#endif
}

void CopyDatabaseTo([[maybe_unused]] HTREEITEM hDatabase, [[maybe_unused]] HTREEITEM hFolder)
{
#ifdef OSTREL_OP_CopyDatabaseTo
    CObjectOperations ops;
    ops.CopyDatabaseTo(hDatabase, hFolder);
#endif
}

} // namespace ObjectOperationCalls
