#include "base/String.h"

#include <gtest/gtest.h>

// Appending one character at a time must reuse the spare room of the buffer:
// a string built up this way (a line read character by character, an
// archive's long string) would otherwise cost quadratic time.
TEST(CString, AppendingReusesTheBuffer)
{
    CString s;
    int moves = 0;
    const char* last = s.GetString();
    for (int i = 0; i < 10000; ++i) {
        s += char('a' + i % 26);
        if (s.GetString() != last) {
            ++moves;
            last = s.GetString();
        }
    }
    EXPECT_EQ(s.GetLength(), 10000);
    EXPECT_LT(moves, 40);

    // Appending a part of itself still works when the buffer moves.
    CString t("abc");
    for (int i = 0; i < 10; ++i)
        t += t.GetString() + 1;
    EXPECT_EQ(t.Left(5), "abcbc");
    EXPECT_EQ(t.GetLength(), 3 + 1023 * 2);
}
