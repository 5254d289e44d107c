// The rebar (class REBARCLASSNAME, "ReBarWindow32"): a strip at the top of
// a frame holding bands in rows, each band a gripper, an optional label and
// a child window (a toolbar, a combo box...). The user drags a band by its
// gripper along its row (the band before it grows or shrinks) or into
// another row.
//
// Rules the callers count on:
//   - bands are laid out in order; a band starts a new row when it has
//     RBBS_BREAK or when the row has no room for its minimum width
//     (header plus cxMinChild); the last band of a row takes what is left;
//   - the bar is as high as its rows (with the lines between them under
//     RBS_BANDBORDERS); unless CCS_NORESIZE the window takes that height
//     itself (and, unless CCS_NOPARENTALIGN, its parent's width and the top
//     of its client area). Whenever the height changes the parent gets
//     RBN_HEIGHTCHANGE (NMHDR), after the window has its new size;
//   - each child window is placed in its band: after the header, as high as
//     cyMinChild (the band's full height with RBBS_VARHEIGHT / RBS_VARHEIGHT
//     when cyChild says so) and centred; hidden bands hide their child;
//   - a band without RBBS_NOGRIPPER and not RBBS_FIXEDSIZE has a gripper
//     when there is more than one band or with RBBS_GRIPPERALWAYS;
//   - a drag by the gripper sends RBN_BEGINDRAG (NMREBAR; answering
//     non-zero refuses it), moves the band while the mouse moves, and sends
//     RBN_ENDDRAG and, when the layout changed, RBN_LAYOUTCHANGED;
//   - WM_NOTIFY and WM_COMMAND from the bands' children are passed on to
//     the rebar's parent.
#pragma once

#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define REBARCLASSNAMEA "ReBarWindow32"
#define REBARCLASSNAME REBARCLASSNAMEA

// -- the styles the bars share -------------------------------------------------------
#ifndef CCS_TOP
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L
#endif

// -- styles -----------------------------------------------------------------------
#define RBS_TOOLTIPS 0x0100
#define RBS_VARHEIGHT 0x0200
#define RBS_BANDBORDERS 0x0400
#define RBS_FIXEDORDER 0x0800  // bands change rows but never their order
#define RBS_REGISTERDROP 0x1000
#define RBS_AUTOSIZE 0x2000
#define RBS_VERTICALGRIPPER 0x4000
#define RBS_DBLCLKTOGGLE 0x8000

// -- band styles ---------------------------------------------------------------------
#define RBBS_BREAK 0x0001           // starts a new row
#define RBBS_FIXEDSIZE 0x0002       // cannot be sized (no gripper)
#define RBBS_CHILDEDGE 0x0004       // an edge above and below the child
#define RBBS_HIDDEN 0x0008
#define RBBS_NOVERT 0x0010
#define RBBS_FIXEDBMP 0x0020
#define RBBS_VARIABLEHEIGHT 0x0040
#define RBBS_GRIPPERALWAYS 0x0080
#define RBBS_NOGRIPPER 0x0100
#define RBBS_USECHEVRON 0x0200
#define RBBS_HIDETITLE 0x0400
#define RBBS_TOPALIGN 0x0800

// -- band records ------------------------------------------------------------------
#define RBBIM_STYLE 0x0001
#define RBBIM_COLORS 0x0002
#define RBBIM_TEXT 0x0004
#define RBBIM_IMAGE 0x0008
#define RBBIM_CHILD 0x0010
#define RBBIM_CHILDSIZE 0x0020
#define RBBIM_SIZE 0x0040
#define RBBIM_BACKGROUND 0x0080
#define RBBIM_ID 0x0100
#define RBBIM_IDEALSIZE 0x0200
#define RBBIM_LPARAM 0x0400
#define RBBIM_HEADERSIZE 0x0800

struct REBARBANDINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fStyle;
    COLORREF clrFore;
    COLORREF clrBack;
    LPSTR lpText;     // RB_GETBANDINFO copies at most cch - 1 bytes into it
    UINT cch;
    int iImage;
    HWND hwndChild;
    UINT cxMinChild;
    UINT cyMinChild;
    UINT cx;          // the band's width (header and child)
    HBITMAP hbmBack;
    UINT wID;
    UINT cyChild;
    UINT cyMaxChild;
    UINT cyIntegral;
    UINT cxIdeal;
    LPARAM lParam;
    UINT cxHeader;
};
typedef REBARBANDINFOA REBARBANDINFO;
typedef REBARBANDINFOA* LPREBARBANDINFOA;
typedef REBARBANDINFOA* LPREBARBANDINFO;
typedef const REBARBANDINFOA* LPCREBARBANDINFO;

