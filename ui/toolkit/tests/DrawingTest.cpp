// The toolkit's drawing foundation: shared colours and fonts, colour
// arithmetic and pixel effects, image strips and the menu glyphs.
#include "KitTest.h"

#include "kit/EffectsPainter.h"
#include "kit/ImageStrip.h"
#include "kit/MenuGlyphs.h"
#include "kit/SharedResources.h"
#include "kit/ToolkitResources.h"
#include "testsupport/TestSupport.h"

#include <cstring>
#include <filesystem>
#include <vector>

using namespace kittest;

namespace {

class DrawingTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kitShared.UpdateSysColors();
        kitShared.UpdateFonts();
    }
};

// A bitmap file of cx × cy, 24 bits, whose pixels come from f(x, y).
template <class F> std::string MakeBmp(int cx, int cy, F f)
{
    const int stride = (cx * 3 + 3) & ~3;
    std::string bits(size_t(stride * cy), '\0');
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = f(x, y);
            char* p = &bits[size_t((cy - 1 - y) * stride + x * 3)];
            p[0] = char(GetBValue(c));
            p[1] = char(GetGValue(c));
            p[2] = char(GetRValue(c));
        }
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = cx;
    ih.biHeight = cy;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = DWORD(bits.size());
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = DWORD(sizeof fh + sizeof ih);
    fh.bfSize = DWORD(fh.bfOffBits + bits.size());
    std::string file(reinterpret_cast<char*>(&fh), sizeof fh);
    file.append(reinterpret_cast<char*>(&ih), sizeof ih);
    return file + bits;
}

TEST_F(DrawingTest, ColourArithmetic)
{
    EXPECT_EQ(CKitEffectsPainter::ScaleColor(RGB(200, 100, 0), 110), RGB(220, 110, 0));
    EXPECT_EQ(CKitEffectsPainter::ScaleColor(RGB(250, 10, 0), 200), RGB(255, 20, 0));
    EXPECT_EQ(CKitEffectsPainter::ScaleColorRGB(RGB(0, 0, 0), 120, 120, 120), RGB(51, 51, 51));
    EXPECT_EQ(CKitEffectsPainter::ScaleColorRGB(RGB(100, 0, 0), 50, 100, 100), RGB(50, 0, 0));
    EXPECT_EQ(CKitEffectsPainter::ScaleColorF(RGB(255, 255, 255), 0.86, 0.86, 0.86), RGB(219, 219, 219));
    EXPECT_EQ(CKitEffectsPainter::ScaleColorF(RGB(0, 0, 0), 1.5, 1.0, 0.5), RGB(128, 0, 0));
    EXPECT_EQ(CKitEffectsPainter::BlendColors(RGB(255, 0, 100), RGB(0, 255, 0), 40), RGB(102, 153, 40));

    // HSL: known colours, and the way back.
    struct Hsl {
        COLORREF color;
        double h, s, l;
    };
    const Hsl table[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},         {RGB(0, 255, 0), 1.0 / 3, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3, 1.0, 0.5},     {RGB(128, 128, 128), 0.0, 0.0, 128 / 255.0},
        {RGB(255, 255, 255), 0.0, 0.0, 1.0},     {RGB(255, 0, 255), 5.0 / 6, 1.0, 0.5},
    };
    for (const Hsl& t : table) {
        double h, s, l;
        CKitEffectsPainter::RGBToHSL(t.color, &h, &s, &l);
        EXPECT_NEAR(h, t.h, 1e-9) << std::hex << t.color;
        EXPECT_NEAR(s, t.s, 1e-9) << std::hex << t.color;
        EXPECT_NEAR(l, t.l, 1e-9) << std::hex << t.color;
    }
    for (COLORREF c : {RGB(255, 0, 0), RGB(10, 200, 30), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)}) {
        double h, s, l;
        CKitEffectsPainter::RGBToHSL(c, &h, &s, &l);
        const COLORREF back = CKitEffectsPainter::HLSToRGB(h, l, s);
        EXPECT_NEAR(GetRValue(back), GetRValue(c), 1);
        EXPECT_NEAR(GetGValue(back), GetGValue(c), 1);
        EXPECT_NEAR(GetBValue(back), GetBValue(c), 1);
        const COLORREF degrees = CKitEffectsPainter::HLSToRGBDegrees(float(h * 360), float(l), float(s));
        EXPECT_NEAR(GetRValue(degrees), GetRValue(c), 1);
        EXPECT_NEAR(GetBValue(degrees), GetBValue(c), 1);
    }
}

