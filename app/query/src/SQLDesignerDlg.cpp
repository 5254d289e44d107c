// The SQL designer: its layout, commands and the statement generator.
#include "query/SQLDesignerDlg.h"

#include "query/QueryHost.h"

#include "QueryIds.h"

#include "browser/ObjectDialogs.h"
#include "corvale/Flags.h"
#include "corvale/Records.h"
#include "corvale/ServerMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "editors/RelationshipEditorDlg.h"

namespace {

constexpr int kLayoutTop = 30;
constexpr UINT kToolBarId = 59392;
constexpr UINT kFirstBarId = 59392;
constexpr UINT kLastBarId = 59647;
constexpr int kRootImage = 5;
constexpr int kTableImage = 6;
constexpr int kViewImage = 7;
constexpr DWORD_PTR kTableItem = 5;
constexpr DWORD_PTR kViewItem = 12;
const char kEmptyStatement[] = "SELECT\r\n\t*\r\nFROM\r\n\t";

CString LoadText(UINT nId, const char* pszFallback)
{
    CString str;
    if (!str.LoadString(nId) || str.IsEmpty())
        str = pszFallback;
    return str;
}

} // namespace

BEGIN_MESSAGE_MAP(CSQLDesignerDlg, CSplitterDialog)
    ON_WM_SIZE()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(ID_DESIGNER_EXIT, OnExit)
    ON_COMMAND(ID_DESIGNER_GENERATE, OnGenerate)
    ON_COMMAND(ID_DESIGNER_RELATIONSHIPS, OnRelationships)
    ON_UPDATE_COMMAND_UI(ID_DESIGNER_RELATIONSHIPS, OnUpdateRelationships)
    ON_COMMAND(ID_DESIGNER_ADD_TABLE, OnAddTable)
    ON_UPDATE_COMMAND_UI(ID_DESIGNER_ADD_TABLE, OnUpdateAddTable)
    ON_COMMAND(ID_DESIGNER_SQL_PANE, OnToggleSQLPane)
    ON_COMMAND(ID_DESIGNER_TABLE_PANE, OnToggleTablePane)
    ON_NOTIFY(NM_DBLCLK, IDC_DESIGNER_TABLES, OnTreeDblClk)
    ON_NOTIFY(CCN_JOINADDED, IDC_DESIGNER_CANVAS, OnJoinsChanged)
    ON_NOTIFY(CCN_JOINREMOVED, IDC_DESIGNER_CANVAS, OnJoinsChanged)
END_MESSAGE_MAP()

CSQLDesignerDlg::CSQLDesignerDlg(CSQLDB* pConnection, const CString& strDatabase, int bIncludeViews, CWnd* pParent)
    : CSplitterDialog(IDD_SQL_DESIGNER, pParent), m_strDatabase(strDatabase), m_pConnection(pConnection),
      m_bIncludeViews(bIncludeViews)
{
}

CSQLDesignerDlg::~CSQLDesignerDlg() = default;

void CSQLDesignerDlg::DoDataExchange(CDataExchange* pDX)
{
    CSplitterDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESIGNER_TOOLBAR_PLACE, m_ToolbarPlace);
    DDX_Control(pDX, IDC_DESIGNER_CANVAS, m_Canvas);
    DDX_Control(pDX, IDC_DESIGNER_TABLES, m_Tree);
    DDX_Control(pDX, IDC_DESIGNER_SQL, m_SQLPane);
}

