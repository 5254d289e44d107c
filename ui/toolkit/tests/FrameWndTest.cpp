// The toolkit frame with its workspace: the window placement and every
// bar's place stored at close and restored at the next start, on a
// different screen too, stale or damaged layouts, the torn-off toolbars'
// keys and the user-toolbar limit.
#include "KitTest.h"

#include "kit/DropDownFrame.h"
#include "kit/FrameWnd.h"
#include "kit/OleIPFrameWnd.h"
#include "kit/Registry.h"
#include "kit/SizingControlBar.h"
#include "kit/ToolBar.h"
#include "kit/Workspace.h"
#include "win/Responder.h"

#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kBarIds[] = {0xE901, 0xE902, 0xE903};

// One start of the program: a frame with its sizing bars on the left.
struct Session {
    CKitFrameWnd* frame = nullptr;
    std::vector<std::unique_ptr<CKitSizingControlBar>> bars;

    void Open(int nBars, const CRect& rect = CRect(50, 40, 750, 540))
    {
        frame = new CKitFrameWnd;
        ASSERT_TRUE(frame->CreateFrame("Ostrel", rect));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (int i = 0; i < nBars; ++i) {
            auto bar = std::make_unique<CKitSizingControlBar>();
            ASSERT_TRUE(bar->Create(i == 0 ? "Workspace" : "Output", frame, 180, 200, TRUE, kBarIds[i],
                                    WS_CHILD | WS_VISIBLE | CBRS_LEFT));
            bar->SetMinSize(60, 60);
            bar->EnableDocking(CBRS_ALIGN_ANY);
            frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_LEFT);
            bars.push_back(std::move(bar));
        }
        frame->RecalcLayout();
        frame->GetHelper().OnLoadFrame();
        frame->ShowWindow(AfxGetApp()->m_nCmdShow);
        frame->RecalcLayout();
    }
    void Close()
    {
        frame->SendMessage(WM_CLOSE);
        KitTestPump();
        frame = nullptr;
    }
    static void KitTestPump() { pump_until_idle(); }

    CRect BarRect(int i) const
    {
        CRect r;
        bars[size_t(i)]->GetWindowRect(r);
        return r;
    }
};

class FrameWndTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        workspace.SetRegistryBase("Settings");
        AfxGetApp()->m_nCmdShow = SW_SHOWNORMAL;
    }
    void TearDown() override
    {
        if (session.frame && session.frame->GetSafeHwnd())
            session.frame->DestroyWindow();
        Pump();
        AfxGetApp()->m_nCmdShow = SW_SHOWNORMAL;
        KitTest::TearDown();
    }

    CKitWorkspace workspace;
    Session session;
};

TEST_F(FrameWndTest, ClosedMaximisedReopensMaximisedWithEveryBarInPlace)
{
    session.Open(2);
    // The second bar floats; the first is made wider.
    session.frame->FloatControlBar(session.bars[1].get(), CPoint(400, 300));
    session.bars[0]->m_szVert.cx = 240;
    session.frame->RecalcLayout();
    session.frame->ShowWindow(SW_SHOWMAXIMIZED);
    Pump();
    const CRect floatRect = session.BarRect(1);
    session.Close();
    const std::string stored = RegistryDump();
    EXPECT_NE(stored.find("WindowPlacement"), std::string::npos);
    EXPECT_NE(stored.find("\"ShowCmd\" = dword:3"), std::string::npos) << stored;

    Session again;
    again.Open(2);
    EXPECT_TRUE(again.frame->IsZoomed());
    EXPECT_EQ(again.bars[0]->m_szVert.cx, 240);
    EXPECT_FALSE(again.bars[0]->IsFloating());
    EXPECT_TRUE(again.bars[1]->IsFloating());
    EXPECT_EQ(again.BarRect(1).TopLeft(), floatRect.TopLeft());
    again.Close();
    // The floating bar's return place in the left side is the framework's
    // to keep; everything else is stored as it was.
    const std::string second = RegistryDump();
    for (const char* part : {"SizingBars-SCBar-59649]", "WindowPlacement]", "ControlBars-Bar6]"}) {
        const size_t a = stored.find(part), b = second.find(part);
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        EXPECT_EQ(stored.substr(a, stored.find("\n\n", a) - a), second.substr(b, second.find("\n\n", b) - b));
    }
    // And a third start stores exactly what the second did.
    Session third;
    third.Open(2);
    EXPECT_TRUE(third.frame->IsZoomed());
    third.Close();
    EXPECT_EQ(RegistryDump(), second);
}

