// CString: the program's 8-bit, reference-counted string.
//
// A CString is one pointer to the characters of a shared, NUL-terminated
// buffer; the buffer's header (reference count, length, capacity) sits just
// before the characters. Copies share the buffer; the first change to a shared
// buffer copies it (copy on write). Text is UTF-8, the platform's ANSI code
// page; positions and lengths are in bytes, as in any multibyte code page.
//
// Format() takes printf-style arguments. A CString argument may be passed as it
// is: the template front end hands the formatter its characters, so
// Format("%s", name) works with name a CString.
#pragma once

#include "base/Types.h"

#include <atomic>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

struct CStringData {
    std::atomic<long> nRefs;  // -1: the shared empty buffer, never freed; 0: locked for writing
    int nDataLength;          // characters, excluding the terminator
    int nAllocLength;         // characters the buffer can hold, excluding the terminator
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

// The buffer every empty string points to: one for the whole process, in
// libplatform-base, so that a string emptied in one module is recognised as
// empty in any other. Its reference count of -1 marks it as permanent.
struct CStringEmptyBuffer {
    CStringData header;
    char nul;
};
extern __attribute__((visibility("default"))) CStringEmptyBuffer g_cstringEmpty;

class CString;

namespace base_detail {
// What the formatter receives for one Format() argument.
inline const char* formatArg(const CString& s);
inline const char* formatArg(const std::string& s) { return s.c_str(); }
template <class T> inline T formatArg(T v)
{
    static_assert(!std::is_class_v<T>, "Format() takes only scalars, pointers and strings");
    return v;
}
// FormatMessage() inserts travel as machine words.
inline intptr_t messageArg(const char* p) { return reinterpret_cast<intptr_t>(p); }
template <class T> inline intptr_t messageArg(T v)
{
    static_assert(std::is_integral_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>,
                  "FormatMessage() takes strings and integers");
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<intptr_t>(v);
    else
        return static_cast<intptr_t>(v);
}
} // namespace base_detail

class CString {
public:
    CString() noexcept : m_pchData(EmptyChars()) {}
    CString(const CString& src) noexcept;
    CString(CString&& src) noexcept : m_pchData(src.m_pchData) { src.m_pchData = EmptyChars(); }
    // A null pointer gives the empty string; a resource id made with
    // MAKEINTRESOURCE loads that string from the string table.
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}
    explicit CString(char ch, int nRepeat = 1);
    explicit CString(std::string_view sv);
    explicit CString(const std::string& s) : CString(std::string_view(s)) {}
    ~CString()
    {
        if (m_pchData != EmptyChars())
            Release();
    }

    CString& operator=(const CString& src) noexcept;
    CString& operator=(CString&& src) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<const char*>(psz); }
    CString& operator=(char ch);
    // The nLength bytes at pch, NUL bytes included; reuses the buffer when
    // this string holds it alone and it is large enough.
    void SetString(const char* pch, int nLength) { AssignCopy(pch, nLength); }

    // -- attributes ---------------------------------------------------------
    int GetLength() const { return data()->nDataLength; }
    int GetAllocLength() const { return data()->nAllocLength; }
    BOOL IsEmpty() const { return data()->nDataLength == 0; }
    void Empty()
    {
        if (m_pchData != EmptyChars())
            Release();
    }
    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, char ch);
    operator LPCTSTR() const { return m_pchData; }
    LPCTSTR GetString() const { return m_pchData; }
    std::string_view view() const { return {m_pchData, size_t(GetLength())}; }
    std::string str() const { return std::string(m_pchData, size_t(GetLength())); }

    // -- concatenation ------------------------------------------------------
    CString& operator+=(const CString& s);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);
    void AppendChar(char ch) { *this += ch; }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // -- comparison ---------------------------------------------------------
    // Compare is byte-wise; CompareNoCase folds ASCII letters only (a UTF-8
    // sequence never changes case); Collate follows the C library's locale.
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    int Collate(const char* psz) const;
    int CollateNoCase(const char* psz) const;

    // -- extraction ---------------------------------------------------------
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // -- changes in place ---------------------------------------------------
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);
    void Truncate(int nNewLength);

    // -- searching ----------------------------------------------------------
    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(const char* pszSub) const { return Find(pszSub, 0); }
    int Find(const char* pszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;
    // The next token after iStart delimited by any of pszTokens; iStart moves
    // past it, and becomes -1 when no token is left (the result is then empty).
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // -- formatting ---------------------------------------------------------
    template <class... Args> void Format(const char* pszFormat, Args&&... args)
    {
        FormatRaw(pszFormat, base_detail::formatArg(args)...);
    }
    template <class... Args> void Format(UINT nFormatID, Args&&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatID);
        FormatRaw(fmt.GetString(), base_detail::formatArg(args)...);
    }
    template <class... Args> void AppendFormat(const char* pszFormat, Args&&... args)
    {
        CString s;
        s.FormatRaw(pszFormat, base_detail::formatArg(args)...);
        *this += s;
    }
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormatV(const char* pszFormat, va_list args);
    // printf with the C library's conversions; the variadic front ends above
    // are the ones to call.
    void FormatRaw(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // "%1", "%2"... inserts, as the system's message formatter does; an insert
    // may carry a printf conversion: "%1!d!".
    template <class... Args> void FormatMessage(const char* pszFormat, Args&&... args)
    {
        FormatMessageRaw(pszFormat, int(sizeof...(Args)), base_detail::messageArg(base_detail::formatArg(args))...);
    }
    void FormatMessageRaw(const char* pszFormat, int nArgs, ...);

    // Loads a string from the string table of the resource module, falling
    // back to the module that registered it. FALSE (and empty) when absent.
    BOOL LoadString(UINT nID);

    // -- raw buffer access --------------------------------------------------
    char* GetBuffer(int nMinBufLength);
    char* GetBuffer() { return GetBuffer(0); }
    void ReleaseBuffer(int nNewLength = -1);
    char* GetBufferSetLength(int nNewLength);
    void FreeExtra();
    char* LockBuffer();
    void UnlockBuffer();
    void Preallocate(int nLength);

private:
    static char* EmptyChars() { return g_cstringEmpty.header.data(); }
    CStringData* data() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void AllocBuffer(int nLen);
    void Release();
    void CopyBeforeWrite();
    void AllocBeforeWrite(int nLen);
    void AssignCopy(const char* pch, int nLen);
    void ConcatInPlace(const char* pch, int nLen);
    void GrowTo(int nLen);

    char* m_pchData;
};

inline const char* base_detail::formatArg(const CString& s) { return s.GetString(); }

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

// The text of a resource string, or the empty string.
CString LoadResString(UINT nID);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.view()); }
};
