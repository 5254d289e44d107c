// The plug-in's entry point and its start-up.
#include "TambrelDriver.h"

#include <new>

namespace {

// The plug-in's application object. Its start-up readies the client library
// once for the process, before the first connection; a library that cannot
// start leaves the plug-in without drivers, which the data-access library
// reports.
class CTambrelApp {
public:
    BOOL InitInstance()
    {
        if (!m_bStarted)
            m_bStarted = mysql_library_init(0, nullptr, nullptr) == 0;
        return m_bStarted ? TRUE : FALSE;
    }

private:
    bool m_bStarted = false;
};

CTambrelApp theTambrelApp;

} // namespace

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    if (!theTambrelApp.InitInstance())
        return nullptr;
    return new (std::nothrow) CDBOBJ;
}
