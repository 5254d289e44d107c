// What every driver does alike, run through CSQLDB and CDBRecordSet against
// each engine: connecting and the codes of its errors, tables made, listed
// and dropped, rows written and read back with hostile values, cursor moves,
// edits of the current row with and without a key (and of a row gone since
// it was read), transactions as this and another connection see them, dumps
// of a table and of a whole database that reload, and a server lost between
// statements and inside a transaction. The other object kinds are
// ObjectKindTest's, the type tables TypeTableTest's.
#include "Conformance.h"

using namespace conformance;

namespace {

TEST_P(Conformance, ARefusedLoginIsAConnectionErrorWithTheEngineCode)
{
    CSQLDB refused;
    refused.SetLoginInfo(m_engine->RefusedLogin());
    ASSERT_EQ(0, refused.Connect());
    DBErrorInfo error;
    ASSERT_EQ(1, refused.GetErrorInfo(error));
    ExpectError(error, m_engine->RefusedLoginError());
    EXPECT_EQ(refused.GetErrorMessage(), error.Message);
    const SERVERID login = refused.GetLoginInfo();
    if (!login.Password.IsEmpty()) {
        EXPECT_EQ(-1, error.Message.Find(login.Password)) << "the password never shows";
    }
    EXPECT_EQ(0, refused.IsConnected());
}

// The account of the test's own login, with a password not its own: refused
// as a connection error whose message never shows what was typed.
TEST_P(Conformance, AWrongPasswordIsRefusedWithoutShowingIt)
{
    SERVERID login = m_engine->Login();
    if (login.User.IsEmpty())
        GTEST_SKIP() << m_engine->Name() << " has no accounts";
    login.Password = "Wr0ng-Secret-4711";
    CSQLDB refused;
    refused.SetLoginInfo(login);
    ASSERT_EQ(0, refused.Connect());
    DBErrorInfo error;
    ASSERT_EQ(1, refused.GetErrorInfo(error));
    EXPECT_EQ(DBERROR_CONNECTION, error.Category) << error.Message.GetString();
    EXPECT_EQ(-1, error.Message.Find("Wr0ng-Secret-4711")) << error.Message.GetString();
    EXPECT_EQ(-1, refused.GetErrorMessage().Find("Wr0ng-Secret-4711"));
    EXPECT_EQ(0, refused.IsConnected());
}

// A result still held when the connection closes stays safe to read and to
// free (an engine keeps its rows or gives none, never part of them or freed
// memory), and the connection opens again.
TEST_P(Conformance, AResultHeldOverACloseIsSafeToReadAndTheConnectionOpensAgain)
{
    const CString strTable = CreateItems();
    Insert(strTable, {1, "one", "1.00", "2024-01-01"});
    Insert(strTable, {2, "two", "2.00", "2024-01-02"});
    CDBQuery query;
    query.m_strDatabase = m_engine->Database();
    query.m_strTable = strTable;
    query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
    ASSERT_EQ(1, m_db.Query(query)) << m_db.GetErrorMessage().GetString();
    ASSERT_NE(nullptr, query.m_pResult);

    m_db.Close();
    EXPECT_EQ(0, m_db.IsConnected());
    ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
    const unsigned long nRows = m_db.NumRows(query.m_pResult);
    EXPECT_TRUE(nRows == 0 || nRows == 2) << nRows;
    CDBRSetRow row;
    unsigned long nFetched = 0;
    while (nFetched <= 2 && m_db.FetchRow(query.m_pResult, row))
        ++nFetched;
    EXPECT_EQ(nRows, nFetched);
    m_db.FreeResult(query.m_pResult);

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(2, cursor.GetRecordCount());
}

TEST_P(Conformance, AFailedQueryKeepsItsCodeUntilAnOperationSucceeds)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(0, OpenCursor(cursor, "no_such_table"));
    DBErrorInfo error;
    ASSERT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
    ExpectError(error, m_engine->MissingTableError());
    EXPECT_EQ(cursor.GetLastMessage(), error.Message);
    if (error.Category == DBERROR_STATEMENT) {
        EXPECT_NE(-1, error.Statement.Find("no_such_table")) << error.Statement.GetString();
    }

