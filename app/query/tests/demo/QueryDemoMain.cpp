// The query tools as a program of their own, for the on-screen run: an SQL
// editor over a result view in one window, bound to the PostgreSQL server
// of the OSTREL_PG_* settings and a table "customers" in the schema named
// by QUERY_DEMO_SCHEMA (made here, dropped by the test).
//
//   QUERY_DEMO_CATALOG=<catalog file> query-demo
//
// Keys: F5 runs the editor's text into the result view; F6 opens the
// customers' table data, editable; F7 commits the result's transaction;
// F6 also prints "namecell <x> <y>", the screen centre of the second
// row's name; F8 opens the editor's SQL designer and prints, as the
// designer comes up, "table <name> <x> <y>" for each table of its tree,
// then, once two tables are on the canvas, "column <table> <column> <x> <y>"
// for each column of their boxes and "exit <x> <y>" (the Exit button), and
// "picked" (after a screenshot to DESIGNER_SCREENSHOT, when set) once the
// grid holds two columns, and "closed" with F12's report once the designer
// has closed, then closes; F12 saves the screen to QUERY_SCREENSHOT (when set), prints "text
// <editor text>" (line ends written as "\n"), "rows <result rows>" and "cell <col> <row> <text>" for
// the first two rows, and closes. "ready" is printed once the window is
// shown, with "editor <x> <y>" and "cells <x> <y>" (the screen origins of
// the editor and of the result's cell area).
#include "query/EditorView.h"
#include "query/GridView.h"
#include "query/QueryHost.h"
#include "query/SQLDesignerDlg.h"

#include "QueryIds.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "grid/LatticeWindows.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

class CDemoHost : public CQueryHost {
public:
    AppSettings settings;
    CSystemCatalog catalog;
    CArray<DBServerEntry> servers;
    const AppSettings& Settings() override { return settings; }
    CSystemCatalog* Catalog() override { return &catalog; }
    CArray<DBServerEntry>* Servers() override { return &servers; }
    int SelectedServerIndex() override { return servers.GetSize() ? 0 : -1; }
};

CDemoHost* g_pHost = nullptr;

class CDemoFrame : public CWnd {
public:
    CEditorView* pEditor = nullptr;
    CGridView* pResults = nullptr;
    void PostNcDestroy() override { delete this; }

    void Layout(int cx, int cy)
    {
        if (pEditor && pEditor->GetSafeHwnd())
            pEditor->MoveWindow(0, 0, cx, 160);
        if (pResults && pResults->GetSafeHwnd())
            pResults->MoveWindow(0, 164, cx, cy - 164);
    }

    void Report()
    {
        if (!Env("QUERY_SCREENSHOT").empty())
            win::testing::save_screen_png(Env("QUERY_SCREENSHOT"));
        // One line: a text of several lines has its line ends as "\n".
        CString text = pEditor->GetText();
        text.Replace("\r\n", "\\n");
        std::printf("text %s\n", text.GetString());
        CRecordSetGrid& grid = pResults->GetGrid();
        std::printf("grid %d %d\n", grid.GetRowCount(), grid.GetCurRow());
        std::printf("rows %d\n", pResults->GetRecordSet().IsOpen() ? int(pResults->GetRecordSet().GetRecordCount()) : 0);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < grid.GetColCount(); ++col)
                std::printf("cell %d %d %s\n", col, row, grid.CellText(col, row) ? grid.CellText(col, row) : "");
        std::fflush(stdout);
    }

    // Watches the designer while its modal loop runs.
    void WatchDesigner()
    {
        m_nDesignerStep = 0;
        SetTimer(kDesignerTimer, 100, nullptr);
        pEditor->PostMessage(WM_COMMAND, ID_QUERY_OPEN_DESIGNER);
    }

