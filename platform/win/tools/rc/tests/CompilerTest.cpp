// The resource compiler run as the build runs it, on scripts written here:
// its error messages (file, line, reason), its dependency file and its
// definitions from the command line.
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct Outcome {
    int status;
    std::string messages;
};

class Compiler : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name), std::ios::binary) << text; }

    std::string read(const std::string& name)
    {
        std::ifstream in(dir.file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    Outcome compile(const std::string& script, const std::string& options = "")
    {
        std::string command = "cd '" + dir.path() + "' && '" OSTREL_RC_PROGRAM "' -o out.cpp " + options + " " + script +
                              " 2>&1; echo \"exit=$?\"";
        std::string output = testsupport::capture(command);
        size_t at = output.rfind("exit=");
        return {atoi(output.c_str() + at + 5), output.substr(0, at)};
    }
};

} // namespace

TEST_F(Compiler, ErrorsNameTheFileAndTheLine)
{
    write("images.h", "#define IDB_X 5\n#if 1\n");  // #if left open in a header
    write("broken.rc2", "// included script\n1 MENU BEGIN MENUITEM \"x\" 5 END\n");
    write("notbmp.txt", "plain text");
    write("icon.cur", std::string("\0\0\2\0\0\0", 6));

    struct Case {
        const char* script;
        const char* message;  // expected after "x.rc:"
    } cases[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n",
         "x.rc:3: error: a control statement (LTEXT, PUSHBUTTON, EDITTEXT, CONTROL...) or END expected (found 'BUTTONX')"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOTHING\nBEGIN\nEND\n",
         "x.rc:2: error: undefined symbol 'WS_NOTHING'"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "x.rc:3: error: END missing at the end of the script"},
        {"\n#if 1\n1 RCDATA BEGIN 1 END\n", "x.rc:2: error: #if without #endif"},
        {"#else\n", "x.rc:1: error: #else without #if"},
        {"1 RCDATA\nBEGIN\n \"open\nEND\n", "x.rc:3: error: string not closed at the end of the line"},
        {"\n\n1 BITMAP \"nope.bmp\"\n", "x.rc:3: error: cannot find the file 'nope.bmp'"},
        {"1 RCDATA BEGIN 1 END\n\n1 RCDATA BEGIN 2 END\n", "x.rc:3: error: RCDATA 1 is defined twice (first at x.rc:1)"},
        {"#include \"missing.h\"\n", "x.rc:1: error: cannot find the included file 'missing.h'"},
        {"1 MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n  END\nEND\n", "x.rc:3: error: empty menus are not allowed"},
        {"1 VERSIONINFO\n", "x.rc:1: error: VERSIONINFO resources are not supported"},
        {"1 RCDATA BEGIN 12abc END\n", "x.rc:1: error: malformed number '12abc'"},
        {"#include \"broken.rc2\"\n", "broken.rc2:2: error: ',' expected between the item's text and its command id"},
        {"#include \"images.h\"\n", "images.h:2: error: #if without #endif at the end of the file"},
        {"\n#error no resources for this platform\n", "x.rc:2: error: #error no resources for this platform"},
        {"1 DIALOG 0, 0, 10, 10, 77\nBEGIN\nEND\n", "x.rc:1: error: a help id is only allowed in DIALOGEX"},
        {"1 BITMAP \"notbmp.txt\"\n", "x.rc:1: error: 'notbmp.txt' is neither a BMP nor a PNG file"},
        {"1 ICON \"icon.cur\"\n", "x.rc:1: error: 'icon.cur' is a cursor file, not an icon file"},
        {"1 ACCELERATORS\nBEGIN\n  \"^1\", 5\nEND\n", "x.rc:3: error: \"^1\" is no control character"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", "x.rc:4: error: string 1 is defined twice (first at x.rc:3)"},
        {"#define F(a) a\n1 RCDATA BEGIN F(1, 2) END\n", "x.rc:2: error: macro 'F' takes 1 arguments, not 2"},
        {"1 RCDATA BEGIN \"\\q\" END\n", "x.rc:1: error: unknown escape sequence '\\q'"},
        {"1 DIALOGEX 0, 0, 10, 10\nFONT 8\nBEGIN\nEND\n", "x.rc:3: error: ',' expected after the point size"},
        {"#pragma once\n#bogus\n", "x.rc:2: error: unknown preprocessor directive '#bogus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        write("x.rc", c.script);
        write("out.cpp", "stale");
        Outcome r = compile("x.rc");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
        EXPECT_NE(access(dir.file("out.cpp").c_str(), F_OK), 0) << "a failed compile leaves no output";
    }
}

TEST_F(Compiler, TheDependencyFileListsEveryFileRead)
{
    write("ids.h", "#define IDB_LOGO 7\n");
    std::ofstream(dir.file("logo.png"), std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
    write("deps.rc", "#include \"ids.h\"\nIDB_LOGO BITMAP \"logo.png\"\n");
    Outcome r = compile("deps.rc", "--depfile deps.d");
    ASSERT_EQ(r.status, 0) << r.messages;
    std::string deps = read("deps.d");
    EXPECT_EQ(deps.rfind("out.cpp:", 0), 0u) << deps;
    char real[4096];
    ASSERT_NE(realpath(dir.path().c_str(), real), nullptr);
    for (const char* f : {"deps.rc", "ids.h", "logo.png"})
        EXPECT_NE(deps.find(std::string(real) + "/" + f), std::string::npos) << f << " missing in\n" << deps;
}

TEST_F(Compiler, DefinitionsAndIncludeFoldersComeFromTheCommandLine)
{
    ASSERT_EQ(testsupport::run("mkdir -p '" + dir.file("include") + "'"), 0);
    // A header of the program: C++ the compiler reads past, macros it uses.
    write("include/shared.h",
          "#pragma once\n"
          "#include <cstddef>\n"
          "#define SHARED_ID 42\n"
          "#define TRACE(...) ((void)0)\n"
          "#define SUM(a, ...) (a __VA_ARGS__)\n"
          "struct Shared { int value; };\n"
          "inline int twice(int x) { return 2 * x; }\n");
    write("cmd.rc",
          "#include \"shared.h\"\n"
          "#include \"shared.h\"\n"
          "#ifdef FLAVOUR\n"
          "SHARED_ID RCDATA BEGIN FLAVOUR, SUM(0x60, + 1 + 2) END\n"
          "#endif\n");
    Outcome r = compile("cmd.rc", "-I include -DFLAVOUR=0x55");
    ASSERT_EQ(r.status, 0) << r.messages;
    std::string out = read("out.cpp");
    EXPECT_NE(out.find("MAKEINTRESOURCE(10), MAKEINTRESOURCE(42)"), std::string::npos) << out;
    EXPECT_NE(out.find("0x55, 0x00, 0x63, 0x00,"), std::string::npos) << out;

    // Usage errors are not script errors.
    EXPECT_EQ(compile("", "--no-such-option").status, 2);
}
