// The shell calls the program uses: opening a document or a web address
// with the desktop's application for it, and choosing a folder.
//
// ShellExecute opens only what is safe to open: http, https and mailto
// addresses, file addresses and paths of existing files and folders (not
// programs: an executable file or a desktop entry is refused). It hands the
// target to xdg-open as one argument of an argument vector; no shell ever
// reads it. Verbs other than "open" (or none) have no handler here.
#pragma once

#include "base/Registry.h"
#include "base/Types.h"
#include "win/Messages.h"

// -- ShellExecute -------------------------------------------------------------
// The small answers of a failed ShellExecute (success answers more than 32).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

// lpParameters and nShowCmd have nothing to act on: no program is started
// with arguments, and the desktop places its windows itself.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_CLASSNAME 0x00000001
#define SEE_MASK_CLASSKEY 0x00000003
#define SEE_MASK_IDLIST 0x00000004
#define SEE_MASK_INVOKEIDLIST 0x0000000C
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_CONNECTNETDRV 0x00000080
#define SEE_MASK_NOASYNC 0x00000100
#define SEE_MASK_FLAG_DDEWAIT SEE_MASK_NOASYNC
#define SEE_MASK_DOENVSUBST 0x00000200
#define SEE_MASK_FLAG_NO_UI 0x00000400
#define SEE_MASK_UNICODE 0x00004000
#define SEE_MASK_NO_CONSOLE 0x00008000
#define SEE_MASK_NOZONECHECKS 0x00800000

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;  // out: ShellExecute's answer
    void* lpIDList;      // with SEE_MASK_IDLIST: the folder or file to open
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;  // always null: the desktop's application is not ours to wait for
};
typedef SHELLEXECUTEINFOA SHELLEXECUTEINFO;
typedef SHELLEXECUTEINFOA* LPSHELLEXECUTEINFOA;
typedef SHELLEXECUTEINFOA* LPSHELLEXECUTEINFO;
// FALSE with GetLastError (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_NO_ASSOCIATION...) and hInstApp set as ShellExecute answers.
BOOL ShellExecuteEx(LPSHELLEXECUTEINFOA pExecInfo);

#ifndef ERROR_NO_ASSOCIATION
#define ERROR_NO_ASSOCIATION 1155L
#endif

// -- item lists and the shell's memory ------------------------------------------
// An item list names a file-system object: here one SHITEMID holding the
// path, then the terminating zero cb, all in one block of the shell's
// allocator.
#pragma pack(push, 1)
struct SHITEMID {
    USHORT cb;  // the size of the item, cb included
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

void* CoTaskMemAlloc(SIZE_T cb);
void* CoTaskMemRealloc(void* pv, SIZE_T cb);
void CoTaskMemFree(void* pv);

// The shell's allocator in its COM shape (the methods in their interface
// order); SHGetMalloc answers one shared object, which Release leaves in
// place.
struct IMalloc {
    virtual HRESULT QueryInterface(const void* riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual void* Alloc(SIZE_T cb) = 0;
    virtual void* Realloc(void* pv, SIZE_T cb) = 0;
    virtual void Free(void* pv) = 0;
    virtual SIZE_T GetSize(void* pv) = 0;
    virtual int DidAlloc(void* pv) = 0;
    virtual void HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;
HRESULT SHGetMalloc(IMalloc** ppMalloc);

// The item list of an existing path (null when there is no such object).
PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR pszPath);
void ILFree(LPITEMIDLIST pidl);
// Copies the path (MAX_PATH bytes at most) into pszPath.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath);

// -- choosing a folder ----------------------------------------------------------
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFOA {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;  // the top the user may go to (null: "/")
    LPSTR pszDisplayName;        // MAX_PATH bytes: the chosen folder's name
    LPCSTR lpszTitle;            // the text above the folders
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;  // the callback's lpData
    int iImage;
};
typedef BROWSEINFOA BROWSEINFO;
typedef BROWSEINFOA* LPBROWSEINFOA;
typedef BROWSEINFOA* LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_BROWSEINCLUDEURLS 0x00000080
#define BIF_UAHINT 0x00000100
#define BIF_NONEWFOLDERBUTTON 0x00000200
#define BIF_NOTRANSLATETARGETS 0x00000400
#define BIF_BROWSEFORCOMPUTER 0x00001000
#define BIF_BROWSEFORPRINTER 0x00002000
#define BIF_BROWSEINCLUDEFILES 0x00004000
#define BIF_SHAREABLE 0x00008000

// To the callback: the dialog is ready (lParam 0); the selection changed
// (lParam the item list of the folder); a typed name is no folder (lParam
// the text; answer non-zero to keep the dialog open).
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILED 3
#define BFFM_IUNKNOWN 5
// To the dialog, from the callback. BFFM_SETSELECTION: wParam TRUE with a
// path in lParam, FALSE with an item list.
#define BFFM_SETSTATUSTEXT (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTION (WM_USER + 102)
#define BFFM_SETOKTEXT (WM_USER + 105)
#define BFFM_SETEXPANDED (WM_USER + 106)

// The folder chosen (free it with ILFree or CoTaskMemFree), null on Cancel.
// The list shows the folders from the root down to the one being looked at
// and that one's subfolders; double-click or Enter goes into a folder.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOA lpbi);
