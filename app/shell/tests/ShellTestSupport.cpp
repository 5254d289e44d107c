#include "ShellTestSupport.h"

#include "base/Registry.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/SplashWnd.h"

#include <cstdlib>
#include <filesystem>

// The test program's one application object.
COstrelApp theApp;

namespace {

const char kJetKey[] = "Software\\Microsoft\\Jet\\4.0\\Engines";
const char kVendorKey[] = "Software\\Tarnwick Software";
const char kInfoKey[] = "Software\\Tarnwick Software\\Ostrel\\220\\Info";

void SetText(HKEY root, const char* path, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
    RegCloseKey(key);
}

} // namespace

void ShellTest::SetJetEngine(bool present)
{
    if (present)
        SetText(HKEY_LOCAL_MACHINE, kJetKey, "Version", "3.6");
    else
        RegDeleteTree(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Jet");
}

void ShellTest::SetOption(const char* section, const char* name, DWORD value)
{
    std::string path = std::string("Software\\Tarnwick Software\\Ostrel\\220\\EN\\") + section;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void ShellTest::SetUp()
{
    namespace fs = std::filesystem;
    desk = std::make_unique<win::testing::HeadlessDesktop>(1280, 1024);
    dir = std::make_unique<testsupport::TempDir>();
    install = dir->file("install");
    data = dir->file("data");
    fs::create_directories(install + "/DATA");
    fs::copy_file(OSTREL_SHIPPED_CATALOG, install + "/DATA/catalog.ddb");
    fs::create_symlink(OSTREL_CODEEDIT_LIBRARY, install + "/cedit21.so");
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    RegDeleteTree(HKEY_CURRENT_USER, kVendorKey);
    SetText(HKEY_CURRENT_USER, kInfoKey, "Path", install);
    SetJetEngine(true);
    // A user who has switched the start-up tips off; the splash vanishes
    // without fading (StartApp takes it away before the test goes on).
    SetOption("Options", "StartUp", 1);
    SetOption("Options", "FadeWindow", 0);
}

BOOL ShellTest::StartApp()
{
    started = true;
    BOOL ok = TheApp().InitInstance();
    CSplashWnd::HideSplashScreen();  // as the first key would, without losing one
    return ok;
}

void ShellTest::StopApp()
{
    COstrelApp& app = TheApp();
    if (app.m_pMainWnd) {
        app.CloseAllDocuments(FALSE);
        if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
    }
    app.m_pMainWnd = nullptr;
    app.CloseAllServers();
    app.GetCatalog().Close();
    app.SetObjectTree(nullptr);
    app.SetComponentsTree(nullptr);
    app.SetOutputList(nullptr, 0);
    app.SetOutputList(nullptr, 1);
    app.SetOutputEditor(nullptr);
    app.SetTabView(nullptr);
    app.ExitInstance();
    started = false;
}

void ShellTest::TearDown()
{
    if (started)
        StopApp();
    desk.reset();
    dir.reset();
}

std::string ShellTest::DumpTree(CTreeCtrl& tree, HTREEITEM hItem, int depth)
{
    std::string text;
    if (!hItem) {
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
            text += DumpTree(tree, h, 0);
        return text;
    }
    text += std::string(size_t(depth) * 2, ' ') + tree.GetItemText(hItem).GetString() + " [" +
            std::to_string(long(tree.GetItemData(hItem))) + "]\n";
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        text += DumpTree(tree, h, depth + 1);
    return text;
}

std::vector<std::string> ShellTest::Lines(CListBox* pList)
{
    std::vector<std::string> lines;
    if (!pList)
        return lines;
    for (int i = 0; i < pList->GetCount(); ++i) {
        CString line;
        pList->GetText(i, line);
        lines.emplace_back(line.GetString());
    }
    return lines;
}