TEST_F(FrameWndTest, ClosedMinimisedReopensNormalAtItsNormalPlace)
{
    session.Open(1, CRect(60, 50, 660, 500));
    session.frame->ShowWindow(SW_MINIMIZE);
    Pump();
    session.Close();
    EXPECT_NE(RegistryDump().find("\"ShowCmd\" = dword:1"), std::string::npos);

    Session again;
    again.Open(1, CRect(0, 0, 300, 300));
    EXPECT_FALSE(again.frame->IsIconic());
    EXPECT_FALSE(again.frame->IsZoomed());
    CRect r;
    again.frame->GetWindowRect(r);
    EXPECT_EQ(r, CRect(60, 50, 660, 500));
    // Closed normal now, it keeps the normal place the minimised close
    // stored, and a third start stores exactly what the second did.
    const auto Section = [](const std::string& dump, const char* part) {
        const size_t at = dump.find(part);
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find("\n\n", at) - at);
    };
    const std::string first = RegistryDump();
    again.Close();
    const std::string second = RegistryDump();
    EXPECT_FALSE(Section(first, "WindowPlacement]").empty());
    EXPECT_EQ(Section(second, "WindowPlacement]"), Section(first, "WindowPlacement]"));
    EXPECT_EQ(Section(second, "SizingBars-SCBar-59649]"), Section(first, "SizingBars-SCBar-59649]"));
    Session third;
    third.Open(1, CRect(0, 0, 300, 300));
    EXPECT_FALSE(third.frame->IsIconic());
    third.Close();
    EXPECT_EQ(RegistryDump(), second);
}

// The ids and texts of a bar's buttons, separators as 0.
std::vector<std::pair<UINT, std::string>> ButtonsOf(const CKitToolBar& bar)
{
    std::vector<std::pair<UINT, std::string>> buttons;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = bar.GetButtonAt(i);
        buttons.emplace_back(pButton->IsSeparator() ? 0u : pButton->m_nID, std::string(LPCTSTR(pButton->m_strText)));
    }
    return buttons;
}

