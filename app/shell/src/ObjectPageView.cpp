#include "shell/ObjectPageView.h"

#include "PagesIds.h"
#include "ShellIds.h"
#include "mfc/CommonControls.h"
#include "mfc/HtmlHelp.h"
#include "mfc/Menu.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ServerEntry.h"

namespace {

// The host of a view that has none yet: no tree, no servers.
class CNoPageHost : public IObjectPageHost {
public:
    CTreeCtrl* GetObjectTree() override { return nullptr; }
    bool GetOwningServer(HTREEITEM, DBServerEntry&) override { return false; }
    ObjectPageOptions GetPageOptions() override { return {}; }
    CString GetResourceModuleName() override { return "Ostrel.EXE"; }
    CString GetInstallFolder() override { return "."; }
    void RunServerManager() override {}
    void ReportError(const CString&) override {}
};

// The item itself or its nearest ancestor whose kind is `kind`.
HTREEITEM AncestorOfKind(CTreeCtrl& tree, HTREEITEM hItem, int kind)
{
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h))
        if (ClampNodeKind(long(tree.GetItemData(h))) == kind)
            return h;
    return nullptr;
}

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    const int n = int(strlen(prefix));
    return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

} // namespace

IMPLEMENT_DYNCREATE(COstrelView, CHtmlView)

BEGIN_MESSAGE_MAP(COstrelView, CHtmlView)
    ON_COMMAND(32845, OnHelpContents)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// The start page is the program's own, whatever module holds the texts.
COstrelView::COstrelView() { m_strStartUrl.Format("res://%s/startpage.htm", "Ostrel.EXE"); }

COstrelView::~COstrelView() = default;

IObjectPageHost& COstrelView::Host()
{
    static CNoPageHost none;
    return m_pHost ? *m_pHost : none;
}

BOOL COstrelView::PreCreateWindow(CREATESTRUCT& cs) { return CHtmlView::PreCreateWindow(cs); }

void COstrelView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    Navigate2(m_strStartUrl);
}

void COstrelView::RefreshPage()
{
    CTreeCtrl* pTree = Host().GetObjectTree();
    if (pTree)
        ShowNodePage(pTree, pTree->GetSelectedItem());
}

void COstrelView::ShowNodePage(CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (!pTree || !hItem)
        return;
    IObjectPageHost& host = Host();
    ObjectPageRequest request;
    request.Kind = ClampNodeKind(long(pTree->GetItemData(hItem)));
    request.NodeText = pTree->GetItemText(hItem);
    request.Template = BuildObjectPageTemplate(host.GetResourceModuleName());
    DBServerEntry entry;
    if (!host.GetOwningServer(hItem, entry))
        entry = DBServerEntry();
    request.ServerName = entry.Server.ServerName;
    if (HTREEITEM hDatabase = AncestorOfKind(*pTree, hItem, kDatabase)) {
        request.HasDatabase = true;
        request.Database = pTree->GetItemText(hDatabase);
    }
    for (HTREEITEM h = pTree->GetChildItem(hItem); h; h = pTree->GetNextSiblingItem(h))
        request.Children.Add(pTree->GetItemText(h));

    CObjectPageGenerator generator(entry.Connection, host.GetPageOptions());
    ObjectPageResult result = generator.BuildPage(request);
    if (result.StartPage) {
        m_bPendingHtml = 0;
        m_strPendingHtml.Empty();
        Navigate2(m_strStartUrl);
        return;
    }
    if (!result.Error.IsEmpty())
        host.ReportError(result.Error);
    DisplayPage(result.Html);
}

void COstrelView::DisplayPage(const CString& html)
{
    // The page goes straight from memory into a blank document once that
    // has loaded; the links and images address the program's resources by
    // full res:// addresses, so the page needs no file of its own.
    m_strLastPage = html;
    m_strPendingHtml = html;
    m_bPendingHtml = 1;
    Navigate2("about:blank");
}

void COstrelView::OnDocumentComplete(LPCTSTR lpszURL)
{
    if (m_bPendingHtml) {
        m_bPendingHtml = 0;
        LoadHtmlFromMemory(m_strPendingHtml);
        m_strPendingHtml.Empty();
    }
    CHtmlView::OnDocumentComplete(lpszURL);
}

bool COstrelView::SelectChildNamed(const CString& name)
{
    CTreeCtrl* pTree = Host().GetObjectTree();
    if (!pTree)
        return false;
    const HTREEITEM hSelected = pTree->GetSelectedItem();
    if (!hSelected)
        return false;
    for (HTREEITEM h = pTree->GetChildItem(hSelected); h; h = pTree->GetNextSiblingItem(h))
        if (pTree->GetItemText(h) == name) {
            pTree->SelectItem(h);
            return true;
        }
    return false;
}

void COstrelView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel)
{
    const CString url = lpszURL ? lpszURL : "";
    const CString module = "res://" + Host().GetResourceModuleName() + "/";
    // The pages name the program's own module; a language library's pages
    // may name theirs.
    for (const CString& prefix : {CString("res://Ostrel.EXE/"), module}) {
        if (!StartsWithNoCase(url, prefix))
            continue;
        const CString rest = url.Mid(prefix.GetLength());
        if (rest.CompareNoCase("ServerManager") == 0) {
            *pbCancel = TRUE;
            Host().RunServerManager();
            return;
        }
        if (StartsWithNoCase(rest, "DBObject?")) {
            // A link whose object has gone from the tree leaves the page
            // and the selection as they are, rather than blanking the view.
            *pbCancel = TRUE;
            SelectChildNamed(DecodeLinkName(rest.Mid(int(strlen("DBObject?")))));
            return;
        }
    }
}

void COstrelView::OnHelpContents()
{
    const CString path = Host().GetInstallFolder() + "\\ostrel.chm::/details_view.htm";
    ::HtmlHelp(m_hWnd, path, HH_DISPLAY_TOPIC, 0);
}

void COstrelView::OnContextMenu(CWnd*, CPoint point)
{
    // The program's Cut, Copy and Paste menu.
    CMenu menu;
    if (!menu.LoadMenu(IDR_POPUP_MYMENU))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}
