// Every object kind an engine's capability bits offer, made, found where the
// program lists it, used, changed where the interface can change it, and
// dropped, through CSQLDB: columns and tables, indexes, foreign keys, checks,
// views, sequences, functions, triggers, schemas, domains, user types,
// languages, users, groups and databases. A kind whose bit is clear is not
// offered by the program, so its test does not run on that engine.
#include "Conformance.h"

using namespace conformance;

namespace {

// The test goes on only where the engine offers the object kind.
#define REQUIRE_KIND(kind, what)                                                                                       \
    if (!Offers(kind))                                                                                                 \
    GTEST_SKIP() << m_engine->Name() << " offers no " what

class ObjectKinds : public Conformance {
protected:
    // The name of an object: the engine's hostile name with the kind's word,
    // or the plain name where the engine's names cannot hold one.
    std::string Named(const char* pszPlain, const char* pszKind)
    {
        const std::string hostile = m_engine->HostileTableName();
        return hostile.empty() ? pszPlain : hostile + " " + pszKind;
    }

    CDBDatabase ReadDatabase(unsigned nFlags)
    {
        CDBDatabase database;
        EXPECT_EQ(1, m_db.GetDatabaseInfo(database, m_engine->Database(), nFlags)) << m_db.GetErrorMessage().GetString();
        return database;
    }

    std::vector<std::string> ColumnNames(const CString& strTable)
    {
        const CDBTableDef table = ReadTable(strTable, DBTABLE_FILL_COLUMNS);
        return NamesOf(table.m_pFields, table.GetFieldCount());
    }

    long RowCount(const CString& strTable)
    {
        CDBRecordSet cursor(&m_db);
        if (!OpenCursor(cursor, strTable)) {
            ADD_FAILURE() << cursor.GetLastMessage().GetString();
            return -1;
        }
        long nRows = 0;
        for (int ok = cursor.MoveFirst(); ok && !cursor.IsEOF() && nRows < cursor.GetRecordCount(); ok = cursor.MoveNext())
            nRows += cursor.IsDeleted() ? 0 : 1;
        return nRows;
    }

};

TEST_P(ObjectKinds, ColumnsAreAddedChangedAndDroppedAndTheTableRenamedAndEmptied)
{
    const CString strTable = CreateItems();
    Insert(strTable, {1, "one", "1.00", "2024-01-01"});
    Insert(strTable, {2, "two", "2.00", "2024-01-02"});
    CDBTableDef table;
    table.m_strDatabase = m_engine->Database();
    table.m_strName = strTable;

    ASSERT_TRUE(Has(DBFEAT_ADD_COLUMN));
    DBTableColumnInfo note = Column("NOTE", ColumnKind::Text, 20);
    note.Table = strTable;
    note.Attributes = 0;
    ASSERT_EQ(1, m_db.CreateColumn(table, note, "")) << m_db.GetErrorMessage().GetString();
    {
        const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_COLUMNS);
        ASSERT_EQ(5, read.GetFieldCount());
        EXPECT_STREQ("NOTE", read.m_pFields[4].Name.GetString()) << "a new column goes at the end";
        EXPECT_EQ(m_engine->TypeCode(ColumnKind::Text), read.m_pFields[4].TypeCode);
        EXPECT_EQ(20, read.m_pFields[4].Length);
    }
    EXPECT_EQ(0, m_db.CreateColumn(table, note, "")) << "a second column of the same name";
    EXPECT_NE(DBERROR_NONE, LastError().Category);

