// Paradox folders through pxlib: tables written through the layer and
// read back, a keyed table written with pxlib itself, and damaged files.
#include "DaoTestSupport.h"

extern "C" {
#include <paradox.h>
}

#include <cstring>

namespace {

// pxlib's default handler prints its warnings; a writer here stays quiet.
void Quiet(pxdoc_t*, int, const char*, void*) {}

// A keyed table (its first field is the primary key) with three rows,
// written with pxlib directly as another program would.
void WriteKeyedTable(const std::string& path)
{
    pxdoc_t* doc = PX_new3(Quiet, nullptr, nullptr, nullptr, nullptr);
    pxfield_t* fields = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "fields"));
    fields[0] = {PX_strdup(doc, "ID"), pxfLong, 4, 0};
    fields[1] = {PX_strdup(doc, "Name"), pxfAlpha, 20, 0};
    fields[2] = {PX_strdup(doc, "Born"), pxfDate, 4, 0};
    ASSERT_EQ(PX_create_file(doc, fields, 3, path.c_str(), pxfFileTypIndexDB), 0);
    PX_set_value(doc, "numprimkeys", 1);
    PX_set_parameter(doc, "codepage", "1252");
    struct Row {
        long id;
        const char* name;
        int y, m, d;
    };
    const Row rows[] = {{1, "Ada", 1815, 12, 10}, {2, "Zo\xEB", 1999, 5, 1}, {3, nullptr, 0, 0, 0}};
    for (const Row& row : rows) {
        pxval_t values[3] = {};
        pxval_t* pointers[3] = {&values[0], &values[1], &values[2]};
        values[0].type = pxfLong;
        values[0].value.lval = row.id;
        values[1].type = pxfAlpha;
        values[1].isnull = row.name == nullptr;
        values[1].value.str.val = const_cast<char*>(row.name);
        values[1].value.str.len = row.name ? int(strlen(row.name)) : 0;
        values[2].type = pxfDate;
        values[2].isnull = row.y == 0;
        if (row.y) {
            pxval_t* date = PX_make_date(doc, row.y, row.m, row.d);
            values[2].value.lval = date->value.lval;
            doc->free(doc, date);
        }
        ASSERT_GE(PX_insert_record(doc, pointers), 0);
    }
    PX_close(doc);
    PX_delete(doc);
}


TEST(Paradox, TablesWrittenHereReadBack)
{
    testsupport::TempDir dir;
    daotest::NoDaoError([&] {
        CDaoDatabase db;
        db.Open(dir.path().c_str(), FALSE, FALSE, "Paradox 5.x;");
        EXPECT_STREQ(db.GetConnect(), "Paradox 5.x;");
        CDaoTableDef table(&db);
        table.Create("Orders");
        table.CreateField("Customer", dbText, 30);
        table.CreateField("Qty", dbInteger, 2);
        table.CreateField("Number", dbLong, 4);
        table.CreateField("Price", dbCurrency, 8);
        table.CreateField("Weight", dbDouble, 8);
        table.CreateField("Paid", dbBoolean, 1);
        table.CreateField("Placed", dbDate, 8);
        table.CreateField("At", dbTime, 8);
        table.Append();
        db.Execute("INSERT INTO [Orders] (Customer, Qty, [Number], Price, Weight, Paid, Placed, At) VALUES "
                   "(\"O'Brien \"\"Bob\"\"\", 3, 100000, 19.99, 0.25, TRUE, '1899-12-29 06:30:15', '13:45:07')",
                   dbFailOnError);
        db.Execute("INSERT INTO Orders (Customer, Number) VALUES ('Zoë', 2)", dbFailOnError);
        db.Execute("INSERT INTO Orders (Customer, Qty, Placed) VALUES (NULL, NULL, '2024-02-29')", dbFailOnError);
        EXPECT_EQ(daotest::Fields(db, "Orders"),
                  (std::vector<std::string>{"Customer:Text(30)", "Qty:Integer(0)", "Number:Long(0)",
                                            "Price:Currency(0)", "Weight:Double(0)", "Paid:Boolean(0)",
                                            "Placed:Date(0)", "At:Time(0)"}));
        EXPECT_EQ(daotest::Rows(db, "Orders"),
                  (std::vector<std::string>{
                      "O'Brien \"Bob\"\t3\t100000\t19.99\t0.25\t1\t1899-12-29 06:30:15\t13:45:07",
                      "Zoë\tNULL\t2\tNULL\tNULL\tNULL\tNULL\tNULL",
                      "NULL\tNULL\tNULL\tNULL\tNULL\tNULL\t2024-02-29\tNULL",
                  }));
        // A read between the rows sees each of them.
        db.Execute("INSERT INTO Orders (Customer) VALUES ('fourth')", dbFailOnError);
        EXPECT_EQ(daotest::Rows(db, "Orders").size(), 4u);
        db.Execute("INSERT INTO Orders (Customer) VALUES ('fifth')", dbFailOnError);
        CDaoTableDef count(&db);
        count.Open("Orders");
        EXPECT_EQ(count.GetRecordCount(), 5);
        db.Execute("DELETE FROM Orders", dbFailOnError);
        EXPECT_EQ(db.GetRecordsAffected(), 5);
        EXPECT_TRUE(daotest::Rows(db, "Orders").empty());
        db.Execute("INSERT INTO Orders (Customer) VALUES ('after')", dbFailOnError);
        EXPECT_EQ(daotest::Rows(db, "Orders"),
                  (std::vector<std::string>{"after\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL"}));
    });
    EXPECT_TRUE(testsupport::readFile(dir.file("Orders.db.new")).empty());
}

