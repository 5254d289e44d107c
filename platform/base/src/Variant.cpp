#include "base/Variant.h"
#include "base/Collections.h"
#include "LocaleInternal.h"
#include "NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

using base_number::int128;
using base_number::uint128;

namespace {

bool isScalarType(VARTYPE vt)
{
    return (vt <= VT_DECIMAL && vt != 15) || (vt >= VT_I1 && vt <= VT_UINT);
}

// The kinds a variant may hold: a base type, optionally an array of one, or
// a reference to either.
bool isValidVariantType(VARTYPE vt)
{
    const VARTYPE base = vt & VT_TYPEMASK;
    const VARTYPE modifiers = vt & ~VT_TYPEMASK;
    if (modifiers & ~(VT_ARRAY | VT_BYREF))
        return false;
    if (vt == VT_RECORD || ((vt & VT_BYREF) && base == VT_RECORD))
        return true;
    if (!isScalarType(base))
        return false;
    if ((modifiers & VT_ARRAY) && (base == VT_EMPTY || base == VT_NULL))
        return false;
    if ((vt & VT_BYREF) && (base == VT_EMPTY || base == VT_NULL))
        return false;
    return true;
}

// -- the source value after by-reference indirection --------------------------

// A shallow view of the value a by-reference variant points to; it owns
// nothing and is never cleared.
bool dereference(const VARIANT* src, VARIANT& view)
{
    view = *src;
    int depth = 0;
    while (view.vt & VT_BYREF) {
        if (!view.byref || ++depth > 8)
            return false;
        const VARTYPE vt = view.vt & ~VT_BYREF;
        if (vt & VT_ARRAY) {
            view.parray = *view.pparray;
        } else {
            switch (vt) {
            case VT_I1: view.cVal = *view.pcVal; break;
            case VT_UI1: view.bVal = *view.pbVal; break;
            case VT_I2: view.iVal = *view.piVal; break;
            case VT_UI2: view.uiVal = *view.puiVal; break;
            case VT_BOOL: view.boolVal = *view.pboolVal; break;
            case VT_I4: view.lVal = *view.plVal; break;
            case VT_UI4: view.ulVal = *view.pulVal; break;
            case VT_INT: view.intVal = *view.pintVal; break;
            case VT_UINT: view.uintVal = *view.puintVal; break;
            case VT_ERROR: view.scode = *view.pscode; break;
            case VT_I8: view.llVal = *view.pllVal; break;
            case VT_UI8: view.ullVal = *view.pullVal; break;
            case VT_R4: view.fltVal = *view.pfltVal; break;
            case VT_R8: view.dblVal = *view.pdblVal; break;
            case VT_DATE: view.date = *view.pdate; break;
            case VT_CY: view.cyVal = *view.pcyVal; break;
            case VT_BSTR: view.bstrVal = *view.pbstrVal; break;
            case VT_UNKNOWN: view.punkVal = *view.ppunkVal; break;
            case VT_DISPATCH: view.pdispVal = *view.ppdispVal; break;
            case VT_DECIMAL: {
                const DECIMAL d = *view.pdecVal;
                view.decVal = d;
                break;
            }
            case VT_VARIANT: view = *view.pvarVal; continue;
            default: return false;
            }
        }
        view.vt = vt;
    }
    return true;
}

// -- numbers -------------------------------------------------------------------

// A number on its way between kinds: an integer scaled by 10^scale (exact),
// or a double.
struct Number {
    bool exact = true;
    int128 scaled = 0;
    int scale = 0;
    double approx = 0;
};

Number exactNumber(int128 value, int scale = 0)
{
    Number n;
    n.scaled = value;
    n.scale = scale;
    return n;
}

Number approxNumber(double value)
{
    Number n;
    n.exact = false;
    n.approx = value;
    return n;
}

uint128 decimalMantissa(const DECIMAL& d) { return (uint128(d.Hi32) << 64) | d.Lo64; }

base_number::ParsedNumber asParsed(const Number& n)
{
    base_number::ParsedNumber p;
    if (n.exact) {
        p.negative = n.scaled < 0;
        p.mantissa = p.negative ? uint128(-(n.scaled + 1)) + 1 : uint128(n.scaled);
        p.scale = n.scale;
    } else {
        p.exact = false;
        p.negative = n.approx < 0;
    }
    p.approx = n.approx;
    return p;
}

double toDouble(const Number& n)
{
    if (!n.exact)
        return n.approx;
    if (n.scale == 0)
        return double(n.scaled);
    // Through text, so that 0.1 (1 scaled by 10) becomes the double nearest
    // to one tenth rather than 1.0 / 10 computed in steps.
    return base_number::readDouble(base_number::scaledToText(n.scaled, n.scale, "."));
}

bool isTrueWord(const char* s) { return strcasecmp(s, "true") == 0 || strcasecmp(s, "#true#") == 0; }
bool isFalseWord(const char* s) { return strcasecmp(s, "false") == 0 || strcasecmp(s, "#false#") == 0; }

CString trimmed(BSTR s)
{
    CString t(s, int(SysStringLen(s)));
    t.Trim();
    return t;
}

// The numeric value of a variant, for conversions to a number, a date or
// currency.
HRESULT numberOf(const VARIANT& v, const LocaleSettings& ls, Number& out)
{
    switch (v.vt) {
    case VT_EMPTY: out = exactNumber(0); return S_OK;
    case VT_I1: out = exactNumber(v.cVal); return S_OK;
    case VT_UI1: out = exactNumber(v.bVal); return S_OK;
    case VT_I2: out = exactNumber(v.iVal); return S_OK;
    case VT_UI2: out = exactNumber(v.uiVal); return S_OK;
    case VT_I4: out = exactNumber(v.lVal); return S_OK;
    case VT_UI4: out = exactNumber(v.ulVal); return S_OK;
    case VT_INT: out = exactNumber(v.intVal); return S_OK;
    case VT_UINT: out = exactNumber(v.uintVal); return S_OK;
    case VT_I8: out = exactNumber(v.llVal); return S_OK;
    case VT_UI8: out = exactNumber(v.ullVal); return S_OK;
    case VT_BOOL: out = exactNumber(v.boolVal ? -1 : 0); return S_OK;
    case VT_R4: out = approxNumber(v.fltVal); return S_OK;
    case VT_R8: out = approxNumber(v.dblVal); return S_OK;
    case VT_DATE: out = approxNumber(v.date); return S_OK;
    case VT_CY: out = exactNumber(v.cyVal.int64, 4); return S_OK;
    case VT_DECIMAL: {
        if (v.decVal.scale > 28)
            return DISP_E_OVERFLOW;
        const int128 m = int128(decimalMantissa(v.decVal));
        out = exactNumber(v.decVal.sign & DECIMAL_NEG ? -m : m, v.decVal.scale);
        return S_OK;
    }
    case VT_BSTR: {
        const CString text = trimmed(v.bstrVal);
        base_number::ParsedNumber p;
        if (!base_number::parseNumber(text, ls, p))
            return DISP_E_TYPEMISMATCH;
        if (p.exact) {
            // 38 digits fit a 128-bit integer with room for the sign.
            const int128 m = int128(p.mantissa);
            out = exactNumber(p.negative ? -m : m, p.scale);
        } else {
            out = approxNumber(p.approx);
        }
        return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT toInteger(const Number& n, int128 minValue, int128 maxValue, int128& out)
{
    return base_number::toScaledInteger(asParsed(n), 0, minValue, maxValue, out) ? S_OK : DISP_E_OVERFLOW;
}

// A double as an exact number, through its 15 significant digits (more
// would be noise).
bool exactFromDouble(double d, Number& out)
{
    if (!std::isfinite(d))
        return false;
    const std::string text = base_number::formatDouble(d, 15);
    base_number::ParsedNumber p;
    if (!base_number::parseNumber(text.c_str(), LocaleSettings::Invariant(), p))
        return false;
    if (p.exact) {
        out = exactNumber(p.negative ? -int128(p.mantissa) : int128(p.mantissa), p.scale);
        return true;
    }
    // An exponent: the most decimals (28 at most) that still fit 96 bits.
    const int128 limit = (int128(1) << 96) - 1;
    for (int scale = 28; scale >= 0; --scale) {
        int128 scaled;
        if (base_number::toScaledInteger(p, scale, -limit, limit, scaled)) {
            out = exactNumber(scaled, scale);
            return true;
        }
    }
    return false;
}

HRESULT toDecimal(const Number& n, DECIMAL& out)
{
    Number exact = n;
    if (!n.exact && !exactFromDouble(n.approx, exact))
        return DISP_E_OVERFLOW;
    // Fewer decimals until the mantissa fits 96 bits (and the scale 28).
    int scale = exact.scale;
    int128 value = exact.scaled;
    const uint128 limit = uint128(1) << 96;
    auto magnitude = [](int128 v) { return v < 0 ? uint128(-(v + 1)) + 1 : uint128(v); };
    while (scale > 28 || magnitude(value) >= limit) {
        if (scale == 0)
            return DISP_E_OVERFLOW;
        base_number::ParsedNumber p = asParsed(exactNumber(value, scale));
        if (!base_number::toScaledInteger(p, scale - 1, -(int128(1) << 120), int128(1) << 120, value))
            return DISP_E_OVERFLOW;
        --scale;
    }
    const uint128 m = magnitude(value);
    memset(&out, 0, sizeof out);
    out.scale = BYTE(scale);
    out.sign = value < 0 ? DECIMAL_NEG : 0;
    out.Hi32 = ULONG(m >> 64);
    out.Lo64 = ULONGLONG(m);
    return S_OK;
}

// -- text -------------------------------------------------------------------------

HRESULT toText(const VARIANT& v, LCID lcid, const LocaleSettings& ls, USHORT wFlags, CString& out)
{
    char buf[64];
    switch (v.vt) {
    case VT_EMPTY: out.Empty(); return S_OK;
    case VT_I1: snprintf(buf, sizeof buf, "%d", v.cVal); break;
    case VT_UI1: snprintf(buf, sizeof buf, "%u", v.bVal); break;
    case VT_I2: snprintf(buf, sizeof buf, "%d", v.iVal); break;
    case VT_UI2: snprintf(buf, sizeof buf, "%u", v.uiVal); break;
    case VT_I4: snprintf(buf, sizeof buf, "%d", v.lVal); break;
    case VT_UI4: snprintf(buf, sizeof buf, "%u", v.ulVal); break;
    case VT_INT: snprintf(buf, sizeof buf, "%d", v.intVal); break;
    case VT_UINT: snprintf(buf, sizeof buf, "%u", v.uintVal); break;
    case VT_I8: snprintf(buf, sizeof buf, "%lld", (long long)v.llVal); break;
    case VT_UI8: snprintf(buf, sizeof buf, "%llu", (unsigned long long)v.ullVal); break;
    case VT_BOOL:
        if (wFlags & VARIANT_ALPHABOOL)
            out = v.boolVal ? "True" : "False";
        else
            out = v.boolVal ? "-1" : "0";
        return S_OK;
    case VT_R4: out = CString(base_number::doubleToText(v.fltVal, 7, ls.sDecimal)); return S_OK;
    case VT_R8: out = CString(base_number::doubleToText(v.dblVal, 15, ls.sDecimal)); return S_OK;
    case VT_CY: out = CString(base_number::scaledToText(v.cyVal.int64, 4, ls.sDecimal)); return S_OK;
    case VT_DECIMAL: {
        Number n;
        if (FAILED(numberOf(v, ls, n)))
            return DISP_E_OVERFLOW;
        out = CString(base_number::scaledToText(n.scaled, n.scale, ls.sDecimal));
        return S_OK;
    }
    case VT_DATE: {
        const COleDateTime dt(v.date);
        if (dt.GetStatus() != COleDateTime::valid)
            return DISP_E_OVERFLOW;
        out = dt.Format(0, lcid);
        return S_OK;
    }
    case VT_ARRAY | VT_UI1:
    case VT_ARRAY | VT_I1: {
        LONG lb = 0, ub = -1;
        if (!v.parray || SafeArrayGetDim(v.parray) != 1)
            return DISP_E_TYPEMISMATCH;
        SafeArrayGetLBound(v.parray, 1, &lb);
        SafeArrayGetUBound(v.parray, 1, &ub);
        out = CString(static_cast<const char*>(v.parray->pvData), int(int64_t(ub) - lb + 1));
        return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    out = buf;
    return S_OK;
}

HRESULT fromBytes(const char* data, size_t size, VARIANT& result)
{
    if (size > 0xFFFFFFF0u)
        return E_OUTOFMEMORY;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, ULONG(size));
    if (!psa)
        return E_OUTOFMEMORY;
    if (size)
        memcpy(psa->pvData, data, size);
    result.vt = VT_ARRAY | VT_UI1;
    result.parray = psa;
    return S_OK;
}

// The conversion proper: src is a value (no reference), result is empty.
HRESULT convert(const VARIANT& src, LCID lcid, USHORT wFlags, VARTYPE vt, VARIANT& result)
{
    if (!isValidVariantType(vt) || (vt & VT_BYREF))
        return DISP_E_BADVARTYPE;
    if (src.vt == vt)
        return VariantCopy(&result, &src);
    if (vt == VT_EMPTY)
        return src.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
    if (vt == VT_NULL) {
        if (src.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        result.vt = VT_NULL;
        return S_OK;
    }
    if (src.vt == VT_NULL || src.vt == VT_ERROR || src.vt == VT_UNKNOWN || src.vt == VT_DISPATCH || vt == VT_ERROR ||
        vt == VT_UNKNOWN || vt == VT_DISPATCH || vt == VT_VARIANT)
        return DISP_E_TYPEMISMATCH;

    std::shared_ptr<const LocaleSettings> ls = base_locale::settingsOrUser(lcid);

    if (vt == VT_BSTR) {
        CString text;
        const HRESULT hr = toText(src, lcid, *ls, wFlags, text);
        if (FAILED(hr))
            return hr;
        result.bstrVal = SysAllocStringLen(text, UINT(text.GetLength()));
        if (!result.bstrVal)
            return E_OUTOFMEMORY;
        result.vt = VT_BSTR;
        return S_OK;
    }
    if (vt == (VT_ARRAY | VT_UI1)) {
        if (src.vt == VT_BSTR)
            return fromBytes(src.bstrVal, SysStringLen(src.bstrVal), result);
        if (src.vt == (VT_ARRAY | VT_I1) && src.parray && SafeArrayGetDim(src.parray) == 1)
            return fromBytes(static_cast<const char*>(src.parray->pvData), src.parray->rgsabound[0].cElements, result);
        return DISP_E_TYPEMISMATCH;
    }
    if (vt & VT_ARRAY)
        return DISP_E_TYPEMISMATCH;
    if (src.vt & VT_ARRAY)
        return DISP_E_TYPEMISMATCH;

    if (vt == VT_BOOL && src.vt == VT_BSTR) {
        const CString text = trimmed(src.bstrVal);
        if (isTrueWord(text) || isFalseWord(text)) {
            result.vt = VT_BOOL;
            result.boolVal = isTrueWord(text) ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
    }
    if (vt == VT_DATE && src.vt == VT_BSTR) {
        COleDateTime dt;
        if (!dt.ParseDateTime(trimmed(src.bstrVal), 0, lcid))
            return DISP_E_TYPEMISMATCH;
        result.vt = VT_DATE;
        result.date = dt.m_dt;
        return S_OK;
    }

    Number n;
    const HRESULT hr = numberOf(src, *ls, n);
    if (FAILED(hr))
        return hr;
    int128 i = 0;
    HRESULT rc = S_OK;
    switch (vt) {
    case VT_I1: rc = toInteger(n, INT8_MIN, INT8_MAX, i); result.cVal = CHAR(i); break;
    case VT_UI1: rc = toInteger(n, 0, UINT8_MAX, i); result.bVal = BYTE(i); break;
    case VT_I2: rc = toInteger(n, INT16_MIN, INT16_MAX, i); result.iVal = SHORT(i); break;
    case VT_UI2: rc = toInteger(n, 0, UINT16_MAX, i); result.uiVal = USHORT(i); break;
    case VT_I4: rc = toInteger(n, INT32_MIN, INT32_MAX, i); result.lVal = LONG(i); break;
    case VT_UI4: rc = toInteger(n, 0, UINT32_MAX, i); result.ulVal = ULONG(i); break;
    case VT_INT: rc = toInteger(n, INT32_MIN, INT32_MAX, i); result.intVal = INT(i); break;
    case VT_UINT: rc = toInteger(n, 0, UINT32_MAX, i); result.uintVal = UINT(i); break;
    case VT_I8: rc = toInteger(n, INT64_MIN, INT64_MAX, i); result.llVal = LONGLONG(i); break;
    case VT_UI8: rc = toInteger(n, 0, int128(UINT64_MAX), i); result.ullVal = ULONGLONG(i); break;
    case VT_BOOL: result.boolVal = (n.exact ? n.scaled != 0 : n.approx != 0) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R4: {
        const double d = toDouble(n);
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
            rc = DISP_E_OVERFLOW;
        result.fltVal = FLOAT(d);
        break;
    }
    case VT_R8: result.dblVal = toDouble(n); break;
    case VT_DATE: {
        const double d = toDouble(n);
        if (COleDateTime(d).GetStatus() != COleDateTime::valid)
            rc = DISP_E_OVERFLOW;
        result.date = d;
        break;
    }
    case VT_CY:
        rc = base_number::toScaledInteger(asParsed(n), 4, INT64_MIN, INT64_MAX, i) ? S_OK : DISP_E_OVERFLOW;
        result.cyVal.int64 = LONGLONG(i);
        break;
    case VT_DECIMAL: {
        DECIMAL d;
        rc = toDecimal(n, d);
        if (SUCCEEDED(rc))
            result.decVal = d;
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(rc)) {
        VariantInit(&result);
        return rc;
    }
    result.vt = vt;  // after decVal, which overlays it
    return S_OK;
}

} // namespace

void VariantInit(VARIANTARG* pvarg)
{
    if (!pvarg)
        return;
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
    pvarg->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    const VARTYPE vt = pvarg->vt;
    if (vt != VT_EMPTY && !isValidVariantType(vt))
        return DISP_E_BADVARTYPE;
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            const HRESULT hr = SafeArrayDestroy(pvarg->parray);
            if (FAILED(hr))
                return hr;
        } else if (vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && pvarg->punkVal) {
            pvarg->punkVal->Release();
        }
    }
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    if (pvargSrc->vt != VT_EMPTY && !isValidVariantType(pvargSrc->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy = *pvargSrc;
    const VARTYPE vt = copy.vt;
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
            if (FAILED(hr))
                return hr;
        } else if (vt == VT_BSTR && pvargSrc->bstrVal) {
            copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc)
{
    if (!pvarDest || !pvargSrc)
        return E_INVALIDARG;
    if (!(pvargSrc->vt & VT_BYREF))
        return VariantCopy(pvarDest, pvargSrc);
    VARIANT view;
    if (!isValidVariantType(pvargSrc->vt) || !dereference(pvargSrc, view))
        return DISP_E_BADVARTYPE;
    VARIANT copy;
    VariantInit(&copy);
    const HRESULT hr = VariantCopy(&copy, &view);
    if (FAILED(hr))
        return hr;
    VariantClear(pvarDest);
    *pvarDest = copy;
    return S_OK;
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    if (pvarSrc->vt != VT_EMPTY && !isValidVariantType(pvarSrc->vt))
        return DISP_E_BADVARTYPE;
    VARIANT view;
    if (!dereference(pvarSrc, view))
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = convert(view, lcid, wFlags, vt, result);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The source may be the destination: it is released only now that the
    // result no longer depends on it.
    const HRESULT clear = VariantClear(pvargDest);
    if (FAILED(clear)) {
        VariantClear(&result);
        return clear;
    }
    *pvargDest = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

CString VariantToString(const VARIANT& var)
{
    VARIANT view;
    if (!dereference(&var, view))
        return CString();
    if (view.vt == VT_EMPTY || view.vt == VT_NULL)
        return CString();
    if (view.vt == VT_BSTR)
        return CString(view.bstrVal, int(SysStringLen(view.bstrVal)));
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeTypeEx(&text, &view, LOCALE_USER_DEFAULT, VARIANT_ALPHABOOL, VT_BSTR)))
        return CString();
    CString out(text.bstrVal, int(SysStringLen(text.bstrVal)));
    VariantClear(&text);
    return out;
}

BOOL VariantToByteArray(const VARIANT& var, CByteArray& arr)
{
    VARIANT view;
    if (!dereference(&var, view))
        return FALSE;
    const BYTE* data = nullptr;
    size_t size = 0;
    if (view.vt == VT_BSTR) {
        data = reinterpret_cast<const BYTE*>(view.bstrVal);
        size = SysStringLen(view.bstrVal);
    } else if ((view.vt == (VT_ARRAY | VT_UI1) || view.vt == (VT_ARRAY | VT_I1)) && view.parray &&
               SafeArrayGetDim(view.parray) == 1) {
        data = static_cast<const BYTE*>(view.parray->pvData);
        size = view.parray->rgsabound[0].cElements;
    } else {
        return FALSE;
    }
    if (size > size_t(INT32_MAX))
        return FALSE;
    arr.SetSize(int(size));
    if (size)
        memcpy(arr.GetData(), data, size);
    return TRUE;
}
