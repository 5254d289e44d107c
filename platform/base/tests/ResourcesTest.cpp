#include "base/Library.h"
#include "base/Locale.h"
#include "base/Resources.h"
#include "base/String.h"
#include "base/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The tables a module's generated code would register, registered here by
// hand under made-up module handles (a module handle is only a key to the
// registry), so that precedence can be tested without loading modules.
namespace {

const char kMenuBytes[] = "menu 100";
const char kDialogBytes[] = "dialog 100";
const char kNamedBytes[] = "named";
const char kGermanBytes[] = "deutsch";
const char kEnglishBytes[] = "english";
const char kLanguageModuleMenu[] = "translated menu 100";

const WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
const WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
const WORD kEnglishUS = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

std::string spelled(LPCSTR p)
{
    if (!IS_INTRESOURCE(p))
        return p;
    std::string s(1, '#');
    s += std::to_string(reinterpret_cast<ULONG_PTR>(p));
    return s;
}

HMODULE fakeModule(uintptr_t n) { return reinterpret_cast<HMODULE>(0x7e570000 + n * 0x1000); }

std::string bytesOf(HMODULE module, HRSRC r)
{
    HGLOBAL g = LoadResource(module, r);
    if (!g)
        return "<not loaded>";
    return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(module, r));
}

class Resources : public ::testing::Test {
protected:
    // Ids repeat across types, as they do in real scripts.
    const ResourceEntry program[5] = {
        {RT_MENU, MAKEINTRESOURCE(100), kNeutral, kMenuBytes, sizeof kMenuBytes - 1},
        {RT_DIALOG, MAKEINTRESOURCE(100), kNeutral, kDialogBytes, sizeof kDialogBytes - 1},
        {RT_RCDATA, "Setup_Script", kNeutral, kNamedBytes, sizeof kNamedBytes - 1},
        {"CUSTOM", MAKEINTRESOURCE(7), kGerman, kGermanBytes, sizeof kGermanBytes - 1},
        {"CUSTOM", MAKEINTRESOURCE(7), kEnglishUS, kEnglishBytes, sizeof kEnglishBytes - 1},
    };
    const ResourceEntry language[1] = {
        {RT_MENU, MAKEINTRESOURCE(100), kNeutral, kLanguageModuleMenu, sizeof kLanguageModuleMenu - 1},
    };
    HMODULE app = fakeModule(1);
    HMODULE lang = fakeModule(2);

    void SetUp() override { RegisterResources(app, program, 5); }
    void TearDown() override
    {
        SetResourceModule(nullptr);
        UnregisterResources(app);
        UnregisterResources(lang);
    }
};

} // namespace

TEST_F(Resources, AreFoundByTypeAndIdOrName)
{
    HRSRC menu = FindResource(app, MAKEINTRESOURCE(100), RT_MENU);
    HRSRC dialog = FindResource(app, MAKEINTRESOURCE(100), RT_DIALOG);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(menu, dialog);
    EXPECT_EQ(bytesOf(app, menu), kMenuBytes);
    EXPECT_EQ(bytesOf(app, dialog), kDialogBytes);
    EXPECT_EQ(GetResourceOwner(menu), app);

    // Names without case, "#n" as the id n, and string types by name.
    for (const char* name : {"setup_script", "SETUP_SCRIPT", "Setup_Script"})
        EXPECT_EQ(bytesOf(app, FindResource(app, name, RT_RCDATA)), kNamedBytes) << name;
    EXPECT_EQ(FindResource(app, "#100", "#4"), menu);
    EXPECT_NE(FindResource(app, MAKEINTRESOURCE(7), "custom"), nullptr);
}

