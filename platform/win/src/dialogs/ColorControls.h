// The colour dialog's own controls: a grid of colour swatches, the
// hue-by-saturation spectrum and the luminosity bar beside it. Each tells
// its parent of a change the user made with WM_COMMAND (kColorChanged).
#pragma once

#include "win/Win.h"

namespace dialogs {

// Swatches: wParam the count in the low word and the columns in the high
// word, lParam the colours.
constexpr UINT kSetSwatches = WM_USER + 1;
// wParam the index (-1: none); kGetSwatch answers the selected index.
constexpr UINT kSelectSwatch = WM_USER + 2;
constexpr UINT kGetSwatch = WM_USER + 3;
// wParam the index; lParam the colour (kSetSwatchColor) or nothing.
constexpr UINT kGetSwatchColor = WM_USER + 4;
constexpr UINT kSetSwatchColor = WM_USER + 5;
// Spectrum and luminosity bar: wParam MAKEWPARAM(hue, saturation), lParam
// the luminosity. kGetHls answers the spectrum's MAKELONG(hue, saturation)
// and the bar's luminosity.
constexpr UINT kSetHls = WM_USER + 6;
constexpr UINT kGetHls = WM_USER + 7;

constexpr WORD kColorChanged = 1;

void RegisterColorControls();

} // namespace dialogs
