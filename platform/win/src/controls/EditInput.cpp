// The EDIT class and its user: keys, typed characters, the mouse, the
// wheel and scroll bars, the clipboard and the context menu.
#include "controls/Edit.h"

#include "base/GlobalMemory.h"
#include "controls/Utf8.h"
#include "win/Clipboard.h"
#include "win/Input.h"
#include "win/Menu.h"
#include "win/Metrics.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"
#include "win/Timer.h"

#include <cstring>

namespace controls {

namespace {

// While the mouse drags a selection outside the text, this timer keeps the
// view moving towards it.
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragInterval = 50;

} // namespace

// -- keys ---------------------------------------------------------------------------------
bool Edit::forwardToCombo(UINT message, WPARAM key, LPARAM lParam)
{
    if (!m_inCombo)
        return false;
    HWND combo = GetParent(hwnd());
    bool forward = false;
    if (message == WM_SYSKEYDOWN) {
        forward = key == VK_UP || key == VK_DOWN;
    } else {
        bool dropped = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
        forward = key == VK_F4 || key == VK_UP || key == VK_DOWN ||
                  (dropped && (key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR || key == VK_NEXT));
    }
    if (forward)
        SendMessage(combo, message, key, lParam);
    return forward;
}

bool Edit::keyDown(WPARAM key)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const int line = m_layout.lineOf(m_caret);
    switch (key) {
    case VK_LEFT: {
        size_t pos = ctrl ? m_text.wordLeft(m_caret) : (!shift && hasSelection()) ? selStart() : prevPos(m_caret);
        m_goalX = -1;
        moveCaret(pos, shift);
        return true;
    }
    case VK_RIGHT: {
        size_t pos = ctrl ? m_text.wordRight(m_caret) : (!shift && hasSelection()) ? selEnd() : nextPos(m_caret);
        m_goalX = -1;
        moveCaret(pos, shift);
        return true;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!multiline()) {
            // One line: Up and Down act as Left and Right.
            if (key == VK_UP || key == VK_DOWN)
                return keyDown(key == VK_UP ? VK_LEFT : VK_RIGHT);
            return true;
        }
        int step = (key == VK_UP || key == VK_DOWN) ? 1 : visibleLines();
        int target = line + ((key == VK_UP || key == VK_PRIOR) ? -step : step);
        int x = m_goalX >= 0 ? m_goalX : m_layout.xOf(m_caret) + alignOffset(line);
        if (key == VK_PRIOR || key == VK_NEXT)
            scrollTo(m_firstLine + (key == VK_PRIOR ? -step : step), m_scrollX);
        size_t pos = m_caret;
        if (target >= 0 && target < m_layout.lineCount())
            pos = m_layout.posAt(target, x - alignOffset(target));
        else if (key == VK_PRIOR || key == VK_NEXT)
            pos = m_layout.posAt(key == VK_PRIOR ? 0 : m_layout.lineCount() - 1, x);
        moveCaret(pos, shift);
        m_goalX = x;
        return true;
    }
    case VK_HOME: {
        m_goalX = -1;
        moveCaret(ctrl ? 0 : m_layout.line(line).start, shift);
        return true;
    }
    case VK_END: {
        const EditLine& l = m_layout.line(line);
        size_t end = l.end;
        if (!l.hard() && line + 1 < m_layout.lineCount() && l.end > l.start)
            end = prevPos(l.end);
        m_goalX = -1;
        moveCaret(ctrl ? m_text.size() : end, shift);
        return true;
    }
    case VK_DELETE:
        if (shift)
            cut();
        else
            deleteForward();
        return true;
    case VK_INSERT:
        if (shift)
            paste();
        else if (ctrl)
            copy();
        return true;
    default:
        return false;
    }
}

