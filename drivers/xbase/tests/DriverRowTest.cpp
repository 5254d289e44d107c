// Queries and rows through CSQLDB and the cursor CDBRecordSet: reading a
// table, inserting, editing and deleting records.
#include "XbaseTestSupport.h"

#include "corvale/DBRecordSet.h"

#include "DBFRecordset.h"

using namespace xbasetest;

namespace {

class DriverRowTest : public XbaseDriverTest {
protected:
    void SetUp() override
    {
        XbaseDriverTest::SetUp();
        ConnectToSales();
        std::vector<uint32_t> blocks;
        WriteFile(m_sSales + "/NOTES.DBT", Dbase3Memo({"first\nnote", "second"}, &blocks));
        DbfImage image;
        image.version = 0x83;
        image.fields = {{"NAME", 'C', 8}, {"QTY", 'N', 6, 2}, {"OK", 'L', 1}, {"BORN", 'D', 8}, {"NOTE", 'M', 10}};
        image.records = {
            Record({Left("ann", 8), Right("12.50", 6), "T", "19800102", Right(std::to_string(blocks[0]), 10)}),
            Record({Left("bob", 8), Right("-3.00", 6), "F", "        ", Right(std::to_string(blocks[1]), 10)}),
        };
        WriteFile(m_sSales + "/NOTES.DBF", image.Build());
    }

    // The engine's view of one field of one record.
    std::string Stored(DWORD nRecord, const char* pszField)
    {
        CDBFRecordset set;
        set.Open((m_sSales + "/NOTES.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
        set.Move(long(nRecord));
        return VariantToString(set.GetFieldValue(pszField)).GetString();
    }

    CDBRSetRow NewRow(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        CDBRSetRow row;
        row.SetFields(int(values.size()));
        int i = 0;
        for (const auto& [name, value] : values) {
            row.m_pFields[i].Name = name;
            row.m_pFields[i].Value = value;
            ++i;
        }
        row.m_strDatabase = "Sales";
        row.m_strTable = "NOTES.DBF";
        return row;
    }
};

} // namespace

TEST_F(DriverRowTest, QueryReadsTheWholeTableInFileOrder)
{
    ASSERT_EQ(OpenQuery("NOTES.DBF"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(m_Query.m_strSQL, "SELECT * FROM NOTES.DBF");
    EXPECT_EQ(m_Query.m_nRowCount, 2);
    EXPECT_EQ(m_pDb->NumRows(m_Query.m_pResult), 2u);
    EXPECT_EQ(m_pDb->NumFields(m_Query.m_pResult), 5u);
    CDBRSetRow row;
    ASSERT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 1);
    ASSERT_EQ(row.GetFieldCount(), 5);
    EXPECT_EQ(row.m_nRow, 0);
    EXPECT_EQ(row.m_pFields[0].Name, "NAME");
    EXPECT_EQ(row.m_pFields[0].Value, "ann");
    EXPECT_EQ(row.m_pFields[1].Value, "12.50");
    EXPECT_EQ(row.m_pFields[1].Flags, DBFIELD_NUMERIC);
    EXPECT_EQ(row.m_pFields[2].Value, "T");
    EXPECT_EQ(row.m_pFields[3].Value, "1980-01-02");
    EXPECT_EQ(row.m_pFields[3].Flags, DBFIELD_DATE);
    EXPECT_EQ(row.m_pFields[4].Value, "first\nnote");
    ASSERT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 1);
    EXPECT_EQ(row.m_pFields[1].Value, "-3.00");
    EXPECT_EQ(row.m_pFields[3].Value, "");
    EXPECT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 0);

    DBTableColumnInfo column;
    ASSERT_EQ(m_pDb->FetchFieldInfo(m_Query.m_pResult, column, 3), 1);
    EXPECT_EQ(column.Name, "BORN");
    EXPECT_EQ(column.Attributes & DBCOL_DATE, DBCOL_DATE);
    EXPECT_EQ(m_pDb->FetchFieldInfo(nullptr, column, 0), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "Invalid RecordSet");

