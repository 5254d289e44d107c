// Small free functions the whole program shares: string-table texts,
// identifiers made from object names, schema-qualified names, capability
// tests on a driver's masks and copies of server registry entries.
//
// Rules:
// - Strings come from the current resource module (the language library
//   when one is loaded); a missing entry is an empty text, never an error.
// - A qualified name splits at its first "."; the object part may hold
//   further dots.
#pragma once

#include "base/String.h"
#include "mfc/Mfc.h"
#include "shell/ServerEntry.h"

// The string-table entry id, or an empty text when there is none.
CString LoadResString(UINT id);

// The text with each of - space # / . ! @ $ % * & + [ ] replaced by "_".
CString MakeIdentifier(const CString& text);

// TRUE when the name holds a "." anywhere.
BOOL IsQualifiedName(const CString& name);

// part non-zero: the text before the first "." (empty without one);
// part 0: the text after it (the whole name without one).
CString GetQualifiedNamePart(const CString& name, int part);

// The bitwise AND of a capability mask and one of its bits.
inline DWORD HasCapability(DWORD mask, DWORD bit) { return mask & bit; }

// Whether servers of the engine have a login (user and password); folders
// and files of tables (Xbase, SQLite) have none.
BOOL EngineHasLogin(int engineType);

// A copy of the registry entry at index; an empty entry when out of range.
DBServerEntry GetServerEntry(const CArray<DBServerEntry>& servers, int index);

// Capability bits tested by the shell. First mask:
enum : DWORD {
    kCapSchemas = 0x2,
    kCapTables = 0x4,
    kCapViews = 0x8,
    kCapFunctions = 0x10,
    kCapUserTypes = 0x20,
    kCapDomains = 0x40,
    kCapSequences = 0x80,
    kCapLanguages = 0x1000,
    kCapUsers = 0x2000,
    kCapGroups = 0x4000,
    kCapOperators = 0x100000,
    kCapAggregates = 0x200000,
    kCapQueries = 0x800000,
};
// Second mask:
enum : DWORD {
    kCap2RenameTable = 0x1000,
    kCap2DatabaseTools = 0x80000,
    kCap2AddColumn = 0x200000,
};

// Replaces the text of every quoted literal that follows a PASSWORD keyword
// (any case) with asterisks, so a statement can be logged without its
// secret: ALTER USER x PASSWORD 'pw' becomes ALTER USER x PASSWORD '****'.
CString MaskPasswordLiterals(const CString& line);
