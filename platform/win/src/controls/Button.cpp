// The BUTTON class: its messages, the mouse and Space, check states and the
// radio groups. Drawing is in ButtonPaint.cpp.
#include "controls/Button.h"

#include "controls/Registration.h"

#include "win/Icons.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Queue.h"

#include <vector>

namespace controls {

WNDPROC ButtonProc()
{
    return &ControlProc<Button>;
}

bool Button::isCheckKind() const
{
    UINT k = kind();
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

bool Button::isRadioKind() const
{
    UINT k = kind();
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}

bool Button::isPushKind() const
{
    UINT k = kind();
    if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_USERBUTTON || k == BS_PUSHBOX)
        return true;
    return (isCheckKind() || isRadioKind()) && (style() & BS_PUSHLIKE);
}

bool Button::sendsDoubleClicks() const
{
    UINT k = kind();
    return (style() & BS_NOTIFY) || k == BS_RADIOBUTTON || k == BS_OWNERDRAW || k == BS_USERBUTTON;
}

UINT Button::dialogCode() const
{
    switch (kind()) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT Button::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode();

    case WM_NCHITTEST:
        // A group box lets the mouse through to what it surrounds.
        if (kind() == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;

    case WM_LBUTTONDBLCLK:
        if (kind() == BS_GROUPBOX)
            return 0;
        if (sendsDoubleClicks()) {
            notify(BN_DBLCLK);
            return 0;
        }
        pressMouse();
        return 0;
    case WM_LBUTTONDOWN:
        if (kind() != BS_GROUPBOX)
            pressMouse();
        return 0;
    case WM_MOUSEMOVE:
        moveMouse(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        releaseMouse(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        if (m_mouseDown && reinterpret_cast<HWND>(lParam) != hwnd())
            cancelPress();
        return 0;

    case WM_KEYDOWN:
        // Only the first press: holding Space repeats nothing.
        if (wParam == VK_SPACE && !(lParam & 0x40000000) && !m_mouseDown && kind() != BS_GROUPBOX) {
            m_spaceDown = true;
            setPushed(true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            bool wasPushed = m_pushed;
            setPushed(false);
            if (wasPushed && alive())
                click();
            return 0;
        }
        break;

    case WM_SETFOCUS:
        redrawNow(ODA_FOCUS);
        if (style() & BS_NOTIFY)
            notify(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (m_mouseDown || m_spaceDown)
            cancelPress();
        if (!alive())
            return 0;
        redrawNow(ODA_FOCUS);
        if (style() & BS_NOTIFY)
            notify(BN_KILLFOCUS);
        return 0;

    case BM_GETCHECK:
        return (isCheckKind() || isRadioKind()) ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        setCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return m_check | (m_pushed ? BST_PUSHED : 0) | (focused() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD s = style();
        DWORD updated = (s & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        if (updated != s)
            SetWindowLong(hwnd(), GWL_STYLE, static_cast<LONG>(updated));
        return lParam ? repaint() : 0;
    }
    case BM_CLICK:
        if (!enabled() || kind() == BS_GROUPBOX)
            return 0;
        SendMessage(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (alive())
            SendMessage(hwnd(), WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETIMAGE:
        if (wParam == IMAGE_BITMAP)
            return reinterpret_cast<LRESULT>(m_bitmap);
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR)
            return reinterpret_cast<LRESULT>(m_icon);
        return 0;
    case BM_SETIMAGE: {
        HANDLE old = nullptr;
        if (wParam == IMAGE_BITMAP) {
            old = m_bitmap;
            m_bitmap = reinterpret_cast<HBITMAP>(lParam);
        } else if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR) {
            old = m_icon;
            m_icon = reinterpret_cast<HICON>(lParam);
        } else {
            return 0;
        }
        InvalidateRect(hwnd(), nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_SETDONTCLICK:
        return 0;

    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
        return repaint(defaultHandling(message, wParam, lParam));
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
        return repaint();
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

// -- the mouse ---------------------------------------------------------------------------
void Button::pressMouse()
{
    SetCapture(hwnd());
    m_mouseDown = true;
    if (!focused()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    setPushed(true);
}

void Button::moveMouse(POINT client)
{
    if (!m_mouseDown)
        return;
    RECT rc = clientRect();
    setPushed(PtInRect(&rc, client) != FALSE);
}

void Button::releaseMouse(POINT client)
{
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    RECT rc = clientRect();
    bool inside = m_pushed && PtInRect(&rc, client);
    setPushed(false);
    if (!alive())
        return;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (inside && alive())
        click();
}

void Button::cancelPress()
{
    bool hadCapture = m_mouseDown && GetCapture() == hwnd();
    m_mouseDown = false;
    m_spaceDown = false;
    if (hadCapture)
        ReleaseCapture();
    if (alive())
        setPushed(false);
}

// -- clicks and check states -------------------------------------------------------------
void Button::click()
{
    switch (kind()) {
    case BS_AUTOCHECKBOX:
        setCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        setCheck(m_check == BST_UNCHECKED ? BST_CHECKED
                 : m_check == BST_CHECKED ? BST_INDETERMINATE
                                          : BST_UNCHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        checkAutoRadio();
        break;
    default:
        break;
    }
    if (alive())
        notify(BN_CLICKED);
}

void Button::setCheck(UINT state)
{
    if (!isCheckKind() && !isRadioKind())
        return;
    UINT k = kind();
    if (k != BS_3STATE && k != BS_AUTO3STATE)
        state = state ? BST_CHECKED : BST_UNCHECKED;
    else if (state > BST_INDETERMINATE)
        state = BST_INDETERMINATE;
    if (isRadioKind()) {
        // Tab goes to the checked button of a group.
        DWORD s = style();
        DWORD updated = state == BST_CHECKED ? (s | WS_TABSTOP) : (s & ~static_cast<DWORD>(WS_TABSTOP));
        if (updated != s)
            SetWindowLong(hwnd(), GWL_STYLE, static_cast<LONG>(updated));
    }
    if (state == m_check)
        return;
    m_check = state;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Button::checkAutoRadio()
{
    setCheck(BST_CHECKED);
    HWND parent = GetParent(hwnd());
    if (!parent || !(style() & WS_CHILD))
        return;
    // The group: from the nearest sibling with WS_GROUP at or before this
    // button up to the next one with WS_GROUP.
    HWND first = hwnd();
    while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(h);
    }
    for (HWND h : group) {
        if (h == hwnd() || !IsWindow(h))
            continue;
        if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        if (!alive())
            return;
    }
}

void Button::setPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    redrawNow(ODA_SELECT);
}

} // namespace controls
