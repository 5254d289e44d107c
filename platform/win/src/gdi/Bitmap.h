// Bitmap objects. Every bitmap draws through a working image in RGB32; what
// differs is where its pixels live:
//   - device bitmaps and DDBs: the working image is the bitmap;
//   - monochrome bitmaps: the working image holds only black (0) and white
//     (0xFFFFFF), so that raster operations on them stay exact;
//   - DIB sections: the program sees `bits` in the DIB's own format. A
//     32-bpp top-down DIB is drawn in place; any other format is decoded into
//     the working image before a drawing call and encoded back after it, so
//     that the program may touch the bits between calls as on Windows.
#pragma once

#include "gdi/DibFormat.h"
#include "gdi/ObjectTable.h"
#include "win/Gdi.h"

#include <QImage>

#include <memory>
#include <vector>

namespace gdi {

class DeviceContext;

class Bitmap : public GdiObject {
public:
    using Handle = HBITMAP;
    static constexpr DWORD kType = OBJ_BITMAP;
    static bool matches(DWORD type) { return type == kType; }

    // A device-dependent bitmap of `bpp` bits per pixel (1: monochrome), cleared.
    Bitmap(int width, int height, int bpp);
    // A DIB section over freshly allocated, zeroed bits.
    Bitmap(const DibLayout& layout, const BITMAPINFOHEADER& header);
    ~Bitmap() override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return m_bpp; }
    bool isMonochrome() const { return m_bpp == 1 && !m_dib; }
    bool isDibSection() const { return m_dib != nullptr; }

    // The working pixels, current with the program's bits.
    QImage& image();
    // After drawing: the touched rectangle goes back to the DIB bits (and,
    // for monochrome bitmaps, is made black and white again).
    void commit(const QRect& touched);
    // The working image without bringing it up to date (for size questions).
    const QImage& rawImage() const { return m_image; }

    SIZE dimension{0, 0};
    DeviceContext* selectedInto = nullptr;

    // -- DIB sections ---------------------------------------------------------
    struct Dib {
        DibLayout layout;
        BITMAPINFOHEADER header{};
        uint8_t* bits = nullptr;
        size_t size = 0;
        bool inPlace = false;       // the working image is the bits
        std::vector<uint8_t> shadow; // the bits as last decoded or encoded
    };
    Dib* dib() const { return m_dib.get(); }
    void* dibBits() const { return m_dib ? m_dib->bits : nullptr; }
    // Changes the colour table (SetDIBColorTable): re-decodes the pixels.
    void setColorTable(UINT start, UINT count, const RGBQUAD* colors);

    // GetBitmapBits/SetBitmapBits format: rows of bmWidthBytes (WORD aligned).
    int widthBytes() const;
    void readDeviceBits(uint8_t* out, size_t size);
    void writeDeviceBits(const uint8_t* in, size_t size);

private:
    void syncIn();

    int m_width;
    int m_height;
    int m_bpp;
    QImage m_image;
    std::unique_ptr<Dib> m_dib;
};

// The 1x1 monochrome bitmap every memory DC starts with.
std::shared_ptr<Bitmap> StockBitmap();

// Makes every pixel of `rect` black or white (monochrome targets after text
// or smoothing added grey).
void ThresholdMonochrome(QImage& image, const QRect& rect);

} // namespace gdi
