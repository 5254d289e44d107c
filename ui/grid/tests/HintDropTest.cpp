// The hint window's placement, the drop target's paste and edge scrolling,
// and the sheets.
#include "GridTest.h"

#include <algorithm>

#include "grid/LatticeDropTarget.h"

#include "mfc/Ole.h"

#include <cstring>
#include <string>

namespace {

using gridtest::GridTest;
namespace inject = win::testing::inject;

TEST_F(GridTest, HintStaysInsideTheGridAndKeepsItsMinimumWidth)
{
    MakeWindow(400, 300);
    CLatticeHintWnd* hint = grid.GetHintWnd();
    hint->SetText("A fairly long hint text", FALSE);
    hint->SetPlacement(LHP_RIGHT | LHP_VCENTER);
    RECT r = hint->PlaceFor(5, 100, 40);
    EXPECT_EQ(r.left, 0) << "moved right to the grid's edge";
    EXPECT_GT(r.right - r.left, 40);
    hint->SetText("7", FALSE);
    hint->SetPlacement(LHP_HCENTER | LHP_BOTTOM);
    r = hint->PlaceFor(200, 290, 20);
    EXPECT_EQ(r.right - r.left, 20);
    EXPECT_EQ(r.left, 190);
    EXPECT_EQ(r.bottom, 290);
    r = hint->PlaceFor(399, 5, 20);
    EXPECT_EQ(r.right, 400) << "kept inside on the right";
    EXPECT_EQ(r.top, 0);
}

class CDropGrid : public gridtest::CLogGrid {
public:
    int answer = 0;
    int OnDropGrid(COleDataObject*, int col, int row) override
    {
        log.push_back("drop " + std::to_string(col) + "," + std::to_string(row));
        return answer;
    }
};

class DropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = new win::testing::HeadlessDesktop(1024, 768);
        LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
        ASSERT_TRUE(frame.CreateEx(0, cls, "Drop", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &frame, 1));
        grid.SetColCount(30);
        grid.SetRowCount(100);
        grid.logged.clear();
        win::testing::pump_until_idle();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        frame.DestroyWindow();
        delete desk;
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    // A point in grid client coordinates of a cell's centre.
    CPoint At(int col, int row)
    {
        CRect r;
        grid.GetCellRect(col, row, &r);
        CPoint p(r.left + 5, r.top + 5);
        grid.GetCellArea()->ClientToScreen(&p);
        grid.ScreenToClient(&p);
        return p;
    }
    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CDropGrid grid;
};

HGLOBAL TextBlock(const char* text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    return h;
}

TEST_F(DropTest, AnAllowedTextDropPastesAtTheDropCell)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("x\ty\nz"));
    COleDataObject data;
    data.Attach(&source);
    CLatticeDropTarget* target = grid.GetDropTarget();
    EXPECT_FALSE(target->OnDrop(&grid, &data, DROPEFFECT_COPY, At(2, 3)));
    EXPECT_EQ(grid.CellText(2, 3), nullptr) << "the hook said no";
    grid.answer = 1;
    EXPECT_TRUE(target->OnDrop(&grid, &data, DROPEFFECT_COPY, At(2, 3)));
    EXPECT_STREQ(grid.CellText(2, 3), "x");
    EXPECT_STREQ(grid.CellText(3, 3), "y");
    EXPECT_STREQ(grid.CellText(2, 4), "z");
    EXPECT_EQ(grid.GetCurCol(), 2);
    EXPECT_EQ(grid.log.back(), "drop 2,3");
}

TEST_F(DropTest, ADragNearTheEdgesScrollsOneWayAtATime)
{
    CLatticeDropTarget* target = grid.GetDropTarget();
    CRect area = grid.Sheet()->m_rects[0];
    // Near the bottom-right corner: only the columns move.
    target->OnDragScroll(&grid, 0, CPoint(area.right - 3, area.bottom - 3));
    EXPECT_EQ(grid.GetLeftCol(), 1);
    EXPECT_EQ(grid.GetTopRow(), 0);
    target->OnDragScroll(&grid, 0, CPoint(area.left + 100, area.bottom - 3));
    EXPECT_EQ(grid.GetTopRow(), 1);
    target->OnDragScroll(&grid, 0, CPoint(area.left + 3, area.top + 100));
    EXPECT_EQ(grid.GetLeftCol(), 0);
    target->OnDragScroll(&grid, 0, CPoint(area.left + 100, area.top + 100));
    EXPECT_EQ(grid.GetLeftCol(), 0);
    EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST_F(GridTest, SheetsKeepTheirOwnCellsAndTheTabsSwitchThem)
{
    MakeWindow();
    EXPECT_EQ(grid.SetNumberSheets(0), 1);
    EXPECT_EQ(grid.SetNumberSheets(1025), 1);
    ASSERT_EQ(grid.SetNumberSheets(3), 0);
    for (int s = 0; s < 3; ++s) {
        grid.SetCurrentSheet(s);
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.PutText(0, 0, ("sheet " + std::to_string(s)).c_str());
    }
    grid.SetCurrentSheet(1);
    EXPECT_STREQ(grid.CellText(0, 0), "sheet 1");
    EXPECT_EQ(grid.SetCurrentSheet(3), 1);
    grid.SetTabStripWidth(300);
    Pump();
    CLatticeSheetTabs* tabs = grid.GetSheetTabs();
    ASSERT_EQ(tabs->GetTabCount(), 3);
    // Click the third tab.
    int x = 0;
    while (tabs->TabAt(x) != 2 && x < 300)
        ++x;
    ASSERT_LT(x, 300);
    win::testing::inject::click(tabs->GetSafeHwnd(), {x + 3, 5});
    Pump();
    EXPECT_EQ(grid.GetCurrentSheet(), 2);
    EXPECT_STREQ(grid.CellText(0, 0), "sheet 2");
    grid.SetNumberSheets(2);
    EXPECT_EQ(grid.GetCurrentSheet(), 1) << "the current sheet went: the last one left takes over";
    EXPECT_STREQ(grid.CellText(0, 0), "sheet 1");
}

TEST(LatticeSheetInfo, NewSheetStartsEmpty)
{
    CLatticeSheetInfo sheet;
    EXPECT_EQ(sheet.m_colCount, 0);
    EXPECT_EQ(sheet.m_rowCount, 0);
    EXPECT_EQ(sheet.m_curCol, -1);
    EXPECT_EQ(sheet.m_curRow, -1);
    EXPECT_EQ(sheet.TopHeadingRows(), 1);
    EXPECT_EQ(sheet.RowHeight(-1), 20);
    EXPECT_EQ(sheet.ColWidth(-1), 25);
    EXPECT_EQ(sheet.m_topHeadingHeight, 20);
    EXPECT_EQ(sheet.m_sideHeadingWidth, 40);
    EXPECT_EQ(sheet.m_headingDefault.GetBorderStyle(), LCB_RAISED);
}

} // namespace

