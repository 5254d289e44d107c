// SQL scripts: DumpDatabase writes a database (or chosen tables of it) to a
// file that psql, or the workbench's Load Dump, runs back; DumpTable gives
// the CREATE TABLE script of one table.
//
// The script must come back exactly, so the dump differs from a plain
// reading of the listings where that would not reload:
//   - definitions are read with search_path set to pg_catalog alone, so
//     that the server writes every name of the user's schema-qualified
//     (defaults, checks, views, triggers, foreign keys);
//   - the whole dump reads one snapshot (a read-only repeatable-read
//     transaction) when no transaction is open on the connection;
//   - foreign keys are added after all tables and their rows, so that the
//     order of the tables does not matter;
//   - functions, triggers and views are written by the server's own
//     pg_get_functiondef / pg_get_triggerdef / pg_get_viewdef;
//   - sequences carry their 64-bit values and are set back to the exact
//     state they had (is_called included), and the columns that own them;
//   - rows are read as a stream and written as INSERTs of the table's own
//     schema, one line each; generated columns are left out of them and
//     identity columns that always generate take their values with
//     OVERRIDING SYSTEM VALUE;
//   - identity and generated columns are written as such, the identity
//     sequences' options with the column and their state with the other
//     sequences' values;
//   - objects come in an order their dependencies allow: composite types
//     after the domains they hold, a domain whose check or default calls
//     a function after the functions, a function whose signature or SQL
//     body names a table's or view's rows after the tables or views,
//     aggregates before the views, each view after the views it reads,
//     the indexes of materialized views after them;
//   - every commented object keeps its comment (pg_identify_object names
//     it as COMMENT ON takes it).
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

#include "base/Exception.h"
#include "base/Path.h"
#include "drivers/CaughtException.h"
#include "drivers/DumpFile.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

using namespace brennet;

namespace {

const char kHeader[] = "-- Tarnwick Manager Brennet";

// A file name made of object names may hold anything a name may hold: a
// separator there would write the dump into another folder.
CString SafeFileName(CString strName)
{
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(strName[i]);
        if (ch < 0x20 || std::strchr("/\\:*?\"<>|", ch))
            strName.SetAt(i, '_');
    }
    return strName;
}

void WriteSection(CDumpFile& writer, const char* pszText)
{
    writer.Write(pszText);
}

} // namespace

// Holds the connection in the state the dump reads it in, and puts it back
// however the dump ends.
class CDumpSession {
public:
    explicit CDumpSession(CDBOBJ& driver)
        : m_driver(driver)
    {
        if (!driver.m_pConn || driver.LiveServerVersion() < 80000 || !driver.EnsureConnection())
            return;
        if (PQtransactionStatus(driver.m_pConn) == PQTRANS_IDLE) {
            PgResult begun = driver.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            m_bBegan = begun && PQresultStatus(begun.get()) == PGRES_COMMAND_OK;
            if (m_bBegan) {
                PgResult set = driver.Exec("SET LOCAL search_path = pg_catalog");
                return;
            }
        }
        PgResult saved = driver.Exec("SELECT pg_catalog.current_setting('search_path')");
        if (saved && PQresultStatus(saved.get()) == PGRES_TUPLES_OK && PQntuples(saved.get()) == 1) {
            m_strSavedPath = PQgetvalue(saved.get(), 0, 0);
            PgResult set = driver.Exec("SET search_path = pg_catalog");
            m_bRestore = true;
        }
    }

    ~CDumpSession()
    {
        if (!m_driver.m_pConn || PQstatus(m_driver.m_pConn) != CONNECTION_OK)
            return;
        const CString strMessage = m_driver.m_strMessage;
        const DBErrorInfo error = m_driver.m_LastError;
        if (m_bBegan) {
            PgResult done = m_driver.Exec("COMMIT");
        } else if (m_bRestore) {
            CString strSQL;
            strSQL.Format("SELECT pg_catalog.set_config('search_path', '%s', false)", m_driver.Lit(m_strSavedPath));
            PgResult done = m_driver.Exec(strSQL);
        }
        m_driver.m_strMessage = strMessage;
        m_driver.m_LastError = error;
    }

    CDumpSession(const CDumpSession&) = delete;
    CDumpSession& operator=(const CDumpSession&) = delete;

private:
    CDBOBJ& m_driver;
    bool m_bBegan = false;
    bool m_bRestore = false;
    CString m_strSavedPath;
};

// -- one table --------------------------------------------------------------------

CString CDBOBJ::DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3)
{
    if (!SelectDB(table.Database))
        return CString();
    ResolveSchema(table.Schema);
    CDumpSession session(*this);
    return TableScript(table, true, nOption3 != 0, nullptr);
}

