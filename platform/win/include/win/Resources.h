// The resources of the window system's kinds, and where their loaders live.
//
// Every loader finds its resource as FindResource does (base/Resources.h):
// the resource module first, then the module asked for; a null module is the
// program. A module gets its resources from its resource script, compiled by
// the build (ostrel_add_resources in cmake/Ostrel.cmake).
//
//   strings          LoadString, CString::LoadString          base/StringTable.h
//   menus            LoadMenu, LoadMenuIndirect                win/Menu.h
//   accelerators     LoadAccelerators                          win/Accelerators.h
//   bitmaps          LoadBitmap (here), LoadImage(IMAGE_BITMAP) win/Icons.h
//   icons, cursors   LoadIcon, LoadImage                       win/Icons.h
//                    LoadCursor                                win/Input.h
//   image lists      ImageList_LoadImage                       win/ImageList.h
//
// LoadImage of a resource bitmap answers a device bitmap, or with
// LR_CREATEDIBSECTION a DIB section of the resource's own depth and colour
// table; LR_LOADMAP3DCOLORS turns the greys 128, 192 and 223 into the 3-D
// colours (shadow, face, light), LR_LOADTRANSPARENT the colour of the first
// pixel into COLOR_WINDOW, LR_MONOCHROME makes a monochrome bitmap. Icons and
// cursors come from their group: the image that fits the size asked for best
// (LR_DEFAULTSIZE: the system's size; 0 without it: the image's own). With
// LR_SHARED loading the same resource again answers the same handle. A PNG
// file in a BITMAP resource loads like a bitmap.
#pragma once

#include "base/Resources.h"
#include "win/Icons.h"

// A device bitmap of the RT_BITMAP resource (a null module: the program).
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
