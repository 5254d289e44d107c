// Font objects: a LOGFONT and its realisations. A font is realised per device
// size (the logical height through the DC's mapping), giving the QFont that
// draws it and the TEXTMETRIC that describes it. Face names go through the
// substitution table; "Marlett" realises as the platform's symbol glyphs.
#pragma once

#include "gdi/ObjectTable.h"
#include "win/Gdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>
#include <QString>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gdi {

class Font : public GdiObject {
public:
    using Handle = HFONT;
    static constexpr DWORD kType = OBJ_FONT;
    static bool matches(DWORD type) { return type == kType; }
    explicit Font(const LOGFONTA& lf);

    LOGFONTA logFont;

    struct Realized {
        QFont qfont;
        std::unique_ptr<QFontMetrics> metrics;
        QRawFont raw;        // glyphs drawn without shaping, at the advances below
        bool symbol = false; // Marlett: glyphs drawn by SymbolGlyphs
        int em = 0;          // character height in device pixels
        TEXTMETRICA tm{};
        QString face;        // what GetTextFace reports
        // One character's advance, no extra spacing. Text is laid out by
        // adding these, as GDI does, so measuring and drawing agree.
        int advance(char32_t ch) const;

        // A glyph's coverage (Alpha8) and where its top-left pixel lies from
        // the pen position on the baseline.
        struct GlyphMask {
            QImage alpha;
            int left = 0;
            int top = 0;
        };
        const GlyphMask& glyphMask(quint32 glyph) const;

    private:
        mutable std::unordered_map<quint32, GlyphMask> m_masks;
        mutable std::vector<int> m_low;                     // characters below U+0800
        mutable std::unordered_map<char32_t, int> m_high;
    };
    // deviceHeight: lfHeight in device pixels (sign kept); deviceWidth:
    // lfWidth in device pixels. `monochrome`: no antialiasing.
    const Realized& realize(int deviceHeight, int deviceWidth, bool monochrome);

private:
    std::map<std::tuple<int, int, bool>, std::unique_ptr<Realized>> m_realized;
};

// The installed family that a face name maps to, and whether it is the
// symbol font. Empty or unknown names go by the pitch and family bits.
QString SubstituteFace(const char* faceName, BYTE pitchAndFamily, bool* symbol);
// Private fonts were added or removed: the family list is read again.
void FontFamiliesChanged();
// The face names the substitution table answers to (for font enumeration).
const std::vector<QString>& SubstitutedFaceNames();

} // namespace gdi
