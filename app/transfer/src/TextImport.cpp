// The text import: a text file into a server table, created when missing.
#include "transfer/DataTransfer.h"

#include "SqlNames.h"
#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/DriverError.h"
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

// The rows waiting for their INSERT, Columns values each, row after row;
// the strings keep their room from one batch to the next.
struct PendingRows {
    CString Head;                    // INSERT INTO t (a, b) VALUES
    std::vector<std::string> Names;  // the column names as JSON strings
    std::vector<std::string> Values;
    std::vector<char> Nulls;
    size_t Columns = 0;
    size_t Rows = 0;
};

void AppendJsonString(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += char(c);
        }
    }
    out += '"';
}

std::string JsonString(const CString& strText)
{
    std::string out;
    AppendJsonString(out, strText.str());
    return out;
}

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
    CString strColumns;
    std::vector<CString> columnNames;
    for (int i = 0; i < definition.GetFieldCount() && !definition.Fields[i].Name.IsEmpty(); ++i) {
        if (definition.Fields[i].Skip)
            continue;
        if (!strColumns.IsEmpty())
            strColumns += ", ";
        strColumns += QuoteName(nEngine, definition.Fields[i].Name);
        columnNames.push_back(definition.Fields[i].Name);
        pending.Names.push_back(JsonString(definition.Fields[i].Name));
    }
    const CString strQualified = QualifiedName(nEngine, strSchema, strTable);
    pending.Head = "INSERT INTO " + strQualified + " (" + strColumns + ") VALUES ";
    // PostgreSQL reads a batch as one JSON array of rows, which it parses
    // far faster than a VALUES list of the same rows.
    const bool bJsonBatches = nEngine == DBENGINE_POSTGRESQL;
    const CString strJsonHead = "INSERT INTO " + strQualified + " (" + strColumns + ") SELECT " + strColumns +
                                " FROM json_populate_recordset(NULL::" + strQualified + ", '";

    m_nDone = m_nFailed = 0;
    if (!Execute("BEGIN"))
        return Fail(m_pTarget->GetErrorMessage());

    long nRead = 0, nImported = 0;
    int nSteps = 0;
    const long long nFileSize = reader.GetFileSize();
    // Set when the connection is lost: the server has rolled the import
    // back, so the job stops at once rather than refuse every row left.
    bool bLost = false;
    CString strLost;
    auto checkLost = [&]() {
        if (!bLost && TargetLost()) {
            bLost = true;
            strLost = m_pTarget->GetErrorMessage();
        }
        return bLost;
    };
    auto tupleOf = [&](size_t nRow) {
        std::string tuple = "(";
        for (size_t c = 0; c < pending.Columns; ++c) {
            const size_t k = nRow * pending.Columns + c;
            if (c)
                tuple += ", ";
            if (pending.Nulls[k])
                tuple += "NULL";
            else
                tuple += "'" + m_pTarget->EscapeString(CString(pending.Values[k])).str() + "'";
        }
        return tuple + ")";
    };
    auto logRefused = [&](const CString& strReason, const std::string& tuple) {
        AddMessage("-- " + strReason);
        AddMessage(pending.Head + CString(tuple) + ";");
    };
    long nRefusedByServer = 0;
    auto runSingle = [&](size_t nRow) {
        const std::string tuple = tupleOf(nRow);
        if (!Execute("SAVEPOINT ostrel_row")) {
            if (checkLost())
                return;
            logRefused(m_pTarget->GetErrorMessage(), tuple);
            ++nRefusedByServer;
            return;
        }
        if (Execute(pending.Head + CString(tuple))) {
            Execute("RELEASE SAVEPOINT ostrel_row");
            ++nImported;
        } else {
            const CString strMessage = m_pTarget->GetErrorMessage();
            if (checkLost())
                return;
            Execute("ROLLBACK TO SAVEPOINT ostrel_row");
            logRefused(strMessage, tuple);
            ++nRefusedByServer;
        }
    };
    // The rows of a batch the server refused as a whole, one by one, so
    // only the refused rows stay out.
    auto runRowByRow = [&]() {
        for (size_t r = 0; r < pending.Rows && !checkLost(); ++r)
            runSingle(r);
        pending.Rows = 0;
    };
    auto batchStatement = [&]() {
        std::string statement;
        if (bJsonBatches) {
            std::string json = "[";
            for (size_t r = 0; r < pending.Rows; ++r) {
                json += r ? ",{" : "{";
                for (size_t c = 0; c < pending.Columns; ++c) {
                    const size_t k = r * pending.Columns + c;
                    if (c)
                        json += ',';
                    json += pending.Names[c];
                    json += ':';
                    if (pending.Nulls[k])
                        json += "null";
                    else
                        AppendJsonString(json, pending.Values[k]);
                }
                json += '}';
            }
            json += ']';
            statement = strJsonHead.str() + m_pTarget->EscapeString(CString(json)).str() + "')";
        } else {
            statement = pending.Head.str();
            for (size_t r = 0; r < pending.Rows; ++r)
                statement += (r ? "," : "") + tupleOf(r);
        }
        return CString(statement);
    };

    // Where the target has a bulk load, each batch streams into one under a
    // savepoint while the file is read; elsewhere, or once the target turns
    // a load down as such, a batch is one INSERT of many rows. Either way a
    // batch the server refuses is undone and its rows run alone.
    DBBulkLoad load;
    load.Schema = strSchema;
    load.Table = strTable;
    load.Columns = columnNames.data();
    load.ColumnCount = int(columnNames.size());
    bool bBulk = m_bBulkLoad && !columnNames.empty();
    bool bBulkOpen = false;     // a load of the current batch is under way
    bool bBulkBroken = false;   // the driver refused a row of it
    auto openBulk = [&]() {
        if (!Execute("SAVEPOINT ostrel_batch")) {
            checkLost();
            bBulk = false;
            return;
        }
        load.Step = DBBULK_BEGIN;
        if (m_pTarget->BulkLoad(load)) {
            bBulkOpen = true;
            bBulkBroken = false;
            return;
        }
        if (checkLost())
            return;
        Execute("ROLLBACK TO SAVEPOINT ostrel_batch");
        Execute("RELEASE SAVEPOINT ostrel_batch");
        bBulk = false;
    };
    auto flushBulk = [&]() {
        bBulkOpen = false;
        load.Step = bBulkBroken ? DBBULK_CANCEL : DBBULK_END;
        if (m_pTarget->BulkLoad(load) && !bBulkBroken) {
            Execute("RELEASE SAVEPOINT ostrel_batch");
            nImported += load.RowsLoaded;
            pending.Rows = 0;
            return;
        }
        if (checkLost())
            return;
        Execute("ROLLBACK TO SAVEPOINT ostrel_batch");
        Execute("RELEASE SAVEPOINT ostrel_batch");
        const long nRefusedBefore = nRefusedByServer;
        runRowByRow();
        // Every row went in alone: what the server turned down was the
        // load, not a row of it, so the rest goes in by INSERTs.
        if (nRefusedByServer == nRefusedBefore)
            bBulk = false;
    };
    auto flush = [&]() {
        if (bBulkOpen) {
            flushBulk();
            return;
        }
        if (pending.Rows == 0)
            return;
        if (pending.Rows > 1 && Execute("SAVEPOINT ostrel_batch")) {
            if (Execute(batchStatement())) {
                Execute("RELEASE SAVEPOINT ostrel_batch");
                nImported += long(pending.Rows);
                pending.Rows = 0;
                return;
            }
            if (checkLost())
                return;
            Execute("ROLLBACK TO SAVEPOINT ostrel_batch");
            Execute("RELEASE SAVEPOINT ostrel_batch");
        }
        if (!checkLost())
            runRowByRow();
    };
    auto batchFull = [&]() { return pending.Rows >= size_t(bBulk ? m_nBulkBatchSize : m_nBatchSize); };

    CDBRSetRow row;
    BOOL bFirst = TRUE;
    BOOL bConverted = TRUE;
    while (!bLost && reader.ReadRow(row)) {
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
        pending.Columns = size_t(row.GetFieldCount());
        const size_t nBase = pending.Rows * pending.Columns;
        if (pending.Values.size() < nBase + pending.Columns) {
            pending.Values.resize(nBase + pending.Columns);
            pending.Nulls.resize(nBase + pending.Columns);
        }
        for (size_t c = 0; c < pending.Columns; ++c) {
            const DBRSetFieldInfo& field = row.m_pFields[c];
            pending.Nulls[nBase + c] = (field.Flags & DBFIELD_NULL) != 0;
            pending.Values[nBase + c].assign(field.Value.GetString(), size_t(field.Value.GetLength()));
        }
        const CString strRowError = reader.GetRowError();
        if (!strRowError.IsEmpty()) {
            CString strText;
            strText.Format("Line %d: %s", reader.GetLineCount(), strRowError.GetString());
            logRefused(strText, tupleOf(pending.Rows));
        } else {
            if (bBulk && !bBulkOpen)
                openBulk();
            if (bBulkOpen && !bBulkBroken) {
                load.Step = DBBULK_ROW;
                load.Values = &pending.Values[nBase];
                load.Nulls = &pending.Nulls[nBase];
                if (size_t(load.ColumnCount) != pending.Columns || !m_pTarget->BulkLoad(load))
                    bBulkBroken = !checkLost();
            }
            ++pending.Rows;
            if (!bLost && batchFull())
                flush();
        }
        if ((nRead & 0xFF) == 0 || nRead < 256) {
            CString strCounter;
            strCounter.Format("%ld/%ld", nImported, nRead);
            Progress().SetCounterText(strCounter);
        }
    }
    reader.Close();
    if (bConverted && !bLost)
        flush();

    if (bLost) {
        // The server has rolled the transaction back; ending it here lets
        // the connection go on.
        m_pTarget->RollBack();
        m_nFailed = nRead;
        CString strText;
        strText.Format("The connection to the server was lost at line %d; the import was rolled back and none "
                       "of its rows was imported: %s",
                       reader.GetLineCount(), strLost.GetString());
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
