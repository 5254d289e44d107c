// tooltips_class32: a tip shows after the initial delay on the stopped
// clock and pops on leave, a click and the auto-pop delay; the reshow
// delay between tools; tools by rectangle and by window, subclassed or
// relayed; text callbacks; placement inside the work area. Also the start-up
// calls of the common controls and their classes.
#include "ControlFixture.h"

#include "win/CommonControls.h"

#include <map>
#include <string>

using namespace ctltest;
namespace inject = win::testing::inject;
namespace wt = win::testing;

namespace {

class ToolTipTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM id, LPARAM l, LRESULT& result) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code != TTN_GETDISPINFO && hdr->code != TTN_SHOW && hdr->code != TTN_POP)
                return false;
            codes.push_back(hdr->code);
            ids.push_back(id);
            if (hdr->code == TTN_GETDISPINFO) {
                auto* di = reinterpret_cast<NMTTDISPINFO*>(l);
                lstrcpyn(di->szText, ("tip " + std::to_string(id)).c_str(), sizeof di->szText);
            }
            result = 0;
            return true;
        });
    }

    HWND tip(DWORD style = TTS_ALWAYSTIP)
    {
        HWND h = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0, parent(), nullptr,
                                nullptr, nullptr);
        EXPECT_TRUE(h);
        SendMessage(h, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
        SendMessage(h, TTM_SETDELAYTIME, TTDT_RESHOW, 100);
        SendMessage(h, TTM_SETDELAYTIME, TTDT_AUTOPOP, 5000);
        return h;
    }

    // A tool over a rectangle of the parent's client area, watched by
    // subclassing the parent.
    void addRect(HWND tt, UINT id, RECT r, LPSTR text = LPSTR_TEXTCALLBACK, UINT flags = TTF_SUBCLASS)
    {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = flags;
        ti.hwnd = parent();
        ti.uId = id;
        ti.rect = r;
        ti.lpszText = text;
        ASSERT_TRUE(SendMessage(tt, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    }

    std::vector<UINT> codes;
    std::vector<WPARAM> ids;
};

bool Shown(HWND tt) { return (GetWindowLong(tt, GWL_STYLE) & WS_VISIBLE) != 0; }

} // namespace

TEST_F(ToolTipTest, ShowsAfterTheInitialDelayAndPopsWhenTheMouseLeaves)
{
    HWND tt = tip();
    addRect(tt, 7, RECT{10, 10, 110, 60});
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(499);
    pump();
    EXPECT_FALSE(Shown(tt)) << "not before the initial delay";
    wt::advance(2);
    pump();
    ASSERT_TRUE(Shown(tt));
    EXPECT_EQ(codes, (std::vector<UINT>{TTN_GETDISPINFO, TTN_SHOW}));
    EXPECT_EQ(ids[0], WPARAM(7)) << "asked with the tool's id";
    EXPECT_NE(GetActiveWindow(), tt) << "the tip never takes the activation";
    EXPECT_TRUE(GetWindowLong(tt, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Below the cursor.
    RECT r{};
    GetWindowRect(tt, &r);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_GT(r.top, cursor.y);
    EXPECT_GE(r.left, cursor.x - 1);

    char text[80] = {};
    TOOLINFO ti{sizeof ti, 0, parent(), 7};
    ti.lpszText = text;
    SendMessage(tt, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "tip 7");

    codes.clear();
    inject::move(parent(), POINT{300, 200});  // off the tool
    pump();
    EXPECT_FALSE(Shown(tt));
    EXPECT_EQ(codes, (std::vector<UINT>{TTN_POP}));
}

TEST_F(ToolTipTest, ClicksAndTheAutoPopDelayHideItUntilTheMouseLeaves)
{
    HWND tt = tip();
    addRect(tt, 1, RECT{10, 10, 110, 60}, const_cast<char*>("Refresh"));
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt));
    inject::click(parent(), POINT{42, 30});
    pump();
    EXPECT_FALSE(Shown(tt)) << "a click hides it";
    wt::advance(2000);
    pump();
    EXPECT_FALSE(Shown(tt)) << "and it stays hidden on the same tool";

    inject::move(parent(), POINT{300, 200});
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt)) << "shown again after leaving and coming back";
    wt::advance(5001);
    pump();
    EXPECT_FALSE(Shown(tt)) << "the auto-pop delay";

    SendMessage(tt, TTM_ACTIVATE, FALSE, 0);
    inject::move(parent(), POINT{300, 200});
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(2000);
    pump();
    EXPECT_FALSE(Shown(tt)) << "an inactive tip never shows";
}

