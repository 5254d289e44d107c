#include "GridTest.h"

#include <string>

namespace gridtest {

namespace {

class CGridTestApp : public CWinApp {
public:
    CGridTestApp() : CWinApp("Grid Tests") {}
};

CGridTestApp theApp;

std::string Pos(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }

} // namespace

int CLogGrid::OnAllowMoveCell(int col, int row, int newCol, int newRow)
{
    Note("allow move " + Pos(col, row) + "->" + Pos(newCol, newRow), "ask");
    return vetoMove ? 0 : 1;
}

int CLogGrid::OnAllowScrollView(int leftCol, int topRow, int col, int row)
{
    Note("allow scroll " + Pos(leftCol, topRow) + " " + Pos(col, row), "ask");
    return vetoScroll ? 0 : 1;
}

void CLogGrid::OnCurrentColChanged(int oldCol, int newCol) { Note("col " + Pos(oldCol, newCol)); }
void CLogGrid::OnCurrentRowChanged(int oldRow, int newRow) { Note("row " + Pos(oldRow, newRow)); }
void CLogGrid::OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow)
{
    Note("cell " + Pos(oldCol, newCol) + " " + Pos(oldRow, newRow));
}
void CLogGrid::OnFirstVisibleColChanged(int oldCol, int newCol) { Note("left " + Pos(oldCol, newCol)); }
void CLogGrid::OnFirstVisibleRowChanged(int oldRow, int newRow) { Note("top " + Pos(oldRow, newRow)); }

int CLogGrid::OnEndCellEdit(int col, int row, CWnd* /*editor*/, LPCTSTR text, int cancelled)
{
    Note("end edit " + Pos(col, row) + " '" + std::string(text ? text : "") + "'" + (cancelled ? " cancelled" : ""),
         "edit");
    return vetoEndEdit ? 0 : 1;
}

int CLogGrid::OnAllowColSize(int col)
{
    Note("allow size " + std::to_string(col), "heading");
    return vetoColSize ? 0 : 1;
}

void CLogGrid::OnColSized(int col, int* width) { Note("sized " + Pos(col, *width), "heading"); }
void CLogGrid::OnColMoved(int fromCol, int toCol) { Note("moved " + Pos(fromCol, toCol), "heading"); }
int CLogGrid::OnAllowColDrop(int fromCol, int toCol)
{
    Note("allow drop " + Pos(fromCol, toCol), "heading");
    return 1;
}
void CLogGrid::OnPastLastRow(int rowCount, int rowsPast, int rowsAdded)
{
    Note("past " + std::to_string(rowCount) + " " + std::to_string(rowsPast) + " " + std::to_string(rowsAdded));
}

void GridTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1024, 768);
}

void GridTest::TearDown()
{
    if (grid.GetSafeHwnd())
        grid.DestroyWindow();
    if (frame.GetSafeHwnd())
        frame.DestroyWindow();
    delete desk;
    desk = nullptr;
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

void GridTest::MakeWindow(int width, int height)
{
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    RECT r {0, 0, width, height};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    ASSERT_TRUE(frame.CreateEx(0, cls, "Grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr));
    ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, width, height), &frame, 100));
    grid.SetFocus();
    Pump();
}

void GridTest::Fill(int cols, int rows)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.PutText(c, r, (std::to_string(c) + "," + std::to_string(r)).c_str());
}

POINT GridTest::CellCentre(int col, int row)
{
    CRect r;
    grid.GetCellRect(col, row, &r);
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

} // namespace gridtest
