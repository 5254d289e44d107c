// DrawEdge, DrawFrameControl, DrawFocusRect and the symbol font, probed
// pixel by pixel in the classic colours.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const COLORREF kFace = RGB(0xD4, 0xD0, 0xC8);
const COLORREF kShadow = RGB(0x80, 0x80, 0x80);
const COLORREF kDark = RGB(0x40, 0x40, 0x40);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kCanvas = RGB(0xFF, 0x00, 0xFF); // shows what was not drawn

struct Probe {
    int x, y;
    COLORREF color;
};

int Count(const Canvas& c, COLORREF color, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += GetPixel(c.dc, x, y) == color;
    return n;
}

RECT Ink(const Canvas& c, COLORREF color)
{
    RECT r{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (GetPixel(c.dc, x, y) == color) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(Edge, EdgeKindsAndBorderFlags)
{
    struct Case {
        const char* name;
        UINT edge, flags;
        Probe probes[6];
    } cases[] = {
        // Top-left lines light, bottom-right dark; the top-right and
        // bottom-left corners belong to the dark side.
        {"raised", EDGE_RAISED, BF_RECT, {{0, 0, kFace}, {9, 0, kDark}, {0, 9, kDark}, {1, 1, kWhite}, {8, 1, kShadow}, {5, 5, kCanvas}}},
        {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT, {{0, 0, kWhite}, {5, 9, kDark}, {1, 1, kFace}, {1, 8, kShadow}, {9, 5, kDark}, {5, 5, kCanvas}}},
        {"sunken", EDGE_SUNKEN, BF_RECT, {{0, 0, kShadow}, {9, 9, kWhite}, {1, 1, kDark}, {8, 8, kFace}, {9, 0, kWhite}, {5, 5, kCanvas}}},
        {"etched", EDGE_ETCHED, BF_RECT, {{0, 0, kShadow}, {9, 9, kWhite}, {1, 1, kWhite}, {8, 8, kShadow}, {5, 0, kShadow}, {5, 5, kCanvas}}},
        {"bump", EDGE_BUMP, BF_RECT, {{0, 0, kFace}, {9, 9, kDark}, {1, 1, kDark}, {8, 8, kFace}, {0, 5, kFace}, {5, 5, kCanvas}}},
        {"flat", EDGE_RAISED, BF_RECT | BF_FLAT | BF_MIDDLE, {{0, 0, kShadow}, {9, 9, kShadow}, {1, 1, kFace}, {8, 8, kFace}, {5, 5, kFace}, {9, 0, kShadow}}},
        {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO, {{0, 0, kBlack}, {9, 9, kBlack}, {1, 1, kWhite}, {8, 8, kWhite}, {5, 5, kCanvas}, {0, 9, kBlack}}},
        {"middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, {{5, 5, kFace}, {2, 2, kFace}, {7, 7, kFace}, {0, 0, kFace}, {1, 1, kWhite}, {9, 9, kDark}}},
        {"bottom only", EDGE_RAISED, BF_BOTTOM, {{0, 0, kCanvas}, {0, 9, kDark}, {9, 9, kDark}, {5, 8, kShadow}, {0, 5, kCanvas}, {9, 5, kCanvas}}},
        {"top left", EDGE_SUNKEN, BF_TOPLEFT, {{0, 0, kShadow}, {9, 0, kShadow}, {0, 9, kShadow}, {1, 1, kDark}, {9, 9, kCanvas}, {5, 5, kCanvas}}},
        {"outer only", BDR_RAISEDOUTER, BF_RECT, {{0, 0, kFace}, {9, 9, kDark}, {1, 1, kCanvas}, {8, 8, kCanvas}, {9, 0, kDark}, {5, 5, kCanvas}}},
    };
    for (const Case& k : cases) {
        Canvas c(10, 10);
        c.clear(kCanvas);
        RECT r{0, 0, 10, 10};
        ASSERT_TRUE(DrawEdge(c.dc, &r, k.edge, k.flags));
        for (const Probe& p : k.probes)
            EXPECT_EQ(GetPixel(c.dc, p.x, p.y), p.color) << k.name << " at " << p.x << "," << p.y;
    }
}

TEST(Edge, AdjustAndDiagonal)
{
    Canvas c(10, 10);
    RECT r{0, 0, 10, 10};
    DrawEdge(c.dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 8);
    EXPECT_EQ(r.bottom, 8);
    r = RECT{0, 0, 10, 10};
    DrawEdge(c.dc, &r, BDR_SUNKENOUTER, BF_TOPLEFT | BF_ADJUST);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 10);

    c.clear(kCanvas);
    r = RECT{0, 0, 10, 10};
    DrawEdge(c.dc, &r, EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT);
    // A line from the bottom left corner to the top right one.
    EXPECT_NE(GetPixel(c.dc, 0, 9), kCanvas);
    EXPECT_NE(GetPixel(c.dc, 5, 4), kCanvas);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), kCanvas);
    EXPECT_EQ(GetPixel(c.dc, 9, 9), kCanvas);
}

