// The text import wizard walked as a user walks it, on a semicolon file
// with quoted separators and on a fixed-width file, each imported into the
// test PostgreSQL server; the saved definition read back from the catalog
// and run again.
#include "UiTest.h"

#include "RequiredInfoIds.h"
#include "TransferIds.h"
#include "TransferUi.h"
#include "transfer/DataTransfer.h"
#include "transfer/FileDialogs.h"
#include "transfer/TextImportWizard.h"

using namespace uitest;

namespace {

// The wizard behind the window; a failure naming what is there instead.
CTextImportWizard* WizardOf(HWND sheet)
{
    auto* wizard = dynamic_cast<CTextImportWizard*>(SheetOf(sheet));
    if (!wizard)
        ADD_FAILURE() << "not the wizard: " << win::testing::dump_windows(sheet);
    return wizard;
}

const char kPeopleCsv[] =
    "id;name;price;born\r\n"
    "1;\"Smith; John\";12,50;2001-02-03\r\n"
    "2;\"say \"\"hi\"\"\";7;\r\n"
    "# a comment line the restriction leaves out\r\n"
    "3;\"Grüße <&>\";;2024-12-31\r\n";

const std::vector<std::string> kPeopleRows = {"1|Smith; John|12.50|2001-02-03", "2|say \"hi\"|7.00|<null>",
                                              "3|Grüße <&>|<null>|2024-12-31"};

} // namespace

class TextImportWizardTest : public PgUiTest {};

TEST_F(TextImportWizardTest, DelimitedFileWalkedToFinishImportsAndTheSavedDefinitionRunsAgain)
{
    const std::string file = dir.file("people.csv");
    testsupport::writeFile(file, kPeopleCsv);
    const std::string table = schema + ".people";
    std::vector<int> pages;
    std::vector<std::string> gridAfterAutomap;
    auto page = [&](HWND wiz) {
        pages.push_back(SheetOf(wiz)->GetActiveIndex());
        return ActivePage(wiz);
    };

    Responder answers;
    answers.press(ID_WIZNEXT);   // no file yet
    answers.press(IDOK).expecting("Invalid File Name.");
    answers.drive([&](HWND wiz) { SetItem(page(wiz), IDC_TEXT_FILENAME, file); });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        EXPECT_TRUE(Checked(p, IDC_TEXT_DELIMITED));
        ::CheckDlgButton(p, IDC_TEXT_FIRSTROW, BST_CHECKED);
        SetItem(p, IDC_TEXT_DECIMAL, ",");
        SetItem(p, IDC_TEXT_THOUSANDS, ".");
        SelectCombo(p, IDC_TEXT_DATEFORMAT, 5);   // YMD
        ClickItem(p, IDC_TEXT_ADD_RESTRICTION);
    });
    answers.drive([&](HWND input) {
        EXPECT_EQ(WindowText(input), "Enter restriction word ...");
        SetItem(input, IDC_REQUIRED_TEXT, "#");
    }).expecting("Enter restriction word ...");
    answers.press(IDOK);
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        EXPECT_TRUE(Checked(p, IDC_SEP_SEMICOLON));   // the default
        if (CTextImportWizard* wizard = WizardOf(wiz)) {
            EXPECT_EQ(wizard->GetTextDefinition().GetRestrictionCount(), 1);
            EXPECT_EQ(wizard->GetTextDefinition().Options & TEXTDEF_FIRST_LINE_NAMES, TEXTDEF_FIRST_LINE_NAMES);
        }
        SelectCombo(p, IDC_TEXT_QUALIFIER, 0);        // double quote
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        EXPECT_FALSE(Enabled(p, IDC_FIELD_ADD));      // delimited: the fields come from the file
        ClickItem(p, IDC_FIELD_AUTOMAP);
    });
    answers.drive([&](HWND wiz) {
        CTextImportWizard* wizard = WizardOf(wiz);
        if (!wizard)
            return;
        CTransferGrid* grid = wizard->m_Page4.GetGrid();
        for (int r = 0; r < grid->GetRowCount(); ++r)
            gridAfterAutomap.push_back(std::string(grid->Text(0, r)) + ":" + std::string(grid->Text(1, r)));
        // Between Automap and Next the fields live in the grid only.
        EXPECT_EQ(wizard->GetTextDefinition().GetFieldCount(), 0);
    });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZFINISH);   // no database yet
    answers.press(IDOK).expecting("Database Name Invalid");
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        EXPECT_FALSE(Enabled(p, IDC_SAVE_DEFINITION));
        SetItem(p, IDC_TARGET_DATABASE, "postgres");
        SetItem(p, IDC_TARGET_TABLE, table);
        SetItem(p, IDC_TARGET_LOG, dir.file("import.log"));
        EXPECT_TRUE(Enabled(p, IDC_SAVE_DEFINITION));
        ClickItem(p, IDC_SAVE_DEFINITION);
    });
    answers.drive([&](HWND input) {
        EXPECT_EQ(WindowText(input), "Enter Text Definition Name ...");
        // The proposed name, selected in full.
        EXPECT_EQ(ItemText(input, IDC_REQUIRED_TEXT).rfind("Import Text Definition for ", 0), 0u)
            << ItemText(input, IDC_REQUIRED_TEXT);
    }).expecting("Enter Text Definition Name ...");
    answers.press(IDOK);
    answers.press(ID_WIZFINISH);

    CTextImportWizard wizard;
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(answers.pending(), 0u);
    // Page 3 (separators) is shown for a delimited file.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(gridAfterAutomap, (std::vector<std::string>{"id:Integer", "name:Varchar", "price:Decimal", "born:Date"}));

    CTextDefinition& def = wizard.GetTextDefinition();
    EXPECT_EQ(def.Options, TEXTDEF_DELIMITED | TEXTDEF_FIRST_LINE_NAMES | TEXTDEF_FOUR_DIGIT_YEAR | TEXTDEF_ORDER_YMD |
                               TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE);
    ASSERT_EQ(def.GetRestrictionCount(), 1);
    EXPECT_EQ(def.Restrictions[0], "#");
    EXPECT_EQ(def.Database, "postgres");
    EXPECT_EQ(def.Table, CString(table.c_str()));

    CDataTransfer transfer(&catalog, pdb);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT id, name, price, born FROM " + table + " ORDER BY id"), kPeopleRows);

    // The definition saved on the last page, read back by its name and run again.
    CTextDefinition stored;
    stored.Name = ("Import Text Definition for postgres." + table).c_str();
    ASSERT_TRUE(catalog.GetTextDefinition(stored)) << catalog.GetErrorMessage();
    EXPECT_EQ(stored.ServerId, 7);
    EXPECT_EQ(stored.Options, def.Options);
    EXPECT_EQ(stored.GetFieldCount(), 4);
    Sql("TRUNCATE " + table);
    CDataTransfer again(&catalog, pdb);
    ASSERT_TRUE(again.ImportTextFile(stored, FALSE)) << again.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT id, name, price, born FROM " + table + " ORDER BY id"), kPeopleRows);
}

