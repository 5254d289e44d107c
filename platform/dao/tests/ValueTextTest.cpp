// Values as text: every field type turns into a text and back into the
// same value, with points, dashes and colons whatever the locale says.
#include "DaoTestSupport.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

struct RoundTrip {
    short type;
    const char* text;
    VARTYPE vt;
};

TEST(ValueText, EveryTypeRoundTripsThroughItsText)
{
    const RoundTrip cases[] = {
        {dbBoolean, "1", VT_BOOL},
        {dbBoolean, "0", VT_BOOL},
        {dbByte, "255", VT_UI1},
        {dbInteger, "-32768", VT_I2},
        {dbLong, "2147483647", VT_I4},
        {dbCurrency, "-922337203685477.5808", VT_CY},
        {dbCurrency, "12.5", VT_CY},
        {dbSingle, "3.4028235e+38", VT_R4},
        {dbSingle, "0.1", VT_R4},
        {dbDouble, "1234567.891", VT_R8},
        {dbDouble, "-2.2250738585072014e-308", VT_R8},
        {dbDate, "1999-05-01", VT_DATE},
        {dbDate, "1899-12-30 06:00:00", VT_DATE},
        {dbDate, "0632-01-01 23:59:59", VT_DATE},
        {dbDate, "9999-12-31 23:59:59", VT_DATE},
        {dbBinary, "00ff10", VT_ARRAY | VT_UI1},
        {dbText, "  padded, \"quoted\" and 'single'  ", VT_BSTR},
        {dbLongBinary, "deadbeef", VT_ARRAY | VT_UI1},
        {dbMemo, "line one\nline two", VT_BSTR},
        {dbGUID, "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", VT_BSTR},
        {dbBigInt, "-9223372036854775808", VT_I8},
        {dbVarBinary, "", VT_NULL},
        {dbChar, "x", VT_BSTR},
        {dbNumeric, "-12345678901234567890.123456789", VT_BSTR},
        {dbDecimal, "0.5", VT_BSTR},
        {dbFloat, "1e+300", VT_R8},
        {dbTime, "13:45:07", VT_DATE},
        {dbTimeStamp, "1900-01-01 00:00:00", VT_DATE},
    };
    // Whatever locale the program runs in: the C library's own decimal
    // point must not come into it.
    setlocale(LC_ALL, "C.UTF-8");
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(std::string(DaoTypeName(c.type).GetString()) + " " + c.text);
        COleVariant value;
        CString error;
        ASSERT_TRUE(DaoValueFromText(c.text, c.type, value, &error)) << error.GetString();
        EXPECT_EQ(value.vt, c.vt);
        EXPECT_STREQ(DaoValueToText(value, c.type), c.text);
    }
}

// A locale whose decimal sign is a comma, made for the test (the machine
// may have none installed); unset again at the end.
class GermanLocale {
public:
    GermanLocale()
    {
        const std::string target = m_dir.file("de_DE.UTF-8");
        if (testsupport::run("localedef -i de_DE -f UTF-8 " + target + " >/dev/null 2>&1") != 0)
            return;
        setenv("LOCPATH", m_dir.path().c_str(), 1);
        m_active = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale()
    {
        setlocale(LC_ALL, "C.UTF-8");
        unsetenv("LOCPATH");
    }
    bool Active() const { return m_active; }

private:
    testsupport::TempDir m_dir;
    bool m_active = false;
};

TEST(ValueText, ALocaleWithADecimalCommaChangesNoText)
{
    GermanLocale german;
    ASSERT_TRUE(german.Active()) << "localedef could not make de_DE.UTF-8";
    char check[16];
    snprintf(check, sizeof check, "%.1f", 1.5);
    ASSERT_STREQ(check, "1,5");  // the C library follows the locale now
    const RoundTrip cases[] = {
        {dbDouble, "1234567.891", VT_R8}, {dbSingle, "0.1", VT_R4},    {dbCurrency, "-12.3456", VT_CY},
        {dbDecimal, "0.5", VT_BSTR},      {dbDate, "1850-03-04 06:30:00", VT_DATE},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.text);
        COleVariant value;
        ASSERT_TRUE(DaoValueFromText(c.text, c.type, value));
        EXPECT_STREQ(DaoValueToText(value, c.type), c.text);
    }
    // And through a table: a statement's numbers and the values read back.
    testsupport::TempDir dir;
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;");
        CDaoTableDef table(&db);
        table.Create("t");
        table.CreateField("AMOUNT", dbDouble, 8);
        table.Append();
        db.Execute("INSERT INTO t (AMOUNT) VALUES (1234.5)");
        EXPECT_EQ(daotest::Rows(db, "t"), std::vector<std::string>{"1234.5"});
    });
}

TEST(ValueText, DatesBefore1900KeepTheirDayAndTime)
{
    // OLE dates before 1899-12-30 are negative with a positive time part.
    COleVariant value;
    ASSERT_TRUE(DaoValueFromText("1899-12-29 06:00:00", dbDate, value));
    EXPECT_DOUBLE_EQ(value.date, -1.25);
    ASSERT_TRUE(DaoValueFromText("1800-02-28", dbDate, value));
    EXPECT_STREQ(DaoValueToText(value, dbDate), "1800-02-28");
    EXPECT_STREQ(DaoValueToText(value, dbTimeStamp), "1800-02-28 00:00:00");
}

TEST(ValueText, RefusesTextsThatAreNotOfTheType)
{
    struct Case {
        short type;
        const char* text;
    };
    const Case cases[] = {
        {dbBoolean, "maybe"},     {dbByte, "256"},        {dbByte, "-1"},
        {dbInteger, "32768"},     {dbLong, "1,5"},        {dbLong, "12abc"},
        {dbBigInt, "9223372036854775808"},                {dbCurrency, "1.23456"},
        {dbCurrency, "1,5"},      {dbSingle, "1e39"},     {dbDouble, "NaN"},
        {dbDouble, "1,5"},        {dbDate, "31/12/1999"}, {dbDate, "1999-02-30"},
        {dbTime, "25:00:00"},     {dbGUID, "0A1B"},       {dbBinary, "abc"},
        {dbDecimal, "1e5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DaoTypeName(c.type).GetString()) + " " + c.text);
        COleVariant value;
        CString error;
        EXPECT_FALSE(DaoValueFromText(c.text, c.type, value, &error));
        EXPECT_NE(error.Find(c.text), -1) << error.GetString();
    }
}

TEST(ValueText, EmptyTextIsNullExceptForText)
{
    COleVariant value;
    ASSERT_TRUE(DaoValueFromText("", dbLong, value));
    EXPECT_EQ(value.vt, VT_NULL);
    ASSERT_TRUE(DaoValueFromText("", dbText, value));
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_STREQ(DaoValueToText(value, dbText), "");
}

}  // namespace
