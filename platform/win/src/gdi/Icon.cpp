// Icons and cursors: creation, copies, drawing, loading from files, and the
// system icons.
#include "gdi/Icon.h"

#include "gdi/Bitmap.h"
#include "gdi/Blit.h"
#include "gdi/DeviceContext.h"
#include "gdi/Fill.h"

#include "base/Path.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <map>

using namespace gdi;

namespace gdi {

namespace {
ResourceImageLoader g_resourceLoader = nullptr;
constexpr int kDefaultIconSize = 32;
} // namespace

void SetResourceImageLoader(ResourceImageLoader loader) { g_resourceLoader = loader; }

HICON MakeIcon(IconImage image) { return static_cast<HICON>(AddObject(std::make_shared<Icon>(std::move(image)))); }

std::shared_ptr<Icon> LookupIcon(HICON icon) { return Lookup<Icon>(icon); }

bool CursorImage(HCURSOR cursor, QImage* argb, QPoint* hotspot)
{
    auto icon = LookupIcon(cursor);
    if (!icon)
        return false;
    if (argb)
        *argb = IconToArgb(icon->image);
    if (hotspot)
        *hotspot = icon->image.hotspot;
    return true;
}

HCURSOR MakeCursor(const QImage& argb, QPoint hotspot)
{
    IconImage image;
    image.isIcon = false;
    image.color = argb.convertToFormat(QImage::Format_ARGB32);
    image.hasAlpha = true;
    image.width = argb.width();
    image.height = argb.height();
    image.hotspot = hotspot;
    image.mask = QImage(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            image.mask.setPixel(x, y, qAlpha(image.color.pixel(x, y)) ? 0u : 0xFFFFFFu);
    return MakeIcon(std::move(image));
}

} // namespace gdi

namespace {

// A bitmap's pixels as an icon part. Only DIB sections carry alpha: a device
// bitmap's fourth byte is whatever drawing left there.
QImage BitmapPixels(Bitmap& bitmap, bool* alpha)
{
    QImage image = bitmap.image().copy();
    *alpha = false;
    if (bitmap.isDibSection() && bitmap.bitsPerPixel() == 32) {
        for (int y = 0; y < image.height() && !*alpha; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x])) {
                    *alpha = true;
                    break;
                }
        }
    }
    if (*alpha) {
        image.reinterpretAsFormat(QImage::Format_ARGB32);
    } else {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] &= 0xFFFFFF;
        }
    }
    return image;
}

enum class BitmapKind { Monochrome, Device, DibSection };

HBITMAP BitmapFromImage(const QImage& image, BitmapKind kind)
{
    if (kind == BitmapKind::DibSection) {
        // A DIB section keeps an alpha channel where the program can see it.
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = image.width();
        bmi.bmiHeader.biHeight = -image.height();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (hbm) {
            const QImage argb = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * image.width() * 4, argb.constScanLine(y),
                            size_t(image.width()) * 4);
        }
        return hbm;
    }
    HBITMAP hbm = CreateBitmap(image.width(), image.height(), 1, kind == BitmapKind::Monochrome ? 1 : 32, nullptr);
    if (auto bitmap = Lookup<Bitmap>(hbm)) {
        QImage& dst = bitmap->image();
        for (int y = 0; y < image.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                d[x] = src[x] & 0xFFFFFF;
        }
        bitmap->commit(dst.rect());
    }
    return hbm;
}

QByteArray ReadFile(LPCSTR name)
{
    QFile file(QString::fromUtf8(static_cast<LPCTSTR>(NativePath(name))));
    if (!file.open(QIODevice::ReadOnly)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return QByteArray();
    }
    return file.readAll();
}

// -- system icons ---------------------------------------------------------------------------------

