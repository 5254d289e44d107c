// Accelerator tables, TranslateAccelerator (with and without a menu that
// holds the command) and the key names of accelerator texts.
#include "TestWindow.h"
#include "data/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using restest::TestWindow;

namespace {

// Holds Shift, Ctrl (and Alt) down in the thread's key state.
class Modifiers {
public:
    Modifiers(bool shift, bool control, bool alt = false)
    {
        BYTE keys[256] = {};
        GetKeyboardState(m_saved);
        if (shift)
            keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        if (control)
            keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        if (alt)
            keys[VK_MENU] = keys[VK_LMENU] = 0x80;
        SetKeyboardState(keys);
    }
    ~Modifiers() { SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

const LPARAM kAltContext = 1 << 29;

MSG keyMessage(HWND hwnd, UINT message, WPARAM key, LPARAM lParam = 0) { return MSG{hwnd, message, key, lParam, 0, {}}; }

std::string keyName(UINT vk)
{
    UINT scan = MapVirtualKeyEx(vk, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
    // The navigation keys are the extended ones, not their keypad twins.
    LONG lParam = LONG(scan << 16) | 1;
    if (vk >= VK_PRIOR && vk <= VK_HELP)
        lParam |= 1 << 24;
    char name[50];
    int n = GetKeyNameText(lParam, name, sizeof name);
    return std::string(name, size_t(n > 0 ? n : 0));
}

} // namespace

TEST(Accelerators, TablesAreCopiedOutAndDestroyed)
{
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'C', 100},
        {FVIRTKEY | FSHIFT, VK_INSERT, 101},
        {0, 'q', 102},
    };
    HACCEL table = CreateAcceleratorTable(entries, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);
    ACCEL out[2] = {};
    EXPECT_EQ(CopyAcceleratorTable(table, out, 2), 2);
    EXPECT_EQ(out[1].fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(out[1].key, VK_INSERT);
    EXPECT_EQ(out[1].cmd, 101);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 0);
    EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);

    // From the resources: loading again answers the same table.
    HACCEL loaded = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_KEYS));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_KEYS)), loaded);
    ACCEL all[16];
    ASSERT_EQ(CopyAcceleratorTable(loaded, all, 16), 9);
    EXPECT_EQ(all[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(all[0].key, 'N');
    EXPECT_EQ(all[0].cmd, ID_FILE_NEW);
    EXPECT_EQ(all[8].fVirt, FVIRTKEY);  // the end flag is not part of the entry
    EXPECT_EQ(all[7].fVirt, FALT);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(999)), nullptr);
}

TEST(Accelerators, KeysTranslateIntoCommands)
{
    TestWindow window;
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_KEYS));
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool shift, control, alt;
        int command;  // 0: not translated
    } cases[] = {
        {"Ctrl+N", WM_KEYDOWN, 'N', 0, false, true, false, ID_FILE_NEW},
        {"N alone", WM_KEYDOWN, 'N', 0, false, false, false, 0},
        {"Ctrl+Shift+N is another key", WM_KEYDOWN, 'N', 0, true, true, false, 0},
        {"Ctrl+Shift+Z", WM_KEYDOWN, 'Z', 0, true, true, false, ID_EDIT_UNDO},
        {"Ctrl+Z without Shift", WM_KEYDOWN, 'Z', 0, false, true, false, 0},
        {"F1", WM_KEYDOWN, VK_F1, 0, false, false, false, ID_HELP_ABOUT},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, kAltContext, false, false, true, ID_FILE_EXIT},
        {"F4 without Alt", WM_KEYDOWN, VK_F4, 0, false, false, false, 0},
        {"the character q", WM_CHAR, 'q', 0, false, false, false, ID_FILE_EXIT},
        {"characters keep their case", WM_CHAR, 'Q', 0, true, false, false, 0},
        {"Alt+x typed", WM_SYSCHAR, 'x', kAltContext, false, false, true, ID_EDIT_CUT},
        {"x typed without Alt", WM_CHAR, 'x', 0, false, false, false, 0},
        {"a key going up", WM_KEYUP, 'N', 0, false, true, false, 0},
        {"a character is no virtual key", WM_CHAR, VK_F1, 0, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.clear();
        Modifiers held(c.shift, c.control, c.alt);
        MSG msg = keyMessage(window, c.message, c.key, c.lParam);
        EXPECT_EQ(TranslateAccelerator(window, table, &msg), c.command ? 1 : 0);
        auto commands = window.received({WM_COMMAND, WM_SYSCOMMAND});
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].message, UINT(WM_COMMAND));
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1));  // 1: from an accelerator
        } else {
            EXPECT_TRUE(commands.empty());
        }
    }
}

