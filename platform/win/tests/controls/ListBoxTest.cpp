// LISTBOX: items and sorting, the three selection kinds by mouse and
// keyboard, notifications, owner drawing, geometry and scrolling.
#include "ControlFixture.h"

#include "testsupport/TestSupport.h"

#include <sys/stat.h>

#include <fstream>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class ListBox : public ControlTest {
protected:
    HWND list(DWORD style, std::initializer_list<const char*> items = {}, RECT r = {20, 20, 220, 220}, int id = 100)
    {
        HWND h = make(WC_LISTBOX, "", style | WS_VSCROLL | WS_TABSTOP, r, id, WS_EX_CLIENTEDGE);
        for (const char* s : items)
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return h;
    }
    // The middle of an item, in the list's client coordinates.
    static POINT at(HWND h, int index)
    {
        RECT r{};
        SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static std::vector<int> selected(HWND h)
    {
        int buffer[64];
        LRESULT n = SendMessage(h, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(buffer));
        return std::vector<int>(buffer, buffer + std::max<LRESULT>(n, 0));
    }
    static std::string text(HWND h, int index)
    {
        char buffer[256] = {};
        SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

using Ints = std::vector<int>;

} // namespace

TEST_F(ListBox, ItemsAreAddedInsertedFoundAndRemoved)
{
    HWND h = list(0, {"one", "two", "three"});
    EXPECT_EQ(send(h, LB_GETCOUNT), 3);
    EXPECT_EQ(send(h, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("one and a half")), 1);
    EXPECT_EQ(send(h, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 4);
    EXPECT_EQ(text(h, 1), "one and a half");
    EXPECT_EQ(send(h, LB_GETTEXTLEN, 2), 3);
    EXPECT_EQ(send(h, LB_GETTEXTLEN, 9), LB_ERR);
    EXPECT_EQ(send(h, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ONE")), 0);
    EXPECT_EQ(send(h, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("one")), 1) << "searches after the start, wrapping";
    EXPECT_EQ(send(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("THREE")), 3);
    EXPECT_EQ(send(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("thr")), LB_ERR);
    send(h, LB_SETITEMDATA, 2, 42);
    EXPECT_EQ(send(h, LB_GETITEMDATA, 2), 42);
    EXPECT_EQ(send(h, LB_DELETESTRING, 0), 4);
    EXPECT_EQ(text(h, 0), "one and a half");
    EXPECT_EQ(send(h, LB_DELETESTRING, 7), LB_ERR);
    EXPECT_EQ(send(h, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    send(h, LB_RESETCONTENT);
    EXPECT_EQ(send(h, LB_GETCOUNT), 0);
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBox, SortedListsOrderWithoutRegardToCase)
{
    HWND h = list(LBS_SORT, {"pear", "Apple", "banana", "apple", "\xC3\x89" "clair", "cherry"});
    std::vector<std::string> order;
    for (int i = 0; i < send(h, LB_GETCOUNT); ++i)
        order.push_back(text(h, i));
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "apple", "banana", "cherry", "pear", "\xC3\x89" "clair"}));
    EXPECT_EQ(send(h, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0) << "LB_INSERTSTRING never sorts";
}

TEST_F(ListBox, SingleSelectionReportsTheUsersChangesOnly)
{
    HWND h = list(LBS_NOTIFY, {"a", "b", "c", "d"});
    send(h, LB_SETCURSEL, 1);
    EXPECT_EQ(send(h, LB_GETCURSEL), 1);
    EXPECT_EQ(codes(), Codes{}) << "LB_SETCURSEL tells nobody";
    EXPECT_EQ(send(h, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(h, LB_SETSEL, TRUE, 1), LB_ERR) << "LB_SETSEL is for the multiple kinds";

    inject::click(h, at(h, 2));
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 2);
    EXPECT_EQ(codes(), (Codes{LBN_SETFOCUS, LBN_SELCHANGE}));
    clear();
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);  // already at the end: no change, no report
    inject::key(VK_HOME);
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 0);
    EXPECT_EQ(codes(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE}));
    clear();
    inject::wait(1000);
    inject::double_click(h, at(h, 1));
    pump();
    EXPECT_EQ(codes(), (Codes{LBN_SELCHANGE, LBN_DBLCLK}));

    // Without LBS_NOTIFY only the focus is reported.
    HWND quiet = list(0, {"a", "b"}, {240, 20, 400, 120}, 101);
    inject::click(quiet, at(quiet, 1));
    pump();
    EXPECT_EQ(codes(101), (Codes{LBN_SETFOCUS}));
    EXPECT_EQ(send(quiet, LB_GETCURSEL), 1);
}

TEST_F(ListBox, MultipleSelectionTogglesWithClicksAndSpace)
{
    HWND h = list(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d", "e"});
    inject::click(h, at(h, 1));
    inject::click(h, at(h, 3));
    inject::click(h, at(h, 1));
    pump();
    EXPECT_EQ(selected(h), Ints{3});
    EXPECT_EQ(send(h, LB_GETCARETINDEX), 1);
    clear();
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    inject::key(VK_SPACE);
    pump();
    EXPECT_EQ(send(h, LB_GETCARETINDEX), 3);
    EXPECT_EQ(selected(h), Ints{}) << "Space toggled item 3 off";
    EXPECT_EQ(codes(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE})) << "every arrow reports";
    EXPECT_EQ(send(h, LB_GETCURSEL), 3) << "the caret, for the multiple kinds";
    EXPECT_EQ(send(h, LB_SETCURSEL, 1), LB_ERR);
}

TEST_F(ListBox, ExtendedSelectionWithShiftAndCtrl)
{
    HWND h = list(LBS_EXTENDEDSEL | LBS_NOTIFY, {"a", "b", "c", "d", "e", "f", "g"});
    inject::click(h, at(h, 1));
    pump();
    EXPECT_EQ(selected(h), Ints{1});
    // Shift+click: the range from the anchor, nothing else.
    inject::key_down(VK_SHIFT);
    inject::click(h, at(h, 4));
    inject::key_up(VK_SHIFT);
    pump();
    EXPECT_EQ(selected(h), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(send(h, LB_GETANCHORINDEX), 1);
    EXPECT_EQ(send(h, LB_GETCARETINDEX), 4);
    // Ctrl+click: one item toggles, the others stay; it becomes the anchor.
    inject::key_down(VK_CONTROL);
    inject::click(h, at(h, 2));
    inject::click(h, at(h, 6));
    inject::key_up(VK_CONTROL);
    pump();
    EXPECT_EQ(selected(h), (Ints{1, 3, 4, 6}));
    EXPECT_EQ(send(h, LB_GETANCHORINDEX), 6);
    // Shift+Up extends from the anchor; Ctrl+arrows move only the caret.
    inject::chord({VK_SHIFT}, VK_UP);
    inject::chord({VK_SHIFT}, VK_UP);
    pump();
    EXPECT_EQ(selected(h), (Ints{4, 5, 6}));
    inject::chord({VK_CONTROL}, VK_UP);
    inject::chord({VK_CONTROL}, VK_UP);
    pump();
    EXPECT_EQ(send(h, LB_GETCARETINDEX), 2);
    EXPECT_EQ(selected(h), (Ints{4, 5, 6}));
    inject::chord({VK_CONTROL}, VK_SPACE);
    pump();
    EXPECT_EQ(selected(h), (Ints{2, 4, 5, 6}));
    // A plain arrow selects just where it lands.
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(selected(h), (Ints{3}));
    EXPECT_EQ(send(h, LB_GETANCHORINDEX), 3);
    // A drag selects from where it started.
    inject::wait(1000);
    inject::drag(h, at(h, 0), at(h, 2));
    pump();
    EXPECT_EQ(selected(h), (Ints{0, 1, 2}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBox, RangeMessagesOfTheMultipleKinds)
{
    HWND h = list(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    send(h, LB_SELITEMRANGEEX, 1, 4);
    EXPECT_EQ(selected(h), (Ints{1, 2, 3, 4}));
    send(h, LB_SELITEMRANGEEX, 3, 2);  // backwards: deselects 2..3
    EXPECT_EQ(selected(h), (Ints{1, 4}));
    send(h, LB_SELITEMRANGE, TRUE, MAKELPARAM(5, 5));
    EXPECT_EQ(send(h, LB_GETSELCOUNT), 3);
    send(h, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(send(h, LB_GETSELCOUNT), 0);
    send(h, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(send(h, LB_GETSELCOUNT), 6);
    EXPECT_EQ(send(h, LB_GETSEL, 2), 1);
    EXPECT_EQ(send(h, LB_GETSEL, 9), LB_ERR);
    // An anchor and a caret set by message are where Shift goes on from.
    send(h, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(send(h, LB_SETANCHORINDEX, 4), 0);
    EXPECT_EQ(send(h, LB_SETCARETINDEX, 4, FALSE), 0);
    EXPECT_EQ(send(h, LB_SETANCHORINDEX, 9), LB_ERR);
    EXPECT_EQ(send(h, LB_SETCARETINDEX, 9, FALSE), LB_ERR);
    EXPECT_EQ(send(h, LB_GETANCHORINDEX), 4);
    SetFocus(h);
    inject::chord({VK_SHIFT}, VK_UP);
    pump();
    EXPECT_EQ(selected(h), (Ints{3, 4}));
    inject::key_down(VK_SHIFT);
    inject::click(h, at(h, 1));
    inject::key_up(VK_SHIFT);
    pump();
    EXPECT_EQ(selected(h), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(send(h, LB_GETANCHORINDEX), 4);
    HWND single = list(0, {"a"}, {240, 20, 400, 120}, 101);
    EXPECT_EQ(send(single, LB_GETSELCOUNT), LB_ERR);
    EXPECT_EQ(send(single, LB_SELITEMRANGEEX, 0, 0), LB_ERR);
}

TEST_F(ListBox, NoSelectionListOnlyMovesItsCaret)
{
    HWND h = list(LBS_NOSEL | LBS_NOTIFY, {"a", "b", "c"});
    inject::click(h, at(h, 1));
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(h, LB_SETCURSEL, 1), LB_ERR);
}

TEST_F(ListBox, GeometryItemFromPointAndScrolling)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("item " + std::to_string(i));
    HWND h = list(LBS_NOTIFY);
    for (auto& n : names)
        send(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    int height = static_cast<int>(send(h, LB_GETITEMHEIGHT, 0));
    EXPECT_GT(height, 8);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.bottom % height, 0) << "cut to a whole number of items";
    RECT r{};
    EXPECT_EQ(send(h, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(r.top, 3 * height);
    EXPECT_EQ(r.bottom, 4 * height);
    LRESULT hit = send(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 3 * height + 2));
    EXPECT_EQ(LOWORD(hit), 3);
    EXPECT_EQ(HIWORD(hit), 0);
    hit = send(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, client.bottom + 30));
    EXPECT_EQ(HIWORD(hit), 1) << "outside the client area";

    send(h, LB_SETTOPINDEX, 10);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 10);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 10);
    send(h, LB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, -height) << "the rectangle of an item scrolled away";
    send(h, LB_SETTOPINDEX, 39);
    int visible = client.bottom / height;
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 40 - visible) << "no empty space after the last item";
    send(h, WM_VSCROLL, SB_TOP);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 0);
    send(h, LB_SETCURSEL, 30);
    EXPECT_LE(send(h, LB_GETTOPINDEX), 30);
    EXPECT_GT(send(h, LB_GETTOPINDEX) + visible, 30) << "LB_SETCURSEL brings the item into view";
    send(h, LB_SETCURSEL, 5);
    SetFocus(h);
    inject::key(VK_NEXT);
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 5 + visible - 1) << "a page less one item";
}

TEST_F(ListBox, MultiColumnListsFlowDownThenAcross)
{
    HWND h = make(WC_LISTBOX, "", LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL, {20, 20, 320, 120}, 100);
    for (int i = 0; i < 20; ++i)
        send(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("n" + std::to_string(i)).c_str()));
    send(h, LB_SETCOLUMNWIDTH, 60);
    int height = static_cast<int>(send(h, LB_GETITEMHEIGHT, 0));
    RECT client{};
    GetClientRect(h, &client);
    int rows = client.bottom / height;
    RECT r{};
    send(h, LB_GETITEMRECT, rows + 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, height);
    EXPECT_EQ(send(h, LB_GETLISTBOXINFO), rows);
    send(h, LB_SETCURSEL, 0);
    SetFocus(h);
    inject::key(VK_RIGHT);
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), rows) << "Right moves a whole column";
    // The horizontal wheel scrolls by columns (once they overflow).
    for (int i = 20; i < 60; ++i)
        send(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("n" + std::to_string(i)).c_str()));
    send(h, LB_SETTOPINDEX, 0);
    rows = static_cast<int>(send(h, LB_GETLISTBOXINFO));  // the scroll bar took a row
    inject::hwheel(h, {10, 10}, WHEEL_DELTA);
    pump();
    EXPECT_EQ(send(h, LB_GETTOPINDEX), rows);
    inject::hwheel(h, {10, 10}, -WHEEL_DELTA);
    pump();
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 0);
}

