// The object pages of the table properties sheet: indexes, foreign keys,
// check constraints and triggers. Delete acts at once; New waits for the
// sheet's apply.
#include "editors/TableProperties.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

namespace {

constexpr int kGridRows = 50;

CString Numbered(const char* pattern, const CString& table, int n)
{
    CString s;
    s.Format(pattern, static_cast<LPCTSTR>(table), n);
    return s;
}

} // namespace

// -- Indexes page ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTableSheet2, CTablePage)
    ON_CBN_SELCHANGE(IDC_ED_IX_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_ED_NEW, OnNew)
    ON_BN_CLICKED(IDC_ED_DELETE, OnDelete)
END_MESSAGE_MAP()

CTableSheet2::CTableSheet2() : CTablePage(IDD_ED_INDEXES_PAGE) {}
CTableSheet2::~CTableSheet2() = default;

void CTableSheet2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_IX_TABLE, m_strTableName);
    DDX_CBIndex(pDX, IDC_ED_IX_LIST, m_nSelected);
    DDX_Text(pDX, IDC_ED_IX_NAME, m_strIndexName);
    DDX_Check(pDX, IDC_ED_IX_UNIQUE, m_bUnique);
    DDX_Check(pDX, IDC_ED_IX_PRIMARY, m_bPrimary);
    DDX_Check(pDX, IDC_ED_IX_FULLTEXT, m_bFullText);
}

BOOL CTableSheet2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_strTableName = TableDef().m_strName;
    ShapeDropListGrid(m_Grid, this, IDC_ED_IX_GRID, kGridRows, LoadResString(IDS_ED_COLUMN),
                      LoadResString(IDS_ED_SORT_ORDER), 10);
    CDBTableDef def;
    PrepareDef(def);
    CStringArray columns;
    columns.Add(" ");
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_COLUMNS | DBTABLE_FILL_INDEXES))
        for (int i = 0; i < def.GetFieldCount(); ++i)
            columns.Add(def.m_pFields[i].Name);
    SetColumnChoices(m_Grid, 0, columns, TRUE);
    CStringArray orders;
    orders.Add(" ");
    orders.Add(LoadResString(IDS_ED_ASCENDING));
    orders.Add(LoadResString(IDS_ED_DESCENDING));
    SetColumnChoices(m_Grid, 1, orders, TRUE);
    UpdateData(FALSE);
    EnableDetails(FALSE);
    m_bPending = FALSE;
    ReloadList();
    return TRUE;
}

void CTableSheet2::EnableDetails(BOOL bEdit)
{
    Enable(this, IDC_ED_IX_NAME, bEdit);
    Enable(this, IDC_ED_IX_UNIQUE, bEdit);
    Enable(this, IDC_ED_IX_PRIMARY, bEdit);
    Enable(this, IDC_ED_IX_FULLTEXT, bEdit && EngineFeature(Connection(), DBFEAT_FULLTEXT_INDEXES));
}

void CTableSheet2::ClearGrid() { ClearGridTexts(m_Grid); }

void CTableSheet2::ReloadList()
{
    auto list = Combo(this, IDC_ED_IX_LIST);
    list->ResetContent();
    CDBTableDef def;
    PrepareDef(def);
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_INDEXES))
        for (int i = 0; i < def.GetIndexCount(); ++i)
            list->AddString(def.m_pIndexes[i].Name);
    const int count = list->GetCount();
    list->SetCurSel(count > 0 ? 0 : -1);
    list->EnableWindow(count > 0);
    Enable(this, IDC_ED_DELETE, count > 0);
    Enable(this, IDC_ED_NEW, TRUE);
    ShowSelected();
}

