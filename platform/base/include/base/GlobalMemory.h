// Global memory: the handle-based blocks of the Windows kernel, which the
// clipboard, drag and drop and a few data-exchange calls pass around.
//
// A fixed block (GMEM_FIXED, GPTR) is its own handle: the pointer GlobalAlloc
// answers is the memory. A moveable block (GMEM_MOVEABLE, GHND) answers a
// handle that GlobalLock turns into the pointer; the lock count is kept, and
// GlobalReAlloc may move the memory (the handle stays the same). GlobalHandle
// answers the handle of a locked pointer.
//
// Every handle is checked against the live blocks: a freed or foreign handle
// fails with ERROR_INVALID_HANDLE instead of touching memory. Blocks are not
// shared between processes; GMEM_DDESHARE and GMEM_SHARE are accepted and
// mean nothing.
#pragma once

#include "base/Types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_VALID_FLAGS 0x7F72
#define GMEM_INVALID_HANDLE 0x8000

#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// GlobalFlags: the lock count in the low byte, and these.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Changes the size (new bytes are zero with GMEM_ZEROINIT), or with
// GMEM_MODIFY only the kind (GMEM_MOVEABLE turns a fixed block moveable).
// A fixed block moves only when GMEM_MOVEABLE allows it; answers the handle,
// or null with the block unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// Answers null on success, the handle on failure, as Windows does.
HGLOBAL GlobalFree(HGLOBAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE with NO_ERROR once unlocked,
// FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for, 0 for a bad handle.
SIZE_T GlobalSize(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
// The handle of the block that starts at pMem (a fixed block's address or a
// moveable block's locked pointer); null when none does.
HGLOBAL GlobalHandle(LPCVOID pMem);
// Discardable memory is never discarded here: answers the handle.
HGLOBAL GlobalDiscard(HGLOBAL hMem);

#ifndef ERROR_NOT_LOCKED
#define ERROR_NOT_LOCKED 158L
#endif
