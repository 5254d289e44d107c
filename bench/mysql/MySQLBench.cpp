// tambrel-bench: how much the MySQL driver costs over the client library.
//
//   1. Fetch: a 1,000,000-row result read through CSQLDB and CDBRecordSet
//      (every value of every row asked for), against a plain client-library
//      loop over the same stored result (every value's length read).
//   2. Dump: a 1,000,000-row table dumped through CSQLDB::DumpDatabase,
//      against mysqldump --skip-extended-insert of the same table.
//
// Each measurement runs five times and the median counts. The server
// is the one the tests use, named by the same environment variables
// (OSTREL_MY_HOST, OSTREL_MY_PORT, OSTREL_MY_USER, OSTREL_MY_PASSWORD); the
// benchmark makes its own database and drops it at the end.
#include "../Median.h"
#include "corvale/Corvale.h"

#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const long kRows = 1000000;
const int kRuns = kBenchRounds;

struct Settings {
    std::string host, user, password;
    int port = 0;
};

std::string Env(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz ? psz : "";
}

double Seconds(const std::function<bool()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return -1;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        times.push_back(elapsed.count());
    }
    return Median(times);
}

bool Exec(MYSQL* pConnection, const std::string& sql)
{
    if (mysql_real_query(pConnection, sql.data(), (unsigned long)sql.size()) == 0)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), mysql_error(pConnection));
    return false;
}

// The plain loop: the least any program reading every value must do.
bool RawFetch(MYSQL* pConnection, const std::string& sql, long& nRows, unsigned long long& nBytes)
{
    if (!Exec(pConnection, sql))
        return false;
    MYSQL_RES* pResult = mysql_store_result(pConnection);
    if (!pResult)
        return false;
    const unsigned int nFields = mysql_num_fields(pResult);
    nRows = 0;
    nBytes = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult)) {
        const unsigned long* pLengths = mysql_fetch_lengths(pResult);
        for (unsigned int i = 0; i < nFields; ++i)
            nBytes += row[i] ? pLengths[i] : 0;
        ++nRows;
    }
    mysql_free_result(pResult);
    return true;
}

// The same through the program's own path: the cursor over the driver.
bool CursorFetch(CSQLDB& db, const std::string& database, const std::string& sql, long& nRows, unsigned long long& nBytes)
{
    CDBQuery query;
    query.m_strDatabase = database.c_str();
    query.m_strSQL = sql.c_str();
    CDBRecordSet rs(&db);
    if (!rs.Open(&query)) {
        std::fprintf(stderr, "%s\n", rs.GetLastMessage().GetString());
        return false;
    }
    const int nFields = rs.GetFieldCount();
    nRows = 0;
    nBytes = 0;
    while (!rs.IsEOF() && nRows < rs.GetRecordCount()) {
        for (int i = 0; i < nFields; ++i)
            nBytes += unsigned(rs.GetFieldValue(i).GetLength());
        ++nRows;
        rs.MoveNext();
    }
    return true;
}

long long FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : (long long)size;
}

} // namespace

