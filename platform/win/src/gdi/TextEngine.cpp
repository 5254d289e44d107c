#include "gdi/TextEngine.h"

#include "gdi/DeviceContext.h"
#include "gdi/SpanPainter.h"
#include "gdi/SymbolGlyphs.h"
#include "gdi/VectorPaint.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace gdi {

QString DecodedText::toQString(size_t from, size_t to) const
{
    to = std::min(to, chars.size());
    QString s;
    for (size_t i = from; i < to; ++i) {
        // Qt would expand a tab to its own tab stops: the callers place tabs.
        const char32_t c = chars[i] == '\t' ? U' ' : chars[i];
        if (c < 0x10000) {
            s += QChar(char16_t(c));
        } else {
            s += QChar(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            s += QChar(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return s;
}

int TextLength(const char* text, int length)
{
    if (!text)
        return 0;
    return length < 0 ? int(std::strlen(text)) : length;
}

DecodedText DecodeUtf8(const char* text, int length)
{
    DecodedText out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < length) {
        const unsigned char b = s[i];
        char32_t c = 0xFFFD;
        int n = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b < 0xF5) {
            const int need = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            if (i + need <= length) {
                char32_t v = b & (0xFF >> (need + 1));
                bool ok = true;
                for (int k = 1; k < need; ++k) {
                    if ((s[i + k] & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (s[i + k] & 0x3F);
                }
                const bool overlong = (need == 3 && v < 0x800) || (need == 4 && v < 0x10000);
                if (ok && !overlong && v <= 0x10FFFF && !(v >= 0xD800 && v < 0xE000)) {
                    c = v;
                    n = need;
                }
            }
        }
        out.chars.push_back(c);
        out.offsets.push_back(i);
        i += n;
    }
    out.offsets.push_back(length);
    return out;
}

const Font::Realized& DCFont(DeviceContext& dc)
{
    const LOGFONTA& lf = dc.state.font->logFont;
    const int height = lf.lfHeight == 0 ? 0 : (lf.lfHeight < 0 ? -1 : 1) * std::max(1, dc.deviceLengthY(lf.lfHeight));
    const int width = lf.lfWidth == 0 ? 0 : std::max(1, dc.deviceLengthX(lf.lfWidth));
    return dc.state.font->realize(height, width, dc.isMonochrome());
}

std::vector<int> Advances(DeviceContext& dc, const Font::Realized& font, const DecodedText& text, size_t from,
                          size_t to)
{
    to = std::min(to, text.size());
    std::vector<int> out;
    out.reserve(to > from ? to - from : 0);
    const int extra = dc.state.charExtra ? int(std::lround(dc.state.charExtra * dc.scaleX())) : 0;
    for (size_t i = from; i < to; ++i)
        out.push_back((font.symbol ? font.em : font.advance(text.chars[i] == '\t' ? U' ' : text.chars[i])) + extra);
    return out;
}

int TextWidth(DeviceContext& dc, const Font::Realized& font, const DecodedText& text, size_t from, size_t to)
{
    to = std::min(to, text.size());
    if (to <= from)
        return 0;
    const int extra = dc.state.charExtra ? int(std::lround(dc.state.charExtra * dc.scaleX())) : 0;
    if (font.symbol)
        return int(to - from) * (font.em + extra);
    // The sum of the advances: drawing places the glyphs at these very steps.
    int width = 0;
    for (size_t i = from; i < to; ++i)
        width += font.advance(text.chars[i] == '\t' ? U' ' : text.chars[i]);
    return width + extra * int(to - from);
}

int ToLogicalX(DeviceContext& dc, int device) { return int(std::lround(device / std::abs(dc.scaleX()))); }
int ToLogicalY(DeviceContext& dc, int device) { return int(std::lround(device / std::abs(dc.scaleY()))); }

namespace {

QColor TextQColor(DeviceContext& dc, COLORREF color)
{
    if (dc.isMonochrome()) {
        const uint32_t p = dc.devicePixel(color);
        return QColor::fromRgb(p | 0xFF000000u);
    }
    return VectorColor(dc, color);
}

} // namespace

// Text straight into the DC's pixels: the glyphs' coverage masks blended in
// the text colour, clipped span by span. This is the common case (upright
// text on a raster device with every glyph in the font); it leaves out the
// painter's set-up and its per-glyph work, which dominate drawing many short
// strings.
void BlitRun(DeviceContext& dc, const Font::Realized& font, const GlyphRun& run, const std::vector<int>& advances,
             int width, const QList<quint32>& glyphs, bool opaqueBackground)
{
    QImage* image = dc.beginRaster();
    if (!image)
        return;
    const TEXTMETRICA& tm = font.tm;
    const int ox = int(std::floor(run.origin.x() + 0.5)), oy = int(std::floor(run.origin.y() + 0.5));
    const raster::ClipBands& bands = dc.clipBands();
    QRect limit = bands.bounds();
    if (run.clip)
        limit &= *run.clip;
    if (limit.isEmpty())
        return;
    QRect touched;
    auto fill = [&](const QRect& r, COLORREF color) {
        raster::Spans spans;
        raster::Append(spans, r, limit);
        touched |= PaintSpans(dc, *image, bands.clip(spans), ColorInk(dc, color, 13));
    };
    if (opaqueBackground && !run.underlineOnly)
        fill(QRect(ox, oy - tm.tmAscent, width, tm.tmHeight), dc.state.bkColor);

    const uint32_t color = dc.devicePixel(dc.state.textColor);
    const uint32_t alphaBits = dc.alphaBits();
    const bool mono = dc.isMonochrome() || (font.qfont.styleStrategy() & QFont::NoAntialias);
    const QPoint off = dc.imageOffset();
    uchar* base = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const QRect imageRect(-off, image->size());
    const QRect area = limit & imageRect;
    raster::Spans row;
    const size_t n = run.to - run.from;
    if (run.drawText && !run.underlineOnly) {
        int x = ox;
        for (size_t i = 0; i < n; ++i) {
            if (font.symbol) {
                raster::Spans spans;
                SymbolGlyphSpans(run.text->chars[run.from + i], QRect(x, oy - tm.tmAscent, font.em, font.em), spans);
                raster::Spans inside;
                for (const raster::Span& sp : spans)
                    if (sp.y >= limit.top() && sp.y <= limit.bottom())
                        inside.push_back({sp.y, std::max(sp.x0, limit.left()), std::min(sp.x1, limit.right() + 1)});
                touched |= PaintSpans(dc, *image, bands.clip(inside), ColorInk(dc, dc.state.textColor, 13));
                x += advances[i];
                continue;
            }
            const Font::Realized::GlyphMask& mask = font.glyphMask(glyphs[qsizetype(i)]);
            const QRect box = QRect(x + mask.left, oy + mask.top, mask.alpha.width(), mask.alpha.height()) & area;
            x += advances[i];
            if (box.isEmpty())
                continue;
            touched |= box;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                row.clear();
                bands.clip(y, box.left(), box.right() + 1, row);
                const uchar* coverage = mask.alpha.constScanLine(y - (oy + mask.top)) - (x - advances[i] + mask.left);
                auto* dst = reinterpret_cast<uint32_t*>(base + (y + off.y()) * stride) + off.x();
                for (const raster::Span& sp : row)
                    for (int px = sp.x0; px < sp.x1; ++px) {
                        const unsigned a = coverage[px];
                        if (a == 0)
                            continue;
                        uint32_t& d = dst[px];
                        if (mono || a == 255) {
                            if (!mono || a >= 128)
                                d = (color & 0xFFFFFF) | alphaBits;
                            continue;
                        }
                        const unsigned inv = 255 - a;
                        // v / 255, rounded, for v up to 255 * 255.
                        auto div255 = [](unsigned v) { return ((v + 128) * 257) >> 16; };
                        const unsigned r = div255(((color >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * inv);
                        const unsigned g = div255(((color >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * inv);
                        const unsigned b = div255((color & 0xFF) * a + (d & 0xFF) * inv);
                        d = (r << 16) | (g << 8) | b | alphaBits;
                    }
            }
        }
    }
    // Underlines: the font's, struck-out lines, and prefix underlines.
    const QFontMetrics& fm = *font.metrics;
    const int thickness = std::max(1, fm.lineWidth());
    if (!font.symbol && run.drawText && !run.underlineOnly) {
        if (font.qfont.underline())
            fill(QRect(ox, oy + std::max(1, fm.underlinePos()), width, thickness), dc.state.textColor);
        if (font.qfont.strikeOut())
            fill(QRect(ox, oy - fm.strikeOutPos(), width, thickness), dc.state.textColor);
    }
    for (size_t index : run.underline) {
        if (index < run.from || index >= run.to)
            continue;
        int x = ox;
        for (size_t k = run.from; k < index; ++k)
            x += advances[k - run.from];
        const int w = advances[index - run.from] - std::max(0, int(std::lround(dc.state.charExtra * dc.scaleX())));
        fill(QRect(x, oy + std::max(1, fm.underlinePos()), w, thickness), dc.state.textColor);
    }
    dc.commit(touched);
}

void DrawGlyphRun(DeviceContext& dc, const Font::Realized& font, const GlyphRun& run, bool opaqueBackground)
{
    const DecodedText& text = *run.text;
    const size_t to = std::min(run.to, text.size());
    std::vector<int> own;
    const std::vector<int>* advances = run.advances;
    if (!advances) {
        own = Advances(dc, font, text, run.from, to);
        advances = &own;
    }
    int width = 0;
    for (int a : *advances)
        width += a;
    const TEXTMETRICA& tm = font.tm;

    if (!dc.isVector() && run.angle == 0 && dc.canDraw()) {
        QList<quint32> glyphs;
        bool direct = font.symbol || !run.drawText || run.underlineOnly;
        if (!direct && font.raw.isValid()) {
            glyphs = font.raw.glyphIndexesForString(text.toQString(run.from, to));
            direct = glyphs.size() == qsizetype(to - run.from) && !glyphs.contains(0u);
        }
        if (direct) {
            BlitRun(dc, font, run, *advances, width, glyphs, opaqueBackground);
            return;
        }
    }

    QRegion clip = dc.effectiveClip();
    if (run.clip)
        clip &= *run.clip;
    if (clip.isEmpty())
        return;

    // The text box in the run's own frame: x along the baseline, y down.
    const QRectF box(0, -tm.tmAscent, width, tm.tmHeight);
    QTransform frame;
    frame.translate(run.origin.x(), run.origin.y());
    if (run.angle != 0)
        frame.rotate(-run.angle);
    const QRect touched = frame.mapRect(box).toAlignedRect().adjusted(-font.em, -2, font.em, 2);

    QImage* image = nullptr;
    QPainter ownPainter;
    QPainter* p = nullptr;
    if (dc.isVector()) {
        p = BeginVector(dc);
        if (!p)
            return;
        p->setClipRegion(clip);
    } else {
        if (!dc.canDraw())
            return;
        image = dc.beginRaster();
        if (!image)
            return;
        ownPainter.begin(image);
        p = &ownPainter;
        p->translate(dc.imageOffset());
        p->setClipRegion(clip);
    }
    p->setTransform(frame, true);
    if (opaqueBackground && !run.underlineOnly) {
        p->fillRect(box, TextQColor(dc, dc.state.bkColor));
    }
    const QColor color = TextQColor(dc, dc.state.textColor);
    if (font.symbol) {
        // The symbol glyphs are ours: rasterised in the glyph cell, one
        // square of em pixels per character.
        double x = 0;
        for (size_t i = run.from; i < to; ++i) {
            const int advance = (*advances)[i - run.from];
            if (run.drawText && HasSymbolGlyph(text.chars[i])) {
                raster::Spans spans;
                SymbolGlyphSpans(text.chars[i], QRect(int(std::lround(x)), -tm.tmAscent, font.em, font.em), spans);
                for (const raster::Span& s : spans)
                    p->fillRect(QRect(s.x0, s.y, s.x1 - s.x0, 1), color);
            }
            x += advance;
        }
    } else if (run.drawText && !run.underlineOnly) {
        const size_t n = to - run.from;
        const QString str = text.toQString(run.from, to);
        // Glyphs straight from the font, at the advances GDI adds up: no
        // shaping, so what is measured is what is drawn. Characters the
        // font lacks go through Qt's text layout, which finds another font.
        QList<quint32> glyphs;
        if (font.raw.isValid())
            glyphs = font.raw.glyphIndexesForString(str);
        const bool complete = glyphs.size() == qsizetype(n) && !glyphs.contains(0u);
        if (complete) {
            QList<QPointF> positions;
            positions.reserve(qsizetype(n));
            double x = 0;
            for (size_t i = 0; i < n; ++i) {
                positions.push_back(QPointF(x, 0));
                x += (*advances)[i];
            }
            QGlyphRun glyphRun;
            glyphRun.setRawFont(font.raw);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            glyphRun.setUnderline(font.qfont.underline());
            glyphRun.setStrikeOut(font.qfont.strikeOut());
            p->setRenderHint(QPainter::TextAntialiasing,
                             !(font.qfont.styleStrategy() & QFont::NoAntialias));
            p->setPen(color);
            p->drawGlyphRun(QPointF(0, 0), glyphRun);
        } else {
            p->setFont(font.qfont);
            p->setPen(color);
            double x = 0;
            for (size_t i = run.from; i < to; ++i) {
                p->drawText(QPointF(x, 0), text.toQString(i, i + 1));
                x += (*advances)[i - run.from];
            }
        }
    }
    if (!run.underline.empty()) {
        // Prefix underlines: the width of the character, on the underline.
        const int thickness = std::max(1, font.metrics->lineWidth());
        const int y = std::max(1, font.metrics->underlinePos());
        for (size_t index : run.underline) {
            if (index < run.from || index >= to)
                continue;
            int x = 0;
            for (size_t k = run.from; k < index; ++k)
                x += (*advances)[k - run.from];
            p->fillRect(QRect(x, y, (*advances)[index - run.from] - (dc.state.charExtra > 0 ? dc.state.charExtra : 0),
                              thickness),
                        color);
        }
    }
    if (dc.isVector()) {
        EndVector(p);
    } else {
        ownPainter.end();
        dc.commit(touched & clip.boundingRect());
    }
}

} // namespace gdi
