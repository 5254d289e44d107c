#include "kit/AccelKeyText.h"

#include "win/Input.h"

#include <cctype>

namespace {

constexpr int kNameBufferSize = 50;
constexpr WORD kEscapeChar = 27;
// Page Up to Help: the keys of the extended block, whose names differ from
// those of the numeric keypad only by the extended-key bit.
constexpr UINT kFirstExtendedKey = 33, kLastExtendedKey = 47;
constexpr LONG kExtendedKeyBit = 1L << 24;

} // namespace

CString CAccelKeyText::KeyName(UINT nVirtKey)
{
    LONG lParam = LONG(MapVirtualKeyEx(nVirtKey, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)) << 16) | 1;
    if (nVirtKey >= kFirstExtendedKey && nVirtKey <= kLastExtendedKey)
        lParam |= kExtendedKeyBit;
    char buffer[kNameBufferSize] = {};
    const int n = GetKeyNameText(lParam, buffer, kNameBufferSize);
    CString name(buffer, n > 0 ? n : 0);
    name.MakeLower();
    for (int i = 0; i < name.GetLength(); ++i) {
        if (std::islower(static_cast<unsigned char>(name[i]))) {
            name.SetAt(i, char(std::toupper(static_cast<unsigned char>(name[i]))));
            break;
        }
    }
    return name;
}

void CAccelKeyText::Format(CString& strText) const
{
    strText.Empty();
    if (!m_pAccel)
        return;
    const BYTE fVirt = m_pAccel->fVirt;
    if (fVirt & FCONTROL)
        strText += KeyName(VK_CONTROL) + "+";
    if (fVirt & FSHIFT)
        strText += KeyName(VK_SHIFT) + "+";
    if (fVirt & FALT)
        strText += KeyName(VK_MENU) + "+";
    if (fVirt & FVIRTKEY)
        strText += KeyName(m_pAccel->key);
    else if (m_pAccel->key != kEscapeChar)
        strText += char(m_pAccel->key);
}
