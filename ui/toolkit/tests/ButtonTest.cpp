// The toolkit's owner-drawn buttons driven through the real queue: hot
// tracking by style, clicks, check and radio behaviour, auto-repeat on the
// stopped clock, the menu button's command and the link's target.
#include "KitTest.h"

#include "kit/Button.h"
#include "kit/MenuGlyphs.h"
#include "kit/SharedResources.h"
#include "kit/VisualManagerXP.h"

#include <map>

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kFirstId = 1000;

// A parent window that counts the commands its buttons send.
class CButtonHost : public CWnd {
public:
    std::map<UINT, int> commands;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        ++commands[UINT(LOWORD(wParam))];
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ButtonTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 420, 320),
                                  nullptr, 0));
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    // A child button of the host at the given place.
    template <class T> T* Make(T& button, LPCTSTR text, DWORD style, CRect rect, UINT id)
    {
        EXPECT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &host, id));
        Pump();
        return &button;
    }

    CButtonHost host;
};

TEST_F(ButtonTest, HotTrackingFollowsTheFrameStyle)
{
    CKitButton button3d, buttonFlat, buttonSemi;
    Make(button3d, "3-D", BS_PUSHBUTTON, CRect(10, 10, 90, 40), kFirstId);
    Make(buttonFlat, "Flat", BS_PUSHBUTTON, CRect(100, 10, 180, 40), kFirstId + 1);
    Make(buttonSemi, "Semi", BS_PUSHBUTTON, CRect(190, 10, 270, 40), kFirstId + 2);
    buttonFlat.m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
    buttonSemi.m_nFlatStyle = CKitButton::BUTTONSTYLE_SEMIFLAT;
    buttonFlat.Invalidate();
    buttonSemi.Invalidate();
    Pump();
    EXPECT_EQ(button3d.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));

    // A flat button that is not hot has no border: its corner is the face.
    EXPECT_EQ(window_pixel(buttonFlat.GetSafeHwnd(), {0, 0}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(window_pixel(button3d.GetSafeHwnd(), {0, 0}), GetSysColor(COLOR_BTNHIGHLIGHT));

    inject::move(button3d.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_FALSE(button3d.IsHighlighted());  // 3-D buttons are not hot-tracked
    inject::move(buttonFlat.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_TRUE(buttonFlat.IsHighlighted());
    EXPECT_EQ(window_pixel(buttonFlat.GetSafeHwnd(), {0, 0}), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The first move outside reaches the button holding the capture, which
    // lets it go; the next one reaches the button under the mouse.
    inject::move(buttonSemi.GetSafeHwnd(), {20, 10});
    inject::move(buttonSemi.GetSafeHwnd(), {22, 11});
    Pump();
    EXPECT_FALSE(buttonFlat.IsHighlighted());
    EXPECT_TRUE(buttonSemi.IsHighlighted());
    inject::move(host.GetSafeHwnd(), {300, 200});
    Pump();
    EXPECT_FALSE(buttonSemi.IsHighlighted());
}

// The frame and fill come from the current look: under the Office XP look a
// hot flat button is filled with the look's hot colour and framed dark.
TEST_F(ButtonTest, ButtonsDrawInTheCurrentLook)
{
    kitShared.UpdateSysColors();
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerXP));
    auto* pXP = static_cast<CKitVisualManagerXP*>(CKitVisualManager::GetActiveManager());
    CKitButton flat;
    Make(flat, "", BS_PUSHBUTTON, CRect(10, 10, 90, 40), kFirstId);
    flat.m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
    flat.Invalidate();
    Pump();
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {0, 0}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {40, 15}), GetSysColor(COLOR_BTNFACE));
    inject::move(flat.GetSafeHwnd(), {20, 10});
    Pump();
    ASSERT_TRUE(flat.IsHighlighted());
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {0, 0}), kitShared.colorDarkShadow);
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {40, 15}), pXP->colorHighlightArea);
    inject::press();
    Pump();
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {40, 15}), pXP->colorHighlightDark);
    inject::release();
    Pump();
    CKitVisualManager::SetDefaultManager(nullptr);
}

