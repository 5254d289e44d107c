#include "PrinterSettings.h"

#include <cstring>

namespace afx {

CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
    CString s;
    if (!hDevNames)
        return s;
    auto* dn = static_cast<DEVNAMES*>(::GlobalLock(hDevNames));
    if (!dn)
        return s;
    SIZE_T size = ::GlobalSize(hDevNames);
    WORD at = dn->*offset;
    if (at < size) {
        const char* p = reinterpret_cast<const char*>(dn) + at;
        s = CString(p, int(strnlen(p, size - at)));
    }
    ::GlobalUnlock(hDevNames);
    return s;
}

HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (!hDevNames)
        return nullptr;
    CString driver = DevNamesString(hDevNames, &DEVNAMES::wDriverOffset);
    CString device = DevNamesString(hDevNames, &DEVNAMES::wDeviceOffset);
    CString output = DevNamesString(hDevNames, &DEVNAMES::wOutputOffset);
    auto* dm = hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(hDevMode)) : nullptr;
    HDC hDC = ::CreateDC(driver.IsEmpty() ? nullptr : driver.GetString(), device,
                         output.IsEmpty() ? nullptr : output.GetString(), dm);
    if (dm)
        ::GlobalUnlock(hDevMode);
    return hDC;
}

} // namespace afx
