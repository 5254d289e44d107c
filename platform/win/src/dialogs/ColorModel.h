// Colours as the colour dialog shows them: hue, saturation and luminosity on
// the 0..240 scale that dialog has always used (hue 0..239), and its palette
// of basic colours.
#pragma once

#include "base/Types.h"

#include <array>

namespace dialogs {

constexpr int kHlsMax = 240;

struct Hls {
    int hue = 0;         // 0..239
    int saturation = 0;  // 0..240
    int luminosity = 0;  // 0..240
};

Hls ToHls(COLORREF color);
COLORREF FromHls(const Hls& hls);

// Eight hues at five lightnesses, and eight greys from black to white.
const std::array<COLORREF, 48>& BasicColors();

} // namespace dialogs
