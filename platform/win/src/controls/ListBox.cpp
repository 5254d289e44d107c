// The LISTBOX class: its messages and its items (adding, sorting,
// searching, removing with WM_DELETEITEM).
#include "controls/ListBox.h"

#include "controls/Registration.h"
#include "controls/Utf8.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"
#include "win/Timer.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace controls {

WNDPROC ListBoxProc()
{
    return &ControlProc<ListBox>;
}

WNDPROC ComboListProc()
{
    // The same class procedure: the combo box's list is a list box that
    // knows its combo box (the creation parameter).
    return &ControlProc<ListBox>;
}

ListBox::Mode ListBox::mode() const
{
    DWORD s = style();
    if (s & LBS_NOSEL)
        return Mode::None;
    if (s & LBS_EXTENDEDSEL)
        return Mode::Extended;
    if (s & LBS_MULTIPLESEL)
        return Mode::Multiple;
    return Mode::Single;
}

HWND ListBox::notifyTarget() const
{
    return m_combo ? m_combo : ControlWindow::notifyTarget();
}

ListBox::Owner ListBox::owner() const
{
    if (m_combo)
        return Owner{GetParent(m_combo), m_combo, static_cast<UINT>(GetDlgCtrlID(m_combo)), ODT_COMBOBOX};
    return Owner{ControlWindow::notifyTarget(), hwnd(), static_cast<UINT>(id()), ODT_LISTBOX};
}