// -- characters --------------------------------------------------------------------------
void Edit::character(BYTE c)
{
    // A character comes one byte at a time; it goes in once complete.
    if (c >= 0x80) {
        if ((c & 0xC0) == 0x80) {
            if (m_pending.empty()) {
                typed(std::string(1, static_cast<char>(c)));
                return;
            }
            m_pending += static_cast<char>(c);
            auto lead = static_cast<unsigned char>(m_pending[0]);
            size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (m_pending.size() >= need) {
                std::string complete = std::move(m_pending);
                m_pending.clear();
                typed(complete);
            }
            return;
        }
        if (!m_pending.empty()) {
            std::string broken = std::move(m_pending);
            m_pending.clear();
            typed(broken);
            if (!alive())
                return;
        }
        if (c >= 0xC2 && c <= 0xF4)
            m_pending.assign(1, static_cast<char>(c));
        else
            typed(std::string(1, static_cast<char>(c)));
        return;
    }
    if (!m_pending.empty()) {
        std::string broken = std::move(m_pending);
        m_pending.clear();
        typed(broken);
        if (!alive())
            return;
    }
    switch (c) {
    case 0x01:  // Ctrl+A
        select(0, m_text.size());
        return;
    case 0x03:  // Ctrl+C
        copy();
        return;
    case 0x16:  // Ctrl+V
        paste();
        return;
    case 0x18:  // Ctrl+X
        cut();
        return;
    case 0x1A:  // Ctrl+Z
        undo();
        return;
    case '\b':
        backspace();
        return;
    case '\r':
    case '\n':  // Ctrl+Enter
        if (multiline()) {
            if (readOnly())
                MessageBeep(0);
            else
                replaceSelection("\r\n", EditText::Kind::Typing, Source::User);
        } else if (!m_inCombo) {
            MessageBeep(0);
        }
        return;
    case '\t':
        if (multiline())
            typed("\t");
        return;
    default:
        if (c < 0x20 || c == 0x7F)
            return;
        typed(std::string(1, static_cast<char>(c)));
        return;
    }
}

void Edit::typed(const std::string& character)
{
    if (readOnly()) {
        MessageBeep(0);
        return;
    }
    if ((style() & ES_NUMBER) && !(character.size() == 1 && character[0] >= '0' && character[0] <= '9')) {
        MessageBeep(0);
        return;
    }
    replaceSelection(character, EditText::Kind::Typing, Source::User);
}

bool Edit::deletedAsAWhole()
{
    if (readOnly()) {
        MessageBeep(0);
        return true;
    }
    if (!hasSelection())
        return false;
    replaceSelection(std::string(), EditText::Kind::Other, Source::User);
    return true;
}

void Edit::backspace()
{
    if (deletedAsAWhole())
        return;
    if (m_caret == 0)
        return;
    m_anchor = prevPos(m_caret);
    replaceSelection(std::string(), EditText::Kind::Backspace, Source::User);
}

void Edit::deleteForward()
{
    if (deletedAsAWhole())
        return;
    if (m_caret >= m_text.size())
        return;
    m_anchor = m_caret;
    m_caret = nextPos(m_caret);
    replaceSelection(std::string(), EditText::Kind::Delete, Source::User);
}

