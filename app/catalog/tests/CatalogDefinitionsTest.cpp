// Stored text-import, data-import and dump definitions.
#include "CatalogTestSupport.h"

#include "corvale/QueryMetadata.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

using namespace catalogtest;

namespace {

CTextDefinition TrickyText(const CString& strName)
{
    CTextDefinition def;
    def.ServerId = 2;
    def.Name = strName;
    def.Database = Tricky("database");
    def.Table = Tricky("table");
    def.FileName = Tricky("/home/ünser/file");
    def.LogFile = Tricky("log");
    def.StartLine = 3;
    def.Options = 0x200000 | 0x8000 | 0x2;  // bits the catalog stores as they are
    def.DateDelimiter = '/';
    def.TimeDelimiter = '.';
    def.DecimalPoint = ',';
    def.ThousandPoint = '\'';
    def.SetFieldCount(3);
    for (int i = 0; i < 3; ++i) {
        def.Fields[i].Name.Format("field'%d \"ü\" %%s", i);
        def.Fields[i].Type = i + 4;
        def.Fields[i].Start = 10 * i + 1;
        def.Fields[i].Length = 7 + i;
        def.Fields[i].Decimals = i;
        def.Fields[i].Skip = i == 1;
    }
    def.SetRestrictionCount(2);
    def.Restrictions[0] = "# it's a comment";
    def.Restrictions[1] = Tricky("prefix");
    return def;
}

CDataDefinition TrickyData(const CString& strTitle)
{
    CDataDefinition def;
    def.ServerId = 5;
    def.Title = strTitle;
    def.Type = 3;
    def.Datasource = Tricky("C:\\data\\source.mdb");
    def.Database = Tricky("database");
    def.User = Tricky("user");
    def.Password = "dao-p4ss-'ü'";
    def.Script = Tricky("script");
    def.LogFile = Tricky("log");
    def.Options = 0x8000 | 0x40 | 0x10000;
    def.SetTableCount(2);
    for (int i = 0; i < 2; ++i) {
        def.Tables[i].Source_Table.Format("source'%d %%s", i);
        def.Tables[i].Target_Namespace.Format("schema \"%d\" ü", i);
        def.Tables[i].Target_Table.Format("target'%d", i);
    }
    return def;
}

} // namespace

TEST_F(CatalogTest, ATextDefinitionComesBackWhole)
{
    CTextDefinition stored = TrickyText(Tricky("text"));
    ASSERT_TRUE(m_catalog.InsertTextDefinition(stored)) << m_catalog.GetErrorMessage();
    ASSERT_GT(stored.ITextId, 0);
    EXPECT_EQ(m_catalog.CountTextColumns(stored.ITextId), 3);
    EXPECT_EQ(m_catalog.CountTextRestrictions(stored.ITextId), 2);
    EXPECT_EQ(RawCount(m_file, "SELECT DateDelimiter FROM sys_import_text"), 47);

    CTextDefinition read;
    read.Name = Tricky("text");
    read.SetRestrictionCount(5);  // what a definition held before is not kept
    ASSERT_TRUE(m_catalog.GetTextDefinition(read)) << m_catalog.GetErrorMessage();
    EXPECT_EQ(read.ITextId, stored.ITextId);
    EXPECT_EQ(read.ServerId, 2);
    EXPECT_EQ(read.Database, stored.Database);
    EXPECT_EQ(read.Table, stored.Table);
    EXPECT_EQ(read.FileName, stored.FileName);
    EXPECT_EQ(read.LogFile, stored.LogFile);
    EXPECT_EQ(read.StartLine, 3);
    EXPECT_EQ(read.Options, stored.Options);
    EXPECT_EQ(read.DateDelimiter, '/');
    EXPECT_EQ(read.TimeDelimiter, '.');
    EXPECT_EQ(read.DecimalPoint, ',');
    EXPECT_EQ(read.ThousandPoint, '\'');
    ASSERT_EQ(read.GetFieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.Fields[i].Name, stored.Fields[i].Name);
        EXPECT_EQ(read.Fields[i].Type, stored.Fields[i].Type);
        EXPECT_EQ(read.Fields[i].Start, stored.Fields[i].Start);
        EXPECT_EQ(read.Fields[i].Length, stored.Fields[i].Length);
        EXPECT_EQ(read.Fields[i].Decimals, stored.Fields[i].Decimals);
        EXPECT_EQ(read.Fields[i].Skip, stored.Fields[i].Skip);
    }
    ASSERT_EQ(read.GetRestrictionCount(), 2);
    EXPECT_EQ(read.Restrictions[0], "# it's a comment");
    EXPECT_EQ(read.Restrictions[1], Tricky("prefix"));

    CStringArray names;
    EXPECT_EQ(m_catalog.GetTextDefinitionNames(names), 1);
    EXPECT_EQ(names[0], Tricky("text"));
}

