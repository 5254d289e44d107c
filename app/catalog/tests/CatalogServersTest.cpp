// Registered servers, and the passwords they keep.
#include "CatalogTestSupport.h"
#include "PasswordCipher.h"

#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

#include <fstream>
#include <sys/stat.h>

using namespace catalogtest;

namespace {

SERVERID TrickyServer(int nId, int nType)
{
    SERVERID server;
    server.ServerId = nId;
    server.Type = nType;
    server.ServerName = Tricky("name");
    server.Host = Tricky("host");
    server.Port = 5433;
    server.AutoConnect = 1;
    server.Database = Tricky("database");
    server.User = Tricky("user");
    server.Password = Tricky("password");
    server.Release = 16;
    server.Version = -2;
    server.SubVersion = 3;
    server.Encode = Tricky("encoding");
    return server;
}

void ExpectSameServer(const SERVERID& a, const SERVERID& b)
{
    EXPECT_EQ(a.ServerId, b.ServerId);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.ServerName, b.ServerName);
    EXPECT_EQ(a.Host, b.Host);
    EXPECT_EQ(a.Port, b.Port);
    EXPECT_EQ(a.AutoConnect, b.AutoConnect);
    EXPECT_EQ(a.Database, b.Database);
    EXPECT_EQ(a.User, b.User);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.Release, b.Release);
    EXPECT_EQ(a.Version, b.Version);
    EXPECT_EQ(a.SubVersion, b.SubVersion);
    EXPECT_EQ(a.Encode, b.Encode);
}

} // namespace

TEST_F(CatalogTest, ServersAreStoredReadAndRewrittenWithEveryCharacterIntact)
{
    SERVERID numbered = TrickyServer(7, DBENGINE_POSTGRESQL);
    ASSERT_TRUE(m_catalog.InsertServer(numbered)) << m_catalog.GetErrorMessage();
    SERVERID read;
    ASSERT_TRUE(m_catalog.GetServer(read, 7)) << m_catalog.GetErrorMessage();
    ExpectSameServer(read, numbered);

    // A taken identifier is refused and changes nothing.
    SERVERID clash = TrickyServer(7, DBENGINE_MYSQL);
    clash.ServerName = "clash";
    EXPECT_FALSE(m_catalog.InsertServer(clash));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "UNIQUE constraint failed: sys_servers.ServerId");

    // Without an identifier SQLite numbers the row.
    SERVERID unnumbered = TrickyServer(-1, DBENGINE_MYSQL);
    ASSERT_TRUE(m_catalog.InsertServer(unnumbered));
    EXPECT_EQ(RawCount(m_file, "SELECT ServerId FROM sys_servers WHERE Type = 0"), 8);

    SERVERID changed = TrickyServer(7, DBENGINE_XBASE);
    changed.ServerName = Tricky("renamed");
    changed.Host = "";
    changed.Port = 0;
    changed.AutoConnect = 0;
    changed.Password = Tricky("new password");
    changed.Encode = "UTF8";
    ASSERT_TRUE(m_catalog.UpdateServer(changed));
    ASSERT_TRUE(m_catalog.GetServer(read, 7));
    ExpectSameServer(read, changed);

    // An identifier without a row: nothing to rewrite, and no failure.
    changed.ServerId = 70;
    EXPECT_TRUE(m_catalog.UpdateServer(changed));
    EXPECT_FALSE(m_catalog.GetServer(read, 70));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Server Not Found in Catalogue.");
}

TEST_F(CatalogTest, TheServerListHoldsOnlyEnginesWithADriver)
{
    const int types[] = {DBENGINE_MYSQL, DBENGINE_POSTGRESQL, DBENGINE_INTERBASE, DBENGINE_MSACCESS,
                         DBENGINE_XBASE, DBENGINE_SQLITE};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(i + 1, types[i])));

    CArray<DBServerEntry> servers;
    ASSERT_TRUE(m_catalog.GetServers(servers)) << m_catalog.GetErrorMessage();
    ASSERT_EQ(servers.GetSize(), 4);
    const int listed[] = {DBENGINE_MYSQL, DBENGINE_POSTGRESQL, DBENGINE_XBASE, DBENGINE_SQLITE};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(servers[i].Server.Type, listed[i]);
        EXPECT_EQ(servers[i].Server.Password, Tricky("password"));
        EXPECT_EQ(servers[i].Connection, nullptr);
        EXPECT_EQ(servers[i].State, 0);
    }
    // The others stay readable one by one.
    SERVERID access;
    EXPECT_TRUE(m_catalog.GetServer(access, 4));
    EXPECT_EQ(access.Type, DBENGINE_MSACCESS);
}