TEST_F(ListBox, OwnerDrawnFixedListMeasuresOnceAndDrawsEachItem)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    on(WM_MEASUREITEM, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        measured.push_back(*mis);
        mis->itemHeight = 20;
        r = TRUE;
        return true;
    });
    HWND h = list(LBS_OWNERDRAWFIXED, {}, {20, 20, 220, 220}, 7);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[0].CtlID, 7u);
    EXPECT_EQ(send(h, LB_GETITEMHEIGHT, 0), 20);
    for (ULONG_PTR data : {11, 22, 33})
        send(h, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    EXPECT_EQ(send(h, LB_GETITEMDATA, 1), 22) << "without LBS_HASSTRINGS the item is its data";
    ULONG_PTR copied = 0;
    EXPECT_EQ(send(h, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&copied)), static_cast<LRESULT>(sizeof copied));
    EXPECT_EQ(copied, 33u);
    clear();
    pump();
    std::vector<UINT> items;
    for (const DRAWITEMSTRUCT& d : drawn())
        if (d.itemAction == ODA_DRAWENTIRE)
            items.push_back(d.itemID);
    EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2}));
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn().back().rcItem.top, 40);
    EXPECT_EQ(drawn().back().itemData, 33u);
    clear();
    send(h, LB_SETCURSEL, 1);
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn().back().itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_TRUE(drawn().back().itemState & ODS_SELECTED);
}

