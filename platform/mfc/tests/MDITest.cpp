// Several documents in one frame: which child is active and what follows
// from it (the menu, the Window list, the titles, the routing of commands),
// maximized children, arranging them, and closing one.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

#include "win/Responder.h"

using namespace mfctest;

namespace {

using Log = std::vector<std::string>;
Log* g_log = nullptr;

void Note(const std::string& what)
{
    if (g_log)
        g_log->push_back(what);
}

class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
public:
    afx_msg BOOL OnRouted(UINT) { Note("doc " + std::string(GetTitle())); return FALSE; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)
BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CSheetView : public CView {
    DECLARE_DYNCREATE(CSheetView)
public:
    void OnDraw(CDC*) override {}
    afx_msg BOOL OnRouted(UINT) { Note("view"); return FALSE; }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        if (bActivate)
            Note("activated " + std::string(GetDocument()->GetTitle()));
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetView, CView)
BEGIN_MESSAGE_MAP(CSheetView, CView)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CSheetChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CSheetChild)
public:
    afx_msg BOOL OnRouted(UINT) { Note("child"); return FALSE; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CSheetChild, CMDIChildWnd)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CLedgersFrame : public CMDIFrameWnd {
public:
    afx_msg BOOL OnRouted(UINT) { Note("main frame"); return FALSE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLedgersFrame, CMDIFrameWnd)
    ON_COMMAND_EX(ID_TEST_ROUTED, OnRouted)
END_MESSAGE_MAP()

class MDI : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        g_log = &log;
        tmpl = new CMultiDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CSheetChild),
                                     RUNTIME_CLASS(CSheetView));
        // The application knows the template (closing the program asks its
        // documents); its manager of this test deletes it.
        savedManager = App().m_pDocManager;
        App().m_pDocManager = nullptr;
        App().AddDocTemplate(tmpl);
        main = new CLedgersFrame;
        ASSERT_TRUE(main->LoadFrame(IDR_TESTMDI));
        main->MoveWindow(0, 0, 800, 600);
        main->ShowWindow(SW_SHOW);
        App().m_pMainWnd = main;
        hMain = main->m_hWnd;
        ASSERT_NE(main->m_hWndMDIClient, nullptr);
        first = tmpl->OpenDocumentFile(nullptr);
        second = tmpl->OpenDocumentFile(nullptr);
        ASSERT_TRUE(first && second);
        Pump();
        log.clear();
    }
    void TearDown() override
    {
        tmpl->CloseAllDocuments(TRUE);
        if (::IsWindow(hMain))  // the frame may be gone (and deleted) already
            main->DestroyWindow();
        delete App().m_pDocManager;
        App().m_pDocManager = savedManager;
        g_log = nullptr;
        MfcTest::TearDown();
    }
    CMDIChildWnd* ChildOf(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<CMDIChildWnd*>(doc->GetNextView(pos)->GetParentFrame());
    }
    // The Window popup of the menu the frame shows: its items' texts.
    std::vector<std::string> WindowList()
    {
        std::vector<std::string> items;
        HMENU popup = main->GetWindowMenuPopup(::GetMenu(main->m_hWnd));
        for (int i = 0, n = popup ? ::GetMenuItemCount(popup) : 0; i < n; ++i) {
            UINT id = ::GetMenuItemID(popup, i);
            if (id < AFX_IDM_FIRST_MDICHILD)
                continue;
            char text[64] = {};
            ::GetMenuString(popup, UINT(i), text, sizeof text, MF_BYPOSITION);
            bool checked = ::GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_CHECKED;
            items.push_back(std::string(checked ? "* " : "") + text);
        }
        return items;
    }

    CDocManager* savedManager = nullptr;
    CMultiDocTemplate* tmpl = nullptr;
    CLedgersFrame* main = nullptr;
    HWND hMain = nullptr;
    CDocument* first = nullptr;
    CDocument* second = nullptr;
};

TEST_F(MDI, LastOpenedChildIsActiveAndTheFrameShowsItsDocument)
{
    EXPECT_EQ(first->GetTitle(), "Sheet1");
    EXPECT_EQ(second->GetTitle(), "Sheet2");
    EXPECT_EQ(main->MDIGetActive(), ChildOf(second));
    EXPECT_EQ(main->GetActiveFrame(), ChildOf(second));
    EXPECT_EQ(TextOf(main), "Sheet2 - Ledgers");
    EXPECT_EQ(TextOf(ChildOf(second)), "Sheet2");
    // The document type's menu while one of its children is active.
    EXPECT_EQ(::GetMenu(main->m_hWnd), tmpl->m_hMenuShared);
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"&1 Sheet1", "* &2 Sheet2"}));
}

TEST_F(MDI, CommandGoesThroughTheActiveChildThenTheFrameThenTheApplication)
{
    main->SendMessage(WM_COMMAND, ID_TEST_ROUTED);
    EXPECT_EQ(log, (Log{"app-update", "view", "doc Sheet2", "child", "main frame", "app"}));
}

