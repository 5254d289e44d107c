// Importing a second catalog file: servers get ids of their own in the
// open catalog and their queries, relationships and definitions follow
// them; what cannot be copied is reported; a file that is not a catalog of
// this version copies nothing.
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/CatalogImport.h"
#include "shell/ServerEntry.h"
#include "testsupport/TestSupport.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

SERVERID Server(int id, const char* name, int type = DBENGINE_POSTGRESQL)
{
    SERVERID s;
    s.ServerId = id;
    s.Type = type;
    s.ServerName = name;
    s.Host = "db.example";
    s.User = "ann";
    s.Password = "s3cret";
    s.Port = 5432;
    return s;
}

class CatalogImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, dir.file("open.ddb"));
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, dir.file("other.ddb"));
        ASSERT_TRUE(open.Open(CATALOG_VERSION_CURRENT, dir.file("open.ddb").c_str())) << open.GetErrorMessage();
        // The open catalog already has servers 1 and 2.
        ASSERT_TRUE(open.InsertServer(Server(1, "Production")));
        ASSERT_TRUE(open.InsertServer(Server(2, "Reports", DBENGINE_MYSQL)));

        // The other one: servers 1 and 5, each with what belongs to it.
        CSystemCatalog other;
        ASSERT_TRUE(other.Open(CATALOG_VERSION_CURRENT, dir.file("other.ddb").c_str())) << other.GetErrorMessage();
        ASSERT_TRUE(other.InsertServer(Server(1, "Laptop")));
        ASSERT_TRUE(other.InsertServer(Server(5, "Archive", DBENGINE_MYSQL)));
        for (auto [name, server] : {std::pair{"daily totals", 1}, std::pair{"old invoices", 5}}) {
            CDBQuery query;
            query.m_strName = name;
            query.m_nServerId = server;
            query.m_strDatabase = "shop";
            query.m_strSQL = "SELECT 1";
            ASSERT_TRUE(other.InsertQuery(query)) << other.GetErrorMessage();
        }
        CDBRelationDef relation;
        relation.m_nServerId = 5;
        relation.m_strName = "invoice customer";
        relation.m_strDatabase = "archive";
        relation.m_strPKTable = "customers";
        relation.m_strFKTable = "invoices";
        relation.SetFields(1);
        relation.m_pFields[0].Order = 1;
        relation.m_pFields[0].PKColumn = "id";
        relation.m_pFields[0].FKColumn = "customer_id";
        ASSERT_TRUE(other.InsertRelationship(relation)) << other.GetErrorMessage();
        CDataDefinition data;
        data.Title = "load archive";
        data.ServerId = 5;
        data.Type = 3;
        data.Datasource = "/data/archive.mdb";
        data.SetTableCount(1);
        data.Tables[0].Source_Table = "Invoices";
        data.Tables[0].Target_Table = "invoices";
        ASSERT_TRUE(other.InsertDataDefinition(data)) << other.GetErrorMessage();
        CTextDefinition text;
        text.Name = "prices csv";
        text.ServerId = 1;
        text.Database = "shop";
        text.Table = "prices";
        text.FileName = "/data/prices.csv";
        text.SetFieldCount(1);
        text.Fields[0].Name = "price";
        text.Fields[0].Type = 4;
        ASSERT_TRUE(other.InsertTextDefinition(text)) << other.GetErrorMessage();
        other.Close();
    }

    // The open catalog's servers by name, with their ids.
    std::map<std::string, int> Servers()
    {
        CArray<DBServerEntry> servers;
        EXPECT_TRUE(open.GetServers(servers));
        std::map<std::string, int> ids;
        for (int i = 0; i < servers.GetSize(); ++i)
            ids[servers[i].Server.ServerName.str()] = servers[i].Server.ServerId;
        return ids;
    }

    testsupport::TempDir dir;
    CSystemCatalog open;
};

