// The CREATE statement of each kind of object, as text: shown in the DDL
// view, run by the Create operations, and written by the dump. An empty
// text means the record was refused; the reason is in the message.
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

#include <algorithm>

using namespace brennet;

namespace {

const char kNoDomains[] = "This PostgreSQL version doesn't support Domains";
const char kNoSchemas[] = "This PostgreSQL version doesn't support Schemas";
const char kNoColumns[] = "Columns empty. Index not created.";

// The type of a column or domain as DDL writes it: the table's name and the
// size where the type takes one. A size of 0 means none was given.
CString SizedTypeName(int nCode, int nLength, int nDecimals, const CString& strFallback)
{
    const PgTypeEntry* pEntry = FindTypeEntry(nCode);
    if (!pEntry)
        return strFallback;
    CString text = pEntry->name;
    if ((nCode == PGTYPE_CODE_CHAR || nCode == PGTYPE_CODE_VARCHAR) && nLength > 0)
        text.AppendFormat("(%d)", nLength);
    else if (nCode == PGTYPE_CODE_NUMERIC && nLength > 0)
        text.AppendFormat("(%d,%d)", nLength, nDecimals);
    return text;
}

// The type of a column in a CREATE TABLE. A column read from the catalog
// carries the server's spelling of its type; that spelling is written
// where the type table cannot say the same: a type the table lacks (its
// code is then 0, which is bool) or a modifier the table has no size for.
// A text that is a plain type-table name, and the sized types, follow the
// record's code and size, so that a designer's change of them counts.
CString ColumnTypeForDDL(const DBTableColumnInfo& column)
{
    const CString strSized = SizedTypeName(column.TypeCode, column.Length, column.Decimals, column.TypeText);
    if (column.TypeText.IsEmpty() || column.TypeText == "unknown" || column.TypeCode == PGTYPE_CODE_CHAR ||
        column.TypeCode == PGTYPE_CODE_VARCHAR || column.TypeCode == PGTYPE_CODE_NUMERIC)
        return strSized;
    for (int i = 0; i < TypeCount(); ++i) {
        if (column.TypeText == TypeEntry(i).name)
            return strSized;
    }
    return column.TypeText;
}

int TypeFlags(int nCode)
{
    const PgTypeEntry* pEntry = FindTypeEntry(nCode);
    return pEntry ? pEntry->flags : PGTYPE_QUOTED;
}

} // namespace

// A default is written as it stands when it is already SQL (a call such as
// nextval(...) or now(), a cast, a literal, a value keyword) or a number of
// a numeric type; anything else becomes a literal. Quoting an expression
// would store its text as the value.
CString CDBOBJ::DefaultClause(const CString& strDefault, int nTypeFlags)
{
    if (IsExpressionDefault(strDefault) || ((nTypeFlags & PGTYPE_NUMERIC) && IsPlainNumber(strDefault)))
        return " DEFAULT " + strDefault;
    return " DEFAULT '" + Lit(strDefault) + "'";
}

CString CDBOBJ::GetDDLInfo(DBDatabaseInfo& database)
{
    CString strSQL;
    if (!database.Encoding.IsEmpty())
        strSQL.Format("CREATE DATABASE \"%s\" WITH ENCODING = '%s'", IdentBody(database.Name), Lit(database.Encoding));
    else
        strSQL.Format("CREATE DATABASE \"%s\"", IdentBody(database.Name));
    return strSQL;
}

// The sequences tied to a table's columns: serial columns own theirs
// (pg_depend 'a'), identity columns are made of theirs ('i').
bool CDBOBJ::ReadTableSequences(const CString& strTable, std::vector<TableSequence>& sequences, bool bIdentityOnly)
{
    sequences.clear();
    if (!HasSchemas() || LiveServerVersion() < 90400)
        return true;
    CString strSQL;
    strSQL.Format("SELECT n.nspname, s.relname, a.attname, d.deptype FROM pg_depend d "
                  "JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S' JOIN pg_namespace n ON n.oid = s.relnamespace "
                  "JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid "
                  "WHERE d.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass "
                  "AND d.refobjid = to_regclass('%s') AND d.deptype IN (%s) ORDER BY a.attnum, s.relname",
                  Lit(strTable), bIdentityOnly ? "'i'" : "'a', 'i'");
    PgResult result = Select(strSQL);
    if (!result)
        return false;
    for (int i = 0; i < Rows(result); ++i) {
        TableSequence sequence;
        sequence.Schema = Value(result, i, 0);
        sequence.Name = Value(result, i, 1);
        sequence.Column = Value(result, i, 2);
        sequence.bIdentity = CString(Value(result, i, 3)) == "i";
        if (!ReadSequence(sequence.Schema, sequence.Name, sequence.Values))
            return false;
        sequences.push_back(sequence);
    }
    return true;
}

