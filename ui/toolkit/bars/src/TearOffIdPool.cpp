#include "kit/TearOffIdPool.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr TCHAR kTag = 1;
std::unique_ptr<CKitTearOffIdPool> g_pTearOffPool;

} // namespace

CKitTearOffIdPool* KitGetTearOffIdPool() { return g_pTearOffPool.get(); }

CKitTearOffIdPool* KitCreateTearOffIdPool(UINT uiFirst, UINT uiLast)
{
    g_pTearOffPool = std::make_unique<CKitTearOffIdPool>(uiFirst, uiLast);
    return g_pTearOffPool.get();
}

void KitDeleteTearOffIdPool() { g_pTearOffPool.reset(); }

CKitTearOffIdPool::CKitTearOffIdPool(UINT uiFirst, UINT uiLast) : m_uiTearOffMenuFirst(uiFirst), m_uiTearOffMenuLast(uiLast)
{
    if (uiFirst != 0 && uiLast != 0 && uiFirst <= uiLast)
        m_UseCounts.assign(uiLast - uiFirst + 1, 0);
}

CKitTearOffIdPool::~CKitTearOffIdPool() = default;

UINT CKitTearOffIdPool::GetFreeTearOffId()
{
    for (size_t i = 0; i < m_UseCounts.size(); ++i) {
        if (m_UseCounts[i] == 0) {
            m_UseCounts[i] = 1;
            return m_uiTearOffMenuFirst + UINT(i);
        }
    }
    return 0;
}

void CKitTearOffIdPool::SetInUse(UINT uiCmdId, BOOL bUse)
{
    if (m_UseCounts.empty() || uiCmdId < m_uiTearOffMenuFirst || uiCmdId > m_uiTearOffMenuLast)
        return;
    int& count = m_UseCounts[uiCmdId - m_uiTearOffMenuFirst];
    count += bUse ? 1 : -1;
    if (count < 0)
        count = 0;
}

int CKitTearOffIdPool::GetUseCount(UINT uiCmdId) const
{
    if (m_UseCounts.empty() || uiCmdId < m_uiTearOffMenuFirst || uiCmdId > m_uiTearOffMenuLast)
        return 0;
    return m_UseCounts[uiCmdId - m_uiTearOffMenuFirst];
}

void CKitTearOffIdPool::Build(UINT uiTearOffBarID, CString& strText)
{
    CString str;
    str.Format("%c%d%c%s", kTag, int(uiTearOffBarID), kTag, LPCTSTR(strText));
    strText = str;
}

UINT CKitTearOffIdPool::Parse(CString& str)
{
    if (str.IsEmpty() || str[0] != kTag)
        return 0;
    const UINT uiID = UINT(std::strtol(LPCTSTR(str) + 1, nullptr, 10));
    const int iLast = str.ReverseFind(kTag);
    str = str.Mid(iLast + 1);
    return uiID;
}

void CKitTearOffIdPool::SetupTearOffMenus(HMENU hMenu)
{
    if (!hMenu)
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (!hSubMenu)
            continue;
        const UINT uiState = ::GetMenuState(hMenu, UINT(i), MF_BYPOSITION);
        if (uiState & MF_MENUBARBREAK) {
            char szText[512] = {};
            ::GetMenuString(hMenu, UINT(i), szText, sizeof szText, MF_BYPOSITION);
            CString strText(szText);
            if (strText.IsEmpty() || strText[0] != kTag) {
                const UINT uiID = GetFreeTearOffId();
                if (uiID == 0)
                    return;  // the range is used up: the rest of this level stays plain
                Build(uiID, strText);
                // Only the text changes: the item keeps its submenu.
                MENUITEMINFO mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_STRING;
                mii.dwTypeData = const_cast<LPSTR>(LPCTSTR(strText));
                ::SetMenuItemInfo(hMenu, UINT(i), TRUE, &mii);
            }
        }
        SetupTearOffMenus(hSubMenu);
    }
}

void CKitTearOffIdPool::Reset(HMENU hMenu)
{
    if (!hMenu) {
        std::fill(m_UseCounts.begin(), m_UseCounts.end(), 0);
        return;
    }
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        char szText[512] = {};
        ::GetMenuString(hMenu, UINT(i), szText, sizeof szText, MF_BYPOSITION);
        CString strText(szText);
        const UINT uiID = Parse(strText);
        if (uiID >= m_uiTearOffMenuFirst && uiID <= m_uiTearOffMenuLast && !m_UseCounts.empty())
            m_UseCounts[uiID - m_uiTearOffMenuFirst] = 0;
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i))
            Reset(hSubMenu);
    }
}