    if (Has(DBFEAT_RENAME_COLUMN)) {
        DBTableColumnInfo remark = note;
        remark.Name = "REMARK";
        remark.Length = 30;
        ASSERT_EQ(1, m_db.UpdateColumn(table, "NOTE", remark, "")) << m_db.GetErrorMessage().GetString();
        const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_COLUMNS);
        ASSERT_EQ(5, read.GetFieldCount());
        EXPECT_STREQ("REMARK", read.m_pFields[4].Name.GetString());
        EXPECT_EQ(30, read.m_pFields[4].Length);
        note = remark;
    }
    DBTableColumnInfo drop;
    drop.Database = m_engine->Database();
    drop.Table = strTable;
    drop.Name = note.Name;
    ASSERT_EQ(1, m_db.DropColumn(drop)) << m_db.GetErrorMessage().GetString();
    EXPECT_FALSE(Contains(ColumnNames(strTable), note.Name.GetString()));
    // Dropping it again changes nothing: the servers refuse, a DBF file has
    // no field of that name to drop.
    if (!m_db.DropColumn(drop)) {
        EXPECT_NE(DBERROR_NONE, LastError().Category);
    }
    EXPECT_EQ(4, int(ColumnNames(strTable).size()));
    EXPECT_EQ(2, RowCount(strTable)) << "the rows outlive the column";

    CString strRenamed = strTable;
    if (Has(DBFEAT_RENAME_TABLE)) {
        DBTableInfo info;
        info.Database = m_engine->Database();
        info.Name = strTable;
        ASSERT_EQ(1, m_db.RenameTable(info, "renamed")) << m_db.GetErrorMessage().GetString();
        const std::vector<std::string> names = TableNames();
        EXPECT_FALSE(Contains(names, strTable.GetString()));
        // Tables that are files are listed by file name.
        const auto found = std::find_if(names.begin(), names.end(), [](const std::string& name) {
            return name == "renamed" || name.rfind("renamed.", 0) == 0;
        });
        ASSERT_NE(names.end(), found);
        strRenamed = found->c_str();
        EXPECT_EQ(2, RowCount(strRenamed));
    }

    DBTableInfo empty;
    empty.Database = m_engine->Database();
    empty.Name = strRenamed;
    // Without the flag the table keeps its rows, whatever the engine answers.
    m_db.UpdateTable(empty);
    EXPECT_EQ(2, RowCount(strRenamed)) << "emptied without being asked to";
    empty.Flags = DBTABLE_EMPTY_ROWS;
    if (m_engine->DeleteMarksRows()) {
        // Emptying a file of marked rows would be packing it, which the engine refuses.
        EXPECT_EQ(0, m_db.UpdateTable(empty));
        EXPECT_NE(DBERROR_NONE, LastError().Category);
        EXPECT_EQ(2, RowCount(strRenamed));
    } else {
        ASSERT_EQ(1, m_db.UpdateTable(empty)) << m_db.GetErrorMessage().GetString();
        EXPECT_EQ(0, RowCount(strRenamed));
    }
    EXPECT_EQ(4, int(ColumnNames(strRenamed).size())) << "emptied, not dropped";
}

