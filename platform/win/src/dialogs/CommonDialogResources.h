// Ids of the common dialogs' controls that Windows does not number, for
// their resource script and their code (only #define lines: ostrel-rc reads
// this header too).
#pragma once

#define IDC_FOLDER_UP 0x04A0
#define IDC_PRINT_OUTPUT 0x04B0
#define IDC_PRINT_BROWSE 0x04B1
