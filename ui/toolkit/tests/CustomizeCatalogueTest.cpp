// The Customize sheet's command catalogue, built from small menus: the
// categories and their order, the refused commands, one entry per command
// in "All Commands", the list texts of menu paths, and the replacement of
// a command's buttons.
#include "KitTest.h"

#include "kit/MDIFrameWnd.h"
#include "kit/TearOffIdPool.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolbarMenuButton.h"
#include "kit/UserTools.h"
#include "res/BarsIds.h"

#include <memory>
#include <string>
#include <vector>

using namespace kittest;

namespace {

constexpr UINT kNoString = 41990;     // a command without a string resource
constexpr UINT kPlaceholder = 32900;  // the user tools' menu item
constexpr UINT kFirstTool = 32901;

std::vector<std::string> Texts(const CObList* pList, BOOL bListText = FALSE)
{
    std::vector<std::string> texts;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
        texts.emplace_back(LPCTSTR(bListText ? CKitToolbarCustomize::GetListText(*pButton) : pButton->m_strText));
    }
    return texts;
}

template <class CONTROL>
std::vector<std::string> Items(CONTROL& wnd)
{
    std::vector<std::string> items;
    for (int i = 0; i < wnd.GetCount(); ++i) {
        CString str;
        wnd.GetText(i, str);
        items.emplace_back(LPCTSTR(str));
    }
    return items;
}

class CustomizeCatalogueTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(0);
        ASSERT_TRUE(host.CreateEx(0, cls, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override
    {
        sheet.reset();
        host.DestroyWindow();
        KitTest::TearDown();
    }
    // File: New (text from its string), Open, a separator, Page Setup...;
    // Edit: Open again, Format > Bold.
    void MakeMenu(CMenu& menu, CMenu& file, CMenu& edit, CMenu& format)
    {
        format.CreatePopupMenu();
        format.AppendMenu(MF_STRING, ID_BARS_BOLD, "&Bold\tCtrl+B");
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_BARS_NEW, "");
        file.AppendMenu(MF_STRING, ID_BARS_OPEN, "&Open...\tCtrl+O");
        file.AppendMenu(MF_SEPARATOR);
        file.AppendMenu(MF_STRING, ID_BARS_PRINT, "Page Setup...");
        edit.CreatePopupMenu();
        edit.AppendMenu(MF_STRING, ID_BARS_OPEN, "&Open...");
        edit.AppendMenu(MF_POPUP, UINT_PTR(format.GetSafeHmenu()), "F&ormat");
        menu.CreateMenu();
        menu.AppendMenu(MF_POPUP, UINT_PTR(file.GetSafeHmenu()), "&File");
        menu.AppendMenu(MF_POPUP, UINT_PTR(edit.GetSafeHmenu()), "&Edit");
        format.Detach();
        file.Detach();
        edit.Detach();
    }
    CKitToolbarCustomize& NewSheet(BOOL bAuto = TRUE)
    {
        sheet = std::make_unique<CKitToolbarCustomize>(nullptr, bAuto);
        return *sheet;
    }
    const CObList* All() { return sheet->GetCategoryButtons(sheet->GetAllCommandsName()); }

    CWnd host;
    std::unique_ptr<CKitToolbarCustomize> sheet;
};

