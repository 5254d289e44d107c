// Everything.rc, compiled by the build into this program, read back through
// FindResource and compared with the documented binary layouts, spelled out
// here independently of the compiler.
#include "EverythingIds.h"

#include "base/Library.h"
#include "base/Resources.h"
#include "base/String.h"
#include "base/StringTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const WORD kEnglish = 0x0409;
const WORD kGerman = 0x0407;

typedef std::vector<uint8_t> Bytes;

// The layouts are built with these, little-endian as Windows stores them.
struct Layout {
    Bytes b;
    Layout& w(unsigned v)
    {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
        return *this;
    }
    Layout& d(uint32_t v) { return w(v & 0xFFFF).w(v >> 16); }
    // A UTF-16 string with its terminator, from UTF-8 text of the BMP.
    Layout& s(const char* utf8)
    {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
            unsigned c = *p++;
            if (c >= 0xE0) {
                c = ((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
                p += 2;
            } else if (c >= 0xC0) {
                c = ((c & 0x1F) << 6) | (p[0] & 0x3F);
                p += 1;
            }
            w(c);
        }
        return w(0);
    }
    Layout& raw(const char* bytes, size_t n)
    {
        b.insert(b.end(), bytes, bytes + n);
        return *this;
    }
    Layout& align()
    {
        while (b.size() % 4)
            b.push_back(0);
        return *this;
    }
};

Bytes resource(LPCSTR type, int id, WORD language = kEnglish)
{
    HRSRC r = FindResourceEx(nullptr, type, MAKEINTRESOURCE(id), language);
    if (!r)
        return {};
    auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
    return Bytes(p, p + SizeofResource(nullptr, r));
}

Bytes fileBytes(const std::string& name)
{
    std::ifstream in(std::string(RC_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a dialog template item by item, as a dialog manager would.
struct Reader {
    const Bytes& b;
    size_t at = 0;
    unsigned w()
    {
        unsigned v = b.at(at) | (b.at(at + 1) << 8);
        at += 2;
        return v;
    }
    uint32_t d() { return w() | (uint32_t(w()) << 16); }
    // An ordinal as "#n", a string as its ASCII/UTF-16 text.
    std::u16string sz()
    {
        std::u16string s;
        for (unsigned c; (c = w()) != 0;)
            s += char16_t(c);
        return s;
    }
    std::u16string szOrOrd()
    {
        unsigned first = b.at(at) | (b.at(at + 1) << 8);
        if (first == 0xFFFF) {
            w();
            std::string n(1, '#');
            n += std::to_string(w());
            return std::u16string(n.begin(), n.end());
        }
        return sz();
    }
    void align() { at = (at + 3) & ~size_t(3); }
};

std::u16string u(const char* ascii)
{
    std::string s = ascii;
    return std::u16string(s.begin(), s.end());
}

} // namespace

TEST(CompiledResources, AMenuIsAMenuTemplate)
{
    Layout m;
    m.w(0).w(0);
    m.w(0x10).s("&File");
    m.w(0x00).w(ID_FILE_OPEN).s("&Open...\tCtrl+O");
    m.w(0x08 | 0x01).w(ID_FILE_SAVE).s("&Save");
    m.w(0).w(0).s("");
    m.w(0x02 | 0x80).w(ID_FILE_EXIT).s("E&xit");
    m.w(0x10 | 0x40).s("&View");
    m.w(0x10 | 0x80).s("&Panes");
    m.w(0x20).w(ID_VIEW_FIRST).s("&First");
    m.w(0x80).w(ID_VIEW_SECOND).s("&Second");
    m.w(0x4000 | 0x80).w(ID_HELP_ABOUT).s("&Help");
    EXPECT_EQ(resource(RT_MENU, IDR_MAIN), m.b);

    // The same id in another language is another resource.
    Layout german;
    german.w(0).w(0).w(0x80).w(ID_FILE_OPEN).s("&Datei");
    EXPECT_EQ(resource(RT_MENU, IDR_MAIN, kGerman), german.b);
}

TEST(CompiledResources, AMenuExIsAnExtendedTemplate)
{
    Layout m;
    m.w(1).w(4).d(0);
    m.d(0).d(0).d(0).w(0x01 | 0x80).s("Context").align().d(HELP_BASE + 1);
    m.align().d(0).d(0x1000).d(ID_EDIT_COPY).w(0).s("&Copy");
    m.align().d(0x800).d(0).d(0).w(0).s("");
    m.align().d(0x200).d(0x08 | 0x03).d(ID_EDIT_PASTE).w(0).s("&Paste");
    m.align().d(0x800).d(0).d(0).w(0).s("");
    m.align().d(0).d(0).d(0).w(0x80).s("Last");
    EXPECT_EQ(resource(RT_MENU, IDR_CONTEXT), m.b);
}

TEST(CompiledResources, ADialogIsADialogTemplate)
{
    Bytes b = resource(RT_DIALOG, IDD_SIMPLE);
    ASSERT_FALSE(b.empty());
    Reader r{b};
    EXPECT_EQ(r.d(), 0x80C800C0u);  // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
    EXPECT_EQ(r.d(), 0u);
    unsigned count = r.w();
    EXPECT_EQ(count, 19u);
    EXPECT_EQ(r.w(), 10u);
    EXPECT_EQ(r.w(), 20u);
    EXPECT_EQ(r.w(), 180u);
    EXPECT_EQ(r.w(), 120u);
    EXPECT_EQ(r.szOrOrd(), u("#100"));
    EXPECT_EQ(r.szOrOrd(), u("SimpleClass"));
    EXPECT_EQ(r.sz(), u("Simple"));
    EXPECT_EQ(r.w(), 8u);
    EXPECT_EQ(r.sz(), u("MS Shell Dlg"));

    struct Item {
        uint32_t style;
        unsigned id;
        const char* cls;
        const char* text;
    } expected[] = {
        {0x50020000, 0xFFFF, "#130", "&Name:"},     // LTEXT: SS_LEFT | WS_GROUP
        {0x50020002, 0xFFFF, "#130", "Right"},      // RTEXT
        {0x50000081, 0xFFFF, "#130", "Centre"},     // CTEXT, SS_NOPREFIX, NOT WS_GROUP
        {0x50810080, IDC_NAME, "#129", ""},         // EDITTEXT: WS_BORDER | WS_TABSTOP
        {0x50A10003, IDC_LIST, "#131", ""},         // LISTBOX: LBS_NOTIFY | WS_BORDER, LBS_SORT...
        {0x50210003, IDC_COMBO, "#133", ""},        // COMBOBOX: the given kind replaces CBS_SIMPLE
        {0x50010002, IDC_CHECK, "#128", "Check"},
        {0x50010003, IDC_CHECK + 10, "#128", "Auto"},
        {0x50010005, IDC_CHECK + 11, "#128", "Three"},
        {0x50010006, IDC_CHECK + 12, "#128", "Auto three"},
        {0x50030004, IDC_RADIO1, "#128", "One"},
        {0x50000009, IDC_RADIO2, "#128", "Two"},    // NOT WS_TABSTOP
        {0x50000007, 0xFFFF, "#128", "Group"},
        {0x50000000, IDC_SCROLL, "#132", ""},
        {0x50000003, 0xFFFF, "#130", "#400"},       // ICON by id: SS_ICON, an ordinal text
        {0x50000803, 0xFFFF, "#130", "NamedIcon"},
        {0x50010001, 1 /* IDOK */, "#128", "OK"},
        {0x58010000, 2 /* IDCANCEL */, "#128", "Cancel"},   // WS_DISABLED
        {0x50010003, 99, "MyControl", "Custom"},
    };
    ASSERT_EQ(count, std::size(expected));
    for (const Item& e : expected) {
        r.align();
        SCOPED_TRACE(e.text);
        EXPECT_EQ(r.d(), e.style);
        EXPECT_EQ(r.d(), 0u);
        r.at += 8;  // x, y, cx, cy
        EXPECT_EQ(r.w(), e.id);
        EXPECT_EQ(r.szOrOrd(), u(e.cls));
        EXPECT_EQ(r.szOrOrd(), u(e.text));
        EXPECT_EQ(r.w(), 0u);
    }
    EXPECT_EQ(r.at, b.size());
}

TEST(CompiledResources, ADialogExIsAnExtendedTemplate)
{
    Bytes b = resource(RT_DIALOG, IDD_EXTENDED);
    ASSERT_FALSE(b.empty());
    Reader r{b};
    EXPECT_EQ(r.w(), 1u);
    EXPECT_EQ(r.w(), 0xFFFFu);
    EXPECT_EQ(r.d(), uint32_t(HELP_BASE));
    EXPECT_EQ(r.d(), 0x400u);       // WS_EX_CONTEXTHELP
    EXPECT_EQ(r.d(), 0x80C008C0u);  // DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION
    EXPECT_EQ(r.w(), 4u);
    r.at += 8;
    EXPECT_EQ(r.w(), 0u);  // no menu
    EXPECT_EQ(r.w(), 0u);  // the standard class
    EXPECT_EQ(r.sz(), u"Extended \u00e9");
    EXPECT_EQ(r.w(), 9u);
    EXPECT_EQ(r.w(), 700u);
    EXPECT_EQ(b.at(r.at), 1);     // italic
    EXPECT_EQ(b.at(r.at + 1), 0xEE);  // charset
    r.at += 2;
    EXPECT_EQ(r.sz(), u("Segoe UI"));

    struct Item {
        uint32_t help, exStyle, style, id;
        const char* cls;
        const char* text;
        Bytes data;
    } expected[] = {
        {HELP_BASE + 2, 0x20000, 0x50010001, 1 /* IDOK */, "#128", "Button", {}},
        {0, 0, 0x5000000E, 0xFFFFFFFF, "#130", "#300", {}},
        {0, 0, 0x40800001, IDC_LIST, "SysListView32", "", {}},  // NOT WS_VISIBLE
        {HELP_BASE + 3, 0x200, 0x50812000, IDC_NAME, "#129", "", {0x34, 0x12, 'a', 'b'}},
    };
    for (const Item& e : expected) {
        r.align();
        SCOPED_TRACE(e.cls);
        EXPECT_EQ(r.d(), e.help);
        EXPECT_EQ(r.d(), e.exStyle);
        EXPECT_EQ(r.d(), e.style);
        r.at += 8;
        EXPECT_EQ(r.d(), e.id);
        EXPECT_EQ(r.szOrOrd(), u(e.cls));
        EXPECT_EQ(r.szOrOrd(), u(e.text));
        ASSERT_EQ(r.w(), e.data.size());
        EXPECT_EQ(Bytes(b.begin() + long(r.at), b.begin() + long(r.at + e.data.size())), e.data);
        r.at += e.data.size();
    }
    EXPECT_EQ(r.at, b.size());
}

TEST(CompiledResources, AcceleratorsAndToolbars)
{
    Layout a;
    a.w(0x01 | 0x08).w('O').w(ID_FILE_OPEN).w(0);
    a.w(0x01 | 0x08 | 0x04).w('S').w(ID_FILE_SAVE).w(0);  // "s" with VIRTKEY is the key S
    a.w(0x01 | 0x10 | 0x02).w(0x73).w(ID_FILE_EXIT).w(0);
    a.w(0).w(3).w(ID_EDIT_COPY).w(0);  // "^C": Ctrl+C typed
    a.w(0).w('v').w(ID_EDIT_PASTE).w(0);
    a.w(0x80).w(65).w(ID_HELP_ABOUT).w(0);
    EXPECT_EQ(resource(RT_ACCELERATOR, IDR_MAIN), a.b);

    Layout t;
    t.w(1).w(16).w(15).w(4).w(ID_FILE_OPEN).w(ID_FILE_SAVE).w(0).w(ID_EDIT_COPY);
    EXPECT_EQ(resource(RT_TOOLBAR, IDR_MAIN), t.b);
}

TEST(CompiledResources, ImagesAreStoredAsWindowsStoresThem)
{
    Bytes bmp = fileBytes("tiny.bmp");
    EXPECT_EQ(resource(RT_BITMAP, IDB_TINY), Bytes(bmp.begin() + 14, bmp.end()));
    EXPECT_EQ(resource(RT_BITMAP, IDB_TINY_PNG), fileBytes("tiny.png"));

    // The icon group names one RT_ICON per image of the file.
    Bytes ico = fileBytes("app.ico");
    Bytes group = resource(RT_GROUP_ICON, IDI_APP);
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    Reader g{group};
    EXPECT_EQ(g.w(), 0u);
    EXPECT_EQ(g.w(), 1u);
    EXPECT_EQ(g.w(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        unsigned size = ico[6 + i * 16 + 8] | (ico[6 + i * 16 + 9] << 8);
        unsigned offset = ico[6 + i * 16 + 12] | (ico[6 + i * 16 + 13] << 8);
        unsigned side = i == 0 ? 16 : 32;
        EXPECT_EQ(group[g.at], side);
        EXPECT_EQ(group[g.at + 1], side);
        g.at += 4;
        EXPECT_EQ(g.w(), 1u);   // planes
        EXPECT_EQ(g.w(), 32u);  // bits per pixel
        EXPECT_EQ(g.d(), size);
        unsigned id = g.w();
        EXPECT_EQ(resource(RT_ICON, int(id)), Bytes(ico.begin() + offset, ico.begin() + offset + size));
    }

    // A cursor image starts with its hot spot; the group gives the DIB's
    // doubled height.
    Bytes cur = fileBytes("pointer.cur");
    Bytes cursorGroup = resource(RT_GROUP_CURSOR, IDC_POINTER);
    Reader c{cursorGroup};
    EXPECT_EQ(c.w(), 0u);
    EXPECT_EQ(c.w(), 2u);
    EXPECT_EQ(c.w(), 1u);
    EXPECT_EQ(c.w(), 32u);
    EXPECT_EQ(c.w(), 64u);
    EXPECT_EQ(c.w(), 1u);
    EXPECT_EQ(c.w(), 1u);
    EXPECT_EQ(c.d(), cur.size() - 22 + 4);
    Layout image;
    image.w(5).w(1).raw(reinterpret_cast<const char*>(cur.data()) + 22, cur.size() - 22);
    EXPECT_EQ(resource(RT_CURSOR, int(c.w())), image.b);
}

TEST(CompiledResources, RawDataFilesAndTypesOfTheScriptsOwn)
{
    EXPECT_EQ(resource(RT_HTML, IDR_PAGE), fileBytes("page.html"));
    EXPECT_EQ(resource(RT_RCDATA, IDR_FILE), fileBytes("blob.bin"));

    Layout inline_;
    inline_.w(1).w(0x8000).w(0xFFFF).d(70000).raw("ab", 2).w(0xE9).w('z').w(13);
    EXPECT_EQ(resource(RT_RCDATA, IDR_INLINE), inline_.b);

    HRSRC named = FindResource(nullptr, "setupscript", RT_RCDATA);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, named))),
                          SizeofResource(nullptr, named)),
              "named");
    EXPECT_EQ(resource("OwnData", IDR_INLINE), Layout().w(7).b);
    HRSRC byStrings = FindResource(nullptr, "Quoted Name", MAKEINTRESOURCE(300));
    ASSERT_NE(byStrings, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, byStrings), 2u);
}

