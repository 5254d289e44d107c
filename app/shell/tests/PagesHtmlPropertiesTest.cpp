// The Html Properties dialog, run modally and answered by the test
// responder: what it reads from the options record, the controls that
// follow their check boxes, what OK writes and what Cancel keeps.
#include "PagesIds.h"
#include "kit/ColorBar.h"
#include "kit/ColorButton.h"
#include "kit/ColorDialog.h"
#include "kit/ColorPopup.h"
#include "kit/FontComboBox.h"
#include "kit/VisualManager.h"
#include "shell/HtmlPropertiesDlg.h"
#include "transfer/HtmlWriter.h"
#include "win/CommonDialogIds.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <string>

#include <gtest/gtest.h>

namespace inject = win::testing::inject;
using win::testing::Responder;

namespace {

class HtmlProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = std::make_unique<win::testing::HeadlessDesktop>(1000, 700);
        owner = new CFrameWnd;
        ASSERT_TRUE(owner->Create(nullptr, "Export", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        options.Title = "Orders of <May>";
        options.Caption = "All orders";
        options.FontFace = "Tahoma";
        options.Flags = HTMLOPT_HEADER | HTMLOPT_CAPTION | HTMLOPT_BOLD_HEADER;
        options.HeaderBack = 0x112233;
        options.HeaderFore = 0x445566;
        options.ResultsBack = 0x778899;
        options.ResultsFore = 0xAABBCC;
        options.AlternateBack = 0xDDEEFF;
        options.AlternateFore = 0x010203;
    }
    static bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
    static bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
    static void Click(HWND dlg, int id) { SendMessage(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
    static CKitColorButton* ColorButtonOf(HWND dlg, int id)
    {
        return DYNAMIC_DOWNCAST(CKitColorButton, CWnd::FromHandlePermanent(GetDlgItem(dlg, id)));
    }
    // The popup's cell of a kind, the first one of it.
    static CColorButton* CellOf(CColorPopup& popup, CColorButton::Kind kind)
    {
        CKitColorBar& bar = popup.GetColorBar();
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            if (auto* pCell = DYNAMIC_DOWNCAST(CColorButton, bar.GetButtonAt(i)); pCell && pCell->GetKind() == kind)
                return pCell;
        return nullptr;
    }
    static std::string TextOf(HWND dlg, int id)
    {
        char text[256] = "";
        GetDlgItemText(dlg, id, text, sizeof text);
        return text;
    }

    void TearDown() override
    {
        if (owner && ::IsWindow(owner->m_hWnd))
            owner->DestroyWindow();
        desk.reset();
    }

    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    CFrameWnd* owner = nullptr;
    CHtmlOptions options;
};

TEST_F(HtmlProperties, OpensOnTheRecordAndOkWritesTheControlsBack)
{
    Responder answers;
    answers.drive([&](HWND dlg) {
        EXPECT_EQ(TextOf(dlg, IDC_HTML_TITLE), "Orders of <May>");
        EXPECT_EQ(TextOf(dlg, IDC_HTML_CAPTION), "All orders");
        EXPECT_EQ(TextOf(dlg, IDC_HTML_FONT), "Tahoma");
        EXPECT_TRUE(Checked(dlg, IDC_HTML_ADD_HEADER));
        EXPECT_TRUE(Checked(dlg, IDC_HTML_ADD_CAPTION));
        EXPECT_FALSE(Checked(dlg, IDC_HTML_ADD_BORDERS));
        EXPECT_FALSE(Checked(dlg, IDC_HTML_ALTERNATE));
        EXPECT_TRUE(Checked(dlg, IDC_HTML_BOLD_HEADER));
        // Everything starts enabled, whatever the boxes say.
        for (int id : {IDC_HTML_ALTERNATE_BACK, IDC_HTML_ALTERNATE_FORE, IDC_HTML_CAPTION, IDC_HTML_HEADER_BACK})
            EXPECT_TRUE(Enabled(dlg, id)) << id;
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, IDC_HTML_BANNER))) << "the banner across the top";
        win::testing::save_window_png(dlg, "pages-html-properties.png");

        // The boxes switch the controls that depend on them.
        Click(dlg, IDC_HTML_ADD_HEADER);
        for (int id : {IDC_HTML_HEADER_BACK, IDC_HTML_HEADER_FORE, IDC_HTML_BOLD_HEADER})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        Click(dlg, IDC_HTML_ADD_HEADER);
        for (int id : {IDC_HTML_HEADER_BACK, IDC_HTML_HEADER_FORE, IDC_HTML_BOLD_HEADER})
            EXPECT_TRUE(Enabled(dlg, id)) << id;
        Click(dlg, IDC_HTML_ADD_CAPTION);
        EXPECT_FALSE(Enabled(dlg, IDC_HTML_CAPTION));
        Click(dlg, IDC_HTML_ALTERNATE);
        Click(dlg, IDC_HTML_ALTERNATE);
        EXPECT_FALSE(Enabled(dlg, IDC_HTML_ALTERNATE_BACK));
        EXPECT_FALSE(Enabled(dlg, IDC_HTML_ALTERNATE_FORE));
        Click(dlg, IDC_HTML_ALTERNATE);
        Click(dlg, IDC_HTML_ADD_BORDERS);
        SetDlgItemText(dlg, IDC_HTML_TITLE, "Q2 orders");
        // The colour buttons show the record's colours.
        for (const auto& [id, colour] : {std::pair{IDC_HTML_HEADER_BACK, 0x112233}, {IDC_HTML_RESULT_FORE, 0xAABBCC},
                                         {IDC_HTML_ALTERNATE_FORE, 0x010203}}) {
            CKitColorButton* pButton = ColorButtonOf(dlg, id);
            ASSERT_NE(pButton, nullptr) << id;
            EXPECT_EQ(pButton->GetColor(), COLORREF(colour)) << id;
        }
        // The result background from the popup's "Other" entry, in the
        // colour dialog.
        CKitColorButton* pButton = ColorButtonOf(dlg, IDC_HTML_RESULT_BACK);
        ASSERT_NE(pButton, nullptr);
        Click(dlg, IDC_HTML_RESULT_BACK);
        ASSERT_NE(pButton->GetPopup(), nullptr) << "a click drops the colour popup";
        win::testing::pump_until_idle();
        win::testing::save_screen_png("pages-html-properties-colours.png");
        CColorButton* pOther = CellOf(*pButton->GetPopup(), CColorButton::Other);
        ASSERT_NE(pOther, nullptr);
        EXPECT_EQ(pOther->m_strText, CString("Other"));
        pButton->GetPopup()->GetColorBar().OnSendCommand(pOther);
        EXPECT_EQ(pButton->GetColor(), RGB(12, 34, 56));
    });
    answers.drive([](HWND colour) {
        auto* pDlg = DYNAMIC_DOWNCAST(CKitColorDialog, CWnd::FromHandlePermanent(colour));
        ASSERT_NE(pDlg, nullptr);
        pDlg->GetSheet()->SetActivePage(1);
        CColorPage2* pCustom = pDlg->GetCustomPage();
        ASSERT_TRUE(pCustom->GetSafeHwnd());
        pCustom->SetDlgItemText(IDC_KIT_COLOR_RED, "12");
        pCustom->SetDlgItemText(IDC_KIT_COLOR_GREEN, "34");
        pCustom->SetDlgItemText(IDC_KIT_COLOR_BLUE, "56");
    });
    answers.press(IDOK).expecting("Colors");
    answers.press(IDOK);