TEST_F(DrawingTest, LightBrushIsTheMidpointOfFaceAndHighlight)
{
    ASSERT_GT(kitShared.bitsPerPixel, 8);
    Canvas canvas(8, 8, RGB(0, 0, 0));
    canvas.dc().FillRect(CRect(0, 0, 8, 8), &kitShared.brushLight);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF mid = RGB(GetRValue(face) + (GetRValue(hi) - GetRValue(face)) / 2,
                             GetGValue(face) + (GetGValue(hi) - GetGValue(face)) / 2,
                             GetBValue(face) + (GetBValue(hi) - GetBValue(face)) / 2);
    EXPECT_EQ(canvas.at(3, 3), mid);
    if (face == RGB(192, 192, 192) && hi == RGB(255, 255, 255)) {
        EXPECT_EQ(mid, RGB(223, 223, 223));
    }
}

TEST_F(DrawingTest, FontsFollowTheMenuFont)
{
    EXPECT_TRUE(kitShared.fontRegular.GetSafeHandle());
    EXPECT_TRUE(kitShared.fontBold.GetSafeHandle());
    EXPECT_TRUE(kitShared.fontVertical.GetSafeHandle());
    EXPECT_GT(kitShared.textHeight, 0);
    LOGFONT lf = {};
    kitShared.fontBold.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    kitShared.fontVertical.GetLogFont(&lf);
    EXPECT_EQ(lf.lfEscapement, 2700);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    kitShared.fontRegular.GetLogFont(&lf);
    // An ANSI menu font on a desktop without Tahoma takes the other face.
    EXPECT_TRUE(std::strcmp(lf.lfFaceName, "Tahoma") == 0 || std::strcmp(lf.lfFaceName, "MS Sans Serif") == 0)
        << lf.lfFaceName;

    // A Cyrillic menu font keeps its own face.
    NONCLIENTMETRICS saved = {};
    saved.cbSize = NONCLIENTMETRICS_V1_SIZE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, saved.cbSize, &saved, 0));
    NONCLIENTMETRICS cyrillic = saved;
    cyrillic.lfMenuFont.lfCharSet = RUSSIAN_CHARSET;
    std::strcpy(cyrillic.lfMenuFont.lfFaceName, "Liberation Serif");
    ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, cyrillic.cbSize, &cyrillic, 0));
    kitShared.UpdateFonts();
    kitShared.fontRegular.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, saved.cbSize, &saved, 0);
    kitShared.UpdateFonts();
}

TEST_F(DrawingTest, PixelEffects)
{
    Canvas canvas(40, 40, RGB(100, 100, 100));
    CKitEffectsPainter painter(canvas.dc());
    // 100 % changes nothing.
    EXPECT_TRUE(painter.HighlightRect(CRect(0, 0, 10, 10), 100));
    EXPECT_EQ(canvas.at(5, 5), RGB(100, 100, 100));
    EXPECT_TRUE(painter.HighlightRect(CRect(0, 0, 10, 10), 150));
    EXPECT_EQ(canvas.at(5, 5), RGB(150, 150, 150));
    EXPECT_EQ(canvas.at(10, 10), RGB(100, 100, 100));  // outside the rectangle
    // The transparent colour is left alone.
    EXPECT_TRUE(painter.HighlightRect(CRect(0, 0, 10, 10), 50, RGB(150, 150, 150)));
    EXPECT_EQ(canvas.at(5, 5), RGB(150, 150, 150));

    CBrush red(RGB(200, 0, 0));
    canvas.dc().FillRect(CRect(20, 0, 30, 10), &red);
    EXPECT_TRUE(painter.GrayOutRect(CRect(20, 0, 30, 10), 100));
    const COLORREF grey = canvas.at(25, 5);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));

    // A gradient from black to white, left to right: the first band is the
    // start colour, later bands grow.
    painter.PaintGradient(CRect(0, 20, 64, 30), RGB(0, 0, 0), RGB(255, 255, 255), FALSE);
    EXPECT_EQ(canvas.at(0, 25), RGB(0, 0, 0));
    EXPECT_LT(GetRValue(canvas.at(10, 25)), GetRValue(canvas.at(50, 25)));
    // Vertical: the start colour at the bottom. A rectangle 10 high has only
    // the bands that keep a height after the division: band 6 is the lowest.
    painter.PaintGradient(CRect(0, 30, 10, 40), RGB(0, 0, 255), RGB(255, 0, 0), TRUE);
    EXPECT_EQ(canvas.at(5, 39), RGB(6 * 255 / 64, 0, 255 - 6 * 255 / 64 - 1));
    EXPECT_GT(GetRValue(canvas.at(5, 30)), 200);
}

