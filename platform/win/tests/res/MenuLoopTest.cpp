// Popup menus and the menu bar driven as a user drives them, through the
// real queue: chosen with the mouse and the keyboard, cancelled, submenus on
// the show delay, owner-drawn items, the message order the owner sees.
#include "TestWindow.h"
#include "data/ResourceIds.h"

#include "win/Testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace wt = win::testing;
using restest::TestWindow;
using Msgs = std::vector<UINT>;

namespace {

const std::initializer_list<UINT> kMenuMessages = {WM_ENTERMENULOOP,   WM_INITMENU,    WM_INITMENUPOPUP,
                                                   WM_MENUSELECT,      WM_MENUCHAR,    WM_UNINITMENUPOPUP,
                                                   WM_EXITMENULOOP,    WM_COMMAND,     WM_SYSCOMMAND};

POINT center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

RECT itemRect(HWND owner, HMENU menu, int item)
{
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(owner, menu, UINT(item), &r)) << "item " << item << " is not shown";
    return r;
}

// Once the menu shows: the pointer to the item, and a click there.
void clickItemWhenShown(HWND owner, HMENU menu, int item)
{
    wt::inject::then([=] {
        POINT c = center(itemRect(owner, menu, item));
        wt::inject::move(c);
        wt::inject::click(c);
    });
}

std::vector<wt::MessageLog::Entry> entriesOf(const wt::MessageLog& log, UINT message)
{
    std::vector<wt::MessageLog::Entry> out;
    for (const auto& e : log.entries())
        if (e.message == message)
            out.push_back(e);
    return out;
}

class MenuLoop : public ::testing::Test {
protected:
    wt::HeadlessDesktop desk{1024, 768};
    TestWindow owner{"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 600, 500}};
    HMENU frame = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_FRAME));
    HMENU file = GetSubMenu(frame, 0);
    HMENU view = GetSubMenu(frame, 2);

    void SetUp() override
    {
        wt::pump_until_idle();
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override
    {
        if (IsMenu(frame) && GetMenu(owner) != frame)
            DestroyMenu(frame);
    }
};

} // namespace

TEST_F(MenuLoop, AnItemChosenWithTheMouse)
{
    wt::MessageLog log(owner);
    clickItemWhenShown(owner, file, 1);
    EXPECT_TRUE(TrackPopupMenu(file, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, 300, 200, 0, owner, nullptr));
    wt::pump_until_idle();

    EXPECT_EQ(log.messages(kMenuMessages),
              (Msgs{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
                    WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND}))
        << log.text(kMenuMessages);
    auto enter = entriesOf(log, WM_ENTERMENULOOP);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].wParam, WPARAM(TRUE));  // TrackPopupMenu, not the bar
    auto init = entriesOf(log, WM_INITMENUPOPUP);
    EXPECT_EQ(init[0].wParam, WPARAM(file));
    EXPECT_EQ(init[0].lParam, MAKELPARAM(0, FALSE));
    auto select = entriesOf(log, WM_MENUSELECT);
    ASSERT_EQ(select.size(), 2u);
    EXPECT_EQ(select[0].wParam, MAKEWPARAM(ID_FILE_OPEN, MF_HILITE | MF_MOUSESELECT));
    EXPECT_EQ(select[0].lParam, LPARAM(file));
    EXPECT_EQ(select[1].wParam, MAKEWPARAM(0, 0xFFFF));  // the menu closed
    EXPECT_EQ(select[1].lParam, 0);
    auto command = entriesOf(log, WM_COMMAND);
    EXPECT_EQ(command[0].wParam, MAKEWPARAM(ID_FILE_OPEN, 0));
}

TEST_F(MenuLoop, ADisabledItemIsNotChosen)
{
    wt::MessageLog log(owner);
    clickItemWhenShown(owner, file, 2);  // Save is grayed
    wt::inject::key(VK_ESCAPE);
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), 0);
    wt::pump_until_idle();
    EXPECT_FALSE(log.contains(WM_COMMAND));
}

