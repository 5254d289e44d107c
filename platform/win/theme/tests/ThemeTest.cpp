// The visual-styles module as its callers use it: loaded by name, entry
// points by name, themes by class, parts drawn, and visual styles off.
#include "base/Library.h"
#include "win/Theme.h"
#include "win/Testing.h"
#include "win/Win.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::unsetenv("OSTREL_VISUAL_STYLE");
        module = LoadLibrary("UxTheme.dll");
        ASSERT_TRUE(module) << GetLoaderErrorText();
        open = reinterpret_cast<PFNOPENTHEMEDATA>(GetProcAddress(module, "OpenThemeData"));
        close = reinterpret_cast<PFNCLOSETHEMEDATA>(GetProcAddress(module, "CloseThemeData"));
        draw = reinterpret_cast<PFNDRAWTHEMEBACKGROUND>(GetProcAddress(module, "DrawThemeBackground"));
        active = reinterpret_cast<PFNISTHEMEACTIVE>(GetProcAddress(module, "IsThemeActive"));
        parent = reinterpret_cast<PFNDRAWTHEMEPARENTBACKGROUND>(GetProcAddress(module, "DrawThemeParentBackground"));
        ASSERT_TRUE(open && close && draw && active && parent);
    }
    void TearDown() override
    {
        ::unsetenv("OSTREL_VISUAL_STYLE");
        if (module)
            FreeLibrary(module);
    }

    win::testing::HeadlessDesktop desk{640, 480};
    HMODULE module = nullptr;
    PFNOPENTHEMEDATA open = nullptr;
    PFNCLOSETHEMEDATA close = nullptr;
    PFNDRAWTHEMEBACKGROUND draw = nullptr;
    PFNISTHEMEACTIVE active = nullptr;
    PFNDRAWTHEMEPARENTBACKGROUND parent = nullptr;
};

TEST_F(ThemeTest, ClassesOpenAndPartsDraw)
{
    EXPECT_TRUE(active());
    const wchar_t* classes[] = {L"TOOLBAR", L"REBAR", L"BUTTON", L"STATUS", L"WINDOW", L"COMBOBOX",
                                L"PROGRESS", L"HEADER", L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW"};
    for (const wchar_t* name : classes) {
        HTHEME theme = open(nullptr, name);
        EXPECT_TRUE(theme) << "class " << int(name[0]);
        EXPECT_EQ(close(theme), S_OK);
    }
    EXPECT_EQ(open(nullptr, L"NOSUCHCLASS"), nullptr);
    HTHEME listed = open(nullptr, L"NoSuchClass;button");  // the first known class of a list
    ASSERT_TRUE(listed);

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, 40, 30};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT button = {5, 5, 35, 25};
    EXPECT_EQ(draw(listed, mem, BP_PUSHBUTTON, PBS_HOT, &button, nullptr), S_OK);
    const COLORREF border = GetPixel(mem, 20, 5), fill = GetPixel(mem, 20, 15), outside = GetPixel(mem, 2, 2);
    EXPECT_NE(border, fill);
    EXPECT_EQ(outside, RGB(0, 0, 0));
    EXPECT_NE(draw(listed, mem, 99, 1, &button, nullptr), S_OK);  // a part the class has not
    // The clip rectangle holds the drawing in.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT clip = {5, 5, 15, 25};
    EXPECT_EQ(draw(listed, mem, BP_PUSHBUTTON, PBS_NORMAL, &button, &clip), S_OK);
    EXPECT_EQ(GetPixel(mem, 25, 15), RGB(0, 0, 0));
    EXPECT_NE(GetPixel(mem, 10, 15), RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    close(listed);
    EXPECT_EQ(close(nullptr), E_INVALIDARG);
}

TEST_F(ThemeTest, ClassicStyleOpensNothing)
{
    ::setenv("OSTREL_VISUAL_STYLE", "classic", 1);
    EXPECT_FALSE(active());
    EXPECT_EQ(open(nullptr, L"WINDOW"), nullptr);
}

TEST_F(ThemeTest, ParentBackgroundComesFromTheParent)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "ThemeParent";
    wc.hbrBackground = CreateSolidBrush(RGB(10, 200, 30));
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, "ThemeParent", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "ThemeParent", "child", WS_CHILD | WS_VISIBLE, 20, 20, 50, 30, top, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(top && child);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 50, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, 50, 30};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(parent(child, mem, nullptr), S_OK);
    EXPECT_EQ(GetPixel(mem, 25, 15), RGB(10, 200, 30));
    EXPECT_NE(parent(top, mem, nullptr), S_OK);  // no parent to ask
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    DestroyWindow(top);
    DeleteObject(wc.hbrBackground);
}

} // namespace
