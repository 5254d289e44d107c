// SysListView32: items, sub-items and columns, finding, the selection with
// Shift, Ctrl and the rubber band in report and icon views with its
// notifications (refusals included), column clicks and sorting, label
// editing (a subclassed edit included), scrolling, hit tests, keys and
// type-ahead, callbacks, drags and the classic look.
#include "ControlFixture.h"

#include "win/Edit.h"
#include "win/ListView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

struct Notice {
    UINT code;
    int item = -1;
    int sub = 0;
    UINT oldState = 0;
    UINT newState = 0;
    std::string text;  // ENDLABELEDIT's text, "(null)" when cancelled
    POINT pt{};
};

class ListViewTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code == LVN_GETDISPINFO) {
                result = dispInfo ? dispInfo(reinterpret_cast<NMLVDISPINFO*>(l)) : 0;
                return true;
            }
            Notice n{hdr->code};
            switch (hdr->code) {
            case LVN_ITEMCHANGING:
            case LVN_ITEMCHANGED:
            case LVN_INSERTITEM:
            case LVN_DELETEITEM:
            case LVN_DELETEALLITEMS:
            case LVN_COLUMNCLICK:
            case LVN_BEGINDRAG:
            case LVN_BEGINRDRAG: {
                auto* nm = reinterpret_cast<NMLISTVIEW*>(l);
                n.item = nm->iItem;
                n.sub = nm->iSubItem;
                n.oldState = nm->uOldState;
                n.newState = nm->uNewState;
                n.pt = nm->ptAction;
                break;
            }
            case NM_CLICK:
            case NM_DBLCLK:
            case NM_RCLICK: {
                auto* nm = reinterpret_cast<NMITEMACTIVATE*>(l);
                n.item = nm->iItem;
                n.sub = nm->iSubItem;
                break;
            }
            case LVN_BEGINLABELEDIT:
            case LVN_ENDLABELEDIT: {
                auto* di = reinterpret_cast<NMLVDISPINFO*>(l);
                n.item = di->item.iItem;
                n.text = di->item.pszText ? di->item.pszText : "(null)";
                break;
            }
            default:
                break;
            }
            notices.push_back(n);
            if (react)
                react(hdr);
            result = answers.count(hdr->code) ? answers[hdr->code] : 0;
            return true;
        });
    }

    HWND list(DWORD style, RECT r = {10, 10, 410, 310})
    {
        HWND h = make(WC_LISTVIEW, "", style | WS_TABSTOP | WS_BORDER, r, 300);
        pump();
        return h;
    }

    // A report list with columns Name, Size, Kind and `rows` rows "item N".
    HWND report(int rows, DWORD style = 0, DWORD exStyle = 0, RECT r = {10, 10, 410, 310})
    {
        HWND h = list(LVS_REPORT | LVS_SHOWSELALWAYS | style, r);
        ListView_SetExtendedListViewStyle(h, exStyle);
        addColumn(h, 0, "Name", 120);
        addColumn(h, 1, "Size", 80, LVCFMT_RIGHT);
        addColumn(h, 2, "Kind", 100);
        for (int i = 0; i < rows; ++i) {
            add(h, i, ("item " + std::to_string(i)).c_str(), i);
            ListView_SetItemText(h, i, 1, std::to_string(i * 10).c_str());
            ListView_SetItemText(h, i, 2, i % 2 ? "odd" : "even");
        }
        pump();
        notices.clear();
        return h;
    }

    static void addColumn(HWND h, int i, const char* text, int width, int fmt = LVCFMT_LEFT)
    {
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        col.pszText = const_cast<char*>(text);
        col.cx = width;
        col.fmt = fmt;
        col.iSubItem = i;
        ListView_InsertColumn(h, i, &col);
    }

    static int add(HWND h, int at, const char* text, LPARAM param = 0, int image = 0)
    {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = at;
        item.pszText = const_cast<char*>(text);
        item.lParam = param;
        item.iImage = image;
        return ListView_InsertItem(h, &item);
    }

    static std::string text(HWND h, int i, int sub = 0)
    {
        char buf[64] = {};
        ListView_GetItemText(h, i, sub, buf, sizeof buf);
        return buf;
    }

    static std::vector<int> selected(HWND h)
    {
        std::vector<int> out;
        for (int i = ListView_GetNextItem(h, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(h, i, LVNI_SELECTED))
            out.push_back(i);
        return out;
    }

    static RECT itemRect(HWND h, int i, int code = LVIR_LABEL)
    {
        RECT r{};
        ListView_GetItemRect(h, i, &r, code);
        return r;
    }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::vector<UINT> codes(std::initializer_list<UINT> only = {}) const
    {
        std::vector<UINT> out;
        for (const Notice& n : notices)
            if (only.size() == 0 || std::find(only.begin(), only.end(), n.code) != only.end())
                out.push_back(n.code);
        return out;
    }
    const Notice* find(UINT code) const
    {
        for (const Notice& n : notices)
            if (n.code == code)
                return &n;
        return nullptr;
    }

    std::vector<Notice> notices;
    std::map<UINT, LRESULT> answers;
    std::function<LRESULT(NMLVDISPINFO*)> dispInfo;
    std::function<void(NMHDR*)> react;
};

} // namespace

