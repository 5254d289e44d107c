// The text import: a text file into a server table, created when missing.
#include "transfer/DataTransfer.h"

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

namespace {

// The rows waiting for their INSERT: one VALUES tuple each, and the tuple's
// statement alone for the log.
struct PendingRows {
    CString Head;                    // INSERT INTO t (a, b) VALUES
    std::vector<std::string> Tuples;
};

} // namespace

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

    // The statement head names the imported columns in file order.
    PendingRows pending;
    {
        CString strColumns;
        for (int i = 0; i < definition.GetFieldCount() && !definition.Fields[i].Name.IsEmpty(); ++i) {
            if (definition.Fields[i].Skip)
                continue;
            if (!strColumns.IsEmpty())
                strColumns += ", ";
            strColumns += QuoteName(nEngine, definition.Fields[i].Name);
        }
        pending.Head = "INSERT INTO " + QualifiedName(nEngine, strSchema, strTable) + " (" + strColumns + ") VALUES ";
    }

    if (!Execute("BEGIN"))
        return Fail(m_pTarget->GetErrorMessage());

    long nRead = 0, nImported = 0;
    int nSteps = 0;
    const long long nFileSize = reader.GetFileSize();
    auto logRefused = [&](const CString& strReason, const std::string& tuple) {
        AddMessage("-- " + strReason);
        AddMessage(pending.Head + CString(tuple) + ";");
    };
    auto runSingle = [&](const std::string& tuple) {
        if (!Execute("SAVEPOINT ostrel_row")) {
            logRefused(m_pTarget->GetErrorMessage(), tuple);
            return;
        }
        if (Execute(pending.Head + CString(tuple))) {
            Execute("RELEASE SAVEPOINT ostrel_row");
            ++nImported;
        } else {
            const CString strMessage = m_pTarget->GetErrorMessage();
            Execute("ROLLBACK TO SAVEPOINT ostrel_row");
            logRefused(strMessage, tuple);
        }
    };
    // A batch goes in whole under one savepoint; a refused batch is undone
    // and its rows run alone, so only the refused rows stay out.
    auto flush = [&]() {
        if (pending.Tuples.empty())
            return;
        if (pending.Tuples.size() > 1 && Execute("SAVEPOINT ostrel_batch")) {
            std::string statement = pending.Head.str();
            for (size_t i = 0; i < pending.Tuples.size(); ++i) {
                if (i)
                    statement += ",";
                statement += pending.Tuples[i];
            }
            if (Execute(CString(statement))) {
                Execute("RELEASE SAVEPOINT ostrel_batch");
                nImported += long(pending.Tuples.size());
                pending.Tuples.clear();
                return;
            }
            Execute("ROLLBACK TO SAVEPOINT ostrel_batch");
        }
        for (const std::string& tuple : pending.Tuples)
            runSingle(tuple);
        pending.Tuples.clear();
    };

    CDBRSetRow row;
    BOOL bFirst = TRUE;
    BOOL bConverted = TRUE;
    while (reader.ReadRow(row)) {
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
        std::string tuple = "(";
        for (int i = 0; i < row.GetFieldCount(); ++i) {
            const DBRSetFieldInfo& field = row.m_pFields[i];
            if (i)
                tuple += ", ";
            if (field.Flags & DBFIELD_NULL)
                tuple += "NULL";
            else {
                tuple += '\'';
                tuple += m_pTarget->EscapeString(field.Value).str();
                tuple += '\'';
            }
        }
        tuple += ")";
        const CString strRowError = reader.GetRowError();
        if (!strRowError.IsEmpty()) {
            CString strText;
            strText.Format("Line %d: %s", reader.GetLineCount(), strRowError.GetString());
            logRefused(strText, tuple);
        } else {
            pending.Tuples.push_back(std::move(tuple));
            if (int(pending.Tuples.size()) >= m_nBatchSize)
                flush();
        }
        if ((nRead & 0xFF) == 0 || nRead < 256) {
            CString strCounter;
            strCounter.Format("%ld/%ld", nImported, nRead);
            Progress().SetCounterText(strCounter);
        }
    }
    reader.Close();
    if (bConverted)
        flush();

    if (!bConverted) {
        Execute("ROLLBACK");
        DisconnectTarget();
        CloseProgress();
        return FALSE;
    }
    if (!Execute("COMMIT")) {
        CString strText;
        strText.Format("The rows could not be committed, none was imported: %s",
                       m_pTarget->GetErrorMessage().GetString());
        Execute("ROLLBACK");
        Fail(strText);
        DisconnectTarget();
        WriteMessagesToLog(definition.LogFile);
        CloseProgress();
        return FALSE;
    }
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