void CTableSheet2::ShowSelected()
{
    if (m_bPending)
        return;
    UpdateData(TRUE);
    auto list = Combo(this, IDC_ED_IX_LIST);
    if (list->GetCurSel() < 0 || !Connection())
        return;
    CDBIndexDef index;
    index.m_strDatabase = TableDef().m_strDatabase;
    index.m_strSchema = TableDef().m_strSchema;
    index.m_strTable = m_strTableName;
    index.m_strName = SelectedText(*list);
    if (!Connection()->GetIndexInfo(index))
        return;
    ClearGrid();
    for (int i = 0; i < index.GetFieldCount() && i < kGridRows; ++i) {
        m_Grid.PutText(0, i, index.m_pFields[i].Name);
        m_Grid.PutText(1, i, LoadResString((index.m_pFields[i].Ascending & 1) ? IDS_ED_ASCENDING : IDS_ED_DESCENDING));
    }
    m_Grid.RepaintAll();
    m_strIndexName = index.m_strName;
    m_bUnique = index.m_bUnique ? TRUE : FALSE;
    m_bFullText = index.m_bFullText ? TRUE : FALSE;
    m_bPrimary = index.m_bPrimaryKey ? TRUE : FALSE;
    UpdateData(FALSE);
    Enable(this, IDC_ED_DELETE, TRUE);
}

void CTableSheet2::OnSelChange() { ShowSelected(); }

void CTableSheet2::OnNew()
{
    auto list = Combo(this, IDC_ED_IX_LIST);
    EnableDetails(TRUE);
    m_strIndexName = Numbered("IDX_%s_%d", m_strTableName, list->GetCount() + 1);
    m_bUnique = TRUE;
    m_bPrimary = FALSE;
    m_bFullText = FALSE;
    list->SetCurSel(-1);
    ClearGrid();
    Enable(this, IDC_ED_NEW, FALSE);
    Enable(this, IDC_ED_DELETE, FALSE);
    list->EnableWindow(FALSE);
    m_nSelected = -1;
    UpdateData(FALSE);
    m_bPending = TRUE;
    SetModified(TRUE);
}

void CTableSheet2::OnDelete()
{
    UpdateData(TRUE);
    auto list = Combo(this, IDC_ED_IX_LIST);
    if (list->GetCurSel() < 0 || !Connection())
        return;
    DBTableIndexInfo index;
    index.Database = TableDef().m_strDatabase;
    index.Schema = TableDef().m_strSchema;
    index.Table = m_strTableName;
    index.Name = SelectedText(*list);
    if (!Connection()->DropIndex(index)) {
        ShowError(Connection()->GetErrorMessage());
        LogSQL(index.SQL);
        return;
    }
    LogSQL(index.SQL);
    ClearGrid();
    ReloadList();
}

BOOL CTableSheet2::OnApply()
{
    if (!m_bPending || !GetSafeHwnd())
        return CPropertyPage::OnApply();
    UpdateData(TRUE);
    if (m_strIndexName.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_INDEX_NAME), MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDBIndexDef index;
    index.m_strDatabase = TableDef().m_strDatabase;
    index.m_strSchema = TableDef().m_strSchema;
    index.m_strTable = m_strTableName;
    index.m_strName = m_strIndexName;
    index.m_bUnique = m_bUnique;
    index.m_bPrimaryKey = m_bPrimary;
    index.m_bFullText = m_bFullText;
    CStringArray names;
    CArray<int> orders;
    const CString descending = LoadResString(IDS_ED_DESCENDING);
    for (int row = 0; row < m_Grid.GetRowCount(); ++row) {
        const CString column = CellString(m_Grid, 0, row);
        if (column.IsEmpty())
            continue;
        names.Add(column);
        orders.Add(CellString(m_Grid, 1, row) == descending ? 2 : 1);
    }
    if (names.GetSize() == 0) {
        AfxMessageBox(LoadResString(IDS_ED_INDEX_NEEDS_COLUMN), MB_ICONEXCLAMATION);
        return FALSE;
    }
    index.SetFields(static_cast<short>(names.GetSize()));
    for (int i = 0; i < names.GetSize(); ++i) {
        index.m_pFields[i].Name = names[i];
        index.m_pFields[i].Ascending = orders[i];
        index.m_pFields[i].Position = i + 1;
    }
    if (!Connection() || !Connection()->CreateIndex(index)) {
        if (Connection())
            ShowError(Connection()->GetErrorMessage());
        LogSQL(index.m_strSQL);
        return FALSE;
    }
    LogSQL(index.m_strSQL);
    m_bPending = FALSE;
    ReloadList();
    EnableDetails(FALSE);
    Enable(this, IDC_ED_NEW, TRUE);
    Enable(this, IDC_ED_DELETE, TRUE);
    return CPropertyPage::OnApply();
}

