#include "base/CodePage.h"
#include "Utf8.h"

#include <cstring>

namespace {

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// A pointer whose high bits are zero carries one character, not a string.
bool isCharacterArgument(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

int stepLength(LPCSTR p)
{
    char32_t ch = 0;
    const size_t available = strnlen(p, 4);
    const int n = base_utf8::decode(p, available, ch);
    return n > 0 ? n : 1;
}

} // namespace

LPSTR CharUpper(LPSTR lpsz)
{
    if (isCharacterArgument(lpsz))
        return reinterpret_cast<LPSTR>(ULONG_PTR(static_cast<unsigned char>(asciiUpper(char(ULONG_PTR(lpsz))))));
    for (char* p = lpsz; *p; ++p)
        *p = asciiUpper(*p);
    return lpsz;
}

LPSTR CharLower(LPSTR lpsz)
{
    if (isCharacterArgument(lpsz))
        return reinterpret_cast<LPSTR>(ULONG_PTR(static_cast<unsigned char>(asciiLower(char(ULONG_PTR(lpsz))))));
    for (char* p = lpsz; *p; ++p)
        *p = asciiLower(*p);
    return lpsz;
}

DWORD CharUpperBuff(LPSTR lpsz, DWORD cchLength)
{
    if (!lpsz)
        return 0;
    for (DWORD i = 0; i < cchLength; ++i)
        lpsz[i] = asciiUpper(lpsz[i]);
    return cchLength;
}

DWORD CharLowerBuff(LPSTR lpsz, DWORD cchLength)
{
    if (!lpsz)
        return 0;
    for (DWORD i = 0; i < cchLength; ++i)
        lpsz[i] = asciiLower(lpsz[i]);
    return cchLength;
}

BOOL IsCharAlpha(CHAR ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
BOOL IsCharAlphaNumeric(CHAR ch) { return IsCharAlpha(ch) || (ch >= '0' && ch <= '9'); }
BOOL IsCharUpper(CHAR ch) { return ch >= 'A' && ch <= 'Z'; }
BOOL IsCharLower(CHAR ch) { return ch >= 'a' && ch <= 'z'; }

LPSTR CharNext(LPCSTR lpsz)
{
    if (!lpsz || !*lpsz)
        return const_cast<LPSTR>(lpsz);
    return const_cast<LPSTR>(lpsz + stepLength(lpsz));
}

LPSTR CharPrev(LPCSTR lpszStart, LPCSTR lpszCurrent)
{
    if (!lpszStart || !lpszCurrent || lpszCurrent <= lpszStart)
        return const_cast<LPSTR>(lpszStart);
    // Back over up to three continuation bytes to a lead byte whose sequence
    // ends exactly here; otherwise one byte back.
    for (int back = 2; back <= 4 && lpszCurrent - back >= lpszStart; ++back) {
        LPCSTR candidate = lpszCurrent - back;
        char32_t ch = 0;
        if ((static_cast<unsigned char>(*candidate) & 0xC0) == 0x80)
            continue;
        if (base_utf8::decode(candidate, size_t(back), ch) == back)
            return const_cast<LPSTR>(candidate);
        break;
    }
    return const_cast<LPSTR>(lpszCurrent - 1);
}

BOOL IsDBCSLeadByte(BYTE TestChar)
{
    (void)TestChar;
    return FALSE;
}

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar)
{
    switch (CodePage) {
    case 932: return (TestChar >= 0x81 && TestChar <= 0x9F) || (TestChar >= 0xE0 && TestChar <= 0xFC);
    case 936:
    case 949:
    case 950: return TestChar >= 0x81 && TestChar <= 0xFE;
    default: return FALSE;
    }
}

int lstrlen(LPCSTR lpString) { return lpString ? int(strlen(lpString)) : 0; }

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2)
{
    if (!lpString1 || !lpString2)
        return nullptr;
    memmove(lpString1, lpString2, strlen(lpString2) + 1);
    return lpString1;
}

LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength)
{
    if (!lpString1 || !lpString2 || iMaxLength <= 0)
        return nullptr;
    const size_t limit = size_t(iMaxLength) - 1;
    size_t n = 0;
    // Whole characters only: a cut inside a UTF-8 sequence would leave a
    // broken character at the end.
    while (lpString2[n] && n < limit) {
        const int step = stepLength(lpString2 + n);
        if (n + size_t(step) > limit)
            break;
        n += size_t(step);
    }
    memmove(lpString1, lpString2, n);
    lpString1[n] = 0;
    return lpString1;
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2)
{
    if (!lpString1 || !lpString2)
        return nullptr;
    memmove(lpString1 + strlen(lpString1), lpString2, strlen(lpString2) + 1);
    return lpString1;
}

int lstrcmp(LPCSTR lpString1, LPCSTR lpString2)
{
    const int r = strcmp(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2)
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(lpString1 ? lpString1 : "");
    const unsigned char* b = reinterpret_cast<const unsigned char*>(lpString2 ? lpString2 : "");
    for (;; ++a, ++b) {
        const unsigned char ca = static_cast<unsigned char>(asciiLower(char(*a)));
        const unsigned char cb = static_cast<unsigned char>(asciiLower(char(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}
