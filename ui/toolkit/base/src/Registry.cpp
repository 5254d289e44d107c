#include "kit/Registry.h"

#include "base/Exception.h"
#include "base/MemFile.h"
#include "mfc/Mfc.h"

#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CKitRegistry, CObject)

namespace {

// Query value, enumerate subkeys, notify: what a read-only object may do.
constexpr REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
// Longest key or value name the enumerations hand back, without the terminator.
constexpr DWORD kMaxNameLength = 1023;
constexpr UINT kArchiveGrowBytes = 1024;
constexpr int kArchiveBufferSize = 4096;

bool IsRootKey(HKEY hKey)
{
    return hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT ||
           hKey == HKEY_USERS;
}

// The path without one trailing backslash.
CString TrimPath(LPCTSTR pszPath)
{
    CString path(pszPath ? pszPath : "");
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '\\')
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

CKitRegistry::CKitRegistry() : m_hCurrentKey(HKEY_CURRENT_USER) {}

CKitRegistry::CKitRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_hCurrentKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bAdmin(bAdmin), m_bReadOnly(bReadOnly)
{
}

CKitRegistry::~CKitRegistry() { Close(); }

void CKitRegistry::SetAdmin(BOOL bAdmin)
{
    m_bAdmin = bAdmin;
    if (IsRootKey(m_hCurrentKey))
        m_hCurrentKey = Root();
}

REGSAM CKitRegistry::Access() const { return m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS; }

// -- keys -------------------------------------------------------------------

BOOL CKitRegistry::VerifyKey(LPCTSTR pszPath)
{
    HKEY hKey = nullptr;
    m_nLastResult = RegOpenKeyEx(m_hCurrentKey, TrimPath(pszPath), 0, Access(), &hKey);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hKey);
    return TRUE;
}

