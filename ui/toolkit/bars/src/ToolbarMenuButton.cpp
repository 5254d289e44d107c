#include "kit/ToolbarMenuButton.h"

#include "kit/CommandManager.h"
#include "kit/ImageStrip.h"
#include "kit/KeyboardManager.h"
#include "kit/MenuBar.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/PopupMenuBar.h"
#include "kit/SharedResources.h"
#include "kit/TearOffIdPool.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"
#include "kit/Workspace.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CKitToolbarMenuButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitShowAllButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

CString MenuItemText(HMENU hMenu, int iPos)
{
    const int nLen = ::GetMenuString(hMenu, UINT(iPos), nullptr, 0, MF_BYPOSITION);
    if (nLen <= 0)
        return CString();
    std::vector<char> buffer(size_t(nLen) + 1);
    ::GetMenuString(hMenu, UINT(iPos), buffer.data(), nLen + 1, MF_BYPOSITION);
    return CString(buffer.data());
}

// Stored records carry a tear-off id from state version 4.71 on (and a
// record is written as the state being loaded was: without a workspace,
// in neither direction).
BOOL RecordHasTearOffId()
{
    const CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (!pWorkspace)
        return FALSE;
    const int major = pWorkspace->GetDataVersionMajor();
    const int minor = pWorkspace->GetDataVersionMinor();
    return major == -1 || major >= 5 || (major == 4 && minor >= 71);
}

int ArrowSpace(const CKitToolbarMenuButton* pButton, BOOL bHorz)
{
    if (!pButton->m_bDrawDownArrow && !pButton->m_bMenuMode)
        return 0;
    const CSize glyph = CKitMenuGlyphs::GetSize();
    return (bHorz ? glyph.cx : glyph.cy) * (CKitToolBar::IsLargeIcons() ? 2 : 1) - 1;
}

} // namespace

CKitToolbarMenuButton::CKitToolbarMenuButton() = default;

CKitToolbarMenuButton::CKitToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserButton)
{
    m_bUserButton = bUserButton;
    m_nID = uiID;
    SetImage(iImage);
    m_strText = lpszText ? lpszText : "";
    CreateFromMenu(hMenu);
}

CKitToolbarMenuButton::~CKitToolbarMenuButton()
{
    if (m_pPopupMenu) {
        m_pPopupMenu->SetParentButton(nullptr);
        m_pPopupMenu = nullptr;
    }
    ClearItems();
    if (m_uiTearOffBarID != 0)
        if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool())
            pPool->SetInUse(m_uiTearOffBarID, FALSE);
}

void CKitToolbarMenuButton::ClearItems()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

// -- the stored record -----------------------------------------------------------------

void CKitToolbarMenuButton::Serialize(CArchive& ar)
{
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (RecordHasTearOffId())
            ar << DWORD(m_uiTearOffBarID);
        m_listCommands.Serialize(ar);
        return;
    }
    DWORD dwTearOff = 0;
    if (RecordHasTearOffId())
        ar >> dwTearOff;
    CObList loaded;
    try {
        loaded.Serialize(ar);
    } catch (CException*) {
        while (!loaded.IsEmpty())
            delete loaded.RemoveHead();
        throw;
    }
    for (POSITION pos = loaded.GetHeadPosition(); pos;) {
        const CObject* pObject = loaded.GetNext(pos);
        if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarMenuButton))) {
            while (!loaded.IsEmpty())
                delete loaded.RemoveHead();
            AfxThrowArchiveException(CArchiveException::badClass);
        }
    }
    ClearItems();
    m_listCommands.AddTail(&loaded);
    SetTearOffId(UINT(dwTearOff));
}

void CKitToolbarMenuButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, const_cast<CKitToolbarButton*>(&s));
    if (!pSrc)
        return;
    m_bDefault = pSrc->m_bDefault;
    m_bMenuOnly = pSrc->m_bMenuOnly;
    m_bIsRadio = pSrc->m_bIsRadio;
    SetTearOffId(pSrc->m_uiTearOffBarID);
    ClearItems();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CKitToolbarMenuButton*>(pSrc->m_listCommands.GetNext(pos));
        auto* pCopy = static_cast<CKitToolbarMenuButton*>(pItem->GetRuntimeClass()->CreateObject());
        if (!pCopy)
            continue;
        pCopy->CopyFrom(*pItem);
        m_listCommands.AddTail(pCopy);
    }
}

