// SysHeader32: the items in their display order, the divider drag and the
// clicks with their notifications, and the classic look (raised buttons,
// pushed in while pressed, a sort arrow at the right of the text).
#include "controls/ControlWindow.h"
#include "controls/common/Measure.h"

#include "base/CodePage.h"
#include "core/WindowClass.h"
#include "win/Header.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/SysColors.h"
#include "win/Text.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace controls {

namespace {

// How close to a divider the mouse must be to drag it.
constexpr int kDividerSlack = 4;

class Header : public ControlWindow {
public:
    explicit Header(HWND hwnd) : ControlWindow(hwnd) {}

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    struct Item {
        std::string text;
        bool textCallback = false;
        int width = 100;
        int format = HDF_LEFT | HDF_STRING;
        LPARAM param = 0;
        int image = -1;
        HBITMAP bitmap = nullptr;
    };

    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    int insert(int index, const HDITEM* item);
    bool remove(int index);
    bool get(int index, HDITEM* item) const;
    bool set(int index, const HDITEM* item, bool notify);
    RECT itemRect(int index) const;
    int hitTest(POINT pt, UINT* flags) const;
    int height() const { return m_measure.metrics(font()).height + 6; }
    LRESULT notifyItem(UINT code, int index, int button, HDITEM* item = nullptr);
    void onButtonDown(POINT pt, bool doubleClick);
    void onMouseMove(POINT pt);
    void onButtonUp(POINT pt);
    void paintItem(HDC hdc, int index);

    std::vector<Item> m_items;
    std::vector<int> m_order;  // display position -> item index
    HIMAGELIST m_images = nullptr;
    mutable TextMeasure m_measure;

