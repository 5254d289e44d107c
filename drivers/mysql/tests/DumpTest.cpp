// The SQL dump: its file, its options, and the round trip through the
// server's own client.
#include "TambrelFixture.h"

#include "catalog/SQLScriptReader.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tambrel_test;

namespace {

class Dump : public TambrelTest {
protected:
    void SetUp() override
    {
        TambrelTest::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            LoadSample(m_database);
    }

    // Options for the server's own client programs; the password stays in a
    // file only this user can read.
    std::string ClientOptions()
    {
        const std::string path = m_folder.file("client.cnf");
        std::ofstream out(path);
        out << "[client]\nhost=" << m_server.host << "\nport=" << m_server.port << "\nuser=" << m_server.user
            << "\npassword=" << m_server.password << "\ndefault-character-set=utf8mb4\n";
        out.close();
        chmod(path.c_str(), 0600);
        return "--defaults-file=" + path;
    }

    int DumpTo(const std::string& path, int nOptions, std::vector<std::string> tables = {})
    {
        CDBExport request;
        request.m_strDatabase = m_database.c_str();
        request.m_strFileName = path.c_str();
        request.m_nOptions = nOptions;
        request.SetTables(int(tables.size()));
        for (size_t i = 0; i < tables.size(); ++i)
            request.m_pTables[i].Table = tables[i].c_str();
        return m_db->DumpDatabase(&request);
    }

    // The structure as mysqldump writes it, with the database's name taken out.
    std::string Structure(const std::string& database, const std::string& options = "")
    {
        std::string text = testsupport::capture("mysqldump " + ClientOptions() +
                                                " --no-data --skip-comments --skip-dump-date " + options + " " +
                                                database);
        for (size_t at = text.find(database); at != std::string::npos; at = text.find(database, at))
            text.replace(at, database.size(), "DB");
        return text;
    }

