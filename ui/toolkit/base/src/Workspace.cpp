#include "kit/Workspace.h"

#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/TearOffIdPool.h"
#include "kit/PopupMenuBar.h"
#include "kit/FrameWnd.h"
#include "kit/KeyboardManager.h"
#include "kit/MouseManager.h"
#include "kit/UserTools.h"
#include "kit/Registry.h"
#include "kit/SizingControlBar.h"
#include "RebarState.h"

namespace {
CKitWorkspace* g_pWorkspace = nullptr;
}

CKitWorkspace* KitGetWorkspace() { return g_pWorkspace; }

CKitWorkspace::CKitWorkspace(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate)
{
    g_pWorkspace = this;
}

CKitWorkspace::~CKitWorkspace()
{
    m_pContextMenuManager.reset();
    m_pKeyboardManager.reset();
    KitDeleteTearOffIdPool();
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
}

BOOL CKitWorkspace::InitContextMenuManager()
{
    if (m_pContextMenuManager)
        return FALSE;
    m_pContextMenuManager = std::make_unique<CKitContextMenuManager>();
    return TRUE;
}

BOOL CKitWorkspace::InitKeyboardManager()
{
    if (m_pKeyboardManager || KitGetKeyboardManager())
        return FALSE;
    m_pKeyboardManager = std::make_unique<CKitKeyboardManager>();
    return TRUE;
}

BOOL CKitWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd)
{
    if (!m_pContextMenuManager)
        return FALSE;
    return m_pContextMenuManager->ShowMenuById(uiMenuResId, point.x, point.y, pWnd);
}

// The toolbars whose windows live in the helper's frame (all of them
// without a frame).
static void ForEachToolbar(CKitFrameHelper* pFrame, void (*fn)(CKitToolBar*, LPCTSTR), LPCTSTR profile)
{
    CObList& bars = CKitToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(bars.GetNext(pos));
        if (!pBar->GetSafeHwnd() || pBar->IsKindOf(RUNTIME_CLASS(CKitPopupMenuBar)))
            continue;
        if (pFrame && pBar->GetTopLevelFrame() != pFrame->GetFrame() && pBar->m_pDockSite != pFrame->GetFrame())
            continue;
        fn(pBar, profile);
    }
}

LPCTSTR CKitWorkspace::SetRegistryBase(LPCTSTR lpszSectionName)
{
    if (lpszSectionName)
        m_strRegSection = lpszSectionName;
    return m_strRegSection;
}

CString CKitWorkspace::GetRegSectionPath(LPCTSTR szSectionAdd) const
{
    CString path = KitBuildRegPath(m_strRegSection, nullptr);
    if (szSectionAdd && *szSectionAdd) {
        path += szSectionAdd;
        path += "\\";
    }
    return path;
}

BOOL CKitWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd)
{
    CKitRegistry reg(FALSE, TRUE);
    if (!reg.Open(GetRegSectionPath("WindowPlacement")))
        return FALSE;
    CRect rect;
    DWORD flags = 0, show = 0;
    if (!reg.Read("MainWindowRect", rect) || !reg.Read("Flags", flags) || !reg.Read("ShowCmd", show))
        return FALSE;
    rectNormalPosition = rect;
    nFlags = int(flags);
    nShowCmd = int(show);
    return TRUE;
}

BOOL CKitWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd)
{
    CKitRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(GetRegSectionPath("WindowPlacement")))
        return FALSE;
    CRect rect = rectNormalPosition;
    return reg.Write("MainWindowRect", rect) && reg.Write("Flags", nFlags) && reg.Write("ShowCmd", nShowCmd);
}

// The sizing bars of the helper's frame (all of them without the flag).
static void ForEachSizingBar(CKitFrameHelper* pFrame, BOOL bFrameOnly, void (*fn)(CKitSizingControlBar*, LPCTSTR),
                             LPCTSTR profile)
{
    CObList& bars = CKitSizingControlBar::GetAllSizingBars();
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitSizingControlBar*>(bars.GetNext(pos));
        if (!pBar->GetSafeHwnd())
            continue;
        if (bFrameOnly && pFrame && pBar->GetTopLevelFrame() != pFrame->GetFrame())
            continue;
        fn(pBar, profile);
    }
}

CString CKitWorkspace::ProfileOf(LPCTSTR lpszPart) const
{
    return m_strRegSection + "\\" + lpszPart;
}

