// Resource ids of the common-controls gallery.
#pragma once

#define IDD_COMMON_GALLERY 320

#define IDC_CG_TREE 3201
#define IDC_CG_LIST 3202
#define IDC_CG_STATUS 3203
#define IDC_CG_TREELABEL 3204
#define IDC_CG_LISTLABEL 3205
