// The toolkit's multiple-document frames: CKitMDIFrameWnd with the frame
// helper's placement and workspace hooks, CKitMDIChildWnd, and
// CKitMDIClientWindow, the subclassed client area that can show one tab per
// child window.
//
// Rules:
// - Tabs are off until EnableMDITabs; then every visible child has one tab
//   that follows its title and icon, a hidden or destroyed child has none,
//   and a click on a tab activates its child.
// - The tab window never hides, sizes or destroys the children itself.
// - The framework keeps the MDI client window as its own object; this class
//   works beside it (Attach) rather than in its place: the frame's layout
//   gives the client the tab window's page area, and the children report
//   their title, icon, visibility, activation and destruction.
#pragma once

#include "kit/FrameWnd.h"
#include "kit/TabWnd.h"
#include "mfc/Mfc.h"

#include <map>

class CKitMDIClientWindow : public CWnd {
    DECLARE_DYNAMIC(CKitMDIClientWindow)
public:
    static constexpr UINT WM_UPDATE_TABS = WM_USER + 101;

    CKitMDIClientWindow();
    ~CKitMDIClientWindow() override;

    // Works on the framework's client window hClient of pFrame.
    BOOL Attach(HWND hClient, CFrameWnd* pFrame);
    HWND GetClientHwnd() const { return m_hClient; }
    void EnableMDITabs(BOOL bEnable = TRUE, BOOL bIcons = TRUE);
    BOOL AreMDITabs() const { return m_bTabIsEnabled; }
    // After the frame's layout: the tab window takes the client's place and
    // the client the tab window's page area.
    void PlaceTabs();
    void OnChildDestroy(HWND hwndChild);
    void UpdateTabs();
    void SetActiveTab(HWND hwndChild);
    CKitTabWnd& GetTabWnd() { return m_wndTab; }

    BOOL m_bHideTabsWhenSingle = FALSE;
    BOOL m_bHideTabsWhenNone = FALSE;

protected:
    int ImageOf(HWND hwndChild);

    CKitTabWnd m_wndTab;
    BOOL m_bTabIsEnabled = FALSE;
    BOOL m_bIsTabIcons = TRUE;
    CImageList m_TabIcons;
    std::map<HICON, int> m_mapIcons;
    int m_nLastActiveTab = -1;
    HWND m_hwndDestroying = nullptr;
    HWND m_hClient = nullptr;
    BOOL m_bPlacing = FALSE;
};

class CKitMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CKitMDIFrameWnd)
public:
    CKitMDIFrameWnd();
    ~CKitMDIFrameWnd() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
    BOOL CreateFrame(LPCTSTR lpszTitle, const RECT& rect, DWORD dwStyle = WS_OVERLAPPEDWINDOW);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void EnableMDITabs(BOOL bEnable = TRUE, BOOL bIcons = TRUE);
    CKitMDIClientWindow& GetClient() { return m_wndClientArea; }
    CKitFrameHelper& GetHelper() { return m_Impl; }
    // Docking with the toolkit's dock bars and floating frames.
    void EnableDocking(DWORD dwDockStyle);
    virtual BOOL OnEraseMDIClientBackground(CDC*) { return FALSE; }
    // The menu bar's keys and popups, and its menus for the documents.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // The menu bar carries the active child's caption while it is maximised.
    void UpdateMenuBarMaximizeMode();

    // The "Windows..." command a Window menu offers (0: none), whether it
    // is shown, and its menu text; the Customize sheet catalogues it.
    UINT m_uiWindowsDlgMenuId = 0;
    BOOL m_bShowWindowsDlgAlways = FALSE;
    CString m_strWindowsDlgMenuText;

protected:
    afx_msg void OnClose();
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CKitMDIClientWindow m_wndClientArea;
    HMENU m_hmenuWindow = nullptr;
    CKitFrameHelper m_Impl;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bDoSubclass = TRUE;
    BOOL m_bInMaximizeUpdate = FALSE;
};

class CKitMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CKitMDIChildWnd)
public:
    CKitMDIChildWnd();
    ~CKitMDIChildWnd() override;

    virtual CString GetFrameText() const;
    virtual HICON GetFrameIcon() const;
    BOOL IsBeingDestroyed() const { return m_bToBeDestroyed; }

protected:
    friend class CKitMDIClientWindow;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void NotifyClient();

    CKitMDIFrameWnd* m_pMDIFrame = nullptr;
    BOOL m_bToBeDestroyed = FALSE;
};
