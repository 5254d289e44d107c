// Group Properties (membership) and the Privilege Manager.
#include "editors/GroupPropertiesDlg.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

namespace {

// "a|b|c" apart: every piece before a "|", and the rest when not empty.
void SplitMembers(const CString& text, CStringArray& parts)
{
    int start = 0;
    for (int at = text.Find('|'); at >= 0; at = text.Find('|', start)) {
        parts.Add(text.Mid(start, at - start));
        start = at + 1;
    }
    if (!text.Mid(start).IsEmpty())
        parts.Add(text.Mid(start));
}

} // namespace

// -- Group Properties ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGroupPropertiesDlg, CDialog)
    ON_BN_CLICKED(IDC_ED_APPLY, OnApply)
END_MESSAGE_MAP()

CGroupPropertiesDlg::CGroupPropertiesDlg(CSQLDB* pConnection, CString group, CWnd* pParent)
    : CDialog(IDD_ED_GROUP_PROPERTIES, pParent), m_strGroup(group), m_pConnection(pConnection)
{
}

void CGroupPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_GP_NAME, m_strGroup);
}

BOOL CGroupPropertiesDlg::OnInitDialog()
{
    m_Users.SubclassDlgItem(IDC_ED_GP_USERS, this);
    m_Tab.SubclassDlgItem(IDC_ED_GP_TAB, this);
    CDialog::OnInitDialog();
    CStringArray members;
    if (m_pConnection) {
        DBGroupInfo group;
        group.Name = m_strGroup;
        if (m_pConnection->ListGroupUsers(group))
            SplitMembers(group.Members, members);
        CDBServer server;
        if (m_pConnection->GetServerInfo(server, DBSERVER_FILL_USERS)) {
            m_Users.ResetContent();
            for (UINT i = 0; i < server.GetUserCount(); ++i) {
                const CString& name = server.m_pUsers[i].Name;
                const int at = m_Users.AddString(name);
                int member = 0;
                for (int k = 0; k < members.GetSize(); ++k)
                    if (members[k] == name)
                        member = 1;
                m_Users.SetItemData(at, member);
                m_Users.SetCheck(at, member);
            }
        }
    }
    m_Tab.InsertItem(0, LoadResString(IDS_ED_GROUP_TAB));
    m_Users.BringWindowToTop();
    return TRUE;
}

int CGroupPropertiesDlg::Apply()
{
    if (!m_pConnection)
        return 0;
    DBGroupInfo group;
    group.Name = m_strGroup;
    int failed = 0;
    BOOL changed = FALSE;
    for (int i = 0; i < m_Users.GetCount(); ++i) {
        const int checked = m_Users.GetCheck(i) ? 1 : 0;
        const int member = static_cast<int>(m_Users.GetItemData(i));
        if (checked == member)
            continue;
        CString user;
        m_Users.GetText(i, user);
        group.SQL.Empty();
        if (m_pConnection->UpdateGroup(group, user, checked)) {
            m_Users.SetItemData(i, checked);
            changed = TRUE;
        } else {
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
            ++failed;
        }
        WriteServerSQL(group.SQL);
    }
    if (changed)
        AfxMessageBox(LoadResString(IDS_ED_GROUP_UPDATED), MB_ICONINFORMATION);
    return failed;
}

void CGroupPropertiesDlg::OnApply() { Apply(); }

void CGroupPropertiesDlg::OnOK()
{
    // OK applies what is pending; a failed change keeps the dialog open.
    if (Apply() == 0)
        EndDialog(IDOK);
}

// -- Privilege Manager ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrivilegeManagerDlg, CDialog)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_ED_PM_USER, OnUserChange)
    ON_CBN_SELCHANGE(IDC_ED_PM_HOST, OnHostChange)
    ON_CBN_SELCHANGE(IDC_ED_PM_DATABASE, OnDatabaseChange)
    ON_CBN_SELCHANGE(IDC_ED_PM_TABLES, OnTableChange)
    ON_BN_CLICKED(IDC_ED_APPLY, OnApply)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrivilegeManagerDlg::CPrivilegeManagerDlg(CSQLDB* pConnection, CString user, CWnd* pParent)
    : CDialog(IDD_ED_PRIVILEGES, pParent), m_strUser(user), m_pConnection(pConnection)
{
}

CPrivilegeManagerDlg::~CPrivilegeManagerDlg() = default;

void CPrivilegeManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_ED_PM_USER, m_strUser);
    DDX_CBString(pDX, IDC_ED_PM_GROUP, m_strGroup);
}

