// The common controls through the framework: notifications reflected to
// the control's own message map before the parent's, the list and tree
// wrappers, the list and tree views, and the framework's tool tips for
// windows that enable them.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

using namespace mfctest;
namespace inject = win::testing::inject;

namespace {

std::vector<std::string>* g_log = nullptr;

// A tree that sees its own selection change first; with `passOn` the
// parent sees it too.
class CLoggingTree : public CTreeCtrl {
public:
    bool passOn = false;
    afx_msg BOOL OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        g_log->push_back("tree " + std::string(static_cast<LPCTSTR>(GetItemText(nm->itemNew.hItem))));
        *pResult = 0;
        return passOn ? FALSE : TRUE;
    }
    afx_msg void OnRightClick(NMHDR*, LRESULT* pResult)
    {
        g_log->push_back("tree right click");
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingTree, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
END_MESSAGE_MAP()

class CHostFrame : public CFrameWnd {
public:
    afx_msg void OnTreeSelChanged(NMHDR*, LRESULT* pResult)
    {
        g_log->push_back("parent");
        *pResult = 0;
    }
    afx_msg void OnListColumnClick(NMHDR* pNMHDR, LRESULT*)
    {
        g_log->push_back("column " + std::to_string(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostFrame, CFrameWnd)
    ON_NOTIFY(TVN_SELCHANGED, 10, OnTreeSelChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, 11, OnListColumnClick)
END_MESSAGE_MAP()

class CommonControls : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        g_log = &log;
        host = new CHostFrame;
        ASSERT_TRUE(host->Create(nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 460)));
        host->ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        if (::IsWindow(host->GetSafeHwnd()))
            host->DestroyWindow();
        g_log = nullptr;
        MfcTest::TearDown();
    }
    CHostFrame* host = nullptr;
};

} // namespace

TEST_F(CommonControls, ReflectedNotificationsReachTheControlBeforeItsParent)
{
    CLoggingTree tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASLINES, CRect(10, 10, 210, 210), host, 10));
    HTREEITEM a = tree.InsertItem("alpha");
    HTREEITEM b = tree.InsertItem("beta");
    tree.SelectItem(a);
    EXPECT_EQ(log, (std::vector<std::string>{"tree alpha"})) << "handled by the tree: the parent never hears";
    log.clear();
    tree.passOn = true;
    tree.SelectItem(b);
    EXPECT_EQ(log, (std::vector<std::string>{"tree beta", "parent"}));

    log.clear();
    CRect r;
    tree.GetItemRect(a, &r, TRUE);
    inject::click(tree.GetSafeHwnd(), r.CenterPoint(), VK_RBUTTON);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"tree right click"}));

    tree.SetItemData(b, 105);
    EXPECT_EQ(tree.GetItemData(b), DWORD_PTR(105));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    HTREEITEM child = tree.InsertItem("child", 1, 2, b);
    EXPECT_TRUE(tree.ItemHasChildren(b));
    int image = 0, selected = 0;
    tree.GetItemImage(child, image, selected);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 2);
    CImageList* drag = tree.CreateDragImage(child);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetImageCount(), 1);
    delete drag;
}

TEST_F(CommonControls, TheListWrapperWalksTheSelectionAndSorts)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 210), host, 11));
    EXPECT_EQ(list.InsertColumn(0, "Table", LVCFMT_LEFT, 150), 0);
    EXPECT_EQ(list.InsertColumn(1, "Rows", LVCFMT_RIGHT, 80, 1), 1);
    for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, ("t" + std::to_string(i)).c_str());
        list.SetItemText(i, 1, std::to_string(100 - i).c_str());
        list.SetItemData(i, DWORD_PTR(100 - i));
    }
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> walked;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        walked.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(walked, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetItemText(2, 1), CString("98"));
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);

    struct Sorter {
        static int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }
    };
    EXPECT_TRUE(list.SortItems(&Sorter::ByData, 0));
    EXPECT_EQ(list.GetItemText(0, 0), CString("t4"));
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(96));

    // The column click reaches the parent's map through WM_NOTIFY.
    CRect title;
    list.GetHeaderCtrl()->GetItemRect(1, &title);
    inject::click(list.GetHeaderCtrl()->GetSafeHwnd(), title.CenterPoint());
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"column 1"}));
}