CString CDBOBJ::TableScript(DBTableInfo& table, bool bForeignKeys, bool bTerminate, CDBTableDef* pDefinition,
                            std::vector<TableSequence>* pSequences)
{
    if (!SelectDB(table.Database))
        return CString();
    const bool bSchemas = HasSchemas();
    CDBTableDef localDefinition;
    CDBTableDef& definition = pDefinition ? *pDefinition : localDefinition;
    definition.m_strDatabase = table.Database;
    definition.m_strSchema = table.Schema;
    definition.m_strName = table.Name;
    if (!GetTable(definition, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES | DBTABLE_FILL_CHECKS |
                                  DBTABLE_FILL_FOREIGN_KEYS | DBTABLE_FILL_TRIGGERS))
        return CString();
    const CString strSchema = bSchemas ? definition.m_strSchema : CString();
    const CString strTable = QualifiedName(strSchema, definition.m_strName);
    TableKind kind;
    std::vector<TableSequence> sequences;
    if (bSchemas) {
        ReadTableKind(strTable, kind);
        ReadTableSequences(strTable, sequences, true);
    }
    if (pSequences)
        *pSequences = sequences;

    CString strScript = (kind.Kind == 'f' ? "CREATE FOREIGN TABLE " : "CREATE TABLE ") + strTable + " \n(\n";
    bool bHasKey = false;
    for (int i = 0; i < definition.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = definition.m_pFields[i];
        strScript += "\t" + QuoteIdent(column.Name) + " " + column.TypeText;
        if (column.Attributes & DBCOL_NOT_NULL)
            strScript += " NOT NULL";
        strScript += ValueClause(column, sequences);
        if (i + 1 < definition.GetFieldCount())
            strScript += ",\n";
        bHasKey = bHasKey || (column.Attributes & DBCOL_PRIMARY_KEY);
    }

    CString strPrimaryIndex;
    bool bKeyWritten = false;
    if (bHasKey) {
        for (int i = 0; i < definition.GetIndexCount(); ++i) {
            CDBIndexDef index;
            index.m_strDatabase = definition.m_strDatabase;
            index.m_strSchema = definition.m_strSchema;
            index.m_strTable = definition.m_strName;
            index.m_strName = definition.m_pIndexes[i].Name;
            if (!GetIndexInfo(index) || !index.m_bPrimaryKey)
                continue;
            strPrimaryIndex = index.m_strName;
            if (bKeyWritten)
                continue;
            strScript += ",\n\tCONSTRAINT " + QuoteIdent(index.m_strName) + " PRIMARY KEY (";
            for (int c = 0; c < index.GetFieldCount(); ++c)
                strScript += (c ? ", " : "") + QuoteIdent(index.m_pFields[c].Name);
            strScript += ")";
            bKeyWritten = true;
        }
    }
    for (int i = 0; i < definition.GetCheckCount(); ++i)
        strScript += ",\n\tCONSTRAINT " + QuoteIdent(definition.m_pChecks[i].Name) + " CHECK (" +
                     definition.m_pChecks[i].Expression + ")";

    if (bForeignKeys) {
        for (int i = 0; i < definition.GetFKeyCount(); ++i) {
            CDBRelationDef relation;
            relation.m_strDatabase = definition.m_strDatabase;
            relation.m_strSchema = definition.m_strSchema;
            relation.m_strFKTable = definition.m_strName;
            relation.m_strName = definition.m_pFKeys[i].Name;
            if (LiveServerVersion() >= 80000) {
                // The server's text keeps the referenced table's schema,
                // the match kind and the actions.
                CString strSQL;
                strSQL.Format("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = '%s'::regclass "
                              "AND conname = '%s' AND contype = 'f'",
                              Lit(strTable), Lit(relation.m_strName));
                PgResult constraint = Select(strSQL);
                if (Rows(constraint))
                    strScript += ",\n\tCONSTRAINT " + QuoteIdent(relation.m_strName) + " " + Value(constraint, 0, 0);
                continue;
            }
            if (!GetForeignKey(relation) || relation.GetFieldCount() <= 0)
                continue;
            CString strLocal, strReferenced;
            for (int c = 0; c < relation.GetFieldCount(); ++c) {
                strLocal += (c ? ", " : "") + QuoteIdent(relation.m_pFields[c].FKColumn);
                strReferenced += (c ? ", " : "") + QuoteIdent(relation.m_pFields[c].PKColumn);
            }
            strScript += ",\n\tCONSTRAINT " + QuoteIdent(relation.m_strName) + " FOREIGN KEY (" + strLocal +
                         ") REFERENCES " + QuoteNameOrChain(relation.m_strPKTable) + " (" + strReferenced + ")";
        }
    }

    strScript += "\n)";
    if (kind.Kind == 'p' && !kind.PartitionKey.IsEmpty())
        strScript += " PARTITION BY " + kind.PartitionKey;
    if (kind.Kind == 'f') {
        strScript += " SERVER " + QuoteIdent(kind.ForeignServer);
        if (!kind.ForeignOptions.IsEmpty())
            strScript += " OPTIONS (" + kind.ForeignOptions + ")";
    }
    if (!definition.m_strComment.IsEmpty())
        strScript += ";\n-- Table Comment\nCOMMENT ON TABLE " + strTable + " IS '" + Lit(definition.m_strComment) + "'";
    strScript += bTerminate ? ";\n" : "\n";

    // Indexes of unique and exclusion constraints are written as those
    // constraints, other indexes as the server spells them. Index names are
    // unique per schema only.
    for (int i = 0; i < definition.GetIndexCount(); ++i) {
        const CString& strIndex = definition.m_pIndexes[i].Name;
        if (strIndex == strPrimaryIndex)
            continue;
        CString strSQL;
        if (bSchemas && LiveServerVersion() >= 80000) {
            strSQL.Format("SELECT pg_get_indexdef(i.oid), c.conname, pg_get_constraintdef(c.oid) FROM pg_class i "
                          "JOIN pg_namespace n ON n.oid = i.relnamespace LEFT JOIN pg_constraint c ON c.conindid = i.oid "
                          "AND c.contype IN ('u', 'x', 'p') AND c.conrelid = '%s'::regclass "
                          "WHERE i.relname = '%s' AND n.nspname = '%s'",
                          Lit(strTable), Lit(strIndex), Lit(strSchema));
            if (LiveServerVersion() < 90000)
                strSQL.Format("SELECT pg_get_indexdef(i.oid), NULL, NULL FROM pg_class i JOIN pg_namespace n "
                              "ON n.oid = i.relnamespace WHERE i.relname = '%s' AND n.nspname = '%s'",
                              Lit(strIndex), Lit(strSchema));
        } else {
            strSQL.Format("SELECT pg_get_indexdef(pg_class.oid) FROM pg_class WHERE relname='%s'", Lit(strIndex));
        }
        PgResult index = Select(strSQL);
        if (!Rows(index))
            continue;
        if (PQnfields(index.get()) > 1 && !PQgetisnull(index.get(), 0, 1))
            strScript += "ALTER TABLE ONLY " + strTable + " ADD CONSTRAINT " + QuoteIdent(Value(index, 0, 1)) + " " +
                         Value(index, 0, 2) + ";\r\n";
        else
            strScript += CString(Value(index, 0, 0)) + ";\r\n";
    }
    return strScript;
}

// The rows as INSERT statements, read as a stream so that a table of
// millions of rows never sits in memory whole. A value of a numeric type
// is written bare when it is a plain number; every other value, NaN and
// money included, as a literal that the column's type reads back.
bool CDBOBJ::DumpRows(CDumpFile& writer, const CString& strSchema, const CString& strTable)
{
    if (!EnsureConnection())
        return false;
    // Generated columns are computed again on the way in and refuse a
    // value; identity columns that always generate take theirs with
    // OVERRIDING SYSTEM VALUE.
    CString strColumns = "*";
    bool bOverriding = false;
    if (HasSchemas() && LiveServerVersion() >= 100000) {
        CString strSQL;
        strSQL.Format("SELECT quote_ident(attname), attidentity = 'a', %s FROM pg_attribute "
                      "WHERE attrelid = to_regclass('%s') AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                      LiveServerVersion() >= 120000 ? "attgenerated <> ''" : "false",
                      Lit(QualifiedName(strSchema, strTable)));
        PgResult columns = Select(strSQL);
        bool bGenerated = false;
        CString strList;
        for (int i = 0; i < Rows(columns); ++i) {
            bOverriding = bOverriding || Value(columns, i, 1)[0] == 't';
            if (Value(columns, i, 2)[0] == 't') {
                bGenerated = true;
                continue;
            }
            strList += (strList.IsEmpty() ? "" : ", ") + CString(Value(columns, i, 0));
        }
        if (bGenerated)
            strColumns = strList;
        if (strColumns.IsEmpty())
            return true;  // cannot be: a generated column is computed from others
    }
    CString strSQL;
    if (HasSchemas())
        strSQL = "SELECT " + strColumns + " FROM ONLY " + QualifiedName(strSchema, strTable);
    else
        strSQL = "SELECT * FROM " + QuoteIdent(strTable);
    m_strLastSQL = strSQL;
    if (!PQsendQuery(m_pConn, strSQL)) {
        FailWith(nullptr);
        return false;
    }
    PQsetSingleRowMode(m_pConn);

    std::string prefix;
    std::vector<char> bare;  // per column: its values may go unquoted
    bool bOk = true;
    CTextBuffer& out = writer.Line();
    // The file may refuse a write half-way: the rest of the rows is then
    // not wanted, and the connection must be free for what follows.
    struct StreamGuard {
        PGconn* pConn;
        bool bDone = false;
        ~StreamGuard()
        {
            if (bDone)
                return;
            if (PGcancel* pCancel = PQgetCancel(pConn)) {
                char szError[256];
                PQcancel(pCancel, szError, int(sizeof szError));
                PQfreeCancel(pCancel);
            }
            while (PGresult* pRest = PQgetResult(pConn))
                PQclear(pRest);
        }
    } guard{m_pConn};
    for (;;) {
        PgResult result(PQgetResult(m_pConn));
        if (!result)
            break;
        PGresult* pRow = result.get();
        const ExecStatusType status = PQresultStatus(pRow);
        // Row by row, or (should single-row mode be refused) all at once.
        const int nRows = status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK ? PQntuples(pRow) : 0;
        for (int nRow = 0; nRow < nRows; ++nRow) {
            const int nColumns = PQnfields(pRow);
            if (prefix.empty()) {
                prefix = "INSERT INTO ";
                prefix += SchemaQualified(strSchema, strTable).GetString();
                prefix += " (";
                bare.assign(size_t(nColumns), 0);
                for (int i = 0; i < nColumns; ++i) {
                    if (i)
                        prefix += ", ";
                    prefix += QuoteIdent(PQfname(pRow, i)).GetString();
                    const PgTypeEntry* pEntry = FindTypeEntry(TypeCodeOfOid(PQftype(pRow, i)));
                    bare[size_t(i)] = pEntry && (pEntry->flags & PGTYPE_NUMERIC) && !(pEntry->flags & PGTYPE_QUOTED);
                }
                prefix += bOverriding ? ") OVERRIDING SYSTEM VALUE VALUES(" : ") VALUES(";
            }
            out.Append(prefix.data(), prefix.size());
            for (int i = 0; i < nColumns; ++i) {
                if (i)
                    out.Append(", ", 2);
                if (PQgetisnull(pRow, nRow, i)) {
                    out.Append("NULL", 4);
                    continue;
                }
                const char* pszValue = PQgetvalue(pRow, nRow, i);
                const size_t nLength = size_t(PQgetlength(pRow, nRow, i));
                if (bare[size_t(i)] && IsPlainNumber(pszValue)) {
                    out.Append(pszValue, nLength);
                } else {
                    out.Append('\'');
                    AppendLiteralBody(out, pszValue, nLength);
                    out.Append('\'');
                }
            }
            out.Append(");", 2);
            writer.EndLine();
        }
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
            FailWith(pRow);
            bOk = false;
        }
    }
    guard.bDone = true;
    return bOk;
}

