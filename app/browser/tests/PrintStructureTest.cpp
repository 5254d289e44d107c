// A table's structure printed to a PDF file through the framework's
// printer DC: the header line and the footer on every page, the column and
// index tables, and a table that cannot be read abandoning the document.
#include "ServerFixture.h"
#include "browser/ObjectOperations.h"

#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using browsertest::Sql;

// Every text the print writes, in order.
class RecordingDC : public CDC {
public:
    std::vector<std::string> texts;
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) override
    {
        texts.emplace_back(lpszString, size_t(nCount));
        return CDC::TextOut(x, y, lpszString, nCount);
    }
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const std::string& t : texts)
            n += t == what;
        return n;
    }
    int IndexOf(const std::string& what, int from = 0) const
    {
        for (int i = from; i < int(texts.size()); ++i)
            if (texts[i] == what)
                return i;
        return -1;
    }
};

int PdfPages(const std::string& pdf)
{
    int n = 0;
    for (const char* mark : {"/Type /Page\n", "/Type /Page\r", "/Type /Page "})
        for (size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1))
            ++n;
    return n;
}

class PrintStructure : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        const testsupport::ServerSettings s = testsupport::postgres();
        SERVERID login;
        login.Type = DBENGINE_POSTGRESQL;
        login.Host = s.host.c_str();
        login.Port = s.port;
        login.User = s.user.c_str();
        login.Password = s.password.c_str();
        login.Database = "postgres";
        m_db.SetLoginInfo(login);
        ASSERT_TRUE(m_db.Connect()) << m_db.GetErrorMessage();
        Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        Sql(m_db, "CREATE SCHEMA \"Sales Dept\"");
    }
    void TearDown() override
    {
        if (m_db.IsConnected())
            Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
    }
    // Starts a document on a PDF printer DC.
    void Start(RecordingDC& dc, CPrintInfo& info, const std::string& path)
    {
        ASSERT_TRUE(dc.CreateDC(nullptr, path.c_str(), nullptr, nullptr));
        ASSERT_GT(dc.StartDoc("structure"), 0);
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    }

    win::testing::HeadlessDesktop m_desk{1024, 768};
    testsupport::TempDir m_dir;
    CSQLDB m_db;
};

} // namespace

TEST_F(PrintStructure, PagesCarryTheHeaderAndFooter)
{
    // Enough columns for three pages, a serial key and a composite index.
    std::string create = "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id serial PRIMARY KEY, name varchar(20) NOT NULL";
    for (int i = 0; i < 110; ++i)
        create += ", c" + std::to_string(i) + " integer";
    Sql(m_db, create + ")");
    Sql(m_db, "CREATE UNIQUE INDEX \"by name\" ON \"Sales Dept\".\"a\"\"b\" (name, c0, c1)");

    const std::string path = m_dir.file("structure.pdf");
    RecordingDC dc;
    CPrintInfo info;
    Start(dc, info, path);
    CObjectOperations ops;
    ASSERT_TRUE(ops.PrintTableStructure(&dc, &info, &m_db, "postgres", "Sales Dept.a\"b"));
    const int pages = ops.GetPrintPage();
    EXPECT_GE(pages, 2);

    const std::string header = "Ostrel - Table Structure for postgres.Sales Dept.a\"b";
    EXPECT_EQ(dc.Count(header), pages);
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(dc.Count("Page " + std::to_string(p)), 1) << p;
    // Each new page begins with its header, then its footer, then the text.
    const int second = dc.IndexOf(header, 1);
    ASSERT_GT(second, 0);
    EXPECT_EQ(dc.texts[second + 1], "Page 2");

    // The key column: not nullable, primary, auto-incremented.
    const int id = dc.IndexOf("id");
    ASSERT_GE(id, 0);
    EXPECT_EQ(dc.texts[id + 2], "No");
    EXPECT_EQ(dc.texts[id + 3], "PK");
    EXPECT_EQ(dc.texts[id + 4], "AUTO");
    const int c5 = dc.IndexOf("c5");
    ASSERT_GE(c5, 0);
    EXPECT_EQ(dc.texts[c5 + 2], "Yes");
    // The composite index: its name and flag once, then its columns 0, 1, 2.
    EXPECT_EQ(dc.Count("by name"), 1);
    const int index = dc.IndexOf("by name");
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::vector<std::string>(dc.texts.begin() + index, dc.texts.begin() + index + 5),
              (std::vector<std::string>{"by name", "Yes", "0", "name", "ASC"}));
    EXPECT_GE(dc.IndexOf("2", index), 0);

    dc.DeleteDC();
    const std::string pdf = testsupport::readFile(path);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(pdf), pages);
}

TEST_F(PrintStructure, AnUnreadableTableAbandonsThePrint)
{
    const std::string path = m_dir.file("missing.pdf");
    RecordingDC dc;
    CPrintInfo info;
    Start(dc, info, path);
    win::testing::Responder answers;
    answers.press(IDOK).expecting("could not be read");
    CObjectOperations ops;
    EXPECT_FALSE(ops.PrintTableStructure(&dc, &info, &m_db, "postgres", "Sales Dept.no such table"));
    EXPECT_TRUE(dc.texts.empty());
    dc.DeleteDC();
    EXPECT_FALSE(std::ifstream(path).good());

    RecordingDC dc2;
    CPrintInfo info2;
    Start(dc2, info2, m_dir.file("nodb.pdf"));
    answers.press(IDOK);
    EXPECT_FALSE(ops.PrintTableStructure(&dc2, &info2, &m_db, "no_such_database_here", "t"));
    dc2.DeleteDC();
    EXPECT_FALSE(std::ifstream(m_dir.file("nodb.pdf")).good());
}
