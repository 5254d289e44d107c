#include "kit/PopupMenuBar.h"

#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/KeyboardManager.h"
#include "kit/MenuBar.h"
#include "kit/MenuSound.h"
#include "kit/PopupMenu.h"
#include "kit/Registry.h"
#include "kit/SharedResources.h"
#include "kit/TearOffIdPool.h"
#include "kit/UserTools.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNCREATE(CKitPopupMenuBar, CKitToolBar)

namespace {

constexpr UINT kOpenTimer = 1;
constexpr UINT kCloseTimer = 2;
constexpr int kDefaultMenuDelay = 500;
constexpr int kMaxMenuDelay = 5000;
constexpr int kSeparatorHeight = 8;

CString MenuItemText(HMENU hMenu, int iPos)
{
    const int nLen = ::GetMenuString(hMenu, UINT(iPos), nullptr, 0, MF_BYPOSITION);
    if (nLen <= 0)
        return CString();
    std::vector<char> buffer(size_t(nLen) + 1);
    ::GetMenuString(hMenu, UINT(iPos), buffer.data(), nLen + 1, MF_BYPOSITION);
    return CString(buffer.data());
}

BOOL HasSubMenu(const CKitToolbarButton* pButton)
{
    const auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, const_cast<CKitToolbarButton*>(pButton));
    return pMenu && !DYNAMIC_DOWNCAST(CKitShowAllButton, const_cast<CKitToolbarButton*>(pButton)) &&
           (pMenu->m_nID == UINT(-1) || pMenu->HasItems());
}

} // namespace

int CKitPopupMenuBar::s_nMenuDelay = -1;

BEGIN_MESSAGE_MAP(CKitPopupMenuBar, CKitToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKitPopupMenuBar::CKitPopupMenuBar() { m_bMenuMode = TRUE; }

CKitPopupMenuBar::~CKitPopupMenuBar() = default;

int CKitPopupMenuBar::ReadMenuDelay()
{
    int nDelay = kDefaultMenuDelay;
    CKitRegistry reg(FALSE, TRUE);
    CString strValue;
    if (reg.Open("Control Panel\\Desktop") && reg.Read("MenuShowDelay", strValue)) {
        // Anything but a plain non-negative number up to the cap is the cap.
        char* pEnd = nullptr;
        const long nValue = std::strtol(strValue, &pEnd, 10);
        if (strValue.IsEmpty() || (pEnd && *pEnd) || nValue < 0 || nValue > kMaxMenuDelay)
            nDelay = kMaxMenuDelay;
        else
            nDelay = int(nValue);
    }
    return nDelay;
}

int CKitPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (s_nMenuDelay < 0)
        s_nMenuDelay = ReadMenuDelay();
    return 0;
}

void CKitPopupMenuBar::OnDestroy()
{
    KillTimer(kOpenTimer);
    KillTimer(kCloseTimer);
    m_pDelayedPopupMenuButton = nullptr;
    m_pDelayedClosePopupMenuButton = nullptr;
    for (int i = 0; i < GetButtonCount(); ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(i));
        if (pMenu && pMenu->GetPopupMenu() && pMenu->GetPopupMenu()->GetSafeHwnd()) {
            pMenu->GetPopupMenu()->SetAutoDestroyParent(FALSE);
            pMenu->GetPopupMenu()->SendMessage(WM_CLOSE);
        }
    }
    CKitToolBar::OnDestroy();
}

CKitPopupMenu* CKitPopupMenuBar::GetPopupMenu() const { return DYNAMIC_DOWNCAST(CKitPopupMenu, GetParent()); }

// -- building -------------------------------------------------------------------------------

BOOL CKitPopupMenuBar::IsRarelyUsed(const CKitToolbarButton* pButton) const
{
    if (!pButton || pButton->IsSeparator() || pButton->m_nID == 0 || pButton->m_nID == UINT(-1) ||
        DYNAMIC_DOWNCAST(CKitShowAllButton, const_cast<CKitToolbarButton*>(pButton)))
        return FALSE;
    if (!CKitToolBar::s_bRecentlyUsedMenus || IsCustomizeMode() || !KitCommandUsage().HasEnoughData())
        return FALSE;
    const CKitPopupMenu* pPopup = GetPopupMenu();
    if (!pPopup || !pPopup->GetParentButton())
        return FALSE;
    if (!pButton->IsEditable())
        return FALSE;
    return !KitCommandUsage().IsFrequentlyUsedCmd(pButton->m_nID);
}