BOOL CSQLDesignerDlg::OnInitDialog()
{
    CSplitterDialog::OnInitDialog();
    if (!m_pConnection || !m_pConnection->IsConnected()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_Grid.SetConnection(m_pConnection, m_strDatabase);
    m_Grid.BindToDlgItem(this, IDC_DESIGNER_GRID);

    m_pRoot = AddPane(CSplitterPane::SIDE_BY_SIDE);
    AddWindow(m_pRoot, &m_Tree, 1, 50, 50, 150, 150);
    m_pMiddle = AddPane(CSplitterPane::STACKED, m_pRoot, 2);
    AddWindow(m_pMiddle, &m_Canvas, 1, 100, 50);
    m_pLower = AddPane(CSplitterPane::STACKED, m_pMiddle, 2);
    AddWindow(m_pLower, &m_Grid, 1, 100, 50);
    AddWindow(m_pLower, &m_SQLPane, 2, 100, 50);
    SetLayoutTop(kLayoutTop);

    if (m_TreeImages.Create(IDB_DESIGNER_TREE, 16, 1, RGB(255, 0, 255)))
        m_Tree.SetImageList(&m_TreeImages, TVSIL_NORMAL);

    if (m_ToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), kToolBarId)
        && m_ToolBar.LoadToolBar(IDR_SQL_DESIGNER, 0, 0, TRUE)) {
        m_ToolBar.SetWindowText(LoadText(IDS_DESIGNER_BAR, "Query Designer"));
        m_ToolBar.SetBarStyle((m_ToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY)
                              & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
        CRect place(0, 0, 0, 0);
        m_ToolbarPlace.GetWindowRect(&place);
        ScreenToClient(&place);
        const CSize size = m_ToolBar.CalcFixedLayout(FALSE, TRUE);
        m_ToolBar.SetWindowPos(&CWnd::wndTop, place.left, place.top, size.cx, size.cy,
                               SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_ToolBar.SetOwner(this);
    }
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_SQL_DESIGNER) : nullptr)
        SetIcon(icon, TRUE);

    CenterWindow();
    m_SQLPane.SetWindowText(kEmptyStatement);
    LOGFONT lf {};
    {
        CClientDC dc(&m_SQLPane);
        lf.lfHeight = -MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lstrcpy(lf.lfFaceName, "Courier");
    if (m_SQLFont.CreateFontIndirect(&lf))
        m_SQLPane.SetFont(&m_SQLFont);
    OnToggleSQLPane();

    m_Canvas.SetConnection(m_pConnection, m_strDatabase, &m_Grid);
    FillTree();
    ShowWindow(SW_SHOWMAXIMIZED);
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_MAXIMIZED, client.Width(), client.Height());
    return TRUE;
}

void CSQLDesignerDlg::FillTree()
{
    const HTREEITEM hRoot = m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                              LoadText(IDS_DESIGNER_TABLES, "Tables"), kRootImage, kRootImage, 0,
                                              0, 0, TVI_ROOT, TVI_LAST);
    CDBDatabase database;
    const unsigned nFlags = DBDATABASE_FILL_TABLES | (m_bIncludeViews ? DBDATABASE_FILL_VIEWS : 0);
    if (m_pConnection->GetDatabaseInfo(database, m_strDatabase, nFlags)) {
        const DBEngineInfo* pEngine = m_pConnection->GetDBEngine();
        const bool bSchemas = pEngine && (pEngine->ObjectCaps & DBCAP_SCHEMAS);
        auto label = [bSchemas](const CString& strSchema, const CString& strName) {
            return bSchemas && !strSchema.IsEmpty() ? strSchema + "." + strName : strName;
        };
        for (int i = 0; database.m_pTables && i < database.GetTableCount(); ++i) {
            const DBTableInfo& table = database.m_pTables[i];
            if (table.Flags & DBTABLE_SYSTEM)
                continue;
            m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                              label(table.Schema, table.Name), kTableImage, kTableImage, 0, 0, kTableItem, hRoot,
                              TVI_LAST);
        }
        for (int i = 0; m_bIncludeViews && database.m_pViews && i < database.GetViewsCount(); ++i) {
            const DBViewInfo& view = database.m_pViews[i];
            m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                              label(view.Schema, view.Name), kViewImage, kViewImage, 0, 0, kViewItem, hRoot,
                              TVI_LAST);
        }
    }
    m_Tree.Expand(hRoot, TVE_EXPAND);
}

BOOL CSQLDesignerDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc belong to the grid's editors and the boxes; neither
    // closes the designer.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
        && !IsTracking())
        return FALSE;
    return CSplitterDialog::PreTranslateMessage(pMsg);
}

void CSQLDesignerDlg::OnSize(UINT nType, int cx, int cy)
{
    CSplitterDialog::OnSize(nType, cx, cy);
    if (m_pRoot)
        SetLayoutRect(0, kLayoutTop, cx, cy);
    RepositionBars(kFirstBarId, kLastBarId, 0);
}

LRESULT CSQLDesignerDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_ToolBar.GetSafeHwnd())
        m_ToolBar.OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(this), FALSE);
    return 0;
}

