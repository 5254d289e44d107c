// Character steps over UTF-8 text held in a std::string: the controls keep
// byte offsets (the program's positions) but move by whole characters. A
// byte that does not begin a valid sequence counts as a character of its
// own, so that any text can be walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace controls::utf8 {

// The length of the valid sequence starting at `pos` (1 for an invalid byte).
size_t SequenceLength(const std::string& s, size_t pos);
// Whether `pos` starts a character (the end counts).
bool IsBoundary(const std::string& s, size_t pos);
// The boundary at or before `pos` (pos clamped to the text).
size_t Snap(const std::string& s, size_t pos);
size_t Next(const std::string& s, size_t pos);
size_t Previous(const std::string& s, size_t pos);
// The code point at `pos` (U+FFFD for an invalid byte).
char32_t CodePointAt(const std::string& s, size_t pos);
void Append(std::string& out, char32_t cp);
// The longest prefix of `s` no longer than `bytes` that ends on a boundary.
size_t FitPrefix(const std::string& s, size_t bytes);

// Case folding and conversion of the whole text (Unicode simple mappings).
std::string Upper(const std::string& s);
std::string Lower(const std::string& s);
// Compares as a case-insensitive collation would for sorting: folded code
// points first, the plain text to break ties. Answers <0, 0, >0.
int CompareNoCase(const std::string& a, const std::string& b);
// Whether `s` starts with `prefix`, ignoring case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix);
bool EqualsNoCase(const std::string& a, const std::string& b);

} // namespace controls::utf8
