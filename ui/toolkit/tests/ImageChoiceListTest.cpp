// The button appearance dialog's image list with more images than fit: its
// scroll bar moves by rows (arrows, pages, a thumb that lands on a row), a
// selection scrolls into view, clicks hit the buttons as they show, and a
// drag takes an image onto a toolbar being customised.
#include "KitTest.h"

#include "kit/ButtonAppearance.h"
#include "kit/ImageStrip.h"
#include "kit/ToolBar.h"
#include "res/BarsIds.h"

#include <memory>
#include <set>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

constexpr int kImages = 30;

class ImageChoiceListTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Images", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 610, 410)));
        AfxGetApp()->m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        images.SetImageSize(CSize(16, 15));
        for (int i = 0; i < kImages; ++i)
            AddImage(RGB(i * 8, 255 - i * 8, (i * 37) % 256));
        ASSERT_TRUE(list.Create("Images", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_TABSTOP, CRect(20, 120, 140, 200),
                                frame, 1601));
        list.SetImages(&images);
        for (int i = 0; i < kImages; ++i) {
            buttons.push_back(std::make_unique<CKitToolbarButton>(ID_BARS_HELP, i, "Help"));
            list.AddButton(buttons.back().get());
        }
        list.Invalidate();
        Pump();
    }
    void TearDown() override
    {
        CKitToolBar::SetCustomizeModeForAll(FALSE);
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        bar.reset();
        CKitToolBar::ReleaseSharedResources();
        KitTest::TearDown();
    }
    void AddImage(COLORREF c) { kittest::AddSwatch(images, CSize(16, 15), CRect(2, 2, 14, 13), c); }
    int Step() const { return list.GetCellSize().cy + 5; }
    int Selected() const
    {
        for (int i = 0; i < kImages; ++i)
            if (list.GetSelectedButton() == buttons[size_t(i)].get())
                return i;
        return -1;
    }
    bool Shown(int i)
    {
        CRect client;
        list.GetClientRect(client);
        const CRect r = list.GetButtonRect(i);
        return r.top >= client.top && r.bottom <= client.bottom;
    }
    void Scroll(UINT code, UINT pos = 0)
    {
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), LPARAM(list.ScrollBar().GetSafeHwnd()));
        Pump();
    }

    CFrameWnd* frame = nullptr;
    CKitImageStrip images;
    CImageChoiceList list;
    std::vector<std::unique_ptr<CKitToolbarButton>> buttons;
    std::unique_ptr<CKitToolBar> bar;
};

TEST_F(ImageChoiceListTest, TheScrollBarMovesByRowsAndASelectionScrollsIntoView)
{
    // The rows that do not fit are the scroll range.
    std::set<int> rows;
    for (int i = 0; i < kImages; ++i)
        rows.insert(buttons[size_t(i)]->Rect().top);
    ASSERT_TRUE(list.ScrollBar().GetSafeHwnd());
    EXPECT_TRUE(list.ScrollBar().IsWindowVisible());
    ASSERT_GT(int(rows.size()), list.GetRowsPerPage());
    EXPECT_EQ(list.GetScrollMax(), Step() * (int(rows.size()) - list.GetRowsPerPage()));
    EXPECT_EQ(list.GetScrollOffset(), 0);
    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-image-list-scrolled.png"));

    // End selects the last image and brings it into view; Home goes back.
    list.SetFocus();
    inject::key(VK_END);
    Pump();
    EXPECT_EQ(Selected(), kImages - 1);
    EXPECT_EQ(list.GetScrollOffset(), list.GetScrollMax());
    EXPECT_TRUE(Shown(kImages - 1));
    EXPECT_EQ(list.ScrollBar().GetScrollPos(), list.GetScrollMax());
    inject::key(VK_HOME);
    Pump();
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(list.GetScrollOffset(), 0);

    // The down arrow of the bar: one row.
    CRect arrow;
    list.ScrollBar().GetClientRect(arrow);
    inject::click(list.ScrollBar().GetSafeHwnd(), CPoint(arrow.CenterPoint().x, arrow.bottom - 3));
    Pump();
    EXPECT_EQ(list.GetScrollOffset(), Step());

    struct Move {
        UINT code;
        UINT pos;
        int offset;  // in rows; -1 for the maximum
    };
    const Move moves[] = {
        {SB_LINEUP, 0, 0},
        {SB_LINEUP, 0, 0},  // kept within the range
        {SB_PAGEDOWN, 0, list.GetRowsPerPage()},
        {SB_THUMBPOSITION, UINT(Step() * 2 + 3), 2},         // lands on the nearer row
        {SB_THUMBTRACK, UINT(Step() * 2 + Step() - 3), 3},
        {SB_BOTTOM, 0, -1},
        {SB_LINEDOWN, 0, -1},
        {SB_TOP, 0, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.code);
        Scroll(m.code, m.pos);
        EXPECT_EQ(list.GetScrollOffset(), m.offset < 0 ? list.GetScrollMax() : m.offset * Step());
    }

    // Scrolled by two rows, a click hits the button shown there.
    Scroll(SB_THUMBPOSITION, UINT(Step() * 2));
    int iThirdRow = 0;
    while (buttons[size_t(iThirdRow)]->Rect().top != *std::next(rows.begin(), 2))
        ++iThirdRow;
    inject::click(list.GetSafeHwnd(), list.GetButtonRect(iThirdRow).CenterPoint());
    Pump();
    EXPECT_EQ(Selected(), iThirdRow);
    EXPECT_EQ(list.GetScrollOffset(), 2 * Step());
}

TEST_F(ImageChoiceListTest, AnImageDraggedOntoACustomisedToolbarBecomesItsButton)
{
    bar = std::make_unique<CKitToolBar>();
    ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar->LoadToolBar(IDR_BARS_EDIT));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    const int nButtons = bar->GetButtonCount();
    list.EnableDragFromList();
    CKitToolBar::SetCustomizeModeForAll(TRUE);

    const CRect last = bar->GetItemRect(nButtons - 1);
    CPoint to(last.right - 3, last.CenterPoint().y);
    bar->ClientToScreen(&to);
    list.ScreenToClient(&to);
    inject::drag(list.GetSafeHwnd(), list.GetButtonRect(4).CenterPoint(), to, 8);
    Pump();
    EXPECT_EQ(Selected(), 4);
    ASSERT_EQ(bar->GetButtonCount(), nButtons + 1);
    EXPECT_EQ(bar->GetButtonAt(nButtons)->m_nID, UINT(ID_BARS_HELP));
    EXPECT_EQ(bar->GetButtonAt(nButtons)->GetImage(), 4);
}

} // namespace