TEST_F(CatalogTest, TextDefinitionsThatCannotBeStoredOrFound)
{
    CTextDefinition empty;
    empty.Name = "no fields";
    EXPECT_FALSE(m_catalog.InsertTextDefinition(empty));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Incorret Number of Fields for CTextDefinition");
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_import_text"), 0);

    CTextDefinition missing;
    missing.Name = "nowhere";
    EXPECT_FALSE(m_catalog.GetTextDefinition(missing));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Record not found in Catalogue.");
    EXPECT_FALSE(m_catalog.DeleteTextDefinition(missing));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Record not found in Catalogue.");

    // The failed delete left no transaction open: the next write goes through.
    CTextDefinition twice = TrickyText("twice");
    ASSERT_TRUE(m_catalog.InsertTextDefinition(twice)) << m_catalog.GetErrorMessage();
    ASSERT_TRUE(m_catalog.InsertTextDefinition(twice));
    CTextDefinition read;
    read.Name = "twice";
    EXPECT_FALSE(m_catalog.GetTextDefinition(read));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Found Duplicated Records in the Catalog.");
}

TEST_F(CatalogTest, ATextDefinitionIsDeletedByIdentifierOrByName)
{
    CTextDefinition first = TrickyText("first");
    CTextDefinition second = TrickyText(Tricky("second"));
    ASSERT_TRUE(m_catalog.InsertTextDefinition(first));
    ASSERT_TRUE(m_catalog.InsertTextDefinition(second));

    ASSERT_TRUE(m_catalog.DeleteTextDefinition(first)) << m_catalog.GetErrorMessage();
    CTextDefinition byName;
    byName.Name = Tricky("second");
    ASSERT_TRUE(m_catalog.DeleteTextDefinition(byName)) << m_catalog.GetErrorMessage();
    for (const char* table : {"sys_import_text", "sys_import_text_columns", "sys_import_text_restrictions"})
        EXPECT_EQ(RawCount(m_file, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(CatalogTest, ADataDefinitionComesBackWholeWithItsPasswordSealed)
{
    CDataDefinition stored = TrickyData(Tricky("data"));
    ASSERT_TRUE(m_catalog.InsertDataDefinition(stored)) << m_catalog.GetErrorMessage();
    ASSERT_GT(stored.IDataId, 0);
    EXPECT_EQ(m_catalog.CountDataTables(stored.IDataId), 2);
    EXPECT_FALSE(Contains(FileBytes(m_file), "dao-p4ss"));

    CDataDefinition read;
    read.Title = Tricky("data");
    ASSERT_TRUE(m_catalog.GetDataDefinition(read)) << m_catalog.GetErrorMessage();
    EXPECT_EQ(read.IDataId, stored.IDataId);
    EXPECT_EQ(read.ServerId, 5);
    EXPECT_EQ(read.Type, 3);
    EXPECT_EQ(read.Datasource, stored.Datasource);
    EXPECT_EQ(read.Database, stored.Database);
    EXPECT_EQ(read.User, stored.User);
    EXPECT_EQ(read.Password, "dao-p4ss-'ü'");
    EXPECT_EQ(read.Script, stored.Script);
    EXPECT_EQ(read.LogFile, stored.LogFile);
    EXPECT_EQ(read.Options, stored.Options);
    ASSERT_EQ(read.GetTableCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.Tables[i].Source_Table, stored.Tables[i].Source_Table);
        EXPECT_EQ(read.Tables[i].Target_Namespace, stored.Tables[i].Target_Namespace);
        EXPECT_EQ(read.Tables[i].Target_Table, stored.Tables[i].Target_Table);
    }

    CStringArray titles;
    EXPECT_EQ(m_catalog.GetDataDefinitionTitles(titles), 1);
    EXPECT_EQ(titles[0], Tricky("data"));

    CDataDefinition byTitle;
    byTitle.Title = Tricky("data");
    ASSERT_TRUE(m_catalog.DeleteDataDefinition(byTitle)) << m_catalog.GetErrorMessage();
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_import_data"), 0);
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_import_data_tables"), 0);
    CDataDefinition gone;
    gone.Title = Tricky("data");
    EXPECT_FALSE(m_catalog.DeleteDataDefinition(gone));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Record not found in Catalogue.");
}

TEST_F(CatalogTest, DataAndDumpDefinitionsWithoutTablesAreRefused)
{
    CDataDefinition data;
    data.Title = "no tables";
    EXPECT_FALSE(m_catalog.InsertDataDefinition(data));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Incorret Number of Tables for CDataDefinition");
    CDBExport dump;
    EXPECT_FALSE(m_catalog.InsertDumpDefinition(dump));
    EXPECT_EQ(m_catalog.GetErrorMessage(), "Incorrect Number of Tables for CDumpDefinition");
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_import_data"), 0);
    EXPECT_EQ(RawCount(m_file, "SELECT COUNT(*) FROM sys_export"), 0);
}

// Target namespaces came with catalog 2.2: an older catalog reads none, even
// where its file happens to hold the column, and takes new definitions
// without one.
TEST_F(CatalogTest, AnOlderCatalogHasNoTargetNamespaces)
{
    m_catalog.Close();
    RawExec(m_file, "DROP TABLE sys_tips; UPDATE sys_info SET release = 1;"
                    "INSERT INTO sys_import_data (IDataId, Title) VALUES (1, 'old');"
                    "INSERT INTO sys_import_data_tables VALUES (1, 0, 'src', 'dst', 'ns');");
    ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_FROM_FILE, m_file.c_str())) << m_catalog.GetErrorMessage();
    CDataDefinition read;
    read.Title = "old";
    ASSERT_TRUE(m_catalog.GetDataDefinition(read));
    ASSERT_EQ(read.GetTableCount(), 1);
    EXPECT_EQ(read.Tables[0].Target_Table, "dst");
    EXPECT_TRUE(read.Tables[0].Target_Namespace.IsEmpty());

    m_catalog.Close();
    RawExec(m_file, "ALTER TABLE sys_import_data_tables DROP COLUMN Target_Namespace;");
    ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_FROM_FILE, m_file.c_str()));
    CDataDefinition added = TrickyData("added");
    ASSERT_TRUE(m_catalog.InsertDataDefinition(added)) << m_catalog.GetErrorMessage();
    CDataDefinition again;
    again.Title = "added";
    ASSERT_TRUE(m_catalog.GetDataDefinition(again));
    EXPECT_EQ(again.Tables[1].Target_Table, "target'1");
    EXPECT_TRUE(again.Tables[1].Target_Namespace.IsEmpty());
}