BOOL CKitWorkspace::LoadState(LPCTSTR lpszSectionName, CKitFrameHelper* pFrame)
{
    SetRegistryBase(lpszSectionName);
    PreLoadState();
    {
        CKitRegistry reg(FALSE, TRUE);
        if (reg.Open(GetRegSectionPath("KitVersion"))) {
            DWORD value = 0;
            if (reg.Read("Major", value))
                m_iSavedVersionMajor = int(value);
            if (reg.Read("Minor", value))
                m_iSavedVersionMinor = int(value);
        }
    }
    const CString path = GetRegSectionPath("");
    KitGetCommandManager()->LoadState(path);
    CKitToolBar::LoadParameters(path);
    if (pFrame)
        KitLoadRebarState(pFrame->GetFrame(), path);
    if (pFrame) {
        // The bars made from the store come first, so that their buttons
        // and the docking state below find them.
        pFrame->LoadUserToolbars();
        pFrame->LoadTearOffMenus();
    }
    if (pFrame)
        ForEachToolbar(pFrame, [](CKitToolBar* p, LPCTSTR s) { p->LoadState(s); }, path);
    if (m_pContextMenuManager)
        m_pContextMenuManager->LoadState(path);
    if (pFrame) {
        ForEachSizingBar(pFrame, m_bLoadSaveFrameBarsOnly, [](CKitSizingControlBar* p, LPCTSTR s) { p->LoadState(s); },
                         ProfileOf("SizingBars"));
        CDockState state;
        state.LoadState(ProfileOf("ControlBars"));
        if (m_bForceDockState || pFrame->IsDockStateValid(state))
            pFrame->SetDockState(state);
    }
    if (CKitMouseManager* pMouse = KitGetMouseManager())
        pMouse->LoadState(path);
    if (CKitKeyboardManager* pKeys = KitGetKeyboardManager())
        pKeys->LoadState(path, pFrame ? pFrame->GetFrame() : nullptr);
    if (CKitUserToolsManager* pTools = KitGetUserToolsManager())
        pTools->LoadState(path);
    LoadCustomState();
    m_iSavedVersionMajor = kVersionMajor;
    m_iSavedVersionMinor = kVersionMinor;
    return TRUE;
}

BOOL CKitWorkspace::SaveState(LPCTSTR lpszSectionName, CKitFrameHelper* pFrame)
{
    if (!m_bSaveState)
        return FALSE;
    SetRegistryBase(lpszSectionName);
    PreSaveState();
    {
        CKitRegistry reg(FALSE, FALSE);
        if (reg.CreateKey(GetRegSectionPath("KitVersion"))) {
            reg.Write("Major", kVersionMajor);
            reg.Write("Minor", kVersionMinor);
        }
    }
    const CString path = GetRegSectionPath("");
    KitGetCommandManager()->SaveState(path);
    CKitToolBar::SaveParameters(path);
    if (pFrame)
        ForEachToolbar(pFrame, [](CKitToolBar* p, LPCTSTR s) { p->SaveState(s); }, path);
    if (m_pContextMenuManager)
        m_pContextMenuManager->SaveState(path);
    if (pFrame && pFrame->GetFrame() && pFrame->GetFrame()->GetSafeHwnd()) {
        CDockState state;
        int cx = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        int cy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        if (cx <= 0 || cy <= 0) {
            cx = GetSystemMetrics(SM_CXSCREEN);
            cy = GetSystemMetrics(SM_CYSCREEN);
        }
        state.m_rectDevice = CRect(0, 0, cx, cy);
        state.m_rectClip = CRect(0, 0, cx - GetSystemMetrics(SM_CXICON), cy - GetSystemMetrics(SM_CYICON));
        pFrame->GetFrame()->GetDockState(state);
        state.SaveState(ProfileOf("ControlBars"));
        ForEachSizingBar(pFrame, m_bLoadSaveFrameBarsOnly, [](CKitSizingControlBar* p, LPCTSTR s) { p->SaveState(s); },
                         ProfileOf("SizingBars"));
        pFrame->SaveTearOffMenus(m_bLoadSaveFrameBarsOnly);
        pFrame->SaveUserToolbars(m_bLoadSaveFrameBarsOnly);
        KitSaveRebarState(pFrame->GetFrame(), path);
    }
    if (CKitImageStrip* pUserImages = CKitToolBar::GetUserImages())
        pUserImages->Save();
    if (CKitMouseManager* pMouse = KitGetMouseManager())
        pMouse->SaveState(path);
    if (CKitKeyboardManager* pKeys = KitGetKeyboardManager())
        pKeys->SaveState(path, pFrame ? pFrame->GetFrame() : nullptr);
    if (CKitUserToolsManager* pTools = KitGetUserToolsManager())
        pTools->SaveState(path);
    SaveCustomState();
    return TRUE;
}

BOOL CKitWorkspace::CleanState(LPCTSTR lpszSectionName)
{
    SetRegistryBase(lpszSectionName);
    CKitRegistry reg(FALSE, FALSE);
    return reg.DeleteKey(GetRegSectionPath(""));
}

void CKitWorkspace::OnClosingMainFrame(CKitFrameHelper* pFrame) { SaveState(nullptr, pFrame); }