TEST_F(ListViewTest, ItemsSubItemsAndColumnsKeepWhatTheyAreGiven)
{
    HWND h = report(3);
    EXPECT_EQ(ListView_GetItemCount(h), 3);
    EXPECT_EQ(text(h, 2), "item 2");
    EXPECT_EQ(text(h, 2, 1), "20");
    EXPECT_EQ(text(h, 1, 2), "odd");
    EXPECT_EQ(add(h, 99, "last"), 3) << "an index past the end appends";
    EXPECT_EQ(add(h, 0, "first", 77), 0);
    EXPECT_EQ(text(h, 1), "item 0") << "the others move down";
    EXPECT_EQ(codes(), (std::vector<UINT>{LVN_INSERTITEM, LVN_INSERTITEM}));

    LVITEM item{};
    item.mask = LVIF_PARAM | LVIF_IMAGE;
    item.iItem = 0;
    ASSERT_TRUE(ListView_GetItem(h, &item));
    EXPECT_EQ(item.lParam, 77);
    EXPECT_FALSE(ListView_GetItem(h, &(item.iItem = 9, item))) << "no such item";

    char small[4];
    ListView_GetItemText(h, 1, 0, small, sizeof small);
    EXPECT_STREQ(small, "ite") << "cut to the buffer";

    LVCOLUMN col{};
    char title[16] = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = title;
    col.cchTextMax = sizeof title;
    ASSERT_TRUE(ListView_GetColumn(h, 1, &col));
    EXPECT_STREQ(title, "Size");
    EXPECT_EQ(col.cx, 80);
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    HWND header = ListView_GetHeader(h);
    ASSERT_TRUE(header);
    EXPECT_EQ(Header_GetItemCount(header), 3) << "the columns live in a real header";
    EXPECT_TRUE(ListView_DeleteColumn(h, 2));
    EXPECT_EQ(Header_GetItemCount(header), 2);

    notices.clear();
    EXPECT_TRUE(ListView_DeleteItem(h, 0));
    EXPECT_EQ(codes(), (std::vector<UINT>{LVN_DELETEITEM}));
    EXPECT_EQ(text(h, 0), "item 0");

    // LVN_DELETEALLITEMS answered TRUE: no LVN_DELETEITEM for each.
    notices.clear();
    answers[LVN_DELETEALLITEMS] = TRUE;
    EXPECT_TRUE(ListView_DeleteAllItems(h));
    EXPECT_EQ(codes(), (std::vector<UINT>{LVN_DELETEALLITEMS}));
    EXPECT_EQ(ListView_GetItemCount(h), 0);

    HWND sorted = list(LVS_REPORT | LVS_SORTASCENDING, {10, 320, 400, 460});
    for (const char* name : {"pear", "Apple", "fig", "banana"})
        add(sorted, 0, name);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(text(sorted, i));
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "banana", "fig", "pear"})) << "LVS_SORTASCENDING";
}