    DBErrorInfo server;
    ASSERT_EQ(1, m_db.GetErrorInfo(server));
    EXPECT_EQ(error.SqlState, server.SqlState);
    EXPECT_EQ(error.Number, server.Number);

    const CString strTable = CreateItems();
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(0, cursor.GetLastErrorInfo(error));
    EXPECT_EQ(DBERROR_NONE, error.Category);
    EXPECT_EQ(0, m_db.GetErrorInfo(server));
}

TEST_P(Conformance, ATableIsMadeListedAndDropped)
{
    const CString strTable = CreateItems("made_here");
    std::vector<std::string> names = TableNames();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), std::string(strTable.GetString())));

    DBTableInfo table;
    table.Database = m_engine->Database();
    table.Name = strTable;
    ASSERT_EQ(1, m_db.DropTable(table)) << m_db.GetErrorMessage().GetString();
    names = TableNames();
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), std::string(strTable.GetString())));

    // Dropping it again is refused, with a code.
    EXPECT_EQ(0, m_db.DropTable(table));
    DBErrorInfo error;
    EXPECT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_NE(DBERROR_NONE, error.Category);
}

TEST_P(Conformance, HostileValuesComeBackAsWrittenAndTheCursorMovesOverThem)
{
    const CString strTable = CreateItems();
    const std::vector<std::string> texts = m_engine->HostileTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        Insert(strTable, {int(i + 1), texts[i], std::to_string(i) + ".25", "2024-03-0" + std::to_string(i % 9 + 1)});

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(long(texts.size()), cursor.GetRecordCount());
    ASSERT_EQ(4, cursor.GetFieldCount());
    EXPECT_STREQ("ID", cursor.GetFieldName(0).GetString());
    EXPECT_STREQ("BORN", cursor.GetFieldName(3).GetString());
    EXPECT_TRUE(cursor.FieldIsDate(3));
    EXPECT_TRUE(cursor.FieldIsNumber(2));

    ASSERT_EQ(1, cursor.MoveFirst());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(std::to_string(i + 1), Field(cursor, 0));
        EXPECT_EQ(texts[i], Field(cursor, 1));
        EXPECT_EQ(std::to_string(i) + ".25", Field(cursor, 2));
        EXPECT_EQ("2024-03-0" + std::to_string(i % 9 + 1), Field(cursor, 3));
        EXPECT_EQ(int(i), cursor.GetCurrentPosition());
        cursor.MoveNext();
    }
    EXPECT_TRUE(cursor.IsEOF());
    EXPECT_EQ(int(texts.size()) - 1, cursor.GetCurrentPosition()) << "past the end the cursor stays on the last row";

    ASSERT_EQ(1, cursor.MoveLast());
    EXPECT_EQ(texts.back(), Field(cursor, 1));
    ASSERT_EQ(1, cursor.MovePrev());
    EXPECT_EQ(texts[texts.size() - 2], Field(cursor, 1));
    ASSERT_EQ(1, cursor.Move(1));
    EXPECT_EQ(texts[1], Field(cursor, 1));
    cursor.MoveFirst();
    cursor.MovePrev();
    EXPECT_EQ(0, cursor.GetCurrentPosition()) << "before the start the cursor stays on the first row";
    EXPECT_EQ(texts[0], Field(cursor, 1));
}

