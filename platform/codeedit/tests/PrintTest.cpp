// Printing the text onto a printer DC: pages, wrapping, the page numbers.
#include "EditorFixture.h"

#include "win/CommonDialogIds.h"
#include "win/Responder.h"
#include "win/ShellTesting.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace cetest;

namespace {

using Printing = EditorTest;

int PdfPages(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pdf = ss.str();
    const std::regex page("/Type\\s*/Page[^s]");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The rows of a page and the columns of a row, measured as the editor
// measures them on that printer.
void PageSize(HDC dc, HFONT screenFont, int& rows, int& columns)
{
    LOGFONT lf{};
    GetObject(screenFont, sizeof lf, &lf);
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    lf.lfHeight = MulDiv(lf.lfHeight, dpi, screenDpi);
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE ten{};
    GetTextExtentPoint32(dc, "MMMMMMMMMM", 10, &ten);
    SelectObject(dc, old);
    DeleteObject(f);
    const int lineH = tm.tmHeight + tm.tmExternalLeading;
    rows = (GetDeviceCaps(dc, VERTRES) - dpi - 2 * lineH) / lineH;
    columns = (GetDeviceCaps(dc, HORZRES) - dpi) / ((ten.cx + 5) / 10);
}

TEST_F(Printing, PaginatesWrapsAndNumbersThePages)
{
    const std::string path = "codeedit-print.pdf";
    std::remove(path.c_str());
    HDC dc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(dc);
    int rows = 0, columns = 0;
    PageSize(dc, font, rows, columns);
    ASSERT_GT(rows, 10);
    // Two full pages and a bit; one line long enough to wrap onto three rows.
    std::string t;
    for (int i = 0; i < 2 * rows + 2; ++i)
        t += "SELECT " + std::to_string(i) + " FROM t; -- line\n";
    t += std::string(size_t(3 * columns - 5), 'x');
    setText(t);
    EXPECT_EQ(send(CEM_PRINT, reinterpret_cast<WPARAM>(dc), CE_PRINT_COLOR | CE_PRINT_PAGENUMBERS | CE_PRINT_WRAP), 3);
    DeleteDC(dc);
    EXPECT_EQ(PdfPages(path), 3);

    // Without wrapping the long line takes one row: the rows of two pages and one more.
    dc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    t.clear();
    for (int i = 0; i < 2 * rows - 1; ++i)
        t += "x\n";
    t += std::string(size_t(3 * columns), 'y');
    setText(t);
    EXPECT_EQ(send(CEM_PRINT, reinterpret_cast<WPARAM>(dc), CE_PRINT_PAGENUMBERS), 2);
    DeleteDC(dc);
    dc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    EXPECT_EQ(send(CEM_PRINT, reinterpret_cast<WPARAM>(dc), CE_PRINT_PAGENUMBERS | CE_PRINT_WRAP), 3);
    DeleteDC(dc);
}

TEST_F(Printing, WithoutADcThePrintDialogAsksForThePrinter)
{
    const std::string path = std::string(::testing::TempDir()) + "codeedit-dialog.pdf";
    std::remove(path.c_str());
    std::string t;
    for (int i = 0; i < 30; ++i)
        t += "SELECT 1;\n";
    setText(t);
    win::testing::ProgramRecorder programs;
    programs.missing("lpstat");
    {
        // Cancelled: nothing printed.
        win::testing::Responder answers;
        answers.press(IDCANCEL).expecting("PrintDlg");
        EXPECT_EQ(send(CEM_PRINT, 0, CE_PRINT_COLOR | CE_PRINT_PAGENUMBERS | CE_PRINT_WRAP), 0);
    }
    win::testing::Responder answers;
    answers.drive([&](HWND dlg) {
        win::testing::inject::then([dlg] { SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_PRINT_OUTPUT)), TRUE); });
        win::testing::inject::type(path);
        win::testing::inject::key(VK_RETURN);
    });
    // What the SQL editor view sends for Print.
    EXPECT_EQ(send(CEM_PRINT, 0, 112), 1);
    EXPECT_EQ(PdfPages(path), 1);
}

} // namespace
