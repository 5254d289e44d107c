// The text import wizard walked to Finish on an X server with xdotool, as
// a person clicks and types.
#include "TransferIds.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

using win::testing::ScreenRect;

TEST(TextWizardOnScreen, XdotoolWalksTheWizardToFinish)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    testsupport::TempDir dir;
    const std::string file = dir.file("people.csv");
    testsupport::writeFile(file, "id;name;born\n1;\"Smith; John\";2001-02-03\n2;Grüße;2024-12-31\n");
    const std::string shots = OSTREL_SCREEN_SHOTS;
    ::mkdir(shots.c_str(), 0755);

    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({TEXT_WIZARD_DEMO},
                                       x.programEnvironment({"WIZARD_SHOTS=" + shots, "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::map<int, ScreenRect> controls;
    int page = -1;
    auto next = [&] {
        controls.clear();
        return win::testing::readControlsUntilReady(program, controls, 30000,
                                                    [&](const std::string& word, std::istringstream& rest) {
                                                        if (word == "page")
                                                            rest >> page;
                                                    });
    };
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 300)) << args[0]; };
    auto click = [&](int id) {
        ASSERT_TRUE(controls.count(id)) << "no control " << id << " on page " << page;
        const ScreenRect& r = controls[id];
        tool({"mousemove", "--sync", std::to_string(r.cx()), std::to_string(r.cy())});
        tool({"click", "1"});
    };
    const int kNext = 0x3024, kFinish = 0x3025;

    ASSERT_TRUE(next());
    ASSERT_EQ(page, 0);
    click(IDC_TEXT_FILENAME);
    tool({"type", "--delay", "20", file});
    click(kNext);

    ASSERT_TRUE(next());
    ASSERT_EQ(page, 1);
    click(IDC_TEXT_FIRSTROW);
    click(kNext);

    ASSERT_TRUE(next());
    ASSERT_EQ(page, 2);
    click(IDC_TEXT_QUALIFIER);   // the list drops down: the first entry is the double quote
    tool({"key", "Home"});
    tool({"key", "Return"});
    click(kNext);

    ASSERT_TRUE(next());
    ASSERT_EQ(page, 3);
    click(IDC_FIELD_AUTOMAP);
    ASSERT_TRUE(next());          // the grid filled
    ASSERT_EQ(page, 3);
    click(kNext);

    ASSERT_TRUE(next());
    ASSERT_EQ(page, 4);
    click(IDC_TARGET_DATABASE);
    tool({"type", "--delay", "20", "shop"});
    click(IDC_TARGET_TABLE);
    tool({"type", "--delay", "20", "people"});
    click(kFinish);

    std::string line;
    std::vector<std::string> result;
    while (program.readLine(line, 15000))
        result.push_back(line);
    EXPECT_EQ(program.wait(5000), 0);
    const std::vector<std::string> expected = {"result 12325", "options 25061", "field id 3", "field name 5",
                                               "field born 1", "table shop.people"};
    EXPECT_EQ(result, expected);
}
