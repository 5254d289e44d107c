// OSTREL_ASSERT(condition): checks an invariant that a header states (a
// cursor position inside its result, a row buffer as long as its count, a
// handle in the state an operation needs).
//
// The check is active in the sanitizer build (OSTREL_CHECKED, which
// platform-base gives everything that links it when OSTREL_SANITIZE is on):
// a broken invariant stops the program there and then, naming the file, the
// line and the condition, so that the test that broke it fails at the fault
// rather than somewhere after it. Elsewhere the condition is not evaluated;
// it must therefore have no effect the program relies on.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(OSTREL_CHECKED)
namespace ostrel_assert {
[[noreturn]] inline void Failed(const char* pszCondition, const char* pszFile, int nLine)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", pszFile, nLine, pszCondition);
    std::fflush(stderr);
    std::abort();
}
} // namespace ostrel_assert
#define OSTREL_ASSERT(condition) \
    ((condition) ? (void)0 : ::ostrel_assert::Failed(#condition, __FILE__, __LINE__))
#else
#define OSTREL_ASSERT(condition) ((void)0)
#endif
