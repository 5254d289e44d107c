// The registry's file: UTF-8 text, one line per key header or value, meant
// to be read (and, with the program closed, edited) by a person.
//
//   file     = "# Ostrel registry 1" LF { line LF }
//   line     = empty | comment | section | value
//   comment  = ("#" | ";") any text
//   section  = "[" root { "\" keyname } "]"
//   root     = "HKEY_CLASSES_ROOT" | "HKEY_CURRENT_USER" | "HKEY_LOCAL_MACHINE" | "HKEY_USERS"
//   value    = ("@" | quoted) " = " data          "@" is the default (unnamed) value
//   data     = "sz:" quoted | "expand_sz:" quoted | "multi_sz:" quoted
//            | "dword:" decimal | "qword:" decimal
//            | "binary:" hex | "hex(" decimal "):" hex
//
// A section names a key by its path; every key has a section, even one
// without values, so that empty keys survive. Values follow their section
// in the order they were created. Keys are written depth first, subkeys in
// their enumeration order.
//
// Quoted text is the bytes between double quotes, with the escapes \\ \"
// \n \r \t \0 and \xHH (two hex digits, any byte). Well-formed UTF-8 is
// written as it is; control bytes and bytes that are not UTF-8 are escaped,
// so any bytes survive. The string types are stored with their terminator,
// which the text leaves out: sz:"abc" holds the 4 bytes "abc\0", and
// multi_sz:"one\0two\0" the list one, two. A value that does not fit its
// type's form (a DWORD that is not 4 bytes, say) is written as hex(type).
//
// Key names in a section cannot hold a backslash (it separates them); there
// the bytes % [ ] \, control bytes and bytes that are not UTF-8 are written
// as %HH (upper-case hex digits, as in URLs).
//
// Lines may end in CR LF. Blanks around "=" and at the ends of a line are
// ignored. A value named twice in one key keeps the later one.
#include "RegistryTree.h"
#include "Utf8.h"

#include <cstring>

namespace registry {

namespace {

const char kHeader[] = "# Ostrel registry 1";

const char kHexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char b)
{
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
}

// The length of the well-formed UTF-8 sequence of two bytes or more at
// text[i], or 0.
size_t utf8SequenceAt(std::string_view text, size_t i)
{
    char32_t c;
    int length = base_utf8::decode(text.data() + i, text.size() - i, c);
    return length >= 2 ? size_t(length) : 0;
}

bool plainInQuotes(unsigned char b) { return b >= 0x20 && b < 0x7F && b != '"' && b != '\\'; }

void appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        // Most text needs no escape: copy it a run at a time.
        size_t run = i;
        while (run < text.size() && plainInQuotes(static_cast<unsigned char>(text[run])))
            ++run;
        if (run > i) {
            out.append(text.substr(i, run - i));
            i = run;
            continue;
        }
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            if (size_t n = utf8SequenceAt(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        switch (b) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            out += "\\x";
            appendHexByte(out, b);
        }
        ++i;
    }
    out += '"';
}

void appendKeyName(std::string& out, std::string_view name)
{
    for (size_t i = 0; i < name.size();) {
        auto b = static_cast<unsigned char>(name[i]);
        if (b >= 0x80) {
            if (size_t n = utf8SequenceAt(name, i)) {
                out.append(name.substr(i, n));
                i += n;
                continue;
            }
        }
        if (b < 0x20 || b >= 0x7F || b == '%' || b == '[' || b == ']' || b == '\\') {
            static const char kUpperHex[] = "0123456789ABCDEF";
            out += '%';
            out += kUpperHex[b >> 4];
            out += kUpperHex[b & 15];
        } else {
            out += char(b);
        }
        ++i;
    }
}

void appendHex(std::string& out, std::string_view bytes)
{
    size_t at = out.size();
    out.resize(at + bytes.size() * 2);
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out[at++] = kHexDigits[b >> 4];
        out[at++] = kHexDigits[b & 15];
    }
}

