// What TextOut, ExtTextOut, TabbedTextOut and DrawText share: UTF-8 text
// decoded with the byte offset of every character, advances in device
// pixels, and drawing a run of characters at a baseline.
#pragma once

#include "gdi/Font.h"

#include <QPointF>
#include <QRect>
#include <QString>

#include <vector>

namespace gdi {

class DeviceContext;

// Characters with the byte each starts at; offsets has one entry more (the end).
struct DecodedText {
    std::vector<char32_t> chars;
    std::vector<int> offsets;
    size_t size() const { return chars.size(); }
    QString toQString(size_t from = 0, size_t to = size_t(-1)) const;
};
// Bytes that are not UTF-8 come out as U+FFFD, one per byte.
DecodedText DecodeUtf8(const char* text, int length);
// A zero-terminated length when `length` is negative.
int TextLength(const char* text, int length);

// The DC's font realised for its device size.
const Font::Realized& DCFont(DeviceContext& dc);

// The advance of every character in device pixels: the font's, plus the
// DC's character extra.
std::vector<int> Advances(DeviceContext& dc, const Font::Realized& font, const DecodedText& text, size_t from = 0,
                          size_t to = size_t(-1));
int TextWidth(DeviceContext& dc, const Font::Realized& font, const DecodedText& text, size_t from = 0,
              size_t to = size_t(-1));

struct GlyphRun {
    const DecodedText* text = nullptr;
    size_t from = 0, to = 0;
    QPointF origin;                  // left end of the baseline, device pixels
    const std::vector<int>* advances = nullptr; // per character from `from`; null: the font's
    double angle = 0;                // degrees counter-clockwise (escapement)
    const QRect* clip = nullptr;     // ETO_CLIPPED rectangle, device pixels
    bool underlineOnly = false;      // draw just the underline of characters in `underline`
    std::vector<size_t> underline;   // characters (indexes into text) with a prefix underline
    bool drawText = true;
};

// Draws a run in the DC's text colour (and, in OPAQUE mode, its background
// box in the background colour). Answers the touched device rectangle.
void DrawGlyphRun(DeviceContext& dc, const Font::Realized& font, const GlyphRun& run, bool opaqueBackground);

// Logical units from device pixels along x or y (text metrics are reported
// in logical units).
int ToLogicalX(DeviceContext& dc, int device);
int ToLogicalY(DeviceContext& dc, int device);

} // namespace gdi
