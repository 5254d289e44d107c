// Toolbars in a docking frame, driven through the real queue: loading from
// TOOLBAR resources, clicks and their commands, the update-UI of buttons at
// idle, hot tracking, mnemonics, the button list's rules and the layout.
#include "KitTest.h"

#include "kit/CommandManager.h"
#include "kit/Registry.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"
#include "res/BarsIds.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

// A frame that counts its commands and answers the update-UI of a few.
class CBarsFrame : public CFrameWnd {
public:
    std::map<UINT, int> commands;
    BOOL bPasteEnabled = FALSE;
    BOOL bBold = FALSE;
    std::vector<std::pair<WPARAM, LPARAM>> popupMenus;
    std::vector<WPARAM> resets;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KITTOOLBAR_POPUPMENU) {
            popupMenus.emplace_back(wParam, lParam);
            return 0;
        }
        if (message == KITTOOLBAR_RESETTOOLBAR)
            resets.push_back(wParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nID >= ID_BARS_NEW && nID <= ID_BARS_HELP) {
            if (nCode == int(CN_UPDATE_COMMAND_UI)) {
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                if (nID == ID_BARS_PASTE)
                    pCmdUI->Enable(bPasteEnabled);
                else if (nID == ID_BARS_BOLD)
                    pCmdUI->SetCheck(bBold ? 1 : 0);
                else
                    pCmdUI->Enable(TRUE);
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

class ToolBarTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        frame = new CBarsFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 810, 510)));
        AfxGetApp()->m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();  // deletes the frame
        Pump();
        bars.clear();
        CKitToolBar::ReleaseSharedResources();
        KitTest::TearDown();
    }

    // A toolbar of the frame loaded from a resource and docked at the top.
    void Dock(CKitToolBar& bar, UINT uiResID, UINT nID)
    {
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC, nID));
        ASSERT_TRUE(bar.LoadToolBar(uiResID));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        Pump();
    }
    static void Idle() { AfxGetApp()->OnIdle(0); }
    static CPoint Centre(const CKitToolBar& bar, UINT nID)
    {
        return bar.GetButtonAt(bar.CommandToIndex(nID))->Rect().CenterPoint();
    }

    // A toolbar object that outlives the frame's dock bars.
    CKitToolBar& NewBar()
    {
        bars.push_back(std::make_unique<CKitToolBar>());
        return *bars.back();
    }

    CBarsFrame* frame = nullptr;
    std::vector<std::unique_ptr<CKitToolBar>> bars;
};

TEST_F(ToolBarTest, LoadsButtonsImagesAndSizesFromTheResource)
{
    CKitToolBar& standard = NewBar();
    CKitToolBar& format = NewBar();
    Dock(standard, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    Dock(format, IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);

    // 16 x 16 images: buttons of 22 x 22 for every bar that is not locked.
    EXPECT_EQ(CKitToolBar::GetButtonSize(), CSize(22, 22));
    EXPECT_EQ(CKitToolBar::GetImageSize(), CSize(16, 16));
    ASSERT_EQ(standard.GetButtonCount(), 12);
    EXPECT_EQ(standard.GetResourceID(), UINT(IDR_BARS_STANDARD));
    EXPECT_EQ(standard.GetOrigButtons().GetCount(), 12);

    // Images in item order, separators skipped; the second bar's images
    // follow the first's in the shared strip.
    const std::vector<std::pair<UINT, int>> images = {
        {ID_BARS_NEW, 0}, {ID_BARS_SAVE, 2}, {ID_BARS_CUT, 3}, {ID_BARS_UNDO, 6}, {ID_BARS_PRINT, 8},
        {ID_BARS_BOLD, 9}, {ID_BARS_LEFT, 12}, {ID_BARS_RIGHT, 14}};
    for (const auto& [id, image] : images) {
        EXPECT_EQ(CKitToolBar::GetDefaultImage(id), image) << id;
        const CKitToolBar& bar = id >= ID_BARS_BOLD ? format : standard;
        EXPECT_EQ(bar.GetButtonAt(bar.CommandToIndex(id))->GetImage(), image) << id;
    }
    EXPECT_EQ(CKitToolBar::GetSharedImages().GetCount(), 15);
    EXPECT_TRUE(standard.GetButtonAt(3)->IsSeparator());

    // A second bar of the same resource shows the same images: the strip
    // keeps the bitmap once and the command images stay where they are.
    CKitToolBar& again = NewBar();
    Dock(again, IDR_BARS_STANDARD, AFX_IDW_CONTROLBAR_FIRST + 41);
    EXPECT_EQ(CKitToolBar::GetSharedImages().GetCount(), 15);
    for (const auto& [id, image] : images) {
        EXPECT_EQ(CKitToolBar::GetDefaultImage(id), image) << id;
        if (id < ID_BARS_BOLD)
            EXPECT_EQ(again.GetButtonAt(again.CommandToIndex(id))->GetImage(), image) << id;
    }

    // The compatibility answers.
    EXPECT_EQ(standard.SendMessage(TB_BUTTONCOUNT), 12);
    CRect rect;
    standard.SendMessage(TB_GETITEMRECT, 1, LPARAM(&rect));
    EXPECT_EQ(rect, standard.GetItemRect(1));
    EXPECT_EQ(rect.Size(), CSize(22, 22));
}

namespace {

// What a button shows: how many of its pixels are coloured (not grey), and
// the darkest grey among the others (255 when none).
struct ButtonPixels {
    int coloured = 0;
    int darkestGrey = 255;
};

ButtonPixels PixelsOf(const CKitToolBar& bar, int index)
{
    ButtonPixels pixels;
    const CRect rect = bar.GetItemRect(index);
    for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
        for (int x = rect.left + 2; x < rect.right - 2; ++x) {
            const COLORREF c = window_pixel(bar.GetSafeHwnd(), {x, y});
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 24)
                ++pixels.coloured;
            else
                pixels.darkestGrey = std::min(pixels.darkestGrey, std::min({r, g, b}));
        }
    return pixels;
}

} // namespace

