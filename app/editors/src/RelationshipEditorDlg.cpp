// The relationship editor: relationships between two tables of a database,
// kept in the program's catalog, with the join previewed as SQL.
#include "editors/RelationshipEditorDlg.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

namespace {
constexpr int kRows = 20;
}

BEGIN_MESSAGE_MAP(CRelationshipEditorDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_ED_RL_DATABASE, OnDatabaseChange)
    ON_CBN_SELCHANGE(IDC_ED_RL_PKTABLE, OnPKTableChange)
    ON_CBN_SELCHANGE(IDC_ED_RL_FKTABLE, OnFKTableChange)
    ON_BN_CLICKED(IDC_ED_RL_SAVE, OnSave)
    ON_BN_CLICKED(IDC_ED_RL_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_ED_RL_SYNTAX, OnSQLSyntax)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRelationshipEditorDlg::CRelationshipEditorDlg(CWnd* pParent, CSystemCatalog* pCatalog)
    : CDialog(IDD_ED_RELATIONSHIP, pParent), m_pCatalog(pCatalog)
{
}

CRelationshipEditorDlg::~CRelationshipEditorDlg() = default;

void CRelationshipEditorDlg::SetRelationship(CSQLDB* pConnection, const char* pszDatabase)
{
    if (pConnection)
        m_pConnection = pConnection;
    if (pszDatabase)
        m_strDatabase = pszDatabase;
}

int CRelationshipEditorDlg::ServerId() const
{
    return m_pConnection ? m_pConnection->GetLoginInfo().ServerId : 0;
}

BOOL CRelationshipEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pCatalog)
        m_pCatalog = Catalog();
    m_PanelBrush.CreateSolidBrush(RGB(255, 255, 255));
    auto databases = Combo(this, IDC_ED_RL_DATABASE);
    if (m_strDatabase.IsEmpty()) {
        CDBServer server;
        if (m_pConnection && m_pConnection->GetServerInfo(server, DBSERVER_FILL_DATABASES)) {
            for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
                if (!(server.m_pDatabases[i].Flags & DBDATABASE_TEMPLATE))
                    databases->AddString(server.m_pDatabases[i].Name);
            if (server.GetDatabaseCount() > 0 && !(server.m_pDatabases[0].Flags & DBDATABASE_TEMPLATE))
                m_strDatabase = server.m_pDatabases[0].Name;
        }
        databases->EnableWindow(TRUE);
    } else {
        databases->AddString(m_strDatabase);
        databases->EnableWindow(FALSE);
    }
    SelectExact(*databases, m_strDatabase);
    FillTableLists();

    CRect place(0, 0, 400, 200);
    if (CWnd* p = GetDlgItem(IDC_ED_RL_GRID))
        p->GetClientRect(&place);
    ShapeDropListGrid(m_Grid, this, IDC_ED_RL_GRID, kRows, LoadResString(IDS_ED_PKEY_COLUMNS),
                      LoadResString(IDS_ED_FKEY_COLUMNS), 10);

    if (CWnd* sql = GetDlgItem(IDC_ED_RL_SQL)) {
        m_hOldFont = reinterpret_cast<HFONT>(sql->SendMessage(WM_GETFONT));
        CClientDC dc(this);
        m_SQLFont.CreateFont(-(12 * dc.GetDeviceCaps(LOGPIXELSY) / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             DEFAULT_CHARSET, 0, 0, 0, 0, "Courier");
        sql->SetFont(&m_SQLFont);
    }
    OnSQLSyntax();
    return TRUE;
}

void CRelationshipEditorDlg::FillTableLists()
{
    auto pk = Combo(this, IDC_ED_RL_PKTABLE);
    auto fk = Combo(this, IDC_ED_RL_FKTABLE);
    pk->ResetContent();
    fk->ResetContent();
    if (!m_pConnection || m_strDatabase.IsEmpty())
        return;
    CDBDatabase db;
    if (!m_pConnection->GetDatabaseInfo(db, m_strDatabase, DBDATABASE_FILL_TABLES))
        return;
    for (int i = 0; i < db.GetTableCount(); ++i) {
        const DBTableInfo& t = db.m_pTables[i];
        if (t.Flags & DBTABLE_SYSTEM)
            continue;
        const CString name = QualifiedName(m_pConnection, t.Schema, t.Name);
        pk->AddString(name);
        fk->AddString(name);
    }
}

