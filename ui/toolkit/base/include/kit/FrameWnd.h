// CKitFrameHelper: what every toolkit frame shares: the workspace hooks at
// load and close, the window placement restored on the monitor's work area
// and stored at close, the torn-off toolbars, and the docking state checked
// before it is applied. CKitFrameWnd: the SDI frame that forwards to it.
//
// Rules:
// - A frame closed maximised opens maximised; one closed minimised or
//   normal opens normal at its normal place.
// - A stored place that lies partly off the work area is pulled onto it,
//   and a stored size larger than the work area shrinks to it; one wholly
//   off every work area is ignored.
// - The torn-off toolbars are stored under consecutive keys "<section>-0",
//   "-1", ... with nothing left behind beyond the last.
// - A toolbar torn off a menu (or made again from the store) is the
//   helper's: it goes with the frame, and one the user closed goes at the
//   frame's close together with everything it stored.
// - With a toolkit menu bar the frame shows no menu of its own: the bar
//   takes the frame's menu (SetMenuBar), and menu changes go to the bar.
// - While a toolkit popup is open the frame hands it the keys, and a press
//   outside the open popups closes them (the press goes on, except on the
//   title that opened them). Alt alone or F10 gives the menu bar the
//   keyboard; Alt with a letter opens the title of that mnemonic.
#pragma once

#include "mfc/Mfc.h"

class CKitToolBar;
class CKitMenuBar;
class CKitPopupMenu;

class CKitFrameHelper {
public:
    explicit CKitFrameHelper(CFrameWnd* pFrame);
    virtual ~CKitFrameHelper();
    CKitFrameHelper(const CKitFrameHelper&) = delete;
    CKitFrameHelper& operator=(const CKitFrameHelper&) = delete;

    void OnLoadFrame();
    void OnCloseFrame();
    static void RestorePosition(CREATESTRUCT& cs);

    BOOL IsDockStateValid(const CDockState& state);
    void SetDockState(const CDockState& state);
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf);
    // The framework's docking with the toolkit's dock bars on the sides
    // asked for (each call may add sides).
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsUserDefinedToolbar(const CControlBar* pBar) const;
    // A free id of the user-toolbar range, or none (with the message shown).
    BOOL NextFreeToolbarId(UINT& nId);

    // The torn-off toolbars' keys: "<workspace section>ControlBars-TearOff-<n>".
    CString GetTearOffSection() const;
    // Stores ID and name of each listed bar under consecutive keys and
    // removes the keys beyond the last; answers the number stored.
    int SaveTearOffMenus(BOOL bFrameBarsOnly = FALSE);
    // Lists a torn-off bar (once); the caller keeps it.
    void AddTearOffToolbar(CControlBar* pBar);
    // Lists a torn-off bar made on the heap and takes it over: the helper
    // deletes it when it goes, with the frame at the latest.
    void AdoptTearOffToolbar(CControlBar* pBar);
    // Unlists the bar; the caller has it (to delete) again.
    void RemoveTearOffToolbar(CControlBar* pBar);
    // A torn-off bar that goes for good: unlisted, its window destroyed, and
    // deleted when it is the helper's.
    void DeleteTearOffToolbar(CControlBar* pBar);
    // Makes the torn-off toolbars of the stored keys again (their buttons
    // and names), docked on the frame, so that the docking state puts them
    // back where they were; answers the number made. The bars it made are
    // the helper's to delete.
    int LoadTearOffMenus();

    // -- user-defined toolbars (ids m_uiUserToolbarFirst..Last) ---------------------
    // A new empty floating bar of that name, or null (no free id: message).
    CKitToolBar* CreateNewToolbar(LPCTSTR lpszName);
    // Removes a user toolbar, its stored state and its window.
    BOOL DeleteToolbar(CKitToolBar* pBar);
    // Every stored user toolbar of the range, made again and docked.
    int LoadUserToolbars();
    void SaveUserToolbars(BOOL bFrameBarsOnly = FALSE);
    CString m_strUserToolbarProfile;

    // -- the menu bar and the popups -------------------------------------------------
    // Binds the menu bar: it takes the frame's menu as its default menu and
    // the frame's own menu goes.
    void SetMenuBar(CKitMenuBar* pBar);
    CKitMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // A popup asks to open (FALSE refuses it); null: the last one closed.
    virtual BOOL OnShowPopupMenu(CKitPopupMenu* pMenu);
    virtual void OnClosePopupMenu() {}
    virtual BOOL OnTearOffMenu(CKitPopupMenu* pMenu, CControlBar* pBar) { return TRUE; }
    virtual BOOL OnDrawMenuLogo(CDC* pDC, CKitPopupMenu* pMenu, const CRect& rectLogo) { return FALSE; }
    // A menu for the frame (a document's, or null for the default one).
    BOOL OnUpdateFrameMenu(HMENU hMenuAlt);
    // Keys and presses while a popup is open, and the menu bar's keys.
    BOOL PreTranslateMessage(MSG* pMsg);
    // The frame deactivates: the menu bar gives up the keyboard.
    void OnDeactivate();

    CFrameWnd* GetFrame() const { return m_pFrame; }
    UINT m_uiUserToolbarFirst = 0xFFFFFFFF;
    UINT m_uiUserToolbarLast = 0xFFFFFFFF;
    CObList m_listUserDefinedToolbars;
    CObList m_listTearOffToolbars;
    CString m_strControlBarRegEntry;
    UINT m_nIDDefaultResource = 0;

protected:
    BOOL OnMouseDown(MSG* pMsg);
    CFrameWnd* m_pFrame;
    CKitMenuBar* m_pMenuBar = nullptr;
    BOOL m_bAltPressed = FALSE;
    // The bars the helper made (loaded torn-off and user toolbars).
    CObList m_listOwnedBars;
    void DeleteOwnedBar(CControlBar* pBar);
};

// The helper of a toolkit frame (SDI or MDI), or null.
CKitFrameHelper* KitGetFrameHelper(CWnd* pFrame);

class CKitFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CKitFrameWnd)
public:
    CKitFrameWnd();
    ~CKitFrameWnd() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // The SDI frame made without a resource: the same load and close hooks.
    BOOL CreateFrame(LPCTSTR lpszTitle, const RECT& rect, CCreateContext* pContext = nullptr,
                     DWORD dwStyle = WS_OVERLAPPEDWINDOW);
    // Docking with the toolkit's floating frames.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf) { m_Impl.DockControlBarLeftOf(pBar, pLeftOf); }
    CKitFrameHelper& GetHelper() { return m_Impl; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

protected:
    afx_msg void OnClose();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

    CKitFrameHelper m_Impl;
    BOOL m_bContextHelp = FALSE;
};