// False when there is no such table. The dump reads inside one transaction,
// which a failed statement would end, so the name is looked up without one.
bool CDBOBJ::ReadTableKind(const CString& strTable, TableKind& kind)
{
    kind = TableKind();
    const int nVersion = LiveServerVersion();
    if (nVersion < 90100)
        return true;
    // The options of a foreign table are kept as "name=value" texts.
    const char* pszForeign = "s.srvname, array_to_string(ARRAY(SELECT quote_ident(split_part(o, '=', 1)) || ' ' || "
                             "quote_literal(substr(o, strpos(o, '=') + 1)) FROM unnest(f.ftoptions) o), ', ')";
    CString strSQL;
    if (nVersion >= 100000)
        strSQL.Format("SELECT c.relkind, CASE WHEN c.relkind = 'p' THEN pg_get_partkeydef(c.oid) END, "
                      "(SELECT i.inhparent::regclass::text FROM pg_inherits i WHERE i.inhrelid = c.oid AND c.relispartition), "
                      "CASE WHEN c.relispartition THEN pg_get_expr(c.relpartbound, c.oid) END, %s FROM pg_class c "
                      "LEFT JOIN pg_foreign_table f ON f.ftrelid = c.oid LEFT JOIN pg_foreign_server s ON s.oid = f.ftserver "
                      "WHERE c.oid = to_regclass('%s')",
                      pszForeign, Lit(strTable));
    else
        strSQL.Format("SELECT c.relkind, NULL, NULL, NULL, %s FROM pg_class c LEFT JOIN pg_foreign_table f ON f.ftrelid = c.oid "
                      "LEFT JOIN pg_foreign_server s ON s.oid = f.ftserver WHERE c.oid = to_regclass('%s')",
                      pszForeign, Lit(strTable));
    PgResult result = Select(strSQL);
    if (!Rows(result))
        return false;
    kind.Kind = Value(result, 0, 0)[0];
    kind.PartitionKey = Value(result, 0, 1);
    kind.Parent = Value(result, 0, 2);
    kind.Bound = Value(result, 0, 3);
    kind.ForeignServer = Value(result, 0, 4);
    kind.ForeignOptions = Value(result, 0, 5);
    return true;
}

// CREATE DOMAIN as the catalog has it: base type with its modifier, default,
// NOT NULL and every check constraint.
CString CDBOBJ::DomainScript(const CString& strSchema, const CString& strName)
{
    CString strSQL;
    strSQL.Format("SELECT t.oid, format_type(t.typbasetype, t.typtypmod), t.typnotnull, t.typdefault FROM pg_type t, "
                  "pg_namespace n WHERE n.oid = t.typnamespace AND n.nspname = '%s' AND t.typname = '%s' AND t.typtype = 'd'",
                  Lit(strSchema), Lit(strName));
    PgResult domain = Select(strSQL);
    if (!Rows(domain))
        return CString();
    CString strScript = "CREATE DOMAIN " + QualifiedName(strSchema, strName) + " AS " + Value(domain, 0, 1);
    if (!PQgetisnull(domain.get(), 0, 3))
        strScript += CString(" DEFAULT ") + Value(domain, 0, 3);
    if (CString(Value(domain, 0, 2)) == "t")
        strScript += " NOT NULL";
    strSQL.Format("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint WHERE contypid = '%s'::oid "
                  "AND contype = 'c' ORDER BY conname",
                  Lit(Value(domain, 0, 0)));
    PgResult checks = Select(strSQL);
    for (int i = 0; i < Rows(checks); ++i)
        strScript += " CONSTRAINT " + QuoteIdent(Value(checks, i, 0)) + " " + Value(checks, i, 1);
    return strScript;
}

