// The bars gallery as a program of its own, for the on-screen run of the
// toolkit's tests.
//
// Output, one item a line: "bar <index> <left> <top> <right> <bottom>" for
// each toolbar, "button <id> <x> <y>" for the centre of each button (screen
// coordinates) and "ready" once the window shows; "command <id>" for each
// command a button sends; "docked <index> <side>" (top, left, bottom,
// right, float) for each toolbar when the window is asked to close. With
// GALLERY_SCREENSHOT set, the screen is saved to that PNG then. "title
// <index> <x> <y>" gives the centre of each menu bar title, "client <x>
// <y>" a point of the empty client area, and "popup <left> <top> <right>
// <bottom>" each popup menu as it opens (checked every 100 ms); with
// MENU_SCREENSHOT set, the screen is saved to <that>-<n>.png then. With
// GALLERY_CUSTOMIZE set the toolbars are customised from the start, and
// "buttons <index> <id>..." gives each toolbar's buttons (0 for a
// separator) when the window is asked to close.
#include "../BarsGallery.h"

#include "win/Testing.h"

#include "kit/PopupMenu.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* Side(CControlBar& bar)
{
    if (bar.IsFloating())
        return "float";
    switch (bar.GetParent()->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_TOP: return "top";
    case AFX_IDW_DOCKBAR_LEFT: return "left";
    case AFX_IDW_DOCKBAR_BOTTOM: return "bottom";
    case AFX_IDW_DOCKBAR_RIGHT: return "right";
    default: return "?";
    }
}

class CBarsApp : public CWinApp {
public:
    CBarsApp() : CWinApp("Toolkit Bars") {}

    BOOL InitInstance() override
    {
        auto* gallery = new CBarsGallery;
        if (!gallery->CreateGallery(40, 40))
            return FALSE;
        m_pMainWnd = gallery;
        gallery->onCommand = [](UINT id) {
            std::printf("command %u\n", id);
            std::fflush(stdout);
        };
        const bool bCustomize = std::getenv("GALLERY_CUSTOMIZE") != nullptr;
        gallery->onClose = [gallery, bCustomize] {
            for (int i = 0; i < gallery->BarCount(); ++i)
                std::printf("docked %d %s\n", i, Side(gallery->Bar(i)));
            for (int i = 0; bCustomize && i < gallery->BarCount(); ++i) {
                CKitToolBar& bar = gallery->Bar(i);
                std::printf("buttons %d", i);
                for (int b = 0; b < bar.GetButtonCount(); ++b)
                    std::printf(" %u", bar.GetButtonAt(b)->IsSeparator() ? 0u : bar.GetButtonAt(b)->m_nID);
                std::printf("\n");
            }
            std::fflush(stdout);
            if (const char* shot = std::getenv("GALLERY_SCREENSHOT"))
                win::testing::save_screen_png(shot);
        };
        if (bCustomize)
            CKitToolBar::SetCustomizeModeForAll(TRUE);
        gallery->UpdateWindow();
        for (int i = 0; i < gallery->BarCount(); ++i) {
            CKitToolBar& bar = gallery->Bar(i);
            CRect r;
            bar.GetWindowRect(&r);
            std::printf("bar %d %ld %ld %ld %ld\n", i, long(r.left), long(r.top), long(r.right), long(r.bottom));
            for (int b = 0; b < bar.GetButtonCount(); ++b) {
                CKitToolbarButton* pButton = bar.GetButtonAt(b);
                if (pButton->IsSeparator())
                    continue;
                CPoint c = pButton->Rect().CenterPoint();
                bar.ClientToScreen(&c);
                std::printf("button %u %ld %ld\n", pButton->m_nID, long(c.x), long(c.y));
            }
        }
        CKitMenuBar& menuBar = gallery->MenuBar();
        for (int i = 0; i < menuBar.GetButtonCount(); ++i) {
            CPoint c = menuBar.GetButtonAt(i)->Rect().CenterPoint();
            menuBar.ClientToScreen(&c);
            std::printf("title %d %ld %ld\n", i, long(c.x), long(c.y));
        }
        CRect client;
        gallery->GetClientRect(client);
        CPoint mid = client.CenterPoint();
        gallery->ClientToScreen(&mid);
        std::printf("client %ld %ld\n", long(mid.x), long(mid.y));
        std::printf("ready\n");
        std::fflush(stdout);
        ::SetTimer(nullptr, 0, 100, &CBarsApp::Tick);
        return TRUE;
    }

    // Reports a popup menu once it has opened and shows.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        static HWND s_hLast = nullptr;
        static int s_nShots = 0;
        CKitPopupMenu* pPopup = CKitPopupMenu::GetActivePopupMenu();
        HWND hPopup = pPopup && pPopup->IsWindowVisible() ? pPopup->GetSafeHwnd() : nullptr;
        if (hPopup == s_hLast)
            return;
        s_hLast = hPopup;
        if (!hPopup)
            return;
        const CRect r = pPopup->GetMenuRect();
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (const char* shot = std::getenv("MENU_SCREENSHOT"))
            win::testing::save_screen_png(std::string(shot) + "-" + std::to_string(++s_nShots) + ".png");
        std::printf("popup %ld %ld %ld %ld\n", long(r.left), long(r.top), long(r.right), long(r.bottom));
        std::fflush(stdout);
    }
};

CBarsApp theApp;

} // namespace
