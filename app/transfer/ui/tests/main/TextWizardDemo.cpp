// The text import wizard as a program of its own, for the on-screen run:
// a plain frame and the wizard over it (no server: the target is typed).
//
// Output, one item a line: each time the wizard shows another page (or the
// fields grid changes), the "control" lines of the page and of the sheet,
// "page <index>" and "ready"; when the wizard ends, "result <code>", then
// "options <hex>", "field <name> <type>" for each field, "table <db>.<table>".
// With WIZARD_SHOTS set, the screen of each page is saved there as PNG.
#include "transfer/TextImportWizard.h"

#include "TransferUi.h"
#include "mfc/Mfc.h"
#include "win/ScreenRun.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

CTextImportWizard* g_pWizard = nullptr;
int g_nShownPage = -1;
int g_nShownRows = -1;

void Shot(const std::string& name)
{
    if (const char* dir = std::getenv("WIZARD_SHOTS"))
        win::testing::save_screen_png(std::string(dir) + "/" + name);
}

void CALLBACK Announce(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_pWizard || !::IsWindow(g_pWizard->m_hWnd) || !::IsWindowVisible(g_pWizard->m_hWnd))
        return;
    // Only while the wizard itself is in front (not a box or the picker).
    if (::GetActiveWindow() != g_pWizard->m_hWnd)
        return;
    const int page = g_pWizard->GetActiveIndex();
    CTransferGrid* grid = g_pWizard->m_Page4.GetGrid();
    const int rows = page == 3 && grid ? grid->GetRowCount() : -1;
    if (page == g_nShownPage && rows == g_nShownRows)
        return;
    g_nShownPage = page;
    g_nShownRows = rows;
    CPropertyPage* active = g_pWizard->GetActivePage();
    win::testing::drainDialog(g_pWizard->m_hWnd);
    Shot("page" + std::to_string(page) + (rows > 0 ? "-fields" : "") + ".png");
    win::testing::printControls(active->m_hWnd);
    win::testing::printControls(g_pWizard->m_hWnd);
    std::printf("page %d\nready\n", page);
    std::fflush(stdout);
}

class CWizardDemoApp : public CWinApp {
public:
    CWizardDemoApp() : CWinApp("Ostrel") {}

    BOOL InitInstance() override
    {
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 740));
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        ::SetTimer(nullptr, 0, 150, Announce);

        CTextImportWizard wizard(frame);
        g_pWizard = &wizard;
        const INT_PTR result = wizard.DoModal();
        g_pWizard = nullptr;
        const CTextDefinition& def = wizard.GetTextDefinition();
        std::printf("result %d\noptions %x\n", int(result), unsigned(def.Options));
        for (int i = 0; i < def.GetFieldCount(); ++i)
            std::printf("field %s %d\n", def.Fields[i].Name.GetString(), def.Fields[i].Type);
        std::printf("table %s.%s\n", def.Database.GetString(), def.Table.GetString());
        std::fflush(stdout);
        frame->DestroyWindow();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

CWizardDemoApp theApp;

} // namespace
