// Frames: what LoadFrame takes from the resources, the layout of bars and
// view (at once and at idle), the prompts of the message bar, the title,
// closing with a modified document, the modal state and the small frame.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

#include "win/Responder.h"

#include <cstdio>
#include <functional>

using namespace mfctest;

namespace {

using Log = std::vector<std::string>;

CRect RectInParent(const CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pWnd->GetParent()->ScreenToClient(&rc);
    return rc;
}

// A bar as thick as its window is made, stretched along its side.
class CThickBar : public CControlBar {
public:
    explicit CThickBar(int thickness) : m_thickness(thickness) {}
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        int along = bStretch ? 32767 : m_thickness;
        return bHorz ? CSize(along, m_thickness) : CSize(m_thickness, along);
    }

private:
    int m_thickness;
};

CControlBar* MakeBar(CFrameWnd* frame, DWORD align, UINT nID, int thickness)
{
    auto* bar = new CThickBar(thickness);
    bar->m_bAutoDelete = TRUE;
    bar->SetBarStyle(align);
    CRect rc(0, 0, thickness, thickness);
    if (!bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, frame, nID)) {
        return nullptr;
    }
    return bar;
}

class Frames : public MfcTest {
protected:
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        MfcTest::TearDown();
    }
    // A frame of the test resources, shown; its pane a plain child.
    void Load(UINT nID = IDR_TESTFRAME, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(nID, style));
        frame->MoveWindow(20, 20, 500, 400);
        frame->ShowWindow(SW_SHOW);
        App().m_pMainWnd = frame;
        Pump();
    }

    CFrameWnd* frame = nullptr;
};

TEST_F(Frames, LoadFrameTakesMenuAcceleratorsIconAndTitleFromOneId)
{
    Load();
    // The title is the string's first part.
    EXPECT_EQ(TextOf(frame), "Ledger");
    EXPECT_EQ(frame->m_nIDHelp, UINT(IDR_TESTFRAME));
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetSubMenu(0), nullptr);
    EXPECT_EQ(menu->GetSubMenu(0)->GetMenuItemID(1), UINT(ID_TEST_ROUTED));
    EXPECT_NE(::GetClassLongPtr(frame->m_hWnd, GCLP_HICON), 0u);
    // Its accelerators turn Ctrl+R into the command, which the application takes.
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    frame->SetFocus();
    win::testing::inject::chord({VK_CONTROL}, 'R');
    Pump();
    // The item of the menu is brought up to date (a disabled one would eat
    // the key), then the command checked again and run.
    EXPECT_EQ(log, (Log{"app-update", "app-update", "app"}));

    // An id with a menu only: no accelerators, no icon, an empty title.
    auto* bare = new CFrameWnd;
    ASSERT_TRUE(bare->LoadFrame(IDR_TESTBARE, WS_OVERLAPPEDWINDOW));
    EXPECT_NE(bare->GetMenu(), nullptr);
    EXPECT_EQ(bare->m_hAccelTable, nullptr);
    EXPECT_EQ(TextOf(bare), "");
    bare->DestroyWindow();
}

TEST_F(Frames, LoadFrameOfAnIdWithoutResourcesFailsAndTheFrameIsGone)
{
    auto* missing = new CFrameWnd;
    // No menu of that id: nothing to make the frame of. The frame has
    // deleted itself (ASan would see a leak otherwise).
    EXPECT_FALSE(missing->LoadFrame(31299));
}

