// The table designer: its toolbar, its commands and the save that turns
// the grid's rows into CreateTable or per-column calls.
#include "editors/TableEditorDlg.h"

#include "EditorsIds.h"
#include "browser/RequiredInfoDlg.h"
#include "editors/EditorServices.h"
#include "editors/TableProperties.h"
#include "editors/UserObjectsDlg.h"
#include "shell/LogHistoryDlg.h"

using editors::WriteServerSQL;

namespace {

constexpr int kToolbarHeight = 26;
constexpr UINT kToolbarBarId = 59392;

// "schema.name" apart; without a dot, no schema and the whole text as name.
void SplitQualified(const CString& text, CString& schema, CString& name)
{
    const int dot = text.Find('.');
    if (dot < 0) {
        schema.Empty();
        name = text;
    } else {
        schema = text.Left(dot);
        name = text.Mid(dot + 1);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTableEditorDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(ID_ED_RELOAD, OnReload)
    ON_UPDATE_COMMAND_UI(ID_ED_RELOAD, OnUpdateReload)
    ON_COMMAND(ID_ED_PROPERTIES, OnProperties)
    ON_COMMAND(ID_ED_INSERT_ROW, OnInsertRow)
    ON_UPDATE_COMMAND_UI(ID_ED_INSERT_ROW, OnUpdateRowCommand)
    ON_COMMAND(ID_ED_DROP_ROW, OnDropRow)
    ON_UPDATE_COMMAND_UI(ID_ED_DROP_ROW, OnUpdateRowCommand)
    ON_COMMAND(ID_ED_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_ED_SAVE, OnUpdateSave)
    ON_COMMAND(ID_ED_SEQUENCES, OnSequences)
    ON_UPDATE_COMMAND_UI(ID_ED_SEQUENCES, OnUpdateSequences)
    ON_COMMAND(ID_ED_PRINT, OnPrint)
    ON_COMMAND(ID_ED_HELP, OnHelp)
    ON_COMMAND(ID_ED_EXIT, OnExit)
END_MESSAGE_MAP()

CTableEditorDlg::CTableEditorDlg(CWnd* pParent) : CDialog(IDD_ED_TABLE_EDITOR, pParent) {}

CTableEditorDlg::~CTableEditorDlg() = default;

void CTableEditorDlg::SetTable(const char* pszDatabase, const char* pszTable)
{
    m_bNewTable = FALSE;
    const bool haveBoth = pszDatabase && *pszDatabase && pszTable && *pszTable;
    if (!haveBoth) {
        m_Table.m_strDatabase = pszDatabase ? pszDatabase : "";
        m_Table.m_strName = pszTable ? pszTable : "";
        m_bNewTable = TRUE;
        return;
    }
    m_Table.m_strDatabase = pszDatabase;
    m_Table.m_strName = pszTable;
    DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr;
    if (engine && (engine->ObjectCaps & DBCAP_SCHEMAS))
        SplitQualified(pszTable, m_Table.m_strSchema, m_Table.m_strName);
    if (!m_pConnection || !m_pConnection->GetTable(m_Table, DBTABLE_FILL_COLUMNS)) {
        m_Table.m_strDatabase = pszDatabase;
        m_Table.m_strName.Empty();
        m_bNewTable = TRUE;
    }
}

BOOL CTableEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_ED_TABLE_EDITOR) : nullptr)
        SetIcon(icon, TRUE);

