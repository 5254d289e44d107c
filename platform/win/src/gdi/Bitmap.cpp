#include "gdi/Bitmap.h"

#include "gdi/DeviceContext.h"

#include <cstdlib>
#include <cstring>

namespace gdi {

namespace {

constexpr int64_t kMaxPixels = int64_t(1) << 28;

bool ReasonableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= 65535 && height <= 65535 && int64_t(width) * height <= kMaxPixels;
}

DibLayout DeviceRowLayout(int width, int bpp)
{
    DibLayout l;
    l.width = width;
    l.height = 1;
    l.bpp = bpp;
    l.topDown = true;
    l.stride = DibStride(width, bpp);
    // Device bitmaps of 4 and 8 bits keep indexes into the default tables.
    if (bpp == 4 || bpp == 8)
        l.colors = DefaultColorTable(bpp);
    if (bpp == 16) { // device bitmaps of 16 bits are 5-6-5
        l.masks[0] = 0xF800;
        l.masks[1] = 0x07E0;
        l.masks[2] = 0x001F;
    } else if (bpp == 32) {
        l.masks[0] = 0xFF0000;
        l.masks[1] = 0xFF00;
        l.masks[2] = 0xFF;
    }
    return l;
}

} // namespace

Bitmap::Bitmap(int width, int height, int bpp)
    : GdiObject(OBJ_BITMAP), m_width(width), m_height(height), m_bpp(bpp),
      m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(0u);
}

Bitmap::Bitmap(const DibLayout& layout, const BITMAPINFOHEADER& header)
    : GdiObject(OBJ_BITMAP), m_width(layout.width), m_height(layout.height), m_bpp(layout.bpp)
{
    m_dib = std::make_unique<Dib>();
    m_dib->layout = layout;
    m_dib->header = header;
    m_dib->size = layout.imageSize();
    m_dib->bits = static_cast<uint8_t*>(std::calloc(m_dib->size ? m_dib->size : 1, 1));
    if (!m_dib->bits)
        return; // the creator checks dibBits()
    m_dib->inPlace = layout.matchesRgb32();
    if (m_dib->inPlace) {
        m_image = QImage(m_dib->bits, m_width, m_height, qsizetype(layout.stride), QImage::Format_RGB32);
    } else {
        m_image = QImage(m_width, m_height, QImage::Format_RGB32);
        DecodeDibRows(layout, m_dib->bits, 0, m_height, m_image);
        m_dib->shadow.assign(m_dib->bits, m_dib->bits + m_dib->size);
    }
}

Bitmap::~Bitmap()
{
    if (m_dib) {
        m_image = QImage(); // drop the view of the bits first
        std::free(m_dib->bits);
    }
}

QImage& Bitmap::image()
{
    if (m_dib && m_dib->bits) {
        if (m_dib->inPlace) {
            // A shallow copy written to would have detached the view: make
            // sure drawing still lands in the program's bits.
            if (m_image.constBits() != m_dib->bits)
                m_image = QImage(m_dib->bits, m_width, m_height, qsizetype(m_dib->layout.stride),
                                 QImage::Format_RGB32);
        } else {
            syncIn();
        }
    }
    return m_image;
}

void Bitmap::syncIn()
{
    if (std::memcmp(m_dib->bits, m_dib->shadow.data(), m_dib->size) == 0)
        return;
    DecodeDibRows(m_dib->layout, m_dib->bits, 0, m_height, m_image);
    std::memcpy(m_dib->shadow.data(), m_dib->bits, m_dib->size);
}

void Bitmap::commit(const QRect& touched)
{
    const QRect r = touched & QRect(0, 0, m_width, m_height);
    if (r.isEmpty())
        return;
    if (isMonochrome())
        ThresholdMonochrome(m_image, r);
    if (!m_dib || m_dib->inPlace || !m_dib->bits)
        return;
    const DibLayout& l = m_dib->layout;
    EncodeDibRows(l, m_image, m_dib->bits, r.top(), r.bottom() + 1);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const size_t offset = size_t(l.memoryRow(y)) * l.stride;
        std::memcpy(m_dib->shadow.data() + offset, m_dib->bits + offset, l.stride);
    }
    // The bits hold fewer colours than the working image: read back what
    // they kept, so that GetPixel and later blits see the stored colours.
    if (l.bpp <= 16)
        DecodeDibRows(l, m_dib->bits, r.top(), r.bottom() + 1, m_image);
}

void Bitmap::setColorTable(UINT start, UINT count, const RGBQUAD* colors)
{
    if (!m_dib)
        return;
    auto& table = m_dib->layout.colors;
    for (UINT i = 0; i < count && start + i < table.size(); ++i)
        table[start + i] = qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    DecodeDibRows(m_dib->layout, m_dib->bits, 0, m_height, m_image);
    std::memcpy(m_dib->shadow.data(), m_dib->bits, m_dib->size);
}

int Bitmap::widthBytes() const
{
    if (m_dib)
        return int(m_dib->layout.stride);
    return ((m_width * m_bpp + 15) / 16) * 2;
}

