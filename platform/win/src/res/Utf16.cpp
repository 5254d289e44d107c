#include "res/Utf16.h"

#include "res/Utf8Append.h"

namespace res {

namespace {

// One code point of a UTF-16 sequence at units[i]; a lone surrogate becomes
// U+FFFD, so that a damaged template still gives readable text.
uint32_t decode(const uint16_t* units, size_t count, size_t& i)
{
    uint32_t u = units[i++];
    if (u >= 0xD800 && u < 0xDC00 && i < count && units[i] >= 0xDC00 && units[i] < 0xE000)
        return 0x10000 + ((u - 0xD800) << 10) + (units[i++] - 0xDC00);
    if (u >= 0xD800 && u < 0xE000)
        return 0xFFFD;
    return u;
}

} // namespace

std::string utf8FromUtf16z(const uint8_t* p, size_t limit, size_t* units)
{
    std::u16string s;
    size_t n = 0;
    while (n < limit) {
        uint16_t u = readWord(p + 2 * n);
        ++n;
        if (u == 0)
            break;
        s += char16_t(u);
    }
    if (units)
        *units = n;
    return utf8FromUtf16(s);
}

std::string utf8FromUtf16(const std::u16string& units)
{
    std::string out;
    const auto* u = reinterpret_cast<const uint16_t*>(units.data());
    for (size_t i = 0; i < units.size();)
        AppendUtf8(out, decode(u, units.size(), i));
    return out;
}

std::u16string utf16FromUtf8(const std::string& utf8)
{
    std::u16string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = 0xFFFD;
        int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || i + size_t(more) >= utf8.size()) {
            ++i;
        } else {
            cp = more == 0 ? b : b & (0x3F >> more);
            bool ok = true;
            for (int k = 1; k <= more; ++k) {
                auto c = static_cast<unsigned char>(utf8[i + size_t(k)]);
                if ((c & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (c & 0x3F);
            }
            if (ok) {
                i += size_t(more) + 1;
            } else {
                cp = 0xFFFD;
                ++i;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

void appendUtf16z(std::string& out, const std::string& utf8)
{
    for (char16_t u : utf16FromUtf8(utf8)) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    out += '\0';
    out += '\0';
}

} // namespace res
