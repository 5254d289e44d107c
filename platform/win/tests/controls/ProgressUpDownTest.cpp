// msctls_progress32 and msctls_updown32: the progress bar's range, position
// and step (wrapping included) and how far it fills; the up-down control
// with a buddy edit: placement, the notifications of a step, a refused
// step, the thousands separator, the arrow keys, wrapping, a bad number in
// the buddy, and the held arrow repeating and speeding up on the clock.
#include "ControlFixture.h"

#include "win/Progress.h"
#include "win/UpDown.h"

#include <string>
#include <vector>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, PositionStaysInTheRangeAndStepsWrap)
{
    HWND bar = make(PROGRESS_CLASS, "", 0, {10, 10, 210, 30});
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int pos;
    };
    const std::vector<Step> steps = {
        {PBM_GETPOS, 0, 0, 0, 0},
        {PBM_SETPOS, 40, 0, 0, 40},
        {PBM_SETPOS, 140, 0, 40, 100},                              // clamped to the top
        {PBM_DELTAPOS, static_cast<WPARAM>(-30), 0, 100, 70},
        {PBM_SETSTEP, 25, 0, 10, 70},
        {PBM_STEPIT, 0, 0, 70, 95},
        {PBM_STEPIT, 0, 0, 95, 20},                                 // past the end: from the start again
        {PBM_SETRANGE, 0, MAKELPARAM(30, 60), MAKELONG(0, 100), 30},  // the position moves into the range
        {PBM_GETRANGE, TRUE, 0, 30, 30},
        {PBM_GETRANGE, FALSE, 0, 60, 30},
        {PBM_SETRANGE32, static_cast<WPARAM>(-1000), 100000, MAKELONG(30, 60), 30},
        {PBM_SETPOS, static_cast<WPARAM>(-5000), 0, 30, -1000},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(send(bar, s.message, s.wParam, s.lParam), s.answer) << "message " << s.message << " " << s.wParam;
        EXPECT_EQ(send(bar, PBM_GETPOS), s.pos) << "after message " << s.message << " " << s.wParam;
    }
    PBRANGE r{};
    send(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.iLow, -1000);
    EXPECT_EQ(r.iHigh, 100000);
}

TEST_F(ProgressTest, TheBarFillsAsFarAsThePositionInBlocksOrSmooth)
{
    HWND smooth = make(PROGRESS_CLASS, "", PBS_SMOOTH, {10, 10, 214, 30}, 1);
    HWND blocks = make(PROGRESS_CLASS, "", 0, {10, 40, 214, 60}, 2);
    HWND vertical = make(PROGRESS_CLASS, "", PBS_VERTICAL | PBS_SMOOTH, {230, 10, 250, 114}, 3);
    for (HWND h : {smooth, blocks, vertical})
        send(h, PBM_SETPOS, 50);
    send(smooth, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
    pump();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // 200 pixels inside the edge: the first half filled, the second not.
    EXPECT_EQ(CountColor(smooth, {2, 2, 102, 18}, RGB(0, 128, 0)), 100 * 16);
    EXPECT_EQ(CountColor(smooth, {102, 2, 202, 18}, RGB(0, 128, 0)), 0);
    // Blocks leave gaps between them.
    const int inBlocks = CountColor(blocks, {2, 2, 102, 18}, highlight);
    EXPECT_GT(inBlocks, 60 * 16);
    EXPECT_LT(inBlocks, 100 * 16);
    EXPECT_EQ(CountColor(blocks, {110, 2, 202, 18}, highlight), 0) << "the block holding the position is whole";
    // Vertical bars fill from the bottom.
    EXPECT_EQ(CountColor(vertical, {2, 52, 18, 102}, highlight), 16 * 50);
    EXPECT_EQ(CountColor(vertical, {2, 2, 18, 52}, highlight), 0);
    desk->screenshot("progress.png");
}

struct Delta {
    int pos;
    int delta;
};

class UpDownTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(l);
            if (nm->hdr.code != UDN_DELTAPOS)
                return false;
            deltas.push_back({nm->iPos, nm->iDelta});
            events.push_back("delta");
            result = refuse;
            return true;
        });
        on(WM_VSCROLL, [this](HWND, UINT, WPARAM w, LPARAM, LRESULT&) {
            events.push_back(LOWORD(w) == SB_THUMBPOSITION ? "thumb " + std::to_string(static_cast<short>(HIWORD(w)))
                                                           : LOWORD(w) == SB_ENDSCROLL ? "end" : "other");
            return true;
        });
    }

    // A buddy edit and an up-down control inside its right edge.
    void makePair(DWORD upDownStyle, int lower, int upper, int pos)
    {
        edit = make(WC_EDIT, "", WS_BORDER, {20, 20, 140, 44}, 10);
        spin = make(UPDOWN_CLASS, "", upDownStyle, {0, 0, 16, 24}, 11);
        send(spin, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
        send(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit));
        send(spin, UDM_SETPOS32, 0, pos);
        pump();
    }

    POINT upArrow() const { return {8, 5}; }
    POINT downArrow() const { return {8, 19}; }

    HWND edit = nullptr;
    HWND spin = nullptr;
    std::vector<Delta> deltas;
    std::vector<std::string> events;
    bool refuse = false;
};

