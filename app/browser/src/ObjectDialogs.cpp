// The object dialogs (browser/ObjectDialogs.h): Create New Database, New
// View, Database Tools, Select Database Object, New Domain and Column
// Properties.
#include "browser/ObjectDialogs.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/ObjectActions.h"
#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "query/SQLDesignerDlg.h"
#include "shell/BannerCtrl.h"

#include <algorithm>

namespace {

BOOL EngineHas(CSQLDB* pConnection, DWORD bit)
{
    const DBEngineInfo* pEngine = pConnection ? pConnection->GetDBEngine() : nullptr;
    return pEngine && (pEngine->ObjectCaps & bit) != 0;
}

// The engine's column types, in the driver's order.
void LoadEngineTypes(CSQLDB* pConnection, CArray<DBEngineTypeInfo>& types)
{
    types.RemoveAll();
    CDBServer server;
    if (!pConnection || !pConnection->GetServerInfo(server, DBSERVER_FILL_ENGINE_TYPES))
        return;
    for (UINT i = 0; server.m_pEngineTypes && i < server.GetEngineTypeCount(); ++i)
        types.Add(server.m_pEngineTypes[i]);
}

// Type flags of the engine's type table.
enum : int {
    kTypeNeedsSize = 0x2,
    kTypeNeedsDecimals = 0x4,
    kTypeUnsigned = 0x8,
    kTypeZeroFill = 0x10,
    kTypeAutoIncrement = 0x40,
    kTypeBinary = 0x100,
    kTypeValueList = 0x200,
};

// Column attribute bits the Column Properties check boxes set.
enum : int {
    kColNotNull = 0x1,
    kColAutoIncrement = 0x2,
    kColUnsigned = 0x4,
    kColZeroFill = 0x8,
    kColBinary = 0x10,
    kColPrimaryKey = 0x80,
    kColCheckBoxBits = 0x9f,
};

} // namespace

// -- the white panel -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWhitePanelDialog, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CWhitePanelDialog::CWhitePanelDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CWhitePanelDialog::~CWhitePanelDialog() = default;

BOOL CWhitePanelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_WhiteBrush.GetSafeHandle())
        m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    return TRUE;
}

HBRUSH CWhitePanelDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hDefault = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_SCROLLBAR:
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        return hDefault;
    case CTLCOLOR_STATIC:
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        return HBRUSH(m_WhiteBrush.GetSafeHandle());
    default:
        return hDefault;
    }
}

void CWhitePanelDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.Draw3dRect(0, 0, client.Width() + 2, client.Height() - 44, ::GetSysColor(COLOR_3DHILIGHT),
                  ::GetSysColor(COLOR_3DSHADOW));
    CRect panel(0, 0, client.Width() + 2, client.Height() - 43);
    dc.FillSolidRect(&panel, ::GetSysColor(COLOR_WINDOW));
    CRect edge(0, 0, client.Width() + 1, client.Height() - 41);
    dc.DrawEdge(&edge, EDGE_ETCHED, BF_RECT);
}

LRESULT CWhitePanelDialog::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

CComboBox* CWhitePanelDialog::ComboOf(int nID) const
{
    std::unique_ptr<CComboBox>& combo = m_Combos[nID];
    if (!combo) {
        combo = std::make_unique<CComboBox>();
        combo->SubclassDlgItem(nID, const_cast<CWhitePanelDialog*>(this));
    }
    return combo.get();
}

void CWhitePanelDialog::SetBanner(int nHeight, const CString& title, const CString& text, UINT nIcon)
{
    CRect client;
    GetClientRect(&client);
    m_pBanner = std::make_unique<CBannerCtrl>();
    if (!m_pBanner->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), nHeight), this)) {
        m_pBanner.reset();
        return;
    }
    m_pBanner->SetTitle(title);
    m_pBanner->SetText(text);
    m_pBanner->SetIcon(nIcon);
}

// -- Create New Database ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCreateDatabaseDlg, CWhitePanelDialog)
    ON_BN_CLICKED(IDC_CREATEDB_BROWSE, OnBrowse)
    ON_UPDATE_COMMAND_UI(IDC_CREATEDB_BROWSE, OnUpdateBrowse)
    ON_UPDATE_COMMAND_UI(IDC_CREATEDB_PATH, OnUpdateBrowse)
    ON_UPDATE_COMMAND_UI(IDC_CREATEDB_ENCODING, OnUpdateEncoding)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