TEST_F(ListViewTest, FindingAndNextItemByEveryRule)
{
    HWND h = report(0);
    for (const char* name : {"orders", "Order lines", "customers", "orders"})
        add(h, 99, name, static_cast<LPARAM>(std::string(name).size()));
    struct Case {
        const char* what;
        UINT flags;
        const char* text;
        LPARAM param;
        int start;
        int expected;
    } cases[] = {
        {"exact, folded", LVFI_STRING, "ORDERS", 0, -1, 0},
        {"exact after the start", LVFI_STRING, "orders", 0, 0, 3},
        {"exact, none after the last", LVFI_STRING, "orders", 0, 3, -1},
        {"wrapping", LVFI_STRING | LVFI_WRAP, "orders", 0, 3, 0},
        {"prefix", LVFI_PARTIAL, "order", 0, 0, 1},
        {"prefix not found", LVFI_PARTIAL, "x", 0, -1, -1},
        {"param", LVFI_PARAM, nullptr, 9, -1, 2},
    };
    for (const Case& k : cases) {
        LVFINDINFO fi{};
        fi.flags = k.flags;
        fi.psz = k.text;
        fi.lParam = k.param;
        EXPECT_EQ(ListView_FindItem(h, k.start, &fi), k.expected) << k.what;
    }
    ListView_SetItemState(h, 1, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(h, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_SELECTED), 1);
    EXPECT_EQ(ListView_GetNextItem(h, 1, LVNI_SELECTED), 3);
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), 3);
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_ALL), 0);
    EXPECT_EQ(ListView_GetNextItem(h, 3, LVNI_ALL), -1);
    EXPECT_EQ(ListView_GetNextItem(h, 1, LVNI_BELOW), 2);
    EXPECT_EQ(ListView_GetNextItem(h, 2, LVNI_ABOVE | LVNI_SELECTED), 1);
    EXPECT_EQ(ListView_GetSelectedCount(h), 2u);
}