// -- Relationships page ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTableSheet3, CTablePage)
    ON_CBN_SELCHANGE(IDC_ED_FK_LIST, OnSelChange)
    ON_CBN_SELCHANGE(IDC_ED_FK_PKTABLE, OnPKTableChange)
    ON_BN_CLICKED(IDC_ED_NEW, OnNew)
    ON_BN_CLICKED(IDC_ED_DELETE, OnDelete)
END_MESSAGE_MAP()

CTableSheet3::CTableSheet3() : CTablePage(IDD_ED_RELATIONS_PAGE) {}
CTableSheet3::~CTableSheet3() = default;

void CTableSheet3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_FK_TABLE, m_strTableName);
    DDX_Text(pDX, IDC_ED_FK_NAME, m_strName);
}

BOOL CTableSheet3::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_strTableName = TableDef().m_strName;
    ShapeDropListGrid(m_Grid, this, IDC_ED_FK_GRID, kGridRows, LoadResString(IDS_ED_PK_COLUMN),
                      LoadResString(IDS_ED_FK_COLUMN), 10);
    static const char* const kActions[] = {"NO ACTION", "RESTRICT", "CASCADE", "SET NULL"};
    for (const char* a : kActions) {
        Combo(this, IDC_ED_FK_ONUPDATE)->AddString(a);
        Combo(this, IDC_ED_FK_ONDELETE)->AddString(a);
    }
    Combo(this, IDC_ED_FK_ONUPDATE)->SetCurSel(0);
    Combo(this, IDC_ED_FK_ONDELETE)->SetCurSel(0);
    Combo(this, IDC_ED_FK_MATCH)->AddString("Full");
    Combo(this, IDC_ED_FK_MATCH)->AddString("Partial");
    Combo(this, IDC_ED_FK_MATCH)->SetCurSel(0);

    auto pk = Combo(this, IDC_ED_FK_PKTABLE);
    if (CSQLDB* db = Connection()) {
        CDBDatabase database;
        db->GetDatabaseInfo(database, TableDef().m_strDatabase, DBDATABASE_FILL_TABLES);
        for (int i = 0; i < database.GetTableCount(); ++i)
            if (!(database.m_pTables[i].Flags & DBTABLE_SYSTEM))
                pk->AddString(database.m_pTables[i].Name);
    }
    auto fk = Combo(this, IDC_ED_FK_FKTABLE);
    fk->AddString(m_strTableName);
    fk->SetCurSel(0);

    CDBTableDef def;
    PrepareDef(def);
    CStringArray columns;
    columns.Add(" ");
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_COLUMNS))
        for (int i = 0; i < def.GetFieldCount(); ++i)
            columns.Add(def.m_pFields[i].Name);
    SetColumnChoices(m_Grid, 1, columns, TRUE);
    CStringArray blank;
    blank.Add(" ");
    SetColumnChoices(m_Grid, 0, blank, TRUE);
    UpdateData(FALSE);
    EnableDetails(FALSE);
    m_bPending = FALSE;
    ReloadList();
    return TRUE;
}

void CTableSheet3::EnableDetails(BOOL bEdit)
{
    Enable(this, IDC_ED_FK_NAME, bEdit);
    Enable(this, IDC_ED_FK_PKTABLE, bEdit);
    Enable(this, IDC_ED_FK_MATCH, bEdit);
    Enable(this, IDC_ED_FK_ONUPDATE, bEdit);
    Enable(this, IDC_ED_FK_ONDELETE, bEdit);
}

void CTableSheet3::ClearGrid() { ClearGridTexts(m_Grid); }

void CTableSheet3::ReloadList()
{
    auto list = Combo(this, IDC_ED_FK_LIST);
    list->ResetContent();
    CDBTableDef def;
    PrepareDef(def);
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_FOREIGN_KEYS))
        for (int i = 0; i < def.GetFKeyCount(); ++i)
            list->AddString(def.m_pFKeys[i].Name);
    const int count = list->GetCount();
    list->SetCurSel(count > 0 ? 0 : -1);
    list->EnableWindow(count > 0);
    Enable(this, IDC_ED_DELETE, count > 0);
    ShowSelected();
}