    enum class Press { None, Item, Divider, Drag };
    // The display position a dragged item dropped at x would take.
    int dropPosition(int x) const;
    Press m_press = Press::None;
    int m_pressed = -1;
    bool m_pressedIn = false;  // the mouse is still over the pressed item
    int m_trackOffset = 0;     // mouse x minus the divider's x at the press
    POINT m_pressedAt{};
    int m_dragX = 0;           // where a dragged title is
};

struct Registrar {
    Registrar()
    {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc<Header>;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_HEADER;
        core::RegisterSystemClass(wc);
    }
} registrar;

// -- items ----------------------------------------------------------------------------------------

int Header::insert(int index, const HDITEM* in)
{
    if (!in || index < 0)
        return -1;
    index = std::min(index, count());
    Item item;
    if ((in->mask & HDI_TEXT) && in->pszText) {
        item.textCallback = in->pszText == reinterpret_cast<LPSTR>(-1);
        if (!item.textCallback)
            item.text = in->pszText;
    }
    if (in->mask & HDI_WIDTH)
        item.width = std::max(0, in->cxy);
    if (in->mask & HDI_FORMAT)
        item.format = in->fmt;
    if (in->mask & HDI_LPARAM)
        item.param = in->lParam;
    if (in->mask & HDI_IMAGE)
        item.image = in->iImage;
    if (in->mask & HDI_BITMAP)
        item.bitmap = in->hbm;
    m_items.insert(m_items.begin() + index, item);
    for (int& i : m_order)
        if (i >= index)
            ++i;
    // Without an order the item takes the place of its index.
    int places = static_cast<int>(m_order.size());
    int position = std::clamp((in->mask & HDI_ORDER) ? in->iOrder : index, 0, places);
    m_order.insert(m_order.begin() + position, index);
    repaint();
    return index;
}

bool Header::remove(int index)
{
    if (!valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    m_order.erase(std::find(m_order.begin(), m_order.end(), index));
    for (int& i : m_order)
        if (i > index)
            --i;
    repaint();
    return true;
}

bool Header::get(int index, HDITEM* out) const
{
    if (!valid(index) || !out)
        return false;
    const Item& item = m_items[static_cast<size_t>(index)];
    if (out->mask & HDI_WIDTH)
        out->cxy = item.width;
    if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
        size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::memcpy(out->pszText, item.text.data(), n);
        out->pszText[n] = '\0';
    }
    if (out->mask & HDI_FORMAT)
        out->fmt = item.format;
    if (out->mask & HDI_LPARAM)
        out->lParam = item.param;
    if (out->mask & HDI_IMAGE)
        out->iImage = item.image;
    if (out->mask & HDI_BITMAP)
        out->hbm = item.bitmap;
    if (out->mask & HDI_ORDER)
        out->iOrder = static_cast<int>(std::find(m_order.begin(), m_order.end(), index) - m_order.begin());
    return true;
}

bool Header::set(int index, const HDITEM* in, bool notify)
{
    if (!valid(index) || !in)
        return false;
    HDITEM copy = *in;
    if (notify && notifyItem(HDN_ITEMCHANGING, index, 0, &copy))
        return false;
    if (!alive() || !valid(index))
        return false;
    Item& item = m_items[static_cast<size_t>(index)];
    if (in->mask & HDI_WIDTH)
        item.width = std::max(0, in->cxy);
    if ((in->mask & HDI_TEXT) && in->pszText) {
        item.textCallback = in->pszText == reinterpret_cast<LPSTR>(-1);
        item.text = item.textCallback ? "" : in->pszText;
    }
    if (in->mask & HDI_FORMAT)
        item.format = in->fmt;
    if (in->mask & HDI_LPARAM)
        item.param = in->lParam;
    if (in->mask & HDI_IMAGE)
        item.image = in->iImage;
    if (in->mask & HDI_BITMAP)
        item.bitmap = in->hbm;
    if (in->mask & HDI_ORDER) {
        m_order.erase(std::find(m_order.begin(), m_order.end(), index));
        m_order.insert(m_order.begin() + std::clamp(in->iOrder, 0, static_cast<int>(m_order.size())), index);
    }
    repaint();
    if (notify)
        notifyItem(HDN_ITEMCHANGED, index, 0, &copy);
    return true;
}

LRESULT Header::notifyItem(UINT code, int index, int button, HDITEM* item)
{
    NMHEADER nm{};
    nm.iItem = index;
    nm.iButton = button;
    HDITEM filled{};
    if (!item && valid(index)) {
        filled.mask = HDI_WIDTH | HDI_FORMAT | HDI_LPARAM | HDI_ORDER;
        get(index, &filled);
        item = &filled;
    }
    nm.pitem = item;
    return SendNotifyToParent(hwnd(), code, &nm.hdr);
}

RECT Header::itemRect(int index) const
{
    RECT c = clientRect();
    int x = 0;
    for (int i : m_order) {
        int w = m_items[static_cast<size_t>(i)].width;
        if (i == index)
            return RECT{x, 0, x + w, c.bottom};
        x += w;
    }
    return RECT{0, 0, 0, 0};
}

int Header::hitTest(POINT pt, UINT* flags) const
{
    RECT c = clientRect();
    UINT f = 0;
    if (pt.y < 0)
        f |= HHT_ABOVE;
    else if (pt.y >= c.bottom)
        f |= HHT_BELOW;
    if (pt.x < 0)
        f |= HHT_TOLEFT;
    else if (pt.x >= c.right)
        f |= HHT_TORIGHT;
    if (f) {
        *flags = f;
        return -1;
    }
    // A divider wins over the item it borders; of several dividers at one
    // place (items of width 0) the last one, so that a hidden column can be
    // dragged open again.
    int x = 0;
    int divider = -1;
    for (int i : m_order) {
        x += m_items[static_cast<size_t>(i)].width;
        if (std::abs(pt.x - x) <= kDividerSlack)
            divider = i;
    }
    if (divider >= 0) {
        *flags = HHT_ONDIVIDER;
        return divider;
    }
    x = 0;
    for (int i : m_order) {
        int w = m_items[static_cast<size_t>(i)].width;
        if (pt.x >= x && pt.x < x + w) {
            *flags = HHT_ONHEADER;
            return i;
        }
        x += w;
    }
    *flags = HHT_NOWHERE;
    return -1;
}

// -- input ----------------------------------------------------------------------------------------

void Header::onButtonDown(POINT pt, bool doubleClick)
{
    UINT flags = 0;
    int i = hitTest(pt, &flags);
    if (i < 0)
        return;
    if (flags & HHT_ONDIVIDER) {
        if (doubleClick) {
            notifyItem(HDN_DIVIDERDBLCLICK, i, 0);
            return;
        }
        if (notifyItem(HDN_BEGINTRACK, i, 0) || !alive())
            return;
        m_press = Press::Divider;
        m_pressed = i;
        m_trackOffset = pt.x - itemRect(i).right;
        SetCapture(hwnd());
        return;
    }
    if (doubleClick) {
        notifyItem(HDN_ITEMDBLCLICK, i, 0);
        return;
    }
    if (!(style() & (HDS_BUTTONS | HDS_DRAGDROP)))
        return;
    m_press = Press::Item;
    m_pressed = i;
    m_pressedIn = true;
    m_pressedAt = pt;
    SetCapture(hwnd());
    repaint();
}

int Header::dropPosition(int x) const
{
    int left = 0;
    int position = 0;
    for (int i : m_order) {
        int w = m_items[static_cast<size_t>(i)].width;
        if (x < left + w / 2)
            return position;
        left += w;
        ++position;
    }
    return std::max(0, position - 1);
}

void Header::onMouseMove(POINT pt)
{
    if (m_press == Press::Divider && valid(m_pressed)) {
        RECT r = itemRect(m_pressed);
        int width = std::max<int>(0, pt.x - m_trackOffset - r.left);
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        if (notifyItem(HDN_TRACK, m_pressed, 0, &item) || !alive())
            return;
        if (width != m_items[static_cast<size_t>(m_pressed)].width)
            set(m_pressed, &item, true);
        return;
    }
    if (m_press == Press::Drag) {
        m_dragX = pt.x;
        repaint();
        return;
    }
    if (m_press == Press::Item && valid(m_pressed) && (style() & HDS_DRAGDROP) &&
        std::abs(pt.x - m_pressedAt.x) > GetSystemMetrics(SM_CXDRAG)) {
        // A title moved far enough becomes a drag to another place, unless refused.
        if (!notifyItem(HDN_BEGINDRAG, m_pressed, 0) && alive()) {
            m_press = Press::Drag;
            m_dragX = pt.x;
            repaint();
            return;
        }
        if (!alive())
            return;
    }
    if (m_press == Press::Item && valid(m_pressed)) {
        RECT r = itemRect(m_pressed);
        bool in = PtInRect(&r, pt) != FALSE;
        if (in != m_pressedIn) {
            m_pressedIn = in;
            repaint();
        }
    }
}

void Header::onButtonUp(POINT pt)
{
    Press press = m_press;
    int i = m_pressed;
    m_press = Press::None;
    m_pressed = -1;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (!alive() || !valid(i))
        return;
    if (press == Press::Divider) {
        notifyItem(HDN_ENDTRACK, i, 0);
        return;
    }
    if (press == Press::Drag) {
        repaint();
        HDITEM item{};
        item.mask = HDI_ORDER;
        item.iOrder = dropPosition(pt.x);
        // The parent may refuse the new place (TRUE), or move the columns itself.
        if (notifyItem(HDN_ENDDRAG, i, 0, &item) || !alive() || !valid(i))
            return;
        set(i, &item, true);
        return;
    }
    if (press == Press::Item) {
        repaint();
        RECT r = itemRect(i);
        if (PtInRect(&r, pt) && (style() & HDS_BUTTONS))
            notifyItem(HDN_ITEMCLICK, i, 0);
    }
}

// -- drawing --------------------------------------------------------------------------------------

void Header::paint(HDC hdc)
{
    RECT c = clientRect();
    FillRect(hdc, &c, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, font());
    SetBkMode(hdc, TRANSPARENT);
    for (int i : m_order)
        paintItem(hdc, i);
    if (m_press == Press::Drag) {
        // Where the dragged title would go: a bar at that gap.
        int position = dropPosition(m_dragX);
        int x = 0;
        for (int k = 0; k < position && k < static_cast<int>(m_order.size()); ++k)
            x += m_items[static_cast<size_t>(m_order[static_cast<size_t>(k)])].width;
        RECT mark{x - 1, 0, x + 2, c.bottom};
        FillRect(hdc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    // The space right of the last item is one more, empty button.
    int x = 0;
    for (const Item& item : m_items)
        x += item.width;
    if (x < c.right) {
        RECT rest{x, 0, c.right, c.bottom};
        DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    SelectObject(hdc, oldFont);
}

void Header::paintItem(HDC hdc, int index)
{
    const Item& item = m_items[static_cast<size_t>(index)];
    RECT r = itemRect(index);
    if (r.right <= r.left)
        return;
    bool pushed = m_press == Press::Item && m_pressed == index && m_pressedIn && (style() & HDS_BUTTONS);
    if (pushed) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    RECT content{r.left + 6, r.top + 2, r.right - 6, r.bottom - 2};
    if (pushed)
        OffsetRect(&content, 1, 1);
    if (m_images && (item.format & HDF_IMAGE) && item.image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        if (content.right - content.left >= cx) {
            ImageList_Draw(m_images, item.image, hdc, content.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
            content.left += cx + 4;
        }
    }
    int arrow = (item.format & HDF_SORTUP) ? 1 : (item.format & HDF_SORTDOWN) ? -1 : 0;
    RECT textRect = content;
    if (arrow)
        textRect.right -= 14;
    UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                 : DT_LEFT;
    SetTextColor(hdc, GetSysColor(enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &textRect,
             align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (arrow && content.right - content.left > 14) {
        // A small triangle: point up for ascending, down for descending.
        SIZE used{0, 0};
        GetTextExtentPoint32(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &used);
        int left = std::min<int>(textRect.left + used.cx + 6, content.right - 9);
        if (align != DT_LEFT)
            left = content.right - 9;
        int mid = (r.top + r.bottom) / 2;
        for (int row = 0; row < 4; ++row) {
            int y = arrow > 0 ? mid - 2 + row : mid + 1 - row;
            RECT line{left + 3 - row, y, left + 4 + row, y + 1};
            FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        }
    }
}

// -- messages -------------------------------------------------------------------------------------

LRESULT Header::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(pt, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(pt);
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(pt);
        return 0;
    case WM_RBUTTONUP: {
        NMHDR nm{};
        SendNotifyToParent(hwnd(), NM_RCLICK, &nm);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (m_press != Press::None && reinterpret_cast<HWND>(lParam) != hwnd()) {
            m_press = Press::None;
            repaint();
        }
        return 0;
    case WM_SETCURSOR: {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(hwnd(), &at);
        UINT flags = 0;
        if (m_press == Press::Divider || (hitTest(at, &flags) >= 0 && (flags & HHT_ONDIVIDER))) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return defaultHandling(message, wParam, lParam);
    }
    case WM_SIZE:
        return repaint();
    case HDM_GETITEMCOUNT:
        return count();
    case HDM_INSERTITEMA:
        return insert(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam));
    case HDM_DELETEITEM:
        return remove(static_cast<int>(wParam));
    case HDM_GETITEMA:
        return get(static_cast<int>(wParam), reinterpret_cast<HDITEM*>(lParam));
    case HDM_SETITEMA:
        return set(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam), true);
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        RECT& area = *layout->prc;
        int h = (style() & HDS_HIDDEN) ? 0 : height();
        WINDOWPOS& pos = *layout->pwpos;
        pos.hwnd = hwnd();
        pos.hwndInsertAfter = nullptr;
        pos.x = area.left;
        pos.y = area.top;
        pos.cx = area.right - area.left;
        pos.cy = h;
        pos.flags = 0;
        area.top += h;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        info->iItem = hitTest(info->pt, &info->flags);
        return info->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        int i = static_cast<int>(wParam);
        if (!valid(i) || !r)
            return FALSE;
        *r = itemRect(i);
        return TRUE;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        repaint();
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case HDM_ORDERTOINDEX: {
        int i = static_cast<int>(wParam);
        return i >= 0 && i < static_cast<int>(m_order.size()) ? m_order[static_cast<size_t>(i)] : i;
    }
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!out || static_cast<int>(wParam) != count())
            return FALSE;
        std::copy(m_order.begin(), m_order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        auto* in = reinterpret_cast<const int*>(lParam);
        if (!in || static_cast<int>(wParam) != count())
            return FALSE;
        std::vector<int> order(in, in + count());
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(static_cast<size_t>(count()));
        std::iota(expected.begin(), expected.end(), 0);
        if (sorted != expected)
            return FALSE;
        m_order = order;
        repaint();
        return TRUE;
    }
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

} // namespace

} // namespace controls
