// SysTreeView32: the items, the caret and expansion with their
// notifications, and the messages.
#include "controls/treeview/TreeView.h"

#include "base/CodePage.h"
#include "core/WindowClass.h"
#include "win/Dialogs.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Timer.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// The tree view is one of the window system's own classes, registered when
// the library loads.
struct Registrar {
    Registrar()
    {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc<TreeView>;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_TREEVIEW;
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

} // namespace

TreeView::TreeView(HWND hwnd) : ControlWindow(hwnd) { m_root.state = TVIS_EXPANDED; }

TreeView::~TreeView()
{
    for (Node* n : m_nodes)
        delete n;
}

TreeView::Node* TreeView::nodeOf(HTREEITEM h) const
{
    auto* n = reinterpret_cast<Node*>(h);
    return m_nodes.count(n) ? n : nullptr;
}

// -- items ------------------------------------------------------------------------------------

TreeView::Node* TreeView::insert(const TVINSERTSTRUCT* tvis)
{
    if (!tvis)
        return nullptr;
    Node* parent = &m_root;
    if (tvis->hParent && tvis->hParent != TVI_ROOT) {
        parent = nodeOf(tvis->hParent);
        if (!parent)
            return nullptr;
    }
    auto node = std::make_unique<Node>();
    const TVITEM& item = tvis->item;
    if (item.mask & TVIF_TEXT) {
        if (item.pszText == LPSTR_TEXTCALLBACK)
            node->textCallback = true;
        else if (item.pszText)
            node->text = item.pszText;
    }
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~UINT(TVIS_SELECTED);
    if ((style() & TVS_CHECKBOXES) && !(node->state & TVIS_STATEIMAGEMASK))
        node->state |= 1u << 12;  // unchecked
    if (item.mask & TVIF_CHILDREN)
        node->children = item.cChildren;
    if (item.mask & TVIF_PARAM)
        node->param = item.lParam;

    Node* after = nullptr;  // null: first
    HTREEITEM where = tvis->hInsertAfter;
    if (where == TVI_FIRST) {
        after = nullptr;
    } else if (where == TVI_SORT) {
        std::string key = textOf(node.get());
        for (Node* s = parent->first; s; s = s->next) {
            if (lstrcmpi(textOf(s).c_str(), key.c_str()) > 0)
                break;
            after = s;
        }
    } else if (where == TVI_LAST || !where) {
        after = parent->last;
    } else {
        Node* sibling = nodeOf(where);
        // A sibling of another parent: appended, as the control always did.
        after = sibling && sibling->parent == (parent == &m_root ? nullptr : parent) ? sibling : parent->last;
    }
    Node* n = node.release();
    m_nodes.insert(n);
    ++m_count;
    link(n, parent, after);
    if (shown(n))
        rowsChanged();
    else if (parent != &m_root && !parent->next && parent->first == n)
        invalidateNode(parent);  // its button appears
    return n;
}

void TreeView::link(Node* n, Node* parent, Node* after)
{
    n->parent = parent == &m_root ? nullptr : parent;
    n->depth = parent == &m_root ? 0 : parent->depth + 1;
    n->prev = after;
    n->next = after ? after->next : parent->first;
    if (n->prev)
        n->prev->next = n;
    else
        parent->first = n;
    if (n->next)
        n->next->prev = n;
    else
        parent->last = n;
}

void TreeView::unlink(Node* n)
{
    Node* parent = n->parent ? n->parent : &m_root;
    if (n->prev)
        n->prev->next = n->next;
    else
        parent->first = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        parent->last = n->prev;
    n->prev = n->next = nullptr;
}

void TreeView::destroySubtree(Node* n)
{
    while (Node* c = n->first) {
        destroySubtree(c);
        if (!alive())
            return;
    }
    notifyTree(TVN_DELETEITEM, 0, n, nullptr);
    if (!alive())
        return;
    if (m_drop == n)
        m_drop = nullptr;
    if (m_pressed == n)
        m_pressed = nullptr;
    unlink(n);
    m_nodes.erase(n);
    --m_count;
    delete n;
}

bool TreeView::deleteItem(Node* n)
{
    if (m_editing && (!n || m_editing == n || isAncestor(n, m_editing)))
        endEdit(true);
    if (!n) {
        m_caret = nullptr;
        while (Node* c = m_root.first) {
            destroySubtree(c);
            if (!alive())
                return true;
        }
        m_top = 0;
        m_xOffset = 0;
        m_widest = 0;
        rowsChanged();
        return true;
    }
    bool wasShown = shown(n);
    Node* parent = n->parent;
    if (m_caret && (m_caret == n || isAncestor(n, m_caret))) {
        // The caret moves to the next sibling, the previous one or the parent.
        Node* to = n->next ? n->next : n->prev ? n->prev : parent;
        m_caret->state &= ~UINT(TVIS_SELECTED);
        m_caret = nullptr;
        destroySubtree(n);
        if (!alive())
            return true;
        if (to)
            selectCaret(to, TVC_UNKNOWN);
    } else {
        destroySubtree(n);
        if (!alive())
            return true;
    }
    if (parent && !parent->first)
        parent->state &= ~UINT(TVIS_EXPANDED);
    if (wasShown || (parent && shown(parent)))
        rowsChanged();
    return true;
}

bool TreeView::isAncestor(const Node* ancestor, const Node* n) const
{
    for (const Node* p = n ? n->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

bool TreeView::shown(const Node* n) const
{
    for (const Node* p = n->parent; p; p = p->parent)
        if (!(p->state & TVIS_EXPANDED))
            return false;
    return true;
}

bool TreeView::hasChildren(Node* n)
{
    if (n->first)
        return true;
    if (n->children == I_CHILDRENCALLBACK) {
        NMTVDISPINFO di{};
        fillItem(n, di.item, TVIF_CHILDREN);
        notifyParent(TVN_GETDISPINFO, &di.hdr);
        if (di.item.mask & TVIF_DI_SETITEM)
            n->children = di.item.cChildren ? 1 : 0;
        return di.item.cChildren != 0;
    }
    return n->children > 0;
}

std::string TreeView::textOf(Node* n)
{
    if (!n->textCallback)
        return n->text;
    char buffer[260] = {};
    NMTVDISPINFO di{};
    fillItem(n, di.item, TVIF_TEXT);
    di.item.pszText = buffer;
    di.item.cchTextMax = sizeof buffer;
    notifyParent(TVN_GETDISPINFO, &di.hdr);
    std::string text = di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACK ? di.item.pszText : "";
    if (di.item.mask & TVIF_DI_SETITEM) {
        n->text = text;
        n->textCallback = false;
    }
    return text;
}

int TreeView::imageOf(Node* n, bool selected)
{
    int image = selected ? n->selectedImage : n->image;
    if (image != I_IMAGECALLBACK)
        return image;
    NMTVDISPINFO di{};
    fillItem(n, di.item, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE);
    notifyParent(TVN_GETDISPINFO, &di.hdr);
    image = selected ? di.item.iSelectedImage : di.item.iImage;
    if (di.item.mask & TVIF_DI_SETITEM)
        (selected ? n->selectedImage : n->image) = image;
    return image;
}

void TreeView::fillItem(Node* n, TVITEM& item, UINT mask) const
{
    item.mask = mask;
    item.hItem = handleOf(n);
    item.state = n ? n->state : 0;
    item.stateMask = 0xFFFF;
    item.lParam = n ? n->param : 0;
    if (n) {
        item.iImage = n->image;
        item.iSelectedImage = n->selectedImage;
        item.cChildren = n->children;
    }
}

bool TreeView::getItem(TVITEM* item)
{
    Node* n = item ? nodeOf(item->hItem) : nullptr;
    if (!n)
        return false;
    if (item->mask & TVIF_TEXT)
        CopyText(textOf(n), item->pszText, item->cchTextMax);
    if (item->mask & TVIF_IMAGE)
        item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = n->selectedImage;
    if (item->mask & TVIF_STATE)
        item->state = n->state & item->stateMask;
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = n->children == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (n->first || n->children > 0) ? 1 : 0;
    if (item->mask & TVIF_PARAM)
        item->lParam = n->param;
    return true;
}

bool TreeView::setItem(const TVITEM* item)
{
    Node* n = item ? nodeOf(item->hItem) : nullptr;
    if (!n)
        return false;
    if (item->mask & TVIF_TEXT) {
        n->textCallback = item->pszText == LPSTR_TEXTCALLBACK;
        n->text = n->textCallback || !item->pszText ? "" : item->pszText;
        n->width = -1;
    }
    if (item->mask & TVIF_IMAGE)
        n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE)
        n->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_CHILDREN)
        n->children = item->cChildren;
    if (item->mask & TVIF_PARAM)
        n->param = item->lParam;
    if (item->mask & TVIF_STATE) {
        // Selection and expansion go through their own paths.
        UINT mask = item->stateMask;
        if (mask & TVIS_SELECTED) {
            if (item->state & TVIS_SELECTED) {
                if (m_caret != n)
                    selectCaret(n, TVC_UNKNOWN);
            } else if (m_caret == n) {
                n->state &= ~UINT(TVIS_SELECTED);
            }
            mask &= ~UINT(TVIS_SELECTED);
        }
        if (mask & TVIS_EXPANDED) {
            bool open = (item->state & TVIS_EXPANDED) != 0;
            if (open != ((n->state & TVIS_EXPANDED) != 0)) {
                n->state ^= TVIS_EXPANDED;
                rowsChanged();
            }
            mask &= ~UINT(TVIS_EXPANDED);
        }
        if (mask & TVIS_DROPHILITED) {
            if (item->state & TVIS_DROPHILITED)
                setDropHighlight(n);
            else if (m_drop == n)
                setDropHighlight(nullptr);
            mask &= ~UINT(TVIS_DROPHILITED);
        }
        n->state = (n->state & ~mask) | (item->state & mask);
        if (mask & TVIS_BOLD)
            n->width = -1;
    }
    invalidateNode(n);
    return true;
}

TreeView::Node* TreeView::nextItem(Node* n, UINT code)
{
    switch (code) {
    case TVGN_ROOT:
        return m_root.first;
    case TVGN_CARET:
        return m_caret;
    case TVGN_DROPHILITE:
        return m_drop;
    case TVGN_FIRSTVISIBLE: {
        const auto& r = rows();
        return m_top < static_cast<int>(r.size()) ? r[static_cast<size_t>(m_top)] : nullptr;
    }
    case TVGN_LASTVISIBLE: {
        const auto& r = rows();
        return r.empty() ? nullptr : r.back();
    }
    default:
        break;
    }
    if (!n)
        return code == TVGN_CHILD ? m_root.first : nullptr;
    switch (code) {
    case TVGN_NEXT:
        return n->next;
    case TVGN_PREVIOUS:
        return n->prev;
    case TVGN_PARENT:
        return n->parent;
    case TVGN_CHILD:
        return n->first;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        if (!shown(n))
            return nullptr;
        int row = rowOf(n);
        int to = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        const auto& r = rows();
        return row >= 0 && to >= 0 && to < static_cast<int>(r.size()) ? r[static_cast<size_t>(to)] : nullptr;
    }
    default:
        return nullptr;
    }
}

