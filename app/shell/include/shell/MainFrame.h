// CMainFrame: the program's one top-level window, the frame of the catalog
// document and the main tab view. It owns the menu bar, the five toolbars
// (Standard, Objects, Results, Fonts, Record), the Workspace bar on the
// left, the Output bar at the bottom, the caption bar under the toolbars and
// the three-pane status bar, builds them in a fixed order when it is
// created and saves their layout in the registry when it closes.
//
// Rules:
// - Reach it through the application's main window (GetMainFrame()); it is
//   null before the frame exists and after it is gone.
// - A bar that cannot be built makes creation fail; nothing is shown.
// - Closing first releases every open result and query tab, then the
//   toolkit saves the layout.
#pragma once

#include "kit/CaptionBar.h"
#include "kit/FrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarComboBoxButton.h"
#include "shell/OutputBar.h"
#include "shell/WorkspaceBar.h"

class CKitToolbarCustomize;

class CMainFrame : public CKitFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Text into status-bar pane 1, repainted at once.
    void SetStatusText(const CString& text);
    // Shows the output bar when hidden and activates its tab (0 Messages,
    // 1 SQL, 2 Editor).
    void ShowOutputTab(int tab);
    // The workspace bar's active tab: 0 Servers, 1 Tools.
    int GetWorkspaceActiveTab() const;
    // The caption bar's text (the selected node, "Ostrel - %s").
    void SetCaptionText(const CString& text);
    CString GetCaptionText() const;
    // Refills the Objects toolbar's active-database combo from the selected
    // server's connection.
    void RefreshDatabaseList();
    void FillActiveDatabaseCombo() { RefreshDatabaseList(); }
    // The Objects toolbar's active-database combo, or null; the text of its
    // current item (empty when none).
    CKitToolbarComboBoxButton* GetDatabaseCombo() const;
    CString GetToolbarDatabase() const;
    // The Record toolbar's number boxes (row limit, row offset): the first
    // box of the command, FALSE when there is none; writing sets them all.
    BOOL ReadToolbarNumber(UINT nID, int& nValue) const;
    void WriteToolbarNumber(UINT nID, int nValue);

    CWorkspaceBar& GetWorkspaceBar() { return m_wndWorkspace; }
    COutputBar& GetOutputBar() { return m_wndOutput; }
    CKitStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CKitMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CKitCaptionBar& GetCaptionBar() { return m_wndCaptionBar; }
    // The toolbars in their order: Standard, Objects, Results, Fonts, Record.
    CKitToolBar& GetToolBar(int i);
    static constexpr int kToolBarCount = 5;
    // The control ids of the toolbars the user makes in the Customize
    // sheet (stored with the workspace and made again at start-up).
    static constexpr UINT kFirstUserToolbar = AFX_IDW_CONTROLBAR_FIRST + 0x40;
    static constexpr UINT kLastUserToolbar = kFirstUserToolbar + 9;

    // The Customize sheet for this frame (modeless; it deletes itself when
    // closed): the menus catalogued, user toolbars allowed, and the
    // combo, number boxes and Import menu in the command lists as they
    // stand on the bars. Null when it could not be opened; the open one
    // when it is open already.
    CKitToolbarCustomize* OpenCustomizeSheet();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnViewOutputBar();
    afx_msg void OnUpdateViewOutputBar(CCmdUI* pCmdUI);
    afx_msg void OnViewResultsBar();
    afx_msg void OnUpdateViewResultsBar(CCmdUI* pCmdUI);
    afx_msg void OnViewObjectsBar();
    afx_msg void OnUpdateViewObjectsBar(CCmdUI* pCmdUI);
    afx_msg void OnViewFontsBar();
    afx_msg void OnUpdateViewFontsBar(CCmdUI* pCmdUI);
    afx_msg void OnViewWorkspace();
    afx_msg void OnUpdateViewWorkspace(CCmdUI* pCmdUI);
    afx_msg void OnViewCaptionBar();
    afx_msg void OnUpdateViewCaptionBar(CCmdUI* pCmdUI);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDatabaseComboSelected();
    afx_msg void OnCustomize();
    // The Customize sheet's New and Delete of user toolbars.
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    // The boxes that take the place of their commands' plain buttons.
    void PlaceDatabaseCombo();
    void PlaceRecordBoxes();
    void RedrawDatabaseCombo(CKitToolbarComboBoxButton& combo);
    void ToggleBar(CControlBar& bar);
    static void CheckBar(CCmdUI* pCmdUI, CControlBar& bar);

    CKitMenuBar m_wndMenuBar;
    CKitStatusBar m_wndStatusBar;
    CKitToolBar m_wndStandardBar;
    CKitToolBar m_wndObjectsBar;
    CKitToolBar m_wndResultsBar;
    CKitToolBar m_wndFontsBar;
    CKitToolBar m_wndRecordBar;
    CWorkspaceBar m_wndWorkspace;
    COutputBar m_wndOutput;
    CKitCaptionBar m_wndCaptionBar;
    CBitmap m_bmpCaption;
    CString m_strCaption;
    HICON m_hStatusIcon = nullptr;
};

// The application's main window as the main frame, or null.
CMainFrame* GetMainFrame();
