// The Xbase driver through CSQLDB: connecting, the list of databases, the
// server description, and the operations table files do not have.
#include "XbaseTestSupport.h"

#include "base/Collections.h"
#include "base/Library.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace xbasetest;

TEST_F(XbaseDriverTest, ConnectReadsTheListAndSelectsItsFirstDatabase)
{
    WriteList({{"Sales", m_sSales}, {"Archive", Folder("archive")}});
    ASSERT_EQ(Connect(), 1);
    CString strMessage = m_pDb->GetErrorMessage();
    EXPECT_NE(strMessage.Find("Reading Configuration File"), -1) << strMessage.GetString();
    EXPECT_EQ(strMessage.Right(23), "Vossel.XML...  [OK][Ok]") << strMessage.GetString();
    EXPECT_EQ(m_pDb->GetActiveDatabase(), "Sales");
    EXPECT_EQ(m_pDb->CountDB(), 2u);
    EXPECT_EQ(m_pDb->GetServerType(), 5);
    EXPECT_EQ(m_pDb->GetServerTypeStr(), "XBase");

    EXPECT_EQ(m_pDb->SelectDB("Archive"), 1);
    EXPECT_EQ(m_pDb->GetActiveDatabase(), "Archive");
    EXPECT_EQ(m_pDb->SelectDB("archive"), 0);  // names are compared exactly
    EXPECT_EQ(m_pDb->GetErrorMessage(), "Database not in the Database List");
    EXPECT_EQ(m_pDb->GetActiveDatabase(), "Archive");

    m_pDb->Close();
    EXPECT_FALSE(m_pDb->IsConnected());
    ASSERT_EQ(Connect(), 1);  // the same driver connects again
}

TEST_F(XbaseDriverTest, MissingListRefusesTheConnection)
{
    ASSERT_EQ(Connect(), 0);
    CString strMessage = m_pDb->GetErrorMessage();
    EXPECT_NE(strMessage.Find("/Data/Vossel.XML"), -1) << strMessage.GetString();
    EXPECT_EQ(strMessage.Find('\\'), -1) << strMessage.GetString();
    EXPECT_EQ(strMessage.Right(31), "Vossel.XML...  [Failed][Failed]") << strMessage.GetString();
}