// A locked bar keeps its images of every kind in strips of its own: cold
// (grey) images for the buttons that are not hot, its disabled images for
// a disabled button, its large images while large icons are on.
TEST_F(ToolBarTest, ALockedBarDrawsFromItsOwnColdDisabledAndLargeStrips)
{
    CKitToolBar& standard = NewBar();
    Dock(standard, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    const int nShared = CKitToolBar::GetSharedImages().GetCount();

    CKitToolBar& bar = NewBar();
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 42));
    CKitToolBarBitmapIds ids;
    ids.ids[CKitToolBar::ImagesCold] = IDB_BARS_LOCKED_COLD;
    ids.ids[CKitToolBar::ImagesDisabled] = IDB_BARS_LOCKED_DISABLED;
    ids.ids[CKitToolBar::ImagesLarge] = IDB_BARS_LOCKED_LARGE;
    ids.ids[CKitToolBar::ImagesMenu] = IDB_BARS_LOCKED_COLD;
    ids.ids[CKitToolBar::ImagesMenuDisabled] = IDB_BARS_LOCKED_DISABLED;
    ASSERT_TRUE(bar.LoadToolBarEx(IDR_BARS_LOCKED, ids, TRUE));
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();

    // The bar's own strips, the large one at twice the size; the shared
    // strips and the command images are left alone.
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesMain).GetCount(), 3);
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesCold).GetCount(), 3);
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesDisabled).GetCount(), 3);
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesLarge).GetCount(), 3);
    EXPECT_EQ(CSize(bar.GetStrip(CKitToolBar::ImagesLarge).GetImageSize()), CSize(32, 32));
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesMenu).GetCount(), 3);
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesMenuDisabled).GetCount(), 3);
    EXPECT_EQ(bar.GetStrip(CKitToolBar::ImagesLargeCold).GetCount(), 0);
    EXPECT_EQ(CKitToolBar::GetSharedStrip(CKitToolBar::ImagesMenu).GetCount(), 0);
    EXPECT_EQ(CKitToolBar::GetSharedImages().GetCount(), nShared);
    EXPECT_EQ(CKitToolBar::GetSharedStrip(CKitToolBar::ImagesCold).GetCount(), 0);
    EXPECT_EQ(CKitToolBar::GetDefaultImage(ID_BARS_STOP), -1);

    // Cold: every button grey; the hot one in its colours.
    const int iStop = bar.CommandToIndex(ID_BARS_STOP);
    const int iBack = bar.CommandToIndex(ID_BARS_BACK);
    bar.RedrawWindow();
    Pump();
    EXPECT_EQ(PixelsOf(bar, iStop).coloured, 0);
    EXPECT_EQ(PixelsOf(bar, iBack).coloured, 0);
    bar.SetHot(iStop);
    bar.RedrawWindow();
    Pump();
    EXPECT_GT(PixelsOf(bar, iStop).coloured, 20);
    EXPECT_EQ(PixelsOf(bar, iBack).coloured, 0);
    EXPECT_TRUE(save_window_png(bar.GetSafeHwnd(), "toolkit-locked-bar.png", true));

    // Disabled: the bar's pale images as they are, not greyed again (the
    // greying draws dark shadows).
    bar.SetHot(-1);
    bar.SetButtonStyle(iBack, TBBS_DISABLED);
    bar.RedrawWindow();
    Pump();
    const ButtonPixels disabled = PixelsOf(bar, iBack);
    EXPECT_EQ(disabled.coloured, 0);
    EXPECT_GT(disabled.darkestGrey, 150);
    // A bar without disabled images greys its main image.
    CKitToolBar& plain = NewBar();
    ASSERT_TRUE(plain.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 43));
    ASSERT_TRUE(plain.LoadToolBar(IDR_BARS_LOCKED, 0, 0, TRUE));
    frame->DockControlBar(&plain, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    plain.SetButtonStyle(plain.CommandToIndex(ID_BARS_BACK), TBBS_DISABLED);
    plain.RedrawWindow();
    Pump();
    EXPECT_LT(PixelsOf(plain, plain.CommandToIndex(ID_BARS_BACK)).darkestGrey, 150);

    // Large icons: twice the buttons, and the hot one shows a 32 x 32 image.
    CKitToolBar::SetLargeIcons(TRUE);
    frame->RecalcLayout();
    bar.SetHot(iStop);
    bar.RedrawWindow();
    Pump();
    EXPECT_EQ(bar.GetItemRect(iStop).Height(), 2 * 22);
    EXPECT_GT(PixelsOf(bar, iStop).coloured, 16 * 16);
    EXPECT_TRUE(save_window_png(bar.GetSafeHwnd(), "toolkit-locked-bar-large.png", true));
    CKitToolBar::SetLargeIcons(FALSE);
}

