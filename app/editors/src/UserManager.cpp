// The user and group manager: creates users with their server-level
// privileges, and groups with their members.
#include "editors/UserManager.h"

#include "EditorControls.h"
#include "EditorsIds.h"
#include "editors/EditorServices.h"

using namespace editors;

namespace {

CUserManager* ManagerOf(CPropertyPage* page) { return static_cast<CUserManager*>(page->GetSheet()); }

} // namespace

// -- the sheet --------------------------------------------------------------------------------

CUserManager::CUserManager(CWnd* pParent) : CPropertySheet(IDS_ED_USER_MANAGER, pParent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_UserPage);
    AddPage(&m_GroupPage);
}

BOOL CUserManager::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK)) {
        CRect r;
        ok->GetWindowRect(&r);
        ScreenToClient(&r);
        ok->ShowWindow(SW_HIDE);
        m_CreateButton.Create(LoadResString(ID_ED_CREATE), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, r,
                              this, ID_ED_CREATE);
        m_CreateButton.SetFont(GetFont());
    }
    if (!HasCapability(m_pConnection && m_pConnection->GetDBEngine() ? m_pConnection->GetDBEngine()->ObjectCaps : 0,
                       DBCAP_GROUPS))
        RemovePage(1);
    return result;
}

BOOL CUserManager::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_ED_CREATE && HIWORD(wParam) == BN_CLICKED) {
        if (GetActivePage() == &m_UserPage)
            m_UserPage.OnCreateUser();
        else if (GetActivePage() == &m_GroupPage)
            m_GroupPage.OnCreateGroup();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

// -- the user page ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUserPage, CPropertyPage)
    ON_BN_CLICKED(ID_ED_CREATE, OnCreate)
END_MESSAGE_MAP()

CUserPage::CUserPage() : CPropertyPage(IDD_ED_USER_PAGE) {}

CSQLDB* CUserPage::Connection() const { return ManagerOf(const_cast<CUserPage*>(this))->GetConnection(); }

void CUserPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_US_ID, m_strUserId);
    DDX_Text(pDX, IDC_ED_US_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_ED_US_CHECK, m_strPasswordCheck);
    DDX_Text(pDX, IDC_ED_US_HOST, m_strHost);
    DDX_CBString(pDX, IDC_ED_US_DATABASE, m_strDatabase);
    DDX_CBString(pDX, IDC_ED_US_GROUP, m_strGroup);
    DDX_Check(pDX, IDC_ED_US_ENCRYPT, m_bEncrypt);
}

BOOL CUserPage::OnInitDialog()
{
    m_Privileges.SubclassDlgItem(IDC_ED_US_PRIVILEGES, this);
    return CPropertyPage::OnInitDialog();
}

BOOL CUserPage::OnSetActive()
{
    CSQLDB* db = Connection();
    DBEngineInfo* engine = db ? db->GetDBEngine() : nullptr;
    const DWORD caps = engine ? engine->ObjectCaps : 0, features = engine ? engine->FeatureCaps : 0;
    CDBServer server;
    if (db)
        db->GetServerInfo(server, DBSERVER_FILL_DATABASES | DBSERVER_FILL_GROUPS);
    Enable(this, IDC_ED_US_HOST, HasCapability(features, DBFEAT_USER_HOSTS));
    Enable(this, IDC_ED_US_ENCRYPT, HasCapability(features, DBFEAT_ENCRYPTED_PASSWORDS));
    auto groups = Combo(this, IDC_ED_US_GROUP);
    if (HasCapability(caps, DBCAP_GROUPS)) {
        groups->ResetContent();
        groups->AddString("");
        for (UINT i = 0; i < server.GetGroupCount(); ++i)
            groups->AddString(server.m_pGroups[i].Name);
    } else {
        groups->EnableWindow(FALSE);
    }
    auto databases = Combo(this, IDC_ED_US_DATABASE);
    if (HasCapability(caps, DBCAP_DATABASES)) {
        if (databases->GetCount() == 0) {
            databases->AddString("*");
            for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
                databases->AddString(server.m_pDatabases[i].Name);
            databases->SetCurSel(0);
        }
    } else {
        databases->EnableWindow(FALSE);
    }
    if (m_Privileges.GetCount() == 0 && db)
        if (CArray<DEF_PRIVILEGE>* table = db->GetPrivileges())
            for (int i = 0; i < table->GetSize(); ++i)
                if ((*table)[i].Scope & DBPRIVSCOPE_SERVER)
                    m_Privileges.SetItemData(m_Privileges.AddString((*table)[i].Name), (*table)[i].Bit);
    return CPropertyPage::OnSetActive();
}

