// A frame with one toolbar ending in a drop-down button, as a program of
// its own for the drop-down button's on-screen run.
//
// Output, one item a line, screen coordinates: "button <x> <y>" the centre
// of the drop-down button, "ready" once the window shows, "frame <left>
// <top> <right> <bottom>" whenever the dropped frame opens (checked every
// 50 ms), "item <id> <x> <y>" the centre of each command of the dropped
// toolbar then, and "command <id>" for each command the frame receives.
// With DROPDOWN_SCREENSHOT set, the screen is saved to that PNG when the
// dropped frame has opened.
#include "kit/DropDownFrame.h"
#include "kit/DropDownToolbarButton.h"
#include "kit/FrameWnd.h"
#include "kit/ToolBar.h"
#include "res/BarsIds.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>

namespace {

class CDropDownFrameWnd : public CKitFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nID >= ID_BARS_NEW && nID <= ID_BARS_HELP) {
            if (nCode == int(CN_UPDATE_COMMAND_UI)) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (!pInfo) {
                    std::printf("command %u\n", nID);
                    std::fflush(stdout);
                }
                return TRUE;
            }
        }
        return CKitFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

class CDropDownApp : public CWinApp {
public:
    CDropDownApp() : CWinApp("Toolkit Drop-down") {}

    BOOL InitInstance() override
    {
        frame = new CDropDownFrameWnd;
        if (!frame->CreateFrame("Drop-down", CRect(40, 40, 640, 400)))
            return FALSE;
        m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        if (!formats.Create(frame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 40) || !formats.LoadToolBar(IDR_BARS_FORMAT))
            return FALSE;
        if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR) ||
            !bar.LoadToolBar(IDR_BARS_STANDARD))
            return FALSE;
        CKitDropDownToolbarButton button("Format", &formats);
        button.SetDefaultCommand(ID_BARS_BOLD);
        const int index = bar.InsertButton(button);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
        frame->UpdateWindow();
        pDrop = static_cast<CKitDropDownToolbarButton*>(bar.GetButtonAt(index));
        CPoint c = pDrop->Rect().CenterPoint();
        bar.ClientToScreen(&c);
        std::printf("button %ld %ld\nready\n", long(c.x), long(c.y));
        std::fflush(stdout);
        ::SetTimer(nullptr, 0, 50, &CDropDownApp::Tick);
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    CDropDownFrameWnd* frame = nullptr;
    CKitDropDownToolBar formats;
    CKitToolBar bar;
    CKitDropDownToolbarButton* pDrop = nullptr;
    CKitDropDownFrame* pReported = nullptr;
};

CDropDownApp theApp;

void CALLBACK CDropDownApp::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    CKitDropDownFrame* pFrame = theApp.pDrop ? theApp.pDrop->GetDropDownFrame() : nullptr;
    if (pFrame == theApp.pReported)
        return;
    theApp.pReported = pFrame;
    if (!pFrame || !pFrame->GetSafeHwnd())
        return;
    CRect r;
    pFrame->GetWindowRect(r);
    std::printf("frame %ld %ld %ld %ld\n", long(r.left), long(r.top), long(r.right), long(r.bottom));
    CKitDropDownToolBar& dropped = pFrame->GetToolBar();
    for (int i = 0; i < dropped.GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = dropped.GetButtonAt(i);
        if (pButton->IsSeparator())
            continue;
        CPoint c = pButton->Rect().CenterPoint();
        dropped.ClientToScreen(&c);
        std::printf("item %u %ld %ld\n", pButton->m_nID, long(c.x), long(c.y));
    }
    std::fflush(stdout);
    if (const char* shot = std::getenv("DROPDOWN_SCREENSHOT")) {
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        win::testing::save_screen_png(shot);
    }
}

} // namespace