void CTableSheet3::FillPKColumns(const CString& table)
{
    CStringArray columns;
    columns.Add(" ");
    CDBTableDef def;
    def.m_strDatabase = TableDef().m_strDatabase;
    def.m_strSchema = TableDef().m_strSchema;
    def.m_strName = table;
    if (!table.IsEmpty() && Connection() && Connection()->GetTable(def, DBTABLE_FILL_COLUMNS))
        for (int i = 0; i < def.GetFieldCount(); ++i)
            columns.Add(def.m_pFields[i].Name);
    SetColumnChoices(m_Grid, 0, columns, TRUE);
}

void CTableSheet3::ShowSelected()
{
    auto list = Combo(this, IDC_ED_FK_LIST);
    if (list->GetCurSel() < 0 || !Connection())
        return;
    ClearGrid();
    Enable(this, IDC_ED_DELETE, TRUE);
    CDBRelationDef relation;
    relation.m_strDatabase = TableDef().m_strDatabase;
    relation.m_strSchema = TableDef().m_strSchema;
    relation.m_strFKTable = m_strTableName;
    relation.m_strName = SelectedText(*list);
    if (!Connection()->GetForeignKey(relation))
        return;
    for (int i = 0; i < relation.GetFieldCount() && i < kGridRows; ++i) {
        m_Grid.PutText(0, i, relation.m_pFields[i].PKColumn);
        m_Grid.PutText(1, i, relation.m_pFields[i].FKColumn);
    }
    m_Grid.RepaintAll();
    CString pkSchema, pkName;
    SplitQualifiedName(relation.m_strPKTable, pkSchema, pkName);
    auto pk = Combo(this, IDC_ED_FK_PKTABLE);
    if (SelectExact(*pk, relation.m_strPKTable) < 0)
        SelectExact(*pk, pkName);
    m_strName = relation.m_strName;
    Combo(this, IDC_ED_FK_ONDELETE)->SetCurSel(relation.m_nDeleteAction);
    Combo(this, IDC_ED_FK_ONUPDATE)->SetCurSel(relation.m_nUpdateAction);
    UpdateData(FALSE);
}

void CTableSheet3::OnSelChange() { ShowSelected(); }

void CTableSheet3::OnPKTableChange() { FillPKColumns(SelectedText(*Combo(this, IDC_ED_FK_PKTABLE))); }

