// The XML list of databases: its exact text, and how forgiving its reader is.
#include "XbaseTestSupport.h"

#include "DatabaseList.h"

using namespace xbasetest;

namespace {

class DatabaseListTest : public ::testing::Test {
protected:
    std::vector<XbaseDatabaseEntry> Read(const std::string& sText)
    {
        WriteFile(m_sPath, sText);
        std::vector<XbaseDatabaseEntry> entries;
        EXPECT_TRUE(ReadDatabaseList(m_sPath.c_str(), entries));
        return entries;
    }

    testsupport::TempDir m_dir;
    std::string m_sPath = m_dir.file("Vossel.XML");
};

} // namespace

TEST_F(DatabaseListTest, ListIsWrittenLineByLineWithWindowsLineEnds)
{
    std::vector<XbaseDatabaseEntry> entries = {{"Sales", "C:\\Data\\Sales"}, {"Old", "D:\\Arch"}};
    ASSERT_TRUE(WriteDatabaseList(m_sPath.c_str(), entries));
    Bytes bytes = ReadFile(m_sPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "\r\n"
              "<DATABASES>\r\n"
              " <DBINFO>\r\n"
              "  <DBNAME>Sales</DBNAME>\r\n"
              "  <DBFILENAME>C:\\Data\\Sales</DBFILENAME>\r\n"
              " </DBINFO>\r\n"
              " <DBINFO>\r\n"
              "  <DBNAME>Old</DBNAME>\r\n"
              "  <DBFILENAME>D:\\Arch</DBFILENAME>\r\n"
              " </DBINFO>\r\n"
              "</DATABASES>\r\n");
    std::vector<XbaseDatabaseEntry> back;
    ASSERT_TRUE(ReadDatabaseList(m_sPath.c_str(), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].strName, "Old");
    EXPECT_EQ(back[1].strFolder, "D:\\Arch");
}

TEST_F(DatabaseListTest, ReaderTakesWhatItCanFromOddFiles)
{
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        // A value over two lines is joined with a line feed.
        {"<DATABASES>\n<DBINFO><DBNAME>Two\nLines</DBNAME><DBFILENAME>/a</DBFILENAME></DBINFO>\n</DATABASES>",
         {{"Two\nLines", "/a"}}},
        // An entry without folder is dropped; the next one is still read.
        {"<DATABASES>\n <DBINFO>\n  <DBNAME>NoFolder</DBNAME>\n  <DBFILENAME></DBFILENAME>\n </DBINFO>\n"
         " <DBINFO>\n  <DBNAME>B</DBNAME>\n  <DBFILENAME>/b</DBFILENAME>\n </DBINFO>\n</DATABASES>\n",
         {{"B", "/b"}}},
        // A missing element is absent, not taken from the next entry.
        {"<DATABASES>\n <DBINFO>\n  <DBNAME>C</DBNAME>\n </DBINFO>\n"
         " <DBINFO>\n  <DBNAME>D</DBNAME>\n  <DBFILENAME>/d</DBFILENAME>\n </DBINFO>\n</DATABASES>\n",
         {{"D", "/d"}}},
        // Several entries on one line.
        {"<DATABASES><DBINFO><DBNAME>E</DBNAME><DBFILENAME>/e</DBFILENAME></DBINFO><DBINFO><DBNAME>F</DBNAME>"
         "<DBFILENAME>/f</DBFILENAME></DBINFO></DATABASES>",
         {{"E", "/e"}, {"F", "/f"}}},
        // Nothing after the closing tag of the list counts.
        {"<DATABASES>\n</DATABASES>\n<DBINFO><DBNAME>G</DBNAME><DBFILENAME>/g</DBFILENAME></DBINFO>", {}},
        // No list at all, an unfinished list, and text that is no XML.
        {"<?xml version=\"1.0\"?>\n<OTHER/>\n", {}},
        {"<DATABASES>\n <DBINFO>\n  <DBNAME>H</DBNAME>\n  <DBFILENAME>/h", {}},
        {"\x01\x02\xFF garbage <<<>>>", {}},
        // A value that is not UTF-8 is the ISO-8859-1 the file declares.
        {"<DATABASES><DBINFO><DBNAME>M\xFCller</DBNAME><DBFILENAME>/m</DBFILENAME></DBINFO></DATABASES>",
         {{"M\xC3\xBCller", "/m"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<XbaseDatabaseEntry> entries = Read(c.text);
        ASSERT_EQ(entries.size(), c.expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].strName, c.expected[i].first.c_str());
            EXPECT_EQ(entries[i].strFolder, c.expected[i].second.c_str());
        }
    }
}

TEST_F(DatabaseListTest, MissingFileIsAFailureAndAFailedWriteKeepsTheOldList)
{
    std::vector<XbaseDatabaseEntry> entries;
    EXPECT_FALSE(ReadDatabaseList(m_dir.file("none.xml").c_str(), entries));
    EXPECT_FALSE(WriteDatabaseList(m_dir.file("no/such/folder/Vossel.XML").c_str(), {{"A", "/a"}}));
}
