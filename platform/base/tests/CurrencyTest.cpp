#include "base/Currency.h"
#include "base/Variant.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

COleCurrency fromScaled(LONGLONG v)
{
    CURRENCY cy;
    cy.int64 = v;
    return COleCurrency(cy);
}

} // namespace

TEST(COleCurrency, UnitsAndFractions)
{
    EXPECT_EQ(COleCurrency(1, 5000).m_cur.int64, 15000);
    EXPECT_EQ(COleCurrency(-1, -5000).m_cur.int64, -15000);
    EXPECT_EQ(COleCurrency(0, 1).m_cur.int64, 1);
    EXPECT_EQ(COleCurrency(922337203685477, 5807).GetStatus(), COleCurrency::valid);
    EXPECT_EQ(COleCurrency(922337203685477, 5808).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ(COleCurrency(-922337203685477, -5808).GetStatus(), COleCurrency::valid);

    CURRENCY cy;
    cy.int64 = 0x0000000100000002LL;
    EXPECT_EQ(cy.Lo, 2u);
    EXPECT_EQ(cy.Hi, 1);
}

TEST(COleCurrency, FormatWritesOnlyTheDigitsNeeded)
{
    struct Case {
        LONGLONG scaled;
        const char* text;
    } cases[] = {
        {125000, "12.5"}, {-30000, "-3"}, {12345678, "1234.5678"}, {1, "0.0001"}, {0, "0"},
        {LLONG_MIN, "-922337203685477.5808"}, {LLONG_MAX, "922337203685477.5807"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(fromScaled(c.scaled).Format(), c.text) << c.scaled;

    COleCurrency nothing;
    nothing.SetStatus(COleCurrency::null);
    EXPECT_STREQ(nothing.Format(), "");
    EXPECT_STREQ(COleCurrency(922337203685477, 9999).Format(), "Invalid currency");

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_STREQ(fromScaled(125000).Format(), "12,5");
}

TEST(COleCurrency, ParseCurrency)
{
    struct Case {
        const char* text;
        LONGLONG scaled;
    } valid[] = {
        {"$1,234.56", 12345600},    {"(12.50)", -125000},     {"-3", -30000},
        {" 7 ", 70000},             {"12.5-", -125000},       {"-$5", -50000},
        {"$ 5", 50000},             {"1234.56789", 12345679}, {"0.00005", 0},
        {"0.00015", 2},             {"0.00025", 2},           {"1.5e3", 15000000},
        {"1,234,567", 12345670000}, {"+.5", 5000},            {"922337203685477.5807", LLONG_MAX},
    };
    for (const Case& c : valid) {
        COleCurrency cur;
        EXPECT_TRUE(cur.ParseCurrency(c.text)) << c.text;
        EXPECT_EQ(cur.GetStatus(), COleCurrency::valid) << c.text;
        EXPECT_EQ(cur.m_cur.int64, c.scaled) << c.text;
    }
    const char* invalid[] = {"", "abc", "1,23", "1234,567", "$", "1.2.3", "--1", "922337203685478", "(5", "5 $ $",
                             "1e999"};
    for (const char* text : invalid) {
        COleCurrency cur(1, 0);
        EXPECT_FALSE(cur.ParseCurrency(text)) << text;
        EXPECT_EQ(cur.GetStatus(), COleCurrency::invalid) << text;
    }
    COleCurrency cur;
    EXPECT_TRUE(cur.ParseCurrency(nullptr));
    EXPECT_EQ(cur.GetStatus(), COleCurrency::null);

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_TRUE(cur.ParseCurrency("1.234,56 €"));
    EXPECT_EQ(cur.m_cur.int64, 12345600);
    // '.' groups digits in German: "1.5" is neither one and a half nor fifteen.
    EXPECT_FALSE(cur.ParseCurrency("1.5"));
}

TEST(COleCurrency, ArithmeticIsExactAndRefusesOverflow)
{
    const COleCurrency a(10, 5000), b(0, 1);
    EXPECT_EQ((a + b).m_cur.int64, 105001);
    EXPECT_EQ((a - b).m_cur.int64, 104999);
    EXPECT_EQ((-a).m_cur.int64, -105000);
    EXPECT_EQ((a * 3).m_cur.int64, 315000);
    EXPECT_EQ((fromScaled(10) / 4).m_cur.int64, 2);   // 2.5 rounds to even
    EXPECT_EQ((fromScaled(14) / 4).m_cur.int64, 4);   // 3.5 rounds to even
    EXPECT_EQ((fromScaled(-14) / 4).m_cur.int64, -4);
    EXPECT_EQ((a / 0).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((fromScaled(LLONG_MAX) + b).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((fromScaled(LLONG_MAX) * 2).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((-fromScaled(LLONG_MIN)).GetStatus(), COleCurrency::invalid);

    COleCurrency nullAmount;
    nullAmount.SetStatus(COleCurrency::null);
    EXPECT_EQ((a + nullAmount).GetStatus(), COleCurrency::null);
    EXPECT_EQ((COleCurrency(922337203685477, 9999) + nullAmount).GetStatus(), COleCurrency::invalid);

    COleCurrency sum;
    for (int i = 0; i < 10; ++i)
        sum += COleCurrency(0, 1000);  // ten times 0.1 is exactly 1
    EXPECT_TRUE(sum == COleCurrency(1, 0));
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a >= b);
    EXPECT_TRUE(a != b);
}

TEST(COleCurrency, FromVariants)
{
    EXPECT_EQ(COleCurrency(COleVariant(2.5)).m_cur.int64, 25000);
    EXPECT_EQ(COleCurrency(COleVariant("$3.25")).m_cur.int64, 32500);
    EXPECT_EQ(COleCurrency(COleVariant("three")).GetStatus(), COleCurrency::invalid);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_NULL;
    EXPECT_EQ(COleCurrency(v).GetStatus(), COleCurrency::null);
}
