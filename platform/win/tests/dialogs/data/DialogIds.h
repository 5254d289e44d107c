// Resource ids of the dialog tests' script.
#pragma once

#define IDD_FORM 100
#define IDD_PLAIN 101
#define IDD_CENTERED 102
#define IDD_HOST 103
#define IDD_PAGE 104
#define IDD_MENU_DIALOG 105
#define IDD_BROKEN_CLASS 106
#define IDD_FORGIVING 107
#define IDD_ABSOLUTE 108

#define IDR_DIALOG_MENU 200

#define IDC_NAME_LABEL 1001
#define IDC_NAME 1002
#define IDC_DISABLED 1003
#define IDC_RED 1004
#define IDC_GREEN 1005
#define IDC_BLUE 1006
#define IDC_WRAP 1007
#define IDC_APPLY 1008
#define IDC_NOTES 1009
#define IDC_HIDDEN 1010
#define IDC_PAGE_EDIT 1011
#define IDC_PAGE_CHECK 1012
#define IDC_PAGE_FRAME 1013
#define IDC_NUMBER 1014

#define ID_DIALOG_REFRESH 40001
