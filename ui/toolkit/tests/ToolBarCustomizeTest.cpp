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

// Drags a button of one bar to a point of another (or of the same) bar,
// with the keys held, as the user does: press, a few moves, release.
void DragButton(CKitToolBar& from, int iButton, const CWnd& to, CPoint ptTo, std::vector<int> keys = {})
{
    inject::wait(::GetDoubleClickTime() + 1);
    for (int vk : keys)
        inject::key_down(vk);
    const CPoint ptFrom = from.GetItemRect(iButton).CenterPoint();
    to.ClientToScreen(&ptTo);
    from.ScreenToClient(&ptTo);
    inject::drag(from.m_hWnd, ptFrom, ptTo, 8);
    for (int vk : keys)
        inject::key_up(vk);
}

// A button moved to another bar leaves its own; Ctrl copies it; one
// dropped away from every bar is removed; Esc cancels and keeps it.
TEST_F(ToolBarCustomizeTest, ButtonsMoveCopyAndLeaveBetweenBars)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const std::vector<UINT> formatIds{ID_BARS_BOLD, ID_BARS_ITALIC, ID_BARS_UNDERLINE, 0,
                                      ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT};
    ASSERT_EQ(Ids(format), formatIds);

    // Bold, dropped on the left half of Find: moved there.
    const CRect find = edit.GetItemRect(0);
    DragButton(format, 0, edit, CPoint(find.left + 2, find.CenterPoint().y));
    Pump();
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_BOLD, ID_BARS_FIND, ID_BARS_REPLACE}));
    EXPECT_EQ(Ids(format), (std::vector<UINT>{ID_BARS_ITALIC, ID_BARS_UNDERLINE, 0, ID_BARS_LEFT,
                                              ID_BARS_CENTER, ID_BARS_RIGHT}));
    // It keeps its image and shows no text.
    const CKitToolbarButton* pBold = edit.GetButtonAt(0);
    EXPECT_EQ(pBold->GetImage(), CKitToolBar::GetDefaultImage(ID_BARS_BOLD));
    EXPECT_TRUE(pBold->m_bImage);
    EXPECT_FALSE(pBold->m_bText);

    // Italic with Ctrl, after Replace: copied, the original stays.
    const CRect replace = edit.GetItemRect(2);
    DragButton(format, 0, edit, CPoint(replace.right - 2, replace.CenterPoint().y), {VK_CONTROL});
    Pump();
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_BOLD, ID_BARS_FIND, ID_BARS_REPLACE, ID_BARS_ITALIC}));
    EXPECT_EQ(format.GetButtonAt(0)->m_nID, UINT(ID_BARS_ITALIC));

    // Underline onto the frame's empty middle: no bar takes it, it goes
    // (and the separator left leading the bar goes with it next time).
    DragButton(format, 1, *frame, CPoint(400, 250));
    Pump();
    EXPECT_EQ(Ids(format), (std::vector<UINT>{ID_BARS_ITALIC, 0, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}));

    // Esc during the drag: nothing changes.
    inject::wait(::GetDoubleClickTime() + 1);
    inject::move(format.m_hWnd, format.GetItemRect(0).CenterPoint());
    inject::press();
    for (int i = 1; i <= 6; ++i)
        inject::move(frame->m_hWnd, CPoint(100 + 40 * i, 250));
    inject::key(VK_ESCAPE);
    inject::release();
    Pump();
    EXPECT_EQ(Ids(format), (std::vector<UINT>{ID_BARS_ITALIC, 0, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Outside customise mode a press runs the command and drags nothing; in
// it, a press and release that never starts a drag keeps the button where
// it is, selected and hot.
TEST_F(ToolBarCustomizeTest, APressWithoutADragSelectsAndKeepsTheButton)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    inject::click(format.m_hWnd, format.GetItemRect(1).CenterPoint());
    Pump();
    EXPECT_EQ(format.GetButtonCount(), 7);
    EXPECT_EQ(format.GetSelected(), 1);
    EXPECT_EQ(format.GetHighlighted(), 1);
    EXPECT_EQ(CKitToolBar::GetSelectedToolbar(), &format);

    // A press on another bar moves the selection there.
    inject::wait(::GetDoubleClickTime() + 1);
    inject::click(edit.m_hWnd, edit.GetItemRect(0).CenterPoint());
    Pump();
    EXPECT_EQ(CKitToolBar::GetSelectedToolbar(), &edit);
    EXPECT_EQ(edit.GetSelected(), 0);
    EXPECT_EQ(format.GetSelected(), -1);
    // A press on no button (a separator) clears it.
    inject::wait(::GetDoubleClickTime() + 1);
    inject::click(format.m_hWnd, format.GetItemRect(3).CenterPoint());
    Pump();
    EXPECT_EQ(edit.GetSelected(), -1);
    EXPECT_EQ(format.GetSelected(), -1);

    CKitToolBar::SetCustomizeModeForAll(FALSE);
    EXPECT_EQ(CKitToolBar::GetSelectedToolbar(), nullptr);
}

// Dropped on its own place or just after it, a button moved 6 pixels or
// more forwards starts a group, backwards ends one; less changes nothing.
TEST_F(ToolBarCustomizeTest, AButtonDroppedOnItselfTogglesTheGroupBeforeIt)
{
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const std::vector<UINT> ids{ID_BARS_BOLD, ID_BARS_ITALIC, ID_BARS_UNDERLINE, 0,
                                ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT};
    ASSERT_EQ(Ids(format), ids);
    // Press, leave the button so that the drag starts, come back to end dx
    // away from the press.
    auto dragBy = [&](UINT nID, int fromX, int dx) {
        const CRect r = format.GetItemRect(format.CommandToIndex(nID));
        const CPoint from(r.left + fromX, r.CenterPoint().y);
        inject::wait(::GetDoubleClickTime() + 1);
        inject::move(format.m_hWnd, from);
        inject::press();
        inject::move(format.m_hWnd, CPoint(from.x, from.y + 40));
        inject::move(format.m_hWnd, CPoint(from.x + dx / 2, from.y + 20));
        inject::move(format.m_hWnd, CPoint(from.x + dx, from.y));
        inject::release();
        Pump();
    };
    struct Case {
        const char* name;
        UINT nID;
        int fromX;
        int dx;
        std::vector<UINT> after;
    } cases[] = {
        {"5 px forwards: nothing", ID_BARS_ITALIC, 6, 5, ids},
        {"8 px forwards: a group starts before Italic", ID_BARS_ITALIC, 6, 8,
         {ID_BARS_BOLD, 0, ID_BARS_ITALIC, ID_BARS_UNDERLINE, 0, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}},
        {"forwards again: it stays one group", ID_BARS_ITALIC, 6, 8,
         {ID_BARS_BOLD, 0, ID_BARS_ITALIC, ID_BARS_UNDERLINE, 0, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}},
        {"8 px backwards: the group before Italic ends", ID_BARS_ITALIC, 16, -8, ids},
        {"backwards before Left: its group ends", ID_BARS_LEFT, 16, -7,
         {ID_BARS_BOLD, ID_BARS_ITALIC, ID_BARS_UNDERLINE, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}},
        {"the first button never gets one", ID_BARS_BOLD, 6, 8,
         {ID_BARS_BOLD, ID_BARS_ITALIC, ID_BARS_UNDERLINE, ID_BARS_LEFT, ID_BARS_CENTER, ID_BARS_RIGHT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dragBy(c.nID, c.fromX, c.dx);
        EXPECT_EQ(Ids(format), c.after);
    }
}

// Ctrl held while dragging inside one bar copies the button; without it
// the button moves. A drop after the chevron's place lands before it.
TEST_F(ToolBarCustomizeTest, InsideOneBarCtrlCopiesAndTheChevronStaysLast)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    edit.SetCustomizeButton(TRUE, 0, "Add or Remove Buttons");
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    ASSERT_EQ(edit.GetButtonCount(), 3);
    CRect client;
    edit.GetClientRect(client);
    const CPoint end(client.right - 4, client.CenterPoint().y);

    DragButton(edit, 0, edit, end, {VK_CONTROL});
    Pump();
    ASSERT_EQ(edit.GetButtonCount(), 4);
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_REPLACE, ID_BARS_FIND, edit.GetButtonAt(3)->m_nID}));
    EXPECT_EQ(edit.GetButtonAt(3), edit.GetCustomizeButton());

    DragButton(edit, 0, edit, end);
    Pump();
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_REPLACE, ID_BARS_FIND, ID_BARS_FIND, edit.GetButtonAt(3)->m_nID}));
    EXPECT_EQ(edit.GetButtonAt(3), edit.GetCustomizeButton());
}

