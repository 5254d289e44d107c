// CKitRegistry: the one way the toolkit keeps state between runs.
//
// Workspace, bars, menus, keyboard, mouse and user tools all store through
// this class. It wraps one open key (the "current key") and offers typed
// reads and writes; objects and collections are stored as REG_BINARY holding
// what the framework's archive writes for them.
//
// Rules:
// - Every path loses one trailing backslash; "" is the current key itself.
// - Open and CreateKey open relative to the current key and make the opened
//   key current; on failure the previous current key stays.
// - A read-only object opens keys with KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS
//   | KEY_NOTIFY and refuses every write, create and delete with FALSE
//   without touching the registry.
// - Every operation records the registry's result code (GetLastResult);
//   none throws. A stored value that is missing, shorter or longer than its
//   kind needs, of another registry type, or whose archive is damaged is
//   refused with FALSE and leaves the target as it was (collections are
//   read into a copy first).
#pragma once

#include "base/Archive.h"
#include "base/Array.h"
#include "base/Geometry.h"
#include "base/List.h"
#include "base/Object.h"
#include "base/Registry.h"
#include "base/String.h"

class CKitRegistry : public CObject {
    DECLARE_DYNCREATE(CKitRegistry)
public:
    CKitRegistry();
    CKitRegistry(BOOL bAdmin, BOOL bReadOnly);
    ~CKitRegistry() override;
    CKitRegistry(const CKitRegistry&) = delete;
    CKitRegistry& operator=(const CKitRegistry&) = delete;

    virtual BOOL ReadValues(CStringArray& names);
    virtual BOOL VerifyKey(LPCTSTR pszPath);
    virtual BOOL VerifyValue(LPCTSTR pszName);
    virtual BOOL CreateKey(LPCTSTR pszPath);
    virtual BOOL Open(LPCTSTR pszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR pszName);
    virtual BOOL DeleteKey(LPCTSTR pszPath, BOOL bAdmin = FALSE);

    virtual BOOL Write(LPCTSTR pszName, CObject* pObj);
    virtual BOOL Write(LPCTSTR pszName, CObject& obj);
    virtual BOOL Write(LPCTSTR pszName, CStringList& list);
    virtual BOOL Write(LPCTSTR pszName, LPBYTE pData, UINT nSize);
    virtual BOOL Write(LPCTSTR pszName, LPPOINT pPoint);
    virtual BOOL Write(LPCTSTR pszName, CRect& rect);
    virtual BOOL Write(LPCTSTR pszName, CWordArray& array);
    virtual BOOL Write(LPCTSTR pszName, CByteArray& array);
    virtual BOOL Write(LPCTSTR pszName, CDWordArray& array);
    virtual BOOL Write(LPCTSTR pszName, CStringArray& array);
    virtual BOOL Write(LPCTSTR pszName, CObList& list);
    virtual BOOL Write(LPCTSTR pszName, LPCTSTR pszText);
    virtual BOOL Write(LPCTSTR pszName, DWORD dwValue);
    virtual BOOL Write(LPCTSTR pszName, int nValue);

    // Recreates an object from its stored class; null on failure.
    virtual BOOL Read(LPCTSTR pszName, CObject*& pObj);
    virtual BOOL Read(LPCTSTR pszName, CObject& obj);
    // Deletes the list's objects first, then reads the stored ones.
    virtual BOOL Read(LPCTSTR pszName, CObList& list);
    // A new buffer the caller frees with delete[]; null and 0 on failure.
    virtual BOOL Read(LPCTSTR pszName, BYTE** ppData, UINT* pnSize);
    virtual BOOL Read(LPCTSTR pszName, CRect& rect);
    // Fills *pPoint; a null pointer gets a new POINT the caller deletes.
    virtual BOOL Read(LPCTSTR pszName, LPPOINT& pPoint);
    virtual BOOL Read(LPCTSTR pszName, CByteArray& array);
    virtual BOOL Read(LPCTSTR pszName, CWordArray& array);
    virtual BOOL Read(LPCTSTR pszName, CDWordArray& array);
    virtual BOOL Read(LPCTSTR pszName, CStringArray& array);
    virtual BOOL Read(LPCTSTR pszName, CStringList& list);
    // A missing value empties the string and fails; an empty one succeeds.
    virtual BOOL Read(LPCTSTR pszName, CString& text);
    virtual BOOL Read(LPCTSTR pszName, DWORD& dwValue);
    virtual BOOL Read(LPCTSTR pszName, int& nValue);
    virtual BOOL ReadKeys(CStringArray& names);

    LONG GetLastResult() const { return m_nLastResult; }
    DWORD GetLastType() const { return m_dwLastType; }
    DWORD GetLastSize() const { return m_dwLastSize; }
    HKEY GetCurrentKey() const { return m_hCurrentKey; }
    BOOL IsAdmin() const { return m_bAdmin; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    const CString& GetPath() const { return m_strPath; }

    // Set by CKitRegistryHolder::Create.
    void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
    void SetAdmin(BOOL bAdmin);
    void SetUserWord(DWORD dw) { m_dwUser = dw; }

private:
    HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM Access() const;
    BOOL WriteArchived(LPCTSTR pszName, void (*store)(CArchive&, void*), void* pTarget);
    BOOL ReadArchived(LPCTSTR pszName, void (*load)(CArchive&, void*), void* pTarget);
    // The value's bytes when it exists with one of the types asked for.
    BOOL ReadRaw(LPCTSTR pszName, CByteArray& bytes, DWORD dwType1, DWORD dwType2 = REG_NONE);
    template <class T> BOOL ReadSerialized(LPCTSTR pszName, T& target);

    LONG m_nLastResult = 0;
    DWORD m_dwLastType = 0;
    DWORD m_dwLastSize = 0;
    HKEY m_hCurrentKey;           // the root, or a key this object opened
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;
    DWORD m_dwUser = 0;
};

// Owns one CKitRegistry for one registry task, created on demand and deleted
// with the holder.
class CKitRegistryHolder {
public:
    CKitRegistryHolder() = default;
    ~CKitRegistryHolder() { delete m_pRegistry; }
    CKitRegistryHolder(const CKitRegistryHolder&) = delete;
    CKitRegistryHolder& operator=(const CKitRegistryHolder&) = delete;

    // The existing object, or a new one with these flags (the flags of a
    // second call are ignored).
    CKitRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    CKitRegistry* m_pRegistry = nullptr;
};

// The key path of a toolkit component: pszProfilePath when given and not
// empty, else "SOFTWARE\<registry key>\<profile>\<pszBase>\" from the
// application's registry key and profile name.
CString KitBuildRegPath(LPCTSTR pszBase, LPCTSTR pszProfilePath);
