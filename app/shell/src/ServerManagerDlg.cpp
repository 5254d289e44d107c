// The Server Manager: the registered servers of the catalog, their engine
// defaults, a database picked from a live server, and Test Link.
#include "shell/ServerManagerDlg.h"

#include "DialogsHelp.h"
#include "DialogsIds.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "kit/ToolbarButton.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kMaxPort = 65535;
constexpr int kMaxVersionPart = 32767;  // the record keeps each part in a signed 16-bit word

// The field's text as a whole number within [0, max]; FALSE for anything else.
BOOL ParseNumber(const CString& text, int max, int& value)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return FALSE;
    for (int i = 0; i < t.GetLength(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return FALSE;
    if (t.GetLength() > 6)
        return FALSE;
    value = std::atoi(t);
    return value <= max;
}

BOOL IsFileEngine(int engine)
{
    return engine == DBENGINE_XBASE || engine == DBENGINE_SQLITE;
}

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The password prompt: one masked edit.
class CPasswordPromptDlg : public CDialog {
public:
    explicit CPasswordPromptDlg(CWnd* pParent) : CDialog(IDD_SM_PASSWORD, pParent) {}
    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_SM_PROMPT_TEXT, m_strPassword);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CString caption;
        if (caption.LoadString(IDS_SM_TYPE_PASSWORD))
            SetWindowText(caption);
        return TRUE;
    }
};

// The databases of a connected server, one to choose.
class CDatabaseChoiceDlg : public CDialog {
public:
    CDatabaseChoiceDlg(const CStringArray& names, CWnd* pParent) : CDialog(IDD_SM_DATABASES, pParent), m_Names(names) {}
    CString m_strChoice;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_List.SubclassDlgItem(IDC_SM_DATABASE_LIST, this);
        for (int i = 0; i < m_Names.GetSize(); ++i)
            m_List.AddString(m_Names[i]);
        m_List.SetCurSel(0);
        return TRUE;
    }
    void OnOK() override
    {
        int sel = m_List.GetCurSel();
        if (sel >= 0)
            m_List.GetText(sel, m_strChoice);
        CDialog::OnOK();
    }
    afx_msg void OnDblclk() { OnOK(); }
    DECLARE_MESSAGE_MAP()

    const CStringArray& m_Names;
    CListBox m_List;
};

BEGIN_MESSAGE_MAP(CDatabaseChoiceDlg, CDialog)
    ON_LBN_DBLCLK(IDC_SM_DATABASE_LIST, OnDblclk)
END_MESSAGE_MAP()

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() : m_old(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_old); }

private:
    HCURSOR m_old;
};

} // namespace

BEGIN_MESSAGE_MAP(CServerManagerDlg, CKitDialog)
    ON_COMMAND(ID_SM_ADD, OnAdd)
    ON_COMMAND(ID_SM_DELETE, OnDelete)
    ON_COMMAND(ID_SM_EDIT, OnEdit)
    ON_COMMAND(ID_SM_SAVE, OnSave)
    ON_COMMAND(ID_SM_EXIT, OnExit)
    ON_COMMAND(ID_SM_LIST_DATABASES, OnListDatabases)
    ON_COMMAND(ID_SM_TEST_LINK, OnTestLink)
    ON_COMMAND(ID_SM_HELP, OnHelpContents)
    ON_LBN_SELCHANGE(IDC_SM_SERVER_LIST, OnSelchangeServerList)
    ON_LBN_DBLCLK(IDC_SM_SERVER_LIST, OnDblclkServerList)
    ON_CBN_SELCHANGE(IDC_SM_SERVER_TYPE, OnSelchangeServerType)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CServerManagerDlg::CServerManagerDlg(CSystemCatalog& catalog, AppSettings& settings, CWnd* pParent)
    : CKitDialog(IDD, pParent), m_Catalog(catalog), m_Settings(settings)
{
}

CServerManagerDlg::~CServerManagerDlg()
{
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
}

void CServerManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SM_SERVER_TYPE, m_ServerTypes);
    DDX_CBIndex(pDX, IDC_SM_SERVER_TYPE, m_nServerType);
    DDX_Control(pDX, IDC_SM_TOOLBAR_PLACE, m_ToolbarPlace);
    DDX_Control(pDX, IDC_SM_SERVER_LIST, m_ServerList);
    DDX_LBIndex(pDX, IDC_SM_SERVER_LIST, m_nServerList);
    DDX_Check(pDX, IDC_SM_AUTOCONNECT, m_bAutoConnect);
    DDX_Text(pDX, IDC_SM_RELEASE, m_strRelease);
    DDX_Text(pDX, IDC_SM_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_SM_SUBVERSION, m_strSubVersion);
    DDX_Text(pDX, IDC_SM_DATABASE, m_strDatabase);
    DDX_Text(pDX, IDC_SM_HOSTNAME, m_strHostname);
    DDX_Text(pDX, IDC_SM_SERVER_NAME, m_strServerName);
    DDX_Text(pDX, IDC_SM_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_SM_PORT, m_strPort);
    DDX_Text(pDX, IDC_SM_USER, m_strUserId);
    DDX_Control(pDX, IDC_SM_ENCODING, m_Encodings);
    DDX_CBString(pDX, IDC_SM_ENCODING, m_strEncoding);
}

BOOL CServerManagerDlg::OnInitDialog()
{
    // The look of the bars is the application's (Preferences); the dialog
    // leaves it as it is.
    CKitDialog::OnInitDialog();
    HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_SERVER_MANAGER));
    if (icon)
        SetIcon(icon, TRUE);
    m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_SERVER_MANAGER));
    // The password edit never shows what is typed, whatever the template says.
    SendDlgItemMessage(IDC_SM_PASSWORD, EM_SETPASSWORDCHAR, WPARAM('*'), 0);
    CreateToolBar();
    LoadServerTypes();
    RefreshServerList();
    EnableFields(FALSE);
    LoadSelectedServer();
    UpdateCommandState();
    return TRUE;
}

