// String resources: each module registers the string table of its resources,
// and LoadString finds a string by id. The resource module set by
// SetResourceModule (a language module) is searched first, then the module
// asked for, then every other module, so that a translated string wins.
#pragma once

#include "base/Types.h"

#include <cstddef>

class CString;

struct StringTableEntry {
    UINT id;
    const char* text;
};

// Adds the table of the module `hModule` (the handle of the module, as
// GetModuleHandle answers it for an address inside the module). The entries
// must outlive the registration; a module registers once per table.
void RegisterStringTable(HINSTANCE hModule, const StringTableEntry* entries, size_t count);
void UnregisterStringTables(HINSTANCE hModule);

// The module searched first for every resource, or null.
void SetResourceModule(HINSTANCE hModule);
HINSTANCE GetResourceModule();

// The string with this id from any registered table, resource module first.
BOOL LoadStringResource(UINT nID, CString& out);
// The string with this id from the given module's tables only.
BOOL LoadStringResourceFrom(HINSTANCE hModule, UINT nID, CString& out);

// The Windows call: copies at most nBufferMax-1 bytes and a terminator;
// returns the bytes copied, 0 when the id is unknown.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);
