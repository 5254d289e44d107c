// Saved queries and relationships.
#include "CatalogTestSupport.h"

#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"

using namespace catalogtest;

namespace {

CDBQuery TrickyQuery(const CString& strName)
{
    CDBQuery query;
    query.m_nServerId = 4;
    query.m_strName = strName;
    query.m_strDatabase = Tricky("database");
    query.m_strSQL = "SELECT * FROM \"Ünits\" WHERE name = 'O''Neil' AND note LIKE '100%'\n  -- it's \"fine\"";
    return query;
}

CDBRelationDef TrickyRelation(const CString& strName, int nServerId, const CString& strDatabase = "shop")
{
    CDBRelationDef relation;
    relation.m_nServerId = nServerId;
    relation.m_strName = strName;
    relation.m_strDatabase = strDatabase;
    relation.m_strPKTable = Tricky("customers");
    relation.m_strFKTable = Tricky("orders");
    relation.SetFields(2);
    for (int i = 0; i < 2; ++i) {
        relation.m_pFields[i].Order = 10 - i;  // read back as stored, not sorted
        relation.m_pFields[i].PKColumn.Format("pk'%d \"ü\" %%s", i);
        relation.m_pFields[i].FKColumn.Format("fk'%d \"ü\" %%d", i);
    }
    return relation;
}

} // namespace

TEST_F(CatalogTest, AQueryIsSavedReadAndChangedAsWritten)
{
    CDBQuery saved = TrickyQuery(Tricky("query"));
    ASSERT_TRUE(m_catalog.InsertQuery(saved)) << m_catalog.GetErrorMessage();

    CStringArray names;
    ASSERT_TRUE(m_catalog.GetQueryNames(names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], Tricky("query"));

    CDBQuery read;
    ASSERT_TRUE(m_catalog.GetQuery(read, Tricky("query"))) << m_catalog.GetErrorMessage();
    EXPECT_EQ(read.m_nServerId, 4);
    EXPECT_EQ(read.m_strName, saved.m_strName);
    EXPECT_EQ(read.m_strDatabase, saved.m_strDatabase);
    EXPECT_EQ(read.m_strSQL, saved.m_strSQL);
    EXPECT_EQ(read.m_strCreated.GetLength(), 19);  // "YYYY-MM-DD hh:mm:ss"
    EXPECT_EQ(read.m_strCreated, read.m_strChanged);
    EXPECT_GT(read.m_nQueryId, 0);

    // An update changes the statement and the change stamp, nothing else.
    RawExec(m_file, "UPDATE sys_query SET Created = '2001-02-03 04:05:06', Updated = '2001-02-03 04:05:06'");
    read.m_strSQL = "SELECT 'changed'";
    read.m_strName = "not stored by an update";
    ASSERT_TRUE(m_catalog.UpdateQuery(read));
    CDBQuery updated;
    ASSERT_TRUE(m_catalog.GetQuery(updated, Tricky("query")));
    EXPECT_EQ(updated.m_strSQL, "SELECT 'changed'");
    EXPECT_EQ(updated.m_strCreated, "2001-02-03 04:05:06");
    EXPECT_NE(updated.m_strChanged, "2001-02-03 04:05:06");
    EXPECT_EQ(updated.m_strChanged.GetLength(), 19);

    ASSERT_TRUE(m_catalog.DeleteQuery(Tricky("query")));
    ASSERT_TRUE(m_catalog.GetQueryNames(names));
    EXPECT_TRUE(names.IsEmpty());
}

// A name that is also a column's name is a name like any other.
TEST_F(CatalogTest, AQueryNamedLikeAColumnIsFoundAndDeletedAlone)
{
    for (const char* name : {"QueryName", "Statement", "other"}) {
        CDBQuery query = TrickyQuery(name);
        ASSERT_TRUE(m_catalog.InsertQuery(query));
    }
    CDBQuery read;
    ASSERT_TRUE(m_catalog.GetQuery(read, "QueryName")) << m_catalog.GetErrorMessage();
    EXPECT_EQ(read.m_strName, "QueryName");

    ASSERT_TRUE(m_catalog.DeleteQuery("QueryName"));
    CStringArray names;
    ASSERT_TRUE(m_catalog.GetQueryNames(names));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], "Statement");
    EXPECT_EQ(names[1], "other");
}

TEST_F(CatalogTest, AQueryNameThatIsMissingOrTwiceIsAnError)
{
    CDBQuery read;
    EXPECT_FALSE(m_catalog.GetQuery(read, "nothing"));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Query Not Found in Catalogue.");
    EXPECT_TRUE(m_catalog.DeleteQuery("nothing"));

    CDBQuery twice = TrickyQuery("twice");
    ASSERT_TRUE(m_catalog.InsertQuery(twice));
    ASSERT_TRUE(m_catalog.InsertQuery(twice));
    EXPECT_FALSE(m_catalog.GetQuery(read, "twice"));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Query Id Duplicated in Catalogue.");
    ASSERT_TRUE(m_catalog.DeleteQuery("twice"));
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_query"), 0);
}