TEST_P(Conformance, TheCurrentRowIsUpdatedAndDeleted)
{
    const CString strTable = CreateItems();
    Insert(strTable, {1, "first", "1.00", "2024-01-01"});
    Insert(strTable, {2, "second", "2.00", "2024-01-02"});
    Insert(strTable, {3, "third", "3.00", "2024-01-03"});

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    cursor.MoveFirst();
    cursor.MoveNext();
    DBRSetRowInfo change = NameChange("it's \"changed\"");
    ASSERT_EQ(1, cursor.Update(change)) << cursor.GetLastMessage().GetString();
    cursor.MoveNext();
    ASSERT_EQ(1, cursor.Delete()) << cursor.GetLastMessage().GetString();

    CDBRecordSet reread(&m_db);
    ASSERT_EQ(1, OpenCursor(reread, strTable)) << reread.GetLastMessage().GetString();
    if (m_engine->DeleteMarksRows()) {
        ASSERT_EQ(3, reread.GetRecordCount());
        reread.MoveLast();
        EXPECT_TRUE(reread.IsDeleted());
        EXPECT_EQ("third", Field(reread, 1));
    } else {
        ASSERT_EQ(2, reread.GetRecordCount()) << (HasKeys() ? "by its key" : "by its record");
    }
    reread.MoveFirst();
    EXPECT_FALSE(reread.IsDeleted());
    EXPECT_EQ("first", Field(reread, 1));
    reread.MoveNext();
    EXPECT_EQ("2", Field(reread, 0));
    EXPECT_EQ("it's \"changed\"", Field(reread, 1));
}

// A table-mode query pages through the table by its row limit and offset,
// where the engine has them; Refresh shows a row added since the cursor
// opened, whether it reads the open result again or runs the query again.
TEST_P(Conformance, TheCursorPagesByLimitAndOffsetAndRefreshShowsNewRows)
{
    const CString strTable = CreateItems();
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(1, InsertKeyAndName(strTable, i, ("row " + std::to_string(i)).c_str()));

    if (Has(DBFEAT_ROW_LIMIT) && Has(DBFEAT_ROW_OFFSET)) {
        CDBRecordSet page(&m_db);
        ASSERT_EQ(1, OpenCursor(page, strTable, 2, 1)) << page.GetLastMessage().GetString();
        ASSERT_EQ(2, page.GetRecordCount());
        page.MoveFirst();
        EXPECT_EQ("row 2", Field(page, 1));
        page.MoveNext();
        EXPECT_EQ("row 3", Field(page, 1));
    }

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(5, cursor.GetRecordCount());
    ASSERT_EQ(1, InsertKeyAndName(strTable, 6, "row 6")) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, cursor.Refresh()) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(6, cursor.GetRecordCount());
    cursor.MoveLast();
    EXPECT_EQ("row 6", Field(cursor, 1));
}

// Without a key the driver finds the current row by all its values, and of
// two rows alike it changes one.
TEST_P(Conformance, OneOfTwoRowsAlikeIsUpdatedAndDeletedInATableWithoutAKey)
{
    const CString strTable = CreateItems("no_key", false);
    Insert(strTable, {1, "twin", "1.00", "2024-01-01"});
    Insert(strTable, {1, "twin", "1.00", "2024-01-01"});
    Insert(strTable, {2, "other", "2.00", "2024-01-02"});
    ASSERT_EQ(1, InsertKeyAndName(strTable, 3, "nulls")) << m_db.GetErrorMessage().GetString();

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(4, cursor.GetRecordCount());
    // The row of NULLs is found by them.
    ASSERT_EQ(1, cursor.MoveLast());
    ASSERT_EQ("nulls", Field(cursor, 1));
    ASSERT_EQ(1, cursor.Delete()) << cursor.GetLastMessage().GetString();
    cursor.MoveFirst();
    DBRSetRowInfo change = NameChange("it's `one` \\ $$");
    ASSERT_EQ(1, cursor.Update(change)) << cursor.GetLastMessage().GetString();
    cursor.MoveNext();
    ASSERT_EQ(1, cursor.Delete()) << cursor.GetLastMessage().GetString();

    CDBRecordSet reread(&m_db);
    ASSERT_EQ(1, OpenCursor(reread, strTable)) << reread.GetLastMessage().GetString();
    std::vector<std::string> names;
    for (long i = 0; i < reread.GetRecordCount(); ++i) {
        i ? reread.MoveNext() : reread.MoveFirst();
        if (!reread.IsDeleted())
            names.push_back(Field(reread, 1));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"it's `one` \\ $$", "other"}), names);
}

