#include "CorvaleApp.h"

CCorvaleApp theCorvaleApp;

BOOL CCorvaleApp::InitInstance()
{
    return TRUE;
}
