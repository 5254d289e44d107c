// Text output and measurement: TextOut, ExtTextOut, TabbedTextOut, the
// extent calls, the metrics calls.
#include "gdi/DeviceContext.h"
#include "gdi/Fill.h"
#include "gdi/Font.h"
#include "gdi/SpanPainter.h"
#include "gdi/TextEngine.h"
#include "gdi/VectorPaint.h"

#include <QRawFont>

#include <cmath>
#include <cstring>

using namespace gdi;

namespace {

std::shared_ptr<DeviceContext> DC(HDC hdc)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Where the left end of the baseline goes for text of `width` whose
// reference point is `ref`, by the DC's alignment.
QPointF BaselineOrigin(DeviceContext& dc, const Font::Realized& font, QPoint ref, int width)
{
    const UINT align = dc.state.textAlign;
    const double angle = dc.state.font->logFont.lfEscapement / 10.0;
    double dx = 0, dy = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2.0;
    else if (align & TA_RIGHT)
        dx = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (align & TA_BOTTOM)
        dy = -font.tm.tmDescent;
    else
        dy = font.tm.tmAscent;
    if (angle == 0)
        return QPointF(ref.x() + dx, ref.y() + dy);
    // The offsets turn with the text.
    const double r = angle * 3.14159265358979323846 / 180.0;
    return QPointF(ref.x() + dx * std::cos(r) + dy * std::sin(r), ref.y() - dx * std::sin(r) + dy * std::cos(r));
}

// Extra space of SetTextJustification, spread over the break characters.
void Justify(DeviceContext& dc, const DecodedText& text, std::vector<int>& advances)
{
    const int breaks = dc.state.justifyBreaks, extra = dc.state.justifyExtra;
    if (breaks <= 0 || extra == 0)
        return;
    const int deviceExtra = int(std::lround(extra * dc.scaleX()));
    int seen = 0;
    for (size_t i = 0; i < text.size() && seen < breaks; ++i)
        if (text.chars[i] == ' ') {
            advances[i] += deviceExtra / breaks + (seen < std::abs(deviceExtra % breaks) ? (deviceExtra < 0 ? -1 : 1) : 0);
            ++seen;
        }
}

BOOL TextOutAt(DeviceContext& dc, int x, int y, UINT options, const RECT* lprect, const char* str, int length,
               const INT* lpDx)
{
    const Font::Realized& font = DCFont(dc);
    const DecodedText text = DecodeUtf8(str ? str : "", str ? length : 0);
    std::vector<int> advances;
    if (lpDx) {
        // One entry per byte: a character advances by the entries of its bytes.
        const bool pdy = options & ETO_PDY;
        for (size_t i = 0; i < text.size(); ++i) {
            int sum = 0;
            for (int b = text.offsets[i]; b < text.offsets[i + 1]; ++b)
                sum += lpDx[pdy ? 2 * b : b];
            advances.push_back(int(std::lround(sum * dc.scaleX())));
        }
    } else {
        advances = Advances(dc, font, text);
        Justify(dc, text, advances);
    }
    int width = 0;
    for (int a : advances)
        width += a;

    const bool updateCP = dc.state.textAlign & TA_UPDATECP;
    const QPoint ref = updateCP ? dc.toDevice(dc.state.position.x(), dc.state.position.y()) : dc.toDevice(x, y);
    QRect rect;
    if (lprect)
        rect = dc.toDeviceRect(lprect->left, lprect->top, lprect->right, lprect->bottom);
    if ((options & ETO_OPAQUE) && lprect && !rect.isEmpty())
        FillDeviceColor(dc, rect, dc.state.bkColor);
    GlyphRun run;
    run.text = &text;
    run.from = 0;
    run.to = text.size();
    run.origin = BaselineOrigin(dc, font, ref, width);
    run.advances = &advances;
    run.angle = dc.state.font->logFont.lfEscapement / 10.0;
    if ((options & ETO_CLIPPED) && lprect)
        run.clip = &rect;
    if (text.size())
        DrawGlyphRun(dc, font, run, dc.state.bkMode == OPAQUE && !((options & ETO_OPAQUE) && lprect));
    if (updateCP) {
        const int logical = ToLogicalX(dc, width);
        const UINT h = dc.state.textAlign & TA_CENTER;
        if (h == TA_LEFT)
            dc.state.position.rx() += logical;
        else if (h == TA_RIGHT)
            dc.state.position.rx() -= logical;
    }
    return TRUE;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    auto dc = DC(hdc);
    if (!dc || c < 0 || (!lpString && c > 0))
        return FALSE;
    return TextOutAt(*dc, x, y, 0, nullptr, lpString, c, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx)
{
    auto dc = DC(hdc);
    if (!dc || (!lpString && c > 0))
        return FALSE;
    return TextOutAt(*dc, x, y, options, lprect, lpString, int(c), lpDx);
}

// -- tabs ---------------------------------------------------------------------------------------

namespace {

// Positions of the tab-separated pieces of a line: calls `piece(from, to, x)`
// for each, answers the total width. Tab stops are relative to `tabOrigin`
// (device pixels); a negative stop right-aligns the text after it.
template <class Piece>
int LayoutTabs(DeviceContext& dc, const Font::Realized& font, const DecodedText& text, int startX, int nTabPositions,
               const INT* tabs, int tabOrigin, Piece piece)
{
    const int defaultStop = 8 * font.tm.tmAveCharWidth;
    int x = startX;
    size_t start = 0;
    int stopIndex = 0;
    bool rightAlignNext = false;
    int rightEdge = 0;
    auto place = [&](size_t from, size_t to) {
        const int w = TextWidth(dc, font, text, from, to);
        int px = x;
        if (rightAlignNext) {
            px = std::max(x, rightEdge - w);
            rightAlignNext = false;
        }
        piece(from, to, px);
        x = px + w;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.chars[i] != '\t')
            continue;
        place(start, i);
        start = i + 1;
        if (i == text.size())
            break;
        // Find the next stop past x.
        int next;
        if (nTabPositions <= 0 || !tabs) {
            next = tabOrigin + ((x - tabOrigin) / defaultStop + 1) * defaultStop;
        } else if (nTabPositions == 1) {
            const int step = std::max(1, int(std::lround(std::abs(tabs[0]) * dc.scaleX())));
            next = tabOrigin + ((x - tabOrigin) / step + 1) * step;
        } else {
            next = -1;
            while (stopIndex < nTabPositions) {
                const int stop = tabOrigin + int(std::lround(std::abs(tabs[stopIndex]) * dc.scaleX()));
                const bool right = tabs[stopIndex] < 0;
                ++stopIndex;
                if (stop > x) {
                    next = stop;
                    if (right) {
                        rightAlignNext = true;
                        rightEdge = stop;
                        next = x;
                    }
                    break;
                }
            }
            if (next < 0)
                next = x + font.advance(' '); // past the last stop: a space
        }
        x = next;
    }
    return x - startX;
}

} // namespace

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                   const INT* lpnTabStopPositions, int nTabOrigin)
{
    auto dc = DC(hdc);
    if (!dc || chCount < 0 || (!lpString && chCount))
        return 0;
    const Font::Realized& font = DCFont(*dc);
    const DecodedText text = DecodeUtf8(lpString ? lpString : "", chCount);
    const bool updateCP = dc->state.textAlign & TA_UPDATECP;
    const QPoint ref = updateCP ? dc->toDevice(dc->state.position.x(), dc->state.position.y()) : dc->toDevice(x, y);
    const int origin = dc->toDevice(nTabOrigin, 0).x();
    // Measure first: alignment applies to the whole line.
    const int width = LayoutTabs(*dc, font, text, 0, nTabPositions, lpnTabStopPositions, origin - ref.x(),
                                 [](size_t, size_t, int) {});
    const QPointF base = BaselineOrigin(*dc, font, ref, width);
    if (dc->state.bkMode == OPAQUE && width > 0) {
        const QRect box(int(std::lround(base.x())), int(std::lround(base.y())) - font.tm.tmAscent, width,
                        font.tm.tmHeight);
        FillDeviceColor(*dc, box, dc->state.bkColor);
    }
    const int shift = int(std::lround(base.x())) - ref.x();
    LayoutTabs(*dc, font, text, 0, nTabPositions, lpnTabStopPositions, origin - ref.x(), [&](size_t from, size_t to, int px) {
        if (to <= from)
            return;
        GlyphRun run;
        run.text = &text;
        run.from = from;
        run.to = to;
        run.origin = QPointF(ref.x() + shift + px, base.y());
        DrawGlyphRun(*dc, font, run, false);
    });
    const int lw = ToLogicalX(*dc, width), lh = ToLogicalY(*dc, font.tm.tmHeight);
    if (updateCP && (dc->state.textAlign & TA_CENTER) == TA_LEFT)
        dc->state.position.rx() += lw;
    return MAKELONG(lw, lh);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions)
{
    auto dc = DC(hdc);
    if (!dc || chCount < 0 || (!lpString && chCount))
        return 0;
    const Font::Realized& font = DCFont(*dc);
    const DecodedText text = DecodeUtf8(lpString ? lpString : "", chCount);
    const int width = LayoutTabs(*dc, font, text, 0, nTabPositions, lpnTabStopPositions, 0, [](size_t, size_t, int) {});
    return DWORD(MAKELONG(ToLogicalX(*dc, width), ToLogicalY(*dc, font.tm.tmHeight)));
}

