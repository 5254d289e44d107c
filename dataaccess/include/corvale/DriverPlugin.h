// CDriverPlugin: a driver plug-in and the driver object its factory made,
// owned together.
//
// The driver's code lives in the plug-in, so the driver must be deleted
// before the library is unloaded. The members say so by their order: the
// library is declared first and therefore destroyed last, whatever way the
// holder goes (its destructor, a Reset, an exception in its owner's
// constructor). Nothing else deletes a driver or frees its library.
#pragma once

#include "base/Library.h"
#include "base/String.h"
#include "corvale/DriverInterface.h"

#include <memory>
#include <type_traits>

class CDriverPlugin {
public:
    CDriverPlugin() = default;
    CDriverPlugin(const CDriverPlugin&) = delete;
    CDriverPlugin& operator=(const CDriverPlugin&) = delete;
    ~CDriverPlugin() = default;

    bool IsLoaded() const { return m_library != nullptr; }
    // Loads the plug-in at the path; false when the loader refuses it.
    bool Load(const CString& strPath);
    // Asks the loaded plug-in's factory for the driver: false with the reason
    // when the plug-in exports no factory or the factory made no driver.
    bool CreateDriver(CString& strError);

    CDBDriverInterface* Driver() const { return m_driver.get(); }
    CDBDriverInterface* operator->() const { return m_driver.get(); }
    explicit operator bool() const { return m_driver != nullptr; }

    // The driver goes, then the library.
    void Reset();

private:
    struct LibraryRelease {
        void operator()(std::remove_pointer_t<HMODULE>* hModule) const
        {
            if (hModule)
                FreeLibrary(hModule);
        }
    };

    std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryRelease> m_library;  // first in, last out
    std::unique_ptr<CDBDriverInterface> m_driver;
};
