// Changing an existing table: its own properties, one column at a time,
// its check constraints and indexes. Each change is a series of single
// statements that stops at the first failure; what ran before it stays.
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

using namespace brennet;

namespace {

CString SizedType(const DBTableColumnInfo& column)
{
    const PgTypeEntry* pEntry = FindTypeEntry(column.TypeCode);
    if (!pEntry)
        return column.TypeText;
    CString text = pEntry->name;
    if ((column.TypeCode == PGTYPE_CODE_CHAR || column.TypeCode == PGTYPE_CODE_VARCHAR) && column.Length > 0)
        text.AppendFormat(" (%d)", column.Length);
    else if (column.TypeCode == PGTYPE_CODE_NUMERIC && column.Length > 0)
        text.AppendFormat(" (%d,%d)", column.Length, column.Decimals);
    return text;
}

int TypeFlags(int nCode)
{
    const PgTypeEntry* pEntry = FindTypeEntry(nCode);
    return pEntry ? pEntry->flags : PGTYPE_QUOTED;
}

// A check expression as the catalog gives it back, "((x > 0))", compared
// with one as the user typed it, "x > 0": blanks and enclosing parentheses
// do not count.
CString BareExpression(CString strExpression)
{
    strExpression.Remove(' ');
    while (strExpression.GetLength() >= 2 && strExpression[0] == '(' &&
           strExpression[strExpression.GetLength() - 1] == ')')
        strExpression = strExpression.Mid(1, strExpression.GetLength() - 2);
    return strExpression;
}

} // namespace

int CDBOBJ::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable)
{
    if (!SelectDB(newTable.m_strDatabase))
        return 0;
    const bool bSchemas = HasSchemas();
    if (bSchemas)
        ResolveSchema(oldTable.m_strSchema);
    const CString strSchema = bSchemas ? oldTable.m_strSchema : CString();
    newTable.m_strSQL.Empty();
    CString strTable = QualifiedName(strSchema, oldTable.m_strName);

    if (oldTable.m_strComment != newTable.m_strComment) {
        CString strSQL;
        strSQL.Format("COMMENT ON TABLE %s IS '%s'", strTable, Lit(newTable.m_strComment));
        AppendStatement(newTable.m_strSQL, strSQL);
        if (!Run(strSQL, CString()))
            return 0;
    }
    if (oldTable.m_strName != newTable.m_strName) {
        CString strSQL;
        strSQL.Format("ALTER TABLE %s RENAME  TO \"%s\"", strTable, IdentBody(newTable.m_strName));
        AppendStatement(newTable.m_strSQL, strSQL);
        if (!Run(strSQL, CString()))
            return 0;
        strTable = QualifiedName(strSchema, newTable.m_strName);
    }
    if (oldTable.m_strOwner != newTable.m_strOwner) {
        if (m_LoginInfo.User != oldTable.m_strOwner) {
            Refuse("You are not the owner of this table. Table Owner not Changed.");
            return 0;
        }
        CString strSQL;
        strSQL.Format("ALTER TABLE %s OWNER TO \"%s\"", strTable, IdentBody(newTable.m_strOwner));
        AppendStatement(newTable.m_strSQL, strSQL);
        if (!Run(strSQL, CString()))
            return 0;
    }
    m_strMessage.Format("Table %s Successfully Updated", oldTable.m_strName);
    return 1;
}

int CDBOBJ::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;
    ResolveSchema(table.m_strSchema);
    const CString strSchema = HasSchemas() ? table.m_strSchema : CString();
    const CString strTable = QualifiedName(strSchema, table.m_strName);

    CString strSQL = "ALTER TABLE " + strTable + " ADD COLUMN " + QuoteIdent(column.Name) + " " + SizedType(column);
    if (column.Attributes & DBCOL_NOT_NULL)
        strSQL += " NOT NULL ";
    if (!column.Default.IsEmpty())
        strSQL += DefaultClause(column.Default, TypeFlags(column.TypeCode));
    if (!column.Check.IsEmpty())
        strSQL += " CONSTRAINT " + QuoteIdent("ck_" + table.m_strName + "_" + column.Name) + " CHECK (" + column.Check + ")";
    if (!column.RefTable.IsEmpty() && !column.RefColumn.IsEmpty()) {
        const CString strRef = IsQuotedNameChain(column.RefTable) ? column.RefTable : QualifiedName(strSchema, column.RefTable);
        strSQL += " CONSTRAINT " + QuoteIdent("fk_" + table.m_strName + "_" + column.Name) + " REFERENCES " + strRef + " (" +
                  QuoteIdent(column.RefColumn) + ")";
    }
    column.SQL = "(PostgreSQL) " + strSQL;
    if (!Run(strSQL, CString()))
        return 0;
    if (!column.Comment.IsEmpty()) {
        CString strComment;
        strComment.Format("COMMENT ON COLUMN %s.\"%s\" IS '%s'", strTable, IdentBody(column.Name), Lit(column.Comment));
        PgResult ignored = Exec(strComment);
    }
    m_strMessage.Format("Column %s Successfully Created", column.Name);
    return 1;
}

