// The clipboard, as Windows documents it: a window opens it, empties it (and
// so becomes its owner), puts data on it in one or more formats, and closes
// it; any window opens it to read. Data are handles the clipboard owns once
// set: global memory (base/GlobalMemory.h) for most formats, an HBITMAP for
// CF_BITMAP. A null handle promises the data later: the owner gets
// WM_RENDERFORMAT when someone asks for the format.
//
// The desktop: CF_TEXT (UTF-8, the program's text) and CF_BITMAP/CF_DIB are
// exchanged with the desktop's clipboard, so that other programs see what the
// program copied and the program sees what they copied. Private and
// registered formats stay in the process. The clipboard offers the formats
// that follow from another, converted when read: CF_TEXT, CF_OEMTEXT and
// CF_UNICODETEXT (WCHAR text, which is 32-bit wchar_t here); CF_BITMAP,
// CF_DIB and CF_DIBV5. Without a display (headless runs) the desktop's
// clipboard is one inside the process.
#pragma once

#include "base/Types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_DSPENHMETAFILE 0x008E
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

// Fails while another window (or another thread) has the clipboard open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Frees what the clipboard holds; the window that opened it becomes the
// owner, and the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// Answers the handle, which the clipboard owns from then on.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard keeps ownership: the caller must not free the handle.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The next format after `format` (0: the first); 0 at the end.
UINT EnumClipboardFormats(UINT format);
// The first of the formats (in the caller's order) the clipboard holds; 0
// when it is empty, -1 when it holds none of them.
int GetPriorityClipboardFormat(UINT* paFormatPriorityList, int cFormats);
// 0xC000 to 0xFFFF, shared with RegisterWindowMessage: the same name gives
// the same number.
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// Counts the changes of the clipboard's contents.
DWORD GetClipboardSequenceNumber();
