// The Keyboard, Mouse, Menu and Options pages over the bars frame, with the
// Customize sheet open on it for its catalogue and customise mode, driven
// through injected keys and clicks: shortcut keys pressed into the edit,
// assigned and removed through the keyboard manager's store, double-click
// commands through the mouse manager, context and frame menus edited and
// reset, and the options reaching the toolkit's globals.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/KeyboardManager.h"
#include "kit/KeyboardPage.h"
#include "kit/MenuPage.h"
#include "kit/MenuBar.h"
#include "kit/MenuStateCache.h"
#include "kit/MouseManager.h"
#include "kit/MousePage.h"
#include "kit/OptionsPage.h"
#include "kit/PopupMenu.h"
#include "kit/PropertyPage.h"
#include "kit/ToolbarCustomize.h"
#include "kit/VisualManager.h"
#include "res/BarsIds.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/ScreenRun.h"

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

std::vector<ACCEL> Entries(HACCEL hTable)
{
    std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(hTable, nullptr, 0)));
    if (!entries.empty())
        CopyAcceleratorTable(hTable, entries.data(), int(entries.size()));
    return entries;
}

bool HasEntry(HACCEL hTable, BYTE fVirt, WORD key, WORD cmd)
{
    for (const ACCEL& entry : Entries(hTable))
        if ((entry.fVirt & ~0x80) == fVirt && entry.key == key && entry.cmd == cmd)
            return true;
    return false;
}

bool SameTable(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd)
            return false;
    return true;
}

template <class LIST> std::vector<std::string> Items(LIST& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        items.emplace_back(LPCTSTR(text));
    }
    return items;
}

std::string Text(CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return LPCTSTR(text);
}

// A document template over the context menu's resources (its menu and its
// key table), known to the application only while the scope lasts.
class TemplateScope {
public:
    TemplateScope()
    {
        CWinApp* pApp = AfxGetApp();
        m_pSaved = pApp->m_pDocManager;
        pApp->m_pDocManager = &m_manager;
        m_pTemplate = new CMultiDocTemplate(IDR_BARS_CONTEXT, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CView));
        pApp->AddDocTemplate(m_pTemplate);
        m_pTemplate->m_strDocStrings = "\nTable\nTables\n\n\nBars.Table\nBars table";
    }
    ~TemplateScope() { AfxGetApp()->m_pDocManager = m_pSaved; }
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;
    CMultiDocTemplate* Template() const { return m_pTemplate; }

private:
    CDocManager m_manager;
    CDocManager* m_pSaved = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

class CustomizePagesTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        CKitToolBar::s_nMenuAnimation = CKitPopupMenu::NoAnimation;
        gallery = new CBarsGallery;
        ASSERT_TRUE(gallery->CreateGallery(20, 20, 640, 400));
        AfxGetApp()->m_pMainWnd = gallery;
        gallery->onCommand = [this](UINT id) { commands.push_back(id); };
        gallery->m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_BARS_MENU));
        gallery->m_nIDHelp = IDR_BARS_MENU;
        ASSERT_NE(gallery->m_hAccelTable, nullptr);
        Pump();
    }
    void TearDown() override
    {
        CloseSheets();
        if (gallery && gallery->GetSafeHwnd())
            gallery->DestroyWindow();
        Pump();
        g_menuHash.CleanUp();
        CKitToolBar::SetCustomizeModeForAll(FALSE);
        CKitToolBar::ReleaseSharedResources();
        CKitToolBar::s_nMenuAnimation = CKitPopupMenu::NoAnimation;
        KitTest::TearDown();
    }

    // The Customize sheet over the frame (its catalogue, customise mode)
    // with the page under test shown in it.
    void Open(CPropertyPage& page, UINT uiFlags = KIT_CUSTOMIZE_DEFAULT)
    {
        customize = new CKitToolbarCustomize(gallery, TRUE, uiFlags);
        customize->AddPage(&page);
        ASSERT_TRUE(customize->Create());
        customize->SetActivePage(&page);
        customize->SetWindowPos(nullptr, 60, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
        ASSERT_TRUE(page.GetSafeHwnd());
    }
    void CloseSheets()
    {
        if (KitGetToolbarCustomize())
            KitGetToolbarCustomize()->DestroyWindow();
        customize = nullptr;
        Pump();
    }
    void Shot(const char* file)
    {
        customize->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        EXPECT_TRUE(save_window_png(customize->GetSafeHwnd(), file));
    }
    static void Click(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetClientRect(rect);
        inject::click(pWnd->GetSafeHwnd(), rect.CenterPoint());
        Pump();
    }
    static void ClickItem(CListBox& list, int i)
    {
        CRect rect;
        list.GetItemRect(i, rect);
        inject::click(list.GetSafeHwnd(), rect.CenterPoint());
        Pump();
    }
    // Chooses a combo box entry from the keyboard, as the user would.
    static void Choose(CComboBox& combo, const char* text)
    {
        const int i = combo.FindStringExact(-1, text);
        ASSERT_GE(i, 0) << text;
        combo.SetFocus();
        inject::key(VK_HOME);
        for (int n = 0; n < i; ++n)
            inject::key(VK_DOWN);
        Pump();
        ASSERT_EQ(combo.GetCurSel(), i);
    }

    CBarsGallery* gallery = nullptr;
    CKitToolbarCustomize* customize = nullptr;
    std::vector<UINT> commands;
};

// -- the shortcut edit ------------------------------------------------------------------------

