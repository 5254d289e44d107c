// Painting: update regions, BeginPaint, the clip styles, RedrawWindow,
// scrolling, redraw control, the screen DC and retained pixels.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Paints its whole client area in the colour kept in GWLP_USERDATA.
LRESULT CALLBACK Painted(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(h, GWLP_USERDATA)));
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    }
    if (m == WM_ERASEBKGND)
        return 1;
    return DefWindowProc(h, m, w, l);
}

class Paint : public TestWindows {
protected:
    void SetUp() override
    {
        TestWindows::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = Painted;
        wc.lpszClassName = "Painted";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    HWND painted(HWND parent, COLORREF colour, RECT r, DWORD style = WS_VISIBLE)
    {
        DWORD kind = parent ? WS_CHILD : WS_POPUP;
        HWND h = CreateWindowEx(0, "Painted", "", kind | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                parent, nullptr, nullptr, nullptr);
        SetWindowLongPtr(h, GWLP_USERDATA, colour);
        InvalidateRect(h, nullptr, TRUE);
        return h;
    }

    COLORREF at(HWND parent, int x, int y) { return win::testing::window_pixel(parent, POINT{x, y}); }
};

} // namespace

TEST_F(Paint, OverlappingChildrenWithoutAndWithClipStyles)
{
    struct Case {
        const char* what;
        DWORD parentStyle;
        DWORD lowerStyle;
        COLORREF overlap;
    };
    // a (red) lies above b (green); they overlap at 80,80. Painted parents
    // first, siblings from the top: without WS_CLIPSIBLINGS the lower
    // sibling paints over the upper one, as on Windows.
    const Case cases[] = {
        {"no clip styles", 0, 0, kGreen},
        {"lower sibling clips siblings", 0, WS_CLIPSIBLINGS, kRed},
        {"parent clips children too", WS_CLIPCHILDREN, WS_CLIPSIBLINGS, kRed},
    };
    for (const Case& c : cases) {
        HWND parent = painted(nullptr, kBlue, {0, 0, 300, 300}, WS_VISIBLE | c.parentStyle);
        HWND a = painted(parent, kRed, {10, 10, 110, 110});
        painted(parent, kGreen, {60, 60, 160, 160}, WS_VISIBLE | c.lowerStyle);
        ASSERT_EQ(GetWindow(parent, GW_CHILD), a);
        win::testing::pump_until_idle();
        EXPECT_EQ(at(parent, 80, 80), c.overlap) << c.what;
        EXPECT_EQ(at(parent, 20, 20), kRed) << c.what;
        EXPECT_EQ(at(parent, 150, 150), kGreen) << c.what;
        EXPECT_EQ(at(parent, 250, 250), kBlue) << c.what;

        // Invalidating the parent: without WS_CLIPCHILDREN the children are
        // painted again (the parent's painting covered them).
        MessageLog log;
        InvalidateRect(parent, nullptr, TRUE);
        win::testing::pump_until_idle();
        bool childrenRepainted = !log.messages_of(a, {WM_PAINT}).empty();
        EXPECT_EQ(childrenRepainted, !(c.parentStyle & WS_CLIPCHILDREN)) << c.what;
        EXPECT_EQ(at(parent, 20, 20), kRed) << c.what;
        DestroyWindow(parent);
    }
}

