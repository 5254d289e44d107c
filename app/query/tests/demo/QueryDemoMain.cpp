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
// row's name; F12 saves the screen to QUERY_SCREENSHOT (when set), prints "text
// <editor text>", "rows <result rows>" and "cell <col> <row> <text>" for
// the first two rows, and closes. "ready" is printed once the window is
// shown, with "editor <x> <y>" and "cells <x> <y>" (the screen origins of
// the editor and of the result's cell area).
#include "query/EditorView.h"
#include "query/GridView.h"
#include "query/QueryHost.h"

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
        std::printf("text %s\n", pEditor->GetText().GetString());
        CRecordSetGrid& grid = pResults->GetGrid();
        std::printf("rows %d\n", pResults->GetRecordSet().IsOpen() ? int(pResults->GetRecordSet().GetRecordCount()) : 0);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < grid.GetColCount(); ++col)
                std::printf("cell %d %d %s\n", col, row, grid.CellText(col, row) ? grid.CellText(col, row) : "");
        std::fflush(stdout);
    }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        Layout(cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CWnd)
    ON_WM_SIZE()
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
