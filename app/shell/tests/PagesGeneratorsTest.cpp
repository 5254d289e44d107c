// The page generators against the real servers and a DBF folder: what each
// kind of node shows, that every server text is escaped and every link
// name encoded, and the options that leave objects out or skip counting.
#include "PagesTestSupport.h"
#include "shell/ObjectNodeKind.h"
#include "shell/PageGenerators.h"

#include <gtest/gtest.h>

using namespace pagestest;

namespace {

bool Has(const CString& html, const std::string& part) { return html.str().find(part) != std::string::npos; }

// The number of times `part` occurs.
int Count(const CString& html, const std::string& part)
{
    int n = 0;
    const std::string s = html.str();
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
        ++n;
    return n;
}

const char kScriptTable[] = "<script>alert(1)</script>";

class PgPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        ASSERT_TRUE(m_db.IsConnected()) << m_db.GetErrorMessage().GetString();
        m_db.SelectDB("postgres");
        m_schema = Unique("pages");
        Sql(m_db, "DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        Sql(m_db, "CREATE SCHEMA " + m_schema);
        m_table = m_schema + "." + kScriptTable;
        const std::string quoted = m_schema + ".\"" + kScriptTable + "\"";
        Sql(m_db, "CREATE TABLE " + quoted +
                      " (id serial PRIMARY KEY, name varchar(40) NOT NULL DEFAULT 'none', qty integer,"
                      " CONSTRAINT qty_positive CHECK (qty > 0 AND qty < 1000))");
        Sql(m_db, "CREATE INDEX three_columns ON " + quoted + " (name, qty DESC, id)");
        Sql(m_db, "INSERT INTO " + quoted + " (name, qty) VALUES ('a', 1), ('b', 2), ('c', 3)");
        Sql(m_db, "CREATE VIEW " + m_schema + ".cheap AS SELECT name, qty FROM " + quoted + " WHERE qty < 2");
        m_ready = true;
    }
    void TearDown() override
    {
        if (m_ready)
            Sql(m_db, "DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
    }
    CObjectPageGenerator Generator(ObjectPageOptions options = {}) { return CObjectPageGenerator(&m_db, options); }

    CSQLDB& m_db = SharedPg();
    std::string m_schema, m_table;
    bool m_ready = false;
};

TEST_F(PgPages, TablePageShowsColumnsIndexesChecksAndPropertiesAsText)
{
    const ObjectPageResult r = Generator().TablePage("postgres", m_table.c_str(), false);
    ASSERT_TRUE(r.Error.IsEmpty()) << r.Error.GetString();
    const CString& html = r.Html;
    for (const char* section : {">Columns<", ">Indexes<", ">Check Constraints<", ">Table Properties<"})
        EXPECT_TRUE(Has(html, section)) << section;
    // Columns in order, with "No" for the NOT NULL ones and the default.
    const size_t id = html.str().find(">id<"), name = html.str().find(">name<"), qty = html.str().find(">qty<");
    ASSERT_NE(id, std::string::npos);
    EXPECT_LT(id, name);
    EXPECT_LT(name, qty);
    EXPECT_TRUE(Has(html, "varchar(40)") || Has(html, "character varying(40)")) << html.GetString();
    EXPECT_TRUE(Has(html, "&#39;none&#39;")) << "the default, escaped";
    // The index over three columns names itself on its first row only.
    EXPECT_EQ(Count(html, "three_columns"), 1);
    EXPECT_EQ(Count(html, "width=\"10%\">3</td>"), 1) << "its third column";
    EXPECT_TRUE(Has(html, " (PK)"));
    // The check expression is text: its comparison signs are escaped.
    EXPECT_TRUE(Has(html, "qty_positive"));
    EXPECT_TRUE(Has(html, "&gt; 0")) << html.GetString();
    EXPECT_FALSE(Has(html, "qty > 0"));
    // The schema among the properties; the page names no raw markup.
    EXPECT_TRUE(Has(html, m_schema));
    EXPECT_FALSE(Has(html, "<script"));
}

TEST_F(PgPages, ViewPageHasTheColumnsSectionOnly)
{
    const ObjectPageResult r = Generator().TablePage("postgres", (m_schema + ".cheap").c_str(), true);
    ASSERT_TRUE(r.Error.IsEmpty()) << r.Error.GetString();
    EXPECT_TRUE(Has(r.Html, ">Columns<"));
    EXPECT_TRUE(Has(r.Html, ">qty<"));
    EXPECT_FALSE(Has(r.Html, ">Indexes<"));
    EXPECT_FALSE(Has(r.Html, ">Table Properties<"));
}

TEST_F(PgPages, TableListLinksEncodedNamesAndCountsOnlyWhenAsked)
{
    const ObjectPageResult counted = Generator().TableListPage("postgres");
    ASSERT_TRUE(counted.Error.IsEmpty()) << counted.Error.GetString();
    const std::string link = std::string(OBJECTPAGE_LINK_PREFIX) + EncodeLinkName(m_table.c_str()).str() + "\">";
    ASSERT_TRUE(Has(counted.Html, link)) << counted.Html.GetString();
    // The row of our table: link, shown name, type, count.
    const std::string row = counted.Html.str().substr(counted.Html.str().find(link));
    EXPECT_EQ(row.find(EscapeHtml(m_table.c_str()).str()), link.size());
    EXPECT_NE(row.substr(0, 400).find(">3</td>"), std::string::npos) << row.substr(0, 400);
    EXPECT_FALSE(Has(counted.Html, "<script"));

    ObjectPageOptions noCount;
    noCount.EnableCount = 0;
    const ObjectPageResult estimated = Generator(noCount).TableListPage("postgres");
    const std::string row2 = estimated.Html.str().substr(estimated.Html.str().find(link));
    EXPECT_EQ(row2.substr(0, 400).find(">3</td>"), std::string::npos) << "not counted: " << row2.substr(0, 400);
}

TEST_F(PgPages, DatabaseListHidesTemplatesUnlessAsked)
{
    const ObjectPageResult hidden = Generator().DatabaseListPage();
    ASSERT_TRUE(hidden.Error.IsEmpty()) << hidden.Error.GetString();
    EXPECT_TRUE(Has(hidden.Html, OBJECTPAGE_LINK_PREFIX "postgres\">postgres</a>"));
    EXPECT_FALSE(Has(hidden.Html, "template0"));
    EXPECT_TRUE(Has(hidden.Html, "UTF8") || Has(hidden.Html, "SQL_ASCII")) << "encodings shown";
    EXPECT_TRUE(Has(hidden.Html, ">" + testsupport::postgres().user + "</td>")) << "owners shown";

    ObjectPageOptions all;
    all.HideSystemObjects = 0;
    EXPECT_TRUE(Has(Generator(all).DatabaseListPage().Html, "template0"));
    // Listing leaves the connection where it was and as able as it was: a
    // template that refuses connections does not get in the way.
    EXPECT_EQ(m_db.GetActiveDatabase().str(), "postgres");
    EXPECT_TRUE(Has(Generator().SchemaListPage("postgres").Html, "> " + m_schema + "</td>"));
}

TEST_F(PgPages, FolderListsOfADatabase)
{
    // One table of cases: the folder's generator and a name it must show.
    struct Case {
        const char* what;
        ObjectPageResult (CObjectPageGenerator::*generate)(const CString&);
        std::string expected;
    } cases[] = {
        {"schemas", &CObjectPageGenerator::SchemaListPage, "> " + m_schema + "</td>"},
        {"sequences", &CObjectPageGenerator::SequenceListPage, m_schema + ".&lt;script&gt;"},
        {"views", &CObjectPageGenerator::ViewListPage, m_schema + ".cheap"},
        {"languages", &CObjectPageGenerator::LanguageListPage, "plpgsql"},
    };
    CObjectPageGenerator generator = Generator();
    for (const Case& c : cases) {
        const ObjectPageResult r = (generator.*c.generate)("postgres");
        EXPECT_TRUE(r.Error.IsEmpty()) << c.what << ": " << r.Error.GetString();
        EXPECT_TRUE(Has(r.Html, c.expected)) << c.what << ": " << r.Html.GetString();
        EXPECT_FALSE(Has(r.Html, "<script")) << c.what;
    }
    // The view's definition is text too.
    EXPECT_TRUE(Has(generator.ViewListPage("postgres").Html, "&lt; 2"));
}

TEST_F(PgPages, ServerAndUserPages)
{
    const ObjectPageResult server = Generator().ServerPage();
    EXPECT_TRUE(Has(server.Html, ">Property</td>"));
    EXPECT_GT(Count(server.Html, "class=\"ItemName\""), 0) << "the server's information pairs";

    const ObjectPageResult users = Generator().UserListPage();
    EXPECT_TRUE(Has(users.Html, "user.gif\"> " + testsupport::postgres().user)) << users.Html.GetString();

    // Without a connection: the header alone; a closed one: "Offline".
    const CString headerOnly = CObjectPageGenerator(nullptr, {}).ServerPage().Html;
    EXPECT_FALSE(Has(headerOnly, "ItemName"));
    m_db.Close();
    const CString offline = Generator().ServerPage().Html;
    EXPECT_TRUE(Has(offline, ">Status</td>"));
    EXPECT_TRUE(Has(offline, ">Offline</td>"));
    EXPECT_TRUE(Generator().TableListPage("postgres").Html.IsEmpty());
    ASSERT_TRUE(m_db.Connect());
}

TEST_F(PgPages, DatabasePageShowsItsPropertiesAndTheTreesFolders)
{
    CStringArray children;
    for (const char* folder : {"Tables", "Views", "Schemas"})
        children.Add(folder);
    const ObjectPageResult r = Generator().DatabasePage("postgres", children);
    for (const std::string& part :
         {std::string(">Database Alias</td>"), std::string(">postgres</td>"), std::string(">Default Schema</td>"),
          std::string(">public</td>"), ">" + testsupport::postgres().user + "</td>"})
        EXPECT_TRUE(Has(r.Html, part)) << part << "\n" << r.Html.GetString();
    // The folders in tree order, each a link.
    const size_t tables = r.Html.str().find("DBObject?Tables"), views = r.Html.str().find("DBObject?Views"),
                 schemas = r.Html.str().find("DBObject?Schemas");
    ASSERT_NE(tables, std::string::npos);
    EXPECT_LT(tables, views);
    EXPECT_LT(views, schemas);
}

TEST_F(PgPages, GroupsAndTheirMembers)
{
    const std::string group = Unique("pages_grp"), one = Unique("pages_ann"), two = Unique("pages_bob");
    Sql(m_db, "DROP ROLE IF EXISTS " + one);
    Sql(m_db, "DROP ROLE IF EXISTS " + two);
    Sql(m_db, "DROP ROLE IF EXISTS " + group);
    Sql(m_db, "CREATE ROLE " + group + " NOLOGIN");
    Sql(m_db, "CREATE ROLE " + one + " LOGIN IN ROLE " + group);
    Sql(m_db, "CREATE ROLE " + two + " LOGIN IN ROLE " + group);

    const ObjectPageResult groups = Generator().GroupListPage();
    EXPECT_TRUE(Has(groups.Html, "user.gif\"> " + group + "</td>")) << groups.Html.GetString();
    const ObjectPageResult members = Generator().GroupPage(group.c_str());
    EXPECT_TRUE(members.Error.IsEmpty()) << members.Error.GetString();
    const bool listed = Has(members.Html, one + ", " + two) || Has(members.Html, two + ", " + one);
    EXPECT_TRUE(listed) << members.Html.GetString();

    Sql(m_db, "DROP ROLE " + one);
    Sql(m_db, "DROP ROLE " + two);
    Sql(m_db, "DROP ROLE " + group);
}

TEST_F(PgPages, WholePageTitlesEscapeTheNodeText)
{
    ObjectPageRequest request;
    request.Kind = kTable;
    request.NodeText = m_table.c_str();
    request.HasDatabase = true;
    request.Database = "postgres";
    const ObjectPageResult r = Generator().BuildPage(request);
    EXPECT_TRUE(Has(r.Html, "<p>Describing Table " + EscapeHtml(m_table.c_str()).str() + "</p>"));
    EXPECT_TRUE(Has(r.Html, "Use the <b>Table Editor</b>")) << "the hint under the title";
    EXPECT_FALSE(Has(r.Html, "<!--{DHTMLData}-->"));
    EXPECT_FALSE(Has(r.Html, "<script"));

    // A table without its database node: the template as it stands.
    request.HasDatabase = false;
    EXPECT_TRUE(Has(Generator().BuildPage(request).Html, "<!--{DHTMLData}-->"));
}

TEST(Pages, KindsWithoutAPage)
{
    CObjectPageGenerator generator(nullptr, {});
    ObjectPageRequest root;
    EXPECT_TRUE(generator.BuildPage(root).StartPage);

    // A column, an index, a saved query: the template, markers in place.
    for (int kind : {6, 7, 55}) {
        ObjectPageRequest request;
        request.Kind = kind;
        request.NodeText = "x";
        const ObjectPageResult r = generator.BuildPage(request);
        EXPECT_FALSE(r.StartPage);
        EXPECT_TRUE(Has(r.Html, "<!--{Title}-->")) << kind;
        EXPECT_TRUE(Has(r.Html, "<!--{DHTMLData}-->")) << kind;
    }
    // Server nodes count as one kind whatever their registry index.
    ObjectPageRequest server;
    server.Kind = kServerBase + 7;
    server.NodeText = "a <b> server";
    EXPECT_TRUE(Has(generator.BuildPage(server).Html, "<p>Server: a &lt;b&gt; server</p>"));
}

class MyPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_MY();
        m_db.SetLoginInfo(MyLogin());
        ASSERT_TRUE(m_db.Connect()) << m_db.GetErrorMessage().GetString();
        m_database = Unique("pages");
        Sql(m_db, "DROP DATABASE IF EXISTS " + m_database);
        Sql(m_db, "CREATE DATABASE " + m_database);
        Sql(m_db, "CREATE TABLE " + m_database + ".`a.b<i>` (id int PRIMARY KEY, label varchar(20) NOT NULL) ENGINE=InnoDB");
        Sql(m_db, "INSERT INTO " + m_database + ".`a.b<i>` VALUES (1, 'x'), (2, 'y')");
        Sql(m_db, "CREATE INDEX by_label ON " + m_database + ".`a.b<i>` (label DESC, id)");
        m_ready = true;
    }
    void TearDown() override
    {
        if (m_ready)
            Sql(m_db, "DROP DATABASE IF EXISTS " + m_database);
    }
    CSQLDB m_db;
    std::string m_database;
    bool m_ready = false;
};

