#include "gdi/DibFormat.h"

#include "gdi/DrawObjects.h"

#include <bit>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace gdi {

namespace {

template <class T>
T Read(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

bool Fail(QString* error, const char* reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return false;
}

struct Channel {
    DWORD mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Channel(DWORD m) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
        }
    }
    int extract(uint32_t px) const
    {
        if (!mask)
            return 0;
        const uint32_t v = (px & mask) >> shift;
        if (bits >= 8)
            return int(v >> (bits - 8));
        const uint32_t max = (1u << bits) - 1;
        return int((v * 255 + max / 2) / max);
    }
    uint32_t pack(int c8) const
    {
        if (!mask)
            return 0;
        const uint32_t v = bits >= 8 ? uint32_t(c8) << (bits - 8) : uint32_t(c8) >> (8 - bits);
        return (v << shift) & mask;
    }
};

} // namespace

bool DibLayout::matchesRgb32() const
{
    if (bpp != 32 || !topDown)
        return false;
    return compression == BI_RGB ||
           ((compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) && masks[0] == 0xFF0000 &&
            masks[1] == 0xFF00 && masks[2] == 0xFF);
}

bool ParseDibHeader(const void* info, UINT usage, const Palette* palette, DibLayout& out, QString* error,
                    size_t available)
{
    if (!info)
        return Fail(error, "no bitmap header");
    const auto* p = static_cast<const uint8_t*>(info);
    auto fits = [&](size_t n) { return available == 0 || n <= available; };
    if (!fits(4))
        return Fail(error, "truncated bitmap header");
    const DWORD size = Read<DWORD>(p);
    DibLayout l;
    size_t colorCount = 0;
    size_t colorEntrySize = 4;
    size_t tableOffset = size;
    if (size == sizeof(BITMAPCOREHEADER)) {
        if (!fits(size))
            return Fail(error, "truncated bitmap header");
        const auto h = Read<BITMAPCOREHEADER>(p);
        l.width = h.bcWidth;
        l.height = h.bcHeight;
        l.bpp = h.bcBitCount;
        colorEntrySize = 3;
        colorCount = l.bpp <= 8 ? size_t(1) << l.bpp : 0;
    } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 1024) {
        if (!fits(size))
            return Fail(error, "truncated bitmap header");
        const auto h = Read<BITMAPINFOHEADER>(p);
        if (h.biHeight == INT_MIN)
            return Fail(error, "bad bitmap height");
        l.width = h.biWidth;
        l.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        l.topDown = h.biHeight < 0;
        l.bpp = h.biBitCount;
        l.compression = h.biCompression;
        if (l.compression == BI_BITFIELDS || l.compression == BI_ALPHABITFIELDS) {
            const size_t maskCount = l.compression == BI_ALPHABITFIELDS ? 4 : 3;
            if (size >= 40 + 4 * maskCount) {
                for (size_t i = 0; i < maskCount; ++i)
                    l.masks[i] = Read<DWORD>(p + 40 + 4 * i);
                if (size >= 56)
                    l.masks[3] = Read<DWORD>(p + 52);
            } else {
                if (!fits(size + 4 * maskCount))
                    return Fail(error, "truncated colour masks");
                for (size_t i = 0; i < maskCount; ++i)
                    l.masks[i] = Read<DWORD>(p + size + 4 * i);
                tableOffset += 4 * maskCount;
            }
        } else if (size >= 56 && l.bpp == 32) {
            l.masks[3] = 0; // BI_RGB: the fourth byte is kept as is
        }
        if (l.bpp <= 8)
            colorCount = h.biClrUsed ? h.biClrUsed : size_t(1) << l.bpp;
        else
            colorCount = h.biClrUsed; // an optimisation table: skipped
        if (colorCount > 256 && l.bpp <= 8)
            return Fail(error, "bad colour count");
        if (colorCount > 65536)
            return Fail(error, "bad colour count");
    } else {
        return Fail(error, "unknown bitmap header");
    }

    if (l.width <= 0 || l.height <= 0 || l.width > 65535 || l.height > 65535 ||
        int64_t(l.width) * l.height > (int64_t(1) << 28))
        return Fail(error, "bad bitmap size");
    switch (l.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Fail(error, "bad bit count");
    }
    switch (l.compression) {
    case BI_RGB: break;
    case BI_RLE8: if (l.bpp != 8 || l.topDown) return Fail(error, "bad RLE8 bitmap"); break;
    case BI_RLE4: if (l.bpp != 4 || l.topDown) return Fail(error, "bad RLE4 bitmap"); break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
        if (l.bpp != 16 && l.bpp != 32)
            return Fail(error, "bit fields need 16 or 32 bits");
        break;
    default: return Fail(error, "unsupported compression");
    }
    if (l.compression == BI_RGB) {
        if (l.bpp == 16) {
            l.masks[0] = 0x7C00;
            l.masks[1] = 0x03E0;
            l.masks[2] = 0x001F;
        } else if (l.bpp == 32) {
            l.masks[0] = 0xFF0000;
            l.masks[1] = 0x00FF00;
            l.masks[2] = 0x0000FF;
        }
    }

    const size_t entry = usage == DIB_PAL_COLORS ? 2 : colorEntrySize;
    const size_t tableBytes = colorCount * entry;
    if (!fits(tableOffset + tableBytes))
        return Fail(error, "truncated colour table");
    if (l.bpp <= 8) {
        l.colors.resize(colorCount);
        for (size_t i = 0; i < colorCount; ++i) {
            const uint8_t* c = p + tableOffset + i * entry;
            if (usage == DIB_PAL_COLORS) {
                const WORD index = Read<WORD>(c);
                const auto& entries = palette ? palette->entries : DefaultPaletteEntries();
                const PALETTEENTRY e = index < entries.size() ? entries[index] : PALETTEENTRY{0, 0, 0, 0};
                l.colors[i] = qRgb(e.peRed, e.peGreen, e.peBlue);
            } else {
                l.colors[i] = qRgb(c[2], c[1], c[0]);
            }
        }
    }
    l.stride = DibStride(l.width, l.bpp);
    l.headerSize = tableOffset + tableBytes;
    out = std::move(l);
    return true;
}

