// Tokens of the resource-script language and of the preprocessor lines.
//
// Strings are decoded when they are read: escapes (\n, \t, \\, \", \xHH,
// octal), the doubled quote ("" inside a string is one quote) and the L
// prefix. A narrow string keeps its bytes (UTF-8, as the script is read); a
// wide one its UTF-16 units. Numbers remember whether they were written with
// an L suffix, which makes them 32-bit in raw data.
#pragma once

#include "Diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class TokenKind {
    End,         // the end of the input
    Identifier,  // names and keywords
    Number,
    String,
    Punct,       // operators and separators: , | & + - ( ) ~ ! { } ...
    Other,       // a character the language has no use for (kept for #define bodies)
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // as written (identifiers, punctuation, numbers)
    Location where;

    // Numbers
    uint32_t number = 0;
    bool isLong = false;

    // Strings
    bool wide = false;
    std::string bytes;     // narrow strings
    std::u16string units;  // wide strings

    bool is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool isPunct(const char* t) const { return is(TokenKind::Punct, t); }
    // Keywords of the language are not case-sensitive.
    bool isKeyword(const char* keyword) const;
};

// Splits one logical line (comments already removed) into tokens.
std::vector<Token> tokenize(const std::string& line, const Location& where);

// The characters of a UTF-8 string as UTF-16 units; throws at `where` for
// bytes that are not UTF-8.
std::u16string utf8ToUtf16(const std::string& bytes, const Location& where);
std::string utf16ToUtf8(const std::u16string& units);

// The text of a string token as UTF-16 or as UTF-8, whichever it was written in.
std::u16string stringUnits(const Token& t);
std::string stringUtf8(const Token& t);

} // namespace rc
