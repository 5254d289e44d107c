// The registry: a tree of keys holding named, typed values, behind the Win32
// calls the program makes.
//
// One store per process, shared by every module (it lives in this library).
// It is kept in one UTF-8 text file, registry.txt, in the folder named by the
// environment variable OSTREL_REGISTRY_DIR, or else in
// $XDG_CONFIG_HOME/ostrel/registry (~/.config/ostrel/registry when
// XDG_CONFIG_HOME is unset). The file is read on the first call, and written
// when a handle through which something changed is closed or flushed, and
// at exit: a value set through a key that was then closed is on disk
// (unless saves are deferred, see RegistrySaveBatch). The file is replaced
// atomically, never rewritten in place, so a crash leaves the previous file
// whole. Another process that saved in the meantime does not lose its
// changes: a save rereads the file and applies only this process's changes
// on top of it. A file that cannot be read is reported on stderr, kept
// beside as registry.txt.corrupt, and the registry starts empty.
//
// The file, line by line (src/RegistryText.cpp has the full grammar):
//
//   # Ostrel registry 1
//   [HKEY_CURRENT_USER\Software\Ostrel\Settings]
//   @ = sz:"the default value"
//   "Title" = sz:"Café \"quoted\"\n"
//   "Count" = dword:42
//   "Limit" = qword:18446744073709551615
//   "Layout" = binary:00ff7f
//   "Path" = expand_sz:"%HOME%/data"
//   "Names" = multi_sz:"one\0two\0"
//   "Odd" = hex(0):
//
// Behaviour worth knowing:
// - Names of keys and values are case-insensitive (Unicode simple case
//   folding) and keep the case they were created with.
// - Subkeys enumerate in alphabetical order, compared case-insensitively, as
//   Windows enumerates them; values enumerate in the order they were created.
// - String data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) is stored with its
//   terminator: data set without one gets one, so sizes always count it.
// - Access masks and security attributes are accepted and not enforced.
// - HKEY_CLASSES_ROOT is a tree of its own, not a view of two others.
// - Volatile keys (REG_OPTION_VOLATILE) live until the process ends and are
//   never written to the file.
#pragma once

#include "base/Kernel.h"
#include "base/Types.h"

class CString;

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef DWORD ACCESS_MASK;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001

#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// -- opening and closing --------------------------------------------------
// Every call answers ERROR_SUCCESS or an error code; a handle that was never
// handed out or is closed gives ERROR_INVALID_HANDLE, a handle of a key that
// has been deleted gives ERROR_KEY_DELETED (except RegCloseKey, which closes
// it).
LSTATUS RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
// Creates the missing keys along the path; lpdwDisposition (may be null)
// receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                       REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                       LPDWORD lpdwDisposition);
LSTATUS RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LSTATUS RegCloseKey(HKEY hKey);
// Writes the file now if anything changed.
LSTATUS RegFlushKey(HKEY hKey);

// -- values ---------------------------------------------------------------
// A null or empty name is the key's default value. With lpData null the
// size is answered in *lpcbData; a buffer too small gives ERROR_MORE_DATA
// and the size needed.
LSTATUS RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData);
LSTATUS RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                      DWORD cbData);
LSTATUS RegDeleteValue(HKEY hKey, LPCSTR lpValueName);

// -- deleting keys --------------------------------------------------------
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some, as on
// NT); an empty name deletes hKey itself.
LSTATUS RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);
// Deletes the subkey and everything below it; with lpSubKey null, empties
// hKey of its subkeys and values and keeps hKey.
LSTATUS RegDeleteTree(HKEY hKey, LPCSTR lpSubKey);
// Deletes the subkey and everything below it.
LSTATUS SHDeleteKey(HKEY hKey, LPCSTR pszSubKey);

// -- enumeration ----------------------------------------------------------
// Name sizes are in characters: on input the buffer's size with room for
// the terminator, on output the name's length without it. A name that does
// not fit gives ERROR_MORE_DATA and its length; past the end gives
// ERROR_NO_MORE_ITEMS.
LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                     LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LSTATUS RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Counts and the longest lengths (names without terminators); keys have no
// class and no security descriptor here, so those answer empty and zero.
LSTATUS RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                        LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                        LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                        PFILETIME lpftLastWriteTime);

// -- batches of changes ---------------------------------------------------
// Each save syncs the file to the disk, which can take milliseconds; code
// that writes many values in a row, each through a key it opens and closes
// (a window layout, say), defers the saves and has one made at the end.
// Deferring nests; RegFlushKey and the exit still save.
void RegistryDeferSaving();
void RegistryResumeSaving();

class RegistrySaveBatch {
public:
    RegistrySaveBatch() { RegistryDeferSaving(); }
    ~RegistrySaveBatch() { RegistryResumeSaving(); }
    RegistrySaveBatch(const RegistrySaveBatch&) = delete;
    RegistrySaveBatch& operator=(const RegistrySaveBatch&) = delete;
};

// -- for tests and diagnostics --------------------------------------------
// The store in the file's format: everything, or the key hKey and below.
CString RegistryDumpText(HKEY hKey = nullptr);
// The file the store is kept in.
CString RegistryFilePath();
// Forgets everything not yet saved and reads the file again, from the folder
// the environment names now, as a new process would. Open handles stay valid
// for the keys that are still there.
void RegistryReloadForTesting();
// Called during a save after the first half of the new file is written and
// before the rest, so that a test can stop a process in the middle of a save.
void RegistrySetSaveHookForTesting(void (*hook)());