BOOL CKitPopupMenuBar::BuildFromMenu(HMENU hMenu, BOOL bNoTrim)
{
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.clear();
    m_uiDefaultMenuCmdId = 0;
    if (!hMenu || !::IsMenu(hMenu))
        return FALSE;

    // The application fills and enables the menu before it is read.
    CWnd* pCommandWnd = nullptr;
    if (CKitPopupMenu* pPopup = GetPopupMenu())
        pCommandWnd = pPopup->GetMessageWnd();
    if (!pCommandWnd)
        pCommandWnd = CKitPopupMenu::GetTopFrameOverride();
    if (!pCommandWnd)
        pCommandWnd = AfxGetMainWnd();
    if (pCommandWnd && pCommandWnd->GetSafeHwnd())
        pCommandWnd->SendMessage(WM_INITMENUPOPUP, WPARAM(hMenu), 0);

    const CKitPopupMenu* pPopup = GetPopupMenu();
    const BOOL bTrim = !bNoTrim && !m_bTrackMode && !CKitMenuBar::IsShowAllCommands() &&
                       CKitToolBar::s_bRecentlyUsedMenus && KitCommandUsage().HasEnoughData() && pPopup &&
                       pPopup->GetParentButton();
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    CKitCommandManager* pCommands = KitGetCommandManager();

    const int nCount = ::GetMenuItemCount(hMenu);
    BOOL bPrevSeparator = TRUE;  // nothing added yet
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFO mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE;
        if (!::GetMenuItemInfo(hMenu, UINT(i), TRUE, &mii))
            continue;
        CString strText = MenuItemText(hMenu, i);
        const UINT uiState = ::GetMenuState(hMenu, UINT(i), MF_BYPOSITION);

        if (mii.fType & MFT_SEPARATOR) {
            if (!bPrevSeparator && i != nCount - 1) {
                InsertSeparator();
                bPrevSeparator = TRUE;
            }
            continue;
        }
        UINT uiID = mii.wID;
        UINT uiTearOffId = 0;
        if (mii.hSubMenu) {
            uiID = UINT(-1);
            if (KitGetTearOffIdPool())
                uiTearOffId = CKitTearOffIdPool::Parse(strText);
        } else if (bTrim && IsRarelyUsedCommand(uiID)) {
            m_bAreAllCommandsShown = FALSE;
            // The hidden command still answers its mnemonic.
            const int iAmp = strText.Find('&');
            if (iAmp >= 0 && iAmp + 1 < strText.GetLength() && strText[iAmp + 1] != '&') {
                char c[2] = {strText[iAmp + 1], 0};
                ::CharUpper(c);
                m_HiddenItemsAccel[c[0]] = uiID;
            }
            continue;
        }
        auto* pItem = new CKitToolbarMenuButton(uiID, mii.hSubMenu, -1, strText);
        if (pCommands && pCommands->IsCommandWithoutImage(uiID))
            pItem->m_bImage = FALSE;
        const int iIndex = InsertButton(pItem);
        if (iIndex < 0) {
            delete pItem;
            continue;
        }
        pItem->m_bImage = pItem->GetImage() >= 0;
        if ((uiState & (MF_GRAYED | MF_DISABLED)) && !(pTools && pTools->FindTool(uiID)))
            pItem->m_nStyle |= TBBS_DISABLED;
        pItem->SetTearOffId(uiTearOffId);
        if (uiState & MF_CHECKED)
            pItem->m_nStyle |= TBBS_CHECKED;
        if (mii.fType & MFT_MENUBREAK)
            pItem->m_nStyle |= TBBS_BREAK;
        bPrevSeparator = FALSE;
    }
    // A separator left at the end by items that were hidden after it.
    while (GetButtonCount() > 0 && GetButtonAt(GetButtonCount() - 1)->IsSeparator())
        RemoveButtonAt(GetButtonCount() - 1);
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    m_uiDefaultMenuCmdId = uiDefault == UINT(-1) ? 0 : uiDefault;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (auto* pItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(i)))
            pItem->m_bDefault = m_uiDefaultMenuCmdId != 0 && pItem->m_nID == m_uiDefaultMenuCmdId;
    return TRUE;
}

