// The table engine's structure changes: creating tables, restructuring
// them with their memo files, and what a failed change leaves behind.
#include "XbaseTestSupport.h"

#include "DBFException.h"
#include "DBFRecordset.h"
#include "DBFTableDef.h"
#include "MemoFile.h"

#include <unistd.h>

using namespace xbasetest;

namespace {

DBFFieldDescriptor Field(const char* pszName, char chType, int nLength, int nDecimals = 0)
{
    DBFFieldDescriptor field;
    field.SetRawName(pszName);
    field.SetType(chType);
    field.SetLength(nLength, nDecimals);
    return field;
}

class TableEngineTest : public ::testing::Test {
protected:
    std::string Path(const std::string& sName) const { return m_dir.file(sName); }

    // A dBASE III table with a name, a memo and one more character field.
    void MakeDbase3WithMemo()
    {
        std::vector<uint32_t> blocks;
        WriteFile(Path("NOTES.DBT"), Dbase3Memo({"first memo", "second memo\nwith two lines"}, &blocks));
        DbfImage image;
        image.version = 0x83;
        image.fields = {{"NAME", 'C', 6}, {"NOTE", 'M', 10}, {"CODE", 'C', 3}};
        image.records = {Record({Left("ann", 6), Right(std::to_string(blocks[0]), 10), "A1 "}),
                         Record({Left("bob", 6), Right(std::to_string(blocks[1]), 10), "B2 "}, '*'),
                         Record({Left("cy", 6), std::string(10, ' '), "C3 "})};
        WriteFile(Path("NOTES.DBF"), image.Build());
    }

    // Runs a restructure on an exclusively opened table.
    template <class F> void Restructure(const std::string& sName, F&& edits)
    {
        CDBFTableDef table;
        table.Open(Path(sName).c_str(), CFile::modeReadWrite | CFile::shareExclusive);
        table.BeginRestructure();
        edits(table);
        table.WriteStructure();
    }