END_MESSAGE_MAP()

CCreateDatabaseDlg::CCreateDatabaseDlg(CSQLDB* pConnection, CWnd* pParent, CSystemCatalog* pCatalog)
    : CWhitePanelDialog(IDD_CREATE_DATABASE, pParent), m_pConnection(pConnection), m_pCatalog(pCatalog)
{
}

BOOL CCreateDatabaseDlg::HasCap(DWORD bit) const { return EngineHas(m_pConnection, bit); }

BOOL CCreateDatabaseDlg::OnInitDialog()
{
    CWhitePanelDialog::OnInitDialog();
    if (HasCap(DBCAP_ENCODINGS) && m_pCatalog && m_pConnection) {
        CArray<CatalogCharSet> charSets;
        m_pCatalog->GetCharSets(charSets, m_pConnection->GetServerType());
        CComboBox* pList = ComboOf(IDC_CREATEDB_ENCODING);
        int nDefault = -1;
        for (int i = 0; i < charSets.GetSize(); ++i) {
            pList->AddString(charSets[i].Encode);
            if (charSets[i].Default)
                nDefault = i;
        }
        if (pList->GetCount() > 0) {
            m_nEncoding = nDefault >= 0 ? nDefault : 0;
            pList->SetCurSel(m_nEncoding);
            // The text goes through the exchange too: it must name the
            // same entry, or the first would be chosen.
            m_strEncoding = charSets[m_nEncoding].Encode;
        }
    }
    CRect window;
    GetWindowRect(&window);
    SetBanner(65, BrowserString(IDS_CREATEDB_TITLE, "Creating a New Database"),
              BrowserString(IDS_CREATEDB_TEXT, "For databases which support external files you must choose the file "
                                               "name or the database folder."),
              IDI_CREATE_DATABASE);
    UpdateData(FALSE);
    return TRUE;
}

void CCreateDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CWhitePanelDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CREATEDB_NAME, m_strName);
    DDX_Text(pDX, IDC_CREATEDB_PATH, m_strPath);
    DDX_CBIndex(pDX, IDC_CREATEDB_ENCODING, m_nEncoding);
    DDX_CBString(pDX, IDC_CREATEDB_ENCODING, m_strEncoding);
}

void CCreateDatabaseDlg::TakeChosenPath(const CString& strPath, BOOL bFolder)
{
    m_strPath = strPath;
    if (!m_strName.IsEmpty())
        return;
    if (bFolder) {
        m_strName = "XBASE_DB";
        return;
    }
    CString title = strPath.Mid(std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\')) + 1);
    const int nDot = title.ReverseFind('.');
    m_strName = nDot > 0 ? title.Left(nDot) : title;
}

void CCreateDatabaseDlg::OnBrowse()
{
    if (!m_pConnection)
        return;
    UpdateData(TRUE);
    const int engine = m_pConnection->GetServerType();
    if (engine == DBENGINE_MSACCESS || engine == DBENGINE_SQLITE) {
        const BOOL bAccess = engine == DBENGINE_MSACCESS;
        CFileDialog dialog(FALSE, bAccess ? "*.mdb" : "*.*", nullptr,
                           OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                           bAccess ? BrowserString(IDS_FILTER_ACCESS, "MSAccess Databases (*.mdb)|*.mdb|")
                                   : BrowserString(IDS_FILTER_ALL, "All Files (*.*)|*.*|"),
                           this);
        if (dialog.DoModal() != IDOK)
            return;
        TakeChosenPath(dialog.GetPathName(), FALSE);
    } else if (engine == DBENGINE_XBASE) {
        char folder[MAX_PATH] = "";
        const CString title = BrowserString(IDS_SELECT_FOLDER, "Please, select a Folder.");
        BROWSEINFOA info{};
        info.hwndOwner = m_hWnd;
        info.lpszTitle = title;
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&info);
        if (!pidl || !SHGetPathFromIDList(pidl, folder))
            return;
        CoTaskMemFree(pidl);
        TakeChosenPath(folder, TRUE);
    } else {
        return;
    }
    UpdateData(FALSE);
}

void CCreateDatabaseDlg::OnUpdateBrowse(CCmdUI* pCmdUI) { pCmdUI->Enable(HasCap(DBCAP_FOLDER_DATABASES)); }