void CServerManagerDlg::CreateToolBar()
{
    if (!m_ToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402808, CRect(1, 1, 1, 1), 0xE800))
        return;
    // Locked: the dialog's bar keeps images of its own, whichever bars come and go.
    m_ToolBar.LoadToolBar(IDR_SERVER_MANAGER, 0, 0, TRUE);
    CString name;
    name.LoadString(IDS_SM_TOOLBAR_NAME);
    m_ToolBar.SetWindowText(name);
    m_ToolBar.SetBarStyle((m_ToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) & ~(0x400000u | 0xF00u));
    m_ToolBar.SetOwner(this);
    CSize size = m_ToolBar.CalcFixedLayout(FALSE, TRUE);
    CRect place;
    m_ToolbarPlace.GetWindowRect(&place);
    ScreenToClient(&place);
    m_ToolBar.SetWindowPos(&CWnd::wndTop, place.left, place.top, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CServerManagerDlg::LoadServerTypes()
{
    m_ServerTypes.ResetContent();
    CArray<CatalogTypeName> types;
    if (!m_Catalog.GetServerTypes(types)) {
        AfxMessageBox(m_Catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (int i = 0; i < types.GetSize(); ++i) {
        if (!types[i].Second)
            continue;
        int index = m_ServerTypes.AddString(types[i].Name);
        m_ServerTypes.SetItemData(index, DWORD_PTR(types[i].First));
    }
}

void CServerManagerDlg::RefreshServerList()
{
    m_ServerList.ResetContent();
    UpdateData(TRUE);
    m_Servers.RemoveAll();
    if (!m_Catalog.GetServers(m_Servers))
        AfxMessageBox(m_Catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    for (int i = 0; i < m_Servers.GetSize(); ++i) {
        int index = m_ServerList.AddString(m_Servers[i].Server.ServerName);
        m_ServerList.SetItemData(index, DWORD_PTR(m_Servers[i].Server.ServerId));
    }
    if (m_nServerList >= m_ServerList.GetCount())
        m_nServerList = m_ServerList.GetCount() - 1;
    if (m_nServerList != -1)
        m_ServerList.SetCurSel(m_nServerList);
}

void CServerManagerDlg::EnableFields(BOOL bEnable)
{
    static const int fields[] = {IDC_SM_SERVER_TYPE, IDC_SM_SERVER_NAME, IDC_SM_HOSTNAME, IDC_SM_PORT,
                                 IDC_SM_USER, IDC_SM_PASSWORD, IDC_SM_DATABASE, IDC_SM_VERSION,
                                 IDC_SM_RELEASE, IDC_SM_SUBVERSION, IDC_SM_AUTOCONNECT, IDC_SM_ENCODING};
    for (int id : fields)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(bEnable);
    m_ServerList.EnableWindow(!bEnable);
}

void CServerManagerDlg::LoadSelectedServer()
{
    UpdateData(TRUE);
    int sel = m_ServerList.GetCurSel();
    if (sel < 0) {
        if (m_ServerList.GetCount() == 0)
            return;
        sel = 0;
        m_ServerList.SetCurSel(0);
    }
    m_nServerList = sel;
    SERVERID server;
    int id = int(m_ServerList.GetItemData(sel));
    if (m_Catalog.GetServer(server, id)) {
        m_nServerType = 0;
        for (int i = 0; i < m_ServerTypes.GetCount(); ++i)
            if (int(m_ServerTypes.GetItemData(i)) == server.Type)
                m_nServerType = i;
        m_strServerName = server.ServerName;
        m_strHostname = server.Host;
        m_strUserId = server.User;
        m_strPassword = server.Password;
        m_strDatabase = server.Database;
        m_strEncoding = server.Encode;
        m_strPort = Number(server.Port);
        m_strRelease = Number(server.Release);
        m_strVersion = Number(server.Version);
        m_strSubVersion = Number(server.SubVersion);
        m_bAutoConnect = server.AutoConnect ? 1 : 0;
    } else {
        m_nServerType = 0;
        m_strServerName.Empty();
        m_strHostname.Empty();
        m_strUserId.Empty();
        m_strPassword.Empty();
        m_strDatabase.Empty();
        m_strPort = "3306";
        m_strRelease = m_strVersion = m_strSubVersion = "0";
        m_bAutoConnect = 0;
        m_strEncoding.Empty();
    }
    m_nServerList = sel;
    FillEncodings(SelectedEngine());
    UpdateData(FALSE);
    m_Encodings.SelectString(-1, m_strEncoding);
    m_Encodings.SetWindowText(m_strEncoding);
}

int CServerManagerDlg::SelectedEngine() const
{
    int index = m_ServerTypes.GetCurSel();
    if (index < 0)
        index = m_nServerType;
    if (index < 0 || index >= m_ServerTypes.GetCount())
        return -1;
    return int(m_ServerTypes.GetItemData(index));
}

void CServerManagerDlg::FillEncodings(int nEngine)
{
    m_Encodings.ResetContent();
    CArray<CatalogCharSet> sets;
    if (nEngine >= 0)
        m_Catalog.GetCharSets(sets, nEngine);
    CString def;
    for (int i = 0; i < sets.GetSize(); ++i) {
        m_Encodings.AddString(sets[i].Encode);
        if (sets[i].Default)
            def = sets[i].Encode;
    }
    m_strDefaultEncoding = def;
}

void CServerManagerDlg::ApplyEngineDefaults()
{
    UpdateData(TRUE);
    if (m_nServerType < 0)
        return;
    int engine = int(m_ServerTypes.GetItemData(m_nServerType));
    switch (engine) {
    case DBENGINE_MYSQL:
        m_strPort = "3306";
        if (m_bAdding) {
            m_strUserId = "root";
            m_strDatabase.Empty();
            m_strHostname = "localhost";
            m_strServerName = "mysql@localhost";
        }
        break;
    case DBENGINE_POSTGRESQL:
        m_strPort = "5432";
        if (m_bAdding) {
            m_strUserId = "postgres";
            m_strDatabase = "template1";
            m_strHostname = "localhost";
            m_strServerName = "pgsql@localhost";
        }
        break;
    case DBENGINE_XBASE:
    case DBENGINE_SQLITE:
        // A folder or file of tables has no login.
        m_strUserId.Empty();
        m_strPassword.Empty();
        m_strPort = "0";
        m_strDatabase.Empty();
        m_strHostname = "localhost";
        if (m_bAdding)
            m_strServerName = engine == DBENGINE_XBASE ? "xbase@localhost" : "sqlite@localhost";
        break;
    default:
        m_strUserId.Empty();
        m_strPassword.Empty();
        m_strDatabase.Empty();
        m_strHostname.Empty();
        m_strPort = "0";
        break;
    }
    FillEncodings(engine);
    m_strEncoding = m_strDefaultEncoding;
    UpdateData(FALSE);
    m_Encodings.SelectString(-1, m_strEncoding);
    m_Encodings.SetWindowText(m_strEncoding);
}

BOOL CServerManagerDlg::HasSelection() const
{
    return m_ServerList.GetCurSel() >= 0;
}

BOOL CServerManagerDlg::IsCommandEnabled(UINT nID) const
{
    switch (nID) {
    case ID_SM_ADD:
        return !m_bAdding && !m_bEditing;
    case ID_SM_DELETE:
        return m_bAdding || m_bEditing || HasSelection();
    case ID_SM_EDIT:
    case ID_SM_LIST_DATABASES:
    case ID_SM_TEST_LINK:
        return HasSelection() && !m_bAdding;
    case ID_SM_SAVE:
        return m_bAdding || m_bEditing;
    case ID_SM_EXIT:
    case ID_SM_HELP:
        return TRUE;
    default:
        return FALSE;
    }
}

void CServerManagerDlg::UpdateCommandState()
{
    static const UINT commands[] = {ID_SM_ADD, ID_SM_DELETE, ID_SM_EDIT, ID_SM_SAVE,
                                    ID_SM_EXIT, ID_SM_LIST_DATABASES, ID_SM_TEST_LINK, ID_SM_HELP};
    CMenu* menu = GetMenu();
    for (UINT id : commands) {
        BOOL on = IsCommandEnabled(id);
        if (menu)
            menu->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
        if (m_ToolBar.GetSafeHwnd()) {
            int index = m_ToolBar.CommandToIndex(id);
            if (index >= 0) {
                CKitToolbarButton* button = m_ToolBar.GetButtonAt(index);
                UINT style = button->m_nStyle;
                UINT wanted = on ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED);
                if (wanted != style)
                    m_ToolBar.SetButtonStyle(index, wanted);
            }
        }
    }
}

LRESULT CServerManagerDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateCommandState();
    return 0;
}

BOOL CServerManagerDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccel && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CKitDialog::PreTranslateMessage(pMsg);
}

void CServerManagerDlg::OnOK()
{
    // Enter does not end the dialog; Exit does.
}

void CServerManagerDlg::OnCancel()
{
    if (ConfirmLeaveEditing())
        CKitDialog::OnCancel();
}

BOOL CServerManagerDlg::ConfirmLeaveEditing()
{
    if (!m_bAdding && !m_bEditing)
        return TRUE;
    CString text;
    text.LoadString(IDS_SM_EXIT_EDITING);
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CServerManagerDlg::OnClose()
{
    if (ConfirmLeaveEditing())
        CKitDialog::OnClose();
}

void CServerManagerDlg::OnExit()
{
    if (ConfirmLeaveEditing())
        EndDialog(IDOK);
}

void CServerManagerDlg::OnHelpContents()
{
    OpenShellHelp(this, "server_manager");
}

void CServerManagerDlg::OnSelchangeServerList()
{
    LoadSelectedServer();
}

void CServerManagerDlg::OnDblclkServerList()
{
    OnEdit();
}

void CServerManagerDlg::OnSelchangeServerType()
{
    ApplyEngineDefaults();
}

void CServerManagerDlg::OnAdd()
{
    if (!IsCommandEnabled(ID_SM_ADD))
        return;
    m_bAdding = TRUE;
    m_bEditing = FALSE;
    m_nServerType = 0;
    m_strServerName = "Server_Name";
    m_strHostname = "localhost";
    m_strUserId = "root";
    m_strDatabase.Empty();
    m_strPassword.Empty();
    m_strPort = "3306";
    m_strRelease = m_strVersion = m_strSubVersion = "0";
    m_bAutoConnect = 0;
    UpdateData(FALSE);
    EnableFields(TRUE);
    ApplyEngineDefaults();
    GotoDlgCtrl(GetDlgItem(IDC_SM_SERVER_TYPE));
    UpdateCommandState();
}

void CServerManagerDlg::OnEdit()
{
    if (!IsCommandEnabled(ID_SM_EDIT))
        return;
    UpdateData(TRUE);
    EnableFields(TRUE);
    m_bEditing = TRUE;
    CString encoding = m_strEncoding;
    FillEncodings(SelectedEngine());
    m_Encodings.SetWindowText(encoding);
    GotoDlgCtrl(GetDlgItem(IDC_SM_SERVER_NAME));
    UpdateCommandState();
}

BOOL CServerManagerDlg::BuildServerRecord(SERVERID& server, CString& strProblem)
{
    int type = m_ServerTypes.GetCurSel();
    if (type < 0) {
        strProblem.LoadString(IDS_SM_NO_TYPE);
        return FALSE;
    }
    int port = 0, release = 0, version = 0, subVersion = 0;
    if (!ParseNumber(m_strPort, kMaxPort, port)) {
        strProblem.LoadString(IDS_SM_BAD_PORT);
        return FALSE;
    }
    if (!ParseNumber(m_strRelease, kMaxVersionPart, release) || !ParseNumber(m_strVersion, kMaxVersionPart, version) ||
        !ParseNumber(m_strSubVersion, kMaxVersionPart, subVersion)) {
        strProblem.LoadString(IDS_SM_BAD_VERSION);
        return FALSE;
    }
    server.Type = int(m_ServerTypes.GetItemData(type));
    server.AutoConnect = m_bAutoConnect;
    server.Database = m_strDatabase;
    server.Host = m_strHostname;
    server.Password = m_strPassword;
    server.Port = port;
    server.User = m_strUserId;
    if (IsFileEngine(server.Type)) {
        server.User.Empty();
        server.Password.Empty();
    }
    server.Release = SHORT(release);
    server.Version = SHORT(version);
    server.SubVersion = SHORT(subVersion);
    server.ServerName = m_strServerName;
    server.Encode = m_strEncoding;
    return TRUE;
}

void CServerManagerDlg::OnSave()
{
    if (!IsCommandEnabled(ID_SM_SAVE))
        return;
    UpdateData(TRUE);
    SERVERID server;
    CString problem;
    if (!BuildServerRecord(server, problem)) {
        // The fields stay as typed so that the user can put them right.
        AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_Settings.SavePasswords)
        server.Password.Empty();
    BOOL ok;
    if (m_bAdding) {
        server.ServerId = -1;
        ok = m_Catalog.InsertServer(server);
    } else {
        server.ServerId = int(m_ServerList.GetItemData(m_ServerList.GetCurSel()));
        ok = m_Catalog.UpdateServer(server);
    }
    if (!ok)
        AfxMessageBox(m_Catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    BOOL added = m_bAdding && ok;
    m_bAdding = m_bEditing = FALSE;
    EnableFields(FALSE);
    RefreshServerList();
    if (added) {
        // The new server is the one shown: the last entry of its name.
        int index = -1;
        for (int i = 0; i < m_ServerList.GetCount(); ++i) {
            CString name;
            m_ServerList.GetText(i, name);
            if (name == server.ServerName)
                index = i;
        }
        m_ServerList.SetCurSel(index);
        m_nServerList = index;
    }
    LoadSelectedServer();
    UpdateCommandState();
}

void CServerManagerDlg::OnDelete()
{
    if (!IsCommandEnabled(ID_SM_DELETE))
        return;
    if (m_bAdding || m_bEditing) {
        EnableFields(FALSE);
        m_bAdding = m_bEditing = FALSE;
        LoadSelectedServer();
        UpdateCommandState();
        return;
    }
    CString question;
    question.LoadString(IDS_SM_DELETE_SERVER);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    UpdateData(TRUE);
    int id = int(m_ServerList.GetItemData(m_ServerList.GetCurSel()));
    if (!m_Catalog.DeleteServer(id)) {
        AfxMessageBox(m_Catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    RefreshServerList();
    LoadSelectedServer();
    UpdateCommandState();
}

BOOL CServerManagerDlg::PromptPassword(CString& strPassword)
{
    CPasswordPromptDlg prompt(this);
    if (prompt.DoModal() != IDOK)
        return FALSE;
    strPassword = prompt.m_strPassword;
    return TRUE;
}

BOOL CServerManagerDlg::PrepareLogin(SERVERID& server)
{
    UpdateData(TRUE);
    CString problem;
    if (!BuildServerRecord(server, problem)) {
        AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    server.ServerId = int(m_ServerList.GetItemData(m_ServerList.GetCurSel()));
    if (server.Password.IsEmpty() && m_Settings.AskPassword && !IsFileEngine(server.Type)) {
        CString typed;
        if (!PromptPassword(typed))
            return FALSE;
        server.Password = typed;  // for this attempt only
    }
    return TRUE;
}

BOOL CServerManagerDlg::ChooseDatabase(CSQLDB& connection, CString& strDatabase)
{
    CDBServer info;
    CStringArray names;
    if (connection.GetServerInfo(info, DBSERVER_FILL_DATABASES)) {
        for (UINT i = 0; i < info.GetDatabaseCount(); ++i)
            names.Add(info.m_pDatabases[i].Name);
    }
    if (names.GetSize() == 0) {
        CString text;
        text.LoadString(IDS_SM_NO_DATABASES);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDatabaseChoiceDlg choice(names, this);
    if (choice.DoModal() != IDOK || choice.m_strChoice.IsEmpty())
        return FALSE;
    strDatabase = choice.m_strChoice;
    return TRUE;
}

void CServerManagerDlg::OnListDatabases()
{
    if (!IsCommandEnabled(ID_SM_LIST_DATABASES))
        return;
    SERVERID server;
    if (!PrepareLogin(server))
        return;
    auto connection = std::make_unique<CSQLDB>();
    connection->SetLoginInfo(server);
    int connected;
    {
        WaitCursor wait;
        connected = connection->Connect();
    }
    if (!connected) {
        AfxMessageBox(connection->GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString chosen;
    BOOL picked = ChooseDatabase(*connection, chosen);
    connection->Close();
    if (!picked)
        return;
    m_strDatabase = chosen;
    UpdateData(FALSE);
    // The choice is to be saved: the dialog edits the server.
    m_bEditing = FALSE;
    OnEdit();
}

void CServerManagerDlg::OnTestLink()
{
    if (!IsCommandEnabled(ID_SM_TEST_LINK))
        return;
    SERVERID server;
    if (!PrepareLogin(server))
        return;
    CString text;
    {
        WaitCursor wait;
        auto connection = std::make_unique<CSQLDB>();
        connection->SetLoginInfo(server);
        if (!connection->Connect()) {
            CString format;
            format.LoadString(IDS_SM_TEST_FAILED);
            text.Format(format, connection->GetErrorMessage().GetString());
        } else {
            CString format;
            format.LoadString(IDS_SM_TEST_PASSED);
            DBEngineInfo* engine = connection->GetDBEngine();
            CString message = connection->GetErrorMessage();
            if (message.IsEmpty())
                message = "Connected to " + server.ServerName;
            text.Format(format, message.GetString(), engine ? engine->ServerMajor : 0,
                        engine ? engine->ServerMinor : 0, engine ? engine->ServerRelease : 0);
            connection->Close();
        }
    }
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
