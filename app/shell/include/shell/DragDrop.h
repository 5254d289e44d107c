// Dragging objects between the program's windows. A draggable window posts
// "DDCBEGINDRAGDROP" to its parent when the user starts a drag; the parent
// calls BeginObjectDragDrop with the object, which is stored and a capture
// window follows the mouse: every window the mouse passes is asked with
// "DDCQUERYDROP" whether it takes the data kind, and the window under the
// button's release receives "DDCDODROP" and reads the object back with
// ReadDragDropObject.
//
// Rules:
// - The data kind is the application's "String List" clipboard format; a
//   target answers DDCQUERYDROP with non-zero exactly for that kind.
// - The dragged object's archive image is kept in this process's memory,
//   never in a file of a shared folder; it stays until the next drag.
// - A drag released over the source window, or over a window that refuses
//   it, sends no DDCDODROP.
#pragma once

#include "mfc/Mfc.h"

// The three registered messages (registered on first use).
UINT DDCQueryDropMessage();
UINT DDCDoDropMessage();
UINT DDCBeginDragDropMessage();

// Stores the object and starts the capture window for the source window and
// the data kind. FALSE when the object could not be stored.
BOOL BeginObjectDragDrop(CWnd* pSource, DWORD dwData, CObject* pObject);
// Reads the stored object back into pObject; 1 on success, 0 when nothing is
// stored.
int ReadDragDropObject(CObject* pObject);
