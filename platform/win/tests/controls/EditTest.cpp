// EDIT: typing (UTF-8 included), the caret and the selection, undo, the
// clipboard, limits, the line messages, wrapping, scrolling and the
// notifications in the order Windows sends them.
#include "ControlFixture.h"

#include "win/ClipboardTesting.h"

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class Edit : public ControlTest {
protected:
    HWND edit(DWORD style = ES_AUTOHSCROLL, const char* text = "", RECT r = {20, 20, 320, 42}, int id = 100)
    {
        HWND h = make(WC_EDIT, text, style | WS_TABSTOP, r, id, WS_EX_CLIENTEDGE);
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return h;
    }
    void SetUp() override
    {
        ControlTest::SetUp();
        font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        DeleteObject(font);
    }
    // Focus without the notifications of getting it.
    void focus(HWND h)
    {
        SetFocus(h);
        pump();
        clear();
    }
    HFONT font = nullptr;
};

std::pair<DWORD, DWORD> Sel(HWND h)
{
    DWORD a = 0;
    DWORD b = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
}

using Range = std::pair<DWORD, DWORD>;

int ColorDistance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The pixel of `r` that differs most from the background.
COLORREF StrongestInk(HWND h, const RECT& r, COLORREF background)
{
    COLORREF best = background;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            COLORREF p = PixelAt(h, x, y);
            if (ColorDistance(p, background) > ColorDistance(best, background))
                best = p;
        }
    return best;
}

std::string Line(HWND h, int line)
{
    char buffer[256] = {};
    WORD room = sizeof buffer - 1;
    memcpy(buffer, &room, sizeof room);
    LRESULT n = SendMessage(h, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, static_cast<size_t>(n));
}

void PutOnClipboard(const std::string& text)
{
    cliptest::SetDesktopTextFromElsewhere(text);
}

} // namespace

