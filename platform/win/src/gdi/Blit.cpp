#include "gdi/Blit.h"

#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/SpanPainter.h"
#include "gdi/VectorPaint.h"

#include <cmath>
#include <cstring>
#include <functional>

using namespace gdi;

namespace {

enum class Combine { Rop, Transparent, Alpha };

struct BlitMode {
    Combine combine = Combine::Rop;
    uint32_t transparent = 0;   // Transparent: the source colour left out
    BLENDFUNCTION blend{};      // Alpha
};

inline int Mod(int a, int n)
{
    const int m = a % n;
    return m < 0 ? m + n : m;
}

// For each destination offset, the first and one-past-last source offsets
// that map onto it (nearest neighbour: a single source pixel).
void SourceSteps(int destLength, int sourceLength, bool mirror, bool combineRuns, std::vector<int>& first,
                 std::vector<int>& last)
{
    first.resize(size_t(destLength));
    last.resize(size_t(destLength));
    for (int i = 0; i < destLength; ++i) {
        int a, b;
        if (combineRuns && sourceLength > destLength) {
            a = int(int64_t(i) * sourceLength / destLength);
            b = std::max(a + 1, int(int64_t(i + 1) * sourceLength / destLength));
        } else {
            a = int((int64_t(2 * i + 1) * sourceLength) / (2 * int64_t(destLength)));
            b = a + 1;
        }
        if (mirror) {
            const int ma = sourceLength - b, mb = sourceLength - a;
            a = ma;
            b = mb;
        }
        first[size_t(i)] = a;
        last[size_t(i)] = b;
    }
}

bool VectorBlit(DeviceContext& dc, const QRect& dest, const BlitSource* source, DWORD rop, const BlitMode& mode)
{
    QPainter* p = BeginVector(dc);
    if (!p)
        return true;
    p->setRenderHint(QPainter::SmoothPixmapTransform, dc.state.stretchMode == HALFTONE);
    const uint8_t code = RopIndex(rop);
    // Paper has no destination pixels to read: the common operations map onto
    // the blend modes that a PDF carries; others draw as a copy.
    switch (code) {
    case 0x88: p->setCompositionMode(QPainter::CompositionMode_Multiply); break;
    case 0xEE: p->setCompositionMode(QPainter::CompositionMode_Lighten); break;
    case 0x66:
    case 0x5A:
    case 0x55: p->setCompositionMode(QPainter::CompositionMode_Difference); break;
    default: break;
    }
    if (!source || !RopUsesSource(code)) {
        QBrush brush = code == 0x00 ? QBrush(Qt::black) : code == 0xFF || code == 0x55 ? QBrush(Qt::white)
                                                                                       : VectorBrush(dc, *dc.state.brush);
        p->fillRect(dest, brush);
        EndVector(p);
        return true;
    }
    QImage image = source->image->copy(source->rect).convertToFormat(
        mode.combine == Combine::Alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (source->monochrome) {
        const QRgb zero = VectorColor(dc, dc.state.textColor).rgb(), one = VectorColor(dc, dc.state.bkColor).rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) ? one : zero;
        }
    }
    if (code == 0x33 || code == 0x11)
        image.invertPixels();
    if (mode.combine == Combine::Transparent) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mode.transparent)
                    line[x] = 0;
        }
    }
    if (mode.combine == Combine::Alpha) {
        if (!(mode.blend.AlphaFormat & AC_SRC_ALPHA)) {
            image = source->image->copy(source->rect).convertToFormat(QImage::Format_RGB32);
        } else {
            // The program's pixels are premultiplied already.
            image = source->image->copy(source->rect);
            image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        }
        p->setOpacity(mode.blend.SourceConstantAlpha / 255.0);
    }
    image = image.mirrored(source->mirrorX, source->mirrorY);
    p->drawImage(QRectF(dest), image);
    EndVector(p);
    return true;
}

// What one blit computes on the way, kept per thread between blits.
struct BlitScratch {
    raster::Spans rect;   // the destination as spans
    raster::Spans spans;  // ...inside the clip
    std::vector<int> xFirst, xLast, yFirst, yLast;
};

