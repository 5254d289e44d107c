// The object operations' tree lookups and the server connections: connect
// (asking for a missing password), disconnect and refresh.
#include "browser/ObjectOperations.h"

#include "browser/RequiredInfoDlg.h"
#include "corvale/SQLDB.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"

namespace {

// Strings of the application shell's table.
const UINT kConnected = 33099;
const UINT kLoadingServer = 33098;
const UINT kClosingServer = 33101;
const UINT kEnterPassword = 33946;

// Images of a server node.
const int kImageConnected = 1;
const int kImageDisconnected = 2;

// The registry entry of a server node of the tree, or null for any other
// node (or a node whose index has no entry).
DBServerEntry* ServerEntryOfNode(CTreeCtrl* pTree, HTREEITEM hServer)
{
    if (!pTree || !hServer)
        return nullptr;
    const long data = long(pTree->GetItemData(hServer));
    if (data < kServer)
        return nullptr;
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    const int index = ServerIndexOfKind(data);
    if (index < 0 || index >= int(servers.GetSize()))
        return nullptr;
    return &servers[index];
}

} // namespace

CTreeCtrl* CObjectOperations::GetObjectTree() const
{
    return TheApp().GetObjectTree();
}

HTREEITEM CObjectOperations::GetSelectedItem() const
{
    CTreeCtrl* pTree = GetObjectTree();
    return pTree && pTree->GetSafeHwnd() ? pTree->GetSelectedItem() : nullptr;
}

HTREEITEM CObjectOperations::FindItemOfKind(HTREEITEM hStart, int kind) const
{
    return hStart ? TheApp().FindTreeItemOfKind(hStart, kind) : nullptr;
}

int CObjectOperations::GetServerIndex(HTREEITEM hItem) const
{
    CTreeCtrl* pTree = GetObjectTree();
    if (!hItem || !pTree)
        return -1;
    long data = long(pTree->GetItemData(hItem));
    int index = -1;
    if (data == kNone || (data >= kFirstComponent && data <= kLastComponent)) {
        index = 0;
    } else if (data > kServer) {
        index = int(data - kServerBase);
    } else if (data < kFirstComponent) {
        for (HTREEITEM h = pTree->GetParentItem(hItem); h; h = pTree->GetParentItem(h)) {
            long k = long(pTree->GetItemData(h));
            if (k >= kServer) {
                index = int(k - kServerBase);
                break;
            }
        }
    }
    if (index < 0 || index >= int(TheApp().GetServers().GetSize()))
        return -1;
    return index;
}

HTREEITEM CObjectOperations::FindChildByText(HTREEITEM hParent, const CString& text) const
{
    CTreeCtrl* pTree = GetObjectTree();
    if (!pTree || !hParent)
        return nullptr;
    for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
        if (pTree->GetItemText(h) == text)
            return h;
    return nullptr;
}

BOOL CObjectOperations::IsServerConnected(HTREEITEM hItem) const
{
    CTreeCtrl* pTree = GetObjectTree();
    if (!pTree || !hItem)
        return TRUE;
    long data = long(pTree->GetItemData(hItem));
    if (data < kServer)
        return TRUE;
    int index = ServerIndexOfKind(data);
    CArray<DBServerEntry>& servers = TheApp().GetServers();
    if (index < 0 || index >= int(servers.GetSize()))
        return FALSE;
    CSQLDB* pConnection = servers[index].Connection;
    return pConnection && pConnection->IsConnected() ? TRUE : FALSE;
}

int CObjectOperations::SplitString(const CString& text, CStringArray& parts)
{
    parts.RemoveAll();
    CString rest = text;
    int bar;
    while ((bar = rest.Find('|')) >= 0) {
        parts.Add(rest.Left(bar));
        rest = rest.Mid(bar + 1);
    }
    if (!rest.IsEmpty())
        parts.Add(rest);
    return int(parts.GetSize());
}

void CObjectOperations::Connect(HTREEITEM hServer)
{
    CTreeCtrl* pTree = GetObjectTree();
    DBServerEntry* pEntry = ServerEntryOfNode(pTree, hServer);
    if (!pEntry)
        return;
    DBServerEntry& entry = *pEntry;
    CSQLDB* pConnection = entry.Connection;
    if (!pConnection || pConnection->IsConnected())
        return;

    if (entry.Server.Password.IsEmpty() && TheApp().Settings().AskPassword && EngineHasLogin(entry.Server.Type)) {
        CString caption;
        caption.Format(LoadResString(kEnterPassword).GetString(), entry.Server.ServerName.GetString());
        CRequiredInfoDlg prompt(caption, TRUE, nullptr);
        if (prompt.DoModal() != IDOK)
            return;
        // Kept for this session only: the catalog is not written.
        entry.Server.Password = prompt.GetValue();
        pConnection->SetLoginInfo(entry.Server);
    }

    CWaitCursor wait;
    CString status;
    if (pConnection->Connect()) {
        pTree->SetItemImage(hServer, kImageConnected, kImageConnected);
        TheApp().FillServerBranch(entry, hServer);
        // The branch opens on the databases, as the user asked to see them.
        pTree->Expand(hServer, TVE_EXPAND);
        if (HTREEITEM hDatabases = pTree->GetChildItem(hServer))
            pTree->Expand(hDatabases, TVE_EXPAND);
        status = LoadResString(kConnected);
    } else {
        status = pConnection->GetErrorMessage();
        AfxMessageBox(status, MB_ICONEXCLAMATION);
    }
    CString line;
    line.Format(LoadResString(kLoadingServer).GetString(), entry.Server.ServerName.GetString(),
                pConnection->GetServerTypeStr().GetString(), status.GetString());
    TheApp().WriteLog(line);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->RefreshDatabaseList();
}

void CObjectOperations::Disconnect(HTREEITEM hServer)
{
    CTreeCtrl* pTree = GetObjectTree();
    const DBServerEntry* pEntry = ServerEntryOfNode(pTree, hServer);
    if (!pEntry)
        return;
    DBServerEntry entry = *pEntry;
    if (!entry.Connection || !entry.Connection->IsConnected())
        return;
    TheApp().CloseServerViews(entry.Server.ServerId);
    entry.Connection->Close();
    pTree->SetItemImage(hServer, kImageDisconnected, kImageDisconnected);
    while (HTREEITEM hChild = pTree->GetChildItem(hServer))
        pTree->DeleteItem(hChild);
    CString line;
    line.Format(LoadResString(kClosingServer).GetString(), entry.Server.ServerName.GetString(),
                entry.Connection->GetServerTypeStr().GetString());
    TheApp().WriteLog(line);
}

void CObjectOperations::RefreshServer(HTREEITEM hServer)
{
    Disconnect(hServer);
    Connect(hServer);
}