TEST_F(MyPages, ADottedNameStaysWholeWithoutSchemas)
{
    CObjectPageGenerator generator(&m_db, {});
    const ObjectPageResult table = generator.TablePage(m_database.c_str(), "a.b<i>", false);
    ASSERT_TRUE(table.Error.IsEmpty()) << table.Error.GetString();
    EXPECT_TRUE(Has(table.Html, ">label<"));
    EXPECT_TRUE(Has(table.Html, "PRIMARY (PK)")) << table.Html.GetString();
    // label sorts descending in its index, id ascending.
    const std::string index = table.Html.str().substr(table.Html.str().find("by_label"));
    const size_t descending = index.find(">Descending<"), ascending = index.find(">Ascending<");
    EXPECT_NE(descending, std::string::npos) << index;
    EXPECT_LT(descending, ascending);
    EXPECT_FALSE(Has(table.Html, "<i>"));

    const ObjectPageResult list = generator.TableListPage(m_database.c_str());
    ASSERT_TRUE(list.Error.IsEmpty()) << list.Error.GetString();
    EXPECT_TRUE(Has(list.Html, OBJECTPAGE_LINK_PREFIX "a.b%3Ci%3E\">a.b&lt;i&gt;</a>")) << list.Html.GetString();
    EXPECT_TRUE(Has(list.Html, "InnoDB"));
    EXPECT_TRUE(Has(list.Html, ">2</td>"));

    const ObjectPageResult databases = generator.DatabaseListPage();
    EXPECT_TRUE(Has(databases.Html, ">" + m_database + "</a>"));
}

