#include "kit/EffectsPainter.h"

#include "kit/SharedResources.h"

#include "PixelSection.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kGradientBands = 64;
constexpr int kMaxLowColorBits = 8;

int Cap(int v) { return v > 255 ? 255 : (v < 0 ? 0 : v); }


// A 32-bit top-down section holding a copy of an area of a DC; written back
// by Commit. Every object it made is deleted with it.
class PixelCopy {
public:
    PixelCopy(CDC& dc, int x, int y, int cx, int cy) : m_dc(dc), m_x(x), m_y(y), m_cx(cx), m_cy(cy)
    {
        if (cx <= 0 || cy <= 0)
            return;
        m_hMemDC = CreateCompatibleDC(dc.GetSafeHdc());
        if (!m_hMemDC)
            return;
        uint32_t* pBits = nullptr;
        m_hSection = KitCreatePixelSection(dc.GetSafeHdc(), cx, cy, &pBits);
        if (!m_hSection)
            return;
        m_pBits = pBits;
        m_hOld = SelectObject(m_hMemDC, m_hSection);
        if (!BitBlt(m_hMemDC, 0, 0, cx, cy, dc.GetSafeHdc(), x, y, SRCCOPY))
            m_pBits = nullptr;
    }
    ~PixelCopy()
    {
        if (m_hMemDC && m_hOld)
            SelectObject(m_hMemDC, m_hOld);
        if (m_hSection)
            DeleteObject(m_hSection);
        if (m_hMemDC)
            DeleteDC(m_hMemDC);
    }
    PixelCopy(const PixelCopy&) = delete;
    PixelCopy& operator=(const PixelCopy&) = delete;

    bool Ok() const { return m_pBits != nullptr; }
    uint32_t& At(int x, int y) { return m_pBits[size_t(y) * size_t(m_cx) + size_t(x)]; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    void Commit()
    {
        GdiFlush();
        BitBlt(m_dc.GetSafeHdc(), m_x, m_y, m_cx, m_cy, m_hMemDC, 0, 0, SRCCOPY);
    }
    template <class F> void ForEach(F f)
    {
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                f(At(x, y));
    }

private:
    CDC& m_dc;
    int m_x, m_y, m_cx, m_cy;
    HDC m_hMemDC = nullptr;
    HBITMAP m_hSection = nullptr;
    HGDIOBJ m_hOld = nullptr;
    uint32_t* m_pBits = nullptr;
};

// Halfway toward the button-highlight colour, capped.
uint32_t HalfwayToHighlight(uint32_t px)
{
    const COLORREF c = KitPixelToColor(px), h = kitShared.colorHighlight;
    auto half = [](int v, int to) { return Cap(v + (to - v) / 2); };
    return KitColorToPixel(RGB(half(GetRValue(c), GetRValue(h)), half(GetGValue(c), GetGValue(h)),
                            half(GetBValue(c), GetBValue(h))));
}

bool LowColor() { return kitShared.bitsPerPixel <= kMaxLowColorBits; }

} // namespace

// -- colour arithmetic ------------------------------------------------------------

