// The lists that drive the user interface: type-conversion rules, reserved
// words, wizards, tips, SQL functions and their prototypes, character sets,
// engine types and server types. All but the type-conversion rules are
// installed with the catalog and only read.
#include "CatalogInternal.h"

#include "catalog/CatalogMessages.h"

using namespace catalog_detail;

// -- type conversions -------------------------------------------------------------

BOOL CSystemCatalog::InsertTypeConversion(const CatalogTypeConversion& rule)
{
    return Execute("INSERT INTO [sys_types] \t\t              ([Description], [Engine_From], [Engine_To], [Type_From], "
                   "[Type_To], \t\t\t\t\t   [Type_To_Len], [Type_To_Dec]) \t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {rule.Description, rule.Engine_From, rule.Engine_To, rule.Type_From, rule.Type_To,
                    rule.Type_To_Len, rule.Type_To_Dec});
}

BOOL CSystemCatalog::FindTypeConversion(CatalogTypeConversion& rule)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(rule.TypeId != -1
                         ? Query("SELECT * FROM [sys_types] WHERE TypeId = ?", {rule.TypeId})
                         : Query("SELECT * FROM [sys_types] WHERE Engine_From = ? AND \t\t\t\t\t\t\t\t\t    "
                                 "                  Engine_To   = ? AND \t\t\t\t\t\t\t\t\t\t\t\t\t\t  "
                                 "Type_From   = ?",
                                 {rule.Engine_From, rule.Engine_To, rule.Type_From}));
    if (!result)
        return FALSE;
    if (result->RowCount == 0) {
        KeepError(CatalogMessage(IDS_CATALOG_TYPE_NOT_FOUND));
        return FALSE;
    }
    if (result->RowCount > 1) {
        KeepError(CatalogMessage(IDS_CATALOG_TYPE_DUPLICATED));
        return FALSE;
    }
    RowFields fields(*result, result->Rows.front());
    fields.Read("TypeId", rule.TypeId);
    fields.Read("Description", rule.Description);
    fields.Read("Engine_From", rule.Engine_From);
    fields.Read("Engine_To", rule.Engine_To);
    fields.Read("Type_From", rule.Type_From);
    fields.Read("Type_To", rule.Type_To);
    fields.Read("Type_To_Len", rule.Type_To_Len);
    fields.Read("Type_To_Dec", rule.Type_To_Dec);
    return TRUE;
}

void CSystemCatalog::DeleteTypeConversions(int nEngineFrom, int nEngineTo)
{
    Execute("DELETE FROM [sys_types] WHERE [Engine_From] = ? AND [Engine_To] = ?", {nEngineFrom, nEngineTo});
}

// -- reserved words, wizards, tips -------------------------------------------------------

BOOL CSystemCatalog::IsReservedWord(int nEngine, const CString& strWord)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    // The words are stored in lower case.
    CString strLower(strWord);
    strLower.MakeLower();
    ResultPtr result(Query("SELECT * FROM [sys_reserved_words] \t\t\t\t\t  WHERE [ServerType] = ? AND "
                           "[reserved_word] = ?",
                           {nEngine, strLower}));
    return result && result->RowCount > 0;
}

int CSystemCatalog::GetWizards(CArray<CatalogWizard>& wizards, int nType)
{
    wizards.RemoveAll();
    if (!EnsureOpenOrFail())
        return 0;
    ResultPtr result(Query("SELECT * FROM [sys_wizards] WHERE [WActive] = 1 AND WType = ? ORDER BY [WId]", {nType}));
    if (!result)
        return -1;
    for (const SQLiteRow& row : result->Rows) {
        RowFields fields(*result, row);
        CatalogWizard wizard;
        fields.Read("WId", wizard.WId);
        fields.Read("WType", wizard.WType);
        fields.ReadFlag("WActive", wizard.WActive);
        fields.Read("WTitle", wizard.WTitle);
        fields.Read("WDescription", wizard.WDescription);
        wizards.Add(wizard);
    }
    return wizards.GetSize();
}

int CSystemCatalog::GetTipCount()
{
    return QueryCount("SELECT COUNT(*) FROM [sys_tips]", {});
}

BOOL CSystemCatalog::GetTips(CStringArray& tips)
{
    return QueryFirstColumn("SELECT tip_text FROM [sys_tips]", tips);
}

// -- SQL functions ------------------------------------------------------------------------

