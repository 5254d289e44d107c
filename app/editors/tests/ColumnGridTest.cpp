// The designer's column grid over PostgreSQL's type list: its columns,
// the new-entry row, type choices, the Null check box, the Size key filter
// and what deleting rows answers.
#include "EditorsTest.h"

#include "grid/LatticeCell.h"
#include "grid/LatticeCellType.h"
#include "query/TableEditorGrid.h"

using namespace edtest;

namespace {

// The grid's hooks, reachable from the test.
class CTestGrid : public CTableEditorGrid {
public:
    using CTableEditorGrid::OnCellTypeEvent;
    using CTableEditorGrid::OnCheckEditKey;
    using CTableEditorGrid::OnEndCellEdit;
};

class ColumnGrid : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        if (!testsupport::postgres().present)
            return;
        db = Connect(PgLogin());
        ASSERT_TRUE(db);
        grid.SetTable(db, "t");
        ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), frame, 100));
        CDBTableDef def;
        def.SetFields(2);
        def.m_pFields[0].Name = "id";
        def.m_pFields[0].Position = 1;
        def.m_pFields[0].TypeCode = Type("integer");
        def.m_pFields[1].Name = "label";
        def.m_pFields[1].Position = 2;
        def.m_pFields[1].TypeCode = Type("varchar");
        def.m_pFields[1].Length = 20;
        def.m_pFields[1].Attributes = 0x01;  // NOT NULL
        grid.LoadTableDef(def);
    }
    int Type(const char* name)
    {
        for (UINT i = 0; i < grid.GetServer().GetEngineTypeCount(); ++i)
            if (grid.GetServer().m_pEngineTypes[i].TypeName == name)
                return static_cast<int>(i);
        return -1;
    }
    CString Cell(int property, int row)
    {
        CLatticeCell cell;
        grid.FetchCell(grid.ColumnOfProperty(property), row, &cell);
        LPCTSTR text = cell.GetDisplayText();
        return text ? text : "";
    }
    BOOL ReadOnly(int property, int row)
    {
        CLatticeCell cell;
        grid.FetchCell(grid.ColumnOfProperty(property), row, &cell);
        return cell.IsReadOnly();
    }
    CSQLDB* db = nullptr;
    CTestGrid grid;
};

TEST_F(ColumnGrid, ShowsTheEnginesPropertiesAndTheRowsOfTheTable)
{
    OSTREL_REQUIRE_PG();
    EXPECT_EQ(grid.GetColCount(), 9);
    for (int property : {TGP_NAME, TGP_TYPE, TGP_SIZE, TGP_DECIMALS, TGP_NULL, TGP_PRIMARY_KEY, TGP_DEFAULT})
        EXPECT_GE(grid.ColumnOfProperty(property), 0) << property;
    for (int property : {TGP_AUTO, TGP_UNSIGNED, TGP_ZEROFILL, TGP_BINARY, TGP_ENUM})
        EXPECT_EQ(grid.ColumnOfProperty(property), -1) << property;
    EXPECT_EQ(grid.GetColumnRowCount(), 3);  // two columns and the new-entry row
    EXPECT_EQ(Cell(TGP_TYPE, 1), CString("varchar"));
    EXPECT_EQ(Cell(TGP_SIZE, 1), CString("20"));
    // Null shows the inverse of NOT NULL.
    EXPECT_EQ(Cell(TGP_NULL, 0), CString("1"));
    EXPECT_EQ(Cell(TGP_NULL, 1), CString("0"));
    // A size only where the type has one.
    EXPECT_TRUE(ReadOnly(TGP_SIZE, 0));
    EXPECT_FALSE(ReadOnly(TGP_SIZE, 1));
    EXPECT_FALSE(grid.IsModified());
}

