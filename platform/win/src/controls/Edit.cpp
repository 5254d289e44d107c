// The EDIT class: its messages, its geometry and scrolling, and every
// change of its text with the notifications that go with it.
#include "controls/Edit.h"

#include "controls/Registration.h"
#include "controls/Utf8.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace controls {

namespace {

// The text limits of EM_LIMITTEXT 0, as Windows documents them.
constexpr size_t kNoLimitSingleLine = 0x7FFFFFFE;
constexpr size_t kNoLimitMultiLine = 0xFFFFFFFF;
// ES_AUTOHSCROLL moves the text this many characters past the caret when
// the caret runs off the right edge.
constexpr int kScrollAheadChars = 10;

LRESULT PackPoint(int x, int y)
{
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(static_cast<short>(x)),
                                         static_cast<WORD>(static_cast<short>(y))));
}

} // namespace

WNDPROC EditProc()
{
    return &ControlProc<Edit>;
}

LRESULT Edit::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        HWND parent = GetParent(hwnd());
        char cls[32] = {};
        if (parent && (style() & WS_CHILD) && GetClassName(parent, cls, sizeof cls))
            m_inCombo = utf8::EqualsNoCase(cls, WC_COMBOBOX);
        return defaultHandling(message, wParam, lParam);
    }
    case WM_CREATE:
        create(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_GETDLGCODE:
        return dialogCode(reinterpret_cast<const MSG*>(lParam));

    // -- text -------------------------------------------------------------------------
    case WM_SETTEXT:
        setText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        size_t n = utf8::FitPrefix(m_text.text(), static_cast<size_t>(wParam) - 1);
        std::memcpy(out, m_text.text().data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case EM_REPLACESEL:
        if (replaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : "", EditText::Kind::Other,
                             Source::Program, wParam != 0) &&
            alive())
            m_modified = true;
        return 0;
    case EM_GETLINE: {
        int line = multiline() ? static_cast<int>(wParam) : 0;
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || line < 0 || line >= m_layout.lineCount())
            return 0;
        WORD room = 0;
        std::memcpy(&room, buffer, sizeof room);
        const EditLine& l = m_layout.line(line);
        size_t n = std::min<size_t>(room, l.end - l.start);
        std::memcpy(buffer, m_text.text().data() + l.start, n);
        return static_cast<LRESULT>(n);
    }
    case EM_GETLINECOUNT:
        return multiline() ? m_layout.lineCount() : 1;
    case EM_LINEINDEX: {
        int line = static_cast<int>(wParam);
        if (line == -1)
            line = m_layout.lineOf(m_caret);
        if (line < 0 || line >= m_layout.lineCount())
            return -1;
        return static_cast<LRESULT>(m_layout.line(line).start);
    }
    case EM_LINELENGTH: {
        if (static_cast<int>(wParam) == -1) {
            // The unselected part of the lines the selection touches.
            const EditLine& first = m_layout.line(m_layout.lineOf(selStart()));
            const EditLine& last = m_layout.line(m_layout.lineOf(selEnd()));
            size_t before = selStart() - first.start;
            size_t after = last.end > selEnd() ? last.end - selEnd() : 0;
            return static_cast<LRESULT>(before + after);
        }
        if (wParam > m_text.size())
            return 0;
        return static_cast<LRESULT>(lineLength(m_layout.lineOf(wParam)));
    }
    case EM_LINEFROMCHAR: {
        if (static_cast<int>(wParam) == -1)
            return m_layout.lineOf(hasSelection() ? selStart() : m_caret);
        return m_layout.lineOf(std::min<size_t>(wParam, m_text.size()));
    }
    case EM_POSFROMCHAR: {
        if (wParam >= m_text.size())
            return -1;
        POINT p = pointOf(snapPos(wParam));
        return PackPoint(p.x, p.y);
    }
    case EM_CHARFROMPOS: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        size_t pos = posFromPoint(p);
        return MAKELONG(static_cast<WORD>(std::min<size_t>(pos, 0xFFFF)),
                        static_cast<WORD>(m_layout.lineOf(pos)));
    }

    // -- selection --------------------------------------------------------------------
    case EM_GETSEL: {
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selStart());
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selEnd());
        return MAKELONG(static_cast<WORD>(std::min<size_t>(selStart(), 0xFFFF)),
                        static_cast<WORD>(std::min<size_t>(selEnd(), 0xFFFF)));
    }
    case EM_SETSEL: {
        auto start = static_cast<int>(wParam);
        auto end = static_cast<int>(lParam);
        if (start == -1) {
            select(m_caret, m_caret);
            return 0;
        }
        size_t size = m_text.size();
        size_t a = start < 0 ? size : std::min<size_t>(static_cast<size_t>(start), size);
        size_t b = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
        select(a, b);
        return 0;
    }

    // -- undo and modification --------------------------------------------------------
    case EM_CANUNDO:
        return m_text.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return undo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_text.emptyUndo();
        return 0;
    case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;

    // -- limits and options -----------------------------------------------------------
    case EM_LIMITTEXT:
        m_limit = wParam ? static_cast<size_t>(wParam) : (multiline() ? kNoLimitMultiLine : kNoLimitSingleLine);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_limit);
    case EM_SETPASSWORDCHAR:
        if (multiline())
            return 0;
        m_passwordChar = static_cast<char>(wParam);
        SetWindowLong(hwnd(), GWL_STYLE,
                      static_cast<LONG>(wParam ? (style() | ES_PASSWORD) : (style() & ~static_cast<DWORD>(ES_PASSWORD))));
        relayout();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<BYTE>(m_passwordChar);
    case EM_SETREADONLY:
        SetWindowLong(hwnd(), GWL_STYLE,
                      static_cast<LONG>(wParam ? (style() | ES_READONLY) : (style() & ~static_cast<DWORD>(ES_READONLY))));
        InvalidateRect(hwnd(), nullptr, TRUE);
        return TRUE;
    case EM_SETTABSTOPS: {
        if (!multiline())
            return FALSE;
        m_tabStops.clear();
        const int* stops = reinterpret_cast<const int*>(lParam);
        for (WPARAM i = 0; stops && i < wParam; ++i)
            m_tabStops.push_back(stops[i]);
        relayout();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return TRUE;
    }
    case EM_FMTLINES:
        m_formatLines = wParam != 0;
        return m_formatLines ? TRUE : FALSE;
    case EM_SETMARGINS: {
        int automatic = (m_metrics.averageWidth + 2) / 4;
        if (wParam & EC_LEFTMARGIN)
            m_marginLeft = LOWORD(lParam) == EC_USEFONTINFO ? automatic : static_cast<short>(LOWORD(lParam));
        if (wParam & EC_RIGHTMARGIN)
            m_marginRight = HIWORD(lParam) == EC_USEFONTINFO ? automatic : static_cast<short>(HIWORD(lParam));
        if (wParam == EC_USEFONTINFO)
            m_marginLeft = m_marginRight = automatic;
        relayout();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(static_cast<WORD>(m_marginLeft), static_cast<WORD>(m_marginRight));
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (!multiline())
            return 0;
        if (const RECT* r = reinterpret_cast<const RECT*>(lParam)) {
            m_format = *r;
            m_formatSet = true;
        } else {
            m_formatSet = false;
        }
        relayout();
        scrollToCaret();
        if (message == EM_SETRECT)
            InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case EM_GETRECT:
        if (RECT* r = reinterpret_cast<RECT*>(lParam))
            *r = formatRect();
        return 0;
    case EM_GETHANDLE:
    case EM_SETHANDLE:
    case EM_SETWORDBREAKPROC:
    case EM_GETWORDBREAKPROC:
    case EM_GETIMESTATUS:
    case EM_SETIMESTATUS:
        return 0;

    // -- scrolling --------------------------------------------------------------------
    case EM_GETFIRSTVISIBLELINE:
        if (multiline())
            return m_firstLine;
        return static_cast<LRESULT>(m_layout.posAt(0, m_scrollX - alignOffset(0)));
    case EM_SCROLL: {
        if (!multiline())
            return FALSE;
        int delta;
        switch (wParam) {
        case SB_LINEUP: delta = -1; break;
        case SB_LINEDOWN: delta = 1; break;
        case SB_PAGEUP: delta = -visibleLines(); break;
        case SB_PAGEDOWN: delta = visibleLines(); break;
        default: return FALSE;
        }
        int before = m_firstLine;
        scrollTo(m_firstLine + delta, m_scrollX);
        return MAKELONG(static_cast<WORD>(static_cast<short>(m_firstLine - before)), TRUE);
    }
    case EM_LINESCROLL:
        if (!multiline())
            return FALSE;
        scrollTo(m_firstLine + static_cast<int>(lParam),
                 m_scrollX + static_cast<int>(static_cast<INT_PTR>(wParam)) * m_metrics.averageWidth);
        return TRUE;
    case EM_SCROLLCARET:
        scrollToCaret();
        return TRUE;
    case EM_GETTHUMB:
        return m_firstLine;
    case WM_VSCROLL:
        scrollBar(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        scrollBar(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (!multiline())
            break;
        wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_MOUSEHWHEEL:
        if (!multiline())
            break;
        horizontalWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;

    // -- input ------------------------------------------------------------------------
    case WM_KEYDOWN:
        if (forwardToCombo(message, wParam, lParam) || keyDown(wParam))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if (forwardToCombo(message, wParam, lParam))
            return 0;
        if (wParam == VK_BACK && (lParam & 0x20000000)) {
            undo();
            return 0;
        }
        break;
    case WM_CHAR:
        character(static_cast<BYTE>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        mouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        doubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (m_selecting)
            mouseDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_TIMER:
        if (m_selecting) {
            POINT p{};
            GetCursorPos(&p);
            ScreenToClient(hwnd(), &p);
            mouseDrag(p);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_selecting) {
            stopSelecting();
            if (GetCapture() == hwnd())
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (m_selecting)
            stopSelecting();
        return 0;
    case WM_CONTEXTMENU:
        contextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;

    // -- clipboard --------------------------------------------------------------------
    case WM_COPY:
        copy();
        return 0;
    case WM_CUT:
        cut();
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_CLEAR:
        clear();
        return 0;

    // -- focus, font, size ---------------------------------------------------------------
    case WM_SETFOCUS:
        CreateCaret(hwnd(), nullptr, caretWidth(), lineHeight());
        placeCaret();
        ShowCaret(hwnd());
        if (hasSelection() && !(style() & ES_NOHIDESEL))
            InvalidateRect(hwnd(), nullptr, FALSE);
        notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (m_selecting)
            stopSelecting();
        DestroyCaret();
        if (hasSelection() && !(style() & ES_NOHIDESEL))
            InvalidateRect(hwnd(), nullptr, FALSE);
        notify(EN_KILLFOCUS);
        return 0;
    case WM_SIZE:
        relayout();
        scrollTo(m_firstLine, m_scrollX);
        placeCaret();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        relayout();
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

// -- set-up ---------------------------------------------------------------------------------
void Edit::create(const CREATESTRUCT* cs)
{
    m_metrics = MetricsOf(font());
    std::string text;
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        text = cs->lpszName;
    if (style() & ES_UPPERCASE)
        text = utf8::Upper(text);
    else if (style() & ES_LOWERCASE)
        text = utf8::Lower(text);
    m_text.assign(std::move(text));
    relayout();
}

void Edit::fontChanged(HFONT font)
{
    setFont(font);
    m_metrics = MetricsOf(this->font());
    // A new font brings margins of its own, as on Windows.
    m_marginLeft = m_marginRight = (m_metrics.averageWidth + 2) / 4;
    relayout();
    scrollTo(m_firstLine, m_scrollX);
    if (focused()) {
        CreateCaret(hwnd(), nullptr, caretWidth(), lineHeight());
        placeCaret();
        ShowCaret(hwnd());
    }
}

EditLayout::Options Edit::layoutOptions(int wrapWidth) const
{
    EditLayout::Options o;
    o.multiline = multiline();
    o.wrap = wraps();
    o.wrapWidth = wrapWidth;
    o.password = password();
    o.passwordChar = m_passwordChar;
    // Tab stops come in dialog template units: quarters of the average width.
    const int quarter = m_metrics.averageWidth;
    o.tabInterval = 32 * quarter / 4;
    if (m_tabStops.size() == 1) {
        o.tabInterval = std::max(1, m_tabStops[0] * quarter / 4);
    } else {
        for (int stop : m_tabStops)
            o.tabStops.push_back(stop * quarter / 4);
        std::sort(o.tabStops.begin(), o.tabStops.end());
    }
    return o;
}

void Edit::relayout()
{
    RECT fmt = formatRect();
    HDC hdc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(hdc, font());
    m_layout.build(hdc, m_text.text(), layoutOptions(std::max<int>(1, fmt.right - fmt.left)));
    SelectObject(hdc, old);
    ReleaseDC(hwnd(), hdc);
    updateScrollBars();
}

RECT Edit::defaultFormatRect() const
{
    RECT r = clientRect();
    r.left += m_marginLeft;
    r.right -= m_marginRight;
    if (r.right < r.left)
        r.right = r.left;
    if (!multiline()) {
        // One line at the top, a pixel down when there is room.
        int room = (r.bottom - r.top) - lineHeight();
        r.top += room >= 2 ? 1 : 0;
        r.bottom = r.top + lineHeight();
    }
    return r;
}

RECT Edit::formatRect() const
{
    return m_formatSet ? m_format : defaultFormatRect();
}

int Edit::visibleLines() const
{
    if (!multiline())
        return 1;
    RECT fmt = formatRect();
    return std::max(1, static_cast<int>(fmt.bottom - fmt.top) / lineHeight());
}

int Edit::caretWidth() const
{
    UINT width = 1;
    SystemParametersInfo(SPI_GETCARETWIDTH, 0, &width, 0);
    return static_cast<int>(std::max<UINT>(width, 1));
}

int Edit::alignOffset(int line) const
{
    DWORD align = style() & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT || line < 0 || line >= m_layout.lineCount())
        return 0;
    RECT fmt = formatRect();
    int room = (fmt.right - fmt.left) - m_layout.line(line).width - caretWidth();
    if (room <= 0)
        return 0;
    return align == ES_CENTER ? room / 2 : room;
}

int Edit::lineLeft(int line) const
{
    return formatRect().left - m_scrollX + alignOffset(line);
}

int Edit::lineTop(int line) const
{
    return formatRect().top + (multiline() ? (line - m_firstLine) * lineHeight() : 0);
}

POINT Edit::pointOf(size_t pos) const
{
    int line = m_layout.lineOf(pos);
    return POINT{lineLeft(line) + m_layout.xOf(pos), lineTop(line)};
}

size_t Edit::posFromPoint(POINT client) const
{
    int line = 0;
    if (multiline()) {
        int dy = client.y - formatRect().top;
        int offset = dy >= 0 ? dy / lineHeight() : -((-dy + lineHeight() - 1) / lineHeight());
        line = std::clamp(m_firstLine + offset, 0, m_layout.lineCount() - 1);
    }
    return m_layout.posAt(line, client.x - lineLeft(line));
}

int Edit::maxScrollX() const
{
    if (wraps())
        return 0;
    RECT fmt = formatRect();
    int slack = (style() & ES_AUTOHSCROLL) ? std::min(kScrollAheadChars * m_metrics.averageWidth,
                                                      static_cast<int>(fmt.right - fmt.left) / 2)
                                           : 0;
    return std::max(0, m_layout.widest() + caretWidth() + slack - static_cast<int>(fmt.right - fmt.left));
}

void Edit::scrollToCaret()
{
    int first = m_firstLine;
    int x = m_scrollX;
    int line = m_layout.lineOf(m_caret);
    if (multiline()) {
        if (line < first)
            first = line;
        else if (line >= first + visibleLines())
            first = line - visibleLines() + 1;
    }
    if (!wraps()) {
        RECT fmt = formatRect();
        int width = fmt.right - fmt.left;
        int caretX = m_layout.xOf(m_caret) + alignOffset(line);
        if (caretX < x) {
            x = std::max(0, caretX - width / 3);
        } else if (caretX + caretWidth() > x + width) {
            int ahead = (style() & ES_AUTOHSCROLL) ? std::min(kScrollAheadChars * m_metrics.averageWidth, width / 2) : 0;
            x = caretX + caretWidth() - width + ahead;
        }
    }
    scrollTo(first, x);
}

bool Edit::scrollTo(int firstLine, int scrollX)
{
    int maxFirst = std::max(0, m_layout.lineCount() - visibleLines());
    firstLine = multiline() ? std::clamp(firstLine, 0, maxFirst) : 0;
    scrollX = std::clamp(scrollX, 0, maxScrollX());
    if (firstLine == m_firstLine && scrollX == m_scrollX)
        return false;
    m_firstLine = firstLine;
    m_scrollX = scrollX;
    InvalidateRect(hwnd(), nullptr, FALSE);
    updateScrollBars();
    placeCaret();
    return true;
}

void Edit::updateScrollBars()
{
    DWORD s = style();
    if (!multiline())
        return;
    if (s & WS_VSCROLL) {
        SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, m_layout.lineCount() - 1),
                      static_cast<UINT>(visibleLines()), m_firstLine, 0};
        SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
    }
    if (s & WS_HSCROLL) {
        RECT fmt = formatRect();
        SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, m_layout.widest() + caretWidth(),
                      static_cast<UINT>(std::max<LONG>(1, fmt.right - fmt.left)), m_scrollX, 0};
        SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
    }
}

void Edit::placeCaret()
{
    if (!focused())
        return;
    POINT p = pointOf(m_caret);
    SetCaretPos(p.x, p.y);
}

// -- selection and editing ---------------------------------------------------------------
size_t Edit::snapPos(size_t pos) const
{
    const std::string& t = m_text.text();
    pos = utf8::Snap(t, pos);
    if (pos > 0 && pos < t.size() && t[pos - 1] == '\r' && t[pos] == '\n')
        --pos;
    return pos;
}

size_t Edit::nextPos(size_t pos) const
{
    const std::string& t = m_text.text();
    pos = snapPos(pos);
    if (pos + 1 < t.size() && t[pos] == '\r' && t[pos + 1] == '\n')
        return pos + 2;
    return utf8::Next(t, pos);
}

size_t Edit::prevPos(size_t pos) const
{
    const std::string& t = m_text.text();
    pos = snapPos(pos);
    if (pos >= 2 && t[pos - 2] == '\r' && t[pos - 1] == '\n')
        return pos - 2;
    return utf8::Previous(t, pos);
}

void Edit::select(size_t anchor, size_t caret)
{
    anchor = snapPos(anchor);
    caret = snapPos(caret);
    if (anchor == m_anchor && caret == m_caret)
        return;
    bool repaint = hasSelection() || anchor != caret;
    m_anchor = anchor;
    m_caret = caret;
    if (repaint)
        InvalidateRect(hwnd(), nullptr, FALSE);
    placeCaret();
}

void Edit::moveCaret(size_t pos, bool extend)
{
    select(extend ? m_anchor : pos, pos);
    scrollToCaret();
}

size_t Edit::lineLength(int line) const
{
    const EditLine& l = m_layout.line(line);
    return l.end - l.start;
}

bool Edit::fitsTheBox(const std::string& candidate) const
{
    bool widthBound = !multiline() && !(style() & ES_AUTOHSCROLL);
    bool heightBound = multiline() && !(style() & (ES_AUTOVSCROLL | WS_VSCROLL));
    if (!widthBound && !heightBound)
        return true;
    RECT fmt = formatRect();
    int width = std::max<int>(1, fmt.right - fmt.left);
    EditLayout trial;
    HDC hdc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(hdc, font());
    trial.build(hdc, candidate, layoutOptions(width));
    SelectObject(hdc, old);
    ReleaseDC(hwnd(), hdc);
    if (widthBound)
        return trial.widest() + caretWidth() <= width;
    return trial.lineCount() <= visibleLines();
}

bool Edit::replaceSelection(std::string text, EditText::Kind kind, Source source, bool undoable)
{
    DWORD s = style();
    if (s & ES_UPPERCASE)
        text = utf8::Upper(text);
    else if (s & ES_LOWERCASE)
        text = utf8::Lower(text);
    const size_t from = selStart();
    const size_t to = selEnd();
    bool cut = false;
    if (source == Source::User) {
        if (!multiline()) {
            // One line: what follows a line break stays out.
            size_t br = text.find_first_of("\r\n");
            if (br != std::string::npos)
                text.resize(br);
        }
        size_t kept = m_text.size() - (to - from);
        size_t room = kept < m_limit ? m_limit - kept : 0;
        if (text.size() > room) {
            text.resize(utf8::FitPrefix(text, room));
            cut = true;
        }
        auto candidate = [&](size_t n) {
            std::string t = m_text.text();
            t.replace(from, to - from, text.substr(0, n));
            return t;
        };
        if (!text.empty() && !fitsTheBox(candidate(text.size()))) {
            // The longest beginning of the text that still fits: lo fits
            // (nothing at all is assumed to), hi does not.
            size_t lo = 0;
            size_t hi = text.size();
            while (utf8::Next(text, lo) < hi) {
                size_t mid = utf8::Snap(text, lo + (hi - lo) / 2);
                if (mid <= lo)
                    mid = utf8::Next(text, lo);
                if (fitsTheBox(candidate(mid)))
                    lo = mid;
                else
                    hi = mid;
            }
            text.resize(lo);
            cut = true;
        }
    }
    if (cut && !notify(EN_MAXTEXT))
        return false;
    if (text.empty() && from == to)
        return false;
    try {
        m_text.replace(from, to, text, kind, undoable);
    } catch (const std::exception&) {
        notify(EN_ERRSPACE);
        return false;
    }
    m_anchor = m_caret = from + text.size();
    m_goalX = -1;
    if (source == Source::User)
        m_modified = true;
    changed();
    return true;
}

void Edit::changed()
{
    relayout();
    scrollTo(m_firstLine, m_scrollX);
    scrollToCaret();
    placeCaret();
    // Laid out but not yet drawn, then drawn.
    if (!notify(EN_UPDATE))
        return;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    notify(EN_CHANGE);
}

void Edit::setText(const char* text)
{
    std::string t = text ? text : "";
    if (style() & ES_UPPERCASE)
        t = utf8::Upper(t);
    else if (style() & ES_LOWERCASE)
        t = utf8::Lower(t);
    try {
        m_text.assign(std::move(t));
    } catch (const std::exception&) {
        notify(EN_ERRSPACE);
        return;
    }
    m_anchor = m_caret = 0;
    m_modified = false;
    m_firstLine = 0;
    m_scrollX = 0;
    m_goalX = -1;
    m_pending.clear();
    if (multiline()) {
        // A multi-line control reports no change for WM_SETTEXT.
        relayout();
        placeCaret();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return;
    }
    changed();
}

bool Edit::undo()
{
    if (readOnly())
        return false;
    size_t from = 0;
    size_t to = 0;
    if (!m_text.undo(&from, &to))
        return false;
    m_anchor = from;
    m_caret = to;
    m_modified = true;
    m_goalX = -1;
    changed();
    return true;
}

} // namespace controls
