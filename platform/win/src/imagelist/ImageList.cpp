// Image lists: creating, filling and asking them.
#include "imagelist/ImageListObject.h"
#include "win/Gdi.h"
#include "win/Icons.h"
#include "win/SysColors.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace imagelist {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> lists;
    uintptr_t next = 0x7000;
};

Table& table()
{
    static Table* t = new Table;
    return *t;
}

// The colour tables of the paletted depths: the 16 colours of the standard
// VGA palette (the colours of 16-colour toolbar bitmaps), and for 8 bits
// those, a 6x6x6 colour cube and a ramp of greys.
const std::vector<uint32_t>& vgaColors()
{
    static const std::vector<uint32_t> colors = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return colors;
}

const std::vector<uint32_t>& colors256()
{
    static const std::vector<uint32_t> colors = [] {
        std::vector<uint32_t> c = vgaColors();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    c.push_back(uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
        for (int i = 1; c.size() < 256; ++i)
            c.push_back(uint32_t(i * 10) * 0x010101u);
        return c;
    }();
    return colors;
}

uint32_t nearest(const std::vector<uint32_t>& colors, uint32_t rgb)
{
    int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    uint32_t best = colors[0];
    int bestDistance = 1 << 30;
    for (uint32_t c : colors) {
        int dr = int(c >> 16 & 0xFF) - r, dg = int(c >> 8 & 0xFF) - g, db = int(c & 0xFF) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
            if (d == 0)
                break;
        }
    }
    return best;
}

int depthOf(UINT flags)
{
    switch (flags & 0xFE) {
    case ILC_COLORDDB: return 0;
    case ILC_COLOR8: return 8;
    case ILC_COLOR16: return 16;
    case ILC_COLOR24: return 24;
    case ILC_COLOR32: return 32;
    default: return 4;  // ILC_COLOR and ILC_COLOR4
    }
}

BITMAPINFOHEADER header32(int width, int height)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = -height;  // top-down
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    return h;
}

// Nearest-pixel scaling, for icons of another size than the list's.
std::vector<uint32_t> scaled(const std::vector<uint32_t>& px, int w, int h, int cx, int cy)
{
    if (w == cx && h == cy)
        return px;
    std::vector<uint32_t> out(size_t(cx) * size_t(cy));
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            out[size_t(y) * size_t(cx) + size_t(x)] = px[size_t(y * h / cy) * size_t(w) + size_t(x * w / cx)];
    return out;
}

// The images of a bitmap as wide as n images: pixel rows of image k.
Image cut(const ImageList& list, const std::vector<uint32_t>& px, int width, int height, int k)
{
    Image image = list.blank();
    for (int y = 0; y < std::min(height, list.cy); ++y)
        for (int x = 0; x < list.cx && k * list.cx + x < width; ++x)
            image.pixels[size_t(y) * size_t(list.cx) + size_t(x)] =
                list.reduce(px[size_t(y) * size_t(width) + size_t(k * list.cx + x)]);
    return image;
}

void setMaskFrom(const ImageList& list, Image& image, const std::vector<uint32_t>& mask, int width, int height, int k)
{
    for (int y = 0; y < std::min(height, list.cy); ++y)
        for (int x = 0; x < list.cx && k * list.cx + x < width; ++x)
            image.transparent[size_t(y) * size_t(list.cx) + size_t(x)] =
                (mask[size_t(y) * size_t(width) + size_t(k * list.cx + x)] & 0xFFFFFF) != 0 ? 1 : 0;
}

void reserve(ImageList& list, int count)
{
    if (count > list.capacity)
        list.capacity = std::max(count, list.capacity + std::max(list.grow, 1));
}

void changed(ImageList& list) { list.stripsStale = true; }