TEST_F(MDI, ActivationFollowsNextPreviousAndTheWindowList)
{
    struct Step {
        std::function<void()> act;
        CDocument** active;
        std::vector<std::string> list;
    } steps[] = {
        {[this] { main->MDINext(); }, &first, {"* &1 Sheet1", "&2 Sheet2"}},
        {[this] { main->MDIPrev(); }, &second, {"&1 Sheet1", "* &2 Sheet2"}},
        // Choosing from the Window menu's list.
        {[this] { main->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD); }, &first, {"* &1 Sheet1", "&2 Sheet2"}},
        {[this] { ChildOf(second)->MDIActivate(); }, &second, {"&1 Sheet1", "* &2 Sheet2"}},
        // The keyboard: Ctrl+F6 to the next child.
        {[this] {
             main->SetFocus();
             win::testing::inject::chord({VK_CONTROL}, VK_F6);
         },
         &first, {"* &1 Sheet1", "&2 Sheet2"}},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act();
        Pump();
        CDocument* active = *s.active;
        SCOPED_TRACE(std::string(active->GetTitle()));
        EXPECT_EQ(main->MDIGetActive(), ChildOf(active));
        EXPECT_EQ(WindowList(), s.list);
        EXPECT_EQ(TextOf(main), active->GetTitle() + " - Ledgers");
        EXPECT_EQ(log, (Log{"activated " + std::string(active->GetTitle())}));
    }
}

TEST_F(MDI, MaximizedChildFillsTheClientAndTheNextOneIsMaximizedToo)
{
    CRect client;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    CMDIChildWnd* child2 = ChildOf(second);
    child2->MDIMaximize();
    BOOL maximized = FALSE;
    EXPECT_EQ(main->MDIGetActive(&maximized), child2);
    EXPECT_TRUE(maximized);
    // Its client area is the MDI client's: the caption lies outside.
    CRect inner;
    child2->GetClientRect(&inner);
    EXPECT_EQ(inner.Size(), client.Size());

    main->MDINext();
    CMDIChildWnd* child1 = ChildOf(first);
    EXPECT_TRUE(child1->GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(child2->GetStyle() & WS_MAXIMIZE);

    child1->MDIRestore();
    EXPECT_FALSE(child1->GetStyle() & WS_MAXIMIZE);
    EXPECT_EQ(main->MDIGetActive(&maximized), child1);
    EXPECT_FALSE(maximized);
    child1->GetClientRect(&inner);
    EXPECT_LT(inner.Width(), client.Width());
}

TEST_F(MDI, TilingPutsTheChildrenSideBySideOrStacked)
{
    CRect client;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    auto rectOf = [&](CDocument* doc) {
        CRect rc;
        ChildOf(doc)->GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, main->m_hWndMDIClient, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    main->MDITile(MDITILE_VERTICAL);
    EXPECT_EQ(rectOf(first), CRect(0, 0, client.Width() / 2, client.Height()));
    EXPECT_EQ(rectOf(second), CRect(client.Width() / 2, 0, client.Width(), client.Height()));
    main->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(rectOf(first), CRect(0, 0, client.Width(), client.Height() / 2));
    EXPECT_EQ(rectOf(second), CRect(0, client.Height() / 2, client.Width(), client.Height()));
    // Cascading: each one step further down, the active one on top.
    main->MDICascade();
    EXPECT_LT(rectOf(first).top, rectOf(second).top);
    EXPECT_EQ(::GetWindow(main->m_hWndMDIClient, GW_CHILD), ChildOf(second)->m_hWnd);
}

TEST_F(MDI, ClosingTheActiveChildActivatesAnotherAndTheLastGivesTheFrameItsMenuBack)
{
    ChildOf(second)->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(main->MDIGetActive(), ChildOf(first));
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"* &1 Sheet1"}));
    EXPECT_EQ(TextOf(main), "Sheet1 - Ledgers");

    // Ctrl+F4 closes the active child.
    main->SetFocus();
    win::testing::inject::chord({VK_CONTROL}, VK_F4);
    Pump();
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(main->m_hWnd), main->m_hMenuDefault);
    EXPECT_EQ(WindowList(), (std::vector<std::string>{}));
    EXPECT_EQ(TextOf(main), "Ledgers");
    EXPECT_EQ(tmpl->GetFirstDocPosition(), nullptr);
}

// Closing the main frame asks every modified document, not only the
// active one; a Cancel keeps everything open.
TEST_F(MDI, ClosingTheFrameAsksEveryModifiedDocument)
{
    first->SetModifiedFlag();
    second->SetModifiedFlag();
    // Closes the frame, answering the question about each sheet in turn.
    auto closeAnswering = [&](int aboutSheet1, int aboutSheet2) {
        win::testing::Responder answers;
        answers.press(aboutSheet1).expecting("Sheet1");
        answers.press(aboutSheet2).expecting("Sheet2");
        main->SendMessage(WM_CLOSE);
        Pump();
        EXPECT_EQ(answers.pending(), 0u);
    };
    closeAnswering(IDNO, IDCANCEL);
    EXPECT_TRUE(::IsWindow(hMain));
    EXPECT_NE(tmpl->GetFirstDocPosition(), nullptr);
    closeAnswering(IDNO, IDNO);
    EXPECT_FALSE(::IsWindow(hMain));
    EXPECT_EQ(tmpl->GetFirstDocPosition(), nullptr);
}

} // namespace
