// Commands: the order in which the active view, its document, the frame
// and the application see them; the check of a command's state before it
// runs; the state of menu items, bars and controls from update handlers.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

using namespace mfctest;
using win::testing::inject::key;
using win::testing::inject::then;

namespace {

#define ID_TEST_CHECKED 32010
#define ID_TEST_RADIO 32011
#define ID_TEST_RETEXT 32012
#define ID_TEST_POPUPFIRST 32013

// Each target logs what reaches it; `pass` makes its handler hand the
// command on (ON_COMMAND_EX answering FALSE).
struct Hooks {
    std::vector<std::string>* log = nullptr;
    bool viewPasses = true;
    bool docPasses = true;
    bool framePasses = true;
};
Hooks hooks;

void Log(const char* what)
{
    if (hooks.log)
        hooks.log->push_back(what);
}

class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
public:
    afx_msg BOOL OnRouted(UINT) { Log("doc"); return !hooks.docPasses; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)
public:
    void OnDraw(CDC*) override {}
    afx_msg BOOL OnRouted(UINT) { Log("view"); return !hooks.viewPasses; }
    afx_msg void OnDisabled() { Log("disabled-ran"); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { Log("disabled-asked"); pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    afx_msg void OnUpdateRetext(CCmdUI* pCmdUI) { pCmdUI->SetText("&Renamed"); }
    afx_msg void OnChecked() {}
    afx_msg void OnRadio() {}
    afx_msg void OnRetext() {}
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
    ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
    ON_COMMAND(ID_TEST_CHECKED, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_TEST_RADIO, OnRadio)
    ON_UPDATE_COMMAND_UI(ID_TEST_RADIO, OnUpdateRadio)
    ON_COMMAND(ID_TEST_RETEXT, OnRetext)
    ON_UPDATE_COMMAND_UI(ID_TEST_RETEXT, OnUpdateRetext)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRouteFrame)
public:
    afx_msg BOOL OnRouted(UINT) { Log("frame"); return !hooks.framePasses; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

// A bar that shows four commands and records how the idle update left them.
class CRecordingBar : public CControlBar {
public:
    struct State {
        BOOL enabled = -1;
        int checked = -1;
    };
    std::map<UINT, State> states;
    std::vector<UINT> ids{ID_TEST_ROUTED, ID_TEST_NOBODY, ID_TEST_DISABLED, ID_TEST_CHECKED, ID_TEST_APPONLY};

    class CBarCmdUI : public CCmdUI {
    public:
        State* state = nullptr;
        void Enable(BOOL bOn) override
        {
            state->enabled = bOn;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int nCheck) override { state->checked = nCheck; }
    };

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        CBarCmdUI ui;
        for (UINT id : ids) {
            ui.m_nID = id;
            ui.state = &states[id];
            ui.DoUpdate(pTarget, bDisableIfNoHndler);
        }
    }
};

class Routing : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        hooks = Hooks{};
        hooks.log = &log;
        tmpl = new CSingleDocTemplate(IDR_TESTBARE, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame),
                                      RUNTIME_CLASS(CRouteView));
        doc = tmpl->OpenDocumentFile(nullptr);
        ASSERT_NE(doc, nullptr);
        frame = static_cast<CFrameWnd*>(App().m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = frame->GetActiveView();
        ASSERT_NE(view, nullptr);
        Pump();
        log.clear();
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete tmpl;
        hooks = Hooks{};
        MfcTest::TearDown();
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }

    CSingleDocTemplate* tmpl = nullptr;
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
};

} // namespace

TEST_F(Routing, CommandVisitsViewDocumentFrameThenApplication)
{
    Command(ID_TEST_ROUTED);
    // The update question goes the same way first; then the command.
    EXPECT_EQ(log, (std::vector<std::string>{"app-update", "view", "doc", "frame", "app"}));
}

TEST_F(Routing, FirstTargetThatHandlesStopsTheRouting)
{
    hooks.docPasses = false;
    Command(ID_TEST_ROUTED);
    EXPECT_EQ(log, (std::vector<std::string>{"app-update", "view", "doc"}));
    log.clear();
    hooks.viewPasses = false;
    Command(ID_TEST_ROUTED);
    EXPECT_EQ(log, (std::vector<std::string>{"app-update", "view"}));
}

TEST_F(Routing, DisabledCommandIsCheckedAgainAndEaten)
{
    // The update handler says no: the command never runs, whatever sent it.
    Command(ID_TEST_DISABLED);
    EXPECT_EQ(log, (std::vector<std::string>{"disabled-asked"}));
    App().handleRouted = false;
    log.clear();
    Command(ID_TEST_ROUTED);
    EXPECT_EQ(log, (std::vector<std::string>{"app-update"}));
}

TEST_F(Routing, CommandFromAnAcceleratorIsRoutedLikeAMenuCommand)
{
    ACCEL accel{FVIRTKEY | FCONTROL, 'R', ID_TEST_ROUTED};
    frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    App().logPreTranslate = true;
    frame->SetFocus();
    win::testing::inject::chord({VK_CONTROL}, 'R');
    Pump();
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = nullptr;
    // The application pre-translates first, the frame's table turns the key
    // into the command, which goes the usual way.
    EXPECT_EQ(log, (std::vector<std::string>{"app", "app", "app-update", "view", "doc", "frame", "app"}));
}