void CCreateDatabaseDlg::OnUpdateEncoding(CCmdUI* pCmdUI) { pCmdUI->Enable(HasCap(DBCAP_ENCODINGS)); }

void CCreateDatabaseDlg::OnUpdateOK(CCmdUI* pCmdUI)
{
    GetDlgItemText(IDC_CREATEDB_NAME, m_strName);
    GetDlgItemText(IDC_CREATEDB_PATH, m_strPath);
    pCmdUI->Enable(!m_strName.IsEmpty() && (!HasCap(DBCAP_FOLDER_DATABASES) || !m_strPath.IsEmpty()));
}

// -- New View -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewViewDlg, CWhitePanelDialog)
    ON_BN_CLICKED(IDC_NEWVIEW_DESIGNER, OnDesigner)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
END_MESSAGE_MAP()

CNewViewDlg::CNewViewDlg(CSQLDB* pConnection, const CString& strDatabase, CWnd* pParent)
    : CWhitePanelDialog(IDD_NEW_VIEW, pParent), m_strDatabase(strDatabase), m_pConnection(pConnection)
{
}

BOOL CNewViewDlg::OnInitDialog()
{
    CWhitePanelDialog::OnInitDialog();
    m_SchemaList.SubclassDlgItem(IDC_NEWVIEW_SCHEMA, this);
    if (!EngineHas(m_pConnection, DBCAP_SCHEMAS)) {
        m_SchemaList.EnableWindow(FALSE);
        return TRUE;
    }
    CDBDatabase database;
    if (!m_pConnection->GetDatabaseInfo(database, m_strDatabase, DBDATABASE_FILL_ATTRIBUTES | DBDATABASE_FILL_SCHEMAS))
        return TRUE;
    CString remembered;
    for (int i = 0; database.m_pSchemas && i < database.GetSchemaCount(); ++i) {
        const DBSchemaInfo& schema = database.m_pSchemas[i];
        if (schema.Flags & DBSCHEMA_SYSTEM)
            continue;
        m_SchemaList.AddString(schema.Name);
        if (schema.Flags & DBSCHEMA_DEFAULT)
            remembered = schema.Name;
    }
    m_SchemaList.SelectString(0, remembered);
    return TRUE;
}

void CNewViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CWhitePanelDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_NEWVIEW_SCHEMA, m_strSchema);
    DDX_Text(pDX, IDC_NEWVIEW_NAME, m_strName);
    DDX_Text(pDX, IDC_NEWVIEW_SQL, m_strSQL);
}

void CNewViewDlg::OnDesigner()
{
    CSQLDesignerDlg designer(m_pConnection, m_strDatabase, 0, nullptr);
    if (designer.DoModal() == IDCANCEL)
        return;
    UpdateData(TRUE);
    m_strSQL = designer.GetSQL();
    UpdateData(FALSE);
}

