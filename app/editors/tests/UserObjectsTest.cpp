// User-defined objects on PostgreSQL: functions, types, sequences, schemas
// and domains created through their dialogs and dropped from the list, each
// refreshing its tab.
#include "EditorsTest.h"

#include "../src/EditorControls.h"
#include "EditorsIds.h"
#include "editors/FunctionEditorDlg.h"
#include "editors/SchemaObjectDialogs.h"
#include "editors/UserObjectsDlg.h"

using namespace edtest;
using win::testing::Responder;

namespace {

class UserObjects : public EditorsTest {};

int RowNamed(CLatticeCtrl& grid, const std::string& name)
{
    for (int r = 0; r < grid.GetRowCount(); ++r)
        if (editors::CellString(grid, 0, r) == name.c_str())
            return r;
    return -1;
}

TEST(FunctionSkeleton, OneAliasPerArgument)
{
    EXPECT_EQ(CFunctionEditorDlg::BuildSkeleton("integer, text"),
              CString("DECLARE\r\n\tMYVAR1 AS ALIAS FOR $1;\r\n\tMYVAR2 AS ALIAS FOR $2;\r\nBEGIN\r\n\t--You Code "
                      "Here\r\n\tRETURN;\r\nEND;"));
    EXPECT_EQ(CFunctionEditorDlg::BuildSkeleton(""), CString("DECLARE\r\nBEGIN\r\n\t--You Code Here\r\n\tRETURN;\r\nEND;"));
}

TEST_F(UserObjects, CreatesAndDropsEveryKindInItsOwnSchema)
{
    OSTREL_REQUIRE_PG();
    const std::string schema = Unique("objects"), made = Unique("made_schema");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; DROP SCHEMA IF EXISTS " + made + " CASCADE; CREATE SCHEMA " +
         schema + "; CREATE TYPE " + schema + ".money4; CREATE FUNCTION " + schema +
         ".money4_in(cstring) RETURNS " + schema + ".money4 AS 'int4in' LANGUAGE internal IMMUTABLE STRICT; "
         "CREATE FUNCTION " + schema + ".money4_out(" + schema + ".money4) RETURNS cstring AS 'int4out' LANGUAGE "
         "internal IMMUTABLE STRICT");
    // Unqualified names land in the test's schema.
    SERVERID login = PgLogin();
    CSQLDB* db = Connect(login);
    ASSERT_TRUE(db);
    CDBQuery path;
    path.m_strSQL = ("SET search_path TO " + schema + ", public").c_str();
    ASSERT_TRUE(db->Query(path)) << db->GetErrorMessage();
    db->FreeResult(path.m_pResult);

