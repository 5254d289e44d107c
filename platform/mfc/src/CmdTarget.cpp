// Command targets: message-map lookup and the routing of commands to their
// handlers; CCmdUI, the state of a command's menu item or control.
#include "ThreadState.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// CCmdTarget's own map ends every chain: nothing above it.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// Window messages are looked up once per map and message: a class's map is
// fixed, so the answer never changes. Registered messages are not
// remembered, since their numbers come from variables.
struct CacheKey {
    const AFX_MSGMAP* map;
    UINT message;
    bool operator==(const CacheKey& o) const { return map == o.map && message == o.message; }
};
struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const
    {
        return std::hash<const void*>()(k.map) ^ (size_t(k.message) * 0x9E3779B97F4A7C15ull);
    }
};
thread_local std::unordered_map<CacheKey, const AFX_MSGMAP_ENTRY*, CacheKeyHash> t_messageCache;

const AFX_MSGMAP* BaseOf(const AFX_MSGMAP* map)
{
    return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr;
}

bool MatchesMessage(const AFX_MSGMAP_ENTRY& e, UINT message)
{
    if (e.nSig == AfxSig_message)
        return e.nMessage == message;
    if (e.nSig == AfxSig_registered)
        return e.pnRegisteredMessage && *e.pnRegisteredMessage == message && message != 0;
    return false;
}

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    const AFX_MSGMAP* first = GetMessageMap();
    bool cacheable = message < 0xC000;
    if (cacheable) {
        auto it = t_messageCache.find({first, message});
        if (it != t_messageCache.end())
            return it->second;
    }
    const AFX_MSGMAP_ENTRY* found = nullptr;
    for (const AFX_MSGMAP* map = first; map && !found; map = BaseOf(map)) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (MatchesMessage(*e, message)) {
                found = e;
                break;
            }
        }
    }
    if (cacheable)
        t_messageCache[{first, message}] = found;
    return found;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = BaseOf(map)) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nSig == AfxSig_command && e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID &&
                nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // nCode is CN_UPDATE_COMMAND_UI, or a notification code with the message
    // it came in (WM_NOTIFY, a reflected message) in the high word; a high
    // word of 0 means WM_COMMAND.
    UINT nMsg = WM_COMMAND;
    UINT code = UINT(nCode);
    if (code != CN_UPDATE_COMMAND_UI) {
        if (HIWORD(code) != 0)
            nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    const AFX_MSGMAP_ENTRY* e = FindCommandEntry(nMsg, code, nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    AFX_MSGCALL call{nMsg, 0, 0, nID, code, pExtra};
    if (code == CN_UPDATE_COMMAND_UI || (nMsg == WM_COMMAND + WM_REFLECT_BASE && code == 0xFFFF)) {
        // An update handler that calls ContinueRouting lets the next target answer.
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        return !pCmdUI->m_bContinueRouting;
    }
    return e->pfn(this, call) != 0;
}

// -- the wait cursor ---------------------------------------------------------------
void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}

// -- CCmdUI -------------------------------------------------------------------------
CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        // A popup item stands for its submenu's first command: leave it be.
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A disabled control cannot keep the focus: hand it on first, as a
        // dialog's user would.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            if (CWnd* parent = m_pOther->GetParent())
                if (HWND next = ::GetNextDlgTabItem(parent->m_hWnd, m_pOther->m_hWnd, FALSE))
                    ::SetFocus(next);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // Only buttons have a check to set.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        MENUITEMINFO mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        if (m_pMenu->GetMenuItemInfo(m_nIndex, &mii, TRUE)) {
            mii.fType = bOn ? (mii.fType | MFT_RADIOCHECK) : (mii.fType & ~UINT(MFT_RADIOCHECK));
            m_pMenu->SetMenuItemInfo(m_nIndex, &mii, TRUE);
        }
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (!lpszText)
        lpszText = "";
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // Keep the item's state; only its text changes.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        state &= ~UINT(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | MF_HILITE | MF_DEFAULT);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    } else if (m_pOther) {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // not a command
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}