struct KeyStep {
    int vk;
    bool down;
    const char* text;  // the edit's text after the step
};

struct KeyCase {
    const char* name;
    bool click;  // armed by a click, else focused from the keyboard
    std::vector<KeyStep> steps;
    bool defined;
};

class KeyboardPageTest : public CustomizePagesTest {
protected:
    void SetUp() override
    {
        CustomizePagesTest::SetUp();
        keys = std::make_unique<CKitKeyboardManager>();
        Open(page);
        original = Entries(gallery->m_hAccelTable);
    }
    void TearDown() override
    {
        CustomizePagesTest::TearDown();
        keys.reset();
    }
    void ChooseCommand(const char* category, const char* command)
    {
        Choose(page.Categories(), category);
        const int i = page.CommandsList().FindStringExact(-1, command);
        ASSERT_GE(i, 0) << command;
        ClickItem(page.CommandsList(), i);
        ASSERT_EQ(page.CommandsList().GetCurSel(), i);
    }
    void PressInEdit(std::initializer_list<int> modifiers, int vk)
    {
        Click(&page.KeyEdit());
        inject::chord(modifiers, vk);
        Pump();
    }
    std::string AssignedTo() { return Text(page.GetDlgItem(IDC_KIT_KEYS_ASSIGNED_TO)); }
    CWnd* Button(int id) { return page.GetDlgItem(id); }

    std::unique_ptr<CKitKeyboardManager> keys;
    CKitKeyboardPage page{nullptr, TRUE};
    std::vector<ACCEL> original;
};

TEST_F(KeyboardPageTest, TheEditFollowsTheKeysAsTheyArePressed)
{
    const std::vector<KeyCase> cases = {
        {"modifiers show as they go down",
         true,
         {{VK_CONTROL, true, "Ctrl+"},
          {VK_SHIFT, true, "Ctrl+Shift+"},
          {VK_F5, true, "Ctrl+Shift+F5"},
          {VK_F5, false, "Ctrl+Shift+F5"},
          {VK_SHIFT, false, "Ctrl+Shift+F5"},
          {VK_CONTROL, false, "Ctrl+Shift+F5"}},
         true},
        {"modifiers released before the key leave it",
         true,
         {{VK_CONTROL, true, "Ctrl+"}, {VK_CONTROL, false, ""}, {VK_F7, true, "F7"}, {VK_F7, false, "F7"}},
         true},
        {"a key after a complete one starts again",
         true,
         {{VK_MENU, true, "Alt+"},
          {'Q', true, "Alt+Q"},
          {'Q', false, "Alt+Q"},
          {VK_MENU, false, "Alt+Q"},
          {VK_F6, true, "F6"}},
         true},
        {"Esc alone clears", true, {{VK_F8, true, "F8"}, {VK_F8, false, "F8"}, {VK_ESCAPE, true, ""}}, false},
        {"the key that brought the focus is ignored",
         false,
         {{'A', true, ""}, {'A', false, ""}, {'B', true, "B"}},
         true},
        {"after a click the first key counts", true, {{'A', true, "A"}}, true},
    };
    ChooseCommand("File", "Print...");
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        page.KeyEdit().ResetKey();
        page.CommandsList().SetFocus();
        Pump();
        if (c.click)
            Click(&page.KeyEdit());
        else
            page.KeyEdit().SetFocus();
        for (const KeyStep& step : c.steps) {
            if (step.down)
                inject::key_down(step.vk);
            else
                inject::key_up(step.vk);
            Pump();
            EXPECT_EQ(Text(&page.KeyEdit()), step.text) << "after key " << step.vk << (step.down ? " down" : " up");
        }
        EXPECT_EQ(page.KeyEdit().IsKeyDefined(), c.defined ? TRUE : FALSE);
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(vk) < 0)
                inject::key_up(vk);
        Pump();
    }
    // Esc stayed in the edit: the sheet is still open.
    EXPECT_TRUE(KitGetToolbarCustomize() && customize->IsWindowVisible());

    // Tab alone moves on.
    Click(&page.KeyEdit());
    inject::key(VK_TAB);
    Pump();
    EXPECT_NE(CWnd::GetFocus(), &page.KeyEdit());
    EXPECT_EQ(Text(&page.KeyEdit()), "");
}

