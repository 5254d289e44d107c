// The pane splitter's layout tree and the path splitter: minimum sizes,
// placing, hiding and showing a side, the bar under a point and bar moves,
// on real child windows of a headless desktop.
#include "query/PathSplitter.h"
#include "shell/SplitterPane.h"

#include "win/Testing.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* drive;
    const char* folder;
    const char* title;
    const char* ext;
    const char* fileName;
};

TEST(DialogsPathSplitter, SplitsDriveFolderTitleAndExtension)
{
    const PathCase cases[] = {
        {"C:\\data\\orders.dbf", "C:", "C:\\data\\", "orders", ".dbf", "orders.dbf"},
        {"/home/ann/db/orders.DBF", "", "/home/ann/db/", "orders", ".DBF", "orders.DBF"},
        {"data/", "", "data/", "", "", ""},
        {"archive.tar.gz", "", "", "archive.tar", ".gz", "archive.tar.gz"},
        {"notes", "", "", "notes", "", "notes"},
        {"C:readme.txt", "C:", "C:", "readme", ".txt", "readme.txt"},
    };
    for (const PathCase& c : cases) {
        CPathSplitter split;
        split.SetPath(c.path);
        EXPECT_STREQ(split.GetDrive(), c.drive) << c.path;
        EXPECT_STREQ(split.GetFolder(), c.folder) << c.path;
        EXPECT_STREQ(split.GetFileTitle(), c.title) << c.path;
        EXPECT_STREQ(split.GetExtension(), c.ext) << c.path;
        EXPECT_STREQ(split.GetFileName(), c.fileName) << c.path;
    }
}

TEST(DialogsPathSplitter, CutsPartsLongerThanItsBuffers)
{
    std::string longName(400, 'x');
    CPathSplitter split;
    split.SetPath(("/tmp/" + longName + ".txt").c_str());
    EXPECT_EQ(strlen(split.GetFileTitle()), size_t(CPathSplitter::kMaxPart - 1));
    EXPECT_STREQ(split.GetFolder(), "/tmp/");
}

class DialogsSplitterPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = "SplitterHost";
        ::RegisterClass(&wc);
        host = ::CreateWindowEx(0, "SplitterHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr,
                                nullptr, nullptr);
        for (CWnd& w : child) {
            HWND h = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host, nullptr, nullptr,
                                      nullptr);
            w.Attach(h);
        }
    }
    void TearDown() override
    {
        for (CWnd& w : child)
            w.Detach();
        ::DestroyWindow(host);
    }
    CRect Placed(int i)
    {
        CRect rc;
        child[i].GetWindowRect(&rc);
        CPoint origin(0, 0);
        ::ClientToScreen(host, &origin);
        rc.OffsetRect(-origin.x, -origin.y);
        return rc;
    }
    static void SetWindowSide(CSplitterPane& node, int side, CWnd& wnd, int minW, int minH)
    {
        if (side == 1) {
            node.m_pFirst = &wnd;
            node.m_nFirstKind = CSplitterPane::SIDE_WINDOW;
            node.m_nFirstMinWidth = minW;
            node.m_nFirstMinHeight = minH;
        } else {
            node.m_pSecond = &wnd;
            node.m_nSecondKind = CSplitterPane::SIDE_WINDOW;
            node.m_nSecondMinWidth = minW;
            node.m_nSecondMinHeight = minH;
        }
    }

    win::testing::HeadlessDesktop desk{1024, 768};
    HWND host = nullptr;
    CWnd child[3];
};

