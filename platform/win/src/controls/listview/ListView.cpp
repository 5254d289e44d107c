// SysListView32: the items and their states with the notifications, the
// columns over the header child, sorting and finding, and the messages.
#include "controls/listview/ListView.h"

#include "base/CodePage.h"
#include "core/WindowClass.h"
#include "win/Dialogs.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/SysColors.h"
#include "win/Timer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace controls {

namespace {

struct Registrar {
    Registrar()
    {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc<ListView>;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_LISTVIEW;
        core::RegisterSystemClass(wc);
    }
} registrar;

void CopyText(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0 || buffer == LPSTR_TEXTCALLBACK)
        return;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool StartsWithFolded(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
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

} // namespace

ListView::ListView(HWND hwnd)
    : ControlWindow(hwnd), m_bk(GetSysColor(COLOR_WINDOW)), m_textBk(GetSysColor(COLOR_WINDOW)),
      m_text(GetSysColor(COLOR_WINDOWTEXT))
{
}

ListView::~ListView()
{
    if (!(style() & LVS_SHAREIMAGELISTS)) {
        for (HIMAGELIST list : {m_normal, m_small, m_stateList})
            if (list)
                ImageList_Destroy(list);
    }
}

LRESULT ListView::notify(UINT code, NMHDR* record) { return SendNotifyToParent(hwnd(), code, record); }

LRESULT ListView::notifyItem(UINT code, int i, int sub, POINT pt)
{
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.iSubItem = sub;
    nm.ptAction = pt;
    if (valid(i))
        nm.lParam = m_items[static_cast<size_t>(i)].param;
    return notify(code, &nm.hdr);
}

// -- items ----------------------------------------------------------------------------------------

int ListView::insertItem(const LVITEM* in)
{
    if (!in || in->iSubItem != 0 || in->iItem < 0)
        return -1;
    Item item;
    item.texts.emplace_back();
    if (in->mask & LVIF_TEXT) {
        if (in->pszText == LPSTR_TEXTCALLBACK)
            item.callbacks |= 1;
        else if (in->pszText)
            item.texts[0] = in->pszText;
    }
    if (in->mask & LVIF_IMAGE)
        item.image = in->iImage;
    if (in->mask & LVIF_PARAM)
        item.param = in->lParam;
    if (in->mask & LVIF_INDENT)
        item.indent = in->iIndent;
    UINT initial = (in->mask & LVIF_STATE) ? in->state & in->stateMask : 0;
    if ((m_exStyle & LVS_EX_CHECKBOXES) && !(initial & LVIS_STATEIMAGEMASK))
        initial |= INDEXTOSTATEIMAGEMASK(1);
    item.state = initial & ~UINT(LVIS_SELECTED | LVIS_FOCUSED);

    int index = std::min(in->iItem, count());
    if ((style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !(item.callbacks & 1)) {
        bool descending = (style() & LVS_SORTDESCENDING) != 0;
        const std::string& key = item.texts[0];
        auto at = std::upper_bound(m_items.begin(), m_items.end(), key, [&](const std::string& k, const Item& it) {
            int c = lstrcmpi(k.c_str(), it.texts[0].c_str());
            return descending ? c > 0 : c < 0;
        });
        index = static_cast<int>(at - m_items.begin());
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    if (m_focus >= index)
        ++m_focus;
    if (m_mark >= index)
        ++m_mark;
    if (m_editing >= index)
        ++m_editing;
    layoutChanged();
    notifyItem(LVN_INSERTITEM, index);
    if (!alive())
        return index;
    UINT selection = initial & (LVIS_SELECTED | LVIS_FOCUSED);
    if (selection && valid(index))
        setState(index, selection, selection);
    return index;
}

bool ListView::deleteItem(int i)
{
    if (!valid(i))
        return false;
    if (m_editing == i)
        endEdit(true);
    notifyItem(LVN_DELETEITEM, i);
    if (!alive() || !valid(i))
        return alive();
    if (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED)
        --m_selected;
    m_items.erase(m_items.begin() + i);
    auto shift = [i](int& index) {
        if (index == i)
            index = -1;
        else if (index > i)
            --index;
    };
    shift(m_focus);
    shift(m_mark);
    shift(m_hot);
    shift(m_editing);
    layoutChanged();
    return true;
}

bool ListView::deleteAll()
{
    if (m_edit)
        endEdit(true);
    if (m_items.empty())
        return true;
    bool quiet = notifyItem(LVN_DELETEALLITEMS, -1) != 0;
    if (!alive())
        return true;
    if (!quiet) {
        for (int i = 0; i < count(); ++i) {
            notifyItem(LVN_DELETEITEM, i);
            if (!alive())
                return true;
        }
    }
    m_items.clear();
    m_focus = m_mark = m_hot = -1;
    m_selected = 0;
    m_origin = POINT{0, 0};
    layoutChanged();
    return true;
}

std::string ListView::textOf(int i, int sub)
{
    Item& item = m_items[static_cast<size_t>(i)];
    if (sub < 32 && (item.callbacks & (1u << sub))) {
        char buffer[260] = {};
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT;
        di.item.iItem = i;
        di.item.iSubItem = sub;
        di.item.lParam = item.param;
        di.item.pszText = buffer;
        di.item.cchTextMax = sizeof buffer;
        notify(LVN_GETDISPINFO, &di.hdr);
        std::string text = di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACK ? di.item.pszText : "";
        if (alive() && valid(i) && (di.item.mask & LVIF_DI_SETITEM)) {
            Item& kept = m_items[static_cast<size_t>(i)];
            if (kept.texts.size() <= static_cast<size_t>(sub))
                kept.texts.resize(static_cast<size_t>(sub) + 1);
            kept.texts[static_cast<size_t>(sub)] = text;
            kept.callbacks &= ~(1u << sub);
        }
        return text;
    }
    return static_cast<size_t>(sub) < item.texts.size() ? item.texts[static_cast<size_t>(sub)] : std::string();
}

int ListView::imageOf(int i)
{
    Item& item = m_items[static_cast<size_t>(i)];
    if (item.image != I_IMAGECALLBACK)
        return item.image;
    NMLVDISPINFO di{};
    di.item.mask = LVIF_IMAGE;
    di.item.iItem = i;
    di.item.lParam = item.param;
    notify(LVN_GETDISPINFO, &di.hdr);
    if (alive() && valid(i) && (di.item.mask & LVIF_DI_SETITEM))
        m_items[static_cast<size_t>(i)].image = di.item.iImage;
    return di.item.iImage;
}

UINT ListView::stateOf(int i, UINT mask)
{
    UINT state = m_items[static_cast<size_t>(i)].state & mask;
    UINT asked = m_callbackMask & mask;
    if (asked) {
        NMLVDISPINFO di{};
        di.item.mask = LVIF_STATE;
        di.item.iItem = i;
        di.item.stateMask = asked;
        di.item.lParam = m_items[static_cast<size_t>(i)].param;
        notify(LVN_GETDISPINFO, &di.hdr);
        state = (state & ~asked) | (di.item.state & asked);
    }
    return state;
}

bool ListView::getItem(LVITEM* out)
{
    if (!out || !valid(out->iItem))
        return false;
    int i = out->iItem;
    const Item& item = m_items[static_cast<size_t>(i)];
    if (out->iSubItem < 0 || (out->iSubItem > 0 && out->iSubItem >= std::max<int>(static_cast<int>(m_columns.size()), 1) &&
                              static_cast<size_t>(out->iSubItem) >= item.texts.size()))
        return false;
    if (out->mask & LVIF_TEXT)
        CopyText(textOf(i, out->iSubItem), out->pszText, out->cchTextMax);
    if (!valid(i))
        return false;
    const Item& again = m_items[static_cast<size_t>(i)];
    if (out->mask & LVIF_IMAGE)
        out->iImage = again.image;
    if (out->mask & LVIF_PARAM)
        out->lParam = again.param;
    if (out->mask & LVIF_INDENT)
        out->iIndent = again.indent;
    if (out->mask & LVIF_STATE)
        out->state = stateOf(i, out->stateMask);
    return true;
}

bool ListView::setItem(const LVITEM* in)
{
    if (!in || !valid(in->iItem) || in->iSubItem < 0)
        return false;
    int i = in->iItem;
    Item& item = m_items[static_cast<size_t>(i)];
    if (in->mask & LVIF_TEXT) {
        size_t sub = static_cast<size_t>(in->iSubItem);
        if (item.texts.size() <= sub)
            item.texts.resize(sub + 1);
        if (in->pszText == LPSTR_TEXTCALLBACK) {
            if (sub < 32)
                item.callbacks |= 1u << sub;
            item.texts[sub].clear();
        } else {
            if (sub < 32)
                item.callbacks &= ~(1u << sub);
            item.texts[sub] = in->pszText ? in->pszText : "";
        }
        if (sub == 0) {
            item.width = -1;
            if (view() != LVS_REPORT)
                layoutChanged();
        }
    }
    if (in->iSubItem == 0) {
        if (in->mask & LVIF_IMAGE)
            item.image = in->iImage;
        if (in->mask & LVIF_PARAM)
            item.param = in->lParam;
        if (in->mask & LVIF_INDENT)
            item.indent = in->iIndent;
    }
    invalidateItem(i);
    if ((in->mask & LVIF_STATE) && in->iSubItem == 0)
        return setState(i, in->state, in->stateMask);
    return true;
}

int ListView::getItemText(int i, LVITEM* out)
{
    if (!out || !valid(i) || !out->pszText || out->cchTextMax <= 0)
        return 0;
    std::string text = textOf(i, out->iSubItem);
    CopyText(text, out->pszText, out->cchTextMax);
    return static_cast<int>(std::strlen(out->pszText));
}

bool ListView::setOneState(int i, UINT state, UINT mask)
{
    Item& item = m_items[static_cast<size_t>(i)];
    UINT old = item.state;
    UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = old;
    nm.uNewState = now;
    nm.lParam = item.param;
    if (notify(LVN_ITEMCHANGING, &nm.hdr) || !alive() || !valid(i))
        return false;
    // One focused item; one selected item with LVS_SINGLESEL.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED) && valid(m_focus) && m_focus != i) {
        if (!setOneState(m_focus, 0, LVIS_FOCUSED))
            return false;
    }
    if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (style() & LVS_SINGLESEL) && m_selected > 0) {
        for (int j = 0; j < count() && m_selected > 0; ++j)
            if (j != i && (m_items[static_cast<size_t>(j)].state & LVIS_SELECTED))
                if (!setOneState(j, 0, LVIS_SELECTED))
                    return false;
    }
    if (!alive() || !valid(i))
        return false;
    Item& it = m_items[static_cast<size_t>(i)];
    old = it.state;
    now = (old & ~mask) | (state & mask);
    if ((now ^ old) & LVIS_SELECTED)
        m_selected += (now & LVIS_SELECTED) ? 1 : -1;
    if (now & LVIS_FOCUSED)
        m_focus = i;
    else if (m_focus == i)
        m_focus = -1;
    it.state = now;
    invalidateItem(i);
    nm.uOldState = old;
    nm.uNewState = now;
    notify(LVN_ITEMCHANGED, &nm.hdr);
    return alive();
}

bool ListView::setState(int i, UINT state, UINT mask)
{
    if (i == -1) {
        bool all = true;
        for (int j = 0; j < count(); ++j) {
            UINT old = m_items[static_cast<size_t>(j)].state;
            if (((old & ~mask) | (state & mask)) == old)
                continue;
            if (!setOneState(j, state, mask))
                all = false;
            if (!alive())
                return false;
        }
        return all;
    }
    return valid(i) && setOneState(i, state, mask);
}

void ListView::selectRange(int first, int last, bool keep)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (!keep && m_selected > 0) {
        for (int j = 0; j < count() && alive(); ++j)
            if ((j < first || j > last) && (m_items[static_cast<size_t>(j)].state & LVIS_SELECTED))
                setOneState(j, 0, LVIS_SELECTED);
    }
    for (int j = first; j <= last && alive() && valid(j); ++j)
        setOneState(j, LVIS_SELECTED, LVIS_SELECTED);
}

