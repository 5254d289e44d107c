// The table properties sheet against the real servers: the Table page
// renames, retypes and comments; the object pages add and drop a
// descending index, a cascading foreign key, a check and a trigger.
#include "EditorsTest.h"

#include "../src/EditorControls.h"
#include "EditorsIds.h"
#include "editors/TableProperties.h"

using namespace edtest;
using win::testing::Responder;

namespace {

class TableProperties : public EditorsTest {};

CDBTableDef Def(const std::string& database, const std::string& schema, const std::string& table)
{
    CDBTableDef def;
    def.m_strDatabase = database.c_str();
    def.m_strSchema = schema.c_str();
    def.m_strName = table.c_str();
    return def;
}

int SelectIn(CWnd* page, int id, const char* text)
{
    return editors::SelectExact(*editors::Combo(page, id), text);
}

TEST_F(TableProperties, DropsThePagesTheEngineOrTheObjectCannotHave)
{
    OSTREL_REQUIRE_MY();
    CSQLDB* db = Connect(MyLogin());
    ASSERT_TRUE(db);
    const struct {
        BOOL view;
        int pages;
    } cases[] = {{FALSE, 5}, {TRUE, 1}};  // a view keeps only the Table page
    for (const auto& c : cases) {
        CTableProperties sheet;
        CDBTableDef def = Def("mysql", "", "user");
        sheet.SetTable(db, def, c.view, -1);
        EXPECT_EQ(sheet.GetPageCount(), c.pages) << c.view;
    }
}

TEST_F(TableProperties, ATableNotCreatedYetOnlyCollectsItsNameAndNeedsOne)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CTableProperties sheet;
    CDBTableDef def = Def("postgres", "", "Untitled");
    sheet.SetTable(db, def, TRUE, -1);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    BOOL emptyAccepted = TRUE, applied = FALSE;
    CString owner;
    Responder answers;
    answers.drive([&](HWND) {
        CTableSheet1& page = sheet.m_Page1;
        page.SetDlgItemText(IDC_ED_TP_NAME, "");
        emptyAccepted = page.OnKillActive();
        page.SetDlgItemText(IDC_ED_TP_NAME, "planned");
        page.SetDlgItemText(IDC_ED_TP_COMMENT, "later");
        applied = page.OnApply();
        owner = page.m_New.m_strOwner;
        sheet.EndDialog(IDOK);
    });
    answers.press(IDOK).expecting("Invalid Table Name.");
    sheet.DoModal();
    EXPECT_FALSE(emptyAccepted);
    EXPECT_TRUE(applied);
    EXPECT_TRUE(logged.empty());  // nothing went to the server
    EXPECT_EQ(sheet.GetTableDef().m_strName, CString("planned"));
    EXPECT_EQ(sheet.GetTableDef().m_strComment, CString("later"));
    EXPECT_EQ(owner, CString(testsupport::postgres().user.c_str()));
    EXPECT_EQ(Psql("SELECT count(*) FROM pg_class WHERE relname = 'planned'"), "0\n");
}

