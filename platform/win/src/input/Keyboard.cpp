// The keyboard: key messages, their translation into characters (US
// layout, or the display's own text), scan codes and key names, and
// synthesized keyboard input.
#include "input/Keyboard.h"

#include "core/Hooks.h"
#include "core/MessageLoop.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "input/Cursor.h"
#include "input/KeyState.h"
#include "input/Routing.h"
#include "res/Utf8Append.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"

#include <cstring>
#include <deque>

namespace input {

namespace {

struct KeyInfo {
    WORD scan;
    bool extended;
    char plain;
    char shifted;
    const char* name;
};

// The US layout: scan codes (set 1), characters and names by virtual key.
KeyInfo Info(int vk)
{
    static const char* digitsShifted = ")!@#$%^&*(";
    static const WORD letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    static const char* letterNames[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digitNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* numNames[10] = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                       "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
    static const char* fNames[24] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                     "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                     "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
    if (vk >= 'A' && vk <= 'Z')
        return {letterScan[vk - 'A'], false, static_cast<char>(vk - 'A' + 'a'), static_cast<char>(vk), letterNames[vk - 'A']};
    if (vk >= '0' && vk <= '9')
        return {static_cast<WORD>(vk == '0' ? 0x0B : 0x02 + (vk - '1')), false, static_cast<char>(vk),
                digitsShifted[vk - '0'], digitNames[vk - '0']};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        static const WORD numScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        return {numScan[vk - VK_NUMPAD0], false, static_cast<char>('0' + vk - VK_NUMPAD0), 0, numNames[vk - VK_NUMPAD0]};
    }
    if (vk >= VK_F1 && vk <= VK_F24) {
        WORD scan = vk <= VK_F10 ? static_cast<WORD>(0x3B + (vk - VK_F1)) : vk == VK_F11 ? 0x57 : vk == VK_F12 ? 0x58
                                                                                                          : static_cast<WORD>(0x64 + (vk - VK_F13));
        return {scan, false, 0, 0, fNames[vk - VK_F1]};
    }
    switch (vk) {
    case VK_ESCAPE: return {0x01, false, 0x1B, 0x1B, "Esc"};
    case VK_OEM_MINUS: return {0x0C, false, '-', '_', "-"};
    case VK_OEM_PLUS: return {0x0D, false, '=', '+', "="};
    case VK_BACK: return {0x0E, false, 0x08, 0x08, "Backspace"};
    case VK_TAB: return {0x0F, false, '\t', '\t', "Tab"};
    case VK_OEM_4: return {0x1A, false, '[', '{', "["};
    case VK_OEM_6: return {0x1B, false, ']', '}', "]"};
    case VK_RETURN: return {0x1C, false, '\r', '\r', "Enter"};
    case VK_CONTROL: return {0x1D, false, 0, 0, "Ctrl"};
    case VK_LCONTROL: return {0x1D, false, 0, 0, "Ctrl"};
    case VK_RCONTROL: return {0x1D, true, 0, 0, "Right Ctrl"};
    case VK_OEM_1: return {0x27, false, ';', ':', ";"};
    case VK_OEM_7: return {0x28, false, '\'', '"', "'"};
    case VK_OEM_3: return {0x29, false, '`', '~', "`"};
    case VK_SHIFT: return {0x2A, false, 0, 0, "Shift"};
    case VK_LSHIFT: return {0x2A, false, 0, 0, "Shift"};
    case VK_RSHIFT: return {0x36, false, 0, 0, "Right Shift"};
    case VK_OEM_5: return {0x2B, false, '\\', '|', "\\"};
    case VK_OEM_COMMA: return {0x33, false, ',', '<', ","};
    case VK_OEM_PERIOD: return {0x34, false, '.', '>', "."};
    case VK_OEM_2: return {0x35, false, '/', '?', "/"};
    case VK_MULTIPLY: return {0x37, false, '*', '*', "Num *"};
    case VK_MENU: return {0x38, false, 0, 0, "Alt"};
    case VK_LMENU: return {0x38, false, 0, 0, "Alt"};
    case VK_RMENU: return {0x38, true, 0, 0, "Right Alt"};
    case VK_SPACE: return {0x39, false, ' ', ' ', "Space"};
    case VK_CAPITAL: return {0x3A, false, 0, 0, "Caps Lock"};
    case VK_NUMLOCK: return {0x45, true, 0, 0, "Num Lock"};
    case VK_SCROLL: return {0x46, false, 0, 0, "Scroll Lock"};
    case VK_SUBTRACT: return {0x4A, false, '-', '-', "Num -"};
    case VK_ADD: return {0x4E, false, '+', '+', "Num +"};
    case VK_DECIMAL: return {0x53, false, '.', 0, "Num Del"};
    case VK_OEM_102: return {0x56, false, '\\', '|', "\\"};
    case VK_DIVIDE: return {0x35, true, '/', '/', "Num /"};
    case VK_HOME: return {0x47, true, 0, 0, "Home"};
    case VK_UP: return {0x48, true, 0, 0, "Up"};
    case VK_PRIOR: return {0x49, true, 0, 0, "Page Up"};
    case VK_LEFT: return {0x4B, true, 0, 0, "Left"};
    case VK_CLEAR: return {0x4C, false, 0, 0, "Num 5"};
    case VK_RIGHT: return {0x4D, true, 0, 0, "Right"};
    case VK_END: return {0x4F, true, 0, 0, "End"};
    case VK_DOWN: return {0x50, true, 0, 0, "Down"};
    case VK_NEXT: return {0x51, true, 0, 0, "Page Down"};
    case VK_INSERT: return {0x52, true, 0, 0, "Insert"};
    case VK_DELETE: return {0x53, true, 0, 0, "Delete"};
    case VK_LWIN: return {0x5B, true, 0, 0, "Left Windows"};
    case VK_RWIN: return {0x5C, true, 0, 0, "Right Windows"};
    case VK_APPS: return {0x5D, true, 0, 0, "Application"};
    case VK_PAUSE: return {0x45, false, 0, 0, "Pause"};
    case VK_SNAPSHOT: return {0x37, true, 0, 0, "Prnt Scrn"};
    case VK_CANCEL: return {0x46, true, 0x03, 0x03, "Break"};
    default: return {0, false, 0, 0, nullptr};
    }
}

// The character a key makes with a key state, as the US layout makes it.
int CharFor(int vk, const BYTE* keys)
{
    bool shift = keys[VK_SHIFT] & 0x80;
    bool ctrl = keys[VK_CONTROL] & 0x80;
    bool alt = keys[VK_MENU] & 0x80;
    bool caps = keys[VK_CAPITAL] & 1;
    bool numLock = keys[VK_NUMLOCK] & 1;
    if (ctrl && alt)
        return 0;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return numLock && !ctrl ? '0' + (vk - VK_NUMPAD0) : 0;
    if (vk == VK_DECIMAL)
        return numLock && !ctrl ? '.' : 0;
    KeyInfo k = Info(vk);
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        switch (vk) {
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        case VK_RETURN: return 0x0A;
        case VK_BACK: return 0x7F;
        case VK_CANCEL: return 0x03;
        case VK_ESCAPE: return 0x1B;
        case VK_SPACE: return ' ';
        default: return 0;
        }
    }
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? k.shifted : k.plain;
    char c = shift ? k.shifted : k.plain;
    return static_cast<unsigned char>(c);
}

struct RememberedText {
    MSG msg;
    std::string text;
};

std::deque<RememberedText>& TextMemory()
{
    thread_local std::deque<RememberedText> memory;
    return memory;
}

bool Same(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time;
}

} // namespace

