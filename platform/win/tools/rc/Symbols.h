// The names every resource script may use without including a header: the
// window, dialog and control styles, the virtual keys, the dialog command
// ids, the menu item types and states, the languages, and the class names of
// the standard and common controls. Their values are the documented Windows
// values, the same as the platform headers of platform/win define.
#pragma once

#include <cstdint>
#include <vector>

namespace rc {

struct StandardSymbol {
    const char* name;
    uint32_t value;
    const char* text;  // for names that stand for a string or an expression
};

const std::vector<StandardSymbol>& standardSymbols();

} // namespace rc