int CSystemCatalog::GetSqlFunctions(CArray<CatalogSqlFunction>& functions, int nEngine)
{
    functions.RemoveAll();
    if (!EnsureOpenOrFail())
        return 0;
    ResultPtr result(Query("SELECT * FROM [sys_sql_functions] WHERE [EngineId] = ?  \t\t              ORDER BY "
                           "[FunctionName], [FunctionType]",
                           {nEngine}));
    if (!result)
        return -1;
    for (const SQLiteRow& row : result->Rows) {
        RowFields fields(*result, row);
        CatalogSqlFunction function;
        fields.Read("FunctionId", function.FunctionId);
        fields.Read("FunctionType", function.FunctionType);
        fields.Read("EngineId", function.EngineId);
        fields.Read("FunctionName", function.FunctionName);
        fields.Read("ToolTip", function.ToolTip);
        fields.Read("Overloads", function.Overloads);
        fields.Read("Prototype", function.Prototype);
        functions.Add(function);
    }
    return functions.GetSize();
}

// The identifier of the engine's function of that name that has prototypes;
// -1 when there is none or it cannot be read.
int CSystemCatalog::FindFunctionId(int nEngine, const CString& strFunctionName)
{
    if (!EnsureOpenOrFail())
        return -1;
    ResultPtr result(Query("SELECT FunctionId  \t\t              FROM   [sys_sql_functions]  \t\t\t\t\t  WHERE  "
                           "[EngineId]     = ? AND \t\t\t\t\t         [FunctionType] = 0  AND \t\t\t\t\t     "
                           "    [FunctionName] = ?",
                           {nEngine, strFunctionName}));
    if (!result || result->Rows.empty())
        return -1;
    return CellToInt(result->Rows.front()[0]);
}

CString CSystemCatalog::GetFunctionPrototype(int nEngine, const CString& strFunctionName, int nOverload)
{
    return GetPrototype(FindFunctionId(nEngine, strFunctionName), nOverload);
}

CString CSystemCatalog::GetPrototype(int nFunctionId, int nOverload)
{
    if (nFunctionId == -1 || !EnsureOpenOrFail())
        return CString();
    ResultPtr result(Query("SELECT Prototype FROM [sys_sql_functions_prototypes] \t\t              WHERE  "
                           "[FunctionId] = ? AND [Overload] = ?",
                           {nFunctionId, nOverload}));
    if (!result || result->Rows.empty() || !result->Rows.front()[0])
        return CString();
    return result->Rows.front()[0];
}

int CSystemCatalog::GetFunctionOverloadCount(int nEngine, const CString& strFunctionName)
{
    return CountPrototypes(FindFunctionId(nEngine, strFunctionName));
}

int CSystemCatalog::CountPrototypes(int nFunctionId)
{
    if (nFunctionId == -1)
        return 0;
    return QueryCount("SELECT COUNT(*) AS [Overloads] FROM [sys_sql_functions_prototypes] WHERE [FunctionId] = ?",
                      {nFunctionId});
}

// -- character sets, engine types, server types ----------------------------------------------

void CSystemCatalog::GetCharSets(CArray<CatalogCharSet>& charSets, int nEngine)
{
    charSets.RemoveAll();
    if (!EnsureOpenOrFail())
        return;
    ResultPtr result(Query("SELECT * FROM [sys_char_sets] \t\t              WHERE [Type] = ? ORDER BY [Encode] ",
                           {nEngine}));
    if (!result)
        return;
    for (const SQLiteRow& row : result->Rows) {
        RowFields fields(*result, row);
        CatalogCharSet charSet;
        fields.Read("Type", charSet.Type);
        fields.Read("Encode", charSet.Encode);
        fields.Read("Description", charSet.Description);
        fields.ReadFlag("Default", charSet.Default);
        charSets.Add(charSet);
    }
}

BOOL CSystemCatalog::GetEngineTypes(int nEngine, CArray<CatalogTypeName>& types)
{
    types.RemoveAll();
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query("SELECT * FROM [sys_engine_types] WHERE [engine_id] = ? ", {nEngine}));
    if (!result)
        return FALSE;
    for (const SQLiteRow& row : result->Rows) {
        RowFields fields(*result, row);
        CatalogTypeName type;
        fields.Read("engine_id", type.First);
        fields.Read("typeid", type.Second);
        fields.Read("type_name", type.Name);
        types.Add(type);
    }
    return TRUE;
}

BOOL CSystemCatalog::GetServerTypes(CArray<CatalogTypeName>& types)
{
    types.RemoveAll();
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query("SELECT * FROM [sys_server_type]"));
    if (!result)
        return FALSE;
    for (const SQLiteRow& row : result->Rows) {
        RowFields fields(*result, row);
        CatalogTypeName type;
        fields.Read("Type", type.First);
        fields.Read("Active", type.Second);
        fields.Read("Description", type.Name);
        types.Add(type);
    }
    return TRUE;
}
