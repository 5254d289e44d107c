// The SQL dump: its file, its options, and the round trip through the
// server's own client.
#include "TambrelFixture.h"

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
    std::string Structure(const std::string& database)
    {
        std::string text = testsupport::capture("mysqldump " + ClientOptions() +
                                                " --no-data --skip-comments --skip-dump-date " + database);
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
    ASSERT_EQ(1, DumpTo(file, 0x1 | 0x4 | 0x100)) << m_db->GetErrorMessage().GetString();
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
    ASSERT_EQ(1, DumpTo(file, 0x1 | 0x4 | 0x80, {"customers", "log lines"}));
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
    ASSERT_EQ(1, DumpTo(structure, 0x1 | 0x2 | 0x4));
    const std::string noData = testsupport::readFile(structure);
    EXPECT_EQ(std::string::npos, noData.find("INSERT INTO"));
    EXPECT_EQ(std::string::npos, noData.find("# Dumping Data"));
    EXPECT_NE(std::string::npos, noData.find("# Dumping View Definition for big orders"));
}

TEST_F(Dump, ChoosesAFileNameWhenNoneIsGiven)
{
    CDBExport one;
    one.m_strDatabase = m_database.c_str();
    one.m_nOptions = 0x4;
    one.SetTables(1);
    one.m_pTables[0].Table = "orders";
    ASSERT_EQ(1, m_db->DumpDatabase(&one));
    EXPECT_EQ(m_database + "_orders.sql", std::string(one.m_strFileName));
    EXPECT_EQ(0, unlink(one.m_strFileName));

    CDBExport all;
    all.m_strDatabase = m_database.c_str();
    all.m_nOptions = 0x4;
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
    table.Name = "gone";
    EXPECT_STREQ("# Error getting information about the requested table from the mysql catalog.\n", old->DumpTable(table, 1, 0, 1));
}

} // namespace
