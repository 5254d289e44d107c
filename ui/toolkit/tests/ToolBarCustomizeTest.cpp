// Toolbars while they are customised, driven through the real queue and
// real drags: the mode switch, dropping buttons from a command list and
// from other bars, the drop mark, moving, copying and removing buttons,
// groups by drag, the button context menu and width resizing.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/ButtonAppearance.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarDragDrop.h"
#include "kit/ToolbarEditBoxButton.h"
#include "kit/ToolkitResources.h"
#include "win/ClipboardTesting.h"
#include "win/Responder.h"
#include "win/ScreenRun.h"
#include "res/BarsIds.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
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

    // The button menu as the bar prepares it for the button at the index:
    // each item's state (grey, checked).
    struct MenuState {
        bool grey;
        bool checked;
        bool operator==(const MenuState& o) const { return grey == o.grey && checked == o.checked; }
    };
    static std::map<UINT, MenuState> PreparedMenu(CKitToolBar& bar, int iButton)
    {
        CMenu menu;
        menu.Attach(::LoadMenu(KitGetResourceHandle(), MAKEINTRESOURCE(IDR_KIT_POPUP_TOOLBAR)));
        CMenu* pPopup = menu.GetSubMenu(0);
        EXPECT_TRUE(bar.EnableContextMenuItems(bar.GetButtonAt(iButton), pPopup));
        std::map<UINT, MenuState> states;
        for (UINT id = ID_KIT_TOOLBAR_RESET; id <= ID_KIT_TOOLBAR_START_GROUP; ++id) {
            const UINT state = pPopup->GetMenuState(id, MF_BYCOMMAND);
            states[id] = {(state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0};
        }
        menu.DestroyMenu();
        return states;
    }
    // Right click on a button, then the menu item by its key.
    void ChooseFromMenu(CKitToolBar& bar, int iButton, int vk, const char* shot = nullptr)
    {
        inject::wait(::GetDoubleClickTime() + 1);
        inject::click(bar.m_hWnd, bar.GetItemRect(iButton).CenterPoint(), VK_RBUTTON);
        if (shot)
            inject::then([this, shot] { EXPECT_TRUE(desk->screenshot(shot)); });
        inject::key(vk);
        Pump();
    }

    CFrameWnd* frame = nullptr;
    CCommandSource list;
    std::vector<std::unique_ptr<CKitToolBar>> bars;
};

// A bar that counts what it is told and, once, makes another bar when
// customising starts.
class CSpawningBar : public CKitToolBar {
public:
    int told = 0;
    CFrameWnd* spawnIn = nullptr;
    std::unique_ptr<CSpawningBar> spawned;
    void OnCustomizeMode(BOOL bSet) override
    {
        CKitToolBar::OnCustomizeMode(bSet);
        ++told;
        if (bSet && spawnIn && !spawned) {
            spawned = std::make_unique<CSpawningBar>();
            spawned->Create(spawnIn, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 50);
        }
    }
};

TEST_F(ToolBarCustomizeTest, TheSwitchTellsEveryBarOnceAndRefusesTheSameValue)
{
    // Bars made while the switch walks the bars are told too, the others
    // only once.
    CSpawningBar first, second;
    ASSERT_TRUE(first.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 48));
    ASSERT_TRUE(second.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 49));
    first.spawnIn = frame;
    EXPECT_TRUE(CKitToolBar::SetCustomizeModeForAll(TRUE));
    ASSERT_NE(first.spawned, nullptr);
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(first.spawned->told, 1);
    EXPECT_TRUE(CKitToolBar::SetCustomizeModeForAll(FALSE));
    first.DestroyWindow();
    second.DestroyWindow();
    first.spawned->DestroyWindow();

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

// The drag shows the move cursor over a bar that takes the button, the copy
// cursor with Ctrl, and the delete cursor away from the bars.
TEST_F(ToolBarCustomizeTest, TheCursorSaysWhatADropWouldDo)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    CToolbarButtonDropSource& source = CToolbarButtonDropSource::Get();
    HCURSOR overBar = nullptr, copying = nullptr, away = nullptr;
    const CPoint onFind = On(format, edit, edit.GetItemRect(0).CenterPoint());
    inject::move(format.m_hWnd, format.GetItemRect(0).CenterPoint());
    inject::press();
    for (int i = 1; i <= 4; ++i)
        inject::move(format.m_hWnd, CPoint(format.GetItemRect(0).CenterPoint().x + (onFind.x - 11) * i / 4,
                                           format.GetItemRect(0).CenterPoint().y + (onFind.y - 11) * i / 4));
    inject::move(format.m_hWnd, onFind);
    inject::then([&] { overBar = ::GetCursor(); });
    inject::key_down(VK_CONTROL);
    inject::move(format.m_hWnd, CPoint(onFind.x + 1, onFind.y));
    inject::then([&] { copying = ::GetCursor(); });
    inject::key_up(VK_CONTROL);
    inject::move(format.m_hWnd, On(format, *frame, CPoint(400, 250)));
    inject::move(format.m_hWnd, On(format, *frame, CPoint(401, 250)));
    inject::then([&] { away = ::GetCursor(); });
    inject::key(VK_ESCAPE);
    inject::release();
    Pump();
    ASSERT_NE(source.GetMoveCursor(), nullptr);
    ASSERT_NE(source.GetCopyCursor(), nullptr);
    ASSERT_NE(source.GetDeleteCursor(), nullptr);
    EXPECT_EQ(overBar, source.GetMoveCursor());
    EXPECT_EQ(copying, source.GetCopyCursor());
    EXPECT_EQ(away, source.GetDeleteCursor());
    EXPECT_EQ(format.GetButtonCount(), 7);  // Esc: nothing moved
}