TEST(FrameControl, Buttons)
{
    Canvas c(13, 13);
    RECT r{0, 0, 13, 13};
    const RECT inside{2, 2, 11, 11};

    c.clear(kCanvas);
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), kShadow);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), kDark);
    EXPECT_EQ(GetPixel(c.dc, 12, 12), kWhite);
    EXPECT_EQ(Count(c, kWhite, inside), 81); // an empty window-coloured field
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    const int check = Count(c, kBlack, inside);
    EXPECT_GT(check, 10);
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    EXPECT_EQ(Count(c, kBlack, inside), 0);
    EXPECT_EQ(Count(c, kShadow, inside), check); // the same mark in grey, on the face colour
    EXPECT_EQ(Count(c, kFace, inside), 81 - check);

    c.clear(kCanvas);
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), kCanvas); // round: the corners stay
    EXPECT_EQ(GetPixel(c.dc, 6, 6), kWhite);
    EXPECT_EQ(GetPixel(c.dc, 6, 0), kShadow);  // the outer ring's upper half
    EXPECT_EQ(GetPixel(c.dc, 6, 12), kWhite);  // its lower half
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(GetPixel(c.dc, 6, 6), kBlack);
    c.clear(kCanvas);
    DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(c.dc, 6, 6), kBlack);

    Canvas push(20, 10);
    RECT pr{0, 0, 20, 10};
    DrawFrameControl(push.dc, &pr, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(GetPixel(push.dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(push.dc, 19, 9), kDark);
    EXPECT_EQ(GetPixel(push.dc, 10, 5), kFace);
    DrawFrameControl(push.dc, &pr, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT);
    EXPECT_EQ(GetPixel(push.dc, 0, 0), kShadow);
    EXPECT_EQ(pr.left, 2);
    EXPECT_EQ(pr.bottom, 8);
}

TEST(FrameControl, CaptionButtonsAndScrollArrows)
{
    // A caption button of the classic size: the close sign is an X, mirror
    // symmetric, one pixel lower and further right when pushed.
    Canvas c(16, 14);
    RECT r{0, 0, 16, 14};
    DrawFrameControl(c.dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    const RECT sign = Ink(c, kBlack);
    EXPECT_EQ(sign.right - sign.left, 8);
    EXPECT_EQ(sign.bottom - sign.top, 7);
    for (int y = sign.top; y < sign.bottom; ++y)
        for (int x = sign.left; x < sign.right; ++x)
            EXPECT_EQ(GetPixel(c.dc, x, y) == kBlack, GetPixel(c.dc, sign.left + sign.right - 1 - x, y) == kBlack);
    EXPECT_EQ(GetPixel(c.dc, sign.left, sign.top), kBlack);
    DrawFrameControl(c.dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    const RECT pushed = Ink(c, kBlack);
    EXPECT_EQ(pushed.left, sign.left + 1);
    EXPECT_EQ(pushed.top, sign.top + 1);
    // Inactive: embossed, no black left.
    DrawFrameControl(c.dc, &r, DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_INACTIVE);
    EXPECT_EQ(Count(c, kBlack, RECT{2, 2, 14, 12}), 0);
    EXPECT_GT(Count(c, kShadow, RECT{2, 2, 14, 12}), 6);
    // Maximize has a thick top.
    DrawFrameControl(c.dc, &r, DFC_CAPTION, DFCS_CAPTIONMAX);
    const RECT max = Ink(c, kBlack);
    EXPECT_EQ(GetPixel(c.dc, max.left + 3, max.top + 1), kBlack);
    EXPECT_NE(GetPixel(c.dc, max.left + 3, max.top + 2), kBlack);

    // The down arrow of a scroll bar: rows of 7, 5, 3 and 1 pixels.
    Canvas s(16, 16);
    RECT sr{0, 0, 16, 16};
    DrawFrameControl(s.dc, &sr, DFC_SCROLL, DFCS_SCROLLDOWN);
    const RECT arrow = Ink(s, kBlack);
    ASSERT_EQ(arrow.bottom - arrow.top, 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Count(s, kBlack, RECT{0, arrow.top + row, 16, arrow.top + row + 1}), 7 - 2 * row);
    DrawFrameControl(s.dc, &sr, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
    EXPECT_EQ(Count(s, kBlack, RECT{2, 2, 14, 14}), 0);
    EXPECT_GT(Count(s, kWhite, RECT{2, 2, 14, 14}), 4); // the emboss
    DrawFrameControl(s.dc, &sr, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    EXPECT_GT(Count(s, kShadow, sr), 10);
    EXPECT_EQ(GetPixel(s.dc, 0, 0), kFace);
}

TEST(FrameControl, MenuGlyphs)
{
    Canvas c(16, 16);
    c.clear(kCanvas);
    RECT r{0, 0, 16, 16};
    DrawFrameControl(c.dc, &r, DFC_MENU, DFCS_MENUCHECK);
    EXPECT_GT(Count(c, kBlack, r), 10);
    EXPECT_EQ(Count(c, kBlack, r) + Count(c, kWhite, r), 256); // a black sign on white
    c.clear(kCanvas);
    SetTextColor(c.dc, RGB(0, 0, 255));
    DrawFrameControl(c.dc, &r, DFC_POPUPMENU, DFCS_MENUBULLET);
    EXPECT_GT(Count(c, RGB(0, 0, 255), r), 4);
    EXPECT_EQ(Count(c, kCanvas, r) + Count(c, RGB(0, 0, 255), r), 256); // drawn over what is there
}

TEST(FocusRect, DottedAndUndoneByASecondCall)
{
    Canvas c(10, 8);
    c.clear(kFace);
    RECT r{1, 1, 9, 7};
    DrawFocusRect(c.dc, &r);
    const COLORREF inverted = RGB(0xFF - 0xD4, 0xFF - 0xD0, 0xFF - 0xC8);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), inverted);
    EXPECT_EQ(GetPixel(c.dc, 2, 1), kFace);
    EXPECT_EQ(GetPixel(c.dc, 3, 1), inverted);
    EXPECT_EQ(GetPixel(c.dc, 1, 3), inverted);
    EXPECT_EQ(GetPixel(c.dc, 4, 4), kFace); // only the border
    EXPECT_EQ(GetPixel(c.dc, 0, 0), kFace);
    DrawFocusRect(c.dc, &r);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(GetPixel(c.dc, x, y), kFace);
}

TEST(SymbolFont, GlyphsFollowTheFontHeight)
{
    auto draw = [](Canvas& c, const char* text, int height) {
        HFONT f = CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
        HGDIOBJ old = SelectObject(c.dc, f);
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 0, 0, text, int(std::strlen(text)));
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        SIZE size{};
        GetTextExtentPoint32(c.dc, text, int(std::strlen(text)), &size);
        SelectObject(c.dc, old);
        DeleteObject(f);
        EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
        return size;
    };
    Canvas small(20, 20), large(40, 40);
    const SIZE s = draw(small, "r", 10);
    draw(large, "r", 20);
    EXPECT_EQ(s.cx, 10);
    EXPECT_EQ(s.cy, 10);
    const RECT a = Ink(small, kBlack), b = Ink(large, kBlack);
    EXPECT_EQ(a.right - a.left, 8);
    EXPECT_EQ(b.right - b.left, 16);
    EXPECT_EQ(b.bottom - b.top, 14);

    // The same sign as the caption button draws, pixel for pixel.
    Canvas button(16, 14), text(16, 14);
    RECT r{0, 0, 16, 14};
    DrawFrameControl(button.dc, &r, DFC_CAPTION, DFCS_CAPTIONRESTORE);
    HFONT f = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    SelectObject(text.dc, f);
    SetBkMode(text.dc, TRANSPARENT);
    TextOut(text.dc, 3, 2, "2", 1);
    for (int y = 2; y < 12; ++y)
        for (int x = 3; x < 13; ++x)
            EXPECT_EQ(GetPixel(button.dc, x, y) == kBlack, GetPixel(text.dc, x, y) == kBlack) << x << "," << y;
    SelectObject(text.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);

    // Each mapped character draws something; the radio parts fill a disc together.
    Canvas parts(14, 14);
    for (const char* ch : {"0", "1", "3", "4", "5", "6", "8", "a", "h", "i", "j", "k", "l", "m", "n", "o", "p", "s"}) {
        parts.clear(kWhite);
        draw(parts, ch, 13);
        EXPECT_GT(Count(parts, kBlack, RECT{0, 0, 14, 14}), 0) << ch;
    }
}

TEST(DrawState, StatesOfTextBitmapsAndComplexItems)
{
    Canvas c(60, 20);
    HFONT font = CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    SelectObject(c.dc, font);
    const char* text = "&Disabled";
    ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 0, 0, 0, 0,
                          DST_PREFIXTEXT | DSS_DISABLED));
    const RECT all{0, 0, 60, 20};
    EXPECT_GT(Count(c, kShadow, all), 10);
    EXPECT_GT(Count(c, kWhite, all), 0);
    EXPECT_EQ(Count(c, kBlack, all), 0);

    c.clear(kCanvas);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    DrawState(c.dc, blue, nullptr, reinterpret_cast<LPARAM>("Mono"), 4, 0, 0, 0, 0, DST_TEXT | DSS_MONO);
    EXPECT_GT(Count(c, RGB(0, 0, 255), all), 10);
    const int solid = Count(c, RGB(0, 0, 255), all);
    c.clear(kCanvas);
    DrawState(c.dc, blue, nullptr, reinterpret_cast<LPARAM>("Mono"), 4, 0, 0, 0, 0, DST_TEXT | DSS_UNION);
    EXPECT_NEAR(Count(c, RGB(0, 0, 255), all), solid / 2, solid / 4 + 2); // dithered: half the pixels
    c.clear(kCanvas);
    GrayString(c.dc, blue, nullptr, reinterpret_cast<LPARAM>("Mono"), 0, 0, 0, 0, 0);
    EXPECT_NEAR(Count(c, RGB(0, 0, 255), all), solid / 2, solid / 4 + 2);
    DeleteObject(blue);

    // A complex item draws through the callback, with the DC's origin at the item.
    struct Seen {
        int cx = 0, cy = 0;
        LPARAM data = 0;
    } seen;
    auto proc = [](HDC hdc, LPARAM lData, WPARAM, int cx, int cy) -> BOOL {
        auto* s = reinterpret_cast<Seen*>(lData);
        s->cx = cx;
        s->cy = cy;
        s->data = lData;
        RECT r{0, 0, cx, cy};
        FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    };
    c.clear(kCanvas);
    EXPECT_TRUE(DrawState(c.dc, nullptr, proc, reinterpret_cast<LPARAM>(&seen), 0, 10, 5, 6, 4, DST_COMPLEX));
    EXPECT_EQ(seen.cx, 6);
    EXPECT_EQ(seen.cy, 4);
    EXPECT_EQ(GetPixel(c.dc, 10, 5), kBlack);
    EXPECT_EQ(GetPixel(c.dc, 15, 8), kBlack);
    EXPECT_EQ(GetPixel(c.dc, 16, 8), kCanvas);
    c.clear(kCanvas);
    EXPECT_TRUE(DrawState(c.dc, nullptr, proc, reinterpret_cast<LPARAM>(&seen), 0, 10, 5, 6, 4, DST_COMPLEX | DSS_DISABLED));
    EXPECT_EQ(GetPixel(c.dc, 10, 5), kShadow);
    EXPECT_EQ(GetPixel(c.dc, 16, 9), kWhite);

    // A bitmap, plain.
    Canvas bitmapSource(3, 3);
    bitmapSource.clear(RGB(1, 2, 3));
    SelectObject(bitmapSource.dc, bitmapSource.previous);
    c.clear(kCanvas);
    EXPECT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmapSource.bitmap), 0, 2, 2, 0, 0, DST_BITMAP));
    EXPECT_EQ(GetPixel(c.dc, 4, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc, 5, 5), kCanvas);
    bitmapSource.previous = SelectObject(bitmapSource.dc, bitmapSource.bitmap);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
