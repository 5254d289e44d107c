// Help: HtmlHelp and WinHelp open the program's own help viewer, a frame
// with the contents on the left and the HTML view on the right, showing the
// pages of the help/ folder beside the program's help file.
//
// A help path names the file and a topic the way the callers write it:
// "<folder>\ostrel.chm::/metadata_view.htm" shows <folder>/help/
// metadata_view.htm, "<folder>\ostrel.chm" the contents (help/index.htm).
// A topic without a page shows the contents. The contents list comes from
// help/contents.txt (one "page<TAB>title" a line); context numbers of
// WinHelp and HH_HELP_CONTEXT from help/contexts.txt ("number page" a line,
// decimal or 0x hex). There is one viewer for the process; HH_CLOSE_ALL and
// HELP_QUIT close it.
#pragma once

#include "base/Types.h"
#include "win/Help.h"

class CString;

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_TP_HELP_CONTEXTMENU 0x0010
#define HH_TP_HELP_WM_HELP 0x0011
#define HH_CLOSE_ALL 0x0012

// Answers the viewer's window (null when closed or nothing could be shown).
// HH_TP_HELP_CONTEXTMENU and HH_TP_HELP_WM_HELP take dwData as WinHelp's
// HELP_CONTEXTMENU does: pairs of control id and context number ending in
// 0, 0, the control being hwndCaller.
HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

// The viewer's window, and the address of the page it shows ("" when closed).
HWND HelpViewerWindow();
CString HelpViewerLocation();
// The page a help path names (the contents page for a file alone).
CString HelpTopicPath(LPCSTR pszFile);