void CNewViewDlg::OnUpdateOK(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// -- Database Tools -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDatabaseToolsDlg, CWhitePanelDialog)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
END_MESSAGE_MAP()

CDatabaseToolsDlg::CDatabaseToolsDlg(CSQLDB* pConnection, const CString& strDatabase, CWnd* pParent)
    : CWhitePanelDialog(IDD_DATABASE_TOOLS, pParent), m_strDatabase(strDatabase), m_pConnection(pConnection)
{
}

BOOL CDatabaseToolsDlg::OnInitDialog()
{
    CWhitePanelDialog::OnInitDialog();
    m_List.SubclassDlgItem(IDC_DBTOOLS_LIST, this);
    CDBServer server;
    if (m_pConnection && m_pConnection->GetServerInfo(server, DBSERVER_FILL_TOOLS)) {
        for (UINT i = 0; server.m_pTools && i < server.GetToolCount(); ++i) {
            const int n = m_List.AddString(server.m_pTools[i].Command);
            m_List.SetItemData(n, DWORD_PTR(server.m_pTools[i].ToolId));
        }
    }
    return TRUE;
}

void CDatabaseToolsDlg::OnOK()
{
    m_nSelected = m_List.GetCurSel();
    m_nToolId = m_nSelected >= 0 ? int(m_List.GetItemData(m_nSelected)) : -1;
    CWhitePanelDialog::OnOK();
}

void CDatabaseToolsDlg::OnUpdateOK(CCmdUI* pCmdUI) { pCmdUI->Enable(m_List.GetSafeHwnd() && m_List.GetCurSel() >= 0); }

// -- Select Database Object ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectObjectDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_SELECTOBJ_TREE, OnSelChanged)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CSelectObjectDlg::CSelectObjectDlg(CSQLDB* pConnection, int nMode, CWnd* pParent)
    : CDialog(IDD_SELECT_OBJECT, pParent), m_pConnection(pConnection), m_nMode(nMode)
{
}

BOOL CSelectObjectDlg::AcceptsKind(int nMode, int kind)
{
    if (kind == 12)
        kind = 5;   // a view counts as a table
    return kind == nMode;
}

BOOL CSelectObjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Tree.SubclassDlgItem(IDC_SELECTOBJ_TREE, this);
    if (m_Images.Create(IDB_OBJECT_IMAGES_SMALL, 16, 1, RGB(255, 0, 255)))
        m_Tree.SetImageList(&m_Images, TVSIL_NORMAL);
    FillTree();
    SetWindowText(BrowserString(IDS_SELECT_OBJECT_CAPTION, "Select a Database Object"));
    GetDlgItem(IDC_SELECTOBJ_DELETE)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CSelectObjectDlg::FillTree()
{
    m_Tree.DeleteAllItems();
    if (!m_pConnection)
        return;
    CStringArray databases;
    if (!m_strDatabase.IsEmpty()) {
        databases.Add(m_strDatabase);
    } else {
        CDBServer server;
        if (m_pConnection->GetServerInfo(server, DBSERVER_FILL_DATABASES))
            for (UINT i = 0; server.m_pDatabases && i < server.GetDatabaseCount(); ++i)
                if (!(server.m_pDatabases[i].Flags & DBDATABASE_TEMPLATE))
                    databases.Add(server.m_pDatabases[i].Name);
    }
    const BOOL bSchemas = EngineHas(m_pConnection, DBCAP_SCHEMAS);
    auto label = [&](const CString& schema, const CString& name) {
        return bSchemas ? schema + "." + name : name;
    };
    for (int d = 0; d < databases.GetSize(); ++d) {
        HTREEITEM hDatabase = m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, databases[d],
                                                4, 4, 0, 0, 3, TVI_ROOT, TVI_SORT);
        if (m_nMode != SelectTable && m_nMode != SelectColumn)
            continue;
        CDBDatabase contents;
        if (!m_pConnection->GetDatabaseInfo(contents, databases[d], DBDATABASE_FILL_TABLES | DBDATABASE_FILL_VIEWS))
            continue;
        for (int t = 0; contents.m_pTables && t < contents.GetTableCount(); ++t) {
            const DBTableInfo& info = contents.m_pTables[t];
            if (info.Flags & DBTABLE_SYSTEM)
                continue;
            HTREEITEM hTable = m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                                 label(info.Schema, info.Name), 6, 6, 0, 0, 5, hDatabase, TVI_SORT);
            if (m_nMode != SelectColumn)
                continue;
            CDBTableDef table;
            table.m_strDatabase = databases[d];
            table.m_strSchema = info.Schema;
            table.m_strName = info.Name;
            if (!m_pConnection->GetTable(table, DBTABLE_FILL_ROW_COUNT))
                continue;
            for (int c = 0; table.m_pFields && c < table.GetFieldCount(); ++c)
                m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, table.m_pFields[c].Name, 11,
                                  11, 0, 0, 7, hTable, TVI_SORT);
        }
        if (m_nMode == SelectTable)
            for (int v = 0; contents.m_pViews && v < contents.GetViewsCount(); ++v)
                m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                  label(contents.m_pViews[v].Schema, contents.m_pViews[v].Name), 7, 7, 0, 0, 12,
                                  hDatabase, TVI_SORT);
        if (!m_strDatabase.IsEmpty())
            m_Tree.Expand(hDatabase, TVE_EXPAND);
    }
}

void CSelectObjectDlg::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    HTREEITEM hItem = m_Tree.GetSelectedItem();
    const int kind = hItem ? int(m_Tree.GetItemData(hItem)) : 0;
    BOOL bEnable = TRUE;
    if ((m_nMode == SelectTable && kind == 3) || (m_nMode == SelectColumn && kind != 7))
        bEnable = FALSE;
    GetDlgItem(IDOK)->EnableWindow(bEnable);
    *pResult = 0;
}

