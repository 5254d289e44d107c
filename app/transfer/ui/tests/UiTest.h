// What the wizards' tests share: a headless desktop per test, a copy of the
// shipped catalog, the test PostgreSQL server (for the tests that need it)
// and small helpers that act on dialogs as a user would.
#pragma once

#include "catalog/SystemCatalog.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "mfc/Mfc.h"
#include "testsupport/TestSupport.h"
#include "transfer/WizardPage.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

namespace inject = win::testing::inject;
using win::testing::Responder;

std::string ItemText(HWND dlg, int id);
// A window's title.
std::string WindowText(HWND hwnd);
void SetItem(HWND dlg, int id, const std::string& text);
// Clicks the control as the user does (it must be visible and enabled).
void ClickItem(HWND dlg, int id);
bool Enabled(HWND dlg, int id);
bool Checked(HWND dlg, int id);
void SelectCombo(HWND dlg, int id, int index);
// The active page's window of a wizard.
HWND ActivePage(HWND sheet);
CPropertySheet* SheetOf(HWND sheet);

SERVERID PgLogin(const char* pszDatabase = "postgres");

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::TempDir dir;
    CSystemCatalog catalog;
    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    CFrameWnd* frame = nullptr;
};

// With the test PostgreSQL server: a schema of its own for the test.
class PgUiTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Sql(const std::string& sql);
    std::vector<std::string> Rows(const std::string& sql);

    CSQLDB& db() { return *pdb; }
    CSQLDB* pdb = nullptr;
    std::string schema;
};

} // namespace uitest
