// The result view and its record-set grid against the real servers: a
// statement's rows, table data in blocks, order by a heading click and
// filters built on the server, edits written back and seen by a second
// connection, rollback, a keyless table, and binary data byte for byte.
#include "QueryFixture.h"

#include "query/ResultDialogs.h"

#include "QueryIds.h"

#include "mfc/Print.h"

#include <algorithm>
#include <filesystem>

namespace querytest {
namespace {

class ResultView : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Sql("CREATE TABLE " + Table("items") + " (id integer PRIMARY KEY, name varchar(40), qty integer)");
        std::string values;
        for (int i = 1; i <= 55; ++i)
            values += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ", 'item " +
                      std::string(1, char('a' + (i * 7) % 26)) + std::to_string(i) + "', " + std::to_string(i * 10) +
                      ")";
        Sql("INSERT INTO " + Table("items") + " VALUES " + values);
    }

    CGridView* RunTable(const std::string& table, bool bEditable, int nLimit)
    {
        CGridView* pView = MakeGridView();
        if (!pView)
            return nullptr;
        CDBQuery query = TableQuery(table, bEditable, nLimit);
        EXPECT_TRUE(pView->BindTo(&query, nullptr, catalog));
        return pView;
    }

    static bool Mentions(const std::vector<std::string>& lines, const std::string& what)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(what) != std::string::npos; });
    }

    std::string Quoted(const std::string& name) const { return IsPg() ? "\"" + name + "\"" : "`" + name + "`"; }
};

TEST_P(ResultView, RunsAStatementOnItsOwnConnectionAndShowsItsRows)
{
    CGridView* pView = MakeGridView();
    ASSERT_NE(pView, nullptr);
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strName = "Untitled";
    query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
    query.m_strSQL = ("SELECT id, name FROM " + Table("items") + " WHERE id <= 3 ORDER BY id").c_str();
    ASSERT_TRUE(pView->BindTo(&query, nullptr, catalog));
    EXPECT_TRUE(pView->HasRun());
    EXPECT_TRUE(pView->OwnsConnection());
    EXPECT_EQ(pView->GetConnectedServerId(), -1);  // its own, not a borrowed one
    CRecordSetGrid& grid = pView->GetGrid();
    EXPECT_EQ(grid.GetRowCount(), 3);  // a statement's result is not editable: no new-row line
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_STREQ(grid.CellText(0, -1), "id");
    EXPECT_EQ(GridRow(pView, 2), (std::vector<std::string> {"3", "item v3"}));
    EXPECT_TRUE(Mentions(host.log, "Statistics"));
    EXPECT_TRUE(Mentions(host.serverSQL, "WHERE id <= 3"));
    pView->DestroyWindow();
}

TEST_P(ResultView, ALargeResultShowsItsFirstBlockAndReadsOnAsTheGridReachesItsEnd)
{
    CGridView* pView = MakeGridView();
    ASSERT_NE(pView, nullptr);
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strName = "Large";
    query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
    query.m_strSQL = IsPg() ? "SELECT g, CAST('row ' || g AS varchar(20)) FROM generate_series(1, 5000) g"
                            : "SELECT seq, CONCAT('row ', seq) FROM seq_1_to_5000";
    ASSERT_TRUE(pView->BindTo(&query, nullptr, catalog));
    CRecordSetGrid& grid = pView->GetGrid();
    EXPECT_EQ(grid.GetRowCount(), 1024) << "the first block, shown before the rest is read";
    EXPECT_FALSE(Mentions(host.log, "Records:")) << "the statistics wait for the whole result";

    // A move past the rows read reads on to them.
    grid.MoveCurrentTo(0, 1500);
    EXPECT_EQ(grid.GetCurRow(), 1500);
    EXPECT_EQ(GridRow(pView, 1500), (std::vector<std::string> {"1501", "row 1501"}));
    EXPECT_EQ(grid.GetRowCount(), 2048);

    // Last Row goes to the last row of the whole result.
    pView->SendMessage(WM_COMMAND, ID_RESULT_LAST_ROW);
    EXPECT_EQ(grid.GetRowCount(), 5000);
    EXPECT_EQ(grid.GetCurRow(), 4999);
    EXPECT_EQ(GridRow(pView, 4999), (std::vector<std::string> {"5000", "row 5000"}));
    EXPECT_EQ(GridRow(pView, 2), (std::vector<std::string> {"3", "row 3"}));
    EXPECT_TRUE(Mentions(host.log, "Records: 5000"));
    pView->DestroyWindow();

    // Left alone, a view reads the rest in the background, so the result
    // does not hold its connection for long.
    host.log.clear();
    CGridView* pIdle = MakeGridView();
    ASSERT_NE(pIdle, nullptr);
    ASSERT_TRUE(pIdle->BindTo(&query, nullptr, catalog));
    EXPECT_EQ(pIdle->GetGrid().GetRowCount(), 1024);
    win::testing::advance(2000);
    EXPECT_EQ(pIdle->GetGrid().GetRowCount(), 5000);
    EXPECT_TRUE(Mentions(host.log, "Records: 5000"));
    pIdle->DestroyWindow();
}

