// The SQL designer: the statement it generates from design rows and joins,
// the column grid's rows and sort orders, the canvas's line hit test and
// scroll steps, the dragged string list, and the designer itself on two
// related tables of the real servers, whose generated SELECT runs and
// returns the joined rows.
#include "QueryFixture.h"

#include "query/ChoiceListGrid.h"
#include "query/ContainerCtrl.h"
#include "query/EditorView.h"
#include "query/SQLDesignerDlg.h"

#include "QueryIds.h"

#include "base/Archive.h"
#include "base/MemFile.h"
#include "corvale/Flags.h"
#include "corvale/Records.h"
#include "corvale/TableMetadata.h"
#include "grid/LatticeCellType.h"

#include <filesystem>

namespace querytest {
namespace {

DesignGridRow Row(const char* table, const char* column, int output = 1, const char* alias = "",
                  const char* sortType = "", int sortOrder = 0, const char* criteria = "")
{
    DesignGridRow row;
    row.Table = table;
    row.Column = column;
    row.Output = output;
    row.Alias = alias;
    row.SortType = sortType;
    row.SortOrder = sortOrder;
    row.Criteria = criteria;
    return row;
}

CArray<DesignGridRow> Rows(std::initializer_list<DesignGridRow> rows)
{
    CArray<DesignGridRow> array;
    for (const DesignGridRow& row : rows)
        array.Add(row);
    array.Add(DesignGridRow());  // the new-entry row
    return array;
}

CDBRelationDef Join(const char* pkTable, const char* fkTable,
                    std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CDBRelationDef relation;
    relation.m_strPKTable = pkTable;
    relation.m_strFKTable = fkTable;
    relation.SetFields(short(pairs.size()));
    int i = 0;
    for (const auto& [pk, fk] : pairs) {
        relation.m_pFields[i].Order = i + 1;
        relation.m_pFields[i].PKColumn = pk;
        relation.m_pFields[i].FKColumn = fk;
        ++i;
    }
    return relation;
}

DBEngineInfo EngineInfo(const char* format, bool schemas)
{
    DBEngineInfo engine;
    engine.IdentifierFormat = format;
    engine.ObjectCaps = schemas ? DWORD(DBCAP_SCHEMAS) : DWORD(0);
    return engine;
}

TEST(DesignerStatement, BuildsSelectFromWhereAndOrderBlocks)
{
    const DBEngineInfo pg = EngineInfo("\"%s\"", true), my = EngineInfo("`%s`", false);
    struct Case {
        const char* what;
        CArray<DesignGridRow> rows;
        std::vector<CDBRelationDef> joins;
        const DBEngineInfo* engine;
        const char* expected;
    };
    const Case cases[] = {
        {"only the new-entry row", Rows({}), {}, &pg, ""},
        {"no output column though rows name tables, joins and criteria",
         Rows({Row("a", "x", 0, "", "Asc", 1, " = 1")}), {Join("a", "b", {{"id", "a_id"}})}, &pg, ""},
        {"a table of two rows is listed once, in order of first appearance",
         Rows({Row("b", "x"), Row("a", "y"), Row("b", "z")}), {}, &my,
         "SELECT\r\n\t`b`.`x`,\r\n\t`a`.`y`,\r\n\t`b`.`z`\r\nFROM\r\n\t`b`,\r\n\t`a`\r\n"},
        {"an output row without a column still brings its table into FROM",
         Rows({Row("a", "x"), Row("b", "")}), {}, &my, "SELECT\r\n\t`a`.`x`\r\nFROM\r\n\t`a`,\r\n\t`b`\r\n"},
        {"an alias is a string literal after AS, spaces and quotes kept safe",
         Rows({Row("a", "x", 1, "first name"), Row("a", "y", 1, "it's")}), {}, &my,
         "SELECT\r\n\t`a`.`x` AS 'first name',\r\n\t`a`.`y` AS 'it''s'\r\nFROM\r\n\t`a`\r\n"},
        {"join conditions, pair by pair, come before the criteria",
         Rows({Row("s.a", "x"), Row("s.b", "y", 1, "", "", 0, " > 5")}),
         {Join("s.a", "s.b", {{"id", "a_id"}, {"k", "a_k"}})}, &pg,
         "SELECT\r\n\t\"s\".\"a\".\"x\",\r\n\t\"s\".\"b\".\"y\"\r\nFROM\r\n\t\"s\".\"a\",\r\n\t\"s\".\"b\"\r\n"
         "WHERE\r\n\t\"s\".\"b\".\"a_id\" = \"s\".\"a\".\"id\" AND\r\n\t\"s\".\"b\".\"a_k\" = \"s\".\"a\".\"k\" AND"
         "\r\n\t\"s\".\"b\".\"y\" > 5\r\n"},
        {"sort orders 2 and 1 come out with order 1 first",
         Rows({Row("a", "x", 1, "", "Desc", 2), Row("a", "y", 1, "", "Asc", 1)}), {}, &my,
         "SELECT\r\n\t`a`.`x`,\r\n\t`a`.`y`\r\nFROM\r\n\t`a`\r\nORDER BY\r\n\t`a`.`y` Asc,\r\n\t`a`.`x` Desc\r\n"},
        {"a typed order given twice or out of range leaves no empty entries",
         Rows({Row("a", "x", 1, "", "Asc", 1), Row("a", "y", 1, "", "Asc", 1), Row("a", "z", 1, "", "", 2)}), {},
         &my,
         "SELECT\r\n\t`a`.`x`,\r\n\t`a`.`y`,\r\n\t`a`.`z`\r\nFROM\r\n\t`a`\r\nORDER BY\r\n\t`a`.`x` Asc,\r\n\t`a`.`y` "
         "Asc\r\n"},
        {"all columns of a table are written as table.*", Rows({Row("s.a", "*")}), {}, &pg,
         "SELECT\r\n\t\"s\".\"a\".*\r\nFROM\r\n\t\"s\".\"a\"\r\n"},
        {"a quote inside a name stays inside the identifier", Rows({Row("a`b", "x")}), {}, &my,
         "SELECT\r\n\t`a``b`.`x`\r\nFROM\r\n\t`a``b`\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSQLDesignerDlg::BuildStatement(c.rows, c.joins, c.engine).str(), c.expected) << c.what;
}

// The grid's drop-list events as the drop-list cell sends them.
void Choose(CChoiceListGrid& grid, int col, int row, const char* text)
{
    CString chosen = text;
    grid.OnCellTypeEvent(1, col, row, LCN_TEXTSTORED, LPARAM(&chosen));
}

std::vector<int> Orders(CChoiceListGrid& grid)
{
    std::vector<int> orders;
    for (int i = 0; i < grid.GetRowArray().GetSize(); ++i)
        orders.push_back(grid.GetRowArray()[i].SortOrder);
    return orders;
}

TEST(DesignerGrid, SortOrdersStayOneToNWithoutGaps)
{
    CChoiceListGrid grid;
    grid.AddEmptyRow();
    for (const char* column : {"a", "b", "c"})
        grid.SetLastRowColumn("t", column);
    ASSERT_EQ(grid.GetRowArray().GetSize(), 4) << "three rows and the new-entry row";
    for (int row = 0; row < 3; ++row)
        Choose(grid, CChoiceListGrid::kSortType, row, "Asc");
    EXPECT_EQ(Orders(grid), (std::vector<int>{1, 2, 3, 0}));
    Choose(grid, CChoiceListGrid::kSortType, 1, "");
    EXPECT_EQ(Orders(grid), (std::vector<int>{1, 0, 2, 0}));
    Choose(grid, CChoiceListGrid::kSortType, 2, "Desc");
    EXPECT_EQ(grid.GetRowArray()[2].SortOrder, 2) << "switching Asc to Desc keeps the number";
    Choose(grid, CChoiceListGrid::kSortType, 1, "Desc");
    EXPECT_EQ(Orders(grid), (std::vector<int>{1, 3, 2, 0})) << "the next sorted row is number 3";

    // Removing a column's rows renumbers once; the same column twice goes twice.
    grid.SetLastRowColumn("t", "a");
    grid.RemoveColumnRow("t", "a");
    EXPECT_EQ(Orders(grid), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(grid.GetSortCounter(), 2);
}

TEST(DesignerGrid, ClosingATableRemovesItsRowsAndRenumbersTheRest)
{
    CChoiceListGrid grid;
    grid.AddEmptyRow();
    grid.SetLastRowColumn("t", "a");
    grid.SetLastRowColumn("u", "b");
    grid.SetLastRowColumn("t", "c");
    for (int row = 0; row < 3; ++row)
        Choose(grid, CChoiceListGrid::kSortType, row, "Asc");
    grid.RemoveTable("t");
    ASSERT_EQ(grid.GetRowArray().GetSize(), 2);
    EXPECT_EQ(grid.GetRowArray()[0].Column.str(), "b");
    EXPECT_EQ(grid.GetRowArray()[0].SortOrder, 1);
    EXPECT_EQ(grid.GetSortCounter(), 1);
    EXPECT_EQ(grid.GetTableNames().GetSize(), 1);
}

TEST(DesignerGrid, DropListsOutputAndTheNewEntryRow)
{
    CChoiceListGrid grid;
    grid.AddEmptyRow();
    grid.AddTableName("t");
    grid.AddTableName("u");
    grid.AddTableName("t");
    CStringList choices;
    grid.OnCellTypeEvent(1, CChoiceListGrid::kTable, 0, LCN_DROPOPENING, LPARAM(&choices));
    ASSERT_EQ(choices.GetCount(), 2) << "each table once";
    Choose(grid, CChoiceListGrid::kTable, 0, "u");
    EXPECT_EQ(grid.GetRowArray().GetSize(), 2) << "a choice in the last row adds a new empty row";
    Choose(grid, CChoiceListGrid::kTable, 0, "t");
    EXPECT_EQ(grid.GetRowArray().GetSize(), 2) << "a choice in another row changes only that row";

    // Without a connection the table cannot be read: only "*" is offered.
    grid.OnCellTypeEvent(1, CChoiceListGrid::kColumn, 0, LCN_DROPOPENING, LPARAM(&choices));
    ASSERT_EQ(choices.GetCount(), 1);
    EXPECT_EQ(choices.GetHead().str(), "*");

    EXPECT_EQ(grid.GetRowArray()[0].Output, 1);
    grid.OnCellTypeEvent(2, CChoiceListGrid::kOutput, 0, LCN_CHECKTOGGLED, 0);
    EXPECT_EQ(grid.GetRowArray()[0].Output, 0);
    grid.ToggleOutput(CChoiceListGrid::kAlias, 0);
    EXPECT_EQ(grid.GetRowArray()[0].Output, 0) << "only the Output column toggles";
    grid.OnEndCellEdit(CChoiceListGrid::kSortOrder, 0, nullptr, "7", 0);
    grid.OnEndCellEdit(CChoiceListGrid::kCriteria, 0, nullptr, " = 'x'", 0);
    grid.OnEndCellEdit(CChoiceListGrid::kAlias, 0, nullptr, "ignored", 1);
    EXPECT_EQ(grid.GetRowArray()[0].SortOrder, 7) << "a typed order renumbers nothing";
    EXPECT_EQ(grid.GetRowArray()[0].Criteria.str(), " = 'x'");
    EXPECT_TRUE(grid.GetRowArray()[0].Alias.IsEmpty()) << "a cancelled edit stores nothing";
}

TEST(DesignerCanvas, LineHitTestAndScrollSteps)
{
    struct Hit {
        int px, py;
        BOOL hit;
    };
    // A horizontal segment from (10, 10) to (110, 10).
    for (const Hit& h : {Hit{50, 12, TRUE}, Hit{50, 8, TRUE}, Hit{50, 13, FALSE}, Hit{9, 10, FALSE},
                         Hit{111, 10, FALSE}, Hit{110, 10, TRUE}})
        EXPECT_EQ(CContainerCtrl::HitsSegment(10, 10, 110, 10, h.px, h.py), h.hit) << h.px << "," << h.py;

    struct Step {
        int code, pos, expected;
    };
    for (const Step& s : {Step{SB_LINEUP, 5, 0}, Step{SB_LINEUP, 50, 40}, Step{SB_LINEDOWN, 900, 910},
                          Step{SB_LINEDOWN, 901, 1000}, Step{SB_PAGEUP, 100, 0}, Step{SB_PAGEUP, 150, 50},
                          Step{SB_PAGEDOWN, 899, 999}, Step{SB_PAGEDOWN, 900, 1000}, Step{SB_THUMBTRACK, 3, 321},
                          Step{SB_ENDSCROLL, 3, -1}})
        EXPECT_EQ(CContainerCtrl::ScrollTarget(s.code, s.pos, 0, 1000, 321), s.expected) << s.code << " " << s.pos;
}

TEST(DesignerCanvas, StringListStoresAndLoadsItsStrings)
{
    for (const std::vector<const char*>& strings : {std::vector<const char*>{},
                                                    std::vector<const char*>{"s.a|id", "s.a|naïve name", "b|*"}}) {
        CMemFile file;
        {
            CStrList list;
            for (const char* s : strings)
                list.AddString(s);
            CArchive store(&file, CArchive::store);
            list.Serialize(store);
            store.Close();
        }
        if (strings.empty()) {
            EXPECT_EQ(file.GetLength(), 4u) << "an empty list stores only its count";
        }
        file.SeekToBegin();
        CStrList loaded;
        loaded.AddString("stale");
        CArchive load(&file, CArchive::load);
        loaded.Serialize(load);
        load.Close();
        ASSERT_EQ(size_t(loaded.GetCount()), strings.size());
        size_t i = 0;
        for (POSITION pos = loaded.GetHeadPosition(); pos; loaded.GetNext(pos))
            EXPECT_EQ(loaded.GetStringAt(pos).str(), strings[i++]);
    }
}

// -- on the real servers --------------------------------------------------------------

class SqlDesigner : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Sql("CREATE TABLE " + Table("customers") + " (id integer PRIMARY KEY, name varchar(40))");
        Sql("CREATE TABLE " + Table("orders") + " (no integer PRIMARY KEY, customer_id integer REFERENCES " +
            Table("customers") + " (id), amount integer)");
        Sql("INSERT INTO " + Table("customers") + " VALUES (1, 'Ada'), (2, 'Linus'), (3, 'Grace')");
        Sql("INSERT INTO " + Table("orders") + " VALUES (10, 1, 5), (11, 2, 7), (12, 1, 9)");
        database = IsPg() ? "postgres" : container;
    }

    // The name the designer's tree gives a table of the fixture.
    std::string Listed(const std::string& name) const { return IsPg() ? Table(name) : name; }

    static HTREEITEM FindItem(CTreeCtrl& tree, const std::string& text)
    {
        const HTREEITEM hRoot = tree.GetRootItem();
        for (HTREEITEM h = tree.GetChildItem(hRoot); h; h = tree.GetNextSiblingItem(h))
            if (tree.GetItemText(h).str() == text)
                return h;
        return nullptr;
    }

    // A double-click on the table's tree item, as the tree reports it.
    static void DoubleClickTable(CSQLDesignerDlg& dlg, const std::string& text)
    {
        CTreeCtrl& tree = dlg.Tables();
        const HTREEITEM hItem = FindItem(tree, text);
        ASSERT_NE(hItem, nullptr) << text << " is listed";
        tree.SelectItem(hItem);
        NMHDR hdr {};
        hdr.hwndFrom = tree.GetSafeHwnd();
        hdr.idFrom = IDC_DESIGNER_TABLES;
        hdr.code = NM_DBLCLK;
        dlg.SendMessage(WM_NOTIFY, IDC_DESIGNER_TABLES, LPARAM(&hdr));
    }

    // A double-click on a column of a table box.
    static void PickColumn(CSQLDesignerDlg& dlg, const std::string& table, const char* column)
    {
        CTableBoxDlg* pBox = dlg.Canvas().FindBox(table.c_str());
        ASSERT_NE(pBox, nullptr) << table;
        const int nItem = pBox->Columns().FindStringExact(-1, column);
        ASSERT_GE(nItem, 0) << column;
        pBox->ToggleEntry(nItem);
    }

    void StoreRelationship()
    {
        CDBRelationDef relation = Join(Listed("customers").c_str(), Listed("orders").c_str(), {{"id", "customer_id"}});
        relation.m_strName = "orders_customer";
        relation.m_strDatabase = database.c_str();
        relation.m_nServerId = serverId;
        ASSERT_TRUE(catalog.InsertRelationship(relation)) << catalog.GetErrorMessage();
    }

    std::vector<std::string> RunGenerated(const CString& sql)
    {
        if (!IsPg()) {
            EXPECT_TRUE(checker.SelectDB(container.c_str()));
        }
        return Rows(sql.str());
    }

    std::string database;
};

TEST_P(SqlDesigner, TwoRelatedTablesGiveASelectThatReturnsTheJoinedRows)
{
    StoreRelationship();
    CSQLDesignerDlg dlg(&checker, database.c_str(), 1, &frame);
    int nJoinsSeen = -1;
    win::testing::Responder answers;
    answers
        .drive([&](HWND hwnd) {
            EXPECT_NE(FindItem(dlg.Tables(), Listed("customers")), nullptr);
            DoubleClickTable(dlg, Listed("customers"));
            DoubleClickTable(dlg, Listed("orders"));
            DoubleClickTable(dlg, Listed("orders"));
            EXPECT_EQ(dlg.Canvas().GetItemCount(), 2) << "a table added twice has one box";
            nJoinsSeen = dlg.Canvas().GetJoinCount();
            PickColumn(dlg, Listed("customers"), "name");
            PickColumn(dlg, Listed("orders"), "amount");
            CArray<DesignGridRow>& rows = dlg.Grid().GetRowArray();
            ASSERT_EQ(rows.GetSize(), 3);
            Choose(dlg.Grid(), CChoiceListGrid::kSortType, 1, "Desc");
            dlg.SendMessage(WM_COMMAND, ID_DESIGNER_SQL_PANE);
            dlg.SendMessage(WM_COMMAND, ID_DESIGNER_GENERATE);
            win::testing::pump_until_idle();
            win::testing::save_window_png(hwnd, "sql-designer-" + EngineName({engine(), 0}) + ".png");
            // Enter and Esc do not close the designer.
            for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
                MSG msg {hwnd, WM_KEYDOWN, key, 0};
                EXPECT_FALSE(dlg.PreTranslateMessage(&msg));
            }
        })
        .press(ID_DESIGNER_EXIT);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nJoinsSeen, 1) << "the stored relationship joins the two boxes at once";
    const CString sql = dlg.GetSQL();
    EXPECT_NE(sql.Find("WHERE"), -1) << sql.str();
    EXPECT_EQ(RunGenerated(sql), (std::vector<std::string>{"Ada|9", "Linus|7", "Ada|5"})) << sql.str();
}

TEST_P(SqlDesigner, ClosingABoxDropsItsJoinAndRowsAndDragsMakeJoins)
{
    CSQLDesignerDlg dlg(&checker, database.c_str(), 0, &frame);
    win::testing::Responder answers;
    answers
        .drive([&](HWND) {
            DoubleClickTable(dlg, Listed("customers"));
            DoubleClickTable(dlg, Listed("orders"));
            EXPECT_EQ(dlg.Canvas().GetJoinCount(), 0) << "no relationship stored";
            PickColumn(dlg, Listed("customers"), "name");
            PickColumn(dlg, Listed("orders"), "no");

            // orders.customer_id dragged onto customers.id (the entry under the drop).
            CTableBoxDlg* pCustomers = dlg.Canvas().FindBox(Listed("customers").c_str());
            CStrList dragged;
            dragged.AddString((Listed("orders") + "|customer_id").c_str());
            pCustomers->DropColumns(dragged, pCustomers->Columns().FindStringExact(-1, "id"));
            ASSERT_EQ(dlg.Canvas().GetJoinCount(), 1);
            CDBRelationDef join;
            ASSERT_TRUE(dlg.Canvas().GetJoin(0, join));
            EXPECT_EQ(join.m_strPKTable.str(), Listed("customers"));
            EXPECT_EQ(join.m_pFields[0].FKColumn.str(), "customer_id");
            pCustomers->DropColumns(dragged, pCustomers->Columns().FindStringExact(-1, "name"));
            EXPECT_EQ(dlg.Canvas().GetJoinCount(), 1) << "one join between two tables";
        })
        .drive([&](HWND) {
            // The statement with the dragged join runs.
            dlg.GenerateSQL();
            EXPECT_EQ(RunGenerated(dlg.GetSQL()).size(), 3u) << dlg.GetSQL().str();
            // Closing the orders box takes its join and its grid row.
            dlg.Canvas().FindBox(Listed("orders").c_str())->SendMessage(WM_CLOSE);
            EXPECT_EQ(dlg.Canvas().GetItemCount(), 1);
            EXPECT_EQ(dlg.Canvas().GetJoinCount(), 0);
            EXPECT_EQ(dlg.Grid().GetRowArray().GetSize(), 2);
            EXPECT_EQ(dlg.GetSQL().Find("WHERE"), -1) << "the parent regenerated: " << dlg.GetSQL().str();
        })
        .press(ID_DESIGNER_EXIT);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(RunGenerated(dlg.GetSQL()).size(), 3u);
}

TEST_P(SqlDesigner, AClosedConnectionEndsAtOnceWithCancel)
{
    CSQLDB closed;
    CSQLDesignerDlg dlg(&closed, database.c_str(), 1, &frame);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CSQLDesignerDlg none(nullptr, database.c_str(), 1, &frame);
    EXPECT_EQ(none.DoModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlDesigner, ::testing::Values(Engine::Postgres, Engine::MariaDB), EngineName);

} // namespace
} // namespace querytest