// The server has no text of an aggregate's definition; it is put together
// from pg_aggregate. Function and type names come schema-qualified (the
// dump reads with search_path set to pg_catalog alone).
void CDBOBJ::DumpAggregates(CDumpFile& writer, unsigned nLastOid)
{
    const int nVersion = LiveServerVersion();
    if (!HasSchemas() || nVersion < 90400)
        return;
    auto proc = [](const char* pszColumn) {
        CString strColumn;
        strColumn.Format("NULLIF(a.%s, 0)::regproc", pszColumn);
        return strColumn;
    };
    const CString strCombine = nVersion >= 90600 ? proc("aggcombinefn") + ", " + proc("aggserialfn") + ", " +
                                                       proc("aggdeserialfn") + ", p.proparallel"
                                                 : CString("NULL, NULL, NULL, 'u'");
    const char* pszModify = nVersion >= 110000 ? "a.aggfinalmodify, a.aggmfinalmodify" : "NULL, NULL";
    CString strSQL;
    strSQL.Format("SELECT p.proname, p.oid::regproc, pg_get_function_arguments(p.oid), %s, format_type(a.aggtranstype, NULL), "
                  "NULLIF(a.aggtransspace, 0), %s, a.aggfinalextra, a.agginitval, %s, %s, %s, "
                  "format_type(NULLIF(a.aggmtranstype, 0), NULL), NULLIF(a.aggmtransspace, 0), %s, a.aggmfinalextra, "
                  "a.aggminitval, %s, a.aggkind, "
                  "CASE WHEN a.aggsortop <> 0 THEN (SELECT 'OPERATOR(' || quote_ident(n.nspname) || '.' || o.oprname || ')' "
                  "FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace WHERE o.oid = a.aggsortop) END "
                  "FROM pg_aggregate a JOIN pg_proc p ON p.oid = a.aggfnoid WHERE p.oid > '%u'::oid "
                  "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
                  "AND d.deptype = 'e') ORDER BY p.oid",
                  proc("aggtransfn").GetString(), proc("aggfinalfn").GetString(), strCombine.GetString(),
                  proc("aggmtransfn").GetString(), proc("aggminvtransfn").GetString(), proc("aggmfinalfn").GetString(),
                  pszModify, nLastOid);
    PgResult aggregates = Select(strSQL);
    if (!Rows(aggregates))
        return;
    WriteSection(writer, "\n-- Dumping Aggregates\n\n");
    static const char* const kModify[][2] = {{"r", "READ_ONLY"}, {"s", "SHAREABLE"}, {"w", "READ_WRITE"}};
    auto modify = [&](const char* pszCode) -> const char* {
        for (const auto& entry : kModify) {
            if (std::strcmp(entry[0], pszCode) == 0)
                return entry[1];
        }
        return nullptr;
    };
    for (int i = 0; i < Rows(aggregates); ++i) {
        auto value = [&](int nColumn) { return CString(Value(aggregates, i, nColumn)); };
        auto given = [&](int nColumn) { return !PQgetisnull(aggregates.get(), i, nColumn); };
        CString strArguments = value(2);
        if (strArguments.IsEmpty())
            strArguments = "*";
        CString strText = "CREATE AGGREGATE " + value(1) + "(" + strArguments + ") (\n    SFUNC = " + value(3) +
                          ",\n    STYPE = " + value(4);
        if (given(5))
            strText += ",\n    SSPACE = " + value(5);
        if (given(6)) {
            strText += ",\n    FINALFUNC = " + value(6);
            if (value(7) == "t")
                strText += ",\n    FINALFUNC_EXTRA";
            if (given(20) && modify(Value(aggregates, i, 20)))
                strText += CString(",\n    FINALFUNC_MODIFY = ") + modify(Value(aggregates, i, 20));
        }
        if (given(8))
            strText += ",\n    INITCOND = '" + Lit(value(8)) + "'";
        if (given(9))
            strText += ",\n    COMBINEFUNC = " + value(9);
        if (given(10))
            strText += ",\n    SERIALFUNC = " + value(10);
        if (given(11))
            strText += ",\n    DESERIALFUNC = " + value(11);
        if (given(13)) {
            strText += ",\n    MSFUNC = " + value(13) + ",\n    MINVFUNC = " + value(14) + ",\n    MSTYPE = " + value(15);
            if (given(16))
                strText += ",\n    MSSPACE = " + value(16);
            if (given(17)) {
                strText += ",\n    MFINALFUNC = " + value(17);
                if (value(18) == "t")
                    strText += ",\n    MFINALFUNC_EXTRA";
                if (given(21) && modify(Value(aggregates, i, 21)))
                    strText += CString(",\n    MFINALFUNC_MODIFY = ") + modify(Value(aggregates, i, 21));
            }
            if (given(19))
                strText += ",\n    MINITCOND = '" + Lit(value(19)) + "'";
        }
        if (given(23))
            strText += ",\n    SORTOP = " + value(23);
        if (value(12) == "s")
            strText += ",\n    PARALLEL = SAFE";
        else if (value(12) == "r")
            strText += ",\n    PARALLEL = RESTRICTED";
        if (value(22) == "h")
            strText += ",\n    HYPOTHETICAL";
        writer.Write("-- AGGREGATE: " + CommentText(value(0)) + "\n" + strText + "\n);\n\n");
    }
}

// The COMMENT ON statement of an object as pg_identify_object names it;
// nOptions receives the dump options that write such objects. Empty for
// the kinds the dump writes otherwise (tables, their columns) or not at all.
CString CDBOBJ::CommentStatement(const char* pszType, const char* pszIdentity, const char* pszText, int& nOptions)
{
    struct Kind {
        const char* Type;     // pg_identify_object's type
        const char* Keyword;  // what COMMENT ON calls it
        int Options;          // the dump options that write such objects
    };
    static const Kind kKinds[] = {
        {"schema", "SCHEMA", -1},
        {"table", "TABLE", 0},
        {"table column", "COLUMN", 0},
        {"function", "FUNCTION", DBDUMP_FUNCTIONS},
        {"procedure", "PROCEDURE", DBDUMP_FUNCTIONS},
        {"aggregate", "AGGREGATE", DBDUMP_FUNCTIONS},
        {"view", "VIEW", DBDUMP_VIEWS},
        {"materialized view", "MATERIALIZED VIEW", DBDUMP_VIEWS},
        {"view column", "COLUMN", DBDUMP_VIEWS},
        {"materialized view column", "COLUMN", DBDUMP_VIEWS},
        {"sequence", "SEQUENCE", DBDUMP_SEQUENCES | DBDUMP_STRUCTURE},
        {"index", "INDEX", DBDUMP_STRUCTURE | DBDUMP_VIEWS},
        {"type", "TYPE", DBDUMP_TYPES},
        {"domain", "DOMAIN", DBDUMP_TYPES},
        {"composite type column", "COLUMN", DBDUMP_TYPES},
        {"table constraint", "CONSTRAINT", DBDUMP_STRUCTURE},
        {"domain constraint", "CONSTRAINT", DBDUMP_TYPES},
        {"trigger", "TRIGGER", DBDUMP_TRIGGERS},
    };
    nOptions = 0;
    const Kind* pKind = nullptr;
    for (const Kind& kind : kKinds) {
        if (std::strcmp(pszType, kind.Type) == 0)
            pKind = &kind;
    }
    if (!pKind)
        return CString();
    std::string identity = pszIdentity;
    if (std::strcmp(pszType, "domain constraint") == 0) {
        const size_t nOn = identity.rfind(" on ");
        if (nOn == std::string::npos)
            return CString();
        identity.replace(nOn, 4, " ON DOMAIN ");
    }
    nOptions = pKind->Options;
    return CString("COMMENT ON ") + pKind->Keyword + " " + identity.c_str() + " IS '" + Lit(pszText) + "'";
}

