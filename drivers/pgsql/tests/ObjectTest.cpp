// Creating, changing and dropping objects through CSQLDB, each checked in
// the server's catalog afterwards.
#include "PgFixture.h"

#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"

using namespace brennet_test;

namespace {

class Objects : public PgTest {
protected:
    CString Database() const { return m_fixture.Name().c_str(); }
    bool Exists(const std::string& regclass)
    {
        return m_admin.Value("SELECT to_regclass('" + regclass + "') IS NOT NULL") == "t";
    }
};

TEST_F(Objects, CreateTableWithColumnsCommentsAndAKey)
{
    CDBTableDef table;
    table.m_strDatabase = Database();
    table.m_strSchema = "sales";
    table.m_strName = "New \"Table\"";
    table.m_strComment = "it's new";
    SetColumns(table, {
        // name, type, length, decimals, attributes, default, check, references, comment
        {"id", 11, 0, 0, DBCOL_PRIMARY_KEY | DBCOL_NOT_NULL},
        {"title", 26, 40, 0, DBCOL_NOT_NULL, "  \"abc\"  ", "", "", "", "the title"},
        {"amount", 17, 10, 2, 0, "0"},
        {"stamp", 27, 0, 0, 0, "now()"},
    });
    ASSERT_EQ(1, m_db.CreateTable(table)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("Table New \"Table\" Successfully Created", m_db.GetErrorMessage());
    EXPECT_EQ(0, table.m_strSQL.Find("(PostgreSQL) CREATE TABLE \"sales\".\"New \"\"Table\"\"\" \n("));
    EXPECT_NE(-1, table.m_strSQL.Find("\n\nCOMMENT ON COLUMN \"sales\".\"New \"\"Table\"\"\".\"title\" IS 'the title'"));

    EXPECT_EQ("it's new", m_admin.Value("SELECT obj_description('sales.\"New \"\"Table\"\"\"'::regclass)"));
    EXPECT_EQ("the title", m_admin.Value("SELECT col_description('sales.\"New \"\"Table\"\"\"'::regclass, 2)"));
    EXPECT_EQ("'abc'::character varying",
              m_admin.Value("SELECT column_default FROM information_schema.columns WHERE column_name = 'title'"));
    EXPECT_EQ("now()", m_admin.Value("SELECT column_default FROM information_schema.columns WHERE column_name = 'stamp'"))
        << "an expression default is not quoted";
    EXPECT_EQ("numeric(10,2)", m_admin.Value("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                             "WHERE attrelid = 'sales.\"New \"\"Table\"\"\"'::regclass AND attname = 'amount'"));
    EXPECT_EQ("id", m_admin.Value("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                  "AND a.attnum = i.indkey[0] WHERE i.indisprimary AND i.indrelid = 'sales.\"New \"\"Table\"\"\"'::regclass"));

    CDBTableDef empty;
    EXPECT_EQ(0, m_db.CreateTable(empty));
    EXPECT_EQ("CDBTableDef doesn't contain table/field Structure.", m_db.GetErrorMessage());
}

TEST_F(Objects, RenamedTableNameIsQuoted)
{
    DBTableInfo table;
    table.Database = Database();
    table.Schema = "public";
    table.Name = "log";
    ASSERT_EQ(1, m_db.RenameTable(table, "journal \"old\""));
    EXPECT_EQ("Table log Renamed Successfully to journal \"old\"", m_db.GetErrorMessage());
    EXPECT_TRUE(Exists("public.\"journal \"\"old\"\"\""));
}

TEST_F(Objects, ChangeTableCommentNameAndOwner)
{
    CDBTableDef before, after;
    before.m_strDatabase = after.m_strDatabase = Database();
    before.m_strSchema = "sales";
    before.m_strName = "items";
    before.m_strOwner = testsupport::postgres().user.c_str();
    after = before;
    after.m_strName = "products";
    after.m_strComment = "renamed; 'quoted'";
    after.m_strOwner = m_fixture.Role().c_str();
    ASSERT_EQ(1, m_db.UpdateTable(before, after)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(m_fixture.Role(), m_admin.Value("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE oid = 'sales.products'::regclass"));
    EXPECT_EQ("renamed; 'quoted'", m_admin.Value("SELECT obj_description('sales.products'::regclass)"));
    EXPECT_NE(-1, after.m_strSQL.Find("ALTER TABLE \"sales\".\"items\" RENAME  TO \"products\""));
    EXPECT_NE(-1, after.m_strSQL.Find(("OWNER TO \"" + m_fixture.Role() + "\"").c_str())) << "the owner is quoted";

    // Someone else's table: the owner stays.
    CDBTableDef foreign = after;
    foreign.m_strOwner = m_fixture.Role().c_str();
    CDBTableDef changed = foreign;
    changed.m_strOwner = "somebody";
    EXPECT_EQ(0, m_db.UpdateTable(foreign, changed));
    EXPECT_EQ("You are not the owner of this table. Table Owner not Changed.", m_db.GetErrorMessage());
}

TEST_F(Objects, AddChangeAndDropColumns)
{
    CDBTableDef table;
    table.m_strDatabase = Database();
    table.m_strName = "items";
    DBTableColumnInfo column;
    column.Name = "code";
    column.TypeCode = 26;
    column.Length = 40;
    column.Attributes = DBCOL_NOT_NULL;
    column.Default = "abc";
    column.Comment = "a code";
    ASSERT_EQ(1, m_db.CreateColumn(table, column, "")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("(PostgreSQL) ALTER TABLE \"public\".\"items\" ADD COLUMN \"code\" varchar (40) NOT NULL  DEFAULT 'abc'",
              column.SQL);
    EXPECT_EQ("a code", m_admin.Value("SELECT col_description('public.items'::regclass, 7)"));

    // Rename, a longer type, an expression default, NULL allowed, a check.
    DBTableColumnInfo changed = column;
    changed.Name = "label";
    changed.Length = 60;
    changed.Default = "upper('x')";
    changed.Attributes = 0;
    changed.Check = "length(label) > 0";
    ASSERT_EQ(1, m_db.UpdateColumn(table, "code", changed, "")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("character varying(60)", m_admin.Value("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                                     "WHERE attrelid = 'public.items'::regclass AND attname = 'label'"));
    EXPECT_EQ("upper('x'::text)", m_admin.Value("SELECT pg_get_expr(adbin, adrelid) FROM pg_attrdef "
                                                "WHERE adrelid = 'public.items'::regclass AND adnum = 7"));
    EXPECT_EQ("f", m_admin.Value("SELECT attnotnull FROM pg_attribute WHERE attrelid = 'public.items'::regclass AND attname = 'label'"));
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM pg_constraint WHERE conname = 'CK_items_label'"));
    EXPECT_NE(-1, changed.SQL.Find("RENAME COLUMN \"code\" TO \"label\""));
    EXPECT_NE(-1, changed.SQL.Find("ALTER COLUMN \"label\" TYPE varchar (60)"));

    // Saving the column again as the designer read it back does not fail
    // on the check's name; the check is replaced, not doubled.
    changed.Default = "upper('x'::text)";
    ASSERT_EQ(1, m_db.UpdateColumn(table, "label", changed, "")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(-1, changed.SQL.Find("DEFAULT")) << changed.SQL.GetString();
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM pg_constraint WHERE conname = 'CK_items_label'"));

    // A type the data does not fit is the server's refusal, with its words.
    DBTableColumnInfo narrow = changed;
    narrow.TypeCode = 11;
    narrow.Length = 0;
    EXPECT_EQ(0, m_db.UpdateColumn(table, "label", narrow, ""));
    EXPECT_FALSE(m_db.GetErrorMessage().IsEmpty());

    DBTableColumnInfo drop;
    drop.Database = Database();
    drop.Table = "items";
    drop.Name = "label";
    ASSERT_EQ(1, m_db.DropColumn(drop));
    EXPECT_EQ("Column label Dropped Successfully", m_db.GetErrorMessage());
    EXPECT_EQ("0", m_admin.Value("SELECT count(*) FROM pg_attribute WHERE attrelid = 'public.items'::regclass "
                                 "AND attname = 'label' AND NOT attisdropped"));
}

TEST_F(Objects, ChecksIndexesAndForeignKeys)
{
    DBTableCheckInfo check;
    check.Database = Database();
    check.Table = "orders";
    check.Name = "qty \"small\"";
    check.Expression = "qty < 1000";
    ASSERT_EQ(1, m_db.CreateCheckConstraint(check)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("(PostgreSQL) ALTER TABLE \"public\".\"orders\" ADD CONSTRAINT \"qty \"\"small\"\"\" CHECK (qty < 1000)", check.SQL);
    ASSERT_EQ(1, m_db.DropCheckConstraint(check));
    EXPECT_EQ("CHECK CONSTRAINT qty \"small\" dropped successfully", m_db.GetErrorMessage());

    CDBIndexDef index;
    index.m_strDatabase = Database();
    index.m_strTable = "orders";
    index.m_strName = "orders_qty";
    index.m_bUnique = 0;
    EXPECT_EQ(0, m_db.CreateIndex(index));
    EXPECT_EQ("Columns empty. Index not created.", m_db.GetErrorMessage());
    index.SetFields(2);
    index.m_pFields[0].Name = "qty";
    index.m_pFields[1].Name = "item_id";
    ASSERT_EQ(1, m_db.CreateIndex(index)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("(PostgreSQL) CREATE  INDEX \"orders_qty\" ON \"public\".\"orders\" (\"qty\",\"item_id\" )", index.m_strSQL);
    DBTableIndexInfo dropIndex;
    dropIndex.Database = Database();
    dropIndex.Name = "orders_qty";
    ASSERT_EQ(1, m_db.DropIndex(dropIndex));
    EXPECT_FALSE(Exists("public.orders_qty"));

    CDBRelationDef relation;
    relation.m_strDatabase = Database();
    relation.m_strSchema = "public";
    relation.m_strFKTable = "orders";
    relation.m_strName = "orders_item_id_fkey";
    ASSERT_EQ(1, m_db.DropForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    relation.m_strPKTable = "items";
    relation.m_nDeleteAction = 3;
    relation.m_nUpdateAction = 2;
    relation.SetFields(1);
    relation.m_pFields[0].FKColumn = "item_id";
    relation.m_pFields[0].PKColumn = "id";
    EXPECT_EQ("ALTER TABLE \"public\".\"orders\" ADD CONSTRAINT \"orders_item_id_fkey\" FOREIGN KEY (\"item_id\") "
              "REFERENCES \"public\".\"items\"(\"id\") ON DELETE SET NULL ON UPDATE CASCADE",
              m_db.GetDDLInfo(relation));
    ASSERT_EQ(1, m_db.CreateForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("FOREIGN KEY CONSTRAINT orders_item_id_fkey Created Successfully", m_db.GetErrorMessage());
}

TEST_F(Objects, ForeignKeyRoundTrip)
{
    m_admin.Sql("ALTER TABLE public.orders DROP CONSTRAINT orders_item_id_fkey");
    CDBRelationDef relation;
    relation.m_strDatabase = Database();
    relation.m_strSchema = "public";
    relation.m_strFKTable = "orders";
    relation.m_strName = "orders to items";
    relation.m_strPKTable = "items";
    relation.m_nDeleteAction = 2;
    relation.m_nUpdateAction = 1;
    relation.SetFields(1);
    relation.m_pFields[0].FKColumn = "item_id";
    relation.m_pFields[0].PKColumn = "id";
    ASSERT_EQ(1, m_db.CreateForeignKey(relation)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("FOREIGN KEY (item_id) REFERENCES items(id) ON UPDATE RESTRICT ON DELETE CASCADE",
              m_admin.Value("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'orders to items'"));

    CDBRelationDef read;
    read.m_strDatabase = Database();
    read.m_strFKTable = "orders";
    read.m_strName = "orders to items";
    ASSERT_EQ(1, m_db.GetForeignKey(read));
    EXPECT_EQ(2, read.m_nDeleteAction);
    EXPECT_EQ(1, read.m_nUpdateAction) << "RESTRICT is read back as RESTRICT";
}

TEST_F(Objects, ViewsSchemasAndDomains)
{
    DBSchemaInfo schema;
    schema.Database = Database();
    schema.Name = "Reports \"2024\"";
    schema.Owner = m_fixture.Role().c_str();
    ASSERT_EQ(1, m_db.CreateSchema(schema)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(m_fixture.Role(), m_admin.Value("SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = 'Reports \"2024\"'"));

    DBViewInfo view;
    view.Database = Database();
    view.Schema = "Reports \"2024\"";
    view.Name = "cheap";
    view.Definition = "SELECT id, name FROM public.items WHERE price < 10";
    ASSERT_EQ(1, m_db.CreateView(view)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM \"Reports \"\"2024\"\"\".cheap"));
    DBViewInfo read;
    read.Database = Database();
    read.Schema = "Reports \"2024\"";
    read.Name = "cheap";
    EXPECT_NE(-1, m_db.GetDDLInfo(read).Find("CREATE VIEW \"Reports \"\"2024\"\"\".\"cheap\" AS \n"));
    ASSERT_EQ(1, m_db.DropView(view));

    DBDomainInfo domain;
    domain.Database = Database();
    domain.Schema = "Reports \"2024\"";
    domain.Name = "short text";
    domain.TypeCode = 26;
    domain.Length = 10;
    domain.Flags = DBDOMAIN_NOT_NULL;
    domain.Default = "it's";
    ASSERT_EQ(1, m_db.CreateDomain(domain)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("(PostgreSQL) CREATE DOMAIN \"Reports \"\"2024\"\"\".\"short text\" varchar(10) NOT NULL DEFAULT 'it''s'", domain.SQL);
    ASSERT_EQ(1, m_db.DropDomain(domain));
    ASSERT_EQ(1, m_db.DropSchema(schema)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("Schema 'Reports \"2024\"' Successfully Dropped", m_db.GetErrorMessage());
}

TEST_F(Objects, SequencesAreSetBySchemaQualifiedNameAndNeverWoundBack)
{
    DBSequenceInfo sequence;
    sequence.Database = Database();
    sequence.Schema = "sales";
    sequence.Name = "Mixed Seq";
    sequence.Increment = 5;
    sequence.MinValue = 1;
    sequence.MaxValue = 1000;
    sequence.StartValue = 10;
    sequence.CacheSize = 1;
    sequence.Cycled = 1;
    ASSERT_EQ(1, m_db.CreateSequence(sequence)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("5 1000 true", m_admin.Value("SELECT increment_by || ' ' || max_value || ' ' || cycle FROM pg_sequences "
                                        "WHERE sequencename = 'Mixed Seq'"));
    sequence.LastValue = 42;
    ASSERT_EQ(1, m_db.UpdateSequence(sequence)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("42", m_admin.Value("SELECT last_value FROM sales.\"Mixed Seq\""));

    // Values past 2^31 go to the server as they are, both ways.
    DBSequenceInfo big;
    big.Database = Database();
    big.Schema = "public";
    big.Name = "big_counter";
    big.LastValue = 5000000123LL;
    ASSERT_EQ(1, m_db.UpdateSequence(big)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("5000000123", m_admin.Value("SELECT last_value FROM public.big_counter"));
    big.Name = "big_made";
    big.Increment = 1000000000000LL;
    big.MinValue = -9000000000000000000LL;
    big.MaxValue = 9000000000000000000LL;
    big.StartValue = 4000000000LL;
    big.CacheSize = 1;
    ASSERT_EQ(1, m_db.CreateSequence(big)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("1000000000000 -9000000000000000000 9000000000000000000 4000000000",
              m_admin.Value("SELECT increment_by || ' ' || min_value || ' ' || max_value || ' ' || start_value "
                            "FROM pg_sequences WHERE sequencename = 'big_made'"));

    ASSERT_EQ(1, m_db.DropSequence(sequence));
    EXPECT_FALSE(Exists("sales.\"Mixed Seq\""));
}

TEST_F(Objects, FunctionsAndTriggers)
{
    DBFunctionInfo function;
    function.Database = Database();
    function.Schema = "sales";
    function.Name = "Greet";
    function.ArgTypes = "text";
    function.ReturnType = "text";
    function.Language = "sql";
    function.Source = "SELECT 'it''s ' || $1 || ' -- $$ and $body$'";
    function.Flags = DBFUNC_SOURCE | DBFUNC_IMMUTABLE | DBFUNC_STRICT;
    ASSERT_EQ(1, m_db.CreateFunction(function)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("it's you -- $$ and $body$", m_admin.Value("SELECT sales.\"Greet\"('you')"));
    EXPECT_EQ("i true", m_admin.Value("SELECT provolatile::text || ' ' || proisstrict FROM pg_proc WHERE proname = 'Greet'"));
    ASSERT_EQ(1, m_db.DropFunction(function)) << m_db.GetErrorMessage().GetString();

    DBTableTriggerInfo trigger;
    trigger.Database = Database();
    trigger.Table = "orders";
    trigger.Name = "orders \"watch\"";
    trigger.Function = "\"public\".\"log_change\"";
    trigger.Flags = DBTRIGGER_BEFORE;
    EXPECT_EQ(0, m_db.CreateTrigger(trigger));
    EXPECT_EQ("No event specified in Trigger.", m_db.GetErrorMessage());
    trigger.Flags = DBTRIGGER_AFTER | DBTRIGGER_UPDATE | DBTRIGGER_DELETE | DBTRIGGER_FOR_EACH_STATEMENT;
    ASSERT_EQ(1, m_db.CreateTrigger(trigger)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("CREATE TRIGGER \"orders \"\"watch\"\"\" AFTER DELETE OR UPDATE ON public.orders FOR EACH STATEMENT "
              "EXECUTE FUNCTION log_change()",
              m_admin.Value("SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgname = 'orders \"watch\"'"));
    ASSERT_EQ(1, m_db.DropTrigger(trigger));
    EXPECT_EQ("0", m_admin.Value("SELECT count(*) FROM pg_trigger WHERE tgname = 'orders \"watch\"'"));
}

TEST_F(Objects, UsersGroupsAndPasswords)
{
    const std::string strUser = UniqueName("brennet_user");
    const std::string strGroup = UniqueName("brennet group");
    DBUserInfo user;
    user.Name = strUser.c_str();
    user.Password = "s3cret'pass";
    user.Privileges = 128;
    ASSERT_EQ(1, m_db.CreateUser(user)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(-1, user.SQL.Find("s3cret")) << "the password never shows";
    EXPECT_NE(-1, user.SQL.Find("'********' CREATEDB NOSUPERUSER"));
    EXPECT_EQ(-1, m_db.GetDDLInfo(user).Find("s3cret"));
    EXPECT_NE(0, m_db.UserExist(strUser.c_str(), ""));

    // The stored password is the hash, and it works.
    EXPECT_EQ("t", m_admin.Value("SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid WHERE rolname = '" + strUser + "'"));
    {
        CSQLDB asUser;
        SERVERID login = Login(m_fixture.Name());
        login.User = strUser.c_str();
        login.Password = "s3cret'pass";
        asUser.SetLoginInfo(login);
        EXPECT_EQ(1, asUser.Connect()) << asUser.GetErrorMessage().GetString();
        asUser.Close();
    }
    ASSERT_EQ(1, m_db.ChangePassword(strUser.c_str(), "an\"other"));
    EXPECT_EQ(("Password successfully changed for User " + strUser).c_str(), m_db.GetErrorMessage());

    DBGroupInfo group;
    group.Name = strGroup.c_str();
    ASSERT_EQ(1, m_db.CreateGroup(group));
    ASSERT_EQ(1, m_db.UpdateGroup(group, strUser.c_str(), 1));
    ASSERT_EQ(1, m_db.ListGroupUsers(group));
    EXPECT_EQ(strUser, group.Members.GetString());
    group.Members += "|";
    group.Members += m_fixture.Role().c_str();
    EXPECT_EQ(("CREATE GROUP \"" + strGroup + "\" WITH USER \"" + strUser + "\", \"" + m_fixture.Role() + "\"").c_str(),
              m_db.GetDDLInfo(group));
    ASSERT_EQ(1, m_db.UpdateGroup(group, strUser.c_str(), 0));
    ASSERT_EQ(1, m_db.DropGroup(group));

    ASSERT_EQ(1, m_db.DropUser(user));
    EXPECT_EQ(0, m_db.UserExist(strUser.c_str(), ""));
}

TEST_F(Objects, ServerToolsRunOnTheNamedTable)
{
    DBExtraTools tool;
    tool.Database = Database();
    tool.Schema = "sales";
    tool.Table = "items";
    for (int id : {1, 3}) {
        tool.ToolId = id;
        ASSERT_EQ(1, m_db.ExecuteTool(tool)) << m_db.GetErrorMessage().GetString();
    }
    EXPECT_EQ("(PostgreSQL) VACUUM \"sales\".\"items\"", tool.SQL);
    EXPECT_EQ("1", m_admin.Value("SELECT reltuples FROM pg_class WHERE oid = 'sales.items'::regclass")) << "analysed";
    tool.ToolId = 2;
    tool.Path = "items_pkey";
    ASSERT_EQ(1, m_db.ExecuteTool(tool)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("t", m_admin.Value("SELECT indisclustered FROM pg_index WHERE indexrelid = 'sales.items_pkey'::regclass"));

    CDBUserInfo user;
    EXPECT_EQ(0, m_db.SetUserInfo(user)) << "nothing is written, so nothing is reported done";
    EXPECT_EQ(0, m_db.ListGroup("any", nullptr));
    EXPECT_EQ("ListGroup Method Not yet Implemented.", m_db.GetErrorMessage());
}

TEST_F(Objects, CreateAndDropDatabases)
{
    const std::string strName = UniqueName("brennet \"new\"");
    DBDatabaseInfo database;
    database.Name = strName.c_str();
    database.Encoding = "UTF8";
    ASSERT_EQ(1, m_db.CreateDB(database)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(("Database " + strName + " Successfully Created").c_str(), m_db.GetErrorMessage());
    EXPECT_EQ(m_fixture.Name(), m_db.GetActiveDatabase().GetString()) << "the previous database is current again";

    ASSERT_EQ(1, m_db.SelectDB(database.Name));
    ASSERT_EQ(1, m_db.DropDB(database)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("postgres", m_db.GetActiveDatabase()) << "the maintenance database takes over from the dropped one";
}

TEST_F(Objects, TypesAndLanguagesAsDDL)
{
    DBTypeInfo mood;
    mood.Database = Database();
    mood.Name = "mood";
    const CString strMood = m_db.GetDDLInfo(mood);
    EXPECT_EQ("CREATE TYPE \"public\".\"mood\" AS ENUM ('sad', 'ok', 'happy')", strMood);
    m_admin.Sql("DROP TABLE public.feelings");
    ASSERT_EQ(1, m_db.DropType(mood)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("TYPE mood Dropped Successfully.", m_db.GetErrorMessage());
    m_admin.Sql(strMood.GetString());

    m_admin.Sql("CREATE TYPE public.pair AS (a integer, \"B b\" text)");
    DBTypeInfo pair;
    pair.Database = Database();
    pair.Name = "pair";
    EXPECT_EQ("CREATE TYPE \"public\".\"pair\" AS (\"a\" integer, \"B b\" text)", m_db.GetDDLInfo(pair));

    DBLanguageInfo language;
    language.Name = "Brennet Lang";
    language.Handler = "plpgsql_call_handler";
    language.Flags = DBLANG_TRUSTED | DBLANG_PROCEDURAL;
    EXPECT_EQ("CREATE TRUSTED PROCEDURAL LANGUAGE \"Brennet Lang\" HANDLER \"plpgsql_call_handler\"", m_db.GetDDLInfo(language));
    ASSERT_EQ(1, m_db.CreateLanguage(language)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM pg_language WHERE lanname = 'Brennet Lang'"));
    ASSERT_EQ(1, m_db.DropLanguage(language)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("0", m_admin.Value("SELECT count(*) FROM pg_language WHERE lanname = 'Brennet Lang'"));
}

} // namespace
