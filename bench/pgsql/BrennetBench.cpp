// Measures the PostgreSQL driver against the client library and pg_dump:
//
//   fetch  a 1,000,000-row, 5-column result read through CSQLDB and
//          CDBRecordSet, against a bare libpq loop over the same statement
//          (goal: at most 1.10 times as long);
//   dump   the same table dumped by DumpDatabase (structure and INSERTs),
//          against pg_dump --inserts of that table (goal: at most 1.0).
//
// The server comes from the OSTREL_PG_* variables that scripts/test sets;
// the benchmark makes its own database and drops it at the end. Each
// measurement is taken five times, alternating, and the median counts.
//
//   brennet-bench [rows] [fetch|dump]     (both when neither is named)
#include "../Median.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Server {
    std::string host, port, user, password;
};

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

PGconn* Open(const Server& server, const std::string& database)
{
    const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
    const char* values[] = {server.host.c_str(), server.port.c_str(), server.user.c_str(), server.password.c_str(),
                            database.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect to %s: %s", database.c_str(), PQerrorMessage(conn));
        std::exit(1);
    }
    return conn;
}

void Run(PGconn* conn, const std::string& sql)
{
    PGresult* result = PQexec(conn, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s", sql.c_str(), PQresultErrorMessage(result));
        std::exit(1);
    }
    PQclear(result);
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

const char kSelect[] = "SELECT id, name, amount, created, flag FROM public.bench";

// Both loops take every value's characters out of the result, as a program
// that shows them must: the raw loop copies each into one reused buffer,
// the cursor hands out its row's text. The lengths are summed so that
// neither loop can be optimised away, and compared afterwards.
// Both also report how much of their time went into running the
// statement (PQexec, the cursor's Open), the rest being the loop.
struct Timing {
    std::vector<double> totals, queries;
    double total = 0;
    double query = 0;
    void Keep(double t, double q)
    {
        totals.push_back(t);
        queries.push_back(q);
        total = Median(totals);
        query = Median(queries);
    }
};

double RawFetch(PGconn* conn, long& total, double& query)
{
    const auto start = std::chrono::steady_clock::now();
    PGresult* result = PQexec(conn, kSelect);
    query = Seconds(start);
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    std::string value;
    total = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c))
                continue;
            value.assign(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)));
            total += long(value.size());
        }
    }
    PQclear(result);
    return Seconds(start);
}

double CursorFetch(CSQLDB& db, long& total, double& opened)
{
    const auto start = std::chrono::steady_clock::now();
    CDBQuery query;
    query.m_strSQL = kSelect;
    CDBRecordSet cursor(&db);
    if (!cursor.Open(&query)) {
        std::fprintf(stderr, "cursor: %s\n", cursor.GetLastMessage().GetString());
        std::exit(1);
    }
    opened = Seconds(start);
    const long rows = cursor.GetRecordCount();
    const int columns = cursor.GetFieldCount();
    total = 0;
    for (long r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!cursor.FieldIsNull(c))
                total += cursor.GetFieldValue(c).GetLength();
        }
        cursor.MoveNext();
    }
    cursor.Close();
    return Seconds(start);
}

double DriverDump(CSQLDB& db, const std::string& database, const std::string& path)
{
    CDBExport request;
    request.m_strDatabase = database.c_str();
    request.m_strFileName = path.c_str();
    request.m_nOptions = 0x1 | 0x4;
    request.SetTables(1);
    request.m_pTables[0].Schema = "public";
    request.m_pTables[0].Table = "bench";
    const auto start = std::chrono::steady_clock::now();
    if (!db.DumpDatabase(&request)) {
        std::fprintf(stderr, "dump: %s\n", db.GetErrorMessage().GetString());
        std::exit(1);
    }
    return Seconds(start);
}

double PgDump(const Server& server, const std::string& database, const std::string& path)
{
    setenv("PGPASSWORD", server.password.c_str(), 1);
    const std::string command = std::string(BRENNET_PG_DUMP) + " --inserts -t public.bench -h " + server.host + " -p " +
                                server.port + " -U " + server.user + " -f " + path + " " + database;
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "pg_dump failed: %s\n", command.c_str());
        std::exit(1);
    }
    return Seconds(start);
}

