// CKitStatusBar: the toolkit's status bar. Its panes, prompts, progress and
// size grip are drawn by the current look.
#pragma once

#include "mfc/Mfc.h"

// Pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x0800

class CKitStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CKitStatusBar)
};
