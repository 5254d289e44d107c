// The engine around the sources: its registration and version, the
// connect texts, the exception, the ODBC chooser, and objects used closed.
#include "DaoTestSupport.h"

#include "base/Registry.h"

namespace {

bool EngineKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Jet\\4.0\\Engines", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST(Engine, RegistrationIsWhatTheStartUpCheckAndGetVersionFind)
{
    AfxDaoUnregisterEngine();
    EXPECT_FALSE(EngineKeyExists());
    CDaoWorkspace workspace;
    workspace.Create("VersionWorkspace", "Admin", "");
    EXPECT_TRUE(daotest::ThrowsDao([&] { workspace.GetVersion(); }, DAO_ERR_NOT_INITIALISED, {"not registered"}));

    ASSERT_EQ(AfxDaoRegisterEngine(nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(EngineKeyExists());
    EXPECT_STREQ(workspace.GetVersion(), AfxDaoLayerVersion());
    EXPECT_STREQ(AfxDaoLayerVersion(), "3.6");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Jet\\4.0\\Engines", 0, KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    char layer[1024] = {};
    DWORD size = sizeof layer - 1, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Layer", nullptr, &type, reinterpret_cast<BYTE*>(layer), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_NE(std::string(layer).find("libplatform-dao.so"), std::string::npos) << layer;
    AfxDaoUnregisterEngine();
    EXPECT_FALSE(EngineKeyExists());
}

TEST(Engine, TheRegistrationToolWritesTheKeyToTheRegistryFile)
{
    // The tool is another process: its key shows in the registry's file.
    testsupport::TempDir dir;
    const std::string env = "OSTREL_REGISTRY_DIR=" + dir.path() + " ";
    const std::string tool = std::string(OSTREL_DAO_TOOLS) + "/ostrel-dao-register";
    const std::string out = testsupport::capture(env + tool);
    EXPECT_NE(out.find("Jet\\4.0\\Engines: Version = 3.6"), std::string::npos) << out;
    const std::string file = testsupport::readFile(dir.file("registry.txt"));
    EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines]"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Version\" = sz:\"3.6\""), std::string::npos) << file;
    EXPECT_NE(file.find("libplatform-dao.so"), std::string::npos) << file;
    EXPECT_EQ(testsupport::run(env + tool + " --unregister >/dev/null"), 0);
    EXPECT_EQ(testsupport::readFile(dir.file("registry.txt")).find("Engines]"), std::string::npos);
}

TEST(Engine, UnknownConnectTextsAndClosedObjectsAreRefused)
{
    testsupport::TempDir dir;
    EXPECT_TRUE(daotest::ThrowsDao(
        [&] {
            CDaoDatabase db;
            db.Open(dir.path().c_str(), FALSE, TRUE, "Lotus WK4;");
        },
        DAO_ERR_UNKNOWN_CONNECT, {"Lotus WK4", "dBASE 5.0"}));
    CDaoDatabase closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_TRUE(daotest::ThrowsDao([&] { closed.GetTableDefCount(); }, DAO_ERR_NOT_OPEN));
    EXPECT_TRUE(daotest::ThrowsDao([&] { closed.Execute("DELETE FROM t"); }, DAO_ERR_NOT_OPEN));
    CDaoRecordset set(&closed);
    EXPECT_TRUE(daotest::ThrowsDao([&] { set.Open(dbOpenDynaset, "SELECT * FROM [t]"); }, DAO_ERR_NOT_OPEN));
    EXPECT_TRUE(daotest::ThrowsDao([&] { set.MoveNext(); }, DAO_ERR_NOT_OPEN));

    CDaoDatabase db;
    daotest::NoDaoError([&] { db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;"); });
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.Open(dir.path().c_str(), FALSE, FALSE, "dBASE 5.0;"); },
                                   DAO_ERR_NOT_OPEN, {"open already"}));
    daotest::NoDaoError([&] {
        CDaoTableDef table(&db);
        table.Create("T");
        table.CreateField("ID", dbLong, 4);
        table.Append();
    });
    CDaoRecordset rows(&db);
    daotest::NoDaoError([&] { rows.Open(dbOpenDynaset, "[T]"); });
    EXPECT_TRUE(rows.IsEOF());
    EXPECT_TRUE(daotest::ThrowsDao([&] { rows.GetFieldValue(0); }, DAO_ERR_NO_CURRENT_RECORD));
    EXPECT_TRUE(daotest::ThrowsDao([&] { rows.MoveNext(); }, DAO_ERR_NO_CURRENT_RECORD));
    EXPECT_TRUE(daotest::ThrowsDao([&] { rows.GetFieldValue("NOPE"); }, DAO_ERR_ITEM_NOT_FOUND, {"NOPE"}));
    db.Close();
    EXPECT_TRUE(daotest::ThrowsDao([&] { db.GetTableDefCount(); }, DAO_ERR_NOT_OPEN));
}

TEST(Engine, TheExceptionCarriesItsErrorAndCutsItsMessageAtACharacter)
{
    CDaoException e(DAO_ERR_BAD_VALUE, "Zoë is no number");
    EXPECT_EQ(e.GetErrorCount(), 1);
    EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, DAO_ERR_BAD_VALUE);
    char text[64];
    EXPECT_TRUE(e.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Zoë is no number");
    char small[4];  // "Zo" and the first byte of ë would be a broken character
    EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "Zo");
    CDaoException empty;
    EXPECT_EQ(empty.GetErrorCount(), 0);
    EXPECT_FALSE(empty.GetErrorMessage(text, sizeof text));
}

TEST(Engine, AnOdbcOpenWithoutASourceAsksTheChooserAndACancelFails)
{
    std::vector<CDaoDataSource> offered;
    AfxDaoSetDataSourceChooser([&](const std::vector<CDaoDataSource>& sources, CString&) {
        offered = sources;
        return FALSE;
    });
    EXPECT_TRUE(daotest::ThrowsDao(
        [] {
            CDaoDatabase db;
            db.Open("", FALSE, TRUE, "");
        },
        DAO_ERR_NO_CHOICE, {"No ODBC data source was chosen"}));
    AfxDaoSetDataSourceChooser(nullptr);
    EXPECT_TRUE(daotest::ThrowsDao(
        [] {
            CDaoDatabase db;
            db.Open("", FALSE, TRUE, "ODBC;");
        },
        DAO_ERR_NO_CHOICE, {"nobody to choose"}));
}

}  // namespace
