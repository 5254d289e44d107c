// The built-in cell types at work: check boxes, drop lists, side arrows,
// and the text overflow of the normal type.
#include "GridTest.h"

#include "grid/LatticeCellTypes.h"
#include "grid/LatticeEditors.h"

#include <string>
#include <vector>

namespace {

using gridtest::GridTest;
namespace inject = win::testing::inject;

class CEventGrid : public gridtest::CLogGrid {
public:
    std::vector<std::string> events;
    int answer = 1;
    int OnCellTypeEvent(int /*type*/, int col, int row, int code, LPARAM param) override
    {
        std::string e = std::to_string(code) + " " + std::to_string(col) + "," + std::to_string(row);
        if (code == LCN_CHECKTOGGLED || code == LCN_ITEMCHOSEN)
            e += " " + std::to_string(static_cast<int>(param));
        if (code == LCN_TEXTSTORING || code == LCN_TEXTSTORED)
            e += " " + std::string(*reinterpret_cast<CString*>(param));
        events.push_back(e);
        return answer;
    }
};

class TypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = new win::testing::HeadlessDesktop(1024, 768);
        LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
        ASSERT_TRUE(frame.CreateEx(0, cls, "Types", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame, 1));
        grid.SetColCount(4);
        grid.SetRowCount(6);
        grid.SetFocus();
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
    double Value(int c, int r)
    {
        CLatticeCell cell;
        grid.FetchCell(c, r, &cell);
        return cell.GetNumericValue();
    }
    void Click(int c, int r, int dx)
    {
        CRect rect;
        grid.GetCellRect(c, r, &rect);
        inject::wait(1000);
        inject::click(grid.GetCellArea()->GetSafeHwnd(), {rect.left + dx, rect.top + rect.Height() / 2});
        win::testing::pump_until_idle();
    }
    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CEventGrid grid;
};

TEST_F(TypeTest, CheckBoxesToggleOnTheBoxAndBySpace)
{
    struct Case {
        int style;
        double start;
        std::vector<double> after; // after each click on the box
    };
    const Case cases[] = {
        {0, 0, {1, 0, 1}},
        {LCK_THREESTATE, 0, {1, 2, 0}},
        {0, 5, {0}},
        {LCK_THREESTATE, 5, {0}},
        {0, -1, {0}},
        {0, 1.5, {0}},
        {LCK_THREESTATE, 1.5, {2}},
    };
    for (const Case& c : cases) {
        CLatticeCell cell;
        grid.ReadStoredCell(1, 1, &cell);
        cell.SetTypeIndex(2);
        cell.SetTypeStyle(c.style);
        cell.SetNumber(c.start);
        cell.SetAuxText("Label");
        grid.StoreCell(1, 1, &cell);
        for (double expected : c.after) {
            Click(1, 1, 8); // inside the box (it starts 3 pixels in)
            EXPECT_EQ(Value(1, 1), expected) << "style " << c.style << " from " << c.start;
        }
    }
    grid.events.clear();
    Click(1, 1, 60); // on the label: nothing
    EXPECT_TRUE(grid.events.empty());
    grid.MoveCurrentTo(1, 1);
    const double before = Value(1, 1);
    inject::key(VK_SPACE);
    win::testing::pump_until_idle();
    EXPECT_NE(Value(1, 1), before);
    ASSERT_FALSE(grid.events.empty());
    EXPECT_EQ(grid.events.back().substr(0, 7), "53 1,1 ");
}

TEST_F(TypeTest, ReadOnlyCheckBoxesIgnoreClicks)
{
    CLatticeCell cell;
    grid.ReadStoredCell(2, 2, &cell);
    cell.SetTypeIndex(2);
    cell.SetNumber(0);
    cell.SetReadOnly(1);
    grid.StoreCell(2, 2, &cell);
    Click(2, 2, 8);
    EXPECT_EQ(Value(2, 2), 0.0);
}

TEST_F(TypeTest, CheckBoxBoxFollowsTheCellHeight)
{
    struct Case {
        int height;
        int size;
    };
    const Case cases[] = {{20, 12}, {18, 12}, {16, 10}, {11, 5}};
    for (const Case& c : cases) {
        int size = 0;
        CLatticeCheckBoxType::GetBoxRect({0, 0, 50, c.height}, 0, 0, &size);
        EXPECT_EQ(size, c.size) << c.height;
    }
}

