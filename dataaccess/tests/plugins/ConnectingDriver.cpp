// A driver whose Connect succeeds and which overrides nothing else, so that
// a connected CSQLDB reaches every other default of the driver base class.
#include "drivers/DBApiBase.h"

#include <new>

class CDBOBJ : public CDBApiBase {
public:
    int Connect() override
    {
        m_bConnected = 1;
        return 1;
    }
};

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return new (std::nothrow) CDBOBJ;
}