TEST_F(Edit, TypingReportsUpdateBeforeChangeForEachCharacter)
{
    HWND e = edit();
    inject::click(e, {5, 5});
    pump();
    EXPECT_EQ(codes(), (Codes{EN_SETFOCUS}));
    clear();
    inject::type("ab");
    pump();
    EXPECT_EQ(textOf(e), "ab");
    EXPECT_EQ(codes(), (Codes{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(send(e, EM_GETMODIFY));
    EXPECT_EQ(Sel(e), Range(2, 2));
    HWND other = edit(ES_AUTOHSCROLL, "", {20, 60, 320, 82}, 101);
    SetFocus(other);
    EXPECT_EQ(codes(100), (Codes{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
}

TEST_F(Edit, MultibyteCharactersAreTypedAndWalkedWhole)
{
    HWND e = edit();
    focus(e);
    inject::type("a\xE2\x82\xAC" "b\xC3\xA9");  // a € b é
    pump();
    EXPECT_EQ(textOf(e), "a\xE2\x82\xAC" "b\xC3\xA9");
    EXPECT_EQ(Sel(e), Range(7, 7));
    inject::key(VK_LEFT);
    inject::key(VK_LEFT);
    pump();
    EXPECT_EQ(Sel(e), Range(4, 4)) << "Left steps over é (2 bytes), then b";
    inject::chord({VK_SHIFT}, VK_LEFT);
    pump();
    EXPECT_EQ(Sel(e), Range(1, 4)) << "the euro sign is one step of 3 bytes";
    inject::key(VK_BACK);
    pump();
    EXPECT_EQ(textOf(e), "ab\xC3\xA9");
    inject::key(VK_END);
    inject::key(VK_BACK);
    pump();
    EXPECT_EQ(textOf(e), "ab");
    // Offsets in messages are bytes; the control keeps them on boundaries.
    SetWindowText(e, "a\xE2\x82\xAC" "b");
    send(e, EM_SETSEL, 2, 5);
    EXPECT_EQ(Sel(e), Range(1, 5));
}

TEST_F(Edit, CaretAndSelectionFollowTheKeysAndTheMouse)
{
    HWND e = edit(ES_AUTOHSCROLL, "alpha beta  gamma");
    focus(e);
    send(e, EM_SETSEL, 0, 0);
    struct Step {
        std::initializer_list<int> modifiers;
        int key;
        Range expected;
    } steps[] = {
        {{VK_CONTROL}, VK_RIGHT, {6, 6}},            // to the start of the next word
        {{VK_CONTROL}, VK_RIGHT, {12, 12}},          // past both blanks
        {{VK_CONTROL, VK_SHIFT}, VK_LEFT, {6, 12}},  // back a word, extending
        {{}, VK_RIGHT, {12, 12}},                    // collapses to the selection's end
        {{VK_SHIFT}, VK_HOME, {0, 12}},
        {{}, VK_END, {17, 17}},
    };
    for (const Step& s : steps) {
        if (s.modifiers.size())
            inject::chord(s.modifiers, s.key);
        else
            inject::key(s.key);
        pump();
        EXPECT_EQ(Sel(e), s.expected) << "key " << s.key;
    }
    inject::chord({VK_CONTROL}, 'A');
    pump();
    EXPECT_EQ(Sel(e), Range(0, 17));

    // A double click selects the word and the blanks after it; a drag selects
    // from the press to the release.
    LRESULT at = send(e, EM_POSFROMCHAR, 7);
    POINT inBeta{static_cast<short>(LOWORD(at)) + 2, static_cast<short>(HIWORD(at)) + 4};
    inject::double_click(e, inBeta);
    pump();
    EXPECT_EQ(Sel(e), Range(6, 12));
    LRESULT start = send(e, EM_POSFROMCHAR, 1);
    LRESULT end = send(e, EM_POSFROMCHAR, 4);
    inject::wait(1000);
    inject::drag(e, {static_cast<short>(LOWORD(start)), 5}, {static_cast<short>(LOWORD(end)), 5});
    pump();
    EXPECT_EQ(Sel(e), Range(1, 4));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Edit, UndoRevertsTheLastStepAndUndoingAgainRedoes)
{
    HWND e = edit();
    focus(e);
    inject::type("hello world");
    inject::key(VK_BACK);
    inject::key(VK_BACK);
    pump();
    EXPECT_EQ(textOf(e), "hello wor");
    EXPECT_TRUE(send(e, EM_CANUNDO));
    inject::chord({VK_CONTROL}, 'Z');
    pump();
    EXPECT_EQ(textOf(e), "hello world") << "the Backspaces were one step";
    EXPECT_EQ(Sel(e), Range(9, 11)) << "what came back is selected";
    send(e, EM_UNDO);
    EXPECT_EQ(textOf(e), "hello wor") << "undo again redoes";
    send(e, EM_UNDO);
    send(e, EM_SETSEL, 11, 11);
    inject::type("!");
    inject::chord({VK_CONTROL}, 'Z');
    pump();
    EXPECT_EQ(textOf(e), "hello world") << "typing after the Backspaces starts a new step";
    send(e, EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(send(e, EM_CANUNDO));
    EXPECT_FALSE(send(e, EM_UNDO));
    inject::type("x");
    pump();
    SetWindowText(e, "reset");
    EXPECT_FALSE(send(e, EM_CANUNDO)) << "WM_SETTEXT forgets the undo step";
    EXPECT_FALSE(send(e, EM_GETMODIFY));
}

TEST_F(Edit, ClipboardKeysCutCopyAndPaste)
{
    HWND e = edit(ES_AUTOHSCROLL, "hello world");
    focus(e);
    send(e, EM_SETSEL, 0, 5);
    inject::chord({VK_CONTROL}, 'C');
    pump();
    EXPECT_EQ(cliptest::DesktopText(), "hello");
    send(e, EM_SETSEL, 5, 11);
    inject::chord({VK_SHIFT}, VK_DELETE);
    pump();
    EXPECT_EQ(textOf(e), "hello");
    EXPECT_EQ(cliptest::DesktopText(), " world");
    send(e, EM_SETSEL, 0, 0);
    inject::chord({VK_SHIFT}, VK_INSERT);
    pump();
    EXPECT_EQ(textOf(e), " worldhello");
    send(e, EM_SETSEL, 0, 6);
    inject::chord({VK_CONTROL}, 'X');
    inject::key(VK_END);
    inject::chord({VK_CONTROL}, 'V');
    pump();
    EXPECT_EQ(textOf(e), "hello world");
    inject::chord({VK_CONTROL}, 'Z');
    pump();
    EXPECT_EQ(textOf(e), "hello") << "a paste is one undo step";

    // One line takes what comes before the first line break.
    PutOnClipboard("first\r\nsecond");
    send(e, WM_PASTE);
    EXPECT_EQ(textOf(e), "hellofirst");
    // WM_CLEAR deletes without the clipboard.
    send(e, EM_SETSEL, 0, 5);
    send(e, WM_CLEAR);
    EXPECT_EQ(textOf(e), "first");
    EXPECT_EQ(cliptest::DesktopText(), "first\r\nsecond");
}

TEST_F(Edit, PasswordsAndReadOnlyTextKeepToThemselves)
{
    HWND secret = edit(ES_PASSWORD | ES_AUTOHSCROLL, "s3cret", {20, 20, 320, 42}, 1);
    PutOnClipboard("untouched");
    send(secret, EM_SETSEL, 0, -1);
    send(secret, WM_COPY);
    send(secret, WM_CUT);
    EXPECT_EQ(cliptest::DesktopText(), "untouched");
    EXPECT_EQ(textOf(secret), "s3cret");
    EXPECT_EQ(send(secret, EM_GETPASSWORDCHAR), '*');
    send(secret, EM_SETPASSWORDCHAR, 0);
    EXPECT_FALSE(GetWindowLong(secret, GWL_STYLE) & ES_PASSWORD);

    HWND fixed = edit(ES_READONLY | ES_AUTOHSCROLL, "fixed", {20, 60, 320, 82}, 2);
    UINT asked = 0;
    on(WM_CTLCOLORSTATIC, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
        if (reinterpret_cast<HWND>(l) == fixed)
            asked = m;
        return false;
    });
    focus(fixed);
    int beeps = win::testing::beeps();
    inject::type("x");
    inject::key(VK_BACK);
    pump();
    send(fixed, WM_PASTE);
    EXPECT_EQ(textOf(fixed), "fixed");
    EXPECT_EQ(win::testing::beeps(), beeps + 2);
    InvalidateRect(fixed, nullptr, TRUE);
    pump();
    EXPECT_EQ(asked, static_cast<UINT>(WM_CTLCOLORSTATIC));
    send(fixed, EM_SETREADONLY, FALSE);
    inject::type("!");
    pump();
    EXPECT_EQ(textOf(fixed), "!fixed") << "the caret starts at the beginning";
}

TEST_F(Edit, TextLimitCutsInputAtACharacterAndSaysSo)
{
    HWND e = edit();
    EXPECT_EQ(send(e, EM_GETLIMITTEXT), 32767);
    send(e, EM_LIMITTEXT, 5);
    focus(e);
    inject::type("ab");
    pump();
    clear();
    PutOnClipboard("\xE2\x82\xAC\xE2\x82\xAC");  // two euro signs, 6 bytes
    send(e, WM_PASTE);
    EXPECT_EQ(textOf(e), "ab\xE2\x82\xAC") << "only one euro sign fits in 5 bytes";
    EXPECT_EQ(codes(), (Codes{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
    clear();
    inject::type("z");
    pump();
    EXPECT_EQ(codes(), (Codes{EN_MAXTEXT}));
    SetWindowText(e, "longer than the limit");
    EXPECT_EQ(textOf(e), "longer than the limit") << "WM_SETTEXT is not limited";
    send(e, EM_LIMITTEXT, 0);
    EXPECT_EQ(send(e, EM_GETLIMITTEXT), 0x7FFFFFFE);
}

TEST_F(Edit, WithoutAutoScrollTheTextStopsAtTheBox)
{
    HWND e = edit(0, "", {20, 20, 80, 42});
    focus(e);
    inject::type("wwwwwwwwwwwwwwwwwwww");
    pump();
    std::string kept = textOf(e);
    EXPECT_GT(kept.size(), 2u);
    EXPECT_LT(kept.size(), 20u);
    Codes c = codes();
    EXPECT_NE(std::find(c.begin(), c.end(), EN_MAXTEXT), c.end());
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(Edit, NumberAndCaseStylesFilterWhatIsTyped)
{
    HWND digits = edit(ES_NUMBER | ES_AUTOHSCROLL, "", {20, 20, 320, 42}, 1);
    focus(digits);
    int beeps = win::testing::beeps();
    inject::type("4a2-");
    pump();
    EXPECT_EQ(textOf(digits), "42");
    EXPECT_EQ(win::testing::beeps(), beeps + 2);
    HWND upper = edit(ES_UPPERCASE | ES_AUTOHSCROLL, "", {20, 60, 320, 82}, 2);
    focus(upper);
    inject::type("mixed \xC3\xA9");
    pump();
    EXPECT_EQ(textOf(upper), "MIXED \xC3\x89");
    HWND lower = edit(ES_LOWERCASE | ES_AUTOHSCROLL, "SET BY TEXT", {20, 100, 320, 122}, 3);
    EXPECT_EQ(textOf(lower), "set by text");
}

TEST_F(Edit, LinesOfAMultiLineControl)
{
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, "one\r\ntwo\r\nthree", {20, 20, 320, 120});
    EXPECT_EQ(send(e, EM_GETLINECOUNT), 3);
    EXPECT_EQ(send(e, EM_LINEINDEX, 1), 5);
    EXPECT_EQ(send(e, EM_LINEINDEX, 2), 10);
    EXPECT_EQ(send(e, EM_LINEINDEX, 3), -1);
    EXPECT_EQ(send(e, EM_LINELENGTH, 6), 3);
    EXPECT_EQ(send(e, EM_LINEFROMCHAR, 11), 2);
    EXPECT_EQ(Line(e, 2), "three");
    send(e, EM_SETSEL, 1, 12);
    EXPECT_EQ(send(e, EM_LINELENGTH, -1), 1 + 3) << "what the selection leaves of its lines";
    EXPECT_EQ(send(e, EM_LINEFROMCHAR, -1), 0);

    focus(e);
    send(e, EM_SETSEL, 3, 3);
    inject::key(VK_RETURN);
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(textOf(e), "one\r\n\r\ntwo\r\nthree");
    EXPECT_EQ(send(e, EM_LINEFROMCHAR, -1), 2);
    inject::key(VK_LEFT);
    pump();
    EXPECT_EQ(Sel(e), Range(5, 5)) << "Left steps over a line break as one";
    inject::key(VK_DELETE);
    pump();
    EXPECT_EQ(textOf(e), "one\r\ntwo\r\nthree");

    // Positions and points agree both ways.
    LRESULT p = send(e, EM_POSFROMCHAR, 7);
    LRESULT back = send(e, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(p) + 1, HIWORD(p) + 2));
    EXPECT_EQ(LOWORD(back), 7);
    EXPECT_EQ(HIWORD(back), 1);
    EXPECT_EQ(send(e, EM_POSFROMCHAR, 15), -1);
}

TEST_F(Edit, WordWrapBreaksLinesAfterBlanks)
{
    HWND e = edit(ES_MULTILINE, "the quick brown fox jumps over the lazy dog", {20, 20, 100, 200});
    LRESULT lines = send(e, EM_GETLINECOUNT);
    EXPECT_GT(lines, 2);
    std::string text = textOf(e);
    for (int i = 1; i < lines; ++i) {
        LRESULT start = send(e, EM_LINEINDEX, i);
        EXPECT_EQ(text[static_cast<size_t>(start) - 1], ' ') << "line " << i << " follows a blank";
        EXPECT_NE(text[static_cast<size_t>(start)], ' ');
    }
    // A wider box needs fewer lines.
    MoveWindow(e, 20, 20, 400, 180, TRUE);
    EXPECT_EQ(send(e, EM_GETLINECOUNT), 1);
    // A formatting rectangle of its own wraps where it ends.
    RECT narrow{0, 0, 60, 150};
    send(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&narrow));
    EXPECT_GT(send(e, EM_GETLINECOUNT), 3);
    RECT got{};
    send(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_TRUE(EqualRect(&got, &narrow));
}

TEST_F(Edit, ScrollingByMessagesScrollBarAndWheel)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), {20, 20, 320, 120});
    EXPECT_EQ(send(e, EM_LINESCROLL, 0, 3), TRUE);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 3);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 3);
    EXPECT_EQ(codes(), Codes{}) << "messages scroll without EN_VSCROLL";
    send(e, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 4);
    EXPECT_EQ(codes(), (Codes{EN_VSCROLL}));
    LRESULT paged = send(e, EM_SCROLL, SB_PAGEDOWN);
    EXPECT_EQ(HIWORD(paged), TRUE);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 4 + static_cast<short>(LOWORD(paged)));
    EXPECT_GT(static_cast<short>(LOWORD(paged)), 1);
    focus(e);
    inject::wheel(e, {50, 30}, WHEEL_DELTA);
    pump();
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 4 + static_cast<short>(LOWORD(paged)) - 3);
    EXPECT_EQ(codes(), (Codes{EN_VSCROLL})) << "one notch, three lines";
    // The horizontal wheel scrolls a wide text sideways, tilting right
    // showing more of the right.
    HWND wide = edit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, std::string(200, 'w').c_str(), {20, 140, 220, 200}, 101);
    clear();
    inject::hwheel(wide, {50, 20}, WHEEL_DELTA);
    pump();
    EXPECT_GT(GetScrollPos(wide, SB_HORZ), 0);
    EXPECT_EQ(codes(101), (Codes{EN_HSCROLL}));
    inject::hwheel(wide, {50, 20}, -2 * WHEEL_DELTA);
    pump();
    EXPECT_EQ(GetScrollPos(wide, SB_HORZ), 0);
    clear();
    send(e, WM_VSCROLL, SB_BOTTOM);
    int last = static_cast<int>(send(e, EM_GETFIRSTVISIBLELINE));
    send(e, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), last) << "nothing past the end";
    // The caret's line comes back into view.
    send(e, EM_SETSEL, 0, 0);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), last) << "EM_SETSEL does not scroll";
    send(e, EM_SCROLLCARET);
    EXPECT_EQ(send(e, EM_GETFIRSTVISIBLELINE), 0);
    // Typing at the bottom keeps the caret in view.
    send(e, EM_SETSEL, text.size(), text.size());
    inject::type("more\n");
    pump();
    int caretLine = static_cast<int>(send(e, EM_LINEFROMCHAR, -1));
    int first = static_cast<int>(send(e, EM_GETFIRSTVISIBLELINE));
    EXPECT_GE(caretLine, first);
    EXPECT_LT(caretLine, first + 6);
}

