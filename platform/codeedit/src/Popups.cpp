#include "Popups.h"

#include "Editor.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace codeedit {

namespace {

const char kListClass[] = "CodeEditList";
const char kTipClass[] = "CodeEditTip";
const int kListId = 100;
const int kHoverTimer = 7;
const UINT kHoverDelay = 400;

// The look of a tip window lives in its window bytes.
TipLook* LookOf(HWND tip) { return reinterpret_cast<TipLook*>(GetWindowLongPtr(tip, 0)); }

// The popups of the editor a popup window belongs to (set when it is made).
Popups* PopupsOf(HWND popup) { return popup ? reinterpret_cast<Popups*>(GetWindowLongPtr(popup, GWLP_USERDATA)) : nullptr; }
void Adopt(HWND popup, Popups* p) { SetWindowLongPtr(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p)); }

std::string WindowTextOf(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    std::string s(size_t(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(size_t(n));
    return s;
}

// Splits a prototype "name(a, b, c) ..." into the text before the current
// argument, the argument and the rest.
void SplitArgument(const std::string& text, int argument, std::string& before, std::string& arg, std::string& after)
{
    before = text;
    arg.clear();
    after.clear();
    const size_t open = text.find('(');
    if (argument < 0 || open == std::string::npos)
        return;
    size_t start = open + 1;
    int index = 0, depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if ((c == ',' && depth == 0) || (c == ')' && depth == 0)) {
            if (index == argument) {
                before = text.substr(0, start);
                arg = text.substr(start, i - start);
                after = text.substr(i);
                return;
            }
            if (c == ')')
                return;
            ++index;
            start = i + 1;
        }
    }
}

HFONT BoldOf(HFONT font)
{
    LOGFONT lf{};
    GetObject(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    return CreateFontIndirect(&lf);
}

std::string CounterText(const TipLook& look)
{
    if (look.prototypeCount <= 1)
        return {};
    return std::to_string(look.currentPrototype + 1) + " of " + std::to_string(look.prototypeCount) + "  ";
}

SIZE MeasureTip(HWND tip)
{
    const TipLook* look = LookOf(tip);
    const std::string text = CounterText(*look) + WindowTextOf(tip);
    HDC dc = GetDC(tip);
    HFONT bold = BoldOf(look->font);
    HGDIOBJ old = SelectObject(dc, bold);
    SIZE sz{};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &sz);
    SelectObject(dc, old);
    DeleteObject(bold);
    ReleaseDC(tip, dc);
    return {sz.cx + 10, sz.cy + 6};
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new TipLook));
        break;
    case WM_NCDESTROY:
        delete LookOf(hwnd);
        SetWindowLongPtr(hwnd, 0, 0);
        break;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const TipLook* look = LookOf(hwnd);
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH b = CreateSolidBrush(look->background);
        FillRect(dc, &rc, b);
        DeleteObject(b);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, look->text);
        std::string before, arg, after;
        SplitArgument(WindowTextOf(hwnd), look->currentArgument, before, arg, after);
        before = CounterText(*look) + before;
        HFONT normal = look->font ? look->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        HFONT bold = BoldOf(look->font);
        HGDIOBJ old = SelectObject(dc, normal);
        int x = 5;
        auto out = [&](const std::string& s, HFONT f) {
            SelectObject(dc, f);
            TextOut(dc, x, 3, s.c_str(), int(s.size()));
            SIZE sz{};
            GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &sz);
            x += sz.cx;
        };
        out(before, normal);
        out(arg, bold);
        out(after, normal);
        SelectObject(dc, old);
        DeleteObject(bold);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
        if (Popups* p = PopupsOf(hwnd))
            p->tipClicked();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

WNDPROC g_listBoxProc = nullptr;

