// The DAO wizard walked in import mode on a dBASE folder into the test
// PostgreSQL server, and in export mode, answered by the responder.
#include "UiTest.h"

#include "RequiredInfoIds.h"
#include "TransferIds.h"
#include "TransferUi.h"
#include "dao/Dao.h"
#include "transfer/DaoImportWizard.h"
#include "transfer/DaoSource.h"
#include "transfer/DataTransfer.h"

#include <filesystem>

using namespace uitest;

namespace {

std::vector<std::string> ComboTexts(HWND dlg, int id)
{
    std::vector<std::string> texts;
    const int n = int(::SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        ::SendDlgItemMessage(dlg, id, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        texts.push_back(text);
    }
    return texts;
}

void SelectComboText(HWND dlg, int id, const std::string& text)
{
    const std::vector<std::string> texts = ComboTexts(dlg, id);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text)
            SelectCombo(dlg, id, int(i));
}

CDaoImportWizard* WizardOf(HWND wiz)
{
    return dynamic_cast<CDaoImportWizard*>(SheetOf(wiz));
}

} // namespace

class DaoWizardTest : public PgUiTest {};

TEST_F(DaoWizardTest, ImportOfADbaseFolderWalkedToFinishRunsIntoTheChosenSchema)
{
    const std::string folder = dir.file("dbf");
    std::filesystem::create_directory(folder);
    {
        CDaoDatabase db;
        db.Open(folder.c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("Order Details");
        table.CreateField("QTY", dbInteger, 2);
        table.CreateField("ITEM", dbText, 20);
        table.Append();
        db.Execute("INSERT INTO [Order Details] (QTY, ITEM) VALUES (3, 'bolts')");
    }
    std::string targetShown;
    bool queriesOff = false, emptyOff = false;
    Responder answers;
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_EQ(ComboTexts(p, IDC_DAO_KIND).size(), 6u);
        SelectComboText(p, IDC_DAO_KIND, "Dbase III, IV, 5.0 (*.dbf)");
        EXPECT_FALSE(Enabled(p, IDC_DAO_MSSQL));
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        EXPECT_EQ(ItemText(p, IDC_DAO_FILE_LABEL), "Folder");
        EXPECT_FALSE(Enabled(p, IDC_DAO_PASSWORD));
        SetItem(p, IDC_DAO_FILE, folder);
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        queriesOff = !Enabled(p, IDC_DAO_INCLUDE_QUERIES);
        emptyOff = !Enabled(p, IDC_DAO_EMPTY_TABLES);   // "Create tables" is on
        ClickItem(p, IDC_DAO_SELECT_ALL);
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        CDaoImportWizard* wizard = WizardOf(wiz);
        ASSERT_NE(wizard, nullptr);
        CTransferGrid* grid = wizard->m_TableInfo.GetGrid();
        targetShown = grid->Text(1, 0).str();
        grid->PutText(1, 0, (schema + ".order_details").c_str());   // the user's own name
    });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);   // no database chosen
    answers.press(IDOK).expecting("Database not Selected.");
    answers.drive([&](HWND wiz) { SelectComboText(ActivePage(wiz), IDC_DAO_DATABASES, "postgres"); });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) { ClickItem(ActivePage(wiz), IDC_DAO_SAVE); });
    answers.drive([&](HWND input) { SetItem(input, IDC_REQUIRED_TEXT, "dbf nightly"); }).expecting("Enter Import Definition Name");
    answers.press(IDOK);
    answers.press(IDOK).expecting("DAO Data Definition Saved.");
    answers.press(ID_WIZFINISH);

    CDaoImportWizard wizard(TRUE);
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_TRUE(queriesOff);
    EXPECT_TRUE(emptyOff);
    EXPECT_EQ(targetShown, "public.Order_Details");
    CDataDefinition& def = wizard.GetDataDefinition();
    EXPECT_EQ(def.Type, DAOSOURCE_DBASE);
    EXPECT_EQ(def.Database, "postgres");
    EXPECT_EQ(def.Options, DATADEF_INCLUDE_DATA | DATADEF_CREATE_TABLES);
    ASSERT_EQ(def.GetTableCount(), 1);
    EXPECT_EQ(def.Tables[0].Source_Table, "Order Details");
    EXPECT_EQ(def.Tables[0].Target_Namespace, CString(schema.c_str()));
    EXPECT_EQ(def.Tables[0].Target_Table, "order_details");
    EXPECT_EQ(def.ServerId, 7);

    // The stored definition reads back by its title.
    CDataDefinition stored;
    stored.Title = "dbf nightly";
    ASSERT_TRUE(catalog.GetDataDefinition(stored)) << catalog.GetErrorMessage();
    EXPECT_EQ(stored.Datasource, CString(folder.c_str()));
    ASSERT_EQ(stored.GetTableCount(), 1);
    EXPECT_EQ(stored.Tables[0].Target_Table, "order_details");

    CDataTransfer transfer(&catalog, pdb);
    ASSERT_TRUE(transfer.ImportDAO(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT \"QTY\", \"ITEM\" FROM " + schema + ".order_details"),
              std::vector<std::string>{"3|bolts"});
}

TEST_F(DaoWizardTest, ExportModeOffersTheTargetsThisSystemWritesAndNoTableInfo)
{
    Sql("CREATE TABLE " + schema + ".stock (id integer, item text)");
    std::vector<std::string> kinds;
    std::vector<int> pages;
    const std::string out = dir.file("out");
    Responder answers;
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        kinds = ComboTexts(p, IDC_DAO_KIND);
        SelectComboText(p, IDC_DAO_KIND, "Dbase III, IV, 5.0 (*.dbf)");
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) { SetItem(ActivePage(wiz), IDC_DAO_FILE, out); });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        pages.push_back(SheetOf(wiz)->GetActiveIndex());
        HWND p = ActivePage(wiz);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(p, IDC_DAO_CREATE_DB)));
        // "post" names no database: "postgres" is not taken for it.
        EXPECT_EQ(::SendDlgItemMessage(p, IDC_DAO_DATABASES, CB_GETCURSEL, 0, 0), -1);
        SelectComboText(p, IDC_DAO_DATABASES, "postgres");
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        pages.push_back(SheetOf(wiz)->GetActiveIndex());
        HWND p = ActivePage(wiz);
        const int n = int(::SendDlgItemMessage(p, IDC_DAO_TABLES, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[256] = {};
            ::SendDlgItemMessage(p, IDC_DAO_TABLES, LB_GETTEXT, WPARAM(i), LPARAM(name));
            if (std::string(name) == schema + ".stock")
                ::SendDlgItemMessage(p, IDC_DAO_TABLES, LB_SETSEL, TRUE, LPARAM(i));
        }
    });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZFINISH);
    CDaoImportWizard wizard(FALSE);
    wizard.GetDataDefinition().Database = "post";
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(kinds, (std::vector<std::string>{"ODBC Datasources (odbc)", "Microsft FoxPro (*.dbf)",
                                               "Dbase III, IV, 5.0 (*.dbf)", "Paradox (*.db)"}));
    EXPECT_EQ(pages, (std::vector<int>{2, 3}));   // Target, then Tables
    CDataDefinition& def = wizard.GetDataDefinition();
    EXPECT_TRUE(def.Options & DATADEF_EXPORT);
    EXPECT_TRUE(def.Options & DATADEF_CREATE_DATABASE);   // the folder does not exist yet
    ASSERT_EQ(def.GetTableCount(), 1);
    CDataTransfer transfer(&catalog, pdb);
    ASSERT_TRUE(transfer.ExportDAO(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_TRUE(std::filesystem::exists(out + "/stock.dbf"));
}
