// The About box: the banner and the facts about the machine.
#include "shell/AboutBoxDlg.h"

#include "DialogsIds.h"

#include <fstream>
#include <netdb.h>
#include <pwd.h>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>
#include <arpa/inet.h>

namespace {

CString Loaded(UINT id, const char* fallback)
{
    CString text;
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

CString SystemText()
{
    struct utsname name{};
    if (uname(&name) != 0)
        return Loaded(33910, "Unknown");
    CString text;
    std::ifstream release("/etc/os-release");
    std::string line;
    while (std::getline(release, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"')
                value = value.substr(1, value.size() - 2);
            text = value.c_str();
        }
    }
    CString kernel;
    kernel.Format("%s %s", name.sysname, name.release);
    return text.IsEmpty() ? kernel : text + " (" + kernel + ")";
}

CString MemoryText()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    CString text;
    text.Format("%ld KB RAM", pages > 0 && pageSize > 0 ? long(pages / 1024 * pageSize) : 0L);
    return text;
}

CString UserText()
{
    if (const passwd* pw = getpwuid(getuid()))
        return pw->pw_name;
    return Loaded(33910, "Unknown");
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutBoxDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutBoxDlg::CAboutBoxDlg(CWnd* pParent, const CString& strDaoVersion)
    : CDialog(IDD, pParent), m_strDaoVersion(strDaoVersion)
{
}

CString CAboutBoxDlg::HostName()
{
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    return name;
}

CString CAboutBoxDlg::HostAddress(const CString& strHost)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(strHost, nullptr, &hints, &found) != 0 || !found)
        return "127.0.0.1";
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text[0] ? CString(text) : CString("127.0.0.1");
}

std::vector<std::pair<CString, CString>> CAboutBoxDlg::MachineFacts(const CString& strDaoVersion)
{
    char computer[256] = {};
    gethostname(computer, sizeof computer - 1);
    CString host = HostName();
    char exe[MAX_PATH] = {};
    CString folder;
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        folder = CString(exe, int(n));
        int slash = folder.ReverseFind('/');
        if (slash > 0)
            folder = folder.Left(slash);
    }
    return {
        {Loaded(IDS_ABOUT_SYSTEM, "Operational System"), SystemText()},
        {Loaded(IDS_ABOUT_MEMORY, "System Memory"), MemoryText()},
        {Loaded(IDS_ABOUT_USER, "System User"), UserText()},
        {Loaded(IDS_ABOUT_COMPUTER, "Computer Name"), computer[0] ? CString(computer) : Loaded(33910, "Unknown")},
        {Loaded(IDS_ABOUT_WINDIR, "Program Folder"), folder},
        {Loaded(IDS_ABOUT_DAO, "DAO Version"), strDaoVersion.IsEmpty() ? Loaded(33910, "Unknown") : strDaoVersion},
        {Loaded(IDS_ABOUT_HOSTNAME, "Hostname"), host},
        {Loaded(IDS_ABOUT_ADDRESS, "IP Address"), HostAddress(host)},
    };
}

void CAboutBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LIST, m_List);
}

BOOL CAboutBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_Banner.SubclassDlgItem(IDC_ABOUT_BANNER, this);
    m_Banner.SetTitle("Ostrel 2.2");
    m_Banner.SetIcon(IDI_OSTREL);
    m_Banner.SetText(CString("A workbench for PostgreSQL, MySQL and MariaDB servers and folders of dBASE tables, "
                             "all in one window."));
    m_Label.SubclassDlgItem(IDC_ABOUT_LABEL, this);
    m_Label.SetTextColor(RGB(32, 74, 135)).SetBackground(RGB(255, 255, 255)).SetFontBold(TRUE);
    m_Link.SubclassDlgItem(IDC_ABOUT_LINK, this);
    m_Link.SetURL("https://www.postgresql.org/docs/");

    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, Loaded(IDS_ABOUT_COMPONENT, "Component"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, Loaded(IDS_ABOUT_PROPERTY, "Property"), LVCFMT_LEFT, 260);
    int row = 0;
    for (const auto& fact : MachineFacts(m_strDaoVersion)) {
        m_List.InsertItem(row, fact.first);
        m_List.SetItemText(row, 1, fact.second);
        ++row;
    }
    return TRUE;
}

HBRUSH CAboutBoxDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX || nCtlColor == CTLCOLOR_BTN ||
        nCtlColor == CTLCOLOR_SCROLLBAR || nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
    }
    return HBRUSH(m_WhiteBrush.GetSafeHandle());
}
