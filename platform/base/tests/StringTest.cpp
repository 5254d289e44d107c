#include "base/String.h"
#include "base/StringTable.h"
#include "base/Library.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CString, CopiesShareUntilOneChanges)
{
    CString a("shared text");
    CString b = a;
    EXPECT_EQ(a.GetString(), b.GetString());  // one buffer
    b.SetAt(0, 'S');
    EXPECT_STREQ(a, "shared text");
    EXPECT_STREQ(b, "Shared text");
    EXPECT_NE(a.GetString(), b.GetString());

    CString c = a;
    c.MakeUpper();
    EXPECT_STREQ(a, "shared text");
    EXPECT_STREQ(c, "SHARED TEXT");
}

TEST(CString, EmptyAndNullSources)
{
    CString e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_STREQ(e, "");
    CString n(static_cast<const char*>(nullptr));
    EXPECT_TRUE(n.IsEmpty());
    CString z("abc", 0);
    EXPECT_TRUE(z.IsEmpty());
    e += "x";
    EXPECT_STREQ(e, "x");
    CString other;
    EXPECT_STREQ(other, "");  // the shared empty buffer was not written
}

TEST(CString, ExtractionClampsItsArguments)
{
    CString s("Hello, world");
    EXPECT_STREQ(s.Left(5), "Hello");
    EXPECT_STREQ(s.Left(50), "Hello, world");
    EXPECT_STREQ(s.Left(-1), "");
    EXPECT_STREQ(s.Right(5), "world");
    EXPECT_STREQ(s.Right(99), "Hello, world");
    EXPECT_STREQ(s.Mid(7), "world");
    EXPECT_STREQ(s.Mid(7, 2), "wo");
    EXPECT_STREQ(s.Mid(-3, 2), "He");
    EXPECT_STREQ(s.Mid(40), "");
    EXPECT_STREQ(s.SpanIncluding("Hel"), "Hell");
    EXPECT_STREQ(s.SpanExcluding(",!"), "Hello");
}

TEST(CString, SearchAndReplace)
{
    CString s("a-b-c--d");
    EXPECT_EQ(s.Find('-'), 1);
    EXPECT_EQ(s.Find('-', 2), 3);
    EXPECT_EQ(s.Find("--"), 5);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find('a', 100), -1);
    EXPECT_EQ(s.ReverseFind('-'), 6);
    EXPECT_EQ(s.FindOneOf("dc"), 4);
    EXPECT_EQ(s.Replace("-", "+-"), 4);
    EXPECT_STREQ(s, "a+-b+-c+-+-d");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('+'), 4);
    EXPECT_STREQ(s, "a-b-c--d");
    EXPECT_EQ(s.Replace('-', '_'), 4);
    EXPECT_STREQ(s, "a_b_c__d");
}

TEST(CString, InsertDeleteTrim)
{
    CString s("world");
    s.Insert(0, "hello ");
    s.Insert(100, '!');
    EXPECT_STREQ(s, "hello world!");
    s.Delete(5, 6);
    EXPECT_STREQ(s, "hello!");
    s.Delete(4, 100);
    EXPECT_STREQ(s, "hell");

    CString t("  \t padded \r\n");
    t.Trim();
    EXPECT_STREQ(t, "padded");
    CString q("xx'quoted'xx");
    q.Trim('x');
    EXPECT_STREQ(q, "'quoted'");
    q.TrimLeft("'q").TrimRight("'d");
    EXPECT_STREQ(q, "uote");
}

TEST(CString, CaseFoldsAsciiOnly)
{
    // Multibyte UTF-8 sequences must come through case changes untouched.
    CString s("Grüße ÄÖÜ abc");
    CString up = s;
    up.MakeUpper();
    EXPECT_STREQ(up, "GRüßE ÄÖÜ ABC");
    EXPECT_EQ(CString("Table").CompareNoCase("TABLE"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != CString("abcd"));
}

TEST(CString, FormatTakesStringsDirectly)
{
    CString name("orders");
    CString s;
    s.Format("SELECT * FROM \"%s\" LIMIT %d OFFSET %ld", name, 10, 20L);
    EXPECT_STREQ(s, "SELECT * FROM \"orders\" LIMIT 10 OFFSET 20");
    s.Format("%s-%s", name.Left(3), std::string("x"));
    EXPECT_STREQ(s, "ord-x");
    s.AppendFormat(" %05.1f", 3.14159);
    EXPECT_STREQ(s, "ord-x 003.1");

    // Long results take the slow path.
    CString big(' ', 1000);
    s.Format("[%s]", big);
    EXPECT_EQ(s.GetLength(), 1002);

    s.FormatMessage("%1 has %2!d! rows", name, 42);
    EXPECT_STREQ(s, "orders has 42 rows");
}

TEST(CString, BufferAccess)
{
    CString s;
    char* p = s.GetBuffer(10);
    strcpy(p, "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(s, "abc");

    CString shared = s;
    p = s.GetBuffer(20);
    p[0] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "Xb");
    EXPECT_STREQ(shared, "abc");

    p = s.GetBufferSetLength(4);
    p[2] = 'c';
    p[3] = 'd';
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "Xbcd");

    // A locked buffer is never shared by a copy.
    char* locked = s.LockBuffer();
    CString copy = s;
    locked[0] = 'Y';
    EXPECT_STREQ(copy, "Xbcd");
    s.UnlockBuffer();
    EXPECT_STREQ(s, "Ybcd");
}

TEST(CString, AssignsFromItsOwnCharacters)
{
    CString s("abcdef");
    s = s.GetString() + 2;
    EXPECT_STREQ(s, "cdef");
    s += s;
    EXPECT_STREQ(s, "cdefcdef");
    s += s.GetString() + 4;
    EXPECT_STREQ(s, "cdefcdefcdef");
}

TEST(CString, Tokenize)
{
    CString s("  alpha, beta,,gamma ");
    int pos = 0;
    std::vector<std::string> tokens;
    for (CString t = s.Tokenize(", ", pos); pos != -1; t = s.Tokenize(", ", pos))
        tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

TEST(CString, LoadsFromRegisteredTables)
{
    static const StringTableEntry ours[] = {{61001, "Ours"}, {61002, "Format %d"}};
    static const StringTableEntry language[] = {{61001, "Unsere"}};
    HINSTANCE self = OSTREL_THIS_MODULE();
    auto* lang = reinterpret_cast<HINSTANCE>(0x1234);
    RegisterStringTable(self, ours, 2);
    RegisterStringTable(lang, language, 1);

    EXPECT_STREQ(CString(MAKEINTRESOURCE(61001)), "Ours");
    SetResourceModule(lang);
    EXPECT_STREQ(CString(MAKEINTRESOURCE(61001)), "Unsere");  // the language module wins
    CString s;
    s.Format(61002U, 7);
    EXPECT_STREQ(s, "Format 7");
    EXPECT_FALSE(s.LoadString(61999));
    EXPECT_TRUE(s.IsEmpty());

    char buf[4];
    EXPECT_EQ(LoadString(self, 61002, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "For");
    SetResourceModule(nullptr);
    UnregisterStringTables(lang);
    UnregisterStringTables(self);
}

TEST(CString, CopiesAcrossThreads)
{
    // The reference count is shared by threads (the menu-sound worker holds
    // strings too); copying and dropping from several threads must balance.
    CString source("thread shared");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CString c = source;
                ASSERT_EQ(c.GetLength(), 13);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_STREQ(source, "thread shared");
}
