#include "kit/ImageStrip.h"

#include "base/Library.h"

#include "kit/EffectsPainter.h"
#include "kit/SharedResources.h"

#include "PixelSection.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Shared by every strip of the process: the strip's bitmap goes into the
// first, the monochrome mask into the second.
HDC s_hDCGlyphs = nullptr;
HDC s_hDCMono = nullptr;


constexpr COLORREF kNoColor = COLORREF(-1);
constexpr int kLightPercent = 170;        // the disabled look's light colour
constexpr int kBrightenedPercent = 130;   // the brightened copy
constexpr int kMaxPaletteBits = 8;
constexpr DWORD kDSna = 0x00220326;       // dest AND NOT source
constexpr DWORD kPSDPxax = 0x00B8074A;    // pattern where the source is black

int WidthOf(HBITMAP hbm)
{
    BITMAP bm = {};
    return hbm && GetObject(hbm, sizeof bm, &bm) ? bm.bmWidth : 0;
}

int HeightOf(HBITMAP hbm)
{
    BITMAP bm = {};
    return hbm && GetObject(hbm, sizeof bm, &bm) ? bm.bmHeight : 0;
}

int BitsOf(HBITMAP hbm)
{
    DIBSECTION ds = {};
    if (hbm && GetObject(hbm, sizeof ds, &ds) == int(sizeof ds))
        return ds.dsBmih.biBitCount;
    BITMAP bm = {};
    return hbm && GetObject(hbm, sizeof bm, &bm) ? bm.bmBitsPixel : 0;
}


// A 32-bit top-down copy of a bitmap, changed pixel by pixel by f; the copy
// is the new bitmap (null on failure).
template <class F> HBITMAP MapPixels(HBITMAP hbm, F f)
{
    const int cx = WidthOf(hbm), cy = HeightOf(hbm);
    uint32_t* px = nullptr;
    HBITMAP hCopy = KitCreatePixelSection(nullptr, cx, cy, &px);
    if (!hCopy)
        return nullptr;
    HDC hSrc = CreateCompatibleDC(nullptr), hDst = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = SelectObject(hSrc, hbm), hOldDst = SelectObject(hDst, hCopy);
    BitBlt(hDst, 0, 0, cx, cy, hSrc, 0, 0, SRCCOPY);
    GdiFlush();
    for (size_t i = 0, n = size_t(cx) * size_t(cy); i < n; ++i)
        px[i] = KitColorToPixel(f(KitPixelToColor(px[i] & 0x00FFFFFF)));
    SelectObject(hSrc, hOldSrc);
    SelectObject(hDst, hOldDst);
    DeleteDC(hSrc);
    DeleteDC(hDst);
    return hCopy;
}

struct StandardColor {
    COLORREF standard;
    int sysColor;
};
const StandardColor kStandardColors[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

COLORREF Swap(COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); }

} // namespace

BOOL CKitImageStrip::s_bStandardMapFor24Bits = FALSE;

CKitImageStrip::CKitImageStrip()
{
    m_mapOrigResOffsets.InitHashTable(17);
    EnsureSharedDCs();
    OnSysColorChange();
}

CKitImageStrip::~CKitImageStrip()
{
    if (!m_bShared)
        DeleteBitmaps();
}

void CKitImageStrip::EnsureSharedDCs()
{
    if (!s_hDCGlyphs)
        s_hDCGlyphs = CreateCompatibleDC(nullptr);
    if (!s_hDCMono)
        s_hDCMono = CreateCompatibleDC(nullptr);
    if (!s_hDCGlyphs || !s_hDCMono)
        AfxThrowResourceException();
}

void CKitImageStrip::ReleaseSharedDCs()
{
    if (s_hDCGlyphs)
        DeleteDC(s_hDCGlyphs);
    if (s_hDCMono)
        DeleteDC(s_hDCMono);
    s_hDCGlyphs = s_hDCMono = nullptr;
}

void CKitImageStrip::DeleteBitmaps()
{
    if (m_hbmImageWell)
        DeleteObject(m_hbmImageWell);
    if (m_hbmImageLight)
        DeleteObject(m_hbmImageLight);
    m_hbmImageWell = m_hbmImageLight = nullptr;
}

