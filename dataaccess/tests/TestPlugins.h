// The test plug-ins and how the tests point the library at them.
//
// The build puts the plug-ins into one folder under the file names of the
// real drivers, so the engine type of the login record picks the plug-in:
//
//   tambrel.so  (0, MySQL)       overrides nothing; its Connect fails
//   brennet.so  (1, PostgreSQL)  overrides only Connect, which succeeds
//   quaddle.so  (2, Interbase)   exports its factory as "GetDbClass"
//   lorrim.so   (4, MSAccess)    its factory returns null
//   vossel.so   (5, XBase)       one canned table (CannedResultDriver.cpp)
//   fennick.so  (12, SQLite)     answers each operation with its position
#pragma once

#include "corvale/Records.h"

#include <cstdlib>
#include <string>

constexpr int kBareEngine = DBENGINE_MYSQL;
constexpr int kConnectingEngine = DBENGINE_POSTGRESQL;
constexpr int kMisnamedFactoryEngine = DBENGINE_INTERBASE;
constexpr int kNullFactoryEngine = DBENGINE_MSACCESS;
constexpr int kCannedEngine = DBENGINE_XBASE;
constexpr int kRecordingEngine = DBENGINE_SQLITE;

inline std::string TestPluginFolder()
{
    return CORVALE_TEST_PLUGIN_DIR;
}

inline std::string TestPluginPath(const char* pszFile)
{
    return TestPluginFolder() + "/" + pszFile;
}

// Points the library at a plug-in folder while the object lives.
class ScopedPluginFolder {
public:
    explicit ScopedPluginFolder(const std::string& folder) { setenv("OSTREL_PLUGIN_DIR", folder.c_str(), 1); }
    ~ScopedPluginFolder() { unsetenv("OSTREL_PLUGIN_DIR"); }
    ScopedPluginFolder(const ScopedPluginFolder&) = delete;
    ScopedPluginFolder& operator=(const ScopedPluginFolder&) = delete;
};

inline SERVERID TestLogin(int nType, const char* pszServerName = "test server", const char* pszHost = "")
{
    SERVERID login;
    login.Type = nType;
    login.ServerName = pszServerName;
    login.Host = pszHost;
    return login;
}