BOOL CKitRegistry::VerifyValue(LPCTSTR pszName)
{
    m_nLastResult = RegQueryValueEx(m_hCurrentKey, pszName, nullptr, &m_dwLastType, nullptr, &m_dwLastSize);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::CreateKey(LPCTSTR pszPath)
{
    if (m_bReadOnly)
        return FALSE;
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    m_nLastResult = RegCreateKeyEx(m_hCurrentKey, TrimPath(pszPath), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    Close();
    m_hCurrentKey = hKey;
    m_strPath = pszPath;
    return TRUE;
}

BOOL CKitRegistry::Open(LPCTSTR pszPath)
{
    HKEY hKey = nullptr;
    m_nLastResult = RegOpenKeyEx(m_hCurrentKey, TrimPath(pszPath), 0, Access(), &hKey);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    Close();
    m_hCurrentKey = hKey;
    m_strPath = pszPath;
    return TRUE;
}

void CKitRegistry::Close()
{
    if (m_hCurrentKey && !IsRootKey(m_hCurrentKey))
        m_nLastResult = RegCloseKey(m_hCurrentKey);
    // The operations after a Close work on the root again.
    m_hCurrentKey = Root();
}

BOOL CKitRegistry::DeleteValue(LPCTSTR pszName)
{
    if (m_bReadOnly)
        return FALSE;
    m_nLastResult = RegDeleteValue(m_hCurrentKey, pszName);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::DeleteKey(LPCTSTR pszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    const HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const CString path = TrimPath(pszPath);
    HKEY hKey = nullptr;
    m_nLastResult = RegOpenKeyEx(hRoot, path, 0, KEY_ALL_ACCESS, &hKey);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    for (;;) {
        DWORD nSubKeys = 0, nLongest = 0;
        m_nLastResult = RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &nSubKeys, &nLongest, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
        if (m_nLastResult != ERROR_SUCCESS) {
            RegCloseKey(hKey);
            return FALSE;
        }
        if (nSubKeys == 0)
            break;
        CString name;
        DWORD cch = nLongest + 1;
        m_nLastResult = RegEnumKeyEx(hKey, 0, name.GetBuffer(int(cch)), &cch, nullptr, nullptr, nullptr, nullptr);
        name.ReleaseBuffer(m_nLastResult == ERROR_SUCCESS ? int(cch) : 0);
        // Through the virtual table, so that an override deletes the children too.
        if (m_nLastResult != ERROR_SUCCESS || !DeleteKey(path + "\\" + name, bAdmin)) {
            RegCloseKey(hKey);
            return FALSE;
        }
    }
    RegCloseKey(hKey);
    m_nLastResult = RegDeleteKey(hRoot, path);
    return m_nLastResult == ERROR_SUCCESS;
}

// -- enumeration ------------------------------------------------------------

BOOL CKitRegistry::ReadValues(CStringArray& names)
{
    for (DWORD i = 0;; ++i) {
        char buffer[kMaxNameLength + 1];
        DWORD cch = sizeof buffer;
        m_nLastResult = RegEnumValue(m_hCurrentKey, i, buffer, &cch, nullptr, nullptr, nullptr, nullptr);
        if (m_nLastResult != ERROR_SUCCESS)
            return i > 0;
        names.Add(CString(buffer, int(cch)));
    }
}

BOOL CKitRegistry::ReadKeys(CStringArray& names)
{
    for (DWORD i = 0;; ++i) {
        char buffer[kMaxNameLength + 1];
        DWORD cch = sizeof buffer;
        m_nLastResult = RegEnumKeyEx(m_hCurrentKey, i, buffer, &cch, nullptr, nullptr, nullptr, nullptr);
        // No subkeys, or an error on the first call: nothing was read.
        if (m_nLastResult != ERROR_SUCCESS)
            return i > 0;
        names.Add(CString(buffer, int(cch)));
    }
}

// -- plain values -----------------------------------------------------------

BOOL CKitRegistry::Write(LPCTSTR pszName, LPBYTE pData, UINT nSize)
{
    if (m_bReadOnly)
        return FALSE;
    m_dwLastType = REG_BINARY;
    m_dwLastSize = nSize;
    m_nLastResult = RegSetValueEx(m_hCurrentKey, pszName, 0, REG_BINARY, pData, nSize);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::Write(LPCTSTR pszName, LPCTSTR pszText)
{
    if (m_bReadOnly)
        return FALSE;
    const char* text = pszText ? pszText : "";
    m_dwLastType = REG_SZ;
    m_dwLastSize = DWORD(std::strlen(text) + 1);
    m_nLastResult = RegSetValueEx(m_hCurrentKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  m_dwLastSize);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::Write(LPCTSTR pszName, DWORD dwValue)
{
    if (m_bReadOnly)
        return FALSE;
    m_dwLastType = REG_DWORD;
    m_dwLastSize = sizeof(DWORD);
    m_nLastResult = RegSetValueEx(m_hCurrentKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                  sizeof dwValue);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::Write(LPCTSTR pszName, int nValue) { return Write(pszName, DWORD(nValue)); }

BOOL CKitRegistry::Write(LPCTSTR pszName, CRect& rect)
{
    LONG parts[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return Write(pszName, reinterpret_cast<LPBYTE>(parts), sizeof parts);
}

BOOL CKitRegistry::Write(LPCTSTR pszName, CWordArray& array)
{
    CByteArray bytes;
    const DWORD nCount = DWORD(array.GetSize());
    bytes.SetSize(INT_PTR(4 + 2 * nCount));
    std::memcpy(bytes.GetData(), &nCount, 4);
    for (DWORD i = 0; i < nCount; ++i) {
        const WORD w = array[INT_PTR(i)];
        std::memcpy(bytes.GetData() + 4 + 2 * i, &w, 2);
    }
    return Write(pszName, bytes.GetData(), UINT(bytes.GetSize()));
}

BOOL CKitRegistry::ReadRaw(LPCTSTR pszName, CByteArray& bytes, DWORD dwType1, DWORD dwType2)
{
    DWORD dwType = REG_NONE, dwSize = 0;
    m_nLastResult = RegQueryValueEx(m_hCurrentKey, pszName, nullptr, &dwType, nullptr, &dwSize);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    m_dwLastType = dwType;
    m_dwLastSize = dwSize;
    if (dwType != dwType1 && (dwType2 == REG_NONE || dwType != dwType2)) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    bytes.SetSize(INT_PTR(dwSize));
    m_nLastResult = RegQueryValueEx(m_hCurrentKey, pszName, nullptr, &dwType, bytes.GetData(), &dwSize);
    if (m_nLastResult != ERROR_SUCCESS)
        return FALSE;
    bytes.SetSize(INT_PTR(dwSize));
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, BYTE** ppData, UINT* pnSize)
{
    *ppData = nullptr;
    *pnSize = 0;
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_BINARY))
        return FALSE;
    *pnSize = UINT(bytes.GetSize());
    *ppData = new BYTE[bytes.GetSize() ? bytes.GetSize() : 1];
    if (bytes.GetSize())
        std::memcpy(*ppData, bytes.GetData(), size_t(bytes.GetSize()));
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CString& text)
{
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_SZ, REG_EXPAND_SZ)) {
        text.Empty();
        return FALSE;
    }
    int n = int(bytes.GetSize());
    const char* data = reinterpret_cast<const char*>(bytes.GetData());
    // The text ends at the stored size or at its terminator, whichever is first.
    const void* nul = n ? std::memchr(data, 0, size_t(n)) : nullptr;
    if (nul)
        n = int(static_cast<const char*>(nul) - data);
    text = n ? CString(data, n) : CString();
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, DWORD& dwValue)
{
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_DWORD))
        return FALSE;
    if (bytes.GetSize() != sizeof(DWORD)) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    std::memcpy(&dwValue, bytes.GetData(), sizeof dwValue);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, int& nValue)
{
    DWORD dw = 0;
    if (!Read(pszName, dw))
        return FALSE;
    nValue = int(dw);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CRect& rect)
{
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_BINARY))
        return FALSE;
    if (bytes.GetSize() != 4 * sizeof(LONG)) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    LONG parts[4];
    std::memcpy(parts, bytes.GetData(), sizeof parts);
    rect.SetRect(parts[0], parts[1], parts[2], parts[3]);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CWordArray& array)
{
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_BINARY))
        return FALSE;
    DWORD nCount = 0;
    if (bytes.GetSize() >= 4)
        std::memcpy(&nCount, bytes.GetData(), 4);
    // The count must agree with the value's size, or the value is damaged.
    if (bytes.GetSize() < 4 || ULONGLONG(bytes.GetSize()) != 4 + 2 * ULONGLONG(nCount)) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    array.RemoveAll();
    array.SetSize(INT_PTR(nCount));
    for (DWORD i = 0; i < nCount; ++i) {
        WORD w;
        std::memcpy(&w, bytes.GetData() + 4 + 2 * i, 2);
        array[INT_PTR(i)] = w;
    }
    return TRUE;
}