TEST(Paradox, AKeyedTableShowsItsPrimaryIndexAndIsNotChanged)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("people.db");
    WriteKeyedTable(path);
    const std::string before = testsupport::readFile(path);
    CDaoDatabase db;
    daotest::NoDaoError([&] {
        db.Open(dir.path().c_str(), FALSE, FALSE, "Paradox 5.x;");
        CDaoTableDef table(&db);
        table.Open("people");
        EXPECT_FALSE(table.CanUpdate());
        ASSERT_EQ(table.GetIndexCount(), 1);
        CDaoIndexInfo index;
        table.GetIndexInfo(0, index, AFX_DAO_ALL_INFO);
        EXPECT_STREQ(index.m_strName, "PrimaryKey");
        EXPECT_TRUE(index.m_bPrimary);
        EXPECT_TRUE(index.m_bUnique);
        ASSERT_EQ(index.m_nFields, 1);
        EXPECT_STREQ(index.m_pFieldInfos[0].m_strName, "ID");
        EXPECT_EQ(daotest::Rows(db, "people"), (std::vector<std::string>{
                                                   "1\tAda\t1815-12-10",
                                                   "2\tZoë\t1999-05-01",
                                                   "3\tNULL\tNULL",
                                               }));
    });
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO people (ID) VALUES (4)"); }, DAO_ERR_READ_ONLY,
                                   {"keyed", "primary index"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("DELETE FROM people"); }, DAO_ERR_READ_ONLY, {"keyed"}));
    EXPECT_EQ(testsupport::readFile(path), before);
}

TEST(Paradox, DamagedTablesAndRefusedValuesChangeNothing)
{
    testsupport::TempDir dir;
    WriteKeyedTable(dir.file("good.db"));
    const std::string good = testsupport::readFile(dir.file("good.db"));
    testsupport::writeFile(dir.file("cut.db"), good.substr(0, 100));
    testsupport::writeFile(dir.file("junk.db"), std::string(4096, 'x'));
    CDaoDatabase db;
    daotest::NoDaoError([&] {
        db.Open(dir.path().c_str(), FALSE, FALSE, "Paradox 5.x;");
        CDaoTableDef table(&db);
        table.Create("small");
        table.CreateField("Code", dbText, 3);
        table.CreateField("N", dbInteger, 2);
        table.Append();
    });
    EXPECT_EQ(db.GetTableDefCount(), 4);  // good, cut, junk, small
    for (const char* name : {"cut", "junk"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(daotest::ThrowsDao([&] { daotest::Rows(db, name); }, DAO_ERR_DAMAGED, {name}));
    }
    EXPECT_EQ(testsupport::readFile(dir.file("cut.db")), good.substr(0, 100));

    // One wrong byte in the header of a table of several blocks sends
    // pxlib along block numbers far past the end of the file (for minutes
    // on a plain file): the read stops at the end instead.
    daotest::NoDaoError([&] {
        CDaoTableDef table(&db);
        table.Create("many");
        table.CreateField("C", dbText, 30);
        table.CreateField("N", dbLong, 4);
        table.CreateField("D", dbDate, 8);
        table.Append();
        for (int i = 0; i < 300; ++i)
            db.Execute("INSERT INTO many (C, N, D) VALUES ('Zoë', 2, '1999-01-01 10:00:00')");
        EXPECT_EQ(daotest::Rows(db, "many").size(), 300u);
    });
    std::string many = testsupport::readFile(dir.file("many.db"));
    ASSERT_GT(many.size(), 37u);
    many[37] = 0x11;
    testsupport::writeFile(dir.file("many.db"), many);
    EXPECT_TRUE(daotest::ThrowsDao([&] { daotest::Rows(db, "many"); }, DAO_ERR_DAMAGED, {"many.db"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO many (N) VALUES (1)"); }, DAO_ERR_DAMAGED,
                                   {"many.db"}));
    EXPECT_EQ(testsupport::readFile(dir.file("many.db")), many);
    const std::string small = testsupport::readFile(dir.file("small.db"));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO small (Code) VALUES ('toolong')"); },
                                   DAO_ERR_BAD_VALUE, {"longer than its 3 characters"}));
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Execute("INSERT INTO small (N) VALUES (40000)"); }, DAO_ERR_BAD_VALUE,
                                   {"N"}));
    EXPECT_EQ(testsupport::readFile(dir.file("small.db")), small);
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoTableDef table(&db);
            table.Create("memo");
            table.CreateField("Text", dbMemo, 0);
            table.Append();
        },
        DAO_ERR_BAD_VALUE, {"memo or binary"}));
    EXPECT_TRUE(testsupport::readFile(dir.file("memo.db")).empty());
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase missing;
            missing.Open(dir.file("nowhere").c_str(), FALSE, TRUE, "Paradox 5.x;");
        },
        DAO_ERR_FILE_NOT_FOUND, {"nowhere"}));
}

}  // namespace