TEST_F(ListBox, OwnerDrawnItemsAreComparedAndTheirDeletionReported)
{
    std::vector<std::pair<ULONG_PTR, ULONG_PTR>> compared;
    on(WM_COMPAREITEM, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
        compared.push_back({c->itemData1, c->itemData2});
        EXPECT_EQ(c->itemID1, static_cast<UINT>(-1));
        r = c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
        return true;
    });
    std::vector<ULONG_PTR> deleted;
    on(WM_DELETEITEM, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(l)->itemData);
        r = TRUE;
        return true;
    });
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_SORT);
    for (ULONG_PTR data : {30, 10, 20})
        send(h, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    EXPECT_FALSE(compared.empty());
    EXPECT_EQ(send(h, LB_GETITEMDATA, 0), 10);
    EXPECT_EQ(send(h, LB_GETITEMDATA, 1), 20);
    EXPECT_EQ(send(h, LB_GETITEMDATA, 2), 30);
    send(h, LB_DELETESTRING, 1);
    EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{20}));
    DestroyWindow(h);
    EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{20, 30, 10}));

    // A list of strings reports only items that carry data.
    deleted.clear();
    HWND strings = list(0, {"a", "b"}, {240, 20, 400, 120}, 101);
    send(strings, LB_SETITEMDATA, 1, 99);
    send(strings, LB_RESETCONTENT);
    EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{99}));
}

