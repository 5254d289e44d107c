// The demo's three sheets, built and shown headless, with screenshots
// (grid-demo-*.png beside the test program).
#include "GridTest.h"

#include "fixtures/GridDemo.h"

#include <string>

namespace {

namespace inject = win::testing::inject;

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = new win::testing::HeadlessDesktop(1024, 768);
        LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(frame.CreateEx(0, cls, "Grid demo", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000, 700,
                                   nullptr, nullptr));
        ASSERT_TRUE(demo.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &frame, 1));
        demo.Build();
        demo.SetFocus();
        win::testing::pump_until_idle();
    }
    void TearDown() override
    {
        demo.DestroyWindow();
        frame.DestroyWindow();
        delete desk;
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    void Shot(const std::string& name)
    {
        win::testing::pump_until_idle();
        EXPECT_TRUE(win::testing::save_window_png(frame.GetSafeHwnd(), "grid-demo-" + name + ".png"));
    }
    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CGridDemo demo;
};

TEST_F(DemoTest, OrdersSheetShowsEveryKindOfCell)
{
    ASSERT_EQ(demo.GetRowCount(), CGridDemo::kOrderRows);
    EXPECT_STREQ(demo.CellText(3, 0), "0.00");
    EXPECT_STREQ(demo.CellText(4, 2), "2.158,38");
    EXPECT_STREQ(demo.CellText(3, 2), "2,158.38");
    HWND area = demo.GetCellArea()->GetSafeHwnd();
    // A block selected by dragging, from the second row to the fifth.
    POINT from, to;
    CRect r;
    demo.GetCellRect(1, 1, &r);
    from = {r.left + 5, r.top + 5};
    demo.GetCellRect(3, 4, &r);
    to = {r.left + 5, r.top + 5};
    inject::drag(area, from, to);
    win::testing::pump_until_idle();
    EXPECT_TRUE(demo.IsCellSelected(2, 3));
    EXPECT_FALSE(demo.IsCellSelected(4, 3));
    Shot("orders");
    // The end of the sheet.
    demo.GetCellArea()->SetFocus();
    inject::chord({VK_CONTROL}, VK_END);
    win::testing::pump_until_idle();
    EXPECT_EQ(demo.GetCurRow(), CGridDemo::kOrderRows - 1);
    Shot("orders-end");
}

TEST_F(DemoTest, LayoutSheetJoinsCellsAndHeadings)
{
    demo.SetCurrentSheet(1);
    int c1, r1, c2, r2;
    ASSERT_EQ(demo.GetJoinRange(2, 4, &c1, &r1, &c2, &r2), 0);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(r2, 4);
    demo.MoveCurrentTo(2, 6);
    Shot("layout");
}

TEST_F(DemoTest, TypesSheetDrawsEachStyle)
{
    demo.SetCurrentSheet(2);
    demo.MoveCurrentTo(2, 9);
    Shot("types");
    // The check box toggles on a click inside its box.
    CRect r;
    demo.GetCellRect(2, 4, &r);
    inject::click(demo.GetCellArea()->GetSafeHwnd(), {r.left + 8, r.top + r.Height() / 2});
    win::testing::pump_until_idle();
    CLatticeCell cell;
    demo.FetchCell(2, 4, &cell);
    EXPECT_EQ(cell.GetNumericValue(), 0.0);
}

} // namespace