protected:
    static constexpr UINT_PTR kDesignerTimer = 8;

    static void Say(const char* what, const CString& name, CWnd* pWnd, const RECT& rc)
    {
        CPoint centre((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        pWnd->ClientToScreen(&centre);
        std::printf("%s %s %ld %ld\n", what, name.GetString(), long(centre.x), long(centre.y));
    }

    afx_msg void OnTimer(UINT_PTR nId)
    {
        if (nId != kDesignerTimer)
            return;
        HWND hDesigner = ::FindWindow(nullptr, "SQL Designer");
        auto* pDesigner = hDesigner ? dynamic_cast<CSQLDesignerDlg*>(CWnd::FromHandle(hDesigner)) : nullptr;
        if (m_nDesignerStep >= 4 && !pDesigner) {
            // The designer has closed: what the editor now holds.
            KillTimer(kDesignerTimer);
            std::printf("closed\n");
            Report();
            PostMessage(WM_CLOSE);
            return;
        }
        if (!pDesigner || !::IsWindowVisible(hDesigner))
            return;
        CTreeCtrl& tree = pDesigner->Tables();
        if (m_nDesignerStep == 0) {
            for (HTREEITEM h = tree.GetChildItem(tree.GetRootItem()); h; h = tree.GetNextSiblingItem(h)) {
                RECT rc {};
                tree.GetItemRect(h, &rc, TRUE);
                Say("table", tree.GetItemText(h), &tree, rc);
            }
            m_nDesignerStep = 1;
        } else if (m_nDesignerStep == 1 && pDesigner->Canvas().GetItemCount() == 2 && ++m_nSettledTicks < 3) {
            // The boxes are placed; their columns are told once they have
            // kept their places for a few ticks on a busy machine.
        } else if (m_nDesignerStep == 1 && pDesigner->Canvas().GetItemCount() == 2) {
            for (HTREEITEM h = tree.GetChildItem(tree.GetRootItem()); h; h = tree.GetNextSiblingItem(h)) {
                CTableBoxDlg* pBox = pDesigner->Canvas().FindBox(tree.GetItemText(h));
                for (int i = 0; pBox && i < pBox->Columns().GetCount(); ++i) {
                    RECT rc {};
                    pBox->Columns().GetItemRect(i, &rc);
                    CString column;
                    pBox->Columns().GetText(i, column);
                    Say("column", pBox->GetTable() + " " + column, &pBox->Columns(), rc);
                }
            }
            CKitToolBar& bar = pDesigner->ToolBar();
            const CRect exitRect = bar.GetItemRect(bar.CommandToIndex(ID_DESIGNER_EXIT));
            Say("exit", "", &bar, exitRect);
            m_nDesignerStep = 2;
        } else if (m_nDesignerStep == 2 && int(pDesigner->Grid().GetRowArray().GetSize()) != m_nGridRows) {
            // Each column picked into the grid is told, so that a double
            // click a busy machine lost can be given again.
            m_nGridRows = int(pDesigner->Grid().GetRowArray().GetSize());
            std::printf("grid %d\n", m_nGridRows);
        }
        if (m_nDesignerStep == 2 && m_nGridRows == 3) {
            pDesigner->SendMessage(WM_COMMAND, ID_DESIGNER_SQL_PANE);
            pDesigner->SendMessage(WM_COMMAND, ID_DESIGNER_GENERATE);
            m_nDesignerStep = 3;
        } else if (m_nDesignerStep == 3) {
            // A tick later, with everything painted.
            if (!Env("DESIGNER_SCREENSHOT").empty())
                win::testing::save_screen_png(Env("DESIGNER_SCREENSHOT"));
            std::printf("picked\n");
            m_nDesignerStep = 4;
        }
        std::fflush(stdout);
    }

    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        Layout(cx, cy);
    }
    DECLARE_MESSAGE_MAP()

    int m_nDesignerStep = 0;
    int m_nSettledTicks = 0;
    int m_nGridRows = -1;
};

