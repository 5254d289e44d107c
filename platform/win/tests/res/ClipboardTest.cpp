// The clipboard: text round trips through the desktop's clipboard (the
// in-process one of a headless run), the formats that follow from others,
// owners, delayed rendering and registered formats.
#include "TestWindow.h"

#include "win/ClipboardTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using restest::TestWindow;

namespace {

HGLOBAL globalText(const std::string& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

std::string textOf(HANDLE h)
{
    if (!h)
        return "<none>";
    std::string s(static_cast<const char*>(GlobalLock(h)));
    GlobalUnlock(h);
    return s;
}

void putText(HWND owner, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, globalText(text)), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

std::vector<UINT> formats()
{
    std::vector<UINT> out;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        out.push_back(f);
    return out;
}

} // namespace

TEST(Clipboard, TextGoesToTheDesktopAndComesBackInEveryForm)
{
    TestWindow window;
    putText(window, "h\xC3\xA9llo");  // UTF-8: the program's own text
    bool has = false;
    EXPECT_EQ(cliptest::DesktopText(&has), "h\xC3\xA9llo");
    EXPECT_TRUE(has);
    EXPECT_EQ(GetClipboardOwner(), window.hwnd());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(CountClipboardFormats(), 3);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(formats(), (std::vector<UINT>{CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}));
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "h\xC3\xA9llo");
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(wide)), L"h\u00e9llo");
    GlobalUnlock(wide);
    // The OEM text is in code page 437, where é is 0x82.
    EXPECT_EQ(textOf(GetClipboardData(CF_OEMTEXT)), "h\x82llo");
    // Asked again, the same handle: the clipboard keeps what it made.
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), wide);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    ASSERT_TRUE(CloseClipboard());

    // Text set as UNICODETEXT reads as CF_TEXT too.
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    const wchar_t w[] = L"wide \u00fc";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof w);
    memcpy(GlobalLock(h), w, sizeof w);
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "wide \xC3\xBC");
    CloseClipboard();
    EXPECT_EQ(cliptest::DesktopText(), "wide \xC3\xBC");
}

TEST(Clipboard, WhatAnotherProgramCopiedIsReadOnOpen)
{
    TestWindow window;
    putText(window, "ours");
    DWORD before = GetClipboardSequenceNumber();
    cliptest::SetDesktopTextFromElsewhere("theirs");

    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "theirs");
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    CloseClipboard();
    EXPECT_GT(GetClipboardSequenceNumber(), before);
}

TEST(Clipboard, LineEndsAreTheDesktopsOutsideAndCrLfInside)
{
    // Out: CR LF becomes LF; a lone CR or LF stays as it is.
    // In: a lone LF becomes CR LF; CR LF and a lone CR stay.
    struct Case {
        const char* inside;
        const char* outside;
    };
    const Case out[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\nb", "a\nb"},
        {"a\rb", "a\rb"},
        {"\r\n\r\n", "\n\n"},
        {"no line end", "no line end"},
    };
    TestWindow window;
    for (const Case& c : out) {
        putText(window, c.inside);
        EXPECT_EQ(cliptest::DesktopText(), c.outside) << c.inside;
    }
    const Case in[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\rb"},
        {"\r\n\r\n", "\n\n"},
        {"\r\nx", "\nx"},
    };
    for (const Case& c : in) {
        cliptest::SetDesktopTextFromElsewhere(c.outside);
        ASSERT_TRUE(OpenClipboard(window));
        EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), c.inside) << c.outside;
        HANDLE wide = GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(std::wcslen(static_cast<const wchar_t*>(GlobalLock(wide))), std::strlen(c.inside));
        GlobalUnlock(wide);
        CloseClipboard();
    }
}

TEST(Clipboard, OneWindowAtATime)
{
    TestWindow a, b;
    SetLastError(0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_EQ(SetClipboardData(CF_TEXT, globalText("x")), nullptr);

    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a.hwnd());
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_TRUE(OpenClipboard(a));  // the same window again
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, EmptyingTellsThePreviousOwner)
{
    TestWindow a, b;
    putText(a, "from a");
    a.clear();
    putText(b, "from b");
    EXPECT_EQ(a.messages({WM_DESTROYCLIPBOARD}), (std::vector<UINT>{WM_DESTROYCLIPBOARD}));
    EXPECT_EQ(GetClipboardOwner(), b.hwnd());
}

TEST(Clipboard, DelayedRenderingAsksTheOwner)
{
    TestWindow owner, reader;
    owner.on(WM_RENDERFORMAT, [](HWND, UINT, WPARAM format, LPARAM, LRESULT&) {
        EXPECT_EQ(format, WPARAM(CF_TEXT));
        SetClipboardData(CF_TEXT, globalText("rendered late"));
        return true;
    });
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    owner.clear();
    // Closing hands the text to the desktop: the owner renders it now.
    CloseClipboard();
    EXPECT_EQ(owner.messages({WM_RENDERFORMAT}).size(), 1u);
    EXPECT_EQ(cliptest::DesktopText(), "rendered late");

    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "rendered late");
    EXPECT_EQ(owner.messages({WM_RENDERFORMAT}).size(), 1u);  // rendered once
    CloseClipboard();
}

TEST(Clipboard, RegisteredAndPrivateFormatsStayInTheProcess)
{
    UINT rows = RegisterClipboardFormat("Ostrel Grid Rows");
    EXPECT_GE(rows, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("ostrel grid rows"), rows);
    EXPECT_EQ(RegisterWindowMessage("Ostrel Grid Rows"), rows);  // one table of names
    char name[64];
    EXPECT_EQ(GetClipboardFormatName(rows, name, sizeof name), int(strlen("Ostrel Grid Rows")));
    EXPECT_STREQ(name, "Ostrel Grid Rows");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);

    TestWindow window;
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(rows, globalText("1\t2\t3"));
    SetClipboardData(CF_PRIVATEFIRST, globalText("private"));
    CloseClipboard();
    bool has = true;
    cliptest::DesktopText(&has);
    EXPECT_FALSE(has);  // the desktop only knows text and images

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(textOf(GetClipboardData(rows)), "1\t2\t3");
    UINT priority[] = {CF_TEXT, rows, CF_PRIVATEFIRST};
    EXPECT_EQ(GetPriorityClipboardFormat(priority, 3), int(rows));
    UINT missing[] = {CF_DIB};
    EXPECT_EQ(GetPriorityClipboardFormat(missing, 1), -1);
    CloseClipboard();
}

TEST(Clipboard, BitmapsComeAsDibsToo)
{
    TestWindow window;
    HBITMAP bitmap = CreateBitmap(5, 3, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{0, 0, 5, 3};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    SelectObject(dc, old);
    DeleteDC(dc);

    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biWidth, 5);
    EXPECT_EQ(header->biHeight, 3);
    const auto* pixel = reinterpret_cast<const uint8_t*>(header + 1);
    EXPECT_EQ(pixel[2], 255);  // red, in the blue-green-red order of DIBs
    EXPECT_EQ(pixel[0], 0);
    GlobalUnlock(dib);
    CloseClipboard();

    int width = 0, height = 0;
    EXPECT_TRUE(cliptest::DesktopImageSize(&width, &height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
}
