// The start-up splash and its fade on the stopped UI clock: shown centred
// for 1700 ms, hidden at once by a key or a click that it consumes, and
// faded out by 5 a step every 19 ms; without the fade setting, or with the
// profile's "FadeWindow" 0, or on a system without layered windows, it
// vanishes at once.
#include "DialogsTest.h"

#include "shell/AppSettings.h"
#include "shell/SplashWnd.h"
#include "win/Layered.h"

using namespace dialogstest;

namespace {

BYTE AlphaOf(CFadeWnd* fade)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ::GetLayeredWindowAttributes(fade->GetSafeHwnd(), &key, &alpha, &flags);
    return alpha;
}

class DialogsSplash : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        CSplashWnd::EnableSplashScreen(TRUE);
        CSplashWnd::UseSettings(&settings);
    }
    void TearDown() override
    {
        CSplashWnd::UseSettings(nullptr);
        CSplashWnd::EnableSplashScreen(FALSE);
        CFadeWnd::SetUpdateLayeredProc(&::UpdateLayeredWindow);
        DialogsTest::TearDown();
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        EXPECT_EQ(CFadeWnd::Current(), nullptr);
    }
    AppSettings settings;
};

TEST_F(DialogsSplash, ShowsCentredForItsTimeThenFadesOutInStepsOfFive)
{
    CSplashWnd::ShowSplashScreen(frame);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    CRect rc;
    splash->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(400, 240)) << "the picture's own size";
    EXPECT_EQ(rc.CenterPoint(), CPoint(512, 384));
    Snapshot("splash.png");

    CSplashWnd::ShowSplashScreen(frame);  // a second one is not made
    EXPECT_EQ(CSplashWnd::Current(), splash);

    win::testing::advance(1699);
    ASSERT_EQ(CSplashWnd::Current(), splash);
    EXPECT_EQ(CFadeWnd::Current(), nullptr);
    win::testing::advance(1);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    CFadeWnd* fade = CFadeWnd::Current();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetInterval(), 19u);
    EXPECT_EQ(AlphaOf(fade), 255);
    CRect over;
    fade->GetWindowRect(&over);
    EXPECT_EQ(over, rc);
    EXPECT_EQ(fade->GetExStyle() & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              DWORD(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW));

    std::vector<int> alphas;
    int steps = 0;
    while (CFadeWnd::Current() && steps < 100) {
        win::testing::advance(19);
        ++steps;
        if (CFadeWnd::Current())
            alphas.push_back(AlphaOf(CFadeWnd::Current()));
    }
    EXPECT_EQ(steps, 51) << "about one second";
    ASSERT_EQ(alphas.size(), 50u);
    EXPECT_EQ(alphas.front(), 250);
    EXPECT_EQ(alphas.back(), 5) << "0 is never drawn";
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i - 1] - alphas[i], 5);
}

TEST_F(DialogsSplash, AKeyOrAClickDuringTheSplashHidesItAndIsConsumed)
{
    const UINT presses[] = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCMBUTTONDOWN};
    settings.EnableFade = 0;
    for (UINT message : presses) {
        CSplashWnd::ShowSplashScreen(frame);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
        MSG up{frame->GetSafeHwnd(), WM_KEYUP, 'A', 0};
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&up)) << "only presses end the splash";
        MSG press{frame->GetSafeHwnd(), message, 'A', 0};
        EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&press)) << message;
        EXPECT_EQ(CSplashWnd::Current(), nullptr) << message;
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&press)) << "without a splash nothing is consumed";
    }
    EXPECT_EQ(CFadeWnd::Current(), nullptr) << "with EnableFade off nothing fades";
}

TEST_F(DialogsSplash, NoFadeWhenTheProfileOrTheSystemSaysNo)
{
    struct Case {
        int fadeWindow;
        bool layered;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        AfxGetApp()->WriteProfileInt("Options", "FadeWindow", c.fadeWindow);
        CFadeWnd::SetUpdateLayeredProc(c.layered ? &::UpdateLayeredWindow : nullptr);
        CSplashWnd::ShowSplashScreen(frame);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
        win::testing::advance(1700);
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        EXPECT_EQ(CFadeWnd::Current(), nullptr) << "FadeWindow " << c.fadeWindow << ", layered " << c.layered;
    }
}

TEST_F(DialogsSplash, NothingIsShownUnlessEnabled)
{
    CSplashWnd::EnableSplashScreen(FALSE);
    CSplashWnd::ShowSplashScreen(frame);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

} // namespace
