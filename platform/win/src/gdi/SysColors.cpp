// The system colours. The defaults are the classic Windows 2000 scheme,
// written as RGB() so that the byte order of COLORREF is the compiler's
// business.
#include "gdi/StockObjects.h"
#include "gdi/Surface.h"
#include "win/Gdi.h"

#include <array>

namespace {

constexpr int kColorCount = 31;

std::array<COLORREF, kColorCount> ClassicColors()
{
    std::array<COLORREF, kColorCount> c{};
    c[COLOR_SCROLLBAR] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_BACKGROUND] = RGB(0x3A, 0x6E, 0xA5);
    c[COLOR_ACTIVECAPTION] = RGB(0x0A, 0x24, 0x6A);
    c[COLOR_INACTIVECAPTION] = RGB(0x80, 0x80, 0x80);
    c[COLOR_MENU] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_WINDOW] = RGB(0xFF, 0xFF, 0xFF);
    c[COLOR_WINDOWFRAME] = RGB(0x00, 0x00, 0x00);
    c[COLOR_MENUTEXT] = RGB(0x00, 0x00, 0x00);
    c[COLOR_WINDOWTEXT] = RGB(0x00, 0x00, 0x00);
    c[COLOR_CAPTIONTEXT] = RGB(0xFF, 0xFF, 0xFF);
    c[COLOR_ACTIVEBORDER] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_INACTIVEBORDER] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_APPWORKSPACE] = RGB(0x80, 0x80, 0x80);
    c[COLOR_HIGHLIGHT] = RGB(0x0A, 0x24, 0x6A);
    c[COLOR_HIGHLIGHTTEXT] = RGB(0xFF, 0xFF, 0xFF);
    c[COLOR_BTNFACE] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_BTNSHADOW] = RGB(0x80, 0x80, 0x80);
    c[COLOR_GRAYTEXT] = RGB(0x80, 0x80, 0x80);
    c[COLOR_BTNTEXT] = RGB(0x00, 0x00, 0x00);
    c[COLOR_INACTIVECAPTIONTEXT] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_BTNHIGHLIGHT] = RGB(0xFF, 0xFF, 0xFF);
    c[COLOR_3DDKSHADOW] = RGB(0x40, 0x40, 0x40);
    c[COLOR_3DLIGHT] = RGB(0xD4, 0xD0, 0xC8);
    c[COLOR_INFOTEXT] = RGB(0x00, 0x00, 0x00);
    c[COLOR_INFOBK] = RGB(0xFF, 0xFF, 0xE1);
    c[COLOR_HOTLIGHT] = RGB(0x00, 0x00, 0x80);
    c[COLOR_GRADIENTACTIVECAPTION] = RGB(0xA6, 0xCA, 0xF0);
    c[COLOR_GRADIENTINACTIVECAPTION] = RGB(0xC0, 0xC0, 0xC0);
    c[COLOR_MENUHILIGHT] = RGB(0x0A, 0x24, 0x6A);
    c[COLOR_MENUBAR] = RGB(0xD4, 0xD0, 0xC8);
    return c;
}

std::array<COLORREF, kColorCount>& Colors()
{
    static std::array<COLORREF, kColorCount> colors = ClassicColors();
    return colors;
}

void (*g_notify)() = nullptr;

} // namespace

namespace gdi {
void SetSysColorChangeNotifier(void (*notify)()) { g_notify = notify; }
} // namespace gdi

DWORD GetSysColor(int nIndex)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return 0;
    return Colors()[nIndex];
}

HBRUSH GetSysColorBrush(int nIndex)
{
    auto brush = gdi::SysColorBrush(nIndex);
    return brush ? static_cast<HBRUSH>(brush->handle()) : nullptr;
}

BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues)
{
    if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int i = 0; i < cElements; ++i)
        if (lpaElements[i] >= 0 && lpaElements[i] < kColorCount)
            Colors()[lpaElements[i]] = lpaRgbValues[i] & 0x00FFFFFF;
    if (g_notify)
        g_notify();
    return TRUE;
}
