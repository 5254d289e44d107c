// CKitWorkspace: the application's mix-in that stores the whole window
// layout under one registry path and restores it in one pass: the main
// window's placement, the framework's docking state and every sizing bar,
// with the workspace version.
//
// Rules:
// - One workspace per process; KitGetWorkspace answers it (or none).
// - A load or a save covers the bars' shared options, every toolbar of the
//   frame (the menu bar's menus included) and the context menus.
// - Every path lies under GetRegSectionPath(""), which ends with a
//   backslash: "SOFTWARE\<key>\<profile>\<registry base>\".
// - No step of a load or a save aborts the pass: a missing or damaged part
//   leaves what it would have set as it is.
// - A docking state that names a docked bar the frame does not have is not
//   applied (unless m_bForceDockState), so a changed program never loses
//   its bars to a stale layout; floating frames are kept on the screen.
#pragma once

#include "mfc/Mfc.h"

#include <memory>

class CKitFrameHelper;
class CKitContextMenuManager;
class CKitKeyboardManager;

class CKitWorkspace {
public:
    static constexpr int kVersionMajor = 6;
    static constexpr int kVersionMinor = 2;

    explicit CKitWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CKitWorkspace();
    CKitWorkspace(const CKitWorkspace&) = delete;
    CKitWorkspace& operator=(const CKitWorkspace&) = delete;

    virtual BOOL LoadState(LPCTSTR lpszSectionName = nullptr, CKitFrameHelper* pFrame = nullptr);
    virtual BOOL CleanState(LPCTSTR lpszSectionName = nullptr);
    virtual BOOL SaveState(LPCTSTR lpszSectionName = nullptr, CKitFrameHelper* pFrame = nullptr);
    virtual void OnClosingMainFrame(CKitFrameHelper* pFrame);
    virtual void PreLoadState() {}
    virtual void LoadCustomState() {}
    virtual void PreSaveState() {}
    virtual void SaveCustomState() {}
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);

    // The context-menu manager, made once (FALSE when it exists already).
    BOOL InitContextMenuManager();
    CKitContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }
    // The keyboard manager (the user's shortcut keys, stored with the
    // state), made once (FALSE when it exists already).
    BOOL InitKeyboardManager();
    // Shows a registered context menu at a screen point; FALSE without a
    // manager or when the menu is unknown.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);

    LPCTSTR SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
    CString GetRegSectionPath(LPCTSTR szSectionAdd = "") const;
    int GetDataVersionMajor() const { return m_iSavedVersionMajor; }
    int GetDataVersionMinor() const { return m_iSavedVersionMinor; }

    CString m_strRegSection = "KitWorkspace";
    BOOL m_bForceDockState = FALSE;
    BOOL m_bLoadSaveFrameBarsOnly = FALSE;
    BOOL m_bSaveState = TRUE;
    BOOL m_bResourceSmartUpdate = FALSE;
    BOOL m_bForceImageReset = FALSE;

    // The profile name, relative to the application's key, under which the
    // framework's docking state ("ControlBars") and the sizing bars
    // ("SizingBars") are kept: "<registry base>\<part>".
    CString ProfileOf(LPCTSTR lpszPart) const;

protected:
    std::unique_ptr<CKitContextMenuManager> m_pContextMenuManager;
    std::unique_ptr<CKitKeyboardManager> m_pKeyboardManager;
    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;
};

CKitWorkspace* KitGetWorkspace();
