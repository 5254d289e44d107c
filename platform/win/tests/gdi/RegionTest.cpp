// Regions: combination answers, membership, bounds, equality, the shape
// constructors against the drawing calls, and the region drawing calls.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Region, CombineModesAndTheirAnswers)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 0, 15, 10);
    HRGN far = CreateRectRgn(50, 50, 60, 60);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        HRGN x, y;
        int mode, type;
        RECT box;
    } cases[] = {
        {a, b, RGN_AND, SIMPLEREGION, {5, 0, 10, 10}},
        {a, b, RGN_OR, SIMPLEREGION, {0, 0, 15, 10}},
        {a, b, RGN_XOR, COMPLEXREGION, {0, 0, 15, 10}},
        {a, b, RGN_DIFF, SIMPLEREGION, {0, 0, 5, 10}},
        {a, nullptr, RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
        {a, far, RGN_AND, NULLREGION, {0, 0, 0, 0}},
        {a, far, RGN_OR, COMPLEXREGION, {0, 0, 60, 60}},
        {a, a, RGN_DIFF, NULLREGION, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(out, c.x, c.y, c.mode), c.type) << "mode " << c.mode;
        RECT box{};
        EXPECT_EQ(GetRgnBox(out, &box), c.type);
        EXPECT_TRUE(EqualRect(&box, &c.box)) << "mode " << c.mode;
    }
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_AND), ERROR);
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    for (HRGN r : {a, b, far, out})
        DeleteObject(r);
}

TEST(Region, MembershipBoundsAndEquality)
{
    HRGN r = CreateRectRgn(10, 20, 30, 40);
    EXPECT_TRUE(PtInRegion(r, 10, 20));
    EXPECT_TRUE(PtInRegion(r, 29, 39));
    EXPECT_FALSE(PtInRegion(r, 30, 39)); // right edge excluded
    EXPECT_FALSE(PtInRegion(r, 29, 40)); // bottom edge excluded
    RECT inside{25, 35, 35, 45}, outside{30, 40, 50, 50};
    EXPECT_TRUE(RectInRegion(r, &inside));
    EXPECT_FALSE(RectInRegion(r, &outside));
    EXPECT_EQ(OffsetRgn(r, -10, -20), SIMPLEREGION);
    RECT box{};
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 20);
    // Built in two different ways, the same pixels are equal.
    HRGN left = CreateRectRgn(0, 0, 10, 20), right = CreateRectRgn(10, 0, 20, 20), both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, left, right, RGN_OR);
    EXPECT_TRUE(EqualRgn(both, r));
    SetRectRgn(left, 0, 0, 20, 19);
    EXPECT_FALSE(EqualRgn(left, r));
    // Corners given in either order make the same rectangle.
    HRGN swapped = CreateRectRgn(20, 20, 0, 0);
    EXPECT_TRUE(EqualRgn(swapped, r));
    for (HRGN h : {r, left, right, both, swapped})
        DeleteObject(h);
}

TEST(Region, ShapesCoverWhatTheDrawingCallsFill)
{
    // An elliptic region is the ellipse a null pen would fill one pixel larger.
    Canvas c(20, 16);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(c.dc, 2, 1, 19, 15); // a null pen shrinks the box to (2,1)-(18,14)
    HRGN ellipse = CreateEllipticRgn(2, 1, 18, 14);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(GetPixel(c.dc, x, y) == RGB(0, 0, 0), PtInRegion(ellipse, x, y) != 0) << x << "," << y;
    RECT box{};
    GetRgnBox(ellipse, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 18);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 14);
    DeleteObject(ellipse);

    // A polygon's fill rule decides about the overlap of its parts.
    const POINT star[] = {{0, 0}, {20, 0}, {20, 10}, {5, 10}, {5, 5}, {15, 5}, {15, 15}, {0, 15}};
    HRGN alternate = CreatePolygonRgn(star, 8, ALTERNATE);
    HRGN winding = CreatePolygonRgn(star, 8, WINDING);
    EXPECT_FALSE(PtInRegion(alternate, 10, 7));
    EXPECT_TRUE(PtInRegion(winding, 10, 7));
    EXPECT_TRUE(PtInRegion(alternate, 2, 2));
    DeleteObject(alternate);
    DeleteObject(winding);

    const POINT squares[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 10}, {12, 10}, {12, 12}, {10, 12}};
    const INT counts[] = {4, 4};
    HRGN two = CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE);
    EXPECT_EQ(GetRgnBox(two, &box), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(two, 3, 3));
    EXPECT_FALSE(PtInRegion(two, 4, 4));
    EXPECT_TRUE(PtInRegion(two, 11, 11));
    DeleteObject(two);

    HRGN round = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 10, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 10));
    DeleteObject(round);
}

TEST(Region, RegionDataRoundTrip)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(20, 5, 30, 8), both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, a, b, RGN_OR);
    const DWORD size = GetRegionData(both, 0, nullptr);
    ASSERT_GT(size, sizeof(RGNDATAHEADER));
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    ASSERT_EQ(GetRegionData(both, size, data), size);
    EXPECT_EQ(data->rdh.rcBound.right, 30);
    XFORM shift{1, 0, 0, 1, 100, 0};
    HRGN moved = ExtCreateRegion(&shift, size, data);
    EXPECT_TRUE(PtInRegion(moved, 125, 6));
    EXPECT_FALSE(PtInRegion(moved, 25, 6));
    for (HRGN h : {a, b, both, moved})
        DeleteObject(h);
}

TEST(Region, FillFrameInvertAndPaint)
{
    Canvas c(8, 6);
    HRGN r = CreateRectRgn(1, 1, 7, 5);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FrameRgn(c.dc, r, black, 1, 1);
    EXPECT_EQ(c.picture(), Rows({
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    }));
    InvertRgn(c.dc, r);
    EXPECT_EQ(c.picture(), Rows({
        "........",
        "........",
        "..####..",
        "..####..",
        "........",
        "........",
    }));
    // Regions are in logical units: a moved window origin moves them.
    c.clear(RGB(255, 255, 255));
    SetWindowOrgEx(c.dc, 1, 1, nullptr);
    FillRgn(c.dc, r, black);
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 5, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 6, 4), RGB(255, 255, 255));
    SelectObject(c.dc, black);
    SetROP2(c.dc, R2_NOT);
    c.clear(RGB(255, 255, 255));
    PaintRgn(c.dc, r);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 0));
    DeleteObject(r);
}
