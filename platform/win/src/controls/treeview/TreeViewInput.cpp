// The tree view's input: clicks on buttons and items, drags that start the
// parent's drag and drop, keys and type-ahead, scrolling, and the label edit
// (an edit control over the label: Enter keeps the text, Esc drops it, the
// focus leaving keeps it).
#include "controls/treeview/TreeView.h"

#include "win/Edit.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/ScrollBar.h"
#include "win/Timer.h"

#include <algorithm>

namespace controls {

namespace {

constexpr UINT_PTR kEditTimer = 1;

// Whether `text` starts with `prefix`, ASCII letters folded.
bool CompareStringPrefix(const std::string& text, const std::string& prefix)
{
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

} // namespace

void TreeView::onButtonDown(POINT pt, bool right)
{
    if (m_edit)
        endEdit(false);
    if (!alive())
        return;
    UINT flags = 0;
    Node* n = hitTest(pt, &flags);
    bool hadFocus = focused();
    if (!hadFocus)
        SetFocus(hwnd());
    if (!alive())
        return;
    if (!n)
        return;
    if (!right && (flags & TVHT_ONITEMBUTTON)) {
        expand(n, TVE_TOGGLE, true);
        return;
    }
    if (!right && (flags & TVHT_ONITEMSTATEICON) && (style() & TVS_CHECKBOXES)) {
        toggleCheck(n);
        return;
    }
    if (!(flags & TVHT_ONITEM) && !(style() & TVS_FULLROWSELECT)) {
        if (right)
            return;
    }
    m_dragged = false;
    m_pressed = n;
    m_pressedAt = pt;
    m_rightPressed = right;
    m_tracking = true;
    SetCapture(hwnd());
    if (right) {
        // The item is marked while the right button is held over it.
        setDropHighlight(n);
        return;
    }
    if (flags & TVHT_ONITEM) {
        if (n == m_caret && hadFocus && (flags & TVHT_ONITEMLABEL) && (style() & TVS_EDITLABELS)) {
            m_editPending = true;
            SetTimer(hwnd(), kEditTimer, GetDoubleClickTime(), nullptr);
        } else {
            selectCaret(n, TVC_BYMOUSE);
        }
    }
}

void TreeView::onMouseMove(POINT pt)
{
    if (!m_tracking || !m_pressed)
        return;
    int dx = std::abs(pt.x - m_pressedAt.x);
    int dy = std::abs(pt.y - m_pressedAt.y);
    if (dx <= GetSystemMetrics(SM_CXDRAG) && dy <= GetSystemMetrics(SM_CYDRAG))
        return;
    Node* n = m_pressed;
    bool right = m_rightPressed;
    m_tracking = false;
    m_pressed = nullptr;
    m_dragged = true;
    m_editPending = false;
    KillTimer(hwnd(), kEditTimer);
    if (right)
        setDropHighlight(nullptr);
    ReleaseCapture();
    if (!alive() || (style() & TVS_DISABLEDRAGDROP) || !m_nodes.count(n))
        return;
    notifyTree(right ? TVN_BEGINRDRAG : TVN_BEGINDRAG, 0, nullptr, n, m_pressedAt);
}

void TreeView::onButtonUp(bool right)
{
    bool wasTracking = m_tracking;
    Node* pressed = m_pressed;
    m_tracking = false;
    m_pressed = nullptr;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (!alive())
        return;
    // A drag took the press: no click follows.
    if (m_dragged) {
        m_dragged = false;
        return;
    }
    NMHDR nm{};
    if (!right) {
        notifyParent(NM_CLICK, &nm);
        return;
    }
    LRESULT answer = notifyParent(NM_RCLICK, &nm);
    if (!alive())
        return;
    if (wasTracking && pressed && m_drop == pressed)
        setDropHighlight(nullptr);
    if (!answer) {
        POINT at{};
        GetCursorPos(&at);
        // To the control itself first (a subclass may take it), then up the parents.
        SendMessage(hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()), MAKELPARAM(at.x, at.y));
    }
}

void TreeView::onDoubleClick(POINT pt)
{
    m_editPending = false;
    KillTimer(hwnd(), kEditTimer);
    UINT flags = 0;
    Node* n = hitTest(pt, &flags);
    if (n && (flags & TVHT_ONITEMBUTTON)) {
        expand(n, TVE_TOGGLE, true);
        return;
    }
    NMHDR nm{};
    LRESULT answer = notifyParent(NM_DBLCLK, &nm);
    if (!alive())
        return;
    if (!answer && n && (flags & TVHT_ONITEM) && m_nodes.count(n))
        expand(n, TVE_TOGGLE, true);
}

void TreeView::onKeyDown(WPARAM vk, LPARAM flags)
{
    NMTVKEYDOWN nk{};
    nk.wVKey = static_cast<WORD>(vk);
    nk.flags = static_cast<UINT>(flags);
    notifyParent(TVN_KEYDOWN, &nk.hdr);
    if (!alive())
        return;
    const auto& r = rows();
    if (r.empty())
        return;
    int row = m_caret ? rowOf(m_caret) : -1;
    int last = static_cast<int>(r.size()) - 1;
    int page = std::max(1, pageRows() - 1);
    auto go = [&](int to) {
        to = std::max(0, std::min(to, last));
        selectCaret(rows()[static_cast<size_t>(to)], TVC_BYKEYBOARD);
    };
    switch (vk) {
    case VK_UP:
        go(row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        go(row + 1);
        break;
    case VK_HOME:
        go(0);
        break;
    case VK_END:
        go(last);
        break;
    case VK_PRIOR:
        go(row < 0 ? 0 : row - page);
        break;
    case VK_NEXT:
        go(row + page);
        break;
    case VK_LEFT:
        if (!m_caret)
            break;
        if ((m_caret->state & TVIS_EXPANDED) && m_caret->first)
            expand(m_caret, TVE_COLLAPSE, true);
        else if (m_caret->parent)
            selectCaret(m_caret->parent, TVC_BYKEYBOARD);
        break;
    case VK_BACK:
        if (m_caret && m_caret->parent)
            selectCaret(m_caret->parent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        if (!m_caret)
            break;
        if (!(m_caret->state & TVIS_EXPANDED))
            expand(m_caret, TVE_EXPAND, true);
        else if (m_caret->first)
            selectCaret(m_caret->first, TVC_BYKEYBOARD);
        break;
    case VK_ADD:
        if (m_caret)
            expand(m_caret, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (m_caret)
            expand(m_caret, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY:
        if (m_caret)
            expandAll(m_caret);
        break;
    case VK_SPACE:
        if (m_caret && (style() & TVS_CHECKBOXES))
            toggleCheck(m_caret);
        break;
    case VK_F2:
        if (m_caret && (style() & TVS_EDITLABELS))
            editLabel(m_caret);
        break;
    case VK_RETURN: {
        NMHDR nm{};
        notifyParent(NM_RETURN, &nm);
        break;
    }
    default:
        break;
    }
}

void TreeView::toggleCheck(Node* n)
{
    UINT index = (n->state & TVIS_STATEIMAGEMASK) >> 12;
    n->state = (n->state & ~UINT(TVIS_STATEIMAGEMASK)) | ((index == 2 ? 1u : 2u) << 12);
    invalidateNode(n);
}

void TreeView::onChar(WPARAM ch)
{
    if (ch < 0x20 || ch == '+' || ch == '-' || ch == '*' || (ch == ' ' && (style() & TVS_CHECKBOXES)))
        return;
    if (!m_typeAhead.add(static_cast<BYTE>(ch), static_cast<DWORD>(GetMessageTime())))
        return;
    const std::string& prefix = m_typeAhead.prefix();
    const auto& r = rows();
    int count = static_cast<int>(r.size());
    if (!count)
        return;
    int from = m_caret ? rowOf(m_caret) : -1;
    // A single character moves on past the caret; a longer prefix may stay.
    int start = prefix.size() == 1 || from < 0 ? from + 1 : from;
    for (int i = 0; i < count; ++i) {
        Node* n = rows()[static_cast<size_t>((start + i + count) % count)];
        std::string text = textOf(n);
        if (text.size() >= prefix.size() && CompareStringPrefix(text, prefix)) {
            selectCaret(n, TVC_BYKEYBOARD);
            return;
        }
    }
}

void TreeView::scrollMessage(bool vertical, WORD code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd(), vertical ? SB_VERT : SB_HORZ, &si);
    if (vertical) {
        int page = std::max(1, pageRows());
        int top = m_top;
        switch (code) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = static_cast<int>(rows().size()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos; break;
        default: return;
        }
        setTop(top);
        return;
    }
    int x = m_xOffset;
    int width = clientRect().right;
    switch (code) {
    case SB_LINELEFT: x -= m_measure.metrics(font()).averageWidth; break;
    case SB_LINERIGHT: x += m_measure.metrics(font()).averageWidth; break;
    case SB_PAGELEFT: x -= width; break;
    case SB_PAGERIGHT: x += width; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = m_widest; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    default: return;
    }
    setXOffset(x);
}

// -- the label edit ---------------------------------------------------------------------------

HWND TreeView::editLabel(Node* n)
{
    if (!n)
        return nullptr;
    if (m_edit)
        endEdit(false);
    if (!alive() || !m_nodes.count(n))
        return nullptr;
    if (!focused())
        SetFocus(hwnd());
    std::string text = textOf(n);
    if (!alive() || !m_nodes.count(n) || !ensureVisible(n))
        return nullptr;
    int row = rowOf(n);
    RECT label = labelRect(n, row);
    RECT c = clientRect();
    int width = std::max<int>(label.right - label.left + 40, 60);
    width = std::min<int>(width, std::max<int>(c.right - label.left, 20));
    // The edit exists, hidden, while the parent is asked: it may subclass it.
    HWND edit = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, label.left - 1,
                               label.top, width, label.bottom - label.top, hwnd(), nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font()), 0);
    SetWindowLongPtr(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeView::EditProc)));
    m_edit = edit;
    m_editing = n;
    NMTVDISPINFO di{};
    fillItem(n, di.item, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT);
    di.item.pszText = text.data();
    di.item.cchTextMax = static_cast<int>(text.size()) + 1;
    if (notifyParent(TVN_BEGINLABELEDIT, &di.hdr) || !alive() || m_edit != edit || !m_nodes.count(n)) {
        if (alive() && m_edit == edit) {
            m_edit = nullptr;
            m_editing = nullptr;
        }
        if (IsWindow(edit))
            DestroyWindow(edit);
        return nullptr;
    }
    SendMessage(m_edit, EM_SETSEL, 0, -1);
    ShowWindow(m_edit, SW_SHOW);
    SetFocus(m_edit);
    return m_edit;
}

