// The array discipline of the metadata classes, checked for every array of
// every class, and their deep copies. The sanitizer build turns a leaked
// first array, a shared array freed twice or an array freed and then read
// into a failure.
#include "corvale/Corvale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// One array of a metadata class, reached through its three operations and
// one text member of its elements.
template <class Object> struct ArrayAccess {
    const char* name;
    void (*set)(Object&, int);
    long (*count)(const Object&);
    const void* (*data)(const Object&);
    void (*reset)(Object&);
    void (*write)(Object&, int, const char*);
    std::string (*read)(const Object&, int);
    bool signedCount;
};

#define ARRAY(Class, Set, Count, Reset, pointer, text)                                              \
    ArrayAccess<Class>{                                                                             \
        #Set,                                                                                       \
        [](Class& o, int n) { o.Set(static_cast<decltype(o.Count())>(n)); },                        \
        [](const Class& o) { return long(o.Count()); },                                             \
        [](const Class& o) -> const void* { return o.pointer; },                                    \
        [](Class& o) { o.Reset(); },                                                                \
        [](Class& o, int i, const char* s) { o.pointer[i].text = s; },                              \
        [](const Class& o, int i) { return o.pointer[i].text.str(); },                              \
        std::is_signed_v<decltype(std::declval<Class&>().Count())>}

template <class Object> std::vector<ArrayAccess<Object>> ArraysOf();

template <> std::vector<ArrayAccess<CDBServer>> ArraysOf()
{
    return {
        ARRAY(CDBServer, SetGroups, GetGroupCount, ResetGroups, m_pGroups, Name),
        ARRAY(CDBServer, SetUsers, GetUserCount, ResetUsers, m_pUsers, Name),
        ARRAY(CDBServer, SetInfo, GetInfoCount, ResetInfo, m_pInfo, Caption),
        ARRAY(CDBServer, SetDatabases, GetDatabaseCount, ResetDatabases, m_pDatabases, Name),
        ARRAY(CDBServer, SetEngineTypes, GetEngineTypeCount, ResetEngineTypes, m_pEngineTypes, TypeName),
        ARRAY(CDBServer, SetTools, GetToolCount, ResetTools, m_pTools, Command),
        ARRAY(CDBServer, SetMonitors, GetMonitorCount, ResetMonitors, m_pMonitors, Name),
    };
}

template <> std::vector<ArrayAccess<CDBDatabase>> ArraysOf()
{
    return {
        ARRAY(CDBDatabase, SetFunctions, GetFunctionsCount, ResetFunctions, m_pFunctions, Name),
        ARRAY(CDBDatabase, SetTypes, GetTypesCount, ResetTypes, m_pTypes, Name),
        ARRAY(CDBDatabase, SetLanguages, GetLanguagesCount, ResetLanguages, m_pLanguages, Name),
        ARRAY(CDBDatabase, SetViews, GetViewsCount, ResetViews, m_pViews, Name),
        ARRAY(CDBDatabase, SetSequences, GetSequencesCount, ResetSequences, m_pSequences, Name),
        ARRAY(CDBDatabase, SetTables, GetTableCount, ResetTables, m_pTables, Name),
        ARRAY(CDBDatabase, SetSchemas, GetSchemaCount, ResetSchemas, m_pSchemas, Name),
        ARRAY(CDBDatabase, SetDomains, GetDomainCount, ResetDomains, m_pDomains, Name),
        ARRAY(CDBDatabase, SetOperators, GetOperatorCount, ResetOperators, m_pOperators, Name),
        ARRAY(CDBDatabase, SetAggregates, GetAggregateCount, ResetAggregates, m_pAggregates, Name),
    };
}

