#include "base/Collections.h"
#include "base/Variant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

COleVariant typed(VARTYPE vt, LONGLONG value)
{
    COleVariant v;
    v.vt = vt;
    v.llVal = value;
    return v;
}

COleVariant currency(LONGLONG scaled)
{
    CURRENCY cy;
    cy.int64 = scaled;
    return COleVariant(COleCurrency(cy));
}

COleVariant date(DATE dt)
{
    COleVariant v;
    v.vt = VT_DATE;
    v.date = dt;
    return v;
}

COleVariant boolean(bool b) { return COleVariant(short(b ? 1 : 0), VT_BOOL); }

COleVariant nullVariant()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

std::string describe(const VARIANT& v) { return "vt " + std::to_string(v.vt) + " \"" + VariantToString(v).str() + "\""; }

// Counts the references a variant takes and gives back.
struct CountedObject : IUnknown {
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
};

} // namespace

TEST(Bstr, LengthPrefixedAndBinarySafe)
{
    BSTR s = SysAllocString("Müller");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 7u);  // bytes of UTF-8
    EXPECT_STREQ(s, "Müller");

    BSTR bin = SysAllocStringByteLen("a\0b\xff", 4);
    EXPECT_EQ(SysStringByteLen(bin), 4u);
    EXPECT_EQ(memcmp(bin, "a\0b\xff", 4), 0);
    EXPECT_EQ(bin[4], '\0');

    BSTR blank = SysAllocStringLen(nullptr, 3);
    EXPECT_EQ(SysStringLen(blank), 3u);
    EXPECT_EQ(memcmp(blank, "\0\0\0", 4), 0);

    // Re-allocating from a part of the same string is allowed.
    EXPECT_TRUE(SysReAllocString(&s, s + 1));
    EXPECT_STREQ(s, "üller");
    EXPECT_TRUE(SysReAllocStringLen(&s, "xyz", 2));
    EXPECT_EQ(SysStringLen(s), 2u);
    EXPECT_STREQ(s, "xy");

    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);
    SysFreeString(s);
    SysFreeString(bin);
    SysFreeString(blank);
}