TEST(XbasePages, AFolderOfTablesReadsAsADatabase)
{
    CSQLDB db;
    XbaseShop shop(db);
    ASSERT_TRUE(shop.Create()) << db.GetErrorMessage().GetString();
    CObjectPageGenerator generator(&db, {});

    const ObjectPageResult databases = generator.DatabaseListPage();
    EXPECT_TRUE(Has(databases.Html, OBJECTPAGE_LINK_PREFIX "Shop\">Shop</a>")) << databases.Html.GetString();

    const ObjectPageResult tables = generator.TableListPage("Shop");
    ASSERT_TRUE(tables.Error.IsEmpty()) << tables.Error.GetString();
    EXPECT_TRUE(Has(tables.Html, ">CUSTOMER.DBF</a>")) << tables.Html.GetString();
    EXPECT_TRUE(Has(tables.Html, ">0</td>"));

    const ObjectPageResult table = generator.TablePage("Shop", "CUSTOMER.DBF", false);
    ASSERT_TRUE(table.Error.IsEmpty()) << table.Error.GetString();
    for (const char* part : {">NAME<", "char(30)", ">NOTES<", "memo", ">BALANCE<", "numeric(10,2)"})
        EXPECT_TRUE(Has(table.Html, part)) << part << "\n" << table.Html.GetString();

    // The database page: its properties, the folder among them, and the
    // children the tree has.
    CStringArray children;
    children.Add("Tables");
    const ObjectPageResult page = generator.DatabasePage("Shop", children);
    EXPECT_TRUE(Has(page.Html, shop.folder())) << page.Html.GetString();
    EXPECT_TRUE(Has(page.Html, "folder.gif\"> <a href=\"" OBJECTPAGE_LINK_PREFIX "Tables\">Tables</a>"));

    // A table file that is not a table: the list stops there, says why and
    // stays a whole table.
    testsupport::writeFile(shop.folder() + "/BROKEN.DBF", "this is not a table");
    const ObjectPageResult broken = generator.TableListPage("Shop");
    EXPECT_FALSE(broken.Error.IsEmpty()) << broken.Html.GetString();
    EXPECT_EQ(broken.Html.Right(9).str(), "</table>\n");
}

} // namespace