void CKitImageStrip::UpdateCount()
{
    m_iCount = m_hbmImageWell && m_sizeImage.cx > 0 ? WidthOf(m_hbmImageWell) / m_sizeImage.cx : 0;
}

void CKitImageStrip::SetTransparentColor(COLORREF clr)
{
    if (m_clrTransparent == clr)
        return;
    m_clrTransparent = clr;
    CreateLightImage();
}

// -- colours -----------------------------------------------------------------------

COLORREF CKitImageStrip::MapToSysColor(COLORREF color, BOOL bSwapped)
{
    const COLORREF c = bSwapped ? Swap(color) : color;
    for (const StandardColor& sc : kStandardColors)
        if (sc.standard == c)
            return bSwapped ? Swap(GetSysColor(sc.sysColor)) : GetSysColor(sc.sysColor);
    return color;
}

COLORREF CKitImageStrip::MapFromSysColor(COLORREF color, BOOL bSwapped)
{
    const COLORREF c = bSwapped ? Swap(color) : color;
    for (const StandardColor& sc : kStandardColors)
        if (GetSysColor(sc.sysColor) == c)
            return bSwapped ? Swap(sc.standard) : sc.standard;
    return color;
}

COLORREF CKitImageStrip::MapGrey(COLORREF color)
{
    const int r = GetRValue(color);
    if (r != GetGValue(color) || r != GetBValue(color))
        return color;
    if (r == 0)
        return GetSysColor(COLOR_BTNTEXT);
    if (r == 255)
        return GetSysColor(COLOR_BTNHIGHLIGHT);
    if (r == 128)
        return GetSysColor(COLOR_BTNSHADOW);
    const int percent = (r - 192) * 100 / 127 + 100;
    return CKitEffectsPainter::ScaleColorRGB(GetSysColor(COLOR_BTNFACE), percent, percent, percent);
}

int CKitImageStrip::RemapColors(COLORREF clrSrc, COLORREF clrDst)
{
    if (!m_hbmImageWell || (clrSrc != kNoColor && clrDst == kNoColor))
        return 0;
    HBITMAP hNew;
    if (clrSrc != kNoColor) {
        hNew = MapPixels(m_hbmImageWell, [&](COLORREF c) { return c == clrSrc ? clrDst : c; });
    } else if (m_nBitsPerPixel == 24 && !s_bStandardMapFor24Bits) {
        hNew = MapPixels(m_hbmImageWell, MapGrey);
    } else {
        hNew = MapPixels(m_hbmImageWell, [](COLORREF c) { return MapToSysColor(c); });
    }
    if (!hNew)
        return 0;
    DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hNew;
    return 1;
}

void CKitImageStrip::CreateLightImage()
{
    if (m_bShared)
        return;
    if (m_hbmImageLight)
        DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    if (!m_hbmImageWell || kitShared.bitsPerPixel <= kMaxPaletteBits)
        return;
    const COLORREF keep = m_clrTransparent != kNoColor ? m_clrTransparent : GetSysColor(COLOR_BTNFACE);
    m_hbmImageLight = MapPixels(m_hbmImageWell, [&](COLORREF c) {
        return c == keep ? c : CKitEffectsPainter::ScaleColorRGB(c, kBrightenedPercent, kBrightenedPercent,
                                                                 kBrightenedPercent);
    });
}

void CKitImageStrip::OnSysColorChange()
{
    if (m_bShared || !m_hbmImageWell)
        return;
    if (!m_lstOrigResIds.IsEmpty()) {
        CList<UINT, UINT> ids;
        ids.AddTail(&m_lstOrigResIds);
        CList<HINSTANCE, HINSTANCE> modules;
        modules.AddTail(&m_lstOrigResInstances);
        Clear();
        POSITION posModule = modules.GetHeadPosition();
        for (POSITION pos = ids.GetHeadPosition(); pos;) {
            const UINT id = ids.GetNext(pos);
            Load(id, posModule ? modules.GetNext(posModule) : nullptr, TRUE);
        }
    } else if (m_bUserImagesList && !m_strUDLPath.IsEmpty()) {
        const CString path = m_strUDLPath;
        LoadFromFile(path);
    } else {
        return;
    }
    UpdateCount();
    if (m_nBitsPerPixel > kMaxPaletteBits)
        RemapColors();
    CreateLightImage();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    m_clrLight = kitShared.bitsPerPixel > kMaxPaletteBits
                     ? CKitEffectsPainter::ScaleColorRGB(face, kLightPercent, kLightPercent, kLightPercent)
                     : face;
}

