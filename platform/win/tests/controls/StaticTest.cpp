// STATIC: the mouse passes through unless SS_NOTIFY, images and their sizes,
// the rectangle and frame kinds, text placement and the parent's colours.
#include "ControlFixture.h"

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class Static : public ControlTest {};

RECT WindowSize(HWND h)
{
    RECT r{};
    GetClientRect(h, &r);
    return r;
}

} // namespace

TEST_F(Static, MouseGoesThroughUnlessTheControlAsksToBeTold)
{
    HWND quiet = make(WC_STATIC, "Quiet", SS_LEFT, {10, 10, 110, 30}, 1);
    HWND told = make(WC_STATIC, "Told", SS_LEFT | SS_NOTIFY, {10, 40, 110, 60}, 2);
    POINT p{20, 20};
    ClientToScreen(parent(), &p);
    EXPECT_EQ(WindowFromPoint(p), parent());
    inject::click(quiet, {5, 5});
    inject::double_click(told, {5, 5});
    pump();
    EXPECT_EQ(codes(1), Codes{});
    EXPECT_EQ(codes(2), (Codes{STN_CLICKED, STN_DBLCLK}));
    EnableWindow(told, FALSE);
    EnableWindow(told, TRUE);
    EXPECT_EQ(codes(2), (Codes{STN_CLICKED, STN_DBLCLK, STN_DISABLE, STN_ENABLE}));
    EXPECT_EQ(send(told, WM_GETDLGCODE), DLGC_STATIC);
}

TEST_F(Static, IconNamedAtCreationIsLoadedAndSizesTheControl)
{
    int cx = GetSystemMetrics(SM_CXICON);
    int cy = GetSystemMetrics(SM_CYICON);
    // "#32512" and the template's ordinal form both name IDI_APPLICATION.
    const char ordinal[] = {'\xFF', '\x00', '\x7F', 0};
    HWND byNumber = make(WC_STATIC, "#32512", SS_ICON, {10, 10, 15, 15}, 1);
    HWND byOrdinal = make(WC_STATIC, ordinal, SS_ICON, {60, 10, 65, 15}, 2);
    for (HWND h : {byNumber, byOrdinal}) {
        EXPECT_NE(send(h, STM_GETICON), 0);
        RECT r = WindowSize(h);
        EXPECT_EQ(r.right, cx);
        EXPECT_EQ(r.bottom, cy);
    }
    // A centred image keeps the control's size.
    HWND centred = make(WC_STATIC, "#32512", SS_ICON | SS_CENTERIMAGE, {10, 80, 110, 180}, 3);
    EXPECT_EQ(WindowSize(centred).right, 100);
}

