// Ids of Everything.rc. The C++ tests include this header too, so it holds a
// declaration that the resource compiler must skip.
#ifndef EVERYTHING_IDS_H
#define EVERYTHING_IDS_H

#define IDR_MAIN 100
#define IDR_CONTEXT 101
#define IDD_SIMPLE 200
#define IDD_EXTENDED 201
#define IDB_TINY 300
#define IDB_TINY_PNG 301
#define IDI_APP 400
#define IDC_POINTER 401
#define IDR_PAGE 500
#define IDR_INLINE 501
#define IDR_FILE 502

#define ID_FILE_OPEN 1001
#define ID_FILE_SAVE 1002
#define ID_FILE_EXIT 1003
#define ID_EDIT_COPY 1010
#define ID_EDIT_PASTE 1011
#define ID_VIEW_FIRST 1020
#define ID_VIEW_SECOND (ID_VIEW_FIRST + 1)
#define ID_HELP_ABOUT 1030

#define IDC_NAME 2001
#define IDC_LIST 2002
#define IDC_COMBO 2003
#define IDC_CHECK 2004
#define IDC_RADIO1 2005
#define IDC_RADIO2 2006
#define IDC_SCROLL 2007

#define IDS_GREETING 3001
#define IDS_QUOTED 3002
#define IDS_JOINED 3003
#define IDS_CONDITIONAL 3004

#define HELP_BASE 0x5000

#ifdef __cplusplus
struct EverythingIdsAreSharedWithCode {
    int unused;
};
#endif

#endif