QImage SystemIconImage(int id)
{
    QImage image(kDefaultIconSize, kDefaultIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto sign = [&](const QColor& color, bool exclamation) {
        // '!' or 'i': a stroke and a dot.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        if (exclamation) {
            p.drawRoundedRect(QRectF(14, 8, 4, 13), 1.5, 1.5);
            p.drawEllipse(QRectF(14, 23, 4, 4));
        } else {
            p.drawEllipse(QRectF(13.5, 6.5, 5, 5));
            p.drawRect(QRectF(14, 13, 4, 12));
            p.drawRect(QRectF(12, 13, 4, 2));
            p.drawRect(QRectF(12, 23, 8, 2));
        }
    };
    switch (id) {
    case 32513: // hand / error: a red disc with a white cross
        p.setPen(QPen(QColor(128, 0, 0), 1));
        p.setBrush(QColor(220, 20, 20));
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    case 32514: { // question: a white balloon with a blue mark
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 25));
        QPainterPath mark;
        mark.moveTo(11, 11);
        mark.cubicTo(11, 5, 21, 5, 21, 11);
        mark.cubicTo(21, 15, 16, 15, 16, 19);
        p.setPen(QPen(QColor(0, 0, 160), 3.5, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QRectF(14, 21, 4, 4));
        break;
    }
    case 32515: { // exclamation: a yellow triangle
        QPainterPath tri;
        tri.moveTo(16, 1.5);
        tri.lineTo(30.5, 29.5);
        tri.lineTo(1.5, 29.5);
        tri.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawPath(tri);
        sign(Qt::black, true);
        break;
    }
    case 32516: // asterisk / information: a white disc with a blue 'i'
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        sign(QColor(0, 0, 200), false);
        break;
    case 32517: // the four coloured panes
        p.fillRect(QRectF(3, 3, 12, 12), QColor(240, 80, 30));
        p.fillRect(QRectF(17, 3, 12, 12), QColor(120, 190, 30));
        p.fillRect(QRectF(3, 17, 12, 12), QColor(20, 160, 240));
        p.fillRect(QRectF(17, 17, 12, 12), QColor(255, 190, 0));
        break;
    case 32518: { // shield
        QPainterPath shield;
        shield.moveTo(16, 2);
        shield.lineTo(28, 6);
        shield.cubicTo(28, 20, 22, 26, 16, 30);
        shield.cubicTo(10, 26, 4, 20, 4, 6);
        shield.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(30, 90, 200));
        p.drawPath(shield);
        break;
    }
    default: // application: a small window
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 27, 23));
        p.fillRect(QRectF(3, 5, 27, 5), QColor(10, 36, 106));
        break;
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

HICON SystemIcon(int id)
{
    static std::map<int, HICON> icons;
    auto it = icons.find(id);
    if (it != icons.end())
        return it->second;
    IconImage image;
    image.color = SystemIconImage(id);
    image.hasAlpha = true;
    image.width = image.height = kDefaultIconSize;
    image.hotspot = QPoint(kDefaultIconSize / 2, kDefaultIconSize / 2);
    image.mask = QImage(image.color.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.mask.setPixel(x, y, qAlpha(image.color.pixel(x, y)) ? 0u : 0xFFFFFFu);
    auto icon = std::make_shared<Icon>(std::move(image));
    icon->markStock(); // shared: DestroyIcon leaves it alone
    HICON h = static_cast<HICON>(AddObject(icon));
    icons.emplace(id, h);
    return h;
}

QImage Premultiplied(const QImage& argb)
{
    QImage p = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    p.reinterpretAsFormat(QImage::Format_RGB32); // the bytes as the blitter reads them
    return p;
}

} // namespace

// -- creation ------------------------------------------------------------------------------------

