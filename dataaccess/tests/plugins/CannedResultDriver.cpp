// A driver with one canned table, people(id, name, born, note), for the
// cursor's tests. It answers:
//
//   "SELECT * FROM people"  three rows, a date column and NULLs;
//   "UPDATE ..."            success without a result;
//   anything else           failure: "syntax error in "<statement>"".
//
// GetTable knows "people" (transactional), "plain_people" (table flags
// without 0x10), "renamed" (the second column has another name) and "short"
// (one column fewer than the result). DropRow, UpdateRow and InsertRow write
// the statement they would send, built from the values they were handed,
// into GetLastSQL; a row of the table "locked" is refused. GetCLientInfo
// counts the queries run and the results freed. The login record's Host
// picks the engine: "no-transactions" clears the transaction bit,
// "rereadable" sets the re-readable-results bit, and "unreachable" makes
// Connect fail. A successful Connect answers the whole login record it
// received as its message.
#include "corvale/Flags.h"
#include "drivers/DBApiBase.h"

#include <new>

namespace {

struct CannedResult {
    int nRows;
};

struct CannedColumn {
    const char* pszName;
    int nTypeCode;
    int nLength;
    int nAttributes;
};

const CannedColumn kColumns[] = {
    {"id", 1, 10, DBCOL_NUMERIC},
    {"name", 2, 50, 0},
    {"born", 3, 19, DBCOL_DATE},
    {"note", 4, 0, DBCOL_MEMO},
};
constexpr int kColumnCount = 4;

// A null value is NULL.
const char* const kRows[][kColumnCount] = {
    {"1", "Ann", "2024-03-05", "first"},
    {"2", "Bob", "2023-12-31 23:59:58", nullptr},
    {"3", "Cy", nullptr, "third"},
};
constexpr int kRowCount = 3;

CString DescribeRow(const CDBRSetRow& row)
{
    CString strValues;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& value = row.m_pFields[i];
        if (i > 0)
            strValues += " AND ";
        strValues += value.Name + "=" + ((value.Flags & DBFIELD_NULL) ? CString("NULL") : value.Value);
    }
    return strValues;
}

} // namespace

class CDBOBJ : public CDBApiBase {
public:
    CDBOBJ() { m_EngineInfo.FeatureCaps = DBFEAT_TRANSACTIONS; }

    int Connect() override
    {
        if (m_LoginInfo.Host == "unreachable") {
            m_strMessage = "could not connect to unreachable";
            m_bConnected = 0;
            return 0;
        }
        if (m_LoginInfo.Host == "no-transactions")
            m_EngineInfo.FeatureCaps &= ~DWORD(DBFEAT_TRANSACTIONS);
        if (m_LoginInfo.Host == "rereadable")
            m_EngineInfo.FeatureCaps |= DBFEAT_REREADABLE_RESULTS;
        const SERVERID& l = m_LoginInfo;
        m_strMessage.Format("%d|%d|%s|%s|%s|%s|%s|%d|%s|%d|%d|%d.%d.%d|%p|%d", l.ServerId, l.Type, l.ServerName,
                            l.Database, l.Host, l.User, l.Password, l.Port, l.Encode, l.Reserved, l.AutoConnect,
                            l.Release, l.Version, l.SubVersion, static_cast<void*>(l.Connection), l.State);
        m_bConnected = 1;
        return 1;
    }

    int Query(CDBQuery& query) override
    {
        query.m_pResult = nullptr;
        ++m_nQueries;
        if (query.m_strSQL == "SELECT * FROM people") {
            query.m_pResult = new CannedResult{kRowCount};
            query.m_nRowCount = kRowCount;
            return 1;
        }
        if (query.m_strSQL.Left(6) == "UPDATE")
            return 1;
        m_strMessage.Format("syntax error in \"%s\"", query.m_strSQL);
        return 0;
    }

    int HasResults(void* pResult) override { return pResult ? 1 : 0; }
    unsigned long NumRows(void* pResult) override { return pResult ? static_cast<CannedResult*>(pResult)->nRows : 0; }
    unsigned int NumFields(void* pResult) override { return pResult ? kColumnCount : 0; }

    void FreeResult(void* pResult) override
    {
        delete static_cast<CannedResult*>(pResult);
        ++m_nFreed;
    }

    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) override
    {
        if (!pResult || nField < 0 || nField >= kColumnCount)
            return 0;
        column.Name = kColumns[nField].pszName;
        column.TypeCode = kColumns[nField].nTypeCode;
        column.Length = kColumns[nField].nLength;
        column.Attributes = kColumns[nField].nAttributes;
        return 1;
    }

    void RowSeek(void* pResult, unsigned int nRow) override { m_nFetchPosition = int(nRow); }

    int FetchRow(void* pResult, CDBRSetRow& row) override
    {
        if (!pResult || m_nFetchPosition < 0 || m_nFetchPosition >= kRowCount)
            return 0;
        row.SetFields(kColumnCount);
        for (int i = 0; i < kColumnCount; ++i) {
            DBRSetFieldInfo& value = row.m_pFields[i];
            value.Name = kColumns[i].pszName;
            value.TypeCode = kColumns[i].nTypeCode;
            const char* pszValue = kRows[m_nFetchPosition][i];
            value.Value = pszValue;
            value.Flags = pszValue ? 0 : DBFIELD_NULL;
        }
        row.m_nRow = m_nFetchPosition++;
        return kColumnCount;
    }

    int GetTable(CDBTableDef& table, unsigned int nFlags) override
    {
        const CString& strName = table.m_strName;
        if (strName != "people" && strName != "plain_people" && strName != "renamed" && strName != "short") {
            m_strMessage = "no such table";
            return 0;
        }
        table.m_nFlags = strName == "plain_people" ? 0 : 0x30;
        table.SetFields(strName == "short" ? kColumnCount - 1 : kColumnCount);
        for (int i = 0; i < table.GetFieldCount(); ++i) {
            DBTableColumnInfo& column = table.m_pFields[i];
            column.Name = kColumns[i].pszName;
            column.Attributes = kColumns[i].nAttributes | DBCOL_NOT_NULL;
        }
        table.m_pFields[0].Attributes |= DBCOL_PRIMARY_KEY;
        table.m_pFields[0].Default = "nextval('people_id')";
        if (strName == "renamed")
            table.m_pFields[1].Name = "full_name";
        return 1;
    }

    int DropRow(CDBRSetRow& row) override
    {
        if (row.m_strTable == "locked") {
            m_strMessage = "permission denied for locked";
            return 0;
        }
        m_strLastSQL = "DELETE FROM " + row.m_strTable + " WHERE " + DescribeRow(row);
        return 1;
    }

    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) override
    {
        if (row.m_strTable == "locked") {
            m_strMessage = "permission denied for locked";
            return 0;
        }
        m_strLastSQL = "UPDATE " + row.m_strTable + " SET " + change.Name + "=" + change.Value + " WHERE " + DescribeRow(row);
        return 1;
    }

    int InsertRow(CDBRSetRow& row) override
    {
        m_strLastSQL = "INSERT INTO " + row.m_strTable + " VALUES " + DescribeRow(row);
        return 1;
    }

    CString GetLastSQL() override { return m_strLastSQL; }

    void Begin() override { m_strLastSQL = "BEGIN"; }
    void Commit() override { m_strLastSQL = "COMMIT"; }
    void RollBack() override { m_strLastSQL = "ROLLBACK"; }

    CString GetCLientInfo() override
    {
        CString strCounts;
        strCounts.Format("queries=%d freed=%d", m_nQueries, m_nFreed);
        return strCounts;
    }

private:
    int m_nQueries = 0;
    int m_nFreed = 0;
};

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return new (std::nothrow) CDBOBJ;
}
