// A toolkit frame put together as the program's main frame is: a caption
// bar, two sizing bars sharing the left row, a tab view of four pages; its
// pictures docked and with a bar floating. And the caption bar's layout
// and button.
#include "KitTest.h"

#include "kit/CaptionBar.h"
#include "kit/SizingControlBar.h"
#include "kit/TabView.h"

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kCaptionId = 0xE880;
constexpr UINT kWorkspaceId = 0xE901;
constexpr UINT kOutputId = 0xE902;
constexpr UINT kButtonCommand = 0x8100;

class CFixturePage : public CView {
    DECLARE_DYNCREATE(CFixturePage)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        pDC->FillSolidRect(r, RGB(255, 255, 255));
        CString title;
        GetWindowText(title);
        pDC->TextOut(10, 10, "Page");
    }
};
IMPLEMENT_DYNCREATE(CFixturePage, CView)

class CFixtureTabView : public CKitTabView {
    DECLARE_DYNCREATE(CFixtureTabView)
public:
    void OnInitialUpdate() override
    {
        CKitTabView::OnInitialUpdate();
        if (GetTabControl().GetTabsNum() == 0)
            for (const char* label : {"Objects", "Details", "Metadata", "Data"})
                AddView(RUNTIME_CLASS(CFixturePage), label);
    }
};
IMPLEMENT_DYNCREATE(CFixtureTabView, CKitTabView)

// A frame that counts the commands it receives.
class CFixtureFrame : public CFrameWnd {
public:
    int buttonCommands = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kButtonCommand)
            ++buttonCommands;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class FrameFixtureTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CFixtureFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFixtureTabView);
        ASSERT_TRUE(frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                  nullptr, nullptr, 0, &context));
        // The caption bar first: it takes the top before the dock bars.
        ASSERT_TRUE(caption.Create(WS_CHILD | WS_VISIBLE, frame, kCaptionId));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        caption.SetText("Objects of the database", CKitCaptionBar::ALIGN_LEFT);
        caption.m_strBtnText = "Tables";
        caption.m_uiBtnID = kButtonCommand;

        ASSERT_TRUE(workspace.Create("Workspace", frame, 200, 260, TRUE, kWorkspaceId,
                                     WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(output.Create("Output", frame, 200, 200, TRUE, kOutputId, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        for (CKitSizingControlBar* bar : {&workspace, &output}) {
            bar->SetMinSize(60, 60);
            bar->EnableDocking(CBRS_ALIGN_ANY);
        }
        frame->DockControlBar(&workspace, AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        CRect r;
        workspace.GetWindowRect(r);
        r.OffsetRect(0, r.Height());
        frame->DockControlBar(&output, AFX_IDW_DOCKBAR_LEFT, r);
        frame->InitialUpdateFrame(nullptr, TRUE);
        frame->RecalcLayout();
        caption.RecalcLayout();
        Pump();
        view = DYNAMIC_DOWNCAST(CKitTabView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    CFixtureFrame* frame = nullptr;
    CKitCaptionBar caption;
    CKitSizingControlBar workspace, output;
    CKitTabView* view = nullptr;
};

TEST_F(FrameFixtureTest, DockedLayoutAndAFloatingBar)
{
    ASSERT_EQ(view->GetTabControl().GetTabsNum(), 4);
    CRect rc, rw, ro, rv;
    caption.GetWindowRect(rc);
    workspace.GetWindowRect(rw);
    output.GetWindowRect(ro);
    view->GetWindowRect(rv);
    EXPECT_LE(rc.bottom, rw.top);   // the caption bar above the left row
    EXPECT_EQ(rw.left, ro.left);    // one row
    EXPECT_LE(rw.bottom, ro.top + 2);
    EXPECT_LE(rw.right, rv.left + 2);
    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-frame-docked.png"));

    frame->FloatControlBar(&output, CPoint(300, 250));
    frame->RecalcLayout();
    Pump();
    EXPECT_TRUE(output.IsFloating());
    EXPECT_TRUE(workspace.IsSingleInRow());
    EXPECT_TRUE(save_screen_png("toolkit-frame-floating.png"));
}

TEST_F(FrameFixtureTest, CaptionBarLayoutAndButton)
{
    // Its height from the font when not given; 32 pixels of bitmap set it.
    const int fromText = caption.GetBarHeight();
    EXPECT_GT(fromText, 8);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(32, 32, 1, 32, nullptr));
    caption.SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), COLORREF(-1));
    EXPECT_EQ(caption.GetBarHeight(), 4 + 8 + 32);
    const CRect image = caption.GetImageRect();
    const CRect text = caption.GetTextRect();
    const CRect button = caption.GetButtonRect();
    EXPECT_LE(image.right, button.left);  // left to right, none over another
    EXPECT_LE(button.right, text.left);

    // The button is hot under the cursor and its press sends its command.
    inject::move(caption.GetSafeHwnd(), button.CenterPoint());
    Pump();
    EXPECT_TRUE(caption.IsButtonHot());
    inject::click(caption.GetSafeHwnd(), button.CenterPoint());
    Pump();
    EXPECT_EQ(frame->buttonCommands, 1);

    // Without a command id: never hot, sends nothing.
    caption.m_uiBtnID = 0;
    caption.RecalcLayoutAndRedraw();
    inject::move(caption.GetSafeHwnd(), {1, 1});
    inject::click(caption.GetSafeHwnd(), caption.GetButtonRect().CenterPoint());
    Pump();
    EXPECT_FALSE(caption.IsButtonHot());
    EXPECT_EQ(frame->buttonCommands, 1);

    // Only a centred text: centred over the whole width.
    caption.m_strBtnText.Empty();
    caption.SetBitmap(nullptr, COLORREF(-1));
    caption.SetText("Centred", CKitCaptionBar::ALIGN_CENTER);
    CRect client;
    caption.GetClientRect(client);
    EXPECT_NEAR(caption.GetTextRect().CenterPoint().x, client.CenterPoint().x, 1);
}

} // namespace
