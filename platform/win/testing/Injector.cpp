// The input injector: mouse and keyboard events paced as a user makes them.
#include "win/Testing.h"

#include "core/MessageLoop.h"
#include "core/UiClock.h"
#include "input/Cursor.h"
#include "input/Keyboard.h"
#include "input/KeyState.h"

namespace win::testing::inject {

namespace {

// Where the paced events have brought the mouse so far (ahead of the queue).
POINT planned{0, 0};
bool plannedKnown = false;

POINT Planned()
{
    if (!plannedKnown || !core::HasPacedInput()) {
        planned = input::CursorPos();
        plannedKnown = true;
    }
    return planned;
}

POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

void Mouse(UINT message, POINT pt, WORD xbutton = 0, short wheel = 0)
{
    core::RawInput in;
    in.message = message;
    in.pt = pt;
    in.xbutton = xbutton;
    in.wheel = wheel;
    planned = pt;
    plannedKnown = true;
    core::AddPacedInput(std::move(in));
}

UINT ButtonMessage(int button, bool down, WORD* xbutton)
{
    *xbutton = 0;
    switch (button) {
    case VK_RBUTTON: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case VK_MBUTTON: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case VK_XBUTTON1:
        *xbutton = XBUTTON1;
        return down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    case VK_XBUTTON2:
        *xbutton = XBUTTON2;
        return down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// Which keys the paced events hold down, for the auto-repeat bit.
bool held[256];

void Key(int vk, bool down, const std::string& text = std::string())
{
    core::RawInput in;
    in.message = down ? WM_KEYDOWN : WM_KEYUP;
    in.vk = static_cast<WORD>(vk);
    bool extended = false;
    in.scan = vk == VK_PACKET ? 0 : input::ScanCodeOf(vk, &extended);
    in.extended = extended;
    in.wasDown = down && vk != VK_PACKET && held[vk & 0xFF];
    if (vk != VK_PACKET)
        held[vk & 0xFF] = down;
    in.text = text;
    in.pt = Planned();
    core::AddPacedInput(std::move(in));
}

} // namespace

void move(POINT screen)
{
    Mouse(WM_MOUSEMOVE, screen);
}

void move(HWND hwnd, POINT client)
{
    move(ToScreen(hwnd, client));
}

void press(int button)
{
    WORD x;
    UINT m = ButtonMessage(button, true, &x);
    Mouse(m, Planned(), x);
}

void release(int button)
{
    WORD x;
    UINT m = ButtonMessage(button, false, &x);
    Mouse(m, Planned(), x);
}

void click(POINT screen, int button)
{
    move(screen);
    press(button);
    release(button);
}

void click(HWND hwnd, POINT client, int button)
{
    click(ToScreen(hwnd, client), button);
}

void double_click(HWND hwnd, POINT client, int button)
{
    click(hwnd, client, button);
    press(button);
    release(button);
}

void drag(HWND hwnd, POINT from, POINT to, int steps, int button)
{
    move(hwnd, from);
    press(button);
    if (steps < 1)
        steps = 1;
    for (int i = 1; i <= steps; ++i) {
        POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        move(hwnd, p);
    }
    release(button);
}

void wheel(int delta)
{
    Mouse(WM_MOUSEWHEEL, Planned(), 0, static_cast<short>(delta));
}

void wheel(HWND hwnd, POINT client, int delta)
{
    move(hwnd, client);
    wheel(delta);
}

void hwheel(HWND hwnd, POINT client, int delta)
{
    move(hwnd, client);
    Mouse(WM_MOUSEHWHEEL, Planned(), 0, static_cast<short>(delta));
}

void key_down(int vk)
{
    Key(vk, true);
}

void key_up(int vk)
{
    Key(vk, false);
}

void key(int vk)
{
    key_down(vk);
    key_up(vk);
}

void chord(std::initializer_list<int> modifiers, int vk)
{
    for (int m : modifiers)
        key_down(m);
    key(vk);
    for (auto it = modifiers.end(); it != modifiers.begin();)
        key_up(*--it);
}

void type(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (i + len > text.size())
            len = text.size() - i;
        if (len == 1 && c != '\n') {
            SHORT scan = VkKeyScan(static_cast<CHAR>(c));
            if (scan != -1 && !(scan & 0x600)) {
                int vk = scan & 0xFF;
                bool shift = (scan & 0x100) != 0;
                if (shift)
                    key_down(VK_SHIFT);
                key(vk);
                if (shift)
                    key_up(VK_SHIFT);
                ++i;
                continue;
            }
        }
        if (c == '\n') {
            key(VK_RETURN);
            ++i;
            continue;
        }
        Key(VK_PACKET, true, text.substr(i, len));
        Key(VK_PACKET, false);
        i += len;
    }
}

void wait(DWORD ms)
{
    core::AddPacedAction([ms] {
        core::UiClock::stop();
        core::UiClock::advance(ms);
    });
}

void then(std::function<void()> action)
{
    core::AddPacedAction(std::move(action));
}

} // namespace win::testing::inject
