// Measures the transfer jobs against psql on the same server:
//
//   import  a 1,000,000-line semicolon CSV (quoted texts, decimals, dates)
//           read by the text import job into an existing table, against
//           psql's \copy FROM of the same file (goal: at most 2 times);
//   export  the 1,000,000-row table written to a delimited text file by the
//           text export job, against \copy ... TO (goal: at most 1.5 times);
//   refused (only when named) the import of the same file with a line the
//           server refuses in every 10,000, by the bulk load and by INSERTs.
//
// The server comes from the OSTREL_PG_* variables; the benchmark makes its
// own database and drops it at the end. Each measurement is taken five
// times, the job and psql alternating, and the median counts.
//
//   transfer-bench [lines] [read|import|export|refused] [rows per INSERT] [bulk|insert]
//   (all parts when none is named; the import's bulk load unless told otherwise)
#include "../Median.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "transfer/DataTransfer.h"
#include "transfer/TextDefinition.h"
#include "transfer/TextFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct Bench {
    std::string host = Env("OSTREL_PG_HOST"), port = Env("OSTREL_PG_PORT"), user = Env("OSTREL_PG_USER"),
                password = Env("OSTREL_PG_PASSWORD");
    std::string database = "transfer_bench_" + std::to_string(getpid());
    std::string folder = std::filesystem::temp_directory_path().string() + "/" + database;

    std::string Psql(const std::string& db, const std::string& command) const
    {
        return "PGPASSWORD='" + password + "' " TRANSFER_BENCH_PSQL " -q -X -v ON_ERROR_STOP=1 -h " + host +
               " -p " + port + " -U " + user + " -d " + db + " -c \"" + command + "\" >/dev/null";
    }
    void Run(const std::string& db, const std::string& command) const
    {
        if (std::system(Psql(db, command).c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(1);
        }
    }
    SERVERID Login() const
    {
        SERVERID login;
        login.Type = DBENGINE_POSTGRESQL;
        login.Host = host.c_str();
        login.Port = std::atoi(port.c_str());
        login.User = user.c_str();
        login.Password = password.c_str();
        login.Database = database.c_str();
        return login;
    }
};

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With nEveryRefused, every such line has a name too long for the table,
// which the server refuses.
void WriteCsv(const std::string& path, long nLines, long nEveryRefused = 0)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "id;name;price;born;note\n");
    const std::string tooLong(70, 'x');
    for (long i = 1; i <= nLines; ++i) {
        if (nEveryRefused > 0 && i % nEveryRefused == nEveryRefused / 2)
            std::fprintf(file, "%ld;%s;1;2001-01-01;refused\n", i, tooLong.c_str());
        else
            std::fprintf(file, "%ld;\"Name %ld; \"\"quoted\"\"\";%ld.%02ld;20%02ld-%02ld-%02ld;plain text %ld\n", i,
                         i, i % 10000, i % 100, i % 30, 1 + i % 12, 1 + i % 28, i * 7);
    }
    std::fclose(file);
}

const char kTable[] = "CREATE TABLE items (id integer, name varchar(60), price numeric(10,2), born date, note text)";

CTextDefinition ImportDefinition(const std::string& file)
{
    CTextDefinition def;
    def.Options = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                  TEXTDEF_FIRST_LINE_NAMES | TEXTDEF_ORDER_YMD | TEXTDEF_FOUR_DIGIT_YEAR;
    def.FileName = file.c_str();
    def.Table = "items";
    def.SetFieldCount(5);
    const char* names[] = {"id", "name", "price", "born", "note"};
    const int types[] = {TEXTTYPE_INTEGER, TEXTTYPE_VARCHAR, TEXTTYPE_DECIMAL, TEXTTYPE_DATE, TEXTTYPE_VARCHAR};
    for (int i = 0; i < 5; ++i) {
        def.Fields[i].Name = names[i];
        def.Fields[i].Type = types[i];
    }
    return def;
}

} // namespace

