// The web-script wizard's pages.
#include "transfer/PHPGenerator.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "transfer/FileDialogs.h"
#include "transfer/TableColorsDlg.h"

namespace {

const char* const kControls[] = {"Text Edit", "ComboBox", "CheckBox", "RadioBox", "Button", "Password"};

CString ListText(CWnd* pPage, int id, int index)
{
    char text[512] = {};
    if (pPage->SendDlgItemMessage(id, LB_GETTEXTLEN, WPARAM(index)) < LRESULT(sizeof text))
        pPage->SendDlgItemMessage(id, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    return text;
}

CString ComboText(CWnd* pPage, int id)
{
    const int sel = int(pPage->SendDlgItemMessage(id, CB_GETCURSEL));
    char text[512] = {};
    if (sel >= 0 && pPage->SendDlgItemMessage(id, CB_GETLBTEXTLEN, WPARAM(sel)) < LRESULT(sizeof text))
        pPage->SendDlgItemMessage(id, CB_GETLBTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(text));
    return text;
}

void FillCombo(CWnd* pPage, int id, const CStringArray& entries)
{
    pPage->SendDlgItemMessage(id, CB_RESETCONTENT);
    for (int i = 0; i < entries.GetSize(); ++i)
        pPage->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i].GetString()));
}

void RemoveComboText(CWnd* pPage, int id, const CString& text)
{
    const int index = int(pPage->SendDlgItemMessage(id, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                    reinterpret_cast<LPARAM>(text.GetString())));
    if (index >= 0)
        pPage->SendDlgItemMessage(id, CB_DELETESTRING, WPARAM(index));
}

// The folder of a path, with its final separator.
CString FolderOf(const CString& strPath)
{
    const int slash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

} // namespace

BOOL ListTableColumns(CSQLDB& db, const CPHPScriptData& data, CStringArray& columns, CString& strError)
{
    BOOL ok = TRUE;
    const BOOL schemas = EngineHasSchemas(db);
    for (int t = 0; t < data.Tables.GetSize(); ++t) {
        CDBTableDef table;
        table.m_strDatabase = data.Database;
        const CString text = data.Tables[t];
        const int dot = text.Find('.');
        table.m_strSchema = schemas && dot >= 0 ? text.Left(dot) : CString();
        table.m_strName = schemas && dot >= 0 ? text.Mid(dot + 1) : text;
        if (!db.GetTable(table, DBTABLE_FILL_COLUMNS)) {
            strError = db.GetErrorMessage();
            ok = FALSE;
            continue;
        }
        for (int c = 0; c < table.GetFieldCount(); ++c)
            columns.Add(text + "." + table.m_pFields[c].Name);
    }
    return ok;
}

CPHPGenerator& CPHPWizardPage::Generator() const
{
    return *static_cast<CPHPGenerator*>(GetSheet());
}

CPHPScriptData& CPHPWizardPage::Data() const
{
    return Generator().GetScriptData();
}

// -- step 1: type, database and tables ---------------------------------------------------

BEGIN_MESSAGE_MAP(CPHPPage1, CPHPWizardPage)
    ON_CBN_SELCHANGE(IDC_PHP_DATABASE, OnDatabaseChange)
    ON_BN_CLICKED(IDC_PHP_ADD_TABLE, OnAddTable)
    ON_BN_CLICKED(IDC_PHP_REMOVE_TABLE, OnRemoveTable)
END_MESSAGE_MAP()

CPHPPage1::CPHPPage1() : CPHPWizardPage(IDD_PHP_PAGE1) {}

BOOL CPHPPage1::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    if (SendDlgItemMessage(IDC_PHP_DATABASE, CB_GETCOUNT) == 0) {
        CStringArray names;
        CString error;
        if (CSQLDB* pDb = Generator().GetConnection())
            ListDatabases(*pDb, names, error, DBDATABASE_TEMPLATE);
        FillCombo(this, IDC_PHP_DATABASE, names);
        if (!IsDlgButtonChecked(IDC_PHP_EDIT))
            CheckDlgButton(IDC_PHP_SEARCH, BST_CHECKED);
    }
    Data().Database.Empty();
    Data().Tables.RemoveAll();
    Generator().SetStep(1);
    return CPHPWizardPage::OnSetActive();
}

