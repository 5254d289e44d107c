// Frames: the windows that hold views and bars. CFrameWnd (a single
// document's frame, or any top-level frame), CMiniFrameWnd (a small-caption
// popup), CMDIFrameWnd and CMDIChildWnd (several documents in one window).
//
// A frame is made from one resource id (LoadFrame): its menu, accelerators
// and icon, and its title (the first part of the string of that id, up to
// "\n"). It creates its view (OnCreateClient, from the CCreateContext the
// document template passes), lays out its control bars and the view
// (RecalcLayout: every child takes its side through WM_SIZEPARENT, the view
// with id AFX_IDW_PANE_FIRST gets the rest), and routes commands: to the
// active view (which passes them on to its document), then to itself, then
// to the application. Frames delete themselves when their window is gone.
//
// The frame's message bar (the child with id AFX_IDW_STATUS_BAR) shows the
// prompt of the menu item selected (the string of the command's id, up to
// "\n") and, at idle, AFX_IDS_IDLEMESSAGE.
//
// The MDI client (class "MDICLIENT", the pane of an MDI frame) is the
// framework's own window, answering the WM_MDI messages; see src/MDI.cpp.
#pragma once

#include "mfc/ControlBar.h"
#include "mfc/Wnd.h"

#include <vector>

class CControlBar;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;
class CDocument;
class CView;
class CMenu;
struct CPrintPreviewState;

// Frame styles: the frame's title adds the active document's name
// ("Document - Title" with FWS_PREFIXTITLE, which frames get by default).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00040000L
#define FWS_SNAPTOBARS 0x00020000L

// CMiniFrameWnd's styles.
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// How WM_MDITILE arranges the children (wParam).
#ifndef MDITILE_VERTICAL
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#endif

