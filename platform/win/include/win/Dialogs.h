// The dialog manager: dialogs made from templates, their window class and
// default procedure, keyboard navigation among their controls, modal loops,
// and the helpers that address a dialog's controls by id.
//
// A template (DLGTEMPLATE or DLGTEMPLATEEX, the layouts below) describes the
// dialog and its controls in dialog units: a horizontal unit is a quarter of
// the dialog font's average character width, a vertical unit an eighth of
// its height. Templates come from DIALOG/DIALOGEX resources (ostrel-rc
// writes the Windows binary forms) or from memory; strings in them are
// 16-bit units, as in the Windows layouts, and become UTF-8 on the way to
// the windows.
//
// A dialog is a window of the class "#32770" (or of the template's own
// class, whose procedure must call DefDlgProc) whose dialog procedure sees
// the messages first: answering TRUE means "handled", with the result in
// DWLP_MSGRESULT, except for the messages that answer through the return
// value itself (WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM, WM_QUERYDRAGICON).
//
// Creating a dialog sends, in order: WM_SETFONT to the dialog (with
// DS_SETFONT), the creation of each control in template order (each control
// gets WS_EX_NOPARENTNOTIFY and the dialog's font), WM_INITDIALOG with the
// first tab-stop control in wParam and the init parameter in lParam, the
// focus to that control when WM_INITDIALOG answers TRUE, and with
// WS_VISIBLE (modeless) or always (modal) the showing of the dialog.
#pragma once

#include "base/Types.h"
#include "win/DialogCodes.h"
#include "win/Messages.h"

// -- templates ------------------------------------------------------------------
// DLGTEMPLATE, then: menu, class and caption, each a 16-bit-unit string or
// 0xFFFF followed by an ordinal (menu and class) or an empty string (0x0000);
// with DS_SETFONT a WORD point size and the face name. Items follow, each
// DWORD-aligned: DLGITEMTEMPLATE, class (string, or 0xFFFF and one of
// 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box, 0x0084 scroll
// bar, 0x0085 combo box), text (string or 0xFFFF and a resource id), a WORD
// count of creation data bytes and the data.
//
// DLGTEMPLATEEX (dlgVer 1, signature 0xFFFF) has the same variable parts;
// its font adds WORD weight, BYTE italic and BYTE charset before the face,
// and its items (DLGITEMTEMPLATEEX) carry a help id and a DWORD id.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
// The fixed heads of the extended forms; Windows documents them without
// declaring them.
struct DLGTEMPLATEEX {
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATEEX {
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
};
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATE;
typedef const DLGITEMTEMPLATE* LPCDLGITEMTEMPLATE;

// -- dialog styles ----------------------------------------------------------------
#define DS_ABSALIGN 0x0001L     // x, y are screen coordinates, not the owner's client ones
#define DS_SYSMODAL 0x0002L     // taken as WS_EX_TOPMOST
#define DS_3DLOOK 0x0004L       // always the look here
#define DS_FIXEDSYS 0x0008L     // the fixed system font unless DS_SETFONT names one
#define DS_NOFAILCREATE 0x0010L // a control that fails to be created is skipped
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L      // the template names the font
#define DS_MODALFRAME 0x0080L   // WS_EX_DLGMODALFRAME
#define DS_NOIDLEMSG 0x0100L    // the modal loop sends no WM_ENTERIDLE
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L      // a child dialog inside another (WS_EX_CONTROLPARENT, no caption)
#define DS_CENTER 0x0800L       // centred in the work area of the owner's monitor
#define DS_CENTERMOUSE 0x1000L  // centred on the cursor
#define DS_CONTEXTHELP 0x2000L  // WS_EX_CONTEXTHELP
#define DS_USEPIXELS 0x8000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// The class of dialogs, and the window data their class reserves: the
// message result, the dialog procedure and a value of the program's own.
#define WC_DIALOG "#32770"
#define DLGWINDOWEXTRA 30
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + sizeof(void*))

// -- dialog messages --------------------------------------------------------------
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// DM_GETDEFID answers MAKELRESULT(id, DC_HASDEFID), or 0 without a default.
#define DC_HASDEFID 0x534B