TEST_F(TextImportWizardTest, FixedWidthFileSkipsTheSeparatorPageAndTakesTheBreaksClicked)
{
    const std::string file = dir.file("stock.txt");
    testsupport::writeFile(file,
                           "0001Bolts     0012.50\r\n"
                           "0002Nuts      0007.25\r\n"
                           "0003Washers   0000.75\r\n");
    const std::string table = schema + ".stock";
    std::vector<int> pages;
    auto page = [&](HWND wiz) {
        pages.push_back(SheetOf(wiz)->GetActiveIndex());
        return ActivePage(wiz);
    };

    Responder answers;
    answers.drive([&](HWND wiz) { SetItem(page(wiz), IDC_TEXT_FILENAME, file); });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        ::CheckRadioButton(p, IDC_TEXT_DELIMITED, IDC_TEXT_FIXED, IDC_TEXT_FIXED);
        ::CheckDlgButton(p, IDC_TEXT_DELIMITED, BST_UNCHECKED);
        ::CheckDlgButton(p, IDC_TEXT_FIXED, BST_CHECKED);
    });
    answers.press(ID_WIZNEXT);   // over the separator page to the fields
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        EXPECT_TRUE(Enabled(p, IDC_FIELD_ADD));
        ClickItem(p, IDC_FIELD_AUTOMAP);
    });
    answers.drive([&](HWND picker) {
        HWND control = ::GetDlgItem(picker, IDC_FIXED_COLUMNS);
        auto* pControl = dynamic_cast<CFixedWidthColsFileCtrl*>(CWnd::FromHandlePermanent(control));
        ASSERT_NE(pControl, nullptr);
        const int cw = pControl->m_nCharWidth;
        inject::click(control, {4 * cw + 1, 5});
        inject::click(control, {14 * cw + 1, 5});
        inject::click(control, {14 * cw + 1, 20});   // the same column again: still one break
    });
    answers.press(IDOK);
    answers.drive([&](HWND wiz) {
        CTextImportWizard* wizard = WizardOf(wiz);
        if (!wizard)
            return;
        CTransferGrid* grid = wizard->m_Page4.GetGrid();
        ASSERT_EQ(grid->GetRowCount(), 3);
        // The user names the fields.
        const char* names[] = {"id", "item", "price"};
        for (int r = 0; r < 3; ++r)
            grid->PutText(0, r, names[r]);
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        SetItem(p, IDC_TARGET_DATABASE, "postgres");
        SetItem(p, IDC_TARGET_TABLE, table);
    });
    answers.press(ID_WIZBACK);   // back over the separator page too
    answers.drive([&](HWND wiz) { page(wiz); });
    answers.press(ID_WIZBACK);
    answers.drive([&](HWND wiz) { page(wiz); });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = page(wiz);
        SetItem(p, IDC_TARGET_DATABASE, "postgres");
        SetItem(p, IDC_TARGET_TABLE, table);
    });
    answers.press(ID_WIZFINISH);

    CTextImportWizard wizard;
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 3, 4, 3, 1, 4}));

    CTextDefinition& def = wizard.GetTextDefinition();
    EXPECT_EQ(def.Options & (TEXTDEF_FIXED_WIDTH | TEXTDEF_DELIMITED), TEXTDEF_FIXED_WIDTH);
    ASSERT_EQ(def.GetFieldCount(), 3);
    EXPECT_EQ(def.Fields[0].Start, 1);
    EXPECT_EQ(def.Fields[1].Start, 5);
    EXPECT_EQ(def.Fields[2].Start, 15);
    EXPECT_EQ(def.Fields[1].Length, 10);

    CDataTransfer transfer(&catalog, pdb);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(Rows("SELECT id, item, price FROM " + table + " ORDER BY id"),
              (std::vector<std::string>{"1|Bolts|12.50", "2|Nuts|7.25", "3|Washers|0.75"}));
}
