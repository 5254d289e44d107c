// Creating, dropping and renaming databases, users, groups, tables and the
// other objects of a database. Each operation writes the statement it runs
// into the record's SQL text first, behind "(PostgreSQL) ", so that the
// program can show what ran or failed; passwords appear there masked.
#include "Driver.h"

#include "SqlText.h"

using namespace brennet;

// -- databases -------------------------------------------------------------------

int CDBOBJ::CreateDB(DBDatabaseInfo& database)
{
    const CString strSQL = GetDDLInfo(database);
    database.SQL = "(PostgreSQL) " + strSQL;
    const CString strPrevious = m_strActiveDatabase;
    // CREATE DATABASE copies template1, which it refuses while any session
    // (this one included) is connected to it; run it from elsewhere.
    if (!SelectDB(MaintenanceDatabase()))
        return 0;
    CString strDone;
    strDone.Format("Database %s Successfully Created", database.Name);
    const int bCreated = Run(strSQL, strDone);
    const CString strMessage = m_strMessage;
    SelectDB(strPrevious);
    m_strMessage = strMessage;
    return bCreated;
}

int CDBOBJ::DropDB(DBDatabaseInfo& database)
{
    if (!SelectDB(MaintenanceDatabase()))
        return 0;
    for (auto it = m_Connections.begin(); it != m_Connections.end();) {
        if (it->Database == database.Name && it->Connection.get() != m_pConn) {
            FinishConnection(*it);
            it = m_Connections.erase(it);
        } else {
            ++it;
        }
    }
    CString strSQL;
    strSQL.Format("DROP DATABASE \"%s\"", IdentBody(database.Name));
    return RunRecorded(database.SQL, strSQL, "Database %s Dropped Successfully", database.Name);
}

// -- users and groups ----------------------------------------------------------------

int CDBOBJ::CreateUser(DBUserInfo& user)
{
    if (user.Name.IsEmpty())
        return 0;
    const CString strShown = UserStatement(user, nullptr);
    const CString strSQL = UserStatement(user, user.Password);
    return RunRecorded(user.SQL, strSQL, "User %s Created Successfully", user.Name, strShown);
}

int CDBOBJ::DropUser(DBUserInfo& user)
{
    CString strSQL;
    strSQL.Format("DROP USER \"%s\"", IdentBody(user.Name));
    return RunRecorded(user.SQL, strSQL, "User %s Dropped Successfully", user.Name);
}

int CDBOBJ::ChangePassword(const char* pszUser, const char* pszPassword)
{
    CString strSQL, strShown;
    strSQL.Format("ALTER USER \"%s\" WITH PASSWORD %s", IdentBody(pszUser), PasswordLiteral(pszUser, pszPassword));
    strShown.Format("ALTER USER \"%s\" WITH PASSWORD '********'", IdentBody(pszUser));
    CString strDone;
    strDone.Format("Password successfully changed for User %s", pszUser);
    return Run(strSQL, strDone, strShown);
}

int CDBOBJ::CreateGroup(DBGroupInfo& group)
{
    CString strSQL;
    strSQL.Format("CREATE GROUP \"%s\"", IdentBody(group.Name));
    return RunRecorded(group.SQL, strSQL, "GROUP %s created successfully.", group.Name);
}

int CDBOBJ::DropGroup(DBGroupInfo& group)
{
    CString strSQL;
    strSQL.Format("DROP GROUP \"%s\"", IdentBody(group.Name));
    return RunRecorded(group.SQL, strSQL, "GROUP %s dropped successfully.", group.Name);
}

int CDBOBJ::UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd)
{
    CString strSQL;
    strSQL.Format("ALTER GROUP \"%s\" %s USER \"%s\"", IdentBody(group.Name), bAdd ? "ADD" : "DROP", IdentBody(pszUser));
    return RunRecorded(group.SQL, strSQL, "GROUP %s updated successfully.", group.Name);
}

// -- tables, columns, indexes ---------------------------------------------------------------