// The list box inside the list: tells the mouse's item for the hint.
LRESULT CALLBACK ListBoxHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        const LRESULT hit = CallWindowProc(g_listBoxProc, hwnd, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0) {
            if (Popups* p = PopupsOf(GetParent(hwnd)))
                p->hover(int(LOWORD(hit)));
        }
    }
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return CallWindowProc(g_listBoxProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HWND box = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS,
                                  0, 0, rc.right, rc.bottom, hwnd, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        if (!box)
            return -1;
        WNDPROC old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListBoxHook)));
        if (!g_listBoxProc)
            g_listBoxProc = old;
        return 0;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
            if (Popups* p = PopupsOf(hwnd))
                p->choose();
            return 0;
        }
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SETFOCUS) {
            // The editor keeps the keyboard while the list is open.
            if (Popups* p = PopupsOf(hwnd))
                SetFocus(p->editorWindow());
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kHoverTimer) {
            KillTimer(hwnd, kHoverTimer);
            if (Popups* p = PopupsOf(hwnd))
                p->hover(-2);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix)
{
    if (prefix.size() > s.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

void Popups::RegisterClasses(HINSTANCE module)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ListProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kListClass;
    RegisterClassEx(&wc);
    wc.lpfnWndProc = TipProc;
    wc.cbWndExtra = sizeof(void*);
    wc.lpszClassName = kTipClass;
    RegisterClassEx(&wc);
}

void Popups::UnregisterClasses(HINSTANCE module)
{
    UnregisterClass(kListClass, module);
    UnregisterClass(kTipClass, module);
}

Popups::~Popups() { closeAll(false); }

HWND Popups::editorWindow() const { return m_editor.hwnd(); }

bool Popups::owns(HWND hwnd) const
{
    return hwnd && (hwnd == m_list || hwnd == m_listBox || hwnd == m_tip || hwnd == m_hint);
}

// -- the list -------------------------------------------------------------------------

bool Popups::openList()
{
    if (m_inListCall)
        return false;
    closeList();
    HWND owner = m_editor.hwnd();
    m_list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kListClass, "", WS_POPUP | WS_BORDER, 0, 0, 260,
                            8 * 16 + 4, owner, nullptr, nullptr, nullptr);
    if (!m_list)
        return false;
    Adopt(m_list, this);
    m_listBox = GetDlgItem(m_list, kListId);
    SendMessage(m_listBox, WM_SETFONT, reinterpret_cast<WPARAM>(m_editor.font()), FALSE);
    // The word the caret is in (up to the caret) is what typing narrows.
    m_listWordStart = m_editor.caret();
    {
        const std::string& s = m_editor.doc().line(m_listWordStart.line);
        while (m_listWordStart.col > 0 &&
               IsWordByte(static_cast<unsigned char>(s[size_t(PrevChar(s, m_listWordStart.col))])))
            m_listWordStart.col = PrevChar(s, m_listWordStart.col);
    }
    CE_LISTNOTIFY n{};
    n.hwndList = m_listBox;
    n.item = -1;
    m_inListCall = true;
    const LRESULT answer = m_editor.notify(CEN_LISTWANTED, &n.hdr);
    m_inListCall = false;
    if (!m_editor.alive())
        return false;
    const int count = m_listBox ? int(SendMessage(m_listBox, LB_GETCOUNT, 0, 0)) : 0;
    if (!answer || count <= 0) {
        closeList();
        return false;
    }
    m_items.clear();
    for (int i = 0; i < count; ++i) {
        const int len = int(SendMessage(m_listBox, LB_GETTEXTLEN, WPARAM(i), 0));
        std::string text(size_t(std::max(len, 0)) + 1, '\0');
        SendMessage(m_listBox, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(size_t(std::max(len, 0)));
        m_items.push_back({text, LPARAM(SendMessage(m_listBox, LB_GETITEMDATA, WPARAM(i), 0))});
    }
    if (SendMessage(m_listBox, LB_GETCURSEL, 0, 0) < 0)
        SendMessage(m_listBox, LB_SETCURSEL, 0, 0);
    placeList();
    ShowWindow(m_list, SW_SHOWNOACTIVATE);
    return true;
}

void Popups::placeList()
{
    if (!m_list)
        return;
    POINT p = m_editor.pointOf(m_listWordStart);
    p.y += m_editor.lineHeight();
    ClientToScreen(m_editor.hwnd(), &p);
    const int itemH = std::max(1, int(SendMessage(m_listBox, LB_GETITEMHEIGHT, 0, 0)));
    const int rows = std::clamp(int(SendMessage(m_listBox, LB_GETCOUNT, 0, 0)), 1, 8);
    const int height = rows * itemH + 2 * GetSystemMetrics(SM_CYBORDER) + 2;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (work.bottom > work.top && p.y + height > work.bottom)
        p.y -= height + m_editor.lineHeight();
    SetWindowPos(m_list, HWND_TOPMOST, p.x, p.y, 260, height, SWP_NOACTIVATE);
}

void Popups::closeList()
{
    if (m_hint) {
        HWND h = m_hint;
        m_hint = nullptr;
        DestroyWindow(h);
    }
    if (m_list) {
        HWND l = m_list;
        m_list = nullptr;
        m_listBox = nullptr;
        DestroyWindow(l);
    }
    m_items.clear();
    m_hoverItem = -1;
}

void Popups::cancelList()
{
    if (!m_list)
        return;
    CE_LISTNOTIFY n{};
    n.hwndList = m_listBox;
    n.item = -1;
    m_inListCall = true;
    m_editor.notify(CEN_LISTCANCELLED, &n.hdr);
    m_inListCall = false;
    if (m_editor.alive())
        closeList();
}

void Popups::choose()
{
    if (!m_list)
        return;
    const int sel = int(SendMessage(m_listBox, LB_GETCURSEL, 0, 0));
    if (sel < 0) {
        cancelList();
        return;
    }
    CE_LISTNOTIFY n{};
    n.hwndList = m_listBox;
    n.item = sel;
    m_inListCall = true;
    m_editor.notify(CEN_LISTCHOSEN, &n.hdr);
    m_inListCall = false;
    if (m_editor.alive())
        closeList();
}

void Popups::narrow()
{
    const Pos caret = m_editor.caret();
    if (caret.line != m_listWordStart.line || caret.col < m_listWordStart.col) {
        cancelList();
        return;
    }
    const std::string prefix = m_editor.doc().line(caret.line).substr(size_t(m_listWordStart.col),
                                                                       size_t(caret.col - m_listWordStart.col));
    SendMessage(m_listBox, WM_SETREDRAW, FALSE, 0);
    SendMessage(m_listBox, LB_RESETCONTENT, 0, 0);
    for (const Item& item : m_items) {
        if (!StartsWithNoCase(item.text, prefix))
            continue;
        const LRESULT i = SendMessage(m_listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
        SendMessage(m_listBox, LB_SETITEMDATA, WPARAM(i), item.data);
    }
    SendMessage(m_listBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_listBox, nullptr, TRUE);
    if (SendMessage(m_listBox, LB_GETCOUNT, 0, 0) == 0) {
        cancelList();
        return;
    }
    SendMessage(m_listBox, LB_SETCURSEL, 0, 0);
    placeList();
}

void Popups::hover(int item)
{
    if (!m_list)
        return;
    if (item >= 0) {
        if (item != m_hoverItem) {
            m_hoverItem = item;
            if (m_hint) {
                HWND h = m_hint;
                m_hint = nullptr;
                DestroyWindow(h);
            }
            SetTimer(m_list, kHoverTimer, kHoverDelay, nullptr);
        }
        return;
    }
    // The mouse rested on m_hoverItem: ask for its hint.
    if (m_hoverItem < 0)
        return;
    char text[1024] = "";
    CE_LISTNOTIFY n{};
    n.hwndList = m_listBox;
    n.item = m_hoverItem;
    n.text = text;
    n.cchText = int(sizeof text);
    m_inListCall = true;
    m_editor.notify(CEN_LISTHINT, &n.hdr);
    m_inListCall = false;
    if (!m_editor.alive() || !m_list)
        return;
    text[sizeof text - 1] = 0;
    if (!*text)
        return;
    RECT lr;
    GetWindowRect(m_list, &lr);
    m_hint = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, text, WS_POPUP | WS_BORDER, lr.right + 2,
                            lr.top, 10, 10, m_editor.hwnd(), nullptr, nullptr, nullptr);
    if (!m_hint)
        return;
    Adopt(m_hint, this);
    LookOf(m_hint)->font = m_editor.font();
    const SIZE sz = MeasureTip(m_hint);
    SetWindowPos(m_hint, HWND_TOPMOST, lr.right + 2, lr.top, sz.cx, sz.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// -- the tip --------------------------------------------------------------------------

bool Popups::openTip()
{
    if (m_inTipCall)
        return false;
    closeTip();
    CE_TIPNOTIFY n{};
    n.currentArgument = 0;
    n.background = RGB(255, 255, 225);
    n.textColor = RGB(0, 0, 0);
    m_inTipCall = true;
    const LRESULT want = m_editor.notify(CEN_TIPWANTED, &n.hdr);
    m_inTipCall = false;
    if (!m_editor.alive() || want != CE_TIP_SHOW)
        return false;
    m_tip = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                           m_editor.hwnd(), nullptr, nullptr, nullptr);
    if (!m_tip)
        return false;
    Adopt(m_tip, this);
    n.hwndTip = m_tip;
    m_inTipCall = true;
    const LRESULT ok = m_editor.notify(CEN_TIPINIT, &n.hdr);
    m_inTipCall = false;
    if (!m_editor.alive())
        return false;
    if (!ok || !m_tip || GetWindowTextLength(m_tip) == 0) {
        closeTip();
        return false;
    }
    m_tipState = n;
    m_tipAnchor = m_editor.caret();
    TipLook* look = LookOf(m_tip);
    look->font = m_editor.font();
    look->currentArgument = n.currentArgument;
    look->currentPrototype = n.currentPrototype;
    look->prototypeCount = n.prototypeCount;
    look->background = n.background;
    look->text = n.textColor;
    placeTip();
    ShowWindow(m_tip, SW_SHOWNOACTIVATE);
    return true;
}

void Popups::placeTip()
{
    if (!m_tip)
        return;
    const SIZE sz = MeasureTip(m_tip);
    POINT p = m_editor.pointOf({m_tipAnchor.line, 0});
    p.x = m_editor.pointOf(m_tipAnchor).x;
    ClientToScreen(m_editor.hwnd(), &p);
    p.y -= sz.cy + 2;
    if (p.y < 0) {
        p.y += sz.cy + 2 + m_editor.lineHeight();
    }
    SetWindowPos(m_tip, HWND_TOPMOST, std::max(0, int(p.x) - 5), p.y, sz.cx, sz.cy, SWP_NOACTIVATE);
}

void Popups::closeTip()
{
    if (m_tip) {
        HWND t = m_tip;
        m_tip = nullptr;
        DestroyWindow(t);
    }
}

void Popups::sendTipUpdate()
{
    if (!m_tip || m_inTipCall)
        return;
    const Pos caret = m_editor.caret();
    if (caret < m_tipAnchor) {
        closeTip();
        return;
    }
    CE_TIPNOTIFY n = m_tipState;
    n.hwndTip = m_tip;
    n.close = 0;
    m_inTipCall = true;
    m_editor.notify(CEN_TIPUPDATE, &n.hdr);
    m_inTipCall = false;
    if (!m_editor.alive() || !m_tip)
        return;
    if (n.close) {
        closeTip();
        return;
    }
    m_tipState = n;
    TipLook* look = LookOf(m_tip);
    look->currentArgument = n.currentArgument;
    look->currentPrototype = n.currentPrototype;
    look->prototypeCount = n.prototypeCount;
    look->background = n.background;
    look->text = n.textColor;
    placeTip();
    InvalidateRect(m_tip, nullptr, TRUE);
}

void Popups::tipClicked()
{
    if (!m_tip || m_tipState.prototypeCount <= 1)
        return;
    CE_TIPNOTIFY n = m_tipState;
    n.hwndTip = m_tip;
    m_inTipCall = true;
    const LRESULT next = m_editor.notify(CEN_TIPCLICKED, &n.hdr);
    m_inTipCall = false;
    if (!m_editor.alive() || !m_tip || !next)
        return;
    m_tipState.currentPrototype = (m_tipState.currentPrototype + 1) % m_tipState.prototypeCount;
    sendTipUpdate();
}

// -- from the editor ----------------------------------------------------------------------

void Popups::closeAll(bool notify)
{
    if (m_list) {
        if (notify)
            cancelList();
        else
            closeList();
    }
    closeTip();
}

bool Popups::keyDown(int vk)
{
    if (m_list) {
        const int count = int(SendMessage(m_listBox, LB_GETCOUNT, 0, 0));
        const int sel = int(SendMessage(m_listBox, LB_GETCURSEL, 0, 0));
        const int page = 7;
        int to = -2;
        switch (vk) {
        case VK_UP:
            to = std::max(0, sel - 1);
            break;
        case VK_DOWN:
            to = std::min(count - 1, sel + 1);
            break;
        case VK_PRIOR:
            to = std::max(0, sel - page);
            break;
        case VK_NEXT:
            to = std::min(count - 1, sel + page);
            break;
        case VK_RETURN:
        case VK_TAB:
            choose();
            return true;
        case VK_ESCAPE:
            cancelList();
            return true;
        }
        if (to != -2) {
            SendMessage(m_listBox, LB_SETCURSEL, WPARAM(to), 0);
            return true;
        }
    }
    if (m_tip && vk == VK_ESCAPE) {
        closeTip();
        return true;
    }
    return false;
}

void Popups::typed(const std::string& text)
{
    if (m_list) {
        if (text == "\b" || (!text.empty() && IsWordByte(static_cast<unsigned char>(text[0]))))
            narrow();
        else
            cancelList();
    }
    if (m_tip && text == ")") {
        // Closed when the ")" ends the call the tip opened on.
        const Document& d = m_editor.doc();
        const Pos caret = m_editor.caret();
        int depth = 0;
        for (int l = m_tipAnchor.line; l <= caret.line && l < d.lineCount(); ++l) {
            const std::string& s = d.line(l);
            const int from = l == m_tipAnchor.line ? m_tipAnchor.col : 0;
            const int to = l == caret.line ? caret.col : int(s.size());
            for (int i = from; i < to && i < int(s.size()); ++i)
                depth += s[size_t(i)] == '(' ? 1 : s[size_t(i)] == ')' ? -1 : 0;
        }
        if (depth < 0)
            closeTip();
    }
}

void Popups::caretMoved()
{
    if (m_list && !m_inListCall) {
        const Pos caret = m_editor.caret();
        if (caret.line != m_listWordStart.line || caret.col < m_listWordStart.col)
            cancelList();
    }
    sendTipUpdate();
}

void Popups::reposition()
{
    placeList();
    placeTip();
}

} // namespace codeedit
