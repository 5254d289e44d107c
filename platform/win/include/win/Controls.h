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

// -- WM_GETDLGCODE answers -------------------------------------------------
// What a control asks of the dialog manager. lParam of WM_GETDLGCODE is the
// message about to be handled (or null), so that a control may want some
// keys only.
#ifndef DLGC_WANTARROWS
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#endif
