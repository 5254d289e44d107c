// Bitmaps, icons and cursors from resources: the loader behind LoadImage,
// LoadIcon and LoadBitmap for everything that is not a file.
//
// The images are decoded by the drawing side's decoders (DIBs, icon and
// cursor images) and Qt (PNG); what is done here is finding the resource,
// choosing the image of a group, applying the LR_ flags and keeping shared
// handles.
#include "base/Resources.h"
#include "gdi/DibFormat.h"
#include "gdi/Icon.h"
#include "win/Gdi.h"
#include "win/Icons.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Resources.h"
#include "win/SysColors.h"

#include <QImage>

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// LR_SHARED handles, by the resource's data and the size asked for.
struct SharedImages {
    std::mutex lock;
    std::map<std::tuple<const void*, UINT, int, int, UINT>, HANDLE> handles;
};

SharedImages& shared()
{
    static SharedImages* s = new SharedImages;
    return *s;
}

// A shared handle the program destroyed after all (Windows ignores that;
// here the object is gone) is loaded again.
bool stillAlive(HANDLE h, UINT type)
{
    if (type == IMAGE_BITMAP)
        return GetObjectType(h) == OBJ_BITMAP;
    return gdi::LookupIcon(static_cast<HICON>(h)) != nullptr;
}

struct Found {
    const uint8_t* data = nullptr;
    DWORD size = 0;
    HMODULE module = nullptr;
};

Found findData(HINSTANCE hInst, LPCSTR name, LPCSTR type)
{
    Found f;
    HRSRC r = FindResource(hInst, name, type);
    if (!r)
        return f;
    f.module = GetResourceOwner(r);
    f.data = static_cast<const uint8_t*>(LockResource(LoadResource(hInst, r)));
    f.size = SizeofResource(hInst, r);
    return f;
}

uint32_t pixelOf(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// The colour a pixel gets under LR_LOADMAP3DCOLORS and LR_LOADTRANSPARENT
// (0x00RRGGBB); `first` is the colour of the image's first pixel.
uint32_t mapped(uint32_t rgb, uint32_t first, UINT flags)
{
    rgb &= 0xFFFFFF;
    if ((flags & LR_LOADTRANSPARENT) && rgb == first)
        return pixelOf(GetSysColor(COLOR_WINDOW));
    if (flags & LR_LOADMAP3DCOLORS) {
        if (rgb == 0x808080)
            return pixelOf(GetSysColor(COLOR_3DSHADOW));
        if (rgb == 0xC0C0C0)
            return pixelOf(GetSysColor(COLOR_3DFACE));
        if (rgb == 0xDFDFDF)
            return pixelOf(GetSysColor(COLOR_3DLIGHT));
    }
    return rgb;
}

// A bitmap of the image: monochrome, a 32-bit DIB section or a device bitmap.
HBITMAP bitmapOfImage(const QImage& source, UINT flags)
{
    QImage image = source.convertToFormat(source.hasAlphaChannel() && (flags & LR_CREATEDIBSECTION)
                                              ? QImage::Format_ARGB32
                                              : QImage::Format_RGB32);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -image.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if ((flags & LR_CREATEDIBSECTION) && !(flags & LR_MONOCHROME)) {
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib && bits)
            for (int y = 0; y < image.height(); ++y)
                memcpy(static_cast<uint8_t*>(bits) + size_t(y) * size_t(image.width()) * 4, image.constScanLine(y),
                       size_t(image.width()) * 4);
        return dib;
    }
    HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, (flags & LR_MONOCHROME) ? 1 : 32, nullptr);
    if (!bitmap)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    SetDIBits(dc, bitmap, 0, UINT(image.height()), image.constBits(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return bitmap;
}

// A paletted DIB resource as a DIB section of its own depth: the colour
// table carries the LR_ flags, the bits are copied as they are.
HBITMAP paletteDibSection(const uint8_t* data, DWORD size, const gdi::DibLayout& layout, UINT flags)
{
    std::vector<uint8_t> info(data, data + layout.headerSize);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    if (header->biSize < sizeof(BITMAPINFOHEADER) || layout.compression != BI_RGB)
        return nullptr;
    auto* colors = reinterpret_cast<RGBQUAD*>(info.data() + header->biSize);
    size_t count = layout.colors.size();
    if (header->biSize + count * sizeof(RGBQUAD) > info.size())
        return nullptr;
    uint32_t first = 0;
    if (count) {
        // The first pixel's colour: the entry that the top-left pixel uses.
        int row = layout.memoryRow(0);
        const uint8_t* bits = data + layout.headerSize + size_t(row) * layout.stride;
        int index = layout.bpp == 8 ? bits[0] : layout.bpp == 4 ? bits[0] >> 4 : bits[0] >> 7;
        first = layout.colors[size_t(index) < count ? size_t(index) : 0] & 0xFFFFFF;
    }
    for (size_t i = 0; i < count; ++i) {
        uint32_t rgb = mapped(layout.colors[i], first, flags);
        colors[i] = {BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16), 0};
    }
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits)
        memcpy(bits, data + layout.headerSize, std::min<size_t>(layout.imageSize(), size - layout.headerSize));
    return dib;
}