HICON CreateIconIndirect(PICONINFO piconinfo)
{
    if (!piconinfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mask = Lookup<Bitmap>(piconinfo->hbmMask);
    auto color = piconinfo->hbmColor ? Lookup<Bitmap>(piconinfo->hbmColor) : nullptr;
    if (!mask || (piconinfo->hbmColor && !color)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    IconImage image;
    image.isIcon = piconinfo->fIcon != FALSE;
    bool ignored = false;
    QImage maskPixels = BitmapPixels(*mask, &ignored);
    if (!mask->isMonochrome()) {
        for (int y = 0; y < maskPixels.height(); ++y)
            for (int x = 0; x < maskPixels.width(); ++x)
                maskPixels.setPixel(x, y, qGray(maskPixels.pixel(x, y)) >= 128 ? 0xFFFFFFu : 0u);
    }
    if (color) {
        image.color = BitmapPixels(*color, &image.hasAlpha);
        image.width = color->width();
        image.height = color->height();
        image.mask = maskPixels.copy(0, 0, image.width, image.height);
    } else {
        image.width = mask->width();
        image.height = mask->height() / 2;
        if (image.height <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        image.mask = maskPixels.copy(0, 0, image.width, 2 * image.height);
    }
    image.hotspot = image.isIcon ? QPoint(image.width / 2, image.height / 2)
                                 : QPoint(int(piconinfo->xHotspot), int(piconinfo->yHotspot));
    return MakeIcon(std::move(image));
}

HICON CreateIcon(HINSTANCE hInstance, int nWidth, int nHeight, BYTE cPlanes, BYTE cBitsPixel, const BYTE* lpbANDbits,
                 const BYTE* lpbXORbits)
{
    HBITMAP mask = CreateBitmap(nWidth, nHeight, 1, 1, lpbANDbits);
    HBITMAP color = cBitsPixel == 1 && cPlanes == 1 ? nullptr : CreateBitmap(nWidth, nHeight, cPlanes, cBitsPixel, lpbXORbits);
    if (cBitsPixel == 1 && cPlanes == 1) {
        // Monochrome: AND and XOR stacked in one mask.
        DeleteObject(mask);
        const int rowBytes = ((nWidth + 15) / 16) * 2;
        std::vector<BYTE> both(size_t(rowBytes) * nHeight * 2, 0);
        if (lpbANDbits)
            std::memcpy(both.data(), lpbANDbits, size_t(rowBytes) * nHeight);
        if (lpbXORbits)
            std::memcpy(both.data() + size_t(rowBytes) * nHeight, lpbXORbits, size_t(rowBytes) * nHeight);
        mask = CreateBitmap(nWidth, nHeight * 2, 1, 1, both.data());
    }
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(mask);
    if (color)
        DeleteObject(color);
    return icon;
}

HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane)
{
    HICON icon = CreateIcon(hInst, nWidth, nHeight, 1, 1, static_cast<const BYTE*>(pvANDPlane),
                            static_cast<const BYTE*>(pvXORPlane));
    if (auto i = LookupIcon(icon)) {
        i->image.isIcon = false;
        i->image.hotspot = QPoint(xHotSpot, yHotSpot);
    }
    return icon;
}

HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired, int cyDesired,
                               UINT Flags)
{
    IconImage image;
    if (!DecodeIconResource(presbits, dwResSize, fIcon != FALSE, image)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (fIcon)
        image.hotspot = QPoint(image.width / 2, image.height / 2);
    int cx = cxDesired, cy = cyDesired;
    if ((Flags & LR_DEFAULTSIZE) && cx == 0)
        cx = kDefaultIconSize;
    if ((Flags & LR_DEFAULTSIZE) && cy == 0)
        cy = kDefaultIconSize;
    if (cx || cy)
        image = ScaleIcon(image, cx ? cx : image.width, cy ? cy : image.height);
    return MakeIcon(std::move(image));
}

HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer)
{
    return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVer, 0, 0, LR_DEFAULTCOLOR);
}

int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags)
{
    // The resource directory: reserved, type, count, then 14-byte entries.
    if (!presbits)
        return 0;
    WORD type, count;
    std::memcpy(&type, presbits + 2, 2);
    std::memcpy(&count, presbits + 4, 2);
    if ((fIcon && type != 1) || (!fIcon && type != 2) || count == 0)
        return 0;
    std::vector<IconEntry> entries;
    std::vector<WORD> ids;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = presbits + 6 + i * 14;
        IconEntry entry;
        WORD planes, bits, id;
        if (fIcon) {
            entry.width = e[0] ? e[0] : 256;
            entry.height = e[1] ? e[1] : 256;
        } else {
            WORD w, h;
            std::memcpy(&w, e, 2);
            std::memcpy(&h, e + 2, 2);
            entry.width = w;
            entry.height = h / 2; // cursor entries count the mask too
        }
        std::memcpy(&planes, e + 4, 2);
        std::memcpy(&bits, e + 6, 2);
        std::memcpy(&id, e + 12, 2);
        entry.bpp = bits * std::max<WORD>(planes, 1);
        if ((Flags & LR_MONOCHROME) && entry.bpp != 1)
            entry.bpp = 0;
        entries.push_back(entry);
        ids.push_back(id);
    }
    int cx = cxDesired, cy = cyDesired;
    if (cx == 0)
        cx = kDefaultIconSize; // with or without LR_DEFAULTSIZE: the system size
    if (cy == 0)
        cy = cx;
    const int best = BestIconEntry(entries, cx, cy);
    return best < 0 ? 0 : ids[size_t(best)];
}

