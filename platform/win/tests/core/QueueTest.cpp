// The message queue: priorities, filters, WM_QUIT, sending and posting
// within and across threads, nested loops.
#include "Fixture.h"

#include <atomic>
#include <thread>

using namespace wintest;
using win::testing::MessageLog;

class Queue : public TestWindows {};

namespace {

// Takes out everything for w in the order the queue hands it out, and
// dispatches WM_PAINT so that it stops coming.
Msgs Drain(HWND w)
{
    Msgs out;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.hwnd == w || m.message == WM_QUIT)
            out.push_back(m.message);
        if (m.message != WM_QUIT)
            DispatchMessage(&m);
    }
    return out;
}

} // namespace

TEST_F(Queue, HandsOutPostedThenQuitThenInputThenPaintThenTimers)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    SetTimer(w, 1, 10, nullptr);
    win::testing::move_clock(20);
    InvalidateRect(w, nullptr, TRUE);
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = 'A';
    SendInput(1, &in, sizeof(INPUT));  // straight into the queue, as a device would
    PostQuitMessage(3);
    PostMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(Drain(w), (Msgs{WM_USER, WM_QUIT, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT) >> 16, 0u);
}

TEST_F(Queue, FiltersByWindowRangeAndKind)
{
    HWND a = topLevel("A");
    HWND b = topLevel("B");
    HWND c = child(a, 1, {0, 0, 10, 10});
    PostMessage(b, WM_USER + 1, 0, 0);
    PostMessage(c, WM_USER + 2, 0, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 3, 0, 0);
    MSG m;
    // A window filter takes that window and its children.
    ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2u);
    // Thread messages only.
    ASSERT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 3u);
    EXPECT_EQ(m.hwnd, nullptr);
    // A message range.
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER + 4, WM_USER + 9, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(m.hwnd, c);
    // Only kinds asked for: posted messages are not input.
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE));
    EXPECT_EQ(m.hwnd, b);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    // WM_QUIT comes whatever the range.
    PostQuitMessage(9);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 9u);
}

TEST_F(Queue, GetMessageAnswers)
{
    MSG m;
    EXPECT_EQ(GetMessage(&m, reinterpret_cast<HWND>(0xdead0), 0, 0), -1);
    PostQuitMessage(42);
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.wParam, 42u);
    PostMessage(nullptr, WM_USER, 1, 2);
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.lParam, 2);
}

TEST_F(Queue, RemembersWhenAndWhereOfTheLastMessage)
{
    HWND w = topLevel("W");
    SetCursorPos(33, 44);
    win::testing::pump_until_idle();
    DWORD posted = static_cast<DWORD>(win::testing::now());
    PostMessage(w, WM_USER, 0, 0);
    win::testing::move_clock(250);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(m.time, posted);
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), posted);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(33, 44)));
    EXPECT_EQ(GetTickCount(), posted + 250);
}

TEST_F(Queue, SendIsADirectCallAndMayNest)
{
    static int depth = 0;
    static int deepest = 0;
    on(WM_USER, [](HWND h, UINT, WPARAM w, LPARAM, LRESULT& r) {
        ++depth;
        deepest = std::max(deepest, depth);
        EXPECT_FALSE(InSendMessage());
        r = w ? SendMessage(h, WM_USER, w - 1, 0) + 1 : 100;
        --depth;
        return true;
    });
    HWND w = topLevel("W");
    EXPECT_EQ(SendMessage(w, WM_USER, 3, 0), 103);
    EXPECT_EQ(deepest, 4);
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeout(w, WM_USER, 0, 0, SMTO_NORMAL, 10, &result));
    EXPECT_EQ(result, 100u);
    EXPECT_TRUE(SendNotifyMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(0xdead0), WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Queue, OtherThreadsPostAndSendThroughTheQueue)
{
    static std::atomic<bool> inSend{false};
    on(WM_USER + 5, [](HWND, UINT, WPARAM w, LPARAM, LRESULT& r) {
        inSend = InSendMessage() != FALSE;
        r = static_cast<LRESULT>(w * 2);
        return true;
    });
    HWND w = topLevel("W");
    win::testing::run_clock();
    std::atomic<LRESULT> answer{0};
    std::thread worker([&] {
        answer = SendMessage(w, WM_USER + 5, 21, 0);
        PostMessage(w, WM_USER + 6, 0, 0);
    });
    // The send is answered while this thread waits for the post.
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, WM_USER + 6, WM_USER + 6));
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_TRUE(inSend.load());
}

TEST_F(Queue, RegisteredMessagesAreStableAndCaseBlind)
{
    UINT a = RegisterWindowMessage("OstrelTestMessage");
    UINT b = RegisterWindowMessage("ostreltestmessage");
    UINT c = RegisterWindowMessage("OstrelOtherMessage");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (UINT id : {a, c}) {
        EXPECT_GE(id, 0xC000u);
        EXPECT_LE(id, 0xFFFFu);
    }
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(Queue, QueueStatusTellsWhatWaitsAndWhatIsNew)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    GetQueueStatus(QS_ALLINPUT);
    PostMessage(w, WM_USER, 0, 0);
    DWORD s = GetQueueStatus(QS_ALLINPUT);
    EXPECT_TRUE(HIWORD(s) & QS_POSTMESSAGE);
    EXPECT_TRUE(LOWORD(s) & QS_POSTMESSAGE);
    s = GetQueueStatus(QS_ALLINPUT);
    EXPECT_TRUE(HIWORD(s) & QS_POSTMESSAGE);
    EXPECT_FALSE(LOWORD(s) & QS_POSTMESSAGE);  // no longer new
    InvalidateRect(w, nullptr, FALSE);
    EXPECT_TRUE(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT);
    EXPECT_FALSE(GetInputState());
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    EXPECT_TRUE(GetInputState());
}

TEST_F(Queue, NestedLoopsSeeTheInputThatFollows)
{
    // A handler running its own loop (as a drag or a menu does) gets the
    // clicks that come after the one that started it.
    static Msgs inner;
    on(WM_LBUTTONDOWN, [](HWND h, UINT, WPARAM, LPARAM, LRESULT&) {
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0)) {
            if (m.message == WM_RBUTTONDOWN || m.message == WM_KEYDOWN)
                inner.push_back(m.message);
            if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
                break;
            DispatchMessage(&m);
        }
        return true;
    });
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    namespace inject = win::testing::inject;
    inject::click(w, {10, 10});
    inject::click(w, {20, 20}, VK_RBUTTON);
    inject::key('X');
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    EXPECT_EQ(inner, (Msgs{WM_RBUTTONDOWN, WM_KEYDOWN, WM_KEYDOWN}));
}

TEST_F(Queue, PostingToADestroyedWindowFailsAndItsMessagesGo)
{
    HWND w = topLevel("W");
    PostMessage(w, WM_USER, 0, 0);
    DestroyWindow(w);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    MSG stale{w, WM_USER, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessage(&stale), 0);
}
