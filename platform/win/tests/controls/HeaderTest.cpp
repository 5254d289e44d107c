// SysHeader32: items and their order, the divider drag with its
// notifications (a refused start and a refused width included), the size
// cursor at dividers, clicks and double clicks, and HDM_LAYOUT.
#include "ControlFixture.h"

#include "win/Header.h"
#include "win/ListView.h"

#include <algorithm>
#include <map>
#include <string>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

struct Notice {
    UINT code;
    int item;
    int width;  // pitem->cxy when the record carries a width
};

class HeaderTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* nm = reinterpret_cast<NMHEADER*>(l);
            if (nm->hdr.code > HDN_FIRST || nm->hdr.code < HDN_LAST) {
                if (nm->hdr.code != NM_RCLICK)
                    return false;
            }
            int width = nm->pitem && (nm->pitem->mask & HDI_WIDTH) ? nm->pitem->cxy : -1;
            notices.push_back(Notice{nm->hdr.code, nm->iItem, width});
            result = answers.count(nm->hdr.code) ? answers[nm->hdr.code] : 0;
            if (nm->hdr.code == HDN_ITEMCHANGING && maxWidth > 0 && width > maxWidth)
                result = TRUE;
            return true;
        });
    }

    HWND header(DWORD style = HDS_BUTTONS, std::initializer_list<std::pair<const char*, int>> items = {{"Name", 100}, {"Size", 60}, {"Kind", 80}})
    {
        HWND h = make(WC_HEADER, "", style, {10, 10, 410, 34}, 400);
        int i = 0;
        for (auto [text, width] : items) {
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.pszText = const_cast<char*>(text);
            item.cxy = width;
            item.fmt = HDF_LEFT | HDF_STRING;
            Header_InsertItem(h, i++, &item);
        }
        pump();
        notices.clear();
        return h;
    }

    static int width(HWND h, int i)
    {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        Header_GetItem(h, i, &item);
        return item.cxy;
    }

    std::vector<UINT> codes() const
    {
        std::vector<UINT> out;
        for (const Notice& n : notices)
            if (out.empty() || out.back() != n.code)
                out.push_back(n.code);  // runs of the same code count once
        return out;
    }

    std::vector<Notice> notices;
    std::map<UINT, LRESULT> answers;
    int maxWidth = 0;
};

} // namespace

TEST_F(HeaderTest, ItemsKeepTheirPlacesAndTheOrderArrayRearrangesThem)
{
    HWND h = header();
    RECT r{};
    ASSERT_TRUE(Header_GetItemRect(h, 1, &r));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 160);
    int order[3] = {2, 0, 1};
    EXPECT_TRUE(Header_SetOrderArray(h, 3, order));
    Header_GetItemRect(h, 2, &r);
    EXPECT_EQ(r.left, 0) << "Kind first now";
    Header_GetItemRect(h, 0, &r);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(Header_OrderToIndex(h, 0), 2);
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(Header_SetOrderArray(h, 3, bad)) << "not a permutation";
    EXPECT_TRUE(Header_DeleteItem(h, 2));
    EXPECT_EQ(Header_GetItemCount(h), 2);
    Header_GetItemRect(h, 0, &r);
    EXPECT_EQ(r.left, 0);

    HDLAYOUT layout{};
    RECT area{0, 0, 300, 200};
    WINDOWPOS pos{};
    layout.prc = &area;
    layout.pwpos = &pos;
    ASSERT_TRUE(Header_Layout(h, &layout));
    EXPECT_EQ(pos.cx, 300);
    EXPECT_GT(pos.cy, 10);
    EXPECT_EQ(area.top, pos.cy) << "what is left starts below the header";
}

TEST_F(HeaderTest, DraggingADividerTracksAndChangesTheWidth)
{
    HWND h = header();
    inject::move(h, POINT{100, 10});
    pump();
    EXPECT_EQ(win::testing::cursor_id(), static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZEWE)))
        << "the size cursor over a divider";
    inject::move(h, POINT{50, 10});
    pump();
    EXPECT_NE(win::testing::cursor_id(), static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZEWE)));

    inject::wait(1000);
    inject::drag(h, POINT{101, 10}, POINT{141, 10}, 4);
    pump();
    EXPECT_EQ(width(h, 0), 140);
    EXPECT_EQ(codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK,
                                          HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED,
                                          HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_ENDTRACK}));
    EXPECT_EQ(notices.back().item, 0);
    EXPECT_EQ(notices[notices.size() - 2].code, HDN_ITEMCHANGED);
    EXPECT_EQ(notices[notices.size() - 2].width, 140) << "told the new width";
    RECT r{};
    Header_GetItemRect(h, 1, &r);
    EXPECT_EQ(r.left, 140) << "the next item moves along";

    // A refused start leaves the width; a refused width stops at the limit.
    notices.clear();
    answers[HDN_BEGINTRACK] = TRUE;
    inject::wait(1000);
    inject::drag(h, POINT{140, 10}, POINT{200, 10});
    pump();
    EXPECT_EQ(width(h, 0), 140);
    EXPECT_EQ(codes(), (std::vector<UINT>{HDN_BEGINTRACK}));
    answers.clear();
    maxWidth = 150;
    inject::wait(1000);
    inject::drag(h, POINT{140, 10}, POINT{220, 10}, 8);
    pump();
    EXPECT_EQ(width(h, 0), 150) << "the parent refused anything wider";

    // Dragging left of the item's start makes it zero wide, never negative.
    maxWidth = 0;
    inject::wait(1000);
    inject::drag(h, POINT{150, 10}, POINT{-40, 10});
    pump();
    EXPECT_EQ(width(h, 0), 0);
}