// -- archived values --------------------------------------------------------

BOOL CKitRegistry::WriteArchived(LPCTSTR pszName, void (*store)(CArchive&, void*), void* pTarget)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE* pBlock = nullptr;
    UINT nSize = 0;
    try {
        CMemFile file(kArchiveGrowBytes);
        {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            store(ar, pTarget);
            ar.Close();
        }
        nSize = UINT(file.GetLength());
        pBlock = file.Detach();
    } catch (CException* e) {
        e->Delete();
        m_nLastResult = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    const BOOL bResult = Write(pszName, pBlock, nSize);
    std::free(pBlock);
    return bResult;
}

BOOL CKitRegistry::ReadArchived(LPCTSTR pszName, void (*load)(CArchive&, void*), void* pTarget)
{
    CByteArray bytes;
    if (!ReadRaw(pszName, bytes, REG_BINARY))
        return FALSE;
    try {
        CMemFile file(bytes.GetData(), UINT(bytes.GetSize()));
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        load(ar, pTarget);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    return TRUE;
}

BOOL CKitRegistry::Write(LPCTSTR pszName, CObject* pObj)
{
    return WriteArchived(pszName, [](CArchive& ar, void* p) { ar.WriteObject(static_cast<CObject*>(p)); }, pObj);
}

BOOL CKitRegistry::Write(LPCTSTR pszName, CObject& obj)
{
    return WriteArchived(pszName, [](CArchive& ar, void* p) { static_cast<CObject*>(p)->Serialize(ar); }, &obj);
}

BOOL CKitRegistry::Write(LPCTSTR pszName, CStringList& list) { return Write(pszName, static_cast<CObject&>(list)); }
BOOL CKitRegistry::Write(LPCTSTR pszName, CByteArray& array) { return Write(pszName, static_cast<CObject&>(array)); }
BOOL CKitRegistry::Write(LPCTSTR pszName, CDWordArray& array) { return Write(pszName, static_cast<CObject&>(array)); }
BOOL CKitRegistry::Write(LPCTSTR pszName, CStringArray& array) { return Write(pszName, static_cast<CObject&>(array)); }
BOOL CKitRegistry::Write(LPCTSTR pszName, CObList& list) { return Write(pszName, static_cast<CObject&>(list)); }

BOOL CKitRegistry::Write(LPCTSTR pszName, LPPOINT pPoint)
{
    if (!pPoint)
        return FALSE;
    CDWordArray parts;
    parts.SetSize(5);
    parts[0] = DWORD(pPoint->x);
    parts[1] = DWORD(pPoint->y);
    parts[2] = parts[3] = parts[4] = 0;
    return Write(pszName, static_cast<CObject&>(parts));
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CObject*& pObj)
{
    pObj = nullptr;
    CObject* pRead = nullptr;
    if (!ReadArchived(pszName, [](CArchive& ar, void* p) { *static_cast<CObject**>(p) = ar.ReadObject(nullptr); },
                      &pRead))
        return FALSE;
    pObj = pRead;
    return pObj != nullptr;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CObject& obj)
{
    return ReadArchived(pszName, [](CArchive& ar, void* p) { static_cast<CObject*>(p)->Serialize(ar); }, &obj);
}

// Reads into a fresh collection and takes it only when the whole value read.
template <class T> BOOL CKitRegistry::ReadSerialized(LPCTSTR pszName, T& target)
{
    T copy;
    if (!Read(pszName, static_cast<CObject&>(copy)))
        return FALSE;
    target.RemoveAll();
    target.Append(copy);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CByteArray& array) { return ReadSerialized(pszName, array); }
BOOL CKitRegistry::Read(LPCTSTR pszName, CDWordArray& array) { return ReadSerialized(pszName, array); }
BOOL CKitRegistry::Read(LPCTSTR pszName, CStringArray& array) { return ReadSerialized(pszName, array); }

BOOL CKitRegistry::Read(LPCTSTR pszName, CStringList& list)
{
    CStringList copy;
    if (!Read(pszName, static_cast<CObject&>(copy)))
        return FALSE;
    list.RemoveAll();
    list.AddTail(&copy);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, CObList& list)
{
    CObList copy;
    if (!Read(pszName, static_cast<CObject&>(copy))) {
        // Whatever a damaged value managed to create belongs to nobody else.
        for (POSITION pos = copy.GetHeadPosition(); pos;)
            delete copy.GetNext(pos);
        return FALSE;
    }
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
    list.AddTail(&copy);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCTSTR pszName, LPPOINT& pPoint)
{
    CDWordArray parts;
    if (!ReadSerialized(pszName, parts))
        return FALSE;
    if (parts.GetSize() != 5) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    if (!pPoint)
        pPoint = new POINT;
    pPoint->x = LONG(parts[0]);
    pPoint->y = LONG(parts[1]);
    return TRUE;
}

// -- the holder and the path ------------------------------------------------

CKitRegistry& CKitRegistryHolder::Create(BOOL bAdmin, BOOL bReadOnly)
{
    if (!m_pRegistry) {
        m_pRegistry = new CKitRegistry;
        m_pRegistry->SetReadOnly(bReadOnly);
        m_pRegistry->SetAdmin(bAdmin);
    }
    return *m_pRegistry;
}

CString KitBuildRegPath(LPCTSTR pszBase, LPCTSTR pszProfilePath)
{
    if (pszProfilePath && *pszProfilePath)
        return pszProfilePath;
    CString path = "SOFTWARE\\";
    const CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszRegistryKey && *pApp->m_pszRegistryKey) {
        path += pApp->m_pszRegistryKey;
        path += "\\";
    }
    if (pApp && pApp->m_pszProfileName)
        path += pApp->m_pszProfileName;
    path += "\\";
    path += pszBase ? pszBase : "";
    path += "\\";
    return path;
}
