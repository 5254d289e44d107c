#include "base/Collections.h"
#include "base/Variant.h"

#include <cstring>

namespace {

void setBytes(VARIANT& v, const BYTE* data, size_t size)
{
    SAFEARRAY* psa = size <= 0xFFFFFFF0u ? SafeArrayCreateVector(VT_UI1, 0, ULONG(size)) : nullptr;
    if (!psa) {
        // The framework would throw a memory exception; an error value
        // keeps the failure visible without one.
        v.vt = VT_ERROR;
        v.scode = E_OUTOFMEMORY;
        return;
    }
    if (size)
        memcpy(psa->pvData, data, size);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = psa;
}

void setText(VARIANT& v, const char* text, size_t size)
{
    v.bstrVal = SysAllocStringLen(text, UINT(size));
    if (v.bstrVal) {
        v.vt = VT_BSTR;
    } else {
        v.vt = VT_ERROR;
        v.scode = E_OUTOFMEMORY;
    }
}

bool sameArrays(SAFEARRAY* a, SAFEARRAY* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->cDims != b->cDims || a->cbElements != b->cbElements)
        return false;
    size_t count = 1;
    for (USHORT i = 0; i < a->cDims; ++i) {
        if (a->rgsabound[i].cElements != b->rgsabound[i].cElements || a->rgsabound[i].lLbound != b->rgsabound[i].lLbound)
            return false;
        count *= a->rgsabound[i].cElements;
    }
    return count == 0 || memcmp(a->pvData, b->pvData, count * a->cbElements) == 0;
}

} // namespace

COleVariant::COleVariant(const VARIANT& varSrc)
{
    VariantInit(this);
    VariantCopy(this, &varSrc);
}

COleVariant::COleVariant(LPCVARIANT pSrc)
{
    VariantInit(this);
    if (pSrc)
        VariantCopy(this, pSrc);
}

COleVariant::COleVariant(const COleVariant& varSrc) : tagVARIANT()
{
    VariantInit(this);
    VariantCopy(this, &varSrc);
}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept : tagVARIANT(varSrc) { VariantInit(&varSrc); }

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    setText(*this, strSrc, size_t(strSrc.GetLength()));
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(LONGLONG nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    const bool fits32 = nSrc >= INT32_MIN && nSrc <= INT32_MAX;
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if ((vtSrc == VT_I4 || vtSrc == VT_ERROR) && fits32) {
        vt = vtSrc;
        lVal = LONG(nSrc);
    } else {
        vt = VT_I8;
        llVal = nSrc;
    }
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleCurrency& curSrc)
{
    VariantInit(this);
    *this = curSrc;
}

COleVariant::COleVariant(const COleDateTime& timeSrc)
{
    VariantInit(this);
    *this = timeSrc;
}

COleVariant::COleVariant(const CByteArray& arrSrc)
{
    VariantInit(this);
    setBytes(*this, arrSrc.GetData(), size_t(arrSrc.GetSize()));
}

COleVariant::COleVariant(const BYTE* pData, UINT nBytes)
{
    VariantInit(this);
    setBytes(*this, pData, pData ? nBytes : 0);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    VariantCopy(this, &varSrc);
    return *this;
}

COleVariant& COleVariant::operator=(LPCVARIANT pSrc)
{
    if (pSrc)
        VariantCopy(this, pSrc);
    else
        Clear();
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    VariantCopy(this, &varSrc);
    return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    if (this != &varSrc) {
        Clear();
        static_cast<tagVARIANT&>(*this) = varSrc;
        VariantInit(&varSrc);
    }
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    Clear();
    if (lpszSrc)
        setText(*this, lpszSrc, strlen(lpszSrc));
    return *this;
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    Clear();
    setText(*this, strSrc, size_t(strSrc.GetLength()));
    return *this;
}

