// The dump of a database to a folder and the copies of tables and
// databases between servers.
#include "transfer/DataTransfer.h"

#include "RowLoader.h"
#include "SqlNames.h"
#include "catalog/SystemCatalog.h"
#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "transfer/TextDefinition.h"
#include "transfer/TypeRules.h"

#include <memory>
#include <string>
#include <vector>

using namespace transfer_detail;

namespace {

// Dump options that pick the layout of the table data files, and the text
// definition bit each one sets.
struct OptionBit {
    int Export;
    int Text;
};
const OptionBit kDumpTextBits[] = {
    {0x4000, TEXTDEF_SEPARATOR_TAB},
    {0x8000, TEXTDEF_SEPARATOR_SEMICOLON},
    {0x10000, TEXTDEF_SEPARATOR_COMMA},
    {0x20000, TEXTDEF_SEPARATOR_SPACE},
    {0x40000, TEXTDEF_FIRST_LINE_NAMES},
    {0x80000, TEXTDEF_QUALIFIER_DOUBLE_QUOTE},
    {0x100000, TEXTDEF_QUALIFIER_APOSTROPHE},
};
const int kDumpTableData = 0x2;

CString HexOf(const BYTE* pData, int nLength)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size_t(nLength) * 2);
    for (int i = 0; i < nLength; ++i) {
        text += kDigits[pData[i] >> 4];
        text += kDigits[pData[i] & 0xF];
    }
    return CString(text);
}

// A file name of the folder for one table: schema and table joined by "."
// with every character that could leave the folder or confuse a shell made
// "_"; never empty, never "." or "..".
CString DumpFileName(const CString& strSchema, const CString& strTable)
{
    CString strName = strSchema.IsEmpty() ? strTable : strSchema + "." + strTable;
    std::string out;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char c = (unsigned char)strName[i];
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || c == 0x7F)
            out += '_';
        else
            out += char(c);
    }
    if (out.empty() || out[0] == '.')
        out.insert(out.begin(), '_');
    return CString(out) + ".txt";
}

} // namespace

