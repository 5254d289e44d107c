// The type, sequence and schema dialogs.
#include "editors/SchemaObjectDialogs.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

BOOL FillNamespaceList(CSQLDB* pConnection, CComboBox& list)
{
    list.ResetContent();
    if (!EngineHas(pConnection, DBCAP_SCHEMAS)) {
        list.EnableWindow(FALSE);
        return TRUE;
    }
    CDBDatabase db;
    if (!pConnection->GetDatabaseInfo(db, pConnection->GetActiveDatabase(), DBDATABASE_FILL_SCHEMAS))
        return FALSE;
    CString current;
    for (int i = 0; i < db.GetSchemaCount(); ++i) {
        const DBSchemaInfo& s = db.m_pSchemas[i];
        if (s.Flags & (DBSCHEMA_USER | DBSCHEMA_PUBLIC))
            list.AddString(s.Name);
        if (s.Flags & DBSCHEMA_DEFAULT)
            current = s.Name;
    }
    SelectExact(list, current);
    return TRUE;
}

// -- type ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTypeDefinitionDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_ED_TY_VARIABLE, OnVariable)
    ON_BN_CLICKED(IDC_ED_TY_APPLY, OnApply)
    ON_UPDATE_COMMAND_UI(IDC_ED_TY_APPLY, OnUpdateApply)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTypeDefinitionDlg::CTypeDefinitionDlg(CWnd* pParent) : CDialog(IDD_ED_TYPE, pParent) {}

void CTypeDefinitionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_TY_NAME, m_strName);
    DDX_CBString(pDX, IDC_ED_TY_NAMESPACE, m_strNamespace);
    DDX_Text(pDX, IDC_ED_TY_DEFAULT, m_strDefault);
    DDX_Text(pDX, IDC_ED_TY_LENGTH, m_nInternalLength);
    DDX_Check(pDX, IDC_ED_TY_VARIABLE, m_bVariable);
    DDX_CBIndex(pDX, IDC_ED_TY_INPUT, m_nInput);
    DDX_CBIndex(pDX, IDC_ED_TY_OUTPUT, m_nOutput);
}

BOOL CTypeDefinitionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    if (m_pConnection) {
        CDBDatabase db;
        if (m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(),
                                           DBDATABASE_FILL_FUNCTIONS | DBDATABASE_FILL_SCHEMAS
                                               | DBDATABASE_FILL_ALL_FUNCTIONS))
            for (int i = 0; i < db.GetFunctionsCount(); ++i) {
                Combo(this, IDC_ED_TY_INPUT)->AddString(db.m_pFunctions[i].Name);
                Combo(this, IDC_ED_TY_OUTPUT)->AddString(db.m_pFunctions[i].Name);
            }
    }
    FillNamespaceList(m_pConnection, *Combo(this, IDC_ED_TY_NAMESPACE));
    m_strNamespace = SelectedText(*Combo(this, IDC_ED_TY_NAMESPACE));
    GetDlgItem(IDC_ED_TY_NAME)->SetFocus();
    return FALSE;
}

void CTypeDefinitionDlg::OnVariable()
{
    UpdateData(TRUE);
    Enable(this, IDC_ED_TY_LENGTH, !m_bVariable);
}

BOOL CTypeDefinitionDlg::CanApply()
{
    CString name;
    GetDlgItemText(IDC_ED_TY_NAME, name);
    const BOOL variable = IsDlgButtonChecked(IDC_ED_TY_VARIABLE);
    const int length = static_cast<int>(GetDlgItemInt(IDC_ED_TY_LENGTH, nullptr, TRUE));
    return !name.IsEmpty() && (variable || length != 0) && Combo(this, IDC_ED_TY_INPUT)->GetCurSel() >= 0
           && Combo(this, IDC_ED_TY_OUTPUT)->GetCurSel() >= 0;
}

void CTypeDefinitionDlg::OnUpdateApply(CCmdUI* pCmdUI) { pCmdUI->Enable(CanApply()); }

LRESULT CTypeDefinitionDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