#define RBIM_IMAGELIST 0x00000001

struct REBARINFO {
    UINT cbSize;
    UINT fMask;
    HIMAGELIST himl;
};
typedef REBARINFO* LPREBARINFO;

#define RBHT_NOWHERE 0x0001
#define RBHT_CAPTION 0x0002
#define RBHT_CLIENT 0x0003
#define RBHT_GRABBER 0x0004
#define RBHT_CHEVRON 0x0008

struct RBHITTESTINFO {
    POINT pt;   // client coordinates
    UINT flags; // out: RBHT_
    int iBand;  // out: the band, -1 none
};
typedef RBHITTESTINFO* LPRBHITTESTINFO;

// -- messages ----------------------------------------------------------------------
#define RB_INSERTBANDA (WM_USER + 1)   // wParam index (-1: at the end), lParam REBARBANDINFO*
#define RB_DELETEBAND (WM_USER + 2)
#define RB_GETBARINFO (WM_USER + 3)
#define RB_SETBARINFO (WM_USER + 4)
#define RB_SETBANDINFOA (WM_USER + 6)
#define RB_SETPARENT (WM_USER + 7)     // where notifications go; answers the previous one
#define RB_HITTEST (WM_USER + 8)       // lParam RBHITTESTINFO*; answers the band or -1
#define RB_GETRECT (WM_USER + 9)       // wParam band, lParam RECT*
#define RB_GETBANDCOUNT (WM_USER + 12)
#define RB_GETROWCOUNT (WM_USER + 13)
#define RB_GETROWHEIGHT (WM_USER + 14) // wParam band: the height of its row
#define RB_IDTOINDEX (WM_USER + 16)    // wParam wID; answers the band or -1
#define RB_GETTOOLTIPS (WM_USER + 17)
#define RB_SETTOOLTIPS (WM_USER + 18)
#define RB_SETBKCOLOR (WM_USER + 19)
#define RB_GETBKCOLOR (WM_USER + 20)
#define RB_SETTEXTCOLOR (WM_USER + 21)
#define RB_GETTEXTCOLOR (WM_USER + 22)
#define RB_SIZETORECT (WM_USER + 23)
#define RB_BEGINDRAG (WM_USER + 24)    // wParam band, lParam the start point (screen), -1: the cursor
#define RB_ENDDRAG (WM_USER + 25)
#define RB_DRAGMOVE (WM_USER + 26)     // lParam the point (screen), -1: the cursor
#define RB_GETBARHEIGHT (WM_USER + 27)
#define RB_GETBANDINFOA (WM_USER + 29)
#define RB_MINIMIZEBAND (WM_USER + 30)
#define RB_MAXIMIZEBAND (WM_USER + 31) // wParam band, lParam TRUE: to its ideal width
#define RB_GETBANDBORDERS (WM_USER + 34)
#define RB_SHOWBAND (WM_USER + 35)     // wParam band, lParam show
#define RB_MOVEBAND (WM_USER + 39)     // wParam from, lParam to
#define RB_INSERTBAND RB_INSERTBANDA
#define RB_SETBANDINFO RB_SETBANDINFOA
#define RB_GETBANDINFO RB_GETBANDINFOA

// -- notifications ----------------------------------------------------------------
#define RBN_HEIGHTCHANGE (RBN_FIRST - 0)
#define RBN_GETOBJECT (RBN_FIRST - 1)
#define RBN_LAYOUTCHANGED (RBN_FIRST - 2)
#define RBN_AUTOSIZE (RBN_FIRST - 3)
#define RBN_BEGINDRAG (RBN_FIRST - 4)
#define RBN_ENDDRAG (RBN_FIRST - 5)
#define RBN_DELETINGBAND (RBN_FIRST - 6)
#define RBN_DELETEDBAND (RBN_FIRST - 7)
#define RBN_CHILDSIZE (RBN_FIRST - 8)

#define RBNM_ID 0x00000001
#define RBNM_STYLE 0x00000002
#define RBNM_LPARAM 0x00000004

struct NMREBAR {
    NMHDR hdr;
    DWORD dwMask;  // RBNM_ says which of the following count
    UINT uBand;
    UINT fStyle;
    UINT wID;
    LPARAM lParam;
};
typedef NMREBAR* LPNMREBAR;

struct NMREBARCHILDSIZE {
    NMHDR hdr;
    UINT uBand;
    UINT wID;
    RECT rcChild;  // where the child goes; the parent may change it
    RECT rcBand;
};
typedef NMREBARCHILDSIZE* LPNMREBARCHILDSIZE;