void CPHPPage1::OnDatabaseChange()
{
    SendDlgItemMessage(IDC_PHP_TABLES, LB_RESETCONTENT);
    CSQLDB* pDb = Generator().GetConnection();
    if (!pDb)
        return;
    CStringArray names;
    CString error;
    if (!ListTables(*pDb, ComboText(this, IDC_PHP_DATABASE), names, error, EngineHasSchemas(*pDb), DBTABLE_SYSTEM)) {
        WarnText(error);
        return;
    }
    for (int i = 0; i < names.GetSize(); ++i)
        SendDlgItemMessage(IDC_PHP_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
}

void CPHPPage1::OnAddTable()
{
    const int sel = int(SendDlgItemMessage(IDC_PHP_TABLES, LB_GETCURSEL));
    if (sel < 0) {
        Warn(IDS_PHP_SELECT_TABLE);
        return;
    }
    const CString table = ListText(this, IDC_PHP_TABLES, sel);
    if (SendDlgItemMessage(IDC_PHP_CHOSEN, LB_FINDSTRINGEXACT, WPARAM(-1),
                           reinterpret_cast<LPARAM>(table.GetString())) >= 0) {
        Warn(IDS_PHP_TABLE_SELECTED);
        return;
    }
    SendDlgItemMessage(IDC_PHP_TABLES, LB_DELETESTRING, WPARAM(sel));
    SendDlgItemMessage(IDC_PHP_CHOSEN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.GetString()));
    GetDlgItem(IDC_PHP_DATABASE)->EnableWindow(FALSE);
}

void CPHPPage1::OnRemoveTable()
{
    const int sel = int(SendDlgItemMessage(IDC_PHP_CHOSEN, LB_GETCURSEL));
    if (sel < 0) {
        Warn(IDS_PHP_SELECT_TABLE);
        return;
    }
    const CString table = ListText(this, IDC_PHP_CHOSEN, sel);
    SendDlgItemMessage(IDC_PHP_CHOSEN, LB_DELETESTRING, WPARAM(sel));
    SendDlgItemMessage(IDC_PHP_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.GetString()));
    if (SendDlgItemMessage(IDC_PHP_CHOSEN, LB_GETCOUNT) == 0)
        GetDlgItem(IDC_PHP_DATABASE)->EnableWindow(TRUE);
}

LRESULT CPHPPage1::OnWizardNext()
{
    const int count = int(SendDlgItemMessage(IDC_PHP_CHOSEN, LB_GETCOUNT));
    if (count == 0) {
        Warn(IDS_PHP_NO_TABLES);
        return -1;
    }
    CPHPScriptData& data = Data();
    data.Database = ComboText(this, IDC_PHP_DATABASE);
    data.Tables.RemoveAll();
    for (int i = 0; i < count; ++i)
        data.Tables.Add(ListText(this, IDC_PHP_CHOSEN, i));
    data.ScriptType = IsDlgButtonChecked(IDC_PHP_EDIT) ? PHPSCRIPT_EDIT : PHPSCRIPT_SEARCH;
    return CPHPWizardPage::OnWizardNext();
}

// -- step 2: form controls ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPHPPage2, CPHPWizardPage)
    ON_BN_CLICKED(IDC_PHP_ADD_MAP, OnAddMap)
    ON_BN_CLICKED(IDC_PHP_REMOVE_MAP, OnRemoveMap)
END_MESSAGE_MAP()

CPHPPage2::CPHPPage2() : CPHPWizardPage(IDD_PHP_PAGE2) {}

BOOL CPHPPage2::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (SendDlgItemMessage(IDC_PHP_CONTROL, CB_GETCOUNT) == 0)
        for (const char* control : kControls)
            SendDlgItemMessage(IDC_PHP_CONTROL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(control));
    if (Generator().GetStep() == 1) {
        CStringArray columns;
        CString error;
        if (CSQLDB* pDb = Generator().GetConnection())
            if (!ListTableColumns(*pDb, Data(), columns, error))
                WarnText(error);
        FillCombo(this, IDC_PHP_MAP_COLUMN, columns);
        m_Maps.RemoveAll();
        ShowMaps();
    }
    SendDlgItemMessage(IDC_PHP_CONTROL, CB_SETCURSEL, 0);
    Generator().SetStep(2);
    return CPHPWizardPage::OnSetActive();
}

