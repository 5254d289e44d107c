// Raster operations: every ternary code the toolkit uses on fixed pixels,
// the general truth-table evaluation, the sixteen binary modes, the
// monochrome conversions, stretching, masks, transparency and alpha.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The colour a ternary code gives, bit by bit, for pattern P, source S and
// destination D: bit (P<<2 | S<<1 | D) of the code's truth table.
COLORREF Expected(DWORD rop, COLORREF p, COLORREF s, COLORREF d)
{
    const BYTE table = BYTE(rop >> 16);
    DWORD out = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        out |= DWORD((table >> index) & 1) << bit;
    }
    return out;
}

struct Pixels {
    COLORREF source, dest, pattern;
};

const Pixels kSamples[] = {
    {RGB(0xF0, 0x0F, 0x3C), RGB(0xAA, 0x55, 0xCC), RGB(0x96, 0x69, 0x0F)},
    {RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x00, 0x00), RGB(0x80, 0x80, 0x80)},
    {RGB(0x12, 0x34, 0x56), RGB(0xFE, 0xDC, 0xBA), RGB(0x00, 0xFF, 0x00)},
};

} // namespace

TEST(RasterOp, TernaryCodesOnFixedPixels)
{
    const DWORD rops[] = {SRCCOPY,  SRCPAINT, SRCAND,  SRCINVERT, SRCERASE, NOTSRCCOPY, NOTSRCERASE, MERGECOPY,
                          MERGEPAINT, PATCOPY, PATPAINT, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS,
                          // Codes without a name, through the general evaluation.
                          0x00B8074A, 0x00E20746, 0x001B0000, 0x00690000, 0x00D40000};
    for (const Pixels& px : kSamples) {
        Canvas src(1, 1), dst(1, 1);
        src.clear(px.source);
        HBRUSH brush = CreateSolidBrush(px.pattern);
        HGDIOBJ old = SelectObject(dst.dc, brush);
        for (DWORD rop : rops) {
            dst.clear(px.dest);
            ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, rop));
            char what[64];
            std::snprintf(what, sizeof what, "rop %08X", unsigned(rop));
            EXPECT_EQ(GetPixel(dst.dc, 0, 0), Expected(rop, px.pattern, px.source, px.dest)) << what;
        }
        SelectObject(dst.dc, old);
        DeleteObject(brush);
    }
}

TEST(RasterOp, PatBltRefusesCodesThatNeedASource)
{
    Canvas c(2, 2);
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 2, 2, SRCCOPY));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, PATINVERT));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 255, 255)); // black pattern: XOR changes nothing
    EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, DSTINVERT));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 0));
    // Negative sizes run left and up from the corner.
    EXPECT_TRUE(PatBlt(c.dc, 2, 2, -1, -1, WHITENESS));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 0));
}

TEST(RasterOp, AllBinaryModes)
{
    const COLORREF pen = RGB(0xF0, 0x3C, 0x0F), dst = RGB(0xAA, 0x99, 0x55);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        Canvas c(3, 1);
        c.clear(dst);
        HPEN p = CreatePen(PS_SOLID, 1, pen);
        SelectObject(c.dc, p);
        SetROP2(c.dc, mode);
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 2, 0);
        // The binary code's truth table: bit (P<<1 | D) of mode - 1.
        DWORD expected = 0;
        for (int bit = 0; bit < 24; ++bit) {
            const int index = (((pen >> bit) & 1) << 1) | ((dst >> bit) & 1);
            expected |= DWORD(((mode - 1) >> index) & 1) << bit;
        }
        EXPECT_EQ(GetPixel(c.dc, 0, 0), expected) << "mode " << mode;
        EXPECT_EQ(GetPixel(c.dc, 2, 0), dst) << "end point of mode " << mode;
        SelectObject(c.dc, GetStockObject(BLACK_PEN));
        DeleteObject(p);
    }
}

TEST(RasterOp, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours)
{
    HDC monoDC = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(monoDC, mono);
    SetPixel(monoDC, 1, 0, RGB(255, 255, 255)); // pixel 0 is 0, pixel 1 is 1
    Canvas c(2, 1);
    SetTextColor(c.dc, RGB(200, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 200));
    BitBlt(c.dc, 0, 0, 2, 1, monoDC, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(0, 0, 200));
    SelectObject(monoDC, old);
    DeleteObject(mono);
    DeleteDC(monoDC);
}