BOOL CTypeDefinitionDlg::Apply()
{
    if (!UpdateData(TRUE) || !m_pConnection)
        return FALSE;
    DBTypeInfo type;
    type.Database = m_pConnection->GetActiveDatabase();
    type.Schema = m_strNamespace;
    type.Name = m_strName;
    type.Default = m_strDefault;
    Combo(this, IDC_ED_TY_INPUT)->GetLBText(m_nInput, type.InputFunction);
    Combo(this, IDC_ED_TY_OUTPUT)->GetLBText(m_nOutput, type.OutputFunction);
    type.InternalLength = m_bVariable ? -1 : m_nInternalLength;
    const BOOL ok = m_pConnection->CreateType(type);
    if (!ok) {
        AfxMessageBox("Error creating TYPE. Server Error:\n\n" + m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
    } else {
        m_strName.Empty();
        m_strDefault.Empty();
        m_nInternalLength = 0;
        UpdateData(FALSE);
        GetDlgItem(IDC_ED_TY_NAME)->SetFocus();
    }
    WriteServerSQL(type.SQL);
    return ok;
}

void CTypeDefinitionDlg::OnApply() { Apply(); }

HBRUSH CTypeDefinitionDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

// -- sequence -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSequenceEditorDlg, CDialog)
    ON_WM_PAINT()
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateApply)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSequenceEditorDlg::CSequenceEditorDlg(CSQLDB* pConnection, CWnd* pParent)
    : CDialog(IDD_ED_SEQUENCE, pParent), m_pConnection(pConnection)
{
}

void CSequenceEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_SQ_NAME, m_strName);
    DDX_CBString(pDX, IDC_ED_SQ_NAMESPACE, m_strNamespace);
    DDX_Text(pDX, IDC_ED_SQ_MIN, m_nMinimum);
    DDV_MinMaxInt(pDX, m_nMinimum, 1, 2147483647);
    DDX_Text(pDX, IDC_ED_SQ_MAX, m_nMaximum);
    DDV_MinMaxInt(pDX, m_nMaximum, 1, 2147483647);
    DDX_Text(pDX, IDC_ED_SQ_START, m_nStart);
    DDV_MinMaxInt(pDX, m_nStart, 1, 2147483647);
    DDX_Text(pDX, IDC_ED_SQ_INCREMENT, m_nIncrement);
    DDV_MinMaxInt(pDX, m_nIncrement, 1, 2147483647);
    DDX_Text(pDX, IDC_ED_SQ_CACHE, m_nCache);
    DDV_MinMaxInt(pDX, m_nCache, 1, 2147483647);
    DDX_Check(pDX, IDC_ED_SQ_CYCLE, m_bCycle);
}

BOOL CSequenceEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    auto list = Combo(this, IDC_ED_SQ_NAMESPACE);
    FillNamespaceList(m_pConnection, *list);
    list->EnableWindow(EngineHas(m_pConnection, DBCAP_SCHEMAS));
    return TRUE;
}

BOOL CSequenceEditorDlg::CanApply()
{
    CString name;
    GetDlgItemText(IDC_ED_SQ_NAME, name);
    BOOL okMin = FALSE, okMax = FALSE;
    const int minimum = static_cast<int>(GetDlgItemInt(IDC_ED_SQ_MIN, &okMin, TRUE));
    const int maximum = static_cast<int>(GetDlgItemInt(IDC_ED_SQ_MAX, &okMax, TRUE));
    const BOOL schemas = EngineHas(m_pConnection, DBCAP_SCHEMAS);
    return !name.IsEmpty() && minimum <= maximum && (!schemas || Combo(this, IDC_ED_SQ_NAMESPACE)->GetCurSel() >= 0);
}

void CSequenceEditorDlg::OnUpdateApply(CCmdUI* pCmdUI) { pCmdUI->Enable(CanApply()); }

LRESULT CSequenceEditorDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSequenceEditorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nMinimum > m_nMaximum) {
        AfxMessageBox("Invalid Value", MB_ICONEXCLAMATION);
        return;
    }
    if (m_strName.IsEmpty()) {
        AfxMessageBox("Invalid Sequence Name.", MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

HBRUSH CSequenceEditorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

// -- schema -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewSchemaDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CNewSchemaDlg::CNewSchemaDlg(CSQLDB* pConnection, CWnd* pParent)
    : CDialog(IDD_ED_SCHEMA, pParent), m_pConnection(pConnection)
{
}

void CNewSchemaDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_SC_NAME, m_strName);
    DDX_CBString(pDX, IDC_ED_SC_OWNER, m_strOwner);
}

BOOL CNewSchemaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    auto owners = Combo(this, IDC_ED_SC_OWNER);
    if (m_pConnection) {
        CDBServer server;
        if (m_pConnection->GetServerInfo(server, DBSERVER_FILL_USERS))
            for (UINT i = 0; i < server.GetUserCount(); ++i)
                owners->AddString(server.m_pUsers[i].Name);
        SelectExact(*owners, LoginUserName(m_pConnection));
    }
    return TRUE;
}

HBRUSH CNewSchemaDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

void CTypeDefinitionDlg::OnPaint() { PaintPanel(this, 41); }

void CSequenceEditorDlg::OnPaint() { PaintPanel(this, 41); }

void CNewSchemaDlg::OnPaint() { PaintPanel(this, 41); }