void DecodeDibRows(const DibLayout& l, const uint8_t* bits, int y0, int y1, QImage& out)
{
    const Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]), a(l.masks[3]);
    const size_t ncolors = l.colors.size();
    auto color = [&](unsigned index) -> QRgb { return index < ncolors ? l.colors[index] : 0xFF000000u; };
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = bits + size_t(l.memoryRow(y)) * l.stride;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        switch (l.bpp) {
        case 1:
            for (int x = 0; x < l.width; ++x)
                dst[x] = color((src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < l.width; ++x)
                dst[x] = color((x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4));
            break;
        case 8:
            for (int x = 0; x < l.width; ++x)
                dst[x] = color(src[x]);
            break;
        case 16:
            for (int x = 0; x < l.width; ++x) {
                const uint32_t px = Read<WORD>(src + 2 * x);
                dst[x] = qRgb(r.extract(px), g.extract(px), b.extract(px));
            }
            break;
        case 24:
            for (int x = 0; x < l.width; ++x)
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            if (l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF &&
                (l.masks[3] == 0 || l.masks[3] == 0xFF000000u)) {
                std::memcpy(dst, src, size_t(l.width) * 4);
            } else {
                for (int x = 0; x < l.width; ++x) {
                    const uint32_t px = Read<DWORD>(src + 4 * x);
                    dst[x] = qRgba(r.extract(px), g.extract(px), b.extract(px), l.masks[3] ? a.extract(px) : 0);
                }
            }
            break;
        }
    }
}

void EncodeDibRows(const DibLayout& l, const QImage& image, uint8_t* bits, int y0, int y1)
{
    const Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]), a(l.masks[3]);
    std::unordered_map<QRgb, int> cache;
    auto index = [&](QRgb px) {
        px |= 0xFF000000u;
        auto it = cache.find(px);
        if (it != cache.end())
            return it->second;
        const int i = NearestColorIndex(l.colors, px);
        cache.emplace(px, i);
        return i;
    };
    for (int y = y0; y < y1; ++y) {
        uint8_t* dst = bits + size_t(l.memoryRow(y)) * l.stride;
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        switch (l.bpp) {
        case 1:
            std::memset(dst, 0, (size_t(l.width) + 7) / 8);
            for (int x = 0; x < l.width; ++x)
                if (index(src[x]) & 1)
                    dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
            break;
        case 4:
            for (int x = 0; x < l.width; ++x) {
                const int i = index(src[x]) & 0x0F;
                uint8_t& byte = dst[x >> 1];
                byte = (x & 1) ? uint8_t((byte & 0xF0) | i) : uint8_t((byte & 0x0F) | (i << 4));
            }
            break;
        case 8:
            for (int x = 0; x < l.width; ++x)
                dst[x] = uint8_t(index(src[x]));
            break;
        case 16:
            for (int x = 0; x < l.width; ++x) {
                const QRgb px = src[x];
                const WORD v = WORD(r.pack(qRed(px)) | g.pack(qGreen(px)) | b.pack(qBlue(px)));
                std::memcpy(dst + 2 * x, &v, 2);
            }
            break;
        case 24:
            for (int x = 0; x < l.width; ++x) {
                dst[3 * x] = uint8_t(qBlue(src[x]));
                dst[3 * x + 1] = uint8_t(qGreen(src[x]));
                dst[3 * x + 2] = uint8_t(qRed(src[x]));
            }
            break;
        case 32:
            if (l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF &&
                (l.masks[3] == 0 || l.masks[3] == 0xFF000000u)) {
                std::memcpy(dst, src, size_t(l.width) * 4);
            } else {
                for (int x = 0; x < l.width; ++x) {
                    const QRgb px = src[x];
                    const DWORD v = r.pack(qRed(px)) | g.pack(qGreen(px)) | b.pack(qBlue(px)) | a.pack(qAlpha(px));
                    std::memcpy(dst + 4 * x, &v, 4);
                }
            }
            break;
        }
    }
}

