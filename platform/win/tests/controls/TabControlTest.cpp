// SysTabControl32: items and selection, the notifications of clicks and
// keys (a refused change included), rows and the display area, scrolling of
// a row that does not fit, buttons, owner drawing and the classic look.
#include "ControlFixture.h"

#include "win/TabControl.h"

#include <string>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

struct Notice {
    UINT code;
    int selectionThen;  // TCM_GETCURSEL when the parent got it
    WORD key;           // TCN_KEYDOWN's key
};

class TabControlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            Notice n{hdr->code, TabCtrl_GetCurSel(hdr->hwndFrom), 0};
            if (hdr->code == TCN_KEYDOWN)
                n.key = reinterpret_cast<NMTCKEYDOWN*>(l)->wVKey;
            notices.push_back(n);
            result = hdr->code == TCN_SELCHANGING && refuse;
            return true;
        });
    }

    HWND tabs(DWORD style, std::initializer_list<const char*> names, RECT r = {10, 10, 410, 210})
    {
        HWND h = make(WC_TABCONTROL, "", style | WS_TABSTOP, r, 300);
        int i = 0;
        for (const char* name : names)
            insert(h, i++, name);
        pump();
        return h;
    }

    static int insert(HWND h, int index, const char* text, LPARAM param = 0)
    {
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(text);
        item.lParam = param;
        return TabCtrl_InsertItem(h, index, &item);
    }

    static std::string text(HWND h, int index)
    {
        char buf[64] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        TabCtrl_GetItem(h, index, &item);
        return buf;
    }

    static RECT itemRect(HWND h, int i)
    {
        RECT r{};
        TabCtrl_GetItemRect(h, i, &r);
        return r;
    }

    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::vector<UINT> codes() const
    {
        std::vector<UINT> out;
        for (const Notice& n : notices)
            out.push_back(n.code);
        return out;
    }

    std::vector<Notice> notices;
    bool refuse = false;
};

} // namespace

TEST_F(TabControlTest, ItemsKeepTextParamsAndStateAndTheSelectionFollowsInsertions)
{
    HWND h = tabs(0, {});
    EXPECT_EQ(TabCtrl_GetCurSel(h), -1) << "no tabs, no selection";
    EXPECT_EQ(insert(h, 0, "General", 11), 0);
    EXPECT_EQ(TabCtrl_GetCurSel(h), 0) << "the first tab becomes the selected one";
    EXPECT_EQ(insert(h, 99, "Query", 33), 1) << "an index past the end appends";
    EXPECT_EQ(insert(h, 0, "Data", 22), 0);
    EXPECT_EQ(TabCtrl_GetCurSel(h), 1) << "the selection stays on General";
    EXPECT_EQ(TabCtrl_GetItemCount(h), 3);
    EXPECT_EQ(text(h, 0), "Data");
    EXPECT_EQ(text(h, 2), "Query");

    TCITEM item{};
    item.mask = TCIF_PARAM | TCIF_STATE;
    item.dwStateMask = TCIS_HIGHLIGHTED;
    ASSERT_TRUE(TabCtrl_GetItem(h, 2, &item));
    EXPECT_EQ(item.lParam, 33);
    EXPECT_EQ(item.dwState, 0u);
    TabCtrl_HighlightItem(h, 2, TRUE);
    ASSERT_TRUE(TabCtrl_GetItem(h, 2, &item));
    EXPECT_EQ(item.dwState, DWORD(TCIS_HIGHLIGHTED));

    char small[4];
    item.mask = TCIF_TEXT;
    item.pszText = small;
    item.cchTextMax = sizeof small;
    TabCtrl_GetItem(h, 1, &item);
    EXPECT_STREQ(small, "Gen") << "the text is cut to the buffer";

    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("Security");
    EXPECT_TRUE(TabCtrl_SetItem(h, 1, &item));
    EXPECT_EQ(text(h, 1), "Security");
    EXPECT_FALSE(TabCtrl_SetItem(h, 7, &item));
    EXPECT_FALSE(TabCtrl_GetItem(h, -1, &item));

    EXPECT_TRUE(TabCtrl_DeleteItem(h, 0));
    EXPECT_EQ(TabCtrl_GetCurSel(h), 0) << "the selection moves with its tab";
    EXPECT_TRUE(TabCtrl_DeleteItem(h, 0));
    EXPECT_EQ(TabCtrl_GetCurSel(h), -1) << "deleting the selected tab leaves none selected";
    EXPECT_FALSE(TabCtrl_DeleteItem(h, 5));
    EXPECT_EQ(TabCtrl_SetCurSel(h, 0), -1);
    EXPECT_EQ(TabCtrl_GetCurSel(h), 0);
    EXPECT_EQ(TabCtrl_SetCurSel(h, 4), -1) << "no such tab";
    TabCtrl_DeleteAllItems(h);
    EXPECT_EQ(TabCtrl_GetItemCount(h), 0);
    EXPECT_EQ(TabCtrl_GetCurSel(h), -1);
    EXPECT_TRUE(notices.empty()) << "messages never notify";
}

