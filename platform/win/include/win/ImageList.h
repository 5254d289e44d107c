// Image lists: a row of images of one size (with a mask when ILC_MASK), drawn
// by index, as the common controls use them; and the drag image that follows
// the mouse during a drag.
//
// The images are kept in two bitmaps, the image strip (of the list's colour
// depth) and the monochrome mask strip (1 where the image is transparent),
// which ImageList_GetImageInfo hands out. Images added with a mask colour
// (ImageList_AddMasked) have that colour turned black in the strip and set in
// the mask, as Windows does.
#pragma once

#include "base/Types.h"

#ifndef CLR_NONE
#define CLR_NONE 0xFFFFFFFFu
#endif
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000u
#endif
#ifndef CLR_HILIGHT
#define CLR_HILIGHT CLR_DEFAULT
#endif

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800
#define ILC_MIRROR 0x00002000
#define ILC_PERITEMMIRROR 0x00008000

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
#define ILD_OVERLAYMASK 0x00000F00
#define INDEXTOOVERLAYMASK(i) ((i) << 8)
#define ILD_PRESERVEALPHA 0x00001000
#define ILD_SCALE 0x00002000
#define ILD_DPISCALE 0x00004000
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50

#define ILCF_MOVE 0x00000000
#define ILCF_SWAP 0x00000001

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;  // where the image lies in the two strips
};
typedef IMAGEINFO* LPIMAGEINFO;

struct IMAGELISTDRAWPARAMS {
    DWORD cbSize;
    HIMAGELIST himl;
    int i;
    HDC hdcDst;
    int x;
    int y;
    int cx;
    int cy;
    int xBitmap;
    int yBitmap;
    COLORREF rgbBk;
    COLORREF rgbFg;
    UINT fStyle;
    DWORD dwRop;
    DWORD fState;
    DWORD Frame;
    COLORREF crEffect;
};

// cInitial images are made room for, cGrow more each time it is full. The
// colour depth is one of ILC_COLOR4 ... ILC_COLOR32 (ILC_COLOR: 4 bits;
// ILC_COLORDDB: the screen's).
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// A copy with its own strips.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);

// The Add calls answer the index of the first image added, -1 on failure. A
// bitmap wider than the images adds one image per image width.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// i -1 adds the icon; answers its index.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// i -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
// Within one list: ILCF_MOVE copies image iSrc over iDst, ILCF_SWAP swaps them.
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);

int ImageList_GetImageCount(HIMAGELIST himl);
// New images are blank; images past the count are dropped.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// Removes every image, as documented.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
// iOverlay 1..15: the image drawn over another with INDEXTOOVERLAYMASK.
BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay);

// A new icon of the image (and mask); the caller destroys it.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
#define ImageList_ExtractIcon(hi, himl, i) ImageList_GetIcon(himl, i, 0)

// ILD_NORMAL draws on the list's background colour (transparent when that is
// CLR_NONE); ILD_TRANSPARENT leaves the destination where the mask says;
// ILD_BLEND25/ILD_FOCUS and ILD_BLEND50/ILD_SELECTED mix in the foreground
// colour (CLR_DEFAULT: the highlight colour); ILD_MASK draws the mask;
// ILD_IMAGE the image alone.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// dx, dy 0: the whole image; rgbBk/rgbFg CLR_DEFAULT take the list's
// background and the highlight colour, CLR_NONE none.
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle);
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);

// A list of the images of a bitmap resource (or file, with LR_LOADFROMFILE):
// cx wide, as high as the bitmap, masked by crMask unless CLR_NONE.
#define IMAGE_BITMAP_LIST 0
HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                               UINT uFlags);
#define ImageList_LoadBitmap(hi, lpbmp, cx, cGrow, crMask) \
    ImageList_LoadImage(hi, lpbmp, cx, cGrow, crMask, 0 /* IMAGE_BITMAP */, 0)

// -- the drag image ------------------------------------------------------------
// BeginDrag copies the image; DragEnter shows it over hwndLock (the desktop
// when null) at x, y relative to the window's top-left corner, less the hot
// spot; DragMove follows the mouse; DragShowNolock hides it while the window
// below is drawn, and shows it again; DragLeave takes it off; EndDrag ends
// the drag.
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot);
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL fShow);
BOOL ImageList_DragLeave(HWND hwndLock);
void ImageList_EndDrag();
// The drag image list (null when no drag), its position and hot spot.
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot);
