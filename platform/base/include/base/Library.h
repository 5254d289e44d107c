// Modules and dynamic libraries over the system's dynamic loader.
//
// A module handle (HMODULE, HINSTANCE) is the load address of the module: the
// main program, a shared library or a plug-in. GetModuleHandle(nullptr) is
// the main program; ModuleFromAddress(p) is the module that holds address p,
// so that code can find its own module with OSTREL_THIS_MODULE().
//
// LoadLibrary opens a module with RTLD_NOW | RTLD_LOCAL: nothing a plug-in
// defines becomes visible to another module except what is asked for by name
// through GetProcAddress. A bare file name is looked for in the program
// folder first (without case, as NativePath finds files), then in the folder
// of this library (where the program's libraries and plug-ins live), then
// through the loader's own search. A name without extension gets ".so"; "NAME.DLL" also
// finds "NAME.so". GetProcAddress answers only what the module itself
// defines, never a symbol of a library it links; it also takes an ordinal,
// MAKEINTRESOURCE(n): the module lists its ordinals in a table it exports
// under the name "OstrelOrdinals" (see ORDINAL_EXPORT_TABLE).
//
// FreeLibrary drops one reference taken by LoadLibrary; when the module is
// really unloaded, its string tables are unregistered with it. Failures set
// ERROR_MOD_NOT_FOUND or ERROR_PROC_NOT_FOUND, and GetLoaderErrorText tells
// the loader's reason.
#pragma once

#include "base/Types.h"

class CString;

typedef INT_PTR (*FARPROC)();

HMODULE LoadLibrary(LPCSTR lpLibFileName);
// The flags change nothing: a module's resources are registered by its own
// initialisers, so even a module loaded "as data" runs them.
HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
BOOL FreeLibrary(HMODULE hLibModule);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
HMODULE GetModuleHandle(LPCSTR lpModuleName);
// The module's full path (null: the program). A buffer too small gets the
// path cut to it, the answer nSize and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

HMODULE ModuleFromAddress(const void* address);

// The folder of the main program, without a trailing separator.
CString GetProgramFolder();

// The text of the loader's last error, for messages ("" when none).
const char* GetLoaderErrorText();

extern "C" void* __dso_handle;
#define OSTREL_THIS_MODULE() ::ModuleFromAddress(&__dso_handle)

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

// An ordinal table entry: GetProcAddress(h, MAKEINTRESOURCE(ordinal)).
struct OrdinalExport {
    WORD ordinal;
    FARPROC proc;
};
// -- the system's modules ---------------------------------------------------
// Callers look some calls up at run time in the system's modules
// (GetProcAddress(LoadLibrary("USER32.DLL"), "UpdateLayeredWindow")). The
// platform library that carries those calls registers them under the
// module's name: LoadLibrary and GetModuleHandle then answer the
// registering library's handle for that name (any case, with or without
// ".DLL"), GetProcAddress on that handle finds the registered names, and
// FreeLibrary of it changes nothing. A name nobody registered is not found.
struct SystemExport {
    const char* name;
    FARPROC proc;
};
// `exports` ends with {nullptr, nullptr} and must outlive the program.
void RegisterSystemModule(LPCSTR lpModuleName, HMODULE hModule, const SystemExport* exports);

// Declares the module's ordinal table; the list ends with {0, nullptr}.
#define ORDINAL_EXPORT_TABLE extern "C" __attribute__((visibility("default"))) const OrdinalExport OstrelOrdinals[]
