// The toolkit's button gallery as a program of its own, for the on-screen
// run of the toolkit's tests.
//
// Output, one item a line: "button <id> <left> <top> <right> <bottom>"
// (screen coordinates) for each button and "ready" once the window shows;
// "command <id>" for each command a button sends; "check <id> <0|1>" for the
// check box after each of its commands. With GALLERY_SCREENSHOT set, the
// screen is saved to that PNG when the window is asked to close.
#include "../ButtonGallery.h"

#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>

namespace {

class CGalleryApp : public CWinApp {
public:
    CGalleryApp() : CWinApp("Toolkit Gallery") {}

    BOOL InitInstance() override
    {
        auto* gallery = new CButtonGallery;
        if (!gallery->CreateGallery(40, 40))
            return FALSE;
        m_pMainWnd = gallery;
        gallery->onCommand = [gallery](UINT id) {
            std::printf("command %u\n", id);
            if (id == CButtonGallery::ID_CHECK)
                std::printf("check %u %d\n", id, int(gallery->Button(id)->SendMessage(BM_GETCHECK)));
            std::fflush(stdout);
        };
        gallery->onClose = [] {
            if (const char* shot = std::getenv("GALLERY_SCREENSHOT"))
                win::testing::save_screen_png(shot);
        };
        gallery->UpdateWindow();
        for (UINT id = CButtonGallery::ID_3D; id <= CButtonGallery::ID_LINK; ++id) {
            CRect r;
            gallery->Button(id)->GetWindowRect(&r);
            std::printf("button %u %ld %ld %ld %ld\n", id, long(r.left), long(r.top), long(r.right), long(r.bottom));
        }
        std::printf("ready\n");
        std::fflush(stdout);
        return TRUE;
    }
};

CGalleryApp theApp;

} // namespace