TEST_F(KeyboardPageTest, AnAssignedKeyFiresInTheFrameShowsInTheMenuAndIsRemovedAgain)
{
    // "Default" is preselected and shows the frame table's keys.
    ASSERT_GE(page.AccelSets().GetCurSel(), 0);
    CString set;
    page.AccelSets().GetLBText(page.AccelSets().GetCurSel(), set);
    EXPECT_EQ(set, CString("Default"));
    ChooseCommand("File", "New");
    EXPECT_EQ(Items(page.CurrentKeys()), (std::vector<std::string>{"Ctrl+N"}));
    EXPECT_FALSE(Button(IDC_KIT_KEYS_REMOVE)->IsWindowEnabled());

    // A key taken by another command shows it and cannot be assigned.
    ChooseCommand("File", "Print...");
    EXPECT_TRUE(Items(page.CurrentKeys()).empty());
    PressInEdit({VK_CONTROL}, 'O');
    EXPECT_EQ(AssignedTo(), "Open...");
    EXPECT_FALSE(Button(IDC_KIT_KEYS_ASSIGN)->IsWindowEnabled());

    PressInEdit({VK_CONTROL, VK_SHIFT}, VK_F5);
    EXPECT_EQ(Text(&page.KeyEdit()), "Ctrl+Shift+F5");
    EXPECT_EQ(AssignedTo(), "[Unassigned]");
    ASSERT_TRUE(Button(IDC_KIT_KEYS_ASSIGN)->IsWindowEnabled());
    Shot("toolkit-keyboard-page.png");
    Click(Button(IDC_KIT_KEYS_ASSIGN));
    EXPECT_TRUE(HasEntry(gallery->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, VK_F5, ID_BARS_PRINT));
    EXPECT_EQ(Items(page.CurrentKeys()), (std::vector<std::string>{"Ctrl+Shift+F5"}));
    EXPECT_EQ(Text(&page.KeyEdit()), "");
    EXPECT_FALSE(Button(IDC_KIT_KEYS_ASSIGN)->IsWindowEnabled());
    EXPECT_EQ(CWnd::GetFocus(), &page.CommandsList());

    // The store keeps it across a restart of the tables.
    ASSERT_TRUE(keys->SaveState(nullptr, gallery));
    EXPECT_NE(RegistryDump().find("KitKeyboard-0"), std::string::npos);
    const HACCEL hAssigned = gallery->m_hAccelTable;
    gallery->m_hAccelTable = ::CreateAcceleratorTable(original.data(), int(original.size()));
    ASSERT_TRUE(keys->LoadState(nullptr, gallery));
    EXPECT_TRUE(HasEntry(gallery->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, VK_F5, ID_BARS_PRINT));
    ::DestroyAcceleratorTable(hAssigned);

    // The File menu shows it, and the key runs the command in the frame.
    CloseSheets();
    gallery->SetActiveWindow();
    gallery->SetFocus();
    Pump();
    CKitMenuBar& bar = gallery->MenuBar();
    auto* pFile = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, bar.GetButtonAt(bar.GetFirstOrdinaryButton()));
    ASSERT_NE(pFile, nullptr);
    CPoint title = pFile->Rect().CenterPoint();
    inject::click(bar.GetSafeHwnd(), title);
    Pump();
    ASSERT_NE(pFile->GetPopupMenu(), nullptr);
    CKitPopupMenuBar* pItems = pFile->GetPopupMenu()->GetMenuBar();
    CString printItem;
    for (int i = 0; i < pItems->GetButtonCount(); ++i)
        if (pItems->GetButtonAt(i)->m_nID == ID_BARS_PRINT)
            printItem = static_cast<CKitToolbarMenuButton*>(pItems->GetButtonAt(i))->GetMenuItemText();
    EXPECT_EQ(printItem, CString("&Print...\tCtrl+Shift+F5"));
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();
    gallery->SetFocus();
    Pump();
    commands.clear();
    inject::chord({VK_CONTROL, VK_SHIFT}, VK_F5);
    Pump();
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_PRINT}));

    // Removed again, the table is as it was.
    CKitKeyboardPage again(nullptr, TRUE);
    Open(again);
    Choose(again.Categories(), "File");
    ClickItem(again.CommandsList(), again.CommandsList().FindStringExact(-1, "Print..."));
    ASSERT_EQ(Items(again.CurrentKeys()), (std::vector<std::string>{"Ctrl+Shift+F5"}));
    ClickItem(again.CurrentKeys(), 0);
    ASSERT_TRUE(again.GetDlgItem(IDC_KIT_KEYS_REMOVE)->IsWindowEnabled());
    Click(again.GetDlgItem(IDC_KIT_KEYS_REMOVE));
    EXPECT_TRUE(Items(again.CurrentKeys()).empty());
    EXPECT_TRUE(SameTable(Entries(gallery->m_hAccelTable), original));
    CloseSheets();
}

