// Tables and columns through CSQLDB: creating tables of every field kind,
// adding, changing and dropping columns with the memos intact, renaming
// and dropping tables.
#include "XbaseTestSupport.h"

#include "DBFRecordset.h"
#include "DBFTableDef.h"

#include <sys/stat.h>

using namespace xbasetest;

namespace {

DBTableColumnInfo Column(const char* pszName, int nTypeCode, int nLength = 0, int nDecimals = 0)
{
    DBTableColumnInfo column;
    column.Name = pszName;
    column.TypeCode = nTypeCode;
    column.Length = nLength;
    column.Decimals = nDecimals;
    return column;
}

class DriverTableTest : public XbaseDriverTest {
protected:
    void SetUp() override
    {
        XbaseDriverTest::SetUp();
        ConnectToSales();
    }

    int Create(const char* pszName, const std::vector<DBTableColumnInfo>& columns, const char* pszKind = " ")
    {
        m_Table = CDBTableDef();
        m_Table.m_strDatabase = "Sales";
        m_Table.m_strName = pszName;
        m_Table.m_strKind = pszKind;
        m_Table.SetFields(int(columns.size()));
        for (size_t i = 0; i < columns.size(); ++i) {
            m_Table.m_pFields[i] = columns[i];
            m_Table.m_pFields[i].Database = "Sales";
        }
        return m_pDb->CreateTable(m_Table);
    }

    // The table's columns as "NAME type(...)" through GetTable.
    std::vector<std::string> Columns(const char* pszTable)
    {
        CDBTableDef table;
        table.m_strDatabase = "Sales";
        table.m_strName = pszTable;
        EXPECT_EQ(m_pDb->GetTable(table, DBTABLE_FILL_COLUMNS), 1) << m_pDb->GetErrorMessage().GetString();
        std::vector<std::string> columns;
        for (int i = 0; i < table.GetFieldCount(); ++i)
            columns.push_back(std::string(table.m_pFields[i].Name) + " " + table.m_pFields[i].TypeText.GetString());
        return columns;
    }

    // A table NOTES.DBF (dBASE III) with a name and a memo on two records.
    void MakeNotes()
    {
        ASSERT_EQ(Create("notes", {Column("NAME", 1, 8), Column("TEXT", 10)}), 1)
            << m_pDb->GetErrorMessage().GetString();
        CDBRSetRow row;
        for (const char* pszName : {"ann", "bob"}) {
            row.SetFields(2);
            row.m_pFields[0].Name = "NAME";
            row.m_pFields[0].Value = pszName;
            row.m_pFields[1].Name = "TEXT";
            row.m_pFields[1].Value = CString("memo of ") + pszName;
            row.m_strTable = "NOTES.DBF";
            row.m_strDatabase = "Sales";
            ASSERT_EQ(m_pDb->InsertRow(row), 1) << m_pDb->GetErrorMessage().GetString();
        }
    }

    // Every value of one column, read by the engine.
    std::vector<std::string> Values(const char* pszTable, const char* pszField)
    {
        std::vector<std::string> values;
        CDBFRecordset set;
        set.Open((m_sSales + "/" + pszTable).c_str(), CFile::modeRead | CFile::shareDenyNone);
        for (; !set.IsEOF(); set.MoveNext())
            values.emplace_back(VariantToString(set.GetFieldValue(pszField)).GetString());
        return values;
    }

    CDBTableDef m_Table;
};

} // namespace