void CSelectObjectDlg::OnUpdateOK(CCmdUI* pCmdUI)
{
    HTREEITEM hItem = m_Tree.GetSafeHwnd() ? m_Tree.GetSelectedItem() : nullptr;
    pCmdUI->Enable(hItem && AcceptsKind(m_nMode, int(m_Tree.GetItemData(hItem))));
}

LRESULT CSelectObjectDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSelectObjectDlg::OnOK()
{
    HTREEITEM hItem = m_Tree.GetSelectedItem();
    if (!hItem || !AcceptsKind(m_nMode, int(m_Tree.GetItemData(hItem))))
        return;
    HTREEITEM hParent = m_Tree.GetParentItem(hItem);
    if (m_nMode == SelectDatabase) {
        m_strDatabase = m_Tree.GetItemText(hItem);
    } else if (m_nMode == SelectTable) {
        m_strTable = m_Tree.GetItemText(hItem);
        m_strDatabase = m_Tree.GetItemText(hParent);
    } else {
        m_strColumn = m_Tree.GetItemText(hItem);
        m_strTable = m_Tree.GetItemText(hParent);
        m_strDatabase = m_Tree.GetItemText(m_Tree.GetParentItem(hParent));
    }
    EndDialog(IDOK);
}

// -- New Domain -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewDomainDlg, CWhitePanelDialog)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateApply)
END_MESSAGE_MAP()

CNewDomainDlg::CNewDomainDlg(CSQLDB* pConnection, CWnd* pParent)
    : CWhitePanelDialog(IDD_NEW_DOMAIN, pParent), m_pConnection(pConnection)
{
}

BOOL CNewDomainDlg::OnInitDialog()
{
    CWhitePanelDialog::OnInitDialog();
    CComboBox* pTypes = ComboOf(IDC_DOMAIN_TYPE);
    CArray<DBEngineTypeInfo> types;
    LoadEngineTypes(m_pConnection, types);
    for (int i = 0; i < types.GetSize(); ++i)
        pTypes->AddString(types[i].TypeName);
    CComboBox* pSchemas = ComboOf(IDC_DOMAIN_SCHEMA);
    if (!EngineHas(m_pConnection, DBCAP_SCHEMAS)) {
        pSchemas->EnableWindow(FALSE);
        return TRUE;
    }
    CDBDatabase database;
    CString preferred;
    if (m_pConnection->GetDatabaseInfo(database, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_SCHEMAS)) {
        for (int i = 0; database.m_pSchemas && i < database.GetSchemaCount(); ++i) {
            const DBSchemaInfo& schema = database.m_pSchemas[i];
            if (schema.Flags & (DBSCHEMA_USER | DBSCHEMA_PUBLIC))
                pSchemas->AddString(schema.Name);
            if (schema.Flags & DBSCHEMA_DEFAULT)
                preferred = schema.Name;
        }
    }
    pSchemas->SelectString(-1, preferred);
    return TRUE;
}

void CNewDomainDlg::DoDataExchange(CDataExchange* pDX)
{
    CWhitePanelDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOMAIN_NAME, m_strName);
    DDX_CBIndex(pDX, IDC_DOMAIN_SCHEMA, m_nSchema);
    DDX_CBString(pDX, IDC_DOMAIN_SCHEMA, m_strSchema);
    DDX_CBIndex(pDX, IDC_DOMAIN_TYPE, m_nType);
    DDX_CBString(pDX, IDC_DOMAIN_TYPE, m_strType);
    DDX_Text(pDX, IDC_DOMAIN_LENGTH, m_strLength);
    DDX_Text(pDX, IDC_DOMAIN_DECIMALS, m_strDecimals);
    DDX_Check(pDX, IDC_DOMAIN_NOTNULL, m_bNotNull);
    DDX_Text(pDX, IDC_DOMAIN_DEFAULT, m_strDefault);
}

void CNewDomainDlg::OnUpdateApply(CCmdUI* pCmdUI)
{
    UpdateData(TRUE);
    pCmdUI->Enable(m_nType >= 0 && !m_strName.IsEmpty());
}

