// The process's clipboard: the formats set on it, in the order they were
// set, the owner and the window that has it open, and its link to the
// desktop's clipboard.
//
// Formats that follow from another (text in its three forms, bitmaps in
// theirs) are made when first read and kept until the clipboard is emptied,
// as Windows keeps them. The desktop is told what the clipboard holds when a
// window that changed it closes it, and what another program put on the
// desktop replaces the clipboard's contents when a window next opens it.
//
// No lock is held while a window procedure runs (WM_RENDERFORMAT,
// WM_DESTROYCLIPBOARD): the procedure may use the clipboard itself.
#include "base/CodePage.h"
#include "base/Kernel.h"
#include "base/GlobalMemory.h"
#include "clipboard/DesktopClipboard.h"
#include "gdi/DibFormat.h"
#include "win/Clipboard.h"
#include "win/Gdi.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Entry {
    UINT format;
    HANDLE handle;     // null while rendering is delayed
    bool synthesized;  // made from another format, freed with the clipboard
};

struct Board {
    std::mutex lock;
    bool open = false;
    HWND openWindow = nullptr;
    DWORD openThread = 0;
    bool changedWhileOpen = false;
    HWND owner = nullptr;
    std::vector<Entry> entries;
    DWORD sequence = 1;
    std::map<UINT, std::string> names;  // registered formats
    // What was last taken from or given to the desktop, so that the same
    // desktop contents are not imported twice.
    clipboard::DesktopContent lastDesktop;
};

Board& board()
{
    static Board* b = new Board;
    return *b;
}

bool isTextFormat(UINT f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }
bool isImageFormat(UINT f) { return f == CF_BITMAP || f == CF_DIB || f == CF_DIBV5; }
bool isGdiHandleFormat(UINT f) { return f == CF_BITMAP || f == CF_DSPBITMAP || f == CF_PALETTE; }

Entry* findEntry(Board& b, UINT format)
{
    for (Entry& e : b.entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

// What the clipboard holds of a format's family, set (not made) by a window.
bool hasSource(Board& b, UINT format)
{
    for (const Entry& e : b.entries)
        if (!e.synthesized && ((isTextFormat(format) && isTextFormat(e.format)) ||
                               (isImageFormat(format) && isImageFormat(e.format))))
            return true;
    return false;
}

// The formats offered: those set, then those that can be made from them.
std::vector<UINT> offeredFormats(Board& b)
{
    std::vector<UINT> formats;
    for (const Entry& e : b.entries)
        formats.push_back(e.format);
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_BITMAP, CF_DIB, CF_DIBV5})
        if (std::find(formats.begin(), formats.end(), f) == formats.end() && hasSource(b, f))
            formats.push_back(f);
    return formats;
}

void freeHandle(UINT format, HANDLE h)
{
    if (!h)
        return;
    // The owner frees the private and GDI-object ranges itself on
    // WM_DESTROYCLIPBOARD, as documented.
    if ((format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) ||
        (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST))
        return;
    if (isGdiHandleFormat(format))
        DeleteObject(h);
    else
        GlobalFree(h);
}

// -- conversions ----------------------------------------------------------------

HGLOBAL globalOf(const void* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h)
        return nullptr;
    memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
}

// The text of a text entry as UTF-8.
bool readText(UINT format, HANDLE h, std::string& out)
{
    const void* p = GlobalLock(h);
    if (!p)
        return false;
    size_t size = GlobalSize(h);
    if (format == CF_UNICODETEXT) {
        const auto* w = static_cast<const wchar_t*>(p);
        size_t n = 0;
        while (n < size / sizeof(wchar_t) && w[n])
            ++n;
        int bytes = WideCharToMultiByte(CP_UTF8, 0, w, int(n), nullptr, 0, nullptr, nullptr);
        out.resize(size_t(std::max(bytes, 0)));
        if (bytes > 0)
            WideCharToMultiByte(CP_UTF8, 0, w, int(n), out.data(), bytes, nullptr, nullptr);
    } else {
        const char* s = static_cast<const char*>(p);
        std::string raw(s, strnlen(s, size));
        if (format == CF_OEMTEXT) {
            int units = MultiByteToWideChar(CP_OEMCP, 0, raw.data(), int(raw.size()), nullptr, 0);
            std::wstring wide(size_t(std::max(units, 0)), L'\0');
            if (units > 0)
                MultiByteToWideChar(CP_OEMCP, 0, raw.data(), int(raw.size()), wide.data(), units);
            int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
            out.resize(size_t(std::max(bytes, 0)));
            if (bytes > 0)
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), bytes, nullptr, nullptr);
        } else {
            out = raw;
        }
    }
    GlobalUnlock(h);
    return true;
}