TEST_F(Static, SetImageAnswersTheOldOneAndRefusesTheWrongKind)
{
    HWND bitmapStatic = make(WC_STATIC, "", SS_BITMAP, {10, 10, 20, 20}, 1);
    HBITMAP first = CreateBitmap(30, 20, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(40, 10, 1, 32, nullptr);
    EXPECT_EQ(send(bitmapStatic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(WindowSize(bitmapStatic).right, 30);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(send(bitmapStatic, STM_SETIMAGE, IMAGE_BITMAP,
                                             reinterpret_cast<LPARAM>(second))),
              first);
    EXPECT_EQ(WindowSize(bitmapStatic).right, 40);
    EXPECT_EQ(WindowSize(bitmapStatic).bottom, 10);
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(send(bitmapStatic, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(send(bitmapStatic, STM_GETIMAGE, IMAGE_BITMAP)), second);
    DestroyWindow(bitmapStatic);
    BITMAP bm{};
    EXPECT_TRUE(GetObject(second, sizeof bm, &bm)) << "an image set by the caller stays the caller's";
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(Static, RectanglesAndFramesInTheSystemColours)
{
    struct Case {
        DWORD style;
        COLORREF edge;
        bool filled;
    } cases[] = {
        {SS_BLACKRECT, GetSysColor(COLOR_WINDOWFRAME), true},
        {SS_GRAYRECT, GetSysColor(COLOR_3DSHADOW), true},
        {SS_WHITERECT, GetSysColor(COLOR_3DHILIGHT), true},
        {SS_BLACKFRAME, GetSysColor(COLOR_WINDOWFRAME), false},
        {SS_GRAYFRAME, GetSysColor(COLOR_3DSHADOW), false},
        {SS_WHITEFRAME, GetSysColor(COLOR_3DHILIGHT), false},
    };
    int row = 0;
    for (const Case& c : cases) {
        HWND h = make(WC_STATIC, "", c.style, {10, 10 + row * 30, 60, 35 + row * 30}, row);
        pump();
        EXPECT_EQ(PixelAt(h, 0, 0), c.edge) << "style " << c.style;
        EXPECT_EQ(PixelAt(h, 49, 24), c.edge) << "style " << c.style;
        EXPECT_EQ(PixelAt(h, 25, 12) == c.edge, c.filled) << "style " << c.style;
        ++row;
    }
    HWND etched = make(WC_STATIC, "", SS_ETCHEDHORZ, {100, 10, 200, 12}, 50);
    pump();
    EXPECT_EQ(PixelAt(etched, 50, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(PixelAt(etched, 50, 1), GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(Static, TextSitsWhereTheStyleSaysOnTheParentsBrush)
{
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    on(WM_CTLCOLORSTATIC, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT& r) {
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        r = reinterpret_cast<LRESULT>(yellow);
        return true;
    });
    const COLORREF bg = RGB(255, 255, 0);
    HWND left = make(WC_STATIC, "Label", SS_LEFT, {10, 10, 210, 30}, 1);
    HWND right = make(WC_STATIC, "Label", SS_RIGHT, {10, 40, 210, 60}, 2);
    HWND centre = make(WC_STATIC, "Label", SS_CENTER, {10, 70, 210, 90}, 3);
    HWND middle = make(WC_STATIC, "Label", SS_LEFT | SS_CENTERIMAGE, {10, 100, 210, 160}, 4);
    pump();
    RECT all{0, 0, 200, 20};
    RECT l = InkBounds(left, all, bg);
    RECT r = InkBounds(right, all, bg);
    RECT c = InkBounds(centre, all, bg);
    EXPECT_EQ(PixelAt(left, 199, 19), bg);
    EXPECT_LT(l.left, 3);
    EXPECT_GT(r.right, 196);
    EXPECT_NEAR((c.left + c.right) / 2, 100, 3);
    RECT m = InkBounds(middle, RECT{0, 0, 200, 60}, bg);
    EXPECT_NEAR((m.top + m.bottom) / 2, 30, 4) << "SS_CENTERIMAGE centres one line of text vertically";

    // Text too long for one line wraps, unless an ellipsis style keeps it on one.
    SetWindowText(left, "one two three four five six seven eight nine ten eleven twelve");
    HWND ellipsis =
        make(WC_STATIC, "one two three four five six seven eight nine ten eleven twelve", SS_LEFT | SS_ENDELLIPSIS,
             {10, 170, 210, 230}, 5);
    MoveWindow(left, 10, 10, 200, 60, TRUE);
    pump();
    RECT tall{0, 0, 200, 60};
    RECT wrapped = InkBounds(left, tall, bg);
    RECT oneLine = InkBounds(ellipsis, tall, bg);
    EXPECT_GT(wrapped.bottom - wrapped.top, 20);
    EXPECT_LT(oneLine.bottom - oneLine.top, 20);
    DeleteObject(yellow);
}

TEST_F(Static, OwnerDrawnStaticAsksItsParentToDraw)
{
    HWND h = make(WC_STATIC, "", SS_OWNERDRAW, {10, 10, 60, 40}, 7);
    pump();
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn().back().CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(drawn().back().CtlID, 7u);
    EXPECT_EQ(drawn().back().hwndItem, h);
    EXPECT_EQ(drawn().back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
}