int main(int argc, char** argv)
{
    const long nLines = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string only = argc > 2 ? argv[2] : "";
    const int nBatch = argc > 3 ? std::atoi(argv[3]) : 0;
    const bool bBulk = argc > 4 ? std::string(argv[4]) != "insert" : true;
    Bench bench;
    if (bench.host.empty()) {
        std::fprintf(stderr, "set OSTREL_PG_HOST, OSTREL_PG_PORT, OSTREL_PG_USER, OSTREL_PG_PASSWORD\n");
        return 1;
    }
    std::filesystem::create_directories(bench.folder);
    const std::string catalogFile = bench.folder + "/catalog.ddb";
    std::filesystem::copy_file(TRANSFER_BENCH_CATALOG, catalogFile);
    CSystemCatalog catalog;
    if (!catalog.Open(CATALOG_VERSION_CURRENT, catalogFile.c_str())) {
        std::fprintf(stderr, "catalog: %s\n", catalog.GetErrorMessage().GetString());
        return 1;
    }
    bench.Run("postgres", "CREATE DATABASE " + bench.database);
    bench.Run(bench.database, kTable);
    const std::string csv = bench.folder + "/items.csv";
    WriteCsv(csv, nLines);
    CSQLDB db;
    db.SetLoginInfo(bench.Login());
    if (!db.Connect()) {
        std::fprintf(stderr, "connect: %s\n", db.GetErrorMessage().GetString());
        return 1;
    }
    std::printf("%ld lines, %.1f MB\n", nLines, double(std::filesystem::file_size(csv)) / 1e6);

    // One import of `path` into the emptied table, timed; -1 when it failed.
    // `report`: its result message printed.
    auto timedImport = [&](const std::string& path, int batch, bool bulk, bool report) -> double {
        bench.Run(bench.database, "TRUNCATE items");
        const auto start = std::chrono::steady_clock::now();
        CTextDefinition def = ImportDefinition(path);
        CDataTransfer transfer(&catalog, &db);
        if (batch > 0)
            transfer.SetBatchSize(batch);
        transfer.SetBulkLoad(bulk);
        if (!transfer.ImportTextFile(def, FALSE)) {
            std::fprintf(stderr, "import: %s\n", transfer.GetErrorMessage().GetString());
            return -1;
        }
        const double seconds = Seconds(start);
        if (report)
            std::printf("  %s\n", transfer.GetResultMessage().GetString());
        return seconds;
    };

    if (only.empty() || only == "read") {
        // The reader alone, for the share of the import that is ours.
        auto start = std::chrono::steady_clock::now();
        CTextDefinition def = ImportDefinition(csv);
        CTextFile reader(def);
        reader.OpenRead();
        CDBRSetRow row;
        long nRows = 0;
        while (reader.ReadRow(row))
            ++nRows;
        std::printf("read: %ld rows in %.2f s\n", nRows, Seconds(start));
    }
    if (only.empty() || only == "import") {
        std::vector<double> job, copy;
        for (int round = 0; round < kBenchRounds; ++round) {
            const double seconds = timedImport(csv, nBatch, bBulk, round == 0);
            if (seconds < 0)
                return 1;
            job.push_back(seconds);
            bench.Run(bench.database, "TRUNCATE items");
            const auto start = std::chrono::steady_clock::now();
            bench.Run(bench.database, "\\copy items FROM '" + csv + "' WITH (FORMAT csv, DELIMITER ';', HEADER)");
            copy.push_back(Seconds(start));
        }
        const double jobTime = Median(job), copyTime = Median(copy);
        std::printf("import: job %.2f s, \\copy %.2f s, ratio %.2f (goal 2.0)\n", jobTime, copyTime,
                    jobTime / copyTime);
    }
    if (only == "refused") {
        // A refused line in every 10,000: the cost of the row-by-row retries,
        // by either path.
        const std::string bad = bench.folder + "/refused.csv";
        WriteCsv(bad, nLines, 10000);
        for (const bool bBulkPath : {true, false}) {
            std::vector<double> job;
            for (int round = 0; round < kBenchRounds; ++round) {
                const double seconds = timedImport(bad, 0, bBulkPath, round == 0);
                if (seconds < 0)
                    return 1;
                job.push_back(seconds);
            }
            std::printf("import with refused rows (%s): %.2f s\n", bBulkPath ? "bulk" : "insert", Median(job));
        }
    }
    if (only.empty() || only == "export") {
        bench.Run(bench.database, "TRUNCATE items");
        bench.Run(bench.database, "\\copy items FROM '" + csv + "' WITH (FORMAT csv, DELIMITER ';', HEADER)");
        std::vector<double> job, copy;
        const std::string out = bench.folder + "/out.csv";
        for (int round = 0; round < kBenchRounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            CDBQuery query;
            query.m_strSQL = "SELECT * FROM items";
            CTextDefinition def;
            def.Options = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE;
            def.FileName = out.c_str();
            CDataTransfer transfer(&catalog, &db);
            if (!transfer.ExportQueryToText(query, def, FALSE)) {
                std::fprintf(stderr, "export: %s\n", transfer.GetErrorMessage().GetString());
                return 1;
            }
            job.push_back(Seconds(start));
            start = std::chrono::steady_clock::now();
            bench.Run(bench.database, "\\copy items TO '" + out + "' WITH (FORMAT csv, DELIMITER ';')");
            copy.push_back(Seconds(start));
        }
        const double jobTime = Median(job), copyTime = Median(copy);
        std::printf("export: job %.2f s, \\copy TO %.2f s, ratio %.2f (goal 1.5)\n", jobTime, copyTime,
                    jobTime / copyTime);
    }
    db.Close();
    bench.Run("postgres", "DROP DATABASE " + bench.database);
    std::filesystem::remove_all(bench.folder);
    return 0;
}
