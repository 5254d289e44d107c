#include "transfer/TypeRules.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/Records.h"
#include "transfer/DataTransfer.h"
#include "transfer/TextDefinition.h"

#include <initializer_list>
#include <iterator>

namespace {

struct RuleSpec {
    int TypeFrom;
    std::initializer_list<const char*> Names;   // first one the engine knows wins
};

int FindType(const CArray<CatalogTypeName>& types, std::initializer_list<const char*> names)
{
    for (const char* pszName : names)
        for (int i = 0; i < types.GetSize(); ++i)
            if (types[i].Name.CompareNoCase(pszName) == 0)
                return types[i].Second;
    return -1;
}

// Server to server: a source type name and the target's names for it.
struct NameRule {
    const char* From;
    std::initializer_list<const char*> To;
};

const NameRule kPgToMy[] = {
    {"bool", {"tinyint"}}, {"bytea", {"longblob"}}, {"char", {"char"}}, {"date", {"date"}},
    {"float4", {"float"}}, {"float8", {"double"}}, {"int2", {"smallint"}}, {"integer", {"integer"}},
    {"int8", {"bigint"}}, {"money", {"decimal"}}, {"numeric", {"decimal"}}, {"oid", {"bigint"}},
    {"text", {"longtext"}}, {"time", {"time"}}, {"timetz", {"time"}}, {"timestamp", {"datetime"}},
    {"timestamptz", {"datetime"}}, {"varchar", {"varchar"}}, {"json", {"longtext"}}, {"jsonb", {"longtext"}},
    {"uuid", {"varchar"}}, {"xml", {"longtext"}},
};
const NameRule kMyToPg[] = {
    {"bigint", {"int8"}}, {"blob", {"bytea"}}, {"char", {"char"}}, {"double", {"float8"}}, {"date", {"date"}},
    {"datetime", {"timestamp"}}, {"decimal", {"numeric"}}, {"enum", {"text"}}, {"float", {"float4"}},
    {"integer", {"integer"}}, {"longblob", {"bytea"}}, {"longtext", {"text"}}, {"mediumblob", {"bytea"}},
    {"mediumint", {"integer"}}, {"mediumtext", {"text"}}, {"set", {"text"}}, {"smallint", {"int2"}},
    {"text", {"text"}}, {"time", {"time"}}, {"timestamp", {"timestamp"}}, {"tinyblob", {"bytea"}},
    {"tinyint", {"int2"}}, {"tinytext", {"text"}}, {"varchar", {"varchar"}}, {"year", {"int2"}},
};

// Adds the rule unless the type has one already (a rule the user made).
BOOL InsertRule(CSystemCatalog& catalog, int nFrom, int nTo, int nTypeFrom, int nTypeTo, const char* pszText)
{
    CatalogTypeConversion existing;
    existing.Engine_From = nFrom;
    existing.Engine_To = nTo;
    existing.Type_From = nTypeFrom;
    if (catalog.FindTypeConversion(existing))
        return TRUE;
    CatalogTypeConversion rule;
    rule.Description = pszText;
    rule.Engine_From = nFrom;
    rule.Engine_To = nTo;
    rule.Type_From = nTypeFrom;
    rule.Type_To = nTypeTo;
    return catalog.InsertTypeConversion(rule);
}

BOOL EnsureServerRules(CSystemCatalog& catalog, int nFrom, int nTo)
{
    const bool bPgToMy = nFrom == DBENGINE_POSTGRESQL && nTo == DBENGINE_MYSQL;
    const bool bMyToPg = nFrom == DBENGINE_MYSQL && nTo == DBENGINE_POSTGRESQL;
    if (!bPgToMy && !bMyToPg)
        return FALSE;
    CArray<CatalogTypeName> fromTypes, toTypes;
    if (!catalog.GetEngineTypes(nFrom, fromTypes) || !catalog.GetEngineTypes(nTo, toTypes))
        return FALSE;
    const NameRule* pRules = bPgToMy ? kPgToMy : kMyToPg;
    const size_t nRules = bPgToMy ? std::size(kPgToMy) : std::size(kMyToPg);
    for (size_t i = 0; i < nRules; ++i) {
        const int nSource = FindType(fromTypes, {pRules[i].From});
        const int nTarget = FindType(toTypes, pRules[i].To);
        if (nSource >= 0 && nTarget >= 0 && !InsertRule(catalog, nFrom, nTo, nSource, nTarget, "Server to server"))
            return FALSE;
    }
    const int nAny = FindType(toTypes, {bPgToMy ? "longtext" : "text"});
    return nAny >= 0 && InsertRule(catalog, nFrom, nTo, TRANSFER_TYPE_ANY, nAny, "Server to server");
}

// DAO type codes (engine 11) and the server types they become, and back.
struct DaoRule {
    int Code;
    std::initializer_list<const char*> Pg;
    std::initializer_list<const char*> My;
};

const DaoRule kDaoRules[] = {
    {0, {"int8"}, {"bigint"}},          {1, {"bytea"}, {"longblob"}},     {2, {"bool"}, {"tinyint"}},
    {3, {"int2"}, {"smallint"}},        {4, {"varchar"}, {"varchar"}},    {5, {"numeric"}, {"decimal"}},
    {6, {"date"}, {"date"}},            {7, {"timestamp"}, {"datetime"}}, {8, {"numeric"}, {"decimal"}},
    {9, {"float8"}, {"double"}},        {10, {"float8"}, {"double"}},     {11, {"varchar"}, {"varchar"}},
    {12, {"int2"}, {"smallint"}},       {13, {"integer"}, {"integer"}},   {14, {"bytea"}, {"longblob"}},
    {15, {"text"}, {"longtext"}},       {16, {"numeric"}, {"decimal"}},   {17, {"float4"}, {"float"}},
    {18, {"varchar"}, {"varchar"}},     {19, {"time"}, {"time"}},         {20, {"timestamp"}, {"datetime"}},
    {21, {"bytea"}, {"longblob"}},      {TRANSFER_TYPE_ANY, {"text"}, {"longtext"}},
};

// Server type names and the DAO codes they are written as.
struct ServerToDao {
    const char* Name;
    int Code;
};

const ServerToDao kServerToDao[] = {
    {"bool", 2},        {"bytea", 14},      {"char", 18},      {"date", 6},       {"float4", 17},
    {"float8", 9},      {"int2", 12},       {"integer", 13},   {"int8", 0},       {"money", 5},
    {"numeric", 16},    {"oid", 0},         {"text", 15},      {"time", 19},      {"timetz", 19},
    {"timestamp", 20},  {"timestamptz", 20}, {"varchar", 18},  {"uuid", 11},      {"json", 15},
    {"jsonb", 15},      {"xml", 15},        {"bigint", 0},     {"blob", 14},      {"double", 9},
    {"datetime", 20},   {"decimal", 16},    {"float", 17},     {"longblob", 14},  {"longtext", 15},
    {"mediumint", 13},  {"mediumtext", 15}, {"smallint", 12},  {"tinyint", 3},    {"tinytext", 18},
    {"mediumblob", 14}, {"tinyblob", 14},   {"year", 12},      {"enum", 18},      {"set", 18},
    {"int", 13},
};

BOOL EnsureDaoRules(CSystemCatalog& catalog, int nFrom, int nTo)
{
    const bool bFromDao = nFrom == TRANSFER_ENGINE_DAO;
    const int nServer = bFromDao ? nTo : nFrom;
    if (nServer != DBENGINE_POSTGRESQL && nServer != DBENGINE_MYSQL)
        return FALSE;
    CArray<CatalogTypeName> types;
    if (!catalog.GetEngineTypes(nServer, types) || types.GetSize() == 0)
        return FALSE;
    if (bFromDao) {
        for (const DaoRule& rule : kDaoRules) {
            const int nType = FindType(types, nServer == DBENGINE_POSTGRESQL ? rule.Pg : rule.My);
            if (nType >= 0 && !InsertRule(catalog, nFrom, nTo, rule.Code, nType, "DAO source to server"))
                return FALSE;
        }
        return TRUE;
    }
    for (const ServerToDao& rule : kServerToDao) {
        const int nType = FindType(types, {rule.Name});
        if (nType >= 0 && nType != TRANSFER_TYPE_ANY &&
            !InsertRule(catalog, nFrom, nTo, nType, rule.Code, "Server to DAO target"))
            return FALSE;
    }
    return InsertRule(catalog, nFrom, nTo, TRANSFER_TYPE_ANY, 15, "Server to DAO target");
}

} // namespace

