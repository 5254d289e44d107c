// The text import: a text file into a server table, created when missing.
#include "transfer/DataTransfer.h"

#include "RowLoader.h"
#include "SqlNames.h"
#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "transfer/TextDefinition.h"
#include "transfer/TextFile.h"
#include "transfer/TypeRules.h"

#include <string>
#include <vector>

using namespace transfer_detail;

BOOL CDataTransfer::CreateImportTable(CDBTableDef& table)
{
    const int nEngine = m_pTarget->GetServerType();
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        CatalogTypeConversion rule;
        rule.Engine_From = TRANSFER_ENGINE_TEXT;
        rule.Engine_To = nEngine;
        rule.Type_From = column.TypeCode;
        if (!m_pCatalog || !m_pCatalog->FindTypeConversion(rule)) {
            CString strText;
            strText.Format("TYPE CONVERSION ERROR:\n%s\nUsing Default Text Type.",
                           m_pCatalog ? m_pCatalog->GetErrorMessage().GetString() : "");
            m_strError = strText;
            AddMessage(strText);
            rule = CatalogTypeConversion();
            rule.Engine_From = TRANSFER_ENGINE_TEXT;
            rule.Engine_To = nEngine;
            rule.Type_From = TRANSFER_TYPE_ANY;
            if (!m_pCatalog || !m_pCatalog->FindTypeConversion(rule))
                return FALSE;
        }
        column.TypeCode = rule.Type_To;
        if (rule.Type_To_Len > 0)
            column.Length = rule.Type_To_Len;
        if (rule.Type_To_Dec > 0)
            column.Decimals = rule.Type_To_Dec;
        if (column.Length <= 0)
            column.Length = 255;
    }
    CString strText;
    strText.Format("Creating Table %s.", table.m_strName.GetString());
    AddMessage(strText);
    if (!m_pTarget->CreateTable(table))
        return Fail(m_pTarget->GetErrorMessage());
    return TRUE;
}