TEST_F(ListBox, VariableHeightsComeFromTheOwnerForEachItem)
{
    on(WM_MEASUREITEM, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        mis->itemHeight = 10 + 5 * mis->itemID;
        r = TRUE;
        return true;
    });
    HWND h = list(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, {"a", "b", "c", "d"});
    EXPECT_EQ(send(h, LB_GETITEMHEIGHT, 2), 20);
    RECT r{};
    send(h, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 10 + 15 + 20);
    EXPECT_EQ(r.bottom - r.top, 25);
    send(h, LB_SETITEMHEIGHT, 0, 40);
    send(h, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(send(h, LB_SETITEMHEIGHT, 0, 300), LB_ERR);
}

TEST_F(ListBox, KeyboardInputGoesToTheOwnerFirstWhenAsked)
{
    std::vector<WORD> keys;
    LRESULT answer = -2;
    on(WM_VKEYTOITEM, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT& r) {
        keys.push_back(LOWORD(w));
        r = answer;
        return true;
    });
    HWND h = list(LBS_WANTKEYBOARDINPUT, {"a", "b", "c", "d"});
    send(h, LB_SETCURSEL, 0);
    SetFocus(h);
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(keys, (std::vector<WORD>{VK_DOWN}));
    EXPECT_EQ(send(h, LB_GETCURSEL), 0) << "-2: the owner did it all";
    answer = 2;  // act on item 2
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 3);
    answer = -1;
    inject::key(VK_HOME);
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 0);

    // An owner-drawn list without strings asks about characters too.
    std::vector<WORD> chars;
    on(WM_CHARTOITEM, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT& r) {
        chars.push_back(LOWORD(w));
        r = 1;
        return true;
    });
    HWND drawn = list(LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED, {}, {240, 20, 400, 200}, 101);
    for (ULONG_PTR d : {1, 2, 3})
        send(drawn, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    SetFocus(drawn);
    answer = -1;
    inject::type("x");
    pump();
    EXPECT_EQ(chars, (std::vector<WORD>{'x'}));
    EXPECT_EQ(send(drawn, LB_GETCURSEL), 1) << "the item the owner named";
}

