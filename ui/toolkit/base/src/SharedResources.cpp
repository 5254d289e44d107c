#include "kit/SharedResources.h"

#include "kit/VisualManager.h"

#include "base/Library.h"

#include "kit/CommandManager.h"
#include "kit/KeyboardManager.h"
#include "kit/MenuGlyphs.h"
#include "kit/MenuSound.h"
#include "kit/MenuStateCache.h"
#include "kit/ToolBar.h"

#include <cstring>
#include <strings.h>

const char* const CKitSharedResources::kFaceTahoma = "Tahoma";
const char* const CKitSharedResources::kFaceMSSansSerif = "MS Sans Serif";
const char* const CKitSharedResources::kFaceArial = "Arial";
const char* const CKitSharedResources::kFaceMarlett = "Marlett";

CKitSharedResources kitShared;

namespace {

constexpr LONG kWeightBold = 700;
constexpr LONG kEscapementDown = 2700;   // text running downwards
constexpr LONG kEscapementUp = 900;
constexpr LONG kOrientationVertical = 900;
constexpr const char* kThemeLibraryName = "UxTheme.dll";
// Below this screen depth the light colour is a checkerboard, not a blend.
constexpr int kMinBitsForBlends = 9;

int CALLBACK FindFamily(const LOGFONT* plf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    if (strcasecmp(plf->lfFaceName, CKitSharedResources::kFaceTahoma) == 0) {
        *reinterpret_cast<bool*>(lParam) = true;
        return 0;
    }
    return 1;
}

bool ScreenHasTahoma(HDC hdc)
{
    bool found = false;
    LOGFONT lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, CKitSharedResources::kFaceTahoma);
    EnumFontFamiliesEx(hdc, &lf, FindFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

NONCLIENTMETRICS NonClientMetrics()
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = NONCLIENTMETRICS_V1_SIZE;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    return ncm;
}

void Recreate(CFont& font, const LOGFONT& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

int LineHeight(HDC hdc, CFont& font)
{
    if (!font.GetSafeHandle())
        return 0;
    HGDIOBJ hOld = SelectObject(hdc, font.GetSafeHandle());
    TEXTMETRIC tm = {};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, hOld);
    return int(tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading);
}

// The checkerboard of the face and highlight colours, for displays that
// cannot show their blend.
HBRUSH CheckerboardBrush(COLORREF face, COLORREF highlight)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colors[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
    info.colors[1] = {GetBValue(highlight), GetGValue(highlight), GetRValue(highlight), 0};
    // Rows of 32 bits; alternate pixels set, shifted by one from row to row.
    DWORD rows[8];
    for (int y = 0; y < 8; ++y)
        rows[y] = (y % 2) ? 0x55 : 0xAA;
    HDC hdc = GetDC(nullptr);
    HBITMAP hBitmap = CreateDIBitmap(hdc, &info.header, CBM_INIT, rows, reinterpret_cast<BITMAPINFO*>(&info),
                                     DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    if (!hBitmap)
        return nullptr;
    HBRUSH hBrush = CreatePatternBrush(hBitmap);
    DeleteObject(hBitmap);
    return hBrush;
}

int Midpoint(int a, int b) { return a + (b - a) / 2; }

} // namespace

CKitSharedResources::CKitSharedResources()
{
    UpdateSysColors();
    UpdateFonts();
    OSVERSIONINFO vi = {};
    vi.dwOSVersionInfoSize = sizeof vi;
    GetVersionEx(&vi);
    isOldNT = vi.dwPlatformId == VER_PLATFORM_WIN32_NT && vi.dwMajorVersion < 5;
}

CKitSharedResources::~CKitSharedResources()
{
    CleanUp();
    brushFace.Detach();
    brushSelection.Detach();
    brushDarkShadow.Detach();
    fontMarlett.DeleteObject();
}

void CKitSharedResources::UpdateSysColors()
{
    colorFace = GetSysColor(COLOR_BTNFACE);
    colorShadow = GetSysColor(COLOR_BTNSHADOW);
    colorHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colorText = GetSysColor(COLOR_BTNTEXT);
    colorWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    colorDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
    colorLight = GetSysColor(COLOR_3DLIGHT);
    colorGrayText = GetSysColor(COLOR_GRAYTEXT);
    colorSelection = GetSysColor(COLOR_HIGHLIGHT);
    colorSelectionText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    colorLink = RGB(0, 0, 255);

    brushShadowSys = GetSysColorBrush(COLOR_BTNSHADOW);
    brushHighlightSys = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    brushFace.Detach();
    brushFace.Attach(GetSysColorBrush(COLOR_BTNFACE));
    brushSelection.Detach();
    brushSelection.Attach(GetSysColorBrush(COLOR_HIGHLIGHT));
    brushDarkShadow.Detach();
    brushDarkShadow.Attach(GetSysColorBrush(COLOR_3DDKSHADOW));

    HDC hdc = GetDC(nullptr);
    bitsPerPixel = GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);
    brushLight.DeleteObject();
    if (bitsPerPixel < kMinBitsForBlends) {
        brushLight.Attach(CheckerboardBrush(colorFace, colorHighlight));
    } else {
        brushLight.CreateSolidBrush(RGB(Midpoint(GetRValue(colorFace), GetRValue(colorHighlight)),
                                        Midpoint(GetGValue(colorFace), GetGValue(colorHighlight)),
                                        Midpoint(GetBValue(colorFace), GetBValue(colorHighlight))));
    }
    // The glyphs are drawn in the system colours: reload them on next use.
    CKitMenuGlyphs::ReleaseStrip();
}

