// The toolkit's registry access: typed values in their stored bytes, keys,
// the read-only mode, and stored values that are damaged.
#include "KitTest.h"

#include "base/MemFile.h"
#include "kit/Registry.h"

#include <cstring>
#include <functional>

using namespace kittest;

namespace {

const CString kBase = CString("SOFTWARE\\") + kRegistryKey + "\\RegistryTest";

// The stored bytes and type of a value under kBase.
std::string StoredBytes(LPCTSTR name, DWORD* pType = nullptr)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kBase, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<no key>";
    DWORD type = 0, size = 0;
    std::string bytes;
    if (RegQueryValueEx(hKey, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        bytes.resize(size);
        RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    } else {
        bytes = "<no value>";
    }
    RegCloseKey(hKey);
    if (pType)
        *pType = type;
    return bytes;
}

void StoreRaw(LPCTSTR name, DWORD type, const std::string& bytes)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kBase, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(hKey, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
    RegCloseKey(hKey);
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

class RegistryTest : public KitTest {};

TEST_F(RegistryTest, TypedValuesAreStoredInTheirByteFormats)
{
    {
        CKitRegistry reg;
        ASSERT_TRUE(reg.CreateKey(kBase));
        CWordArray words;
        words.Add(1);
        words.Add(2);
        words.Add(0xBEEF);
        EXPECT_TRUE(reg.Write("Words", words));
        CRect rect(-1, 2, 300, 400);
        EXPECT_TRUE(reg.Write("Rect", rect));
        EXPECT_TRUE(reg.Write("Empty", ""));
        EXPECT_TRUE(reg.Write("Text", "Grüße"));
        EXPECT_TRUE(reg.Write("Number", DWORD(0x01020304)));
        EXPECT_TRUE(reg.Write("Negative", -2));
        POINT pt = {7, -8};
        EXPECT_TRUE(reg.Write("Point", &pt));
        BYTE raw[] = {0, 1, 2, 0};
        EXPECT_TRUE(reg.Write("Raw", raw, sizeof raw));
    }
    DWORD type = 0;
    EXPECT_EQ(StoredBytes("Words", &type), Bytes({3, 0, 0, 0, 1, 0, 2, 0, 0xEF, 0xBE}));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(StoredBytes("Rect"), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x2C, 1, 0, 0, 0x90, 1, 0, 0}));
    EXPECT_EQ(StoredBytes("Empty", &type), std::string(1, '\0'));
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(StoredBytes("Text"), std::string("Grüße") + '\0');
    EXPECT_EQ(StoredBytes("Number", &type), Bytes({4, 3, 2, 1}));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(StoredBytes("Negative"), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    // A point is an archived array of five DWORDs: the count, then x, y, 0, 0, 0.
    EXPECT_EQ(StoredBytes("Point"),
              Bytes({5, 0, 7, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StoredBytes("Raw"), Bytes({0, 1, 2, 0}));

    CKitRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kBase));
    CWordArray words;
    ASSERT_TRUE(reg.Read("Words", words));
    ASSERT_EQ(words.GetSize(), 3);
    EXPECT_EQ(words[2], 0xBEEF);
    CRect rect;
    ASSERT_TRUE(reg.Read("Rect", rect));
    EXPECT_EQ(rect, CRect(-1, 2, 300, 400));
    CString text = "stale";
    EXPECT_TRUE(reg.Read("Empty", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reg.Read("Text", text));
    EXPECT_EQ(text, "Grüße");
    int n = 0;
    EXPECT_TRUE(reg.Read("Negative", n));
    EXPECT_EQ(n, -2);
    LPPOINT pPoint = nullptr;
    ASSERT_TRUE(reg.Read("Point", pPoint));
    EXPECT_EQ(pPoint->x, 7);
    EXPECT_EQ(pPoint->y, -8);
    delete pPoint;
    BYTE* pData = nullptr;
    UINT nSize = 0;
    ASSERT_TRUE(reg.Read("Raw", &pData, &nSize));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData), nSize), Bytes({0, 1, 2, 0}));
    delete[] pData;
    EXPECT_FALSE(reg.Read("Missing", text));
    EXPECT_EQ(text, "");
}