CString CDBOBJ::SequenceOptions(const SequenceValues& values, bool bWithType)
{
    CString strOptions;
    if (bWithType && !values.DataType.IsEmpty())
        strOptions = " AS " + values.DataType;
    strOptions.AppendFormat(" INCREMENT %lld MINVALUE %lld MAXVALUE %lld START %lld CACHE %lld %s", values.Increment,
                            values.MinValue, values.MaxValue, values.Start, values.Cache,
                            values.bCycled ? "CYCLE" : "NO CYCLE");
    return strOptions;
}

CString CDBOBJ::ValueClause(const DBTableColumnInfo& column, const std::vector<TableSequence>& sequences)
{
    if (column.Attributes & PGCOL_GENERATED_STORED)
        return " GENERATED ALWAYS AS (" + column.Default + ") STORED";
    if (column.Attributes & (PGCOL_IDENTITY_ALWAYS | PGCOL_IDENTITY_BY_DEFAULT)) {
        CString strClause = (column.Attributes & PGCOL_IDENTITY_ALWAYS) ? " GENERATED ALWAYS AS IDENTITY"
                                                                         : " GENERATED BY DEFAULT AS IDENTITY";
        for (const TableSequence& sequence : sequences) {
            if (sequence.bIdentity && sequence.Column == column.Name)
                strClause += " (SEQUENCE NAME " + QualifiedName(sequence.Schema, sequence.Name) +
                             SequenceOptions(sequence.Values, false) + ")";
        }
        return strClause;
    }
    return column.Default.IsEmpty() ? CString() : " DEFAULT " + column.Default;
}

