// Ids of the common dialogs' controls that Windows does not number, for
// their resource script and their code (only #define lines: ostrel-rc reads
// this header too).
#pragma once

// The print dialog's output-file field is public (tests fill it in).
#include "win/CommonDialogIds.h"

#define IDC_FOLDER_UP 0x04A0
#define IDC_PRINT_BROWSE 0x04B1
