// COMBOBOX: the notifications in Windows order for the mouse, the keyboard
// and cancelling; the editable kinds and their edit; the simple kind; the
// drop-down list's place and size; owner drawing.
#include "ControlFixture.h"

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class ComboBox : public ControlTest {
protected:
    HWND combo(DWORD style, std::initializer_list<const char*> items = {"alpha", "beta", "gamma", "delta"},
               RECT r = {20, 20, 220, 200}, int id = 100)
    {
        HWND h = make(WC_COMBOBOX, "", style | WS_VSCROLL | WS_TABSTOP, r, id);
        for (const char* s : items)
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return h;
    }
    static COMBOBOXINFO info(HWND h)
    {
        COMBOBOXINFO i{};
        i.cbSize = sizeof i;
        EXPECT_TRUE(GetComboBoxInfo(h, &i));
        return i;
    }
    // The middle of an item of the open list, in the list's client coordinates.
    static POINT itemOf(HWND h, int index)
    {
        HWND list = info(h).hwndList;
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static POINT buttonOf(HWND h)
    {
        RECT b = info(h).rcButton;
        return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    static bool open(HWND h) { return SendMessage(h, CB_GETDROPPEDSTATE, 0, 0) != 0; }
};

} // namespace

TEST_F(ComboBox, ChoosingWithTheMouse)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    HWND list = info(h).hwndList;
    inject::click(h, {20, 8});
    pump();
    EXPECT_TRUE(open(h)) << "the release of the opening press leaves the list open";
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(codes(), (Codes{CBN_SETFOCUS, CBN_DROPDOWN}));
    clear();
    inject::click(list, itemOf(h, 2));
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(open(h));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(send(h, CB_GETCURSEL), 2);
    EXPECT_EQ(textOf(h), "gamma");
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(GetCapture(), nullptr);

    // Choosing the item already chosen changes nothing.
    inject::click(h, {20, 8});
    pump();
    clear();
    inject::click(list, itemOf(h, 2));
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_CLOSEUP}));

    // A press on the field, a drag into the list and a release on an item.
    clear();
    POINT field{20, 8};
    ClientToScreen(h, &field);
    POINT target = itemOf(h, 0);
    inject::move(field);
    inject::press();
    inject::then([&] {
        POINT p = itemOf(h, 0);
        ClientToScreen(list, &p);
        target = p;
    });
    inject::then([&] { inject::move(target); });
    inject::then([] { inject::release(); });
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(send(h, CB_GETCURSEL), 0);
}

TEST_F(ComboBox, HoveringOverTheOpenListChoosesNothing)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    send(h, CB_SETCURSEL, 0);
    HWND list = info(h).hwndList;
    inject::click(h, {20, 8});
    pump();
    inject::move(list, itemOf(h, 3));
    pump();
    EXPECT_EQ(send(list, LB_GETCURSEL), 3) << "the list shows the item under the mouse";
    EXPECT_EQ(send(h, CB_GETCURSEL), 0);
    clear();
    inject::key(VK_ESCAPE);
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(send(h, CB_GETCURSEL), 0);
}

TEST_F(ComboBox, KeyboardWithTheListOpenAndClosed)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    send(h, CB_SETCURSEL, 0);
    SetFocus(h);
    pump();
    clear();
    // Closed: each step is a selection ended and changed.
    inject::key(VK_DOWN);
    inject::key(VK_UP);
    inject::key(VK_UP);  // at the top already: nothing
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE}));
    clear();
    // Open: the moves change the selection at once, Enter ends it.
    inject::key(VK_F4);
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(send(h, CB_GETCURSEL), 2);
    clear();
    inject::chord({VK_MENU}, VK_DOWN);
    pump();
    EXPECT_TRUE(open(h));
    inject::chord({VK_MENU}, VK_UP);
    pump();
    EXPECT_FALSE(open(h));
    EXPECT_EQ(codes(), (Codes{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
    clear();
    // Typing selects by the beginning of the text.
    inject::type("d");
    pump();
    EXPECT_EQ(send(h, CB_GETCURSEL), 3);
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_SELCHANGE}));
}

