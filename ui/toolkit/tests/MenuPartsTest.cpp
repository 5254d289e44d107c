// The menus' parts on their own: tear-off ids, the menu state cache, menu
// sounds, menu buttons to and from HMENU, popup placement, the menu delay.
#include "KitTest.h"

#include "kit/MenuSound.h"
#include "kit/MenuStateCache.h"
#include "kit/PopupMenuBar.h"
#include "kit/PopupPlacement.h"
#include "kit/TearOffIdPool.h"
#include "kit/ToolbarMenuButton.h"

#include "base/Registry.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kittest;

class MenuPartsTest : public KitTest {};

// -- tear-off ids -------------------------------------------------------------------------

TEST_F(MenuPartsTest, TearOffIdsAreHandedOutLowestFirstAndCounted)
{
    CKitTearOffIdPool pool(100, 102);
    EXPECT_EQ(pool.GetFreeTearOffId(), 100u);
    EXPECT_EQ(pool.GetFreeTearOffId(), 101u);
    pool.SetInUse(100, FALSE);
    EXPECT_EQ(pool.GetFreeTearOffId(), 100u);  // released: handed out again before 102
    EXPECT_EQ(pool.GetFreeTearOffId(), 102u);
    EXPECT_EQ(pool.GetFreeTearOffId(), 0u);    // all used
    // Releasing what is not used stays at 0; ids outside the range are ignored.
    pool.SetInUse(101, FALSE);
    pool.SetInUse(101, FALSE);
    EXPECT_EQ(pool.GetUseCount(101), 0);
    pool.SetInUse(500, TRUE);
    EXPECT_EQ(pool.GetUseCount(500), 0);
    EXPECT_EQ(CKitTearOffIdPool(0, 10).GetFreeTearOffId(), 0u);
    EXPECT_EQ(CKitTearOffIdPool(10, 5).GetFreeTearOffId(), 0u);
}

TEST_F(MenuPartsTest, TearOffTagsParseOutOfItemTexts)
{
    struct Case {
        const char* text;
        UINT id;
        const char* rest;
    };
    const Case cases[] = {
        {"\x01" "42\x01" "&Tools", 42, "&Tools"},
        {"\x01" "7", 7, "7"},            // one mark: everything after it
        {"\x01" "x\x01" "Name", 0, "Name"},  // no number
        {"Plain", 0, "Plain"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_EQ(CKitTearOffIdPool::Parse(text), c.id) << c.rest;
        EXPECT_EQ(text, c.rest);
    }
    CString built = "&View";
    CKitTearOffIdPool::Build(1234, built);
    EXPECT_EQ(CKitTearOffIdPool::Parse(built), 1234u);
    EXPECT_EQ(built, "&View");
}

TEST_F(MenuPartsTest, TearOffMenusAreTaggedAndReleased)
{
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hTear = ::CreatePopupMenu();
    HMENU hPlain = ::CreatePopupMenu();
    ::AppendMenu(hTear, MF_STRING, 10, "Ten");
    ::AppendMenu(hMenu, MF_POPUP | MF_STRING | MF_MENUBARBREAK, UINT_PTR(hTear), "&Tear");
    ::AppendMenu(hMenu, MF_POPUP | MF_STRING, UINT_PTR(hPlain), "&Plain");
    CKitTearOffIdPool pool(300, 310);
    pool.SetupTearOffMenus(hMenu);
    char text[64] = {};
    ::GetMenuString(hMenu, 0, text, sizeof text, MF_BYPOSITION);
    CString tagged = text;
    EXPECT_EQ(CKitTearOffIdPool::Parse(tagged), 300u);
    EXPECT_EQ(tagged, "&Tear");
    EXPECT_EQ(::GetSubMenu(hMenu, 0), hTear);  // the item keeps its submenu
    ::GetMenuString(hMenu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Plain");
    // A second pass does not tag again.
    pool.SetupTearOffMenus(hMenu);
    EXPECT_EQ(pool.GetUseCount(301), 0);
    pool.Reset(hMenu);
    EXPECT_EQ(pool.GetUseCount(300), 0);
    ::DestroyMenu(hMenu);
}

// -- menu buttons and HMENU ---------------------------------------------------------------

HMENU SampleMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hSub = ::CreatePopupMenu();
    HMENU hEmpty = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, 201, "&Inner");
    ::AppendMenu(hMenu, MF_STRING, 101, "&Open\tCtrl+O");
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(hMenu, MF_POPUP | MF_STRING, UINT_PTR(hSub), "&More");
    ::AppendMenu(hMenu, MF_STRING | MF_MENUBREAK, 102, "&Second column");
    ::AppendMenu(hMenu, MF_POPUP | MF_STRING, UINT_PTR(hEmpty), "&Empty");
    ::SetMenuDefaultItem(hMenu, 102, FALSE);
    return hMenu;
}

