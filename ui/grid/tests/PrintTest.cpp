// Printing a sheet across and down pages into a PDF file.
#include "GridTest.h"

#include "grid/LatticePrinter.h"
#include "win/GdiTesting.h"
#include "testsupport/TestSupport.h"

#include <algorithm>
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

namespace {

// A white page in a memory bitmap, the DC marked as a printer's.
class PrintedPage {
public:
    PrintedPage(int width, int height) : m_width(width), m_height(height)
    {
        HDC screen = GetDC(nullptr);
        m_mem = CreateCompatibleDC(screen);
        m_bmp = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_mem, m_bmp);
        dc.Attach(m_mem);
        dc.m_bPrinting = TRUE;
    }
    ~PrintedPage()
    {
        dc.Detach();
        SelectObject(m_mem, m_old);
        DeleteObject(m_bmp);
        DeleteDC(m_mem);
    }
    void Clear()
    {
        RECT all {0, 0, m_width, m_height};
        FillRect(m_mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Pixels in the device rectangle for which `test` holds.
    template <class Test> int Count(const RECT& r, Test test) const
    {
        SetMapMode(m_mem, MM_TEXT); // read device pixels
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, m_height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, m_width); ++x)
                n += test(GetPixel(m_mem, x, y)) ? 1 : 0;
        return n;
    }
    HDC Handle() const { return m_mem; }
    CDC dc;

private:
    int m_width, m_height;
    HDC m_mem;
    HBITMAP m_bmp;
    HGDIOBJ m_old;
};

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110; }

// Long left-aligned text prints on across the empty cells to its right, up
// to the first cell with text, and only when the sheet lets text overflow.
TEST_F(GridTest, PrintedTextRunsOnIntoEmptyCellsAsOnScreen)
{
    grid.SetColCount(5);
    grid.SetRowCount(3);
    for (int c = 0; c < 5; ++c)
        grid.SetColumnWidth(c, 40);
    PrintedPage page(900, 1000);
    CLatticePrinter* printer = grid.GetPrinter();
    ASSERT_EQ(printer->PreparePages(&page.dc, 0, 0, 4, 2), 1);
    const int div = printer->UnitDivisor();
    // Ink in the column's printed strip, in device pixels.
    auto ink = [&](int col) {
        int left = 0, right = 0;
        EXPECT_TRUE(printer->PrintedColumn(col, &left, &right));
        return page.Count(RECT {left * div + 2, 0, right * div - 2, 1000}, Dark);
    };
    struct Case {
        const char* what;
        const char* first;  // column 0
        const char* second; // column 1
        int overflow;
        bool inkIn1, inkIn2;
    } cases[] = {
        {"long text runs on", "Overflowing text that runs on and on", "", 1, true, true},
        {"a short text stays", "ab", "", 1, false, false},
        {"overflow switched off", "Overflowing text that runs on and on", "", 0, false, false},
    };
    std::vector<int> base(5);
    page.Clear();
    ASSERT_EQ(printer->PrintPage(&page.dc, 1), 0);
    for (int c = 1; c < 3; ++c)
        base[static_cast<size_t>(c)] = ink(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        grid.Sheet()->m_overflow = k.overflow;
        grid.PutText(0, 0, k.first);
        grid.PutText(1, 0, k.second);
        page.Clear();
        ASSERT_EQ(printer->PrintPage(&page.dc, 1), 0);
        EXPECT_EQ(ink(1) > base[1], k.inkIn1);
        EXPECT_EQ(ink(2) > base[2], k.inkIn2);
    }
    // Text in column 1 keeps column 0's text out of it and out of column 2.
    grid.Sheet()->m_overflow = 1;
    grid.PutText(0, 0, "Overflowing text that runs on and on");
    grid.PutText(1, 0, "");
    grid.PutText(1, 1, "");
    page.Clear();
    printer->PrintPage(&page.dc, 1);
    const int runOn = ink(2);
    gditest::SaveDCPng(page.Handle(), "grid-print-overflow.png");
    grid.PutText(1, 0, ".");
    page.Clear();
    printer->PrintPage(&page.dc, 1);
    EXPECT_EQ(ink(2), base[2]);
    EXPECT_GT(runOn, base[2]);
}

// A cell's bitmap prints as device-independent bits stretched to the row
// height, its width in proportion, and the text starts after it.
TEST_F(GridTest, PrintedBitmapIsStretchedToTheRow)
{
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetColumnWidth(0, 120);
    grid.SetRowHeight(0, 24);
    HDC screen = GetDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(CreateCompatibleBitmap(screen, 8, 16));
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap.GetSafeHandle());
    RECT all {0, 0, 8, 16};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(mem, &all, red);
    DeleteObject(red);
    SelectObject(mem, old);
    DeleteDC(mem);

    CLatticeCell cell;
    grid.ReadStoredCell(0, 0, &cell);
    cell.SetBitmap(&bitmap);
    cell.AssignText("after");
    grid.StoreCell(0, 0, &cell);
    grid.Sheet()->m_gridLines = 0;

    PrintedPage page(900, 1000);
    page.Clear();
    CLatticePrinter* printer = grid.GetPrinter();
    ASSERT_EQ(printer->PreparePages(&page.dc, 0, 0, 1, 1), 1);
    ASSERT_EQ(printer->PrintPage(&page.dc, 1), 0);
    gditest::SaveDCPng(page.Handle(), "grid-print-bitmap.png");
    SetMapMode(page.Handle(), MM_TEXT);
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 900; ++x)
            if (GetPixel(page.Handle(), x, y) == RGB(255, 0, 0)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no bitmap printed";
    const int div = printer->UnitDivisor();
    const int rowHeight = static_cast<int>(24 * printer->Scale()) * div;
    EXPECT_NEAR(bottom - top + 1, rowHeight, 2 * div);
    EXPECT_NEAR((right - left + 1) * 2, bottom - top + 1, 2 * div);
    // The packed bits hold the bitmap at 24 bits per pixel with no colours.
    const std::vector<BYTE> dib = CLatticeCellType::PackBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), nullptr);
    ASSERT_FALSE(dib.empty());
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(CLatticeCellType::PackedBitsOffset(*header), sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + 16 * 24);
    EXPECT_TRUE(CLatticeCellType::PackBitmap(nullptr, nullptr).empty());
}

} // namespace