TEST_F(CustomizeCatalogueTest, MenusMakeCategoriesInOrderWithAllCommandsLast)
{
    CMenu menu, file, edit, format;
    MakeMenu(menu, file, edit, format);
    CKitToolbarCustomize& s = NewSheet();
    s.CatalogueMenu(menu, FALSE);

    // "New Menu" was made by the constructor; the menus' popups follow.
    std::vector<std::string> names;
    for (POSITION pos = s.GetCategoryNames().GetHeadPosition(); pos;)
        names.emplace_back(LPCTSTR(s.GetCategoryNames().GetNext(pos)));
    EXPECT_EQ(names, (std::vector<std::string>{"New Menu", "File", "Edit"}));

    // The empty item took its string's tooltip part; marks and accelerator
    // texts are gone; the separator is skipped.
    EXPECT_EQ(Texts(s.GetCategoryButtons("File")), (std::vector<std::string>{"New", "Open...", "Page Setup..."}));
    // A submenu of a category is a menu button there, and its commands join
    // the same category with their menu path as the list text.
    EXPECT_EQ(Texts(s.GetCategoryButtons("Edit")), (std::vector<std::string>{"Open...", "Format", "Bold"}));
    EXPECT_EQ(Texts(s.GetCategoryButtons("File"), TRUE),
              (std::vector<std::string>{"New", "FileOpen...", "FilePageSetup..."}));
    EXPECT_EQ(Texts(s.GetCategoryButtons("Edit"), TRUE),
              (std::vector<std::string>{"EditOpen...", "Format", "EditFormatBold"}));
    const CObList* pEdit = s.GetCategoryButtons("Edit");
    auto* pFormat = static_cast<CKitToolbarButton*>(pEdit->GetAt(pEdit->FindIndex(1)));
    EXPECT_TRUE(pFormat->IsKindOf(RUNTIME_CLASS(CKitToolbarMenuButton)));
    EXPECT_EQ(pFormat->m_nID, UINT(-1));

    // Open is in two menus: listed in both categories, once in All Commands.
    EXPECT_EQ(Texts(All()),
              (std::vector<std::string>{"New Menu", "New", "Open...", "Page Setup...", "Format", "Bold"}));

    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &host, 1));
    s.FillCategoryList(list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"New Menu", "File", "Edit", "All Commands"}));
    EXPECT_EQ(reinterpret_cast<const CObList*>(list.GetItemDataPtr(3)), All());
    EXPECT_EQ(reinterpret_cast<const CObList*>(list.GetItemDataPtr(1)), s.GetCategoryButtons("File"));

    // Without empty categories "New Menu" (only a command-less button) goes;
    // "All Commands" stays last.
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(0, 0, 100, 100), &host, 2));
    s.FillCategoryCombo(combo, FALSE);
    std::vector<std::string> comboItems;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString str;
        combo.GetLBText(i, str);
        comboItems.emplace_back(LPCTSTR(str));
    }
    EXPECT_EQ(comboItems, (std::vector<std::string>{"File", "Edit", "All Commands"}));

    s.FillAllCommandsList(list);
    ASSERT_EQ(list.GetCount(), 6);
    CString str;
    list.GetText(2, str);
    EXPECT_STREQ(str, "FileOpen...");  // the path of the menu that brought it first
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(ID_BARS_OPEN));
    EXPECT_STREQ(s.FindCommandText(ID_BARS_PRINT), "Page Setup...");
    EXPECT_EQ(s.FindCommandText(ID_BARS_STOP), nullptr);
}

TEST_F(CustomizeCatalogueTest, WithoutAutoSetEveryCommandGoesToAllCommandsOnly)
{
    CMenu menu, file, edit, format;
    MakeMenu(menu, file, edit, format);
    CKitToolbarCustomize& s = NewSheet(FALSE);
    s.CatalogueMenu(menu, FALSE);
    EXPECT_EQ(s.GetCategoryNames().GetCount(), 1);  // "New Menu"
    EXPECT_EQ(Texts(All()), (std::vector<std::string>{"New Menu", "New", "Open...", "Page Setup...", "Bold"}));
    // No menu path, so no second texts.
    EXPECT_EQ(Texts(All(), TRUE), Texts(All()));
}