// Bars that are not locked share the strips of every kind: a bar's cold
// images join the shared cold strip at the numbers its main images have,
// and bars without cold images keep showing their own images.
TEST_F(ToolBarTest, SharedStripsOfOtherKindsKeepTheMainStripsNumbering)
{
    CKitToolBar& standard = NewBar();
    Dock(standard, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    auto colouredOf = [](const CKitToolBar& bar) {
        int n = 0;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            if (!bar.GetButtonAt(i)->IsSeparator())
                n += PixelsOf(bar, i).coloured;
        return n;
    };
    standard.RedrawWindow();
    Pump();
    const int nStandardColoured = colouredOf(standard);
    ASSERT_GT(nStandardColoured, 0);

    CKitToolBar& cold = NewBar();
    ASSERT_TRUE(cold.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 42));
    CKitToolBarBitmapIds ids;
    ids.ids[CKitToolBar::ImagesCold] = IDB_BARS_LOCKED_COLD;
    ASSERT_TRUE(cold.LoadToolBarEx(IDR_BARS_LOCKED, ids, FALSE));
    frame->DockControlBar(&cold, AFX_IDW_DOCKBAR_TOP);
    CKitToolBar& format = NewBar();
    Dock(format, IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 43);

    const CKitImageStrip& shared = CKitToolBar::GetSharedStrip(CKitToolBar::ImagesCold);
    const int iStop = cold.CommandToIndex(ID_BARS_STOP);
    EXPECT_EQ(shared.GetResourceOffset(IDB_BARS_LOCKED_COLD), cold.GetButtonAt(0)->GetImage());
    EXPECT_EQ(shared.GetCount(), cold.GetButtonAt(cold.GetButtonCount() - 1)->GetImage() + 1);
    for (CKitToolBar* pBar : {&standard, &cold, &format})
        pBar->RedrawWindow();
    Pump();
    EXPECT_EQ(PixelsOf(cold, iStop).coloured, 0) << "cold images for the buttons that are not hot";
    EXPECT_EQ(colouredOf(standard), nStandardColoured) << "the bars before keep their images";
    EXPECT_GT(colouredOf(format), 0) << "the bars after keep their images";
    cold.SetHot(iStop);
    cold.RedrawWindow();
    Pump();
    EXPECT_GT(PixelsOf(cold, iStop).coloured, 20);
}

TEST_F(ToolBarTest, AMissingResourceOrBitmapFails)
{
    CKitToolBar& bar = NewBar();
    ASSERT_TRUE(bar.Create(frame));
    EXPECT_FALSE(bar.LoadToolBar(IDR_BARS_MISSING));
    // The toolbar exists but its bitmap does not: the load fails and the
    // bar keeps no half-built buttons.
    EXPECT_FALSE(bar.LoadToolBar(IDR_BARS_STANDARD, 0, 0, FALSE, 0, 0, IDR_BARS_MISSING));
    EXPECT_EQ(bar.GetButtonCount(), 0);
    EXPECT_EQ(bar.GetResourceID(), 0u);
}

TEST_F(ToolBarTest, ClickRunsTheCommandAndADisabledButtonDoesNot)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    Idle();
    Pump();

    inject::click(bar.GetSafeHwnd(), Centre(bar, ID_BARS_NEW));
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_NEW], 1);

    // Paste has no permission from the frame: greyed at idle, no command.
    const int iPaste = bar.CommandToIndex(ID_BARS_PASTE);
    EXPECT_TRUE(bar.GetButtonAt(iPaste)->m_nStyle & TBBS_DISABLED);
    inject::click(bar.GetSafeHwnd(), Centre(bar, ID_BARS_PASTE));
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_PASTE], 0);

    // Pressed on one button, released on another: no command, no press left.
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_OPEN));
    inject::press();
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_SAVE));
    inject::release();
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_OPEN], 0);
    EXPECT_EQ(frame->commands[ID_BARS_SAVE], 0);
    EXPECT_EQ(bar.GetPressed(), -1);
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        EXPECT_FALSE(bar.GetButtonAt(i)->m_nStyle & TBBS_PRESSED) << i;
}

TEST_F(ToolBarTest, UpdateUiGreysAndChecksButtonsAtIdle)
{
    CKitToolBar& standard = NewBar();
    CKitToolBar& format = NewBar();
    Dock(standard, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    Dock(format, IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    auto style = [](CKitToolBar& bar, UINT id) { return bar.GetButtonAt(bar.CommandToIndex(id))->m_nStyle; };

    Idle();
    EXPECT_TRUE(style(standard, ID_BARS_PASTE) & TBBS_DISABLED);
    EXPECT_FALSE(style(standard, ID_BARS_COPY) & TBBS_DISABLED);
    EXPECT_FALSE(style(format, ID_BARS_BOLD) & TBBS_CHECKED);

    frame->bPasteEnabled = TRUE;
    frame->bBold = TRUE;
    Idle();
    EXPECT_FALSE(style(standard, ID_BARS_PASTE) & TBBS_DISABLED);
    EXPECT_TRUE(style(format, ID_BARS_BOLD) & TBBS_CHECKED);
    // A checked button shows pushed in the classic look: its corner is the
    // border's shadow, a plain button's is the bar's face.
    Pump();
    const CRect bold = format.GetItemRect(format.CommandToIndex(ID_BARS_BOLD));
    const CRect italic = format.GetItemRect(format.CommandToIndex(ID_BARS_ITALIC));
    EXPECT_EQ(window_pixel(format.GetSafeHwnd(), bold.TopLeft()), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(window_pixel(format.GetSafeHwnd(), italic.TopLeft()), GetSysColor(COLOR_BTNFACE));

    // A command nothing answers is disabled.
    CKitToolBar& other = NewBar();
    ASSERT_TRUE(other.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 41));
    const UINT ids[] = {ID_BARS_NEW, 0, 0xE140};
    other.SetButtons(ids, 3);
    other.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&other, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Idle();
    EXPECT_TRUE(other.GetButtonAt(2)->m_nStyle & TBBS_DISABLED);
    EXPECT_FALSE(other.GetButtonAt(0)->m_nStyle & TBBS_DISABLED);
}

TEST_F(ToolBarTest, HotTrackingFollowsTheMouseAndShowsPrompts)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_SAVE));
    Pump();
    EXPECT_EQ(bar.GetHighlighted(), bar.CommandToIndex(ID_BARS_SAVE));
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_CUT));
    Pump();
    EXPECT_EQ(bar.GetHotButton()->m_nID, UINT(ID_BARS_CUT));
    // Over a separator, then off the bar: nothing is hot.
    inject::move(bar.GetSafeHwnd(), bar.GetItemRect(3).CenterPoint());
    Pump();
    EXPECT_EQ(bar.GetHotButton(), nullptr);
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_CUT));
    inject::move(frame->GetSafeHwnd(), {400, 300});
    Pump();
    EXPECT_EQ(bar.GetHotButton(), nullptr);

    // A second request for the tracked button turns the tracking off.
    bar.SetHot(1);
    EXPECT_EQ(bar.GetHighlighted(), 1);
    bar.SetHot(1);
    EXPECT_EQ(bar.GetHighlighted(), -1);
}

