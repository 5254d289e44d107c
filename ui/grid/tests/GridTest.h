// The grid tests' base: a headless desktop per test, a frame window and a
// grid inside it whose hooks write what they were told to a log and refuse
// what the test asks them to.
#pragma once

#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace gridtest {

class CLogGrid : public CLatticeCtrl {
public:
    std::vector<std::string> log;
    bool vetoMove = false;
    bool vetoScroll = false;
    bool vetoEndEdit = false;
    bool vetoColSize = false;
    std::set<std::string> logged {"move"};

    void Note(const std::string& what, const std::string& kind = "move")
    {
        if (logged.count(kind))
            log.push_back(what);
    }
    int OnAllowMoveCell(int col, int row, int newCol, int newRow) override;
    int OnAllowScrollView(int leftCol, int topRow, int col, int row) override;
    void OnCurrentColChanged(int oldCol, int newCol) override;
    void OnCurrentRowChanged(int oldRow, int newRow) override;
    void OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow) override;
    void OnFirstVisibleColChanged(int oldCol, int newCol) override;
    void OnFirstVisibleRowChanged(int oldRow, int newRow) override;
    int OnEndCellEdit(int col, int row, CWnd* editor, LPCTSTR text, int cancelled) override;
    int OnAllowColSize(int col) override;
    void OnColSized(int col, int* width) override;
    void OnColMoved(int fromCol, int toCol) override;
    int OnAllowColDrop(int fromCol, int toCol) override;
    void OnPastLastRow(int rowCount, int rowsPast, int rowsAdded) override;
    // Row heading cells asked for (drawn) since the count was reset.
    int rowHeadingFetches = 0;
    void OnCellRequest(int col, int row, CLatticeCell*) override
    {
        if (col < 0 && row >= 0)
            ++rowHeadingFetches;
    }
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the frame and the grid window (client 640x480 by default).
    void MakeWindow(int width = 640, int height = 480);
    // Fills cols x rows with "c,r" texts.
    void Fill(int cols, int rows);
    static void Pump() { win::testing::pump_until_idle(); }
    // The centre of a cell in the cell area's client coordinates.
    POINT CellCentre(int col, int row);
    HWND Area() { return grid.GetCellArea()->GetSafeHwnd(); }

    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CLogGrid grid;
};

} // namespace gridtest