TEST_F(KeyboardPageTest, ADocumentTableIsEditedApartAndResetAllRestoresEveryTable)
{
    CloseSheets();
    TemplateScope scope;
    CKitKeyboardPage withTemplate(nullptr, TRUE);
    Open(withTemplate);
    ASSERT_EQ(withTemplate.AccelSets().GetCount(), 2);
    CString set;
    withTemplate.AccelSets().GetLBText(withTemplate.AccelSets().GetCurSel(), set);
    EXPECT_EQ(set, CString("Default"));
    const std::vector<ACCEL> documentKeys = Entries(scope.Template()->m_hAccelTable);

    // The document's table: Cut has its key there, not in the frame's.
    Choose(withTemplate.AccelSets(), "Tables");
    Choose(withTemplate.Categories(), "Edit");
    CListBox& commandList = withTemplate.CommandsList();
    ClickItem(commandList, commandList.FindStringExact(-1, "Cut"));
    EXPECT_EQ(Items(withTemplate.CurrentKeys()), (std::vector<std::string>{"Ctrl+X"}));
    ClickItem(commandList, commandList.FindStringExact(-1, "Copy"));
    Click(&withTemplate.KeyEdit());
    inject::chord({VK_CONTROL, VK_SHIFT}, 'X');
    Pump();
    Click(withTemplate.GetDlgItem(IDC_KIT_KEYS_ASSIGN));
    EXPECT_TRUE(HasEntry(scope.Template()->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'X', ID_BARS_COPY));
    EXPECT_TRUE(SameTable(Entries(gallery->m_hAccelTable), original));

    // The frame's table.
    Choose(withTemplate.AccelSets(), "Default");
    Choose(withTemplate.Categories(), "Edit");
    ClickItem(commandList, commandList.FindStringExact(-1, "Redo"));
    Click(&withTemplate.KeyEdit());
    inject::chord({VK_CONTROL}, 'Y');
    Pump();
    Click(withTemplate.GetDlgItem(IDC_KIT_KEYS_ASSIGN));
    EXPECT_TRUE(HasEntry(gallery->m_hAccelTable, FVIRTKEY | FCONTROL, 'Y', ID_BARS_REDO));

    // Reset All puts every table back to its resource.
    {
        Responder answers;
        answers.press(IDYES).expecting("reset the keyboard assignments");
        Click(withTemplate.GetDlgItem(IDC_KIT_KEYS_RESET_ALL));
        EXPECT_EQ(answers.pending(), 0u);
    }
    EXPECT_TRUE(SameTable(Entries(gallery->m_hAccelTable), original));
    EXPECT_TRUE(SameTable(Entries(scope.Template()->m_hAccelTable), documentKeys));
    EXPECT_TRUE(Items(withTemplate.CurrentKeys()).empty());  // Redo has no key again

    // The only key of a table cannot go (a table keeps one entry): the page
    // keeps showing what is in force.
    Choose(withTemplate.AccelSets(), "Tables");
    Choose(withTemplate.Categories(), "Edit");
    ClickItem(commandList, commandList.FindStringExact(-1, "Cut"));
    ClickItem(withTemplate.CurrentKeys(), 0);
    Click(withTemplate.GetDlgItem(IDC_KIT_KEYS_REMOVE));
    EXPECT_EQ(Items(withTemplate.CurrentKeys()), (std::vector<std::string>{"Ctrl+X"}));
    EXPECT_TRUE(SameTable(Entries(scope.Template()->m_hAccelTable), documentKeys));
    CloseSheets();
}

// -- the mouse page ------------------------------------------------------------------------------

class MousePageTest : public CustomizePagesTest {
protected:
    void SetUp() override
    {
        CustomizePagesTest::SetUp();
        mouse = std::make_unique<CKitMouseManager>();
        mouse->AddView(1, "Tree");
        mouse->AddView(2, "List");
        mouse->AddView(3, "Details");
        mouse->SetCommandForDblClick(2, ID_BARS_OPEN);
        Open(page);
    }
    void TearDown() override
    {
        CustomizePagesTest::TearDown();
        mouse.reset();
    }
    void ClickView(int i)
    {
        CRect rect;
        page.Views().GetItemRect(i, rect, LVIR_LABEL);
        inject::click(page.Views().GetSafeHwnd(), rect.CenterPoint());
        Pump();
    }
    bool Checked(int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }
    std::string SelectedCommand()
    {
        const int i = page.Commands().GetCurSel();
        CString text;
        if (i >= 0)
            page.Commands().GetText(i, text);
        return LPCTSTR(text);
    }

    std::unique_ptr<CKitMouseManager> mouse;
    CKitMousePage page;
};

TEST_F(MousePageTest, DoubleClickCommandsPerViewAndAssociateKeepsABinding)
{
    // The views sorted; the first one selected, without a command.
    ASSERT_EQ(page.Views().GetItemCount(), 3);
    EXPECT_EQ(page.Views().GetItemText(0, 0), CString("Details"));
    EXPECT_EQ(page.Views().GetItemText(1, 0), CString("List"));
    EXPECT_EQ(page.Views().GetItemText(2, 0), CString("Tree"));
    EXPECT_EQ(page.GetSelectedViewId(), 3);
    EXPECT_TRUE(Checked(IDC_KIT_MOUSE_NO_DBLCLICK));
    EXPECT_FALSE(page.Commands().IsWindowEnabled());
    EXPECT_GT(page.Commands().GetCount(), 10);  // every catalogued command

    // A view with a command shows it.
    ClickView(1);
    EXPECT_EQ(page.GetSelectedViewId(), 2);
    EXPECT_TRUE(Checked(IDC_KIT_MOUSE_ASSOCIATE));
    EXPECT_TRUE(page.Commands().IsWindowEnabled());
    EXPECT_EQ(SelectedCommand(), "FileOpen...");  // list texts carry the menu path
    EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MOUSE_DESCRIPTION)), "Opens a document");
    Shot("toolkit-mouse-page.png");

    // Associate on a view that has its command keeps it.
    Click(page.GetDlgItem(IDC_KIT_MOUSE_ASSOCIATE));
    EXPECT_EQ(mouse->GetViewDblClickCommand(2), UINT(ID_BARS_OPEN));

    // A view without one: Associate binds nothing until a command is chosen.
    ClickView(2);
    EXPECT_EQ(page.GetSelectedViewId(), 1);
    EXPECT_EQ(SelectedCommand(), "");  // not the previous view's command
    Click(page.GetDlgItem(IDC_KIT_MOUSE_ASSOCIATE));
    EXPECT_TRUE(page.Commands().IsWindowEnabled());
    EXPECT_EQ(mouse->GetViewDblClickCommand(1), 0u);
    ClickItem(page.Commands(), page.Commands().FindStringExact(-1, "FileNew"));
    EXPECT_EQ(mouse->GetViewDblClickCommand(1), UINT(ID_BARS_NEW));
    EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MOUSE_DESCRIPTION)), "Creates a new document");

    // "No double-click event" removes the list view's binding.
    ClickView(1);
    Click(page.GetDlgItem(IDC_KIT_MOUSE_NO_DBLCLICK));
    EXPECT_EQ(mouse->GetViewDblClickCommand(2), 0u);
    EXPECT_FALSE(page.Commands().IsWindowEnabled());

    // What the page set is what the manager stores.
    ASSERT_TRUE(mouse->SaveState());
    CloseSheets();
    mouse.reset();
    CKitMouseManager restarted;
    restarted.AddView(1, "Tree");
    restarted.AddView(2, "List");
    ASSERT_TRUE(restarted.LoadState());
    EXPECT_EQ(restarted.GetViewDblClickCommand(1), UINT(ID_BARS_NEW));
    EXPECT_EQ(restarted.GetViewDblClickCommand(2), 0u);
}