TEST_F(CatalogTest, ARelationshipIsStoredWithItsPairsAndReadBothWays)
{
    CDBRelationDef stored = TrickyRelation(Tricky("relation"), 3, Tricky("database"));
    ASSERT_TRUE(m_catalog.InsertRelationship(stored)) << m_catalog.GetErrorMessage();
    ASSERT_GT(stored.m_nRelationId, 0);
    EXPECT_EQ(m_catalog.CountRelationshipColumns(stored.m_nRelationId), 2);

    CStringArray names;
    ASSERT_TRUE(m_catalog.GetRelationshipNames(names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], Tricky("relation"));

    CDBRelationDef byId;
    CDBRelationDef byName;
    ASSERT_TRUE(m_catalog.GetRelationship(byId, stored.m_nRelationId)) << m_catalog.GetErrorMessage();
    ASSERT_TRUE(m_catalog.GetRelationshipByName(byName, Tricky("relation"))) << m_catalog.GetErrorMessage();
    for (const CDBRelationDef* read : {&byId, &byName}) {
        EXPECT_EQ(read->m_nRelationId, stored.m_nRelationId);
        EXPECT_EQ(read->m_nServerId, 3);
        EXPECT_EQ(read->m_strName, stored.m_strName);
        EXPECT_EQ(read->m_strDatabase, Tricky("database"));
        EXPECT_EQ(read->m_strPKTable, stored.m_strPKTable);
        EXPECT_EQ(read->m_strFKTable, stored.m_strFKTable);
        ASSERT_EQ(read->GetFieldCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(read->m_pFields[i].Order, 10 - i);
            EXPECT_EQ(read->m_pFields[i].PKColumn, stored.m_pFields[i].PKColumn);
            EXPECT_EQ(read->m_pFields[i].FKColumn, stored.m_pFields[i].FKColumn);
        }
    }

    // Without its pair rows it reads as a header alone, and old pairs go.
    RawExec(m_file, "DELETE FROM sys_relationships_cols");
    ASSERT_TRUE(m_catalog.GetRelationship(byId, stored.m_nRelationId));
    EXPECT_EQ(byId.GetFieldCount(), 0);
    EXPECT_EQ(byId.m_strName, stored.m_strName);

    ASSERT_TRUE(m_catalog.DeleteRelationship(stored.m_nRelationId));
    EXPECT_FALSE(m_catalog.GetRelationship(byId, stored.m_nRelationId));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Relation Not Found in Catalogue.");
}

TEST_F(CatalogTest, ARelationshipWithoutPairsIsRefused)
{
    CDBRelationDef empty;
    empty.m_strName = "empty";
    EXPECT_FALSE(m_catalog.InsertRelationship(empty));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Incorret Number of Fields for CDBRelationDef");
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_relationships"), 0);
}

TEST_F(CatalogTest, FindingARelationshipWantsExactlyOne)
{
    CDBRelationDef mine = TrickyRelation("mine", 1);
    CDBRelationDef theirs = TrickyRelation("theirs", 2);
    CDBRelationDef elsewhere = TrickyRelation("elsewhere", 1, "other's shop");
    ASSERT_TRUE(m_catalog.InsertRelationship(mine));
    ASSERT_TRUE(m_catalog.InsertRelationship(theirs));
    ASSERT_TRUE(m_catalog.InsertRelationship(elsewhere));
    const CString pk = Tricky("customers");
    const CString fk = Tricky("orders");

    EXPECT_EQ(m_catalog.FindRelationship("shop", pk, fk), -1);
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Relation Id Duplicated in Catalogue.");
    EXPECT_EQ(m_catalog.FindRelationship("shop", pk, fk, 2), theirs.m_nRelationId);
    EXPECT_EQ(m_catalog.FindRelationship("other's shop", pk, fk), elsewhere.m_nRelationId);
    EXPECT_EQ(m_catalog.FindRelationship("shop", fk, pk), -1);
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Relation Not Found in Catalogue.");
}

TEST_F(CatalogTest, DeletingARelationshipByName)
{
    CDBRelationDef relation = TrickyRelation(Tricky("gone"), 1);
    ASSERT_TRUE(m_catalog.InsertRelationship(relation));

    EXPECT_FALSE(m_catalog.DeleteRelationshipByName("no such"));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "ERROR: Relation Not Found in Catalogue.");
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_relationships_cols"), 2);

    ASSERT_TRUE(m_catalog.DeleteRelationshipByName(Tricky("gone"))) << m_catalog.GetErrorMessage();
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_relationships"), 0);
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_relationships_cols"), 0);
}