int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon)
{
    return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTSIZE);
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    auto icon = LookupIcon(hIcon);
    if (!icon || !piconinfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const IconImage& image = icon->image;
    piconinfo->fIcon = image.isIcon;
    piconinfo->xHotspot = DWORD(image.hotspot.x());
    piconinfo->yHotspot = DWORD(image.hotspot.y());
    piconinfo->hbmMask = BitmapFromImage(image.mask, BitmapKind::Monochrome);
    piconinfo->hbmColor = image.color.isNull() ? nullptr : BitmapFromImage(image.color, image.hasAlpha ? BitmapKind::DibSection : BitmapKind::Device);
    return TRUE;
}

HICON CopyIcon(HICON hIcon)
{
    auto icon = LookupIcon(hIcon);
    if (!icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return MakeIcon(icon->image);
}

BOOL DestroyIcon(HICON hIcon)
{
    if (!LookupIcon(hIcon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return DeleteHandle(hIcon);
}

BOOL DestroyCursor(HCURSOR hCursor) { return DestroyIcon(hCursor); }

// -- drawing -----------------------------------------------------------------------------------------

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    auto dc = LookupDC(hdc);
    auto icon = LookupIcon(hIcon);
    if (!dc || !icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const IconImage& original = icon->image;
    int w = cxWidth, h = cyWidth;
    if (w == 0)
        w = (diFlags & DI_DEFAULTSIZE) ? kDefaultIconSize : original.width;
    if (h == 0)
        h = (diFlags & DI_DEFAULTSIZE) ? kDefaultIconSize : original.height;
    const QRect dest = dc->toDeviceRect(xLeft, yTop, xLeft + w, yTop + h);
    if (dest.isEmpty())
        return TRUE;
    const IconImage image = ScaleIcon(original, dest.width(), dest.height());
    if (hbrFlickerFreeDraw) {
        if (auto brush = ResolveBrush(hbrFlickerFreeDraw))
            FillDeviceRegion(*dc, QRegion(dest), *brush, R2_COPYPEN);
    }
    UINT flags = diFlags & DI_NORMAL;
    if (flags == 0)
        flags = DI_NORMAL;
    const QRect part(0, 0, image.width, image.height);
    BlitSource source;
    source.background = 0xFFFFFF; // black and white stay black and white on a monochrome target
    if (image.hasAlpha && (flags & DI_IMAGE)) {
        const QImage colors = Premultiplied(image.color);
        source.image = &colors;
        source.rect = part;
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return AlphaBlitToDC(*dc, dest, source, blend);
    }
    if (flags & DI_MASK) {
        source.image = &image.mask;
        source.rect = part;
        BlitToDC(*dc, dest, &source, SRCAND);
    }
    if (flags & DI_IMAGE) {
        const bool mono = image.color.isNull();
        source.image = mono ? &image.mask : &image.color;
        source.rect = mono ? part.translated(0, image.height) : part;
        BlitToDC(*dc, dest, &source, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    }
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon)
{
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// -- images -------------------------------------------------------------------------------------------

namespace {

HBITMAP LoadBitmapFile(LPCSTR name, int cx, int cy, UINT flags)
{
    const QByteArray bytes = ReadFile(name);
    if (bytes.isEmpty())
        return nullptr;
    QImage image;
    if (!DecodeBmpFile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), image)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    if ((cx && cx != image.width()) || (cy && cy != image.height()))
        image = image.scaled(cx ? cx : image.width(), cy ? cy : image.height());
    if (flags & (LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS)) {
        const QRgb first = image.pixel(0, 0) & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb p = image.pixel(x, y) & 0xFFFFFF;
                if ((flags & LR_LOADTRANSPARENT) && p == first)
                    p = RgbPixel(GetSysColor(COLOR_WINDOW));
                else if (flags & LR_LOADMAP3DCOLORS) {
                    if (p == 0x808080)
                        p = RgbPixel(GetSysColor(COLOR_3DSHADOW));
                    else if (p == 0xC0C0C0)
                        p = RgbPixel(GetSysColor(COLOR_3DFACE));
                    else if (p == 0xDFDFDF)
                        p = RgbPixel(GetSysColor(COLOR_3DLIGHT));
                }
                image.setPixel(x, y, p);
            }
    }
    if (flags & LR_MONOCHROME) {
        QImage mono = image.copy();
        ThresholdMonochrome(mono, mono.rect());
        return BitmapFromImage(mono, BitmapKind::Monochrome);
    }
    return BitmapFromImage(image, (flags & LR_CREATEDIBSECTION) ? BitmapKind::DibSection : BitmapKind::Device);
}

HICON LoadIconFile(LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    const QByteArray bytes = ReadFile(name);
    if (bytes.isEmpty())
        return nullptr;
    if ((flags & LR_DEFAULTSIZE) && cx == 0)
        cx = kDefaultIconSize;
    if ((flags & LR_DEFAULTSIZE) && cy == 0)
        cy = kDefaultIconSize;
    IconImage image;
    if (!DecodeIconFile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), cx, cy, image)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    if (cx || cy)
        image = ScaleIcon(image, cx ? cx : image.width, cy ? cy : image.height);
    if (type == IMAGE_CURSOR)
        image.isIcon = false;
    return MakeIcon(std::move(image));
}

} // namespace

HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (fuLoad & LR_LOADFROMFILE) {
        if (IS_INTRESOURCE(name)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        switch (type) {
        case IMAGE_BITMAP: return LoadBitmapFile(name, cx, cy, fuLoad);
        case IMAGE_ICON:
        case IMAGE_CURSOR: return LoadIconFile(name, type, cx, cy, fuLoad);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
        }
    }
    if (!hInst && IS_INTRESOURCE(name) && type == IMAGE_ICON) {
        const int id = int(reinterpret_cast<uintptr_t>(name));
        if (id >= 32512 && id <= 32518)
            return SystemIcon(id);
    }
    if (g_resourceLoader)
        return g_resourceLoader(hInst, name, type, cx, cy, fuLoad);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName)
{
    return static_cast<HICON>(LoadImage(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HANDLE CopyImage(HANDLE h, UINT type, int cx, int cy, UINT flags)
{
    HANDLE result = nullptr;
    if (type == IMAGE_BITMAP) {
        auto bitmap = Lookup<Bitmap>(h);
        if (!bitmap) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        const bool sameSize = (cx == 0 || cx == bitmap->width()) && (cy == 0 || cy == bitmap->height());
        if ((flags & LR_COPYRETURNORG) && sameSize && !(flags & (LR_MONOCHROME | LR_CREATEDIBSECTION)))
            return h;
        QImage image = bitmap->image().copy();
        if (!sameSize)
            image = image.scaled(cx ? cx : image.width(), cy ? cy : image.height(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        BitmapKind kind = bitmap->isMonochrome() ? BitmapKind::Monochrome : BitmapKind::Device;
        if (flags & LR_MONOCHROME) {
            ThresholdMonochrome(image, image.rect());
            kind = BitmapKind::Monochrome;
        } else if ((flags & LR_CREATEDIBSECTION) || bitmap->isDibSection()) {
            kind = BitmapKind::DibSection;
        }
        result = BitmapFromImage(image, kind);
        if (result && (flags & LR_COPYDELETEORG))
            DeleteObject(h);
        return result;
    }
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        auto icon = LookupIcon(static_cast<HICON>(h));
        if (!icon) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        int w = cx, hgt = cy;
        if ((flags & LR_DEFAULTSIZE) && w == 0)
            w = kDefaultIconSize;
        if ((flags & LR_DEFAULTSIZE) && hgt == 0)
            hgt = kDefaultIconSize;
        const bool sameSize = (w == 0 || w == icon->image.width) && (hgt == 0 || hgt == icon->image.height);
        if ((flags & LR_COPYRETURNORG) && sameSize)
            return h;
        result = MakeIcon(ScaleIcon(icon->image, w ? w : icon->image.width, hgt ? hgt : icon->image.height));
        if (flags & LR_COPYDELETEORG)
            DestroyIcon(static_cast<HICON>(h));
        return result;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}
