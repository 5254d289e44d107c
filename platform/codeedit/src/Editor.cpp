#include "Editor.h"

#include "Popups.h"

#include <algorithm>
#include <cstring>

namespace codeedit {

CE_COLORS DefaultColors()
{
    CE_COLORS c{};
    for (auto& v : c.color)
        v = RGB(0, 0, 0);
    c.color[CE_COLOR_BACKGROUND] = RGB(255, 255, 255);
    c.color[CE_COLOR_TEXT] = RGB(0, 0, 0);
    c.color[CE_COLOR_KEYWORD] = RGB(0, 0, 255);
    c.color[CE_COLOR_NUMBER] = RGB(200, 0, 200);
    c.color[CE_COLOR_STRING] = RGB(160, 0, 0);
    c.color[CE_COLOR_QUOTEDNAME] = RGB(0, 128, 128);
    c.color[CE_COLOR_COMMENT] = RGB(0, 128, 0);
    c.color[CE_COLOR_OPERATOR] = RGB(128, 64, 0);
    c.color[CE_COLOR_SELECTIONBACK] = RGB(51, 102, 204);
    c.color[CE_COLOR_SELECTIONTEXT] = RGB(255, 255, 255);
    c.color[CE_COLOR_CARET] = RGB(0, 0, 0);
    c.color[CE_COLOR_LINENUMBER] = RGB(96, 96, 96);
    c.color[CE_COLOR_READONLYBACK] = RGB(255, 255, 255);
    c.color[CE_COLOR_UNFOCUSEDSELECTION] = RGB(200, 200, 200);
    c.color[CE_COLOR_MARGINLINE] = RGB(192, 192, 192);
    c.color[CE_COLOR_MARGINBACK] = RGB(235, 235, 235);
    return c;
}

Editor* EditorOf(HWND hwnd)
{
    if (!hwnd || reinterpret_cast<WNDPROC>(GetClassLongPtr(hwnd, GCLP_WNDPROC)) != &Editor::Proc)
        return nullptr;
    return reinterpret_cast<Editor*>(GetWindowLongPtr(hwnd, 0));
}

Editor::Editor(HWND hwnd) : m_hwnd(hwnd), m_colors(DefaultColors()), m_popups(std::make_unique<Popups>(*this))
{
    m_ownFont = CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    m_font = m_ownFont;
    measureFont();
}

Editor::~Editor()
{
    m_popups.reset();
    if (m_ownFont)
        DeleteObject(m_ownFont);
}

LRESULT CALLBACK Editor::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Editor*>(GetWindowLongPtr(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProc(hwnd, message, wParam, lParam);
        self = new Editor(hwnd);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
        // The editor scrolls itself, whatever style it was created with.
        SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
    }
    if (message == WM_NCDESTROY) {
        self->m_alive = false;
        self->m_popups->closeAll(false);
        SetWindowLongPtr(hwnd, 0, 0);
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        // A parent may destroy the editor while it handles a notification:
        // the object outlives the handlers still running.
        if (self->m_depth == 0)
            delete self;
        return r;
    }
    ++self->m_depth;
    const LRESULT r = self->handle(message, wParam, lParam);
    if (--self->m_depth == 0 && !self->m_alive)
        delete self;
    return r;
}

LRESULT Editor::notify(UINT code, NMHDR* hdr)
{
    HWND parent = GetParent(m_hwnd);
    if (!parent)
        return 0;
    hdr->hwndFrom = m_hwnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    hdr->code = code;
    return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

// -- editing ------------------------------------------------------------------------

void Editor::replace(Pos from, Pos to, const std::string& text, bool newGroup)
{
    from = m_doc.clamp(from);
    to = m_doc.clamp(to);
    if (to < from)
        std::swap(from, to);
    if (newGroup)
        m_doc.newGroup();
    const int linesBefore = m_doc.lineCount();
    // What the change leaves open at its end (a comment, a string) decides
    // whether the lines below it change colour.
    const bool hasBelow = to.line + 1 < linesBefore;
    const LexState openBefore = hasBelow && m_colorOn ? m_doc.startState(to.line + 1) : LexState{};
    m_doc.erase(from, to);
    const Pos end = m_doc.insert(from, text);
    m_caret = m_anchor = end;
    m_goalX = -1;
    const bool below = hasBelow && m_colorOn && !(m_doc.startState(end.line + 1) == openBefore);
    if (!below && m_doc.lineCount() == linesBefore && from.line == to.line && end.line == from.line)
        invalidateLines(from.line, from.line);
    else
        invalidateLines(from.line, std::max(linesBefore, m_doc.lineCount()));
    updateScrollBars();
    ensureVisible(m_caret);
    placeCaret();
    NMHDR hdr{};
    notify(CEN_CHANGE, &hdr);
    if (alive())
        m_popups->caretMoved();
}

void Editor::replaceSelection(const std::string& text, bool newGroup)
{
    replace(m_anchor, m_caret, text, newGroup);
    m_typedEnd = {-1, -1};
}

void Editor::setSelection(Pos anchor, Pos caret)
{
    const Pos oldA = m_anchor, oldC = m_caret;
    m_anchor = m_doc.clamp(anchor);
    m_caret = m_doc.clamp(caret);
    if (oldA != oldC || m_anchor != m_caret) {
        const int lo = std::min({oldA.line, oldC.line, m_anchor.line, m_caret.line});
        const int hi = std::max({oldA.line, oldC.line, m_anchor.line, m_caret.line});
        invalidateLines(lo, hi);
    }
    ensureVisible(m_caret);
    placeCaret();
    if (m_caret != oldC)
        m_popups->caretMoved();
}

void Editor::setCaret(Pos caret, bool extend)
{
    setSelection(extend ? m_anchor : caret, caret);
}

void Editor::undo()
{
    Pos at;
    const int before = m_doc.lineCount();
    if (!m_doc.undo(at))
        return;
    m_caret = m_anchor = m_doc.clamp(at);
    m_typedEnd = {-1, -1};
    invalidateLines(0, std::max(before, m_doc.lineCount()));
    updateScrollBars();
    setSelection(at, at);
    NMHDR hdr{};
    notify(CEN_CHANGE, &hdr);
}

void Editor::redo()
{
    Pos at;
    const int before = m_doc.lineCount();
    if (!m_doc.redo(at))
        return;
    m_caret = m_anchor = m_doc.clamp(at);
    m_typedEnd = {-1, -1};
    invalidateLines(0, std::max(before, m_doc.lineCount()));
    updateScrollBars();
    setSelection(at, at);
    NMHDR hdr{};
    notify(CEN_CHANGE, &hdr);
}

bool Editor::copy()
{
    if (!hasSelection())
        return false;
    const std::string text = m_doc.textRange(m_anchor, m_caret);
    if (!OpenClipboard(m_hwnd))
        return false;
    EmptyClipboard();
    bool ok = false;
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        ok = SetClipboardData(CF_TEXT, h) != nullptr;
        if (!ok)
            GlobalFree(h);
    }
    CloseClipboard();
    return ok;
}

bool Editor::cut()
{
    if (m_readOnly || !hasSelection() || !copy())
        return false;
    replaceSelection("");
    return true;
}

bool Editor::canPaste() const { return !m_readOnly && IsClipboardFormatAvailable(CF_TEXT); }

bool Editor::paste()
{
    if (m_readOnly || !OpenClipboard(m_hwnd))
        return false;
    std::string text;
    bool ok = false;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            ok = true;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    if (ok)
        replaceSelection(text);
    return ok;
}

bool Editor::runCommand(int command)
{
    switch (command) {
    case CE_CMD_SELECTALL:
        setSelection({0, 0}, m_doc.end());
        return true;
    case CE_CMD_UNDO:
        if (!m_doc.canUndo() || m_readOnly)
            return false;
        undo();
        return true;
    case CE_CMD_REDO:
        if (!m_doc.canRedo() || m_readOnly)
            return false;
        redo();
        return true;
    case CE_CMD_CUT:
        return cut();
    case CE_CMD_COPY:
        return copy();
    case CE_CMD_PASTE:
        return paste();
    case CE_CMD_DELETELINE: {
        if (m_readOnly)
            return false;
        const int l = m_caret.line;
        if (l + 1 < m_doc.lineCount())
            replace({l, 0}, {l + 1, 0}, "");
        else if (l > 0)
            replace({l - 1, int(m_doc.line(l - 1).size())}, {l, int(m_doc.line(l).size())}, "");
        else
            replace({0, 0}, {0, int(m_doc.line(0).size())}, "");
        return true;
    }
    case CE_CMD_LISTMEMBERS:
        return !m_inactive && m_popups->openList();
    case CE_CMD_FUNCTIONTIP:
        return !m_inactive && m_popups->openTip();
    }
    return false;
}

void Editor::contextMenu(POINT screen)
{
    if (GetFocus() != m_hwnd) {
        SetFocus(m_hwnd);
        if (!alive())
            return;
    }
    m_popups->closeAll(true);
    if (!alive())
        return;
    if (screen.x == -1 && screen.y == -1) {
        screen = pointOf(m_caret);
        screen.y += m_lineHeight;
        ClientToScreen(m_hwnd, &screen);
    }
    auto flags = [](bool on) { return UINT(MF_STRING | (on ? 0 : MF_GRAYED)); };
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, flags(!m_readOnly && m_doc.canUndo()), CE_CMD_UNDO, "&Undo");
    AppendMenu(menu, flags(!m_readOnly && m_doc.canRedo()), CE_CMD_REDO, "&Redo");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(!m_readOnly && hasSelection()), CE_CMD_CUT, "Cu&t");
    AppendMenu(menu, flags(hasSelection()), CE_CMD_COPY, "&Copy");
    AppendMenu(menu, flags(canPaste()), CE_CMD_PASTE, "&Paste");
    AppendMenu(menu, flags(!m_readOnly && hasSelection()), WM_CLEAR, "&Delete");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(m_doc.textLength() > 0), CE_CMD_SELECTALL, "Select &All");
    const UINT command =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hwnd, nullptr));
    DestroyMenu(menu);
    if (!alive() || !command)
        return;
    if (command == WM_CLEAR)
        replaceSelection("");
    else
        runCommand(int(command));
}

