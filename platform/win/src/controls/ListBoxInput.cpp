// The LISTBOX class and its user: selection by the mouse and the keyboard
// in the three selection kinds, type-ahead search, scrolling, and the
// mouse of a combo box's dropped list.
#include "controls/ListBox.h"

#include "controls/Utf8.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"
#include "win/Timer.h"

#include <algorithm>

namespace controls {

namespace {

// While a press drags beyond the list, this timer scrolls it.
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragInterval = 50;

ComboListHost* HostOf(HWND combo)
{
    if (!combo || !IsWindow(combo))
        return nullptr;
    return dynamic_cast<ComboListHost*>(reinterpret_cast<ControlWindow*>(GetWindowLongPtr(combo, 0)));
}

} // namespace

// -- selection ----------------------------------------------------------------------------------
void ListBox::setSelected(int index, bool on)
{
    if (!valid(index))
        return;
    Item& item = m_items[static_cast<size_t>(index)];
    if (item.selected == on)
        return;
    item.selected = on;
    redrawItem(index, ODA_SELECT);
}

void ListBox::selectRange(int from, int to, bool on, bool clearOthers)
{
    if (count() == 0)
        return;
    from = std::clamp(from, 0, count() - 1);
    to = std::clamp(to, 0, count() - 1);
    if (from > to)
        std::swap(from, to);
    for (int i = 0; i < count() && alive(); ++i) {
        if (i >= from && i <= to)
            setSelected(i, on);
        else if (clearOthers)
            setSelected(i, false);
    }
}

void ListBox::selectOnly(int index)
{
    selectRange(index, index, true, true);
}

int ListBox::selCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

void ListBox::setCaret(int index, bool scroll)
{
    if (!valid(index))
        return;
    if (index != m_caret) {
        int old = m_caret;
        m_caret = index;
        if (focused()) {
            redrawItem(old, ODA_FOCUS);
            redrawItem(index, ODA_FOCUS);
        }
    }
    if (scroll)
        ensureVisible(index, false);
}

bool ListBox::setCurSel(int index)
{
    if (index == -1) {
        int old = m_sel;
        m_sel = -1;
        if (valid(old))
            redrawItem(old, ODA_SELECT);
        return false;
    }
    if (!valid(index))
        return false;
    int old = m_sel;
    m_sel = index;
    if (old != index) {
        if (valid(old))
            redrawItem(old, ODA_SELECT);
        redrawItem(index, ODA_SELECT);
    }
    setCaret(index);
    return true;
}

void ListBox::setCurrent(int index)
{
    setCurSel(index);
}

// -- the mouse -----------------------------------------------------------------------------------
void ListBox::mouseDown(POINT p, WPARAM keys, bool doubleClick)
{
    if (!focused()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    bool outside = false;
    int index = itemAt(p, &outside);
    m_pressHit = !outside && valid(index);
    if (!doubleClick) {
        m_tracking = true;
        SetCapture(hwnd());
        SetTimer(hwnd(), kDragTimer, kDragInterval, nullptr);
    }
    if (!m_pressHit)
        return;
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool ctrl = (keys & MK_CONTROL) != 0;
    switch (mode()) {
    case Mode::Single:
        setCurSel(index);
        break;
    case Mode::Multiple:
        setSelected(index, !m_items[static_cast<size_t>(index)].selected);
        m_anchor = index;
        setCaret(index);
        break;
    case Mode::Extended:
        if (shift) {
            selectRange(m_anchor, index, true, !ctrl);
        } else if (ctrl) {
            m_dragSelects = !m_items[static_cast<size_t>(index)].selected;
            setSelected(index, m_dragSelects);
            m_anchor = index;
        } else {
            m_dragSelects = true;
            selectOnly(index);
            m_anchor = index;
        }
        setCaret(index);
        break;
    case Mode::None:
        setCaret(index);
        break;
    }
    if (doubleClick && alive() && (style() & LBS_NOTIFY))
        notify(LBN_DBLCLK);
}

void ListBox::mouseMove(POINT p)
{
    if (!m_tracking)
        return;
    RECT client = clientRect();
    p.x = std::clamp<LONG>(p.x, 0, std::max<LONG>(0, client.right - 1));
    p.y = std::clamp<LONG>(p.y, 0, std::max<LONG>(0, client.bottom - 1));
    // Below the last item the drag holds on to the last one.
    bool outside = false;
    int index = itemAt(p, &outside);
    if (!valid(index))
        return;
    switch (mode()) {
    case Mode::Single:
        setCurSel(index);
        m_pressHit = true;
        break;
    case Mode::Extended:
        if (!m_pressHit)
            return;
        if (KeyDown(VK_CONTROL))
            selectRange(m_anchor, index, m_dragSelects, false);
        else
            selectRange(m_anchor, index, true, true);
        setCaret(index);
        break;
    default:
        break;
    }
}

void ListBox::mouseUp(POINT)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    KillTimer(hwnd(), kDragTimer);
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (m_pressHit && alive() && (style() & LBS_NOTIFY))
        notify(LBN_SELCHANGE);
}

void ListBox::dragScroll()
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    RECT client = clientRect();
    if (multiColumn()) {
        int rows = rowsPerColumn();
        if (p.x < 0)
            setTop(m_top - rows);
        else if (p.x >= client.right)
            setTop(m_top + rows);
    } else if (p.y < 0) {
        setTop(m_top - 1);
    } else if (p.y >= client.bottom) {
        setTop(m_top + 1);
    }
    mouseMove(p);
}