TEST_F(FrameWndTest, TornOffAndUserToolbarsComeBackWithTheWorkspace)
{
    constexpr UINT kTornOffId = 0xE930;
    constexpr UINT kUserFirst = 0xE940;
    session.Open(0);
    CKitFrameHelper& helper = session.frame->GetHelper();
    helper.m_uiUserToolbarFirst = kUserFirst;
    helper.m_uiUserToolbarLast = kUserFirst + 3;

    // A user toolbar, docked at the top.
    CKitToolBar* pUser = helper.CreateNewToolbar("Mine");
    ASSERT_NE(pUser, nullptr);
    EXPECT_EQ(UINT(pUser->GetDlgCtrlID()), kUserFirst);
    EXPECT_TRUE(pUser->IsFloating());
    pUser->InsertButton(CKitToolbarButton(0xE003, -1, "&Run"));
    session.frame->DockControlBar(pUser, AFX_IDW_DOCKBAR_TOP);
    // A menu torn off into a floating bar.
    auto torn = std::make_unique<CKitToolBar>();
    ASSERT_TRUE(torn->Create(session.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kTornOffId));
    torn->SetWindowText("Format");
    torn->InsertButton(CKitToolbarButton(0xE001, -1, "&Bold"));
    torn->InsertSeparator();
    torn->InsertButton(CKitToolbarButton(0xE002, -1, "&Italic"));
    torn->EnableDocking(CBRS_ALIGN_ANY);
    session.frame->FloatControlBar(torn.get(), CPoint(300, 250), CBRS_ALIGN_TOP);
    helper.AddTearOffToolbar(torn.get());
    session.frame->RecalcLayout();
    Pump();
    const auto tornButtons = ButtonsOf(*torn);
    CRect tornRect;
    torn->GetParentFrame()->GetWindowRect(tornRect);
    session.Close();
    const std::string stored = RegistryDump();

    Session again;
    again.frame = new CKitFrameWnd;
    ASSERT_TRUE(again.frame->CreateFrame("Ostrel", CRect(50, 40, 750, 540)));
    again.frame->EnableDocking(CBRS_ALIGN_ANY);
    CKitFrameHelper& next = again.frame->GetHelper();
    next.m_uiUserToolbarFirst = kUserFirst;
    next.m_uiUserToolbarLast = kUserFirst + 3;
    next.OnLoadFrame();
    again.frame->ShowWindow(SW_SHOWNORMAL);
    again.frame->RecalcLayout();
    Pump();

    ASSERT_EQ(next.m_listTearOffToolbars.GetCount(), 1);
    auto* pTorn = DYNAMIC_DOWNCAST(CKitToolBar, next.m_listTearOffToolbars.GetHead());
    ASSERT_NE(pTorn, nullptr);
    EXPECT_EQ(UINT(pTorn->GetDlgCtrlID()), kTornOffId);
    CString name;
    pTorn->GetWindowText(name);
    EXPECT_STREQ(name, "Format");
    EXPECT_EQ(ButtonsOf(*pTorn), tornButtons);
    ASSERT_TRUE(pTorn->IsFloating());
    CRect rect;
    pTorn->GetParentFrame()->GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), tornRect.TopLeft());

    ASSERT_EQ(next.m_listUserDefinedToolbars.GetCount(), 1);
    auto* pMine = DYNAMIC_DOWNCAST(CKitToolBar, next.m_listUserDefinedToolbars.GetHead());
    ASSERT_NE(pMine, nullptr);
    EXPECT_EQ(UINT(pMine->GetDlgCtrlID()), kUserFirst);
    EXPECT_FALSE(pMine->IsFloating());
    EXPECT_EQ(ButtonsOf(*pMine), (std::vector<std::pair<UINT, std::string>>{{0xE003, "&Run"}}));

    // Closed again, the store is what the first run left.
    again.Close();
    EXPECT_EQ(RegistryDump(), stored);

    // A deleted user toolbar leaves no state behind for the next start.
    Session third;
    third.frame = new CKitFrameWnd;
    ASSERT_TRUE(third.frame->CreateFrame("Ostrel", CRect(50, 40, 750, 540)));
    third.frame->EnableDocking(CBRS_ALIGN_ANY);
    CKitFrameHelper& last = third.frame->GetHelper();
    last.m_uiUserToolbarFirst = kUserFirst;
    last.m_uiUserToolbarLast = kUserFirst + 3;
    last.OnLoadFrame();
    ASSERT_EQ(last.m_listUserDefinedToolbars.GetCount(), 1);
    EXPECT_TRUE(last.DeleteToolbar(static_cast<CKitToolBar*>(last.m_listUserDefinedToolbars.GetHead())));
    EXPECT_FALSE(last.DeleteToolbar(nullptr));
    EXPECT_EQ(RegistryDump().find("KitToolBar-59712"), std::string::npos) << RegistryDump();
    third.frame->DestroyWindow();
}

TEST_F(FrameWndTest, LayoutFromALargerScreenLoadsWithEveryBarOnScreen)
{
    set_monitors({{{0, 0, 1600, 1200}, {0, 0, 1600, 1160}}});
    session.Open(2, CRect(100, 100, 1500, 1100));
    session.frame->FloatControlBar(session.bars[1].get(), CPoint(1300, 950));
    session.frame->RecalcLayout();
    Pump();
    session.Close();

    set_monitors({{{0, 0, 1024, 768}, {0, 0, 1024, 740}}});
    Session again;
    again.Open(2, CRect(0, 0, 400, 300));
    const CRect work(0, 0, 1024, 740);
    CRect frameRect;
    again.frame->GetWindowRect(frameRect);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(frameRect, work) && inside == frameRect) << "frame off the work area";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRect bar = again.BarRect(i);
        EXPECT_TRUE(again.bars[size_t(i)]->IsWindowVisible());
        EXPECT_TRUE(inside.IntersectRect(bar, work) && inside == bar);
    }
    EXPECT_TRUE(again.bars[1]->IsFloating());
    again.frame->DestroyWindow();
}

