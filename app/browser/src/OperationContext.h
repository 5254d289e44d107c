// The context every object operation starts from: the database and server
// nodes above the item, the server's registry entry and its connection.
#pragma once

#include "mfc/Mfc.h"
#include "shell/ServerEntry.h"
#include "transfer/WizardPage.h"

class CSQLDB;

struct OperationContext {
    HTREEITEM hDatabase = nullptr;
    HTREEITEM hServer = nullptr;
    CString Database;
    DBServerEntry Entry;
    CSQLDB* Connection = nullptr;
};

// Finds the nodes (the database only when bNeedDatabase); a missing node
// shows the tree message and answers FALSE.
BOOL FindOperationContext(HTREEITEM hItem, BOOL bNeedDatabase, OperationContext& context);
// Selects the context's database; a failure shows the driver's text.
BOOL SelectContextDatabase(OperationContext& context);
// The outcome of a driver action: its text in a box with the icon when it failed.
void ShowFailure(const CString& message, UINT nIcon = MB_ICONEXCLAMATION);
// The catalog, the context's connection, its server and the installation
// folder, as the transfer wizards' runners take them.
TransferContext TransferTarget(const OperationContext& context);
