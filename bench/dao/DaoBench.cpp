// ostrel-dao-bench: the database-access layer against the engines below it.
//
//   1. Insert: 100,000 rows into a dBASE table, one INSERT statement each
//      through CDaoDatabase::Execute (as the export job writes), against
//      the same rows added through the DBF engine's recordset directly.
//   2. Read: the 100,000 rows read back through CDaoRecordset (every value
//      asked for), against the engine's recordset over the same file.
//   3. Paradox: 20,000 rows inserted and read back through the layer.
//
// Each measurement runs three times in a fresh folder and the fastest run
// counts.
#include "dao/Dao.h"

#include "DBFRecordset.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

const int kRows = 100000;
const int kParadoxRows = 20000;
const int kRuns = 3;

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        char name[] = "/tmp/ostrel-dao-bench-XXXXXX";
        path = mkdtemp(name);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

double Seconds(const std::function<void(const std::string&)>& prepare,
               const std::function<void(const std::string&)>& work)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        Folder folder;
        prepare(folder.path.string());
        const auto start = std::chrono::steady_clock::now();
        work(folder.path.string());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void CreateTable(const std::string& folder, const char* connect)
{
    CDaoDatabase db;
    db.Open(folder.c_str(), FALSE, FALSE, connect);
    CDaoTableDef table(&db);
    table.Create("rows");
    table.CreateField("ID", dbLong, 4);
    table.CreateField("NAME", dbText, 30);
    table.CreateField("AMOUNT", dbDouble, 8);
    table.CreateField("BORN", dbDate, 8);
    table.Append();
}

void InsertThroughLayer(const std::string& folder, const char* connect, int rows)
{
    CDaoDatabase db;
    db.Open(folder.c_str(), FALSE, FALSE, connect);
    char sql[256];
    for (int i = 0; i < rows; ++i) {
        snprintf(sql, sizeof sql,
                 "INSERT INTO rows (ID, NAME, AMOUNT, BORN) VALUES(%d, \"name %d\", %d.25, '1999-05-%02d')", i, i,
                 i, 1 + i % 28);
        db.Execute(sql, dbFailOnError);
    }
}

void InsertThroughEngine(const std::string& folder)
{
    CDBFRecordset set;
    set.Open((folder + "/rows.dbf").c_str(), CFile::modeReadWrite | CFile::shareDenyWrite);
    for (int i = 0; i < kRows; ++i) {
        set.AddNew();
        set.SetFieldValue(0, COleVariant(double(i)));
        char name[32];
        snprintf(name, sizeof name, "name %d", i);
        set.SetFieldValue(1, COleVariant(name));
        set.SetFieldValue(2, COleVariant(i + 0.25));
        set.SetFieldValue(3, COleVariant(COleDateTime(1999, 5, 1 + i % 28, 0, 0, 0)));
        set.Update();
    }
}

long ReadThroughLayer(const std::string& folder, const char* connect)
{
    CDaoDatabase db;
    db.Open(folder.c_str(), FALSE, TRUE, connect);
    CDaoRecordset set(&db);
    set.Open(dbOpenDynaset, "SELECT * FROM [rows]", dbReadOnly);
    long values = 0;
    for (; !set.IsEOF(); set.MoveNext())
        for (short i = 0; i < set.GetFieldCount(); ++i)
            values += set.GetFieldValue(i).vt != VT_NULL;
    return values;
}

long ReadThroughEngine(const std::string& folder)
{
    CDBFRecordset set;
    set.Open((folder + "/rows.dbf").c_str(), CFile::modeRead | CFile::shareDenyNone);
    long values = 0;
    for (; !set.IsEOF(); set.MoveNext())
        for (int i = 0; i < set.GetFieldCount(); ++i)
            values += set.GetFieldValue(i).vt != VT_NULL;
    return values;
}

}  // namespace

int main()
{
    AfxDaoInit();
    try {
        auto none = [](const std::string&) {};
        auto table = [](const std::string& f) { CreateTable(f, "dBASE 5.0;"); };
        auto filled = [](const std::string& f) {
            CreateTable(f, "dBASE 5.0;");
            InsertThroughEngine(f);
        };
        const double layerInsert = Seconds(table, [](const std::string& f) { InsertThroughLayer(f, "dBASE 5.0;", kRows); });
        const double engineInsert = Seconds(table, InsertThroughEngine);
        long layerValues = 0, engineValues = 0;
        const double layerRead = Seconds(filled, [&](const std::string& f) { layerValues = ReadThroughLayer(f, "dBASE 5.0;"); });
        const double engineRead = Seconds(filled, [&](const std::string& f) { engineValues = ReadThroughEngine(f); });
        auto paradox = [](const std::string& f) { CreateTable(f, "Paradox 5.x;"); };
        const double paradoxInsert =
            Seconds(paradox, [](const std::string& f) { InsertThroughLayer(f, "Paradox 5.x;", kParadoxRows); });
        auto paradoxFilled = [](const std::string& f) {
            CreateTable(f, "Paradox 5.x;");
            InsertThroughLayer(f, "Paradox 5.x;", kParadoxRows);
        };
        long paradoxValues = 0;
        const double paradoxRead =
            Seconds(paradoxFilled, [&](const std::string& f) { paradoxValues = ReadThroughLayer(f, "Paradox 5.x;"); });
        (void)none;
        printf("dBASE insert, %d rows: layer %.3f s (%.0f rows/s), engine %.3f s (%.0f rows/s)\n", kRows, layerInsert,
               kRows / layerInsert, engineInsert, kRows / engineInsert);
        printf("dBASE read, %d rows: layer %.3f s, engine %.3f s (%ld and %ld values)\n", kRows, layerRead, engineRead,
               layerValues, engineValues);
        printf("Paradox, %d rows: insert %.3f s (%.0f rows/s), read %.3f s (%ld values)\n", kParadoxRows,
               paradoxInsert, kParadoxRows / paradoxInsert, paradoxRead, paradoxValues);
    } catch (CDaoException* e) {
        fprintf(stderr, "ostrel-dao-bench: %s\n", e->m_pErrorInfo->m_strDescription.GetString());
        e->Delete();
        return 1;
    }
    AfxDaoTerm();
    return 0;
}