// Requests no engine can carry out are refused as statement errors, whether
// the driver sees it itself or the server says so.
// The definition a driver gives of a table (its DDL view, a change of the
// table's record) rebuilds it as it was.
TEST_P(ObjectKinds, ATablesDefinitionRebuildsItAndAChangedRecordRenamesIt)
{
    const CString strTable = CreateItems(Named("items", "table").c_str());
    Insert(strTable, {1, "kept", "1.00", "2024-01-01"});
    CDBTableDef before = ReadTable(strTable, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES);

    CDBTableDef after = before;
    after.m_strName = "changed";
    ASSERT_EQ(1, m_db.UpdateTable(before, after)) << m_db.GetErrorMessage().GetString();
    std::vector<std::string> names = TableNames();
    EXPECT_FALSE(Contains(names, strTable.GetString()));
    const auto found = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name == "changed" || name.rfind("changed.", 0) == 0;
    });
    ASSERT_NE(names.end(), found);
    const CString strChanged = found->c_str();
    EXPECT_EQ(1, RowCount(strChanged)) << "renamed with its rows";

    CDBTableDef changed = ReadTable(strChanged, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES);
    const CString strDefinition = m_db.GetDDLInfo(changed);
    if (strDefinition.IsEmpty())
        GTEST_SKIP() << m_engine->Name() << " gives no definitions as statements";
    DBTableInfo drop;
    drop.Database = m_engine->Database();
    drop.Name = strChanged;
    ASSERT_EQ(1, m_db.DropTable(drop)) << m_db.GetErrorMessage().GetString();
    ASSERT_TRUE(Run(strDefinition.GetString())) << strDefinition.GetString() << "\n" << m_db.GetErrorMessage().GetString();
    const CDBTableDef rebuilt = ReadTable(strChanged, DBTABLE_FILL_COLUMNS);
    ASSERT_EQ(changed.GetFieldCount(), rebuilt.GetFieldCount());
    for (int i = 0; i < rebuilt.GetFieldCount(); ++i) {
        SCOPED_TRACE(rebuilt.m_pFields[i].Name.GetString());
        EXPECT_EQ(changed.m_pFields[i].Name, rebuilt.m_pFields[i].Name);
        EXPECT_EQ(changed.m_pFields[i].TypeCode, rebuilt.m_pFields[i].TypeCode);
        EXPECT_EQ(changed.m_pFields[i].TypeText, rebuilt.m_pFields[i].TypeText);
        EXPECT_EQ(changed.m_pFields[i].Attributes & (DBCOL_PRIMARY_KEY | DBCOL_NOT_NULL),
                  rebuilt.m_pFields[i].Attributes & (DBCOL_PRIMARY_KEY | DBCOL_NOT_NULL));
    }
    EXPECT_EQ(1, InsertKeyAndName(strChanged, 1, "again")) << m_db.GetErrorMessage().GetString();
}

TEST_P(ObjectKinds, RequestsWithoutWhatTheyNeedAreStatementErrors)
{
    const CString strTable = CreateItems();
    CDBTableDef noColumns;
    noColumns.m_strDatabase = m_engine->Database();
    noColumns.m_strName = "no_columns";
    EXPECT_EQ(0, m_db.CreateTable(noColumns));
    EXPECT_EQ(DBERROR_STATEMENT, LastError().Category);

    CDBTableDef table;
    table.m_strDatabase = m_engine->Database();
    table.m_strName = strTable;
    DBTableColumnInfo unknownType = Column("ODD", ColumnKind::Text, 10);
    unknownType.Table = strTable;
    unknownType.TypeCode = 999;
    unknownType.Attributes = 0;
    if (m_db.CreateColumn(table, unknownType, "")) {
        // An engine that writes unknown codes as its default type.
        EXPECT_TRUE(Contains(ColumnNames(strTable), "ODD"));
    } else {
        EXPECT_EQ(DBERROR_STATEMENT, LastError().Category);
    }

    if (Offers(DBCAP_INDEXES)) {
        CDBIndexDef index;
        index.m_strDatabase = m_engine->Database();
        index.m_strTable = strTable;
        index.m_strName = "no_columns";
        EXPECT_EQ(0, m_db.CreateIndex(index));
        EXPECT_EQ(DBERROR_STATEMENT, LastError().Category);
    }
}

TEST_P(ObjectKinds, AUniqueIndexIsListedRefusesDuplicatesAndIsDropped)
{
    REQUIRE_KIND(DBCAP_INDEXES, "indexes");
    const CString strTable = CreateItems();
    ASSERT_EQ(1, InsertKeyAndName(strTable, 1, "same")) << m_db.GetErrorMessage().GetString();

    CDBIndexDef index;
    index.m_strDatabase = m_engine->Database();
    index.m_strTable = strTable;
    const std::string indexName = Named("by_name", "index");
    index.m_strName = indexName.c_str();
    index.m_bUnique = 1;
    index.SetFields(1);
    index.m_pFields[0].Name = "NAME";
    ASSERT_EQ(1, m_db.CreateIndex(index)) << m_db.GetErrorMessage().GetString();
    {
        const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_INDEXES);
        EXPECT_TRUE(Contains(NamesOf(read.m_pIndexes, read.GetIndexCount()), indexName));
    }
    EXPECT_EQ(0, InsertKeyAndName(strTable, 2, "same"));
    ExpectLastError(m_engine->ViolationError(Violation::DuplicateKey));
    EXPECT_EQ(0, m_db.CreateIndex(index)) << "the name is taken";
    ExpectStatementError();

    DBTableIndexInfo drop;
    drop.Database = m_engine->Database();
    drop.Table = strTable;
    drop.Name = index.m_strName;
    ASSERT_EQ(1, m_db.DropIndex(drop)) << m_db.GetErrorMessage().GetString();
    const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_INDEXES);
    EXPECT_FALSE(Contains(NamesOf(read.m_pIndexes, read.GetIndexCount()), indexName));
    EXPECT_EQ(1, InsertKeyAndName(strTable, 2, "same")) << m_db.GetErrorMessage().GetString();
}

