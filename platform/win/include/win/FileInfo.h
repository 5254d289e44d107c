// SHGetFileInfo: what the shell tells of a file or folder: its icon (small
// or large, by the kind of file), its index in the system image lists, its
// display name, its type name and its attributes. The icons come from the
// desktop's Tango icon theme (16 and 32 pixels); a kind the theme lacks gets
// a plain sheet drawn here.
//
// Rules the callers count on:
//   - without SHGFI_USEFILEATTRIBUTES the path must exist (else 0); with
//     it only the name and dwFileAttributes count (FILE_ATTRIBUTE_DIRECTORY
//     for a folder), and the disk is not touched;
//   - the kind comes from the name's extension (case does not matter):
//     folders, text, SQL scripts, HTML, tables and databases (dbf, db, mdb,
//     accdb, sqlite, xls, xlsx, csv), images, archives, documents and
//     programs (an executable file or .exe/.sh); anything else is "File";
//   - SHGFI_ICON gives a new icon the caller destroys (DestroyIcon);
//     SHGFI_SYSICONINDEX answers the system image list (small with
//     SHGFI_SMALLICON, else large) and its index in iIcon; both lists hold
//     the same kinds at the same indexes; SHGFI_OPENICON an open folder;
//   - otherwise the answer is non-zero on success.
#pragma once

#include "base/Types.h"
#include "win/Gdi.h"
#include "win/ImageList.h"

#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000
#define SHGFI_ATTR_SPECIFIED 0x000020000
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
#define SHGFI_USEFILEATTRIBUTES 0x000000010

#define SFGAO_CANCOPY 0x00000001L
#define SFGAO_CANMOVE 0x00000002L
#define SFGAO_CANLINK 0x00000004L
#define SFGAO_CANRENAME 0x00000010L
#define SFGAO_CANDELETE 0x00000020L
#define SFGAO_LINK 0x00010000L
#define SFGAO_READONLY 0x00040000L
#define SFGAO_HIDDEN 0x00080000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L

struct SHFILEINFOA {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    char szDisplayName[MAX_PATH];
    char szTypeName[80];
};
typedef SHFILEINFOA SHFILEINFO;

DWORD_PTR SHGetFileInfo(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFO* psfi, UINT cbFileInfo, UINT uFlags);
