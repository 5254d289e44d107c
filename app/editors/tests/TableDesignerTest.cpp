// The table designer against the real servers: a new table with a column
// of every type the engine offers, column changes placed FIRST and AFTER
// (the stored columns renumber under the save), renames and drops, and a
// save whose picture of the stored table cannot be read.
#include "EditorsTest.h"

#include "EditorsIds.h"
#include "RequiredInfoIds.h"
#include "editors/TableEditorDlg.h"
#include "grid/LatticeEditors.h"

using namespace edtest;
using win::testing::Responder;

namespace {

int TypeCodeOf(CTableEditorGrid& grid, const char* name)
{
    const CDBServer& s = grid.GetServer();
    for (UINT i = 0; i < s.GetEngineTypeCount(); ++i)
        if (s.m_pEngineTypes[i].TypeName == name)
            return static_cast<int>(i);
    ADD_FAILURE() << "no type " << name;
    return 0;
}

DBTableColumnInfo NewColumn(CTableEditorGrid& grid, const char* name, const char* type)
{
    DBTableColumnInfo c;
    c.Name = name;
    c.TypeCode = TypeCodeOf(grid, type);
    const DBEngineTypeInfo& t = grid.GetServer().m_pEngineTypes[c.TypeCode];
    c.Length = t.DefaultLength;
    c.Decimals = t.DefaultDecimals;
    c.EditState = COLEDIT_NEW;
    return c;
}

int RowOf(CTableEditorGrid& grid, const char* name)
{
    for (int r = 0; r < grid.GetColumnRowCount(); ++r)
        if (grid.GetColumnRow(r).Name == name)
            return r;
    ADD_FAILURE() << "no row " << name;
    return -1;
}

// Types a new name into a row's Name cell, as the user does.
void Rename(CTableEditorGrid& grid, const char* from, const char* to)
{
    const int row = RowOf(grid, from);
    const int col = grid.ColumnOfProperty(TGP_NAME);
    grid.MoveCurrentTo(col, row);
    ASSERT_EQ(grid.BeginEditAt(col, row, 0), 0);
    // The text typed into the cell's editor, then Enter.
    grid.GetInCellEdit()->SetWindowText(to);
    grid.FinishEdit(to, 0, 0, col, row);
    EXPECT_EQ(grid.GetColumnRow(row).Name, CString(to));
}

class TableDesigner : public EditorsTest {};

TEST_F(TableDesigner, PlacesNewColumnsFirstAndAfterAndChangesTheStoredOnesByTheirOwnNamesOnMariaDB)
{
    OSTREL_REQUIRE_MY();
    const std::string schema = Unique("designer");
    Maria("DROP DATABASE IF EXISTS " + schema + "; CREATE DATABASE " + schema + "; CREATE TABLE " + schema +
          ".t (a INT, b INT, c INT, d INT)");
    auto db = Connect(MyLogin(schema));
    ASSERT_TRUE(db);

    CTableEditorDlg dlg;
    dlg.SetConnection(db);
    dlg.SetTable(schema.c_str(), "t");
    ASSERT_FALSE(dlg.IsNewTable());
    BOOL saved = FALSE;
    Responder answers;
    answers.drive([&](HWND) {
        CTableEditorGrid& g = dlg.GetGrid();
        ASSERT_EQ(g.GetColumnRowCount(), 5);  // four columns and the new-entry row
        // A new first column renumbers every stored one: the change to
        // "c" (stored as number 3) must still reach "c", not "b".
        g.InsertColumnRow(NewColumn(g, "z0", "integer"), 0);
        g.InsertColumnRow(NewColumn(g, "b2", "varchar"), RowOf(g, "b") + 1);
        Rename(g, "c", "c_renamed");
        g.MoveCurrentTo(0, RowOf(g, "d"));
        dlg.DropColumnDefinition();
        ASSERT_EQ(dlg.GetDroppedColumns().size(), 1u);
        saved = dlg.SaveChanges();
        dlg.EndDialog(IDOK);
    });
    answers.press(IDYES).expecting("delete the selected rows");
    dlg.DoModal();
    EXPECT_TRUE(saved);
    EXPECT_EQ(Maria("SELECT GROUP_CONCAT(column_name ORDER BY ordinal_position) FROM information_schema.columns "
                    "WHERE table_schema = '" + schema + "' AND table_name = 't'"),
              "z0,a,b,b2,c_renamed\n");
    // Each statement went to the log.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find("FIRST"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("AFTER `b`"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("`c`"), std::string::npos) << logged[2];
    EXPECT_NE(logged[3].find("DROP"), std::string::npos) << logged[3];
    // After the save the grid shows the server's table, nothing pending.
    EXPECT_FALSE(dlg.GetGrid().IsModified());
    EXPECT_TRUE(dlg.GetDroppedColumns().empty());
    Maria("DROP DATABASE " + schema);
}

TEST_F(TableDesigner, RenamesAndDropsColumnsOnPostgreSQL)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("designer");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".t (a integer, b integer, c text)");
    auto db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CTableEditorDlg dlg;
    dlg.SetConnection(db);
    dlg.SetTable("postgres", (schema + ".t").c_str());
    ASSERT_FALSE(dlg.IsNewTable());
    Responder answers;
    answers.drive([&](HWND) {
        CTableEditorGrid& g = dlg.GetGrid();
        Rename(g, "b", "b_renamed");
        // On the new-entry row Drop does nothing (and asks nothing).
        g.MoveCurrentTo(0, g.GetColumnRowCount() - 1);
        dlg.DropColumnDefinition();
        EXPECT_EQ(g.GetColumnRowCount(), 4);
        g.MoveCurrentTo(0, RowOf(g, "a"));
        dlg.DropColumnDefinition();
        EXPECT_TRUE(dlg.SaveChanges());
        dlg.EndDialog(IDOK);
    });
    answers.press(IDYES);
    dlg.DoModal();
    EXPECT_EQ(Psql("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                   "WHERE table_schema = '" + schema + "' AND table_name = 't'"),
              "b_renamed,c\n");
    Psql("DROP SCHEMA " + schema + " CASCADE");
}

