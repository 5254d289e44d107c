// The item list editor through the keyboard: Insert names a new item (an
// empty name drops it), Delete removes, Alt+Up and Alt+Down move and stop
// at the ends, and the owner hears of each change.
#include "KitTest.h"

#include "kit/ItemListEditor.h"

#include <string>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

class CRecordingEditor : public CItemListEditor {
public:
    std::vector<std::string> events;
    BOOL bAllowRemove = TRUE;
    BOOL OnBeforeRemoveItem(int iItem) override
    {
        events.push_back("remove " + std::string(LPCTSTR(GetItemText(iItem))));
        return bAllowRemove;
    }
    void OnAfterAddItem(int iItem) override { events.push_back("add " + std::string(LPCTSTR(GetItemText(iItem)))); }
    void OnAfterMoveItemUp(int iItem) override { events.push_back("up " + std::to_string(iItem)); }
    void OnAfterMoveItemDown(int iItem) override { events.push_back("down " + std::to_string(iItem)); }
};

class ItemListEditorTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 420, 320), nullptr,
                                  0));
        ASSERT_TRUE(editor.Create("&Menu contents:", CRect(10, 10, 300, 220), &host, 16921));
        ASSERT_TRUE(editor.AddStandardButtons());
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump();
        KitTest::TearDown();
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        for (int i = 0; i < editor.GetItemCount(); ++i)
            items.emplace_back(LPCTSTR(editor.GetItemText(i)));
        return items;
    }
    void NewItem(const std::string& name)
    {
        editor.List().SetFocus();
        inject::key(VK_INSERT);
        Pump();
        ASSERT_TRUE(editor.IsRenaming());
        inject::type(name);
        inject::key(VK_RETURN);
        Pump();
    }

    CWnd host;
    CRecordingEditor editor;
};

TEST_F(ItemListEditorTest, KeysAddRemoveAndMoveItems)
{
    NewItem("Alpha");
    NewItem("Beta");
    NewItem("");  // an unnamed item is dropped
    EXPECT_EQ(Items(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_FALSE(editor.IsRenaming());
    EXPECT_TRUE(save_window_png(host.GetSafeHwnd(), "toolkit-item-list-editor.png", true));

    editor.List().SetFocus();
    editor.SetSelectedItem(0);
    inject::chord({VK_MENU}, VK_UP);  // already first
    Pump();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Alpha", "Beta"}));
    inject::chord({VK_MENU}, VK_DOWN);
    Pump();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(editor.GetSelectedItem(), 1);
    inject::chord({VK_MENU}, VK_DOWN);  // already last
    Pump();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Beta", "Alpha"}));

    // A refused removal keeps the item; an agreed one removes it.
    editor.bAllowRemove = FALSE;
    inject::key(VK_DELETE);
    Pump();
    EXPECT_EQ(editor.GetItemCount(), 2);
    editor.bAllowRemove = TRUE;
    inject::key(VK_DELETE);
    Pump();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(editor.GetSelectedItem(), 0);
    EXPECT_EQ(editor.events, (std::vector<std::string>{"add Alpha", "add Beta", "down 1", "remove Alpha",
                                                        "remove Alpha"}));
}

} // namespace