// The menu as text: "id text flags" per item, submenus indented.
std::string Describe(HMENU hMenu, bool withDefault = true, const std::string& indent = "")
{
    std::string out;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char text[128] = {};
        ::GetMenuString(hMenu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = ::GetMenuState(hMenu, UINT(i), MF_BYPOSITION);
        out += indent + std::to_string(int(::GetMenuItemID(hMenu, i))) + " " + text;
        if (state & MF_MENUBREAK)
            out += " [break]";
        const UINT def = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
        if (withDefault && def != UINT(-1) && ::GetMenuItemID(hMenu, i) == def)
            out += " [default]";
        out += "\n";
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            out += Describe(hSub, withDefault, indent + "  ");
    }
    return out;
}

TEST_F(MenuPartsTest, AMenuSurvivesTheTripThroughButtonsAndTheStoredRecord)
{
    HMENU hMenu = SampleMenu();
    const std::string original = Describe(hMenu);
    CKitToolbarMenuButton button(0, hMenu, -1, "&File");
    ASSERT_EQ(button.GetCommands().GetCount(), 5);
    HMENU hBuilt = button.CreateMenu();
    ASSERT_NE(hBuilt, nullptr);
    EXPECT_EQ(Describe(hBuilt), original);
    ::DestroyMenu(hBuilt);

    // The stored record carries the whole tree (the default item is the
    // menu's, not the record's).
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
    }
    file.SeekToBegin();
    CKitToolbarMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_TRUE(loaded.CompareWith(button));
    HMENU hLoaded = loaded.CreateMenu();
    ASSERT_NE(hLoaded, nullptr);
    EXPECT_EQ(Describe(hLoaded), Describe(hMenu, false));
    ::DestroyMenu(hLoaded);

    // A copy is deep: changing it leaves the original alone.
    CKitToolbarMenuButton copy;
    copy.CopyFrom(button);
    EXPECT_TRUE(copy.CompareWith(button));
    delete copy.GetCommands().RemoveTail();
    EXPECT_FALSE(copy.CompareWith(button));
    EXPECT_EQ(button.GetCommands().GetCount(), 5);
    ::DestroyMenu(hMenu);

    // A plain command without items makes no menu.
    CKitToolbarMenuButton command(500, nullptr, -1, "Run");
    EXPECT_EQ(command.CreateMenu(), nullptr);
}

// -- the menu state cache -----------------------------------------------------------------

// A button whose record cannot be written.
class CUnstorableButton : public CKitToolbarMenuButton {
    DECLARE_SERIAL(CUnstorableButton)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CKitToolbarMenuButton::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CUnstorableButton, CKitToolbarMenuButton, 1)

