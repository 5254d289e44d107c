// Figures of the result view over a large result.
//
//   query-bench [rows] [pg|my]
//
// For each server (the OSTREL_PG_* and OSTREL_MY_* settings; a missing one
// is left out): a table of 1,000,000 rows x 5 columns (an integer key, two
// texts, a number, a date) is made once, then
//   first page   the SELECT of the whole table run into a result view of
//                1280x1024 with no row limit, until its first page is
//                painted (goal: under 0.5 s);
//   last row     the jump from there to the last row (the Last Row
//                command, which reads the rest), painted, with the run
//                before it, against the raw client library's fetch of the
//                whole result (libpq PQexec, or mysql_store_result, each
//                value read once) (goal: under 2 x);
//   memory       what the heap grew by while holding the result, against
//                the result's text size (goal: under 2 x).
// Each figure is the median of kBenchRounds runs.
#include "Median.h"

#include "query/GridView.h"
#include "query/QueryHost.h"

#include "QueryIds.h"

#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "win/Testing.h"

#include <libpq-fe.h>
#include <malloc.h>
#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The bytes the heap holds in use (freed blocks that malloc keeps for
// later are not counted, as they would be in the resident size).
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("Query Bench") {}
};
CBenchApp theApp;

class CBenchHost : public CQueryHost {
public:
    AppSettings settings;
    const AppSettings& Settings() override { return settings; }
};

struct Server {
    bool pg = true;
    SERVERID login;
    std::string table;
};

bool Run(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    if (!db.Query(query)) {
        std::fprintf(stderr, "query-bench: %s: %s\n", sql.c_str(), db.GetErrorMessage().GetString());
        return false;
    }
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
    return true;
}

bool MakeTable(CSQLDB& db, const Server& server, int rows)
{
    const std::string n = std::to_string(rows);
    if (server.pg) {
        return Run(db, "DROP TABLE IF EXISTS " + server.table) &&
               Run(db, "CREATE TABLE " + server.table +
                           " (id integer PRIMARY KEY, name varchar(40), city varchar(30), amount numeric(10,2), "
                           "born date)") &&
               Run(db, "INSERT INTO " + server.table +
                           " SELECT g, 'Customer ' || g, 'City ' || (g % 977), (g % 100000) / 7.0, "
                           "date '2000-01-01' + (g % 9000) FROM generate_series(1, " + n + ") g");
    }
    return Run(db, "CREATE DATABASE IF NOT EXISTS query_bench") &&
           Run(db, "DROP TABLE IF EXISTS " + server.table) &&
           Run(db, "CREATE TABLE " + server.table +
                       " (id integer PRIMARY KEY, name varchar(40), city varchar(30), amount decimal(10,2), born "
                       "date) ENGINE=InnoDB") &&
           Run(db, "INSERT INTO " + server.table +
                       " SELECT seq, concat('Customer ', seq), concat('City ', seq % 977), (seq % 100000) / 7.0, "
                       "date_add('2000-01-01', INTERVAL (seq % 9000) DAY) FROM query_bench.seq_1_to_" + n);
}

// The raw client's fetch of the whole result; returns ms and the text size.
double RawFetch(const Server& server, const std::string& sql, size_t& textBytes)
{
    textBytes = 0;
    const SERVERID& l = server.login;
    const auto start = Clock::now();
    if (server.pg) {
        const std::string conninfo = "host=" + l.Host.str() + " port=" + std::to_string(l.Port) + " user=" +
                                     l.User.str() + " password=" + l.Password.str() + " dbname=postgres";
        PGconn* conn = PQconnectdb(conninfo.c_str());
        const auto t0 = Clock::now();
        PGresult* result = PQexec(conn, sql.c_str());
        const int nRows = PQntuples(result), nFields = PQnfields(result);
        for (int r = 0; r < nRows; ++r)
            for (int f = 0; f < nFields; ++f)
                textBytes += std::strlen(PQgetvalue(result, r, f));
        const double ms = Ms(t0, Clock::now());
        PQclear(result);
        PQfinish(conn);
        (void)start;
        return ms;
    }
    MYSQL* conn = mysql_init(nullptr);
    mysql_real_connect(conn, l.Host.GetString(), l.User.GetString(), l.Password.GetString(), nullptr,
                       unsigned(l.Port), nullptr, 0);
    const auto t0 = Clock::now();
    mysql_real_query(conn, sql.c_str(), sql.size());
    MYSQL_RES* result = mysql_store_result(conn);
    const unsigned nFields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        unsigned long* lengths = mysql_fetch_lengths(result);
        for (unsigned f = 0; f < nFields; ++f)
            textBytes += row[f] ? lengths[f] : 0;
    }
    const double ms = Ms(t0, Clock::now());
    mysql_free_result(result);
    mysql_close(conn);
    return ms;
}

