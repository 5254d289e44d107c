// The text export parameters, the wizard selection and the dump wizard,
// answered by the responder as a user answers them.
#include "UiTest.h"

#include "RequiredInfoIds.h"
#include "TransferIds.h"
#include "transfer/DataTransfer.h"
#include "transfer/DumpWizard.h"
#include "transfer/TextDefinition.h"
#include "transfer/TextExportDlg.h"
#include "transfer/TypeConversionDlg.h"
#include "TransferUi.h"
#include "transfer/WizardSelectDlg.h"

#include <filesystem>

using namespace uitest;

class DialogsTest : public UiTest {};

TEST_F(DialogsTest, TextExportOptionsFollowTheChoices)
{
    struct Case {
        int textType, separator, qualifier;
        bool names;
        int options;
    } cases[] = {
        {1, 1, 2, false, 0x4001},    // the defaults: delimited, semicolon, no qualifier
        {0, 1, 0, false, 0x20002},   // fixed width keeps the qualifier bit, no separator
        {0, 1, 2, true, 0x22},
        {1, 0, 1, true, 0x42021},    // tab, apostrophe, names first
    };
    for (const Case& c : cases) {
        Responder answers;
        answers.drive([&](HWND dlg) {
            if (c.textType == 0)
                ClickItem(dlg, IDC_EXPORT_FIXED);
            const int separators[] = {IDC_EXPORT_TAB, IDC_SEP_SEMICOLON, IDC_SEP_COMMA, IDC_SEP_SPACE};
            if (c.textType == 1 && c.separator != 1)
                ClickItem(dlg, separators[c.separator]);
            SelectCombo(dlg, IDC_EXPORT_QUALIFIER, c.qualifier);
            if (c.names)
                ClickItem(dlg, IDC_EXPORT_NAMES);
            SetItem(dlg, IDC_EXPORT_FILE, "/tmp/out.txt");
        });
        answers.drive([&](HWND dlg) {
            // Fixed width: the delimiter controls are off.
            EXPECT_EQ(Enabled(dlg, IDC_EXPORT_TAB), c.textType == 1);
            EXPECT_EQ(Enabled(dlg, IDC_EXPORT_QUALIFIER), c.textType == 1);
            EXPECT_TRUE(Enabled(dlg, IDC_EXPORT_NAMES));
        });
        answers.press(IDOK);
        CTextExportDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        CTextDefinition def;
        def.FileName = "old.txt";
        dlg.GetOptions(def);
        EXPECT_EQ(def.Options, c.options) << c.textType << c.separator << c.qualifier << c.names;
        EXPECT_EQ(def.FileName, "/tmp/out.txt");
    }
    // An empty file name leaves the definition's.
    CTextExportDlg dlg;
    CTextDefinition def;
    def.FileName = "kept.txt";
    dlg.GetOptions(def);
    EXPECT_EQ(def.FileName, "kept.txt");
    EXPECT_EQ(def.Options, 0x4001);
}

TEST_F(DialogsTest, WizardSelectionAnswersTheWizardsIdentifier)
{
    std::vector<std::string> titles;
    std::string description;
    Responder answers;
    answers.drive([&](HWND dlg) {
        const int n = int(::SendDlgItemMessage(dlg, IDC_WIZARD_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            ::SendDlgItemMessage(dlg, IDC_WIZARD_LIST, LB_GETTEXT, WPARAM(i), LPARAM(text));
            titles.push_back(text);
        }
        EXPECT_FALSE(Enabled(dlg, IDOK));
    });
    answers.drive([&](HWND dlg) {
        ::SendDlgItemMessage(dlg, IDC_WIZARD_LIST, LB_SETCURSEL, 3, 0);
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(dlg, IDC_WIZARD_LIST)));
        description = ItemText(dlg, IDC_WIZARD_DESCRIPTION);
        EXPECT_TRUE(Enabled(dlg, IDOK));
    });
    answers.press(IDOK);
    CWizardSelectDlg dlg(0);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(titles, (std::vector<std::string>{"Import Data", "Export Data", "Import Text File", "Dump Database",
                                                "Web Scripts"}));
    EXPECT_EQ(dlg.GetSelectedWizard(), WIZARD_DUMP);   // the WId, not the list position
    EXPECT_NE(description.find("SQL script"), std::string::npos) << description;

    Responder cancel;
    cancel.press(IDCANCEL);
    CWizardSelectDlg cancelled(0);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetSelectedWizard(), -1);
}