void ListView::selectOnly(int i) { selectRange(i, i, false); }

int ListView::findItem(int start, const LVFINDINFO* info)
{
    if (!info || count() == 0)
        return -1;
    int from = start < 0 ? 0 : start + 1;
    int n = count();
    int span = (info->flags & LVFI_WRAP) ? n : n - std::min(from, n);
    for (int k = 0; k < span; ++k) {
        int i = (from + k) % n;
        if (info->flags & LVFI_PARAM) {
            if (m_items[static_cast<size_t>(i)].param == info->lParam)
                return i;
            continue;
        }
        if ((info->flags & (LVFI_STRING | LVFI_PARTIAL)) && info->psz) {
            std::string text = textOf(i, 0);
            bool match = (info->flags & LVFI_PARTIAL) ? StartsWithFolded(text, info->psz)
                                                       : lstrcmpi(text.c_str(), info->psz) == 0;
            if (match)
                return i;
        }
    }
    return -1;
}

int ListView::nextItem(int start, UINT flags)
{
    UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int i) {
        UINT s = m_items[static_cast<size_t>(i)].state;
        return (s & wanted) == wanted;
    };
    if (direction) {
        for (int i = neighbour(start, direction); valid(i);) {
            if (matches(i))
                return i;
            int next = neighbour(i, direction);
            if (next == i)
                break;
            i = next;
        }
        return -1;
    }
    if (wanted == LVNI_FOCUSED)
        return m_focus > start ? m_focus : -1;
    if (wanted & LVNI_SELECTED && m_selected == 0)
        return -1;
    for (int i = std::max(start + 1, 0); i < count(); ++i)
        if (matches(i))
            return i;
    return -1;
}