TEST_F(Routing, IdlePassUpdatesTheBarsFromTheRouting)
{
    auto* bar = new CRecordingBar;
    bar->m_bAutoDelete = TRUE;
    bar->m_dwStyle = CBRS_BOTTOM;
    ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 100, 20), frame,
                            AFX_IDW_CONTROLBAR_FIRST + 40));
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 40), bar);
    Idle();
    EXPECT_EQ(bar->states[ID_TEST_ROUTED].enabled, TRUE);
    EXPECT_EQ(bar->states[ID_TEST_NOBODY].enabled, FALSE);   // no handler anywhere
    EXPECT_EQ(bar->states[ID_TEST_DISABLED].enabled, FALSE); // its handler says so
    EXPECT_EQ(bar->states[ID_TEST_APPONLY].enabled, TRUE);   // the application handles it
    EXPECT_EQ(bar->states[ID_TEST_CHECKED].checked, 1);
    EXPECT_EQ(bar->states[ID_TEST_CHECKED].enabled, TRUE);
}

TEST_F(Routing, PopupMenuItemsAreUpdatedWhenTheMenuOpens)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_TEST_ROUTED, "Routed");
    menu.AppendMenu(MF_STRING, ID_TEST_NOBODY, "Nobody");
    menu.AppendMenu(MF_STRING, ID_TEST_DISABLED, "Disabled");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_TEST_CHECKED, "Checked");
    menu.AppendMenu(MF_STRING, ID_TEST_RADIO, "Radio");
    menu.AppendMenu(MF_STRING, ID_TEST_RETEXT, "Old text");
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_TEST_NOBODY, "Inner");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Sub");

    std::map<UINT, UINT> states;
    CString text;
    then([&] {
        for (UINT id : {ID_TEST_ROUTED, ID_TEST_NOBODY, ID_TEST_DISABLED, ID_TEST_CHECKED, ID_TEST_RADIO})
            states[id] = menu.GetMenuState(id, MF_BYCOMMAND);
        menu.GetMenuString(6, text, MF_BYPOSITION);
        states[0] = menu.GetMenuState(7, MF_BYPOSITION);
    });
    key(VK_ESCAPE);
    CRect rc;
    frame->GetWindowRect(&rc);
    menu.TrackPopupMenu(TPM_LEFTALIGN, rc.left + 20, rc.top + 40, frame);
    Pump();

    EXPECT_FALSE(states[ID_TEST_ROUTED] & MF_GRAYED);
    EXPECT_TRUE(states[ID_TEST_NOBODY] & MF_GRAYED);
    EXPECT_TRUE(states[ID_TEST_DISABLED] & MF_GRAYED);
    EXPECT_TRUE(states[ID_TEST_CHECKED] & MF_CHECKED);
    EXPECT_TRUE(states[ID_TEST_RADIO] & MF_CHECKED);
    EXPECT_EQ(text, "&Renamed");
    // A popup item is never disabled for want of a handler of its first item.
    EXPECT_FALSE(states[0] & MF_GRAYED);
}

TEST_F(Routing, WithoutAutoEnableMenuItemsKeepTheirState)
{
    frame->m_bAutoMenuEnable = FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_TEST_NOBODY, "Nobody");
    UINT state = 0;
    then([&] { state = menu.GetMenuState(ID_TEST_NOBODY, MF_BYCOMMAND); });
    key(VK_ESCAPE);
    CRect rc;
    frame->GetWindowRect(&rc);
    menu.TrackPopupMenu(TPM_LEFTALIGN, rc.left + 20, rc.top + 40, frame);
    Pump();
    EXPECT_FALSE(state & MF_GRAYED);
}

TEST_F(Routing, DialogControlsFollowTheirCommands)
{
    // Push buttons without a handler are disabled; check boxes never are.
    HWND nobody = ::CreateWindowEx(0, "Button", "Nobody", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 80, 20,
                                   view->m_hWnd, reinterpret_cast<HMENU>(ID_TEST_NOBODY), nullptr, nullptr);
    HWND check = ::CreateWindowEx(0, "Button", "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 30, 80, 20,
                                  view->m_hWnd, reinterpret_cast<HMENU>(ID_TEST_APPONLY + 100), nullptr, nullptr);
    HWND checked = ::CreateWindowEx(0, "Button", "Checked", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 0, 60, 80, 20,
                                    view->m_hWnd, reinterpret_cast<HMENU>(ID_TEST_CHECKED), nullptr, nullptr);
    ASSERT_TRUE(nobody && check && checked);
    view->UpdateDialogControls(frame, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(nobody));
    EXPECT_TRUE(::IsWindowEnabled(check));
    EXPECT_TRUE(::IsWindowEnabled(checked));
    EXPECT_EQ(::SendMessage(checked, BM_GETCHECK, 0, 0), BST_CHECKED);
}