// Makes or refreshes the two strips.
void updateStrips(ImageList& list)
{
    if (!list.stripsStale && list.imageStrip && list.stripCapacity >= list.capacity)
        return;
    const int capacity = std::max(list.capacity, 1);
    const int width = list.cx * capacity;
    if (!list.imageStrip || list.stripCapacity != capacity) {
        if (list.imageStrip)
            DeleteObject(list.imageStrip);
        if (list.maskStrip)
            DeleteObject(list.maskStrip);
        list.maskStrip = nullptr;
        if (list.depth == 0) {
            list.imageStrip = CreateBitmap(width, list.cy, 1, 32, nullptr);
        } else {
            // A DIB section of the list's depth, with the colour table that
            // the pixels were reduced to.
            std::vector<uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
            auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
            info->bmiHeader = header32(width, list.cy);
            info->bmiHeader.biBitCount = WORD(list.depth);
            const std::vector<uint32_t>* table = list.depth == 4 ? &vgaColors() : list.depth == 8 ? &colors256() : nullptr;
            if (table) {
                info->bmiHeader.biClrUsed = DWORD(table->size());
                for (size_t i = 0; i < table->size(); ++i)
                    info->bmiColors[i] = {BYTE((*table)[i]), BYTE((*table)[i] >> 8), BYTE((*table)[i] >> 16), 0};
            }
            void* bits = nullptr;
            list.imageStrip = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        if (list.masked)
            list.maskStrip = CreateBitmap(width, list.cy, 1, 1, nullptr);
        list.stripCapacity = capacity;
    }
    std::vector<uint32_t> rows(size_t(width) * size_t(list.cy), 0);
    std::vector<uint32_t> maskRows(rows.size(), 0);
    for (size_t k = 0; k < list.images.size(); ++k)
        for (int y = 0; y < list.cy; ++y)
            for (int x = 0; x < list.cx; ++x) {
                size_t from = size_t(y) * size_t(list.cx) + size_t(x);
                size_t to = size_t(y) * size_t(width) + k * size_t(list.cx) + size_t(x);
                rows[to] = list.images[k].pixels[from];
                maskRows[to] = list.images[k].transparent[from] ? 0xFFFFFF : 0;
            }
    BITMAPINFO info{};
    info.bmiHeader = header32(width, list.cy);
    HDC dc = CreateCompatibleDC(nullptr);
    SetDIBits(dc, list.imageStrip, 0, UINT(list.cy), rows.data(), &info, DIB_RGB_COLORS);
    if (list.maskStrip)
        SetDIBits(dc, list.maskStrip, 0, UINT(list.cy), maskRows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    list.stripsStale = false;
}

} // namespace

bool ImageList::hasAlpha(const Image& image) const
{
    if (depth != 32)
        return false;
    return std::any_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) != 0xFF; });
}

Image ImageList::blank() const
{
    Image image;
    image.pixels.assign(size_t(cx) * size_t(cy), 0xFF000000u);
    image.transparent.assign(size_t(cx) * size_t(cy), masked ? 1 : 0);
    return image;
}

uint32_t ImageList::reduce(uint32_t argb) const
{
    uint32_t rgb = argb & 0xFFFFFF;
    switch (depth) {
    case 4: return 0xFF000000u | nearest(vgaColors(), rgb);
    case 8: return 0xFF000000u | nearest(colors256(), rgb);
    case 16: {
        auto five = [](uint32_t c) { c &= 0xF8; return c | (c >> 5); };
        return 0xFF000000u | five(rgb >> 16) << 16 | five(rgb >> 8) << 8 | five(rgb);
    }
    case 32: return argb;
    default: return 0xFF000000u | rgb;
    }
}

HIMAGELIST add(ImageList* list)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    list->handle = reinterpret_cast<HIMAGELIST>(t.next);
    t.next += 4;
    HIMAGELIST h = list->handle;
    t.lists[h].reset(list);
    return h;
}

ImageList* find(HIMAGELIST handle)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.lists.find(handle);
    if (it == t.lists.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

bool remove(HIMAGELIST handle)
{
    std::unique_ptr<ImageList> list;
    {
        Table& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.lists.find(handle);
        if (it == t.lists.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        list = std::move(it->second);
        t.lists.erase(it);
    }
    if (list->imageStrip)
        DeleteObject(list->imageStrip);
    if (list->maskStrip)
        DeleteObject(list->maskStrip);
    return true;
}

bool bitmapPixels(HBITMAP bitmap, std::vector<uint32_t>& pixels, int& width, int& height)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    width = bm.bmWidth;
    height = bm.bmHeight;
    pixels.assign(size_t(width) * size_t(height), 0);
    BITMAPINFO info{};
    info.bmiHeader = header32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != height)
        return false;
    // Only 32-bit bitmaps carry alpha; the others read back as opaque.
    bool anyAlpha = bm.bmBitsPixel == 32 &&
                    std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
    if (!anyAlpha)
        for (uint32_t& p : pixels)
            p |= 0xFF000000u;
    return true;
}

} // namespace imagelist

