#include "base/CodePage.h"
#include "Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <mutex>
#include <string>
#include <vector>

// -- the code pages ------------------------------------------------------------

namespace {

struct CodePageEntry {
    UINT codePage;
    const char* iconvName;
    const char* description;
    bool doubleByte;  // characters of one or two bytes
};

const CodePageEntry kCodePages[] = {
    {437, "CP437", "OEM United States", false},
    {737, "CP737", "OEM Greek", false},
    {775, "CP775", "OEM Baltic", false},
    {850, "CP850", "OEM Multilingual Latin 1", false},
    {852, "CP852", "OEM Latin 2", false},
    {855, "CP855", "OEM Cyrillic", false},
    {857, "CP857", "OEM Turkish", false},
    {860, "CP860", "OEM Portuguese", false},
    {861, "CP861", "OEM Icelandic", false},
    {862, "CP862", "OEM Hebrew", false},
    {863, "CP863", "OEM French Canadian", false},
    {864, "CP864", "OEM Arabic", false},
    {865, "CP865", "OEM Nordic", false},
    {866, "CP866", "OEM Russian", false},
    {869, "CP869", "OEM Modern Greek", false},
    {874, "CP874", "Thai", false},
    {932, "CP932", "Japanese Shift-JIS", true},
    {936, "CP936", "Simplified Chinese GBK", true},
    {949, "CP949", "Korean Unified Hangul", true},
    {950, "CP950", "Traditional Chinese Big5", true},
    {1200, "UTF-16LE", "Unicode UTF-16 little-endian", false},
    {1201, "UTF-16BE", "Unicode UTF-16 big-endian", false},
    {1250, "CP1250", "ANSI Central European", false},
    {1251, "CP1251", "ANSI Cyrillic", false},
    {1252, "CP1252", "ANSI Latin 1", false},
    {1253, "CP1253", "ANSI Greek", false},
    {1254, "CP1254", "ANSI Turkish", false},
    {1255, "CP1255", "ANSI Hebrew", false},
    {1256, "CP1256", "ANSI Arabic", false},
    {1257, "CP1257", "ANSI Baltic", false},
    {1258, "CP1258", "ANSI Vietnamese", false},
    {1361, "CP1361", "Korean Johab", true},
    {10000, "MACINTOSH", "Mac Roman", false},
    {10007, "MAC-CYRILLIC", "Mac Cyrillic", false},
    {10029, "MAC-CENTRALEUROPE", "Mac Central European", false},
    {12000, "UTF-32LE", "Unicode UTF-32 little-endian", false},
    {12001, "UTF-32BE", "Unicode UTF-32 big-endian", false},
    {20127, "ASCII", "US-ASCII", false},
    {20866, "KOI8-R", "Cyrillic KOI8-R", false},
    {20932, "EUC-JP", "Japanese EUC", true},
    {21866, "KOI8-U", "Cyrillic KOI8-U", false},
    {28591, "ISO-8859-1", "ISO 8859-1 Latin 1", false},
    {28592, "ISO-8859-2", "ISO 8859-2 Central European", false},
    {28593, "ISO-8859-3", "ISO 8859-3 Latin 3", false},
    {28594, "ISO-8859-4", "ISO 8859-4 Baltic", false},
    {28595, "ISO-8859-5", "ISO 8859-5 Cyrillic", false},
    {28596, "ISO-8859-6", "ISO 8859-6 Arabic", false},
    {28597, "ISO-8859-7", "ISO 8859-7 Greek", false},
    {28598, "ISO-8859-8", "ISO 8859-8 Hebrew", false},
    {28599, "ISO-8859-9", "ISO 8859-9 Turkish", false},
    {28603, "ISO-8859-13", "ISO 8859-13 Estonian", false},
    {28605, "ISO-8859-15", "ISO 8859-15 Latin 9", false},
    {50220, "ISO-2022-JP", "Japanese JIS", false},
    {51932, "EUC-JP", "Japanese EUC", true},
    {51949, "EUC-KR", "Korean EUC", true},
    {54936, "GB18030", "Simplified Chinese GB18030", true},
    {65000, "UTF-7", "Unicode UTF-7", false},
    {65001, "UTF-8", "Unicode UTF-8", false},
};
constexpr size_t kCodePageCount = sizeof(kCodePages) / sizeof(kCodePages[0]);

UINT resolve(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP: return CP_UTF8;
    case CP_OEMCP: return 437;
    case CP_MACCP: return 10000;
    default: return codePage;
    }
}