TEST(RasterOp, ColourSourceBecomesWhiteWhereItHasTheSourceBackground)
{
    Canvas c(3, 1);
    SetPixel(c.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(c.dc, 1, 0, RGB(255, 0, 255));
    SetPixel(c.dc, 2, 0, RGB(255, 255, 255));
    SetBkColor(c.dc, RGB(255, 0, 255));
    HDC monoDC = CreateCompatibleDC(nullptr);
    // A fresh memory DC holds a monochrome bitmap: compatible bitmaps are monochrome too.
    HBITMAP mono = CreateCompatibleBitmap(monoDC, 3, 1);
    BITMAP bm{};
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(monoDC, mono);
    BitBlt(monoDC, 0, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(monoDC, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDC, 2, 0), RGB(0, 0, 0));
    SelectObject(monoDC, old);
    DeleteObject(mono);
    DeleteDC(monoDC);
}

TEST(RasterOp, StretchModesWhenShrinking)
{
    // A column of black and white pairs shrunk to half: AND keeps black,
    // OR keeps white, deleting keeps one of each pair.
    Canvas src(1, 4);
    SetPixel(src.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(src.dc, 0, 2, RGB(0, 0, 0));
    struct Case {
        int mode;
        COLORREF expected;
    } cases[] = {{BLACKONWHITE, RGB(0, 0, 0)}, {WHITEONBLACK, RGB(255, 255, 255)}};
    for (const Case& k : cases) {
        Canvas dst(1, 2);
        dst.clear(RGB(1, 2, 3));
        SetStretchBltMode(dst.dc, k.mode);
        StretchBlt(dst.dc, 0, 0, 1, 2, src.dc, 0, 0, 1, 4, SRCCOPY);
        EXPECT_EQ(GetPixel(dst.dc, 0, 0), k.expected) << k.mode;
        EXPECT_EQ(GetPixel(dst.dc, 0, 1), k.expected) << k.mode;
    }
}

TEST(RasterOp, StretchBltMirrorsWithNegativeExtents)
{
    Canvas src(3, 1), dst(3, 1);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 2, 0, RGB(0, 0, 255));
    StretchBlt(dst.dc, 2, 0, -3, 1, src.dc, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(255, 0, 0));
}

TEST(RasterOp, OverlappingCopyWithinOneBitmap)
{
    Canvas c(4, 1);
    for (int x = 0; x < 4; ++x)
        SetPixel(c.dc, x, 0, RGB(x * 10, 0, 0));
    BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(GetPixel(c.dc, x, 0), RGB((x - 1) * 10, 0, 0));
}

TEST(RasterOp, MaskBltUsesTheForegroundCodeWhereTheMaskIsSet)
{
    Canvas src(2, 1), dst(2, 1);
    src.clear(RGB(255, 0, 0));
    dst.clear(RGB(0, 255, 0));
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
    {
        HDC m = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(m, mask);
        SetPixel(m, 0, 0, RGB(255, 255, 255));
        SelectObject(m, old);
        DeleteDC(m);
    }
    // Foreground: copy the source; background: keep the destination.
    EXPECT_TRUE(MaskBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(0, 255, 0));
    DeleteObject(mask);
}

TEST(RasterOp, TransparentBltLeavesTheKeyColourOut)
{
    Canvas src(2, 1), dst(2, 1);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 255));
    SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
    dst.clear(RGB(9, 9, 9));
    EXPECT_TRUE(TransparentBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(0, 0, 255));
}

TEST(RasterOp, AlphaBlendConstantAndPerPixel)
{
    Canvas dst(2, 1);
    dst.clear(RGB(0, 0, 0));
    // A 32-bit DIB with premultiplied pixels: opaque white, half-transparent red.
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<DWORD*>(bits);
    px[0] = 0xFFFFFFFF;
    px[1] = 0x80800000;
    HDC srcDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(srcDC, dib);
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, srcDC, 0, 0, 2, 1, perPixel));
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(128, 0, 0));
    dst.clear(RGB(0, 0, 200));
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, srcDC, 0, 0, 1, 1, constant));
    const COLORREF mixed = GetPixel(dst.dc, 0, 0);
    EXPECT_NEAR(GetRValue(mixed), 128, 1);
    EXPECT_NEAR(GetBValue(mixed), 128 + 200 * 127 / 255, 2);
    SelectObject(srcDC, old);
    DeleteDC(srcDC);
    DeleteObject(dib);
}

TEST(RasterOp, HatchAndMonochromePatternBrushes)
{
    Canvas c(8, 8);
    // A hatch in TRANSPARENT mode leaves its background alone.
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    SetBkMode(c.dc, TRANSPARENT);
    RECT all{0, 0, 8, 8};
    c.clear(RGB(0, 255, 0));
    FillRect(c.dc, &all, hatch);
    int black = 0, green = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const COLORREF p = GetPixel(c.dc, x, y);
            black += p == RGB(0, 0, 0);
            green += p == RGB(0, 255, 0);
        }
    EXPECT_EQ(black, 15); // one row and one column of the 8x8 cell
    EXPECT_EQ(green, 49);
    DeleteObject(hatch);

    // An 8x8 monochrome pattern: 0 bits in the text colour, 1 bits in the background colour.
    const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH checker = CreatePatternBrush(pattern);
    SetTextColor(c.dc, RGB(200, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 200));
    FillRect(c.dc, &all, checker);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(200, 0, 0)); // 0x55: the first pixel's bit is 0
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(c.dc, 0, 1), RGB(0, 0, 200));
    // The brush origin moves the pattern.
    SetBrushOrgEx(c.dc, 1, 0, nullptr);
    FillRect(c.dc, &all, checker);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 200));
    DeleteObject(checker);
    DeleteObject(pattern);
}
