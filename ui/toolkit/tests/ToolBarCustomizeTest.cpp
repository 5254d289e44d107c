// Toolbars while they are customised, driven through the real queue and
// real drags: the mode switch, dropping buttons from a command list and
// from other bars, the drop mark, moving, copying and removing buttons,
// groups by drag, the button context menu and width resizing.
#include "KitTest.h"

#include "kit/ToolBar.h"
#include "kit/ToolbarDragDrop.h"
#include "res/BarsIds.h"

#include <memory>
#include <string>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

// Stands in for the Customize sheet's command list: a press drags its
// button onto the bars through the toolbars' drop source.
class CCommandSource : public CWnd {
public:
    CKitToolbarButton button{ID_BARS_HELP, 0, "&Help"};
    DROPEFFECT result = DWORD(-1);

protected:
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        COleDataSource source;
        button.m_bDragFromCollection = TRUE;
        button.PutIntoDataSource(&source);
        button.m_bDragFromCollection = FALSE;
        result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &CToolbarButtonDropSource::Get());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandSource, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ToolBarCustomizeTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Customize", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 810, 510)));
        AfxGetApp()->m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        CKitToolBar::SetCustomizeModeForAll(FALSE);
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        bars.clear();
        CKitToolBar::ReleaseSharedResources();
        KitTest::TearDown();
    }

    CKitToolBar& Dock(UINT uiResID, UINT nID, UINT nDockBar = AFX_IDW_DOCKBAR_TOP)
    {
        bars.push_back(std::make_unique<CKitToolBar>());
        CKitToolBar& bar = *bars.back();
        EXPECT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, nID));
        EXPECT_TRUE(bar.LoadToolBar(uiResID));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, nDockBar);
        frame->RecalcLayout();
        Pump();
        return bar;
    }
    CCommandSource& CommandList()
    {
        if (!list.GetSafeHwnd())
            EXPECT_TRUE(list.Create(nullptr, "commands", WS_CHILD | WS_VISIBLE, CRect(20, 300, 220, 420), frame, 77));
        return list;
    }

    // A point of a bar in another window's client coordinates.
    static CPoint On(const CWnd& from, const CWnd& to, CPoint pt)
    {
        to.ClientToScreen(&pt);
        from.ScreenToClient(&pt);
        return pt;
    }
    static std::vector<UINT> Ids(const CKitToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            ids.push_back(bar.GetButtonAt(i)->IsSeparator() ? 0 : bar.GetButtonAt(i)->m_nID);
        return ids;
    }
    // Drags from the command list to a point of the bar.
    void DropCommand(CKitToolBar& bar, CPoint pt)
    {
        inject::wait(::GetDoubleClickTime() + 1);
        inject::drag(CommandList().m_hWnd, {20, 20}, On(CommandList(), bar, pt), 8);
        Pump();
    }

    CFrameWnd* frame = nullptr;
    CCommandSource list;
    std::vector<std::unique_ptr<CKitToolBar>> bars;
};

TEST_F(ToolBarCustomizeTest, TheSwitchTellsEveryBarOnceAndRefusesTheSameValue)
{
    CKitToolBar& bar = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    EXPECT_TRUE(CKitToolBar::SetCustomizeModeForAll(TRUE));
    EXPECT_TRUE(CKitToolBar::IsCustomizeMode());
    EXPECT_FALSE(CKitToolBar::SetCustomizeModeForAll(TRUE));
    EXPECT_TRUE(CKitToolBar::IsCustomizeMode());
    EXPECT_EQ(bar.GetSelected(), -1);
    EXPECT_TRUE(CKitToolBar::SetCustomizeModeForAll(FALSE));
    EXPECT_FALSE(CKitToolBar::SetCustomizeModeForAll(FALSE));
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
}

// A command dragged from the list lands where the mark shows: before the
// button when the point is in its left half, after it in the right half;
// outside customise mode the bar refuses it.
TEST_F(ToolBarCustomizeTest, ACommandFromTheListDropsWhereTheMarkShows)
{
    CKitToolBar& bar = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    ASSERT_EQ(Ids(bar), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_REPLACE}));
    const CRect find = bar.GetItemRect(0);

    DropCommand(bar, CPoint(find.left + 3, find.CenterPoint().y));
    EXPECT_EQ(list.result, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(bar.GetButtonCount(), 2);

    CKitToolBar::SetCustomizeModeForAll(TRUE);
    DropCommand(bar, CPoint(find.right - 3, find.CenterPoint().y));
    EXPECT_EQ(list.result, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_HELP, ID_BARS_REPLACE}));
    EXPECT_TRUE(bar.GetDropMark().IsRectEmpty());
    EXPECT_EQ(bar.GetDropIndex(), -1);
    EXPECT_FALSE(bar.GetButtonAt(1)->m_bDragFromCollection);
}

} // namespace
