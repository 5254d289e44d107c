// Dialog templates read into one form, whichever layout (DLGTEMPLATE or
// DLGTEMPLATEEX) they came in, and written back out for the dialogs the
// window system builds in code (message boxes).
#pragma once

#include "win/Dialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dialogs {

// A template's reference to a menu, a class or an image: a name, or an
// ordinal (0xFFFF followed by a number in the template).
struct NameOrOrdinal {
    bool present = false;
    bool ordinal = false;
    WORD id = 0;
    std::string name;

    // What the Windows calls take for it: the name, or MAKEINTRESOURCE(id).
    LPCSTR resource() const { return ordinal ? MAKEINTRESOURCE(id) : name.c_str(); }
};

struct DialogItem {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    std::string className;  // predefined classes by their names ("BUTTON"...)
    NameOrOrdinal text;
    // The creation data as Windows hands it to the control: the WORD count
    // followed by the bytes (empty when there are none).
    std::vector<uint8_t> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string caption;
    // With DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charset = 1;  // DEFAULT_CHARSET
    std::string face;
    std::vector<DialogItem> items;
};

// Reads a template of `size` bytes (SIZE_MAX for a template in memory whose
// size nobody knows). FALSE for a damaged one: a count of items the bytes do
// not hold, a string without its end, an unknown version.
bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate& out);

// The DLGTEMPLATEEX form of a template, DWORD-aligned as the calls want it.
std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& t);

// The predefined class of an ordinal in a template ("BUTTON" for 0x80...),
// empty for an unknown one.
const char* PredefinedClassName(WORD ordinal);

} // namespace dialogs
