// The printer DC: page geometry, a document of two pages written as PDF,
// abandoned documents, and the hand-over of printer jobs to the spooler.
#include "win/Gdi.h"

#include "testsupport/TestSupport.h"
#include "win/GdiTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(Printer, PageGeometry)
{
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
    dm.dmPaperSize = DMPAPER_LETTER;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPrintQuality = 300;
    HDC dc = CreateDC(nullptr, "Office Printer", nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    // Letter landscape: 11 x 8.5 inches.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 279);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB, 0);
    // A memory DC made for the printer reports its resolution.
    HDC mem = CreateCompatibleDC(dc);
    EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 300);
    DeleteDC(mem);
    // Drawing before StartPage goes nowhere and fails quietly.
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    DeleteDC(dc);

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
    DeleteDC(screen);
}

TEST(Printer, TwoPagesOfPdf)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/report.pdf";
    HDC dc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{sizeof info, "Quarterly report", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    HFONT font = CreateFont(-GetDeviceCaps(dc, LOGPIXELSY) / 6, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SelectObject(dc, font);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        const std::string title = "Page " + std::to_string(page);
        EXPECT_TRUE(TextOut(dc, 300, 300, title.c_str(), int(title.size())));
        EXPECT_TRUE(Rectangle(dc, 300, 600, 2000, 900));
        EXPECT_TRUE(Ellipse(dc, 300, 1000, 900, 1400));
        MoveToEx(dc, 300, 1500, nullptr);
        EXPECT_TRUE(LineTo(dc, 2000, 1500));
        RECT box{300, 1600, 1200, 1800};
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DrawText(dc, "Right aligned", -1, &box, DT_RIGHT | DT_SINGLELINE);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);

    const std::string pdf = testsupport::readFile(path);
    ASSERT_GT(pdf.size(), 200u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 32), std::string::npos);
    EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page\r") + Count(pdf, "/Type /Page "), 2);
    if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
        const std::string cmd = "pdfinfo '" + path + "' | grep -q '^Pages: *2$'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

TEST(Printer, AbortedDocumentsLeaveNoFileAndPrinterJobsGoToTheSpooler)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/dropped.pdf";
    HDC dc = CreateDC(nullptr, "Some Printer", path.c_str(), nullptr);
    DOCINFOA info{sizeof info, "Dropped", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR); // one document at a time
    StartPage(dc);
    Rectangle(dc, 0, 0, 100, 100);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(std::ifstream(path).good());
    DeleteDC(dc);

    // Not between StartDoc and EndDoc: the page calls fail.
    HDC idle = CreateDC(nullptr, "Some Printer", nullptr, nullptr);
    EXPECT_EQ(StartPage(idle), SP_ERROR);
    EXPECT_EQ(EndDoc(idle), SP_ERROR);
    DeleteDC(idle);
    // Nor do other DCs print.
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDoc(mem, &info), SP_ERROR);
    DeleteDC(mem);

    // A printer (not a file) hands its finished document to the spooler.
    gditest::SpoolerCapture spooler;
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_COPIES;
    dm.dmCopies = 3;
    HDC printer = CreateDC(nullptr, "Laser", nullptr, &dm);
    DOCINFOA job{sizeof job, "Invoice", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(printer, &job), 0);
    StartPage(printer);
    TextOut(printer, 100, 100, "Total", 5);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    ASSERT_EQ(spooler.jobs().size(), 1u);
    const gditest::PrintedJob& done = spooler.jobs()[0];
    EXPECT_EQ(done.printer, "Laser");
    EXPECT_EQ(done.document, "Invoice");
    EXPECT_EQ(done.copies, 3);
    EXPECT_EQ(done.pages, 1);
    EXPECT_EQ(testsupport::readFile(done.path).substr(0, 5), "%PDF-");
    std::remove(done.path.c_str());
}
