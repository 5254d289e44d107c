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

#ifndef RC_INVOKED
#include "base/Types.h"
HINSTANCE KitGetResourceHandle();
#endif