// Bars take their sides in the order they were made; the pane gets what
// is left; hidden bars take nothing.
TEST_F(Frames, BarsTakeTheirSidesAndThePaneTheRest)
{
    Load();
    CRect client;
    frame->GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CControlBar* top = MakeBar(frame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 1, 24);
    CControlBar* left = MakeBar(frame, CBRS_LEFT, AFX_IDW_CONTROLBAR_FIRST + 2, 40);
    CControlBar* bottom = MakeBar(frame, CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 3, 18);
    CControlBar* right = MakeBar(frame, CBRS_RIGHT, AFX_IDW_CONTROLBAR_FIRST + 4, 30);
    ASSERT_TRUE(top && left && bottom && right);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));

    struct Case {
        const char* name;
        std::vector<CControlBar*> hidden;
        CRect top, left, bottom, right, pane;
    } cases[] = {
        {"all shown", {}, {0, 0, w, 24}, {0, 24, 40, h}, {40, h - 18, w, h}, {w - 30, 24, w, h - 18},
         {40, 24, w - 30, h - 18}},
        {"top hidden", {top}, {}, {0, 0, 40, h}, {40, h - 18, w, h}, {w - 30, 0, w, h - 18}, {40, 0, w - 30, h - 18}},
        {"left and right hidden", {left, right}, {0, 0, w, 24}, {}, {0, h - 18, w, h}, {}, {0, 24, w, h - 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CControlBar* bar : {top, left, bottom, right}) {
            bool hide = std::find(c.hidden.begin(), c.hidden.end(), bar) != c.hidden.end();
            frame->ShowControlBar(bar, !hide, FALSE);
        }
        frame->RecalcLayout();
        if (!c.top.IsRectNull()) {
            EXPECT_EQ(RectInParent(top), c.top);
        }
        if (!c.left.IsRectNull()) {
            EXPECT_EQ(RectInParent(left), c.left);
        }
        EXPECT_EQ(RectInParent(bottom), c.bottom);
        if (!c.right.IsRectNull()) {
            EXPECT_EQ(RectInParent(right), c.right);
        }
        EXPECT_EQ(RectInParent(&pane), c.pane);
    }

    // Sizing the frame lays it out again.
    frame->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER);
    frame->GetClientRect(&client);
    EXPECT_EQ(RectInParent(&pane), CRect(0, 24, client.right, client.bottom - 18));
    pane.DestroyWindow();
}

TEST_F(Frames, DelayedLayoutWaitsForTheIdlePass)
{
    Load();
    CControlBar* top = MakeBar(frame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 1, 24);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    ASSERT_EQ(RectInParent(&pane).top, 24);

    // Hiding with delay: the bar and the pane stay as they are until idle.
    frame->ShowControlBar(top, FALSE, TRUE);
    EXPECT_TRUE(top->IsWindowVisible());
    EXPECT_EQ(RectInParent(&pane).top, 24);
    Idle();
    EXPECT_FALSE(top->IsWindowVisible());
    EXPECT_EQ(RectInParent(&pane).top, 0);

    // A layout asked for twice before idle is made once, at idle.
    frame->ShowControlBar(top, TRUE, TRUE);
    frame->DelayRecalcLayout();
    EXPECT_EQ(RectInParent(&pane).top, 0);
    Idle();
    EXPECT_TRUE(top->IsWindowVisible());
    EXPECT_EQ(RectInParent(&pane).top, 24);
    pane.DestroyWindow();
}

