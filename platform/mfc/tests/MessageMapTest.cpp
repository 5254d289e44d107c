// Message maps: window messages reach the handler of the most derived map,
// the adaptors crack the parameters, registered and thread messages find
// their entries, and controls take back the notifications they send.
#include "MfcTest.h"

using namespace mfctest;

namespace {

UINT WM_TEST_REGISTERED = ::RegisterWindowMessage("MfcTest.Registered");

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> seen;
    CSize lastSize;
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        seen.push_back("base-size");
        CWnd::OnSize(nType, cx, cy);
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        seen.push_back("base-lbutton");
        lastPoint = point;
    }
    CPoint lastPoint;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Replaces the base's handler; the base's others stay.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        seen.push_back("derived-size");
        lastSize = CSize(cx, cy);
        CBaseWnd::OnSize(nType, cx, cy);
    }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam + lParam); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return LRESULT(wParam * 2); }
    afx_msg void OnTimer(UINT nIDEvent) { seen.push_back("timer " + std::to_string(nIDEvent)); }
    afx_msg void OnClicked() { seen.push_back("parent-clicked"); }
    afx_msg void OnNotifyFromChild(NMHDR* pNMHDR, LRESULT* pResult)
    {
        seen.push_back("parent-notify");
        *pResult = 7;
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        seen.push_back("parent-drawitem");
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        seen.push_back("parent-ctlcolor " + std::to_string(nCtlColor));
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 5, OnUser)
    ON_REGISTERED_MESSAGE(WM_TEST_REGISTERED, CDerivedWnd::OnRegistered)
    ON_WM_TIMER()
    ON_BN_CLICKED(101, OnClicked)
    ON_BN_CLICKED(102, OnClicked)
    ON_NOTIFY(-12, 101, OnNotifyFromChild)
    ON_NOTIFY(-12, 102, OnNotifyFromChild)
    ON_WM_DRAWITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A control that takes its own clicks, notifications, drawing and colours.
class CSelfishButton : public CWnd {
public:
    std::vector<std::string>* seen = nullptr;
    CBrush brush{RGB(1, 2, 3)};
    afx_msg void OnReflectedClick() { seen->push_back("child-clicked"); }
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        seen->push_back("child-notify");
        *pResult = 9;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT) { seen->push_back("child-drawitem"); }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        seen->push_back("child-ctlcolor " + std::to_string(nCtlColor));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfishButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT(-12, OnReflectedNotify)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class MessageMaps : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Map", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                 200, nullptr, nullptr));
        wnd.seen.clear();
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        MfcTest::TearDown();
    }
    CDerivedWnd wnd;
};

} // namespace

TEST_F(MessageMaps, DerivedEntryReplacesTheBaseOneAndCallsItThroughTheBase)
{
    wnd.SetWindowPos(nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER);
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(wnd.seen, (std::vector<std::string>{"derived-size", "base-size"}));
    EXPECT_EQ(wnd.lastSize, rc.Size());
    // The base map's other entries still answer.
    wnd.seen.clear();
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    EXPECT_EQ(wnd.seen, (std::vector<std::string>{"base-lbutton"}));
    EXPECT_EQ(wnd.lastPoint, CPoint(12, 34));
}

TEST_F(MessageMaps, MessageEntriesAnswerThroughTheirHandlers)
{
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 3, 4), 7);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_REGISTERED, 21, 0), 42);
    // A message nobody maps goes to the window's own procedure.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 6, 3, 4), 0);
    wnd.SetTimer(5, 100, nullptr);
    win::testing::advance(100);
    wnd.KillTimer(5);
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(wnd.seen.back(), "timer 5");
}

TEST_F(MessageMaps, ControlTakesItsOwnNotificationsFirst)
{
    CSelfishButton selfish;
    selfish.seen = &wnd.seen;
    ASSERT_TRUE(selfish.Create("Button", "Selfish", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &wnd, 101));
    HWND plain = ::CreateWindowEx(0, "Button", "Plain", WS_CHILD | WS_VISIBLE, 0, 30, 60, 20, wnd.m_hWnd,
                                  reinterpret_cast<HMENU>(102), nullptr, nullptr);

    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), reinterpret_cast<LPARAM>(selfish.m_hWnd));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(102, BN_CLICKED), reinterpret_cast<LPARAM>(plain));
    NMHDR nm{selfish.m_hWnd, 101, UINT(-12)};
    LRESULT fromSelfish = wnd.SendMessage(WM_NOTIFY, 101, reinterpret_cast<LPARAM>(&nm));
    NMHDR nm2{plain, 102, UINT(-12)};
    LRESULT fromPlain = wnd.SendMessage(WM_NOTIFY, 102, reinterpret_cast<LPARAM>(&nm2));
    EXPECT_EQ(fromSelfish, 9);
    EXPECT_EQ(fromPlain, 7);

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 101;
    dis.hwndItem = selfish.m_hWnd;
    wnd.SendMessage(WM_DRAWITEM, 101, reinterpret_cast<LPARAM>(&dis));
    HDC dc = ::GetDC(wnd.m_hWnd);
    LRESULT brush = wnd.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(selfish.m_hWnd));
    ::ReleaseDC(wnd.m_hWnd, dc);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(selfish.brush));

    EXPECT_EQ(wnd.seen, (std::vector<std::string>{"child-clicked", "parent-clicked", "child-notify", "parent-notify",
                                                   "parent-drawitem", "child-drawitem", "parent-ctlcolor 3",
                                                   "child-ctlcolor 3"}));
    selfish.DestroyWindow();
}

TEST_F(MessageMaps, SubclassedWindowGetsItsProcedureBack)
{
    HWND child = ::CreateWindowEx(0, "Button", "Child", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, wnd.m_hWnd,
                                  reinterpret_cast<HMENU>(103), nullptr, nullptr);
    WNDPROC original = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(child, GWLP_WNDPROC));
    CSelfishButton selfish;
    selfish.seen = &wnd.seen;
    ASSERT_TRUE(selfish.SubclassDlgItem(103, &wnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(child), &selfish);
    EXPECT_NE(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(child, GWLP_WNDPROC)), original);
    // The control's own procedure still runs for what the map leaves alone.
    selfish.SetWindowText("Renamed");
    CString text;
    selfish.GetWindowText(text);
    EXPECT_EQ(text, "Renamed");
    EXPECT_EQ(selfish.UnsubclassWindow(), child);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(child, GWLP_WNDPROC)), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
}
