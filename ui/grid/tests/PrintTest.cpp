// Printing a sheet across and down pages into a PDF file.
#include "GridTest.h"

#include "grid/LatticePrinter.h"
#include "win/GdiTesting.h"
#include "testsupport/TestSupport.h"

#include <string>
#include <vector>

namespace {

using gridtest::GridTest;

int PdfPages(const std::string& pdf)
{
    int n = 0;
    for (const char* end : {"\n", "\r", " "}) {
        const std::string what = std::string("/Type /Page") + end;
        for (size_t at = pdf.find(what); at != std::string::npos; at = pdf.find(what, at + 1))
            ++n;
    }
    return n;
}

// Remembers the first data cell each printed page asks for.
class CPrintGrid : public gridtest::CLogGrid {
public:
    bool recording = false;
    std::vector<std::string> firsts;
    bool pageStarted = false;
    void OnCellRequest(int col, int row, CLatticeCell*) override
    {
        if (recording && pageStarted && col >= 0 && row >= 0) {
            firsts.push_back(std::to_string(col) + "," + std::to_string(row));
            pageStarted = false;
        }
    }
};

TEST_F(GridTest, SheetPrintsThreePagesAcrossThenTwoDown)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/grid.pdf";
    CPrintGrid g;
    HDC hdc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    CLatticePrinter* printer = g.GetPrinter();
    g.SetColCount(18);
    g.SetRowCount(1);
    printer->PreparePages(&dc, 0, 0, 0, 0);
    const int colWidth = printer->CapacityAcross() / 6;
    const int rowsPerPage = printer->CapacityDown() / 20;
    ASSERT_GT(colWidth, 10);
    ASSERT_GT(rowsPerPage, 10);
    g.SetRowCount(2 * rowsPerPage);
    for (int c = 0; c < 18; ++c)
        g.SetColumnWidth(c, colWidth);
    for (int r = 0; r < g.GetRowCount(); ++r)
        for (int c = 0; c < 18; ++c)
            g.PutText(c, r, (std::to_string(c) + "," + std::to_string(r)).c_str());
    g.JoinCells(5, 3, 6, 4); // across the first page edge

    ASSERT_EQ(printer->PreparePages(&dc, 0, 0, 17, g.GetRowCount() - 1), 6);
    EXPECT_EQ(printer->ColumnPages(), 3);
    EXPECT_EQ(printer->RowPages(), 2);
    EXPECT_GE(printer->UnitDivisor(), 1);

    DOCINFOA doc {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "grid";
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    g.recording = true;
    for (int page = 1; page <= 6; ++page) {
        StartPage(hdc);
        g.pageStarted = true;
        EXPECT_EQ(printer->PrintPage(&dc, page), 0);
        EndPage(hdc);
    }
    EXPECT_EQ(printer->PrintPage(&dc, 7), 1);
    EndDoc(hdc);
    dc.Detach();
    DeleteDC(hdc);

    const std::string second = "0," + std::to_string(rowsPerPage);
    const std::string second6 = "6," + std::to_string(rowsPerPage);
    const std::string second12 = "12," + std::to_string(rowsPerPage);
    EXPECT_EQ(g.firsts, (std::vector<std::string> {"0,0", "6,0", "12,0", second, second6, second12}));
    // The join was printed and left as it was.
    int c1, r1, c2, r2;
    ASSERT_EQ(g.GetJoinRange(6, 4, &c1, &r1, &c2, &r2), 0);
    EXPECT_EQ(c1, 5);
    EXPECT_EQ(c2, 6);
    const std::string pdf = testsupport::readFile(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(pdf), 6);
}

TEST_F(GridTest, PrintOptionsAnswerForKnownIdsOnly)
{
    CLatticePrinter* printer = grid.GetPrinter();
    EXPECT_EQ(printer->SetOption(LPO_FRAMELINES, 7), 0);
    int v = -1;
    EXPECT_EQ(printer->GetOption(LPO_FRAMELINES, &v), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(printer->GetOption(LPO_LEFTMARGIN, &v), 0);
    EXPECT_EQ(v, 25);
    EXPECT_EQ(printer->GetOption(99, &v), 1);
    EXPECT_EQ(v, 0);
}

} // namespace

namespace {

// A page printed into a bitmap, to be looked at (grid-print-page.png).
TEST_F(GridTest, PrintedPageShowsHeadingsFramesAndCells)
{
    grid.SetColCount(8);
    grid.SetRowCount(60);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 8; ++c)
            grid.PutText(c, r, ("Cell " + std::to_string(c) + "," + std::to_string(r)).c_str());
    for (int c = 0; c < 8; ++c)
        grid.PutText(c, -1, ("Column " + std::to_string(c + 1)).c_str());
    grid.JoinCells(1, 2, 3, 3);
    grid.PutTypeIndex(4, 5, 2);
    CLatticeCell check;
    grid.ReadStoredCell(4, 5, &check);
    check.SetNumber(1);
    check.SetAuxText("Yes");
    grid.StoreCell(4, 5, &check);
    grid.SetPrintOption(LPO_TOPHEADING, 1);
    grid.SetPrintOption(LPO_SIDEHEADING, 1);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 900, 1000);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all {0, 0, 900, 1000};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CDC dc;
    dc.Attach(mem);
    dc.m_bPrinting = TRUE;
    CLatticePrinter* printer = grid.GetPrinter();
    const int pages = printer->PreparePages(&dc, 0, 0, 7, 59);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(printer->PrintPage(&dc, 1), 0);
    dc.Detach();
    EXPECT_TRUE(gditest::SaveDCPng(mem, "grid-print-page.png"));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

} // namespace

namespace {

// A device under 450 pixels wide still prints, one pixel a unit.
TEST(LatticePrinterNarrow, DevicesNarrowerThanTheUnitStillPrint)
{
    win::testing::HeadlessDesktop desk(400, 300);
    CLatticeCtrl grid;
    grid.SetColCount(3);
    grid.SetRowCount(5);
    grid.PutText(0, 0, "x");
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 400, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    CDC dc;
    dc.Attach(mem);
    dc.m_bPrinting = TRUE;
    ASSERT_LT(dc.GetDeviceCaps(HORZRES), 450);
    CLatticePrinter* printer = grid.GetPrinter();
    EXPECT_GE(printer->PreparePages(&dc, 0, 0, 2, 4), 1);
    EXPECT_EQ(printer->UnitDivisor(), 1);
    EXPECT_EQ(printer->PrintPage(&dc, 1), 0);
    dc.Detach();
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

} // namespace
