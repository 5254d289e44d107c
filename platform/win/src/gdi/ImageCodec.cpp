#include "gdi/ImageCodec.h"

#include <cstring>

namespace gdi {

namespace {

bool Fail(QString* error, const char* reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return false;
}

template <class T>
T Read(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const uint8_t* data, size_t size) { return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0; }

QImage MaskFromAlpha(const QImage& argb)
{
    QImage mask(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = qAlpha(src[x]) ? 0u : 0xFFFFFFu;
    }
    return mask;
}

} // namespace

bool DecodeIconResource(const uint8_t* data, size_t size, bool isIcon, IconImage& out, QString* error)
{
    out = IconImage();
    out.isIcon = isIcon;
    if (!data)
        return Fail(error, "no image data");
    if (!isIcon) {
        if (size < 4)
            return Fail(error, "truncated cursor image");
        out.hotspot = QPoint(Read<WORD>(data), Read<WORD>(data + 2));
        data += 4;
        size -= 4;
    }
    if (IsPng(data, size)) {
        QImage png;
        if (!png.loadFromData(data, qsizetype(size), "PNG"))
            return Fail(error, "bad PNG image");
        out.color = png.convertToFormat(QImage::Format_ARGB32);
        out.hasAlpha = true;
        out.mask = MaskFromAlpha(out.color);
        out.width = png.width();
        out.height = png.height();
        return true;
    }
    // A DIB of twice the height: the XOR image, then the AND mask.
    DibLayout doubled;
    if (!ParseDibHeader(data, DIB_RGB_COLORS, nullptr, doubled, error, size))
        return false;
    if (doubled.topDown || doubled.height < 2 || (doubled.compression != BI_RGB && doubled.compression != BI_BITFIELDS))
        return Fail(error, "bad icon image header");
    DibLayout xorLayout = doubled;
    xorLayout.height = doubled.height / 2;
    const int w = xorLayout.width, h = xorLayout.height;
    DibLayout andLayout;
    andLayout.width = w;
    andLayout.height = h;
    andLayout.bpp = 1;
    andLayout.stride = DibStride(w, 1);
    andLayout.colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const size_t xorBytes = xorLayout.imageSize(), andBytes = andLayout.imageSize();
    if (doubled.headerSize + xorBytes > size)
        return Fail(error, "truncated icon image");
    const uint8_t* xorBits = data + doubled.headerSize;
    const bool haveMask = doubled.headerSize + xorBytes + andBytes <= size;
    out.width = w;
    out.height = h;
    QImage mask(w, h, QImage::Format_RGB32);
    if (haveMask)
        DecodeDibRows(andLayout, xorBits + xorBytes, 0, h, mask);
    else
        mask.fill(0u); // some files leave the mask out: everything is drawn
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] &= 0xFFFFFF;
    }
    QImage color(w, h, QImage::Format_RGB32);
    DecodeDibRows(xorLayout, xorBits, 0, h, color);
    if (xorLayout.bpp == 1) {
        // A monochrome icon: the XOR bits below the AND mask.
        out.mask = QImage(w, 2 * h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            std::memcpy(out.mask.scanLine(y), mask.constScanLine(y), size_t(w) * 4);
            auto* dst = reinterpret_cast<QRgb*>(out.mask.scanLine(h + y));
            const auto* src = reinterpret_cast<const QRgb*>(color.constScanLine(y));
            for (int x = 0; x < w; ++x)
                dst[x] = qGray(src[x]) >= 128 ? 0xFFFFFFu : 0u;
        }
        return true;
    }
    out.mask = mask;
    if (xorLayout.bpp == 32) {
        bool alpha = false;
        for (int y = 0; y < h && !alpha; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(color.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x])) {
                    alpha = true;
                    break;
                }
        }
        if (alpha) {
            color.reinterpretAsFormat(QImage::Format_ARGB32);
            out.hasAlpha = true;
        } else {
            for (int y = 0; y < h; ++y) {
                auto* line = reinterpret_cast<QRgb*>(color.scanLine(y));
                for (int x = 0; x < w; ++x)
                    line[x] &= 0xFFFFFF;
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(color.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] &= 0xFFFFFF;
        }
    }
    out.color = color;
    return true;
}

int BestIconEntry(const std::vector<IconEntry>& entries, int cx, int cy)
{
    if (entries.empty())
        return -1;
    if (cx <= 0)
        cx = 32;
    if (cy <= 0)
        cy = cx;
    int best = -1;
    auto rank = [&](const IconEntry& e) {
        // Exact first, then larger ones (closest first), then smaller ones.
        const int dx = e.width - cx, dy = e.height - cy;
        if (dx == 0 && dy == 0)
            return 0;
        if (dx >= 0 && dy >= 0)
            return 1 + dx + dy;
        return 100000 - (e.width + e.height);
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        if (best < 0) {
            best = int(i);
            continue;
        }
        const int r = rank(entries[i]), rb = rank(entries[size_t(best)]);
        if (r < rb || (r == rb && entries[i].bpp > entries[size_t(best)].bpp && entries[i].bpp <= 32))
            best = int(i);
    }
    return best;
}

