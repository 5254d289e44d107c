// CSystemCatalog: the program's only door to its catalog file, DATA/catalog.ddb.
//
// The catalog keeps what the program knows beyond the servers themselves: the
// registered servers, saved queries, relationships, stored import and export
// definitions, type-conversion rules, and the lists installed with the file
// (reserved words, SQL functions, character sets, engine and server types,
// wizards, tips). The file comes with all its tables; nothing here creates
// one.
//
// Every operation reports failure by its result and leaves the reason for
// GetErrorMessage; a success leaves the previous text in place. A write of
// several statements is one transaction: it is stored whole or not at all.
// Values travel as bound parameters, never inside the statement text, so any
// text (quotes, percent signs, a name that is also a column's) is stored and
// found as it is.
//
// Passwords (of servers and of stored data-import definitions) are sealed
// with a key of the user's own before they are written; see
// src/PasswordCipher.h for the rules.
#pragma once

#include "catalog/CatalogRecords.h"
#include "catalog/SQLiteDatabase.h"

#include "base/Array.h"
#include "base/String.h"
#include "corvale/Records.h"
#include "shell/ServerEntry.h"

class CDBQuery;
class CDBRelationDef;
class CDBExport;
class CTextDefinition;
class CDataDefinition;

// Catalog versions: version × 1000 + release × 10, as sys_info states them.
enum : int {
    CATALOG_VERSION_2000 = 2000,
    CATALOG_VERSION_2010 = 2010,   // adds sys_engine_types
    CATALOG_VERSION_2020 = 2020,   // adds sys_tips and the target namespace of data-import tables
    CATALOG_VERSION_CURRENT = CATALOG_VERSION_2020,
    CATALOG_VERSION_FROM_FILE = -1,
};

class CSystemCatalog {
public:
    CSystemCatalog();
    CSystemCatalog(const CSystemCatalog&) = delete;
    CSystemCatalog& operator=(const CSystemCatalog&) = delete;
    virtual ~CSystemCatalog();

    // -- opening and closing -------------------------------------------------

    // Opens the file and checks that it is a catalog of the expected version
    // (CATALOG_VERSION_FROM_FILE: of the version it states) holding every
    // table of that version. A file that does not open keeps its name, so
    // the next operation tries it again.
    BOOL Open(int nExpectedVersion, const CString& strFileName);
    // TRUE when open, else reopens the kept file; FALSE without one.
    BOOL EnsureOpen();
    // The version the file states; 0 when closed, -1 when it cannot be read.
    int GetVersion();
    // Commits what is pending and closes; the kept name goes too.
    void Close();
    BOOL IsOpen() const { return m_db.IsOpen(); }

    CString GetErrorMessage() const { return m_strLastError; }
    // The text with every single quote doubled, for code that builds SQL
    // literals itself; the catalog's own statements bind their values.
    static CString EscapeQuotes(const CString& strText);

    // -- registered servers ----------------------------------------------------

    BOOL GetServer(SERVERID& server, int nServerId);
    // Every server of an engine this program has a driver for, unconnected.
    BOOL GetServers(CArray<DBServerEntry>& servers);
    // A record with an identifier of 0 or more is stored under it; otherwise
    // SQLite numbers the row. The new identifier is not read back.
    BOOL InsertServer(const SERVERID& server);
    BOOL UpdateServer(const SERVERID& server);
    // The server and everything the catalog keeps for it.
    BOOL DeleteServer(int nServerId);

    // -- saved queries -----------------------------------------------------------

    BOOL InsertQuery(CDBQuery& query);
    // Changes the statement and the change stamp only.
    BOOL UpdateQuery(CDBQuery& query);
    BOOL GetQueryNames(CStringArray& names);
    BOOL GetQuery(CDBQuery& query, const CString& strName);
    BOOL DeleteQuery(const CString& strName);

    // -- relationships -------------------------------------------------------------

    // Stores the relationship with its column pairs; sets its identifier.
    BOOL InsertRelationship(CDBRelationDef& relation);
    BOOL GetRelationshipNames(CStringArray& names);
    BOOL GetRelationship(CDBRelationDef& relation, int nRelationId);
    BOOL GetRelationshipByName(CDBRelationDef& relation, const CString& strName);
    int CountRelationshipColumns(int nRelationId);
    BOOL DeleteRelationship(int nRelationId);
    BOOL DeleteRelationshipByName(const CString& strName);
    // The one relationship between these tables of the database (on that
    // server, or on any with -1); -1 when there is none or more than one.
    int FindRelationship(const CString& strDatabase, const CString& strPKTable, const CString& strFKTable,
                         int nServerId = -1);

    // -- stored import and export definitions ------------------------------------

    // Reads the definition named by its Name.
    BOOL GetTextDefinition(CTextDefinition& def);
    // Always a new row; sets the definition's identifier.
    BOOL InsertTextDefinition(CTextDefinition& def);
    // By identifier, or by Name when the identifier is -1.
    BOOL DeleteTextDefinition(CTextDefinition& def);
    int GetTextDefinitionNames(CStringArray& names);
    int CountTextColumns(int nTextId);
    int CountTextRestrictions(int nTextId);

    // Reads the definition named by its Title.
    BOOL GetDataDefinition(CDataDefinition& def);
    BOOL InsertDataDefinition(CDataDefinition& def);
    BOOL DeleteDataDefinition(CDataDefinition& def);
    int GetDataDefinitionTitles(CStringArray& titles);
    int CountDataTables(int nDataId);

    // Stores a dump definition with its tables; sets its identifier.
    BOOL InsertDumpDefinition(CDBExport& dump);

    // -- lists and lookups -----------------------------------------------------------

    BOOL InsertTypeConversion(const CatalogTypeConversion& rule);
    // By TypeId, or by engines and source type when TypeId is -1.
    BOOL FindTypeConversion(CatalogTypeConversion& rule);
    void DeleteTypeConversions(int nEngineFrom, int nEngineTo);

    BOOL IsReservedWord(int nEngine, const CString& strWord);
    // The active wizards of the group, in WId order; -1 when they cannot be read.
    int GetWizards(CArray<CatalogWizard>& wizards, int nType);
    int GetTipCount();
    BOOL GetTips(CStringArray& tips);

    // Every function of the engine; -1 when they cannot be read.
    int GetSqlFunctions(CArray<CatalogSqlFunction>& functions, int nEngine);
    CString GetFunctionPrototype(int nEngine, const CString& strFunctionName, int nOverload);
    CString GetPrototype(int nFunctionId, int nOverload);
    int GetFunctionOverloadCount(int nEngine, const CString& strFunctionName);
    int CountPrototypes(int nFunctionId);

    void GetCharSets(CArray<CatalogCharSet>& charSets, int nEngine);
    BOOL GetEngineTypes(int nEngine, CArray<CatalogTypeName>& types);
    BOOL GetServerTypes(CArray<CatalogTypeName>& types);

private:
    BOOL EnsureOpenOrFail();
    void KeepError(const CString& strText) { m_strLastError = strText; }
    void KeepConnectionError() { m_strLastError = m_db.GetErrorMessage(); }
    // Run one statement; on failure the connection's text is kept.
    SQLiteResult* Query(LPCTSTR lpszStatement, const SQLiteValues& values = {});
    BOOL Execute(LPCTSTR lpszStatement, const SQLiteValues& values = {});
    // The single count a statement returns; 0 when it fails.
    int QueryCount(LPCTSTR lpszStatement, const SQLiteValues& values);
    // The first column of every row a statement returns, in order; FALSE
    // (the list empty) when the catalog is closed or the statement fails.
    BOOL QueryFirstColumn(LPCTSTR lpszStatement, CStringArray& values);
    // A record looked up by its name must be there, and once: FALSE with
    // the reason kept otherwise.
    BOOL IsSingleRecord(const SQLiteResult& result);
    // Runs the body between Begin and Commit, rolling back when the body or
    // the commit fails.
    template <class Body> BOOL InTransaction(Body body);
    BOOL ReadTextDefinition(CTextDefinition& def);
    BOOL ReadDataDefinition(CDataDefinition& def);
    BOOL FillRelationship(CDBRelationDef& relation, LPCTSTR lpszStatement, const SQLiteValues& values);
    int FindFunctionId(int nEngine, const CString& strFunctionName);

    CString m_strLastError;
    CSQLiteDatabase m_db;
    CString m_strFileName;
};