void ListBox::dropDownMouse(UINT message, POINT p)
{
    RECT client = clientRect();
    const bool inside = PtInRect(&client, p) != FALSE;
    bool outside = false;
    int index = inside ? itemAt(p, &outside) : -1;
    const bool onItem = inside && valid(index) && !outside;
    switch (message) {
    case WM_MOUSEMOVE:
        if (onItem)
            setCurrent(index);
        else if (KeyDown(VK_LBUTTON) && p.y < 0)
            setTop(m_top - 1);
        else if (KeyDown(VK_LBUTTON) && p.y >= client.bottom && p.x >= 0 && p.x < client.right)
            setTop(m_top + 1);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        m_openingPress = false;
        if (inside) {
            if (onItem)
                setCurrent(index);
            return;
        }
        POINT screen = p;
        ClientToScreen(hwnd(), &screen);
        LRESULT hit = SendMessage(hwnd(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (hit == HTVSCROLL || hit == HTHSCROLL) {
            // Its own scroll bar: tracked as any window's, then the list
            // takes the mouse back.
            m_dropped = false;
            DefWindowProc(hwnd(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
            if (!alive())
                return;
            m_dropped = true;
            SetCapture(hwnd());
            return;
        }
        if (ComboListHost* host = HostOf(m_combo))
            host->listCancelled();
        return;
    }
    case WM_LBUTTONUP:
        if (onItem) {
            setCurrent(index);
            if (ComboListHost* host = HostOf(m_combo))
                host->listChose();
        }
        // The release of the press that opened the list leaves it open.
        m_openingPress = false;
        return;
    default:
        return;
    }
}

void ListBox::beginDropDown(bool pressed)
{
    m_dropped = true;
    m_openingPress = pressed;
    SetCapture(hwnd());
}

void ListBox::endDropDown()
{
    m_dropped = false;
    m_openingPress = false;
    if (GetCapture() == hwnd())
        ReleaseCapture();
}

// -- the keyboard --------------------------------------------------------------------------------
void ListBox::keyDown(WPARAM key)
{
    if (style() & LBS_WANTKEYBOARDINPUT) {
        Owner o = owner();
        LRESULT answer = o.window ? SendMessage(o.window, WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(key), m_caret),
                                                 reinterpret_cast<LPARAM>(hwnd()))
                                  : -1;
        if (!alive() || answer == -2)
            return;
        if (answer >= 0 && valid(static_cast<int>(answer)))
            setCaret(static_cast<int>(answer));
    }
    if (count() == 0)
        return;
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const int rows = multiColumn() ? rowsPerColumn() : 1;
    const int page = std::max(1, fullyVisible() - 1);
    const int from = m_caret;
    // A single-selection list without a selection selects its caret item first.
    const bool unselected = mode() == Mode::Single && m_sel < 0;
    int target;
    switch (key) {
    case VK_UP: target = unselected ? from : from - 1; break;
    case VK_DOWN: target = unselected ? from : from + 1; break;
    case VK_LEFT: target = from - rows; break;
    case VK_RIGHT: target = from + rows; break;
    case VK_PRIOR: target = from - page; break;
    case VK_NEXT: target = from + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count() - 1; break;
    case VK_SPACE:
        if (mode() == Mode::Multiple) {
            setSelected(m_caret, !m_items[static_cast<size_t>(m_caret)].selected);
            m_anchor = m_caret;
        } else if (mode() == Mode::Extended) {
            if (ctrl) {
                setSelected(m_caret, !m_items[static_cast<size_t>(m_caret)].selected);
            } else if (shift) {
                selectRange(m_anchor, m_caret, true, true);
            } else {
                selectOnly(m_caret);
                m_anchor = m_caret;
            }
        } else {
            return;
        }
        if (alive() && (style() & LBS_NOTIFY))
            notify(LBN_SELCHANGE);
        return;
    default:
        return;
    }
    moveByKeyboard(std::clamp(target, 0, count() - 1));
}

void ListBox::moveByKeyboard(int target)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    bool report = true;
    switch (mode()) {
    case Mode::Single:
        report = target != m_sel;
        setCurSel(target);
        break;
    case Mode::Multiple:
        // The arrows move the focus rectangle only, and say so every time.
        setCaret(target);
        break;
    case Mode::Extended:
        if (shift) {
            selectRange(m_anchor, target, true, !ctrl);
        } else if (!ctrl) {
            selectOnly(target);
            m_anchor = target;
        }
        if (alive())
            setCaret(target);
        break;
    case Mode::None:
        setCaret(target);
        report = false;
        break;
    }
    if (report && alive() && (style() & LBS_NOTIFY))
        notify(LBN_SELCHANGE);
}

void ListBox::character(BYTE c)
{
    if ((style() & LBS_WANTKEYBOARDINPUT) && ownerDraw() && !hasStrings()) {
        Owner o = owner();
        LRESULT answer = o.window ? SendMessage(o.window, WM_CHARTOITEM, MAKEWPARAM(c, m_caret),
                                                 reinterpret_cast<LPARAM>(hwnd()))
                                  : -1;
        if (alive() && answer >= 0 && valid(static_cast<int>(answer)))
            moveByKeyboard(static_cast<int>(answer));
        return;
    }
    if (!hasStrings() || count() == 0 || c < 0x20)
        return;
    // Space belongs to selecting in the multiple kinds.
    if (c == ' ' && (mode() == Mode::Multiple || mode() == Mode::Extended))
        return;
    if (!m_typed.add(c, static_cast<DWORD>(GetMessageTime())))
        return;
    int found = typedSearch(m_typed.prefix(), m_caret);
    if (found >= 0)
        moveByKeyboard(found);
}

int ListBox::typedSearch(const std::string& prefix, int from) const
{
    // The same character again steps through the items it starts; a longer
    // prefix may stay on the current item.
    size_t step = utf8::SequenceLength(prefix, 0);
    bool repeated = step > 0 && prefix.size() % step == 0;
    for (size_t i = step; repeated && i < prefix.size(); i += step)
        repeated = prefix.compare(i, step, prefix, 0, step) == 0;
    if (repeated)
        return find(from, prefix.substr(0, step).c_str(), false);
    return find(from - 1, prefix.c_str(), false);
}

// -- scrolling -------------------------------------------------------------------------------------
void ListBox::scrollMessage(bool vertical, WORD code)
{
    if (code == SB_ENDSCROLL)
        return;
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd(), vertical ? SB_VERT : SB_HORZ, &si);
    if (vertical || multiColumn()) {
        int step = vertical ? 1 : rowsPerColumn();
        int page = vertical ? std::max(1, fullyVisible() - 1) : std::max(1, fullyVisible() / step) * step;
        int top = m_top;
        switch (code) {
        case SB_LINEUP: top -= step; break;
        case SB_LINEDOWN: top += step; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = count(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos * step; break;
        default: return;
        }
        setTop(top);
        return;
    }
    int width = clientRect().right;
    int x = m_scrollX;
    switch (code) {
    case SB_LINELEFT: x -= MetricsOf(font()).averageWidth; break;
    case SB_LINERIGHT: x += MetricsOf(font()).averageWidth; break;
    case SB_PAGELEFT: x -= width; break;
    case SB_PAGERIGHT: x += width; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = m_horizontalExtent; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    default: return;
    }
    setScrollX(x);
}

void ListBox::wheel(short delta)
{
    int notches = WheelNotches(m_wheelRest, delta);
    if (notches == 0)
        return;
    int step = multiColumn() ? rowsPerColumn() : WheelLines(fullyVisible());
    setTop(m_top - notches * step);
}

bool ListBox::horizontalWheel(short delta)
{
    if (!multiColumn() && m_horizontalExtent <= clientRect().right)
        return false;
    int notches = WheelNotches(m_horizontalWheelRest, delta);
    if (notches == 0)
        return true;
    if (multiColumn())
        setTop(m_top + notches * rowsPerColumn());
    else
        setScrollX(m_scrollX + notches * WheelChars() * MetricsOf(font()).averageWidth);
    return true;
}

} // namespace controls
