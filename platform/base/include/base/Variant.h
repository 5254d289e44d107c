// The automation value types: BSTR, SAFEARRAY, VARIANT and COleVariant.
//
// A BSTR here holds 8-bit text (UTF-8, like every string of the program) or
// any bytes: a 32-bit byte count sits just before the characters and a NUL
// just after them, so a BSTR passes where a C string is expected and may
// still carry binary data with embedded NULs. SysStringLen and
// SysStringByteLen both count bytes.
//
// SAFEARRAY holds elements of fixed size (the numeric kinds, currency, dates,
// booleans). Binary field values travel as VT_ARRAY | VT_UI1 vectors.
//
// VariantChangeType converts between the numeric kinds, currency, dates,
// booleans and strings the way automation does: numbers round half to even,
// a value out of the target's range fails with DISP_E_OVERFLOW, text is read
// and written with the user locale (Locale.h) unless the call names another.
#pragma once

#include "base/Currency.h"
#include "base/OleDateTime.h"
#include "base/String.h"

class CByteArray;

// -- status codes -------------------------------------------------------------
#ifndef E_UNEXPECTED
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#endif
#ifndef E_POINTER
#define E_POINTER ((HRESULT)0x80004003L)
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)

typedef LONG SCODE;

// -- interfaces -----------------------------------------------------------------
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// Reference-counted objects a variant may hold; it calls AddRef when copied
// and Release when cleared.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;
struct IDispatch : IUnknown {};
typedef IDispatch* LPDISPATCH;

// -- strings ---------------------------------------------------------------------
typedef char OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;
#define OLESTR(str) str

// Null when the memory cannot be had. A null source gives a string of the
// length asked for, filled with zero bytes.
BSTR SysAllocString(const OLECHAR* psz);
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstrString);  // null is allowed
UINT SysStringLen(BSTR pbstr);        // 0 for null
UINT SysStringByteLen(BSTR bstr);

// -- the type codes ------------------------------------------------------------------
typedef unsigned short VARTYPE;

enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xffff,
    VT_ILLEGALMASKED = 0x0fff,
    VT_TYPEMASK = 0x0fff
};

// Marks, in COleVariant's string constructor, text that is already 8-bit;
// the variant it makes is a VT_BSTR like any other.
#define VT_BSTRT 0x0fff

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// -- decimals --------------------------------------------------------------------------
// A 96-bit unsigned integer, a power-of-ten scale (0-28) and a sign.
struct DECIMAL {
    USHORT wReserved;
    union {
        struct {
            BYTE scale;
            BYTE sign;  // DECIMAL_NEG or 0
        };
        USHORT signscale;
    };
    ULONG Hi32;
    union {
        struct {
            ULONG Lo32;
            ULONG Mid32;
        };
        ULONGLONG Lo64;
    };
};
typedef DECIMAL* LPDECIMAL;
#define DECIMAL_NEG ((BYTE)0x80)

// -- arrays ------------------------------------------------------------------------------
struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};
typedef SAFEARRAYBOUND* LPSAFEARRAYBOUND;

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];  // cDims of them, the last dimension first
};
typedef SAFEARRAY* LPSAFEARRAY;

#define FADF_HAVEVARTYPE 0x0080

// Null for an element type without a fixed size.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// DISP_E_ARRAYISLOCKED while AccessData is outstanding.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);  // nDim counts from 1
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
UINT SafeArrayGetDim(SAFEARRAY* psa);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
// Changes the bounds of a vector (one dimension), keeping the elements that
// remain; new elements are zero.
HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew);

// -- the variant ---------------------------------------------------------------------------
struct tagVARIANT {
    union {
        struct {
            VARTYPE vt;
            WORD wReserved1;
            WORD wReserved2;
            WORD wReserved3;
            union {
                LONGLONG llVal;
                LONG lVal;
                BYTE bVal;
                SHORT iVal;
                FLOAT fltVal;
                DOUBLE dblVal;
                VARIANT_BOOL boolVal;
                SCODE scode;
                CY cyVal;
                DATE date;
                BSTR bstrVal;
                IUnknown* punkVal;
                IDispatch* pdispVal;
                SAFEARRAY* parray;
                BYTE* pbVal;
                SHORT* piVal;
                LONG* plVal;
                LONGLONG* pllVal;
                FLOAT* pfltVal;
                DOUBLE* pdblVal;
                VARIANT_BOOL* pboolVal;
                SCODE* pscode;
                CY* pcyVal;
                DATE* pdate;
                BSTR* pbstrVal;
                IUnknown** ppunkVal;
                IDispatch** ppdispVal;
                SAFEARRAY** pparray;
                tagVARIANT* pvarVal;
                PVOID byref;
                CHAR cVal;
                USHORT uiVal;
                ULONG ulVal;
                ULONGLONG ullVal;
                INT intVal;
                UINT uintVal;
                DECIMAL* pdecVal;
                CHAR* pcVal;
                USHORT* puiVal;
                ULONG* pulVal;
                ULONGLONG* pullVal;
                INT* pintVal;
                UINT* puintVal;
            };
        };
        DECIMAL decVal;  // overlays vt with its wReserved
    };
};
typedef tagVARIANT VARIANT;
typedef tagVARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;
typedef VARIANTARG* LPVARIANTARG;