BOOL CDataTransfer::ImportTextFile(CTextDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    CTextFile reader(definition);
    if (!reader.OpenRead())
        return Fail(reader.GetErrorMessage());
    CDBTableDef table;
    if (!reader.BuildTableDef(table))
        return Fail(reader.GetErrorMessage());
    if (!m_pTarget && !ConnectTarget(definition.ServerId)) {
        AddMessage(m_strError);
        return FALSE;
    }
    if (!definition.Database.IsEmpty() && !m_pTarget->SelectDB(definition.Database))
        return Fail(m_pTarget->GetErrorMessage());

    CString strSchema, strTable;
    SplitTableName(definition.Table, strSchema, strTable);
    const int nEngine = m_pTarget->GetServerType();
    if (m_pCatalog)
        EnsureDefaultTypeRules(*m_pCatalog, TRANSFER_ENGINE_TEXT, nEngine);
    CDBTableDef probe;
    probe.m_strDatabase = definition.Database;
    probe.m_strSchema = strSchema;
    probe.m_strName = strTable;
    if (!m_pTarget->GetTable(probe, 0)) {
        table.m_strSchema = strSchema;
        table.m_strName = strTable;
        if (!CreateImportTable(table))
            return FALSE;
    }

    OpenProgress(bShowProgress, "Text Import", 100);
    CString strStep;
    strStep.Format("Importing Text File into Table %s.", definition.Table.GetString());
    AddMessage(strStep);
    Progress().SetStepText(strStep);

    // The imported columns, in file order.
    std::vector<CString> columns;
    for (int i = 0; i < definition.GetFieldCount() && !definition.Fields[i].Name.IsEmpty(); ++i)
        if (!definition.Fields[i].Skip)
            columns.push_back(definition.Fields[i].Name);
    const size_t nColumns = columns.size();

    m_nDone = m_nFailed = 0;
    if (!Execute("BEGIN"))
        return Fail(m_pTarget->GetErrorMessage());

    CRowLoader loader(*m_pTarget, strSchema, strTable, std::move(columns),
                      [this](const CString& strLine) { AddMessage(strLine); });
    loader.SetBatchSizes(m_nBatchSize, m_nBulkBatchSize);
    loader.SetBulkLoad(m_bBulkLoad);
    long nRead = 0;
    int nSteps = 0;
    const long long nFileSize = reader.GetFileSize();
    CDBRSetRow row;
    BOOL bFirst = TRUE;
    BOOL bConverted = TRUE;
    while (!loader.Lost() && reader.ReadRow(row)) {
        ++nRead;
        if (nFileSize > 0) {
            const int nPercent = int(reader.GetBytesRead() * 100 / nFileSize);
            while (nSteps < nPercent && nSteps < 100)
                Progress().SetPosition(++nSteps);
        }
        if (bFirst) {
            bFirst = FALSE;
            CDBRSetRow typed = row;
            if (!ConvertRowTypes(typed, TRANSFER_ENGINE_TEXT, nEngine)) {
                bConverted = FALSE;
                AddMessage(m_strError);
                break;
            }
        }
        // The row's values join the batch; a row that did not convert is
        // logged with what the file held and stays out.
        std::string* pValues = loader.Values();
        char* pKinds = loader.Kinds();
        for (size_t c = 0; c < nColumns; ++c) {
            const bool bHave = c < size_t(row.GetFieldCount());
            const DBRSetFieldInfo* pField = bHave ? &row.m_pFields[c] : nullptr;
            const bool bNull = !pField || (pField->Flags & DBFIELD_NULL) != 0;
            pKinds[c] = bNull ? CRowLoader::VALUE_NULL : CRowLoader::VALUE_TEXT;
            if (pField)
                pValues[c].assign(pField->Value.GetString(), size_t(pField->Value.GetLength()));
            else
                pValues[c].clear();
        }
        const CString strRowError = reader.GetRowError();
        if (!strRowError.IsEmpty()) {
            CString strText;
            strText.Format("Line %d: %s", reader.GetLineCount(), strRowError.GetString());
            loader.Refuse(strText);
        } else {
            loader.Add();
        }
        if ((nRead & 0xFF) == 0 || nRead < 256) {
            CString strCounter;
            strCounter.Format("%ld/%ld", loader.Imported(), nRead);
            Progress().SetCounterText(strCounter);
        }
    }
    reader.Close();
    if (bConverted)
        loader.Flush();
    const long nImported = loader.Imported();

    if (loader.Lost()) {
        // The server has rolled the transaction back; ending it here lets
        // the connection go on.
        m_pTarget->RollBack();
        m_nFailed = nRead;
        CString strText;
        strText.Format("The connection to the server was lost at line %d; the import was rolled back and none "
                       "of its rows was imported: %s",
                       reader.GetLineCount(), loader.LostMessage().GetString());
        Fail(strText);
        DisconnectTarget();
        WriteMessagesToLog(definition.LogFile);
        CloseProgress();
        return FALSE;
    }
    if (!bConverted) {
        m_pTarget->RollBack();
        DisconnectTarget();
        CloseProgress();
        return FALSE;
    }
    if (!Execute("COMMIT")) {
        CString strText;
        strText.Format("The rows could not be committed, none was imported: %s",
                       m_pTarget->GetErrorMessage().GetString());
        m_pTarget->RollBack();
        m_nFailed = nRead;
        Fail(strText);
        DisconnectTarget();
        WriteMessagesToLog(definition.LogFile);
        CloseProgress();
        return FALSE;
    }
    m_nDone = nImported;
    m_nFailed = nRead - nImported;
    while (nSteps < 100 && nFileSize > 0 && reader.GetBytesRead() >= nFileSize)
        Progress().SetPosition(++nSteps);
    DisconnectTarget();
    m_strResult.Format("File '%s', %ld rows read, %ld rows imported.", definition.FileName.GetString(), nRead,
                       nImported);
    AddMessage(m_strResult);
    if (!definition.LogFile.IsEmpty()) {
        Progress().SetStepText(CString());
        WriteMessagesToLog(definition.LogFile);
    }
    CloseProgress();
    return TRUE;
}