// A bar that closes another bar when a button drops on it.
class CClosingBar : public CKitToolBar {
public:
    CKitToolBar* closes = nullptr;
    BOOL OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        if (closes)
            closes->DestroyWindow();
        return CKitToolBar::OnDrop(pData, effect, point);
    }
};

// The bar a button is dragged from may go during the drag: the drop still
// lands and nothing of the gone bar is touched afterwards.
TEST_F(ToolBarCustomizeTest, TheSourceBarMayCloseDuringTheDrag)
{
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    CClosingBar target;
    ASSERT_TRUE(target.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 44));
    ASSERT_TRUE(target.LoadToolBar(IDR_BARS_EDIT));
    frame->DockControlBar(&target, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    target.closes = &format;
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const CRect find = target.GetItemRect(0);
    DragButton(format, 0, target, CPoint(find.left + 2, find.CenterPoint().y));
    Pump();
    EXPECT_EQ(format.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Ids(target), (std::vector<UINT>{ID_BARS_BOLD, ID_BARS_FIND, ID_BARS_REPLACE}));
    EXPECT_EQ(format.GetButtonCount(), 7);  // untouched
    EXPECT_EQ(::GetCapture(), nullptr);
    CKitToolBar::SetCustomizeModeForAll(FALSE);
    target.DestroyWindow();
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

// While customising, the hot button is the selected one (the keys move both);
// a separator selects nothing, and a drop passing over the bar moves only the
// hot button.
TEST_F(ToolBarCustomizeTest, TheHotButtonIsTheSelectedOneWhileCustomising)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    format.SetHot(1);
    EXPECT_EQ(format.GetSelected(), -1) << "outside customise mode nothing is selected";
    format.SetHot(-1);

    CKitToolBar::SetCustomizeModeForAll(TRUE);
    edit.SetHot(0);
    EXPECT_EQ(edit.GetSelected(), 0);
    format.SetHot(1);
    EXPECT_EQ(format.GetSelected(), 1);
    EXPECT_EQ(edit.GetSelected(), -1) << "one selection across the bars";
    EXPECT_EQ(CKitToolBar::GetSelectedToolbar(), &format);
    ASSERT_TRUE(format.GetButtonAt(3)->IsSeparator());
    format.SetHot(3);
    EXPECT_EQ(format.GetSelected(), -1);

    format.SetHot(2);
    COleDataSource source;
    ASSERT_TRUE(edit.GetButtonAt(0)->PutIntoDataSource(&source));
    COleDataObject data;
    data.Attach(&source);
    const CPoint over = format.GetItemRect(0).CenterPoint();
    format.OnDragEnter(&data, 0, over);
    EXPECT_EQ(format.GetHighlighted(), 0);
    EXPECT_EQ(format.GetSelected(), -1) << "a button from elsewhere takes the selection away, the hot one gives none";
    format.OnDragLeave();
    format.SetHot(4);
    EXPECT_EQ(format.GetSelected(), 4);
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
        // Released over the next button's left half, away from its own
        // rectangle: still its own place, so it stays on the bar.
        {"into the next button's left half: it stays", ID_BARS_ITALIC, 16, 10,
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

// The button menu: Start Group greyed on the first button and checked
// after a separator; Copy Button Image greyed without an image; Reset
// greyed for a button without a command; one of the look items checked.
TEST_F(ToolBarCustomizeTest, TheButtonMenuGreysAndChecksForTheButton)
{
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    auto* pText = new CKitToolbarButton(0, -1, "Note");
    ASSERT_EQ(format.InsertButton(pText, 2), 2);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const MenuState on{false, false}, grey{true, false}, checked{false, true};
    using M = std::map<UINT, MenuState>;
    struct Case {
        const char* name;
        int index;
        M states;
    } cases[] = {
        {"Bold, the first button", 0,
         M{{ID_KIT_TOOLBAR_RESET, on}, {ID_KIT_TOOLBAR_COPY_IMAGE, on}, {ID_KIT_TOOLBAR_DELETE, on},
           {ID_KIT_TOOLBAR_APPEARANCE, on}, {ID_KIT_TOOLBAR_IMAGE, checked}, {ID_KIT_TOOLBAR_TEXT, on},
           {ID_KIT_TOOLBAR_IMAGE_AND_TEXT, on}, {ID_KIT_TOOLBAR_START_GROUP, grey}}},
        {"a text button without a command", 2,
         M{{ID_KIT_TOOLBAR_RESET, grey}, {ID_KIT_TOOLBAR_COPY_IMAGE, grey}, {ID_KIT_TOOLBAR_DELETE, on},
           {ID_KIT_TOOLBAR_APPEARANCE, on}, {ID_KIT_TOOLBAR_IMAGE, on}, {ID_KIT_TOOLBAR_TEXT, checked},
           {ID_KIT_TOOLBAR_IMAGE_AND_TEXT, on}, {ID_KIT_TOOLBAR_START_GROUP, on}}},
        {"Left, after a separator", 5,
         M{{ID_KIT_TOOLBAR_RESET, on}, {ID_KIT_TOOLBAR_COPY_IMAGE, on}, {ID_KIT_TOOLBAR_DELETE, on},
           {ID_KIT_TOOLBAR_APPEARANCE, on}, {ID_KIT_TOOLBAR_IMAGE, checked}, {ID_KIT_TOOLBAR_TEXT, on},
           {ID_KIT_TOOLBAR_IMAGE_AND_TEXT, on}, {ID_KIT_TOOLBAR_START_GROUP, checked}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const M states = PreparedMenu(format, c.index);
        for (const auto& [id, state] : c.states) {
            EXPECT_EQ(states.at(id).grey, state.grey) << id;
            EXPECT_EQ(states.at(id).checked, state.checked) << id;
        }
    }

    // On a bar in menu mode the look items are greyed and the text shows.
    struct CMenuModeBar : CKitToolBar {
        CMenuModeBar() { m_bMenuMode = TRUE; }
    } menuBar;
    ASSERT_TRUE(menuBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 45));
    ASSERT_TRUE(menuBar.LoadToolBar(IDR_BARS_EDIT));
    ASSERT_FALSE(menuBar.GetButtonAt(1)->m_bText);
    const M states = PreparedMenu(menuBar, 1);
    for (UINT id : {ID_KIT_TOOLBAR_IMAGE, ID_KIT_TOOLBAR_TEXT, ID_KIT_TOOLBAR_IMAGE_AND_TEXT})
        EXPECT_TRUE(states.at(id).grey) << id;
    EXPECT_FALSE(states.at(ID_KIT_TOOLBAR_START_GROUP).grey);
    EXPECT_TRUE(menuBar.GetButtonAt(1)->m_bText);
    menuBar.DestroyWindow();
}

// Chosen from the menu the user opens with the right button: Start Group
// on a button after a separator removes it, on another adds one; Delete
// removes the button; Text shows the command's short name, and beeps and
// keeps the image for a command without one.
TEST_F(ToolBarCustomizeTest, TheButtonMenuCommandsChangeTheButton)
{
    CKitToolBar& standard = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    auto ids = [&] { return Ids(standard); };
    const std::vector<UINT> start{ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, 0, ID_BARS_CUT, ID_BARS_COPY,
                                  ID_BARS_PASTE, 0, ID_BARS_UNDO, ID_BARS_REDO, 0, ID_BARS_PRINT};
    ASSERT_EQ(ids(), start);

    // Cut follows a separator: Start Group takes it away.
    ChooseFromMenu(standard, 4, 'S', "toolkit-customize-button-menu.png");
    EXPECT_EQ(ids(), (std::vector<UINT>{ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, ID_BARS_CUT, ID_BARS_COPY,
                                        ID_BARS_PASTE, 0, ID_BARS_UNDO, ID_BARS_REDO, 0, ID_BARS_PRINT}));
    EXPECT_EQ(standard.GetSelected(), 3);
    // Open does not: it gets one, and the selection stays on it.
    ChooseFromMenu(standard, 1, 'S');
    EXPECT_EQ(ids(), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE, ID_BARS_CUT, ID_BARS_COPY,
                                        ID_BARS_PASTE, 0, ID_BARS_UNDO, ID_BARS_REDO, 0, ID_BARS_PRINT}));
    EXPECT_EQ(standard.GetSelected(), 2);
    // Delete Redo.
    ChooseFromMenu(standard, 9, 'D');
    EXPECT_EQ(ids(), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE, ID_BARS_CUT, ID_BARS_COPY,
                                        ID_BARS_PASTE, 0, ID_BARS_UNDO, 0, ID_BARS_PRINT}));
    EXPECT_EQ(standard.GetSelected(), -1);

    struct Case {
        const char* name;
        int index;
        bool beeps;
        const char* text;
        BOOL image;
    } cases[] = {
        {"New has a short name", 0, false, "New", FALSE},
        {"Copy has none", 5, true, "", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nBeeps = beeps();
        ChooseFromMenu(standard, c.index, 'T');
        const CKitToolbarButton* pButton = standard.GetButtonAt(c.index);
        EXPECT_EQ(beeps() - nBeeps, c.beeps ? 1 : 0);
        EXPECT_EQ(std::string(pButton->m_strText), c.text);
        EXPECT_EQ(pButton->m_bImage, c.image);
        EXPECT_EQ(pButton->m_bText, !c.image);
    }
    // Image and Text, then Reset to Default: back to the image alone.
    ChooseFromMenu(standard, 0, 'A');
    EXPECT_TRUE(standard.GetButtonAt(0)->m_bImage && standard.GetButtonAt(0)->m_bText);
    ChooseFromMenu(standard, 0, 'R');
    EXPECT_TRUE(standard.GetButtonAt(0)->m_bImage);
    EXPECT_FALSE(standard.GetButtonAt(0)->m_bText);
    EXPECT_EQ(standard.GetButtonAt(0)->GetImage(), CKitToolBar::GetDefaultImage(ID_BARS_NEW));

    // Copy Button Image puts New's 16 x 16 image on the clipboard.
    ChooseFromMenu(standard, 0, 'C');
    int cx = 0, cy = 0;
    EXPECT_TRUE(cliptest::DesktopImageSize(&cx, &cy));
    EXPECT_EQ(CSize(cx, cy), CSize(16, 16));

    // From the keyboard the menu is the selected button's (New's).
    ASSERT_EQ(standard.GetSelected(), 0);
    inject::key('D');
    standard.SendMessage(WM_CONTEXTMENU, WPARAM(standard.m_hWnd), MAKELPARAM(-1, -1));
    Pump();
    EXPECT_EQ(standard.CommandToIndex(ID_BARS_NEW), -1);
    EXPECT_EQ(standard.CommandToIndex(ID_BARS_OPEN), 1);  // after the group's separator, which never shows first
}

