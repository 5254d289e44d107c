// Bitmaps, icons and cursors loaded from the test program's resources.
#include "data/ResourceIds.h"

#include "win/Gdi.h"
#include "win/Icons.h"
#include "win/Input.h"
#include "win/Resources.h"
#include "win/SysColors.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

// Reads pixels of a bitmap through a memory DC.
class Pixels {
public:
    explicit Pixels(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)), m_old(SelectObject(m_dc, bitmap)) {}
    ~Pixels()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

BITMAP bitmapInfo(HANDLE h)
{
    BITMAP bm{};
    GetObject(h, sizeof bm, &bm);
    return bm;
}

// Distinct 3-D colours for the time of a test, so that a mapping shows.
class ThreeDColors {
public:
    ThreeDColors()
    {
        int elements[] = {COLOR_3DSHADOW, COLOR_3DFACE, COLOR_3DLIGHT, COLOR_WINDOW};
        for (int i = 0; i < 4; ++i)
            m_saved[i] = GetSysColor(elements[i]);
        COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
        SetSysColors(4, elements, colors);
    }
    ~ThreeDColors()
    {
        int elements[] = {COLOR_3DSHADOW, COLOR_3DFACE, COLOR_3DLIGHT, COLOR_WINDOW};
        SetSysColors(4, elements, m_saved);
    }

private:
    COLORREF m_saved[4];
};

} // namespace

TEST(ResourceImages, BitmapsLoadAsDeviceBitmapsOrDibSections)
{
    HBITMAP ddb = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_STRIP));
    ASSERT_NE(ddb, nullptr);
    BITMAP bm = bitmapInfo(ddb);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 16);
    {
        Pixels p(ddb);
        EXPECT_EQ(p.at(0, 0), kMagenta);
        EXPECT_EQ(p.at(5, 5), kRed);
        EXPECT_EQ(p.at(24, 8), RGB(0, 0, 255));
        EXPECT_EQ(p.at(1, 1), RGB(128, 128, 128));
    }
    DeleteObject(ddb);

    // A DIB section keeps the resource's depth and colour table.
    HBITMAP dib = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), IMAGE_BITMAP, 0, 0,
                                                 LR_CREATEDIBSECTION));
    ASSERT_NE(dib, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(dib, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 4);
    EXPECT_EQ(Pixels(dib).at(5, 5), kRed);
    DeleteObject(dib);

    HBITMAP mono = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), IMAGE_BITMAP, 0, 0,
                                                  LR_MONOCHROME));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(bitmapInfo(mono).bmBitsPixel, 1);
    DeleteObject(mono);

    // Resized on load.
    HBITMAP scaled = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), IMAGE_BITMAP, 64, 32, 0));
    EXPECT_EQ(bitmapInfo(scaled).bmWidth, 64);
    DeleteObject(scaled);

    SetLastError(0);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(ResourceImages, ThreeDColoursAndTransparencyAreMappedOnLoad)
{
    ThreeDColors colors;
    // A paletted bitmap, as a DIB section (its colour table changes) and as
    // a device bitmap.
    for (UINT kind : {UINT(LR_CREATEDIBSECTION), UINT(0)}) {
        SCOPED_TRACE(kind);
        HBITMAP b = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), IMAGE_BITMAP, 0, 0,
                                                   kind | LR_LOADMAP3DCOLORS));
        ASSERT_NE(b, nullptr);
        {
            Pixels p(b);
            EXPECT_EQ(p.at(1, 1), GetSysColor(COLOR_3DSHADOW));
            EXPECT_EQ(p.at(1, 14), GetSysColor(COLOR_3DFACE));
            EXPECT_EQ(p.at(5, 5), kRed);
            EXPECT_EQ(p.at(0, 0), kMagenta);
        }
        DeleteObject(b);

        HBITMAP t = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_STRIP), IMAGE_BITMAP, 0, 0,
                                                   kind | LR_LOADTRANSPARENT));
        ASSERT_NE(t, nullptr);
        {
            Pixels p(t);
            EXPECT_EQ(p.at(0, 0), GetSysColor(COLOR_WINDOW));
            EXPECT_EQ(p.at(31, 15), GetSysColor(COLOR_WINDOW));
            EXPECT_EQ(p.at(5, 5), kRed);
        }
        DeleteObject(t);
    }

    // A true-colour bitmap: the three greys, and white left alone.
    HBITMAP greys = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_GREYS), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADMAP3DCOLORS));
    ASSERT_NE(greys, nullptr);
    {
        Pixels p(greys);
        EXPECT_EQ(p.at(0, 0), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(p.at(1, 0), GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(p.at(2, 0), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(p.at(3, 0), RGB(255, 255, 255));
    }
    DeleteObject(greys);
}

TEST(ResourceImages, APngResourceLoadsAsABitmap)
{
    HBITMAP b = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(IDB_TINY_PNG), IMAGE_BITMAP, 0, 0,
                                               LR_CREATEDIBSECTION));
    ASSERT_NE(b, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(b, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 3);
    EXPECT_EQ(ds.dsBm.bmHeight, 2);
    ASSERT_NE(ds.dsBm.bmBits, nullptr);
    // Top-down 32-bit pixels, alpha kept: the second pixel is half transparent.
    const auto* px = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    int topRow = ds.dsBmih.biHeight < 0 ? 0 : 1;
    EXPECT_EQ(px[topRow * 3 + 0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[topRow * 3 + 1] >> 24, 128u);
    DeleteObject(b);
}

TEST(ResourceImages, IconsAndCursorsComeFromTheirGroups)
{
    // LoadIcon: the system size from the group's two images.
    HICON big = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
    ASSERT_NE(big, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(big, &info));
    EXPECT_TRUE(info.fIcon);
    EXPECT_EQ(bitmapInfo(info.hbmColor).bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // LoadIcon shares: the same handle again. A program that destroys the
    // shared icon all the same gets a live one next time.
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP)), big);
    DestroyIcon(big);
    big = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
    ASSERT_TRUE(GetIconInfo(big, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    HICON small = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, big);
    ASSERT_TRUE(GetIconInfo(small, &info));
    EXPECT_EQ(bitmapInfo(info.hbmColor).bmWidth, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(small);

    HCURSOR cursor = static_cast<HCURSOR>(LoadImage(nullptr, MAKEINTRESOURCE(IDC_POINTER), IMAGE_CURSOR, 0, 0,
                                                    LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 1u);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);

    // The standard ones, by their ids.
    EXPECT_EQ(LoadImage(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);

    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(IDC_POINTER), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(IDI_APP), IMAGE_BITMAP, 0, 0, 0), nullptr);
}