    std::vector<std::string> Column(const std::string& sName, const char* pszField)
    {
        std::vector<std::string> values;
        CDBFRecordset set;
        set.Open(Path(sName).c_str(), CFile::modeRead | CFile::shareDenyNone);
        for (; !set.IsEOF(); set.MoveNext()) {
            COleVariant value = set.GetFieldValue(pszField);
            if (value.vt == (VT_ARRAY | VT_UI1)) {
                const char* p = static_cast<const char*>(value.parray->pvData);
                values.emplace_back(p, value.parray->rgsabound[0].cElements);
            } else {
                values.emplace_back(VariantToString(value).GetString());
            }
        }
        return values;
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(TableEngineTest, RestructureWithoutMemoKeepsTheOldTableAsBackup)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 6}};
    image.records = {Record({Left("ann", 6)}), Record({Left("bob", 6)})};
    Bytes before = image.Build();
    WriteFile(Path("PEOPLE.DBF"), before);
    Restructure("PEOPLE.DBF", [](CDBFTableDef& t) { t.AddField(Field("AGE", 'N', 3)); });
    EXPECT_EQ(ReadFile(Path("PEOPLE.bak")), before);
    EXPECT_FALSE(Exists(Path("PEOPLE.tbk")));
    EXPECT_FALSE(Exists(Path("PEOPLE._tmp")));
    EXPECT_EQ(Column("PEOPLE.DBF", "NAME"), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(Column("PEOPLE.DBF", "AGE"), (std::vector<std::string>{"", ""}));  // blank: no age yet
}

TEST_F(TableEngineTest, MemosSurviveEveryColumnChange)
{
    MakeDbase3WithMemo();
    const std::vector<std::string> notes = {"first memo", "second memo\nwith two lines", ""};
    Restructure("NOTES.DBF", [](CDBFTableDef& t) {
        t.InsertField(0, Field("ID", 'N', 4));  // a new field first
        t.DropField(3);                          // CODE goes
        t.ChangeField(1, Field("FULLNAME", 'C', 10));
        t.MoveField(2, 0);                        // the memo moves to the front
    });
    CDBFTableDef table;
    table.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    ASSERT_EQ(table.GetFieldCount(), 3);
    EXPECT_EQ(table.GetFieldInfo(0).strName, "NOTE");
    EXPECT_EQ(table.GetFieldInfo(1).strName, "ID");
    EXPECT_EQ(table.GetFieldInfo(2).strName, "FULLNAME");
    EXPECT_EQ(table.GetVersion(), 0x83);
    table.Close();
    EXPECT_EQ(Column("NOTES.DBF", "NOTE"), notes);
    EXPECT_EQ(Column("NOTES.DBF", "FULLNAME"), (std::vector<std::string>{"ann", "bob", "cy"}));
    // The deleted record is copied as deleted.
    CDBFRecordset set;
    set.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    set.Move(1);
    EXPECT_TRUE(set.IsDeleted());
    EXPECT_TRUE(Exists(Path("NOTES.tbk")));
}

TEST_F(TableEngineTest, DroppingTheLastMemoFieldLeavesTheMemoFormat)
{
    MakeDbase3WithMemo();
    Bytes memo = ReadFile(Path("NOTES.DBT"));
    Restructure("NOTES.DBF", [](CDBFTableDef& t) { t.DropField(1); });
    CDBFTableDef table;
    table.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(table.GetVersion(), 0x03);
    EXPECT_TRUE(table.GetMemoFileName().IsEmpty());
    EXPECT_FALSE(Exists(Path("NOTES.DBT")));
    EXPECT_EQ(ReadFile(Path("NOTES.tbk")), memo);

    // And a memo field added again brings a new dBASE III memo file.
    table.Close();
    Restructure("NOTES.DBF", [](CDBFTableDef& t) { t.AddField(Field("MORE", 'M', 10)); });
    table.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(table.GetVersion(), 0x83);
    EXPECT_TRUE(Exists(Path("NOTES.DBT")));
}

TEST_F(TableEngineTest, IntegerFieldTurnsTheTableIntoVisualFoxProWithItsMemos)
{
    MakeDbase3WithMemo();
    Restructure("NOTES.DBF", [](CDBFTableDef& t) { t.AddField(Field("QTY", 'I', 4)); });
    CDBFTableDef table;
    table.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(table.GetVersion(), 0x30);
    EXPECT_EQ(table.GetHeaderLength(), 32 * 4 + 296);
    EXPECT_EQ(table.GetTableFlags() & 0x02, 0x02);
    EXPECT_EQ(table.GetFieldInfo(1).nLength, 4);  // memo references are binary now
    // The memo file takes the table's name with the new kind's extension;
    // the old one is the backup.
    CString strMemo = table.GetMemoFileName();
    EXPECT_TRUE(strMemo.Right(9) == "NOTES.FPT") << strMemo.GetString();
    EXPECT_FALSE(Exists(Path("NOTES.DBT")));
    EXPECT_TRUE(Exists(Path("NOTES.tbk")));
    table.Close();
    EXPECT_EQ(Column("NOTES.DBF", "NOTE"),
              (std::vector<std::string>{"first memo", "second memo\nwith two lines", ""}));
}

TEST_F(TableEngineTest, BinaryMemosAreCopiedIntoTheNewMemoFile)
{
    // A Visual FoxPro table with a general field and a memo, one FoxPro 2
    // table with a picture field, one dBASE IV table with a binary field.
    const std::string blob("\x00\x01\x1A\xFF binary \x80", 13);
    struct Case {
        const char* file;
        uint8_t version;
        char type;
        int length;
        const char* memoExtension;
    } cases[] = {{"GEN.DBF", 0x30, 'G', 4, "FPT"}, {"PIC.DBF", 0xF5, 'P', 10, "FPT"}, {"BIN.DBF", 0x8B, 'B', 10, "DBT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The value goes in through the engine, into a new table.
        CDBFTableDef created;
        created.Create(Path(c.file).c_str(), c.version);
        created.AddField(Field("NAME", 'C', 4));
        created.AddField(Field("DATA", c.type, c.length));
        created.WriteStructure();
        created.Close();
        {
            CDBFRecordset set;
            set.Open(Path(c.file).c_str(), CFile::modeReadWrite | CFile::shareExclusive);
            set.AddNew();
            set.SetFieldValue(0, COleVariant("row"));
            set.SetFieldValue(1, COleVariant(reinterpret_cast<const BYTE*>(blob.data()), UINT(blob.size())));
            set.Update();
        }
        ASSERT_EQ(Column(c.file, "DATA"), std::vector<std::string>{blob});
        Restructure(c.file, [](CDBFTableDef& t) {
            t.InsertField(0, Field("EXTRA", 'C', 2));
            t.ChangeField(1, Field("LABEL", 'C', 6));
        });
        EXPECT_EQ(Column(c.file, "DATA"), std::vector<std::string>{blob});
        EXPECT_EQ(Column(c.file, "LABEL"), std::vector<std::string>{"row"});
        std::string sBase = std::string(c.file).substr(0, 3);
        EXPECT_TRUE(Exists(Path(sBase + "." + c.memoExtension)));
    }
}

TEST_F(TableEngineTest, RefusedChangeLeavesTheTableAsItWas)
{
    MakeDbase3WithMemo();
    Bytes table = ReadFile(Path("NOTES.DBF"));
    Bytes memo = ReadFile(Path("NOTES.DBT"));
    std::string text;
    unsigned nError = 0;
    try {
        // "ann" is no number.
        Restructure("NOTES.DBF", [](CDBFTableDef& t) { t.ChangeField(0, Field("NAME", 'N', 6)); });
        ADD_FAILURE() << "text was turned into numbers";
    } catch (CException* e) {
        text = TakeError(e, &nError);
    }
    EXPECT_EQ(nError, 3025u);
    EXPECT_NE(text.find("record 1"), std::string::npos) << text;
    EXPECT_EQ(ReadFile(Path("NOTES.DBF")), table);
    EXPECT_EQ(ReadFile(Path("NOTES.DBT")), memo);
    EXPECT_FALSE(Exists(Path("NOTES._tmp")));
    EXPECT_FALSE(Exists(Path("NOTES._tmp_")));
    EXPECT_FALSE(Exists(Path("NOTES.bak")));
}

TEST_F(TableEngineTest, CreateRefusesAFileThatExists)
{
    WriteFile(Path("TAKEN.DBF"), std::string("not a table"));
    CDBFTableDef table;
    try {
        table.Create(Path("taken.dbf").c_str(), 0x03);
        ADD_FAILURE() << "an existing file was taken over";
    } catch (CException* e) {
        unsigned n = 0;
        TakeError(e, &n);
        EXPECT_EQ(n, 3030u);
    }
    EXPECT_EQ(ReadFile(Path("TAKEN.DBF")), Bytes({'n', 'o', 't', ' ', 'a', ' ', 't', 'a', 'b', 'l', 'e'}));
}

TEST_F(TableEngineTest, RecordPastAShortenedFileIsAnError)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 6}};
    image.records = {Record({Left("ann", 6)}), Record({Left("bob", 6)})};
    WriteFile(Path("T.DBF"), image.Build());
    CDBFTableDef table;
    table.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_NO_THROW(table.Open(Path("T.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone));  // open already
    ASSERT_EQ(truncate(Path("T.DBF").c_str(), 65 + 7 + 3), 0);  // another program cut the second record
    table.DiscardReadAhead();
    BYTE record[7];
    table.ReadRecord(0, record);
    try {
        table.ReadRecord(1, record);
        ADD_FAILURE() << "read a record the file no longer holds";
    } catch (CException* e) {
        unsigned n = 0;
        TakeError(e, &n);
        EXPECT_EQ(n, 3018u);
    }
}

TEST_F(TableEngineTest, TableWithoutItsMemoFileDoesNotOpen)
{
    MakeDbase3WithMemo();
    remove(Path("NOTES.DBT").c_str());
    CDBFTableDef table;
    try {
        table.Open(Path("NOTES.DBF").c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
        ADD_FAILURE() << "opened without its memo file";
    } catch (CException* e) {
        unsigned n = 0;
        std::string text = TakeError(e, &n);
        EXPECT_EQ(n, 3011u);
        EXPECT_NE(text.find("NOTES.DBT"), std::string::npos) << text;
    }
    // Its structure and record count can still be read.
    table.Open(Path("NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone, CDBFTableDef::openStructureOnly);
    EXPECT_EQ(table.GetRecordCount(), 3u);
    EXPECT_EQ(table.GetFieldCount(), 3);
}