// While a button is dragged over a bar the mark shows where it would go;
// when the drag leaves the bar the mark goes.
TEST_F(ToolBarCustomizeTest, TheDropMarkFollowsTheDragAndGoesWhenItLeaves)
{
    CKitToolBar& standard = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const CRect save = standard.GetItemRect(2);
    const CPoint over(save.right - 4, save.CenterPoint().y);
    CRect markOver, markAway;
    int indexOver = -2;
    inject::wait(::GetDoubleClickTime() + 1);
    inject::move(CommandList().m_hWnd, {20, 20});
    inject::press();
    for (int i = 1; i <= 6; ++i)
        inject::move(list.m_hWnd, On(list, standard, CPoint(over.x, over.y + 120 * (6 - i) / 6)));
    inject::then([&] {
        markOver = standard.GetDropMark();
        indexOver = standard.GetDropIndex();
        EXPECT_TRUE(save_window_png(frame->m_hWnd, "toolkit-customize-drop-mark.png"));
    });
    inject::move(list.m_hWnd, {60, 60});
    inject::then([&] { markAway = standard.GetDropMark(); });
    inject::key(VK_ESCAPE);
    inject::release();
    Pump();
    // After Save, 6 pixels across its right edge, the bar's height.
    EXPECT_EQ(indexOver, 3);
    EXPECT_EQ(markOver, CRect(save.right - 3, save.top, save.right + 3, save.bottom));
    EXPECT_TRUE(markAway.IsRectEmpty());
    EXPECT_EQ(list.result, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(standard.GetButtonCount(), 12);
}

// Where a drop goes on a vertical bar and on a wrapped floating bar.
TEST_F(ToolBarCustomizeTest, TheDropIndexOfVerticalAndWrappedBars)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_FALSE(edit.IsHorizontal());
    const CRect find = edit.GetItemRect(0);
    const CRect replace = edit.GetItemRect(1);
    CRect mark;
    struct Case {
        const char* name;
        CPoint pt;
        int index;
        int edge;  // the mark's middle along y
    } cases[] = {
        {"upper half of Find", {find.CenterPoint().x, find.top + 2}, 0, find.top},
        {"the exact middle of Find goes before it", {find.CenterPoint().x, find.top + find.Height() / 2}, 0,
         find.top},
        {"lower half of Find", {find.CenterPoint().x, find.bottom - 2}, 1, find.bottom},
        {"lower half of Replace", {replace.CenterPoint().x, replace.bottom - 2}, 2, replace.bottom},
        {"negative co-ordinates count as 0", {-30, -30}, 0, find.top},
        {"below the last button: nowhere", {find.CenterPoint().x, replace.bottom + 30}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edit.FindDropIndex(c.pt, mark), c.index);
        if (c.index < 0) {
            EXPECT_TRUE(mark.IsRectEmpty());
            continue;
        }
        EXPECT_EQ(mark.Height(), 6);
        // Kept inside the client area.
        EXPECT_GE(mark.top, 0);
        CRect client;
        edit.GetClientRect(client);
        EXPECT_EQ(mark.CenterPoint().y, std::clamp(c.edge, int(client.top) + 3, int(client.bottom) - 3));
    }

    // An empty bar takes a drop anywhere, at 0, marked all over.
    bars.push_back(std::make_unique<CKitToolBar>());
    CKitToolBar& empty = *bars.back();
    ASSERT_TRUE(empty.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 42));
    frame->DockControlBar(&empty, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    CRect client;
    empty.GetClientRect(client);
    EXPECT_EQ(empty.FindDropIndex(CPoint(3, 3), mark), 0);
    EXPECT_EQ(mark, client);

    // A floating bar wrapped into rows: the row from y, then x; beyond the
    // last button of a row, after it; below the rows, nowhere.
    CKitToolBar& standard = Dock(IDR_BARS_STANDARD, AFX_IDW_CONTROLBAR_FIRST + 43);
    frame->FloatControlBar(&standard, CPoint(300, 300));
    standard.SizeToolBar(80);
    standard.AdjustLocations();
    std::vector<std::vector<int>> rows;
    int lastTop = -1000;
    for (int i = 0; i < standard.GetButtonCount(); ++i) {
        const CRect r = standard.GetItemRect(i);
        if (r.IsRectEmpty() || standard.GetButtonAt(i)->IsHidden())
            continue;
        if (r.top != lastTop)
            rows.emplace_back();
        lastTop = r.top;
        rows.back().push_back(i);
    }
    ASSERT_GE(rows.size(), 2u);
    const CRect first = standard.GetItemRect(rows[1].front());
    EXPECT_EQ(standard.FindDropIndex(CPoint(first.left + 2, first.CenterPoint().y), mark), rows[1].front());
    const CRect lastOfRow = standard.GetItemRect(rows[0].back());
    EXPECT_EQ(standard.FindDropIndex(CPoint(lastOfRow.right + 20, lastOfRow.CenterPoint().y), mark),
              rows[0].back() + 1);
    EXPECT_EQ(mark.CenterPoint().x, lastOfRow.right);
    const CRect lastRow = standard.GetItemRect(rows.back().front());
    EXPECT_EQ(standard.FindDropIndex(CPoint(lastRow.left, lastRow.bottom + 40), mark), -1);
}

