// COstrelView: the Details tab, an HTML view that shows the generated page
// of the node selected in the object tree (shell/PageGenerators.h builds
// it), the start page for the servers root, and follows the pages' links:
// "DBObject?name" selects that child of the selected node, "ServerManager"
// runs the Server Manager.
//
// Rules:
// - Pages are served from memory: the view goes to "about:blank" and loads
//   the page into it when that document completes. Nothing is written to
//   the installation folder, so two users or two instances never share a
//   page file and a read-only installation shows its pages all the same.
// - Nothing is cached: every selection and every activation of the tab
//   rebuilds the page from the server.
// - The view reaches the tree, the server registry and the commands through
//   its host (IObjectPageHost); by default that is the application object.
#pragma once

#include "mfc/Mfc.h"
#include "mfc/HtmlView.h"
#include "shell/PageGenerators.h"

class CTreeCtrl;
struct DBServerEntry;

// What the object page view needs from the program around it.
class IObjectPageHost {
public:
    virtual ~IObjectPageHost() = default;
    virtual CTreeCtrl* GetObjectTree() = 0;
    // The registry entry of the server owning the item; false when none.
    virtual bool GetOwningServer(HTREEITEM hItem, DBServerEntry& entry) = 0;
    virtual ObjectPageOptions GetPageOptions() = 0;
    // The module named in the pages' res:// addresses, and the folder the
    // help file lies in.
    virtual CString GetResourceModuleName() = 0;
    virtual CString GetInstallFolder() = 0;
    virtual void RunServerManager() = 0;
    // Shows a metadata failure (exclamation icon).
    virtual void ReportError(const CString& message) = 0;
};

class COstrelView : public CHtmlView {
    DECLARE_DYNCREATE(COstrelView)
public:
    COstrelView();
    ~COstrelView() override;

    // The host the view asks; null goes back to the application object.
    void SetHost(IObjectPageHost* pHost) { m_pHost = pHost; }

    // Shows the page of the object tree's caret item.
    void RefreshPage();
    // Builds and shows the page of one node.
    void ShowNodePage(CTreeCtrl* pTree, HTREEITEM hItem);
    // Shows a finished page.
    void DisplayPage(const CString& html);

    const CString& GetStartUrl() const { return m_strStartUrl; }
    // The page the view holds or waits to show (for tests and printing).
    const CString& GetLastPage() const { return m_strLastPage; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCTSTR lpszURL) override;

protected:
    afx_msg void OnHelpContents();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    IObjectPageHost& Host();
    // Selects the child of the selected node named `name`; false when none.
    bool SelectChildNamed(const CString& name);

    CString m_strStartUrl;
    IObjectPageHost* m_pHost = nullptr;
    CString m_strPendingHtml;
    int m_bPendingHtml = 0;
    CString m_strLastPage;
};
