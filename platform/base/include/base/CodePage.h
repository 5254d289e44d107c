// Code pages: conversions between the program's UTF-8 and the 8-bit and
// double-byte pages that files and old clients use, and the character calls
// that walk and compare 8-bit text.
//
// The ANSI code page of this platform is UTF-8 (GetACP() answers 65001); the
// OEM page is 437. Wide text (wchar_t) is 32-bit: one UTF-32 code unit per
// character.
//
// MultiByteToWideChar and WideCharToMultiByte behave as the system's calls
// do, including their quiet substitutes for what cannot be converted (U+FFFD,
// the default character). Data that must not change silently, such as the
// records of a table file, goes through ConvertToUtf8 and ConvertFromUtf8
// instead: they refuse an invalid sequence or a character the page cannot
// hold, and say which character and which page.
//
// Conversions go through iconv. Its descriptors are opened once per code
// page and direction in each thread and then reused; single-byte pages are
// read once into tables (from iconv's own answers) and then converted by
// lookup; text made only of ASCII characters is copied as it is.
#pragma once

#include "base/String.h"

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

UINT GetACP();    // 65001
UINT GetOEMCP();  // 437
BOOL IsValidCodePage(UINT CodePage);

// The name a code page goes by in messages ("OEM United States"); "" when
// unknown.
const char* GetCodePageDescription(UINT CodePage);

// cbMultiByte -1: the text is NUL-terminated and the terminator is converted
// too. cchWideChar 0: the size needed. Without MB_ERR_INVALID_CHARS an
// invalid sequence becomes U+FFFD; with it the call fails with
// ERROR_NO_UNICODE_TRANSLATION.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
// A character the page lacks becomes lpDefaultChar (or '?') and sets
// *lpUsedDefaultChar. No character is ever replaced by a look-alike ("best
// fit"), whether or not WC_NO_BEST_FIT_CHARS is given. For UTF-8 the two
// default-character arguments must be null; invalid code points (surrogates)
// become U+FFFD, or fail the call under WC_ERR_INVALID_CHARS.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);

// Strict conversion of nLen bytes (-1: up to the NUL) between nCodePage and
// UTF-8. FALSE, strOut empty and *pError (when given) a sentence for the user,
// if the source holds an invalid sequence or a character the target page
// cannot hold. CP_ACP and CP_OEMCP stand for 65001 and 437.
BOOL ConvertToUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError = nullptr);
BOOL ConvertFromUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError = nullptr);

// The OEM page (437) and the ANSI page (UTF-8). A character 437 lacks becomes
// '?'. OemToChar writes up to three bytes for each source byte: the
// destination must have room for them (a buffer as long as the source is not
// enough), and in-place translation works only towards OEM.
BOOL CharToOem(LPCSTR pSrc, LPSTR pDst);
BOOL OemToChar(LPCSTR pSrc, LPSTR pDst);
// cchDstLength counts the source bytes to translate; no terminator is added.
BOOL CharToOemBuff(LPCSTR lpszSrc, LPSTR lpszDst, DWORD cchDstLength);
BOOL OemToCharBuff(LPCSTR lpszSrc, LPSTR lpszDst, DWORD cchDstLength);

// Case of ASCII letters; the bytes of UTF-8 sequences are left as they are.
// Given a single character in the low word of the pointer (high bits zero),
// CharUpper and CharLower return that character converted in the same form.
LPSTR CharUpper(LPSTR lpsz);
LPSTR CharLower(LPSTR lpsz);
DWORD CharUpperBuff(LPSTR lpsz, DWORD cchLength);
DWORD CharLowerBuff(LPSTR lpsz, DWORD cchLength);
BOOL IsCharAlpha(CHAR ch);
BOOL IsCharAlphaNumeric(CHAR ch);
BOOL IsCharUpper(CHAR ch);
BOOL IsCharLower(CHAR ch);

// Steps over whole UTF-8 sequences; a byte that does not begin a valid
// sequence is a step of its own.
LPSTR CharNext(LPCSTR lpsz);
LPSTR CharPrev(LPCSTR lpszStart, LPCSTR lpszCurrent);

// FALSE: UTF-8 has no lead bytes in the double-byte sense. The Ex form
// answers for the double-byte pages 932, 936, 949 and 950.
BOOL IsDBCSLeadByte(BYTE TestChar);
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

// The string calls. lstrcpyn copies at most iMaxLength - 1 bytes and always
// terminates, ending at a character boundary. lstrcmp compares bytes (so
// UTF-8 text sorts by code point); lstrcmpi folds ASCII letters. Both answer
// -1, 0 or 1.
int lstrlen(LPCSTR lpString);
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);
int lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
