#include "corvale/DriverPlugin.h"

bool CDriverPlugin::Load(const CString& strPath)
{
    m_library.reset(LoadLibrary(strPath));
    return m_library != nullptr;
}

bool CDriverPlugin::CreateDriver(CString& strError)
{
    // Through void (*)(): the export is untyped until we say what it is.
    auto pfnExport = reinterpret_cast<void (*)()>(GetProcAddress(m_library.get(), CORVALE_DRIVER_FACTORY_NAME));
    auto pfnFactory = reinterpret_cast<PFN_GETDBCLASS>(pfnExport);
    if (!pfnFactory) {
        strError = "Error getting Address of GetDBClass function.";
        return false;
    }
    m_driver.reset(pfnFactory());
    if (!m_driver) {
        strError = "Error creating an instance of the Database API.";
        return false;
    }
    return true;
}

void CDriverPlugin::Reset()
{
    m_driver.reset();
    m_library.reset();
}