const CodePageEntry* findPage(UINT codePage)
{
    codePage = resolve(codePage);
    for (const CodePageEntry& e : kCodePages)
        if (e.codePage == codePage)
            return &e;
    return nullptr;
}

// -- iconv descriptors ------------------------------------------------------------

enum Direction { PageToUtf8, Utf8ToPage, PageToWide, WideToPage };

// A descriptor serves one conversion at a time, so each thread keeps its own,
// opened on first use and kept until the thread ends.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (Entry& e : m_entries)
            if (e.cd != invalid())
                iconv_close(e.cd);
    }

    // An open descriptor, reset to its initial state; invalid() when the
    // system cannot convert that page.
    iconv_t get(const CodePageEntry& page, Direction dir)
    {
        const uint32_t key = page.codePage * 4u + uint32_t(dir);
        Entry* found = nullptr;
        if (m_last < m_entries.size() && m_entries[m_last].key == key) {
            found = &m_entries[m_last];
        } else {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (m_entries[i].key == key) {
                    found = &m_entries[i];
                    m_last = i;
                    break;
                }
            }
        }
        if (!found) {
            const char* wide = "WCHAR_T";
            iconv_t cd;
            switch (dir) {
            case PageToUtf8: cd = iconv_open("UTF-8", page.iconvName); break;
            case Utf8ToPage: cd = iconv_open(page.iconvName, "UTF-8"); break;
            case PageToWide: cd = iconv_open(wide, page.iconvName); break;
            default: cd = iconv_open(page.iconvName, wide); break;
            }
            m_entries.push_back({key, cd});
            m_last = m_entries.size() - 1;
            found = &m_entries.back();
        }
        if (found->cd != invalid())
            iconv(found->cd, nullptr, nullptr, nullptr, nullptr);
        return found->cd;
    }

    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    struct Entry {
        uint32_t key;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
    size_t m_last = 0;
};

ConverterCache& converters()
{
    static thread_local ConverterCache cache;
    return cache;
}

// Whether the page writes the 127 ASCII characters as themselves, so that
// ASCII-only text needs no conversion. Found out once per page.
bool isAsciiCompatible(const CodePageEntry& page)
{
    static std::atomic<signed char> s_known[kCodePageCount];
    const size_t index = size_t(&page - kCodePages);
    const signed char state = s_known[index].load(std::memory_order_relaxed);
    if (state)
        return state > 0;
    bool same = false;
    iconv_t cd = converters().get(page, PageToUtf8);
    if (cd != ConverterCache::invalid()) {
        char in[127], out[512];
        for (int i = 0; i < 127; ++i)
            in[i] = char(i + 1);
        char* pin = in;
        char* pout = out;
        size_t inLeft = sizeof in, outLeft = sizeof out;
        same = iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1) && inLeft == 0 &&
               iconv(cd, nullptr, nullptr, &pout, &outLeft) != size_t(-1) && size_t(pout - out) == sizeof in &&
               memcmp(in, out, sizeof in) == 0;
    }
    s_known[index].store(same ? 1 : -1, std::memory_order_relaxed);
    return same;
}