BOOL CKitToolbarMenuButton::CompareWith(const CKitToolbarButton& other) const
{
    if (m_nID != other.m_nID)
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, const_cast<CKitToolbarButton*>(&other));
    if (!pOther || pOther->m_listCommands.GetCount() != m_listCommands.GetCount())
        return FALSE;
    POSITION a = m_listCommands.GetHeadPosition();
    POSITION b = pOther->m_listCommands.GetHeadPosition();
    while (a && b) {
        const auto* pA = static_cast<const CKitToolbarButton*>(m_listCommands.GetNext(a));
        const auto* pB = static_cast<const CKitToolbarButton*>(pOther->m_listCommands.GetNext(b));
        if (!pA->CompareWith(*pB))
            return FALSE;
    }
    return TRUE;
}

void CKitToolbarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    if (m_pWndParent && m_pWndParent->GetSafeHwnd())
        m_pWndParent->InvalidateRect(GetImageRect());
}

void CKitToolbarMenuButton::SetTearOffId(UINT uiBarID)
{
    if (uiBarID != m_uiTearOffBarID) {
        if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool()) {
            if (m_uiTearOffBarID != 0)
                pPool->SetInUse(m_uiTearOffBarID, FALSE);
            if (uiBarID != 0)
                pPool->SetInUse(uiBarID, TRUE);
        }
    }
    m_uiTearOffBarID = uiBarID;
}

// -- HMENU both ways --------------------------------------------------------------------

void CKitToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    ClearItems();
    if (!hMenu || !::IsMenu(hMenu))
        return;
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        auto* pItem = new CKitToolbarMenuButton;
        pItem->m_nID = ::GetMenuItemID(hMenu, i);
        pItem->m_strText = MenuItemText(hMenu, i);
        const UINT uiState = ::GetMenuState(hMenu, UINT(i), MF_BYPOSITION);
        if (pItem->m_nID == UINT(-1)) {
            if (KitGetTearOffIdPool())
                pItem->SetTearOffId(CKitTearOffIdPool::Parse(pItem->m_strText));
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
                pItem->CreateFromMenu(hSub);
        } else if (pItem->m_nID == 0 && (uiState & MF_SEPARATOR)) {
            pItem->m_nStyle |= TBBS_SEPARATOR;
        } else if (pItem->m_nID == uiDefault && uiDefault != UINT(-1)) {
            pItem->m_bDefault = TRUE;
        }
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= TBBS_BREAK;
        m_listCommands.AddTail(pItem);
    }
}