BOOL CKitPopupMenuBar::IsRarelyUsedCommand(UINT uiID)
{
    if (uiID == 0 || uiID == UINT(-1))
        return FALSE;
    // The framework's own commands and the basic ones always show.
    CKitToolbarButton probe(uiID, -1);
    if (!probe.IsEditable() || KitListHasCommand(KitBasicCommands(), uiID))
        return FALSE;
    return !KitCommandUsage().IsFrequentlyUsedCmd(uiID);
}

HMENU CKitPopupMenuBar::ExportToMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return nullptr;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CKitToolbarButton* pButton = GetButtonAt(i);
        if (DYNAMIC_DOWNCAST(CKitShowAllButton, pButton))
            continue;
        if (pButton->IsSeparator()) {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
        const UINT uiBreak = (pButton->m_nStyle & TBBS_BREAK) ? MF_MENUBREAK : 0;
        if (pMenu && pMenu->m_nID == UINT(-1)) {
            HMENU hSub = pMenu->CreateMenu();
            if (!hSub)
                hSub = ::CreatePopupMenu();
            CString strText = pMenu->m_strText;
            UINT uiFlags = MF_POPUP | MF_STRING | uiBreak;
            if (pMenu->IsTearOffMenu() && KitGetTearOffIdPool()) {
                CKitTearOffIdPool::Build(pMenu->GetTearOffId(), strText);
                uiFlags |= MF_MENUBARBREAK;
            }
            ::AppendMenu(hMenu, uiFlags, UINT_PTR(hSub), strText);
        } else {
            ::AppendMenu(hMenu, MF_STRING | uiBreak, pButton->m_nID, pButton->m_strText);
        }
    }
    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

// -- layout ------------------------------------------------------------------------------------

int CKitPopupMenuBar::GetRowHeight() const
{
    const CSize image = GetMenuImageSize();
    return std::max({int(image.cy) + 6, kitShared.menuRowHeight, kitShared.textHeight + 4});
}

CSize CKitPopupMenuBar::CalcSize(BOOL)
{
    const int nRowHeight = GetRowHeight();
    const CSize image = GetMenuImageSize();
    const CSize sizeDefault(image.cx + 2, std::max(int(image.cy) + 2, nRowHeight));
    m_arColumns.clear();
    if (GetButtonCount() == 0)
        return CSize(50 + 2, 20 + 2);
    CClientDC dc(GetSafeHwnd() ? this : CWnd::GetDesktopWindow());
    CFont* pOldFont = dc.SelectObject(&kitShared.fontMenuHorz());
    int x = 0;
    int nColumnWidth = 0;
    int y = 0;
    int nHeight = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if ((pButton->m_nStyle & TBBS_BREAK) && !IsCustomizeMode() && y > 0) {
            x += nColumnWidth + 1;
            m_arColumns.push_back(UINT(x));
            nColumnWidth = 0;
            y = 0;
        }
        CSize size;
        if (pButton->IsSeparator()) {
            size = CSize(0, kSeparatorHeight);
        } else {
            CFont* pItemFont = nullptr;
            if (m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId)
                pItemFont = dc.SelectObject(&kitShared.fontMenuBold());
            size = pButton->OnCalculateSize(&dc, sizeDefault, TRUE);
            if (pItemFont)
                dc.SelectObject(pItemFont);
        }
        if (m_iMaxWidth > 0 && size.cx > m_iMaxWidth - 2)
            size.cx = m_iMaxWidth - 2;
        nColumnWidth = std::max(nColumnWidth, int(size.cx));
        y += size.cy;
        nHeight = std::max(nHeight, y);
    }
    dc.SelectObject(pOldFont);
    m_arColumns.push_back(UINT(x + nColumnWidth));
    CSize size(x + nColumnWidth + 2, nHeight + 2);
    if (m_iMaxWidth > 0)
        size.cx = std::min(int(size.cx), m_iMaxWidth);
    return size;
}

