// The function editor: a body in the code editor, or an external object.
#include "editors/FunctionEditorDlg.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"
#include "editors/SchemaObjectDialogs.h"

using namespace editors;

namespace {

const char kStartSkeleton[] = "DECLARE\r\n\t myvar AS ALIAS FOR $1;\r\nBEGIN\r\n\r\n\tRETURN;\r\nEND;";
const char kTriggerSkeleton[] = "BEGIN\r\n\t--You Code Here\r\n\tRETURN NEW;\r\nEND;";

// The editor control's configuration messages.
constexpr UINT kEditorLanguage = 2624;
constexpr UINT kEditorShowText = 3359;
constexpr UINT kEditorReadOnly = 2864;

} // namespace

BEGIN_MESSAGE_MAP(CFunctionEditorDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_ED_FN_EXTERNAL, OnExternal)
    ON_BN_CLICKED(IDC_ED_APPLY, OnApply)
    ON_UPDATE_COMMAND_UI(IDC_ED_APPLY, OnUpdateApply)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CFunctionEditorDlg::CFunctionEditorDlg(CWnd* pParent) : CDialog(IDD_ED_FUNCTION, pParent) {}
CFunctionEditorDlg::~CFunctionEditorDlg() = default;

CString CFunctionEditorDlg::BuildSkeleton(const CString& argTypes)
{
    CString list = argTypes;
    list.Replace(",", "|");
    // Split at "|": pieces before each "|", and the remainder when not empty.
    CStringArray items;
    int start = 0;
    for (int at = list.Find('|'); at >= 0; at = list.Find('|', start)) {
        items.Add(list.Mid(start, at - start));
        start = at + 1;
    }
    if (!list.Mid(start).IsEmpty())
        items.Add(list.Mid(start));
    CString text = "DECLARE\r\n";
    for (int i = 1; i <= items.GetSize(); ++i) {
        CString line;
        line.Format("\tMYVAR%d AS ALIAS FOR $%d;\r\n", i, i);
        text += line;
    }
    text += "BEGIN\r\n\t--You Code Here\r\n\tRETURN;\r\nEND;";
    return text;
}

void CFunctionEditorDlg::SendEditor(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* editor = GetDlgItem(IDC_ED_FN_EDITOR))
        editor->SendMessage(message, wParam, lParam);
}

void CFunctionEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_FN_NAME, m_strName);
    DDX_CBString(pDX, IDC_ED_FN_NAMESPACE, m_strNamespace);
    DDX_Text(pDX, IDC_ED_FN_ARGS, m_strArgTypes);
    DDX_Text(pDX, IDC_ED_FN_RETURNS, m_strReturnType);
    DDX_Check(pDX, IDC_ED_FN_EXTERNAL, m_bExternal);
    DDX_Text(pDX, IDC_ED_FN_OBJECT, m_strObjectFile);
    DDX_Text(pDX, IDC_ED_FN_SYMBOL, m_strLinkSymbol);
    DDX_CBIndex(pDX, IDC_ED_FN_LANGUAGE, m_nLanguage);
    DDX_Text(pDX, IDC_ED_FN_EDITOR, m_strDefinition);
}

BOOL CFunctionEditorDlg::OnInitDialog()
{
    // The definition's placeholder becomes the code editor (a plain
    // multi-line edit where the editor library is not loaded).
    if (CWnd* place = GetDlgItem(IDC_ED_FN_EDITOR)) {
        CRect r;
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        place->DestroyWindow();
        HWND editor = ::CreateWindowEx(WS_EX_CLIENTEDGE, "CodeEdit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left,
                                       r.top, r.Width(), r.Height(), GetSafeHwnd(),
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_ED_FN_EDITOR)), nullptr,
                                       nullptr);
        if (!editor)
            ::CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, r.left,
                             r.top, r.Width(), r.Height(), GetSafeHwnd(),
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_ED_FN_EDITOR)), nullptr, nullptr);
    }
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    if (!m_pConnection) {
        SendEditor(5184, 2, 0);
        return TRUE;
    }
    auto languages = Combo(this, IDC_ED_FN_LANGUAGE);
    if (EngineHas(m_pConnection, DBCAP_LANGUAGES)) {
        CDBDatabase db;
        m_pConnection->GetDatabaseInfo(db, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_LANGUAGES);
        for (int i = 0; i < db.GetLanguagesCount(); ++i)
            languages->SetCurSel(languages->AddString(db.m_pLanguages[i].Name));
    } else {
        languages->EnableWindow(FALSE);
    }
    FillNamespaceList(m_pConnection, *Combo(this, IDC_ED_FN_NAMESPACE));
    m_nLanguage = languages->GetCurSel();
    m_strNamespace = SelectedText(*Combo(this, IDC_ED_FN_NAMESPACE));

    if (EngineFeature(m_pConnection, DBFEAT_EXTERNAL_FUNCTIONS)) {
        SendEditor(2634, 1, 0);
        SendEditor(kEditorLanguage, 0, reinterpret_cast<LPARAM>("SQL"));
        SendEditor(4994, 1, 0);
        SendEditor(4724, 0, 1);
        SendEditor(2844, 1, 0);
        SendEditor(2904, 0, 0);
        m_strDefinition = kStartSkeleton;
        SendEditor(kEditorShowText, 0, reinterpret_cast<LPARAM>(kStartSkeleton));
        SendEditor(4784, 1, 0);
        UpdateData(FALSE);
    } else {
        m_bExternal = 1;
        Enable(this, IDC_ED_FN_EXTERNAL, FALSE);
        Enable(this, IDC_ED_FN_OBJECT, TRUE);
        Enable(this, IDC_ED_FN_SYMBOL, TRUE);
        SendEditor(kEditorReadOnly, 1, 0);
        SendEditor(4784, 1, 0);
        UpdateData(FALSE);
    }
    SendEditor(5184, 2, 0);
    return TRUE;
}