TEST_P(ObjectKinds, AForeignKeyIsReadBackRefusesAnOrphanAndIsDropped)
{
    REQUIRE_KIND(DBCAP_FOREIGN_KEYS, "foreign keys");
    const CString strParents = CreateItems("parents");
    const CString strChildren = CreateItems("children");
    ASSERT_EQ(1, InsertKeyAndName(strParents, 1, "parent")) << m_db.GetErrorMessage().GetString();

    CDBRelationDef relation;
    relation.m_strDatabase = m_engine->Database();
    relation.m_strFKTable = strChildren;
    relation.m_strPKTable = strParents;
    const std::string keyName = Named("child_parent", "key");
    relation.m_strName = keyName.c_str();
    relation.m_nDeleteAction = 2;  // cascade
    relation.SetFields(1);
    relation.m_pFields[0].FKColumn = "ID";
    relation.m_pFields[0].PKColumn = "ID";
    ASSERT_EQ(1, m_db.CreateForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    {
        const CDBTableDef read = ReadTable(strChildren, DBTABLE_FILL_FOREIGN_KEYS);
        EXPECT_TRUE(Contains(NamesOf(read.m_pFKeys, read.GetFKeyCount()), keyName));
    }
    CDBRelationDef read;
    read.m_strDatabase = m_engine->Database();
    read.m_strFKTable = strChildren;
    read.m_strName = keyName.c_str();
    ASSERT_EQ(1, m_db.GetForeignKey(read)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(2, read.m_nDeleteAction);
    EXPECT_EQ(CString(strParents), read.m_strPKTable);
    ASSERT_EQ(1, read.GetFieldCount());
    EXPECT_STREQ("ID", read.m_pFields[0].FKColumn.GetString());

    ASSERT_EQ(1, InsertKeyAndName(strChildren, 1, "child")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, InsertKeyAndName(strChildren, 2, "orphan"));
    ExpectLastError(m_engine->ViolationError(Violation::ForeignKey));

    ASSERT_EQ(1, m_db.DropForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    const CDBTableDef after = ReadTable(strChildren, DBTABLE_FILL_FOREIGN_KEYS);
    EXPECT_FALSE(Contains(NamesOf(after.m_pFKeys, after.GetFKeyCount()), keyName));
    EXPECT_EQ(1, InsertKeyAndName(strChildren, 2, "orphan")) << m_db.GetErrorMessage().GetString();
}

TEST_P(ObjectKinds, ACheckIsListedRefusesARowAndIsDropped)
{
    REQUIRE_KIND(DBCAP_CHECKS, "check constraints");
    const CString strTable = CreateItems();
    DBTableCheckInfo check;
    check.Database = m_engine->Database();
    check.Table = strTable;
    const std::string checkName = Named("small_id", "check");
    check.Name = checkName.c_str();
    check.Expression = (Ident("ID") + " < 1000").c_str();
    ASSERT_EQ(1, m_db.CreateCheckConstraint(check)) << m_db.GetErrorMessage().GetString();
    {
        const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_CHECKS);
        EXPECT_TRUE(Contains(NamesOf(read.m_pChecks, read.GetCheckCount()), checkName));
    }
    ASSERT_EQ(1, InsertKeyAndName(strTable, 999, "fits")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, InsertKeyAndName(strTable, 1000, "too big"));
    ExpectLastError(m_engine->ViolationError(Violation::Check));

    ASSERT_EQ(1, m_db.DropCheckConstraint(check)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(1, InsertKeyAndName(strTable, 1000, "too big")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, m_db.DropCheckConstraint(check)) << "the check is gone";
    ExpectStatementError();
}

TEST_P(ObjectKinds, AViewIsListedReadAndDropped)
{
    REQUIRE_KIND(DBCAP_VIEWS, "views");
    const CString strTable = CreateItems();
    Insert(strTable, {1, "cheap", "1.00", "2024-01-01"});
    Insert(strTable, {2, "dear", "200.00", "2024-01-02"});

    DBViewInfo view;
    view.Database = m_engine->Database();
    const std::string viewName = Named("cheap", "view");
    view.Name = viewName.c_str();
    view.Definition = ("SELECT " + Ident("ID") + ", " + Ident("NAME") + " FROM " + Ident(strTable.GetString()) +
                       " WHERE " + Ident("AMOUNT") + " < 10")
                          .c_str();
    ASSERT_EQ(1, m_db.CreateView(view)) << m_db.GetErrorMessage().GetString();
    {
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_VIEWS);
        EXPECT_TRUE(Contains(NamesOf(database.m_pViews, database.GetViewsCount()), viewName));
    }
    CDBRecordSet cursor(&m_db);
    CDBQuery query;
    query.m_strDatabase = m_engine->Database();
    query.m_strTable = view.Name;
    query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
    ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(1, cursor.GetRecordCount());
    cursor.MoveFirst();
    EXPECT_EQ("cheap", Field(cursor, 1));
    EXPECT_NE(-1, m_db.GetDDLInfo(view).Find("AMOUNT")) << "the view's definition is read back";

    ASSERT_EQ(1, m_db.DropView(view)) << m_db.GetErrorMessage().GetString();
    const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_VIEWS);
    EXPECT_FALSE(Contains(NamesOf(database.m_pViews, database.GetViewsCount()), viewName));
    EXPECT_EQ(0, m_db.DropView(view));
    ExpectStatementError();
}

TEST_P(ObjectKinds, ASequenceIsListedSetAndDropped)
{
    REQUIRE_KIND(DBCAP_SEQUENCES, "sequences");
    DBSequenceInfo sequence;
    sequence.Database = m_engine->Database();
    const std::string sequenceName = Named("counter", "sequence");
    sequence.Name = sequenceName.c_str();
    sequence.Increment = 5;
    sequence.MinValue = 1;
    sequence.MaxValue = 9000000000LL;
    sequence.StartValue = 10;
    sequence.CacheSize = 1;
    ASSERT_EQ(1, m_db.CreateSequence(sequence)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, m_db.CreateSequence(sequence)) << "the name is taken";
    ExpectStatementError();

    sequence.LastValue = 5000000000LL;
    ASSERT_EQ(1, m_db.UpdateSequence(sequence)) << m_db.GetErrorMessage().GetString();
    {
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_SEQUENCES);
        const int nCount = database.GetSequencesCount();
        const auto* pFound = std::find_if(database.m_pSequences, database.m_pSequences + nCount,
                                          [&](const DBSequenceInfo& s) { return sequenceName == s.Name.GetString(); });
        ASSERT_NE(database.m_pSequences + nCount, pFound);
        EXPECT_EQ(5, pFound->Increment);
        EXPECT_EQ(9000000000LL, pFound->MaxValue);
        EXPECT_EQ(5000000000LL, pFound->LastValue) << "values past 2^31 both ways";
    }
    ASSERT_EQ(1, m_db.DropSequence(sequence)) << m_db.GetErrorMessage().GetString();
    const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_SEQUENCES);
    EXPECT_FALSE(Contains(NamesOf(database.m_pSequences, database.GetSequencesCount()), sequenceName));
}

