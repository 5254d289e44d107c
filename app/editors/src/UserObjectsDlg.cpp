// The User Defined Objects dialog: one tab per kind of programmable object
// the engine has, a grid of the objects, New through the kind's dialog and
// Delete of the current row.
#include "editors/UserObjectsDlg.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"
#include "editors/FunctionEditorDlg.h"
#include "editors/SchemaObjectDialogs.h"
#include "grid/LatticeCell.h"

using namespace editors;

namespace {

struct TabSpec {
    DWORD bit;
    const char* caption;
    int image;
    int kind;
};

const TabSpec kTabs[] = {
    {DBCAP_FUNCTIONS, "Functions", 27, UOK_FUNCTIONS},
    {DBCAP_TYPES, "User Types", 10, UOK_TYPES},
    {DBCAP_SEQUENCES, "Sequences", 26, UOK_SEQUENCES},
    {DBCAP_SCHEMAS, "Schemas", 22, UOK_SCHEMAS},
    {DBCAP_DOMAINS, "Domains", 23, UOK_DOMAINS},
    {DBCAP_OPERATORS, "Operators", 24, UOK_OPERATORS},
    {DBCAP_AGGREGATES, "Aggregates", 25, UOK_AGGREGATES},
};

const char* CaptionOfKind(int kind)
{
    for (const TabSpec& t : kTabs)
        if (t.kind == kind)
            return t.caption;
    return "";
}

CString Int(long long n)
{
    CString s;
    s.Format("%lld", n);
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUserObjectsDlg, CDialog)
    ON_WM_PAINT()
    ON_NOTIFY(TCN_SELCHANGE, IDC_ED_UO_TABS, OnTabChange)
    ON_BN_CLICKED(IDC_ED_UO_NEW, OnNew)
    ON_BN_CLICKED(IDC_ED_UO_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_ED_UO_HELP, OnHelp)
    ON_UPDATE_COMMAND_UI(IDC_ED_UO_DELETE, OnUpdateDelete)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CUserObjectsDlg::CUserObjectsDlg(CWnd* pParent) : CDialog(IDD_ED_USER_OBJECTS, pParent)
{
    for (int& k : m_TabKinds)
        k = -1;
}

CUserObjectsDlg::~CUserObjectsDlg() = default;

void CUserObjectsDlg::SetConnection(CSQLDB* pConnection, int nTabKind)
{
    m_pConnection = pConnection;
    m_nTabKind = nTabKind;
}

int CUserObjectsDlg::GetCurrentKind() const
{
    return m_nCurrentTab >= 0 && m_nCurrentTab < m_nTabs ? m_TabKinds[m_nCurrentTab] : -1;
}

BOOL CUserObjectsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_Tabs.SubclassDlgItem(IDC_ED_UO_TABS, this);
    if (m_Images.Create(IDB_ED_USER_OBJECTS, 16, 0, RGB(255, 0, 255)))
        m_Tabs.SetImageList(&m_Images);
    m_Grid.BindToDlgItem(this, IDC_ED_UO_GRID);
    m_Grid.SetSelectionMode(0);
    const int normal = m_Grid.RegisterFontEx(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    const int bold = m_Grid.RegisterFontEx(14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    m_nBoldFont = bold;
    CLatticeCell heading;
    m_Grid.GetHeadingDefaultCell(&heading);
    heading.SetAlignFlags(LCA_CENTER);
    heading.SetFontObject(m_Grid.FontAt(bold));
    m_Grid.SetHeadingDefaultCell(&heading);
    m_Grid.SetDefaultFontIndex(normal);

    DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr;
    const DWORD caps = engine ? engine->ObjectCaps : 0;
    m_nTabs = 0;
    for (const TabSpec& t : kTabs) {
        if (!HasCapability(caps, t.bit))
            continue;
        m_Tabs.InsertItem(m_nTabs, t.caption, t.image);
        m_TabKinds[m_nTabs++] = t.kind;
    }
    m_nCurrentTab = 0;
    for (int i = 0; i < m_nTabs; ++i)
        if (m_TabKinds[i] == m_nTabKind)
            m_nCurrentTab = i;
    ShowTab(m_nCurrentTab);
    return TRUE;
}

void CUserObjectsDlg::ShowTab(int nIndex)
{
    m_nCurrentTab = nIndex;
    m_Grid.SetColCount(0);
    m_Grid.SetRowCount(0);
    const int kind = GetCurrentKind();
    CString caption;
    caption.Format("User Defined Objects (%s)", CaptionOfKind(kind));
    SetWindowText(caption);
    switch (kind) {
    case UOK_FUNCTIONS: FillFunctions(); break;
    case UOK_TYPES: FillTypes(); break;
    case UOK_SEQUENCES: FillSequences(); break;
    case UOK_SCHEMAS: FillSchemas(); break;
    case UOK_DOMAINS: FillDomains(); break;
    default: break;
    }
    if (m_Tabs.GetSafeHwnd() && nIndex < m_nTabs)
        m_Tabs.SetCurSel(nIndex);
    m_Grid.RepaintAll();
}

void CUserObjectsDlg::SetHeadings(const UINT*, int) {}

namespace {

void Headings(CLatticeCtrl& grid, std::initializer_list<const char*> titles)
{
    grid.SetColCount(static_cast<int>(titles.size()));
    int col = 0;
    for (const char* t : titles)
        grid.PutText(col++, -1, t);
}

void Row(CLatticeCtrl& grid, int row, std::initializer_list<CString> values, std::initializer_list<WORD> aligns = {})
{
    int col = 0;
    auto align = aligns.begin();
    for (const CString& v : values) {
        grid.PutText(col, row, v);
        grid.PutAlignFlags(col, row, align != aligns.end() ? *align++ : LCA_LEFT);
        ++col;
    }
}

} // namespace

void CUserObjectsDlg::FillFunctions()
{
    Headings(m_Grid, {"Function Name", "Schema", "Argument Type", "Return Type", "Object File", "Link Symbol",
                      "Language"});
    CDBDatabase db;
    if (m_pConnection)
        m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_FUNCTIONS);
    m_Grid.SetRowCount(db.GetFunctionsCount());
    for (int i = 0; i < db.GetFunctionsCount(); ++i) {
        const DBFunctionInfo& f = db.m_pFunctions[i];
        Row(m_Grid, i, {f.Name, f.Schema, f.ArgTypes, f.ReturnType, f.ObjectFile, f.LinkSymbol, f.Language});
    }
    FinishGrid();
}

void CUserObjectsDlg::FillTypes()
{
    Headings(m_Grid, {"Type Name", "Internal Length", "Input Function", "Output Function", "Default"});
    CDBDatabase db;
    if (m_pConnection)
        m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_TYPES);
    m_Grid.SetRowCount(db.GetTypesCount());
    for (int i = 0; i < db.GetTypesCount(); ++i) {
        const DBTypeInfo& t = db.m_pTypes[i];
        Row(m_Grid, i,
            {t.Name, t.InternalLength == -1 ? CString("VARIABLE") : Int(t.InternalLength), t.InputFunction,
             t.OutputFunction, t.Default});
    }
    FinishGrid();
}

