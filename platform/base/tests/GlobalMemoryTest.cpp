#include "base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, AFixedBlockIsItsOwnPointer)
{
    HGLOBAL h = GlobalAlloc(GPTR, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalHandle(h), h);
    EXPECT_EQ(GlobalSize(h), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<char*>(h)[i], 0);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, AMoveableBlockCountsItsLocks)
{
    HGLOBAL h = GlobalAlloc(GHND, 4);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), h);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), h);
    strcpy(p, "abc");

    EXPECT_TRUE(GlobalUnlock(h));
    SetLastError(1);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));

    // Growing an unlocked moveable block keeps the handle and the contents.
    EXPECT_EQ(GlobalReAlloc(h, 100000, GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 100000u);
    p = static_cast<char*>(GlobalLock(h));
    EXPECT_STREQ(p, "abc");
    EXPECT_EQ(p[99999], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, PinnedBlocksMoveOnlyWhenAllowed)
{
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalReAlloc(fixed, 1 << 20, 0), nullptr);
    EXPECT_EQ(GlobalSize(fixed), 8u);
    HGLOBAL moved = GlobalReAlloc(fixed, 1 << 20, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GlobalSize(moved), size_t(1 << 20));
    GlobalFree(moved);

    HGLOBAL locked = GlobalAlloc(GMEM_MOVEABLE, 8);
    void* p = GlobalLock(locked);
    EXPECT_EQ(GlobalReAlloc(locked, 1 << 20, 0), nullptr);
    EXPECT_EQ(GlobalLock(locked), p);
    GlobalUnlock(locked);
    GlobalUnlock(locked);
    // Shrinking never moves.
    EXPECT_EQ(GlobalReAlloc(locked, 2, 0), locked);
    EXPECT_EQ(GlobalSize(locked), 2u);
    GlobalFree(locked);

    // GMEM_MODIFY turns a fixed block into a moveable one with a handle.
    HGLOBAL f = GlobalAlloc(GMEM_FIXED, 4);
    HGLOBAL m = GlobalReAlloc(f, 0, GMEM_MODIFY | GMEM_MOVEABLE);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, f);
    EXPECT_EQ(GlobalLock(m), f);
    EXPECT_EQ(GlobalSize(f), 0u);  // the old handle is gone
    GlobalUnlock(m);
    GlobalFree(m);
}

TEST(GlobalMemory, BadHandlesFailWithoutTouchingMemory)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(h), nullptr);
    int local = 0;
    for (HGLOBAL bad : {h, static_cast<HGLOBAL>(&local)}) {
        SetLastError(0);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFree(bad), bad);
        EXPECT_EQ(GlobalReAlloc(bad, 8, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFlags(bad), UINT(GMEM_INVALID_HANDLE));
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalAlloc(0x80000, 4), nullptr);
}