// The comments of everything the dump makes besides tables and their
// columns (those come with each table): schemas, functions and
// aggregates, views and their columns, sequences, indexes, types and
// domains, constraints and triggers. The server names each object as a
// COMMENT ON statement takes it (pg_identify_object).
void CDBOBJ::DumpComments(CDumpFile& writer, int nOptions, unsigned nLastOid, const std::vector<std::pair<CString, CString>>& tables)
{
    if (LiveServerVersion() < 90300)
        return;
    // The relation a constraint, trigger or index belongs to: its comment
    // goes with it.
    CString strSQL;
    strSQL.Format("SELECT o.type, o.identity, d.description, r.relkind, rn.nspname, r.relname FROM pg_description d "
                  "CROSS JOIN LATERAL pg_identify_object(d.classoid, d.objoid, d.objsubid) o "
                  "LEFT JOIN pg_class r ON r.oid = CASE d.classoid "
                  "WHEN 'pg_constraint'::regclass THEN (SELECT conrelid FROM pg_constraint WHERE oid = d.objoid) "
                  "WHEN 'pg_trigger'::regclass THEN (SELECT tgrelid FROM pg_trigger WHERE oid = d.objoid) "
                  "WHEN 'pg_class'::regclass THEN (SELECT indrelid FROM pg_index WHERE indexrelid = d.objoid) END "
                  "LEFT JOIN pg_namespace rn ON rn.oid = r.relnamespace WHERE d.objoid > '%u'::oid "
                  "AND (o.schema IS NULL OR (o.schema !~ '^pg_' AND o.schema <> 'information_schema')) "
                  "AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = d.classoid AND e.objid = d.objoid "
                  "AND e.deptype = 'e') ORDER BY d.classoid, d.objoid, d.objsubid",
                  nLastOid);
    PgResult comments = Select(strSQL);
    CString strComments;
    for (int i = 0; i < Rows(comments); ++i) {
        int nKindOptions = 0;
        const CString strComment = CommentStatement(Value(comments, i, 0), Value(comments, i, 1), Value(comments, i, 2),
                                                    nKindOptions);
        if (strComment.IsEmpty() || !(nOptions & nKindOptions))
            continue;
        if (!PQgetisnull(comments.get(), i, 3)) {
            const char chKind = Value(comments, i, 3)[0];
            const bool bView = chKind == 'v' || chKind == 'm';
            const auto owner = std::make_pair(CString(Value(comments, i, 4)), CString(Value(comments, i, 5)));
            if (bView ? !(nOptions & DBDUMP_VIEWS)
                      : !(nOptions & DBDUMP_STRUCTURE) || std::find(tables.begin(), tables.end(), owner) == tables.end())
                continue;
        }
        strComments += strComment + ";\n";
    }
    if (!strComments.IsEmpty())
        writer.Write("\n-- Dumping Comments\n\n" + strComments + "\n");
}

// The user's functions in the order they were made; those that must wait
// for the tables or the views go into the texts written after them.
void CDBOBJ::DumpFunctions(CDumpFile& writer, const CString& strDatabase, unsigned nLastOid, CString& strAfterTables,
                           CString& strAfterViews)
{
    WriteSection(writer, "-- Dumping Functions\n\n");
    if (LiveServerVersion() >= 80400) {
        // A function whose signature (or SQL body) names the row
        // type of a table or view cannot be made before them: it
        // waits for the tables (1) or the views (2).
        const char* pszLate =
            LiveServerVersion() >= 90400
                ? "(SELECT COALESCE(max(CASE WHEN r.relkind IN ('v', 'm') THEN 2 ELSE 1 END), 0) FROM pg_depend d "
                  "LEFT JOIN pg_type t ON d.refclassid = 'pg_type'::regclass AND t.oid = d.refobjid "
                  "LEFT JOIN pg_type e ON e.oid = t.typelem JOIN pg_class r ON r.oid = CASE "
                  "WHEN d.refclassid = 'pg_class'::regclass THEN d.refobjid ELSE COALESCE(NULLIF(t.typrelid, 0), "
                  "e.typrelid) END WHERE d.classid = 'pg_proc'::regclass AND d.objid = pg_proc.oid "
                  "AND r.relkind IN ('r', 'p', 'v', 'm', 'f'))"
                : "0";
        CString strSQL;
        strSQL.Format("SELECT pg_proc.proname, pg_get_functiondef(pg_proc.oid), %s FROM pg_proc "
                      "WHERE pg_proc.oid > '%u'::oid%s ORDER BY pg_proc.oid",
                      pszLate, nLastOid, FunctionFilter());
        PgResult functions = Select(strSQL);
        for (int i = 0; i < Rows(functions); ++i) {
            const CString strFunction =
                "-- FUNCTION: " + CommentText(Value(functions, i, 0)) + "\n" + Value(functions, i, 1) + ";\n\n";
            const int nLate = std::atoi(Value(functions, i, 2));
            if (nLate == 1)
                strAfterTables += strFunction;
            else if (nLate == 2)
                strAfterViews += strFunction;
            else
                writer.Write(strFunction);
        }
    } else {
        CDBDatabase functions;
        functions.m_strName = strDatabase;
        ListFunctions(functions, 0);
        for (int i = 0; functions.m_pFunctions && i < functions.GetFunctionsCount(); ++i) {
            DBFunctionInfo& function = functions.m_pFunctions[i];
            writer.Write("-- FUNCTION: " + CommentText(function.Name) + "\n" + GetDDLInfo(function) + ";\n\n");
        }
    }
    WriteSection(writer, "\n");
}

// Views and materialized views, each after the views it reads, and the
// indexes of the materialized views.
void CDBOBJ::DumpViews(CDumpFile& writer, const CString& strDatabase)
{
    const bool bSchemas = HasSchemas();
    WriteSection(writer, "\n-- Dumping VIEWS\n\n");
    if (bSchemas && LiveServerVersion() >= 90300) {
        // Each view after the views it reads (their rules' pg_depend
        // entries), otherwise in the order they were made.
        PgResult views = Select("SELECT n.nspname, c.relname, c.relkind, pg_get_viewdef(c.oid), c.oid FROM pg_class c "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm') "
                                "AND n.nspname !~ '^pg_' AND n.nspname <> 'information_schema' ORDER BY c.oid");
        PgResult reads = Select("SELECT DISTINCT r.ev_class, d.refobjid FROM pg_rewrite r JOIN pg_depend d "
                                "ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid "
                                "AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> r.ev_class "
                                "JOIN pg_class v ON v.oid = d.refobjid AND v.relkind IN ('v', 'm')");
        std::map<unsigned, int> rowOf;
        for (int i = 0; i < Rows(views); ++i)
            rowOf[unsigned(std::strtoul(Value(views, i, 4), nullptr, 10))] = i;
        std::multimap<int, int> readsOf;  // row -> rows of the views it reads
        for (int i = 0; i < Rows(reads); ++i) {
            auto view = rowOf.find(unsigned(std::strtoul(Value(reads, i, 0), nullptr, 10)));
            auto read = rowOf.find(unsigned(std::strtoul(Value(reads, i, 1), nullptr, 10)));
            if (view != rowOf.end() && read != rowOf.end())
                readsOf.emplace(view->second, read->second);
        }
        std::vector<char> state(size_t(Rows(views)), 0);  // 1 on the way, 2 written
        std::function<void(int)> write = [&](int nRow) {
            if (state[size_t(nRow)])
                return;
            state[size_t(nRow)] = 1;
            auto range = readsOf.equal_range(nRow);
            for (auto it = range.first; it != range.second; ++it)
                write(it->second);
            state[size_t(nRow)] = 2;
            CString strDefinition = Value(views, nRow, 3);
            strDefinition.TrimRight();
            if (strDefinition.Right(1) != ";")
                strDefinition += ";";
            writer.Write(CString(CString(Value(views, nRow, 2)) == "m" ? "CREATE MATERIALIZED VIEW " : "CREATE VIEW ") +
                         QualifiedName(Value(views, nRow, 0), Value(views, nRow, 1)) + " AS " + strDefinition + "\n");
        };
        for (int i = 0; i < Rows(views); ++i)
            write(i);
    } else {
        CDBDatabase views;
        views.m_strName = strDatabase;
        ListViews(views);
        for (int i = 0; views.m_pViews && i < views.GetViewsCount(); ++i) {
            const DBViewInfo& view = views.m_pViews[i];
            writer.Write("CREATE VIEW " + QualifiedName(bSchemas ? view.Schema : CString(), view.Name) + " AS " +
                         view.Definition + "\n");
        }
    }
    if (bSchemas && LiveServerVersion() >= 90300) {
        PgResult indexes = Select("SELECT pg_get_indexdef(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'm' "
                                  "AND n.nspname !~ '^pg_' AND n.nspname <> 'information_schema' ORDER BY i.indexrelid");
        for (int i = 0; i < Rows(indexes); ++i)
            writer.Write(CString(Value(indexes, i, 0)) + ";\n");
    }
    WriteSection(writer, "\n");
}

