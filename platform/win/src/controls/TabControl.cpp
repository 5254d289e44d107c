// SysTabControl32: the messages, the items, the selection and the input.
#include "controls/TabControl.h"

#include "core/WindowClass.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Dialogs.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// The tab control is one of the window system's own classes; it registers
// itself with them when the library loads, so that dialog templates and
// CreateWindowEx find it without a start-up call.
struct Registrar {
    Registrar()
    {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc<TabControl>;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_TABCONTROL;
        core::RegisterSystemClass(wc);
    }
} registrar;

} // namespace

TabControl::TabControl(HWND hwnd) : ControlWindow(hwnd) {}

TabControl::~TabControl() = default;

// -- items ------------------------------------------------------------------------------
int TabControl::insertItem(int index, const TCITEM* item)
{
    if (!item || index < 0)
        return -1;
    index = std::min(index, count());
    Item it;
    it.data.assign(static_cast<size_t>(m_extraBytes), 0);
    m_items.insert(m_items.begin() + index, std::move(it));
    setItem(index, item);
    // The first tab becomes the selected one; later ones leave the
    // selection on the tab it was on.
    if (m_selected < 0)
        m_selected = m_focus = 0;
    else {
        if (index <= m_selected)
            ++m_selected;
        if (index <= m_focus)
            ++m_focus;
    }
    relayout();
    return index;
}

bool TabControl::deleteItem(int index)
{
    if (!valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    // Removing the selected tab leaves none selected: the program picks the
    // next one itself.
    if (index == m_selected)
        m_selected = -1;
    else if (index < m_selected)
        --m_selected;
    if (index == m_focus)
        m_focus = m_selected;
    else if (index < m_focus)
        --m_focus;
    m_firstVisible = std::min(m_firstVisible, std::max(0, count() - 1));
    relayout();
    return true;
}

void TabControl::deleteAll()
{
    m_items.clear();
    m_selected = m_focus = -1;
    m_firstVisible = 0;
    relayout();
}

bool TabControl::getItem(int index, TCITEM* item) const
{
    if (!valid(index) || !item)
        return false;
    const Item& it = m_items[static_cast<size_t>(index)];
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        size_t n = std::min(it.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, it.text.data(), n);
        item->pszText[n] = '\0';
    }
    if (item->mask & TCIF_IMAGE)
        item->iImage = it.image;
    if (item->mask & TCIF_PARAM)
        std::memcpy(&item->lParam, it.data.data(), it.data.size());
    if (item->mask & TCIF_STATE)
        item->dwState = it.state & item->dwStateMask;
    return true;
}

