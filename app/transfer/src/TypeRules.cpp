#include "transfer/TypeRules.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/Records.h"
#include "transfer/DataTransfer.h"
#include "transfer/TextDefinition.h"

#include <initializer_list>

namespace {

struct RuleSpec {
    int TypeFrom;
    std::initializer_list<const char*> Names;   // first one the engine knows wins
    int Length;
    int Decimals;
};

int FindType(const CArray<CatalogTypeName>& types, std::initializer_list<const char*> names)
{
    for (const char* pszName : names)
        for (int i = 0; i < types.GetSize(); ++i)
            if (types[i].Name.CompareNoCase(pszName) == 0)
                return types[i].Second;
    return -1;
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
    if (nEngineFrom != TRANSFER_ENGINE_TEXT)
        return FALSE;
    if (nEngineTo != DBENGINE_POSTGRESQL && nEngineTo != DBENGINE_MYSQL)
        return FALSE;
    CArray<CatalogTypeName> types;
    if (!catalog.GetEngineTypes(nEngineTo, types) || types.GetSize() == 0)
        return FALSE;
    const bool bPg = nEngineTo == DBENGINE_POSTGRESQL;
    const RuleSpec specs[] = {
        {TEXTTYPE_DATETIME, {bPg ? "timestamp" : "datetime"}, 0, 0},
        {TEXTTYPE_DATE, {"date"}, 0, 0},
        {TEXTTYPE_DECIMAL, {"numeric", "decimal"}, 0, 0},
        {TEXTTYPE_INTEGER, {"int8", "bigint", "integer", "int"}, 0, 0},
        {TEXTTYPE_TIME, {"time"}, 0, 0},
        {TEXTTYPE_VARCHAR, {"varchar"}, 0, 0},
        {TEXTTYPE_MEMO, {bPg ? "text" : "longtext", "text"}, 0, 0},
        {TRANSFER_TYPE_ANY, {bPg ? "text" : "longtext", "text"}, 0, 0},
    };
    for (const RuleSpec& spec : specs) {
        const int nType = FindType(types, spec.Names);
        if (nType < 0)
            return FALSE;
        CatalogTypeConversion rule;
        rule.Description = "Text file to server";
        rule.Engine_From = nEngineFrom;
        rule.Engine_To = nEngineTo;
        rule.Type_From = spec.TypeFrom;
        rule.Type_To = nType;
        rule.Type_To_Len = spec.Length;
        rule.Type_To_Dec = spec.Decimals;
        if (!catalog.InsertTypeConversion(rule))
            return FALSE;
    }
    return TRUE;
}