TEST_F(DrawingTest, ShadowRampsDarkestNextToTheRectangle)
{
    Canvas canvas(60, 60, RGB(200, 200, 200));
    CKitEffectsPainter painter(canvas.dc());
    const CRect rect(10, 10, 40, 40);
    // A depth as large as the rectangle draws nothing.
    EXPECT_TRUE(painter.DrawShadow(CRect(10, 10, 14, 14), 4, 100, 75));
    EXPECT_EQ(canvas.at(14, 13), RGB(200, 200, 200));

    EXPECT_TRUE(painter.DrawShadow(rect, 4, 100, 75));
    // The straight part of the side: 75, 81, 87, 93 % outward.
    const int expected[] = {150, 162, 174, 186};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(GetRValue(canvas.at(40 + k, 25)), expected[k]) << "column " << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(GetRValue(canvas.at(25, 40 + k)), expected[k]) << "row " << k;
    // Far from the rectangle nothing changed.
    EXPECT_EQ(canvas.at(50, 50), RGB(200, 200, 200));
    // The tapered end near the top fades out: lighter than the straight part.
    EXPECT_GT(GetRValue(canvas.at(40, 11)), GetRValue(canvas.at(40, 25)));
}

TEST_F(DrawingTest, ImageStripsCountAppendShareAndSave)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("strip.bmp");
    testsupport::writeFile(path, MakeBmp(160, 15, [](int x, int) {
        return (x % 16) < 8 ? RGB(255, 0, 0) : RGB(192, 192, 192);
    }));
    CKitImageStrip strip;
    ASSERT_EQ(strip.LoadFromFile(path.c_str()), 1);
    EXPECT_EQ(strip.GetCount(), 10);
    EXPECT_FALSE(strip.IsModified());
    // Unchanged and to its own file: nothing is written.
    const std::string before = testsupport::readFile(path);
    testsupport::writeFile(path, "");  // would stay empty if Save wrote nothing
    EXPECT_EQ(strip.Save(), 1);
    EXPECT_EQ(testsupport::readFile(path), "");
    testsupport::writeFile(path, before);

    HBITMAP one = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(one);
    CKitImageStrip single;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 15);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    PatBlt(mem, 0, 0, 16, 15, BLACKNESS);
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(strip.AddImage(image), 10);
    EXPECT_EQ(strip.GetCount(), 11);
    EXPECT_TRUE(strip.IsModified());

    CKitImageStrip shared;
    strip.ShareInto(shared);
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(shared.GetCount(), 11);
    EXPECT_EQ(shared.AddImage(image), -1);
    EXPECT_EQ(shared.Load(IDB_KIT_MENU_GLYPHS, KitGetResourceHandle()), 0);
    EXPECT_EQ(shared.UpdateImage(0, image), 0);
    EXPECT_EQ(shared.Save(), 0);

    // Saved and loaded again: the same images.
    const std::string copy = dir.file("copy.bmp");
    ASSERT_EQ(strip.Save(copy.c_str()), 1);
    const std::string bytes = testsupport::readFile(copy);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    DWORD fileSize;
    std::memcpy(&fileSize, bytes.data() + 2, 4);
    EXPECT_EQ(fileSize, bytes.size());
    CKitImageStrip reloaded;
    ASSERT_EQ(reloaded.LoadFromFile(copy.c_str()), 1);
    EXPECT_EQ(reloaded.GetCount(), 11);
    DeleteObject(image);
    DeleteObject(one);
}

