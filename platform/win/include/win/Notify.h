// WM_NOTIFY: the notifications a control sends to its parent as a record
// that starts with NMHDR (win/Messages.h), and the codes every control
// shares (NM_CLICK...). Each family of controls numbers its own codes
// downwards from a base of its own (TCN_FIRST for tab controls, PSN_FIRST
// for property sheets...), so that codes of different families never meet.
//
// The answer of WM_NOTIFY is the notification's own: for most codes it is
// ignored, for questions (TCN_SELCHANGING: TRUE refuses) it is the answer.
// A dialog procedure answers through DWLP_MSGRESULT.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/Queue.h"
#include "win/Styles.h"
#include "win/Window.h"

// -- the codes every control may send -----------------------------------------
#define NM_FIRST (0U - 0U)
#define NM_LAST (0U - 99U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)
#define NM_NCHITTEST (NM_FIRST - 14)
#define NM_KEYDOWN (NM_FIRST - 15)
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)
#define NM_SETCURSOR (NM_FIRST - 17)
#define NM_CHAR (NM_FIRST - 18)
#define NM_TOOLTIPSCREATED (NM_FIRST - 19)

// -- the ranges of the control families ---------------------------------------
#define LVN_FIRST (0U - 100U)
#define LVN_LAST (0U - 199U)
#define PSN_FIRST (0U - 200U)
#define PSN_LAST (0U - 299U)
#define HDN_FIRST (0U - 300U)
#define HDN_LAST (0U - 399U)
#define TVN_FIRST (0U - 400U)
#define TVN_LAST (0U - 499U)
#define TTN_FIRST (0U - 520U)
#define TTN_LAST (0U - 549U)
#define TCN_FIRST (0U - 550U)
#define TCN_LAST (0U - 580U)
#define TBN_FIRST (0U - 700U)
#define TBN_LAST (0U - 720U)
#define UDN_FIRST (0U - 721U)
#define UDN_LAST (0U - 740U)
#define DTN_FIRST (0U - 740U)
#define DTN_LAST (0U - 745U)
#define MCN_FIRST (0U - 746U)
#define MCN_LAST (0U - 752U)
#define DTN_FIRST2 (0U - 753U)
#define DTN_LAST2 (0U - 799U)
#define RBN_FIRST (0U - 831U)
#define RBN_LAST (0U - 859U)
#define SBN_FIRST (0U - 880U)
#define SBN_LAST (0U - 899U)

// NM_KEYDOWN's record.
struct NMKEY {
    NMHDR hdr;
    UINT nVKey;
    UINT uFlags;
};
typedef NMKEY* LPNMKEY;

// NM_CHAR's record.
struct NMCHAR {
    NMHDR hdr;
    UINT ch;
    DWORD dwItemPrev;
    DWORD dwItemNext;
};
typedef NMCHAR* LPNMCHAR;

// Sends the notification `code` of control hwndFrom to its parent (the
// owner of a top-level control) with the head filled in; pnmh may be a
// larger record that starts with NMHDR. Answers the parent's answer.
inline LRESULT SendNotifyToParent(HWND hwndFrom, UINT code, NMHDR* pnmh)
{
    HWND target = (GetWindowLong(hwndFrom, GWL_STYLE) & WS_CHILD) ? GetParent(hwndFrom) : GetWindow(hwndFrom, GW_OWNER);
    if (!target)
        return 0;
    pnmh->hwndFrom = hwndFrom;
    pnmh->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwndFrom));
    pnmh->code = code;
    return SendMessage(target, WM_NOTIFY, pnmh->idFrom, reinterpret_cast<LPARAM>(pnmh));
}

// The message crackers of WM_NOTIFY, as windowsx.h names them.
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR*)(lParam))
#define FORWARD_WM_NOTIFY(hwnd, idFrom, pnmhdr, fn) \
    (LRESULT)(fn)((hwnd), WM_NOTIFY, (WPARAM)(int)(idFrom), (LPARAM)(NMHDR*)(pnmhdr))
