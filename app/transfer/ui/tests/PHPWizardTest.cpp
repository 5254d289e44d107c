// The web-script wizard walked on the test PostgreSQL server to Finish, its
// pages written by the page writer and checked by php -l.
#include "UiTest.h"

#include "TransferIds.h"
#include "transfer/PHPGenerator.h"
#include "kit/ColorBar.h"
#include "kit/ColorPopup.h"
#include "transfer/TableColorsDlg.h"

#include <filesystem>

using namespace uitest;

namespace {

int ComboIndex(HWND dlg, int id, const std::string& text)
{
    const int n = int(::SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char item[256] = {};
        ::SendDlgItemMessage(dlg, id, CB_GETLBTEXT, WPARAM(i), LPARAM(item));
        if (text == item)
            return i;
    }
    return -1;
}

} // namespace

class PHPWizardTest : public PgUiTest {};

TEST_F(PHPWizardTest, SearchPagesWalkedToFinishAreWrittenAndLint)
{
    Sql("CREATE TABLE " + schema + ".items (id integer PRIMARY KEY, name text, price numeric(8,2))");
    const std::string table = schema + ".items";
    const std::string web = dir.file("web");
    std::string query;
    bool databaseOffWhileChosen = false;
    std::vector<std::string> refused;

    Responder answers;
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_TRUE(Checked(p, IDC_PHP_SEARCH));
        SelectCombo(p, IDC_PHP_DATABASE, ComboIndex(p, IDC_PHP_DATABASE, "postgres"));
        const int at = int(::SendDlgItemMessage(p, IDC_PHP_TABLES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                LPARAM(table.c_str())));
        ASSERT_GE(at, 0);
        ::SendDlgItemMessage(p, IDC_PHP_TABLES, LB_SETCURSEL, WPARAM(at), 0);
        ClickItem(p, IDC_PHP_ADD_TABLE);
    });
    answers.drive([&](HWND wiz) { databaseOffWhileChosen = !Enabled(ActivePage(wiz), IDC_PHP_DATABASE); });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);   // no map yet
    answers.press(IDOK).expecting("You need to map the columns in order to proceed.");
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        SelectCombo(p, IDC_PHP_MAP_COLUMN, ComboIndex(p, IDC_PHP_MAP_COLUMN, table + ".name"));
        SetItem(p, IDC_PHP_LABEL, "Name <first>");
        ClickItem(p, IDC_PHP_ADD_MAP);
    });
    answers.press(ID_WIZNEXT);
    for (const char* column : {".id", ".name"})
        answers.drive([&, column](HWND wiz) {
            HWND p = ActivePage(wiz);
            SelectCombo(p, IDC_PHP_RES_COLUMN, ComboIndex(p, IDC_PHP_RES_COLUMN, table + column));
            SetItem(p, IDC_PHP_LABEL, column + 1);
            ClickItem(p, IDC_PHP_ADD_RESULT);
        });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) { query = ItemText(ActivePage(wiz), IDC_PHP_QUERY); });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_FALSE(Enabled(p, IDC_PHP_UPDATE_NAME));   // search pages have no update script
        SetItem(p, IDC_PHP_SEARCH_SCRIPT, web + "/search_form.php");
        SetItem(p, IDC_PHP_CREDENTIALS, web + "/login.php");   // inside the web folder: refused
    });
    answers.press(ID_WIZNEXT);
    answers.press(IDOK).expecting("outside the folder of the pages");
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        SetItem(p, IDC_PHP_CREDENTIALS, dir.file("private/login.php"));
        SetItem(p, IDC_PHP_ACCOUNT_PASSWORD, "reader-secret");
        ClickItem(p, IDC_PHP_SETTINGS);
    });
    answers.drive([&](HWND colors) {
        EXPECT_EQ(::SendDlgItemMessage(colors, IDC_COLORS_ALIGN, CB_GETCURSEL, 0, 0), 0);   // CENTER
        SelectCombo(colors, IDC_COLORS_ALIGN, 2);
    }).expecting("Table Colors for HTML Output");
    answers.press(IDOK);
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZFINISH);

    CPHPGenerator wizard(pdb);
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_TRUE(databaseOffWhileChosen);
    const std::string expected = "SELECT\r\n\t" + table + ".id,\r\n\t" + table + ".name\r\nFROM\r\n\t" + table +
                                 "\r\nWHERE\r\n\t" + table + ".name='$name'";
    EXPECT_EQ(query, expected);
    CPHPScriptData& data = wizard.GetScriptData();
    EXPECT_EQ(data.HeaderAlign, 2);
    EXPECT_EQ(data.ResultsBack, COLORREF(0x00FFFF));
    EXPECT_EQ(data.PagePath, CString((web + "/results.php").c_str()));
    EXPECT_EQ(data.EngineType, 1);
    EXPECT_EQ(data.Password, "reader-secret");   // the pages' own account, not the connection's

    std::filesystem::create_directories(web);
    std::filesystem::create_directories(dir.file("private"));
    CPHPScriptWriter writer;
    writer.SetWizardData(&data);
    ASSERT_TRUE(writer.Generate()) << writer.GetErrorMessage();
    for (const std::string& page : {web + "/search_form.php", web + "/results.php"}) {
        ASSERT_TRUE(std::filesystem::exists(page)) << page;
        EXPECT_EQ(testsupport::run("php -l " + page + " >/dev/null 2>&1"), 0) << testsupport::readFile(page);
        EXPECT_EQ(testsupport::readFile(page).find("reader-secret"), std::string::npos) << page;
    }
    EXPECT_NE(testsupport::readFile(web + "/results.php").find("htmlspecialchars"), std::string::npos);
    EXPECT_NE(testsupport::readFile(web + "/search_form.php").find("Name &lt;first&gt;"), std::string::npos);
}