TEST_F(TabControlTest, ExtraItemBytesTravelWithTheItem)
{
    HWND h = tabs(0, {});
    struct Record {
        TCITEMHEADER header;
        int a, b, c;
    };
    ASSERT_TRUE(TabCtrl_SetItemExtra(h, 3 * sizeof(int)));
    Record in{};
    in.header.mask = TCIF_TEXT | TCIF_PARAM;
    in.header.pszText = const_cast<char*>("x");
    in.a = 1;
    in.b = 2;
    in.c = 3;
    ASSERT_EQ(SendMessage(h, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)), 0);
    EXPECT_FALSE(TabCtrl_SetItemExtra(h, 4)) << "only while there are no items";
    Record out{};
    out.header.mask = TCIF_PARAM;
    SendMessage(h, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.a, 1);
    EXPECT_EQ(out.b, 2);
    EXPECT_EQ(out.c, 3);
}

TEST_F(TabControlTest, AClickAsksTheParentFirstAndARefusalKeepsTheTab)
{
    HWND h = tabs(0, {"One", "Two", "Three"});
    inject::click(h, centre(itemRect(h, 2)));
    pump();
    ASSERT_EQ(codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    EXPECT_EQ(notices[0].selectionThen, 0) << "asked before the change";
    EXPECT_EQ(notices[1].selectionThen, 2) << "told after it";
    EXPECT_EQ(GetFocus(), h) << "tabs take the focus when clicked";

    notices.clear();
    refuse = true;
    inject::click(h, centre(itemRect(h, 0)));
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));
    EXPECT_EQ(TabCtrl_GetCurSel(h), 2);

    notices.clear();
    inject::click(h, centre(itemRect(h, 2)));
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{NM_CLICK})) << "the selected tab again: nothing to ask";

    HWND never = tabs(TCS_FOCUSNEVER, {"A", "B"}, {10, 250, 410, 400});
    SetFocus(parent());
    inject::click(never, centre(itemRect(never, 1)));
    pump();
    EXPECT_NE(GetFocus(), never);
}