void CKitPopupMenuBar::AdjustLocations()
{
    if (!GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_arColumns.empty())
        CalcSize(TRUE);
    const int nRowHeight = GetRowHeight();
    const CSize image = GetMenuImageSize();
    const CSize sizeDefault(image.cx + 2, std::max(int(image.cy) + 2, nRowHeight));
    m_xSeparatorOffsetLeft = image.cx + 2 * CKitVisualManager::GetActiveManager()->GetMenuImageMargin() + 4;
    m_xSeparatorOffsetRight = 1;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&kitShared.fontMenuHorz());
    const int yTop = rectClient.top - nRowHeight * m_iOffset + 1;
    int x = rectClient.left;
    int y = yTop;
    size_t iColumn = 0;
    int xRight = m_arColumns.empty() ? rectClient.right : int(m_arColumns[0]) + rectClient.left;
    if (m_arColumns.size() <= 1)
        xRight = rectClient.right;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if ((pButton->m_nStyle & TBBS_BREAK) && !IsCustomizeMode() && y > yTop && iColumn < m_arColumns.size()) {
            x = int(m_arColumns[iColumn]) + rectClient.left + 1;
            ++iColumn;
            xRight = iColumn + 1 < m_arColumns.size() ? int(m_arColumns[iColumn]) + rectClient.left : rectClient.right;
            y = yTop;
        }
        CRect rect;
        if (pButton->IsSeparator()) {
            rect = CRect(x + m_xSeparatorOffsetLeft, y, xRight - m_xSeparatorOffsetRight, y + kSeparatorHeight);
        } else {
            const CSize size = pButton->OnCalculateSize(&dc, sizeDefault, TRUE);
            rect = CRect(x, y, xRight, y + size.cy);
        }
        pButton->Show(TRUE);
        if (rect != pButton->Rect()) {
            pButton->SetRect(rect);
            pButton->OnMove();
        }
        y += rect.Height();
    }
    dc.SelectObject(pOldFont);

    // A menu that opens under the mouse does not take the release of the
    // press that opened it as a choice.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HitTest(pt) >= 0)
        m_bButtonUpMayAct = FALSE;
}

int CKitPopupMenuBar::GetVisibleRowCount() const
{
    if (!GetSafeHwnd())
        return 0;
    CRect rect;
    GetClientRect(rect);
    return rect.Height() / std::max(1, GetRowHeight());
}

// -- painting -----------------------------------------------------------------------------------

void CKitPopupMenuBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->PaintBarBackground(pDC, this, rectClient, rectClip);
    PaintRarelyUsedGroups(pDC);

    CFont* pOldFont = pDC->SelectObject(&kitShared.fontMenuHorz());
    // The items draw from the menu sets when the bar has them (one batch
    // per run of items that share a strip).
    CKitImageStrip* pBatchStrip = nullptr;
    CKitImageDrawBatch batch;
    BOOL bBatch = FALSE;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsHidden() || pButton->Rect().IsRectEmpty())
            continue;
        if (!CRect().IntersectRect(rectClip, pButton->Rect()))
            continue;
        if (pButton->IsSeparator()) {
            pLook->OnDrawSeparator(pDC, this, pButton->Rect(), FALSE);
            continue;
        }
        BOOL bDisabledStrip = FALSE;
        CKitImageStrip* pStrip = ChooseButtonStrip(pButton, i == m_iHighlighted,
                                                   (pButton->m_nStyle & TBBS_DISABLED) && !IsCustomizeMode(),
                                                   &bDisabledStrip);
        if (pStrip != pBatchStrip) {
            if (bBatch)
                pBatchStrip->EndDraw(batch);
            pBatchStrip = pStrip;
            bBatch = pStrip->GetCount() > 0 && pStrip->PrepareDraw(batch);
        }
        pButton->OnDraw(pDC, pButton->Rect(), bBatch ? pStrip : nullptr, TRUE, IsCustomizeMode(), i == m_iHighlighted,
                        TRUE, !bDisabledStrip);
    }
    if (bBatch)
        pBatchStrip->EndDraw(batch);
    pDC->SelectObject(pOldFont);
}

void CKitPopupMenuBar::PaintRarelyUsedGroups(CDC* pDC)
{
    CKitPopupMenu* pPopup = GetPopupMenu();
    if (IsCustomizeMode() || !CKitToolBar::s_bRecentlyUsedMenus || !pPopup || !pPopup->GetParentButton())
        return;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    CRect rectGroup;
    CRect rectPendingSeparators;
    auto flush = [&] {
        if (!rectGroup.IsRectEmpty())
            pLook->OnHighlightRarelyUsedMenuItems(pDC, rectGroup);
        rectGroup.SetRectEmpty();
        rectPendingSeparators.SetRectEmpty();
    };
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsSeparator()) {
            if (!rectGroup.IsRectEmpty())
                rectPendingSeparators.UnionRect(rectPendingSeparators.IsRectEmpty() ? pButton->Rect()
                                                                                    : rectPendingSeparators,
                                                pButton->Rect());
            continue;
        }
        if (IsRarelyUsed(pButton)) {
            CRect rect = pButton->Rect();
            rect.left = rectGroup.IsRectEmpty() ? rect.left : std::min(rect.left, rectGroup.left);
            if (rectGroup.IsRectEmpty())
                rectGroup = rect;
            else
                rectGroup.UnionRect(rectGroup, rect);
        } else {
            flush();
        }
    }
    flush();
}