void CRelationshipEditorDlg::ResetGridColumn(int col)
{
    CStringArray blank;
    blank.Add(" ");
    SetColumnChoices(m_Grid, col, blank, TRUE);
}

void CRelationshipEditorDlg::ChooseDatabase(const CString& database)
{
    m_strDatabase = database;
    FillTableLists();
    ResetGridColumn(0);
    ResetGridColumn(1);
    m_strPKTable.Empty();
    m_strFKTable.Empty();
}

void CRelationshipEditorDlg::FillGridColumn(int col, const CString& table)
{
    CWaitCursor wait;
    CStringArray columns;
    columns.Add(" ");
    CDBTableDef def;
    def.m_strDatabase = m_strDatabase;
    if (EngineHas(m_pConnection, DBCAP_SCHEMAS))
        SplitQualifiedName(table, def.m_strSchema, def.m_strName);
    else
        def.m_strName = table;
    if (m_pConnection && m_pConnection->GetTable(def, DBTABLE_FILL_ROW_COUNT))
        for (int i = 0; i < def.GetFieldCount(); ++i)
            columns.Add(def.m_pFields[i].Name);
    SetColumnChoices(m_Grid, col, columns, TRUE);
}

void CRelationshipEditorDlg::ShowStoredPairs()
{
    if (m_strPKTable.IsEmpty() || m_strFKTable.IsEmpty() || !m_pCatalog)
        return;
    const int id = m_pCatalog->FindRelationship(m_strDatabase, m_strPKTable, m_strFKTable);
    if (id < 0)
        return;
    CDBRelationDef relation;
    if (!m_pCatalog->GetRelationship(relation, id))
        return;
    for (int i = 0; i < relation.GetFieldCount() && i < kRows; ++i) {
        m_Grid.PutText(0, i, relation.m_pFields[i].PKColumn);
        m_Grid.PutText(1, i, relation.m_pFields[i].FKColumn);
    }
    m_Grid.RepaintAll();
}

void CRelationshipEditorDlg::ChoosePKTable(const CString& table)
{
    m_strPKTable = table;
    FillGridColumn(0, table);
    ShowStoredPairs();
}

void CRelationshipEditorDlg::ChooseFKTable(const CString& table)
{
    m_strFKTable = table;
    FillGridColumn(1, table);
    ShowStoredPairs();
}

void CRelationshipEditorDlg::OnDatabaseChange() { ChooseDatabase(SelectedText(*Combo(this, IDC_ED_RL_DATABASE))); }
void CRelationshipEditorDlg::OnPKTableChange() { ChoosePKTable(SelectedText(*Combo(this, IDC_ED_RL_PKTABLE))); }
void CRelationshipEditorDlg::OnFKTableChange() { ChooseFKTable(SelectedText(*Combo(this, IDC_ED_RL_FKTABLE))); }

CString CRelationshipEditorDlg::BuildPreview()
{
    const CString pkTable = m_strPKTable.IsEmpty() ? CString("from_table") : m_strPKTable;
    const CString fkTable = m_strFKTable.IsEmpty() ? CString("to_table") : m_strFKTable;
    int a = 0, b = 0;
    for (int r = 0; r < m_Grid.GetRowCount(); ++r) {
        if (!m_strPKTable.IsEmpty() && !CellString(m_Grid, 0, r).IsEmpty())
            ++a;
        if (!m_strFKTable.IsEmpty() && !CellString(m_Grid, 1, r).IsEmpty())
            ++b;
    }
    CString text;
    text.Format("SELECT\t*\r\nFROM\t%s, %s\r\nWHERE", static_cast<LPCTSTR>(pkTable), static_cast<LPCTSTR>(fkTable));
    for (int r = 0; r < m_Grid.GetRowCount(); ++r) {
        CString pkField = r < a ? CellString(m_Grid, 0, r) : CString();
        CString fkField = r < b ? CellString(m_Grid, 1, r) : CString();
        if (pkField.IsEmpty() && fkField.IsEmpty())
            continue;
        if (r != 0)
            text += " AND\r\n";
        if (pkField.IsEmpty())
            pkField = "from_field";
        if (fkField.IsEmpty())
            fkField = "to_field";
        CString condition;
        condition.Format("\t%s.%s = %s.%s", static_cast<LPCTSTR>(fkTable), static_cast<LPCTSTR>(fkField),
                         static_cast<LPCTSTR>(pkTable), static_cast<LPCTSTR>(pkField));
        text += condition;
    }
    return text;
}