HGLOBAL makeText(UINT format, const std::string& utf8)
{
    if (format == CF_UNICODETEXT || format == CF_OEMTEXT) {
        int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
        std::wstring wide(size_t(std::max(units, 0)), L'\0');
        if (units > 0)
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), units);
        if (format == CF_UNICODETEXT)
            return globalOf(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        int bytes = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string oem(size_t(std::max(bytes, 0)), '\0');
        if (bytes > 0)
            WideCharToMultiByte(CP_OEMCP, 0, wide.data(), int(wide.size()), oem.data(), bytes, nullptr, nullptr);
        return globalOf(oem.c_str(), oem.size() + 1);
    }
    return globalOf(utf8.c_str(), utf8.size() + 1);
}

// A packed DIB (header, colour table, bits) as an RGB32/ARGB32 image.
bool imageOfDib(HANDLE h, QImage& out)
{
    const void* p = GlobalLock(h);
    if (!p)
        return false;
    size_t size = GlobalSize(h);
    gdi::DibLayout layout;
    bool ok = gdi::ParseDibHeader(p, DIB_RGB_COLORS, nullptr, layout, nullptr, size) && layout.headerSize <= size &&
              gdi::DecodeDib(layout, static_cast<const uint8_t*>(p) + layout.headerSize, size - layout.headerSize, out);
    GlobalUnlock(h);
    return ok;
}

bool imageOfBitmap(HBITMAP bitmap, QImage& out)
{
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    QImage image(bm.bmWidth, bm.bmHeight, QImage::Format_RGB32);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down, as QImage keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, UINT(bm.bmHeight), image.bits(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != bm.bmHeight)
        return false;
    out = image;
    return true;
}

// A 32-bit bottom-up packed DIB, with a BITMAPINFOHEADER or a BITMAPV5HEADER.
HGLOBAL dibOfImage(const QImage& source, bool v5)
{
    QImage image = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const size_t header = v5 ? sizeof(BITMAPV5HEADER) : sizeof(BITMAPINFOHEADER);
    const size_t stride = size_t(image.width()) * 4;
    HGLOBAL h = GlobalAlloc(GHND, header + stride * size_t(image.height()));
    if (!h)
        return nullptr;
    auto* p = static_cast<uint8_t*>(GlobalLock(h));
    if (v5) {
        auto* v = reinterpret_cast<BITMAPV5HEADER*>(p);
        v->bV5Size = sizeof(BITMAPV5HEADER);
        v->bV5Width = image.width();
        v->bV5Height = image.height();
        v->bV5Planes = 1;
        v->bV5BitCount = 32;
        v->bV5Compression = BI_BITFIELDS;
        v->bV5SizeImage = DWORD(stride * size_t(image.height()));
        v->bV5RedMask = 0x00FF0000;
        v->bV5GreenMask = 0x0000FF00;
        v->bV5BlueMask = 0x000000FF;
        v->bV5AlphaMask = image.hasAlphaChannel() ? 0xFF000000 : 0;
        v->bV5CSType = LCS_sRGB;
        v->bV5Intent = LCS_GM_IMAGES;
    } else {
        auto* i = reinterpret_cast<BITMAPINFOHEADER*>(p);
        i->biSize = sizeof(BITMAPINFOHEADER);
        i->biWidth = image.width();
        i->biHeight = image.height();
        i->biPlanes = 1;
        i->biBitCount = 32;
        i->biCompression = BI_RGB;
        i->biSizeImage = DWORD(stride * size_t(image.height()));
    }
    for (int y = 0; y < image.height(); ++y)
        memcpy(p + header + stride * size_t(image.height() - 1 - y), image.constScanLine(y), stride);
    GlobalUnlock(h);
    return h;
}

HBITMAP bitmapOfImage(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    return CreateBitmap(image.width(), image.height(), 1, 32, image.constBits());
}

bool readImage(const Entry& e, QImage& out)
{
    if (e.format == CF_BITMAP)
        return imageOfBitmap(static_cast<HBITMAP>(e.handle), out);
    return imageOfDib(e.handle, out);
}