void CTableSheet3::OnNew()
{
    EnableDetails(TRUE);
    Enable(this, IDC_ED_NEW, FALSE);
    Enable(this, IDC_ED_DELETE, FALSE);
    Combo(this, IDC_ED_FK_LIST)->EnableWindow(FALSE);
    Combo(this, IDC_ED_FK_LIST)->SetCurSel(-1);
    Combo(this, IDC_ED_FK_MATCH)->SetCurSel(0);
    m_strName = Numbered("FK_%s_%d", m_strTableName, 1);
    m_bPending = TRUE;
    ClearGrid();
    FillPKColumns(SelectedText(*Combo(this, IDC_ED_FK_PKTABLE)));
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CTableSheet3::OnDelete()
{
    auto list = Combo(this, IDC_ED_FK_LIST);
    if (list->GetCurSel() < 0 || !Connection())
        return;
    CDBRelationDef relation;
    relation.m_strDatabase = TableDef().m_strDatabase;
    relation.m_strSchema = TableDef().m_strSchema;
    relation.m_strFKTable = m_strTableName;
    relation.m_strName = SelectedText(*list);
    if (!Connection()->DropForeignKey(relation)) {
        ShowError(Connection()->GetErrorMessage());
        LogSQL(relation.m_strSQL);
        return;
    }
    LogSQL(relation.m_strSQL);
    ReloadList();
    if (Combo(this, IDC_ED_FK_LIST)->GetCount() == 0)
        ClearGrid();
}

BOOL CTableSheet3::OnApply()
{
    if (!m_bPending || !GetSafeHwnd())
        return CPropertyPage::OnApply();
    UpdateData(TRUE);
    const CString pkTable = SelectedText(*Combo(this, IDC_ED_FK_PKTABLE));
    if (pkTable.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_PK_TABLE), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (pkTable == m_strTableName) {
        AfxMessageBox(LoadResString(IDS_ED_PK_FK_SAME), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_strName.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_CONSTRAINT), MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDBRelationDef relation;
    relation.m_strDatabase = TableDef().m_strDatabase;
    relation.m_strSchema = TableDef().m_strSchema;
    relation.m_strFKTable = m_strTableName;
    relation.m_strName = m_strName;
    relation.m_strPKTable = pkTable;
    relation.m_nDeleteAction = Combo(this, IDC_ED_FK_ONDELETE)->GetCurSel();
    relation.m_nUpdateAction = Combo(this, IDC_ED_FK_ONUPDATE)->GetCurSel();
    relation.m_nMatchType = SelectedText(*Combo(this, IDC_ED_FK_MATCH)) == "Partial" ? 2 : 1;
    CStringArray pks, fks;
    for (int row = 0; row < m_Grid.GetRowCount(); ++row) {
        const CString p = CellString(m_Grid, 0, row), f = CellString(m_Grid, 1, row);
        if (p.IsEmpty() && f.IsEmpty())
            continue;
        if (p.IsEmpty() || f.IsEmpty()) {
            AfxMessageBox(LoadResString(IDS_ED_COLUMN_COUNT), MB_ICONEXCLAMATION);
            return FALSE;
        }
        pks.Add(p);
        fks.Add(f);
    }
    if (pks.GetSize() == 0) {
        AfxMessageBox(LoadResString(IDS_ED_FK_NEEDS_COLUMNS), MB_ICONEXCLAMATION);
        return FALSE;
    }
    relation.SetFields(static_cast<short>(pks.GetSize()));
    for (int i = 0; i < pks.GetSize(); ++i) {
        relation.m_pFields[i].Order = i;
        relation.m_pFields[i].PKColumn = pks[i];
        relation.m_pFields[i].FKColumn = fks[i];
    }
    if (!Connection() || !Connection()->CreateForeignKey(relation)) {
        if (Connection())
            ShowError(Connection()->GetErrorMessage());
        LogSQL(relation.m_strSQL);
        return FALSE;
    }
    LogSQL(relation.m_strSQL);
    m_bPending = FALSE;
    ReloadList();
    Enable(this, IDC_ED_NEW, TRUE);
    Combo(this, IDC_ED_FK_LIST)->EnableWindow(TRUE);
    Enable(this, IDC_ED_DELETE, FALSE);
    EnableDetails(FALSE);
    return CPropertyPage::OnApply();
}

// -- Check constraints page ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTableSheet4, CTablePage)
    ON_CBN_SELCHANGE(IDC_ED_CK_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_ED_NEW, OnNew)
    ON_BN_CLICKED(IDC_ED_DELETE, OnDelete)
END_MESSAGE_MAP()

CTableSheet4::CTableSheet4() : CTablePage(IDD_ED_CHECKS_PAGE) {}

void CTableSheet4::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_CK_TABLE, m_strTableName);
    DDX_CBIndex(pDX, IDC_ED_CK_LIST, m_nSelected);
    DDX_Text(pDX, IDC_ED_CK_NAME, m_strName);
    DDX_Text(pDX, IDC_ED_CK_EXPRESSION, m_strExpression);
}

BOOL CTableSheet4::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_strTableName = TableDef().m_strName;
    UpdateData(FALSE);
    ReloadList();
    Enable(this, IDC_ED_NEW, TRUE);
    Enable(this, IDC_ED_CK_NAME, FALSE);
    Enable(this, IDC_ED_CK_EXPRESSION, FALSE);
    m_bPending = FALSE;
    return TRUE;
}

void CTableSheet4::ReloadList()
{
    UpdateData(TRUE);
    auto list = Combo(this, IDC_ED_CK_LIST);
    list->ResetContent();
    CDBTableDef def;
    PrepareDef(def);
    def.m_strName = m_strTableName;
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_CHECKS))
        for (int i = 0; i < def.GetCheckCount(); ++i)
            list->AddString(def.m_pChecks[i].Name);
    const int count = list->GetCount();
    list->EnableWindow(count > 0);
    if (count > 0) {
        list->SetCurSel(0);
        m_nSelected = 0;
        ShowSelected();
        Enable(this, IDC_ED_DELETE, TRUE);
    } else {
        m_nSelected = -1;
        Enable(this, IDC_ED_DELETE, FALSE);
    }
}

