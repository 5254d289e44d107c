#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base_number {

namespace {

bool startsWith(const char* p, const CString& s) { return !s.IsEmpty() && strncmp(p, s, size_t(s.GetLength())) == 0; }

const char* skipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || (static_cast<unsigned char>(p[0]) == 0xC2 && static_cast<unsigned char>(p[1]) == 0xA0))
        p += (*p == ' ' || *p == '\t') ? 1 : 2;
    return p;
}

uint128 pow10(int n)
{
    uint128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

bool parseNumber(const char* text, const LocaleSettings& ls, ParsedNumber& out)
{
    out = ParsedNumber();
    if (!text)
        return false;
    const char* p = skipBlanks(text);
    bool negative = false, parens = false, sawSign = false, sawSymbol = false;

    // Leading decorations, in any order: sign, '(', currency symbol.
    for (;;) {
        if (!sawSign && !parens && (*p == '-' || *p == '+' || startsWith(p, ls.sNegativeSign))) {
            negative = *p != '+';
            sawSign = true;
            p += (*p == '-' || *p == '+') ? 1 : ls.sNegativeSign.GetLength();
        } else if (!sawSign && !parens && *p == '(') {
            parens = true;
            ++p;
        } else if (!sawSymbol && startsWith(p, ls.sCurrency)) {
            sawSymbol = true;
            p += ls.sCurrency.GetLength();
        } else {
            break;
        }
        p = skipBlanks(p);
    }

    const CString thousands[2] = {ls.sThousand, ls.sMonThousandSep};
    const CString decimals[2] = {ls.sDecimal, ls.sMonDecimalSep};
    std::string digits;
    int fractionDigits = 0;
    bool inFraction = false;
    int groupLength = -1;  // digits since the last thousands separator; -1 before the first
    for (;;) {
        if (*p >= '0' && *p <= '9') {
            digits += *p++;
            if (inFraction)
                ++fractionDigits;
            else if (groupLength >= 0)
                ++groupLength;
            continue;
        }
        if (!inFraction) {
            const CString* decimal = nullptr;
            for (const CString& d : decimals)
                if (startsWith(p, d))
                    decimal = &d;
            const CString* thousand = nullptr;
            for (const CString& t : thousands)
                if (startsWith(p, t) && !(decimal && t == *decimal))
                    thousand = &t;
            // A thousands separator must sit between whole groups of digits,
            // so that "1.5" in a locale grouping with '.' is refused instead
            // of being read as fifteen.
            const bool groupComplete = groupLength < 0 ? digits.size() <= 3 : (groupLength == 2 || groupLength == 3);
            if (thousand && !digits.empty() && groupComplete &&
                p[thousand->GetLength()] >= '0' && p[thousand->GetLength()] <= '9') {
                p += thousand->GetLength();
                groupLength = 0;
                continue;
            }
            if (decimal || *p == '.') {
                if (groupLength >= 0 && groupLength != 3)
                    return false;
                groupLength = -1;
                p += decimal ? decimal->GetLength() : 1;
                inFraction = true;
                continue;
            }
        }
        break;
    }
    if (groupLength >= 0 && groupLength != 3)
        return false;
    if (digits.empty())
        return false;

    int exponent = 0;
    bool hasExponent = false;
    if ((*p == 'e' || *p == 'E') && (isdigit(static_cast<unsigned char>(p[1])) ||
                                     ((p[1] == '+' || p[1] == '-') && isdigit(static_cast<unsigned char>(p[2]))))) {
        char* end;
        const long e = strtol(p + 1, &end, 10);
        if (e > 10000 || e < -10000)
            return false;
        exponent = int(e);
        hasExponent = true;
        p = end;
    }

    // Trailing decorations: currency symbol, sign, ')'.
    p = skipBlanks(p);
    for (;;) {
        if (!sawSymbol && startsWith(p, ls.sCurrency)) {
            sawSymbol = true;
            p += ls.sCurrency.GetLength();
        } else if (!sawSign && !parens && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            sawSign = true;
            ++p;
        } else if (parens && *p == ')') {
            parens = false;
            negative = true;
            ++p;
        } else {
            break;
        }
        p = skipBlanks(p);
    }
    if (*p || parens)
        return false;

    out.negative = negative;
    // The exact form keeps up to 38 significant digits.
    const size_t firstNonZero = digits.find_first_not_of('0');
    const std::string significant = firstNonZero == std::string::npos ? std::string("0") : digits.substr(firstNonZero);
    std::string forDouble = digits;
    if (fractionDigits)
        forDouble.insert(forDouble.size() - size_t(fractionDigits), ".");
    char expText[16];
    snprintf(expText, sizeof expText, "e%d", exponent);
    out.approx = readDouble(forDouble + expText);
    if (negative)
        out.approx = -out.approx;
    if (hasExponent || significant.size() > 38 || fractionDigits > 38) {
        out.exact = false;
        return std::isfinite(out.approx);
    }
    uint128 m = 0;
    for (char c : significant)
        m = m * 10 + uint128(c - '0');
    out.mantissa = m;
    out.scale = fractionDigits;
    return true;
}

std::string formatDouble(double value, int significantDigits)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

double readDouble(const std::string& text)
{
    double value = 0;
    const char* begin = text.c_str();
    if (*begin == '+')
        ++begin;
    const auto r = std::from_chars(begin, text.c_str() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; strtod's answer is the
        // infinity (or zero) of the right sign.
        const bool negative = *begin == '-';
        const char* e = strpbrk(begin, "eE");
        const bool tiny = e && e[1] == '-';
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

bool roundDouble(double value, double minValue, double maxValue, int128& out)
{
    if (!std::isfinite(value))
        return false;
    const double r = std::nearbyint(value);  // the default rounding mode: half to even
    if (r < minValue || r > maxValue)
        return false;
    out = int128(r);
    return true;
}

bool toScaledInteger(const ParsedNumber& n, int scale, int128 minValue, int128 maxValue, int128& out)
{
    if (!n.exact) {
        const double scaled = n.approx * std::pow(10.0, scale);
        return roundDouble(scaled, double(minValue), double(maxValue), out) && out >= minValue && out <= maxValue;
    }
    uint128 magnitude = n.mantissa;
    if (n.scale <= scale) {
        const uint128 factor = pow10(scale - n.scale);
        // 10^38 is the most a 128-bit value holds comfortably.
        if (scale - n.scale > 38 || (magnitude != 0 && magnitude > (~uint128(0) >> 2) / factor))
            return false;
        magnitude *= factor;
    } else {
        const int drop = n.scale - scale;
        if (drop > 38) {
            magnitude = 0;
        } else {
            const uint128 divisor = pow10(drop);
            const uint128 quotient = magnitude / divisor;
            const uint128 remainder = magnitude % divisor;
            const uint128 half = divisor / 2;
            magnitude = quotient;
            if (remainder > half || (remainder == half && (quotient & 1)))
                ++magnitude;
        }
    }
    if (magnitude > uint128(maxValue) + 1)
        return false;
    const int128 value = n.negative ? -int128(magnitude) : int128(magnitude);
    if (value < minValue || value > maxValue)
        return false;
    out = value;
    return true;
}

std::string scaledToText(int128 value, int scale, const char* decimalSep)
{
    const bool negative = value < 0;
    uint128 magnitude = negative ? uint128(-(value + 1)) + 1 : uint128(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude);
    while (int(digits.size()) <= scale)
        digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - size_t(scale));
    std::string fraction = digits.substr(digits.size() - size_t(scale));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += decimalSep ? decimalSep : ".";
        out += fraction;
    }
    return out;
}

std::string doubleToText(double value, int significantDigits, const char* decimalSep)
{
    if (value == 0)
        return "0";
    std::string s = formatDouble(value, significantDigits);
    const size_t point = s.find('.');
    if (point != std::string::npos && decimalSep && strcmp(decimalSep, ".") != 0)
        s.replace(point, 1, decimalSep);
    return s;
}

} // namespace base_number
