// CAccelKeyText: one accelerator entry as the text menus and tooltips show,
// such as "Ctrl+Shift+F5": the modifier names in the order Ctrl, Shift,
// Alt, each followed by "+", then the key's name (a virtual key) or the key
// as a character. The names come from the keyboard layout, lower-cased with
// their first letter made upper case.
#pragma once

#include "base/String.h"
#include "win/Accelerators.h"

class CAccelKeyText {
public:
    explicit CAccelKeyText(ACCEL* pAccel) : m_pAccel(pAccel) {}
    void Format(CString& strText) const;

    // The name of a virtual key as Format writes it.
    static CString KeyName(UINT nVirtKey);

private:
    ACCEL* m_pAccel;
};