// -- measurement ------------------------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    auto dc = DC(hdc);
    if (!dc || !psizl || c < 0 || (!lpString && c > 0))
        return FALSE;
    const Font::Realized& font = DCFont(*dc);
    const DecodedText text = DecodeUtf8(lpString ? lpString : "", c);
    int width = TextWidth(*dc, font, text);
    if (dc->state.justifyBreaks > 0) {
        std::vector<int> adv(text.size(), 0);
        Justify(*dc, text, adv);
        for (int a : adv)
            width += a;
    }
    psizl->cx = ToLogicalX(*dc, width);
    psizl->cy = ToLogicalY(*dc, font.tm.tmHeight);
    return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz) { return GetTextExtentPoint32(hdc, lpString, c, lpsz); }

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                          LPSIZE lpSize)
{
    auto dc = DC(hdc);
    if (!dc || cchString < 0 || (!lpszString && cchString > 0))
        return FALSE;
    const Font::Realized& font = DCFont(*dc);
    const DecodedText text = DecodeUtf8(lpszString ? lpszString : "", cchString);
    const std::vector<int> advances = Advances(*dc, font, text);
    int total = 0, fit = 0;
    const double sx = std::abs(dc->scaleX());
    for (size_t i = 0; i < text.size(); ++i) {
        total += advances[i];
        const int logical = int(std::lround(total / sx));
        if (nMaxExtent >= 0 && logical <= nMaxExtent)
            fit = text.offsets[i + 1];
        if (lpnDx)
            for (int b = text.offsets[i]; b < text.offsets[i + 1]; ++b)
                lpnDx[b] = logical;
    }
    if (lpnFit)
        *lpnFit = nMaxExtent >= 0 ? fit : cchString;
    if (lpSize) {
        lpSize->cx = ToLogicalX(*dc, total);
        lpSize->cy = ToLogicalY(*dc, font.tm.tmHeight);
    }
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRICA lptm)
{
    auto dc = DC(hdc);
    if (!dc || !lptm)
        return FALSE;
    const Font::Realized& font = DCFont(*dc);
    TEXTMETRICA tm = font.tm;
    if (!dc->identityMapping() && dc->state.mapMode != MM_TEXT) {
        auto y = [&](LONG v) { return LONG(ToLogicalY(*dc, v)); };
        auto x = [&](LONG v) { return LONG(ToLogicalX(*dc, v)); };
        tm.tmHeight = y(tm.tmHeight);
        tm.tmAscent = y(tm.tmAscent);
        tm.tmDescent = y(tm.tmDescent);
        tm.tmInternalLeading = y(tm.tmInternalLeading);
        tm.tmExternalLeading = y(tm.tmExternalLeading);
        tm.tmAveCharWidth = x(tm.tmAveCharWidth);
        tm.tmMaxCharWidth = x(tm.tmMaxCharWidth);
    }
    *lptm = tm;
    return TRUE;
}

