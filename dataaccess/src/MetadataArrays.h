// The array discipline shared by every metadata class: a raw new[] array
// with its count, both public members of the class.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

// Hidden: these are helpers of the library, not part of what it exports.
namespace corvale_detail __attribute__((visibility("hidden"))) {

template <class T, class Count> void FreeArray(T*& pArray, Count& nCount)
{
    delete[] pArray;
    pArray = nullptr;
    nCount = 0;
}

// The old array goes first, so a second fill never leaks the first. A
// failed allocation leaves a null pointer beside the requested count, which
// is what callers test for; a negative count is no array at all.
template <class T, class Count> void AllocateArray(T*& pArray, Count& nCount, Count nNewCount)
{
    FreeArray(pArray, nCount);
    if constexpr (std::is_signed_v<Count>) {
        if (nNewCount < 0)
            return;
    }
    nCount = nNewCount;
    pArray = new (std::nothrow) T[size_t(nNewCount)];
}

// Copies the source's array element by element into a new array of ours;
// the source must be another object's array.
template <class T, class Count>
void CopyArray(T*& pArray, Count& nCount, const T* pSource, Count nSourceCount)
{
    FreeArray(pArray, nCount);
    nCount = nSourceCount;
    if (!pSource)
        return;
    pArray = new (std::nothrow) T[size_t(nSourceCount)];
    if (!pArray)
        return;
    for (Count i = 0; i < nSourceCount; ++i)
        pArray[i] = pSource[i];
}

} // namespace corvale_detail
