// The DAO import and export wizard's pages.
#include "transfer/DaoImportWizard.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "transfer/DaoSource.h"
#include "transfer/FileDialogs.h"

#include <sys/stat.h>

namespace {

const char* const kKinds[] = {"Microsoft Access (*.mdb)", "Microsoft Excel (*.xls)", "ODBC Datasources (odbc)",
                              "Microsft FoxPro (*.dbf)",  "Dbase III, IV, 5.0 (*.dbf)", "Paradox (*.db)"};

const struct {
    int id;
    int bit;
} kTableBoxes[] = {
    {IDC_DAO_INCLUDE_DATA, DATADEF_INCLUDE_DATA},       {IDC_DAO_CREATE_TABLES, DATADEF_CREATE_TABLES},
    {IDC_DAO_EMPTY_TABLES, DATADEF_EMPTY_TABLES},       {IDC_DAO_INCLUDE_QUERIES, DATADEF_INCLUDE_QUERIES},
    {IDC_DAO_INCLUDE_RELATIONS, DATADEF_INCLUDE_RELATIONSHIPS}, {IDC_DAO_DROP_TABLES, DATADEF_DROP_TABLES},
    {IDC_DAO_NO_AUTONUMBER, DATADEF_NO_AUTO_NUMBER},
};

CString ListText(CWnd* pPage, int id, int index)
{
    char text[512] = {};
    if (pPage->SendDlgItemMessage(id, LB_GETTEXTLEN, WPARAM(index)) < LRESULT(sizeof text))
        pPage->SendDlgItemMessage(id, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// The identifier rule of the target names: each special character "_".
CString MakeIdentifier(CString text)
{
    for (const char c : {'-', ' ', '#', '/', '.', '!', '@', '$', '%', '*', '&', '+', '[', ']'})
        text.Replace(CString(c, 1), "_");
    return text;
}

} // namespace

CDaoImportWizard& CDaoWizardPage::Wizard() const
{
    return *static_cast<CDaoImportWizard*>(GetSheet());
}

CDataDefinition& CDaoWizardPage::Definition() const
{
    return Wizard().GetDataDefinition();
}

// -- Source ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportSource, CDaoWizardPage)
    ON_CBN_SELCHANGE(IDC_DAO_KIND, OnKindChange)
END_MESSAGE_MAP()

CDaoImportSource::CDaoImportSource() : CDaoWizardPage(IDD_DAO_SOURCE) {}

BOOL CDaoImportSource::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    SendDlgItemMessage(IDC_DAO_KIND, CB_RESETCONTENT);
    // Exports: the kinds this system writes (no Access or Excel files).
    const BOOL bImport = Wizard().IsImportMode();
    for (int i = 0; i < 6; ++i) {
        if (!bImport && (i == DAOSOURCE_ACCESS || i == DAOSOURCE_EXCEL))
            continue;
        const int item = int(SendDlgItemMessage(IDC_DAO_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kKinds[i])));
        SendDlgItemMessage(IDC_DAO_KIND, CB_SETITEMDATA, WPARAM(item), LPARAM(i));
    }
    const int count = int(SendDlgItemMessage(IDC_DAO_KIND, CB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(IDC_DAO_KIND, CB_GETITEMDATA, WPARAM(i)) == Definition().Type)
            SendDlgItemMessage(IDC_DAO_KIND, CB_SETCURSEL, WPARAM(i));
    CheckDlgButton(IDC_DAO_MSSQL, (Definition().Options & DATADEF_MSSQL_SOURCE) ? BST_CHECKED : BST_UNCHECKED);
    OnKindChange();
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportSource::OnKindChange()
{
    const int sel = int(SendDlgItemMessage(IDC_DAO_KIND, CB_GETCURSEL));
    const int kind = sel < 0 ? -1 : int(SendDlgItemMessage(IDC_DAO_KIND, CB_GETITEMDATA, WPARAM(sel)));
    if (kind != DAOSOURCE_ODBC)
        CheckDlgButton(IDC_DAO_MSSQL, BST_UNCHECKED);
    GetDlgItem(IDC_DAO_MSSQL)->EnableWindow(kind == DAOSOURCE_ODBC);
}

LRESULT CDaoImportSource::OnWizardNext()
{
    const int sel = int(SendDlgItemMessage(IDC_DAO_KIND, CB_GETCURSEL));
    if (sel < 0) {
        WarnText("Please, select a source.");
        return -1;
    }
    CDataDefinition& def = Definition();
    def.Type = int(SendDlgItemMessage(IDC_DAO_KIND, CB_GETITEMDATA, WPARAM(sel)));
    def.Options &= ~DATADEF_MSSQL_SOURCE;
    if (IsDlgButtonChecked(IDC_DAO_MSSQL))
        def.Options |= DATADEF_MSSQL_SOURCE;
    if (def.Type == DAOSOURCE_ACCESS)
        def.Options |= DATADEF_INCLUDE_QUERIES | DATADEF_INCLUDE_RELATIONSHIPS;
    else
        def.Options &= ~(DATADEF_INCLUDE_QUERIES | DATADEF_INCLUDE_RELATIONSHIPS);
    return CDaoWizardPage::OnWizardNext();
}

// -- Database ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportDatabase, CDaoWizardPage)
    ON_BN_CLICKED(IDC_DAO_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDaoImportDatabase::CDaoImportDatabase() : CDaoWizardPage(IDD_DAO_DATABASE) {}

BOOL CDaoImportDatabase::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    CDataDefinition& def = Definition();
    if (def.Type != DAOSOURCE_ACCESS)
        def.Password.Empty();
    SetDlgItemText(IDC_DAO_FILE, def.Datasource);
    SetDlgItemText(IDC_DAO_PASSWORD, def.Password);
    GetDlgItem(IDC_DAO_PASSWORD)->EnableWindow(def.Type == DAOSOURCE_ACCESS);
    SetDlgItemText(IDC_DAO_FILE_LABEL, def.Type == DAOSOURCE_ODBC                                ? "DSN"
                                       : def.Type == DAOSOURCE_ACCESS || def.Type == DAOSOURCE_EXCEL ? "Filename"
                                                                                                     : "Folder");
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportDatabase::OnBrowse()
{
    const int kind = Definition().Type;
    CString path = ItemText(IDC_DAO_FILE);
    if (kind == DAOSOURCE_ACCESS || kind == DAOSOURCE_EXCEL) {
        const BOOL bAccess = kind == DAOSOURCE_ACCESS;
        if (TransferFileDialog(Wizard().IsImportMode(), bAccess ? "*.mdb" : "*.xls",
                               bAccess ? "MSAccess Databases (*.mdb)|*.mdb|" : "MSExcel Worksheets (*.xls)|*.xls|",
                               path, this))
            SetDlgItemText(IDC_DAO_FILE, path);
    } else if (kind == DAOSOURCE_ODBC) {
        // DAO asks the platform's chooser for a data source and reports its connect text.
        CDaoSource source;
        SERVERID login;
        login.Type = DAOSOURCE_ODBC;
        source.SetLoginInfo(login);
        if (source.Open(TRUE)) {
            SetDlgItemText(IDC_DAO_FILE, source.GetConnect());
            source.Close();
        } else {
            WarnText(source.GetErrorMessage());
        }
    } else {
        CFolderBrowser browser;
        if (browser.Browse(TransferString(IDS_SELECT_FOLDER), path, 0x49, this) == 1)
            SetDlgItemText(IDC_DAO_FILE, browser.GetFolder());
    }
}

LRESULT CDaoImportDatabase::OnWizardNext()
{
    const CString source = ItemText(IDC_DAO_FILE);
    if (source.IsEmpty()) {
        WarnText("DataSource Invalid. Select a database, folder or a DSN connection.");
        return -1;
    }
    Definition().Datasource = source;
    Definition().Password = ItemText(IDC_DAO_PASSWORD);
    return CDaoWizardPage::OnWizardNext();
}

// -- Tables ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportTables, CDaoWizardPage)
    ON_BN_CLICKED(IDC_DAO_CREATE_TABLES, OnCreateTables)
    ON_BN_CLICKED(IDC_DAO_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_DAO_REMOVE_ALL, OnRemoveAll)
END_MESSAGE_MAP()

CDaoImportTables::CDaoImportTables() : CDaoWizardPage(IDD_DAO_TABLES) {}

BOOL CDaoImportTables::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const CDataDefinition& def = Definition();
    for (const auto& box : kTableBoxes)
        CheckDlgButton(box.id, (def.Options & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_DAO_INCLUDE_QUERIES)->EnableWindow(def.Type == DAOSOURCE_ACCESS);
    GetDlgItem(IDC_DAO_INCLUDE_RELATIONS)->EnableWindow(def.Type == DAOSOURCE_ACCESS);
    OnCreateTables();
    if (Wizard().IsImportMode())
        FillFromSource();
    else
        FillFromServer();
    const int count = int(SendDlgItemMessage(IDC_DAO_TABLES, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const CString name = ListText(this, IDC_DAO_TABLES, i);
        for (int t = 0; t < def.GetTableCount(); ++t)
            if (def.Tables[t].Source_Table.CompareNoCase(name) == 0)
                SendDlgItemMessage(IDC_DAO_TABLES, LB_SETSEL, TRUE, LPARAM(i));
    }
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportTables::FillFromSource()
{
    SendDlgItemMessage(IDC_DAO_TABLES, LB_RESETCONTENT);
    const CDataDefinition& def = Definition();
    CDaoSource source;
    SERVERID login;
    login.Type = def.Type;
    login.Database = def.Datasource;
    login.Password = def.Password;
    source.SetLoginInfo(login);
    CStringArray names;
    if (!source.Open(TRUE) || !source.ListTables(names)) {
        WarnText(source.GetErrorMessage());
        return;
    }
    for (int i = 0; i < names.GetSize(); ++i)
        SendDlgItemMessage(IDC_DAO_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
    source.Close();
}

void CDaoImportTables::FillFromServer()
{
    CSQLDB* pDb = TheTransferContext().pConnection;
    if (!pDb)
        return;
    CStringArray names;
    CString error;
    if (!ListTables(*pDb, Definition().Database, names, error, EngineHasSchemas(*pDb))) {
        WarnText(error);
        return;
    }
    SendDlgItemMessage(IDC_DAO_TABLES, LB_RESETCONTENT);
    for (int i = 0; i < names.GetSize(); ++i)
        SendDlgItemMessage(IDC_DAO_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
}

void CDaoImportTables::OnCreateTables()
{
    const BOOL create = IsDlgButtonChecked(IDC_DAO_CREATE_TABLES) == BST_CHECKED;
    if (create)
        CheckDlgButton(IDC_DAO_EMPTY_TABLES, BST_UNCHECKED);
    else
        CheckDlgButton(IDC_DAO_DROP_TABLES, BST_UNCHECKED);
    GetDlgItem(IDC_DAO_EMPTY_TABLES)->EnableWindow(!create);
    GetDlgItem(IDC_DAO_DROP_TABLES)->EnableWindow(create);
}

void CDaoImportTables::OnSelectAll()
{
    SendDlgItemMessage(IDC_DAO_TABLES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 0xFFFF));
}

void CDaoImportTables::OnRemoveAll()
{
    SendDlgItemMessage(IDC_DAO_TABLES, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 0xFFFF));
}

LRESULT CDaoImportTables::OnWizardNext()
{
    CStringArray chosen;
    const int count = int(SendDlgItemMessage(IDC_DAO_TABLES, LB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(IDC_DAO_TABLES, LB_GETSEL, WPARAM(i)) > 0)
            chosen.Add(ListText(this, IDC_DAO_TABLES, i));
    if (chosen.GetSize() == 0) {
        WarnText("Please, select at least one table to continue.");
        return -1;
    }
    CDataDefinition& def = Definition();
    for (const auto& box : kTableBoxes) {
        def.Options &= ~box.bit;
        if (IsDlgButtonChecked(box.id))
            def.Options |= box.bit;
    }
    def.SetTableCount(chosen.GetSize());
    for (int i = 0; i < chosen.GetSize(); ++i) {
        def.Tables[i].Source_Table = chosen[i];
        def.Tables[i].Target_Table = chosen[i];
    }
    return CDaoWizardPage::OnWizardNext();
}

// -- TableInfo ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportTableInfo, CDaoWizardPage)
    ON_BN_CLICKED(IDC_DAO_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CDaoImportTableInfo::CDaoImportTableInfo() : CDaoWizardPage(IDD_DAO_TABLEINFO) {}

CDaoImportTableInfo::~CDaoImportTableInfo() = default;

BOOL CDaoImportTableInfo::OnInitDialog()
{
    CDaoWizardPage::OnInitDialog();
    m_pGrid = std::make_unique<CTransferGrid>();
    m_pGrid->BindToDlgItem(this, IDC_DAO_GRID);
    m_pGrid->SetColCount(2);
    m_pGrid->PutText(0, -1, "Source Table");
    m_pGrid->PutText(1, -1, "Target Table");
    return TRUE;
}

BOOL CDaoImportTableInfo::OnSetActive()
{
    if (!Wizard().IsImportMode())
        return FALSE;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    CDataDefinition& def = Definition();
    CSQLDB* pDb = TheTransferContext().pConnection;
    const BOOL schemas = pDb && EngineHasSchemas(*pDb);
    CRect client;
    m_pGrid->GetClientRect(&client);
    m_pGrid->SetColumnWidth(0, client.Width() / 2 - 10);
    m_pGrid->SetColumnWidth(1, client.Width() / 2 - 10);
    m_pGrid->SetSelectionMode(0);
    m_pGrid->SetRowCount(def.GetTableCount());
    for (int r = 0; r < def.GetTableCount(); ++r) {
        DataDefinitionTable& entry = def.Tables[r];
        m_pGrid->PutText(0, r, entry.Source_Table);
        m_pGrid->SetCellReadOnly(0, r, TRUE);
        CString target = MakeIdentifier(entry.Target_Table);
        if (schemas) {
            if (entry.Target_Namespace.IsEmpty())
                entry.Target_Namespace = "public";
            target.Format("%s.%s", entry.Target_Namespace.GetString(), MakeIdentifier(entry.Target_Table).GetString());
        }
        m_pGrid->PutText(1, r, target);
    }
    if (def.GetTableCount() > 0)
        m_pGrid->MoveCurrentTo(1, 0);
    GetDlgItem(IDC_DAO_OPTIONS)->EnableWindow(def.GetTableCount() <= 1);
    m_pGrid->RepaintAll();
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportTableInfo::OnOptions()
{
    WarnText("Not Implemented");
}

LRESULT CDaoImportTableInfo::OnWizardNext()
{
    CDataDefinition& def = Definition();
    CSQLDB* pDb = TheTransferContext().pConnection;
    const BOOL schemas = pDb && EngineHasSchemas(*pDb);
    for (int r = 0; r < def.GetTableCount() && r < m_pGrid->GetRowCount(); ++r) {
        const CString text = m_pGrid->Text(1, r);
        DataDefinitionTable& entry = def.Tables[r];
        const int dot = text.Find('.');
        if (!schemas || dot < 0) {
            entry.Target_Table = text;
            entry.Target_Namespace.Empty();
        } else {
            entry.Target_Namespace = text.Left(dot);
            entry.Target_Table = text.Mid(dot + 1);
        }
    }
    return CDaoWizardPage::OnWizardNext();
}

// -- Target ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportTarget, CDaoWizardPage)
    ON_BN_CLICKED(IDC_DAO_SELECT_DB, OnRadio)
    ON_BN_CLICKED(IDC_DAO_CREATE_DB, OnRadio)
    ON_BN_CLICKED(IDC_DAO_SCRIPT, OnScript)
    ON_BN_CLICKED(IDC_DAO_LOG, OnLog)
    ON_BN_CLICKED(IDC_DAO_SCRIPT_BROWSE, OnBrowseScript)
    ON_BN_CLICKED(IDC_DAO_LOG_BROWSE, OnBrowseLog)
END_MESSAGE_MAP()

CDaoImportTarget::CDaoImportTarget() : CDaoWizardPage(IDD_DAO_TARGET) {}

BOOL CDaoImportTarget::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    CDataDefinition& def = Definition();
    SendDlgItemMessage(IDC_DAO_DATABASES, CB_RESETCONTENT);
    CStringArray names;
    CString error;
    if (CSQLDB* pDb = TheTransferContext().pConnection)
        ListDatabases(*pDb, names, error);
    for (int i = 0; i < names.GetSize(); ++i)
        SendDlgItemMessage(IDC_DAO_DATABASES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
    const BOOL bImport = Wizard().IsImportMode();
    BOOL createNew = FALSE;
    if (!(def.Options & DATADEF_CREATE_DATABASE) || !bImport) {
        // The database named exactly (not the first one it begins).
        for (int i = 0; i < names.GetSize(); ++i)
            if (!def.Database.IsEmpty() && names[i] == def.Database)
                SendDlgItemMessage(IDC_DAO_DATABASES, CB_SETCURSEL, WPARAM(i));
    } else if (!def.Database.IsEmpty()) {
        SetDlgItemText(IDC_DAO_NEW_DB, def.Database);
        createNew = TRUE;
    }
    CheckDlgButton(IDC_DAO_SELECT_DB, createNew ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_DAO_CREATE_DB, createNew ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_DAO_CREATE_DB)->ShowWindow(bImport ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DAO_NEW_DB)->ShowWindow(bImport ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DAO_CREATE_DB)->EnableWindow(bImport);
    CheckDlgButton(IDC_DAO_SCRIPT, (def.Options & DATADEF_SCRIPT_ONLY) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_DAO_SCRIPT_FILE, def.Script);
    CheckDlgButton(IDC_DAO_LOG, (def.Options & DATADEF_CREATE_LOG) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_DAO_LOG_FILE, def.LogFile);
    if (def.Options & DATADEF_LOG_ERRORS)
        CheckDlgButton(IDC_DAO_LOG_ERRORS, BST_CHECKED);
    if (def.Options & DATADEF_LOG_STATEMENTS)
        CheckDlgButton(IDC_DAO_LOG_SQL, BST_CHECKED);
    OnRadio();
    GetDlgItem(IDC_DAO_SCRIPT_FILE)->EnableWindow(IsDlgButtonChecked(IDC_DAO_SCRIPT));
    GetDlgItem(IDC_DAO_SCRIPT_BROWSE)->EnableWindow(IsDlgButtonChecked(IDC_DAO_SCRIPT));
    const BOOL log = IsDlgButtonChecked(IDC_DAO_LOG);
    for (int id : {IDC_DAO_LOG_FILE, IDC_DAO_LOG_BROWSE, IDC_DAO_LOG_SQL, IDC_DAO_LOG_ERRORS})
        GetDlgItem(id)->EnableWindow(log);
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportTarget::OnRadio()
{
    const BOOL createNew = IsDlgButtonChecked(IDC_DAO_CREATE_DB) == BST_CHECKED;
    GetDlgItem(IDC_DAO_DATABASES)->EnableWindow(!createNew);
    GetDlgItem(IDC_DAO_NEW_DB)->EnableWindow(createNew);
}

void CDaoImportTarget::OnScript()
{
    const BOOL on = IsDlgButtonChecked(IDC_DAO_SCRIPT) == BST_CHECKED;
    if (!on)
        SetDlgItemText(IDC_DAO_SCRIPT_FILE, "");
    GetDlgItem(IDC_DAO_SCRIPT_FILE)->EnableWindow(on);
    GetDlgItem(IDC_DAO_SCRIPT_BROWSE)->EnableWindow(on);
}

void CDaoImportTarget::OnLog()
{
    const BOOL on = IsDlgButtonChecked(IDC_DAO_LOG) == BST_CHECKED;
    if (!on)
        SetDlgItemText(IDC_DAO_LOG_FILE, "");
    for (int id : {IDC_DAO_LOG_FILE, IDC_DAO_LOG_BROWSE, IDC_DAO_LOG_SQL, IDC_DAO_LOG_ERRORS})
        GetDlgItem(id)->EnableWindow(on);
    CheckDlgButton(IDC_DAO_LOG_SQL, on ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DAO_LOG_ERRORS, on ? BST_CHECKED : BST_UNCHECKED);
}

void CDaoImportTarget::OnBrowseScript()
{
    CString path = ItemText(IDC_DAO_SCRIPT_FILE);
    if (TransferFileDialog(FALSE, "*.sql", "SQL/DDL Files (*.sql)|*.sql|", path, this, "Import.SQL"))
        SetDlgItemText(IDC_DAO_SCRIPT_FILE, path);
}

void CDaoImportTarget::OnBrowseLog()
{
    CString path = ItemText(IDC_DAO_LOG_FILE);
    if (TransferFileDialog(FALSE, "*.log", "LOG Files (*.log)|*.log|", path, this,
                           Wizard().IsImportMode() ? "Import.LOG" : "Export.LOG"))
        SetDlgItemText(IDC_DAO_LOG_FILE, path);
}

LRESULT CDaoImportTarget::OnWizardNext()
{
    CDataDefinition& def = Definition();
    const BOOL createNew = Wizard().IsImportMode() && IsDlgButtonChecked(IDC_DAO_CREATE_DB) == BST_CHECKED;
    CString database;
    if (createNew) {
        database = ItemText(IDC_DAO_NEW_DB);
        if (database.IsEmpty()) {
            WarnText("If you choose to create a new Database you MUST type the new database name.");
            return -1;
        }
    } else {
        const int sel = int(SendDlgItemMessage(IDC_DAO_DATABASES, CB_GETCURSEL));
        if (sel < 0) {
            WarnText("Database not Selected.");
            return -1;
        }
        char name[512] = {};
        SendDlgItemMessage(IDC_DAO_DATABASES, CB_GETLBTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(name));
        database = name;
    }
    const BOOL log = IsDlgButtonChecked(IDC_DAO_LOG) == BST_CHECKED;
    const BOOL script = IsDlgButtonChecked(IDC_DAO_SCRIPT) == BST_CHECKED;
    if (log && ItemText(IDC_DAO_LOG_FILE).IsEmpty()) {
        WarnText("Invalid LogFile Name.");
        return -1;
    }
    if (script && ItemText(IDC_DAO_SCRIPT_FILE).IsEmpty()) {
        WarnText("Invalid Script Name.");
        return -1;
    }
    def.Database = database;
    def.Options &= ~(int(DATADEF_CREATE_DATABASE) | DATADEF_SCRIPT_ONLY | DATADEF_CREATE_LOG | DATADEF_LOG_ERRORS |
                     DATADEF_LOG_STATEMENTS);
    if (createNew)
        def.Options |= DATADEF_CREATE_DATABASE;
    if (script)
        def.Options |= DATADEF_SCRIPT_ONLY;
    def.Script = ItemText(IDC_DAO_SCRIPT_FILE);
    if (log)
        def.Options |= DATADEF_CREATE_LOG;
    def.LogFile = ItemText(IDC_DAO_LOG_FILE);
    if (IsDlgButtonChecked(IDC_DAO_LOG_ERRORS))
        def.Options |= DATADEF_LOG_ERRORS;
    if (IsDlgButtonChecked(IDC_DAO_LOG_SQL))
        def.Options |= DATADEF_LOG_STATEMENTS;
    if (!Wizard().IsImportMode()) {
        struct stat st;
        if (::stat(def.Datasource.GetString(), &st) != 0)
            def.Options |= DATADEF_CREATE_DATABASE;
    }
    return CDaoWizardPage::OnWizardNext();
}

// -- Finish ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDaoImportFinish, CDaoWizardPage)
    ON_BN_CLICKED(IDC_DAO_SAVE, OnSave)
END_MESSAGE_MAP()

CDaoImportFinish::CDaoImportFinish() : CDaoWizardPage(IDD_DAO_FINISH) {}

BOOL CDaoImportFinish::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (TheTransferContext().nServerId >= 0)
        Definition().ServerId = TheTransferContext().nServerId;
    return CDaoWizardPage::OnSetActive();
}

void CDaoImportFinish::OnSave()
{
    CString title;
    if (!AskText("Enter Import Definition Name", title, this))
        return;
    if (TheTransferContext().nServerId >= 0)
        Definition().ServerId = TheTransferContext().nServerId;
    Definition().Title = title;
    const TransferContext& context = TheTransferContext();
    if (!Wizard().SaveDefinition()) {
        WarnText(context.pCatalog ? context.pCatalog->GetErrorMessage() : CString("The catalog is not open."));
        return;
    }
    WarnText("DAO Data Definition Saved.", MB_ICONINFORMATION);
}

// -- the sheet ------------------------------------------------------------------------

CDaoImportWizard::CDaoImportWizard(BOOL bImport, CWnd* pParent)
    : CWizardSheet(IDS_DAO_WIZARD_CAPTION, pParent), m_bImport(bImport)
{
    m_Definition.Options = DATADEF_INCLUDE_DATA | DATADEF_CREATE_TABLES | (bImport ? 0 : DATADEF_EXPORT);
    if (!bImport)
        m_Definition.Type = DAOSOURCE_DBASE;
    AddPage(&m_Source);
    AddPage(&m_Database);
    if (bImport) {
        AddPage(&m_Tables);
        AddPage(&m_TableInfo);
        AddPage(&m_Target);
    } else {
        AddPage(&m_Target);
        AddPage(&m_Tables);
    }
    AddPage(&m_Finish);
    SetBanner(bImport ? IDS_DAO_IMPORT_TITLE : IDS_DAO_EXPORT_TITLE, bImport ? IDS_DAO_IMPORT_TEXT : IDS_DAO_EXPORT_TEXT,
              bImport ? IDI_DAO_IMPORT : IDI_DAO_EXPORT, 50);
}

CDaoImportWizard::~CDaoImportWizard() = default;

BOOL CDaoImportWizard::OnInitDialog()
{
    const BOOL result = CWizardSheet::OnInitDialog();
    m_Definition.ServerId = -1;
    return result;
}

BOOL CDaoImportWizard::SaveDefinition()
{
    CSystemCatalog* pCatalog = TheTransferContext().pCatalog;
    return pCatalog && pCatalog->InsertDataDefinition(m_Definition);
}
