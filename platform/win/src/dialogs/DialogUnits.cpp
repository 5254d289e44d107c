// Dialog fonts and units: the per-dialog state that holds them,
// GetDialogBaseUnits and MapDialogRect.
#include "dialogs/DialogState.h"
#include "dialogs/DialogTemplate.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace dialogs {

namespace {

// Dialogs belong to the thread that made them, as their windows do.
std::unordered_map<HWND, std::unique_ptr<DialogState>>& States()
{
    thread_local std::unordered_map<HWND, std::unique_ptr<DialogState>> states;
    return states;
}

} // namespace

DialogState* StateOf(HWND hDlg)
{
    auto& states = States();
    auto it = states.find(hDlg);
    return it == states.end() ? nullptr : it->second.get();
}

DialogState& EnsureState(HWND hDlg)
{
    auto& slot = States()[hDlg];
    if (!slot) {
        slot = std::make_unique<DialogState>();
        slot->baseUnits = BaseUnitsOf(nullptr);
    }
    return *slot;
}

void ForgetState(HWND hDlg)
{
    auto& states = States();
    auto it = states.find(hDlg);
    if (it == states.end())
        return;
    if (it->second->ownedFont)
        DeleteObject(it->second->ownedFont);
    states.erase(it);
}

HFONT CreateTemplateFont(const DialogTemplate& t, bool& ownsFont)
{
    ownsFont = false;
    if (!(t.style & DS_SETFONT))
        return (t.style & DS_FIXEDSYS) ? static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)) : nullptr;
    LOGFONT lf{};
    if (t.pointSize == 0x7FFF) {
        // The documented way of asking for the message box font.
        NONCLIENTMETRICS ncm{};
        ncm.cbSize = sizeof ncm;
        if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
            return nullptr;
        lf = ncm.lfMessageFont;
    } else {
        HDC screen = GetDC(nullptr);
        int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        lf.lfHeight = -MulDiv(t.pointSize, dpi, 72);
        lf.lfWeight = t.weight;
        lf.lfItalic = t.italic ? 1 : 0;
        lf.lfCharSet = t.charset;
        std::strncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    }
    HFONT font = CreateFontIndirect(&lf);
    ownsFont = font != nullptr;
    return font;
}

SIZE BaseUnitsOf(HFONT font)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32(dc, kLetters, 52, &extent);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    SIZE units{(extent.cx / 26 + 1) / 2, tm.tmHeight};
    if (units.cx <= 0 || units.cy <= 0)
        units = SIZE{6, 13};  // a font that measured nothing must still lay out
    return units;
}

} // namespace dialogs

using namespace dialogs;

LONG GetDialogBaseUnits()
{
    const SIZE units = BaseUnitsOf(nullptr);
    return static_cast<LONG>(MAKELONG(units.cx, units.cy));
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    DialogState* state = StateOf(hDlg);
    if (!state || !lpRect) {
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpRect->left = UnitsToPixelsX(lpRect->left, state->baseUnits);
    lpRect->right = UnitsToPixelsX(lpRect->right, state->baseUnits);
    lpRect->top = UnitsToPixelsY(lpRect->top, state->baseUnits);
    lpRect->bottom = UnitsToPixelsY(lpRect->bottom, state->baseUnits);
    return TRUE;
}
