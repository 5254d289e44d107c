// The drop-down toolbar button and the chevron's popup, driven through the
// real queue on the stopped clock: a click before the hold time runs the
// default command, a hold drops the small toolbar under (or beside) the
// button, a command picked there becomes the default; the stored record
// finds its toolbar again; the mouse-leave emulation; the chevron's items.
#include "KitTest.h"

#include "kit/CustomizeButton.h"
#include "kit/DropDownFrame.h"
#include "kit/DropDownToolbarButton.h"
#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"
#include "res/BarsIds.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <map>
#include <sstream>
#include <string>
#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

// A frame that counts the commands it receives.
class CCountingFrame : public CFrameWnd {
public:
    std::map<UINT, int> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nID >= ID_BARS_NEW && nID <= ID_BARS_HELP) {
            if (nCode == int(CN_UPDATE_COMMAND_UI)) {
                static_cast<CCmdUI*>(pExtra)->Enable(nID != ID_BARS_RIGHT);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (!pInfo)
                    ++commands[nID];
                return TRUE;
            }
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

class DropDownButtonTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        stop_clock();
        frame = new CCountingFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Drop", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 810, 510)));
        AfxGetApp()->m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // The toolbar that drops: hidden, with its own images.
        ASSERT_TRUE(formats.Create(frame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 40));
        ASSERT_TRUE(formats.LoadToolBar(IDR_BARS_FORMAT));
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        run_clock();
        bar.reset();
        CKitToolBar::ReleaseSharedResources();
        KitTest::TearDown();
    }

    // A docked bar of the standard buttons with the drop-down button after
    // them; on the left edge when `vertical`.
    CKitDropDownToolbarButton* DockWithDropDown(BOOL vertical = FALSE)
    {
        bar = std::make_unique<CKitToolBar>();
        const DWORD side = vertical ? CBRS_LEFT : CBRS_TOP;
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | side | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR));
        EXPECT_TRUE(bar->LoadToolBar(IDR_BARS_STANDARD));
        CKitDropDownToolbarButton button("Alignment", &formats);
        button.SetDefaultCommand(ID_BARS_ITALIC);
        const int index = bar->InsertButton(button);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar.get(), vertical ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        Pump();
        return DYNAMIC_DOWNCAST(CKitDropDownToolbarButton, bar->GetButtonAt(index));
    }

    CPoint ButtonCentre(const CKitToolbarButton* pButton) const { return pButton->Rect().CenterPoint(); }

    CCountingFrame* frame = nullptr;
    CKitDropDownToolBar formats;
    std::unique_ptr<CKitToolBar> bar;
};

TEST_F(DropDownButtonTest, TheDefaultCommandTakesItsImageFromTheDroppedToolbar)
{
    CKitDropDownToolbarButton button("Alignment", &formats);
    // The format bar: bold, italic, underline, separator, left, centre, right.
    const std::pair<UINT, int> cases[] = {
        {ID_BARS_BOLD, 0}, {ID_BARS_UNDERLINE, 2}, {ID_BARS_LEFT, 3}, {ID_BARS_RIGHT, 5}, {ID_BARS_HELP, 0}};
    for (const auto& [cmd, image] : cases) {
        button.SetDefaultCommand(cmd);
        EXPECT_EQ(button.m_nID, cmd);
        EXPECT_EQ(button.GetDefaultImage(), image) << cmd;
    }
    EXPECT_TRUE(button.m_bLocked);
}

