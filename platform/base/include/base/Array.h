// CArray and the typed arrays built on it.
//
// An array grows by nGrowBy elements at a time (SetSize's second argument);
// with the default, -1, it grows by an eighth of its size, at least 4 and at
// most 1024 elements. New elements are value-initialised: numbers and pointers
// start at zero, objects are default-constructed. Indexes are not checked, as
// with a C array; GetSize() - 1 is the last valid one.
#pragma once

#include "base/Object.h"
#include "base/String.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

// What the collections need of an archive, without its full declaration.
BOOL ArchiveIsStoring(CArchive& ar);
void ArchiveWriteCount(CArchive& ar, DWORD dwCount);
DWORD ArchiveReadCount(CArchive& ar);
void ArchiveWriteBytes(CArchive& ar, const void* p, size_t n);
void ArchiveReadBytes(CArchive& ar, void* p, size_t n);
[[noreturn]] void ArchiveElementsNotSerializable();

// Stores or loads the elements of a collection. Plain data travels as its
// bytes; strings as the archive writes strings; a type without a meaning in
// an archive cannot be serialised (the call throws CNotSupportedException).
template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, int nCount)
{
    if constexpr (std::is_pointer_v<TYPE>) {
        // An address means nothing once read back; pointer collections that
        // can be stored say how (CObArray stores its objects).
        if (nCount > 0)
            ArchiveElementsNotSerializable();
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        if (ArchiveIsStoring(ar))
            ArchiveWriteBytes(ar, pElements, sizeof(TYPE) * size_t(nCount));
        else
            ArchiveReadBytes(ar, pElements, sizeof(TYPE) * size_t(nCount));
    } else if (nCount > 0) {
        ArchiveElementsNotSerializable();
    }
}
template <> void SerializeElements<CString>(CArchive& ar, CString* pElements, int nCount);

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject() { Copy(other); }
    CArray(CArray&& other) noexcept : CObject() { swap(other); }
    CArray& operator=(const CArray& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    CArray& operator=(CArray&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            swap(other);
        }
        return *this;
    }
    ~CArray() override { RemoveAll(); }

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    int GetUpperBound() const { return m_nSize - 1; }

    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize <= 0) {
            RemoveAll();
            return;
        }
        if (nNewSize > m_nMaxSize) {
            int grow = m_nGrowBy;
            if (grow <= 0)
                grow = std::min(1024, std::max(4, m_nSize / 8));
            int newMax = std::max(nNewSize, m_nMaxSize + grow);
            Reallocate(newMax);
        }
        if (nNewSize > m_nSize) {
            for (int i = m_nSize; i < nNewSize; ++i)
                new (&m_pData[i]) TYPE();
        } else {
            for (int i = nNewSize; i < m_nSize; ++i)
                m_pData[i].~TYPE();
        }
        m_nSize = nNewSize;
    }

    void FreeExtra()
    {
        if (m_nSize != m_nMaxSize) {
            if (m_nSize == 0) {
                RemoveAll();
                return;
            }
            Reallocate(m_nSize);
        }
    }

    void RemoveAll()
    {
        for (int i = 0; i < m_nSize; ++i)
            m_pData[i].~TYPE();
        ::operator delete(static_cast<void*>(m_pData));
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

    const TYPE& GetAt(int nIndex) const { return m_pData[nIndex]; }
    TYPE& GetAt(int nIndex) { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    const TYPE& ElementAt(int nIndex) const { return m_pData[nIndex]; }
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](int nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](int nIndex) { return m_pData[nIndex]; }

    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        if (nIndex >= m_nSize) {
            TYPE keep(newElement);  // newElement may live in this array
            SetSize(nIndex + 1);
            m_pData[nIndex] = std::move(keep);
        } else {
            m_pData[nIndex] = newElement;
        }
    }

    int Add(ARG_TYPE newElement)
    {
        int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    int Append(const CArray& src)
    {
        int nOldSize = m_nSize;
        if (&src == this) {
            CArray copy(src);
            return Append(copy);
        }
        SetSize(m_nSize + src.m_nSize);
        for (int i = 0; i < src.m_nSize; ++i)
            m_pData[nOldSize + i] = src.m_pData[i];
        return nOldSize;
    }

    void Copy(const CArray& src)
    {
        if (&src == this)
            return;
        SetSize(src.m_nSize);
        for (int i = 0; i < src.m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        if (nCount <= 0)
            return;
        TYPE keep(newElement);
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount);
        } else {
            int nOldSize = m_nSize;
            SetSize(m_nSize + nCount);
            std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        }
        for (int i = 0; i < nCount; ++i)
            m_pData[nIndex + i] = keep;
    }

    void InsertAt(int nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || pNewArray->m_nSize == 0)
            return;
        CArray copy(*pNewArray);
        int n = copy.m_nSize;
        if (nStartIndex >= m_nSize) {
            SetSize(nStartIndex + n);
        } else {
            int nOldSize = m_nSize;
            SetSize(m_nSize + n);
            std::move_backward(m_pData + nStartIndex, m_pData + nOldSize, m_pData + nOldSize + n);
        }
        for (int i = 0; i < n; ++i)
            m_pData[nStartIndex + i] = copy.m_pData[i];
    }

    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
            return;
        nCount = std::min(nCount, m_nSize - nIndex);
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        for (int i = m_nSize - nCount; i < m_nSize; ++i)
            m_pData[i].~TYPE();
        m_nSize -= nCount;
    }

    // For range-for and the standard algorithms.
    TYPE* begin() { return m_pData; }
    TYPE* end() { return m_pData + m_nSize; }
    const TYPE* begin() const { return m_pData; }
    const TYPE* end() const { return m_pData + m_nSize; }

    void swap(CArray& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }

    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ArchiveIsStoring(ar)) {
            ArchiveWriteCount(ar, DWORD(m_nSize));
            SerializeElements<TYPE>(ar, m_pData, m_nSize);
            return;
        }
        // Grow as the elements arrive, so that a damaged count runs into the
        // end of the archive instead of allocating gigabytes first.
        DWORD count = ArchiveReadCount(ar);
        RemoveAll();
        const DWORD chunk = 4096;
        for (DWORD done = 0; done < count;) {
            DWORD n = std::min(chunk, count - done);
            int first = m_nSize;
            SetSize(first + int(n));
            SerializeElements<TYPE>(ar, m_pData + first, int(n));
            done += n;
        }
    }

