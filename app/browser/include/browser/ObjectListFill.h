// CObjectListFill: the rows of the object list for one node of the object
// tree or the Components tree, the tree walk of a double-click on a row and
// the drops of the selected rows, on any list control. CDBListView runs it
// on its own control with the application as host; a test or a fixture
// gives a host of its own (trees, registered servers, catalog, settings).
//
// Rules:
// - Every row's item data is its ObjectNodeKind; server rows hold
//   kServerBase + the registry index. The parent row ".." is kind 99 (the
//   object tree), 98 (the Components tree) or 97 (back to a table's folders).
// - Every fill empties the list first (rows, then columns) and goes on only
//   when the tree's selected node has the routine's kind; lists of a server's
//   objects need the selected server connected.
// - Drops remove rows and tree nodes one by one as each succeeds; a failed
//   drop shows the driver's or the catalog's text and leaves its row.
#pragma once

#include "mfc/Mfc.h"
#include "shell/AppSettings.h"
#include "shell/ServerEntry.h"

class CSQLDB;
class CSystemCatalog;

// What the list needs of the application.
class IObjectListHost {
public:
    virtual ~IObjectListHost() = default;
    virtual CTreeCtrl* ObjectTree() = 0;
    virtual CTreeCtrl* ComponentsTree() = 0;
    virtual CArray<DBServerEntry>& Servers() = 0;
    virtual CSystemCatalog& Catalog() = 0;
    virtual AppSettings& Settings() = 0;
    virtual void WriteServerSQL(const CString& line) = 0;
    // TRUE when selecting a tree node fills the list by itself (the
    // program's trees); otherwise a walk fills the list after selecting.
    virtual BOOL FillsOnSelection() { return FALSE; }
};

class CObjectListFill {
public:
    CObjectListFill(CListCtrl& list, IObjectListHost& host);

    // The fill routine of the node's kind; FALSE for a kind without one
    // (the list is left as it was).
    BOOL FillFromTreeItem(CTreeCtrl* pTree, HTREEITEM hItem);

    void FillServers(CTreeCtrl* pTree);
    void FillServer(CTreeCtrl* pTree);
    void FillDatabases(CTreeCtrl* pTree);
    void FillDatabase(CTreeCtrl* pTree);
    void FillTables(CTreeCtrl* pTree);
    void FillTableFolders(CTreeCtrl* pTree);
    void FillColumns(CTreeCtrl* pTree);
    void FillIndexes(CTreeCtrl* pTree);
    void FillTriggers(CTreeCtrl* pTree);
    void FillChecks(CTreeCtrl* pTree);
    void FillForeignKeys(CTreeCtrl* pTree);
    void FillUsers(CTreeCtrl* pTree);
    void FillUser(CTreeCtrl* pTree);
    void FillView(CTreeCtrl* pTree);
    void FillViews(CTreeCtrl* pTree);
    void FillGroup(CTreeCtrl* pTree);
    void FillGroups(CTreeCtrl* pTree);
    void FillDatabaseFolder(CTreeCtrl* pTree, int kind);
    void FillComponents(CTreeCtrl* pTree);
    void FillQueries(CTreeCtrl* pTree);
    void FillTextDefinitions(CTreeCtrl* pTree);
    void FillDataDefinitions(CTreeCtrl* pTree);
    void FillRelationships(CTreeCtrl* pTree);

    // The double-click on a row that stands for a node or a folder: selects
    // the node in its tree (collapsed) or fills a table's folder list.
    void WalkFromRow(int nRow);

    // The drop command and the Delete key, by the first selected row's kind.
    void DropObjects();
    void DropSelected();
    void DropRow(int nRow);
    void DeleteQueries();
    void DeleteTextDefinitions();
    void DeleteDataDefinitions();
    void DeleteRelationships();

    // The connection of the server owning the object tree's selected node.
    CSQLDB* SelectedConnection() const;
    // The label of hItem's nearest ancestor-or-self of the kind, or "".
    CString AncestorText(HTREEITEM hItem, int kind) const;

private:
    CSQLDB* ConnectedSelection() const;
    CString ServerNameOf(int serverId) const;
    void Clear();
    void AddColumn(int nCol, LPCTSTR lpszHeading, double fraction, int nFormat = LVCFMT_LEFT);
    int AddRow(int nRow, const CString& text, int nImage, int kind);
    void AddParentRow(int kind);
    void CopyChildRows(CTreeCtrl* pTree, HTREEITEM hItem, int nFirstRow);
    HTREEITEM PrepareTablePart(CTreeCtrl* pTree, CSQLDB*& pConnection, CString& database);

    CListCtrl& m_list;
    IObjectListHost& m_host;
};
