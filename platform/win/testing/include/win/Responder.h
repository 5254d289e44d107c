// Answering modal windows in tests: message boxes, modal dialogs and the
// common dialogs run for real (created, WM_INITDIALOG sent, shown, their
// loop running), and the responder gives each the answer the test
// scripted, through the window's own message handling, once its loop has
// nothing else to do. Every one it meets is recorded.
//
//   win::testing::Responder answers;
//   answers.press(IDYES).expecting("Delete the table?");
//   answers.drive([](HWND dlg) {                    // a dialog's controls
//       SetDlgItemText(dlg, IDC_NAME, "orders");
//       win::testing::inject::key(VK_RETURN);
//   });
//   RunTheCommand();                                // meets both, in order
//   EXPECT_EQ(answers.records()[0].text, "Delete the table?");
//
// Answers are used in the order the modal windows need them: when a loop
// goes idle and its window is still open, the next answer is given to it
// (so one dialog may take several answers, and a message box opened by an
// answer takes the next one). With no answer left the test fails and the
// window is closed as if cancelled, so nothing blocks. Answers never used
// fail the test when the responder goes away.
//
// For GoogleTest programs: failures are reported with ADD_FAILURE.
#pragma once

#include "win/Win.h"
#include "win/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win::testing {

// Delivers the queue and the paced input as a modeless dialog's message
// loop does: through IsDialogMessage of `dialog` (while it exists), else
// translated and dispatched. Answers the number of messages delivered, -1
// when the queue would not empty.
int pump_dialog(HWND dialog, int maxMessages = 100000);

struct ModalRecord {
    enum Kind { Dialog, MessageBox, CommonDialog };
    Kind kind = Dialog;
    // Dialog: its template ("#123", "NAME"; empty for one in memory).
    // CommonDialog: the call ("GetOpenFileName", "ChooseColor"...).
    std::string name;
    std::string caption;  // the window's caption as shown
    std::string text;     // a message box's text
    UINT style = 0;       // a message box's MB_ flags
    HWND owner = nullptr;
    INT_PTR result = 0;   // what the run answered
    bool answered = false;  // it got a scripted answer (not failed and closed)
};

class Responder {
public:
    using Report = std::function<void(const std::string&)>;
    using Drive = std::function<void(HWND)>;

    explicit Responder(Report report = [](const std::string& m) { ADD_FAILURE() << m; });
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // Clicks the button (BM_CLICK); without a control of that id, sends
    // the command (WM_COMMAND, BN_CLICKED) to the window.
    Responder& press(int id);
    // The key as the user presses it, on whatever has the focus.
    Responder& press_enter();
    Responder& press_escape();
    // Runs `drive` on the window: it may set texts, send messages, inject
    // input; the window takes the next answer if it stays open.
    Responder& drive(Drive drive);
    // The answer scripted last is for a window whose caption, text or name
    // contains `what`; another window fails the test (and is cancelled).
    Responder& expecting(const std::string& what);

    const std::vector<ModalRecord>& records() const;
    // Answers scripted and not used yet.
    size_t pending() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace win::testing
