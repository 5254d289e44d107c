// The object behind a window handle, and the walks over the window tree.
//
// A Window lives in a tree: the desktop at the root, top-level windows as
// its children, child windows below them. Each list of children is kept in
// z-order, topmost first. A window's rectangle is kept in its parent's client
// coordinates (for top-level windows: screen coordinates), its client
// rectangle in its own window coordinates, so that moving a parent moves
// nothing below it.
//
// Lifetime: DestroyWindow takes the handle out of the table at once, so the
// handle fails from then on; the object itself stays until no call that is
// still running on it (a procedure that destroyed its own window) holds a
// WindowRef, and is freed then.
#pragma once

#include "base/Geometry.h"
#include "base/Kernel.h"
#include "base/Types.h"
#include "win/Window.h"

#include <QRegion>

#include <memory>
#include <string>
#include <vector>

namespace gdi {
class Surface;
}

namespace nonclient {
struct ScrollBars;
}

namespace core {

class WindowClass;
class ThreadQueue;
struct TopLevel;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;  // a child window's id lives here, as on Windows
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    DWORD threadId = 0;
    std::shared_ptr<ThreadQueue> queue;

    // -- the tree ----------------------------------------------------------
    Window* parent = nullptr;  // the desktop for top-level windows
    Window* owner = nullptr;   // top-level windows only
    std::vector<Window*> children;  // z-order, topmost first
    RECT rect{};    // in the parent's client coordinates
    RECT client{};  // in this window's coordinates

    // -- state ---------------------------------------------------------------
    bool destroying = false;  // DestroyWindow has begun
    bool destroyed = false;   // the handle is gone
    bool created = false;     // WM_CREATE answered
    int refs = 0;             // WindowRefs held by running calls
    bool isDesktop = false;
    bool isMessageRoot = false;  // the parent of HWND_MESSAGE windows

    // -- painting --------------------------------------------------------------
    QRegion update;             // needs painting, window coordinates
    bool needErase = false;     // WM_ERASEBKGND still due for `update`
    bool needFrame = false;     // WM_NCPAINT still due
    bool internalPaint = false; // RDW_INTERNALPAINT: a WM_PAINT without a region
    unsigned paintSerial = 0;   // counts BeginPaint and validations
    bool paintPending = false;  // counted among the windows waiting for WM_PAINT
    QRegion shape;              // SetWindowRgn, window coordinates
    bool hasShape = false;
    HDC ownDC = nullptr;        // CS_OWNDC

    // -- placement -------------------------------------------------------------
    RECT normalRect{};     // the restored rectangle (parent coordinates)
    POINT minPos{-1, -1};
    POINT maxPos{-1, -1};
    bool restoreMaximized = false;  // a minimized window that was maximized
    bool sizeMoveSent = false;      // WM_SIZE/WM_MOVE sent at least once
    // An overlapped top-level window gets its first WM_SIZE and WM_MOVE when
    // it is first shown, not at creation.
    bool sizeMoveAtShow = false;
    bool hiddenByOwner = false;     // hidden because its owner was minimized

    // -- the non-client area -----------------------------------------------------
    std::unique_ptr<nonclient::ScrollBars> scroll;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    bool frameActive = false;   // the caption is drawn active (WM_NCACTIVATE)
    bool flashInverted = false;
    DWORD uiState = 0;          // UISF_* bits
    int pressedButton = 0;      // caption button drawn pushed (HT code), 0 none

    // -- top-level windows ---------------------------------------------------------
    std::unique_ptr<TopLevel> top;

    // -- properties ----------------------------------------------------------------
    struct Prop {
        std::string name;  // lower case; empty when atom is set
        ATOM atom = 0;
        HANDLE data = nullptr;
    };
    std::vector<Prop> props;

    // -- questions -------------------------------------------------------------------
    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool isTopLevel() const { return parent && parent->isDesktop; }
    bool visibleBit() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool iconic() const { return (style & WS_MINIMIZE) != 0; }
    bool zoomed() const { return (style & WS_MAXIMIZE) != 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

// The pixels and display state of a top-level window.
struct TopLevel {
    TopLevel();
    ~TopLevel();
    std::unique_ptr<gdi::Surface> surface;
    void* native = nullptr;  // the display backend's window, if any
    bool shownOnDisplay = false;
};

// Keeps a window object alive while a call runs on it.
class WindowRef {
public:
    explicit WindowRef(Window* w);
    ~WindowRef();
    WindowRef(const WindowRef&) = delete;
    WindowRef& operator=(const WindowRef&) = delete;
    Window* get() const { return m_window; }
    Window* operator->() const { return m_window; }
    // Still a live window (not destroyed while the call ran).
    bool alive() const { return m_window && !m_window->destroyed; }

private:
    Window* m_window;
};

// -- handles -----------------------------------------------------------------
// The live window behind a handle, or null (and ERROR_INVALID_WINDOW_HANDLE
// set when `setError`). Null and the pseudo handles give null too.
Window* FromHandle(HWND hwnd, bool setError = true);
// Registers a new window and answers its handle (never one used before).
HWND AddHandle(Window* w);
// Takes the handle out: lookups fail from now on.
void RemoveHandle(Window* w);
// Frees the object once destroyed and no longer referenced.
void ReleaseIfDone(Window* w);
// The thread queue that owns a handle, usable from any thread.
std::shared_ptr<ThreadQueue> QueueOfHandle(HWND hwnd);
// Every live window, for the tests' clean-up.
std::vector<HWND> AllHandles();

// -- the roots ---------------------------------------------------------------
Window* Desktop();
Window* MessageRoot();
// Resizes the desktop window to the primary monitor (monitors changed).
void UpdateDesktopRect();
// Sends WM_SYSCOLORCHANGE to every top-level window and has them drawn
// again: the drawing side calls it after SetSysColors.
void BroadcastSysColorChange();

// -- walks -------------------------------------------------------------------
// The top-level window above w (w itself when top-level); null for the
// roots and for message-only windows.
Window* TopLevelOf(Window* w);
// w's window and client rectangles in screen coordinates.
RECT ScreenWindowRect(const Window* w);
RECT ScreenClientRect(const Window* w);
POINT ClientOrigin(const Window* w);  // screen coordinates
POINT WindowOrigin(const Window* w);  // screen coordinates
// w's window origin relative to its top-level window's window origin.
QPoint OffsetInTop(const Window* w);
// WS_VISIBLE on w and every ancestor below the desktop.
bool ReallyVisible(const Window* w);
bool IsDescendant(const Window* ancestor, const Window* w);
// Z-order editing within a parent's list.
void Unlink(Window* w);
void LinkAt(Window* parent, Window* w, size_t index);
size_t IndexInParent(const Window* w);
// w and every descendant, parents first.
void CollectTree(Window* w, std::vector<Window*>& out);

} // namespace core