TEST_F(MenuLoop, ItemsChosenWithTheKeyboard)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        HMENU menu;
        int expected;
    } cases[] = {
        {"down twice and Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, file, ID_FILE_OPEN},
        {"up wraps to the last item", {VK_UP, VK_RETURN}, file, ID_FILE_EXIT},
        {"End, then up over the separator", {VK_END, VK_UP, VK_UP, VK_RETURN}, file, ID_FILE_OPEN},
        {"a mnemonic chooses at once", {'X'}, file, ID_FILE_EXIT},
        {"into a submenu with the right arrow", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, view,
         ID_VIEW_LARGE},
        {"a mnemonic opens a submenu", {'I', 'S'}, view, ID_VIEW_SMALL},
        {"left closes the submenu again", {'I', VK_LEFT, VK_UP, VK_UP, VK_RETURN}, view, ID_VIEW_TOOLBAR},
        {"Enter on a grayed item does nothing", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, file, 0},
        {"Escape cancels", {VK_DOWN, VK_ESCAPE}, file, 0},
        {"Alt cancels", {VK_DOWN, VK_MENU}, file, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k : c.keys)
            wt::inject::key(k);
        EXPECT_EQ(TrackPopupMenu(c.menu, TPM_RETURNCMD | TPM_NONOTIFY, 300, 200, 0, owner, nullptr),
                  c.expected);
        wt::pump_until_idle();
    }
}

TEST_F(MenuLoop, TheKeyboardOrderOfASubmenu)
{
    wt::MessageLog log(owner);
    for (int k : {int('I'), int(VK_DOWN), int(VK_RETURN)})
        wt::inject::key(k);
    EXPECT_TRUE(TrackPopupMenu(view, 0, 300, 200, 0, owner, nullptr));
    wt::pump_until_idle();
    // Icons is the third item of View: its submenu says so when it opens.
    auto init = entriesOf(log, WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1].wParam, WPARAM(GetSubMenu(view, 2)));
    EXPECT_EQ(init[1].lParam, MAKELPARAM(2, FALSE));
    EXPECT_EQ(entriesOf(log, WM_UNINITMENUPOPUP).size(), 2u);
    auto command = entriesOf(log, WM_COMMAND);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(LOWORD(command[0].wParam), ID_VIEW_LARGE);
    // The selections: the submenu's item by position, the commands by id.
    auto select = entriesOf(log, WM_MENUSELECT);
    ASSERT_GE(select.size(), 3u);
    EXPECT_EQ(select[0].wParam, MAKEWPARAM(2, MF_HILITE | MF_POPUP));
    EXPECT_EQ(select[1].wParam, MAKEWPARAM(ID_VIEW_SMALL, MF_HILITE));
    EXPECT_EQ(select[2].wParam, MAKEWPARAM(ID_VIEW_LARGE, MF_HILITE | MF_MENUBARBREAK));
}

TEST_F(MenuLoop, CancelledByAClickOutsideOrEndMenu)
{
    wt::MessageLog log(owner);
    wt::inject::click(POINT{20, 700});
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), 0);
    wt::inject::then([] { EXPECT_TRUE(EndMenu()); });
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), 0);
    wt::pump_until_idle();
    EXPECT_FALSE(log.contains(WM_COMMAND));
    EXPECT_EQ(log.count(WM_EXITMENULOOP), 2u);
    EXPECT_FALSE(EndMenu());  // no menu left
}

TEST_F(MenuLoop, SubmenusOpenAfterTheShowDelay)
{
    UINT delay = 0;
    SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    ASSERT_GT(delay, 0u);
    HMENU icons = GetSubMenu(view, 2);
    // Where the items will be: the menu opens at the same place each time.
    RECT iconsItem{}, largeItem{}, unused{};
    wt::inject::then([&] {
        iconsItem = itemRect(owner, view, 2);
        EndMenu();
    });
    TrackPopupMenu(view, 0, 300, 200, 0, owner, nullptr);
    wt::inject::key('I');
    wt::inject::then([&] {
        largeItem = itemRect(owner, icons, 1);
        EndMenu();
    });
    TrackPopupMenu(view, 0, 300, 200, 0, owner, nullptr);

    wt::inject::move(center(iconsItem));
    wt::inject::then([&] { EXPECT_FALSE(GetMenuItemRect(owner, icons, 0, &unused)) << "open before the delay"; });
    wt::inject::wait(delay - 1);
    wt::inject::then([&] { EXPECT_FALSE(GetMenuItemRect(owner, icons, 0, &unused)) << "open before the delay"; });
    wt::inject::wait(1);
    wt::inject::then([&] { EXPECT_TRUE(GetMenuItemRect(owner, icons, 0, &unused)) << "not open after the delay"; });
    wt::inject::move(center(largeItem));
    wt::inject::click(center(largeItem));
    EXPECT_EQ(TrackPopupMenu(view, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), ID_VIEW_LARGE);
}

