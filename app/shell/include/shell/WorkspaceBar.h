// CWorkspaceBar: the docking bar "Workspace" on the left of the main frame,
// a tab window with the Servers tab (the object tree) and the Tools tab (the
// Components tree). Both trees are handed to the application when the bar is
// created. Switching tabs switches what the object list shows.
//
// CComponentsTree: the Tools tree, fixed nodes that lead the object list to
// the catalog's saved queries, wizard definitions and relationships.
#pragma once

#include "kit/SizingControlBar.h"
#include "kit/TabWnd.h"
#include "shell/ObjectTreeCtrl.h"

// The kinds of the Components tree's nodes.
enum ComponentNodeKind : int {
    kComponentQueries = 51,
    kComponentTextDefinitions = 53,
    kComponentDataDefinitions = 55,
    kComponentRelationships = 61,
    kComponentRoot = 90,
};

class CComponentsTree : public CTreeCtrl {
public:
    CComponentsTree() = default;
    void InitTree();
    void OnSelChanged();

protected:
    afx_msg void OnReflectSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};

class CWorkspaceBar : public CKitSizingControlBar {
public:
    CWorkspaceBar();
    ~CWorkspaceBar() override;

    int GetActiveTab() const;
    CObjectTreeCtrl& GetObjectTree() { return m_wndObjectTree; }
    CComponentsTree& GetComponentsTree() { return m_wndComponents; }
    CKitTabWnd& GetTabs() { return m_wndTabs; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CKitTabWnd m_wndTabs;
    CObjectTreeCtrl m_wndObjectTree;
    CComponentsTree m_wndComponents;
    CImageList m_tabImages;
};