TEST_F(ComboBox, ClickingOutsideOrLeavingCancels)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    HWND other = make(WC_BUTTON, "Other", BS_PUSHBUTTON, {300, 20, 380, 44}, 5);
    inject::click(h, {20, 8});
    pump();
    clear();
    inject::click(parent(), {500, 400});
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(open(h));
    EXPECT_EQ(GetFocus(), h) << "the click that closed the list went nowhere else";
    clear();
    send(h, CB_SHOWDROPDOWN, TRUE);
    SetFocus(other);
    pump();
    EXPECT_EQ(codes(100), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboBox, TheParentMayFillTheListWhenItOpens)
{
    HWND h = combo(CBS_DROPDOWNLIST, {});
    on(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT&) {
        if (HIWORD(w) == CBN_DROPDOWN && SendMessage(h, CB_GETCOUNT, 0, 0) == 0)
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("late"));
        return false;
    });
    send(h, CB_SHOWDROPDOWN, TRUE);
    EXPECT_EQ(send(h, CB_GETCOUNT), 1);
    EXPECT_TRUE(open(h));
    send(h, CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(open(h));
}

TEST_F(ComboBox, EditableKindTypesIntoItsEdit)
{
    HWND h = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = info(h).hwndItem;
    ASSERT_NE(edit, h);
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    inject::click(edit, {5, 5});
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SETFOCUS}));
    clear();
    inject::type("be");
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(textOf(h), "be");
    clear();
    // Down steps through the items and puts the text in the edit, selected.
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_SELCHANGE}));
    EXPECT_EQ(textOf(h), "alpha");
    DWORD start = 0;
    DWORD end = 0;
    send(h, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    send(h, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    send(h, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    clear();
    // Messages change the text without a word.
    send(h, CB_SETCURSEL, 2);
    EXPECT_EQ(textOf(h), "gamma");
    SetWindowText(h, "free text");
    EXPECT_EQ(textOf(h), "free text");
    EXPECT_EQ(codes(), Codes{});
    EXPECT_EQ(send(h, CB_LIMITTEXT, 4), TRUE);
    HWND fixed = combo(CBS_DROPDOWNLIST, {"x"}, {240, 20, 400, 200}, 101);
    EXPECT_EQ(send(fixed, CB_LIMITTEXT, 4), CB_ERR);
    EXPECT_EQ(send(fixed, CB_GETEDITSEL), CB_ERR);
    EXPECT_EQ(info(fixed).hwndItem, fixed);
}

TEST_F(ComboBox, TypingInTheEditFollowsInTheOpenList)
{
    HWND h = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = info(h).hwndItem;
    SetFocus(edit);
    inject::key(VK_F4);  // the edit hands it to the combo box
    pump();
    EXPECT_TRUE(open(h));
    clear();
    inject::type("ga");
    pump();
    EXPECT_EQ(send(info(h).hwndList, LB_GETCURSEL), 2);
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELENDOK,
                              CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(textOf(h), "gamma");
}

TEST_F(ComboBox, SimpleKindKeepsItsListOpenBelowTheField)
{
    HWND h = combo(CBS_SIMPLE);
    COMBOBOXINFO i = info(h);
    EXPECT_TRUE(GetWindowLong(i.hwndList, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(IsWindowVisible(i.hwndList));
    EXPECT_EQ(GetDlgCtrlID(i.hwndList), 1000);
    EXPECT_EQ(i.stateButton, static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
    RECT lr{};
    GetWindowRect(i.hwndList, &lr);
    RECT cr{};
    GetWindowRect(h, &cr);
    EXPECT_LE(cr.bottom - cr.top, 180) << "the simple kind keeps about the height it was given";
    EXPECT_GT(cr.bottom - cr.top, 150);
    EXPECT_EQ(lr.bottom, cr.bottom) << "cut to whole items, list and combo box alike";
    SendMessage(i.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&lr));
    inject::click(i.hwndList, {(lr.left + lr.right) / 2, (lr.top + lr.bottom) / 2});
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SETFOCUS, CBN_SELENDOK, CBN_SELCHANGE}));
    EXPECT_EQ(textOf(h), "beta");
    EXPECT_EQ(GetFocus(), i.hwndItem) << "the field keeps the focus";
    clear();
    inject::key(VK_DOWN);
    inject::wait(1000);
    inject::double_click(i.hwndList, {(lr.left + lr.right) / 2, (lr.top + lr.bottom) / 2});
    pump();
    EXPECT_EQ(codes(), (Codes{CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE, CBN_DBLCLK}));
    send(h, CB_SHOWDROPDOWN, TRUE);
    EXPECT_FALSE(open(h));
}

TEST_F(ComboBox, TheListDropsBelowTheFieldOrAboveIt)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    RECT field{};
    GetWindowRect(h, &field);
    EXPECT_EQ(field.bottom - field.top, static_cast<LONG>(send(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) + 6))
        << "the window keeps the height of its field";
    RECT dropped{};
    send(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.top, field.top);
    EXPECT_EQ(dropped.bottom, field.top + 180) << "the height asked for at creation";
    EXPECT_EQ(send(h, CB_SETDROPPEDWIDTH, 300), 300);
    send(h, CB_SHOWDROPDOWN, TRUE);
    HWND list = info(h).hwndList;
    RECT lr{};
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, field.bottom);
    EXPECT_EQ(lr.right - lr.left, 300);
    EXPECT_EQ(GetWindow(list, GW_OWNER), parent()) << "a popup owned by the combo box's window";
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL) << "the scroll bar style is the list's";
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & LBS_COMBOBOX);
    char cls[32] = {};
    GetClassName(list, cls, sizeof cls);
    EXPECT_STREQ(cls, "ComboLBox");
    send(h, CB_SHOWDROPDOWN, FALSE);

    // Near the bottom of the screen it opens upwards.
    MoveWindow(parent(), 100, 1024 - 120, 400, 100, TRUE);
    send(h, CB_SHOWDROPDOWN, TRUE);
    GetWindowRect(h, &field);
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom, field.top);
    send(h, CB_SHOWDROPDOWN, FALSE);

    // A new height for the window is a new height for the list.
    MoveWindow(h, 20, 20, 200, 300, TRUE);
    RECT after{};
    GetWindowRect(h, &after);
    send(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(after.bottom - after.top, field.bottom - field.top);
    EXPECT_EQ(dropped.bottom - dropped.top, 300);
    send(h, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30);
    GetWindowRect(h, &after);
    EXPECT_EQ(after.bottom - after.top, 36);
}

