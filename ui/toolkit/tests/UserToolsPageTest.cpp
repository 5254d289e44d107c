// The Tools page over a real user-tools manager: Insert names a new tool,
// the fields edit it, Alt+Down reorders the manager's list, Delete removes
// the tool, and a full range refuses another with the manager's limit.
#include "KitTest.h"

#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"

#include "win/Responder.h"

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kPlaceholder = 32900;
constexpr UINT kFirstTool = 32901;

class UserToolsPageTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        manager = std::make_unique<CKitUserToolsManager>(kPlaceholder, kFirstTool, kFirstTool + 1);
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 520),
                                  nullptr, 0));
        sheet.Construct("Customize", &host);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(&host));
        Pump();
    }
    void TearDown() override
    {
        sheet.DestroyWindow();
        host.DestroyWindow();
        Pump();
        manager.reset();
        KitTest::TearDown();
    }
    std::vector<std::string> ManagerTools()
    {
        std::vector<std::string> names;
        const CObList& tools = manager->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos;)
            names.emplace_back(LPCTSTR(static_cast<CKitUserTool*>(tools.GetNext(pos))->m_strMenuText));
        return names;
    }
    void NewTool(const std::string& name)
    {
        page.Tools().List().SetFocus();
        inject::key(VK_INSERT);
        Pump();
        inject::type(name);
        inject::key(VK_RETURN);
        Pump();
    }

    std::unique_ptr<CKitUserToolsManager> manager;
    CWnd host;
    CPropertySheet sheet;
    CKitUserToolsPage page;
};

TEST_F(UserToolsPageTest, ListKeysKeepTheManagersToolsInStep)
{
    ASSERT_TRUE(page.GetSafeHwnd());
    EXPECT_FALSE(page.GetDlgItem(IDC_KIT_TOOLS_COMMAND)->IsWindowEnabled());
    NewTool("Grep");
    ASSERT_EQ(ManagerTools(), (std::vector<std::string>{"Grep"}));
    ASSERT_NE(page.GetSelectedTool(), nullptr);
    EXPECT_TRUE(page.GetDlgItem(IDC_KIT_TOOLS_COMMAND)->IsWindowEnabled());
    page.SetDlgItemText(IDC_KIT_TOOLS_COMMAND, "/usr/bin/grep");
    page.SetDlgItemText(IDC_KIT_TOOLS_ARGUMENTS, "-n \"a b\"");
    Pump();
    EXPECT_EQ(page.GetSelectedTool()->GetCommand(), CString("/usr/bin/grep"));
    EXPECT_EQ(page.GetSelectedTool()->m_strArguments, CString("-n \"a b\""));

    NewTool("Diff");
    EXPECT_EQ(ManagerTools(), (std::vector<std::string>{"Grep", "Diff"}));
    sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_TRUE(save_window_png(sheet.GetSafeHwnd(), "toolkit-tools-page.png"));

    // The range holds two tools: a third is refused with the limit.
    {
        Responder answers;
        answers.press(IDOK).expecting("You may define up to 2 tools.");
        NewTool("Sed");
        EXPECT_EQ(answers.pending(), 0u);
    }
    EXPECT_EQ(page.Tools().GetItemCount(), 2);
    EXPECT_EQ(ManagerTools(), (std::vector<std::string>{"Grep", "Diff"}));

    page.Tools().SetSelectedItem(0);
    page.Tools().List().SetFocus();
    inject::chord({VK_MENU}, VK_DOWN);
    Pump();
    EXPECT_EQ(ManagerTools(), (std::vector<std::string>{"Diff", "Grep"}));
    inject::chord({VK_MENU}, VK_DOWN);  // last already
    Pump();
    EXPECT_EQ(ManagerTools(), (std::vector<std::string>{"Diff", "Grep"}));

    inject::key(VK_DELETE);
    Pump();
    EXPECT_EQ(ManagerTools(), (std::vector<std::string>{"Diff"}));
    ASSERT_NE(page.GetSelectedTool(), nullptr);
    CString shown;
    page.GetDlgItemText(IDC_KIT_TOOLS_COMMAND, shown);
    EXPECT_TRUE(shown.IsEmpty());  // Diff has no command yet
}

} // namespace
