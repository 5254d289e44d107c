// ReBarWindow32: bands in rows with their children placed in them, the
// bar's height and RBN_HEIGHTCHANGE, moving, hiding and finding bands, the
// band record read back, and drags by the gripper along a row and into a
// new row (a refused one included).
#include "ControlFixture.h"

#include "win/ReBar.h"

#include <string>
#include <vector>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class ReBarTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code == RBN_CHILDSIZE)
                return true;
            codes.push_back(hdr->code);
            if (hdr->code == RBN_HEIGHTCHANGE) {
                RECT r;
                GetWindowRect(hdr->hwndFrom, &r);
                heightAtNotice = r.bottom - r.top;
            }
            result = hdr->code == RBN_BEGINDRAG && refuseDrag;
            return true;
        });
    }

    HWND bar(DWORD style = RBS_BANDBORDERS)
    {
        return make(REBARCLASSNAME, "", style | WS_CLIPCHILDREN, {0, 0, 600, 10}, 400);
    }

    HWND band(HWND rebar, const char* text, UINT id, int minWidth, int cx, UINT style = 0, int height = 22)
    {
        HWND child = CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE | SS_SUNKEN, 0, 0, 10, 10, parent(),
                                    nullptr, nullptr, nullptr);
        REBARBANDINFO info{};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_LPARAM;
        info.fStyle = style;
        info.lpText = const_cast<char*>(text);
        info.hwndChild = child;
        info.cxMinChild = static_cast<UINT>(minWidth);
        info.cyMinChild = static_cast<UINT>(height);
        info.cx = static_cast<UINT>(cx);
        info.wID = id;
        info.lParam = id * 10;
        EXPECT_TRUE(send(rebar, RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
        return child;
    }

    static RECT bandRect(HWND rebar, int i)
    {
        RECT r{};
        send(rebar, RB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    static RECT inParent(HWND child)
    {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    std::vector<UINT> codes;
    int heightAtNotice = -1;
    bool refuseDrag = false;
};

TEST_F(ReBarTest, BandsShareARowAndTheirChildrenSitInThem)
{
    HWND rb = bar();
    HWND tools = band(rb, "Tools", 1, 100, 250);
    {
        // Alone, the band spans the parent's width the bar took on the way.
        RECT parentArea;
        GetClientRect(parent(), &parentArea);
        EXPECT_EQ(bandRect(rb, 0).right, parentArea.right);
    }
    HWND address = band(rb, "Address", 2, 120, 200);
    pump();
    EXPECT_EQ(send(rb, RB_GETBANDCOUNT), 2);
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 1);
    RECT a = bandRect(rb, 0), b = bandRect(rb, 1);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.right - a.left, 250);
    EXPECT_GT(b.left, a.right);
    RECT parentClient, own;
    GetClientRect(parent(), &parentClient);
    GetClientRect(rb, &own);
    EXPECT_EQ(own.right, parentClient.right) << "as wide as its parent";
    EXPECT_EQ(b.right, own.right) << "the last band takes the rest of the row";
    // The children lie inside their bands, after the gripper and label.
    RECT ta = inParent(tools), tb = inParent(address);
    EXPECT_GT(ta.left, a.left + 9);
    EXPECT_LE(ta.right, a.right);
    EXPECT_EQ(ta.bottom - ta.top, 22);
    EXPECT_GE(ta.top, a.top);
    EXPECT_GT(tb.left, b.left);
    // The window is as high as the bar.
    RECT w;
    GetWindowRect(rb, &w);
    EXPECT_EQ(w.bottom - w.top, send(rb, RB_GETBARHEIGHT));
    EXPECT_EQ(send(rb, RB_GETBARHEIGHT), a.bottom - a.top);

    EXPECT_EQ(send(rb, RB_IDTOINDEX, 2), 1);
    EXPECT_EQ(send(rb, RB_IDTOINDEX, 9), -1);
    char text[16] = {};
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_TEXT | RBBIM_ID | RBBIM_LPARAM | RBBIM_SIZE | RBBIM_CHILD;
    info.lpText = text;
    info.cch = 4;
    ASSERT_TRUE(send(rb, RB_GETBANDINFO, 1, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(text, "Add");
    EXPECT_EQ(info.wID, 2u);
    EXPECT_EQ(info.lParam, 20);
    EXPECT_EQ(info.hwndChild, address);
    EXPECT_EQ(static_cast<LONG>(info.cx), b.right - b.left);
    desk->screenshot("rebar.png");
}

TEST_F(ReBarTest, RowsBreakAndTheHeightChangeIsAnnounced)
{
    HWND rb = bar();
    band(rb, "One", 1, 100, 200);
    pump();
    const int one = static_cast<int>(send(rb, RB_GETBARHEIGHT));
    codes.clear();
    band(rb, "Two", 2, 100, 200, RBBS_BREAK);
    pump();
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 2);
    EXPECT_EQ(codes, (std::vector<UINT>{RBN_HEIGHTCHANGE}));
    const int two = static_cast<int>(send(rb, RB_GETBARHEIGHT));
    EXPECT_GT(two, 2 * one - 1);
    EXPECT_EQ(heightAtNotice, two) << "the window has its new size when the parent hears";

    // A band too wide for the row goes to a row of its own.
    band(rb, "Three", 3, 500, 500);
    pump();
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 3);

    // Hiding and moving.
    codes.clear();
    EXPECT_TRUE(send(rb, RB_SHOWBAND, 2, FALSE));
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 2);
    EXPECT_EQ(codes, (std::vector<UINT>{RBN_HEIGHTCHANGE}));
    EXPECT_TRUE(send(rb, RB_SHOWBAND, 2, TRUE));
    EXPECT_TRUE(send(rb, RB_MOVEBAND, 2, 0));
    EXPECT_EQ(send(rb, RB_IDTOINDEX, 3), 0);
    EXPECT_EQ(send(rb, RB_IDTOINDEX, 1), 1);
    EXPECT_FALSE(send(rb, RB_MOVEBAND, 5, 0));
    codes.clear();
    EXPECT_TRUE(send(rb, RB_DELETEBAND, 0));
    EXPECT_EQ(send(rb, RB_GETBANDCOUNT), 2);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], RBN_DELETINGBAND);
    EXPECT_EQ(codes[1], RBN_DELETEDBAND);
}

