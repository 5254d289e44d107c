// Measures the object pages over a folder of DBF tables made through the
// Xbase driver:
//
//   list     the table list page of a database of N tables (each table
//            opened for its type, owner and, when counting, its rows);
//   table    the page of one table of 120 columns;
//   layout   the list page laid out by the HTML renderer at 900 pixels,
//            as the Details tab shows it.
//
// Each figure is the median of kBenchRounds runs.
//
//   pages-bench [tables]   (500 when none is given)
#include "../Median.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectNodeKind.h"
#include "shell/PageGenerators.h"
#include "win/HtmlRender.h"
#include "win/Win.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

double Seconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kBenchRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
}

bool CreateTable(CSQLDB& db, const std::string& name, int columns)
{
    CDBTableDef table;
    table.m_strDatabase = "Bench";
    table.m_strName = name.c_str();
    table.m_strKind = " ";
    table.SetFields(columns);
    for (int i = 0; i < columns; ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        column.Database = "Bench";
        column.Name.Format("C%d", i);
        column.TypeCode = i % 3 == 0 ? 11 : 1;  // numeric or character
        column.Length = i % 3 == 0 ? 10 : 20;
        column.Decimals = i % 3 == 0 ? 2 : 0;
    }
    return db.CreateTable(table) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int tables = argc > 1 ? std::atoi(argv[1]) : 500;
    char pattern[] = "/tmp/pages-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string folder = root + "/bench";
    std::filesystem::create_directories(root + "/Data");
    std::filesystem::create_directories(folder);
    std::ofstream(root + "/Data/Vossel.XML")
        << "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n <DBINFO>\r\n"
           "  <DBNAME>Bench</DBNAME>\r\n  <DBFILENAME>"
        << folder << "</DBFILENAME>\r\n </DBINFO>\r\n</DATABASES>\r\n";
    HKEY hKey = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tarnwick Software\\Ostrel\\220\\Info", 0, nullptr, 0, KEY_ALL_ACCESS,
                   nullptr, &hKey, nullptr);
    RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()), DWORD(root.size() + 1));

    CSQLDB db;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = "bench";
    db.SetLoginInfo(login);
    if (!db.Connect()) {
        std::fprintf(stderr, "pages-bench: %s\n", db.GetErrorMessage().GetString());
        return 1;
    }
    for (int i = 0; i < tables; ++i)
        if (!CreateTable(db, "T" + std::to_string(i), 8)) {
            std::fprintf(stderr, "pages-bench: %s\n", db.GetErrorMessage().GetString());
            return 1;
        }
    CreateTable(db, "WIDE", 120);

    CString page;
    ObjectPageOptions counting, notCounting;
    notCounting.EnableCount = 0;
    const double listCount = Seconds([&] { page = CObjectPageGenerator(&db, counting).TableListPage("Bench").Html; });
    const double listNoCount =
        Seconds([&] { CObjectPageGenerator(&db, notCounting).TableListPage("Bench"); });
    CString wide;
    const double table = Seconds([&] { wide = CObjectPageGenerator(&db, counting).TablePage("Bench", "WIDE.DBF", false).Html; });

    ObjectPageRequest request;
    request.Kind = kTablesFolder;
    request.HasDatabase = true;
    request.Database = "Bench";
    const std::string whole = CObjectPageGenerator(&db, counting).BuildPage(request).Html.str();
    int height = 0;
    const double layout = Seconds([&] {
        win::html::Document doc;
        doc.setHtml(whole, "about:blank");
        doc.setWidth(900);
        height = doc.height();
    });

    std::printf("pages-bench: %d tables\n", tables);
    std::printf("  table list, counting rows   %8.1f ms  (%zu bytes of HTML)\n", listCount * 1000, size_t(page.GetLength()));
    std::printf("  table list, no counting     %8.1f ms\n", listNoCount * 1000);
    std::printf("  page of a 120-column table  %8.1f ms  (%zu bytes)\n", table * 1000, size_t(wide.GetLength()));
    std::printf("  list page laid out, 900 px  %8.1f ms  (%d px high)\n", layout * 1000, height);
    RegDeleteValue(hKey, "Path");
    RegCloseKey(hKey);
    std::filesystem::remove_all(root);
    return 0;
}
