#include "base/String.h"
#include "base/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>
#include <vector>

CStringEmptyBuffer g_cstringEmpty = {{{-1}, 0, 0}, 0};

static char* emptyChars() { return g_cstringEmpty.header.data(); }

static bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
static char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
static int safeLen(const char* psz) { return psz ? int(strlen(psz)) : 0; }

// -- buffer management -------------------------------------------------------

void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0) {
        m_pchData = emptyChars();
        return;
    }
    auto* d = static_cast<CStringData*>(::operator new(sizeof(CStringData) + size_t(nLen) + 1));
    new (&d->nRefs) std::atomic<long>(1);
    d->nDataLength = nLen;
    d->nAllocLength = nLen;
    d->data()[nLen] = 0;
    m_pchData = d->data();
}

void CString::Release()
{
    CStringData* d = data();
    if (d == &g_cstringEmpty.header)
        return;
    // A locked buffer (count 0) belongs to this string alone.
    if (d->nRefs.load(std::memory_order_relaxed) <= 0 || d->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        d->nRefs.~atomic();
        ::operator delete(d);
    }
    m_pchData = emptyChars();
}

void CString::CopyBeforeWrite()
{
    CStringData* d = data();
    if (d->nRefs.load(std::memory_order_acquire) > 1) {
        const char* old = m_pchData;
        int len = d->nDataLength;
        Release();
        AllocBuffer(len);
        memcpy(m_pchData, old, size_t(len));
        // The old buffer is still held by another string.
    }
}

void CString::AllocBeforeWrite(int nLen)
{
    CStringData* d = data();
    if (d == &g_cstringEmpty.header || d->nRefs.load(std::memory_order_acquire) > 1 || nLen > d->nAllocLength) {
        Release();
        AllocBuffer(nLen);
    }
}

void CString::AssignCopy(const char* pch, int nLen)
{
    if (nLen <= 0) {
        Empty();
        return;
    }
    // The source may lie inside our own buffer.
    if (pch >= m_pchData && pch <= m_pchData + GetLength() && data()->nRefs.load() == 1) {
        memmove(m_pchData, pch, size_t(nLen));
        data()->nDataLength = nLen;
        m_pchData[nLen] = 0;
        return;
    }
    // The source may lie inside a buffer that AllocBeforeWrite releases.
    if (pch >= m_pchData && pch <= m_pchData + GetLength()) {
        CString keep(*this);
        AllocBeforeWrite(nLen);
        memcpy(m_pchData, pch, size_t(nLen));
    } else {
        AllocBeforeWrite(nLen);
        memcpy(m_pchData, pch, size_t(nLen));
    }
    data()->nDataLength = nLen;
    m_pchData[nLen] = 0;
}

void CString::GrowTo(int nLen)
{
    CStringData* d = data();
    if (d != &g_cstringEmpty.header && d->nRefs.load() == 1 && nLen <= d->nAllocLength)
        return;
    int oldLen = d->nDataLength;
    int alloc = std::max(nLen, oldLen + oldLen / 2);
    if (alloc < 16)
        alloc = 16;
    auto* nd = static_cast<CStringData*>(::operator new(sizeof(CStringData) + size_t(alloc) + 1));
    new (&nd->nRefs) std::atomic<long>(1);
    nd->nDataLength = oldLen;
    nd->nAllocLength = alloc;
    memcpy(nd->data(), m_pchData, size_t(oldLen) + 1);
    Release();
    m_pchData = nd->data();
}

void CString::ConcatInPlace(const char* pch, int nLen)
{
    if (nLen <= 0)
        return;
    int oldLen = GetLength();
    // The source may lie inside our own buffer, which GrowTo may free.
    CString keep(pch >= m_pchData && pch <= m_pchData + oldLen ? *this : CString());
    GrowTo(oldLen + nLen);
    memmove(m_pchData + oldLen, pch, size_t(nLen));
    data()->nDataLength = oldLen + nLen;
    m_pchData[oldLen + nLen] = 0;
}

// -- construction ------------------------------------------------------------


CString::CString(const CString& src) noexcept
{
    CStringData* d = src.data();
    if (d != &g_cstringEmpty.header && d->nRefs.load(std::memory_order_relaxed) > 0) {
        d->nRefs.fetch_add(1, std::memory_order_relaxed);
        m_pchData = src.m_pchData;
    } else if (d == &g_cstringEmpty.header) {
        m_pchData = emptyChars();
    } else {
        // The source is locked: it cannot be shared.
        AllocBuffer(d->nDataLength);
        memcpy(m_pchData, src.m_pchData, size_t(d->nDataLength));
    }
}