    editors::SetDomainPrompt([&](CWnd*, CSQLDB*, DBDomainInfo& d) {
        d.Schema = schema.c_str();
        d.Name = "positive";
        d.BaseType = "integer";
        d.Flags = DBDOMAIN_NOT_NULL;
        return TRUE;
    });
    CUserObjectsDlg dlg;
    dlg.SetConnection(db, UOK_SEQUENCES);
    std::map<std::string, std::string> seen;
    auto pick = [&](int kind) {
        for (int i = 0; i < dlg.GetTabCount(); ++i) {
            dlg.ShowTab(i);
            if (dlg.GetCurrentKind() == kind)
                return;
        }
    };
    auto dropRow = [&](const std::string& name) {
        const int row = RowNamed(dlg.GetGrid(), name);
        if (row < 0)
            return false;
        dlg.GetGrid().MoveCurrentTo(0, row);
        dlg.DeleteObject();
        return true;
    };
    Responder answers;
    answers.drive([&](HWND h) {
        char caption[128] = {};
        ::GetWindowText(h, caption, sizeof caption);
        seen["first tab"] = caption;
        // Sequences: the dialog's values become the sequence.
        dlg.NewObject();
        seen["sequence"] = Psql("SELECT increment_by || ' ' || max_value FROM pg_sequences WHERE schemaname = '" +
                                schema + "' AND sequencename = 'counter'");
        seen["sequence listed"] = RowNamed(dlg.GetGrid(), "counter") >= 0 ? "yes" : "no";
        Pump();
        EXPECT_TRUE(win::testing::save_window_png(h, "editors-user-objects.png"));
        dropRow("counter");
        seen["sequence after drop"] = Psql("SELECT count(*) FROM pg_sequences WHERE sequencename = 'counter' AND "
                                           "schemaname = '" + schema + "'");
        // Schemas.
        pick(UOK_SCHEMAS);
        dlg.NewObject();
        seen["schema listed"] = RowNamed(dlg.GetGrid(), made) >= 0 ? "yes" : "no";
        dropRow(made);
        seen["schema after drop"] = Psql("SELECT count(*) FROM pg_namespace WHERE nspname = '" + made + "'");
        // Domains.
        pick(UOK_DOMAINS);
        dlg.NewObject();
        seen["domain listed"] = RowNamed(dlg.GetGrid(), "positive") >= 0 ? "yes" : "no";
        dropRow("positive");
        seen["domain after drop"] = Psql("SELECT count(*) FROM pg_type WHERE typname = 'positive'");
        // Functions: through the function editor.
        pick(UOK_FUNCTIONS);
        dlg.NewObject();
        seen["function"] = Psql("SELECT " + schema + ".plus_one(41)");
        seen["function listed"] = RowNamed(dlg.GetGrid(), "plus_one") >= 0 ? "yes" : "no";
        dropRow("plus_one");
        seen["function after drop"] = Psql("SELECT count(*) FROM pg_proc WHERE proname = 'plus_one'");
        // Types: through the type dialog, dropped in their own schema.
        pick(UOK_TYPES);
        dlg.NewObject();
        seen["type"] = Psql("SELECT typlen FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace WHERE "
                            "typname = 'money4' AND nspname = '" + schema + "'");
        // Its I/O functions hang on it: the server's refusal is shown.
        dropRow("money4");
        seen["type refused"] = Psql("SELECT count(*) FROM pg_type WHERE typname = 'money4'");
        // A type outside the connection's search path is dropped in its
        // own schema, not looked up by its bare name.
        Psql("CREATE SCHEMA " + schema + "_away; CREATE TYPE " + schema + "_away.mood AS ENUM ('ok', 'sad')");
        pick(UOK_TYPES);  // refilled: the new type is listed
        seen["mood listed"] = dropRow("mood") ? "yes" : "no";
        seen["type after drop"] = Psql("SELECT count(*) FROM pg_type WHERE typname = 'mood'");
        dlg.EndDialog(IDOK);
    });
    answers.drive([&](HWND seq) {
        ::SetDlgItemText(seq, IDC_ED_SQ_NAME, "counter");
        ::SetDlgItemText(seq, IDC_ED_SQ_INCREMENT, "5");
        ::SetDlgItemText(seq, IDC_ED_SQ_MAX, "1000");
        CComboBox box;
        box.m_hWnd = ::GetDlgItem(seq, IDC_ED_SQ_NAMESPACE);
        editors::SelectExact(box, schema.c_str());
        box.m_hWnd = nullptr;
        ::SendMessage(seq, WM_COMMAND, IDOK, 0);
    }).expecting("Sequence Editor");
    answers.press(IDYES).expecting("drop sequence 'counter'");
    answers.drive([&](HWND sc) {
        ::SetDlgItemText(sc, IDC_ED_SC_NAME, made.c_str());
        ::SendMessage(sc, WM_COMMAND, IDOK, 0);
    }).expecting("New Database Schema");
    answers.press(IDYES).expecting("drop Schema");
    answers.press(IDYES).expecting("drop Domain 'positive'");
    answers.drive([&](HWND fn) {
        ::SetDlgItemText(fn, IDC_ED_FN_NAME, "plus_one");
        ::SetDlgItemText(fn, IDC_ED_FN_ARGS, "integer");
        ::SetDlgItemText(fn, IDC_ED_FN_RETURNS, "integer");
        ::SetDlgItemText(fn, IDC_ED_FN_EDITOR, "BEGIN\r\n\tRETURN $1 + 1;\r\nEND;");
        CComboBox box;
        box.m_hWnd = ::GetDlgItem(fn, IDC_ED_FN_NAMESPACE);
        editors::SelectExact(box, schema.c_str());
        box.m_hWnd = ::GetDlgItem(fn, IDC_ED_FN_LANGUAGE);
        editors::SelectExact(box, "plpgsql");
        box.m_hWnd = nullptr;
        ::SendMessage(fn, WM_COMMAND, MAKEWPARAM(IDC_ED_APPLY, BN_CLICKED), 0);
        char after[256] = {};
        ::GetDlgItemText(fn, IDC_ED_FN_EDITOR, after, sizeof after);
        seen["function editor after apply"] = after;
        ::SendMessage(fn, WM_COMMAND, IDOK, 0);
    }).expecting("User Defined Function");
    answers.press(IDYES).expecting("DROP FUNCTION 'plus_one'");
    answers.drive([&](HWND ty) {
        ::SetDlgItemText(ty, IDC_ED_TY_NAME, "money4");
        ::SetDlgItemText(ty, IDC_ED_TY_LENGTH, "4");
        CComboBox box;
        box.m_hWnd = ::GetDlgItem(ty, IDC_ED_TY_NAMESPACE);
        editors::SelectExact(box, schema.c_str());
        box.m_hWnd = ::GetDlgItem(ty, IDC_ED_TY_INPUT);
        editors::SelectExact(box, "money4_in");
        box.m_hWnd = ::GetDlgItem(ty, IDC_ED_TY_OUTPUT);
        editors::SelectExact(box, "money4_out");
        box.m_hWnd = nullptr;
        ::SendMessage(ty, WM_COMMAND, MAKEWPARAM(IDC_ED_TY_APPLY, BN_CLICKED), 0);
        ::SendMessage(ty, WM_COMMAND, IDOK, 0);
    }).expecting("User Defined Type Definition");
    answers.press(IDYES).expecting("DROP TYPE 'money4'");
    answers.press(IDOK).expecting("other objects depend on it");
    answers.press(IDYES).expecting("DROP TYPE 'mood'");
    dlg.DoModal();
    editors::SetDomainPrompt(nullptr);

