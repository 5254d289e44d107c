// Image lists: adding images (with a mask colour, a mask bitmap, icons),
// editing the list, and drawing — checked by pixel probes.
#include "data/ResourceIds.h"

#include "win/Gdi.h"
#include "win/Icons.h"
#include "win/ImageList.h"
#include "win/Resources.h"
#include "win/SysColors.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 128, 0);

// A memory DC over a bitmap of its own, filled with one colour.
class Canvas {
public:
    Canvas(int w, int h, COLORREF fill) : dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(w, h, 1, 32, nullptr))
    {
        m_old = SelectObject(dc, m_bitmap);
        RECT r{0, 0, w, h};
        HBRUSH b = CreateSolidBrush(fill);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ~Canvas()
    {
        SelectObject(dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

    HDC dc;

private:
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

bool near(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= 1 &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= 1 && std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= 1;
}

COLORREF halfway(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// The strip of the test resources: two 16 x 16 images on magenta.
HIMAGELIST stripList(UINT depth = ILC_COLOR4)
{
    HIMAGELIST list = ImageList_Create(16, 16, depth | ILC_MASK, 2, 1);
    HBITMAP strip = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_STRIP));
    EXPECT_EQ(ImageList_AddMasked(list, strip, kMagenta), 0);
    DeleteObject(strip);
    return list;
}

HBITMAP solidBitmap(int w, int h, COLORREF color)
{
    Canvas c(w, h, color);
    HBITMAP b = CreateBitmap(w, h, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    BitBlt(dc, 0, 0, w, h, c.dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    return b;
}

} // namespace

TEST(ImageLists, AMaskColourMakesTheImagesTransparent)
{
    HIMAGELIST list = stripList();
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    Canvas c(40, 20, kGreen);
    ASSERT_TRUE(ImageList_Draw(list, 0, c.dc, 2, 2, ILD_TRANSPARENT));
    ASSERT_TRUE(ImageList_Draw(list, 1, c.dc, 20, 2, ILD_TRANSPARENT));
    EXPECT_EQ(c.at(2, 2), kGreen);       // the magenta corner
    EXPECT_EQ(c.at(7, 7), kRed);         // the square at (5, 5)
    EXPECT_EQ(c.at(3, 3), RGB(128, 128, 128));
    EXPECT_EQ(c.at(28, 10), kBlue);      // the cross of image 1
    EXPECT_EQ(c.at(21, 3), kGreen);
    EXPECT_EQ(c.at(0, 0), kGreen);       // outside the image: untouched

    // The mask colour became black in the image strip, 1 in the mask strip.
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
    EXPECT_EQ(info.rcImage.left, 16);
    EXPECT_EQ(info.rcImage.right, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmImage);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 24, 8), kBlue);
    SelectObject(dc, info.hbmMask);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Destroy(list);
}

TEST(ImageLists, DrawStyles)
{
    HIMAGELIST list = stripList();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct Case {
        const char* what;
        COLORREF background;  // of the list
        UINT style;
        COLORREF corner;      // (0, 0): a transparent pixel
        COLORREF square;      // (5, 5): a red one
    } cases[] = {
        {"normal on no background is transparent", CLR_NONE, ILD_NORMAL, kGreen, kRed},
        {"normal on a background", RGB(255, 255, 255), ILD_NORMAL, RGB(255, 255, 255), kRed},
        {"transparent ignores the background", RGB(255, 255, 255), ILD_TRANSPARENT, kGreen, kRed},
        {"the mask", CLR_NONE, ILD_MASK, RGB(255, 255, 255), RGB(0, 0, 0)},
        {"the image alone", CLR_NONE, ILD_IMAGE, RGB(0, 0, 0), kRed},
        {"selected blends half", CLR_NONE, ILD_SELECTED | ILD_TRANSPARENT, kGreen, halfway(kRed, highlight)},
        {"focus blends a quarter", CLR_NONE, ILD_FOCUS | ILD_TRANSPARENT, kGreen,
         RGB((GetRValue(kRed) * 3 + GetRValue(highlight)) / 4, (GetGValue(kRed) * 3 + GetGValue(highlight)) / 4,
             (GetBValue(kRed) * 3 + GetBValue(highlight)) / 4)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ImageList_SetBkColor(list, k.background);
        Canvas c(16, 16, kGreen);
        ASSERT_TRUE(ImageList_Draw(list, 0, c.dc, 0, 0, k.style));
        EXPECT_TRUE(near(c.at(0, 0), k.corner)) << std::hex << c.at(0, 0);
        EXPECT_TRUE(near(c.at(5, 5), k.square)) << std::hex << c.at(5, 5);
    }
    ImageList_SetBkColor(list, RGB(1, 2, 3));
    EXPECT_EQ(ImageList_SetBkColor(list, CLR_NONE), COLORREF(RGB(1, 2, 3)));
    EXPECT_EQ(ImageList_GetBkColor(list), CLR_NONE);

    // DrawEx: a part of the image, and a background for this draw only.
    Canvas c(16, 16, kGreen);
    ASSERT_TRUE(ImageList_DrawEx(list, 0, c.dc, 0, 0, 6, 6, RGB(0, 0, 255), CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(c.at(0, 0), kBlue);
    EXPECT_EQ(c.at(5, 5), kRed);
    EXPECT_EQ(c.at(6, 6), kGreen);
    EXPECT_FALSE(ImageList_Draw(list, 2, c.dc, 0, 0, ILD_NORMAL));
    ImageList_Destroy(list);
}

TEST(ImageLists, EditingTheList)
{
    HIMAGELIST list = stripList();
    HBITMAP blue = solidBitmap(16, 16, kBlue);
    HBITMAP mask = solidBitmap(16, 16, RGB(0, 0, 0));  // all opaque

    EXPECT_EQ(ImageList_Add(list, blue, mask), 2);
    EXPECT_TRUE(ImageList_Replace(list, 0, blue, nullptr));
    EXPECT_TRUE(ImageList_Copy(list, 2, list, 1, ILCF_MOVE));
    EXPECT_TRUE(ImageList_Copy(list, 0, list, 1, ILCF_SWAP));
    // Now: 0 the cross, 1 solid blue, 2 the cross.
    auto drawn = [&](int i, int x, int y) {
        Canvas c(16, 16, kGreen);
        ImageList_Draw(list, i, c.dc, 0, 0, ILD_TRANSPARENT);
        return c.at(x, y);
    };
    EXPECT_EQ(drawn(0, 0, 0), kGreen);
    EXPECT_EQ(drawn(0, 8, 0), kBlue);
    EXPECT_EQ(drawn(1, 0, 0), kBlue);
    EXPECT_EQ(drawn(2, 8, 0), kBlue);

    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(drawn(1, 8, 0), kBlue);
    EXPECT_FALSE(ImageList_Remove(list, 5));

    HIMAGELIST copy = ImageList_Duplicate(list);
    EXPECT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetImageCount(copy), 2);

    EXPECT_TRUE(ImageList_SetImageCount(copy, 5));
    EXPECT_EQ(ImageList_GetImageCount(copy), 5);
    EXPECT_TRUE(ImageList_SetIconSize(copy, 24, 24));
    EXPECT_EQ(ImageList_GetImageCount(copy), 0);  // a new size empties the list

    DeleteObject(blue);
    DeleteObject(mask);
    ImageList_Destroy(copy);
    ImageList_Destroy(list);
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

TEST(ImageLists, ColourDepthsReduceTheColours)
{
    HBITMAP odd = solidBitmap(8, 8, RGB(250, 10, 12));
    struct Case {
        UINT depth;
        COLORREF expected;
    } cases[] = {
        {ILC_COLOR4, RGB(255, 0, 0)},    // the nearest of the 16 colours
        {ILC_COLOR16, RGB(255, 8, 8)},   // five bits a channel
        {ILC_COLOR24, RGB(250, 10, 12)},
        {ILC_COLOR32, RGB(250, 10, 12)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.depth);
        HIMAGELIST list = ImageList_Create(8, 8, k.depth, 1, 1);
        ASSERT_EQ(ImageList_Add(list, odd, nullptr), 0);
        Canvas c(8, 8, kGreen);
        ImageList_Draw(list, 0, c.dc, 0, 0, ILD_NORMAL);
        EXPECT_EQ(c.at(3, 3), k.expected);
        ImageList_Destroy(list);
    }
    DeleteObject(odd);
}

TEST(ImageLists, AlphaImagesBlendOverTheDestination)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP argb = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);
    static_cast<uint32_t*>(bits)[0] = 0xFF0000FF;  // opaque blue
    static_cast<uint32_t*>(bits)[1] = 0x80FF0000;  // half red
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR32, 1, 1);
    ASSERT_EQ(ImageList_Add(list, argb, nullptr), 0);
    Canvas c(2, 1, RGB(255, 255, 255));
    ImageList_Draw(list, 0, c.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(c.at(0, 0), kBlue);
    EXPECT_TRUE(near(c.at(1, 0), RGB(255, 127, 127))) << std::hex << c.at(1, 0);
    ImageList_Destroy(list);
    DeleteObject(argb);
}

TEST(ImageLists, IconsGoInAndComeOut)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    HICON icon = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    // The 32 x 32 image scaled to the list's size.
    HICON big = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 32, 32, 0));
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, big), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, big), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 7, big), -1);

    // The icons have a transparent border of 2 (of 16) pixels around a blue square.
    const COLORREF iconBlue = RGB(20, 80, 200);
    for (int i = 0; i < 2; ++i) {
        Canvas c(16, 16, kGreen);
        ImageList_Draw(list, i, c.dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(c.at(0, 0), kGreen) << i;
        EXPECT_EQ(c.at(8, 8), iconBlue) << i;
    }

    HICON out = ImageList_GetIcon(list, 1, ILD_NORMAL);
    ASSERT_NE(out, nullptr);
    Canvas c(16, 16, kGreen);
    DrawIconEx(c.dc, 0, 0, out, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.at(0, 0), kGreen);
    EXPECT_EQ(c.at(8, 8), iconBlue);
    DestroyIcon(out);
    DestroyIcon(icon);
    DestroyIcon(big);
    ImageList_Destroy(list);
}

TEST(ImageLists, LoadedFromABitmapResource)
{
    HIMAGELIST list = ImageList_LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), 16, 1, kMagenta, IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    Canvas c(16, 16, kGreen);
    ImageList_Draw(list, 0, c.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.at(0, 0), kGreen);
    EXPECT_EQ(c.at(5, 5), kRed);
    ImageList_Destroy(list);

    // Without a mask colour the magenta stays.
    list = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_STRIP), 16, 1, CLR_NONE);
    ASSERT_NE(list, nullptr);
    Canvas d(16, 16, kGreen);
    ImageList_Draw(list, 0, d.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(d.at(0, 0), kMagenta);
    ImageList_Destroy(list);
    EXPECT_EQ(ImageList_LoadImage(nullptr, MAKEINTRESOURCE(999), 16, 1, kMagenta, IMAGE_BITMAP, 0), nullptr);
}