void Paint(CWnd& wnd)
{
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Measure(const Server& server, int rows)
{
    CSQLDB db;
    db.SetLoginInfo(server.login);
    if (!db.Connect()) {
        std::printf("%s: cannot connect: %s\n", server.pg ? "PostgreSQL" : "MariaDB", db.GetErrorMessage().GetString());
        return;
    }
    if (!MakeTable(db, server, rows))
        return;
    const std::string sql = "SELECT id, name, city, amount, born FROM " + server.table;

    std::vector<double> first, last, raw, grew;
    size_t textBytes = 0;
    for (int round = 0; round < kBenchRounds; ++round) {
        raw.push_back(RawFetch(server, sql, textBytes));

        CWnd frame;
        LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
        frame.CreateEx(0, cls, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1280, 1024,
                       nullptr, nullptr);
        CRect client;
        frame.GetClientRect(&client);
        auto* pView = new CGridView;
        pView->Create(nullptr, "Results", WS_CHILD | WS_VISIBLE, client, &frame, 1);
        win::testing::pump_until_idle();
        const double before = HeapInUse();

        CDBQuery query;
        query.m_nServerId = 1;
        query.m_strName = "bench";
        query.m_strSQL = sql.c_str();
        query.m_nLimit = 0;
        if (!server.pg)
            query.m_strDatabase = "query_bench";
        static CSystemCatalog s_NoCatalog;
        const auto t0 = Clock::now();
        pView->BindTo(&query, &db, s_NoCatalog);
        Paint(*pView);
        const auto t1 = Clock::now();
        CRecordSetGrid& grid = pView->GetGrid();
        // The Last Row command: the rows come in blocks, so the grid's last
        // row is the last one read until the command reads the rest.
        pView->SendMessage(WM_COMMAND, ID_RESULT_LAST_ROW);
        Paint(*pView);
        const auto t2 = Clock::now();
        const double after = HeapInUse();
        if (grid.GetRowCount() != rows)
            std::printf("  (the grid shows %d rows, not %d)\n", grid.GetRowCount(), rows);
        first.push_back(Ms(t0, t1));
        last.push_back(Ms(t0, t2));
        grew.push_back(after - before);
        pView->DestroyWindow();
        frame.DestroyWindow();
        win::testing::pump_until_idle();
    }
    const double rawMs = Median(raw);
    std::printf("%s, %d rows x 5 columns, text %.1f MB\n", server.pg ? "PostgreSQL" : "MariaDB", rows,
                double(textBytes) / 1048576.0);
    std::printf("  first painted page   %8.1f ms   (goal < 500 ms)\n", Median(first));
    std::printf("  run + last row       %8.1f ms   raw client fetch %8.1f ms   ratio %.2f (goal < 2)\n",
                Median(last), rawMs, Median(last) / rawMs);
    std::printf("  memory held          %8.1f MB   ratio to text %.2f (goal < 2)\n", Median(grew) / 1048576.0,
                Median(grew) / double(textBytes));
    Run(db, "DROP TABLE IF EXISTS " + server.table);
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string which = argc > 2 ? argv[2] : "";
    win::testing::HeadlessDesktop desk(1280, 1024);
    CBenchHost host;
    host.settings.EnableSystemDate = 0;
    SetQueryHost(&host);

    for (const bool pg : {true, false}) {
        if (!which.empty() && which != (pg ? "pg" : "my"))
            continue;
        const std::string prefix = pg ? "OSTREL_PG_" : "OSTREL_MY_";
        if (Env((prefix + "HOST").c_str()).empty()) {
            std::printf("%s: no %sHOST, left out\n", pg ? "PostgreSQL" : "MariaDB", prefix.c_str());
            continue;
        }
        Server server;
        server.pg = pg;
        server.login.Type = pg ? DBENGINE_POSTGRESQL : DBENGINE_MYSQL;
        server.login.Host = Env((prefix + "HOST").c_str()).c_str();
        server.login.Port = std::atoi(Env((prefix + "PORT").c_str()).c_str());
        server.login.User = Env((prefix + "USER").c_str()).c_str();
        server.login.Password = Env((prefix + "PASSWORD").c_str()).c_str();
        server.login.Database = pg ? "postgres" : "";
        server.table = pg ? "public.query_bench_rows" : "query_bench.rows_1m";
        Measure(server, rows);
    }
    SetQueryHost(nullptr);
    return 0;
}