// The colour buttons show the caller's colours; a colour picked in a
// button's popup and a new alignment reach the caller on OK only.
TEST_F(PHPWizardTest, TableColorsButtonsShowTheCallersColoursAndOkOnlyWritesThemBack)
{
    for (const bool bAccept : {false, true}) {
        COLORREF picked = 0;
        Responder answers;
        answers.drive([&](HWND hwnd) {
            SelectCombo(hwnd, IDC_COLORS_ALIGN, 2);
            auto* pDlg = static_cast<CTableColorsDlg*>(CWnd::FromHandlePermanent(hwnd));
            ASSERT_NE(pDlg, nullptr);
            const std::pair<UINT, COLORREF> shown[] = {{IDC_COLORS_HEADER_BACK, 0x123456},
                                                       {IDC_COLORS_HEADER_FORE, 0x000000},
                                                       {IDC_COLORS_RESULTS_BACK, 0xFFFFFF},
                                                       {IDC_COLORS_RESULTS_FORE, 0x00FF00}};
            for (const auto& [id, colour] : shown) {
                ASSERT_NE(pDlg->GetColorButton(id), nullptr) << id;
                EXPECT_EQ(pDlg->GetColorButton(id)->GetColor(), colour) << id;
            }
            // The results background from a cell of its popup.
            CKitColorButton* pButton = pDlg->GetColorButton(IDC_COLORS_RESULTS_BACK);
            ClickItem(hwnd, IDC_COLORS_RESULTS_BACK);
            win::testing::pump_until_idle();
            ASSERT_NE(pButton->GetPopup(), nullptr) << "a click drops the colour popup";
            CKitColorBar& bar = pButton->GetPopup()->GetColorBar();
            CColorButton* pCell = nullptr;
            BOOL bOther = FALSE;
            for (int i = 0; i < bar.GetButtonCount(); ++i) {
                auto* p = DYNAMIC_DOWNCAST(CColorButton, bar.GetButtonAt(i));
                if (p && p->GetKind() == CColorButton::Other)
                    bOther = p->m_strText == CString("Other");
                if (p && !pCell && p->GetKind() == CColorButton::Plain && p->m_Color != COLORREF(0xFFFFFF))
                    pCell = p;
            }
            EXPECT_TRUE(bOther) << "the popup offers any other colour";
            ASSERT_NE(pCell, nullptr);
            picked = pCell->m_Color;
            inject::click(bar.GetSafeHwnd(), pCell->Rect().CenterPoint());
            win::testing::pump_until_idle();
            EXPECT_EQ(pButton->GetColor(), picked);
        });
        answers.press(bAccept ? IDOK : IDCANCEL);
        CTableColorsDlg dlg;
        dlg.m_nAlign = 0;
        dlg.m_HeaderBack = 0x123456;
        dlg.m_HeaderFore = 0x000000;
        dlg.m_ResultsBack = 0xFFFFFF;
        dlg.m_ResultsFore = 0x00FF00;
        ASSERT_EQ(dlg.DoModal(), bAccept ? IDOK : IDCANCEL);
        EXPECT_EQ(dlg.m_nAlign, bAccept ? 2 : 0);
        EXPECT_EQ(dlg.m_ResultsBack, bAccept ? picked : COLORREF(0xFFFFFF));
        EXPECT_EQ(dlg.m_HeaderBack, COLORREF(0x123456));
        EXPECT_EQ(dlg.m_ResultsFore, COLORREF(0x00FF00));
    }
}