BOOL CUserPage::OnCreateUser()
{
    UpdateData(TRUE);
    auto refuse = [this](const char* text, int focus) {
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        GetDlgItem(focus)->SetFocus();
        return FALSE;
    };
    if (m_strUserId.IsEmpty())
        return refuse("User Id cannot be Empty.", IDC_ED_US_ID);
    if (m_strPassword.IsEmpty())
        return refuse("Password Cannot be Empty.", IDC_ED_US_PASSWORD);
    if (m_strPassword != m_strPasswordCheck)
        return refuse("Passwords don't match.", IDC_ED_US_CHECK);
    CSQLDB* db = Connection();
    if (!db)
        return FALSE;
    DBUserInfo user;
    user.Id = m_strGroup;
    user.Name = m_strUserId;
    user.Password = m_strPassword;
    user.Host = m_strHost;
    user.Database = m_strDatabase;
    user.Flags = m_bEncrypt;
    for (int i = 0; i < m_Privileges.GetCount(); ++i)
        if (m_Privileges.GetCheck(i))
            user.Privileges |= static_cast<int>(m_Privileges.GetItemData(i));
    const BOOL ok = db->CreateUser(user);
    if (ok) {
        m_strUserId.Empty();
        m_strHost.Empty();
        m_strDatabase.Empty();
        m_strPassword.Empty();
        m_strPasswordCheck.Empty();
        m_strGroup.Empty();
        m_bEncrypt = 0;
        for (int i = 0; i < m_Privileges.GetCount(); ++i)
            m_Privileges.SetCheck(i, 0);
        GetDlgItem(IDC_ED_US_ID)->SetFocus();
        UpdateData(FALSE);
    } else {
        AfxMessageBox(db->GetErrorMessage(), MB_ICONEXCLAMATION);
    }
    WriteServerSQL(user.SQL);
    return ok;
}

void CUserPage::OnCreate() { OnCreateUser(); }

// -- the group page --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGroupPage, CPropertyPage)
    ON_BN_CLICKED(ID_ED_CREATE, OnCreate)
END_MESSAGE_MAP()

CGroupPage::CGroupPage() : CPropertyPage(IDD_ED_GROUP_PAGE) {}

CSQLDB* CGroupPage::Connection() const { return ManagerOf(const_cast<CGroupPage*>(this))->GetConnection(); }

void CGroupPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ED_GR_ID, m_strGroupId);
}

BOOL CGroupPage::OnInitDialog()
{
    m_Users.SubclassDlgItem(IDC_ED_GR_USERS, this);
    return CPropertyPage::OnInitDialog();
}

BOOL CGroupPage::OnSetActive()
{
    CDBServer server;
    if (Connection())
        Connection()->GetServerInfo(server, DBSERVER_FILL_USERS);
    m_Users.ResetContent();
    for (UINT i = 0; i < server.GetUserCount(); ++i)
        m_Users.AddString(server.m_pUsers[i].Name);
    return CPropertyPage::OnSetActive();
}

BOOL CGroupPage::OnCreateGroup()
{
    UpdateData(TRUE);
    if (m_strGroupId.IsEmpty()) {
        AfxMessageBox("Group Name is Invalid.", MB_ICONEXCLAMATION);
        GetDlgItem(IDC_ED_GR_ID)->SetFocus();
        return FALSE;
    }
    CSQLDB* db = Connection();
    if (!db)
        return FALSE;
    DBGroupInfo group;
    group.Name = m_strGroupId;
    if (!db->CreateGroup(group)) {
        AfxMessageBox(db->GetErrorMessage(), MB_ICONEXCLAMATION);
        WriteServerSQL(group.SQL);
        return FALSE;
    }
    WriteServerSQL(group.SQL);
    for (int i = 0; i < m_Users.GetCount(); ++i) {
        if (!m_Users.GetCheck(i))
            continue;
        CString user;
        m_Users.GetText(i, user);
        DBGroupInfo member;
        member.Name = m_strGroupId;
        if (db->UpdateGroup(member, user, 1)) {
            m_Users.SetCheck(i, 0);
        } else {
            // The group exists; say which members it did not get.
            CString message;
            message.Format(LoadResString(IDS_ED_MEMBERSHIP_FAILED), static_cast<LPCTSTR>(user),
                           static_cast<LPCTSTR>(m_strGroupId), static_cast<LPCTSTR>(db->GetErrorMessage()));
            AfxMessageBox(message, MB_ICONEXCLAMATION);
        }
        WriteServerSQL(member.SQL);
    }
    m_strGroupId.Empty();
    UpdateData(FALSE);
    GetDlgItem(IDC_ED_GR_ID)->SetFocus();
    return TRUE;
}

void CGroupPage::OnCreate() { OnCreateGroup(); }
