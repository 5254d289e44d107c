// The cell value: display texts in two locales, number parsing, layering.
#include "grid/LatticeCell.h"

#include "base/Locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shown(CLatticeCell& c)
{
    LPCTSTR t = c.GetDisplayText();
    return t ? t : "(null)";
}

TEST(LatticeCell, NumbersShowInTheUserLocale)
{
    struct Case {
        double value;
        int decimals; // -1: none fixed
        const char* us;
        const char* de;
    };
    const Case cases[] = {
        {0.0, -1, "0", "0"},
        {2.5, -1, "2.5", "2,5"},
        {2.5, 2, "2.50", "2,50"},
        {1234567.25, -1, "1,234,567.25", "1.234.567,25"},
        {-0.5, -1, "-0.5", "-0,5"},
        {42.0, 0, "42", "42"},
    };
    for (const Case& c : cases) {
        CLatticeCell cell;
        cell.SetNumber(c.value);
        if (c.decimals >= 0)
            cell.SetDecimals(c.decimals);
        EXPECT_EQ(Shown(cell), c.us) << c.value;
        ScopedUserLocale german(LocaleSettings::GermanGermany());
        EXPECT_EQ(Shown(cell), c.de) << c.value;
    }
}

TEST(LatticeCell, PlainNumberFlagSkipsTheLocale)
{
    ScopedUserLocale german(LocaleSettings::GermanGermany());
    CLatticeCell cell;
    cell.SetNumber(1234.5);
    cell.SetPropertyMask(cell.GetPropertyMask() | LCP_PLAINNUMBER);
    EXPECT_EQ(Shown(cell), "1234.5");
}

TEST(LatticeCell, ParsingRemovesThousandsBeforeReadingTheDecimalSeparator)
{
    {
        ScopedUserLocale german(LocaleSettings::GermanGermany());
        EXPECT_DOUBLE_EQ(CLatticeCell::ParseNumber("1.234,5"), 1234.5);
        EXPECT_DOUBLE_EQ(CLatticeCell::ParseNumber("-12.345.678,25"), -12345678.25);
        EXPECT_DOUBLE_EQ(CLatticeCell::ParseNumber("0,75"), 0.75);
    }
    EXPECT_DOUBLE_EQ(CLatticeCell::ParseNumber("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(CLatticeCell::ParseNumber("$1,000"), 1000.0);
}

TEST(LatticeCell, ConvertingTextToANumberUsesTheLocale)
{
    ScopedUserLocale german(LocaleSettings::GermanGermany());
    CLatticeCell cell;
    cell.AssignText("1.234,5");
    cell.ConvertTo(LCV_NUMBER);
    EXPECT_EQ(cell.GetValueType(), LCV_NUMBER);
    EXPECT_DOUBLE_EQ(cell.GetNumericValue(), 1234.5);
    EXPECT_EQ(Shown(cell), "1.234,5");
}

TEST(LatticeCell, EmptyTextLeavesNoText)
{
    CLatticeCell cell;
    cell.SetPropertyMask(0);
    cell.AssignText("");
    EXPECT_FALSE(cell.HasProperty(LCP_TEXT));
    EXPECT_EQ(cell.GetDisplayText(), nullptr);
    EXPECT_EQ(cell.GetValueType(), LCV_TEXT);
}

TEST(LatticeCell, MergeKeepsWhatCopyReplaces)
{
    CLatticeCell base;
    base.SetPropertyMask(0);
    base.SetFillColor(RGB(1, 2, 3));
    base.SetAlignFlags(LCA_RIGHT);
    CLatticeCell over;
    over.SetPropertyMask(0);
    over.AssignText("x");

    CLatticeCell merged(base);
    merged.MergeFrom(&over);
    EXPECT_EQ(merged.GetFillColor(), RGB(1, 2, 3));
    EXPECT_EQ(merged.GetAlignFlags(), LCA_RIGHT);
    EXPECT_EQ(Shown(merged), "x");

    CLatticeCell copied(base);
    copied.CopyFrom(&over);
    EXPECT_FALSE(copied.HasProperty(LCP_FILLCOLOR | LCP_ALIGN));
    EXPECT_EQ(Shown(copied), "x");
}

TEST(LatticeCell, ClearMarksValueTypeColoursAndAlignment)
{
    CLatticeCell cell;
    cell.AssignText("a");
    cell.SetReadOnly(5);
    cell.Clear();
    EXPECT_EQ(cell.GetPropertyMask(), static_cast<uint32_t>(LCP_CLEARED));
    EXPECT_EQ(cell.IsReadOnly(), 0);
    EXPECT_EQ(cell.GetAlignFlags(), LCA_LEFT);
    cell.SetReadOnly(5);
    EXPECT_EQ(cell.IsReadOnly(), 1);
}

} // namespace
