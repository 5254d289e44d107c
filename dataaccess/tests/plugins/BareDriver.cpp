// A driver that overrides nothing: every operation answers the default of
// the driver base class, Connect included (it fails without a message).
#include "drivers/DBApiBase.h"

#include <new>

class CDBOBJ : public CDBApiBase {};

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return new (std::nothrow) CDBOBJ;
}