    EXPECT_EQ(seen["first tab"], "User Defined Objects (Sequences)");
    EXPECT_EQ(seen["sequence"], "5 1000\n");
    EXPECT_EQ(seen["sequence listed"], "yes");
    EXPECT_EQ(seen["sequence after drop"], "0\n");
    EXPECT_EQ(seen["schema listed"], "yes");
    EXPECT_EQ(seen["schema after drop"], "0\n");
    EXPECT_EQ(seen["domain listed"], "yes");
    EXPECT_EQ(seen["domain after drop"], "0\n");
    EXPECT_EQ(seen["function"], "42\n");
    EXPECT_EQ(seen["function editor after apply"], "BEGIN\r\n\t--You Code Here\r\n\tRETURN NEW;\r\nEND;");
    EXPECT_EQ(seen["function listed"], "yes");
    EXPECT_EQ(seen["function after drop"], "0\n");
    EXPECT_EQ(seen["type"], "4\n");
    EXPECT_EQ(seen["type refused"], "1\n");
    EXPECT_EQ(seen["mood listed"], "yes");
    EXPECT_EQ(seen["type after drop"], "0\n");
    Psql("DROP SCHEMA " + schema + " CASCADE; DROP SCHEMA " + schema + "_away CASCADE");
}

} // namespace