TEST_F(DropDownButtonTest, AReleaseBeforeTheHoldTimeRunsTheDefaultCommandAndAHoldDrops)
{
    CKitDropDownToolbarButton* pDrop = DockWithDropDown();
    ASSERT_NE(pDrop, nullptr);
    const CPoint centre = ButtonCentre(pDrop);

    // Released at 499 ms: the default command, no frame, no timer left.
    inject::move(bar->GetSafeHwnd(), centre);
    inject::press();
    Pump();
    EXPECT_TRUE(pDrop->IsTimerRunning());
    advance(CKitDropDownToolbarButton::kHoldMs - 1);
    inject::release();
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_ITALIC], 1);
    EXPECT_FALSE(pDrop->IsTimerRunning());
    advance(1000);
    EXPECT_EQ(pDrop->GetDropDownFrame(), nullptr);

    // Held for 500 ms: the frame opens under the button, its left edge one
    // pixel left of the button's, holding the format bar's buttons.
    inject::press();
    Pump();
    advance(CKitDropDownToolbarButton::kHoldMs);
    CKitDropDownFrame* pFrame = pDrop->GetDropDownFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pDrop->IsDroppedDown());
    CRect rectButton = pDrop->Rect();
    bar->ClientToScreen(rectButton);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFrame.TopLeft(), CPoint(rectButton.left - 1, rectButton.bottom));
    EXPECT_EQ(pFrame->GetToolBar().GetButtonCount(), formats.GetButtonCount());
    desk->screenshot("dropdown-open.png");

    // Released over a disabled button: nothing runs, the frame stays.
    CKitDropDownToolBar& dropped = pFrame->GetToolBar();
    AfxGetApp()->OnIdle(0);
    const CRect rectRight = dropped.GetButtonAt(dropped.CommandToIndex(ID_BARS_RIGHT))->Rect();
    inject::move(dropped.GetSafeHwnd(), rectRight.CenterPoint());
    inject::release();
    Pump();
    ASSERT_EQ(pDrop->GetDropDownFrame(), pFrame);

    // Released over "underline": it runs and becomes the default.
    const CRect rectUnderline = dropped.GetButtonAt(dropped.CommandToIndex(ID_BARS_UNDERLINE))->Rect();
    inject::press();
    inject::move(dropped.GetSafeHwnd(), rectUnderline.CenterPoint());
    inject::release();
    Pump();
    EXPECT_EQ(pDrop->GetDropDownFrame(), nullptr);
    EXPECT_EQ(frame->commands[ID_BARS_UNDERLINE], 1);
    EXPECT_EQ(frame->commands[ID_BARS_ITALIC], 1);
    EXPECT_EQ(pDrop->m_nID, UINT(ID_BARS_UNDERLINE));
    EXPECT_EQ(pDrop->GetDefaultImage(), 2);
    EXPECT_EQ(pDrop->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_EQ(bar->GetPressed(), -1);
}