TEST_F(ButtonTest, ClicksChecksAndRadioGroups)
{
    CKitButton push, check, radio1, radio2, radio3;
    Make(push, "Push", BS_PUSHBUTTON, CRect(10, 10, 90, 40), kFirstId);
    Make(check, "Check", BS_AUTOCHECKBOX | BS_LEFT, CRect(10, 50, 90, 80), kFirstId + 1);
    Make(radio1, "One", BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 90, 90, 110), kFirstId + 2);
    Make(radio2, "Two", BS_AUTORADIOBUTTON, CRect(10, 115, 90, 135), kFirstId + 3);
    Make(radio3, "Three", BS_AUTORADIOBUTTON, CRect(10, 140, 90, 160), kFirstId + 4);
    EXPECT_EQ(check.m_nAlignStyle, CKitButton::ALIGN_LEFT);

    inject::click(push.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_EQ(host.commands[kFirstId], 1);

    inject::click(check.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), BST_CHECKED);
    // Released outside: no click, no change.
    inject::drag(check.GetSafeHwnd(), {20, 10}, {200, 10});
    Pump();
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), BST_CHECKED);

    inject::click(radio2.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_TRUE(radio2.IsChecked());
    inject::click(radio3.GetSafeHwnd(), {20, 10});
    Pump();
    EXPECT_TRUE(radio3.IsChecked());
    EXPECT_FALSE(radio2.IsChecked());
    radio1.SendMessage(BM_SETCHECK, TRUE);
    EXPECT_FALSE(radio3.IsChecked());
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), BST_UNCHECKED);  // a push button has no state

    // Arrow keys skip a disabled radio button and stop at the start.
    radio2.EnableWindow(FALSE);
    radio1.SetFocus();
    Pump();
    inject::key(VK_DOWN);
    Pump();
    EXPECT_TRUE(radio3.IsChecked());
    EXPECT_FALSE(radio1.IsChecked());
    EXPECT_EQ(CWnd::GetFocus(), &radio3);
}

TEST_F(ButtonTest, AutoRepeatClicksOnTheClock)
{
    stop_clock();
    CKitButton repeat, once;
    Make(repeat, "+", BS_PUSHBUTTON, CRect(10, 10, 40, 40), kFirstId);
    Make(once, "-", BS_PUSHBUTTON, CRect(50, 10, 80, 40), kFirstId + 1);
    repeat.SetAutoRepeatDelay(100);
    inject::move(repeat.GetSafeHwnd(), {10, 10});
    inject::press();
    Pump();
    advance(450);
    EXPECT_EQ(host.commands[kFirstId], 4);
    inject::release();
    Pump();
    EXPECT_EQ(host.commands[kFirstId], 5);  // the release completes the click
    advance(500);
    EXPECT_EQ(host.commands[kFirstId], 5);

    inject::move(once.GetSafeHwnd(), {10, 10});
    inject::press();
    Pump();
    advance(500);
    EXPECT_EQ(host.commands[kFirstId + 1], 0);  // no delay: no timer
    inject::release();
    Pump();
    EXPECT_EQ(host.commands[kFirstId + 1], 1);
    run_clock();
}

TEST_F(ButtonTest, GlyphImagesAndSizeToContent)
{
    CKitButton button;
    Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 40, 40), kFirstId);
    button.SetStdImage(CKitMenuGlyphs::CloseBlack);
    const CSize size = button.SizeToContent(TRUE);
    EXPECT_EQ(size.cx, 9 + 10);  // no text: image width + 10
    EXPECT_GE(size.cy, 9 + 10);  // the taller of the image and the font, + 10
    button.SizeToContent();
    CRect rect;
    button.GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), size);
    button.Invalidate();
    Pump();
    // The glyph is centred: its first stroke at (1, 1) of the glyph cell.
    const POINT glyph = {(size.cx - 9) / 2 + 1, (size.cy - 9) / 2 + 1};
    EXPECT_EQ(window_pixel(button.GetSafeHwnd(), glyph), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(ButtonTest, MenuButtonReportsTheChosenCommand)
{
    CKitMenuButton button;
    Make(button, "Menu", BS_PUSHBUTTON, CRect(10, 10, 110, 40), kFirstId);
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING, 501, "First");
    AppendMenu(hMenu, MF_STRING, 502, "Second");
    button.m_hMenu = hMenu;
    inject::click(button.GetSafeHwnd(), {20, 10});
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(button.m_nMenuResult, 502u);
    EXPECT_EQ(host.commands[kFirstId], 1);
    DestroyMenu(hMenu);
}

TEST_F(ButtonTest, LinksOpenOnlyWebAndMailAddresses)
{
    static std::vector<std::string> opened;
    opened.clear();
    auto* saved = CKitURLLinkButton::s_pfnOpen;
    CKitURLLinkButton::s_pfnOpen = [](LPCTSTR target) {
        opened.push_back(target);
        return TRUE;
    };
    CKitURLLinkButton caption, withUrl, file;
    Make(caption, "https://example.org/ostrel", BS_PUSHBUTTON, CRect(10, 10, 300, 30), kFirstId);
    Make(withUrl, "Write to us", BS_PUSHBUTTON, CRect(10, 40, 300, 60), kFirstId + 1);
    Make(file, "/etc/passwd", BS_PUSHBUTTON, CRect(10, 70, 300, 90), kFirstId + 2);
    withUrl.SetURLPrefix("mailto:");
    withUrl.SetURL("team@example.org");
    EXPECT_EQ(caption.GetTarget(), "https://example.org/ostrel");  // an empty address opens the caption
    inject::click(caption.GetSafeHwnd(), {5, 5});
    inject::click(withUrl.GetSafeHwnd(), {5, 5});
    inject::click(file.GetSafeHwnd(), {5, 5});
    Pump();
    CKitURLLinkButton::s_pfnOpen = saved;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/ostrel");
    EXPECT_EQ(opened[1], "mailto:team@example.org");
    EXPECT_EQ(caption.GetSafeHwnd() ? 1 : 0, 1);
}

} // namespace