// -- the options page -----------------------------------------------------------------------------

class OptionsPageTest : public CustomizePagesTest {
protected:
    void SetUp() override
    {
        CustomizePagesTest::SetUp();
        saved = {CKitToolBar::s_bShowTooltips, CKitToolBar::s_bShowShortcutKeys, CKitToolBar::s_bRecentlyUsedMenus,
                 CKitToolBar::s_bShowAllMenusAfterDelay, CKitToolBar::IsLargeIcons()};
        CKitToolBar::s_bShowTooltips = TRUE;
        CKitToolBar::s_bShowShortcutKeys = FALSE;
        CKitToolBar::s_bRecentlyUsedMenus = FALSE;
        CKitToolBar::s_bShowAllMenusAfterDelay = FALSE;
        CKitToolBar::SetLargeIcons(FALSE);
        CKitVisualManager::GetActiveManager()->SetLook2000(FALSE);
    }
    void TearDown() override
    {
        CustomizePagesTest::TearDown();
        CKitToolBar::s_bShowTooltips = saved[0];
        CKitToolBar::s_bShowShortcutKeys = saved[1];
        CKitToolBar::s_bRecentlyUsedMenus = saved[2];
        CKitToolBar::s_bShowAllMenusAfterDelay = saved[3];
        CKitToolBar::SetLargeIcons(saved[4]);
        CKitVisualManager::GetActiveManager()->SetLook2000(FALSE);
        KitBasicCommands().RemoveAll();
        KitCommandUsage().Reset();
    }
    CWnd* Item(CKitOptionsPage& page, int id) { return page.GetDlgItem(id); }

    std::vector<BOOL> saved;
};

TEST_F(OptionsPageTest, EachBoxReachesItsGlobalAtOnce)
{
    KitBasicCommands().AddTail(ID_BARS_NEW);  // personalised menus have their basic commands
    CKitOptionsPage page(TRUE);
    Open(page);
    EXPECT_TRUE(Item(page, IDC_KIT_OPTIONS_RECENTLY_USED)->IsWindowVisible());
    EXPECT_FALSE(Item(page, IDC_KIT_OPTIONS_FULL_MENUS_DELAY)->IsWindowEnabled());  // recently used is off
    EXPECT_TRUE(Item(page, IDC_KIT_OPTIONS_LOOK2000)->IsWindowVisible());
    EXPECT_FALSE(Item(page, IDC_KIT_OPTIONS_VISUALIZATIONS)->IsWindowVisible());
    Shot("toolkit-options-page.png");

    struct Box {
        int id;
        std::function<bool()> global;
    };
    const std::vector<Box> boxes = {
        {IDC_KIT_OPTIONS_RECENTLY_USED, [] { return CKitToolBar::s_bRecentlyUsedMenus != FALSE; }},
        {IDC_KIT_OPTIONS_FULL_MENUS_DELAY, [] { return CKitToolBar::s_bShowAllMenusAfterDelay != FALSE; }},
        {IDC_KIT_OPTIONS_SHORTCUT_KEYS, [] { return CKitToolBar::s_bShowShortcutKeys != FALSE; }},
        {IDC_KIT_OPTIONS_LARGE_ICONS, [] { return CKitToolBar::IsLargeIcons() != FALSE; }},
        {IDC_KIT_OPTIONS_LOOK2000, [] { return CKitVisualManager::GetActiveManager()->IsLook2000() != FALSE; }},
        {IDC_KIT_OPTIONS_TOOLTIPS, [] { return CKitToolBar::s_bShowTooltips != FALSE; }},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.id);
        const bool before = box.global();
        Click(Item(page, box.id));
        EXPECT_EQ(box.global(), !before);
    }
    // ScreenTips off: their shortcut keys cannot be chosen; recently used on:
    // the delay can.
    EXPECT_FALSE(Item(page, IDC_KIT_OPTIONS_SHORTCUT_KEYS)->IsWindowEnabled());
    EXPECT_TRUE(Item(page, IDC_KIT_OPTIONS_FULL_MENUS_DELAY)->IsWindowEnabled());

    // Saved with the toolbar parameters, they come back after a restart.
    ASSERT_TRUE(CKitToolBar::SaveParameters());
    CKitToolBar::s_bRecentlyUsedMenus = FALSE;
    CKitToolBar::s_bShowTooltips = TRUE;
    CKitToolBar::SetLargeIcons(FALSE);
    ASSERT_TRUE(CKitToolBar::LoadParameters());
    EXPECT_TRUE(CKitToolBar::s_bRecentlyUsedMenus);
    EXPECT_FALSE(CKitToolBar::s_bShowTooltips);
    EXPECT_TRUE(CKitToolBar::IsLargeIcons());

    // Resetting the usage data asks first. (Nothing is counted while
    // customising: the use is counted before.)
    CKitToolBar::SetCustomizeModeForAll(FALSE);
    KitCommandUsage().AddCmd(ID_BARS_OPEN);
    CKitToolBar::SetCustomizeModeForAll(TRUE);
    {
        Responder answers;
        answers.press(IDNO).expecting("delete the record of commands");
        Click(Item(page, IDC_KIT_OPTIONS_RESET_USAGE));
        EXPECT_EQ(answers.pending(), 0u);
    }
    EXPECT_EQ(KitCommandUsage().GetTotal(), 1u);
    {
        Responder answers;
        answers.press(IDYES).expecting("delete the record of commands");
        Click(Item(page, IDC_KIT_OPTIONS_RESET_USAGE));
    }
    EXPECT_EQ(KitCommandUsage().GetTotal(), 0u);
}