int main()
{
    Settings settings;
    settings.host = Env("OSTREL_MY_HOST");
    settings.port = std::atoi(Env("OSTREL_MY_PORT").c_str());
    settings.user = Env("OSTREL_MY_USER");
    settings.password = Env("OSTREL_MY_PASSWORD");
    if (settings.host.empty() || settings.port <= 0) {
        std::fprintf(stderr, "tambrel-bench: set OSTREL_MY_HOST, OSTREL_MY_PORT, OSTREL_MY_USER and OSTREL_MY_PASSWORD\n");
        return 2;
    }

    MYSQL* pConnection = mysql_init(nullptr);
    mysql_options(pConnection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(pConnection, settings.host.c_str(), settings.user.c_str(), settings.password.c_str(), nullptr,
                            unsigned(settings.port), nullptr, 0)) {
        std::fprintf(stderr, "tambrel-bench: %s\n", mysql_error(pConnection));
        return 1;
    }
    const std::string database = "tambrel_bench_" + std::to_string(getpid());
    char szFolder[] = "/tmp/tambrel-bench-XXXXXX";
    if (!mkdtemp(szFolder))
        return 1;
    const std::string folder = szFolder;
    int nExit = 1;

    std::printf("tambrel-bench: %ld rows, median of %d runs, server %s\n", kRows, kRuns, mysql_get_server_info(pConnection));
    std::fflush(stdout);
    if (Exec(pConnection, "CREATE DATABASE " + database) && Exec(pConnection, "USE " + database) &&
        Exec(pConnection, "CREATE TABLE bench (id INT NOT NULL PRIMARY KEY, name VARCHAR(40) NOT NULL, "
                          "amount DECIMAL(12,2), created DATETIME, note VARCHAR(100)) ENGINE=InnoDB") &&
        Exec(pConnection, "INSERT INTO bench SELECT seq, CONCAT('customer ', seq), seq / 100, "
                          "'2024-01-01 00:00:00' + INTERVAL seq SECOND, IF(seq % 3 = 0, NULL, CONCAT('it''s row ', seq)) "
                          "FROM seq_1_to_" + std::to_string(kRows))) {
        SERVERID login;
        login.Type = DBENGINE_MYSQL;
        login.Host = settings.host.c_str();
        login.Port = settings.port;
        login.User = settings.user.c_str();
        login.Password = settings.password.c_str();
        login.Database = database.c_str();
        CSQLDB db;
        db.SetLoginInfo(login);
        if (!db.Connect()) {
            std::fprintf(stderr, "tambrel-bench: %s\n", db.GetErrorMessage().GetString());
        } else {
            const std::string sql = "SELECT * FROM bench";
            long nRawRows = 0, nCursorRows = 0;
            unsigned long long nRawBytes = 0, nCursorBytes = 0;
            const double raw = Seconds([&] { return RawFetch(pConnection, sql, nRawRows, nRawBytes); });
            const double cursor = Seconds([&] { return CursorFetch(db, database, sql, nCursorRows, nCursorBytes); });
            std::printf("fetch  raw client loop      %8.3f s  (%ld rows, %llu bytes)\n", raw, nRawRows, nRawBytes);
            std::printf("fetch  CSQLDB/CDBRecordSet  %8.3f s  (%ld rows, %llu bytes)\n", cursor, nCursorRows, nCursorBytes);
            std::printf("fetch  ratio                %8.3f  (goal <= 1.10)\n", cursor / raw);
            std::fflush(stdout);

            const std::string options = folder + "/client.cnf";
            {
                std::ofstream out(options);
                out << "[client]\nhost=" << settings.host << "\nport=" << settings.port << "\nuser=" << settings.user
                    << "\npassword=" << settings.password << "\ndefault-character-set=utf8mb4\n";
            }
            chmod(options.c_str(), 0600);
            const std::string mysqldumpFile = folder + "/mysqldump.sql";
            const std::string command = "mysqldump --defaults-file=" + options + " --skip-extended-insert " + database +
                                        " bench > " + mysqldumpFile;
            const double mysqldump = Seconds([&] { return std::system(command.c_str()) == 0; });

            const std::string driverFile = folder + "/tambrel.sql";
            const double dump = Seconds([&] {
                CDBExport request;
                request.m_strDatabase = database.c_str();
                request.m_strFileName = driverFile.c_str();
                request.m_nOptions = 0x1 | 0x4;
                request.SetTables(1);
                request.m_pTables[0].Table = "bench";
                if (db.DumpDatabase(&request))
                    return true;
                std::fprintf(stderr, "tambrel-bench: %s\n", db.GetErrorMessage().GetString());
                return false;
            });
            std::printf("dump   mysqldump            %8.3f s  (%lld bytes)\n", mysqldump, FileSize(mysqldumpFile));
            std::printf("dump   CSQLDB::DumpDatabase %8.3f s  (%lld bytes)\n", dump, FileSize(driverFile));
            std::printf("dump   ratio                %8.3f  (goal <= 1.0)\n", dump / mysqldump);
            nExit = raw > 0 && cursor > 0 && mysqldump > 0 && dump > 0 && nRawRows == kRows && nCursorRows == kRows ? 0 : 1;
        }
    }
    Exec(pConnection, "DROP DATABASE IF EXISTS " + database);
    mysql_close(pConnection);
    std::filesystem::remove_all(folder);
    return nExit;
}