bool DecodeIconFile(const uint8_t* data, size_t size, int cx, int cy, IconImage& out, QString* error)
{
    if (!data || size < 6)
        return Fail(error, "truncated icon file");
    const WORD reserved = Read<WORD>(data), type = Read<WORD>(data + 2), count = Read<WORD>(data + 4);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0)
        return Fail(error, "not an icon or cursor file");
    if (6 + size_t(count) * 16 > size)
        return Fail(error, "truncated icon directory");
    std::vector<IconEntry> entries;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + i * 16;
        IconEntry entry;
        entry.width = e[0] ? e[0] : 256;
        entry.height = e[1] ? e[1] : 256;
        entry.bpp = type == 1 ? Read<WORD>(e + 6) : 0;
        if (entry.bpp == 0) {
            const int colors = e[2];
            entry.bpp = colors == 2 ? 1 : colors == 16 ? 4 : colors ? 8 : 32;
        }
        entries.push_back(entry);
    }
    const int chosen = BestIconEntry(entries, cx, cy);
    const uint8_t* e = data + 6 + chosen * 16;
    const DWORD bytes = Read<DWORD>(e + 8), offset = Read<DWORD>(e + 12);
    if (offset > size || bytes > size - offset || bytes == 0)
        return Fail(error, "icon image outside the file");
    if (!DecodeIconResource(data + offset, bytes, true, out, error))
        return false;
    out.isIcon = type == 1;
    if (type == 2)
        out.hotspot = QPoint(Read<WORD>(e + 4), Read<WORD>(e + 6));
    else
        out.hotspot = QPoint(out.width / 2, out.height / 2);
    return true;
}

bool DecodeBmpFile(const uint8_t* data, size_t size, QImage& out, QString* error)
{
    if (!data || size < sizeof(BITMAPFILEHEADER) + 12)
        return Fail(error, "truncated bitmap file");
    if (data[0] != 'B' || data[1] != 'M')
        return Fail(error, "not a bitmap file");
    const DWORD offBits = Read<DWORD>(data + 10);
    const uint8_t* info = data + sizeof(BITMAPFILEHEADER);
    DibLayout layout;
    if (!ParseDibHeader(info, DIB_RGB_COLORS, nullptr, layout, error, size - sizeof(BITMAPFILEHEADER)))
        return false;
    size_t start = offBits ? offBits : sizeof(BITMAPFILEHEADER) + layout.headerSize;
    if (start < sizeof(BITMAPFILEHEADER) + layout.headerSize || start > size)
        start = sizeof(BITMAPFILEHEADER) + layout.headerSize; // a bad offset: the bits follow the table
    if (start > size)
        return Fail(error, "bitmap bits outside the file");
    const size_t available = size - start;
    const bool rle = layout.compression == BI_RLE4 || layout.compression == BI_RLE8;
    if (!rle && available < layout.imageSize())
        return Fail(error, "truncated bitmap bits");
    if (!DecodeDib(layout, data + start, available, out))
        return Fail(error, "bad bitmap bits");
    return true;
}

IconImage ScaleIcon(const IconImage& icon, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || (cx == icon.width && cy == icon.height))
        return icon;
    IconImage out = icon;
    out.width = cx;
    out.height = cy;
    const double sx = double(cx) / icon.width, sy = double(cy) / icon.height;
    out.hotspot = QPoint(int(icon.hotspot.x() * sx), int(icon.hotspot.y() * sy));
    const int maskHeight = icon.color.isNull() ? 2 * cy : cy;
    out.mask = icon.mask.scaled(cx, maskHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icon.color.isNull())
        out.color = icon.color.scaled(cx, cy, Qt::IgnoreAspectRatio,
                                      icon.hasAlpha ? Qt::SmoothTransformation : Qt::FastTransformation);
    return out;
}

QImage IconToArgb(const IconImage& icon)
{
    QImage out(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* andRow = reinterpret_cast<const QRgb*>(icon.mask.constScanLine(y));
        const QRgb* xorRow = icon.color.isNull() ? reinterpret_cast<const QRgb*>(icon.mask.constScanLine(icon.height + y))
                                                 : reinterpret_cast<const QRgb*>(icon.color.constScanLine(y));
        for (int x = 0; x < icon.width; ++x) {
            if (icon.hasAlpha) {
                dst[x] = xorRow[x];
                continue;
            }
            const bool keep = andRow[x] & 0xFFFFFF;
            const QRgb c = xorRow[x] & 0xFFFFFF;
            if (!keep)
                dst[x] = 0xFF000000u | c;
            else if (c == 0)
                dst[x] = 0; // transparent
            else
                dst[x] = 0xFF000000u; // would invert the screen
        }
    }
    return out;
}

} // namespace gdi