TEST_F(Paint, BeginPaintClipsToTheUpdateRegionAndValidates)
{
    HWND w = painted(nullptr, kBlue, {0, 0, 200, 200});
    win::testing::pump_until_idle();
    SetWindowLongPtr(w, GWLP_USERDATA, kRed);
    RECT r{10, 20, 30, 40};
    InvalidateRect(w, &r, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &r));
    static RECT painted;
    static BOOL erase;
    WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(w, GWLP_WNDPROC));
    static WNDPROC chain;
    chain = old;
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            painted = ps.rcPaint;
            erase = ps.fErase;
            RECT all;
            GetClientRect(h, &all);
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(h, &ps);
            return 0;
        }
        return CallWindowProc(chain, h, m, wp, lp);
    }));
    win::testing::pump_until_idle();
    EXPECT_TRUE(EqualRect(&painted, &r));
    EXPECT_FALSE(erase);
    EXPECT_EQ(at(w, 15, 25), RGB(0, 0, 0));
    EXPECT_EQ(at(w, 50, 50), kBlue);  // outside the update region
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));

    // An erase that nobody did is reported in fErase.
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_ERASEBKGND)
            return 0;
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            erase = ps.fErase;
            EndPaint(h, &ps);
            return 0;
        }
        return DefWindowProc(h, m, wp, lp);
    }));
    InvalidateRect(w, nullptr, TRUE);
    win::testing::pump_until_idle();
    EXPECT_TRUE(erase);

    // The update region in detail.
    HRGN two = CreateRectRgn(0, 0, 10, 10);
    HRGN other = CreateRectRgn(50, 50, 60, 60);
    CombineRgn(two, two, other, RGN_OR);
    InvalidateRgn(w, two, FALSE);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(got, two));
    ValidateRgn(w, other);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), SIMPLEREGION);
    ValidateRect(w, nullptr);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), NULLREGION);
    DeleteObject(two);
    DeleteObject(other);
    DeleteObject(got);
}

TEST_F(Paint, RedrawWindowFlags)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND c = child(w, 1, {10, 10, 60, 60});
    win::testing::pump_until_idle();
    struct Case {
        const char* what;
        UINT flags;
        Msgs atOnce;   // sent during the call, to w
        Msgs queued;   // what pumping brings afterwards, to w
        bool child;    // whether c takes part
    };
    const Case cases[] = {
        {"invalidate", RDW_INVALIDATE, {}, {WM_PAINT}, false},
        {"invalidate and erase now", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, {WM_ERASEBKGND}, {WM_PAINT}, false},
        {"update now", RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, {WM_ERASEBKGND, WM_PAINT}, {}, false},
        {"frame", RDW_INVALIDATE | RDW_FRAME | RDW_ERASENOW, {WM_NCPAINT}, {WM_PAINT}, false},
        {"internal paint", RDW_INTERNALPAINT, {}, {WM_PAINT}, false},
        {"all children", RDW_INVALIDATE | RDW_ALLCHILDREN, {}, {WM_PAINT}, true},
        {"validate", RDW_INVALIDATE | RDW_VALIDATE | RDW_NOINTERNALPAINT, {}, {}, false},
    };
    for (const Case& k : cases) {
        MessageLog log;
        RedrawWindow(w, nullptr, nullptr, k.flags);
        EXPECT_EQ(log.messages_of(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), k.atOnce) << k.what;
        log.clear();
        win::testing::pump_until_idle();
        EXPECT_EQ(log.messages_of(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), k.queued) << k.what;
        EXPECT_EQ(!log.messages_of(c, {WM_PAINT}).empty(), k.child) << k.what;
    }
    // UpdateWindow paints at once, children too, and only what is invalid.
    InvalidateRect(c, nullptr, TRUE);
    MessageLog log;
    UpdateWindow(w);
    EXPECT_EQ(log.messages_of(c, {WM_PAINT}).size(), 1u);
    EXPECT_TRUE(log.messages_of(w, {WM_PAINT}).empty());
}