// VariantChangeType flags.
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02     // booleans as "True"/"False" rather than "-1"/"0"
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_CALENDAR_HIJRI 0x08
#define VARIANT_LOCALBOOL 0x10

void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (string, array, interface) and leaves it
// VT_EMPTY. A by-reference variant owns nothing.
HRESULT VariantClear(VARIANTARG* pvarg);
// A deep copy: strings and arrays are duplicated, interfaces AddRef'ed.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// Like VariantCopy, but a by-reference source is copied as the value it
// points to.
HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
// pvargDest may be pvarSrc. On failure the destination is left as it was.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt);

// -- COleVariant ---------------------------------------------------------------------------------
class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const VARIANT& varSrc);
    COleVariant(LPCVARIANT pSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(COleVariant&& varSrc) noexcept;

    // Text becomes a VT_BSTR; vtSrc may be VT_BSTR or VT_BSTRT.
    COleVariant(LPCTSTR lpszSrc);
    COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc);
    COleVariant(const CString& strSrc);

    COleVariant(BYTE nSrc);                             // VT_UI1
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);     // VT_I2 or VT_BOOL
    COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);      // VT_I4, VT_ERROR or VT_BOOL
    // LONGLONG is also the 64-bit `long` of this platform, so code written
    // for a 32-bit long lands here: (1L, VT_BOOL) and (n, VT_I4) work as they
    // read, except that a value beyond 32 bits stays VT_I8 rather than being
    // cut. Without a vtSrc the variant is a VT_I8.
    COleVariant(LONGLONG nSrc, VARTYPE vtSrc = VT_I8);
    COleVariant(ULONGLONG nSrc);                        // VT_UI8
    COleVariant(float fltSrc);                          // VT_R4
    COleVariant(double dblSrc);                         // VT_R8
    COleVariant(const COleCurrency& curSrc);            // VT_CY, VT_NULL or VT_ERROR by status
    COleVariant(const COleDateTime& timeSrc);           // VT_DATE, VT_NULL or VT_ERROR by status
    COleVariant(const CByteArray& arrSrc);              // VT_ARRAY | VT_UI1
    COleVariant(const BYTE* pData, UINT nBytes);        // VT_ARRAY | VT_UI1

    ~COleVariant() { VariantClear(this); }

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(LPCVARIANT pSrc);
    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(COleVariant&& varSrc) noexcept;
    COleVariant& operator=(LPCTSTR lpszSrc);
    COleVariant& operator=(const CString& strSrc);
    COleVariant& operator=(BYTE nSrc);
    // A variant already holding a boolean keeps that kind (so does an error
    // code for LONG); otherwise it becomes VT_I2 / VT_I4.
    COleVariant& operator=(short nSrc);
    COleVariant& operator=(LONG lSrc);
    COleVariant& operator=(LONGLONG nSrc);
    COleVariant& operator=(ULONGLONG nSrc);
    COleVariant& operator=(float fltSrc);
    COleVariant& operator=(double dblSrc);
    COleVariant& operator=(const COleCurrency& curSrc);
    COleVariant& operator=(const COleDateTime& dateSrc);
    COleVariant& operator=(const CByteArray& arrSrc);

    // Equal when the kinds are the same and so are the values (strings and
    // arrays by content).
    bool operator==(const VARIANT& varSrc) const;
    bool operator==(LPCVARIANT pSrc) const { return pSrc && *this == *pSrc; }
    bool operator==(const COleVariant& varSrc) const { return *this == static_cast<const VARIANT&>(varSrc); }
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }
    bool operator!=(LPCVARIANT pSrc) const { return !(*this == pSrc); }
    bool operator!=(const COleVariant& varSrc) const { return !(*this == varSrc); }

    void Clear() { VariantClear(this); }
    // Converts pSrc (this variant when null) to vartype into this variant.
    // The framework throws on failure; here the failure is the answer and
    // the variant stays as it was.
    HRESULT ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    // Takes over varSrc's value, leaving varSrc VT_EMPTY.
    void Attach(VARIANT& varSrc);
    // Hands the value over; this variant becomes VT_EMPTY.
    VARIANT Detach();
    void SetString(LPCTSTR lpszSrc, VARTYPE vtSrc);

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};

// A variant's value as text, converted with the user locale: "" for
// VT_EMPTY and VT_NULL, the bytes themselves for a string or a byte array,
// "" when no conversion exists.
CString VariantToString(const VARIANT& var);
// The bytes of a VT_ARRAY | VT_UI1 or a VT_BSTR; FALSE for other kinds.
BOOL VariantToByteArray(const VARIANT& var, CByteArray& arr);