TEST_F(UpDownTest, ABuddyIsPlacedBesideAndShowsEachStep)
{
    makePair(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 5000, 1233);
    RECT e, s;
    GetWindowRect(edit, &e);
    GetWindowRect(spin, &s);
    EXPECT_EQ(e.right, s.left) << "the edit makes room for the arrows";
    EXPECT_EQ(s.right - e.left, 120);
    EXPECT_EQ(s.top, e.top);
    EXPECT_EQ(s.bottom, e.bottom);
    EXPECT_EQ(textOf(edit), "1,233");

    inject::click(spin, upArrow());
    pump();
    EXPECT_EQ(textOf(edit), "1,234");
    EXPECT_EQ(events, (std::vector<std::string>{"delta", "thumb 1234", "end"}));
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0].pos, 1233);
    EXPECT_EQ(deltas[0].delta, 1);

    // A refused step changes nothing and sends no scroll position.
    refuse = true;
    events.clear();
    inject::click(spin, downArrow());
    pump();
    EXPECT_EQ(textOf(edit), "1,234");
    EXPECT_EQ(events, (std::vector<std::string>{"delta", "end"}));
    refuse = false;

    // The arrow keys in the buddy step too; typing there is read back.
    SetFocus(edit);
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(textOf(edit), "1,233");
    SetWindowText(edit, "42");
    inject::key(VK_UP);
    pump();
    EXPECT_EQ(textOf(edit), "43");
    EXPECT_EQ(LOWORD(send(spin, UDM_GETPOS)), 43);
    EXPECT_EQ(HIWORD(send(spin, UDM_GETPOS)), 0);
    SetWindowText(edit, "forty");
    EXPECT_NE(HIWORD(send(spin, UDM_GETPOS)), 0) << "not a number";
    EXPECT_EQ(LOWORD(send(spin, UDM_GETPOS)), 43) << "the last good position";
    SetWindowText(edit, "9000");
    BOOL error = FALSE;
    EXPECT_EQ(send(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 43);
    EXPECT_TRUE(error) << "outside the range";
    desk->screenshot("updown.png");
}

TEST_F(UpDownTest, RangeEndsClampOrWrapAndReversedRangesStepDown)
{
    struct Case {
        DWORD style;
        int lower, upper, pos;
        bool up;
        std::string text;
        int delta;
    };
    const std::vector<Case> cases = {
        {UDS_NOTHOUSANDS, 0, 9999, 9999, true, "9999", 1},   // stays at the top
        {UDS_WRAP | UDS_NOTHOUSANDS, 0, 9999, 9999, true, "0", 1},
        {UDS_WRAP, 0, 10, 0, false, "10", -1},
        {0, 100, 0, 50, true, "49", -1},  // the default way round: up goes towards 0
        {0, -5, 5, -5, false, "-5", -1},
    };
    for (const Case& c : cases) {
        makePair(UDS_SETBUDDYINT | c.style, c.lower, c.upper, c.pos);
        deltas.clear();
        inject::click(spin, c.up ? upArrow() : downArrow());
        pump();
        EXPECT_EQ(textOf(edit), c.text) << c.lower << ".." << c.upper << " from " << c.pos;
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_EQ(deltas[0].delta, c.delta);
        DestroyWindow(spin);
        DestroyWindow(edit);
    }
}

TEST_F(UpDownTest, AHeldArrowRepeatsAndSpeedsUpOnTheClock)
{
    makePair(UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 1000, 0);
    inject::move(spin, upArrow());
    inject::press();
    pump();
    EXPECT_EQ(textOf(edit), "1") << "the press steps at once";
    win::testing::advance(499);
    EXPECT_EQ(textOf(edit), "1") << "nothing before the first repeat";
    win::testing::advance(1);
    EXPECT_EQ(textOf(edit), "2");
    // Every 100 ms for the next half second, then every 50 ms.
    win::testing::advance(500);
    EXPECT_EQ(textOf(edit), "7");
    // From two seconds on, five at a time.
    win::testing::advance(1000);
    EXPECT_EQ(textOf(edit), std::to_string(7 + 19 + 5));
    win::testing::advance(100);
    EXPECT_EQ(textOf(edit), std::to_string(31 + 10));
    events.clear();
    inject::release();
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
    win::testing::advance(1000);
    EXPECT_EQ(textOf(edit), "41") << "no repeat after the release";

    // A table of its own replaces the acceleration.
    UDACCEL accel[] = {{0, 10}, {1, 100}};
    EXPECT_TRUE(send(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
    UDACCEL back[4] = {};
    EXPECT_EQ(send(spin, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(back)), 2);
    EXPECT_EQ(back[1].nInc, 100u);
    inject::click(spin, upArrow());
    pump();
    EXPECT_EQ(textOf(edit), "51");
}

} // namespace