TEST_F(FrameWndTest, StaleOrDamagedLayoutsLeaveTheBarsAsCreated)
{
    // Saved with three bars; the next version of the program has two.
    session.Open(3);
    session.Close();
    Session again;
    again.Open(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(again.bars[size_t(i)]->IsWindowVisible());
        EXPECT_FALSE(again.bars[size_t(i)]->IsFloating());
    }
    again.frame->DestroyWindow();

    // A placement value of the wrong kind: the frame keeps its own place.
    CKitRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(workspace.GetRegSectionPath("WindowPlacement")));
    reg.Write("MainWindowRect", "not a rectangle");
    Session third;
    third.Open(1, CRect(10, 20, 410, 320));
    CRect r;
    third.frame->GetWindowRect(r);
    EXPECT_EQ(r, CRect(10, 20, 410, 320));
    third.frame->DestroyWindow();
}

TEST_F(FrameWndTest, TornOffToolbarsAreStoredUnderConsecutiveKeys)
{
    session.Open(0);
    CFrameWnd* other = new CFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, "Other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    std::vector<std::unique_ptr<CKitSizingControlBar>> bars;
    const char* const names[] = {"Edit", "Elsewhere", "View"};
    for (int i = 0; i < 3; ++i) {
        auto bar = std::make_unique<CKitSizingControlBar>();
        ASSERT_TRUE(bar->Create(names[i], i == 1 ? other : session.frame, 100, 100, FALSE, UINT(0xE910 + i)));
        session.frame->GetHelper().AddTearOffToolbar(bar.get());
        bars.push_back(std::move(bar));
    }
    // Keys of an earlier run that had more bars.
    const CString section = session.frame->GetHelper().GetTearOffSection();
    for (int n = 0; n < 5; ++n) {
        CKitRegistry reg(FALSE, FALSE);
        CString key;
        key.Format("%s-%d", LPCTSTR(section), n);
        ASSERT_TRUE(reg.CreateKey(key));
        reg.Write("ID", 1);
    }
    // The bar of the other frame is skipped and leaves no gap.
    EXPECT_EQ(session.frame->GetHelper().SaveTearOffMenus(TRUE), 2);
    for (int n = 0; n < 5; ++n) {
        CString key;
        key.Format("%s-%d", LPCTSTR(section), n);
        CKitRegistry reg(FALSE, TRUE);
        EXPECT_EQ(bool(reg.Open(key)), n < 2) << n;
        if (n < 2) {
            CString name;
            EXPECT_TRUE(reg.Read("Name", name));
            EXPECT_STREQ(name, n == 0 ? "Edit" : "View");
        }
    }
    other->DestroyWindow();
}

