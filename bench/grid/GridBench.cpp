// Figures of the grid control.
//
//   grid-bench [frames]
//
// 1. A virtual-mode grid over a data source of 10,000,000 rows x 10 columns
//    in a 1280x1024 window: a full repaint, a page down, a jump to the end
//    (each through the grid's own drawing path), and the memory the grid
//    takes for the rows (none is expected: the source makes cells on
//    demand).
// 2. The in-memory data source with 1,000,000 rows x 5 columns: loading,
//    a stable sort by two columns, and its memory against the text size.
#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"
#include "win/Testing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Resident memory in kB.
long RssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Cells made from their position: nothing is stored per row.
class CVirtualSource : public CLatticeDataSource {
public:
    int ReadCell(int col, int row, CLatticeCell* pCell) override
    {
        if (row < 0 || col < 0)
            return 1;
        char text[48];
        if (col == 0) {
            std::snprintf(text, sizeof text, "%d", row + 1);
        } else if (col % 3 == 1) {
            pCell->SetNumber(row * 0.25 + col);
            return 0;
        } else {
            std::snprintf(text, sizeof text, "Customer %d/%d", row, col);
        }
        pCell->AssignText(text);
        return 0;
    }
};

void VirtualGrid(int frames)
{
    CLatticeCtrl grid;
    CVirtualSource source;
    CWnd frame;
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
    frame.CreateEx(0, cls, "Grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1280, 1024, nullptr, nullptr);
    grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 1024), &frame, 1);
    grid.SetDataSource(&source);
    const long before = RssKb();
    grid.SetColCount(10, 0);
    for (int c = 0; c < 10; ++c)
        grid.SetColumnWidth(c, 124);
    const auto t0 = Clock::now();
    grid.SetRowCount(10000000, 0);
    const auto t1 = Clock::now();
    const long after = RssKb();
    grid.RecalcLayout();
    win::testing::pump_until_idle();
    CLatticeCellArea* area = grid.GetCellArea();

    // Full repaints of the cell area, headings and bars.
    double paint = 0;
    int cells = 0;
    for (int i = 0; i < frames; ++i) {
        const auto a = Clock::now();
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        paint += Ms(a, Clock::now());
        cells = area->LastDrawnCells();
    }
    // Page down: the grid copies the picture and draws what scrolled in.
    double page = 0;
    for (int i = 0; i < frames; ++i) {
        const auto a = Clock::now();
        grid.MoveRowBy(LMV_PAGEFORWARD);
        win::testing::pump_until_idle();
        page += Ms(a, Clock::now());
    }
    // Jump to the last row and back to the first.
    double jump = 0;
    for (int i = 0; i < frames; ++i) {
        const auto a = Clock::now();
        grid.MoveRowBy(i % 2 ? LMV_FIRST : LMV_LAST);
        win::testing::pump_until_idle();
        jump += Ms(a, Clock::now());
    }
    std::printf("virtual grid, 10,000,000 rows x 10 columns, 1280x1024:\n");
    std::printf("  set row count            %8.3f ms, memory for the rows %ld kB\n", Ms(t0, t1), after - before);
    std::printf("  full repaint             %8.3f ms/frame (%d cells)\n", paint / frames, cells);
    std::printf("  page down                %8.3f ms/page\n", page / frames);
    std::printf("  jump to the end or start %8.3f ms/jump (current row %d)\n", jump / frames, grid.GetCurRow());
    grid.SetDataSource(nullptr);
    grid.DestroyWindow();
    frame.DestroyWindow();
}

void MemorySource()
{
    constexpr int kRows = 1000000;
    constexpr int kCols = 5;
    CLatticeCtrl grid; // the comparison hook's owner
    auto* src = static_cast<CLatticeMemDataSource*>(grid.GetDataSource());
    const long before = RssKb();
    size_t textBytes = 0;
    CLatticeCell cell;
    char text[48];
    unsigned seed = 12345;
    const auto t0 = Clock::now();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            seed = seed * 1103515245u + 12345u;
            const unsigned key = (seed >> 8) % (c == 0 ? 50u : 100000u);
            const int n = c == 0 ? std::snprintf(text, sizeof text, "Region %02u", key)
                                 : std::snprintf(text, sizeof text, "Item %06u-%d", key, c);
            cell.SetPropertyMask(0);
            cell.AssignText(text);
            src->WriteCell(c, r, &cell);
            textBytes += static_cast<size_t>(n);
        }
    }
    const auto t1 = Clock::now();
    const long loaded = RssKb();
    grid.SetColCount(kCols, 0);
    grid.SetRowCount(kRows, 0);
    const int keys[] = {0, 1};
    const auto t2 = Clock::now();
    src->SortBy(keys, 2, 0);
    const auto t3 = Clock::now();
    std::printf("in-memory source, 1,000,000 rows x 5 columns:\n");
    std::printf("  load                     %8.1f ms\n", Ms(t0, t1));
    std::printf("  stable sort by 2 columns %8.1f ms\n", Ms(t2, t3));
    std::printf("  text %zu kB, source holds %zu kB (%.2fx), resident grew %ld kB (%.2fx)\n", textBytes / 1024,
                src->MemoryUsed() / 1024, static_cast<double>(src->MemoryUsed()) / static_cast<double>(textBytes),
                loaded - before, (loaded - before) * 1024.0 / static_cast<double>(textBytes));
    CLatticeCell a, b;
    a.SetPropertyMask(0);
    b.SetPropertyMask(0);
    src->ReadCell(0, 0, &a);
    src->ReadCell(0, kRows - 1, &b);
    std::printf("  first and last region    %s .. %s\n", a.GetDisplayText(), b.GetDisplayText());
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 30;
    static CWinApp app("Grid Bench");
    win::testing::HeadlessDesktop desk(1280, 1024);
    VirtualGrid(frames);
    MemorySource();
    return 0;
}
