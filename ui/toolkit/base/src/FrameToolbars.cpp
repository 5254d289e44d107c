// The frame helper's own toolbars: the torn-off menus made again from the
// workspace and the user-defined toolbars of the id range.
#include "kit/FrameWnd.h"

#include "kit/Registry.h"
#include "kit/ToolBar.h"
#include "kit/Workspace.h"

#include <memory>

namespace {

// How the helper's bars are made: visible children of the frame, on top,
// with tooltips and fly-by prompts and a size that follows the rows.
constexpr DWORD kBarWindowStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kBarExtraStyle = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// Gives the bar its window as the parent of the buttons it holds.
void AdoptButtons(CKitToolBar& bar)
{
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        bar.GetButtonAt(i)->OnChangeParentWnd(&bar);
}

// Where user toolbars keep their state: the given profile, else the
// workspace's section, where the workspace keeps every bar's buttons.
CString UserToolbarProfile(const CString& strProfile)
{
    if (!strProfile.IsEmpty())
        return strProfile;
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    return pWorkspace ? pWorkspace->GetRegSectionPath("") : CString();
}

} // namespace

void CKitFrameHelper::DeleteOwnedBar(CControlBar* pBar)
{
    if (POSITION pos = m_listOwnedBars.Find(pBar))
        m_listOwnedBars.RemoveAt(pos);
    RemoveTearOffToolbar(pBar);
    if (POSITION pos = m_listUserDefinedToolbars.Find(pBar))
        m_listUserDefinedToolbars.RemoveAt(pos);
    if (pBar->GetSafeHwnd())
        pBar->DestroyWindow();
    delete pBar;
}

int CKitFrameHelper::LoadTearOffMenus()
{
    // The bars of an earlier load go; bars listed by others stay theirs.
    while (!m_listTearOffToolbars.IsEmpty()) {
        auto* pBar = static_cast<CControlBar*>(m_listTearOffToolbars.RemoveHead());
        if (m_listOwnedBars.Find(pBar))
            DeleteOwnedBar(pBar);
    }
    if (!m_pFrame || !m_pFrame->GetSafeHwnd())
        return 0;
    const CString section = GetTearOffSection();
    int n = 0;
    for (;; ++n) {
        CString key;
        key.Format("%s-%d", LPCTSTR(section), n);
        CKitRegistry reg(FALSE, TRUE);
        if (!reg.Open(key))
            break;
        int nId = 0;
        CString name;
        CObject* pObject = nullptr;
        if (!reg.Read("ID", nId) || !reg.Read("Name", name) || !reg.Read("State", pObject))
            break;
        std::unique_ptr<CObject> owner(pObject);
        auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pObject);
        if (!pBar || nId <= 0 || !pBar->Create(m_pFrame, kBarWindowStyle, UINT(nId)))
            break;
        owner.release();
        AdoptButtons(*pBar);
        pBar->SetWindowText(name);
        pBar->SetBarStyle(pBar->GetBarStyle() | kBarExtraStyle);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar);
        m_listTearOffToolbars.AddTail(pBar);
        m_listOwnedBars.AddTail(pBar);
    }
    return n;
}

CKitToolBar* CKitFrameHelper::CreateNewToolbar(LPCTSTR lpszName)
{
    UINT nId = 0;
    if (!m_pFrame || !NextFreeToolbarId(nId))
        return nullptr;
    auto* pBar = new CKitToolBar;
    if (!pBar->Create(m_pFrame, kBarWindowStyle, nId)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | kBarExtraStyle);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    const CPoint pt(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    m_pFrame->FloatControlBar(pBar, pt, CBRS_ALIGN_TOP);
    m_pFrame->RecalcLayout();
    m_listUserDefinedToolbars.AddTail(pBar);
    m_listOwnedBars.AddTail(pBar);
    return pBar;
}

BOOL CKitFrameHelper::DeleteToolbar(CKitToolBar* pBar)
{
    if (!pBar || !m_listUserDefinedToolbars.Find(pBar))
        return FALSE;
    const CString profile = UserToolbarProfile(m_strUserToolbarProfile);
    pBar->RemoveStateFromRegistry(profile.IsEmpty() ? nullptr : LPCTSTR(profile));
    if (m_listOwnedBars.Find(pBar)) {
        DeleteOwnedBar(pBar);
    } else {
        m_listUserDefinedToolbars.RemoveAt(m_listUserDefinedToolbars.Find(pBar));
        pBar->DestroyWindow();
    }
    if (m_pFrame && m_pFrame->GetSafeHwnd())
        m_pFrame->RecalcLayout();
    return TRUE;
}

int CKitFrameHelper::LoadUserToolbars()
{
    if (!m_pFrame || !m_pFrame->GetSafeHwnd() || m_uiUserToolbarFirst == 0xFFFFFFFF ||
        m_uiUserToolbarLast == 0xFFFFFFFF || m_uiUserToolbarFirst > m_uiUserToolbarLast)
        return 0;
    const CString strProfile = UserToolbarProfile(m_strUserToolbarProfile);
    const LPCTSTR profile = strProfile.IsEmpty() ? nullptr : LPCTSTR(strProfile);
    int nLoaded = 0;
    for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast && id != 0xFFFFFFFF; ++id) {
        BOOL bListed = FALSE;
        for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos && !bListed;)
            bListed = UINT(static_cast<CWnd*>(m_listUserDefinedToolbars.GetNext(pos))->GetDlgCtrlID()) == id;
        if (bListed)
            continue;
        auto* pBar = new CKitToolBar;
        if (!pBar->Create(m_pFrame, kBarWindowStyle, id)) {
            delete pBar;
            continue;
        }
        if (!pBar->LoadState(profile)) {
            pBar->DestroyWindow();
            delete pBar;
            continue;
        }
        pBar->SetBarStyle(pBar->GetBarStyle() | kBarExtraStyle);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar);
        m_listUserDefinedToolbars.AddTail(pBar);
        m_listOwnedBars.AddTail(pBar);
        ++nLoaded;
    }
    return nLoaded;
}

void CKitFrameHelper::SaveUserToolbars(BOOL bFrameBarsOnly)
{
    const CString strProfile = UserToolbarProfile(m_strUserToolbarProfile);
    const LPCTSTR profile = strProfile.IsEmpty() ? nullptr : LPCTSTR(strProfile);
    for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos;) {
        auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, m_listUserDefinedToolbars.GetNext(pos));
        if (!pBar || !pBar->GetSafeHwnd() || (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame))
            continue;
        pBar->SaveState(profile);
    }
}