    m_pDb->FreeResult(m_Query.m_pResult);
    EXPECT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "RecordSet is Not Opened.");
    m_Query.m_pResult = nullptr;
}

TEST_F(DriverRowTest, OnlyWholeTableQueriesRun)
{
    CDBQuery query;
    query.m_strDatabase = "Sales";
    query.m_strTable = "NOTES.DBF";
    query.m_strSQL = "SELECT NAME FROM NOTES.DBF WHERE QTY > 1";
    EXPECT_EQ(m_pDb->Query(query), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "Query execution not allowed in Xbase format");
    EXPECT_EQ(query.m_pResult, nullptr);

    DbfImage empty;
    empty.fields = {{"A", 'C', 1}};
    WriteFile(m_sSales + "/EMPTY.DBF", empty.Build());
    ASSERT_EQ(OpenQuery("EMPTY.DBF"), 1);
    CDBRSetRow row;
    EXPECT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 0);
    EXPECT_EQ(OpenQuery("NOSUCH.DBF"), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("NOSUCH.DBF"), -1) << m_pDb->GetErrorMessage().GetString();
}

TEST_F(DriverRowTest, CursorEditsRowsAndDeletedRecordsStayFlagged)
{
    CDBRecordSet rs(m_pDb);
    CDBQuery query;
    query.m_strDatabase = "Sales";
    query.m_strTable = "NOTES.DBF";
    query.m_nOptions = DBQUERY_BUILD_STATEMENT | DBQUERY_LOAD_TABLE;
    ASSERT_EQ(rs.Open(&query), 1) << rs.GetLastMessage().GetString();
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.CanTransact(), 0);
    EXPECT_TRUE(rs.FieldIsMemo(4));
    EXPECT_EQ(rs.GetFieldValue(0), "ann");

    // An edited memo and number.
    DBRSetRowInfo change;
    change.Name = "NOTE";
    change.Value = "rewritten, and a good deal longer than the first note was";
    ASSERT_EQ(rs.Update(change), 1) << rs.GetLastMessage().GetString();
    change.Name = "QTY";
    change.Value = "7.25";
    ASSERT_EQ(rs.Update(change), 1) << rs.GetLastMessage().GetString();
    EXPECT_EQ(Stored(0, "NOTE"), "rewritten, and a good deal longer than the first note was");
    EXPECT_EQ(Stored(0, "QTY"), "7.25");
    // A value that is not of the column's kind is refused and stored nowhere.
    change.Value = "lots";
    EXPECT_EQ(rs.Update(change), 0);
    EXPECT_NE(rs.GetLastMessage().Find("lots"), -1) << rs.GetLastMessage().GetString();
    change.Value = "123456.5";
    EXPECT_EQ(rs.Update(change), 0);  // too wide for N(6,2)
    EXPECT_EQ(Stored(0, "QTY"), "7.25");

    // Deleting keeps the record in the file, flagged.
    rs.MoveNext();
    ASSERT_EQ(rs.Delete(), 1) << rs.GetLastMessage().GetString();
    Bytes bytes = ReadFile(m_sSales + "/NOTES.DBF");
    EXPECT_EQ(bytes[4], 2);
    const size_t nHeader = 32 * 5 + 33, nRecord = 34;
    EXPECT_EQ(bytes[nHeader + nRecord], '*');
    ASSERT_EQ(rs.Refresh(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.IsDeleted(), 1);

    // Appending through the cursor.
    CDBRSetRow row = NewRow({{"NAME", "cy"}, {"QTY", "1"}, {"OK", "1"}, {"BORN", "2024-03-05"}, {"NOTE", "third"}});
    ASSERT_EQ(rs.Append(row), 1) << rs.GetLastMessage().GetString();
    EXPECT_EQ(Stored(2, "NAME"), "cy");
    EXPECT_EQ(Stored(2, "BORN"), "3/5/2024");
    EXPECT_EQ(Stored(2, "NOTE"), "third");
    rs.Close();
}

