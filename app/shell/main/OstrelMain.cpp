// The program's one application object.
#include "shell/OstrelApp.h"

COstrelApp theApp;