TEST_F(ListViewTest, StateChangesAreAskedThenToldAndARefusalKeepsTheState)
{
    HWND h = report(3);
    ListView_SetItemState(h, 1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
    EXPECT_EQ(notices[1].item, 1);
    EXPECT_EQ(notices[1].oldState, 0u);
    EXPECT_EQ(notices[1].newState, UINT(LVIS_SELECTED));

    notices.clear();
    ListView_SetItemState(h, 1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(notices.empty()) << "no change, nothing to tell";

    answers[LVN_ITEMCHANGING] = TRUE;
    ListView_SetItemState(h, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(ListView_GetItemState(h, 2, LVIS_SELECTED), 0u);
    EXPECT_EQ(codes(), (std::vector<UINT>{LVN_ITEMCHANGING}));
    answers.clear();

    // One focus at a time; -1 changes every item.
    ListView_SetItemState(h, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_SetItemState(h, 2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(ListView_GetItemState(h, 0, LVIS_FOCUSED), 0u);
    ListView_SetItemState(h, -1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(selected(h), (std::vector<int>{0, 1, 2}));
    ListView_SetItemState(h, -1, 0, LVIS_SELECTED);
    EXPECT_EQ(ListView_GetSelectedCount(h), 0u);

    HWND single = report(3, LVS_SINGLESEL, 0, {10, 320, 400, 460});
    ListView_SetItemState(single, 0, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(single, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(selected(single), (std::vector<int>{2})) << "LVS_SINGLESEL keeps one";
}

TEST_F(ListViewTest, ClicksWithShiftAndCtrlSelectInReportAndIconViews)
{
    for (DWORD view : {DWORD(LVS_REPORT), DWORD(LVS_ICON)}) {
        HWND h = view == LVS_REPORT ? report(8) : list(LVS_ICON | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE);
        if (view == LVS_ICON) {
            for (int i = 0; i < 8; ++i)
                add(h, i, ("icon " + std::to_string(i)).c_str());
            pump();
        }
        struct Step {
            std::initializer_list<int> mods;
            int item;
            std::vector<int> selection;
            int focus;
        } steps[] = {
            {{}, 2, {2}, 2},
            {{VK_SHIFT}, 5, {2, 3, 4, 5}, 5},
            {{VK_CONTROL}, 3, {2, 4, 5}, 3},
            {{VK_CONTROL}, 7, {2, 4, 5, 7}, 7},
            {{VK_SHIFT}, 1, {1, 2, 3, 4, 5, 6, 7}, 1},  // from the mark (7)
            {{VK_CONTROL, VK_SHIFT}, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
            {{}, 6, {6}, 6},
        };
        for (const Step& s : steps) {
            for (int vk : s.mods)
                inject::key_down(vk);
            inject::click(h, centre(itemRect(h, s.item, LVIR_LABEL)));
            for (int vk : s.mods)
                inject::key_up(vk);
            pump();
            EXPECT_EQ(selected(h), s.selection) << "view " << view << " item " << s.item;
            EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), s.focus) << "view " << view;
        }
        const Notice* click = nullptr;
        for (const Notice& n : notices)
            if (n.code == NM_CLICK)
                click = &n;
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->item, 6) << "NM_CLICK names the item";

        // A click on no item clears the selection.
        RECT client{};
        GetClientRect(h, &client);
        inject::click(h, POINT{client.right - 5, client.bottom - 5});
        pump();
        EXPECT_TRUE(selected(h).empty()) << "view " << view;
        DestroyWindow(h);
        notices.clear();
    }
}

TEST_F(ListViewTest, TheRubberBandSelectsWhatItTouches)
{
    HWND h = report(10, 0, 0);
    // From a sub-item (no item there without full-row select) down and
    // left across the labels of rows 2..4.
    RECT two = itemRect(h, 2, LVIR_BOUNDS);
    RECT four = itemRect(h, 4, LVIR_BOUNDS);
    inject::drag(h, POINT{250, two.top + 2}, POINT{20, four.top + 2}, 6);
    pump();
    EXPECT_EQ(selected(h), (std::vector<int>{2, 3, 4}));

    HWND icons = list(LVS_ICON | LVS_AUTOARRANGE, {10, 320, 610, 470});
    for (int i = 0; i < 6; ++i)
        add(icons, i, ("icon " + std::to_string(i)).c_str());
    pump();
    RECT a = itemRect(icons, 1, LVIR_BOUNDS);
    RECT b = itemRect(icons, 3, LVIR_BOUNDS);
    ASSERT_EQ(a.top, b.top) << "one row of icons";
    inject::drag(icons, POINT{a.left + 5, a.bottom + 30}, POINT{b.left + 5, a.top + 5}, 6);
    pump();
    EXPECT_EQ(selected(icons), (std::vector<int>{1, 2, 3}));
    // With Ctrl the band adds to the selection.
    RECT c = itemRect(icons, 5, LVIR_BOUNDS);
    inject::key_down(VK_CONTROL);
    inject::drag(icons, POINT{c.right - 3, c.bottom + 30}, POINT{c.right - 8, c.top + 5}, 4);
    inject::key_up(VK_CONTROL);
    pump();
    EXPECT_EQ(selected(icons), (std::vector<int>{1, 2, 3, 5}));
    SetFocus(icons);
    pump();
    desk->screenshot("list-view-icons.png");
}

namespace {
int CALLBACK ByParam(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((a - b) * sign); }
} // namespace

TEST_F(ListViewTest, AColumnClickTellsTheParentWhichSortsWithItsComparison)
{
    HWND h = report(4);
    react = [&](NMHDR* hdr) {
        if (hdr->code == LVN_COLUMNCLICK)
            ListView_SortItems(h, ByParam, -1);
    };
    ListView_SetItemState(h, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HWND header = ListView_GetHeader(h);
    RECT size{};
    Header_GetItemRect(header, 1, &size);
    inject::click(header, centre(size));
    pump();
    const Notice* click = find(LVN_COLUMNCLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->sub, 1);
    EXPECT_EQ(click->item, -1);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(text(h, i));
    EXPECT_EQ(order, (std::vector<std::string>{"item 3", "item 2", "item 1", "item 0"}));
    EXPECT_EQ(text(h, 0, 1), "30") << "the sub-items travel with their items";
    EXPECT_EQ(selected(h), (std::vector<int>{2})) << "and the selection";
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), 2);

    HWND fixed = report(2, LVS_NOSORTHEADER, 0, {10, 320, 400, 460});
    HWND fixedHeader = ListView_GetHeader(fixed);
    Header_GetItemRect(fixedHeader, 0, &size);
    notices.clear();
    inject::click(fixedHeader, centre(size));
    pump();
    EXPECT_EQ(find(LVN_COLUMNCLICK), nullptr) << "LVS_NOSORTHEADER: titles do not click";
}

TEST_F(ListViewTest, LabelEditKeepsTextOnEnterDropsItOnEscAndHonoursARefusal)
{
    HWND h = report(2, LVS_EDITLABELS);
    struct Case {
        const char* how;
        int key;
        LRESULT answer;
        const char* typed;
        const char* told;
        const char* after;
    } cases[] = {
        {"enter", VK_RETURN, TRUE, "renamed", "renamed", "renamed"},
        {"escape", VK_ESCAPE, TRUE, "other", "(null)", "renamed"},
        {"refused", VK_RETURN, FALSE, "refused", "refused", "renamed"},
    };
    for (const Case& k : cases) {
        notices.clear();
        answers[LVN_ENDLABELEDIT] = k.answer;
        HWND edit = ListView_EditLabel(h, 0);
        ASSERT_TRUE(edit) << k.how;
        EXPECT_EQ(ListView_GetEditControl(h), edit);
        inject::type(k.typed);
        inject::key(k.key);
        pump();
        ASSERT_NE(find(LVN_ENDLABELEDIT), nullptr) << k.how;
        EXPECT_EQ(find(LVN_ENDLABELEDIT)->text, k.told) << k.how;
        EXPECT_EQ(text(h, 0), k.after) << k.how;
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(GetFocus(), h);
    }
    answers[LVN_BEGINLABELEDIT] = TRUE;
    EXPECT_EQ(ListView_EditLabel(h, 1), nullptr);
    EXPECT_EQ(ListView_GetEditControl(h), nullptr);
}

namespace {
WNDPROC g_editBase = nullptr;
int g_subclassedChars = 0;
LRESULT CALLBACK UpperCaseEdit(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent's own label edit: it turns letters into capitals.
    if (message == WM_CHAR && wParam >= 'a' && wParam <= 'z') {
        ++g_subclassedChars;
        wParam -= 32;
    }
    return CallWindowProc(g_editBase, hwnd, message, wParam, lParam);
}
} // namespace

TEST_F(ListViewTest, TheParentMaySubclassTheLabelEditWhenItBegins)
{
    HWND h = report(1, LVS_EDITLABELS);
    react = [&](NMHDR* hdr) {
        if (hdr->code != LVN_BEGINLABELEDIT)
            return;
        HWND edit = ListView_GetEditControl(h);
        ASSERT_TRUE(edit) << "the edit exists while the parent is asked";
        g_editBase = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UpperCaseEdit)));
    };
    answers[LVN_ENDLABELEDIT] = TRUE;
    g_subclassedChars = 0;
    ASSERT_TRUE(ListView_EditLabel(h, 0));
    inject::type("sales");
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(g_subclassedChars, 5);
    EXPECT_EQ(text(h, 0), "SALES") << "Enter still reaches the list's own handling";
}

TEST_F(ListViewTest, ScrollingMovesByWholeRowsInReportView)
{
    HWND h = report(100);
    int perPage = ListView_GetCountPerPage(h);
    ASSERT_GT(perPage, 3);
    RECT first = itemRect(h, 0, LVIR_BOUNDS);
    int row = first.bottom - first.top;
    struct Case {
        int dy;
        int top;
    } cases[] = {
        {3 * row, 3},
        {row / 2 + 1, 4},   // more than half a row: one row
        {row / 2 - 1, 4},   // less: none
        {-2 * row, 2},
        {-100 * row, 0},    // clamped at the first
        {1000 * row, 100 - perPage},  // and at the last page
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(ListView_Scroll(h, 0, k.dy));
        EXPECT_EQ(ListView_GetTopIndex(h), k.top) << "dy " << k.dy;
    }
    EXPECT_EQ(itemRect(h, ListView_GetTopIndex(h), LVIR_BOUNDS).top, first.top) << "the top row sits below the header";
    ListView_Scroll(h, 0, -100000);
    EXPECT_TRUE(ListView_EnsureVisible(h, 50, FALSE));
    EXPECT_EQ(ListView_GetTopIndex(h), 50 - perPage + 1) << "scrolled just enough";
    ListView_EnsureVisible(h, 10, FALSE);
    EXPECT_EQ(ListView_GetTopIndex(h), 10);

    // The keys move the focus and keep it in sight.
    SetFocus(h);
    ListView_SetItemState(h, 10, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    inject::key(VK_END);
    pump();
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), 99);
    EXPECT_EQ(ListView_GetTopIndex(h), 100 - perPage);
    inject::key(VK_PRIOR);
    pump();
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), 99 - (perPage - 1));
    inject::chord({VK_SHIFT}, VK_DOWN);
    inject::chord({VK_SHIFT}, VK_DOWN);
    pump();
    EXPECT_EQ(ListView_GetSelectedCount(h), 3u) << "Shift extends from the mark";
    inject::chord({VK_CONTROL}, VK_UP);
    pump();
    EXPECT_EQ(ListView_GetSelectedCount(h), 3u) << "Ctrl moves the focus alone";
    EXPECT_EQ(ListView_GetItemState(h, 101 - perPage, LVIS_FOCUSED), UINT(LVIS_FOCUSED));
    EXPECT_NE(find(LVN_KEYDOWN), nullptr);
}