void CUserObjectsDlg::FillSequences()
{
    Headings(m_Grid, {"Sequence", "Schema", "MinValue", "MaxValue", "CurValue", "Increment", "Cache", "Cycle"});
    CDBDatabase db;
    if (!m_pConnection
        || !m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_SEQUENCES)) {
        if (m_pConnection)
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    m_Grid.SetRowCount(db.GetSequencesCount());
    for (int i = 0; i < db.GetSequencesCount(); ++i) {
        const DBSequenceInfo& s = db.m_pSequences[i];
        Row(m_Grid, i,
            {s.Name, s.Schema, Int(s.MinValue), Int(s.MaxValue), Int(s.LastValue), Int(s.Increment),
             Int(s.CacheSize), CString(s.Cycled ? "Yes" : "No")},
            {LCA_LEFT, LCA_LEFT, LCA_RIGHT, LCA_RIGHT, LCA_RIGHT, LCA_RIGHT, LCA_RIGHT, LCA_CENTER});
    }
    FinishGrid();
}

void CUserObjectsDlg::FillSchemas()
{
    Headings(m_Grid, {"Schema", "Owner"});
    CDBDatabase db;
    if (!m_pConnection
        || !m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_SCHEMAS)) {
        if (m_pConnection)
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    m_Grid.SetRowCount(db.GetSchemaCount());
    for (int i = 0; i < db.GetSchemaCount(); ++i)
        Row(m_Grid, i, {db.m_pSchemas[i].Name, db.m_pSchemas[i].Owner});
    FinishGrid();
}