void CTableSheet4::ShowSelected()
{
    UpdateData(TRUE);
    auto list = Combo(this, IDC_ED_CK_LIST);
    if (list->GetCurSel() < 0)
        return;
    const CString name = SelectedText(*list);
    CDBTableDef def;
    PrepareDef(def);
    def.m_strName = m_strTableName;
    if (Connection() && Connection()->GetTable(def, DBTABLE_FILL_CHECKS))
        for (int i = 0; i < def.GetCheckCount(); ++i)
            if (def.m_pChecks[i].Name == name) {
                m_strName = name;
                m_strExpression = def.m_pChecks[i].Expression;
            }
    UpdateData(FALSE);
    Enable(this, IDC_ED_DELETE, TRUE);
}

void CTableSheet4::OnSelChange() { ShowSelected(); }

void CTableSheet4::OnNew()
{
    UpdateData(TRUE);
    Enable(this, IDC_ED_NEW, FALSE);
    Enable(this, IDC_ED_DELETE, FALSE);
    Enable(this, IDC_ED_CK_NAME, TRUE);
    Enable(this, IDC_ED_CK_EXPRESSION, TRUE);
    Combo(this, IDC_ED_CK_LIST)->EnableWindow(FALSE);
    m_strName = Numbered("CK_%s_%d", m_strTableName, 1);
    m_bPending = TRUE;
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CTableSheet4::OnDelete()
{
    UpdateData(TRUE);
    auto list = Combo(this, IDC_ED_CK_LIST);
    if (list->GetCurSel() < 0 || !Connection())
        return;
    DBTableCheckInfo check;
    check.Database = TableDef().m_strDatabase;
    check.Schema = TableDef().m_strSchema;  // the table's own schema
    check.Table = m_strTableName;
    check.Name = SelectedText(*list);
    if (!Connection()->DropCheckConstraint(check)) {
        ShowError(Connection()->GetErrorMessage());
        LogSQL(check.SQL);
        return;
    }
    LogSQL(check.SQL);
    ReloadList();
}

BOOL CTableSheet4::OnApply()
{
    if (!m_bPending || !GetSafeHwnd())
        return CPropertyPage::OnApply();
    UpdateData(TRUE);
    DBTableCheckInfo check;
    check.Database = TableDef().m_strDatabase;
    check.Schema = TableDef().m_strSchema;
    check.Table = m_strTableName;
    check.Name = m_strName;
    check.Expression = m_strExpression;
    if (!Connection() || !Connection()->CreateCheckConstraint(check)) {
        if (Connection())
            ShowError(Connection()->GetErrorMessage());
        LogSQL(check.SQL);
        return FALSE;
    }
    LogSQL(check.SQL);
    m_bPending = FALSE;
    ReloadList();
    Enable(this, IDC_ED_NEW, TRUE);
    Enable(this, IDC_ED_CK_NAME, FALSE);
    Enable(this, IDC_ED_CK_EXPRESSION, FALSE);
    Combo(this, IDC_ED_CK_LIST)->EnableWindow(Combo(this, IDC_ED_CK_LIST)->GetCount() > 0);
    return CPropertyPage::OnApply();
}

// -- Triggers page ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTableSheet5, CTablePage)
    ON_CBN_SELCHANGE(IDC_ED_TG_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_ED_NEW, OnNew)
    ON_BN_CLICKED(IDC_ED_DELETE, OnDelete)
END_MESSAGE_MAP()

CTableSheet5::CTableSheet5() : CTablePage(IDD_ED_TRIGGERS_PAGE) {}

void CTableSheet5::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_TG_TABLE, m_strTableName);
    DDX_CBIndex(pDX, IDC_ED_TG_LIST, m_nSelected);
    DDX_CBIndex(pDX, IDC_ED_TG_FUNCTION, m_nFunction);
    DDX_CBIndex(pDX, IDC_ED_TG_TIME, m_nActionTime);
    DDX_Text(pDX, IDC_ED_TG_NAME, m_strName);
    DDX_Text(pDX, IDC_ED_TG_PARAMETERS, m_strParameters);
    DDX_Text(pDX, IDC_ED_TG_BODY, m_strBody);
    DDX_Check(pDX, IDC_ED_TG_INSERT, m_bInsert);
    DDX_Check(pDX, IDC_ED_TG_UPDATE, m_bUpdate);
    DDX_Check(pDX, IDC_ED_TG_DELETE, m_bDelete);
}

