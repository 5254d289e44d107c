// Mapping modes, clipping, SaveDC/RestoreDC, and DCs over a window surface
// with an origin and a visible region.
#include "Canvas.h"

#include <gtest/gtest.h>

TEST(Mapping, ModesConvertPointsBothWays)
{
    Canvas c(100, 100);
    struct Case {
        int mode;
        POINT logical;
        POINT device;
    } cases[] = {
        {MM_TEXT, {10, 20}, {10, 20}},
        {MM_LOENGLISH, {100, -100}, {96, 96}},  // an inch, y up
        {MM_HIENGLISH, {1000, -500}, {96, 48}},
        {MM_LOMETRIC, {254, -254}, {96, 96}},
        {MM_HIMETRIC, {2540, 0}, {96, 0}},
        {MM_TWIPS, {1440, -720}, {96, 48}},
    };
    for (const Case& k : cases) {
        SetMapMode(c.dc, k.mode);
        EXPECT_EQ(GetMapMode(c.dc), k.mode);
        POINT p = k.logical;
        LPtoDP(c.dc, &p, 1);
        EXPECT_EQ(p.x, k.device.x) << k.mode;
        EXPECT_EQ(p.y, k.device.y) << k.mode;
        DPtoLP(c.dc, &p, 1);
        EXPECT_NEAR(p.x, k.logical.x, 15) << k.mode;
        EXPECT_NEAR(p.y, k.logical.y, 15) << k.mode;
    }
}

TEST(Mapping, AnisotropicAndIsotropicExtents)
{
    Canvas c(100, 100);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 10, 10, nullptr);
    SetViewportExtEx(c.dc, 100, 50, nullptr);
    SetWindowOrgEx(c.dc, 5, 0, nullptr);
    SetViewportOrgEx(c.dc, 0, 10, nullptr);
    POINT p{6, 2};
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    OffsetViewportOrgEx(c.dc, 5, 5, nullptr);
    OffsetWindowOrgEx(c.dc, -1, 0, nullptr);
    p = POINT{6, 2};
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 25);
    EXPECT_EQ(p.y, 25);

    // Isotropic: the viewport shrinks on the axis that would stretch more.
    SetMapMode(c.dc, MM_ISOTROPIC);
    SetWindowExtEx(c.dc, 100, 100, nullptr);
    SetViewportExtEx(c.dc, 200, -50, nullptr);
    SIZE vp{};
    GetViewportExtEx(c.dc, &vp);
    EXPECT_EQ(vp.cx, 50);
    EXPECT_EQ(vp.cy, -50);

    // Extents are fixed in the other modes.
    SetMapMode(c.dc, MM_TEXT);
    SetWindowExtEx(c.dc, 7, 7, nullptr);
    SIZE we{};
    GetWindowExtEx(c.dc, &we);
    EXPECT_EQ(we.cx, 1);
}

TEST(Mapping, DrawingFollowsTheMapping)
{
    Canvas c(20, 20);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 1, 1, nullptr);
    SetViewportExtEx(c.dc, 2, 2, nullptr);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 1, 1, 4, 3); // device (2,2)-(8,6) less the right and bottom edge
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 0)); // logical (1,1) is device (2,2)
    SetMapMode(c.dc, MM_TEXT);
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 6, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 7, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 6, 5), RGB(255, 255, 255));
}