TEST_F(TableProperties, RenamesAndCommentsATableAndAddsAndDropsItsParts)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("props"), fn = Unique("ed_trigger_fn");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".parent (id integer PRIMARY KEY); CREATE TABLE " + schema + ".t (a integer, pid integer); CREATE OR REPLACE "
         "FUNCTION public." + fn + "() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CTableProperties sheet;
    CDBTableDef def = Def("postgres", schema, "t");
    sheet.SetTable(db, def, FALSE, -1);
    ASSERT_EQ(sheet.GetPageCount(), 5);
    auto query = [&](const std::string& sql) { return Psql(sql); };
    std::map<std::string, std::string> seen;
    Responder answers;
    answers.drive([&](HWND h) {
        EXPECT_TRUE(win::testing::save_window_png(h, "editors-table-properties.png"));
        // Indexes: a descending one, proposed as IDX_t_1.
        sheet.SetActivePage(1);
        Pump();
        EXPECT_TRUE(win::testing::save_window_png(h, "editors-table-indexes.png"));
        CTableSheet2& ix = sheet.m_Page2;
        ix.OnNew();
        seen["index name"] = static_cast<LPCTSTR>(ix.m_strIndexName);
        ix.m_Grid.PutText(0, 0, "a");
        ix.m_Grid.PutText(1, 0, "Descending");
        seen["index apply"] = ix.OnApply() ? "ok" : "refused";
        seen["index def"] = query("SELECT indexdef FROM pg_indexes WHERE schemaname = '" + schema +
                                  "' AND indexname = 'IDX_t_1'");
        SelectIn(&ix, IDC_ED_IX_LIST, "IDX_t_1");
        ix.OnDelete();
        seen["index after drop"] = query("SELECT count(*) FROM pg_indexes WHERE indexname = 'IDX_t_1'");

        // A foreign key that cascades deletes.
        sheet.SetActivePage(2);
        CTableSheet3& fk = sheet.m_Page3;
        fk.OnNew();
        seen["fk name"] = static_cast<LPCTSTR>(fk.m_strName);
        // Refused before the server is asked: its own table, a half pair.
        SelectIn(&fk, IDC_ED_FK_PKTABLE, "t");
        seen["fk own table"] = fk.OnApply() ? "ok" : "refused";
        SelectIn(&fk, IDC_ED_FK_PKTABLE, "parent");
        fk.OnPKTableChange();
        fk.m_Grid.PutText(0, 0, "id");
        fk.m_Grid.PutText(1, 0, "pid");
        fk.m_Grid.PutText(0, 1, "id");
        seen["fk half pair"] = fk.OnApply() ? "ok" : "refused";
        fk.m_Grid.PutText(0, 1, "");
        SelectIn(&fk, IDC_ED_FK_PKTABLE, "parent");
        fk.OnPKTableChange();
        fk.m_Grid.PutText(0, 0, "id");
        fk.m_Grid.PutText(1, 0, "pid");
        editors::Combo(&fk, IDC_ED_FK_ONDELETE)->SetCurSel(2);
        seen["fk apply"] = fk.OnApply() ? "ok" : "refused";
        seen["fk"] = query("SELECT conname || ' ' || confdeltype::text FROM pg_constraint WHERE contype = 'f' AND "
                           "conrelid = '" + schema + ".t'::regclass");
        SelectIn(&fk, IDC_ED_FK_LIST, "FK_t_1");
        fk.OnDelete();
        seen["fk after drop"] = query("SELECT count(*) FROM pg_constraint WHERE contype = 'f' AND conrelid = '" +
                                      schema + ".t'::regclass");

        // A check constraint, in the table's own schema.
        sheet.SetActivePage(3);
        CTableSheet4& ck = sheet.m_Page4;
        ck.OnNew();
        ck.SetDlgItemText(IDC_ED_CK_EXPRESSION, "a > 0");
        seen["check apply"] = ck.OnApply() ? "ok" : "refused";
        seen["check"] = query("SELECT conname FROM pg_constraint WHERE contype = 'c' AND conrelid = '" + schema +
                              ".t'::regclass");
        SelectIn(&ck, IDC_ED_CK_LIST, "CK_t_1");
        ck.OnDelete();
        seen["check after drop"] = query("SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND conrelid = '" +
                                         schema + ".t'::regclass");

        // A trigger that calls a function; first refused without events.
        sheet.SetActivePage(4);
        CTableSheet5& tg = sheet.m_Page5;
        tg.OnNew();
        seen["trigger name"] = static_cast<LPCTSTR>(tg.m_strName);
        tg.CheckDlgButton(IDC_ED_TG_INSERT, 0);
        tg.CheckDlgButton(IDC_ED_TG_UPDATE, 0);
        seen["trigger without events"] = tg.OnApply() ? "ok" : "refused";
        tg.CheckDlgButton(IDC_ED_TG_INSERT, 1);
        editors::Combo(&tg, IDC_ED_TG_TIME)->SetCurSel(2);  // Before
        SelectIn(&tg, IDC_ED_TG_FUNCTION, fn.c_str());
        seen["trigger apply"] = tg.OnApply() ? "ok" : "refused";
        seen["trigger"] = query("SELECT tgname FROM pg_trigger WHERE NOT tgisinternal AND tgrelid = '" + schema +
                                ".t'::regclass");
        SelectIn(&tg, IDC_ED_TG_LIST, "TG_t_01");
        tg.OnSelChange();
        tg.OnDelete();
        seen["trigger after drop"] = query("SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal AND tgrelid = '" +
                                           schema + ".t'::regclass");

        // Last the Table page: a new name and a comment.
        sheet.SetActivePage(0);
        CTableSheet1& table = sheet.m_Page1;
        table.SetDlgItemText(IDC_ED_TP_NAME, "t_renamed");
        table.SetDlgItemText(IDC_ED_TP_COMMENT, "designed here");
        seen["table apply"] = table.OnApply() ? "ok" : "refused";
        sheet.EndDialog(IDCANCEL);
    });
    answers.press(IDOK).expecting("must be different");
    answers.press(IDOK).expecting("Incorrect number of related columns");
    answers.press(IDOK).expecting("You must select at least one event.");
    sheet.DoModal();

    EXPECT_EQ(seen["index name"], "IDX_t_1");
    EXPECT_EQ(seen["index apply"], "ok");
    EXPECT_NE(seen["index def"].find("(a DESC)"), std::string::npos) << seen["index def"] << logged[0];
    EXPECT_EQ(seen["index after drop"], "0\n");
    EXPECT_EQ(seen["fk name"], "FK_t_1");
    EXPECT_EQ(seen["fk own table"], "refused");
    EXPECT_EQ(seen["fk half pair"], "refused");
    EXPECT_EQ(seen["fk apply"], "ok");
    EXPECT_EQ(seen["fk"], "FK_t_1 c\n");
    EXPECT_EQ(seen["fk after drop"], "0\n");
    EXPECT_EQ(seen["check apply"], "ok");
    EXPECT_EQ(seen["check"], "CK_t_1\n");
    EXPECT_EQ(seen["check after drop"], "0\n");
    EXPECT_EQ(seen["trigger name"], "TG_t_01");
    EXPECT_EQ(seen["trigger without events"], "refused");
    EXPECT_EQ(seen["trigger apply"], "ok");
    EXPECT_EQ(seen["trigger"], "TG_t_01\n");
    EXPECT_EQ(seen["trigger after drop"], "0\n");
    EXPECT_EQ(seen["table apply"], "ok");
    EXPECT_EQ(Psql("SELECT obj_description('" + schema + ".t_renamed'::regclass, 'pg_class')"), "designed here\n");
    EXPECT_EQ(sheet.GetTableDef().m_strName, CString("t_renamed"));
    Psql("DROP SCHEMA " + schema + " CASCADE; DROP FUNCTION public." + fn + "()");
}