TEST_F(ListViewTest, TypingFindsTheNextItemByItsBeginning)
{
    HWND h = report(0);
    for (const char* name : {"accounts", "banks", "bills", "budget", "cash"})
        add(h, 99, name);
    SetFocus(h);
    struct Step {
        const char* typed;
        DWORD pause;
        int expected;
    } steps[] = {
        {"b", 0, 1}, {"b", 1500, 2}, {"bu", 1500, 3}, {"c", 1500, 4}, {"b", 1500, 1}, {"q", 1500, 1},
    };
    for (const Step& s : steps) {
        inject::wait(s.pause);
        inject::type(s.typed);
        pump();
        EXPECT_EQ(selected(h), std::vector<int>{s.expected}) << s.typed;
    }
}

TEST_F(ListViewTest, HitTestsAndRectanglesNameItemsAndSubItems)
{
    HWND h = report(5, 0, LVS_EX_FULLROWSELECT);
    RECT size{};
    ListView_GetSubItemRect(h, 2, 1, LVIR_BOUNDS, &size);
    EXPECT_EQ(size.right - size.left, 80);
    EXPECT_EQ(size.left, 120);
    LVHITTESTINFO info{centre(size)};
    EXPECT_EQ(ListView_SubItemHitTest(h, &info), 2);
    EXPECT_EQ(info.iSubItem, 1);
    EXPECT_TRUE(info.flags & LVHT_ONITEM) << "full-row select: the whole row is the item";
    RECT client{};
    GetClientRect(h, &client);
    info = LVHITTESTINFO{POINT{10, client.bottom - 3}};
    EXPECT_EQ(ListView_HitTest(h, &info), -1);
    EXPECT_EQ(info.flags, UINT(LVHT_NOWHERE));
    info = LVHITTESTINFO{POINT{10, -4}};
    ListView_HitTest(h, &info);
    EXPECT_EQ(info.flags, UINT(LVHT_ABOVE));

    // Without a header the rows start at the top.
    HWND bare = report(2, LVS_NOCOLUMNHEADER, 0, {10, 320, 400, 460});
    EXPECT_EQ(itemRect(bare, 0, LVIR_BOUNDS).top, 0);
    info = LVHITTESTINFO{POINT{10, 2}};
    EXPECT_EQ(ListView_HitTest(bare, &info), 0);
    EXPECT_FALSE(IsWindowVisible(ListView_GetHeader(bare)));

    // Autosizing measures the texts, and the title with USEHEADER.
    ListView_SetItemText(h, 0, 2, "a much longer kind of text");
    EXPECT_TRUE(ListView_SetColumnWidth(h, 2, LVSCW_AUTOSIZE));
    int fitted = ListView_GetColumnWidth(h, 2);
    EXPECT_GT(fitted, 100);
    ListView_SetColumnWidth(h, 1, LVSCW_AUTOSIZE);
    EXPECT_LT(ListView_GetColumnWidth(h, 1), 80) << "short numbers: narrower";
    ListView_SetColumnWidth(h, 1, LVSCW_AUTOSIZE_USEHEADER);
    int withTitle = ListView_GetColumnWidth(h, 1);
    EXPECT_GE(withTitle, static_cast<int>(SendMessage(h, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>("Size"))));
    ListView_SetColumnWidth(h, 2, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(ListView_GetColumnWidth(h, 2), client.right - 120 - withTitle) << "the last column fills the width";
}

TEST_F(ListViewTest, CallbackTextsAndImagesAskTheParent)
{
    HWND h = report(0);
    dispInfo = [](NMLVDISPINFO* di) {
        if (di->item.mask & LVIF_TEXT)
            lstrcpyn(di->item.pszText, (std::string("cell ") + std::to_string(di->item.iItem) + "." +
                                        std::to_string(di->item.iSubItem)).c_str(),
                     di->item.cchTextMax);
        if (di->item.mask & LVIF_IMAGE)
            di->item.iImage = 4;
        return LRESULT(0);
    };
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = 0;
    item.pszText = LPSTR_TEXTCALLBACK;
    item.iImage = I_IMAGECALLBACK;
    ListView_InsertItem(h, &item);
    ListView_SetItemText(h, 0, 2, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(text(h, 0), "cell 0.0");
    EXPECT_EQ(text(h, 0, 2), "cell 0.2");
    EXPECT_EQ(text(h, 0, 1), "");
}

TEST_F(ListViewTest, DraggingASelectedItemStartsTheParentsDrag)
{
    HWND h = report(4);
    POINT from = centre(itemRect(h, 1));
    inject::drag(h, from, POINT{from.x + 40, from.y + 60});
    pump();
    const Notice* drag = find(LVN_BEGINDRAG);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->item, 1);
    EXPECT_EQ(drag->pt.x, from.x);
    EXPECT_EQ(find(NM_CLICK), nullptr);
    POINT at{};
    HIMAGELIST image = ListView_CreateDragImage(h, 1, &at);
    ASSERT_TRUE(image);
    RECT r = itemRect(h, 1, LVIR_SELECTBOUNDS);
    EXPECT_EQ(at.x, r.left);
    EXPECT_EQ(at.y, r.top);
    ImageList_Destroy(image);
}

TEST_F(ListViewTest, ListAndSmallIconViewsLayOutAndMoveByTheirOwnGeometry)
{
    HWND h = list(LVS_LIST, {10, 10, 160, 110});
    for (int i = 0; i < 30; ++i)
        add(h, i, ("n" + std::to_string(i)).c_str());
    pump();
    int perColumn = (itemRect(h, 1, LVIR_BOUNDS).top > itemRect(h, 0, LVIR_BOUNDS).top) ? 0 : 1;
    ASSERT_EQ(perColumn, 0) << "list view fills a column first";
    int rows = 0;
    while (itemRect(h, rows, LVIR_BOUNDS).left == itemRect(h, 0, LVIR_BOUNDS).left)
        ++rows;
    SetFocus(h);
    ListView_SetItemState(h, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    inject::key(VK_RIGHT);
    pump();
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), rows) << "Right: the next column";
    ListView_Scroll(h, 1, 0);
    EXPECT_EQ(ListView_GetTopIndex(h), rows) << "list view scrolls by columns";

    SetWindowLong(h, GWL_STYLE, (GetWindowLong(h, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_SMALLICON);
    pump();
    EXPECT_GT(itemRect(h, 1, LVIR_BOUNDS).left, itemRect(h, 0, LVIR_BOUNDS).left) << "small icons fill a row first";
    int perRow = 0;
    while (itemRect(h, perRow, LVIR_BOUNDS).top == itemRect(h, 0, LVIR_BOUNDS).top)
        ++perRow;
    ListView_SetItemState(h, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), perRow) << "Down: the item below, a row further";
    inject::key(VK_RIGHT);
    pump();
    EXPECT_EQ(ListView_GetNextItem(h, -1, LVNI_FOCUSED), perRow + 1);
    ListView_SetItemPosition(h, 0, 200, 40);
    POINT pos{};
    ListView_GetItemPosition(h, 0, &pos);
    EXPECT_EQ(pos.x, 200);
    EXPECT_EQ(pos.y, 40);
    ListView_Arrange(h, LVA_DEFAULT);
    ListView_GetItemPosition(h, 0, &pos);
    EXPECT_EQ(pos.x, 0) << "arranged back onto the grid";
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | LVS_AUTOARRANGE);
    ListView_SetItemPosition(h, 0, 200, 40);
    ListView_GetItemPosition(h, 0, &pos);
    EXPECT_EQ(pos.x, 0) << "LVS_AUTOARRANGE keeps it there";
}