BOOL CDataTransfer::DumpDatabase(CDBExport& request, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    m_nDone = m_nFailed = 0;
    if (!m_pTarget && !ConnectTarget(request.m_nServerId)) {
        AddMessage(m_strError);
        return FALSE;
    }
    const BOOL bData = (request.m_nOptions & kDumpTableData) != 0;

    // The tables whose data goes to files: those listed, or the user tables.
    std::vector<DBExportTableInfo> tables;
    if (bData) {
        for (int i = 0; i < request.GetTableCount(); ++i)
            tables.push_back(request.m_pTables[i]);
        if (tables.empty()) {
            CDBDatabase database;
            if (!m_pTarget->GetDatabaseInfo(database, request.m_strDatabase, DBDATABASE_FILL_TABLES)) {
                DisconnectTarget();
                return Fail(m_pTarget ? m_pTarget->GetErrorMessage() : CString());
            }
            for (int i = 0; i < database.GetTableCount(); ++i) {
                if (database.m_pTables[i].Flags & DBTABLE_SYSTEM)
                    continue;
                DBExportTableInfo table;
                table.Schema = database.m_pTables[i].Schema;
                table.Table = database.m_pTables[i].Name;
                tables.push_back(table);
            }
        }
    }

    OpenProgress(bShowProgress, "Database Dump", 1 + int(tables.size()));
    CString strStep;
    strStep.Format("Dumping Database Structure for '%s' ", request.m_strDatabase.GetString());
    Progress().SetStepText(strStep);
    if (!m_pTarget->DumpDatabase(&request)) {
        const CString strError = m_pTarget->GetErrorMessage();
        CloseProgress();
        DisconnectTarget();
        return Fail(strError);
    }
    Progress().SetPosition(1);

    if (bData) {
        CTextDefinition text;
        text.Options = TEXTDEF_DELIMITED;
        for (const OptionBit& bit : kDumpTextBits)
            if (request.m_nOptions & bit.Export)
                text.Options |= bit.Text;
        if (!(text.Options & (TEXTDEF_SEPARATOR_TAB | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_SEPARATOR_COMMA |
                              TEXTDEF_SEPARATOR_SPACE)))
            text.Options |= TEXTDEF_SEPARATOR_TAB;
        int nStep = 1;
        for (const DBExportTableInfo& table : tables) {
            const CString strLabel = table.Schema.IsEmpty() ? table.Table : table.Schema + "." + table.Table;
            strStep.Format("Dumping Table Data for '%s'", strLabel.GetString());
            Progress().SetStepText(strStep);
            AddMessage(strStep);
            CDBQuery query;
            query.m_nServerId = request.m_nServerId;
            query.m_strDatabase = request.m_strDatabase;
            query.m_strSchema = table.Schema;
            query.m_strTable = table.Table;
            query.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_BUILD_STATEMENT;
            const CString strFolder = request.m_strFolder.IsEmpty() ? CString(".") : request.m_strFolder;
            text.FileName = strFolder + "/" + DumpFileName(table.Schema, table.Table);
            if (ExportText(query, text, FALSE, TRUE)) {
                CString strDone;
                strDone.Format("%ld rows of '%s' written to '%s'.", m_nDone, strLabel.GetString(),
                               text.FileName.GetString());
                AddMessage(strDone);
                ++m_nDone;
            } else {
                CString strFailed;
                strFailed.Format("Table data of '%s' not dumped: %s", strLabel.GetString(), m_strError.GetString());
                AddMessage(strFailed);
                ++m_nFailed;
            }
            Progress().SetPosition(++nStep);
        }
    }
    CloseProgress();
    DisconnectTarget();
    if (m_nFailed > 0) {
        m_strResult.Format("Database dumped to '%s' with errors: the data of %ld of %ld tables could not be written.",
                           request.m_strFileName.GetString(), m_nFailed, long(tables.size()));
    } else {
        m_strResult.Format("Database Successfully dumped to '%s'.", request.m_strFileName.GetString());
    }
    AddMessage(m_strResult);
    return TRUE;
}

BOOL CDataTransfer::CopyRows(CSQLDB& source, CSQLDB& target, const TransferEndpoint& from, const TransferEndpoint& to,
                             int nSourceEngine, int nTargetEngine)
{
    CDBQuery query;
    query.m_strDatabase = from.Database;
    query.m_strSchema = from.Schema;
    query.m_strTable = from.Table;
    query.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_BUILD_STATEMENT;
    if (!source.Query(query))
        return Fail(source.GetErrorMessage());
    CString strStep;
    strStep.Format("Copying Data for Table '%s'", to.Table.GetString());
    AddMessage(strStep);
    Progress().SetStepText(strStep);

    auto run = [&](const CString& strSQL) {
        CDBQuery statement;
        statement.m_nOptions = DBQUERY_CURRENT_DATABASE;
        statement.m_strSQL = strSQL;
        if (!target.Query(statement))
            return false;
        if (statement.m_pResult)
            target.FreeResult(statement.m_pResult);
        return true;
    };

    // The loader is made at the first row, which names the columns.
    std::unique_ptr<CRowLoader> pLoader;
    run("BEGIN");
    CDBRSetRow row;
    row.m_nFetchMode = 1;
    const unsigned long nRows = source.NumRows(query.m_pResult);
    for (unsigned long r = 0; r < nRows && source.FetchRow(query.m_pResult, row); ++r) {
        if (r == 0) {
            std::vector<CString> columns;
            for (int i = 0; i < row.GetFieldCount(); ++i)
                columns.push_back(row.m_pFields[i].Name);
            pLoader = std::make_unique<CRowLoader>(target, to.Schema, to.Table, std::move(columns),
                                                   [this](const CString& strLine) { AddMessage(strLine); });
            pLoader->SetBatchSizes(m_nBatchSize, m_nBulkBatchSize);
            pLoader->SetBulkLoad(m_bBulkLoad);
            CDBRSetRow typed = row;
            typed.m_strTable = to.Table;
            if (!ConvertRowTypes(typed, nSourceEngine, nTargetEngine)) {
                AddMessage("Error Converting Columns Type");
                AddMessage(m_strError);
                break;
            }
        }
        std::string* pValues = pLoader->Values();
        char* pKinds = pLoader->Kinds();
        for (int i = 0; i < row.GetFieldCount(); ++i) {
            const DBRSetFieldInfo& field = row.m_pFields[i];
            if (field.Flags & DBFIELD_NULL) {
                pKinds[i] = CRowLoader::VALUE_NULL;
                pValues[i].clear();
            } else if ((field.Flags & DBFIELD_BINARY) && field.BinaryData) {
                pKinds[i] = CRowLoader::VALUE_BYTES;
                pValues[i] = "\\x" + HexOf(field.BinaryData, field.BinaryLength).str();
            } else {
                pKinds[i] = CRowLoader::VALUE_TEXT;
                pValues[i].assign(field.Value.GetString(), size_t(field.Value.GetLength()));
            }
        }
        pLoader->Add();
        if (pLoader->Lost())
            break;
        Progress().SetPosition(int(r + 1));
    }
    if (pLoader)
        pLoader->Flush();
    source.FreeResult(query.m_pResult);
    if (pLoader && pLoader->Lost()) {
        target.RollBack();
        m_nFailed += long(nRows);
        return Fail("The connection to the target was lost; the copy of the table was rolled back: " +
                    pLoader->LostMessage());
    }
    m_nDone += pLoader ? pLoader->Imported() : 0;
    m_nFailed += pLoader ? pLoader->Refused() : 0;
    if (!run("COMMIT")) {
        const CString strError = target.GetErrorMessage();
        target.RollBack();
        m_nFailed += m_nDone;
        m_nDone = 0;
        return Fail("The copied rows could not be committed: " + strError);
    }
    return TRUE;
}