bool BlitRaster(DeviceContext& dc, const QRect& dest, const BlitSource* source, DWORD rop, const QImage* mask,
                QPoint maskOrigin, DWORD backRop, const BlitMode& mode)
{
    if (dest.isEmpty())
        return true;
    if (dc.isVector())
        return VectorBlit(dc, dest, source, rop, mode);
    RasterDraw draw(dc);
    if (!draw)
        return true;
    const uint8_t fore = RopIndex(rop), back = mask ? RopIndex(backRop) : fore;
    const bool useSource = source && (mode.combine != Combine::Rop || RopUsesSource(fore) || RopUsesSource(back));
    Ink pattern;
    if (!BrushInk(dc, *dc.state.brush, R2_COPYPEN, pattern))
        pattern = Ink();
    const Tile* tile = pattern.tile.get();

    // The buffers live on between blits of this thread (a blit never runs
    // inside another), so that drawing allocates nothing once they grew.
    thread_local BlitScratch scratch;
    scratch.rect.clear();
    raster::Append(scratch.rect, dest, draw.limit());
    dc.clipBands().clipInto(scratch.rect, scratch.spans);
    const raster::Spans& destSpans = scratch.spans;
    if (destSpans.empty())
        return true;

    QImage& image = draw.image();
    const QPoint off = dc.imageOffset();
    const bool destMono = dc.isMonochrome();
    const uint32_t alpha = dc.alphaBits();
    const uint32_t textPixel = dc.devicePixel(dc.state.textColor), bkPixel = dc.devicePixel(dc.state.bkColor);

    // The source, as pixels of the destination's kind.
    QImage ownSource;
    const QImage* src = nullptr;
    QRect srcRect;
    std::vector<int>& xFirst = scratch.xFirst;
    std::vector<int>& xLast = scratch.xLast;
    std::vector<int>& yFirst = scratch.yFirst;
    std::vector<int>& yLast = scratch.yLast;
    bool combineRuns = false, andRuns = true;
    if (useSource) {
        src = source->image;
        srcRect = source->rect;
        if (src->constBits() == image.constBits() || src->cacheKey() == image.cacheKey()) {
            ownSource = src->copy(srcRect); // overlapping copies read the pixels before the call
            src = &ownSource;
            srcRect.moveTo(0, 0);
        }
        if (dc.state.stretchMode == HALFTONE && (srcRect.size() != dest.size()) && mode.combine != Combine::Transparent) {
            ownSource = src->copy(srcRect).scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            src = &ownSource;
            srcRect = QRect(QPoint(0, 0), dest.size());
        }
        combineRuns = dc.state.stretchMode == BLACKONWHITE || dc.state.stretchMode == WHITEONBLACK;
        andRuns = dc.state.stretchMode == BLACKONWHITE;
        SourceSteps(dest.width(), srcRect.width(), source->mirrorX, combineRuns, xFirst, xLast);
        SourceSteps(dest.height(), srcRect.height(), source->mirrorY, combineRuns, yFirst, yLast);
    }
    const QRect srcBounds = src ? src->rect() : QRect();
    auto convert = [&](uint32_t s) -> uint32_t {
        if (source->monochrome && !destMono)
            return (s & 0xFFFFFF) ? bkPixel : textPixel;
        if (!source->monochrome && destMono)
            return (s & 0xFFFFFF) == (source->background & 0xFFFFFF) ? 0xFFFFFFu : 0u;
        return s;
    };
    const bool plainCopy = useSource && mode.combine == Combine::Rop && fore == 0xCC && !mask &&
                           srcRect.size() == dest.size() && !source->mirrorX && !source->mirrorY &&
                           source->monochrome == destMono;

    QRect touched;
    for (const raster::Span& span : destSpans) {
        const int y = span.y;
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y + off.y()));
        const int j = y - dest.top();
        int sy0 = 0, sy1 = 1;
        if (useSource) {
            sy0 = srcRect.top() + yFirst[size_t(j)];
            sy1 = srcRect.top() + yLast[size_t(j)];
            if (sy0 < srcBounds.top() || sy1 - 1 > srcBounds.bottom())
                continue; // past the source: left as it is
        }
        touched |= QRect(span.x0, y, span.x1 - span.x0, 1);
        if (plainCopy) {
            const int dx = srcRect.left() - dest.left();
            const int x0 = std::max(span.x0, srcBounds.left() - dx), x1 = std::min(span.x1, srcBounds.right() + 1 - dx);
            if (x0 >= x1)
                continue;
            const auto* srow = reinterpret_cast<const uint32_t*>(src->constScanLine(sy0));
            uint32_t* d = row + x0 + off.x();
            const uint32_t* s = srow + x0 + dx;
            if (alpha) {
                for (int k = 0; k < x1 - x0; ++k)
                    d[k] = s[k] | alpha;
            } else {
                std::memcpy(d, s, size_t(x1 - x0) * 4);
            }
            continue;
        }
        const uint32_t* patRow = nullptr;
        if (tile)
            patRow = tile->pixels.data() + size_t(Mod(y - pattern.origin.y(), tile->height)) * tile->width;
        const QRgb* maskRow = nullptr;
        if (mask) {
            const int my = y - dest.top() + maskOrigin.y();
            if (my >= 0 && my < mask->height())
                maskRow = reinterpret_cast<const QRgb*>(mask->constScanLine(my));
        }
        for (int x = span.x0; x < span.x1; ++x) {
            const int i = x - dest.left();
            uint32_t s = 0;
            if (useSource) {
                const int sx0 = srcRect.left() + xFirst[size_t(i)], sx1 = srcRect.left() + xLast[size_t(i)];
                if (sx0 < srcBounds.left() || sx1 - 1 > srcBounds.right())
                    continue;
                s = reinterpret_cast<const uint32_t*>(src->constScanLine(sy0))[sx0];
                if (combineRuns && (sx1 - sx0 > 1 || sy1 - sy0 > 1)) {
                    for (int yy = sy0; yy < sy1; ++yy) {
                        const auto* line = reinterpret_cast<const uint32_t*>(src->constScanLine(yy));
                        for (int xx = sx0; xx < sx1; ++xx)
                            s = andRuns ? (s & line[xx]) : (s | line[xx]);
                    }
                }
                s = convert(s);
            }
            uint32_t& d = row[x + off.x()];
            uint32_t r;
            switch (mode.combine) {
            case Combine::Transparent:
                if ((s & 0xFFFFFF) == mode.transparent)
                    continue;
                r = s;
                break;
            case Combine::Alpha: {
                // Source pixels are premultiplied; the constant alpha scales them all.
                const int sca = mode.blend.SourceConstantAlpha;
                const int sa = (mode.blend.AlphaFormat & AC_SRC_ALPHA) ? int(s >> 24) : 255;
                const int sr = int((s >> 16) & 0xFF) * sca / 255, sg = int((s >> 8) & 0xFF) * sca / 255,
                          sb = int(s & 0xFF) * sca / 255;
                const int a = sa * sca / 255, inv = 255 - a;
                const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = int(d >> 24);
                r = uint32_t(std::min(255, a + da * inv / 255)) << 24 |
                    uint32_t(std::min(255, sr + dr * inv / 255)) << 16 |
                    uint32_t(std::min(255, sg + dg * inv / 255)) << 8 | uint32_t(std::min(255, sb + db * inv / 255));
                break;
            }
            default: {
                const uint32_t p = tile ? patRow[Mod(x - pattern.origin.x(), tile->width)] : pattern.pixel;
                uint8_t code = fore;
                if (mask) {
                    const int mx = x - dest.left() + maskOrigin.x();
                    const bool on = maskRow && mx >= 0 && mx < mask->width() && (maskRow[mx] & 0xFFFFFF);
                    code = on ? fore : back;
                }
                r = ApplyRop3(code, p, s, d);
                break;
            }
            }
            if (destMono)
                r &= 0xFFFFFF;
            else if (alpha)
                r = (r & 0xFFFFFF) | alpha;
            d = r;
        }
    }
    draw.touch(touched);
    return true;
}