// -- highlight and submenus ----------------------------------------------------------------------

CKitToolbarMenuButton* CKitPopupMenuBar::GetOpenSubMenuButton() const
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(i));
        if (pMenu && pMenu->GetPopupMenu())
            return pMenu;
    }
    return nullptr;
}

void CKitPopupMenuBar::CloseOpenSubMenu(CKitToolbarMenuButton* pButton)
{
    if (!pButton)
        return;
    if (m_pDelayedClosePopupMenuButton == pButton) {
        KillTimer(kCloseTimer);
        m_pDelayedClosePopupMenuButton = nullptr;
    }
    pButton->m_bClosingDelayed = FALSE;
    if (CKitPopupMenu* pSub = pButton->GetPopupMenu(); pSub && pSub->GetSafeHwnd()) {
        pSub->SetAutoDestroyParent(FALSE);
        pSub->SendMessage(WM_CLOSE);
    }
    InvalidateRect(pButton->Rect());
}

void CKitPopupMenuBar::HighlightItem(int iIndex)
{
    if (iIndex == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = m_iHot = iIndex;
    InvalidateButton(m_iHighlighted);
    if (CKitToolbarButton* pButton = GetButtonAt(iIndex))
        ShowCommandMessageString(pButton->m_nID);
}

int CKitPopupMenuBar::SetHot(int iHot)
{
    const int iOld = m_iHighlighted;
    if (iHot == m_iHighlighted)
        return iOld;
    CKitToolbarButton* pNew = GetButtonAt(iHot);
    CKitToolbarMenuButton* pOpen = GetOpenSubMenuButton();
    if (pOpen && pNew == pOpen) {
        if (m_pDelayedClosePopupMenuButton == pOpen) {
            KillTimer(kCloseTimer);
            m_pDelayedClosePopupMenuButton = nullptr;
            pOpen->m_bClosingDelayed = FALSE;
            InvalidateRect(pOpen->Rect());
        }
    } else if (pOpen) {
        if (!m_bKeyboardHighlight && !IsCustomizeMode()) {
            m_pDelayedClosePopupMenuButton = pOpen;
            pOpen->m_bClosingDelayed = TRUE;
            InvalidateRect(pOpen->Rect());
            SetTimer(kCloseTimer, UINT(std::max(1, s_nMenuDelay - 1)), nullptr);
        } else {
            CloseOpenSubMenu(pOpen);
            CKitPopupMenu::ActivateThroughFrame(nullptr, GetPopupMenu());
        }
    }
    HighlightItem(iHot);
    if (pNew && pNew != pOpen && HasSubMenu(pNew) && !(pNew->m_nStyle & TBBS_DISABLED))
        pNew->OnClick(this, TRUE);
    else if (pNew && DYNAMIC_DOWNCAST(CKitShowAllButton, pNew) && !m_bKeyboardHighlight)
        pNew->OnClick(this, TRUE);  // resting on it expands the menu
    else if (!pNew || !HasSubMenu(pNew))
        KillTimer(kOpenTimer);

    // Back in a submenu whose parent item was about to close it: it stays.
    if (CKitPopupMenu* pPopup = GetPopupMenu()) {
        if (CKitPopupMenu* pParent = pPopup->GetParentPopupMenu()) {
            CKitPopupMenuBar* pParentBar = pParent->GetMenuBar();
            if (pParentBar->m_pDelayedClosePopupMenuButton &&
                pParentBar->m_pDelayedClosePopupMenuButton == pPopup->GetParentButton() && iHot >= 0)
                pParentBar->CancelPendingClose();
        }
    }
    if (GetSafeHwnd())
        UpdateWindow();
    return iOld;
}

void CKitPopupMenuBar::CancelPendingClose()
{
    KillTimer(kCloseTimer);
    if (m_pDelayedClosePopupMenuButton) {
        m_pDelayedClosePopupMenuButton->m_bClosingDelayed = FALSE;
        InvalidateRect(m_pDelayedClosePopupMenuButton->Rect());
    }
    m_pDelayedClosePopupMenuButton = nullptr;
    // The item whose submenu stays open is the highlighted one again.
    for (int i = 0; i < GetButtonCount(); ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(i));
        if (pMenu && pMenu->GetPopupMenu()) {
            HighlightItem(i);
            break;
        }
    }
}

