#include "base/Archive.h"

#include "base/Array.h"
#include "base/Utf8.h"

#include <bit>
#include <cstring>
#include <string>

// Values travel as their bytes in memory; the format is little endian.
static_assert(std::endian::native == std::endian::little, "the archive format is little endian");

namespace {
constexpr WORD wNullTag = 0x0000;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
// Numbers above this cannot be told apart from class tags.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// Longer names are not classes of ours; the limit keeps a damaged length
// from reading far.
constexpr WORD kMaxClassName = 255;

// Stored lengths and counts are trusted up to this many elements at once;
// beyond it, storage grows as the data really arrives.
constexpr DWORD kTrustedChunk = 1 << 16;
} // namespace

// -- construction --------------------------------------------------------------

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_bUserBuf(lpBuf != nullptr)
{
    m_nBufSize = UINT(nBufSize < 128 ? 128 : nBufSize);
    m_lpBufStart = lpBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    if (IsLoading()) {
        m_lpBufCur = m_lpBufMax = m_lpBufStart;  // nothing read yet
        m_loadArray.push_back({nullptr, false, 0});  // number 0: the null pointer
    } else {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + m_nBufSize;
    }
    if (pFile)
        m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
}

// -- the buffer ------------------------------------------------------------------

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart) {
            UINT n = UINT(m_lpBufCur - m_lpBufStart);
            m_lpBufCur = m_lpBufStart;  // on failure the bytes are lost, not written twice
            m_pFile->Write(m_lpBufStart, n);
        }
    } else if (m_lpBufCur != m_lpBufMax) {
        LONGLONG unread = LONGLONG(m_lpBufMax - m_lpBufCur);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        m_pFile->Seek(-unread, CFile::current);
    }
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    try {
        Flush();
    } catch (CFileException* e) {
        m_pFile = nullptr;
        if (IsStoring())
            throw;
        // A file that cannot seek back (a pipe) loses its read-ahead, which
        // is no error for the archive's reader.
        e->Delete();
        return;
    }
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// Makes at least nBytesNeeded bytes available from the file, or as many as
// are left.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    UINT unread = UINT(m_lpBufMax - m_lpBufCur);
    if (unread > 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, unread);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + unread;
    if (!m_pFile)
        return;
    while (UINT(m_lpBufMax - m_lpBufStart) < nBytesNeeded) {
        UINT n = m_pFile->Read(m_lpBufMax, m_nBufSize - UINT(m_lpBufMax - m_lpBufStart));
        if (n == 0)
            break;
        m_lpBufMax += n;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        UINT avail = UINT(m_lpBufMax - m_lpBufCur);
        if (avail == 0) {
            UINT left = nMax - done;
            if (!m_pFile)
                break;
            if (left >= m_nBufSize) {
                // Large reads go straight to the caller's memory.
                UINT n = m_pFile->Read(out + done, left);
                if (n == 0)
                    break;
                done += n;
                continue;
            }
            FillBuffer(left);
            avail = UINT(m_lpBufMax - m_lpBufCur);
            if (avail == 0)
                break;
        }
        UINT n = std::min(avail, nMax - done);
        memcpy(out + done, m_lpBufCur, n);
        m_lpBufCur += n;
        done += n;
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, size_t n)
{
    auto* out = static_cast<BYTE*>(lpBuf);
    while (n > 0) {
        UINT chunk = UINT(std::min<size_t>(n, 0x40000000));
        if (Read(out, chunk) != chunk)
            Throw(CArchiveException::endOfFile);
        out += chunk;
        n -= chunk;
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    auto* in = static_cast<const BYTE*>(lpBuf);
    UINT room = UINT(m_lpBufMax - m_lpBufCur);
    if (nMax <= room) {
        memcpy(m_lpBufCur, in, nMax);
        m_lpBufCur += nMax;
        return;
    }
    Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    memcpy(m_lpBufCur, in, nMax);
    m_lpBufCur += nMax;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    ReadValue(by);
    b = by != 0;
    return *this;
}

// -- text lines -------------------------------------------------------------------

BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    std::string line;
    bool any = false;
    for (;;) {
        if (m_lpBufCur == m_lpBufMax) {
            FillBuffer(1);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        any = true;
        char ch = char(*m_lpBufCur++);
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(std::string_view(line));
    return any ? TRUE : FALSE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckLoading();
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    bool any = false;
    while (n + 1 < nMax) {
        if (m_lpBufCur == m_lpBufMax) {
            FillBuffer(1);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        any = true;
        char ch = char(*m_lpBufCur++);
        if (ch == '\n')
            break;
        lpsz[n++] = ch;
    }
    if (n > 0 && lpsz[n - 1] == '\r')
        --n;
    lpsz[n] = 0;
    return any ? lpsz : nullptr;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz)
        Write(lpsz, UINT(strlen(lpsz)));
}

// -- counts ------------------------------------------------------------------------

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

void CArchive::WriteCount(DWORD dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
    } else {
        *this << WORD(0xFFFF);
        *this << dwCount;
    }
}

// -- classes --------------------------------------------------------------------------

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = WORD(strlen(m_lpszClassName));
    ar << WORD(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema, nLen;
    ar >> wSchema >> nLen;
    if (pwSchemaNum)
        *pwSchemaNum = wSchema;
    if (nLen == 0 || nLen > kMaxClassName)
        return nullptr;
    char name[kMaxClassName + 1];
    ar.EnsureRead(name, nLen);
    name[nLen] = 0;
    return FromName(name);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();  // a class without DECLARE_SERIAL
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag) {
            *this << WORD(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag;
            *this << DWORD(dwBigClassTag | nClassIndex);
        }
        return;
    }
    if (m_nMapCount > nMaxMapCount)
        Throw(CArchiveException::badIndex);
    *this << wNewClassTag;
    pClassRef->Store(*this);
    m_storeMap[pClassRef] = m_nMapCount++;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // A reference to an object (or null), not a class.
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    const CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef)
            Throw(CArchiveException::badClass);
        if (pClassRef->m_wSchema == 0xFFFF)
            Throw(CArchiveException::badClass);  // known here, but not a class that is stored
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        if (m_loadArray.size() > nMaxMapCount)
            Throw(CArchiveException::badIndex);
        m_loadArray.push_back({pClassRef, true, nSchema});
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].isClass)
            Throw(CArchiveException::badIndex);
        pClassRef = static_cast<const CRuntimeClass*>(m_loadArray[nClassIndex].p);
        nSchema = m_loadArray[nClassIndex].schema;
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = UINT(-1);
    return nResult;
}