// Where functions have bodies the function is made, called and dropped;
// where they are shared libraries a missing library is the server's refusal.
TEST_P(ObjectKinds, AFunctionIsMadeCalledAndDroppedOrRefusedWithACode)
{
    REQUIRE_KIND(DBCAP_FUNCTIONS, "functions");
    DBFunctionInfo function = m_engine->SampleFunction("conform_twice");
    function.Database = m_engine->Database();
    if (!Has(DBFEAT_EXTERNAL_FUNCTIONS)) {
        EXPECT_EQ(0, m_db.CreateFunction(function));
        ExpectStatementError();
        return;
    }
    ASSERT_EQ(1, m_db.CreateFunction(function)) << m_db.GetErrorMessage().GetString();
    {
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_FUNCTIONS);
        EXPECT_TRUE(Contains(NamesOf(database.m_pFunctions, database.GetFunctionsCount()), "conform_twice"));
    }
    EXPECT_EQ("42", Value("SELECT conform_twice(21)"));
    ASSERT_EQ(1, m_db.DropFunction(function)) << m_db.GetErrorMessage().GetString();
    EXPECT_FALSE(Run("SELECT conform_twice(21)"));
    ExpectStatementError();
}

TEST_P(ObjectKinds, ATriggerIsListedRunsOnInsertAndIsDropped)
{
    REQUIRE_KIND(DBCAP_TRIGGERS, "triggers");
    const CString strTable = CreateItems();
    const CString strAudit = CreateItems("audit");
    DBTableTriggerInfo trigger;
    trigger.Database = m_engine->Database();
    trigger.Table = strTable;
    const std::string triggerName = Named("watch", "trigger");
    trigger.Name = triggerName.c_str();
    trigger.Flags = DBTRIGGER_AFTER | DBTRIGGER_INSERT;
    std::string error;
    ASSERT_TRUE(m_engine->PrepareTrigger(m_db, strAudit.GetString(), trigger, error)) << error;
    ASSERT_EQ(1, m_db.CreateTrigger(trigger)) << m_db.GetErrorMessage().GetString();
    {
        const CDBTableDef read = ReadTable(strTable, DBTABLE_FILL_TRIGGERS);
        EXPECT_TRUE(Contains(NamesOf(read.m_pTriggers, read.GetTriggerCount()), triggerName));
    }
    ASSERT_EQ(1, InsertKeyAndName(strTable, 7, "watched")) << m_db.GetErrorMessage().GetString();
    {
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, OpenCursor(cursor, strAudit)) << cursor.GetLastMessage().GetString();
        ASSERT_EQ(1, cursor.GetRecordCount());
        cursor.MoveFirst();
        EXPECT_EQ("7", Field(cursor, 0));
        EXPECT_EQ("seen", Field(cursor, 1));
    }
    ASSERT_EQ(1, m_db.DropTrigger(trigger)) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, InsertKeyAndName(strTable, 8, "unwatched")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(1, RowCount(strAudit));
    EXPECT_EQ(0, m_db.DropTrigger(trigger));
    ExpectStatementError();
}

