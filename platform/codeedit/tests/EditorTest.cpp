// The editor window: typing, the caret and selections by keyboard and mouse,
// undo groups, the clipboard, and the messages with their answers.
#include "EditorFixture.h"

#include "win/ClipboardTesting.h"

#include <cstdlib>

using namespace cetest;
namespace inject = win::testing::inject;

namespace {

using Editor = EditorTest;

CE_RANGE R(int l0, int c0, int l1, int c1) { return {l0, c0, l1, c1, 0}; }

TEST_F(Editor, TypingInsertsTextAndTheWindowTextIsTheWholeText)
{
    inject::type("select 1;");
    inject::key(VK_RETURN);
    inject::type("x\xC3\xA9y");
    pump();
    EXPECT_EQ(text(), "select 1;\r\nx\xC3\xA9y");
    EXPECT_EQ(sel(), R(1, 4, 1, 4)) << "columns count bytes of the UTF-8 line";
    char buf[64] = "";
    EXPECT_EQ(GetWindowTextLength(editor()), 15);
    GetWindowText(editor(), buf, sizeof buf);
    EXPECT_STREQ(buf, "select 1;\r\nx\xC3\xA9y");
    // Left steps over the whole two-byte character.
    inject::key(VK_LEFT);
    inject::key(VK_LEFT);
    pump();
    EXPECT_EQ(sel(), R(1, 1, 1, 1));

    SetWindowText(editor(), "a\nb\r\nc\rd");
    EXPECT_EQ(send(CEM_GETLINECOUNT), 4);
    EXPECT_EQ(line(1), "b");
    EXPECT_EQ(text(), "a\r\nb\r\nc\r\nd");
    EXPECT_FALSE(send(CEM_GETMODIFY)) << "a text set from outside is not a change";
}

TEST_F(Editor, KeyboardMovesAndSelects)
{
    struct Case {
        const char* name;
        CE_RANGE start;
        std::vector<std::vector<int>> keys;  // each: modifiers..., key
        CE_RANGE expected;
    };
    const std::vector<Case> cases = {
        {"Shift+End", R(0, 2, 0, 2), {{VK_SHIFT, VK_END}}, R(0, 2, 0, 13)},
        {"Ctrl+Right skips the word and the blank", R(0, 2, 0, 2), {{VK_CONTROL, VK_RIGHT}}, R(0, 7, 0, 7)},
        {"Ctrl+Shift+Left selects back to the word start", R(0, 12, 0, 12), {{VK_CONTROL, VK_SHIFT, VK_LEFT}},
         R(0, 12, 0, 7)},
        {"Shift+Down keeps the column", R(0, 3, 0, 3), {{VK_SHIFT, VK_DOWN}}, R(0, 3, 1, 3)},
        {"Down onto a shorter line, then back up", R(0, 12, 0, 12), {{VK_DOWN}, {VK_DOWN}, {VK_UP}, {VK_UP}},
         R(0, 12, 0, 12)},
        {"Home goes to the indent first, then the line start", R(2, 6, 2, 6), {{VK_HOME}}, R(2, 2, 2, 2)},
        {"Home twice", R(2, 6, 2, 6), {{VK_HOME}, {VK_HOME}}, R(2, 0, 2, 0)},
        {"Ctrl+Shift+Home", R(1, 2, 1, 2), {{VK_CONTROL, VK_SHIFT, VK_HOME}}, R(1, 2, 0, 0)},
        {"Ctrl+End", R(0, 0, 0, 0), {{VK_CONTROL, VK_END}}, R(3, 3, 3, 3)},
        {"Left collapses a selection to its start", R(0, 2, 0, 6), {{VK_LEFT}}, R(0, 2, 0, 2)},
        {"Right at a line end goes to the next line", R(1, 6, 1, 6), {{VK_RIGHT}}, R(2, 0, 2, 0)},
        {"Ctrl+A selects everything", R(1, 1, 1, 1), {{VK_CONTROL, 'A'}}, R(0, 0, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setText("select alpha;\nfrom b\n  where x\nend");
        setSel(c.start.startLine, c.start.startColumn, c.start.endLine, c.start.endColumn);
        for (const auto& k : c.keys) {
            if (k.size() == 1)
                inject::key(k[0]);
            else if (k.size() == 2)
                inject::chord({k[0]}, k[1]);
            else
                inject::chord({k[0], k[1]}, k[2]);
        }
        pump();
        EXPECT_EQ(sel(), c.expected);
    }
}

TEST_F(Editor, EditingKeys)
{
    struct Case {
        const char* name;
        const char* text;
        CE_RANGE start;
        std::vector<int> keys;  // VK_CONTROL before a key holds it
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Backspace joins lines", "ab\ncd", R(1, 0, 1, 0), {VK_BACK}, "abcd"},
        {"Delete at a line end joins lines", "ab\ncd", R(0, 2, 0, 2), {VK_DELETE}, "abcd"},
        {"Ctrl+Backspace removes the word", "select alpha", R(0, 12, 0, 12), {VK_CONTROL, VK_BACK}, "select "},
        {"Enter keeps the indent", "  a", R(0, 3, 0, 3), {VK_RETURN}, "  a\r\n  "},
        {"Tab inserts a tab", "a", R(0, 0, 0, 0), {VK_TAB}, "\ta"},
        {"Tab over lines indents them", "a\nb\nc", R(0, 0, 1, 1), {VK_TAB}, "\ta\r\n\tb\r\nc"},
        {"Shift+Tab unindents", "\ta\n    b", R(0, 0, 1, 2), {VK_SHIFT, VK_TAB}, "a\r\nb"},
        {"typing replaces the selection", "abc", R(0, 0, 0, 2), {'X'}, "xc"},
        {"Insert switches to overwrite", "abc", R(0, 0, 0, 0), {VK_INSERT, 'X', 'Y'}, "xyc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        send(CEM_SETOPTION, 0, CE_OPT_OVERWRITE);
        setSel(c.start.startLine, c.start.startColumn, c.start.endLine, c.start.endColumn);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if ((c.keys[i] == VK_CONTROL || c.keys[i] == VK_SHIFT) && i + 1 < c.keys.size()) {
                inject::chord({c.keys[i]}, c.keys[i + 1]);
                ++i;
            } else {
                inject::key(c.keys[i]);
            }
        }
        pump();
        EXPECT_EQ(text(), c.expected);
    }
}

TEST_F(Editor, MouseClicksAndDrags)
{
    setText("select alpha, beta\nfrom gamma\nwhere delta");
    pump();
    // A click puts the caret at the nearest character boundary.
    inject::click(editor(), cellPoint(1, 2));
    pump();
    EXPECT_EQ(sel(), R(1, 2, 1, 2));
    // Shift+click extends.
    inject::key_down(VK_SHIFT);
    inject::click(editor(), cellPoint(2, 4));
    inject::key_up(VK_SHIFT);
    pump();
    EXPECT_EQ(sel(), R(1, 2, 2, 4));
    // A double click selects the word, a third click the line.
    inject::wait(1000);
    inject::double_click(editor(), cellPoint(0, 9));
    pump();
    EXPECT_EQ(sel(), R(0, 7, 0, 12));
    inject::click(editor(), cellPoint(0, 9));
    pump();
    EXPECT_EQ(sel(), R(0, 0, 1, 0));
    // A drag selects from the press to the release.
    inject::wait(1000);
    inject::drag(editor(), cellPoint(0, 1), cellPoint(1, 3));
    pump();
    EXPECT_EQ(sel(), R(0, 1, 1, 3));
    // A click in the margin selects the line.
    inject::wait(1000);
    inject::click(editor(), {4, cellPoint(2, 0).y});
    pump();
    EXPECT_EQ(sel(), R(2, 0, 2, 11));
}

TEST_F(Editor, DraggingBelowTheWindowScrollsAndExtends)
{
    std::string t;
    for (int i = 0; i < 200; ++i)
        t += "line " + std::to_string(i) + "\n";
    setText(t);
    pump();
    inject::move(editor(), cellPoint(2, 1));
    inject::press();
    inject::move(editor(), {100, 395});
    inject::move(editor(), {100, 460});
    pump();
    win::testing::advance(1000);
    inject::release();
    pump();
    EXPECT_GT(send(CEM_GETFIRSTVISIBLELINE), 10);
    const CE_RANGE r = sel();
    EXPECT_EQ(r.startLine, 2);
    EXPECT_GT(r.endLine, 30);
}

TEST_F(Editor, InADialogEscBelongsToTheDialogAndEnterToTheText)
{
    MSG esc{editor(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    MSG enter{editor(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_FALSE(send(WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&esc)) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(send(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(send(WM_GETDLGCODE) & DLGC_WANTTAB);
}

TEST_F(Editor, TheContextMenuOffersTheEditingCommands)
{
    setText("select x");
    setSel(0, 0, 0, 6);
    inject::click(editor(), cellPoint(0, 2), VK_RBUTTON);
    inject::key('C');  // Copy
    pump();
    EXPECT_EQ(cliptest::DesktopText(), "select");
    inject::click(editor(), cellPoint(0, 2), VK_RBUTTON);
    inject::key('A');  // Select All
    pump();
    EXPECT_EQ(sel(), R(0, 0, 0, 8));
    inject::click(editor(), cellPoint(0, 2), VK_RBUTTON);
    inject::key('D');  // Delete
    pump();
    EXPECT_EQ(text(), "");
    inject::click(editor(), cellPoint(0, 0), VK_RBUTTON);
    inject::key('U');  // Undo
    pump();
    EXPECT_EQ(text(), "select x");
}

TEST_F(Editor, WheelAndScrollBarScroll)
{
    std::string t;
    for (int i = 0; i < 300; ++i)
        t += "x\n";
    setText(t);
    inject::wheel(editor(), {50, 50}, -2 * WHEEL_DELTA);
    pump();
    EXPECT_EQ(send(CEM_GETFIRSTVISIBLELINE), 6);
    send(WM_VSCROLL, SB_BOTTOM);
    const int bottom = int(send(CEM_GETFIRSTVISIBLELINE));
    EXPECT_GT(bottom, 250);
    EXPECT_LT(bottom, 300);
    send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(send(CEM_GETFIRSTVISIBLELINE), 0);
    // The caret kept in view.
    send(CEM_COMMAND, CE_CMD_SELECTALL);
    EXPECT_GT(send(CEM_GETFIRSTVISIBLELINE), 250);
    // Sideways too: the end of a long line, and back to its start.
    setText(std::string(500, 'x') + "\nshort");
    EXPECT_EQ(GetScrollPos(editor(), SB_HORZ), 0);
    inject::key(VK_END);
    pump();
    EXPECT_GT(GetScrollPos(editor(), SB_HORZ), 400 * charWidth() - 600);
    inject::key(VK_HOME);
    pump();
    EXPECT_EQ(GetScrollPos(editor(), SB_HORZ), 0);
}

TEST_F(Editor, UndoTakesBackGroupsAndRedoReplaysThem)
{
    inject::type("select a");
    pump();
    send(CEM_REPLACESEL, 0, reinterpret_cast<LPARAM>(", b"));
    inject::key(VK_RETURN);
    inject::type("from t");
    pump();
    EXPECT_EQ(text(), "select a, b\r\nfrom t");
    const std::vector<const char*> steps = {
        "select a, b\r\nfrom ", "select a, b\r\n", "select a, b", "select a", "select ", "",
    };
    for (const char* expected : steps) {
        ASSERT_TRUE(send(CEM_CANUNDO));
        inject::chord({VK_CONTROL}, 'Z');
        pump();
        EXPECT_EQ(text(), expected);
    }
    EXPECT_FALSE(send(CEM_CANUNDO));
    EXPECT_FALSE(send(CEM_GETMODIFY)) << "all changes taken back";
    for (auto it = steps.rbegin() + 1; it != steps.rend(); ++it) {
        ASSERT_TRUE(send(CEM_CANREDO));
        send(CEM_REDO);
        EXPECT_EQ(text(), *it);
    }
    send(CEM_REDO);
    EXPECT_EQ(text(), "select a, b\r\nfrom t");
    EXPECT_FALSE(send(CEM_CANREDO));
    // A new change drops what could be redone.
    send(CEM_UNDO);
    inject::type("x");
    pump();
    EXPECT_FALSE(send(CEM_CANREDO));
    // Without undo recording there is nothing to take back.
    send(CEM_ENABLEUNDO, 0);
    EXPECT_FALSE(send(CEM_CANUNDO));
    inject::type("y");
    pump();
    EXPECT_FALSE(send(CEM_CANUNDO));
    send(CEM_ENABLEUNDO, 1);
}

TEST_F(Editor, ClipboardRoundTrip)
{
    setText("select name from t");
    setSel(0, 7, 0, 11);
    EXPECT_TRUE(send(CEM_CANCOPY));
    inject::chord({VK_CONTROL}, 'C');
    pump();
    EXPECT_EQ(cliptest::DesktopText(), "name");
    setSel(0, 18, 0, 18);
    inject::chord({VK_CONTROL}, 'V');
    pump();
    EXPECT_EQ(text(), "select name from tname");
    setSel(0, 0, 0, 7);
    EXPECT_TRUE(send(CEM_CUT));
    EXPECT_EQ(cliptest::DesktopText(), "select ");
    EXPECT_EQ(text(), "name from tname");
    // What another program copied, lines and all.
    cliptest::SetDesktopTextFromElsewhere("a\r\nb");
    setSel(0, 0, 0, 0);
    EXPECT_TRUE(send(CEM_CANPASTE));
    EXPECT_TRUE(send(CEM_PASTE));
    EXPECT_EQ(text(), "a\r\nbname from tname");
    EXPECT_EQ(sel(), R(1, 1, 1, 1));
    // One undo step for the paste.
    send(CEM_UNDO);
    EXPECT_EQ(text(), "name from tname");
    // Nothing selected: nothing to cut or copy.
    setSel(0, 1, 0, 1);
    EXPECT_FALSE(send(CEM_CANCUT));
    EXPECT_FALSE(send(CEM_CANCOPY));
    EXPECT_FALSE(send(CEM_COPY));
}

TEST_F(Editor, TextMessagesAnswer)
{
    const std::string t = "select 1\r\n\r\n-- \xC3\xA9t\xC3\xA9";
    setText(t);
    EXPECT_EQ(send(CEM_GETTEXTLENGTH), LRESULT(t.size()));
    EXPECT_EQ(text(), t);
    EXPECT_EQ(send(CEM_LINELENGTH, 0), 8);
    EXPECT_EQ(send(CEM_LINELENGTH, 1), 0);
    EXPECT_EQ(send(CEM_LINELENGTH, 2), 8);
    EXPECT_EQ(send(CEM_LINELENGTH, 3), -1);
    EXPECT_EQ(line(2), "-- \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(line(1), "");

    // The selection reads back as set, its end is the caret; positions are
    // clamped into the text and onto character starts.
    setSel(2, 5, 0, 3);
    EXPECT_EQ(sel(), R(2, 5, 0, 3));
    EXPECT_FALSE(sel().flags & CE_RANGE_EMPTY);
    setSel(9, 99, -4, 4);
    EXPECT_EQ(sel(), R(2, 8, 0, 4));
    setSel(2, 4, 2, 4);
    EXPECT_EQ(sel(), R(2, 3, 2, 3)) << "inside the two bytes of \xC3\xA9";
    EXPECT_TRUE(sel().flags & CE_RANGE_EMPTY);

    // Replacing the selection, multi-line text included, leaves the caret after it.
    setSel(0, 7, 0, 8);
    send(CEM_REPLACESEL, 0, reinterpret_cast<LPARAM>("a,\r\n b"));
    EXPECT_EQ(line(0), "select a,");
    EXPECT_EQ(line(1), " b");
    EXPECT_EQ(sel(), R(1, 2, 1, 2));
    EXPECT_TRUE(send(CEM_GETMODIFY));
    send(CEM_SETUNMODIFIED);
    EXPECT_FALSE(send(CEM_GETMODIFY));
    send(CEM_UNDO);
    EXPECT_TRUE(send(CEM_GETMODIFY)) << "undo after saving changes the text again";

    // The whole text replaced by 3359 is unmodified and cannot be undone.
    send(CEM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(text(), "x");
    EXPECT_FALSE(send(CEM_GETMODIFY));
    EXPECT_FALSE(send(CEM_CANUNDO));
    EXPECT_TRUE(send(CEM_SETLANGUAGE, 0, reinterpret_cast<LPARAM>("SQL")));
    EXPECT_FALSE(send(CEM_SETLANGUAGE, 0, reinterpret_cast<LPARAM>("Pascal")));
}

TEST_F(Editor, TokenKindAtTheCaret)
{
    struct Case {
        const char* text;
        int col;
        int kind;
    };
    const Case cases[] = {
        {"substr(", 7, CE_TOKEN_OPERATOR},  // right after "(": a tip may open
        {"substr", 6, CE_TOKEN_TEXT},
        {"select", 6, CE_TOKEN_TEXT},  // keywords count as text
        {"", 0, CE_TOKEN_TEXT},
        {"x = 'abc(", 9, CE_TOKEN_STRING},
        {"-- f(", 5, CE_TOKEN_COMMENT},
        {"# f(", 4, CE_TOKEN_COMMENT},
        {"/* f( */", 5, CE_TOKEN_COMMENT},
        {"x = 42", 6, CE_TOKEN_NUMBER},
        {"`col(", 5, CE_TOKEN_QUOTEDNAME},
        {"$$ body(", 8, CE_TOKEN_STRING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setText(c.text);
        setSel(0, c.col, 0, c.col);
        EXPECT_EQ(send(CEM_GETTOKENKIND), c.kind);
    }
}

TEST_F(Editor, SetUpMessagesChangeBehaviour)
{
    // Keyword case correction.
    send(CEM_ENABLEFIXCASE, 1);
    inject::type("select x from 'select ' -- from\r");
    pump();
    EXPECT_EQ(line(0), "SELECT x FROM 'select ' -- from");
    send(CEM_ENABLEFIXCASE, 0);
    setText("");
    inject::type("select ");
    pump();
    EXPECT_EQ(text(), "select ");

    // Auto-indent off: a new line starts at column 0.
    setText("    a");
    setSel(0, 5, 0, 5);
    send(CEM_SETAUTOINDENT, 0);
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(text(), "    a\r\n");
    send(CEM_SETAUTOINDENT, 1);

    // Tabs typed as spaces up to the next stop; the stop distance.
    setText("ab");
    setSel(0, 2, 0, 2);
    send(CEM_SETOPTION, 1, CE_OPT_TABSTOSPACES);
    EXPECT_TRUE(send(CEM_SETOPTION, 3, CE_OPT_TABWIDTH));
    inject::key(VK_TAB);
    pump();
    EXPECT_EQ(text(), "ab ");
    EXPECT_FALSE(send(CEM_SETOPTION, 0, CE_OPT_TABWIDTH));
    send(CEM_SETOPTION, 0, CE_OPT_TABSTOSPACES);

    // Read-only: no typing, no cut, no paste, but copying works.
    setText("abc");
    send(CEM_SETREADONLY, 1);
    inject::type("zz");
    pump();
    EXPECT_EQ(text(), "abc");
    setSel(0, 0, 0, 2);
    EXPECT_FALSE(send(CEM_CANCUT));
    EXPECT_TRUE(send(CEM_CANCOPY));
    EXPECT_FALSE(send(CEM_CANPASTE));
    send(CEM_SETREADONLY, 0);

    // Inactive: the list and the tip commands do nothing.
    send(CEM_SETINACTIVE, 1);
    EXPECT_FALSE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
    EXPECT_FALSE(send(CEM_COMMAND, CE_CMD_FUNCTIONTIP));
    EXPECT_TRUE(codes().empty());
    send(CEM_SETINACTIVE, 0);
    send(CEM_COMMAND, CE_CMD_LISTMEMBERS);
    EXPECT_EQ(codes(), std::vector<UINT>{CEN_LISTWANTED});

    // Select all through the command.
    setText("a\nbc");
    EXPECT_TRUE(send(CEM_COMMAND, CE_CMD_SELECTALL));
    EXPECT_EQ(sel(), R(0, 0, 1, 2));
    EXPECT_FALSE(send(CEM_COMMAND, 9999));
}

TEST_F(Editor, MarginAndLineNumbersMoveTheText)
{
    setText("a");
    SetFocus(editor());
    pump();
    POINT withMargin{};
    GetCaretPos(&withMargin);
    send(CEM_ENABLEMARGIN, 0);
    POINT bare{};
    GetCaretPos(&bare);
    EXPECT_EQ(withMargin.x - bare.x, 14);
    CE_LINENUMBERS numbers{1, 1, 10};
    send(CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers));
    POINT numbered{};
    GetCaretPos(&numbered);
    EXPECT_GE(numbered.x - bare.x, 3 * charWidth()) << "room for three digits at least";
    numbers.minWidth = 120;
    send(CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers));
    GetCaretPos(&numbered);
    EXPECT_EQ(numbered.x - bare.x, 120);
    // The caret's width.
    EXPECT_TRUE(send(CEM_SETCARETWIDTH, 2));
}

TEST_F(Editor, ColourTableReadsBackAndSetsTheLook)
{
    CE_COLORS colors{};
    EXPECT_TRUE(send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors)));
    EXPECT_EQ(colors.color[0], RGB(255, 255, 255));
    colors.color[0] = 0xF0FFFF;
    colors.color[27] = 0xEBEBEB;
    EXPECT_TRUE(send(CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors)));
    CE_COLORS back{};
    send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.color[0], COLORREF(0xF0FFFF));
    EXPECT_EQ(back.color[27], COLORREF(0xEBEBEB));
    setText("");
    UpdateWindow(editor());
    pump();
    EXPECT_EQ(win::testing::window_pixel(editor(), {200, 300}), COLORREF(0xF0FFFF)) << "the text background";
    EXPECT_EQ(win::testing::window_pixel(editor(), {5, 300}), COLORREF(0xEBEBEB)) << "the margin";
}

// The strongest ink of the cells [col, col + n) of a line: the pixel that
// differs most from the background.
COLORREF Ink(HWND h, POINT first, int n, int cw, int lh, COLORREF background)
{
    COLORREF best = background;
    int bestDistance = -1;
    for (int y = first.y - lh / 2; y < first.y + lh / 2; ++y)
        for (int x = first.x - 1; x < first.x - 1 + n * cw; ++x) {
            const COLORREF c = win::testing::window_pixel(h, {x, y});
            const int d = std::abs(GetRValue(c) - GetRValue(background)) + std::abs(GetGValue(c) - GetGValue(background)) +
                          std::abs(GetBValue(c) - GetBValue(background));
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

int Distance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST_F(Editor, ColoursEachTokenKind)
{
    CE_COLORS colors{};
    send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    colors.color[CE_COLOR_TEXT] = RGB(0, 0, 0);
    colors.color[CE_COLOR_KEYWORD] = RGB(0, 0, 255);
    colors.color[CE_COLOR_NUMBER] = RGB(255, 0, 255);
    colors.color[CE_COLOR_STRING] = RGB(255, 0, 0);
    colors.color[CE_COLOR_QUOTEDNAME] = RGB(0, 160, 160);
    colors.color[CE_COLOR_COMMENT] = RGB(0, 160, 0);
    colors.color[CE_COLOR_OPERATOR] = RGB(160, 100, 0);
    send(CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    // Line, first column and cell count of each token; a block comment and
    // a dollar quote open on one line colour the next.
    setText("SELECT name\n"
            "WHERE n = 42 AND s = 'it''s'\n"
            "`weird col` /* open\n"
            "still comment */ $f$ body\n"
            "more body $f$ -- done\n"
            "# mysql comment \"dq\"");
    SetFocus(parent());  // no caret over the probes
    UpdateWindow(editor());
    pump();
    win::testing::save_window_png(editor(), "codeedit-colours.png", true);
    struct Probe {
        const char* what;
        int line, col, cells;
        COLORREF color;
    };
    const Probe probes[] = {
        {"keyword", 0, 0, 6, RGB(0, 0, 255)},
        {"name", 0, 7, 4, RGB(0, 0, 0)},
        {"operator", 1, 8, 1, RGB(160, 100, 0)},
        {"number", 1, 10, 2, RGB(255, 0, 255)},
        {"string with a doubled quote", 1, 21, 7, RGB(255, 0, 0)},
        {"back-quoted name", 2, 0, 11, RGB(0, 160, 160)},
        {"block comment opening", 2, 12, 7, RGB(0, 160, 0)},
        {"block comment closing on the next line", 3, 0, 13, RGB(0, 160, 0)},
        {"dollar quote", 3, 17, 8, RGB(255, 0, 0)},
        {"dollar quote on the next line", 4, 0, 9, RGB(255, 0, 0)},
        {"-- comment", 4, 14, 7, RGB(0, 160, 0)},
        {"# comment", 5, 0, 20, RGB(0, 160, 0)},
    };
    const int cw = charWidth(), lh = lineHeight();
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const COLORREF ink = Ink(editor(), cellPoint(p.line, p.col), p.cells, cw, lh, RGB(255, 255, 255));
        EXPECT_LE(Distance(ink, p.color), 60) << std::hex << ink;
    }
    // A selection shows in its colours with the focus, in grey without.
    // (The cell after "SELECT name" is the selected line end.)
    setSel(0, 0, 1, 0);
    UpdateWindow(editor());
    pump();
    const POINT lineEnd{cellPoint(0, 11).x + 2, cellPoint(0, 11).y};
    EXPECT_EQ(win::testing::window_pixel(editor(), lineEnd), colors.color[CE_COLOR_UNFOCUSEDSELECTION]);
    SetFocus(editor());
    UpdateWindow(editor());
    pump();
    EXPECT_EQ(win::testing::window_pixel(editor(), lineEnd), colors.color[CE_COLOR_SELECTIONBACK]);
    setSel(0, 0, 0, 0);
    SetFocus(parent());
    // Colouring off: everything in the text colour.
    send(CEM_ENABLECOLOR, 0);
    UpdateWindow(editor());
    pump();
    EXPECT_LE(Distance(Ink(editor(), cellPoint(0, 0), 6, cw, lh, RGB(255, 255, 255)), RGB(0, 0, 0)), 60);
}

TEST_F(Editor, ColouringFollowsAnEditOfOneLine)
{
    setText("a\nb\nc\nd");
    SetFocus(parent());
    UpdateWindow(editor());
    pump();
    // Opening a block comment on line 0 makes the lines below comment.
    setSel(0, 0, 0, 0);
    send(CEM_REPLACESEL, 0, reinterpret_cast<LPARAM>("/*"));
    UpdateWindow(editor());
    pump();
    CE_COLORS colors{};
    send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    const COLORREF comment = colors.color[CE_COLOR_COMMENT];
    const int cw = charWidth(), lh = lineHeight();
    EXPECT_LE(Distance(Ink(editor(), cellPoint(3, 0), 1, cw, lh, RGB(255, 255, 255)), comment), 60);
    // Closing it on line 2 gives line 3 back its own colour.
    setSel(2, 1, 2, 1);
    send(CEM_REPLACESEL, 0, reinterpret_cast<LPARAM>("*/"));
    UpdateWindow(editor());
    pump();
    EXPECT_LE(Distance(Ink(editor(), cellPoint(3, 0), 1, cw, lh, RGB(255, 255, 255)), colors.color[CE_COLOR_TEXT]), 60);
}

// The set-up the program's views send at creation, in their order, each
// answered, and the editor they leave.
TEST_F(Editor, TheViewsSetUpSequences)
{
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CE_LINENUMBERS numbers{1, 1, 10};
    // The SQL editor view.
    const Msg editorView[] = {
        {CEM_ENABLECOLOR, 1, 0}, {CEM_SETLANGUAGE, 0, reinterpret_cast<LPARAM>("SQL")}, {CEM_ENABLEFIXCASE, 1, 0},
        {CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers)}, {CEM_SETOPTION, 1, 1}, {CEM_SETOPTION, 0, 1},
        {CEM_SETAUTOINDENT, 1, 0}, {CEM_ENABLEMARGIN, 1, 0},
    };
    for (const Msg& m : editorView)
        EXPECT_TRUE(send(m.message, m.wParam, m.lParam)) << m.message;
    CE_COLORS colors{};
    ASSERT_TRUE(send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors)));
    EXPECT_TRUE(send(CEM_ENABLEUNDO, 1));
    colors.color[27] = 0xEBEBEB;
    EXPECT_TRUE(send(CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors)));
    EXPECT_TRUE(send(CEM_SETINACTIVE, 0)) << "sent after every binding";
    // It edits as the view expects: keywords in capitals, tabs kept, undo on.
    inject::type("select\t1 ");
    pump();
    EXPECT_EQ(text(), "SELECT\t1 ");
    EXPECT_TRUE(send(CEM_CANUNDO));
    // What Run reads.
    EXPECT_EQ(send(CEM_GETTEXTLENGTH), 9);

    // The DDL view: the margin off, the text background light yellow.
    const Msg ddlView[] = {
        {CEM_ENABLECOLOR, 1, 0}, {CEM_SETLANGUAGE, 0, reinterpret_cast<LPARAM>("SQL")}, {CEM_ENABLEFIXCASE, 1, 0},
        {CEM_SETOPTION, 1, 1}, {CEM_SETOPTION, 0, 1}, {CEM_SETAUTOINDENT, 1, 0}, {CEM_ENABLEMARGIN, 0, 0},
        {CEM_SETINACTIVE, 1, 0},
    };
    numbers.enabled = 0;
    send(CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers));
    for (const Msg& m : ddlView)
        EXPECT_TRUE(send(m.message, m.wParam, m.lParam)) << m.message;
    send(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    colors.color[0] = 0xF0FFFF;
    colors.color[27] = 0xEBEBEB;
    send(CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    SetWindowText(editor(), "-- Ostrel 2.2 (Community)\r\n\r\n");
    SetFocus(parent());
    UpdateWindow(editor());
    pump();
    EXPECT_EQ(win::testing::window_pixel(editor(), {2, 200}), COLORREF(0xF0FFFF)) << "no margin";
    const COLORREF comment = colors.color[CE_COLOR_COMMENT];
    bool coloured = false;
    for (int x = 4; x < 60 && !coloured; ++x)
        for (int y = 2; y < lineHeight() - 2 && !coloured; ++y)
            coloured = win::testing::window_pixel(editor(), {x, y}) == comment;
    EXPECT_TRUE(coloured) << "the script is coloured";
    EXPECT_EQ(text(), "-- Ostrel 2.2 (Community)\r\n\r\n");

    // The function editor, last at start.
    EXPECT_TRUE(send(CEM_SETCARETWIDTH, 2));
}

TEST_F(Editor, OrdinalsRegisterAndBindKeys)
{
    // Registering twice is counted; a newer version than the library is refused.
    auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
        reinterpret_cast<void*>(GetProcAddress(library(), MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
    auto unreg = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
        reinterpret_cast<void*>(GetProcAddress(library(), MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER))));
    auto bind = reinterpret_cast<CODEEDIT_BINDKEY_PROC>(
        reinterpret_cast<void*>(GetProcAddress(library(), MAKEINTRESOURCE(CODEEDIT_ORD_BINDKEY))));
    ASSERT_TRUE(reg && unreg && bind);
    EXPECT_FALSE(reg(CODEEDIT_VERSION + 1));
    EXPECT_TRUE(reg(0x2100));
    EXPECT_TRUE(unreg());

    // Ctrl+A bound to select all, Ctrl+K then D to delete the line.
    CE_KEYCHORD selectAll{CE_MOD_CONTROL, 'A', 0, 0};
    EXPECT_TRUE(bind(&selectAll, CE_CMD_SELECTALL));
    CE_KEYCHORD deleteLine{CE_MOD_CONTROL, 'K', 0, 'D'};
    EXPECT_TRUE(bind(&deleteLine, CE_CMD_DELETELINE));
    setText("one\ntwo\nthree");
    setSel(1, 1, 1, 1);
    inject::chord({VK_CONTROL}, 'K');
    inject::key('D');
    pump();
    EXPECT_EQ(text(), "one\r\nthree");
    inject::chord({VK_CONTROL}, 'A');
    pump();
    EXPECT_EQ(sel(), R(0, 0, 1, 5));
}

} // namespace