// A combo button's right edge resizes it: the size cursor over the edge of
// the selected button, the new width on release; Esc abandons.
TEST_F(ToolBarCustomizeTest, AComboButtonIsResizedByItsRightEdge)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    auto* pCombo = new CKitToolbarComboBoxButton(ID_BARS_FIND, -1, CBS_DROPDOWN, 120);
    ASSERT_EQ(edit.InsertButton(pCombo, 1), 1);
    edit.AdjustLayout();
    Pump();
    HWND hCombo = pCombo->GetHwnd();
    ASSERT_TRUE(hCombo);
    EXPECT_TRUE(::IsWindowEnabled(hCombo));
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    // Its window is off while customising.
    EXPECT_FALSE(::IsWindowEnabled(hCombo));

    CRect r = edit.GetItemRect(1);
    ASSERT_EQ(r.Width(), 120);
    const CPoint edge(r.right - 3, r.CenterPoint().y);
    inject::click(edit.m_hWnd, r.CenterPoint());
    inject::move(edit.m_hWnd, edge);
    int cursorAtEdge = -1;
    inject::then([&] { cursorAtEdge = cursor_id(); });
    inject::wait(::GetDoubleClickTime() + 1);
    inject::drag(edit.m_hWnd, edge, CPoint(edge.x + 40, edge.y), 4);
    Pump();
    EXPECT_EQ(cursorAtEdge, 0);  // the toolkit's own cursor
    EXPECT_EQ(edit.GetItemRect(1).Width(), 157);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(edit.GetButtonCount(), 3);

    // Esc during the resize: the width stays.
    r = edit.GetItemRect(1);
    inject::wait(::GetDoubleClickTime() + 1);
    inject::move(edit.m_hWnd, CPoint(r.right - 3, r.CenterPoint().y));
    inject::press();
    inject::move(edit.m_hWnd, CPoint(r.right - 60, r.CenterPoint().y));
    inject::key(VK_ESCAPE);
    inject::release();
    Pump();
    EXPECT_EQ(edit.GetItemRect(1).Width(), 157);
    EXPECT_EQ(::GetCapture(), nullptr);

    CKitToolBar::SetCustomizeModeForAll(FALSE);
    EXPECT_TRUE(::IsWindowEnabled(hCombo));
}