TEST_F(Edit, MarginsTabStopsAndTheFormattingRectangle)
{
    HWND e = edit(ES_MULTILINE | ES_AUTOHSCROLL, "a\tb", {20, 20, 320, 120});
    send(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(7, 9));
    EXPECT_EQ(send(e, EM_GETMARGINS), MAKELONG(7, 9));
    RECT fmt{};
    send(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
    RECT client{};
    GetClientRect(e, &client);
    EXPECT_EQ(fmt.left, 7);
    EXPECT_EQ(fmt.right, client.right - 9);
    EXPECT_EQ(static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 0))), 7);

    TEXTMETRIC tm{};
    HDC hdc = GetDC(e);
    HGDIOBJ old = SelectObject(hdc, font);
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(e, hdc);
    int stop = 40;  // dialog template units
    send(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    EXPECT_EQ(static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 2))) - 7, stop * tm.tmAveCharWidth / 4);
    send(e, EM_SETTABSTOPS, 0, 0);
    EXPECT_EQ(static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 2))) - 7, 32 * tm.tmAveCharWidth / 4);
}

TEST_F(Edit, ReplaceSelectionAndSetTextNotifyAsWindowsDoes)
{
    HWND single = edit(ES_AUTOHSCROLL, "abc", {20, 20, 320, 42}, 1);
    HWND multi = edit(ES_MULTILINE, "abc", {20, 60, 320, 120}, 2);
    send(single, EM_SETSEL, 1, 2);
    send(single, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(textOf(single), "aXYZc");
    EXPECT_EQ(Sel(single), Range(4, 4));
    EXPECT_TRUE(send(single, EM_GETMODIFY));
    send(single, EM_UNDO);
    EXPECT_EQ(textOf(single), "abc");
    send(single, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
    EXPECT_FALSE(send(single, EM_CANUNDO));
    EXPECT_EQ(codes(1), (Codes{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    clear();
    SetWindowText(single, "new");
    SetWindowText(multi, "new");
    EXPECT_EQ(codes(1), (Codes{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(codes(2), Codes{}) << "a multi-line control reports no WM_SETTEXT";
    EXPECT_EQ(Sel(single), Range(0, 0));
    EXPECT_FALSE(send(single, EM_GETMODIFY));
}

TEST_F(Edit, DialogCodesLeaveEnterEscAndTabToTheDialog)
{
    HWND single = edit(ES_AUTOHSCROLL, "", {20, 20, 320, 42}, 1);
    HWND multi = edit(ES_MULTILINE, "", {20, 60, 320, 120}, 2);
    HWND wants = edit(ES_MULTILINE | ES_WANTRETURN, "", {20, 130, 320, 190}, 3);
    const UINT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    auto codeFor = [](HWND h, WPARAM key) {
        MSG m{h, WM_KEYDOWN, key, 0, 0, {}};
        return static_cast<UINT>(SendMessage(h, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&m)));
    };
    EXPECT_EQ(codeFor(single, VK_RETURN), base);
    EXPECT_EQ(codeFor(multi, 'A'), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(codeFor(multi, VK_RETURN), base);
    EXPECT_EQ(codeFor(multi, VK_ESCAPE), base);
    EXPECT_EQ(codeFor(multi, VK_TAB), base);
    EXPECT_EQ(codeFor(wants, VK_RETURN), base | DLGC_WANTALLKEYS);
}

TEST_F(Edit, HorizontalScrollingReportsBeforeItMoves)
{
    HWND e = edit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL,
                  "a line much longer than the box is wide, so that it scrolls sideways", {20, 20, 160, 100});
    int before = static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 0)));
    LRESULT seen = 0;
    on(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT&) {
        if (HIWORD(w) == EN_HSCROLL)
            seen = send(e, EM_POSFROMCHAR, 0);
        return false;
    });
    send(e, WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(codes(), (Codes{EN_HSCROLL}));
    EXPECT_EQ(static_cast<short>(LOWORD(seen)), before) << "told before the view moved";
    EXPECT_LT(static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 0))), before);
    EXPECT_GT(GetScrollPos(e, SB_HORZ), 0);
    send(e, WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(static_cast<short>(LOWORD(send(e, EM_POSFROMCHAR, 0))), before);
}

TEST_F(Edit, ContextMenuOffersTheClipboardCommands)
{
    HWND e = edit(ES_AUTOHSCROLL, "menu text");
    focus(e);
    send(e, EM_SETSEL, 0, 4);
    inject::click(e, {10, 8}, VK_RBUTTON);
    inject::key('C');  // Copy, by its mnemonic
    pump();
    EXPECT_EQ(cliptest::DesktopText(), "menu");
    inject::click(e, {10, 8}, VK_RBUTTON);
    inject::key('A');  // Select All
    pump();
    EXPECT_EQ(Sel(e), Range(0, 9));
    inject::click(e, {10, 8}, VK_RBUTTON);
    inject::key(VK_ESCAPE);
    pump();
    EXPECT_EQ(textOf(e), "menu text");
}

TEST_F(Edit, AlignmentAndPasswordCharactersPlaceTheText)
{
    HWND left = edit(ES_LEFT, "abc", {20, 20, 220, 42}, 1);
    HWND centre = edit(ES_CENTER, "abc", {20, 50, 220, 72}, 2);
    HWND right = edit(ES_RIGHT, "abc", {20, 80, 220, 102}, 3);
    auto x = [](HWND h, int pos) { return static_cast<short>(LOWORD(SendMessage(h, EM_POSFROMCHAR, pos, 0))); };
    EXPECT_LT(x(left, 0), 5);
    EXPECT_GT(x(centre, 0), 60);
    EXPECT_LT(x(centre, 0), 100);
    EXPECT_GT(x(right, 0), 150);
    EXPECT_EQ(x(right, 2) - x(right, 0), x(left, 2) - x(left, 0)) << "the same text, only moved";

    // Every character of a password takes the password character's width.
    HWND secret = edit(ES_PASSWORD | ES_AUTOHSCROLL, "iW\xE2\x82\xAC.", {20, 110, 220, 132}, 4);
    int step = x(secret, 1) - x(secret, 0);
    EXPECT_GT(step, 0);
    EXPECT_EQ(x(secret, 2) - x(secret, 1), step);
    EXPECT_EQ(x(secret, 5) - x(secret, 2), step) << "a three-byte character is one star";
}

TEST_F(Edit, ColoursComeFromTheParentAsAnEditOrAsAStatic)
{
    // A read-only or disabled edit asks for the colours of a static, as on
    // Windows; without an answer it takes the window or the face colour.
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    bool answer = true;
    std::vector<UINT> asked;
    for (UINT m : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC})
        on(m, [&](HWND, UINT message, WPARAM w, LPARAM, LRESULT& r) {
            asked.push_back(message);
            if (!answer)
                return false;
            SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 0, 255));
            r = reinterpret_cast<LRESULT>(message == WM_CTLCOLOREDIT ? yellow : cyan);
            return true;
        });
    struct Case {
        const char* what;
        DWORD style;
        bool enabled;
        bool answer;
        UINT message;
        COLORREF background;
        COLORREF text;
    } cases[] = {
        {"editable", 0, true, true, WM_CTLCOLOREDIT, RGB(255, 255, 0), RGB(0, 0, 255)},
        {"read-only", ES_READONLY, true, true, WM_CTLCOLORSTATIC, RGB(0, 255, 255), RGB(0, 0, 255)},
        {"disabled", 0, false, true, WM_CTLCOLORSTATIC, RGB(0, 255, 255), GetSysColor(COLOR_GRAYTEXT)},
        {"editable, no answer", 0, true, false, WM_CTLCOLOREDIT, GetSysColor(COLOR_WINDOW),
         GetSysColor(COLOR_WINDOWTEXT)},
        {"read-only, no answer", ES_READONLY, true, false, WM_CTLCOLORSTATIC, GetSysColor(COLOR_3DFACE),
         GetSysColor(COLOR_WINDOWTEXT)},
    };
    int id = 1;
    for (const Case& c : cases) {
        answer = c.answer;
        HWND e = edit(ES_AUTOHSCROLL | c.style, "WWWW", {20, 20, 220, 42}, id++);
        EnableWindow(e, c.enabled);
        asked.clear();
        InvalidateRect(e, nullptr, TRUE);
        pump();
        ASSERT_FALSE(asked.empty()) << c.what;
        EXPECT_EQ(asked.back(), c.message) << c.what;
        RECT rc{};
        GetClientRect(e, &rc);
        EXPECT_EQ(PixelAt(e, rc.right - 3, rc.bottom - 3), c.background) << c.what;
        // The text may be smoothed: its strongest pixel tells its colour.
        COLORREF ink = StrongestInk(e, RECT{0, 0, 60, rc.bottom}, c.background);
        EXPECT_LE(ColorDistance(ink, c.text), 60) << c.what << ": text drawn in " << std::hex << ink;
        DestroyWindow(e);
    }
    DeleteObject(yellow);
    DeleteObject(cyan);
}
