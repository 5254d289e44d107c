// Timers and the carets on the stopped clock.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;

class Timers : public TestWindows {};

namespace {

std::vector<UINT_PTR> TimerIds(const MessageLog& log)
{
    std::vector<UINT_PTR> ids;
    for (auto& e : log.entries())
        if (e.message == WM_TIMER)
            ids.push_back(e.wParam);
    return ids;
}

} // namespace

TEST_F(Timers, FireOnTheStoppedClockOnlyWhenItMoves)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
    EXPECT_EQ(SetTimer(w, 8, 250, nullptr), 8u);
    MessageLog log(w);
    win::testing::pump_until_idle();
    EXPECT_TRUE(TimerIds(log).empty());  // time stands still
    win::testing::advance(99);
    EXPECT_TRUE(TimerIds(log).empty());
    win::testing::advance(1);
    EXPECT_EQ(TimerIds(log), (std::vector<UINT_PTR>{7}));
    log.clear();
    win::testing::advance(400);  // to 500: 7 at 200..500, 8 at 250 and 500
    EXPECT_EQ(TimerIds(log), (std::vector<UINT_PTR>{7, 8, 7, 7, 7, 8}));
    // Replacing a timer restarts it; killing it ends it.
    SetTimer(w, 7, 1000, nullptr);
    EXPECT_TRUE(KillTimer(w, 8));
    EXPECT_FALSE(KillTimer(w, 8));
    log.clear();
    win::testing::advance(999);
    EXPECT_TRUE(TimerIds(log).empty());
    win::testing::advance(1);
    EXPECT_EQ(TimerIds(log), (std::vector<UINT_PTR>{7}));
}

TEST_F(Timers, ALateTimerFiresOnceAndComesLast)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    SetTimer(w, 1, 10, nullptr);
    win::testing::move_clock(1000);  // a hundred periods missed
    PostMessage(w, WM_USER, 0, 0);
    InvalidateRect(w, nullptr, FALSE);
    MessageLog log(w);
    win::testing::pump_until_idle();
    EXPECT_EQ(log.messages({WM_USER, WM_PAINT, WM_TIMER}), (Msgs{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(Timers, ThreadTimersCallTheirProcedure)
{
    static std::vector<UINT_PTR> calls;
    static DWORD when;
    calls.clear();
    UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND h, UINT m, UINT_PTR id, DWORD time) {
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(m, static_cast<UINT>(WM_TIMER));
        calls.push_back(id);
        when = time;
    });
    ASSERT_NE(id, 0u);
    UINT_PTR other = SetTimer(nullptr, 0, 50, nullptr);
    EXPECT_NE(other, id);
    DWORD start = GetTickCount();
    win::testing::advance(50);
    EXPECT_EQ(calls, (std::vector<UINT_PTR>{id}));
    EXPECT_EQ(when, start + 50);
    EXPECT_TRUE(KillTimer(nullptr, id));
    win::testing::advance(200);
    EXPECT_EQ(calls.size(), 1u);
    // A WM_TIMER made up by someone else does not call just any address.
    MSG fake{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(+[] {}), 0, {}};
    EXPECT_EQ(DispatchMessage(&fake), 0);
}

TEST_F(Timers, GetTickCountIsTheUiClock)
{
    DWORD a = GetTickCount();
    win::testing::move_clock(1234);
    EXPECT_EQ(GetTickCount(), a + 1234);
}

TEST_F(Timers, DestroyingTheWindowEndsItsTimers)
{
    HWND w = topLevel("W");
    SetTimer(w, 1, 10, nullptr);
    DestroyWindow(w);
    EXPECT_EQ(GetQueueStatus(QS_TIMER), 0u);
    win::testing::move_clock(100);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Timers, TheCaretBlinksOnTheClock)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    COLORREF paper = win::testing::window_pixel(w, {11, 11});
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 16));
    SetCaretPos(10, 10);
    EXPECT_EQ(win::testing::window_pixel(w, {11, 11}), paper);  // hidden until shown
    ShowCaret(w);
    COLORREF on = win::testing::window_pixel(w, {11, 11});
    EXPECT_EQ(on, RGB(255 - GetRValue(paper), 255 - GetGValue(paper), 255 - GetBValue(paper)));
    EXPECT_EQ(win::testing::window_pixel(w, {12, 11}), paper);  // two pixels wide
    win::testing::advance(GetCaretBlinkTime());
    EXPECT_EQ(win::testing::window_pixel(w, {11, 11}), paper);
    win::testing::advance(GetCaretBlinkTime());
    EXPECT_EQ(win::testing::window_pixel(w, {11, 11}), on);
    // Painting does not leave the caret behind in the pixels.
    InvalidateRect(w, nullptr, TRUE);
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::window_pixel(w, {11, 11}), on);
    HideCaret(w);
    EXPECT_EQ(win::testing::window_pixel(w, {11, 11}), paper);
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 10);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret());
}
