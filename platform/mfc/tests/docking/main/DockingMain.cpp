// The docking fixture as a program of its own, for the on-screen run: the
// framework's main() (platform-mfc-main) runs this application object.
//
// Output, one item a line: once the frame is shown and painted, for each
// bar "bar <name> <docked|floating> <left> <top> <right> <bottom>" (its
// window, screen coordinates), then "ready"; afterwards the same line again
// whenever a bar's place changes. With DOCKING_SCREENSHOT set, the screen is
// saved to "<that>-<n>.png" after the n-th change.
#include "DockingFrame.h"

#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class CDockingProgram : public CWinApp {
public:
    CDockingProgram() : CWinApp("Docking") {}

    BOOL InitInstance() override
    {
        auto* frame = new docking::CDockingFrame;
        if (!frame->Make(CRect(60, 60, 700, 520)))
            return FALSE;
        m_pMainWnd = frame;
        return TRUE;
    }

    BOOL OnIdle(LONG lCount) override
    {
        BOOL more = CWinApp::OnIdle(lCount);
        if (more || !m_pMainWnd)
            return more;
        auto* frame = static_cast<docking::CDockingFrame*>(m_pMainWnd);
        bool changed = false;
        for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_alpha), static_cast<CControlBar*>(&frame->m_beta),
                                 static_cast<CControlBar*>(&frame->m_gamma), static_cast<CControlBar*>(&frame->m_grid)}) {
            CString name;
            bar->GetWindowText(name);
            CRect r;
            bar->GetWindowRect(&r);
            char line[160];
            std::snprintf(line, sizeof line, "bar %s %s %ld %ld %ld %ld", name.GetString(),
                          bar->IsFloating() ? "floating" : "docked", long(r.left), long(r.top), long(r.right),
                          long(r.bottom));
            std::string& last = m_last[name.GetString()];
            if (last != line) {
                last = line;
                std::printf("%s\n", line);
                changed = true;
            }
        }
        if (!m_bAnnounced) {
            m_bAnnounced = true;
            std::printf("ready\n");
        } else if (changed) {
            if (const char* shot = std::getenv("DOCKING_SCREENSHOT"))
                win::testing::save_screen_png(std::string(shot) + "-" + std::to_string(++m_shots) + ".png");
        }
        std::fflush(stdout);
        return more;
    }

private:
    bool m_bAnnounced = false;
    int m_shots = 0;
    std::map<std::string, std::string> m_last;
};

CDockingProgram theApp;

} // namespace