TEST_F(DialogsSplitterPane, LaysOutStackedAndSideBySideNodes)
{
    struct Case {
        int orientation;
        int minFirst[2], minSecond[2];
        int firstSize;  // the first window's height or width before the layout
        CRect area;
        CRect first, second, bar;
        int minWidth, minHeight;
    };
    const Case cases[] = {
        // Minimum heights 50 and 80 in a 100-pixel area: the node grows to 133.
        {CSplitterPane::STACKED, {10, 50}, {10, 80}, 50, CRect(0, 0, 200, 100), CRect(0, 0, 200, 50),
         CRect(0, 53, 200, 133), CRect(0, 50, 200, 53), 13, 133},
        // The first side keeps its height; the rest goes to the second.
        {CSplitterPane::STACKED, {10, 20}, {10, 20}, 60, CRect(10, 20, 210, 320), CRect(10, 20, 210, 80),
         CRect(10, 83, 210, 320), CRect(10, 80, 210, 83), 13, 43},
        // The first side gives way to the second's minimum.
        {CSplitterPane::SIDE_BY_SIDE, {20, 10}, {100, 10}, 250, CRect(0, 0, 300, 100), CRect(0, 0, 200, 100),
         CRect(203, 0, 300, 100), CRect(198, 0, 203, 100), 123, 13},
    };
    for (const Case& c : cases) {
        CSplitterPane node;
        node.m_nOrientation = c.orientation;
        SetWindowSide(node, 1, child[0], c.minFirst[0], c.minFirst[1]);
        SetWindowSide(node, 2, child[1], c.minSecond[0], c.minSecond[1]);
        if (c.orientation == CSplitterPane::STACKED)
            child[0].MoveWindow(0, 0, 10, c.firstSize);
        else
            child[0].MoveWindow(0, 0, c.firstSize, 10);
        EXPECT_EQ(node.GetMinWidth(), c.minWidth);
        EXPECT_EQ(node.GetMinHeight(), c.minHeight);
        node.SetPaneRect(c.area.left, c.area.top, c.area.Width(), c.area.Height());
        EXPECT_EQ(Placed(0), c.first);
        EXPECT_EQ(Placed(1), c.second);
        EXPECT_EQ(node.m_rectBar, c.bar);
    }
}

TEST_F(DialogsSplitterPane, HidingTheSecondSideAndShowingItAgainRestoresTheFirstSize)
{
    CSplitterPane node;
    node.m_nOrientation = CSplitterPane::STACKED;
    SetWindowSide(node, 1, child[0], 10, 20);
    SetWindowSide(node, 2, child[1], 10, 20);
    child[0].MoveWindow(0, 0, 10, 70);
    node.SetPaneRect(0, 0, 200, 300);

    node.ShowSecond(FALSE);
    node.RecalcLayout();
    EXPECT_EQ(Placed(0), CRect(0, 0, 200, 300)) << "the first side takes the whole area";
    EXPECT_FALSE(child[1].IsWindowVisible());
    EXPECT_TRUE(node.m_rectBar.IsRectEmpty());

    node.ShowSecond(TRUE);
    node.RecalcLayout();
    EXPECT_EQ(Placed(0), CRect(0, 0, 200, 70));
    EXPECT_EQ(Placed(1), CRect(0, 73, 200, 300));
    EXPECT_TRUE(child[1].IsWindowVisible());
}

TEST_F(DialogsSplitterPane, FindsBarsInNestedNodesAndMovesThemWithinTheMinimums)
{
    // A tree on the left, and on the right a stacked node of two windows.
    CSplitterPane* lower = new CSplitterPane(CSplitterPane::STACKED, TRUE);
    CSplitterPane root;
    SetWindowSide(root, 1, child[0], 50, 50);
    root.m_pSecond = lower;
    root.m_nSecondKind = CSplitterPane::SIDE_NODE;
    SetWindowSide(*lower, 1, child[1], 100, 50);
    SetWindowSide(*lower, 2, child[2], 100, 50);
    child[0].MoveWindow(0, 0, 150, 10);
    child[1].MoveWindow(0, 0, 10, 120);
    root.SetPaneRect(0, 0, 500, 400);
    ASSERT_EQ(Placed(2), CRect(153, 123, 500, 400));

    CSplitterPane* hit = nullptr;
    EXPECT_EQ(root.HitTest(CPoint(149, 200), &hit), 32644) << "5 pixels left of the second side, in the gap's left";
    EXPECT_EQ(hit, &root);
    EXPECT_EQ(root.HitTest(CPoint(147, 200), &hit), 0);
    EXPECT_EQ(root.HitTest(CPoint(300, 121), &hit), 32645);
    EXPECT_EQ(hit, lower);

    EXPECT_FALSE(lower->CanTrackTo(CPoint(300, 20)));
    EXPECT_TRUE(lower->CanTrackTo(CPoint(300, 200)));
    lower->TrackTo(CPoint(300, 10));  // clamped to the first side's minimum height
    EXPECT_EQ(Placed(1), CRect(153, 0, 500, 50));
    EXPECT_EQ(Placed(2), CRect(153, 53, 500, 400));
    root.TrackTo(CPoint(470, 0));  // the layout keeps the right node at its minimum width
    EXPECT_EQ(Placed(0).Width(), 500 - 103);  // 100 + 3 of the node, its own minimum

    lower->m_bResizable = FALSE;
    root.RecalcLayout();
    EXPECT_TRUE(lower->m_rectBar.IsRectEmpty()) << "a node that is not resizable has no bar";
    EXPECT_EQ(root.HitTest(CPoint(450, 51), &hit), 0);
    root.DeleteChildren();
}

} // namespace