TEST_F(ColumnGrid, NamingTheNewEntryRowAppendsAnotherAndClearingANameDoesNot)
{
    OSTREL_REQUIRE_PG();
    const int name = grid.ColumnOfProperty(TGP_NAME);
    grid.OnEndCellEdit(name, 2, nullptr, "added", 0);
    EXPECT_EQ(grid.GetColumnRowCount(), 4);
    EXPECT_EQ(grid.GetColumnRow(2).EditState & (COLEDIT_NEW | COLEDIT_CHANGED | COLEDIT_RENAMED),
              COLEDIT_NEW | COLEDIT_CHANGED | COLEDIT_RENAMED);
    grid.OnEndCellEdit(name, 0, nullptr, "", 0);
    EXPECT_EQ(grid.GetColumnRowCount(), 4);
    EXPECT_TRUE(grid.IsModified());
    CDBTableDef saved;
    grid.SaveTableDef(saved);
    EXPECT_EQ(saved.GetFieldCount(), 3);
}

TEST_F(ColumnGrid, ChoosingATypeTakesItsDefaultsAndAnUnknownNameChangesNothing)
{
    OSTREL_REQUIRE_PG();
    const int type = grid.ColumnOfProperty(TGP_TYPE);
    CString unknown = "no such type";
    EXPECT_EQ(grid.OnCellTypeEvent(1, type, 0, LCN_TEXTSTORING, reinterpret_cast<LPARAM>(&unknown)), 0);
    EXPECT_FALSE(grid.IsModified());
    CString numeric = "numeric";
    grid.OnCellTypeEvent(1, type, 0, LCN_TEXTSTORING, reinterpret_cast<LPARAM>(&numeric));
    const DBTableColumnInfo& row = grid.GetColumnRow(0);
    const DBEngineTypeInfo& t = grid.GetServer().m_pEngineTypes[Type("numeric")];
    EXPECT_EQ(row.TypeCode, Type("numeric"));
    EXPECT_EQ(row.Length, t.DefaultLength);
    EXPECT_EQ(row.Decimals, t.DefaultDecimals);
    EXPECT_TRUE(row.EditState & COLEDIT_CHANGED);
    EXPECT_TRUE(grid.IsModified());
}

TEST_F(ColumnGrid, NullTogglesNotNullAndSizeTakesDigitsOnly)
{
    OSTREL_REQUIRE_PG();
    const int null = grid.ColumnOfProperty(TGP_NULL);
    grid.OnCellTypeEvent(2, null, 1, LCN_CHECKTOGGLED, 1);
    EXPECT_EQ(grid.GetColumnRow(1).Attributes & 0x01, 0);
    EXPECT_EQ(Cell(TGP_NULL, 1), CString("1"));
    EXPECT_TRUE(grid.GetColumnRow(1).EditState & COLEDIT_CHANGED);
    const int size = grid.ColumnOfProperty(TGP_SIZE);
    for (const auto& [key, allowed] : std::vector<std::pair<UINT, int>>{{'5', 1}, {'a', 0}, {'-', 0}, {VK_BACK, 1}}) {
        UINT k = key;
        EXPECT_EQ(grid.OnCheckEditKey(size, 1, nullptr, &k), allowed) << key;
    }
    UINT letter = 'a';
    EXPECT_EQ(grid.OnCheckEditKey(grid.ColumnOfProperty(TGP_NAME), 1, nullptr, &letter), 1);
}

TEST_F(ColumnGrid, DeletingAStoredRowAnswersItsNumberAndAnAddedOneZero)
{
    OSTREL_REQUIRE_PG();
    DBTableColumnInfo added;
    added.Name = "fresh";
    added.EditState = COLEDIT_NEW;
    grid.InsertColumnRow(added, 0);
    EXPECT_EQ(grid.DeleteColumnRow(0), 0);
    EXPECT_EQ(grid.DeleteColumnRow(1), 2);  // "label"
    EXPECT_TRUE(grid.IsModified());
    EXPECT_EQ(grid.GetColumnRowCount(), 2);
    EXPECT_EQ(grid.GetColumnRow(0).Name, CString("id"));
}

} // namespace
