// UTF-16 as resource templates store it (16-bit little-endian units), to and
// from the program's UTF-8. WCHAR is 32 bits on Linux, so the templates'
// strings are read as raw 16-bit units, never as WCHAR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace res {

// Reads a zero-terminated string of 16-bit units starting at p; sets *units
// to the number of units read including the terminator. Stops at `limit`
// units without a terminator (then *units is limit).
std::string utf8FromUtf16z(const uint8_t* p, size_t limit, size_t* units);

// Appends the text as 16-bit little-endian units with a terminator.
void appendUtf16z(std::string& out, const std::string& utf8);

// A 16-bit unit string from UTF-8 (invalid bytes become U+FFFD).
std::u16string utf16FromUtf8(const std::string& utf8);
std::string utf8FromUtf16(const std::u16string& units);

inline uint16_t readWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t readDword(const uint8_t* p) { return readWord(p) | (uint32_t(readWord(p + 2)) << 16); }

} // namespace res
