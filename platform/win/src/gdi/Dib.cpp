// The DIB calls: DIB sections, and pixels moved between DIBs and bitmaps or
// devices. Scan lines are counted in the DIB's own order: from the bottom for
// bottom-up DIBs, from the top for top-down ones.
#include "gdi/Bitmap.h"
#include "gdi/Blit.h"
#include "gdi/DeviceContext.h"
#include "gdi/DibFormat.h"

#include <cstring>

using namespace gdi;

namespace {

std::shared_ptr<DeviceContext> OptionalDC(HDC hdc) { return hdc ? LookupDC(hdc) : nullptr; }

const Palette* PaletteOf(const std::shared_ptr<DeviceContext>& dc) { return dc ? dc->state.palette.get() : nullptr; }

// The colours a bitmap of `bpp` bits reports when asked for a paletted DIB.
std::vector<QRgb> DefaultColors(int bpp, const Bitmap& bitmap)
{
    if (bitmap.isDibSection() && bitmap.dib()->layout.bpp == bpp)
        return bitmap.dib()->layout.colors;
    return DefaultColorTable(bpp);
}

// Where the colour table of a BITMAPINFO starts.
size_t TableOffset(const BITMAPINFOHEADER& h)
{
    size_t offset = h.biSize;
    if (h.biSize == sizeof(BITMAPINFOHEADER) && (h.biCompression == BI_BITFIELDS))
        offset += 12;
    return offset;
}

// A DIB decoded top-down, for drawing: in place for 32-bit pixels, which
// only need flipping for bottom-up rows (done by reading them mirrored).
struct DecodedDib {
    QImage image;
    bool flipped = false; // image row 0 is the DIB's bottom row
    DibLayout layout;
};

bool Decode(const void* bits, const BITMAPINFO* bmi, UINT usage, const Palette* palette, DecodedDib& out)
{
    if (!bits || !bmi || !ParseDibHeader(bmi, usage, palette, out.layout)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const DibLayout& l = out.layout;
    if (l.bpp == 32 && l.compression == BI_RGB) {
        out.image = QImage(static_cast<const uchar*>(bits), l.width, l.height, qsizetype(l.stride),
                           QImage::Format_RGB32);
        out.flipped = !l.topDown;
        return true;
    }
    if (!DecodeDib(l, static_cast<const uint8_t*>(bits), l.compression == BI_RGB || l.compression == BI_BITFIELDS
                                                             ? l.imageSize()
                                                             : bmi->bmiHeader.biSizeImage,
                   out.image)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

} // namespace

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset)
{
    if (ppvBits)
        *ppvBits = nullptr;
    DibLayout layout;
    QString error;
    if (hSection || !pbmi || !ParseDibHeader(pbmi, usage, PaletteOf(OptionalDC(hdc)), layout, &error) ||
        (layout.compression != BI_RGB && layout.compression != BI_BITFIELDS &&
         layout.compression != BI_ALPHABITFIELDS)) {
        SetLastError(hSection ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    DescribeDib(layout, header);
    if (pbmi->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER)) {
        header.biXPelsPerMeter = pbmi->bmiHeader.biXPelsPerMeter;
        header.biYPelsPerMeter = pbmi->bmiHeader.biYPelsPerMeter;
        header.biClrUsed = pbmi->bmiHeader.biClrUsed;
        header.biClrImportant = pbmi->bmiHeader.biClrImportant;
    }
    auto bitmap = std::make_shared<Bitmap>(layout, header);
    if (!bitmap->dibBits()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (ppvBits)
        *ppvBits = bitmap->dibBits();
    return static_cast<HBITMAP>(AddObject(bitmap));
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage)
{
    auto bitmap = Lookup<Bitmap>(hbm);
    if (!bitmap || !lpbmi || lpbmi->bmiHeader.biSize < sizeof(BITMAPCOREHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0; // core headers are only read, never filled
    const int width = bitmap->width(), height = bitmap->height();
    if (!lpvBits && h.biBitCount == 0) {
        // Describe the bitmap's own format.
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = WORD(bitmap->bitsPerPixel());
        h.biCompression = BI_RGB;
        if (bitmap->isDibSection()) {
            h.biCompression = bitmap->dib()->header.biCompression;
            if (!bitmap->dib()->layout.topDown)
                h.biHeight = height;
        }
        h.biSizeImage = DWORD(DibStride(width, h.biBitCount) * height);
        h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
        h.biClrUsed = h.biClrImportant = 0;
        return 1;
    }
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The requested layout at the bitmap's size.
    DibLayout l;
    l.width = width;
    l.height = height;
    l.bpp = h.biBitCount;
    l.topDown = h.biHeight < 0;
    l.compression = h.biCompression;
    l.stride = DibStride(width, l.bpp);
    if (l.bpp == 16) {
        if (h.biCompression == BI_BITFIELDS) {
            std::memcpy(l.masks, reinterpret_cast<uint8_t*>(lpbmi) + h.biSize, 12);
        } else {
            l.masks[0] = 0x7C00;
            l.masks[1] = 0x03E0;
            l.masks[2] = 0x001F;
        }
    } else if (l.bpp == 32) {
        if (h.biCompression == BI_BITFIELDS) {
            std::memcpy(l.masks, reinterpret_cast<uint8_t*>(lpbmi) + h.biSize, 12);
        } else {
            l.masks[0] = 0xFF0000;
            l.masks[1] = 0xFF00;
            l.masks[2] = 0xFF;
        }
    }
    if (l.isPaletted()) {
        l.colors = DefaultColors(l.bpp, *bitmap);
        uint8_t* table = reinterpret_cast<uint8_t*>(lpbmi) + TableOffset(h);
        for (size_t i = 0; i < l.colors.size(); ++i) {
            if (usage == DIB_PAL_COLORS) {
                const WORD index = WORD(i);
                std::memcpy(table + 2 * i, &index, 2);
            } else {
                const RGBQUAD q{BYTE(qBlue(l.colors[i])), BYTE(qGreen(l.colors[i])), BYTE(qRed(l.colors[i])), 0};
                std::memcpy(table + 4 * i, &q, 4);
            }
        }
        h.biClrUsed = 0;
    }
    h.biWidth = width;
    h.biSizeImage = DWORD(l.imageSize());
    if (!lpvBits)
        return 1;
    if (start >= UINT(height))
        return 0;
    const int lines = int(std::min<UINT>(cLines, UINT(height) - start));
    const QImage& image = bitmap->image();
    QImage band(width, lines, QImage::Format_RGB32);
    for (int k = 0; k < lines; ++k) {
        const int line = int(start) + k;
        const int y = l.topDown ? line : height - 1 - line;
        std::memcpy(band.scanLine(k), image.constScanLine(y), size_t(width) * 4);
    }
    if (bitmap->isMonochrome() && l.bpp > 1) {
        // Monochrome pixels read as black and white.
        for (int k = 0; k < lines; ++k) {
            auto* line = reinterpret_cast<QRgb*>(band.scanLine(k));
            for (int x = 0; x < width; ++x)
                line[x] = (line[x] & 0xFFFFFF) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    DibLayout rows = l;
    rows.height = lines;
    rows.topDown = true;
    EncodeDibRows(rows, band, static_cast<uint8_t*>(lpvBits), 0, lines);
    return lines;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    auto bitmap = Lookup<Bitmap>(hbm);
    DibLayout l;
    if (!bitmap || !lpBits || !lpbmi || !ParseDibHeader(lpbmi, ColorUse, PaletteOf(OptionalDC(hdc)), l)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    QImage& image = bitmap->image();
    const int width = std::min(bitmap->width(), l.width);
    int lines = 0;
    if (l.compression == BI_RLE4 || l.compression == BI_RLE8) {
        QImage decoded;
        if (!DecodeDib(l, static_cast<const uint8_t*>(lpBits), lpbmi->bmiHeader.biSizeImage, decoded))
            return 0;
        lines = std::min(l.height, bitmap->height());
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(bitmap->height() - lines + y),
                        decoded.constScanLine(decoded.height() - lines + y), size_t(width) * 4);
    } else {
        if (start >= UINT(l.height))
            return 0;
        lines = int(std::min<UINT>(cLines, UINT(l.height) - start));
        DibLayout rows = l;
        rows.height = lines;
        rows.topDown = true;
        QImage band(l.width, lines, QImage::Format_RGB32);
        DecodeDibRows(rows, static_cast<const uint8_t*>(lpBits), 0, lines, band);
        const int height = bitmap->height();
        for (int k = 0; k < lines; ++k) {
            const int line = int(start) + k;
            const int y = l.topDown ? line : height - 1 - line;
            if (y < 0 || y >= height)
                continue;
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* src = reinterpret_cast<const QRgb*>(band.constScanLine(k));
            for (int x = 0; x < width; ++x) {
                QRgb p = src[x];
                if (bitmap->isMonochrome())
                    p = NearestColorIndex({qRgb(0, 0, 0), qRgb(255, 255, 255)}, p) ? 0xFFFFFFu : 0u;
                else if (l.bpp != 32)
                    p &= 0xFFFFFF;
                dst[x] = p;
            }
        }
    }
    bitmap->commit(QRect(0, 0, bitmap->width(), bitmap->height()));
    return lines;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop)
{
    auto dc = LookupDC(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DecodedDib dib;
    if (!Decode(lpBits, lpbmi, iUsage, dc->state.palette.get(), dib))
        return 0;
    const int height = dib.layout.height;
    // A bottom-up DIB counts ySrc from its bottom edge.
    const int srcTop = dib.layout.topDown ? std::min(ySrc, ySrc + SrcHeight) : height - std::max(ySrc, ySrc + SrcHeight);
    BlitSource source;
    source.image = &dib.image;
    const int srcLeft = std::min(xSrc, xSrc + SrcWidth);
    source.rect = QRect(srcLeft, dib.flipped ? height - srcTop - std::abs(SrcHeight) : srcTop, std::abs(SrcWidth),
                        std::abs(SrcHeight));
    source.mirrorX = SrcWidth < 0;
    source.mirrorY = (SrcHeight < 0) != dib.flipped;
    source.background = dc->devicePixel(dc->state.bkColor);
    const QPoint a = dc->toDevice(xDest, yDest), b = dc->toDevice(xDest + DestWidth, yDest + DestHeight);
    if (b.x() < a.x())
        source.mirrorX = !source.mirrorX;
    if (b.y() < a.y())
        source.mirrorY = !source.mirrorY;
    // A mirrored stretch starts at the pixel of its corner, as StretchBlt does.
    const int sx = b.x() < a.x() ? 1 : 0, sy = b.y() < a.y() ? 1 : 0;
    const QRect dest = ToQRect(std::min(a.x(), b.x()) + sx, std::min(a.y(), b.y()) + sy, std::max(a.x(), b.x()) + sx,
                               std::max(a.y(), b.y()) + sy);
    if (!BlitToDC(*dc, dest, &source, rop))
        return 0;
    return std::abs(SrcHeight);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                      UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    auto dc = LookupDC(hdc);
    DibLayout full;
    if (!dc || !lpvBits || !lpbmi || !ParseDibHeader(lpbmi, ColorUse, dc->state.palette.get(), full) ||
        full.compression == BI_RLE4 || full.compression == BI_RLE8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int height = full.height;
    if (StartScan >= UINT(height) || cLines == 0)
        return 0;
    const int lines = int(std::min<UINT>(cLines, UINT(height) - StartScan));
    // The band of scan lines given, decoded top-down, and where it lies in
    // the whole DIB (top-down rows).
    DibLayout band = full;
    band.height = lines;
    QImage bandImage(full.width, lines, QImage::Format_RGB32);
    DecodeDibRows(band, static_cast<const uint8_t*>(lpvBits), 0, lines, bandImage);
    const int bandTop = full.topDown ? int(StartScan) : height - int(StartScan) - lines;
    const int srcTop = full.topDown ? ySrc : height - ySrc - int(h);
    BlitSource source;
    source.image = &bandImage;
    source.rect = QRect(xSrc, srcTop - bandTop, int(w), int(h));
    source.background = dc->devicePixel(dc->state.bkColor);
    const QPoint origin = dc->toDevice(xDest, yDest);
    // Rows of the source rectangle outside the band are not drawn.
    const QRect bandRows(0, 0, full.width, lines);
    const QRect visible = source.rect & bandRows;
    if (visible.isEmpty())
        return lines;
    const QRect dest(origin + (visible.topLeft() - source.rect.topLeft()), visible.size());
    source.rect = visible;
    BlitToDC(*dc, dest, &source, SRCCOPY);
    return lines;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT iUsage)
{
    if (!pbmih) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LONG width = pbmih->biWidth, height = pbmih->biHeight;
    if (pbmih->biSize == sizeof(BITMAPCOREHEADER)) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(pbmih);
        width = core->bcWidth;
        height = core->bcHeight;
    }
    height = height < 0 ? -height : height;
    auto dc = OptionalDC(hdc);
    HBITMAP hbm = (dc && dc->isMonochrome()) || !hdc ? CreateBitmap(width, height, 1, 1, nullptr)
                                                     : CreateCompatibleBitmap(hdc, width, height);
    if (hbm && (flInit & CBM_INIT) && pjBits && pbmi)
        SetDIBits(hdc, hbm, 0, UINT(height), pjBits, pbmi, iUsage);
    return hbm;
}

UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq)
{
    auto dc = LookupDC(hdc);
    if (!dc || dc->kind() != DcKind::Memory || !dc->state.bitmap->isDibSection() || !prgbq)
        return 0;
    const auto& colors = dc->state.bitmap->dib()->layout.colors;
    UINT n = 0;
    for (; n < cEntries && iStart + n < colors.size(); ++n) {
        const QRgb c = colors[iStart + n];
        prgbq[n] = RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0};
    }
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq)
{
    auto dc = LookupDC(hdc);
    if (!dc || dc->kind() != DcKind::Memory || !dc->state.bitmap->isDibSection() || !prgbq)
        return 0;
    Bitmap& bitmap = *dc->state.bitmap;
    const size_t size = bitmap.dib()->layout.colors.size();
    const UINT n = iStart < size ? UINT(std::min<size_t>(cEntries, size - iStart)) : 0;
    bitmap.setColorTable(iStart, n, prgbq);
    return n;
}
