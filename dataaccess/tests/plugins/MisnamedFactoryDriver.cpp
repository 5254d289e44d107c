// A plug-in whose factory is exported under a name that differs from
// "GetDBClass" only in case: the library must not find it.
#include "drivers/DBApiBase.h"

#include <new>

class CDBOBJ : public CDBApiBase {};

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDbClass()
{
    return new (std::nothrow) CDBOBJ;
}
