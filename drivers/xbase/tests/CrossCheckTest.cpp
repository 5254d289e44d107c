// Cross-checks with two independent DBF implementations from Debian:
// tables and memos written by python3-dbf are read through the driver with
// every value intact, and tables the driver writes are read back by
// python3-dbfread with every value intact.
#include "XbaseTestSupport.h"

#include "corvale/DBRecordSet.h"

using namespace xbasetest;

namespace {

class CrossCheckTest : public XbaseDriverTest {
protected:
    void SetUp() override
    {
        XbaseDriverTest::SetUp();
        if (SystemPython().empty()) {
            if (testsupport::serversRequired())
                FAIL() << "python3-dbf and python3-dbfread are needed (scripts/test installs them)";
            GTEST_SKIP() << "python3-dbf and python3-dbfread are not installed";
        }
        ConnectToSales();
    }

    // Every row of a table as the driver shows it, one value per column.
    std::vector<std::vector<std::string>> Rows(const char* pszTable)
    {
        std::vector<std::vector<std::string>> rows;
        EXPECT_EQ(OpenQuery(pszTable), 1) << m_pDb->GetErrorMessage().GetString();
        CDBRSetRow row;
        while (m_pDb->FetchRow(m_Query.m_pResult, row)) {
            std::vector<std::string> values;
            for (int i = 0; i < row.GetFieldCount(); ++i)
                values.emplace_back(row.m_pFields[i].Value.GetString());
            rows.push_back(values);
        }
        EXPECT_EQ(m_pDb->GetErrorMessage(), "") << "a row failed";
        return rows;
    }

    void Insert(const char* pszTable, const std::vector<std::pair<const char*, std::string>>& values,
                const std::string& sBinary = std::string())
    {
        CDBRSetRow row;
        row.SetFields(int(values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            row.m_pFields[i].Name = values[i].first;
            row.m_pFields[i].Value = values[i].second.c_str();
            if (std::string(values[i].first) == "PIC" && !sBinary.empty()) {
                row.m_pFields[i].BinaryData = reinterpret_cast<BYTE*>(const_cast<char*>(sBinary.data()));
                row.m_pFields[i].BinaryLength = int(sBinary.size());
            }
        }
        row.m_strDatabase = "Sales";
        row.m_strTable = pszTable;
        ASSERT_EQ(m_pDb->InsertRow(row), 1) << m_pDb->GetErrorMessage().GetString();
    }

    void Create(const char* pszName, const char* pszKind, const std::vector<std::tuple<const char*, int, int, int>>& cols)
    {
        CDBTableDef table;
        table.m_strDatabase = "Sales";
        table.m_strName = pszName;
        table.m_strKind = pszKind;
        table.SetFields(int(cols.size()));
        for (size_t i = 0; i < cols.size(); ++i) {
            auto [name, code, length, decimals] = cols[i];
            table.m_pFields[i].Name = name;
            table.m_pFields[i].TypeCode = code;
            table.m_pFields[i].Length = length;
            table.m_pFields[i].Decimals = decimals;
        }
        ASSERT_EQ(m_pDb->CreateTable(table), 1) << m_pDb->GetErrorMessage().GetString();
    }
};

} // namespace

TEST_F(CrossCheckTest, TablesWrittenByPythonDbfReadIntact)
{
    std::string sOutput;
    const std::string sScript = R"(
import datetime, dbf, os
os.chdir()" "'" + m_sSales + "'" R"()
def make(name, fields, kind, codepage, rows):
    t = dbf.Table(name, fields, dbf_type=kind, codepage=codepage)
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    t.close()
common = 'name C(12); amount N(10,2); born D; flag L; notes M'
make('db3', common, 'db3', 'cp850', [
    ('Zoë Ärger', 12.5, datetime.date(2024, 3, 5), True, 'memo ümlaut\nline two'),
    ('', -7.25, None, False, '')])
make('fp', common + '; rate F(10,3)', 'fp', 'cp850', [
    ('Straße', 0.5, datetime.date(1999, 12, 31), True, 'x' * 700, 1.125),
    ('b', -99999.99, None, False, '', -0.5)])
make('vfp', common + '; qty I; price Y; stamp T; dbl B; pic G', 'vfp', 'cp1252', [
    ('Zoë €', 12.5, datetime.date(2024, 3, 5), True, 'memo €\nline two', -42, 1234.5,
     datetime.datetime(2024, 3, 5, 13, 4, 5), 2.5, b'\x00\x01binary\x1a'),
    ('', None, None, False, '', 0, 0, None, 0, None)])
print('written')
)";
    ASSERT_EQ(RunPython(sScript, sOutput), 0) << sOutput;

    using Table = std::vector<std::vector<std::string>>;
    EXPECT_EQ(Rows("db3.dbf"), (Table{{"Zoë Ärger", "12.50", "2024-03-05", "T", "memo ümlaut\nline two"},
                                     {"", "-7.25", "", "F", ""}}));
    EXPECT_EQ(Rows("fp.dbf"), (Table{{"Straße", "0.50", "1999-12-31", "T", std::string(700, 'x'), "1.125"},
                                    {"b", "-99999.99", "", "F", "", "-0.500"}}));
    EXPECT_EQ(Rows("vfp.dbf"),
              (Table{{"Zoë €", "12.50", "2024-03-05", "T", "memo €\nline two", "-42", "1234.5", "2024-03-05 13:04:05",
                     "2.5", " 00 01 62 69 6E 61 72 79 1A"},
                    {"", "", "", "F", "", "0", "0", "", "0", ""}}));  // None is no amount, not 0

