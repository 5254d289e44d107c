// The modal loop of dialogs, message boxes and common dialogs, and the seam
// through which the test responder watches and answers them.
#pragma once

#include "win/Win.h"
#include "win/Dialogs.h"

#include <string>

namespace dialogs {

// What a modal run is, for whoever watches (the test responder).
struct ModalInfo {
    enum Kind { Dialog, MessageBox, CommonDialog };
    Kind kind = Dialog;
    // Dialog: the template's resource name ("#123", "NAME"; empty for a
    // template in memory). CommonDialog: the call ("GetOpenFileName"...).
    std::string name;
    // MessageBox: the text, caption and style.
    std::string text;
    std::string caption;
    UINT style = 0;
};

class ModalObserver {
public:
    virtual ~ModalObserver() = default;
    // The dialog is shown and its loop about to start.
    virtual void started(HWND dialog, HWND owner, const ModalInfo& info) = 0;
    // The loop of `dialog` (the innermost one) has nothing to do. Answers
    // true when the observer made something happen (the loop looks again).
    virtual bool idle(HWND dialog) = 0;
    // The loop ended with `result`; the dialog is about to be destroyed.
    virtual void ended(HWND dialog, INT_PTR result) = 0;
};

// One observer per thread, or none.
void SetModalObserver(ModalObserver* observer);
ModalObserver* CurrentModalObserver();

// Runs the loop of a dialog made with CreateFromTemplate(..., modal true):
// disables the owner, shows the dialog, pumps (hooks called with
// filterCode) until EndDialog, enables the owner again, destroys the
// dialog and answers the result.
INT_PTR RunModal(HWND dialog, HWND owner, int filterCode, const ModalInfo& info);

// The resource name of a template name as the responder reports it.
std::string ResourceNameText(LPCSTR name);

} // namespace dialogs