TEST(Accelerators, AMenuCommandIsCheckedBeforeItIsSent)
{
    TestWindow window;
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_FRAME));
    ASSERT_TRUE(SetMenu(window, menu));
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_KEYS));
    const std::vector<UINT> watched = {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND};
    Modifiers ctrl(false, true);

    // Save is grayed in the menu: the window is asked, the command not sent.
    MSG save = keyMessage(window, WM_KEYDOWN, 'S');
    EXPECT_EQ(TranslateAccelerator(window, table, &save), 1);
    auto got = window.received(watched);
    ASSERT_EQ(window.messages(watched), (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP}));
    EXPECT_EQ(got[0].wParam, WPARAM(menu));
    EXPECT_EQ(got[1].wParam, WPARAM(GetSubMenu(menu, 0)));
    EXPECT_EQ(got[1].lParam, MAKELPARAM(0, FALSE));

    // A window that enables the item while asked gets the command.
    window.on(WM_INITMENUPOPUP, [](HWND, UINT, WPARAM popup, LPARAM, LRESULT&) {
        EnableMenuItem(reinterpret_cast<HMENU>(popup), ID_FILE_SAVE, MF_BYCOMMAND | MF_ENABLED);
        return true;
    });
    window.clear();
    EXPECT_EQ(TranslateAccelerator(window, table, &save), 1);
    EXPECT_EQ(window.messages(watched), (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));

    // A command that no menu holds goes straight to the window.
    window.clear();
    MSG f5 = keyMessage(window, WM_KEYDOWN, VK_F5);
    Modifiers none(false, false);
    EXPECT_EQ(TranslateAccelerator(window, table, &f5), 1);
    EXPECT_EQ(window.messages(watched), (std::vector<UINT>{WM_COMMAND}));
}

TEST(Accelerators, SystemMenuCommandsBecomeSysCommands)
{
    TestWindow window;
    window.on(WM_SYSCOMMAND, [](HWND, UINT, WPARAM, LPARAM, LRESULT&) { return true; });  // keep the window
    ACCEL close{FVIRTKEY | FALT, VK_F9, SC_CLOSE};
    HACCEL table = CreateAcceleratorTable(&close, 1);
    Modifiers alt(false, false, true);
    MSG msg = keyMessage(window, WM_SYSKEYDOWN, VK_F9, kAltContext);
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    auto got = window.received({WM_INITMENU, WM_INITMENUPOPUP, WM_SYSCOMMAND});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].wParam, WPARAM(GetSystemMenu(window, FALSE)));
    EXPECT_EQ(got[1].lParam, MAKELPARAM(0, TRUE));
    EXPECT_EQ(got[2].message, UINT(WM_SYSCOMMAND));
    EXPECT_EQ(got[2].wParam, MAKEWPARAM(SC_CLOSE, 1));
    DestroyAcceleratorTable(table);
}

TEST(Accelerators, KeyNamesForAcceleratorTexts)
{
    struct Case {
        UINT vk;
        const char* name;
    } cases[] = {
        {VK_CONTROL, "Ctrl"}, {VK_SHIFT, "Shift"},      {VK_MENU, "Alt"},        {VK_F5, "F5"},
        {VK_F12, "F12"},      {VK_PRIOR, "Page Up"},    {VK_NEXT, "Page Down"},  {VK_HOME, "Home"},
        {VK_END, "End"},      {VK_INSERT, "Insert"},    {VK_DELETE, "Delete"},   {VK_LEFT, "Left"},
        {VK_RIGHT, "Right"},  {VK_UP, "Up"},            {VK_DOWN, "Down"},       {VK_BACK, "Backspace"},
        {VK_TAB, "Tab"},      {VK_RETURN, "Enter"},     {VK_ESCAPE, "Esc"},      {VK_SPACE, "Space"},
        {VK_ADD, "Num +"},    {VK_SUBTRACT, "Num -"},   {'A', "A"},              {'7', "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyName(c.vk), c.name) << c.vk;

    // The keypad twin of an extended key, without the extended bit.
    char name[50];
    GetKeyNameText(LONG(MapVirtualKey(VK_INSERT, MAPVK_VK_TO_VSC) << 16), name, sizeof name);
    EXPECT_STREQ(name, "Num 0");

    EXPECT_EQ(MapVirtualKeyEx(VK_INSERT, MAPVK_VK_TO_VSC_EX, nullptr), 0xE052u);
    EXPECT_EQ(MapVirtualKeyEx('A', MAPVK_VK_TO_VSC_EX, nullptr), 0x1Eu);
    EXPECT_EQ(MapVirtualKeyEx(0xE01D, MAPVK_VSC_TO_VK_EX, nullptr), UINT(VK_RCONTROL));
    EXPECT_EQ(MapVirtualKeyEx(0x1E, MAPVK_VSC_TO_VK, nullptr), UINT('A'));
    EXPECT_EQ(MapVirtualKeyEx(VK_OEM_2, MAPVK_VK_TO_CHAR, nullptr), UINT('/'));
}