INT_PTR CSQLDesignerDlg::DoModal()
{
    // The owner takes the activation back when the designer goes, but not
    // the focus inside it: the window that had it gets it back here.
    const HWND hwndFocus = ::GetFocus();
    const INT_PTR nResult = CSplitterDialog::DoModal();
    if (hwndFocus && ::IsWindow(hwndFocus) && ::IsWindowVisible(hwndFocus) && ::IsWindowEnabled(hwndFocus))
        ::SetFocus(hwndFocus);
    return nResult;
}

void CSQLDesignerDlg::OnExit()
{
    GenerateSQL();
    EndDialog(IDOK);
}

void CSQLDesignerDlg::OnGenerate()
{
    GenerateSQL();
}

void CSQLDesignerDlg::OnRelationships()
{
    CRelationshipEditorDlg editor(this, QueryHost().Catalog());
    editor.SetRelationship(m_pConnection, m_strDatabase);
    editor.DoModal();
    GenerateSQL();
}

void CSQLDesignerDlg::OnUpdateRelationships(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Canvas.GetItemCount() > 1);
}

void CSQLDesignerDlg::OnAddTable()
{
    CSelectObjectDlg select(m_pConnection, CSelectObjectDlg::SelectTable, this);
    select.SetDatabase(m_strDatabase);
    if (select.DoModal() == IDCANCEL || select.m_strTable.IsEmpty())
        return;
    m_Canvas.AddTable(select.m_strTable, FALSE);
    m_Grid.AddTableName(select.m_strTable);
}

void CSQLDesignerDlg::OnUpdateAddTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CSQLDesignerDlg::OnToggleSQLPane()
{
    m_bSQLPane = !m_bSQLPane;
    if (m_pLower)
        ShowPane(m_pLower, m_bSQLPane, 2);
}

void CSQLDesignerDlg::OnToggleTablePane()
{
    m_bTablePane = !m_bTablePane;
    if (m_pMiddle)
        ShowPane(m_pMiddle, m_bTablePane, 1);
}

void CSQLDesignerDlg::OnTreeDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM hItem = m_Tree.GetSelectedItem();
    if (!hItem)
        return;
    const DWORD_PTR nData = m_Tree.GetItemData(hItem);
    if (nData != kTableItem && nData != kViewItem)
        return;
    const CString strName = m_Tree.GetItemText(hItem);
    m_Canvas.AddTable(strName, nData == kViewItem);
    m_Grid.AddTableName(strName);
}

void CSQLDesignerDlg::OnJoinsChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
    GenerateSQL();
}

void CSQLDesignerDlg::GenerateSQL()
{
    std::vector<CDBRelationDef> joins;
    for (int i = 0; i < m_Canvas.GetJoinCount(); ++i) {
        CDBRelationDef relation;
        if (m_Canvas.GetJoin(i, relation))
            joins.push_back(relation);
    }
    m_nOrderedRows = 0;
    const CArray<DesignGridRow>& rows = m_Grid.GetRowArray();
    for (int i = 0; i + 1 < rows.GetSize(); ++i)
        if (rows[i].SortOrder != 0 || !rows[i].SortType.IsEmpty())
            ++m_nOrderedRows;
    m_strSQL = BuildStatement(rows, joins, m_pConnection ? m_pConnection->GetDBEngine() : nullptr);
    if (m_SQLPane.GetSafeHwnd())
        m_SQLPane.SetWindowText(m_strSQL);
}

CString CSQLDesignerDlg::QuoteName(const CString& strName, const DBEngineInfo* pEngine)
{
    const CString strFormat = pEngine && !pEngine->IdentifierFormat.IsEmpty() ? pEngine->IdentifierFormat : "%s";
    auto quote = [&strFormat](const CString& strPart) {
        // A quote character inside the name is doubled, so that the name
        // stays one identifier whatever it holds.
        CString strSafe = strPart;
        const int nMark = strFormat.Find("%s");
        if (nMark > 0) {
            const CString strQuote = strFormat.Left(nMark);
            if (strQuote.GetLength() == 1)
                strSafe.Replace(strQuote, strQuote + strQuote);
        }
        CString strQuoted;
        strQuoted.Format(strFormat, static_cast<LPCTSTR>(strSafe));
        return strQuoted;
    };
    const int nDot = strName.Find('.');
    if (pEngine && (pEngine->ObjectCaps & DBCAP_SCHEMAS) && nDot >= 0)
        return quote(strName.Left(nDot)) + "." + quote(strName.Mid(nDot + 1));
    return quote(strName);
}