TEST(CompiledResources, StringsGoToTheStringTable)
{
    struct Case {
        UINT id;
        const char* text;
    } cases[] = {
        {IDS_GREETING, "Tab\there, a new line\nand a backslash \\"},
        {IDS_QUOTED, "Say \"hello\" in Gr\u00fcA"},
        {IDS_JOINED, "Caf\u00e9 and \u00dcn\u00efcode"},
        {IDS_CONDITIONAL, "level two"},
    };
    for (const Case& c : cases) {
        CString s;
        EXPECT_TRUE(s.LoadString(c.id)) << c.id;
        EXPECT_STREQ(s, c.text);
    }
}

TEST(CompiledResources, ALanguageModuleTakesPrecedenceForWhatItHolds)
{
    HMODULE language = LoadLibrary("rc-test-language.so");
    ASSERT_NE(language, nullptr) << GetLoaderErrorText();
    SetResourceModule(language);

    HRSRC menu = FindResource(nullptr, MAKEINTRESOURCE(IDR_MAIN), RT_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetResourceOwner(menu), language);
    Layout german;
    german.w(0).w(0).w(0x90).s("&Datei").w(0x80).w(ID_FILE_OPEN).s("&\u00d6ffnen");
    auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, menu)));
    EXPECT_EQ(Bytes(p, p + SizeofResource(nullptr, menu)), german.b);

    CString greeting;
    greeting.LoadString(IDS_GREETING);
    EXPECT_STREQ(greeting, "Hallo");
    // What the module does not hold still comes from the program.
    EXPECT_EQ(GetResourceOwner(FindResource(nullptr, MAKEINTRESOURCE(IDR_MAIN), RT_TOOLBAR)), GetModuleHandle(nullptr));
    greeting.LoadString(IDS_QUOTED);
    EXPECT_STREQ(greeting, "Say \"hello\" in Gr\u00fcA");

    SetResourceModule(nullptr);
    EXPECT_TRUE(FreeLibrary(language));
    EXPECT_EQ(GetResourceOwner(FindResource(nullptr, MAKEINTRESOURCE(IDR_MAIN), RT_MENU)), GetModuleHandle(nullptr));
    greeting.LoadString(IDS_GREETING);
    EXPECT_STREQ(greeting, "Tab\there, a new line\nand a backslash \\");
}
