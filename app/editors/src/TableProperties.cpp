// The table properties sheet: the page rule, the banner, and the Table page.
#include "editors/TableProperties.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

// -- the pages' way to the sheet ----------------------------------------------------------

CTableProperties* CTablePage::Sheet() const { return static_cast<CTableProperties*>(GetSheet()); }
CSQLDB* CTablePage::Connection() const { return Sheet() ? Sheet()->GetConnection() : nullptr; }
CDBTableDef& CTablePage::TableDef() const { return Sheet()->GetTableDef(); }

void CTablePage::PrepareDef(CDBTableDef& def) const
{
    def.m_strDatabase = TableDef().m_strDatabase;
    def.m_strSchema = TableDef().m_strSchema;
    def.m_strName = TableDef().m_strName;
}

BEGIN_MESSAGE_MAP(CTablePage, CPropertyPage)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CTablePage::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CPropertyPage::OnWindowPosChanging(lpwndpos);
    if (lpwndpos->flags & SWP_NOMOVE)
        return;
    CPropertySheet* sheet = GetSheet();
    CTabCtrl* tabs = sheet ? sheet->GetTabControl() : nullptr;
    if (!tabs || !tabs->GetSafeHwnd())
        return;
    CRect area;
    tabs->GetWindowRect(&area);
    sheet->ScreenToClient(&area);
    tabs->AdjustRect(FALSE, &area);
    lpwndpos->x = area.left;
    lpwndpos->y = area.top;
}

void CTablePage::ShowError(const CString& text) { AfxMessageBox(text, MB_ICONEXCLAMATION); }
void CTablePage::LogSQL(const CString& sql) { WriteServerSQL(sql); }

// -- the sheet -----------------------------------------------------------------------------

CTableProperties::CTableProperties() : CPropertySheet(IDS_ED_TABLE_PROPERTIES)
{
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    AddPage(&m_Page4);
    AddPage(&m_Page5);
}

CTableProperties::~CTableProperties() = default;

void CTableProperties::SetTable(CSQLDB* pConnection, CDBTableDef& table, BOOL bView, int nFirstPage)
{
    m_pConnection = pConnection;
    m_Table.m_strDatabase = table.m_strDatabase;
    m_Table.m_strSchema = table.m_strSchema;
    m_Table.m_strName = table.m_strName;
    m_Table.m_strKind = table.m_strKind;
    m_Table.m_strOwner = table.m_strOwner;
    m_Table.m_strComment = table.m_strComment;
    m_bView = bView;
    if (nFirstPage >= 0 && !bView)
        m_psh.nStartPage = static_cast<UINT>(nFirstPage);

    DBEngineInfo* engine = pConnection ? pConnection->GetDBEngine() : nullptr;
    const DWORD caps = engine ? engine->ObjectCaps : 0;
    // Last page first, so that the indexes stay valid.
    if (!(caps & DBCAP_TRIGGERS) || bView)
        RemovePage(&m_Page5);
    if (!(caps & DBCAP_CHECKS) || bView)
        RemovePage(&m_Page4);
    if (!(caps & DBCAP_FOREIGN_KEYS) || bView)
        RemovePage(&m_Page3);
    if (!(caps & DBCAP_INDEXES) || bView)
        RemovePage(&m_Page2);
    if (static_cast<int>(m_psh.nStartPage) >= GetPageCount())
        m_psh.nStartPage = 0;
}

BOOL CTableProperties::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    constexpr int kBanner = 60;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + kBanner, SWP_NOMOVE | SWP_NOZORDER);
    // Everything moves down under the banner.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        child->SetWindowPos(nullptr, r.left, r.top + kBanner, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    CRect client;
    GetClientRect(&client);
    m_Banner.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, client.Width(), 55), this, IDC_STATIC);
    m_Banner.SetTitle(IDS_ED_BANNER_TITLE);
    m_Banner.SetIcon(IDI_ED_TABLE_PROPERTIES);
    m_Banner.SetText(IDS_ED_BANNER_TEXT);
    CenterWindow();
    return result;
}

// -- Table page -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTableSheet1, CTablePage)
    ON_EN_CHANGE(IDC_ED_TP_NAME, OnChange)
    ON_EN_CHANGE(IDC_ED_TP_COMMENT, OnChange)
    ON_CBN_SELCHANGE(IDC_ED_TP_TYPE, OnChange)
    ON_CBN_SELCHANGE(IDC_ED_TP_OWNER, OnChange)
END_MESSAGE_MAP()

CTableSheet1::CTableSheet1() : CTablePage(IDD_ED_TABLE_PAGE) {}

void CTableSheet1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_TP_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_ED_TP_NAME, m_strTableName);
    DDX_CBIndex(pDX, IDC_ED_TP_OWNER, m_nOwner);
    DDX_CBIndex(pDX, IDC_ED_TP_TYPE, m_nTableType);
    DDX_CBIndex(pDX, IDC_ED_TP_NAMESPACE, m_nNamespace);
}