// What the catalog holds of an existing table beyond its record: how it is
// stored, the sequences of its columns, its constraints (the primary key
// first, foreign keys last), and the statements that follow its CREATE
// TABLE: attaching a partition, the indexes no constraint makes, the
// triggers, and the comments of its constraints, indexes, triggers and
// sequences. False when there is no such table (or the server is too old
// to say).
bool CDBOBJ::ReadTableCatalog(const CString& strTable, TableCatalog& catalog)
{
    catalog = TableCatalog();
    if (!HasSchemas() || LiveServerVersion() < 90400 || !ReadTableKind(strTable, catalog.Kind))
        return false;
    ReadTableSequences(strTable, catalog.Sequences);
    const CString strOid = "to_regclass('" + Lit(strTable) + "')";
    CString strSQL;
    strSQL.Format("SELECT conname, pg_get_constraintdef(oid), contype FROM pg_constraint WHERE conrelid = %s "
                  "AND contype IN ('p', 'u', 'x', 'f', 'c') AND conislocal ORDER BY contype <> 'p', contype = 'f', conname",
                  strOid);
    PgResult constraints = Select(strSQL);
    for (int i = 0; i < Rows(constraints); ++i)
        catalog.Constraints.push_back({Value(constraints, i, 0), Value(constraints, i, 1), Value(constraints, i, 2)[0]});

    if (!catalog.Kind.Parent.IsEmpty())
        catalog.Statements.push_back("ALTER TABLE ONLY " + catalog.Kind.Parent + " ATTACH PARTITION " + strTable + " " +
                                     catalog.Kind.Bound);
    // Indexes of constraints come with them; a partition takes its parent's.
    strSQL.Format("SELECT pg_get_indexdef(i.indexrelid) FROM pg_index i WHERE i.indrelid = %s "
                  "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid "
                  "AND c.conrelid = i.indrelid AND c.contype IN ('p', 'u', 'x')) "
                  "AND NOT EXISTS (SELECT 1 FROM pg_inherits h WHERE h.inhrelid = i.indexrelid) "
                  "ORDER BY i.indexrelid::regclass::text",
                  strOid);
    PgResult indexes = Select(strSQL);
    for (int i = 0; i < Rows(indexes); ++i)
        catalog.Statements.push_back(Value(indexes, i, 0));
    strSQL.Format("SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgrelid = %s AND NOT tgisinternal%s ORDER BY tgname",
                  strOid, LiveServerVersion() >= 130000 ? " AND tgparentid = 0" : "");
    PgResult triggers = Select(strSQL);
    for (int i = 0; i < Rows(triggers); ++i)
        catalog.Statements.push_back(Value(triggers, i, 0));

    strSQL.Format("SELECT o.type, o.identity, d.description FROM pg_description d "
                  "CROSS JOIN LATERAL pg_identify_object(d.classoid, d.objoid, d.objsubid) o "
                  "WHERE (d.classoid = 'pg_constraint'::regclass AND d.objoid IN (SELECT oid FROM pg_constraint "
                  "WHERE conrelid = %s)) OR (d.classoid = 'pg_trigger'::regclass AND d.objoid IN "
                  "(SELECT oid FROM pg_trigger WHERE tgrelid = %s)) OR (d.classoid = 'pg_class'::regclass "
                  "AND d.objoid IN (SELECT indexrelid FROM pg_index WHERE indrelid = %s UNION ALL "
                  "SELECT objid FROM pg_depend WHERE refobjid = %s AND deptype IN ('a', 'i') "
                  "AND classid = 'pg_class'::regclass)) ORDER BY d.classoid, d.objoid",
                  strOid, strOid, strOid, strOid);
    PgResult comments = Select(strSQL);
    for (int i = 0; i < Rows(comments); ++i) {
        int nOptions = 0;
        const CString strComment = CommentStatement(Value(comments, i, 0), Value(comments, i, 1), Value(comments, i, 2), nOptions);
        if (!strComment.IsEmpty())
            catalog.Comments.push_back(strComment);
    }
    return true;
}

// One column of a CREATE TABLE. A column the driver described (read from
// the catalog) has its default, identity or generation as the server gave
// them; a designed column's default is cleaned and quoted as its type asks.
CString CDBOBJ::ColumnDefinition(const CDBTableDef& table, DBTableColumnInfo& column, const std::vector<TableSequence>& sequences)
{
    CString strSQL = "\n\t" + QuoteIdent(column.Name) + " " + ColumnTypeForDDL(column);
    if (column.Attributes & DBCOL_NOT_NULL)
        strSQL += " NOT NULL ";
    if (column.Default == "0000-00-00")
        column.Default.Empty();
    if (column.Attributes & DBCOL_DESCRIBED) {
        strSQL += ValueClause(column, sequences);
    } else if (!column.Default.IsEmpty()) {
        column.Default.Trim();
        if (column.Default.Left(1) == "\"")
            column.Default = column.Default.Mid(1);
        if (column.Default.Right(1) == "\"")
            column.Default = column.Default.Left(column.Default.GetLength() - 1);
        strSQL += DefaultClause(column.Default, TypeFlags(column.TypeCode));
    }
    if (!column.Check.IsEmpty())
        strSQL += " CONSTRAINT " + QuoteIdent("ck_" + table.m_strName + "_" + column.Name) + " CHECK (" + column.Check + ")";
    if (!column.RefTable.IsEmpty() && !column.RefColumn.IsEmpty()) {
        const CString strRef = IsQuotedNameChain(column.RefTable)
                                   ? column.RefTable
                                   : QualifiedName(HasSchemas() ? table.m_strSchema : CString(), column.RefTable);
        strSQL += " CONSTRAINT " + QuoteIdent("fk_" + table.m_strName + "_" + column.Name) + " REFERENCES " + strRef + " (" +
                  QuoteIdent(column.RefColumn) + ")";
    }
    return strSQL;
}

