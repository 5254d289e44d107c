// The small object dialogs' own checks: the function editor's external
// mode, the sequence editor's values, the schema owner, and the privilege
// manager where the server cannot take grants.
#include "EditorsTest.h"

#include "../src/EditorControls.h"
#include "EditorsIds.h"
#include "editors/FunctionEditorDlg.h"
#include "editors/GroupPropertiesDlg.h"
#include "editors/SchemaObjectDialogs.h"

using namespace edtest;
using win::testing::Responder;

namespace {

class ObjectDialogs : public EditorsTest {};

TEST_F(ObjectDialogs, AFunctionWithoutABodyIsAnExternalObjectOnMariaDB)
{
    OSTREL_REQUIRE_MY();
    CSQLDB* db = Connect(MyLogin());
    ASSERT_TRUE(db);
    CFunctionEditorDlg dlg;
    dlg.SetConnection(db);
    BOOL checked = FALSE, checkEnabled = TRUE, objectEnabled = FALSE, before = TRUE, after = FALSE;
    Responder answers;
    answers.drive([&](HWND h) {
        checked = ::IsDlgButtonChecked(h, IDC_ED_FN_EXTERNAL);
        checkEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_ED_FN_EXTERNAL));
        objectEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_ED_FN_OBJECT));
        ::SetDlgItemText(h, IDC_ED_FN_NAME, "f");
        ::SetDlgItemText(h, IDC_ED_FN_RETURNS, "INTEGER");
        before = dlg.CanApply();
        ::SetDlgItemText(h, IDC_ED_FN_OBJECT, "f.so");
        after = dlg.CanApply();
        dlg.UpdateData(TRUE);
        DBFunctionInfo info;
        dlg.FillFunctionInfo(info);
        EXPECT_EQ(info.Flags, DBFUNC_OBJECT_FILE);  // no definition: kind 2
        EXPECT_EQ(info.ObjectFile, CString("f.so"));
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(checkEnabled);
    EXPECT_TRUE(objectEnabled);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST_F(ObjectDialogs, TheSequenceEditorChecksItsValuesBeforeItCloses)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CSequenceEditorDlg dlg(db);
    EXPECT_EQ(dlg.m_nMinimum, 1);
    EXPECT_EQ(dlg.m_nMaximum, 2147483647);
    EXPECT_EQ(dlg.m_nStart, 1);
    EXPECT_EQ(dlg.m_nIncrement, 1);
    EXPECT_EQ(dlg.m_nCache, 1);
    EXPECT_EQ(dlg.m_bCycle, 0);
    BOOL applyWhileReversed = TRUE;
    Responder answers;
    answers.drive([&](HWND h) {
        // Minimum above maximum: Apply stays off.
        ::SetDlgItemText(h, IDC_ED_SQ_NAME, "s");
        ::SetDlgItemText(h, IDC_ED_SQ_MIN, "10");
        ::SetDlgItemText(h, IDC_ED_SQ_MAX, "5");
        applyWhileReversed = dlg.CanApply();
        // A 0 is refused by the range check when Apply is pressed.
        ::SetDlgItemText(h, IDC_ED_SQ_MIN, "0");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK).expecting("between 1 and 2147483647");
    answers.drive([&](HWND h) {
        ::SetDlgItemText(h, IDC_ED_SQ_MIN, "1");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(applyWhileReversed);
    EXPECT_EQ(dlg.m_nMaximum, 5);
    EXPECT_EQ(dlg.m_strName, CString("s"));
}

TEST_F(ObjectDialogs, TheSchemaDialogProposesTheLoginUserAsOwner)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CNewSchemaDlg dlg(db);
    CString owner;
    Responder answers;
    answers.drive([&](HWND h) {
        CComboBox box;
        box.m_hWnd = ::GetDlgItem(h, IDC_ED_SC_OWNER);
        owner = editors::SelectedText(box);
        box.m_hWnd = nullptr;
        ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(owner, CString(testsupport::postgres().user.c_str()));
}

TEST_F(ObjectDialogs, ThePrivilegeManagerSaysWhereItCannotGrant)
{
    OSTREL_REQUIRE_PG();
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CPrivilegeManagerDlg dlg(db, testsupport::postgres().user.c_str());
    BOOL applyEnabled = TRUE;
    char banner[256] = {};
    int privileges = 0;
    Responder answers;
    answers.drive([&](HWND h) {
        applyEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_ED_APPLY));
        ::GetDlgItemText(h, IDC_ED_PM_BANNER, banner, sizeof banner);
        privileges = dlg.m_Privileges.GetCount();
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    dlg.DoModal();
    EXPECT_FALSE(applyEnabled);
    EXPECT_NE(std::string(banner).find("not available on this server"), std::string::npos) << banner;
    EXPECT_GT(privileges, 0);
}

} // namespace