LRESULT ListBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_NCDESTROY:
        // The owner hears of every item going with the list.
        while (!m_items.empty()) {
            sendDeleteItem(count() - 1);
            m_items.pop_back();
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;

    // -- items ------------------------------------------------------------------------------
    case LB_ADDSTRING:
        return insert(-1, lParam, (style() & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return insert(static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
        if (!remove(static_cast<int>(wParam)))
            return LB_ERR;
        return count();
    case LB_RESETCONTENT:
        reset();
        return TRUE;
    case LB_GETCOUNT:
        return count();
    case LB_GETTEXT:
        return getText(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        if (!valid(static_cast<int>(wParam)))
            return LB_ERR;
        return hasStrings() ? static_cast<LRESULT>(m_items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
        if (!valid(static_cast<int>(wParam)))
            return LB_ERR;
        return static_cast<LRESULT>(m_items[wParam].data);
    case LB_SETITEMDATA:
        if (!valid(static_cast<int>(wParam)))
            return LB_ERR;
        m_items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        int after = static_cast<int>(wParam);
        if (!hasStrings() && !(style() & LBS_SORT))
            return findData(after, static_cast<ULONG_PTR>(lParam));
        return find(after, reinterpret_cast<const char*>(lParam), message == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
        int found = hasStrings() ? find(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), false)
                                 : findData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam));
        if (found < 0)
            return LB_ERR;
        if (mode() == Mode::Single)
            setCurSel(found);
        else if (mode() != Mode::None) {
            setSelected(found, true);
            setCaret(found);
        }
        return found;
    }
    case LB_DIR:
        return addDirectory(static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_INITSTORAGE:
        try {
            m_items.reserve(m_items.size() + static_cast<size_t>(wParam));
        } catch (const std::exception&) {
            return LB_ERRSPACE;
        }
        return static_cast<LRESULT>(m_items.capacity());
    case LB_SETCOUNT: {
        DWORD s = style();
        if (!(s & LBS_NODATA) || (s & (LBS_HASSTRINGS | LBS_SORT)))
            return LB_ERR;
        try {
            m_items.resize(static_cast<size_t>(wParam));
        } catch (const std::exception&) {
            return LB_ERRSPACE;
        }
        itemsChanged();
        return 0;
    }
    case LB_SETLOCALE: {
        LCID old = m_locale;
        m_locale = static_cast<LCID>(wParam);
        return static_cast<LRESULT>(old);
    }
    case LB_GETLOCALE:
        return static_cast<LRESULT>(m_locale);

    // -- selection ----------------------------------------------------------------------------
    case LB_SETCURSEL:
        if (mode() != Mode::Single)
            return LB_ERR;
        return setCurSel(static_cast<int>(wParam)) ? static_cast<LRESULT>(static_cast<int>(wParam)) : LB_ERR;
    case LB_GETCURSEL:
        if (mode() == Mode::Single)
            return m_sel;
        if (mode() == Mode::None)
            return LB_ERR;
        return count() ? m_caret : LB_ERR;
    case LB_GETSEL: {
        int index = static_cast<int>(wParam);
        if (!valid(index))
            return LB_ERR;
        if (mode() == Mode::Single)
            return index == m_sel ? 1 : 0;
        return m_items[static_cast<size_t>(index)].selected ? 1 : 0;
    }
    case LB_SETSEL: {
        Mode m = mode();
        if (m != Mode::Multiple && m != Mode::Extended)
            return LB_ERR;
        int index = static_cast<int>(lParam);
        if (index == -1) {
            selectRange(0, count() - 1, wParam != 0, false);
            return 0;
        }
        if (!valid(index))
            return LB_ERR;
        setSelected(index, wParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT:
        if (mode() != Mode::Multiple && mode() != Mode::Extended)
            return LB_ERR;
        return selCount();
    case LB_GETSELITEMS: {
        if (mode() != Mode::Multiple && mode() != Mode::Extended)
            return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int i = 0; i < count() && n < static_cast<int>(wParam); ++i)
            if (m_items[static_cast<size_t>(i)].selected) {
                if (out)
                    out[n] = i;
                ++n;
            }
        return n;
    }
    case LB_SELITEMRANGE:
        if (mode() != Mode::Multiple && mode() != Mode::Extended)
            return LB_ERR;
        selectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0, false);
        return 0;
    case LB_SELITEMRANGEEX: {
        if (mode() != Mode::Multiple && mode() != Mode::Extended)
            return LB_ERR;
        int first = static_cast<int>(wParam);
        int last = static_cast<int>(lParam);
        if (first <= last)
            selectRange(first, last, true, false);
        else
            selectRange(last, first, false, false);
        return 0;
    }
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_SETANCHORINDEX:
        if (!valid(static_cast<int>(wParam)))
            return LB_ERR;
        m_anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETCARETINDEX:
        return count() ? m_caret : 0;
    case LB_SETCARETINDEX:
        if (!valid(static_cast<int>(wParam)))
            return LB_ERR;
        setCaret(static_cast<int>(wParam), false);
        ensureVisible(m_caret, lParam != 0);
        return 0;

    // -- geometry -------------------------------------------------------------------------------
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (!valid(static_cast<int>(wParam)) && !(wParam == 0 && count() == 0))
            return LB_ERR;
        setTop(static_cast<int>(wParam));
        return 0;
    case LB_GETITEMRECT: {
        int index = static_cast<int>(wParam);
        RECT* out = reinterpret_cast<RECT*>(lParam);
        if (!out || (!valid(index) && !(index == 0 && count() == 0)))
            return LB_ERR;
        *out = itemRect(index);
        return 1;
    }
    case LB_GETITEMHEIGHT:
        if (variable() && !valid(static_cast<int>(wParam)))
            return LB_ERR;
        return itemHeight(static_cast<int>(wParam));
    case LB_SETITEMHEIGHT: {
        int height = static_cast<int>(LOWORD(lParam));
        if (height <= 0 || height > 255)
            return LB_ERR;
        if (variable()) {
            if (!valid(static_cast<int>(wParam)))
                return LB_ERR;
            m_items[wParam].height = height;
        } else {
            m_itemHeight = height;
        }
        itemsChanged();
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        int index = itemAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &outside);
        return MAKELONG(static_cast<WORD>(std::max(index, 0)), outside ? 1 : 0);
    }
    case LB_SETCOLUMNWIDTH:
        m_columnWidth = static_cast<int>(wParam);
        itemsChanged();
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return m_horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
        m_horizontalExtent = static_cast<int>(wParam);
        setScrollX(m_scrollX);
        updateScrollBars();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case LB_SETTABSTOPS: {
        if (!(style() & LBS_USETABSTOPS))
            return FALSE;
        m_tabStops.clear();
        const int* stops = reinterpret_cast<const int*>(lParam);
        for (WPARAM i = 0; stops && i < wParam; ++i)
            m_tabStops.push_back(stops[i]);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return TRUE;
    }
    case LB_GETLISTBOXINFO:
        return multiColumn() ? rowsPerColumn() : fullyVisible();

    // -- input --------------------------------------------------------------------------------
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (dropDown()) {
            dropDownMouse(message, p);
        } else if (message == WM_MOUSEMOVE) {
            mouseMove(p);
        } else if (message == WM_LBUTTONUP) {
            mouseUp(p);
        } else {
            mouseDown(p, wParam, message == WM_LBUTTONDBLCLK);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (m_tracking) {
            m_tracking = false;
            KillTimer(hwnd(), 1);
        }
        if (m_dropped && reinterpret_cast<HWND>(lParam) != hwnd()) {
            // Something else took the mouse: the list closes.
            if (auto* host = dynamic_cast<ComboListHost*>(
                    reinterpret_cast<ControlWindow*>(GetWindowLongPtr(m_combo, 0))))
                host->listCancelled();
        }
        return 0;
    case WM_TIMER:
        if (wParam == 1 && m_tracking)
            dragScroll();
        return 0;
    case WM_KEYDOWN:
        keyDown(wParam);
        // F1 is no list key: its default handling asks for help.
        if (wParam == VK_F1)
            break;
        return 0;
    case WM_CHAR:
        character(static_cast<BYTE>(wParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        scrollMessage(message == WM_VSCROLL, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_MOUSEHWHEEL:
        if (!horizontalWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
            break;
        return 0;
    case WM_MOUSEACTIVATE:
        // A dropped list never takes the activation from its window.
        if (dropDown())
            return MA_NOACTIVATE;
        break;

    // -- focus, font, size ----------------------------------------------------------------------
    case WM_SETFOCUS:
        if (count())
            redrawItem(m_caret, ODA_FOCUS);
        else if (ownerDraw())
            redrawItem(-1, ODA_FOCUS);
        notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (m_tracking && GetCapture() == hwnd())
            ReleaseCapture();
        if (!alive())
            return 0;
        if (count())
            redrawItem(m_caret, ODA_FOCUS);
        notify(LBN_KILLFOCUS);
        return 0;
    case WM_WINDOWPOSCHANGING:
        fitIntegralHeight(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_SIZE:
        if (!m_updatingBars) {
            setTop(m_top);
            updateScrollBars();
        }
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
        return repaint();
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

// -- set-up -------------------------------------------------------------------------------------
void ListBox::create(const CREATESTRUCT* cs)
{
    char cls[32] = {};
    GetClassName(hwnd(), cls, sizeof cls);
    if (utf8::EqualsNoCase(cls, WC_COMBOLBOX) && cs)
        m_combo = static_cast<HWND>(cs->lpCreateParams);
    m_wantVScroll = (style() & WS_VSCROLL) != 0;
    m_wantHScroll = (style() & WS_HSCROLL) != 0;
    fontChanged(nullptr);
    if ((style() & LBS_OWNERDRAWFIXED) && !(style() & LBS_OWNERDRAWVARIABLE)) {
        // The owner tells the height of every item once, at creation.
        Owner o = owner();
        MEASUREITEMSTRUCT mis{o.type, o.id, 0, static_cast<UINT>(clientRect().right),
                              static_cast<UINT>(m_itemHeight), 0};
        if (o.window)
            SendMessage(o.window, WM_MEASUREITEM, o.id, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0)
            m_itemHeight = static_cast<int>(mis.itemHeight);
    }
    if (m_columnWidth == 0)
        m_columnWidth = std::max<int>(1, clientRect().right / 2);
    if (!(style() & LBS_NOINTEGRALHEIGHT) && !variable()) {
        RECT r{};
        GetWindowRect(hwnd(), &r);
        SetWindowPos(hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    updateScrollBars();
}

void ListBox::fontChanged(HFONT font)
{
    setFont(font);
    // Items the list draws itself are as high as its font; an owner-drawn
    // list keeps what its owner measured.
    if (!ownerDraw() || m_itemHeight <= 0)
        m_itemHeight = MetricsOf(this->font()).height;
    itemsChanged();
}

// -- items ------------------------------------------------------------------------------------
int ListBox::insert(int index, LPARAM value, bool sorted)
{
    if (style() & LBS_NODATA)
        return LB_ERR;
    Item item;
    if (hasStrings())
        item.text = value ? reinterpret_cast<const char*>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    int at;
    if (sorted)
        at = sortedPosition(item);
    else if (index == -1)
        at = count();
    else if (index < -1 || index > count())
        return LB_ERR;
    else
        at = index;
    try {
        m_items.insert(m_items.begin() + at, std::move(item));
    } catch (const std::exception&) {
        notify(static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    // Indexes at or after the new item move down by one.
    if (m_sel >= at)
        ++m_sel;
    if (m_caret >= at && count() > 1)
        ++m_caret;
    if (m_anchor >= at && count() > 1)
        ++m_anchor;
    if (variable())
        measure(at);
    itemsChanged();
    return at;
}

int ListBox::sortedPosition(const Item& item)
{
    int lo = 0;
    int hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int order = hasStrings() ? utf8::CompareNoCase(item.text, m_items[static_cast<size_t>(mid)].text)
                                 : compareOwnerItems(item.data, mid);
        // Equal items keep the order they came in.
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

int ListBox::compareOwnerItems(ULONG_PTR newData, int existing)
{
    Owner o = owner();
    COMPAREITEMSTRUCT cis{o.type, o.id, o.item, static_cast<UINT>(-1), newData, static_cast<UINT>(existing),
                          m_items[static_cast<size_t>(existing)].data, m_locale};
    if (!o.window)
        return 1;
    return static_cast<int>(SendMessage(o.window, WM_COMPAREITEM, o.id, reinterpret_cast<LPARAM>(&cis)));
}

void ListBox::measure(int index)
{
    Owner o = owner();
    Item& item = m_items[static_cast<size_t>(index)];
    MEASUREITEMSTRUCT mis{o.type, o.id, static_cast<UINT>(index), static_cast<UINT>(clientRect().right),
                          static_cast<UINT>(m_itemHeight), item.data};
    if (o.window)
        SendMessage(o.window, WM_MEASUREITEM, o.id, reinterpret_cast<LPARAM>(&mis));
    if (valid(index))
        m_items[static_cast<size_t>(index)].height = std::clamp<int>(static_cast<int>(mis.itemHeight), 1, 255);
}

void ListBox::sendDeleteItem(int index)
{
    const Item& item = m_items[static_cast<size_t>(index)];
    if (!item.data && hasStrings())
        return;
    Owner o = owner();
    DELETEITEMSTRUCT dis{o.type, o.id, static_cast<UINT>(index), o.item, item.data};
    if (o.window && IsWindow(o.window))
        SendMessage(o.window, WM_DELETEITEM, o.id, reinterpret_cast<LPARAM>(&dis));
}

bool ListBox::remove(int index)
{
    if (!valid(index))
        return false;
    sendDeleteItem(index);
    if (!alive() || !valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    if (m_sel == index)
        m_sel = -1;
    else if (m_sel > index)
        --m_sel;
    if (m_caret > index || m_caret >= count())
        m_caret = std::max(0, m_caret - 1);
    if (m_anchor > index || m_anchor >= count())
        m_anchor = std::max(0, m_anchor - 1);
    itemsChanged();
    return true;
}

void ListBox::reset()
{
    while (!m_items.empty()) {
        sendDeleteItem(count() - 1);
        if (!alive())
            return;
        m_items.pop_back();
    }
    m_sel = -1;
    m_caret = 0;
    m_anchor = 0;
    m_top = 0;
    m_scrollX = 0;
    itemsChanged();
}

int ListBox::find(int after, const char* text, bool exact) const
{
    if (!text || count() == 0)
        return LB_ERR;
    std::string wanted = text;
    int start = (after < 0 || after >= count()) ? 0 : after + 1;
    for (int n = 0; n < count(); ++n) {
        int i = (start + n) % count();
        const std::string& t = m_items[static_cast<size_t>(i)].text;
        if (exact ? utf8::EqualsNoCase(t, wanted) : utf8::StartsWithNoCase(t, wanted))
            return i;
    }
    return LB_ERR;
}

int ListBox::findData(int after, ULONG_PTR data) const
{
    if (count() == 0)
        return LB_ERR;
    int start = (after < 0 || after >= count()) ? 0 : after + 1;
    for (int n = 0; n < count(); ++n) {
        int i = (start + n) % count();
        if (m_items[static_cast<size_t>(i)].data == data)
            return i;
    }
    return LB_ERR;
}

LRESULT ListBox::getText(int index, char* out) const
{
    if (!valid(index) || !out)
        return LB_ERR;
    const Item& item = m_items[static_cast<size_t>(index)];
    if (!hasStrings()) {
        std::memcpy(out, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::memcpy(out, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

void ListBox::itemsChanged()
{
    setTop(m_top);
    updateScrollBars();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

} // namespace controls
