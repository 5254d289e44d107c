// The ids of the toolkit's own resources (ui/toolkit/res/Toolkit.rc).
// The toolkit's resources live in its own module: load them with
// KitGetResourceHandle(), not the program's handle.
#pragma once

#define IDB_KIT_MENU_GLYPHS 16129
// The font-type marks of the font-name lists (device, outline), 16 x 16.
#define IDB_KIT_FONT_TYPES 17000
#define IDI_KIT_USER_TOOL 16931
#define IDS_KIT_CANNOT_COPY_IMAGE 16010
#define IDS_KIT_MORE_BUTTONS 16026
// The tips of a sizing bar's caption buttons.
#define IDS_KIT_HIDE_DOCKED 16011
#define IDS_KIT_EXPAND_DOCKED 16012
#define IDS_KIT_CONTRACT_DOCKED 16013
#define IDC_KIT_HAND 16919
// The cursors of customising: a button dragged off the bars (delete), moved,
// copied, and a combo or edit button's width being changed.
#define IDC_KIT_DELETE 16133
#define IDC_KIT_MOVE 16146
#define IDC_KIT_COPY 16004
#define IDC_KIT_SIZE 30980
// A toolbar button's context menu while customising, and its commands.
#define IDR_KIT_POPUP_TOOLBAR 16102
#define ID_KIT_TOOLBAR_RESET 16910
#define ID_KIT_TOOLBAR_COPY_IMAGE 16911
#define ID_KIT_TOOLBAR_DELETE 16912
#define ID_KIT_TOOLBAR_APPEARANCE 16913
#define ID_KIT_TOOLBAR_IMAGE 16914
#define ID_KIT_TOOLBAR_TEXT 16915
#define ID_KIT_TOOLBAR_IMAGE_AND_TEXT 16916
#define ID_KIT_TOOLBAR_START_GROUP 16917
#define ID_KIT_TOOLBAR_NEW_MENU 16918

#ifndef RC_INVOKED
#include "mfc/Mfc.h"
HINSTANCE KitGetResourceHandle();
// The toolkit's dialog template nID, null where its resources have none.
LPCDLGTEMPLATE KitLoadTemplate(UINT nID);
#endif
