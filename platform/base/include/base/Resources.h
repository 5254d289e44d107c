// Resources: the typed, named blocks of data a module carries (menus, dialog
// templates, images, accelerator tables, toolbars, raw data...).
//
// A module's resources are tables compiled from its resource script by the
// resource compiler; the generated code registers them when the module is
// loaded and removes them when it is unloaded. A resource is found by its
// type and its name, either of which is an id (MAKEINTRESOURCE(n)) or a
// string compared without case ("#123" is the id 123, as on Windows), and by
// its language when a module holds it in several.
//
// Where to look: the resource module set with SetResourceModule (a language
// module loaded at run time, base/StringTable.h) comes first for every
// resource it holds; then the module asked for. A null module is the program.
//
// The handles are those of Windows: FindResource answers an HRSRC that names
// the resource, LoadResource an HGLOBAL whose LockResource is the first byte
// of the data. The data lives in the module's read-only memory: it is never
// copied, never freed, and stays valid until the module is unloaded.
#pragma once

#include "base/Types.h"

// -- the standard types ------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINCLUDE MAKEINTRESOURCE(17)
#define RT_PLUGPLAY MAKEINTRESOURCE(19)
#define RT_VXD MAKEINTRESOURCE(20)
#define RT_ANICURSOR MAKEINTRESOURCE(21)
#define RT_ANIICON MAKEINTRESOURCE(22)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)
// The toolbar resource of the application framework: WORD version (1),
// image width, image height, item count, then one command id per item
// (0 for a separator).
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#ifndef LANG_NEUTRAL
#define LANG_NEUTRAL 0x00
#endif
#ifndef SUBLANG_NEUTRAL
#define SUBLANG_NEUTRAL 0x00
#endif

// -- registration (the resource compiler's generated code calls these) -------
// One resource of a module. type and name are ids (MAKEINTRESOURCE) or
// strings; a string name is compared without case. The data must outlive
// the registration.
struct ResourceEntry {
    LPCSTR type;
    LPCSTR name;
    WORD language;
    const void* data;
    DWORD size;
};

// Adds a table of the module's resources. A module may register several
// tables; a resource listed twice (same type, name and language) is found
// in the table registered first.
void RegisterResources(HMODULE hModule, const ResourceEntry* entries, size_t count);
// Removes one table (entries) of the module, or all of its tables (null).
void UnregisterResources(HMODULE hModule, const ResourceEntry* entries = nullptr);

// -- the Windows calls -------------------------------------------------------
// The language is chosen as Windows chooses it: the thread's language, the
// user's, neutral, the same primary language, US English, then any.
// Failures answer null with ERROR_RESOURCE_TYPE_NOT_FOUND,
// ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_RESOURCE_LANG_NOT_FOUND.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// Exactly the language asked for; LANG_NEUTRAL (0) takes the choice above.
HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Resources are never freed: answers FALSE, as Windows does.
BOOL FreeResource(HGLOBAL hResData);

// The module whose table holds the resource (the resource module, or the
// one asked for); null when neither holds it.
HMODULE GetResourceOwner(HRSRC hResInfo);
// The module that FindResource would take the resource from (the resource
// module, else hModule, null meaning the program), or null when none holds
// it: for loaders that must remember where a resource came from.
HMODULE FindResourceModule(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);

// Enumeration over one module's own tables (the resource module is not
// mixed in). The callbacks answer FALSE to stop; the call then answers
// FALSE too. Names and types are handed over as MAKEINTRESOURCE ids or
// upper-case strings valid during the call.
typedef BOOL(CALLBACK* ENUMRESTYPEPROC)(HMODULE hModule, LPSTR lpType, LONG_PTR lParam);
typedef BOOL(CALLBACK* ENUMRESNAMEPROC)(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR lParam);
typedef BOOL(CALLBACK* ENUMRESLANGPROC)(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage,
                                        LONG_PTR lParam);
BOOL EnumResourceTypes(HMODULE hModule, ENUMRESTYPEPROC lpEnumFunc, LONG_PTR lParam);
BOOL EnumResourceNames(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROC lpEnumFunc, LONG_PTR lParam);
BOOL EnumResourceLanguages(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, ENUMRESLANGPROC lpEnumFunc,
                           LONG_PTR lParam);

#ifndef ERROR_RESOURCE_LANG_NOT_FOUND
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#endif
#ifndef ERROR_RESOURCE_ENUM_USER_STOP
#define ERROR_RESOURCE_ENUM_USER_STOP 15106L
#endif
