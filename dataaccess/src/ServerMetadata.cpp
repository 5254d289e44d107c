#include "corvale/ServerMetadata.h"

#include "MetadataArrays.h"

using corvale_detail::AllocateArray;
using corvale_detail::CopyArray;
using corvale_detail::FreeArray;

// -- CDBServer -------------------------------------------------------------------

CDBServer::CDBServer(const CDBServer& other)
{
    *this = other;
}

CDBServer& CDBServer::operator=(const CDBServer& other)
{
    if (this == &other)
        return *this;
    m_nDatabases = other.m_nDatabases;
    m_nUsers = other.m_nUsers;
    m_nRelease = other.m_nRelease;
    m_nVersion = other.m_nVersion;
    m_nSubVersion = other.m_nSubVersion;
    CopyArray(m_pGroups, m_nGroupCount, other.m_pGroups, other.m_nGroupCount);
    CopyArray(m_pUsers, m_nUserCount, other.m_pUsers, other.m_nUserCount);
    CopyArray(m_pInfo, m_nInfoCount, other.m_pInfo, other.m_nInfoCount);
    CopyArray(m_pDatabases, m_nDatabaseCount, other.m_pDatabases, other.m_nDatabaseCount);
    CopyArray(m_pEngineTypes, m_nEngineTypeCount, other.m_pEngineTypes, other.m_nEngineTypeCount);
    CopyArray(m_pTools, m_nToolCount, other.m_pTools, other.m_nToolCount);
    CopyArray(m_pMonitors, m_nMonitorCount, other.m_pMonitors, other.m_nMonitorCount);
    return *this;
}

CDBServer::~CDBServer()
{
    ResetGroups();
    ResetUsers();
    ResetInfo();
    ResetDatabases();
    ResetEngineTypes();
    ResetTools();
    ResetMonitors();
}

void CDBServer::SetGroups(UINT nCount) { AllocateArray(m_pGroups, m_nGroupCount, nCount); }
void CDBServer::ResetGroups() { FreeArray(m_pGroups, m_nGroupCount); }
void CDBServer::SetUsers(UINT nCount) { AllocateArray(m_pUsers, m_nUserCount, nCount); }
void CDBServer::ResetUsers() { FreeArray(m_pUsers, m_nUserCount); }
void CDBServer::SetInfo(UINT nCount) { AllocateArray(m_pInfo, m_nInfoCount, nCount); }
void CDBServer::ResetInfo() { FreeArray(m_pInfo, m_nInfoCount); }
void CDBServer::SetDatabases(UINT nCount) { AllocateArray(m_pDatabases, m_nDatabaseCount, nCount); }
void CDBServer::ResetDatabases() { FreeArray(m_pDatabases, m_nDatabaseCount); }
void CDBServer::SetEngineTypes(UINT nCount) { AllocateArray(m_pEngineTypes, m_nEngineTypeCount, nCount); }
void CDBServer::ResetEngineTypes() { FreeArray(m_pEngineTypes, m_nEngineTypeCount); }
void CDBServer::SetTools(UINT nCount) { AllocateArray(m_pTools, m_nToolCount, nCount); }
void CDBServer::ResetTools() { FreeArray(m_pTools, m_nToolCount); }
void CDBServer::SetMonitors(UINT nCount) { AllocateArray(m_pMonitors, m_nMonitorCount, nCount); }
void CDBServer::ResetMonitors() { FreeArray(m_pMonitors, m_nMonitorCount); }

// -- CDBDatabase -----------------------------------------------------------------

CDBDatabase::CDBDatabase(const CDBDatabase& other)
{
    *this = other;
}

CDBDatabase& CDBDatabase::operator=(const CDBDatabase& other)
{
    if (this == &other)
        return *this;
    m_nTables = other.m_nTables;
    m_nViews = other.m_nViews;
    m_nSequences = other.m_nSequences;
    m_nFunctions = other.m_nFunctions;
    m_nTypes = other.m_nTypes;
    m_nLanguages = other.m_nLanguages;
    m_nSchemas = other.m_nSchemas;
    m_nDomains = other.m_nDomains;
    m_nUsers = other.m_nUsers;
    m_strName = other.m_strName;
    m_strComment = other.m_strComment;
    m_strOwner = other.m_strOwner;
    m_strEncoding = other.m_strEncoding;
    m_strDefaultSchema = other.m_strDefaultSchema;
    m_nFlags = other.m_nFlags;
    CopyArray(m_pFunctions, m_nFunctionCount, other.m_pFunctions, other.m_nFunctionCount);
    CopyArray(m_pTypes, m_nTypeCount, other.m_pTypes, other.m_nTypeCount);
    CopyArray(m_pLanguages, m_nLanguageCount, other.m_pLanguages, other.m_nLanguageCount);
    CopyArray(m_pViews, m_nViewCount, other.m_pViews, other.m_nViewCount);
    CopyArray(m_pSequences, m_nSequenceCount, other.m_pSequences, other.m_nSequenceCount);
    CopyArray(m_pTables, m_nTableCount, other.m_pTables, other.m_nTableCount);
    CopyArray(m_pSchemas, m_nSchemaCount, other.m_pSchemas, other.m_nSchemaCount);
    CopyArray(m_pDomains, m_nDomainCount, other.m_pDomains, other.m_nDomainCount);
    CopyArray(m_pOperators, m_nOperatorCount, other.m_pOperators, other.m_nOperatorCount);
    CopyArray(m_pAggregates, m_nAggregateCount, other.m_pAggregates, other.m_nAggregateCount);
    return *this;
}

