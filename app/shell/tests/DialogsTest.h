// What the dialog tests share: a headless desktop per test, the test
// program's application object (its profile is where the dialogs keep
// their values), a private copy of the shipped catalog, and helpers that
// read and drive a dialog's controls.
#pragma once

#include "catalog/SystemCatalog.h"
#include "mfc/Mfc.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dialogstest {

namespace inject = win::testing::inject;

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a fresh copy of the shipped catalog.
    CSystemCatalog& Catalog();
    // Retrieves and dispatches through the application's loop step until
    // everything injected has arrived.
    static void Pump();
    // A screenshot of the desktop into the test's output folder.
    void Snapshot(const std::string& name);

    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    testsupport::TempDir dir;
    std::unique_ptr<CSystemCatalog> catalog;
    CFrameWnd* frame = nullptr;
};

std::string ItemText(HWND dlg, int id);
bool Enabled(HWND dlg, int id);
bool Checked(HWND dlg, int id);
// Replaces a field's text as a user tabbing into it and typing.
void Retype(HWND dlg, int id, const std::string& text);
// The profile value of section "Options" of the test application.
int OptionsInt(const char* name, int def);

} // namespace dialogstest