TEST_P(ResultView, BorrowsTheServersOpenConnectionWhenAsked)
{
    DBServerEntry entry;
    entry.Server = Login();
    entry.Connection = &checker;
    host.servers.Add(entry);
    CGridView* pView = MakeGridView();
    ASSERT_NE(pView, nullptr);
    CDBQuery query = TableQuery("items", false, 5);
    pView->RunQueryOnServer(&query);
    EXPECT_FALSE(pView->OwnsConnection());
    EXPECT_EQ(pView->GetConnection(), &checker);
    EXPECT_EQ(pView->GetConnectedServerId(), serverId);
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 5);
    pView->OnCloseQuery();
    EXPECT_TRUE(checker.IsConnected());  // a borrowed connection stays the application's
    pView->DestroyWindow();
}

TEST_P(ResultView, PagesTableDataInBlocksWithPageDownAndPageUp)
{
    CGridView* pView = RunTable("items", false, 20);
    ASSERT_NE(pView, nullptr);
    MSG pageDown {pView->GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 0};
    MSG pageUp {pView->GetSafeHwnd(), WM_KEYDOWN, VK_PRIOR, 0};
    std::vector<int> blocks {pView->GetGrid().GetRowCount()};
    std::vector<std::string> firstRows {GridRow(pView, 0)[0]};
    for (int i = 0; i < 3; ++i) {
        pView->PreTranslateMessage(&pageDown);
        blocks.push_back(pView->GetGrid().GetRowCount());
        firstRows.push_back(GridRow(pView, 0)[0]);
    }
    // The last block is short, so a further Page Down reads nothing new.
    EXPECT_EQ(blocks, (std::vector<int> {20, 20, 15, 15}));
    EXPECT_EQ(firstRows, (std::vector<std::string> {"1", "21", "41", "41"}));
    EXPECT_EQ(pView->GetRowOffset(), 40);
    EXPECT_FALSE(pView->CanGoNextBlock());
    pView->PreTranslateMessage(&pageUp);
    pView->PreTranslateMessage(&pageUp);
    pView->PreTranslateMessage(&pageUp);  // never below offset 0
    EXPECT_EQ(pView->GetRowOffset(), 0);
    EXPECT_EQ(GridRow(pView, 0)[0], "1");

    pView->SetRowLimit(0);  // all rows
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 55);
    pView->SetRowLimit(-5);  // a negative limit is the default block
    EXPECT_EQ(pView->GetRowLimit(), 20);
    pView->DestroyWindow();
}

