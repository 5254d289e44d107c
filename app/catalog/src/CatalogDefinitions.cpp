// Stored import and export definitions: text imports (sys_import_text with
// its columns and restrictions), data imports (sys_import_data with its
// tables) and dump definitions (sys_export with its tables).
#include "CatalogInternal.h"
#include "PasswordCipher.h"

#include "catalog/CatalogMessages.h"

#include "corvale/QueryMetadata.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

using namespace catalog_detail;

namespace {

// Separator characters are stored as their codes, as signed 8-bit numbers.
int CharCode(char ch)
{
    return static_cast<signed char>(ch);
}

} // namespace

// -- text-import definitions -----------------------------------------------------------

BOOL CSystemCatalog::InsertTextDefinition(CTextDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    if (def.GetFieldCount() == 0) {
        KeepError(kNoTextFields);
        return FALSE;
    }
    int nTextId = -1;
    BOOL bStored = InTransaction([&] {
        if (!Execute("INSERT INTO [sys_import_text] \t\t              ([ServerId], [Name], [Database], [Table], "
                     "[FileName], [StartLine], [DateDelimiter], [TimeDelimiter], [DecimalPoint], [ThousandPoint], "
                     "[Options], [LogFile]) \t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {def.ServerId, def.Name, def.Database, def.Table, def.FileName, def.StartLine,
                      CharCode(def.DateDelimiter), CharCode(def.TimeDelimiter), CharCode(def.DecimalPoint),
                      CharCode(def.ThousandPoint), def.Options, def.LogFile}))
            return false;
        nTextId = m_db.GetLastInsertRowId();
        for (int i = 0; i < def.GetFieldCount(); ++i) {
            const TextFieldInfo& field = def.Fields[i];
            if (!Execute("INSERT INTO [sys_import_text_columns] \t                          ([ITextId], [ColumnOrder], "
                         "[ColumnName], [ColumnType], \t\t\t\t\t\t\t   [Start], [Length], [Decimals], [Skip]) "
                         "\t\t\t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {nTextId, i, field.Name, field.Type, field.Start, field.Length, field.Decimals, field.Skip}))
                return false;
        }
        // The position goes with each restriction, so that they come back in
        // the order they were given.
        for (int i = 0; i < def.GetRestrictionCount(); ++i)
            if (!Execute("INSERT INTO [sys_import_text_restrictions] \t                          ([ITextId], "
                         "[Restriction], [ColumnOrder]) \t\t\t\t\t\t\t  VALUES (?, ?, ?)",
                         {nTextId, def.Restrictions[i], i}))
                return false;
        return true;
    });
    if (bStored)
        def.ITextId = nTextId;
    return bStored;
}

BOOL CSystemCatalog::GetTextDefinition(CTextDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return ReadTextDefinition(def);
}

BOOL CSystemCatalog::ReadTextDefinition(CTextDefinition& def)
{
    ResultPtr header(Query("SELECT * FROM [sys_import_text] \t\t\t\t\t  WHERE [Name] = ?", {def.Name}));
    if (!header || !IsSingleRecord(*header))
        return FALSE;
    RowFields fields(*header, header->Rows.front());
    fields.Read("ITextId", def.ITextId);
    fields.Read("ServerId", def.ServerId);
    fields.Read("Name", def.Name);
    fields.Read("Database", def.Database);
    fields.Read("Table", def.Table);
    fields.Read("FileName", def.FileName);
    fields.Read("StartLine", def.StartLine);
    fields.Read("DateDelimiter", def.DateDelimiter);
    fields.Read("TimeDelimiter", def.TimeDelimiter);
    fields.Read("DecimalPoint", def.DecimalPoint);
    fields.Read("ThousandPoint", def.ThousandPoint);
    fields.Read("Options", def.Options);
    fields.Read("LogFile", def.LogFile);

    // The lists are rebuilt even when the file holds none, so nothing of
    // what the definition held before survives the read.
    int nFields = CountTextColumns(def.ITextId);
    int nRestrictions = CountTextRestrictions(def.ITextId);
    def.SetFieldCount(nFields);
    def.SetRestrictionCount(nRestrictions);
    if (nFields > 0) {
        ResultPtr columns(Query("SELECT * FROM [sys_import_text_columns] WHERE ITextId = ? ORDER BY ColumnOrder",
                                {def.ITextId}));
        if (!columns)
            return FALSE;
        for (int i = 0; i < nFields && i < columns->RowCount; ++i) {
            RowFields column(*columns, columns->Rows[size_t(i)]);
            TextFieldInfo& field = def.Fields[i];
            column.Read("ColumnName", field.Name);
            column.Read("ColumnType", field.Type);
            column.Read("Start", field.Start);
            column.Read("Length", field.Length);
            column.Read("Decimals", field.Decimals);
            column.ReadFlag("Skip", field.Skip);
        }
    }
    if (nRestrictions > 0) {
        ResultPtr restrictions(Query(
            "SELECT * FROM [sys_import_text_restrictions] WHERE ITextId = ? ORDER BY ColumnOrder", {def.ITextId}));
        if (!restrictions)
            return FALSE;
        for (int i = 0; i < nRestrictions && i < restrictions->RowCount; ++i)
            RowFields(*restrictions, restrictions->Rows[size_t(i)]).Read("Restriction", def.Restrictions[i]);
    }
    return TRUE;
}

BOOL CSystemCatalog::DeleteTextDefinition(CTextDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return InTransaction([&] {
        if (def.ITextId == -1 && !ReadTextDefinition(def))
            return false;
        return Execute("DELETE FROM [sys_import_text] WHERE ITextId = ?", {def.ITextId}) &&
               Execute("DELETE FROM [sys_import_text_columns] WHERE ITextId = ?", {def.ITextId}) &&
               Execute("DELETE FROM [sys_import_text_restrictions] WHERE ITextId = ?", {def.ITextId});
    });
}

int CSystemCatalog::GetTextDefinitionNames(CStringArray& names)
{
    return QueryFirstColumn("SELECT Name FROM [sys_import_text]", names) ? names.GetSize() : 0;
}

int CSystemCatalog::CountTextColumns(int nTextId)
{
    return QueryCount("SELECT COUNT(*) \t\t              FROM  [sys_import_text_columns] \t\t\t\t\t  WHERE "
                      "ITextId = ?",
                      {nTextId});
}

int CSystemCatalog::CountTextRestrictions(int nTextId)
{
    return QueryCount("SELECT COUNT(*) \t\t              FROM  [sys_import_text_restrictions] \t\t\t\t\t  WHERE "
                      "ITextId = ?",
                      {nTextId});
}

// -- data-import definitions -------------------------------------------------------------

BOOL CSystemCatalog::InsertDataDefinition(CDataDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    if (def.GetTableCount() == 0) {
        KeepError(kNoDataTables);
        return FALSE;
    }
    CString strPassword;
    if (!SealPassword(def.Password, strPassword, m_strLastError))
        return FALSE;
    // Catalogs before version 2020 have no target namespace column.
    bool bNamespaces = GetVersion() == CATALOG_VERSION_2020;
    int nDataId = -1;
    BOOL bStored = InTransaction([&] {
        if (!Execute("INSERT INTO [sys_import_data] \t\t              ([ServerId], [Title], [Type], [Datasource], "
                     "[Database], [User], [Password], [Script], [Logfile], [Options]) \t\t\t\t\t  VALUES (?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?)",
                     {def.ServerId, def.Title, def.Type, def.Datasource, def.Database, def.User, strPassword,
                      def.Script, def.LogFile, def.Options}))
            return false;
        nDataId = m_db.GetLastInsertRowId();
        for (int i = 0; i < def.GetTableCount(); ++i) {
            const DataDefinitionTable& table = def.Tables[i];
            BOOL bDone = bNamespaces
                             ? Execute("INSERT INTO [sys_import_data_tables] \t                          ([IDataId], "
                                       "[Table_Order], [Source_Table], [Target_Table], [Target_Namespace]) "
                                       "\t\t\t\t\t\t\t  VALUES (?, ?, ?, ?, ?)",
                                       {nDataId, i, table.Source_Table, table.Target_Table, table.Target_Namespace})
                             : Execute("INSERT INTO [sys_import_data_tables] \t                          ([IDataId], "
                                       "[Table_Order], [Source_Table], [Target_Table]) \t\t\t\t\t\t\t  VALUES "
                                       "(?, ?, ?, ?)",
                                       {nDataId, i, table.Source_Table, table.Target_Table});
            if (!bDone)
                return false;
        }
        return true;
    });
    if (bStored)
        def.IDataId = nDataId;
    return bStored;
}

BOOL CSystemCatalog::GetDataDefinition(CDataDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return ReadDataDefinition(def);
}

BOOL CSystemCatalog::ReadDataDefinition(CDataDefinition& def)
{
    ResultPtr header(Query("SELECT * FROM [sys_import_data] \t\t\t\t\t  WHERE [Title] = ?", {def.Title}));
    if (!header || !IsSingleRecord(*header))
        return FALSE;
    RowFields fields(*header, header->Rows.front());
    fields.Read("IDataId", def.IDataId);
    fields.Read("ServerId", def.ServerId);
    fields.Read("Title", def.Title);
    fields.Read("Type", def.Type);
    fields.Read("Datasource", def.Datasource);
    fields.Read("Database", def.Database);
    fields.Read("User", def.User);
    fields.Read("Password", def.Password);
    def.Password = UnsealPassword(def.Password);
    fields.Read("Script", def.Script);
    fields.Read("LogFile", def.LogFile);
    fields.Read("Options", def.Options);

    int nTables = CountDataTables(def.IDataId);
    def.SetTableCount(nTables);
    if (nTables <= 0)
        return TRUE;
    bool bNamespaces = GetVersion() == CATALOG_VERSION_2020;
    ResultPtr tables(
        Query("SELECT * FROM [sys_import_data_tables] WHERE IDataId = ? ORDER BY Table_Order", {def.IDataId}));
    if (!tables)
        return FALSE;
    for (int i = 0; i < nTables && i < tables->RowCount; ++i) {
        RowFields table(*tables, tables->Rows[size_t(i)]);
        DataDefinitionTable& entry = def.Tables[i];
        table.Read("Source_Table", entry.Source_Table);
        table.Read("Target_Table", entry.Target_Table);
        if (bNamespaces)
            table.Read("Target_Namespace", entry.Target_Namespace);
        else
            entry.Target_Namespace.Empty();
    }
    return TRUE;
}

BOOL CSystemCatalog::DeleteDataDefinition(CDataDefinition& def)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    return InTransaction([&] {
        if (def.IDataId == -1 && !ReadDataDefinition(def))
            return false;
        return Execute("DELETE FROM [sys_import_data] WHERE IDataId = ?", {def.IDataId}) &&
               Execute("DELETE FROM [sys_import_data_tables] WHERE IDataId = ?", {def.IDataId});
    });
}