long FileSize(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fclose(file);
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    Server server{Env("OSTREL_PG_HOST"), Env("OSTREL_PG_PORT"), Env("OSTREL_PG_USER"), Env("OSTREL_PG_PASSWORD")};
    if (server.host.empty() || server.port.empty()) {
        std::fprintf(stderr, "set OSTREL_PG_HOST, OSTREL_PG_PORT, OSTREL_PG_USER and OSTREL_PG_PASSWORD\n");
        return 2;
    }
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string database = "brennet_bench_" + std::to_string(getpid());

    PGconn* admin = Open(server, "postgres");
    Run(admin, "CREATE DATABASE " + database);
    PGconn* conn = Open(server, database);
    std::printf("filling %ld rows...\n", rows);
    Run(conn, "CREATE TABLE public.bench (id integer PRIMARY KEY, name text, amount numeric(10,2), created timestamptz, "
              "flag boolean)");
    Run(conn, "INSERT INTO public.bench SELECT i, 'name ' || i || CASE WHEN i % 10 = 0 THEN ' it''s' ELSE '' END, "
              "(i % 100000) / 100.0, timestamptz '2024-01-01 00:00:00+00' + i * interval '1 second', i % 2 = 0 "
              "FROM generate_series(1, " + std::to_string(rows) + ") AS i");
    Run(conn, "VACUUM ANALYZE public.bench");

    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.Host = server.host.c_str();
    login.Port = std::atoi(server.port.c_str());
    login.User = server.user.c_str();
    login.Password = server.password.c_str();
    login.Database = database.c_str();
    CSQLDB db;
    db.SetLoginInfo(login);
    if (!db.Connect()) {
        std::fprintf(stderr, "CSQLDB: %s\n", db.GetErrorMessage().GetString());
        return 1;
    }

    if (only != "dump") {
    Timing raw, cursor;
    long rawTotal = 0, cursorTotal = 0;
    for (int i = 0; i < kBenchRounds; ++i) {
        double query = 0;
        double t = RawFetch(conn, rawTotal, query);
        raw.Keep(t, query);
        t = CursorFetch(db, cursorTotal, query);
        cursor.Keep(t, query);
    }
    if (rawTotal != cursorTotal)
        std::fprintf(stderr, "warning: the loops read %ld and %ld bytes\n", rawTotal, cursorTotal);
    std::printf("fetch %ld rows x 5 columns: libpq %.3f s (statement %.3f + loop %.3f), CSQLDB/CDBRecordSet %.3f s "
                "(Open %.3f + moves %.3f), ratio %.2f (goal <= 1.10)\n",
                rows, raw.total, raw.query, raw.total - raw.query, cursor.total, cursor.query, cursor.total - cursor.query,
                cursor.total / raw.total);
    }
    if (only != "fetch") {
    const std::string folder = P_tmpdir;
    const std::string ourFile = folder + "/" + database + "-brennet.sql";
    const std::string theirFile = folder + "/" + database + "-pg_dump.sql";
    std::vector<double> oursTimes, theirsTimes;
    for (int i = 0; i < kBenchRounds; ++i) {
        oursTimes.push_back(DriverDump(db, database, ourFile));
        theirsTimes.push_back(PgDump(server, database, theirFile));
    }
    const double ours = Median(oursTimes), theirs = Median(theirsTimes);
    std::printf("dump %ld rows: DumpDatabase %.3f s (%ld bytes), pg_dump --inserts %.3f s (%ld bytes), ratio %.2f (goal <= 1.0)\n",
                rows, ours, FileSize(ourFile), theirs, FileSize(theirFile), ours / theirs);
    std::remove(ourFile.c_str());
    std::remove(theirFile.c_str());
    }

    db.Close();
    PQfinish(conn);
    Run(admin, "DROP DATABASE " + database + " WITH (FORCE)");
    PQfinish(admin);
    return 0;
}