TEST_F(CustomizeCatalogueTest, RefusedCommandsAreNeverCatalogued)
{
    CKitUserToolsManager tools(kPlaceholder, kFirstTool, kFirstTool + 4);
    CKitUserTool* pTool = tools.CreateNewTool();
    ASSERT_NE(pTool, nullptr);
    pTool->m_strMenuText = "Grep";
    CKitToolbarCustomize::ForbiddenCommands().AddTail(ID_BARS_STOP);
    CKitToolbarCustomize& s = NewSheet();

    struct Case {
        UINT id;
        const char* text;
        BOOL added;
    } cases[] = {
        {0xE110, "Recent file", FALSE},      {0xE11F, "Recent file 16", FALSE},
        {0xF000, "Size", FALSE},             {0xF1EF, "System", FALSE},
        {0xE210, "Verb", FALSE},             {0xFF00, "High", FALSE},
        {0xFFFF, "Highest", FALSE},          {kPlaceholder, "Tools", FALSE},
        {ID_BARS_STOP, "Stop", FALSE},       {kFirstTool + 3, "No such tool", FALSE},
        {kNoString, "", FALSE},              {ID_BARS_INDICATOR_CAPS, "", FALSE},
        {kNoString, "  ", FALSE},            {0xE10F, "Just below", TRUE},
        {0xE120, "Just above", TRUE},        {0xEFFF, "Below system", TRUE},
        {UINT(-1), "Popup", TRUE},           {ID_BARS_SAVE, "", TRUE},
        {pTool->m_uiCmdId, "whatever", TRUE},
    };
    for (const Case& c : cases) {
        CKitToolbarButton button(c.id, -1, c.text);
        EXPECT_EQ(s.AddCommandButton("Mine", button), c.added) << std::hex << c.id << " " << c.text;
    }
    EXPECT_EQ(Texts(s.GetCategoryButtons("Mine")),
              (std::vector<std::string>{"Just below", "Just above", "Below system", "Popup", "Save", "Grep"}));
    // A user tool's button is named after the tool and shows image 0.
    const CObList* pMine = s.GetCategoryButtons("Mine");
    auto* pGrep = static_cast<CKitToolbarButton*>(pMine->GetTail());
    EXPECT_EQ(pGrep->m_nID, pTool->m_uiCmdId);
    EXPECT_EQ(pGrep->m_iImage, 0);
    CKitToolbarCustomize::ForbiddenCommands().RemoveAll();
}

TEST_F(CustomizeCatalogueTest, DuplicatesAndInsertPositions)
{
    CKitToolbarCustomize& s = NewSheet();
    CKitToolbarButton a(ID_BARS_CUT, -1, "Cu&t\tCtrl+X"), b(ID_BARS_COPY, -1, "Copy");
    EXPECT_TRUE(s.AddCommandButton("Edit", a));
    EXPECT_TRUE(s.AddCommandButton("Edit", b, 0));  // before Cut
    EXPECT_TRUE(s.AddCommandButton("Edit", CKitToolbarButton(ID_BARS_PASTE, -1, "Paste"), 7));  // no such place
    EXPECT_EQ(Texts(s.GetCategoryButtons("Edit")), (std::vector<std::string>{"Copy", "Cut", "Paste"}));
    EXPECT_FALSE(s.AddCommandButton("Edit", CKitToolbarButton(ID_BARS_CUT, -1, "Cut again")));
    EXPECT_EQ(Texts(s.GetCategoryButtons("Edit")), (std::vector<std::string>{"Copy", "Cut", "Paste"}));

    // Id -1 entries are told apart by their text.
    EXPECT_TRUE(s.AddCommandButton("Menus", CKitToolbarMenuButton(UINT(-1), nullptr, -1, "One")));
    EXPECT_TRUE(s.AddCommandButton("Menus", CKitToolbarMenuButton(UINT(-1), nullptr, -1, "Two")));
    EXPECT_FALSE(s.AddCommandButton("Menus", CKitToolbarMenuButton(UINT(-1), nullptr, -1, "One")));
    EXPECT_EQ(Texts(s.GetCategoryButtons("Menus")), (std::vector<std::string>{"One", "Two"}));

    // "All Commands" itself as the category: no second copy anywhere.
    EXPECT_FALSE(s.AddCommandButton(s.GetAllCommandsName(), CKitToolbarButton(ID_BARS_COPY, -1, "Copy")));
    EXPECT_EQ(Texts(All()), (std::vector<std::string>{"New Menu", "Cut", "Copy", "Paste", "One", "Two"}));
}