void RememberKeyText(const MSG& msg, const std::string& text)
{
    auto& memory = TextMemory();
    memory.push_back(RememberedText{msg, text});
    while (memory.size() > 64)
        memory.pop_front();
}

bool RecallKeyText(const MSG& msg, std::string& text)
{
    auto& memory = TextMemory();
    for (auto it = memory.rbegin(); it != memory.rend(); ++it)
        if (Same(it->msg, msg)) {
            text = it->text;
            return true;
        }
    return false;
}

WORD ScanCodeOf(int vk, bool* extended)
{
    KeyInfo k = Info(vk);
    if (extended)
        *extended = k.extended;
    return k.scan;
}

void RouteKey(const core::RawInput& in, Routed& r)
{
    core::ThreadState& t = core::Thread();
    bool down = in.message == WM_KEYDOWN;
    bool ctrl = (in.keyFlags & MK_CONTROL) != 0;
    bool sys = (in.altDown && !ctrl) || in.vk == VK_F10 || (in.vk == VK_MENU && !ctrl);
    HWND target = t.focus;
    if (target && !core::FromHandle(target, false))
        target = nullptr;
    if (!target) {
        target = t.active;
        if (!target || !core::FromHandle(target, false)) {
            r.drop = true;
            return;
        }
        sys = true;
    }
    MSG& m = r.msg;
    m.hwnd = target;
    m.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = in.vk;
    DWORD lp = in.repeat & 0xFFFF;
    lp |= static_cast<DWORD>(in.scan & 0xFF) << 16;
    if (in.extended)
        lp |= 1u << 24;
    if (in.altDown)
        lp |= 1u << 29;
    if (!down || in.wasDown)
        lp |= 1u << 30;
    if (!down)
        lp |= 1u << 31;
    m.lParam = static_cast<LPARAM>(lp);
    m.time = in.time;
    m.pt = in.pt;
}