// -- Column Properties ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColumnPropertiesDlg, CWhitePanelDialog)
    ON_CBN_SELCHANGE(IDC_COLPROP_TYPE, OnTypeChanged)
    ON_BN_CLICKED(IDC_COLPROP_HELP, OnHelp)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_SIZE, OnUpdateSize)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_DECIMALS, OnUpdateDecimals)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_AUTOINC, OnUpdateTypeFlag)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_UNSIGNED, OnUpdateTypeFlag)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_ZEROFILL, OnUpdateTypeFlag)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_BINARY, OnUpdateTypeFlag)
    ON_UPDATE_COMMAND_UI(IDC_COLPROP_COMMENT, OnUpdateComment)
END_MESSAGE_MAP()

CColumnPropertiesDlg::CColumnPropertiesDlg(CSQLDB* pConnection, CDBTableDef* pTable, DBTableColumnInfo* pColumn,
                                           int nMode, CWnd* pParent)
    : CWhitePanelDialog(IDD_COLUMN_PROPERTIES, pParent),
      m_pConnection(pConnection),
      m_pTable(pTable),
      m_pColumn(pColumn),
      m_nMode(nMode)
{
    if (m_pColumn) {
        m_strName = m_pColumn->Name;
        m_nSize = m_pColumn->Length;
        m_nDecimals = m_pColumn->Decimals;
        m_strDefault = m_pColumn->Default;
        m_strCheck = m_pColumn->Check;
        m_strComment = m_pColumn->Comment;
        const int a = m_pColumn->Attributes;
        m_bNotNull = (a & kColNotNull) != 0;
        m_bAutoIncrement = (a & kColAutoIncrement) != 0;
        m_bUnsigned = (a & kColUnsigned) != 0;
        m_bZeroFill = (a & kColZeroFill) != 0;
        m_bBinary = (a & kColBinary) != 0;
        m_bPrimaryKey = (a & kColPrimaryKey) != 0;
    }
}

DWORD CColumnPropertiesDlg::Mask() const
{
    const DBEngineInfo* pEngine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr;
    if (!pEngine)
        return 0;
    return m_nMode == ChangeColumn ? pEngine->ChangedColumnProps : pEngine->NewColumnProps;
}

BOOL CColumnPropertiesDlg::IsMySQL() const { return m_pConnection && m_pConnection->GetServerType() == DBENGINE_MYSQL; }

const DBEngineTypeInfo* CColumnPropertiesDlg::SelectedType() const
{
    CComboBox* pList = ComboOf(IDC_COLPROP_TYPE);
    const int n = pList ? pList->GetCurSel() : -1;
    if (n < 0)
        return nullptr;
    const int code = int(pList->GetItemData(n));
    for (int i = 0; i < m_Types.GetSize(); ++i)
        if (m_Types[i].TypeCode == code)
            return &m_Types[i];
    return nullptr;
}

