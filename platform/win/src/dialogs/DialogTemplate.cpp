// Reading and writing the two template layouts described in win/Dialogs.h.
//
// A template in memory comes without its size, one from a resource with it;
// the reader keeps within the size it is given, so that a damaged resource
// fails instead of reading past its end.
#include "dialogs/DialogTemplate.h"

#include "res/Utf16.h"

#include <cstring>
#include <limits>

namespace dialogs {

namespace {

const struct {
    WORD ordinal;
    const char* name;
} kPredefined[] = {
    {0x0080, "BUTTON"}, {0x0081, "EDIT"}, {0x0082, "STATIC"},
    {0x0083, "LISTBOX"}, {0x0084, "SCROLLBAR"}, {0x0085, "COMBOBOX"},
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t at() const { return m_at; }
    bool need(size_t n) const { return m_at <= m_size && n <= m_size - m_at; }

    bool word(WORD& w)
    {
        if (!need(2))
            return false;
        w = res::readWord(m_data + m_at);
        m_at += 2;
        return true;
    }
    bool shortValue(short& s)
    {
        WORD w;
        if (!word(w))
            return false;
        s = static_cast<short>(w);
        return true;
    }
    bool dword(DWORD& d)
    {
        if (!need(4))
            return false;
        d = res::readDword(m_data + m_at);
        m_at += 4;
        return true;
    }
    bool byte(BYTE& b)
    {
        if (!need(1))
            return false;
        b = m_data[m_at++];
        return true;
    }
    bool string(std::string& s)
    {
        size_t limit = (m_size - m_at) / 2;
        size_t units = 0;
        s = res::utf8FromUtf16z(m_data + m_at, limit, &units);
        if (units == 0 || res::readWord(m_data + m_at + 2 * (units - 1)) != 0)
            return false;  // ran into the end without a terminator
        m_at += 2 * units;
        return true;
    }
    bool nameOrOrdinal(NameOrOrdinal& n)
    {
        WORD first;
        if (!need(2))
            return false;
        first = res::readWord(m_data + m_at);
        if (first == 0xFFFF) {
            m_at += 2;
            n.present = n.ordinal = true;
            return word(n.id);
        }
        if (!string(n.name))
            return false;
        n.present = !n.name.empty();
        return true;
    }
    bool bytes(size_t n, std::vector<uint8_t>& out)
    {
        if (!need(n))
            return false;
        out.insert(out.end(), m_data + m_at, m_data + m_at + n);
        m_at += n;
        return true;
    }
    // Items start on DWORD boundaries counted from the template's start,
    // which the caller aligned.
    void alignDword() { m_at = (m_at + 3) & ~size_t(3); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool ReadItem(Reader& r, bool extended, DialogItem& item)
{
    r.alignDword();
    if (extended) {
        if (!r.dword(item.helpId) || !r.dword(item.exStyle) || !r.dword(item.style))
            return false;
    } else {
        if (!r.dword(item.style) || !r.dword(item.exStyle))
            return false;
    }
    if (!r.shortValue(item.x) || !r.shortValue(item.y) || !r.shortValue(item.cx) || !r.shortValue(item.cy))
        return false;
    if (extended) {
        if (!r.dword(item.id))
            return false;
    } else {
        WORD id;
        if (!r.word(id))
            return false;
        item.id = id;
    }
    NameOrOrdinal cls;
    if (!r.nameOrOrdinal(cls))
        return false;
    if (cls.ordinal) {
        const char* name = PredefinedClassName(cls.id);
        if (!*name)
            return false;
        item.className = name;
    } else {
        item.className = cls.name;
    }
    if (item.className.empty())
        return false;
    if (!r.nameOrOrdinal(item.text))
        return false;
    WORD extra;
    if (!r.word(extra))
        return false;
    if (extra) {
        // Both layouts count the bytes after the WORD, as ostrel-rc writes
        // them; the control gets the WORD and the bytes.
        item.creationData.resize(2);
        std::memcpy(item.creationData.data(), &extra, 2);
        if (!r.bytes(extra, item.creationData))
            return false;
    }
    return true;
}

class Writer {
public:
    void word(WORD w)
    {
        m_out.push_back(uint8_t(w & 0xFF));
        m_out.push_back(uint8_t(w >> 8));
    }
    void dword(DWORD d)
    {
        word(WORD(d & 0xFFFF));
        word(WORD(d >> 16));
    }
    void byte(BYTE b) { m_out.push_back(b); }
    void string(const std::string& s)
    {
        std::string units;
        res::appendUtf16z(units, s);
        m_out.insert(m_out.end(), units.begin(), units.end());
    }
    void nameOrOrdinal(const NameOrOrdinal& n)
    {
        if (n.present && n.ordinal) {
            word(0xFFFF);
            word(n.id);
        } else {
            string(n.present ? n.name : std::string());
        }
    }
    void alignDword()
    {
        while (m_out.size() % 4)
            m_out.push_back(0);
    }
    std::vector<uint8_t>& out() { return m_out; }

private:
    std::vector<uint8_t> m_out;
};

} // namespace

const char* PredefinedClassName(WORD ordinal)
{
    for (const auto& p : kPredefined)
        if (p.ordinal == ordinal)
            return p.name;
    return "";
}

bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate& out)
{
    if (!data)
        return false;
    Reader r(static_cast<const uint8_t*>(data), size);
    out = DialogTemplate{};
    WORD version = 0, signature = 0;
    if (!r.need(4))
        return false;
    {
        const auto* p = static_cast<const uint8_t*>(data);
        version = res::readWord(p);
        signature = res::readWord(p + 2);
    }
    WORD count = 0;
    if (signature == 0xFFFF) {
        if (version != 1)
            return false;
        out.extended = true;
        r.word(version);
        r.word(signature);
        if (!r.dword(out.helpId) || !r.dword(out.exStyle) || !r.dword(out.style))
            return false;
    } else {
        if (!r.dword(out.style) || !r.dword(out.exStyle))
            return false;
    }
    if (!r.word(count) || !r.shortValue(out.x) || !r.shortValue(out.y) || !r.shortValue(out.cx) ||
        !r.shortValue(out.cy))
        return false;
    if (!r.nameOrOrdinal(out.menu) || !r.nameOrOrdinal(out.windowClass) || !r.string(out.caption))
        return false;
    if (out.style & DS_SETFONT) {
        if (!r.word(out.pointSize))
            return false;
        if (out.extended) {
            BYTE italic;
            if (!r.word(out.weight) || !r.byte(italic) || !r.byte(out.charset))
                return false;
            out.italic = italic != 0;
        }
        if (!r.string(out.face))
            return false;
    }
    out.items.resize(count);
    for (DialogItem& item : out.items)
        if (!ReadItem(r, out.extended, item))
            return false;
    return true;
}

std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& t)
{
    Writer w;
    w.word(1);
    w.word(0xFFFF);
    w.dword(t.helpId);
    w.dword(t.exStyle);
    w.dword(t.style);
    w.word(WORD(t.items.size()));
    w.word(WORD(t.x));
    w.word(WORD(t.y));
    w.word(WORD(t.cx));
    w.word(WORD(t.cy));
    w.nameOrOrdinal(t.menu);
    w.nameOrOrdinal(t.windowClass);
    w.string(t.caption);
    if (t.style & DS_SETFONT) {
        w.word(t.pointSize);
        w.word(t.weight);
        w.byte(t.italic ? 1 : 0);
        w.byte(t.charset);
        w.string(t.face);
    }
    for (const DialogItem& item : t.items) {
        w.alignDword();
        w.dword(item.helpId);
        w.dword(item.exStyle);
        w.dword(item.style);
        w.word(WORD(item.x));
        w.word(WORD(item.y));
        w.word(WORD(item.cx));
        w.word(WORD(item.cy));
        w.dword(item.id);
        NameOrOrdinal cls;
        cls.present = true;
        cls.name = item.className;
        for (const auto& p : kPredefined)
            if (item.className == p.name) {
                cls.ordinal = true;
                cls.id = p.ordinal;
            }
        w.nameOrOrdinal(cls);
        w.nameOrOrdinal(item.text);
        size_t extra = item.creationData.size() > 2 ? item.creationData.size() - 2 : 0;
        w.word(WORD(extra));
        if (extra)
            w.out().insert(w.out().end(), item.creationData.begin() + 2, item.creationData.end());
    }
    return std::move(w.out());
}

} // namespace dialogs
