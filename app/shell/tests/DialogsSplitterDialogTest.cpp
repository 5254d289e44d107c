// The splitter dialog base: a dialog of two panes side by side that cannot
// be sized below what its panes need, whose bar the user drags with the
// mouse, and whose drag Esc cancels.
#include "DialogsTest.h"

#include "query/SplitterDialog.h"

using namespace dialogstest;

namespace {

class CTwoPaneDlg : public CSplitterDialog {
public:
    CTwoPaneDlg() : CSplitterDialog(0) {}
    CEdit left, right;
    CSplitterPane* root = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        CSplitterDialog::OnInitDialog();
        left.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, 101);
        right.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, 102);
        root = AddPane(1);
        AddWindow(root, &left, 1, 50, 40, 120, 100);
        AddWindow(root, &right, 2, 80, 40);
        CRect client;
        GetClientRect(&client);
        SetLayoutRect(10, 10, client.right - 10, client.bottom - 10);
        return TRUE;
    }
};

class DialogsSplitterDialog : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        CDialogTemplate t("Panes", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 0, 0, 200, 120);
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), frame));
        Pump();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        DialogsTest::TearDown();
    }
    CRect Placed(CWnd& w)
    {
        CRect rc;
        w.GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        return rc;
    }
    CTwoPaneDlg dlg;
};

TEST_F(DialogsSplitterDialog, SizingBelowTheMinimumStopsTheDraggedEdge)
{
    CRect window, client;
    dlg.GetWindowRect(&window);
    dlg.GetClientRect(&client);
    const int minW = 50 + 80 + 3 + 20 + (window.Width() - client.Width());
    const int minH = 43 + 20 + (window.Height() - client.Height());
    struct Case {
        UINT edge;
        bool keepsRight, keepsBottom;
    };
    for (Case c : {Case{WMSZ_TOPLEFT, true, true}, Case{WMSZ_BOTTOMRIGHT, false, false}}) {
        CRect proposed(300, 300, 310, 305);
        dlg.SendMessage(WM_SIZING, c.edge, LPARAM(&proposed));
        EXPECT_EQ(proposed.Width(), minW);
        EXPECT_EQ(proposed.Height(), minH);
        if (c.keepsRight) {
            EXPECT_EQ(proposed.right, 310) << "the bottom-right corner stays where it was";
            EXPECT_EQ(proposed.bottom, 305);
        } else {
            EXPECT_EQ(proposed.TopLeft(), CPoint(300, 300));
        }
    }
}

TEST_F(DialogsSplitterDialog, DraggingTheBarMovesItAndEscCancelsTheDrag)
{
    const CRect leftBefore = Placed(dlg.left);
    ASSERT_EQ(leftBefore.Width(), 120);
    const CPoint bar(leftBefore.right + 1, leftBefore.CenterPoint().y);

    // A press away from every bar starts nothing.
    inject::move(dlg.GetSafeHwnd(), CPoint(5, 5));
    inject::press();
    Pump();
    EXPECT_FALSE(dlg.IsTracking());
    inject::release();
    Pump();

    // Esc during a drag leaves the panes as they were.
    inject::move(dlg.GetSafeHwnd(), bar);
    inject::press();
    inject::move(dlg.GetSafeHwnd(), bar + CPoint(40, 0));
    Pump();
    EXPECT_TRUE(dlg.IsTracking());
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(dlg.IsTracking());
    inject::release();
    Pump();
    EXPECT_EQ(Placed(dlg.left), leftBefore);

    // A drag to the right moves the bar there (a while later: not a double click).
    inject::wait(1000);
    inject::move(dlg.GetSafeHwnd(), bar);
    inject::press();
    inject::move(dlg.GetSafeHwnd(), bar + CPoint(30, 0));
    Pump();
    EXPECT_TRUE(dlg.IsTracking());
    inject::release();
    Pump();
    EXPECT_EQ(Placed(dlg.left).Width(), bar.x + 30 - 10);
    EXPECT_EQ(Placed(dlg.right).left, Placed(dlg.left).right + 3);
}

TEST_F(DialogsSplitterDialog, ResizingTheDialogLaysThePanesOutAgain)
{
    CRect window;
    dlg.GetWindowRect(&window);
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(Placed(dlg.right).right, client.right - 10);
    EXPECT_EQ(Placed(dlg.right).bottom, client.bottom - 10);
    EXPECT_EQ(Placed(dlg.left).Width(), 120) << "the first side keeps its width";
}

} // namespace