TEST_F(MenuLoop, TheMenuStaysOnTheWorkArea)
{
    struct Case {
        const char* what;
        UINT flags;
        POINT at;
        bool right;   // the menu's right edge at x (else its left edge)
        bool bottom;  // its bottom edge at y (else its top edge)
    } cases[] = {
        {"left and top", TPM_LEFTALIGN | TPM_TOPALIGN, {300, 200}, false, false},
        {"right and bottom", TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {300, 400}, true, true},
        {"flipped at the right edge", TPM_LEFTALIGN, {1020, 200}, true, false},
        {"flipped at the bottom", TPM_TOPALIGN, {300, 760}, false, true},
    };
    const int border = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT first{}, last{};
        wt::inject::then([&] {
            first = itemRect(owner, file, 0);
            last = itemRect(owner, file, GetMenuItemCount(file) - 1);
            EndMenu();
        });
        TrackPopupMenu(file, c.flags, c.at.x, c.at.y, 0, owner, nullptr);
        if (c.right)
            EXPECT_EQ(first.right + border, c.at.x);
        else
            EXPECT_EQ(first.left - border, c.at.x);
        if (c.bottom)
            EXPECT_EQ(last.bottom + border, c.at.y);
        else
            EXPECT_EQ(first.top - border, c.at.y);
    }
    // Centred on the point.
    RECT first{};
    wt::inject::then([&] {
        first = itemRect(owner, file, 0);
        EndMenu();
    });
    TrackPopupMenu(file, TPM_CENTERALIGN, 500, 300, 0, owner, nullptr);
    int width = first.right - first.left + 2 * border;
    EXPECT_NEAR(first.left - border, 500 - width / 2, 1);
}

TEST_F(MenuLoop, OwnerDrawnItemsAskTheOwner)
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_OWNERDRAW, 51, reinterpret_cast<LPCSTR>(uintptr_t(0xA1)));
    AppendMenu(menu, MF_OWNERDRAW, 52, reinterpret_cast<LPCSTR>(uintptr_t(0xA2)));
    std::vector<UINT> measured, drawn;
    owner.on(WM_MEASUREITEM, [&](HWND, UINT, WPARAM, LPARAM lp, LRESULT& result) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        EXPECT_EQ(mis->CtlType, UINT(ODT_MENU));
        measured.push_back(mis->itemID);
        mis->itemWidth = 80;
        mis->itemHeight = 20;
        result = TRUE;
        return true;
    });
    owner.on(WM_DRAWITEM, [&](HWND, UINT, WPARAM, LPARAM lp, LRESULT& result) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        EXPECT_EQ(dis->hwndItem, reinterpret_cast<HWND>(menu));
        EXPECT_EQ(dis->itemData, ULONG_PTR(dis->itemID == 51 ? 0xA1 : 0xA2));
        EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 20);
        drawn.push_back(dis->itemID);
        result = TRUE;
        return true;
    });
    // No text, so no mnemonic: the owner maps the key with WM_MENUCHAR.
    owner.on(WM_MENUCHAR, [&](HWND, UINT, WPARAM wp, LPARAM lp, LRESULT& result) {
        EXPECT_EQ(LOWORD(wp), 'b');
        EXPECT_EQ(HIWORD(wp), UINT(MF_POPUP));
        EXPECT_EQ(lp, LPARAM(menu));
        result = MAKELRESULT(1, MNC_EXECUTE);
        return true;
    });
    wt::inject::key('B');
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), 52);
    EXPECT_EQ(measured, (std::vector<UINT>{51, 52}));
    EXPECT_FALSE(drawn.empty());
    DestroyMenu(menu);
}

TEST_F(MenuLoop, EveryMessageOfTheLoopPassesTheMessageFilter)
{
    static std::vector<int> codes;
    codes.clear();
    HHOOK hook = SetWindowsHookEx(
        WH_MSGFILTER,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            codes.push_back(code);
            return CallNextHookEx(nullptr, code, wp, lp);
        },
        nullptr, GetCurrentThreadId());
    wt::inject::key(VK_ESCAPE);
    TrackPopupMenu(file, TPM_RETURNCMD, 300, 200, 0, owner, nullptr);
    UnhookWindowsHookEx(hook);
    ASSERT_FALSE(codes.empty());
    for (int code : codes)
        EXPECT_EQ(code, MSGF_MENU);
}