template <> std::vector<ArrayAccess<CDBTableDef>> ArraysOf()
{
    return {
        ARRAY(CDBTableDef, SetFields, GetFieldCount, ResetFields, m_pFields, Name),
        ARRAY(CDBTableDef, SetChecks, GetCheckCount, ResetChecks, m_pChecks, Name),
        ARRAY(CDBTableDef, SetTriggers, GetTriggerCount, ResetTriggers, m_pTriggers, Name),
        ARRAY(CDBTableDef, SetIndexes, GetIndexCount, ResetIndexes, m_pIndexes, Name),
        ARRAY(CDBTableDef, SetFKeys, GetFKeyCount, ResetFKeys, m_pFKeys, Name),
    };
}

template <> std::vector<ArrayAccess<CDBIndexDef>> ArraysOf()
{
    return {ARRAY(CDBIndexDef, SetFields, GetFieldCount, ResetFields, m_pFields, Name)};
}

template <> std::vector<ArrayAccess<CDBRelationDef>> ArraysOf()
{
    return {ARRAY(CDBRelationDef, SetFields, GetFieldCount, ResetFields, m_pFields, FKColumn)};
}

template <> std::vector<ArrayAccess<CDBUserInfo>> ArraysOf()
{
    return {ARRAY(CDBUserInfo, SetPrivileges, GetPrivilegeCount, ResetPrivileges, m_pPrivileges, ObjectName)};
}

template <> std::vector<ArrayAccess<CDBQuery>> ArraysOf()
{
    return {
        ARRAY(CDBQuery, SetOrderBy, GetOrderColumnCount, ResetOrderBy, m_pOrderBy, Column),
        ARRAY(CDBQuery, SetWhereFields, GetWhereColumnCount, ResetWhere, m_pWhere, Column),
    };
}

template <> std::vector<ArrayAccess<CDBRSetRow>> ArraysOf()
{
    return {ARRAY(CDBRSetRow, SetFields, GetFieldCount, ResetFields, m_pFields, Value)};
}

template <> std::vector<ArrayAccess<CDBExport>> ArraysOf()
{
    return {ARRAY(CDBExport, SetTables, GetTableCount, ResetTables, m_pTables, Table)};
}

#undef ARRAY

// Fills every array of the object with nCount elements named after the
// array, the position and a tag.
template <class Object> void Fill(Object& object, int nCount, const std::string& tag)
{
    for (const auto& array : ArraysOf<Object>()) {
        array.set(object, nCount);
        for (int i = 0; i < nCount; ++i)
            array.write(object, i, (std::string(array.name) + "/" + std::to_string(i) + "/" + tag).c_str());
    }
}

template <class Object> std::vector<std::string> Contents(const Object& object)
{
    std::vector<std::string> contents;
    for (const auto& array : ArraysOf<Object>()) {
        contents.push_back(std::string(array.name) + " #" + std::to_string(array.count(object)));
        for (int i = 0; i < array.count(object); ++i)
            contents.push_back(array.read(object, i));
    }
    return contents;
}

template <class Object> class MetadataArrays : public ::testing::Test {};

using MetadataClasses = ::testing::Types<CDBServer, CDBDatabase, CDBTableDef, CDBIndexDef, CDBRelationDef,
                                         CDBUserInfo, CDBQuery, CDBRSetRow, CDBExport>;
struct ClassName {
    template <class T> static std::string GetName(int)
    {
        std::string name = typeid(T).name();
        return name.substr(name.find_first_not_of("0123456789"));
    }
};
TYPED_TEST_SUITE(MetadataArrays, MetadataClasses, ClassName);

TYPED_TEST(MetadataArrays, EmptySetGivesAValidArrayAndResetFreesIt)
{
    TypeParam object;
    for (const auto& array : ArraysOf<TypeParam>()) {
        EXPECT_EQ(0, array.count(object)) << array.name;
        EXPECT_EQ(nullptr, array.data(object)) << array.name;
        array.reset(object);  // nothing to free
        EXPECT_EQ(nullptr, array.data(object)) << array.name;

        array.set(object, 0);
        EXPECT_EQ(0, array.count(object)) << array.name;
        EXPECT_NE(nullptr, array.data(object)) << array.name;
        array.reset(object);
        EXPECT_EQ(0, array.count(object)) << array.name;
        EXPECT_EQ(nullptr, array.data(object)) << array.name;
    }
}

