#include "shell/OstrelDoc.h"

#include "ShellIds.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNCREATE(COstrelDoc, CDocument)

BEGIN_MESSAGE_MAP(COstrelDoc, CDocument)
END_MESSAGE_MAP()

COstrelDoc::COstrelDoc() = default;

COstrelDoc::~COstrelDoc() = default;

namespace {

std::filesystem::path UserDataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "ostrel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ostrel";
    return {};
}

} // namespace

CString COstrelDoc::GetUserDataFolder()
{
    return CString(UserDataFolder().string().c_str());
}

CString COstrelDoc::GetDefaultCatalogPath()
{
    namespace fs = std::filesystem;
    fs::path shipped = fs::path(TheApp().GetInstallFolder().GetString()) / "DATA" / "catalog.ddb";
    fs::path folder = UserDataFolder();
    if (folder.empty())
        return CString(shipped.string().c_str());
    fs::path user = folder / "catalog.ddb";
    std::error_code ec;
    if (!fs::exists(user, ec)) {
        if (!fs::exists(shipped, ec))
            return CString(user.string().c_str());  // opening it reports it missing
        fs::create_directories(folder, ec);
        fs::copy_file(shipped, user, fs::copy_options::skip_existing, ec);
        if (ec)
            return CString(shipped.string().c_str());
        // The copy is the user's own: writable whatever the shipped file was.
        fs::permissions(user, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    return CString(user.string().c_str());
}

void COstrelDoc::CloseCatalog()
{
    CSystemCatalog& catalog = TheApp().GetCatalog();
    TheApp().CloseAllServers();
    catalog.Close();
}

BOOL COstrelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CString path = GetDefaultCatalogPath();
    CSystemCatalog& catalog = TheApp().GetCatalog();
    if (catalog.EnsureOpen())
        CloseCatalog();
    CString title;
    if (std::filesystem::exists(path.GetString()) && catalog.Open(kCatalogVersion, path)) {
        TheApp().LoadServers();
        title = LoadResString(IDS_DEFAULT_SERVERS);
    } else {
        catalog.Close();
        title = LoadResString(IDS_DEFAULT_NOT_OPENED);
        TheApp().WriteLog(title);
    }
    SetTitle(title);
    return TRUE;
}

BOOL COstrelDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    CSystemCatalog& catalog = TheApp().GetCatalog();
    if (catalog.EnsureOpen())
        CloseCatalog();
    CString path = lpszPathName ? lpszPathName : "";
    if (!std::filesystem::exists(path.GetString()) || !catalog.Open(kCatalogVersion, path)) {
        CString error = catalog.GetErrorMessage();
        if (error.IsEmpty())
            error.Format("The catalog %s cannot be opened.", path.GetString());
        catalog.Close();
        AfxMessageBox(error, MB_ICONEXCLAMATION);
        return FALSE;
    }
    CString title;
    title.Format("%s Catalog", std::filesystem::path(path.GetString()).filename().string().c_str());
    TheApp().LoadServers();
    SetTitle(title);
    return TRUE;
}

void COstrelDoc::OnCloseDocument()
{
    CloseCatalog();
    CDocument::OnCloseDocument();
}

void COstrelDoc::Serialize(CArchive&) {}
