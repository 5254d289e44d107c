#include "base/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string hex(const CString& s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string unhex(const char* h)
{
    std::string out;
    for (; h[0] && h[1]; h += 2)
        out += char(std::stoi(std::string(h, 2), nullptr, 16));
    return out;
}

} // namespace

TEST(CodePage, Identity)
{
    EXPECT_EQ(GetACP(), 65001u);
    EXPECT_EQ(GetOEMCP(), 437u);
    for (UINT cp : {437u, 850u, 852u, 865u, 866u, 874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u,
                    1255u, 1256u, 1257u, 1258u, 10000u, 28591u, 20127u, 65001u})
        EXPECT_TRUE(IsValidCodePage(cp)) << cp;
    EXPECT_FALSE(IsValidCodePage(12345));
    EXPECT_FALSE(IsValidCodePage(CP_ACP));
    EXPECT_STREQ(GetCodePageDescription(437), "OEM United States");
    EXPECT_STREQ(GetCodePageDescription(CP_OEMCP), "OEM United States");
}

TEST(CodePage, StrictRoundTrips)
{
    struct Case {
        UINT cp;
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {437, "Müller", "4d816c6c6572"},     {850, "Müller", "4d816c6c6572"},   {1252, "Müller", "4dfc6c6c6572"},
        {28591, "Müller", "4dfc6c6c6572"},   {10000, "Müller", "4d9f6c6c6572"}, {866, "Привет", "8fe0a8a2a5e2"},
        {1251, "Привет", "cff0e8e2e5f2"},    {852, "Łódź", "9da264ab"},         {1250, "Łódź", "a3f3649f"},
        {865, "Søren", "539b72656e"},        {932, "日本", "93fa967b"},         {936, "中文", "d6d0cec4"},
        {949, "한국", "c7d1b1b9"},           {950, "中文", "a4a4a4e5"},         {874, "ไทย", "e4b7c2"},
        {1253, "Ελλάδα", "c5ebebdce4e1"},    {1254, "İstanbul", "dd7374616e62756c"},
        {1255, "שלום", "f9ece5ed"},          {1256, "سلام", "d3e1c7e3"},        {1257, "Ąžuolas", "c0fe756f6c6173"},
        {1258, "Việt", "5669eaf274"},        {20127, "plain", "706c61696e"},    {65001, "Müller", "4dc3bc6c6c6572"},
        {CP_OEMCP, "Müller", "4d816c6c6572"}, {CP_ACP, "Müller", "4dc3bc6c6c6572"},
    };
    for (const Case& c : cases) {
        CString encoded, decoded, error;
        ASSERT_TRUE(ConvertFromUtf8(c.cp, c.utf8, -1, encoded, &error)) << c.cp << ": " << error.GetString();
        EXPECT_EQ(hex(encoded), c.bytes) << c.cp;
        const std::string raw = unhex(c.bytes);
        ASSERT_TRUE(ConvertToUtf8(c.cp, raw.data(), int(raw.size()), decoded, &error)) << c.cp << ": " << error.GetString();
        EXPECT_STREQ(decoded, c.utf8) << c.cp;
    }
}

// Every byte of the OEM pages is a character, so each one survives the trip
// through UTF-8; 1252 leaves five bytes unassigned, and those are refused.
TEST(CodePage, EverySingleByteRoundTrips)
{
    for (UINT cp : {437u, 850u, 852u, 865u, 866u, 10000u, 28591u, 1252u}) {
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            CString utf8, back, error;
            const bool unassigned = cp == 1252 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
            ASSERT_EQ(ConvertToUtf8(cp, &byte, 1, utf8, &error), unassigned ? FALSE : TRUE) << cp << " byte " << b;
            if (unassigned)
                continue;
            ASSERT_TRUE(ConvertFromUtf8(cp, utf8, utf8.GetLength(), back, &error)) << cp << " byte " << b;
            ASSERT_EQ(back.GetLength(), 1) << cp << " byte " << b;
            EXPECT_EQ(back[0], byte) << cp << " byte " << b;
        }
    }
}

