// Returning the window system to its start state, for tests.
#include "core/Reset.h"

#include "core/Activation.h"
#include "core/Hooks.h"
#include "core/MessageLoop.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "input/Cursor.h"
#include "input/KeyState.h"
#include "input/Tracking.h"
#include "paint/Dc.h"
#include "paint/Surfaces.h"
#include "win/Window.h"

namespace core {

void ResetThread()
{
    ThreadState& t = Thread();
    DWORD me = t.threadId;
    // Top-level windows first (their children and owned windows go with
    // them), then message-only windows.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<HWND> tops;
        for (Window* w : Desktop()->children)
            if (w->threadId == me)
                tops.push_back(w->handle);
        for (Window* w : MessageRoot()->children)
            if (w->threadId == me)
                tops.push_back(w->handle);
        if (tops.empty())
            break;
        for (HWND h : tops)
            DestroyWindow(h);
    }
    RemoveAllHooks();
    t.timers.clear();
    t.systemTimers.clear();
    t.focus = nullptr;
    t.active = nullptr;
    t.capture = nullptr;
    t.lastActive = nullptr;
    t.messageTime = 0;
    t.messagePos = 0;
    t.extraInfo = 0;
    SetAppActive(false);
    ClearQueue();
    input::ResetKeyState();
    input::ResetCursor();
    input::ResetTracking();
    input::ResetDoubleClick();
    paint::ForgetAllDCs();
    paint::ResetDesktop();
}

} // namespace core
