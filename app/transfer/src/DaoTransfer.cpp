// The DAO import and export jobs: a DAO source onto a server database, and
// server tables out to a folder of dBASE, FoxPro or Paradox tables.
#include "transfer/DataTransfer.h"

#include "SqlNames.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "transfer/DaoSource.h"
#include "transfer/DataDefinition.h"
#include "transfer/TypeRules.h"

#include <sys/stat.h>

using namespace transfer_detail;

namespace {

// Options bits the jobs read besides those of DataDefinition.h.
constexpr int kScriptOnly = 0x0020;
constexpr int kDropTables = 0x0400;

CString Hex(const BYTE* pData, int nLength)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size_t(nLength) * 2);
    for (int i = 0; i < nLength; ++i) {
        text += digits[pData[i] >> 4];
        text += digits[pData[i] & 15];
    }
    return CString(text.c_str());
}

void FreeBinaries(CDBRSetRow& row)
{
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        delete[] row.m_pFields[i].BinaryData;
        row.m_pFields[i].BinaryData = nullptr;
        row.m_pFields[i].BinaryLength = 0;
    }
}

bool FileExists(const CString& strPath)
{
    struct stat st;
    return ::stat(strPath.GetString(), &st) == 0;
}

// The CREATE TABLE statement of a table, for the script the import writes
// instead of running it.
CString CreateTableStatement(CSystemCatalog* pCatalog, int nEngine, const CDBTableDef& table)
{
    CArray<CatalogTypeName> types;
    if (pCatalog)
        pCatalog->GetEngineTypes(nEngine, types);
    CString columns, key;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        CString type = "text";
        for (int t = 0; t < types.GetSize(); ++t)
            if (types[t].Second == column.TypeCode)
                type = types[t].Name;
        if ((type == "varchar" || type == "char") && column.Length > 0)
            type.Format("%s(%d)", type.GetString(), column.Length);
        else if ((type == "numeric" || type == "decimal") && column.Length > 0)
            type.Format("%s(%d,%d)", type.GetString(), column.Length, column.Decimals);
        columns += (i ? ",\n  " : "\n  ") + QuoteName(nEngine, column.Name) + " " + type;
        if (column.Attributes & DBCOL_NOT_NULL)
            columns += " NOT NULL";
        if (column.Attributes & DBCOL_PRIMARY_KEY)
            key += (key.IsEmpty() ? "" : ", ") + QuoteName(nEngine, column.Name);
    }
    if (!key.IsEmpty())
        columns += ",\n  PRIMARY KEY (" + key + ")";
    return "CREATE TABLE " + QualifiedName(nEngine, table.m_strSchema, table.m_strName) + " (" + columns + "\n)";
}

} // namespace

// Each special character becomes "_", and a reserved word of the target
// engine gets "fd_" in front: the same name gives the same result
// everywhere in a job, so indexes, rows and keys find the table's columns.
static CString TargetName(CSystemCatalog* pCatalog, int nEngine, const CString& strName)
{
    CString name = strName;
    for (const char c : {'-', ' ', '#', '/', '.', '!', '@', '$', '%', '*', '&', '+', '[', ']'})
        name.Replace(CString(c, 1), "_");
    if (pCatalog && pCatalog->IsReservedWord(nEngine, name))
        name = "fd_" + name;
    return name;
}

