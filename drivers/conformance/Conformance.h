// The suite's test fixture: the engine under test, a CSQLDB connected to its
// fresh database, and the steps the tests share (a table of the four column
// kinds, rows written into it, a cursor over it, the codes of an error).
//
// Every test file of the suite derives its own fixture from Conformance and
// instantiates it over EngineNames(), so that each test runs on every engine.
#pragma once

#include "EngineFixture.h"

#include "corvale/DBRecordSet.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace conformance {

struct RowValues {
    int Key;
    std::string Text;
    std::string Amount;
    std::string Date;
};

class Conformance : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        m_engine = MakeFixture(GetParam());
        if (!m_engine->Present()) {
            if (GetParam() == "PostgreSQL")
                OSTREL_REQUIRE_PG();
            else
                OSTREL_REQUIRE_MY();
        }
        std::string error;
        ASSERT_TRUE(m_engine->Create(error)) << error;
        m_bCreated = true;
        m_db.SetLoginInfo(m_engine->Login());
        ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
    }

    void TearDown() override
    {
        FreeQuery();
        m_db.Close();
        if (m_bCreated)
            m_engine->Drop();
    }

    bool Has(unsigned nFeature) { return (m_db.GetDBEngine()->FeatureCaps & nFeature) != 0; }
    bool Offers(unsigned nObjectKind) { return (m_db.GetDBEngine()->ObjectCaps & nObjectKind) != 0; }

    // A name as the engine's statements write it: in the engine's quotes,
    // a quote inside the name doubled.
    std::string Ident(const std::string& name)
    {
        const CString strFormat = m_db.GetDBEngine()->IdentifierFormat;
        std::string body = name;
        const char chQuote = strFormat.IsEmpty() ? '\0' : strFormat[0];
        if (chQuote == '"' || chQuote == '`') {
            body.clear();
            for (char c : name)
                body += c == chQuote ? std::string(2, c) : std::string(1, c);
        }
        CString quoted;
        quoted.Format(strFormat, body.c_str());
        return quoted.GetString();
    }

    // Runs a statement in the test's database; the result, if any, is freed.
    bool Run(const std::string& sql)
    {
        CDBQuery query;
        query.m_strDatabase = m_engine->Database();
        query.m_strSQL = sql.c_str();
        if (!m_db.Query(query))
            return false;
        if (query.m_pResult)
            m_db.FreeResult(query.m_pResult);
        return true;
    }

    // The first value of the statement's first row.
    std::string Value(const std::string& sql)
    {
        CDBQuery query;
        query.m_strDatabase = m_engine->Database();
        query.m_strSQL = sql.c_str();
        CDBRecordSet cursor(&m_db);
        if (!cursor.Open(&query) || cursor.GetRecordCount() < 1) {
            ADD_FAILURE() << sql << ": " << cursor.GetLastMessage().GetString();
            return std::string();
        }
        cursor.MoveFirst();
        return Field(cursor, 0);
    }

    // The last error: its category and its code (the number where the
    // engine has numbers, otherwise the SQLSTATE).
    DBErrorInfo LastError()
    {
        DBErrorInfo error;
        EXPECT_EQ(1, m_db.GetErrorInfo(error)) << "the failure left no error";
        return error;
    }
    void ExpectLastError(const ExpectedError& expected) { ExpectError(LastError(), expected); }
    // A refusal of the server's, which always carries the engine's code.
    void ExpectStatementError()
    {
        const DBErrorInfo error = LastError();
        EXPECT_EQ(DBERROR_STATEMENT, error.Category) << error.Message.GetString();
        EXPECT_TRUE(error.Number != 0 || !error.SqlState.IsEmpty()) << "no code: " << error.Message.GetString();
    }
    bool HasKeys() const { return m_engine->Attributes(ColumnKind::Key) & DBCOL_PRIMARY_KEY; }

    DBTableColumnInfo Column(const char* pszName, ColumnKind kind, int nLength = 0, int nDecimals = 0)
    {
        DBTableColumnInfo column;
        column.Database = m_engine->Database();
        column.Name = pszName;
        column.TypeCode = m_engine->TypeCode(kind);
        column.Length = nLength;
        column.Decimals = nDecimals;
        column.Attributes = m_engine->Attributes(kind);
        return column;
    }

    // Makes the table the tests write to: a key, a text, a decimal and a
    // date column; without bKeyed the ID column is no key. The name comes
    // back as the engine made it.
    CString CreateItems(const char* pszName = "items", bool bKeyed = true)
    {
        CDBTableDef table;
        table.m_strDatabase = m_engine->Database();
        table.m_strName = pszName;
        const DBTableColumnInfo columns[] = {
            Column("ID", ColumnKind::Key, 10), Column("NAME", ColumnKind::Text, 40),
            Column("AMOUNT", ColumnKind::Decimal, 10, 2), Column("BORN", ColumnKind::Date, 8)};
        table.SetFields(4);
        for (int i = 0; i < 4; ++i)
            table.m_pFields[i] = columns[i];
        if (!bKeyed)
            table.m_pFields[0].Attributes &= ~DBCOL_PRIMARY_KEY;
        EXPECT_EQ(1, m_db.CreateTable(table)) << m_db.GetErrorMessage().GetString();
        return table.m_strName;
    }

    void Insert(const CString& strTable, const RowValues& values)
    {
        CDBRSetRow row;
        row.m_strDatabase = m_engine->Database();
        row.m_strTable = strTable;
        row.SetFields(4);
        const char* names[] = {"ID", "NAME", "AMOUNT", "BORN"};
        const std::string texts[] = {std::to_string(values.Key), values.Text, values.Amount, values.Date};
        for (int i = 0; i < 4; ++i) {
            row.m_pFields[i].Name = names[i];
            row.m_pFields[i].Value = CString(texts[i].data(), int(texts[i].size()));
        }
        ASSERT_EQ(1, m_db.InsertRow(row)) << m_db.GetErrorMessage().GetString();
    }

    // The change of a row's NAME that the cursor's Update takes.
    DBRSetRowInfo NameChange(const char* pszValue)
    {
        DBRSetRowInfo change;
        change.Name = "NAME";
        change.Value = pszValue;
        change.TypeCode = m_engine->TypeCode(ColumnKind::Text);
        return change;
    }

    // A row of the items table with just a key and a name: the other
    // columns are NULL (blank in a DBF file).
    int InsertKeyAndName(const CString& strTable, int nKey, const char* pszName)
    {
        CDBRSetRow row;
        row.m_strDatabase = m_engine->Database();
        row.m_strTable = strTable;
        row.SetFields(2);
        row.m_pFields[0].Name = "ID";
        row.m_pFields[0].Value.Format("%d", nKey);
        row.m_pFields[1].Name = "NAME";
        row.m_pFields[1].Value = pszName;
        return m_db.InsertRow(row);
    }

    // A whole-table query in key order, through the cursor; a limit and an
    // offset page through it.
    int OpenCursor(CDBRecordSet& cursor, const CString& strTable, int nLimit = 0, int nOffset = 0)
    {
        m_query = CDBQuery();
        m_query.m_strDatabase = m_engine->Database();
        m_query.m_strTable = strTable;
        m_query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
        m_query.SetOrderBy(1);
        m_query.m_pOrderBy[0].Table = strTable;
        m_query.m_pOrderBy[0].Column = "ID";
        m_query.m_pOrderBy[0].Ascending = 1;
        m_query.m_nLimit = nLimit;
        m_query.m_nOffset = nOffset;
        return cursor.Open(&m_query);
    }

    static std::string Field(const CDBRecordSet& cursor, int nField)
    {
        const CString value = cursor.GetFieldValue(nField);
        std::string text(value.GetString(), size_t(value.GetLength()));
        // Fixed-width text fields give their values back padded.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    CDBTableDef ReadTable(const CString& strTable, unsigned nFlags)
    {
        CDBTableDef table;
        table.m_strDatabase = m_engine->Database();
        table.m_strName = strTable;
        EXPECT_EQ(1, m_db.GetTable(table, nFlags)) << m_db.GetErrorMessage().GetString();
        return table;
    }

    std::vector<std::string> TableNames()
    {
        CDBDatabase database;
        EXPECT_EQ(1, m_db.GetDatabaseInfo(database, m_engine->Database(), DBDATABASE_FILL_TABLES))
            << m_db.GetErrorMessage().GetString();
        std::vector<std::string> names;
        for (int i = 0; i < database.GetTableCount(); ++i)
            names.emplace_back(database.m_pTables[i].Name.GetString());
        return names;
    }

    void ExpectError(const DBErrorInfo& error, const ExpectedError& expected)
    {
        EXPECT_EQ(expected.Category, error.Category) << error.Message.GetString();
        EXPECT_EQ(expected.Number, error.Number) << error.Message.GetString();
        EXPECT_EQ(std::string(expected.SqlState), error.SqlState.GetString()) << error.Message.GetString();
        EXPECT_FALSE(error.Message.IsEmpty());
    }

    // Dumps one table, its structure and rows, to the file.
    int DumpTable(const CString& strTable, const std::string& path)
    {
        CDBExport request;
        request.m_strDatabase = m_engine->Database();
        request.m_strFileName = path.c_str();
        request.m_nOptions = DBDUMP_STRUCTURE | DBDUMP_DATA;
        request.SetTables(1);
        request.m_pTables[0].Table = strTable;
        return m_db.DumpDatabase(&request);
    }

    void FreeQuery() { m_query = CDBQuery(); }

    std::unique_ptr<EngineFixture> m_engine;
    bool m_bCreated = false;
    CSQLDB m_db;
    CDBQuery m_query;
};

// Names in a listing.
template <typename T>
std::vector<std::string> NamesOf(const T* pItems, int nCount)
{
    std::vector<std::string> names;
    for (int i = 0; i < nCount; ++i)
        names.emplace_back(pItems[i].Name.GetString());
    return names;
}

inline bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name of a test's engine parameter.
inline std::string EngineParamName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

} // namespace conformance