class DumpWizardTest : public PgUiTest {};

TEST_F(DumpWizardTest, TheOptionWordFollowsTheChoicesAndTheDumpRuns)
{
    Sql("CREATE TABLE " + schema + ".orders (id integer PRIMARY KEY, item text)");
    Sql("INSERT INTO " + schema + ".orders VALUES (1, 'a;b'), (2, 'c')");
    const std::string folder = dir.file("dump");
    std::filesystem::create_directory(folder);
    std::vector<std::string> refusals;
    bool textOffAtFirst = false;

    Responder answers;
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        const int n = int(::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[256] = {};
            ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETLBTEXT, WPARAM(i), LPARAM(name));
            if (std::string(name) == "postgres")
                ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_SETCURSEL, WPARAM(i), 0);
        }
    });
    answers.press(ID_WIZNEXT);   // no folder
    answers.press(IDOK).expecting("Please, choose a folder to proceed.");
    answers.drive([&](HWND wiz) { SetItem(ActivePage(wiz), IDC_DUMP_FOLDER, folder); });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);   // no table
    answers.press(IDOK).expecting("Please, select one or more tables to proceed.");
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        const int n = int(::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[256] = {};
            ::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_GETTEXT, WPARAM(i), LPARAM(name));
            if (std::string(name) == schema + ".orders")
                ::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_SETSEL, TRUE, LPARAM(i));
        }
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_TRUE(Checked(p, IDC_DUMP_DATA));
        EXPECT_TRUE(Checked(p, IDC_DUMP_TABLES_DDL));
        EXPECT_TRUE(Checked(p, IDC_DUMP_SEMICOLON));
        textOffAtFirst = !Enabled(p, IDC_DUMP_COMMA) && !Enabled(p, IDC_DUMP_QUALIFIER);
        ClickItem(p, IDC_DUMP_TEXT);
    });
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_TRUE(Enabled(p, IDC_DUMP_COMMA));
        ClickItem(p, IDC_DUMP_COMMA);
        SelectCombo(p, IDC_DUMP_QUALIFIER, 1);   // double quoted
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) { ClickItem(ActivePage(wiz), IDC_SAVE_DEFINITION); });
    answers.drive([&](HWND input) { SetItem(input, IDC_REQUIRED_TEXT, "nightly"); }).expecting("Enter Dump Definition Title");
    answers.press(IDOK);
    answers.press(IDOK).expecting("Dump Definition Saved.");
    answers.press(ID_WIZFINISH);

    CDumpWizard wizard;
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_TRUE(textOffAtFirst);
    CDBExport& dump = wizard.GetExport();
    EXPECT_EQ(dump.m_nOptions, 0x90007);
    EXPECT_EQ(dump.m_strDatabase, "postgres");
    EXPECT_EQ(dump.m_strFolder, CString(folder.c_str()));
    ASSERT_EQ(dump.GetTableCount(), 1);
    EXPECT_EQ(dump.m_pTables[0].Schema, CString(schema.c_str()));
    EXPECT_EQ(dump.m_pTables[0].Table, "orders");
    EXPECT_EQ(dump.m_strTitle, "nightly");
    EXPECT_EQ(dump.m_nServerId, 7);

    // As the command does after Finish: the script's name, then the dump.
    dump.m_strFileName = (folder + "/postgres.sql").c_str();
    CDataTransfer transfer(&catalog, pdb);
    ASSERT_TRUE(transfer.DumpDatabase(dump, FALSE)) << transfer.GetErrorMessage();
    EXPECT_TRUE(std::filesystem::exists(folder + "/postgres.sql"));
}

