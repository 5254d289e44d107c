// The system calls beside the common controls: layered windows blended on
// the headless desktop, the sound player started with an argument vector
// and never waited for, the shell's file kinds and icons, ToAsciiEx, and
// font enumeration on screen and printer DCs.
#include "base/Library.h"
#include "win/Controls.h"
#include "win/FileInfo.h"
#include "win/KeyboardLayout.h"
#include "win/Layered.h"
#include "win/MessageBox.h"
#include "win/Sound.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

LRESULT CALLBACK PaintRed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT red{0, 0, r.right / 2, r.bottom};
        HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &red, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

COLORREF Mix(COLORREF top, COLORREF below, int alpha)
{
    auto m = [&](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
    return RGB(m(GetRValue(top), GetRValue(below)), m(GetGValue(top), GetGValue(below)),
               m(GetBValue(top), GetBValue(below)));
}

TEST(LayeredWindows, OpacityAndColourKeyShowOnTheDesktop)
{
    win::testing::HeadlessDesktop desk(800, 600);
    WNDCLASS wc{};
    wc.lpfnWndProc = PaintRed;
    wc.lpszClassName = "LayeredSample";
    ASSERT_TRUE(RegisterClass(&wc));
    const COLORREF below = win::testing::screen_pixel({700, 500});
    HWND w = CreateWindowEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "LayeredSample", "", WS_POPUP | WS_VISIBLE, 100, 100,
                            200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND plain = CreateWindowEx(0, "LayeredSample", "", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    win::testing::pump_until_idle();
    // Without attributes a layered window shows as it is.
    EXPECT_EQ(win::testing::screen_pixel({250, 150}), RGB(255, 255, 255));

    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA));
    EXPECT_TRUE(Near(win::testing::screen_pixel({250, 150}), Mix(RGB(255, 255, 255), below, 128)));
    EXPECT_TRUE(Near(win::testing::screen_pixel({150, 150}), Mix(RGB(255, 0, 0), below, 128)));
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(w, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));

    // The key colour lets the desktop through, the rest stays.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, RGB(255, 0, 0), 255, LWA_COLORKEY));
    EXPECT_EQ(win::testing::screen_pixel({150, 150}), below);
    EXPECT_EQ(win::testing::screen_pixel({250, 150}), RGB(255, 255, 255));

    // Only layered top-level windows.
    SetLastError(0);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SetLayeredWindowAttributes(nullptr, 0, 10, LWA_ALPHA));

    // A picture from a memory DC, placed and blended in one call; then the
    // opacity alone.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 60, 40);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 60, 40};
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    FillRect(mem, &all, green);
    POINT at{300, 300}, from{0, 0};
    SIZE size{60, 40};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    ASSERT_TRUE(UpdateLayeredWindow(w, screen, &at, &size, mem, &from, 0, &blend, ULW_ALPHA));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(win::testing::screen_pixel({330, 320}), RGB(0, 160, 0));
    // The picture stays: the window is not asked to paint over it.
    InvalidateRect(w, nullptr, TRUE);
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::screen_pixel({330, 320}), RGB(0, 160, 0));
    blend.SourceConstantAlpha = 0;
    ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_EQ(win::testing::screen_pixel({330, 320}), below);
    EXPECT_FALSE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_ALPHA));
    // Attributes again: the window paints itself (white and red) once more.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::screen_pixel({350, 320}), RGB(255, 255, 255));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteObject(green);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// A player of the test's own: writes its arguments (one a line) to a log and
// plays for a while.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = ::testing::TempDir() + "sound-test-" + std::to_string(::getpid());
        ::mkdir(dir.c_str(), 0700);
        log = dir + "/played.txt";
        player = dir + "/player";
        std::ofstream script(player);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n"
               << "if [ -f \"$1\" ]; then cat \"$1\" > '" << dir << "/copy.bin'; fi\nsleep 5\n";
        script.close();
        ::chmod(player.c_str(), 0700);
        ::setenv("OSTREL_SOUND_PLAYER", player.c_str(), 1);
        const char* data = std::getenv("XDG_DATA_DIRS");
        savedData = data ? data : "";
        ::setenv("XDG_DATA_DIRS", dir.c_str(), 1);
        std::string sounds = dir + "/sounds";
        ::mkdir(sounds.c_str(), 0700);
        ::mkdir((sounds + "/freedesktop").c_str(), 0700);
        ::mkdir((sounds + "/freedesktop/stereo").c_str(), 0700);
        std::ofstream(sounds + "/freedesktop/stereo/dialog-information.oga") << "info";
    }
    void TearDown() override
    {
        PlaySound(nullptr, nullptr, 0);
        ::unsetenv("OSTREL_SOUND_PLAYER");
        ::setenv("XDG_DATA_DIRS", savedData.c_str(), 1);
        std::remove(log.c_str());
    }

    // The lines the player logged, once it has logged `count` of them (at
    // most five seconds).
    std::vector<std::string> played(size_t count)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            lines.clear();
            std::ifstream in(log);
            for (std::string l; std::getline(in, l);)
                lines.push_back(l);
            if (lines.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    std::string dir, log, player, savedData;
};

