// The standard control classes, registered with the window system's own
// classes at start-up.
#pragma once

#include "win/Window.h"

namespace controls {

// Registers BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, ComboLBox and
// SCROLLBAR as system classes (found whatever the module).
void RegisterControlClasses();

// The class procedures.
WNDPROC ButtonProc();
WNDPROC StaticProc();
WNDPROC EditProc();
WNDPROC ListBoxProc();
WNDPROC ComboBoxProc();
WNDPROC ComboListProc();
WNDPROC ScrollBarProc();

// The common controls of progress, up-down, calendar, date and time,
// animation and rebar (each in its own folder).
void RegisterCommonControlClasses2();
WNDPROC ProgressProc();
WNDPROC UpDownProc();
WNDPROC MonthCalProc();
WNDPROC DateTimePickProc();
WNDPROC AnimateProc();
WNDPROC ReBarProc();

} // namespace controls
