#include "dialogs/ColorModel.h"

#include "win/Gdi.h"

#include <algorithm>
#include <cmath>

namespace dialogs {

namespace {

double HueToChannel(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (h < 1.0 / 6)
        return m1 + (m2 - m1) * 6 * h;
    if (h < 0.5)
        return m2;
    if (h < 2.0 / 3)
        return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

COLORREF FromUnit(double h, double l, double s)
{
    double r, g, b;
    if (s <= 0) {
        r = g = b = l;
    } else {
        double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
        double m1 = 2 * l - m2;
        r = HueToChannel(m1, m2, h + 1.0 / 3);
        g = HueToChannel(m1, m2, h);
        b = HueToChannel(m1, m2, h - 1.0 / 3);
    }
    auto byte = [](double v) { return static_cast<BYTE>(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return RGB(byte(r), byte(g), byte(b));
}

} // namespace

Hls ToHls(COLORREF color)
{
    double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b});
    double l = (max + min) / 2, h = 0, s = 0;
    if (max != min) {
        double d = max - min;
        s = l <= 0.5 ? d / (max + min) : d / (2 - max - min);
        if (max == r)
            h = (g - b) / d;
        else if (max == g)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    Hls out;
    out.hue = static_cast<int>(std::lround(h * kHlsMax)) % kHlsMax;
    out.saturation = static_cast<int>(std::lround(s * kHlsMax));
    out.luminosity = static_cast<int>(std::lround(l * kHlsMax));
    return out;
}

COLORREF FromHls(const Hls& hls)
{
    return FromUnit(double(hls.hue % kHlsMax) / kHlsMax, double(std::clamp(hls.luminosity, 0, kHlsMax)) / kHlsMax,
                    double(std::clamp(hls.saturation, 0, kHlsMax)) / kHlsMax);
}

const std::array<COLORREF, 48>& BasicColors()
{
    static const std::array<COLORREF, 48> colors = [] {
        std::array<COLORREF, 48> out{};
        const double hues[8] = {0, 30, 60, 120, 180, 210, 240, 300};
        const double lightness[5] = {0.8, 0.65, 0.5, 0.35, 0.2};
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col)
                out[size_t(row * 8 + col)] = FromUnit(hues[col] / 360, lightness[row], 1.0);
        for (int col = 0; col < 8; ++col) {
            BYTE v = static_cast<BYTE>(std::lround(col * 255.0 / 7));
            out[size_t(40 + col)] = RGB(v, v, v);
        }
        return out;
    }();
    return colors;
}

} // namespace dialogs
