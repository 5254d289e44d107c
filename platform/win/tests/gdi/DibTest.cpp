// DIBs: every bit depth through DIB sections and GetDIBits/SetDIBits, both
// row orders, both header kinds, and the bands and offsets of the calls that
// draw DIBs to a device.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO with room for masks or a full colour table.
struct Info {
    union {
        BITMAPINFO bmi;
        BITMAPV5HEADER v5;
        unsigned char bytes[sizeof(BITMAPV5HEADER) + 256 * sizeof(RGBQUAD)];
    };
    Info() { std::memset(bytes, 0, sizeof bytes); }
    RGBQUAD* colors() { return reinterpret_cast<RGBQUAD*>(bytes + bmi.bmiHeader.biSize); }
    DWORD* masks() { return reinterpret_cast<DWORD*>(bytes + sizeof(BITMAPINFOHEADER)); }
};

Info MakeInfo(int width, int height, int bpp, DWORD compression = BI_RGB)
{
    Info info;
    BITMAPINFOHEADER& h = info.bmi.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bpp);
    h.biCompression = compression;
    if (bpp <= 8) {
        // A palette of distinct colours.
        const int n = 1 << bpp;
        for (int i = 0; i < n; ++i)
            info.colors()[i] = RGBQUAD{BYTE(i * 37), BYTE(255 - i), BYTE(i * 11), 0};
        h.biClrUsed = 0;
    }
    return info;
}

struct Depth {
    int bpp;
    DWORD compression;
    DWORD masks[3];
    const char* name;
};

const Depth kDepths[] = {
    {1, BI_RGB, {}, "1"},
    {4, BI_RGB, {}, "4"},
    {8, BI_RGB, {}, "8"},
    {16, BI_RGB, {}, "16 (555)"},
    {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, "16 (565)"},
    {24, BI_RGB, {}, "24"},
    {32, BI_RGB, {}, "32"},
    {32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF}, "32 (bit fields)"},
};

// Colours the depth can hold exactly.
COLORREF Representable(const Depth& d, int i, Info& info)
{
    if (d.bpp <= 8) {
        const RGBQUAD q = info.colors()[i % (1 << d.bpp)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    if (d.bpp == 16) // channels of 5 or 6 bits keep full and no intensity exactly
        return RGB((i & 1) ? 255 : 0, (i & 2) ? 255 : 0, (i & 4) ? 255 : 0);
    return RGB(i * 40, 255 - i * 24, i * 56);
}

} // namespace

TEST(Dib, SectionRoundTripsAtEveryDepthInBothRowOrders)
{
    for (const Depth& d : kDepths) {
        for (int height : {3, -3}) {
            SCOPED_TRACE(std::string(d.name) + (height < 0 ? " top-down" : " bottom-up"));
            Info info = MakeInfo(5, height, d.bpp, d.compression);
            if (d.compression == BI_BITFIELDS)
                std::memcpy(info.masks(), d.masks, sizeof d.masks);
            void* bits = nullptr;
            HBITMAP dib = CreateDIBSection(nullptr, &info.bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(dib, nullptr);
            ASSERT_NE(bits, nullptr);
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, dib);
            for (int i = 0; i < 15; ++i)
                SetPixel(dc, i % 5, i / 5, Representable(d, i, info));
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(GetPixel(dc, i % 5, i / 5), Representable(d, i, info)) << "pixel " << i;

            // GetDIBits in the same format gives back the section's own bits.
            BITMAPINFO* query = &info.bmi;
            const size_t size = ((5 * d.bpp + 31) / 32) * 4 * 3;
            std::vector<uint8_t> copy(size);
            SelectObject(dc, old);
            ASSERT_EQ(GetDIBits(dc, dib, 0, 3, copy.data(), query, DIB_RGB_COLORS), 3);
            EXPECT_EQ(std::memcmp(copy.data(), bits, size), 0);

            // Changing the bits directly shows in the next drawing call.
            SelectObject(dc, dib);
            std::memset(bits, 0, size);
            Canvas target(5, 3);
            BitBlt(target.dc, 0, 0, 5, 3, dc, 0, 0, SRCCOPY);
            const COLORREF zero = d.bpp <= 8 ? Representable(d, 0, info) : RGB(0, 0, 0);
            EXPECT_EQ(GetPixel(target.dc, 4, 2), zero);
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(dib);
        }
    }
}

TEST(Dib, GetDIBitsDescribesABitmapAndConvertsRows)
{
    Canvas c(4, 2);
    SetPixel(c.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(c.dc, 3, 1, RGB(200, 100, 50));
    SelectObject(c.dc, c.previous); // GetDIBits reads a bitmap that is not selected
    Info info;
    info.bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_TRUE(GetDIBits(c.dc, c.bitmap, 0, 0, nullptr, &info.bmi, DIB_RGB_COLORS));
    EXPECT_EQ(info.bmi.bmiHeader.biWidth, 4);
    EXPECT_EQ(info.bmi.bmiHeader.biHeight, 2);
    EXPECT_EQ(info.bmi.bmiHeader.biBitCount, 32);

    // As 24 bits, bottom-up: the first row in memory is the bottom one.
    info.bmi.bmiHeader.biBitCount = 24;
    info.bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> rows(12 * 2);
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, rows.data(), &info.bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows[9], 50);  // blue of (3,1), first row, fourth pixel
    EXPECT_EQ(rows[10], 100);
    EXPECT_EQ(rows[11], 200);
    EXPECT_EQ(rows[12], 30); // (0,0) starts the second row
    // One scan line, starting at line 1 (from the bottom): the top row.
    std::vector<uint8_t> one(12);
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 1, 1, one.data(), &info.bmi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(one[0], 30);
    c.previous = SelectObject(c.dc, c.bitmap);
}

TEST(Dib, SetDIBitsWithAPaletteAndDibPalColours)
{
    Canvas c(2, 1);
    SelectObject(c.dc, c.previous);
    // DIB_PAL_COLORS: the table holds indexes into the DC's palette.
    struct {
        BITMAPINFOHEADER h;
        WORD indexes[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {13, 16}};
    const BYTE pixels[4] = {0, 1, 0, 0};
    ASSERT_EQ(SetDIBits(c.dc, c.bitmap, 0, 1, pixels, reinterpret_cast<BITMAPINFO*>(&info), DIB_PAL_COLORS), 1);
    c.previous = SelectObject(c.dc, c.bitmap);
    // Entries 13 and 16 of the default palette: pure red and pure blue.
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(0, 0, 255));
}

TEST(Dib, StretchDIBitsCountsSourceRowsFromTheBottom)
{
    // 1x4 bottom-up DIB, rows in memory bottom to top: red, green, blue, white.
    Info info = MakeInfo(1, 4, 32);
    const DWORD bits[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    Canvas c(1, 2);
    // Source rows 1..2 from the bottom: green (lower) and blue (upper).
    ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 1, 2, 0, 1, 1, 2, bits, &info.bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 0, 1), RGB(0, 255, 0));
    // Top-down: ySrc counts from the top.
    info.bmi.bmiHeader.biHeight = -4;
    StretchDIBits(c.dc, 0, 0, 1, 2, 0, 1, 1, 2, bits, &info.bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 1), RGB(0, 0, 255));
}

