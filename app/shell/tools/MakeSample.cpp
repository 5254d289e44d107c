// ostrel-make-sample: makes the sample Xbase database a new user sees in the
// workbench without any server: a folder of dBASE tables with memos (a small
// bookshop: authors, books, customers and orders), written through the
// Xbase driver, listed as the Xbase database "Sample" and registered as the
// server "Sample Xbase" in the user's catalog, connected at start-up.
//
//   ostrel-make-sample FOLDER CATALOG SHIPPED_CATALOG [manual]
//
// FOLDER receives the tables; CATALOG is the user's catalog, copied from
// SHIPPED_CATALOG first when it does not exist; "manual" registers the
// server without automatic connection. Run again, it changes nothing that
// is already there.
#include "catalog/SystemCatalog.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "corvale/QueryMetadata.h"
#include "base/Library.h"
#include "base/Registry.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char kDatabase[] = "Sample";
const char kServerName[] = "Sample Xbase";

// The Xbase driver's type codes.
enum XbaseType { kChar = 1, kDate = 3, kLogical = 9, kMemo = 10, kNumeric = 11 };

struct Column {
    const char* name;
    int type;
    int length;
    int decimals;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    std::vector<std::vector<const char*>> rows;
};

const std::vector<Table>& Tables()
{
    static const std::vector<Table> tables = {
        {"AUTHORS",
         {{"ID", kNumeric, 6, 0}, {"NAME", kChar, 30, 0}, {"COUNTRY", kChar, 20, 0}, {"BIO", kMemo, 0, 0}},
         {{"1", "Ada Lindqvist", "Sweden", "Writes about the sea and the people who live by it."},
          {"2", "Tomas Okafor", "Nigeria", "Novelist and essayist; his first book sold out in a week."},
          {"3", "Mei Arakawa", "Japan", "Poet. Translates her own work into English and French."},
          {"4", "Luis Carvalho", "Portugal", "Historian of ports, ships and trade routes."}}},
        {"BOOKS",
         {{"ISBN", kChar, 13, 0},
          {"TITLE", kChar, 40, 0},
          {"AUTHOR_ID", kNumeric, 6, 0},
          {"PRICE", kNumeric, 8, 2},
          {"PUBLISHED", kDate, 8, 0},
          {"IN_STOCK", kLogical, 1, 0},
          {"BLURB", kMemo, 0, 0}},
         {{"9780000000011", "Salt and Harbour", "1", "18.50", "2019-03-12", "T",
           "A family of fishers over three generations.\r\nWinner of a northern book prize."},
          {"9780000000028", "The Long Rains", "2", "22.00", "2020-06-01", "T", "A town waits for a storm."},
          {"9780000000035", "Paper Lanterns", "3", "12.75", "2018-09-20", "F", "Sixty short poems, two languages."},
          {"9780000000042", "Ships of Lisbon", "4", "35.00", "2021-11-05", "T",
           "Five centuries of the river Tagus and the ships that left it."},
          {"9780000000059", "Northern Lights", "1", "19.90", "2022-12-01", "T", "Short stories set in winter."}}},
        {"CUSTOMER",
         {{"ID", kNumeric, 6, 0}, {"NAME", kChar, 30, 0}, {"CITY", kChar, 20, 0}, {"NOTES", kMemo, 0, 0}},
         {{"100", "Greta Holm", "Uppsala", "Prefers paperbacks. Collects first editions of Lindqvist."},
          {"101", "Kwame Mensah", "Accra", ""},
          {"102", "Yuki Tanaka", "Osaka", "Orders poetry in both languages."}}},
        {"ORDERS",
         {{"ORDER_NO", kNumeric, 8, 0},
          {"CUST_ID", kNumeric, 6, 0},
          {"ISBN", kChar, 13, 0},
          {"QUANTITY", kNumeric, 4, 0},
          {"ORDERED", kDate, 8, 0},
          {"REMARK", kMemo, 0, 0}},
         {{"5001", "100", "9780000000011", "1", "2024-01-10", "Gift wrap, please."},
          {"5002", "102", "9780000000035", "2", "2024-02-03", ""},
          {"5003", "101", "9780000000028", "1", "2024-02-17", "Deliver to the office."},
          {"5004", "100", "9780000000059", "1", "2024-03-01", ""}}},
    };
    return tables;
}

bool Fail(const char* what, CSQLDB& db)
{
    std::fprintf(stderr, "ostrel-make-sample: %s: %s\n", what, db.GetErrorMessage().GetString());
    return false;
}

// The Xbase driver's list of folder databases: where the driver reads it
// (the installation folder of the registry, else the program's folder).
std::string DatabaseListPath()
{
    std::string folder;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tarnwick Software\\Ostrel\\220\\Info", 0, KEY_QUERY_VALUE, &key) ==
        ERROR_SUCCESS) {
        char buffer[1024] = {};
        DWORD type = 0, size = sizeof buffer - 1;
        if (RegQueryValueEx(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS)
            folder = buffer;
        RegCloseKey(key);
    }
    if (folder.empty())
        folder = GetProgramFolder().GetString();
    return folder + "/Data/Vossel.XML";
}