HMENU CKitToolbarMenuButton::CreateMenu() const
{
    if (m_listCommands.IsEmpty() && m_nID != UINT(-1) && m_nID != 0 && !m_bMenuOnly)
        return nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return nullptr;
    UINT uiDefault = 0;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos;) {
        const auto* pItem = static_cast<const CKitToolbarMenuButton*>(m_listCommands.GetNext(pos));
        UINT uiFlags = (pItem->m_nStyle & TBBS_BREAK) ? MF_MENUBREAK : 0;
        if (pItem->IsTearOffMenu())
            uiFlags |= MF_MENUBARBREAK;
        BOOL bOk = TRUE;
        if (pItem->m_nID == 0 || pItem->IsSeparator()) {
            bOk = ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        } else if (pItem->m_nID == UINT(-1)) {
            HMENU hSub = pItem->CreateMenu();
            if (!hSub) {
                ::DestroyMenu(hMenu);
                return nullptr;
            }
            CString strText = pItem->m_strText;
            if (pItem->IsTearOffMenu() && KitGetTearOffIdPool())
                CKitTearOffIdPool::Build(pItem->m_uiTearOffBarID, strText);
            bOk = ::AppendMenu(hMenu, uiFlags | MF_POPUP | MF_STRING, UINT_PTR(hSub), strText);
            if (!bOk)
                ::DestroyMenu(hSub);
        } else {
            bOk = ::AppendMenu(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
            if (pItem->m_bDefault)
                uiDefault = pItem->m_nID;
        }
        if (!bOk) {
            ::DestroyMenu(hMenu);
            return nullptr;
        }
    }
    if (uiDefault != 0)
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

CKitPopupMenu* CKitToolbarMenuButton::CreatePopupMenu() { return new CKitPopupMenu; }

// -- the popup ---------------------------------------------------------------------------

BOOL CKitToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (m_pPopupMenu)
        return FALSE;
    if (!pWnd)
        pWnd = m_pWndParent;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;

    CPoint point;
    CRect rectParent = Rect();
    pWnd->ClientToScreen(rectParent);
    auto* pPopupBar = DYNAMIC_DOWNCAST(CKitPopupMenuBar, pWnd);
    auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, pWnd);
    CKitPopupMenu* pParentPopup = pPopupBar ? pPopupBar->GetPopupMenu() : nullptr;
    if (pPopupBar && pParentPopup && pParentPopup->GetSafeHwnd()) {
        CRect rectPopup;
        pParentPopup->GetWindowRect(rectPopup);
        const BOOL bRtl = (pParentPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        point = CPoint(bRtl ? rectPopup.left - 1 : rectPopup.right - pParentPopup->GetShadowDepth() + 1,
                       rectParent.top - 2);
        m_nDropDirection = bRtl ? 4 : 3;
    } else if (pMenuBar && !pMenuBar->IsHorizontal() && !pMenuBar->IsFloating()) {
        point = CPoint(rectParent.right + 1, rectParent.top);
        m_nDropDirection = 3;
    } else {
        point = CPoint(rectParent.left, rectParent.bottom - 1);
        m_nDropDirection = 1;
    }

    HMENU hMenu = CreateMenu();
    if (!hMenu && !OnBeforeDropDown())
        return FALSE;
    CKitPopupMenu* pPopup = CreatePopupMenu();
    if (!pPopup) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    if (pPopup->GetMenuItemCount() > 0 && hMenu) {
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }
    m_pPopupMenu = pPopup;
    pPopup->SetParentButton(this);
    if (pParentPopup && pParentPopup->GetMessageWnd())
        pPopup->SetMessageWnd(pParentPopup->GetMessageWnd());
    if (!pPopup->Create(pWnd, point.x, point.y, hMenu, FALSE, FALSE)) {
        m_pPopupMenu = nullptr;
        delete pPopup;
        return FALSE;
    }
    return TRUE;
}

void CKitToolbarMenuButton::OnPopupDestroyed()
{
    m_pPopupMenu = nullptr;
    m_bClosingDelayed = FALSE;
    m_nStyle &= ~TBBS_PRESSED;
    if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
        CRect rect = Rect();
        rect.InflateRect(4, 4);
        m_pWndParent->InvalidateRect(rect);
    }
}

BOOL CKitToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    const BOOL bRealCommand = m_nID != 0 && m_nID != UINT(-1);
    if (m_bDrawDownArrow && !bDelay && !m_bMenuMode && bRealCommand) {
        CPoint pt;
        ::GetCursorPos(&pt);
        pWnd->ScreenToClient(&pt);
        CRect rectArrow = Rect();
        const CSize glyph = CKitMenuGlyphs::GetSize();
        int nArrow = (m_bHorz ? glyph.cx : glyph.cy) * (CKitToolBar::IsLargeIcons() ? 2 : 1) + 2;
        if (m_bExtraSize)
            nArrow += m_bHorz ? CKitVisualManager::GetActiveManager()->GetButtonExtraBorder().cx
                              : CKitVisualManager::GetActiveManager()->GetButtonExtraBorder().cy;
        if (m_bHorz)
            rectArrow.left = rectArrow.right - nArrow;
        else
            rectArrow.top = rectArrow.bottom - nArrow;
        if (!rectArrow.PtInRect(pt))
            return FALSE;
        m_bClickedOnMenu = TRUE;
    }
    if (bRealCommand && !m_bDrawDownArrow && m_listCommands.IsEmpty() && !m_bMenuOnly)
        return FALSE;

    auto* pPopupBar = DYNAMIC_DOWNCAST(CKitPopupMenuBar, pWnd);
    if (m_pPopupMenu) {
        CloseChainBelow();
    } else if (pPopupBar && bDelay && !CKitToolBar::IsCustomizeMode()) {
        pPopupBar->StartPopupTimer(this);
    } else {
        if (auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pWnd)) {
            if (CKitToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu(); pOpen && pOpen != this)
                pOpen->OnCancelMode();
        }
        if (!OpenPopupMenu(pWnd))
            return FALSE;
    }
    // On the menu bar the title is hot (which also starts or stops the
    // wait for showing the whole menu).
    if (auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, pWnd)) {
        POSITION pos = pMenuBar->GetAllButtons().Find(this);
        int i = 0;
        for (POSITION p = pMenuBar->GetAllButtons().GetHeadPosition(); pos && p != pos; pMenuBar->GetAllButtons().GetNext(p))
            ++i;
        if (pos)
            pMenuBar->SetHot(i);
    }
    if (pWnd && pWnd->GetSafeHwnd()) {
        CRect rect = Rect();
        rect.InflateRect(4, 4);
        pWnd->InvalidateRect(rect);
    }
    return TRUE;
}