TEST_F(ToolBarTest, MnemonicsMapTheFirstMarkedCharacter)
{
    CKitToolBar& bar = NewBar();
    ASSERT_TRUE(bar.Create(frame));
    bar.SetOwner(frame);
    struct Case {
        const char* text;
        UINT id;
    };
    const Case cases[] = {{"&Print", ID_BARS_PRINT}, {"Fi&nd && go", ID_BARS_FIND}, {"B&old&Italic", ID_BARS_BOLD},
                          {"Trailing&", ID_BARS_STOP}, {"Home", ID_BARS_HOME}};
    for (const Case& c : cases) {
        auto* pButton = new CKitToolbarButton(c.id, -1, c.text);
        ASSERT_GE(bar.InsertButton(pButton), 0);
    }
    const std::vector<std::pair<char, UINT>> keys = {{'p', ID_BARS_PRINT}, {'N', ID_BARS_FIND}, {'o', ID_BARS_BOLD}};
    for (const auto& [key, id] : keys) {
        EXPECT_TRUE(bar.ProcessCommandKey(UINT(key))) << key;
        Pump();
        EXPECT_EQ(frame->commands[id], 1) << key;
    }
    // A second "&" does not count, nor one at the end, nor a text without.
    for (char key : {'I', 'G', 'H', 'T'}) {
        EXPECT_FALSE(bar.ProcessCommandKey(UINT(key))) << key;
    }
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_STOP], 0);
    EXPECT_EQ(frame->commands[ID_BARS_HOME], 0);
}

TEST_F(ToolBarTest, RemovingButtonsKeepsSeparatorsApart)
{
    CKitToolBar& bar = NewBar();
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_BARS_EDIT));
    // Without remapping, only the commands that have an image are kept.
    const UINT known[] = {ID_BARS_FIND, 0, ID_BARS_HELP, 0, ID_BARS_REPLACE};
    bar.SetButtons(known, 5, FALSE);
    ASSERT_EQ(bar.GetButtonCount(), 4);
    EXPECT_EQ(bar.GetButtonAt(3)->m_nID, UINT(ID_BARS_REPLACE));
    EXPECT_EQ(bar.GetButtonAt(3)->GetImage(), 1);

    const UINT ids[] = {ID_BARS_NEW, 0, ID_BARS_CUT, 0, ID_BARS_UNDO, 0, ID_BARS_PRINT};

    bar.SetButtons(ids, 7);
    ASSERT_EQ(bar.GetButtonCount(), 7);
    EXPECT_EQ(bar.InsertSeparator(0), -1);
    auto* pRefused = new CKitToolbarButton(ID_BARS_HELP, -1);
    EXPECT_EQ(bar.InsertButton(pRefused, 9), -1);
    delete pRefused;

    auto layout = [&bar] {
        std::string s;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            s += bar.GetButtonAt(i)->IsSeparator() ? '|' : 'b';
        return s;
    };
    EXPECT_TRUE(bar.RemoveButtonAt(2));  // cut: two separators meet
    EXPECT_EQ(layout(), "b|b|b");
    EXPECT_TRUE(bar.RemoveButtonAt(4));  // the last button: no separator at the end
    EXPECT_EQ(layout(), "b|b");
    EXPECT_FALSE(bar.RemoveButtonAt(7));
    EXPECT_FALSE(bar.RemoveButtonAt(-1));
}

TEST_F(ToolBarTest, LayoutWrapsByLengthAndMode)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CRect inside(0, 0, 0, 0);
    bar.CalcInsideRect(inside, TRUE);
    const int cxBorders = -inside.Width();
    const int cyBorders = -inside.Height();

    // 9 buttons of 22 and 3 separators of 8 in one row docked at the top;
    // the bar's length also holds the pixel before the first button.
    const int rowWidth = 9 * 22 + 3 * 8;
    const int barLength = rowWidth + 1;
    struct Case {
        DWORD mode;
        int length;
        int rows;
    };
    const Case cases[] = {
        {LM_HORZ | LM_HORZDOCK, -1, 1},
        {LM_HORZ, rowWidth, 1},
        {LM_HORZ, 3 * 22 + 8, 3},      // new-open-save | cut-copy-paste | undo-redo-print
        {LM_HORZ, 3 * 22 + 7, 4},      // print no longer fits after undo-redo
        {LM_HORZ, 1, 9},               // one button a row, no row starts with a separator
    };
    for (const Case& c : cases) {
        const CSize size = bar.CalcLayout(c.mode, c.length == -1 ? -1 : c.length + cxBorders);
        int wraps = 0;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            wraps += bar.GetButtonAt(i)->m_bWrap ? 1 : 0;
        EXPECT_EQ(wraps + 1, c.rows) << c.length;
        EXPECT_EQ(size.cy - cyBorders, c.rows * 22 + (c.rows - 1) * 5) << c.length;
    }
    // A vertical bar: one column, separators 8 high.
    CRect insideVert(0, 0, 0, 0);
    bar.CalcInsideRect(insideVert, FALSE);
    const CSize vert = bar.CalcLayout(LM_VERTDOCK);
    EXPECT_EQ(vert.cy + insideVert.Height(), barLength);
    EXPECT_EQ(vert.cx + insideVert.Width(), 22);
    EXPECT_EQ(bar.CalcLayout(LM_HORZ | LM_HORZDOCK).cx - cxBorders, barLength);

    // Docked, the buttons sit side by side from the bar's left edge, and
    // the last one ends at the client edge of the bar the frame made.
    frame->RecalcLayout();
    Pump();
    bar.AdjustLocations();
    EXPECT_EQ(bar.GetItemRect(0), CRect(1, 0, 23, 22));
    EXPECT_EQ(bar.GetItemRect(3), CRect(67, 0, 75, 22));
    CRect client;
    bar.GetClientRect(client);
    EXPECT_EQ(client.Width(), barLength);
    EXPECT_EQ(bar.GetItemRect(bar.GetButtonCount() - 1).right, client.right);
    EXPECT_EQ(bar.GetItemRect(4).left, 75);
}