COLORREF CKitEffectsPainter::ScaleColor(COLORREF color, int nPercentage)
{
    auto scale = [nPercentage](int v) { return std::min(255, v * nPercentage / 100); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

COLORREF CKitEffectsPainter::ScaleColorF(COLORREF color, double dRed, double dGreen, double dBlue)
{
    auto scale = [](int v, double f) {
        if (v == 0 && f > 1.0)
            return std::min(255, int((f - 1.0) * 255.0 + 0.5));
        return std::min(255, int(v * f + 0.5));
    };
    return RGB(scale(GetRValue(color), dRed), scale(GetGValue(color), dGreen), scale(GetBValue(color), dBlue));
}

COLORREF CKitEffectsPainter::ScaleColorRGB(COLORREF color, int nRed, int nGreen, int nBlue)
{
    auto scale = [](int v, int p) {
        if (v == 0 && p >= 101)
            return std::min(255, (p - 100) * 255 / 100);
        return std::min(255, v * p / 100);
    };
    return RGB(scale(GetRValue(color), nRed), scale(GetGValue(color), nGreen), scale(GetBValue(color), nBlue));
}

COLORREF CKitEffectsPainter::BlendColors(COLORREF colorA, COLORREF colorB, int nPercentage)
{
    auto blend = [nPercentage](int a, int b) { return (a * nPercentage + b * (100 - nPercentage)) / 100; };
    return RGB(blend(GetRValue(colorA), GetRValue(colorB)), blend(GetGValue(colorA), GetGValue(colorB)),
               blend(GetBValue(colorA), GetBValue(colorB)));
}

void CKitEffectsPainter::RGBToHSL(COLORREF color, double* pHue, double* pSaturation, double* pLuminance)
{
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2.0;
    double h = 0.0, s = 0.0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h /= 6.0;
        if (h < 0.0)
            h += 1.0;
    }
    *pHue = h;
    *pSaturation = s;
    *pLuminance = l;
}

double CKitEffectsPainter::HueComponent(double m1, double m2, double h)
{
    if (h < 0.0)
        h += 1.0;
    else if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

COLORREF CKitEffectsPainter::HLSToRGB(double h, double l, double s)
{
    if (s == 0.0) {
        const int v = int(l * 255.0);
        return RGB(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return RGB(int(HueComponent(m1, m2, h + 1.0 / 3.0) * 255.0), int(HueComponent(m1, m2, h) * 255.0),
               int(HueComponent(m1, m2, h - 1.0 / 3.0) * 255.0));
}

BYTE CKitEffectsPainter::HueComponentDegrees(float m1, float m2, float h)
{
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
    float v;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    else
        v = m1;
    return BYTE(v * 255.0f);
}

COLORREF CKitEffectsPainter::HLSToRGBDegrees(float h, float l, float s)
{
    if (s == 0.0f) {
        const int v = int(l * 255.0f);
        return RGB(v, v, v);
    }
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return RGB(HueComponentDegrees(m1, m2, h + 120.0f), HueComponentDegrees(m1, m2, h),
               HueComponentDegrees(m1, m2, h - 120.0f));
}

// -- pixel effects -----------------------------------------------------------------

BOOL CKitEffectsPainter::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent)
{
    if (nPercentage == 100)
        return TRUE;
    if (LowColor()) {
        m_dc.FillRect(rect, &kitShared.brushLight);
        return TRUE;
    }
    PixelCopy copy(m_dc, rect.left, rect.top, rect.Width(), rect.Height());
    if (!copy.Ok())
        return FALSE;
    const uint32_t transparent = clrTransparent == COLORREF(-1) ? 0xFFFFFFFFu : KitColorToPixel(clrTransparent);
    copy.ForEach([&](uint32_t& px) {
        if (px == transparent)
            return;
        px = nPercentage == -1 ? HalfwayToHighlight(px)
                               : KitColorToPixel(ScaleColorRGB(KitPixelToColor(px), nPercentage, nPercentage, nPercentage));
    });
    copy.Commit();
    return TRUE;
}

BOOL CKitEffectsPainter::GrayOutRect(CRect rect, int nPercentage, COLORREF clrTransparent)
{
    if (rect.Width() < 1 || rect.Height() < 1)
        return TRUE;
    if (LowColor()) {
        m_dc.FillRect(rect, &kitShared.brushLight);
        return TRUE;
    }
    PixelCopy copy(m_dc, rect.left, rect.top, rect.Width(), rect.Height());
    if (!copy.Ok())
        return FALSE;
    const uint32_t transparent = clrTransparent == COLORREF(-1) ? 0xFFFFFFFFu : KitColorToPixel(clrTransparent);
    const double factor = nPercentage * 0.01;
    copy.ForEach([&](uint32_t& px) {
        if (px == transparent)
            return;
        double h, s, l;
        RGBToHSL(KitPixelToColor(px), &h, &s, &l);
        const uint32_t grey = KitColorToPixel(HLSToRGB(h, l, 0.0));
        px = nPercentage == -1 ? HalfwayToHighlight(grey)
                               : KitColorToPixel(ScaleColorF(KitPixelToColor(grey), factor, factor, factor));
    });
    copy.Commit();
    return TRUE;
}

void CKitEffectsPainter::PaintGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bVertical)
{
    const int r0 = GetRValue(clrStart), g0 = GetGValue(clrStart), b0 = GetBValue(clrStart);
    const int dr = GetRValue(clrEnd) - r0, dg = GetGValue(clrEnd) - g0, db = GetBValue(clrEnd) - b0;
    for (int i = 0; i < kGradientBands; ++i) {
        CRect band;
        if (bVertical) {
            const int h = rect.bottom - rect.top;
            band.SetRect(rect.left, rect.bottom - h * (i + 1) / kGradientBands, rect.right,
                         rect.bottom - h * i / kGradientBands);
        } else {
            const int w = rect.right - rect.left;
            band.SetRect(rect.left + w * i / kGradientBands, rect.top, rect.left + w * (i + 1) / kGradientBands,
                         rect.bottom);
        }
        if (band.IsRectEmpty())
            continue;
        const COLORREF c = RGB((r0 * kGradientBands + i * dr) / kGradientBands,
                               (g0 * kGradientBands + i * dg) / kGradientBands,
                               (b0 * kGradientBands + i * db) / kGradientBands);
        CBrush brush(c);
        m_dc.FillRect(band, &brush);
    }
}

BOOL CKitEffectsPainter::DrawShadow(CRect rect, int nDepth, int nMinBrightness, int nMaxBrightness,
                                    CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRightShadow)
{
    if (nDepth == 0 || rect.IsRectEmpty() || nDepth >= rect.Width() || nDepth >= rect.Height())
        return TRUE;
    const int cx = rect.Width(), cy = rect.Height();
    const int xArea = bRightShadow ? rect.left : rect.left - nDepth;

    // Repaint: both strips were kept by an earlier call.
    if (pBmpSaveBottom && pBmpSaveRight && pBmpSaveBottom->GetSafeHandle() && pBmpSaveRight->GetSafeHandle()) {
        m_dc.DrawState(CPoint(bRightShadow ? rect.right : rect.left - nDepth, rect.top), CSize(0, 0),
                       static_cast<HBITMAP>(pBmpSaveRight->GetSafeHandle()), DSS_NORMAL);
        m_dc.DrawState(CPoint(bRightShadow ? rect.left : rect.left - nDepth, rect.bottom), CSize(0, 0),
                       static_cast<HBITMAP>(pBmpSaveBottom->GetSafeHandle()), DSS_NORMAL);
        return TRUE;
    }

    PixelCopy copy(m_dc, xArea, rect.top, cx + nDepth, cy + nDepth);
    if (!copy.Ok())
        return FALSE;
    const int step = (nMaxBrightness - nMinBrightness) / nDepth;
    // Local coordinates: the rectangle starts at xRect, 0 in the copy.
    const int xRect = bRightShadow ? 0 : nDepth;
    auto scale = [&](int x, int y, int percent) {
        if (x < 0 || y < 0 || x >= copy.Width() || y >= copy.Height())
            return;
        uint32_t& px = copy.At(x, y);
        px = KitColorToPixel(ScaleColor(KitPixelToColor(px), percent));
    };
    for (int k = 0; k < nDepth; ++k) {
        const int rampA = nMaxBrightness - k * step;
        const int rampB = nMaxBrightness - nDepth * step + k * step;
        const int yRow = cy + k;                                      // bottom row k
        const int xCol = bRightShadow ? xRect + cx + k : xRect - 1 - k;  // side column k
        // The bottom row: tapered near the rectangle's start corner, straight
        // up to the side; the side column: tapered near the top, straight down.
        const int rowStart = bRightShadow ? xRect + nDepth : xRect + cx - nDepth - 1;
        if (bRightShadow) {
            for (int x = xRect + k + 1; x < rowStart; ++x)
                scale(x, yRow, rampB);
            for (int x = rowStart; x <= xCol; ++x)
                scale(x, yRow, rampA);
        } else {
            for (int x = xRect + cx - k - 2; x > rowStart; --x)
                scale(x, yRow, rampB);
            for (int x = rowStart; x >= xCol; --x)
                scale(x, yRow, rampA);
        }
        for (int y = k + 1; y < nDepth; ++y)
            scale(xCol, y, rampB);
        for (int y = nDepth; y < yRow; ++y)
            scale(xCol, y, rampA);
    }
    copy.Commit();

    // Keep the drawn strips for a later repaint.
    if (pBmpSaveBottom && pBmpSaveRight) {
        auto keep = [&](CBitmap* pBitmap, int x, int y, int w, int h) {
            pBitmap->DeleteObject();
            pBitmap->CreateCompatibleBitmap(&m_dc, w, h);
            CDC mem;
            mem.CreateCompatibleDC(&m_dc);
            CBitmap* pOld = mem.SelectObject(pBitmap);
            mem.BitBlt(0, 0, w, h, &m_dc, x, y, SRCCOPY);
            mem.SelectObject(pOld);
        };
        keep(pBmpSaveRight, bRightShadow ? rect.right : rect.left - nDepth, rect.top, nDepth + 1, cy + nDepth);
        keep(pBmpSaveBottom, bRightShadow ? rect.left : rect.left - nDepth, rect.bottom, cx + nDepth, nDepth + 1);
    }
    return TRUE;
}