// A row another connection changed or deleted since the cursor read it is
// not found again: the edit fails and changes nothing.
TEST_P(Conformance, AnEditOfARowGoneSinceItWasReadFailsAndChangesNothing)
{
    if (m_engine->DeleteMarksRows())
        GTEST_SKIP() << m_engine->Name() << " finds a row by its place, which stays";
    for (bool bKeyed : {true, false}) {
        SCOPED_TRACE(bKeyed ? "with a key" : "without a key");
        const CString strTable = CreateItems(bKeyed ? "keyed" : "keyless", bKeyed);
        Insert(strTable, {1, "first", "1.00", "2024-01-01"});
        Insert(strTable, {2, "second", "2.00", "2024-01-02"});
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
        cursor.MoveFirst();

        CSQLDB other;
        other.SetLoginInfo(m_engine->Login());
        ASSERT_EQ(1, other.Connect()) << other.GetErrorMessage().GetString();
        CDBRSetRow gone;
        gone.m_strDatabase = m_engine->Database();
        gone.m_strTable = strTable;
        gone.SetFields(4);
        const char* names[] = {"ID", "NAME", "AMOUNT", "BORN"};
        const char* values[] = {"1", "first", "1.00", "2024-01-01"};
        for (int i = 0; i < 4; ++i) {
            gone.m_pFields[i].Name = names[i];
            gone.m_pFields[i].Value = values[i];
            gone.m_pFields[i].Flags = bKeyed && i == 0 ? DBFIELD_PRIMARY_KEY : 0;
        }
        ASSERT_EQ(1, other.DropRow(gone)) << other.GetErrorMessage().GetString();
        other.Close();

        DBRSetRowInfo change = NameChange("ghost");
        EXPECT_EQ(0, cursor.Update(change));
        DBErrorInfo error;
        EXPECT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
        EXPECT_EQ(DBERROR_STATEMENT, error.Category) << error.Message.GetString();
        EXPECT_EQ(0, cursor.Delete());
        EXPECT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
        EXPECT_EQ(DBERROR_STATEMENT, error.Category) << error.Message.GetString();

        CDBRecordSet reread(&m_db);
        ASSERT_EQ(1, OpenCursor(reread, strTable)) << reread.GetLastMessage().GetString();
        ASSERT_EQ(1, reread.GetRecordCount());
        reread.MoveFirst();
        EXPECT_EQ("second", Field(reread, 1));
    }
}

TEST_P(Conformance, ADuplicateKeyIsAStatementErrorWithTheEngineCode)
{
    if (!HasKeys())
        GTEST_SKIP() << m_engine->Name() << " tables have no keys";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "first", "1.00", "2024-01-01"});
    ASSERT_EQ(0, InsertKeyAndName(strTable, 1, "again"));
    const DBErrorInfo error = LastError();
    ExpectError(error, m_engine->ViolationError(Violation::DuplicateKey));
    EXPECT_NE(-1, error.Statement.Find("again")) << error.Statement.GetString();
}

TEST_P(Conformance, ARolledBackTransactionLeavesNoRow)
{
    if (!Has(DBFEAT_TRANSACTIONS))
        GTEST_SKIP() << m_engine->Name() << " has no transactions";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "kept", "1.00", "2024-01-01"});
    m_db.Begin();
    Insert(strTable, {2, "rolled back", "2.00", "2024-01-02"});
    m_db.RollBack();
    m_db.Begin();
    Insert(strTable, {3, "committed", "3.00", "2024-01-03"});
    m_db.Commit();
    DBErrorInfo error;
    EXPECT_EQ(0, m_db.GetErrorInfo(error)) << error.Message.GetString();

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(2, cursor.GetRecordCount());
    cursor.MoveLast();
    EXPECT_EQ("committed", Field(cursor, 1));
}