TEST_F(DriverRowTest, InsertedLogicalValuesAcceptDigitsAndLetters)
{
    const struct {
        const char* text;
        const char* stored;  // null: refused
    } cases[] = {{"1", "T"}, {"0", "F"}, {"T", "T"}, {"f", "F"}, {"y", "T"}, {".T.", "T"}, {"maybe", nullptr}};
    DWORD nRecord = 2;
    for (const auto& c : cases) {
        CDBRSetRow row = NewRow({{"NAME", "log"}, {"OK", c.text}});
        int nResult = m_pDb->InsertRow(row);
        if (!c.stored) {
            EXPECT_EQ(nResult, 0) << c.text;
            continue;
        }
        ASSERT_EQ(nResult, 1) << c.text << ": " << m_pDb->GetErrorMessage().GetString();
        Bytes bytes = ReadFile(m_sSales + "/NOTES.DBF");
        EXPECT_EQ(char(bytes[193 + nRecord * 34 + 1 + 8 + 6]), c.stored[0]) << c.text;
        ++nRecord;
    }
    // The refused row added no record.
    EXPECT_EQ(ReadFile(m_sSales + "/NOTES.DBF")[4], nRecord);
}

TEST_F(DriverRowTest, RowOfAnotherTableIsNotWrittenIntoTheOpenOne)
{
    DbfImage other;
    other.fields = {{"NAME", 'C', 8}};
    other.records = {Record({Left("zed", 8)})};
    WriteFile(m_sSales + "/OTHER.DBF", other.Build());
    ASSERT_EQ(OpenQuery("OTHER.DBF"), 1);
    CDBRSetRow row = NewRow({{"NAME", "x"}});
    row.m_nRow = 0;
    DBRSetRowInfo change;
    change.Name = "NAME";
    change.Value = "changed";
    EXPECT_EQ(m_pDb->UpdateRow(row, change), 0);  // the row is one of NOTES.DBF
    EXPECT_EQ(m_pDb->DropRow(row), 0);
    EXPECT_EQ(Stored(0, "NAME"), "ann");
    row.m_nRow = 5;
    row.m_strTable = "OTHER.DBF";
    EXPECT_EQ(m_pDb->DropRow(row), 0);  // no such record
    CDBRSetRow whole;
    EXPECT_EQ(m_pDb->UpdateRow(whole, whole), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "ERROR: Update ROW Not yet Implemented.");
}

TEST_F(DriverRowTest, BinaryValuesComeAsBytesWhenAskedFor)
{
    CDBTableDef table;
    table.m_strDatabase = "Sales";
    table.m_strName = "BLOBS";
    table.SetFields(2);
    table.m_pFields[0].Name = "NAME";
    table.m_pFields[0].TypeCode = 1;
    table.m_pFields[0].Length = 4;
    table.m_pFields[1].Name = "DATA";
    table.m_pFields[1].TypeCode = 7;  // general
    ASSERT_EQ(m_pDb->CreateTable(table), 1) << m_pDb->GetErrorMessage().GetString();
    ASSERT_EQ(OpenQuery("BLOBS.DBF"), 1);
    const BYTE blob[] = {0x00, 0xFF, 0x1A, 0x42};
    CDBRSetRow row = NewRow({{"NAME", "one"}, {"DATA", ""}});
    row.m_strTable = "BLOBS.DBF";
    row.m_pFields[1].BinaryData = const_cast<BYTE*>(blob);
    row.m_pFields[1].BinaryLength = 4;
    ASSERT_EQ(m_pDb->InsertRow(row), 1) << m_pDb->GetErrorMessage().GetString();

    CDBRecordSet rs(m_pDb);
    CDBQuery query;
    query.m_strDatabase = "Sales";
    query.m_strTable = "BLOBS.DBF";
    query.m_nOptions = DBQUERY_BUILD_STATEMENT;
    ASSERT_EQ(rs.Open(&query), 1);
    EXPECT_EQ(rs.GetFieldValue(1), " 00 FF 1A 42");  // shown as hexadecimal
    CDBRSetRow& fetched = rs.FetchRow(1);
    ASSERT_EQ(fetched.m_pFields[1].BinaryLength, 4);
    EXPECT_EQ(memcmp(fetched.m_pFields[1].BinaryData, blob, 4), 0);
    EXPECT_EQ(fetched.m_pFields[1].Value, "");
    // Its hexadecimal text is never written back as a value.
    DBRSetRowInfo change;
    change.Name = "DATA";
    change.Value = " 00 FF 1A 42";
    EXPECT_EQ(rs.Update(change), 0);
    rs.Close();
}