TEST_F(HeaderTest, ClicksOnItemsAndDoubleClicksOnDividers)
{
    HWND h = header();
    inject::click(h, POINT{130, 10});
    pump();
    ASSERT_EQ(codes(), (std::vector<UINT>{HDN_ITEMCLICK}));
    EXPECT_EQ(notices[0].item, 1);

    notices.clear();
    inject::wait(1000);
    inject::drag(h, POINT{130, 10}, POINT{300, 10});
    pump();
    EXPECT_TRUE(notices.empty()) << "released over another item: no click";

    inject::wait(1000);
    inject::double_click(h, POINT{160, 10});
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_ENDTRACK, HDN_DIVIDERDBLCLICK}));
    EXPECT_EQ(notices.back().item, 1);

    DestroyWindow(h);
    HWND flat = header(0);
    inject::wait(1000);
    inject::click(flat, POINT{130, 10});
    pump();
    EXPECT_TRUE(notices.empty()) << "without HDS_BUTTONS items do not click";
}

TEST_F(HeaderTest, AListColumnFollowsItsHeaderDivider)
{
    HWND lv = make(WC_LISTVIEW, "", LVS_REPORT, {10, 60, 410, 300}, 401);
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<char*>("Name");
    col.cx = 100;
    ListView_InsertColumn(lv, 0, &col);
    col.pszText = const_cast<char*>("Size");
    ListView_InsertColumn(lv, 1, &col);
    pump();
    notices.clear();
    HWND h = ListView_GetHeader(lv);
    inject::wait(1000);
    inject::drag(h, POINT{100, 8}, POINT{150, 8});
    pump();
    EXPECT_EQ(ListView_GetColumnWidth(lv, 0), 150);
    bool changed = false;
    for (const Notice& n : notices)
        changed = changed || n.code == HDN_ITEMCHANGED;
    EXPECT_TRUE(changed) << "the list's parent hears the header's HDN_ITEMCHANGED";

    maxWidth = 200;
    EXPECT_FALSE(ListView_SetColumnWidth(lv, 0, 300)) << "the parent refused the header's change";
    EXPECT_EQ(ListView_GetColumnWidth(lv, 0), 150) << "and the column stays as its header";
    EXPECT_TRUE(ListView_SetColumnWidth(lv, 0, 180));
    EXPECT_EQ(ListView_GetColumnWidth(lv, 0), 180);
}

TEST_F(HeaderTest, DraggingATitleMovesItToAnotherPlace)
{
    HWND h = header(HDS_BUTTONS | HDS_DRAGDROP);
    // Name (0..100), Size (100..160), Kind (160..240): Name dropped after Kind.
    inject::drag(h, POINT{50, 10}, POINT{230, 10}, 6);
    pump();
    int order[3] = {};
    ASSERT_TRUE(Header_GetOrderArray(h, 3, order));
    EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 2, 0}));
    std::vector<UINT> seen = codes();
    EXPECT_EQ(seen.front(), HDN_BEGINDRAG);
    EXPECT_NE(std::find(seen.begin(), seen.end(), HDN_ENDDRAG), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), HDN_ITEMCLICK), seen.end()) << "a drag is no click";

    // Refused at the drop: the order stays.
    notices.clear();
    answers[HDN_ENDDRAG] = TRUE;
    inject::wait(1000);
    inject::drag(h, POINT{20, 10}, POINT{230, 10}, 6);
    pump();
    Header_GetOrderArray(h, 3, order);
    EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 2, 0}));

    // A list with LVS_EX_HEADERDRAGDROP draws its columns in the new order.
    HWND lv = make(WC_LISTVIEW, "", LVS_REPORT, {10, 60, 410, 300}, 402);
    ListView_SetExtendedListViewStyle(lv, LVS_EX_HEADERDRAGDROP);
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = const_cast<char*>("A");
    ListView_InsertColumn(lv, 0, &col);
    col.pszText = const_cast<char*>("B");
    ListView_InsertColumn(lv, 1, &col);
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("row");
    ListView_InsertItem(lv, &item);
    pump();
    answers.clear();
    inject::wait(1000);
    inject::drag(ListView_GetHeader(lv), POINT{150, 8}, POINT{10, 8}, 6);
    pump();
    RECT b{};
    ListView_GetSubItemRect(lv, 0, 1, LVIR_BOUNDS, &b);
    EXPECT_EQ(b.left, 0) << "column B comes first now";
}
