#include "base/Archive.h"
#include "base/Collections.h"
#include "base/Geometry.h"
#include "base/MemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

typedef std::vector<BYTE> Bytes;

// -- stored test classes --------------------------------------------------------

class CPointItem : public CObject {
    DECLARE_SERIAL(CPointItem)
public:
    CPointItem() = default;
    CPointItem(int x, int y) : m_x(x), m_y(y) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x << m_y;
        else
            ar >> m_x >> m_y;
    }
    int m_x = 0, m_y = 0;
};
IMPLEMENT_SERIAL(CPointItem, CObject, 1)

class CLabelItem : public CObject {
    DECLARE_SERIAL(CLabelItem)
public:
    CLabelItem() = default;
    explicit CLabelItem(const char* text) : m_text(text) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    CString m_text;
};
IMPLEMENT_SERIAL(CLabelItem, CObject, 2)

// Schema 2 added m_y; schema 1 archives still load.
class CVersionedItem : public CObject {
    DECLARE_SERIAL(CVersionedItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_x << m_y;
            return;
        }
        m_schemaSeen = ar.GetObjectSchema();
        m_schemaSeenAgain = ar.GetObjectSchema();
        ar >> m_x;
        if (m_schemaSeen >= 2)
            ar >> m_y;
    }
    int m_x = 0, m_y = -1;
    UINT m_schemaSeen = 0, m_schemaSeenAgain = 0;
};
IMPLEMENT_SERIAL(CVersionedItem, CObject, VERSIONABLE_SCHEMA | 2)

// -- helpers -------------------------------------------------------------------------

Bytes store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes out(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), UINT(out.size()));
    return out;
}