TEST_P(ObjectKinds, ASchemaAndADomainInItAreListedAndDropped)
{
    REQUIRE_KIND(DBCAP_SCHEMAS, "schemas");
    DBSchemaInfo schema;
    schema.Database = m_engine->Database();
    const std::string schemaName = Named("reports", "schema");
    schema.Name = schemaName.c_str();
    ASSERT_EQ(1, m_db.CreateSchema(schema)) << m_db.GetErrorMessage().GetString();
    EXPECT_TRUE(Contains(
        [&] {
            const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_SCHEMAS);
            return NamesOf(database.m_pSchemas, database.GetSchemaCount());
        }(),
        schemaName));

    if (Offers(DBCAP_DOMAINS)) {
        DBDomainInfo domain;
        domain.Database = m_engine->Database();
        domain.Schema = schema.Name;
        const std::string domainName = Named("short_text", "domain");
        domain.Name = domainName.c_str();
        domain.TypeCode = m_engine->TypeCode(ColumnKind::Text);
        domain.Length = 10;
        domain.Default = "it's";
        domain.Flags = DBDOMAIN_NOT_NULL;
        ASSERT_EQ(1, m_db.CreateDomain(domain)) << m_db.GetErrorMessage().GetString();
        {
            const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_DOMAINS);
            const int nCount = database.GetDomainCount();
            const auto* pFound = std::find_if(database.m_pDomains, database.m_pDomains + nCount,
                                              [&](const DBDomainInfo& d) { return domainName == d.Name.GetString(); });
            ASSERT_NE(database.m_pDomains + nCount, pFound);
            EXPECT_EQ(domain.TypeCode, pFound->TypeCode);
            EXPECT_EQ(10, pFound->Length);
            EXPECT_EQ(DBDOMAIN_NOT_NULL, pFound->Flags & DBDOMAIN_NOT_NULL);
        }
        EXPECT_EQ(0, m_db.DropSchema(schema)) << "a schema that holds a domain stays";
        ExpectStatementError();
        ASSERT_EQ(1, m_db.DropDomain(domain)) << m_db.GetErrorMessage().GetString();
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_DOMAINS);
        EXPECT_FALSE(Contains(NamesOf(database.m_pDomains, database.GetDomainCount()), domainName));
    }
    ASSERT_EQ(1, m_db.DropSchema(schema)) << m_db.GetErrorMessage().GetString();
    const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_SCHEMAS);
    EXPECT_FALSE(Contains(NamesOf(database.m_pSchemas, database.GetSchemaCount()), schemaName));
}