// -- objects ------------------------------------------------------------------------------

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag) {
            *this << WORD(nObIndex);
        } else {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount > nMaxMapCount)
        Throw(CArchiveException::badIndex);
    m_storeMap[pOb] = m_nMapCount++;
    // Serialize does not change a stored object; the framework's signature
    // is not const.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema;
    DWORD obTag;
    const CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass)
            Throw(CArchiveException::badIndex);
        // The number may name an object whose Serialize failed and which
        // is gone: it reads as null, never as a dangling pointer.
        auto* pOb = static_cast<CObject*>(const_cast<void*>(m_loadArray[obTag].p));
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }

    if (!pClassRef->m_pfnCreateObject)
        Throw(CArchiveException::badClass);
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        AfxThrowMemoryException();
    if (m_loadArray.size() > nMaxMapCount) {
        delete pOb;
        Throw(CArchiveException::badIndex);
    }
    // The object is numbered before its contents are read, so that they can
    // refer back to it.
    size_t index = m_loadArray.size();
    m_loadArray.push_back({pOb, false, 0});
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_loadArray[index].p = nullptr;
        m_nObjectSchema = nSchemaSave;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb && m_storeMap.find(pOb) == m_storeMap.end()) {
            if (m_nMapCount > nMaxMapCount)
                Throw(CArchiveException::badIndex);
            m_storeMap[pOb] = m_nMapCount++;
        }
    } else {
        if (m_loadArray.size() > nMaxMapCount)
            Throw(CArchiveException::badIndex);
        m_loadArray.push_back({pOb, false, 0});
    }
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// -- strings and geometry ---------------------------------------------------------------------

namespace {
void writeStringBytes(CArchive& ar, const char* p, size_t n)
{
    if (n < 0xFF) {
        ar << BYTE(n);
    } else if (n < 0xFFFE) {
        ar << BYTE(0xFF) << WORD(n);
    } else {
        ar << BYTE(0xFF) << WORD(0xFFFF) << DWORD(n);
    }
    ar.Write(p, UINT(n));
}
} // namespace

CArchive& operator<<(CArchive& ar, const CString& string)
{
    writeStringBytes(ar, string.GetString(), size_t(string.GetLength()));
    return ar;
}

CArchive& operator<<(CArchive& ar, LPCTSTR psz)
{
    writeStringBytes(ar, psz ? psz : "", psz ? strlen(psz) : 0);
    return ar;
}