TEST_F(Paint, ScrollWindowMovesPixelsAndTheUpdateRegion)
{
    HWND w = painted(nullptr, kBlue, {0, 0, 200, 200});
    win::testing::pump_until_idle();
    // A red band at rows 50..59.
    HDC dc = GetDC(w);
    RECT band{0, 50, 200, 60};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &band, red);
    ReleaseDC(w, dc);
    DeleteObject(red);
    RECT pending{0, 100, 10, 110};
    InvalidateRect(w, &pending, FALSE);

    HWND c = painted(w, kGreen, {150, 150, 170, 170});
    win::testing::pump_until_idle();
    InvalidateRect(w, &pending, FALSE);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT updateRect;
    int kind = ScrollWindowEx(w, 0, -20, nullptr, nullptr, update, &updateRect, SW_SCROLLCHILDREN);
    EXPECT_EQ(kind, SIMPLEREGION);
    // The band moved up, the bottom rows are uncovered.
    EXPECT_EQ(at(w, 5, 35), kRed);
    EXPECT_EQ(at(w, 5, 45), kBlue);
    EXPECT_EQ(updateRect.top, 180);
    EXPECT_EQ(updateRect.bottom, 200);
    // What was waiting to be painted moved along; the child too.
    RECT now;
    GetUpdateRect(w, &now, FALSE);
    EXPECT_EQ(now.top, 80);
    RECT cr;
    GetWindowRect(c, &cr);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(cr.top - origin.y, 130);
    DeleteObject(update);

    // ScrollWindow invalidates and erases what it uncovers.
    ValidateRect(w, nullptr);
    ScrollWindow(w, 10, 0, nullptr, nullptr);
    GetUpdateRect(w, &now, FALSE);
    EXPECT_EQ(now.left, 0);
    EXPECT_EQ(now.right, 10);
}

TEST_F(Paint, ScrollDcAndClippedDcs)
{
    HWND w = painted(nullptr, kBlue, {0, 0, 100, 100});
    win::testing::pump_until_idle();
    // GetDCEx with a region (screen coordinates) draws only there.
    HRGN only = CreateRectRgn(10, 10, 20, 20);
    HDC dc = GetDCEx(w, only, DCX_INTERSECTRGN);  // the region now belongs to the system
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &all, red);
    ReleaseDC(w, dc);
    EXPECT_EQ(at(w, 15, 15), kRed);
    EXPECT_EQ(at(w, 25, 15), kBlue);
    // ScrollDC moves the pixels and tells what it uncovered.
    dc = GetDC(w);
    RECT band{0, 0, 100, 100};
    RECT update;
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(ScrollDC(dc, 30, 0, &band, &band, uncovered, &update));
    ReleaseDC(w, dc);
    EXPECT_EQ(at(w, 45, 15), kRed);
    EXPECT_EQ(at(w, 55, 15), kBlue);  // what was beside it came along
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.right, 30);
    DeleteObject(uncovered);
    DeleteObject(red);
}

TEST_F(Paint, LockWindowUpdateAndSetRedrawHoldDrawingBack)
{
    HWND w = painted(nullptr, kBlue, {0, 0, 100, 100});
    win::testing::pump_until_idle();
    ASSERT_TRUE(LockWindowUpdate(w));
    EXPECT_FALSE(LockWindowUpdate(w));  // one at a time
    HDC dc = GetDC(w);
    RECT r{0, 0, 50, 50};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    EXPECT_EQ(at(w, 10, 10), kBlue);  // nothing reached the pixels
    MessageLog log(w);
    LockWindowUpdate(nullptr);
    win::testing::pump_until_idle();
    EXPECT_TRUE(log.contains(WM_PAINT));  // unlocking repaints

    // With redraw off, invalidation is ignored and nothing paints.
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(w));
    SetWindowLongPtr(w, GWLP_USERDATA, kRed);
    log.clear();
    InvalidateRect(w, nullptr, TRUE);
    win::testing::pump_until_idle();
    EXPECT_FALSE(log.contains(WM_PAINT));
    EXPECT_EQ(win::testing::screen_pixel({10, 10}), kBlue);  // still shown as it was
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(w, nullptr, TRUE);
    win::testing::pump_until_idle();
    EXPECT_EQ(at(w, 10, 10), kRed);
}