// A locked bar takes no drop and only beeps at a right click.
TEST_F(ToolBarCustomizeTest, ALockedBarRefusesDropsAndBeeps)
{
    bars.push_back(std::make_unique<CKitToolBar>());
    CKitToolBar& locked = *bars.back();
    ASSERT_TRUE(locked.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 41));
    ASSERT_TRUE(locked.LoadToolBar(IDR_BARS_EDIT, 0, 0, TRUE));
    frame->DockControlBar(&locked, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    CKitToolBar::SetCustomizeModeForAll(TRUE);

    DropCommand(locked, locked.GetItemRect(0).CenterPoint());
    EXPECT_EQ(list.result, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Ids(locked), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_REPLACE}));

    const int nBeeps = beeps();
    inject::click(locked.m_hWnd, locked.GetItemRect(0).CenterPoint(), VK_RBUTTON);
    Pump();
    EXPECT_EQ(beeps(), nBeeps + 1);
    EXPECT_EQ(locked.GetSelected(), -1);
    // Pressing its buttons selects nothing.
    inject::wait(::GetDoubleClickTime() + 1);
    inject::click(locked.m_hWnd, locked.GetItemRect(0).CenterPoint());
    Pump();
    EXPECT_EQ(locked.GetSelected(), -1);
}

} // namespace