TEST_F(TabControlTest, KeysMoveTheSelectionWithNotifications)
{
    HWND h = tabs(0, {"One", "Two", "Three"});
    SetFocus(h);
    enum Mods { None, Ctrl, CtrlShift };
    struct Step {
        Mods mods;
        int vk;
        int selected;
    } steps[] = {
        {None, VK_RIGHT, 1},
        {None, VK_RIGHT, 2},
        {None, VK_RIGHT, 2},  // the arrows stop at the ends
        {Ctrl, VK_TAB, 0},    // Ctrl+Tab wraps
        {CtrlShift, VK_TAB, 2},
        {None, VK_LEFT, 1},
        {None, VK_HOME, 0},
        {None, VK_END, 2},
        {Ctrl, VK_NEXT, 0},
        {Ctrl, VK_PRIOR, 2},
    };
    for (const Step& s : steps) {
        notices.clear();
        if (s.mods == CtrlShift)
            inject::chord({VK_CONTROL, VK_SHIFT}, s.vk);
        else if (s.mods == Ctrl)
            inject::chord({VK_CONTROL}, s.vk);
        else
            inject::key(s.vk);
        pump();
        EXPECT_EQ(TabCtrl_GetCurSel(h), s.selected) << "key " << s.vk;
        // Each key is told (the modifiers too) before the control acts on it.
        size_t told = notices.size();
        for (size_t i = 0; i < notices.size(); ++i)
            if (notices[i].code == TCN_KEYDOWN && notices[i].key == s.vk)
                told = i;
        ASSERT_LT(told, notices.size()) << "key " << s.vk;
        for (size_t i = 0; i < told; ++i)
            EXPECT_EQ(notices[i].code, TCN_KEYDOWN);
    }
    notices.clear();
    inject::key(VK_LEFT);
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));

    // In a dialog the control claims Ctrl+Tab, not plain Tab.
    MSG tab{h, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(SendMessage(h, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB);
    inject::key_down(VK_CONTROL);
    pump();
    EXPECT_TRUE(SendMessage(h, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB);
    inject::key_up(VK_CONTROL);
    pump();
}

TEST_F(TabControlTest, SetCurFocusSelectsTabsButOnlyFocusesButtons)
{
    HWND h = tabs(0, {"One", "Two"});
    TabCtrl_SetCurFocus(h, 1);
    EXPECT_EQ(TabCtrl_GetCurSel(h), 1);
    EXPECT_EQ(codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    notices.clear();
    HWND b = tabs(TCS_BUTTONS, {"One", "Two", "Three"}, {10, 250, 410, 400});
    TabCtrl_SetCurFocus(b, 2);
    EXPECT_EQ(TabCtrl_GetCurSel(b), 0);
    EXPECT_EQ(TabCtrl_GetCurFocus(b), 2);
    EXPECT_TRUE(notices.empty());

    // The arrows move a button bar's focus; Space selects the focused one.
    SetFocus(b);
    inject::key(VK_LEFT);
    pump();
    EXPECT_EQ(TabCtrl_GetCurFocus(b), 1);
    EXPECT_EQ(TabCtrl_GetCurSel(b), 0);
    inject::key(VK_SPACE);
    pump();
    EXPECT_EQ(TabCtrl_GetCurSel(b), 1);
}

TEST_F(TabControlTest, CtrlClickPressesMoreButtonsOfAMultipleSelectionBar)
{
    HWND b = tabs(TCS_BUTTONS | TCS_MULTISELECT, {"One", "Two", "Three"});
    inject::key_down(VK_CONTROL);
    inject::click(b, centre(itemRect(b, 2)));
    inject::key_up(VK_CONTROL);
    pump();
    TCITEM item{};
    item.mask = TCIF_STATE;
    item.dwStateMask = TCIS_BUTTONPRESSED;
    TabCtrl_GetItem(b, 2, &item);
    EXPECT_EQ(item.dwState, DWORD(TCIS_BUTTONPRESSED));
    EXPECT_EQ(TabCtrl_GetCurSel(b), 0) << "the selection stays";
    TabCtrl_DeselectAll(b, FALSE);
    TabCtrl_GetItem(b, 2, &item);
    EXPECT_EQ(item.dwState, 0u);
}

TEST_F(TabControlTest, RowsWrapAndTheSelectedRowLiesNextToTheDisplayArea)
{
    HWND h = tabs(TCS_MULTILINE, {}, {10, 10, 210, 300});
    const char* names[] = {"General", "Data", "Query", "Security", "Fonts", "Colours", "Printing", "Log", "Paths"};
    for (int i = 0; i < 9; ++i)
        insert(h, i, names[i]);
    int rows = TabCtrl_GetRowCount(h);
    ASSERT_GE(rows, 2);
    RECT first = itemRect(h, 0);
    RECT last = itemRect(h, 8);
    EXPECT_GT(first.top, last.top) << "the row of the selected first tab is moved to the bottom";

    RECT client;
    GetClientRect(h, &client);
    RECT display = client;
    TabCtrl_AdjustRect(h, FALSE, &display);
    EXPECT_GE(display.top, first.bottom) << "the display area lies below every row";
    EXPECT_LT(display.bottom, client.bottom);
    RECT back = display;
    TabCtrl_AdjustRect(h, TRUE, &back);
    EXPECT_EQ(back.left, client.left);
    EXPECT_EQ(back.top, client.top);
    EXPECT_EQ(back.right, client.right);
    EXPECT_EQ(back.bottom, client.bottom);

    // Stretched rows end at the same place; the selected tab's row follows it.
    for (int i = 0; i < 9; ++i) {
        RECT r = itemRect(h, i);
        bool endOfRow = i == 8 || itemRect(h, i + 1).top != r.top;
        if (endOfRow) {
            EXPECT_EQ(r.right, itemRect(h, 8).right) << "tab " << i;
        }
    }
    TabCtrl_SetCurSel(h, 8);
    EXPECT_GT(itemRect(h, 8).top, itemRect(h, 0).top);

    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | TCS_RAGGEDRIGHT);
    SendMessage(h, WM_SIZE, 0, 0);
    int rights = 0;
    for (int i = 0; i < 9; ++i)
        if (itemRect(h, i).right == itemRect(h, 8).right)
            ++rights;
    EXPECT_EQ(rights, 1) << "ragged rows keep their natural widths";
}

TEST_F(TabControlTest, FixedWidthAndPaddingSizeTheTabs)
{
    HWND h = tabs(TCS_FIXEDWIDTH, {"A", "A much longer name"});
    TabCtrl_SetItemSize(h, 80, 24);
    RECT a = itemRect(h, 0);
    RECT b = itemRect(h, 1);
    EXPECT_EQ(a.right - a.left, 80);
    EXPECT_EQ(b.right - b.left, 80);
    EXPECT_EQ(a.bottom - a.top, 24);

    HWND natural = tabs(0, {"Tab"}, {10, 250, 410, 400});
    int before = itemRect(natural, 0).right - itemRect(natural, 0).left;
    TabCtrl_SetPadding(natural, 20, 3);
    int after = itemRect(natural, 0).right - itemRect(natural, 0).left;
    EXPECT_EQ(after - before, 2 * (20 - 6));
}

TEST_F(TabControlTest, HitTestFindsTheTabAndItsPart)
{
    HWND h = tabs(0, {"One", "Two"});
    TCHITTESTINFO info{centre(itemRect(h, 1)), 0};
    EXPECT_EQ(TabCtrl_HitTest(h, &info), 1);
    EXPECT_EQ(info.flags, UINT(TCHT_ONITEMLABEL));
    info.pt = POINT{300, 150};
    EXPECT_EQ(TabCtrl_HitTest(h, &info), -1);
    EXPECT_EQ(info.flags, UINT(TCHT_NOWHERE));
    // The selected tab is drawn larger: its margin counts as the tab.
    RECT sel = itemRect(h, 0);
    info.pt = POINT{sel.left + 3, sel.top - 1};
    EXPECT_EQ(TabCtrl_HitTest(h, &info), 0);
}

TEST_F(TabControlTest, ARowThatDoesNotFitScrollsToKeepTheSelectionInView)
{
    HWND h = tabs(0, {}, {10, 10, 160, 120});
    for (int i = 0; i < 8; ++i)
        insert(h, i, ("Tab number " + std::to_string(i)).c_str());
    pump();
    EXPECT_EQ(TabCtrl_GetRowCount(h), 1);
    RECT client;
    GetClientRect(h, &client);
    SetFocus(h);
    inject::key(VK_END);
    pump();
    RECT last = itemRect(h, 7);
    EXPECT_LE(last.right, client.right) << "the last tab was scrolled into view";
    EXPECT_LT(itemRect(h, 0).right, 0) << "the first ones went out at the left";
    inject::key(VK_HOME);
    pump();
    EXPECT_EQ(itemRect(h, 0).left, 2);
}

TEST_F(TabControlTest, OwnerDrawnTabsAreDrawnByTheParentWithTheirData)
{
    HWND h = make(WC_TABCONTROL, "", TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH, {10, 10, 410, 210}, 300);
    insert(h, 0, "One", 0x1111);
    insert(h, 1, "Two", 0x2222);
    clear();
    InvalidateRect(h, nullptr, TRUE);
    pump();
    ASSERT_GE(drawn().size(), 2u);
    bool sawSelected = false;
    for (const DRAWITEMSTRUCT& d : drawn()) {
        EXPECT_EQ(d.CtlType, UINT(ODT_TAB));
        EXPECT_EQ(d.hwndItem, h);
        EXPECT_EQ(d.itemData, d.itemID == 0 ? 0x1111u : 0x2222u);
        if (d.itemState & ODS_SELECTED) {
            EXPECT_EQ(d.itemID, 0u);
            sawSelected = true;
        }
    }
    EXPECT_TRUE(sawSelected);
}

TEST_F(TabControlTest, TheSelectedTabIsJoinedToTheRaisedDisplayArea)
{
    HWND h = tabs(0, {"General", "Data", "Query"});
    SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    TabCtrl_SetCurSel(h, 1);
    pump();
    RECT display;
    GetClientRect(h, &display);
    RECT client = display;
    TabCtrl_AdjustRect(h, FALSE, &display);
    RECT sel = itemRect(h, 1);
    RECT other = itemRect(h, 0);
    int borderY = sel.bottom;
    const COLORREF white = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PixelAt(h, (other.left + other.right) / 2, borderY), white) << "the border runs under other tabs";
    EXPECT_EQ(PixelAt(h, (sel.left + sel.right) / 2, borderY), face) << "and opens under the selected one";
    EXPECT_EQ(PixelAt(h, (sel.left + sel.right) / 2, sel.top - 2), white) << "which rises above the others";
    EXPECT_EQ(PixelAt(h, (other.left + other.right) / 2, other.top - 2), face);
    EXPECT_EQ(PixelAt(h, client.right - 1, (display.top + display.bottom) / 2), GetSysColor(COLOR_3DDKSHADOW));
    RECT label = other;
    InflateRect(&label, -4, -4);
    RECT ink = InkBounds(h, label, face);
    EXPECT_LT(ink.left, ink.right) << "the label is drawn";
    desk->screenshot("tab-control.png");
}