    CHtmlPropertiesDlg dlg(&options, owner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(options.Title.str(), "Q2 orders");
    EXPECT_EQ(options.Caption.str(), "All orders");
    EXPECT_EQ(options.FontFace.str(), "Tahoma");
    EXPECT_EQ(options.Flags, unsigned(HTMLOPT_HEADER | HTMLOPT_BORDERS | HTMLOPT_ALTERNATE | HTMLOPT_BOLD_HEADER));
    EXPECT_EQ(options.ResultsBack, RGB(12, 34, 56));
    // The other colours as they were, in their places.
    EXPECT_EQ(options.HeaderBack, COLORREF(0x112233));
    EXPECT_EQ(options.HeaderFore, COLORREF(0x445566));
    EXPECT_EQ(options.ResultsFore, COLORREF(0xAABBCC));
    EXPECT_EQ(options.AlternateBack, COLORREF(0xDDEEFF));
    EXPECT_EQ(options.AlternateFore, COLORREF(0x010203));
}

TEST_F(HtmlProperties, EveryBoxClearedStoresNoFlags)
{
    Responder answers;
    answers.drive([](HWND dlg) {
        // The bold box first: clearing the header box disables it.
        for (int id : {IDC_HTML_BOLD_HEADER, IDC_HTML_ADD_HEADER, IDC_HTML_ADD_CAPTION})
            Click(dlg, id);
        Click(dlg, IDOK);
    });
    CHtmlPropertiesDlg dlg(&options, owner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(options.Flags, 0u);
}

TEST_F(HtmlProperties, CancelKeepsTheRecordAndTheProgramsLook)
{
    CKitVisualManager* look = CKitVisualManager::GetActiveManager();
    const CRuntimeClass* lookClass = look ? look->GetRuntimeClass() : nullptr;
    const CHtmlOptions before = options;
    Responder answers;
    COLORREF picked = 0;
    answers.drive([&picked](HWND dlg) {
        // A colour cell of the popup, clicked.
        CKitColorButton* pButton = ColorButtonOf(dlg, IDC_HTML_HEADER_FORE);
        ASSERT_NE(pButton, nullptr);
        Click(dlg, IDC_HTML_HEADER_FORE);
        ASSERT_NE(pButton->GetPopup(), nullptr);
        CColorButton* pCell = nullptr;
        CKitColorBar& bar = pButton->GetPopup()->GetColorBar();
        for (int i = 0; i < bar.GetButtonCount() && !pCell; ++i)
            if (auto* p = DYNAMIC_DOWNCAST(CColorButton, bar.GetButtonAt(i));
                p && p->GetKind() == CColorButton::Plain && p->m_Color != COLORREF(0x445566))
                pCell = p;
        ASSERT_NE(pCell, nullptr);
        picked = pCell->m_Color;
        inject::click(bar.GetSafeHwnd(), pCell->Rect().CenterPoint());
        win::testing::pump_until_idle();
        EXPECT_EQ(pButton->GetColor(), picked);
        EXPECT_EQ(pButton->GetPopup(), nullptr);
        SetDlgItemText(dlg, IDC_HTML_TITLE, "changed");
        Click(dlg, IDC_HTML_ADD_BORDERS);
        Click(dlg, IDCANCEL);
    });
    CHtmlPropertiesDlg dlg(&options, owner);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetButtonColor(IDC_HTML_HEADER_FORE), picked) << "the dialog had the new colour";
    EXPECT_EQ(options.HeaderFore, before.HeaderFore);
    EXPECT_EQ(options.Title.str(), before.Title.str());
    EXPECT_EQ(options.Flags, before.Flags);
    CKitVisualManager* after = CKitVisualManager::GetActiveManager();
    EXPECT_EQ(after ? after->GetRuntimeClass() : nullptr, lookClass);
}

// The face is picked in the toolkit's font combo, which lists the installed
// faces with their marks; a stored face that is not installed stays in the
// list until another is picked. Opened again, the combo
// shows the face stored.
TEST_F(HtmlProperties, AFacePickedInTheFontComboIsStoredAndShownAgain)
{
    const auto fontCombo = [](HWND dlg) {
        return DYNAMIC_DOWNCAST(CFontComboBox, CWnd::FromHandlePermanent(GetDlgItem(dlg, IDC_HTML_FONT)));
    };
    const auto hasEntry = [](CFontComboBox* pCombo, const char* face) {
        for (int i = 0; i < pCombo->GetCount(); ++i)
            if (const CKitFontDesc* pDesc = pCombo->GetDesc(i); pDesc && pDesc->m_strName == face)
                return true;
        return false;
    };
    options.FontFace = "Frutiger";
    Responder answers;
    answers.drive([&](HWND dlg) {
        CFontComboBox* pCombo = fontCombo(dlg);
        ASSERT_NE(pCombo, nullptr) << "the face is chosen in the font combo";
        EXPECT_FALSE(pCombo->IsInToolbar());
        EXPECT_EQ(TextOf(dlg, IDC_HTML_FONT), "Frutiger");
        // Installed faces, each with its description; the stored one
        // without a type.
        ASSERT_TRUE(hasEntry(pCombo, "DejaVu Sans"));
        ASSERT_TRUE(hasEntry(pCombo, "Liberation Serif"));
        const CKitFontDesc* pStored = pCombo->GetDesc(pCombo->GetCurSel());
        ASSERT_NE(pStored, nullptr);
        EXPECT_EQ(pStored->m_strName, CString("Frutiger"));
        EXPECT_EQ(pStored->m_nType, 0);
        int installed = 0;
        for (int i = 0; i < pCombo->GetCount(); ++i)
            if (pCombo->GetDesc(i) && pCombo->GetDesc(i)->m_nType != 0)
                ++installed;
        EXPECT_EQ(installed, pCombo->GetCount() - 1);

        // The user picks another face from the list.
        const int index = pCombo->FindStringExact(-1, "Liberation Serif");
        ASSERT_GE(index, 0);
        pCombo->SetCurSel(index);
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_HTML_FONT, CBN_SELCHANGE), LPARAM(pCombo->GetSafeHwnd()));
        EXPECT_EQ(TextOf(dlg, IDC_HTML_FONT), "Liberation Serif");
        Click(dlg, IDOK);
    });
    CHtmlPropertiesDlg first(&options, owner);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(options.FontFace.str(), "Liberation Serif");

    answers.drive([&](HWND dlg) {
        CFontComboBox* pCombo = fontCombo(dlg);
        ASSERT_NE(pCombo, nullptr);
        EXPECT_EQ(TextOf(dlg, IDC_HTML_FONT), "Liberation Serif");
        const CKitFontDesc* pShown = pCombo->GetDesc(pCombo->GetCurSel());
        ASSERT_NE(pShown, nullptr);
        EXPECT_NE(pShown->m_nType, 0) << "an installed face";
        EXPECT_FALSE(hasEntry(pCombo, "Frutiger")) << "only a stored face is kept in the list";
        // The list dropped, with the faces' marks.
        pCombo->ShowDropDown(TRUE);
        win::testing::pump_until_idle();
        win::testing::save_screen_png("pages-html-properties-fonts.png");
        pCombo->ShowDropDown(FALSE);
        Click(dlg, IDCANCEL);
    });
    CHtmlPropertiesDlg again(&options, owner);
    ASSERT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(options.FontFace.str(), "Liberation Serif");
}

} // namespace
