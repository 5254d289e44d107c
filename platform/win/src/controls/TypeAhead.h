// Finding an item of a list by typing its beginning: the bytes of WM_CHAR
// gather into one prefix while they come within a second of each other.
#pragma once

#include "base/Types.h"

#include <string>

namespace controls {

class TypeAhead {
public:
    // Adds a byte typed at `time` (the message time). Answers whether the
    // prefix now ends with a whole character: the bytes of a character of
    // several bytes come in several messages, and the search waits for all.
    bool add(BYTE c, DWORD time)
    {
        if (time - m_typedAt > kPause)
            m_typed.clear();
        m_typedAt = time;
        m_typed += static_cast<char>(c);
        size_t lead = m_typed.size() - 1;
        while (lead > 0 && (static_cast<unsigned char>(m_typed[lead]) & 0xC0) == 0x80)
            --lead;
        auto first = static_cast<unsigned char>(m_typed[lead]);
        size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        return m_typed.size() - lead >= need;
    }
    const std::string& prefix() const { return m_typed; }

private:
    static constexpr DWORD kPause = 1000;
    std::string m_typed;
    DWORD m_typedAt = 0;
};

} // namespace controls