// What a transaction writes is seen by another connection once it is
// committed, not before; a rolled-back change of a row is undone.
TEST_P(Conformance, AnotherConnectionSeesATransactionOnlyOnceItIsCommitted)
{
    if (!Has(DBFEAT_TRANSACTIONS))
        GTEST_SKIP() << m_engine->Name() << " has no transactions";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "before", "1.00", "2024-01-01"});
    CSQLDB other;
    other.SetLoginInfo(m_engine->Login());
    ASSERT_EQ(1, other.Connect()) << other.GetErrorMessage().GetString();
    auto countSeenByOther = [&] {
        CDBQuery query;
        query.m_strDatabase = m_engine->Database();
        query.m_strTable = strTable;
        query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
        CDBRecordSet cursor(&other);
        EXPECT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
        return cursor.GetRecordCount();
    };

    m_db.Begin();
    Insert(strTable, {2, "pending", "2.00", "2024-01-02"});
    EXPECT_EQ(1, countSeenByOther()) << "not yet committed";
    m_db.Commit();
    EXPECT_EQ(2, countSeenByOther());

    m_db.Begin();
    {
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
        cursor.MoveFirst();
        DBRSetRowInfo change = NameChange("rolled back");
        ASSERT_EQ(1, cursor.Update(change)) << cursor.GetLastMessage().GetString();
    }
    m_db.RollBack();
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    cursor.MoveFirst();
    EXPECT_EQ("before", Field(cursor, 1));
    other.Close();
}

TEST_P(Conformance, ADumpOfHostileNamesAndValuesReloadsAsItWas)
{
    const std::string name = m_engine->HostileTableName();
    if (name.empty())
        GTEST_SKIP() << m_engine->Name() << " has no dumps";
    const CString strTable = CreateItems(name.c_str());
    ASSERT_EQ(CString(name.c_str()), strTable);
    const std::vector<std::string> texts = m_engine->HostileTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        Insert(strTable, {int(i + 1), texts[i], std::to_string(i) + ".50", "2023-12-3" + std::to_string(i % 2)});

    testsupport::TempDir folder;
    const std::string path = folder.file("dump.sql");
    ASSERT_EQ(1, DumpTable(strTable, path)) << m_db.GetErrorMessage().GetString();

    DBTableInfo table;
    table.Database = m_engine->Database();
    table.Name = strTable;
    ASSERT_EQ(1, m_db.DropTable(table)) << m_db.GetErrorMessage().GetString();
    std::string error;
    ASSERT_TRUE(m_engine->Reload(path, error)) << error;

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(long(texts.size()), cursor.GetRecordCount());
    cursor.MoveFirst();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(texts[i], Field(cursor, 1));
        EXPECT_EQ(std::to_string(i) + ".50", Field(cursor, 2));
        EXPECT_EQ("2023-12-3" + std::to_string(i % 2), Field(cursor, 3));
        cursor.MoveNext();
    }
}

