// SCROLLBAR controls: the SB_CTL calls and SBM_ messages, every SB_ code
// the mouse and the keyboard send to the parent, auto-repeat on the UI
// clock, alignment, colours and the size grip.
#include "ControlFixture.h"

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

struct Scroll {
    UINT message;
    WORD code;
    WORD pos;
    HWND from;
    bool operator==(const Scroll& o) const
    {
        return message == o.message && code == o.code && pos == o.pos && from == o.from;
    }
};

class ScrollBarControl : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        for (UINT m : {WM_VSCROLL, WM_HSCROLL})
            on(m, [this](HWND, UINT message, WPARAM w, LPARAM l, LRESULT& r) {
                scrolls.push_back(Scroll{message, LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l)});
                if (follow) {
                    // The parent moves the bar, as a program does.
                    HWND bar = reinterpret_cast<HWND>(l);
                    int pos = GetScrollPos(bar, SB_CTL);
                    switch (LOWORD(w)) {
                    case SB_LINEDOWN: pos += 1; break;
                    case SB_LINEUP: pos -= 1; break;
                    case SB_PAGEDOWN: pos += 10; break;
                    case SB_PAGEUP: pos -= 10; break;
                    case SB_THUMBPOSITION: pos = HIWORD(w); break;
                    default: break;
                    }
                    SetScrollPos(bar, SB_CTL, pos, TRUE);
                }
                r = 0;
                return true;
            });
    }
    HWND bar(DWORD style, RECT r = {20, 20, 37, 220})
    {
        HWND h = make(WC_SCROLLBAR, "", style, r, 100);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        SetScrollInfo(h, SB_CTL, &si, TRUE);
        return h;
    }
    std::vector<WORD> codesSeen() const
    {
        std::vector<WORD> out;
        for (const Scroll& s : scrolls)
            out.push_back(s.code);
        return out;
    }
    static SCROLLBARINFO barInfo(HWND h)
    {
        SCROLLBARINFO sbi{};
        sbi.cbSize = sizeof sbi;
        EXPECT_TRUE(GetScrollBarInfo(h, OBJID_CLIENT, &sbi));
        return sbi;
    }
    std::vector<Scroll> scrolls;
    bool follow = false;
};

using Words = std::vector<WORD>;

} // namespace

TEST_F(ScrollBarControl, TheScrollCallsDriveTheControl)
{
    HWND h = make(WC_SCROLLBAR, "", SBS_VERT, {20, 20, 37, 220}, 100);
    int lo = -1;
    int hi = -1;
    GetScrollRange(h, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0) << "a control starts with an empty range";
    SetScrollRange(h, SB_CTL, 10, 50, FALSE);
    EXPECT_EQ(SetScrollPos(h, SB_CTL, 30, TRUE), 10);
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 30);
    SetScrollPos(h, SB_CTL, 99, TRUE);
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 50) << "kept in range";
    SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, 11, 0, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_CTL, &si, TRUE), 40) << "a page of 11 leaves 40 as the last position";
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_TRUE(GetScrollInfo(h, SB_CTL, &got));
    EXPECT_EQ(got.nMin, 10);
    EXPECT_EQ(got.nMax, 50);
    EXPECT_EQ(got.nPage, 11u);
    EXPECT_EQ(got.nPos, 40);
    EXPECT_EQ(send(h, SBM_SETRANGE, 0, 20), 40) << "SBM_SETRANGE answers the old position";
    EXPECT_TRUE(EnableScrollBar(h, SB_CTL, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(h, SB_CTL, ESB_DISABLE_DOWN)) << "nothing changed";
    SCROLLBARINFO sbi = barInfo(h);
    EXPECT_TRUE(sbi.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(sbi.dxyLineButton, GetSystemMetrics(SM_CYVSCROLL));
    EXPECT_EQ(send(h, WM_GETDLGCODE), DLGC_WANTARROWS);
}

TEST_F(ScrollBarControl, ArrowsRepeatOnTheClockWhileHeld)
{
    HWND h = bar(SBS_VERT);
    RECT rc{};
    GetClientRect(h, &rc);
    inject::move(h, {8, rc.bottom - 5});
    inject::press();
    inject::wait(200);  // the first repeat waits longer
    for (int i = 0; i < 3; ++i)
        inject::wait(50);
    inject::release();
    pump();
    Words expected(1 + 4, SB_LINEDOWN);
    expected.push_back(SB_ENDSCROLL);
    EXPECT_EQ(codesSeen(), expected);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[0].from, h);
    EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 0) << "the bar never moves itself";
    scrolls.clear();
    inject::click(h, {8, 5});
    pump();
    EXPECT_EQ(codesSeen(), (Words{SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarControl, PagesStopWhenTheThumbReachesTheMouse)
{
    HWND h = bar(SBS_VERT);
    follow = true;
    RECT rc{};
    GetClientRect(h, &rc);
    inject::move(h, {8, rc.bottom - 25});
    inject::press();
    for (int i = 0; i < 40; ++i)
        inject::wait(50);
    inject::release();
    pump();
    std::vector<WORD> codes = codesSeen();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), SB_PAGEDOWN);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    size_t pages = static_cast<size_t>(std::count(codes.begin(), codes.end(), SB_PAGEDOWN));
    EXPECT_GT(pages, 1u);
    EXPECT_LT(pages, 12u) << "the repeat stops once the thumb is under the mouse";
    EXPECT_GT(GetScrollPos(h, SB_CTL), 50);
}

