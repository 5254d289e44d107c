// The definition classes start with the values the wizards and the catalog
// rely on, and resizing a list always starts it afresh.
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

#include <gtest/gtest.h>

TEST(TextDefinition, StartsWithTheWizardDefaults)
{
    CTextDefinition def;
    EXPECT_EQ(def.Options, 0x5041);
    EXPECT_EQ(def.StartLine, 1);
    EXPECT_EQ(def.ThousandPoint, ',');
    EXPECT_EQ(def.DecimalPoint, '.');
    EXPECT_EQ(def.TimeDelimiter, ':');
    EXPECT_EQ(def.DateDelimiter, '-');
    EXPECT_EQ(def.ITextId, -1);
    EXPECT_EQ(def.ServerId, -1);
    EXPECT_EQ(def.GetFieldCount(), 0);
    EXPECT_EQ(def.GetRestrictionCount(), 0);

    const char* const names[] = {"Datetime", "Date", "Decimal", "Integer", "Time", "Varchar", "Memo"};
    for (int i = 0; i < TEXTTYPE_COUNT; ++i) {
        EXPECT_STREQ(def.Types[i].Name, names[i]);
        EXPECT_EQ(def.Types[i].Id, i);
    }
}

TEST(TextDefinition, ResizingDiscardsTheOldEntries)
{
    CTextDefinition def;
    def.SetFieldCount(2);
    def.Fields[0].Name = "old";
    def.Fields[0].Type = 3;
    def.Fields[1].Skip = 1;
    def.SetFieldCount(3);
    ASSERT_EQ(def.GetFieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(def.Fields[i].Name.IsEmpty());
        EXPECT_EQ(def.Fields[i].Type, -1);
        EXPECT_EQ(def.Fields[i].Skip, 0);
    }
    def.SetFieldCount(0);
    EXPECT_EQ(def.GetFieldCount(), 0);

    def.SetRestrictionCount(1);
    def.Restrictions[0] = "#";
    def.SetRestrictionCount(2);
    ASSERT_EQ(def.GetRestrictionCount(), 2);
    EXPECT_TRUE(def.Restrictions[0].IsEmpty());
}

TEST(DataDefinition, StartsEmptyAndResizesAfresh)
{
    CDataDefinition def;
    EXPECT_EQ(def.IDataId, -1);
    EXPECT_EQ(def.Type, 0);
    EXPECT_EQ(def.Options, 5);
    EXPECT_EQ(def.GetTableCount(), 0);

    def.SetTableCount(1);
    def.Tables[0].Source_Table = "Orders";
    def.Tables[0].Created = 1;
    def.SetTableCount(2);
    ASSERT_EQ(def.GetTableCount(), 2);
    EXPECT_TRUE(def.Tables[0].Source_Table.IsEmpty());
    EXPECT_EQ(def.Tables[0].Created, 0);

    // A copy owns its own list.
    CDataDefinition copy = def;
    copy.Tables[1].Target_Table = "t";
    EXPECT_TRUE(def.Tables[1].Target_Table.IsEmpty());
}