CString CSQLDesignerDlg::BuildStatement(const CArray<DesignGridRow>& rows, const std::vector<CDBRelationDef>& joins,
                                        const DBEngineInfo* pEngine)
{
    auto Q = [pEngine](const CString& strName) { return QuoteName(strName, pEngine); };
    const int nRows = rows.GetSize() - 1;
    CString strSQL;
    CStringArray from;
    int nOrdered = 0;
    for (int i = 0; i < nRows; ++i) {
        const DesignGridRow& row = rows[i];
        if (row.SortOrder != 0 || !row.SortType.IsEmpty())
            ++nOrdered;
        if (!row.Table.IsEmpty()) {
            bool bListed = false;
            for (int f = 0; f < from.GetSize() && !bListed; ++f)
                bListed = from[f] == row.Table;
            if (!bListed)
                from.Add(row.Table);
        }
        if (row.Output && !row.Column.IsEmpty()) {
            const CString strColumn = row.Column == "*" ? CString("*") : Q(row.Column);
            strSQL += strSQL.IsEmpty() ? CString("SELECT\r\n") : CString(",\r\n");
            strSQL += "\t" + Q(row.Table) + "." + strColumn;
            if (!row.Alias.IsEmpty()) {
                CString strAlias = row.Alias;
                strAlias.Replace("'", "''");
                strSQL += " AS '" + strAlias + "'";
            }
        }
    }
    // No output column: no statement to write the rest into.
    if (strSQL.IsEmpty())
        return strSQL;

    strSQL += "\r\nFROM\r\n";
    for (int f = 0; f < from.GetSize(); ++f)
        strSQL += "\t" + Q(from[f]) + (f + 1 < from.GetSize() ? ",\r\n" : "\r\n");

    CStringArray conditions;
    for (const CDBRelationDef& join : joins) {
        for (int k = 0; k < join.GetFieldCount(); ++k) {
            CString strCondition;
            strCondition.Format("%s.%s = %s.%s", static_cast<LPCTSTR>(Q(join.m_strFKTable)),
                                static_cast<LPCTSTR>(Q(join.m_pFields[k].FKColumn)),
                                static_cast<LPCTSTR>(Q(join.m_strPKTable)),
                                static_cast<LPCTSTR>(Q(join.m_pFields[k].PKColumn)));
            conditions.Add(strCondition);
        }
    }
    for (int i = 0; i < nRows; ++i)
        if (!rows[i].Criteria.IsEmpty())
            conditions.Add(Q(rows[i].Table) + "." + Q(rows[i].Column) + rows[i].Criteria);
    if (conditions.GetSize() > 0) {
        strSQL += "WHERE";
        for (int c = 0; c < conditions.GetSize(); ++c)
            strSQL += "\r\n\t" + conditions[c] + (c + 1 < conditions.GetSize() ? " AND" : "");
        strSQL += "\r\n";
    }

    CStringArray order;
    order.SetSize(nOrdered);
    for (int i = 0; i < nRows; ++i) {
        const DesignGridRow& row = rows[i];
        if (row.SortType.IsEmpty())
            continue;
        CString strEntry;
        strEntry.Format("%s.%s %s", static_cast<LPCTSTR>(Q(row.Table)), static_cast<LPCTSTR>(Q(row.Column)),
                        static_cast<LPCTSTR>(row.SortType));
        if (row.SortOrder >= 1 && row.SortOrder <= nOrdered && order[row.SortOrder - 1].IsEmpty())
            order[row.SortOrder - 1] = strEntry;
        else
            order.Add(strEntry);
    }
    // Positions no row took (a typed order out of range or given twice)
    // leave no empty entries between the commas.
    for (int i = order.GetSize() - 1; i >= 0; --i)
        if (order[i].IsEmpty())
            order.RemoveAt(i);
    if (order.GetSize() > 0) {
        strSQL += "ORDER BY";
        for (int o = 0; o < order.GetSize(); ++o)
            strSQL += "\r\n\t" + order[o] + (o + 1 < order.GetSize() ? "," : "");
        strSQL += "\r\n";
    }
    return strSQL;
}