// A dump of the whole database carries the objects beside the tables: the
// tables' indexes and foreign keys and the views, where the engine has them,
// and a reload makes them all again.
TEST_P(Conformance, ADumpOfTheWholeDatabaseReloadsItsTablesKeysIndexesAndViews)
{
    if (m_engine->HostileTableName().empty())
        GTEST_SKIP() << m_engine->Name() << " has no dumps";
    const DWORD nCaps = m_db.GetDBEngine()->ObjectCaps;
    // Every name needs every kind of quoting the engine does.
    const std::string hostile = m_engine->HostileTableName();
    const CString strParents = CreateItems((hostile + " parents").c_str());
    const CString strChildren = CreateItems((hostile + " children").c_str());
    const std::string indexName = hostile + " index", keyName = hostile + " key";
    Insert(strParents, {1, "parent", "1.00", "2024-01-01"});
    Insert(strChildren, {1, "child", "2.00", "2024-01-02"});
    const CString strView = (hostile + " view").c_str();
    if (nCaps & DBCAP_INDEXES) {
        CDBIndexDef index;
        index.m_strDatabase = m_engine->Database();
        index.m_strTable = strChildren;
        index.m_strName = indexName.c_str();
        index.SetFields(1);
        index.m_pFields[0].Name = "NAME";
        ASSERT_EQ(1, m_db.CreateIndex(index)) << m_db.GetErrorMessage().GetString();
    }
    if (nCaps & DBCAP_FOREIGN_KEYS) {
        CDBRelationDef relation;
        relation.m_strDatabase = m_engine->Database();
        relation.m_strFKTable = strChildren;
        relation.m_strPKTable = strParents;
        relation.m_strName = keyName.c_str();
        relation.SetFields(1);
        relation.m_pFields[0].FKColumn = "ID";
        relation.m_pFields[0].PKColumn = "ID";
        ASSERT_EQ(1, m_db.CreateForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    }
    if (nCaps & DBCAP_VIEWS) {
        DBViewInfo view;
        view.Database = m_engine->Database();
        view.Name = strView;
        view.Definition = ("SELECT " + Ident("NAME") + " FROM " + Ident(strChildren.GetString())).c_str();
        ASSERT_EQ(1, m_db.CreateView(view)) << m_db.GetErrorMessage().GetString();
    }

    const CString strAudit = CreateItems("audit");
    const std::string triggerName = hostile + " trigger";
    if (nCaps & DBCAP_TRIGGERS) {
        DBTableTriggerInfo trigger;
        trigger.Database = m_engine->Database();
        trigger.Table = strChildren;
        trigger.Name = triggerName.c_str();
        trigger.Flags = DBTRIGGER_AFTER | DBTRIGGER_INSERT;
        std::string error;
        ASSERT_TRUE(m_engine->PrepareTrigger(m_db, strAudit.GetString(), trigger, error)) << error;
        ASSERT_EQ(1, m_db.CreateTrigger(trigger)) << m_db.GetErrorMessage().GetString();
    }
    const std::string sequenceName = hostile + " sequence";
    if (nCaps & DBCAP_SEQUENCES) {
        DBSequenceInfo sequence;
        sequence.Database = m_engine->Database();
        sequence.Name = sequenceName.c_str();
        sequence.Increment = 1;
        sequence.MinValue = 1;
        sequence.MaxValue = 1000000;
        sequence.StartValue = 1;
        sequence.CacheSize = 1;
        ASSERT_EQ(1, m_db.CreateSequence(sequence)) << m_db.GetErrorMessage().GetString();
        sequence.LastValue = 41;
        ASSERT_EQ(1, m_db.UpdateSequence(sequence)) << m_db.GetErrorMessage().GetString();
    }

    testsupport::TempDir folder;
    const std::string path = folder.file("whole.sql");
    CDBExport request;
    request.m_strDatabase = m_engine->Database();
    request.m_strFileName = path.c_str();
    request.m_nOptions = DBDUMP_STRUCTURE | DBDUMP_DATA | DBDUMP_VIEWS | DBDUMP_TRIGGERS | DBDUMP_FUNCTIONS |
                         DBDUMP_SEQUENCES;
    ASSERT_EQ(1, m_db.DumpDatabase(&request)) << m_db.GetErrorMessage().GetString();

    // Into a database that has none of it.
    m_db.Close();
    m_engine->Drop();
    std::string error;
    ASSERT_TRUE(m_engine->Create(error)) << error;
    m_db.SetLoginInfo(m_engine->Login());
    ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
    ASSERT_TRUE(m_engine->Reload(path, error)) << error;

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strChildren)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(1, cursor.GetRecordCount());
    cursor.MoveFirst();
    EXPECT_EQ("child", Field(cursor, 1));
    EXPECT_EQ("2024-01-02", Field(cursor, 3));
    const CDBTableDef children = ReadTable(strChildren, DBTABLE_FILL_INDEXES | DBTABLE_FILL_FOREIGN_KEYS);
    if (nCaps & DBCAP_INDEXES) {
        EXPECT_TRUE(Contains(NamesOf(children.m_pIndexes, children.GetIndexCount()), indexName));
    }
    if (nCaps & DBCAP_FOREIGN_KEYS) {
        EXPECT_TRUE(Contains(NamesOf(children.m_pFKeys, children.GetFKeyCount()), keyName));
    }
    if (nCaps & DBCAP_VIEWS) {
        CDBDatabase database;
        ASSERT_EQ(1, m_db.GetDatabaseInfo(database, m_engine->Database(), DBDATABASE_FILL_VIEWS));
        EXPECT_TRUE(Contains(NamesOf(database.m_pViews, database.GetViewsCount()), strView.GetString()));
    }
    if (nCaps & DBCAP_SEQUENCES) {
        CDBDatabase database;
        ASSERT_EQ(1, m_db.GetDatabaseInfo(database, m_engine->Database(), DBDATABASE_FILL_SEQUENCES));
        const int nCount = database.GetSequencesCount();
        const auto* pFound = std::find_if(database.m_pSequences, database.m_pSequences + nCount,
                                          [&](const DBSequenceInfo& s) { return sequenceName == s.Name.GetString(); });
        ASSERT_NE(database.m_pSequences + nCount, pFound);
        EXPECT_EQ(41, pFound->LastValue) << "the sequence goes on where it was";
    }
    if (nCaps & DBCAP_TRIGGERS) {
        const CDBTableDef triggered = ReadTable(strChildren, DBTABLE_FILL_TRIGGERS);
        EXPECT_TRUE(Contains(NamesOf(triggered.m_pTriggers, triggered.GetTriggerCount()), triggerName));
        const long nAudited = [&] {
            CDBRecordSet audit(&m_db);
            EXPECT_EQ(1, OpenCursor(audit, strAudit)) << audit.GetLastMessage().GetString();
            return audit.GetRecordCount();
        }();
        Insert(strParents, {2, "parent 2", "1.00", "2024-01-01"});
        Insert(strChildren, {2, "child 2", "2.00", "2024-01-02"});
        CDBRecordSet audit(&m_db);
        ASSERT_EQ(1, OpenCursor(audit, strAudit)) << audit.GetLastMessage().GetString();
        EXPECT_EQ(nAudited + 1, audit.GetRecordCount()) << "the reloaded trigger runs";
    }
}