TEST(CodePage, RefusesWhatThePageCannotHold)
{
    struct Case {
        UINT cp;
        const char* utf8;
        const char* named;  // what the message must mention
    } cases[] = {
        {437, "Łódź", "\"Ł\" (U+0141) at offset 0"},
        {20127, "Müller", "\"ü\" (U+00FC) at offset 1"},
        {1252, "abc Привет", "\"П\" (U+041F) at offset 4"},
        {866, "Цена 5 €", "\"€\" (U+20AC) at offset 11"},
        {850, "ok\x01ok ł", "\"ł\" (U+0142)"},
        {932, "한", "U+D55C"},
    };
    for (const Case& c : cases) {
        CString out("previous"), error;
        EXPECT_FALSE(ConvertFromUtf8(c.cp, c.utf8, -1, out, &error)) << c.cp;
        EXPECT_TRUE(out.IsEmpty()) << c.cp;
        EXPECT_NE(error.Find(c.named), -1) << error.GetString();
        CString page;
        page.Format("code page %u", c.cp);
        EXPECT_NE(error.Find(page), -1) << error.GetString();
    }
    // The caller may not want the message.
    CString out;
    EXPECT_FALSE(ConvertFromUtf8(437, "Ł", -1, out));
}

TEST(CodePage, RefusesInvalidInput)
{
    struct Case {
        UINT cp;
        bool toUtf8;
        const char* bytes;
        int length;
        const char* named;
    } cases[] = {
        {1252, false, "ab\xC3\x28", 4, "0xC3 at offset 2"},
        {1252, false, "\xC0\xAF", 2, "0xC0 at offset 0"},          // overlong '/'
        {437, false, "x\xED\xA0\x80", 4, "0xED at offset 1"},       // a surrogate
        {437, false, "\xE2\x82", 2, "0xE2 at offset 0"},            // cut short
        {65001, false, "\xF4\x90\x80\x80", 4, "0xF4 at offset 0"},  // past U+10FFFF
        {65001, true, "ok\xFF", 3, "0xFF at offset 2"},
        {1252, true, "a\x81", 2, "byte 0x81 at offset 1 is not a character of code page 1252"},
        {20127, true, "\xC4", 1, "0xC4"},
        {932, true, "ab\x82", 3, "ends in the middle of a character of code page 932"},
        {932, true, "\x82\x20", 2, "bytes 0x82 0x20 at offset 0"},
    };
    for (const Case& c : cases) {
        CString out("previous"), error;
        const BOOL ok = c.toUtf8 ? ConvertToUtf8(c.cp, c.bytes, c.length, out, &error)
                                 : ConvertFromUtf8(c.cp, c.bytes, c.length, out, &error);
        EXPECT_FALSE(ok) << c.named;
        EXPECT_TRUE(out.IsEmpty()) << c.named;
        EXPECT_NE(error.Find(c.named), -1) << error.GetString();
    }
    CString out, error;
    EXPECT_FALSE(ConvertToUtf8(12345, "x", 1, out, &error));
    EXPECT_STREQ(error, "Code page 12345 is not supported.");
}

