#include "KitTest.h"

#include "base/Registry.h"

#include <memory>

namespace kittest {

namespace {

class CKitTestApp : public CWinApp {
public:
    CKitTestApp() : CWinApp(kProfile) {}
};

CKitTestApp theApp;

} // namespace

void KitTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1024, 768);
    if (!theApp.m_pszRegistryKey)
        theApp.SetRegistryKey(kRegistryKey);
    // Every test starts from an empty store of its own.
    SHDeleteKey(HKEY_CURRENT_USER, CString("SOFTWARE\\") + kRegistryKey);
}

void KitTest::TearDown()
{
    theApp.m_pMainWnd = nullptr;
    delete desk;
    desk = nullptr;
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

void KitTest::Pump()
{
    // Paced input enters the queue a step at a time: an empty queue means
    // done only once the mark behind everything injected has been passed.
    auto passed = std::make_shared<bool>(false);
    win::testing::inject::then([passed] { *passed = true; });
    for (int i = 0; i < 100000; ++i) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (*passed)
                break;
            continue;
        }
        if (!AfxGetThread()->PumpMessage())
            break;
    }
}

std::string KitTest::RegistryDump()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CString("SOFTWARE\\") + kRegistryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return std::string();
    const std::string text(static_cast<LPCTSTR>(RegistryDumpText(hKey)));
    RegCloseKey(hKey);
    return text;
}

} // namespace kittest
