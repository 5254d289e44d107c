// The kernel calls the program makes: files and folders by name, the
// environment, clocks, the system's identity, and the error texts.
//
// Every path given to these calls goes through NativePath (base/Path.h), so
// the program's backslash paths name Linux files; paths handed back are
// Linux paths. Calls that fill a caller's buffer follow the Windows
// conventions: on success they answer the length without the terminator;
// when the buffer is too small, the size needed with the terminator.
// Failures answer FALSE, 0 or the documented sentinel and set the error that
// GetLastError answers.
#pragma once

#include "base/Locale.h"  // MAKELANGID for FormatMessage
#include "base/Time.h"  // FILETIME
#include "base/Types.h"

#include <cstdarg>

// -- records shared with other parts of the platform ------------------------
// Each is guarded so that whichever header defines it first wins
// (base/File.h defines the attributes too).
#ifndef OSTREL_LARGE_INTEGER_DEFINED
#define OSTREL_LARGE_INTEGER_DEFINED
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;
union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    };
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;
#endif

#ifndef OSTREL_SECURITY_ATTRIBUTES_DEFINED
#define OSTREL_SECURITY_ATTRIBUTES_DEFINED
// Accepted everywhere, honoured nowhere: Linux permissions come from the umask.
struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* PSECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#endif

#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001
#endif
#ifndef FILE_ATTRIBUTE_HIDDEN
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#endif
#ifndef FILE_ATTRIBUTE_SYSTEM
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#endif
#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#endif
#ifndef FILE_ATTRIBUTE_ARCHIVE
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#endif
#ifndef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#endif
#ifndef FILE_ATTRIBUTE_TEMPORARY
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#endif
#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#endif

// Error codes these calls set beyond those of base/Types.h.
#ifndef ERROR_NOT_SAME_DEVICE
#define ERROR_NOT_SAME_DEVICE 17L
#endif
#ifndef ERROR_GEN_FAILURE
#define ERROR_GEN_FAILURE 31L
#endif
#ifndef ERROR_BUFFER_OVERFLOW
#define ERROR_BUFFER_OVERFLOW 111L
#endif
#ifndef ERROR_ENVVAR_NOT_FOUND
#define ERROR_ENVVAR_NOT_FOUND 203L
#endif
#ifndef ERROR_DIRECTORY
#define ERROR_DIRECTORY 267L
#endif
#ifndef ERROR_MR_MID_NOT_FOUND
#define ERROR_MR_MID_NOT_FOUND 317L
#endif

// -- files and folders -----------------------------------------------------
// The system's temporary folder ($TMPDIR, else /tmp), with a trailing '/'.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
// "<path>/<first three characters of prefix><hex number>.TMP". With uUnique
// zero the number is chosen so that the file is new, and the file is
// created empty; otherwise the name is only made up from uUnique. Answers
// the number used, 0 on failure. The buffer must hold MAX_PATH characters.
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// DIRECTORY for a folder, READONLY when the owner may not write, HIDDEN for
// a name starting with '.', NORMAL when none applies.
DWORD GetFileAttributes(LPCSTR lpFileName);
// READONLY takes away every write permission, its absence gives the owner
// write permission back; the other attributes cannot be set on Linux and
// are ignored.
BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes);

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectory(LPCSTR lpPathName);
// Refuses a read-only file (ERROR_ACCESS_DENIED), as Windows does.
BOOL DeleteFile(LPCSTR lpFileName);
// Copies the contents, the permissions and the time of last change.
BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008
// Fails when the target exists (ERROR_ALREADY_EXISTS); moves a file to
// another file system by copying it.
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);
// The absolute path, with "." and ".." resolved by the name alone;
// *lpFilePart (when asked for) points at the last component in lpBuffer.
DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
// Finds a file in the folders of lpPath (separated by ';'), or, with lpPath
// null, in the program folder, the current folder and the folders of PATH.
// lpExtension (".ext") is added to a name that has no extension.
DWORD SearchPath(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                 LPSTR* lpFilePart);
// There is no Windows folder: both answer the program folder, which exists.
UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize);

// -- the environment -------------------------------------------------------
DWORD GetEnvironmentVariable(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);
// A null value removes the variable.
BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue);
// Replaces each %NAME% by the variable's value; unknown names stay as they
// are. Answers the size needed with the terminator (nothing is written when
// it exceeds nSize), 0 on failure.
DWORD ExpandEnvironmentStrings(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize);

// -- clocks ----------------------------------------------------------------
// Milliseconds of a monotonic clock; GetTickCount wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Replaces the clock behind GetTickCount/GetTickCount64 (null: the system's
// monotonic clock again), so that whoever stops time for tests stops it for
// every reader.
void SetTickSource(DWORD64 (*source)());
// The system's monotonic clock in nanoseconds; never replaced.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
void Sleep(DWORD dwMilliseconds);

// a * b / c in 64 bits, rounded to the nearest integer, halves away from
// zero; -1 when c is zero or the result does not fit an int.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// -- the system ------------------------------------------------------------
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 1

struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
typedef OSVERSIONINFO* POSVERSIONINFO;
typedef OSVERSIONINFO* LPOSVERSIONINFO;

struct OSVERSIONINFOEX {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
typedef OSVERSIONINFOEX* POSVERSIONINFOEX;
typedef OSVERSIONINFOEX* LPOSVERSIONINFOEX;

// Answers a current NT (10.0), whichever record dwOSVersionInfoSize names;
// any other size fails with ERROR_INSUFFICIENT_BUFFER.
BOOL GetVersionEx(LPOSVERSIONINFO lpVersionInformation);
BOOL GetVersionEx(LPOSVERSIONINFOEX lpVersionInformation);
// Major version in the low byte, minor in the next, build in the high word.
DWORD GetVersion();

// *pcbBuffer: the buffer's size in, the characters copied with the
// terminator out (or the size needed, with ERROR_INSUFFICIENT_BUFFER).
BOOL GetUserName(LPSTR lpBuffer, LPDWORD pcbBuffer);
#define MAX_COMPUTERNAME_LENGTH 15
// The host name as Windows gives a computer name: up to the first dot, in
// capitals, at most MAX_COMPUTERNAME_LENGTH characters. *lpnSize: the
// buffer's size in, the characters copied without the terminator out (or the
// size needed with it, and ERROR_BUFFER_OVERFLOW).
BOOL GetComputerName(LPSTR lpBuffer, LPDWORD lpnSize);

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
// The program's arguments as one line, quoted the way Windows splits them.
LPSTR GetCommandLine();

// -- sockets start-up ------------------------------------------------------
// Linux sockets need no start-up: these only answer success. gethostname is
// the system's own (<unistd.h>).
#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
};
typedef WSADATA* LPWSADATA;
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
// The error of the last failing socket call: errno.
int WSAGetLastError();

// -- diagnostics -----------------------------------------------------------
// Written to stderr when the environment variable OSTREL_DEBUG is set.
void OutputDebugString(LPCSTR lpOutputString);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// FORMAT_MESSAGE_FROM_SYSTEM only: the English text of an error code of
// base/Types.h or of this header, ending in "\r\n" as the system's texts do.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is really a LPSTR* that
// receives a buffer to release with LocalFree. Answers the characters
// written without the terminator; 0 with ERROR_MR_MID_NOT_FOUND for an
// unknown code, ERROR_INSUFFICIENT_BUFFER when the text does not fit.
DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                    DWORD nSize, va_list* Arguments);

// Local memory, for the buffers FormatMessage allocates.
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// Answers null on success, as Windows does.
HLOCAL LocalFree(HLOCAL hMem);