COleVariant& COleVariant::operator=(BYTE nSrc)
{
    if (vt != VT_UI1) {
        Clear();
        vt = VT_UI1;
    }
    bVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(short nSrc)
{
    if (vt == VT_BOOL) {
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
        return *this;
    }
    if (vt != VT_I2) {
        Clear();
        vt = VT_I2;
    }
    iVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(LONG lSrc)
{
    if (vt == VT_BOOL) {
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
        return *this;
    }
    if (vt == VT_ERROR) {
        scode = lSrc;
        return *this;
    }
    if (vt != VT_I4) {
        Clear();
        vt = VT_I4;
    }
    lVal = lSrc;
    return *this;
}

COleVariant& COleVariant::operator=(LONGLONG nSrc)
{
    if (vt != VT_I8) {
        Clear();
        vt = VT_I8;
    }
    llVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(ULONGLONG nSrc)
{
    if (vt != VT_UI8) {
        Clear();
        vt = VT_UI8;
    }
    ullVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(float fltSrc)
{
    if (vt != VT_R4) {
        Clear();
        vt = VT_R4;
    }
    fltVal = fltSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    if (vt != VT_R8) {
        Clear();
        vt = VT_R8;
    }
    dblVal = dblSrc;
    return *this;
}

COleVariant& COleVariant::operator=(const COleCurrency& curSrc)
{
    Clear();
    switch (curSrc.GetStatus()) {
    case COleCurrency::valid:
        vt = VT_CY;
        cyVal = curSrc.m_cur;
        break;
    case COleCurrency::null: vt = VT_NULL; break;
    default:
        vt = VT_ERROR;
        scode = DISP_E_OVERFLOW;
        break;
    }
    return *this;
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    switch (dateSrc.GetStatus()) {
    case COleDateTime::valid:
        vt = VT_DATE;
        date = dateSrc.m_dt;
        break;
    case COleDateTime::null: vt = VT_NULL; break;
    default:
        vt = VT_ERROR;
        scode = DISP_E_OVERFLOW;
        break;
    }
    return *this;
}

COleVariant& COleVariant::operator=(const CByteArray& arrSrc)
{
    Clear();
    setBytes(*this, arrSrc.GetData(), size_t(arrSrc.GetSize()));
    return *this;
}

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (&varSrc == this)
        return true;
    if (vt != varSrc.vt)
        return false;
    if (vt & VT_BYREF)
        return byref == varSrc.byref;
    if (vt & VT_ARRAY)
        return sameArrays(parray, varSrc.parray);
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I1:
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2: return iVal == varSrc.iVal;
    case VT_BOOL: return (boolVal != 0) == (varSrc.boolVal != 0);
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == varSrc.lVal;
    case VT_I8:
    case VT_UI8:
    case VT_CY: return llVal == varSrc.llVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8: return dblVal == varSrc.dblVal;
    case VT_DATE: return DateToLinearDays(date) == DateToLinearDays(varSrc.date);
    case VT_BSTR: {
        const UINT n = SysStringLen(bstrVal);
        return n == SysStringLen(varSrc.bstrVal) && (n == 0 || memcmp(bstrVal, varSrc.bstrVal, n) == 0);
    }
    case VT_DECIMAL:
        return decVal.scale == varSrc.decVal.scale && decVal.sign == varSrc.decVal.sign &&
               decVal.Hi32 == varSrc.decVal.Hi32 && decVal.Lo64 == varSrc.decVal.Lo64;
    case VT_UNKNOWN:
    case VT_DISPATCH: return punkVal == varSrc.punkVal;
    default: return memcmp(static_cast<const tagVARIANT*>(this), &varSrc, sizeof(VARIANT)) == 0;
    }
}

HRESULT COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (!pSrc)
        pSrc = this;
    if (pSrc == this && vartype == vt)
        return S_OK;
    return VariantChangeType(this, pSrc, 0, vartype);
}

void COleVariant::Attach(VARIANT& varSrc)
{
    Clear();
    static_cast<tagVARIANT&>(*this) = varSrc;
    VariantInit(&varSrc);
}

VARIANT COleVariant::Detach()
{
    VARIANT out = *this;
    VariantInit(this);
    return out;
}

void COleVariant::SetString(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    (void)vtSrc;  // VT_BSTR and VT_BSTRT make the same 8-bit string here
    *this = lpszSrc;
}
