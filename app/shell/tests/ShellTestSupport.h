// The shell's test fixture: the test program's application object started
// as the program starts, on a headless desktop, with a registry and a user
// data folder of the test's own and an installation folder that holds the
// shipped catalog.
#pragma once

#include "shell/OstrelApp.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers (or removes) the database-access engine's key.
    static void SetJetEngine(bool present);
    // Writes a value of the profile "Ostrel\220\EN" (section, name, text).
    static void SetOption(const char* section, const char* name, DWORD value);

    // Runs the start-up; the main window exists after TRUE.
    BOOL StartApp();
    // Closes the document and the main window.
    void StopApp();

    // The object tree as text: one line a node, indented by depth, with its
    // kind in brackets.
    static std::string DumpTree(CTreeCtrl& tree, HTREEITEM hItem = nullptr, int depth = 0);
    // The lines of an output list.
    static std::vector<std::string> Lines(CListBox* pList);

    std::string install;   // the installation folder
    std::string data;      // XDG_DATA_HOME
    std::unique_ptr<testsupport::TempDir> dir;
    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    bool started = false;
};
