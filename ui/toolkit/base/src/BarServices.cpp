#include "kit/BarServices.h"

namespace {
BOOL g_bCustomizeMode = FALSE;
}

BOOL KitIsCustomizeMode() { return g_bCustomizeMode; }
void KitSetCustomizeMode(BOOL bOn) { g_bCustomizeMode = bOn; }

namespace {
KitToolbarCheckHook g_pToolbarCheckHook = nullptr;
}

void KitSetToolbarCheckHook(KitToolbarCheckHook pHook) { g_pToolbarCheckHook = pHook; }
KitToolbarCheckHook KitGetToolbarCheckHook() { return g_pToolbarCheckHook; }

CKitCommandList& KitBasicCommands()
{
    static CKitCommandList list;
    return list;
}

CKitCommandList& KitNonAssignableCommands()
{
    static CKitCommandList list;
    return list;
}

BOOL KitListHasCommand(const CKitCommandList& list, UINT nCmd) { return list.Find(nCmd) != nullptr; }
