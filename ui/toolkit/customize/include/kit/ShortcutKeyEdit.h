// CShortcutKeyEdit: an edit that captures a key combination as it is
// pressed and shows it as text ("Ctrl+Shift+F5"), for the Keyboard page.
//
// Rules:
// - Ctrl, Shift and Alt show as they go down and leave as they come up,
//   until a key that is not a modifier completes the combination; a key
//   pressed after that starts a new one.
// - The first key after the edit got the focus from the keyboard (the Tab
//   or mnemonic that brought it here) is ignored; after a mouse click the
//   first key counts.
// - Tab alone leaves the edit (dialog navigation goes on); Esc alone clears
//   it and goes no further (it would close the sheet).
#pragma once

#include "kit/AccelKeyText.h"
#include "mfc/Mfc.h"

class CShortcutKeyEdit : public CEdit {
    DECLARE_DYNAMIC(CShortcutKeyEdit)
public:
    CShortcutKeyEdit();

    // Clears the combination and the text.
    void ResetKey();
    // The combination so far; complete once IsKeyDefined().
    const ACCEL& GetAccel() const { return m_Accel; }
    BOOL IsKeyDefined() const { return m_bIsDefined; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    // TRUE when the message was used up here.
    BOOL OnKey(const MSG& msg);
    void SetModifier(BYTE fFlag, BOOL bDown);

    ACCEL m_Accel{};
    BOOL m_bIsDefined = FALSE;
    BOOL m_bArmed = FALSE;
    CAccelKeyText m_Text;
};