TEST_F(DriverTableTest, CreateTableOfEveryFieldKind)
{
    std::vector<DBTableColumnInfo> columns = {
        Column("bin", 0, 6),      Column("name", 1, 20),    Column("price", 2, 13, 2), Column("born", 3),
        Column("stamp", 4),       Column("ratio", 5, 0, 3), Column("rate", 6, 12, 4),   Column("pic2", 7),
        Column("qty", 8),         Column("ok", 9),          Column("notes", 10),        Column("amount", 11, 10, 2),
        Column("photo", 12),
    };
    ASSERT_EQ(Create("Every Kind.dbf", columns), 1) << m_pDb->GetErrorMessage().GetString();
    // The name is cut to 8 characters, upper case, as are the column names.
    EXPECT_EQ(m_Table.m_strName, "EVERY KI.DBF");
    EXPECT_EQ(m_Table.m_pFields[1].Name, "NAME");
    EXPECT_EQ(Columns("EVERY KI.DBF"),
              (std::vector<std::string>{"BIN char(6)", "NAME char(20)", "PRICE currency(8,4)", "BORN date(8)",
                                        "STAMP datetime(8)", "RATIO double(8,3)", "RATE float(12,4)",
                                        "PIC2 general(4)", "QTY integer(4)", "OK logical(1)", "NOTES memo(4)",
                                        "AMOUNT numeric(10,2)", "PHOTO picture(4)"}));
    CDBFTableDef table;
    table.Open((m_sSales + "/EVERY KI.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(table.GetVersion(), 0x30);  // the integer, currency and general fields call for it
    EXPECT_TRUE(table.GetMemoFileName().Right(3) == "FPT");
    EXPECT_EQ(table.GetRecordCount(), 0u);
}

TEST_F(DriverTableTest, TableTypeChoosesTheVersionByte)
{
    const struct {
        const char* kind;
        uint8_t version;
    } cases[] = {{" ", 0x03}, {"dBASE IV", 0x43}, {"FoxBASE", 0x02}, {"FoxPro 2.x", 0xF5}, {"HiPer-SIx", 0xE5},
                 {"something else", 0x03}};
    int n = 0;
    for (const auto& c : cases) {
        std::string sName = "T" + std::to_string(n++);
        ASSERT_EQ(Create(sName.c_str(), {Column("A", 1, 3)}, c.kind), 1) << c.kind;
        Bytes bytes = ReadFile(m_sSales + "/" + sName + ".DBF");
        EXPECT_EQ(bytes[0], c.version) << c.kind;
        EXPECT_EQ(bytes[29], 0x01) << "new tables say their code page is 437";
    }
    CDBTableDef table;
    table.m_strDatabase = "Sales";
    table.m_strName = "T1.DBF";
    ASSERT_EQ(m_pDb->GetTable(table, 0), 1);
    EXPECT_EQ(table.m_strKind, "dBASE IV");
    EXPECT_EQ(table.m_strComment, "dBASE IV SQL table files, no memo");
}

TEST_F(DriverTableTest, CreateTableRefusesWhatNoTableCanHold)
{
    ASSERT_EQ(Create("CUSTOMER_ORDERS.DBF", {Column("A", 1, 3)}), 1);
    EXPECT_EQ(m_Table.m_strName, "CUSTOMER.DBF");
    Bytes before = ReadFile(m_sSales + "/CUSTOMER.DBF");
    // customer_notes cuts to the same name: the existing table stays.
    EXPECT_EQ(Create("customer_notes", {Column("B", 1, 3)}), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("exists"), -1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(ReadFile(m_sSales + "/CUSTOMER.DBF"), before);

    const struct {
        DBTableColumnInfo column;
        const char* why;
    } cases[] = {
        {Column("TOOLONGNAME1", 1, 5), "longer than the 10 characters"},
        {Column("", 1, 5), "needs a name"},
        {Column("TWO WORDS", 1, 5), "blanks"},
        {Column("WIDE", 1, 0), "length from 1"},
        {Column("NUM", 11, 25), "length from 1 to 20"},
        {Column("NUM", 11, 5, 4), "fewer decimals"},
        {Column("ÆØÅ€", 1, 5), "cannot be stored"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Create("BAD", {c.column}), 0) << c.why;
        EXPECT_NE(m_pDb->GetErrorMessage().Find(c.why), -1) << m_pDb->GetErrorMessage().GetString();
        EXPECT_FALSE(Exists(m_sSales + "/BAD.DBF"));
    }
    EXPECT_EQ(Create("TWICE", {Column("A", 1, 3), Column("a", 1, 3)}), 0);
    EXPECT_FALSE(Exists(m_sSales + "/TWICE.DBF"));  // not left half made
}

TEST_F(DriverTableTest, ColumnsAreAddedWhereThePositionSays)
{
    ASSERT_EQ(Create("pos", {Column("B", 1, 2)}), 1);
    DBTableColumnInfo a = Column("A", 1, 2);
    ASSERT_EQ(m_pDb->CreateColumn(m_Table, a, "FIRST"), 1) << m_pDb->GetErrorMessage().GetString();
    DBTableColumnInfo c = Column("C", 11, 4);
    ASSERT_EQ(m_pDb->CreateColumn(m_Table, c, "B"), 1);
    DBTableColumnInfo d = Column("D", 3);
    ASSERT_EQ(m_pDb->CreateColumn(m_Table, d, "nosuch"), 1);
    EXPECT_EQ(Columns("POS.DBF"),
              (std::vector<std::string>{"A char(2)", "B char(2)", "C numeric(4,0)", "D date(8)"}));
    DBTableColumnInfo memo = Column("M", 10);
    EXPECT_EQ(m_pDb->CreateColumn(m_Table, memo, ""), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "Xbase Error: Adding MEMO fields to an existent table not supported");

    // Moving the first of the columns after the last leaves it last.
    DBTableColumnInfo moved = Column("A", 1, 2);
    ASSERT_EQ(m_pDb->UpdateColumn(m_Table, "A", moved, "D"), 1);
    EXPECT_EQ(Columns("POS.DBF"),
              (std::vector<std::string>{"B char(2)", "C numeric(4,0)", "D date(8)", "A char(2)"}));
}

TEST_F(DriverTableTest, ColumnChangesKeepTheMemos)
{
    MakeNotes();
    const std::vector<std::string> memos = {"memo of ann", "memo of bob"};
    // Renamed and widened, moved first.
    DBTableColumnInfo renamed = Column("fullname", 1, 12);
    ASSERT_EQ(m_pDb->UpdateColumn(m_Table, "name", renamed, "FIRST"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(Values("NOTES.DBF", "FULLNAME"), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(Values("NOTES.DBF", "TEXT"), memos);
    // A new integer column turns the table into Visual FoxPro: the memos
    // move into an FPT named after the table.
    DBTableColumnInfo qty = Column("QTY", 8);
    ASSERT_EQ(m_pDb->CreateColumn(m_Table, qty, ""), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(Values("NOTES.DBF", "TEXT"), memos);
    EXPECT_TRUE(Exists(m_sSales + "/NOTES.FPT"));
    // The name becomes a memo too; then the old memo column goes.
    DBTableColumnInfo asMemo = Column("FULLNAME", 10);
    ASSERT_EQ(m_pDb->UpdateColumn(m_Table, "FULLNAME", asMemo, ""), 1) << m_pDb->GetErrorMessage().GetString();
    DBTableColumnInfo drop = Column("TEXT", 10);
    drop.Database = "Sales";
    drop.Table = "NOTES.DBF";
    ASSERT_EQ(m_pDb->DropColumn(drop), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(Columns("NOTES.DBF"), (std::vector<std::string>{"FULLNAME memo(4)", "QTY integer(4)"}));
    EXPECT_EQ(Values("NOTES.DBF", "FULLNAME"), (std::vector<std::string>{"ann", "bob"}));

    // A change that cannot convert the values is refused and changes nothing.
    Bytes before = ReadFile(m_sSales + "/NOTES.DBF");
    DBTableColumnInfo asNumber = Column("FULLNAME", 11, 5);
    EXPECT_EQ(m_pDb->UpdateColumn(m_Table, "FULLNAME", asNumber, ""), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("record 1"), -1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(ReadFile(m_sSales + "/NOTES.DBF"), before);
}

TEST_F(DriverTableTest, RenameAndDropMoveTheMemoFileAlong)
{
    MakeNotes();
    DBTableInfo table;
    table.Database = "Sales";
    table.Name = "NOTES.DBF";
    ASSERT_EQ(m_pDb->RenameTable(table, "MEMOS"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_TRUE(Exists(m_sSales + "/MEMOS.DBF"));  // the extension is kept
    EXPECT_TRUE(Exists(m_sSales + "/MEMOS.DBT"));
    EXPECT_FALSE(Exists(m_sSales + "/NOTES.DBT"));
    EXPECT_EQ(Values("MEMOS.DBF", "TEXT"), (std::vector<std::string>{"memo of ann", "memo of bob"}));

    // Renaming onto an existing table is refused; both stay.
    ASSERT_EQ(Create("OTHER", {Column("A", 1, 1)}), 1);
    table.Name = "MEMOS.DBF";
    EXPECT_EQ(m_pDb->RenameTable(table, "OTHER.DBF"), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("exists"), -1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_TRUE(Exists(m_sSales + "/MEMOS.DBF"));

    // The table designer renames through UpdateTable.
    CDBTableDef oldDef, newDef;
    oldDef.m_strDatabase = newDef.m_strDatabase = "Sales";
    oldDef.m_strName = "OTHER.DBF";
    newDef.m_strName = "THIRD.DBF";
    ASSERT_EQ(m_pDb->UpdateTable(oldDef, newDef), 1);
    EXPECT_TRUE(Exists(m_sSales + "/THIRD.DBF"));

    ASSERT_EQ(m_pDb->DropTable(table), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_FALSE(Exists(m_sSales + "/MEMOS.DBF"));
    EXPECT_FALSE(Exists(m_sSales + "/MEMOS.DBT"));

    // What the file system refuses is reported.
    table.Name = "GONE.DBF";
    EXPECT_EQ(m_pDb->DropTable(table), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("GONE.DBF"), -1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(m_pDb->RenameTable(table, "ANY"), 0);
    chmod(m_sSales.c_str(), 0555);
    table.Name = "THIRD.DBF";
    const bool bRoot = geteuid() == 0;  // root writes anywhere
    if (!bRoot) {
        EXPECT_EQ(m_pDb->DropTable(table), 0);
        EXPECT_TRUE(Exists(m_sSales + "/THIRD.DBF"));
    }
    chmod(m_sSales.c_str(), 0755);
}

TEST_F(DriverTableTest, TableInUseByAnotherConnectionIsNotDropped)
{
    ASSERT_EQ(Create("busy", {Column("A", 1, 1)}), 1);
    CSQLDB other;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    other.SetLoginInfo(login);
    ASSERT_EQ(other.Connect(), 1);
    CDBQuery query;
    query.m_strTable = "BUSY.DBF";
    query.m_nOptions = DBQUERY_BUILD_STATEMENT;
    ASSERT_EQ(other.Query(query), 1);
    DBTableInfo table;
    table.Database = "Sales";
    table.Name = "BUSY.DBF";
    EXPECT_EQ(m_pDb->DropTable(table), 0);
    EXPECT_NE(m_pDb->GetErrorMessage().Find("in use"), -1) << m_pDb->GetErrorMessage().GetString();
    other.FreeResult(query.m_pResult);
    EXPECT_EQ(m_pDb->DropTable(table), 1);
}

TEST_F(DriverTableTest, ColumnDescriptionsCarryTypeAndAttributes)
{
    ASSERT_EQ(Create("desc", {Column("NAME", 1, 10), Column("WHEN", 3), Column("AMOUNT", 11, 8, 2), Column("TXT", 10)}),
              1);
    CDBTableDef table;
    table.m_strDatabase = "Sales";
    table.m_strName = "DESC.DBF";
    ASSERT_EQ(m_pDb->GetTable(table, DBTABLE_FILL_COLUMNS), 1);
    ASSERT_EQ(table.GetFieldCount(), 4);
    EXPECT_EQ(table.m_nFlags, 0);
    EXPECT_EQ(table.m_pFields[1].Attributes, DBCOL_DESCRIBED | DBCOL_DATE);
    EXPECT_EQ(table.m_pFields[2].Attributes, DBCOL_DESCRIBED | DBCOL_NUMERIC);
    EXPECT_EQ(table.m_pFields[3].Attributes, DBCOL_DESCRIBED | DBCOL_MEMO);
    EXPECT_EQ(table.m_pFields[2].Position, 3);
    EXPECT_EQ(table.m_pFields[2].Table, "DESC.DBF");

    DBTableColumnInfo column;
    column.Database = "Sales";
    column.Table = "DESC.DBF";
    column.Name = "amount";
    ASSERT_EQ(m_pDb->GetColumnInfo(column), 1);
    EXPECT_EQ(column.TypeText, "numeric(8,2)");
    ASSERT_EQ(m_pDb->GetColumnInfo(0, column), 1);
    EXPECT_EQ(column.Name, "NAME");
    EXPECT_EQ(m_pDb->GetColumnInfo(9, column), 0);
}

TEST_F(DriverTableTest, TableWithoutFieldsListsNoColumnsAndItsRecords)
{
    DbfImage image;
    image.records = {" ", " "};
    WriteFile(m_sSales + "/BARE.DBF", image.Build());
    EXPECT_EQ(Columns("BARE.DBF"), std::vector<std::string>{});
    ASSERT_EQ(OpenQuery("BARE.DBF"), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(m_Query.m_nRowCount, 2);
    CDBRSetRow row;
    ASSERT_EQ(m_pDb->FetchRow(m_Query.m_pResult, row), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(row.GetFieldCount(), 0);
}

TEST_F(DriverTableTest, MessagesNameFilesWithForwardSlashes)
{
    MakeNotes();
    ASSERT_EQ(remove((m_sSales + "/NOTES.DBT").c_str()), 0);
    ASSERT_EQ(OpenQuery("NOTES.DBF"), 0);
    const CString strMessage = m_pDb->GetErrorMessage();
    EXPECT_NE(strMessage.Find("NOTES.DBT"), -1) << strMessage.GetString();
    EXPECT_EQ(strMessage.Find('\\'), -1) << strMessage.GetString();
}
