// A sample window with a caption, borders, children and text, taken as a
// PNG headless; and text metrics that grow with the font.
#include "Fixture.h"

#include <cstring>

using namespace wintest;

namespace {

HFONT UiFont(int height, int weight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

// The panel: a white client edge with a few lines of text.
LRESULT CALLBACK Panel(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HFONT font = UiFont(-11);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        const char* lines[] = {"Servers", "  PostgreSQL 15 \xE2\x80\x94 localhost", "  MariaDB 10.11", "  Xbase: Kunden.dbf"};
        int y = 4;
        for (const char* line : lines) {
            TextOut(dc, 6, y, line, static_cast<int>(std::strlen(line)));
            y += 16;
        }
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

// A push button drawn in the classic look.
LRESULT CALLBACK Button(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        char text[32];
        GetWindowText(h, text, sizeof text);
        HFONT font = UiFont(-11);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

class SampleWindow : public TestWindows {
protected:
    void SetUp() override
    {
        TestWindows::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = Panel;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "SamplePanel";
        ASSERT_TRUE(RegisterClass(&wc));
        wc.lpfnWndProc = Button;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "SampleButton";
        ASSERT_TRUE(RegisterClass(&wc));
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "SampleFrame";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    HWND makeSample()
    {
        HWND frame = CreateWindowEx(0, "SampleFrame", "Ostrel \xE2\x80\x94 Sample", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    40, 30, 420, 300, nullptr, nullptr, nullptr, nullptr);
        CreateWindowEx(WS_EX_CLIENTEDGE, "SamplePanel", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 8, 8, 300, 220,
                       frame, reinterpret_cast<HMENU>(PANEL), nullptr, nullptr);
        CreateWindowEx(0, "SampleButton", "OK", WS_CHILD | WS_VISIBLE, 318, 8, 75, 23, frame,
                       reinterpret_cast<HMENU>(IDOK_SAMPLE), nullptr, nullptr);
        CreateWindowEx(0, "SampleButton", "Cancel", WS_CHILD | WS_VISIBLE, 318, 37, 75, 23, frame,
                       reinterpret_cast<HMENU>(IDOK_SAMPLE + 1), nullptr, nullptr);
        ShowWindow(frame, SW_SHOW);
        UpdateWindow(frame);
        win::testing::pump_until_idle();
        return frame;
    }

    static constexpr int IDOK_SAMPLE = 1;
    static constexpr int PANEL = 100;
};

} // namespace

TEST_F(SampleWindow, ScreenshotHeadless)
{
    HWND frame = makeSample();
    ASSERT_TRUE(desk->screenshot("sample-desktop.png"));
    ASSERT_TRUE(win::testing::save_window_png(frame, "sample-window.png"));

    // Probes of what the picture must show.
    HWND panel = GetDlgItem(frame, PANEL);
    HWND ok = GetDlgItem(frame, IDOK_SAMPLE);
    // Text was drawn: dark pixels on the panel's first line.
    int dark = 0;
    for (int x = 6; x < 60; ++x)
        for (int y = 4; y < 18; ++y)
            if (GetRValue(win::testing::window_pixel(panel, POINT{x, y})) < 100)
                ++dark;
    EXPECT_GT(dark, 20);
    // The panel's sunken edge and scroll bar, the button face.
    RECT pr;
    GetWindowRect(panel, &pr);
    EXPECT_EQ(win::testing::screen_pixel(POINT{pr.left, pr.top}), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(win::testing::screen_pixel(POINT{pr.right - 1, pr.bottom - 1}), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(win::testing::window_pixel(ok, POINT{4, 20}), GetSysColor(COLOR_BTNFACE));
    // The frame's client background between the children.
    EXPECT_EQ(win::testing::window_pixel(frame, POINT{314, 100}), GetSysColor(COLOR_BTNFACE));
    std::string tree = win::testing::dump_windows(frame);
    EXPECT_NE(tree.find("SampleFrame \"Ostrel \xE2\x80\x94 Sample\" [40,30 420x300] visible"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  SampleButton \"OK\" [318,8 75x23] visible id=1"), std::string::npos) << tree;
}

TEST_F(SampleWindow, TextMetricsGrowWithTheFontHeight)
{
    HDC dc = GetDC(nullptr);
    int lastHeight = 0;
    int lastWidth = 0;
    for (int height : {-8, -11, -16, -24, -32, -48}) {
        HFONT font = UiFont(height);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        SIZE size{};
        GetTextExtentPoint32(dc, "Ostrel", 6, &size);
        EXPECT_GT(tm.tmHeight, lastHeight) << height;
        EXPECT_GE(tm.tmHeight - tm.tmInternalLeading, -height - 1) << height;
        EXPECT_GT(size.cx, lastWidth) << height;
        EXPECT_EQ(size.cy, tm.tmHeight) << height;
        lastHeight = tm.tmHeight;
        lastWidth = size.cx;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    ReleaseDC(nullptr, dc);
}