TEST(SafeArray, ByteVectorAccessAndLocking)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, 5);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 1u);
    VARTYPE vt = 0;
    EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_UI1);
    LONG lb = -1, ub = -1;
    EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lb), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &ub), S_OK);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ub, 4);
    EXPECT_EQ(SafeArrayGetUBound(psa, 2, &ub), DISP_E_BADINDEX);

    BYTE* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
    memcpy(data, "\x01\x02\x00\x04\x05", 5);
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(psa), E_UNEXPECTED);

    LONG index = 3;
    BYTE b = 0;
    EXPECT_EQ(SafeArrayGetElement(psa, &index, &b), S_OK);
    EXPECT_EQ(b, 4);
    index = 5;
    EXPECT_EQ(SafeArrayGetElement(psa, &index, &b), DISP_E_BADINDEX);
    index = -1;
    EXPECT_EQ(SafeArrayPutElement(psa, &index, &b), DISP_E_BADINDEX);

    SAFEARRAYBOUND bigger = {8, 0};
    EXPECT_EQ(SafeArrayRedim(psa, &bigger), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &ub), S_OK);
    EXPECT_EQ(ub, 7);
    EXPECT_EQ(memcmp(psa->pvData, "\x01\x02\x00\x04\x05\x00\x00\x00", 8), 0);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    static_cast<BYTE*>(copy->pvData)[0] = 99;
    EXPECT_EQ(static_cast<BYTE*>(psa->pvData)[0], 1);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);

    EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 3), nullptr);  // not a fixed-size kind
    SAFEARRAY* empty = SafeArrayCreateVector(VT_UI1, 1, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SafeArrayGetUBound(empty, 1, &ub), S_OK);
    EXPECT_EQ(ub, 0);  // lower bound 1, no elements
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(SafeArray, TwoDimensionsAddressEachElement)
{
    SAFEARRAYBOUND bounds[2] = {{3, 1}, {4, 0}};  // rows 1..3, columns 0..3
    SAFEARRAY* psa = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_NE(psa, nullptr);
    LONG lb, ub;
    SafeArrayGetLBound(psa, 1, &lb);
    SafeArrayGetUBound(psa, 1, &ub);
    EXPECT_EQ(lb, 1);
    EXPECT_EQ(ub, 3);
    SafeArrayGetUBound(psa, 2, &ub);
    EXPECT_EQ(ub, 3);
    for (LONG row = 1; row <= 3; ++row)
        for (LONG col = 0; col <= 3; ++col) {
            LONG at[2] = {col, row};  // rightmost dimension first
            LONG value = row * 10 + col;
            ASSERT_EQ(SafeArrayPutElement(psa, at, &value), S_OK);
        }
    for (LONG row = 1; row <= 3; ++row)
        for (LONG col = 0; col <= 3; ++col) {
            LONG at[2] = {col, row};
            LONG value = 0;
            ASSERT_EQ(SafeArrayGetElement(psa, at, &value), S_OK);
            EXPECT_EQ(value, row * 10 + col);
        }
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(Variant, ChangeTypeTable)
{
    struct Case {
        COleVariant source;
        VARTYPE target;
        HRESULT hr;
        COleVariant expected;
    } cases[] = {
        {COleVariant(LONG(42)), VT_R8, S_OK, COleVariant(42.0)},
        {COleVariant(2.5), VT_I4, S_OK, COleVariant(LONG(2))},
        {COleVariant(3.5), VT_I4, S_OK, COleVariant(LONG(4))},
        {COleVariant(-2.5), VT_I2, S_OK, COleVariant(short(-2))},
        {COleVariant(1e10), VT_I4, DISP_E_OVERFLOW, {}},
        {COleVariant(LONG(300)), VT_UI1, DISP_E_OVERFLOW, {}},
        {COleVariant(LONG(-1)), VT_UI4, DISP_E_OVERFLOW, {}},
        {COleVariant(LONG(255)), VT_UI1, S_OK, COleVariant(BYTE(255))},
        {COleVariant("1,234.5"), VT_R8, S_OK, COleVariant(1234.5)},
        {COleVariant("1,234.5"), VT_I4, S_OK, COleVariant(LONG(1234))},
        {COleVariant(" 42 "), VT_I2, S_OK, COleVariant(short(42))},
        {COleVariant("-7e2"), VT_I4, S_OK, COleVariant(LONG(-700))},
        {COleVariant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {COleVariant(""), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {COleVariant("True"), VT_BOOL, S_OK, boolean(true)},
        {COleVariant("false"), VT_BOOL, S_OK, boolean(false)},
        {COleVariant("7"), VT_BOOL, S_OK, boolean(true)},
        {COleVariant("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
        {boolean(true), VT_I4, S_OK, COleVariant(LONG(-1))},
        {boolean(true), VT_BSTR, S_OK, COleVariant("-1")},
        {COleVariant(0.1), VT_BOOL, S_OK, boolean(true)},
        {COleVariant(LONG(0)), VT_BOOL, S_OK, boolean(false)},
        {COleVariant(0.1), VT_BSTR, S_OK, COleVariant("0.1")},
        {COleVariant(1e20), VT_BSTR, S_OK, COleVariant("1E+20")},
        {COleVariant(1.0 / 3), VT_BSTR, S_OK, COleVariant("0.333333333333333")},
        {COleVariant(0.1f), VT_BSTR, S_OK, COleVariant("0.1")},
        {COleVariant(LONGLONG(1) << 40), VT_BSTR, S_OK, COleVariant("1099511627776")},
        {COleVariant(ULONGLONG(UINT64_MAX)), VT_BSTR, S_OK, COleVariant("18446744073709551615")},
        {COleVariant("9223372036854775807"), VT_I8, S_OK, COleVariant(LONGLONG(INT64_MAX))},
        {COleVariant("9223372036854775808"), VT_I8, DISP_E_OVERFLOW, {}},
        {COleVariant("9223372036854775808"), VT_UI8, S_OK, COleVariant(ULONGLONG(1) << 63)},
        {currency(125000), VT_BSTR, S_OK, COleVariant("12.5")},
        {COleVariant("$12.50"), VT_CY, S_OK, currency(125000)},
        {COleVariant(0.00005), VT_CY, S_OK, currency(0)},
        {COleVariant(0.00035), VT_CY, S_OK, currency(4)},  // 3.5 ten-thousandths: half to even
        {COleVariant(0.00025), VT_CY, S_OK, currency(2)},
        {COleVariant(1e300), VT_CY, DISP_E_OVERFLOW, {}},
        {currency(25000), VT_I4, S_OK, COleVariant(LONG(2))},
        {currency(35000), VT_I4, S_OK, COleVariant(LONG(4))},
        {currency(12345), VT_R8, S_OK, COleVariant(1.2345)},
        {date(45356.5), VT_BSTR, S_OK, COleVariant("3/5/2024 12:00:00 PM")},
        {COleVariant("2024-03-05"), VT_DATE, S_OK, date(45356.0)},
        {COleVariant("soon"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
        {date(45356.75), VT_I4, S_OK, COleVariant(LONG(45357))},
        {COleVariant(45356.5), VT_DATE, S_OK, date(45356.5)},
        {COleVariant(1e9), VT_DATE, DISP_E_OVERFLOW, {}},
        {COleVariant(), VT_I4, S_OK, COleVariant(LONG(0))},
        {COleVariant(), VT_BSTR, S_OK, COleVariant("")},
        {COleVariant(), VT_NULL, S_OK, nullVariant()},
        {nullVariant(), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {nullVariant(), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
        {COleVariant(LONG(5), VT_ERROR), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {COleVariant("12345678901234567890.123"), VT_DECIMAL, S_OK, {}},
        {COleVariant("1e30"), VT_DECIMAL, DISP_E_OVERFLOW, {}},
        {COleVariant(LONG(1)), VARTYPE(15), DISP_E_BADVARTYPE, {}},
        {COleVariant(LONG(1)), VARTYPE(VT_I4 | VT_BYREF), DISP_E_BADVARTYPE, {}},
    };
    for (const Case& c : cases) {
        COleVariant result;
        const HRESULT hr = VariantChangeType(&result, &c.source, 0, c.target);
        EXPECT_EQ(hr, c.hr) << describe(c.source) << " to " << c.target;
        if (c.hr == S_OK && c.expected.vt != VT_EMPTY) {
            EXPECT_TRUE(result == c.expected) << describe(c.source) << " gave " << describe(result);
        }
        if (FAILED(c.hr)) {
            EXPECT_EQ(result.vt, VT_EMPTY) << describe(c.source);
        }
    }
}

TEST(Variant, DecimalKeepsEveryDigit)
{
    COleVariant big("12345678901234567890.123");
    ASSERT_EQ(big.ChangeType(VT_DECIMAL), S_OK);
    EXPECT_EQ(big.decVal.scale, 3);
    EXPECT_STREQ(VariantToString(big), "12345678901234567890.123");
    COleVariant asDouble(big);
    ASSERT_EQ(asDouble.ChangeType(VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(asDouble.dblVal, 12345678901234567890.123);

    COleVariant tenth(0.1);
    ASSERT_EQ(tenth.ChangeType(VT_DECIMAL), S_OK);
    EXPECT_STREQ(VariantToString(tenth), "0.1");
    COleVariant negative("-0.5");
    ASSERT_EQ(negative.ChangeType(VT_DECIMAL), S_OK);
    EXPECT_EQ(negative.decVal.sign, DECIMAL_NEG);
    ASSERT_EQ(negative.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(negative.lVal, 0);  // -0.5 rounds to even
}

TEST(Variant, ConversionsFollowTheLocale)
{
    ScopedUserLocale german(LocaleSettings::GermanGermany());
    COleVariant v(1234.5);
    ASSERT_EQ(v.ChangeType(VT_BSTR), S_OK);
    EXPECT_STREQ(v.bstrVal, "1234,5");
    COleVariant text("1.234,5");
    ASSERT_EQ(text.ChangeType(VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(text.dblVal, 1234.5);
    EXPECT_STREQ(VariantToString(date(45356.5)), "05.03.2024 12:00:00");
    EXPECT_STREQ(VariantToString(currency(125000)), "12,5");

    // An explicit LCID overrides the user locale for one call.
    COleVariant english;
    ASSERT_EQ(VariantChangeTypeEx(&english, COleVariant(1234.5), 0x0409, 0, VT_BSTR), S_OK);
    EXPECT_STREQ(english.bstrVal, "1234.5");
}

TEST(Variant, InPlaceByReferenceAndFailureLeaveNoMess)
{
    COleVariant v("42");
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 42);

    COleVariant kept("not a number");
    EXPECT_EQ(VariantChangeType(&kept, &kept, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(kept.vt, VT_BSTR);
    EXPECT_STREQ(kept.bstrVal, "not a number");

    LONG target = 7;
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_I4 | VT_BYREF;
    ref.plVal = &target;
    COleVariant asDouble;
    ASSERT_EQ(VariantChangeType(&asDouble, &ref, 0, VT_R8), S_OK);
    EXPECT_EQ(asDouble.dblVal, 7.0);
    target = 8;
    COleVariant copied;
    ASSERT_EQ(VariantCopyInd(&copied, &ref), S_OK);
    EXPECT_EQ(copied.vt, VT_I4);
    EXPECT_EQ(copied.lVal, 8);
    EXPECT_EQ(VariantClear(&ref), S_OK);  // owns nothing
    EXPECT_EQ(target, 8);

    BSTR text = SysAllocString("123");
    VARIANT refText;
    VariantInit(&refText);
    refText.vt = VT_BSTR | VT_BYREF;
    refText.pbstrVal = &text;
    COleVariant number;
    ASSERT_EQ(VariantChangeType(&number, &refText, 0, VT_I2), S_OK);
    EXPECT_EQ(number.iVal, 123);
    EXPECT_STREQ(VariantToString(refText), "123");
    SysFreeString(text);

    VARIANT odd;
    VariantInit(&odd);
    odd.vt = 15;
    EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
    COleVariant target2;
    EXPECT_EQ(VariantCopy(&target2, &odd), DISP_E_BADVARTYPE);
}

TEST(Variant, BytesTravelAsByteArrays)
{
    const BYTE raw[] = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    COleVariant blob(raw, sizeof raw);
    EXPECT_EQ(blob.vt, VT_ARRAY | VT_UI1);
    LONG ub = -1;
    SafeArrayGetUBound(blob.parray, 1, &ub);
    EXPECT_EQ(ub, 4);

    CByteArray back;
    ASSERT_TRUE(VariantToByteArray(blob, back));
    ASSERT_EQ(back.GetSize(), 5);
    EXPECT_EQ(memcmp(back.GetData(), raw, 5), 0);

    COleVariant fromArray(back);
    EXPECT_TRUE(fromArray == blob);
    static_cast<BYTE*>(fromArray.parray->pvData)[1] = 0xFE;
    EXPECT_FALSE(fromArray == blob);

    COleVariant asText(blob);
    ASSERT_EQ(asText.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(SysStringByteLen(asText.bstrVal), 5u);
    EXPECT_EQ(memcmp(asText.bstrVal, raw, 5), 0);
    ASSERT_EQ(asText.ChangeType(VT_ARRAY | VT_UI1), S_OK);
    EXPECT_TRUE(asText == blob);

    // A locked array cannot be cleared out from under its reader.
    void* data;
    ASSERT_EQ(SafeArrayAccessData(blob.parray, &data), S_OK);
    EXPECT_EQ(VariantClear(&blob), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(blob.parray);
    EXPECT_FALSE(VariantToByteArray(COleVariant(LONG(3)), back));
}

TEST(COleVariant, ConstructorsMakeTheDocumentedKinds)
{
    struct Case {
        COleVariant v;
        VARTYPE vt;
        const char* text;
    } cases[] = {
        {COleVariant(), VT_EMPTY, ""},
        {COleVariant("text"), VT_BSTR, "text"},
        {COleVariant("text", VT_BSTR), VT_BSTR, "text"},
        {COleVariant("text", VT_BSTRT), VT_BSTR, "text"},
        {COleVariant(CString("Grüße")), VT_BSTR, "Grüße"},
        {COleVariant(BYTE(200)), VT_UI1, "200"},
        {COleVariant(short(-3)), VT_I2, "-3"},
        {COleVariant(short(5), VT_BOOL), VT_BOOL, "True"},
        {COleVariant(LONG(70000)), VT_I4, "70000"},
        {COleVariant(LONG(0), VT_BOOL), VT_BOOL, "False"},
        {COleVariant(1L, VT_BOOL), VT_BOOL, "True"},
        {COleVariant(LONGLONG(5), VT_I4), VT_I4, "5"},
        {COleVariant(LONGLONG(1) << 40, VT_I4), VT_I8, "1099511627776"},
        {COleVariant(LONGLONG(-9)), VT_I8, "-9"},
        {COleVariant(1.5f), VT_R4, "1.5"},
        {COleVariant(2.25), VT_R8, "2.25"},
        {COleVariant(COleCurrency(3, 2500)), VT_CY, "3.25"},
        {COleVariant(COleDateTime(2024, 3, 5, 0, 0, 0)), VT_DATE, "3/5/2024"},
        {COleVariant(COleDateTime(2023, 2, 29, 0, 0, 0)), VT_ERROR, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.vt, c.vt) << c.text;
        EXPECT_STREQ(VariantToString(c.v), c.text) << c.text;
    }
    COleVariant err(LONG(0x80004005), VT_ERROR);
    EXPECT_EQ(err.vt, VT_ERROR);
    EXPECT_EQ(err.scode, LONG(0x80004005));
}

TEST(COleVariant, AssignmentCompareAttachDetach)
{
    COleVariant v(short(1), VT_BOOL);
    v = short(0);  // a boolean stays a boolean
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(v.boolVal, VARIANT_FALSE);
    v = "now text";
    EXPECT_EQ(v.vt, VT_BSTR);
    v = LONG(12);
    EXPECT_EQ(v.vt, VT_I4);
    v = 1.5;
    EXPECT_EQ(v.vt, VT_R8);
    v = COleCurrency(1, 0);
    EXPECT_EQ(v.vt, VT_CY);

    COleVariant a("same"), b("same"), c("other");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a != COleVariant(LONG(1)));
    EXPECT_TRUE(COleVariant(LONG(1)) == COleVariant(LONG(1)));
    EXPECT_TRUE(date(0.5) == date(-0.5));

    COleVariant copy = a;
    copy.bstrVal[0] = 'S';
    EXPECT_STREQ(a.bstrVal, "same");  // a deep copy

    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString("owned");
    COleVariant holder;
    holder.Attach(raw);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_STREQ(holder.bstrVal, "owned");
    VARIANT out = holder.Detach();
    EXPECT_EQ(holder.vt, VT_EMPTY);
    EXPECT_STREQ(out.bstrVal, "owned");
    VariantClear(&out);

    COleVariant number(LONG(5));
    LPVARIANT p = number;
    EXPECT_EQ(p->lVal, 5);
    COleVariant converted;
    EXPECT_EQ(converted.ChangeType(VT_BSTR, number), S_OK);
    EXPECT_STREQ(converted.bstrVal, "5");
    EXPECT_EQ(nullVariant().ChangeType(VT_BSTR), DISP_E_TYPEMISMATCH);

    COleVariant moved(std::move(converted));
    EXPECT_EQ(converted.vt, VT_EMPTY);
    EXPECT_STREQ(moved.bstrVal, "5");
    moved.Clear();
    EXPECT_EQ(moved.vt, VT_EMPTY);
}

TEST(COleVariant, InterfacesAreCounted)
{
    CountedObject object;
    {
        COleVariant v;
        v.vt = VT_UNKNOWN;
        v.punkVal = &object;
        object.AddRef();
        COleVariant copy(v);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_TRUE(copy == v);
        COleVariant text;
        EXPECT_EQ(VariantChangeType(&text, &v, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(object.refs, 1u);
}

TEST(Variant, ToStringShowsBooleansAsWords)
{
    EXPECT_STREQ(VariantToString(boolean(true)), "True");
    EXPECT_STREQ(VariantToString(nullVariant()), "");
    EXPECT_STREQ(VariantToString(typed(VT_I8, -5)), "-5");
    EXPECT_STREQ(VariantToString(COleVariant(LONG(7), VT_ERROR)), "");
}