    if (m_ToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                           CRect(0, 0, 0, 0), kToolbarBarId)
        && m_ToolBar.LoadToolBar(IDR_ED_TABLE_EDITOR, 0, 0, TRUE)) {
        m_ToolBar.SetWindowText(LoadResString(IDS_ED_TABLE_EDITOR_BAR));
        m_ToolBar.SetBarStyle(m_ToolBar.GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
        CRect place(0, 0, 0, 0);
        if (CWnd* p = GetDlgItem(IDC_ED_TOOLBAR_PLACE)) {
            p->GetWindowRect(&place);
            ScreenToClient(&place);
            p->ShowWindow(SW_HIDE);
        }
        const CSize size = m_ToolBar.CalcFixedLayout(FALSE, TRUE);
        m_ToolBar.SetWindowPos(&CWnd::wndTop, place.left, place.top, size.cx, size.cy, SWP_SHOWWINDOW);
    }

    m_Grid.SetTable(m_pConnection, m_Table.m_strName);
    m_Grid.BindToDlgItem(this, IDC_ED_COLUMN_GRID);
    if (!m_bNewTable)
        Reload();
    UpdateCaption();
    ShowWindow(SW_SHOWMAXIMIZED);
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_MAXIMIZED, client.Width(), client.Height());
    return TRUE;
}

void CTableEditorDlg::UpdateCaption()
{
    if (m_Table.m_strName.IsEmpty())
        m_Table.m_strName = LoadResString(IDS_ED_UNTITLED);
    CString qualified = m_Table.m_strDatabase + "." + m_Table.m_strName;
    CString caption;
    caption.Format(LoadResString(IDS_ED_EDITING_TABLE), static_cast<LPCTSTR>(qualified));
    if (GetSafeHwnd())
        SetWindowText(caption);
}

void CTableEditorDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_ToolBar.GetSafeHwnd()) {
        const CSize size = m_ToolBar.CalcFixedLayout(FALSE, TRUE);
        m_ToolBar.SetWindowPos(&CWnd::wndTop, 0, 0, std::max<int>(size.cx, cx), size.cy, SWP_NOACTIVATE);
    }
    if (m_Grid.GetSafeHwnd())
        m_Grid.MoveWindow(0, kToolbarHeight, cx, std::max(0, cy - kToolbarHeight));
}

BOOL CTableEditorDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter belongs to the grid's editor: it never closes the designer.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CTableEditorDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_ToolBar.GetSafeHwnd())
        m_ToolBar.OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(this), FALSE);
    return 0;
}

// -- commands -----------------------------------------------------------------------

void CTableEditorDlg::Reload()
{
    m_DroppedColumns.clear();
    if (!m_pConnection)
        return;
    if (m_pConnection->GetTable(m_Table, DBTABLE_FILL_COLUMNS))
        m_Grid.LoadTableDef(m_Table);
    else
        AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
}

BOOL CTableEditorDlg::HasCurrentRealRow()
{
    const int row = m_Grid.GetSafeHwnd() ? m_Grid.GetCurRow() : -1;
    return row >= 0 && row < m_Grid.GetColumnRowCount() - 1;
}

void CTableEditorDlg::InsertRow()
{
    // A current row, and not the new-entry row (as the toolbar says).
    if (!HasCurrentRealRow())
        return;
    DBTableColumnInfo column;
    if (DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr) {
        column.TypeCode = engine->DefaultColumnType.TypeCode;
        column.Length = engine->DefaultColumnType.DefaultLength;
        column.Decimals = engine->DefaultColumnType.DefaultDecimals;
    }
    column.EditState = COLEDIT_NEW;
    m_Grid.InsertColumnRow(column, m_Grid.GetCurRow());
}