int CSystemCatalog::GetDataDefinitionTitles(CStringArray& titles)
{
    return QueryFirstColumn("SELECT Title FROM [sys_import_data]", titles) ? titles.GetSize() : 0;
}

int CSystemCatalog::CountDataTables(int nDataId)
{
    return QueryCount("SELECT COUNT(*) \t\t              FROM  [sys_import_data_tables] \t\t\t\t\t  WHERE "
                      "IDataId = ?",
                      {nDataId});
}

// -- dump definitions ------------------------------------------------------------------------

BOOL CSystemCatalog::InsertDumpDefinition(CDBExport& dump)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    if (dump.GetTableCount() <= 0 || !dump.m_pTables) {
        KeepError(kNoDumpTables);
        return FALSE;
    }
    int nDumpId = -1;
    BOOL bStored = InTransaction([&] {
        if (!Execute("INSERT INTO [sys_export] \t\t              ([ServerId], [Title], [Database], [Filename], "
                     "[Folder], [Options]) \t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?)",
                     {dump.m_nServerId, dump.m_strTitle, dump.m_strDatabase, dump.m_strFileName, dump.m_strFolder,
                      dump.m_nOptions}))
            return false;
        nDumpId = m_db.GetLastInsertRowId();
        for (int i = 0; i < dump.GetTableCount(); ++i)
            if (!Execute("INSERT INTO [sys_export_tables] \t                          ([IDumpId], [Order], "
                         "[Tablename]) \t\t\t\t\t\t\t  VALUES (?, ?, ?)",
                         {nDumpId, i, dump.m_pTables[i].Table}))
                return false;
        return true;
    });
    if (bStored)
        dump.m_nDumpId = nDumpId;
    return bStored;
}
