// The application's settings in the registry:
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>, or,
// before SetRegistryKey, HKEY_CURRENT_USER\Software\<profile name>\<section>
// (this platform keeps no .INI files).
#include "ThreadState.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kPreviewSection[] = "Settings";
const char kPreviewEntry[] = "PreviewPages";

// HKEY_CURRENT_USER\Software\... of the application; bCreate makes the keys
// on the way (writes), otherwise a missing key answers null (reads must not
// leave empty keys behind).
HKEY OpenAppKey(const CWinApp* app, bool bCreate)
{
    CString path = "Software\\";
    if (app->m_pszRegistryKey && *app->m_pszRegistryKey) {
        path += app->m_pszRegistryKey;
        path += "\\";
    }
    path += app->m_pszProfileName ? app->m_pszProfileName : (app->m_pszAppName ? app->m_pszAppName : "");
    HKEY key = nullptr;
    LSTATUS rc = bCreate ? ::RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                         : ::RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

HKEY OpenSectionKey(const CWinApp* app, LPCTSTR lpszSection, bool bCreate)
{
    HKEY appKey = OpenAppKey(app, bCreate);
    if (!appKey)
        return nullptr;
    HKEY key = nullptr;
    LSTATUS rc = bCreate ? ::RegCreateKeyEx(appKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                         : ::RegOpenKeyEx(appKey, lpszSection, 0, KEY_READ, &key);
    ::RegCloseKey(appKey);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    std::free(const_cast<char*>(m_pszRegistryKey));
    m_pszRegistryKey = ::strdup(lpszRegistryKey ? lpszRegistryKey : "");
    // The settings are the application's from now on.
    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = ::strdup(m_pszAppName ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    return OpenAppKey(this, true);
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    return OpenSectionKey(this, lpszSection, true);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY key = OpenSectionKey(this, lpszSection, false);
    if (!key)
        return UINT(nDefault);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    LSTATUS rc = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? UINT(value) : UINT(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY key = OpenSectionKey(this, lpszSection, true);
    if (!key)
        return FALSE;
    DWORD value = DWORD(nValue);
    LSTATUS rc = ::RegSetValueEx(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString fallback = lpszDefault;
    HKEY key = OpenSectionKey(this, lpszSection, false);
    if (!key)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    CString value;
    LSTATUS rc = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size);
    if (rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        char* buf = value.GetBuffer(int(size) + 1);
        rc = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
        buf[rc == ERROR_SUCCESS ? size : 0] = 0;
        value.ReleaseBuffer();
    } else {
        rc = ERROR_FILE_NOT_FOUND;
    }
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS ? value : fallback;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszEntry) {
        // The whole section goes.
        HKEY appKey = OpenAppKey(this, false);
        if (!appKey)
            return TRUE;
        LSTATUS rc = ::RegDeleteTree(appKey, lpszSection);
        ::RegCloseKey(appKey);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    if (!lpszValue) {
        HKEY key = OpenSectionKey(this, lpszSection, false);
        if (!key)
            return TRUE;
        LSTATUS rc = ::RegDeleteValue(key, lpszEntry);
        ::RegCloseKey(key);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = OpenSectionKey(this, lpszSection, true);
    if (!key)
        return FALSE;
    LSTATUS rc = ::RegSetValueEx(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                 DWORD(std::strlen(lpszValue) + 1));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    HKEY key = OpenSectionKey(this, lpszSection, false);
    if (!key)
        return FALSE;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS rc = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size);
    if (rc == ERROR_SUCCESS && type == REG_BINARY) {
        *ppData = new BYTE[size ? size : 1];
        rc = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, *ppData, &size);
        if (rc == ERROR_SUCCESS) {
            *pBytes = size;
        } else {
            delete[] *ppData;
            *ppData = nullptr;
        }
    } else {
        rc = ERROR_FILE_NOT_FOUND;
    }
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    HKEY key = OpenSectionKey(this, lpszSection, true);
    if (!key)
        return FALSE;
    LSTATUS rc = ::RegSetValueEx(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kPreviewSection, kPreviewEntry, int(m_nNumPreviewPages));
}
