// The shell's calls into the object operations: the application commands
// that act on the tree's selected node, each run on a stack-built
// CObjectOperations.
#pragma once

#include "mfc/Mfc.h"

namespace ObjectOperationCalls {

// Whether command id is one of the object operations.
BOOL HasOperation(UINT id);
// Runs the object operation of command id on the item; FALSE when the
// command has none or it is missing.
BOOL Run(UINT id, HTREEITEM hItem);

void OpenTableData(HTREEITEM hItem);
void CopyTablesTo(HTREEITEM hTable, HTREEITEM hFolder);
void CopyDatabaseTo(HTREEITEM hDatabase, HTREEITEM hFolder);

} // namespace ObjectOperationCalls