void CKitToolbarMenuButton::CloseChainBelow()
{
    if (m_pPopupMenu && m_pPopupMenu->GetSafeHwnd() && !m_pPopupMenu->IsCommandInProgress()) {
        m_pPopupMenu->SetAutoDestroyParent(FALSE);
        m_pPopupMenu->SendMessage(WM_CLOSE);
    }
}

void CKitToolbarMenuButton::CloseChain()
{
    // The topmost popup above the button's bar closes with all its children.
    CKitPopupMenu* pTop = nullptr;
    for (CWnd* pBar = m_pWndParent; pBar;) {
        auto* pPopup = DYNAMIC_DOWNCAST(CKitPopupMenu, pBar->GetParent());
        if (!pPopup)
            break;
        pTop = pPopup;
        CKitToolbarMenuButton* pParentButton = pPopup->GetParentButton();
        pBar = pParentButton ? pParentButton->m_pWndParent : nullptr;
    }
    if (pTop && pTop->GetSafeHwnd())
        pTop->SendMessage(WM_CLOSE);
}

void CKitToolbarMenuButton::OnCancelMode()
{
    if (m_pPopupMenu && m_pPopupMenu->GetSafeHwnd() && !m_pPopupMenu->IsCommandInProgress()) {
        CKitPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            pBar->GetButtonAt(i)->OnCancelMode();
        CKitPopupMenu* pPopup = m_pPopupMenu;
        pPopup->SetAutoDestroyParent(FALSE);
        pPopup->SendMessage(WM_CLOSE);
        m_pPopupMenu = nullptr;
    }
    if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
        CRect rect = Rect();
        rect.InflateRect(4, 4);
        m_pWndParent->InvalidateRect(rect);
        m_pWndParent->UpdateWindow();
    }
    m_bClosingDelayed = FALSE;
}

void CKitToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarButton::OnChangeParentWnd(pWndParent);
    if (DYNAMIC_DOWNCAST(CKitPopupMenuBar, pWndParent)) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = !(m_nID != UINT(-1) && m_listCommands.IsEmpty());
    } else if (DYNAMIC_DOWNCAST(CKitMenuBar, pWndParent)) {
        m_bMenuMode = FALSE;
        m_bDrawDownArrow = m_nID != 0 && m_nID != UINT(-1) && !m_listCommands.IsEmpty();
        m_bText = TRUE;
        m_bImage = FALSE;
    } else {
        m_bMenuMode = FALSE;
        if (m_nID == 0 || !m_listCommands.IsEmpty())
            m_bDrawDownArrow = TRUE;
    }
}

int CKitToolbarMenuButton::GetDropDirection() const
{
    if (!m_pPopupMenu)
        return 0;
    switch (m_pPopupMenu->GetOwnerSide()) {
    case CKitPopupMenu::SideAbove: return 2;
    case CKitPopupMenu::SideBesideRtl: return m_bMenuMode ? 3 : 4;
    case CKitPopupMenu::SideBeside: return 4;
    default: return m_nDropDirection ? m_nDropDirection : (m_bMenuMode ? 3 : 1);
    }
}