TEST_F(RegistryTest, CollectionsAndObjectsRoundTrip)
{
    {
        CKitRegistry reg;
        ASSERT_TRUE(reg.CreateKey(kBase));
        CStringArray names;
        names.Add("one");
        names.Add("");
        names.Add("thr\"ee");
        EXPECT_TRUE(reg.Write("Names", names));
        CStringList list;
        list.AddTail("a");
        list.AddTail("b");
        EXPECT_TRUE(reg.Write("List", list));
        CDWordArray dwords;
        dwords.Add(0xFFFFFFFF);
        EXPECT_TRUE(reg.Write("DWords", dwords));
        CWordArray words;
        words.Add(9);
        EXPECT_TRUE(reg.Write("Object", static_cast<CObject*>(&words)));
    }
    CKitRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kBase + "\\"));  // one trailing backslash is dropped
    CStringArray names;
    names.Add("old");
    ASSERT_TRUE(reg.Read("Names", names));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[2], "thr\"ee");
    CStringList list;
    ASSERT_TRUE(reg.Read("List", list));
    EXPECT_EQ(list.GetCount(), 2);
    CDWordArray dwords;
    ASSERT_TRUE(reg.Read("DWords", dwords));
    EXPECT_EQ(dwords[0], 0xFFFFFFFFu);
    CObject* pObj = nullptr;
    ASSERT_TRUE(reg.Read("Object", pObj));
    ASSERT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CWordArray)));
    EXPECT_EQ(static_cast<CWordArray*>(pObj)->GetAt(0), 9);
    delete pObj;

    CStringArray values;
    EXPECT_TRUE(reg.ReadValues(values));
    EXPECT_EQ(values.GetSize(), 4);
}

// Values that are short, long, of another type or damaged: every read
// refuses them and leaves its target as it was.
TEST_F(RegistryTest, DamagedValuesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        std::function<bool(CKitRegistry&)> readKeepsTarget;  // true: read failed, target unchanged
    };
    auto words = [](CKitRegistry& reg) {
        CWordArray a;
        a.Add(42);
        return !reg.Read("V", a) && a.GetSize() == 1 && a[0] == 42;
    };
    auto strings = [](CKitRegistry& reg) {
        CStringArray a;
        a.Add("kept");
        return !reg.Read("V", a) && a.GetSize() == 1 && a[0] == "kept";
    };
    auto rect = [](CKitRegistry& reg) {
        CRect r(1, 2, 3, 4);
        return !reg.Read("V", r) && r == CRect(1, 2, 3, 4);
    };
    auto dword = [](CKitRegistry& reg) {
        DWORD d = 77;
        return !reg.Read("V", d) && d == 77;
    };
    auto object = [](CKitRegistry& reg) {
        CObject* p = reinterpret_cast<CObject*>(1);
        const bool failed = !reg.Read("V", p);
        return failed && p == nullptr;
    };
    auto point = [](CKitRegistry& reg) {
        POINT pt = {5, 6};
        LPPOINT p = &pt;
        return !reg.Read("V", p) && pt.x == 5 && pt.y == 6;
    };
    auto list = [](CKitRegistry& reg) {
        CObList l;
        return !reg.Read("V", l) && l.IsEmpty();
    };
    const Case cases[] = {
        {"word count larger than the value", REG_BINARY, Bytes({5, 0, 0, 0, 1, 0, 2, 0}), words},
        {"word count smaller than the value", REG_BINARY, Bytes({1, 0, 0, 0, 1, 0, 2, 0}), words},
        {"word array shorter than its count", REG_BINARY, Bytes({1, 0}), words},
        {"word array with an odd byte", REG_BINARY, Bytes({1, 0, 0, 0, 1, 0, 2}), words},
        {"word array of another type", REG_SZ, Bytes({0, 0, 0, 0}), words},
        {"huge word count", REG_BINARY, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), words},
        {"string array cut short", REG_BINARY, Bytes({3, 0, 3, 'o', 'n'}), strings},
        {"string array with a huge count", REG_BINARY, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), strings},
        {"empty string array value", REG_BINARY, "", strings},
        {"rectangle of 15 bytes", REG_BINARY, std::string(15, '\1'), rect},
        {"rectangle of 17 bytes", REG_BINARY, std::string(17, '\1'), rect},
        {"rectangle stored as text", REG_SZ, std::string(16, '\1'), rect},
        {"number of 3 bytes", REG_DWORD, Bytes({1, 2, 3}), dword},
        {"number stored as text", REG_SZ, "123", dword},
        {"number stored as binary", REG_BINARY, Bytes({1, 2, 3, 4}), dword},
        {"object of an unknown class", REG_BINARY, Bytes({0xFF, 0xFF, 1, 0, 4, 0, 'N', 'o', 'p', 'e'}), object},
        {"object record cut short", REG_BINARY, Bytes({0xFF, 0xFF, 1, 0}), object},
        {"point of three numbers", REG_BINARY, Bytes({3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}), point},
        {"object list cut short", REG_BINARY, Bytes({2, 0, 0xFF, 0xFF}), list},
    };
    for (const Case& c : cases) {
        StoreRaw("V", c.type, c.bytes);
        CKitRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(kBase));
        EXPECT_TRUE(c.readKeepsTarget(reg)) << c.what;
    }
}