TEST_F(OptionsPageTest, PersonalisedMenusNeedBasicCommandsAndAMenuBarLook2000TheSheetsBit)
{
    struct Case {
        bool basic;
        BOOL menuBar;
        UINT flags;
        bool personal;
        bool look2000;
    };
    const Case cases[] = {
        {false, TRUE, KIT_CUSTOMIZE_DEFAULT, false, true},
        {true, FALSE, KIT_CUSTOMIZE_DEFAULT, false, true},
        {true, TRUE, KIT_CUSTOMIZE_DEFAULT & ~KIT_CUSTOMIZE_LOOK2000, true, false},
    };
    for (const Case& c : cases) {
        KitBasicCommands().RemoveAll();
        if (c.basic)
            KitBasicCommands().AddTail(ID_BARS_NEW);
        CKitOptionsPage page(c.menuBar);
        Open(page, c.flags);
        for (int id : {IDC_KIT_OPTIONS_PERSONAL_TITLE, IDC_KIT_OPTIONS_RECENTLY_USED, IDC_KIT_OPTIONS_FULL_MENUS_DELAY,
                       IDC_KIT_OPTIONS_RESET_USAGE})
            EXPECT_EQ(Item(page, id)->IsWindowVisible() != FALSE, c.personal) << id;
        EXPECT_EQ(Item(page, IDC_KIT_OPTIONS_LOOK2000)->IsWindowVisible() != FALSE, c.look2000);
        CloseSheets();
    }
}

// -- the menu page --------------------------------------------------------------------------------

class MenuPageTest : public CustomizePagesTest {
protected:
    static int IndexOf(CKitToolBar* pBar, UINT uiID)
    {
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            if (pBar->GetButtonAt(i)->m_nID == uiID)
                return i;
        return -1;
    }
    HMENU ContextPopupMenu() { return ::GetSubMenu(gallery->ContextMenus().GetMenuById(IDR_BARS_CONTEXT), 0); }
};

TEST_F(MenuPageTest, AContextMenuEditedOnThePageKeepsItsChangesAndResetBringsBackItsResource)
{
    CKitMenuPage page(gallery, TRUE);
    Open(page);
    // The dashes line and the fixture's menu; nothing open yet.
    ASSERT_EQ(page.ContextMenus().GetCount(), 2);
    EXPECT_EQ(page.ContextMenus().GetCurSel(), 0);
    EXPECT_TRUE(page.ContextMenus().IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_RESET_CONTEXT)->IsWindowEnabled());
    EXPECT_EQ(page.GetContextPopup(), nullptr);

    Choose(page.ContextMenus(), "Bars");
    CKitPopupMenu* pPopup = page.GetContextPopup();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->GetSafeHwnd());
    EXPECT_TRUE(page.GetDlgItem(IDC_KIT_MENU_RESET_CONTEXT)->IsWindowEnabled());
    CKitPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int nItems = pBar->GetButtonCount();
    const int iPaste = IndexOf(pBar, ID_BARS_PASTE);
    ASSERT_GE(iPaste, 0);
    customize->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_TRUE(save_screen_png("toolkit-menu-page-context.png"));

    // The user takes Paste out of the menu (what a drag off the popup does).
    ASSERT_TRUE(pBar->RemoveButtonAt(iPaste));
    pPopup->RecalcLayout();
    Pump();
    ASSERT_EQ(page.GetContextPopup(), pPopup);
    EXPECT_EQ(pBar->GetButtonCount(), nItems - 1);
    EXPECT_EQ(IndexOf(pBar, ID_BARS_PASTE), -1);

    // The dashes line closes the popup; the menu keeps its change.
    Choose(page.ContextMenus(), "------------------------------");
    Pump();
    EXPECT_EQ(page.GetContextPopup(), nullptr);
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_RESET_CONTEXT)->IsWindowEnabled());
    {
        CKitPopupMenuBar stored;
        ASSERT_TRUE(g_menuHash.LoadMenuBar(ContextPopupMenu(), &stored));
        EXPECT_EQ(IndexOf(&stored, ID_BARS_PASTE), -1);
    }

    // Opened again it shows the change; Reset asks and brings Paste back.
    Choose(page.ContextMenus(), "Bars");
    ASSERT_NE(page.GetContextPopup(), nullptr);
    EXPECT_EQ(IndexOf(page.GetContextPopup()->GetMenuBar(), ID_BARS_PASTE), -1);
    {
        Responder answers;
        answers.press(IDYES).expecting("reset the menu 'Bars'");
        Click(page.GetDlgItem(IDC_KIT_MENU_RESET_CONTEXT));
        EXPECT_EQ(answers.pending(), 0u);
    }
    EXPECT_EQ(page.GetContextPopup()->GetMenuBar()->GetButtonCount(), nItems);
    EXPECT_GE(IndexOf(page.GetContextPopup()->GetMenuBar(), ID_BARS_PASTE), 0);

    // Closed from its own close box, the popup tells the page.
    page.GetContextPopup()->PostMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(page.GetContextPopup(), nullptr);
    EXPECT_EQ(page.ContextMenus().GetCurSel(), 0);
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_RESET_CONTEXT)->IsWindowEnabled());
    CloseSheets();
    CKitPopupMenuBar stored;
    ASSERT_TRUE(g_menuHash.LoadMenuBar(ContextPopupMenu(), &stored));
    EXPECT_GE(IndexOf(&stored, ID_BARS_PASTE), 0);
}