TEST_F(ComboBox, ExtendedInterfaceOpensWithDown)
{
    HWND h = combo(CBS_DROPDOWNLIST);
    send(h, CB_SETEXTENDEDUI, TRUE);
    EXPECT_TRUE(send(h, CB_GETEXTENDEDUI));
    SetFocus(h);
    inject::key(VK_F4);
    pump();
    EXPECT_FALSE(open(h));
    inject::key(VK_DOWN);
    pump();
    EXPECT_TRUE(open(h));
}

TEST_F(ComboBox, SortedItemsAndSearching)
{
    HWND h = combo(CBS_DROPDOWNLIST | CBS_SORT, {"pear", "apple", "Fig"});
    char text[32] = {};
    send(h, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Fig");
    EXPECT_EQ(send(h, CB_GETLBTEXTLEN, 2), 4);
    EXPECT_EQ(send(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("APPLE")), 0);
    EXPECT_EQ(send(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), 2);
    EXPECT_EQ(send(h, CB_GETCURSEL), 2);
    EXPECT_EQ(send(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zz")), CB_ERR);
    EXPECT_EQ(send(h, CB_GETCURSEL), 2);
    EXPECT_EQ(send(h, CB_SETCURSEL, 9), CB_ERR);
    EXPECT_EQ(send(h, CB_GETCURSEL), -1);
    send(h, CB_SETITEMDATA, 0, 77);
    EXPECT_EQ(send(h, CB_GETITEMDATA, 0), 77);
    send(h, CB_DELETESTRING, 0);
    EXPECT_EQ(send(h, CB_GETCOUNT), 2);
    send(h, CB_RESETCONTENT);
    EXPECT_EQ(send(h, CB_GETCOUNT), 0);
    EXPECT_EQ(codes(), Codes{});
}

TEST_F(ComboBox, OwnerDrawnComboBoxDrawsThroughItsParent)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    on(WM_MEASUREITEM, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        measured.push_back(*mis);
        mis->itemHeight = 18;
        r = TRUE;
        return true;
    });
    HWND h = combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {"one", "two"}, {20, 20, 220, 200}, 9);
    ASSERT_FALSE(measured.empty());
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[0].CtlID, 9u);
    EXPECT_EQ(send(h, CB_GETITEMHEIGHT, 0), 18);
    send(h, CB_SETCURSEL, 1);
    clear();
    InvalidateRect(h, nullptr, TRUE);
    pump();
    ASSERT_FALSE(drawn().empty());
    const DRAWITEMSTRUCT& field = drawn().back();
    EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_EQ(field.hwndItem, h);
    clear();
    send(h, CB_SHOWDROPDOWN, TRUE);
    pump();
    int listItems = 0;
    for (const DRAWITEMSTRUCT& d : drawn())
        if (!(d.itemState & ODS_COMBOBOXEDIT) && d.itemAction == ODA_DRAWENTIRE) {
            ++listItems;
            EXPECT_EQ(d.hwndItem, h);
            EXPECT_EQ(d.CtlID, 9u);
        }
    EXPECT_EQ(listItems, 2);
}

