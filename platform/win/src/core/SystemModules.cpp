// The calls of the window system that programs look up by name at run time
// in the system's modules (USER32, WINMM, SHELL32), registered under those
// names when the library loads (base/Library.h).
#include "base/Library.h"
#include "win/FileInfo.h"
#include "win/KeyboardLayout.h"
#include "win/Layered.h"
#include "win/Metrics.h"
#include "win/Sound.h"
#include "win/Window.h"

namespace {

// Through the generic function type, which any function pointer may take.
template <class F>
FARPROC Proc(F* f)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

const SystemExport kUser32[] = {
    {"UpdateLayeredWindow", Proc(&UpdateLayeredWindow)},
    {"SetLayeredWindowAttributes", Proc(&SetLayeredWindowAttributes)},
    {"GetLayeredWindowAttributes", Proc(&GetLayeredWindowAttributes)},
    {"MonitorFromWindow", Proc(&MonitorFromWindow)},
    {"MonitorFromPoint", Proc(&MonitorFromPoint)},
    {"MonitorFromRect", Proc(&MonitorFromRect)},
    {"GetMonitorInfoA", Proc(&GetMonitorInfo)},
    {"GetMonitorInfo", Proc(&GetMonitorInfo)},
    {"EnumDisplayMonitors", Proc(&EnumDisplayMonitors)},
    {"ToAsciiEx", Proc(&ToAsciiEx)},
    {"GetKeyboardLayout", Proc(&GetKeyboardLayout)},
    {"MessageBeep", Proc(&MessageBeep)},
    {nullptr, nullptr},
};

const SystemExport kWinmm[] = {
    {"PlaySoundA", Proc(&PlaySound)},
    {"PlaySound", Proc(&PlaySound)},
    {"sndPlaySoundA", Proc(&sndPlaySound)},
    {nullptr, nullptr},
};

const SystemExport kShell32[] = {
    {"SHGetFileInfoA", Proc(&SHGetFileInfo)},
    {"SHGetFileInfo", Proc(&SHGetFileInfo)},
    {nullptr, nullptr},
};

struct Registrar {
    Registrar()
    {
        HMODULE self = OSTREL_THIS_MODULE();
        RegisterSystemModule("USER32.DLL", self, kUser32);
        RegisterSystemModule("WINMM.DLL", self, kWinmm);
        RegisterSystemModule("SHELL32.DLL", self, kShell32);
    }
} registrar;

} // namespace
