// CKitImageStrip: a row of equal-sized button or menu images in one bitmap.
//
// Image i occupies the columns i × width to (i + 1) × width − 1. A strip is
// loaded from bitmap resources (appending keeps a record of each resource so
// that the strip can be rebuilt in new system colours) or from a bitmap file
// (the user's own images, saved back with Save). The standard button colours
// (black, dark grey, light grey, white) follow the system colours. All
// drawing goes through a batch: PrepareDraw, Draw..., EndDraw.
//
// A shared strip (ShareInto) is a read-only view of another strip's bitmap:
// it never deletes or changes it, and refuses Load, AddImage and UpdateImage.
#pragma once

#include "mfc/Mfc.h"

// What a draw batch selected into the shared DCs, restored by EndDraw.
struct CKitImageDrawBatch {
    HGDIOBJ hOldGlyphs = nullptr;
    HGDIOBJ hOldMono = nullptr;
    HBITMAP hMask = nullptr;
};

class CKitImageStrip : public CObject {
public:
    CKitImageStrip();
    ~CKitImageStrip() override;
    CKitImageStrip(const CKitImageStrip&) = delete;
    CKitImageStrip& operator=(const CKitImageStrip&) = delete;

    void SetImageSize(SIZE size) { m_sizeImage = size; }
    SIZE GetImageSize() const { return m_sizeImage; }
    int GetCount() const { return m_iCount; }
    BOOL IsShared() const { return m_bShared; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsLoadedFromFile() const { return m_bUserImagesList; }
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    HBITMAP GetLightImage() const { return m_hbmImageLight; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    void SetTransparentColor(COLORREF clr);
    COLORREF GetLightColor() const { return m_clrLight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }

    int Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    // The index at which a loaded bitmap resource's images start, -1 when
    // the strip does not hold it.
    int GetResourceOffset(UINT uiResID) const;
    int LoadFromFile(LPCTSTR pszPath);
    // Starts an empty strip of the user's own images that Save writes to
    // the path (taken as LoadFromFile takes it): for a file not made yet.
    // Images come with AddImage. Not for a shared strip (0).
    int NewFile(LPCTSTR pszPath);
    int AddImage(HBITMAP hbmp);
    int UpdateImage(int iImage, HBITMAP hbmp);
    int RemapColors(COLORREF clrSrc = COLORREF(-1), COLORREF clrDst = COLORREF(-1));
    int Save(LPCTSTR pszPath = nullptr);
    int CopyImageToClipboard(int iImage);
    void Clear();
    void ShareInto(CKitImageStrip& target);
    void OnSysColorChange();
    void CreateLightImage();

    int PrepareDraw(CKitImageDrawBatch& batch, int cxDest = 0, int cyDest = 0, BOOL bUseLight = FALSE);
    void EndDraw(CKitImageDrawBatch& batch);
    // Image iImage at (x, y) in the batch's size: normal, highlighted (with
    // the strip's highlight pixels kept), or disabled (embossed from its mask).
    BOOL Draw(CDC* pDC, int x, int y, int iImage, BOOL bHighlight = FALSE, BOOL bDisabled = FALSE);
    void CreateMask(int iImage, BOOL bWithHighlight, BOOL bWithShadow);

    static BOOL TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                               COLORREF clrTransparent, int cxDest = -1, int cyDest = -1);
    static void FillDitheredRect(CDC* pDC, const CRect& rect);
    // A standard colour as the system shows it now (bSwapped: in RGBQUAD
    // byte order); MapFromSysColor is the way back, for saving.
    static COLORREF MapToSysColor(COLORREF color, BOOL bSwapped = FALSE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL bSwapped = FALSE);
    // The grey level the brightened look maps to (non-greys unchanged).
    static COLORREF MapGrey(COLORREF color);
    static void ReleaseSharedDCs();
    // Selects the standard colour map for 24-bit strips instead of the grey
    // levels (off by default).
    static BOOL s_bStandardMapFor24Bits;

private:
    void UpdateCount();
    void DeleteBitmaps();
    static void EnsureSharedDCs();

    SIZE m_sizeImage = {16, 15};
    SIZE m_sizeImageDest = {0, 0};
    HBITMAP m_hbmImageWell = nullptr;
    HBITMAP m_hbmImageLight = nullptr;
    BOOL m_bUserImagesList = FALSE;
    CString m_strUDLPath;
    BOOL m_bModified = FALSE;
    int m_iCount = 0;
    CList<UINT, UINT> m_lstOrigResIds;
    CList<HINSTANCE, HINSTANCE> m_lstOrigResInstances;
    CMap<UINT, UINT, int, int> m_mapOrigResOffsets;
    BOOL m_bStretch = FALSE;
    HDC m_hdcStretch = nullptr;
    HBITMAP m_hbmStretch = nullptr;
    HGDIOBJ m_hbmStretchOld = nullptr;
    COLORREF m_clrTransparent = COLORREF(-1);
    BOOL m_bReadOnly = FALSE;
    BOOL m_bShared = FALSE;
    COLORREF m_clrLight = 0;
    BOOL m_bUseLight = FALSE;
    int m_nBitsPerPixel = 0;
};
