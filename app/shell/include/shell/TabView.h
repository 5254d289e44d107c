// CTabView: the main window's client area, a tab view whose fixed tabs are
// Objects (the object list), Details (the HTML page of the selected node),
// Metadata (its DDL script) and Datasheet (the result grid), followed by one
// CQueryTab per open query. Details and Metadata exist only when their
// settings are on, so the Datasheet tab's index is 3, 2 or 1; it is kept.
//
// CQueryTab: one open query, a tab view of its own with the SQL editor
// (tab 0, "Editor") and its result grid (tab 1, "Results").
//
// Rules:
// - The view in front is the frame's active view, so commands reach it; a
//   query tab passes on its inner tab's view.
// - A page is refreshed for the tree's selection when its tab comes to the
//   front.
// - AddQueryTab answers the new tab's index, or -1 when it could not be
//   added.
#pragma once

#include "kit/TabView.h"

class CGridView;
class CEditorView;

class CQueryTab : public CKitTabView {
    DECLARE_DYNCREATE(CQueryTab)
public:
    CQueryTab();
    ~CQueryTab() override;

    // Loads the saved query of that name ("Untitled" when empty) into the
    // editor and brings the Editor tab to the front; 1.
    int OpenQuery(CString name);
    int GetActiveTab() const;
    void SetActiveTab(int tab);
    CView* GetEditorView() const { return m_pEditor; }
    CView* GetGridView() const { return m_pGrid; }

    void OnActivateView(CView* pView);
    void OnActivateTab(CView* pView) override { OnActivateView(pView); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CView* m_pGrid = nullptr;
    CView* m_pEditor = nullptr;
    int m_nReserved = 0;
};

class CTabView : public CKitTabView {
    DECLARE_DYNCREATE(CTabView)
public:
    CTabView();
    ~CTabView() override;

    void OnInitialUpdate() override;

    // Adds a query tab titled title ("Untitled" when empty), brings it to
    // the front and answers its index; -1 when it could not be added.
    int AddQueryTab(CString title);
    int GetTabCount() const;
    // The view of tab i; null for a bad index or a window that is no view.
    CView* GetTabView(int i) const;
    int GetDatasheetIndex() const { return m_nDatasheetTab; }
    int GetActiveTab() const;
    // The tab index of the Details / Metadata page, or -1 without one.
    int GetDetailsIndex() const { return m_nDetailsTab; }
    int GetMetadataIndex() const { return m_nMetadataTab; }
    // The index the Close Selected Query command removes (the tab that was
    // in front), -1 when the front tab is no query tab.
    int GetCurrentQueryTab() const;
    // Removes query tab i with its views; FALSE for a fixed tab.
    BOOL CloseQueryTab(int i);
    // Closes every query tab and the results they hold (the frame closes).
    void CloseAllQueries();
    // Closes the result views and query tabs bound to that server.
    void CloseServerViews(int serverId);
    // Whether tab i is a query tab.
    BOOL IsQueryTab(int i) const;

    void OnActivateView(CView* pView);
    void OnActivateTab(CView* pView) override { OnActivateView(pView); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int AddPage(const CRuntimeClass* pClass, UINT labelId);

    int m_nDatasheetTab = -1;
    int m_nDetailsTab = -1;
    int m_nMetadataTab = -1;
    BOOL m_bInitialized = FALSE;
};
