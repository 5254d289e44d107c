// What a compiled script holds: resources in their Windows binary forms,
// and the string table, ready to be written out as C++.
#pragma once

#include "Diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource type or name: a 16-bit id, or a string (kept in upper case, as
// resource names are compared without case).
struct NameOrId {
    bool isId = true;
    uint16_t id = 0;
    std::string name;

    static NameOrId ofId(uint16_t id) { return {true, id, {}}; }
    static NameOrId ofName(const std::string& name);
    bool operator==(const NameOrId& o) const { return isId == o.isId && (isId ? id == o.id : name == o.name); }
    std::string text() const { return isId ? std::to_string(id) : "\"" + name + "\""; }
};

struct CompiledResource {
    NameOrId type;
    NameOrId name;
    uint16_t language = 0;
    std::vector<uint8_t> data;
    std::string what;  // "MENU", "DIALOGEX"... for the comment in the output
    Location where;
};

struct CompiledString {
    uint16_t id;
    std::string text;  // UTF-8
    uint16_t language;
    Location where;
};

struct CompiledScript {
    std::vector<CompiledResource> resources;
    std::vector<CompiledString> strings;
};

// Little-endian building of the binary forms.
class Bytes {
public:
    void byte(uint8_t b) { m_data.push_back(b); }
    void word(uint16_t w)
    {
        byte(uint8_t(w));
        byte(uint8_t(w >> 8));
    }
    void dword(uint32_t d)
    {
        word(uint16_t(d));
        word(uint16_t(d >> 16));
    }
    // A string of UTF-16 units with its terminating zero.
    void wideString(const std::u16string& s)
    {
        for (char16_t c : s)
            word(uint16_t(c));
        word(0);
    }
    // An ordinal (0xFFFF followed by the id) or a string; `none` writes the
    // single zero word that means "no menu", "the default class"...
    void nameOrOrdinal(const NameOrId& n, bool none = false);
    void bytes(const std::vector<uint8_t>& b) { m_data.insert(m_data.end(), b.begin(), b.end()); }
    void bytes(const uint8_t* p, size_t n) { m_data.insert(m_data.end(), p, p + n); }
    // Zero bytes up to the next multiple of `n` from the start.
    void align(size_t n)
    {
        while (m_data.size() % n)
            byte(0);
    }
    size_t size() const { return m_data.size(); }
    void patchWord(size_t at, uint16_t w)
    {
        m_data[at] = uint8_t(w);
        m_data[at + 1] = uint8_t(w >> 8);
    }
    std::vector<uint8_t>& data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

} // namespace rc