TEST_F(MenuPageTest, TheFrameMenuIsResetToItsResourceAndTheBarGetsItsMenuBackWhenThePageGoes)
{
    TemplateScope scope;
    CKitMenuBar& bar = gallery->MenuBar();
    bar.SetMenuResourceId(IDR_BARS_MENU);  // as a frame loaded from its resources has
    const HMENU hDefault = bar.GetMenu();
    const int nTitles = bar.GetButtonCount();
    CKitMenuPage page(gallery, TRUE);
    Open(page);
    // The template's entry and "Default Menu", which the bar shows now.
    ASSERT_EQ(page.FrameMenus().GetCount(), 2);
    CString shown;
    page.FrameMenus().GetLBText(page.FrameMenus().GetCurSel(), shown);
    EXPECT_EQ(shown, CString("Default Menu"));
    EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MENU_DESCRIPTION)),
              "Default application menu. Appears when no documents are open.");

    // The document's menu while it is chosen.
    Choose(page.FrameMenus(), "Tables");
    EXPECT_EQ(bar.GetMenu(), scope.Template()->m_hMenuShared);
    EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MENU_DESCRIPTION)), "Bars table");
    Shot("toolkit-menu-page.png");

    // The frame switching the bar's menu by itself moves the page along.
    Choose(page.FrameMenus(), "Default Menu");
    EXPECT_EQ(bar.GetMenu(), hDefault);
    gallery->OnUpdateFrameMenu(scope.Template()->m_hMenuShared);
    page.FrameMenus().GetLBText(page.FrameMenus().GetCurSel(), shown);
    EXPECT_EQ(shown, CString("Tables"));
    EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MENU_DESCRIPTION)), "Bars table");

    // Back on the default menu, a title removed and the menu reset.
    Choose(page.FrameMenus(), "Default Menu");
    EXPECT_EQ(bar.GetMenu(), hDefault);
    ASSERT_TRUE(bar.RemoveButtonAt(bar.GetFirstOrdinaryButton()));
    ASSERT_EQ(bar.GetButtonCount(), nTitles - 1);
    {
        Responder answers;
        answers.press(IDYES).expecting("reset the menu 'Default Menu'");
        Click(page.GetDlgItem(IDC_KIT_MENU_RESET_FRAME));
        EXPECT_EQ(answers.pending(), 0u);
    }
    EXPECT_EQ(bar.GetButtonCount(), nTitles);
    EXPECT_NE(bar.GetDefaultMenu(), hDefault);  // loaded again from the resource
    EXPECT_EQ(gallery->m_hMenuDefault, bar.GetDefaultMenu());
    EXPECT_FALSE(::IsMenu(hDefault));

    // Closing the sheet while the document's menu shows gives the bar the
    // menu it showed before: the new default menu.
    Choose(page.FrameMenus(), "Tables");
    CloseSheets();
    EXPECT_EQ(bar.GetMenu(), bar.GetDefaultMenu());
    EXPECT_EQ(bar.GetButtonCount(), nTitles);
}

TEST_F(MenuPageTest, AnimationAndShadowsReachTheGlobalsWhenThePageGoes)
{
    const BOOL bShadows = CKitToolBar::IsMenuShadows();
    {
        CKitMenuPage page(gallery, TRUE);
        Open(page);
        Choose(*static_cast<CComboBox*>(page.GetDlgItem(IDC_KIT_MENU_ANIMATION)), "Fade");
        Click(page.GetDlgItem(IDC_KIT_MENU_SHADOWS));
        EXPECT_EQ(CKitToolBar::s_nMenuAnimation, int(CKitPopupMenu::NoAnimation));  // not before it goes
        CloseSheets();
    }
    EXPECT_EQ(CKitToolBar::s_nMenuAnimation, int(CKitPopupMenu::Fade));
    EXPECT_EQ(CKitToolBar::IsMenuShadows(), !bShadows);
    CKitToolBar::SetMenuShadows(bShadows);

    // Without the sheet's bits neither control shows.
    CKitMenuPage page(gallery, TRUE);
    Open(page, KIT_CUSTOMIZE_DEFAULT & ~(KIT_CUSTOMIZE_MENU_SHADOWS | KIT_CUSTOMIZE_MENU_ANIMATION));
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_SHADOWS)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_ANIMATION)->IsWindowVisible());
    CloseSheets();
}

class MenuPageWithoutMenusTest : public KitTest {};

