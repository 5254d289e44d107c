// The bridge to Qt: one small interface with two backends.
//
// On screen (Qt's xcb platform) every top-level window is a frameless
// native window showing the window's own pixels; our caption and frame are
// drawn and hit-tested like any other part of the window, and moving or
// resizing is handed to the desktop's window manager. Headless, there are no
// native windows at all: the top-level windows are composed into one desktop
// image on demand. Both backends run the same window system above them; the
// backend only shows pixels and delivers input, which it turns into queued
// input (never into direct calls of window procedures).
//
// The window system measures in device pixels. On a scaled desktop Qt
// measures in device-independent pixels: the screen backend maps geometry
// and input between the two, draws the surfaces one to one into the
// native windows, and reports the scale as the screen's resolution
// (LOGPIXELSX/Y 192 at twice the size), which the metrics and stock fonts
// follow. Keyboard input keeps the keys' own messages and carries the text
// the layout, AltGr, dead keys, the compose key or an input method made.
#pragma once

#include "base/Types.h"
#include "win/Application.h"

#include <QRect>
#include <QString>

#include <mutex>

#include <memory>
#include <vector>

namespace core {
class Window;
}

namespace display {

struct Monitor {
    RECT rect{};
    RECT work{};
    int bitsPerPixel = 32;
    bool primary = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool onScreen() const = 0;

    // -- top-level windows -----------------------------------------------------
    virtual void windowCreated(core::Window* top) {}
    virtual void windowDestroyed(core::Window* top) {}
    // Shown or hidden (a minimized window is hidden from the display too).
    virtual void windowShown(core::Window* top, bool shown) {}
    // Its position or size changed (the surface is already resized).
    virtual void windowMoved(core::Window* top) {}
    // The z-order of the top-level windows changed.
    virtual void zOrderChanged() {}
    virtual void windowActivated(core::Window* top) {}
    // Pixels of the surface changed in `dirty` (surface coordinates).
    virtual void flush(core::Window* top, const QRect& dirty) {}
    // The caption text changed (the desktop's task list shows it).
    virtual void titleChanged(core::Window* top) {}
    // The window's or its class's icon changed (the taskbar shows it).
    virtual void iconChanged(core::Window* top) {}
    // The smallest and largest size the user may give the window
    // (WM_GETMINMAXINFO's track sizes); the window manager keeps to them.
    virtual void sizeLimitsChanged(core::Window* top, SIZE minimum, SIZE maximum) {}

    // -- moving and sizing by the window manager ---------------------------------
    // FALSE when the desktop cannot do it; the window system then runs its
    // own tracking loop.
    virtual bool startSystemMove(core::Window* top) { return false; }
    virtual bool startSystemResize(core::Window* top, int hitTest) { return false; }

    // -- the mouse ---------------------------------------------------------------
    // Where the pointer is when the program starts (later the input tells).
    virtual POINT initialCursorPos() const { return POINT{0, 0}; }
    // Moves the real pointer (SetCursorPos).
    virtual void setCursorPos(POINT pt) {}
    // shape: an IDC_ number, 0 for none (hidden), or -1 with an image cursor.
    virtual void setCursorShape(HCURSOR cursor) {}
    virtual void grabMouse(core::Window* top, bool grab) {}

    // -- the keyboard --------------------------------------------------------------
    // The caret was created or moved: an input method's candidate window
    // follows it.
    virtual void caretMoved() {}

    // -- screens ------------------------------------------------------------------
    virtual std::vector<Monitor> monitors() const = 0;

    virtual void beep() {}

    // Waits at most timeoutMs (-1: until woken) for display events and hands
    // them to the queue; 0 only polls.
    virtual void waitForEvents(int timeoutMs) = 0;
};

// The backend of this run: chosen by win::Application::displayMode() on
// first use, or the one a test installed.
Backend& Current();
// Replaces the backend (the headless desktop of the tests); null goes back
// to the default one.
void Install(std::unique_ptr<Backend> backend);

// A QGuiApplication exists (created with the right platform when the
// program did not create one), so that fonts and images work.
void EnsureApplication();
// Whether a Qt platform plug-in shows nothing (offscreen, minimal).
bool HeadlessPlatform(const QString& name);
// Serializes the start-up of the display.
std::recursive_mutex& StartLock();

// The thread that runs Qt's event loop (0 before there is one).
DWORD EventLoopThreadId();
// Makes a waitForEvents of the event-loop thread return. Any thread.
void WakeEventLoop();

// The program is ending and Qt's application goes before it: the native
// windows go, and from here on the window system runs on a backend without
// a display (the last monitors kept), and no Qt application is made again.
void End();

std::unique_ptr<Backend> MakeHeadlessBackend(int width, int height);
std::unique_ptr<Backend> MakeScreenBackend();

} // namespace display
