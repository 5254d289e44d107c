// The base of the framework's tests: a headless desktop per test, the test
// program's application object, and the helpers that make the
// application's loop steps happen on demand.
#pragma once

#include "mfc/Mfc.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mfctest {

// Commands of the tests (outside the framework's ranges).
#define ID_TEST_ROUTED 32001   // handled by whoever a test says
#define ID_TEST_APPONLY 32002  // handled by the application only
#define ID_TEST_NOBODY 32003   // handled by nobody
#define ID_TEST_DISABLED 32004 // handled, but its update handler disables it

// The test program's application object. What reaches it is written to
// the log of the test that runs.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Framework Tests") {}
    std::vector<std::string>* log = nullptr;
    // Set: PreTranslateMessage of the application writes "app" for key
    // messages before the windows see them.
    bool logPreTranslate = false;
    bool handleRouted = true;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Writes "help <context in hex>" instead of starting a help viewer.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    afx_msg void OnRouted();
    afx_msg void OnAppOnly();
    afx_msg void OnUpdateRouted(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

CTestApp& App();

class MfcTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An idle pass of the application, as its loop makes one when the
    // queue runs empty: every OnIdle step until it wants no more.
    static void Idle();
    // Retrieves and dispatches through the application's loop step
    // (PumpMessage: pre-translation included) until nothing is left.
    static void Pump();

    std::vector<std::string> log;
    win::testing::HeadlessDesktop* desk = nullptr;
};

// A test whose dialogs and sheets have a plain frame as their owner, the
// application's main window while the test runs.
class MainFrameTest : public MfcTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CFrameWnd* frame = nullptr;
};

// What a window shows as its text.
CString TextOf(const CWnd* pWnd);

// A top-level framework window of the test class; deletes itself.
class CTestFrame : public CFrameWnd {
public:
    // A plain frame window, shown, without menu or view.
    static CTestFrame* Make(RECT r = {40, 40, 440, 340});
};

} // namespace mfctest