void CKitPopupMenuBar::StartPopupTimer(CKitToolbarMenuButton* pButton, int nFactor)
{
    KillTimer(kOpenTimer);
    m_pDelayedPopupMenuButton = pButton;
    if (pButton && pButton == m_pDelayedClosePopupMenuButton) {
        CancelPendingClose();
        m_pDelayedPopupMenuButton = nullptr;
        return;
    }
    SetTimer(kOpenTimer, UINT(std::max(1, s_nMenuDelay * nFactor)), nullptr);
}

void CKitPopupMenuBar::CancelPendingPopup()
{
    KillTimer(kOpenTimer);
    m_pDelayedPopupMenuButton = nullptr;
}

void CKitPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (nIDEvent == kOpenTimer) {
        KillTimer(kOpenTimer);
        if (m_pDelayedClosePopupMenuButton) {
            if (m_pDelayedClosePopupMenuButton->Rect().PtInRect(pt))
                return;
            CloseOpenSubMenu(m_pDelayedClosePopupMenuButton);
        }
        CKitToolbarMenuButton* pButton = m_pDelayedPopupMenuButton;
        m_pDelayedPopupMenuButton = nullptr;
        if (pButton && GetButtonAt(m_iHighlighted) == pButton && !pButton->GetPopupMenu())
            pButton->OpenPopupMenu(this);
        return;
    }
    if (nIDEvent == kCloseTimer) {
        KillTimer(kCloseTimer);
        if (m_pDelayedClosePopupMenuButton && !m_pDelayedClosePopupMenuButton->Rect().PtInRect(pt)) {
            CloseOpenSubMenu(m_pDelayedClosePopupMenuButton);
            CKitPopupMenu::ActivateThroughFrame(nullptr, GetPopupMenu());
        }
        return;
    }
    CKitToolBar::OnTimer(nIDEvent);
}

// -- keyboard -----------------------------------------------------------------------------------

int CKitPopupMenuBar::NextItem(int iFrom, int iStep) const
{
    const int nCount = GetButtonCount();
    if (nCount == 0)
        return -1;
    int i = iFrom;
    for (int n = 0; n < nCount; ++n) {
        i = (i + iStep + nCount) % nCount;
        const CKitToolbarButton* pButton = GetButtonAt(i);
        if (!pButton->IsSeparator() && !pButton->IsHidden() && !pButton->Rect().IsRectEmpty())
            return i;
    }
    return -1;
}

