// The visual-styles library: themed drawing of standard parts.
//
// The program loads it at run time, as it would any optional system
// library: LoadLibrary("UxTheme.dll") finds our own module UxTheme.so in
// the program folder, and GetProcAddress the entry points below by name.
// Where the module is missing, or visual styles are off (the environment
// variable OSTREL_VISUAL_STYLE=classic, read at every call), OpenThemeData
// answers null and IsThemeActive FALSE, and callers draw the classic way.
//
// A theme is opened per class name ("TOOLBAR", "BUTTON", "WINDOW"...; a
// class list separated by ";" takes the first known class) and draws its
// parts in their states with DrawThemeBackground. The look is a clean flat
// one of this project's own: soft fills, one-pixel borders, blue hot and
// pressed states. Part and state numbers are those of the classes below.
#pragma once

#include "base/Types.h"
#include "win/Gdi.h"

// HTHEME is declared with the other handle types (base/Types.h).

typedef HTHEME (*PFNOPENTHEMEDATA)(HWND hwnd, LPCWSTR pszClassList);
typedef HRESULT (*PFNCLOSETHEMEDATA)(HTHEME hTheme);
typedef HRESULT (*PFNDRAWTHEMEBACKGROUND)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                          const RECT* pClipRect);
typedef HRESULT (*PFNDRAWTHEMEPARENTBACKGROUND)(HWND hwnd, HDC hdc, const RECT* prc);
typedef BOOL (*PFNISTHEMEACTIVE)();
typedef HRESULT (*PFNGETTHEMECOLOR)(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);

// -- parts and states ---------------------------------------------------------------
// TOOLBAR
#define TP_BUTTON 1
#define TP_SEPARATOR 5
#define TP_SEPARATORVERT 6
#define TS_NORMAL 1
#define TS_HOT 2
#define TS_PRESSED 3
#define TS_DISABLED 4
#define TS_CHECKED 5
#define TS_HOTCHECKED 6
// REBAR
#define RP_GRIPPER 1
#define RP_GRIPPERVERT 2
// BUTTON
#define BP_PUSHBUTTON 1
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
// STATUS
#define SP_PANE 1
#define SP_GRIPPER 3
// WINDOW: the buttons of a maximised child window
#define WP_MDIMINBUTTON 16
#define WP_MDICLOSEBUTTON 20
#define WP_MDIRESTOREBUTTON 22
#define MINBS_NORMAL 1
#define MINBS_HOT 2
#define MINBS_PUSHED 3
#define MINBS_DISABLED 4
// COMBOBOX
#define CP_DROPDOWNBUTTON 1
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4
// PROGRESS
#define PP_BAR 1
#define PP_CHUNK 3
// HEADER
#define HP_HEADERITEM 1
#define HIS_NORMAL 1
#define HIS_HOT 2
#define HIS_PRESSED 3
// SCROLLBAR
#define SBP_SIZEBOX 10
#define SZB_RIGHTALIGN 1
// EXPLORERBAR
#define EBP_HEADERBACKGROUND 1
#define EBP_NORMALGROUPBACKGROUND 5
#define EBP_NORMALGROUPCOLLAPSE 6
#define EBP_NORMALGROUPEXPAND 7
#define EBP_NORMALGROUPHEAD 8
#define EBP_SPECIALGROUPBACKGROUND 9
#define EBP_SPECIALGROUPCOLLAPSE 10
#define EBP_SPECIALGROUPEXPAND 11
#define EBP_SPECIALGROUPHEAD 12
// TREEVIEW
#define TVP_GLYPH 2
#define GLPS_CLOSED 1
#define GLPS_OPENED 2

// GetThemeColor properties.
#define TMT_FILLCOLOR 3802
#define TMT_BORDERCOLOR 3801
#define TMT_TEXTCOLOR 3803
