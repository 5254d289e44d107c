// Decoding and encoding single UTF-8 characters, strictly: overlong forms,
// surrogates and values past U+10FFFF are not characters. Private to the
// library.
#pragma once

#include <cstddef>
#include <string>

namespace base_utf8 {

inline bool isScalarValue(char32_t ch) { return ch < 0xD800 || (ch > 0xDFFF && ch <= 0x10FFFF); }

// The length of the character at p (at most n bytes are looked at), with its
// code point in ch; 0 when the bytes there are not a complete, valid
// character.
inline int decode(const char* p, size_t n, char32_t& ch)
{
    if (n == 0)
        return 0;
    const unsigned char b0 = static_cast<unsigned char>(p[0]);
    if (b0 < 0x80) {
        ch = b0;
        return 1;
    }
    int len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, ch = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, ch = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, ch = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (n < size_t(len))
        return 0;
    for (int i = 1; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < min || !isScalarValue(ch))
        return 0;
    return len;
}

inline void append(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

} // namespace base_utf8