TEST_F(ReBarTest, TheGripperDragsABandAlongItsRowAndIntoANewRow)
{
    HWND rb = bar();
    band(rb, "One", 1, 60, 250);
    band(rb, "Two", 2, 60, 200);
    pump();
    RECT b = bandRect(rb, 1);
    RBHITTESTINFO hit{};
    hit.pt = {b.left + 3, (b.top + b.bottom) / 2};
    EXPECT_EQ(send(rb, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(RBHT_GRABBER));
    hit.pt = {b.left + 30, hit.pt.y};
    send(rb, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, static_cast<UINT>(RBHT_CAPTION));

    // Left by 100: the first band shrinks by as much.
    codes.clear();
    const POINT grip{b.left + 3, (b.top + b.bottom) / 2};
    inject::drag(rb, grip, {grip.x - 100, grip.y});
    pump();
    EXPECT_EQ(bandRect(rb, 0).right - bandRect(rb, 0).left, 150);
    EXPECT_EQ(bandRect(rb, 1).left, b.left - 100);
    EXPECT_EQ(codes, (std::vector<UINT>{RBN_BEGINDRAG, RBN_ENDDRAG, RBN_LAYOUTCHANGED}));

    // Not below the first band's minimum.
    b = bandRect(rb, 1);
    inject::drag(rb, {b.left + 3, grip.y}, {0, grip.y});
    pump();
    RECT first = bandRect(rb, 0);
    EXPECT_GE(first.right - first.left, 60);

    // Down below the bar: a row of its own.
    codes.clear();
    b = bandRect(rb, 1);
    inject::drag(rb, {b.left + 3, grip.y}, {b.left + 3, b.bottom + 6});
    pump();
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 2);
    EXPECT_EQ(bandRect(rb, 1).left, 0);
    EXPECT_EQ(codes, (std::vector<UINT>{RBN_BEGINDRAG, RBN_HEIGHTCHANGE, RBN_ENDDRAG, RBN_LAYOUTCHANGED}));

    // A refused drag moves nothing.
    refuseDrag = true;
    codes.clear();
    b = bandRect(rb, 1);
    inject::drag(rb, {b.left + 3, (b.top + b.bottom) / 2}, {b.left + 3, 2});
    pump();
    EXPECT_EQ(send(rb, RB_GETROWCOUNT), 2);
    EXPECT_EQ(codes, (std::vector<UINT>{RBN_BEGINDRAG}));
    desk->screenshot("rebar-two-rows.png");
}

} // namespace
