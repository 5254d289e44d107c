// Text measuring for the common controls without a screen DC: a memory DC
// of the control's own with its font selected, and the font's metrics kept
// until the font changes. Measuring through GetDC would compose the screen
// each time, which a list of a hundred thousand labels cannot afford.
#pragma once

#include "controls/ControlWindow.h"
#include "win/Gdi.h"
#include "win/Text.h"

#include <string>

namespace controls {

class TextMeasure {
public:
    TextMeasure() = default;
    ~TextMeasure()
    {
        if (m_dc)
            DeleteDC(m_dc);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The DC with `font` selected.
    HDC dc(HFONT font)
    {
        if (!m_dc)
            m_dc = CreateCompatibleDC(nullptr);
        if (font != m_font) {
            SelectObject(m_dc, font);
            m_font = font;
            m_measured = false;
        }
        return m_dc;
    }
    const FontMetrics& metrics(HFONT font)
    {
        HDC hdc = dc(font);
        if (!m_measured) {
            m_metrics = MetricsOf(hdc);
            m_measured = true;
        }
        return m_metrics;
    }
    int width(HFONT font, const std::string& text)
    {
        SIZE size{0, 0};
        GetTextExtentPoint32(dc(font), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    FontMetrics m_metrics;
    bool m_measured = false;
};

} // namespace controls