TEST_F(ToolBarTest, ButtonRecordsRoundTrip)
{
    struct Case {
        UINT id;
        UINT style;
        int image;
        const char* text;
        BOOL user;
        BOOL showText;
        BOOL showImage;
    };
    const Case cases[] = {{ID_BARS_NEW, 0, 4, "", FALSE, FALSE, TRUE},
                          {ID_BARS_BOLD, TBBS_CHECKBOX | TBBS_CHECKED, 7, "&Bold", FALSE, TRUE, TRUE},
                          {ID_BARS_HELP, 0, 2, "Help", TRUE, TRUE, FALSE},
                          {0, TBBS_SEPARATOR, 12, "", FALSE, FALSE, TRUE}};
    for (const Case& c : cases) {
        CKitToolbarButton button;
        button.m_nID = c.id;
        button.m_nStyle = c.style;
        button.m_bUserButton = c.user;
        button.SetImage(c.image);
        button.m_strText = c.text;
        button.m_bText = c.showText;
        button.m_bImage = c.showImage;

        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            button.Serialize(ar);
        }
        // id, style, image, text (length byte and characters), then four flags.
        EXPECT_EQ(file.GetLength(), 12u + 1 + strlen(c.text) + 16) << c.id;
        file.SeekToBegin();
        CKitToolbarButton copy;
        {
            CArchive ar(&file, CArchive::load);
            copy.Serialize(ar);
        }
        EXPECT_EQ(copy.m_nID, c.id);
        EXPECT_EQ(copy.m_nStyle, c.style);
        EXPECT_EQ(copy.GetImage(), c.image);
        EXPECT_EQ(copy.m_strText, CString(c.text));
        EXPECT_EQ(copy.m_bUserButton, c.user);
        EXPECT_EQ(copy.m_bText, c.showText);
        EXPECT_EQ(copy.m_bImage, c.showImage);
    }
}

TEST_F(ToolBarTest, PaintsInEachLook)
{
    CKitToolBar& standard = NewBar();
    CKitToolBar& format = NewBar();
    CKitToolBar& navigate = NewBar();
    Dock(standard, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    Dock(format, IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    Dock(navigate, IDR_BARS_NAVIGATE, AFX_IDW_CONTROLBAR_FIRST + 42);
    frame->bBold = TRUE;
    Idle();
    inject::move(standard.GetSafeHwnd(), Centre(standard, ID_BARS_SAVE));
    Pump();
    const std::vector<std::pair<const char*, const CRuntimeClass*>> looks = {
        {"classic", RUNTIME_CLASS(CKitVisualManager)}, {"xp", RUNTIME_CLASS(CKitVisualManagerXP)}};
    for (const auto& [name, look] : looks) {
        CKitVisualManager::SetDefaultManager(look);
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        Pump();
        EXPECT_TRUE(desk->screenshot(std::string("toolbars-") + name + ".png"));
        // The hot button differs from a cold one in every look.
        const CRect save = standard.GetItemRect(standard.CommandToIndex(ID_BARS_SAVE));
        const CRect open = standard.GetItemRect(standard.CommandToIndex(ID_BARS_OPEN));
        EXPECT_NE(window_pixel(standard.GetSafeHwnd(), save.TopLeft()),
                  window_pixel(standard.GetSafeHwnd(), open.TopLeft()))
            << name;
    }
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
}

} // namespace

namespace {

std::string Commands(const CKitToolBar& bar)
{
    std::string s;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = bar.GetButtonAt(i);
        s += pButton->IsSeparator() ? std::string("|") : std::to_string(pButton->m_nID - ID_BARS_NEW + 1);
        s += ' ';
    }
    return s;
}

TEST_F(ToolBarTest, AChangedBarSurvivesSaveAndLoad)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    bar.SetWindowText("Standard");
    // The user drops Cut and adds Help with its text.
    ASSERT_TRUE(bar.RemoveButtonAt(bar.CommandToIndex(ID_BARS_CUT)));
    auto* pHelp = new CKitToolbarButton(ID_BARS_HELP, -1, "&Help");
    ASSERT_EQ(bar.InsertButton(pHelp, 1), 1);
    bar.GetButtonAt(0)->m_nStyle |= TBBS_CHECKED;  // not kept
    const std::string changed = Commands(bar);
    ASSERT_TRUE(bar.SaveState(nullptr, 1));

    const std::string dump = RegistryDump();
    EXPECT_NE(dump.find("KitToolBars\\KitToolBar-593921"), std::string::npos) << dump;  // 59392, then index 1
    EXPECT_NE(dump.find("\"Name\" = sz:\"Standard\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"OriginalItems\""), std::string::npos) << dump;

    // A new run: the bar from its resource, then its state.
    CKitToolBar& again = NewBar();
    Dock(again, IDR_BARS_STANDARD, AFX_IDW_CONTROLBAR_FIRST + 50);
    ASSERT_NE(Commands(again), changed);
    ASSERT_TRUE(again.LoadState(nullptr, 1, AFX_IDW_TOOLBAR));
    EXPECT_EQ(Commands(again), changed);
    EXPECT_FALSE(again.IsResourceChanged());
    EXPECT_EQ(again.GetButtonAt(1)->m_strText, CString("&Help"));
    EXPECT_FALSE(again.GetButtonAt(0)->m_nStyle & TBBS_CHECKED);
    again.SetOwner(frame);
    EXPECT_TRUE(again.ProcessCommandKey('H'));  // its mnemonic came with it

    // No state stored: FALSE, the bar as it was.
    EXPECT_FALSE(again.LoadState(nullptr, 7));
    EXPECT_EQ(Commands(again), changed);
    EXPECT_TRUE(again.RemoveStateFromRegistry(nullptr, 1, AFX_IDW_TOOLBAR));
    EXPECT_FALSE(again.LoadState(nullptr, 1, AFX_IDW_TOOLBAR));
}