TEST_F(MenuPageWithoutMenusTest, NoMenuBarDisablesTheFrameMenusAndNoContextMenusLeaveTheirComboDisabledOrHidden)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310)));
    AfxGetApp()->m_pMainWnd = frame;
    for (const bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "a manager without menus" : "no manager");
        std::unique_ptr<CKitContextMenuManager> manager;
        if (withManager)
            manager = std::make_unique<CKitContextMenuManager>();
        CKitMenuPage page(frame, TRUE);
        auto* sheet = new CKitToolbarCustomize(frame, TRUE);
        sheet->AddPage(&page);
        ASSERT_TRUE(sheet->Create());
        sheet->SetActivePage(&page);
        Pump();
        EXPECT_EQ(Text(page.GetDlgItem(IDC_KIT_MENU_DESCRIPTION)), "Can't customize menues!");
        EXPECT_FALSE(page.FrameMenus().IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_KIT_MENU_RESET_FRAME)->IsWindowEnabled());
        for (int id : {IDC_KIT_MENU_CONTEXT_LABEL, IDC_KIT_MENU_CONTEXT_MENUS}) {
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_EQ(page.GetDlgItem(id)->IsWindowVisible() != FALSE, withManager) << id;
        }
        EXPECT_EQ(page.GetDlgItem(IDC_KIT_MENU_HINT)->IsWindowVisible() != FALSE, withManager);
        sheet->DestroyWindow();
        Pump();
    }
    frame->DestroyWindow();
    Pump();
}

// -- the toolkit property page ------------------------------------------------------------------

TEST(KitPropertyPageTest, APopupOpenedFromThePageClosesOnAClickOutsideTheSheet)
{
    win::testing::HeadlessDesktop desk(1024, 768);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 60),
                               nullptr, 0));
    CDialogTemplate t("Page", WS_CHILD | WS_CAPTION, 0, 0, 160, 100);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 5, 20, 80, 12, 100);
    CKitPropertyPage page;
    page.m_psp.dwFlags |= PSP_DLGINDIRECT;
    page.m_psp.pResource = t.Get();
    CPropertySheet sheet;
    sheet.Construct("Sheet", &owner);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&owner, WS_POPUP | WS_CAPTION | WS_VISIBLE));
    sheet.SetWindowPos(nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    win::testing::pump_until_idle();

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_BARS_CUT, "Cu&t");
    menu.AppendMenu(MF_STRING, ID_BARS_COPY, "&Copy");
    auto* pPopup = new CKitPopupMenu;
    pPopup->SetDestroyMenu(FALSE);
    ASSERT_TRUE(pPopup->Create(&page, 600, 120, menu.GetSafeHmenu(), FALSE, TRUE));
    const HWND hPopup = pPopup->GetSafeHwnd();
    win::testing::pump_until_idle();
    // The page's helper owns the popup: the click hook is in.
    EXPECT_EQ(CKitDialogHelper::GetPopupOwner(), &page.Helper());
    EXPECT_TRUE(CKitDialogHelper::IsHookInstalled());

    win::testing::inject::click(POINT{30, 30});  // another window of the program
    win::testing::pump_until_idle();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_FALSE(CKitDialogHelper::IsHookInstalled());
    sheet.DestroyWindow();
    owner.DestroyWindow();
    win::testing::pump_until_idle();
}

// -- on screen ------------------------------------------------------------------------------------

TEST(CustomizePagesOnScreen, AKeyAssignedOnTheKeyboardPageRunsInTheFrameAndAssociateKeepsAViewsCommand)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program(
        {PAGES_PROGRAM},
        x.programEnvironment({"PAGES_SCREENSHOT=toolkit-keyboard-page-on-screen.png", "ASAN_OPTIONS=detect_leaks=0"}),
        true);
    ASSERT_TRUE(program.started());
    std::map<std::string, CPoint> at;
    std::string line;
    bool ready = false;
    while (!ready && program.readLine(line, 30000)) {
        std::istringstream in(line);
        std::string word;
        long cx = 0, cy = 0;
        in >> word >> cx >> cy;
        at[word] = CPoint(int(cx), int(cy));
        ready = word == "ready";
    }
    ASSERT_TRUE(ready) << "the pages program did not come up on " << x.display();
    ASSERT_TRUE(program.readLineStartingWith("keys", line, 10000));
    const std::string keysBefore = line;
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto clickAt = [&](const char* what) {
        tool({"mousemove", "--sync", std::to_string(at[what].x), std::to_string(at[what].y)});
        tool({"click", "1"});
    };

    // Print in the File category, Ctrl+Shift+F5 pressed into the edit, Assign.
    clickAt("print");
    clickAt("edit");
    tool({"key", "ctrl+shift+F5"});
    tool({"sleep", "0.3"});
    clickAt("assign");
    ASSERT_TRUE(program.readLineStartingWith("keys", line, 10000));
    EXPECT_NE(line, keysBefore);

    // The Mouse page: the list view keeps Open when Associate is clicked on
    // it; the tree view gets New once it is chosen.
    clickAt("mousetab");
    clickAt("list");
    clickAt("associate");
    clickAt("tree");
    clickAt("associate");
    clickAt("filenew");
    ASSERT_TRUE(program.readLineStartingWith("mouse", line, 10000));
    EXPECT_EQ(line, "mouse " + std::to_string(ID_BARS_NEW) + " " + std::to_string(ID_BARS_OPEN));

    // The sheet closed, the key runs Print in the frame.
    clickAt("close");
    ASSERT_TRUE(program.readLineStartingWith("closed", line, 10000));
    clickAt("client");
    tool({"key", "ctrl+shift+F5"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_PRINT));
}

} // namespace