bool allAscii(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Runs iconv over the whole input into out, growing it as needed. On failure
// errnoOut is EILSEQ or EINVAL and failedAt the offset of the input where
// conversion stopped. irreversible counts the characters iconv converted
// other than exactly.
bool runIconv(iconv_t cd, const char* src, size_t len, std::string& out, size_t& failedAt, int& errnoOut,
              size_t& irreversible)
{
    out.resize(len * 4 + 16);
    char* in = const_cast<char*>(src);
    size_t inLeft = len;
    size_t written = 0;
    irreversible = 0;
    bool flushing = false;
    for (;;) {
        char* pout = &out[written];
        size_t outLeft = out.size() - written;
        const size_t rc = flushing ? iconv(cd, nullptr, nullptr, &pout, &outLeft) : iconv(cd, &in, &inLeft, &pout, &outLeft);
        written = out.size() - outLeft;
        if (rc != size_t(-1)) {
            irreversible += rc;
            if (flushing)
                break;
            flushing = true;  // a stateful page may still hold a character back
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        errnoOut = errno;
        failedAt = size_t(in - src);
        out.resize(written);
        return false;
    }
    out.resize(written);
    return true;
}

CString describe(const CodePageEntry& page)
{
    CString s;
    s.Format("code page %u (%s)", page.codePage, page.description);
    return s;
}

void setError(CString* pError, const CString& text)
{
    if (pError)
        *pError = text;
}

CString unsupportedPage(UINT codePage)
{
    CString s;
    s.Format("Code page %u is not supported.", codePage);
    return s;
}

CString characterName(char32_t ch, const char* utf8, int len)
{
    CString s;
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0))
        s.Format("U+%04X", unsigned(ch));
    else
        s.Format("\"%s\" (U+%04X)", CString(utf8, len).GetString(), unsigned(ch));
    return s;
}

CString invalidUtf8(const char* src, size_t len, size_t offset)
{
    CString s;
    s.Format("The text is not valid UTF-8: the byte 0x%02X at offset %u does not begin a complete character.",
             unsigned(static_cast<unsigned char>(src[offset])), unsigned(offset));
    return s;
}

