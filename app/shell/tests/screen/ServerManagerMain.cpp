// The Server Manager as a program of its own, for its on-screen run: a
// plain frame as the main window and the dialog over a catalog file.
//
//   app-shell-servermanager <catalog.ddb>
//
// Output, one item a line: once the dialog is shown and painted, a
// "control" line for each of its controls and "ready"; for every message
// box "box <its text, line ends as |>", and with SM_SCREENSHOT set the
// screen is saved to that PNG while the box is up, then "shot"; when the
// dialog ends, "result <its answer>".
#include "catalog/SystemCatalog.h"
#include "shell/ServerManagerDlg.h"
#include "win/ScreenRun.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>

namespace {

void CALLBACK SaveScreen(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (const char* shot = std::getenv("SM_SCREENSHOT"))
        win::testing::save_screen_png(shot);
    std::printf("shot\n");
    std::fflush(stdout);
}

class CAnnouncingManagerDlg : public CServerManagerDlg {
public:
    using CServerManagerDlg::CServerManagerDlg;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = CServerManagerDlg::WindowProc(message, wParam, lParam);
        if (message == WM_KICKIDLE && !m_bAnnounced) {
            m_bAnnounced = true;
            win::testing::drainDialog(m_hWnd);
            win::testing::printControls(m_hWnd);
            std::printf("ready\n");
            std::fflush(stdout);
        }
        return result;
    }

private:
    bool m_bAnnounced = false;
};

class CServerManagerProgram : public CWinApp {
public:
    CServerManagerProgram() : CWinApp("Ostrel") {}

    BOOL InitInstance() override
    {
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (info.m_strFileName.IsEmpty()) {
            std::fprintf(stderr, "usage: app-shell-servermanager <catalog.ddb>\n");
            return FALSE;
        }
        SetRegistryKey("Ostrel Screen Runs");
        if (!m_Catalog.Open(CATALOG_VERSION_CURRENT, info.m_strFileName)) {
            std::fprintf(stderr, "%s\n", m_Catalog.GetErrorMessage().GetString());
            return FALSE;
        }
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1024, 768));
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        m_pMainWnd = frame;
        CAnnouncingManagerDlg dlg(m_Catalog, m_Settings, frame);
        INT_PTR result = dlg.DoModal();
        std::printf("result %d\n", int(result));
        std::fflush(stdout);
        m_Catalog.Close();
        // The run ends as the program's does: its main window goes.
        ::PostQuitMessage(0);
        frame->DestroyWindow();
        return TRUE;
    }

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override
    {
        CString text = lpszPrompt;
        text.Replace("\n", "|");
        std::printf("box %s\n", text.GetString());
        std::fflush(stdout);
        ::SetTimer(nullptr, 0, 300, SaveScreen);
        return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }

private:
    CSystemCatalog m_Catalog;
    AppSettings m_Settings;
};

CServerManagerProgram theApp;

} // namespace