// PostgreSQL's triggers always execute a function, whatever its driver's
// capability word says.
BOOL CTableSheet5::CallsFunctions() const
{
    return EngineFeature(Connection(), DBFEAT_TRIGGER_PROCEDURES)
           || (Connection() && Connection()->GetServerType() == DBENGINE_POSTGRESQL);
}

BOOL CTableSheet5::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto time = Combo(this, IDC_ED_TG_TIME);
    time->AddString("");
    time->AddString("After");
    time->AddString("Before");
    m_bPending = FALSE;
    m_strTableName = TableDef().m_strName;
    UpdateData(FALSE);
    Reload();
    auto list = Combo(this, IDC_ED_TG_LIST);
    if (list->GetCount() > 0) {
        list->SetCurSel(0);
        ShowSelected();
    }
    return TRUE;
}

void CTableSheet5::LockDetails(BOOL bEditing)
{
    auto list = Combo(this, IDC_ED_TG_LIST);
    list->EnableWindow(!bEditing && list->GetCount() > 0);
    Enable(this, IDC_ED_TG_NAME, bEditing);
    Enable(this, IDC_ED_TG_TIME, bEditing);
    Enable(this, IDC_ED_TG_INSERT, bEditing);
    Enable(this, IDC_ED_TG_UPDATE, bEditing);
    Enable(this, IDC_ED_TG_DELETE, bEditing);
    const BOOL functions = CallsFunctions();
    Enable(this, IDC_ED_TG_FUNCTION, functions && bEditing);
    Enable(this, IDC_ED_TG_PARAMETERS, functions && bEditing);
    Enable(this, IDC_ED_TG_BODY, !functions && bEditing);
    Enable(this, IDC_ED_NEW, !bEditing);
    Enable(this, IDC_ED_DELETE, list->GetCurSel() >= 0 && !m_bPending);
}

void CTableSheet5::Reload()
{
    auto list = Combo(this, IDC_ED_TG_LIST);
    list->ResetContent();
    m_Triggers.ResetTriggers();
    PrepareDef(m_Triggers);
    m_Triggers.m_strName = m_strTableName;
    if (Connection() && Connection()->GetTable(m_Triggers, DBTABLE_FILL_TRIGGERS))
        for (int i = 0; i < m_Triggers.GetTriggerCount(); ++i)
            list->AddString(m_Triggers.m_pTriggers[i].Name);
    auto functions = Combo(this, IDC_ED_TG_FUNCTION);
    functions->ResetContent();
    if (CallsFunctions() && Connection()) {
        CDBDatabase database;
        if (Connection()->GetDatabaseInfo(database, TableDef().m_strDatabase, DBDATABASE_FILL_FUNCTIONS))
            for (int i = 0; i < database.GetFunctionsCount(); ++i)
                functions->AddString(database.m_pFunctions[i].Name);
    }
    LockDetails(FALSE);
}

void CTableSheet5::ShowSelected()
{
    UpdateData(TRUE);
    const int at = Combo(this, IDC_ED_TG_LIST)->GetCurSel();
    if (at < 0 || at >= m_Triggers.GetTriggerCount())
        return;
    const DBTableTriggerInfo& t = m_Triggers.m_pTriggers[at];
    m_strParameters = t.Arguments;
    m_bInsert = (t.Flags & DBTRIGGER_INSERT) ? TRUE : FALSE;
    m_bUpdate = (t.Flags & DBTRIGGER_UPDATE) ? TRUE : FALSE;
    m_bDelete = (t.Flags & DBTRIGGER_DELETE) ? TRUE : FALSE;
    m_strName = t.Name;
    m_nActionTime = (t.Flags & DBTRIGGER_BEFORE) ? 2 : ((t.Flags & DBTRIGGER_AFTER) ? 1 : 0);
    auto functions = Combo(this, IDC_ED_TG_FUNCTION);
    if (CallsFunctions()) {
        m_strFunction = t.Function;
        m_strBody.Empty();
        m_nFunction = FindExact(*functions, t.Function);
    } else {
        m_strBody = t.Function;
        m_strFunction.Empty();
        m_nFunction = -1;
    }
    UpdateData(FALSE);
    LockDetails(FALSE);
}