BOOL CKitPopupMenuBar::OnKey(UINT nChar)
{
    CKitToolbarButton* pHot = GetButtonAt(m_iHighlighted);
    // The keyboard moves the highlight: an open submenu closes at once.
    auto SetHot = [this](int i) {
        m_bKeyboardHighlight = TRUE;
        CKitPopupMenuBar::SetHot(i);
        m_bKeyboardHighlight = FALSE;
    };

    switch (nChar) {
    case VK_RETURN: {
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pHot);
        if (!pMenu)
            return TRUE;
        if (HasSubMenu(pMenu)) {
            if (!pMenu->GetPopupMenu() && pMenu->OpenPopupMenu(this) && pMenu->GetPopupMenu())
                pMenu->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        ShowCommandMessageString(UINT(-1));
        OnSendCommand(pMenu);
        return TRUE;
    }
    case VK_DOWN:
    case VK_HOME: {
        const int i = NextItem(nChar == VK_HOME ? -1 : m_iHighlighted, 1);
        if (i >= 0)
            SetHot(i);
        return TRUE;
    }
    case VK_UP:
    case VK_END: {
        const int i = NextItem(nChar == VK_END ? 0 : (m_iHighlighted < 0 ? 0 : m_iHighlighted), -1);
        if (i >= 0)
            SetHot(i);
        return TRUE;
    }
    default: break;
    }
    if (IsCustomizeMode() || (::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    const UINT uiUpper = CKitKeyboardManager::TranslateCharToUpper(nChar);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CKitToolbarButton* pButton = GetButtonAt(i);
        if (pButton->IsSeparator() || pButton->IsHidden() || pButton->GetMnemonic() != TCHAR(uiUpper) ||
            uiUpper == 0)
            continue;
        SetHot(i);
        if (HasSubMenu(pButton)) {
            auto* pMenu = static_cast<CKitToolbarMenuButton*>(pButton);
            KillTimer(kOpenTimer);
            if (!pMenu->GetPopupMenu() && pMenu->OpenPopupMenu(this) && pMenu->GetPopupMenu())
                pMenu->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
        } else if (pButton->m_nStyle & TBBS_DISABLED) {
            InvokeMenuCommand(0);
        } else {
            OnSendCommand(pButton);
        }
        return TRUE;
    }
    if (CKitToolBar::s_bRecentlyUsedMenus && !m_bAreAllCommandsShown) {
        const auto it = m_HiddenItemsAccel.find(TCHAR(uiUpper));
        if (it != m_HiddenItemsAccel.end()) {
            InvokeMenuCommand(it->second);
            return TRUE;
        }
    }
    return FALSE;
}

// -- commands -------------------------------------------------------------------------------------

BOOL CKitPopupMenuBar::ProcessCommand(CKitToolbarButton* pButton) { return OnSendCommand(pButton); }

BOOL CKitPopupMenuBar::OnSendCommand(const CKitToolbarButton* pButton)
{
    if (!pButton || (pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == UINT(-1) || pButton->IsSeparator())
        return FALSE;
    auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, const_cast<CKitToolbarButton*>(pButton));
    if (pMenu && pMenu->GetPopupMenu())
        return FALSE;
    if (auto* pShowAll = DYNAMIC_DOWNCAST(CKitShowAllButton, const_cast<CKitToolbarButton*>(pButton))) {
        if (CKitPopupMenu* pPopup = GetPopupMenu())
            pPopup->ShowAllCommands();
        (void)pShowAll;
        return TRUE;
    }
    if (pMenu && pMenu->OnClickMenuItem())
        return TRUE;
    InvokeMenuCommand(pButton->m_nID);
    return TRUE;
}

void CKitPopupMenuBar::SetCommandInProgress(BOOL bInProgress)
{
    for (CKitPopupMenu* pPopup = GetPopupMenu(); pPopup; pPopup = pPopup->GetParentPopupMenu())
        pPopup->GetMenuBar()->m_bInCommand = bInProgress;
    m_bInCommand = bInProgress;
}

void CKitPopupMenuBar::InvokeMenuCommand(UINT uiCmdId)
{
    CKitPopupMenu* pPopup = GetPopupMenu();
    CWnd* pTarget = pPopup ? pPopup->GetMessageWnd() : nullptr;
    if (!pTarget)
        pTarget = GetOwner();
    if (pTarget && pTarget->GetSafeHwnd())
        pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);

    // The bar that owns the chain lets go of its highlight and the keyboard.
    CKitPopupMenu* pTop = pPopup;
    while (pTop && pTop->GetParentPopupMenu())
        pTop = pTop->GetParentPopupMenu();
    CKitToolBar* pOwnerBar = pTop ? pTop->GetParentToolBar() : nullptr;

    if (uiCmdId != 0) {
        SetCommandInProgress(TRUE);
        CKitMenuSound::PlayMenuSound(CKitMenuSound::Command);
        if (m_bTrackMode) {
            if (CKitContextMenuManager* pManager = CKitContextMenuManager::GetInstance())
                pManager->SetChosenCommand(uiCmdId);
        } else {
            KitCommandUsage().AddCmd(uiCmdId);
            CKitUserToolsManager* pTools = KitGetUserToolsManager();
            if (pPopup && pPopup->GetMessageWnd() && pPopup->GetMessageWnd()->GetSafeHwnd()) {
                pPopup->PostCommand(uiCmdId);
            } else if (pTools && pTools->FindTool(uiCmdId)) {
                if (pPopup)
                    pPopup->SendMessage(WM_CLOSE);
                pTools->InvokeTool(uiCmdId);
                SetCommandInProgress(FALSE);
                return;
            } else if (CWnd* pOwner = GetOwner(); pOwner && pOwner->GetSafeHwnd()) {
                pOwner->PostMessage(WM_COMMAND, uiCmdId, 0);
            }
        }
        SetCommandInProgress(FALSE);
    }
    if (pOwnerBar && pOwnerBar->GetSafeHwnd())
        pOwnerBar->Deactivate();
    if (pPopup && pPopup->GetSafeHwnd())
        pPopup->DestroyWindow();
}