TEST_F(XbaseDriverTest, WithoutInstallationFolderTheListIsInTheProgramFolder)
{
    SetInstallationFolder("");
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string sData = std::string(exe).substr(0, std::string(exe).rfind('/')) + "/DATA";
    bool bMadeData = mkdir(sData.c_str(), 0755) == 0;
    const std::string sList = sData + "/Vossel.XML";
    ASSERT_FALSE(Exists(sList)) << "a list is in the way: " << sList;
    WriteFile(sList, "<DATABASES><DBINFO><DBNAME>Local</DBNAME><DBFILENAME>" + m_sSales +
                         "</DBFILENAME></DBINFO></DATABASES>");
    EXPECT_EQ(Connect(), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(m_pDb->GetActiveDatabase(), "Local");
    m_pDb->Close();
    remove(sList.c_str());
    if (bMadeData)
        rmdir(sData.c_str());
}

TEST_F(XbaseDriverTest, RegisteredDatabasesRoundTripThroughTheListFile)
{
    ConnectToSales();
    DBDatabaseInfo archive;
    archive.Name = "Archive";
    archive.Path = Folder("archive").c_str();
    ASSERT_EQ(m_pDb->CreateDB(archive), 1) << m_pDb->GetErrorMessage().GetString();
    EXPECT_EQ(m_pDb->CountDB(), 2u);
    Bytes list = ReadFile(ListPath());
    std::string text(list.begin(), list.end());
    EXPECT_NE(text.find("  <DBNAME>Archive</DBNAME>\r\n"), std::string::npos) << text;

    // Another connection (another window) sees it, and its own change is
    // not undone when this one closes.
    CSQLDB other;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    other.SetLoginInfo(login);
    ASSERT_EQ(other.Connect(), 1);
    EXPECT_EQ(other.SelectDB("Archive"), 1);
    DBDatabaseInfo third;
    third.Name = "Third";
    third.Path = Folder("third").c_str();
    ASSERT_EQ(other.CreateDB(third), 1);
    m_pDb->Close();
    other.Close();
    ASSERT_EQ(Connect(), 1);
    EXPECT_EQ(m_pDb->CountDB(), 3u);

    ASSERT_EQ(m_pDb->DropDB(archive), 1);
    EXPECT_EQ(m_pDb->CountDB(), 2u);
    EXPECT_EQ(m_pDb->SelectDB("Archive"), 0);
    EXPECT_TRUE(Exists(archive.Path.GetString()));  // the folder itself is not touched

    DBDatabaseInfo nameless;
    nameless.Path = "/tmp";
    EXPECT_EQ(m_pDb->CreateDB(nameless), 0);
    EXPECT_EQ(m_pDb->CountDB(), 2u);
}

TEST_F(XbaseDriverTest, ServerDescriptionListsDatabasesTypesAndFacts)
{
    ConnectToSales();
    CDBServer server;
    ASSERT_EQ(m_pDb->GetServerInfo(server, DBSERVER_FILL_VERSION | DBSERVER_FILL_DATABASES | DBSERVER_FILL_INFO |
                                               DBSERVER_FILL_ENGINE_TYPES | DBSERVER_FILL_USERS),
              1);
    EXPECT_EQ(server.m_nDatabases, 1);
    EXPECT_EQ(server.m_nRelease, 0);
    ASSERT_EQ(server.GetDatabaseCount(), 1u);
    EXPECT_EQ(server.m_pDatabases[0].Name, "Sales");
    EXPECT_EQ(server.m_pDatabases[0].Path, m_sSales.c_str());
    ASSERT_EQ(server.GetInfoCount(), 5u);
    EXPECT_EQ(server.m_pInfo[0].Caption, "Data Access Object");
    EXPECT_EQ(server.m_pInfo[0].Value, "vossel.so");
    EXPECT_EQ(server.m_pInfo[1].Value, "Connected");
    EXPECT_EQ(server.m_pInfo[3].Caption, "Engine Version");
    EXPECT_EQ(server.m_pInfo[3].Value, "0.0.0");
    ASSERT_EQ(server.GetEngineTypeCount(), 13u);
    EXPECT_EQ(server.m_pEngineTypes[10].TypeName, "memo");
    EXPECT_EQ(server.m_pEngineTypes[10].Flags, 0x401000);
    EXPECT_EQ(server.m_pEngineTypes[8].Flags, 0x10402);
    EXPECT_EQ(server.GetUserCount(), 0u);

    DBEngineInfo* pEngine = m_pDb->GetDBEngine();
    EXPECT_EQ(pEngine->ObjectCaps, 0x40004u);
    EXPECT_EQ(pEngine->FeatureCaps, 0x2418C0u);
    EXPECT_EQ(pEngine->NewColumnProps, 0x1000Fu);
    EXPECT_EQ(pEngine->CommentPrefix, "#");
    EXPECT_EQ(pEngine->DefaultColumnType.TypeName, "char");
    EXPECT_EQ(pEngine->DefaultColumnType.DefaultLength, 50);

    CStringArray types;
    m_pDb->GetTableTypes(&types);
    ASSERT_EQ(types.GetSize(), 7);
    EXPECT_EQ(types[0], " ");
    EXPECT_EQ(types[3], "Visual FoxPro");
    EXPECT_EQ(m_pDb->GetCLientInfo(), "XBase");
}

TEST_F(XbaseDriverTest, DatabaseDescriptionListsTheFolderTables)
{
    ConnectToSales();
    DbfImage image;
    image.fields = {{"NAME", 'C', 4}};
    image.records = {Record({"one "}), Record({"two "})};
    WriteFile(m_sSales + "/orders.dbf", image.Build());
    WriteFile(m_sSales + "/BROKEN.DBF", std::string("no table"));
    WriteFile(m_sSales + "/notes.txt", std::string("ignored"));
    mkdir((m_sSales + "/FOLDER.DBF").c_str(), 0755);

    CDBDatabase database;
    ASSERT_EQ(m_pDb->GetDatabaseInfo(database, "Sales", DBDATABASE_FILL_ATTRIBUTES | DBDATABASE_FILL_TABLES), 1);
    EXPECT_EQ(database.m_strName, "Sales");
    ASSERT_EQ(database.GetTableCount(), 2);
    EXPECT_EQ(database.m_pTables[0].Name, "BROKEN.DBF");  // listed, so that it can be dropped
    EXPECT_EQ(database.m_pTables[0].RowCount, 0);
    EXPECT_EQ(database.m_pTables[1].Name, "orders.dbf");
    EXPECT_EQ(database.m_pTables[1].RowCount, 2);
    EXPECT_EQ(database.m_pTables[1].Database, "Sales");
    EXPECT_NE(m_pDb->GetErrorMessage().Find("BROKEN.DBF"), -1) << m_pDb->GetErrorMessage().GetString();

    ASSERT_EQ(m_pDb->GetDatabaseInfo(database, "Sales", DBDATABASE_FILL_VIEWS), 1);
    EXPECT_EQ(m_pDb->GetErrorMessage(), "XBase does not support Views");
    EXPECT_EQ(m_pDb->GetDatabaseInfo(database, "Nowhere", DBDATABASE_FILL_TABLES), 0);
}

TEST_F(XbaseDriverTest, OperationsTableFilesLackAreRefusedInWords)
{
    ConnectToSales();
    DBDomainInfo domain;
    DBSchemaInfo schema;
    DBViewInfo view;
    DBTypeInfo type;
    DBFunctionInfo function;
    DBSequenceInfo sequence;
    DBGroupInfo group;
    DBUserInfo user;
    CDBIndexDef index;
    CDBRelationDef relation;
    DBTableTriggerInfo trigger;
    DBTableCheckInfo check;
    CDBExport dump;
    CDBUserInfo userInfo;
    DBTableInfo table;
    table.Flags = DBTABLE_EMPTY_ROWS;
    const struct {
        std::function<int()> call;
        const char* message;
    } cases[] = {
        {[&] { return m_pDb->GetPrivilegeInfo(userInfo); }, "XBase doesn't support User Privileges"},
        {[&] { return m_pDb->GetUserInfo(userInfo); }, "XBase doesn't support User Administration"},
        {[&] { return m_pDb->CreateDomain(domain); }, "XBase doesn't support Domains."},
        {[&] { return m_pDb->DropSchema(schema); }, "XBase doesn't support Schemas."},
        {[&] { return m_pDb->CreateView(view); }, "XBase does not support Views"},
        {[&] { return m_pDb->DropType(type); }, "XBase does not support User Defined Types"},
        {[&] { return m_pDb->CreateType(type); }, "XBase does not support User Defined Types."},
        {[&] { return m_pDb->CreateFunction(function); }, "XBase doesn't support User Defined Functions"},
        {[&] { return m_pDb->CreateSequence(sequence); }, "XBase does not support SEQUENCES"},
        {[&] { return m_pDb->CreateGroup(group); }, "XBase does not support GROUPS"},
        {[&] { return m_pDb->ListGroup("g", nullptr); }, "XBase does not support GROUP Privileges"},
        {[&] { return m_pDb->CreateUser(user); }, "XBase doesn't support CREATE USER"},
        {[&] { return m_pDb->DropUser(user); }, "XBase doesn't support DROP USER"},
        {[&] { return m_pDb->ChangePassword("u", "p"); }, "XBase doesn't support Users"},
        {[&] { return m_pDb->CreateIndex(index); }, "XBase doesn't support INDEXES"},
        {[&] { return m_pDb->GetIndexInfo(index); }, "No support for Indexes"},
        {[&] { return m_pDb->CreateForeignKey(relation); }, "XBase doesn't support FOREIGN KEYS"},
        {[&] { return m_pDb->CreateTrigger(trigger); }, "XBase does not support TRIGGERS."},
        {[&] { return m_pDb->CreateCheckConstraint(check); }, "XBase doesn't support CHECK CONSTRAINTS"},
        {[&] { return m_pDb->DumpDatabase(&dump); }, "XBase DUMP not supported"},
        {[&] { return m_pDb->UpdateTable(table); }, "XBase: Operation PACK not supported"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.message;
        EXPECT_EQ(m_pDb->GetErrorMessage(), c.message);
    }
    EXPECT_EQ(m_pDb->GetActiveDatabase(), "Sales");  // refusals change nothing
    CString strBefore = m_pDb->GetErrorMessage();
    EXPECT_EQ(m_pDb->UserExist("u", "h"), 0);
    EXPECT_EQ(m_pDb->GetErrorMessage(), strBefore);  // answered without a word
    EXPECT_NE(m_pDb->GetPrivileges(), nullptr);
    EXPECT_EQ(m_pDb->GetPrivileges()->GetSize(), 0);
    CDBTableDef def;
    EXPECT_EQ(m_pDb->GetDDLInfo(def), "");
    EXPECT_EQ(m_pDb->GetLastSQL(), "");
}

TEST_F(XbaseDriverTest, EscapeStringBackslashesWhatLiteralsCannotHold)
{
    ConnectToSales();
    EXPECT_EQ(m_pDb->EscapeString("O'Neil"), "O\\'Neil");
    EXPECT_EQ(m_pDb->EscapeString("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(m_pDb->EscapeString(CString("x\ny\rz\x1A", 6)), "x\\ny\\rz\\Z");
    EXPECT_EQ(m_pDb->EscapeString(CString("n\0m", 3)), "n\\0m");
    EXPECT_EQ(m_pDb->EscapeString("Zoë"), "Zoë");
}