void TreeView::sortChildren(Node* parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam)
{
    std::vector<Node*> kids;
    for (Node* c = parent->first; c; c = c->next)
        kids.push_back(c);
    if (compare) {
        std::stable_sort(kids.begin(), kids.end(),
                         [&](Node* a, Node* b) { return compare(a->param, b->param, lParam) < 0; });
    } else {
        std::vector<std::pair<std::string, Node*>> keyed;
        for (Node* c : kids)
            keyed.emplace_back(textOf(c), c);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return lstrcmpi(a.first.c_str(), b.first.c_str()) < 0; });
        for (size_t i = 0; i < kids.size(); ++i)
            kids[i] = keyed[i].second;
    }
    parent->first = parent->last = nullptr;
    Node* after = nullptr;
    for (Node* c : kids) {
        c->prev = c->next = nullptr;
        link(c, parent, after);
        after = c;
    }
    if (recurse)
        for (Node* c : kids)
            sortChildren(c, true, compare, lParam);
    rowsChanged();
}

// -- selection and expansion ----------------------------------------------------------------------

LRESULT TreeView::notifyParent(UINT code, NMHDR* record)
{
    return SendNotifyToParent(hwnd(), code, record);
}

LRESULT TreeView::notifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt)
{
    NMTREEVIEW nm{};
    nm.action = action;
    UINT mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (oldNode)
        fillItem(oldNode, nm.itemOld, mask);
    if (newNode)
        fillItem(newNode, nm.itemNew, mask);
    nm.ptDrag = pt;
    return notifyParent(code, &nm.hdr);
}

