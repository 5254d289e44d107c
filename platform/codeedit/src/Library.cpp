// The library's entry points, reached by ordinal: the window class
// registration and the key bindings every editor of the process shares.
#include "Editor.h"
#include "Popups.h"

#include "base/Library.h"

#include <vector>

namespace codeedit {

namespace {

struct Binding {
    CE_KEYCHORD chord;
    int command;
};

std::vector<Binding>& Bindings()
{
    static std::vector<Binding> bindings;
    return bindings;
}

int g_registered = 0;

} // namespace

int BoundCommand(BYTE modifiers, BYTE key, BYTE modifiers2, BYTE key2)
{
    for (const Binding& b : Bindings())
        if (b.chord.modifiers == modifiers && b.chord.key == key && b.chord.modifiers2 == modifiers2 &&
            b.chord.key2 == key2)
            return b.command;
    return 0;
}

bool HasSecondKeys(BYTE modifiers, BYTE key)
{
    for (const Binding& b : Bindings())
        if (b.chord.modifiers == modifiers && b.chord.key == key && b.chord.key2 != 0)
            return true;
    return false;
}

} // namespace codeedit

using namespace codeedit;

extern "C" {

__attribute__((visibility("default"))) BOOL CodeEditRegister(DWORD version)
{
    if (version > CODEEDIT_VERSION)
        return FALSE;
    if (g_registered++)
        return TRUE;
    HINSTANCE module = OSTREL_THIS_MODULE();
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &Editor::Proc;
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = CODEEDIT_CLASS;
    if (!RegisterClassEx(&wc)) {
        g_registered = 0;
        return FALSE;
    }
    Popups::RegisterClasses(module);
    return TRUE;
}

__attribute__((visibility("default"))) BOOL CodeEditUnregister()
{
    if (g_registered == 0)
        return FALSE;
    if (--g_registered)
        return TRUE;
    HINSTANCE module = OSTREL_THIS_MODULE();
    Popups::UnregisterClasses(module);
    Bindings().clear();
    return UnregisterClass(CODEEDIT_CLASS, module);
}

__attribute__((visibility("default"))) BOOL CodeEditBindKey(const CE_KEYCHORD* chord, int command)
{
    if (!chord || !chord->key)
        return FALSE;
    for (Binding& b : Bindings()) {
        if (b.chord.modifiers == chord->modifiers && b.chord.key == chord->key &&
            b.chord.modifiers2 == chord->modifiers2 && b.chord.key2 == chord->key2) {
            b.command = command;
            return TRUE;
        }
    }
    Bindings().push_back({*chord, command});
    return TRUE;
}

} // extern "C"

ORDINAL_EXPORT_TABLE = {
    {CODEEDIT_ORD_REGISTER, reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CodeEditRegister))},
    {CODEEDIT_ORD_UNREGISTER, reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CodeEditUnregister))},
    {CODEEDIT_ORD_BINDKEY, reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CodeEditBindKey))},
    {0, nullptr},
};