// Torn-off bars the frame made are its own: one the user closed goes at the
// frame's close with everything it stored; one that only hid because the
// frame was minimised is kept.
TEST_F(FrameWndTest, TornOffBarsTheUserClosedGoWithTheirStateAtClose)
{
    session.Open(0);
    CKitFrameHelper& helper = session.frame->GetHelper();
    const struct {
        UINT nID;
        const char* name;
    } torn[] = {{0xE930, "Format"}, {0xE931, "View"}};
    for (const auto& t : torn) {
        auto* pBar = new CKitToolBar;
        ASSERT_TRUE(pBar->Create(session.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, t.nID));
        pBar->SetWindowText(t.name);
        pBar->InsertButton(CKitToolbarButton(0xE001, -1, "&Bold"));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        helper.AdoptTearOffToolbar(pBar);
        session.frame->FloatControlBar(pBar, CPoint(300, 250 + 60 * int(t.nID - 0xE930)), CBRS_ALIGN_TOP);
    }
    session.frame->RecalcLayout();
    session.frame->ShowWindow(SW_MINIMIZE);
    Pump();
    session.Close();
    std::string stored = RegistryDump();
    for (const char* key : {"ControlBars-TearOff-0]", "ControlBars-TearOff-1]", "KitToolBar-59696]", "KitToolBar-59697]"})
        EXPECT_NE(stored.find(key), std::string::npos) << key << "\n" << stored;

    Session again;
    again.Open(0);
    CKitFrameHelper& next = again.frame->GetHelper();
    ASSERT_EQ(next.m_listTearOffToolbars.GetCount(), 2);
    auto* pFormat = DYNAMIC_DOWNCAST(CControlBar, again.frame->GetControlBar(0xE930));
    ASSERT_NE(pFormat, nullptr);
    ASSERT_TRUE(pFormat->IsFloating());
    // The user closes the Format bar's frame.
    pFormat->GetParentFrame()->SendMessage(WM_CLOSE);
    Pump();
    again.Close();
    stored = RegistryDump();
    EXPECT_EQ(stored.find("KitToolBar-59696]"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("ControlBars-TearOff-1]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("KitToolBar-59697]"), std::string::npos) << stored;
    const size_t at = stored.find("ControlBars-TearOff-0]");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(stored.substr(at, stored.find("\n\n", at) - at).find("View"), std::string::npos);

    // The next start makes the View bar alone.
    Session third;
    third.Open(0);
    EXPECT_EQ(third.frame->GetHelper().m_listTearOffToolbars.GetCount(), 1);
    EXPECT_EQ(third.frame->GetControlBar(0xE930), nullptr);
    EXPECT_NE(third.frame->GetControlBar(0xE931), nullptr);
    third.frame->DestroyWindow();
    Pump();
}

TEST_F(FrameWndTest, NoUserToolbarRangeRefusesWithoutClaimingALimit)
{
    session.Open(0);
    Responder answers;
    answers.press(IDOK);
    UINT nId = 0;
    EXPECT_FALSE(session.frame->GetHelper().NextFreeToolbarId(nId));
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].text.find("more than"), std::string::npos) << answers.records()[0].text;

    // A range of two: two ids, then the limit by its real count.
    CKitFrameHelper& helper = session.frame->GetHelper();
    helper.m_uiUserToolbarFirst = 0xE920;
    helper.m_uiUserToolbarLast = 0xE921;
    CKitSizingControlBar a, b;
    ASSERT_TRUE(helper.NextFreeToolbarId(nId));
    EXPECT_EQ(nId, 0xE920u);
    ASSERT_TRUE(a.Create("A", session.frame, 50, 50, FALSE, nId));
    helper.m_listUserDefinedToolbars.AddTail(&a);
    ASSERT_TRUE(helper.NextFreeToolbarId(nId));
    EXPECT_EQ(nId, 0xE921u);
    ASSERT_TRUE(b.Create("B", session.frame, 50, 50, FALSE, nId));
    helper.m_listUserDefinedToolbars.AddTail(&b);
    answers.press(IDOK);
    EXPECT_FALSE(helper.NextFreeToolbarId(nId));
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[1].text, "You can't create more than 2 user-defined toolbars!");
    helper.m_listUserDefinedToolbars.RemoveAll();
}

} // namespace

namespace {

// An in-place frame is the registered top-level frame only while active.
TEST_F(FrameWndTest, InPlaceFrameHandsTheTopLevelFrameBack)
{
    session.Open(0);
    KitSetTopLevelFrame(session.frame);
    auto* inPlace = new CKitOleIPFrameWnd;
    ASSERT_TRUE(inPlace->Create(nullptr, "In place", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 300, 300)));
    inPlace->SetActiveWindow();
    Pump();
    EXPECT_EQ(KitGetTopLevelFrame(), inPlace);
    session.frame->SetActiveWindow();
    Pump();
    EXPECT_EQ(KitGetTopLevelFrame(), session.frame);
    inPlace->DestroyWindow();
    EXPECT_EQ(KitGetTopLevelFrame(), session.frame);
    KitSetTopLevelFrame(nullptr);
}

} // namespace

