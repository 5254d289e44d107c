// CMap, a hash table of keys and values, and the typed maps.
//
// The table has a fixed number of buckets (17 unless InitHashTable says
// otherwise, before the first insertion); each bucket is a chain, newest
// association first. Associations are carved from blocks of nBlockSize
// entries. A walk with GetStartPosition/GetNextAssoc goes bucket by bucket
// and along each chain, so its order is the order of the hash values and, for
// equal buckets, newest first.
#pragma once

#include "base/List.h"

#include <cstring>

// The bucket a key falls into, before the modulo. Integers and pointers are
// shifted right by four (their low bits are often alignment); strings are
// hashed character by character.
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return UINT(reinterpret_cast<DWORD_PTR>(key) >> 4);
    else
        return UINT(DWORD_PTR(key) >> 4);
}

inline UINT HashString(const char* key)
{
    UINT nHash = 0;
    if (key)
        while (*key)
            nHash = (nHash << 5) + nHash + UINT(static_cast<unsigned char>(*key++));
    return nHash;
}
template <> inline UINT HashKey<const char*>(const char* key) { return HashString(key); }
template <> inline UINT HashKey<char*>(char* key) { return HashString(key); }
template <> inline UINT HashKey<const CString&>(const CString& key) { return HashString(key); }
template <> inline UINT HashKey<CString>(CString key) { return HashString(key); }

template <class TYPE, class ARG_TYPE> inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap& other) : CObject(), m_nHashTableSize(other.m_nHashTableSize), m_nBlockSize(other.m_nBlockSize)
    {
        CopyFrom(other);
    }
    CMap& operator=(const CMap& other)
    {
        if (this != &other) {
            RemoveAll();
            m_nHashTableSize = other.m_nHashTableSize;
            CopyFrom(other);
        }
        return *this;
    }
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* a = GetAssocAt(key, nHash);
        if (!a)
            return FALSE;
        rValue = a->value;
        return TRUE;
    }

    // The association of the key, or null. (Pointer into the table: valid
    // until the key is removed.)
    CAssoc* PLookup(ARG_KEY key)
    {
        UINT nHash;
        return GetAssocAt(key, nHash);
    }

    VALUE& operator[](ARG_KEY key)
    {
        UINT nHash;
        CAssoc* a = GetAssocAt(key, nHash);
        if (!a) {
            if (!m_pHashTable)
                InitHashTable(m_nHashTableSize);
            a = NewAssoc(key);
            a->nHashValue = nHash;
            a->pNext = m_pHashTable[nHash];
            m_pHashTable[nHash] = a;
        }
        return a->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable)
            return FALSE;
        CAssoc** link = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
        for (CAssoc* a = *link; a; a = a->pNext) {
            if (CompareElements(&a->key, &key)) {
                *link = a->pNext;
                FreeAssoc(a);
                return TRUE;
            }
            link = &a->pNext;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i)
                for (CAssoc* a = m_pHashTable[i]; a; a = a->pNext) {
                    a->key.~KEY();
                    a->value.~VALUE();
                }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        m_pFreeList = nullptr;
        while (m_pBlocks) {
            Block* next = m_pBlocks->pNext;
            ::operator delete(static_cast<void*>(m_pBlocks));
            m_pBlocks = next;
        }
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* a = reinterpret_cast<CAssoc*>(rNextPosition);
        if (a == reinterpret_cast<CAssoc*>(BEFORE_START_POSITION)) {
            a = nullptr;
            for (UINT i = 0; i < m_nHashTableSize && !a; ++i)
                a = m_pHashTable[i];
        }
        CAssoc* next = a->pNext;
        if (!next)
            for (UINT i = a->nHashValue + 1; i < m_nHashTableSize && !next; ++i)
                next = m_pHashTable[i];
        rNextPosition = reinterpret_cast<POSITION>(next);
        rKey = a->key;
        rValue = a->value;
    }

    // Sets the bucket count. Only before the first insertion: later calls on
    // a filled map are ignored, since every key would move.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (m_nCount > 0 || nHashSize == 0)
            return;
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        if (bAllocNow)
            m_pHashTable = new CAssoc*[nHashSize]();
        m_nHashTableSize = nHashSize;
    }

    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ArchiveIsStoring(ar)) {
            ArchiveWriteCount(ar, DWORD(m_nCount));
            if (m_nCount == 0)
                return;
            for (UINT i = 0; i < m_nHashTableSize; ++i)
                for (CAssoc* a = m_pHashTable[i]; a; a = a->pNext) {
                    SerializeElements<KEY>(ar, &a->key, 1);
                    SerializeElements<VALUE>(ar, &a->value, 1);
                }
        } else {
            DWORD count = ArchiveReadCount(ar);
            while (count--) {
                KEY key{};
                VALUE value{};
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
                SetAt(key, value);
            }
        }
    }

