// CCodeEditView: the plain framework view over the SQL editor control.
//
// The view's window is a "CodeEdit" control (codeedit/CodeEdit.h); the
// control paints itself and handles its own input, the view routes commands
// and reflected notifications. The window class must be registered (the
// editor library's entry 1) before a view is created. No messages and no
// members of its own: CEditorView builds the SQL editor on top of it.
#pragma once

#include "codeedit/CodeEdit.h"
#include "mfc/Mfc.h"

class CCodeEditView : public CCtrlView {
    DECLARE_DYNCREATE(CCodeEditView)
public:
    CCodeEditView();
    ~CCodeEditView() override;

    // Sends a message to the control (the view's window) and answers its result.
    LRESULT Editor(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(message, wParam, lParam);
    }
};