TEST(Clipping, RectanglesRegionsAndTheirAnswers)
{
    Canvas c(20, 20);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(c.dc, probe), 0); // no clip region yet

    EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 12, 12), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(c.dc, 4, 4, 6, 6), COMPLEXREGION);
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 12);
    EXPECT_TRUE(PtVisible(c.dc, 3, 3));
    EXPECT_FALSE(PtVisible(c.dc, 4, 4));
    EXPECT_FALSE(PtVisible(c.dc, 12, 3));
    RECT hole{4, 4, 6, 6}, edge{11, 11, 15, 15};
    EXPECT_FALSE(RectVisible(c.dc, &hole));
    EXPECT_TRUE(RectVisible(c.dc, &edge));
    EXPECT_EQ(GetClipRgn(c.dc, probe), 1);

    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT all{0, 0, 20, 20};
    FillRect(c.dc, &all, black);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), CLR_INVALID); // outside the clip: GetPixel refuses
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(0, 0, 0));

    // OffsetClipRgn and ExtSelectClipRgn.
    HRGN r = CreateRectRgn(0, 0, 5, 5);
    SelectClipRgn(c.dc, r);
    EXPECT_EQ(OffsetClipRgn(c.dc, 10, 10), SIMPLEREGION);
    EXPECT_TRUE(PtVisible(c.dc, 12, 12));
    EXPECT_FALSE(PtVisible(c.dc, 2, 2));
    EXPECT_EQ(ExtSelectClipRgn(c.dc, r, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtVisible(c.dc, 2, 2));
    EXPECT_EQ(ExtSelectClipRgn(c.dc, r, RGN_DIFF), SIMPLEREGION);
    EXPECT_FALSE(PtVisible(c.dc, 2, 2));
    EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 1, 1), NULLREGION);
    DeleteObject(r);
    DeleteObject(probe);
}

TEST(Clipping, SaveAndRestoreIncludingRelativeLevels)
{
    Canvas c(20, 20);
    SetTextColor(c.dc, RGB(1, 1, 1));
    EXPECT_EQ(SaveDC(c.dc), 1);
    IntersectClipRect(c.dc, 0, 0, 5, 5);
    SetTextColor(c.dc, RGB(2, 2, 2));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(c.dc, pen);
    EXPECT_EQ(SaveDC(c.dc), 2);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    SetMapMode(c.dc, MM_LOMETRIC);
    EXPECT_EQ(SaveDC(c.dc), 3);
    SetTextColor(c.dc, RGB(3, 3, 3));

    EXPECT_TRUE(RestoreDC(c.dc, -1)); // back to level 3's saved state
    EXPECT_EQ(GetTextColor(c.dc), RGB(2, 2, 2));
    EXPECT_EQ(GetMapMode(c.dc), MM_LOMETRIC);
    EXPECT_TRUE(RestoreDC(c.dc, 2));
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    EXPECT_TRUE(PtVisible(c.dc, 4, 4));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
    EXPECT_FALSE(RestoreDC(c.dc, 2)); // that level is gone
    EXPECT_FALSE(RestoreDC(c.dc, -2));
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetTextColor(c.dc), RGB(1, 1, 1));
    EXPECT_TRUE(PtVisible(c.dc, 10, 10));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(c.dc, -1));
    EXPECT_FALSE(RestoreDC(c.dc, 0));
    DeleteObject(pen);
}

TEST(SurfaceDC, OriginVisibleRegionAndDirtyRectangle)
{
    gditest::TestSurface surface(40, 30);
    // A child window at (10,5) whose right part is covered: visible (10,5)-(25,20).
    RECT visible{10, 5, 25, 20};
    HDC dc = surface.createDC(POINT{10, 5}, &visible);
    ASSERT_NE(dc, nullptr);
    POINT origin{};
    GetDCOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 10);
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, 15);
    surface.takeDirty();
    RECT all{-10, -10, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.pixel(10, 5), RGB(0, 0, 0));
    EXPECT_EQ(surface.pixel(24, 19), RGB(0, 0, 0));
    EXPECT_EQ(surface.pixel(25, 19), RGB(255, 255, 255));
    EXPECT_EQ(surface.pixel(9, 5), RGB(255, 255, 255));
    const RECT dirty = surface.takeDirty();
    EXPECT_TRUE(EqualRect(&dirty, &visible));
    // Drawing outside the visible region touches nothing.
    RECT outside{20, 0, 30, 10};
    FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(surface.pixel(24, 19), RGB(0, 0, 0));
    // Window pixels stay opaque whatever the raster operation.
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 0);
    EXPECT_EQ(surface.pixel(10, 5), RGB(255, 255, 255));
    surface.releaseDC(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
}