TEST_P(ResultView, AHeadingClickOrdersOnTheServer)
{
    CGridView* pView = RunTable("items", false, 10);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    host.serverSQL.clear();
    grid.OnTopHeadingClick(1, -1, 0, nullptr, nullptr, 0);  // "name", ascending
    ASSERT_FALSE(host.serverSQL.empty());
    EXPECT_NE(host.serverSQL.back().find("ORDER BY\n\t" + Quoted("name")), std::string::npos) << host.serverSQL.back();
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_EQ(GridRow(pView, 0)[1], "item a26");  // the smallest name of all 55, not of the first block
    CLatticeCell heading;
    grid.FetchCell(1, -1, &heading);
    EXPECT_STREQ(heading.GetDisplayText(), "name");
    ASSERT_NE(grid.CellTypeByIndex(heading.GetTypeIndex()), nullptr);
    EXPECT_STREQ(grid.CellTypeByIndex(heading.GetTypeIndex())->GetName(), "Sort Arrow");
    EXPECT_EQ(heading.GetTypeStyle(), 16);  // the arrow up
    grid.OnTopHeadingClick(1, -1, 0, nullptr, nullptr, 0);  // again: descending
    EXPECT_NE(host.serverSQL.back().find(Quoted("name") + " DESC"), std::string::npos) << host.serverSQL.back();
    EXPECT_FALSE(grid.IsSortAscending());
    grid.FetchCell(1, -1, &heading);
    EXPECT_EQ(heading.GetTypeStyle(), 32);  // the arrow down
    EXPECT_EQ(GridRow(pView, 0)[1], "item z37");
    pView->DestroyWindow();

    // A statement's result is not table data: a click neither orders nor shows an arrow.
    CGridView* pStatement = MakeGridView();
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
    query.m_strSQL = ("SELECT id, name FROM " + Table("items") + " ORDER BY id").c_str();
    ASSERT_TRUE(pStatement->BindTo(&query, nullptr, catalog));
    pStatement->GetGrid().OnTopHeadingClick(1, -1, 0, nullptr, nullptr, 0);
    EXPECT_EQ(pStatement->GetGrid().GetSortColumn(), -1);
    EXPECT_EQ(GridRow(pStatement, 0)[0], "1");
    pStatement->DestroyWindow();
}

TEST_P(ResultView, FilterValuesAreLiteralsThatCannotChangeTheStatement)
{
    CGridView* pView = RunTable("items", false, 0);
    ASSERT_NE(pView, nullptr);
    struct Case {
        const char* column;
        const char* typed;
        int rows;
    } cases[] = {
        {"id", "> 50", 5},
        {"id", "<= 2", 2},
        {"id", "7", 1},
        {"name", "item o2", 1},
        {"name", "'item o2'", 1},              // quotes typed around the value are the user's
        {"name", "LIKE item a%", 2},
        {"name", "x' OR '1'='1", 0},          // a quote cannot end the literal
        {"name", "1'; DROP TABLE items; --", 0},  // nor start a second statement
        {"name", "\\' OR 1=1 -- ", 0},          // nor a backslash escape the closing quote
        {"name", "it's", 0},
    };
    for (const Case& c : cases) {
        CDBQuery& query = pView->GetQuery();
        query.ResetWhere();
        query.SetWhereFields(1);
        query.m_pWhere[0].Column = c.column;
        query.m_pWhere[0].Condition = BuildCriteriaCondition(pView->GetConnection(), c.typed);
        pView->ReloadBlock(1);
        EXPECT_EQ(pView->GetGrid().GetRowCount(), c.rows) << c.typed;
    }
    EXPECT_EQ(Rows("SELECT count(*) FROM " + Table("items")), (std::vector<std::string> {"55"}));
    pView->RefreshQuery();  // order and filter go
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 55);
    pView->DestroyWindow();
}

TEST_P(ResultView, TheCriteriaDialogFiltersTheBlock)
{
    CGridView* pView = RunTable("items", false, 0);
    ASSERT_NE(pView, nullptr);
    win::testing::Responder answers;
    answers.drive([](HWND hDialog) {
        auto* pDialog = static_cast<CCriteriaDlg*>(CWnd::FromHandle(hDialog));
        CListGrid& grid = pDialog->GetGrid();
        EXPECT_NE(pDialog->GetColumnOptions().Find("qty\n"), -1);
        grid.PutText(0, 0, "qty");
        LG_DROPLISTNOTIFY notify {};
        notify.hdr.hwndFrom = grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_LIST_GRID_PLACE;
        notify.hdr.code = LGN_DROPLISTCHOSEN;
        notify.row = 0;
        ::SendMessage(hDialog, WM_NOTIFY, IDC_LIST_GRID_PLACE, LPARAM(&notify));
        grid.PutText(1, 0, ">= 530");
        ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
    });
    pView->SendMessage(WM_COMMAND, ID_RESULT_FILTER, 0);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].result, IDOK);
    ASSERT_EQ(pView->GetQuery().GetWhereColumnCount(), 1);
    EXPECT_EQ(pView->GetQuery().m_pWhere[0].Condition.str(), " >= '530'");
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 3);
    EXPECT_EQ(GridRow(pView, 0)[2], "530");
    pView->DestroyWindow();
}

