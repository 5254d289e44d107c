#include "base/Variant.h"

#include <cstdlib>
#include <cstring>

// The element type lives in a small prefix before the SAFEARRAY record, where
// SafeArrayGetVartype finds it.
namespace {

constexpr size_t kPrefix = 16;

size_t recordSize(UINT cDims) { return sizeof(SAFEARRAY) + (cDims > 1 ? cDims - 1 : 0) * sizeof(SAFEARRAYBOUND); }

VARTYPE* vartypeOf(SAFEARRAY* psa) { return reinterpret_cast<VARTYPE*>(reinterpret_cast<char*>(psa) - kPrefix); }

ULONG elementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    case VT_DECIMAL: return 16;
    default: return 0;  // strings, variants and interfaces need more than a copy of bytes
    }
}

bool elementCount(const SAFEARRAY* psa, size_t& count)
{
    count = 1;
    for (USHORT i = 0; i < psa->cDims; ++i) {
        const size_t n = psa->rgsabound[i].cElements;
        if (n != 0 && count > SIZE_MAX / n)
            return false;
        count *= n;
    }
    return count <= SIZE_MAX / psa->cbElements;
}

SAFEARRAY* allocateRecord(VARTYPE vt, UINT cDims)
{
    char* block = static_cast<char*>(calloc(1, kPrefix + recordSize(cDims)));
    if (!block)
        return nullptr;
    auto* psa = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
    *vartypeOf(psa) = vt;
    psa->cDims = USHORT(cDims);
    psa->fFeatures = FADF_HAVEVARTYPE;
    psa->cbElements = elementSize(vt);
    return psa;
}

void freeRecord(SAFEARRAY* psa) { free(reinterpret_cast<char*>(psa) - kPrefix); }

// The byte offset of an element; false for an index out of bounds.
bool offsetOf(SAFEARRAY* psa, const LONG* rgIndices, size_t& offset)
{
    size_t stride = 1, index = 0;
    for (USHORT i = 0; i < psa->cDims; ++i) {
        const SAFEARRAYBOUND& b = psa->rgsabound[i];
        const int64_t rel = int64_t(rgIndices[i]) - b.lLbound;
        if (rel < 0 || rel >= int64_t(b.cElements))
            return false;
        index += size_t(rel) * stride;
        stride *= b.cElements;
    }
    offset = index * psa->cbElements;
    return true;
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
    if (cDims == 0 || cDims > 64 || !rgsabound || elementSize(vt) == 0)
        return nullptr;
    SAFEARRAY* psa = allocateRecord(vt, cDims);
    if (!psa)
        return nullptr;
    // The record keeps the dimensions last one first.
    for (UINT i = 0; i < cDims; ++i)
        psa->rgsabound[i] = rgsabound[cDims - 1 - i];
    size_t count;
    if (!elementCount(psa, count)) {
        freeRecord(psa);
        return nullptr;
    }
    psa->pvData = calloc(count ? count : 1, psa->cbElements);
    if (!psa->pvData) {
        freeRecord(psa);
        return nullptr;
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    SAFEARRAYBOUND bound = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    free(psa->pvData);
    freeRecord(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    size_t count;
    if (!elementCount(psa, count))
        return E_OUTOFMEMORY;
    SAFEARRAY* copy = allocateRecord(*vartypeOf(psa), psa->cDims);
    if (!copy)
        return E_OUTOFMEMORY;
    memcpy(copy->rgsabound, psa->rgsabound, psa->cDims * sizeof(SAFEARRAYBOUND));
    copy->pvData = malloc(count ? count * psa->cbElements : 1);
    if (!copy->pvData) {
        freeRecord(copy);
        return E_OUTOFMEMORY;
    }
    if (count)
        memcpy(copy->pvData, psa->pvData, count * psa->cbElements);
    *ppsaOut = copy;
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
    *plUbound = LONG(int64_t(b.lLbound) + int64_t(b.cElements) - 1);
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = *vartypeOf(psa);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    size_t offset;
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    if (!offsetOf(psa, rgIndices, offset))
        return DISP_E_BADINDEX;
    memcpy(pv, static_cast<char*>(psa->pvData) + offset, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    size_t offset;
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    if (!offsetOf(psa, rgIndices, offset))
        return DISP_E_BADINDEX;
    memcpy(static_cast<char*>(psa->pvData) + offset, pv, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew)
{
    if (!psa || !psaboundNew || psa->cDims != 1)
        return E_INVALIDARG;
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    size_t oldCount;
    elementCount(psa, oldCount);
    const SAFEARRAYBOUND saved = psa->rgsabound[0];
    psa->rgsabound[0] = *psaboundNew;
    size_t newCount;
    if (!elementCount(psa, newCount)) {
        psa->rgsabound[0] = saved;
        return E_OUTOFMEMORY;
    }
    void* data = realloc(psa->pvData, newCount ? newCount * psa->cbElements : 1);
    if (!data) {
        psa->rgsabound[0] = saved;
        return E_OUTOFMEMORY;
    }
    if (newCount > oldCount)
        memset(static_cast<char*>(data) + oldCount * psa->cbElements, 0, (newCount - oldCount) * psa->cbElements);
    psa->pvData = data;
    return S_OK;
}
