// What every standard control shares: the C++ object behind its window, the
// window procedure that reaches it, its font, its notifications and its
// colours.
//
// A control's state lives in an object of a class derived from
// ControlWindow, created at WM_NCCREATE and kept in the window's extra bytes
// (so that a subclassing procedure calling the class procedure still finds
// it). Handlers run with the object pinned: a notification may make the
// parent destroy the control, and the object then lives on until the
// outermost handler returns; code after a notification must check alive()
// before it touches the control again.
#pragma once

#include "base/Types.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Window.h"

#include <string>

namespace controls {

class ControlWindow {
public:
    explicit ControlWindow(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    bool alive() const { return !m_dead; }

    DWORD style() const { return static_cast<DWORD>(GetWindowLong(m_hwnd, GWL_STYLE)); }
    bool enabled() const { return IsWindowEnabled(m_hwnd) != FALSE; }
    bool focused() const { return GetFocus() == m_hwnd; }
    int id() const { return GetDlgCtrlID(m_hwnd); }
    RECT clientRect() const;
    // The window's text, through WM_GETTEXT.
    std::string windowText() const;

    // The window notifications go to (the parent of a child control).
    virtual HWND notifyTarget() const;
    // WM_COMMAND with the control's id and `code`; answers alive().
    bool notify(WORD code);

    // The font of WM_SETFONT, or the system font.
    HFONT font() const;
    // WM_GETFONT's answer: null until WM_SETFONT.
    HFONT assignedFont() const { return m_font; }
    HFONT setFont(HFONT font) { HFONT old = m_font; m_font = font; return old; }
    // WM_SETFONT: takes the font; a control whose layout follows its font
    // measures itself again here.
    virtual void fontChanged(HFONT font) { setFont(font); }

    // Asks the parent for the colours of `message` (a WM_CTLCOLOR*), which
    // also sets them in `hdc`; the default ones when the parent gives none.
    HBRUSH ctlColor(HDC hdc, UINT message) const;

    // The keyboard cues of WM_QUERYUISTATE.
    bool hideFocus() const;
    bool hideAccelerators() const;

    // The message handling of the control; anything it leaves goes to
    // DefWindowProc.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Draws the whole client area into `hdc`: every control paints through
    // this (see defaultHandling()).
    virtual void paint(HDC hdc) {}

    // Runs handle() with the object pinned; frees it once the window is gone
    // and no handler is running.
    static LRESULT Dispatch(ControlWindow* self, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // What every control answers alike: WM_SETFONT (through fontChanged())
    // and WM_GETFONT, and the paint messages through paintMessage();
    // everything else goes to DefWindowProc.
    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

    // Invalidates (and erases) the whole control and answers `result`: for
    // the messages after which it looks different.
    LRESULT repaint(LRESULT result = 0);

    // WM_ERASEBKGND, WM_PRINTCLIENT and WM_PAINT (into the DC of wParam when
    // it names one): paint() covers the client area, so erasing first would
    // only make it flicker.
    LRESULT paintMessage(UINT message, WPARAM wParam);

private:
    HWND m_hwnd;
    HFONT m_font = nullptr;
    int m_depth = 0;
    bool m_dead = false;
};

// The window procedure of a control class T.
template <class T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtr(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProc(hwnd, message, wParam, lParam);
        self = new T(hwnd);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    return ControlWindow::Dispatch(self, message, wParam, lParam);
}

// The control object of a window of class T's procedure, or null.
template <class T>
T* ControlOf(HWND hwnd, WNDPROC proc)
{
    if (!hwnd || reinterpret_cast<WNDPROC>(GetClassLongPtr(hwnd, GCLP_WNDPROC)) != proc)
        return nullptr;
    return dynamic_cast<T*>(reinterpret_cast<ControlWindow*>(GetWindowLongPtr(hwnd, 0)));
}

// -- drawing helpers ---------------------------------------------------------------
// DrawText in the state of a control: embossed (highlight one pixel down
// and right, shadow on top) when disabled; answers the text's height.
int DrawControlText(HDC hdc, const std::string& text, RECT rect, UINT format, bool disabled);
// The rectangle the text takes with `format` inside `bounds` (DT_CALCRECT,
// then aligned as the format says).
RECT MeasureControlText(HDC hdc, const std::string& text, const RECT& bounds, UINT format);
// The DT_ flags of an image or text aligned in a rectangle.
struct Alignment {
    int horizontal = 0;  // -1 left, 0 centre, 1 right
    int vertical = 0;    // -1 top, 0 centre, 1 bottom
};
RECT PlaceBox(const RECT& bounds, SIZE size, Alignment a);

// The size of a bitmap or icon (0, 0 for a null or unknown one).
SIZE ImageSize(HANDLE image, UINT type);
// Draws an image at its size, or stretched to `size` when given, embossed
// when disabled.
void DrawImage(HDC hdc, HANDLE image, UINT type, POINT at, bool disabled, const SIZE* size = nullptr);

// -- input -------------------------------------------------------------------------
// Whether the key (VK_SHIFT, VK_CONTROL...) is down for the message in hand.
bool KeyDown(int vk);

// The whole notches of the mouse wheel turned, keeping the rest in `rest`: a
// fine-grained wheel sends deltas smaller than a notch, which add up over
// several messages.
int WheelNotches(int& rest, int delta);
// The lines one notch scrolls, or `page` when the user asks for a page.
int WheelLines(int page);
// The characters one notch of the horizontal wheel scrolls.
int WheelChars();

// The average character width and the height of the DC's font.
struct FontMetrics {
    int averageWidth = 8;
    int height = 16;
    int ascent = 13;
};
FontMetrics MetricsOf(HDC hdc);
// The metrics of a font, measured on the screen.
FontMetrics MetricsOf(HFONT font);

} // namespace controls
