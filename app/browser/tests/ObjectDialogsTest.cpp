// The object dialogs run modally against the real servers, answered by the
// test responder: Column Properties keeps the enumeration values and the
// comment apart, Create New Database hands back what was typed and chosen,
// Select Database Object returns schema-qualified table labels.
#include "ServerFixture.h"
#include "browser/ObjectDialogs.h"

#include "BrowserIds.h"
#include "browser/ObjectActions.h"
#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "shell/BannerCtrl.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

using win::testing::Responder;

namespace {

using browsertest::Login;

std::string Text(HWND dlg, int id)
{
    char buffer[512] = "";
    GetDlgItemText(dlg, id, buffer, sizeof buffer);
    return buffer;
}

void ChooseInCombo(HWND dlg, int id, const char* text)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM(text));
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
}

// A main window owns the dialogs, as in the program.
class ObjectDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ostrel"));
        AfxGetApp()->m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    win::testing::HeadlessDesktop m_desk{1024, 768};
    CFrameWnd* m_frame = nullptr;
};

} // namespace

TEST_F(ObjectDialogs, ColumnPropertiesKeepsValuesAndCommentApart)
{
    OSTREL_REQUIRE_MY();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_MYSQL, ""));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    CDBTableDef table;
    table.SetFields(2);
    table.m_pFields[0].Name = "id";
    table.m_pFields[1].Name = "name";
    DBTableColumnInfo column = objectactions::NewColumnFor(db, table);
    column.Name = "state";
    column.Comment = "the state of the order";
    column.Attributes = 0x800 | 0x1;   // not null, and a bit the check boxes leave alone

    std::string shown;
    Responder answers;
    answers.drive([&](HWND dlg) {
        EXPECT_EQ(Text(dlg, IDC_COLPROP_COMMENT_LABEL), "Enum/Set Values");
        ChooseInCombo(dlg, IDC_COLPROP_TYPE, "enum");
        shown = Text(dlg, IDC_COLPROP_COMMENT);
        SetDlgItemText(dlg, IDC_COLPROP_COMMENT, "'open','shut'");
        SetDlgItemText(dlg, IDC_COLPROP_SIZE, "1");
        // after 'id': the third entry of the position list
        SendMessage(GetDlgItem(dlg, IDC_COLPROP_POSITION), CB_SETCURSEL, 2, 0);
        CheckDlgButton(dlg, IDC_COLPROP_NOTNULL, BST_UNCHECKED);
    });
    answers.press(IDOK);
    CColumnPropertiesDlg dialog(&db, &table, &column, CColumnPropertiesDlg::NewColumn);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "'Y','N'");
    EXPECT_EQ(column.EnumValues.str(), "'open','shut'");
    EXPECT_EQ(column.Comment.str(), "the state of the order");
    EXPECT_EQ(column.Position, 1);
    EXPECT_EQ(objectactions::ColumnPositionText(table, column.Position).str(), "id");
    EXPECT_EQ(column.Attributes, 0x800);
}

TEST_F(ObjectDialogs, ColumnPropertiesWithoutPositionsOnPostgreSQL)
{
    OSTREL_REQUIRE_PG();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    CDBTableDef table;
    table.SetFields(1);
    table.m_pFields[0].Name = "id";
    DBTableColumnInfo column = objectactions::NewColumnFor(db, table);
    column.Name = "note";
    column.Comment = "typed before";
    int positions = -1;
    Responder answers;
    answers.drive([&](HWND dlg) {
        positions = int(SendMessage(GetDlgItem(dlg, IDC_COLPROP_POSITION), CB_GETCOUNT, 0, 0));
        SetDlgItemText(dlg, IDC_COLPROP_COMMENT, "a comment");
    });
    answers.press(IDOK);
    CColumnPropertiesDlg dialog(&db, &table, &column, CColumnPropertiesDlg::NewColumn);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const DBEngineInfo* pEngine = db.GetDBEngine();
    EXPECT_EQ(positions, (pEngine->NewColumnProps & DBCOLPROP_POSITION) ? 3 : 1);
    EXPECT_EQ(column.Position, -1);
    EXPECT_EQ(column.Comment.str(), "a comment");
    EXPECT_TRUE(column.EnumValues.IsEmpty());
}

TEST_F(ObjectDialogs, CreateDatabaseHandsBackNameAndEncoding)
{
    OSTREL_REQUIRE_PG();
    testsupport::TempDir dir;
    const std::string file = dir.file("catalog.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
    CSystemCatalog catalog;
    ASSERT_TRUE(catalog.Open(CATALOG_VERSION_CURRENT, file.c_str())) << catalog.GetErrorMessage();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    CArray<CatalogCharSet> charSets;
    catalog.GetCharSets(charSets, DBENGINE_POSTGRESQL);

    BOOL okBeforeName = TRUE, browseEnabled = TRUE;
    std::string bannerTitle;
    Responder answers;
    answers.drive([&](HWND dlg) {
        // The heading is the program's banner control.
        for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (auto* banner = dynamic_cast<CBannerCtrl*>(CWnd::FromHandlePermanent(child)))
                bannerTitle = banner->GetTitle().str();
        okBeforeName = IsWindowEnabled(GetDlgItem(dlg, IDOK));
        browseEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_CREATEDB_BROWSE));
        SetDlgItemText(dlg, IDC_CREATEDB_NAME, "sales");
    });
    answers.press(IDOK);
    CCreateDatabaseDlg dialog(&db, nullptr, &catalog);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(bannerTitle, "Creating a New Database");
    EXPECT_FALSE(okBeforeName);
    EXPECT_FALSE(browseEnabled);
    EXPECT_EQ(dialog.m_strName.str(), "sales");
    // The catalog's default for PostgreSQL, not the first of the list.
    EXPECT_EQ(dialog.m_strEncoding.str(), "UTF8");
}

