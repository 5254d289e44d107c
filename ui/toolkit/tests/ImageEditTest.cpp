// The button image editor on a 16 x 15 image: the pixels each tool sets
// through the real mouse, colour picking, and the clipboard round trip.
#include "KitTest.h"

#include "kit/ImageEdit.h"
#include "kit/SharedResources.h"

#include "win/Responder.h"

#include <string>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

class ImageEditTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Images", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 520, 420),
                                  nullptr, 0));
        HDC hScreen = ::GetDC(nullptr);
        image.Attach(::CreateCompatibleBitmap(hScreen, 16, 15));
        ::ReleaseDC(nullptr, hScreen);
        Fill(kPaper);
        dlg = std::make_unique<CImageEditDlg>(&image, &host);
        ASSERT_TRUE(dlg->CreateModeless(&host));
        dlg->ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        host.DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    void Fill(COLORREF color)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 16, 15, color);
        dc.SelectObject(pOld);
    }
    COLORREF Pixel(int x, int y)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&image);
        const COLORREF c = dc.GetPixel(x, y);
        dc.SelectObject(pOld);
        return c;
    }
    // The image as rows of '#' (ink) and '.' (anything else).
    std::vector<std::string> Table(COLORREF ink = RGB(0, 0, 0))
    {
        std::vector<std::string> rows;
        for (int y = 0; y < 15; ++y) {
            std::string row;
            for (int x = 0; x < 16; ++x)
                row += Pixel(x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Cells set, as "x,y" strings, for compact expectations.
    std::vector<std::string> Inked(COLORREF ink = RGB(0, 0, 0))
    {
        std::vector<std::string> cells;
        const auto rows = Table(ink);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                if (rows[size_t(y)][size_t(x)] == '#')
                    cells.push_back(std::to_string(x) + "," + std::to_string(y));
        return cells;
    }
    void Drag(CPoint from, CPoint to)
    {
        CImageEditCtrl& ed = dlg->Editor();
        if (from == to)
            inject::click(ed.GetSafeHwnd(), ed.CellCentre(from));
        else
            inject::drag(ed.GetSafeHwnd(), ed.CellCentre(from), ed.CellCentre(to), 4);
        Pump();
    }

    CWnd host;
    CBitmap image;
    std::unique_ptr<CImageEditDlg> dlg;
};

TEST_F(ImageEditTest, ToolsSetTheExpectedPixels)
{
    CImageEditCtrl& ed = dlg->Editor();
    ASSERT_EQ(ed.GetImageSize(), CSize(16, 15));
    ASSERT_GT(ed.GetCellSize().cx, 2);
    EXPECT_TRUE(save_window_png(dlg->GetSafeHwnd(), "toolkit-image-editor.png"));

    using Cells = std::vector<std::string>;
    struct Case {
        const char* name;
        int tool;
        CPoint from, to;
        Cells expected;
    } cases[] = {
        {"pencil click", CImageEditCtrl::Pencil, {2, 3}, {2, 3}, {"2,3"}},
        {"line click", CImageEditCtrl::Line, {4, 4}, {4, 4}, {"4,4"}},
        {"line across", CImageEditCtrl::Line, {1, 1}, {4, 1}, {"1,1", "2,1", "3,1", "4,1"}},
        {"rectangle", CImageEditCtrl::Rectangle, {2, 2}, {4, 4},
         {"2,2", "3,2", "4,2", "2,3", "4,3", "2,4", "3,4", "4,4"}},
        {"rectangle backwards", CImageEditCtrl::Rectangle, {4, 4}, {2, 2},
         {"2,2", "3,2", "4,2", "2,3", "4,3", "2,4", "3,4", "4,4"}},
        {"rectangle click", CImageEditCtrl::Rectangle, {7, 7}, {7, 7}, {"7,7"}},
    };
    for (const Case& c : cases) {
        Fill(kPaper);
        ed.SetColor(RGB(0, 0, 0));
        ed.SetTool(c.tool);
        Drag(c.from, c.to);
        EXPECT_EQ(Inked(), c.expected) << c.name;
    }

    // Fill floods the area of one colour and stops at another.
    Fill(kPaper);
    ed.SetTool(CImageEditCtrl::Rectangle);
    Drag({0, 0}, {5, 5});
    ed.SetColor(RGB(255, 0, 0));
    ed.SetTool(CImageEditCtrl::Fill);
    Drag({2, 2}, {2, 2});
    EXPECT_EQ(Inked(RGB(255, 0, 0)).size(), 16u);  // the 4 x 4 inside
    EXPECT_EQ(Pixel(10, 10), kPaper);
    EXPECT_TRUE(save_window_png(dlg->GetSafeHwnd(), "toolkit-image-editor-drawn.png"));

    // Pick colour hands the pixel's colour to the dialog and goes back to
    // the pencil.
    ed.SetColor(RGB(0, 0, 0));
    ed.SetTool(CImageEditCtrl::PickColor);
    Drag({2, 2}, {2, 2});
    EXPECT_EQ(ed.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(ed.GetTool(), CImageEditCtrl::Pencil);
    EXPECT_EQ(dlg->Palette().GetColor(), RGB(255, 0, 0));
}

TEST_F(ImageEditTest, ClipboardRoundTripAndFailedPasteKeepsTheImage)
{
    CImageEditCtrl& ed = dlg->Editor();
    ed.SetColor(RGB(0, 0, 255));
    ed.SetTool(CImageEditCtrl::Pencil);
    Drag({3, 5}, {3, 5});
    ASSERT_TRUE(dlg->CopyImage());
    dlg->ClearImage();
    EXPECT_EQ(Pixel(3, 5), kitShared.colorFace);
    ASSERT_TRUE(dlg->PasteImage());
    EXPECT_EQ(Pixel(3, 5), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(0, 0), kPaper);

    // A larger bitmap keeps its top-left part.
    {
        HDC hScreen = ::GetDC(nullptr);
        HBITMAP hBig = ::CreateCompatibleBitmap(hScreen, 30, 30);
        ::ReleaseDC(nullptr, hScreen);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hBig);
        dc.FillSolidRect(0, 0, 30, 30, RGB(0, 255, 0));
        dc.SetPixel(0, 0, RGB(255, 0, 255));
        ::SelectObject(dc.GetSafeHdc(), old);
        ASSERT_TRUE(::OpenClipboard(host.GetSafeHwnd()));
        ::EmptyClipboard();
        ::SetClipboardData(CF_BITMAP, hBig);
        ::CloseClipboard();
    }
    ASSERT_TRUE(dlg->PasteImage());
    EXPECT_EQ(Pixel(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(Pixel(15, 14), RGB(0, 255, 0));

    // With no bitmap on the clipboard the image stays as it was.
    const auto before = Table(RGB(255, 0, 255));
    ASSERT_TRUE(::OpenClipboard(host.GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    Responder answers;
    answers.press(IDOK).expecting("Can't paste bitmap image from the clipboard!");
    EXPECT_FALSE(dlg->PasteImage());
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(Table(RGB(255, 0, 255)), before);
    EXPECT_EQ(Pixel(15, 14), RGB(0, 255, 0));
}

} // namespace