int CDBOBJ::CreateTable(CDBTableDef& table)
{
    if (table.GetFieldCount() == 0 || !table.m_pFields) {
        Refuse("CDBTableDef doesn't contain table/field Structure.");
        return 0;
    }
    if (!SelectDB(table.m_strDatabase))
        return 0;
    const CString strSQL = GetDDLInfo(table);
    if (strSQL.IsEmpty())
        return 0;
    table.m_strSQL = "(PostgreSQL) " + strSQL;
    CString strDone;
    strDone.Format("Table %s Successfully Created", table.m_strName);
    if (!Run(strSQL, strDone))
        return 0;

    const bool bSchemas = HasSchemas();
    const CString strTable = QualifiedName(bSchemas ? table.m_strSchema : CString(), table.m_strName);
    if (!table.m_strComment.IsEmpty()) {
        CString strComment;
        strComment.Format("COMMENT ON TABLE %s IS '%s'", strTable, Lit(table.m_strComment));
        table.m_strSQL += "\n\n" + strComment;
        PgResult ignored = Exec(strComment);
    }
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = table.m_pFields[i];
        if (column.Comment.IsEmpty())
            continue;
        CString strComment;
        strComment.Format("COMMENT ON COLUMN %s.\"%s\" IS '%s'", strTable, IdentBody(column.Name), Lit(column.Comment));
        table.m_strSQL += "\n\n" + strComment;
        PgResult ignored = Exec(strComment);
    }
    m_strMessage = strDone;
    return 1;
}

int CDBOBJ::DropTable(DBTableInfo& table)
{
    if (!SelectDB(table.Database))
        return 0;
    ResolveSchema(table.Schema);
    CString strSQL = "DROP TABLE " + SchemaQualified(table.Schema, table.Name);
    CString strDone;
    strDone.Format("Table %s Dropped Successfully", table.Name);
    return Run(strSQL, strDone);
}

int CDBOBJ::RenameTable(DBTableInfo& table, const char* pszNewName)
{
    if (!SelectDB(table.Database))
        return 0;
    ResolveSchema(table.Schema);
    CString strSQL;
    strSQL.Format("ALTER TABLE %s RENAME TO \"%s\"", SchemaQualified(table.Schema, table.Name),
                  IdentBody(pszNewName));
    CString strDone;
    strDone.Format("Table %s Renamed Successfully to %s", table.Name, pszNewName);
    return Run(strSQL, strDone);
}

int CDBOBJ::UpdateTable(DBTableInfo& table)
{
    if (!SelectDB(table.Database))
        return 0;
    if (!(table.Flags & DBTABLE_EMPTY_ROWS))
        return 1;
    ResolveSchema(table.Schema);
    const CString strMessage = m_strMessage;
    if (!Run("DELETE FROM " + SchemaQualified(table.Schema, table.Name), CString()))
        return 0;
    m_strMessage = strMessage;
    return 1;
}

int CDBOBJ::DropColumn(DBTableColumnInfo& column)
{
    if (!HasSchemas()) {
        Refuse("PostgreSQL doesn't support ALTER TABLE table DROP COLUMN column.");
        return 0;
    }
    if (!SelectDB(column.Database))
        return 0;
    ResolveSchema(column.Schema);
    CString strSQL;
    strSQL.Format("ALTER TABLE \"%s\".\"%s\" DROP COLUMN \"%s\"", IdentBody(column.Schema), IdentBody(column.Table),
                  IdentBody(column.Name));
    return RunRecorded(column.SQL, strSQL, "Column %s Dropped Successfully", column.Name);
}

int CDBOBJ::DropIndex(DBTableIndexInfo& index)
{
    if (!SelectDB(index.Database))
        return 0;
    ResolveSchema(index.Schema);
    CString strSQL = "DROP INDEX " + SchemaQualified(index.Schema, index.Name);
    return RunRecorded(index.SQL, strSQL, "Index %s Dropped Successfully", index.Name);
}

// -- sequences -----------------------------------------------------------------------------