BOOL CColumnPropertiesDlg::OnInitDialog()
{
    CWhitePanelDialog::OnInitDialog();
    SetBanner(55, BrowserString(IDS_COLPROP_TITLE, "Column Properties"),
              BrowserString(IDS_COLPROP_TEXT, "Create or Modify Column Properties"), IDI_COLUMN_PROPERTIES);
    LoadEngineTypes(m_pConnection, m_Types);
    CComboBox* pTypes = ComboOf(IDC_COLPROP_TYPE);
    for (int i = 0; i < m_Types.GetSize(); ++i) {
        const int n = pTypes->AddString(m_Types[i].TypeName);
        pTypes->SetItemData(n, DWORD_PTR(m_Types[i].TypeCode));
        if (m_pColumn && m_Types[i].TypeCode == m_pColumn->TypeCode)
            m_nType = n;
    }
    const DWORD mask = Mask();
    const struct { DWORD bits; int id; } controls[] = {
        {DBCOLPROP_NAME, IDC_COLPROP_NAME},         {DBCOLPROP_TYPE, IDC_COLPROP_TYPE},
        {DBCOLPROP_SIZE, IDC_COLPROP_SIZE},         {DBCOLPROP_DECIMALS, IDC_COLPROP_DECIMALS},
        {DBCOLPROP_AUTO_INCREMENT, IDC_COLPROP_AUTOINC}, {DBCOLPROP_NOT_NULL, IDC_COLPROP_NOTNULL},
        {DBCOLPROP_UNSIGNED, IDC_COLPROP_UNSIGNED}, {DBCOLPROP_ZERO_FILL, IDC_COLPROP_ZEROFILL},
        {DBCOLPROP_BINARY, IDC_COLPROP_BINARY},     {DBCOLPROP_DEFAULT, IDC_COLPROP_DEFAULT},
        {DBCOLPROP_CHECK | DBCOLPROP_CHECK_ALT, IDC_COLPROP_COMMENT}, {DBCOLPROP_COMMENT, IDC_COLPROP_CHECK},
        {DBCOLPROP_PRIMARY_KEY, IDC_COLPROP_PRIMARYKEY}, {DBCOLPROP_POSITION, IDC_COLPROP_POSITION},
    };
    for (const auto& c : controls)
        if (!(mask & c.bits))
            GetDlgItem(c.id)->EnableWindow(FALSE);
    if (IsMySQL())
        SetDlgItemText(IDC_COLPROP_COMMENT_LABEL, BrowserString(IDS_ENUM_SET_VALUES, "Enum/Set Values"));
    CComboBox* pPositions = ComboOf(IDC_COLPROP_POSITION);
    pPositions->AddString(BrowserString(IDS_POSITION_END, "At the end of the table"));
    if ((mask & DBCOLPROP_POSITION) && m_pTable) {
        pPositions->AddString(BrowserString(IDS_POSITION_FIRST, "First in table"));
        const CString after = BrowserString(IDS_POSITION_AFTER, "After '%s'");
        for (int i = 0; i < m_pTable->GetFieldCount(); ++i) {
            CString entry;
            entry.Format(after, m_pTable->m_pFields[i].Name);
            pPositions->AddString(entry);
        }
    }
    m_nPosition = 0;
    UpdateData(FALSE);
    ShowCommentOrValues();
    return TRUE;
}

void CColumnPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CWhitePanelDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COLPROP_NAME, m_strName);
    DDX_CBIndex(pDX, IDC_COLPROP_TYPE, m_nType);
    DDX_Text(pDX, IDC_COLPROP_SIZE, m_nSize);
    DDX_Text(pDX, IDC_COLPROP_DECIMALS, m_nDecimals);
    DDX_Text(pDX, IDC_COLPROP_DEFAULT, m_strDefault);
    DDX_Text(pDX, IDC_COLPROP_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_COLPROP_CHECK, m_strCheck);
    DDX_Check(pDX, IDC_COLPROP_NOTNULL, m_bNotNull);
    DDX_Check(pDX, IDC_COLPROP_PRIMARYKEY, m_bPrimaryKey);
    DDX_Check(pDX, IDC_COLPROP_AUTOINC, m_bAutoIncrement);
    DDX_Check(pDX, IDC_COLPROP_UNSIGNED, m_bUnsigned);
    DDX_Check(pDX, IDC_COLPROP_ZEROFILL, m_bZeroFill);
    DDX_Check(pDX, IDC_COLPROP_BINARY, m_bBinary);
    DDX_CBIndex(pDX, IDC_COLPROP_POSITION, m_nPosition);
}

void CColumnPropertiesDlg::ShowCommentOrValues()
{
    if (!IsMySQL())
        return;
    const DBEngineTypeInfo* pType = SelectedType();
    const int shown = pType ? pType->TypeCode : -1;
    if (shown == m_nShownType)
        return;
    // The edit holds the value list of a value-list type and the comment
    // otherwise; it is rewritten only when the type changes, so typed
    // values survive the idle updates.
    m_nShownType = shown;
    CString text;
    if (pType && (pType->Flags & kTypeValueList))
        text = m_pColumn && !m_pColumn->EnumValues.IsEmpty() ? m_pColumn->EnumValues : CString("'Y','N'");
    else if (m_pColumn)
        text = m_pColumn->Comment;
    SetDlgItemText(IDC_COLPROP_COMMENT, text);
}

void CColumnPropertiesDlg::OnTypeChanged() { ShowCommentOrValues(); }

void CColumnPropertiesDlg::OnHelp()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, IDC_COLPROP_HELP);
}