namespace {

// Run-length encoded 4- and 8-bit bitmaps, bottom-up. Pixels the runs skip
// stay index 0.
bool DecodeRle(const DibLayout& l, const uint8_t* bits, size_t size, QImage& out)
{
    std::vector<uint8_t> indexes(size_t(l.width) * l.height, 0);
    int x = 0, row = 0; // row counted from the bottom
    size_t i = 0;
    auto put = [&](int value) {
        if (x < l.width && row < l.height)
            indexes[size_t(row) * l.width + x] = uint8_t(value);
        ++x;
    };
    while (i + 2 <= size) {
        const uint8_t count = bits[i], value = bits[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(l.bpp == 8 ? value : ((k & 1) ? value & 0x0F : value >> 4));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 2 > size)
                return false;
            x += bits[i];
            row += bits[i + 1];
            i += 2;
        } else { // absolute run
            const size_t bytes = l.bpp == 8 ? value : (size_t(value) + 1) / 2;
            if (i + bytes > size)
                return false;
            for (int k = 0; k < value; ++k)
                put(l.bpp == 8 ? bits[i + k] : ((k & 1) ? bits[i + k / 2] & 0x0F : bits[i + k / 2] >> 4));
            i += (bytes + 1) & ~size_t(1);
        }
        if (row >= l.height)
            break;
    }
    const size_t ncolors = l.colors.size();
    for (int y = 0; y < l.height; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uint8_t* src = &indexes[size_t(l.height - 1 - y) * l.width];
        for (int px = 0; px < l.width; ++px)
            dst[px] = src[px] < ncolors ? l.colors[src[px]] : 0xFF000000u;
    }
    return true;
}

} // namespace

bool DecodeDib(const DibLayout& layout, const uint8_t* bits, size_t bitsSize, QImage& out)
{
    if (!bits)
        return false;
    out = QImage(layout.width, layout.height, QImage::Format_RGB32);
    if (out.isNull())
        return false;
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4)
        return DecodeRle(layout, bits, bitsSize, out);
    if (bitsSize < layout.imageSize())
        return false;
    DecodeDibRows(layout, bits, 0, layout.height, out);
    return true;
}

void DescribeDib(const DibLayout& l, BITMAPINFOHEADER& h)
{
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = l.width;
    h.biHeight = l.topDown ? -l.height : l.height;
    h.biPlanes = 1;
    h.biBitCount = WORD(l.bpp);
    h.biCompression = l.compression == BI_ALPHABITFIELDS ? BI_BITFIELDS : l.compression;
    h.biSizeImage = DWORD(l.imageSize());
    h.biXPelsPerMeter = 0;
    h.biYPelsPerMeter = 0;
    h.biClrUsed = l.isPaletted() ? DWORD(l.colors.size()) : 0;
    h.biClrImportant = 0;
}

std::vector<QRgb> DefaultColorTable(int bpp)
{
    std::vector<QRgb> colors;
    if (bpp == 1) {
        colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (bpp == 4) {
        static const QRgb vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                     0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (QRgb c : vga)
            colors.push_back(c | 0xFF000000u);
    } else if (bpp == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colors.push_back(qRgb(r * 51, g * 51, b * 51));
        for (int i = 0; colors.size() < 256; ++i)
            colors.push_back(qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39));
    }
    return colors;
}

int NearestColorIndex(const std::vector<QRgb>& colors, QRgb color)
{
    int best = 0;
    long bestDistance = LONG_MAX;
    for (size_t i = 0; i < colors.size(); ++i) {
        const long dr = long(qRed(colors[i])) - qRed(color);
        const long dg = long(qGreen(colors[i])) - qGreen(color);
        const long db = long(qBlue(colors[i])) - qBlue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace gdi