void CKitSharedResources::UpdateFonts()
{
    fontRegular.DeleteObject();
    fontStatusStyle.DeleteObject();
    fontBold.DeleteObject();
    fontUnderline.DeleteObject();
    fontVertical.DeleteObject();
    fontVerticalUp.DeleteObject();
    fontMarlett.DeleteObject();
    fontTooltip.DeleteObject();
    fontStatus.DeleteObject();

    HDC hdc = GetDC(nullptr);
    TEXTMETRIC tm = {};
    GetTextMetrics(hdc, &tm);
    NONCLIENTMETRICS ncm = NonClientMetrics();
    const LOGFONT& menu = ncm.lfMenuFont;
    LOGFONT lf = {};
    lf.lfCharSet = tm.tmCharSet;
    lf.lfHeight = menu.lfHeight;
    lf.lfWeight = menu.lfWeight;
    lf.lfItalic = menu.lfItalic;
    std::strcpy(lf.lfFaceName, menu.lfFaceName);
    if (menu.lfCharSet == ANSI_CHARSET || menu.lfCharSet == DEFAULT_CHARSET || menu.lfCharSet == SYMBOL_CHARSET)
        std::strcpy(lf.lfFaceName, ScreenHasTahoma(hdc) ? kFaceTahoma : kFaceMSSansSerif);
    Recreate(fontRegular, lf);

    ncm = NonClientMetrics();
    lf.lfWeight = ncm.lfStatusFont.lfWeight;
    lf.lfItalic = ncm.lfStatusFont.lfItalic;
    Recreate(fontStatusStyle, lf);
    {
        LOGFONT status = ncm.lfStatusFont;
        Recreate(fontTooltip, status);
        Recreate(fontStatus, status);
    }

    lf.lfWeight = menu.lfWeight;
    lf.lfItalic = menu.lfItalic;
    lf.lfUnderline = TRUE;
    Recreate(fontUnderline, lf);

    lf.lfUnderline = FALSE;
    lf.lfWeight = kWeightBold;
    Recreate(fontBold, lf);

    const BYTE charSet = lf.lfCharSet;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfWeight = 0;
    lf.lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    std::strcpy(lf.lfFaceName, kFaceMarlett);
    Recreate(fontMarlett, lf);
    lf.lfCharSet = charSet;

    LOGFONT vertical = {};
    if (GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof vertical, &vertical)) {
        vertical.lfHeight = menu.lfHeight;
        vertical.lfWeight = menu.lfWeight;
        vertical.lfItalic = menu.lfItalic;
        vertical.lfEscapement = kEscapementDown;
        vertical.lfOrientation = kOrientationVertical;
        std::strcpy(vertical.lfFaceName, kFaceArial);
        Recreate(fontVertical, vertical);
        vertical.lfEscapement = kEscapementUp;
        Recreate(fontVerticalUp, vertical);
    }
    ReleaseDC(nullptr, hdc);
    UpdateTextMetrics();
}

