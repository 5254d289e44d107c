// The typed collections' run-time classes and their archive formats.
//
// Every collection stores its count (CArchive::WriteCount) and then its
// elements: numbers as their little-endian bytes, strings as the archive
// writes strings, objects with WriteObject, maps as key then value for each
// association. Arrays replace their contents when loading; lists append and
// maps merge, as the framework's do. Pointers other than objects mean
// nothing in a file: a non-empty pointer collection cannot be stored or
// loaded (CNotSupportedException).
#include "base/Archive.h"
#include "base/Collections.h"

#include <climits>

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CPtrArray, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CPtrList, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToPtr, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapPtrToPtr, CObject, 0)
IMPLEMENT_SERIAL(CMapPtrToWord, CObject, 0)
IMPLEMENT_SERIAL(CMapWordToPtr, CObject, 0)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

namespace {

// An array grows by at most this many elements before their data has been
// read, so that a damaged count cannot make it allocate more than the
// archive holds.
constexpr DWORD kGrowthStep = 1 << 16;

DWORD readArrayCount(CArchive& ar)
{
    DWORD n = ar.ReadCount();
    if (n > DWORD(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return n;
}

// Numbers: the count, then the values' bytes.
template <class ARRAY> void serializeNumbers(CArchive& ar, ARRAY& a)
{
    using T = std::remove_reference_t<decltype(a[0])>;
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(a.GetSize()));
        ArchiveWriteBytes(ar, a.GetData(), sizeof(T) * size_t(a.GetSize()));
        return;
    }
    DWORD n = readArrayCount(ar);
    a.SetSize(0);
    for (DWORD done = 0; done < n;) {
        DWORD chunk = std::min(n - done, kGrowthStep);
        a.SetSize(int(done + chunk));
        ar.EnsureRead(a.GetData() + done, sizeof(T) * chunk);
        done += chunk;
    }
}

// Strings or objects: the count, then each element as the archive stores it.
template <class ARRAY, class READ> void serializeElements(CArchive& ar, ARRAY& a, READ readOne)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(a.GetSize()));
        for (int i = 0; i < a.GetSize(); ++i)
            ar << a[i];
        return;
    }
    DWORD n = readArrayCount(ar);
    a.SetSize(0);
    for (DWORD done = 0; done < n;) {
        DWORD chunk = std::min(n - done, kGrowthStep);
        a.SetSize(int(done + chunk));
        for (DWORD i = done; i < done + chunk; ++i)
            readOne(a[int(i)]);
        done += chunk;
    }
}

// Pointer collections: only the empty one has a stored form.
template <class COLLECTION> void serializeNothing(CArchive& ar, COLLECTION& c)
{
    if (ar.IsStoring()) {
        if (!c.IsEmpty())
            AfxThrowNotSupportedException();
        ar.WriteCount(0);
    } else if (ar.ReadCount() != 0) {
        AfxThrowNotSupportedException();
    }
}

template <class LIST, class VALUE> void serializeList(CArchive& ar, LIST& l)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(l.GetCount()));
        for (POSITION pos = l.GetHeadPosition(); pos;)
            ar << l.GetNext(pos);
        return;
    }
    for (DWORD n = ar.ReadCount(); n > 0; --n) {
        VALUE value{};
        ar >> value;
        l.AddTail(value);
    }
}

template <class MAP, class KEY, class VALUE> void serializeMap(CArchive& ar, MAP& m)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(m.GetCount()));
        for (POSITION pos = m.GetStartPosition(); pos;) {
            KEY key;
            VALUE value;
            m.GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        return;
    }
    for (DWORD n = ar.ReadCount(); n > 0; --n) {
        KEY key{};
        VALUE value{};
        ar >> key >> value;
        m.SetAt(key, value);
    }
}

} // namespace

void CByteArray::Serialize(CArchive& ar) { serializeNumbers(ar, *this); }
void CWordArray::Serialize(CArchive& ar) { serializeNumbers(ar, *this); }
void CDWordArray::Serialize(CArchive& ar) { serializeNumbers(ar, *this); }
void CUIntArray::Serialize(CArchive& ar) { serializeNumbers(ar, *this); }
void CPtrArray::Serialize(CArchive& ar) { serializeNothing(ar, *this); }

void CObArray::Serialize(CArchive& ar)
{
    serializeElements(ar, *this, [&](CObject*& p) { ar >> p; });
}

void CStringArray::Serialize(CArchive& ar)
{
    serializeElements(ar, *this, [&](CString& s) { ar >> s; });
}

void CPtrList::Serialize(CArchive& ar) { serializeNothing(ar, *this); }
void CObList::Serialize(CArchive& ar) { serializeList<CObList, CObject*>(ar, *this); }
void CStringList::Serialize(CArchive& ar) { serializeList<CStringList, CString>(ar, *this); }

void CMapStringToPtr::Serialize(CArchive& ar) { serializeNothing(ar, *this); }
void CMapStringToOb::Serialize(CArchive& ar) { serializeMap<CMapStringToOb, CString, CObject*>(ar, *this); }
void CMapStringToString::Serialize(CArchive& ar) { serializeMap<CMapStringToString, CString, CString>(ar, *this); }
void CMapPtrToPtr::Serialize(CArchive& ar) { serializeNothing(ar, *this); }
void CMapPtrToWord::Serialize(CArchive& ar) { serializeNothing(ar, *this); }
void CMapWordToPtr::Serialize(CArchive& ar) { serializeNothing(ar, *this); }
void CMapWordToOb::Serialize(CArchive& ar) { serializeMap<CMapWordToOb, WORD, CObject*>(ar, *this); }
