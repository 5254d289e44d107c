// Moving the focus among a dialog's controls the way the dialog manager
// does it, shared by IsDialogMessage, DefDlgProc and dialog creation.
#pragma once

#include "win/Win.h"
#include "win/Dialogs.h"

#include <vector>

namespace dialogs {

// The controls of a dialog in tab order: its children in z-order, with the
// children of WS_EX_CONTROLPARENT windows (child dialogs) in place of them.
std::vector<HWND> TabOrder(HWND hDlg);
// The control of that order that holds hwnd (hwnd itself, or the ancestor
// that is a control: the combo box of a combo box's edit); null outside.
HWND ControlOf(HWND hDlg, HWND hwnd);
// Whether a control can take the focus: WS_VISIBLE set and not disabled (the
// style bits, so that it holds in a dialog not shown yet).
bool CanTakeFocus(HWND control);

UINT DialogCode(HWND control, const MSG* msg = nullptr);

// Gives a control the focus as Tab does: an edit's text is selected, and the
// default-button look moves to the focused push button (or back to the
// dialog's default button).
void SetDialogFocus(HWND hDlg, HWND control);
// The default look after the focus moved to `focus` by any means.
void ShowDefaultButtonFor(HWND hDlg, HWND focus);

// The dialog's default button: set by DM_SETDEFID, else the first control
// that answers DLGC_DEFPUSHBUTTON. 0 for none.
WORD DefaultId(HWND hDlg);
void SetDefaultId(HWND hDlg, WORD id);

// The focus kept while the dialog is inactive or hidden.
void SaveFocus(HWND hDlg);
// Back to the saved control, else the first tab stop; FALSE when neither
// exists.
bool RestoreFocus(HWND hDlg);

// The first control after `from` (in tab order, wrapping) whose text has
// `ch` as its mnemonic; null when none. `count` receives how many have it.
HWND FindMnemonic(HWND hDlg, HWND from, char ch, int* count);

} // namespace dialogs
