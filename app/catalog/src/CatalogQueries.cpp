// Saved queries (sys_query) and relationships (sys_relationships with their
// column pairs in sys_relationships_cols).
#include "CatalogInternal.h"

#include "catalog/CatalogMessages.h"

#include "base/Time.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"

#include <algorithm>

using namespace catalog_detail;

namespace {

// Local time, as the stamps of saved queries have always been written.
CString CurrentStamp()
{
    return CTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S");
}

} // namespace

// -- saved queries -----------------------------------------------------------------

BOOL CSystemCatalog::InsertQuery(CDBQuery& query)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    CString strStamp = CurrentStamp();
    return Execute("INSERT INTO sys_query (ServerId, QueryName, Database, Statement, Created, Updated) "
                   "\t\t\t\t\t  VALUES(?,?,?,?,?,?)",
                   {query.m_nServerId, query.m_strName, query.m_strDatabase, query.m_strSQL, strStamp, strStamp});
}

BOOL CSystemCatalog::UpdateQuery(CDBQuery& query)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return Execute("UPDATE sys_query SET Statement = ?, Updated=? WHERE QueryId = ?",
                   {query.m_strSQL, CurrentStamp(), query.m_nQueryId});
}

BOOL CSystemCatalog::GetQueryNames(CStringArray& names)
{
    return QueryFirstColumn("SELECT QueryName FROM [sys_query]", names);
}

BOOL CSystemCatalog::GetQuery(CDBQuery& query, const CString& strName)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    // The name is a bound value: written between double quotes, as it once
    // was, SQLite would take a name that is also a column's ("QueryName")
    // for that column and match every row.
    ResultPtr result(Query("SELECT * FROM [sys_query] WHERE QueryName = ?", {strName}));
    if (!result)
        return FALSE;
    if (result->RowCount == 0) {
        KeepError(CatalogMessage(IDS_CATALOG_QUERY_NOT_FOUND));
        return FALSE;
    }
    if (result->RowCount > 1) {
        KeepError(CatalogMessage(IDS_CATALOG_QUERY_DUPLICATED));
        return FALSE;
    }
    RowFields fields(*result, result->Rows.front());
    fields.Read("QueryId", query.m_nQueryId);
    fields.Read("ServerId", query.m_nServerId);
    fields.Read("QueryName", query.m_strName);
    fields.Read("Database", query.m_strDatabase);
    fields.Read("Statement", query.m_strSQL);
    fields.Read("Created", query.m_strCreated);
    fields.Read("Updated", query.m_strChanged);
    return TRUE;
}

BOOL CSystemCatalog::DeleteQuery(const CString& strName)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return Execute("DELETE FROM [sys_query] WHERE QueryName = ?", {strName});
}

// -- relationships -------------------------------------------------------------------

BOOL CSystemCatalog::InsertRelationship(CDBRelationDef& relation)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    if (relation.GetFieldCount() <= 0 || !relation.m_pFields) {
        KeepError(kNoRelationFields);
        return FALSE;
    }
    int nRelationId = -1;
    BOOL bStored = InTransaction([&] {
        if (!Execute("INSERT INTO [sys_relationships] \t\t              ([ServerId], [RelationName], [Database], "
                     "[PKTable], [FKTable]) \t\t\t\t\t  VALUES (?, ?, ?, ?, ?)",
                     {relation.m_nServerId, relation.m_strName, relation.m_strDatabase, relation.m_strPKTable,
                      relation.m_strFKTable}))
            return false;
        nRelationId = m_db.GetLastInsertRowId();
        for (int i = 0; i < relation.GetFieldCount(); ++i) {
            const DBRelationColumnInfo& pair = relation.m_pFields[i];
            if (!Execute("INSERT INTO [sys_relationships_cols] \t                          ([RelationId], [Order], "
                         "[PKColumn], [FKColumn]) \t\t\t\t\t\t\t  VALUES (?, ?, ?, ?)",
                         {nRelationId, pair.Order, pair.PKColumn, pair.FKColumn}))
                return false;
        }
        return true;
    });
    // Only a relationship that is really in the file gets its identifier.
    if (bStored)
        relation.m_nRelationId = nRelationId;
    return bStored;
}

BOOL CSystemCatalog::GetRelationshipNames(CStringArray& names)
{
    names.RemoveAll();
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query("SELECT RelationName FROM [sys_relationships]"));
    if (!result)
        return FALSE;
    for (const SQLiteRow& row : result->Rows) {
        CString strName;
        RowFields(*result, row).Read("RelationName", strName);
        names.Add(strName);
    }
    return TRUE;
}

BOOL CSystemCatalog::GetRelationship(CDBRelationDef& relation, int nRelationId)
{
    return FillRelationship(relation, "SELECT * FROM [sys_relationships] WHERE RelationId = ? ", {nRelationId});
}

BOOL CSystemCatalog::GetRelationshipByName(CDBRelationDef& relation, const CString& strName)
{
    return FillRelationship(relation, "SELECT * FROM [sys_relationships] WHERE RelationName = ?", {strName});
}

BOOL CSystemCatalog::FillRelationship(CDBRelationDef& relation, LPCTSTR lpszStatement, const SQLiteValues& values)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr header(Query(lpszStatement, values));
    if (!header)
        return FALSE;
    if (header->RowCount == 0) {
        KeepError(CatalogMessage(IDS_CATALOG_RELATION_NOT_FOUND));
        return FALSE;
    }
    if (header->RowCount > 1) {
        KeepError(CatalogMessage(IDS_CATALOG_RELATION_DUPLICATED));
        return FALSE;
    }
    RowFields fields(*header, header->Rows.front());
    fields.Read("RelationId", relation.m_nRelationId);
    fields.Read("ServerId", relation.m_nServerId);
    fields.Read("RelationName", relation.m_strName);
    fields.Read("Database", relation.m_strDatabase);
    fields.Read("PKTable", relation.m_strPKTable);
    fields.Read("FKTable", relation.m_strFKTable);

    // The pair count is a 16-bit number in the record.
    int nPairs = std::min(CountRelationshipColumns(relation.m_nRelationId), 0x7FFF);
    relation.ResetFields();
    if (nPairs <= 0)
        return TRUE;
    ResultPtr pairs(Query("SELECT * FROM [sys_relationships_cols] WHERE RelationId = ?", {relation.m_nRelationId}));
    if (!pairs)
        return FALSE;
    relation.SetFields(short(nPairs));
    if (!relation.m_pFields)
        return FALSE;
    for (int i = 0; i < nPairs && i < pairs->RowCount; ++i) {
        RowFields pair(*pairs, pairs->Rows[size_t(i)]);
        pair.Read("Order", relation.m_pFields[i].Order);
        pair.Read("PKColumn", relation.m_pFields[i].PKColumn);
        pair.Read("FKColumn", relation.m_pFields[i].FKColumn);
    }
    return TRUE;
}

int CSystemCatalog::CountRelationshipColumns(int nRelationId)
{
    return QueryCount("SELECT COUNT(*) \t\t              FROM  [sys_relationships_cols] \t\t\t\t\t  WHERE "
                      "RelationId = ?",
                      {nRelationId});
}

BOOL CSystemCatalog::DeleteRelationship(int nRelationId)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return InTransaction([&] {
        return Execute("DELETE FROM [sys_relationships] WHERE RelationId = ?", {nRelationId}) &&
               Execute("DELETE FROM [sys_relationships_cols] WHERE RelationId = ?", {nRelationId});
    });
}

BOOL CSystemCatalog::DeleteRelationshipByName(const CString& strName)
{
    CDBRelationDef relation;
    if (!GetRelationshipByName(relation, strName))
        return FALSE;
    return DeleteRelationship(relation.m_nRelationId);
}

int CSystemCatalog::FindRelationship(const CString& strDatabase, const CString& strPKTable, const CString& strFKTable,
                                     int nServerId)
{
    if (!EnsureOpenOrFail())
        return -1;
    CString strStatement = "SELECT RelationId \t\t              FROM [sys_relationships] \t\t\t\t\t  WHERE "
                           "[Database] = ? AND \t\t\t\t\t        [PkTable]  = ? AND \t\t\t\t\t\t\t[FKTable]  = ?";
    SQLiteValues values = {strDatabase, strPKTable, strFKTable};
    if (nServerId != -1) {
        strStatement += " AND [ServerId] = ?";
        values.emplace_back(nServerId);
    }
    ResultPtr result(Query(strStatement, values));
    if (!result)
        return -1;
    if (result->RowCount == 0) {
        KeepError(CatalogMessage(IDS_CATALOG_RELATION_NOT_FOUND));
        return -1;
    }
    if (result->RowCount > 1) {
        KeepError(CatalogMessage(IDS_CATALOG_RELATION_DUPLICATED));
        return -1;
    }
    return CellToInt(result->Rows.front()[0]);
}