BOOL EnsureDefaultTypeRules(CSystemCatalog& catalog, int nEngineFrom, int nEngineTo)
{
    CatalogTypeConversion probe;
    probe.Engine_From = nEngineFrom;
    probe.Engine_To = nEngineTo;
    probe.Type_From = TRANSFER_TYPE_ANY;
    if (catalog.FindTypeConversion(probe))
        return TRUE;
    if (nEngineFrom == TRANSFER_ENGINE_DAO || nEngineTo == TRANSFER_ENGINE_DAO)
        return EnsureDaoRules(catalog, nEngineFrom, nEngineTo);
    if (nEngineFrom != TRANSFER_ENGINE_TEXT)
        return EnsureServerRules(catalog, nEngineFrom, nEngineTo);
    if (nEngineTo != DBENGINE_POSTGRESQL && nEngineTo != DBENGINE_MYSQL)
        return FALSE;
    CArray<CatalogTypeName> types;
    if (!catalog.GetEngineTypes(nEngineTo, types) || types.GetSize() == 0)
        return FALSE;
    const bool bPg = nEngineTo == DBENGINE_POSTGRESQL;
    const RuleSpec specs[] = {
        {TEXTTYPE_DATETIME, {bPg ? "timestamp" : "datetime"}},
        {TEXTTYPE_DATE, {"date"}},
        {TEXTTYPE_DECIMAL, {"numeric", "decimal"}},
        {TEXTTYPE_INTEGER, {"int8", "bigint", "integer", "int"}},
        {TEXTTYPE_TIME, {"time"}},
        {TEXTTYPE_VARCHAR, {"varchar"}},
        {TEXTTYPE_MEMO, {bPg ? "text" : "longtext", "text"}},
        {TRANSFER_TYPE_ANY, {bPg ? "text" : "longtext", "text"}},
    };
    for (const RuleSpec& spec : specs) {
        const int nType = FindType(types, spec.Names);
        if (nType < 0)
            return FALSE;
        if (!InsertRule(catalog, nEngineFrom, nEngineTo, spec.TypeFrom, nType, "Text file to server"))
            return FALSE;
    }
    return TRUE;
}