protected:
    void Reallocate(int newMax)
    {
        TYPE* p = static_cast<TYPE*>(::operator new(sizeof(TYPE) * size_t(newMax)));
        // Never more than newMax: said outright, so that g++ 12 stops seeing
        // the move loop write past the new block.
        const int nMove = std::min(m_nSize, newMax);
        for (int i = 0; i < nMove; ++i) {
            new (&p[i]) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
        ::operator delete(static_cast<void*>(m_pData));
        m_pData = p;
        m_nMaxSize = newMax;
    }

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = -1;
};

// The typed arrays. Each is a CObject that an archive can store.
#define OSTREL_TYPED_ARRAY(name, type, arg)                 \
    class name : public CArray<type, arg> {                 \
        DECLARE_SERIAL(name)                                \
    public:                                                 \
        name() = default;                                   \
        name(const name& o) : CArray<type, arg>(o) {}       \
        name& operator=(const name& o)                      \
        {                                                   \
            CArray<type, arg>::operator=(o);                \
            return *this;                                   \
        }                                                   \
        void Serialize(CArchive& ar) override;              \
    }

OSTREL_TYPED_ARRAY(CByteArray, BYTE, BYTE);
OSTREL_TYPED_ARRAY(CWordArray, WORD, WORD);
OSTREL_TYPED_ARRAY(CDWordArray, DWORD, DWORD);
OSTREL_TYPED_ARRAY(CUIntArray, UINT, UINT);
OSTREL_TYPED_ARRAY(CPtrArray, void*, void*);
OSTREL_TYPED_ARRAY(CObArray, CObject*, CObject*);
OSTREL_TYPED_ARRAY(CStringArray, CString, const CString&);

#undef OSTREL_TYPED_ARRAY

// CTypedPtrArray<BASE, TYPE>: a pointer array that hands out TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(int nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(int nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
};