// A table read from the catalog is written as the catalog has it: each
// column's type in the server's own spelling where the type table cannot
// say it (enumerations, arrays, domains, "timestamp(3) with time zone"),
// defaults, identity and generated columns as they are, the sequences its
// serial columns own created first, and after the columns every constraint
// of the table, then its other indexes, triggers, sequence ownership and
// comments. A table the designer describes (no such table yet) is written
// from its record alone: type codes and sizes, defaults quoted where the
// type takes quotes, the column checks and references, the key columns
// and the record's checks.
CString CDBOBJ::GetDDLInfo(CDBTableDef& table)
{
    if (table.GetFieldCount() == 0 || !table.m_pFields) {
        Refuse("CDBTableDef doesn't contain table/field Structure.");
        return CString();
    }
    // The catalog read below is the table's own database's.
    if (!table.m_strDatabase.IsEmpty() && !SelectDB(table.m_strDatabase))
        return CString();
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(table.m_strSchema);
    const CString strTable = QualifiedName(bSchemas ? table.m_strSchema : CString(), table.m_strName);
    TableCatalog catalog;
    const bool bExists = ReadTableCatalog(strTable, catalog);

    CString strSQL;
    std::vector<CString> after;  // the statements after the CREATE TABLE
    for (const TableSequence& sequence : catalog.Sequences) {
        if (sequence.bIdentity)
            continue;
        const CString strSequence = QualifiedName(sequence.Schema, sequence.Name);
        strSQL += "CREATE SEQUENCE " + strSequence + SequenceOptions(sequence.Values, LiveServerVersion() >= 100000) + ";\n";
        after.push_back("ALTER SEQUENCE " + strSequence + " OWNED BY " + strTable + "." + QuoteIdent(sequence.Column));
    }
    strSQL += "CREATE TABLE " + strTable + " \n(";

    const bool bServerKey = !catalog.Constraints.empty() && catalog.Constraints.front().Type == 'p';
    CString strKeys;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        strSQL += ColumnDefinition(table, column, catalog.Sequences);
        if (i + 1 < table.GetFieldCount())
            strSQL += ", ";
        if ((column.Attributes & DBCOL_PRIMARY_KEY) && !bServerKey)
            strKeys += (strKeys.IsEmpty() ? "" : ", ") + QuoteIdent(column.Name);
    }
    if (!strKeys.IsEmpty())
        strSQL += ", \n\tPRIMARY KEY (" + strKeys + ")";

    // The record's checks, in the server's full form where it has them
    // (NOT VALID, NO INHERIT); then every other constraint of the table.
    std::vector<const TableConstraint*> written;
    for (int i = 0; table.m_pChecks && i < table.GetCheckCount(); ++i) {
        const DBTableCheckInfo& check = table.m_pChecks[i];
        auto server = std::find_if(catalog.Constraints.begin(), catalog.Constraints.end(), [&](const TableConstraint& c) {
            return c.Type == 'c' && c.Name == check.Name;
        });
        const bool bOnServer = server != catalog.Constraints.end();
        strSQL += ", \n\tCONSTRAINT " + QuoteIdent(check.Name) + " " +
                  (bOnServer ? server->Definition : "CHECK (" + check.Expression + ")");
        if (bOnServer)
            written.push_back(&*server);
    }
    for (const TableConstraint& constraint : catalog.Constraints) {
        if (std::find(written.begin(), written.end(), &constraint) == written.end())
            strSQL += ", \n\tCONSTRAINT " + QuoteIdent(constraint.Name) + " " + constraint.Definition;
    }
    strSQL += "\n)";
    if (catalog.Kind.Kind == 'p' && !catalog.Kind.PartitionKey.IsEmpty())
        strSQL += " PARTITION BY " + catalog.Kind.PartitionKey;

    after.insert(after.begin(), catalog.Statements.begin(), catalog.Statements.end());
    if (bExists) {
        if (!table.m_strComment.IsEmpty())
            after.push_back("COMMENT ON TABLE " + strTable + " IS '" + Lit(table.m_strComment) + "'");
        for (int i = 0; i < table.GetFieldCount(); ++i) {
            const DBTableColumnInfo& column = table.m_pFields[i];
            if (!column.Comment.IsEmpty() && (column.Attributes & DBCOL_DESCRIBED))
                after.push_back("COMMENT ON COLUMN " + strTable + "." + QuoteIdent(column.Name) + " IS '" + Lit(column.Comment) + "'");
        }
        after.insert(after.end(), catalog.Comments.begin(), catalog.Comments.end());
    }
    for (const CString& strStatement : after)
        strSQL += ";\n" + strStatement;
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBDomainInfo& domain)
{
    if (!HasSchemas()) {
        Refuse(kNoDomains);
        return CString();
    }
    if (!SelectDB(domain.Database))
        return CString();
    if (domain.TypeCode < 0 || domain.TypeCode >= TypeCount()) {
        Refuse("Wrong datatype for CREATE DOMAIN");
        return CString();
    }
    ResolveSchema(domain.Schema);
    const PgTypeEntry& entry = TypeEntry(domain.TypeCode);
    CString strSQL;
    strSQL.Format("CREATE DOMAIN \"%s\".\"%s\" %s", IdentBody(domain.Schema), IdentBody(domain.Name), entry.name);
    if ((entry.flags & PGTYPE_TAKES_LENGTH) && domain.Length > 0) {
        strSQL.AppendFormat("(%d", domain.Length);
        if (entry.flags & PGTYPE_TAKES_DECIMALS)
            strSQL.AppendFormat(", %d", domain.Decimals);
        strSQL += ")";
    }
    if (domain.Flags & DBDOMAIN_NOT_NULL)
        strSQL += " NOT NULL";
    if (!domain.Default.IsEmpty())
        strSQL += DefaultClause(domain.Default, entry.flags);
    return strSQL;
}