TEST(CodePage, LengthsAndEmbeddedZeros)
{
    CString out;
    ASSERT_TRUE(ConvertToUtf8(437, "a\0\x81", 3, out));
    ASSERT_EQ(out.GetLength(), 4);
    EXPECT_EQ(memcmp(out.GetString(), "a\0\xC3\xBC", 4), 0);
    ASSERT_TRUE(ConvertFromUtf8(437, "Müller und mehr", 7, out));  // "Müller", cut by length
    EXPECT_EQ(hex(out), "4d816c6c6572");
    // The source may be the string that receives the result.
    CString same("M\x81ller");
    ASSERT_TRUE(ConvertToUtf8(437, same, same.GetLength(), same));
    EXPECT_STREQ(same, "Müller");
    ASSERT_TRUE(ConvertFromUtf8(437, same, -1, same));
    EXPECT_EQ(hex(same), "4d816c6c6572");
    EXPECT_FALSE(ConvertFromUtf8(437, "Ł", -1, same));
    EXPECT_TRUE(same.IsEmpty());
    ASSERT_TRUE(ConvertToUtf8(437, nullptr, 0, out));
    EXPECT_TRUE(out.IsEmpty());
    ASSERT_TRUE(ConvertFromUtf8(850, "", -1, out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(CodePage, ManyConversionsReuseTheirDescriptors)
{
    // A table scan converts every field of every record; this must stay
    // correct when the same thread alternates pages and directions.
    CString out;
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(ConvertToUtf8(i % 2 ? 850 : 866, "\x81\x82", 2, out));
        ASSERT_TRUE(ConvertFromUtf8(1252, "Müller", -1, out));
        ASSERT_EQ(out.GetLength(), 6);
    }
}

TEST(MultiByteToWideChar, Utf8AndOtherPages)
{
    wchar_t wide[16];
    const char* text = "Mü€😀";
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), 5);  // four characters and the NUL
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 16), 5);
    EXPECT_EQ(wide[0], L'M');
    EXPECT_EQ(wide[1], 0xFC);
    EXPECT_EQ(wide[2], 0x20AC);
    EXPECT_EQ(wide[3], 0x1F600);
    EXPECT_EQ(wide[4], 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, wide, 16), 2);  // no terminator when a length is given

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF" "b", 3, wide, 16), 3);
    EXPECT_EQ(wide[1], 0xFFFD);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF" "b", 3, wide, 16), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 16), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));

    ASSERT_EQ(MultiByteToWideChar(866, MB_PRECOMPOSED, "\x8f\xe0", 2, wide, 16), 2);
    EXPECT_EQ(wide[0], 0x041F);
    EXPECT_EQ(wide[1], 0x0440);
    ASSERT_EQ(MultiByteToWideChar(1252, 0, "a\x81z", 3, wide, 16), 3);
    EXPECT_EQ(wide[1], 0xFFFD);
    EXPECT_EQ(wide[2], L'z');
    EXPECT_EQ(MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, "a\x81z", 3, wide, 16), 0);
    ASSERT_EQ(MultiByteToWideChar(932, 0, "\x93\xfa\x96\x7b", 4, wide, 16), 2);
    EXPECT_EQ(wide[0], 0x65E5);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 16), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(4242, 0, "a", 1, wide, 16), 0);
}

TEST(WideCharToMultiByte, DefaultCharacterAndStrictUtf8)
{
    char buf[32];
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(1252, 0, L"Müller", -1, buf, sizeof buf, nullptr, &usedDefault), 7);
    EXPECT_EQ(std::string(buf), "M\xfcller");
    EXPECT_FALSE(usedDefault);

    // No look-alikes: 'Ł' does not become 'L'.
    ASSERT_EQ(WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, L"Łódź", 4, buf, sizeof buf, nullptr, &usedDefault), 4);
    EXPECT_EQ(std::string(buf, 4), "?\xf3" "d?");
    EXPECT_TRUE(usedDefault);
    ASSERT_EQ(WideCharToMultiByte(437, 0, L"1€", 2, buf, sizeof buf, "#", nullptr), 2);
    EXPECT_EQ(std::string(buf, 2), "1#");
    EXPECT_EQ(WideCharToMultiByte(437, 0, L"1€", 2, nullptr, 0, nullptr, nullptr), 2);

    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"aü😀", -1, buf, sizeof buf, nullptr, nullptr), 8);
    EXPECT_STREQ(buf, "a\xc3\xbc\xf0\x9f\x98\x80");
    const wchar_t surrogate[] = {L'a', wchar_t(0xD800), L'b'};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, surrogate, 3, buf, sizeof buf, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(buf, 5), "a\xef\xbf\xbd" "b");
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, surrogate, 3, buf, sizeof buf, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, buf, sizeof buf, nullptr, &usedDefault), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"abc", 3, buf, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(OemCalls, TranslateBetweenUtf8AndPage437)
{
    char oem[32], back[64];
    ASSERT_TRUE(CharToOem("Müller ł", oem));
    EXPECT_STREQ(oem, "M\x81ller ?");
    ASSERT_TRUE(OemToChar("M\x81ller \xc9\xcd", back));
    EXPECT_STREQ(back, "Müller ╔═");

    char inPlace[] = "Grüße";
    ASSERT_TRUE(CharToOem(inPlace, inPlace));
    EXPECT_STREQ(inPlace, "Gr\x81\xe1" "e");

    char field[8];
    memset(field, 'x', sizeof field);
    ASSERT_TRUE(CharToOemBuff("Zürich", field, 7));  // seven UTF-8 bytes, six characters
    EXPECT_EQ(memcmp(field, "Z\x81rich\0x", 8), 0);
    char wide[32] = {};
    ASSERT_TRUE(OemToCharBuff("Z\x81rich", wide, 6));
    EXPECT_STREQ(wide, "Zürich");
    EXPECT_FALSE(CharToOem(nullptr, oem));
}