protected:
    struct Block {
        Block* pNext;
    };

    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const
    {
        nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        if (!m_pHashTable)
            return nullptr;
        for (CAssoc* a = m_pHashTable[nHash]; a; a = a->pNext)
            if (CompareElements(&a->key, &key))
                return a;
        return nullptr;
    }

    CAssoc* NewAssoc(ARG_KEY key)
    {
        if (!m_pFreeList) {
            size_t bytes = sizeof(Block) + alignof(CAssoc) + sizeof(CAssoc) * size_t(m_nBlockSize);
            auto* block = static_cast<Block*>(::operator new(bytes));
            block->pNext = m_pBlocks;
            m_pBlocks = block;
            auto raw = reinterpret_cast<uintptr_t>(block + 1);
            raw = (raw + alignof(CAssoc) - 1) & ~(uintptr_t(alignof(CAssoc)) - 1);
            auto* assocs = reinterpret_cast<CAssoc*>(raw);
            for (int i = m_nBlockSize - 1; i >= 0; --i) {
                assocs[i].pNext = m_pFreeList;
                m_pFreeList = &assocs[i];
            }
        }
        CAssoc* a = m_pFreeList;
        m_pFreeList = a->pNext;
        new (&a->key) KEY(key);
        new (&a->value) VALUE();
        ++m_nCount;
        return a;
    }

    void FreeAssoc(CAssoc* a)
    {
        a->key.~KEY();
        a->value.~VALUE();
        a->pNext = m_pFreeList;
        m_pFreeList = a;
        if (--m_nCount == 0) {
            // Keep the bucket count; drop the blocks.
            UINT size = m_nHashTableSize;
            RemoveAll();
            m_nHashTableSize = size;
        }
    }

    void CopyFrom(const CMap& other)
    {
        if (!other.m_pHashTable)
            return;
        // Insert bucket by bucket from the chain's end so that each chain
        // keeps its order.
        for (UINT i = 0; i < other.m_nHashTableSize; ++i) {
            CArray<CAssoc*, CAssoc*> chain;
            for (CAssoc* a = other.m_pHashTable[i]; a; a = a->pNext)
                chain.Add(a);
            for (int j = chain.GetSize() - 1; j >= 0; --j)
                (*this)[chain[j]->key] = chain[j]->value;
        }
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    Block* m_pBlocks = nullptr;
    int m_nBlockSize;
};

#define OSTREL_TYPED_MAP(name, key, argkey, value, argvalue)                           \
    class name : public CMap<key, argkey, value, argvalue> {                           \
        DECLARE_SERIAL(name)                                                           \
    public:                                                                            \
        explicit name(int nBlockSize = 10) : CMap<key, argkey, value, argvalue>(nBlockSize) {} \
        name(const name& o) : CMap<key, argkey, value, argvalue>(o) {}                 \
        name& operator=(const name& o)                                                 \
        {                                                                              \
            CMap<key, argkey, value, argvalue>::operator=(o);                          \
            return *this;                                                              \
        }                                                                              \
        void Serialize(CArchive& ar) override;                                         \
    }

OSTREL_TYPED_MAP(CMapStringToPtr, CString, LPCTSTR, void*, void*);
OSTREL_TYPED_MAP(CMapStringToOb, CString, LPCTSTR, CObject*, CObject*);
OSTREL_TYPED_MAP(CMapStringToString, CString, LPCTSTR, CString, LPCTSTR);
OSTREL_TYPED_MAP(CMapPtrToPtr, void*, void*, void*, void*);
OSTREL_TYPED_MAP(CMapPtrToWord, void*, void*, WORD, WORD);
OSTREL_TYPED_MAP(CMapWordToPtr, WORD, WORD, void*, void*);
OSTREL_TYPED_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*);

#undef OSTREL_TYPED_MAP