// -- loading and changing ---------------------------------------------------------------

int CKitImageStrip::GetResourceOffset(UINT uiResID) const
{
    int iOffset = -1;
    return m_mapOrigResOffsets.Lookup(uiResID, iOffset) ? iOffset : -1;
}

int CKitImageStrip::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bShared)
        return 0;
    if (!bAdd) {
        Clear();
    } else if (m_lstOrigResIds.Find(uiResID)) {
        return 1;
    }
    if (!hinstRes)
        hinstRes = AfxGetResourceHandle();
    HBITMAP hbmp = static_cast<HBITMAP>(
        LoadImage(hinstRes, MAKEINTRESOURCE(uiResID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (!hbmp)
        return 0;
    m_nBitsPerPixel = BitsOf(hbmp);
    if (bAdd && m_hbmImageWell) {
        const int iFirst = m_iCount;
        const int iLast = AddImage(hbmp);
        DeleteObject(hbmp);
        if (iLast < 0)
            return 0;
        m_mapOrigResOffsets[uiResID] = iFirst;
    } else {
        DeleteBitmaps();
        m_hbmImageWell = hbmp;
        m_mapOrigResOffsets[uiResID] = 0;
    }
    m_lstOrigResIds.AddTail(uiResID);
    m_lstOrigResInstances.AddTail(hinstRes);
    if (m_nBitsPerPixel > kMaxPaletteBits)
        RemapColors();
    UpdateCount();
    CreateLightImage();
    return 1;
}

namespace {

// A bare file name is the program folder's file.
CString StripFilePath(LPCTSTR pszPath)
{
    CString path(pszPath ? pszPath : "");
    if (path.FindOneOf("\\/:") < 0)
        path = GetProgramFolder() + "/" + path;
    return path;
}

} // namespace

int CKitImageStrip::NewFile(LPCTSTR pszPath)
{
    if (m_bShared)
        return 0;
    Clear();
    m_strUDLPath = StripFilePath(pszPath);
    m_bUserImagesList = TRUE;
    m_nBitsPerPixel = 24;
    return 1;
}

int CKitImageStrip::LoadFromFile(LPCTSTR pszPath)
{
    if (m_bShared)
        return 0;
    const CString path = StripFilePath(pszPath);
    DeleteBitmaps();
    m_iCount = 0;
    HBITMAP hbmp = static_cast<HBITMAP>(
        LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!hbmp)
        return 0;
    m_hbmImageWell = hbmp;
    m_strUDLPath = path;
    m_bUserImagesList = TRUE;
    const DWORD attributes = GetFileAttributes(path);
    m_bReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    m_nBitsPerPixel = BitsOf(hbmp);
    if (m_nBitsPerPixel > kMaxPaletteBits)
        RemapColors();
    UpdateCount();
    CreateLightImage();
    return 1;
}

int CKitImageStrip::AddImage(HBITMAP hbmp)
{
    if (m_bShared || !hbmp)
        return -1;
    const int cxOld = m_hbmImageWell ? WidthOf(m_hbmImageWell) : 0;
    const int cxNew = WidthOf(hbmp);
    const int cy = m_hbmImageWell ? std::max(HeightOf(m_hbmImageWell), HeightOf(hbmp)) : HeightOf(hbmp);
    if (cxNew <= 0 || cy <= 0)
        return -1;
    uint32_t* pBits = nullptr;
    HBITMAP hWell = KitCreatePixelSection(nullptr, cxOld + cxNew, cy, &pBits);
    if (!hWell)
        return -1;
    HDC hDst = CreateCompatibleDC(nullptr), hSrc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = SelectObject(hDst, hWell);
    if (m_hbmImageWell) {
        HGDIOBJ hOldSrc = SelectObject(hSrc, m_hbmImageWell);
        BitBlt(hDst, 0, 0, cxOld, cy, hSrc, 0, 0, SRCCOPY);
        SelectObject(hSrc, hOldSrc);
    }
    HGDIOBJ hOldSrc = SelectObject(hSrc, hbmp);
    BitBlt(hDst, cxOld, 0, cxNew, cy, hSrc, 0, 0, SRCCOPY);
    SelectObject(hSrc, hOldSrc);
    SelectObject(hDst, hOldDst);
    DeleteDC(hDst);
    DeleteDC(hSrc);
    if (m_hbmImageWell)
        DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hWell;
    m_bModified = TRUE;
    UpdateCount();
    CreateLightImage();
    return m_iCount - 1;
}

int CKitImageStrip::UpdateImage(int iImage, HBITMAP hbmp)
{
    if (m_bShared || !m_bUserImagesList || !m_hbmImageWell || !hbmp || iImage < 0 || iImage >= m_iCount)
        return 0;
    HDC hDst = CreateCompatibleDC(nullptr), hSrc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = SelectObject(hDst, m_hbmImageWell), hOldSrc = SelectObject(hSrc, hbmp);
    BitBlt(hDst, iImage * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, hSrc, 0, 0, SRCCOPY);
    SelectObject(hDst, hOldDst);
    SelectObject(hSrc, hOldSrc);
    DeleteDC(hDst);
    DeleteDC(hSrc);
    m_bModified = TRUE;
    CreateLightImage();
    return 1;
}

void CKitImageStrip::Clear()
{
    if (m_bShared)
        return;
    DeleteBitmaps();
    m_lstOrigResIds.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    m_strUDLPath.Empty();
    m_bUserImagesList = FALSE;
    m_bModified = FALSE;
    m_bReadOnly = FALSE;
    m_iCount = 0;
}

void CKitImageStrip::ShareInto(CKitImageStrip& target)
{
    target.Clear();
    target.m_hbmImageWell = m_hbmImageWell;
    target.m_hbmImageLight = m_hbmImageLight;
    target.m_sizeImage = m_sizeImage;
    target.m_bUserImagesList = m_bUserImagesList;
    target.m_iCount = m_iCount;
    target.m_nBitsPerPixel = m_nBitsPerPixel;
    target.m_clrTransparent = m_clrTransparent;
    target.m_bShared = TRUE;
    target.m_bReadOnly = TRUE;
}

// -- saving and the clipboard ------------------------------------------------------------

int CKitImageStrip::Save(LPCTSTR pszPath)
{
    if (!m_bUserImagesList || !m_hbmImageWell || m_bReadOnly)
        return 0;
    const CString path = pszPath && *pszPath ? CString(pszPath) : m_strUDLPath;
    if (!m_bModified && path == m_strUDLPath)
        return 1;
    const int bits = (m_nBitsPerPixel == 1 || m_nBitsPerPixel == 4 || m_nBitsPerPixel == 8 ||
                      m_nBitsPerPixel == 24 || m_nBitsPerPixel == 32)
                         ? m_nBitsPerPixel
                         : 24;
    const int cx = WidthOf(m_hbmImageWell), cy = HeightOf(m_hbmImageWell);
    const int nColors = bits <= kMaxPaletteBits ? 1 << bits : 0;
    const DWORD cbRow = DWORD(((bits * cx + 31) & ~31) / 8);
    const DWORD cbImage = cbRow * DWORD(cy);
    std::vector<BYTE> packed(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(nColors) + cbImage);
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(packed.data());
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = cx;
    pInfo->bmiHeader.biHeight = cy;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = WORD(bits);
    pInfo->bmiHeader.biCompression = BI_RGB;
    pInfo->bmiHeader.biSizeImage = cbImage;
    pInfo->bmiHeader.biClrUsed = DWORD(nColors);
    BYTE* pBits = packed.data() + sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(nColors);
    HDC hdc = GetDC(nullptr);
    const int nLines = GetDIBits(hdc, m_hbmImageWell, 0, UINT(cy), pBits, pInfo, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    if (nLines != cy)
        return 0;
    // The palette holds the standard colours again, so that the file shows
    // the same images in any system colours.
    auto* quads = reinterpret_cast<RGBQUAD*>(packed.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < nColors; ++i) {
        const COLORREF c = MapFromSysColor(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
        quads[i].rgbRed = GetRValue(c);
        quads[i].rgbGreen = GetGValue(c);
        quads[i].rgbBlue = GetBValue(c);
    }
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;  // "BM"
    fh.bfSize = DWORD(sizeof fh + packed.size());
    fh.bfOffBits = DWORD(sizeof fh + sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(nColors));
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(&fh, sizeof fh);
        file.Write(packed.data(), UINT(packed.size()));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        return 0;
    }
    m_bModified = FALSE;
    return 1;
}

int CKitImageStrip::CopyImageToClipboard(int iImage)
{
    if (!m_hbmImageWell || iImage < 0 || iImage >= m_iCount)
        return 0;
    HDC hScreen = GetDC(nullptr);
    HBITMAP hbmp = CreateCompatibleBitmap(hScreen, m_sizeImage.cx, m_sizeImage.cy);
    ReleaseDC(nullptr, hScreen);
    if (!hbmp)
        return 0;
    HDC hDst = CreateCompatibleDC(nullptr), hSrc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = SelectObject(hDst, hbmp), hOldSrc = SelectObject(hSrc, m_hbmImageWell);
    BitBlt(hDst, 0, 0, m_sizeImage.cx, m_sizeImage.cy, hSrc, iImage * m_sizeImage.cx, 0, SRCCOPY);
    SelectObject(hDst, hOldDst);
    SelectObject(hSrc, hOldSrc);
    DeleteDC(hDst);
    DeleteDC(hSrc);
    CWnd* pMain = AfxGetMainWnd();
    if (!OpenClipboard(pMain ? pMain->GetSafeHwnd() : nullptr)) {
        DeleteObject(hbmp);
        return 0;
    }
    int nResult = 0;
    if (EmptyClipboard() && SetClipboardData(CF_BITMAP, hbmp))
        nResult = 1;
    else
        DeleteObject(hbmp);
    CloseClipboard();
    return nResult;
}

// -- drawing -------------------------------------------------------------------------------

int CKitImageStrip::PrepareDraw(CKitImageDrawBatch& batch, int cxDest, int cyDest, BOOL bUseLight)
{
    if (!m_hbmImageWell)
        return 0;
    EnsureSharedDCs();
    m_bUseLight = bUseLight && m_hbmImageLight && m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4;
    batch.hOldGlyphs = SelectObject(s_hDCGlyphs, m_bUseLight ? m_hbmImageLight : m_hbmImageWell);
    batch.hMask = CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
    batch.hOldMono = batch.hMask ? SelectObject(s_hDCMono, batch.hMask) : nullptr;
    if (!batch.hOldGlyphs || !batch.hOldMono) {
        EndDraw(batch);
        return 0;
    }
    m_sizeImageDest = cxDest > 0 && cyDest > 0 ? SIZE{cxDest, cyDest} : m_sizeImage;
    m_bStretch = m_sizeImageDest.cx != m_sizeImage.cx || m_sizeImageDest.cy != m_sizeImage.cy;
    if (m_bStretch || m_clrTransparent != kNoColor) {
        m_hdcStretch = CreateCompatibleDC(s_hDCGlyphs);
        m_hbmStretch = CreateCompatibleBitmap(s_hDCGlyphs, m_sizeImage.cx, m_sizeImage.cy);
        if (m_hdcStretch && m_hbmStretch)
            m_hbmStretchOld = SelectObject(m_hdcStretch, m_hbmStretch);
    }
    return 1;
}

void CKitImageStrip::EndDraw(CKitImageDrawBatch& batch)
{
    if (batch.hOldGlyphs)
        SelectObject(s_hDCGlyphs, batch.hOldGlyphs);
    if (batch.hOldMono)
        SelectObject(s_hDCMono, batch.hOldMono);
    if (batch.hMask)
        DeleteObject(batch.hMask);
    batch = CKitImageDrawBatch();
    m_sizeImageDest = {0, 0};
    if (m_hdcStretch) {
        if (m_hbmStretchOld)
            SelectObject(m_hdcStretch, m_hbmStretchOld);
        DeleteDC(m_hdcStretch);
    }
    if (m_hbmStretch)
        DeleteObject(m_hbmStretch);
    m_hdcStretch = nullptr;
    m_hbmStretch = nullptr;
    m_hbmStretchOld = nullptr;
    m_bStretch = FALSE;
    m_bUseLight = FALSE;
}

void CKitImageStrip::CreateMask(int iImage, BOOL bWithHighlight, BOOL bWithShadow)
{
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    PatBlt(s_hDCMono, 0, 0, cx + 2, cy + 2, WHITENESS);
    const COLORREF clrBack = m_clrTransparent != kNoColor ? m_clrTransparent : GetSysColor(COLOR_BTNFACE);
    const COLORREF clrOldBk = SetBkColor(s_hDCGlyphs, clrBack);
    BitBlt(s_hDCMono, 0, 0, cx, cy, s_hDCGlyphs, iImage * cx, 0, SRCCOPY);
    if (bWithHighlight) {
        SetBkColor(s_hDCGlyphs, GetSysColor(COLOR_BTNHIGHLIGHT));
        BitBlt(s_hDCMono, 0, 0, cx, cy, s_hDCGlyphs, iImage * cx, 0, SRCPAINT);
    }
    SetBkColor(s_hDCGlyphs, clrOldBk);
    if (bWithShadow)
        BitBlt(s_hDCMono, 1, 1, cx + 1, cy + 1, s_hDCMono, 0, 0, SRCAND);
}

BOOL CKitImageStrip::Draw(CDC* pDC, int x, int y, int iImage, BOOL bHighlight, BOOL bDisabled)
{
    if (!pDC || iImage < 0 || iImage >= m_iCount || !m_sizeImageDest.cx)
        return FALSE;
    const HDC hdc = pDC->GetSafeHdc();
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    if (bDisabled) {
        // Embossed: the image's shape in the highlight colour one pixel down
        // and right, then in the shadow colour.
        CreateMask(iImage, TRUE, FALSE);
        const COLORREF clrOldText = SetTextColor(hdc, RGB(0, 0, 0));
        const COLORREF clrOldBk = SetBkColor(hdc, RGB(255, 255, 255));
        HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        BitBlt(hdc, x + 1, y + 1, cx, cy, s_hDCMono, 0, 0, kPSDPxax);
        SelectObject(hdc, GetSysColorBrush(COLOR_BTNSHADOW));
        BitBlt(hdc, x, y, cx, cy, s_hDCMono, 0, 0, kPSDPxax);
        SelectObject(hdc, hOldBrush);
        SetTextColor(hdc, clrOldText);
        SetBkColor(hdc, clrOldBk);
        return TRUE;
    }
    const COLORREF clrTransparent = m_clrTransparent != kNoColor ? m_clrTransparent : GetSysColor(COLOR_BTNFACE);
    (void)bHighlight;  // a highlighted image is the same image; its button shows the highlight
    return TransparentBlt(hdc, x, y, cx, cy, s_hDCGlyphs, iImage * cx, 0, clrTransparent,
                          m_bStretch ? m_sizeImageDest.cx : -1, m_bStretch ? m_sizeImageDest.cy : -1);
}

BOOL CKitImageStrip::TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                    COLORREF clrTransparent, int cxDest, int cyDest)
{
    const int cxOut = cxDest == -1 ? cx : cxDest, cyOut = cyDest == -1 ? cy : cyDest;
    if (cxOut <= 0 || cyOut <= 0)
        return FALSE;
    // One transfer of the window system: the source at the size drawn at,
    // every pixel of the transparent colour leaving the destination as it is.
    return ::TransparentBlt(hdcDest, x, y, cxOut, cyOut, hdcSrc, xSrc, ySrc, cx, cy, clrTransparent);
}

void CKitImageStrip::FillDitheredRect(CDC* pDC, const CRect& rect)
{
    if (pDC)
        pDC->FillRect(rect, &kitShared.brushLight);
}
