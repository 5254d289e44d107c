// Resource ids of the docking fixture.
#pragma once

#define IDD_DOCKING_FIND 0x5D00
#define IDC_DOCKING_TEXT 0x5D01
#define ID_DOCKING_FIND 0x5D02
#define ID_DOCKING_CELL 0x5D03