TEST_F(TableProperties, RetypesATableAndAddsABodyTriggerOnMariaDB)
{
    OSTREL_REQUIRE_MY();
    const std::string schema = Unique("props");
    Maria("DROP DATABASE IF EXISTS " + schema + "; CREATE DATABASE " + schema + "; CREATE TABLE " + schema +
          ".t (a INT) ENGINE=InnoDB");
    CSQLDB* db = Connect(MyLogin(schema));
    ASSERT_TRUE(db);
    CTableProperties sheet;
    CDBTableDef def = Def(schema, "", "t");
    sheet.SetTable(db, def, FALSE, -1);
    std::string apply, trigger;
    BOOL bodyEnabled = FALSE, functionEnabled = TRUE;
    Responder answers;
    answers.drive([&](HWND) {
        CTableSheet1& table = sheet.m_Page1;
        SelectIn(&table, IDC_ED_TP_TYPE, "MyISAM");
        table.SetDlgItemText(IDC_ED_TP_COMMENT, "kept");
        apply = table.OnApply() ? "ok" : "refused";
        // A trigger with a body: the function list and parameters are off.
        sheet.SetActivePage(4);
        CTableSheet5& tg = sheet.m_Page5;
        tg.OnNew();
        bodyEnabled = tg.GetDlgItem(IDC_ED_TG_BODY)->IsWindowEnabled();
        functionEnabled = tg.GetDlgItem(IDC_ED_TG_FUNCTION)->IsWindowEnabled();
        tg.CheckDlgButton(IDC_ED_TG_UPDATE, 0);
        editors::Combo(&tg, IDC_ED_TG_TIME)->SetCurSel(2);  // Before
        tg.SetDlgItemText(IDC_ED_TG_BODY, "SET NEW.a = 42");
        trigger = tg.OnApply() ? "ok" : "refused";
        Maria("INSERT INTO " + schema + ".t VALUES (1)");
        SelectIn(&tg, IDC_ED_TG_LIST, "TG_t_01");
        tg.OnSelChange();
        tg.OnDelete();
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(apply, "ok");
    EXPECT_EQ(Maria("SELECT engine, table_comment FROM information_schema.tables WHERE table_schema = '" + schema +
                    "' AND table_name = 't'"),
              "MyISAM|kept\n");
    EXPECT_TRUE(bodyEnabled);
    EXPECT_FALSE(functionEnabled);
    EXPECT_EQ(trigger, "ok");
    EXPECT_EQ(Maria("SELECT a FROM " + schema + ".t"), "42\n");
    EXPECT_EQ(Maria("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = '" + schema + "'"), "0\n");

    Maria("DROP DATABASE " + schema);
}

} // namespace