TEST_F(CatalogTest, NumbersAreReadTheWayTheCatalogAlwaysStoredThem)
{
    RawExec(m_file, "INSERT INTO sys_servers (ServerId, ServerName, Type, Port, AutoConnect, Release, Version) "
                    "VALUES (1, 'odd', 'abc', '', 5, 70000, NULL)");
    SERVERID server;
    server.Version = 9;
    ASSERT_TRUE(m_catalog.GetServer(server, 1));
    EXPECT_EQ(server.Type, 0);            // not a number
    EXPECT_EQ(server.Port, 0);            // empty
    EXPECT_EQ(server.AutoConnect, TRUE);  // any non-zero number
    EXPECT_EQ(server.Release, 4464);      // 70000 in 16 bits
    EXPECT_EQ(server.Version, 0);         // NULL
    EXPECT_TRUE(server.Password.IsEmpty());
}

TEST_F(CatalogTest, APasswordIsNeverInTheFileAndReadsBackIntact)
{
    SERVERID server = TrickyServer(1, DBENGINE_MYSQL);
    server.Password = "s3cr3t-ünïcode-'\"%s";
    ASSERT_TRUE(m_catalog.InsertServer(server)) << m_catalog.GetErrorMessage();
    ASSERT_TRUE(m_catalog.UpdateServer(server));
    m_catalog.Close();

    std::string bytes = FileBytes(m_file);
    EXPECT_FALSE(Contains(bytes, server.Password));
    EXPECT_FALSE(Contains(bytes, "s3cr3t"));
    std::vector<std::string> stored = RawColumn(m_file, "SELECT Password FROM sys_servers");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(catalog_detail::IsSealedPassword(stored[0].c_str()));

    // The key is the user's alone.
    struct stat st;
    ASSERT_EQ(stat((m_config + "/catalog.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    ASSERT_EQ(stat(m_config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    SERVERID read;
    ASSERT_TRUE(m_catalog.Open(2020, m_file.c_str()));
    ASSERT_TRUE(m_catalog.GetServer(read, 1));
    EXPECT_EQ(read.Password, server.Password);

    // Sealing twice gives two different texts: nothing tells equal passwords apart.
    ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(2, DBENGINE_MYSQL)));
    ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(3, DBENGINE_MYSQL)));
    std::vector<std::string> two = RawColumn(m_file, "SELECT Password FROM sys_servers WHERE ServerId IN (2, 3)");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
}

TEST_F(CatalogTest, APlainPasswordOfAnOldCatalogWorksAndIsSealedOnTheNextSave)
{
    RawExec(m_file, "INSERT INTO sys_servers (ServerId, ServerName, Type, Password) "
                    "VALUES (5, 'old', 1, 'plain ''old'' secret')");
    SERVERID server;
    ASSERT_TRUE(m_catalog.GetServer(server, 5));
    EXPECT_EQ(server.Password, "plain 'old' secret");

    ASSERT_TRUE(m_catalog.UpdateServer(server));
    EXPECT_FALSE(Contains(FileBytes(m_file), "plain 'old' secret"));
    SERVERID again;
    ASSERT_TRUE(m_catalog.GetServer(again, 5));
    EXPECT_EQ(again.Password, "plain 'old' secret");
}

TEST_F(CatalogTest, AnotherUsersPasswordsReadAsEmpty)
{
    ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(1, DBENGINE_MYSQL)));

    // Without any key, reading makes none.
    std::string elsewhere = m_dir.file("other-user");
    UseConfigFolder(elsewhere);
    SERVERID server;
    ASSERT_TRUE(m_catalog.GetServer(server, 1));
    EXPECT_TRUE(server.Password.IsEmpty());
    EXPECT_EQ(server.ServerName, Tricky("name"));
    struct stat st;
    EXPECT_NE(stat(elsewhere.c_str(), &st), 0);

    // With a key of their own: still nothing to read.
    ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(2, DBENGINE_MYSQL)));
    ASSERT_TRUE(m_catalog.GetServer(server, 1));
    EXPECT_TRUE(server.Password.IsEmpty());
    ASSERT_TRUE(m_catalog.GetServer(server, 2));
    EXPECT_EQ(server.Password, Tricky("password"));

    UseConfigFolder(m_dir.file("config"));
    ASSERT_TRUE(m_catalog.GetServer(server, 1));
    EXPECT_EQ(server.Password, Tricky("password"));
}

