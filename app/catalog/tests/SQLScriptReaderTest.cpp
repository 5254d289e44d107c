// The script reader over scripts of the kinds it is given: the dumps our
// PostgreSQL and MySQL drivers write, a dump in PostgreSQL's own style, and
// hand-written files.
#include "catalog/SQLScriptReader.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Statements = std::vector<std::string>;

class SQLScriptReaderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text)
    {
        std::string path = m_dir.file("script" + std::to_string(m_nFiles++) + ".sql");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Statements Split(const std::string& text)
    {
        CSQLScriptReader reader;
        EXPECT_TRUE(reader.Open(Write(text).c_str()));
        Statements statements;
        if (!reader.ReadFirstLine())
            return statements;
        for (CString s = reader.GetNextStatement(); !s.IsEmpty(); s = reader.GetNextStatement())
            statements.push_back(s.str());
        reader.Close();
        return statements;
    }

    testsupport::TempDir m_dir;
    int m_nFiles = 0;
};

} // namespace

TEST_F(SQLScriptReaderTest, SplitsScriptsIntoTheirStatements)
{
    struct Case {
        const char* what;
        std::string script;
        Statements statements;
    };
    const Case cases[] = {
        {"two plain statements", "SELECT 1;\nSELECT 2;\n", {"SELECT 1", "SELECT 2"}},

        {"a dump of our PostgreSQL driver, with a function body in quotes",
         "-- Tarnwick Manager Brennet - PostgreSQL Database Dump\n"
         "--\n"
         "CREATE DATABASE \"shop\";\n"
         "--\\connect shop\n"
         "\n"
         "-- Dumping Schemas Information\n"
         "\n"
         "CREATE SCHEMA \"sales\";\n"
         "\n"
         "-- Dumping Functions\n"
         "\n"
         "-- FUNCTION: add_tax\n"
         "CREATE FUNCTION \"sales\".\"add_tax\" (numeric) RETURNS numeric AS '\n"
         "BEGIN\n"
         "  RETURN $1 * 1.2; -- with tax\n"
         "END;' LANGUAGE 'plpgsql';\n"
         "\n"
         "--\n"
         "\n"
         "-- Dumping Table: orders\n"
         "--\n"
         "CREATE TABLE \"sales\".\"orders\" \n"
         "(\n"
         "\t\"id\" integer NOT NULL,\n"
         "\t\"note\" varchar(50) DEFAULT 'n/a'\n"
         ");\n"
         "CREATE INDEX orders_note ON sales.orders USING btree (note);\r\r\n"
         "\n"
         "-- Dumping Data\n"
         "INSERT INTO \"public\".\"orders\" (\"id\", \"note\") VALUES (1, 'it\\'s; \\\"done\\\"');\n"
         "-- End of Database Dumping.",
         {"CREATE DATABASE \"shop\"",
          "CREATE SCHEMA \"sales\"",
          "CREATE FUNCTION \"sales\".\"add_tax\" (numeric) RETURNS numeric AS '\nBEGIN\n"
          "  RETURN $1 * 1.2; -- with tax\nEND;' LANGUAGE 'plpgsql'",
          "CREATE TABLE \"sales\".\"orders\"\n(\n\t\"id\" integer NOT NULL,\n\t\"note\" varchar(50) DEFAULT 'n/a'\n)",
          "CREATE INDEX orders_note ON sales.orders USING btree (note)",
          "INSERT INTO \"public\".\"orders\" (\"id\", \"note\") VALUES (1, 'it\\'s; \\\"done\\\"')"}},

        {"a dump in PostgreSQL's own style, with dollar-quoted bodies and standard literals",
         "SET standard_conforming_strings = on;\n"
         "CREATE FUNCTION public.touch() RETURNS trigger\n"
         "    LANGUAGE plpgsql\n"
         "    AS $$\n"
         "BEGIN\n"
         "    NEW.changed := now(); -- stamp it\n"
         "\n"
         "    RETURN NEW;\n"
         "END;\n"
         "$$;\n"
         "CREATE FUNCTION f() RETURNS text AS $body$ SELECT 'a;b' $$ $body$ LANGUAGE sql;\n"
         "INSERT INTO paths VALUES ('C:\\'), (E'it\\'s; ok');\n"
         "SELECT 'done';\n",
         {"SET standard_conforming_strings = on",
          "CREATE FUNCTION public.touch() RETURNS trigger\n    LANGUAGE plpgsql\n    AS $$\nBEGIN\n"
          "    NEW.changed := now(); -- stamp it\n\n    RETURN NEW;\nEND;\n$$",
          "CREATE FUNCTION f() RETURNS text AS $body$ SELECT 'a;b' $$ $body$ LANGUAGE sql",
          "INSERT INTO paths VALUES ('C:\\'), (E'it\\'s; ok')",
          "SELECT 'done'"}},

        {"a dump of our MySQL driver, with # and -- comments",
         "# Tarnwick Tambrel - MySQL Database Dump\r\n"
         "#\r\n"
         "\r\n"
         "CREATE DATABASE `shop`;\r\n"
         "USE `shop`;\r\n"
         "\r\n"
         "# Dumping Table Structure for orders\r\n"
         "\r\n"
         "#\r\n"
         "DROP TABLE IF EXISTS `orders`;\r\n"
         "CREATE TABLE `orders` (\r\n"
         "  `id` int(11) NOT NULL AUTO_INCREMENT, -- the key\r\n"
         "  -- `old` int(11),\r\n"
         "  `note` varchar(50) DEFAULT 'a;b',\r\n"
         "  PRIMARY KEY (`id`)\r\n"
         ") TYPE=MyISAM COMMENT=\"it's; \\\"ours\\\"\";\r\n"
         "#\r\n"
         "# Dumping Data for orders\r\n"
         "#\r\n"
         "INSERT INTO `orders` (id, note) VALUES (1, 'O\\'Neil; \\\\');\r\n"
         "INSERT INTO `orders` (id, note) VALUES (2, NULL); # the last row\r\n"
         "/*!40101 SET NAMES utf8mb4 */;\r\n"
         "/* a block\r\n"
         "   comment; with a ' quote */\r\n"
         "SELECT/* between */1;\r\n",
         {"CREATE DATABASE `shop`",
          "USE `shop`",
          "DROP TABLE IF EXISTS `orders`",
          "CREATE TABLE `orders` (\n  `id` int(11) NOT NULL AUTO_INCREMENT,\n  `note` varchar(50) DEFAULT 'a;b',\n"
          "  PRIMARY KEY (`id`)\n) TYPE=MyISAM COMMENT=\"it's; \\\"ours\\\"\"",
          "INSERT INTO `orders` (id, note) VALUES (1, 'O\\'Neil; \\\\')",
          "INSERT INTO `orders` (id, note) VALUES (2, NULL)",
          "/*!40101 SET NAMES utf8mb4 */",
          "SELECT 1"}},

        {"a literal over several lines, and a last statement without ';'",
         "INSERT INTO notes VALUES ('first line\n  second; line\n\nfourth ''line''');\n   \nSELECT 'last' \n",
         {"INSERT INTO notes VALUES ('first line\n  second; line\n\nfourth ''line''')", "SELECT 'last'"}},

        {"lone and doubled ';' are no statements",
         "SELECT 1;\n;\n  ;  ;\nSELECT 2;;SELECT 3",
         {"SELECT 1", "SELECT 2", "SELECT 3"}},

        {"two statements on one line, then a comment",
         "SELECT 1; SELECT 2; -- done\n",
         {"SELECT 1", "SELECT 2"}},

        {"';' inside names",
         "SELECT \"a;b\", `c;d` FROM \"t\"\"s\";\n",
         {"SELECT \"a;b\", `c;d` FROM \"t\"\"s\""}},

        {"dollar signs that open no quote",
         "SELECT $1, a$b$ FROM t$x;\nSELECT 2;",
         {"SELECT $1, a$b$ FROM t$x", "SELECT 2"}},

        {"a byte-order mark and Windows line ends",
         "\xEF\xBB\xBFSELECT 'ü'\r\n  , 2;\r\nSELECT 3;\r\n",
         {"SELECT 'ü'\n  , 2", "SELECT 3"}},

        {"DELIMITER blocks around routine and trigger bodies, as the MySQL client reads them",
         "CREATE TABLE t (n int);\r\n"
         "DELIMITER ;;\r\n"
         "CREATE PROCEDURE p(IN x int)\r\n"
         "BEGIN\r\n"
         "  INSERT INTO t VALUES (x); -- one\r\n"
         "  SELECT ';;' AS `a;;b`;\r\n"
         "END ;;\r\n"
         "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.n = NEW.n + 1; END;;\r\n"
         "delimiter $$\r\n"
         "CREATE FUNCTION f() RETURNS int DETERMINISTIC BEGIN RETURN 1; END$$ SELECT 2$$\r\n"
         "DELIMITER ;\r\n"
         "SELECT 3; SELECT 'delimiter //';\r\n"
         "SELECT delimiter FROM t;\r\n",
         {"CREATE TABLE t (n int)",
          "CREATE PROCEDURE p(IN x int)\nBEGIN\n  INSERT INTO t VALUES (x);\n  SELECT ';;' AS `a;;b`;\nEND",
          "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.n = NEW.n + 1; END",
          "CREATE FUNCTION f() RETURNS int DETERMINISTIC BEGIN RETURN 1; END",
          "SELECT 2",
          "SELECT 3",
          "SELECT 'delimiter //'",
          "SELECT delimiter FROM t"}},

        {"only comments and blank lines", "-- nothing\n\n# here\n/* at\nall */\n  \t\n", {}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Split(c.script), c.statements);
    }
}