// The body goes between dollar quotes whose tag it does not contain, so
// quotes, "--" and "$$" inside it stay as they are. The return and argument
// types are SQL type names ("integer", "SETOF text", "character varying"),
// written as they are: in double quotes most of them would name no type.
CString CDBOBJ::GetDDLInfo(DBFunctionInfo& function)
{
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(function.Schema);
    const CString strName = QualifiedName(bSchemas ? function.Schema : CString(), function.Name);
    CString strSQL;
    if (function.Flags & DBFUNC_SOURCE) {
        const CString strBody = function.Source.Left(1) == "\n" ? function.Source : "\n" + function.Source;
        strSQL.Format("CREATE FUNCTION %s (%s) RETURNS %s AS %s LANGUAGE '%s'", strName, function.ArgTypes,
                      function.ReturnType, DollarQuote(strBody), Lit(function.Language));
    } else {
        strSQL.Format("CREATE FUNCTION %s (%s) RETURNS %s AS '%s','%s' LANGUAGE '%s'", strName, function.ArgTypes,
                      function.ReturnType, Lit(function.ObjectFile), Lit(function.LinkSymbol), Lit(function.Language));
    }
    if (bSchemas) {
        // WITH (iscachable, isstrict) is gone; these are what it meant.
        if (function.Flags & (DBFUNC_IMMUTABLE | DBFUNC_CACHABLE))
            strSQL += " IMMUTABLE";
        else if (function.Flags & DBFUNC_STABLE)
            strSQL += " STABLE";
        else if (function.Flags & DBFUNC_VOLATILE)
            strSQL += " VOLATILE";
        if (function.Flags & DBFUNC_STRICT)
            strSQL += " STRICT";
    } else if (function.Flags & (DBFUNC_CACHABLE | DBFUNC_STRICT)) {
        strSQL += " WITH (";
        if (function.Flags & DBFUNC_CACHABLE)
            strSQL += "iscachable";
        if (function.Flags & DBFUNC_STRICT)
            strSQL += (function.Flags & DBFUNC_CACHABLE) ? ", isstrict" : "isstrict";
        strSQL += ")";
    }
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBSchemaInfo& schema)
{
    if (!HasSchemas()) {
        Refuse(kNoSchemas);
        return CString();
    }
    if (!SelectDB(schema.Database))
        return CString();
    CString strSQL;
    if (!schema.Owner.IsEmpty())
        strSQL.Format("CREATE SCHEMA \"%s\" AUTHORIZATION \"%s\"", IdentBody(schema.Name), IdentBody(schema.Owner));
    else
        strSQL.Format("CREATE SCHEMA \"%s\"", IdentBody(schema.Name));
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBSequenceInfo& sequence)
{
    if (!SelectDB(sequence.Database))
        return CString();
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(sequence.Schema);
    CString strSQL;
    strSQL.Format("CREATE SEQUENCE %s INCREMENT %lld MINVALUE %lld MAXVALUE %lld START %lld CACHE %lld %s",
                  QualifiedName(bSchemas ? sequence.Schema : CString(), sequence.Name), sequence.Increment,
                  sequence.MinValue, sequence.MaxValue, sequence.StartValue, sequence.CacheSize,
                  sequence.Cycled ? "CYCLE" : "");
    return strSQL;
}

