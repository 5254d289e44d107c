// The wizard selection starting the dump wizard, and the dump run after
// Finish with the processing dialog, its result box and its message list.
#include "UiTest.h"

#include "TransferIds.h"
#include "transfer/WizardRunners.h"

#include <filesystem>

using namespace uitest;

class RunnersTest : public PgUiTest {};

TEST_F(RunnersTest, TheChosenDumpWizardRunsItsDumpAndShowsTheOutcome)
{
    Sql("CREATE TABLE " + schema + ".orders (id integer PRIMARY KEY)");
    Sql("INSERT INTO " + schema + ".orders VALUES (1)");
    const std::string folder = dir.file("dump");
    std::filesystem::create_directory(folder);
    std::string result;
    Responder answers;
    answers.drive([](HWND dlg) {
        ::SendDlgItemMessage(dlg, IDC_WIZARD_LIST, LB_SETCURSEL, 3, 0);   // "Dump Database"
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(dlg, IDC_WIZARD_LIST)));
    }).expecting("Ostrel Wizards Selection");
    answers.press(IDOK);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        const int n = int(::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[256] = {};
            ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETLBTEXT, WPARAM(i), LPARAM(name));
            if (std::string(name) == "postgres")
                ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_SETCURSEL, WPARAM(i), 0);
        }
        SetItem(p, IDC_DUMP_FOLDER, folder);
    }).expecting("Dump Wizard");
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        HWND p = ActivePage(wiz);
        const int at = int(::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                LPARAM((schema + ".orders").c_str())));
        ::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_SETSEL, TRUE, LPARAM(at));
    });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZFINISH);
    answers.drive([&](HWND box) {
        char text[512] = {};
        ::GetDlgItemText(box, 0xFFFF, text, sizeof text);
        result = text;
    }).expecting("Database Successfully dumped");
    answers.press(IDOK);
    answers.press(IDOK).expecting("#212");   // the message list in the Log History dialog

    TransferContext target = TheTransferContext();
    EXPECT_EQ(ChooseAndRunWizard(target, frame), ID_WIZFINISH);
    EXPECT_TRUE(std::filesystem::exists(folder + "/postgres.sql"));
    EXPECT_EQ(result, "Database Successfully dumped to '" + folder + "/postgres.sql'.");
}
