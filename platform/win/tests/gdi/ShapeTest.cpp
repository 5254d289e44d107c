// Shapes by the pixel: right and bottom edges excluded, line end points left
// out, null pens shrinking the figure, XOR drawing undone by itself.
#include "Canvas.h"

#include <gtest/gtest.h>

TEST(Shape, RectangleOutlineAndInterior)
{
    Canvas c(7, 6);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(c.dc, gray);
    ASSERT_TRUE(Rectangle(c.dc, 1, 1, 6, 5));
    const COLORREF inks[] = {RGB(0, 0, 0), RGB(128, 128, 128)};
    EXPECT_EQ(gditest::Picture(c.dc, RECT{0, 0, 7, 6}, inks, 2), Rows({
        ".......",
        ".#####.",
        ".#ooo#.",
        ".#ooo#.",
        ".#####.",
        ".......",
    }));
    SelectObject(c.dc, old);
    DeleteObject(gray);
}

TEST(Shape, NullPenRectangleLosesRightAndBottomEdge)
{
    Canvas c(6, 5);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc, 1, 1, 5, 4);
    EXPECT_EQ(c.picture(), Rows({
        "......",
        ".###..",
        ".###..",
        "......",
        "......",
    }));
}

TEST(Shape, LineToLeavesOutItsEndPointAndMovesThePosition)
{
    Canvas c(6, 4);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 5, 0);
    LineTo(c.dc, 5, 3);
    POINT pos{};
    GetCurrentPositionEx(c.dc, &pos);
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 3);
    // (5,0) is left out by the first line and drawn as the second one's start.
    EXPECT_EQ(c.picture(), Rows({
        "######",
        ".....#",
        ".....#",
        "......",
    }));
}

TEST(Shape, DiagonalLineStepsOnePixelPerColumn)
{
    Canvas c(5, 3);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 4, 2);
    EXPECT_EQ(c.picture(), Rows({
        "#....",
        ".##..",
        "...#.",
    }));
}

TEST(Shape, EllipseIsSymmetricAndFitsItsBox)
{
    Canvas c(10, 8);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Ellipse(c.dc, 0, 0, 10, 8);
    const std::string p = c.picture();
    // Mirror images left-right and top-bottom.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(p[y * 11 + x], p[y * 11 + (9 - x)]) << x << "," << y;
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(p.substr(y * 11, 10), p.substr((7 - y) * 11, 10));
    // It touches every edge of its box, and no pixel outside.
    EXPECT_NE(p.substr(0, 10).find('#'), std::string::npos);
    EXPECT_NE(p.substr(7 * 11, 10).find('#'), std::string::npos);
    EXPECT_EQ(p[4 * 11 + 0], '#');
    EXPECT_EQ(p[4 * 11 + 9], '#');
    // Hollow: the centre is untouched.
    EXPECT_EQ(p[4 * 11 + 4], '.');
}

TEST(Shape, XorPenDrawnTwiceRestoresThePixels)
{
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
    RECT r{2, 3, 15, 11};
    FillRect(c.dc, &r, red);
    const std::string before = c.picture(RGB(200, 30, 40));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(c.dc, pen);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    SetROP2(c.dc, R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        Rectangle(c.dc, 1, 1, 18, 14);
        Ellipse(c.dc, 4, 2, 19, 19);
        MoveToEx(c.dc, 0, 19, nullptr);
        LineTo(c.dc, 19, 0);
        POINT poly[] = {{1, 1}, {18, 5}, {5, 18}, {1, 1}};
        Polyline(c.dc, poly, 4);
        if (pass == 0) {
            EXPECT_NE(c.picture(RGB(200, 30, 40)), before);
        }
    }
    EXPECT_EQ(c.picture(RGB(200, 30, 40)), before);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(red);
}

TEST(Shape, PolygonFillModes)
{
    // A square drawn twice round, the second time inside the first.
    const POINT loops[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 3}};
    Canvas c(13, 13);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(c.dc, ALTERNATE);
    Polygon(c.dc, loops, 10);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 6, 6), RGB(255, 255, 255)); // crossed twice: outside
    EXPECT_EQ(GetPixel(c.dc, 12, 6), RGB(255, 255, 255)); // right edge excluded
    c.clear(RGB(255, 255, 255));
    SetPolyFillMode(c.dc, WINDING);
    Polygon(c.dc, loops, 10);
    EXPECT_EQ(GetPixel(c.dc, 6, 6), RGB(0, 0, 0));
    EXPECT_EQ(GetPolyFillMode(c.dc), WINDING);
}

