// The shell's calls into the object operations. An operation the browser
// module does not define yet is answered here as missing: its command stays
// disabled and a call does nothing.
#pragma once

#include "mfc/Mfc.h"

namespace ObjectOperationCalls {

// Whether the object operation behind command id exists in this build.
BOOL HasOperation(UINT id);
// Runs the object operation of command id on the item; FALSE when the
// command has none or it is missing.
BOOL Run(UINT id, HTREEITEM hItem);

void OpenTableData(HTREEITEM hItem);
void CopyTablesTo(HTREEITEM hTable, HTREEITEM hFolder);
void CopyDatabaseTo(HTREEITEM hDatabase, HTREEITEM hFolder);

} // namespace ObjectOperationCalls
