// The path of a message before it is dispatched: the application first,
// then the window it is for and its parents up to the main window; a
// window of its own (a modeless popup) is followed by the main window, so
// that the main window's accelerators work there too.
#include "MfcTest.h"

using namespace mfctest;

namespace {

class CLoggingWnd : public CWnd {
public:
    CLoggingWnd(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
    bool eat = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            m_log->push_back(m_name);
            if (eat)
                return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { m_log->push_back(m_name + " got the key"); }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

BEGIN_MESSAGE_MAP(CLoggingWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CLoggingFrame : public CFrameWnd {
public:
    std::vector<std::string>* log = nullptr;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            log->push_back("frame");
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
};

class PreTranslate : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        frame = new CLoggingFrame;
        frame->log = &log;
        ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        App().m_pMainWnd = frame;
        ASSERT_TRUE(panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        ASSERT_TRUE(field.Create(nullptr, "field", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 40), &panel, 2));
        App().logPreTranslate = true;
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        MfcTest::TearDown();
    }

    CLoggingFrame* frame = nullptr;
    CLoggingWnd panel{&log, "panel"};
    CLoggingWnd field{&log, "field"};
};

TEST_F(PreTranslate, KeyGoesFromTheApplicationThroughTheParentsToTheMainWindow)
{
    field.SetFocus();
    win::testing::inject::key('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"app", "field", "panel", "frame", "field got the key"}));
}

TEST_F(PreTranslate, WindowThatTakesTheMessageEndsItsWay)
{
    panel.eat = true;
    field.SetFocus();
    win::testing::inject::key('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"app", "field", "panel"}));
}

TEST_F(PreTranslate, PopupOfItsOwnIsFollowedByTheMainWindow)
{
    CLoggingWnd popup(&log, "popup");
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "tool", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100, nullptr,
                               nullptr));
    popup.SetFocus();
    win::testing::inject::key('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"app", "popup", "frame", "popup got the key"}));
    popup.DestroyWindow();

    // One the main window owns belongs to it: the walk reaches the main
    // window through the owner, once.
    log.clear();
    CLoggingWnd owned(&log, "owned");
    ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0), "tool", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100,
                               frame->m_hWnd, nullptr));
    owned.SetFocus();
    win::testing::inject::key('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"app", "owned", "frame", "owned got the key"}));
    owned.DestroyWindow();
}

TEST_F(PreTranslate, MainWindowAcceleratorsWorkInItsChildren)
{
    ACCEL accel{FVIRTKEY | FCONTROL, 'K', ID_TEST_APPONLY};
    frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    field.SetFocus();
    win::testing::inject::chord({VK_CONTROL}, 'K');
    Pump();
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = nullptr;
    // Ctrl and K go the usual way; K becomes the command at the frame and
    // never reaches the field.
    EXPECT_EQ(log, (std::vector<std::string>{"app", "field", "panel", "frame", "field got the key", "app", "field",
                                             "panel", "frame", "app-only"}));
}

} // namespace
