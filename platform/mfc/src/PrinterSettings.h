// The printer settings the print dialogs hand back: DEVNAMES (the driver,
// device and port names) and DEVMODE (the device's own settings), read
// by CWinApp, CPrintDialog and CPageSetupDialog alike.
#pragma once

#include "base/GlobalMemory.h"
#include "base/String.h"
#include "win/CommonDialogs.h"
#include "win/Gdi.h"

namespace afx {

// One of the names of a DEVNAMES block, at the offset its member gives;
// empty without a block, or where the offset or the string runs past it
// (a block from elsewhere is not trusted to be well formed).
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*offset);

// A DC for the printer the settings name, its DEVMODE applied; null
// without DEVNAMES or when the window system refuses.
HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);

} // namespace afx
