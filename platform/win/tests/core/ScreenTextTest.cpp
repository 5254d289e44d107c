// Typing into an edit field on a real X server (Xvfb, xdotool): keyboard
// layouts with AltGr and dead keys, the compose key, text an input method
// commits, characters outside the keymap, and held keys. Runs only where
// Xvfb and xdotool are installed; every wait is bounded.
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using win::testing::ChildProcess;
using win::testing::XvfbServer;

// The text sample on a server of its own, the field clicked into focus.
struct TextSample {
    explicit TextSample(const std::vector<std::string>& env = {}, const std::string& screen = "1024x768x24")
        : x(screen)
    {
        if (!x.running())
            return;
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{OSTREL_SCREEN_TEXT_SAMPLE, "screen-text.png", "screen-text-xvfb.png"},
            x.programEnvironment(env), true);
        std::string line;
        if (!program->readLineStartingWith("ready", line, 15000))
            return;
        if (std::sscanf(line.c_str(), "ready %d %d %d %d %d", &fieldX, &fieldY, &dpi, &width, &height) != 5)
            return;
        ready = x.xdotool({"mousemove", std::to_string(fieldX + 20), std::to_string(fieldY + 8), "click", "1"}, 200);
    }

    // The lines the field reported up to its text (F5), and the text.
    std::vector<std::string> linesUntilText(std::string& text)
    {
        std::vector<std::string> lines;
        x.xdotool({"key", "F5"});
        std::string line;
        while (program->readLine(line, 10000)) {
            if (line.rfind("text ", 0) == 0) {
                text = line.substr(5);
                break;
            }
            // F5 itself (its release comes after the text it asked for).
            if (line != "down 116 1 0" && line != "up 116")
                lines.push_back(line);
        }
        return lines;
    }

    // Presses F9: whether the input method is told where the caret is.
    void expectCaretTold()
    {
        ASSERT_TRUE(x.xdotool({"key", "F9"}));
        std::string line;
        ASSERT_TRUE(program->readLineStartingWith("caret", line, 5000));
        int cx = 0, cy = 0, tx = 0, ty = 0;
        char told[16] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "caret %d %d %15s %d %d", &cx, &cy, told, &tx, &ty), 5) << line;
        EXPECT_STREQ(told, "told") << line;
        EXPECT_NEAR(tx, cx, 1) << line;
        EXPECT_NEAR(ty, cy, 1) << line;
        EXPECT_GT(cx, fieldX) << line;  // past the text typed
    }

    std::string text()
    {
        std::string t;
        linesUntilText(t);
        return t;
    }

    // A keymap of the desktop, set while the program runs (as a user
    // switches layouts); it follows at once.
    bool layout(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{"setxkbmap"};
        argv.insert(argv.end(), args.begin(), args.end());
        bool ok = x.client(argv);
        x.xdotool({"sleep", "0.3"});
        return ok;
    }

    XvfbServer x;
    std::unique_ptr<ChildProcess> program;
    bool ready = false;
    int fieldX = 0, fieldY = 0, dpi = 0, width = 0, height = 0;
};

bool CanRun()
{
    return XvfbServer::available() && !win::testing::findProgram("setxkbmap").empty();
}

} // namespace