TEST_F(SQLScriptReaderTest, BackslashEscapesCanBeTurnedOff)
{
    std::string path = Write("INSERT INTO t VALUES ('C:\\');\nSELECT 2;\n");
    CSQLScriptReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    reader.SetBackslashEscapes(FALSE);
    ASSERT_TRUE(reader.ReadFirstLine());
    EXPECT_STREQ(reader.GetNextStatement(), "INSERT INTO t VALUES ('C:\\')");
    EXPECT_STREQ(reader.GetNextStatement(), "SELECT 2");
    EXPECT_TRUE(reader.GetNextStatement().IsEmpty());
    EXPECT_TRUE(reader.GetNextStatement().IsEmpty());

    // ReadFirstLine starts again from the top.
    ASSERT_TRUE(reader.ReadFirstLine());
    EXPECT_STREQ(reader.GetNextStatement(), "INSERT INTO t VALUES ('C:\\')");
}

TEST_F(SQLScriptReaderTest, AFileThatCannotBeOpened)
{
    CSQLScriptReader reader;
    EXPECT_FALSE(reader.Open(m_dir.file("missing.sql").c_str()));
    EXPECT_EQ(reader.GetOpenError().m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(reader.ReadFirstLine());
    EXPECT_TRUE(reader.GetNextStatement().IsEmpty());
}

TEST(SQLScriptReaderComments, ACommentLineStartsWithHashAfterBlanksAndDashes)
{
    struct Case {
        const char* text;
        bool comment;
    };
    const Case cases[] = {
        {"# dump", true}, {"-- # dump", true}, {"  -#", true},  {"---", false},
        {"", false},      {"-x#", false},      {"SELECT 1 # x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(CSQLScriptReader::IsCommentLine(c.text)), c.comment) << '"' << c.text << '"';
}