class MenuCacheTest : public MenuPartsTest {
protected:
    void SetUp() override
    {
        MenuPartsTest::SetUp();
        char dir[] = "/tmp/kitcacheXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        tempDir = dir;
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        hadTmp = old != nullptr;
        setenv("TMPDIR", tempDir.c_str(), 1);
    }
    void TearDown() override
    {
        cache.CleanUp();
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        rmdir(tempDir.c_str());
        MenuPartsTest::TearDown();
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        if (DIR* d = opendir(tempDir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.')
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
    static void Fill(CKitToolBar& bar, std::initializer_list<UINT> ids)
    {
        bar.RemoveAllButtons();
        for (UINT id : ids)
            bar.InsertButton(CKitToolbarMenuButton(id, nullptr, -1, "Item"));
    }
    static std::vector<UINT> Ids(CKitToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            ids.push_back(bar.GetButtonAt(i)->m_nID);
        return ids;
    }
    CKitMenuStateCache cache;
    std::string tempDir, oldTmp;
    bool hadTmp = false;
    HMENU menuA = reinterpret_cast<HMENU>(0x1000);
    HMENU menuB = reinterpret_cast<HMENU>(0x2000);
};

TEST_F(MenuCacheTest, EachMenuKeepsOneTemporaryFileUntilItIsRemoved)
{
    CKitPopupMenuBar bar;
    Fill(bar, {1, 2, 3});
    ASSERT_TRUE(cache.SaveMenuBar(menuA, &bar));
    Fill(bar, {4});
    ASSERT_TRUE(cache.SaveMenuBar(menuB, &bar));
    Fill(bar, {5, 6});
    ASSERT_TRUE(cache.SaveMenuBar(menuA, &bar));  // replaces A's set
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& name : files)
        EXPECT_EQ(name.rfind("KIT", 0), 0u) << name;

    CKitPopupMenuBar other;
    ASSERT_TRUE(cache.LoadMenuBar(menuA, &other));
    EXPECT_EQ(Ids(other), (std::vector<UINT>{5, 6}));
    ASSERT_TRUE(cache.LoadMenuBar(menuA, &other));  // read again from the start
    EXPECT_EQ(Ids(other), (std::vector<UINT>{5, 6}));

    const CString pathB = cache.GetFilePath(menuB);
    EXPECT_TRUE(cache.RemoveMenuBar(menuB));
    EXPECT_FALSE(cache.RemoveMenuBar(menuB));
    EXPECT_EQ(::GetFileAttributes(pathB), INVALID_FILE_ATTRIBUTES);
    cache.CleanUp();
    EXPECT_TRUE(Files().empty());
}

TEST_F(MenuCacheTest, AFailedOrEmptySaveKeepsThePreviousSet)
{
    CKitPopupMenuBar bar;
    Fill(bar, {1, 2});
    ASSERT_TRUE(cache.SaveMenuBar(menuA, &bar));
    // Nothing to store: the set stays.
    CKitPopupMenuBar empty;
    EXPECT_FALSE(cache.SaveMenuBar(menuA, &empty));
    // A set that cannot be written: the save fails, its half-written file
    // goes, and the previous file is still there and still readable.
    Fill(bar, {9});
    bar.InsertButton(new CUnstorableButton);
    EXPECT_FALSE(cache.SaveMenuBar(menuA, &bar));
    CKitPopupMenuBar loaded;
    ASSERT_TRUE(cache.LoadMenuBar(menuA, &loaded));
    EXPECT_EQ(Ids(loaded), (std::vector<UINT>{1, 2}));
    EXPECT_EQ(Files().size(), 1u);
    // A menu never stored loads nothing and leaves the bar alone.
    EXPECT_FALSE(cache.LoadMenuBar(menuB, &loaded));
    EXPECT_EQ(Ids(loaded), (std::vector<UINT>{1, 2}));
}

// -- menu sounds ------------------------------------------------------------------------------

TEST_F(MenuPartsTest, SoundsPlayOnTheWorkerAndRequestsWhileOnePlaysCollapse)
{
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::vector<int> played;
    CKitMenuSound::ResetForTests([&](int request) {
        std::unique_lock<std::mutex> guard(lock);
        played.push_back(request);
        changed.notify_all();
        // The first sound plays until the test lets it end.
        changed.wait_for(guard, std::chrono::seconds(5), [&] { return release || played.size() > 1; });
    });
    // A stop before any request starts nothing.
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Stop);
    EXPECT_FALSE(CKitMenuSound::IsWorkerRunning());

    CKitMenuSound::PlayMenuSound(CKitMenuSound::Popup);
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(5), [&] { return !played.empty(); }));
    }
    // While the popup sound plays, two more requests: only the last plays.
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Command);
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Popup);
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
        changed.notify_all();
    }
    for (int i = 0; i < 400 && CKitMenuSound::GetPlayedCount() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(played, (std::vector<int>{CKitMenuSound::Popup, CKitMenuSound::Popup}));
    }
    // The stop at exit ends the worker; later requests start none.
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Stop);
    EXPECT_TRUE(CKitMenuSound::WaitForWorker(2000));
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Command);
    EXPECT_FALSE(CKitMenuSound::IsWorkerRunning());
    CKitMenuSound::ResetForTests();
}

// -- placement ----------------------------------------------------------------------------------