TEST_F(ListBox, TypingFindsItemsByTheirBeginning)
{
    HWND h = list(LBS_SORT, {"apple", "banana", "blueberry", "cherry", "\xC3\xA9pice"});
    SetFocus(h);
    inject::type("b");
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 1);
    inject::type("b");  // the same letter again: the next item it starts
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 2);
    inject::wait(2000);
    inject::type("ch");
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 3);
    inject::wait(2000);
    inject::type("\xC3\x89");  // É finds é
    pump();
    EXPECT_EQ(send(h, LB_GETCURSEL), 4);
}

TEST_F(ListBox, TabStopsNeedTheirStyle)
{
    HWND plain = list(0, {"a\tb"}, {20, 20, 220, 120}, 1);
    HWND tabbed = list(LBS_USETABSTOPS, {"a\tb"}, {240, 20, 440, 120}, 2);
    int stop = 60;
    EXPECT_FALSE(send(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
    EXPECT_TRUE(send(tabbed, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
    send(tabbed, LB_SETHORIZONTALEXTENT, 500);
    EXPECT_EQ(send(tabbed, LB_GETHORIZONTALEXTENT), 500);
}

TEST_F(ListBox, NoDataListsKeepOnlyACount)
{
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_NODATA);
    EXPECT_EQ(send(h, LB_SETCOUNT, 1000), 0);
    EXPECT_EQ(send(h, LB_GETCOUNT), 1000);
    EXPECT_EQ(send(h, LB_ADDSTRING, 0, 5), LB_ERR);
    HWND strings = list(0, {}, {240, 20, 400, 120}, 101);
    EXPECT_EQ(send(strings, LB_SETCOUNT, 10), LB_ERR);
    EXPECT_GE(send(strings, LB_INITSTORAGE, 100, 1000), 100);
}

TEST_F(ListBox, DirectoryListingAddsMatchingNamesAndFolders)
{
    testsupport::TempDir dir;
    for (const char* name : {"b.txt", "a.TXT", "c.dat", ".hidden.txt"})
        std::ofstream(dir.path() + "/" + name) << "x";
    std::string sub = dir.path() + "/sub";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    HWND h = list(LBS_SORT);
    std::string pattern = dir.path() + "/*.txt";
    LRESULT last = send(h, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(pattern.c_str()));
    std::vector<std::string> names;
    for (int i = 0; i < send(h, LB_GETCOUNT); ++i)
        names.push_back(text(h, i));
    EXPECT_EQ(names, (std::vector<std::string>{"[..]", "[sub]", "a.TXT", "b.txt"}));
    EXPECT_GE(last, 0);
    EXPECT_EQ(send(h, LB_DIR, 0, reinterpret_cast<LPARAM>("/no/such/folder/*")), LB_ERR);
}

TEST_F(ListBox, ScrollBarsComeAndGoUnlessTheyMayNot)
{
    HWND comes = list(0, {"a", "b"}, {20, 20, 220, 120}, 1);
    HWND stays = list(LBS_DISABLENOSCROLL, {"a", "b"}, {240, 20, 440, 120}, 2);
    EXPECT_FALSE(GetWindowLong(comes, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll: no bar";
    EXPECT_TRUE(GetWindowLong(stays, GWL_STYLE) & WS_VSCROLL);
    for (int i = 0; i < 20; ++i)
        send(comes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
    EXPECT_TRUE(GetWindowLong(comes, GWL_STYLE) & WS_VSCROLL);
    send(comes, LB_RESETCONTENT);
    EXPECT_FALSE(GetWindowLong(comes, GWL_STYLE) & WS_VSCROLL);

    HWND wide = make(WC_LISTBOX, "", WS_HSCROLL | LBS_NOINTEGRALHEIGHT, {20, 140, 220, 240}, 3);
    send(wide, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("wide item"));
    send(wide, LB_SETHORIZONTALEXTENT, 500);
    EXPECT_TRUE(GetWindowLong(wide, GWL_STYLE) & WS_HSCROLL);
    send(wide, WM_HSCROLL, SB_PAGERIGHT);
    RECT r{};
    send(wide, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_LT(r.left, 0);
    EXPECT_EQ(r.right - r.left, 500);
    // The horizontal wheel scrolls it back, by characters.
    int before = r.left;
    inject::hwheel(wide, {10, 10}, -WHEEL_DELTA);
    pump();
    send(wide, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_GT(r.left, before);
}