TEST_F(SoundTest, ThePlayerGetsTheFileAsOneArgumentAndNothingWaits)
{
    // A name a shell would take apart.
    const std::string file = dir + "/odd name; $(touch gotcha) `x`.wav";
    std::ofstream(file) << "RIFF";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PlaySound(file.c_str(), nullptr, SND_FILENAME | SND_SYNC));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the call never waits for the sound";
    EXPECT_EQ(played(1), (std::vector<std::string>{file}));
    struct stat st;
    EXPECT_NE(::stat("gotcha", &st), 0) << "no shell read the name";
    EXPECT_TRUE(win::sound::Playing());
    EXPECT_FALSE(PlaySound(file.c_str(), nullptr, SND_FILENAME | SND_NOSTOP)) << "busy";
    // Stopping ends the player.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
    EXPECT_FALSE(win::sound::Playing());
}

TEST_F(SoundTest, AliasesMemoryAndBeepsFindTheirSounds)
{
    const std::string info = dir + "/sounds/freedesktop/stereo/dialog-information.oga";
    ASSERT_TRUE(PlaySound("SystemAsterisk", nullptr, SND_ALIAS | SND_ASYNC));
    EXPECT_EQ(played(1).back(), info);
    // A sound the theme lacks: nothing without the default (there is no bell either).
    EXPECT_FALSE(PlaySound("MenuPopup", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(PlaySound("SystemExclamation", nullptr, SND_ALIAS | SND_ASYNC));
    std::ofstream(dir + "/sounds/freedesktop/stereo/bell.oga") << "bell";
    EXPECT_TRUE(PlaySound("NoSuchSound", nullptr, SND_ALIAS | SND_ASYNC));
    EXPECT_EQ(played(2).back(), dir + "/sounds/freedesktop/stereo/bell.oga");

    // A WAV in memory reaches the player as a file with the same bytes.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 8, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a'};
    ASSERT_TRUE(PlaySound(reinterpret_cast<const char*>(wav), nullptr, SND_MEMORY | SND_ASYNC));
    std::vector<std::string> lines = played(3);
    ASSERT_EQ(lines.size(), 3u);
    std::string copy;
    for (int i = 0; i < 500 && copy.size() < sizeof wav; ++i) {
        std::ifstream in(dir + "/copy.bin", std::ios::binary);
        copy.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(copy, std::string(reinterpret_cast<const char*>(wav), sizeof wav));
    unsigned char notWav[16] = {'M', 'Z'};
    EXPECT_FALSE(PlaySound(reinterpret_cast<const char*>(notWav), nullptr, SND_MEMORY | SND_ASYNC));

    // MessageBeep goes the same way when a player is named.
    win::testing::HeadlessDesktop desk(320, 200);
    const int beeps = win::testing::beeps();
    EXPECT_TRUE(MessageBeep(MB_ICONASTERISK));
    EXPECT_EQ(win::testing::beeps(), beeps + 1);
    EXPECT_EQ(played(4).back(), info);

    // Without a player every call is silent.
    ::setenv("OSTREL_SOUND_PLAYER", (dir + "/missing").c_str(), 1);
    EXPECT_EQ(win::sound::PlayerProgram(), "");
    EXPECT_FALSE(PlaySound("SystemAsterisk", nullptr, SND_ALIAS | SND_ASYNC));
}

TEST(ShellFileInfo, KindsNamesIconsAndAttributes)
{
    win::testing::HeadlessDesktop desk(320, 200);
    struct Case {
        const char* name;
        DWORD attributes;
        const char* typeName;
    };
    const std::vector<Case> cases = {
        {"orders.dbf", 0, "dBASE Table"},       {"ORDERS.DBF", 0, "dBASE Table"},
        {"dump.sql", 0, "SQL Script"},          {"notes.txt", 0, "Text Document"},
        {"page.html", 0, "HTML Document"},      {"book.xlsx", 0, "Excel Worksheet"},
        {"archive.tar.gz", 0, "Compressed Archive"}, {"photo.PNG", 0, "Image"},
        {"Makefile", 0, "File"},                {"data", FILE_ATTRIBUTE_DIRECTORY, "File Folder"},
        {"backup.sql", FILE_ATTRIBUTE_DIRECTORY, "File Folder"},
    };
    std::set<int> icons;
    for (const Case& c : cases) {
        SHFILEINFO info{};
        ASSERT_TRUE(SHGetFileInfo(c.name, c.attributes, &info, sizeof info,
                                  SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX |
                                      SHGFI_SMALLICON))
            << c.name;
        EXPECT_STREQ(info.szTypeName, c.typeName) << c.name;
        EXPECT_STREQ(info.szDisplayName, c.name);
        icons.insert(info.iIcon);
    }
    EXPECT_GE(icons.size(), 8u) << "the kinds have icons of their own";

    // Both lists: small and large, the same kinds at the same places.
    SHFILEINFO info{};
    auto small = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo("a.sql", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    const int sqlSmall = info.iIcon;
    auto large = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo("a.sql", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX));
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    EXPECT_NE(small, large);
    EXPECT_EQ(info.iIcon, sqlSmall);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(small, &cx, &cy);
    EXPECT_EQ(cx, 16);
    ImageList_GetIconSize(large, &cx, &cy);
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(ImageList_GetImageCount(small), ImageList_GetImageCount(large));

    // Real files: a folder, a program, a missing path.
    const std::string dir = ::testing::TempDir() + "shell-info-" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    const std::string program = dir + "/run-me";
    std::ofstream(program) << "#!/bin/sh\n";
    ::chmod(program.c_str(), 0700);
    ASSERT_TRUE(SHGetFileInfo(dir.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ATTRIBUTES | SHGFI_ICON));
    EXPECT_STREQ(info.szTypeName, "File Folder");
    EXPECT_NE(info.dwAttributes & SFGAO_FOLDER, 0u);
    ASSERT_TRUE(info.hIcon);
    ICONINFO ii{};
    EXPECT_TRUE(GetIconInfo(info.hIcon, &ii));
    BITMAP bm{};
    GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    DestroyIcon(info.hIcon);
    ASSERT_TRUE(SHGetFileInfo(program.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ATTRIBUTES));
    EXPECT_STREQ(info.szTypeName, "Application");
    EXPECT_EQ(info.dwAttributes & SFGAO_FOLDER, 0u);
    EXPECT_EQ(SHGetFileInfo((dir + "/missing.dbf").c_str(), 0, &info, sizeof info, SHGFI_TYPENAME), 0u);
    std::remove(program.c_str());
    ::rmdir(dir.c_str());
}

TEST(KeyboardAndFonts, ToAsciiExAndEnumerationOnScreenAndPrinter)
{
    win::testing::HeadlessDesktop desk(320, 200);
    EXPECT_TRUE(GetKeyboardLayout(0));
    BYTE keys[256] = {};
    WORD ch = 0;
    EXPECT_EQ(ToAsciiEx('A', 0x1E, keys, &ch, 0, GetKeyboardLayout(0)), 1);
    EXPECT_EQ(ch, 'a');
    keys[VK_SHIFT] = 0x80;
    EXPECT_EQ(ToAsciiEx('A', 0x1E, keys, &ch, 0, GetKeyboardLayout(0)), 1);
    EXPECT_EQ(ch, 'A');
    EXPECT_EQ(ToAsciiEx(VK_F5, 0x3F, keys, &ch, 0, nullptr), 0);

    struct Seen {
        std::vector<std::string> faces;
        std::vector<LONG> heights;
    };
    auto collect = [](const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD, LPARAM p) -> int {
        auto* s = reinterpret_cast<Seen*>(p);
        s->faces.push_back(lf->lfFaceName);
        s->heights.push_back(tm->tmHeight);
        return 1;
    };
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    Seen screen, printer;
    HDC sdc = GetDC(nullptr);
    EXPECT_TRUE(EnumFontFamiliesEx(sdc, &lf, collect, reinterpret_cast<LPARAM>(&screen), 0));
    ReleaseDC(nullptr, sdc);
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_PRINTQUALITY;
    dm.dmPrintQuality = 600;
    HDC pdc = CreateDC(nullptr, "Office Printer", nullptr, &dm);
    ASSERT_TRUE(pdc);
    EXPECT_TRUE(EnumFontFamiliesEx(pdc, &lf, collect, reinterpret_cast<LPARAM>(&printer), 0));
    DeleteDC(pdc);
    ASSERT_FALSE(screen.faces.empty());
    EXPECT_EQ(printer.faces, screen.faces) << "the printer has the screen's faces";
    // Measured in the printer's units: 600 dots to the inch.
    EXPECT_NEAR(printer.heights[0], screen.heights[0] * 600 / 96, 1);
}

TEST(SystemModules, CallsLookedUpAtRunTimeAreFoundByTheirModulesNames)
{
    HMODULE user32 = LoadLibrary("USER32.DLL");
    ASSERT_TRUE(user32);
    EXPECT_EQ(GetModuleHandle("user32"), user32);
    EXPECT_EQ(GetModuleHandle("User32.dll"), user32);
    using UpdateProc = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    auto update =
        reinterpret_cast<UpdateProc>(reinterpret_cast<void (*)()>(GetProcAddress(user32, "UpdateLayeredWindow")));
    EXPECT_EQ(update, &UpdateLayeredWindow);
    // Called through the pointer it is the real call: a window that is not
    // layered is refused.
    win::testing::HeadlessDesktop desk(320, 200);
    HWND plain = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    EXPECT_FALSE(update(plain, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_TRUE(GetProcAddress(user32, "MonitorFromWindow"));
    EXPECT_TRUE(GetProcAddress(LoadLibrary("winmm.dll"), "PlaySoundA"));
    SetLastError(0);
    EXPECT_FALSE(GetProcAddress(user32, "NoSuchCall"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(user32));
    EXPECT_EQ(GetModuleHandle("USER32.DLL"), user32) << "freeing it changes nothing";
    EXPECT_FALSE(LoadLibrary("NOSUCHSYSTEM.DLL"));
}

} // namespace