// With Alt-drag allowed, Alt held moves a button between bars outside
// customise mode, which is off again afterwards.
TEST_F(ToolBarCustomizeTest, AltDragMovesAButtonOutsideCustomiseMode)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    const CRect find = edit.GetItemRect(0);

    // Not allowed: Alt and a drag is an ordinary press.
    DragButton(format, 0, edit, CPoint(find.left + 2, find.CenterPoint().y), {VK_MENU});
    Pump();
    EXPECT_EQ(edit.GetButtonCount(), 2);
    EXPECT_EQ(format.GetButtonCount(), 7);

    CKitToolBar::EnableAltCustomization(TRUE);
    DragButton(format, 0, edit, CPoint(find.left + 2, find.CenterPoint().y), {VK_MENU});
    Pump();
    CKitToolBar::EnableAltCustomization(FALSE);
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_BOLD, ID_BARS_FIND, ID_BARS_REPLACE}));
    EXPECT_EQ(format.GetButtonCount(), 6);
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
    EXPECT_FALSE(CKitToolBar::IsAltCustomizing());
}

// A command without an image from the command list asks how it should
// look: Cancel drops nothing, OK with text only adds it showing its text.
TEST_F(ToolBarCustomizeTest, ACommandWithoutAnImageAsksForItsLook)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    CommandList().button.CopyFrom(CKitToolbarButton(ID_BARS_STOP, -1, "S&top\tEsc"));
    const CPoint after(edit.GetItemRect(1).right - 2, edit.GetItemRect(1).CenterPoint().y);
    {
        Responder answers;
        answers.press(IDCANCEL).expecting("Button Appearance");
        DropCommand(edit, after);
    }
    EXPECT_EQ(edit.GetButtonCount(), 2);
    {
        Responder answers;
        answers.drive([](HWND dlg) {
            ::SendMessage(::GetDlgItem(dlg, IDC_KIT_APPEAR_TEXT_ONLY), BM_CLICK, 0, 0);
            ::SendMessage(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
        }).expecting("Button Appearance");
        DropCommand(edit, after);
    }
    ASSERT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_REPLACE, ID_BARS_STOP}));
    const CKitToolbarButton* pStop = edit.GetButtonAt(2);
    EXPECT_TRUE(pStop->m_bText);
    EXPECT_FALSE(pStop->m_bImage);
    // The shortcut text stays behind.
    EXPECT_EQ(std::string(pStop->m_strText), "S&top");
}

