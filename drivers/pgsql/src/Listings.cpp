// The listings of a database's objects other than tables: sequences, groups,
// functions, languages, user types, views, foreign keys, schemas, domains,
// operators and aggregates.
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

#include <climits>
#include <cstdlib>
#include <map>

using namespace brennet;

namespace {

bool IsSystemSchemaName(const CString& strSchema)
{
    return strSchema.Left(3) == "pg_" || strSchema == "information_schema";
}

long long Int64(const char* pszValue)
{
    return std::strtoll(pszValue, nullptr, 10);
}

int Column(const PgResult& result, const char* pszName)
{
    return PQfnumber(result.get(), pszName);
}

const char* Named(const PgResult& result, int nRow, const char* pszName)
{
    int nColumn = Column(result, pszName);
    return nColumn >= 0 ? PQgetvalue(result.get(), nRow, nColumn) : "";
}

bool IsNull(const PgResult& result, int nRow, const char* pszName)
{
    int nColumn = Column(result, pszName);
    return nColumn < 0 || PQgetisnull(result.get(), nRow, nColumn);
}

// "{1,2}" as the catalog writes an array of numbers, into its pieces.
int ArrayPieces(CString strArray, CStringArray& pieces)
{
    strArray.Remove('{');
    strArray.Remove('}');
    strArray.Replace(',', '|');
    return SplitColsArray(strArray, &pieces);
}

bool IsNumber(const CString& strText)
{
    if (strText.IsEmpty())
        return false;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] < '0' || strText[i] > '9')
            return false;
    }
    return true;
}

} // namespace

// -- object ids ---------------------------------------------------------------

// Objects with an oid above this one are the user's. Servers from 15 on no
// longer record it per database: every object made after initdb has an oid
// from 16384 (FirstNormalObjectId) on.
unsigned int CDBOBJ::GetLastOid(const char* pszDatabase)
{
    if (LiveServerVersion() >= 150000)
        return 16383;
    CString strSQL;
    strSQL.Format("SELECT datlastsysoid from pg_database where datname = '%s'", Lit(pszDatabase));
    PgResult result = Exec(strSQL);
    if (result && PQresultStatus(result.get()) == PGRES_TUPLES_OK && Rows(result) > 0)
        return unsigned(std::strtoul(Named(result, 0, "datlastsysoid"), nullptr, 10));
    result = Exec("SELECT oid from pg_database where datname = 'template1'");
    if (result && PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
        m_strMessage.Empty();
        return Rows(result) ? unsigned(std::strtoul(Named(result, 0, "oid"), nullptr, 10)) : 1;
    }
    ResultFailed(result);
    return 0;
}

// The type's name as SQL writes it ("integer", "character varying",
// "myschema.mytype"), which is what a CREATE FUNCTION needs; older servers
// only have the catalog name.
CString CDBOBJ::GetTypename(unsigned int nTypeOid)
{
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT format_type('%u'::oid, NULL)", nTypeOid);
    else
        strSQL.Format("SELECT typname FROM pg_type WHERE pg_type.oid = '%u'::oid", nTypeOid);
    PgResult result = Select(strSQL);
    return Rows(result) ? CString(Value(result, 0, 0)) : CString();
}

// -- sequences ----------------------------------------------------------------------

