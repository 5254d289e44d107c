#include "base/Kernel.h"
#include "base/Library.h"
#include "base/Path.h"
#include "base/String.h"
#include "base/StringTable.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <string>
#include <unistd.h>

// The test plug-in (tests/plugins/TestPlugin.cpp) is built into the test
// program's folder.
namespace {

const char kPlugin[] = "base-test-plugin.so";
const UINT kPluginString = 61001;

std::string programPath()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

bool pluginIsMapped()
{
    void* h = dlopen((GetProgramFolder() + "/" + kPlugin).GetString(), RTLD_LAZY | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

int localFunction() { return 1; }

} // namespace

TEST(Library, TheProgramIsOneModuleByEveryName)
{
    HMODULE program = GetModuleHandle(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(ModuleFromAddress(reinterpret_cast<const void*>(&localFunction)), program);
    EXPECT_EQ(OSTREL_THIS_MODULE(), program);

    char name[PATH_MAX];
    DWORD n = GetModuleFileName(nullptr, name, sizeof name);
    EXPECT_EQ(std::string(name), programPath());
    EXPECT_EQ(n, strlen(name));
    EXPECT_EQ(GetModuleFileName(program, name, sizeof name), n);
    EXPECT_EQ(GetProgramFolder(), PathFolder(programPath().c_str()));

    // Cut to the buffer, as Windows does.
    char small[8];
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), DWORD(sizeof small));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), programPath().substr(0, sizeof small - 1));

    // The library this code links is a module of its own, found by name,
    // and its procedures (C++ names, as the loader spells them) by address.
    HMODULE base = GetModuleHandle("libplatform-base.so");
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base, program);
    EXPECT_EQ(ModuleFromAddress(reinterpret_cast<const void*>(&GetLastError)), base);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(base, "_Z12GetLastErrorv")),
              reinterpret_cast<void*>(&GetLastError));
    EXPECT_EQ(GetModuleHandle("no-such-module.so"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Library, APlugInLoadsFromTheProgramFolderAndExportsByNameAndOrdinal)
{
    HMODULE plugin = LoadLibrary(kPlugin);
    ASSERT_NE(plugin, nullptr) << GetLoaderErrorText();

    auto answer = GetProcAddress(plugin, "TestPluginAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(plugin, MAKEINTRESOURCE(1))(), 1);
    EXPECT_EQ(GetProcAddress(plugin, MAKEINTRESOURCE(7))(), 7);

    // Every name for the plug-in's module agrees.
    auto module = reinterpret_cast<HMODULE (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "TestPluginModule")));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module(), plugin);
    EXPECT_EQ(ModuleFromAddress(reinterpret_cast<const void*>(answer)), plugin);
    EXPECT_EQ(GetModuleHandle(kPlugin), plugin);
    EXPECT_EQ(GetModuleHandle("base-test-plugin"), plugin);  // the default extension
    EXPECT_EQ(GetModuleHandle("Base-Test-Plugin.DLL"), plugin);  // the program's own spelling
    EXPECT_NE(plugin, GetModuleHandle(nullptr));

    char name[PATH_MAX];
    ASSERT_GT(GetModuleFileName(plugin, name, sizeof name), 0u);
    char folder[PATH_MAX];
    ASSERT_NE(realpath(GetProgramFolder(), folder), nullptr);
    EXPECT_EQ(std::string(name), std::string(folder) + "/" + kPlugin);

    // A second load shares the module; it stays until the last FreeLibrary.
    HMODULE again = LoadLibrary("BASE-TEST-PLUGIN.DLL");
    EXPECT_EQ(again, plugin) << GetLoaderErrorText();
    CString text;
    EXPECT_TRUE(LoadStringResource(kPluginString, text));
    EXPECT_EQ(text, "from the test plug-in");
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_TRUE(pluginIsMapped());
    EXPECT_TRUE(LoadStringResource(kPluginString, text));

    // Once the module is gone, so are its strings.
    EXPECT_TRUE(FreeLibrary(plugin));
    EXPECT_FALSE(pluginIsMapped());
    EXPECT_FALSE(LoadStringResource(kPluginString, text));
    EXPECT_EQ(GetModuleHandle(kPlugin), nullptr);
    EXPECT_FALSE(FreeLibrary(plugin));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(Library, FailuresSetTheErrorAndKeepTheLoadersText)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("no-such-plugin.so"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_NE(std::string(GetLoaderErrorText()).find("no-such-plugin.so"), std::string::npos) << GetLoaderErrorText();

    testsupport::TempDir dir;
    std::string fake = dir.file("fake.so");
    std::ofstream(fake) << "not a shared object\n";
    EXPECT_EQ(LoadLibrary(fake.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_STRNE(GetLoaderErrorText(), "");

    HMODULE plugin = LoadLibrary(kPlugin);
    ASSERT_NE(plugin, nullptr) << GetLoaderErrorText();
    struct Missing {
        const char* what;
        LPCSTR name;
    };
    const Missing missing[] = {
        {"a name it does not export", "NoSuchProcedure"},
        {"a hidden function", "_ZN12_GLOBAL__N_110ordinalOneEv"},
        {"a procedure of a library it links", "malloc"},
        {"an ordinal it does not list", MAKEINTRESOURCE(3)},
    };
    for (const Missing& m : missing) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(plugin, m.name), nullptr) << m.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND)) << m.what;
    }
    // The program exports no ordinal table.
    EXPECT_EQ(GetProcAddress(GetModuleHandle(nullptr), MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x10), "TestPluginAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(plugin));
}