TEST_F(MenuLoop, OneMenuAtATime)
{
    BOOL nested = TRUE;
    wt::inject::then([&] {
        nested = TrackPopupMenu(view, 0, 10, 10, 0, owner, nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_POPUP_ALREADY_ACTIVE));
    });
    wt::inject::key(VK_ESCAPE);
    TrackPopupMenu(file, 0, 300, 200, 0, owner, nullptr);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 300, 200, 0, owner, nullptr));
}

// -- the menu bar ------------------------------------------------------------------------------

TEST_F(MenuLoop, TheMenuBarTakesRoomFromTheClientArea)
{
    RECT before{}, after{};
    GetClientRect(owner, &before);
    ASSERT_TRUE(SetMenu(owner, frame));
    EXPECT_EQ(GetMenu(owner), frame);
    GetClientRect(owner, &after);
    EXPECT_EQ((before.bottom - before.top) - (after.bottom - after.top), GetSystemMetrics(SM_CYMENU));

    RECT edit = itemRect(owner, frame, 1);
    EXPECT_EQ(SendMessage(owner, WM_NCHITTEST, 0, MAKELPARAM(center(edit).x, center(edit).y)), HTMENU);
    EXPECT_EQ(MenuItemFromPoint(owner, frame, center(edit)), 1);
    // Help is right-justified: at the bar's right end.
    RECT help = itemRect(owner, frame, 3);
    RECT window{};
    GetWindowRect(owner, &window);
    EXPECT_GT(help.left, (window.left + window.right) / 2);

    // Items added later show after DrawMenuBar; a narrow window wraps the bar.
    AppendMenu(frame, MF_STRING, 77, "&Extra");
    DrawMenuBar(owner);
    EXPECT_TRUE(GetMenuItemRect(owner, frame, 4, &edit));
    SetWindowPos(owner, nullptr, 0, 0, 120, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT narrow{};
    GetClientRect(owner, &narrow);
    RECT frameRect{};
    GetWindowRect(owner, &frameRect);
    RECT last = itemRect(owner, frame, 4);
    EXPECT_GT(last.top, itemRect(owner, frame, 0).top);  // on a second line
    EXPECT_TRUE(SetMenu(owner, nullptr));
    EXPECT_EQ(GetMenu(owner), nullptr);
}

TEST_F(MenuLoop, TheBarOpensItsPopupsWithTheMouse)
{
    ASSERT_TRUE(SetMenu(owner, frame));
    wt::pump_until_idle();
    wt::MessageLog log(owner);
    HMENU edit = GetSubMenu(frame, 1);
    POINT bar = center(itemRect(owner, frame, 1));
    wt::inject::move(bar);
    wt::inject::click(bar);
    clickItemWhenShown(owner, edit, 3);  // Copy
    wt::pump_until_idle();

    // The press on the bar reaches the window as SC_MOUSEMENU first.
    EXPECT_EQ(log.messages(kMenuMessages),
              (Msgs{WM_SYSCOMMAND, WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT,
                    WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND}))
        << log.text(kMenuMessages);
    EXPECT_EQ(entriesOf(log, WM_SYSCOMMAND)[0].wParam & 0xFFF0, WPARAM(SC_MOUSEMENU));
    EXPECT_EQ(entriesOf(log, WM_ENTERMENULOOP)[0].wParam, WPARAM(FALSE));
    EXPECT_EQ(entriesOf(log, WM_INITMENU)[0].wParam, WPARAM(frame));
    auto init = entriesOf(log, WM_INITMENUPOPUP);
    EXPECT_EQ(init[0].wParam, WPARAM(edit));
    EXPECT_EQ(init[0].lParam, MAKELPARAM(1, FALSE));
    EXPECT_EQ(LOWORD(entriesOf(log, WM_COMMAND)[0].wParam), ID_EDIT_COPY);
}

TEST_F(MenuLoop, TheBarFromTheKeyboard)
{
    ASSERT_TRUE(SetMenu(owner, frame));
    SetFocus(owner);
    wt::pump_until_idle();
    wt::MessageLog log(owner);
    // Alt+E opens Edit; Right moves to View; down to Status Bar.
    wt::inject::chord({VK_MENU}, 'E');
    wt::inject::key(VK_RIGHT);
    wt::inject::key(VK_DOWN);
    wt::inject::key(VK_RETURN);
    wt::pump_until_idle();
    auto command = entriesOf(log, WM_COMMAND);
    ASSERT_EQ(command.size(), 1u) << log.text(kMenuMessages);
    EXPECT_EQ(LOWORD(command[0].wParam), ID_VIEW_STATUS);

    // F10 selects the bar; Escape leaves it again.
    log.clear();
    wt::inject::key(VK_F10);
    wt::inject::key(VK_ESCAPE);
    wt::pump_until_idle();
    EXPECT_EQ(log.count(WM_ENTERMENULOOP), 1u) << log.text(kMenuMessages);
    EXPECT_EQ(log.count(WM_EXITMENULOOP), 1u);
    EXPECT_FALSE(log.contains(WM_COMMAND));
}

TEST_F(MenuLoop, TheSystemMenu)
{
    HMENU system = GetSystemMenu(owner, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetSystemMenu(owner, FALSE), system);  // the window's own copy
    EXPECT_NE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(GetMenuDefaultItem(system, FALSE, 0), UINT(SC_CLOSE));
    TestWindow other;
    EXPECT_NE(GetSystemMenu(other, FALSE), system);

    // The window keeps itself: SC_CLOSE is taken here, the rest goes on.
    owner.on(WM_SYSCOMMAND, [](HWND, UINT, WPARAM wp, LPARAM, LRESULT&) { return (wp & 0xFFF0) == SC_CLOSE; });
    SetFocus(owner);
    wt::pump_until_idle();
    wt::MessageLog log(owner);
    wt::inject::chord({VK_MENU}, VK_SPACE);
    wt::inject::key('C');
    wt::pump_until_idle();
    auto init = entriesOf(log, WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u) << log.text(kMenuMessages);
    EXPECT_EQ(init[0].lParam, MAKELPARAM(0, TRUE));
    auto sys = entriesOf(log, WM_SYSCOMMAND);
    ASSERT_EQ(sys.size(), 2u);  // SC_KEYMENU that opened it, then the choice
    EXPECT_EQ(sys[0].wParam & 0xFFF0, WPARAM(SC_KEYMENU));
    EXPECT_EQ(sys[1].wParam, WPARAM(SC_CLOSE));

    EXPECT_EQ(GetSystemMenu(owner, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(system));  // reverted: the copy is gone
}

TEST_F(MenuLoop, AScreenshotOfAnOpenMenu)
{
    ASSERT_TRUE(SetMenu(owner, frame));
    wt::pump_until_idle();
    RECT item{};
    wt::inject::chord({VK_MENU}, 'F');
    wt::inject::then([&] {
        item = itemRect(owner, file, 0);
        // The selected item is drawn on the highlight colour, the others on
        // the menu colour.
        EXPECT_EQ(wt::screen_pixel(POINT{item.left + 2, item.top + 2}), GetSysColor(COLOR_HIGHLIGHT));
        RECT exit = itemRect(owner, file, 4);
        EXPECT_EQ(wt::screen_pixel(POINT{exit.right - 2, exit.top + 2}), GetSysColor(COLOR_MENU));
        desk.screenshot(::testing::TempDir() + "menu-open.png");
        EndMenu();
    });
    wt::pump_until_idle();
}

TEST_F(MenuLoop, AWindowTakesItsMenuBarWithIt)
{
    TestWindow other{"Other"};
    HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_FRAME));
    ASSERT_TRUE(SetMenu(other, bar));
    HMENU popup = GetSubMenu(bar, 0);
    DestroyWindow(other);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(popup));
}

// F1 in a menu asks the owner for help on the highlighted item, and the
// menu stays open for the user to go on; Ctrl+F1 asks nothing.
TEST_F(MenuLoop, F1AsksTheOwnerForHelpOnTheHighlightedItem)
{
    std::vector<HELPINFO> asked;
    owner.on(WM_HELP, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
        r = TRUE;
        return true;
    });
    wt::inject::key(VK_DOWN);
    wt::inject::key(VK_DOWN);
    wt::inject::key(VK_F1);
    wt::inject::chord({VK_CONTROL}, VK_F1);
    wt::inject::key(VK_RETURN);
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 300, 200, 0, owner, nullptr), ID_FILE_OPEN);
    wt::pump_until_idle();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].cbSize, sizeof(HELPINFO));
    EXPECT_EQ(asked[0].iContextType, HELPINFO_MENUITEM);
    EXPECT_EQ(asked[0].iCtrlId, ID_FILE_OPEN);
    EXPECT_EQ(asked[0].hItemHandle, HANDLE(file));
}
