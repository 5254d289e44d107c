// The enable rules of the application's commands: whether a command of the
// menus and toolbars can run, decided from the object tree's selection, the
// selected server's connection and its engine's capability masks. The
// application's update handlers gather the state and ask here, so the rules
// can be checked without a window.
#pragma once

#include "ShellIds.h"
#include "base/Types.h"


// What the rules look at.
struct AppCommandState {
    BOOL hasSelection = FALSE;     // the object tree has a selected node
    int kind = 0;                  // its kind, clamped (servers 100)
    BOOL hasConnection = FALSE;    // the selected server's entry has a connection object
    BOOL connected = FALSE;        // and it is connected
    int serverState = 0;           // the entry's state word
    DWORD caps1 = 0;               // the engine's masks (0 without a connection)
    DWORD caps2 = 0;
    BOOL catalogOpen = FALSE;      // the catalog is open or can be reopened
    BOOL queryViewActive = FALSE;  // the main tab view shows an editor or a query tab
};

// Whether command id is enabled in that state. Commands without a rule are
// always enabled.
BOOL IsAppCommandEnabled(UINT id, const AppCommandState& state);

// Whether the command has an update rule here at all.
BOOL HasAppCommandRule(UINT id);
