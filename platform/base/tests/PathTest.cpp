#include "base/Path.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void touch(const std::string& path) { std::ofstream(path) << "x"; }
} // namespace

TEST(NativePath, FindsMixedCaseFoldersAndFiles)
{
    testsupport::TempDir dir;
    const std::string root = dir.path();
    mkdir((root + "/Data").c_str(), 0755);
    mkdir((root + "/Data/Sub Folder").c_str(), 0755);
    touch(root + "/Data/Catalog.ddb");
    touch(root + "/Data/Sub Folder/orders.DBF");
    // Two names that differ only in case: the exact one wins, else the first
    // in byte order.
    touch(root + "/Data/README");
    touch(root + "/Data/Readme");
    mkdir((root + "/\xC3\x9C" "bersicht").c_str(), 0755);  // "Übersicht"

    struct Case {
        std::string in, out;
    } cases[] = {
        {root + "\\DATA\\catalog.DDB", root + "/Data/Catalog.ddb"},
        {root + "/data/sub folder/ORDERS.dbf", root + "/Data/Sub Folder/orders.DBF"},
        {root + "\\data\\Readme", root + "/Data/Readme"},
        {root + "\\data\\readme", root + "/Data/README"},
        // Missing components stay as written: the first below a folder that
        // exists, and everything below a missing folder.
        {root + "\\DATA\\New File.txt", root + "/Data/New File.txt"},
        {root + "\\Missing\\DATA\\x", root + "/Missing/DATA/x"},
        // Separators: runs become one, a trailing one stays.
        {root + "\\\\data//", root + "/Data/"},
        {root + "\\\xC3\x9C" "BERSICHT", root + "/\xC3\x9C" "bersicht"},
        {root + "/./DATA/../data", root + "/./Data/../Data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativePath(c.in.c_str()).str(), c.out) << c.in;
}

TEST(NativePath, DropsTheDriveAndResolvesRelativeToTheCurrentFolder)
{
    testsupport::TempDir dir;
    mkdir((dir.path() + "/Reports").c_str(), 0755);
    char* old = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    EXPECT_EQ(NativePath("REPORTS\\Q1.txt"), "Reports/Q1.txt");
    EXPECT_EQ(NativePath("c:REPORTS"), "Reports");
    EXPECT_EQ(NativePath("C:\\"), "/");
    EXPECT_EQ(NativePath(""), "");
    EXPECT_EQ(NativePath(nullptr), "");
    EXPECT_EQ(chdir(old), 0);
    free(old);
}

TEST(PathMatchesPattern, WindowsWildcardsWithoutCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        BOOL match;
    } cases[] = {
        {"orders.dbf", "*.DBF", TRUE},
        {"ORDERS.DBF", "*.dbf", TRUE},
        {"orders.dbf.bak", "*.dbf", FALSE},
        {"a.b.c", "*.c", TRUE},
        {"orders", "*.*", TRUE},       // no dot, still found
        {"orders", "orders.*", TRUE},
        {"orders", "*.dbf", FALSE},
        {"abc", "a?c", TRUE},
        {"ac", "a?c", FALSE},
        {"\xC3\xA9.txt", "?.txt", TRUE},  // '?' is a character, not a byte
        {"\xC3\x9C" "bersicht", "\xC3\xBC" "*", TRUE},
        {"aXbXc", "*b*c", TRUE},
        {"abcabd", "*abd", TRUE},
        {"anything", "*", TRUE},
        {"", "*", TRUE},
        {"anything", "", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathMatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(PathHelpers, SplitAndJoin)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"a/b/c.txt", "a/b", "c.txt"},
        {"DATA\\catalog.ddb", "DATA", "catalog.ddb"},
        {"c.txt", "", "c.txt"},
        {"/c.txt", "/", "c.txt"},
        {"a//b", "a", "b"},
        {"a/b/", "a/b", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
    }
    EXPECT_EQ(PathJoin("a", "b"), "a/b");
    EXPECT_EQ(PathJoin("a/", "/b"), "a/b");
    EXPECT_EQ(PathJoin("/", "b"), "/b");
    EXPECT_EQ(PathJoin("", "b"), "b");
    EXPECT_EQ(PathAbsolute("/a/./b/../c/"), "/a/c");
    EXPECT_EQ(PathAbsolute("/../x"), "/x");
    char* cwd = getcwd(nullptr, 0);
    EXPECT_EQ(PathAbsolute("x/../y"), PathJoin(cwd, "y"));
    free(cwd);
}
