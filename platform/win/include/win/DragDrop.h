// Files and text that other programs drag onto the program's windows.
//
// The desktop's drag and drop reaches the program in two ways, as on
// Windows:
// - a window that accepts files (DragAcceptFiles, WS_EX_ACCEPTFILES) is
//   posted WM_DROPFILES with an HDROP that names the files dropped on it (or
//   on one of its children);
// - the drag handler (SetDesktopDragHandler; the application framework
//   installs one for its drop targets) follows the whole drag: where it
//   enters, moves over, leaves and drops, with the data as CF_TEXT and
//   CF_HDROP blocks, and answers the effect the drop would have there.
// The handler runs on the thread of the windows, from its message loop,
// never from inside the display's own event handling; the effect shown to
// the other program during a drag is the one the handler answered last.
#pragma once

#include "base/Types.h"

typedef HANDLE HDROP;

// The block behind an HDROP (CF_HDROP data): this header, then the file
// names (UTF-8, each with its terminator, a second terminator at the end)
// at offset pFiles.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;  // where the drop happened: client coordinates, or window ones with fNC
    BOOL fNC;
    BOOL fWide;  // FALSE: the names are 8-bit text
};
typedef DROPFILES* LPDROPFILES;

void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files. Otherwise copies at most cch - 1
// bytes of that file's name and a terminator; answers the name's length
// (lpszFile null: the length only), 0 for no such file.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop point; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
// Frees the block.
void DragFinish(HDROP hDrop);
// A new block (global memory) naming these files, for the receiver to free
// with DragFinish.
HDROP CreateDropFiles(const char* const* files, UINT count, POINT pt, BOOL fNC);

// -- effects of a drop -----------------------------------------------------------
#ifndef DROPEFFECT_NONE
typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000
#endif

// -- drags from the desktop --------------------------------------------------------
#define DESKTOPDRAG_ENTER 1
#define DESKTOPDRAG_OVER 2
#define DESKTOPDRAG_LEAVE 3
#define DESKTOPDRAG_DROP 4

struct DESKTOPDRAGINFO {
    UINT phase;
    HWND hwnd;               // the window under the pointer (null when leaving)
    POINT pt;                // screen coordinates
    DWORD grfKeyState;       // MK_ flags of the buttons and keys held
    DWORD dwAllowedEffects;  // DROPEFFECT_ flags the other program allows
    HGLOBAL hText;           // CF_TEXT: UTF-8 text and its terminator, or null
    HGLOBAL hDrop;           // CF_HDROP, or null
};

// The handler's answer when no drop target of its own lies there: files
// dropped then go to the window that accepts files, as WM_DROPFILES. The
// data blocks belong to the window system and live during the call only.
#define DESKTOPDRAG_NOTARGET 0xFFFFFFFFu
typedef DWORD(CALLBACK* DESKTOPDRAGPROC)(const DESKTOPDRAGINFO* pInfo);
// Answers the handler replaced (null: none).
DESKTOPDRAGPROC SetDesktopDragHandler(DESKTOPDRAGPROC pfnHandler);