void CTableSheet5::OnSelChange() { ShowSelected(); }

void CTableSheet5::OnNew()
{
    m_bPending = TRUE;
    LockDetails(TRUE);
    m_strName = Numbered("TG_%s_%02d", m_strTableName, m_Triggers.GetTriggerCount() + 1);
    m_nActionTime = 0;
    m_bInsert = TRUE;
    m_bUpdate = TRUE;
    m_bDelete = FALSE;
    m_nFunction = -1;
    m_strFunction.Empty();
    m_strParameters.Empty();
    m_strBody.Empty();
    UpdateData(FALSE);
}

void CTableSheet5::OnDelete()
{
    UpdateData(TRUE);
    if (m_strName.IsEmpty() || !Connection())
        return;
    DBTableTriggerInfo trigger;
    trigger.Database = TableDef().m_strDatabase;
    trigger.Schema = TableDef().m_strSchema;  // the table's own schema
    trigger.Table = m_strTableName;
    trigger.Name = m_strName;
    if (!Connection()->DropTrigger(trigger)) {
        ShowError(Connection()->GetErrorMessage());
        LogSQL(trigger.SQL);
        return;
    }
    LogSQL(trigger.SQL);
    Reload();
    auto list = Combo(this, IDC_ED_TG_LIST);
    if (list->GetCount() > 0)
        list->SetCurSel(0);
    ShowSelected();
}

BOOL CTableSheet5::OnApply()
{
    if (!m_bPending || !GetSafeHwnd())
        return CPropertyPage::OnApply();
    UpdateData(TRUE);
    if (!m_bInsert && !m_bUpdate && !m_bDelete) {
        AfxMessageBox(LoadResString(IDS_ED_NEED_EVENT), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_strName.IsEmpty()) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_TRIGGER), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_nActionTime < 0) {
        AfxMessageBox(LoadResString(IDS_ED_INVALID_ACTION), MB_ICONEXCLAMATION);
        return FALSE;
    }
    const BOOL functions = CallsFunctions();
    if (functions && m_nFunction < 0) {
        AfxMessageBox(LoadResString(IDS_ED_SELECT_FUNCTION), MB_ICONEXCLAMATION);
        return FALSE;
    }
    DBTableTriggerInfo trigger;
    trigger.Database = TableDef().m_strDatabase;
    trigger.Schema = TableDef().m_strSchema;
    trigger.Table = m_strTableName;
    trigger.Name = m_strName;
    int flags = functions ? DBTRIGGER_RESERVED_20 : 0;
    if (m_bDelete)
        flags |= DBTRIGGER_DELETE;
    if (m_bUpdate)
        flags |= DBTRIGGER_UPDATE;
    if (m_bInsert)
        flags |= DBTRIGGER_INSERT;
    if (m_nActionTime == 1)
        flags |= DBTRIGGER_AFTER;
    else if (m_nActionTime == 2)
        flags |= DBTRIGGER_BEFORE;
    trigger.Flags = flags;
    if (functions) {
        auto list = Combo(this, IDC_ED_TG_FUNCTION);
        list->GetLBText(m_nFunction, trigger.Function);
        trigger.Arguments = m_strParameters;
    } else {
        trigger.Function = m_strBody;
    }
    if (!Connection() || !Connection()->CreateTrigger(trigger)) {
        if (Connection())
            ShowError(Connection()->GetErrorMessage());
        LogSQL(trigger.SQL);
        return FALSE;
    }
    LogSQL(trigger.SQL);
    LockDetails(FALSE);
    m_bPending = FALSE;
    Reload();
    return CPropertyPage::OnApply();
}