bool TreeView::endEdit(bool cancel)
{
    if (!m_edit)
        return false;
    HWND edit = m_edit;
    Node* n = m_editing;
    m_edit = nullptr;
    m_editing = nullptr;
    std::string text;
    int length = GetWindowTextLength(edit);
    text.resize(static_cast<size_t>(length) + 1);
    GetWindowText(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    if (n && m_nodes.count(n)) {
        NMTVDISPINFO di{};
        fillItem(n, di.item, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT);
        di.item.pszText = cancel ? nullptr : text.data();
        di.item.cchTextMax = cancel ? 0 : length + 1;
        LRESULT accept = notifyParent(TVN_ENDLABELEDIT, &di.hdr);
        if (alive() && accept && !cancel && m_nodes.count(n) && !n->textCallback) {
            n->text = text;
            n->width = -1;
            invalidateNode(n);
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

LRESULT CALLBACK TreeView::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TreeView*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    WNDPROC base = self ? self->m_editProc : nullptr;
    if (!self || self->m_edit != hwnd)
        return base ? CallWindowProc(base, hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | CallWindowProc(base, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            ControlWindow::Dispatch(self, TVM_ENDEDITLABELNOW, wParam == VK_ESCAPE, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CallWindowProc(base, hwnd, message, wParam, lParam);
        ControlWindow::Dispatch(self, TVM_ENDEDITLABELNOW, 0, 0);
        return result;
    }
    default:
        break;
    }
    return CallWindowProc(base, hwnd, message, wParam, lParam);
}

} // namespace controls