// -- the mouse -------------------------------------------------------------------------------
void Edit::mouseDown(POINT client, bool extend)
{
    if (!focused()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    m_goalX = -1;
    moveCaret(posFromPoint(client), extend);
    m_selecting = true;
    SetCapture(hwnd());
    SetTimer(hwnd(), kDragTimer, kDragInterval, nullptr);
}

void Edit::mouseDrag(POINT client)
{
    RECT fmt = formatRect();
    // Outside the text the view follows the mouse.
    int first = m_firstLine;
    int x = m_scrollX;
    if (multiline()) {
        if (client.y < fmt.top)
            --first;
        else if (client.y >= fmt.bottom)
            ++first;
    }
    if (!wraps()) {
        if (client.x < fmt.left)
            x -= m_metrics.averageWidth;
        else if (client.x >= fmt.right)
            x += m_metrics.averageWidth;
    }
    scrollTo(first, x);
    select(m_anchor, posFromPoint(client));
}

void Edit::doubleClick(POINT client)
{
    size_t from = 0;
    size_t to = 0;
    m_text.wordAt(posFromPoint(client), &from, &to);
    m_goalX = -1;
    select(from, to);
    scrollToCaret();
}

void Edit::stopSelecting()
{
    m_selecting = false;
    KillTimer(hwnd(), kDragTimer);
}

// -- scrolling ---------------------------------------------------------------------------------
void Edit::wheel(short delta)
{
    int notches = WheelNotches(m_wheelRest, delta);
    if (notches == 0)
        return;
    int step = WheelLines(visibleLines());
    if (!notify(EN_VSCROLL))
        return;
    scrollTo(m_firstLine - notches * step, m_scrollX);
}

// Tilting right (a positive delta) shows what is further right.
void Edit::horizontalWheel(short delta)
{
    int notches = WheelNotches(m_horizontalWheelRest, delta);
    if (notches == 0)
        return;
    if (!notify(EN_HSCROLL))
        return;
    scrollTo(m_firstLine, m_scrollX + notches * WheelChars() * m_metrics.averageWidth);
}

void Edit::scrollBar(int bar, WORD code)
{
    if (code == SB_ENDSCROLL)
        return;
    // The parent hears of it before the view moves.
    if (!notify(bar == SB_VERT ? EN_VSCROLL : EN_HSCROLL))
        return;
    SCROLLINFO si{sizeof si, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd(), bar, &si);
    if (bar == SB_VERT) {
        int first = m_firstLine;
        switch (code) {
        case SB_LINEUP: --first; break;
        case SB_LINEDOWN: ++first; break;
        case SB_PAGEUP: first -= visibleLines(); break;
        case SB_PAGEDOWN: first += visibleLines(); break;
        case SB_TOP: first = 0; break;
        case SB_BOTTOM: first = m_layout.lineCount(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: first = si.nTrackPos; break;
        default: return;
        }
        scrollTo(first, m_scrollX);
        return;
    }
    RECT fmt = formatRect();
    int page = std::max<int>(1, fmt.right - fmt.left);
    int x = m_scrollX;
    switch (code) {
    case SB_LINELEFT: x -= m_metrics.averageWidth; break;
    case SB_LINERIGHT: x += m_metrics.averageWidth; break;
    case SB_PAGELEFT: x -= page; break;
    case SB_PAGERIGHT: x += page; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = maxScrollX(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    default: return;
    }
    scrollTo(m_firstLine, x);
}

// -- the clipboard -----------------------------------------------------------------------------
void Edit::copy()
{
    if (!hasSelection() || password())
        return;
    std::string text = m_text.text().substr(selStart(), selEnd() - selStart());
    if (!OpenClipboard(hwnd()))
        return;
    EmptyClipboard();
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        if (!SetClipboardData(CF_TEXT, h))
            GlobalFree(h);
    }
    CloseClipboard();
}

void Edit::cut()
{
    if (readOnly() || password() || !hasSelection())
        return;
    copy();
    clear();
}

void Edit::clear()
{
    if (readOnly() || !hasSelection())
        return;
    replaceSelection(std::string(), EditText::Kind::Other, Source::User);
}

void Edit::paste()
{
    if (readOnly())
        return;
    std::string text;
    if (!OpenClipboard(hwnd()))
        return;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text.assign(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    if (!text.empty())
        replaceSelection(std::move(text), EditText::Kind::Other, Source::User);
}

// -- the context menu -------------------------------------------------------------------------
void Edit::contextMenu(POINT screen)
{
    if (!focused()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    if (screen.x == -1 && screen.y == -1) {
        screen = pointOf(m_caret);
        screen.y += lineHeight();
        ClientToScreen(hwnd(), &screen);
    }
    const bool ro = readOnly();
    const bool secret = password();
    const bool all = selStart() == 0 && selEnd() == m_text.size();
    auto flags = [](bool on) { return static_cast<UINT>(MF_STRING | (on ? 0 : MF_GRAYED)); };
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, flags(m_text.canUndo() && !ro), WM_UNDO, "&Undo");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(hasSelection() && !ro && !secret), WM_CUT, "Cu&t");
    AppendMenu(menu, flags(hasSelection() && !secret), WM_COPY, "&Copy");
    AppendMenu(menu, flags(!ro && IsClipboardFormatAvailable(CF_TEXT)), WM_PASTE, "&Paste");
    AppendMenu(menu, flags(hasSelection() && !ro), WM_CLEAR, "&Delete");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(!m_text.text().empty() && !all), EM_SETSEL, "Select &All");
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd(), nullptr));
    DestroyMenu(menu);
    if (!alive() || !command)
        return;
    if (command == EM_SETSEL)
        select(0, m_text.size());
    else
        SendMessage(hwnd(), command, 0, 0);
}

// -- the dialog manager ------------------------------------------------------------------------
UINT Edit::dialogCode(const MSG* msg) const
{
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (multiline()) {
        code |= DLGC_WANTALLKEYS;
        // Enter (without ES_WANTRETURN), Esc and Tab still belong to the dialog.
        if (msg && msg->message == WM_KEYDOWN &&
            ((msg->wParam == VK_RETURN && !(style() & ES_WANTRETURN)) || msg->wParam == VK_ESCAPE ||
             msg->wParam == VK_TAB))
            code &= ~static_cast<UINT>(DLGC_WANTALLKEYS);
    }
    // An open combo box list takes Enter and Esc itself.
    if (m_inCombo && SendMessage(GetParent(hwnd()), CB_GETDROPPEDSTATE, 0, 0))
        code |= DLGC_WANTALLKEYS;
    return code;
}

} // namespace controls