// -- mouse -------------------------------------------------------------------------------------------

CKitPopupMenuBar* CKitPopupMenuBar::FindMenuBarAtPoint(CPoint ptScreen)
{
    for (CKitPopupMenu* pPopup = GetPopupMenu(); pPopup; pPopup = pPopup->GetParentPopupMenu()) {
        CKitPopupMenuBar* pBar = pPopup->GetMenuBar();
        if (!pBar->GetSafeHwnd())
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
            return pBar;
    }
    return nullptr;
}

BOOL CKitPopupMenuBar::ForwardMouse(UINT message, UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CKitPopupMenuBar* pBar = FindMenuBarAtPoint(ptScreen);
    if (!pBar || pBar == this)
        return FALSE;
    CPoint ptBar = ptScreen;
    pBar->ScreenToClient(&ptBar);
    pBar->SendMessage(message, nFlags, MAKELPARAM(ptBar.x, ptBar.y));
    return TRUE;
}

void CKitPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bFirstMove) {
        m_bFirstMove = FALSE;
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point)) {
        ForwardMouse(WM_MOUSEMOVE, nFlags, point);
        return;
    }
    if (IsCustomizeMode()) {
        CKitToolBar::OnMouseMove(nFlags, point);
        return;
    }
    const int iHit = HitTest(point);
    if (iHit >= 0 && iHit != m_iHighlighted)
        SetHot(iHit);
}

void CKitPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point)) {
        ForwardMouse(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    m_bFirstClick = FALSE;
    m_bButtonUpMayAct = TRUE;
    if (IsCustomizeMode()) {
        CKitToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    const int iHit = HitTest(point);
    CKitToolbarButton* pButton = GetButtonAt(iHit);
    if (!pButton)
        return;
    if (iHit != m_iHighlighted)
        SetHot(iHit);
    if (HasSubMenu(pButton) && !(pButton->m_nStyle & TBBS_DISABLED)) {
        auto* pMenu = static_cast<CKitToolbarMenuButton*>(pButton);
        KillTimer(kOpenTimer);
        if (!pMenu->GetPopupMenu())
            pMenu->OpenPopupMenu(this);
    }
}

void CKitPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point)) {
        if (!m_bFirstClick && !IsCustomizeMode())
            ForwardMouse(WM_LBUTTONUP, nFlags, point);
        return;
    }
    if (IsCustomizeMode()) {
        CKitToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    if (!m_bButtonUpMayAct)
        return;
    CKitToolbarButton* pButton = GetButtonAt(HitTest(point));
    if (!pButton || HasSubMenu(pButton))
        return;
    OnSendCommand(pButton);
}

// -- command update and tips -----------------------------------------------------------------------

CWnd* CKitPopupMenuBar::GetCommandTarget() const
{
    if (CKitPopupMenu* pPopup = GetPopupMenu())
        if (CWnd* pWnd = pPopup->GetMessageWnd())
            return pWnd;
    return CKitToolBar::GetCommandTarget();
}

void CKitPopupMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_bTrackMode)
        return;
    CWnd* pWnd = GetCommandTarget();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
    CKitToolBar::OnUpdateCmdUI(pFrame ? pFrame : pTarget, bDisableIfNoHndler && pFrame);
}

BOOL CKitPopupMenuBar::PreTranslateMessage(MSG* pMsg) { return CControlBar::PreTranslateMessage(pMsg); }

INT_PTR CKitPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int i = const_cast<CKitPopupMenuBar*>(this)->HitTest(point);
    const CKitToolbarButton* pButton = GetButtonAt(i);
    if (pButton && DYNAMIC_DOWNCAST(CKitShowAllButton, const_cast<CKitToolbarButton*>(pButton))) {
        if (pTI) {
            pTI->hwnd = m_hWnd;
            pTI->uId = 1;
            pTI->rect = pButton->Rect();
            // The text stays with the bar; the tip takes its own copy when
            // it shows it.
            const CString strTip = CKitShowAllButton::GetToolTipText();
            if (m_strShowAllTip != strTip)
                m_strShowAllTip = strTip;
            pTI->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strShowAllTip));
        }
        return 1;
    }
    if (!pButton || pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
        return -1;
    return CKitToolBar::OnToolHitTest(point, pTI);
}