// -- a database ----------------------------------------------------------------------
//
// A database dump is written section by section, each by a writer of its own
// below, in the order that lets psql read the file back: schemas, types and
// domains, sequences, functions, the tables with their rows, then what needs
// the tables (partitions, foreign keys, functions of table rows, aggregates),
// views, comments and the sequences' values. What one section learns for a
// later one (a domain that waits for the functions, a sequence's owner) is
// kept in the dump's state.

struct CDBOBJ::DatabaseDump {
    DatabaseDump(CDBExport& request, CDBDatabase& database, CDumpFile& writer)
        : Request(request), Database(database), Writer(writer), nOptions(request.m_nOptions)
    {
    }

    CDBExport& Request;
    CDBDatabase& Database;       // the tables to dump
    CDumpFile& Writer;
    const int nOptions;          // DBDUMP_...
    bool bListed = false;        // the request names its tables
    bool bSchemas = false;       // a schema-aware server
    unsigned nLastOid = 0;       // objects above it are the user's
    CString AfterTables;         // functions that need the tables first
    CString AfterViews;          // functions that need the views first
    CString AfterFunctions;      // domains that need the functions first
    CString SequenceValues;      // setval of every sequence, after all rows
    CString SequenceOwners;      // OWNED BY, once the tables exist
    CString ForeignKeys;
    CString Partitions;          // ATTACH PARTITION, once all tables exist
    std::vector<std::pair<CString, CString>> DumpedTables;  // schema and name of each table written
};

int CDBOBJ::DumpDatabase(CDBExport* pRequest)
{
    if (!pRequest)
        return 0;
    CDBExport& request = *pRequest;
    if (request.m_strDatabase.IsEmpty())
        return Refuse("No Database Specified for DUMP.");

    CDBDatabase database;
    bool bListed = false;
    if (!ReadDumpTables(request, database, bListed))
        return 0;

    CDumpFile writer;
    CString strReason;
    if (!writer.Open(request.m_strFileName, strReason)) {
        CString strMessage;
        strMessage.Format("Error Creating %s", request.m_strFileName);
        if (!strReason.IsEmpty())
            strMessage += "\n" + strReason;
        return Fail(DBERROR_FILE, strMessage);
    }

    DatabaseDump dump(request, database, writer);
    dump.bListed = bListed;
    dump.bSchemas = HasSchemas();
    const CString strEncoding = GetClientEncoding();
    try {
        CDumpSession session(*this);
        WriteDumpHeader(dump, strEncoding);
        if (dump.bSchemas)
            WriteSchemaSection(dump);
        dump.nLastOid = dump.bSchemas ? GetLastOid(request.m_strDatabase) : 0;
        if (dump.nOptions & DBDUMP_TYPES)
            WriteTypeSection(dump);
        if (dump.nOptions & DBDUMP_SEQUENCES)
            WriteSequenceSection(dump);
        if (dump.nOptions & DBDUMP_FUNCTIONS)
            DumpFunctions(writer, request.m_strDatabase, dump.nLastOid, dump.AfterTables, dump.AfterViews);
        if (!dump.AfterFunctions.IsEmpty())
            writer.Write("-- Dumping Domains of Functions\n\n" + dump.AfterFunctions + "\n");
        if (!WriteTableSections(dump)) {
            writer.Abort();
            return 0;
        }
        WriteClosingSections(dump);
        writer.Close();
    } catch (CException* pError) {
        CaughtException caught(pError);
        char szReason[512] = {};
        pError->GetErrorMessage(szReason, sizeof szReason);
        writer.Abort();
        CString strMessage;
        strMessage.Format("Error writing %s", request.m_strFileName);
        if (*szReason)
            strMessage += CString("\n") + szReason;
        return Fail(DBERROR_FILE, strMessage);
    }
    m_strMessage.Format("Database %s dumped to %s", request.m_strDatabase, request.m_strFileName);
    return 1;
}

// The tables of the request (or, when it names none, the user's tables of
// the database), with the file name filled in when the request has none;
// false with the reason when there is nothing to dump.
bool CDBOBJ::ReadDumpTables(CDBExport& request, CDBDatabase& database, bool& bListed)
{
    bListed = request.GetTableCount() > 0 && request.m_pTables;
    database.m_strName = request.m_strDatabase;
    if (bListed) {
        if (!SelectDB(request.m_strDatabase))
            return false;
        database.SetTables(request.GetTableCount());
        for (int i = 0; database.m_pTables && i < request.GetTableCount(); ++i) {
            database.m_pTables[i].Database = request.m_strDatabase;
            database.m_pTables[i].Schema = request.m_pTables[i].Schema;
            database.m_pTables[i].Name = request.m_pTables[i].Table;
            // Resolved now: while the dump runs the default schema is pg_catalog.
            ResolveSchema(database.m_pTables[i].Schema);
        }
    } else {
        GetDatabaseInfo(database, request.m_strDatabase, DBDATABASE_FILL_TABLES);
    }
    // Every database holds the server's own tables; without a list only
    // the user's count.
    int nTables = 0;
    for (int i = 0; database.m_pTables && i < database.GetTableCount(); ++i) {
        if (bListed || !(database.m_pTables[i].Flags & DBTABLE_SYSTEM))
            ++nTables;
    }
    if (nTables == 0) {
        Refuse("No Tables specified for DUMP.");
        return false;
    }
    if (!SelectDB(request.m_strDatabase))
        return false;

    if (request.m_strFileName.IsEmpty()) {
        CString strName;
        if (nTables == 1) {
            int nTable = 0;
            while (!bListed && (database.m_pTables[nTable].Flags & DBTABLE_SYSTEM))
                ++nTable;
            strName.Format("%s_%s.sql", request.m_strDatabase, database.m_pTables[nTable].Name);
        } else {
            strName.Format("%s.sql", request.m_strDatabase);
        }
        strName = SafeFileName(strName);
        request.m_strFileName = request.m_strFolder.IsEmpty() ? strName : PathJoin(request.m_strFolder, strName);
    }
    return true;
}

void CDBOBJ::WriteDumpHeader(DatabaseDump& dump, const CString& strEncoding)
{
    dump.Writer.Write(CString(kHeader) + " - PostgreSQL Database Dump\n--\n");
    // What psql needs to read the file back as it was written: its
    // encoding, literals with backslashes as plain characters, and
    // function bodies taken as they are (they may name tables that
    // come later in the file).
    CString strSettings;
    if (!strEncoding.IsEmpty())
        strSettings.Format("SET client_encoding = '%s';\n", Lit(strEncoding));
    strSettings += "SET standard_conforming_strings = on;\n";
    if (LiveServerVersion() >= 80000)
        strSettings += "SET check_function_bodies = false;\n";
    dump.Writer.Write(strSettings + "\n");
    if (dump.nOptions & DBDUMP_CREATE_DATABASE) {
        dump.Writer.Write("CREATE DATABASE " + QuoteIdent(dump.Request.m_strDatabase) + ";\n--\\connect " +
                          CommentText(dump.Request.m_strDatabase) + "\n\n");
    }
}