BOOL CPrivilegeManagerDlg::OnInitDialog()
{
    m_UserList.SubclassDlgItem(IDC_ED_PM_USER, this);
    m_GroupList.SubclassDlgItem(IDC_ED_PM_GROUP, this);
    m_HostList.SubclassDlgItem(IDC_ED_PM_HOST, this);
    m_DatabaseList.SubclassDlgItem(IDC_ED_PM_DATABASE, this);
    m_TableList.SubclassDlgItem(IDC_ED_PM_TABLES, this);
    m_Privileges.SubclassDlgItem(IDC_ED_PM_PRIVILEGES, this);
    const CString user = m_strUser;
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    if (AfxGetApp())
        if (HICON icon = AfxGetApp()->LoadIcon(IDI_ED_USER))
            SetIcon(icon, TRUE);
    // Grants are written by the driver's engine only where it reports a
    // user's grants; elsewhere the banner says so and Apply stays off.
    const BOOL grants = m_pConnection && m_pConnection->GetServerType() == DBENGINE_MYSQL;
    CString banner = LoadResString(IDS_ED_PM_TITLE) + "\r\n" + LoadResString(IDS_ED_PM_TEXT);
    if (!grants)
        banner += " (not available on this server: the list is read only)";
    SetDlgItemText(IDC_ED_PM_BANNER, banner);
    Enable(this, IDC_ED_APPLY, grants);

    CDBServer server;
    if (m_pConnection)
        m_pConnection->GetServerInfo(server, DBSERVER_FILL_DATABASES | DBSERVER_FILL_USERS | DBSERVER_FILL_GROUPS);
    if (EngineHas(m_pConnection, DBCAP_USERS)) {
        for (UINT i = 0; i < server.GetUserCount(); ++i)
            m_UserList.AddString(server.m_pUsers[i].Name);
        if (!user.IsEmpty())
            SelectExact(m_UserList, user);
    }
    if (EngineHas(m_pConnection, DBCAP_GROUPS)) {
        for (UINT i = 0; i < server.GetGroupCount(); ++i)
            m_GroupList.AddString(server.m_pGroups[i].Name);
    } else {
        m_GroupList.EnableWindow(FALSE);
    }
    if (EngineHas(m_pConnection, DBCAP_DATABASES))
        for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
            if (!(server.m_pDatabases[i].Flags & DBDATABASE_TEMPLATE))
                m_DatabaseList.AddString(server.m_pDatabases[i].Name);
    m_HostList.EnableWindow(EngineFeature(m_pConnection, DBFEAT_USER_HOSTS));
    m_DatabaseList.EnableWindow(EngineFeature(m_pConnection, DBFEAT_DATABASE_PRIVILEGES));
    m_TableList.EnableWindow(EngineFeature(m_pConnection, DBFEAT_TABLE_PRIVILEGES));
    m_HostList.SetCurSel(0);
    m_DatabaseList.SetCurSel(0);
    m_TableList.SetCurSel(0);
    m_pPrivileges = m_pConnection ? m_pConnection->GetPrivileges() : nullptr;
    ShowPrivileges(1);
    LoadUserHosts(user);
    return TRUE;
}

int CPrivilegeManagerDlg::GrantedAt(int nLevel)
{
    if (nLevel != 1)
        return 0;
    const int host = m_HostList.GetCurSel();
    // The Host list's first entry is "*"; entry n+1 is grant n.
    if (host >= 1 && host - 1 < m_UserInfo.GetPrivilegeCount())
        return m_UserInfo.m_pPrivileges[host - 1].Privileges;
    return 0;
}

void CPrivilegeManagerDlg::ShowPrivileges(int nLevel)
{
    m_nLevel = nLevel;
    m_Privileges.ResetContent();
    if (!m_pPrivileges)
        return;
    const int granted = GrantedAt(nLevel);
    for (int i = 0; i < m_pPrivileges->GetSize(); ++i) {
        const DEF_PRIVILEGE& p = (*m_pPrivileges)[i];
        if (!(p.Scope & nLevel))
            continue;
        const int at = m_Privileges.AddString(p.Name);
        const int on = (granted & p.Bit) ? 1 : 0;
        m_Privileges.SetItemData(at, static_cast<DWORD_PTR>(p.Bit) | (static_cast<DWORD_PTR>(on) << 31));
        m_Privileges.SetCheck(at, on);
    }
}

