// A plug-in whose factory creates nothing, as when the allocation fails.
#include "corvale/DriverInterface.h"

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return nullptr;
}
