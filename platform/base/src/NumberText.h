// Numbers read from and written as text the way the automation conversions
// do it, with the user locale's separators. Private to the library.
#pragma once

#include "base/Locale.h"

#include <cstdint>
#include <string>

namespace base_number {

typedef unsigned __int128 uint128;
typedef __int128 int128;

// A number as text gave it: exact (a mantissa and the count of digits after
// the point) when it fits in 38 digits and has no exponent, a double
// otherwise.
struct ParsedNumber {
    bool negative = false;
    bool exact = true;
    uint128 mantissa = 0;
    int scale = 0;
    double approx = 0;  // always set
};

// Accepts surrounding blanks, a leading or trailing sign or parentheses, the
// locale's currency symbol on either side, its thousands separator between
// groups of digits, its decimal separator (or '.'), and an exponent. The
// number and money separators of the locale are both taken.
bool parseNumber(const char* text, const LocaleSettings& ls, ParsedNumber& out);

// The value rounded to `scale` digits after the point, half to even, as an
// integer scaled by 10^scale; false when it does not fit in the range.
bool toScaledInteger(const ParsedNumber& n, int scale, int128 minValue, int128 maxValue, int128& out);

// An integer scaled by 10^scale as text: the shortest form, with the given
// decimal separator and no grouping ("-12.5", "3").
std::string scaledToText(int128 value, int scale, const char* decimalSep);

// A double the way automation writes one: 15 significant digits (7 for a
// float), exponent form for very large or small values, the locale's decimal
// separator.
std::string doubleToText(double value, int significantDigits, const char* decimalSep);

// A double as "%.*G" writes it and text read back as a double, both
// independent of the C library's locale (the program may set LC_NUMERIC to
// the user's, with ',' for the decimal point).
std::string formatDouble(double value, int significantDigits);
double readDouble(const std::string& text);

// Round half to even to the nearest integer of a double, with a range check.
bool roundDouble(double value, double minValue, double maxValue, int128& out);

} // namespace base_number
