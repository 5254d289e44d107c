// The cursor: its position, the standard shapes, SetCursor, ShowCursor and
// ClipCursor.
#include "input/Cursor.h"
#include "win/Icons.h"

#include "base/Kernel.h"
#include "display/Display.h"
#include "win/Input.h"
#include "win/Metrics.h"

#include <atomic>
#include <mutex>

namespace input {

namespace {

std::atomic<uint64_t> cursor{0};
std::atomic<bool> cursorKnown{false};

uint64_t Pack(POINT p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

POINT Unpack(uint64_t v)
{
    return POINT{static_cast<LONG>(static_cast<int32_t>(v >> 32)), static_cast<LONG>(static_cast<int32_t>(v))};
}

// The standard cursors are handles of their own: distinct addresses that
// no drawing-side object can have.
constexpr int kStandardIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr int kStandardCount = sizeof(kStandardIds) / sizeof(kStandardIds[0]);
char standardCursors[kStandardCount];

HCURSOR current = nullptr;
int showCount = 0;
bool clipped = false;
RECT clip{};

} // namespace

POINT CursorPos()
{
    // The display knows where the pointer starts; only its own thread asks
    // (a post from a worker thread must not bring the display up).
    if (!cursorKnown.load() && GetCurrentThreadId() == display::EventLoopThreadId())
        SetCursorPosition(display::Current().initialCursorPos());
    return Unpack(cursor.load());
}

void SetCursorPosition(POINT pt)
{
    cursor.store(Pack(pt));
    cursorKnown.store(true);
}

POINT ClipToCursorRect(POINT pt)
{
    if (!clipped)
        return pt;
    if (pt.x < clip.left)
        pt.x = clip.left;
    if (pt.x >= clip.right)
        pt.x = clip.right - 1;
    if (pt.y < clip.top)
        pt.y = clip.top;
    if (pt.y >= clip.bottom)
        pt.y = clip.bottom - 1;
    return pt;
}

int StandardCursorId(HCURSOR c)
{
    auto* p = reinterpret_cast<char*>(c);
    if (p >= standardCursors && p < standardCursors + kStandardCount)
        return kStandardIds[p - standardCursors];
    return 0;
}

HCURSOR CurrentCursor()
{
    return current;
}

bool CursorHidden()
{
    return showCount < 0;
}

void ResetCursor()
{
    current = nullptr;
    showCount = 0;
    clipped = false;
    cursorKnown.store(false);
}

} // namespace input

using namespace input;

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (!hInstance && IS_INTRESOURCE(lpCursorName)) {
        int id = LOWORD(reinterpret_cast<ULONG_PTR>(lpCursorName));
        for (int i = 0; i < kStandardCount; ++i)
            if (kStandardIds[i] == id)
                return reinterpret_cast<HCURSOR>(&standardCursors[i]);
    }
    if (!hInstance) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // A module's own cursor, through the resource loader.
    return static_cast<HCURSOR>(LoadImage(hInstance, lpCursorName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = current;
    current = hCursor;
    if (old != hCursor && showCount >= 0)
        display::Current().setCursorShape(hCursor);
    return old;
}

HCURSOR GetCursor()
{
    return current;
}

int ShowCursor(BOOL bShow)
{
    bool wasShown = showCount >= 0;
    showCount += bShow ? 1 : -1;
    bool shown = showCount >= 0;
    if (shown != wasShown)
        display::Current().setCursorShape(shown ? current : nullptr);
    return showCount;
}

BOOL ClipCursor(const RECT* lpRect)
{
    if (!lpRect) {
        clipped = false;
        return TRUE;
    }
    clip = *lpRect;
    clipped = true;
    POINT p = CursorPos();
    POINT q = ClipToCursorRect(p);
    if (p.x != q.x || p.y != q.y)
        SetCursorPos(q.x, q.y);
    return TRUE;
}

BOOL GetClipCursor(LPRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    if (clipped) {
        *lpRect = clip;
    } else {
        int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
        int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
        *lpRect = RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    return TRUE;
}