// The position of the first invalid UTF-8 sequence, or len.
size_t firstInvalidUtf8(const char* src, size_t len)
{
    size_t i = 0;
    while (i < len) {
        if (static_cast<unsigned char>(src[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t ch = 0;
        const int n = base_utf8::decode(src + i, len - i, ch);
        if (n == 0)
            return i;
        i += size_t(n);
    }
    return len;
}

// The first character that does not convert alone and come back the same,
// for the message about a conversion iconv reported as inexact.
size_t firstInexactCharacter(const CodePageEntry& page, const char* src, size_t len)
{
    size_t i = 0;
    while (i < len) {
        char32_t ch = 0;
        const int n = std::max(1, base_utf8::decode(src + i, len - i, ch));
        iconv_t cd = converters().get(page, Utf8ToPage);
        std::string out;
        size_t failedAt, irreversible;
        int err;
        if (!runIconv(cd, src + i, size_t(n), out, failedAt, err, irreversible) || irreversible)
            return i;
        i += size_t(n);
    }
    return len;
}

// -- single-byte pages ---------------------------------------------------------------

// A page of one byte per character converts through two tables built once
// from iconv's own answers: each byte's UTF-8 form, and each character's
// byte. Only mappings that survive the round trip enter the tables, so the
// conversion stays strict, and a field of a million-record table costs a
// table lookup per character instead of a trip through iconv.
struct ByteTable {
    bool usable = false;
    unsigned char length[256] = {};  // 0: the byte is not a character of the page
    char utf8[256][4] = {};
    short fromLatin[256];            // the byte for U+0000..U+00FF, or -1
    std::vector<std::pair<char32_t, unsigned char>> fromOther;  // sorted by code point
};

// Pages where one byte is always one character and back. 1255 and 1258
// combine accents with the letter before them and stay with iconv.
bool isSingleBytePage(const CodePageEntry& page)
{
    if (page.doubleByte)
        return false;
    switch (page.codePage) {
    case 1200:
    case 1201:
    case 1255:
    case 1258:
    case 12000:
    case 12001:
    case 50220:
    case 65000:
    case 65001: return false;
    default: return true;
    }
}

void buildByteTable(const CodePageEntry& page, ByteTable& t)
{
    std::fill(std::begin(t.fromLatin), std::end(t.fromLatin), short(-1));
    iconv_t toUtf8 = converters().get(page, PageToUtf8);
    if (toUtf8 == ConverterCache::invalid())
        return;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        std::string out;
        size_t failedAt, irreversible;
        int err;
        iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
        if (!runIconv(toUtf8, &byte, 1, out, failedAt, err, irreversible) || irreversible)
            continue;
        char32_t ch = 0;
        if (out.size() > 4 || base_utf8::decode(out.data(), out.size(), ch) != int(out.size()))
            continue;
        // Keep the byte only if the character comes back to it.
        iconv_t fromUtf8 = converters().get(page, Utf8ToPage);
        std::string back;
        if (fromUtf8 == ConverterCache::invalid() ||
            !runIconv(fromUtf8, out.data(), out.size(), back, failedAt, err, irreversible) || irreversible ||
            back.size() != 1 || back[0] != byte)
            continue;
        t.length[b] = static_cast<unsigned char>(out.size());
        memcpy(t.utf8[b], out.data(), out.size());
        if (ch < 0x100)
            t.fromLatin[ch] = short(b);
        else
            t.fromOther.push_back({ch, static_cast<unsigned char>(b)});
    }
    std::sort(t.fromOther.begin(), t.fromOther.end());
    t.usable = true;
}

const ByteTable* byteTableFor(const CodePageEntry& page)
{
    if (!isSingleBytePage(page))
        return nullptr;
    static ByteTable s_tables[kCodePageCount];
    static std::once_flag s_built[kCodePageCount];
    const size_t index = size_t(&page - kCodePages);
    std::call_once(s_built[index], [&] { buildByteTable(page, s_tables[index]); });
    return s_tables[index].usable ? &s_tables[index] : nullptr;
}

// The byte for a character, or -1.
int byteFor(const ByteTable& t, char32_t ch)
{
    if (ch < 0x100)
        return t.fromLatin[ch];
    auto it = std::lower_bound(t.fromOther.begin(), t.fromOther.end(), std::make_pair(ch, (unsigned char)0));
    return (it != t.fromOther.end() && it->first == ch) ? it->second : -1;
}

} // namespace

// -- queries --------------------------------------------------------------------------

UINT GetACP() { return CP_UTF8; }
UINT GetOEMCP() { return 437; }

BOOL IsValidCodePage(UINT CodePage)
{
    if (CodePage == CP_ACP || CodePage == CP_OEMCP || CodePage == CP_MACCP || CodePage == CP_THREAD_ACP)
        return FALSE;  // placeholders, not pages
    const CodePageEntry* page = findPage(CodePage);
    if (!page)
        return FALSE;
    return page->codePage == CP_UTF8 || converters().get(*page, PageToUtf8) != ConverterCache::invalid();
}

const char* GetCodePageDescription(UINT CodePage)
{
    const CodePageEntry* page = findPage(CodePage);
    return page ? page->description : "";
}

// -- strict conversions -------------------------------------------------------------------

// The conversions build their result here first, so that the CString is
// allocated once at its final size.
static thread_local std::string t_scratch;

static BOOL convertToUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError)
{
    if (!pSrc) {
        if (nLen <= 0)
            return TRUE;
        setError(pError, "No text was given to convert.");
        return FALSE;
    }
    const size_t len = nLen < 0 ? strlen(pSrc) : size_t(nLen);
    const CodePageEntry* page = findPage(nCodePage);
    if (!page) {
        setError(pError, unsupportedPage(nCodePage));
        return FALSE;
    }
    if (page->codePage == CP_UTF8) {
        const size_t bad = firstInvalidUtf8(pSrc, len);
        if (bad < len) {
            setError(pError, invalidUtf8(pSrc, len, bad));
            return FALSE;
        }
        strOut = CString(pSrc, int(len));
        return TRUE;
    }
    if (allAscii(pSrc, len) && isAsciiCompatible(*page)) {
        strOut = CString(pSrc, int(len));
        return TRUE;
    }
    std::string& scratch = t_scratch;
    if (const ByteTable* table = byteTableFor(*page)) {
        // Each table entry is four bytes wide: copy all four, advance by
        // the character's length.
        scratch.resize(len * 4 + 4);
        char* w = scratch.data();
        for (size_t i = 0; i < len; ++i) {
            const unsigned char b = static_cast<unsigned char>(pSrc[i]);
            if (!table->length[b]) {
                CString msg;
                msg.Format("The byte 0x%02X at offset %u is not a character of %s.", unsigned(b), unsigned(i),
                           describe(*page).GetString());
                setError(pError, msg);
                return FALSE;
            }
            memcpy(w, table->utf8[b], 4);
            w += table->length[b];
        }
        strOut = CString(scratch.data(), int(w - scratch.data()));
        return TRUE;
    }
    iconv_t cd = converters().get(*page, PageToUtf8);
    if (cd == ConverterCache::invalid()) {
        setError(pError, unsupportedPage(page->codePage));
        return FALSE;
    }
    size_t failedAt, irreversible;
    int err;
    if (!runIconv(cd, pSrc, len, scratch, failedAt, err, irreversible)) {
        CString msg;
        if (err == EINVAL) {
            msg.Format("The text ends in the middle of a character of %s (offset %u).", describe(*page).GetString(),
                       unsigned(failedAt));
        } else {
            CString bytes;
            const size_t shown = std::min<size_t>(page->doubleByte ? 2 : 1, len - failedAt);
            for (size_t i = 0; i < shown; ++i)
                bytes.AppendFormat(i ? " 0x%02X" : "0x%02X", unsigned(static_cast<unsigned char>(pSrc[failedAt + i])));
            msg.Format("The %s %s at offset %u %s not a character of %s.", shown > 1 ? "bytes" : "byte",
                       bytes.GetString(), unsigned(failedAt), shown > 1 ? "are" : "is", describe(*page).GetString());
        }
        setError(pError, msg);
        return FALSE;
    }
    strOut = CString(scratch.data(), int(scratch.size()));
    return TRUE;
}