TEST_F(Resources, MissesTellTheTypeFromTheName)
{
    struct Case {
        LPCSTR name;
        LPCSTR type;
        WORD language;
        DWORD error;
    } cases[] = {
        {MAKEINTRESOURCE(100), RT_BITMAP, kNeutral, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {MAKEINTRESOURCE(101), RT_MENU, kNeutral, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"SETUP", RT_RCDATA, kNeutral, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCE(7), "CUSTOM", MAKELANGID(LANG_FRENCH, SUBLANG_DEFAULT), ERROR_RESOURCE_LANG_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindResourceEx(app, c.type, c.name, c.language), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(FindResource(fakeModule(9), MAKEINTRESOURCE(100), RT_MENU), nullptr);
    // A handle that is not a resource is refused, not read.
    int notAResource = 0;
    EXPECT_EQ(LoadResource(app, reinterpret_cast<HRSRC>(&notAResource)), nullptr);
    EXPECT_EQ(SizeofResource(app, reinterpret_cast<HRSRC>(&notAResource)), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(Resources, ALanguageIsChosenOrAskedFor)
{
    EXPECT_EQ(bytesOf(app, FindResourceEx(app, "CUSTOM", MAKEINTRESOURCE(7), kGerman)), kGermanBytes);
    EXPECT_EQ(bytesOf(app, FindResourceEx(app, "CUSTOM", MAKEINTRESOURCE(7), kEnglishUS)), kEnglishBytes);
    // Without a language the user's one wins; the test runs with an English
    // user locale unless set otherwise, so either is acceptable but the
    // choice must be one of the two and stable.
    HRSRC chosen = FindResource(app, MAKEINTRESOURCE(7), "CUSTOM");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(FindResource(app, MAKEINTRESOURCE(7), "CUSTOM"), chosen);
    if (PRIMARYLANGID(GetUserDefaultLangID()) == LANG_ENGLISH) {
        EXPECT_EQ(bytesOf(app, chosen), kEnglishBytes);
    }
}

TEST_F(Resources, TheResourceModuleWinsForWhatItHolds)
{
    RegisterResources(lang, language, 1);
    SetResourceModule(lang);
    HRSRC menu = FindResource(app, MAKEINTRESOURCE(100), RT_MENU);
    EXPECT_EQ(bytesOf(app, menu), kLanguageModuleMenu);
    EXPECT_EQ(GetResourceOwner(menu), lang);
    EXPECT_EQ(FindResourceModule(app, MAKEINTRESOURCE(100), RT_MENU), lang);
    // What it does not hold still comes from the module asked.
    EXPECT_EQ(bytesOf(app, FindResource(app, MAKEINTRESOURCE(100), RT_DIALOG)), kDialogBytes);
    EXPECT_EQ(FindResourceModule(app, MAKEINTRESOURCE(100), RT_DIALOG), app);

    SetResourceModule(nullptr);
    EXPECT_EQ(bytesOf(app, FindResource(app, MAKEINTRESOURCE(100), RT_MENU)), kMenuBytes);

    // Unloading the language module's table takes its resources away.
    SetResourceModule(lang);
    UnregisterResources(lang);
    EXPECT_EQ(bytesOf(app, FindResource(app, MAKEINTRESOURCE(100), RT_MENU)), kMenuBytes);
}

TEST_F(Resources, ANullModuleIsTheProgram)
{
    HMODULE program = GetModuleHandle(nullptr);
    RegisterResources(program, language, 1);
    EXPECT_EQ(bytesOf(nullptr, FindResource(nullptr, MAKEINTRESOURCE(100), RT_MENU)), kLanguageModuleMenu);
    UnregisterResources(program);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(100), RT_MENU), nullptr);
}

TEST_F(Resources, TablesComeAndGoOneByOne)
{
    const ResourceEntry second[1] = {{RT_HTML, MAKEINTRESOURCE(1), kNeutral, kNamedBytes, 5}};
    RegisterResources(app, second, 1);
    EXPECT_NE(FindResource(app, MAKEINTRESOURCE(1), RT_HTML), nullptr);
    UnregisterResources(app, second);
    EXPECT_EQ(FindResource(app, MAKEINTRESOURCE(1), RT_HTML), nullptr);
    EXPECT_NE(FindResource(app, MAKEINTRESOURCE(100), RT_MENU), nullptr);
}

TEST_F(Resources, EnumerationListsEachTypeAndNameOnce)
{
    std::vector<std::string> seen;
    EXPECT_TRUE(EnumResourceTypes(
        app,
        [](HMODULE, LPSTR type, LONG_PTR p) -> BOOL {
            reinterpret_cast<std::vector<std::string>*>(p)->push_back(spelled(type));
            return TRUE;
        },
        LONG_PTR(&seen)));
    EXPECT_EQ(seen, (std::vector<std::string>{"#4", "#5", "#10", "CUSTOM"}));

    seen.clear();
    EXPECT_TRUE(EnumResourceNames(
        app, RT_RCDATA,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR p) -> BOOL {
            reinterpret_cast<std::vector<std::string>*>(p)->push_back(spelled(name));
            return TRUE;
        },
        LONG_PTR(&seen)));
    EXPECT_EQ(seen, (std::vector<std::string>{"SETUP_SCRIPT"}));

    std::vector<WORD> languages;
    EXPECT_TRUE(EnumResourceLanguages(
        app, "CUSTOM", MAKEINTRESOURCE(7),
        [](HMODULE, LPCSTR, LPCSTR, WORD lang, LONG_PTR p) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(p)->push_back(lang);
            return TRUE;
        },
        LONG_PTR(&languages)));
    EXPECT_EQ(languages, (std::vector<WORD>{kGerman, kEnglishUS}));

    // A callback that stops the walk makes the call fail.
    EXPECT_FALSE(EnumResourceTypes(app, [](HMODULE, LPSTR, LONG_PTR) -> BOOL { return FALSE; }, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_ENUM_USER_STOP));
}