// -- messages ------------------------------------------------------------------------

namespace {

void CopyOut(const std::string& s, char* buffer, size_t room)
{
    if (!buffer)
        return;
    std::memcpy(buffer, s.c_str(), std::min(room, s.size() + 1));
}

} // namespace

LRESULT Editor::handleEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case CEM_SETLANGUAGE: {
        const char* name = reinterpret_cast<const char*>(lParam);
        return name && strcasecmp(name, "SQL") == 0;
    }
    case CEM_ENABLECOLOR:
        m_colorOn = wParam != 0;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    case CEM_SETCOLORS:
        if (!lParam)
            return FALSE;
        m_colors = *reinterpret_cast<const CE_COLORS*>(lParam);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    case CEM_GETCOLORS:
        if (!lParam)
            return FALSE;
        *reinterpret_cast<CE_COLORS*>(lParam) = m_colors;
        return TRUE;
    case CEM_SETAUTOINDENT:
        m_autoIndent = wParam != 0;
        return TRUE;
    case CEM_SETINACTIVE:
        m_inactive = wParam != 0;
        if (m_inactive)
            m_popups->closeAll(true);
        return TRUE;
    case CEM_ENABLEMARGIN:
        m_margin = wParam != 0;
        updateScrollBars();
        placeCaret();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    case CEM_SETOPTION:
        switch (lParam) {
        case CE_OPT_TABSTOSPACES:
            m_tabsToSpaces = wParam != 0;
            return TRUE;
        case CE_OPT_TABWIDTH:
            if (wParam < 1 || wParam > 16)
                return FALSE;
            m_tabWidth = int(wParam);
            InvalidateRect(m_hwnd, nullptr, FALSE);
            placeCaret();
            return TRUE;
        case CE_OPT_OVERWRITE:
            m_overwrite = wParam != 0;
            return TRUE;
        }
        return FALSE;
    case CEM_ENABLEUNDO:
        m_doc.setUndoEnabled(wParam != 0);
        return TRUE;
    case CEM_SETLINENUMBERS:
        if (!lParam)
            return FALSE;
        m_numbers = *reinterpret_cast<const CE_LINENUMBERS*>(lParam);
        updateScrollBars();
        placeCaret();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    case CEM_ENABLEFIXCASE:
        m_fixCase = wParam != 0;
        return TRUE;
    case CEM_SETCARETWIDTH:
        m_caretWidth = std::clamp(int(wParam), 1, 8);
        if (m_caretShown) {
            DestroyCaret();
            CreateCaret(m_hwnd, nullptr, m_caretWidth, m_lineHeight);
            placeCaret();
            ShowCaret(m_hwnd);
        }
        return TRUE;
    case CEM_SETTEXT: {
        m_popups->closeAll(true);
        const char* text = reinterpret_cast<const char*>(lParam);
        m_doc.setText(text ? text : "");
        m_caret = m_anchor = {0, 0};
        m_top = 0;
        m_leftPx = 0;
        m_typedEnd = {-1, -1};
        updateScrollBars();
        placeCaret();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        NMHDR hdr{};
        notify(CEN_CHANGE, &hdr);
        return TRUE;
    }
    case CEM_GETTEXTLENGTH:
        return LRESULT(m_doc.textLength());
    case CEM_GETTEXT: {
        const std::string t = m_doc.text();
        CopyOut(t, reinterpret_cast<char*>(lParam), t.size() + 1);
        return LRESULT(t.size());
    }
    case CEM_GETLINE: {
        if (int(wParam) < 0 || int(wParam) >= m_doc.lineCount())
            return -1;
        const std::string& l = m_doc.line(int(wParam));
        CopyOut(l, reinterpret_cast<char*>(lParam), l.size() + 1);
        return LRESULT(l.size());
    }
    case CEM_LINELENGTH:
        if (int(wParam) < 0 || int(wParam) >= m_doc.lineCount())
            return -1;
        return LRESULT(m_doc.line(int(wParam)).size());
    case CEM_GETLINECOUNT:
        return m_doc.lineCount();
    case CEM_GETSEL: {
        auto* r = reinterpret_cast<CE_RANGE*>(lParam);
        if (!r)
            return FALSE;
        r->startLine = m_anchor.line;
        r->startColumn = m_anchor.col;
        r->endLine = m_caret.line;
        r->endColumn = m_caret.col;
        r->flags = hasSelection() ? 0 : CE_RANGE_EMPTY;
        return TRUE;
    }
    case CEM_SETSEL: {
        const auto* r = reinterpret_cast<const CE_RANGE*>(lParam);
        if (!r)
            return FALSE;
        m_typedEnd = {-1, -1};
        m_goalX = -1;
        setSelection({r->startLine, r->startColumn}, {r->endLine, r->endColumn});
        return TRUE;
    }
    case CEM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        replaceSelection(text ? text : "");
        return TRUE;
    }
    case CEM_GETMODIFY:
        return m_doc.modified();
    case CEM_SETUNMODIFIED:
        m_doc.markUnmodified();
        return TRUE;
    case CEM_SETREADONLY:
        m_readOnly = wParam != 0;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    case CEM_GETTOKENKIND: {
        if (m_caret.col == 0)
            return CE_TOKEN_TEXT;
        std::vector<Token> tokens;
        m_doc.tokens(m_caret.line, tokens);
        const int at = PrevChar(m_doc.line(m_caret.line), m_caret.col);
        for (const Token& t : tokens)
            if (at >= t.start && at < t.start + t.length)
                return t.kind == CE_TOKEN_KEYWORD ? CE_TOKEN_TEXT : t.kind;
        return CE_TOKEN_TEXT;
    }
    case CEM_COMMAND:
        return runCommand(int(wParam));
    case CEM_CANUNDO:
        return !m_readOnly && m_doc.canUndo();
    case CEM_CANREDO:
        return !m_readOnly && m_doc.canRedo();
    case CEM_CANCUT:
        return !m_readOnly && hasSelection();
    case CEM_CANCOPY:
        return hasSelection();
    case CEM_CANPASTE:
        return canPaste();
    case CEM_UNDO:
        return runCommand(CE_CMD_UNDO);
    case CEM_REDO:
        return runCommand(CE_CMD_REDO);
    case CEM_CUT:
        return cut();
    case CEM_COPY:
        return copy();
    case CEM_PASTE:
        return paste();
    case CEM_PRINT:
        return print(reinterpret_cast<HDC>(wParam), DWORD(lParam));
    case CEM_GETFIRSTVISIBLELINE:
        return m_top;
    case CEM_LINESCROLL:
        scrollTo(m_top + int(lParam), m_leftPx + int(wParam) * m_charWidth);
        return TRUE;
    case CEM_SCROLLCARET:
        ensureVisible(m_caret);
        return TRUE;
    }
    handled = false;
    return 0;
}