namespace {

TEST(DropDownFramePlace, StaysOnTheScreen)
{
    const CRect screen(0, 0, 1024, 768);
    const CRect button(900, 700, 924, 722);
    const CRect verticalBar(990, 100, 1020, 700);
    struct Case {
        const char* what;
        CPoint pt;
        const CRect* pButton;
        BOOL vertical;
        CPoint expected;
    };
    const Case cases[] = {
        {"fits", {100, 100}, nullptr, FALSE, {100, 100}},
        {"past the right, horizontal bar", {1000, 100}, nullptr, FALSE, {1024 - 80 - 1, 100}},
        {"past the right, vertical bar: left of it", {1000, 100}, nullptr, TRUE, {990 - 80, 100}},
        {"past the bottom with a button: above it", {900, 722}, &button, FALSE, {900, 722 - 120 - 22 - 4}},
        {"past the bottom without a button", {100, 700}, nullptr, FALSE, {100, 700 - 120}},
    };
    for (const Case& c : cases) {
        const CRect r = CKitDropDownFrame::PlaceFrame(CSize(80, 120), c.pt, screen, c.pButton, c.vertical, verticalBar);
        EXPECT_EQ(r.TopLeft(), c.expected) << c.what;
        EXPECT_EQ(r.Size(), CSize(80, 120)) << c.what;
    }
    // Never above the top without a button.
    const CRect tall = CKitDropDownFrame::PlaceFrame(CSize(80, 700), {10, 300}, screen, nullptr, FALSE, verticalBar);
    EXPECT_EQ(tall.top, 0);
}

TEST_F(FrameWndTest, DropDownFrameClosesWhenTheApplicationIsLeft)
{
    session.Open(0);
    auto* dropDown = new CKitDropDownFrame;
    ASSERT_TRUE(dropDown->Create(session.frame, 200, 150, nullptr));
    Pump();
    const HWND hDrop = dropDown->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hDrop));
    CRect r;
    dropDown->GetWindowRect(r);
    EXPECT_EQ(r.TopLeft(), CPoint(200, 150));
    EXPECT_NE(CWnd::GetActiveWindow(), dropDown);  // it never takes the activation
    dropDown->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hDrop));
}

} // namespace

namespace {

TEST_F(FrameWndTest, WorkspaceVersionAndDisabledSaving)
{
    EXPECT_EQ(workspace.GetDataVersionMajor(), -1);
    session.Open(1);  // loads from an empty store
    EXPECT_EQ(workspace.GetDataVersionMajor(), CKitWorkspace::kVersionMajor);
    EXPECT_EQ(workspace.GetDataVersionMinor(), CKitWorkspace::kVersionMinor);
    EXPECT_TRUE(session.bars[0]->IsVisible());

    workspace.m_bSaveState = FALSE;
    EXPECT_FALSE(workspace.SaveState(nullptr, &session.frame->GetHelper()));
    EXPECT_EQ(RegistryDump().find("Settings"), std::string::npos);
    workspace.m_bSaveState = TRUE;
    EXPECT_TRUE(workspace.SaveState(nullptr, &session.frame->GetHelper()));
    EXPECT_NE(RegistryDump().find("Settings\\KitVersion]"), std::string::npos);
    EXPECT_TRUE(workspace.CleanState());
    EXPECT_EQ(RegistryDump().find("Settings"), std::string::npos);
}

} // namespace

namespace {

// A frame with two rebars: the first with three bands, the second with one.
struct RebarSession {
    CKitFrameWnd* frame = nullptr;
    CReBar first, second;
    std::vector<std::unique_ptr<CWnd>> children;

    void Open(int nBands)
    {
        frame = new CKitFrameWnd;
        ASSERT_TRUE(frame->CreateFrame("Ostrel", CRect(50, 40, 750, 540)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(first.Create(frame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE960));
        ASSERT_TRUE(second.Create(frame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE961));
        for (int i = 0; i <= nBands; ++i) {
            auto child = std::make_unique<CWnd>();
            ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0), "band", WS_CHILD | WS_VISIBLE,
                                        CRect(0, 0, 60 + 20 * i, 22), frame, UINT(0xE970 + i)));
            ASSERT_TRUE((i < nBands ? first : second).AddBar(child.get(), "Band"));
            children.push_back(std::move(child));
        }
        frame->RecalcLayout();
        frame->GetHelper().OnLoadFrame();
        frame->ShowWindow(SW_SHOWNORMAL);
        pump_until_idle();
    }
    // The control ids of the first rebar's band children, in band order.
    std::vector<int> Order()
    {
        std::vector<int> ids;
        CReBarCtrl& ctrl = first.GetReBarCtrl();
        const int n = int(ctrl.SendMessage(RB_GETBANDCOUNT));
        for (int i = 0; i < n; ++i) {
            REBARBANDINFO info{};
            info.cbSize = sizeof info;
            info.fMask = RBBIM_CHILD;
            ctrl.SendMessage(RB_GETBANDINFO, i, reinterpret_cast<LPARAM>(&info));
            ids.push_back(int(::GetWindowLongPtr(info.hwndChild, GWL_ID)));
        }
        return ids;
    }
    void Close()
    {
        frame->SendMessage(WM_CLOSE);
        pump_until_idle();
        frame = nullptr;
    }
};