namespace {

class CNamesDoc : public CDocument {
    DECLARE_DYNCREATE(CNamesDoc)
};
IMPLEMENT_DYNCREATE(CNamesDoc, CDocument)

class CNamesTree : public CTreeView {
    DECLARE_DYNCREATE(CNamesTree)
public:
    afx_msg void OnSelChanged(NMHDR*, LRESULT* pResult)
    {
        if (g_log)
            g_log->push_back("view " + std::string(static_cast<LPCTSTR>(GetTreeCtrl().GetItemText(GetTreeCtrl().GetSelectedItem()))));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNamesTree, CTreeView)
BEGIN_MESSAGE_MAP(CNamesTree, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

} // namespace

TEST_F(CommonControls, TreeAndListViewsAreTheirControls)
{
    for (bool tree : {true, false}) {
        auto* tmpl = new CSingleDocTemplate(IDR_TESTBARE, RUNTIME_CLASS(CNamesDoc), RUNTIME_CLASS(CFrameWnd),
                                            tree ? RUNTIME_CLASS(CNamesTree) : RUNTIME_CLASS(CListView));
        ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
        auto* frame = static_cast<CFrameWnd*>(App().m_pMainWnd);
        CView* view = frame->GetActiveView();
        ASSERT_NE(view, nullptr);
        char cls[64] = {};
        ::GetClassName(view->GetSafeHwnd(), cls, sizeof cls);
        if (tree) {
            EXPECT_STREQ(cls, WC_TREEVIEW);
            CTreeCtrl& t = static_cast<CNamesTree*>(view)->GetTreeCtrl();
            EXPECT_EQ(t.GetSafeHwnd(), view->GetSafeHwnd());
            HTREEITEM item = t.InsertItem("Default Servers");
            log.clear();
            t.SelectItem(item);
            EXPECT_EQ(log, (std::vector<std::string>{"view Default Servers"})) << "reflected to the view itself";
        } else {
            EXPECT_STREQ(cls, WC_LISTVIEW);
            CListCtrl& l = static_cast<CListView*>(view)->GetListCtrl();
            l.InsertItem(0, "orders");
            EXPECT_EQ(l.GetItemCount(), 1);
            frame->UpdateWindow();
            CRect r;
            l.GetItemRect(0, &r, LVIR_LABEL);
            EXPECT_TRUE(!r.IsRectEmpty()) << "the control lays out and paints itself";
        }
        tmpl->CloseAllDocuments(TRUE);
        delete tmpl;
        Pump();
    }
}

namespace {

class CTipsHost : public CWnd {
public:
    afx_msg BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* di = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
        if (pNMHDR->idFrom != 77)
            return FALSE;
        lstrcpyn(di->szText, "Drawn area", sizeof di->szText);
        *pResult = 0;
        return TRUE;
    }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        // A drawn area of its own: a rectangle tool asking for its text.
        CRect area(200, 10, 300, 60);
        if (area.PtInRect(point)) {
            pTI->hwnd = m_hWnd;
            pTI->uId = 77;
            pTI->rect = area;
            pTI->lpszText = LPSTR_TEXTCALLBACK;
            return 77;
        }
        return CWnd::OnToolHitTest(point, pTI);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipsHost, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnNeedText)
END_MESSAGE_MAP()

std::string ShownTip()
{
    HWND tip = ::FindWindow(TOOLTIPS_CLASS, nullptr);
    if (!tip || !(::GetWindowLong(tip, GWL_STYLE) & WS_VISIBLE))
        return {};
    char text[80] = {};
    TOOLINFO ti{sizeof ti};
    ti.lpszText = text;
    if (!::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
        return {};
    return text;
}

} // namespace

TEST_F(CommonControls, WindowsWithToolTipsShowTheirPromptsAndAnswers)
{
    CTipsHost tips;
    ASSERT_TRUE(tips.Create(nullptr, "tips", WS_VISIBLE | WS_BORDER, CRect(10, 10, 400, 200), host, 12));
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &tips, ID_TEST_PROMPTED));
    tips.EnableToolTips(TRUE);
    Pump();

    inject::move(tips.GetSafeHwnd(), CPoint(50, 25));
    Pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    Pump();
    EXPECT_EQ(ShownTip(), "Prompted") << "the child's id names its prompt; the tip is the part after the line break";

    inject::move(tips.GetSafeHwnd(), CPoint(150, 150));
    Pump();
    EXPECT_EQ(ShownTip(), "") << "off every tool: popped";

    inject::move(tips.GetSafeHwnd(), CPoint(250, 30));
    Pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    Pump();
    EXPECT_EQ(ShownTip(), "Drawn area") << "TTN_NEEDTEXT answered by the window";

    inject::click(tips.GetSafeHwnd(), CPoint(250, 30));
    Pump();
    EXPECT_EQ(ShownTip(), "") << "a click hides it";
}

namespace {

// A bar with one button: its tool tip comes from the button's id.
class CButtonBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

} // namespace

TEST_F(CommonControls, BarsWithToolTipsShowTheTipsOfTheirButtons)
{
    auto* bar = new CButtonBar;
    bar->m_bAutoDelete = TRUE;
    bar->m_dwStyle = CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
    ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 300, 40), host,
                            AFX_IDW_CONTROLBAR_FIRST + 41));
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(4, 4, 84, 34), bar, ID_TEST_PROMPTED));
    Pump();
    inject::move(bar->GetSafeHwnd(), CPoint(40, 20));
    Pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    Pump();
    EXPECT_EQ(ShownTip(), "Prompted") << "CBRS_TOOLTIPS";
    inject::move(bar->GetSafeHwnd(), CPoint(250, 20));
    Pump();
    EXPECT_EQ(ShownTip(), "");
}