bool TreeView::selectCaret(Node* n, UINT action)
{
    if (n == m_caret)
        return true;
    if (notifyTree(TVN_SELCHANGING, action, m_caret, n) || !alive())
        return false;
    if (n && m_nodes.count(n) == 0)
        return false;  // deleted while the parent was asked
    Node* old = m_caret;
    if (old && m_nodes.count(old)) {
        old->state &= ~UINT(TVIS_SELECTED);
        invalidateNode(old);
    } else {
        old = nullptr;
    }
    m_caret = n;
    if (n) {
        n->state |= TVIS_SELECTED;
        ensureVisible(n);
        invalidateNode(n);
    }
    notifyTree(TVN_SELCHANGED, action, old, n);
    return alive();
}

void TreeView::setDropHighlight(Node* n)
{
    if (m_drop == n)
        return;
    if (m_drop) {
        m_drop->state &= ~UINT(TVIS_DROPHILITED);
        invalidateNode(m_drop);
    }
    m_drop = n;
    if (n) {
        n->state |= TVIS_DROPHILITED;
        invalidateNode(n);
    }
}

bool TreeView::expand(Node* n, UINT code, bool notify)
{
    if (!n)
        return false;
    bool open = (n->state & TVIS_EXPANDED) != 0;
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = open ? TVE_COLLAPSE : TVE_EXPAND;
    if (action != TVE_EXPAND && action != TVE_COLLAPSE)
        return false;
    if ((action == TVE_EXPAND) == open) {
        if (action == TVE_COLLAPSE && (code & TVE_COLLAPSERESET)) {
            n->state &= ~UINT(TVIS_EXPANDEDONCE);
            while (n->first)
                deleteItem(n->first);
        }
        return false;
    }
    if (action == TVE_EXPAND && !hasChildren(n))
        return false;
    // A program's TVM_EXPAND is told about only the first opening.
    bool tell = notify || (action == TVE_EXPAND && !(n->state & TVIS_EXPANDEDONCE));
    if (tell && (notifyTree(TVN_ITEMEXPANDING, action, nullptr, n) || !alive() || !m_nodes.count(n)))
        return false;
    if (action == TVE_EXPAND) {
        n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        n->state &= ~UINT(TVIS_EXPANDED);
        if (m_caret && isAncestor(n, m_caret)) {
            // The caret hidden inside moves to the item closed.
            rowsChanged();
            if (!selectCaret(n, TVC_UNKNOWN))
                return alive();
        }
    }
    rowsChanged();
    if (tell)
        notifyTree(TVN_ITEMEXPANDED, action, nullptr, n);
    if (alive() && action == TVE_COLLAPSE && (code & TVE_COLLAPSERESET)) {
        n->state &= ~UINT(TVIS_EXPANDEDONCE);
        while (n->first && alive())
            deleteItem(n->first);
    }
    return true;
}

