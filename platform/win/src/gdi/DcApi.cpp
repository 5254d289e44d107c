// The DC calls: creation, objects, attributes, mapping, clipping and device
// capabilities.
#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"
#include "gdi/Printer.h"
#include "gdi/StockObjects.h"
#include "gdi/Surface.h"
#include "metrics/Monitors.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <unistd.h>

using namespace gdi;

namespace {

std::shared_ptr<DeviceContext> DC(HDC hdc)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

bool EndsWithPdf(LPCSTR name)
{
    if (!name)
        return false;
    const size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, ".pdf") == 0;
}

bool IsDisplay(LPCSTR name) { return name && strcasecmp(name, "DISPLAY") == 0; }

QString TemporaryPdf()
{
    static std::atomic<int> counter{0};
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("ostrel-print-%1-%2.pdf").arg(getpid()).arg(++counter));
}

HDC NewDC(std::shared_ptr<DeviceContext> dc) { return static_cast<HDC>(AddObject(std::move(dc))); }

HDC CreatePrinterOrScreen(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm, bool info)
{
    if (IsDisplay(pszDriver) || IsDisplay(pszDevice) || (!pszDriver && !pszDevice)) {
        auto dc = std::make_shared<DeviceContext>(info ? DcKind::Info : DcKind::Screen);
        Surface* desktop = DesktopSurface();
        dc->setSurface(desktop, QPoint(0, 0), QRegion(QRect(QPoint(0, 0), desktop->size())));
        return NewDC(dc);
    }
    PrintSettings settings;
    settings.printerName = QString::fromUtf8(pszDevice ? pszDevice : pszDriver);
    if (EndsWithPdf(pszPort)) {
        settings.outputPath = QString::fromUtf8(pszPort);
        settings.toFile = true;
    } else if (EndsWithPdf(pszDevice)) {
        settings.outputPath = QString::fromUtf8(pszDevice);
        settings.toFile = true;
    } else {
        settings.outputPath = TemporaryPdf();
    }
    auto dc = std::make_shared<DeviceContext>(info ? DcKind::Info : DcKind::Printer);
    dc->printJob = std::make_unique<PrintJob>(settings);
    if (pdm)
        dc->printJob->applyDevMode(*pdm);
    const QSize page = dc->printJob->pagePixels();
    dc->setSystemClip(QRegion(0, 0, page.width(), page.height()));
    return NewDC(dc);
}

} // namespace

// -- creation ----------------------------------------------------------------------------------

HDC CreateDC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm)
{
    return CreatePrinterOrScreen(pszDriver, pszDevice, pszPort, pdm, false);
}

HDC CreateIC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm)
{
    return CreatePrinterOrScreen(pszDriver, pszDevice, pszPort, pdm, true);
}

HDC CreateCompatibleDC(HDC hdc)
{
    auto dc = std::make_shared<DeviceContext>(DcKind::Memory);
    if (hdc) {
        auto reference = DC(hdc);
        if (!reference)
            return nullptr;
        dc->referenceDpi = reference->logPixelsX();
    }
    return NewDC(dc);
}

BOOL DeleteDC(HDC hdc)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    if (dc->printJob && dc->printJob->inDocument())
        dc->printJob->abortDoc();
    return DeleteHandle(hdc);
}

HDC ResetDC(HDC hdc, const DEVMODEA* lpdm)
{
    auto dc = DC(hdc);
    if (!dc)
        return nullptr;
    if (dc->printJob && lpdm) {
        if (dc->printJob->inPage())
            return nullptr; // not between StartPage and EndPage
        dc->printJob->applyDevMode(*lpdm);
        const QSize page = dc->printJob->pagePixels();
        dc->setSystemClip(QRegion(0, 0, page.width(), page.height()));
    }
    return hdc;
}

BOOL CancelDC(HDC hdc) { return LookupDC(hdc) != nullptr; }

int SaveDC(HDC hdc)
{
    auto dc = DC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    const int depth = int(dc->saved.size());
    const int level = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (nSavedDC == 0 || level < 1 || level > depth)
        return FALSE;
    Bitmap* before = dc->state.bitmap.get();
    dc->state = dc->saved[level - 1];
    dc->saved.resize(level - 1);
    if (dc->kind() == DcKind::Memory && dc->state.bitmap.get() != before) {
        if (before && before->selectedInto == dc.get())
            before->selectedInto = nullptr;
        if (!dc->state.bitmap->isStock())
            dc->state.bitmap->selectedInto = dc.get();
        dc->bitmapChanged();
    }
    dc->clipChanged();
    return TRUE;
}

