// A headless desktop with an owner window, and a dialog procedure that a
// test scripts per message, for the tests of the dialog manager.
#pragma once

#include "data/DialogIds.h"

#include "base/Library.h"

#include "win/Dialogs.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace dlgtest {

using Msgs = std::vector<UINT>;

// The messages a dialog procedure received, and answers a test gives: a
// handler answers the procedure's return value (and may set
// DWLP_MSGRESULT). Without a handler, WM_INITDIALOG answers TRUE and IDOK /
// IDCANCEL end the dialog with their id, as most dialogs do.
class ScriptedDialog {
public:
    using Handler = std::function<INT_PTR(HWND, WPARAM, LPARAM)>;

    ScriptedDialog();
    ~ScriptedDialog();

    void on(UINT message, Handler h) { m_handlers[message] = std::move(h); }
    const Msgs& messages() const { return m_messages; }
    // Only those listed, in order.
    Msgs messages(std::initializer_list<UINT> only) const;
    // The ids of the clicks and commands received (WM_COMMAND with code 0),
    // in order; the controls' other notifications are left out.
    const std::vector<int>& commands() const { return m_commands; }
    void clear()
    {
        m_messages.clear();
        m_commands.clear();
    }

    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);

private:
    std::map<UINT, Handler> m_handlers;
    Msgs m_messages;
    std::vector<int> m_commands;
    static ScriptedDialog* current;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Delivers the queue (and the paced input) through IsDialogMessage of
    // `dialog`, as a modeless dialog's message loop does.
    void pumpDialog(HWND dialog);

    HINSTANCE module() const;
    HWND create(int templateId, HWND parent = nullptr);

    win::testing::HeadlessDesktop* desk = nullptr;
    HWND owner = nullptr;
    ScriptedDialog script;
};

} // namespace dlgtest