bool CDBOBJ::ReadSequence(const CString& strSchema, const CString& strName, SequenceValues& values)
{
    const CString strRelation = SchemaQualified(strSchema, strName);
    CString strSQL;
    if (LiveServerVersion() >= 100000)
        // The settings moved to pg_sequence in 10; the relation keeps the state.
        strSQL.Format("SELECT s.last_value, s.is_called, p.seqincrement AS increment_by, p.seqmax AS max_value, "
                      "p.seqmin AS min_value, p.seqcache AS cache_value, p.seqcycle AS is_cycled, p.seqstart AS start_value, "
                      "format_type(p.seqtypid, NULL) AS data_type FROM %s s, pg_sequence p WHERE p.seqrelid = '%s'::regclass",
                      strRelation, Lit(strRelation));
    else
        strSQL.Format("SELECT sequence_name, last_value, increment_by, max_value, min_value, cache_value, is_cycled, "
                      "is_called%s FROM %s",
                      LiveServerVersion() >= 80400 ? ", start_value" : "", strRelation);
    PgResult result = Select(strSQL);
    if (!result)
        return false;
    if (Rows(result) == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "Sequence %s could not be read.", strName);
        return false;
    }
    values.LastValue = Int64(Named(result, 0, "last_value"));
    values.Increment = Int64(Named(result, 0, "increment_by"));
    values.MaxValue = Int64(Named(result, 0, "max_value"));
    values.MinValue = Int64(Named(result, 0, "min_value"));
    values.Cache = Int64(Named(result, 0, "cache_value"));
    values.Start = IsNull(result, 0, "start_value") ? values.MinValue : Int64(Named(result, 0, "start_value"));
    values.bCycled = CString(Named(result, 0, "is_cycled")) == "t";
    values.bCalled = CString(Named(result, 0, "is_called")) == "t";
    values.DataType = Named(result, 0, "data_type");
    return true;
}

int CDBOBJ::ListSequences(CDBDatabase& database)
{
    PgResult result = Select(HasSchemas()
                                 ? "SELECT relname, nspname FROM pg_class, pg_namespace WHERE relkind = 'S' "
                                   "AND pg_namespace.oid = pg_class.relnamespace ORDER BY relname"
                                 : "SELECT relname, '' as namespace FROM pg_class WHERE relkind = 'S' ORDER BY relname");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetSequences(nRows);
    database.m_nSequences = nRows;
    for (int i = 0; database.m_pSequences && i < nRows; ++i) {
        DBSequenceInfo& sequence = database.m_pSequences[i];
        sequence.Database = m_strActiveDatabase;
        sequence.Schema = Value(result, i, 1);
        sequence.Name = Value(result, i, 0);
        SequenceValues values;
        if (!ReadSequence(sequence.Schema, sequence.Name, values))
            return 0;
        sequence.LastValue = values.LastValue;
        sequence.Increment = values.Increment;
        sequence.MaxValue = values.MaxValue;
        sequence.MinValue = values.MinValue;
        sequence.CacheSize = values.Cache;
        sequence.StartValue = values.Start;
        sequence.Cycled = values.bCycled ? 1 : 0;
        sequence.SQL.Empty();
    }
    m_strMessage.Empty();
    return 1;
}

// -- groups ------------------------------------------------------------------------------