// The message bar: the idle prompt once the frame is up, the prompt of a
// menu item while the menu shows it (up to the "\n"), the idle prompt
// again when the menu closes; WM_SETMESSAGESTRING answers the id shown
// before.
TEST_F(Frames, MessageBarShowsPromptsOfMenuItemsAndTheIdlePrompt)
{
    Load();
    CWnd bar;
    ASSERT_TRUE(bar.Create("Static", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), frame, AFX_IDW_STATUS_BAR));
    EXPECT_EQ(frame->GetMessageBar(), &bar);
    // The frame posted the idle prompt when it was made; with a bar now it
    // shows at the next idle pass.
    frame->m_nIDLastMessage = 0;
    Idle();
    EXPECT_EQ(TextOf(&bar), "Ready");

    std::vector<CString> whileOpen;
    using namespace win::testing::inject;
    auto record = [&] { then([&] { whileOpen.push_back(TextOf(&bar)); }); };
    frame->SetFocus();
    chord({VK_MENU}, 'F');  // the File menu, its first item selected
    record();
    key(VK_DOWN);
    record();
    key(VK_DOWN);  // over the separator
    record();
    key(VK_RIGHT);  // the View menu
    record();
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(whileOpen, (std::vector<CString>{"Shows a prompt in the message bar",
                                               "Goes from the view round to the application",
                                               "Quits the program, offering to save the documents",
                                               "Shows or hides the status bar"}));
    EXPECT_EQ(TextOf(&bar), "Ready");

    struct Case {
        WPARAM id;
        const char* text;
        const char* shown;
    } cases[] = {
        {ID_TEST_PROMPTED, nullptr, "Shows a prompt in the message bar"},
        {ID_TEST_ROUTED, nullptr, "Goes from the view round to the application"},  // no "\n" at all
        {0, "Saving sheet 3 of 7", "Saving sheet 3 of 7"},
        {ID_TEST_NOBODY, nullptr, ""},  // no string: an empty bar
        {AFX_IDS_IDLEMESSAGE, nullptr, "Ready"},
    };
    WPARAM before = frame->m_nIDLastMessage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        LRESULT previous = frame->SendMessage(WM_SETMESSAGESTRING, c.id, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(WPARAM(previous), before);
        EXPECT_EQ(TextOf(&bar), c.shown);
        before = c.id;
    }
    CString prompt;
    frame->GetMessageString(ID_TEST_PROMPTED, prompt);
    EXPECT_EQ(prompt, "Shows a prompt in the message bar");
    bar.DestroyWindow();
}

class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

class CSheetView : public CView {
    DECLARE_DYNCREATE(CSheetView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSheetView, CView)

class CPlainTitleFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPlainTitleFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style &= ~LONG(FWS_ADDTOTITLE);
        return CFrameWnd::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CPlainTitleFrame, CFrameWnd)

class FramesWithDocuments : public MfcTest {
protected:
    void TearDown() override
    {
        if (tmpl) {
            tmpl->CloseAllDocuments(TRUE);
            delete tmpl;
        }
        MfcTest::TearDown();
    }
    CFrameWnd* Open(const CRuntimeClass* frameClass)
    {
        tmpl = new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CSheetDoc), frameClass, RUNTIME_CLASS(CSheetView));
        doc = tmpl->OpenDocumentFile(nullptr);
        if (!doc)
            return nullptr;
        auto* frame = static_cast<CFrameWnd*>(App().m_pMainWnd);
        Pump();
        return frame;
    }

    CSingleDocTemplate* tmpl = nullptr;
    CDocument* doc = nullptr;
};

TEST_F(FramesWithDocuments, TitleNamesTheDocumentFirstWithAddToTitle)
{
    struct Case {
        const CRuntimeClass* frameClass;
        const char* untitled;
        const char* named;
        const char* secondWindow;
    } cases[] = {
        {RUNTIME_CLASS(CFrameWnd), "Sheet - Ledger", "march.sheet - Ledger", "march.sheet:2 - Ledger"},
        {RUNTIME_CLASS(CPlainTitleFrame), "Ledger", "Ledger", "Ledger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.untitled);
        CFrameWnd* frame = Open(c.frameClass);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(TextOf(frame), c.untitled);
        doc->SetTitle("march.sheet");
        EXPECT_EQ(TextOf(frame), c.named);
        frame->m_nWindow = 2;
        frame->OnUpdateFrameTitle(TRUE);
        EXPECT_EQ(TextOf(frame), c.secondWindow);
        frame->m_nWindow = -1;
        tmpl->CloseAllDocuments(TRUE);
        delete tmpl;
        tmpl = nullptr;
    }
}

// Closing the frame of a modified document asks first: Cancel keeps
// everything, No closes without saving.
TEST_F(FramesWithDocuments, CloseAsksTheModifiedDocument)
{
    CFrameWnd* frame = Open(RUNTIME_CLASS(CFrameWnd));
    ASSERT_NE(frame, nullptr);
    HWND hFrame = frame->m_hWnd;
    doc->SetModifiedFlag();
    {
        win::testing::Responder answers;
        answers.press(IDCANCEL).expecting("Do you want to save the changes to Sheet?");
        frame->SendMessage(WM_CLOSE);
        Pump();
    }
    ASSERT_TRUE(::IsWindow(hFrame));
    EXPECT_TRUE(doc->IsModified());
    {
        win::testing::Responder answers;
        answers.press(IDNO).expecting("Sheet");
        frame->SendMessage(WM_CLOSE);
        Pump();
    }
    EXPECT_FALSE(::IsWindow(hFrame));
    // The single document stays with its template, emptied, its frame gone.
    EXPECT_EQ(App().m_pMainWnd, nullptr);
}

TEST_F(Frames, ModalStateDisablesTheFrameAndItsPopupsAndIsCounted)
{
    Load();
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0), "owned", WS_POPUP | WS_VISIBLE, CRect(50, 50, 150, 150),
                               frame, 0));
    frame->BeginModalState();
    frame->BeginModalState();
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_FALSE(owned.IsWindowEnabled());
    EXPECT_TRUE(frame->InModalState());
    frame->EndModalState();
    EXPECT_FALSE(frame->IsWindowEnabled());
    frame->EndModalState();
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(owned.IsWindowEnabled());
    EXPECT_FALSE(frame->InModalState());

    // A window disabled before stays disabled after.
    owned.EnableWindow(FALSE);
    frame->BeginModalState();
    frame->EndModalState();
    EXPECT_FALSE(owned.IsWindowEnabled());
    owned.DestroyWindow();
}