static BOOL convertFromUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError)
{
    if (!pSrc) {
        if (nLen <= 0)
            return TRUE;
        setError(pError, "No text was given to convert.");
        return FALSE;
    }
    const size_t len = nLen < 0 ? strlen(pSrc) : size_t(nLen);
    const CodePageEntry* page = findPage(nCodePage);
    if (!page) {
        setError(pError, unsupportedPage(nCodePage));
        return FALSE;
    }
    const bool ascii = allAscii(pSrc, len);
    if (!ascii) {
        const size_t bad = firstInvalidUtf8(pSrc, len);
        if (bad < len) {
            setError(pError, invalidUtf8(pSrc, len, bad));
            return FALSE;
        }
    }
    if (page->codePage == CP_UTF8 || (ascii && isAsciiCompatible(*page))) {
        strOut = CString(pSrc, int(len));
        return TRUE;
    }
    std::string& scratch = t_scratch;
    size_t failedAt = 0;
    bool ok;
    if (const ByteTable* table = byteTableFor(*page)) {
        scratch.resize(len);
        char* w = scratch.data();
        ok = true;
        for (size_t i = 0; i < len;) {
            char32_t ch = 0;
            const int n = base_utf8::decode(pSrc + i, len - i, ch);  // valid: checked above
            const int b = byteFor(*table, ch);
            if (b < 0) {
                failedAt = i;
                ok = false;
                break;
            }
            *w++ = char(b);
            i += size_t(n);
        }
        scratch.resize(size_t(w - scratch.data()));
    } else {
        iconv_t cd = converters().get(*page, Utf8ToPage);
        if (cd == ConverterCache::invalid()) {
            setError(pError, unsupportedPage(page->codePage));
            return FALSE;
        }
        size_t irreversible = 0;
        int err;
        ok = runIconv(cd, pSrc, len, scratch, failedAt, err, irreversible);
        if (ok && irreversible) {
            failedAt = firstInexactCharacter(*page, pSrc, len);
            ok = failedAt >= len;
        }
    }
    if (!ok) {
        char32_t ch = 0;
        const int n = std::max(1, base_utf8::decode(pSrc + failedAt, len - failedAt, ch));
        CString msg;
        msg.Format("The character %s at offset %u cannot be stored in %s.",
                   characterName(ch, pSrc + failedAt, n).GetString(), unsigned(failedAt), describe(*page).GetString());
        setError(pError, msg);
        return FALSE;
    }
    strOut = CString(scratch.data(), int(scratch.size()));
    return TRUE;
}

// The result is built apart and assigned last, so that the source may be
// the very string that receives it.
BOOL ConvertToUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError)
{
    CString result;
    const BOOL ok = convertToUtf8(nCodePage, pSrc, nLen, result, pError);
    strOut = result;
    return ok;
}