void load(Bytes data, const std::function<void(CArchive&)>& read)
{
    CMemFile file(data.data(), UINT(data.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The class record of a new class: tag, schema, name length, name.
Bytes newClass(WORD schema, const std::string& name)
{
    return cat({{0xFF, 0xFF, BYTE(schema), BYTE(schema >> 8), BYTE(name.size()), 0}, bytesOf(name)});
}

Bytes le32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }

// The cause of the CArchiveException that loading throws; -1 when it throws
// none, -2 when it throws something else.
int archiveErrorLoading(Bytes data, const std::function<void(CArchive&)>& read)
{
    try {
        load(std::move(data), read);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

// -- strings -----------------------------------------------------------------------------

TEST(CArchive, StringLengthPrefixesAreTheFrameworks)
{
    struct Case {
        int length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CString text;
        for (int i = 0; i < c.length; ++i)
            text += char('a' + i % 26);
        Bytes data = store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(data.size(), c.prefix.size() + size_t(c.length));
        EXPECT_EQ(Bytes(data.begin(), data.begin() + long(c.prefix.size())), c.prefix);
        EXPECT_EQ(std::string(data.begin() + long(c.prefix.size()), data.end()), text.str());

        CString back("not replaced");
        load(data, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

TEST(CArchive, LiteralsAreStoredAsStringsNotAsPointers)
{
    EXPECT_EQ(store([](CArchive& ar) { ar << "abc"; }), (Bytes{3, 'a', 'b', 'c'}));
}

TEST(CArchive, ReadsStringsOfWideCharacterProgramsAsUtf8)
{
    // 0xFF 0xFFFE marks UTF-16; then the length in characters.
    Bytes data = {0xFF, 0xFE, 0xFF, 0x03, 'h', 0, 0xE9, 0, 0x3D, 0xD8};  // "h", "é", a lone surrogate
    data.push_back(0x00);
    CString s;
    load(data, [&](CArchive& ar) { ar >> s; });
    EXPECT_EQ(s, "h\xC3\xA9\xEF\xBF\xBD");
}

// -- numbers and geometry --------------------------------------------------------------------

TEST(CArchive, ValuesAreLittleEndianOfTheirDocumentedSizes)
{
    Bytes data = store([](CArchive& ar) {
        ar << BYTE(0x01) << WORD(0x0203) << DWORD(0x04050607) << LONG(-2) << short(-3) << 'x' << true
           << 1.5f << 2.0 << LONGLONG(-4) << ULONGLONG(0x0102030405060708ULL);
        ar << CPoint(1, 2) << CSize(3, 4) << CRect(5, 6, 7, 8);
        ar << CTime(0x0102030405LL) << CTimeSpan(-1);
    });
    Bytes expected = cat({
        {0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04},
        {0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 'x', 0x01},
        {0x00, 0x00, 0xC0, 0x3F},
        {0, 0, 0, 0, 0, 0, 0, 0x40},
        {0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
        le32(1), le32(2), le32(3), le32(4), le32(5), le32(6), le32(7), le32(8),
        {0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    });
    EXPECT_EQ(data, expected);

    load(data, [](CArchive& ar) {
        BYTE by; WORD w; DWORD dw; LONG l; short s; char ch; bool b; float f; double d;
        LONGLONG ll; ULONGLONG ull;
        CPoint pt; CSize sz; CRect rc; CTime t; CTimeSpan span;
        ar >> by >> w >> dw >> l >> s >> ch >> b >> f >> d >> ll >> ull >> pt >> sz >> rc >> t >> span;
        EXPECT_EQ(t.GetTime(), 0x0102030405LL);
        EXPECT_EQ(span.GetTimeSpan(), -1);
        EXPECT_EQ(by, 0x01);
        EXPECT_EQ(w, 0x0203);
        EXPECT_EQ(dw, 0x04050607u);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(ch, 'x');
        EXPECT_TRUE(b);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, 2.0);
        EXPECT_EQ(ll, -4);
        EXPECT_EQ(ull, 0x0102030405060708ULL);
        EXPECT_EQ(pt, CPoint(1, 2));
        EXPECT_EQ(sz, CSize(3, 4));
        EXPECT_EQ(rc, CRect(5, 6, 7, 8));
    });
}

TEST(CArchive, CountsSwitchToADwordAtFFFF)
{
    Bytes data = store([](CArchive& ar) {
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345678);
    });
    EXPECT_EQ(data, cat({{0xFE, 0xFF}, {0xFF, 0xFF}, le32(0xFFFF), {0xFF, 0xFF}, le32(0x12345678)}));
    load(data, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    });
}

// -- objects ---------------------------------------------------------------------------------

TEST(CArchive, ObjectGraphHasTheFrameworksTagsAndReadsBackShared)
{
    CPointItem a1(1, 2), a2(3, 4);
    CLabelItem b1("hi");
    CObList list;
    list.AddTail(&a1);
    list.AddTail(&b1);
    list.AddTail(&a1);      // the same object again
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(&a2);      // a new object of a class already written

    Bytes data = store([&](CArchive& ar) { ar << &list; });
    Bytes expected = cat({
        newClass(0, "CObList"),        // class 1, the list is object 2
        {0x05, 0x00},                  // its count
        newClass(1, "CPointItem"),     // class 3, a1 is object 4
        le32(1), le32(2),
        newClass(2, "CLabelItem"),     // class 5, b1 is object 6
        {0x02, 'h', 'i'},
        {0x04, 0x00},                  // a1 again
        {0x00, 0x00},                  // null
        {0x03, 0x80},                  // class 3 again; a2 is object 7
        le32(3), le32(4),
    });
    EXPECT_EQ(data, expected);

    load(data, [](CArchive& ar) {
        CObList* back = nullptr;
        ar >> back;
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetCount(), 5);
        POSITION pos = back->GetHeadPosition();
        CObject* r1 = back->GetNext(pos);
        CObject* r2 = back->GetNext(pos);
        CObject* r3 = back->GetNext(pos);
        CObject* r4 = back->GetNext(pos);
        CObject* r5 = back->GetNext(pos);
        auto* p1 = DYNAMIC_DOWNCAST(CPointItem, r1);
        auto* p2 = DYNAMIC_DOWNCAST(CLabelItem, r2);
        auto* p5 = DYNAMIC_DOWNCAST(CPointItem, r5);
        ASSERT_TRUE(p1 && p2 && p5);
        EXPECT_EQ(r3, r1);
        EXPECT_EQ(r4, nullptr);
        EXPECT_NE(r5, r1);
        EXPECT_EQ(p1->m_x, 1);
        EXPECT_EQ(p1->m_y, 2);
        EXPECT_EQ(p2->m_text, "hi");
        EXPECT_EQ(p5->m_x, 3);
        delete p1;
        delete p2;
        delete p5;
        delete back;
    });
}

TEST(CArchive, NumbersFrom7FFFUseTheLongTags)
{
    // Class CPointItem is number 3; its objects take 4, 5, ... so that the
    // class CLabelItem arrives as number 0x7FFF, past the short tags.
    const int nPoints = 0x7FFF - 4;
    std::vector<CPointItem> points(nPoints);
    CLabelItem b0, b1;
    CObArray arr;
    for (CPointItem& p : points)
        arr.Add(&p);
    arr.Add(&b0);
    arr.Add(&b1);
    arr.Add(&b0);
    arr.Add(&points[0]);

    Bytes data = store([&](CArchive& ar) { ar << &arr; });
    Bytes tail = cat({
        newClass(2, "CLabelItem"), {0x00},   // class 0x7FFF, b0 is 0x8000
        {0xFF, 0x7F}, le32(0x80007FFF), {0x00},  // b1: the class by its long tag
        {0xFF, 0x7F}, le32(0x8000),          // b0 again
        {0x04, 0x00},                        // points[0] again
    });
    ASSERT_GT(data.size(), tail.size());
    EXPECT_EQ(Bytes(data.end() - long(tail.size()), data.end()), tail);

    load(data, [&](CArchive& ar) {
        CObArray* back = nullptr;
        ar >> back;
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetSize(), nPoints + 4);
        EXPECT_EQ((*back)[nPoints + 2], (*back)[nPoints]);
        EXPECT_EQ((*back)[nPoints + 3], (*back)[0]);
        EXPECT_NE((*back)[nPoints + 1], (*back)[nPoints]);
        EXPECT_TRUE((*back)[nPoints + 1]->IsKindOf(RUNTIME_CLASS(CLabelItem)));
        for (int i = 0; i < nPoints + 2; ++i)
            delete (*back)[i];
        delete back;
    });
}

TEST(CArchive, MappedObjectsAreReferencedNotStored)
{
    CLabelItem document("the document");
    CObList list;
    list.AddTail(&document);
    Bytes data = store([&](CArchive& ar) {
        ar.MapObject(&document);  // number 1
        ar << &list;
    });
    EXPECT_EQ(data, cat({newClass(0, "CObList"), {0x01, 0x00}, {0x01, 0x00}}));
    load(data, [&](CArchive& ar) {
        ar.MapObject(&document);
        CObList* back = nullptr;
        ar >> back;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetHead(), &document);
        delete back;
    });
}

TEST(CArchive, RefusesObjectsOfOtherClassesAndSchemas)
{
    Bytes point = store([](CArchive& ar) {
        CPointItem p(1, 2);
        ar << &p;
    });
    EXPECT_EQ(archiveErrorLoading(point, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CLabelItem)); }),
              CArchiveException::badClass);
    EXPECT_EQ(archiveErrorLoading(point, [](CArchive& ar) {
                  CLabelItem* p = nullptr;
                  ar >> p;
              }),
              CArchiveException::badClass);

    Bytes otherSchema = cat({newClass(7, "CPointItem"), le32(1), le32(2)});
    EXPECT_EQ(archiveErrorLoading(otherSchema, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badSchema);

    Bytes unknown = cat({newClass(1, "CNoSuchClass"), le32(1)});
    EXPECT_EQ(archiveErrorLoading(unknown, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badClass);

    // A reference to a number never handed out, and a class tag where a
    // number names an object.
    EXPECT_EQ(archiveErrorLoading({0x09, 0x00}, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badIndex);
    Bytes classAsObject = cat({point, {0x02, 0x80}});
    EXPECT_EQ(archiveErrorLoading(classAsObject, [](CArchive& ar) {
                  delete ar.ReadObject(nullptr);
                  ar.ReadObject(nullptr);
              }),
              CArchiveException::badIndex);
}

TEST(CArchive, VersionableSchemaHandsTheStoredSchemaToSerializeOnce)
{
    // Stored with the current schema: the record carries 2, without the flag.
    CVersionedItem item;
    item.m_x = 5;
    item.m_y = 6;
    Bytes current = store([&](CArchive& ar) { ar << &item; });
    EXPECT_EQ(Bytes(current.begin(), current.begin() + 4), (Bytes{0xFF, 0xFF, 0x02, 0x00}));

    Bytes old = cat({newClass(1, "CVersionedItem"), le32(9)});
    for (const Bytes& data : {current, old}) {
        load(data, [&](CArchive& ar) {
            CVersionedItem* back = nullptr;
            ar >> back;
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->m_schemaSeenAgain, UINT(-1));
            if (back->m_schemaSeen == 2) {
                EXPECT_EQ(back->m_x, 5);
                EXPECT_EQ(back->m_y, 6);
            } else {
                EXPECT_EQ(back->m_schemaSeen, 1u);
                EXPECT_EQ(back->m_x, 9);
                EXPECT_EQ(back->m_y, -1);
            }
            delete back;
        });
    }
}

TEST(CArchive, ClassesAlone)
{
    Bytes data = store([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CPointItem));
        ar.WriteClass(RUNTIME_CLASS(CPointItem));
    });
    EXPECT_EQ(data, cat({newClass(1, "CPointItem"), {0x01, 0x80}}));
    load(data, [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CPointItem));
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject), &schema), RUNTIME_CLASS(CPointItem));
        EXPECT_EQ(schema, 1u);
    });
    EXPECT_EQ(archiveErrorLoading(data, [](CArchive& ar) { ar.ReadClass(RUNTIME_CLASS(CLabelItem)); }),
              CArchiveException::badClass);
}