HANDLE makeImage(UINT format, const QImage& image)
{
    if (format == CF_BITMAP)
        return bitmapOfImage(image);
    return dibOfImage(image, format == CF_DIBV5);
}

// Renders a delayed format: the owner is asked with WM_RENDERFORMAT and
// answers with SetClipboardData. The lock is not held meanwhile.
void renderDelayed(Board& b, std::unique_lock<std::mutex>& guard, UINT format)
{
    HWND owner = b.owner;
    if (!owner || !IsWindow(owner))
        return;
    guard.unlock();
    SendMessage(owner, WM_RENDERFORMAT, format, 0);
    guard.lock();
}

// Makes `format` from another of its family.
HANDLE synthesize(Board& b, std::unique_lock<std::mutex>& guard, UINT format)
{
    // The entries may change while a delayed format is rendered: walk a copy
    // of their formats.
    std::vector<UINT> sources;
    for (const Entry& e : b.entries)
        if (!e.synthesized && e.format != format &&
            ((isTextFormat(format) && isTextFormat(e.format)) || (isImageFormat(format) && isImageFormat(e.format))))
            sources.push_back(e.format);
    for (UINT sourceFormat : sources) {
        Entry* s = findEntry(b, sourceFormat);
        if (s && !s->handle) {
            renderDelayed(b, guard, sourceFormat);
            s = findEntry(b, sourceFormat);
        }
        if (!s || !s->handle)
            continue;
        HANDLE made = nullptr;
        if (isTextFormat(format)) {
            std::string text;
            if (readText(s->format, s->handle, text))
                made = makeText(format, text);
        } else {
            QImage image;
            if (readImage(*s, image))
                made = makeImage(format, image);
        }
        if (made) {
            b.entries.push_back({format, made, true});
            return made;
        }
    }
    return nullptr;
}

// The data of a format: set, rendered on request, or made from another.
HANDLE dataOf(Board& b, std::unique_lock<std::mutex>& guard, UINT format)
{
    Entry* e = findEntry(b, format);
    if (e && !e->handle) {
        renderDelayed(b, guard, format);
        e = findEntry(b, format);
    }
    if (e)
        return e->handle;
    return synthesize(b, guard, format);
}

void emptyEntries(Board& b)
{
    for (const Entry& e : b.entries)
        freeHandle(e.format, e.handle);
    b.entries.clear();
}

// Line ends at the desktop's boundary: the clipboard holds CR LF, as
// Windows programs expect; the desktop's programs exchange LF.
std::string DesktopLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

std::string ClipboardLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// What the desktop gets: the text and the image the clipboard holds.
clipboard::DesktopContent contentForDesktop(Board& b, std::unique_lock<std::mutex>& guard)
{
    clipboard::DesktopContent c;
    if (hasSource(b, CF_TEXT))
        if (HANDLE h = dataOf(b, guard, CF_TEXT))
            c.hasText = readText(CF_TEXT, h, c.text);
    c.text = DesktopLineEnds(c.text);
    if (hasSource(b, CF_DIB))
        if (HANDLE h = dataOf(b, guard, CF_DIB))
            c.hasImage = imageOfDib(h, c.image);
    return c;
}

bool sameContent(const clipboard::DesktopContent& a, const clipboard::DesktopContent& b)
{
    return a.hasText == b.hasText && a.text == b.text && a.hasImage == b.hasImage &&
           (!a.hasImage || a.image == b.image);
}

// Takes what another program put on the desktop, when it changed.
void importFromDesktop(Board& b)
{
    clipboard::DesktopClipboard& desktop = clipboard::Desktop();
    if (desktop.ownedByProcess())
        return;
    clipboard::DesktopContent c = desktop.read();
    if (sameContent(c, b.lastDesktop))
        return;
    b.lastDesktop = c;
    emptyEntries(b);
    b.owner = nullptr;
    if (c.hasText)
        b.entries.push_back({CF_TEXT, makeText(CF_TEXT, ClipboardLineEnds(c.text)), false});
    if (c.hasImage)
        b.entries.push_back({CF_DIB, dibOfImage(c.image, false), false});
    ++b.sequence;
}