TYPED_TEST(MetadataArrays, SecondSetReplacesTheFirstArray)
{
    TypeParam object;
    Fill(object, 2, "first");
    for (const auto& array : ArraysOf<TypeParam>()) {
        array.set(object, 3);
        EXPECT_EQ(3, array.count(object)) << array.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ("", array.read(object, i)) << array.name << " " << i;
    }
    // The first arrays are gone; the leak check would name them otherwise.
}

TYPED_TEST(MetadataArrays, NegativeCountLeavesNoArray)
{
    TypeParam object;
    Fill(object, 2, "before");
    for (const auto& array : ArraysOf<TypeParam>()) {
        if (!array.signedCount)
            continue;
        array.set(object, -1);
        EXPECT_EQ(0, array.count(object)) << array.name;
        EXPECT_EQ(nullptr, array.data(object)) << array.name;
    }
}

TYPED_TEST(MetadataArrays, CopiesOwnTheirArrays)
{
    auto source = std::make_unique<TypeParam>();
    Fill(*source, 2, "source");
    const std::vector<std::string> original = Contents(*source);

    auto copy = std::make_unique<TypeParam>(*source);
    TypeParam assigned;
    Fill(assigned, 3, "assigned");
    assigned = *source;
    EXPECT_EQ(original, Contents(*copy));
    EXPECT_EQ(original, Contents(assigned));

    for (const auto& array : ArraysOf<TypeParam>()) {
        EXPECT_NE(array.data(*source), array.data(*copy)) << array.name;
        EXPECT_NE(array.data(*source), array.data(assigned)) << array.name;
        array.write(*copy, 0, "changed in the copy");
    }
    EXPECT_EQ(original, Contents(*source));

    // Either may go first; the other keeps its arrays.
    source.reset();
    EXPECT_EQ(original, Contents(assigned));
    copy.reset();
    EXPECT_EQ(original, Contents(assigned));

    TypeParam& self = assigned;
    assigned = self;
    EXPECT_EQ(original, Contents(assigned));
}

TEST(MetadataClasses, ConstructionDefaults)
{
    CDBQuery query;
    EXPECT_EQ(DBQUERY_STORE_RESULT, query.m_nOptions);
    EXPECT_EQ(-1, query.m_nServerId);
    EXPECT_EQ(-1, query.m_nQueryId);
    EXPECT_EQ(nullptr, query.m_pResult);

    CDBExport request;
    EXPECT_EQ(-1, request.m_nServerId);
    EXPECT_EQ(5, request.m_nOptions);

    CDBTableDef table;
    EXPECT_EQ(DBTABLE_TRANSACTIONAL, table.m_nFlags);

    CDBRSetRow row;
    EXPECT_EQ(-1, row.m_nRow);
    EXPECT_EQ(nullptr, row.m_pResult);

    CDBDatabase database;
    EXPECT_EQ(CString('\xff', 1), database.m_strEncoding);
    EXPECT_EQ(0, database.m_nFlags);

    SERVERID login;
    EXPECT_EQ(0, login.Type);
    EXPECT_EQ(nullptr, login.Connection);
    EXPECT_TRUE(login.ServerName.IsEmpty());
}

TEST(MetadataClasses, TableColumnsCarryTheTablesNames)
{
    CDBTableDef table;
    table.m_strDatabase = "sales";
    table.m_strSchema = "public";
    table.m_strName = "orders";
    table.SetFields(3);
    ASSERT_EQ(3, table.GetFieldCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("sales", table.m_pFields[i].Database) << i;
        EXPECT_EQ("orders", table.m_pFields[i].Table) << i;
        EXPECT_EQ("", table.m_pFields[i].Schema) << i;
        EXPECT_EQ("", table.m_pFields[i].Name) << i;
    }

    CDBTableDef unnamed;
    unnamed.SetFields(1);
    EXPECT_EQ("", unnamed.m_pFields[0].Database);
    EXPECT_EQ("", unnamed.m_pFields[0].Table);
}

} // namespace
