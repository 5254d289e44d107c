#include "Script.h"
#include "Lexer.h"

#include <cctype>

namespace rc {

NameOrId NameOrId::ofName(const std::string& name)
{
    NameOrId n;
    n.isId = false;
    n.name = name;
    for (char& c : n.name)
        c = char(toupper(static_cast<unsigned char>(c)));
    return n;
}

void Bytes::nameOrOrdinal(const NameOrId& n, bool none)
{
    if (none) {
        word(0);
    } else if (n.isId) {
        word(0xFFFF);
        word(n.id);
    } else {
        wideString(utf8ToUtf16(n.name, Location{}));
    }
}

} // namespace rc
