// The test program's application object: message boxes and dialogs run
// through it, as they do in the program.
#include "mfc/Mfc.h"

namespace {

class CBrowserTestApp : public CWinApp {
public:
    CBrowserTestApp() : CWinApp("Ostrel") {}
};

CBrowserTestApp theBrowserTestApp;

} // namespace