BOOL CDataTransfer::CopyTable(CSQLDB* pSource, CSQLDB* pTarget, TransferEndpoint source, TransferEndpoint target,
                              BOOL bCopyData, BOOL bShowProgress)
{
    m_nDone = m_nFailed = 0;
    if (!pSource || !pTarget)
        return Fail("No Server Available to Import to.");
    const int nFrom = pSource->GetServerType();
    const int nTo = pTarget->GetServerType();
    if (!source.Database.IsEmpty() && !pSource->SelectDB(source.Database))
        return Fail(pSource->GetErrorMessage());
    CDBTableDef definition;
    definition.m_strDatabase = source.Database;
    definition.m_strSchema = source.Schema;
    definition.m_strName = source.Table;
    if (!pSource->GetTable(definition, DBTABLE_FILL_ROW_COUNT | DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES))
        return Fail(pSource->GetErrorMessage());
    OpenProgress(bShowProgress, "Database Dump", definition.m_nRowCount);

    CDBTableDef created = definition;
    created.m_strDatabase = target.Database;
    created.m_strSchema = target.Schema;
    created.m_strName = target.Table;
    created.ResetIndexes();
    for (int i = 0; i < created.GetFieldCount(); ++i) {
        created.m_pFields[i].Database = target.Database;
        created.m_pFields[i].Schema = target.Schema;
        created.m_pFields[i].Table = target.Table;
        created.m_pFields[i].Default.Empty();   // the source's expressions mean nothing on another engine
    }
    if (nFrom != nTo) {
        if (m_pCatalog)
            EnsureDefaultTypeRules(*m_pCatalog, nFrom, nTo);
        if (!ConvertTableTypes(created, nFrom, nTo)) {
            CloseProgress();
            return Fail(m_strError);
        }
    }
    CString strStep;
    strStep.Format("Creating Table '%s'", target.Table.GetString());
    AddMessage(strStep);
    Progress().SetStepText(strStep);
    if ((!target.Database.IsEmpty() && !pTarget->SelectDB(target.Database)) || !pTarget->CreateTable(created)) {
        CloseProgress();
        return Fail(pTarget->GetErrorMessage());
    }
    for (int i = 0; i < definition.GetIndexCount(); ++i) {
        CDBIndexDef index;
        index.m_strDatabase = source.Database;
        index.m_strSchema = definition.m_strSchema;
        index.m_strTable = source.Table;
        index.m_strName = definition.m_pIndexes[i].Name;
        if (!pSource->GetIndexInfo(index)) {
            m_strError = pSource->GetErrorMessage();
            AddMessage(m_strError);
            continue;
        }
        if (index.m_bPrimaryKey)
            continue;   // made with the table from its key columns
        index.m_strDatabase = target.Database;
        index.m_strSchema = target.Schema;
        index.m_strTable = target.Table;
        strStep.Format("Creating Index '%s' on Table '%s'.", index.m_strName.GetString(), target.Table.GetString());
        AddMessage(strStep);
        if (!pTarget->CreateIndex(index)) {
            m_strError = pTarget->GetErrorMessage();
            AddMessage(m_strError);
        }
    }
    BOOL bResult = TRUE;
    if (bCopyData)
        bResult = CopyRows(*pSource, *pTarget, source, target, nFrom, nTo);
    CloseProgress();
    m_strResult.Format("Table '%s' copied, %ld rows copied, %ld rows refused.", target.Table.GetString(), m_nDone,
                       m_nFailed);
    AddMessage(m_strResult);
    return bResult;
}