bool AcceptKey(const core::RawInput& in, Routed& r, bool remove)
{
    if (core::HasHooks(WH_KEYBOARD)) {
        if (core::CallHooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, r.msg.wParam, r.msg.lParam)) {
            if (remove && core::HasHooks(WH_CBT))
                core::CallHooks(WH_CBT, HCBT_KEYSKIPPED, r.msg.wParam, r.msg.lParam);
            return false;
        }
    }
    if (remove && in.message == WM_KEYDOWN && !in.text.empty())
        RememberKeyText(r.msg, in.text);
    return true;
}

} // namespace input

using namespace input;

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return FALSE;
    UINT m = lpMsg->message;
    if (m == WM_KEYUP || m == WM_SYSKEYUP)
        return TRUE;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN)
        return FALSE;
    std::string text;
    if (!RecallKeyText(*lpMsg, text)) {
        if (lpMsg->wParam == VK_PACKET)
            return TRUE;
        int c = CharFor(static_cast<int>(lpMsg->wParam), core::Thread().keys);
        if (c)
            text.assign(1, static_cast<char>(c));
    }
    UINT charMessage = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (unsigned char byte : text)
        PostMessage(lpMsg->hwnd, charMessage, byte, lpMsg->lParam);
    return TRUE;
}

UINT MapVirtualKey(UINT uCode, UINT uMapType)
{
    switch (uMapType) {
    case MAPVK_VK_TO_VSC:
        return Info(static_cast<int>(uCode)).scan;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        for (int vk = 1; vk < 256; ++vk) {
            if (uMapType == MAPVK_VSC_TO_VK &&
                (vk == VK_LSHIFT || vk == VK_RSHIFT || vk == VK_LCONTROL || vk == VK_RCONTROL || vk == VK_LMENU ||
                 vk == VK_RMENU))
                continue;
            if (uMapType == MAPVK_VSC_TO_VK_EX && (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU))
                continue;
            KeyInfo k = Info(vk);
            if (k.scan == uCode && !k.extended && k.name)
                return static_cast<UINT>(vk);
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        int vk = static_cast<int>(uCode);
        if (vk >= 'A' && vk <= 'Z')
            return static_cast<UINT>(vk);
        return static_cast<unsigned char>(Info(vk).plain);
    }
    default:
        return 0;
    }
}

SHORT VkKeyScan(CHAR ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<SHORT>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<SHORT>(0x100 | c);
    for (int vk = 1; vk < 256; ++vk) {
        if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE)
            continue;
        KeyInfo k = Info(vk);
        if (!k.name)
            continue;
        if (k.plain == static_cast<char>(c))
            return static_cast<SHORT>(vk);
        if (k.shifted == static_cast<char>(c))
            return static_cast<SHORT>(0x100 | vk);
    }
    if (c >= 1 && c <= 26)
        return static_cast<SHORT>(0x200 | ('A' + c - 1));
    return -1;
}

int ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags)
{
    if (!lpKeyState || !lpChar || (uScanCode & 0x8000))
        return 0;
    int c = CharFor(static_cast<int>(uVirtKey), lpKeyState);
    if (!c)
        return 0;
    *lpChar = static_cast<WORD>(c);
    return 1;
}

int GetKeyNameText(LONG lParam, LPSTR lpString, int cchSize)
{
    if (!lpString || cchSize <= 0)
        return 0;
    UINT scan = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
    bool extended = (lParam >> 24) & 1;
    // Bit 25: the caller does not care which of the paired keys it was, so
    // the right Shift, Ctrl and Alt take the names of the left ones.
    if ((lParam >> 25) & 1) {
        if (scan == 0x36)
            scan = 0x2A;
        if (scan == 0x1D || scan == 0x38)
            extended = false;
    }
    const char* name = nullptr;
    for (int vk = 1; vk < 256 && !name; ++vk) {
        if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
            continue;
        KeyInfo k = Info(vk);
        if (k.name && k.scan == scan && k.extended == extended)
            name = k.name;
    }
    if (!name)
        return 0;
    int n = static_cast<int>(std::strlen(name));
    if (n > cchSize - 1)
        n = cchSize - 1;
    std::memcpy(lpString, name, static_cast<size_t>(n));
    lpString[n] = 0;
    return n;
}