// A list that names only the sample, for a driver that has no list yet.
bool WriteFirstList(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "ostrel-make-sample: cannot write %s\n", path.c_str());
        return false;
    }
    std::string text = "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n"
                       " <DBINFO>\r\n  <DBNAME>" + std::string(kDatabase) + "</DBNAME>\r\n  <DBFILENAME>" + folder +
                       "</DBFILENAME>\r\n </DBINFO>\r\n</DATABASES>\r\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

bool MakeDatabase(CSQLDB& db, const std::string& folder)
{
    const std::string list = DatabaseListPath();
    if (!std::filesystem::exists(list) && !WriteFirstList(list, folder))
        return false;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = kServerName;
    db.SetLoginInfo(login);
    if (!db.Connect())
        return Fail("cannot open the Xbase driver", db);
    // The list belongs to the installation: a "Sample" listed for another
    // folder (another user's, or one since removed) now names this one.
    CDBServer server;
    db.GetServerInfo(server, DBSERVER_FILL_DATABASES);
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i) {
        DBDatabaseInfo& listed = server.m_pDatabases[i];
        if (listed.Name == kDatabase && std::filesystem::path(listed.Path.GetString()) != std::filesystem::path(folder))
            db.DropDB(listed);
    }
    if (!db.SelectDB(kDatabase)) {
        DBDatabaseInfo info;
        info.Name = kDatabase;
        info.Path = folder.c_str();
        if (!db.CreateDB(info))
            return Fail("cannot list the sample database", db);
        if (!db.SelectDB(kDatabase))
            return Fail("cannot open the sample database", db);
    }
    for (const Table& t : Tables()) {
        std::string file = std::string(t.name) + ".DBF";
        if (std::filesystem::exists(folder + "/" + file))
            continue;
        CDBTableDef table;
        table.m_strDatabase = kDatabase;
        table.m_strName = t.name;
        table.m_strKind = " ";
        table.SetFields(int(t.columns.size()));
        for (size_t i = 0; i < t.columns.size(); ++i) {
            DBTableColumnInfo& c = table.m_pFields[i];
            c.Database = kDatabase;
            c.Name = t.columns[i].name;
            c.TypeCode = t.columns[i].type;
            c.Length = t.columns[i].length;
            c.Decimals = t.columns[i].decimals;
        }
        if (!db.CreateTable(table))
            return Fail(t.name, db);
        // A table that could not be filled goes again, so that the next
        // run makes it whole.
        auto dropHalfMade = [&] {
            DBTableInfo info;
            info.Database = kDatabase;
            info.Name = file.c_str();
            db.DropTable(info);
        };
        for (const auto& values : t.rows) {
            CDBRSetRow row;
            row.SetFields(int(values.size()));
            for (size_t i = 0; i < values.size(); ++i) {
                row.m_pFields[i].Name = t.columns[i].name;
                row.m_pFields[i].Value = values[i];
            }
            row.m_strTable = file.c_str();
            row.m_strDatabase = kDatabase;
            if (!db.InsertRow(row)) {
                Fail(t.name, db);
                dropHalfMade();
                return false;
            }
        }
    }
    db.Close();
    return true;
}

bool RegisterServer(const std::string& catalogPath, const std::string& shipped, bool autoConnect)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(catalogPath)) {
        fs::create_directories(fs::path(catalogPath).parent_path(), ec);
        fs::copy_file(shipped, catalogPath, ec);
        if (ec) {
            std::fprintf(stderr, "ostrel-make-sample: cannot copy %s: %s\n", shipped.c_str(), ec.message().c_str());
            return false;
        }
        fs::permissions(catalogPath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    CSystemCatalog catalog;
    if (!catalog.Open(CATALOG_VERSION_CURRENT, catalogPath.c_str())) {
        std::fprintf(stderr, "ostrel-make-sample: %s\n", catalog.GetErrorMessage().GetString());
        return false;
    }
    CArray<DBServerEntry> servers;
    if (!catalog.GetServers(servers)) {
        std::fprintf(stderr, "ostrel-make-sample: %s\n", catalog.GetErrorMessage().GetString());
        return false;
    }
    for (int i = 0; i < int(servers.GetSize()); ++i)
        if (servers[i].Server.Type == DBENGINE_XBASE && servers[i].Server.ServerName == kServerName)
            return true;
    SERVERID server;
    server.ServerId = -1;
    server.Type = DBENGINE_XBASE;
    server.ServerName = kServerName;
    server.Database = kDatabase;
    server.AutoConnect = autoConnect ? 1 : 0;  // browsable from the first start on
    if (!catalog.InsertServer(server)) {
        std::fprintf(stderr, "ostrel-make-sample: %s\n", catalog.GetErrorMessage().GetString());
        return false;
    }
    catalog.Close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "manual")) {
        std::fprintf(stderr, "usage: ostrel-make-sample FOLDER CATALOG SHIPPED_CATALOG [manual]\n");
        return 2;
    }
    std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "ostrel-make-sample: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    CSQLDB db;
    if (!MakeDatabase(db, folder))
        return 1;
    return RegisterServer(argv[2], argv[3], argc == 4) ? 0 : 1;
}