TEST_F(ListViewTest, TheClassicLookMarksSelectionGridLinesAndCheckBoxes)
{
    HWND h = report(6, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    SetFocus(h);
    ListView_SetItemState(h, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    pump();
    RECT row = itemRect(h, 1, LVIR_BOUNDS);
    RECT sizeCell{};
    ListView_GetSubItemRect(h, 1, 2, LVIR_BOUNDS, &sizeCell);
    EXPECT_GT(CountColor(h, sizeCell, GetSysColor(COLOR_HIGHLIGHT)), 100) << "full-row select marks the sub-items";
    RECT line{row.left + 5, row.bottom - 1, row.left + 100, row.bottom};
    EXPECT_GT(CountColor(h, line, GetSysColor(COLOR_BTNFACE)) + CountColor(h, line, GetSysColor(COLOR_HIGHLIGHT)), 50);
    RECT next = itemRect(h, 3, LVIR_BOUNDS);
    RECT gridLine{next.left + 5, next.bottom - 1, next.left + 100, next.bottom};
    EXPECT_GT(CountColor(h, gridLine, GetSysColor(COLOR_BTNFACE)), 50) << "grid lines under the rows";

    EXPECT_FALSE(ListView_GetCheckState(h, 3));
    RECT box = itemRect(h, 3, LVIR_BOUNDS);
    inject::click(h, POINT{box.left + 7, (box.top + box.bottom) / 2});
    pump();
    EXPECT_TRUE(ListView_GetCheckState(h, 3)) << "a click on the box checks it";
    EXPECT_EQ(selected(h), (std::vector<int>{1})) << "and leaves the selection";

    SetFocus(parent());
    pump();
    EXPECT_EQ(CountColor(h, sizeCell, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_GT(CountColor(h, sizeCell, GetSysColor(COLOR_BTNFACE)), 100) << "LVS_SHOWSELALWAYS without the focus";
    ListView_SetBkColor(h, RGB(255, 255, 240));
    ListView_SetTextBkColor(h, RGB(255, 255, 240));
    pump();
    RECT empty{row.left + 250, itemRect(h, 5, LVIR_BOUNDS).bottom + 5, row.left + 300, itemRect(h, 5, LVIR_BOUNDS).bottom + 15};
    EXPECT_GT(CountColor(h, empty, RGB(255, 255, 240)), 100);
    desk->screenshot("list-view.png");
}

TEST_F(ListViewTest, ClickingTheSelectedLabelAgainEditsItButADoubleClickActivates)
{
    HWND h = report(3, LVS_EDITLABELS);
    POINT label = centre(itemRect(h, 1));
    inject::click(h, label);
    pump();
    EXPECT_EQ(ListView_GetEditControl(h), nullptr) << "the first click only selects";
    inject::wait(GetDoubleClickTime() + 10);
    inject::click(h, label);
    pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    pump();
    HWND edit = ListView_GetEditControl(h);
    ASSERT_NE(edit, nullptr) << "a second, slow click on the label edits it";
    inject::key(VK_ESCAPE);
    pump();

    notices.clear();
    inject::wait(GetDoubleClickTime() + 10);
    inject::double_click(h, centre(itemRect(h, 2)));
    pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    pump();
    EXPECT_EQ(ListView_GetEditControl(h), nullptr) << "a double click never edits";
    EXPECT_EQ(codes({NM_DBLCLK, LVN_ITEMACTIVATE}), (std::vector<UINT>{NM_DBLCLK, LVN_ITEMACTIVATE}));
    EXPECT_EQ(find(NM_DBLCLK)->item, 2);
}

TEST_F(ListViewTest, AParentThatDestroysTheListWhileToldLeavesNothingBehind)
{
    for (UINT code : {UINT(LVN_ITEMCHANGED), UINT(NM_CLICK), UINT(LVN_BEGINDRAG)}) {
        HWND h = report(3);
        react = [&](NMHDR* hdr) {
            if (hdr->code == code && IsWindow(h))
                DestroyWindow(h);
        };
        POINT from = centre(itemRect(h, 1));
        if (code == LVN_BEGINDRAG)
            inject::drag(h, from, POINT{from.x + 30, from.y + 30});
        else
            inject::click(h, from);
        pump();
        EXPECT_FALSE(IsWindow(h)) << code;
        react = nullptr;
        inject::wait(1000);
    }
}
