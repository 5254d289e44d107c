#include "DialogsTest.h"

#include "base/Registry.h"

#include <filesystem>

namespace dialogstest {

namespace {

// The dialogs keep their profile values under a key of these tests' own,
// through the test program's one application object.
constexpr const char* kRegistryKey = "Ostrel Dialog Tests";

} // namespace

void DialogsTest::SetUp()
{
    desk = std::make_unique<win::testing::HeadlessDesktop>(1024, 768);
    // The test program's one application object (the shell's): the dialogs
    // read and write their profile values through it, under a key of
    // their own.
    AfxGetApp()->SetRegistryKey(kRegistryKey);
    SHDeleteKey(HKEY_CURRENT_USER, CString("SOFTWARE\\") + kRegistryKey);
    // The dialogs' owner, as the main window is in the program.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1024, 768)));
    frame->ShowWindow(SW_SHOW);
    AfxGetApp()->m_pMainWnd = frame;
}

void DialogsTest::TearDown()
{
    catalog.reset();
    AfxGetApp()->m_pMainWnd = nullptr;
    if (frame && ::IsWindow(frame->GetSafeHwnd()))
        frame->DestroyWindow();  // deletes itself
    frame = nullptr;
    desk.reset();
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

CSystemCatalog& DialogsTest::Catalog()
{
    if (!catalog) {
        std::string file = dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
        catalog = std::make_unique<CSystemCatalog>();
        EXPECT_TRUE(catalog->Open(CATALOG_VERSION_CURRENT, file.c_str())) << catalog->GetErrorMessage().GetString();
    }
    return *catalog;
}

void DialogsTest::Pump()
{
    win::testing::pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
}

void DialogsTest::Snapshot(const std::string& name)
{
    // What changed since the last paint is painted first, as the screen
    // would show it once the queue has run.
    for (HWND w : {::GetActiveWindow(), ::GetForegroundWindow()})
        if (w)
            ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(desk->screenshot("screenshots/" + name));
}

std::string ItemText(HWND dlg, int id)
{
    char text[1024] = {};
    ::GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

bool Enabled(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    return item && ::IsWindowEnabled(item);
}

bool Checked(HWND dlg, int id)
{
    return ::IsDlgButtonChecked(dlg, id) == BST_CHECKED;
}

void Retype(HWND dlg, int id, const std::string& text)
{
    inject::then([dlg, id] { ::SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(::GetDlgItem(dlg, id)), TRUE); });
    inject::type(text);
}

int OptionsInt(const char* name, int def)
{
    return int(AfxGetApp()->GetProfileInt("Options", name, def));
}

} // namespace dialogstest
