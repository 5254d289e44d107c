#include "controls/Utf8.h"

#include "res/Utf8Append.h"

#include <QChar>

#include <algorithm>

namespace controls::utf8 {

namespace {

bool Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

template <class Map>
std::string MapCase(const std::string& s, Map map)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        char32_t cp = CodePointAt(s, i);
        if (cp == 0xFFFD && n == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            out += s[i];  // an invalid byte stays as it was
        else
            Append(out, map(cp));
        i += n;
    }
    return out;
}

char32_t Fold(char32_t cp)
{
    return static_cast<char32_t>(QChar::toCaseFolded(static_cast<char32_t>(cp)));
}

} // namespace

size_t SequenceLength(const std::string& s, size_t pos)
{
    if (pos >= s.size())
        return 0;
    auto c = static_cast<unsigned char>(s[pos]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n == 1 || pos + n > s.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if (!Continuation(static_cast<unsigned char>(s[pos + k])))
            return 1;
    // Overlong two-byte forms (0xC0, 0xC1) are not characters.
    if (n == 2 && c < 0xC2)
        return 1;
    return n;
}

bool IsBoundary(const std::string& s, size_t pos)
{
    if (pos == 0 || pos >= s.size())
        return pos <= s.size();
    if (!Continuation(static_cast<unsigned char>(s[pos])))
        return true;
    // A continuation byte starts a character only when no sequence covers it.
    size_t start = pos;
    for (int back = 0; back < 3 && start > 0; ++back) {
        --start;
        if (!Continuation(static_cast<unsigned char>(s[start])))
            return start + SequenceLength(s, start) <= pos;
    }
    return true;
}

size_t Snap(const std::string& s, size_t pos)
{
    pos = std::min(pos, s.size());
    while (pos > 0 && !IsBoundary(s, pos))
        --pos;
    return pos;
}

size_t Next(const std::string& s, size_t pos)
{
    if (pos >= s.size())
        return s.size();
    return pos + SequenceLength(s, Snap(s, pos));
}

size_t Previous(const std::string& s, size_t pos)
{
    pos = Snap(s, pos);
    if (pos == 0)
        return 0;
    return Snap(s, pos - 1);
}

char32_t CodePointAt(const std::string& s, size_t pos)
{
    size_t n = SequenceLength(s, pos);
    if (n == 0)
        return 0;
    auto c = static_cast<unsigned char>(s[pos]);
    if (n == 1)
        return c < 0x80 ? c : 0xFFFD;
    char32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
    return cp;
}

void Append(std::string& out, char32_t cp)
{
    res::AppendUtf8(out, cp);
}

size_t FitPrefix(const std::string& s, size_t bytes)
{
    return bytes >= s.size() ? s.size() : Snap(s, bytes);
}

std::string Upper(const std::string& s)
{
    return MapCase(s, [](char32_t cp) { return static_cast<char32_t>(QChar::toUpper(static_cast<char32_t>(cp))); });
}

std::string Lower(const std::string& s)
{
    return MapCase(s, [](char32_t cp) { return static_cast<char32_t>(QChar::toLower(static_cast<char32_t>(cp))); });
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = Fold(CodePointAt(a, i));
        char32_t y = Fold(CodePointAt(b, j));
        if (x != y)
            return x < y ? -1 : 1;
        i += SequenceLength(a, i);
        j += SequenceLength(b, j);
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix)
{
    size_t i = 0;
    size_t j = 0;
    while (j < prefix.size()) {
        if (i >= s.size())
            return false;
        if (Fold(CodePointAt(s, i)) != Fold(CodePointAt(prefix, j)))
            return false;
        i += SequenceLength(s, i);
        j += SequenceLength(prefix, j);
    }
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return StartsWithNoCase(a, b) && StartsWithNoCase(b, a);
}

} // namespace controls::utf8