TEST_F(TypeTest, DropListChoosesByKeyboardAndEscapeLeavesTheCell)
{
    CLatticeCell cell;
    grid.ReadStoredCell(0, 3, &cell);
    cell.SetTypeIndex(1);
    cell.AssignText("one");
    cell.SetAuxText("one\ntwo\nthree\nnot a choice");
    grid.StoreCell(0, 3, &cell);
    grid.MoveCurrentTo(0, 3);
    grid.GetCellArea()->SetFocus();
    auto* type = static_cast<CLatticeDropListType*>(grid.CellTypeByIndex(1));
    inject::key(VK_RETURN); // opens the list
    win::testing::pump_until_idle();
    ASSERT_TRUE(type->GetListBox()->IsOpen());
    EXPECT_EQ(type->GetListBox()->GetCount(), 3) << "text after the last line feed is no choice";
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_STREQ(grid.CellText(0, 3), "two");
    ASSERT_GE(grid.events.size(), 4u);
    EXPECT_EQ(grid.events[0], "100 0,3");
    EXPECT_EQ(grid.events[1], "102 0,3 1");
    EXPECT_EQ(grid.events[2], "101 0,3 two");
    EXPECT_EQ(grid.events[3], "103 0,3 two");

    grid.events.clear();
    grid.GetCellArea()->SetFocus();
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    ASSERT_TRUE(type->GetListBox()->IsOpen());
    inject::key(VK_DOWN);
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    EXPECT_FALSE(type->GetListBox()->IsOpen());
    EXPECT_STREQ(grid.CellText(0, 3), "two");
    EXPECT_EQ(type->m_col, -2);
}

TEST_F(TypeTest, ARefusedOpeningOrStoreLeavesTheCell)
{
    CLatticeCell cell;
    grid.ReadStoredCell(0, 2, &cell);
    cell.SetTypeIndex(1);
    cell.AssignText("a");
    cell.SetAuxText("a\nb\n");
    grid.StoreCell(0, 2, &cell);
    grid.MoveCurrentTo(0, 2);
    grid.GetCellArea()->SetFocus();
    auto* type = static_cast<CLatticeDropListType*>(grid.CellTypeByIndex(1));
    grid.answer = 0;
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_FALSE(type->GetListBox()->IsOpen());
    EXPECT_EQ(grid.events, (std::vector<std::string> {"100 0,2"}));
}

TEST_F(TypeTest, LeftTextRunsIntoEmptyCellsUntilOneHasText)
{
    grid.PutText(0, 4, "A long left-aligned text that needs three cells of room");
    grid.PutAlignFlags(0, 4, LCA_LEFT);
    grid.PutText(3, 4, "stop");
    grid.RepaintAll();
    win::testing::pump_until_idle();
    // Pixels of text colour in the empty cells 1 and 2 of that row.
    auto inked = [&](int col) {
        CRect r;
        grid.GetCellRect(col, 4, &r);
        int n = 0;
        for (int x = r.left + 1; x < r.right - 1; ++x)
            for (int y = r.top + 2; y < r.bottom - 2; ++y)
                n += win::testing::window_pixel(grid.GetCellArea()->GetSafeHwnd(), {x, y}) == GetSysColor(COLOR_WINDOWTEXT);
        return n;
    };
    EXPECT_GT(inked(1), 0);
    EXPECT_GT(inked(2), 0);
    // A row whose only cell is the text: it runs on into cells never written.
    grid.PutText(0, 5, "Another long text that needs more room");
    grid.PutAlignFlags(0, 5, LCA_LEFT);
    grid.RepaintAll();
    win::testing::pump_until_idle();
    CRect next;
    grid.GetCellRect(1, 5, &next);
    int ink = 0;
    for (int x = next.left + 1; x < next.right - 1; ++x)
        for (int y = next.top + 2; y < next.bottom - 2; ++y)
            ink += win::testing::window_pixel(grid.GetCellArea()->GetSafeHwnd(), {x, y}) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(ink, 0);
    // A right-aligned text never spills.
    grid.PutAlignFlags(0, 4, LCA_RIGHT);
    grid.RepaintAll();
    win::testing::pump_until_idle();
    EXPECT_EQ(inked(1), 0);
    EXPECT_EQ(inked(2), 0);
}

} // namespace