// While customising, a bar shown or hidden ticks or clears its entry in
// the open sheet's Toolbars list.
std::vector<std::pair<CWnd*, BOOL>> g_checks;
TEST_F(ToolBarCustomizeTest, ShowingAndHidingABarTicksTheSheetsList)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    g_checks.clear();
    KitSetToolbarCheckHook([](CWnd* pBar, BOOL bCheck) { g_checks.emplace_back(pBar, bCheck); });
    frame->ShowControlBar(&edit, FALSE, FALSE);
    Pump();
    EXPECT_TRUE(g_checks.empty());  // not customising

    CKitToolBar::SetCustomizeModeForAll(TRUE);
    frame->ShowControlBar(&edit, TRUE, FALSE);
    Pump();
    inject::click(edit.m_hWnd, edit.GetItemRect(0).CenterPoint());
    Pump();
    ASSERT_EQ(CKitToolBar::GetSelectedToolbar(), &edit);
    frame->ShowControlBar(&edit, FALSE, FALSE);
    Pump();
    KitSetToolbarCheckHook(nullptr);
    EXPECT_EQ(g_checks, (std::vector<std::pair<CWnd*, BOOL>>{{&edit, TRUE}, {&edit, FALSE}}));
    EXPECT_EQ(CKitToolBar::GetSelectedToolbar(), nullptr);
    EXPECT_EQ(edit.GetSelected(), -1);
}

// A combo box dragged to another bar takes its items and its window with
// it; the old window goes with the old button.
TEST_F(ToolBarCustomizeTest, AComboBoxMovesToAnotherBarWithItsWindowAndItems)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar& format = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40, AFX_IDW_DOCKBAR_BOTTOM);
    auto* pCombo = new CKitToolbarComboBoxButton(ID_BARS_HOME, -1, CBS_DROPDOWNLIST, 90);
    ASSERT_EQ(edit.InsertButton(pCombo, 1), 1);
    pCombo->AddItem("public");
    pCombo->AddItem("sales");
    pCombo->SelectItem(1);
    edit.AdjustLayout();
    Pump();
    const HWND hOld = pCombo->GetHwnd();
    ASSERT_TRUE(::IsWindow(hOld));
    CKitToolBar::SetCustomizeModeForAll(TRUE);

    const CRect bold = format.GetItemRect(0);
    DragButton(edit, 1, format, CPoint(bold.left + 2, bold.CenterPoint().y));
    Pump();
    EXPECT_EQ(Ids(edit), (std::vector<UINT>{ID_BARS_FIND, ID_BARS_REPLACE}));
    auto* pMoved = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, format.GetButtonAt(0));
    ASSERT_NE(pMoved, nullptr);
    EXPECT_FALSE(::IsWindow(hOld));
    ASSERT_TRUE(::IsWindow(pMoved->GetHwnd()));
    EXPECT_EQ(::GetParent(pMoved->GetHwnd()), format.m_hWnd);
    EXPECT_EQ(pMoved->GetCount(), 2);
    EXPECT_EQ(std::string(pMoved->GetItem(1)), "sales");
    EXPECT_EQ(pMoved->Rect().Width(), 90);
    CKitToolBar::SetCustomizeModeForAll(FALSE);
    EXPECT_TRUE(::IsWindowEnabled(pMoved->GetHwnd()));
}