BOOL CKitToolbarMenuButton::IsMenuVisible() const
{
    return m_pPopupMenu && m_pPopupMenu->GetSafeHwnd() && m_pPopupMenu->IsWindowVisible();
}

// -- size and drawing ---------------------------------------------------------------------

void CKitToolbarMenuButton::SplitText(const CString& strText, CString& strLabel, CString& strAccel)
{
    const int iTab = strText.Find('\t');
    if (iTab < 0) {
        strLabel = strText;
        strAccel.Empty();
        return;
    }
    strLabel = strText.Left(iTab);
    strAccel = strText.Mid(iTab + 1);
}

CString CKitToolbarMenuButton::GetMenuItemText() const
{
    CString strLabel, strAccel;
    SplitText(m_strText, strLabel, strAccel);
    if (!m_bMenuMode || m_nID == 0 || m_nID == UINT(-1))
        return m_strText;
    if (m_nID >= 0xF000 && m_nID <= 0xF1EF)
        return m_strText;
    CKitKeyboardManager* pKeys = KitGetKeyboardManager();
    if (!pKeys)
        return m_strText;
    // The accelerator the command has now, not the one the menu was made with.
    CFrameWnd* pFrame = nullptr;
    if (m_pWndParent && m_pWndParent->GetSafeHwnd())
        if (auto* pPopup = DYNAMIC_DOWNCAST(CKitPopupMenu, m_pWndParent->GetParent()))
            pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pPopup->GetMessageWnd());
    if (!pFrame)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    CString strKey;
    if (pFrame && (pKeys->FindDefaultAccelerator(m_nID, strKey, pFrame, TRUE) ||
                   (pFrame->GetActiveFrame() != pFrame &&
                    pKeys->FindDefaultAccelerator(m_nID, strKey, pFrame->GetActiveFrame(), FALSE))))
        return strLabel + "\t" + strKey;
    return strLabel;
}

SIZE CKitToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorz = bHorz;
    const int nArrow = ArrowSpace(this, bHorz);
    if (!m_bMenuMode) {
        CSize size = CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
        const int nMargin = 2 * CKitVisualManager::GetActiveManager()->GetMenuImageMargin();
        if (bHorz)
            size.cx += nArrow + nMargin;
        else
            size.cy += nArrow + nMargin;
        return size;
    }
    if (IsSeparator())
        return CSize(sizeDefault.cx, 8);
    CString strLabel, strAccel;
    SplitText(GetMenuItemText(), strLabel, strAccel);
    const CSize sizeLabel = pDC->GetTextExtent(strLabel);
    const CSize sizeAccel = strAccel.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strAccel);
    const CSize image = m_pParentBar ? m_pParentBar->GetMenuImageSize() : CKitToolBar::GetDefaultMenuImageSize();
    const int nMargin = CKitVisualManager::GetActiveManager()->GetMenuImageMargin();
    int cx = image.cx + 2 * nMargin + 6 + sizeLabel.cx + 8 + nArrow + 8;
    if (!strAccel.IsEmpty())
        cx += sizeAccel.cx + 10;
    int cy = std::max(int(sizeDefault.cy), int(std::max(sizeLabel.cy, LONG(image.cy + 4))));
    if (m_pParentBar)
        cy = m_pParentBar->GetRowHeight();
    return CSize(cx, cy);
}

CRect CKitToolbarMenuButton::GetImageRect() const
{
    CRect rect = Rect();
    const int nMargin = CKitVisualManager::GetActiveManager()->GetMenuImageMargin();
    const CSize image = m_pParentBar ? m_pParentBar->GetMenuImageSize() : CKitToolBar::GetDefaultMenuImageSize();
    rect.left += nMargin;
    rect.right = rect.left + image.cx + nMargin;
    return rect;
}

void CKitToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight);
        return;
    }
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const UINT nStyleSaved = m_nStyle;
    const BOOL bRealCommand = m_nID != 0 && m_nID != UINT(-1);
    if (!pLook->m_bMenuFlatLook) {
        if (bRealCommand && !m_bMenuOnly && m_bClickedOnMenu)
            m_nStyle &= ~TBBS_PRESSED;
        else if (m_pPopupMenu)
            m_nStyle |= TBBS_PRESSED;
    } else {
        m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
    }
    CRect rectFace = rect;
    const int nArrow = m_bDrawDownArrow ? ArrowSpace(this, bHorz) + 1 : 0;
    if (bHorz)
        rectFace.right -= nArrow;
    else
        rectFace.bottom -= nArrow;
    CKitToolbarButton::OnDraw(pDC, rectFace, pImages, bHorz, bCustomizeMode, bHighlight || m_pPopupMenu,
                              bDrawBorder, bGrayDisabledButtons);
    if (m_bDrawDownArrow) {
        CRect rectArrow = rect;
        if (bHorz)
            rectArrow.left = rectFace.right;
        else
            rectArrow.top = rectFace.bottom;
        const CSize glyph = CKitMenuGlyphs::GetSize();
        CPoint pt(rectArrow.left + (rectArrow.Width() - glyph.cx) / 2, rectArrow.top + (rectArrow.Height() - glyph.cy) / 2);
        if ((m_nStyle & TBBS_PRESSED) || m_pPopupMenu)
            pt.Offset(1, 1);
        CKitMenuGlyphs::Draw(pDC, (m_nStyle & TBBS_DISABLED) ? CKitMenuGlyphs::DownGrey : CKitMenuGlyphs::DownBlack,
                             pt);
        if (bRealCommand && (bHighlight || (m_nStyle & TBBS_PRESSED) || m_pPopupMenu))
            pLook->PaintDropDownSeparator(pDC, this, rectArrow, (m_nStyle & TBBS_PRESSED) != 0, bHorz);
    }
    m_nStyle = nStyleSaved;
}

void CKitToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bCustomizeMode,
                                         BOOL bHighlight)
{
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    auto* pPopupBar = DYNAMIC_DOWNCAST(CKitPopupMenuBar, m_pParentBar);
    if (pPopupBar && pPopupBar->IsRarelyUsed(this) && !bHighlight)
        pLook->OnHighlightRarelyUsedMenuItems(pDC, rect);

    const BOOL bOpen = m_pPopupMenu != nullptr && !m_bClosingDelayed;
    COLORREF clrText = bDisabled ? kitShared.colorGrayText : kitShared.colorText;
    if (bHighlight || bOpen)
        clrText = pLook->FillSelection(pDC, this, rect);

    // The image column: the command's image, else the check mark.
    const CRect rectImage = GetImageRect();
    BOOL bImageDrawn = FALSE;
    CKitCommandManager* pCommands = KitGetCommandManager();
    const BOOL bNoImage = pCommands && pCommands->IsCommandWithoutImage(m_nID);
    int iImage = m_bUserButton ? m_iUserImage : (pCommands ? pCommands->GetCmdImage(m_nID, FALSE) : -1);
    if (iImage < 0 && !m_bUserButton)
        iImage = CKitToolBar::GetDefaultImage(m_nID);
    if (pImages && iImage >= 0 && !bNoImage && m_nID != 0 && m_nID != UINT(-1)) {
        const CSize sizeImage = pImages->GetImageSize();
        const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
        const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
        if (m_nStyle & TBBS_CHECKED)
            pDC->Draw3dRect(CRect(x - 2, y - 2, x + sizeImage.cx + 2, y + sizeImage.cy + 2), kitShared.colorShadow,
                            kitShared.colorHighlight);
        pImages->Draw(pDC, x, y, iImage, bHighlight, bDisabled);
        bImageDrawn = TRUE;
    }
    if (!bImageDrawn && (m_nStyle & TBBS_CHECKED)) {
        const int nGlyph = m_bIsRadio ? (bDisabled ? CKitMenuGlyphs::BulletGrey : CKitMenuGlyphs::BulletBlack)
                                      : (bDisabled ? CKitMenuGlyphs::CheckGrey : CKitMenuGlyphs::CheckBlack);
        const CSize glyph = CKitMenuGlyphs::GetSize();
        CKitMenuGlyphs::Draw(pDC, nGlyph,
                             CPoint(rectImage.left + (rectImage.Width() - glyph.cx) / 2,
                                    rect.top + (rect.Height() - glyph.cy) / 2));
    }

    // The label after the image column, the accelerator right-aligned.
    CString strLabel, strAccel;
    SplitText(GetMenuItemText(), strLabel, strAccel);
    const int nArrow = ArrowSpace(this, TRUE) + 8;
    CRect rectText = rect;
    rectText.left = rectImage.right + 6;
    rectText.right -= nArrow;
    CFont* pOldFont = m_bDefault ? pDC->SelectObject(&kitShared.fontMenuBold()) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (!strAccel.IsEmpty()) {
        const CSize sizeAccel = pDC->GetTextExtent(strAccel);
        CRect rectAccel = rectText;
        rectAccel.left = rectText.right - sizeAccel.cx;
        pDC->DrawText(strAccel, rectAccel, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        rectText.right = rectAccel.left - 10;
    }
    CString strShown = strLabel;
    if (pDC->GetTextExtent(GetDisplayTextOf(strShown)).cx > rectText.Width()) {
        while (!strShown.IsEmpty() && pDC->GetTextExtent(GetDisplayTextOf(strShown) + "...").cx > rectText.Width())
            strShown = strShown.Left(strShown.GetLength() - 1);
        strShown += "...";
    }
    pDC->DrawText(strShown, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (m_nID == UINT(-1) || (m_bDrawDownArrow && !m_listCommands.IsEmpty())) {
        const CSize glyph = CKitMenuGlyphs::GetSize();
        const BOOL bRtl = m_pParentBar && m_pParentBar->GetSafeHwnd() && (m_pParentBar->GetExStyle() & WS_EX_LAYOUTRTL);
        const int nGlyph = bRtl ? CKitMenuGlyphs::LeftBlack
                                : (bDisabled ? CKitMenuGlyphs::RightGrey
                                             : ((bHighlight || bOpen) && clrText == RGB(255, 255, 255)
                                                    ? CKitMenuGlyphs::RightWhite
                                                    : CKitMenuGlyphs::RightBlack));
        CKitMenuGlyphs::Draw(pDC, nGlyph, CPoint(rect.right - glyph.cx - 6, rect.top + (rect.Height() - glyph.cy) / 2));
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

CString CKitToolbarMenuButton::GetDisplayTextOf(const CString& str)
{
    CString out;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] == '&' && i + 1 < str.GetLength()) {
            ++i;
            out += str[i];
        } else if (str[i] != '&') {
            out += str[i];
        }
    }
    return out;
}

// -- the show-all item ---------------------------------------------------------------------

SIZE CKitShowAllButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    return CSize(50, CKitMenuGlyphs::GetSize().cy + 6);
}

void CKitShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip*, BOOL, BOOL, BOOL bHighlight, BOOL, BOOL)
{
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const int state = bHighlight ? CKitVisualManager::ButtonsIsHighlighted : CKitVisualManager::ButtonsIsRegular;
    pLook->OnFillButtonInterior(pDC, this, rect, state);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    CKitMenuGlyphs::Draw(pDC, CKitMenuGlyphs::DoubleDownBlack,
                         CPoint(rect.left + (rect.Width() - glyph.cx) / 2, rect.top + (rect.Height() - glyph.cy) / 2));
    if (bHighlight || (m_nStyle & TBBS_PRESSED))
        pLook->OnDrawButtonBorder(pDC, this, rect, bHighlight ? CKitVisualManager::ButtonsIsHighlighted
                                                             : CKitVisualManager::ButtonsIsPressed);
}

BOOL CKitShowAllButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    auto* pBar = DYNAMIC_DOWNCAST(CKitPopupMenuBar, pWnd);
    if (!pBar)
        return FALSE;
    if (!bDelay) {
        if (CKitPopupMenu* pPopup = pBar->GetPopupMenu())
            pPopup->ShowAllCommands();
    } else if (CKitToolBar::s_bShowAllMenusAfterDelay) {
        pBar->StartPopupTimer(this, 2);
    }
    return TRUE;
}

BOOL CKitShowAllButton::OpenPopupMenu(CWnd* pWnd)
{
    return OnClick(pWnd ? pWnd : m_pWndParent, FALSE);
}

CString CKitShowAllButton::GetToolTipText()
{
    CString strFormat;
    if (!strFormat.LoadString(16025))
        strFormat = "Expand (%s)";
    CString str;
    str.Format(strFormat, "Ctrl+Down Arrow");
    return str;
}