// The user's images before their file exists: nothing to write until the
// first image is drawn; then the file holds exactly the drawn images.
TEST_F(DrawingTest, ANewUserImagesFileIsWrittenOnceItHasImages)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("mine.bmp");
    CKitImageStrip strip;
    strip.SetImageSize({16, 15});
    ASSERT_EQ(strip.LoadFromFile(path.c_str()), 0);
    ASSERT_EQ(strip.NewFile(path.c_str()), 1);
    EXPECT_TRUE(strip.IsLoadedFromFile());
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.Save(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    auto solid = [](COLORREF clr) {
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 15);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        HBRUSH brush = CreateSolidBrush(clr);
        RECT all{0, 0, 16, 15};
        FillRect(mem, &all, brush);
        DeleteObject(brush);
        SelectObject(mem, old);
        DeleteDC(mem);
        return bmp;
    };
    HBITMAP red = solid(RGB(255, 0, 0)), blue = solid(RGB(0, 0, 255));
    EXPECT_EQ(strip.AddImage(red), 0);
    EXPECT_EQ(strip.AddImage(red), 1);
    EXPECT_EQ(strip.UpdateImage(1, blue), 1);
    ASSERT_EQ(strip.Save(), 1);
    EXPECT_FALSE(strip.IsModified());

    CKitImageStrip reloaded;
    reloaded.SetImageSize({16, 15});
    ASSERT_EQ(reloaded.LoadFromFile(path.c_str()), 1);
    EXPECT_EQ(reloaded.GetCount(), 2);
    Canvas canvas(32, 15, RGB(0, 200, 0));
    CKitImageDrawBatch batch;
    ASSERT_TRUE(reloaded.PrepareDraw(batch));
    reloaded.Draw(&canvas.dc(), 0, 0, 0);
    reloaded.Draw(&canvas.dc(), 16, 0, 1);
    reloaded.EndDraw(batch);
    EXPECT_EQ(canvas.at(8, 7), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(24, 7), RGB(0, 0, 255));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST_F(DrawingTest, StripsFromResourcesAreAppendedOnceAndDrawnTransparent)
{
    CKitImageStrip strip;
    strip.SetImageSize({9, 9});
    ASSERT_EQ(strip.Load(IDB_KIT_MENU_GLYPHS, KitGetResourceHandle()), 1);
    EXPECT_EQ(strip.GetCount(), CKitMenuGlyphs::GlyphCount);
    EXPECT_EQ(strip.Load(IDB_KIT_MENU_GLYPHS, KitGetResourceHandle(), TRUE), 1);
    EXPECT_EQ(strip.GetCount(), CKitMenuGlyphs::GlyphCount);  // the same resource only once
    strip.SetTransparentColor(RGB(255, 0, 255));

    Canvas canvas(20, 20, RGB(0, 200, 0));
    CKitImageDrawBatch batch;
    ASSERT_EQ(strip.PrepareDraw(batch), 1);
    EXPECT_TRUE(strip.Draw(&canvas.dc(), 2, 2, CKitMenuGlyphs::MaximiseBlack));
    strip.EndDraw(batch);
    EXPECT_EQ(canvas.at(2, 2), GetSysColor(COLOR_BTNTEXT));  // the box's corner
    EXPECT_EQ(canvas.at(5, 6), RGB(0, 200, 0));              // inside the box: transparent
    EXPECT_EQ(canvas.at(12, 12), RGB(0, 200, 0));            // beside the glyph

    // A light copy exists on this display; at 8 bits there is none.
    EXPECT_TRUE(strip.GetLightImage());
    const int bits = kitShared.bitsPerPixel;
    kitShared.bitsPerPixel = 8;
    strip.CreateLightImage();
    EXPECT_FALSE(strip.GetLightImage());
    kitShared.bitsPerPixel = bits;
}

TEST_F(DrawingTest, MenuGlyphsReloadAfterAColourChange)
{
    ASSERT_TRUE(CKitMenuGlyphs::Initialize());
    EXPECT_EQ(CKitMenuGlyphs::GetSize(), CSize(9, 9));
    Canvas canvas(30, 12, RGB(255, 255, 255));
    CKitMenuGlyphs::Draw(&canvas.dc(), CKitMenuGlyphs::CloseBlack, CPoint(0, 0));
    CKitMenuGlyphs::Draw(&canvas.dc(), CKitMenuGlyphs::CloseBlack, CPoint(10, 0), CSize(18, 18));
    EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.at(4, 8), RGB(255, 255, 255));

    // New system colours: the strip is emptied and comes back in them.
    const int index = COLOR_BTNTEXT;
    const COLORREF saved = GetSysColor(index);
    const COLORREF blue = RGB(0, 0, 200);
    SetSysColors(1, &index, &blue);
    kitShared.UpdateSysColors();
    CKitMenuGlyphs::Draw(&canvas.dc(), CKitMenuGlyphs::CloseBlack, CPoint(0, 0));
    EXPECT_EQ(canvas.at(1, 1), blue);
    SetSysColors(1, &index, &saved);
    kitShared.UpdateSysColors();
}

} // namespace