void CPrivilegeManagerDlg::LoadUserHosts(CString user)
{
    m_UserInfo = CDBUserInfo();
    m_UserInfo.m_strName = user;
    m_HostList.ResetContent();
    m_HostList.AddString("*");
    if (!m_pConnection)
        return;
    if (!m_pConnection->GetPrivilegeInfo(m_UserInfo)) {
        AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    for (int i = 0; i < m_UserInfo.GetPrivilegeCount(); ++i)
        m_HostList.AddString(m_UserInfo.m_pPrivileges[i].Host);
    m_HostList.SetCurSel(0);
}

CString CPrivilegeManagerDlg::ObjectText(int nLevel)
{
    auto quote = [this](const CString& name) {
        DBEngineInfo* engine = m_pConnection->GetDBEngine();
        CString q = name;
        q.Replace("`", "``");
        CString s;
        s.Format(engine && !engine->IdentifierFormat.IsEmpty() ? static_cast<LPCTSTR>(engine->IdentifierFormat) : "%s",
                 static_cast<LPCTSTR>(q));
        return s;
    };
    const CString database = SelectedText(m_DatabaseList);
    if (nLevel == 1 || database.IsEmpty())
        return "*.*";
    const CString table = SelectedText(m_TableList);
    if (nLevel == 4 || table.IsEmpty() || table == "*")
        return quote(database) + ".*";
    return quote(database) + "." + quote(table);
}

int CPrivilegeManagerDlg::Apply()
{
    if (!m_pConnection || m_pConnection->GetServerType() != DBENGINE_MYSQL)
        return 0;
    UpdateData(TRUE);
    CString grants, revokes;
    for (int i = 0; i < m_Privileges.GetCount(); ++i) {
        const DWORD_PTR data = m_Privileges.GetItemData(i);
        const int was = (data >> 31) & 1;
        const int now = m_Privileges.GetCheck(i) ? 1 : 0;
        if (was == now)
            continue;
        CString name;
        m_Privileges.GetText(i, name);
        if (name == "GRANT")
            name = "GRANT OPTION";
        CString& list = now ? grants : revokes;
        list += (list.IsEmpty() ? "" : ", ") + name;
    }
    CString host = SelectedText(m_HostList);
    if (host.IsEmpty() || host == "*")
        host = "%";
    const CString account = "'" + m_pConnection->EscapeString(m_strUser) + "'@'" + m_pConnection->EscapeString(host) + "'";
    int failed = 0;
    BOOL changed = FALSE;
    auto run = [&](const CString& sql) {
        CDBQuery query;
        query.m_strSQL = sql;
        if (m_pConnection->Query(query)) {
            changed = TRUE;
            m_pConnection->FreeResult(query.m_pResult);
        } else {
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
            ++failed;
        }
        WriteServerSQL(sql);
    };
    if (!grants.IsEmpty())
        run("GRANT " + grants + " ON " + ObjectText(m_nLevel) + " TO " + account);
    if (!revokes.IsEmpty())
        run("REVOKE " + revokes + " ON " + ObjectText(m_nLevel) + " FROM " + account);
    if (changed && failed == 0) {
        // The list now holds what the server holds.
        for (int i = 0; i < m_Privileges.GetCount(); ++i) {
            const DWORD_PTR bit = m_Privileges.GetItemData(i) & 0x7fffffff;
            m_Privileges.SetItemData(i, bit | (static_cast<DWORD_PTR>(m_Privileges.GetCheck(i) ? 1 : 0) << 31));
        }
        AfxMessageBox(LoadResString(IDS_ED_PRIVILEGES_UPDATED), MB_ICONINFORMATION);
    }
    return failed;
}

void CPrivilegeManagerDlg::OnApply() { Apply(); }

void CPrivilegeManagerDlg::OnOK() { EndDialog(IDOK); }

void CPrivilegeManagerDlg::OnUserChange()
{
    UpdateData(TRUE);
    LoadUserHosts(m_strUser);
    m_DatabaseList.SetCurSel(0);
    m_TableList.SetCurSel(0);
    ShowPrivileges(1);
}

void CPrivilegeManagerDlg::OnHostChange()
{
    m_DatabaseList.SetCurSel(0);
    m_TableList.SetCurSel(0);
    ShowPrivileges(1);
}

void CPrivilegeManagerDlg::OnDatabaseChange()
{
    m_TableList.ResetContent();
    m_TableList.AddString("*");
    const CString database = SelectedText(m_DatabaseList);
    if (!database.IsEmpty() && m_pConnection) {
        CDBDatabase db;
        if (m_pConnection->GetDatabaseInfo(db, database, DBDATABASE_FILL_TABLES))
            for (int i = 0; i < db.GetTableCount(); ++i)
                if (!(db.m_pTables[i].Flags & DBTABLE_SYSTEM))
                    m_TableList.AddString(QualifiedName(m_pConnection, db.m_pTables[i].Schema, db.m_pTables[i].Name));
    }
    m_TableList.SetCurSel(0);
    ShowPrivileges(4);
}

void CPrivilegeManagerDlg::OnTableChange() { ShowPrivileges(8); }

HBRUSH CPrivilegeManagerDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PanelColor(pDC, pWnd, nCtlColor, m_WhiteBrush);
}

void CPrivilegeManagerDlg::OnPaint() { PaintPanel(this, 41); }
