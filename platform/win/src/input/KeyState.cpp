// Key state: the physical state (as the user holds the keys) and each
// thread's state (as of the input it retrieved).
#include "input/KeyState.h"

#include "input/Cursor.h"
#include "win/Input.h"
#include "win/Messages.h"
#include "win/Styles.h"

#include <atomic>
#include <cstring>

namespace input {

namespace {

std::atomic<BYTE> physical[256];

// The key a raw event is about, and its left/right twin.
void Keys(const core::RawInput& in, int& generic, int& sided, bool& down)
{
    generic = 0;
    sided = 0;
    down = false;
    switch (in.message) {
    case WM_LBUTTONDOWN: generic = VK_LBUTTON; down = true; return;
    case WM_LBUTTONUP: generic = VK_LBUTTON; return;
    case WM_RBUTTONDOWN: generic = VK_RBUTTON; down = true; return;
    case WM_RBUTTONUP: generic = VK_RBUTTON; return;
    case WM_MBUTTONDOWN: generic = VK_MBUTTON; down = true; return;
    case WM_MBUTTONUP: generic = VK_MBUTTON; return;
    case WM_XBUTTONDOWN: generic = in.xbutton == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1; down = true; return;
    case WM_XBUTTONUP: generic = in.xbutton == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1; return;
    case WM_KEYDOWN:
    case WM_KEYUP:
        break;
    default:
        return;
    }
    down = in.message == WM_KEYDOWN;
    generic = in.vk;
    switch (in.vk) {
    case VK_SHIFT: sided = in.scan == 0x36 ? VK_RSHIFT : VK_LSHIFT; break;
    case VK_CONTROL: sided = in.extended ? VK_RCONTROL : VK_LCONTROL; break;
    case VK_MENU: sided = in.extended ? VK_RMENU : VK_LMENU; break;
    case VK_LSHIFT: case VK_RSHIFT: sided = in.vk; generic = VK_SHIFT; break;
    case VK_LCONTROL: case VK_RCONTROL: sided = in.vk; generic = VK_CONTROL; break;
    case VK_LMENU: case VK_RMENU: sided = in.vk; generic = VK_MENU; break;
    default: break;
    }
}

template <class Get, class Set>
void Apply(const core::RawInput& in, Get get, Set set)
{
    int generic, sided;
    bool down;
    Keys(in, generic, sided, down);
    if (!generic || generic == VK_PACKET)
        return;
    auto press = [&](int vk) {
        BYTE v = get(vk);
        if (down) {
            if (!(v & 0x80))
                v ^= 1;  // the toggle flips on each press
            v |= 0x80;
        } else {
            v &= ~0x80;
        }
        set(vk, v);
    };
    if (sided) {
        press(sided);
        // The generic key is down while either side is.
        int other = sided == VK_LSHIFT ? VK_RSHIFT : sided == VK_RSHIFT ? VK_LSHIFT
                  : sided == VK_LCONTROL ? VK_RCONTROL : sided == VK_RCONTROL ? VK_LCONTROL
                  : sided == VK_LMENU ? VK_RMENU : VK_LMENU;
        BYTE g = get(generic);
        bool anyDown = (get(sided) & 0x80) || (get(other) & 0x80);
        if (down && !(g & 0x80))
            g ^= 1;
        g = anyDown ? (g | 0x80) : (g & ~0x80);
        set(generic, g);
    } else {
        press(generic);
    }
}

} // namespace

void NoteQueued(const core::RawInput& in)
{
    if (in.isMouse())
        SetCursorPosition(in.pt);
    Apply(in, [](int vk) { return physical[vk].load(); }, [](int vk, BYTE v) { physical[vk].store(v); });
}

namespace {
thread_local unsigned buttonPresses = 0;
}

void NoteRetrieved(const core::RawInput& in)
{
    if (in.message == WM_LBUTTONDOWN || in.message == WM_RBUTTONDOWN || in.message == WM_MBUTTONDOWN ||
        in.message == WM_XBUTTONDOWN)
        ++buttonPresses;
    BYTE* keys = core::Thread().keys;
    Apply(in, [keys](int vk) { return keys[vk]; }, [keys](int vk, BYTE v) { keys[vk] = v; });
}

WORD PhysicalMouseKeyFlags()
{
    WORD f = 0;
    if (physical[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (physical[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (physical[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (physical[VK_XBUTTON1] & 0x80) f |= MK_XBUTTON1;
    if (physical[VK_XBUTTON2] & 0x80) f |= MK_XBUTTON2;
    if (physical[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (physical[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

bool PhysicalKeyDown(int vk)
{
    return vk >= 0 && vk < 256 && (physical[vk] & 0x80);
}

unsigned ThreadButtonPresses()
{
    return buttonPresses;
}

bool ThreadKeyDown(int vk)
{
    return vk >= 0 && vk < 256 && (core::Thread().keys[vk] & 0x80);
}

void ForgetHeldKeys()
{
    BYTE* keys = core::Thread().keys;
    for (int vk = 0; vk < 256; ++vk) {
        bool button = vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON || vk == VK_XBUTTON1 ||
                      vk == VK_XBUTTON2;
        if (button)
            continue;
        physical[vk].store(physical[vk].load() & ~0x80);
        keys[vk] &= ~0x80;
    }
}

void ResetKeyState()
{
    for (auto& k : physical)
        k.store(0);
    std::memset(core::Thread().keys, 0, sizeof(core::Thread().keys));
}

} // namespace input

SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    BYTE v = core::Thread().keys[nVirtKey];
    return static_cast<SHORT>(((v & 0x80) ? 0xFF80 : 0) | (v & 1));
}

SHORT GetAsyncKeyState(int vKey)
{
    if (vKey < 0 || vKey > 255)
        return 0;
    return (input::physical[vKey] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(PBYTE lpKeyState)
{
    if (!lpKeyState)
        return FALSE;
    std::memcpy(lpKeyState, core::Thread().keys, 256);
    return TRUE;
}

BOOL SetKeyboardState(LPBYTE lpKeyState)
{
    if (!lpKeyState)
        return FALSE;
    std::memcpy(core::Thread().keys, lpKeyState, 256);
    return TRUE;
}