TEST_F(DriverRowTest, BlankValuesAreNullAndStayBlank)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 4}, {"OK", 'L', 1}, {"QTY", 'N', 6, 2}, {"RATE", 'F', 8, 3}, {"BORN", 'D', 8}};
    image.records = {
        Record({"a   ", " ", "      ", "        ", "        "}),
        Record({"b   ", "?", std::string(6, '\0'), std::string(8, '\0'), std::string(8, '\0')}),
        Record({"c   ", "F", "  0.00", "   0.000", "20240229"}),
    };
    WriteFile(m_sSales + "/BLANKS.DBF", image.Build());

    const struct {
        int record;
        int field;
        const char* text;  // null: NULL
    } cases[] = {
        {0, 1, nullptr}, {0, 2, nullptr}, {0, 3, nullptr}, {0, 4, nullptr},
        {1, 1, nullptr}, {1, 2, nullptr}, {1, 3, nullptr}, {1, 4, nullptr},
        {2, 1, "F"},     {2, 2, "0.00"},  {2, 3, "0.000"}, {2, 4, "2024-02-29"},
    };
    ASSERT_EQ(OpenQuery("BLANKS.DBF"), 1) << m_pDb->GetErrorMessage().GetString();
    std::vector<CDBRSetRow> rows(3);
    for (CDBRSetRow& row : rows)
        ASSERT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 1) << m_pDb->GetErrorMessage().GetString();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + "/" + std::to_string(c.field));
        const DBRSetFieldInfo& value = rows[size_t(c.record)].m_pFields[c.field];
        EXPECT_EQ(bool(value.Flags & DBFIELD_NULL), c.text == nullptr);
        EXPECT_STREQ(value.Value, c.text ? c.text : "");
    }

    // The engine reads them as empty too, and neither an edit of another
    // column nor a change of the structure turns them into F or 0.
    CDBRSetRow& first = rows[0];
    first.m_strTable = "BLANKS.DBF";
    DBRSetRowInfo change;
    change.Name = "NAME";
    change.Value = "ann";
    ASSERT_EQ(m_pDb->UpdateRow(first, change), 1) << m_pDb->GetErrorMessage().GetString();
    CDBTableDef def;
    def.m_strDatabase = "Sales";
    def.m_strName = "BLANKS.DBF";
    DBTableColumnInfo column;
    column.Name = "EXTRA";
    column.TypeCode = 1;
    column.Length = 2;
    ASSERT_EQ(m_pDb->CreateColumn(def, column, ""), 1) << m_pDb->GetErrorMessage().GetString();

    CDBFRecordset set;
    set.Open((m_sSales + "/BLANKS.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_STREQ(VariantToString(set.GetFieldValue("NAME")), "ann");
    for (int nRecord = 0; nRecord < 2; ++nRecord) {
        set.Move(nRecord);
        for (const char* pszField : {"OK", "QTY", "RATE", "BORN"})
            EXPECT_EQ(set.GetFieldValue(pszField).vt, VT_EMPTY) << nRecord << " " << pszField;
    }
    set.Move(2);
    EXPECT_EQ(set.GetFieldValue("OK").boolVal, VARIANT_FALSE);
    EXPECT_EQ(set.GetFieldValue("QTY").vt, VT_R8);
}