int CDBOBJ::CreateSequence(DBSequenceInfo& sequence)
{
    return RunDefinition(sequence, sequence.SQL, "Sequence %s Successfully Created", sequence.Name);
}

int CDBOBJ::DropSequence(DBSequenceInfo& sequence)
{
    if (!SelectDB(sequence.Database))
        return 0;
    ResolveSchema(sequence.Schema);
    CString strSQL = "DROP SEQUENCE " + SchemaQualified(sequence.Schema, sequence.Name);
    return RunRecorded(sequence.SQL, strSQL, "Sequence %s Dropped Successfully", sequence.Name);
}

int CDBOBJ::UpdateSequence(DBSequenceInfo& sequence)
{
    if (!SelectDB(sequence.Database))
        return 0;
    ResolveSchema(sequence.Schema);
    // The name is a literal of the quoted, schema-qualified name: setval
    // would read a bare name through the search path and fold its case.
    const CString strRelation = SchemaQualified(sequence.Schema, sequence.Name);
    CString strSQL;
    strSQL.Format("SELECT setval('%s',%lld)", Lit(strRelation), sequence.LastValue);
    sequence.SQL = "(PostgreSQL) " + strSQL;
    PgResult result = Select(strSQL);
    if (!result)
        return 0;
    m_strMessage.Format("Sequence %s Updated Successfully.", sequence.Name);
    return 1;
}

// -- triggers, functions, languages ----------------------------------------------------------

int CDBOBJ::CreateTrigger(DBTableTriggerInfo& trigger)
{
    if (!SelectDB(trigger.Database))
        return 0;
    return RunDefinition(trigger, trigger.SQL, "TRIGGER %s Created Successfully.", trigger.Name);
}

int CDBOBJ::DropTrigger(DBTableTriggerInfo& trigger)
{
    if (!SelectDB(trigger.Database))
        return 0;
    ResolveSchema(trigger.Schema);
    CString strSQL;
    strSQL.Format("DROP TRIGGER \"%s\" ON %s", IdentBody(trigger.Name),
                  SchemaQualified(trigger.Schema, trigger.Table));
    return RunRecorded(trigger.SQL, strSQL, "TRIGGER %s dropped successfully.", trigger.Name);
}

int CDBOBJ::CreateFunction(DBFunctionInfo& function)
{
    return RunDefinition(function, function.SQL, "FUNCTION %s Created Successfully.", function.Name);
}

// The argument types are SQL type names ("integer", "character varying"),
// which DROP FUNCTION takes as they are.
int CDBOBJ::DropFunction(DBFunctionInfo& function)
{
    ResolveSchema(function.Schema);
    CString strSQL;
    strSQL.Format("DROP FUNCTION %s (%s)", SchemaQualified(function.Schema, function.Name),
                  function.ArgTypes);
    return RunRecorded(function.SQL, strSQL, "FUNCTION %s Dropped Successfully.", function.Name);
}

int CDBOBJ::CreateLanguage(DBLanguageInfo& language)
{
    return RunDefinition(language, language.SQL, "LANGUAGE %s Created Successfully.", language.Name);
}

int CDBOBJ::DropLanguage(DBLanguageInfo& language)
{
    // Current servers take the name as an identifier only.
    CString strSQL;
    if (HasSchemas())
        strSQL.Format("DROP PROCEDURAL LANGUAGE \"%s\"", IdentBody(language.Name));
    else
        strSQL.Format("DROP PROCEDURAL LANGUAGE '%s'", Lit(language.Name));
    return RunRecorded(language.SQL, strSQL, "LANGUAGE %s Dropped Successfully.", language.Name);
}

// -- types, views, keys, schemas, domains ---------------------------------------------------------

int CDBOBJ::CreateType(DBTypeInfo& type)
{
    return RunDefinition(type, type.SQL, "TYPE %s Created Successfully.", type.Name);
}

