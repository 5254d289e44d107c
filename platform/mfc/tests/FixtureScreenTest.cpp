// The notes on a real X display: an Xvfb server of the test's own, the
// notes program (platform-mfc-notes) on it through Qt's xcb platform, and
// xdotool pressing keys and clicking as a person would: an accelerator, a
// dialog, Save, then File Exit. Skipped where Xvfb or xdotool is not
// installed; every wait is bounded, and the server and the program are
// stopped whatever happens.
#include "MfcTest.h"
#include "NotesDoc.h"

#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifndef NOTES_PROGRAM
#error "NOTES_PROGRAM names the notes program"
#endif

namespace {

class NotesOnScreen : public mfctest::MfcTest {};

} // namespace

TEST_F(NotesOnScreen, XdotoolEditsSavesAndQuitsTheNotesOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";

    // The notes the program opens, written by the document class itself.
    testsupport::TempDir dir;
    const std::string path = dir.file("screen.notes");
    {
        CNotesDoc notes;
        ASSERT_TRUE(notes.OnNewDocument());
        notes.AddLine("First");
        ASSERT_TRUE(notes.OnSaveDocument(path.c_str()));
    }

    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";

    const std::string shot = "notes-on-screen.png";
    ::unlink(shot.c_str());
    win::testing::ChildProcess program(
        {NOTES_PROGRAM, path}, x.programEnvironment({"NOTES_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    long viewX = 0, viewY = 0;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "view") {
                long l, t, r, b;
                in >> l >> t >> r >> b;
                viewX = (l + r) / 2;
                viewY = (t + b) / 2;
            }
        });
    ASSERT_TRUE(ready) << "the notes did not come up on " << x.display();

    // A pause after each, time for the program to handle what the server delivered.
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    EXPECT_TRUE(x.moveTo(viewX, viewY, 250));
    tool({"click", "1"});
    tool({"key", "ctrl+l"});  // Edit, Add Line
    tool({"key", "F7"});      // Tools, Page Settings: the heading selected
    tool({"type", "--delay", "40", "Typed on screen"});
    tool({"key", "Return"});
    tool({"key", "ctrl+s"});  // saved under its own name, no dialog
    tool({"key", "alt+f"});
    tool({"key", "x"});       // File, Exit

    std::string title;
    while (program.readLine(line, 15000))
        if (line.rfind("title ", 0) == 0)
            title = line.substr(6);
    EXPECT_EQ(program.wait(5000), 0);
    EXPECT_EQ(title, "screen.notes - Notes");
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the notes on screen";

    CNotesDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(path.c_str()));
    EXPECT_EQ(saved.Layout().heading, "Typed on screen");
    ASSERT_EQ(saved.Lines().GetSize(), 2);
    EXPECT_EQ(saved.Lines()[0], "First");
    EXPECT_EQ(saved.Lines()[1], "Line 2");
}