TEST(CArchive, TruncatedArchivesEndInEndOfFile)
{
    // Every prefix of real archives: the load fails cleanly, and nothing it
    // made is left behind (the leak checker watches).
    CPointItem a(1, 2);
    CLabelItem b("a label long enough to be cut inside");
    CObList objects;
    objects.AddTail(&a);
    objects.AddTail(&b);
    objects.AddTail(&a);
    CStringArray strings;
    strings.Add("one");
    strings.Add(CString('x', 300));
    CMapStringToString map;
    map["key"] = "value";

    struct Case {
        const char* name;
        Bytes data;
        std::function<void(CArchive&)> read;
    } cases[] = {
        {"object list", store([&](CArchive& ar) { objects.Serialize(ar); }),
         [](CArchive& ar) {
             CObList back;
             try {
                 back.Serialize(ar);
             } catch (...) {
                 // The caller owns what was loaded; the list holds one
                 // object twice.
                 CObList unique;
                 for (POSITION pos = back.GetHeadPosition(); pos;) {
                     CObject* p = back.GetNext(pos);
                     if (!unique.Find(p))
                         unique.AddTail(p);
                 }
                 for (POSITION pos = unique.GetHeadPosition(); pos;)
                     delete unique.GetNext(pos);
                 throw;
             }
             ADD_FAILURE() << "the whole list loaded from a prefix";
         }},
        {"label object", store([&](CArchive& ar) { ar << &b; }),
         [](CArchive& ar) { delete ar.ReadObject(nullptr); }},
        {"string array", store([&](CArchive& ar) { strings.Serialize(ar); }),
         [](CArchive& ar) {
             CStringArray back;
             back.Serialize(ar);
         }},
        {"string map", store([&](CArchive& ar) { map.Serialize(ar); }),
         [](CArchive& ar) {
             CMapStringToString back;
             back.Serialize(ar);
         }},
    };
    for (const Case& c : cases) {
        for (size_t n = 0; n < c.data.size(); ++n) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " bytes");
            EXPECT_EQ(archiveErrorLoading(Bytes(c.data.begin(), c.data.begin() + long(n)), c.read),
                      CArchiveException::endOfFile);
        }
    }
}

