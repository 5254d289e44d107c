// Toolkit-wide state of the command bars that the foundation consults.
//
// The toolbars own these settings (their customise mode, the basic commands,
// the commands that may not get a shortcut key); they live here, below the
// bars, so that the command usage counter, the keyboard manager and the
// looks can ask without depending on the bars. Everything runs on the UI
// thread.
#pragma once

#include "base/List.h"
#include "base/Types.h"

typedef CList<UINT, UINT> CKitCommandList;

// True while the toolbars are being customised or a button is dragged.
BOOL KitIsCustomizeMode();
void KitSetCustomizeMode(BOOL bOn);

// The open Customize sheet's Toolbars list: a bar shown or hidden while the
// bars are customised ticks or clears its entry through this hook. The sheet
// sets it while it is open and clears it (null) when it closes.
class CWnd;
typedef void (*KitToolbarCheckHook)(CWnd* pBar, BOOL bCheck);
void KitSetToolbarCheckHook(KitToolbarCheckHook pHook);
KitToolbarCheckHook KitGetToolbarCheckHook();

// Commands the toolbars treat as basic; the usage counter never counts them.
CKitCommandList& KitBasicCommands();

// Commands that may not be assigned to keys; the keyboard manager clears
// them in the accelerator tables it loads.
CKitCommandList& KitNonAssignableCommands();

BOOL KitListHasCommand(const CKitCommandList& list, UINT nCmd);
