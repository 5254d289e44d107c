// The toolkit's managers: command images and usage, keyboard shortcuts,
// double-click commands and user tools, each kept in the registry.
#include "KitTest.h"

#include "base/MemFile.h"
#include "kit/AccelKeyText.h"
#include "kit/BarServices.h"
#include "kit/CommandManager.h"
#include "kit/KeyboardManager.h"
#include "kit/MouseManager.h"
#include "kit/Registry.h"
#include "kit/UserTools.h"
#include "testsupport/TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace kittest;

namespace {

class ManagersTest : public KitTest {};

std::string StoredBinary(const CString& key, LPCTSTR name)
{
    CKitRegistry reg(FALSE, TRUE);
    if (!reg.Open(key))
        return "<no key>";
    BYTE* pData = nullptr;
    UINT nSize = 0;
    if (!reg.Read(name, &pData, &nSize))
        return "<no value>";
    std::string bytes(reinterpret_cast<char*>(pData), nSize);
    delete[] pData;
    return bytes;
}

TEST_F(ManagersTest, CommandImagesKeepTheirFirstKind)
{
    CKitCommandManager manager;
    manager.SetCmdImage(100, 3, FALSE);
    manager.SetCmdImage(100, 4, FALSE);  // the second standard image wins
    manager.SetCmdImage(100, 9, TRUE);   // a user image is refused beside a standard one
    manager.SetCmdImage(200, 1, TRUE);
    manager.SetCmdImage(200, 2, FALSE);  // and the other way round
    manager.SetCmdImage(0, 5, FALSE);
    manager.SetCmdImage(UINT(-1), 5, FALSE);
    EXPECT_EQ(manager.GetCmdImage(100, FALSE), 4);
    EXPECT_EQ(manager.GetCmdImage(100, TRUE), -1);
    EXPECT_EQ(manager.GetCmdImage(200, TRUE), 1);
    EXPECT_EQ(manager.GetCmdImage(200, FALSE), -1);
    EXPECT_EQ(manager.GetCmdImage(0, FALSE), -1);
    manager.ClearUserCmdImage(200);
    EXPECT_EQ(manager.GetCmdImage(200, TRUE), -1);
    manager.SetCmdImage(200, 2, FALSE);
    EXPECT_EQ(manager.GetCmdImage(200, FALSE), 2);

    manager.GetCommandsWithoutImages().AddTail(100);
    manager.GetCommandsWithoutImages().AddTail(300);
    ASSERT_TRUE(manager.SaveState(nullptr));
    CKitCommandManager loaded;
    ASSERT_TRUE(loaded.LoadState(nullptr));
    EXPECT_TRUE(loaded.IsCommandWithoutImage(300));
    EXPECT_EQ(loaded.GetCommandsWithoutImages().GetCount(), 2);
    manager.ClearAllCmdImages();
    EXPECT_EQ(manager.GetCmdImage(100, FALSE), -1);
    EXPECT_TRUE(manager.GetCommandsWithoutImages().IsEmpty());
}

TEST_F(ManagersTest, CommandUsageCountsWhatTheUserRuns)
{
    CKitCommandUsage usage;
    usage.AddCmd(1000);
    for (int i = 0; i < 17; ++i)
        usage.AddCmd(2000);
    usage.AddCmd(3000);
    usage.AddCmd(3000);
    ASSERT_EQ(usage.GetTotal(), 20u);
    EXPECT_FALSE(usage.IsFrequentlyUsedCmd(1000));  // 5 %
    EXPECT_TRUE(usage.IsFrequentlyUsedCmd(3000));   // 10 %
    EXPECT_TRUE(usage.HasEnoughData());

    // Never counted: no command, framework-made commands, basic commands,
    // anything while the bars are customised.
    const UINT notCounted[] = {0, UINT(-1), 0xE110, 0xE11F, 0xF000, 0xF1EF, 0xE210, 0xFF00, 0xFFFF};
    for (UINT cmd : notCounted)
        usage.AddCmd(cmd);
    KitBasicCommands().AddTail(4000);
    usage.AddCmd(4000);
    KitBasicCommands().RemoveAll();
    KitSetCustomizeMode(TRUE);
    usage.AddCmd(1000);
    KitSetCustomizeMode(FALSE);
    EXPECT_EQ(usage.GetTotal(), 20u);
    EXPECT_EQ(usage.GetCount(1000), 1u);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        usage.Serialize(ar);
    }
    file.SeekToBegin();
    CKitCommandUsage loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetTotal(), 20u);
    EXPECT_EQ(loaded.GetCount(2000), 17u);
    loaded.Reset();
    EXPECT_EQ(loaded.GetTotal(), 0u);
    EXPECT_FALSE(loaded.IsFrequentlyUsedCmd(2000));
}

TEST_F(ManagersTest, KeyboardTablesAreStoredAsSixBytesAnEntry)
{
    CKitKeyboardManager manager;
    EXPECT_EQ(KitGetKeyboardManager(), &manager);
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'N', 100}, {FVIRTKEY | FCONTROL, 'O', 101}, {FVIRTKEY, VK_F5, 102},
        {FVIRTKEY | FSHIFT, VK_F5, 103}, {FVIRTKEY | FALT, 'X', 104},
    };
    HACCEL hTable = CreateAcceleratorTable(entries, 5);
    ASSERT_TRUE(hTable);
    const CString path = KitBuildRegPath("KitKeyboardManager", nullptr);
    ASSERT_TRUE(manager.SaveAcceleratorTable(path, 7, hTable));
    const std::string stored = StoredBinary(path + "KitKeyboard-7", "Accelerators");
    ASSERT_EQ(stored.size(), 30u);
    EXPECT_EQ(std::memcmp(stored.data(), entries, 30), 0);

    KitNonAssignableCommands().AddTail(102);
    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(manager.LoadAcceleratorTable(path, 7, hLoaded));
    KitNonAssignableCommands().RemoveAll();
    ACCEL loaded[5] = {};
    ASSERT_EQ(CopyAcceleratorTable(hLoaded, loaded, 5), 5);
    EXPECT_EQ(loaded[1].cmd, 101);
    EXPECT_EQ(loaded[2].cmd, 0);  // not to be assigned to keys
    EXPECT_EQ(loaded[2].key, VK_F5);
    DestroyAcceleratorTable(hLoaded);
    DestroyAcceleratorTable(hTable);

    HACCEL hMissing = nullptr;
    EXPECT_FALSE(manager.LoadAcceleratorTable(path, 8, hMissing));
}

TEST_F(ManagersTest, KeyboardManagerAnswersFromTheFramesTable)
{
    CKitKeyboardManager manager;
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    ACCEL entries[] = {{FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 300}, {FVIRTKEY, VK_F6, 300}};
    pFrame->m_hAccelTable = CreateAcceleratorTable(entries, 2);
    CString text;
    EXPECT_TRUE(manager.FindDefaultAccelerator(300, text, pFrame, TRUE));
    EXPECT_EQ(text, "Ctrl+Shift+F5");  // the first entry of two
    EXPECT_FALSE(manager.FindDefaultAccelerator(301, text, pFrame, TRUE));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(manager.IsKeyAssigned(VK_F6, FVIRTKEY, pFrame, FALSE));
    EXPECT_FALSE(manager.IsKeyAssigned(VK_F6, FVIRTKEY | FSHIFT, pFrame, FALSE));

    // A changed table replaces the frame's, and survives a save and a load.
    ACCEL changed[] = {{FVIRTKEY | FALT, 'Q', 300}};
    ASSERT_TRUE(manager.UpdateAccelTable(nullptr, changed, 1, pFrame));
    ASSERT_TRUE(manager.SaveState(nullptr, pFrame));
    pFrame->m_hAccelTable = CreateAcceleratorTable(entries, 2);
    ASSERT_TRUE(manager.LoadState(nullptr, pFrame));
    EXPECT_EQ(CopyAcceleratorTable(pFrame->m_hAccelTable, nullptr, 0), 1);
    pFrame->DestroyWindow();
    CKitKeyboardManager::FreeCachedTables();
}

TEST_F(ManagersTest, AcceleratorKeyTexts)
{
    struct Case {
        ACCEL accel;
        const char* text;
    };
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 1}, "Ctrl+Shift+F5"},
        {{FVIRTKEY | FALT, 'X', 1}, "Alt+X"},
        {{FVIRTKEY | FCONTROL | FALT, VK_DELETE, 1}, "Ctrl+Alt+Delete"},
        {{FVIRTKEY | FCONTROL, VK_NEXT, 1}, "Ctrl+Page down"},
        {{FVIRTKEY, VK_RETURN, 1}, "Enter"},
        {{0, 'a', 1}, "a"},
        {{FCONTROL, 'a', 1}, "Ctrl+a"},
        {{0, 27, 1}, ""},
    };
    for (const Case& c : cases) {
        ACCEL accel = c.accel;
        CString text;
        CAccelKeyText(&accel).Format(text);
        EXPECT_EQ(text, c.text) << "key " << c.accel.key;
    }
}

TEST_F(ManagersTest, MouseCommandsRoundTrip)
{
    {
        CKitMouseManager manager;
        EXPECT_EQ(KitGetMouseManager(), &manager);
        ASSERT_TRUE(manager.SaveState());
        // No entries: the value holds the count 0 alone.
        EXPECT_EQ(StoredBinary(KitBuildRegPath("KitMouseManager", nullptr), "Mouse"), std::string(4, '\0'));
        EXPECT_TRUE(manager.AddView(1, "Tree"));
        EXPECT_TRUE(manager.AddView(2, "List"));
        EXPECT_FALSE(manager.AddView(2, "Again"));
        manager.SetCommandForDblClick(2, 32771);
        ASSERT_TRUE(manager.SaveState());
    }
    EXPECT_EQ(KitGetMouseManager(), nullptr);
    CKitMouseManager manager;
    manager.AddView(1, "Tree");
    manager.AddView(2, "List");
    manager.SetCommandForDblClick(1, 5);  // replaced by the stored map
    ASSERT_TRUE(manager.LoadState());
    EXPECT_EQ(manager.GetViewDblClickCommand(2), 32771u);
    EXPECT_EQ(manager.GetViewDblClickCommand(1), 0u);
    EXPECT_EQ(manager.GetViewIdByName("List"), 2);
    EXPECT_EQ(manager.GetViewIdByName("Nothing"), -1);
    CStringList names;
    manager.GetViewNames(names);
    EXPECT_EQ(names.GetCount(), 2);
}

TEST_F(ManagersTest, UserToolsTakeFreeIdsMoveAndRoundTrip)
{
    {
        CKitUserToolsManager manager(39000, 39001, 39010);
        EXPECT_EQ(KitGetUserToolsManager(), &manager);
        CKitUserTool* t1 = manager.CreateNewTool();
        CKitUserTool* t2 = manager.CreateNewTool();
        CKitUserTool* t3 = manager.CreateNewTool();
        CKitUserTool* t4 = manager.CreateNewTool();
        ASSERT_TRUE(t1 && t2 && t3 && t4);
        EXPECT_EQ(t4->m_uiCmdId, 39004u);
        ASSERT_TRUE(manager.RemoveTool(t3));
        EXPECT_EQ(manager.CreateNewTool()->m_uiCmdId, 39003u);  // the lowest free id
        EXPECT_FALSE(manager.MoveToolUp(t1));
        EXPECT_FALSE(manager.MoveToolDown(manager.FindTool(39003)));
        EXPECT_TRUE(manager.MoveToolDown(t1));
        EXPECT_EQ(manager.GetUserTools().GetHead(), t2);
        EXPECT_EQ(manager.FindTool(39000), nullptr);  // the placeholder is outside the range
        t2->m_strMenuText = "List";
        t2->SetCommand("ls");
        t2->m_strArguments = "-l \"a b\"";
        t2->m_strInitialDirectory = "/tmp";
        ASSERT_TRUE(manager.SaveState());
    }
    CKitUserToolsManager manager(39000, 39001, 39010);
    ASSERT_TRUE(manager.LoadState());
    ASSERT_EQ(manager.GetUserTools().GetCount(), 4);
    auto* pTool = static_cast<CKitUserTool*>(manager.GetUserTools().GetHead());
    EXPECT_EQ(pTool->m_strMenuText, "List");
    EXPECT_EQ(pTool->GetCommand(), "ls");
    EXPECT_EQ(pTool->m_strArguments, "-l \"a b\"");
    EXPECT_EQ(pTool->m_uiCmdId, 39002u);
    EXPECT_TRUE(pTool->GetIcon() != nullptr);

    CKitUserToolsManager full(38000, 38001, 38002);
    EXPECT_TRUE(full.CreateNewTool());
    EXPECT_TRUE(full.CreateNewTool());
    EXPECT_EQ(full.CreateNewTool(), nullptr);
}

TEST_F(ManagersTest, UserToolsRunProgramsWithoutAShell)
{
    testsupport::TempDir dir;
    CKitUserToolsManager manager(37000, 37001, 37005);
    CKitUserTool* pTool = manager.CreateNewTool();
    ASSERT_TRUE(pTool);
    pTool->SetCommand("touch");
    // Shell syntax in the arguments stays plain text in the file names.
    pTool->m_strArguments = "\"$(id) x\" ;y `z` \"say \"\"hi\"\"\"";
    pTool->m_strInitialDirectory = dir.path().c_str();
    ASSERT_TRUE(manager.InvokeTool(pTool->m_uiCmdId));
    struct stat st;
    const char* expected[] = {"$(id) x", ";y", "`z`", "say \"hi\""};
    for (const char* name : expected) {
        bool found = false;
        for (int i = 0; i < 100 && !found; ++i) {
            found = ::stat(dir.file(name).c_str(), &st) == 0;
            if (!found)
                ::usleep(20000);
        }
        EXPECT_TRUE(found) << name;
    }
    pTool->SetCommand("/no/such/program");
    EXPECT_FALSE(pTool->Invoke());
    pTool->SetCommand("");
    EXPECT_FALSE(pTool->Invoke());
    EXPECT_FALSE(manager.InvokeTool(37005));
}

} // namespace
