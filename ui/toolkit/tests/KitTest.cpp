#include "KitTest.h"

#include "base/Registry.h"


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
    win::testing::pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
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