TEST_F(MenuPartsTest, APopupIsPlacedOnItsMonitorsWorkAreaNearEveryEdge)
{
    using K = KitPopupPlacement;
    // Two monitors side by side; the second one's work area loses a panel
    // at its top.
    const CRect first(0, 0, 1024, 740);
    const CRect second(1024, 30, 2304, 1024);
    struct Case {
        const char* name;
        CRect work;
        K::Kind kind;
        CPoint request;
        CSize size;
        CRect owner;
        CPoint place;
        int height;
        int side;
        bool scroll;
    };
    const Case cases[] = {
        {"fits below a title", first, K::BarButton, {100, 40}, {150, 200}, {100, 20, 140, 41}, {100, 40}, 200, 0, false},
        {"near the right edge: pushed in", first, K::BarButton, {950, 40}, {150, 200}, {950, 20, 990, 41},
         {1024 - 150 - 1, 40}, 200, 0, false},
        {"title near the bottom: above it", first, K::BarButton, {100, 700}, {150, 300}, {100, 680, 140, 701},
         {100, 680 - 300}, 300, 2, false},
        {"no room either side: the upper side, scrolling", first, K::BarButton, {100, 400}, {150, 900},
         {100, 380, 140, 401}, {100, 0}, 380, 0, true},
        {"no room either side: the lower side, scrolling", first, K::BarButton, {100, 300}, {150, 900},
         {100, 200, 140, 301}, {100, 300}, 440, 0, true},
        {"submenu at the right edge: to the left of its parent", first, K::SubMenu, {1000, 100}, {120, 100},
         {850, 80, 1000, 300}, {850 - 120, 100}, 100, 4, false},
        {"submenu at the bottom: moved up level with its item", first, K::SubMenu, {300, 700}, {120, 100},
         {150, 600, 300, 720}, {300, 700 - 100 + 20 + 4}, 100, 0, false},
        {"context menu at the bottom right corner", first, K::Other, {1020, 735}, {150, 200}, {}, {1024 - 151, 535},
         200, 0, false},
        {"context menu taller than the screen", first, K::Other, {10, 10}, {150, 2000}, {}, {10, 0}, 740, 0, true},
        {"second monitor, right edge", second, K::BarButton, {2250, 60}, {150, 200}, {2250, 40, 2290, 61},
         {2304 - 151, 60}, 200, 0, false},
        {"second monitor, under its panel", second, K::Other, {1100, 5}, {150, 200}, {}, {1100, 30}, 200, 0, false},
        {"second monitor, left edge of a vertical bar", second, K::VerticalBarButton, {2290, 100}, {150, 200},
         {2260, 100, 2290, 122}, {2260 - 150, 100}, 200, 4, false},
    };
    for (const Case& c : cases) {
        K place;
        place.rectWork = c.work;
        place.kind = c.kind;
        place.ptRequest = c.request;
        place.size = c.size;
        place.rectOwner = c.owner;
        place.nRowHeight = 20;
        place.Calculate();
        EXPECT_EQ(place.ptResult, c.place) << c.name;
        EXPECT_EQ(place.sizeResult.cy, c.height) << c.name;
        EXPECT_EQ(place.nOwnerSide, c.side) << c.name;
        EXPECT_EQ(bool(place.bScroll), c.scroll) << c.name;
        // Whatever the case, the popup lies on the work area.
        const CRect result(place.ptResult, place.sizeResult);
        EXPECT_GE(result.left, c.work.left) << c.name;
        EXPECT_GE(result.top, c.work.top) << c.name;
        EXPECT_LE(result.right, c.work.right) << c.name;
        EXPECT_LE(result.bottom, c.work.bottom) << c.name;
    }
}

// -- the menu delay ------------------------------------------------------------------------------

TEST_F(MenuPartsTest, TheSubmenuDelayComesFromTheDesktopSetting)
{
    struct Case {
        const char* value;  // null: no value
        int delay;
    };
    const Case cases[] = {{nullptr, 500}, {"250", 250}, {"0", 0}, {"5000", 5000}, {"7000", 5000},
                          {"-3", 5000},   {"abc", 5000}};
    for (const Case& c : cases) {
        SHDeleteKey(HKEY_CURRENT_USER, "Control Panel\\Desktop");
        if (c.value) {
            HKEY hKey = nullptr;
            ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_WRITE, nullptr,
                                     &hKey, nullptr),
                      ERROR_SUCCESS);
            RegSetValueEx(hKey, "MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value),
                          DWORD(strlen(c.value) + 1));
            RegCloseKey(hKey);
        }
        EXPECT_EQ(CKitPopupMenuBar::ReadMenuDelay(), c.delay) << (c.value ? c.value : "(none)");
    }
    SHDeleteKey(HKEY_CURRENT_USER, "Control Panel\\Desktop");
}

} // namespace
