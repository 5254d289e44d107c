// Resource ids of the one-line prompt.
#pragma once

#define IDD_REQUIRED_INFO 299
#define IDC_REQUIRED_TEXT 1189
#define IDC_REQUIRED_PASSWORD 1191
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif
