// Global memory blocks.
//
// Every live block has a record, found by its handle and by its data
// address. A fixed block's handle is its data address; a moveable block's
// handle is the address of its record, which never changes while the data
// may move. Blocks keep a capacity beyond their size, so that a block that
// must not move (a fixed one, or a locked one) can still grow a little in
// place.
#include "base/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    char* data;
    SIZE_T size;
    SIZE_T capacity;
    UINT flags;  // GMEM_MOVEABLE, GMEM_DISCARDABLE, GMEM_DDESHARE as given
    int locks;   // moveable blocks only
};

struct Heap {
    std::mutex lock;
    std::unordered_map<HGLOBAL, Block*> byHandle;
    std::unordered_map<const void*, HGLOBAL> byData;
};

Heap& heap()
{
    static Heap* h = new Heap;  // blocks may be freed from static destructors
    return *h;
}

bool moveable(const Block* b) { return b->flags & GMEM_MOVEABLE; }

Block* blockOf(Heap& h, HGLOBAL hMem)
{
    auto it = h.byHandle.find(hMem);
    if (it == h.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

SIZE_T capacityFor(SIZE_T bytes) { return bytes < 16 ? 16 : bytes + bytes / 4; }

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    if (uFlags & ~UINT(GMEM_VALID_FLAGS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SIZE_T capacity = capacityFor(dwBytes);
    char* data = static_cast<char*>((uFlags & GMEM_ZEROINIT) ? calloc(1, capacity) : malloc(capacity));
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* block = new Block{data, dwBytes, capacity, uFlags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE), 0};
    HGLOBAL handle = moveable(block) ? static_cast<HGLOBAL>(block) : static_cast<HGLOBAL>(data);
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    h.byHandle[handle] = block;
    h.byData[data] = handle;
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    Heap& h = heap();
    std::unique_lock<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    if (!block)
        return hMem;
    h.byHandle.erase(hMem);
    h.byData.erase(block->data);
    guard.unlock();
    free(block->data);
    delete block;
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    if (!block)
        return nullptr;
    if (moveable(block) && block->locks < GMEM_LOCKCOUNT)
        ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    if (!block)
        return FALSE;
    if (!moveable(block) || block->locks == 0) {
        SetLastError(moveable(block) ? ERROR_NOT_LOCKED : NO_ERROR);
        return FALSE;
    }
    if (--block->locks > 0)
        return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    if (!block)
        return GMEM_INVALID_HANDLE;
    return UINT(block->locks) | (block->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE));
}

HGLOBAL GlobalHandle(LPCVOID pMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    auto it = h.byData.find(pMem);
    if (it == h.byData.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

HGLOBAL GlobalDiscard(HGLOBAL hMem)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return blockOf(h, hMem) ? hMem : nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Block* block = blockOf(h, hMem);
    if (!block)
        return nullptr;

    if (uFlags & GMEM_MODIFY) {
        block->flags = (block->flags & ~UINT(GMEM_DISCARDABLE)) | (uFlags & GMEM_DISCARDABLE);
        if ((uFlags & GMEM_MOVEABLE) && !moveable(block)) {
            // The block keeps its memory and gets a handle of its own.
            block->flags |= GMEM_MOVEABLE;
            h.byHandle.erase(hMem);
            h.byHandle[block] = block;
            h.byData[block->data] = block;
            return block;
        }
        return hMem;
    }

    if (dwBytes > block->capacity) {
        // Memory that a caller holds a pointer to must not move behind its
        // back: a fixed block (whose pointer is its handle) and a locked one
        // move only when the caller allows it.
        bool pinned = !moveable(block) || block->locks > 0;
        if (pinned && !(uFlags & GMEM_MOVEABLE)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        SIZE_T capacity = capacityFor(dwBytes);
        char* data = static_cast<char*>(realloc(block->data, capacity));
        if (!data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        h.byData.erase(block->data);
        block->data = data;
        block->capacity = capacity;
        if (!moveable(block)) {
            h.byHandle.erase(hMem);
            hMem = data;
            h.byHandle[hMem] = block;
        }
        h.byData[data] = hMem;
    }
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > block->size)
        memset(block->data + block->size, 0, dwBytes - block->size);
    block->size = dwBytes;
    return hMem;
}
