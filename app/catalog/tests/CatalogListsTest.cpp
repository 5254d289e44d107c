// The lists and lookups, over the rows the catalog is shipped with.
#include "CatalogTestSupport.h"

#include "corvale/Corvale.h"

#include <set>
#include <string>
#include <vector>

using namespace catalogtest;

TEST_F(CatalogTest, TypeConversionRulesAreStoredFoundAndReplacedByEnginePair)
{
    CatalogTypeConversion rule;
    rule.Description = Tricky("varchar ==> text");
    rule.Engine_From = DBENGINE_MYSQL;
    rule.Engine_To = DBENGINE_POSTGRESQL;
    rule.Type_From = 23;
    rule.Type_To = 22;
    rule.Type_To_Len = 255;
    rule.Type_To_Dec = 2;
    ASSERT_TRUE(m_catalog.InsertTypeConversion(rule)) << m_catalog.GetErrorMessage();
    CatalogTypeConversion other = rule;
    other.Engine_To = DBENGINE_XBASE;
    ASSERT_TRUE(m_catalog.InsertTypeConversion(other));

    CatalogTypeConversion found;
    found.Engine_From = DBENGINE_MYSQL;
    found.Engine_To = DBENGINE_POSTGRESQL;
    found.Type_From = 23;
    ASSERT_TRUE(m_catalog.FindTypeConversion(found)) << m_catalog.GetErrorMessage();
    EXPECT_GT(found.TypeId, 0);
    EXPECT_EQ(found.Description, rule.Description);
    EXPECT_EQ(found.Type_To, 22);
    EXPECT_EQ(found.Type_To_Len, 255);
    EXPECT_EQ(found.Type_To_Dec, 2);

    CatalogTypeConversion byId;
    byId.TypeId = found.TypeId;
    ASSERT_TRUE(m_catalog.FindTypeConversion(byId));
    EXPECT_EQ(byId.Engine_To, DBENGINE_POSTGRESQL);
    EXPECT_EQ(byId.Type_From, 23);

    ASSERT_TRUE(m_catalog.InsertTypeConversion(rule));
    CatalogTypeConversion twice = found;
    twice.TypeId = -1;
    EXPECT_FALSE(m_catalog.FindTypeConversion(twice));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Found Duplicated Types in Catalogue.");

    // The dialog saves a pair by deleting its rules and inserting the new ones.
    m_catalog.DeleteTypeConversions(DBENGINE_MYSQL, DBENGINE_POSTGRESQL);
    EXPECT_FALSE(m_catalog.FindTypeConversion(twice));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Type Not Found in Catalogue.");
    other.TypeId = -1;
    EXPECT_TRUE(m_catalog.FindTypeConversion(other));
}