TEST_F(DropDownButtonTest, AReleaseOffTheButtonStopsTheHoldAndAVerticalBarDropsBeside)
{
    CKitDropDownToolbarButton* pDrop = DockWithDropDown(TRUE);
    ASSERT_NE(pDrop, nullptr);
    const CPoint centre = ButtonCentre(pDrop);
    inject::move(bar->GetSafeHwnd(), centre);
    inject::press();
    inject::move(bar->GetSafeHwnd(), CPoint(centre.x, centre.y - 200));
    inject::release();
    Pump();
    EXPECT_FALSE(pDrop->IsTimerRunning());
    advance(1000);
    EXPECT_EQ(pDrop->GetDropDownFrame(), nullptr);
    EXPECT_TRUE(frame->commands.empty());

    inject::move(bar->GetSafeHwnd(), centre);
    inject::press();
    Pump();
    advance(CKitDropDownToolbarButton::kHoldMs);
    CKitDropDownFrame* pFrame = pDrop->GetDropDownFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectButton = pDrop->Rect();
    bar->ClientToScreen(rectButton);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFrame.TopLeft(), CPoint(rectButton.right + 1, rectButton.top));
    // Released outside the dropped bar: the frame closes, nothing runs.
    inject::move(bar->GetSafeHwnd(), CPoint(centre.x, centre.y + 150));
    inject::release();
    Pump();
    EXPECT_EQ(pDrop->GetDropDownFrame(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(DropDownButtonTest, TheRecordFindsItsToolbarAgainAndAMissingOneNeverDrops)
{
    CKitDropDownToolbarButton* pDrop = DockWithDropDown();
    ASSERT_NE(pDrop, nullptr);
    pDrop->SetDefaultCommand(ID_BARS_CENTER);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pDrop->Serialize(ar);
    }
    const auto Load = [&file] {
        auto button = std::make_unique<CKitDropDownToolbarButton>();
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        button->Serialize(ar);
        return button;
    };
    auto loaded = Load();
    EXPECT_EQ(loaded->GetDropDownToolBar(), &formats);
    EXPECT_EQ(loaded->GetName(), CString("Alignment"));
    EXPECT_EQ(loaded->m_nID, UINT(ID_BARS_CENTER));
    EXPECT_EQ(loaded->GetDefaultImage(), 4);

    // Its toolbar gone, the stored button has none and never drops.
    formats.DestroyWindow();
    formats.RemoveAllButtons();
    CKitToolBar::GetAllToolbars().RemoveAt(CKitToolBar::GetAllToolbars().Find(&formats));
    auto orphan = Load();
    EXPECT_EQ(orphan->GetDropDownToolBar(), nullptr);
    orphan->OnChangeParentWnd(bar.get());
    EXPECT_FALSE(orphan->DropDownToolbar(bar.get()));
    CKitToolBar::GetAllToolbars().AddTail(&formats);
}

TEST_F(DropDownButtonTest, LargeIconsWidenTheArrowRoom)
{
    CKitDropDownToolbarButton button("Alignment", &formats);
    button.SetDefaultCommand(ID_BARS_BOLD);
    CKitToolbarButton plain(ID_BARS_BOLD, 0);
    CClientDC dc(frame);
    const CSize sizeDefault(23, 22);
    const int cxPlain = plain.OnCalculateSize(&dc, sizeDefault, TRUE).cx;
    EXPECT_EQ(button.OnCalculateSize(&dc, sizeDefault, TRUE).cx, cxPlain + 4);
    CKitToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(button.OnCalculateSize(&dc, sizeDefault, TRUE).cx, cxPlain + 9);
    CKitToolBar::SetLargeIcons(FALSE);

    // Without a command yet, the dropped toolbar's first button gives it.
    CKitDropDownToolbarButton fresh("Alignment", &formats);
    fresh.OnCalculateSize(&dc, sizeDefault, TRUE);
    EXPECT_EQ(fresh.m_nID, UINT(ID_BARS_BOLD));
}

TEST_F(DropDownButtonTest, TheMouseLeaveEmulationPostsOnceTheCursorHasLeft)
{
    CWnd* pView = frame;
    CRect client;
    pView->GetClientRect(client);
    inject::move(pView->GetSafeHwnd(), client.CenterPoint());
    Pump();
    MessageLog log(pView->GetSafeHwnd());

    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = pView->GetSafeHwnd();
    ASSERT_TRUE(KitTrackMouseEventEmulation(&tme));
    advance(300);
    EXPECT_TRUE(log.messages({WM_MOUSELEAVE}).empty());
    inject::move(CPoint(1200, 900));
    Pump();
    advance(100);
    EXPECT_EQ(log.messages({WM_MOUSELEAVE}).size(), 1u);
    advance(300);  // the poll has stopped
    EXPECT_EQ(log.messages({WM_MOUSELEAVE}).size(), 1u);

    // Refused: too short, not a leave request, no window.
    TRACKMOUSEEVENT bad = tme;
    bad.cbSize = 8;
    EXPECT_FALSE(KitTrackMouseEventEmulation(&bad));
    bad = tme;
    bad.dwFlags = TME_HOVER;
    EXPECT_FALSE(KitTrackMouseEventEmulation(&bad));
    bad = tme;
    bad.hwndTrack = nullptr;
    EXPECT_FALSE(KitTrackMouseEventEmulation(&bad));
}

// The chevron's popup items: id, text, image.
struct Item {
    UINT id;
    CString text;
    int image;
};

std::vector<Item> Items(CKitPopupMenu& menu)
{
    std::vector<Item> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CKitToolbarMenuButton* pItem = menu.GetMenuItem(i);
        if (!pItem) {
            items.push_back({0, "-", -1});
            continue;
        }
        items.push_back({pItem->IsSeparator() ? 0u : pItem->m_nID, pItem->IsSeparator() ? CString("-") : pItem->m_strText,
                         pItem->GetImage()});
    }
    return items;
}