void CPHPPage2::ShowMaps()
{
    SendDlgItemMessage(IDC_PHP_MAPS, LB_RESETCONTENT);
    for (int i = 0; i < m_Maps.GetSize(); ++i) {
        const CString text = m_Maps[i].Column + "\t" + m_Maps[i].Label + "\t" + m_Maps[i].Value;
        SendDlgItemMessage(IDC_PHP_MAPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

void CPHPPage2::OnAddMap()
{
    const CString column = ComboText(this, IDC_PHP_MAP_COLUMN);
    if (column.IsEmpty()) {
        Warn(IDS_PHP_SELECT_COLUMN, MB_ICONQUESTION);
        return;
    }
    PHPFormField field;
    field.Column = column;
    field.Label = ItemText(IDC_PHP_LABEL);
    field.Value = ItemText(IDC_PHP_VALUE);
    field.Control = std::max(0, int(SendDlgItemMessage(IDC_PHP_CONTROL, CB_GETCURSEL)));
    m_Maps.Add(field);
    RemoveComboText(this, IDC_PHP_MAP_COLUMN, column);
    SetDlgItemText(IDC_PHP_LABEL, "");
    SetDlgItemText(IDC_PHP_VALUE, "");
    SendDlgItemMessage(IDC_PHP_CONTROL, CB_SETCURSEL, 0);
    ShowMaps();
}

void CPHPPage2::OnRemoveMap()
{
    const int sel = int(SendDlgItemMessage(IDC_PHP_MAPS, LB_GETCURSEL));
    if (sel < 0 || sel >= m_Maps.GetSize()) {
        Warn(IDS_PHP_SELECT_REMOVE);
        return;
    }
    SendDlgItemMessage(IDC_PHP_MAP_COLUMN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_Maps[sel].Column.GetString()));
    m_Maps.RemoveAt(sel);
    ShowMaps();
}

LRESULT CPHPPage2::OnWizardNext()
{
    if (m_Maps.GetSize() == 0) {
        Warn(IDS_PHP_NO_MAPS);
        return -1;
    }
    Data().FormFields = m_Maps;
    return CPHPWizardPage::OnWizardNext();
}

// -- step 3: result columns --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPHPPage3, CPHPWizardPage)
    ON_BN_CLICKED(IDC_PHP_ADD_RESULT, OnAdd)
    ON_BN_CLICKED(IDC_PHP_REMOVE_RESULT, OnRemove)
END_MESSAGE_MAP()

CPHPPage3::CPHPPage3() : CPHPWizardPage(IDD_PHP_PAGE3) {}

BOOL CPHPPage3::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (SendDlgItemMessage(IDC_PHP_ALIGN, CB_GETCOUNT) == 0)
        for (const char* align : {"LEFT", "RIGHT", "CENTER"})
            SendDlgItemMessage(IDC_PHP_ALIGN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(align));
    if (Generator().GetStep() == 2) {
        CStringArray columns;
        CString error;
        if (CSQLDB* pDb = Generator().GetConnection())
            ListTableColumns(*pDb, Data(), columns, error);
        FillCombo(this, IDC_PHP_RES_COLUMN, columns);
        m_Rows.RemoveAll();
        ShowRows();
    }
    SendDlgItemMessage(IDC_PHP_ALIGN, CB_SETCURSEL, 0);
    const BOOL search = Data().ScriptType == PHPSCRIPT_SEARCH;
    GetDlgItem(IDC_PHP_ALIGN)->EnableWindow(search);
    GetDlgItem(IDC_PHP_READONLY)->EnableWindow(!search);
    Generator().SetStep(3);
    return CPHPWizardPage::OnSetActive();
}

void CPHPPage3::ShowRows()
{
    SendDlgItemMessage(IDC_PHP_RESULTS, LB_RESETCONTENT);
    for (int i = 0; i < m_Rows.GetSize(); ++i) {
        const CString text =
            m_Rows[i].Column + "\t" + m_Rows[i].Label + "\t" + m_Rows[i].Align + "\t" + (m_Rows[i].ReadOnly ? "Y" : "N");
        SendDlgItemMessage(IDC_PHP_RESULTS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

void CPHPPage3::OnAdd()
{
    const CString column = ComboText(this, IDC_PHP_RES_COLUMN);
    if (column.IsEmpty()) {
        Warn(IDS_PHP_SELECT_COLUMN, MB_ICONQUESTION);
        return;
    }
    PHPResultColumn row;
    row.Column = column;
    row.Label = ItemText(IDC_PHP_LABEL);
    row.Align = ComboText(this, IDC_PHP_ALIGN);
    row.ReadOnly = IsDlgButtonChecked(IDC_PHP_READONLY) == BST_CHECKED;
    m_Rows.Add(row);
    RemoveComboText(this, IDC_PHP_RES_COLUMN, column);
    SetDlgItemText(IDC_PHP_LABEL, "");
    ShowRows();
}

void CPHPPage3::OnRemove()
{
    const int sel = int(SendDlgItemMessage(IDC_PHP_RESULTS, LB_GETCURSEL));
    if (sel < 0 || sel >= m_Rows.GetSize()) {
        Warn(IDS_PHP_SELECT_REMOVE);
        return;
    }
    SendDlgItemMessage(IDC_PHP_RES_COLUMN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_Rows[sel].Column.GetString()));
    m_Rows.RemoveAt(sel);
    ShowRows();
}

LRESULT CPHPPage3::OnWizardNext()
{
    if (m_Rows.GetSize() == 0) {
        Warn(IDS_PHP_NO_RESULTS);
        return -1;
    }
    Data().ResultColumns = m_Rows;
    return CPHPWizardPage::OnWizardNext();
}

// -- step 4: the query ---------------------------------------------------------------------

CPHPPage6::CPHPPage6() : CPHPWizardPage(IDD_PHP_PAGE6) {}

BOOL CPHPPage6::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const CPHPScriptData& data = Data();
    CString query = "SELECT\r\n\t";
    for (int i = 0; i < data.ResultColumns.GetSize(); ++i)
        query += (i ? ",\r\n\t" : "") + data.ResultColumns[i].Column;
    query += "\r\nFROM\r\n\t";
    for (int i = 0; i < data.Tables.GetSize(); ++i)
        query += (i ? ",\r\n\t" : "") + data.Tables[i];
    // The joins the catalog's relationships give between the chosen tables.
    CStringArray conditions;
    CSystemCatalog* pCatalog = TheTransferContext().pCatalog;
    for (int a = 0; pCatalog && a < data.Tables.GetSize(); ++a)
        for (int b = a + 1; b < data.Tables.GetSize(); ++b) {
            const int id = pCatalog->FindRelationship(data.Database, data.Tables[a], data.Tables[b]);
            CDBRelationDef relation;
            if (id <= 0 || !pCatalog->GetRelationship(relation, id))
                continue;
            for (short c = 0; c < relation.GetFieldCount(); ++c) {
                CString condition;
                condition.Format("(%s.%s = %s.%s)", data.Tables[a].GetString(),
                                 relation.m_pFields[c].PKColumn.GetString(), data.Tables[b].GetString(),
                                 relation.m_pFields[c].FKColumn.GetString());
                bool known = false;
                for (int k = 0; k < conditions.GetSize() && !known; ++k)
                    known = conditions[k] == condition;
                if (!known)
                    conditions.Add(condition);
            }
        }
    query += "\r\nWHERE\r\n\t";
    for (int i = 0; i < conditions.GetSize(); ++i)
        query += conditions[i] + " AND\r\n\t";
    for (int i = 0; i < data.FormFields.GetSize(); ++i) {
        const CString column = data.FormFields[i].Column;
        const CString name = CPHPScriptWriter::ColumnName(column);
        query += (i ? " AND\r\n\t" : "") + column + "='$" + name + "'";
    }
    SetDlgItemText(IDC_PHP_QUERY, query);
    Generator().SetStep(4);
    return CPHPWizardPage::OnSetActive();
}

LRESULT CPHPPage6::OnWizardNext()
{
    const CString query = ItemText(IDC_PHP_QUERY);
    if (query.IsEmpty()) {
        Warn(IDS_PHP_EMPTY_QUERY, MB_ICONINFORMATION);
        return -1;
    }
    Data().Query = query;
    return CPHPWizardPage::OnWizardNext();
}

// -- step 5: files, account and colours -----------------------------------------------------

BEGIN_MESSAGE_MAP(CPHPPage4, CPHPWizardPage)
    ON_BN_CLICKED(IDC_PHP_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_PHP_SETTINGS, OnSettings)
END_MESSAGE_MAP()

CPHPPage4::CPHPPage4() : CPHPWizardPage(IDD_PHP_PAGE4) {}

BOOL CPHPPage4::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (Generator().GetStep() == 4) {
        const CString program = TheTransferContext().strProgramFolder;
        const BOOL search = Data().ScriptType == PHPSCRIPT_SEARCH;
        CString script;
        script.Format("%s/WEB/%s", program.GetString(), search ? "search_form.php" : "search.php");
        SetDlgItemText(IDC_PHP_SEARCH_SCRIPT, script);
        SetDlgItemText(IDC_PHP_TITLE, search ? "Results" : "Editing");
        SetDlgItemText(IDC_PHP_PAGE_NAME, search ? "results.php" : "edit_form.php");
        SetDlgItemText(IDC_PHP_UPDATE_NAME, search ? "" : "update.php");
        GetDlgItem(IDC_PHP_UPDATE_NAME)->EnableWindow(!search);
        // The login lives beside the web folder, never inside it.
        SetDlgItemText(IDC_PHP_CREDENTIALS, program + "/WEB-LOGIN/" + Data().Database + "_login.php");
        SetDlgItemText(IDC_PHP_ACCOUNT_USER, Data().User);
        SetDlgItemText(IDC_PHP_ACCOUNT_PASSWORD, "");
    }
    Generator().SetStep(5);
    return CPHPWizardPage::OnSetActive();
}

void CPHPPage4::OnBrowse()
{
    CString path = ItemText(IDC_PHP_SEARCH_SCRIPT);
    if (TransferFileDialog(FALSE, "*.html", "HTML Documents (*.html)|*.html|PHP Documents (*.php)|*.php|", path, this))
        SetDlgItemText(IDC_PHP_SEARCH_SCRIPT, path);
}

void CPHPPage4::OnSettings()
{
    CPHPScriptData& data = Data();
    CTableColorsDlg dlg(this);
    dlg.m_nAlign = data.HeaderAlign;
    dlg.m_HeaderBack = data.HeaderBack;
    dlg.m_HeaderFore = data.HeaderFore;
    dlg.m_ResultsBack = data.ResultsBack;
    dlg.m_ResultsFore = data.ResultsFore;
    if (dlg.DoModal() == IDCANCEL)
        return;
    data.HeaderAlign = dlg.m_nAlign;
    data.HeaderBack = dlg.m_HeaderBack;
    data.HeaderFore = dlg.m_HeaderFore;
    data.ResultsBack = dlg.m_ResultsBack;
    data.ResultsFore = dlg.m_ResultsFore;
}

LRESULT CPHPPage4::OnWizardNext()
{
    const CString script = ItemText(IDC_PHP_SEARCH_SCRIPT), title = ItemText(IDC_PHP_TITLE),
                  page = ItemText(IDC_PHP_PAGE_NAME), credentials = ItemText(IDC_PHP_CREDENTIALS);
    if (title.IsEmpty() || script.IsEmpty() || page.IsEmpty() || credentials.IsEmpty()) {
        Warn(IDS_PHP_EMPTY_FIELDS);
        return -1;
    }
    const CString folder = FolderOf(script);
    if (credentials.Left(folder.GetLength()) == folder) {
        WarnText("The login file must lie outside the folder of the pages.");
        return -1;
    }
    CPHPScriptData& data = Data();
    data.SearchScriptPath = script;
    data.Title = title;
    data.PageName = page;
    data.PagePath = folder + page;
    data.FormName = "edit_form";
    data.UpdateScriptPath = data.ScriptType == PHPSCRIPT_EDIT ? folder + ItemText(IDC_PHP_UPDATE_NAME) : CString();
    data.CredentialsPath = credentials;
    data.User = ItemText(IDC_PHP_ACCOUNT_USER);
    data.Password = ItemText(IDC_PHP_ACCOUNT_PASSWORD);
    return CPHPWizardPage::OnWizardNext();
}

// -- step 6 ------------------------------------------------------------------------------

CPHPPage5::CPHPPage5() : CPHPWizardPage(IDD_PHP_PAGE5) {}

BOOL CPHPPage5::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    Generator().SetStep(6);
    return CPHPWizardPage::OnSetActive();
}