CString::CString(const char* psz) : m_pchData(emptyChars())
{
    if (psz && IS_INTRESOURCE(psz)) {
        LoadString(UINT(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    AssignCopy(psz, safeLen(psz));
}

CString::CString(const char* pch, int nLength) : m_pchData(emptyChars())
{
    if (pch && nLength > 0)
        AssignCopy(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pchData(emptyChars())
{
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, size_t(nRepeat));
    }
}

CString::CString(std::string_view sv) : m_pchData(emptyChars()) { AssignCopy(sv.data(), int(sv.size())); }


CString& CString::operator=(const CString& src) noexcept
{
    if (m_pchData != src.m_pchData) {
        CString copy(src);
        std::swap(m_pchData, copy.m_pchData);
    }
    return *this;
}

CString& CString::operator=(CString&& src) noexcept
{
    if (this != &src)
        std::swap(m_pchData, src.m_pchData);
    return *this;
}

CString& CString::operator=(const char* psz)
{
    if (psz && IS_INTRESOURCE(psz)) {
        LoadString(UINT(reinterpret_cast<ULONG_PTR>(psz)));
        return *this;
    }
    AssignCopy(psz, safeLen(psz));
    return *this;
}

CString& CString::operator=(char ch)
{
    AssignCopy(&ch, 1);
    return *this;
}


void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return;
    CopyBeforeWrite();
    m_pchData[nIndex] = ch;
}

// -- concatenation -----------------------------------------------------------

CString& CString::operator+=(const CString& s)
{
    if (IsEmpty()) {
        *this = s;
        return *this;
    }
    ConcatInPlace(s.m_pchData, s.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    ConcatInPlace(psz, safeLen(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    ConcatInPlace(&ch, 1);
    return *this;
}

void CString::Append(const char* pch, int nLength) { ConcatInPlace(pch, nLength); }

static CString concat(const char* a, int na, const char* b, int nb)
{
    CString r;
    char* p = r.GetBuffer(na + nb);
    if (na)
        memcpy(p, a, size_t(na));
    if (nb)
        memcpy(p + na, b, size_t(nb));
    r.ReleaseBuffer(na + nb);
    return r;
}

CString operator+(const CString& a, const CString& b) { return concat(a, a.GetLength(), b, b.GetLength()); }
CString operator+(const CString& a, const char* b) { return concat(a, a.GetLength(), b, safeLen(b)); }
CString operator+(const char* a, const CString& b) { return concat(a, safeLen(a), b, b.GetLength()); }
CString operator+(const CString& a, char b) { return concat(a, a.GetLength(), &b, 1); }
CString operator+(char a, const CString& b) { return concat(&a, 1, b, b.GetLength()); }

// -- comparison --------------------------------------------------------------

int CString::Compare(const char* psz) const { return strcmp(m_pchData, psz ? psz : ""); }
int CString::CompareNoCase(const char* psz) const { return strcasecmp(m_pchData, psz ? psz : ""); }
int CString::Collate(const char* psz) const { return strcoll(m_pchData, psz ? psz : ""); }

int CString::CollateNoCase(const char* psz) const
{
    CString a(*this), b(psz);
    a.MakeLower();
    b.MakeLower();
    return strcoll(a, b);
}

bool operator==(const CString& a, const CString& b) { return a.GetLength() == b.GetLength() && a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

// -- extraction --------------------------------------------------------------

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    int len = GetLength();
    if (nFirst > len)
        nFirst = len;
    if (nCount > len - nFirst)
        nCount = len - nFirst;
    if (nFirst == 0 && nCount == len)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    int len = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount >= len)
        return *this;
    return CString(m_pchData + len - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    return Left(int(strspn(m_pchData, pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(int(strcspn(m_pchData, pszCharSet ? pszCharSet : "")));
}

// -- changes in place --------------------------------------------------------

CString& CString::MakeUpper()
{
    CopyBeforeWrite();
    for (int i = 0, n = GetLength(); i < n; ++i)
        m_pchData[i] = asciiUpper(m_pchData[i]);
    return *this;
}

CString& CString::MakeLower()
{
    CopyBeforeWrite();
    for (int i = 0, n = GetLength(); i < n; ++i)
        m_pchData[i] = asciiLower(m_pchData[i]);
    return *this;
}

CString& CString::MakeReverse()
{
    CopyBeforeWrite();
    std::reverse(m_pchData, m_pchData + GetLength());
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew || !memchr(m_pchData, chOld, size_t(GetLength())))
        return 0;
    CopyBeforeWrite();
    int count = 0;
    for (int i = 0, n = GetLength(); i < n; ++i)
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    int nOld = safeLen(pszOld);
    if (nOld == 0)
        return 0;
    int nNew = safeLen(pszNew);
    std::string_view src = view();
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = src.find(std::string_view(pszOld, size_t(nOld)), pos);
        if (hit == std::string_view::npos)
            break;
        out.append(src.substr(pos, hit - pos));
        out.append(pszNew ? pszNew : "", size_t(nNew));
        pos = hit + size_t(nOld);
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(src.substr(pos));
    AssignCopy(out.data(), int(out.size()));
    return count;
}

int CString::Remove(char ch)
{
    if (!memchr(m_pchData, ch, size_t(GetLength())))
        return 0;
    CopyBeforeWrite();
    char* end = std::remove(m_pchData, m_pchData + GetLength(), ch);
    int removed = int(m_pchData + GetLength() - end);
    data()->nDataLength -= removed;
    m_pchData[GetLength()] = 0;
    return removed;
}

int CString::Insert(int nIndex, char ch) { return Insert(nIndex, CString(ch).GetString()); }

int CString::Insert(int nIndex, const char* psz)
{
    int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > len)
        nIndex = len;
    int n = safeLen(psz);
    if (n == 0)
        return len;
    std::string out(view());
    out.insert(size_t(nIndex), psz, size_t(n));
    AssignCopy(out.data(), int(out.size()));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount <= 0 || nIndex >= len)
        return len;
    if (nCount > len - nIndex)
        nCount = len - nIndex;
    CopyBeforeWrite();
    memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, size_t(len - nIndex - nCount) + 1);
    data()->nDataLength = len - nCount;
    return len - nCount;
}

template <class Pred> static void trimRightIf(CString& s, Pred p)
{
    int n = s.GetLength();
    const char* c = s.GetString();
    while (n > 0 && p(c[n - 1]))
        --n;
    if (n != s.GetLength())
        s.Truncate(n);
}

template <class Pred> static void trimLeftIf(CString& s, Pred p)
{
    int i = 0, n = s.GetLength();
    const char* c = s.GetString();
    while (i < n && p(c[i]))
        ++i;
    if (i)
        s.Delete(0, i);
}

CString& CString::TrimRight()
{
    trimRightIf(*this, isAsciiSpace);
    return *this;
}
CString& CString::TrimRight(char chTarget)
{
    trimRightIf(*this, [=](char c) { return c == chTarget; });
    return *this;
}
CString& CString::TrimRight(const char* pszTargets)
{
    trimRightIf(*this, [=](char c) { return c && pszTargets && strchr(pszTargets, c); });
    return *this;
}
CString& CString::TrimLeft()
{
    trimLeftIf(*this, isAsciiSpace);
    return *this;
}
CString& CString::TrimLeft(char chTarget)
{
    trimLeftIf(*this, [=](char c) { return c == chTarget; });
    return *this;
}
CString& CString::TrimLeft(const char* pszTargets)
{
    trimLeftIf(*this, [=](char c) { return c && pszTargets && strchr(pszTargets, c); });
    return *this;
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    if (nNewLength >= GetLength())
        return;
    if (nNewLength == 0) {
        Empty();
        return;
    }
    CopyBeforeWrite();
    data()->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
}

// -- searching ---------------------------------------------------------------

int CString::Find(char ch, int nStart) const
{
    int len = GetLength();
    if (nStart < 0)
        nStart = 0;
    if (nStart >= len)
        return -1;
    const void* p = memchr(m_pchData + nStart, ch, size_t(len - nStart));
    return p ? int(static_cast<const char*>(p) - m_pchData) : -1;
}

int CString::Find(const char* pszSub, int nStart) const
{
    int len = GetLength();
    if (nStart < 0)
        nStart = 0;
    if (nStart > len || !pszSub)
        return -1;
    size_t hit = view().find(pszSub, size_t(nStart));
    return hit == std::string_view::npos ? -1 : int(hit);
}

int CString::ReverseFind(char ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (!pszCharSet || !*pszCharSet)
        return -1;
    size_t n = strcspn(m_pchData, pszCharSet);
    return int(n) < GetLength() ? int(n) : -1;
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    int len = GetLength();
    if (iStart < 0 || iStart >= len) {
        iStart = -1;
        return CString();
    }
    if (!pszTokens || !*pszTokens) {
        CString rest = Mid(iStart);
        iStart = len;
        return rest;
    }
    const char* p = m_pchData + iStart;
    p += strspn(p, pszTokens);
    if (*p == 0) {
        iStart = -1;
        return CString();
    }
    size_t n = strcspn(p, pszTokens);
    int first = int(p - m_pchData);
    iStart = first + int(n) + (first + int(n) < len ? 1 : 0);
    return CString(p, int(n));
}

// -- formatting --------------------------------------------------------------

void CString::FormatV(const char* pszFormat, va_list args)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    char small[256];
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(small, sizeof small, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        Empty();
        return;
    }
    if (n < int(sizeof small)) {
        AssignCopy(small, n);
        return;
    }
    CString out;
    char* p = out.GetBuffer(n);
    vsnprintf(p, size_t(n) + 1, pszFormat, args);
    out.ReleaseBuffer(n);
    *this = std::move(out);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    CString s;
    s.FormatV(pszFormat, args);
    *this += s;
}

void CString::FormatRaw(const char* pszFormat, ...)
{
    va_list ap;
    va_start(ap, pszFormat);
    FormatV(pszFormat, ap);
    va_end(ap);
}

void CString::FormatMessageRaw(const char* pszFormat, int nArgs, ...)
{
    // Arguments arrive as machine words: pointers for strings, integers
    // otherwise. Each insert "%n" takes argument n as a string unless it names
    // a printf conversion between exclamation marks.
    std::vector<intptr_t> argv;
    va_list ap;
    va_start(ap, nArgs);
    for (int i = 0; i < nArgs; ++i)
        argv.push_back(va_arg(ap, intptr_t));
    va_end(ap);

    std::string out;
    for (const char* p = pszFormat ? pszFormat : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p >= '1' && *p <= '9') {
            int n = *p - '0';
            if (p[1] >= '0' && p[1] <= '9')
                n = n * 10 + (*++p - '0');
            std::string conv = "s";
            if (p[1] == '!') {
                const char* end = strchr(p + 2, '!');
                if (end) {
                    conv.assign(p + 2, size_t(end - p - 2));
                    p = end;
                }
            }
            if (n <= int(argv.size())) {
                CString piece;
                std::string f = "%" + conv;
                if (conv == "s")
                    piece = reinterpret_cast<const char*>(argv[size_t(n - 1)]);
                else
                    piece.FormatRaw(f.c_str(), argv[size_t(n - 1)]);
                out += piece.GetString();
            }
        } else if (*p == 'n') {
            out += "\r\n";
        } else if (*p == 't') {
            out += '\t';
        } else if (*p == 0) {
            break;
        } else {
            out += *p;
        }
    }
    AssignCopy(out.data(), int(out.size()));
}

BOOL CString::LoadString(UINT nID)
{
    Empty();
    return LoadStringResource(nID, *this);
}

CString LoadResString(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

// -- raw buffer access -------------------------------------------------------

char* CString::GetBuffer(int nMinBufLength)
{
    CStringData* d = data();
    if (d == &g_cstringEmpty.header || d->nRefs.load() > 1 || nMinBufLength > d->nAllocLength) {
        int oldLen = d->nDataLength;
        int alloc = std::max(nMinBufLength, oldLen);
        CString old(*this);
        Release();
        AllocBuffer(alloc);
        if (alloc == 0)
            return m_pchData;  // the permanent empty buffer: nothing may be written
        memcpy(m_pchData, old.m_pchData, size_t(oldLen) + 1);
        data()->nDataLength = oldLen;
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (data() == &g_cstringEmpty.header)
        return;
    CopyBeforeWrite();
    if (nNewLength < 0)
        nNewLength = int(strnlen(m_pchData, size_t(data()->nAllocLength)));
    if (nNewLength > data()->nAllocLength)
        nNewLength = data()->nAllocLength;
    data()->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
    if (data()->nRefs.load() == 0)
        data()->nRefs.store(1);
    if (nNewLength == 0)
        Release();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    GetBuffer(nNewLength);
    if (data() == &g_cstringEmpty.header)
        return m_pchData;
    data()->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
    return m_pchData;
}

void CString::FreeExtra()
{
    CStringData* d = data();
    if (d != &g_cstringEmpty.header && d->nDataLength != d->nAllocLength) {
        CString copy(m_pchData, d->nDataLength);
        *this = std::move(copy);
    }
}

char* CString::LockBuffer()
{
    char* p = GetBuffer(0);
    if (data() != &g_cstringEmpty.header)
        data()->nRefs.store(0);
    return p;
}

void CString::UnlockBuffer()
{
    if (data() != &g_cstringEmpty.header && data()->nRefs.load() == 0)
        data()->nRefs.store(1);
}

void CString::Preallocate(int nLength)
{
    int len = GetLength();
    GetBuffer(nLength);
    if (data() != &g_cstringEmpty.header)
        data()->nDataLength = len;
}