template <class T> T littleEndian(std::string_view bytes)
{
    T v = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        v = T(v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
}

void appendData(std::string& out, const Value& v)
{
    const std::string& d = v.data;
    bool terminated = !d.empty() && d.back() == '\0';
    std::string_view text(d.data(), terminated ? d.size() - 1 : 0);
    switch (v.type) {
    case 1:
    case 2:
    case 7:
        if (terminated) {
            out += v.type == 1 ? "sz:" : v.type == 2 ? "expand_sz:" : "multi_sz:";
            appendQuoted(out, text);
            return;
        }
        break;
    case 3:
        out += "binary:";
        appendHex(out, d);
        return;
    case 4:
        if (d.size() == 4) {
            out += "dword:" + std::to_string(littleEndian<uint32_t>(d));
            return;
        }
        break;
    case 11:
        if (d.size() == 8) {
            out += "qword:" + std::to_string(littleEndian<uint64_t>(d));
            return;
        }
        break;
    }
    out += "hex(" + std::to_string(v.type) + "):";
    appendHex(out, d);
}

void appendKey(std::string& out, const Key& key, const std::string& header, bool always)
{
    if (key.isVolatile)
        return;
    if (always || key.parent || !key.values.empty()) {
        out += "\n[" + header + "]\n";
        for (const Value& v : key.values) {
            if (v.name.empty())
                out += '@';
            else
                appendQuoted(out, v.name);
            out += " = ";
            appendData(out, v);
            out += '\n';
        }
    }
    for (const auto& sub : key.subkeys) {
        std::string subHeader = header + '\\';
        appendKeyName(subHeader, sub->name);
        appendKey(out, *sub, subHeader, false);
    }
}

// -- reading -----------------------------------------------------------------

// A cursor over one line; each reader answers false on bad input and leaves
// the reason in `error`.
struct LineReader {
    std::string_view line;
    size_t pos = 0;
    std::string error;

    bool atEnd() const { return pos >= line.size(); }
    char peek() const { return atEnd() ? '\0' : line[pos]; }
    void skipBlanks()
    {
        while (!atEnd() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
    }
    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }
    bool expect(char c)
    {
        if (peek() != c)
            return fail(std::string("'") + c + "' expected");
        ++pos;
        return true;
    }
    bool startsWith(std::string_view word)
    {
        if (line.substr(pos, word.size()) != word)
            return false;
        pos += word.size();
        return true;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool hexByte(std::string& out)
    {
        int hi = pos < line.size() ? hexValue(line[pos]) : -1;
        int lo = pos + 1 < line.size() ? hexValue(line[pos + 1]) : -1;
        if (hi < 0 || lo < 0)
            return fail("two hex digits expected");
        out += char(hi * 16 + lo);
        pos += 2;
        return true;
    }

    bool quoted(std::string& out)
    {
        if (!expect('"'))
            return false;
        for (;;) {
            if (atEnd())
                return fail("unterminated string");
            char c = line[pos++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd())
                return fail("unterminated string");
            switch (line[pos++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'x':
                if (!hexByte(out))
                    return false;
                break;
            default: return fail("unknown escape in string");
            }
        }
    }

    bool hex(std::string& out)
    {
        while (!atEnd())
            if (!hexByte(out))
                return false;
        return true;
    }

    bool decimal(uint64_t limit, uint64_t& out)
    {
        if (atEnd() || line[pos] < '0' || line[pos] > '9')
            return fail("number expected");
        out = 0;
        while (!atEnd() && line[pos] >= '0' && line[pos] <= '9') {
            unsigned digit = unsigned(line[pos++] - '0');
            if (out > (limit - digit) / 10)
                return fail("number too large");
            out = out * 10 + digit;
        }
        return true;
    }
};

template <class T> std::string littleEndianBytes(T v)
{
    std::string bytes(sizeof(T), '\0');
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    return bytes;
}

bool readData(LineReader& r, DWORD& type, std::string& data)
{
    static const struct {
        const char* tag;
        DWORD type;
    } kStringTypes[] = {{"sz:", 1}, {"expand_sz:", 2}, {"multi_sz:", 7}};
    for (const auto& t : kStringTypes)
        if (r.startsWith(t.tag)) {
            type = t.type;
            if (!r.quoted(data))
                return false;
            data += '\0';
            return true;
        }
    uint64_t n = 0;
    if (r.startsWith("dword:")) {
        type = 4;
        if (!r.decimal(0xFFFFFFFFu, n))
            return false;
        data = littleEndianBytes(uint32_t(n));
        return true;
    }
    if (r.startsWith("qword:")) {
        type = 11;
        if (!r.decimal(UINT64_MAX, n))
            return false;
        data = littleEndianBytes(n);
        return true;
    }
    if (r.startsWith("binary:")) {
        type = 3;
        return r.hex(data);
    }
    if (r.startsWith("hex(")) {
        if (!r.decimal(0xFFFFFFFFu, n) || !r.expect(')') || !r.expect(':'))
            return false;
        type = DWORD(n);
        return r.hex(data);
    }
    return r.fail("unknown value type");
}

bool readSection(std::string_view line, Tree& tree, Key*& key, std::string& error)
{
    if (line.size() < 2 || line.back() != ']') {
        error = "a key header must end with ']'";
        return false;
    }
    std::string_view path = line.substr(1, line.size() - 2);
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('\\', start);
        std::string_view raw = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string name;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '%') {
                name += raw[i];
                continue;
            }
            int hi = i + 1 < raw.size() ? LineReader::hexValue(raw[i + 1]) : -1;
            int lo = i + 2 < raw.size() ? LineReader::hexValue(raw[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "'%' in a key name must be followed by two hex digits";
                return false;
            }
            name += char(hi * 16 + lo);
            i += 2;
        }
        if (name.empty()) {
            error = "empty key name";
            return false;
        }
        names.push_back(std::move(name));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::string rootName = foldName(names.front());
    for (int i = 0; i < kRootCount; ++i)
        if (rootName == kRootNames[i]) {
            names.erase(names.begin());
            key = tree.create(i, names);
            return true;
        }
    error = "unknown root key \"" + names.front() + "\"";
    return false;
}

bool readValue(std::string_view line, Key* key, std::string& error)
{
    if (!key) {
        error = "a value before the first key header";
        return false;
    }
    LineReader r{line};
    std::string name;
    if (r.peek() == '@')
        ++r.pos;
    else if (!r.quoted(name)) {
        error = r.error;
        return false;
    }
    r.skipBlanks();
    DWORD type = 0;
    std::string data;
    if (!r.expect('=')) {
        error = r.error;
        return false;
    }
    r.skipBlanks();
    if (!readData(r, type, data)) {
        error = r.error;
        return false;
    }
    if (!r.atEnd()) {
        error = "unexpected text after the value";
        return false;
    }
    key->setValue(name, type, std::move(data));
    return true;
}

std::string_view trimmed(std::string_view line)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string writeText(const Tree& tree)
{
    std::string out = kHeader;
    out += "\n# The program's settings. Edit only while the program is not running.\n";
    for (int i = 0; i < kRootCount; ++i)
        appendKey(out, *tree.roots[size_t(i)], kRootNames[i], false);
    return out;
}

std::string writeText(const Key& key)
{
    std::string header = kRootNames[key.root];
    for (const std::string& name : key.path()) {
        header += '\\';
        appendKeyName(header, name);
    }
    std::string out;
    appendKey(out, key, header, true);
    return out;
}

bool readText(std::string_view text, Tree& tree, std::string& error)
{
    Key* key = nullptr;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;

        std::string why;
        if (lineNumber == 1) {
            if (line != kHeader)
                why = "not an Ostrel registry file (the first line must be \"" + std::string(kHeader) + "\")";
        } else if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        } else if (line[0] == '[') {
            readSection(line, tree, key, why);
        } else {
            readValue(line, key, why);
        }
        if (!why.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
    }
    if (lineNumber == 0) {
        error = "the file is empty";
        return false;
    }
    return true;
}

} // namespace registry