// Enumerations, composite types and ranges are written in their own form,
// read from the catalog; a base type (one with C input and output
// functions) in the form the record describes.
CString CDBOBJ::GetDDLInfo(DBTypeInfo& type)
{
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(type.Schema);
    const CString strName = QualifiedName(bSchemas ? type.Schema : CString(), type.Name);

    if (bSchemas && LiveServerVersion() >= 80300) {
        CString strSQL;
        strSQL.Format("SELECT t.oid, t.typtype, t.typrelid FROM pg_type t, pg_namespace n WHERE n.oid = t.typnamespace "
                      "AND n.nspname = '%s' AND t.typname = '%s'",
                      Lit(type.Schema), Lit(type.Name));
        PgResult kind = Select(strSQL);
        const CString strKind = Rows(kind) ? CString(Value(kind, 0, 1)) : CString();
        if (strKind == "e") {
            strSQL.Format("SELECT enumlabel FROM pg_enum WHERE enumtypid = '%s'::oid ORDER BY %s", Lit(Value(kind, 0, 0)),
                          LiveServerVersion() >= 90100 ? "enumsortorder" : "oid");
            PgResult labels = Select(strSQL);
            CString strLabels;
            for (int i = 0; i < Rows(labels); ++i)
                strLabels += (i ? ", " : "") + QuoteLiteral(m_pConn, Value(labels, i, 0));
            return "CREATE TYPE " + strName + " AS ENUM (" + strLabels + ")";
        }
        if (strKind == "c") {
            strSQL.Format("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = '%s'::oid "
                          "AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                          Lit(Value(kind, 0, 2)));
            PgResult attributes = Select(strSQL);
            CString strAttributes;
            for (int i = 0; i < Rows(attributes); ++i)
                strAttributes += (i ? ", " : "") + QuoteIdent(Value(attributes, i, 0)) + " " + Value(attributes, i, 1);
            return "CREATE TYPE " + strName + " AS (" + strAttributes + ")";
        }
        if (strKind == "r") {
            strSQL.Format("SELECT format_type(rngsubtype, NULL) FROM pg_range WHERE rngtypid = '%s'::oid", Lit(Value(kind, 0, 0)));
            PgResult range = Select(strSQL);
            if (Rows(range))
                return "CREATE TYPE " + strName + " AS RANGE (SUBTYPE = " + Value(range, 0, 0) + ")";
        }
    }

    CString strSQL;
    CString strLength;
    if (type.InternalLength < 0)
        strLength = "VARIABLE";
    else
        strLength.Format("%d", type.InternalLength);
    strSQL.Format("CREATE TYPE %s ( INPUT = '%s', OUTPUT = '%s', INTERNALLENGTH = %s", strName, Lit(type.InputFunction),
                  Lit(type.OutputFunction), strLength);
    if (!type.Default.IsEmpty())
        strSQL += ", DEFAULT = '" + Lit(type.Default) + "'";
    strSQL += ")";
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBViewInfo& view)
{
    if (!SelectDB(view.Database))
        return CString();
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(view.Schema);
    if (view.Definition.IsEmpty())
        view.Definition = GetViewSQL(view, 0);
    const CString strName = QualifiedName(bSchemas ? view.Schema : CString(), view.Name);
    bool bMaterialized = false;
    if (LiveServerVersion() >= 90300) {
        CString strSQL;
        strSQL.Format("SELECT relkind FROM pg_class WHERE oid = to_regclass('%s')", Lit(strName));
        PgResult kind = Select(strSQL);
        bMaterialized = Rows(kind) && CString(Value(kind, 0, 0)) == "m";
    }
    return (bMaterialized ? "CREATE MATERIALIZED VIEW " : "CREATE VIEW ") + strName + " AS \n" + view.Definition;
}

// The password as the server is to store it: hashed on the client where
// the library can (servers from 10 on take the hash as it is), so that it
// never travels or lands in a server log in clear.
CString CDBOBJ::PasswordLiteral(const char* pszUser, const char* pszPassword)
{
    if (!pszPassword || !*pszPassword)
        return "''";
    if (m_pConn && LiveServerVersion() >= 100000) {
        if (char* pszHash = PQencryptPasswordConn(m_pConn, pszPassword, pszUser, nullptr)) {
            CString literal = "'" + Lit(pszHash) + "'";
            PQfreemem(pszHash);
            return literal;
        }
    }
    return "'" + Lit(pszPassword) + "'";
}

// pszPassword null gives the text as it may be shown: the password masked.
CString CDBOBJ::UserStatement(const DBUserInfo& user, const char* pszPassword)
{
    // CREATEUSER meant superuser; current servers only know the latter.
    const bool bRoles = LiveServerVersion() >= 80100;
    CString strPassword;
    if (pszPassword)
        strPassword = PasswordLiteral(user.Name, pszPassword);
    else
        strPassword = user.Password.IsEmpty() ? "''" : "'********'";
    CString strSQL;
    strSQL.Format("CREATE USER \"%s\" WITH password %s %s %s", IdentBody(user.Name), strPassword,
                  (user.Privileges & 128) ? "CREATEDB" : "NOCREATEDB",
                  (user.Privileges & 256) ? (bRoles ? "SUPERUSER" : "CREATEUSER") : (bRoles ? "NOSUPERUSER" : "NOCREATEUSER"));
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBUserInfo& user)
{
    return UserStatement(user, nullptr);
}

CString CDBOBJ::GetDDLInfo(DBGroupInfo& group)
{
    CString strSQL;
    strSQL.Format("CREATE GROUP \"%s\"", IdentBody(group.Name));
    CStringArray members;
    SplitColsArray(group.Members, &members);
    for (int i = 0; i < members.GetSize(); ++i)
        strSQL += (i ? ", " : " WITH USER ") + QuoteIdent(members[i]);
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBTableCheckInfo& check)
{
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(check.Schema);
    CString strSQL;
    strSQL.Format("ALTER TABLE %s ADD CONSTRAINT \"%s\" CHECK (%s)",
                  QualifiedName(bSchemas ? check.Schema : CString(), check.Table), IdentBody(check.Name), check.Expression);
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(CDBIndexDef& index)
{
    if (index.GetFieldCount() <= 0 || !index.m_pFields) {
        Refuse(kNoColumns);
        return CString();
    }
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(index.m_strSchema);
    const CString strTable = QualifiedName(bSchemas ? index.m_strSchema : CString(), index.m_strTable);
    CString strSQL;
    if (index.m_bPrimaryKey)
        strSQL.Format("ALTER TABLE %s ADD CONSTRAINT \"%s\" PRIMARY KEY (", strTable, IdentBody(index.m_strName));
    else
        strSQL.Format("CREATE %s INDEX \"%s\" ON %s (", index.m_bUnique ? "UNIQUE" : "", IdentBody(index.m_strName), strTable);
    // Order 2 is a descending column (1 or 0: ascending, the default).
    for (int i = 0; i < index.GetFieldCount(); ++i)
        strSQL += (i ? "," : "") + QuoteIdent(index.m_pFields[i].Name) +
                  (index.m_pFields[i].Ascending == 2 && !index.m_bPrimaryKey ? " DESC" : "");
    strSQL += " )";
    return strSQL;
}

CString CDBOBJ::TriggerStatement(const DBTableTriggerInfo& trigger, bool bDump)
{
    if (!(trigger.Flags & (DBTRIGGER_BEFORE | DBTRIGGER_AFTER))) {
        if (!bDump)
            Refuse("Action MUST be one of BEFORE or AFTER.\nAn Invalid value was specified.");
        return CString();
    }
    CString strEvents;
    auto addEvent = [&](const char* pszEvent) {
        if (!strEvents.IsEmpty())
            strEvents += " OR ";
        strEvents += pszEvent;
    };
    if (trigger.Flags & DBTRIGGER_INSERT)
        addEvent("INSERT");
    if (trigger.Flags & DBTRIGGER_UPDATE)
        addEvent("UPDATE");
    if (trigger.Flags & DBTRIGGER_DELETE)
        addEvent("DELETE");
    if (trigger.Flags & PGTRIGGER_TRUNCATE)
        addEvent("TRUNCATE");
    if (strEvents.IsEmpty()) {
        if (!bDump)
            Refuse("No event specified in Trigger.");
        return CString();
    }
    const bool bSchemas = HasSchemas();
    CString strSQL;
    strSQL.Format("CREATE TRIGGER \"%s\" %s %s ON %s FOR EACH %s EXECUTE PROCEDURE %s (%s)", IdentBody(trigger.Name),
                  (trigger.Flags & DBTRIGGER_BEFORE) ? "BEFORE" : "AFTER", strEvents,
                  QualifiedName(bSchemas ? trigger.Schema : CString(), trigger.Table),
                  (trigger.Flags & PGTRIGGER_FOR_EACH_STATEMENT) ? "STATEMENT" : "ROW",
                  QuoteNameOrChain(trigger.Function), trigger.Arguments);
    return strSQL;
}

CString CDBOBJ::GetDDLInfo(DBTableTriggerInfo& trigger)
{
    if (HasSchemas())
        ResolveSchema(trigger.Schema);
    return TriggerStatement(trigger, false);
}

CString CDBOBJ::GetDDLInfo(CDBRelationDef& relation)
{
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(relation.m_strSchema);
    CString strLocal, strReferenced;
    for (int i = 0; relation.m_pFields && i < relation.GetFieldCount(); ++i) {
        strLocal += (i ? ", " : "") + QuoteIdent(relation.m_pFields[i].FKColumn);
        strReferenced += (i ? ", " : "") + QuoteIdent(relation.m_pFields[i].PKColumn);
    }
    // The referenced table is in the referencing table's schema unless the
    // record names another one ("\"other\".\"table\"").
    const CString strRefTable = IsQuotedNameChain(relation.m_strPKTable)
                                    ? relation.m_strPKTable
                                    : QualifiedName(bSchemas ? relation.m_strSchema : CString(), relation.m_strPKTable);
    CString strSQL;
    strSQL.Format("ALTER TABLE %s ADD CONSTRAINT \"%s\" FOREIGN KEY (%s) REFERENCES %s(%s)",
                  QualifiedName(bSchemas ? relation.m_strSchema : CString(), relation.m_strFKTable),
                  IdentBody(relation.m_strName), strLocal, strRefTable, strReferenced);
    if (relation.m_nMatchType == 2 && bSchemas)
        strSQL += " MATCH FULL";
    static const char* const kDelete[] = {"", " ON DELETE RESTRICT", " ON DELETE CASCADE", " ON DELETE SET NULL"};
    static const char* const kUpdate[] = {"", " ON UPDATE RESTRICT", " ON UPDATE CASCADE", " ON UPDATE SET NULL"};
    if (relation.m_nDeleteAction >= 1 && relation.m_nDeleteAction <= 3)
        strSQL += kDelete[relation.m_nDeleteAction];
    if (relation.m_nUpdateAction >= 1 && relation.m_nUpdateAction <= 3)
        strSQL += kUpdate[relation.m_nUpdateAction];
    return strSQL;
}

// LANCOMPILER is gone from 9.0 on; it was never more than a comment.
CString CDBOBJ::GetDDLInfo(DBLanguageInfo& language)
{
    CString strSQL;
    const char* pszTrusted = (language.Flags & DBLANG_TRUSTED) ? "TRUSTED" : "";
    const char* pszProcedural = (language.Flags & DBLANG_PROCEDURAL) ? "PROCEDURAL" : "";
    if (LiveServerVersion() >= 90000)
        strSQL.Format("CREATE %s %s LANGUAGE \"%s\" HANDLER %s", pszTrusted, pszProcedural, IdentBody(language.Name),
                      QuoteNameOrChain(language.Handler));
    else
        strSQL.Format("CREATE %s %s LANGUAGE '%s' HANDLER %s LANCOMPILER '%s'", pszTrusted, pszProcedural,
                      Lit(language.Name), QuoteNameOrChain(language.Handler), Lit(language.Compiler));
    return strSQL;
}