UINT GetOutlineTextMetrics(HDC hdc, UINT cjCopy, LPOUTLINETEXTMETRIC potm)
{
    auto dc = DC(hdc);
    if (!dc)
        return 0;
    const Font::Realized& font = DCFont(*dc);
    const QByteArray family = font.qfont.family().toUtf8();
    const QByteArray face = font.face.toUtf8();
    const QByteArray style = QByteArray(font.tm.tmWeight >= FW_BOLD ? "Bold" : "Regular") + (font.tm.tmItalic ? " Italic" : "");
    const QByteArray full = face + " " + style;
    const UINT size = UINT(sizeof(OUTLINETEXTMETRICA) + family.size() + face.size() + style.size() + full.size() + 4);
    if (!potm)
        return size;
    std::vector<uint8_t> buffer(size, 0);
    auto* o = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
    o->otmSize = size;
    GetTextMetrics(hdc, &o->otmTextMetrics);
    const QFontMetrics& fm = *font.metrics;
    const QRawFont raw = QRawFont::fromFont(font.qfont);
    o->otmEMSquare = raw.isValid() ? UINT(raw.unitsPerEm()) : 2048;
    o->otmAscent = font.tm.tmAscent;
    o->otmDescent = -font.tm.tmDescent;
    o->otmLineGap = UINT(font.tm.tmExternalLeading);
    o->otmsCapEmHeight = UINT(fm.capHeight());
    o->otmsXHeight = UINT(fm.xHeight());
    o->otmrcFontBox = RECT{0, font.tm.tmAscent, font.tm.tmMaxCharWidth, -font.tm.tmDescent};
    o->otmMacAscent = font.tm.tmAscent;
    o->otmMacDescent = -font.tm.tmDescent;
    o->otmMacLineGap = o->otmLineGap;
    o->otmusMinimumPPEM = 9;
    o->otmItalicAngle = font.tm.tmItalic ? -120 : 0;
    o->otmsCharSlopeRise = 1;
    o->otmsCharSlopeRun = 0;
    o->otmfsSelection = (font.tm.tmItalic ? 0x01 : 0) | (font.tm.tmUnderlined ? 0x02 : 0) |
                        (font.tm.tmStruckOut ? 0x10 : 0) | (font.tm.tmWeight >= FW_BOLD ? 0x20 : 0);
    o->otmsStrikeoutSize = UINT(std::max(1, fm.lineWidth()));
    o->otmsStrikeoutPosition = fm.strikeOutPos();
    o->otmsUnderscoreSize = std::max(1, fm.lineWidth());
    o->otmsUnderscorePosition = -fm.underlinePos();
    o->otmptSubscriptSize = POINT{font.tm.tmAveCharWidth * 2 / 3, font.em * 2 / 3};
    o->otmptSubscriptOffset = POINT{0, font.em / 7};
    o->otmptSuperscriptSize = o->otmptSubscriptSize;
    o->otmptSuperscriptOffset = POINT{0, font.em / 3};
    size_t at = sizeof(OUTLINETEXTMETRICA);
    auto put = [&](const QByteArray& s, PSTR& field) {
        field = reinterpret_cast<PSTR>(at);
        std::memcpy(buffer.data() + at, s.constData(), size_t(s.size()));
        at += size_t(s.size()) + 1;
    };
    put(family, o->otmpFamilyName);
    put(face, o->otmpFaceName);
    put(style, o->otmpStyleName);
    put(full, o->otmpFullName);
    const UINT n = std::min(cjCopy, size);
    std::memcpy(potm, buffer.data(), n);
    return n;
}