CDBDatabase::~CDBDatabase()
{
    ResetFunctions();
    ResetTypes();
    ResetLanguages();
    ResetViews();
    ResetSequences();
    ResetTables();
    ResetSchemas();
    ResetDomains();
    ResetOperators();
    ResetAggregates();
}

void CDBDatabase::SetFunctions(int nCount) { AllocateArray(m_pFunctions, m_nFunctionCount, nCount); }
void CDBDatabase::ResetFunctions() { FreeArray(m_pFunctions, m_nFunctionCount); }
void CDBDatabase::SetTypes(int nCount) { AllocateArray(m_pTypes, m_nTypeCount, nCount); }
void CDBDatabase::ResetTypes() { FreeArray(m_pTypes, m_nTypeCount); }
void CDBDatabase::SetLanguages(int nCount) { AllocateArray(m_pLanguages, m_nLanguageCount, nCount); }
void CDBDatabase::ResetLanguages() { FreeArray(m_pLanguages, m_nLanguageCount); }
void CDBDatabase::SetViews(int nCount) { AllocateArray(m_pViews, m_nViewCount, nCount); }
void CDBDatabase::ResetViews() { FreeArray(m_pViews, m_nViewCount); }
void CDBDatabase::SetSequences(int nCount) { AllocateArray(m_pSequences, m_nSequenceCount, nCount); }
void CDBDatabase::ResetSequences() { FreeArray(m_pSequences, m_nSequenceCount); }
void CDBDatabase::SetTables(int nCount) { AllocateArray(m_pTables, m_nTableCount, nCount); }
void CDBDatabase::ResetTables() { FreeArray(m_pTables, m_nTableCount); }
void CDBDatabase::SetSchemas(int nCount) { AllocateArray(m_pSchemas, m_nSchemaCount, nCount); }
void CDBDatabase::ResetSchemas() { FreeArray(m_pSchemas, m_nSchemaCount); }
void CDBDatabase::SetDomains(int nCount) { AllocateArray(m_pDomains, m_nDomainCount, nCount); }
void CDBDatabase::ResetDomains() { FreeArray(m_pDomains, m_nDomainCount); }
void CDBDatabase::SetOperators(int nCount) { AllocateArray(m_pOperators, m_nOperatorCount, nCount); }
void CDBDatabase::ResetOperators() { FreeArray(m_pOperators, m_nOperatorCount); }
void CDBDatabase::SetAggregates(int nCount) { AllocateArray(m_pAggregates, m_nAggregateCount, nCount); }
void CDBDatabase::ResetAggregates() { FreeArray(m_pAggregates, m_nAggregateCount); }

// -- CDBUserInfo -----------------------------------------------------------------

CDBUserInfo::CDBUserInfo(const CDBUserInfo& other)
{
    *this = other;
}

CDBUserInfo& CDBUserInfo::operator=(const CDBUserInfo& other)
{
    if (this == &other)
        return *this;
    m_strId = other.m_strId;
    m_nFlags = other.m_nFlags;
    m_nPrivileges = other.m_nPrivileges;
    m_strName = other.m_strName;
    m_strPassword = other.m_strPassword;
    m_strHost = other.m_strHost;
    m_strDatabase = other.m_strDatabase;
    m_strSQL = other.m_strSQL;
    CopyArray(m_pPrivileges, m_nPrivilegeCount, other.m_pPrivileges, other.m_nPrivilegeCount);
    return *this;
}

CDBUserInfo::~CDBUserInfo()
{
    ResetPrivileges();
}

void CDBUserInfo::SetPrivileges(int nCount) { AllocateArray(m_pPrivileges, m_nPrivilegeCount, nCount); }
void CDBUserInfo::ResetPrivileges() { FreeArray(m_pPrivileges, m_nPrivilegeCount); }
