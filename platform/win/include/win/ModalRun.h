// Modal runs driven by a message loop other than the dialog manager's.
//
// An application framework may run a modal dialog with a loop of its own
// (so that its idle work goes on while the dialog is open): it creates the
// dialog modeless, disables the owner and pumps until the dialog ends.
// These calls tell the window system about such a run, so that whatever
// watches modal windows (the test responder of win/Responder.h) sees it as
// it sees a DialogBox: announced when it starts, offered the idle moments
// of its loop, told when it ends.
#pragma once

#include "base/Types.h"

// The dialog hDlg, owned by hWndOwner, starts running modally.
// lpTemplateName names its template as DialogBoxParam's argument does
// (null for one in memory).
void ModalRunStarted(HWND hDlg, HWND hWndOwner, LPCSTR lpTemplateName);
// The loop of hDlg has nothing left to do. Answers TRUE when a watcher
// made something happen: the loop looks at the queue (and at whether the
// dialog ended) again before it waits.
BOOL ModalRunIdle(HWND hDlg);
// The run ended with nResult; the dialog is about to be destroyed.
void ModalRunEnded(HWND hDlg, INT_PTR nResult);

// Whether EndDialog was called for the dialog hDlg, and with what result.
// A loop of its own ends its run then, as the dialog manager's does.
BOOL IsDialogEnded(HWND hDlg, INT_PTR* pnResult);