// A new menu asks for its text and goes where the selection is, selected;
// cancelled, nothing is added.
TEST_F(ToolBarCustomizeTest, ANewMenuGoesBeforeTheSelectedButton)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    inject::click(edit.m_hWnd, edit.GetItemRect(1).CenterPoint());
    Pump();
    ASSERT_EQ(edit.GetSelected(), 1);
    {
        Responder answers;
        answers.press(IDCANCEL).expecting("Button Appearance");
        edit.SendMessage(WM_COMMAND, ID_KIT_TOOLBAR_NEW_MENU);
        Pump();
    }
    EXPECT_EQ(edit.GetButtonCount(), 2);
    {
        Responder answers;
        answers.drive([](HWND dlg) {
            ::SetDlgItemText(dlg, IDC_KIT_APPEAR_TEXT, "&Tables");
            ::SendMessage(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
        }).expecting("Button Appearance");
        edit.SendMessage(WM_COMMAND, ID_KIT_TOOLBAR_NEW_MENU);
        Pump();
    }
    ASSERT_EQ(edit.GetButtonCount(), 3);
    auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, edit.GetButtonAt(1));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(std::string(pMenu->m_strText), "&Tables");
    EXPECT_TRUE(pMenu->m_bText);
    EXPECT_EQ(edit.GetSelected(), 1);
    EXPECT_EQ(edit.GetButtonAt(2)->m_nID, UINT(ID_BARS_REPLACE));
}

// A menu title clicked while customising opens its menu for editing; a
// second click closes it. Dragged, it moves like any button.
TEST_F(ToolBarCustomizeTest, AMenuTitleOpensOnAClickAndMovesByADrag)
{
    frame->DestroyWindow();
    Pump();
    auto* gallery = new CBarsGallery;
    frame = gallery;
    ASSERT_TRUE(gallery->CreateGallery(10, 10));
    Pump();
    CKitMenuBar& menuBar = gallery->MenuBar();
    ASSERT_GE(menuBar.GetButtonCount(), 3);
    CKitToolBar::SetCustomizeModeForAll(TRUE);

    inject::click(menuBar.m_hWnd, menuBar.GetItemRect(1).CenterPoint());
    Pump();
    int iOpen = -1;
    EXPECT_NE(menuBar.GetDroppedDownMenu(&iOpen), nullptr);
    EXPECT_EQ(iOpen, 1);
    EXPECT_EQ(menuBar.GetSelected(), 1);
    inject::wait(::GetDoubleClickTime() + 1);
    inject::click(menuBar.m_hWnd, menuBar.GetItemRect(1).CenterPoint());
    Pump();
    EXPECT_EQ(menuBar.GetDroppedDownMenu(), nullptr);

    // A toolbar button dropped into the open menu becomes one of its items.
    inject::wait(::GetDoubleClickTime() + 1);
    inject::click(menuBar.m_hWnd, menuBar.GetItemRect(0).CenterPoint());
    Pump();
    CKitToolbarMenuButton* pFile = menuBar.GetDroppedDownMenu();
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    CKitPopupMenuBar* pItems = pFile->GetPopupMenu()->GetMenuBar();
    const int nItems = pItems->GetButtonCount();
    const CRect firstItem = pItems->GetItemRect(0);
    CKitToolBar& standard = gallery->Bar(0);
    DragButton(standard, standard.CommandToIndex(ID_BARS_PRINT), *pItems,
               CPoint(firstItem.CenterPoint().x, firstItem.top + 2));
    Pump();
    ASSERT_NE(menuBar.GetDroppedDownMenu(), nullptr);
    EXPECT_EQ(pItems->GetButtonCount(), nItems + 1);
    EXPECT_EQ(pItems->GetButtonAt(0)->m_nID, UINT(ID_BARS_PRINT));
    menuBar.GetDroppedDownMenu()->OnCancelMode();
    Pump();

    // The first title dragged after the third.
    const CString first = menuBar.GetButtonAt(0)->m_strText;
    const CRect third = menuBar.GetItemRect(2);
    DragButton(menuBar, 0, menuBar, CPoint(third.right - 2, third.CenterPoint().y));
    Pump();
    EXPECT_EQ(std::string(menuBar.GetButtonAt(2)->m_strText), std::string(first));
    EXPECT_EQ(menuBar.GetDroppedDownMenu(), nullptr);
}

