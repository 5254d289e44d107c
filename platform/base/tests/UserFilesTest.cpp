#include "base/UserFiles.h"

#include "testsupport/TestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using basetest::readFile;

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

int modeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

int writeAtomically(const std::string& path, const std::string& text, AtomicPlacement placement,
                    void (*halfway)() = nullptr)
{
    return WriteFileAtomically(path, text.data(), text.size(), placement, halfway);
}

// Set by the halfway hook: what a reader would find while a save is under way.
std::string g_file;
std::string g_seenOld, g_seenTemp;
void lookHalfway()
{
    g_seenOld = readFile(g_file);
    g_seenTemp = readFile(g_file + ".tmp");
}

} // namespace

TEST(WriteFileAtomically, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    testsupport::TempDir dir;
    g_file = dir.file("settings.txt");
    ASSERT_EQ(writeAtomically(g_file, "old text", AtomicPlacement::Replace), 0);
    ASSERT_EQ(writeAtomically(g_file, "the new text", AtomicPlacement::Replace, lookHalfway), 0);

    EXPECT_EQ(g_seenOld, "old text");
    EXPECT_EQ(g_seenTemp, "the ne");
    EXPECT_EQ(readFile(g_file), "the new text");
    EXPECT_EQ(modeOf(g_file), 0600);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.txt"});
}

TEST(WriteFileAtomically, KeepExistingLeavesAnotherWritersFileAlone)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("catalog.key");
    ASSERT_EQ(writeAtomically(file, "first", AtomicPlacement::KeepExisting), 0);
    EXPECT_EQ(modeOf(file), 0600);

    EXPECT_EQ(writeAtomically(file, "second", AtomicPlacement::KeepExisting), EEXIST);
    EXPECT_EQ(readFile(file), "first");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"catalog.key"});
}

TEST(WriteFileAtomically, AFolderThatIsNotThereGivesItsErrorAndWritesNothing)
{
    testsupport::TempDir dir;
    for (AtomicPlacement placement : {AtomicPlacement::Replace, AtomicPlacement::KeepExisting}) {
        EXPECT_EQ(writeAtomically(dir.file("missing/file"), "text", placement), ENOENT);
        EXPECT_TRUE(namesIn(dir.path()).empty());
    }
}

TEST(UserFolders, SettingsFolderFollowsAnAbsoluteXdgConfigHomeOnly)
{
    const char* oldConfig = getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    const std::string home = UserHomeFolder();
    ASSERT_FALSE(home.empty());

    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(UserSettingsFolder(), "/srv/config/ostrel");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(UserSettingsFolder(), home + "/.config/ostrel");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserSettingsFolder(), home + "/.config/ostrel");

    if (oldConfig)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(UserFolders, MakeFolderPathMakesPrivateFoldersAndRefusesAFile)
{
    testsupport::TempDir dir;
    const std::string nested = dir.file("a/b/c");
    EXPECT_TRUE(MakeFolderPath(nested));
    EXPECT_EQ(modeOf(dir.file("a")), 0700);
    EXPECT_EQ(modeOf(nested), 0700);
    EXPECT_TRUE(MakeFolderPath(nested));

    ASSERT_EQ(writeAtomically(dir.file("plain"), "x", AtomicPlacement::Replace), 0);
    EXPECT_FALSE(MakeFolderPath(dir.file("plain")));
    EXPECT_FALSE(MakeFolderPath(dir.file("plain/below")));
}
