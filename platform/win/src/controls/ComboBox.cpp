// The COMBOBOX class: its messages, the drop-down list's opening and
// closing, and the notifications in the order Windows sends them.
#include "controls/ComboBox.h"

#include "controls/Registration.h"
#include "controls/Utf8.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

constexpr int kEditId = 1001;
constexpr int kListId = 1000;

} // namespace

WNDPROC ComboBoxProc()
{
    return &ControlProc<ComboBox>;
}

UINT ComboBox::kind() const
{
    UINT k = style() & 0x3;
    return k == 0 ? CBS_SIMPLE : k;
}

ListBox* ComboBox::list() const
{
    return ControlOf<ListBox>(m_list, ListBoxProc());
}

int ComboBox::itemCount() const
{
    return static_cast<int>(toList(LB_GETCOUNT, 0, 0));
}

LRESULT ComboBox::toList(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_list ? SendMessage(m_list, message, wParam, lParam) : LB_ERR;
}

std::string ComboBox::itemText(int index) const
{
    LRESULT n = toList(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0)
        return std::string();
    std::string text(static_cast<size_t>(n) + sizeof(ULONG_PTR) + 1, '\0');
    n = toList(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

bool ComboBox::ownsWindow(HWND h) const
{
    return h && (h == hwnd() || h == m_edit || h == m_list);
}

LRESULT ComboBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        // The scroll-bar styles are the list's: the combo box itself has none.
        DWORD s = style();
        m_listScrollBars = s & (WS_VSCROLL | WS_HSCROLL);
        if (m_listScrollBars)
            SetWindowLong(hwnd(), GWL_STYLE, static_cast<LONG>(s & ~m_listScrollBars));
        break;
    }
    case WM_CREATE:
        create(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return m_list ? 0 : -1;
    case WM_DESTROY:
        if (m_list && !simple())
            DestroyWindow(m_list);
        m_list = nullptr;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);

    // -- the list's messages, passed on --------------------------------------------------------
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT: {
        UINT forList = message == CB_ADDSTRING      ? LB_ADDSTRING
                       : message == CB_INSERTSTRING ? LB_INSERTSTRING
                       : message == CB_DELETESTRING ? LB_DELETESTRING
                                                    : LB_RESETCONTENT;
        LRESULT r = toList(forList, wParam, lParam);
        if (!alive())
            return r;
        if (message == CB_RESETCONTENT) {
            m_sel = -1;
            if (m_edit)
                setEditText(std::string());
            InvalidateRect(hwnd(), nullptr, FALSE);
            return CB_OKAY;
        }
        if (!m_dropped)
            m_sel = static_cast<int>(toList(LB_GETCURSEL, 0, 0));
        if (message == CB_DELETESTRING)
            InvalidateRect(hwnd(), nullptr, FALSE);
        return r;
    }
    case CB_GETCOUNT:
        return toList(LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT:
        return toList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return toList(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return toList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return toList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return toList(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return toList(LB_SETITEMDATA, wParam, lParam);
    case CB_DIR:
        return toList(LB_DIR, wParam, lParam);
    case CB_GETTOPINDEX:
        return toList(LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
        return toList(LB_SETTOPINDEX, wParam, 0);
    case CB_GETHORIZONTALEXTENT:
        return toList(LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_SETHORIZONTALEXTENT:
        return toList(LB_SETHORIZONTALEXTENT, wParam, 0);
    case CB_SETLOCALE:
        return toList(LB_SETLOCALE, wParam, 0);
    case CB_GETLOCALE:
        return toList(LB_GETLOCALE, 0, 0);
    case CB_INITSTORAGE:
        return toList(LB_INITSTORAGE, wParam, lParam);

    // -- the selection -------------------------------------------------------------------------
    case CB_GETCURSEL:
        return m_sel;
    case CB_SETCURSEL: {
        int index = static_cast<int>(wParam);
        if (index < 0 || index >= itemCount()) {
            select(-1);
            return CB_ERR;
        }
        select(index);
        return index;
    }
    case CB_SELECTSTRING: {
        LRESULT found = toList(LB_FINDSTRING, wParam, lParam);
        if (found < 0)
            return CB_ERR;
        select(static_cast<int>(found));
        return found;
    }

    // -- the edit ------------------------------------------------------------------------------
    case CB_LIMITTEXT:
        if (!m_edit)
            return CB_ERR;
        SendMessage(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        return SendMessage(m_edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                    static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
        return TRUE;
    case WM_SETTEXT: {
        if (m_edit) {
            setEditText(lParam ? reinterpret_cast<const char*>(lParam) : "");
            return TRUE;
        }
        LRESULT found = toList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found < 0)
            return CB_ERR;
        select(static_cast<int>(found));
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (m_edit)
            return SendMessage(m_edit, message, wParam, lParam);
        std::string text = m_sel >= 0 ? itemText(m_sel) : std::string();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        size_t n = utf8::FitPrefix(text, static_cast<size_t>(wParam) - 1);
        std::memcpy(out, text.data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }

    // -- the drop-down list ------------------------------------------------------------------------
    case CB_SHOWDROPDOWN:
        if (wParam)
            dropDown(false);
        else
            closeUp(false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (RECT* r = reinterpret_cast<RECT*>(lParam))
            *r = droppedRect();
        return TRUE;
    case CB_SETDROPPEDWIDTH: {
        m_droppedWidth = static_cast<int>(wParam);
        RECT r{};
        GetWindowRect(hwnd(), &r);
        return std::max<LRESULT>(m_droppedWidth, r.right - r.left);
    }
    case CB_GETDROPPEDWIDTH: {
        RECT r{};
        GetWindowRect(hwnd(), &r);
        return std::max<LRESULT>(m_droppedWidth, r.right - r.left);
    }
    case CB_SETEXTENDEDUI:
        m_extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUI ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return m_fieldItemHeight;
        return toList(LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) {
            int height = static_cast<int>(LOWORD(lParam));
            if (height <= 0 || height > 255)
                return CB_ERR;
            m_fieldItemHeight = height;
            resizeToField();
            return CB_OKAY;
        }
        return toList(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETCOMBOBOXINFO:
        return fillInfo(reinterpret_cast<COMBOBOXINFO*>(lParam));

    // -- the children --------------------------------------------------------------------------
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        if (from && from == m_edit)
            editCommand(HIWORD(wParam));
        else if (from && from == m_list)
            listCommand(HIWORD(wParam));
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
        // The parent colours the combo box's parts.
        LRESULT brush = 0;
        if (HWND target = notifyTarget())
            brush = SendMessage(target, message, wParam, lParam);
        return brush ? brush : defaultHandling(message, wParam, lParam);
    }

    // -- input -------------------------------------------------------------------------------------
    case WM_KEYDOWN:
        if (keyDown(wParam, false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_DOWN || wParam == VK_UP) && keyDown(wParam, true) && !alive())
            return 0;
        // Passed on all the same: the default handling must see that a key
        // went with Alt, or Alt's release would open the menu bar.
        break;
    case WM_CHAR:
        character(static_cast<BYTE>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEHWHEEL:
        if (m_dropped)
            return toList(message, wParam, lParam);
        break;
    case WM_MOUSEWHEEL: {
        if (m_dropped)
            return toList(message, wParam, lParam);
        int notches = WheelNotches(m_wheelRest, GET_WHEEL_DELTA_WPARAM(wParam));
        if (notches && itemCount() > 0)
            choose(std::clamp(m_sel - notches, 0, itemCount() - 1), false);
        return 0;
    }

    // -- focus ---------------------------------------------------------------------------------------
    case WM_SETFOCUS:
        if (m_edit) {
            SetFocus(m_edit);
            return 0;
        }
        focusArrived();
        return 0;
    case WM_KILLFOCUS:
        if (!m_edit)
            focusLeft(reinterpret_cast<HWND>(wParam));
        return 0;

    // -- font, size, state ------------------------------------------------------------------------
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // A drop-down combo box keeps the height of its field: the rest of
        // the height asked for is the list's.
        if (pos && !(pos->flags & SWP_NOSIZE) && !simple() && !m_sizing && m_fieldItemHeight > 0) {
            m_droppedHeight = std::max(0, pos->cy - fieldWindowHeight());
            pos->cy = fieldWindowHeight();
        }
        break;
    }
    case WM_SIZE:
        layout();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, wParam != 0);
        if (m_list && simple())
            EnableWindow(m_list, wParam != 0);
        if (!wParam && m_dropped)
            closeUp(false);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_SYSCOLORCHANGE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

// -- set-up -----------------------------------------------------------------------------------------
void ComboBox::create(const CREATESTRUCT* cs)
{
    const DWORD s = style();
    m_fieldItemHeight = MetricsOf(font()).height + 2;
    DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | m_listScrollBars;
    if (s & CBS_SORT)
        listStyle |= LBS_SORT;
    if (s & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (s & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if ((s & CBS_HASSTRINGS) || !(s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        listStyle |= LBS_HASSTRINGS;
    if (s & CBS_NOINTEGRALHEIGHT)
        listStyle |= LBS_NOINTEGRALHEIGHT;
    if (s & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    int height = cs ? cs->cy : 0;
    int width = cs ? cs->cx : 0;
    if (simple()) {
        int top = fieldWindowHeight();
        m_list = CreateWindowEx(WS_EX_CLIENTEDGE, WC_COMBOLBOX, "", WS_CHILD | WS_VISIBLE | listStyle, 0, top, width,
                                std::max(0, height - top), hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                cs ? cs->hInstance : nullptr, hwnd());
    } else {
        m_droppedHeight = std::max(0, height - fieldWindowHeight());
        m_list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOX, "",
                                WS_POPUP | WS_BORDER | listStyle | LBS_NOINTEGRALHEIGHT, 0, 0, width,
                                std::max(1, m_droppedHeight), hwnd(), nullptr, cs ? cs->hInstance : nullptr, hwnd());
    }
    if (!m_list)
        return;
    if (editable()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((s & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                          ((s & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((s & CBS_LOWERCASE) ? ES_LOWERCASE : 0) |
                          ((s & WS_DISABLED) ? WS_DISABLED : 0);
        RECT r = editRect();
        m_edit = CreateWindowEx(0, WC_EDIT, "", editStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), cs ? cs->hInstance : nullptr,
                                nullptr);
    }
    if (!simple())
        resizeToField();
}

void ComboBox::fontChanged(HFONT font)
{
    setFont(font);
    m_fieldItemHeight = MetricsOf(this->font()).height + 2;
    if (m_edit)
        SendMessage(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (m_list)
        SendMessage(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!alive())
        return;
    resizeToField();
    layout();
}

bool ComboBox::fillInfo(COMBOBOXINFO* info) const
{
    if (!info || info->cbSize != sizeof(COMBOBOXINFO))
        return false;
    info->rcItem = fieldRect();
    InflateRect(&info->rcItem, -1, -1);
    info->rcButton = simple() ? RECT{} : buttonRect();
    info->stateButton = simple() ? STATE_SYSTEM_INVISIBLE : (m_dropped ? STATE_SYSTEM_PRESSED : 0);
    info->hwndCombo = hwnd();
    info->hwndItem = m_edit ? m_edit : hwnd();
    info->hwndList = m_list;
    return true;
}

// -- the selection -------------------------------------------------------------------------------------
void ComboBox::setEditText(const std::string& text)
{
    if (!m_edit)
        return;
    m_settingText = true;
    SetWindowText(m_edit, text.c_str());
    m_settingText = false;
}

void ComboBox::select(int index)
{
    if (index >= itemCount())
        index = -1;
    m_sel = index;
    toList(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (!alive())
        return;
    if (m_edit) {
        setEditText(index >= 0 ? itemText(index) : std::string());
        SendMessage(m_edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
}

bool ComboBox::choose(int index, bool listOpen)
{
    if (index == m_sel || index < 0)
        return false;
    select(index);
    if (!alive())
        return false;
    // Closed, each step is a selection ended and changed; open, the end
    // comes when the list closes.
    if (!listOpen && !notify(CBN_SELENDOK))
        return false;
    return notify(CBN_SELCHANGE);
}

// -- the drop-down list ------------------------------------------------------------------------------
void ComboBox::dropDown(bool byPress)
{
    if (m_dropped || simple() || !m_list)
        return;
    // The parent may fill the list now, before it shows.
    if (!notify(CBN_DROPDOWN))
        return;
    m_dropped = true;
    RECT r = droppedRect();
    RECT field{};
    GetWindowRect(hwnd(), &field);
    int height = r.bottom - field.bottom;
    int top = field.bottom;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfo(MonitorFromRect(&field, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    // Above the field when the screen has no room below it.
    if (top + height > work.bottom && field.top - height >= work.top)
        top = field.top - height;
    SetWindowPos(m_list, HWND_TOPMOST, r.left, top, r.right - r.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (!alive())
        return;
    if (ListBox* l = list()) {
        l->setCurrent(m_sel);
        l->beginDropDown(byPress);
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void ComboBox::closeUp(bool accepted)
{
    if (!m_dropped)
        return;
    m_dropped = false;
    ListBox* l = list();
    int chosen = l ? l->current() : m_sel;
    if (!notify(accepted ? CBN_SELENDOK : CBN_SELENDCANCEL))
        return;
    if ((l = list())) {
        l->endDropDown();
        ShowWindow(m_list, SW_HIDE);
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (!notify(CBN_CLOSEUP))
        return;
    if (accepted && chosen >= 0 && chosen != m_sel) {
        select(chosen);
        if (alive())
            notify(CBN_SELCHANGE);
    } else if (l && alive()) {
        // The list shows the selection again.
        toList(LB_SETCURSEL, static_cast<WPARAM>(m_sel), 0);
    }
}

void ComboBox::listChose()
{
    closeUp(true);
}

void ComboBox::listCancelled()
{
    closeUp(false);
}

// -- the children's notifications ----------------------------------------------------------------------
void ComboBox::editCommand(WORD code)
{
    switch (code) {
    case EN_SETFOCUS:
        focusArrived();
        return;
    case EN_KILLFOCUS:
        focusLeft(GetFocus());
        return;
    case EN_UPDATE:
        if (!m_settingText)
            notify(CBN_EDITUPDATE);
        return;
    case EN_CHANGE: {
        if (m_settingText)
            return;
        if (m_dropped) {
            // The open list follows what is typed.
            std::string text;
            int n = GetWindowTextLength(m_edit);
            text.resize(static_cast<size_t>(n) + 1);
            text.resize(static_cast<size_t>(GetWindowText(m_edit, text.data(), n + 1)));
            int found = text.empty() ? -1
                                     : static_cast<int>(toList(LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                               reinterpret_cast<LPARAM>(text.c_str())));
            if (ListBox* l = list())
                l->setCurrent(found);
        }
        notify(CBN_EDITCHANGE);
        return;
    }
    case EN_ERRSPACE:
        notify(static_cast<WORD>(CBN_ERRSPACE));
        return;
    default:
        return;
    }
}

void ComboBox::listCommand(WORD code)
{
    if (!simple())
        return;
    switch (code) {
    case LBN_SELCHANGE: {
        int index = static_cast<int>(toList(LB_GETCURSEL, 0, 0));
        if (index == m_sel)
            return;
        select(index);
        if (alive() && notify(CBN_SELENDOK))
            notify(CBN_SELCHANGE);
        return;
    }
    case LBN_DBLCLK:
        notify(CBN_DBLCLK);
        return;
    case LBN_SETFOCUS:
        // The field keeps the focus of a simple combo box.
        if (m_edit)
            SetFocus(m_edit);
        return;
    case static_cast<WORD>(LBN_ERRSPACE):
        notify(static_cast<WORD>(CBN_ERRSPACE));
        return;
    default:
        return;
    }
}

// -- focus ---------------------------------------------------------------------------------------------
void ComboBox::focusArrived()
{
    if (m_focusInside)
        return;
    m_focusInside = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (m_edit)
        SendMessage(m_edit, EM_SETSEL, 0, -1);
    notify(CBN_SETFOCUS);
}

void ComboBox::focusLeft(HWND to)
{
    if (ownsWindow(to) || !m_focusInside)
        return;
    if (m_dropped) {
        closeUp(false);
        if (!alive())
            return;
    }
    m_focusInside = false;
    InvalidateRect(hwnd(), nullptr, FALSE);
    notify(CBN_KILLFOCUS);
}

// -- the keyboard and the mouse ------------------------------------------------------------------------
bool ComboBox::keyDown(WPARAM key, bool alt)
{
    const int n = itemCount();
    if (alt || (key == VK_F4 && !m_extendedUI)) {
        if (simple())
            return false;
        if (m_dropped)
            closeUp(true);
        else
            dropDown(false);
        return true;
    }
    if (key == VK_F4)
        return true;
    if (m_dropped && key == VK_RETURN) {
        closeUp(true);
        return true;
    }
    if (m_dropped && key == VK_ESCAPE) {
        closeUp(false);
        return true;
    }
    if (m_extendedUI && !m_dropped && key == VK_DOWN && !simple()) {
        dropDown(false);
        return true;
    }
    if (n == 0)
        return key == VK_UP || key == VK_DOWN;
    int from = m_sel;
    int page = 1;
    if (m_dropped || simple()) {
        RECT lr{};
        GetClientRect(m_list, &lr);
        int h = std::max<int>(1, static_cast<int>(toList(LB_GETITEMHEIGHT, 0, 0)));
        page = std::max(1, static_cast<int>(lr.bottom) / h - 1);
    }
    int target;
    switch (key) {
    case VK_UP: target = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: target = from < 0 ? 0 : from + 1; break;
    case VK_PRIOR: target = from - page; break;
    case VK_NEXT: target = (from < 0 ? 0 : from) + page; break;
    case VK_HOME:
        if (m_edit && !m_dropped)
            return false;  // the edit's own Home
        target = 0;
        break;
    case VK_END:
        if (m_edit && !m_dropped)
            return false;
        target = n - 1;
        break;
    default: return false;
    }
    choose(std::clamp(target, 0, n - 1), m_dropped);
    return true;
}

void ComboBox::character(BYTE c)
{
    if (m_edit || c < 0x20 || itemCount() == 0)
        return;
    // A drop-down list selects by the beginning of what is typed.
    if (!m_typed.add(c, static_cast<DWORD>(GetMessageTime())))
        return;
    const std::string& typed = m_typed.prefix();
    size_t step = utf8::SequenceLength(typed, 0);
    bool repeated = typed.size() % step == 0;
    for (size_t i = step; repeated && i < typed.size(); i += step)
        repeated = typed.compare(i, step, typed, 0, step) == 0;
    std::string prefix = repeated ? typed.substr(0, step) : typed;
    WPARAM after = static_cast<WPARAM>(repeated ? m_sel : m_sel - 1);
    LRESULT found = toList(LB_FINDSTRING, after, reinterpret_cast<LPARAM>(prefix.c_str()));
    if (found >= 0)
        choose(static_cast<int>(found), m_dropped);
}

void ComboBox::press(POINT client)
{
    if (!enabled())
        return;
    if (!m_focusInside || (GetFocus() != hwnd() && GetFocus() != m_edit)) {
        SetFocus(m_edit ? m_edit : hwnd());
        if (!alive())
            return;
    }
    if (simple())
        return;
    RECT button = buttonRect();
    if (m_edit && !PtInRect(&button, client))
        return;
    if (m_dropped)
        closeUp(false);
    else
        dropDown(true);
}

} // namespace controls

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi)
{
    auto* combo = controls::ControlOf<controls::ComboBox>(hwndCombo, controls::ComboBoxProc());
    if (!combo) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!combo->fillInfo(pcbi)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
