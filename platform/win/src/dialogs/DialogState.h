// What the dialog manager keeps for each dialog window besides the window
// data its class reserves (DWLP_*): the font and its base units, the
// default button, the focus saved across deactivation, and the state of a
// modal run.
#pragma once

#include "win/Win.h"
#include "win/Dialogs.h"

namespace dialogs {

struct DialogState {
    HFONT font = nullptr;       // WM_GETFONT's answer; null: the system font
    HFONT ownedFont = nullptr;  // made from the template, freed with the dialog
    SIZE baseUnits{};      // pixels of 4 horizontal and of 8 vertical dialog units
    WORD defId = 0;        // set by DM_SETDEFID; 0: the first default push button
    bool defIdSet = false;
    HWND savedFocus = nullptr;

    // A modal run (DialogBox, a message box, a common dialog).
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND disabledOwner = nullptr;  // enabled again when the dialog ends
};

// The state of a dialog, null for other windows. A window of a class of the
// program's own whose procedure calls DefDlgProc gets one on its first
// message there, with the system font's units.
DialogState* StateOf(HWND hDlg);
DialogState& EnsureState(HWND hDlg);
// On WM_NCDESTROY: frees the font the dialog made and forgets the rest.
void ForgetState(HWND hDlg);

// The font a template asks for (null for the system font) and whether the
// dialog made it, so that it frees it again.
struct DialogTemplate;
HFONT CreateTemplateFont(const DialogTemplate& t, bool& ownsFont);
// Base units of a font (null: the system font), as Windows computes them:
// the average width of the 52 letters, rounded, and the character height.
SIZE BaseUnitsOf(HFONT font);

// Dialog units to pixels with a dialog's base units.
inline int UnitsToPixelsX(int units, const SIZE& base) { return MulDiv(units, base.cx, 4); }
inline int UnitsToPixelsY(int units, const SIZE& base) { return MulDiv(units, base.cy, 8); }

// Registers "#32770" with the window system's own classes.
void RegisterDialogClass();

} // namespace dialogs
