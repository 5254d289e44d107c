// SysAnimate32 with clips made for the project: opened from resources and
// files, sized or centred, the RLE8 clip decoded to the same pictures as
// the uncompressed one, frames stepping on the stopped clock with their
// repeats and notifications, the transparent background, and files it
// refuses.
#include "data/CommonControlsIds.h"

#include "win/Animate.h"
#include "win/Controls.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> notices;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam)
        notices.push_back(HIWORD(wParam));
    if (message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = std::make_unique<win::testing::HeadlessDesktop>(800, 600);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "AnimateOwner";
        ASSERT_TRUE(RegisterClass(&wc));
        owner = CreateWindowEx(0, "AnimateOwner", "Clips", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 500, 300, nullptr,
                               nullptr, nullptr, nullptr);
        notices.clear();
    }
    void TearDown() override { desk.reset(); }

    HWND make(DWORD style, int x, int y, int w = 100, int h = 60, const char* text = "")
    {
        return CreateWindowEx(0, ANIMATE_CLASS, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, owner,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }

    // The pixels the control shows, row by row.
    static std::vector<COLORREF> shown(HWND h)
    {
        win::testing::pump_until_idle();
        RECT c;
        GetClientRect(h, &c);
        std::vector<COLORREF> out;
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x)
                out.push_back(win::testing::window_pixel(h, {x, y}));
        return out;
    }

    static std::vector<COLORREF> frame(HWND probe, int n)
    {
        Animate_Seek(probe, static_cast<UINT>(n));
        return shown(probe);
    }

    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    HWND owner = nullptr;
};

TEST_F(AnimateTest, TheRle8ClipShowsTheSamePicturesAsTheUncompressedOne)
{
    HWND plain = make(0, 10, 10);
    HWND rle = make(0, 10, 100);
    ASSERT_TRUE(Animate_Open(plain, MAKEINTRESOURCE(IDR_CC_TRANSFER)));
    ASSERT_TRUE(Animate_Open(rle, MAKEINTRESOURCE(IDR_CC_TRANSFER_RLE)));
    RECT r;
    GetClientRect(plain, &r);
    EXPECT_EQ(r.right, 80) << "the window takes the frames' size";
    EXPECT_EQ(r.bottom, 40);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(frame(plain, n), frame(rle, n)) << "frame " << n;
    // The database's body, drawn in every frame.
    EXPECT_EQ(win::testing::window_pixel(plain, {14, 22}), RGB(40, 80, 160));
    EXPECT_NE(frame(plain, 0), frame(plain, 6)) << "the sheet moves";
    // A seek neither plays nor notifies.
    EXPECT_FALSE(Animate_IsPlaying(plain));
    EXPECT_TRUE(notices.empty());
    desk->screenshot("animation-frames.png");
}

