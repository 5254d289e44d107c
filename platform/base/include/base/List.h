// CList, a doubly linked list walked with POSITION values, and the typed lists.
//
// Nodes are carved from blocks of nBlockSize nodes (the constructor's
// argument); freed nodes go back to the list's own free chain and the blocks
// are released by RemoveAll and the destructor.
#pragma once

#include "base/Array.h"

struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };
    struct CBlock {
        CBlock* pNext;
    };

public:
    explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CList(const CList& other) : CObject(), m_nBlockSize(other.m_nBlockSize) { AddTail(&other); }
    CList& operator=(const CList& other)
    {
        if (this != &other) {
            RemoveAll();
            AddTail(&other);
        }
        return *this;
    }
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pNodeHead->data; }
    const TYPE& GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    const TYPE& GetTail() const { return m_pNodeTail->data; }

    TYPE RemoveHead()
    {
        CNode* old = m_pNodeHead;
        TYPE value(std::move(old->data));
        m_pNodeHead = old->pNext;
        if (m_pNodeHead)
            m_pNodeHead->pPrev = nullptr;
        else
            m_pNodeTail = nullptr;
        FreeNode(old);
        return value;
    }

    TYPE RemoveTail()
    {
        CNode* old = m_pNodeTail;
        TYPE value(std::move(old->data));
        m_pNodeTail = old->pPrev;
        if (m_pNodeTail)
            m_pNodeTail->pNext = nullptr;
        else
            m_pNodeHead = nullptr;
        FreeNode(old);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement)
    {
        CNode* n = NewNode(nullptr, m_pNodeHead, newElement);
        if (m_pNodeHead)
            m_pNodeHead->pPrev = n;
        else
            m_pNodeTail = n;
        m_pNodeHead = n;
        return pos(n);
    }

    POSITION AddTail(ARG_TYPE newElement)
    {
        CNode* n = NewNode(m_pNodeTail, nullptr, newElement);
        if (m_pNodeTail)
            m_pNodeTail->pNext = n;
        else
            m_pNodeHead = n;
        m_pNodeTail = n;
        return pos(n);
    }

    void AddHead(const CList* pNewList)
    {
        if (!pNewList)
            return;
        CList copy(*pNewList);  // the list may be this one
        for (CNode* n = copy.m_pNodeTail; n; n = n->pPrev)
            AddHead(n->data);
    }

    void AddTail(const CList* pNewList)
    {
        if (!pNewList)
            return;
        if (pNewList == this) {
            CList copy(*pNewList);
            AddTail(&copy);
            return;
        }
        for (CNode* n = pNewList->m_pNodeHead; n; n = n->pNext)
            AddTail(n->data);
    }

    void RemoveAll()
    {
        for (CNode* n = m_pNodeHead; n; n = n->pNext)
            n->data.~TYPE();
        m_nCount = 0;
        m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
        while (m_pBlocks) {
            CBlock* next = m_pBlocks->pNext;
            ::operator delete(static_cast<void*>(m_pBlocks));
            m_pBlocks = next;
        }
    }

    POSITION GetHeadPosition() const { return pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return pos(m_pNodeTail); }

    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* n = node(rPosition);
        rPosition = pos(n->pNext);
        return n->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* n = node(rPosition);
        rPosition = pos(n->pNext);
        return n->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* n = node(rPosition);
        rPosition = pos(n->pPrev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* n = node(rPosition);
        rPosition = pos(n->pPrev);
        return n->data;
    }

    TYPE& GetAt(POSITION position) { return node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return node(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { node(position)->data = newElement; }

    void RemoveAt(POSITION position)
    {
        CNode* n = node(position);
        if (n->pPrev)
            n->pPrev->pNext = n->pNext;
        else
            m_pNodeHead = n->pNext;
        if (n->pNext)
            n->pNext->pPrev = n->pPrev;
        else
            m_pNodeTail = n->pPrev;
        FreeNode(n);
    }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddHead(newElement);
        CNode* old = node(position);
        CNode* n = NewNode(old->pPrev, old, newElement);
        if (old->pPrev)
            old->pPrev->pNext = n;
        else
            m_pNodeHead = n;
        old->pPrev = n;
        return pos(n);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddTail(newElement);
        CNode* old = node(position);
        CNode* n = NewNode(old, old->pNext, newElement);
        if (old->pNext)
            old->pNext->pPrev = n;
        else
            m_pNodeTail = n;
        old->pNext = n;
        return pos(n);
    }

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* n = startAfter ? node(startAfter)->pNext : m_pNodeHead;
        for (; n; n = n->pNext)
            if (n->data == searchValue)
                return pos(n);
        return nullptr;
    }

    POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* n = m_pNodeHead;
        while (nIndex--)
            n = n->pNext;
        return pos(n);
    }

    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ArchiveIsStoring(ar)) {
            ArchiveWriteCount(ar, DWORD(m_nCount));
            for (CNode* n = m_pNodeHead; n; n = n->pNext)
                SerializeElements<TYPE>(ar, &n->data, 1);
        } else {
            DWORD count = ArchiveReadCount(ar);
            while (count--) {
                TYPE value{};
                SerializeElements<TYPE>(ar, &value, 1);
                AddTail(value);
            }
        }
    }