namespace {

// The tab strip's right edge is a splitter: within 7 pixels of it the
// cursor turns into the sizing one and a drag sets the strip's width (40 at
// the least) for every sheet, the horizontal bar taking the rest.
TEST_F(GridTest, TheTabStripsSplitterSetsItsWidth)
{
    grid.Sheet()->m_hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    MakeWindow(500, 300);
    grid.SetNumberSheets(3);
    for (int s = 2; s >= 0; --s) {
        grid.SetCurrentSheet(s);
        grid.Sheet()->m_hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        Fill(30, 10); // wider than the window: the strip shares the bar's row
    }
    grid.SetTabStripWidth(200);
    Pump();
    CLatticeSheetTabs* tabs = grid.GetSheetTabs();
    HWND strip = tabs->GetSafeHwnd();
    auto width = [&] {
        CRect r;
        tabs->GetClientRect(&r);
        return r.Width();
    };
    ASSERT_EQ(width(), 200);
    struct Case {
        const char* what;
        int from;       // x of the press, from the strip's right edge
        int to;         // x the pointer is dragged to
        int wantWidth;
        bool sizingCursor;
    } cases[] = {
        {"widened from the edge", 3, 320, 320, true},
        {"the edge's last pixel", 7, 250, 250, false},
        {"narrowed to the least", 2, 10, 40, true},
        {"widened again", 1, 180, 180, true},
        {"a press on the tabs moves nothing", 30, 260, 180, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int before = width();
        const POINT at {before - k.from, 6};
        inject::move(strip, at);
        Pump();
        EXPECT_EQ(::GetCursor() == grid.Sheet()->m_sizeWE, k.sizingCursor);
        inject::press();
        Pump();
        inject::move(strip, {(at.x + k.to) / 2, 6});
        inject::move(strip, {k.to, 6});
        Pump();
        inject::release();
        Pump();
        const int want = k.sizingCursor ? k.wantWidth : before;
        EXPECT_EQ(width(), want);
        if (want == 320)
            win::testing::save_window_png(grid.GetSafeHwnd(), "grid-tab-splitter.png");
        for (int s = 0; s < grid.GetNumberSheets(); ++s)
            EXPECT_EQ(grid.SheetAt(s)->m_tabStripWidth, want) << "sheet " << s;
        CRect bar;
        grid.GetHScrollBar()->GetWindowRect(&bar);
        grid.ScreenToClient(&bar);
        EXPECT_EQ(bar.left, want) << "the horizontal bar starts where the strip ends";
        // Released: moving on no longer sizes.
        inject::move(strip, {std::max(want - 20, 0), 6});
        Pump();
        EXPECT_EQ(width(), want);
    }
    grid.SetCurrentSheet(0);
}

TEST_F(GridTest, ManyTabsScrollAndTheLastIsBroughtIntoView)
{
    MakeWindow(400, 300);
    grid.SetNumberSheets(12);
    grid.SetTabStripWidth(200);
    Pump();
    CLatticeSheetTabs* tabs = grid.GetSheetTabs();
    ASSERT_EQ(tabs->GetTabCount(), 12);
    EXPECT_EQ(tabs->GetOffset(), 0);
    tabs->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(tabs->GetOffset(), 5);
    tabs->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    EXPECT_EQ(tabs->GetOffset(), 0);
    // The last tab that still shows in part: clicking it scrolls it in.
    CRect client;
    tabs->GetClientRect(&client);
    const int x = client.right - 10;
    const int tab = tabs->TabAt(x);
    ASSERT_GE(tab, 0);
    win::testing::inject::click(tabs->GetSafeHwnd(), {x, 5});
    Pump();
    EXPECT_EQ(grid.GetCurrentSheet(), tab);
    EXPECT_GT(tabs->GetOffset(), 0);
}

} // namespace