void CUserObjectsDlg::FillDomains()
{
    Headings(m_Grid, {"Domain", "Schema", "Type", "Default"});
    CDBDatabase db;
    if (!m_pConnection
        || !m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_DOMAINS)) {
        if (m_pConnection)
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    m_Grid.SetRowCount(db.GetDomainCount());
    for (int i = 0; i < db.GetDomainCount(); ++i) {
        const DBDomainInfo& d = db.m_pDomains[i];
        Row(m_Grid, i, {d.Name, d.Schema, d.BaseType, d.Default});
    }
    FinishGrid();
}

void CUserObjectsDlg::FinishGrid()
{
    m_Grid.SetSideHeadingWidth(25);
    m_Grid.AddRow();
    m_Grid.BestFitColumns(0, m_Grid.GetColCount() - 1, m_Grid.GetRowCount(), 2);
    if (CDC* dc = GetDC()) {
        // Headings are measured in their own (bold) font.
        CFont* heading = m_nBoldFont >= 0 ? m_Grid.FontAt(m_nBoldFont) : nullptr;
        CFont* old = dc->SelectObject(heading ? heading : GetFont());
        for (int col = 0; col < m_Grid.GetColCount(); ++col) {
            LPCTSTR text = m_Grid.CellText(col, -1);
            const int width = dc->GetTextExtent(text ? text : "").cx + 10;
            if (m_Grid.GetColumnWidth(col) < width)
                m_Grid.SetColumnWidth(col, width);
        }
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    m_Grid.RepaintAll();
}

void CUserObjectsDlg::OnTabChange(NMHDR*, LRESULT* pResult)
{
    ShowTab(m_Tabs.GetCurSel());
    if (pResult)
        *pResult = 0;
}

BOOL CUserObjectsDlg::CurrentRowName(int& row)
{
    int col = 0;
    row = -1;
    if (m_Grid.FirstSelectedCell(&col, &row) != 0) {
        row = m_Grid.GetCurRow();
        if (row < 0)
            return FALSE;
    }
    return !CellString(m_Grid, 0, row).IsEmpty();
}

void CUserObjectsDlg::OnUpdateDelete(CCmdUI* pCmdUI)
{
    int row = 0;
    pCmdUI->Enable(CurrentRowName(row));
}

LRESULT CUserObjectsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CUserObjectsDlg::NewObject()
{
    if (!m_pConnection)
        return;
    const CString database = m_pConnection->GetActiveDatabase();
    switch (GetCurrentKind()) {
    case UOK_FUNCTIONS: {
        CFunctionEditorDlg dlg(this);
        dlg.SetConnection(m_pConnection);
        if (dlg.DoModal() != IDCANCEL)
            ShowTab(m_nCurrentTab);
        break;
    }
    case UOK_TYPES: {
        CTypeDefinitionDlg dlg(this);
        dlg.SetConnection(m_pConnection);
        if (dlg.DoModal() != IDCANCEL)
            ShowTab(m_nCurrentTab);
        break;
    }
    case UOK_SEQUENCES: {
        CSequenceEditorDlg dlg(m_pConnection, this);
        if (dlg.DoModal() != IDOK)
            break;
        DBSequenceInfo seq;
        seq.Database = database;
        seq.Schema = dlg.m_strNamespace;
        seq.Name = dlg.m_strName;
        seq.MinValue = dlg.m_nMinimum;
        seq.MaxValue = dlg.m_nMaximum;
        seq.StartValue = dlg.m_nStart;
        seq.Increment = dlg.m_nIncrement;
        seq.CacheSize = dlg.m_nCache;
        seq.Cycled = dlg.m_bCycle;
        if (m_pConnection->CreateSequence(seq))
            ShowTab(m_nCurrentTab);
        else
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        WriteServerSQL(seq.SQL);
        break;
    }
    case UOK_SCHEMAS: {
        CNewSchemaDlg dlg(m_pConnection, this);
        if (dlg.DoModal() != IDOK)
            break;
        DBSchemaInfo schema;
        schema.Database = database;
        schema.Name = dlg.m_strName;
        schema.Owner = dlg.m_strOwner;
        if (m_pConnection->CreateSchema(schema))
            ShowTab(m_nCurrentTab);
        else
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        WriteServerSQL(schema.SQL);
        break;
    }
    case UOK_DOMAINS: {
        DBDomainInfo domain;
        domain.Database = database;
        if (!AskNewDomain(this, m_pConnection, domain))
            break;
        if (m_pConnection->CreateDomain(domain))
            ShowTab(m_nCurrentTab);
        else
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        WriteServerSQL(domain.SQL);
        break;
    }
    default:
        break;
    }
}

void CUserObjectsDlg::DeleteObject()
{
    int row = 0;
    if (!m_pConnection || !CurrentRowName(row))
        return;
    const CString name = CellString(m_Grid, 0, row);
    const CString database = m_pConnection->GetActiveDatabase();
    auto ask = [&name](const char* format) {
        CString question;
        question.Format(format, static_cast<LPCTSTR>(name));
        return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    };
    auto done = [this](BOOL ok, const CString& sql, const CString& prefix) {
        WriteServerSQL(sql);
        if (ok)
            ShowTab(m_nCurrentTab);
        else
            AfxMessageBox(prefix + m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
    };
    switch (GetCurrentKind()) {
    case UOK_FUNCTIONS: {
        if (!ask("Are you sure you want to DROP FUNCTION '%s' ?"))
            return;
        DBFunctionInfo f;
        f.Database = database;
        f.Schema = CellString(m_Grid, 1, row);
        f.Name = name;
        f.ArgTypes = CellString(m_Grid, 2, row);
        const BOOL ok = m_pConnection->DropFunction(f);
        done(ok, f.SQL, "Error dropping function.\nServer Error:\n\n");
        break;
    }
    case UOK_TYPES: {
        if (!ask("Are you sure you want to DROP TYPE '%s' ?"))
            return;
        // The type's own schema: the list reads the active database's
        // types; a name without its schema would be looked up in the
        // search path.
        DBTypeInfo t;
        t.Database = database;
        CDBDatabase db;
        if (m_pConnection->GetDatabaseInfo(db, database, DBDATABASE_FILL_TYPES))
            for (int i = 0; i < db.GetTypesCount(); ++i)
                if (db.m_pTypes[i].Name == name)
                    t.Schema = db.m_pTypes[i].Schema;
        t.Name = name;
        const BOOL ok = m_pConnection->DropType(t);
        done(ok, t.SQL, "Error dropping TYPE. Server Error:\n\n");
        break;
    }
    case UOK_SEQUENCES: {
        if (!ask("Are you sure you want to drop sequence '%s'?"))
            return;
        DBSequenceInfo s;
        s.Database = database;
        s.Schema = CellString(m_Grid, 1, row);
        s.Name = name;
        const BOOL ok = m_pConnection->DropSequence(s);
        done(ok, s.SQL, "");
        break;
    }
    case UOK_SCHEMAS: {
        if (!ask("If the schema has objects in it the Schema will not be dropped.\nAre you sure you want to drop "
                 "Schema '%s' ?\n"))
            return;
        DBSchemaInfo s;
        s.Database = database;
        s.Name = name;
        const BOOL ok = m_pConnection->DropSchema(s);
        done(ok, s.SQL, "");
        break;
    }
    case UOK_DOMAINS: {
        if (!ask("Are you sure you want to drop Domain '%s' ?"))
            return;
        DBDomainInfo d;
        d.Database = database;
        d.Schema = CellString(m_Grid, 1, row);
        d.Name = name;
        const BOOL ok = m_pConnection->DropDomain(d);
        done(ok, d.SQL, "");
        break;
    }
    default:
        break;
    }
}

void CUserObjectsDlg::OnNew() { NewObject(); }
void CUserObjectsDlg::OnDelete() { DeleteObject(); }
void CUserObjectsDlg::OnHelp() { ShowHelp(this, "user_objects.htm"); }

HBRUSH CUserObjectsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

void CUserObjectsDlg::OnPaint() { PaintPanel(this, 41); }
