// The bars gallery with the Customize sheet open on its Keyboard page, as a
// program of its own, for the on-screen run of the customise pages.
//
// Output, one item a line (screen coordinates): "print <x> <y>" the Print
// command in the Keyboard page's command list, "edit <x> <y>" the shortcut
// edit, "assign <x> <y>" the Assign button; "mousetab <x> <y>" the Mouse
// page's tab, "tree" and "list" its two views, "associate" its Associate
// button and "filenew" the New command in its list; "close <x> <y>" the
// sheet's Close button, "client <x> <y>" a point of the frame's empty
// client area, then "ready". Checked every 100 ms: "keys <n>" each time the
// frame's key table changes size (with PAGES_SCREENSHOT set the screen is
// saved to that PNG then), "mouse <tree command> <list command>" each time
// the views' double-click commands change, "closed" when the sheet has
// gone; "command <id>" for each command the frame receives.
#include "../gallery/BarsGallery.h"

#include "kit/KeyboardManager.h"
#include "kit/KeyboardPage.h"
#include "kit/MouseManager.h"
#include "kit/MousePage.h"
#include "kit/ToolbarCustomize.h"
#include "res/BarsIds.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

CBarsGallery* g_pGallery = nullptr;

void PrintCentre(const char* what, CWnd* pWnd, CRect rect)
{
    pWnd->ClientToScreen(&rect);
    const CPoint c = rect.CenterPoint();
    std::printf("%s %ld %ld\n", what, long(c.x), long(c.y));
}

void PrintCentre(const char* what, CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    PrintCentre(what, pWnd, rect);
}

class CPagesApp : public CWinApp {
public:
    CPagesApp() : CWinApp("Toolkit Pages") {}

    BOOL InitInstance() override
    {
        g_pGallery = new CBarsGallery;
        if (!g_pGallery->CreateGallery(20, 20, 600, 420))
            return FALSE;
        m_pMainWnd = g_pGallery;
        g_pGallery->m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_BARS_MENU));
        g_pGallery->m_nIDHelp = IDR_BARS_MENU;
        g_pGallery->onCommand = [](UINT id) {
            std::printf("command %u\n", id);
            std::fflush(stdout);
        };
        g_pGallery->UpdateWindow();

        m_mouse->AddView(1, "Tree");
        m_mouse->AddView(2, "List");
        m_mouse->SetCommandForDblClick(2, ID_BARS_OPEN);

        // The sheet's own pages, or ours where it has none.
        auto* pSheet = new CKitToolbarCustomize(g_pGallery, TRUE);
        CKitKeyboardPage* pPage = pSheet->GetKeyboardPage();
        if (!pPage) {
            pPage = &m_page;
            pSheet->AddPage(pPage);
        }
        CKitMousePage* pMousePage = pSheet->GetMousePage();
        if (!pMousePage) {
            pMousePage = &m_mousePage;
            pSheet->AddPage(pMousePage);
        }
        if (!pSheet->Create())
            return FALSE;
        pSheet->SetWindowPos(nullptr, 240, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

        pSheet->SetActivePage(pMousePage);
        CRect tab;
        pSheet->GetTabControl()->GetItemRect(pSheet->GetPageIndex(pMousePage), tab);
        PrintCentre("mousetab", pSheet->GetTabControl(), tab);
        CListCtrl& views = pMousePage->Views();
        for (int i = 0; i < views.GetItemCount(); ++i) {
            CRect view;
            views.GetItemRect(i, view, LVIR_LABEL);
            PrintCentre(views.GetItemText(i, 0) == "Tree" ? "tree" : "list", &views, view);
        }
        PrintCentre("associate", pMousePage->GetDlgItem(IDC_KIT_MOUSE_ASSOCIATE));
        CListBox& mouseCommands = pMousePage->Commands();
        CRect command;
        mouseCommands.GetItemRect(mouseCommands.FindStringExact(-1, "FileNew"), command);
        PrintCentre("filenew", &mouseCommands, command);
        pSheet->SetActivePage(pPage);
        pSheet->UpdateWindow();

        CListBox& commands = pPage->CommandsList();
        CRect item;
        commands.GetItemRect(commands.FindStringExact(-1, "Print..."), item);
        PrintCentre("print", &commands, item);
        PrintCentre("edit", &pPage->KeyEdit());
        PrintCentre("assign", pPage->GetDlgItem(IDC_KIT_KEYS_ASSIGN));
        PrintCentre("close", pSheet->GetDlgItem(IDCANCEL));
        CRect client;
        g_pGallery->GetClientRect(client);
        PrintCentre("client", g_pGallery, CRect(client.left + 20, client.bottom - 70, client.left + 40, client.bottom - 50));
        std::printf("ready\n");
        std::fflush(stdout);
        ::SetTimer(nullptr, 0, 100, &CPagesApp::Tick);
        return TRUE;
    }

    int ExitInstance() override
    {
        m_keys.reset();
        m_mouse.reset();
        return CWinApp::ExitInstance();
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        static int s_nKeys = -1;
        static bool s_bSheet = true;
        if (!g_pGallery || !g_pGallery->GetSafeHwnd())
            return;
        const int nKeys = ::CopyAcceleratorTable(g_pGallery->m_hAccelTable, nullptr, 0);
        if (nKeys != s_nKeys) {
            if (s_nKeys >= 0)
                if (const char* shot = std::getenv("PAGES_SCREENSHOT"))
                    win::testing::save_screen_png(shot);
            s_nKeys = nKeys;
            std::printf("keys %d\n", nKeys);
            std::fflush(stdout);
        }
        static UINT s_nTree = UINT(-1), s_nList = UINT(-1);
        if (CKitMouseManager* pMouse = KitGetMouseManager()) {
            const UINT nTree = pMouse->GetViewDblClickCommand(1), nList = pMouse->GetViewDblClickCommand(2);
            if (nTree != s_nTree || nList != s_nList) {
                s_nTree = nTree;
                s_nList = nList;
                std::printf("mouse %u %u\n", nTree, nList);
                std::fflush(stdout);
            }
        }
        if (s_bSheet && !KitGetToolbarCustomize()) {
            s_bSheet = false;
            std::printf("closed\n");
            std::fflush(stdout);
        }
    }

private:
    std::unique_ptr<CKitKeyboardManager> m_keys = std::make_unique<CKitKeyboardManager>();
    std::unique_ptr<CKitMouseManager> m_mouse = std::make_unique<CKitMouseManager>();
    CKitKeyboardPage m_page{nullptr, TRUE};
    CKitMousePage m_mousePage;
};

CPagesApp theApp;

} // namespace
