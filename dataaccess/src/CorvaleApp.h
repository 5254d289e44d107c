// The library's application object. Its start-up has nothing to do: the
// library keeps no global state, every connection lives in its own CSQLDB.
#pragma once

#include "base/Types.h"

class CCorvaleApp {
public:
    BOOL InitInstance();
};

extern CCorvaleApp theCorvaleApp;