// A user type is made by a statement of the engine's own, then dropped and
// made again from the definition the driver reads back.
TEST_P(ObjectKinds, AUserTypeIsListedDroppedAndMadeAgainFromItsDefinition)
{
    REQUIRE_KIND(DBCAP_TYPES, "user types");
    const std::string typeName = Named("level", "type");
    ASSERT_TRUE(Run(m_engine->UserTypeStatement(Ident(typeName)))) << m_db.GetErrorMessage().GetString();
    auto typeNames = [&] {
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_TYPES);
        return NamesOf(database.m_pTypes, database.GetTypesCount());
    };
    EXPECT_TRUE(Contains(typeNames(), typeName));

    DBTypeInfo type;
    type.Database = m_engine->Database();
    type.Name = typeName.c_str();
    const CString strDefinition = m_db.GetDDLInfo(type);
    ASSERT_FALSE(strDefinition.IsEmpty()) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, m_db.DropType(type)) << m_db.GetErrorMessage().GetString();
    EXPECT_FALSE(Contains(typeNames(), typeName));
    EXPECT_EQ(0, m_db.DropType(type));
    ExpectStatementError();

    ASSERT_TRUE(Run(strDefinition.GetString())) << strDefinition.GetString() << ": " << m_db.GetErrorMessage().GetString();
    EXPECT_TRUE(Contains(typeNames(), typeName));
    EXPECT_EQ(strDefinition, m_db.GetDDLInfo(type));
}

TEST_P(ObjectKinds, ALanguageIsListedAndDropped)
{
    REQUIRE_KIND(DBCAP_LANGUAGES, "languages");
    DBLanguageInfo language;
    language.Name = "conform lang";
    language.Handler = m_engine->LanguageHandler().c_str();
    language.Flags = DBLANG_TRUSTED | DBLANG_PROCEDURAL;
    ASSERT_EQ(1, m_db.CreateLanguage(language)) << m_db.GetErrorMessage().GetString();
    auto languageNames = [&] {
        const CDBDatabase database = ReadDatabase(DBDATABASE_FILL_LANGUAGES);
        return NamesOf(database.m_pLanguages, database.GetLanguagesCount());
    };
    EXPECT_TRUE(Contains(languageNames(), "conform lang"));
    ASSERT_EQ(1, m_db.DropLanguage(language)) << m_db.GetErrorMessage().GetString();
    EXPECT_FALSE(Contains(languageNames(), "conform lang"));
    EXPECT_EQ(0, m_db.DropLanguage(language));
    ExpectStatementError();
}

