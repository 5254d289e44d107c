#include "base/Collections.h"
#include "base/Geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CArray, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Add(i), i);
    a.InsertAt(2, 100, 3);
    EXPECT_EQ(a.GetSize(), 13);
    EXPECT_EQ(a[2], 100);
    EXPECT_EQ(a[5], 2);
    a.RemoveAt(2, 3);
    a.RemoveAt(8, 100);  // clamped to the end
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a.GetUpperBound(), 7);
    a.SetAtGrow(12, 7);
    EXPECT_EQ(a.GetSize(), 13);
    EXPECT_EQ(a[10], 0);  // new elements start at zero
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, AddOfItsOwnElementSurvivesGrowth)
{
    CStringArray a;
    a.Add("first");
    for (int i = 0; i < 100; ++i)
        a.Add(a[0]);  // the argument lives in the buffer being reallocated
    EXPECT_EQ(a.GetSize(), 101);
    for (const CString& s : a)
        EXPECT_STREQ(s, "first");
}

TEST(CArray, CopiesAreDeep)
{
    CStringArray a;
    a.Add("x");
    a.Add("y");
    CStringArray b(a);
    b[0] = "changed";
    EXPECT_STREQ(a[0], "x");
    a.Append(a);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_STREQ(a[3], "y");
    CStringArray c;
    c.InsertAt(0, &a);
    EXPECT_EQ(c.GetSize(), 4);
}

TEST(CList, PositionsWalkBothWays)
{
    CStringList l(3);  // small blocks: several blocks are carved
    for (const char* s : {"b", "c", "d", "e", "f", "g", "h"})
        l.AddTail(s);
    l.AddHead("a");
    EXPECT_EQ(l.GetCount(), 8);

    std::string forward, backward;
    for (POSITION p = l.GetHeadPosition(); p;)
        forward += l.GetNext(p).GetString();
    for (POSITION p = l.GetTailPosition(); p;)
        backward += l.GetPrev(p).GetString();
    EXPECT_EQ(forward, "abcdefgh");
    EXPECT_EQ(backward, "hgfedcba");

    POSITION d = l.Find("d");
    ASSERT_NE(d, nullptr);
    l.InsertBefore(d, "c2");
    l.InsertAfter(d, "d2");
    l.RemoveAt(l.Find("a"));
    EXPECT_STREQ(l.GetHead(), "b");
    EXPECT_STREQ(l.GetAt(l.FindIndex(2)), "c2");
    EXPECT_EQ(l.FindIndex(99), nullptr);
    EXPECT_STREQ(l.RemoveTail(), "h");
    while (!l.IsEmpty())
        l.RemoveHead();
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    l.AddTail("again");  // blocks were released; the list still works
    EXPECT_EQ(l.GetCount(), 1);
}

TEST(CList, AppendsItself)
{
    CList<int, int> l;
    l.AddTail(1);
    l.AddTail(2);
    l.AddTail(&l);
    l.AddHead(&l);
    std::vector<int> v;
    for (POSITION p = l.GetHeadPosition(); p;)
        v.push_back(l.GetNext(p));
    EXPECT_EQ(v, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
}

TEST(CMap, LooksUpReplacesAndRemoves)
{
    CMapStringToPtr m;
    int one = 1, two = 2;
    m.SetAt("one", &one);
    m["two"] = &two;
    m.SetAt("one", &two);
    EXPECT_EQ(m.GetCount(), 2);
    void* v = nullptr;
    ASSERT_TRUE(m.Lookup("one", v));
    EXPECT_EQ(v, &two);
    EXPECT_FALSE(m.Lookup("ONE", v));  // keys compare exactly
    EXPECT_TRUE(m.RemoveKey("one"));
    EXPECT_FALSE(m.RemoveKey("one"));
    EXPECT_EQ(m.GetCount(), 1);
}

TEST(CMap, WalkFollowsBucketsNewestFirst)
{
    // Keys 0..40 with 17 buckets and the integer hash (key >> 4): keys 0-15
    // share bucket 0, 16-31 bucket 1, 32-40 bucket 2. Within a bucket the
    // newest association comes first.
    CMap<int, int, int, int> m;
    EXPECT_EQ(m.GetHashTableSize(), 17u);
    for (int k = 0; k <= 40; ++k)
        m[k] = k * 10;
    std::vector<int> keys;
    POSITION p = m.GetStartPosition();
    while (p) {
        int k, v;
        m.GetNextAssoc(p, k, v);
        EXPECT_EQ(v, k * 10);
        keys.push_back(k);
    }
    std::vector<int> expected;
    for (int k = 15; k >= 0; --k)
        expected.push_back(k);
    for (int k = 31; k >= 16; --k)
        expected.push_back(k);
    for (int k = 40; k >= 32; --k)
        expected.push_back(k);
    EXPECT_EQ(keys, expected);

    CMap<int, int, int, int> copy(m);
    std::vector<int> copyKeys;
    for (POSITION q = copy.GetStartPosition(); q;) {
        int k, v;
        copy.GetNextAssoc(q, k, v);
        copyKeys.push_back(k);
    }
    EXPECT_EQ(copyKeys, expected);  // a copy walks in the same order
}

TEST(CMap, InitHashTableOnlyWhileEmpty)
{
    CMapStringToString m;
    m.InitHashTable(101);
    EXPECT_EQ(m.GetHashTableSize(), 101u);
    m["a"] = "1";
    m.InitHashTable(7);
    EXPECT_EQ(m.GetHashTableSize(), 101u);
    CString v;
    EXPECT_TRUE(m.Lookup("a", v));
    EXPECT_STREQ(v, "1");
}

class CShape : public CObject {
    DECLARE_DYNCREATE(CShape)
};
class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)

TEST(CRuntimeClass, KindsAndCreationByName)
{
    CCircle c;
    EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CObject)));
    CShape s;
    EXPECT_FALSE(s.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, &s), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, &c), &c);

    CObject* made = CRuntimeClass::CreateObject("CCircle");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    delete made;
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_STREQ(CRuntimeClass::FromName("CShape")->m_lpszClassName, "CShape");
}

TEST(CRect, HalfOpenGeometry)
{
    CRect r(10, 10, 20, 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(20, 15)));
    CRect i;
    EXPECT_FALSE(i.IntersectRect(&r, CRect(20, 10, 30, 20)));  // touching edges do not overlap
    EXPECT_TRUE(i.IsRectNull());
    EXPECT_TRUE(i.IntersectRect(&r, CRect(15, 5, 30, 12)));
    EXPECT_EQ(i, CRect(15, 10, 20, 12));
    CRect u;
    u.UnionRect(&r, CRect(0, 0, 0, 0));  // an empty rectangle adds nothing
    EXPECT_EQ(u, r);
    CRect s;
    EXPECT_TRUE(s.SubtractRect(&r, CRect(15, 0, 30, 30)));
    EXPECT_EQ(s, CRect(10, 10, 15, 20));
    EXPECT_TRUE(s.SubtractRect(&r, CRect(12, 12, 14, 14)));  // a hole leaves the rectangle whole
    EXPECT_EQ(s, r);
    r.InflateRect(1, 2);
    EXPECT_EQ(r.Size(), CSize(12, 14));
    EXPECT_EQ(CPoint(MAKELPARAM(-5, 7)), CPoint(-5, 7));
}