TEST(CArchive, DamagedCountsAndLengthsDoNotAllocateWhatIsNotThere)
{
    // Counts and lengths near the largest a CArray or CString can take, with
    // no data behind them: the load ends at the data, not in the allocator.
    Bytes hugeCount = cat({{0xFF, 0xFF}, le32(0x7FFFFFF0)});
    EXPECT_EQ(archiveErrorLoading(hugeCount, [](CArchive& ar) { CDWordArray().Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(archiveErrorLoading(hugeCount, [](CArchive& ar) { CStringArray().Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(archiveErrorLoading(hugeCount, [](CArchive& ar) { CObArray().Serialize(ar); }),
              CArchiveException::endOfFile);
    Bytes hugeString = cat({{0xFF, 0xFF, 0xFF}, le32(0x7FFFFFF0), bytesOf("short")});
    EXPECT_EQ(archiveErrorLoading(hugeString, [](CArchive& ar) {
                  CString s;
                  ar >> s;
              }),
              CArchiveException::endOfFile);
    // Beyond what a CArray can index at all.
    Bytes impossible = cat({{0xFF, 0xFF}, le32(0x80000000)});
    EXPECT_EQ(archiveErrorLoading(impossible, [](CArchive& ar) { CByteArray().Serialize(ar); }),
              CArchiveException::badIndex);
}

TEST(CArchive, ReadsTextLinesWithEitherLineEnd)
{
    Bytes data = bytesOf("first\r\nsecond\n\nlast");
    load(data, [](CArchive& ar) {
        CString line;
        std::vector<std::string> lines;
        while (ar.ReadString(line))
            lines.push_back(line.str());
        EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
    });
    load(data, [](CArchive& ar) {
        char buf[4];
        EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "fir");  // at most nMax - 1
        EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "st");
    });
    EXPECT_EQ(store([](CArchive& ar) { ar.WriteString("a\nb"); }), bytesOf("a\nb"));
}

TEST(CArchive, ClosingALoadingArchiveGivesBackItsReadAhead)
{
    Bytes data = bytesOf("abcdefgh");
    CMemFile file(data.data(), UINT(data.size()));
    CArchive ar(&file, CArchive::load);
    BYTE b[3];
    EXPECT_EQ(ar.Read(b, 3), 3u);
    EXPECT_FALSE(ar.IsBufferEmpty());
    ar.Close();
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(CArchive, WrongDirectionIsAnError)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    BYTE b = 0;
    try {
        storing >> b;
        ADD_FAILURE() << "read from a storing archive";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
    EXPECT_EQ(archiveErrorLoading(Bytes{1}, [](CArchive& ar) { ar << BYTE(1); }), CArchiveException::readOnly);
}

// -- collections -----------------------------------------------------------------------------

TEST(CArchive, CollectionFormats)
{
    CByteArray bytes;
    bytes.Add(1);
    bytes.Add(2);
    CWordArray words;
    words.Add(0x0102);
    CDWordArray dwords;
    dwords.Add(0x01020304);
    CUIntArray uints;
    uints.Add(7);
    CStringArray strings;
    strings.Add("a");
    strings.Add("bc");
    CStringList stringList;
    stringList.AddTail("x");
    CMapStringToString map;
    map["k"] = "v";
    CMapWordToOb wordToOb;
    CLabelItem label("L");
    wordToOb[9] = &label;
    CPtrArray noPointers;

    struct Case {
        const char* name;
        CObject* collection;
        Bytes expected;
    } cases[] = {
        {"bytes", &bytes, {0x02, 0x00, 0x01, 0x02}},
        {"words", &words, {0x01, 0x00, 0x02, 0x01}},
        {"dwords", &dwords, {0x01, 0x00, 0x04, 0x03, 0x02, 0x01}},
        {"uints", &uints, {0x01, 0x00, 0x07, 0x00, 0x00, 0x00}},
        {"strings", &strings, {0x02, 0x00, 0x01, 'a', 0x02, 'b', 'c'}},
        {"string list", &stringList, {0x01, 0x00, 0x01, 'x'}},
        {"string map", &map, {0x01, 0x00, 0x01, 'k', 0x01, 'v'}},
        {"word to object", &wordToOb, cat({{0x01, 0x00, 0x09, 0x00}, newClass(2, "CLabelItem"), {0x01, 'L'}})},
        {"empty pointer array", &noPointers, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes data = store([&](CArchive& ar) { c.collection->Serialize(ar); });
        EXPECT_EQ(data, c.expected);

        // Loading into a fresh collection of the same class stores the same bytes.
        CObject* back = c.collection->GetRuntimeClass()->CreateObject();
        ASSERT_NE(back, nullptr);
        load(data, [&](CArchive& ar) { back->Serialize(ar); });
        EXPECT_EQ(store([&](CArchive& ar) { back->Serialize(ar); }), data);
        if (auto* m = DYNAMIC_DOWNCAST(CMapWordToOb, back)) {
            CObject* ob = nullptr;
            ASSERT_TRUE(m->Lookup(9, ob));
            EXPECT_EQ(static_cast<CLabelItem*>(ob)->m_text, "L");
            delete ob;
        }
        delete back;
    }
}

TEST(CArchive, OnlyClassesWithSerialCanBeStored)
{
    CMemFile notSerializable;  // DECLARE_DYNAMIC only
    try {
        store([&](CArchive& ar) { ar << &notSerializable; });
        ADD_FAILURE() << "stored an object its class cannot load";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

TEST(CArchive, PointerCollectionsCannotBeStored)
{
    int x = 0;
    CPtrArray pointers;
    pointers.Add(&x);
    CMapStringToPtr map;
    map["x"] = &x;
    for (CObject* c : std::initializer_list<CObject*>{&pointers, &map}) {
        try {
            store([&](CArchive& ar) { c->Serialize(ar); });
            ADD_FAILURE() << "a pointer was stored";
        } catch (CNotSupportedException* e) {
            e->Delete();
        }
    }
}

TEST(CArchive, TemplateCollectionsUseTheSameFormats)
{
    CArray<CString, const CString&> strings;
    strings.Add("ab");
    CList<CString, const CString&> list;
    list.AddTail("c");
    CArray<int, int> numbers;
    numbers.Add(0x01020304);
    Bytes data = store([&](CArchive& ar) {
        strings.Serialize(ar);
        list.Serialize(ar);
        numbers.Serialize(ar);
    });
    EXPECT_EQ(data, cat({{0x01, 0x00, 0x02, 'a', 'b'}, {0x01, 0x00, 0x01, 'c'}, {0x01, 0x00, 0x04, 0x03, 0x02, 0x01}}));
}