void CColumnPropertiesDlg::OnUpdateOK(CCmdUI* pCmdUI)
{
    CString name;
    GetDlgItemText(IDC_COLPROP_NAME, name);
    const DBEngineTypeInfo* pType = SelectedType();
    BOOL bOk = !name.IsEmpty() && pType;
    if (bOk) {
        BOOL bTranslated = FALSE;
        const int size = int(GetDlgItemInt(IDC_COLPROP_SIZE, &bTranslated, FALSE));
        const int decimals = int(GetDlgItemInt(IDC_COLPROP_DECIMALS, &bTranslated, FALSE));
        if ((pType->Flags & kTypeNeedsSize) && size < 1)
            bOk = FALSE;
        if ((pType->Flags & kTypeNeedsDecimals) && decimals < 1)
            bOk = FALSE;
    }
    pCmdUI->Enable(bOk);
}

void CColumnPropertiesDlg::OnUpdateSize(CCmdUI* pCmdUI)
{
    const DBEngineTypeInfo* pType = SelectedType();
    pCmdUI->Enable(pType && (pType->Flags & kTypeNeedsSize) && (Mask() & DBCOLPROP_SIZE));
}

void CColumnPropertiesDlg::OnUpdateDecimals(CCmdUI* pCmdUI)
{
    const DBEngineTypeInfo* pType = SelectedType();
    pCmdUI->Enable(pType && (pType->Flags & kTypeNeedsDecimals) && (Mask() & DBCOLPROP_DECIMALS));
}

void CColumnPropertiesDlg::OnUpdateTypeFlag(CCmdUI* pCmdUI)
{
    const DBEngineTypeInfo* pType = SelectedType();
    const int flags = pType ? pType->Flags : 0;
    const DWORD mask = Mask();
    BOOL bEnable = FALSE;
    switch (pCmdUI->m_nID) {
    case IDC_COLPROP_AUTOINC: bEnable = (flags & kTypeAutoIncrement) && (mask & DBCOLPROP_AUTO_INCREMENT); break;
    case IDC_COLPROP_UNSIGNED: bEnable = (flags & kTypeUnsigned) && (mask & DBCOLPROP_UNSIGNED); break;
    case IDC_COLPROP_ZEROFILL: bEnable = (flags & kTypeZeroFill) && (mask & DBCOLPROP_ZERO_FILL); break;
    case IDC_COLPROP_BINARY: bEnable = (flags & kTypeBinary) && (mask & DBCOLPROP_BINARY); break;
    }
    pCmdUI->Enable(bEnable);
}

void CColumnPropertiesDlg::OnUpdateComment(CCmdUI* pCmdUI)
{
    BOOL bEnable = (Mask() & DBCOLPROP_CHECK_ALT) != 0;
    if (IsMySQL()) {
        const DBEngineTypeInfo* pType = SelectedType();
        if (pType)
            bEnable = bEnable && (pType->Flags & kTypeValueList);
    }
    pCmdUI->Enable(bEnable);
}

void CColumnPropertiesDlg::WriteColumn()
{
    if (!m_pColumn)
        return;
    m_pColumn->Name = m_strName;
    m_pColumn->Check = m_strCheck;
    m_pColumn->RefTable.Empty();
    m_pColumn->RefColumn.Empty();
    m_pColumn->Decimals = m_nDecimals;
    m_pColumn->Default = m_strDefault;
    m_pColumn->Length = m_nSize;
    const DBEngineTypeInfo* pType = SelectedType();
    if (pType)
        m_pColumn->TypeCode = pType->TypeCode;
    // The edit carries the value list of a MySQL value-list type, or the
    // comment; each goes to its own field only.
    if (IsMySQL()) {
        if (pType && (pType->Flags & kTypeValueList))
            m_pColumn->EnumValues = m_strComment;
    } else {
        m_pColumn->Comment = m_strComment;
    }
    m_pColumn->Position = m_nPosition - 1;
    int attributes = m_pColumn->Attributes & ~kColCheckBoxBits;
    if (m_bNotNull)
        attributes |= kColNotNull;
    if (m_bAutoIncrement)
        attributes |= kColAutoIncrement;
    if (m_bUnsigned)
        attributes |= kColUnsigned;
    if (m_bZeroFill)
        attributes |= kColZeroFill;
    if (m_bBinary)
        attributes |= kColBinary;
    if (m_bPrimaryKey)
        attributes |= kColPrimaryKey;
    m_pColumn->Attributes = attributes;
}

void CColumnPropertiesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    WriteColumn();
    EndDialog(IDOK);
}