TEST_P(Conformance, ADumpThatCannotBeWrittenIsAFileError)
{
    if (m_engine->HostileTableName().empty())
        GTEST_SKIP() << m_engine->Name() << " has no dumps";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "row", "1.00", "2024-01-01"});
    testsupport::TempDir folder;
    const std::string missingFolder = folder.file("no such folder/dump.sql");
    for (const std::string& path : {missingFolder, std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(0, DumpTable(strTable, path));
        DBErrorInfo error;
        ASSERT_EQ(1, m_db.GetErrorInfo(error));
        EXPECT_EQ(DBERROR_FILE, error.Category) << error.Message.GetString();
        EXPECT_NE(-1, error.Message.Find(path.c_str())) << error.Message.GetString();
    }
}

// A server that went away fails the statement that finds it gone, as a
// connection error, and the driver connects again for the next one.
TEST_P(Conformance, RestartedServerFailsAtMostOneStatementAsAConnectionError)
{
    const std::string restart = m_engine->RestartCommand();
    if (restart.empty()) {
        if (m_engine->Present() && GetParam() != "Xbase" && testsupport::serversRequired())
            FAIL() << "no restart command for " << m_engine->Name();
        GTEST_SKIP() << m_engine->Name() << " has no server to lose";
    }
    const CString strTable = CreateItems();
    Insert(strTable, {1, "before", "1.00", "2024-01-01"});
    ASSERT_EQ(0, testsupport::run(restart));

    CDBRecordSet first(&m_db);
    if (!OpenCursor(first, strTable)) {
        DBErrorInfo error;
        ASSERT_EQ(1, first.GetLastErrorInfo(error)) << first.GetLastMessage().GetString();
        EXPECT_EQ(DBERROR_CONNECTION, error.Category) << error.Message.GetString();
    }
    CDBRecordSet again(&m_db);
    ASSERT_EQ(1, OpenCursor(again, strTable)) << again.GetLastMessage().GetString();
    EXPECT_EQ(1, again.GetRecordCount());
    again.MoveFirst();
    EXPECT_EQ("before", Field(again, 1));

    // The catalog is read on the new session as well.
    EXPECT_EQ(4, ReadTable(strTable, DBTABLE_FILL_COLUMNS).GetFieldCount());
}