int CDBOBJ::DropType(DBTypeInfo& type)
{
    if (!SelectDB(type.Database))
        return 0;
    ResolveSchema(type.Schema);
    CString strSQL = "DROP TYPE " + SchemaQualified(type.Schema, type.Name);
    return RunRecorded(type.SQL, strSQL, "TYPE %s Dropped Successfully.", type.Name);
}

int CDBOBJ::CreateView(DBViewInfo& view)
{
    return RunDefinition(view, view.SQL, "VIEW %s Created Successfully", view.Name);
}

int CDBOBJ::DropView(DBViewInfo& view)
{
    if (!SelectDB(view.Database))
        return 0;
    ResolveSchema(view.Schema);
    const CString strView = SchemaQualified(view.Schema, view.Name);
    // A materialized view is listed with the views but has its own DROP.
    bool bMaterialized = false;
    if (LiveServerVersion() >= 90300) {
        CString strSQL;
        strSQL.Format("SELECT relkind FROM pg_class WHERE oid = to_regclass('%s')", Lit(strView));
        PgResult kind = Select(strSQL);
        bMaterialized = Rows(kind) && CString(Value(kind, 0, 0)) == "m";
    }
    CString strSQL = (bMaterialized ? "DROP MATERIALIZED VIEW " : "DROP VIEW ") + strView;
    return RunRecorded(view.SQL, strSQL, "VIEW %s Dropped Successfully", view.Name);
}

int CDBOBJ::CreateForeignKey(CDBRelationDef& relation)
{
    if (!SelectDB(relation.m_strDatabase))
        return 0;
    return RunDefinition(relation, relation.m_strSQL, "FOREIGN KEY CONSTRAINT %s Created Successfully", relation.m_strName);
}

int CDBOBJ::DropForeignKey(CDBRelationDef& relation)
{
    if (!SelectDB(relation.m_strDatabase))
        return 0;
    if (!HasSchemas()) {
        Refuse("PostgreSQL doesn't support ALTER TABLE table DROP CONSTRAINT constraint, \nto drop FOREIGN KEYS.\n"
               "You must recreate and reload the table using other parameters to the\nCREATE TABLE command.");
        return 0;
    }
    ResolveSchema(relation.m_strSchema);
    CString strSQL;
    strSQL.Format("ALTER TABLE \"%s\".\"%s\" DROP CONSTRAINT \"%s\"", IdentBody(relation.m_strSchema),
                  IdentBody(relation.m_strFKTable), IdentBody(relation.m_strName));
    return RunRecorded(relation.m_strSQL, strSQL, "FOREIGN KEY CONSTRAINT %s Dropped Successfully", relation.m_strName);
}

int CDBOBJ::CreateSchema(DBSchemaInfo& schema)
{
    return RunDefinition(schema, schema.SQL, "Schema '%s' Successfully Created", schema.Name);
}

int CDBOBJ::DropSchema(DBSchemaInfo& schema)
{
    if (!HasSchemas()) {
        Refuse("This PostgreSQL version doesn't support Schemas");
        return 0;
    }
    if (!SelectDB(schema.Database))
        return 0;
    CString strSQL;
    strSQL.Format("DROP SCHEMA \"%s\"", IdentBody(schema.Name));
    return RunRecorded(schema.SQL, strSQL, "Schema '%s' Successfully Dropped", schema.Name);
}

int CDBOBJ::CreateDomain(DBDomainInfo& domain)
{
    return RunDefinition(domain, domain.SQL, "Domain '%s' Successfully Created", domain.Name);
}

int CDBOBJ::DropDomain(DBDomainInfo& domain)
{
    if (!HasSchemas()) {
        Refuse("This PostgreSQL version doesn't support Domains");
        return 0;
    }
    if (!SelectDB(domain.Database))
        return 0;
    ResolveSchema(domain.Schema);
    CString strSQL;
    strSQL.Format("DROP DOMAIN \"%s\".\"%s\"", IdentBody(domain.Schema), IdentBody(domain.Name));
    return RunRecorded(domain.SQL, strSQL, "Domain '%s' Successfully Dropped", domain.Name);
}