TEST(Dib, SetDIBitsToDeviceDrawsOnlyTheBandItIsGiven)
{
    Info info = MakeInfo(1, 4, 24); // bottom-up, 4 bytes a row
    // Scan lines 1 and 2 (from the bottom) only: green and blue.
    const BYTE band[8] = {0, 255, 0, 0, 255, 0, 0, 0};
    Canvas c(1, 4);
    ASSERT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 1, 4, 0, 0, 1, 2, band, &info.bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255)); // line 3: not in the band
    EXPECT_EQ(GetPixel(c.dc, 0, 1), RGB(0, 0, 255));     // line 2
    EXPECT_EQ(GetPixel(c.dc, 0, 2), RGB(0, 255, 0));     // line 1
    EXPECT_EQ(GetPixel(c.dc, 0, 3), RGB(255, 255, 255)); // line 0: not in the band
}

TEST(Dib, V5HeaderWithBitFieldsAndAlpha)
{
    Info info;
    BITMAPV5HEADER& v5 = info.v5;
    v5.bV5Size = sizeof(BITMAPV5HEADER);
    v5.bV5Width = 2;
    v5.bV5Height = -1;
    v5.bV5Planes = 1;
    v5.bV5BitCount = 32;
    v5.bV5Compression = BI_BITFIELDS;
    // Blue and red swapped against the usual layout.
    v5.bV5RedMask = 0x000000FF;
    v5.bV5GreenMask = 0x0000FF00;
    v5.bV5BlueMask = 0x00FF0000;
    v5.bV5AlphaMask = 0xFF000000;
    v5.bV5CSType = LCS_sRGB;
    const DWORD bits[2] = {0xFF0000FF, 0xFFFF0000};
    Canvas c(2, 1);
    StretchDIBits(c.dc, 0, 0, 2, 1, 0, 0, 2, 1, bits, &info.bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(0, 0, 255));
}

TEST(Dib, BitmapBitsAndDimensions)
{
    HBITMAP mono = CreateBitmap(10, 2, 1, 1, nullptr);
    const BYTE rows[4] = {0xF0, 0x40, 0x0F, 0x80}; // rows of two bytes (word aligned)
    EXPECT_EQ(SetBitmapBits(mono, sizeof rows, rows), LONG(sizeof rows));
    BYTE back[4] = {};
    EXPECT_EQ(GetBitmapBits(mono, sizeof back, back), LONG(sizeof back));
    EXPECT_EQ(back[0], 0xF0);
    EXPECT_EQ(back[1] & 0xC0, 0x40); // only the first ten bits are pixels
    EXPECT_EQ(back[2], 0x0F);
    BITMAP bm{};
    ASSERT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    SIZE size{};
    SetBitmapDimensionEx(mono, 254, 50, nullptr);
    ASSERT_TRUE(GetBitmapDimensionEx(mono, &size));
    EXPECT_EQ(size.cx, 254);
    EXPECT_EQ(size.cy, 50);
    DeleteObject(mono);
}

TEST(Dib, ColourTableChangesRecolourTheSection)
{
    Info info = MakeInfo(1, 1, 8);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info.bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    static_cast<BYTE*>(bits)[0] = 3;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    const RGBQUAD green{0, 255, 0, 0};
    EXPECT_EQ(SetDIBColorTable(dc, 3, 1, &green), 1u);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    RGBQUAD q{};
    EXPECT_EQ(GetDIBColorTable(dc, 3, 1, &q), 1u);
    EXPECT_EQ(q.rgbGreen, 255);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(Dib, MalformedHeadersAreRefused)
{
    Info info = MakeInfo(4, 4, 7); // no such depth
    void* bits = nullptr;
    EXPECT_EQ(CreateDIBSection(nullptr, &info.bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info = MakeInfo(0, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, &info.bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info = MakeInfo(100000, 100000, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, &info.bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info.bmi.bmiHeader.biSize = 7;
    Canvas c(1, 1);
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 1, 1, 0, 0, 1, 1, &bits, &info.bmi, DIB_RGB_COLORS, SRCCOPY), 0);
}