using imagelist::Image;
using imagelist::ImageList;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    if (cx <= 0 || cy <= 0 || cInitial < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* list = new ImageList;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->depth = imagelist::depthOf(flags);
    list->masked = flags & ILC_MASK;
    list->grow = std::max(cGrow, 1);
    list->capacity = cInitial;
    return imagelist::add(list);
}

BOOL ImageList_Destroy(HIMAGELIST himl) { return imagelist::remove(himl); }

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    ImageList* list = imagelist::find(himl);
    if (!list)
        return nullptr;
    auto* copy = new ImageList(*list);
    copy->imageStrip = nullptr;
    copy->maskStrip = nullptr;
    copy->stripCapacity = 0;
    copy->stripsStale = true;
    return imagelist::add(copy);
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageList* list = imagelist::find(himl);
    std::vector<uint32_t> px, mask;
    int w = 0, h = 0, mw = 0, mh = 0;
    if (!list || !imagelist::bitmapPixels(hbmImage, px, w, h))
        return -1;
    bool withMask = list->masked && hbmMask && imagelist::bitmapPixels(hbmMask, mask, mw, mh);
    int count = std::max(1, w / list->cx);
    int first = int(list->images.size());
    imagelist::reserve(*list, first + count);
    for (int k = 0; k < count; ++k) {
        Image image = imagelist::cut(*list, px, w, h, k);
        std::fill(image.transparent.begin(), image.transparent.end(), 0);
        if (withMask)
            imagelist::setMaskFrom(*list, image, mask, mw, mh, k);
        list->images.push_back(std::move(image));
    }
    imagelist::changed(*list);
    return first;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    ImageList* list = imagelist::find(himl);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!list || !imagelist::bitmapPixels(hbmImage, px, w, h))
        return -1;
    const uint32_t key = uint32_t(GetRValue(crMask)) << 16 | uint32_t(GetGValue(crMask)) << 8 | GetBValue(crMask);
    int count = std::max(1, w / list->cx);
    int first = int(list->images.size());
    imagelist::reserve(*list, first + count);
    for (int k = 0; k < count; ++k) {
        Image image = imagelist::cut(*list, px, w, h, k);
        std::fill(image.transparent.begin(), image.transparent.end(), 0);
        // The mask colour is compared in the bitmap's own colours, before the
        // list reduces them; those pixels turn black, as on Windows.
        for (int y = 0; y < std::min(h, list->cy); ++y)
            for (int x = 0; x < list->cx && k * list->cx + x < w; ++x) {
                size_t at = size_t(y) * size_t(list->cx) + size_t(x);
                if ((px[size_t(y) * size_t(w) + size_t(k * list->cx + x)] & 0xFFFFFF) == key) {
                    if (list->masked)
                        image.transparent[at] = 1;
                    image.pixels[at] = list->masked ? 0xFF000000u : image.pixels[at];
                }
            }
        list->images.push_back(std::move(image));
    }
    imagelist::changed(*list);
    return first;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    ImageList* list = imagelist::find(himl);
    if (!list || i < -1 || i >= int(list->images.size()))
        return -1;
    ICONINFO info{};
    if (!GetIconInfo(hicon, &info))
        return -1;
    std::vector<uint32_t> color, mask;
    int w = 0, h = 0, mw = 0, mh = 0;
    bool ok = imagelist::bitmapPixels(info.hbmMask, mask, mw, mh);
    if (ok && info.hbmColor) {
        ok = imagelist::bitmapPixels(info.hbmColor, color, w, h);
    } else if (ok) {
        // A monochrome icon: the mask's upper half is AND, its lower half XOR.
        w = mw;
        h = mh / 2;
        color.assign(mask.begin() + long(size_t(w) * size_t(h)), mask.end());
        mask.resize(size_t(w) * size_t(h));
        mh = h;
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (!ok || w <= 0 || h <= 0)
        return -1;
    color = imagelist::scaled(color, w, h, list->cx, list->cy);
    mask = imagelist::scaled(mask, mw, mh, list->cx, list->cy);
    Image image = list->blank();
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        image.pixels[k] = list->reduce(color[k]);
        image.transparent[k] = list->masked && (mask[k] & 0xFFFFFF) ? 1 : 0;
    }
    if (i == -1) {
        imagelist::reserve(*list, int(list->images.size()) + 1);
        list->images.push_back(std::move(image));
        i = int(list->images.size()) - 1;
    } else {
        list->images[size_t(i)] = std::move(image);
    }
    imagelist::changed(*list);
    return i;
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageList* list = imagelist::find(himl);
    std::vector<uint32_t> px, mask;
    int w = 0, h = 0, mw = 0, mh = 0;
    if (!list || i < 0 || i >= int(list->images.size()) || !imagelist::bitmapPixels(hbmImage, px, w, h))
        return FALSE;
    Image image = imagelist::cut(*list, px, w, h, 0);
    std::fill(image.transparent.begin(), image.transparent.end(), 0);
    if (list->masked && hbmMask && imagelist::bitmapPixels(hbmMask, mask, mw, mh))
        imagelist::setMaskFrom(*list, image, mask, mw, mh, 0);
    list->images[size_t(i)] = std::move(image);
    imagelist::changed(*list);
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    ImageList* list = imagelist::find(himl);
    if (!list || i < -1 || i >= int(list->images.size()))
        return FALSE;
    if (i == -1)
        list->images.clear();
    else
        list->images.erase(list->images.begin() + i);
    imagelist::changed(*list);
    return TRUE;
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags)
{
    ImageList* list = imagelist::find(himlDst);
    // As on Windows, both lists must be the same list.
    if (!list || himlSrc != himlDst || iDst < 0 || iSrc < 0 || iDst >= int(list->images.size()) ||
        iSrc >= int(list->images.size()))
        return FALSE;
    if (uFlags & ILCF_SWAP)
        std::swap(list->images[size_t(iDst)], list->images[size_t(iSrc)]);
    else
        list->images[size_t(iDst)] = list->images[size_t(iSrc)];
    imagelist::changed(*list);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    ImageList* list = imagelist::find(himl);
    return list ? int(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount)
{
    ImageList* list = imagelist::find(himl);
    if (!list)
        return FALSE;
    list->images.resize(uNewCount, list->blank());
    imagelist::reserve(*list, int(uNewCount));
    imagelist::changed(*list);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    ImageList* list = imagelist::find(himl);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy)
{
    ImageList* list = imagelist::find(himl);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    list->cx = cx;
    list->cy = cy;
    list->images.clear();
    if (list->imageStrip)
        DeleteObject(list->imageStrip);
    if (list->maskStrip)
        DeleteObject(list->maskStrip);
    list->imageStrip = list->maskStrip = nullptr;
    list->stripCapacity = 0;
    imagelist::changed(*list);
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo)
{
    ImageList* list = imagelist::find(himl);
    if (!list || !pImageInfo || i < 0 || i >= int(list->images.size()))
        return FALSE;
    imagelist::updateStrips(*list);
    pImageInfo->hbmImage = list->imageStrip;
    pImageInfo->hbmMask = list->maskStrip;
    pImageInfo->rcImage = {i * list->cx, 0, (i + 1) * list->cx, list->cy};
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    ImageList* list = imagelist::find(himl);
    if (!list)
        return CLR_NONE;
    COLORREF previous = list->background;
    list->background = clrBk;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    ImageList* list = imagelist::find(himl);
    return list ? list->background : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay)
{
    ImageList* list = imagelist::find(himl);
    if (!list || iOverlay < 1 || iOverlay > 15 || iImage < -1 || iImage >= int(list->images.size()))
        return FALSE;
    list->overlays[iOverlay] = iImage;
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags)
{
    ImageList* list = imagelist::find(himl);
    if (!list || i < 0 || i >= int(list->images.size()))
        return nullptr;
    const Image& image = list->images[size_t(i)];
    std::vector<uint32_t> colorPixels = image.pixels, maskPixels(image.pixels.size());
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        maskPixels[k] = image.transparent[k] ? 0xFFFFFF : 0;
        if (image.transparent[k] && !list->hasAlpha(image))
            colorPixels[k] = 0;
    }
    BITMAPINFO info{};
    info.bmiHeader = imagelist::header32(list->cx, list->cy);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP mask = CreateBitmap(list->cx, list->cy, 1, 1, nullptr);
    HICON icon = nullptr;
    if (color && mask && bits) {
        memcpy(bits, colorPixels.data(), colorPixels.size() * 4);
        HDC dc = CreateCompatibleDC(nullptr);
        SetDIBits(dc, mask, 0, UINT(list->cy), maskPixels.data(), &info, DIB_RGB_COLORS);
        DeleteDC(dc);
        ICONINFO ii{TRUE, 0, 0, mask, color};
        icon = CreateIconIndirect(&ii);
    }
    if (color)
        DeleteObject(color);
    if (mask)
        DeleteObject(mask);
    return icon;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle)
{
    ImageList* list = imagelist::find(himl);
    if (!list)
        return FALSE;
    return imagelist::draw(*list, i, hdcDst, x, y, dx, dy, 0, 0, rgbBk, rgbFg, fStyle, SRCCOPY);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p)
{
    if (!p || p->cbSize < offsetof(IMAGELISTDRAWPARAMS, fState)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ImageList* list = imagelist::find(p->himl);
    if (!list)
        return FALSE;
    return imagelist::draw(*list, p->i, p->hdcDst, p->x, p->y, p->cx, p->cy, p->xBitmap, p->yBitmap, p->rgbBk,
                           p->rgbFg, p->fStyle, (p->fStyle & ILD_ROP) ? p->dwRop : SRCCOPY);
}

HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                               UINT uFlags)
{
    if (uType == IMAGE_ICON || uType == IMAGE_CURSOR) {
        HICON icon = static_cast<HICON>(LoadImage(hi, lpbmp, uType, cx, cx, uFlags));
        if (!icon)
            return nullptr;
        ICONINFO ii{};
        BITMAP bm{};
        HIMAGELIST list = nullptr;
        if (GetIconInfo(icon, &ii) && GetObject(ii.hbmMask, sizeof bm, &bm)) {
            int height = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
            list = ImageList_Create(cx ? cx : bm.bmWidth, height, ILC_MASK | ILC_COLOR32, 1, cGrow);
            if (list)
                ImageList_AddIcon(list, icon);
        }
        if (ii.hbmColor)
            DeleteObject(ii.hbmColor);
        if (ii.hbmMask)
            DeleteObject(ii.hbmMask);
        DestroyIcon(icon);
        return list;
    }
    if (uType != IMAGE_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags & ~UINT(LR_SHARED)));
    if (!bitmap)
        return nullptr;
    // The list takes the bitmap's depth: a DIB section's own, the screen's
    // for a device bitmap.
    DIBSECTION ds{};
    UINT depth = ILC_COLORDDB;
    int width = 0, height = 0;
    if (GetObject(bitmap, sizeof ds, &ds) == int(sizeof ds)) {
        width = ds.dsBm.bmWidth;
        height = ds.dsBm.bmHeight;
        switch (ds.dsBm.bmBitsPixel) {
        case 1:
        case 4: depth = ILC_COLOR4; break;
        case 8: depth = ILC_COLOR8; break;
        case 16: depth = ILC_COLOR16; break;
        case 24: depth = ILC_COLOR24; break;
        default: depth = ILC_COLOR32; break;
        }
    } else {
        BITMAP bm{};
        GetObject(bitmap, sizeof bm, &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
    }
    if (cx <= 0)
        cx = height;
    HIMAGELIST list = nullptr;
    if (width > 0 && height > 0 && cx > 0) {
        UINT flags = depth | (crMask != CLR_NONE ? ILC_MASK : 0);
        list = ImageList_Create(cx, height, flags, std::max(width / cx, 1), cGrow);
        if (list) {
            int added = crMask != CLR_NONE ? ImageList_AddMasked(list, bitmap, crMask)
                                           : ImageList_Add(list, bitmap, nullptr);
            if (added < 0) {
                ImageList_Destroy(list);
                list = nullptr;
            }
        }
    }
    DeleteObject(bitmap);
    return list;
}
