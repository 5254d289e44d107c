// Ids of the window-system tests' resources (Resources.rc).
#pragma once

#define IDR_FRAME 100
#define IDR_CONTEXT 101
#define IDR_KEYS 102
#define IDB_STRIP 200
#define IDB_GREYS 201
#define IDB_TINY_PNG 202
#define IDI_APP 300
#define IDC_POINTER 301

#define ID_FILE_NEW 1001
#define ID_FILE_OPEN 1002
#define ID_FILE_SAVE 1003
#define ID_FILE_EXIT 1004
#define ID_EDIT_UNDO 1010
#define ID_EDIT_CUT 1011
#define ID_EDIT_COPY 1012
#define ID_EDIT_PASTE 1013
#define ID_VIEW_TOOLBAR 1020
#define ID_VIEW_STATUS 1021
#define ID_VIEW_SMALL 1022
#define ID_VIEW_LARGE 1023
#define ID_HELP_ABOUT 1030
