// The table designer as a program of its own, for the on-screen run: it
// connects to the PostgreSQL server of scripts/test and opens the designer
// on the table named by its argument.
//
//   app-editors-designer <schema.table>
//
// Output, one item a line: "cell <x> <y>" (the centre of the new-entry
// row's Name cell), "save <x> <y>" (the Save button) in screen
// coordinates, then "ready"; "sql <statement>" for each statement the
// designer logs; once a statement was logged and the designer has
// settled, the screen goes to $DESIGNER_SCREENSHOT and "shot" is written,
// and the designer closes.
#include "EditorsIds.h"
#include "editors/EditorServices.h"
#include "editors/TableEditorDlg.h"
#include "grid/LatticeWindows.h"
#include "testsupport/TestSupport.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool g_logged = false;

class CScreenDesigner : public CTableEditorDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CTableEditorDlg::OnInitDialog();
        SetTimer(1, 400, nullptr);
        return result;
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        if (!m_bReported) {
            m_bReported = true;
            CTableEditorGrid& grid = GetGrid();
            const int row = grid.GetColumnRowCount() - 1;
            CRect cell;
            grid.GetCellRect(grid.ColumnOfProperty(TGP_NAME), row, &cell);
            grid.GetCellArea()->ClientToScreen(&cell);
            std::printf("cell %ld %ld\n", long(cell.CenterPoint().x), long(cell.CenterPoint().y));
            CKitToolBar& bar = GetToolBar();
            CRect save = bar.GetItemRect(bar.CommandToIndex(ID_ED_SAVE));
            bar.ClientToScreen(&save);
            std::printf("save %ld %ld\nready\n", long(save.CenterPoint().x), long(save.CenterPoint().y));
            std::fflush(stdout);
            return;
        }
        if (g_logged && ++m_nSettled > 3) {
            KillTimer(1);
            if (const char* shot = std::getenv("DESIGNER_SCREENSHOT"))
                win::testing::save_screen_png(shot);
            std::printf("shot\n");
            std::fflush(stdout);
            EndDialog(IDOK);
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_bReported = false;
    int m_nSettled = 0;
};

BEGIN_MESSAGE_MAP(CScreenDesigner, CTableEditorDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDesignerApp : public CWinApp {
public:
    CDesignerApp() : CWinApp("Table Designer") {}
    BOOL InitInstance() override
    {
        const testsupport::ServerSettings s = testsupport::postgres();
        SERVERID login;
        login.Type = DBENGINE_POSTGRESQL;
        login.Host = s.host.c_str();
        login.Port = s.port;
        login.User = s.user.c_str();
        login.Password = s.password.c_str();
        login.Database = "postgres";
        CSQLDB db;
        db.SetLoginInfo(login);
        if (!db.Connect()) {
            std::printf("error %s\n", db.GetErrorMessage().GetString());
            return FALSE;
        }
        editors::SetServerSQLSink([](const CString& sql) {
            std::printf("sql %s\n", sql.GetString());
            std::fflush(stdout);
            g_logged = true;
        });
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
        m_pMainWnd = frame;
        CScreenDesigner dlg;
        dlg.SetConnection(&db);
        CString table = m_lpCmdLine ? m_lpCmdLine : "";
        table.Trim();
        dlg.SetTable("postgres", table);
        dlg.DoModal();
        db.Close();
        frame->DestroyWindow();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // The run ended as it should: the designer closed after its save.
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return g_logged ? 0 : 1;
    }
};

CDesignerApp theApp;

} // namespace