void Bitmap::readDeviceBits(uint8_t* out, size_t size)
{
    const QImage& img = image();
    const size_t wb = size_t(widthBytes());
    const DibLayout row = DeviceRowLayout(m_width, m_bpp == 1 ? 1 : m_bpp);
    std::vector<uint8_t> buffer(row.stride);
    for (int y = 0; y < m_height && size_t(y + 1) * wb <= size; ++y) {
        uint8_t* dst = out + size_t(y) * wb;
        if (m_bpp == 1) {
            std::memset(dst, 0, wb);
            const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < m_width; ++x)
                if (src[x] & 0xFFFFFF)
                    dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
            continue;
        }
        const QImage line = img.copy(0, y, m_width, 1);
        EncodeDibRows(row, line, buffer.data(), 0, 1);
        std::memcpy(dst, buffer.data(), wb);
    }
}

void Bitmap::writeDeviceBits(const uint8_t* in, size_t size)
{
    QImage& img = image();
    const size_t wb = size_t(widthBytes());
    const DibLayout row = DeviceRowLayout(m_width, m_bpp);
    std::vector<uint8_t> buffer(row.stride + 4);
    QImage line(m_width, 1, QImage::Format_RGB32);
    int rows = 0;
    for (int y = 0; y < m_height && size_t(y + 1) * wb <= size; ++y, ++rows) {
        const uint8_t* src = in + size_t(y) * wb;
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (m_bpp == 1) {
            for (int x = 0; x < m_width; ++x)
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFu : 0u;
            continue;
        }
        std::memcpy(buffer.data(), src, wb);
        DecodeDibRows(row, buffer.data(), 0, 1, line);
        std::memcpy(dst, line.constScanLine(0), size_t(m_width) * 4);
    }
    commit(QRect(0, 0, m_width, rows));
}

void ThresholdMonochrome(QImage& image, const QRect& rect)
{
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = line[x];
            const int luminance = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
            line[x] = luminance >= 128 ? 0xFFFFFFu : 0u;
        }
    }
}

} // namespace gdi

using namespace gdi;

namespace {

HBITMAP NewBitmap(int width, int height, int bpp)
{
    if (!ReasonableSize(width, height)) {
        SetLastError(width <= 0 || height <= 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return static_cast<HBITMAP>(AddObject(std::make_shared<Bitmap>(width, height, bpp)));
}

} // namespace

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int bpp;
    switch (nBitCount) {
    case 1: bpp = 1; break;
    case 2:
    case 4: bpp = 4; break;
    case 8: bpp = 8; break;
    case 15:
    case 16: bpp = 16; break;
    case 24: bpp = 24; break;
    case 32: bpp = 32; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
    if (nWidth == 0 || nHeight == 0)
        return static_cast<HBITMAP>(StockBitmap()->handle());
    HBITMAP hbm = NewBitmap(nWidth, nHeight, bpp);
    if (hbm && lpBits) {
        auto bitmap = Lookup<Bitmap>(hbm);
        bitmap->writeDeviceBits(static_cast<const uint8_t*>(lpBits), size_t(bitmap->widthBytes()) * nHeight);
    }
    return hbm;
}

HBITMAP CreateBitmapIndirect(const BITMAP* pbm)
{
    if (!pbm) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    auto dc = LookupDC(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (cx == 0 || cy == 0)
        return static_cast<HBITMAP>(StockBitmap()->handle());
    // Compatible with a memory DC means compatible with its bitmap: a fresh
    // memory DC makes monochrome bitmaps.
    if (dc->kind() == DcKind::Memory) {
        Bitmap& selected = *dc->state.bitmap;
        if (selected.isMonochrome())
            return NewBitmap(cx, cy, 1);
        if (selected.isDibSection()) {
            const DibLayout& l = selected.dib()->layout;
            BITMAPINFOHEADER header{};
            DibLayout layout = l;
            layout.width = cx;
            layout.height = cy;
            layout.stride = DibStride(cx, l.bpp);
            DescribeDib(layout, header);
            if (!ReasonableSize(cx, cy)) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            auto bitmap = std::make_shared<Bitmap>(layout, header);
            if (!bitmap->dibBits()) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            return static_cast<HBITMAP>(AddObject(bitmap));
        }
    }
    return NewBitmap(cx, cy, 32);
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int cx, int cy) { return CreateCompatibleBitmap(hdc, cx, cy); }

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    auto bitmap = Lookup<Bitmap>(hbit);
    if (!bitmap || cb < 0)
        return 0;
    const LONG total = LONG(bitmap->widthBytes()) * bitmap->height();
    if (!lpvBits)
        return total;
    const LONG n = std::min(cb, total);
    std::vector<uint8_t> all(size_t(total), 0);
    bitmap->readDeviceBits(all.data(), all.size());
    std::memcpy(lpvBits, all.data(), size_t(n));
    return n;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    auto bitmap = Lookup<Bitmap>(hbm);
    if (!bitmap || !pvBits)
        return 0;
    const size_t total = size_t(bitmap->widthBytes()) * bitmap->height();
    const size_t n = std::min<size_t>(cb, total);
    std::vector<uint8_t> all(total, 0);
    bitmap->readDeviceBits(all.data(), total); // rows not given keep their pixels
    std::memcpy(all.data(), pvBits, n);
    bitmap->writeDeviceBits(all.data(), total);
    return LONG(n);
}

BOOL GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize)
{
    auto bitmap = Lookup<Bitmap>(hbit);
    if (!bitmap || !lpsize)
        return FALSE;
    *lpsize = bitmap->dimension;
    return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE lpsz)
{
    auto bitmap = Lookup<Bitmap>(hbm);
    if (!bitmap)
        return FALSE;
    if (lpsz)
        *lpsz = bitmap->dimension;
    bitmap->dimension = SIZE{w, h};
    return TRUE;
}