// -- the sheet ------------------------------------------------------------------------

CPHPGenerator::CPHPGenerator(CSQLDB* pConnection, CWnd* pParent)
    : CWizardSheet(IDS_PHP_WIZARD_CAPTION, pParent), m_pConnection(pConnection)
{
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    AddPage(&m_Page6);
    AddPage(&m_Page4);
    AddPage(&m_Page5);
    SetBanner(IDS_PHP_WIZARD_TITLE, IDS_PHP_WIZARD_TEXT, IDI_PHP_WIZARD, 55);
    if (pConnection) {
        // The server and the account name; never the administrator's
        // password: the pages' account is asked for on step 5.
        const SERVERID& login = pConnection->GetLoginInfo();
        m_Data.Host = login.Host;
        m_Data.User = login.User;
        m_Data.Port.Format("%d", login.Port);
        m_Data.EngineType = pConnection->GetServerType() == DBENGINE_POSTGRESQL ? 1 : 0;
    }
}

CPHPGenerator::~CPHPGenerator() = default;

BOOL CPHPGenerator::OnInitDialog()
{
    const BOOL result = CWizardSheet::OnInitDialog();
    m_Data.HeaderAlign = 0;
    m_Data.HeaderBack = 0x000000;
    m_Data.HeaderFore = 0xFFFFFF;
    m_Data.ResultsBack = 0x00FFFF;
    m_Data.ResultsFore = 0x000000;
    return result;
}