TEST_F(ToolBarTest, ANewCommandInTheResourceMergesIntoTheStoredBar)
{
    // The state an earlier version stored: its resource had Find only,
    // and the user added Print after it.
    CKitToolBar& old = NewBar();
    ASSERT_TRUE(old.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 60));
    const UINT oldItems[] = {ID_BARS_FIND};
    old.SetButtons(oldItems, 1);
    old.InsertButton(new CKitToolbarButton(ID_BARS_PRINT, -1, "Print"));
    ASSERT_TRUE(old.SaveState());

    // Today's resource has Find and Replace: Replace joins at its place,
    // the user's Print stays.
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_EDIT, AFX_IDW_CONTROLBAR_FIRST + 60);
    ASSERT_TRUE(bar.LoadState());
    EXPECT_TRUE(bar.IsResourceChanged());
    EXPECT_EQ(Commands(bar), "10 11 9 ");
    EXPECT_EQ(bar.GetButtonAt(1)->GetImage(), CKitToolBar::GetDefaultImage(ID_BARS_REPLACE));

    // Saved again and loaded, nothing has changed any more.
    ASSERT_TRUE(bar.SaveState());
    ASSERT_TRUE(bar.LoadState());
    EXPECT_FALSE(bar.IsResourceChanged());
    EXPECT_EQ(Commands(bar), "10 11 9 ");
}

TEST_F(ToolBarTest, DamagedStoredButtonsAreRefused)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    const std::string fromResource = Commands(bar);
    ASSERT_TRUE(bar.SaveState());
    const CString key = bar.GetStateKey(nullptr, -1, UINT(-1));

    CKitRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.Open(key));
    BYTE* pData = nullptr;
    UINT nSize = 0;
    ASSERT_TRUE(reg.Read("Buttons", &pData, &nSize));
    std::vector<BYTE> good(pData, pData + nSize);
    delete[] pData;

    // A list of something other than buttons.
    CObList foreign;
    foreign.AddTail(new CStringList);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        foreign.Serialize(ar);
        ar << BOOL(FALSE) << CString();
    }
    delete foreign.RemoveHead();
    const UINT cbForeign = UINT(file.GetLength());
    BYTE* pForeign = file.Detach();

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"cut short in a record", std::vector<BYTE>(good.begin(), good.begin() + long(good.size() / 2))},
        {"cut before the name", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"empty", {}},
        {"a count with no records", {0x05, 0x00}},
        {"another class", std::vector<BYTE>(pForeign, pForeign + cbForeign)},
    };
    free(pForeign);
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = c.bytes;
        ASSERT_TRUE(reg.Write("Buttons", bytes.empty() ? nullptr : bytes.data(), UINT(bytes.size()))) << c.what;
        bar.RemoveButtonAt(0);
        bar.RestoreOriginalState();
        EXPECT_FALSE(bar.LoadState()) << c.what;
        EXPECT_EQ(Commands(bar), fromResource) << c.what;
    }
    // The whole record still loads.
    ASSERT_TRUE(reg.Write("Buttons", good.data(), UINT(good.size())));
    EXPECT_TRUE(bar.LoadState());
}

} // namespace

namespace {

int g_earlierHookCalls = 0;
HHOOK g_earlierHook = nullptr;

LRESULT CALLBACK EarlierHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
        ++g_earlierHookCalls;
    return CallNextHookEx(g_earlierHook, nCode, wParam, lParam);
}

TEST_F(ToolBarTest, TheMouseHookTracksUnderCaptureAndPassesMessagesOn)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    g_earlierHookCalls = 0;
    g_earlierHook = SetWindowsHookEx(WH_MOUSE, EarlierHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(CKitToolBar::SetMouseHook(TRUE));

    // The frame holds the capture, as in the context-help mode: the bar
    // still tracks its hot button through the hook.
    frame->SetCapture();
    inject::move(bar.GetSafeHwnd(), Centre(bar, ID_BARS_COPY));
    Pump();
    EXPECT_EQ(bar.GetHighlighted(), bar.CommandToIndex(ID_BARS_COPY));
    inject::move(frame->GetSafeHwnd(), {300, 300});
    Pump();
    EXPECT_EQ(bar.GetHighlighted(), -1);
    EXPECT_GE(g_earlierHookCalls, 2);  // the earlier hook was not starved
    ReleaseCapture();

    CKitToolBar::SetMouseHook(FALSE);
    EXPECT_FALSE(CKitToolBar::IsMouseHookSet());
    UnhookWindowsHookEx(g_earlierHook);
}

} // namespace

namespace {

TEST_F(ToolBarTest, ANarrowedFrameMovesButtonsIntoTheChevron)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    ASSERT_FALSE(bar.SetCustomizeButton(FALSE));  // no chevron yet: nothing to take off
    ASSERT_EQ(bar.GetButtonCount(), 12);
    ASSERT_TRUE(bar.SetCustomizeButton(TRUE));
    CCustomizeButton* pChevron = bar.GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    EXPECT_EQ(bar.GetButtonAt(12), pChevron);
    frame->RecalcLayout();
    Pump();

    // Wide enough: nothing hidden and an empty chevron shows nothing and
    // keeps no room: the last button ends at the bar's edge. Laying the
    // frame out again changes nothing.
    for (int pass = 0; pass < 3; ++pass) {
        frame->RecalcLayout();
        Pump();
        EXPECT_TRUE(pChevron->GetInvisibleButtons().IsEmpty()) << pass;
        EXPECT_TRUE(pChevron->IsHidden()) << pass;
        EXPECT_FALSE(bar.GetButtonAt(11)->IsHidden()) << pass;
        CRect client;
        bar.GetClientRect(client);
        EXPECT_EQ(bar.GetButtonAt(11)->Rect().right, client.right) << pass;
    }