namespace {
// The length of a stored string; *pbWide is set when the 0xFF 0xFFFE marker
// says that UTF-16 characters follow (as a wide-character build writes them).
DWORD readStringLength(CArchive& ar, bool* pbWide)
{
    BYTE by;
    ar >> by;
    if (by < 0xFF)
        return by;
    WORD w;
    ar >> w;
    if (w == 0xFFFE && pbWide) {
        *pbWide = true;
        return readStringLength(ar, nullptr);
    }
    if (w < 0xFFFE)
        return w;
    if (w == 0xFFFE)  // a second marker
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    DWORD dw;
    ar >> dw;
    return dw;
}

// n bytes, read as they arrive: a damaged length ends with endOfFile, not
// with gigabytes allocated.
std::string readBytes(CArchive& ar, size_t n)
{
    std::string bytes;
    while (bytes.size() < n) {
        size_t chunk = std::min<size_t>(n - bytes.size(), size_t(kTrustedChunk) * 16);
        size_t old = bytes.size();
        bytes.resize(old + chunk);
        ar.EnsureRead(bytes.data() + old, chunk);
    }
    return bytes;
}


// UTF-16LE to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::string& bytes)
{
    std::string out;
    size_t n = bytes.size() / 2;
    auto unit = [&](size_t i) { return char16_t(BYTE(bytes[2 * i]) | (BYTE(bytes[2 * i + 1]) << 8)); };
    for (size_t i = 0; i < n; ++i) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}
} // namespace

CArchive& operator>>(CArchive& ar, CString& string)
{
    bool wide = false;
    DWORD n = readStringLength(ar, &wide);
    if (wide) {
        if (n > 0x3FFFFFFE)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        std::string utf8 = utf8FromUtf16(readBytes(ar, size_t(n) * 2));
        if (utf8.size() > 0x7FFFFFFE)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        string = CString(std::string_view(utf8));
        return ar;
    }
    if (n > 0x7FFFFFFE)  // longer than a CString can be
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    if (n == 0) {
        string.Empty();
    } else if (n <= kTrustedChunk) {
        char* p = string.GetBufferSetLength(int(n));
        try {
            ar.EnsureRead(p, n);
        } catch (...) {
            string.ReleaseBuffer(0);
            throw;
        }
        string.ReleaseBuffer(int(n));
    } else {
        string = CString(std::string_view(readBytes(ar, n)));
    }
    return ar;
}

CArchive& operator<<(CArchive& ar, const POINT& point) { return ar << int(point.x) << int(point.y); }
CArchive& operator<<(CArchive& ar, const SIZE& size) { return ar << int(size.cx) << int(size.cy); }
CArchive& operator<<(CArchive& ar, const RECT& rect)
{
    return ar << int(rect.left) << int(rect.top) << int(rect.right) << int(rect.bottom);
}
CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& operator>>(CArchive& ar, RECT& rect) { return ar >> rect.left >> rect.top >> rect.right >> rect.bottom; }

CArchive& operator<<(CArchive& ar, const CTime& time) { return ar << LONGLONG(time.GetTime()); }
CArchive& operator<<(CArchive& ar, const CTimeSpan& span) { return ar << LONGLONG(span.GetTimeSpan()); }

CArchive& operator>>(CArchive& ar, CTime& time)
{
    LONGLONG t;
    ar >> t;
    time = CTime(time_t(t));
    return ar;
}

CArchive& operator>>(CArchive& ar, CTimeSpan& span)
{
    LONGLONG t;
    ar >> t;
    span = CTimeSpan(time_t(t));
    return ar;
}

// -- the collections' hooks (base/Array.h) ------------------------------------------------------

BOOL ArchiveIsStoring(CArchive& ar) { return ar.IsStoring(); }
void ArchiveWriteCount(CArchive& ar, DWORD dwCount) { ar.WriteCount(dwCount); }
DWORD ArchiveReadCount(CArchive& ar) { return ar.ReadCount(); }

void ArchiveWriteBytes(CArchive& ar, const void* p, size_t n)
{
    auto* bytes = static_cast<const BYTE*>(p);
    while (n > 0) {
        UINT chunk = UINT(std::min<size_t>(n, 0x40000000));
        ar.Write(bytes, chunk);
        bytes += chunk;
        n -= chunk;
    }
}

void ArchiveReadBytes(CArchive& ar, void* p, size_t n) { ar.EnsureRead(p, n); }

template <> void SerializeElements<CString>(CArchive& ar, CString* pElements, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}