// A changed type, length or precision is carried out with ALTER COLUMN ...
// TYPE (servers from 8.0 on) before the default that belongs to the new
// type is set; older servers cannot, and the change is refused before
// anything else is done rather than passed over.
int CDBOBJ::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition)
{
    if (!SelectDB(table.m_strDatabase))
        return 0;
    const bool bSchemas = HasSchemas();
    ResolveSchema(table.m_strSchema);
    const CString strSchema = bSchemas ? table.m_strSchema : CString();
    const CString strTable = QualifiedName(strSchema, table.m_strName);

    DBTableColumnInfo current;
    current.Database = table.m_strDatabase;
    current.Schema = table.m_strSchema;
    current.Table = table.m_strName;
    current.Name = pszColumn;
    if (!GetColumnInfo(current))
        return 0;

    const bool bTypeChanged = current.TypeCode != newColumn.TypeCode || current.Length != newColumn.Length ||
                              current.Decimals != newColumn.Decimals;
    if (bTypeChanged && LiveServerVersion() < 80000) {
        Refuse("PostgreSQL doesn't support changing type, length or decimal attributes.\n"
               "To change these properties you must drop and recreate the column.");
        return 0;
    }

    newColumn.SQL.Empty();
    auto step = [&](const CString& strSQL) {
        AppendStatement(newColumn.SQL, strSQL);
        return Run(strSQL, CString()) != 0;
    };
    CString strSQL;
    const CString strName = IdentBody(newColumn.Name);

    if (current.Name != newColumn.Name) {
        strSQL.Format("ALTER TABLE %s RENAME COLUMN \"%s\" TO \"%s\"", strTable, IdentBody(current.Name), strName);
        if (!step(strSQL))
            return 0;
    }
    const bool bDefaultChanged = current.Default != newColumn.Default;
    if (bDefaultChanged) {
        strSQL.Format("ALTER TABLE %s ALTER COLUMN \"%s\" DROP DEFAULT", strTable, strName);
        if (!step(strSQL))
            return 0;
    }
    if (bTypeChanged) {
        strSQL.Format("ALTER TABLE %s ALTER COLUMN \"%s\" TYPE %s", strTable, strName, SizedType(newColumn));
        if (!step(strSQL))
            return 0;
    }
    if (bDefaultChanged && !newColumn.Default.IsEmpty()) {
        // DefaultClause gives " DEFAULT value"; SET takes the value alone.
        strSQL.Format("ALTER TABLE %s ALTER COLUMN \"%s\" SET%s", strTable, strName,
                      DefaultClause(newColumn.Default, TypeFlags(newColumn.TypeCode)));
        if (!step(strSQL))
            return 0;
    }
    if ((current.Attributes & DBCOL_NOT_NULL) != (newColumn.Attributes & DBCOL_NOT_NULL)) {
        const bool bNotNull = (newColumn.Attributes & DBCOL_NOT_NULL) != 0;
        if (bSchemas)
            strSQL.Format("ALTER TABLE %s ALTER COLUMN \"%s\" %s NOT NULL", strTable, strName, bNotNull ? "SET" : "DROP");
        else
            strSQL.Format("UPDATE \"pg_attribute\" SET attnotnull = '%s' WHERE attrelid = (SELECT oid FROM pg_class "
                          "WHERE relname = '%s') AND attname = '%s'",
                          bNotNull ? "t" : "f", Lit(table.m_strName), Lit(newColumn.Name));
        if (!step(strSQL))
            return 0;
    }
    if (current.Comment != newColumn.Comment) {
        strSQL.Format("COMMENT ON COLUMN %s.\"%s\" IS '%s'", strTable, strName, Lit(newColumn.Comment));
        AppendStatement(newColumn.SQL, strSQL);
        PgResult ignored = Exec(strSQL);
    }

    // The column's check is the constraint CK_table_column; one that is
    // there already is replaced, so that a second save does not fail on
    // the name.
    DBTableCheckInfo check;
    check.Database = table.m_strDatabase;
    check.Schema = table.m_strSchema;
    check.Table = table.m_strName;
    check.Name.Format("CK_%s_%s", table.m_strName, newColumn.Name);
    CString strExisting;
    bool bExists = false;
    if (bSchemas && LiveServerVersion() >= 80000) {
        strSQL.Format("SELECT pg_get_expr(conbin, conrelid) FROM pg_constraint WHERE conname = '%s' "
                      "AND conrelid = '%s'::regclass",
                      Lit(check.Name), Lit(strTable));
        PgResult existing = Select(strSQL);
        bExists = Rows(existing) > 0;
        strExisting = bExists ? CString(Value(existing, 0, 0)) : CString();
    }
    if (BareExpression(strExisting) != BareExpression(newColumn.Check)) {
        if (bExists) {
            strSQL.Format("ALTER TABLE %s DROP CONSTRAINT \"%s\"", strTable, IdentBody(check.Name));
            if (!step(strSQL))
                return 0;
        }
        if (!newColumn.Check.IsEmpty()) {
            check.Expression = newColumn.Check;
            if (!CreateCheckConstraint(check))
                return 0;
            AppendStatement(newColumn.SQL, check.SQL.Mid(13));
        }
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::CreateCheckConstraint(DBTableCheckInfo& check)
{
    const CString strSQL = GetDDLInfo(check);
    if (!SelectDB(check.Database))
        return 0;
    return RunRecorded(check.SQL, strSQL, "CHECK CONSTRAINT %s created successfully", check.Name);
}

int CDBOBJ::DropCheckConstraint(DBTableCheckInfo& check)
{
    if (!SelectDB(check.Database))
        return 0;
    ResolveSchema(check.Schema);
    CString strSQL;
    strSQL.Format("ALTER TABLE %s DROP CONSTRAINT \"%s\" RESTRICT", SchemaQualified(check.Schema, check.Table),
                  IdentBody(check.Name));
    return RunRecorded(check.SQL, strSQL, "CHECK CONSTRAINT %s dropped successfully", check.Name);
}

int CDBOBJ::CreateIndex(CDBIndexDef& index)
{
    const CString strSQL = GetDDLInfo(index);
    if (!SelectDB(index.m_strDatabase))
        return 0;
    if (strSQL.IsEmpty()) {
        Refuse("Columns empty. Index not created.");
        return 0;
    }
    return RunRecorded(index.m_strSQL, strSQL, "Index %s Created Successfully.", index.m_strName);
}