TEST_F(CatalogTest, ReservedWordsAreLookedUpPerEngineWhateverTheirCase)
{
    struct Case {
        int engine;
        const char* word;
        bool reserved;
    };
    const Case cases[] = {
        {DBENGINE_MYSQL, "SELECT", true},     {DBENGINE_MYSQL, "Order", true},
        {DBENGINE_MYSQL, "customer", false},  {DBENGINE_MYSQL, "user", false},
        {DBENGINE_POSTGRESQL, "user", true},  {DBENGINE_POSTGRESQL, "Table", true},
        {DBENGINE_POSTGRESQL, "zerofill", false}, {DBENGINE_XBASE, "RecNo", true},
        {DBENGINE_XBASE, "name", false},      {DBENGINE_MYSQL, "sélect", false},
        {DBENGINE_MYSQL, "x' OR '1'='1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(m_catalog.IsReservedWord(c.engine, c.word)), c.reserved) << c.engine << " " << c.word;
}

TEST_F(CatalogTest, TheWizardListOffersTheActiveWizardsInOrder)
{
    RawExec(m_file, "INSERT INTO sys_wizards VALUES (3, 'Hidden', 'not offered', 0, 0);"
                    "INSERT INTO sys_wizards VALUES (6, 'Elsewhere', 'another group', 1, 1);"
                    "INSERT INTO sys_wizards VALUES (-1, 'First', 'listed first', 1, 0);");
    CArray<CatalogWizard> wizards;
    ASSERT_EQ(m_catalog.GetWizards(wizards, 0), 6) << m_catalog.GetErrorMessage();
    const int codes[] = {-1, 0, 1, 2, 4, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wizards[i].WId, codes[i]);
        EXPECT_EQ(wizards[i].WType, 0);
        EXPECT_TRUE(wizards[i].WActive);
        EXPECT_FALSE(wizards[i].WTitle.IsEmpty());
        EXPECT_FALSE(wizards[i].WDescription.IsEmpty());
    }
    EXPECT_EQ(m_catalog.GetWizards(wizards, 1), 1);
    EXPECT_EQ(wizards[0].WTitle, "Elsewhere");

    RawExec(m_file, "ALTER TABLE sys_wizards RENAME TO gone;");
    EXPECT_EQ(m_catalog.GetWizards(wizards, 0), -1);
    EXPECT_EQ(m_catalog.GetErrorMessage(), "no such table: sys_wizards");
}

TEST_F(CatalogTest, TipsOfTheDay)
{
    CStringArray tips;
    ASSERT_TRUE(m_catalog.GetTips(tips));
    EXPECT_GE(tips.GetSize(), 10);
    EXPECT_EQ(m_catalog.GetTipCount(), tips.GetSize());

    RawExec(m_file, "DELETE FROM sys_tips;");
    EXPECT_EQ(m_catalog.GetTipCount(), 0);
    ASSERT_TRUE(m_catalog.GetTips(tips));
    EXPECT_TRUE(tips.IsEmpty());
}

// The editor shows prototype 0 from the function list and asks the catalog
// for the others; every shipped function must agree with its prototypes.
TEST_F(CatalogTest, EveryShippedFunctionHasItsPrototypes)
{
    for (int engine : {DBENGINE_MYSQL, DBENGINE_POSTGRESQL}) {
        SCOPED_TRACE(engine);
        CArray<CatalogSqlFunction> functions;
        int n = m_catalog.GetSqlFunctions(functions, engine);
        ASSERT_GE(n, 30);
        for (int i = 0; i < n; ++i) {
            const CatalogSqlFunction& f = functions[i];
            SCOPED_TRACE(f.FunctionName.GetString());
            EXPECT_EQ(f.EngineId, engine);
            EXPECT_EQ(f.FunctionType, 0);
            EXPECT_EQ(f.FunctionName.Right(2), "()");
            EXPECT_FALSE(f.ToolTip.IsEmpty());
            if (i > 0) {
                EXPECT_LT(functions[i - 1].FunctionName, f.FunctionName);
            }
            EXPECT_EQ(m_catalog.GetFunctionOverloadCount(engine, f.FunctionName), f.Overloads);
            EXPECT_EQ(m_catalog.CountPrototypes(f.FunctionId), f.Overloads);
            EXPECT_EQ(m_catalog.GetFunctionPrototype(engine, f.FunctionName, 0), f.Prototype);
            for (int k = 1; k < f.Overloads; ++k)
                EXPECT_FALSE(m_catalog.GetPrototype(f.FunctionId, k).IsEmpty()) << k;
        }
    }
    EXPECT_EQ(m_catalog.GetFunctionPrototype(DBENGINE_POSTGRESQL, "substring()", 2), "substring(text FROM pattern)");
    EXPECT_EQ(m_catalog.GetFunctionOverloadCount(DBENGINE_MYSQL, "SUBSTRING()"), 0);  // names compare exactly
}

TEST_F(CatalogTest, PrototypeLookupsTakeOnlyFunctionsWithPrototypes)
{
    RawExec(m_file, "INSERT INTO sys_sql_functions VALUES (9001, 1, 0, 'keyword()', 'not a function', 'kw', 1);"
                    "INSERT INTO sys_sql_functions_prototypes VALUES (9001, 0, 'kw');");
    EXPECT_EQ(m_catalog.GetFunctionOverloadCount(DBENGINE_MYSQL, "keyword()"), 0);
    EXPECT_TRUE(m_catalog.GetFunctionPrototype(DBENGINE_MYSQL, "keyword()", 0).IsEmpty());
    // The list still has it.
    CArray<CatalogSqlFunction> functions;
    m_catalog.GetSqlFunctions(functions, DBENGINE_MYSQL);
    bool listed = false;
    for (int i = 0; i < functions.GetSize(); ++i)
        listed = listed || functions[i].FunctionName == "keyword()";
    EXPECT_TRUE(listed);

    // An overload that is not there: an empty text, and no error.
    CString before = m_catalog.GetErrorMessage();
    EXPECT_TRUE(m_catalog.GetPrototype(1001, 7).IsEmpty());
    EXPECT_EQ(m_catalog.GetErrorMessage(), before);
    EXPECT_TRUE(m_catalog.GetFunctionPrototype(DBENGINE_MYSQL, "x' OR '1'='1", 0).IsEmpty());
}

TEST_F(CatalogTest, EachEngineHasCharacterSetsWithOneDefault)
{
    for (int engine : {DBENGINE_MYSQL, DBENGINE_POSTGRESQL, DBENGINE_XBASE}) {
        SCOPED_TRACE(engine);
        CArray<CatalogCharSet> charSets;
        m_catalog.GetCharSets(charSets, engine);
        ASSERT_GE(charSets.GetSize(), 5);
        int defaults = 0;
        for (int i = 0; i < charSets.GetSize(); ++i) {
            EXPECT_EQ(charSets[i].Type, engine);
            EXPECT_FALSE(charSets[i].Description.IsEmpty());
            defaults += charSets[i].Default ? 1 : 0;
            if (i > 0) {
                EXPECT_LT(charSets[i - 1].Encode, charSets[i].Encode);
            }
        }
        EXPECT_EQ(defaults, 1);
    }
}

// The type table a driver hands out, read through its plug-in. No server
// is needed: the connection is refused at once (nothing listens on port 1),
// and the driver answers from its own table all the same.
std::vector<std::string> DriverTypeNames(int nEngine)
{
    CSQLDB db;
    SERVERID login;
    login.Type = nEngine;
    login.ServerName = "no server";
    login.Host = "127.0.0.1";
    login.Port = 1;
    login.User = "nobody";
    db.SetLoginInfo(login);
    db.Connect();
    CDBServer server;
    std::vector<std::string> names;
    if (!db.GetServerInfo(server, DBSERVER_FILL_ENGINE_TYPES))
        return names;
    for (UINT i = 0; i < server.GetEngineTypeCount(); ++i)
        names.push_back(server.m_pEngineTypes[i].TypeName.GetString());
    return names;
}

// The type lists name and number the types as each driver does, and end
// with the entry that stands for every other type.
TEST_F(CatalogTest, EngineTypesMirrorTheDriversTypeTables)
{
    for (int nEngine : {DBENGINE_MYSQL, DBENGINE_POSTGRESQL, DBENGINE_XBASE}) {
        SCOPED_TRACE(nEngine);
        const std::vector<std::string> driver = DriverTypeNames(nEngine);
        ASSERT_GT(driver.size(), 10u) << "the driver's plug-in gave no type table";
        CArray<CatalogTypeName> types;
        ASSERT_TRUE(m_catalog.GetEngineTypes(nEngine, types));
        std::vector<std::string> catalog;
        for (int i = 0; i < types.GetSize(); ++i) {
            EXPECT_EQ(types[i].First, nEngine);
            if (i + 1 < types.GetSize()) {
                EXPECT_EQ(types[i].Second, i);
                catalog.push_back(types[i].Name.GetString());
            } else {
                EXPECT_EQ(types[i].Second, 99);
            }
        }
        EXPECT_EQ(catalog, driver);
    }

    // The text import's own seven types, which no driver has.
    CArray<CatalogTypeName> text;
    ASSERT_TRUE(m_catalog.GetEngineTypes(10, text));
    ASSERT_EQ(text.GetSize(), 8);
    EXPECT_EQ(text[5].Name, "Varchar");
    EXPECT_EQ(text[7].Second, 99);
}

TEST_F(CatalogTest, TheServerTypesAreTheEnginesWithADriver)
{
    CArray<CatalogTypeName> types;
    ASSERT_TRUE(m_catalog.GetServerTypes(types));
    ASSERT_EQ(types.GetSize(), 3);
    const int engines[] = {DBENGINE_MYSQL, DBENGINE_POSTGRESQL, DBENGINE_XBASE};
    const char* names[] = {"MySQL", "PostgreSQL", "XBase"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(types[i].First, engines[i]);
        EXPECT_EQ(types[i].Second, 1);
        EXPECT_EQ(types[i].Name, names[i]);
    }
}
