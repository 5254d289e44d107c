// The ids of the common controls gallery and its animation clips.
#pragma once

#define IDR_CC_TRANSFER 301
#define IDR_CC_TRANSFER_RLE 302
#define IDR_CC_BUSY 303

#define IDD_CC_GALLERY 400

#define IDC_CC_REBAR 1001
#define IDC_CC_PROGRESS 1002
#define IDC_CC_SMOOTH 1003
#define IDC_CC_STEP 1004
#define IDC_CC_SPINEDIT 1005
#define IDC_CC_SPIN 1006
#define IDC_CC_DATE 1007
#define IDC_CC_TIME 1008
#define IDC_CC_LONGDATE 1009
#define IDC_CC_CALENDAR 1010
#define IDC_CC_ANIMATE 1011
#define IDC_CC_STATUS 1012
#define IDC_CC_FIND 1013
#define IDC_CC_SERVER 1014
#define IDC_CC_BUSY 1015