bool openedByCaller(Board& b)
{
    if (!b.open || b.openThread != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

} // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    if (hWndNewOwner && !IsWindow(hWndNewOwner))
        return FALSE;
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (b.open) {
        // Opening again by the same window is allowed, as on Windows.
        if (b.openWindow == hWndNewOwner && b.openThread == GetCurrentThreadId())
            return TRUE;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    importFromDesktop(b);
    b.open = true;
    b.openWindow = hWndNewOwner;
    b.openThread = GetCurrentThreadId();
    b.changedWhileOpen = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    Board& b = board();
    std::unique_lock<std::mutex> guard(b.lock);
    if (!openedByCaller(b))
        return FALSE;
    if (b.changedWhileOpen) {
        clipboard::DesktopContent c = contentForDesktop(b, guard);
        clipboard::Desktop().publish(c);
        b.lastDesktop = c;
    }
    b.open = false;
    b.openWindow = nullptr;
    b.openThread = 0;
    b.changedWhileOpen = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Board& b = board();
    std::unique_lock<std::mutex> guard(b.lock);
    if (!openedByCaller(b))
        return FALSE;
    HWND previousOwner = b.owner;
    if (previousOwner && IsWindow(previousOwner)) {
        guard.unlock();
        SendMessage(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
        guard.lock();
    }
    emptyEntries(b);
    b.owner = b.openWindow;
    b.changedWhileOpen = true;
    ++b.sequence;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    if (uFormat == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!openedByCaller(b))
        return nullptr;
    // New data of a format replaces the old, and whatever was made from the
    // old data of its family.
    for (auto it = b.entries.begin(); it != b.entries.end();) {
        bool sameFamily = (isTextFormat(uFormat) && isTextFormat(it->format)) ||
                          (isImageFormat(uFormat) && isImageFormat(it->format));
        if (it->format == uFormat || (it->synthesized && sameFamily)) {
            if (it->handle != hMem)
                freeHandle(it->format, it->handle);
            it = b.entries.erase(it);
        } else {
            ++it;
        }
    }
    b.entries.push_back({uFormat, hMem, false});
    b.changedWhileOpen = true;
    ++b.sequence;
    // A null handle promises the data: answered null, as on Windows.
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    Board& b = board();
    std::unique_lock<std::mutex> guard(b.lock);
    if (!openedByCaller(b))
        return nullptr;
    return dataOf(b, guard, uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!b.open)
        importFromDesktop(b);
    std::vector<UINT> formats = offeredFormats(b);
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

int CountClipboardFormats()
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!b.open)
        importFromDesktop(b);
    return int(offeredFormats(b).size());
}

UINT EnumClipboardFormats(UINT format)
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!openedByCaller(b))
        return 0;
    std::vector<UINT> formats = offeredFormats(b);
    SetLastError(NO_ERROR);
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    auto it = std::find(formats.begin(), formats.end(), format);
    if (it == formats.end() || ++it == formats.end())
        return 0;
    return *it;
}

int GetPriorityClipboardFormat(UINT* paFormatPriorityList, int cFormats)
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!b.open)
        importFromDesktop(b);
    std::vector<UINT> formats = offeredFormats(b);
    if (formats.empty())
        return 0;
    for (int i = 0; paFormatPriorityList && i < cFormats; ++i)
        if (std::find(formats.begin(), formats.end(), paFormatPriorityList[i]) != formats.end())
            return int(paFormatPriorityList[i]);
    return -1;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // One table of names for window messages and clipboard formats, as on
    // Windows, so that both agree on a number.
    UINT format = RegisterWindowMessage(lpszFormat);
    if (format) {
        Board& b = board();
        std::lock_guard<std::mutex> guard(b.lock);
        b.names.emplace(format, lpszFormat);
    }
    return format;
}

int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount)
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    auto it = b.names.find(format);
    if (it == b.names.end() || !lpszFormatName || cchMaxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int n = std::min(int(it->second.size()), cchMaxCount - 1);
    memcpy(lpszFormatName, it->second.data(), size_t(n));
    lpszFormatName[n] = 0;
    return n;
}

HWND GetClipboardOwner()
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    return b.owner && IsWindow(b.owner) ? b.owner : nullptr;
}

HWND GetOpenClipboardWindow()
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    return b.open ? b.openWindow : nullptr;
}

DWORD GetClipboardSequenceNumber()
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!b.open)
        importFromDesktop(b);
    return b.sequence;
}