namespace {
// Room around a line of text in a menu row and a bar's row, and in an edit box.
constexpr int kRowPadding = 6;
constexpr int kEditPadding = 2;
} // namespace

void CKitSharedResources::UpdateTextMetrics()
{
    HDC hdc = GetDC(nullptr);
    textHeight = LineHeight(hdc, fontRegular);
    textHeightVertical = LineHeight(hdc, fontVertical);
    menuRowHeight = textHeight + kRowPadding;
    minRowHeightHorz = textHeight + kRowPadding;
    minRowHeightVert = textHeightVertical + kRowPadding;
    editHeight = textHeight + kEditPadding;
    ReleaseDC(nullptr, hdc);
}

BOOL CKitSharedResources::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpClip)
{
    if (!pWnd || !pDC)
        return FALSE;
    const HDC hdc = pDC->GetSafeHdc();
    if (lpClip) {
        HRGN hClip = CreateRectRgnIndirect(lpClip);
        SelectClipRgn(hdc, hClip);
        DeleteObject(hClip);
    }
    if (!themeLibrary)
        themeLibrary = LoadLibrary(kThemeLibraryName);
    BOOL bResult = FALSE;
    bool bDone = false;
    if (themeLibrary) {
        typedef HRESULT (*DrawParent)(HWND, HDC, const RECT*);
        auto draw = reinterpret_cast<DrawParent>(GetProcAddress(themeLibrary, "DrawThemeParentBackground"));
        if (draw && draw(pWnd->GetSafeHwnd(), hdc, lpClip) == S_OK) {
            bResult = TRUE;
            bDone = true;
        }
    }
    if (!bDone) {
        CWnd* pParent = pWnd->GetParent();
        if (pParent) {
            POINT pt = {0, 0};
            MapWindowPoints(pWnd->GetSafeHwnd(), pParent->GetSafeHwnd(), &pt, 1);
            POINT old;
            OffsetWindowOrgEx(hdc, pt.x, pt.y, &old);
            bResult = BOOL(pParent->SendMessage(WM_ERASEBKGND, WPARAM(hdc), 0));
            SetWindowOrgEx(hdc, old.x, old.y, nullptr);
        }
    }
    SelectClipRgn(hdc, nullptr);
    return bResult;
}

void CKitSharedResources::CleanUp()
{
    brushLight.DeleteObject();
    fontRegular.DeleteObject();
    fontStatusStyle.DeleteObject();
    fontBold.DeleteObject();
    fontUnderline.DeleteObject();
    fontVertical.DeleteObject();
    fontVerticalUp.DeleteObject();
    fontTooltip.DeleteObject();
    fontStatus.DeleteObject();
    if (themeLibrary) {
        FreeLibrary(themeLibrary);
        themeLibrary = nullptr;
    }
}

void KitCleanUpToolkit()
{
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Stop);
    g_menuHash.CleanUp();
    CKitVisualManager::DestroyAutoManager();
    kitShared.CleanUp();
    CKitMenuGlyphs::ReleaseStrip();
    if (CKitCommandManager* pManager = KitGetCommandManager())
        pManager->ClearAllCmdImages();
    CKitKeyboardManager::FreeCachedTables();
}