BOOL CDataTransfer::ImportDAO(CDataDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    m_nDone = m_nFailed = 0;
    if (definition.GetTableCount() == 0)
        return Fail("No DAO Tables defined for Importing. Process Cancelled.");
    if (!m_pTarget && !ConnectTarget(definition.ServerId))
        return Fail(m_strError);
    const BOOL bScriptOnly = (definition.Options & kScriptOnly) != 0;
    if (bScriptOnly && definition.Script.IsEmpty())
        return Fail("Invalid Script Name.");

    CDaoSource source;
    SERVERID login;
    login.Type = definition.Type;
    login.Database = definition.Datasource;
    login.Password = definition.Password;
    login.ServerName = (definition.Options & 0x0010) ? "MSSQL" : "";
    source.SetLoginInfo(login);
    if (!source.Open(TRUE))
        return Fail(source.GetErrorMessage());

    CSQLDB& target = *m_pTarget;
    const int nEngine = target.GetServerType();
    if (definition.Options & DATADEF_CREATE_DATABASE) {
        DBDatabaseInfo info;
        info.Name = definition.Database;
        if (!bScriptOnly && !target.CreateDB(info)) {
            source.Close();
            return Fail(target.GetErrorMessage());
        }
    }
    if (!bScriptOnly && !definition.Database.IsEmpty() && !target.SelectDB(definition.Database)) {
        source.Close();
        return Fail(target.GetErrorMessage());
    }
    if (m_pCatalog)
        EnsureDefaultTypeRules(*m_pCatalog, TRANSFER_ENGINE_DAO, nEngine);

    std::FILE* pScript = nullptr;
    if (bScriptOnly) {
        pScript = std::fopen(definition.Script.GetString(), "wb");
        if (!pScript) {
            source.Close();
            return Fail("Error Creating Script File.");
        }
    }
    const BOOL bLog = (definition.Options & DATADEF_CREATE_LOG) && !definition.LogFile.IsEmpty();
    if (bLog)
        OpenLog(definition.LogFile);
    const BOOL bLogErrors = bLog && (definition.Options & DATADEF_LOG_ERRORS);
    const BOOL bLogSql = bLog && (definition.Options & DATADEF_LOG_STATEMENTS);
    auto note = [&](const CString& strText) {
        AddMessage(strText);
        if (bLog)
            WriteLog(strText);
    };
    auto error = [&](const CString& strText) {
        AddMessage(strText);
        if (bLogErrors)
            WriteLog(strText);
    };
    // A statement of the job: run, or written to the script.
    auto run = [&](const CString& strSQL) -> BOOL {
        if (pScript) {
            std::fprintf(pScript, "%s;\n", strSQL.GetString());
            return TRUE;
        }
        CDBQuery query;
        query.m_strSQL = strSQL;
        query.m_nOptions = DBQUERY_CURRENT_DATABASE;
        if (!target.Query(query))
            return FALSE;
        if (query.m_pResult)
            target.FreeResult(query.m_pResult);
        return TRUE;
    };

    OpenProgress(bShowProgress, "DAO Importing ...", definition.GetTableCount());
    long nTables = 0, nIndexes = 0, nQueries = 0, nRelations = 0;
    const int nCount = definition.GetTableCount();

    if (definition.Options & DATADEF_CREATE_TABLES) {
        note("Step 1: Import Table Structure.");
        Progress().SetStepText("Step 1: Import Table Structure.");
        for (int t = 0; t < nCount; ++t) {
            DataDefinitionTable& entry = definition.Tables[t];
            entry.Created = 0;
            CString text;
            text.Format("Importing Table Structure for %s.", entry.Source_Table.GetString());
            note(text);
            CDBTableDef table;
            if (!source.GetTable(table, entry.Source_Table, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES)) {
                error(source.GetErrorMessage().IsEmpty() ? "Table '" + entry.Source_Table + "' cannot be read."
                                                         : source.GetErrorMessage());
                continue;
            }
            table.m_strDatabase = definition.Database;
            table.m_strSchema = entry.Target_Namespace;
            table.m_strName = entry.Target_Table;
            const int nSourceFields = table.GetFieldCount();
            std::vector<int> sourceCodes(static_cast<size_t>(nSourceFields > 0 ? nSourceFields : 0));
            for (int i = 0; i < nSourceFields; ++i)
                sourceCodes[size_t(i)] = table.m_pFields[i].TypeCode;
            if (!ConvertTableTypes(table, TRANSFER_ENGINE_DAO, nEngine)) {
                error(m_strError);
                continue;
            }
            // The key: the columns of the first primary index. Required
            // columns stay NOT NULL without joining it.
            CStringArray keyColumns;
            std::vector<CDBIndexDef> indexes;
            for (int x = 0; x < table.GetIndexCount(); ++x) {
                CDBIndexDef index;
                if (!source.GetIndexInfo(index, entry.Source_Table, table.m_pIndexes[x].Name)) {
                    error(source.GetErrorMessage());
                    continue;
                }
                if (index.m_bPrimaryKey && keyColumns.GetSize() == 0)
                    for (short c = 0; c < index.GetFieldCount(); ++c)
                        keyColumns.Add(index.m_pFields[c].Name);
                indexes.push_back(index);
            }
            for (int i = 0; i < table.GetFieldCount(); ++i) {
                DBTableColumnInfo& column = table.m_pFields[i];
                for (int k = 0; k < keyColumns.GetSize(); ++k)
                    if (keyColumns[k] == column.Name)
                        column.Attributes |= DBCOL_PRIMARY_KEY | DBCOL_NOT_NULL;
                column.Name = TargetName(m_pCatalog, nEngine, column.Name);
                column.Database = definition.Database;
                column.Schema = entry.Target_Namespace;
                column.Table = entry.Target_Table;
                column.Default.Empty();   // the source's expressions mean nothing to the server
                column.TypeText.Empty();  // the server names the converted type itself
                if (definition.Options & DATADEF_NO_AUTO_NUMBER)
                    column.Attributes &= ~DBCOL_AUTO_INCREMENT;
                const int code = sourceCodes[size_t(i)];
                if (column.Length <= 0 && (code == DAOCODE_TEXT || code == DAOCODE_CHAR))
                    column.Length = 255;
                if (code == DAOCODE_GUID)
                    column.Length = 38;
            }
            table.ResetIndexes();
            if (definition.Options & kDropTables)
                run("DROP TABLE IF EXISTS " + QualifiedName(nEngine, entry.Target_Namespace, entry.Target_Table));
            BOOL bCreated = FALSE;
            if (pScript) {
                bCreated = run(CreateTableStatement(m_pCatalog, nEngine, table));
            } else {
                bCreated = target.CreateTable(table);
            }
            if (!bCreated) {
                error(target.GetErrorMessage());
                if (bLogSql)
                    WriteLog(table.m_strSQL);
                Progress().SetPosition(t + 1);
                continue;
            }
            entry.Created = 1;
            ++nTables;
            for (CDBIndexDef& index : indexes) {
                if (index.m_bPrimaryKey)
                    continue;   // made with the table from its key columns
                text.Format("Creating Index %s on Table %s.", index.m_strName.GetString(),
                            entry.Target_Table.GetString());
                note(text);
                index.m_strDatabase = definition.Database;
                index.m_strTable = entry.Target_Table;
                index.m_strSchema = entry.Target_Namespace;
                // Index names are the schema's on some engines: the table's name keeps them apart.
                index.m_strName = TargetName(nullptr, nEngine, entry.Target_Table + "_" + index.m_strName);
                for (short c = 0; c < index.GetFieldCount(); ++c)
                    index.m_pFields[c].Name = TargetName(m_pCatalog, nEngine, index.m_pFields[c].Name);
                BOOL bIndexed;
                if (pScript) {
                    CString columns;
                    for (short c = 0; c < index.GetFieldCount(); ++c)
                        columns += (c ? ", " : "") + QuoteName(nEngine, index.m_pFields[c].Name);
                    bIndexed = run(CString(index.m_bUnique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                   QuoteName(nEngine, index.m_strName) + " ON " +
                                   QualifiedName(nEngine, index.m_strSchema, index.m_strTable) + " (" + columns + ")");
                } else {
                    bIndexed = target.CreateIndex(index);
                }
                if (bIndexed)
                    ++nIndexes;
                else
                    error(target.GetErrorMessage());
            }
            AddMessage(" ");
            Progress().SetPosition(t + 1);
        }
    }

    if ((definition.Options & DATADEF_EMPTY_TABLES) && !(definition.Options & DATADEF_CREATE_TABLES)) {
        for (int t = 0; t < nCount; ++t) {
            const DataDefinitionTable& entry = definition.Tables[t];
            CString text;
            text.Format("Deleting rows from the target table (%s).", entry.Target_Table.GetString());
            note(text);
            if (!run("DELETE FROM " + QualifiedName(nEngine, entry.Target_Namespace, entry.Target_Table)))
                error(target.GetErrorMessage());
        }
    }

    OpenProgress(bShowProgress && !m_bProgressOpen, "DAO Importing ...", nCount);
    if (definition.Options & DATADEF_INCLUDE_DATA) {
        for (int t = 0; t < nCount; ++t) {
            const DataDefinitionTable& entry = definition.Tables[t];
            if ((definition.Options & DATADEF_CREATE_TABLES) && !entry.Created)
                continue;
            CString text;
            text.Format("Importing table data %s.", entry.Source_Table.GetString());
            note(text);
            Progress().SetStepText(text);
            CDBTableDef sourceTable;
            if (!source.GetTable(sourceTable, entry.Source_Table, DBTABLE_FILL_COLUMNS)) {
                error(source.GetErrorMessage());
                continue;
            }
            if (!pScript) {
                CDBTableDef server;
                server.m_strDatabase = definition.Database;
                server.m_strSchema = entry.Target_Namespace;
                server.m_strName = entry.Target_Table;
                if (!target.GetTable(server, DBTABLE_FILL_COLUMNS)) {
                    error(target.GetErrorMessage());
                    continue;
                }
                bool bMissing = false;
                for (int i = 0; i < sourceTable.GetFieldCount(); ++i) {
                    const CString name = TargetName(m_pCatalog, nEngine, sourceTable.m_pFields[i].Name);
                    bool found = false;
                    for (int j = 0; j < server.GetFieldCount() && !found; ++j)
                        found = server.m_pFields[j].Name == name;
                    if (!found) {
                        text.Format("Column '%s' does not exist on destination table '%s.", name.GetString(),
                                    entry.Target_Table.GetString());
                        error(text);
                        bMissing = true;
                    }
                }
                if (bMissing)
                    continue;
            }
            if (!source.OpenTable(entry.Source_Table)) {
                error(source.GetErrorMessage());
                continue;
            }
            long nImported = 0, nSkipped = 0;
            CString head;
            CDBRSetRow row;
            run("BEGIN");
            while (source.FetchRow(row)) {
                if (head.IsEmpty()) {
                    CString columns;
                    for (int i = 0; i < row.GetFieldCount(); ++i)
                        columns += (i ? ", " : "") + QuoteName(nEngine, TargetName(m_pCatalog, nEngine, row.m_pFields[i].Name));
                    head = "INSERT INTO " + QualifiedName(nEngine, entry.Target_Namespace, entry.Target_Table) + " (" +
                           columns + ") VALUES (";
                }
                CString values;
                for (int i = 0; i < row.GetFieldCount(); ++i) {
                    const DBRSetFieldInfo& field = row.m_pFields[i];
                    values += i ? ", " : "";
                    if (field.Flags & DBFIELD_NULL)
                        values += "NULL";
                    else if (field.Flags & DBFIELD_BINARY)
                        values += nEngine == DBENGINE_MYSQL ? "X'" + Hex(field.BinaryData, field.BinaryLength) + "'"
                                                            : "'\\x" + Hex(field.BinaryData, field.BinaryLength) + "'";
                    else
                        values += "'" + target.EscapeString(field.Value) + "'";
                }
                const CString statement = head + values + ")";
                if (pScript) {
                    run(statement);
                    ++nImported;
                    continue;
                }
                run("SAVEPOINT ostrel_row");
                if (run(statement)) {
                    run("RELEASE SAVEPOINT ostrel_row");
                    ++nImported;
                } else {
                    const CString reason = target.GetErrorMessage();
                    run("ROLLBACK TO SAVEPOINT ostrel_row");
                    error(reason);
                    if (bLogSql)
                        WriteLog(statement + ";");
                    ++nSkipped;
                }
                CString counter;
                counter.Format("%ld", nImported + nSkipped);
                Progress().SetCounterText(counter);
            }
            FreeBinaries(row);
            if (!run("COMMIT")) {
                error(target.GetErrorMessage());
                run("ROLLBACK");
                nSkipped += nImported;
                nImported = 0;
            }
            m_nDone += nImported;
            m_nFailed += nSkipped;
            Progress().SetPosition(t + 1);
            text.Format("Total rows: %ld, Imported: %ld, Skipped: %ld", nImported + nSkipped, nImported, nSkipped);
            note(text);
        }
    }

    if (definition.Options & DATADEF_INCLUDE_QUERIES) {
        CStringArray queries;
        if (source.ListQueries(queries) && queries.GetSize() > 0) {
            note("Importing Queries.");
            for (int q = 0; q < queries.GetSize(); ++q) {
                CString text;
                text.Format("Importing Query %s.", queries[q].GetString());
                note(text);
                CDBQuery query;
                if (!source.GetQuery(query, queries[q])) {
                    error(source.GetErrorMessage());
                    continue;
                }
                query.m_strDatabase = definition.Database;
                query.m_nServerId = definition.ServerId;
                if (m_pCatalog && m_pCatalog->InsertQuery(query))
                    ++nQueries;
                else if (m_pCatalog)
                    error(m_pCatalog->GetErrorMessage());
            }
        }
    }

    if (definition.Options & DATADEF_INCLUDE_RELATIONSHIPS) {
        CStringArray relations;
        source.ListRelations(relations);
        if (relations.GetSize() > 0) {
            note("Importing Relationships.");
            const DBEngineInfo* info = target.GetDBEngine();
            const BOOL bForeignKeys = info && (info->ObjectCaps & DBCAP_FOREIGN_KEYS);
            auto targetOf = [&](const CString& strTable, CString& strSchema) {
                for (int t = 0; t < nCount; ++t)
                    if (definition.Tables[t].Source_Table.CompareNoCase(strTable) == 0) {
                        strSchema = definition.Tables[t].Target_Namespace;
                        return definition.Tables[t].Target_Table;
                    }
                return strTable;
            };
            for (int r = 0; r < relations.GetSize(); ++r) {
                CString text;
                text.Format("Importing Relationship %s.", relations[r].GetString());
                note(text);
                CDBRelationDef relation;
                relation.m_strName = relations[r];
                if (!source.GetRelation(relation)) {
                    error(source.GetErrorMessage());
                    continue;
                }
                relation.m_strDatabase = definition.Database;
                relation.m_nServerId = definition.ServerId;
                CString schema;
                relation.m_strPKTable = targetOf(relation.m_strPKTable, schema);
                relation.m_strFKTable = targetOf(relation.m_strFKTable, schema);
                relation.m_strSchema = schema;
                for (short c = 0; c < relation.GetFieldCount(); ++c) {
                    relation.m_pFields[c].PKColumn = TargetName(m_pCatalog, nEngine, relation.m_pFields[c].PKColumn);
                    relation.m_pFields[c].FKColumn = TargetName(m_pCatalog, nEngine, relation.m_pFields[c].FKColumn);
                }
                relation.m_strName.Format("FK_%s_%s", relation.m_strPKTable.GetString(),
                                          relation.m_strFKTable.GetString());
                BOOL bDone;
                if (bForeignKeys && !pScript)
                    bDone = target.CreateForeignKey(relation);
                else
                    bDone = m_pCatalog && m_pCatalog->InsertRelationship(relation);
                if (bDone)
                    ++nRelations;
                else
                    error(bForeignKeys ? target.GetErrorMessage()
                                       : (m_pCatalog ? m_pCatalog->GetErrorMessage() : CString()));
            }
        }
    }

    if (pScript)
        std::fclose(pScript);
    m_strResult.Format("Imported %ld Tables, %ld Indexes, %ld Queries, %ld Relationships.", nTables, nIndexes,
                       nQueries, nRelations);
    note(m_strResult);
    source.Close();
    CloseLog();
    CloseProgress();
    DisconnectTarget();
    return TRUE;
}

BOOL CDataTransfer::ExportDAO(CDataDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    m_nDone = m_nFailed = 0;
    if (definition.Type == DAOSOURCE_ACCESS || definition.Type == DAOSOURCE_EXCEL)
        return Fail("Exporting to Microsoft Access files or Excel workbooks is not available: "
                    "choose a folder of dBASE, FoxPro or Paradox tables or an ODBC data source.");
    if (!m_pTarget && !ConnectTarget(definition.ServerId))
        return Fail(m_strError);
    const BOOL bLog = (definition.Options & DATADEF_CREATE_LOG) && !definition.LogFile.IsEmpty();
    if (bLog)
        OpenLog(definition.LogFile);
    const BOOL bLogErrors = bLog && (definition.Options & DATADEF_LOG_ERRORS);
    const BOOL bLogSql = bLog && (definition.Options & DATADEF_LOG_STATEMENTS);
    auto note = [&](const CString& strText) {
        AddMessage(strText);
        if (bLog)
            WriteLog(strText);
    };
    auto error = [&](const CString& strText) {
        AddMessage(strText);
        if (bLogErrors)
            WriteLog(strText);
    };
    if (definition.GetTableCount() == 0) {
        note("No DAO Tables defined for Exporting. Process Cancelled.");
        CloseLog();
        return Fail("No DAO Tables defined for Exporting. Process Cancelled.", FALSE);
    }
    // The folder of tables is made when it does not exist yet.
    if (definition.Type == DAOSOURCE_ODBC) {
        definition.Options &= ~DATADEF_CREATE_DATABASE;
    } else if (!FileExists(definition.Datasource)) {
        definition.Options |= DATADEF_CREATE_DATABASE;
        if (::mkdir(definition.Datasource.GetString(), 0755) != 0) {
            CloseLog();
            return Fail("The folder '" + definition.Datasource + "' cannot be created.");
        }
    } else {
        definition.Options &= ~DATADEF_CREATE_DATABASE;
    }
    CDaoSource dao;
    SERVERID login;
    login.Type = definition.Type;
    login.Database = definition.Datasource;
    dao.SetLoginInfo(login);
    if (!dao.Open(FALSE)) {
        CloseLog();
        return Fail(dao.GetErrorMessage());
    }
    CSQLDB& server = *m_pTarget;
    const int nEngine = server.GetServerType();
    if (!definition.Database.IsEmpty() && !server.SelectDB(definition.Database)) {
        dao.Close();
        CloseLog();
        return Fail(server.GetErrorMessage());
    }
    if (m_pCatalog)
        EnsureDefaultTypeRules(*m_pCatalog, nEngine, TRANSFER_ENGINE_DAO);

    OpenProgress(bShowProgress, "DAO Export", definition.GetTableCount());
    long nTables = 0;
    const int nCount = definition.GetTableCount();
    auto splitName = [](const CString& strName, CString& strSchema, CString& strTable) {
        SplitTableName(strName, strSchema, strTable);
    };
    // The DAO side's table: the target name without a schema, or the source table's name.
    auto daoTable = [&](const DataDefinitionTable& entry) {
        CString schema, name, targetSchema, targetName;
        splitName(entry.Source_Table, schema, name);
        splitName(entry.Target_Table, targetSchema, targetName);
        return targetName.IsEmpty() ? name : targetName;
    };
    if (definition.Options & DATADEF_CREATE_TABLES) {
        note("Step 1: Export Table Structure.");
        for (int t = 0; t < nCount; ++t) {
            DataDefinitionTable& entry = definition.Tables[t];
            entry.Created = 0;
            CString text;
            text.Format("Exporting Table Structure for %s.", entry.Source_Table.GetString());
            note(text);
            CString schema, name;
            splitName(entry.Source_Table, schema, name);
            const CString daoName = daoTable(entry);
            if (dao.TableExists(daoName))
                continue;
            CDBTableDef table;
            table.m_strDatabase = definition.Database;
            table.m_strSchema = schema;
            table.m_strName = name;
            if (!server.GetTable(table, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES)) {
                error(server.GetErrorMessage());
                continue;
            }
            if (!ConvertTableTypes(table, nEngine, TRANSFER_ENGINE_DAO)) {
                error(m_strError);
                continue;
            }
            table.m_strName = daoName;
            if (!dao.CreateTable(table)) {
                error(dao.GetErrorMessage());
                continue;
            }
            entry.Created = 1;
            ++nTables;
            Progress().SetPosition(t + 1);
        }
    } else if (definition.Options & DATADEF_EMPTY_TABLES) {
        for (int t = 0; t < nCount; ++t) {
            CString schema, name;
            splitName(definition.Tables[t].Source_Table, schema, name);
            CDBQuery statement;
            statement.m_strSQL = "DELETE FROM [" + daoTable(definition.Tables[t]) + "]";
            if (!dao.Execute(statement))
                error(dao.GetErrorMessage());
        }
    }

    if (definition.Options & DATADEF_INCLUDE_DATA) {
        for (int t = 0; t < nCount; ++t) {
            const DataDefinitionTable& entry = definition.Tables[t];
            if ((definition.Options & DATADEF_CREATE_TABLES) && !entry.Created)
                continue;
            CString text;
            text.Format("Exporting Table Data for %s", entry.Source_Table.GetString());
            note(text);
            CString schema, name;
            splitName(entry.Source_Table, schema, name);
            CDBQuery query;
            query.m_strSQL = "SELECT * FROM " + QualifiedName(nEngine, schema, name);
            query.m_nOptions = DBQUERY_CURRENT_DATABASE | DBQUERY_STORE_RESULT;
            if (!server.Query(query)) {
                error(server.GetErrorMessage());
                continue;
            }
            CDBRSetRow row;
            const unsigned long nRows = server.NumRows(query.m_pResult);
            bool bConverted = false;
            for (unsigned long r = 0; r < nRows && server.FetchRow(query.m_pResult, row); ++r) {
                if (!bConverted) {
                    row.m_strTable = daoTable(entry);
                    if (!ConvertRowTypes(row, nEngine, TRANSFER_ENGINE_DAO)) {
                        error(m_strError);
                        break;
                    }
                    bConverted = true;
                }
                for (int i = 0; i < row.GetFieldCount(); ++i)
                    row.m_pFields[i].Table = row.m_strTable;
                if (dao.InsertRow(row)) {
                    ++m_nDone;
                } else {
                    ++m_nFailed;
                    error(dao.GetErrorMessage());
                    if (bLogSql)
                        WriteLog(dao.BuildInsertStatement(row));
                }
            }
            server.FreeResult(query.m_pResult);
            Progress().SetPosition(t + 1);
        }
    }
    m_strResult.Format("Exported %ld Tables, %d Indexes.", nTables, 0);
    if (m_nFailed > 0) {
        CString rows;
        rows.Format(" %ld rows exported, %ld rows refused.", m_nDone, m_nFailed);
        m_strResult += rows;
    }
    note(m_strResult);
    dao.Close();
    CloseLog();
    CloseProgress();
    DisconnectTarget();
    return TRUE;
}