TEST_F(CustomizeCatalogueTest, ReplaceButtonSwapsTheClassInEveryCategory)
{
    CKitToolbarCustomize& s = NewSheet();
    s.AddCommandButton("Edit", CKitToolbarButton(ID_BARS_FIND, -1, "Find..."));
    s.AddCommandButton("Search", CKitToolbarButton(ID_BARS_FIND, -1, "Find..."));
    s.AddCommandButton("Search", CKitToolbarButton(ID_BARS_REPLACE, -1, "Replace..."));

    CKitToolbarComboBoxButton combo(ID_BARS_FIND, -1, CBS_DROPDOWN, 120);
    s.ReplaceButton(ID_BARS_FIND, combo);
    for (const char* category : {"Edit", "Search", "All Commands"}) {
        const CObList* pList = s.GetCategoryButtons(category);
        ASSERT_NE(pList, nullptr);
        int nFound = 0;
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            auto* pButton = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
            if (pButton->m_nID != ID_BARS_FIND)
                continue;
            ++nFound;
            EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarComboBoxButton))) << category;
            EXPECT_STREQ(pButton->m_strText, "Find...") << category;  // the new button had none
        }
        EXPECT_EQ(nFound, 1) << category;
    }
    EXPECT_EQ(Texts(s.GetCategoryButtons("Search")), (std::vector<std::string>{"Find...", "Replace..."}));
}

// A popup that may be torn off keeps its tear-off id on its menu button,
// its tag gone from the name; a Window menu of an MDI frame that offers its
// windows dialog gets that command too.
TEST_F(CustomizeCatalogueTest, TearOffMenusAndTheWindowsDialog)
{
    KitCreateTearOffIdPool(0xE900, 0xE90F);
    CKitMDIFrameWnd* pFrame = new CKitMDIFrameWnd;  // no window needed
    pFrame->m_uiWindowsDlgMenuId = 41950;
    pFrame->m_bShowWindowsDlgAlways = TRUE;
    pFrame->m_strWindowsDlgMenuText = "&Windows...";

    CMenu window, tools, menu;
    window.CreatePopupMenu();
    window.AppendMenu(MF_STRING, 0xE130, "&Cascade");
    tools.CreatePopupMenu();
    tools.AppendMenu(MF_STRING, ID_BARS_FIND, "&Find...");
    CString strTools = "&Tools";
    CKitTearOffIdPool::Build(0xE903, strTools);
    CMenu edit;
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_POPUP, UINT_PTR(tools.GetSafeHmenu()), strTools);
    menu.CreateMenu();
    menu.AppendMenu(MF_POPUP, UINT_PTR(edit.GetSafeHmenu()), "&Edit");
    menu.AppendMenu(MF_POPUP, UINT_PTR(window.GetSafeHmenu()), "&Window");
    tools.Detach();
    edit.Detach();
    window.Detach();

    {
        CKitToolbarCustomize s(pFrame, TRUE);
        s.CatalogueMenu(menu, FALSE);
        EXPECT_EQ(Texts(s.GetCategoryButtons("Edit")), (std::vector<std::string>{"Tools", "Find..."}));
        auto* pTools = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, s.GetCategoryButtons("Edit")->GetHead());
        ASSERT_NE(pTools, nullptr);
        EXPECT_EQ(pTools->GetTearOffId(), UINT(0xE903));
        EXPECT_EQ(Texts(s.GetCategoryButtons("Window")), (std::vector<std::string>{"Cascade", "Windows..."}));
    }
    delete pFrame;
    KitDeleteTearOffIdPool();
}

} // namespace
