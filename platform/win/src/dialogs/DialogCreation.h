// Making a dialog window from a template: shared by the modeless and modal
// calls, message boxes and the common dialogs.
#pragma once

#include "win/Win.h"
#include "win/Dialogs.h"

#include <cstddef>

namespace dialogs {

struct DialogTemplate;

// The dialog, created hidden when `modal` (the modal loop shows it), or
// null with the error set. `parent` is the owner of a top-level dialog (its
// top-level window is taken) or the parent of a child one.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal);
// The same from the template's bytes (size SIZE_MAX when unknown).
HWND CreateFromBytes(HINSTANCE instance, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                     bool modal);

// The RT_DIALOG resource's bytes and size, or null with the error set.
const void* FindDialogResource(HINSTANCE instance, LPCSTR name, size_t* size);

// The window a top-level dialog of `parent` is owned by: parent's
// top-level window.
HWND OwnerFor(HWND parent);

} // namespace dialogs
