// What the object page, definition view and catalog tests share: logins
// for the servers scripts/test starts, statements run on them, and a folder
// of DBF tables made through the Xbase driver.
#pragma once

#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/Records.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "testsupport/TestSupport.h"
#include "win/Win.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pagestest {

inline SERVERID PgLogin()
{
    const testsupport::ServerSettings s = testsupport::postgres();
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.ServerName = "pg test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = "postgres";
    return login;
}

inline SERVERID MyLogin()
{
    const testsupport::ServerSettings s = testsupport::mariadb();
    SERVERID login;
    login.Type = DBENGINE_MYSQL;
    login.ServerName = "my test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    return login;
}

// The PostgreSQL connection the tests of this program share. The driver
// plug-in's client library keeps process-wide allocations that a second
// load after an unload would orphan, so the connection (and the plug-in
// with it) stays for the whole run.
inline CSQLDB& SharedPg()
{
    static CSQLDB* db = new CSQLDB;
    if (!db->IsConnected()) {
        db->SetLoginInfo(PgLogin());
        db->Connect();
    }
    return *db;
}

// Runs a statement that must succeed.
inline void Sql(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(query)) << sql << ": " << db.GetErrorMessage().GetString();
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
}

// A name no other test program running at the same time uses.
inline std::string Unique(const char* stem) { return std::string(stem) + "_" + std::to_string(getpid()); }

// Sets the program's installation folder the Xbase driver keeps its list
// of databases under; an empty folder removes the value.
inline void SetInstallationFolder(const std::string& folder)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tarnwick Software\\Ostrel\\220\\Info", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    if (folder.empty())
        RegDeleteValue(hKey, "Path");
    else
        RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
    RegCloseKey(hKey);
}

// An installation folder whose Xbase list holds one database "Shop" with
// the table CUSTOMER.DBF (a name, a memo, a flag, a number), made through
// the driver; `db` is left connected to it.
class XbaseShop {
public:
    explicit XbaseShop(CSQLDB& db) : m_db(db)
    {
        mkdir((m_dir.path() + "/Data").c_str(), 0755);
        m_folder = m_dir.path() + "/shop";
        mkdir(m_folder.c_str(), 0755);
        SetInstallationFolder(m_dir.path());
        testsupport::writeFile(m_dir.path() + "/Data/Vossel.XML",
                               "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n <DBINFO>\r\n"
                               "  <DBNAME>Shop</DBNAME>\r\n  <DBFILENAME>" +
                                   m_folder + "</DBFILENAME>\r\n </DBINFO>\r\n</DATABASES>\r\n");
        SERVERID login;
        login.Type = DBENGINE_XBASE;
        login.ServerName = "xbase test";
        db.SetLoginInfo(login);
    }
    ~XbaseShop() { SetInstallationFolder(""); }

    // Connects and creates the table; false with the driver's message.
    bool Create()
    {
        if (!m_db.Connect())
            return false;
        CDBTableDef table;
        table.m_strDatabase = "Shop";
        table.m_strName = "customer.dbf";
        table.m_strKind = " ";
        struct {
            const char* name;
            int type, length, decimals;
        } columns[] = {{"name", 1, 30, 0}, {"notes", 10, 0, 0}, {"active", 9, 0, 0}, {"balance", 11, 10, 2}};
        table.SetFields(4);
        for (int i = 0; i < 4; ++i) {
            table.m_pFields[i].Database = "Shop";
            table.m_pFields[i].Name = columns[i].name;
            table.m_pFields[i].TypeCode = columns[i].type;
            table.m_pFields[i].Length = columns[i].length;
            table.m_pFields[i].Decimals = columns[i].decimals;
        }
        return m_db.CreateTable(table) != 0;
    }
    const std::string& folder() const { return m_folder; }

private:
    CSQLDB& m_db;
    testsupport::TempDir m_dir;
    std::string m_folder;
};

} // namespace pagestest