void CFunctionEditorDlg::OnExternal()
{
    UpdateData(TRUE);
    if (m_bExternal) {
        Enable(this, IDC_ED_FN_OBJECT, TRUE);
        Enable(this, IDC_ED_FN_SYMBOL, TRUE);
        SendEditor(kEditorReadOnly, 1, 0);
        m_strDefinition.Empty();
    } else {
        Enable(this, IDC_ED_FN_OBJECT, FALSE);
        Enable(this, IDC_ED_FN_SYMBOL, FALSE);
        m_strObjectFile.Empty();
        m_strLinkSymbol.Empty();
        SendEditor(kEditorReadOnly, 0, 0);
        m_strDefinition = BuildSkeleton(m_strArgTypes);
    }
    UpdateData(FALSE);
}

BOOL CFunctionEditorDlg::CanApply()
{
    CString name, returns, object, definition;
    GetDlgItemText(IDC_ED_FN_NAME, name);
    GetDlgItemText(IDC_ED_FN_RETURNS, returns);
    GetDlgItemText(IDC_ED_FN_OBJECT, object);
    GetDlgItemText(IDC_ED_FN_EDITOR, definition);
    const BOOL external = IsDlgButtonChecked(IDC_ED_FN_EXTERNAL);
    return !name.IsEmpty() && !returns.IsEmpty() && (external ? !object.IsEmpty() : !definition.IsEmpty());
}

void CFunctionEditorDlg::OnUpdateApply(CCmdUI* pCmdUI) { pCmdUI->Enable(CanApply()); }

LRESULT CFunctionEditorDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CFunctionEditorDlg::FillFunctionInfo(DBFunctionInfo& info)
{
    info.Database = m_pConnection ? m_pConnection->GetActiveDatabase() : CString();
    info.Schema = m_strNamespace;
    info.Name = m_strName;
    info.ArgTypes = m_strArgTypes;
    info.ReturnType = m_strReturnType;
    info.Source = m_strDefinition;
    info.ObjectFile = m_strObjectFile;
    info.LinkSymbol = m_strLinkSymbol;
    info.Language.Empty();
    if (EngineHas(m_pConnection, DBCAP_LANGUAGES) && m_nLanguage >= 0 && GetSafeHwnd())
        Combo(this, IDC_ED_FN_LANGUAGE)->GetLBText(m_nLanguage, info.Language);
    info.Flags = m_strDefinition.IsEmpty() ? DBFUNC_OBJECT_FILE : DBFUNC_SOURCE;
}

BOOL CFunctionEditorDlg::Apply()
{
    if (!UpdateData(TRUE) || !m_pConnection)
        return FALSE;
    DBFunctionInfo info;
    FillFunctionInfo(info);
    info.Source.Remove('\r');
    info.Source = m_pConnection->EscapeString(info.Source);
    const BOOL ok = m_pConnection->CreateFunction(info);
    if (!ok) {
        AfxMessageBox("Error creating new Function. Server Error:\n\n" + m_pConnection->GetErrorMessage(),
                      MB_ICONEXCLAMATION);
        GetDlgItem(IDC_ED_FN_NAME)->SetFocus();
    } else {
        m_strName.Empty();
        m_strArgTypes.Empty();
        m_strReturnType.Empty();
        m_strObjectFile.Empty();
        m_strLinkSymbol.Empty();
        m_strDefinition = kTriggerSkeleton;
        UpdateData(FALSE);
    }
    WriteServerSQL(info.SQL);
    return ok;
}

void CFunctionEditorDlg::OnApply() { Apply(); }

HBRUSH CFunctionEditorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

void CFunctionEditorDlg::OnPaint() { PaintPanel(this, 41); }
