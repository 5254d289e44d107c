#include "base/Registry.h"
#include "base/String.h"

#include "testsupport/TestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using basetest::readFile;
using basetest::writeFile;

bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A literal's bytes with its terminator, embedded NULs included.
template <size_t N> std::string lit(const char (&text)[N]) { return std::string(text, N); }

const BYTE* bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

// Every test gets a registry of its own, in a fresh folder, as a new process
// would find it.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("OSTREL_REGISTRY_DIR", m_dir.path().c_str(), 1);
        RegistryReloadForTesting();
    }
    void TearDown() override
    {
        // Nothing may be left to save at exit into a folder that is gone.
        RegistrySetSaveHookForTesting(nullptr);
        RegFlushKey(HKEY_CURRENT_USER);
    }

    std::string file() const { return m_dir.file("registry.txt"); }

    HKEY create(const char* path, HKEY root = HKEY_CURRENT_USER)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS)
            << path;
        return key;
    }

    HKEY open(const char* path, HKEY root = HKEY_CURRENT_USER)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(root, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
        return key;
    }

    // The value's type and bytes, or type REG_NONE and "<missing>".
    static std::pair<DWORD, std::string> query(HKEY key, const std::string& name)
    {
        DWORD type = 0, size = 0;
        if (RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, "<missing>"};
        std::string data(size, '\0');
        EXPECT_EQ(RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size),
                  ERROR_SUCCESS);
        return {type, data};
    }

    static void setDword(HKEY key, const char* name, DWORD value)
    {
        EXPECT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
    }

    static DWORD getDword(HKEY key, const char* name)
    {
        DWORD value = 0, size = sizeof value, type = 0;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS)
            << name;
        EXPECT_EQ(type, DWORD(REG_DWORD));
        return value;
    }

    testsupport::TempDir m_dir;
};

struct StoredValue {
    std::string name;
    DWORD type;
    std::string data;
};

std::vector<StoredValue> everyKindOfValue()
{
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += char(i);
    std::string large(1 << 20, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = char(i * 7919 % 251);
    DWORD dword = 0xFFFFFFFFu;
    ULONGLONG qword = 0xFEDCBA9876543210ull;
    return {
        {"Plain", REG_SZ, lit("text")},
        {"", REG_SZ, lit("the default value")},
        {"Empty", REG_SZ, lit("")},
        {"Awkward", REG_SZ, lit("say \"hi\"\nC:\\dir\\file\ttab\r\x01\x7f end")},
        {"Inner NUL", REG_SZ, lit("before\0after")},
        {"Non-ASCII", REG_SZ, lit("Größe café 日本語 🙂")},
        {"Not UTF-8", REG_SZ, lit("\xff\xfe\xc3(\xe2\x82")},
        {"Expand", REG_EXPAND_SZ, lit("%HOME%\\data")},
        {"List", REG_MULTI_SZ, lit("one\0two\0")},
        {"Empty list", REG_MULTI_SZ, lit("")},
        {"Bytes", REG_BINARY, allBytes},
        {"No bytes", REG_BINARY, ""},
        {"Large", REG_BINARY, large},
        {"Large text", REG_SZ, std::string(100000, 'x') + '\0'},
        {"Dword", REG_DWORD, std::string(reinterpret_cast<const char*>(&dword), 4)},
        {"Qword", REG_QWORD, std::string(reinterpret_cast<const char*>(&qword), 8)},
        {"Short dword", REG_DWORD, std::string("\x01\x02\x03", 3)},
        {"None", REG_NONE, std::string("\x00\x01", 2)},
        {"Private type", 0x12345, "raw"},
        {"with \"quotes\"", REG_SZ, lit("q")},
        {"with\nnewline", REG_SZ, lit("n")},
        {"with\\backslash", REG_SZ, lit("b")},
        {"Ünïcödé name", REG_SZ, lit("u")},
        {"@", REG_SZ, lit("not the default")},
        {" spaced = name ", REG_SZ, lit("s")},
    };
}

} // namespace