LRESULT Editor::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    const LRESULT r = handleEditorMessage(message, wParam, lParam, handled);
    if (handled)
        return r;
    switch (message) {
    case WM_CREATE:
        if (auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam); cs && cs->lpszName && *cs->lpszName)
            m_doc.setText(cs->lpszName);
        updateScrollBars();
        return 0;
    case WM_SETTEXT:
        handleEditorMessage(CEM_SETTEXT, 0, lParam, handled);
        return TRUE;
    case WM_GETTEXTLENGTH:
        return LRESULT(m_doc.textLength());
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        const std::string t = m_doc.text();
        const size_t n = std::min(size_t(wParam) - 1, t.size());
        std::memcpy(reinterpret_cast<char*>(lParam), t.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return LRESULT(n);
    }
    case WM_SETFONT: {
        m_font = wParam ? reinterpret_cast<HFONT>(wParam) : m_ownFont;
        measureFont();
        if (m_caretShown) {
            DestroyCaret();
            CreateCaret(m_hwnd, nullptr, m_caretWidth, m_lineHeight);
            ShowCaret(m_hwnd);
        }
        updateScrollBars();
        placeCaret();
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font == m_ownFont ? nullptr : m_font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    case WM_PRINTCLIENT: {
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        paintLines(reinterpret_cast<HDC>(wParam), rc);
        return 0;
    }
    case WM_SIZE:
        updateScrollBars();
        placeCaret();
        m_popups->reposition();
        return 0;
    case WM_SETFOCUS:
        CreateCaret(m_hwnd, nullptr, m_caretWidth, m_lineHeight);
        m_caretShown = true;
        placeCaret();
        ShowCaret(m_hwnd);
        if (hasSelection())
            invalidateLines(selStart().line, selEnd().line);
        return 0;
    case WM_KILLFOCUS:
        if (m_caretShown) {
            DestroyCaret();
            m_caretShown = false;
        }
        if (!m_popups->owns(reinterpret_cast<HWND>(wParam)))
            m_popups->closeAll(true);
        if (alive() && hasSelection())
            invalidateLines(selStart().line, selEnd().line);
        return 0;
    case WM_GETDLGCODE: {
        // Esc belongs to the dialog, unless it closes the list or the tip.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !m_popups->listOpen() &&
            !m_popups->tipOpen())
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_HASSETSEL;
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_HASSETSEL;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (keyDown(int(wParam)))
            return 0;
        break;
    case WM_CHAR:
        charTyped(unsigned(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        mouseDown({short(LOWORD(lParam)), short(HIWORD(lParam))}, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        mouseDown({short(LOWORD(lParam)), short(HIWORD(lParam))}, true);
        return 0;
    case WM_MOUSEMOVE:
        mouseMove({short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONUP:
        mouseUp();
        return 0;
    case WM_CAPTURECHANGED:
        if (m_dragging) {
            m_dragging = false;
            KillTimer(m_hwnd, 1);
        }
        return 0;
    case WM_TIMER:
        if (wParam == 1)
            autoScroll();
        return 0;
    case WM_MOUSEWHEEL:
        wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_VSCROLL:
        scrollBarMessage(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        scrollBarMessage(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && LOWORD(lParam) == HTCLIENT) {
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(m_hwnd, &pt);
            SetCursor(LoadCursor(nullptr, pt.x < gutterWidth() ? IDC_ARROW : IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        contextMenu({short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_UNDO:
        return runCommand(CE_CMD_UNDO);
    case WM_CUT:
        cut();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_CLEAR:
        if (!m_readOnly)
            replaceSelection("");
        return 0;
    }
    return DefWindowProc(m_hwnd, message, wParam, lParam);
}

} // namespace codeedit