// The selected button of a customised bar is framed, a combo or edit box
// with its window as much as a plain button.
TEST_F(ToolBarCustomizeTest, TheSelectedButtonIsFramed)
{
    CKitToolBar& edit = Dock(IDR_BARS_EDIT, AFX_IDW_TOOLBAR);
    auto* pCombo = new CKitToolbarComboBoxButton(ID_BARS_HOME, -1, CBS_DROPDOWN, 100);
    auto* pEdit = new CKitToolbarEditBoxButton(ID_BARS_REFRESH, -1, ES_AUTOHSCROLL, 80);
    ASSERT_EQ(edit.InsertButton(pCombo, 1), 1);
    ASSERT_EQ(edit.InsertButton(pEdit, 2), 2);
    pCombo->AddItem("first");
    edit.AdjustLayout();
    Pump();
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    const COLORREF frameColour = ::GetSysColor(COLOR_BTNTEXT);
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        inject::wait(::GetDoubleClickTime() + 1);
        inject::click(edit.m_hWnd, edit.GetItemRect(i).CenterPoint());
        Pump();
        ASSERT_EQ(edit.GetSelected(), i);
        const CRect r = edit.GetItemRect(i);
        if (i == 2)
            EXPECT_TRUE(save_window_png(frame->m_hWnd, "toolkit-customize-selected-edit.png"));
        for (CPoint pt : {CPoint(r.left, r.top), CPoint(r.right - 1, r.CenterPoint().y),
                          CPoint(r.CenterPoint().x, r.bottom - 1)})
            EXPECT_EQ(window_pixel(edit.m_hWnd, pt), frameColour) << pt.x << "," << pt.y;
        // The boxes, though their windows are off, keep the look of a box
        // to type in.
        if (i > 0)
            EXPECT_EQ(window_pixel(edit.m_hWnd, r.CenterPoint()), ::GetSysColor(COLOR_WINDOW));
    }
}

// On screen: the bars gallery customised, a button dragged by the pointer
// from the standard bar onto the edit bar moves there.
TEST(CustomizeScreenRun, AButtonMovesBetweenTwoToolbarsUnderThePointer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (std::getenv("OSTREL_REQUIRE_SCREEN"))
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "toolkit-customize-on-screen.png";
    win::testing::ChildProcess program(
        {BARS_GALLERY_PROGRAM},
        x.programEnvironment({"GALLERY_CUSTOMIZE=1", "GALLERY_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}),
        true);
    ASSERT_TRUE(program.started());
    std::map<UINT, CPoint> centre;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "button") {
                UINT id;
                long cx, cy;
                in >> id >> cx >> cy;
                centre[id] = CPoint(int(cx), int(cy));
            }
        });
    ASSERT_TRUE(ready) << "the bars gallery did not come up on " << x.display();
    ASSERT_TRUE(centre.count(ID_BARS_PRINT) && centre.count(ID_BARS_FIND));
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };

    // Print, onto the left half of Find.
    const CPoint from = centre[ID_BARS_PRINT];
    const CPoint to(centre[ID_BARS_FIND].x - 6, centre[ID_BARS_FIND].y);
    EXPECT_TRUE(x.moveTo(from.x, from.y, 250));
    tool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step)
        EXPECT_TRUE(x.moveTo(from.x + (to.x - from.x) * step / 8,
                             from.y + (to.y - from.y) * step / 8 + (step < 8 ? 12 : 0), 250));
    tool({"mouseup", "1"});
    tool({"sleep", "0.3"});

    tool({"key", "alt+F4"});
    std::map<int, std::string> buttons;
    while (buttons.size() < 5 && program.readLineStartingWith("buttons", line, 10000)) {
        std::istringstream in(line);
        std::string word;
        int i;
        in >> word >> i;
        std::getline(in, buttons[i]);
    }
    auto ids = [](std::vector<UINT> v) {
        std::string s;
        for (UINT id : v)
            s += " " + std::to_string(id);
        return s;
    };
    EXPECT_EQ(buttons[0], ids({ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, 0, ID_BARS_CUT, ID_BARS_COPY, ID_BARS_PASTE,
                               0, ID_BARS_UNDO, ID_BARS_REDO}));
    EXPECT_EQ(buttons[1], ids({ID_BARS_PRINT, ID_BARS_FIND, ID_BARS_REPLACE}));
    EXPECT_EQ(program.wait(15000), 0);
}

} // namespace