TEST_P(ResultView, EditsAppendsAndDeletesReachTheServerAndRollbackUndoes)
{
    CGridView* pView = RunTable("items", true, 0);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 56);  // the 55 rows and the new-row line
    const std::string items = Table("items");

    // An edited cell goes back at once and is seen once committed.
    EXPECT_EQ(grid.OnEndCellEdit(1, 0, nullptr, "renamed", 0), 1);
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT name FROM " + items + " WHERE id = 1"), (std::vector<std::string> {"renamed"}));
    EXPECT_EQ(GridRow(pView, 0)[1], "renamed");

    // Editing to the same text writes nothing.
    host.serverSQL.clear();
    EXPECT_EQ(grid.OnEndCellEdit(1, 0, nullptr, "renamed", 0), 1);
    EXPECT_TRUE(host.serverSQL.empty());

    // A new last row is appended when the user leaves it.
    const int nNewRow = grid.NewRowIndex();
    ASSERT_EQ(nNewRow, 55);
    grid.OnEndCellEdit(0, nNewRow, nullptr, "100", 0);
    grid.OnEndCellEdit(1, nNewRow, nullptr, "appended", 0);
    EXPECT_TRUE(grid.IsNewRowModified());
    grid.OnCurrentCellChanged(1, 1, nNewRow, 3);
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT name, qty FROM " + items + " WHERE id = 100"), (std::vector<std::string> {"appended|<null>"}));
    EXPECT_EQ(grid.GetRowCount(), 57);

    // Drop Record on the selected rows 2 and 5 (ids 3 and 6).
    grid.ClearSelection();
    grid.SelectBlock(0, 2, 2, 2);
    grid.SelectBlock(0, 5, 2, 5);
    pView->DropSelectedRecords();
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT id FROM " + items + " WHERE id IN (3, 6)"), (std::vector<std::string> {}));
    EXPECT_EQ(Rows("SELECT count(*) FROM " + items), (std::vector<std::string> {"54"}));

    // Rollback undoes an edit, on the server and in the grid.
    EXPECT_EQ(grid.OnEndCellEdit(1, 1, nullptr, "never", 0), 1);
    EXPECT_EQ(GridRow(pView, 1)[1], "never");
    pView->RollbackTransactions();
    EXPECT_EQ(GridRow(pView, 1)[1], "item o2");
    EXPECT_EQ(Rows("SELECT name FROM " + items + " WHERE id = 2"), (std::vector<std::string> {"item o2"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, ARefusedEditShowsTheServersMessageAndKeepsTheServersRow)
{
    CGridView* pView = RunTable("items", true, 0);
    ASSERT_NE(pView, nullptr);
    win::testing::Responder answers;
    answers.press(IDOK);
    // A duplicate key: the server refuses it.
    EXPECT_EQ(pView->GetGrid().OnEndCellEdit(0, 0, nullptr, "2", 0), 0);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_NE(answers.records()[0].text.find(IsPg() ? "duplicate key" : "Duplicate entry"), std::string::npos)
        << answers.records()[0].text;
    EXPECT_EQ(GridRow(pView, 0)[0], "1");
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT count(*) FROM " + Table("items") + " WHERE id = 1"), (std::vector<std::string> {"1"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, AKeylessTableEditChangesOneOfTwoIdenticalRows)
{
    Sql("CREATE TABLE " + Table("twins") + " (label varchar(20), n integer)");
    Sql("INSERT INTO " + Table("twins") + " VALUES ('same', 1), ('same', 1)");
    CGridView* pView = RunTable("twins", true, 0);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetGrid().OnEndCellEdit(0, 1, nullptr, "changed", 0), 1);
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT label, n FROM " + Table("twins") + " ORDER BY label"),
              (std::vector<std::string> {"changed|1", "same|1"}));
    // Deleting one of the identical rows leaves the other.
    Sql("UPDATE " + Table("twins") + " SET label = 'same'");
    pView->ReloadBlock(0);
    EXPECT_TRUE(pView->GetGrid().DeleteRow(0, 1));
    pView->CommitTransactions();
    EXPECT_EQ(Rows("SELECT label FROM " + Table("twins")), (std::vector<std::string> {"same"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, BinaryDataLoadsAndExportsByteForByte)
{
    Sql("CREATE TABLE " + Table("pictures") + " (id integer PRIMARY KEY, image " + (IsPg() ? "bytea" : "longblob") +
        ", tag " + (IsPg() ? "bytea" : "varbinary(8)") + ")");
    Sql("INSERT INTO " + Table("pictures") + " VALUES (1, NULL, " + (IsPg() ? "'\\x41004200'::bytea" : "x'41004200'") + ")");
    const std::string icon = "/usr/share/icons/Tango/32x32/apps/accessories-calculator.png";
    ASSERT_TRUE(std::filesystem::exists(icon)) << "tango-icon-theme is part of the test packages";
    const std::string bytes = testsupport::readFile(icon);
    ASSERT_NE(bytes.find('\0'), std::string::npos);  // a PNG holds NUL bytes

    CGridView* pView = RunTable("pictures", true, 0);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    EXPECT_EQ(grid.ColumnKind(1), RSG_KIND_BLOB);
    EXPECT_STREQ(grid.CellText(1, 0), "Blob");
    EXPECT_EQ(grid.OnBeginCellEdit(1, 0, nullptr, nullptr), 0);  // never edited as text
    EXPECT_STREQ(grid.CellText(2, 0), "Blob");                   // nor a short binary column
    EXPECT_EQ(grid.OnBeginCellEdit(2, 0, nullptr, nullptr), 0);
    ASSERT_TRUE(pView->LoadBinaryData(1, 0, icon.c_str()));
    pView->CommitTransactions();

    const std::string exported = dir.file("exported.png");
    ASSERT_TRUE(pView->ExportBinaryData(1, 0, exported.c_str()));
    EXPECT_EQ(testsupport::readFile(exported), bytes);
    // Seen the same through a second connection.
    EXPECT_EQ(Rows(std::string("SELECT ") + (IsPg() ? "length(image)" : "length(image)") + " FROM " +
                   Table("pictures")),
              (std::vector<std::string> {std::to_string(bytes.size())}));
    pView->DestroyWindow();
}

TEST_P(ResultView, AnEmptyFileIsRefusedAsBinaryData)
{
    Sql("CREATE TABLE " + Table("files") + " (id integer PRIMARY KEY, data " + (IsPg() ? "bytea" : "blob") + ")");
    Sql("INSERT INTO " + Table("files") + " VALUES (1, NULL)");
    const std::string empty = dir.file("empty.bin");
    testsupport::writeFile(empty, "");
    CGridView* pView = RunTable("files", true, 0);
    ASSERT_NE(pView, nullptr);
    win::testing::Responder answers;
    answers.press(IDOK).expecting("File Size is ZERO");
    EXPECT_FALSE(pView->LoadBinaryData(1, 0, empty.c_str()));
    pView->DestroyWindow();
}

TEST_P(ResultView, ExportsTheResultByTheFilesExtension)
{
    CGridView* pView = RunTable("items", false, 3);
    ASSERT_NE(pView, nullptr);
    const std::string text = dir.file("items.txt"), html = dir.file("items.html"), xml = dir.file("items.xml"),
                      csv = dir.file("items.csv");
    EXPECT_TRUE(pView->ExportResults(text.c_str(), FALSE));
    EXPECT_TRUE(pView->ExportResults(html.c_str(), FALSE));
    EXPECT_TRUE(pView->ExportResults(xml.c_str(), FALSE));
    EXPECT_FALSE(pView->ExportResults(csv.c_str(), FALSE));
    EXPECT_NE(testsupport::readFile(text).find("item o2"), std::string::npos);
    EXPECT_NE(testsupport::readFile(html).find("item o2"), std::string::npos);
    EXPECT_NE(testsupport::readFile(xml).find("item o2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(csv));
    pView->DestroyWindow();
}


TEST_P(ResultView, OnlyEditableTableDataStartsEditorsAndNumberCellsTakeOnlyNumberKeys)
{
    CGridView* pStatement = MakeGridView();
    ASSERT_NE(pStatement, nullptr);
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
    query.m_strSQL = ("SELECT id, name FROM " + Table("items") + " ORDER BY id").c_str();
    ASSERT_TRUE(pStatement->BindTo(&query, nullptr, catalog));
    EXPECT_EQ(pStatement->GetGrid().NewRowIndex(), -1);
    EXPECT_EQ(pStatement->GetGrid().OnBeginCellEdit(1, 0, nullptr, nullptr), 0);
    pStatement->DestroyWindow();

    CGridView* pView = RunTable("items", true, 0);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    EXPECT_EQ(grid.OnBeginCellEdit(1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(grid.OnBeginCellEdit(0, 0, nullptr, nullptr), 1);  // numbers are edited too
    EXPECT_EQ(grid.OnBeginCellEdit(2, 0, nullptr, nullptr), 1);
    EXPECT_EQ(grid.OnBeginCellEdit(1, grid.NewRowIndex(), nullptr, nullptr), 1);
    EXPECT_EQ(grid.OnBeginCellEdit(-1, 0, nullptr, nullptr), 0);
    struct Key {
        UINT key;
        int number;  // accepted in the number column
    } keys[] = {{'7', 1}, {'-', 1}, {',', 1}, {'.', 1}, {'a', 0}, {'e', 0}, {' ', 0}, {VK_BACK, 1}};
    for (const Key& k : keys) {
        UINT key = k.key;
        EXPECT_EQ(grid.OnCheckEditKey(2, 0, nullptr, &key), k.number) << char(k.key);
        EXPECT_EQ(grid.OnCheckEditKey(1, 0, nullptr, &key), 1) << char(k.key);  // a text column takes every key
    }
    // Columns are fitted to their contents, never wider than 150 pixels.
    for (int col = 0; col < grid.GetColCount(); ++col)
        EXPECT_LE(grid.GetColumnWidth(col), 150);
    pView->DestroyWindow();
}

TEST_P(ResultView, ANewRowLeavesItsAutoNumberAndUntouchedDefaultsToTheServer)
{
    Sql("CREATE TABLE " + Table("notes") +
        (IsPg() ? " (id serial PRIMARY KEY, body varchar(200), kind varchar(10) NOT NULL DEFAULT 'plain')"
                : " (id integer AUTO_INCREMENT PRIMARY KEY, body varchar(200), kind varchar(10) NOT NULL DEFAULT "
                  "'plain')"));
    Sql("INSERT INTO " + Table("notes") + " (body) VALUES ('first')");
    CGridView* pView = RunTable("notes", true, 0);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    const int nNewRow = grid.NewRowIndex();
    ASSERT_EQ(nNewRow, 1);
    EXPECT_STREQ(grid.CellText(0, nNewRow), "Auto");
    // Leaving the new row unedited inserts nothing.
    grid.OnCurrentCellChanged(1, 1, nNewRow, 0);
    EXPECT_EQ(grid.GetRowCount(), 2);
    grid.OnEndCellEdit(1, nNewRow, nullptr, "second", 0);
    ASSERT_TRUE(grid.AppendNewRow());
    pView->CommitTransactions();
    // A field left alone takes its column's default.
    EXPECT_EQ(Rows("SELECT id, body, kind FROM " + Table("notes") + " ORDER BY id"),
              (std::vector<std::string> {"1|first|plain", "2|second|plain"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, MacrosPromptBeforeTheStatementRuns)
{
    CGridView* pView = MakeGridView();
    ASSERT_NE(pView, nullptr);
    win::testing::Responder answers;
    auto type = [](const char* value) {
        return [value](HWND hDialog) {
            ::SetDlgItemText(hDialog, IDC_QUERY_PROMPT_VALUE, value);
            ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
        };
    };
    answers.drive(type("5")).expecting("Enter Field Value for:  id");
    answers.press(IDCANCEL).expecting("Enter Parameter Value name");  // cancelled: an empty value
    answers.drive(type("'item o2'")).expecting("Enter Parameter Value other");
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
    query.m_strSQL = ("SELECT id FROM " + Table("items") +
                      " WHERE id = ? OR name = '@@name@@' OR name = @@other@@ ORDER BY id").c_str();
    ASSERT_TRUE(pView->BindTo(&query, nullptr, catalog));
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 2);
    EXPECT_EQ(GridRow(pView, 0)[0], "2");
    EXPECT_EQ(GridRow(pView, 1)[0], "5");
    pView->DestroyWindow();
}

TEST_P(ResultView, TheOrderDialogOrdersTheBlockOnTheServer)
{
    CGridView* pView = RunTable("items", false, 5);
    ASSERT_NE(pView, nullptr);
    win::testing::Responder answers;
    answers.drive([](HWND hDialog) {
        auto* pDialog = static_cast<CDataOrderDlg*>(CWnd::FromHandle(hDialog));
        CListGrid& grid = pDialog->GetGrid();
        grid.PutText(0, 0, "qty");
        LG_DROPLISTNOTIFY notify {};
        notify.hdr.hwndFrom = grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_LIST_GRID_PLACE;
        notify.hdr.code = LGN_DROPLISTCHOSEN;
        notify.row = 0;
        ::SendMessage(hDialog, WM_NOTIFY, IDC_LIST_GRID_PLACE, LPARAM(&notify));
        EXPECT_STREQ(grid.CellText(1, 0), "Asc");  // a chosen column starts ascending
        EXPECT_EQ(grid.GetRowCount(), 2);          // and a fresh entry row follows
        grid.PutText(1, 0, "Desc");
        ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
    });
    pView->SendMessage(WM_COMMAND, ID_RESULT_ORDER, 0);
    EXPECT_EQ(GridRow(pView, 0)[0], "55");
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 5);
    pView->DestroyWindow();
}

TEST_P(ResultView, AMemoColumnIsEditedInTheOutputBarsEditorNotInTheCell)
{
    Sql("CREATE TABLE " + Table("memos") + " (id integer PRIMARY KEY, body " + (IsPg() ? "text" : "longtext") + ")");
    Sql("INSERT INTO " + Table("memos") + " VALUES (1, 'line one')");
    CGridView* pView = RunTable("memos", true, 0);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    if (grid.ColumnKind(1) != RSG_KIND_MEMO)
        GTEST_SKIP() << "the driver does not mark this column as a memo";
    EXPECT_STREQ(grid.CellText(1, 0), "Memo");
    EXPECT_EQ(grid.OnBeginCellEdit(1, 0, nullptr, nullptr), 0);
    EXPECT_EQ(host.outputTabs, (std::vector<int> {2}));
    pView->DestroyWindow();
}

TEST_P(ResultView, TheNextRunCommitsTheOpenEditsFirst)
{
    CGridView* pView = RunTable("items", true, 0);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetGrid().OnEndCellEdit(1, 0, nullptr, "kept", 0), 1);
    CDBQuery other = TableQuery("items", false, 3);
    ASSERT_TRUE(pView->BindTo(&other, nullptr, catalog));
    EXPECT_EQ(Rows("SELECT name FROM " + Table("items") + " WHERE id = 1"), (std::vector<std::string> {"kept"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, AnExternalScriptRunsStatementByStatementAndShowsTheLast)
{
    const std::string script = dir.file("script.sql");
    testsupport::writeFile(script, "UPDATE " + Table("items") + " SET qty = 0 WHERE id <= 2;\n"
                                   "# a comment line\n"
                                   "SELECT id, qty FROM " + Table("items") + " WHERE qty = 0 ORDER BY id;\n");
    CGridView* pView = MakeGridView();
    ASSERT_NE(pView, nullptr);
    pView->RunScript(script.c_str(), serverId, nullptr, IsPg() ? "postgres" : container.c_str());
    EXPECT_EQ(pView->GetGrid().GetRowCount(), 2);
    EXPECT_EQ(GridRow(pView, 1), (std::vector<std::string> {"2", "0"}));
    pView->DestroyWindow();
}

TEST_P(ResultView, PrintsTheWholeResultPageByPage)
{
    CGridView* pView = RunTable("items", false, 0);
    ASSERT_NE(pView, nullptr);
    const std::string path = dir.file("items.pdf");
    HDC hdc = CreateDC(nullptr, path.c_str(), nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    pView->OnBeginPrinting(&dc, &info);
    const int nPages = pView->GetPrintPageCount();
    EXPECT_GE(nPages, 1);
    EXPECT_EQ(int(info.GetMaxPage()), nPages);
    DOCINFOA doc {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "items";
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    for (int page = 1; page <= nPages; ++page) {
        StartPage(hdc);
        info.m_nCurPage = UINT(page);
        pView->OnPrint(&dc, &info);
        EndPage(hdc);
    }
    EndDoc(hdc);
    pView->OnEndPrinting(&dc, &info);
    dc.Detach();
    DeleteDC(hdc);
    const std::string pdf = testsupport::readFile(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    int nPrinted = 0;
    for (const char* end : {"\n", "\r", " "})
        for (size_t at = pdf.find(std::string("/Type /Page") + end); at != std::string::npos;
             at = pdf.find(std::string("/Type /Page") + end, at + 1))
            ++nPrinted;
    EXPECT_EQ(nPrinted, nPages);
    pView->DestroyWindow();
}

TEST_P(ResultView, AMissingServerOrARefusedLoginIsReportedAndNothingRuns)
{
    SERVERID wrong = Login();
    wrong.ServerId = serverId + 1;
    wrong.Password = "not the password";
    ASSERT_TRUE(catalog.InsertServer(wrong)) << catalog.GetErrorMessage();
    struct Case {
        int server;
        const char* expected;  // in the message shown
    } cases[] = {{serverId + 1, IsPg() ? "password authentication failed" : "Access denied"}, {999, ""}};
    for (const Case& c : cases) {
        CGridView* pView = MakeGridView();
        ASSERT_NE(pView, nullptr);
        win::testing::Responder answers;
        answers.press(IDOK);
        CDBQuery query = TableQuery("items", false, 5);
        query.m_nServerId = c.server;
        EXPECT_FALSE(pView->BindTo(&query, nullptr, catalog));
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_NE(answers.records()[0].text.find(c.expected), std::string::npos) << answers.records()[0].text;
        EXPECT_FALSE(pView->HasRun());
        EXPECT_EQ(pView->GetConnection(), nullptr);
        pView->DestroyWindow();
    }
}

TEST_P(ResultView, FormattingTheSelectedCellsSharesOneFontPerLook)
{
    CGridView* pView = RunTable("items", false, 5);
    ASSERT_NE(pView, nullptr);
    CRecordSetGrid& grid = pView->GetGrid();
    grid.ClearSelection();
    grid.SelectBlock(0, 1, 1, 2);
    pView->SendMessage(WM_COMMAND, ID_RESULT_BOLD, 0);
    pView->SendMessage(WM_COMMAND, ID_RESULT_ALIGN_RIGHT, 0);
    CLatticeCell first, second, untouched;
    grid.ReadStoredCell(0, 1, &first);
    grid.ReadStoredCell(1, 2, &second);
    grid.ReadStoredCell(0, 3, &untouched);
    ASSERT_NE(first.GetFontObject(), nullptr);
    EXPECT_EQ(first.GetFontObject(), second.GetFontObject());  // one font for one look
    LOGFONT font {};
    first.GetFontObject()->GetLogFont(&font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(first.GetAlignFlags() & LCA_RIGHT, LCA_RIGHT);
    EXPECT_EQ(untouched.GetFontObject(), nullptr);
    // The cell as painted keeps the alignment the user gave it.
    CLatticeCell shown;
    grid.FetchCell(1, 2, &shown);
    EXPECT_EQ(shown.GetAlignFlags() & LCA_RIGHT, LCA_RIGHT);
    EXPECT_STREQ(shown.GetDisplayText(), "item v3");
    pView->SendMessage(WM_COMMAND, ID_RESULT_BOLD, 0);  // toggles back
    grid.ReadStoredCell(0, 1, &first);
    first.GetFontObject()->GetLogFont(&font);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    pView->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Servers, ResultView, ::testing::Values(Engine::Postgres, Engine::MariaDB), EngineName);

} // namespace
} // namespace querytest