    // Narrowed: the bar keeps to the frame, the buttons past its edge less
    // the chevron go into it in bar order, the chevron shows at the end.
    frame->SetWindowPos(nullptr, 0, 0, 160, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    CRect client;
    bar.GetClientRect(client);
    CRect rectBar, rectFrame;
    bar.GetWindowRect(rectBar);
    frame->GetClientRect(rectFrame);
    frame->ClientToScreen(rectFrame);
    EXPECT_LE(rectBar.right, rectFrame.right);
    std::vector<int> hidden;
    for (POSITION pos = pChevron->GetInvisibleButtons().GetHeadPosition(); pos;) {
        const CObject* pHidden = pChevron->GetInvisibleButtons().GetNext(pos);
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            if (bar.GetButtonAt(i) == pHidden)
                hidden.push_back(i);
    }
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.back(), bar.CommandToIndex(ID_BARS_PRINT));
    for (size_t i = 1; i < hidden.size(); ++i)
        EXPECT_EQ(hidden[i - 1] + 1, hidden[i]);  // the tail of the bar, in order
    EXPECT_FALSE(pChevron->IsHidden());
    EXPECT_EQ(pChevron->Rect().right, client.right - 1);
    const int firstHidden = hidden.front();
    for (int i = 0; i < firstHidden; ++i) {
        const CKitToolbarButton* pButton = bar.GetButtonAt(i);
        EXPECT_FALSE(pButton->IsHidden()) << i;
        EXPECT_LE(pButton->Rect().right, pChevron->Rect().left) << i;
    }
    // The first hidden button would have passed the room left before the
    // chevron.
    {
        const int nShown = bar.GetButtonAt(firstHidden - 1)->Rect().right;
        CClientDC dc(&bar);
        const CSize sizeHidden = bar.GetButtonAt(firstHidden)->OnCalculateSize(
            &dc, CSize(bar.GetColumnWidth(), bar.GetRowHeight()), TRUE);
        EXPECT_GT(nShown + sizeHidden.cx, pChevron->Rect().left);
    }
    // Hidden buttons are not hit.
    EXPECT_EQ(bar.HitTest(CPoint(client.right + 30, 10)), -1);

    // New buttons go before the chevron; the chevron cannot be removed.
    EXPECT_EQ(bar.InsertButton(new CKitToolbarButton(ID_BARS_HELP, -1, "Help")), 12);
    EXPECT_EQ(bar.GetButtonAt(13), pChevron);
    EXPECT_FALSE(bar.RemoveButtonAt(13));

    // Widened again, everything shows.
    frame->SetWindowPos(nullptr, 0, 0, 800, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_TRUE(pChevron->GetInvisibleButtons().IsEmpty());
    EXPECT_FALSE(bar.GetButtonAt(12)->IsHidden());

    // Off: the chevron leaves, the buttons stay.
    EXPECT_TRUE(bar.SetCustomizeButton(FALSE));
    EXPECT_EQ(bar.GetButtonCount(), 13);
    EXPECT_EQ(bar.GetCustomizeButton(), nullptr);
}

} // namespace

namespace {

// A data object holding the given bytes under the button format.
std::unique_ptr<COleDataObject> DataWith(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    auto data = std::make_unique<COleDataObject>();
    data->AttachBlocks({{CKitToolbarButton::GetClipboardFormat(), h}});
    return data;
}

TEST_F(ToolBarTest, ButtonsTravelThroughDataObjectsAndForeignDataIsRefused)
{
    CKitToolbarButton button(ID_BARS_BOLD, 9, "&Bold");
    button.m_nStyle = TBBS_CHECKBOX;
    button.m_bText = TRUE;
    COleDataSource source;
    ASSERT_TRUE(button.PutIntoDataSource(&source));
    COleDataObject data;
    data.Attach(&source);
    std::unique_ptr<CKitToolbarButton> copy(CKitToolbarButton::CreateFromOleData(&data));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CKitToolbarButton)));
    EXPECT_EQ(copy->m_nID, UINT(ID_BARS_BOLD));
    EXPECT_EQ(copy->GetImage(), 9);
    EXPECT_EQ(copy->m_strText, CString("&Bold"));
    EXPECT_EQ(copy->m_nStyle, UINT(TBBS_CHECKBOX));

    // The whole record, as a drag would carry it.
    HGLOBAL h = data.GetGlobalData(CKitToolbarButton::GetClipboardFormat());
    ASSERT_NE(h, nullptr);
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    const std::vector<BYTE> good(p, p + GlobalSize(h));
    GlobalUnlock(h);
    GlobalFree(h);

    // Another serialisable class in the data: refused, nothing built.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(RUNTIME_CLASS(CStringList));
        CStringList list;
        list.AddTail("not a button");
        list.Serialize(ar);
    }
    const UINT cb = UINT(file.GetLength());
    BYTE* pForeign = file.Detach();
    const std::vector<BYTE> foreign(pForeign, pForeign + cb);
    free(pForeign);

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"another class", foreign},
        {"cut short", std::vector<BYTE>(good.begin(), good.begin() + long(good.size() - 6))},
        {"only the class", std::vector<BYTE>(good.begin(), good.begin() + 4)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        auto bad = DataWith(c.bytes);
        EXPECT_EQ(CKitToolbarButton::CreateFromOleData(bad.get()), nullptr) << c.what;
    }
    COleDataObject none;
    none.AttachBlocks({});
    EXPECT_EQ(CKitToolbarButton::CreateFromOleData(&none), nullptr);
}

} // namespace

namespace {

TEST_F(ToolBarTest, SharedParametersRoundTripAndLargeIconsDoubleTheRows)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    EXPECT_EQ(bar.GetRowHeight(), 22);
    bar.SetOwner(frame);
    KitCommandUsage().Reset();
    bar.ProcessCommand(bar.GetButtonAt(0));  // one use counted
    Pump();