protected:
    static POSITION pos(CNode* n) { return reinterpret_cast<POSITION>(n); }
    static CNode* node(POSITION p) { return reinterpret_cast<CNode*>(p); }

    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value)
    {
        if (!m_pNodeFree) {
            // One block: a header, then m_nBlockSize nodes chained as free.
            size_t bytes = sizeof(CBlock) + alignof(CNode) + sizeof(CNode) * size_t(m_nBlockSize);
            auto* block = static_cast<CBlock*>(::operator new(bytes));
            block->pNext = m_pBlocks;
            m_pBlocks = block;
            auto raw = reinterpret_cast<uintptr_t>(block + 1);
            raw = (raw + alignof(CNode) - 1) & ~(uintptr_t(alignof(CNode)) - 1);
            auto* nodes = reinterpret_cast<CNode*>(raw);
            for (int i = m_nBlockSize - 1; i >= 0; --i) {
                nodes[i].pNext = m_pNodeFree;
                m_pNodeFree = &nodes[i];
            }
        }
        CNode* n = m_pNodeFree;
        CNode* nextFree = n->pNext;
        new (&n->data) TYPE(value);
        m_pNodeFree = nextFree;
        n->pPrev = pPrev;
        n->pNext = pNext;
        ++m_nCount;
        return n;
    }

    void FreeNode(CNode* n)
    {
        n->data.~TYPE();
        n->pNext = m_pNodeFree;
        m_pNodeFree = n;
        if (--m_nCount == 0)
            RemoveAll();
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    CNode* m_pNodeFree = nullptr;
    CBlock* m_pBlocks = nullptr;
    int m_nBlockSize;
};

#define OSTREL_TYPED_LIST(name, type, arg)                                   \
    class name : public CList<type, arg> {                                   \
        DECLARE_SERIAL(name)                                                 \
    public:                                                                  \
        explicit name(int nBlockSize = 10) : CList<type, arg>(nBlockSize) {} \
        name(const name& o) : CList<type, arg>(o) {}                         \
        name& operator=(const name& o)                                       \
        {                                                                    \
            CList<type, arg>::operator=(o);                                  \
            return *this;                                                    \
        }                                                                    \
        void Serialize(CArchive& ar) override;                               \
    }

OSTREL_TYPED_LIST(CPtrList, void*, void*);
OSTREL_TYPED_LIST(CObList, CObject*, CObject*);
OSTREL_TYPED_LIST(CStringList, CString, const CString&);

#undef OSTREL_TYPED_LIST

// CTypedPtrList<BASE, TYPE>: a pointer list that hands out TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    POSITION InsertBefore(POSITION pos, TYPE newElement) { return BASE_CLASS::InsertBefore(pos, newElement); }
    POSITION InsertAfter(POSITION pos, TYPE newElement) { return BASE_CLASS::InsertAfter(pos, newElement); }
};