// The context-help mode of a frame (m_bHelpMode).
#define HELP_INACTIVE 0
#define HELP_ACTIVE 1
#define HELP_ENTERING 2

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The default place and size: left to the window system.
    static const CRect rectDefault;

    // -- creation --------------------------------------------------------------------
    // Loads the frame of nIDResource (see above) and creates it; with a
    // context (from a document template) the view is created too, otherwise
    // the children get WM_INITIALUPDATE at once.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    using CWnd::Create;
    // A view of the context's class, as a visible child with id nID.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The first view gets the focus, every view WM_INITIALUPDATE, and the
    // frame shows itself (ActivateFrame).
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows and activates the frame; -1: the application's command-line show
    // state for the main window, SW_SHOW otherwise.
    virtual void ActivateFrame(int nCmdShow = -1);

    // -- views and documents -----------------------------------------------------------
    virtual CView* GetActiveView() const;
    // The previous view gets OnActivateView(FALSE...), the new one (with
    // bNotify) OnActivateView(TRUE...).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame the user works in: this one (an MDI frame: its active child).
    virtual CFrameWnd* GetActiveFrame();

    // -- layout --------------------------------------------------------------------------
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The layout is done at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    // Shows or hides a bar, docked or floating; with bDelay at the next idle
    // pass (the bar answers IsVisible as asked meanwhile).
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    // -- docking (see mfc/Docking.h) ----------------------------------------------------
    // Dock bars for the sides of dwDockStyle (CBRS_ALIGN_), created top,
    // bottom, left, right; floating frames of class m_pFloatingFrameClass.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar at the dock bar nDockBarID (0: the first side the bar
    // allows), at lpRect (screen) when given, else in a row of its own.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Docks pBar where it last was in pDockBar (its placeholder), else as
    // DockControlBar.
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats pBar with its frame's top left at point (screen), oriented as
    // dwStyle's CBRS_ALIGN_ says.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The side (CBRS_ALIGN_) of a dock bar of dwDockStyle that rect (screen)
    // touches, 0 for none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
    // Where every bar is, and putting them there (see CDockState).
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    // Sends WM_FLOATSTATUS with dwFlags to the frame's floating frames.
    void NotifyFloatingWindows(DWORD dwFlags);
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);

    // -- title, menu, prompts -------------------------------------------------------------
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The prompt of a command: its string up to the "\n".
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    virtual HACCEL GetDefaultAccelerator();

    // -- modal state ---------------------------------------------------------------------
    // Disables the frame and its other windows (those that do not object
    // with WM_DISABLEMODAL) for a modal window of its own; counted.
    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack != 0; }
    void ShowOwnedWindows(BOOL bShow);

    // -- context help --------------------------------------------------------------------
    virtual BOOL CanEnterHelpMode();
    virtual void ExitHelpMode();

    BOOL IsFrameWnd() const override { return TRUE; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame's accelerators (the walk offers the message to the target
    // window and its parents first, the view among them).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // -- state ---------------------------------------------------------------------------
    BOOL m_bAutoMenuEnable = TRUE;  // commands nothing handles are disabled in menus
    int m_nWindow = -1;             // the window number in the title (-1: none)
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;     // the prompt to show at idle
    UINT m_nIDLastMessage = 0;  // the prompt shown
    CString m_strTitle;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    int m_bHelpMode = HELP_INACTIVE;
    CRect m_rectBorder;
    CPtrList m_listControlBars;
    UINT m_nIdleFlags = 0;
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    // Set while a print preview of this frame is open: WM_CLOSE asks it.
    BOOL(CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    // The class of floating frames; set by EnableDocking.
    const CRuntimeClass* m_pFloatingFrameClass = nullptr;

protected:
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The frame of nIDResource: its help id, and its title (the string's
    // first part).
    void TakeResourceTitle(UINT nIDResource);
    // The class for a frame with the icon nIDResource (when there is one).
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    // Runs context-help mode until a click chooses a window or it is
    // cancelled; answers the help context chosen (0: none, -1: default).
    DWORD RunHelpMode();

    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    HMENU m_hMenuAlt = nullptr;
    int m_cModalStack = 0;
    std::vector<HWND> m_disabledByModalState;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextHelp();
    afx_msg void OnUpdateContextHelp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

    DECLARE_MESSAGE_MAP()

    friend class CView;
    friend class CWinThread;
};

// A popup frame with a small caption (a tool window), for floating palettes.
class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;

    BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd = nullptr, UINT nID = 0);
    using CFrameWnd::CreateEx;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window rectangle of a mini frame around a client rectangle (its
    // small caption and thick frame).
    static void CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION, DWORD dwExStyle = 0);

protected:
    BOOL m_bSyncActive = FALSE;
    // The activation its owner last told it (WM_FLOATSTATUS).
    BOOL m_bActive = FALSE;

    // MFS_SYNCACTIVE: the caption looks active while the owner is.
    afx_msg BOOL OnNcActivate(BOOL bActive);
    // MFS_4THICKFRAME: sized by its sides only; MFS_MOVEFRAME: its frame moves it.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    // Activation leaving the palette for a window outside its owner's
    // family takes the owner's active look with it.
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

    DECLARE_MESSAGE_MAP()
};

// The frames of an in-place active document server. This platform hosts no
// embedded documents: they are plain frames, there so that code written for
// them (and type tests against them) has its classes.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
};

class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};

class CMDIChildWnd;

// The frame of several documents: its client area is the MDI client window
// ("MDICLIENT"), which holds one child frame (CMDIChildWnd) per view.
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Creates the MDI client; pWindowMenu is the popup the children's names
    // are listed in.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of the menu bar that holds the Window commands.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    void MDIActivate(CWnd* pWndActivate);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDIRestore(CWnd* pWnd);
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDITile();
    void MDITile(int nType);
    void MDICascade();
    void MDICascade(int nType);

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    afx_msg void OnWindowNew();

    DECLARE_MESSAGE_MAP()
};

// One document's frame inside an MDI frame.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // The menu and accelerators the MDI frame shows while this child is active.
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelShared = nullptr;

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame();

    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    using CFrameWnd::OnUpdateFrameMenu;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
