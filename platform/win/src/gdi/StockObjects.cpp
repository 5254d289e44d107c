#include "gdi/StockObjects.h"

#include "gdi/Bitmap.h"
#include "gdi/DrawObjects.h"
#include "gdi/Font.h"
#include "gdi/Surface.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

namespace gdi {

namespace {

std::shared_ptr<GdiObject> SolidBrush(COLORREF color)
{
    auto b = std::make_shared<Brush>();
    b->color = color;
    return b;
}

std::shared_ptr<GdiObject> NullBrush()
{
    auto b = std::make_shared<Brush>();
    b->style = BS_NULL;
    return b;
}

std::shared_ptr<GdiObject> SolidPen(int style, COLORREF color)
{
    auto p = std::make_shared<Pen>(false);
    p->style = DWORD(style);
    p->color = color;
    return p;
}

std::shared_ptr<GdiObject> StockFont(const char* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    LOGFONTA lf{};
    // The heights are those at 96 dpi; the screen's resolution scales them.
    lf.lfHeight = static_cast<LONG>(std::lround(height * ScreenDpi() / 96.0));
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return std::make_shared<Font>(lf);
}

std::shared_ptr<GdiObject> Make(int id)
{
    switch (id) {
    case WHITE_BRUSH: return SolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return SolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return SolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return SolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return SolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH: return NullBrush();
    case WHITE_PEN: return SolidPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return SolidPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return SolidPen(PS_NULL, 0);
    case OEM_FIXED_FONT: return StockFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT: return StockFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FIXED_FONT: return StockFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case DEFAULT_GUI_FONT: return StockFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
        auto p = std::make_shared<Palette>();
        p->entries = DefaultPaletteEntries();
        return p;
    }
    case DC_BRUSH: {
        auto b = std::make_shared<Brush>();
        b->followsDcColor = true;
        return b;
    }
    case DC_PEN: {
        auto p = std::make_shared<Pen>(false);
        p->followsDcColor = true;
        return p;
    }
    default: return nullptr;
    }
}

std::mutex g_stockMutex;

} // namespace

std::shared_ptr<GdiObject> StockObject(int id)
{
    static std::array<std::shared_ptr<GdiObject>, DC_PEN + 1> stock;
    if (id < 0 || id > DC_PEN)
        return nullptr;
    std::lock_guard lock(g_stockMutex);
    if (!stock[id]) {
        auto object = Make(id);
        if (!object)
            return nullptr;
        object->markStock();
        AddObject(object);
        stock[id] = object;
    }
    return stock[id];
}

std::shared_ptr<GdiObject> SysColorBrush(int index)
{
    static std::array<std::shared_ptr<GdiObject>, 31> brushes;
    if (index < 0 || index >= int(brushes.size()) || index == 25)
        return nullptr;
    std::lock_guard lock(g_stockMutex);
    if (!brushes[index]) {
        auto b = std::make_shared<Brush>();
        b->sysColor = index;
        b->markStock();
        AddObject(b);
        brushes[index] = b;
    }
    return brushes[index];
}

std::shared_ptr<Bitmap> StockBitmap()
{
    static std::shared_ptr<Bitmap> bitmap;
    std::lock_guard lock(g_stockMutex);
    if (!bitmap) {
        bitmap = std::make_shared<Bitmap>(1, 1, 1);
        bitmap->markStock();
        AddObject(bitmap);
    }
    return bitmap;
}

} // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int i)
{
    auto object = StockObject(i);
    return object ? object->handle() : nullptr;
}