TEST_F(ComboBox, ListMessagesReachTheListAndTheFieldFollowsTheSelection)
{
    HWND h = combo(CBS_DROPDOWN, {"alpha", "beta", "gamma", "delta"});
    HWND list = info(h).hwndList;
    EXPECT_EQ(send(h, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("bravo")), 1);
    EXPECT_EQ(send(h, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zulu")), 5);
    EXPECT_EQ(send(h, CB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("lost")), CB_ERR);
    EXPECT_EQ(send(list, LB_GETCOUNT), 6);
    struct Find {
        int start;
        const char* prefix;
        LRESULT found;
    } finds[] = {
        {-1, "b", 1},  // bravo
        {1, "b", 2},   // after bravo: beta
        {2, "B", 1},   // wraps to the start, without regard to case
        {-1, "x", CB_ERR},
    };
    for (const Find& f : finds)
        EXPECT_EQ(send(h, CB_FINDSTRING, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(f.prefix)), f.found)
            << f.start << " " << f.prefix;
    // The edit of a drop-down shows the chosen item; no notification for a
    // selection made by message.
    clear();
    EXPECT_EQ(send(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")), 3);
    EXPECT_EQ(textOf(h), "gamma");
    EXPECT_EQ(send(list, LB_GETCURSEL), 3);
    EXPECT_EQ(codes(), Codes{});
    send(h, CB_DELETESTRING, 3);
    EXPECT_EQ(send(h, CB_GETCURSEL), CB_ERR) << "the chosen item is gone";
    // A list wider than the field when asked.
    RECT field{};
    GetWindowRect(h, &field);
    send(h, CB_SETDROPPEDWIDTH, 320);
    EXPECT_EQ(send(h, CB_GETDROPPEDWIDTH), 320);
    send(h, CB_SHOWDROPDOWN, TRUE);
    pump();
    RECT dropped{};
    GetWindowRect(list, &dropped);
    EXPECT_EQ(dropped.right - dropped.left, 320);
    EXPECT_EQ(dropped.left, field.left);
    send(h, CB_SHOWDROPDOWN, FALSE);
}