TEST_F(FrameWndTest, RebarBandsComeBackInTheOrderTheUserLeftThem)
{
    auto session1 = std::make_unique<RebarSession>();
    session1->Open(3);
    ASSERT_EQ(session1->Order(), (std::vector<int>{0xE970, 0xE971, 0xE972}));
    session1->first.GetReBarCtrl().SendMessage(RB_MOVEBAND, 2, 0);
    ASSERT_EQ(session1->Order(), (std::vector<int>{0xE972, 0xE970, 0xE971}));
    session1->Close();
    const std::string stored = RegistryDump();
    EXPECT_NE(stored.find("KitRebar-59744]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("KitRebar-59745]"), std::string::npos) << stored;

    auto session2 = std::make_unique<RebarSession>();
    session2->Open(3);
    EXPECT_EQ(session2->Order(), (std::vector<int>{0xE972, 0xE970, 0xE971}));
    session2->Close();
    EXPECT_EQ(RegistryDump(), stored);

    // A rebar that has a band more than was stored keeps its own order.
    auto session3 = std::make_unique<RebarSession>();
    session3->Open(4);
    EXPECT_EQ(session3->Order(), (std::vector<int>{0xE970, 0xE971, 0xE972, 0xE973}));
    session3->frame->DestroyWindow();
}

} // namespace
namespace {

// A frame closed minimised stores the layout it showed before: its rows,
// its bars' places and sizes, nothing at the minimised frame's place
// (-32000) and nothing laid out in the room a minimised frame has.
TEST_F(FrameWndTest, AFrameClosedMinimisedStoresTheLayoutItShowed)
{
    std::vector<std::unique_ptr<CKitToolBar>> toolbars;
    auto open = [&](Session& s) {
        s.Open(2);
        for (UINT id : {0xE820u, 0xE821u}) {
            auto bar = std::make_unique<CKitToolBar>();
            ASSERT_TRUE(bar->Create(s.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, id));
            for (int i = 0; i < 4; ++i) {
                CKitToolbarButton button(0xE100 + UINT(i), -1, "Tool");
                button.m_bText = TRUE;
                button.m_bImage = FALSE;
                bar->InsertButton(button);
            }
            bar->EnableDocking(CBRS_ALIGN_ANY);
            // The second goes on a row above the first, some way along.
            const CRect at(260, 50, 300, 60);
            s.frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP, id == 0xE820 ? nullptr : &at);
            s.frame->RecalcLayout();
            toolbars.push_back(std::move(bar));
        }
        s.frame->FloatControlBar(s.bars[1].get(), CPoint(400, 300));
        s.frame->RecalcLayout();
        Pump();
    };
    open(session);
    session.Close();
    const std::string shown = RegistryDump();
    toolbars.clear();
    workspace.CleanState(nullptr);

    Session minimised;
    open(minimised);
    minimised.frame->ShowWindow(SW_MINIMIZE);
    Pump();
    minimised.frame->RecalcLayout();  // a layout while minimised changes nothing
    Pump();
    minimised.Close();
    const std::string stored = RegistryDump();
    toolbars.clear();
    EXPECT_EQ(stored, shown);
    // A dword near 2^32 is a negative place: -32000 and its neighbours.
    EXPECT_EQ(stored.find("dword:42949"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ControlBars-Bar0]"), std::string::npos);
}

} // namespace