BEGIN_MESSAGE_MAP(CDemoFrame, CWnd)
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CQueryDemoProgram : public CWinApp {
public:
    CQueryDemoProgram() : CWinApp("Query Demo") {}

    BOOL InitInstance() override
    {
        HINSTANCE hLibrary = LoadLibrary(QUERY_DEMO_CODEEDIT);
        auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
            reinterpret_cast<void*>(GetProcAddress(hLibrary, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
        if (!reg || !reg(CODEEDIT_VERSION))
            return FALSE;

        g_pHost = new CDemoHost;
        g_pHost->settings.EnableSystemDate = 0;
        if (!g_pHost->catalog.Open(CATALOG_VERSION_CURRENT, Env("QUERY_DEMO_CATALOG").c_str()))
            return FALSE;
        DBServerEntry entry;
        entry.Server.ServerId = 3;
        entry.Server.Type = DBENGINE_POSTGRESQL;
        entry.Server.ServerName = "demo";
        entry.Server.Host = Env("OSTREL_PG_HOST").c_str();
        entry.Server.Port = std::atoi(Env("OSTREL_PG_PORT").c_str());
        entry.Server.User = Env("OSTREL_PG_USER").c_str();
        entry.Server.Password = Env("OSTREL_PG_PASSWORD").c_str();
        entry.Server.Database = "postgres";
        g_pHost->catalog.InsertServer(entry.Server);
        g_pHost->servers.Add(entry);
        SetQueryHost(g_pHost);

        auto* frame = new CDemoFrame;
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
        if (!frame->CreateEx(0, cls, "Query demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 900, 620, nullptr,
                             nullptr))
            return FALSE;
        CRect client;
        frame->GetClientRect(&client);
        frame->pEditor = new CEditorView;
        frame->pEditor->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, client.Width(), 160), frame,
                               2);
        frame->pResults = new CGridView;
        frame->pResults->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 164, client.Width(), client.Height()),
                                frame, 3);
        frame->pEditor->SetGridView(frame->pResults);
        CDBQuery& query = frame->pEditor->GetQuery();
        query.m_strDatabase = "postgres";
        query.m_strSchema = Env("QUERY_DEMO_SCHEMA").c_str();
        frame->pEditor->BindTo(g_pHost->catalog, 3, nullptr);
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        frame->pEditor->SetFocus();
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        auto* frame = static_cast<CDemoFrame*>(m_pMainWnd);
        if (frame && pMsg->message == WM_KEYDOWN) {
            switch (pMsg->wParam) {
            case VK_F5:
                frame->pEditor->RunQuery();
                return TRUE;
            case VK_F6: {
                CDBQuery query;
                query.m_nServerId = 3;
                query.m_strName = "customers";
                query.m_strDatabase = "postgres";
                query.m_strSchema = Env("QUERY_DEMO_SCHEMA").c_str();
                query.m_strTable = "customers";
                query.m_nLimit = 20;
                query.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_BUILD_STATEMENT | DBQUERY_LOAD_TABLE;
                frame->pResults->RunQueryOnServer(&query);
                CRecordSetGrid& grid = frame->pResults->GetGrid();
                grid.SetFocus();
                grid.UpdateWindow();
                RECT cell {};
                grid.GetCellRect(1, 1, &cell);
                CPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
                grid.GetCellArea()->ClientToScreen(&centre);
                std::printf("namecell %ld %ld\n", long(centre.x), long(centre.y));
                std::fflush(stdout);
                return TRUE;
            }
            case VK_F7:
                frame->pResults->CommitTransactions();
                return TRUE;
            case VK_F8:
                frame->WatchDesigner();
                return TRUE;
            case VK_F12:
                frame->Report();
                frame->PostMessage(WM_CLOSE);
                return TRUE;
            }
        }
        if (frame && frame->pResults && frame->pResults->PreTranslateMessage(pMsg))
            return TRUE;
        return CWinApp::PreTranslateMessage(pMsg);
    }

    BOOL OnIdle(LONG lCount) override
    {
        const BOOL more = CWinApp::OnIdle(lCount);
        if (!m_announced && !more && m_pMainWnd) {
            m_announced = true;
            auto* frame = static_cast<CDemoFrame*>(m_pMainWnd);
            CPoint editor(0, 0), cells(0, 0);
            frame->pEditor->ClientToScreen(&editor);
            frame->pResults->GetGrid().GetCellArea()->ClientToScreen(&cells);
            std::printf("editor %ld %ld\ncells %ld %ld\nready\n", long(editor.x), long(editor.y), long(cells.x),
                        long(cells.y));
            std::fflush(stdout);
        }
        return more;
    }

    int ExitInstance() override
    {
        SetQueryHost(nullptr);
        delete g_pHost;
        g_pHost = nullptr;
        return CWinApp::ExitInstance();
    }

private:
    bool m_announced = false;
};

CQueryDemoProgram theApp;

} // namespace