// Users and groups belong to the whole server: their names are the test's own.
TEST_P(ObjectKinds, AUserAndAGroupAreMadeJoinedAndDropped)
{
    REQUIRE_KIND(DBCAP_USERS, "users");
    const std::string name = std::string(m_engine->Database().GetString()) + "_user";
    DBUserInfo user;
    user.Name = name.c_str();
    user.Password = "it's \"secret\" \\ $$";
    user.Host = Has(DBFEAT_USER_HOSTS) ? "localhost" : "";
    ASSERT_EQ(1, m_db.CreateUser(user)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(-1, user.SQL.Find("secret")) << "the password is never shown";
    EXPECT_NE(0, m_db.UserExist(name.c_str(), user.Host));
    EXPECT_EQ(0, m_db.CreateUser(user)) << "the name is taken";
    EXPECT_NE(DBERROR_NONE, LastError().Category);
    ASSERT_EQ(1, m_db.ChangePassword(name.c_str(), "an'other")) << m_db.GetErrorMessage().GetString();

    if (Offers(DBCAP_GROUPS)) {
        DBGroupInfo group;
        // Groups belong to the server too: the name is the test's own.
        group.Name = (Named("group", "group") + " " + name).c_str();
        ASSERT_EQ(1, m_db.CreateGroup(group)) << m_db.GetErrorMessage().GetString();
        ASSERT_EQ(1, m_db.UpdateGroup(group, name.c_str(), 1)) << m_db.GetErrorMessage().GetString();
        ASSERT_EQ(1, m_db.ListGroupUsers(group)) << m_db.GetErrorMessage().GetString();
        EXPECT_EQ(name, group.Members.GetString());
        ASSERT_EQ(1, m_db.UpdateGroup(group, name.c_str(), 0)) << m_db.GetErrorMessage().GetString();
        ASSERT_EQ(1, m_db.ListGroupUsers(group));
        EXPECT_TRUE(group.Members.IsEmpty()) << group.Members.GetString();
        ASSERT_EQ(1, m_db.DropGroup(group)) << m_db.GetErrorMessage().GetString();
        EXPECT_EQ(0, m_db.DropGroup(group));
        ExpectStatementError();
    }

    ASSERT_EQ(1, m_db.DropUser(user)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, m_db.UserExist(name.c_str(), user.Host));
}

// A server makes a database; a folder engine registers a folder under a name.
TEST_P(ObjectKinds, ADatabaseIsMadeSelectedAndDropped)
{
    REQUIRE_KIND(DBCAP_DATABASES | DBCAP_FOLDER_DATABASES, "databases");
    const std::string name = std::string(m_engine->Database().GetString()) + "_made";
    testsupport::TempDir folder;
    DBDatabaseInfo database;
    database.Name = name.c_str();
    if (Offers(DBCAP_FOLDER_DATABASES))
        database.Path = folder.path().c_str();
    ASSERT_EQ(1, m_db.CreateDB(database)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(m_engine->Database(), m_db.GetActiveDatabase()) << "the current database stays";
    EXPECT_EQ(0, m_db.CreateDB(database));
    ExpectLastError(m_engine->DuplicateDatabaseError());

    ASSERT_EQ(1, m_db.SelectDB(database.Name)) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, m_db.DropDB(database)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, m_db.SelectDB(database.Name)) << "the database is gone";
    if (Offers(DBCAP_DATABASES)) {
        // A server refuses to drop what it no longer has.
        EXPECT_EQ(0, m_db.DropDB(database)) << "dropped twice";
        EXPECT_NE(DBERROR_NONE, LastError().Category);
    }
    ASSERT_EQ(1, m_db.SelectDB(m_engine->Database())) << m_db.GetErrorMessage().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ObjectKinds, ::testing::ValuesIn(EngineNames()), EngineParamName);

} // namespace