TEST(ScreenText, AccentedGermanCyrillicAndComposedTextReachTheField)
{
    if (!CanRun())
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    TextSample s;
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    ASSERT_TRUE(s.layout({"us", "-variant", "intl", "-option", "compose:menu"}));

    // Dead keys of the layout: ' then e, " then u, ' then space (key codes:
    // 48 the apostrophe key, 26 E, 30 U, 65 space).
    ASSERT_TRUE(s.x.xdotool({"key", "--delay", "40", "48", "26", "shift+48", "30", "48", "65"}));
    std::vector<std::string> lines;
    std::string text;
    lines = s.linesUntilText(text);
    EXPECT_EQ(text, "\xC3\xA9\xC3\xBC'");
    // The composed character is typed as text (one WM_CHAR per byte); the
    // dead key and the key the composition took give no key messages.
    std::vector<std::string> firstChar(lines.begin(), lines.begin() + std::min<size_t>(4, lines.size()));
    EXPECT_EQ(firstChar, (std::vector<std::string>{"down 231 1 0", "char 195", "char 169", "up 231"}));

    // The compose key: Multi_key o c, Multi_key " a.
    ASSERT_TRUE(s.x.xdotool({"key", "--delay", "40", "Multi_key", "o", "c", "Multi_key", "quotedbl", "a"}));
    EXPECT_EQ(s.text(), "\xC3\xA9\xC3\xBC'\xC2\xA9\xC3\xA4");

    // Characters the keymap does not hold at all (xdotool maps them to a
    // spare key for the moment): German and Cyrillic.
    ASSERT_TRUE(s.x.xdotool({"type", "--delay", "80", " \xC3\xBC \xC3\x9F \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}));
    EXPECT_EQ(s.text(), "\xC3\xA9\xC3\xBC'\xC2\xA9\xC3\xA4 \xC3\xBC \xC3\x9F \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");

    // The candidate window of an input method goes beside the caret.
    s.expectCaretTold();

    // A screenshot of the field with its text, for a person to look at.
    ASSERT_TRUE(s.x.xdotool({"key", "F7"}));
    std::string saved;
    EXPECT_TRUE(s.program->readLineStartingWith("saved", saved, 5000));

    ASSERT_TRUE(s.x.xdotool({"key", "Escape"}));
    EXPECT_TRUE(s.program->readLineStartingWith("bye", saved, 5000));
}

TEST(ScreenText, AltGrTypesCharactersAndIsNoMenuKey)
{
    if (!CanRun())
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    TextSample s;
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    ASSERT_TRUE(s.layout({"de"}));

    // Right Alt is AltGr on the German layout: Q, 7, 0 and E give @ { } €.
    // Key codes name the keys by place (108 right Alt, 24 Q, 16 7, 19 0, 26 E).
    ASSERT_TRUE(s.x.xdotool({"keydown", "108", "key", "--delay", "40", "24", "16", "19", "26", "keyup", "108"}));
    std::string text;
    std::vector<std::string> lines = s.linesUntilText(text);
    EXPECT_EQ(text, "@{}\xE2\x82\xAC");
    // AltGr holds Ctrl and Alt as on Windows, so every key is WM_KEYDOWN
    // with WM_CHAR, named by its own key; no WM_SYSKEYDOWN, no menu.
    std::vector<std::string> expected{"down 17 1 0", "down 18 1 0",
                                      "down 81 1 0", "char 64", "up 81",
                                      "down 55 1 0", "char 123", "up 55",
                                      "down 48 1 0", "char 125", "up 48",
                                      "down 69 1 0", "char 226", "char 130", "char 172", "up 69",
                                      "up 18", "up 17"};
    EXPECT_EQ(lines, expected);

    // The German layout's own letters: Z and Y change places, ß and ü have keys.
    ASSERT_TRUE(s.x.xdotool({"key", "--delay", "40", "29", "52", "20", "34"}));
    EXPECT_EQ(s.text(), "@{}\xE2\x82\xAC" "zy\xC3\x9F\xC3\xBC");

    // The left Alt stays Alt: Alt+Q is a system key.
    ASSERT_TRUE(s.x.xdotool({"keydown", "64", "key", "24", "keyup", "64"}));
    lines = s.linesUntilText(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "sysdown 18 1 0");
    EXPECT_EQ(lines[1], "sysdown 81 1 0");
}

TEST(ScreenText, AHeldKeyRepeatsItsKeyDown)
{
    if (!CanRun())
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    TextSample s;
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    ASSERT_TRUE(s.x.xdotool({"keydown", "a", "sleep", "1.2", "keyup", "a"}));
    std::string text;
    std::vector<std::string> lines = s.linesUntilText(text);
    ASSERT_GE(lines.size(), 6u) << "the server's auto-repeat did not run";
    // First press, then repeats with the previous-state bit; one release at
    // the end, none between.
    EXPECT_EQ(lines[0], "down 65 1 0");
    EXPECT_EQ(lines[1], "char 97");
    int repeats = 0, ups = 0;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] == "down 65 1 1")
            ++repeats;
        else if (lines[i] == "up 65")
            ++ups;
        else
            EXPECT_EQ(lines[i], "char 97") << "line " << i;
    }
    EXPECT_GE(repeats, 2);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(lines.back(), "up 65");
    EXPECT_EQ(text, std::string(static_cast<size_t>(repeats + 1), 'a'));
}

#ifdef OSTREL_SCREEN_CLIPBOARD_MANAGER
TEST(ScreenText, TheClipboardOutlivesTheProgramWithLfLineEnds)
{
    if (!CanRun())
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    TextSample s;
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    ChildProcess manager({OSTREL_SCREEN_CLIPBOARD_MANAGER}, {"DISPLAY=" + s.x.display()}, true);
    std::string line;
    ASSERT_TRUE(manager.readLineStartingWith("managing", line, 5000));

    ASSERT_TRUE(s.x.xdotool({"type", "--delay", "30", "select 1"}));
    ASSERT_TRUE(s.x.xdotool({"key", "F8"}));
    ASSERT_TRUE(s.program->readLineStartingWith("copied", line, 5000));
    // As the program ends, the manager is handed the text, CR LF as LF.
    ASSERT_TRUE(s.x.xdotool({"key", "Escape"}));
    ASSERT_TRUE(manager.readLineStartingWith("saved", line, 10000)) << "nothing was handed over";
    EXPECT_EQ(line, "saved select 1\\nsecond line");
    EXPECT_TRUE(s.program->readLineStartingWith("bye 0", line, 5000));
    EXPECT_EQ(s.program->wait(10000), 0) << "the program did not end cleanly after the hand-over";
}
#endif