HBITMAP loadBitmap(const Found& f, int cx, int cy, UINT flags)
{
    QImage image;
    if (f.size >= 8 && memcmp(f.data, kPngSignature, 8) == 0) {
        if (!image.loadFromData(f.data, int(f.size), "PNG")) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
    } else {
        gdi::DibLayout layout;
        if (!gdi::ParseDibHeader(f.data, DIB_RGB_COLORS, nullptr, layout, nullptr, f.size) ||
            layout.headerSize > f.size) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        const bool ownSize = (cx == 0 || cx == layout.width) && (cy == 0 || cy == layout.height);
        if ((flags & LR_CREATEDIBSECTION) && !(flags & LR_MONOCHROME) && layout.isPaletted() && ownSize)
            if (HBITMAP dib = paletteDibSection(f.data, f.size, layout, flags))
                return dib;
        if (!gdi::DecodeDib(layout, f.data + layout.headerSize, f.size - layout.headerSize, image)) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
    }
    if ((cx && cx != image.width()) || (cy && cy != image.height()))
        image = image.scaled(cx ? cx : image.width(), cy ? cy : image.height());
    if ((flags & (LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS)) && !image.isNull()) {
        image = image.convertToFormat(QImage::Format_RGB32);
        const uint32_t first = image.pixel(0, 0) & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xFF000000u | mapped(line[x], first, flags);
        }
    }
    return bitmapOfImage(image, flags);
}

HICON loadIconOrCursor(HINSTANCE hInst, LPCSTR name, bool icon, int cx, int cy, UINT flags, const void** key)
{
    Found group = findData(hInst, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!group.data) {
        // A standard cursor asked for by its id through LoadImage.
        if (!icon && !hInst && IS_INTRESOURCE(name))
            return LoadCursor(nullptr, name);
        return nullptr;
    }
    *key = group.data;
    if (flags & LR_DEFAULTSIZE) {
        if (cx == 0)
            cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
    }
    int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group.data), icon, cx, cy, flags);
    if (!id) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // The images live in the module that holds the group.
    Found image = findData(group.module, MAKEINTRESOURCE(id), icon ? RT_ICON : RT_CURSOR);
    if (!image.data)
        return nullptr;
    return CreateIconFromResourceEx(const_cast<PBYTE>(image.data), image.size, icon, 0x00030000, cx, cy,
                                    flags & ~UINT(LR_DEFAULTSIZE));
}

HANDLE loadResourceImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    HANDLE result = nullptr;
    const void* key = nullptr;
    if (type == IMAGE_BITMAP) {
        Found f = findData(hInst, name, RT_BITMAP);
        if (!f.data)
            return nullptr;
        key = f.data;
        if (flags & LR_SHARED) {
            SharedImages& s = shared();
            std::lock_guard<std::mutex> guard(s.lock);
            auto it = s.handles.find({key, type, cx, cy, flags});
            if (it != s.handles.end() && stillAlive(it->second, type))
                return it->second;
        }
        result = loadBitmap(f, cx, cy, flags);
    } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        if (flags & LR_SHARED) {
            Found group = findData(hInst, name, type == IMAGE_ICON ? RT_GROUP_ICON : RT_GROUP_CURSOR);
            SharedImages& s = shared();
            std::lock_guard<std::mutex> guard(s.lock);
            auto it = s.handles.find({group.data, type, cx, cy, flags});
            if (group.data && it != s.handles.end() && stillAlive(it->second, type))
                return it->second;
        }
        result = loadIconOrCursor(hInst, name, type == IMAGE_ICON, cx, cy, flags, &key);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (result && key && (flags & LR_SHARED)) {
        SharedImages& s = shared();
        std::lock_guard<std::mutex> guard(s.lock);
        s.handles[{key, type, cx, cy, flags}] = result;
    }
    return result;
}

// The drawing side asks this loader for everything LoadImage does not find
// in a file or among the system icons.
struct InstallLoader {
    InstallLoader() { gdi::SetResourceImageLoader(&loadResourceImage); }
} const installLoader;

} // namespace

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName)
{
    if (!lpBitmapName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HBITMAP>(LoadImage(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}