BOOL ConvertFromUtf8(UINT nCodePage, const char* pSrc, int nLen, CString& strOut, CString* pError)
{
    CString result;
    const BOOL ok = convertFromUtf8(nCodePage, pSrc, nLen, result, pError);
    strOut = result;
    return ok;
}

// -- the system's conversion calls -----------------------------------------------------------

namespace {

int deliverWide(const std::wstring& text, LPWSTR dst, int cch)
{
    if (text.size() > size_t(INT32_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (cch == 0)
        return int(text.size());
    if (size_t(cch) < text.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (!text.empty())
        wmemcpy(dst, text.data(), text.size());
    return int(text.size());
}

int deliverBytes(const std::string& text, LPSTR dst, int cb)
{
    if (text.size() > size_t(INT32_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (cb == 0)
        return int(text.size());
    if (size_t(cb) < text.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (!text.empty())
        memcpy(dst, text.data(), text.size());
    return int(text.size());
}

} // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    if (!lpMultiByteStr || cbMultiByte == 0 || cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr) ||
        static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const CodePageEntry* page = findPage(CodePage);
    if (!page) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const DWORD allowed = page->codePage == CP_UTF8   ? MB_ERR_INVALID_CHARS
                          : page->codePage == CP_UTF7 ? 0
                                                      : (MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS);
    if (dwFlags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    const size_t len = cbMultiByte < 0 ? strlen(lpMultiByteStr) + 1 : size_t(cbMultiByte);
    std::wstring out;
    out.reserve(len);

    if (page->codePage == CP_UTF8 || (allAscii(lpMultiByteStr, len) && isAsciiCompatible(*page))) {
        for (size_t i = 0; i < len;) {
            char32_t ch = 0;
            const int n = base_utf8::decode(lpMultiByteStr + i, len - i, ch);
            if (n == 0) {
                if (strict) {
                    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                    return 0;
                }
                out += wchar_t(0xFFFD);
                ++i;
                continue;
            }
            out += wchar_t(ch);
            i += size_t(n);
        }
        return deliverWide(out, lpWideCharStr, cchWideChar);
    }

    iconv_t cd = converters().get(*page, PageToWide);
    if (cd == ConverterCache::invalid()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Each stretch that converts is taken whole; a byte that does not is
    // replaced by U+FFFD and skipped.
    size_t pos = 0;
    std::string chunk;
    while (pos < len) {
        size_t failedAt, irreversible;
        int err;
        const bool ok = runIconv(cd, lpMultiByteStr + pos, len - pos, chunk, failedAt, err, irreversible);
        out.append(reinterpret_cast<const wchar_t*>(chunk.data()), chunk.size() / sizeof(wchar_t));
        if (ok)
            break;
        if (strict) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        out += wchar_t(0xFFFD);
        pos += failedAt + 1;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return deliverWide(out, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    if (!lpWideCharStr || cchWideChar == 0 || cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr) ||
        static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const CodePageEntry* page = findPage(CodePage);
    if (!page) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool unicodePage = page->codePage == CP_UTF8 || page->codePage == CP_UTF7;
    if (unicodePage && (lpDefaultChar || lpUsedDefaultChar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const DWORD allowed = page->codePage == CP_UTF8   ? WC_ERR_INVALID_CHARS
                          : page->codePage == CP_UTF7 ? 0
                                                      : (WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                                                         WC_ERR_INVALID_CHARS | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS);
    if (dwFlags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const size_t len = cchWideChar < 0 ? wcslen(lpWideCharStr) + 1 : size_t(cchWideChar);
    std::string out;
    out.reserve(len);
    BOOL usedDefault = FALSE;

    if (page->codePage == CP_UTF8) {
        for (size_t i = 0; i < len; ++i) {
            char32_t ch = char32_t(lpWideCharStr[i]);
            if (!base_utf8::isScalarValue(ch)) {
                if (dwFlags & WC_ERR_INVALID_CHARS) {
                    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                    return 0;
                }
                ch = 0xFFFD;
            }
            base_utf8::append(out, ch);
        }
        return deliverBytes(out, lpMultiByteStr, cbMultiByte);
    }

    iconv_t cd = converters().get(*page, WideToPage);
    if (cd == ConverterCache::invalid()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string defaultChar = lpDefaultChar ? std::string(lpDefaultChar, strnlen(lpDefaultChar, 2)) : "?";
    const char* bytes = reinterpret_cast<const char*>(lpWideCharStr);
    const size_t total = len * sizeof(wchar_t);
    size_t pos = 0;
    std::string chunk;
    while (pos < total) {
        size_t failedAt, irreversible;
        int err;
        const bool ok = runIconv(cd, bytes + pos, total - pos, chunk, failedAt, err, irreversible);
        out += chunk;
        if (ok)
            break;
        out += defaultChar;
        usedDefault = TRUE;
        pos += (failedAt / sizeof(wchar_t) + 1) * sizeof(wchar_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = usedDefault;
    return deliverBytes(out, lpMultiByteStr, cbMultiByte);
}

// -- the OEM page ---------------------------------------------------------------------------

namespace {

// These calls run per character in loops over fields: they use the byte
// tables of page 437, and put '?' for what it lacks.
const ByteTable& oemTable()
{
    static const ByteTable* table = [] {
        if (const ByteTable* t = byteTableFor(*findPage(437)))
            return t;
        // A system without page 437 still gets ASCII through unchanged.
        static ByteTable asciiOnly;
        std::fill(std::begin(asciiOnly.fromLatin), std::end(asciiOnly.fromLatin), short(-1));
        for (int b = 0; b < 0x80; ++b) {
            asciiOnly.length[b] = 1;
            asciiOnly.utf8[b][0] = char(b);
            asciiOnly.fromLatin[b] = short(b);
        }
        return static_cast<const ByteTable*>(&asciiOnly);
    }();
    return *table;
}

std::string utf8ToOem(const char* src, size_t len)
{
    const ByteTable& t = oemTable();
    std::string out;
    out.reserve(len);
    for (size_t i = 0; i < len;) {
        char32_t ch = 0;
        const int n = base_utf8::decode(src + i, len - i, ch);
        if (n == 0) {
            out += '?';
            ++i;
            continue;
        }
        const int b = byteFor(t, ch);
        out += b >= 0 ? char(b) : '?';
        i += size_t(n);
    }
    return out;
}

std::string oemToUtf8(const char* src, size_t len)
{
    const ByteTable& t = oemTable();
    std::string out;
    out.reserve(len * 2);
    for (size_t i = 0; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(src[i]);
        out.append(t.utf8[b], t.length[b]);
    }
    return out;
}

} // namespace

BOOL CharToOem(LPCSTR pSrc, LPSTR pDst)
{
    if (!pSrc || !pDst) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string out = utf8ToOem(pSrc, strlen(pSrc));
    memcpy(pDst, out.c_str(), out.size() + 1);
    return TRUE;
}

BOOL OemToChar(LPCSTR pSrc, LPSTR pDst)
{
    if (!pSrc || !pDst) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string out = oemToUtf8(pSrc, strlen(pSrc));
    memcpy(pDst, out.c_str(), out.size() + 1);
    return TRUE;
}

BOOL CharToOemBuff(LPCSTR lpszSrc, LPSTR lpszDst, DWORD cchDstLength)
{
    if (!lpszSrc || !lpszDst) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string out = utf8ToOem(lpszSrc, cchDstLength);
    // One OEM byte per character: fewer bytes than the UTF-8 source when it
    // holds non-ASCII text. The rest of the buffer is cleared, so that a
    // caller reading it as a string sees where the text ends.
    memcpy(lpszDst, out.data(), out.size());
    if (out.size() < cchDstLength)
        memset(lpszDst + out.size(), 0, cchDstLength - out.size());
    return TRUE;
}

BOOL OemToCharBuff(LPCSTR lpszSrc, LPSTR lpszDst, DWORD cchDstLength)
{
    if (!lpszSrc || !lpszDst) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string out = oemToUtf8(lpszSrc, cchDstLength);
    memcpy(lpszDst, out.data(), out.size());
    return TRUE;
}