    std::vector<Row> SortedRows(const std::string& database, const std::string& table)
    {
        std::vector<Row> rows = m_raw.Rows("SELECT * FROM " + Quoted(database) + "." + Quoted(table));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    testsupport::TempDir m_folder;
};

TEST_F(Dump, ReloadsIntoAnEmptyDatabaseAsItWas)
{
    const std::string file = m_folder.file("sample dump.sql");
    ASSERT_EQ(1, DumpTo(file, DBDUMP_DATA | DBDUMP_STRUCTURE | DBDUMP_DROP_TABLES)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("Connection Successful", m_db->GetErrorMessage());  // a dump leaves the message as it was

    const std::string copy = NewDatabase("copy");
    const std::string errors = m_folder.file("errors.txt");
    ASSERT_EQ(0, testsupport::run("mariadb " + ClientOptions() + " " + copy + " < '" + file + "' 2> '" + errors + "'"))
        << testsupport::readFile(errors);

    const std::string original = Structure(m_database);
    ASSERT_NE(std::string::npos, original.find("CREATE TABLE `customers`"));
    ASSERT_NE(std::string::npos, original.find("VIEW `big orders`"));
    EXPECT_EQ(original, Structure(copy));
    for (const char* pszTable : kSampleTables) {
        SCOPED_TRACE(pszTable);
        const std::vector<Row> rows = SortedRows(m_database, pszTable);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(rows, SortedRows(copy, pszTable));
    }
    // Foreign-key checks are back on for whatever runs after the script.
    const std::string text = testsupport::readFile(file);
    EXPECT_NE(std::string::npos, text.find("SET FOREIGN_KEY_CHECKS=0;\r\n"));
    EXPECT_EQ(text.size() - 27, text.rfind("SET FOREIGN_KEY_CHECKS=1;\r\n"));
}

TEST_F(Dump, WritesTheFileFormat)
{
    const std::string file = m_folder.file("format.sql");
    ASSERT_EQ(1, DumpTo(file, DBDUMP_DATA | DBDUMP_STRUCTURE | DBDUMP_CREATE_DATABASE, {"customers", "log lines"}));
    const std::string text = testsupport::readFile(file);
    const std::string head = "# Tarnwick Tambrel - MySQL Database Dump\r\n#\r\n\r\nCREATE DATABASE " + Quoted(m_database) +
                             ";\r\nUSE " + Quoted(m_database) + ";\r\n\r\n";
    EXPECT_EQ(head, text.substr(0, head.size()));
    // Every line end is a Windows one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));

    EXPECT_NE(std::string::npos, text.find("# Dumping Table Structure for log lines\r\n\r\n#\r\nCREATE TABLE `log lines` ("));
    EXPECT_EQ(std::string::npos, text.find("DROP TABLE"));
    EXPECT_NE(std::string::npos, text.find("# Dumping Data for log lines\r\n#\r\n"
                                           "INSERT INTO `log lines` (`msg`, `n`) VALUES ('dup', 1);\r\n"));
    EXPECT_NE(std::string::npos, text.find("INSERT INTO `log lines` (`msg`, `n`) VALUES ('other', NULL);\r\n"));
    const std::string smith = "INSERT INTO `customers` (`id`, `name`, `order`, `balance`, `flags`, `photo`, `notes`, `created`, "
                              "`status`, `tags`) VALUES (1, 'Smith', NULL, 12.50, 165, '\\0\xff\\0\\'\\0\\\\\\n\\r\\Z', "
                              "'first\\nline', '2024-02-29 13:45:00', 'new', 'red,blue');\r\n";
    EXPECT_NE(std::string::npos, text.find(smith)) << text;
    EXPECT_NE(std::string::npos, text.find("VALUES (2, 'O\\'Brien \\\\ back', 7, -3.25, 0, NULL, NULL, NULL, 'it\\'s done', '');"));
    // Only the tables asked for, and no views.
    EXPECT_EQ(std::string::npos, text.find("orders"));

    const std::string structure = m_folder.file("structure.sql");
    ASSERT_EQ(1, DumpTo(structure, DBDUMP_DATA | DBDUMP_SUPPRESS_DATA | DBDUMP_STRUCTURE));
    const std::string noData = testsupport::readFile(structure);
    EXPECT_EQ(std::string::npos, noData.find("INSERT INTO"));
    EXPECT_EQ(std::string::npos, noData.find("# Dumping Data"));
    EXPECT_NE(std::string::npos, noData.find("# Dumping View Definition for big orders"));
}

TEST_F(Dump, ChoosesAFileNameWhenNoneIsGiven)
{
    CDBExport one;
    one.m_strDatabase = m_database.c_str();
    one.m_nOptions = DBDUMP_STRUCTURE;
    one.SetTables(1);
    one.m_pTables[0].Table = "orders";
    ASSERT_EQ(1, m_db->DumpDatabase(&one));
    EXPECT_EQ(m_database + "_orders.sql", std::string(one.m_strFileName));
    EXPECT_EQ(0, unlink(one.m_strFileName));

    CDBExport all;
    all.m_strDatabase = m_database.c_str();
    all.m_nOptions = DBDUMP_STRUCTURE;
    ASSERT_EQ(1, m_db->DumpDatabase(&all));
    EXPECT_EQ(m_database + ".sql", std::string(all.m_strFileName));
    EXPECT_EQ(0, unlink(all.m_strFileName));
}

TEST_F(Dump, RefusesWhatCannotBeDumped)
{
    CDBExport request;
    EXPECT_EQ(0, m_db->DumpDatabase(&request));
    EXPECT_STREQ("No Database specified for DUMP", m_db->GetErrorMessage());

    request.m_strDatabase = NewDatabase("empty").c_str();
    request.m_strFileName = m_folder.file("empty.sql").c_str();
    EXPECT_EQ(0, m_db->DumpDatabase(&request));
    EXPECT_STREQ("No Tables do DUMP.", m_db->GetErrorMessage());

    request.m_strDatabase = m_database.c_str();
    request.m_strFileName = m_folder.file("no such folder/dump.sql").c_str();
    EXPECT_EQ(0, m_db->DumpDatabase(&request));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("cannot be created"));
}

TEST_F(Dump, TableStructureText)
{
    DBTableInfo table;
    table.Database = m_database.c_str();
    table.Name = "log lines";
    const std::string created = m_raw.Rows("SHOW CREATE TABLE " + Quoted(m_database) + ".`log lines`")[0][1].value_or("");
    EXPECT_EQ(created + ";\n", std::string(m_db->DumpTable(table, 1, 0, 1)));
    EXPECT_EQ("DROP TABLE IF EXISTS `log lines`;\n" + created + ";\n", std::string(m_db->DumpTable(table, 0, 1, 0)));

    // A server without SHOW CREATE TABLE gets the text built from the catalog.
    std::unique_ptr<CSQLDB> old = ConnectAsVersion(3, 23, 10);
    ASSERT_TRUE(old);
    EXPECT_STREQ("CREATE TABLE `log lines` \n(\n\n   `msg` varchar(100) ,\n   `n` int(11) ) TYPE=MyISAM;\n",
                 old->DumpTable(table, 1, 0, 1));
    table.Name = "customers";
    const std::string text = old->DumpTable(table, 0, 1, 0).GetString();
    EXPECT_EQ(0u, text.find("DROP TABLE IF EXISTS `customers`;\nCREATE TABLE `customers`\n(\n\n   `id` int(11) NOT NULL AUTO_INCREMENT,"));
    EXPECT_NE(std::string::npos, text.find("\n   `name` varchar(50) NOT NULL DEFAULT 'nobody',"));
    EXPECT_NE(std::string::npos, text.find(",\n   PRIMARY KEY (`id`)\n"));
    EXPECT_NE(std::string::npos, text.find(",\n   UNIQUE KEY `name_created` (`name`, `created`)\n"));
    EXPECT_NE(std::string::npos, text.find(",\n   FULLTEXT `notes_text` (`notes`)\n"));
    EXPECT_NE(std::string::npos, text.find(")  COMMENT='Customers; it\\'s \\\"quoted\\\"'\n"));
    // A table that cannot be read gives no text, and says why.
    table.Name = "gone";
    for (CSQLDB* db : {m_db.get(), old.get()}) {
        EXPECT_STREQ("", db->DumpTable(table, 1, 0, 1));
        EXPECT_NE(-1, db->GetErrorMessage().Find("The structure of table gone cannot be read")) << db->GetErrorMessage().GetString();
    }
}

TEST_F(Dump, FailsWhenATableCannotBeRead)
{
    const std::string file = m_folder.file("gone.sql");
    EXPECT_EQ(0, DumpTo(file, DBDUMP_DATA | DBDUMP_STRUCTURE, {"customers", "gone"}));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("gone")) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ(std::string::npos, testsupport::readFile(file).find("# Dumping Table Structure for gone"));
    // No half dump is left behind looking like a whole one.
    EXPECT_NE(0, access(file.c_str(), F_OK)) << file;
}

// Stored routines and triggers of the shape real schemas have: BEGIN ... END
// bodies full of ';', a literal holding ";;", a function a view calls, a
// routine made under another SQL mode, two triggers of one event whose order
// counts.
TEST_F(Dump, KeepsRoutinesAndTriggersForTheClientAndTheScriptReader)
{
    CRawConnection raw;
    ASSERT_TRUE(raw.Open(m_server.user, m_server.password, m_database)) << raw.Error();
    const char* const statements[] = {
        "CREATE TABLE audit (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, what VARCHAR(80)) ENGINE=InnoDB",
        "CREATE PROCEDURE `add order`(IN c INT, IN a DECIMAL(12,3))\n"
        "BEGIN\n"
        "  DECLARE n INT;\n"
        "  SELECT COALESCE(MAX(id), 0) + 1 INTO n FROM orders;\n"
        "  INSERT INTO orders VALUES (n, c, a);\n"
        "  SELECT n AS `new;id`, 'a;;b' AS note;\n"
        "END",
        "CREATE PROCEDURE count_orders(IN least DECIMAL(12,3), OUT how_many INT)\n"
        "  READS SQL DATA\n"
        "  COMMENT 'orders; at least'\n"
        "BEGIN\n"
        "  DECLARE done INT DEFAULT 0;\n"
        "  DECLARE amt DECIMAL(12,3);\n"
        "  DECLARE cur CURSOR FOR SELECT amount FROM orders;\n"
        "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\n"
        "  SET how_many = 0;\n"
        "  OPEN cur;\n"
        "  reading: LOOP\n"
        "    FETCH cur INTO amt;\n"
        "    IF done THEN LEAVE reading; END IF;\n"
        "    IF amt >= least THEN SET how_many = how_many + 1; END IF;\n"
        "  END LOOP;\n"
        "  CLOSE cur;\n"
        "END",
        "CREATE FUNCTION order_total(c INT) RETURNS DECIMAL(14,3)\n"
        "  READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE t DECIMAL(14,3);\n"
        "  SELECT SUM(amount) INTO t FROM orders WHERE customer_id = c;\n"
        "  RETURN COALESCE(t, 0);\n"
        "END",
        "SET SESSION sql_mode = 'ANSI_QUOTES'",
        "CREATE FUNCTION shout(s VARCHAR(50)) RETURNS VARCHAR(60) DETERMINISTIC RETURN CONCAT(UPPER(s), '!;')",
        "SET SESSION sql_mode = DEFAULT",
        "CREATE VIEW customer_totals AS SELECT id, order_total(id) AS total FROM customers",
        // Named to come first, made from a view that comes later.
        "CREATE VIEW `a summary` AS SELECT COUNT(*) AS n, SUM(total) AS total FROM customer_totals",
        "CREATE TRIGGER orders_ai AFTER INSERT ON orders FOR EACH ROW\n"
        "BEGIN\n"
        "  INSERT INTO audit (what) VALUES (CONCAT('order ', NEW.id));\n"
        "END",
        "CREATE TRIGGER orders_ai_more AFTER INSERT ON orders FOR EACH ROW\n"
        "BEGIN\n"
        "  IF NEW.amount > 100 THEN\n"
        "    INSERT INTO audit (what) VALUES ('big; order');\n"
        "  END IF;\n"
        "END",
        "CREATE TRIGGER customers_bi BEFORE INSERT ON customers FOR EACH ROW SET NEW.name = TRIM(NEW.name)",
    };
    for (const char* pszStatement : statements)
        ASSERT_TRUE(raw.Exec(pszStatement)) << pszStatement;

    const std::string file = m_folder.file("routines.sql");
    ASSERT_EQ(1, DumpTo(file, DBDUMP_DATA | DBDUMP_STRUCTURE | DBDUMP_DROP_TABLES)) << m_db->GetErrorMessage().GetString();
    const std::string text = testsupport::readFile(file);
    for (const char* pszPart : {"DELIMITER ;;\r\nCREATE DEFINER=", "DELIMITER $$\r\n", "DELIMITER ;\r\n",
                                "# Dumping Trigger Definition for orders_ai\r\n",
                                "DROP PROCEDURE IF EXISTS `add order`;\r\n"})
        EXPECT_NE(std::string::npos, text.find(pszPart)) << pszPart;
    // The function comes before the view that calls it, the triggers after
    // the rows, which would fire them.
    EXPECT_LT(text.find("FUNCTION `order_total`"), text.find("VIEW `customer_totals`"));
    EXPECT_LT(text.find("VIEW `customer_totals`"), text.find("VIEW `a summary`"));
    EXPECT_LT(text.rfind("INSERT INTO `orders`"), text.find("TRIGGER orders_ai "));

    const std::string everything = "--routines --triggers";
    const std::string original = Structure(m_database, everything);
    for (const char* pszObject : {"PROCEDURE `add order`", "PROCEDURE `count_orders`", "FUNCTION `order_total`",
                                  "FUNCTION \"shout\"", "TRIGGER orders_ai ", "TRIGGER orders_ai_more ",
                                  "TRIGGER customers_bi ", "VIEW `customer_totals`", "VIEW `a summary`"})
        ASSERT_NE(std::string::npos, original.find(pszObject)) << pszObject << "\n" << original;

    // With the server's own client.
    const std::string byClient = NewDatabase("client");
    const std::string errors = m_folder.file("errors.txt");
    ASSERT_EQ(0, testsupport::run("mariadb " + ClientOptions() + " " + byClient + " < '" + file + "' 2> '" + errors + "'"))
        << testsupport::readFile(errors);
    EXPECT_EQ(original, Structure(byClient, everything));

    // Statement by statement through the program: the script reader, and
    // the driver sending each statement.
    const std::string byReader = NewDatabase("reader");
    std::unique_ptr<CSQLDB> loader = Connect(Login(byReader));
    ASSERT_TRUE(loader);
    CSQLScriptReader reader;
    ASSERT_TRUE(reader.Open(file.c_str()));
    ASSERT_TRUE(reader.ReadFirstLine());
    int nStatements = 0;
    for (CString s = reader.GetNextStatement(); !s.IsEmpty(); s = reader.GetNextStatement(), ++nStatements) {
        CDBQuery query;
        query.m_strSQL = s;
        ASSERT_TRUE(loader->Query(query)) << s.GetString() << ": " << loader->GetErrorMessage().GetString();
        if (query.m_pResult)
            loader->FreeResult(query.m_pResult);
    }
    EXPECT_GT(nStatements, 20);
    EXPECT_EQ(original, Structure(byReader, everything));

    // A dump of chosen tables keeps their triggers, and only theirs.
    const std::string orders = m_folder.file("orders.sql");
    ASSERT_EQ(1, DumpTo(orders, DBDUMP_STRUCTURE, {"orders"})) << m_db->GetErrorMessage().GetString();
    const std::string ordersText = testsupport::readFile(orders);
    EXPECT_NE(std::string::npos, ordersText.find("TRIGGER orders_ai_more "));
    EXPECT_EQ(std::string::npos, ordersText.find("customers_bi"));
    EXPECT_EQ(std::string::npos, ordersText.find("PROCEDURE"));

    // The reloaded routines and triggers work (the call on a connection of
    // its own: its result sets are not all read).
    CRawConnection caller, check;
    ASSERT_TRUE(caller.Open(m_server.user, m_server.password, byReader)) << caller.Error();
    ASSERT_TRUE(caller.Exec("CALL `add order`(2, 250)"));
    ASSERT_TRUE(check.Open(m_server.user, m_server.password, byReader)) << check.Error();
    EXPECT_EQ("2", check.Scalar("SELECT COUNT(*) FROM audit WHERE what IN ('order 13', 'big; order')"));
    EXPECT_EQ("250.000", check.Scalar("SELECT total FROM customer_totals WHERE id = 2"));
    EXPECT_EQ("HI!;", check.Scalar("SELECT shout('hi')"));
}

} // namespace