int CDBOBJ::ListGroups(CDBServer& server)
{
    PgResult result = Select("SELECT groname FROM pg_group");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    server.SetGroups(UINT(nRows));
    for (int i = 0; server.m_pGroups && i < nRows; ++i) {
        server.m_pGroups[i].Name = Value(result, i, 0);
        ListGroupUsers(server.m_pGroups[i]);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListGroupUsers(DBGroupInfo& group)
{
    CString strSQL;
    strSQL.Format("SELECT grolist FROM pg_group WHERE groname = '%s'", Lit(group.Name));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    group.Members.Empty();
    if (Rows(result) == 0)
        return 1;
    CStringArray ids;
    ArrayPieces(Value(result, 0, 0), ids);
    for (int i = 0; i < ids.GetSize(); ++i) {
        if (!IsNumber(ids[i]))
            continue;
        // A member that cannot log in is a role, not a pg_user row.
        if (LiveServerVersion() >= 80100)
            strSQL.Format("SELECT rolname FROM pg_roles WHERE oid = %s", ids[i]);
        else
            strSQL.Format("SELECT usename FROM pg_user WHERE usesysid = %s", ids[i]);
        PgResult user = Select(strSQL);
        if (Rows(user) == 0)
            continue;
        if (!group.Members.IsEmpty())
            group.Members += "|";
        group.Members += Value(user, 0, 0);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers)
{
    Refuse("ListGroup Method Not yet Implemented.");
    return 0;
}

// -- functions and languages ---------------------------------------------------------------

// Plain functions only: aggregates, window functions and procedures have
// listings or statements of their own, and the members of an extension
// come back with CREATE EXTENSION.
CString CDBOBJ::FunctionFilter()
{
    const int nVersion = LiveServerVersion();
    CString strFilter;
    if (nVersion >= 110000)
        strFilter = " AND pg_proc.prokind = 'f'";
    else if (nVersion >= 80400)
        strFilter = " AND NOT pg_proc.proisagg AND NOT pg_proc.proiswindow";
    else
        strFilter = " AND NOT pg_proc.proisagg";
    if (nVersion >= 90100)
        strFilter += " AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass "
                     "AND d.objid = pg_proc.oid AND d.deptype = 'e')";
    return strFilter;
}

int CDBOBJ::ListFunctions(CDBDatabase& database, int bAll)
{
    const unsigned nLowest = bAll ? 0 : GetLastOid(database.m_strName);
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT proname, prolang, pronargs, prorettype, proretset, proargtypes, prosrc, probin, provolatile, "
                      "lanname, nspname, proisstrict, pg_proc.oid FROM pg_proc, pg_language, pg_namespace "
                      "WHERE pg_proc.oid > '%u'::oid AND pg_language.oid = pg_proc.prolang "
                      "AND pg_namespace.oid = pg_proc.pronamespace%s ORDER BY pg_proc.oid",
                      nLowest, FunctionFilter());
    else
        strSQL.Format("SELECT proname, prolang, pronargs, prorettype, proretset, proargtypes, prosrc, probin, proiscachable, "
                      "lanname, '' as nspname FROM pg_proc, pg_language WHERE pg_proc.oid > '%u'::oid "
                      "AND pg_language.oid = pg_proc.prolang ",
                      nLowest);
    PgResult result = Select(strSQL);
    if (!result)
        return 0;

    std::map<unsigned, CString> typeNames;
    auto typeName = [&](unsigned nOid) -> CString {
        auto it = typeNames.find(nOid);
        if (it != typeNames.end())
            return it->second;
        CString name = GetTypename(nOid);
        typeNames.emplace(nOid, name);
        return name;
    };

    const int nRows = Rows(result);
    database.SetFunctions(nRows);
    database.m_nFunctions = nRows;
    for (int i = 0; database.m_pFunctions && i < nRows; ++i) {
        DBFunctionInfo& function = database.m_pFunctions[i];
        function.Database = database.m_strName;
        function.Schema = Named(result, i, "nspname");
        function.Name = Named(result, i, "proname");
        function.Language = Named(result, i, "lanname");
        function.Source = Named(result, i, "prosrc");
        function.ObjectFile = Named(result, i, "probin");
        function.LinkSymbol.Empty();
        function.SQL.Empty();

        int nFlags = 0;
        if (HasSchemas()) {
            const CString strVolatile = Named(result, i, "provolatile");
            if (strVolatile == "i")
                nFlags |= DBFUNC_IMMUTABLE;
            else if (strVolatile == "s")
                nFlags |= DBFUNC_STABLE;
            else if (strVolatile == "v")
                nFlags |= DBFUNC_VOLATILE;
            if (CString(Named(result, i, "proisstrict")) == "t")
                nFlags |= DBFUNC_STRICT;
        } else if (CString(Named(result, i, "proiscachable")) == "t") {
            nFlags |= DBFUNC_CACHABLE;
        }
        // probin was "-" for functions written in SQL text and is NULL on
        // current servers; a C function names its library there and its
        // link symbol in prosrc.
        if (IsNull(result, i, "probin") || function.ObjectFile == "-") {
            nFlags |= DBFUNC_SOURCE;
        } else {
            nFlags |= DBFUNC_OBJECT_FILE;
            function.LinkSymbol = function.Source;
        }
        function.Flags = nFlags;

        const unsigned nReturn = unsigned(std::strtoul(Named(result, i, "prorettype"), nullptr, 10));
        function.ReturnType = nReturn ? typeName(nReturn) : CString("opaque");
        if (HasSchemas() && CString(Named(result, i, "proretset")) == "t")
            function.ReturnType = "SETOF " + function.ReturnType;

        std::vector<CString> argTypes;
        CString strError;
        function.ArgTypes.Empty();
        if (ParseNumericArray(Named(result, i, "proargtypes"), std::atoi(Named(result, i, "pronargs")), argTypes, strError)) {
            for (const CString& strType : argTypes) {
                const unsigned nOid = unsigned(std::strtoul(strType, nullptr, 10));
                if (!nOid)
                    continue;
                if (!function.ArgTypes.IsEmpty())
                    function.ArgTypes += ",";
                function.ArgTypes += typeName(nOid);
            }
        }
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListLanguages(CDBDatabase& database)
{
    if (!SelectDB(database.m_strName))
        return 0;
    PgResult result = Select("SELECT lanname, lanpltrusted, lanispl, lanplcallfoid FROM pg_language");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetLanguages(nRows);
    database.m_nLanguages = nRows;
    for (int i = 0; database.m_pLanguages && i < nRows; ++i) {
        DBLanguageInfo& language = database.m_pLanguages[i];
        language.Database = database.m_strName;
        language.Name = Value(result, i, 0);
        language.Flags = (CString(Value(result, i, 1)) != "f" ? DBLANG_TRUSTED : 0) |
                         (CString(Value(result, i, 2)) != "f" ? DBLANG_PROCEDURAL : 0);
        CString strSQL;
        strSQL.Format("SELECT proname FROM pg_proc WHERE pg_proc.oid = '%s'::oid", Lit(Value(result, i, 3)));
        PgResult handler = Select(strSQL);
        language.Handler = Rows(handler) ? CString(Value(handler, 0, 0)) : CString();
        language.Compiler.Empty();
    }
    m_strMessage.Empty();
    return 1;
}

// -- user types ----------------------------------------------------------------------------------

int CDBOBJ::ListTypes(CDBDatabase& database)
{
    if (!SelectDB(database.m_strName))
        return 0;
    const unsigned nLowest = GetLastOid(database.m_strName);
    CString strSQL;
    if (HasSchemas()) {
        // Multirange types (14 on) come with their range type, extension
        // members with their extension; a composite type made with CREATE
        // TYPE has a row type of relkind 'c', which is the user's.
        CString strFilter = " AND pg_namespace.nspname !~ '^pg_' AND pg_namespace.nspname <> 'information_schema'";
        if (LiveServerVersion() >= 140000)
            strFilter += " AND pg_type.typtype <> 'm'";
        if (LiveServerVersion() >= 90100)
            strFilter += " AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_type'::regclass "
                         "AND d.objid = pg_type.oid AND d.deptype = 'e')";
        strSQL.Format("SELECT typname, typdefault, typlen, typinput, typoutput, typrelid, nspname, "
                      "(SELECT relkind FROM pg_class WHERE pg_class.oid = pg_type.typrelid) AS relkind "
                      "FROM pg_type, pg_namespace WHERE pg_type.typtype != 'd' AND pg_type.oid >= '%u'::oid "
                      "and pg_namespace.oid = pg_type.typnamespace%s ORDER BY pg_type.oid",
                      nLowest, strFilter);
    } else {
        strSQL.Format("SELECT typname, typdefault, typlen, typinput, typoutput, typrelid, '' as namespace FROM pg_type "
                      "WHERE pg_type.typtype != 'd' AND pg_type.oid >= '%u'::oid",
                      nLowest);
    }
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    std::vector<int> rows;
    for (int i = 0; i < Rows(result); ++i) {
        const bool bRowType = std::strtoul(Value(result, i, 5), nullptr, 10) != 0 &&
                              CString(Named(result, i, "relkind")) != "c";
        const bool bArray = Value(result, i, 0)[0] == '_' && CString(Value(result, i, 3)) == "array_in";
        if (!bRowType && !bArray)
            rows.push_back(i);
    }
    database.SetTypes(int(rows.size()));
    database.m_nTypes = int(rows.size());
    for (size_t n = 0; database.m_pTypes && n < rows.size(); ++n) {
        DBTypeInfo& type = database.m_pTypes[n];
        const int i = rows[n];
        type.Database = database.m_strName;
        type.Schema = Value(result, i, 6);
        type.Name = Value(result, i, 0);
        type.Default = Value(result, i, 1);
        type.InternalLength = std::atoi(Value(result, i, 2));
        type.InputFunction = Value(result, i, 3);
        type.OutputFunction = Value(result, i, 4);
    }
    m_strMessage.Empty();
    return 1;
}

// -- views -----------------------------------------------------------------------------------------

int CDBOBJ::ListViews(CDBDatabase& database)
{
    SelectDB(database.m_strName);
    CString strSQL;
    if (!HasSchemas())
        strSQL.Format("SELECT relname, usename, '' as namespace, pg_class.oid FROM pg_class, pg_user "
                      "WHERE relowner = usesysid and relkind = '%s' and relname !~ '^pg_' ORDER BY relname",
                      CheckVersion(7, 1, 0) < 0 ? "r" : "v");
    else if (LiveServerVersion() >= 80100)
        // The SQL-standard views of information_schema are the server's.
        strSQL = "SELECT relname, pg_get_userbyid(relowner) AS usename, nspname, pg_class.oid FROM pg_class, pg_namespace "
                 "WHERE relkind IN ('v', 'm') and relname !~ '^pg_' and pg_namespace.oid = pg_class.relnamespace "
                 "AND nspname !~ '^pg_' AND nspname <> 'information_schema' ORDER BY relname";
    else
        strSQL = "SELECT relname, usename, nspname, pg_class.oid FROM pg_class, pg_user, pg_namespace "
                 "WHERE relowner = usesysid and relkind = 'v' and relname !~ '^pg_' and pg_namespace.oid = pg_class.relnamespace "
                 "AND nspname !~ '^pg_' AND nspname <> 'information_schema' ORDER BY relname";
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetViews(nRows);
    database.m_nViews = nRows;
    for (int i = 0; database.m_pViews && i < nRows; ++i) {
        DBViewInfo& view = database.m_pViews[i];
        view.Database = database.m_strName;
        view.Schema = Value(result, i, 2);
        view.Name = Value(result, i, 0);
        view.Owner = Value(result, i, 1);
        view.Definition = GetViewSQL(view, 0);
    }
    m_strMessage.Empty();
    return 1;
}

// The view's SELECT. It is found by schema and name: the name alone would be
// looked up in the search path, which a view of another schema is not on.
// Servers from 7.4 on lay the text out over lines themselves; breaking it
// before every "FROM" and "WHERE" by text would also break names and
// literals that hold those words.
CString CDBOBJ::GetViewSQL(DBViewInfo& view, int nReserved)
{
    if (!view.Database.IsEmpty() && !SelectDB(view.Database))
        return CString();
    CString strSQL;
    const bool bPretty = LiveServerVersion() >= 70400;
    if (HasSchemas()) {
        ResolveSchema(view.Schema);
        strSQL.Format("SELECT pg_get_viewdef(c.oid%s) FROM pg_class c, pg_namespace n WHERE n.oid = c.relnamespace "
                      "AND n.nspname = '%s' AND c.relname = '%s'",
                      bPretty ? ", true" : "", Lit(view.Schema), Lit(view.Name));
    } else {
        strSQL.Format("SELECT pg_get_viewdef('%s')", Lit(QuoteIdent(view.Name)));
    }
    PgResult result = Select(strSQL);
    if (!result)
        return CString();
    if (Rows(result) == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "View %s not found.", view.Name);
        return CString();
    }
    CString strDefinition = Value(result, 0, 0);
    if (!bPretty) {
        strDefinition.Replace("FROM", "\nFROM");
        strDefinition.Replace("WHERE", "\nWHERE");
    }
    return strDefinition;
}

int CDBOBJ::TableIsView(CString strName)
{
    CString strSQL;
    strSQL.Format("SELECT relname FROM pg_class, pg_rewrite WHERE pg_class.oid = ev_class AND pg_rewrite.ev_type = '1' "
                  "AND rulename = '_RET%s'",
                  Lit(strName));
    PgResult result = Select(strSQL);
    return Rows(result) > 0 ? 1 : 0;
}

// -- foreign keys -----------------------------------------------------------------------------------

int CDBOBJ::GetForeignKey(CDBRelationDef& relation)
{
    if (!SelectDB(relation.m_strDatabase))
        return 0;
    ResolveSchema(relation.m_strSchema);
    CString strSQL;
    if (HasSchemas()) {
        strSQL.Format("SELECT a.relname, conname, b.relname, confmatchtype, confupdtype, confdeltype, conkey, confkey , nspname, "
                      "conrelid, confrelid, (SELECT nspname FROM pg_namespace r WHERE r.oid = b.relnamespace) AS refschema "
                      "FROM pg_constraint, pg_class a, pg_class b, pg_namespace WHERE pg_constraint.contype = 'f' "
                      "AND pg_namespace.nspname = '%s' AND a.relnamespace = pg_namespace.oid AND a.relname = '%s' "
                      "AND conname = '%s' AND a.oid = pg_constraint.conrelid AND b.oid = pg_constraint.confrelid",
                      Lit(relation.m_strSchema), Lit(relation.m_strFKTable), Lit(relation.m_strName));
        PgResult result = Select(strSQL);
        if (!result)
            return 0;
        if (Rows(result) == 0)
            return 1;
        // A referenced table of another schema is kept schema-qualified.
        const CString strRefSchema = Named(result, 0, "refschema");
        relation.m_strPKTable = strRefSchema == relation.m_strSchema ? CString(Value(result, 0, 2))
                                                                      : QualifiedName(strRefSchema, Value(result, 0, 2));
        // Servers from 9.3 on write the default match as 's' (simple) where
        // older ones wrote 'u' (unspecified).
        const CString strMatch = Value(result, 0, 3);
        relation.m_nMatchType = (strMatch == "u" || strMatch == "s") ? 1 : 2;
        auto action = [](const CString& strCode) {
            if (strCode == "c")
                return 2;
            if (strCode == "n")
                return 3;
            if (strCode == "r")
                return 1;
            return 0;
        };
        relation.m_nUpdateAction = action(Value(result, 0, 4));
        relation.m_nDeleteAction = action(Value(result, 0, 5));

        CStringArray localColumns, refColumns;
        const int nLocal = ArrayPieces(Value(result, 0, 6), localColumns);
        const int nRef = ArrayPieces(Value(result, 0, 7), refColumns);
        if (nLocal == nRef && nLocal > 0) {
            relation.SetFields(short(nLocal));
            // The column numbers belong to these two tables; their names
            // alone could be those of tables in other schemas.
            const CString strLocalOid = Named(result, 0, "conrelid");
            const CString strRefOid = Named(result, 0, "confrelid");
            for (int i = 0; relation.m_pFields && i < nLocal; ++i) {
                relation.m_pFields[i].Order = i + 1;
                if (!IsNumber(localColumns[i]) || !IsNumber(refColumns[i]))
                    continue;
                strSQL.Format("SELECT b.attname, d.attname FROM pg_attribute b, pg_attribute d WHERE b.attrelid = '%s'::oid "
                              "AND b.attnum = %s AND d.attrelid = '%s'::oid AND d.attnum = %s",
                              Lit(strLocalOid), localColumns[i], Lit(strRefOid), refColumns[i]);
                PgResult names = Select(strSQL);
                relation.m_pFields[i].FKColumn = Rows(names) ? CString(Value(names, 0, 0)) : CString();
                relation.m_pFields[i].PKColumn = Rows(names) ? CString(Value(names, 0, 1)) : CString();
            }
        }
        m_strMessage.Empty();
        return 1;
    }

    strSQL.Format("SELECT relname, tgconstrname, tgargs FROM pg_class, pg_trigger WHERE relname = '%s' "
                  "AND tgconstrname = '%s' AND tgrelid = pg_class.oid AND tgisconstraint",
                  Lit(relation.m_strFKTable), Lit(relation.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    CString strArgs = Value(result, 0, 2);
    strArgs.Replace("\\000", "|");
    CStringArray pieces;
    const int nPieces = SplitColsArray(strArgs, &pieces);
    if (nPieces == 0) {
        Refuse("Error splitting fields in Relationship");
        return 0;
    }
    if (nPieces < 2 || pieces[1] != relation.m_strFKTable) {
        m_strMessage.Empty();
        return 0;
    }
    if (nPieces < 6) {
        Refuse("Wrong number of fields in Foreign Key");
        return 0;
    }
    relation.m_strPKTable = nPieces > 2 ? pieces[2] : CString();
    const int nPairs = (nPieces - 4) / 2;
    relation.SetFields(short(nPairs));
    for (int i = 0; relation.m_pFields && i < nPairs; ++i) {
        relation.m_pFields[i].Order = i + 1;
        relation.m_pFields[i].FKColumn = pieces[4 + 2 * i];
        relation.m_pFields[i].PKColumn = pieces[5 + 2 * i];
    }
    relation.m_nMatchType = 1;
    relation.m_nDeleteAction = 0;
    relation.m_nUpdateAction = 0;
    return 1;
}

int CDBOBJ::ListForeignKeys(CDBTableDef& table)
{
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("SELECT a.relname, conname, b.relname, nspname FROM pg_constraint, pg_class a, pg_class b, pg_namespace "
                      "WHERE pg_constraint.contype = 'f' AND pg_namespace.nspname = '%s' AND a.relnamespace = pg_namespace.oid "
                      "AND a.relname = '%s' AND a.oid = pg_constraint.conrelid AND b.oid = pg_constraint.confrelid ORDER BY conname",
                      Lit(table.m_strSchema), Lit(table.m_strName));
    else
        strSQL.Format("SELECT relname, tgconstrname, tgargs FROM pg_class, pg_trigger WHERE relname = '%s' "
                      "AND tgrelid = pg_class.oid AND tgisconstraint",
                      Lit(table.m_strName));
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    std::vector<int> rows;
    for (int i = 0; i < Rows(result); ++i) {
        bool bSeen = false;
        for (int j : rows)
            bSeen = bSeen || CString(Value(result, j, 1)) == Value(result, i, 1);
        if (!bSeen)
            rows.push_back(i);
    }
    table.SetFKeys(int(rows.size()));
    for (size_t n = 0; table.m_pFKeys && n < rows.size(); ++n) {
        DBTableFKeyInfo& key = table.m_pFKeys[n];
        key.Database = table.m_strDatabase;
        key.Schema = table.m_strSchema;
        key.Table = table.m_strName;
        key.Name = Value(result, rows[n], 1);
        if (HasSchemas())
            key.RefTable = Value(result, rows[n], 2);
    }
    return 1;
}

// -- schemas, domains, operators, aggregates ---------------------------------------------------------

int CDBOBJ::ListSchemas(CDBDatabase& database)
{
    if (!HasSchemas())
        return 0;
    if (!SelectDB(database.m_strName))
        return 0;
    // The schema public belongs to pg_database_owner from 15 on, and any
    // schema may belong to a role that cannot log in: pg_user has neither.
    PgResult result = Select(LiveServerVersion() >= 80100
                                 ? "SELECT nspname, pg_get_userbyid(nspowner) AS usename FROM pg_namespace ORDER BY nspname"
                                 : "SELECT nspname, usename FROM pg_namespace, pg_user "
                                   "WHERE pg_user.usesysid = pg_namespace.nspowner ORDER BY nspname");
    if (!result)
        return 0;
    const CString strDefault = GetDefaultSchema();
    const int nRows = Rows(result);
    database.SetSchemas(nRows);
    database.m_nSchemas = nRows;
    for (int i = 0; database.m_pSchemas && i < nRows; ++i) {
        DBSchemaInfo& schema = database.m_pSchemas[i];
        schema.Database = database.m_strName;
        schema.Name = Value(result, i, 0);
        schema.Owner = Value(result, i, 1);
        int nFlags = 0;
        if (IsSystemSchemaName(schema.Name))
            nFlags |= DBSCHEMA_SYSTEM;
        else if (schema.Name == "public")
            nFlags |= DBSCHEMA_PUBLIC;
        else
            nFlags |= DBSCHEMA_USER;
        if (schema.Name == strDefault)
            nFlags |= DBSCHEMA_DEFAULT;
        schema.Flags = nFlags;
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListDomains(CDBDatabase& database)
{
    if (!HasSchemas())
        return 0;
    if (!SelectDB(database.m_strName))
        return 0;
    PgResult result = Select("SELECT a.typname, nspname, a.typbasetype, b.typname, a.typtypmod, a.typnotnull, a.typdefault "
                             "FROM pg_type a, pg_type b, pg_namespace WHERE a.typtype = 'd' AND pg_namespace.oid = a.typnamespace "
                             "AND b.oid = a.typbasetype AND nspname !~ '^pg_' AND nspname <> 'information_schema' "
                             "ORDER BY a.oid");
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetDomains(nRows);
    database.m_nDomains = nRows;
    for (int i = 0; database.m_pDomains && i < nRows; ++i) {
        DBDomainInfo& domain = database.m_pDomains[i];
        domain.Database = database.m_strName;
        domain.Schema = Value(result, i, 1);
        domain.Name = Value(result, i, 0);
        domain.BaseType = Value(result, i, 3);
        domain.Default = Value(result, i, 6);
        domain.Flags = CString(Value(result, i, 5)) == "t" ? DBDOMAIN_NOT_NULL : 0;
        domain.TypeCode = GetFieldType(unsigned(std::strtoul(Value(result, i, 2), nullptr, 10)));
        const int nTypmod = std::atoi(Value(result, i, 4));
        domain.Length = 0;
        domain.Decimals = 0;
        if (nTypmod != -1) {
            domain.Length = nTypmod - 4;
            if (domain.TypeCode == PGTYPE_CODE_NUMERIC) {
                domain.Length = (nTypmod - 4) >> 16;
                domain.Decimals = (nTypmod - 4) & 0xFFFF;
            }
        }
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListOperators(CDBDatabase& database)
{
    const unsigned nLowest = GetLastOid(database.m_strName);
    CString strSQL;
    if (!HasSchemas())
        strSQL.Format("SELECT oprname, usename, '' as namespace FROM pg_operator, pg_user WHERE pg_operator.oid > '%u'::oid "
                      "AND pg_user.usesysid = pg_operator.oprowner",
                      nLowest);
    else
        // The namespace is named, as for the aggregates, rather than given
        // by its number.
        strSQL.Format("SELECT oprname, pg_get_userbyid(oprowner) AS usename, nspname FROM pg_operator, pg_namespace "
                      "WHERE pg_operator.oid > '%u'::oid AND pg_namespace.oid = pg_operator.oprnamespace ORDER BY nspname, oprname",
                      nLowest);
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetOperators(nRows);
    for (int i = 0; database.m_pOperators && i < nRows; ++i) {
        database.m_pOperators[i].Database = database.m_strName;
        database.m_pOperators[i].Namespace = Value(result, i, 2);
        database.m_pOperators[i].Name = Value(result, i, 0);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::ListAggregates(CDBDatabase& database)
{
    const unsigned nLowest = GetLastOid(database.m_strName);
    CString strSQL;
    if (!HasSchemas())
        strSQL.Format("SELECT aggname, typname, usename, '' AS namespace FROM pg_aggregate, pg_type, pg_user "
                      "WHERE pg_aggregate.oid > '%u'::oid AND pg_user.usesysid = pg_aggregate.aggowner "
                      "AND pg_type.oid = pg_aggregate.aggbasetype",
                      nLowest);
    else
        // proisagg became prokind = 'a' in 11.
        strSQL.Format("SELECT proname, typname, pg_get_userbyid(proowner) AS usename, nspname FROM pg_proc, pg_type, pg_namespace "
                      "WHERE %s AND pg_proc.oid > '%u'::oid AND pg_type.oid = pg_proc.proargtypes[0] "
                      "AND pg_namespace.oid = pg_proc.pronamespace ORDER BY nspname, proname",
                      LiveServerVersion() >= 110000 ? "pg_proc.prokind = 'a'" : "pg_proc.proisagg", nLowest);
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    const int nRows = Rows(result);
    database.SetAggregates(nRows);
    for (int i = 0; database.m_pAggregates && i < nRows; ++i) {
        database.m_pAggregates[i].Database = database.m_strName;
        database.m_pAggregates[i].Namespace = Value(result, i, 3);
        database.m_pAggregates[i].Name.Format("%s(%s)", Value(result, i, 0), Value(result, i, 1));
    }
    m_strMessage.Empty();
    return 1;
}