BOOL CDataTransfer::CopyDatabase(CSQLDB* pSource, CSQLDB* pTarget, TransferEndpoint source, TransferEndpoint target,
                                 BOOL bCopyData, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    if (!pSource || !pTarget)
        return Fail("No Server Available to Import to.");
    CDBDatabase database;
    if (!pSource->GetDatabaseInfo(database, source.Database, DBDATABASE_FILL_TABLES | DBDATABASE_FILL_ATTRIBUTES))
        return Fail(pSource->GetErrorMessage());
    if (!pTarget->SelectDB(target.Database)) {
        DBDatabaseInfo info;
        info.Name = target.Database;
        if (!pTarget->CreateDB(info) || !pTarget->SelectDB(target.Database))
            return Fail(pTarget->GetErrorMessage());
    }
    OpenProgress(bShowProgress, "Database Copy.", database.GetTableCount());
    long nTables = 0, nFailedTables = 0, nRows = 0, nRefused = 0;
    for (int i = 0; i < database.GetTableCount(); ++i) {
        const DBTableInfo& table = database.m_pTables[i];
        if (table.Flags & DBTABLE_SYSTEM)
            continue;
        CString strStep;
        strStep.Format("Copying Table '%s'", table.Name.GetString());
        AddMessage(strStep);
        Progress().SetStepText(strStep);
        TransferEndpoint from = source, to = target;
        from.Schema = table.Schema;
        from.Table = to.Table = table.Name;
        if (pTarget->GetServerType() != DBENGINE_POSTGRESQL)
            to.Schema.Empty();
        else if (to.Schema.IsEmpty())
            to.Schema = table.Schema;
        ITransferProgress* pSink = m_pProgressSink;
        const BOOL bOpen = m_bProgressOpen;
        m_pProgressSink = nullptr;   // the tables report to the database's bar
        m_bProgressOpen = FALSE;
        const BOOL bCopied = CopyTable(pSource, pTarget, from, to, bCopyData, FALSE);
        m_pProgressSink = pSink;
        m_bProgressOpen = bOpen;
        nRows += m_nDone;
        nRefused += m_nFailed;
        if (bCopied && m_nFailed == 0)
            ++nTables;
        else
            ++nFailedTables;
        Progress().SetPosition(i + 1);
    }
    CloseProgress();
    m_nDone = nRows;
    m_nFailed = nRefused;
    m_strResult.Format("Database '%s' copied: %ld tables, %ld with errors, %ld rows copied, %ld rows refused.",
                       target.Database.GetString(), nTables, nFailedTables, nRows, nRefused);
    AddMessage(m_strResult);
    return TRUE;
}