TEST(Shape, RoundRectArcPieAndChord)
{
    Canvas c(21, 21);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    RoundRect(c.dc, 0, 0, 21, 21, 10, 10);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255)); // the corner is cut
    EXPECT_EQ(GetPixel(c.dc, 10, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 20, 10), RGB(0, 0, 0));

    // A quarter arc, counter-clockwise from the right (3 o'clock) to the top.
    c.clear(RGB(255, 255, 255));
    Arc(c.dc, 0, 0, 21, 21, 21, 10, 10, 0);
    EXPECT_EQ(GetPixel(c.dc, 17, 3), RGB(0, 0, 0));  // upper right: drawn
    EXPECT_EQ(GetPixel(c.dc, 3, 17), RGB(255, 255, 255)); // lower left: not
    EXPECT_EQ(GetPixel(c.dc, 3, 3), RGB(255, 255, 255));
    // Clockwise the other three quarters are drawn.
    c.clear(RGB(255, 255, 255));
    SetArcDirection(c.dc, AD_CLOCKWISE);
    Arc(c.dc, 0, 0, 21, 21, 21, 10, 10, 0);
    EXPECT_EQ(GetPixel(c.dc, 3, 17), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 17, 3), RGB(255, 255, 255));
    SetArcDirection(c.dc, AD_COUNTERCLOCKWISE);

    // A pie holds the centre, the chord of the same quarter does not.
    SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
    c.clear(RGB(255, 255, 255));
    Pie(c.dc, 0, 0, 21, 21, 21, 10, 10, 0);
    EXPECT_EQ(GetPixel(c.dc, 10, 10), RGB(0, 0, 0));     // the pen's radial lines meet there
    EXPECT_EQ(GetPixel(c.dc, 14, 6), RGB(128, 128, 128)); // inside the slice
    EXPECT_EQ(GetPixel(c.dc, 6, 14), RGB(255, 255, 255));
    c.clear(RGB(255, 255, 255));
    Chord(c.dc, 0, 0, 21, 21, 21, 10, 10, 0);
    EXPECT_EQ(GetPixel(c.dc, 8, 12), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 16, 4), RGB(128, 128, 128));
}

TEST(Shape, WideAndStyledPens)
{
    Canvas c(30, 9);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(c.dc, wide);
    MoveToEx(c.dc, 5, 4, nullptr);
    LineTo(c.dc, 25, 4);
    for (int y : {3, 4, 5})
        EXPECT_EQ(GetPixel(c.dc, 15, y), RGB(0, 0, 0)) << y;
    EXPECT_EQ(GetPixel(c.dc, 15, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 15, 6), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 4, 4), RGB(0, 0, 0)); // the round cap
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);

    // Dots: three on, three off; the gaps take the background colour when opaque.
    c.clear(RGB(255, 255, 255));
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(c.dc, dot);
    SetBkMode(c.dc, TRANSPARENT);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 12, 0);
    EXPECT_EQ(c.picture(RECT{0, 0, 13, 1}), "###...###....\n");
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    EXPECT_EQ(GetPixel(c.dc, 4, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 12, 1), RGB(255, 255, 255));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);

    // An inside-frame pen keeps a wide border within the rectangle.
    c.clear(RGB(255, 255, 255));
    HPEN frame = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0));
    SelectObject(c.dc, frame);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 2, 1, 12, 8);
    EXPECT_EQ(GetPixel(c.dc, 2, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 4, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 5, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 1, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 11, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 12, 4), RGB(255, 255, 255));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(frame);
}

TEST(Shape, FramesInversionFloodsAndGradients)
{
    Canvas c(10, 6);
    RECT r{1, 1, 9, 5};
    FrameRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.picture(), Rows({
        "..........",
        ".########.",
        ".#......#.",
        ".#......#.",
        ".########.",
        "..........",
    }));
    // Flooding the inside up to the black border.
    SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(ExtFloodFill(c.dc, 4, 2, RGB(0, 0, 0), FLOODFILLBORDER));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    // Flooding the white outside.
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(ExtFloodFill(c.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(GetPixel(c.dc, 9, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(128, 128, 128));
    EXPECT_FALSE(ExtFloodFill(c.dc, 2, 2, RGB(255, 255, 255), FLOODFILLSURFACE));
    InvertRect(c.dc, &r);
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(127, 127, 127));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 255, 255));

    Canvas g(11, 2);
    TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {11, 2, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT mesh{0, 1};
    ASSERT_TRUE(GradientFill(g.dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(GetPixel(g.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(g.dc, 10, 1), RGB(0, 0, 255));
    const COLORREF mid = GetPixel(g.dc, 5, 0);
    EXPECT_NEAR(GetRValue(mid), 128, 2);
    EXPECT_NEAR(GetBValue(mid), 128, 2);
}
