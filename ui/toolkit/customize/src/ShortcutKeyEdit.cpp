#include "kit/ShortcutKeyEdit.h"

IMPLEMENT_DYNAMIC(CShortcutKeyEdit, CEdit)

BEGIN_MESSAGE_MAP(CShortcutKeyEdit, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr LPARAM kRepeatBit = 1L << 30;
constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// A press of any button; a quick second click is a press too.
bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

} // namespace

CShortcutKeyEdit::CShortcutKeyEdit() : m_Text(&m_Accel) {}

void CShortcutKeyEdit::ResetKey()
{
    m_Accel = ACCEL{};
    m_bIsDefined = FALSE;
    if (GetSafeHwnd())
        SetWindowText("");
}

void CShortcutKeyEdit::SetModifier(BYTE fFlag, BOOL bDown)
{
    if (bDown)
        m_Accel.fVirt |= fFlag;
    else
        m_Accel.fVirt &= BYTE(~fFlag);
}

BOOL CShortcutKeyEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd) {
        if (IsButtonDown(pMsg->message)) {
            m_bArmed = TRUE;
            SetFocus();
            return TRUE;
        }
        if (IsKeyMessage(pMsg->message) && OnKey(*pMsg))
            return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CShortcutKeyEdit::OnKey(const MSG& msg)
{
    const BOOL bDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const UINT nKey = UINT(msg.wParam);
    if (bDown && m_bIsDefined && !(msg.lParam & kRepeatBit))
        ResetKey();

    const bool bModifier = nKey == VK_SHIFT || nKey == VK_CONTROL || nKey == VK_MENU;
    if (bModifier) {
        if (!m_bIsDefined)
            SetModifier(nKey == VK_SHIFT ? FSHIFT : nKey == VK_CONTROL ? FCONTROL : FALT, bDown);
    } else if (!m_bIsDefined) {
        if (!m_bArmed) {
            m_bArmed = TRUE;  // the key that brought the focus here
            return TRUE;
        }
        // Only a key going down completes a combination: the release of a
        // key pressed elsewhere is not one.
        if (!bDown)
            return TRUE;
        m_Accel.key = WORD(nKey);
        m_Accel.fVirt |= FVIRTKEY;
        m_bIsDefined = TRUE;
    }

    if ((m_Accel.fVirt & FVIRTKEY) && !(m_Accel.fVirt & kModifiers)) {
        if (m_Accel.key == VK_TAB) {
            ResetKey();
            return FALSE;
        }
        if (m_Accel.key == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
    }
    CString strText;
    if (m_bIsDefined) {
        m_Text.Format(strText);
    } else {
        // Modifiers alone: their names so far, each with its "+".
        if (m_Accel.fVirt & FCONTROL)
            strText += CAccelKeyText::KeyName(VK_CONTROL) + "+";
        if (m_Accel.fVirt & FSHIFT)
            strText += CAccelKeyText::KeyName(VK_SHIFT) + "+";
        if (m_Accel.fVirt & FALT)
            strText += CAccelKeyText::KeyName(VK_MENU) + "+";
    }
    SetWindowText(strText);
    return TRUE;
}

void CShortcutKeyEdit::OnKillFocus(CWnd* pNewWnd)
{
    m_bArmed = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}