    // The general field's bytes, whole.
    CDBRecordSet rs(m_pDb);
    CDBQuery query;
    query.m_strDatabase = "Sales";
    query.m_strTable = "vfp.dbf";
    query.m_nOptions = DBQUERY_BUILD_STATEMENT;
    ASSERT_EQ(rs.Open(&query), 1) << rs.GetLastMessage().GetString();
    CDBRSetRow& row = rs.FetchRow(1);
    ASSERT_EQ(row.m_pFields[9].BinaryLength, 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(row.m_pFields[9].BinaryData), 9),
              std::string("\x00\x01" "binary\x1a", 9));
    rs.Close();
}

TEST_F(CrossCheckTest, TablesWrittenByTheDriverReadIntactByDbfread)
{
    const std::vector<std::tuple<const char*, int, int, int>> common = {
        {"NAME", 1, 12, 0}, {"AMOUNT", 11, 10, 2}, {"BORN", 3, 8, 0}, {"OK", 9, 1, 0}, {"NOTES", 10, 10, 0}};
    auto with = [&](std::vector<std::tuple<const char*, int, int, int>> more) {
        auto all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    Create("D3", " ", common);
    Create("D4", "dBASE IV", common);
    Create("FP", "FoxPro 2.x", with({{"RATE", 6, 10, 3}}));
    Create("VF", "Visual FoxPro", with({{"QTY", 8, 4, 0}, {"PRICE", 2, 8, 4}, {"STAMP", 4, 8, 0}, {"DBL", 5, 8, 3},
                                        {"PIC", 7, 4, 0}}));
    const std::string sBinary("\x00\x01" "binary\x1a\xff", 10);
    for (const char* table : {"D3.DBF", "D4.DBF", "FP.DBF", "VF.DBF"}) {
        std::vector<std::pair<const char*, std::string>> first = {
            {"NAME", "Zoë Ärger"}, {"AMOUNT", "12.50"}, {"BORN", "2024-03-05"}, {"OK", "T"},
            {"NOTES", "memo ümlaut\nline two " + std::string(600, 'm')}};
        std::vector<std::pair<const char*, std::string>> second = {
            {"NAME", "plain"}, {"AMOUNT", "-7.25"}, {"BORN", ""}, {"OK", "F"}, {"NOTES", ""}};
        if (std::string(table) == "FP.DBF") {
            first.push_back({"RATE", "1.125"});
            second.push_back({"RATE", "-0.5"});
        }
        if (std::string(table) == "VF.DBF") {
            first.insert(first.end(), {{"QTY", "-42"}, {"PRICE", "1234.5"}, {"STAMP", "2024-03-05 13:04:05"},
                                       {"DBL", "2.5"}, {"PIC", ""}});
            second.insert(second.end(), {{"QTY", "0"}, {"PRICE", ""}, {"STAMP", ""}, {"DBL", ""}});
        }
        Insert(table, first, sBinary);
        Insert(table, second);
    }
    // A deleted record is flagged, and dbfread leaves it out.
    Insert("D3.DBF", {{"NAME", "gone"}});
    ASSERT_EQ(OpenQuery("D3.DBF"), 1);
    CDBRSetRow row;
    row.m_strTable = "D3.DBF";
    row.m_nRow = 2;
    ASSERT_EQ(m_pDb->DropRow(row), 1) << m_pDb->GetErrorMessage().GetString();

    std::string sOutput;
    const std::string sScript = R"(
import datetime, dbfread, os, sys
from decimal import Decimal
os.chdir()" "'" + m_sSales + "'" R"()
memo = 'memo ümlaut\nline two ' + 'm' * 600
first = {'NAME': 'Zoë Ärger', 'AMOUNT': 12.5, 'BORN': datetime.date(2024, 3, 5), 'OK': True, 'NOTES': memo}
second = {'NAME': 'plain', 'AMOUNT': -7.25, 'BORN': None, 'OK': False, 'NOTES': ''}
expected = {
    'D3.DBF': [first, second],
    'D4.DBF': [first, second],
    'FP.DBF': [dict(first, RATE=1.125), dict(second, RATE=-0.5)],
    'VF.DBF': [dict(first, QTY=-42, PRICE=Decimal('1234.5'), STAMP=datetime.datetime(2024, 3, 5, 13, 4, 5),
                    DBL=2.5, PIC=b'\x00\x01binary\x1a\xff'),
               dict(second, QTY=0, PRICE=Decimal('0'), STAMP=None, DBL=0.0, PIC=None)],
}
failed = False
for name, rows in expected.items():
    table = dbfread.DBF(name, char_decode_errors='strict')
    # dbfread reads a memo field that refers to no memo as None.
    got = [dict(r, NOTES=r['NOTES'] or '') for r in table]
    if got != rows:
        failed = True
        print(name, 'differs:')
        for g, e in zip(got, rows):
            for k in e:
                if g.get(k) != e[k]:
                    print('  ', k, repr(g.get(k)), '!=', repr(e[k]))
        if len(got) != len(rows):
            print('  ', len(got), 'rows instead of', len(rows))
    print(name, hex(table.header.dbversion), table.encoding)
deleted = list(dbfread.DBF('D3.DBF').deleted)
if [r['NAME'] for r in deleted] != ['gone']:
    failed = True
    print('deleted:', deleted)
sys.exit(1 if failed else 0)
)";
    EXPECT_EQ(RunPython(sScript, sOutput), 0) << sOutput;
}