TEST(ScreenText, TheDesktopGetsTheTitleIconAndSizeLimits)
{
    if (!CanRun() || win::testing::findProgram("xprop").empty())
        GTEST_SKIP() << "Xvfb, xdotool, setxkbmap or xprop is not installed";
    TextSample s;
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    // Found by the title CreateWindowEx gave: nothing set it since.
    std::string id;
    ASSERT_TRUE(s.x.client({"xdotool", "search", "--name", "Ostrel \xE2\x80\x94 Text"}, &id)) << "no window of that name";
    id = id.substr(0, id.find('\n'));
    ASSERT_FALSE(id.empty());

    std::string props;
    ASSERT_TRUE(s.x.client({"xprop", "-id", id, "_NET_WM_NAME", "WM_NORMAL_HINTS", "_NET_WM_ICON"}, &props));
    EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"Ostrel \xE2\x80\x94 Text\""), std::string::npos) << props;
    // WM_GETMINMAXINFO's track sizes.
    EXPECT_NE(props.find("minimum size: 320 by 200"), std::string::npos) << props;
    EXPECT_NE(props.find("maximum size: 900 by 700"), std::string::npos) << props;
    // The class icon, as the taskbar shows it.
    EXPECT_NE(props.find("_NET_WM_ICON(CARDINAL) = "), std::string::npos) << props.substr(0, 400);
    EXPECT_NE(props.find("Icon (32 x 32)"), std::string::npos) << props.substr(0, 400);

    // Sized below its minimum from outside, it keeps the minimum.
    ASSERT_TRUE(s.x.xdotool({"windowsize", id, "100", "50"}, 300));
    ASSERT_TRUE(s.x.xdotool({"key", "F6"}));
    std::string size;
    ASSERT_TRUE(s.program->readLineStartingWith("size", size, 5000));
    EXPECT_EQ(size, "size 320 200");
    std::string geometry;
    ASSERT_TRUE(s.x.client({"xdotool", "getwindowgeometry", id}, &geometry));
    EXPECT_NE(geometry.find("Geometry: 320x200"), std::string::npos) << geometry;
}

TEST(ScreenText, AScaledDesktopGivesTwiceTheResolutionWithInputInDevicePixels)
{
    if (!CanRun())
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    // The desktop scales by two (as a 2x screen's settings make Qt do).
    TextSample s({"QT_SCALE_FACTOR=2"});
    ASSERT_TRUE(s.ready) << "the text sample did not come up";
    EXPECT_EQ(s.dpi, 192);
    // The window is as large on the screen as the program made it, pixel
    // for pixel: the X window has the size of the window's rectangle.
    std::string id, geometry;
    ASSERT_TRUE(s.x.client({"xdotool", "search", "--name", "Ostrel"}, &id));
    id = id.substr(0, id.find('\n'));
    ASSERT_TRUE(s.x.client({"xdotool", "getwindowgeometry", id}, &geometry));
    EXPECT_NE(geometry.find("Geometry: " + std::to_string(s.width) + "x" + std::to_string(s.height)),
              std::string::npos)
        << geometry;
    EXPECT_NE(geometry.find("Position: 100,100"), std::string::npos) << geometry;
    ASSERT_TRUE(s.x.xdotool({"type", "--delay", "30", "Scaled"}));
    EXPECT_EQ(s.text(), "Scaled");
    s.expectCaretTold();
    // Sizes the window manager is told are in its own measure, halved.
    std::string props;
    if (s.x.client({"xprop", "-id", id, "WM_NORMAL_HINTS"}, &props)) {
        EXPECT_NE(props.find("minimum size: 320 by 200"), std::string::npos) << props;
    }
    ASSERT_TRUE(s.x.xdotool({"key", "F7"}));
    std::string saved;
    EXPECT_TRUE(s.program->readLineStartingWith("saved", saved, 5000));

    // Clicks arrive where they were made, in device pixels (the client
    // edge is twice as wide too).
    ChildProcess sample({OSTREL_SCREEN_SAMPLE, "screen-sample-2x.png"}, s.x.programEnvironment({"QT_SCALE_FACTOR=2"}),
                        true);
    std::string ready;
    ASSERT_TRUE(sample.readLineStartingWith("ready", ready, 10000));
    int px = 0, py = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d", &px, &py), 2);
    const int edge = 4;
    for (int dx : {42, 101, 163}) {
        ASSERT_TRUE(s.x.xdotool({"mousemove", std::to_string(px + dx), std::to_string(py + 23), "click", "1"}, 200));
        std::string click;
        ASSERT_TRUE(sample.readLineStartingWith("click", click, 5000));
        EXPECT_EQ(click, "click " + std::to_string(dx - edge) + " " + std::to_string(23 - edge));
    }
}