TEST_F(CatalogTest, ADumpDefinitionIsStoredWithItsTables)
{
    CDBExport dump;
    dump.m_nServerId = 8;
    dump.m_strTitle = Tricky("dump");
    dump.m_strDatabase = Tricky("database");
    dump.m_strFileName = Tricky("file.sql");
    dump.m_strFolder = Tricky("/home/ünser");
    dump.m_nOptions = 0x4 | 0x80 | 0x100;
    dump.SetTables(2);
    dump.m_pTables[0].Table = Tricky("first");
    dump.m_pTables[1].Table = "second";
    ASSERT_TRUE(m_catalog.InsertDumpDefinition(dump)) << m_catalog.GetErrorMessage();
    ASSERT_GT(dump.m_nDumpId, 0);

    std::string id = std::to_string(dump.m_nDumpId);
    EXPECT_EQ(RawColumn(m_file, "SELECT Title || '|' || Database || '|' || Filename || '|' || Folder || '|' || "
                                "Options || '|' || ServerId FROM sys_export WHERE IDumpId = " + id),
              std::vector<std::string>{(Tricky("dump") + "|" + Tricky("database") + "|" + Tricky("file.sql") + "|" +
                                        Tricky("/home/ünser") + "|388|8")
                                           .str()});
    EXPECT_EQ(RawColumn(m_file, "SELECT [Order] || ':' || Tablename FROM sys_export_tables WHERE IDumpId = " + id +
                                    " ORDER BY [Order]"),
              (std::vector<std::string>{("0:" + Tricky("first")).str(), "1:second"}));
}