std::shared_ptr<DeviceContext> DC(HDC hdc)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// A logical rectangle given by a corner and a signed size, as device pixels,
// and whether the device sees it mirrored. A mirrored stretch starts at the
// pixel of its corner (StretchBlt(x + w - 1, ..., -w) mirrors [x, x + w)).
QRect DeviceBox(DeviceContext& dc, int x, int y, int w, int h, bool& mirrorX, bool& mirrorY, bool stretch = false)
{
    const QPoint a = dc.toDevice(x, y), b = dc.toDevice(x + w, y + h);
    mirrorX = b.x() < a.x();
    mirrorY = b.y() < a.y();
    const int shiftX = stretch && mirrorX ? 1 : 0, shiftY = stretch && mirrorY ? 1 : 0;
    return ToQRect(std::min(a.x(), b.x()) + shiftX, std::min(a.y(), b.y()) + shiftY, std::max(a.x(), b.x()) + shiftX,
                   std::max(a.y(), b.y()) + shiftY);
}

bool Stretch(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
             int hSrc, DWORD rop, const BlitMode& mode)
{
    auto dst = DC(hdcDest);
    if (!dst)
        return false;
    bool dmx, dmy;
    const QRect dest = DeviceBox(*dst, xDest, yDest, wDest, hDest, dmx, dmy, true);
    const uint8_t code = RopIndex(rop);
    if (mode.combine == Combine::Rop && !RopUsesSource(code))
        return BlitRaster(*dst, dest, nullptr, rop, nullptr, QPoint(), 0, mode);
    auto src = DC(hdcSrc);
    if (!src)
        return false;
    BlitSource source;
    if (!SourceOf(*src, xSrc, ySrc, wSrc, hSrc, source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    source.mirrorX = source.mirrorX != dmx;
    source.mirrorY = source.mirrorY != dmy;
    return BlitRaster(*dst, dest, &source, rop, nullptr, QPoint(), 0, mode);
}

} // namespace

namespace gdi {

bool BlitToDC(DeviceContext& dc, const QRect& dest, const BlitSource* source, DWORD rop, const QImage* mask,
              QPoint maskOrigin, DWORD backRop)
{
    return BlitRaster(dc, dest, source, rop, mask, maskOrigin, backRop, BlitMode());
}

bool AlphaBlitToDC(DeviceContext& dc, const QRect& dest, const BlitSource& source, BLENDFUNCTION blend)
{
    BlitMode mode;
    mode.combine = Combine::Alpha;
    mode.blend = blend;
    return BlitRaster(dc, dest, &source, SRCCOPY, nullptr, QPoint(), 0, mode);
}

bool SourceOf(DeviceContext& dc, int x, int y, int w, int h, BlitSource& out)
{
    if (dc.isVector() || dc.kind() == DcKind::Info)
        return false;
    QImage* image = dc.beginRaster();
    if (!image)
        return false;
    bool mx, my;
    const QRect device = DeviceBox(dc, x, y, w, h, mx, my, true);
    out.image = image;
    out.rect = device.translated(dc.imageOffset());
    out.mirrorX = mx;
    out.mirrorY = my;
    out.monochrome = dc.isMonochrome();
    out.background = dc.devicePixel(dc.state.bkColor);
    return !out.rect.isEmpty();
}

} // namespace gdi

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    return Stretch(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop, BlitMode());
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    return Stretch(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop, BlitMode());
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    if (RopUsesSource(RopIndex(rop))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool mx, my;
    return BlitRaster(*dc, DeviceBox(*dc, x, y, w, h, mx, my), nullptr, rop, nullptr, QPoint(), 0, BlitMode());
}

BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
             HBITMAP hbmMask, int xMask, int yMask, DWORD rop)
{
    if (!hbmMask)
        return BitBlt(hdcDest, xDest, yDest, width, height, hdcSrc, xSrc, ySrc, rop & 0x00FFFFFF);
    auto dst = DC(hdcDest);
    auto maskBitmap = Lookup<Bitmap>(hbmMask);
    if (!dst || !maskBitmap || maskBitmap->bitsPerPixel() != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD fore = rop & 0x00FF0000, back = (rop >> 8) & 0x00FF0000;
    bool mx, my;
    const QRect dest = DeviceBox(*dst, xDest, yDest, width, height, mx, my);
    QImage mask = maskBitmap->image().copy();
    const bool useSource = RopUsesSource(RopIndex(fore)) || RopUsesSource(RopIndex(back));
    BlitSource source;
    if (useSource) {
        auto src = DC(hdcSrc);
        if (!src || !SourceOf(*src, xSrc, ySrc, width, height, source))
            return FALSE;
    }
    return BlitRaster(*dst, dest, useSource ? &source : nullptr, fore, &mask, QPoint(xMask, yMask), back, BlitMode());
}

BOOL PlgBlt(HDC hdcDest, const POINT* lpPoint, HDC hdcSrc, int xSrc, int ySrc, int width, int height,
            HBITMAP hbmMask, int xMask, int yMask)
{
    auto dst = DC(hdcDest);
    auto src = DC(hdcSrc);
    if (!dst || !src || !lpPoint || width == 0 || height == 0)
        return FALSE;
    BlitSource source;
    if (!SourceOf(*src, xSrc, ySrc, width, height, source))
        return FALSE;
    std::shared_ptr<Bitmap> maskBitmap = hbmMask ? Lookup<Bitmap>(hbmMask) : nullptr;
    if (hbmMask && (!maskBitmap || maskBitmap->bitsPerPixel() != 1))
        return FALSE;
    if (dst->isVector())
        return FALSE;
    const QPointF p0 = dst->toDeviceF(lpPoint[0].x, lpPoint[0].y), p1 = dst->toDeviceF(lpPoint[1].x, lpPoint[1].y),
                  p2 = dst->toDeviceF(lpPoint[2].x, lpPoint[2].y);
    const QPointF u = p1 - p0, v = p2 - p0;
    const double det = u.x() * v.y() - u.y() * v.x();
    if (std::abs(det) < 1e-9)
        return FALSE;
    const QImage srcImage = source.image->copy(source.rect);
    const QImage mask = maskBitmap ? maskBitmap->image().copy() : QImage();
    RasterDraw draw(*dst);
    if (!draw)
        return TRUE;
    const QPointF p3 = p1 + v;
    QRectF boundsF(p0, p0);
    for (QPointF q : {p1, p2, p3})
        boundsF |= QRectF(q, q);
    raster::Spans spans;
    raster::Append(spans, boundsF.toAlignedRect(), draw.limit());
    spans = dst->clipBands().clip(spans);
    QImage& image = draw.image();
    const QPoint off = dst->imageOffset();
    const uint32_t alpha = dst->alphaBits();
    for (const raster::Span& s : spans) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(s.y + off.y()));
        for (int x = s.x0; x < s.x1; ++x) {
            const QPointF q = QPointF(x + 0.5, s.y + 0.5) - p0;
            const double a = (q.x() * v.y() - q.y() * v.x()) / det, b = (u.x() * q.y() - u.y() * q.x()) / det;
            if (a < 0 || a >= 1 || b < 0 || b >= 1)
                continue;
            const int sx = int(a * srcImage.width()), sy = int(b * srcImage.height());
            if (!mask.isNull()) {
                const int mx = xMask + sx, my = yMask + sy;
                if (mx < 0 || my < 0 || mx >= mask.width() || my >= mask.height() || !(mask.pixel(mx, my) & 0xFFFFFF))
                    continue;
            }
            row[x + off.x()] = (srcImage.pixel(sx, sy) & (alpha ? 0xFFFFFF : 0xFFFFFFFF)) | alpha;
            draw.touch(QRect(x, s.y, 1, 1));
        }
    }
    return TRUE;
}

BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent)
{
    if (wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BlitMode mode;
    mode.combine = Combine::Transparent;
    mode.transparent = RgbPixel(crTransparent & 0xFFFFFF);
    return Stretch(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc, SRCCOPY,
                   mode);
}

BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn)
{
    if (ftn.BlendOp != AC_SRC_OVER || wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto src = DC(hdcSrc);
    if (!src)
        return FALSE;
    if (src->isMonochrome()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BlitMode mode;
    mode.combine = Combine::Alpha;
    mode.blend = ftn;
    return Stretch(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc, SRCCOPY,
                   mode);
}