TEST_F(RegistryTest, ReadOnlyRefusesEveryChange)
{
    StoreRaw("Kept", REG_SZ, std::string("yes") + '\0');
    const std::string before = RegistryDump();
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, TRUE);
    EXPECT_EQ(&holder.Create(FALSE, FALSE), &reg);  // the second call's flags are ignored
    ASSERT_TRUE(reg.IsReadOnly());
    ASSERT_TRUE(reg.Open(kBase));
    EXPECT_FALSE(reg.CreateKey("Child"));
    EXPECT_FALSE(reg.Write("New", "text"));
    EXPECT_FALSE(reg.Write("New", DWORD(1)));
    CRect r;
    EXPECT_FALSE(reg.Write("New", r));
    EXPECT_FALSE(reg.DeleteValue("Kept"));
    EXPECT_FALSE(reg.DeleteKey(kBase));
    EXPECT_EQ(RegistryDump(), before);
}

TEST_F(RegistryTest, KeysAreCreatedVerifiedEnumeratedAndDeletedWithTheirChildren)
{
    CKitRegistry reg;
    ASSERT_TRUE(reg.CreateKey(kBase + "\\A\\B\\C"));
    EXPECT_TRUE(reg.Write("Leaf", DWORD(1)));
    reg.Close();
    ASSERT_TRUE(reg.CreateKey(kBase + "\\A\\Other"));
    reg.Close();
    ASSERT_TRUE(reg.Open(kBase + "\\A"));
    EXPECT_TRUE(reg.VerifyKey("B\\C"));
    EXPECT_FALSE(reg.VerifyKey("B\\D"));
    CStringArray keys;
    ASSERT_TRUE(reg.ReadKeys(keys));
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[0], "B");
    EXPECT_EQ(keys[1], "Other");
    ASSERT_TRUE(reg.Open("B\\C"));
    CStringArray none;
    EXPECT_FALSE(reg.ReadKeys(none));  // no subkeys
    EXPECT_TRUE(reg.VerifyValue("Leaf"));
    EXPECT_TRUE(reg.Open(""));          // the current key itself
    EXPECT_TRUE(reg.VerifyValue("Leaf"));
    reg.Close();

    EXPECT_TRUE(reg.DeleteKey(kBase + "\\A"));
    EXPECT_FALSE(reg.VerifyKey(kBase + "\\A"));
    EXPECT_TRUE(reg.VerifyKey(kBase));
}

TEST_F(RegistryTest, EnumeratingADeletedKeyFails)
{
    CKitRegistry reg;
    ASSERT_TRUE(reg.CreateKey(kBase + "\\Gone"));
    ASSERT_EQ(SHDeleteKey(HKEY_CURRENT_USER, kBase + "\\Gone"), ERROR_SUCCESS);
    CStringArray names;
    EXPECT_FALSE(reg.ReadKeys(names));
    EXPECT_NE(reg.GetLastResult(), ERROR_SUCCESS);
    EXPECT_FALSE(reg.ReadValues(names));
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(RegistryTest, ComponentPathsFollowTheApplicationsKeyAndProfile)
{
    EXPECT_EQ(KitBuildRegPath("Workspace", nullptr), CString("SOFTWARE\\") + kRegistryKey + "\\" + kProfile +
                                                         "\\Workspace\\");
    EXPECT_EQ(KitBuildRegPath("Workspace", ""), CString("SOFTWARE\\") + kRegistryKey + "\\" + kProfile +
                                                    "\\Workspace\\");
    EXPECT_EQ(KitBuildRegPath("Workspace", "Custom\\Path\\"), "Custom\\Path\\");
}

} // namespace