TEST_F(TableDesigner, DesignsANewTableWithAColumnOfEveryTypeOnBothServers)
{
    for (const bool maria : {false, true}) {
        SCOPED_TRACE(maria ? "MariaDB" : "PostgreSQL");
        if (maria)
            OSTREL_REQUIRE_MY();
        else
            OSTREL_REQUIRE_PG();
        const std::string schema = Unique("newtable");
        if (maria)
            Maria("DROP DATABASE IF EXISTS " + schema + "; CREATE DATABASE " + schema);
        else
            Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
        auto db = Connect(maria ? MyLogin(schema) : PgLogin());
        ASSERT_TRUE(db);
        const std::string database = maria ? schema : "postgres";
        const std::string table = maria ? "every_kind" : schema + ".every_kind";

        CTableEditorDlg dlg;
        dlg.SetConnection(db);
        dlg.SetTable(database.c_str(), "");
        ASSERT_TRUE(dlg.IsNewTable());
        int types = 0;
        BOOL saved = FALSE;
        CString caption;
        Responder answers;
        answers.drive([&](HWND h) {
            char text[256] = {};
            ::GetWindowText(h, text, sizeof text);
            caption = text;
            CTableEditorGrid& g = dlg.GetGrid();
            const CDBServer& s = g.GetServer();
            types = static_cast<int>(s.GetEngineTypeCount());
            for (int i = 0; i < types; ++i) {
                CString name;
                name.Format("c_%s", static_cast<LPCTSTR>(s.m_pEngineTypes[i].TypeName));
                name.Replace(' ', '_');
                DBTableColumnInfo c = NewColumn(g, name, s.m_pEngineTypes[i].TypeName);
                if (s.m_pEngineTypes[i].Flags & 0x200)
                    c.EnumValues = "'one','two'";
                g.InsertColumnRow(c, g.GetColumnRowCount() - 1);
            }
            saved = dlg.SaveChanges();
            dlg.EndDialog(IDOK);
        });
        answers.drive([&](HWND prompt) {
            ::SetDlgItemText(prompt, IDC_REQUIRED_TEXT, table.c_str());
            ::SendMessage(prompt, WM_COMMAND, IDOK, 0);
        }).expecting("Type Table Name");
        dlg.DoModal();
        EXPECT_EQ(caption, CString(("Editing Table [" + database + ".Untitled]").c_str()));
        EXPECT_TRUE(saved);
        ASSERT_GT(types, 10);
        const std::string count =
            maria ? Maria("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = '" + schema +
                          "' AND table_name = 'every_kind'")
                  : Psql("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = '" + schema +
                         "' AND table_name = 'every_kind'");
        EXPECT_EQ(count, std::to_string(types) + "\n");
        EXPECT_FALSE(dlg.IsNewTable());
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find("CREATE TABLE"), std::string::npos);
        logged.clear();
        if (maria)
            Maria("DROP DATABASE " + schema);
        else
            Psql("DROP SCHEMA " + schema + " CASCADE");
    }
}

