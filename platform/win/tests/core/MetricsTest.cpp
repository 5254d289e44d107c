// System metrics, SystemParametersInfo and monitors, as a test sets them.
#include "Fixture.h"

using namespace wintest;

class Metrics : public TestWindows {};

TEST_F(Metrics, TheClassicLookAndTheHeadlessScreen)
{
    struct Case {
        int index;
        int value;
    };
    const Case cases[] = {
        {SM_CXSCREEN, 1280}, {SM_CYSCREEN, 1024}, {SM_CYCAPTION, 19}, {SM_CXFRAME, 4},  {SM_CXDLGFRAME, 3},
        {SM_CXBORDER, 1},    {SM_CXEDGE, 2},      {SM_CXVSCROLL, 16}, {SM_CYMENU, 19},  {SM_CXSIZE, 18},
        {SM_CXSMICON, 16},   {SM_CXICON, 32},     {SM_CXDOUBLECLK, 4}, {SM_CXDRAG, 4},  {SM_CMONITORS, 1},
        {SM_CXMINTRACK, 112}, {SM_MOUSEWHEELPRESENT, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    EXPECT_EQ(ncm.iCaptionHeight + 1, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_STREQ(ncm.lfMessageFont.lfFaceName, "Tahoma");
    ncm.cbSize = NONCLIENTMETRICS_V1_SIZE;  // the older record size is fine too
    EXPECT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    ncm.cbSize = 12;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 12, &ncm, 0));

    BOOL on = FALSE;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &on, 0));
    EXPECT_TRUE(on);
    UINT delay = 0;
    SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    EXPECT_EQ(delay, 400u);
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    EXPECT_TRUE(on);
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.right, 1280);
}

TEST_F(Metrics, TestsSetMetricsMonitorsAndWorkAreas)
{
    win::testing::set_system_metric(SM_CYCAPTION, 30);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 30);
    HWND w = topLevel("Tall caption", WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    POINT o{0, 0};
    ClientToScreen(w, &o);
    EXPECT_EQ(o.y, GetSystemMetrics(SM_CYFRAME) + 30);

    // Two monitors side by side, the second one higher and 16-bit.
    win::testing::set_monitors({{{0, 0, 1024, 768}, {0, 0, 1024, 740}, 32},
                                {{1024, -200, 2304, 824}, {1024, -200, 2304, 824}, 16}});
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2304);
    HMONITOR first = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    HMONITOR second = MonitorFromPoint(POINT{2000, 0}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 0}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 0}, MONITOR_DEFAULTTONEAREST), second);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 0}, MONITOR_DEFAULTTOPRIMARY), first);
    RECT spans{900, 0, 1500, 100};  // more of it on the second monitor
    EXPECT_EQ(MonitorFromRect(&spans, MONITOR_DEFAULTTONULL), second);
    MONITORINFOEX info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfo(first, &info));
    EXPECT_EQ(info.rcWork.bottom, 740);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY1");
    int count = 0;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 2);
    SetWindowPos(w, nullptr, 1500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), second);

    // Maximizing fills the work area of the window's monitor.
    win::testing::set_work_area(RECT{0, 0, 1024, 700});
    SetWindowPos(w, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(w, &client);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.bottom - GetSystemMetrics(SM_CYFRAME), 700);
}

TEST_F(Metrics, TheScreensDepthIsThePrimaryMonitors)
{
    // The screen DC reports the depth the test set; at 8 bits it is a
    // palette device.
    struct Case {
        int bits;
        int numColors;
        bool palette;
    };
    const Case cases[] = {{32, -1, false}, {16, -1, false}, {8, 20, true}, {24, -1, false}};
    for (const Case& c : cases) {
        win::testing::set_monitors({{{0, 0, 1024, 768}, {0, 0, 1024, 740}, c.bits},
                                    {{1024, 0, 2048, 768}, {1024, 0, 2048, 768}, 32}});
        HDC dc = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numColors) << c.bits;
        EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, c.palette) << c.bits;
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.palette ? 256 : 0) << c.bits;
        ReleaseDC(nullptr, dc);
    }
}