TEST_F(DialogsTest, TypeConversionRulesAreSavedForThePairTheyWereLoadedFor)
{
    int rows = 0, mysqlTinyint = -1;
    std::string shownBefore;
    CArray<CatalogTypeName> mysql;
    ASSERT_TRUE(catalog.GetEngineTypes(0, mysql));
    for (int i = 0; i < mysql.GetSize(); ++i)
        if (mysql[i].Name == "tinyint")
            mysqlTinyint = i;
    ASSERT_GE(mysqlTinyint, 0);

    Responder answers;
    answers.drive([&](HWND dlg) {
        SelectCombo(dlg, IDC_CONV_FROM, 1);   // PostgreSQL: one engine alone loads nothing
        auto* self = dynamic_cast<CTypeConversionDlg*>(CWnd::FromHandlePermanent(dlg));
        EXPECT_EQ(self->GetGrid()->GetRowCount(), 0);
        SelectCombo(dlg, IDC_CONV_TO, 0);     // MySQL
        rows = self->GetGrid()->GetRowCount();
        shownBefore = self->GetGrid()->Text(0, 0).str();
        // The user picks targets for the first and the last (catch-all) type.
        self->GetGrid()->PutText(1, 0, "tinyint");
        self->GetGrid()->PutText(2, 0, "1");
        self->GetGrid()->PutText(1, rows - 1, "longtext");
        self->GetGrid()->SetModified(TRUE);
    });
    answers.drive([&](HWND dlg) {
        EXPECT_TRUE(Enabled(dlg, IDC_CONV_SAVE));
        ClickItem(dlg, IDC_CONV_SAVE);
    });
    answers.drive([&](HWND dlg) {
        EXPECT_FALSE(Enabled(dlg, IDC_CONV_SAVE));
        auto* self = dynamic_cast<CTypeConversionDlg*>(CWnd::FromHandlePermanent(dlg));
        self->GetGrid()->PutText(1, 1, "smallint");
        self->GetGrid()->SetModified(TRUE);
        SelectCombo(dlg, IDC_CONV_TO, 2);     // another pair, with a change unsaved
    });
    answers.press(IDNO).expecting("Changes not Saved.");
    answers.drive([&](HWND dlg) {
        auto* self = dynamic_cast<CTypeConversionDlg*>(CWnd::FromHandlePermanent(dlg));
        EXPECT_EQ(self->GetGrid()->GetRowCount(), 34);   // the PostgreSQL types, now to XBase
        EXPECT_EQ(self->GetGrid()->Text(1, 0), "");     // no rule of that pair
        SelectCombo(dlg, IDC_CONV_TO, 1);     // the same engine on both sides: no rows
        EXPECT_EQ(self->GetGrid()->GetRowCount(), 0);
    });
    answers.press(IDOK);
    CTypeConversionDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rows, 34);
    EXPECT_EQ(shownBefore, "bool");

    CatalogTypeConversion rule;
    rule.Engine_From = 1;
    rule.Engine_To = 0;
    rule.Type_From = 0;
    ASSERT_TRUE(catalog.FindTypeConversion(rule));
    EXPECT_EQ(rule.Type_To, mysqlTinyint);
    EXPECT_EQ(rule.Type_To_Len, 1);
    EXPECT_EQ(rule.Description, "bool ==> tinyint");
    CatalogTypeConversion any;
    any.Engine_From = 1;
    any.Engine_To = 0;
    any.Type_From = 99;                       // the last row is the catch-all
    EXPECT_TRUE(catalog.FindTypeConversion(any));
    CatalogTypeConversion unset;
    unset.Engine_From = 1;
    unset.Engine_To = 0;
    unset.Type_From = 1;                      // a row left without a target is not stored
    EXPECT_FALSE(catalog.FindTypeConversion(unset));
}