TEST_F(AnimateTest, FramesFollowTheClockAndRepeatsEndWithANotice)
{
    HWND probe = make(0, 10, 100);
    ASSERT_TRUE(Animate_Open(probe, MAKEINTRESOURCE(IDR_CC_TRANSFER)));
    std::vector<std::vector<COLORREF>> expected;
    for (int n = 0; n < 12; ++n)
        expected.push_back(frame(probe, n));

    HWND clip = make(0, 10, 10);
    ASSERT_TRUE(Animate_Open(clip, MAKEINTRESOURCE(IDR_CC_TRANSFER_RLE)));
    ASSERT_TRUE(Animate_Play(clip, 2, 5, 2));
    EXPECT_TRUE(Animate_IsPlaying(clip));
    EXPECT_EQ(notices, (std::vector<int>{ACN_START}));
    EXPECT_EQ(shown(clip), expected[2]) << "the first frame at once";
    win::testing::advance(99);
    EXPECT_EQ(shown(clip), expected[2]);
    win::testing::advance(1);
    EXPECT_EQ(shown(clip), expected[3]) << "100 ms a frame";
    win::testing::advance(200);
    EXPECT_EQ(shown(clip), expected[5]);
    win::testing::advance(100);
    EXPECT_EQ(shown(clip), expected[2]) << "the second pass";
    win::testing::advance(300);
    EXPECT_EQ(shown(clip), expected[5]);
    EXPECT_TRUE(Animate_IsPlaying(clip));
    win::testing::advance(100);
    EXPECT_FALSE(Animate_IsPlaying(clip));
    EXPECT_EQ(notices, (std::vector<int>{ACN_START, ACN_STOP}));
    EXPECT_EQ(shown(clip), expected[5]) << "the last frame stays";

    // For ever until stopped; stopping keeps the frame.
    notices.clear();
    ASSERT_TRUE(Animate_Play(clip, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
    win::testing::advance(100 * 12 * 3 + 400);
    EXPECT_EQ(shown(clip), expected[4]);
    EXPECT_TRUE(Animate_Stop(clip));
    win::testing::advance(1000);
    EXPECT_EQ(shown(clip), expected[4]);
    EXPECT_EQ(notices, (std::vector<int>{ACN_START, ACN_STOP}));
    // Closing stops nothing more and empties the window.
    EXPECT_TRUE(Animate_Close(clip));
    EXPECT_FALSE(Animate_Play(clip, 0, 1, 1));
}

TEST_F(AnimateTest, TemplatesAutoplayTransparentAndCentredClips)
{
    // Named by its text, played at once, its white background left out.
    HWND clip = make(ACS_TRANSPARENT | ACS_AUTOPLAY | ACS_CENTER, 10, 10, 120, 60, "#301");
    win::testing::pump_until_idle();
    EXPECT_TRUE(Animate_IsPlaying(clip));
    EXPECT_EQ(notices, (std::vector<int>{ACN_START}));
    RECT r;
    GetClientRect(clip, &r);
    EXPECT_EQ(r.right, 120) << "a centred clip keeps the window's size";
    // The frame lies at (20, 10): the corner shows the owner's colour, the
    // database its own.
    EXPECT_EQ(win::testing::window_pixel(clip, {22, 12}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(win::testing::window_pixel(clip, {34, 32}), RGB(40, 80, 160));
    HWND opaque = make(ACS_CENTER, 10, 100, 120, 60, "#301");
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::window_pixel(opaque, {22, 102 - 100 + 10}), RGB(255, 255, 255));
    desk->screenshot("animation-transparent.png");
}

TEST_F(AnimateTest, FilesOpenAndBadOnesAreRefused)
{
    const std::string data = CC_DATA_DIR;
    HWND clip = make(0, 10, 10);
    ASSERT_TRUE(Animate_Open(clip, (data + "/busy.avi").c_str()));
    RECT r;
    GetClientRect(clip, &r);
    EXPECT_EQ(r.right, 32);

    std::ifstream in(data + "/transfer.avi", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2000u);
    auto write = [](const std::string& path, const std::vector<char>& b) {
        std::ofstream out(path, std::ios::binary);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    };
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated.avi", std::vector<char>(bytes.begin(), bytes.begin() + 1500)});
    cases.push_back({"empty.avi", {}});
    cases.push_back({"text.avi", std::vector<char>(200, 'x')});
    {
        // A compression the control does not decode.
        std::vector<char> b = bytes;
        std::string all(b.begin(), b.end());
        size_t strf = all.find("strf");
        ASSERT_NE(strf, std::string::npos);
        b[strf + 8 + 16] = 'X';
        cases.push_back({"codec.avi", b});
    }
    {
        // Frames larger than the file holds.
        std::vector<char> b = bytes;
        std::string all(b.begin(), b.end());
        size_t strf = all.find("strf");
        b[strf + 8 + 4] = 0x7F;
        b[strf + 8 + 5] = 0x7F;
        cases.push_back({"huge.avi", b});
    }
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + c.name;
        write(path, c.bytes);
        EXPECT_FALSE(Animate_Open(clip, path.c_str())) << c.name;
        EXPECT_FALSE(Animate_Play(clip, 0, 1, 1)) << c.name << ": nothing left open";
        std::remove(path.c_str());
    }
    EXPECT_FALSE(Animate_Open(clip, "/nonexistent/clip.avi"));
    EXPECT_FALSE(Animate_Open(clip, MAKEINTRESOURCE(999)));
}

} // namespace
