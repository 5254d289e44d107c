// The standard controls: BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX (with its
// drop-down list, "ComboLBox") and SCROLLBAR. Each is a window class the
// window system registers at start-up; a program creates them with
// CreateWindowEx (or a dialog template) and talks to them only in messages.
//
// Every control paints itself in the classic look with the parent's colours
// (WM_CTLCOLOR*), takes its font from WM_SETFONT (the system font until
// then), reports to its parent with WM_COMMAND notifications (and the owner
// draw messages of win/OwnerDraw.h), and answers WM_GETDLGCODE so that the
// dialog manager knows which keys it wants.
#pragma once

#include "base/Types.h"
#include "win/DialogCodes.h"
#include "win/OwnerDraw.h"

#include "win/Button.h"
#include "win/ComboBox.h"
#include "win/Edit.h"
#include "win/ListBox.h"
#include "win/ScrollBarControl.h"
#include "win/Static.h"

// -- class names -----------------------------------------------------------
// Names compare without regard to case, as every class name does.
#ifndef WC_BUTTON
#define WC_BUTTON "Button"
#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_LISTBOX "ListBox"
#define WC_COMBOBOX "ComboBox"
#define WC_SCROLLBAR "ScrollBar"
#endif
// The class of a combo box's list (a popup for the drop-down kinds).
#define WC_COMBOLBOX "ComboLBox"

