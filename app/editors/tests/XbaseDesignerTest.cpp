// The table designer on an Xbase folder: a dBASE table with memos
// restructured (a column added, one renamed) keeps every memo.
#include "EditorsTest.h"

#include "editors/TableEditorDlg.h"
#include "grid/LatticeEditors.h"

#include <sys/stat.h>

using namespace edtest;
using win::testing::Responder;

namespace {

constexpr const char* kInstallKey = "Software\\Tarnwick Software\\Ostrel\\220\\Info";

void SetInstallFolder(const std::string& folder)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (folder.empty())
        RegDeleteValue(key, "Path");
    else
        RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
    RegCloseKey(key);
}

class XbaseDesigner : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        mkdir((m_dir.path() + "/DATA").c_str(), 0755);
        mkdir((m_dir.path() + "/sales").c_str(), 0755);
        testsupport::writeFile(m_dir.path() + "/DATA/Vossel.XML",
                               "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n <DBINFO>\r\n"
                               "  <DBNAME>Sales</DBNAME>\r\n  <DBFILENAME>" + m_dir.path() +
                                   "/sales</DBFILENAME>\r\n </DBINFO>\r\n</DATABASES>\r\n");
        SetInstallFolder(m_dir.path());
    }
    void TearDown() override
    {
        EditorsTest::TearDown();
        SetInstallFolder("");
    }

    // Every value of one column, read through the driver.
    std::vector<std::string> Values(CSQLDB* db, const char* table, const char* field)
    {
        std::vector<std::string> values;
        CDBQuery query;
        query.m_strDatabase = "Sales";
        query.m_strTable = table;
        query.m_nOptions = DBQUERY_BUILD_STATEMENT;
        EXPECT_TRUE(db->Query(query)) << db->GetErrorMessage();
        CDBRSetRow row;
        while (query.m_pResult && db->FetchRow(query.m_pResult, row))
            for (int i = 0; i < row.GetFieldCount(); ++i)
                if (row.m_pFields[i].Name.CompareNoCase(field) == 0)
                    values.emplace_back(row.m_pFields[i].Value.GetString());
        if (query.m_pResult)
            db->FreeResult(query.m_pResult);
        return values;
    }

    testsupport::TempDir m_dir;
};

TEST_F(XbaseDesigner, RestructuringATableKeepsItsMemos)
{
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = "Xbase folders";
    CSQLDB* db = Connect(login);
    ASSERT_TRUE(db);
    CDBTableDef table;
    table.m_strDatabase = "Sales";
    table.m_strName = "notes";
    table.m_strKind = " ";
    table.SetFields(2);
    table.m_pFields[0].Name = "NAME";
    table.m_pFields[0].TypeCode = 1;  // char
    table.m_pFields[0].Length = 8;
    table.m_pFields[1].Name = "TEXT";
    table.m_pFields[1].TypeCode = 10;  // memo
    ASSERT_TRUE(db->CreateTable(table)) << db->GetErrorMessage();
    for (const char* name : {"ann", "bob"}) {
        CDBRSetRow row;
        row.SetFields(2);
        row.m_pFields[0].Name = "NAME";
        row.m_pFields[0].Value = name;
        row.m_pFields[1].Name = "TEXT";
        row.m_pFields[1].Value = CString("memo of ") + name;
        row.m_strTable = "NOTES.DBF";
        row.m_strDatabase = "Sales";
        ASSERT_TRUE(db->InsertRow(row)) << db->GetErrorMessage();
    }

    CTableEditorDlg dlg;
    dlg.SetConnection(db);
    dlg.SetTable("Sales", "NOTES.DBF");
    ASSERT_FALSE(dlg.IsNewTable());
    BOOL saved = FALSE;
    Responder answers;
    answers.drive([&](HWND) {
        CTableEditorGrid& g = dlg.GetGrid();
        DBTableColumnInfo qty;
        qty.Name = "QTY";
        qty.TypeCode = 11;  // numeric
        qty.Length = 5;
        qty.EditState = COLEDIT_NEW;
        g.InsertColumnRow(qty, g.GetColumnRowCount() - 1);
        const int col = g.ColumnOfProperty(TGP_NAME);
        g.MoveCurrentTo(col, 0);
        ASSERT_EQ(g.BeginEditAt(col, 0, 0), 0);
        g.GetInCellEdit()->SetWindowText("FULLNAME");
        g.FinishEdit("FULLNAME", 0, 0, col, 0);
        saved = dlg.SaveChanges();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_TRUE(saved);
    EXPECT_EQ(Values(db, "NOTES.DBF", "TEXT"), (std::vector<std::string>{"memo of ann", "memo of bob"}));
    EXPECT_EQ(Values(db, "NOTES.DBF", "FULLNAME"), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(Values(db, "NOTES.DBF", "QTY").size(), 2u);
}

} // namespace