TEST_F(TableDesigner, ChangesNothingWhenTheStoredTableCannotBeRead)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("snapshot");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".t (a integer, b integer)");
    auto db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CTableEditorDlg dlg;
    dlg.SetConnection(db);
    dlg.SetTable("postgres", (schema + ".t").c_str());
    BOOL saved = TRUE;
    Responder answers;
    answers.drive([&](HWND) {
        CTableEditorGrid& g = dlg.GetGrid();
        Rename(g, "a", "a2");
        g.InsertColumnRow(NewColumn(g, "x", "integer"), g.GetColumnRowCount() - 1);
        // Someone else takes the table away before the save.
        Psql("ALTER TABLE " + schema + ".t RENAME TO gone");
        saved = dlg.SaveChanges();
        dlg.EndDialog(IDOK);
    });
    answers.press(IDOK).expecting("nothing was changed");
    answers.press(IDOK);  // the reload that follows cannot read it either
    dlg.DoModal();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(Psql("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                   "WHERE table_schema = '" + schema + "' AND table_name = 'gone'"),
              "a,b\n");
    Psql("DROP SCHEMA " + schema + " CASCADE");
}

TEST_F(TableDesigner, ReportsEveryFailedColumnAndShowsTheLogOnRequest)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("failing");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".t (a integer, b integer)");
    auto db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CTableEditorDlg dlg;
    dlg.SetConnection(db);
    dlg.SetTable("postgres", (schema + ".t").c_str());
    Responder answers;
    std::string shown;
    answers.drive([&](HWND) {
        CTableEditorGrid& g = dlg.GetGrid();
        Rename(g, "a", "b");                                   // clashes with b
        g.InsertColumnRow(NewColumn(g, "c", "integer"), g.GetColumnRowCount() - 1);  // still tried
        EXPECT_FALSE(dlg.SaveChanges());
        dlg.EndDialog(IDOK);
    });
    answers.press(IDYES).expecting("Do you want to see the Error Log?");
    answers.drive([&](HWND log) {
        // The log's one multi-line text box.
        for (HWND child = ::GetWindow(log, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::GetWindowLong(child, GWL_STYLE) & ES_MULTILINE) {
                char text[2048] = {};
                ::GetWindowText(child, text, sizeof text);
                shown = text;
            }
        ::SendMessage(log, WM_COMMAND, IDOK, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(shown.rfind("Error Updating Column a.\r\nServer Error: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("already exists"), std::string::npos) << shown;
    EXPECT_EQ(Psql("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                   "WHERE table_schema = '" + schema + "' AND table_name = 't'"),
              "a,b,c\n");
    Psql("DROP SCHEMA " + schema + " CASCADE");
}

} // namespace
