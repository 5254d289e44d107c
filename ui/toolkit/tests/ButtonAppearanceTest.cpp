// The button appearance dialog: the text's shortcut part kept, the refusals
// of OK, the menu-mode choices, and a user image picked from the list.
#include "KitTest.h"

#include "kit/ButtonAppearance.h"
#include "kit/ImageStrip.h"

#include "win/Responder.h"

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kCommand = 33501;  // a command without a default image

class ButtonAppearanceTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Appearance", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 520),
                                  nullptr, 0));
        images.SetImageSize(CSize(16, 15));
        const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
        for (COLORREF c : colors)
            kittest::AddSwatch(images, CSize(16, 15), CRect(3, 3, 13, 12), c);
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump();
        KitTest::TearDown();
    }
    std::unique_ptr<CButtonAppearanceDlg> Open(CKitToolbarButton& button, BOOL bMenu = FALSE,
                                               CKitImageStrip* pImages = nullptr)
    {
        auto dlg = std::make_unique<CButtonAppearanceDlg>(&button, pImages, &host, 0, bMenu);
        EXPECT_TRUE(dlg->CreateModeless(&host));
        dlg->ShowWindow(SW_SHOW);
        Pump();
        return dlg;
    }
    static BOOL Enabled(CDialog& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled(); }

    CWnd host;
    CKitImageStrip images;
};

TEST_F(ButtonAppearanceTest, EditedTextKeepsItsShortcut)
{
    CKitToolbarButton button(kCommand, -1, "&Save\tCtrl+S");
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
    auto dlg = Open(button);
    CString shown;
    dlg->GetDlgItemText(IDC_KIT_APPEAR_TEXT, shown);
    EXPECT_EQ(shown, CString("&Save"));
    EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_KIT_APPEAR_TEXT_ONLY), BST_CHECKED);
    EXPECT_TRUE(save_window_png(dlg->GetSafeHwnd(), "toolkit-button-appearance.png"));
    dlg->SetDlgItemText(IDC_KIT_APPEAR_TEXT, "S&tore");
    dlg->SendMessage(WM_COMMAND, IDOK);
    Pump();
    EXPECT_EQ(button.m_strText, CString("S&tore\tCtrl+S"));
    EXPECT_TRUE(button.m_bText);
    EXPECT_FALSE(button.m_bImage);
}

TEST_F(ButtonAppearanceTest, OkRefusesAMissingTextOrImage)
{
    CKitToolbarButton button(kCommand, -1, "Go");
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
    {
        auto dlg = Open(button);
        dlg->SetDlgItemText(IDC_KIT_APPEAR_TEXT, "");
        Responder answers;
        answers.press(IDOK).expecting("You should enter a text!");
        dlg->SendMessage(WM_COMMAND, IDOK);
        Pump();
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_TRUE(dlg->GetSafeHwnd() && dlg->IsWindowVisible());
        EXPECT_EQ(button.m_strText, CString("Go"));
        dlg->DestroyWindow();
    }
    {
        // Image only for a command with no default image and no user image.
        auto dlg = Open(button, FALSE, &images);
        dlg->CheckRadioButton(IDC_KIT_APPEAR_IMAGE_ONLY, IDC_KIT_APPEAR_IMAGE_TEXT, IDC_KIT_APPEAR_IMAGE_ONLY);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_APPEAR_IMAGE_ONLY, BN_CLICKED));
        Responder answers;
        answers.press(IDOK).expecting("You should select an image!");
        dlg->SendMessage(WM_COMMAND, IDOK);
        Pump();
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_FALSE(button.m_bImage);
        dlg->DestroyWindow();
    }
}

TEST_F(ButtonAppearanceTest, MenuModeNeverOffersImageOnly)
{
    CKitToolbarButton button(kCommand, 2, "Item");
    auto dlg = Open(button, TRUE, &images);
    EXPECT_FALSE(Enabled(*dlg, IDC_KIT_APPEAR_IMAGE_ONLY));
    EXPECT_TRUE(Enabled(*dlg, IDC_KIT_APPEAR_TEXT_ONLY));
    EXPECT_FALSE(Enabled(*dlg, IDC_KIT_APPEAR_IMAGES));
}

TEST_F(ButtonAppearanceTest, UserImagePickedFromTheList)
{
    CKitToolbarButton button(kCommand, -1, "Paint");
    button.m_bImage = TRUE;
    auto dlg = Open(button, FALSE, &images);
    // No default image: the user-defined choice is preset and the list live.
    EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_KIT_APPEAR_USER), BST_CHECKED);
    CImageChoiceList& list = dlg->Images();
    ASSERT_EQ(list.GetCount(), 3);
    ASSERT_TRUE(list.IsWindowEnabled());
    list.SetFocus();
    inject::key(VK_END);
    Pump();
    EXPECT_EQ(dlg->GetSelectedImage(), 2);
    inject::key(VK_LEFT);
    Pump();
    EXPECT_EQ(dlg->GetSelectedImage(), 1);
    EXPECT_TRUE(Enabled(*dlg, IDC_KIT_APPEAR_EDIT));
    EXPECT_TRUE(save_window_png(dlg->GetSafeHwnd(), "toolkit-button-appearance-images.png"));
    dlg->SendMessage(WM_COMMAND, IDOK);
    Pump();
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(button.GetImage(), 1);
}

} // namespace
