// Icons and cursors: .ico/.cur/.bmp files made here byte by byte, loaded,
// described and drawn; icons made from bitmaps; copies and the shared system
// icons; malformed files.
#include "Canvas.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <class T>
void Put(Bytes& out, T value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// One icon image: BITMAPINFOHEADER of double height, colour table, XOR
// rows, AND rows, all bottom-up.
struct Image {
    int width, height, bpp;
    std::vector<RGBQUAD> colors;
    std::vector<uint32_t> pixels; // top-down: colour index, or 0xAARRGGBB for 32 bits
    std::vector<uint8_t> mask;    // top-down: 1 keeps the screen

    Bytes encode() const
    {
        Bytes out;
        BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, 2 * height, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
        Put(out, h);
        for (const RGBQUAD& q : colors)
            Put(out, q);
        const size_t stride = ((width * bpp + 31) / 32) * 4;
        for (int y = height - 1; y >= 0; --y) {
            Bytes row(stride, 0);
            for (int x = 0; x < width; ++x) {
                const uint32_t v = pixels[size_t(y) * width + x];
                switch (bpp) {
                case 1: row[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
                case 4: row[x / 2] |= uint8_t((v & 15) << ((x % 2) ? 0 : 4)); break;
                case 32: std::memcpy(&row[4 * x], &v, 4); break;
                }
            }
            out.insert(out.end(), row.begin(), row.end());
        }
        const size_t maskStride = ((width + 31) / 32) * 4;
        for (int y = height - 1; y >= 0; --y) {
            Bytes row(maskStride, 0);
            for (int x = 0; x < width; ++x)
                if (mask[size_t(y) * width + x])
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
};

// An .ico (type 1) or .cur (type 2) file of several images.
Bytes IconFile(WORD type, const std::vector<Image>& images, POINT hotspot = {0, 0})
{
    Bytes out;
    Put<WORD>(out, 0);
    Put<WORD>(out, type);
    Put<WORD>(out, WORD(images.size()));
    std::vector<Bytes> data;
    for (const Image& i : images)
        data.push_back(i.encode());
    DWORD offset = DWORD(6 + 16 * images.size());
    for (size_t k = 0; k < images.size(); ++k) {
        const Image& i = images[k];
        out.push_back(uint8_t(i.width));
        out.push_back(uint8_t(i.height));
        out.push_back(uint8_t(i.bpp <= 8 ? 1 << i.bpp : 0));
        out.push_back(0);
        Put<WORD>(out, type == 1 ? 1 : WORD(hotspot.x));
        Put<WORD>(out, type == 1 ? WORD(i.bpp) : WORD(hotspot.y));
        Put<DWORD>(out, DWORD(data[k].size()));
        Put<DWORD>(out, offset);
        offset += DWORD(data[k].size());
    }
    for (const Bytes& d : data)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

std::string Write(const testsupport::TempDir& dir, const char* name, const Bytes& bytes)
{
    const std::string path = dir.file(name);
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

// A 16x16 icon of 16 colours: a blue square on a masked-out surround.
Image SixteenColours()
{
    Image i{16, 16, 4, {}, std::vector<uint32_t>(256, 0), std::vector<uint8_t>(256, 1)};
    for (int c = 0; c < 16; ++c)
        i.colors.push_back(RGBQUAD{BYTE(c == 1 ? 255 : 0), 0, BYTE(c == 2 ? 255 : 0), 0});
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            i.pixels[size_t(y) * 16 + x] = 1; // blue
            i.mask[size_t(y) * 16 + x] = 0;
        }
    return i;
}

// A 32x32 icon with an alpha channel: opaque green left half, half-transparent white right half.
Image WithAlpha()
{
    Image i{32, 32, 32, {}, std::vector<uint32_t>(1024, 0), std::vector<uint8_t>(1024, 0)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            i.pixels[size_t(y) * 32 + x] = x < 16 ? 0xFF00FF00u : 0x80FFFFFFu;
    return i;
}

} // namespace

TEST(Icon, IconFilePicksTheImageThatFitsAndDrawsWithItsMask)
{
    testsupport::TempDir dir;
    const std::string path = Write(dir, "app.ico", IconFile(1, {SixteenColours(), WithAlpha()}));

    HICON small = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    GetObject(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    Canvas c(16, 16);
    c.clear(RGB(255, 0, 0));
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0)); // masked out
    EXPECT_EQ(GetPixel(c.dc, 8, 8), RGB(0, 0, 255));
    // The mask alone: the square goes black, the rest stays.
    c.clear(RGB(255, 0, 0));
    DrawIconEx(c.dc, 0, 0, small, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(GetPixel(c.dc, 8, 8), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));
    // The flicker-free brush fills the cell first.
    DrawIconEx(c.dc, 0, 0, small, 0, 0, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), DI_NORMAL);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    DestroyIcon(small);
    EXPECT_FALSE(DestroyIcon(small));

    // Without a size the system size (32) is chosen: the alpha image.
    HICON large = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(large, nullptr);
    Canvas d(32, 32);
    d.clear(RGB(0, 0, 0));
    DrawIcon(d.dc, 0, 0, large);
    EXPECT_EQ(GetPixel(d.dc, 4, 4), RGB(0, 255, 0));
    const COLORREF half = GetPixel(d.dc, 20, 20);
    EXPECT_NEAR(GetRValue(half), 128, 2); // straight alpha blended over black
    EXPECT_NEAR(GetGValue(half), 128, 2);
    // Scaled copies keep the look.
    HICON copy = static_cast<HICON>(CopyImage(large, IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(GetIconInfo(copy, &info));
    GetObject(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(copy);
    DestroyIcon(large);
}

TEST(Icon, MonochromeCursorWithHotSpot)
{
    testsupport::TempDir dir;
    // 8x8, one bit: AND/XOR pairs give black, white, transparent and inverted pixels.
    Image cursor{8, 8, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}, std::vector<uint32_t>(64, 0),
                 std::vector<uint8_t>(64, 1)};
    cursor.mask[0] = 0;   // (0,0): AND 0, XOR 0 -> black
    cursor.mask[1] = 0;   // (1,0): AND 0, XOR 1 -> white
    cursor.pixels[1] = 1;
    cursor.pixels[3] = 1; // (3,0): AND 1, XOR 1 -> inverted
    const std::string path = Write(dir, "pointer.cur", IconFile(2, {cursor}, POINT{3, 4}));
    HCURSOR h = static_cast<HCURSOR>(LoadImage(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(h, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(h, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 4u);
    EXPECT_EQ(info.hbmColor, nullptr);
    BITMAP bm{};
    GetObject(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmHeight, 16); // AND and XOR halves
    DeleteObject(info.hbmMask);

    Canvas c(8, 8);
    c.clear(RGB(0, 0, 200));
    DrawIconEx(c.dc, 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 2, 0), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(c.dc, 3, 0), RGB(255, 255, 55));
    DestroyCursor(h);
}

TEST(Icon, IconsFromBitmapsAndResources)
{
    // An icon made from a mask and a colour bitmap.
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr); // all 0: every pixel drawn
    HBITMAP color = CreateBitmap(32, 32, 1, 32, nullptr);
    {
        HDC m = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(m, color);
        RECT r{0, 0, 32, 32};
        HBRUSH b = CreateSolidBrush(RGB(10, 200, 30));
        FillRect(m, &r, b);
        DeleteObject(b);
        SelectObject(m, old);
        DeleteDC(m);
    }
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    DeleteObject(mask);
    DeleteObject(color); // the icon keeps its own copy
    Canvas c(32, 32);
    DrawIcon(c.dc, 0, 0, icon);
    EXPECT_EQ(GetPixel(c.dc, 31, 31), RGB(10, 200, 30));
    DestroyIcon(icon);

    // A resource image: the same bytes as in a file, found by its directory.
    const Bytes image = SixteenColours().encode();
    HICON fromResource = CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), DWORD(image.size()), TRUE, 0x00030000,
                                                  0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(fromResource, nullptr);
    ASSERT_TRUE(GetIconInfo(fromResource, &info));
    EXPECT_EQ(info.xHotspot, 8u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(fromResource);
    Bytes directory;
    Put<WORD>(directory, 0);
    Put<WORD>(directory, 1);
    Put<WORD>(directory, 2);
    for (auto [size, bits, id] : {std::tuple<int, int, int>{16, 4, 7}, {32, 32, 9}}) {
        directory.push_back(uint8_t(size));
        directory.push_back(uint8_t(size));
        directory.push_back(0);
        directory.push_back(0);
        Put<WORD>(directory, 1);
        Put<WORD>(directory, WORD(bits));
        Put<DWORD>(directory, 100);
        Put<WORD>(directory, WORD(id));
    }
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, 16, 16, 0), 7);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, 0, 0, LR_DEFAULTSIZE), 9);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, 24, 24, 0), 9);

    // The system icons are shared: destroying them changes nothing.
    HICON error = LoadIcon(nullptr, IDI_ERROR);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, IDI_HAND), error);
    DestroyIcon(error);
    EXPECT_TRUE(GetIconInfo(error, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(Icon, BitmapFilesAndMalformedInput)
{
    testsupport::TempDir dir;
    // A 2x2 24-bit bitmap file: red, green / blue, white (top row first on screen).
    Bytes bmp;
    const DWORD bitsSize = 8 * 2;
    bmp.push_back('B');
    bmp.push_back('M');
    Put<DWORD>(bmp, DWORD(14 + 40 + bitsSize));
    Put<DWORD>(bmp, 0);
    Put<DWORD>(bmp, 14 + 40);
    Put(bmp, BITMAPINFOHEADER{40, 2, 2, 1, 24, BI_RGB, bitsSize, 0, 0, 0, 0});
    const uint8_t rows[] = {255, 0, 0, 255, 255, 255, 0, 0,   // bottom row: blue, white
                            0, 0, 255, 0, 255, 0, 0, 0};      // top row: red, green
    bmp.insert(bmp.end(), rows, rows + sizeof rows);
    const std::string path = Write(dir, "tiles.bmp", bmp);
    HBITMAP hbm = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(hbm, nullptr);
    DIBSECTION ds{};
    EXPECT_EQ(GetObject(hbm, sizeof ds, &ds), int(sizeof ds));
    EXPECT_NE(ds.dsBm.bmBits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hbm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(hbm);

    // Truncated and foreign files fail with an error, and no handle.
    Bytes cut = IconFile(1, {WithAlpha()});
    cut.resize(cut.size() / 2);
    const std::string broken = Write(dir, "cut.ico", cut);
    SetLastError(0);
    EXPECT_EQ(LoadImage(nullptr, broken.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_NE(GetLastError(), 0u);
    Bytes headerOnly(bmp.begin(), bmp.begin() + 20);
    EXPECT_EQ(LoadImage(nullptr, Write(dir, "short.bmp", headerOnly).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!', '!'};
    EXPECT_EQ(LoadImage(nullptr, Write(dir, "text.ico", text).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImage(nullptr, dir.file("missing.ico").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    Bytes garbage(64, 0xFF);
    EXPECT_EQ(CreateIconFromResourceEx(garbage.data(), DWORD(garbage.size()), TRUE, 0x00030000, 0, 0, 0), nullptr);
}