void CTableEditorDlg::DropColumnDefinition()
{
    if (!HasCurrentRealRow())
        return;
    if (AfxMessageBox(LoadResString(IDS_ED_CONFIRM_DROP_ROWS), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (const int number = m_Grid.DeleteColumnRow(m_Grid.GetCurRow()))
        m_DroppedColumns.push_back(static_cast<UINT>(number));
}

BOOL CTableEditorDlg::SaveChanges()
{
    CWaitCursor wait;
    m_Table.ResetFields();
    if (m_Grid.GetSafeHwnd())
        m_Grid.DismissEditor();
    m_Grid.SaveTableDef(m_Table);
    if (!m_pConnection)
        return FALSE;

    if (m_bNewTable) {
        CRequiredInfoDlg prompt(IDS_ED_TYPE_TABLE_NAME, FALSE, this);
        prompt.SetValue(m_Table.m_strName);
        if (prompt.DoModal() != IDOK)
            return FALSE;
        m_Table.m_strName = prompt.GetValue();
        // "schema.name" on an engine with schemas puts the table there.
        DBEngineInfo* engine = m_pConnection->GetDBEngine();
        if (engine && (engine->ObjectCaps & DBCAP_SCHEMAS) && m_Table.m_strName.Find('.') > 0)
            SplitQualified(prompt.GetValue(), m_Table.m_strSchema, m_Table.m_strName);
        if (m_pConnection->CreateTable(m_Table)) {
            WriteServerSQL(m_Table.m_strSQL);
            m_bNewTable = FALSE;
            m_Grid.SetTable(m_pConnection, m_Table.m_strName);
            UpdateCaption();
            Reload();
            return TRUE;
        }
        CString message;
        message.Format(LoadResString(IDS_ED_CREATE_TABLE_FAILED),
                       static_cast<LPCTSTR>(m_pConnection->GetErrorMessage()));
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        WriteServerSQL(m_Table.m_strSQL);
        return FALSE;
    }

    CStringArray errors;
    const BOOL saved = SaveColumns(errors);
    if (saved) {
        m_DroppedColumns.clear();
    } else if (errors.GetSize() > 0
               && AfxMessageBox(LoadResString(IDS_ED_SEE_ERROR_LOG), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CLogHistoryDlg log(this);
        for (int i = 0; i < errors.GetSize(); ++i)
            log.AddLine(errors[i]);
        log.DoModal();
    }
    // The grid shows what the server holds now (the dropped list survives a
    // failed save, so Reload must not clear it then).
    std::vector<UINT> pending = m_DroppedColumns;
    Reload();
    if (!saved)
        m_DroppedColumns = pending;
    return saved;
}

BOOL CTableEditorDlg::SaveColumns(CStringArray& errors)
{
    // One picture of the stored table before anything changes: placing a
    // column FIRST or AFTER renumbers the stored columns, so every old name
    // comes from here.
    CDBTableDef stored;
    stored.m_strDatabase = m_Table.m_strDatabase;
    stored.m_strSchema = m_Table.m_strSchema;
    stored.m_strName = m_Table.m_strName;
    if (!m_pConnection->GetTable(stored, DBTABLE_FILL_COLUMNS)) {
        CString message;
        message.Format(LoadResString(IDS_ED_NO_SNAPSHOT), static_cast<LPCTSTR>(m_pConnection->GetErrorMessage()));
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return FALSE;
    }
    auto storedName = [&stored](int number) -> const CString* {
        if (number < 1 || number > stored.GetFieldCount())
            return nullptr;
        return &stored.m_pFields[number - 1].Name;
    };

    BOOL allSucceeded = TRUE;
    for (int i = 0; i < m_Table.GetFieldCount(); ++i) {
        DBTableColumnInfo& column = m_Table.m_pFields[i];
        column.Database = m_Table.m_strDatabase;
        column.Schema = m_Table.m_strSchema;
        column.Table = m_Table.m_strName;
        if (column.EditState & COLEDIT_NEW) {
            const CString position = i == 0 ? CString("FIRST") : m_Table.m_pFields[i - 1].Name;
            if (!m_pConnection->CreateColumn(m_Table, column, position)) {
                errors.Add(m_pConnection->GetErrorMessage());
                allSucceeded = FALSE;
            }
            WriteServerSQL(column.SQL);
        } else if (column.EditState & COLEDIT_CHANGED) {
            const CString* oldName = storedName(column.Position);
            if (!oldName)
                continue;
            const CString old = *oldName;
            if (!m_pConnection->UpdateColumn(m_Table, old, column, "")) {
                const CString error = m_pConnection->GetErrorMessage();
                CString line;
                line.Format(LoadResString(IDS_ED_UPDATE_COLUMN_FAILED), static_cast<LPCTSTR>(old),
                            static_cast<LPCTSTR>(error));
                errors.Add(line);
                errors.Add(error);
                allSucceeded = FALSE;
            }
            WriteServerSQL(column.SQL);
        }
    }

    for (UINT number : m_DroppedColumns) {
        const CString* name = storedName(static_cast<int>(number));
        if (!name)
            continue;
        DBTableColumnInfo record;
        record.Database = m_Table.m_strDatabase;
        record.Schema = m_Table.m_strSchema;
        record.Table = m_Table.m_strName;
        record.Name = *name;
        if (!m_pConnection->DropColumn(record)) {
            errors.Add(m_pConnection->GetErrorMessage());
            allSucceeded = FALSE;
        }
        WriteServerSQL(record.SQL);
    }
    return allSucceeded;
}

void CTableEditorDlg::ShowTableProperties()
{
    CTableProperties sheet;
    sheet.SetTable(m_pConnection, m_Table, m_bNewTable, -1);
    if (sheet.DoModal() == IDCANCEL)
        return;
    if (m_bNewTable) {
        const CDBTableDef& def = sheet.GetTableDef();
        m_Table.m_strDatabase = def.m_strDatabase;
        m_Table.m_strSchema = def.m_strSchema;
        m_Table.m_strName = def.m_strName;
        m_Table.m_strKind = def.m_strKind;
        m_Table.m_strOwner = def.m_strOwner;
        m_Table.m_strComment = def.m_strComment;
    } else {
        // The Table page may have renamed or moved the table.
        const CDBTableDef& def = sheet.GetTableDef();
        m_Table.m_strSchema = def.m_strSchema;
        m_Table.m_strName = def.m_strName;
        m_Grid.SetTable(m_pConnection, m_Table.m_strName);
    }
    UpdateCaption();
}

BOOL CTableEditorDlg::ConfirmDiscard()
{
    if (!m_Grid.IsModified())
        return TRUE;
    return AfxMessageBox(LoadResString(IDS_ED_CHANGES_NOT_SAVED), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
           == IDYES;
}

void CTableEditorDlg::OnReload() { Reload(); }
void CTableEditorDlg::OnUpdateReload(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bNewTable); }
void CTableEditorDlg::OnProperties() { ShowTableProperties(); }
void CTableEditorDlg::OnInsertRow() { InsertRow(); }
void CTableEditorDlg::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(HasCurrentRealRow()); }
void CTableEditorDlg::OnDropRow() { DropColumnDefinition(); }
void CTableEditorDlg::OnSave() { SaveChanges(); }
void CTableEditorDlg::OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_Grid.IsModified() && m_pConnection); }

void CTableEditorDlg::OnSequences()
{
    CUserObjectsDlg dlg(this);
    dlg.SetConnection(m_pConnection, UOK_SEQUENCES);
    dlg.DoModal();
}

void CTableEditorDlg::OnUpdateSequences(CCmdUI* pCmdUI)
{
    DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr;
    pCmdUI->Enable(engine && (engine->ObjectCaps & DBCAP_SEQUENCES));
}

void CTableEditorDlg::OnPrint()
{
    // Printing goes through the object operations' structure printer.
    editors::PrintTableStructure(this, m_pConnection, m_Table.m_strDatabase, m_Table.m_strName);
}

void CTableEditorDlg::OnHelp() { editors::ShowHelp(this, "table_editor.htm"); }

void CTableEditorDlg::OnExit()
{
    if (ConfirmDiscard())
        EndDialog(IDOK);
}

void CTableEditorDlg::OnClose()
{
    if (ConfirmDiscard())
        CDialog::OnClose();
}