// -- synthesized input ------------------------------------------------------------
namespace {

std::string Utf8(unsigned code)
{
    std::string s;
    res::AppendUtf8(s, code);
    return s;
}

void QueueKey(const KEYBDINPUT& ki)
{
    core::RawInput in;
    bool up = ki.dwFlags & KEYEVENTF_KEYUP;
    in.message = up ? WM_KEYUP : WM_KEYDOWN;
    in.time = ki.time;
    in.extraInfo = ki.dwExtraInfo;
    in.pt = CursorPos();
    if (ki.dwFlags & KEYEVENTF_UNICODE) {
        thread_local unsigned highSurrogate = 0;
        unsigned unit = ki.wScan;
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate = unit;
            return;
        }
        unsigned code = unit;
        if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate) {
            code = 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate = 0;
        }
        in.vk = VK_PACKET;
        in.scan = 0;
        if (!up)
            in.text = Utf8(code);
    } else {
        in.vk = ki.wVk;
        bool extended = false;
        in.scan = (ki.dwFlags & KEYEVENTF_SCANCODE) ? ki.wScan : (ki.wScan ? ki.wScan : ScanCodeOf(ki.wVk, &extended));
        in.extended = (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) || extended;
        if ((ki.dwFlags & KEYEVENTF_SCANCODE) && !ki.wVk)
            in.vk = static_cast<WORD>(MapVirtualKey(ki.wScan, MAPVK_VSC_TO_VK));
    }
    in.wasDown = !up && PhysicalKeyDown(in.vk);
    core::QueueInput(std::move(in));
}

void QueueMouse(const MOUSEINPUT& mi)
{
    POINT pt = CursorPos();
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
        int w = GetSystemMetrics(SM_CXSCREEN);
        int h = GetSystemMetrics(SM_CYSCREEN);
        pt.x = static_cast<LONG>((static_cast<int64_t>(mi.dx) * w) / 65536);
        pt.y = static_cast<LONG>((static_cast<int64_t>(mi.dy) * h) / 65536);
    } else if (mi.dwFlags & MOUSEEVENTF_MOVE) {
        pt.x += mi.dx;
        pt.y += mi.dy;
    }
    pt = ClipToCursorRect(pt);
    auto queue = [&](UINT message, short wheel = 0, WORD xbutton = 0) {
        core::RawInput in;
        in.message = message;
        in.pt = pt;
        in.time = mi.time;
        in.wheel = wheel;
        in.xbutton = xbutton;
        in.extraInfo = mi.dwExtraInfo;
        core::QueueInput(std::move(in));
    };
    if (mi.dwFlags & (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE))
        queue(WM_MOUSEMOVE);
    if (mi.dwFlags & MOUSEEVENTF_LEFTDOWN) queue(WM_LBUTTONDOWN);
    if (mi.dwFlags & MOUSEEVENTF_LEFTUP) queue(WM_LBUTTONUP);
    if (mi.dwFlags & MOUSEEVENTF_RIGHTDOWN) queue(WM_RBUTTONDOWN);
    if (mi.dwFlags & MOUSEEVENTF_RIGHTUP) queue(WM_RBUTTONUP);
    if (mi.dwFlags & MOUSEEVENTF_MIDDLEDOWN) queue(WM_MBUTTONDOWN);
    if (mi.dwFlags & MOUSEEVENTF_MIDDLEUP) queue(WM_MBUTTONUP);
    if (mi.dwFlags & MOUSEEVENTF_XDOWN) queue(WM_XBUTTONDOWN, 0, static_cast<WORD>(mi.mouseData));
    if (mi.dwFlags & MOUSEEVENTF_XUP) queue(WM_XBUTTONUP, 0, static_cast<WORD>(mi.mouseData));
    if (mi.dwFlags & MOUSEEVENTF_WHEEL) queue(WM_MOUSEWHEEL, static_cast<short>(mi.mouseData));
    if (mi.dwFlags & MOUSEEVENTF_HWHEEL) queue(WM_MOUSEHWHEEL, static_cast<short>(mi.mouseData));
}

} // namespace

UINT SendInput(UINT cInputs, LPINPUT pInputs, int cbSize)
{
    if (!pInputs || cbSize != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UINT done = 0;
    for (UINT i = 0; i < cInputs; ++i) {
        if (pInputs[i].type == INPUT_KEYBOARD)
            QueueKey(pInputs[i].ki);
        else if (pInputs[i].type == INPUT_MOUSE)
            QueueMouse(pInputs[i].mi);
        else
            continue;
        ++done;
    }
    return done;
}

void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo)
{
    KEYBDINPUT ki{bVk, bScan, dwFlags, 0, dwExtraInfo};
    QueueKey(ki);
}

void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo)
{
    MOUSEINPUT mi{static_cast<LONG>(dx), static_cast<LONG>(dy), dwData, dwFlags, 0, dwExtraInfo};
    QueueMouse(mi);
}