BOOL GetCharWidth32(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    auto dc = DC(hdc);
    if (!dc || !lpBuffer || iLast < iFirst || iLast - iFirst > 0x10FFFF)
        return FALSE;
    const Font::Realized& font = DCFont(*dc);
    for (UINT c = iFirst; c <= iLast; ++c)
        lpBuffer[c - iFirst] = ToLogicalX(*dc, font.symbol ? font.em : font.advance(c));
    return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) { return GetCharWidth32(hdc, iFirst, iLast, lpBuffer); }

BOOL GetCharABCWidths(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    auto dc = DC(hdc);
    if (!dc || !lpABC || wLast < wFirst || wLast - wFirst > 0x10FFFF)
        return FALSE;
    const Font::Realized& font = DCFont(*dc);
    for (UINT c = wFirst; c <= wLast; ++c) {
        ABC& abc = lpABC[c - wFirst];
        if (font.symbol) {
            abc = ABC{0, UINT(font.em), 0};
            continue;
        }
        const QChar ch = c < 0x10000 ? QChar(char16_t(c)) : QChar(0xFFFD);
        const int advance = font.advance(c);
        abc.abcA = font.metrics->leftBearing(ch);
        abc.abcC = font.metrics->rightBearing(ch);
        abc.abcB = UINT(std::max(0, advance - abc.abcA - abc.abcC));
    }
    return TRUE;
}

int GetTextFace(HDC hdc, int c, LPSTR lpName)
{
    auto dc = DC(hdc);
    if (!dc)
        return 0;
    const QByteArray face = DCFont(*dc).face.toUtf8();
    if (!lpName)
        return int(face.size()) + 1;
    if (c <= 0)
        return 0;
    const int n = std::min(int(face.size()), c - 1);
    std::memcpy(lpName, face.constData(), size_t(n));
    lpName[n] = 0;
    return n + 1;
}
