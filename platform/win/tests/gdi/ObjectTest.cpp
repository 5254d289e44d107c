// Drawing objects: GetObject for every kind, stock objects, deletion of
// selected objects, bitmap selection rules, DC colours, system colours and
// palettes.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Object, GetObjectDescribesEveryKind)
{
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    // Wide styled pens come out solid.
    HPEN wide = CreatePen(PS_DOT, 3, 0);
    GetObject(wide, sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.x, 3);

    LOGBRUSH lb{BS_SOLID, RGB(4, 5, 6), 0};
    HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb, 0, nullptr);
    EXTLOGPEN elp{};
    EXPECT_GE(GetObject(ext, sizeof elp, &elp), int(offsetof(EXTLOGPEN, elpStyleEntry)));
    EXPECT_EQ(elp.elpWidth, 5u);
    EXPECT_EQ(elp.elpColor, RGB(4, 5, 6));
    EXPECT_EQ(GetObjectType(ext), DWORD(OBJ_EXTPEN));

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(7, 8, 9));
    LOGBRUSH back{};
    EXPECT_EQ(GetObject(hatch, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(back.lbHatch, ULONG_PTR(HS_DIAGCROSS));

    LOGPALETTE pal{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE palette = CreatePalette(&pal);
    WORD entries = 0;
    EXPECT_EQ(GetObject(palette, sizeof entries, &entries), 2);
    EXPECT_EQ(entries, 1);

    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    DIBSECTION ds{};
    EXPECT_EQ(GetObject(dib, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBmih.biBitCount, 24);
    BITMAP bm{};
    EXPECT_EQ(GetObject(dib, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(GetObject(dib, 0, nullptr), int(sizeof(DIBSECTION)));

    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetObjectType(region), DWORD(OBJ_REGION));
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(mem), DWORD(OBJ_MEMDC));
    DeleteDC(mem);
    EXPECT_EQ(GetObjectType(mem), 0u); // a dead handle is no object

    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(wide), HGDIOBJ(ext), HGDIOBJ(hatch), HGDIOBJ(palette), HGDIOBJ(dib),
                      HGDIOBJ(region)})
        EXPECT_TRUE(DeleteObject(h));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
}

TEST(Object, StockObjectsSurviveDeletion)
{
    const int ids[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                       BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                       DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT, DC_BRUSH, DC_PEN};
    for (int id : ids) {
        HGDIOBJ h = GetStockObject(id);
        ASSERT_NE(h, nullptr) << id;
        EXPECT_EQ(GetStockObject(id), h);
        DeleteObject(h);
        EXPECT_NE(GetObjectType(h), 0u) << id;
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGBRUSH lb{};
    GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
    EXPECT_LT(lf.lfHeight, 0);
}

TEST(Object, SelectedObjectsLiveUntilDeselected)
{
    Canvas c(4, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    // Still drawing with it, still there to ask about.
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 3, 0);
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
    SelectObject(c.dc, old);
    EXPECT_EQ(GetObjectType(pen), 0u);

    // A saved state holds its objects too.
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(c.dc, brush);
    SaveDC(c.dc);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
    RestoreDC(c.dc, -1);
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), brush);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST(Object, BitmapsLiveInOneMemoryDCAtATime)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ first = SelectObject(a, bitmap);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetObjectType(first), DWORD(OBJ_BITMAP)); // the 1x1 monochrome start bitmap
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), bitmap);
    SelectObject(a, first);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    // Window and screen DCs take no bitmaps.
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), nullptr);
    DeleteDC(screen);
    DeleteDC(b); // deleting the DC lets the bitmap go
    DeleteDC(a);
    HDC c = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(c, bitmap), nullptr);
    DeleteDC(c);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Object, DCColoursAndSystemColourBrushes)
{
    Canvas c(2, 1);
    SelectObject(c.dc, GetStockObject(DC_BRUSH));
    SelectObject(c.dc, GetStockObject(DC_PEN));
    EXPECT_EQ(SetDCBrushColor(c.dc, RGB(10, 20, 30)), RGB(255, 255, 255));
    SetDCPenColor(c.dc, RGB(40, 50, 60));
    RECT r{0, 0, 1, 1};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(10, 20, 30));
    SetPixel(c.dc, 1, 0, RGB(1, 1, 1));
    MoveToEx(c.dc, 1, 0, nullptr);
    LineTo(c.dc, 2, 0);
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(40, 50, 60));

    // The classic scheme, as RGB values.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0x0A, 0x24, 0x6A));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));

    // System colour brushes follow SetSysColors; (HBRUSH)(index + 1) names them too.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    const INT which[] = {COLOR_BTNFACE};
    const COLORREF before[] = {GetSysColor(COLOR_BTNFACE)};
    const COLORREF red[] = {RGB(200, 0, 0)};
    ASSERT_TRUE(SetSysColors(1, which, red));
    FillRect(c.dc, &r, face);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(200, 0, 0));
    RECT second{1, 0, 2, 1};
    FillRect(c.dc, &second, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(200, 0, 0));
    SetSysColors(1, which, before);
    DeleteObject(face);
    EXPECT_EQ(GetObjectType(face), DWORD(OBJ_BRUSH));
}

TEST(Object, PalettesOnATrueColourDevice)
{
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } pal{{0x300, 3, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}, {0, 0, 255, 0}}};
    HPALETTE palette = CreatePalette(&pal.head);
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 240, 20)), 1u);
    PALETTEENTRY e[3]{};
    EXPECT_EQ(GetPaletteEntries(palette, 1, 5, e), 2u);
    EXPECT_EQ(e[1].peBlue, 255);
    Canvas c(1, 1);
    EXPECT_EQ(SelectPalette(c.dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(c.dc), 0u);
    // PALETTEINDEX names an entry of the selected palette.
    SetPixel(c.dc, 0, 0, PALETTEINDEX(2));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetNearestColor(c.dc, RGB(1, 2, 3)), RGB(1, 2, 3)); // true colour: any colour
    SelectPalette(c.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}