TEST_F(Registry, EveryTypeAndNameSurvivesTheFile)
{
    // Key names with the characters the file's headers use themselves.
    const char* keyPath = "Software\\Ostrel Test\\[odd] %41 ключ \"q\"";
    HKEY key = create(keyPath);
    for (const StoredValue& v : everyKindOfValue())
        ASSERT_EQ(RegSetValueEx(key, v.name.c_str(), 0, v.type, bytes(v.data), DWORD(v.data.size())), ERROR_SUCCESS)
            << v.name;
    HKEY empty = create("Software\\Ostrel Test\\Empty key");
    ASSERT_EQ(RegCloseKey(empty), ERROR_SUCCESS);
    CString before = RegistryDumpText();
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    std::string text = readFile(file());
    EXPECT_EQ(text.rfind("# Ostrel registry 1\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Ostrel Test\\%5Bodd%5D %2541 ключ \"q\"]\n"),
              std::string::npos)
        << text.substr(0, 2000);
    EXPECT_NE(text.find("\n\"Plain\" = sz:\"text\"\n"), std::string::npos);
    EXPECT_NE(text.find("\n@ = sz:\"the default value\"\n"), std::string::npos);
    EXPECT_NE(text.find("\n\"Dword\" = dword:4294967295\n"), std::string::npos);
    EXPECT_NE(text.find("\n\"List\" = multi_sz:\"one\\0two\\0\"\n"), std::string::npos);
    EXPECT_NE(text.find("\n\"Non-ASCII\" = sz:\"Größe café 日本語 🙂\"\n"), std::string::npos);
    EXPECT_NE(text.find("\n\"Short dword\" = hex(4):010203\n"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Ostrel Test\\Empty key]"), std::string::npos);

    RegistryReloadForTesting();
    EXPECT_EQ(RegistryDumpText(), before);
    key = open(keyPath);
    for (const StoredValue& v : everyKindOfValue()) {
        auto [type, data] = query(key, v.name);
        EXPECT_EQ(type, v.type) << v.name;
        EXPECT_TRUE(data == v.data) << v.name << ": " << data.size() << " bytes, expected " << v.data.size();
    }
    RegCloseKey(key);
    RegCloseKey(open("Software\\Ostrel Test\\Empty key"));
}

TEST_F(Registry, QuerySizesFollowTheWindowsConventions)
{
    HKEY key = create("Software\\Sizes");
    ASSERT_EQ(RegSetValueEx(key, "Terminated", 0, REG_SZ, bytes("abc"), 4), ERROR_SUCCESS);
    // Set without its terminator, the string gets one: sizes always count it.
    ASSERT_EQ(RegSetValueEx(key, "Bare", 0, REG_SZ, bytes("abc"), 3), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Nothing", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);

    for (const char* name : {"Terminated", "Bare"}) {
        DWORD type = 0, size = 0;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, DWORD(REG_SZ));
        EXPECT_EQ(size, 4u) << name;

        char small[3] = {'#', '#', '#'};
        size = sizeof small;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
                  ERROR_MORE_DATA);
        EXPECT_EQ(size, 4u);

        char exact[4];
        size = sizeof exact;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(exact), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(size, 4u);
        EXPECT_STREQ(exact, "abc");
    }
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Nothing", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u);

    DWORD type = 99;
    EXPECT_EQ(RegQueryValueEx(key, "Terminated", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    BYTE buffer[8];
    EXPECT_EQ(RegQueryValueEx(key, "Terminated", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueEx(key, "Bad", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, NamesMatchWithoutCaseAndKeepTheirOwn)
{
    HKEY key = create("Software\\MixedCase\\Ärger");
    setDword(key, "Width", 1);
    setDword(key, "WIDTH", 2);  // the same value
    RegCloseKey(key);

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase\\ärger", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(getDword(key, "width"), 2u);
    char name[64];
    DWORD length = sizeof name;
    ASSERT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Width");
    EXPECT_EQ(RegEnumValue(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);

    HKEY parent = open("software\\MIXEDCASE");
    length = sizeof name;
    ASSERT_EQ(RegEnumKeyEx(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Ärger");
    EXPECT_EQ(length, strlen("Ärger"));
    RegCloseKey(parent);
}

TEST_F(Registry, SubkeysEnumerateAlphabeticallyAndValuesInCreationOrder)
{
    HKEY key = create("Software\\Order");
    for (const char* name : {"beta", "Gamma", "alpha", "Delta", "10", "9"})
        RegCloseKey(create(name, key));
    for (const char* name : {"zulu", "Alpha", "mike"})
        setDword(key, name, 0);

    std::vector<std::string> subkeys;
    char name[16];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        LSTATUS r = RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        subkeys.push_back(name);
    }
    EXPECT_EQ(subkeys, (std::vector<std::string>{"10", "9", "alpha", "beta", "Delta", "Gamma"}));

    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        values.push_back(name);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"zulu", "Alpha", "mike"}));

    // A buffer one character short, and the old-style call.
    DWORD length = 5;
    EXPECT_EQ(RegEnumKeyEx(key, 4, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKey(key, 4, name, 6), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Delta");
    EXPECT_EQ(RegEnumKey(key, 6, name, sizeof name), ERROR_NO_MORE_ITEMS);

    // The data of an enumerated value obeys the query conventions.
    DWORD type = 0, size = 2;
    length = sizeof name;
    BYTE data[4];
    EXPECT_EQ(RegEnumValue(key, 1, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);

    DWORD subkeyCount = 0, maxSubkey = 0, valueCount = 0, maxValueName = 0, maxValue = 0;
    FILETIME written = {};
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subkeyCount, &maxSubkey, nullptr, &valueCount,
                              &maxValueName, &maxValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeyCount, 6u);
    EXPECT_EQ(maxSubkey, 5u);
    EXPECT_EQ(valueCount, 3u);
    EXPECT_EQ(maxValueName, 5u);
    EXPECT_EQ(maxValue, 4u);
    EXPECT_NE(written.dwHighDateTime, 0u);
    RegCloseKey(key);
}

TEST_F(Registry, DeletingKeysFollowsTheNtRules)
{
    HKEY key = create("Software\\Doomed\\Child\\Grandchild");
    setDword(key, "v", 1);
    HKEY parent = open("Software\\Doomed");

    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Doomed"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(parent, "Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays
    EXPECT_EQ(RegDeleteKey(parent, "Child\\Grandchild"), ERROR_SUCCESS);

    // A handle on a deleted key fails every call but the close.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(key, "v", 0, REG_SZ, bytes("x"), 2), ERROR_KEY_DELETED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKey(key, "Sub", &sub), ERROR_KEY_DELETED);
    EXPECT_EQ(sub, nullptr);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);  // closed now
    EXPECT_EQ(RegQueryValueEx(reinterpret_cast<HKEY>(0x12345678), "v", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);

    // Recreating the name makes a new key; the old handle stays deleted.
    HKEY again = create("Child\\Grandchild", parent);
    EXPECT_EQ(query(again, "v").second, "<missing>");
    RegCloseKey(again);

    HKEY other = create("Software\\Doomed\\Other\\Deep");
    setDword(parent, "kept", 7);
    EXPECT_EQ(SHDeleteKey(parent, "Other"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(other, "x", 0, REG_DWORD, bytes("1234"), 4), ERROR_KEY_DELETED);
    RegCloseKey(other);
    EXPECT_EQ(getDword(parent, "kept"), 7u);

    // With no subkey, RegDeleteTree empties the key and keeps it.
    EXPECT_EQ(RegDeleteTree(parent, nullptr), ERROR_SUCCESS);
    DWORD subkeys = 1, values = 1;
    EXPECT_EQ(RegQueryInfoKey(parent, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                              nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(values, 0u);
    EXPECT_EQ(RegDeleteValue(parent, "kept"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);

    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Doomed"), ERROR_SUCCESS);
    RegFlushKey(HKEY_CURRENT_USER);
    RegistryReloadForTesting();
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Doomed", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(gone, nullptr);
}

TEST_F(Registry, CreateReportsWhetherTheKeyIsNew)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\A\\B\\C", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\A\\B\\C\\", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);
    RegCloseKey(open("Software\\A\\B", HKEY_LOCAL_MACHINE));  // the keys along the path exist

    // Each root is a tree of its own.
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\A", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\\\Twice", &other), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "\\Leading", &other), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\A", nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, AValueIsOnDiskOnceItsKeyIsClosed)
{
    HKEY key = create("Software\\Layout");
    RegCloseKey(key);
    key = open("Software\\Layout");
    setDword(key, "Pane", 3);
    EXPECT_EQ(readFile(file()).find("\"Pane\""), std::string::npos);  // written on close, not on every change
    HKEY reader = open("Software\\Layout");
    RegCloseKey(reader);  // nothing changed through this handle
    EXPECT_EQ(readFile(file()).find("\"Pane\""), std::string::npos);
    RegCloseKey(key);
    EXPECT_NE(readFile(file()).find("\"Pane\" = dword:3"), std::string::npos);

    // Through a predefined handle, RegFlushKey writes.
    setDword(HKEY_CURRENT_USER, "Top", 9);
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_NE(readFile(file()).find("[HKEY_CURRENT_USER]\n\"Top\" = dword:9"), std::string::npos);
}

TEST_F(Registry, HandlesStayValidAcrossAReload)
{
    HKEY key = create("Software\\Kept");
    setDword(key, "Saved", 1);
    RegFlushKey(key);
    setDword(key, "Unsaved", 2);
    HKEY volatileKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(key, "Session", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &volatileKey, nullptr),
              ERROR_SUCCESS);
    setDword(volatileKey, "Pid", 1234);
    RegFlushKey(key);
    EXPECT_EQ(readFile(file()).find("Session"), std::string::npos);  // volatile keys are never written

    RegistryReloadForTesting();
    EXPECT_EQ(getDword(key, "Saved"), 1u);
    EXPECT_EQ(getDword(key, "Unsaved"), 2u);  // it was flushed with the volatile key's parent
    EXPECT_EQ(getDword(volatileKey, "Pid"), 1234u);  // volatile keys live as long as the process
    RegCloseKey(volatileKey);
    RegCloseKey(key);
}

TEST_F(Registry, ChangesOfTwoProcessesBothSurvive)
{
    RegCloseKey(create("Software\\Shared"));
    HKEY mine = open("Software\\Shared");
    setDword(mine, "Parent", 1);  // not saved yet

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A second process: it reads the file as it is on disk.
        RegistryReloadForTesting();
        HKEY key = nullptr;
        bool ok = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS;
        DWORD v = 2;
        ok = ok && RegSetValueEx(key, "Child", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) == ERROR_SUCCESS;
        ok = ok && RegCreateKey(key, "FromChild", &key) == ERROR_SUCCESS && RegCloseKey(key) == ERROR_SUCCESS;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    RegCloseKey(mine);  // saves over the child's file
    RegistryReloadForTesting();
    HKEY key = open("Software\\Shared");
    EXPECT_EQ(getDword(key, "Parent"), 1u);
    EXPECT_EQ(getDword(key, "Child"), 2u);
    RegCloseKey(open("FromChild", key));
    RegCloseKey(key);
}

namespace {
int g_saveStarted = -1;

// Tells the parent that the save is half done, then waits to be killed.
void announceAndWait()
{
    char c = 'x';
    (void)!write(g_saveStarted, &c, 1);
    for (;;)
        pause();
}
} // namespace

TEST_F(Registry, AProcessKilledInTheMiddleOfASaveLeavesThePreviousFileWhole)
{
    HKEY key = create("Software\\Crash");
    setDword(key, "Generation", 1);
    RegCloseKey(key);
    std::string saved = readFile(file());
    ASSERT_NE(saved.find("Generation"), std::string::npos);

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        g_saveStarted = pipeFds[1];
        RegistrySetSaveHookForTesting(announceAndWait);
        HKEY k = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Crash", 0, KEY_ALL_ACCESS, &k);
        DWORD generation = 2;
        RegSetValueEx(k, "Generation", 0, REG_DWORD, reinterpret_cast<BYTE*>(&generation), 4);
        std::string filler(200000, 'f');
        RegSetValueEx(k, "Filler", 0, REG_BINARY, bytes(filler), DWORD(filler.size()));
        RegCloseKey(k);  // the save stops half way in the hook
        _exit(3);
    }
    close(pipeFds[1]);
    char c = 0;
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1) << "the child never reached the middle of its save";
    close(pipeFds[0]);

    // The half-written new file exists beside the old one.
    std::string partial = readFile(file() + ".tmp");
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), 400000u);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(readFile(file()), saved);
    RegistryReloadForTesting();
    key = open("Software\\Crash");
    EXPECT_EQ(getDword(key, "Generation"), 1u);
    EXPECT_EQ(query(key, "Filler").second, "<missing>");

    // The next save goes through, over the leftover.
    setDword(key, "Generation", 3);
    RegCloseKey(key);
    RegistryReloadForTesting();
    key = open("Software\\Crash");
    EXPECT_EQ(getDword(key, "Generation"), 3u);
    RegCloseKey(key);
}

TEST_F(Registry, AnUnusableFileIsSetAsideAndTheRegistryStartsEmpty)
{
    const char* kHeader = "# Ostrel registry 1\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"another format", "Windows Registry Editor Version 5.00\n"},
        {"value before any key", std::string(kHeader) + "\"a\" = dword:1\n"},
        {"unknown root", std::string(kHeader) + "[HKEY_NOWHERE\\x]\n"},
        {"unknown type", std::string(kHeader) + "[HKEY_CURRENT_USER]\n\"a\" = float:1.5\n"},
        {"bad escape", std::string(kHeader) + "[HKEY_CURRENT_USER]\n\"a\" = sz:\"\\q\"\n"},
        {"unterminated string", std::string(kHeader) + "[HKEY_CURRENT_USER]\n\"a\" = sz:\"open\n"},
        {"odd hex", std::string(kHeader) + "[HKEY_CURRENT_USER]\n\"a\" = binary:abc\n"},
        {"dword too large", std::string(kHeader) + "[HKEY_CURRENT_USER]\n\"a\" = dword:4294967296\n"},
        {"empty key name", std::string(kHeader) + "[HKEY_CURRENT_USER\\\\x]\n"},
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        for (const char* leftover : {".corrupt", ".1.corrupt"})
            unlink((file() + leftover).c_str());
        writeFile(file(), text);

        testing::internal::CaptureStderr();
        RegistryReloadForTesting();
        std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(file()), std::string::npos) << report;
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;

        EXPECT_FALSE(fileExists(file()));
        EXPECT_EQ(readFile(file() + ".corrupt"), text);  // kept as it was
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "", 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD values = 1;
        RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                        nullptr, nullptr);
        EXPECT_EQ(values, 0u);
        RegCloseKey(key);
    }

    // The registry works on: a new file is written, the corrupt one stays.
    HKEY key = create("Software\\After");
    setDword(key, "Fresh", 1);
    RegCloseKey(key);
    EXPECT_NE(readFile(file()).find("\"Fresh\" = dword:1"), std::string::npos);
    EXPECT_TRUE(fileExists(file() + ".corrupt"));

    // A second bad file does not replace the first one set aside.
    writeFile(file(), "garbage\n");
    testing::internal::CaptureStderr();
    RegistryReloadForTesting();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file() + ".1.corrupt"), "garbage\n");
}