// -- command ids ------------------------------------------------------------------
// The ids of the standard buttons, and what DialogBox and MessageBox answer.
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
#ifndef IDABORT
#define IDABORT 3
#endif
#ifndef IDRETRY
#define IDRETRY 4
#endif
#ifndef IDIGNORE
#define IDIGNORE 5
#endif
#ifndef IDYES
#define IDYES 6
#endif
#ifndef IDNO
#define IDNO 7
#endif
#ifndef IDCLOSE
#define IDCLOSE 8
#endif
#ifndef IDHELP
#define IDHELP 9
#endif
#ifndef IDTRYAGAIN
#define IDTRYAGAIN 10
#endif
#ifndef IDCONTINUE
#define IDCONTINUE 11
#endif
#ifndef IDTIMEOUT
#define IDTIMEOUT 32000
#endif

// -- creating dialogs -------------------------------------------------------------
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Modeless: answers the dialog (shown when its template has WS_VISIBLE), or
// null when the template is malformed (ERROR_INVALID_DATA), its class or a
// control's class is unknown (ERROR_CANNOT_FIND_WND_CLASS; unless
// DS_NOFAILCREATE for a control), or WM_INITDIALOG destroyed it. The parent
// of a top-level dialog becomes its owner (its top-level window, as on
// Windows); x and y count from the owner's client area unless DS_ABSALIGN.
// The caller's message loop passes its messages through IsDialogMessage.
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
inline HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return CreateDialogParam(hInstance, lpName, hWndParent, lpDialogFunc, 0);
}
inline HWND CreateDialogIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                 DLGPROC lpDialogFunc)
{
    return CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}

// Modal: creates the dialog, disables the owner (when it was enabled), shows
// the dialog and runs a message loop until EndDialog; then enables the owner
// again, destroys the dialog and answers EndDialog's result; -1 when the
// dialog could not be created. The loop passes each message to the
// WH_MSGFILTER hooks (MSGF_DIALOGBOX) and to IsDialogMessage, and sends
// WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog) to the owner whenever its queue
// runs empty, unless DS_NOIDLEMSG. A WM_QUIT ends the loop (answer 0) and is
// posted again for the loop outside.
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
inline INT_PTR DialogBox(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return DialogBoxParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
inline INT_PTR DialogBoxIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                 DLGPROC lpDialogFunc)
{
    return DialogBoxIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}

// Ends a modal dialog: the owner is enabled again and the dialog hidden at
// once; the loop destroys it when control returns there. Called during
// WM_INITDIALOG, the dialog is never shown. For a modeless dialog it only
// hides the window.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// The default procedure of dialogs: saves and restores the focus control on
// deactivation and activation, erases with the WM_CTLCOLORDLG brush, turns
// WM_CLOSE into the IDCANCEL command (when that button is enabled), answers
// WM_GETFONT, DM_GETDEFID, DM_SETDEFID (moving the default look between
// push buttons), DM_REPOSITION (back into the work area) and WM_NEXTDLGCTL.
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// Takes the keyboard messages meant for the dialog's controls: Tab and
// Shift+Tab through the WS_TABSTOP controls (into WS_EX_CONTROLPARENT
// children), the arrows within a WS_GROUP group (clicking a radio button
// reached so), Enter for the default button (IDOK without one), Esc for
// IDCANCEL, and mnemonics (the "&" letter of a control or of the label just
// before it, with or without Alt). A control keeps what its WM_GETDLGCODE
// asks for. Every other message for the dialog or its descendants is
// translated and dispatched. Answers FALSE only for messages of other
// windows, which the caller then handles itself.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);

// -- dialog units -----------------------------------------------------------------
// The base units of the system font: width in the low word, height in the
// high word. A dialog's own units come from its font (MapDialogRect).
LONG GetDialogBaseUnits();
// Dialog units of hDlg to pixels, in place; FALSE when hDlg is no dialog.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);

// -- navigation -------------------------------------------------------------------
// The next (or previous) visible, enabled WS_TABSTOP control after hCtl,
// wrapping around, looking into WS_EX_CONTROLPARENT children; hCtl null
// starts before the first. Answers hCtl itself when no other control fits.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled control in hCtl's group: the run
// of siblings from a WS_GROUP control up to the next one, wrapping.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// -- controls by id ---------------------------------------------------------------
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
// Copies at most cchMax - 1 bytes and terminates; answers the length copied.
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
// Reads an optionally signed decimal number, blanks around it allowed;
// *lpTranslated FALSE (answer 0) for other text or a value out of range.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Through BM_SETCHECK / BM_GETCHECK (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Checks nIDCheckButton and clears every other button with an id in the range.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
