#include "MfcTest.h"

#include <cstdio>

namespace mfctest {

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_ROUTED, OnRouted)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTED, OnUpdateRouted)
    ON_COMMAND(ID_TEST_APPONLY, OnAppOnly)
END_MESSAGE_MAP()

namespace {
CTestApp theTestApp;
}

CTestApp& App()
{
    return theTestApp;
}

BOOL CTestApp::PreTranslateMessage(MSG* pMsg)
{
    if (logPreTranslate && log && pMsg->message == WM_KEYDOWN)
        log->push_back("app");
    return CWinApp::PreTranslateMessage(pMsg);
}

void CTestApp::WinHelp(DWORD_PTR dwData, UINT)
{
    if (log) {
        char text[32];
        std::snprintf(text, sizeof text, "help %lx", static_cast<unsigned long>(dwData));
        log->push_back(text);
    }
}

void CTestApp::OnRouted()
{
    if (log)
        log->push_back("app");
}

void CTestApp::OnAppOnly()
{
    if (log)
        log->push_back("app-only");
}

void CTestApp::OnUpdateRouted(CCmdUI* pCmdUI)
{
    if (log)
        log->push_back("app-update");
    pCmdUI->Enable(handleRouted);
}

void MfcTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1024, 768);
    App().log = &log;
    App().logPreTranslate = false;
    App().handleRouted = true;
}

void MfcTest::TearDown()
{
    App().log = nullptr;
    App().m_pMainWnd = nullptr;
    delete desk;
    desk = nullptr;
    // The windows are gone: so are the temporary objects that named them.
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

void MainFrameTest::SetUp()
{
    MfcTest::SetUp();
    frame = CTestFrame::Make();
    App().m_pMainWnd = frame;
}

void MainFrameTest::TearDown()
{
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    MfcTest::TearDown();
}

void MfcTest::Pump()
{
    win::testing::pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
}

void MfcTest::Idle()
{
    LONG n = 0;
    while (AfxGetApp()->OnIdle(n++)) {
    }
}

CString TextOf(const CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return text;
}

CTestFrame* CTestFrame::Make(RECT r)
{
    auto* frame = new CTestFrame;
    if (!frame->Create(nullptr, "Test Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, r))
        return nullptr;
    return frame;
}

} // namespace mfctest