BOOL GetDCOrgEx(HDC hdc, LPPOINT lppt)
{
    auto dc = DC(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = POINT{dc->origin().x(), dc->origin().y()};
    return TRUE;
}

BOOL GdiFlush()
{
    // Drawing is never batched: the bits are current after every call.
    return TRUE;
}

DWORD GdiSetBatchLimit(DWORD dw) { return 1; }

// -- objects -------------------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    auto dc = DC(hdc);
    auto object = LookupObject(h);
    if (!dc || !object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& s = dc->state;
    switch (object->type()) {
    case OBJ_PEN:
    case OBJ_EXTPEN: {
        HGDIOBJ previous = s.pen->handle();
        s.pen = std::static_pointer_cast<Pen>(object);
        return previous;
    }
    case OBJ_BRUSH: {
        HGDIOBJ previous = s.brush->handle();
        s.brush = std::static_pointer_cast<Brush>(object);
        return previous;
    }
    case OBJ_FONT: {
        HGDIOBJ previous = s.font->handle();
        s.font = std::static_pointer_cast<Font>(object);
        return previous;
    }
    case OBJ_BITMAP: {
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        if (dc->kind() != DcKind::Memory)
            return nullptr;
        if (!bitmap->isStock() && bitmap->selectedInto && bitmap->selectedInto != dc.get())
            return nullptr; // a bitmap lives in one DC at a time
        Bitmap* before = s.bitmap.get();
        HGDIOBJ previous = before->handle();
        if (before != bitmap.get() && before->selectedInto == dc.get())
            before->selectedInto = nullptr;
        s.bitmap = bitmap;
        if (!bitmap->isStock())
            bitmap->selectedInto = dc.get();
        dc->bitmapChanged();
        return previous;
    }
    case OBJ_REGION: {
        const int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(intptr_t(type));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ ho)
{
    auto object = LookupObject(ho);
    if (!object || object->type() == OBJ_DC || object->type() == OBJ_MEMDC ||
        object->type() == OBJ_ICON_INTERNAL) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return DeleteHandle(ho);
}

namespace {

int CopyOut(LPVOID pv, int c, const void* data, int size)
{
    if (!pv)
        return size;
    if (c <= 0)
        return 0;
    const int n = std::min(c, size);
    std::memcpy(pv, data, size_t(n));
    return n;
}

} // namespace

int GetObject(HANDLE h, int c, LPVOID pv)
{
    auto object = LookupObject(h);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->type()) {
    case OBJ_PEN: {
        const auto& pen = static_cast<const Pen&>(*object);
        LOGPEN lp{};
        lp.lopnStyle = pen.style;
        lp.lopnWidth = POINT{pen.width, 0};
        lp.lopnColor = pen.color;
        return CopyOut(pv, c, &lp, sizeof(lp));
    }
    case OBJ_EXTPEN: {
        const auto& pen = static_cast<const Pen&>(*object);
        const size_t entries = pen.userStyle.size();
        std::vector<uint8_t> buffer(offsetof(EXTLOGPEN, elpStyleEntry) + std::max<size_t>(entries, 1) * sizeof(DWORD));
        auto* elp = reinterpret_cast<EXTLOGPEN*>(buffer.data());
        elp->elpPenStyle = pen.style;
        elp->elpWidth = DWORD(pen.width);
        elp->elpBrushStyle = pen.brush.lbStyle;
        elp->elpColor = pen.brush.lbColor;
        elp->elpHatch = pen.brush.lbHatch;
        elp->elpNumEntries = DWORD(entries);
        for (size_t i = 0; i < entries; ++i)
            elp->elpStyleEntry[i] = pen.userStyle[i];
        const int size = int(offsetof(EXTLOGPEN, elpStyleEntry) + entries * sizeof(DWORD));
        return CopyOut(pv, c, buffer.data(), std::max(size, int(sizeof(EXTLOGPEN))));
    }
    case OBJ_BRUSH: {
        const auto& brush = static_cast<const Brush&>(*object);
        LOGBRUSH lb{};
        lb.lbStyle = brush.followsDcColor || brush.sysColor >= 0 ? BS_SOLID : brush.style;
        lb.lbColor = brush.sysColor >= 0 ? GetSysColor(brush.sysColor)
                     : brush.followsDcColor ? RGB(255, 255, 255)
                                            : brush.color;
        lb.lbHatch = brush.hatch;
        return CopyOut(pv, c, &lb, sizeof(lb));
    }
    case OBJ_FONT: {
        const auto& font = static_cast<const Font&>(*object);
        return CopyOut(pv, c, &font.logFont, sizeof(LOGFONTA));
    }
    case OBJ_PAL: {
        const WORD count = WORD(static_cast<const Palette&>(*object).entries.size());
        return CopyOut(pv, c, &count, sizeof(count));
    }
    case OBJ_BITMAP: {
        auto& bitmap = static_cast<Bitmap&>(*object);
        DIBSECTION ds{};
        ds.dsBm.bmType = 0;
        ds.dsBm.bmWidth = bitmap.width();
        ds.dsBm.bmHeight = bitmap.height();
        ds.dsBm.bmWidthBytes = bitmap.widthBytes();
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(bitmap.bitsPerPixel());
        ds.dsBm.bmBits = bitmap.dibBits();
        if (bitmap.isDibSection() && (c >= int(sizeof(DIBSECTION)) || !pv)) {
            const DibLayout& l = bitmap.dib()->layout;
            ds.dsBmih = bitmap.dib()->header;
            ds.dsBmih.biSizeImage = DWORD(l.imageSize());
            if (l.compression == BI_BITFIELDS || l.compression == BI_ALPHABITFIELDS || l.bpp == 16 || l.bpp == 32)
                for (int i = 0; i < 3; ++i)
                    ds.dsBitfields[i] = l.masks[i];
            return CopyOut(pv, c, &ds, sizeof(DIBSECTION));
        }
        return CopyOut(pv, c, &ds.dsBm, sizeof(BITMAP));
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
    }
}

DWORD GetObjectType(HGDIOBJ h)
{
    auto object = LookupObject(h);
    if (!object || object->type() == OBJ_ICON_INTERNAL) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return object->type();
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = DC(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->state.pen->handle();
    case OBJ_BRUSH: return dc->state.brush->handle();
    case OBJ_FONT: return dc->state.font->handle();
    case OBJ_PAL: return dc->state.palette->handle();
    case OBJ_BITMAP:
        return dc->kind() == DcKind::Memory ? dc->state.bitmap->handle() : StockBitmap()->handle();
    default: return nullptr;
    }
}

BOOL UnrealizeObject(HGDIOBJ h) { return LookupObject(h) != nullptr; }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = POINT{dc->state.brushOrg.x(), dc->state.brushOrg.y()};
    dc->state.brushOrg = QPoint(x, y);
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt)
{
    auto dc = DC(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = POINT{dc->state.brushOrg.x(), dc->state.brushOrg.y()};
    return TRUE;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color)
{
    auto dc = DC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->state.dcBrushColor;
    dc->state.dcBrushColor = color;
    return previous;
}

COLORREF GetDCBrushColor(HDC hdc)
{
    auto dc = DC(hdc);
    return dc ? dc->state.dcBrushColor : CLR_INVALID;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color)
{
    auto dc = DC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->state.dcPenColor;
    dc->state.dcPenColor = color;
    return previous;
}

COLORREF GetDCPenColor(HDC hdc)
{
    auto dc = DC(hdc);
    return dc ? dc->state.dcPenColor : CLR_INVALID;
}

// -- attributes ------------------------------------------------------------------------------------

namespace {

template <class T>
T Exchange(HDC hdc, T DcState::*field, T value, T failure, bool valid = true)
{
    auto dc = LookupDC(hdc);
    if (!dc || !valid) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return failure;
    }
    T previous = dc->state.*field;
    dc->state.*field = value;
    return previous;
}

template <class T>
T Read(HDC hdc, T DcState::*field, T failure)
{
    auto dc = LookupDC(hdc);
    return dc ? dc->state.*field : failure;
}

} // namespace

int SetROP2(HDC hdc, int rop2) { return Exchange(hdc, &DcState::rop2, rop2, 0, rop2 >= R2_BLACK && rop2 <= R2_WHITE); }
int GetROP2(HDC hdc) { return Read(hdc, &DcState::rop2, 0); }
int SetBkMode(HDC hdc, int mode) { return Exchange(hdc, &DcState::bkMode, mode, 0, mode == TRANSPARENT || mode == OPAQUE); }
int GetBkMode(HDC hdc) { return Read(hdc, &DcState::bkMode, 0); }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return Exchange(hdc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &DcState::bkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC hdc, COLORREF color) { return Exchange(hdc, &DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &DcState::textColor, CLR_INVALID); }
int SetPolyFillMode(HDC hdc, int mode)
{
    return Exchange(hdc, &DcState::polyFillMode, mode, 0, mode == ALTERNATE || mode == WINDING);
}
int GetPolyFillMode(HDC hdc) { return Read(hdc, &DcState::polyFillMode, 0); }
int SetStretchBltMode(HDC hdc, int mode)
{
    return Exchange(hdc, &DcState::stretchMode, mode, 0, mode >= BLACKONWHITE && mode <= HALFTONE);
}
int GetStretchBltMode(HDC hdc) { return Read(hdc, &DcState::stretchMode, 0); }
int SetArcDirection(HDC hdc, int dir)
{
    return Exchange(hdc, &DcState::arcDirection, dir, 0, dir == AD_COUNTERCLOCKWISE || dir == AD_CLOCKWISE);
}
int GetArcDirection(HDC hdc) { return Read(hdc, &DcState::arcDirection, 0); }
int SetGraphicsMode(HDC hdc, int iMode)
{
    return Exchange(hdc, &DcState::graphicsMode, iMode, 0, iMode == GM_COMPATIBLE || iMode == GM_ADVANCED);
}
int GetGraphicsMode(HDC hdc) { return Read(hdc, &DcState::graphicsMode, 0); }
DWORD SetLayout(HDC hdc, DWORD l) { return Exchange(hdc, &DcState::layout, l, GDI_ERROR); }
DWORD GetLayout(HDC hdc) { return Read(hdc, &DcState::layout, GDI_ERROR); }
UINT SetTextAlign(HDC hdc, UINT align) { return Exchange(hdc, &DcState::textAlign, align, GDI_ERROR); }
UINT GetTextAlign(HDC hdc) { return Read(hdc, &DcState::textAlign, GDI_ERROR); }
int SetTextCharacterExtra(HDC hdc, int extra) { return Exchange(hdc, &DcState::charExtra, extra, int(0x80000000)); }
int GetTextCharacterExtra(HDC hdc) { return Read(hdc, &DcState::charExtra, int(0x80000000)); }
DWORD SetMapperFlags(HDC hdc, DWORD flags) { return LookupDC(hdc) ? 0 : GDI_ERROR; }

BOOL SetTextJustification(HDC hdc, int extra, int count)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    dc->state.justifyExtra = extra;
    dc->state.justifyBreaks = count;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    auto dc = DC(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = POINT{dc->state.position.x(), dc->state.position.y()};
    return TRUE;
}

// -- mapping -----------------------------------------------------------------------------------------

int SetMapMode(HDC hdc, int iMode)
{
    auto dc = DC(hdc);
    if (!dc || iMode < MM_MIN || iMode > MM_MAX)
        return 0;
    const int previous = dc->state.mapMode;
    dc->setMapMode(iMode);
    return previous;
}

int GetMapMode(HDC hdc) { return Read(hdc, &DcState::mapMode, 0); }

namespace {

BOOL SetPoint(HDC hdc, QPoint DcState::*field, int x, int y, LPPOINT previous, bool offset)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    QPoint& p = dc->state.*field;
    if (previous)
        *previous = POINT{p.x(), p.y()};
    p = offset ? p + QPoint(x, y) : QPoint(x, y);
    return TRUE;
}

BOOL GetPoint(HDC hdc, QPoint DcState::*field, LPPOINT out)
{
    auto dc = DC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = POINT{(dc->state.*field).x(), (dc->state.*field).y()};
    return TRUE;
}

BOOL SetExtent(HDC hdc, QSize DcState::*field, int x, int y, LPSIZE previous)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    QSize& e = dc->state.*field;
    if (previous)
        *previous = SIZE{e.width(), e.height()};
    // Only the scalable modes have extents to set.
    if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC)
        return TRUE;
    if (x == 0 || y == 0)
        return FALSE;
    e = QSize(x, y);
    dc->adjustIsotropic();
    return TRUE;
}