bool TabControl::setItem(int index, const TCITEM* item)
{
    if (!valid(index) || !item)
        return false;
    Item& it = m_items[static_cast<size_t>(index)];
    if (item->mask & TCIF_TEXT)
        it.text = item->pszText && item->pszText != reinterpret_cast<LPSTR>(-1) ? item->pszText : "";
    if (item->mask & TCIF_IMAGE)
        it.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        std::memcpy(it.data.data(), &item->lParam, it.data.size());
    if (item->mask & TCIF_STATE)
        it.state = (it.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
    return true;
}

// -- selection --------------------------------------------------------------------------------
LRESULT TabControl::notifyParent(UINT code, NMHDR* record)
{
    NMHDR plain{};
    return SendNotifyToParent(hwnd(), code, record ? record : &plain);
}

bool TabControl::select(int index, bool notify)
{
    if (!valid(index))
        return false;
    if (index == m_selected) {
        setFocusItem(index);
        return true;
    }
    if (notify) {
        if (notifyParent(TCN_SELCHANGING))
            return false;
        if (!alive() || !valid(index))
            return false;
    }
    m_selected = index;
    m_focus = index;
    ensureVisible(index);
    relayout();
    if (notify) {
        notifyParent(TCN_SELCHANGE);
        if (!alive())
            return false;
    }
    return m_selected == index;
}

void TabControl::setFocusItem(int index)
{
    if (index == m_focus)
        return;
    m_focus = index;
    ensureVisible(index);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int TabControl::neighbour(int from, int step, bool wrap) const
{
    int n = count();
    if (n == 0)
        return -1;
    if (from < 0)
        return step > 0 ? 0 : n - 1;
    int to = from + step;
    if (wrap)
        return (to % n + n) % n;
    return std::clamp(to, 0, n - 1);
}

// -- input ------------------------------------------------------------------------------------
void TabControl::onButtonDown(POINT pt, bool control)
{
    if (m_overflow) {
        for (int which = 0; which < 2; ++which) {
            RECT r = arrowRect(which);
            if (PtInRect(&r, pt)) {
                int first = which ? m_firstVisible + (canScrollRight() ? 1 : 0) : std::max(0, m_firstVisible - 1);
                if (first != m_firstVisible) {
                    m_firstVisible = first;
                    relayout();
                }
                return;
            }
        }
    }
    UINT flags = 0;
    int index = hitTest(pt, &flags);
    DWORD s = style();
    bool takeFocus = buttons() ? (s & TCS_FOCUSONBUTTONDOWN) != 0 : (s & TCS_FOCUSNEVER) == 0;
    if (takeFocus && GetFocus() != hwnd()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    if (index < 0)
        return;
    // Ctrl+click presses more buttons of a multiple-selection bar.
    if (buttons() && (s & TCS_MULTISELECT) && control) {
        m_items[static_cast<size_t>(index)].state ^= TCIS_BUTTONPRESSED;
        m_focus = index;
        InvalidateRect(hwnd(), nullptr, TRUE);
        return;
    }
    if (buttons())
        for (Item& it : m_items)
            it.state &= ~DWORD(TCIS_BUTTONPRESSED);
    select(index, true);
}

void TabControl::onKeyDown(WPARAM vk, LPARAM flags)
{
    NMTCKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    key.flags = static_cast<UINT>(flags);
    notifyParent(TCN_KEYDOWN, &key.hdr);
    if (!alive() || count() == 0)
        return;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    int current = buttons() ? m_focus : m_selected;
    int target = -1;
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        target = neighbour(current, -1, false);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        target = neighbour(current, 1, false);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count() - 1;
        break;
    case VK_TAB:
        if (ctrl)
            target = neighbour(m_selected, shift ? -1 : 1, true);
        break;
    case VK_NEXT:
    case VK_PRIOR:
        if (ctrl)
            target = neighbour(m_selected, vk == VK_PRIOR ? -1 : 1, true);
        break;
    case VK_SPACE:
    case VK_RETURN:
        if (buttons() && valid(m_focus))
            select(m_focus, true);
        return;
    default:
        return;
    }
    if (target < 0)
        return;
    // The arrows move a button bar's focus only; Ctrl+Tab always selects.
    if (buttons() && vk != VK_TAB && vk != VK_NEXT && vk != VK_PRIOR)
        setFocusItem(target);
    else
        select(target, true);
}

// -- the window procedure ---------------------------------------------------------------------
LRESULT TabControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        layout();
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        relayout();
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // Ctrl+Tab belongs to the tabs, not to the dialog's focus order.
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0)
            code |= DLGC_WANTTAB;
        return code;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
    case WM_UPDATEUISTATE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        return message == WM_UPDATEUISTATE ? defaultHandling(message, wParam, lParam) : 0;
    case WM_NCHITTEST: {
        // The display area belongs to the page shown in it: the mouse goes
        // through to the sibling there (a property sheet's page lies behind
        // its tabs in the z-order, after them in the tab order).
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd(), &pt);
        UINT flags = 0;
        RECT display = displayRect(clientRect());
        if (hitTest(pt, &flags) < 0 && PtInRect(&display, pt))
            return HTTRANSPARENT;
        return HTCLIENT;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_CONTROL) != 0);
        return 0;
    case WM_LBUTTONUP:
        notifyParent(NM_CLICK);
        return 0;
    case WM_RBUTTONUP:
        notifyParent(NM_RCLICK);
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam, lParam);
        // F1 is no tab key: its default handling asks for help.
        if (wParam == VK_F1)
            return defaultHandling(message, wParam, lParam);
        return 0;
    case WM_ERASEBKGND: {
        RECT r = clientRect();
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }

    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_imageList);
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = m_imageList;
        m_imageList = reinterpret_cast<HIMAGELIST>(lParam);
        relayout();
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETITEMCOUNT:
        return count();
    case TCM_GETITEMA:
        return getItem(static_cast<int>(wParam), reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEMA: {
        BOOL ok = setItem(static_cast<int>(wParam), reinterpret_cast<const TCITEM*>(lParam));
        if (ok)
            relayout();
        return ok;
    }
    case TCM_INSERTITEMA:
        return insertItem(static_cast<int>(wParam), reinterpret_cast<const TCITEM*>(lParam));
    case TCM_DELETEITEM:
        return deleteItem(static_cast<int>(wParam));
    case TCM_DELETEALLITEMS:
        deleteAll();
        return TRUE;
    case TCM_GETITEMRECT: {
        int i = static_cast<int>(wParam);
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!valid(i) || !r)
            return FALSE;
        *r = m_items[static_cast<size_t>(i)].rect;
        return TRUE;
    }
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        int old = m_selected;
        int i = static_cast<int>(wParam);
        if (!valid(i))
            return -1;
        if (buttons())
            for (Item& it : m_items)
                it.state &= ~DWORD(TCIS_BUTTONPRESSED);
        select(i, false);
        return old;
    }
    case TCM_GETCURFOCUS:
        return m_focus;
    case TCM_SETCURFOCUS: {
        int i = static_cast<int>(wParam);
        if (!valid(i))
            return 0;
        // Tabs have one place for both: the focus selects.
        if (buttons())
            setFocusItem(i);
        else
            select(i, true);
        return 0;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        return hitTest(info->pt, &info->flags);
    }
    case TCM_SETITEMEXTRA:
        if (count() > 0 || static_cast<int>(wParam) < 0)
            return FALSE;
        m_extraBytes = static_cast<int>(wParam);
        return TRUE;
    case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r)
            *r = wParam ? windowRect(*r) : displayRect(*r);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        LRESULT old = MAKELONG(m_items.empty() ? m_itemSize.cx : m_items[0].rect.right - m_items[0].rect.left,
                               m_rowHeight);
        m_itemSize = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        relayout();
        return old;
    }
    case TCM_REMOVEIMAGE: {
        int removed = static_cast<int>(wParam);
        for (Item& it : m_items) {
            if (it.image == removed)
                it.image = -1;
            else if (it.image > removed)
                --it.image;
        }
        relayout();
        return 0;
    }
    case TCM_SETPADDING:
        m_padding = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        relayout();
        return 0;
    case TCM_GETROWCOUNT:
        return m_rows;
    case TCM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_toolTips);
    case TCM_SETTOOLTIPS:
        m_toolTips = reinterpret_cast<HWND>(wParam);
        return 0;
    case TCM_SETMINTABWIDTH: {
        int old = m_minWidth;
        m_minWidth = static_cast<int>(lParam);
        relayout();
        return old;
    }
    case TCM_DESELECTALL:
        for (int i = 0; i < count(); ++i)
            if (!(wParam && i == m_selected))
                m_items[static_cast<size_t>(i)].state &= ~DWORD(TCIS_BUTTONPRESSED);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case TCM_HIGHLIGHTITEM: {
        int i = static_cast<int>(wParam);
        if (!valid(i))
            return FALSE;
        DWORD& state = m_items[static_cast<size_t>(i)].state;
        state = LOWORD(lParam) ? (state | TCIS_HIGHLIGHTED) : (state & ~DWORD(TCIS_HIGHLIGHTED));
        InvalidateRect(hwnd(), nullptr, TRUE);
        return TRUE;
    }
    case TCM_SETEXTENDEDSTYLE: {
        DWORD old = m_exStyle;
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return old;
    }
    case TCM_GETEXTENDEDSTYLE:
        return m_exStyle;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

} // namespace controls