TEST_F(ScrollBarControl, DraggingTheThumbTracksAndDropsIt)
{
    HWND h = bar(SBS_HORZ, {20, 20, 320, 37});
    follow = true;
    SCROLLBARINFO sbi = barInfo(h);
    int thumb = (sbi.xyThumbTop + sbi.xyThumbBottom) / 2;
    inject::drag(h, {thumb, 8}, {thumb + 120, 8}, 4);
    pump();
    std::vector<WORD> codes = codesSeen();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    int tracks = 0;
    WORD last = 0;
    for (const Scroll& s : scrolls) {
        EXPECT_EQ(s.message, static_cast<UINT>(WM_HSCROLL));
        if (s.code == SB_THUMBTRACK) {
            ++tracks;
            EXPECT_GT(s.pos, last) << "the thumb moves right";
            last = s.pos;
        }
    }
    EXPECT_GE(tracks, 2);
    EXPECT_EQ(scrolls[scrolls.size() - 2].pos, last) << "dropped where it was last tracked";
    EXPECT_EQ(GetScrollPos(h, SB_CTL), last);
}

TEST_F(ScrollBarControl, KeysSendTheirCodesAndTheReleaseEndsTheScroll)
{
    HWND h = bar(SBS_VERT | WS_TABSTOP);
    SetFocus(h);
    pump();
    struct Case {
        int key;
        WORD code;
    } cases[] = {{VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN}, {VK_UP, SB_LINEUP}, {VK_LEFT, SB_LINEUP},
                 {VK_NEXT, SB_PAGEDOWN}, {VK_PRIOR, SB_PAGEUP},   {VK_HOME, SB_TOP},  {VK_END, SB_BOTTOM}};
    for (const Case& c : cases) {
        scrolls.clear();
        inject::key(c.key);
        pump();
        EXPECT_EQ(codesSeen(), (Words{c.code, SB_ENDSCROLL})) << "key " << c.key;
    }
    scrolls.clear();
    inject::key('A');
    pump();
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarControl, DisabledArrowsAndDisabledBarsSendNothing)
{
    HWND h = bar(SBS_VERT);
    EnableScrollBar(h, SB_CTL, ESB_DISABLE_DOWN);
    RECT rc{};
    GetClientRect(h, &rc);
    inject::click(h, {8, rc.bottom - 5});
    pump();
    EXPECT_TRUE(scrolls.empty());
    inject::click(h, {8, 5});
    pump();
    EXPECT_EQ(codesSeen(), (Words{SB_LINEUP, SB_ENDSCROLL}));
    scrolls.clear();
    EnableWindow(h, FALSE);
    inject::click(h, {8, 5});
    pump();
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarControl, AlignmentStylesKeepTheStandardThickness)
{
    HWND right = make(WC_SCROLLBAR, "", SBS_VERT | SBS_RIGHTALIGN, {20, 20, 120, 220}, 1);
    HWND bottom = make(WC_SCROLLBAR, "", SBS_HORZ | SBS_BOTTOMALIGN, {150, 20, 350, 120}, 2);
    RECT r{};
    GetWindowRect(right, &r);
    MapWindowPoints(nullptr, parent(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(r.bottom - r.top, 200);
    GetWindowRect(bottom, &r);
    MapWindowPoints(nullptr, parent(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.bottom, 120);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(ScrollBarControl, TheTrackTakesTheParentsBrush)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    on(WM_CTLCOLORSCROLLBAR, [&](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        r = reinterpret_cast<LRESULT>(red);
        return true;
    });
    HWND h = bar(SBS_VERT);
    pump();
    RECT rc{};
    GetClientRect(h, &rc);
    EXPECT_EQ(PixelAt(h, 8, rc.bottom - 30), RGB(255, 0, 0));
    DeleteObject(red);
}

TEST_F(ScrollBarControl, SizeGripSizesItsWindow)
{
    RECT before{};
    GetWindowRect(parent(), &before);
    RECT client{};
    GetClientRect(parent(), &client);
    int cx = GetSystemMetrics(SM_CXVSCROLL);
    int cy = GetSystemMetrics(SM_CYHSCROLL);
    HWND grip = make(WC_SCROLLBAR, "", SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                     {0, 0, client.right, client.bottom}, 3);
    RECT g{};
    GetClientRect(grip, &g);
    EXPECT_EQ(g.right, cx);
    EXPECT_EQ(g.bottom, cy);
    EXPECT_EQ(send(grip, WM_GETDLGCODE), 0);
    inject::drag(grip, {cx / 2, cy / 2}, {cx / 2 + 40, cy / 2 + 30}, 4);
    pump();
    RECT after{};
    GetWindowRect(parent(), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 40);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 30);
}

TEST_F(ScrollBarControl, EachPartOfEitherBarSendsItsCode)
{
    struct Case {
        DWORD style;
        RECT r;
    } bars[] = {{SBS_VERT, {20, 20, 37, 220}}, {SBS_HORZ, {60, 20, 360, 37}}};
    for (const Case& b : bars) {
        HWND h = bar(b.style, b.r);
        SetScrollPos(h, SB_CTL, 45, TRUE);
        SCROLLBARINFO sbi = barInfo(h);
        const bool vertical = b.style == SBS_VERT;
        const int length = vertical ? b.r.bottom - b.r.top : b.r.right - b.r.left;
        const int across = 8;
        auto at = [&](int along) { return vertical ? POINT{across, along} : POINT{along, across}; };
        struct Part {
            int along;
            WORD code;
        } parts[] = {
            {sbi.dxyLineButton / 2, SB_LINEUP},
            {length - sbi.dxyLineButton / 2, SB_LINEDOWN},
            {(sbi.dxyLineButton + sbi.xyThumbTop) / 2, SB_PAGEUP},
            {(sbi.xyThumbBottom + length - sbi.dxyLineButton) / 2, SB_PAGEDOWN},
        };
        for (const Part& p : parts) {
            scrolls.clear();
            inject::click(h, at(p.along));
            pump();
            EXPECT_EQ(codesSeen(), (Words{p.code, SB_ENDSCROLL})) << (vertical ? "vertical" : "horizontal")
                                                                  << " at " << p.along;
            for (const Scroll& s : scrolls)
                EXPECT_EQ(s.message, static_cast<UINT>(vertical ? WM_VSCROLL : WM_HSCROLL));
        }
        DestroyWindow(h);
    }
}