TEST_F(ToolTipTest, WithoutAlwaysTipOnlyTheActiveWindowsToolsShowTips)
{
    HWND tt = tip(0);
    addRect(tt, 4, RECT{10, 10, 110, 60}, const_cast<char*>("Active only"));
    SetActiveWindow(parent());
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    EXPECT_TRUE(Shown(tt)) << "the parent is active";

    HWND other = CreateWindowEx(0, "Static", "other", WS_POPUP | WS_VISIBLE, 900, 600, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    SetActiveWindow(other);
    inject::move(parent(), POINT{300, 200});
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    EXPECT_FALSE(Shown(tt)) << "another window is active";
    DestroyWindow(other);
}

TEST_F(ToolTipTest, MovingToTheNextToolUsesTheReshowDelay)
{
    HWND tt = tip();
    addRect(tt, 1, RECT{10, 10, 110, 60});
    addRect(tt, 2, RECT{120, 10, 220, 60});
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt));
    inject::move(parent(), POINT{150, 30});
    pump();
    EXPECT_FALSE(Shown(tt)) << "the first tip went";
    wt::advance(101);
    pump();
    ASSERT_TRUE(Shown(tt)) << "the second after the reshow delay only";
    char text[80] = {};
    TOOLINFO ti{sizeof ti};
    ti.lpszText = text;
    ASSERT_TRUE(SendMessage(tt, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.uId, UINT_PTR(2));

    // A new rectangle moves the tool; deleting it pops the tip.
    TOOLINFO moved{sizeof moved, 0, parent(), 2};
    moved.rect = RECT{300, 300, 350, 350};
    SendMessage(tt, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&moved));
    SendMessage(tt, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&moved));
    EXPECT_FALSE(Shown(tt));
    EXPECT_EQ(SendMessage(tt, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(ToolTipTest, ASubclassedWindowToolPopsWhenTheMouseLeavesTheWindow)
{
    HWND tt = tip();
    HWND button = make(WC_BUTTON, "Run", BS_PUSHBUTTON, {200, 200, 280, 230}, 56);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = parent();
    ti.uId = reinterpret_cast<UINT_PTR>(button);
    ti.lpszText = const_cast<char*>("Run the statement");
    ASSERT_TRUE(SendMessage(tt, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    inject::move(button, POINT{10, 10});
    pump();
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt)) << "seen through the subclassed button";
    inject::move(parent(), POINT{20, 400});  // out of the button altogether
    pump();
    EXPECT_FALSE(Shown(tt)) << "WM_MOUSELEAVE of the button pops it";
    SendMessage(tt, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    DestroyWindow(tt);
    inject::click(button, POINT{10, 10});
    pump();
    EXPECT_TRUE(IsWindow(button)) << "the button works on without the tip";
}

TEST_F(ToolTipTest, DestroyingTheTipGivesTheWatchedWindowsTheirProcedureBack)
{
    LONG_PTR before = GetWindowLongPtr(parent(), GWLP_WNDPROC);
    HWND tt = tip();
    addRect(tt, 1, RECT{10, 10, 110, 60});
    addRect(tt, 2, RECT{120, 10, 220, 60});
    EXPECT_NE(GetWindowLongPtr(parent(), GWLP_WNDPROC), before) << "watched";
    DestroyWindow(tt);
    EXPECT_EQ(GetWindowLongPtr(parent(), GWLP_WNDPROC), before) << "both tools gone, the watch ends";
    inject::move(parent(), POINT{40, 30});
    pump();
    wt::advance(600);
    pump();
    SUCCEED() << "the parent's mouse goes to no dead tip";
}

TEST_F(ToolTipTest, RelayedToolsByWindowAndUpdatedText)
{
    HWND tt = tip();
    HWND button = make(WC_BUTTON, "OK", BS_PUSHBUTTON, {200, 200, 280, 230}, 55);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = parent();
    ti.uId = reinterpret_cast<UINT_PTR>(button);
    ti.lpszText = const_cast<char*>("Close the box");
    ASSERT_TRUE(SendMessage(tt, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    MSG msg{};
    msg.hwnd = button;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(5, 5);
    SendMessage(tt, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt));
    ti.lpszText = const_cast<char*>("Close this box now, please");
    RECT before{};
    GetWindowRect(tt, &before);
    SendMessage(tt, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
    RECT after{};
    GetWindowRect(tt, &after);
    EXPECT_GT(after.right - after.left, before.right - before.left) << "the shown tip grows with its text";
    SendMessage(tt, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown(tt));

    // A maximum width wraps the text onto lines.
    EXPECT_EQ(SendMessage(tt, TTM_SETMAXTIPWIDTH, 0, 60), -1);
    LRESULT bubble = SendMessage(tt, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_LE(LOWORD(bubble), 60 + 10);
    EXPECT_GT(HIWORD(bubble), after.bottom - after.top) << "wrapped: taller";
}

TEST_F(ToolTipTest, StaysInsideTheWorkAreaOfTheMonitor)
{
    wt::set_work_area(RECT{0, 0, 1280, 990});
    HWND tt = tip();
    RECT client{};
    GetClientRect(parent(), &client);
    addRect(tt, 3, client, const_cast<char*>("A tool tip near the bottom of the work area"));
    POINT near{client.right - 10, client.bottom - 5};
    SetWindowPos(parent(), nullptr, 1000, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pump();
    inject::move(parent(), near);
    pump();
    wt::advance(600);
    pump();
    ASSERT_TRUE(Shown(tt));
    RECT r{};
    GetWindowRect(tt, &r);
    EXPECT_LE(r.right, 1280);
    POINT cursor{};
    GetCursorPos(&cursor);
    ASSERT_LT(cursor.y, 990);
    EXPECT_LE(r.bottom, cursor.y) << "moved above the cursor";
    EXPECT_GE(r.left, 0);
}

TEST(CommonControlClasses, AreThereFromTheStartAndInitSucceeds)
{
    wt::HeadlessDesktop desk;
    InitCommonControls();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
    INITCOMMONCONTROLSEX wrong{3, ICC_WIN95_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&wrong));
    for (const char* name : {WC_TREEVIEW, WC_LISTVIEW, WC_HEADER, TOOLTIPS_CLASS, "systreeview32"}) {
        WNDCLASS wc{};
        EXPECT_TRUE(GetClassInfo(nullptr, name, &wc)) << name;
    }
}