TEST_F(DropDownButtonTest, TheChevronListsItsHiddenButtonsThenTheCustomiseItem)
{
    bar = std::make_unique<CKitToolBar>();
    ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar->LoadToolBar(IDR_BARS_STANDARD));
    ASSERT_TRUE(bar->SetCustomizeButton(TRUE, 45000, "&Customize..."));
    CCustomizeButton* pChevron = bar->GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);

    // Hidden: a leading separator, "Save" (no text: its short name), a
    // menu button with its items, a separator, "Undo" with a text.
    CKitToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    CKitToolbarButton* pSave = bar->GetButtonAt(bar->CommandToIndex(ID_BARS_SAVE));
    CKitToolbarButton* pUndo = bar->GetButtonAt(bar->CommandToIndex(ID_BARS_UNDO));
    pUndo->m_strText = "&Undo";
    CKitToolbarMenuButton menuButton(ID_BARS_HELP, nullptr, -1, "&Help");
    CObList& hidden = pChevron->GetInvisibleButtons();
    hidden.RemoveAll();
    hidden.AddTail(&separator);
    hidden.AddTail(pSave);
    hidden.AddTail(&menuButton);
    hidden.AddTail(&separator);
    hidden.AddTail(pUndo);

    std::unique_ptr<CKitPopupMenu> popup(pChevron->CreatePopupMenu());
    const std::vector<Item> items = Items(*popup);
    ASSERT_EQ(items.size(), 6u);
    const Item expected[] = {{ID_BARS_SAVE, "Save", pSave->GetImage()},
                             {ID_BARS_HELP, "&Help", -1},
                             {0, "-", -1},
                             {ID_BARS_UNDO, "&Undo", pUndo->GetImage()},
                             {0, "-", -1},
                             {45000, "&Customize...", -1}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, expected[i].id) << i;
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].image, expected[i].image) << i;
    }
    EXPECT_EQ(popup->GetMessageWnd(), frame);

    // Nothing hidden: only the customise item, without a separator.
    hidden.RemoveAll();
    std::unique_ptr<CKitPopupMenu> bare(pChevron->CreatePopupMenu());
    ASSERT_EQ(bare->GetMenuItemCount(), 1);
    EXPECT_EQ(bare->GetMenuItem(0)->m_nID, 45000u);
}

} // namespace

namespace {

// On an X server: the drop-down button held drops its toolbar under it, the
// command released on there runs and becomes the button's default, and a
// plain click runs that default.
TEST(DropDownScreenRun, HoldPickAndClick)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({DROPDOWN_PROGRAM},
                                       x.programEnvironment({"DROPDOWN_SCREENSHOT=toolkit-dropdown-on-screen.png",
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::string line;
    CPoint button;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "button") {
                long cx, cy;
                in >> cx >> cy;
                button = CPoint(int(cx), int(cy));
            }
        });
    ASSERT_TRUE(ready) << "no frame on " << x.display();
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto at = [&](CPoint p) { EXPECT_TRUE(x.moveTo(p.x, p.y, 250)); };

    at(button);
    tool({"mousedown", "1"});
    tool({"sleep", "0.9"});
    ASSERT_TRUE(program.readLineStartingWith("frame", line, 10000)) << "the toolbar did not drop";
    long l, t, r, b;
    std::istringstream(line.substr(6)) >> l >> t >> r >> b;
    EXPECT_GT(t, button.y) << line;
    std::map<UINT, CPoint> items;
    while (items.size() < 6 && program.readLineStartingWith("item", line, 5000)) {
        std::istringstream in(line.substr(5));
        UINT id;
        long cx, cy;
        in >> id >> cx >> cy;
        items[id] = CPoint(int(cx), int(cy));
    }
    ASSERT_TRUE(items.count(ID_BARS_UNDERLINE));
    at(items[ID_BARS_UNDERLINE]);
    tool({"mouseup", "1"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_UNDERLINE));

    // A plain click now runs the new default.
    at(button);
    tool({"click", "1"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_UNDERLINE));

    tool({"key", "alt+F4"});
    EXPECT_EQ(program.wait(15000), 0);
}

} // namespace
