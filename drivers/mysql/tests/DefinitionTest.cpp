// Creating, changing and dropping objects, and the statements as text.
#include "TambrelFixture.h"

#include <functional>

using namespace tambrel_test;

namespace {

class Definition : public TambrelTest {
protected:
    std::string Column(const std::string& table, const std::string& column, const char* pszWhat)
    {
        return m_raw.Scalar(std::string("SELECT ") + pszWhat + " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                            m_database + "' AND TABLE_NAME = '" + table + "' AND COLUMN_NAME = '" + column + "'");
    }
    std::string TableInfo(const std::string& table, const char* pszWhat)
    {
        return m_raw.Scalar(std::string("SELECT ") + pszWhat + " FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                            m_database + "' AND TABLE_NAME = '" + table + "'");
    }
    void Exec(const std::string& sql) { m_raw.Exec("USE `" + m_database + "`") && m_raw.Exec(sql); }

    DBTableColumnInfo NewColumn(const char* pszName, int nType, int nLength = 0, int nAttributes = 0)
    {
        DBTableColumnInfo column;
        column.Database = m_database.c_str();
        column.Name = pszName;
        column.TypeCode = nType;
        column.Length = nLength;
        column.Attributes = nAttributes;
        return column;
    }
};

TEST_F(Definition, CreatesAndDropsDatabases)
{
    const std::string name = NewDatabase("x`q", false);
    const std::string quoted = "`" + name.substr(0, name.size() - 2) + "``q`";

    DBDatabaseInfo database;
    database.Name = name.c_str();
    EXPECT_EQ("CREATE DATABASE " + quoted, std::string(m_db->GetDDLInfo(database)));
    ASSERT_EQ(1, m_db->CreateDB(database)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("Database " + name + " Created Successfully", std::string(m_db->GetErrorMessage()));
    EXPECT_EQ("(MySQL) \nCREATE DATABASE " + quoted, std::string(database.SQL));
    EXPECT_EQ("1", m_raw.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'"));

    ASSERT_EQ(1, m_db->DropDB(database));
    EXPECT_EQ("0", m_raw.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'"));
    EXPECT_EQ("DROP DATABASE " + quoted, std::string(m_db->GetLastSQL()));

    // Dropping it again records no statement.
    EXPECT_EQ(0, m_db->DropDB(database));
    EXPECT_STREQ("", m_db->GetLastSQL());
}

TEST_F(Definition, CreatesADesignedTable)
{
    CDBTableDef table;
    table.m_strDatabase = m_database.c_str();
    table.m_strName = "designed `table`";
    table.m_strKind = "InnoDB";
    table.m_strComment = "A 'designed' \\ table";
    table.SetFields(6);
    table.m_pFields[0] = NewColumn("id", 9, 11, DBCOL_AUTO_INCREMENT);
    table.m_pFields[0].Default = "5";
    table.m_pFields[1] = NewColumn("label", 23, 30, DBCOL_NOT_NULL);
    table.m_pFields[1].Default = "it's \\ here";
    table.m_pFields[2] = NewColumn("price", 6, 8, 0x4);  // unsigned
    table.m_pFields[2].Decimals = 2;
    table.m_pFields[2].Default = "1.5";
    table.m_pFields[3] = NewColumn("kind", 7);
    table.m_pFields[3].EnumValues = "'a','b''c'";
    table.m_pFields[3].Default = "b'c";
    table.m_pFields[4] = NewColumn("note", 17);
    table.m_pFields[4].Default = "dropped";
    table.m_pFields[5] = NewColumn("select", 21, 3, 0x8);  // zero fill; a reserved word

    ASSERT_EQ(1, m_db->CreateTable(table)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("Table designed `table` Created Successfully", m_db->GetErrorMessage());
    EXPECT_EQ(0, table.m_strSQL.Find("(MySQL) CREATE TABLE `designed ``table``` \n(\n\t`id` integer (11) NOT NULL  AUTO_INCREMENT , "));
    // The auto-increment column became the key and lost its default, as did the text.
    EXPECT_EQ(DBCOL_PRIMARY_KEY, table.m_pFields[0].Attributes & DBCOL_PRIMARY_KEY);
    EXPECT_STREQ("", table.m_pFields[0].Default);
    EXPECT_STREQ("", table.m_pFields[4].Default);

    const std::string name = "designed `table`";
    EXPECT_EQ("InnoDB", TableInfo(name, "ENGINE"));
    EXPECT_EQ("A 'designed' \\ table", TableInfo(name, "TABLE_COMMENT"));
    EXPECT_EQ("PRI", Column(name, "id", "COLUMN_KEY"));
    EXPECT_EQ("auto_increment", Column(name, "id", "EXTRA"));
    EXPECT_EQ("decimal(8,2) unsigned", Column(name, "price", "COLUMN_TYPE"));
    EXPECT_EQ("enum('a','b''c')", Column(name, "kind", "COLUMN_TYPE"));
    EXPECT_EQ("tinyint(3) unsigned zerofill", Column(name, "select", "COLUMN_TYPE"));
    EXPECT_EQ("NO", Column(name, "label", "IS_NULLABLE"));

    Exec("INSERT INTO `designed ``table``` (`select`) VALUES (1)");
    const std::vector<Row> rows = m_raw.Rows("SELECT label, price, kind FROM `" + m_database + "`.`designed ``table```");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("it's \\ here", rows[0][0].value_or("NULL"));
    EXPECT_EQ("1.50", rows[0][1].value_or("NULL"));
    EXPECT_EQ("b'c", rows[0][2].value_or("NULL"));

    // A default that is no number goes to the server as a string, which it
    // refuses for a number column: no expression ever passes as a value.
    CDBTableDef sneaky;
    sneaky.m_strDatabase = m_database.c_str();
    sneaky.m_strName = "sneaky";
    sneaky.SetFields(1);
    sneaky.m_pFields[0] = NewColumn("amount", 9, 11);
    sneaky.m_pFields[0].Default = "0, b INT";
    EXPECT_EQ(0, m_db->CreateTable(sneaky));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("DEFAULT '0, b INT'"));
    EXPECT_EQ("", TableInfo("sneaky", "ENGINE"));
}

TEST_F(Definition, TableTextOfTheDesigner)
{
    CDBTableDef table;
    table.m_strDatabase = m_database.c_str();
    table.m_strName = "t";
    table.m_strKind = "NoSuchEngine";
    table.SetFields(2);
    table.m_pFields[0] = NewColumn("id", 9, 11, DBCOL_AUTO_INCREMENT);
    table.m_pFields[1] = NewColumn("v", 23, 0);
    EXPECT_STREQ("CREATE TABLE `t` \n(\n\t`id` integer (11) NOT NULL  AUTO_INCREMENT , \n\t`v` varchar,\n\tPRIMARY KEY (`id`)\n)",
                 m_db->GetDDLInfo(table));
    // A type the server does not offer is dropped from the design.
    EXPECT_STREQ("", table.m_strKind);

    table.m_pFields[1].TypeCode = 99;
    table.m_pFields[1].TypeText = "strange";
    EXPECT_STREQ("", m_db->GetDDLInfo(table));
    EXPECT_EQ(0, m_db->GetErrorMessage().Find("ERROR: There was an error creating a column in the CREATE TABLE."));
    EXPECT_EQ(0, m_db->CreateTable(table));

    CDBTableDef empty;
    EXPECT_STREQ("", m_db->GetDDLInfo(empty));
    EXPECT_STREQ("CDBTableDef doesn't contain table/field Structures", m_db->GetErrorMessage());
}

TEST_F(Definition, ChangesEngineCommentAndName)
{
    Exec("CREATE TABLE plain (a INT) ENGINE=MyISAM COMMENT='old'");
    CDBTableDef before, after;
    before.m_strDatabase = after.m_strDatabase = m_database.c_str();
    before.m_strName = "plain";
    before.m_strKind = "MyISAM";
    before.m_strComment = "old";
    after.m_strName = "renamed`plain";
    after.m_strKind = "InnoDB";
    after.m_strComment = "it's new";
    ASSERT_EQ(1, m_db->UpdateTable(before, after)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) ALTER TABLE `plain`  ENGINE=InnoDB COMMENT='it\\'s new'\nALTER TABLE `plain` RENAME TO `renamed``plain`",
                 after.m_strSQL);
    EXPECT_EQ("InnoDB", TableInfo("renamed`plain", "ENGINE"));
    EXPECT_EQ("it's new", TableInfo("renamed`plain", "TABLE_COMMENT"));

    // Only a new name: one statement.
    before = after;
    after.m_strName = "third";
    ASSERT_EQ(1, m_db->UpdateTable(before, after));
    EXPECT_STREQ("(MySQL) \nALTER TABLE `renamed``plain` RENAME TO `third`", after.m_strSQL);

    // An engine the server does not offer is refused before anything is sent.
    before = after;
    after.m_strKind = "Gemini";
    EXPECT_EQ(0, m_db->UpdateTable(before, after));
    EXPECT_EQ("InnoDB", TableInfo("third", "ENGINE"));
}

TEST_F(Definition, RenamesAndDropsTablesByTheirQuotedNames)
{
    Exec("CREATE TABLE t1 (a INT) ENGINE=InnoDB");
    DBTableInfo table;
    table.Database = m_database.c_str();
    table.Name = "t1";
    ASSERT_EQ(1, m_db->RenameTable(table, "t 2"));
    EXPECT_STREQ("ALTER TABLE `t1` RENAME AS `t 2`", m_db->GetLastSQL());

    table.Name = "t 2";
    ASSERT_EQ(1, m_db->DropTable(table));
    EXPECT_STREQ("DROP TABLE `t 2`", m_db->GetLastSQL());
    EXPECT_EQ("", TableInfo("t 2", "ENGINE"));
}

TEST_F(Definition, AddsChangesAndDropsColumns)
{
    Exec("CREATE TABLE c (id INT NOT NULL, a VARCHAR(10)) ENGINE=InnoDB");
    CDBTableDef table;
    table.m_strDatabase = m_database.c_str();
    table.m_strName = "c";

    DBTableColumnInfo first = NewColumn("first one", 23, 20, DBCOL_NOT_NULL);
    first.Default = "x'y";
    ASSERT_EQ(1, m_db->CreateColumn(table, first, "FIRST")) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) ALTER TABLE `c` ADD COLUMN `first one` varchar (20) NOT NULL  DEFAULT 'x\\'y' FIRST", first.SQL);
    EXPECT_STREQ("Column first one Created Successfully", m_db->GetErrorMessage());
    EXPECT_EQ("1", Column("c", "first one", "ORDINAL_POSITION"));

    DBTableColumnInfo after = NewColumn("after id", 17);
    ASSERT_EQ(1, m_db->CreateColumn(table, after, "id"));
    EXPECT_NE(-1, after.SQL.Find(" AFTER `id`"));
    EXPECT_EQ("3", Column("c", "after id", "ORDINAL_POSITION"));

    DBTableColumnInfo values = NewColumn("pick", 15);
    values.EnumValues = "red,green";  // bare values are quoted
    ASSERT_EQ(1, m_db->CreateColumn(table, values, ""));
    EXPECT_EQ("set('red','green')", Column("c", "pick", "COLUMN_TYPE"));

    DBTableColumnInfo changed = NewColumn("b`b", 23, 40);
    ASSERT_EQ(1, m_db->UpdateColumn(table, "a", changed, "")) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) ALTER TABLE `c` CHANGE COLUMN `a` `b``b` varchar (40)", changed.SQL);
    EXPECT_EQ("varchar(40)", Column("c", "b`b", "COLUMN_TYPE"));

    // Becoming auto-increment makes the column the key.
    DBTableColumnInfo counter = NewColumn("id", 9, 11, DBCOL_AUTO_INCREMENT | DBCOL_NOT_NULL);
    ASSERT_EQ(1, m_db->UpdateColumn(table, "id", counter, "")) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("PRI", Column("c", "id", "COLUMN_KEY"));
    EXPECT_EQ("auto_increment", Column("c", "id", "EXTRA"));

    DBTableColumnInfo gone;
    gone.Database = m_database.c_str();
    gone.Table = "c";
    gone.Name = "b`b";
    ASSERT_EQ(1, m_db->DropColumn(gone));
    EXPECT_STREQ("(MySQL) ALTER TABLE `c` DROP COLUMN `b``b`", gone.SQL);
    EXPECT_EQ("", Column("c", "b`b", "COLUMN_TYPE"));

    DBTableColumnInfo missing = NewColumn("x", 9);
    EXPECT_EQ(0, m_db->UpdateColumn(table, "no such column", missing, ""));
}

TEST_F(Definition, CreatesAndDropsIndexes)
{
    Exec("CREATE TABLE i (a INT NOT NULL, `b b` VARCHAR(20), t TEXT) ENGINE=InnoDB");
    CDBIndexDef index;
    index.m_strDatabase = m_database.c_str();
    index.m_strTable = "i";
    index.m_strName = "two`cols";
    EXPECT_EQ(0, m_db->CreateIndex(index));
    EXPECT_STREQ("Columns empty. Index not created.", m_db->GetErrorMessage());

    index.m_bUnique = 1;
    index.SetFields(2);
    index.m_pFields[0].Name = "a";
    index.m_pFields[1].Name = "b b";
    EXPECT_EQ("ALTER TABLE `" + m_database + "`.`i` ADD UNIQUE `two``cols` (`a`,`b b` )", std::string(m_db->GetDDLInfo(index)));
    ASSERT_EQ(1, m_db->CreateIndex(index)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("Index two`cols Created Successfully", m_db->GetErrorMessage());
    EXPECT_EQ("0", m_raw.Scalar("SELECT NON_UNIQUE FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '" + m_database +
                                "' AND INDEX_NAME = 'two`cols' AND SEQ_IN_INDEX = 2"));

    CDBIndexDef text;
    text.m_strDatabase = m_database.c_str();
    text.m_strTable = "i";
    text.m_strName = "words";
    text.m_bFullText = 1;
    text.SetFields(1);
    text.m_pFields[0].Name = "t";
    ASSERT_EQ(1, m_db->CreateIndex(text)) << m_db->GetErrorMessage().GetString();

    CDBIndexDef primary;
    primary.m_strDatabase = m_database.c_str();
    primary.m_strTable = "i";
    primary.m_bPrimaryKey = 1;
    primary.SetFields(1);
    primary.m_pFields[0].Name = "a";
    ASSERT_EQ(1, m_db->CreateIndex(primary)) << m_db->GetErrorMessage().GetString();

    CDBTableDef table;
    table.m_strDatabase = m_database.c_str();
    table.m_strName = "i";
    ASSERT_EQ(1, m_db->GetTable(table, DBTABLE_FILL_INDEXES));
    EXPECT_EQ(3, table.GetIndexCount());

    DBTableIndexInfo drop;
    drop.Database = m_database.c_str();
    drop.Table = "i";
    drop.Name = "PRIMARY";
    ASSERT_EQ(1, m_db->DropIndex(drop));
    EXPECT_STREQ("(MySQL)\nALTER TABLE `i` DROP PRIMARY KEY", drop.SQL);
    drop.Name = "two`cols";
    ASSERT_EQ(1, m_db->DropIndex(drop));
    EXPECT_STREQ("ALTER TABLE `i` DROP INDEX `two``cols`", m_db->GetLastSQL());
    ASSERT_EQ(1, m_db->GetTable(table, DBTABLE_FILL_INDEXES));
    EXPECT_EQ(1, table.GetIndexCount());
}

TEST_F(Definition, CreatesAndDropsForeignKeys)
{
    Exec("CREATE TABLE parent (id INT NOT NULL PRIMARY KEY, code CHAR(3)) ENGINE=InnoDB");
    Exec("CREATE TABLE `child table` (id INT NOT NULL PRIMARY KEY, `parent id` INT) ENGINE=InnoDB");
    CDBRelationDef relation;
    relation.m_strDatabase = m_database.c_str();
    relation.m_strFKTable = "child table";
    relation.m_strPKTable = "parent";
    relation.m_strName = "to parent";
    relation.m_nDeleteAction = 3;
    relation.m_nUpdateAction = 2;
    relation.SetFields(1);
    relation.m_pFields[0].FKColumn = "parent id";
    relation.m_pFields[0].PKColumn = "id";
    EXPECT_STREQ("ALTER TABLE `child table` ADD CONSTRAINT `to parent` FOREIGN KEY (`parent id`) REFERENCES `parent`(`id`) "
                 "ON DELETE SET NULL ON UPDATE CASCADE",
                 m_db->GetDDLInfo(relation));
    ASSERT_EQ(1, m_db->CreateForeignKey(relation)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("Foreign Key Constraint to parent Created Successfully", m_db->GetErrorMessage());

    CDBRelationDef read;
    read.m_strDatabase = m_database.c_str();
    read.m_strFKTable = "child table";
    read.m_strName = "to parent";
    ASSERT_EQ(1, m_db->GetForeignKey(read));
    EXPECT_EQ(3, read.m_nDeleteAction);
    EXPECT_EQ(2, read.m_nUpdateAction);

    Exec("INSERT INTO parent VALUES (1, 'abc')");
    Exec("INSERT INTO `child table` VALUES (1, 1)");
    Exec("DELETE FROM parent");
    EXPECT_EQ("NULL", m_raw.Scalar("SELECT `parent id` FROM `" + m_database + "`.`child table`"));

    ASSERT_EQ(1, m_db->DropForeignKey(relation)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) ALTER TABLE `child table` DROP FOREIGN KEY `to parent`", relation.m_strSQL);
    EXPECT_EQ("0", m_raw.Scalar("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                "CONSTRAINT_SCHEMA = '" + m_database + "'"));

    // A key the server cannot build gets the explanation.
    CDBRelationDef bad = relation;
    bad.m_strName = "bad";
    bad.m_pFields[0].PKColumn = "code";
    EXPECT_EQ(0, m_db->CreateForeignKey(bad));
    EXPECT_EQ(0, m_db->GetErrorMessage().Find("Error creating the Foreign Key.\nCheck these information"))
        << m_db->GetErrorMessage().GetString();
}

TEST_F(Definition, CreatesAndDropsCheckConstraints)
{
    Exec("CREATE TABLE k (n INT) ENGINE=InnoDB");
    DBTableCheckInfo check;
    check.Database = m_database.c_str();
    check.Table = "k";
    check.Name = "n positive";
    check.Expression = "n > 0";
    EXPECT_STREQ("ALTER TABLE `k` ADD CONSTRAINT `n positive` CHECK (n > 0)", m_db->GetDDLInfo(check));
    ASSERT_EQ(1, m_db->CreateCheckConstraint(check)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("Check Constraint n positive Created Successfully", m_db->GetErrorMessage());
    EXPECT_FALSE(m_raw.TryExec("INSERT INTO `" + m_database + "`.k VALUES (-1)"));

    ASSERT_EQ(1, m_db->DropCheckConstraint(check)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) ALTER TABLE `k` DROP CONSTRAINT `n positive`", check.SQL);
    EXPECT_TRUE(m_raw.TryExec("INSERT INTO `" + m_database + "`.k VALUES (-1)"));
}

TEST_F(Definition, CreatesAndDropsViewsAndTriggers)
{
    Exec("CREATE TABLE src (n INT) ENGINE=InnoDB");
    Exec("CREATE TABLE audit (n INT) ENGINE=InnoDB");
    DBViewInfo view;
    view.Database = m_database.c_str();
    view.Name = "doubled view";
    view.Definition = "SELECT n * 2 AS twice FROM src";
    ASSERT_EQ(1, m_db->CreateView(view)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) CREATE VIEW `doubled view` AS SELECT n * 2 AS twice FROM src", view.SQL);
    EXPECT_NE(-1, m_db->GetDDLInfo(view).Find("VIEW `doubled view` AS select"));

    DBTableTriggerInfo trigger;
    trigger.Database = m_database.c_str();
    trigger.Table = "src";
    trigger.Name = "copy`it";
    trigger.Flags = DBTRIGGER_INSERT | DBTRIGGER_BEFORE;
    trigger.Function = "INSERT INTO audit VALUES (NEW.n)";
    ASSERT_EQ(1, m_db->CreateTrigger(trigger)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("(MySQL) CREATE TRIGGER `copy``it` BEFORE INSERT ON `src` FOR EACH ROW INSERT INTO audit VALUES (NEW.n)",
                 trigger.SQL);
    Exec("INSERT INTO src VALUES (21)");
    EXPECT_EQ("21", m_raw.Scalar("SELECT n FROM `" + m_database + "`.audit"));
    EXPECT_EQ("42", m_raw.Scalar("SELECT twice FROM `" + m_database + "`.`doubled view`"));
    EXPECT_NE(-1, m_db->GetDDLInfo(trigger).Find("FOR EACH ROW INSERT INTO audit VALUES (NEW.n)"));

    trigger.Flags = DBTRIGGER_INSERT | DBTRIGGER_UPDATE | DBTRIGGER_AFTER;
    EXPECT_EQ(0, m_db->CreateTrigger(trigger));

    ASSERT_EQ(1, m_db->DropTrigger(trigger));
    ASSERT_EQ(1, m_db->DropView(view));
    EXPECT_EQ("0", m_raw.Scalar("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" + m_database + "'"));
    EXPECT_EQ("0", m_raw.Scalar("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '" + m_database + "'"));
}

TEST_F(Definition, UserDefinedFunctions)
{
    DBFunctionInfo function;
    function.Name = "my_udf";
    function.ReturnType = "integer";
    function.ObjectFile = "no_such_lib'.so";
    EXPECT_STREQ("CREATE FUNCTION `my_udf` RETURNS INTEGER SONAME 'no_such_lib\\'.so'", m_db->GetDDLInfo(function));
    EXPECT_EQ(0, m_db->CreateFunction(function));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("no_such_lib"));

    function.ReturnType = "INTEGER; DROP TABLE x";
    EXPECT_STREQ("", m_db->GetDDLInfo(function));
    EXPECT_EQ(0, m_db->CreateFunction(function));

    EXPECT_EQ(0, m_db->DropFunction(function));
}

TEST_F(Definition, ServerToolsRunOrSayWhyNot)
{
    Exec("CREATE TABLE `tool table` (a INT) ENGINE=MyISAM");
    struct ToolCase {
        int Id;
        int Result;
        const char* SQL;
    };
    const ToolCase cases[] = {
        {1, 1, "(MySQL) CHECK TABLE `tool table`"},
        {2, 1, "(MySQL) REPAIR TABLE `tool table`"},
        {5, 1, "(MySQL) OPTIMIZE TABLE `tool table`"},
        {6, 1, "(MySQL) ANALYZE TABLE `tool table`"},
        {12, 1, "(MySQL) FLUSH STATUS"},
        {3, 0, ""},  // BACKUP TABLE is gone from current servers
        {4, 0, ""},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.Id);
        DBExtraTools tool;
        tool.ToolId = c.Id;
        tool.Database = m_database.c_str();
        tool.Table = "tool table";
        tool.Path = "/tmp/it's";
        EXPECT_EQ(c.Result, m_db->ExecuteTool(tool)) << m_db->GetErrorMessage().GetString();
        EXPECT_STREQ(c.SQL, tool.SQL);
    }
    DBExtraTools backup;
    backup.ToolId = 3;
    m_db->ExecuteTool(backup);
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("BACKUP TABLE is not available on this server"));

    DBExtraTools unknown;
    unknown.ToolId = 13;
    EXPECT_EQ(0, m_db->ExecuteTool(unknown));
    EXPECT_STREQ("Invalid Command for Database Tools", m_db->GetErrorMessage());
}

TEST_F(Definition, ObjectKindsMySQLHasNot)
{
    DBSchemaInfo schema;
    DBDomainInfo domain;
    DBSequenceInfo sequence;
    DBGroupInfo group;
    DBLanguageInfo language;
    DBTypeInfo type;
    struct Refusal {
        std::function<int()> Call;
        const char* Message;
    };
    const Refusal refusals[] = {
        {[&] { return m_db->CreateSchema(schema); }, "MySQL doesn't support Schemas."},
        {[&] { return m_db->DropSchema(schema); }, "MySQL doesn't support Schemas."},
        {[&] { return m_db->CreateDomain(domain); }, "MySQL doesn't support Domains."},
        {[&] { return m_db->DropDomain(domain); }, "MySQL doesn't support Domains."},
        {[&] { return m_db->CreateSequence(sequence); }, "MySQL does not support SEQUENCES"},
        {[&] { return m_db->UpdateSequence(sequence); }, "MySQL does not support SEQUENCES"},
        {[&] { return m_db->DropSequence(sequence); }, "MySQL does not support SEQUENCES"},
        {[&] { return m_db->CreateGroup(group); }, "MySQL does not support GROUPS"},
        {[&] { return m_db->UpdateGroup(group, "u", 1); }, "MySQL does not support GROUPS"},
        {[&] { return m_db->ListGroupUsers(group); }, "MySQL does not support GROUPS"},
        {[&] { return m_db->DropGroup(group); }, "MySQL does not support GROUPS"},
        {[&] { return m_db->ListGroup("g", nullptr); }, "MySQL does not support GROUP Privileges"},
        {[&] { return m_db->CreateLanguage(language); }, "MySQL does not support LANGUAGE."},
        {[&] { return m_db->DropLanguage(language); }, "MySQL does not support LANGUAGE."},
        {[&] { return m_db->CreateType(type); }, "MySQL does not support User Defined Types."},
        {[&] { return m_db->DropType(type); }, "MySQL does not support User Defined Types"},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(0, refusal.Call()) << refusal.Message;
        EXPECT_STREQ(refusal.Message, m_db->GetErrorMessage());
    }
    EXPECT_STREQ("", m_db->GetDDLInfo(schema));
    EXPECT_STREQ("", m_db->GetDDLInfo(sequence));
}

} // namespace