void TreeView::expandAll(Node* n)
{
    expand(n, TVE_EXPAND, true);
    if (!alive())
        return;
    for (Node* c = n->first; c; c = c->next)
        expandAll(c);
}

bool TreeView::ensureVisible(Node* n)
{
    if (!n)
        return false;
    std::vector<Node*> closed;
    for (Node* p = n->parent; p; p = p->parent)
        if (!(p->state & TVIS_EXPANDED))
            closed.push_back(p);
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        expand(*it, TVE_EXPAND, true);
        if (!alive())
            return false;
    }
    int row = rowOf(n);
    if (row < 0)
        return false;
    int page = std::max(1, pageRows());
    if (row < m_top)
        setTop(row);
    else if (row >= m_top + page)
        setTop(row - page + 1);
    return true;
}

// -- messages ---------------------------------------------------------------------------------------

LRESULT TreeView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        updateScrollBars();
        return 0;
    case WM_SIZE:
        setTop(m_top);
        updateScrollBars();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
        if (m_caret)
            invalidateNode(m_caret);
        NMHDR nm{};
        notifyParent(NM_SETFOCUS, &nm);
        return 0;
    }
    case WM_KILLFOCUS: {
        if (m_caret)
            invalidateNode(m_caret);
        NMHDR nm{};
        notifyParent(NM_KILLFOCUS, &nm);
        return 0;
    }
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
        return repaint();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_RBUTTONDOWN);
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_RBUTTONDBLCLK: {
        NMHDR nm{};
        notifyParent(NM_RDBLCLK, &nm);
        return 0;
    }
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        onButtonUp(message == WM_RBUTTONUP);
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        m_pressed = nullptr;
        return 0;
    case WM_TIMER:
        if (wParam == 1) {
            KillTimer(hwnd(), 1);
            if (m_editPending && m_caret && focused())
                editLabel(m_caret);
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
        if (notches)
            setTop(m_top - notches * WheelLines(pageRows()));
        return 0;
    }
    case WM_DESTROY:
        if (m_edit)
            endEdit(true);
        return 0;

    case TVM_INSERTITEMA:
        return reinterpret_cast<LRESULT>(handleOf(insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam))));
    case TVM_DELETEITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (h == TVI_ROOT || !h)
            return deleteItem(nullptr);
        Node* n = nodeOf(h);
        return n ? deleteItem(n) : FALSE;
    }
    case TVM_EXPAND:
        return expand(nodeOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false);
    case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        Node* n = nodeOf(*reinterpret_cast<HTREEITEM*>(r));
        if (!n || !shown(n))
            return FALSE;
        int row = rowOf(n);
        *r = wParam ? labelRect(n, row) : rowRect(row);
        return TRUE;
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_count);
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        m_indent = std::max(static_cast<int>(wParam), 5);
        return repaint(TRUE);
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? m_stateList : m_normal);
    case TVM_SETIMAGELIST: {
        HIMAGELIST& slot = wParam == TVSIL_STATE ? m_stateList : m_normal;
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        for (Node* n : m_nodes)
            n->width = -1;
        updateScrollBars();
        repaint();
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        Node* n = h && h != TVI_ROOT ? nodeOf(h) : nullptr;
        if (h && h != TVI_ROOT && !n && wParam != TVGN_CARET && wParam != TVGN_ROOT && wParam != TVGN_DROPHILITE &&
            wParam != TVGN_FIRSTVISIBLE && wParam != TVGN_LASTVISIBLE)
            return 0;
        return reinterpret_cast<LRESULT>(handleOf(nextItem(n, static_cast<UINT>(wParam))));
    }
    case TVM_SELECTITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        Node* n = nodeOf(h);
        if (h && !n)
            return FALSE;
        switch (wParam) {
        case TVGN_CARET:
            return selectCaret(n, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            setDropHighlight(n);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (!n || !ensureVisible(n))
                return FALSE;
            setTop(rowOf(n));
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMA:
        return getItem(reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEMA:
        return setItem(reinterpret_cast<const TVITEM*>(lParam));
    case TVM_EDITLABELA:
        return reinterpret_cast<LRESULT>(editLabel(nodeOf(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_edit);
    case TVM_ENDEDITLABELNOW:
        return endEdit(wParam != 0);
    case TVM_GETVISIBLECOUNT:
        return pageRows();
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        info->hItem = handleOf(hitTest(info->pt, &info->flags));
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_CREATEDRAGIMAGE:
        return reinterpret_cast<LRESULT>(createDragImage(nodeOf(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_SORTCHILDREN: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        Node* n = !h || h == TVI_ROOT ? &m_root : nodeOf(h);
        if (!n)
            return FALSE;
        sortChildren(n, wParam != 0, nullptr, 0);
        return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
        auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!cb || !cb->lpfnCompare)
            return FALSE;
        Node* n = !cb->hParent || cb->hParent == TVI_ROOT ? &m_root : nodeOf(cb->hParent);
        if (!n)
            return FALSE;
        sortChildren(n, wParam != 0, cb->lpfnCompare, cb->lParam);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE:
        return ensureVisible(nodeOf(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETISEARCHSTRINGA: {
        auto* out = reinterpret_cast<LPSTR>(lParam);
        if (out)
            std::strcpy(out, m_typeAhead.prefix().c_str());
        return static_cast<LRESULT>(m_typeAhead.prefix().size());
    }
    case TVM_SETITEMHEIGHT: {
        int old = itemHeight();
        int cy = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        m_itemHeight = cy <= 0 ? -1 : cy;
        updateScrollBars();
        repaint();
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return itemHeight();
    case TVM_SETBKCOLOR: {
        COLORREF old = m_bk;
        m_bk = static_cast<COLORREF>(lParam);
        repaint();
        return static_cast<LRESULT>(old == CLR_NONE ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_SETTEXTCOLOR: {
        COLORREF old = m_text;
        m_text = static_cast<COLORREF>(lParam);
        repaint();
        return static_cast<LRESULT>(old == CLR_NONE ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(m_bk == CLR_NONE ? static_cast<COLORREF>(-1) : m_bk);
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(m_text == CLR_NONE ? static_cast<COLORREF>(-1) : m_text);
    case TVM_GETITEMSTATE: {
        Node* n = nodeOf(reinterpret_cast<HTREEITEM>(wParam));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_SETLINECOLOR: {
        COLORREF old = m_line;
        m_line = static_cast<COLORREF>(lParam);
        repaint();
        return static_cast<LRESULT>(old);
    }
    case TVM_GETLINECOLOR:
        return static_cast<LRESULT>(m_line);
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

} // namespace controls