bool ListView::sortItems(PFNLVCOMPARE compare, LPARAM lParam)
{
    if (!compare)
        return false;
    if (m_edit)
        endEdit(true);
    bool hadMark = valid(m_mark);
    LPARAM markKey = hadMark ? m_items[static_cast<size_t>(m_mark)].param : 0;
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const Item& a, const Item& b) { return compare(a.param, b.param, lParam) < 0; });
    m_focus = -1;
    m_mark = -1;
    for (int i = 0; i < count(); ++i) {
        Item& item = m_items[static_cast<size_t>(i)];
        if (item.state & LVIS_FOCUSED)
            m_focus = i;
        if (hadMark && m_mark < 0 && item.param == markKey)
            m_mark = i;
        item.placed = false;
    }
    layoutChanged();
    return true;
}

// -- columns --------------------------------------------------------------------------------------

void ListView::createHeader()
{
    if (m_header)
        return;
    DWORD hs = WS_CHILD | HDS_HORZ | ((style() & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS) | HDS_FULLDRAG |
               ((m_exStyle & LVS_EX_HEADERDRAGDROP) ? HDS_DRAGDROP : 0);
    if (view() == LVS_REPORT && !(style() & LVS_NOCOLUMNHEADER))
        hs |= WS_VISIBLE;
    m_header = CreateWindowEx(0, WC_HEADER, "", hs, 0, 0, 0, 0, hwnd(), nullptr, nullptr, nullptr);
    if (m_header && assignedFont())
        SendMessage(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(assignedFont()), 0);
    positionHeader();
}

int ListView::insertColumn(int index, const LVCOLUMN* in)
{
    if (!in || index < 0)
        return -1;
    index = std::min(index, static_cast<int>(m_columns.size()));
    Column col;
    if (in->mask & LVCF_FMT)
        col.fmt = in->fmt;
    if (in->mask & LVCF_WIDTH)
        col.width = std::max(0, in->cx);
    if ((in->mask & LVCF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACK)
        col.text = in->pszText;
    col.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : index;
    if (in->mask & LVCF_IMAGE)
        col.image = in->iImage;
    // The first column is always left-aligned.
    if (index == 0)
        col.fmt &= ~LVCFMT_JUSTIFYMASK;
    m_columns.insert(m_columns.begin() + index, col);
    createHeader();
    HDITEM hd{};
    hd.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    hd.pszText = const_cast<LPSTR>(col.text.c_str());
    hd.cxy = col.width;
    hd.fmt = HDF_STRING | (col.fmt & LVCFMT_JUSTIFYMASK);
    if ((in->mask & LVCF_IMAGE) && col.image >= 0) {
        hd.mask |= HDI_IMAGE;
        hd.iImage = col.image;
        hd.fmt |= HDF_IMAGE;
    }
    if (in->mask & LVCF_ORDER) {
        hd.mask |= HDI_ORDER;
        hd.iOrder = in->iOrder;
    }
    Header_InsertItem(m_header, index, &hd);
    m_order.clear();
    layoutChanged();
    return index;
}

bool ListView::setColumn(int index, const LVCOLUMN* in)
{
    if (!in || index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    // The header first: its parent may refuse the change (HDN_ITEMCHANGING),
    // and then the column stays as it was.
    Column changed = m_columns[static_cast<size_t>(index)];
    HDITEM hd{};
    if (in->mask & LVCF_FMT) {
        changed.fmt = index == 0 ? (in->fmt & ~LVCFMT_JUSTIFYMASK) : in->fmt;
        hd.mask |= HDI_FORMAT;
        hd.fmt = HDF_STRING | (changed.fmt & LVCFMT_JUSTIFYMASK) | (changed.fmt & LVCFMT_IMAGE ? HDF_IMAGE : 0);
    }
    if (in->mask & LVCF_WIDTH) {
        changed.width = std::max(0, in->cx);
        hd.mask |= HDI_WIDTH;
        hd.cxy = changed.width;
    }
    if ((in->mask & LVCF_TEXT) && in->pszText) {
        changed.text = in->pszText;
        hd.mask |= HDI_TEXT;
        hd.pszText = const_cast<LPSTR>(changed.text.c_str());
    }
    if (in->mask & LVCF_SUBITEM)
        changed.subItem = in->iSubItem;
    if (in->mask & LVCF_IMAGE) {
        changed.image = in->iImage;
        hd.mask |= HDI_IMAGE;
        hd.iImage = in->iImage;
    }
    if (in->mask & LVCF_ORDER) {
        hd.mask |= HDI_ORDER;
        hd.iOrder = in->iOrder;
    }
    if (m_header && hd.mask && !Header_SetItem(m_header, index, &hd))
        return false;
    if (!alive() || index >= static_cast<int>(m_columns.size()))
        return false;
    m_columns[static_cast<size_t>(index)] = changed;
    if (in->mask & LVCF_ORDER)
        m_order.clear();
    layoutChanged();
    return true;
}

bool ListView::getColumn(int index, LVCOLUMN* out) const
{
    if (!out || index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    const Column& col = m_columns[static_cast<size_t>(index)];
    if (out->mask & LVCF_FMT)
        out->fmt = col.fmt;
    if (out->mask & LVCF_WIDTH)
        out->cx = col.width;
    if (out->mask & LVCF_TEXT)
        CopyText(col.text, out->pszText, out->cchTextMax);
    if (out->mask & LVCF_SUBITEM)
        out->iSubItem = col.subItem;
    if (out->mask & LVCF_IMAGE)
        out->iImage = col.image;
    if (out->mask & LVCF_ORDER) {
        std::vector<int> order = columnOrder();
        out->iOrder = static_cast<int>(std::find(order.begin(), order.end(), index) - order.begin());
    }
    return true;
}

bool ListView::deleteColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    m_columns.erase(m_columns.begin() + index);
    if (m_header)
        Header_DeleteItem(m_header, index);
    m_order.clear();
    // The sub-item texts stay with their sub-item numbers, as the columns
    // name them.
    layoutChanged();
    return true;
}

const std::vector<int>& ListView::columnOrder() const
{
    if (m_order.size() != m_columns.size()) {
        m_order.assign(m_columns.size(), 0);
        std::iota(m_order.begin(), m_order.end(), 0);
        if (m_header && !m_order.empty())
            Header_GetOrderArray(m_header, static_cast<int>(m_order.size()), m_order.data());
    }
    return m_order;
}

void ListView::onHeaderNotify(NMHDR* hdr)
{
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    switch (hdr->code) {
    case HDN_ITEMCHANGED: {
        if (nm->pitem && (nm->pitem->mask & HDI_ORDER)) {
            m_order.clear();
            layoutChanged();
        }
        int i = nm->iItem;
        if (i >= 0 && i < static_cast<int>(m_columns.size())) {
            HDITEM hd{};
            hd.mask = HDI_WIDTH;
            Header_GetItem(m_header, i, &hd);
            if (hd.cxy != m_columns[static_cast<size_t>(i)].width) {
                m_columns[static_cast<size_t>(i)].width = hd.cxy;
                if (m_edit)
                    endEdit(false);
                layoutChanged();
            }
        }
        break;
    }
    case HDN_ITEMCLICK:
        if (!(style() & LVS_NOSORTHEADER)) {
            NMLISTVIEW lv{};
            lv.iItem = -1;
            lv.iSubItem = nm->iItem;
            notify(LVN_COLUMNCLICK, &lv.hdr);
        }
        break;
    case HDN_DIVIDERDBLCLICK:
        setColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
        break;
    default:
        break;
    }
}

// -- messages -------------------------------------------------------------------------------------

LRESULT ListView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (view() == LVS_REPORT)
            createHeader();
        layoutChanged();
        return 0;
    case WM_SIZE:
        positionHeader();
        layoutChanged();
        setOrigin(m_origin);
        return 0;
    case WM_STYLECHANGED:
        if (m_edit)
            endEdit(false);
        if (view() == LVS_REPORT)
            createHeader();
        if (m_header) {
            DWORD hs = static_cast<DWORD>(GetWindowLong(m_header, GWL_STYLE));
            hs = (style() & LVS_NOSORTHEADER) ? hs & ~DWORD(HDS_BUTTONS) : hs | HDS_BUTTONS;
            SetWindowLong(m_header, GWL_STYLE, static_cast<LONG>(hs));
        }
        for (Item& item : m_items)
            item.placed = false;
        m_origin = POINT{0, 0};
        positionHeader();
        layoutChanged();
        return 0;
    case WM_SETFONT:
        defaultHandling(message, wParam, lParam);
        if (m_header)
            SendMessage(m_header, WM_SETFONT, wParam, lParam);
        for (Item& item : m_items)
            item.width = -1;
        positionHeader();
        layoutChanged();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        if (m_selected > 0 || valid(m_focus))
            InvalidateRect(hwnd(), nullptr, TRUE);
        NMHDR nm{};
        notify(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
        return 0;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr && hdr->hwndFrom == m_header && m_header) {
            // The parent sees the header's notifications first: it may refuse.
            HWND target = GetParent(hwnd());
            LRESULT answer = target ? SendMessage(target, WM_NOTIFY, wParam, lParam) : 0;
            if (!alive())
                return answer;
            if (!answer)
                onHeaderNotify(hdr);
            return answer;
        }
        return 0;
    }
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
        return repaint();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam, message == WM_RBUTTONDOWN);
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        onButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_RBUTTONUP);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd()) {
            m_tracking = false;
            if (m_marquee) {
                m_marquee = false;
                InvalidateRect(hwnd(), nullptr, TRUE);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == 1) {
            KillTimer(hwnd(), 1);
            if (m_editPending && valid(m_focus) && focused())
                editLabel(m_focus);
            m_editPending = false;
        }
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam, lParam);
        if (wParam == VK_F1)
            return defaultHandling(message, wParam, lParam);
        return 0;
    case WM_CHAR:
        onChar(wParam);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        scrollMessage(message == WM_VSCROLL, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        int notches = WheelNotches(m_wheelRest, GET_WHEEL_DELTA_WPARAM(wParam));
        if (notches) {
            if (view() == LVS_LIST)
                scrollBy(-notches * smallCellWidth(), 0);
            else
                scrollBy(0, -notches * WheelLines(std::max(1, countPerPage())) * rowHeight());
        }
        return 0;
    }
    case WM_DESTROY:
        if (m_edit)
            endEdit(true);
        return 0;

    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(m_bk);
    case LVM_SETBKCOLOR:
        m_bk = static_cast<COLORREF>(lParam);
        return repaint(TRUE);
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(m_text);
    case LVM_SETTEXTCOLOR:
        m_text = static_cast<COLORREF>(lParam);
        return repaint(TRUE);
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(m_textBk);
    case LVM_SETTEXTBKCOLOR:
        m_textBk = static_cast<COLORREF>(lParam);
        return repaint(TRUE);
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? m_normal : wParam == LVSIL_SMALL ? m_small : m_stateList);
    case LVM_SETIMAGELIST: {
        HIMAGELIST* slot = wParam == LVSIL_NORMAL ? &m_normal : wParam == LVSIL_SMALL ? &m_small : wParam == LVSIL_STATE ? &m_stateList : nullptr;
        if (!slot)
            return 0;
        HIMAGELIST old = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        layoutChanged();
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT:
        return count();
    case LVM_GETITEMA:
        return getItem(reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEMA:
        return setItem(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_INSERTITEMA:
        return insertItem(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEITEM:
        return deleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        return deleteAll();
    case LVM_GETCALLBACKMASK:
        return m_callbackMask;
    case LVM_SETCALLBACKMASK:
        m_callbackMask = static_cast<UINT>(wParam);
        return repaint(TRUE);
    case LVM_GETNEXTITEM:
        return nextItem(static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_FINDITEMA:
        return findItem(static_cast<int>(wParam), reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        int i = static_cast<int>(wParam);
        if (!r || !valid(i))
            return FALSE;
        Part part = r->left == LVIR_ICON ? Icon : r->left == LVIR_LABEL ? Label : r->left == LVIR_SELECTBOUNDS ? SelectBounds : Bounds;
        *r = itemRect(i, part);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        int i = static_cast<int>(wParam);
        if (!r || !valid(i) || view() != LVS_REPORT || r->top < 0 || r->top >= std::max<int>(1, static_cast<int>(m_columns.size())))
            return FALSE;
        Part part = r->left == LVIR_ICON ? Icon : r->left == LVIR_LABEL ? Label : Bounds;
        *r = subItemRect(i, r->top, part);
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
        int i = static_cast<int>(wParam);
        if (!valid(i) || view() == LVS_REPORT || view() == LVS_LIST)
            return FALSE;
        POINT pt = message == LVM_SETITEMPOSITION ? POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} : *reinterpret_cast<POINT*>(lParam);
        // LVS_AUTOARRANGE keeps every item on the grid.
        if (style() & LVS_AUTOARRANGE)
            return TRUE;
        Item& item = m_items[static_cast<size_t>(i)];
        invalidateItem(i);
        item.placed = true;
        item.pos = POINT{pt.x + m_origin.x, pt.y + m_origin.y};
        invalidateItem(i);
        m_scrollDirty = true;
        return TRUE;
    }
    case LVM_GETITEMPOSITION: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        int i = static_cast<int>(wParam);
        if (!pt || !valid(i))
            return FALSE;
        RECT r = itemRect(i, Bounds);
        *pt = POINT{r.left, r.top};
        return TRUE;
    }
    case LVM_GETSTRINGWIDTHA: {
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        if (!text)
            return 0;
        return m_measure.width(font(), text);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int sub = 0;
        info->iItem = hitTest(info->pt, &info->flags, &sub);
        if (message == LVM_SUBITEMHITTEST)
            info->iSubItem = sub;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
        return ensureVisible(static_cast<int>(wParam), LOWORD(lParam) != 0);
    case LVM_SCROLL: {
        int dx = static_cast<int>(wParam);
        int dy = static_cast<int>(lParam);
        if (view() == LVS_LIST)
            dx *= smallCellWidth();  // whole columns
        scrollBy(dx, dy);
        return TRUE;
    }
    case LVM_REDRAWITEMS:
        for (int i = std::max(0, static_cast<int>(wParam)); i <= static_cast<int>(lParam) && valid(i); ++i)
            invalidateItem(i);
        return TRUE;
    case LVM_ARRANGE:
        for (Item& item : m_items)
            item.placed = false;
        layoutChanged();
        return TRUE;
    case kEndEditMessage:
        return endEdit(wParam != 0);
    case LVM_EDITLABELA:
        return reinterpret_cast<LRESULT>(editLabel(static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_edit);
    case LVM_GETCOLUMNA:
        return getColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_SETCOLUMNA:
        return setColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_INSERTCOLUMNA:
        return insertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN:
        return deleteColumn(static_cast<int>(wParam));
    case LVM_GETCOLUMNWIDTH: {
        int i = static_cast<int>(wParam);
        if (view() == LVS_LIST)
            return smallCellWidth();
        return i >= 0 && i < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(i)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH:
        return setColumnWidth(static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_CREATEDRAGIMAGE:
        return reinterpret_cast<LRESULT>(createDragImage(static_cast<int>(wParam), reinterpret_cast<POINT*>(lParam)));
    case LVM_GETVIEWRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || view() == LVS_REPORT || view() == LVS_LIST)
            return FALSE;
        SIZE s = contentSize();
        *r = RECT{-m_origin.x, -m_origin.y, s.cx - m_origin.x, s.cy - m_origin.y};
        return TRUE;
    }
    case LVM_GETTOPINDEX: {
        if (view() == LVS_REPORT)
            return count() ? std::min(count() - 1, static_cast<int>(m_origin.y / rowHeight())) : 0;
        if (view() == LVS_LIST)
            return count() ? std::min(count() - 1, static_cast<int>(m_origin.x / smallCellWidth()) * perColumn()) : 0;
        return 0;
    }
    case LVM_GETCOUNTPERPAGE:
        return countPerPage();
    case LVM_GETORIGIN: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        if (!pt)
            return FALSE;
        *pt = view() == LVS_REPORT || view() == LVS_LIST ? POINT{0, 0} : m_origin;
        return view() != LVS_REPORT && view() != LVS_LIST;
    }
    case LVM_UPDATE:
        invalidateItem(static_cast<int>(wParam));
        return TRUE;
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        return setState(static_cast<int>(wParam), item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
        return valid(static_cast<int>(wParam)) ? stateOf(static_cast<int>(wParam), static_cast<UINT>(lParam)) : 0;
    case LVM_GETITEMTEXTA:
        return getItemText(static_cast<int>(wParam), reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEMTEXTA: {
        auto* in = reinterpret_cast<LVITEM*>(lParam);
        if (!in)
            return FALSE;
        LVITEM copy = *in;
        copy.mask = LVIF_TEXT;
        copy.iItem = static_cast<int>(wParam);
        return setItem(&copy);
    }
    case LVM_SETITEMCOUNT:
        m_items.reserve(static_cast<size_t>(wParam));
        return TRUE;
    case LVM_SORTITEMS:
        return sortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETSELECTEDCOUNT:
        return m_selected;
    case LVM_GETITEMSPACING: {
        if (wParam)
            return MAKELONG(smallCellWidth(), rowHeight());
        SIZE s = spacing();
        return MAKELONG(s.cx, s.cy);
    }
    case LVM_SETICONSPACING: {
        SIZE s = spacing();
        int cx = static_cast<short>(LOWORD(lParam));
        int cy = static_cast<short>(HIWORD(lParam));
        m_spacing = SIZE{cx <= 0 ? 0 : cx, cy <= 0 ? 0 : cy};
        layoutChanged();
        return MAKELONG(s.cx, s.cy);
    }
    case LVM_GETISEARCHSTRINGA: {
        auto* out = reinterpret_cast<LPSTR>(lParam);
        if (out)
            std::strcpy(out, m_typeAhead.prefix().c_str());
        return static_cast<LRESULT>(m_typeAhead.prefix().size());
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = m_exStyle;
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (m_header) {
            LONG hs = GetWindowLong(m_header, GWL_STYLE);
            hs = (m_exStyle & LVS_EX_HEADERDRAGDROP) ? hs | HDS_DRAGDROP : hs & ~LONG(HDS_DRAGDROP);
            SetWindowLong(m_header, GWL_STYLE, hs);
        }
        if ((m_exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
            for (Item& item : m_items)
                if (!(item.state & LVIS_STATEIMAGEMASK))
                    item.state |= INDEXTOSTATEIMAGEMASK(1);
        layoutChanged();
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(m_exStyle);
    case LVM_SETCOLUMNORDERARRAY:
        if (!m_header)
            return FALSE;
        if (Header_SetOrderArray(m_header, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam))) {
            m_order.clear();
            layoutChanged();
            return TRUE;
        }
        return FALSE;
    case LVM_GETCOLUMNORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!out || static_cast<size_t>(wParam) != m_columns.size())
            return FALSE;
        std::vector<int> order = columnOrder();
        std::copy(order.begin(), order.end(), out);
        return TRUE;
    }
    case LVM_SETHOTITEM: {
        int old = m_hot;
        m_hot = static_cast<int>(wParam);
        return old;
    }
    case LVM_GETHOTITEM:
        return m_hot;
    case LVM_GETSELECTIONMARK:
        return m_mark;
    case LVM_SETSELECTIONMARK: {
        int old = m_mark;
        m_mark = valid(static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
        return old;
    }
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

} // namespace controls