void CRelationshipEditorDlg::OnSQLSyntax()
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_ED_RL_SQL, BuildPreview());
}

BOOL CRelationshipEditorDlg::Save()
{
    if (m_strPKTable == m_strFKTable) {
        AfxMessageBox(LoadResString(IDS_ED_TABLES_SAME), MB_ICONQUESTION);
        return FALSE;
    }
    if (m_strPKTable.IsEmpty() || m_strFKTable.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_TABLES_UNDEFINED), MB_ICONEXCLAMATION);
        return FALSE;
    }
    CStringArray pks, fks;
    for (int r = 0; r < m_Grid.GetRowCount(); ++r) {
        const CString p = CellString(m_Grid, 0, r), f = CellString(m_Grid, 1, r);
        if (p.IsEmpty() && f.IsEmpty())
            continue;
        if (p.IsEmpty() || f.IsEmpty()) {
            AfxMessageBox(LoadResString(IDS_ED_MISSING_PAIR), MB_ICONEXCLAMATION);
            return FALSE;
        }
        pks.Add(p);
        fks.Add(f);
    }
    if (pks.GetSize() == 0) {
        AfxMessageBox(LoadResString(IDS_ED_NO_COLUMNS), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!m_pCatalog)
        return FALSE;
    CDBRelationDef relation;
    relation.m_strDatabase = m_strDatabase;
    relation.m_strPKTable = m_strPKTable;
    relation.m_strFKTable = m_strFKTable;
    relation.m_strName.Format("FK_%s_%s_%s", static_cast<LPCTSTR>(m_strDatabase), static_cast<LPCTSTR>(m_strPKTable),
                              static_cast<LPCTSTR>(m_strFKTable));
    relation.m_nServerId = ServerId();
    relation.SetFields(static_cast<short>(pks.GetSize()));
    for (int i = 0; i < pks.GetSize(); ++i) {
        relation.m_pFields[i].Order = i;
        relation.m_pFields[i].PKColumn = pks[i];
        relation.m_pFields[i].FKColumn = fks[i];
    }
    // One relationship per pair of tables: an existing one is replaced
    // when the user agrees, never silently kept.
    const int existing = m_pCatalog->FindRelationship(m_strDatabase, m_strPKTable, m_strFKTable);
    if (existing >= 0) {
        if (AfxMessageBox(LoadResString(IDS_ED_RELATIONSHIP_EXISTS), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        if (!m_pCatalog->DeleteRelationship(existing)) {
            CString message;
            message.Format(LoadResString(IDS_ED_RELATIONSHIP_STORE_FAILED),
                           static_cast<LPCTSTR>(m_pCatalog->GetErrorMessage()));
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    if (!m_pCatalog->InsertRelationship(relation)) {
        CString message;
        message.Format(LoadResString(IDS_ED_RELATIONSHIP_STORE_FAILED),
                       static_cast<LPCTSTR>(m_pCatalog->GetErrorMessage()));
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CRelationshipEditorDlg::Delete()
{
    if (!m_pCatalog)
        return;
    const int id = m_pCatalog->FindRelationship(m_strDatabase, m_strPKTable, m_strFKTable, ServerId());
    if (id < 0)
        return;
    if (!m_pCatalog->DeleteRelationship(id)) {
        AfxMessageBox(m_pCatalog->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    for (int col = 0; col < 2; ++col)
        for (int r = 0; r < m_Grid.GetRowCount(); ++r)
            m_Grid.PutText(col, r, "");
    m_Grid.RepaintAll();
}

void CRelationshipEditorDlg::OnSave() { Save(); }
void CRelationshipEditorDlg::OnDelete() { Delete(); }
void CRelationshipEditorDlg::OnClose() { OnOK(); }

void CRelationshipEditorDlg::OnOK()
{
    if (CWnd* sql = GetDlgItem(IDC_ED_RL_SQL))
        sql->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hOldFont), FALSE);
    EndDialog(IDOK);
}

HBRUSH CRelationshipEditorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_PanelBrush);
}

void CRelationshipEditorDlg::OnPaint() { PaintPanel(this, 43); }