TEST(CharCalls, CaseAndSteppingLeaveUtf8Intact)
{
    char text[] = "straße über abc";
    EXPECT_EQ(CharUpper(text), text);
    EXPECT_STREQ(text, "STRAßE üBER ABC");
    CharLower(text);
    EXPECT_STREQ(text, "straße über abc");
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpper(reinterpret_cast<LPSTR>(ULONG_PTR('q')))), ULONG_PTR('Q'));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharLower(reinterpret_cast<LPSTR>(ULONG_PTR('Q')))), ULONG_PTR('q'));
    char buf[] = "abcdef";
    EXPECT_EQ(CharUpperBuff(buf, 3), 3u);
    EXPECT_STREQ(buf, "ABCdef");
    EXPECT_EQ(CharLowerBuff(buf, 2), 2u);
    EXPECT_STREQ(buf, "abCdef");
    EXPECT_TRUE(IsCharAlpha('x'));
    EXPECT_FALSE(IsCharAlpha('1'));
    EXPECT_TRUE(IsCharAlphaNumeric('1'));
    EXPECT_TRUE(IsCharUpper('X'));
    EXPECT_TRUE(IsCharLower('x'));

    const char* s = "aü€😀";
    const int steps[] = {0, 1, 3, 6, 10};
    const char* p = s;
    for (int i = 1; i < 5; ++i) {
        p = CharNext(p);
        EXPECT_EQ(p - s, steps[i]);
    }
    EXPECT_EQ(CharNext(p), p);  // at the end
    for (int i = 3; i >= 0; --i) {
        p = CharPrev(s, p);
        EXPECT_EQ(p - s, steps[i]);
    }
    EXPECT_EQ(CharPrev(s, s), s);
    const char* broken = "a\x80\x80" "b";
    EXPECT_EQ(CharNext(broken + 1), broken + 2);
    EXPECT_EQ(CharPrev(broken, broken + 3), broken + 2);

    EXPECT_FALSE(IsDBCSLeadByte(0x82));
    EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
    EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA5));  // a half-width katakana, one byte
    EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xD6));
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xC3));
}

TEST(StringCalls, CopyCompareConcatenate)
{
    char buf[16];
    EXPECT_EQ(lstrcpyn(buf, "Müller", 3), buf);
    EXPECT_STREQ(buf, "M");  // 'ü' would not fit whole
    lstrcpyn(buf, "Müller", 4);
    EXPECT_STREQ(buf, "Mü");
    lstrcpyn(buf, "abc", 16);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(lstrcpyn(buf, "abc", 0), nullptr);
    EXPECT_STREQ(lstrcat(buf, "def"), "abcdef");
    EXPECT_STREQ(lstrcpy(buf, "xyz"), "xyz");
    EXPECT_EQ(lstrlen(buf), 3);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcmp("abc", "abd"), -1);
    EXPECT_EQ(lstrcmp("b", "a"), 1);
    EXPECT_EQ(lstrcmp("a", "a"), 0);
    EXPECT_EQ(lstrcmp("z", "ü"), -1);  // by code point
    EXPECT_EQ(lstrcmpi("ABC", "abd"), -1);
    EXPECT_EQ(lstrcmpi("HeLLo", "hello"), 0);
    EXPECT_EQ(lstrcmpi("b", "A"), 1);
}
