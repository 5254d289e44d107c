// The line sample of a fixed-width file and the column picker's breaks:
// lone carriage returns, tab expansion, the 500-line cap, clicks that add
// a break once and double clicks that take it away.
#include "UiTest.h"

#include "TransferIds.h"
#include "transfer/FileDialogs.h"

using namespace uitest;

TEST(TextSample, LinesAsTheFileHoldsThem)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("in.txt");
    testsupport::writeFile(file, "ab\rcd\r\n\tx\x1a\ny");
    CTextSample sample;
    ASSERT_TRUE(sample.Load(file.c_str()));
    EXPECT_EQ(sample.m_nLineCount, 4);                 // the lone carriage return splits a line
    EXPECT_EQ(sample.GetLine(0), "ab\r\n");
    EXPECT_EQ(sample.GetLine(1), "cd\r\n");
    EXPECT_EQ(sample.GetLine(2), "        x\r\n");     // the tab to column 8; Ctrl-Z dropped
    EXPECT_EQ(sample.GetLine(3), "y\r\n");             // a last line without an end
    EXPECT_EQ(sample.GetLine(4), "");
    EXPECT_EQ(sample.GetLine(-1), "");
    EXPECT_EQ(sample.GetMaxLineLength(), 9);
    EXPECT_EQ(CTextSample::ExpandTabs("abc\td\t"), "abc     d       ");

    std::string many;
    for (int i = 0; i < 600; ++i)
        many += "line\n";
    testsupport::writeFile(file, many);
    ASSERT_TRUE(sample.Load(file.c_str()));
    EXPECT_EQ(sample.m_nLineCount, 500);
    testsupport::writeFile(file, "");
    ASSERT_TRUE(sample.Load(file.c_str()));
    EXPECT_EQ(sample.m_nLineCount, 0);
    EXPECT_FALSE(sample.Load(dir.file("missing.txt").c_str()));
    EXPECT_EQ(sample.m_nLineCount, -1);
}

class PickerTest : public UiTest {};

TEST_F(PickerTest, ClicksAddABreakOnceAndADoubleClickTakesItAway)
{
    const std::string file = dir.file("in.txt");
    testsupport::writeFile(file, "0001Bolts     0012.50\n0002Nuts      0007.25\n");
    CTextSample sample;
    ASSERT_TRUE(sample.Load(file.c_str()));
    std::vector<UINT> afterClicks, afterDouble;
    int visibleLines = -1;
    Responder answers;
    answers.drive([&](HWND dlg) {
        HWND control = ::GetDlgItem(dlg, IDC_FIXED_COLUMNS);
        auto* picker = dynamic_cast<CFixedWidthColsFileCtrl*>(CWnd::FromHandlePermanent(control));
        ASSERT_NE(picker, nullptr);
        visibleLines = picker->m_nVisibleLines;
        const int cw = picker->m_nCharWidth;
        inject::click(control, {4 * cw + 1, 4});
        inject::click(control, {14 * cw + cw - 1, 4});   // past half a character: the next column
        inject::wait(600);
        inject::click(control, {4 * cw + 1, 4});         // the same column again
    });
    answers.drive([&](HWND dlg) {
        auto* picker = dynamic_cast<CFixedWidthColsFileCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_FIXED_COLUMNS)));
        afterClicks = picker->m_Breaks;
        inject::double_click(picker->m_hWnd, {15 * picker->m_nCharWidth + 1, 4});
    });
    answers.drive([&](HWND dlg) {
        auto* picker = dynamic_cast<CFixedWidthColsFileCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_FIXED_COLUMNS)));
        afterDouble = picker->m_Breaks;
    });
    answers.press(IDOK);
    CFixedFieldsDlg dlg(sample);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(visibleLines, 2);   // fewer lines than fit: the page is the line count
    EXPECT_EQ(afterClicks, (std::vector<UINT>{4, 15}));
    EXPECT_EQ(afterDouble, (std::vector<UINT>{4}));
    EXPECT_EQ(dlg.m_Control.m_Breaks, (std::vector<UINT>{4}));
}