TEST_F(CatalogImport, ServersGetNewIdsAndWhatBelongsToThemFollows)
{
    const CatalogImportResult result = ImportCatalogData(open, dir.file("other.ddb").c_str());
    ASSERT_TRUE(result.Opened) << result.OpenError.GetString();
    EXPECT_EQ(result.Failures.GetSize(), 0) << DescribeImportFailures(result).GetString();
    EXPECT_EQ(result.Servers, 2);
    EXPECT_EQ(result.Queries, 2);
    EXPECT_EQ(result.Relationships, 1);
    EXPECT_EQ(result.DataDefinitions, 1);
    EXPECT_EQ(result.TextDefinitions, 1);
    EXPECT_TRUE(DescribeImportFailures(result).IsEmpty());

    std::map<std::string, int> ids = Servers();
    ASSERT_EQ(ids.size(), 4u);
    // The servers already there keep theirs; the copies take free ones.
    EXPECT_EQ(ids["Production"], 1);
    EXPECT_EQ(ids["Reports"], 2);
    const int laptop = ids["Laptop"], archive = ids["Archive"];
    for (int id : {laptop, archive})
        EXPECT_TRUE(id != 1 && id != 2 && id != 5) << id;
    EXPECT_NE(laptop, archive);
    SERVERID read;
    ASSERT_TRUE(open.GetServer(read, laptop));
    EXPECT_EQ(read.Password.str(), "s3cret");

    CDBQuery query;
    ASSERT_TRUE(open.GetQuery(query, "daily totals"));
    EXPECT_EQ(query.m_nServerId, laptop);
    ASSERT_TRUE(open.GetQuery(query, "old invoices"));
    EXPECT_EQ(query.m_nServerId, archive);
    CDBRelationDef relation;
    ASSERT_TRUE(open.GetRelationshipByName(relation, "invoice customer"));
    EXPECT_EQ(relation.m_nServerId, archive);
    EXPECT_EQ(relation.m_strFKTable.str(), "invoices");
    CDataDefinition data;
    data.Title = "load archive";
    ASSERT_TRUE(open.GetDataDefinition(data));
    EXPECT_EQ(data.ServerId, archive);
    CTextDefinition text;
    text.Name = "prices csv";
    ASSERT_TRUE(open.GetTextDefinition(text));
    EXPECT_EQ(text.ServerId, laptop);
}

TEST_F(CatalogImport, ASecondImportAddsServersAgainAndReportsWhatTheCatalogRefuses)
{
    ASSERT_TRUE(ImportCatalogData(open, dir.file("other.ddb").c_str()).Opened);
    const CatalogImportResult again = ImportCatalogData(open, dir.file("other.ddb").c_str());
    ASSERT_TRUE(again.Opened);
    EXPECT_EQ(again.Servers, 2);
    CArray<DBServerEntry> servers;
    ASSERT_TRUE(open.GetServers(servers));
    ASSERT_EQ(servers.GetSize(), 6) << "two more servers";
    std::set<int> ids;
    for (int i = 0; i < servers.GetSize(); ++i)
        ids.insert(servers[i].Server.ServerId);
    EXPECT_EQ(ids.size(), 6u) << "each with an id of its own";
    // Whatever the catalog keeps unique is refused and named; nothing is
    // lost silently: every item was either copied or reported.
    const int copied = again.Queries + again.Relationships + again.DataDefinitions + again.TextDefinitions;
    EXPECT_EQ(copied + again.Failures.GetSize(), 5);
    const CString message = DescribeImportFailures(again);
    for (int i = 0; i < again.Failures.GetSize(); ++i)
        EXPECT_NE(message.Find(again.Failures[i]), -1);
}

TEST_F(CatalogImport, AFileThatIsNotACatalogCopiesNothing)
{
    testsupport::writeFile(dir.file("notes.ddb"), "not a catalog at all");
    for (const std::string& file : {dir.file("notes.ddb"), dir.file("missing.ddb")}) {
        const CatalogImportResult result = ImportCatalogData(open, file.c_str());
        EXPECT_FALSE(result.Opened) << file;
        EXPECT_FALSE(result.OpenError.IsEmpty()) << file;
        EXPECT_EQ(DescribeImportFailures(result).str(), result.OpenError.str());
        EXPECT_EQ(result.Servers + result.Queries, 0);
    }
    EXPECT_EQ(Servers().size(), 2u);
}

} // namespace
