// The toolkit frame fixture as a program of its own, for the on-screen run.
//
// Output, one item a line, screen coordinates: "bar <id> <left> <top>
// <right> <bottom> <floating 0|1>" for each sizing bar whenever it changed
// (checked every 100 ms), "caption <id> <x> <y>" a point on each docked
// bar's caption band, "edge <id> <x> <y>" the centre of the workspace bar's
// bottom sizing edge, "frame <id> <left> <top> <right> <bottom>" the frame
// of each floating bar, and "ready" once the window shows. With
// FRAMES_SCREENSHOT set, the screen is saved to that PNG when the frame is
// asked to close, and to <name>-<n>.png at each F12 ("shot <path>").
#include "../gallery/FrameGallery.h"

#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class CFramesApp : public CWinApp {
public:
    CFramesApp() : CWinApp("Toolkit Frames") {}

    BOOL InitInstance() override
    {
        frame = new CFrameGallery;
        if (!frame->CreateGallery(CRect(20, 20, 820, 620)))
            return FALSE;
        m_pMainWnd = frame;
        frame->onClose = [] {
            if (const char* shot = std::getenv("FRAMES_SCREENSHOT"))
                win::testing::save_screen_png(shot);
        };
        frame->UpdateWindow();
        Report();
        std::printf("ready\n");
        std::fflush(stdout);
        ::SetTimer(nullptr, 0, 100, &CFramesApp::Tick);
        return TRUE;
    }

    // F12 saves the screen to <FRAMES_SCREENSHOT>-<n>.png.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F12) {
            if (const char* shot = std::getenv("FRAMES_SCREENSHOT")) {
                std::string path(shot);
                path.insert(path.size() - 4, "-" + std::to_string(++shots));
                win::testing::save_screen_png(path);
                std::printf("shot %s\n", path.c_str());
                std::fflush(stdout);
            }
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(pMsg);
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Report();

    CFrameGallery* frame = nullptr;
    std::map<UINT, std::string> last;
    int shots = 0;
};

CFramesApp theApp;

void CALLBACK CFramesApp::Tick(HWND, UINT, UINT_PTR, DWORD) { theApp.Report(); }

void CFramesApp::Report()
{
    if (!frame || !frame->GetSafeHwnd())
        return;
    // Any change reports every bar, so that the last lines always describe
    // the whole layout.
    std::string all;
    std::map<UINT, std::string> lines;
    for (CKitSizingControlBar* bar : {&frame->workspace, &frame->output}) {
        CRect r;
        bar->GetWindowRect(r);
        char line[256];
        int n = std::snprintf(line, sizeof line, "bar %d %ld %ld %ld %ld %d\n", bar->GetDlgCtrlID(), long(r.left),
                              long(r.top), long(r.right), long(r.bottom), int(bar->IsFloating()));
        if (bar->IsFloating()) {
            // The floating frame around it.
            CRect f;
            bar->GetParentFrame()->GetWindowRect(f);
            n += std::snprintf(line + n, sizeof line - size_t(n), "frame %d %ld %ld %ld %ld\n", bar->GetDlgCtrlID(),
                               long(f.left), long(f.top), long(f.right), long(f.bottom));
        } else {
            // The caption band lies between the border and the buttons.
            n += std::snprintf(line + n, sizeof line - size_t(n), "caption %d %ld %ld\n", bar->GetDlgCtrlID(),
                               long(r.left + 30), long(r.top + 5 + 6));
            const CRect e = bar->GetEdgeRect(HTBOTTOM);
            if (!e.IsRectEmpty())
                std::snprintf(line + n, sizeof line - size_t(n), "edge %d %ld %ld\n", bar->GetDlgCtrlID(),
                              long(r.left + e.CenterPoint().x), long(r.top + e.CenterPoint().y));
        }
        all += line;
    }
    if (all == last[0])
        return;
    last[0] = all;
    std::fputs(all.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace
