// Metadata classes of a server and its databases and users.
//
// The program builds one of these, a driver fills it (GetServerInfo,
// GetDatabaseInfo, GetPrivilegeInfo) and the program reads it. Every list is
// a plain array with a public pointer and a count, managed by three calls:
//
//     SetX(n)    frees the current array and allocates n empty elements
//                (on allocation failure the pointer is null, the count n);
//     GetXCount  the count;
//     ResetX     frees the array: pointer null, count 0.
//
// Copies are deep: a copy owns arrays of its own, so either object can be
// destroyed first.
#pragma once

#include "corvale/Records.h"

class CDBServer {
public:
    CDBServer() = default;
    CDBServer(const CDBServer& other);
    CDBServer& operator=(const CDBServer& other);
    virtual ~CDBServer();

    void SetGroups(UINT nCount);
    UINT GetGroupCount() const { return m_nGroupCount; }
    void ResetGroups();

    void SetUsers(UINT nCount);
    UINT GetUserCount() const { return m_nUserCount; }
    void ResetUsers();

    void SetInfo(UINT nCount);
    UINT GetInfoCount() const { return m_nInfoCount; }
    void ResetInfo();

    void SetDatabases(UINT nCount);
    UINT GetDatabaseCount() const { return m_nDatabaseCount; }
    void ResetDatabases();

    void SetEngineTypes(UINT nCount);
    UINT GetEngineTypeCount() const { return m_nEngineTypeCount; }
    void ResetEngineTypes();

    void SetTools(UINT nCount);
    UINT GetToolCount() const { return m_nToolCount; }
    void ResetTools();

    void SetMonitors(UINT nCount);
    UINT GetMonitorCount() const { return m_nMonitorCount; }
    void ResetMonitors();

    // Totals the server reports (DBSERVER_FILL_VERSION); they may exceed the
    // lengths of the arrays, which hold only what was asked for.
    int m_nDatabases = 0;
    int m_nUsers = 0;

    DBGroupInfo* m_pGroups = nullptr;
    DBUserInfo* m_pUsers = nullptr;
    DBServerInfoItem* m_pInfo = nullptr;
    DBDatabaseInfo* m_pDatabases = nullptr;
    DBEngineTypeInfo* m_pEngineTypes = nullptr;
    DBExtraTools* m_pTools = nullptr;
    DBMonitorInfo* m_pMonitors = nullptr;

    SHORT m_nRelease = 0;
    SHORT m_nVersion = 0;
    SHORT m_nSubVersion = 0;

    UINT m_nInfoCount = 0;
    UINT m_nGroupCount = 0;
    UINT m_nUserCount = 0;
    UINT m_nDatabaseCount = 0;
    UINT m_nEngineTypeCount = 0;
    UINT m_nToolCount = 0;
    UINT m_nMonitorCount = 0;
};

class CDBDatabase {
public:
    CDBDatabase() = default;
    CDBDatabase(const CDBDatabase& other);
    CDBDatabase& operator=(const CDBDatabase& other);
    virtual ~CDBDatabase();

    void SetFunctions(int nCount);
    int GetFunctionsCount() const { return m_nFunctionCount; }
    void ResetFunctions();

    void SetTypes(int nCount);
    int GetTypesCount() const { return m_nTypeCount; }
    void ResetTypes();

    void SetLanguages(int nCount);
    int GetLanguagesCount() const { return m_nLanguageCount; }
    void ResetLanguages();

    void SetViews(int nCount);
    int GetViewsCount() const { return m_nViewCount; }
    void ResetViews();

    void SetSequences(int nCount);
    int GetSequencesCount() const { return m_nSequenceCount; }
    void ResetSequences();

    void SetTables(int nCount);
    int GetTableCount() const { return m_nTableCount; }
    void ResetTables();

    void SetSchemas(int nCount);
    int GetSchemaCount() const { return m_nSchemaCount; }
    void ResetSchemas();

    void SetDomains(int nCount);
    int GetDomainCount() const { return m_nDomainCount; }
    void ResetDomains();

    void SetOperators(int nCount);
    int GetOperatorCount() const { return m_nOperatorCount; }
    void ResetOperators();

    void SetAggregates(int nCount);
    int GetAggregateCount() const { return m_nAggregateCount; }
    void ResetAggregates();

    // Object totals as a driver reports them for display; drivers that have
    // nothing to report leave them 0.
    int m_nTables = 0;
    int m_nViews = 0;
    int m_nSequences = 0;
    int m_nFunctions = 0;
    int m_nTypes = 0;
    int m_nLanguages = 0;
    int m_nSchemas = 0;
    int m_nDomains = 0;
    int m_nUsers = 0;  // the accounts of the server, for engines whose databases do not own them

    CString m_strName;
    CString m_strComment;
    CString m_strOwner;
    // The single character 255 means "not read yet", which no encoding name is.
    CString m_strEncoding = CString('\xff', 1);
    CString m_strDefaultSchema;
    int m_nFlags = 0;  // DBDATABASE_TEMPLATE

    DBFunctionInfo* m_pFunctions = nullptr;
    DBTypeInfo* m_pTypes = nullptr;
    DBLanguageInfo* m_pLanguages = nullptr;
    DBViewInfo* m_pViews = nullptr;
    DBSequenceInfo* m_pSequences = nullptr;
    DBTableInfo* m_pTables = nullptr;
    DBSchemaInfo* m_pSchemas = nullptr;
    DBDomainInfo* m_pDomains = nullptr;
    DBOperatorInfo* m_pOperators = nullptr;
    DBAggregateInfo* m_pAggregates = nullptr;

    int m_nFunctionCount = 0;
    int m_nTypeCount = 0;
    int m_nLanguageCount = 0;
    int m_nViewCount = 0;
    int m_nSequenceCount = 0;
    int m_nTableCount = 0;
    int m_nSchemaCount = 0;
    int m_nDomainCount = 0;
    int m_nOperatorCount = 0;
    int m_nAggregateCount = 0;
};

// One user with the list of its privilege grants.
class CDBUserInfo {
public:
    CDBUserInfo() = default;
    CDBUserInfo(const CDBUserInfo& other);
    CDBUserInfo& operator=(const CDBUserInfo& other);
    virtual ~CDBUserInfo();

    void SetPrivileges(int nCount);
    int GetPrivilegeCount() const { return m_nPrivilegeCount; }
    void ResetPrivileges();

    CString m_strId;
    int m_nFlags = 0;
    int m_nPrivileges = 0;
    CString m_strName;
    CString m_strPassword;
    CString m_strHost;
    CString m_strDatabase;
    CString m_strSQL;

    DBUserPrivilegeInfo* m_pPrivileges = nullptr;
    int m_nPrivilegeCount = 0;
};
