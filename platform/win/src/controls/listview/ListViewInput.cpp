// The list view's input: clicks with Shift and Ctrl, the rubber band, drags
// that start the parent's drag and drop, check boxes, keys and type-ahead,
// scrolling, and the label edit (an edit control over the label that exists
// while LVN_BEGINLABELEDIT asks, so that the parent may subclass it; Enter
// keeps the text, Esc drops it, the focus leaving keeps it).
#include "controls/listview/ListView.h"

#include "win/Edit.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/ScrollBar.h"
#include "win/Timer.h"

#include <algorithm>

namespace controls {

namespace {

constexpr UINT_PTR kEditTimer = 1;

bool PrefixFolded(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        auto a = static_cast<unsigned char>(text[i]);
        auto b = static_cast<unsigned char>(prefix[i]);
        if (a >= 'A' && a <= 'Z')
            a = static_cast<unsigned char>(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

bool Intersects(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void ListView::sendActivate(UINT code, int item, int sub, POINT pt)
{
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.ptAction = pt;
    if (valid(item))
        nm.lParam = m_items[static_cast<size_t>(item)].param;
    if (KeyDown(VK_SHIFT))
        nm.uKeyFlags |= LVKF_SHIFT;
    if (KeyDown(VK_CONTROL))
        nm.uKeyFlags |= LVKF_CONTROL;
    if (KeyDown(VK_MENU))
        nm.uKeyFlags |= LVKF_ALT;
    notify(code, &nm.hdr);
}

void ListView::onButtonDown(POINT pt, WPARAM keys, bool right)
{
    if (m_edit)
        endEdit(false);
    if (!alive())
        return;
    bool hadFocus = focused();
    if (!hadFocus)
        SetFocus(hwnd());
    if (!alive())
        return;
    UINT flags = 0;
    int sub = 0;
    int hit = hitTest(pt, &flags, &sub);
    bool onItem = hit >= 0 && (flags & LVHT_ONITEM);
    bool ctrl = (keys & MK_CONTROL) != 0;
    bool shift = (keys & MK_SHIFT) != 0;
    bool single = (style() & LVS_SINGLESEL) != 0;
    m_dragged = false;
    m_deferSelect = false;
    m_pressedAt = pt;
    m_rightPressed = right;

    if (!onItem) {
        if (!ctrl && !shift && !right)
            setState(-1, 0, LVIS_SELECTED);
        if (!alive())
            return;
        if (!right && !single) {
            m_marquee = true;
            m_marqueeFrom = m_marqueeTo = POINT{pt.x + m_origin.x, pt.y + m_origin.y};
            m_marqueeKept.clear();
            if (ctrl)
                for (int i = 0; i < count(); ++i)
                    if (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED)
                        m_marqueeKept.push_back(i);
            SetCapture(hwnd());
        }
        m_pressed = -1;
        return;
    }

    if (!right && (flags & LVHT_ONITEMSTATEICON) && (m_exStyle & LVS_EX_CHECKBOXES)) {
        UINT checked = (m_items[static_cast<size_t>(hit)].state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        setState(hit, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
        m_pressed = -1;
        return;
    }

    bool wasSelected = (m_items[static_cast<size_t>(hit)].state & LVIS_SELECTED) != 0;
    bool wasOnlyFocus = wasSelected && m_focus == hit && m_selected == 1;
    if (right) {
        if (!wasSelected) {
            selectOnly(hit);
            if (alive() && valid(hit))
                setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
            m_mark = hit;
        }
    } else if (single) {
        selectOnly(hit);
        if (alive() && valid(hit))
            setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
        m_mark = hit;
    } else if (shift) {
        int anchor = valid(m_mark) ? m_mark : 0;
        selectRange(anchor, hit, ctrl);
        if (alive() && valid(hit))
            setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (ctrl) {
        setState(hit, wasSelected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        if (alive() && valid(hit))
            setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
        m_mark = hit;
    } else if (wasSelected) {
        // The selection may be dragged as a whole: the others go at the release.
        m_deferSelect = true;
        setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
        m_mark = hit;
    } else {
        selectOnly(hit);
        if (alive() && valid(hit))
            setState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
        m_mark = hit;
    }
    if (!alive())
        return;
    if (!right && wasOnlyFocus && hadFocus && (flags & LVHT_ONITEMLABEL) && (style() & LVS_EDITLABELS) && !ctrl && !shift) {
        m_editPending = true;
        SetTimer(hwnd(), kEditTimer, GetDoubleClickTime(), nullptr);
    }
    m_pressed = hit;
    m_tracking = true;
    SetCapture(hwnd());
}

void ListView::onMouseMove(POINT pt)
{
    if (m_marquee) {
        m_marqueeTo = POINT{pt.x + m_origin.x, pt.y + m_origin.y};
        RECT band{std::min(m_marqueeFrom.x, m_marqueeTo.x), std::min(m_marqueeFrom.y, m_marqueeTo.y),
                  std::max(m_marqueeFrom.x, m_marqueeTo.x) + 1, std::max(m_marqueeFrom.y, m_marqueeTo.y) + 1};
        OffsetRect(&band, -m_origin.x, -m_origin.y);
        for (int i = 0; i < count() && alive(); ++i) {
            RECT r = itemRect(i, view() == LVS_REPORT ? SelectBounds : Bounds);
            if (view() != LVS_REPORT) {
                RECT icon = itemRect(i, Icon);
                RECT label = itemRect(i, Label);
                r = RECT{std::min(icon.left, label.left), std::min(icon.top, label.top), std::max(icon.right, label.right),
                         std::max(icon.bottom, label.bottom)};
            }
            bool inside = Intersects(r, band);
            bool kept = std::find(m_marqueeKept.begin(), m_marqueeKept.end(), i) != m_marqueeKept.end();
            bool want = kept != inside;  // Ctrl toggles what the band touches
            bool has = (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0;
            if (want != has)
                setOneState(i, want ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        InvalidateRect(hwnd(), nullptr, TRUE);
        return;
    }
    if (!m_tracking || !valid(m_pressed))
        return;
    if (std::abs(pt.x - m_pressedAt.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pt.y - m_pressedAt.y) <= GetSystemMetrics(SM_CYDRAG))
        return;
    int item = m_pressed;
    m_tracking = false;
    m_pressed = -1;
    m_dragged = true;
    m_deferSelect = false;
    m_editPending = false;
    KillTimer(hwnd(), kEditTimer);
    ReleaseCapture();
    if (!alive() || !valid(item))
        return;
    notifyItem(m_rightPressed ? LVN_BEGINRDRAG : LVN_BEGINDRAG, item, 0, m_pressedAt);
}

void ListView::onButtonUp(POINT pt, bool right)
{
    bool marquee = m_marquee;
    int pressed = m_pressed;
    bool defer = m_deferSelect;
    m_marquee = false;
    m_tracking = false;
    m_pressed = -1;
    m_deferSelect = false;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (!alive())
        return;
    if (marquee)
        InvalidateRect(hwnd(), nullptr, TRUE);
    if (m_dragged) {
        m_dragged = false;
        return;
    }
    if (defer && valid(pressed))
        selectOnly(pressed);
    if (!alive())
        return;
    UINT flags = 0;
    int sub = 0;
    int hit = hitTest(m_pressedAt, &flags, &sub);
    if (!(flags & LVHT_ONITEM))
        hit = -1;
    (void)pt;
    if (!right) {
        sendActivate(NM_CLICK, hit, sub, m_pressedAt);
        return;
    }
    NMITEMACTIVATE nm{};
    nm.iItem = hit;
    nm.iSubItem = sub;
    nm.ptAction = m_pressedAt;
    LRESULT answer = notify(NM_RCLICK, &nm.hdr);
    if (alive() && !answer) {
        POINT at{};
        GetCursorPos(&at);
        // To the control itself first (a subclass may take it), then up the parents.
        SendMessage(hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()), MAKELPARAM(at.x, at.y));
    }
}

void ListView::onDoubleClick(POINT pt)
{
    m_editPending = false;
    KillTimer(hwnd(), kEditTimer);
    UINT flags = 0;
    int sub = 0;
    int hit = hitTest(pt, &flags, &sub);
    if (!(flags & LVHT_ONITEM))
        hit = -1;
    sendActivate(NM_DBLCLK, hit, sub, pt);
    if (alive() && valid(hit))
        sendActivate(LVN_ITEMACTIVATE, hit, sub, pt);
}

void ListView::moveFocusTo(int to)
{
    if (!valid(to))
        return;
    bool shift = KeyDown(VK_SHIFT) && !(style() & LVS_SINGLESEL);
    bool ctrl = KeyDown(VK_CONTROL) && !(style() & LVS_SINGLESEL);
    if (shift) {
        selectRange(valid(m_mark) ? m_mark : to, to, ctrl);
    } else if (!ctrl) {
        selectOnly(to);
        m_mark = to;
    }
    if (alive() && valid(to)) {
        setState(to, LVIS_FOCUSED, LVIS_FOCUSED);
        ensureVisible(to, false);
    }
}

void ListView::onKeyDown(WPARAM vk, LPARAM flags)
{
    NMLVKEYDOWN nk{};
    nk.wVKey = static_cast<WORD>(vk);
    nk.flags = static_cast<UINT>(flags);
    notify(LVN_KEYDOWN, &nk.hdr);
    if (!alive() || count() == 0)
        return;
    int from = valid(m_focus) ? m_focus : -1;
    int page = std::max(1, countPerPage() - (view() == LVS_REPORT ? 1 : 0));
    switch (vk) {
    case VK_UP:
        moveFocusTo(from < 0 ? 0 : neighbour(from, LVNI_ABOVE));
        break;
    case VK_DOWN:
        moveFocusTo(from < 0 ? 0 : neighbour(from, LVNI_BELOW));
        break;
    case VK_LEFT:
        if (view() == LVS_REPORT)
            scrollBy(-m_measure.metrics(font()).averageWidth * 2, 0);
        else
            moveFocusTo(from < 0 ? 0 : neighbour(from, LVNI_TOLEFT));
        break;
    case VK_RIGHT:
        if (view() == LVS_REPORT)
            scrollBy(m_measure.metrics(font()).averageWidth * 2, 0);
        else
            moveFocusTo(from < 0 ? 0 : neighbour(from, LVNI_TORIGHT));
        break;
    case VK_HOME:
        moveFocusTo(0);
        break;
    case VK_END:
        moveFocusTo(count() - 1);
        break;
    case VK_PRIOR:
        moveFocusTo(std::max(0, (from < 0 ? 0 : from) - page));
        break;
    case VK_NEXT:
        moveFocusTo(std::min(count() - 1, (from < 0 ? 0 : from) + page));
        break;
    case VK_SPACE:
        if (valid(m_focus)) {
            if (KeyDown(VK_CONTROL) && !(style() & LVS_SINGLESEL)) {
                UINT s = m_items[static_cast<size_t>(m_focus)].state & LVIS_SELECTED;
                setState(m_focus, s ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            } else if (m_exStyle & LVS_EX_CHECKBOXES) {
                UINT checked = (m_items[static_cast<size_t>(m_focus)].state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
                setState(m_focus, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
            } else {
                setState(m_focus, LVIS_SELECTED, LVIS_SELECTED);
            }
        }
        break;
    case 'A':
        if (KeyDown(VK_CONTROL) && !(style() & LVS_SINGLESEL))
            setState(-1, LVIS_SELECTED, LVIS_SELECTED);
        break;
    case VK_F2:
        if (valid(m_focus) && (style() & LVS_EDITLABELS))
            editLabel(m_focus);
        break;
    case VK_RETURN: {
        NMHDR nm{};
        notify(NM_RETURN, &nm);
        break;
    }
    default:
        break;
    }
}

void ListView::onChar(WPARAM ch)
{
    if (ch < 0x20 || KeyDown(VK_CONTROL))
        return;
    if (!m_typeAhead.add(static_cast<BYTE>(ch), static_cast<DWORD>(GetMessageTime())))
        return;
    const std::string& prefix = m_typeAhead.prefix();
    int n = count();
    if (!n)
        return;
    int from = valid(m_focus) ? m_focus : -1;
    int start = prefix.size() == 1 || from < 0 ? from + 1 : from;
    for (int k = 0; k < n; ++k) {
        int i = ((start + k) % n + n) % n;
        if (PrefixFolded(textOf(i, 0), prefix)) {
            selectOnly(i);
            if (alive() && valid(i)) {
                setState(i, LVIS_FOCUSED, LVIS_FOCUSED);
                m_mark = i;
                ensureVisible(i, false);
            }
            return;
        }
        if (!alive())
            return;
    }
}

void ListView::scrollMessage(bool vertical, WORD code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd(), vertical ? SB_VERT : SB_HORZ, &si);
    int line = vertical ? rowHeight() : (view() == LVS_LIST ? smallCellWidth() : m_measure.metrics(font()).averageWidth);
    RECT c = clientRect();
    int page = vertical ? std::max<int>(line, (c.bottom - headerHeight()) / line * line) : std::max<int>(line, c.right);
    int pos = vertical ? m_origin.y : m_origin.x;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = vertical ? contentSize().cy : contentSize().cx; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    default: return;
    }
    if (vertical)
        setOrigin(POINT{m_origin.x, pos});
    else
        setOrigin(POINT{pos, m_origin.y});
}

// -- the label edit ---------------------------------------------------------------------------

HWND ListView::editLabel(int i)
{
    if (m_edit)
        endEdit(false);
    if (!alive() || !valid(i))
        return nullptr;
    if (!focused())
        SetFocus(hwnd());
    ensureVisible(i, false);
    std::string text = textOf(i, 0);
    RECT label = itemRect(i, Label);
    RECT c = clientRect();
    int width = view() == LVS_REPORT ? label.right - label.left : std::max<int>(labelWidth(i) + 40, 60);
    width = std::min<int>(width, std::max<int>(c.right - label.left, 20));
    HWND edit = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, label.left,
                               label.top, width, label.bottom - label.top, hwnd(), nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font()), 0);
    SetWindowLongPtr(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::EditProc)));
    m_edit = edit;
    m_editing = i;
    NMLVDISPINFO di{};
    di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    di.item.iItem = i;
    di.item.pszText = text.data();
    di.item.cchTextMax = static_cast<int>(text.size()) + 1;
    di.item.lParam = m_items[static_cast<size_t>(i)].param;
    di.item.state = m_items[static_cast<size_t>(i)].state;
    if (notify(LVN_BEGINLABELEDIT, &di.hdr) || !alive() || m_edit != edit) {
        if (alive() && m_edit == edit) {
            m_edit = nullptr;
            m_editing = -1;
        }
        if (IsWindow(edit))
            DestroyWindow(edit);
        return nullptr;
    }
    SendMessage(edit, EM_SETSEL, 0, -1);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    return edit;
}

bool ListView::endEdit(bool cancel)
{
    if (!m_edit)
        return false;
    HWND edit = m_edit;
    int i = m_editing;
    m_edit = nullptr;
    m_editing = -1;
    int length = GetWindowTextLength(edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    if (valid(i)) {
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT | LVIF_PARAM;
        di.item.iItem = i;
        di.item.pszText = cancel ? nullptr : text.data();
        di.item.cchTextMax = cancel ? 0 : length + 1;
        di.item.lParam = m_items[static_cast<size_t>(i)].param;
        LRESULT accept = notify(LVN_ENDLABELEDIT, &di.hdr);
        if (alive() && accept && !cancel && valid(i) && !(m_items[static_cast<size_t>(i)].callbacks & 1)) {
            Item& item = m_items[static_cast<size_t>(i)];
            item.texts[0] = text;
            item.width = -1;
            if (view() != LVS_REPORT)
                layoutChanged();
            invalidateItem(i);
        }
    }
    if (IsWindow(edit)) {
        bool hadFocus = GetFocus() == edit;
        DestroyWindow(edit);
        if (alive() && hadFocus)
            SetFocus(hwnd());
    }
    return true;
}

LRESULT CALLBACK ListView::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ListView*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    WNDPROC base = self ? self->m_editProc : nullptr;
    if (!base)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (self->m_edit != hwnd)
        return CallWindowProc(base, hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | CallWindowProc(base, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            ControlWindow::Dispatch(self, kEndEditMessage, wParam == VK_ESCAPE, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CallWindowProc(base, hwnd, message, wParam, lParam);
        ControlWindow::Dispatch(self, kEndEditMessage, 0, 0);
        return result;
    }
    default:
        break;
    }
    return CallWindowProc(base, hwnd, message, wParam, lParam);
}

} // namespace controls