TEST_F(CatalogTest, WithoutAKeyAPasswordIsNotSavedAtAll)
{
    // A file where the configuration folder should be: no key can be made.
    std::string blocker = m_dir.file("blocker");
    std::ofstream(blocker) << "x";
    UseConfigFolder(blocker + "/ostrel");

    SERVERID server = TrickyServer(1, DBENGINE_MYSQL);
    EXPECT_FALSE(m_catalog.InsertServer(server));
    EXPECT_NE(m_catalog.GetErrorMessage().Find("password key"), -1) << m_catalog.GetErrorMessage();
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_servers"), 0);

    // A server without a password needs no key.
    server.Password.Empty();
    EXPECT_TRUE(m_catalog.InsertServer(server)) << m_catalog.GetErrorMessage();

    // A damaged key is left alone rather than replaced, which would lose
    // every password sealed under it.
    std::string damaged = m_dir.file("damaged");
    ASSERT_EQ(mkdir(damaged.c_str(), 0700), 0);
    std::ofstream(damaged + "/catalog.key") << "short";
    UseConfigFolder(damaged);
    server.Password = "p";
    EXPECT_FALSE(m_catalog.UpdateServer(server));
    EXPECT_NE(m_catalog.GetErrorMessage().Find("damaged"), -1) << m_catalog.GetErrorMessage();
    EXPECT_EQ(FileBytes(damaged + "/catalog.key"), "short");
}

// Deleting a server deletes everything the catalog keeps for it, and only that.
TEST_F(CatalogTest, DeletingAServerTakesAllItsRowsWithIt)
{
    for (int id : {1, 2}) {
        ASSERT_TRUE(m_catalog.InsertServer(TrickyServer(id, DBENGINE_MYSQL)));
        for (const char* name : {"first", "second"}) {
            CDBQuery query;
            query.m_nServerId = id;
            query.m_strName = name;
            ASSERT_TRUE(m_catalog.InsertQuery(query));
        }
        CTextDefinition text;
        text.ServerId = id;
        text.Name.Format("text %d", id);
        text.SetFieldCount(2);
        text.SetRestrictionCount(2);
        ASSERT_TRUE(m_catalog.InsertTextDefinition(text));
        CDataDefinition data;
        data.ServerId = id;
        data.Title.Format("data %d", id);
        data.SetTableCount(2);
        ASSERT_TRUE(m_catalog.InsertDataDefinition(data));
        CDBExport dump;
        dump.m_nServerId = id;
        dump.SetTables(2);
        ASSERT_TRUE(m_catalog.InsertDumpDefinition(dump));
        CDBRelationDef relation;
        relation.m_nServerId = id;
        relation.m_strName.Format("relation %d", id);
        relation.SetFields(2);
        ASSERT_TRUE(m_catalog.InsertRelationship(relation));
    }
    CatalogTypeConversion rule;
    rule.Description = "stays";
    ASSERT_TRUE(m_catalog.InsertTypeConversion(rule));

    ASSERT_TRUE(m_catalog.DeleteServer(1)) << m_catalog.GetErrorMessage();

    const char* const tables[] = {"sys_servers", "sys_query", "sys_import_text", "sys_import_text_columns",
                                  "sys_import_text_restrictions", "sys_import_data", "sys_import_data_tables",
                                  "sys_export", "sys_export_tables", "sys_relationships",
                                  "sys_relationships_cols"};
    // What is left is exactly server 2's share: half of every table.
    const int left[] = {1, 2, 1, 2, 2, 1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(RawCount(m_file, std::string("SELECT COUNT(*) FROM ") + tables[i]), left[i]) << tables[i];
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_types"), 1);
    CDBRelationDef relation;
    EXPECT_TRUE(m_catalog.GetRelationshipByName(relation, "relation 2"));
    EXPECT_EQ(relation.GetFieldCount(), 2);

    // A server that is not there is no failure.
    EXPECT_TRUE(m_catalog.DeleteServer(42));
}
