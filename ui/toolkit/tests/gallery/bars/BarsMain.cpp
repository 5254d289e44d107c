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
// With BARS_TEAR_OFF set the context menu's submenus can be torn off; "torn <id>
// <left> <top> <right> <bottom> <buttons>" reports the torn-off bar's
// floating frame once it was placed (and <MENU_SCREENSHOT>-torn.png).
#include "../BarsGallery.h"

#include "res/BarsIds.h"
#include "win/Testing.h"

#include "kit/PopupMenu.h"
#include "kit/TearOffIdPool.h"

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
    static constexpr UINT kTearOffFirst = 40500;
    static CBarsGallery* s_pGallery;

    CBarsApp() : CWinApp("Toolkit Bars") {}

    BOOL InitInstance() override
    {
        // BARS_TEAR_OFF: the context menu's Align submenu can be torn off.
        const bool bTearOff = std::getenv("BARS_TEAR_OFF") != nullptr;
        if (bTearOff)
            KitCreateTearOffIdPool(kTearOffFirst, kTearOffFirst + 10);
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
        if (bTearOff)
            if (HMENU hContext = ::GetSubMenu(gallery->ContextMenus().GetMenuById(IDR_BARS_CONTEXT), 0))
                for (int i = 0; i < ::GetMenuItemCount(hContext); ++i)
                    if (HMENU hSub = ::GetSubMenu(hContext, i)) {
                        char text[64] = {};
                        ::GetMenuString(hContext, UINT(i), text, sizeof text, MF_BYPOSITION);
                        ::ModifyMenu(hContext, UINT(i), MF_BYPOSITION | MF_POPUP | MF_STRING | MF_MENUBARBREAK,
                                     UINT_PTR(hSub), text);
                    }
        s_pGallery = gallery;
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
        static CString s_strTorn;
        // A torn-off menu's bar, once it floats where it was put.
        CControlBar* pFound = s_pGallery && s_pGallery->GetSafeHwnd() ? s_pGallery->GetControlBar(kTearOffFirst) : nullptr;
        if (auto* pTorn = DYNAMIC_DOWNCAST(CKitToolBar, pFound); pTorn && pTorn->IsFloating() && !CWnd::GetCapture()) {
            CRect f;
            pTorn->GetParentFrame()->GetWindowRect(f);
            CString torn;
            torn.Format("torn %u %ld %ld %ld %ld %d", kTearOffFirst, long(f.left), long(f.top), long(f.right),
                        long(f.bottom), pTorn->GetButtonCount());
            if (torn != s_strTorn) {
                s_strTorn = torn;
                if (const char* shot = std::getenv("MENU_SCREENSHOT"))
                    win::testing::save_screen_png(std::string(shot) + "-torn.png");
                std::printf("%s\n", LPCTSTR(torn));
                std::fflush(stdout);
            }
        }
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
CBarsGallery* CBarsApp::s_pGallery = nullptr;

} // namespace
