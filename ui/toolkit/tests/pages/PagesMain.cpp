// The bars gallery with the Customize sheet open on its Keyboard page, as a
// program of its own, for the on-screen run of the customise pages.
//
// Output, one item a line (screen coordinates): "print <x> <y>" the Print
// command in the page's command list, "edit <x> <y>" the shortcut edit,
// "assign <x> <y>" the Assign button, "close <x> <y>" the sheet's Close
// button, "client <x> <y>" a point of the frame's empty client area, then
// "ready". "keys <n>" each time the frame's key table changes size (checked
// every 100 ms; with PAGES_SCREENSHOT set the screen is saved to that PNG
// then), "closed" when the sheet has gone and "command <id>" for each
// command the frame receives.
#include "../gallery/BarsGallery.h"

#include "kit/KeyboardManager.h"
#include "kit/KeyboardPage.h"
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

        auto* pSheet = new CKitToolbarCustomize(g_pGallery, TRUE);
        CKitKeyboardPage* pPage = pSheet->GetKeyboardPage();
        if (!pPage) {
            pPage = &m_page;
            pSheet->AddPage(pPage);
        }
        if (!pSheet->Create())
            return FALSE;
        pSheet->SetActivePage(pPage);
        pSheet->SetWindowPos(nullptr, 240, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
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
        if (s_bSheet && !KitGetToolbarCustomize()) {
            s_bSheet = false;
            std::printf("closed\n");
            std::fflush(stdout);
        }
    }

private:
    std::unique_ptr<CKitKeyboardManager> m_keys = std::make_unique<CKitKeyboardManager>();
    CKitKeyboardPage m_page{nullptr, TRUE};
};

CPagesApp theApp;

} // namespace
