// The scroll bars of WS_HSCROLL / WS_VSCROLL windows: values, visibility,
// and the messages of the mouse on them.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;
namespace inject = win::testing::inject;

class ScrollBars : public TestWindows {
protected:
    // A window 300x300 at 100,100 with a vertical bar; the bar's screen
    // rectangle in `bar`.
    HWND scrolled(RECT* bar)
    {
        HWND w = topLevel("Scroll", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, {100, 100, 400, 400});
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(w, SB_VERT, &si, TRUE);
        SCROLLBARINFO info{sizeof(info)};
        EXPECT_TRUE(GetScrollBarInfo(w, OBJID_VSCROLL, &info));
        *bar = info.rcScrollBar;
        win::testing::pump_until_idle();
        return w;
    }

    static std::vector<std::pair<WORD, WORD>> Codes(const MessageLog& log)
    {
        std::vector<std::pair<WORD, WORD>> out;
        for (auto& e : log.entries())
            if (e.message == WM_VSCROLL)
                out.push_back({LOWORD(e.wParam), HIWORD(e.wParam)});
        return out;
    }
};

TEST_F(ScrollBars, ValuesAreBroughtIntoRange)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);  // the default range
    si = SCROLLINFO{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 10, 50, 100, 30, 0};
    SetScrollInfo(w, SB_VERT, &si, FALSE);
    si.fMask = SIF_ALL;
    GetScrollInfo(w, SB_VERT, &si);
    EXPECT_EQ(si.nPage, 41u);  // no more than the range
    EXPECT_EQ(si.nPos, 10);
    // The largest position leaves a page: max - (page - 1).
    si = SCROLLINFO{sizeof(si), SIF_PAGE | SIF_POS, 0, 0, 10, 1000, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, FALSE), 41);
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 20, FALSE), 41);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 20);
    int lo, hi;
    SetScrollRange(w, SB_VERT, -5, 5, FALSE);
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 5);
    EXPECT_FALSE(GetScrollInfo(topLevel("No bars"), SB_VERT, &si));
}

TEST_F(ScrollBars, ABarShowsWhileThereIsSomethingToScroll)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW);
    RECT before;
    GetClientRect(w, &before);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 99, 50, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    RECT with;
    GetClientRect(w, &with);
    EXPECT_EQ(with.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
    si.nPage = 100;  // everything fits
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    ShowScrollBar(w, SB_VERT, TRUE);
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);  // stays, disabled
    SCROLLBARINFO info{sizeof(info)};
    GetScrollBarInfo(w, OBJID_VSCROLL, &info);
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    ShowScrollBar(w, SB_BOTH, FALSE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(ScrollBars, ArrowsSendLineCodesAndRepeatOnTheClock)
{
    RECT bar;
    HWND w = scrolled(&bar);
    MessageLog log(w);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    inject::move(POINT{bar.left + 5, bar.bottom - arrow / 2});
    inject::press();
    inject::wait(199);  // the first repeat waits 200 ms
    inject::wait(1);
    inject::wait(50);
    inject::wait(50);
    inject::release();
    win::testing::pump_until_idle();
    auto codes = Codes(log);
    ASSERT_EQ(codes.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(codes[i].first, SB_LINEDOWN) << i;
    EXPECT_EQ(codes[4].first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);

    // A disabled arrow does nothing.
    EnableScrollBar(w, SB_VERT, ESB_DISABLE_DOWN);
    log.clear();
    inject::click(POINT{bar.left + 5, bar.bottom - arrow / 2});
    win::testing::pump_until_idle();
    EXPECT_TRUE(Codes(log).empty());
}

TEST_F(ScrollBars, TheTrackPagesAndTheThumbTracks)
{
    RECT bar;
    HWND w = scrolled(&bar);
    SCROLLBARINFO info{sizeof(info)};
    GetScrollBarInfo(w, OBJID_VSCROLL, &info);
    int thumbTop = bar.top + info.xyThumbTop;
    int thumbBottom = bar.top + info.xyThumbBottom;
    MessageLog log(w);
    inject::click(POINT{bar.left + 5, thumbBottom + 20});
    win::testing::pump_until_idle();
    auto codes = Codes(log);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].first, SB_PAGEDOWN);
    EXPECT_EQ(codes[1].first, SB_ENDSCROLL);

    // Dragging the thumb to the bottom: THUMBTRACK on the way with the
    // track position, then THUMBPOSITION and ENDSCROLL.
    static int trackPos = -1;
    on(WM_VSCROLL, [](HWND h, UINT, WPARAM wp, LPARAM, LRESULT&) {
        if (LOWORD(wp) == SB_THUMBTRACK) {
            SCROLLINFO si{sizeof(si), SIF_TRACKPOS};
            GetScrollInfo(h, SB_VERT, &si);
            trackPos = si.nTrackPos;
        }
        return false;
    });
    log.clear();
    inject::move(POINT{bar.left + 5, thumbTop + 2});
    inject::press();
    inject::move(POINT{bar.left + 5, bar.bottom - 20});
    inject::move(POINT{bar.left + 5, bar.bottom + 40});
    inject::release();
    win::testing::pump_until_idle();
    codes = Codes(log);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0].first, SB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2].first, SB_THUMBPOSITION);
    EXPECT_EQ(codes[codes.size() - 2].second, 90);  // max - page + 1
    EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
    EXPECT_EQ(trackPos, 90);
    // The bar itself does not move: the window does, with SetScrollPos.
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
}