// A server lost inside a transaction: every statement until the caller ends
// the transaction fails, nothing of it was kept, the commit says so, and the
// work after it runs on a new connection.
TEST_P(Conformance, RestartedServerInsideATransactionFailsItUntilItEnds)
{
    const std::string restart = m_engine->RestartCommand();
    if (restart.empty() || !Has(DBFEAT_TRANSACTIONS))
        GTEST_SKIP() << m_engine->Name() << " has no server transactions to lose";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "before", "1.00", "2024-01-01"});
    m_db.Begin();
    Insert(strTable, {2, "lost", "2.00", "2024-01-02"});
    ASSERT_EQ(0, testsupport::run(restart));

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("statement " + std::to_string(i + 1) + " after the loss");
        EXPECT_EQ(0, InsertKeyAndName(strTable, 3, "after the loss")) << "written outside the transaction";
        const DBErrorInfo error = LastError();
        EXPECT_TRUE(error.Category == DBERROR_CONNECTION || error.Category == DBERROR_TRANSACTION)
            << error.Category << ": " << error.Message.GetString();
    }
    m_db.Commit();
    EXPECT_NE(DBERROR_NONE, LastError().Category) << "a commit of the lost transaction is an error";

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(1, cursor.GetRecordCount());
    cursor.MoveFirst();
    EXPECT_EQ("before", Field(cursor, 1));
}

// A rollback after the loss is what the server did anyway: it is accepted,
// and the next transaction runs on a new connection and is kept.
TEST_P(Conformance, RestartedServerInsideATransactionIsRolledBackAndTheNextOneKept)
{
    const std::string restart = m_engine->RestartCommand();
    if (restart.empty() || !Has(DBFEAT_TRANSACTIONS))
        GTEST_SKIP() << m_engine->Name() << " has no server transactions to lose";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "before", "1.00", "2024-01-01"});
    m_db.Begin();
    Insert(strTable, {2, "lost", "2.00", "2024-01-02"});
    ASSERT_EQ(0, testsupport::run(restart));
    EXPECT_EQ(0, InsertKeyAndName(strTable, 3, "after the loss"));
    m_db.RollBack();

    m_db.Begin();
    ASSERT_EQ(1, InsertKeyAndName(strTable, 4, "next")) << m_db.GetErrorMessage().GetString();
    m_db.Commit();

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(2, cursor.GetRecordCount());
    cursor.MoveFirst();
    EXPECT_EQ("before", Field(cursor, 1));
    cursor.MoveNext();
    EXPECT_EQ("next", Field(cursor, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Conformance, ::testing::ValuesIn(EngineNames()), EngineParamName);

} // namespace