TEST_F(Paint, AnXorDragRectangleOnTheScreenIsDrawnAndErased)
{
    // How a docking or splitter drag draws its outline: on the desktop's
    // DC, with window updates locked, inverting so that a second pass erases.
    HWND w = painted(nullptr, kBlue, {100, 100, 400, 300});
    win::testing::pump_until_idle();
    POINT probe{150, 150};
    ASSERT_EQ(win::testing::screen_pixel(probe), kBlue);
    COLORREF background = win::testing::screen_pixel({20, 20});
    ASSERT_TRUE(LockWindowUpdate(GetDesktopWindow()));
    HDC dc = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_TRUE(dc);
    auto outline = [&] {
        // A 4-pixel frame from 10,10 to 200,200: across the desktop and the window.
        PatBlt(dc, 10, 10, 190, 4, DSTINVERT);
        PatBlt(dc, 10, 196, 190, 4, DSTINVERT);
        PatBlt(dc, 10, 14, 4, 182, DSTINVERT);
        PatBlt(dc, 196, 14, 4, 182, DSTINVERT);
    };
    outline();
    win::testing::pump_until_idle();  // the drawing settles into the windows under it
    EXPECT_EQ(win::testing::screen_pixel({150, 197}), RGB(255, 255, 0));  // inverted blue
    EXPECT_EQ(win::testing::window_pixel(w, POINT{150 - 100, 197 - 100}), RGB(255, 255, 0));
    COLORREF inverted = RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background));
    EXPECT_EQ(win::testing::screen_pixel({11, 11}), inverted);
    EXPECT_EQ(win::testing::screen_pixel(probe), kBlue);
    outline();
    ReleaseDC(GetDesktopWindow(), dc);
    LockWindowUpdate(nullptr);
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::screen_pixel({150, 197}), kBlue);
    EXPECT_EQ(win::testing::screen_pixel({11, 11}), background);
}

TEST_F(Paint, WindowsKeepTheirPixelsUnderAPopup)
{
    HWND w = painted(nullptr, kBlue, {0, 0, 300, 300});
    win::testing::pump_until_idle();
    MessageLog log(w);
    HWND popup = painted(nullptr, kGreen, {50, 50, 150, 150});
    win::testing::pump_until_idle();
    // The screen DC reads what is shown: the popup.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 100, 100), kGreen);
    ReleaseDC(nullptr, screen);
    // Under it the window still has its own pixels.
    EXPECT_EQ(at(w, 100, 100), kBlue);
    DestroyWindow(popup);
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::screen_pixel({100, 100}), kBlue);
    EXPECT_FALSE(log.contains(WM_PAINT));  // nothing had to be painted again
}

TEST_F(Paint, PrintWindowDrawsFrameAndClientIntoAnyDc)
{
    HWND w = topLevel("Printed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
    on(WM_PRINTCLIENT, [](HWND h, UINT, WPARAM wp, LPARAM, LRESULT&) {
        RECT r;
        GetClientRect(h, &r);
        HBRUSH b = CreateSolidBrush(kGreen);
        FillRect(reinterpret_cast<HDC>(wp), &r, b);
        DeleteObject(b);
        return true;
    });
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 200, 150);
    HGDIOBJ old = SelectObject(mem, bm);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(PrintWindow(w, mem, 0));
    int frame = GetSystemMetrics(SM_CXFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(GetPixel(mem, frame + 10, frame + caption + 10), kGreen);
    // The caption's gradient starts in the active caption colour.
    EXPECT_EQ(GetPixel(mem, frame, frame + 2), GetSysColor(COLOR_ACTIVECAPTION));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST_F(Paint, OwnDcsKeepTheirState)
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OwnDc";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindowEx(0, "OwnDc", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HDC a = GetDC(w);
    SetTextColor(a, kRed);
    ReleaseDC(w, a);
    HDC b = GetDC(w);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetTextColor(b), kRed);
    ReleaseDC(w, b);
    EXPECT_EQ(WindowFromDC(b), w);
    HDC plain = GetDC(topLevel("Plain"));
    EXPECT_NE(plain, b);
    ReleaseDC(nullptr, plain);
}
