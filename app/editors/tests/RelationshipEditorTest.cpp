// The relationship editor over a copy of the shipped catalog and tables of
// the real PostgreSQL server: store, preview, replace, delete.
#include "EditorsTest.h"

#include "catalog/SystemCatalog.h"
#include "editors/RelationshipEditorDlg.h"

#include <filesystem>

using namespace edtest;
using win::testing::Responder;

namespace {

class RelationshipEditor : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        const std::string file = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
        ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, file.c_str())) << m_catalog.GetErrorMessage();
    }
    testsupport::TempDir m_dir;
    CSystemCatalog m_catalog;
};

TEST_F(RelationshipEditor, StoresPreviewsReplacesAndDeletesARelationship)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("rel");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".parent (id integer, code text); CREATE TABLE " + schema + ".child (parent_id integer, parent_code text)");
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    const CString pk = (schema + ".parent").c_str(), fk = (schema + ".child").c_str();

    CRelationshipEditorDlg dlg(nullptr, &m_catalog);
    dlg.SetRelationship(db, "postgres");
    CString emptyPreview, preview;
    BOOL first = FALSE, second = FALSE;
    int pairsAfterReplace = 0, stored = -2, afterDelete = -2;
    Responder answers;
    answers.drive([&](HWND) {
        emptyPreview = dlg.BuildPreview();
        dlg.ChoosePKTable(pk);
        dlg.ChooseFKTable(fk);
        CLatticeCtrl& g = dlg.GetGrid();
        g.PutText(0, 0, "id");
        g.PutText(1, 0, "parent_id");
        g.PutText(0, 1, "code");
        g.PutText(1, 1, "parent_code");
        preview = dlg.BuildPreview();
        dlg.OnSQLSyntax();
        Pump();
        EXPECT_TRUE(win::testing::save_window_png(dlg.GetSafeHwnd(), "editors-relationship.png"));
        first = dlg.Save();
        stored = m_catalog.FindRelationship("postgres", pk, fk);
        // The second save of the same two tables asks, and replaces.
        g.PutText(0, 1, "");
        g.PutText(1, 1, "");
        second = dlg.Save();
        CDBRelationDef relation;
        if (m_catalog.GetRelationship(relation, m_catalog.FindRelationship("postgres", pk, fk)))
            pairsAfterReplace = relation.GetFieldCount();
        // Chosen again, the stored pairs come back into the grid.
        dlg.ChooseFKTable(fk);
        EXPECT_STREQ(g.CellText(1, 0), "parent_id");
        dlg.Delete();
        afterDelete = m_catalog.FindRelationship("postgres", pk, fk);
        dlg.EndDialog(IDOK);
    });
    answers.press(IDYES).expecting("replace it");
    dlg.DoModal();

    EXPECT_EQ(emptyPreview, CString("SELECT\t*\r\nFROM\tfrom_table, to_table\r\nWHERE"));
    const CString expected = "SELECT\t*\r\nFROM\t" + pk + ", " + fk + "\r\nWHERE\t" + fk + ".parent_id = " + pk +
                             ".id AND\r\n\t" + fk + ".parent_code = " + pk + ".code";
    EXPECT_EQ(preview, expected);
    EXPECT_TRUE(first);
    EXPECT_GE(stored, 0);
    EXPECT_TRUE(second);
    EXPECT_EQ(pairsAfterReplace, 1);
    EXPECT_EQ(afterDelete, -1);
    Psql("DROP SCHEMA " + schema + " CASCADE");
}

TEST_F(RelationshipEditor, RefusesWhatCannotBeARelationshipBeforeTheCatalogIsTouched)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CRelationshipEditorDlg dlg(nullptr, &m_catalog);
    dlg.SetRelationship(db, "postgres");
    std::vector<BOOL> results;
    Responder answers;
    answers.drive([&](HWND) {
        results.push_back(dlg.Save());  // no tables: the same (empty) on both sides
        dlg.ChoosePKTable("public.a");
        results.push_back(dlg.Save());  // one side missing
        dlg.ChooseFKTable("public.b");
        dlg.GetGrid().PutText(0, 0, "x");
        results.push_back(dlg.Save());  // a column without its partner
        dlg.GetGrid().PutText(0, 0, "");
        results.push_back(dlg.Save());  // no columns
        dlg.EndDialog(IDOK);
    });
    answers.press(IDOK).expecting("must be different");
    answers.press(IDOK).expecting("not defined");
    answers.press(IDOK).expecting("correspondent");
    answers.press(IDOK).expecting("No Columns defined");
    dlg.DoModal();
    EXPECT_EQ(results, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(m_catalog.FindRelationship("postgres", "public.a", "public.b"), -1);
}

TEST_F(RelationshipEditor, ReportsAStoreTheCatalogRefuses)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CRelationshipEditorDlg dlg(nullptr, &m_catalog);
    dlg.SetRelationship(db, "postgres");
    BOOL saved = TRUE;
    Responder answers;
    answers.drive([&](HWND) {
        dlg.ChoosePKTable("public.a");
        dlg.ChooseFKTable("public.b");
        dlg.GetGrid().PutText(0, 0, "id");
        dlg.GetGrid().PutText(1, 0, "a_id");
        m_catalog.Close();  // the catalog goes away under the dialog
        saved = dlg.Save();
        dlg.EndDialog(IDOK);
    });
    answers.press(IDOK).expecting("could not be stored");
    dlg.DoModal();
    EXPECT_FALSE(saved);
}

} // namespace
