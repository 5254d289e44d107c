// The application's services: the command line's switches, the settings in
// the registry, and the recent-file list with its menu.
#include "MfcTest.h"

#include <cstring>

using namespace mfctest;

namespace {

class Application : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        savedCmdLine = App().m_lpCmdLine;
    }
    void TearDown() override
    {
        App().m_lpCmdLine = savedCmdLine;
        MfcTest::TearDown();
    }
    void Parse(const char* commandLine, CCommandLineInfo& info)
    {
        std::strncpy(buffer, commandLine, sizeof buffer - 1);
        App().m_lpCmdLine = buffer;
        App().ParseCommandLine(info);
    }

    LPTSTR savedCmdLine = nullptr;
    char buffer[512] = {};
};

TEST_F(Application, CommandLineSwitchesAndFileNames)
{
    using Info = CCommandLineInfo;
    struct Case {
        const char* line;
        int command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
        BOOL embedded;
    } cases[] = {
        {"", Info::FileNew, "", "", "", "", FALSE},
        {"/home/ann/march.sheet", Info::FileOpen, "/home/ann/march.sheet", "", "", "", FALSE},
        {"\"/home/ann/with space.sheet\"", Info::FileOpen, "/home/ann/with space.sheet", "", "", "", FALSE},
        // A path that starts with '/' is a file unless it names a switch.
        {"/p /tmp/a.sheet", Info::FilePrint, "/tmp/a.sheet", "", "", "", FALSE},
        {"-p /tmp/a.sheet", Info::FilePrint, "/tmp/a.sheet", "", "", "", FALSE},
        {"/pt /tmp/a.sheet \"Office Printer\" pdf /tmp/out.pdf", Info::FilePrintTo, "/tmp/a.sheet",
         "Office Printer", "pdf", "/tmp/out.pdf", FALSE},
        {"/dde", Info::FileDDE, "", "", "", "", FALSE},
        {"/Unregister", Info::AppUnregister, "", "", "", "", FALSE},
        {"-Embedding", Info::FileNew, "", "", "", "", TRUE},
        {"/pt", Info::FilePrintTo, "", "", "", "", FALSE},  // nothing to print: the caller decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CCommandLineInfo info;
        Parse(c.line, info);
        EXPECT_EQ(int(info.m_nShellCommand), c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strDriverName, c.driver);
        EXPECT_EQ(info.m_strPortName, c.port);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bShowSplash, !c.embedded);
    }
}

TEST_F(Application, SettingsRoundTripThroughTheRegistry)
{
    CWinApp& app = App();
    app.SetRegistryKey("Ostrel Framework Tests");
    const char* section = "Round Trip";
    app.WriteProfileString(section, nullptr, nullptr);  // a clean start

    EXPECT_EQ(app.GetProfileInt(section, "Width", 640), 640u);
    EXPECT_EQ(app.GetProfileString(section, "Name", "none"), "none");
    LPBYTE data = nullptr;
    UINT bytes = 0;
    EXPECT_FALSE(app.GetProfileBinary(section, "Blob", &data, &bytes));

    EXPECT_TRUE(app.WriteProfileInt(section, "Width", 1024));
    EXPECT_TRUE(app.WriteProfileInt(section, "Offset", -3));
    EXPECT_TRUE(app.WriteProfileString(section, "Name", "Grüße"));
    const BYTE blob[] = {0, 1, 0, 255, 7};
    EXPECT_TRUE(app.WriteProfileBinary(section, "Blob", const_cast<LPBYTE>(blob), sizeof blob));

    EXPECT_EQ(app.GetProfileInt(section, "Width", 0), 1024u);
    EXPECT_EQ(int(app.GetProfileInt(section, "Offset", 0)), -3);
    EXPECT_EQ(app.GetProfileString(section, "Name"), "Grüße");
    ASSERT_TRUE(app.GetProfileBinary(section, "Blob", &data, &bytes));
    ASSERT_EQ(bytes, sizeof blob);
    EXPECT_EQ(std::memcmp(data, blob, bytes), 0);
    delete[] data;
    // A string read as a number is the default; a number read as a string
    // is its text.
    EXPECT_EQ(app.GetProfileInt(section, "Name", 5), 5u);

    EXPECT_TRUE(app.WriteProfileString(section, "Name", nullptr));  // the entry goes
    EXPECT_EQ(app.GetProfileString(section, "Name", "gone"), "gone");
    EXPECT_EQ(app.GetProfileInt(section, "Width", 0), 1024u);       // the others stay
    EXPECT_TRUE(app.WriteProfileString(section, nullptr, nullptr));  // the section goes
    EXPECT_EQ(app.GetProfileInt(section, "Width", 7), 7u);
}

TEST_F(Application, RecentFilesKeepTheirOrderAndFillTheMenu)
{
    App().SetRegistryKey("Ostrel Framework Tests");
    CRecentFileList list(0, "Recent Test Files", "File%d", 3);
    for (const char* path : {"/data/a.sheet", "/data/b.sheet", "/data/c.sheet", "/data/b.sheet", "/data/d.sheet"})
        list.Add(path);
    // The newest first; b moved up, a fell off the end.
    EXPECT_EQ(list[0], "/data/d.sheet");
    EXPECT_EQ(list[1], "/data/b.sheet");
    EXPECT_EQ(list[2], "/data/c.sheet");
    list.WriteList();

    CRecentFileList again(0, "Recent Test Files", "File%d", 3);
    again.ReadList();
    EXPECT_EQ(again[0], "/data/d.sheet");
    EXPECT_EQ(again[2], "/data/c.sheet");
    again.Remove(0);
    EXPECT_EQ(again[0], "/data/b.sheet");
    EXPECT_EQ(again[2], "");

    // The menu: one item per file from ID_FILE_MRU_FILE1, the folder left
    // out when it is the current one.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_OPEN, "&Open");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 1;
    ui.m_nIndexMax = menu.GetMenuItemCount();
    ui.m_nID = ID_FILE_MRU_FILE1;
    again.UpdateMenu(&ui);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_TRUE(text.Find("b.sheet") > 0) << text;
    EXPECT_EQ(text.Left(3), "&1 ");
    EXPECT_EQ(menu.GetMenuItemID(2), UINT(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(ID_APP_EXIT));

    // An empty list shows the item's own text, disabled.
    CRecentFileList empty(0, "No Such Recent Files", "File%d", 3);
    empty.ReadList();
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    CCmdUI ui2;
    ui2.m_pMenu = &plain;
    ui2.m_nIndexMax = 1;
    ui2.m_nID = ID_FILE_MRU_FILE1;
    empty.UpdateMenu(&ui2);
    plain.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Recent File");
    EXPECT_TRUE(plain.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
}

} // namespace