    CKitToolBar::s_bShowTooltips = FALSE;
    CKitToolBar::s_nMenuAnimation = 2;
    CKitToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(bar.GetRowHeight(), 44);
    EXPECT_EQ(bar.GetColumnWidth(), 44);
    bar.EnableLargeIcons(FALSE);  // this bar keeps the base size
    EXPECT_EQ(bar.GetRowHeight(), 22);
    bar.EnableLargeIcons(TRUE);
    ASSERT_TRUE(CKitToolBar::SaveParameters());
    const std::string dump = RegistryDump();
    for (const char* name : {"Tooltips", "ShortcutKeys", "LargeIcons", "MenuAnimation", "RecentlyUsedMenus",
                             "MenuShadows", "ShowAllMenusAfterDelay", "Look2000", "CommandsUsage"})
        EXPECT_NE(dump.find(std::string("\"") + name + "\""), std::string::npos) << name;

    CKitToolBar::s_bShowTooltips = TRUE;
    CKitToolBar::s_nMenuAnimation = 0;
    CKitToolBar::SetLargeIcons(FALSE);
    KitCommandUsage().Reset();
    ASSERT_TRUE(CKitToolBar::LoadParameters());
    EXPECT_FALSE(CKitToolBar::s_bShowTooltips);
    EXPECT_EQ(CKitToolBar::s_nMenuAnimation, 2);
    EXPECT_TRUE(CKitToolBar::IsLargeIcons());
    EXPECT_EQ(bar.GetRowHeight(), 44);
    EXPECT_EQ(KitCommandUsage().GetCount(ID_BARS_NEW), 1u);

    CKitToolBar::s_bShowTooltips = TRUE;
    CKitToolBar::s_nMenuAnimation = 0;
    CKitToolBar::SetLargeIcons(FALSE);
    KitCommandUsage().Reset();
    EXPECT_FALSE(CKitToolBar::LoadParameters("SOFTWARE\\Ostrel Toolkit Tests\\Nowhere\\"));
}

} // namespace

namespace {

TEST_F(ToolBarTest, ARightClickAsksTheFrameForTheBarMenuAndAReloadIsAnnounced)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    EXPECT_EQ(frame->resets, std::vector<WPARAM>{IDR_BARS_STANDARD});
    EXPECT_NE(KITTOOLBAR_POPUPMENU, 0u);
    EXPECT_NE(KITTOOLBAR_POPUPMENU, KITTOOLBAR_RESETTOOLBAR);

    inject::click(bar.GetSafeHwnd(), Centre(bar, ID_BARS_COPY), VK_RBUTTON);
    Pump();
    ASSERT_EQ(frame->popupMenus.size(), 1u);
    EXPECT_EQ(HWND(frame->popupMenus[0].first), bar.GetSafeHwnd());
    CPoint screen = Centre(bar, ID_BARS_COPY);
    bar.ClientToScreen(&screen);
    EXPECT_EQ(frame->popupMenus[0].second, MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(frame->commands[ID_BARS_COPY], 0);

    ASSERT_TRUE(bar.RestoreOriginalState());
    EXPECT_EQ(frame->resets.size(), 2u);
}

} // namespace

namespace {

TEST_F(ToolBarTest, AButtonIsTheToolForItsTipAndFlyByPrompt)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(bar.OnToolHitTest(Centre(bar, ID_BARS_OPEN), &ti), INT_PTR(ID_BARS_OPEN));
    EXPECT_EQ(ti.hwnd, bar.GetSafeHwnd());
    EXPECT_EQ(ti.uId, UINT_PTR(ID_BARS_OPEN));
    EXPECT_EQ(CRect(ti.rect), bar.GetItemRect(bar.CommandToIndex(ID_BARS_OPEN)));
    // Separators and the edge before the first button are no tool: a press
    // there drags the bar.
    EXPECT_EQ(bar.OnToolHitTest(bar.GetItemRect(3).CenterPoint(), nullptr), -1);
    EXPECT_EQ(bar.OnToolHitTest(CPoint(0, 5), nullptr), -1);
}

} // namespace

namespace {

TEST_F(ToolBarTest, EscapeGivesUpTheHotButtonAndTheFocus)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 200, 200, 230), frame, 300));
    edit.SetFocus();
    bar.SetFocus();
    bar.SetHot(2);
    ASSERT_EQ(bar.GetHighlighted(), 2);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(bar.GetHighlighted(), -1);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());

    // Losing the focus gives up the hot button too, and leaves the focus
    // where it went.
    bar.SetFocus();
    bar.SetHot(4);
    edit.SetFocus();
    EXPECT_EQ(bar.GetHighlighted(), -1);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    edit.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ToolBarTest, TextLabelsMakeTallerRowsOnHorizontalBarsOnly)
{
    CKitToolBar& bar = NewBar();
    Dock(bar, IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    const CSize before = bar.CalcLayout(LM_HORZ | LM_HORZDOCK);
    bar.SetShowTextLabels(TRUE);
    Pump();
    // The labels are the commands' short names; rows grow for them.
    EXPECT_EQ(bar.GetButtonAt(0)->m_strText, CString("New"));
    EXPECT_TRUE(bar.GetButtonAt(1)->m_bTextBelow);
    EXPECT_FALSE(bar.GetButtonAt(3)->m_bTextBelow);  // a separator
    EXPECT_GT(bar.GetRowHeight(), 22);
    const CSize after = bar.CalcLayout(LM_HORZ | LM_HORZDOCK);
    EXPECT_GT(after.cy, before.cy);
    EXPECT_EQ(bar.GetItemRect(0).Height(), bar.GetRowHeight());
    // Every button of the row is as tall, with or without a label.
    EXPECT_EQ(bar.GetItemRect(11).Height(), bar.GetRowHeight());
    EXPECT_TRUE(desk->screenshot("toolbar-text-labels.png"));

    // Docked at the side the labels go.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    bar.AdjustLayout();
    Pump();
    EXPECT_FALSE(bar.GetButtonAt(0)->m_bTextBelow);
    EXPECT_EQ(bar.GetRowHeight(), 22);
}

} // namespace
