// The output lists' save, the cross-window drag data and the language
// library of the installation folder.
#include "ShellTestSupport.h"

#include "shell/DragDrop.h"
#include "shell/OutputBar.h"

#include <filesystem>

namespace {

using ShellPartsTest = ShellTest;

TEST_F(ShellPartsTest, SavedOutputHasOneCrLfLineEachAndAnEmptyListAnEmptyFile)
{
    ASSERT_TRUE(StartApp());
    auto* pList = static_cast<COutputList*>(TheApp().GetOutputList(1));
    ASSERT_NE(pList, nullptr);
    const std::string empty = dir->file("empty.txt");
    EXPECT_TRUE(pList->SaveLines(empty.c_str()));
    EXPECT_EQ(testsupport::readFile(empty), "");
    TheApp().WriteServerSQL("SELECT 1");
    TheApp().WriteServerSQL("SELECT 2");
    const std::string two = dir->file("two.txt");
    EXPECT_TRUE(pList->SaveLines(two.c_str()));
    EXPECT_EQ(testsupport::readFile(two), "SELECT 1\r\nSELECT 2\r\n");
    EXPECT_FALSE(pList->SaveLines(dir->file("no/such/folder/x.txt").c_str()));
}

// A dragged object: two texts.
class CDraggedNames : public CObject {
public:
    CString first, second;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << first << second;
        else
            ar >> first >> second;
    }
};

TEST_F(ShellPartsTest, DragDataStaysInTheProcessAndReadsBackWhole)
{
    // No file of a fixed name in the shared temporary folder.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "DDC-DATA.TMP");
    CWnd* pSource = CWnd::FromHandle(::GetDesktopWindow());
    CDraggedNames names;
    names.first = "orders";
    names.second = "order_lines";
    ASSERT_TRUE(BeginObjectDragDrop(pSource, 0xC123, &names));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "DDC-DATA.TMP"));
    CDraggedNames back;
    EXPECT_EQ(ReadDragDropObject(&back), 1);
    EXPECT_STREQ(back.first.GetString(), "orders");
    EXPECT_STREQ(back.second.GetString(), "order_lines");
    // The capture window ends the drag when the button goes up.
    if (CWnd* pCapture = CWnd::GetCapture())
        pCapture->SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_NE(DDCQueryDropMessage(), DDCDoDropMessage());
    EXPECT_EQ(DDCBeginDragDropMessage(), ::RegisterWindowMessage("DDCBEGINDRAGDROP"));
}

TEST_F(ShellPartsTest, TheLanguageLibraryComesOnlyFromTheInstallationFolder)
{
    // Without one in the installation folder the program's own strings apply.
    ASSERT_TRUE(StartApp());
    EXPECT_STREQ(TheApp().GetProfileName().GetString(), "Ostrel\\220\\EN");
    EXPECT_STREQ(TheApp().GetResourceModuleName().GetString(), "Ostrel.EXE");
    StopApp();

    std::filesystem::create_symlink(OSTREL_TEST_LANGUAGE_LIBRARY, install + "/Pimbrel.so");
    ASSERT_TRUE(StartApp());
    EXPECT_STREQ(TheApp().GetProfileName().GetString(), "Ostrel\\220\\DE");
    EXPECT_STREQ(TheApp().GetResourceModuleName().GetString(), "Pimbrel.DLL");
}

} // namespace