void CDBOBJ::WriteSchemaSection(DatabaseDump& dump)
{
    CDBDatabase schemas;
    schemas.m_strName = dump.Request.m_strDatabase;
    ListSchemas(schemas);
    WriteSection(dump.Writer, "-- Dumping Schemas Information\n\n");
    for (int i = 0; schemas.m_pSchemas && i < schemas.GetSchemaCount(); ++i) {
        if (schemas.m_pSchemas[i].Flags & DBSCHEMA_USER)
            dump.Writer.Write(GetDDLInfo(schemas.m_pSchemas[i]) + ";\n");
    }
    WriteSection(dump.Writer, "\n");
}

// Types, then domains (a domain whose check or default calls a function of
// the user's waits for the functions), then composite types, which may hold
// domains.
void CDBOBJ::WriteTypeSection(DatabaseDump& dump)
{
    CDumpFile& writer = dump.Writer;
    CDBDatabase types;
    types.m_strName = dump.Request.m_strDatabase;
    ListTypes(types);
    std::vector<std::pair<CString, CString>> composites;
    if (dump.bSchemas && LiveServerVersion() >= 80300) {
        PgResult found = Select("SELECT n.nspname, t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                                "JOIN pg_class c ON c.oid = t.typrelid WHERE t.typtype = 'c' AND c.relkind = 'c'");
        for (int i = 0; i < Rows(found); ++i)
            composites.emplace_back(Value(found, i, 0), Value(found, i, 1));
    }
    CString strComposites;
    WriteSection(writer, "-- Dumping User Type Information\n\n");
    for (int i = 0; types.m_pTypes && i < types.GetTypesCount(); ++i) {
        DBTypeInfo& type = types.m_pTypes[i];
        const CString strType = GetDDLInfo(type) + ";\n";
        if (std::find(composites.begin(), composites.end(), std::make_pair(type.Schema, type.Name)) != composites.end())
            strComposites += strType;
        else
            writer.Write(strType);
    }
    WriteSection(writer, "\n");
    if (dump.bSchemas) {
        ListDomains(types);
        std::vector<std::pair<CString, CString>> waiting;
        if (LiveServerVersion() >= 90400) {
            CString strSQL;
            strSQL.Format("SELECT n.nspname, t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                          "WHERE t.typtype = 'd' AND EXISTS (SELECT 1 FROM pg_depend d "
                          "WHERE d.refclassid = 'pg_proc'::regclass AND d.refobjid > '%u'::oid "
                          "AND ((d.classid = 'pg_type'::regclass AND d.objid = t.oid) OR (d.classid = "
                          "'pg_constraint'::regclass AND d.objid IN (SELECT oid FROM pg_constraint WHERE contypid = t.oid))))",
                          dump.nLastOid);
            PgResult found = Select(strSQL);
            for (int i = 0; i < Rows(found); ++i)
                waiting.emplace_back(Value(found, i, 0), Value(found, i, 1));
        }
        WriteSection(writer, "-- Dumping Domains Information\n\n");
        for (int i = 0; types.m_pDomains && i < types.GetDomainCount(); ++i) {
            DBDomainInfo& domain = types.m_pDomains[i];
            const CString strDomain = LiveServerVersion() >= 80000 ? DomainScript(domain.Schema, domain.Name)
                                                                  : GetDDLInfo(domain);
            if (std::find(waiting.begin(), waiting.end(), std::make_pair(domain.Schema, domain.Name)) != waiting.end())
                dump.AfterFunctions += strDomain + ";\n";
            else
                writer.Write(strDomain + ";\n");
        }
        WriteSection(writer, "\n");
    }
    if (!strComposites.IsEmpty())
        writer.Write("-- Dumping Composite Types\n\n" + strComposites + "\n");
}

// The sequences are made here; their values are set at the very end, after
// every row, and the columns that own them once their tables exist.
void CDBOBJ::WriteSequenceSection(DatabaseDump& dump)
{
    CDumpFile& writer = dump.Writer;
    WriteSection(writer, "-- Dumping Sequences\n\n");
    CString strSQL;
    if (dump.bSchemas)
        // Sequences of identity columns belong to their column.
        strSQL.Format("SELECT c.relname, n.nspname, c.oid FROM pg_class c, pg_namespace n WHERE c.relkind = 'S' "
                      "AND n.oid = c.relnamespace%s ORDER BY n.nspname, c.relname",
                      LiveServerVersion() >= 100000
                          ? " AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass "
                            "AND d.objid = c.oid AND d.deptype = 'i')"
                          : "");
    else
        strSQL = "SELECT relname, '' as namespace, oid FROM pg_class WHERE relkind = 'S' ORDER BY relname";
    PgResult sequences = Select(strSQL);
    for (int i = 0; i < Rows(sequences); ++i) {
        const CString strName = Value(sequences, i, 0);
        const CString strSchema = Value(sequences, i, 1);
        SequenceValues values;
        if (!ReadSequence(strSchema, strName, values))
            break;
        const CString strSequence = QualifiedName(dump.bSchemas ? strSchema : CString(), strName);
        CString strCreate;
        strCreate.Format("CREATE SEQUENCE %s%s INCREMENT %lld MINVALUE %lld MAXVALUE %lld START %lld CACHE %lld%s;\n",
                         strSequence, values.DataType.IsEmpty() ? "" : CString(" AS " + values.DataType).GetString(),
                         values.Increment, values.MinValue, values.MaxValue, values.Start, values.Cache,
                         values.bCycled ? " CYCLE" : "");
        writer.Write(strCreate);
        dump.SequenceValues.AppendFormat("SELECT setval('%s', %lld, %s);\n", Lit(strSequence), values.LastValue,
                                         values.bCalled ? "true" : "false");
        if (dump.bSchemas && LiveServerVersion() >= 80200)
            dump.SequenceOwners += SequenceOwner(dump, strSequence, Value(sequences, i, 2));
    }
    WriteSection(writer, "\n");
}

// "ALTER SEQUENCE ... OWNED BY ...;" for a sequence owned by a column of a
// table the dump writes, or nothing.
CString CDBOBJ::SequenceOwner(const DatabaseDump& dump, const CString& strSequence, const char* pszOid)
{
    CString strSQL;
    strSQL.Format("SELECT n.nspname, c.relname, a.attname FROM pg_depend d JOIN pg_class c ON c.oid = d.refobjid "
                  "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                  "AND a.attnum = d.refobjsubid WHERE d.classid = 'pg_class'::regclass "
                  "AND d.refclassid = 'pg_class'::regclass AND d.objid = '%s'::oid AND d.deptype = 'a'",
                  Lit(pszOid));
    PgResult owner = Select(strSQL);
    for (int t = 0; Rows(owner) && t < dump.Database.GetTableCount(); ++t) {
        const DBTableInfo& table = dump.Database.m_pTables[t];
        if (table.Schema == Value(owner, 0, 0) && table.Name == Value(owner, 0, 1))
            return "ALTER SEQUENCE " + strSequence + " OWNED BY " + QualifiedName(table.Schema, table.Name) + "." +
                   QuoteIdent(Value(owner, 0, 2)) + ";\n";
    }
    return CString();
}

// Every table of the dump; false (with the reason in the message) when one
// could not be read, which makes the whole dump fail.
bool CDBOBJ::WriteTableSections(DatabaseDump& dump)
{
    for (int t = 0; t < dump.Database.GetTableCount(); ++t) {
        DBTableInfo& table = dump.Database.m_pTables[t];
        if (!dump.bListed && (table.Flags & DBTABLE_SYSTEM))
            continue;
        if (!WriteTableSection(dump, table))
            return false;
    }
    return true;
}

// One table: its script, its rows, its column comments and triggers. Its
// partition bound and foreign keys wait in the dump's state until all tables
// exist. Partitions are written as tables of their own, rows included.
bool CDBOBJ::WriteTableSection(DatabaseDump& dump, DBTableInfo& table)
{
    CDumpFile& writer = dump.Writer;
    const int nOptions = dump.nOptions;
    const CString strTable = QualifiedName(dump.bSchemas ? table.Schema : CString(), table.Name);
    TableKind kind;
    if (dump.bSchemas && !ReadTableKind(strTable, kind)) {
        CString strMessage;
        strMessage.Format("Table %s does not exist; the dump was not written.", table.Name);
        Fail(DBERROR_STATEMENT, strMessage, 0, "42P01");
        return false;
    }
    if (kind.Kind == 'f') {
        writer.Write("--\n\n-- Foreign table " + CommentText(table.Name) + " is not dumped: its rows belong to its server.\n");
        return true;
    }
    if (!kind.Parent.IsEmpty())
        dump.Partitions += "ALTER TABLE ONLY " + kind.Parent + " ATTACH PARTITION " + strTable + " " + kind.Bound + ";\n";
    CDBTableDef definition;
    CString strScript;
    std::vector<TableSequence> sequences;
    if (nOptions & DBDUMP_STRUCTURE) {
        writer.Write("--\n\n-- Dumping Table: " + CommentText(table.Name) + "\n--\n");
        strScript = TableScript(table, false, true, &definition, &sequences);
        writer.Write(strScript);
        dump.DumpedTables.emplace_back(table.Schema, table.Name);
    } else if (dump.bSchemas) {
        ReadTableSequences(strTable, sequences, true);
    }
    // An identity column's sequence is made with its table; its state comes
    // back with the other sequences' values.
    for (const TableSequence& sequence : sequences) {
        if (sequence.bIdentity && (nOptions & (DBDUMP_DATA | DBDUMP_STRUCTURE)))
            dump.SequenceValues.AppendFormat("SELECT setval('%s', %lld, %s);\n",
                                             Lit(QualifiedName(sequence.Schema, sequence.Name)), sequence.Values.LastValue,
                                             sequence.Values.bCalled ? "true" : "false");
    }
    if ((nOptions & DBDUMP_DATA) && !(nOptions & DBDUMP_SUPPRESS_DATA)) {
        WriteSection(writer, "\n-- Dumping Data\n");
        // A dump that answers 1 holds every row; one that could not read a
        // table's rows is no dump at all.
        if (!DumpRows(writer, table.Schema, table.Name)) {
            CString strMessage;
            strMessage.Format("The rows of %s could not be read; the dump was not written.", table.Name);
            if (!m_strMessage.IsEmpty())
                strMessage += "\n" + m_strMessage;
            RestateError(strMessage);
            return false;
        }
    }
    if (strScript.IsEmpty()) {
        definition.m_strDatabase = table.Database;
        definition.m_strSchema = table.Schema;
        definition.m_strName = table.Name;
        GetTable(definition, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES | DBTABLE_FILL_CHECKS | DBTABLE_FILL_FOREIGN_KEYS |
                                 DBTABLE_FILL_TRIGGERS);
    }
    if (definition.GetFieldCount() > 0) {
        WriteSection(writer, "-- Dumping COLUMNS COMMENT\n\n");
        for (int i = 0; definition.m_pFields && i < definition.GetFieldCount(); ++i) {
            const DBTableColumnInfo& column = definition.m_pFields[i];
            if (!column.Comment.IsEmpty())
                writer.Write("COMMENT ON COLUMN " + strTable + "." + QuoteIdent(column.Name) + " IS '" + Lit(column.Comment) +
                             "';\n");
        }
        WriteSection(writer, "\n");
    }
    if (nOptions & DBDUMP_TRIGGERS)
        WriteTriggerSection(dump, strTable, definition);
    if ((nOptions & DBDUMP_STRUCTURE) && dump.bSchemas && LiveServerVersion() >= 80000) {
        CString strSQL;
        strSQL.Format("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = '%s'::regclass "
                      "AND contype = 'f'%s ORDER BY conname",
                      Lit(strTable), LiveServerVersion() >= 110000 ? " AND conparentid = 0" : "");
        PgResult keys = Select(strSQL);
        for (int i = 0; i < Rows(keys); ++i)
            dump.ForeignKeys += "ALTER TABLE ONLY " + strTable + " ADD CONSTRAINT " + QuoteIdent(Value(keys, i, 0)) + " " +
                                Value(keys, i, 1) + ";\n";
    }
    return true;
}

void CDBOBJ::WriteTriggerSection(DatabaseDump& dump, const CString& strTable, const CDBTableDef& definition)
{
    CDumpFile& writer = dump.Writer;
    WriteSection(writer, "\n-- Dumping Table Triggers\n\n");
    if (dump.bSchemas && LiveServerVersion() >= 90000) {
        CString strSQL;
        // Triggers a partition took from its parent come back with ATTACH.
        strSQL.Format("SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgrelid = '%s'::regclass "
                      "AND NOT tgisinternal%s ORDER BY tgname",
                      Lit(strTable), LiveServerVersion() >= 130000 ? " AND tgparentid = 0" : "");
        PgResult triggers = Select(strSQL);
        for (int i = 0; i < Rows(triggers); ++i)
            writer.Write(CString(Value(triggers, i, 0)) + ";\n");
    } else {
        for (int i = 0; definition.m_pTriggers && i < definition.GetTriggerCount(); ++i) {
            const CString strTrigger = TriggerStatement(definition.m_pTriggers[i], true);
            if (!strTrigger.IsEmpty())
                writer.Write(strTrigger + ";\n");
        }
    }
    WriteSection(writer, "\n");
}

// What needs every table first, the views, the comments and, last, the
// sequences' values and owners.
void CDBOBJ::WriteClosingSections(DatabaseDump& dump)
{
    CDumpFile& writer = dump.Writer;
    const int nOptions = dump.nOptions;
    if (!dump.Partitions.IsEmpty() && (nOptions & DBDUMP_STRUCTURE))
        writer.Write("\n-- Dumping Partitions\n\n" + dump.Partitions + "\n");
    if (!dump.ForeignKeys.IsEmpty())
        writer.Write("\n-- Dumping Foreign Keys\n\n" + dump.ForeignKeys + "\n");
    if (!dump.AfterTables.IsEmpty())
        writer.Write("\n-- Dumping Functions of Table Rows\n\n" + dump.AfterTables);
    if (nOptions & DBDUMP_FUNCTIONS)
        DumpAggregates(writer, dump.nLastOid);

    if (nOptions & DBDUMP_VIEWS)
        DumpViews(writer, dump.Request.m_strDatabase);
    if (!dump.AfterViews.IsEmpty())
        writer.Write("\n-- Dumping Functions of View Rows\n\n" + dump.AfterViews);
    if (dump.bSchemas)
        DumpComments(writer, nOptions, dump.nLastOid, dump.DumpedTables);

    if (!dump.SequenceValues.IsEmpty())
        writer.Write("--Dumping Sequences Current Values\n\n" + dump.SequenceValues);
    if (!dump.SequenceOwners.IsEmpty())
        writer.Write("\n-- Dumping Sequence Owners\n\n" + dump.SequenceOwners);
    WriteSection(writer, "-- End of Database Dumping.");
}
