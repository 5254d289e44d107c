#include "Lexer.h"

#include "res/Utf8Append.h"

#include <cctype>
#include <cstring>

namespace rc {

bool Token::isKeyword(const char* keyword) const
{
    if (kind != TokenKind::Identifier || text.size() != strlen(keyword))
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (toupper(static_cast<unsigned char>(text[i])) != keyword[i])
            return false;
    return true;
}

namespace {

bool isIdentStart(char c) { return isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

uint32_t parseNumber(const std::string& text, bool& isLong, const Location& where)
{
    size_t end = text.size();
    isLong = false;
    while (end > 0 && strchr("uUlL", text[end - 1])) {
        if (text[end - 1] == 'l' || text[end - 1] == 'L')
            isLong = true;
        --end;
    }
    std::string digits = text.substr(0, end);
    int base = 10;
    size_t start = 0;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        start = 2;
    } else if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        start = 1;
    }
    if (start >= digits.size())
        throw CompileError(where, "malformed number '" + text + "'");
    uint64_t value = 0;
    for (size_t i = start; i < digits.size(); ++i) {
        int d = hexValue(digits[i]);
        if (d < 0 || d >= base)
            throw CompileError(where, "malformed number '" + text + "'");
        value = value * uint64_t(base) + uint64_t(d);
        if (value > 0xFFFFFFFFull)
            throw CompileError(where, "number '" + text + "' does not fit 32 bits");
    }
    return uint32_t(value);
}

// One escape sequence after the backslash at line[i]; answers the value and
// moves i past it.
uint32_t readEscape(const std::string& line, size_t& i, const Location& where)
{
    char c = line[i++];
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case '?': return '?';
    case 'x':
    case 'X': {
        uint32_t v = 0;
        int n = 0;
        while (i < line.size() && hexValue(line[i]) >= 0 && n < 4) {
            v = v * 16 + uint32_t(hexValue(line[i++]));
            ++n;
        }
        if (n == 0)
            throw CompileError(where, "\\x used with no following hex digits");
        return v;
    }
    default:
        if (c >= '0' && c <= '7') {
            uint32_t v = uint32_t(c - '0');
            for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
                v = v * 8 + uint32_t(line[i++] - '0');
            return v;
        }
        throw CompileError(where, std::string("unknown escape sequence '\\") + c + "'");
    }
}

// A string literal starting at the opening quote line[i].
Token readString(const std::string& line, size_t& i, bool wide, const Location& where)
{
    Token t;
    t.kind = TokenKind::String;
    t.where = where;
    t.wide = wide;
    size_t start = i;
    std::string raw;  // narrow: bytes; wide: UTF-8 text gathered, escapes as units
    ++i;
    for (;;) {
        if (i >= line.size())
            throw CompileError(where, "string not closed at the end of the line");
        char c = line[i];
        if (c == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {  // "" is one quote
                if (wide)
                    t.units += u'"';
                else
                    t.bytes += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        if (c == '\\' && i + 1 < line.size()) {
            ++i;
            uint32_t v = readEscape(line, i, where);
            if (wide) {
                t.units += char16_t(v);
            } else {
                if (v > 0xFF)
                    throw CompileError(where, "escape value out of range for a narrow string");
                t.bytes += char(v);
            }
            continue;
        }
        if (wide) {
            // Gather the UTF-8 run up to the next escape or quote.
            size_t runEnd = i;
            while (runEnd < line.size() && line[runEnd] != '"' && line[runEnd] != '\\')
                ++runEnd;
            t.units += utf8ToUtf16(line.substr(i, runEnd - i), where);
            i = runEnd;
        } else {
            t.bytes += c;
            ++i;
        }
    }
    t.text = line.substr(start, i - start);
    return t;
}

} // namespace

std::vector<Token> tokenize(const std::string& line, const Location& where)
{
    static const char* const twoCharPuncts[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>", "##"};
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
            tokens.push_back(readString(line, i, true, where));
            tokens.back().text = "L" + tokens.back().text;
            continue;
        }
        if (c == '"') {
            tokens.push_back(readString(line, i, false, where));
            continue;
        }
        Token t;
        t.where = where;
        if (isIdentStart(c)) {
            size_t start = i;
            while (i < line.size() && isIdentChar(line[i]))
                ++i;
            t.kind = TokenKind::Identifier;
            t.text = line.substr(start, i - start);
        } else if (isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            while (i < line.size() && isIdentChar(line[i]))
                ++i;
            t.kind = TokenKind::Number;
            t.text = line.substr(start, i - start);
            t.number = parseNumber(t.text, t.isLong, where);
        } else if (c == '\'') {
            size_t start = i++;
            uint32_t v = 0;
            if (i < line.size() && line[i] == '\\') {
                ++i;
                v = readEscape(line, i, where);
            } else if (i < line.size()) {
                v = static_cast<unsigned char>(line[i++]);
            }
            if (i >= line.size() || line[i] != '\'')
                throw CompileError(where, "character constant not closed");
            ++i;
            t.kind = TokenKind::Number;
            t.text = line.substr(start, i - start);
            t.number = v;
        } else {
            t.kind = strchr(",|&+-*/%()~!{}<>=^?:#", c) ? TokenKind::Punct : TokenKind::Other;
            t.text = std::string(1, c);
            ++i;
            if (t.kind == TokenKind::Punct && i < line.size())
                for (const char* two : twoCharPuncts)
                    if (two[0] == c && two[1] == line[i]) {
                        t.text = two;
                        ++i;
                        break;
                    }
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

std::u16string utf8ToUtf16(const std::string& bytes, const Location& where)
{
    std::u16string out;
    size_t i = 0;
    auto bad = [&]() { return CompileError(where, "the text is not valid UTF-8"); };
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        uint32_t cp;
        int more;
        if (b < 0x80) {
            cp = b;
            more = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            more = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            more = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            more = 3;
        } else {
            throw bad();
        }
        if (i + size_t(more) >= bytes.size())
            throw bad();
        for (int k = 1; k <= more; ++k) {
            auto cb = static_cast<unsigned char>(bytes[i + size_t(k)]);
            if ((cb & 0xC0) != 0x80)
                throw bad();
            cp = (cp << 6) | (cb & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw bad();
        i += size_t(more) + 1;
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

std::string utf16ToUtf8(const std::u16string& units)
{
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        res::AppendUtf8(out, cp);
    }
    return out;
}

std::u16string stringUnits(const Token& t) { return t.wide ? t.units : utf8ToUtf16(t.bytes, t.where); }

std::string stringUtf8(const Token& t) { return t.wide ? utf16ToUtf8(t.units) : t.bytes; }

} // namespace rc