BOOL CTableSheet1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CSQLDB* db = Connection();
    CDBTableDef& sheetDef = TableDef();
    m_strTableName = sheetDef.m_strName;
    m_New.m_strDatabase = sheetDef.m_strDatabase;
    m_New.m_strSchema = sheetDef.m_strSchema;
    const BOOL view = Sheet()->IsView();
    if (view) {
        m_New.m_strName = sheetDef.m_strName;
        m_New.m_strKind = sheetDef.m_strKind;
        m_New.m_strComment = sheetDef.m_strComment;
        m_New.m_strOwner = LoginUserName(db);
        Enable(this, IDC_ED_TP_OWNER, FALSE);
    } else {
        m_New.m_strName = sheetDef.m_strName;
        if (db)
            db->GetTable(m_New, 0);
    }

    auto types = Combo(this, IDC_ED_TP_TYPE);
    if (db && EngineFeature(db, DBFEAT_TABLE_TYPES)) {
        CStringArray names;
        db->GetTableTypes(&names);
        for (int i = 0; i < names.GetSize(); ++i)
            types->AddString(names[i]);
        SelectExact(*types, m_New.m_strKind);
    } else {
        types->EnableWindow(FALSE);
    }

    auto spaces = Combo(this, IDC_ED_TP_NAMESPACE);
    if (db && EngineHas(db, DBCAP_SCHEMAS)) {
        spaces->EnableWindow(TRUE);
        CDBDatabase database;
        db->GetDatabaseInfo(database, m_New.m_strDatabase, DBDATABASE_FILL_SCHEMAS);
        for (int i = 0; i < database.GetSchemaCount(); ++i) {
            const DBSchemaInfo& s = database.m_pSchemas[i];
            if (s.Flags & DBSCHEMA_SYSTEM)
                continue;
            spaces->AddString(s.Name);
            if (m_New.m_strSchema.IsEmpty() && (s.Flags & DBSCHEMA_PUBLIC))
                m_New.m_strSchema = s.Name;
        }
        if (!view) {
            spaces->ResetContent();
            spaces->AddString(m_New.m_strSchema);
        }
        SelectExact(*spaces, m_New.m_strSchema);
    } else {
        spaces->EnableWindow(FALSE);
    }

    auto owners = Combo(this, IDC_ED_TP_OWNER);
    if (db && EngineHas(db, DBCAP_OWNERS)) {
        CDBServer server;
        db->GetServerInfo(server, DBSERVER_FILL_USERS);
        for (UINT i = 0; i < server.GetUserCount(); ++i)
            owners->AddString(server.m_pUsers[i].Name);
        SelectExact(*owners, m_New.m_strOwner);
    } else {
        owners->EnableWindow(FALSE);
    }

    m_strComment = m_New.m_strComment;
    m_nTableType = types->GetCurSel();
    m_nOwner = owners->GetCurSel();
    m_nNamespace = spaces->GetCurSel();
    UpdateData(FALSE);
    return TRUE;
}

void CTableSheet1::OnChange() { SetModified(TRUE); }

BOOL CTableSheet1::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (Sheet()->IsView() && m_strTableName.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_TABLE_NAME), MB_ICONEXCLAMATION);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

BOOL CTableSheet1::OnApply()
{
    if (!GetSafeHwnd())
        return CPropertyPage::OnApply();
    UpdateData(TRUE);
    CSQLDB* db = Connection();
    CDBTableDef& sheetDef = TableDef();
    m_New.m_strDatabase = sheetDef.m_strDatabase;
    m_New.m_strName = m_strTableName;
    m_New.m_strComment = m_strComment;
    auto pick = [this](int id, BOOL capable, CString& field) {
        auto list = Combo(this, id);
        if (!capable)
            field.Empty();
        else if (list->GetCurSel() >= 0)
            field = SelectedText(*list);
    };
    pick(IDC_ED_TP_TYPE, EngineFeature(db, DBFEAT_TABLE_TYPES), m_New.m_strKind);
    pick(IDC_ED_TP_OWNER, EngineHas(db, DBCAP_OWNERS), m_New.m_strOwner);
    pick(IDC_ED_TP_NAMESPACE, EngineHas(db, DBCAP_SCHEMAS), m_New.m_strSchema);

    if (!Sheet()->IsView()) {
        if (!db)
            return FALSE;
        CDBTableDef old;
        PrepareDef(old);
        if (!db->GetTable(old, 0)) {
            ShowError(db->GetErrorMessage());
            return FALSE;
        }
        if (!db->UpdateTable(old, m_New)) {
            ShowError(db->GetErrorMessage());
            LogSQL(old.m_strSQL);
            return FALSE;
        }
        LogSQL(old.m_strSQL);
    }
    sheetDef.m_strSchema = m_New.m_strSchema;
    sheetDef.m_strName = m_New.m_strName;
    sheetDef.m_strComment = m_New.m_strComment;
    sheetDef.m_strKind = m_New.m_strKind;
    sheetDef.m_strOwner = m_New.m_strOwner;
    return CPropertyPage::OnApply();
}