TEST(CreateDatabaseDialog, AChosenPathNamesAnUnnamedDatabase)
{
    CCreateDatabaseDlg dialog(nullptr);
    dialog.TakeChosenPath("/data/shop.mdb", FALSE);
    EXPECT_EQ(dialog.m_strName.str(), "shop");
    EXPECT_EQ(dialog.m_strPath.str(), "/data/shop.mdb");
    dialog.TakeChosenPath("/data/other.mdb", FALSE);
    EXPECT_EQ(dialog.m_strName.str(), "shop");   // a name typed before stays
    CCreateDatabaseDlg folder(nullptr);
    folder.TakeChosenPath("/data/dbf", TRUE);
    EXPECT_EQ(folder.m_strName.str(), "XBASE_DB");
}

TEST_F(ObjectDialogs, SelectObjectReturnsTheQualifiedTable)
{
    OSTREL_REQUIRE_PG();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    CDBQuery q;
    q.m_strSQL = "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE; CREATE SCHEMA \"Sales Dept\"; "
                 "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id int)";
    q.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(q)) << db.GetErrorMessage();
    Responder answers;
    answers.drive([&](HWND dlg) {
        HWND tree = GetDlgItem(dlg, IDC_SELECTOBJ_TREE);
        HTREEITEM database = TreeView_GetRoot(tree);
        ASSERT_NE(database, nullptr);
        for (HTREEITEM item = TreeView_GetChild(tree, database); item; item = TreeView_GetNextSibling(tree, item)) {
            char text[256] = "";
            TVITEMA tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = text;
            tv.cchTextMax = sizeof text;
            TreeView_GetItem(tree, &tv);
            if (std::string(text) == "Sales Dept.a\"b")
                TreeView_SelectItem(tree, item);
        }
    });
    answers.press(IDOK);
    CSelectObjectDlg dialog(&db, CSelectObjectDlg::SelectTable);
    dialog.SetDatabase("postgres");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strTable.str(), "Sales Dept.a\"b");
    EXPECT_EQ(dialog.m_strDatabase.str(), "postgres");
    q.m_strSQL = "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE";
    db.Query(q);
}

// New View lists the user schemas and preselects the default one; New
// Domain lists the engine's types; Database Tools lists the server's tools
// and keeps OK off until one is chosen.
TEST_F(ObjectDialogs, ViewDomainAndToolsDialogsListWhatTheServerHas)
{
    OSTREL_REQUIRE_PG();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    CDBQuery q;
    q.m_strSQL = "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE; CREATE SCHEMA \"Sales Dept\"";
    q.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(q)) << db.GetErrorMessage();

    std::vector<std::string> schemas;
    std::string chosen;
    Responder answers;
    answers.drive([&](HWND dlg) {
        HWND combo = GetDlgItem(dlg, IDC_NEWVIEW_SCHEMA);
        const int n = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = "";
            SendMessage(combo, CB_GETLBTEXT, i, LPARAM(text));
            schemas.push_back(text);
        }
        chosen = Text(dlg, IDC_NEWVIEW_SCHEMA);
        SetDlgItemText(dlg, IDC_NEWVIEW_NAME, "v");
        SetDlgItemText(dlg, IDC_NEWVIEW_SQL, "SELECT 1");
    });
    answers.press(IDOK);
    CNewViewDlg view(&db, "postgres");
    ASSERT_EQ(view.DoModal(), IDOK);
    EXPECT_NE(std::find(schemas.begin(), schemas.end(), "Sales Dept"), schemas.end());
    EXPECT_EQ(std::find(schemas.begin(), schemas.end(), "pg_catalog"), schemas.end());
    EXPECT_EQ(chosen, "public");
    EXPECT_EQ(view.m_strSchema.str(), "public");
    EXPECT_EQ(view.m_strName.str(), "v");
    EXPECT_EQ(view.m_strSQL.str(), "SELECT 1");

    int types = 0;
    BOOL applyBeforeName = TRUE;
    answers.drive([&](HWND dlg) {
        types = int(SendDlgItemMessage(dlg, IDC_DOMAIN_TYPE, CB_GETCOUNT, 0, 0));
        SendDlgItemMessage(dlg, IDC_DOMAIN_TYPE, CB_SETCURSEL, 0, 0);
    });
    answers.drive([&](HWND dlg) {
        applyBeforeName = IsWindowEnabled(GetDlgItem(dlg, IDOK));
        SetDlgItemText(dlg, IDC_DOMAIN_NAME, "money_amount");
    });
    answers.press(IDOK);
    CNewDomainDlg domain(&db);
    ASSERT_EQ(domain.DoModal(), IDOK);
    EXPECT_GT(types, 5);
    EXPECT_FALSE(applyBeforeName);
    EXPECT_EQ(domain.m_strName.str(), "money_amount");
    EXPECT_EQ(domain.m_nType, 0);

    int tools = -1;
    BOOL okWithoutChoice = TRUE;
    answers.drive([&](HWND dlg) {
        tools = int(SendDlgItemMessage(dlg, IDC_DBTOOLS_LIST, LB_GETCOUNT, 0, 0));
        okWithoutChoice = IsWindowEnabled(GetDlgItem(dlg, IDOK));
    });
    answers.press(IDCANCEL);
    CDatabaseToolsDlg dialog(&db, "postgres");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GE(tools, 0);
    EXPECT_FALSE(okWithoutChoice);
    q.m_strSQL = "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE";
    db.Query(q);
}