BOOL GetExtent(HDC hdc, QSize DcState::*field, LPSIZE out)
{
    auto dc = DC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = SIZE{(dc->state.*field).width(), (dc->state.*field).height()};
    return TRUE;
}

} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcState::windowOrg, x, y, lppt, false); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint) { return GetPoint(hdc, &DcState::windowOrg, lppoint); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, false); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint) { return GetPoint(hdc, &DcState::viewportOrg, lppoint); }
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, true); }
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcState::windowOrg, x, y, lppt, true); }
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) { return SetExtent(hdc, &DcState::windowExt, x, y, lpsz); }
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize) { return GetExtent(hdc, &DcState::windowExt, lpsize); }
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) { return SetExtent(hdc, &DcState::viewportExt, x, y, lpsz); }
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize) { return GetExtent(hdc, &DcState::viewportExt, lpsize); }

BOOL ScaleViewportExtEx(HDC hdc, int xn, int dx, int yn, int yd, LPSIZE lpsz)
{
    auto dc = DC(hdc);
    if (!dc || dx == 0 || yd == 0)
        return FALSE;
    const QSize e = dc->state.viewportExt;
    return SetViewportExtEx(hdc, e.width() * xn / dx, e.height() * yn / yd, lpsz);
}

BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz)
{
    auto dc = DC(hdc);
    if (!dc || xd == 0 || yd == 0)
        return FALSE;
    const QSize e = dc->state.windowExt;
    return SetWindowExtEx(hdc, e.width() * xn / xd, e.height() * yn / yd, lpsz);
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
    auto dc = DC(hdc);
    if (!dc || (!lppt && c > 0))
        return FALSE;
    for (int i = 0; i < c; ++i) {
        const QPoint p = dc->toDevice(lppt[i]);
        lppt[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
    auto dc = DC(hdc);
    if (!dc || (!lppt && c > 0))
        return FALSE;
    for (int i = 0; i < c; ++i) {
        const QPoint p = dc->toLogical(lppt[i].x, lppt[i].y);
        lppt[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

// -- clipping ------------------------------------------------------------------------------------------

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    auto dc = DC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    DcState& s = dc->state;
    if (!hrgn) {
        if (mode != RGN_COPY)
            return ERROR;
        s.clip.reset();
    } else {
        auto region = Lookup<Region>(hrgn);
        if (!region)
            return ERROR;
        // Without a clip region the whole device is the current clip.
        const QRegion current = s.clip ? *s.clip : QRegion(dc->deviceBounds());
        switch (mode) {
        case RGN_AND: s.clip = current & region->region; break;
        case RGN_OR: s.clip = current | region->region; break;
        case RGN_XOR: s.clip = current ^ region->region; break;
        case RGN_DIFF: s.clip = current - region->region; break;
        default: s.clip = region->region; break;
        }
    }
    dc->clipChanged();
    return RegionType(dc->effectiveClip());
}

int SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

namespace {

int CombineClipRect(HDC hdc, int left, int top, int right, int bottom, bool exclude)
{
    auto dc = DC(hdc);
    if (!dc)
        return ERROR;
    const QRect r = dc->toDeviceRect(left, top, right, bottom);
    DcState& s = dc->state;
    const QRegion current = s.clip ? *s.clip : QRegion(dc->deviceBounds());
    s.clip = exclude ? current - QRegion(r) : current & QRegion(r);
    dc->clipChanged();
    return RegionType(dc->effectiveClip());
}

} // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return CombineClipRect(hdc, left, top, right, bottom, false);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return CombineClipRect(hdc, left, top, right, bottom, true);
}

int OffsetClipRgn(HDC hdc, int x, int y)
{
    auto dc = DC(hdc);
    if (!dc)
        return ERROR;
    if (dc->state.clip) {
        const int dx = int(std::lround(x * dc->scaleX())), dy = int(std::lround(y * dc->scaleY()));
        dc->state.clip->translate(dx, dy);
        dc->clipChanged();
    }
    return RegionType(dc->effectiveClip());
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    auto dc = DC(hdc);
    if (!dc || !lprect)
        return ERROR;
    const QRegion& clip = dc->effectiveClip();
    *lprect = ToRECT(dc->toLogicalRect(clip.boundingRect()));
    return RegionType(clip);
}

int GetClipRgn(HDC hdc, HRGN hrgn)
{
    auto dc = DC(hdc);
    auto region = Lookup<Region>(hrgn);
    if (!dc || !region)
        return -1;
    if (!dc->state.clip)
        return 0;
    region->region = *dc->state.clip;
    return 1;
}

BOOL RectVisible(HDC hdc, const RECT* lprect)
{
    auto dc = DC(hdc);
    if (!dc || !lprect)
        return FALSE;
    const QRect r = dc->toDeviceRect(lprect->left, lprect->top, lprect->right, lprect->bottom);
    return !r.isEmpty() && dc->effectiveClip().intersects(r);
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    auto dc = DC(hdc);
    if (!dc)
        return -1;
    return dc->effectiveClip().contains(dc->toDevice(x, y));
}

// -- device capabilities ----------------------------------------------------------------------------------

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = DC(hdc);
    if (!dc)
        return 0;
    const int dpi = dc->logPixelsX();
    if (dc->printJob) {
        const PrintSettings& ps = dc->printJob->settings();
        const QSize page = dc->printJob->pagePixels();
        switch (index) {
        case DRIVERVERSION: return 0x0400;
        case TECHNOLOGY: return DT_RASPRINTER;
        case HORZSIZE: return int(std::lround(page.width() * 25.4 / dpi));
        case VERTSIZE: return int(std::lround(page.height() * 25.4 / dpi));
        case HORZRES:
        case PHYSICALWIDTH: return page.width();
        case VERTRES:
        case PHYSICALHEIGHT: return page.height();
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        case BITSPIXEL: return ps.color ? 24 : 1;
        case PLANES: return 1;
        case NUMCOLORS: return ps.color ? -1 : 2;
        case NUMBRUSHES:
        case NUMPENS: return -1;
        case LOGPIXELSX:
        case LOGPIXELSY: return dpi;
        case ASPECTX:
        case ASPECTY: return dpi;
        case ASPECTXY: return int(std::lround(dpi * std::sqrt(2.0)));
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
                   RC_STRETCHBLT | RC_STRETCHDIB;
        case CURVECAPS: return 0x1FF;
        case LINECAPS: return 0xFE;
        case POLYGONALCAPS: return 0xFF;
        case TEXTCAPS: return TC_OP_CHARACTER | TC_CR_ANY | TC_SA_DOUBLE | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE;
        case CLIPCAPS: return CP_RECTANGLE;
        case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
        case COLORRES: return ps.color ? 24 : 1;
        default: return 0;
        }
    }
    const QSize screen = DesktopSurface()->size();
    // The primary monitor's depth; at 8 bits and below the screen is a
    // palette device with the 20 static colours.
    const int bits = metrics::PrimaryBitsPerPixel();
    const bool palette = bits <= 8;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return int(std::lround(screen.width() * 25.4 / dpi));
    case VERTSIZE: return int(std::lround(screen.height() * 25.4 / dpi));
    case HORZRES:
    case DESKTOPHORZRES: return screen.width();
    case VERTRES:
    case DESKTOPVERTRES: return screen.height();
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMCOLORS: return palette ? 20 : -1;
    case CURVECAPS: return 0x1FF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS:
        return TC_OP_CHARACTER | TC_OP_STROKE | TC_CP_STROKE | TC_CR_ANY | TC_SA_DOUBLE | TC_SA_INTEGER |
               TC_SA_CONTIN | TC_EA_DOUBLE | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE | TC_VA_ABLE;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB | RC_OP_DX_OUTPUT | (palette ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return palette ? 1 << bits : 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    case VREFRESH: return 60;
    case SHADEBLENDCAPS:
        return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    default: return 0;
    }
}