// A pane that knows its help context.
class CHelpfulPane : public CWnd {
protected:
    afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM) { return HID_BASE_RESOURCE + 0x42; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpfulPane, CWnd)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

class CHelpFrame : public CFrameWnd {
protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

// Context-help mode (Shift+F1): the message bar says what to do, the next
// click asks the window under it for its help (or its parents, up to the
// frame's own), Esc leaves without help.
TEST_F(Frames, ContextHelpAsksTheWindowClickedForItsHelp)
{
    frame = new CHelpFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
    frame->MoveWindow(20, 20, 500, 400);
    frame->ShowWindow(SW_SHOW);
    CWnd bar;
    ASSERT_TRUE(bar.Create("Static", "", WS_CHILD | WS_VISIBLE, CRect(0, 300, 200, 320), frame, AFX_IDW_STATUS_BAR));
    CHelpfulPane pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 1));
    Pump();
    log.clear();

    using namespace win::testing::inject;
    struct Case {
        const char* name;
        std::function<void()> answer;
        Log log;
    } cases[] = {
        {"a pane with help", [&] { click(pane.m_hWnd, {50, 50}); }, {"help 20042"}},
        {"the frame's own", [&] { click(frame->m_hWnd, {300, 100}); }, {"help " + [] {
             char t[16];
             std::snprintf(t, sizeof t, "%lx", static_cast<unsigned long>(HID_BASE_RESOURCE + IDR_TESTFRAME));
             return std::string(t);
         }()}},
        {"escape", [] { key(VK_ESCAPE); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        CString duringMode;
        wait(::GetDoubleClickTime() + 1);
        then([&] { duringMode = TextOf(&bar); });
        c.answer();
        frame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        Pump();
        EXPECT_EQ(duringMode, "Click the part of the window you want help on");
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(frame->m_bHelpMode, HELP_INACTIVE);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    pane.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(Frames, MiniFrameIsAToolWindowWithASmallCaption)
{
    Load();
    auto* mini = new CMiniFrameWnd;
    ASSERT_TRUE(mini->Create(nullptr, "Palette", WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_THICKFRAME | WS_VISIBLE,
                             CRect(100, 100, 260, 240), frame));
    EXPECT_TRUE(mini->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(mini->GetStyle() & WS_THICKFRAME);
    EXPECT_EQ(mini->GetOwner(), frame);
    // Its caption is the small one.
    CRect window, client;
    mini->GetWindowRect(&window);
    mini->GetClientRect(&client);
    mini->ClientToScreen(&client);
    EXPECT_LT(client.top - window.top, ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME) * 2);
    EXPECT_GE(client.top - window.top, ::GetSystemMetrics(SM_CYSMCAPTION));
    mini->DestroyWindow();  // deletes itself
}

} // namespace
