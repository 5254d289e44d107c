// SQL colouring: splits one line into tokens, carrying what is still open
// at its end (a block comment, a string, a dollar quote) into the next
// line. Keywords are those of the SQL of PostgreSQL and MySQL that a
// script uses; names, blanks and anything else are plain text.
#pragma once

#include "codeedit/CodeEdit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace codeedit {

// What is open at a line's start: the mode, and for a dollar quote the
// index of its tag in the lexer's tag table.
struct LexState {
    uint8_t mode = 0;
    uint32_t tag = 0;
    friend bool operator==(const LexState&, const LexState&) = default;
};
enum LexMode : uint8_t {
    LexNormal = 0,
    LexBlockComment,
    LexSingleQuote,
    LexDoubleQuote,
    LexBackQuote,
    LexDollar,
};

struct Token {
    int start;
    int length;
    int kind;  // CE_TOKEN_*
};

// Tokenises `line` from `state`; answers the state at its end. Plain text
// between tokens gets no token of its own.
LexState LexLine(std::string_view line, LexState state, std::vector<Token>* tokens);

bool IsKeyword(std::string_view word);

} // namespace codeedit