TEST_F(Registry, TheFileLivesInTheFolderTheEnvironmentNames)
{
    EXPECT_EQ(RegistryFilePath(), CString(file().c_str()));

    testsupport::TempDir config;
    unsetenv("OSTREL_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    RegistryReloadForTesting();
    EXPECT_EQ(RegistryFilePath(), CString((config.path() + "/ostrel/registry/registry.txt").c_str()));
    setDword(HKEY_CURRENT_USER, "Here", 1);
    RegFlushKey(HKEY_CURRENT_USER);
    EXPECT_TRUE(fileExists(config.path() + "/ostrel/registry/registry.txt"));
    unsetenv("XDG_CONFIG_HOME");

    setenv("OSTREL_REGISTRY_DIR", m_dir.path().c_str(), 1);
    RegistryReloadForTesting();
}

TEST_F(Registry, DumpOfOneKeyShowsItAndWhatIsBelow)
{
    HKEY key = create("Software\\Dump");
    setDword(key, "n", 5);
    RegCloseKey(create("Inner", key));
    RegCloseKey(create("Software\\Elsewhere"));
    EXPECT_EQ(RegistryDumpText(key), CString("\n[HKEY_CURRENT_USER\\Software\\Dump]\n\"n\" = dword:5\n"
                                             "\n[HKEY_CURRENT_USER\\Software\\Dump\\Inner]\n"));
    RegCloseKey(key);
    EXPECT_EQ(RegistryDumpText(key), CString(""));
}

TEST_F(Registry, ABatchSavesOnceAtItsEnd)
{
    {
        RegistrySaveBatch batch;
        for (int i = 0; i < 3; ++i) {
            HKEY key = create("Software\\Batch");
            setDword(key, ("Bar" + std::to_string(i)).c_str(), DWORD(i));
            RegCloseKey(key);
        }
        EXPECT_FALSE(fileExists(file()));
    }
    std::string text = readFile(file());
    EXPECT_NE(text.find("\"Bar2\" = dword:2"), std::string::npos) << text;
}
