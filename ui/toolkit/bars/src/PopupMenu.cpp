#include "kit/PopupMenu.h"

#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/Dialog.h"
#include "kit/EffectsPainter.h"
#include "kit/FrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/MenuGlyphs.h"
#include "kit/MenuPage.h"
#include "kit/MenuSound.h"
#include "kit/MenuStateCache.h"
#include "kit/MiniDockFrameWnd.h"
#include "kit/PopupPlacement.h"
#include "kit/PropertyPage.h"
#include "kit/SharedResources.h"
#include "kit/TearOffIdPool.h"
#include "kit/UserTools.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

IMPLEMENT_DYNCREATE(CKitPopupMenu, CMiniFrameWnd)

namespace {

constexpr int kTearOffBarHeight = 10;
constexpr UINT kRecentFileFirst = 57616;  // the first recent-file command
constexpr UINT kStringTearOffTip = 16028;

CString LoadText(UINT nID, LPCTSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID))
        str = lpszDefault;
    return str;
}

// The dialog helper of a toolkit dialog or property page, else null.
CKitDialogHelper* DialogHelperOf(CWnd* pWnd)
{
    if (auto* pDlg = DYNAMIC_DOWNCAST(CKitDialog, pWnd))
        return &pDlg->Helper();
    if (auto* pPage = DYNAMIC_DOWNCAST(CKitPropertyPage, pWnd))
        return &pPage->Helper();
    return nullptr;
}

} // namespace

CKitPopupMenu* CKitPopupMenu::s_pActivePopupMenu = nullptr;
CFrameWnd* CKitPopupMenu::s_pTopFrame = nullptr;
BOOL CKitPopupMenu::s_bAllowShadowsOutside = FALSE;

BEGIN_MESSAGE_MAP(CKitPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ACTIVATEAPP()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CKitPopupMenu::CKitPopupMenu()
{
    m_bAnimationIsDone = CKitToolBar::s_nMenuAnimation == NoAnimation;
}

CKitPopupMenu::CKitPopupMenu(CKitMenuPage* pMenuPage, LPCTSTR lpszTitle) : CKitPopupMenu()
{
    m_pMenuPage = pMenuPage;
    m_strCaption = lpszTitle ? lpszTitle : "";
}

CKitPopupMenu::~CKitPopupMenu()
{
    if (s_pActivePopupMenu == this)
        s_pActivePopupMenu = nullptr;
    if (m_pParentBtn && m_pParentBtn->m_pPopupMenu == this)
        m_pParentBtn->m_pPopupMenu = nullptr;
    if (m_bDestroyMenu && m_hMenu && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
}

// -- the chain -------------------------------------------------------------------------------

CKitPopupMenu* CKitPopupMenu::GetParentPopupMenu() const
{
    if (!m_pParentBtn || !m_pParentBtn->m_pWndParent || !m_pParentBtn->m_pWndParent->GetSafeHwnd())
        return nullptr;
    return DYNAMIC_DOWNCAST(CKitPopupMenu, m_pParentBtn->m_pWndParent->GetParent());
}

CKitToolBar* CKitPopupMenu::GetParentToolBar() const
{
    if (!m_pParentBtn)
        return nullptr;
    return DYNAMIC_DOWNCAST(CKitToolBar, m_pParentBtn->m_pWndParent);
}

CFrameWnd* CKitPopupMenu::GetTopLevelFrame() const
{
    if (s_pTopFrame)
        return s_pTopFrame;
    CWnd* pOwner = m_pWndOwner;
    for (CKitPopupMenu* pParent = GetParentPopupMenu(); pParent; pParent = pParent->GetParentPopupMenu())
        pOwner = pParent->m_pWndOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pOwner); pFrame && !DYNAMIC_DOWNCAST(CKitPopupMenu, pOwner))
        return pFrame->GetTopLevelFrame() ? pFrame->GetTopLevelFrame() : pFrame;
    if (CFrameWnd* pFrame = pOwner->GetTopLevelFrame())
        return pFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

BOOL CKitPopupMenu::PostCommand(UINT uiCommandID)
{
    if (!m_pMessageWnd || !m_pMessageWnd->GetSafeHwnd())
        return FALSE;
    return m_pMessageWnd->PostMessage(WM_COMMAND, uiCommandID, 0);
}

void CKitPopupMenu::CloseSubMenus()
{
    for (int i = 0; i < m_wndMenuBar.GetButtonCount(); ++i)
        m_wndMenuBar.GetButtonAt(i)->OnCancelMode();
}

BOOL CKitPopupMenu::ActivateThroughFrame(CFrameWnd* pTopFrame, CKitPopupMenu* pPopup)
{
    if (pPopup && !pTopFrame)
        pTopFrame = pPopup->GetTopLevelFrame();
    if (!pTopFrame)
        pTopFrame = s_pTopFrame ? s_pTopFrame : DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pPopup)
        if (CKitDialogHelper* pHelper = DialogHelperOf(pPopup->m_pMessageWnd))
            pHelper->SetActiveMenu(pPopup);
    if (CKitFrameHelper* pHelper = KitGetFrameHelper(pTopFrame)) {
        if (!pHelper->OnShowPopupMenu(pPopup)) {
            if (pPopup && !pPopup->m_bClosing)
                pPopup->CloseMenu(FALSE);
            return FALSE;
        }
    }
    if (!pPopup)
        return TRUE;
    CKitPopupMenuBar* pBar = pPopup->GetMenuBar();
    if (pPopup->m_pParentBtn && !pBar->AreAllCommandsShown()) {
        const int nCount = pBar->GetButtonCount();
        if (nCount == 0 || !DYNAMIC_DOWNCAST(CKitShowAllButton, pBar->GetButtonAt(nCount - 1)))
            pBar->InsertButton(new CKitShowAllButton);
    }
    s_pActivePopupMenu = pPopup;
    return TRUE;
}

// -- creation ----------------------------------------------------------------------------------

BOOL CKitPopupMenu::Create(CWnd* pWndOwner, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    if (!pWndOwner || !pWndOwner->GetSafeHwnd())
        return FALSE;
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Popup);
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1));

    m_pWndOwner = pWndOwner;
    m_hMenu = hMenu;
    if (x == -1 && y == -1) {
        CRect rectClient;
        pWndOwner->GetClientRect(rectClient);
        CPoint pt(rectClient.left + 5, rectClient.top + 5);
        pWndOwner->ClientToScreen(&pt);
        x = pt.x;
        y = pt.y;
    }
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    // Fade needs more than 256 colours; without them it is off for good.
    if (CKitToolBar::s_nMenuAnimation == Fade && kitShared.bitsPerPixel <= 8)
        CKitToolBar::s_nMenuAnimation = NoAnimation;
    m_bAnimating = CKitToolBar::s_nMenuAnimation != NoAnimation && !CKitToolBar::IsCustomizeMode();
    m_bAnimationIsDone = !m_bAnimating;
    m_iShadowSize = (CKitToolBar::IsMenuShadows() && !CKitToolBar::IsCustomizeMode() && kitShared.bitsPerPixel > 8)
                        ? CKitVisualManager::GetActiveManager()->GetMenuShadowDepth()
                        : 0;
    m_iScrollBtnHeight = CKitMenuGlyphs::GetSize().cy + 4;

    CKitPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup) {
        m_bTrackMode = pParentPopup->m_bTrackMode;
        if (m_iMaxWidth < 0)
            m_iMaxWidth = pParentPopup->m_iMaxWidth;
    }
    if (bOwnMessage)
        m_pMessageWnd = pWndOwner;
    else if (pParentPopup)
        m_pMessageWnd = pParentPopup->m_pMessageWnd;

    DWORD dwStyle = WS_POPUP | WS_CLIPCHILDREN;
    if (m_pMenuPage)
        dwStyle |= WS_CAPTION | WS_SYSMENU;
    CWnd* pParent = pWndOwner->GetOwner();
    if (!pParent)
        pParent = pWndOwner->GetParent();
    if (!pParent)
        pParent = pWndOwner;
    m_bLocked = bLocked;
    const DWORD dwExStyle = pWndOwner->GetExStyle() & WS_EX_LAYOUTRTL;
    // A window that fails to come up must not delete this object: the
    // caller owns it until Create succeeds.
    const BOOL bAutoDestroy = m_bAutoDestroy;
    m_bAutoDestroy = FALSE;
    const BOOL bCreated = CMiniFrameWnd::CreateEx(dwExStyle, strClass, m_strCaption, dwStyle, CRect(x, y, x, y),
                                                  pParent, 0);
    m_bAutoDestroy = bAutoDestroy;
    if (!bCreated) {
        return FALSE;
    }
    if (!GetSafeHwnd())
        return FALSE;
    if (m_bRightAlign) {
        m_ptLocationInitial.x -= m_FinalSize.cx - 1;
        RecalcLayout();
    }

    if (m_bAnimating) {
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        switch (CKitToolBar::s_nMenuAnimation) {
        case Unfold:
            m_AnimSize = CSize(m_wndMenuBar.GetColumnWidth(), m_wndMenuBar.GetRowHeight());
            break;
        case Slide: m_AnimSize.cy = m_wndMenuBar.GetRowHeight(); break;
        default: break;
        }
        if (m_wndMenuBar.GetSafeHwnd() && m_wndMenuBar.IsWindowVisible())
            m_wndMenuBar.ShowWindow(SW_HIDE);
        CaptureBackground();
        SetTimer(kAnimationTimer, kAnimationPeriod, nullptr);
        m_dwLastAnimTick = ::GetTickCount();
    } else {
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    }
    FitShadow();
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CKitToolBar::IsCustomizeMode())
        m_wndMenuBar.RedrawWindow();
    return TRUE;
}

int CKitPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_pWndOwner)
        return 0;  // made without Create: no menu to show
    DWORD dwBarStyle = WS_CHILD | CBRS_ALIGN_TOP;
    if (!m_bAnimating || CKitToolBar::IsCustomizeMode())
        dwBarStyle |= WS_VISIBLE;
    m_wndMenuBar.SetTracked(m_bTrackMode);
    if (!m_wndMenuBar.Create(this, dwBarStyle, 1))
        return -1;
    m_wndMenuBar.SetOwner(m_pWndOwner ? m_pWndOwner->GetTopLevelParent() : GetParent());
    m_wndMenuBar.SetMaxWidth(m_iMaxWidth);
    m_wndMenuBar.m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
    FillBar();

    // Enable and check the items through the bar's target.
    CWnd* pTarget = m_pMessageWnd ? m_pMessageWnd : m_wndMenuBar.GetCommandTarget();
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget))
        m_wndMenuBar.CKitToolBar::OnUpdateCmdUI(pFrame, FALSE);
    else if (CFrameWnd* pParentFrame = GetTopLevelFrame())
        m_wndMenuBar.CKitToolBar::OnUpdateCmdUI(pParentFrame, FALSE);

    if (!ActivateThroughFrame(GetTopLevelFrame(), this))
        return 0;  // closed by the refusal
    RecalcLayout();
    return 0;
}

void CKitPopupMenu::FillBar()
{
    if (m_hMenu) {
        if (m_pParentBtn) {
            m_wndMenuBar.BuildFromMenu(m_hMenu, FALSE);
        } else if (!g_menuHash.LoadMenuBar(m_hMenu, &m_wndMenuBar)) {
            m_wndMenuBar.BuildFromMenu(m_hMenu, TRUE);
        }
    }
    InsertRecentFiles();
}

void CKitPopupMenu::InsertRecentFiles()
{
    if (CKitToolBar::IsCustomizeMode())
        return;
    const int iItem = m_wndMenuBar.CommandToIndex(kRecentFileFirst);
    if (iItem < 0)
        return;
    CKitToolbarButton* pItem = m_wndMenuBar.GetButtonAt(iItem);
    if (pItem->GetDisplayText().Find("Recent File") < 0)
        return;
    CRecentFileList* pList = AfxGetApp() ? AfxGetApp()->m_pRecentFileList : nullptr;
    if (!pList)
        return;
    const BOOL bAfterSeparator = iItem > 0 && m_wndMenuBar.GetButtonAt(iItem - 1)->IsSeparator();
    m_wndMenuBar.RemoveButtonAt(iItem);
    char szDir[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, szDir);
    CString strDir = szDir;
    if (!strDir.IsEmpty() && strDir.Right(1) != "\\" && strDir.Right(1) != "/")
        strDir += "\\";
    int nInserted = 0;
    for (int i = 0; i < pList->GetSize(); ++i) {
        CString strName;
        if (!pList->GetDisplayName(strName, i, strDir, strDir.GetLength()))
            continue;
        CString strText;
        strText.Format("&%d %s", nInserted + 1, LPCTSTR(strName));
        CKitToolbarMenuButton button(kRecentFileFirst + UINT(i), nullptr, -1, strText);
        m_wndMenuBar.InsertButton(button, iItem + nInserted);
        ++nInserted;
    }
    if (nInserted == 0 && bAfterSeparator && iItem < m_wndMenuBar.GetButtonCount() &&
        m_wndMenuBar.GetButtonAt(iItem)->IsSeparator())
        m_wndMenuBar.RemoveButtonAt(iItem);
}

// -- items ---------------------------------------------------------------------------------------

BOOL CKitPopupMenu::InsertItem(const CKitToolbarMenuButton& button, int iInsertAt)
{
    return m_wndMenuBar.InsertButton(button, iInsertAt) >= 0;
}

BOOL CKitPopupMenu::InsertSeparator(int iInsertAt) { return m_wndMenuBar.InsertSeparator(iInsertAt) >= 0; }
void CKitPopupMenu::RemoveAllItems() { m_wndMenuBar.RemoveAllButtons(); }
int CKitPopupMenu::GetMenuItemCount() const { return m_wndMenuBar.GetButtonCount(); }

CKitToolbarMenuButton* CKitPopupMenu::GetMenuItem(int iIndex) const
{
    return DYNAMIC_DOWNCAST(CKitToolbarMenuButton, m_wndMenuBar.GetButtonAt(iIndex));
}

// -- placement -----------------------------------------------------------------------------------

CRect CKitPopupMenu::GetWorkArea(CPoint ptScreen)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (HMONITOR hMonitor = ::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST);
        hMonitor && ::GetMonitorInfo(hMonitor, &info))
        return info.rcWork;
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

void CKitPopupMenu::RecalcLayout(BOOL)
{
    // A window made without Create (a host of its own contents) keeps its place.
    if (!GetSafeHwnd() || !m_wndMenuBar.GetSafeHwnd() || !m_pWndOwner)
        return;
    const BOOL bCustomize = CKitToolBar::IsCustomizeMode();
    const BOOL bTearOff = m_pParentBtn && m_pParentBtn->IsTearOffMenu() && !bCustomize;

    // Every layout starts from the place asked for, not from where the last
    // one moved the popup.
    KitPopupPlacement place;
    place.ptRequest = m_ptLocationInitial;
    place.rectWork = GetWorkArea(m_ptLocationInitial);
    CSize size = m_wndMenuBar.CalcSize(TRUE);
    size.cx += 4;
    size.cy += 4;
    if (m_nLogoWidth > 0) {
        if (m_nLogoLocation <= 1)
            size.cx += m_nLogoWidth;
        else
            size.cy += m_nLogoWidth;
    }
    if (m_pMenuPage)
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYBORDER) + 5;
    m_rectTearOffCaption.SetRectEmpty();
    if (bTearOff) {
        m_rectTearOffCaption = CRect(2, 2, size.cx - 2, 2 + kTearOffBarHeight);
        size.cy += kTearOffBarHeight;
        if (!m_wndToolTip.GetSafeHwnd()) {
            m_wndToolTip.Create(this);
            m_wndToolTip.Activate(TRUE);
            m_wndToolTip.AddTool(this, LoadText(kStringTearOffTip, "Drag to make this menu float"),
                                 m_rectTearOffCaption, 1);
        }
    }
    place.size = size;
    place.bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    place.bRightAlign = m_bRightAlign;
    place.nRowHeight = m_wndMenuBar.GetRowHeight();
    if (CKitPopupMenu* pParent = GetParentPopupMenu()) {
        place.kind = KitPopupPlacement::SubMenu;
        CRect rect;
        pParent->GetWindowRect(rect);
        rect.right -= pParent->GetShadowDepth();
        rect.bottom -= pParent->GetShadowDepth();
        place.rectOwner = rect;
    } else if (CKitToolBar* pBar = GetParentToolBar(); pBar && pBar->GetSafeHwnd()) {
        CRect rect = m_pParentBtn->Rect();
        pBar->ClientToScreen(rect);
        place.rectOwner = rect;
        place.kind = (pBar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) || pBar->IsFloating()
                         ? KitPopupPlacement::BarButton
                         : KitPopupPlacement::VerticalBarButton;
    }
    place.Calculate();

    m_ptLocation = place.ptResult;
    m_FinalSize = place.sizeResult;
    m_nOwnerSide = place.nOwnerSide;
    m_bScrollable = place.bScroll;
    if (CKitToolBar::s_nMenuAnimation == Unfold && !place.bGrowRight)
        m_bIsAnimRight = FALSE;
    if (CKitToolBar::s_nMenuAnimation == Fade && !place.bGrowRight)
        m_bIsAnimRight = m_bIsAnimDown = FALSE;
    if (!place.bGrowDown)
        m_bIsAnimDown = FALSE;
    if (place.bForceGrowDown)
        m_bIsAnimDown = TRUE;

    const int nShadow = bCustomize ? 0 : m_iShadowSize;
    if (CKitToolBar::s_nMenuAnimation != NoAnimation || m_bAnimationIsDone || bCustomize) {
        const int x = place.bRtl ? m_ptLocation.x - m_FinalSize.cx : m_ptLocation.x;
        if (m_pMenuPage)
            SetWindowPos(nullptr, 0, 0, m_FinalSize.cx + nShadow, m_FinalSize.cy + nShadow,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        else
            SetWindowPos(nullptr, x, m_ptLocation.y, m_FinalSize.cx + nShadow, m_FinalSize.cy + nShadow,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (bCustomize)
        m_wndMenuBar.AdjustLocations();
    AdjustScrollButtons();
}


void CKitPopupMenu::FitShadow()
{
    if (m_iShadowSize == 0 || s_bAllowShadowsOutside)
        return;
    CWnd* pTop = m_pWndOwner ? m_pWndOwner->GetTopLevelParent() : nullptr;
    if (!pTop || !pTop->GetSafeHwnd())
        return;
    CRect rectTop;
    pTop->GetWindowRect(rectTop);
    CRect rectMenu;
    GetWindowRect(rectMenu);
    CRect rectUnion;
    rectUnion.UnionRect(rectTop, rectMenu);
    if (rectUnion != rectTop) {
        // The shadow would fall outside the program's window: none.
        m_iShadowSize = 0;
        SetWindowPos(nullptr, 0, 0, m_FinalSize.cx, m_FinalSize.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        if (!m_bAnimationIsDone)
            m_AnimSize = CSize(std::min(m_AnimSize.cx, m_FinalSize.cx), std::min(m_AnimSize.cy, m_FinalSize.cy));
    } else {
        pTop->UpdateWindow();
    }
}

void CKitPopupMenu::UpdateAllShadows(LPRECT lprectScreen)
{
    for (CKitPopupMenu* pPopup = s_pActivePopupMenu; pPopup; pPopup = pPopup->GetParentPopupMenu()) {
        if (!pPopup->GetSafeHwnd() || pPopup->m_iShadowSize == 0)
            continue;
        CRect rect;
        pPopup->GetWindowRect(rect);
        if (lprectScreen && !CRect().IntersectRect(rect, lprectScreen))
            continue;
        pPopup->m_bmpShadowRight.DeleteObject();
        pPopup->m_bmpShadowBottom.DeleteObject();
        pPopup->Invalidate();
    }
}

int CKitPopupMenu::HitTestPoint(CPoint ptScreen) const
{
    if (!GetSafeHwnd())
        return HitOutside;
    CRect rect;
    GetWindowRect(rect);
    if (!rect.PtInRect(ptScreen))
        return HitOutside;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_nLogoWidth > 0) {
        CRect rectLogo = rectClient;
        switch (m_nLogoLocation) {
        case 0: rectLogo.right = rectLogo.left + m_nLogoWidth; break;
        case 1: rectLogo.left = rectLogo.right - m_nLogoWidth; break;
        case 2: rectLogo.bottom = rectLogo.top + m_nLogoWidth; break;
        default: rectLogo.top = rectLogo.bottom - m_nLogoWidth; break;
        }
        if (rectLogo.PtInRect(pt))
            return HitSideStrip;
    }
    if (pt.x > rectClient.right - m_iShadowSize)
        return HitRightShadow;
    if (pt.y > rectClient.bottom - m_iShadowSize)
        return HitBottomShadow;
    if (m_rectTearOffCaption.PtInRect(pt))
        return HitTearOff;
    return HitInside;
}

// -- size, scroll buttons ---------------------------------------------------------------------------

void CKitPopupMenu::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    AdjustScrollButtons();
}

CRect CKitPopupMenu::GetBarArea() const
{
    CRect rect;
    GetClientRect(rect);
    if (!CKitToolBar::IsCustomizeMode()) {
        rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
    }
    rect.DeflateRect(2, 2);
    if (m_nLogoWidth > 0) {
        switch (m_nLogoLocation) {
        case 0: rect.left += m_nLogoWidth; break;
        case 1: rect.right -= m_nLogoWidth; break;
        case 2: rect.top += m_nLogoWidth; break;
        default: rect.bottom -= m_nLogoWidth; break;
        }
    }
    if (!m_rectTearOffCaption.IsRectEmpty())
        rect.top = m_rectTearOffCaption.bottom;
    return rect;
}

BOOL CKitPopupMenu::AdjustScrollButtons()
{
    if (!m_wndMenuBar.GetSafeHwnd())
        return FALSE;
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;
    CRect rectBar = GetBarArea();
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollable) {
        if (m_wndMenuBar.GetOffset() > 0) {
            m_rectScrollUp = CRect(rectBar.left, rectBar.top, rectBar.right, rectBar.top + m_iScrollBtnHeight);
            rectBar.top += m_iScrollBtnHeight;
        }
        const int nRow = std::max(1, m_wndMenuBar.GetRowHeight());
        const CSize sizeAll = m_wndMenuBar.CalcSize(TRUE);
        const int nRowsLeft = (sizeAll.cy - 2) / nRow - m_wndMenuBar.GetOffset();
        if (nRowsLeft * nRow > rectBar.Height()) {
            m_rectScrollDn = CRect(rectBar.left, rectBar.bottom - m_iScrollBtnHeight, rectBar.right, rectBar.bottom);
            rectBar.bottom -= m_iScrollBtnHeight;
        }
        m_wndMenuBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        UINT uiFlags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (!m_bAnimationIsDone) {
            KillTimer(kScrollTimer);
            m_iScrollMode = 0;
            uiFlags |= SWP_NOREDRAW;
        }
        m_wndMenuBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(), uiFlags);
    }
    m_wndMenuBar.AdjustLocations();
    const BOOL bChanged = rectUpOld != m_rectScrollUp || rectDnOld != m_rectScrollDn;
    if (bChanged) {
        InvalidateRect(rectUpOld);
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollUp);
        InvalidateRect(m_rectScrollDn);
    }
    return bChanged;
}

void CKitPopupMenu::Scroll(int iDirection)
{
    const int nOffset = m_wndMenuBar.GetOffset() + iDirection;
    if (nOffset < 0)
        return;
    if (iDirection > 0 && m_rectScrollDn.IsRectEmpty())
        return;
    m_wndMenuBar.SetOffset(nOffset);
    AdjustScrollButtons();
    m_wndMenuBar.Invalidate();
}

void CKitPopupMenu::EnsureHighlightVisible()
{
    if (!m_bScrollable)
        return;
    CKitToolbarButton* pItem = m_wndMenuBar.GetButtonAt(m_wndMenuBar.GetHighlighted());
    if (!pItem)
        return;
    CRect rectClient;
    m_wndMenuBar.GetClientRect(rectClient);
    const int nRow = std::max(1, m_wndMenuBar.GetRowHeight());
    int nOffset = m_wndMenuBar.GetOffset();
    if (pItem->Rect().top < rectClient.top)
        nOffset += (pItem->Rect().top - rectClient.top) / nRow - 1;
    else if (pItem->Rect().bottom > rectClient.bottom)
        nOffset += (pItem->Rect().bottom - rectClient.bottom) / nRow + 1;
    const int nMax = m_wndMenuBar.GetButtonCount() - (m_FinalSize.cy / nRow - 2) - 1;
    nOffset = std::max(0, std::min(nOffset, std::max(0, nMax)));
    if (nOffset != m_wndMenuBar.GetOffset()) {
        m_wndMenuBar.SetOffset(nOffset);
        if (AdjustScrollButtons())
            AdjustScrollButtons();
        m_wndMenuBar.Invalidate();
    }
}

// -- animation ------------------------------------------------------------------------------------

void CKitPopupMenu::CaptureBackground()
{
    if (CKitToolBar::s_nMenuAnimation != Fade)
        return;
    CRect rect;
    GetWindowRect(rect);
    const CSize size(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    CClientDC dcScreen(nullptr);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcScreen);
    m_bmpScreen.DeleteObject();
    m_bmpScreen.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreen);
    dcMem.BitBlt(0, 0, size.cx, size.cy, &dcScreen, m_ptLocation.x, m_ptLocation.y, SRCCOPY);
    dcMem.SelectObject(pOld);
}

void CKitPopupMenu::AnimateStep()
{
    if (m_bAnimationIsDone)
        return;
    const DWORD dwNow = ::GetTickCount();
    const int nSteps = int(double(dwNow - m_dwLastAnimTick) / kAnimationPeriod + 0.5);
    if (nSteps <= 0)
        return;
    m_nAnimationSteps += nSteps;
    const int nRow = m_wndMenuBar.GetRowHeight();
    const int nColumn = m_wndMenuBar.GetColumnWidth();
    BOOL bDone = FALSE;
    switch (CKitToolBar::s_nMenuAnimation) {
    case Unfold:
        m_AnimSize.cx += nSteps * nColumn;
        m_AnimSize.cy += nSteps * nRow;
        bDone = m_AnimSize.cy - m_iShadowSize >= m_FinalSize.cy || m_AnimSize.cx - m_iShadowSize >= m_FinalSize.cx;
        break;
    case Slide:
        m_AnimSize.cy += nSteps * nRow;
        bDone = m_AnimSize.cy - m_iShadowSize >= m_FinalSize.cy;
        break;
    case Fade:
        m_iFadePercent += 10 * nSteps;
        if (m_iFadePercent > 100)
            m_iFadePercent = 101;
        bDone = m_iFadePercent > 100;
        break;
    default: bDone = TRUE; break;
    }
    m_dwLastAnimTick = dwNow;
    if (bDone) {
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        KillTimer(kAnimationTimer);
        m_bAnimationIsDone = TRUE;
        m_wndMenuBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        m_wndMenuBar.ValidateRect(nullptr);
        m_wndMenuBar.Invalidate();
    }
    Invalidate();
    UpdateWindow();
}

void CKitPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAnimationTimer) {
        AnimateStep();
        return;
    }
    if (nIDEvent == kScrollTimer) {
        if (CKitToolbarMenuButton* pOpen =
                DYNAMIC_DOWNCAST(CKitToolbarMenuButton, m_wndMenuBar.GetButtonAt(m_wndMenuBar.GetHighlighted())))
            if (pOpen->GetPopupMenu())
                pOpen->OnCancelMode();
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const CRect& rect = m_iScrollMode < 0 ? m_rectScrollUp : m_rectScrollDn;
        if (m_iScrollMode != 0 && rect.PtInRect(pt)) {
            Scroll(m_iScrollMode);
        } else {
            KillTimer(kScrollTimer);
            m_iScrollMode = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
        }
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// -- painting ---------------------------------------------------------------------------------------

BOOL CKitPopupMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitPopupMenu::PaintFrame(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectMenu(0, 0, m_FinalSize.cx, m_FinalSize.cy);
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (m_iShadowSize > 0 && !CKitToolBar::IsCustomizeMode()) {
        CRect rectShadow(0, 0, m_FinalSize.cx, m_FinalSize.cy);
        CKitEffectsPainter(*pDC).DrawShadow(rectShadow, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                                            &m_bmpShadowRight, !bRtl);
    }
    pDC->FillRect(rectMenu, &kitShared.brushFace);
    CKitVisualManager::GetActiveManager()->OnDrawMenuBorder(pDC, this, rectMenu);
    if (m_nLogoWidth > 0) {
        CRect rectLogo = rectMenu;
        rectLogo.DeflateRect(2, 2);
        switch (m_nLogoLocation) {
        case 0: rectLogo.right = rectLogo.left + m_nLogoWidth; break;
        case 1: rectLogo.left = rectLogo.right - m_nLogoWidth; break;
        case 2: rectLogo.bottom = rectLogo.top + m_nLogoWidth; break;
        default: rectLogo.top = rectLogo.bottom - m_nLogoWidth; break;
        }
        if (CKitFrameHelper* pHelper = KitGetFrameHelper(GetTopLevelFrame()))
            pHelper->OnDrawMenuLogo(pDC, this, rectLogo);
    }
    if (!m_rectTearOffCaption.IsRectEmpty())
        CKitVisualManager::GetActiveManager()->PaintTearOffCaption(pDC, m_rectTearOffCaption,
                                                                   m_bIsTearOffCaptionActive);
    if (!m_rectScrollUp.IsRectEmpty())
        DrawScrollButton(pDC, m_rectScrollUp, TRUE, m_iScrollMode < 0);
    if (!m_rectScrollDn.IsRectEmpty())
        DrawScrollButton(pDC, m_rectScrollDn, FALSE, m_iScrollMode > 0);
}

void CKitPopupMenu::DrawScrollButton(CDC* pDC, const CRect& rect, BOOL bUp, BOOL bPressed)
{
    pDC->FillRect(rect, &kitShared.brushFace);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    CKitMenuGlyphs::Draw(pDC, bUp ? CKitMenuGlyphs::UpBlack : CKitMenuGlyphs::DownBlack,
                         CPoint(rect.left + (rect.Width() - glyph.cx) / 2, rect.top + (rect.Height() - glyph.cy) / 2));
    if (bPressed)
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

void CKitPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    if (m_bAnimationIsDone || CKitToolBar::IsCustomizeMode()) {
        PaintFrame(&dc);
        return;
    }
    // While it animates the menu is drawn off screen once per step, the
    // bar included, and the part that has appeared is copied.
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize sizeFull(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, sizeFull.cx, sizeFull.cy);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    dcMem.FillRect(CRect(CPoint(0, 0), sizeFull), &kitShared.brushFace);
    PaintFrame(&dcMem);
    CRect rectBar;
    m_wndMenuBar.GetWindowRect(rectBar);
    ScreenToClient(rectBar);
    const CPoint ptOrg = dcMem.SetViewportOrg(rectBar.left, rectBar.top);
    m_wndMenuBar.DoPaint(&dcMem);
    dcMem.SetViewportOrg(ptOrg);

    if (CKitToolBar::s_nMenuAnimation == Fade) {
        if (m_bmpScreen.GetSafeHandle()) {
            CDC dcScreen;
            dcScreen.CreateCompatibleDC(&dc);
            CBitmap* pOldScreen = dcScreen.SelectObject(&m_bmpScreen);
            dc.BitBlt(0, 0, sizeFull.cx, sizeFull.cy, &dcScreen, 0, 0, SRCCOPY);
            dcScreen.SelectObject(pOldScreen);
        }
        BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(std::min(100, m_iFadePercent) * 255 / 100), 0};
        dc.AlphaBlend(0, 0, sizeFull.cx, sizeFull.cy, &dcMem, 0, 0, sizeFull.cx, sizeFull.cy, blend);
    } else {
        const int cx = std::min(m_AnimSize.cx, sizeFull.cx);
        const int cy = std::min(m_AnimSize.cy, sizeFull.cy);
        const int xDest = m_bIsAnimRight ? 0 : sizeFull.cx - cx;
        const int yDest = m_bIsAnimDown ? 0 : sizeFull.cy - cy;
        dc.FillRect(rectClient, &kitShared.brushFace);
        dc.BitBlt(xDest, yDest, cx, cy, &dcMem, 0, 0, SRCCOPY);
    }
    dcMem.SelectObject(pOld);
}

// -- keyboard ---------------------------------------------------------------------------------------

namespace {

// The previous or next enabled menu button of a bar, from the one whose
// popup is open, wrapping; -1 when none.
int AdjacentMenuButton(CKitToolBar* pBar, int iStep)
{
    int iOpen = -1;
    pBar->GetDroppedDownMenu(&iOpen);
    if (iOpen < 0)
        iOpen = pBar->GetHighlighted();
    const int nCount = pBar->GetButtonCount();
    if (nCount == 0)
        return -1;
    int i = iOpen < 0 ? (iStep > 0 ? -1 : 0) : iOpen;
    for (int n = 0; n < nCount; ++n) {
        i = (i + iStep + nCount) % nCount;
        CKitToolbarButton* pButton = pBar->GetButtonAt(i);
        if (DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton) && !pButton->IsSeparator() && !pButton->IsHidden() &&
            !(pButton->m_nStyle & TBBS_DISABLED) && !pButton->Rect().IsRectEmpty())
            return i;
    }
    return -1;
}

} // namespace

void CKitPopupMenu::MoveOnParentBar(int iStep)
{
    CKitToolBar* pBar = GetParentToolBar();
    if (!pBar)
        return;
    if (auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, pBar)) {
        pMenuBar->OpenAdjacentMenu(iStep);
        return;
    }
    const int i = AdjacentMenuButton(pBar, iStep);
    if (auto* pPopupBar = DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar)) {
        CKitPopupMenu* pParent = GetParentPopupMenu();
        CloseMenu(FALSE);
        if (i >= 0)
            pPopupBar->SetHot(i);
        if (pParent)
            ActivateThroughFrame(nullptr, pParent);
        return;
    }
    // An ordinary toolbar: the neighbouring menu button opens instead.
    CloseMenu(FALSE);
    if (auto* pButton = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pBar->GetButtonAt(i))) {
        pBar->SetHot(i);
        if (pButton->OpenPopupMenu(pBar) && pButton->GetPopupMenu())
            pButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    }
}

void CKitPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bCustomize = CKitToolBar::IsCustomizeMode();
    switch (nChar) {
    case VK_RETURN:
        if (!bCustomize)
            m_wndMenuBar.OnKey(nChar);
        return;
    case VK_ESCAPE: CloseMenu(TRUE); return;
    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) && !m_wndMenuBar.AreAllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        [[fallthrough]];
    case VK_UP:
    case VK_HOME:
    case VK_END:
        if (!bCustomize) {
            m_wndMenuBar.OnKey(nChar);
            EnsureHighlightVisible();
        }
        return;
    case VK_LEFT:
        if (GetParentToolBar()) {
            MoveOnParentBar(-1);
        } else if (m_pParentBtn && m_pParentBtn->GetPopupMenu() == this) {
            CloseMenu(FALSE);
        }
        return;
    case VK_RIGHT: {
        const int nAnimation = CKitToolBar::s_nMenuAnimation;
        CKitToolBar::s_nMenuAnimation = NoAnimation;
        auto* pItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, m_wndMenuBar.GetButtonAt(m_wndMenuBar.GetHighlighted()));
        const BOOL bSub = pItem && !DYNAMIC_DOWNCAST(CKitShowAllButton, pItem) &&
                          (pItem->m_nID == UINT(-1) || pItem->HasItems()) && !(pItem->m_nStyle & TBBS_DISABLED);
        if (bSub && (pItem->GetPopupMenu() || pItem->OpenPopupMenu(&m_wndMenuBar)) && pItem->GetPopupMenu()) {
            m_wndMenuBar.CancelPendingPopup();
            pItem->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
        } else if (CKitToolBar* pBar = GetParentToolBar(); pBar && !DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar)) {
            MoveOnParentBar(+1);
        } else if (CKitPopupMenu* pParent = GetParentPopupMenu()) {
            pParent->SendMessage(WM_KEYDOWN, VK_RIGHT);
        }
        CKitToolBar::s_nMenuAnimation = nAnimation;
        return;
    }
    default: break;
    }
    if (!m_wndMenuBar.OnKey(nChar))
        CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// -- mouse ------------------------------------------------------------------------------------------

int CKitPopupMenu::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CKitPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTearOffTracking) {
        if (!m_rectTearOffCaption.PtInRect(point)) {
            ReleaseCapture();
            m_bTearOffTracking = FALSE;
            m_bIsTearOffCaptionActive = FALSE;
            ClientToScreen(&point);
            TearOff(point);
        }
        return;
    }
    if (m_bScrollable && m_iScrollMode == 0) {
        int iMode = 0;
        if (m_rectScrollUp.PtInRect(point))
            iMode = -1;
        else if (m_rectScrollDn.PtInRect(point))
            iMode = 1;
        if (iMode != 0) {
            m_iScrollMode = iMode;
            InvalidateRect(iMode < 0 ? m_rectScrollUp : m_rectScrollDn);
            SetTimer(kScrollTimer, kScrollPeriod, nullptr);
        }
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

void CKitPopupMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rectTearOffCaption.PtInRect(point) && !CKitToolBar::IsCustomizeMode()) {
        m_bTearOffTracking = TRUE;
        m_bIsTearOffCaptionActive = TRUE;
        InvalidateRect(m_rectTearOffCaption);
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CKitPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTearOffTracking) {
        m_bTearOffTracking = FALSE;
        m_bIsTearOffCaptionActive = FALSE;
        InvalidateRect(m_rectTearOffCaption);
        ReleaseCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CKitPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.RelayEvent(pMsg);
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKitPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pMessageWnd && m_pMessageWnd->GetSafeHwnd() && m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// -- expanding -------------------------------------------------------------------------------------

void CKitPopupMenu::ShowAllCommands()
{
    if (!m_pParentBtn)
        return;
    m_wndMenuBar.SetHot(-1);
    CKitMenuBar::SetShowAllCommands(TRUE);
    CKitMenuSound::PlayMenuSound(CKitMenuSound::Popup);
    ShowWindow(SW_HIDE);
    m_bScrollable = FALSE;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    m_ptLocation = m_ptLocationInitial;
    m_wndMenuBar.SetOffset(0);
    FillBar();
    ActivateThroughFrame(GetTopLevelFrame(), this);
    RecalcLayout();
    FitShadow();
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The shadow is cast again over what lies below the grown popup.
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    m_wndMenuBar.Invalidate();
    Invalidate();
    if (m_pParentBtn->m_pWndParent && m_pParentBtn->m_pWndParent->GetSafeHwnd())
        m_pParentBtn->m_pWndParent->InvalidateRect(m_pParentBtn->Rect());
}

// -- closing ----------------------------------------------------------------------------------------

void CKitPopupMenu::WriteBackCustomized()
{
    if (!CKitToolBar::IsCustomizeMode())
        return;
    for (CKitPopupMenu* pPopup = this; pPopup; pPopup = pPopup->GetParentPopupMenu()) {
        if (!pPopup->m_pParentBtn)
            break;
        HMENU hMenu = pPopup->m_wndMenuBar.ExportToMenu();
        if (!hMenu)
            break;
        pPopup->m_pParentBtn->CreateFromMenu(hMenu);
        ::DestroyMenu(hMenu);
    }
}

void CKitPopupMenu::CloseMenu(BOOL bSetFocusToBar)
{
    if (!GetSafeHwnd())
        return;
    m_bClosing = TRUE;
    WriteBackCustomized();
    CKitPopupMenu* pParent = GetParentPopupMenu();
    if (pParent) {
        m_bAutoDestroyParent = FALSE;
        ActivateThroughFrame(GetTopLevelFrame(), pParent);
    } else {
        ActivateThroughFrame(GetTopLevelFrame(), nullptr);
        if (CKitDialogHelper* pHelper = DialogHelperOf(m_pMessageWnd); pHelper && s_pActivePopupMenu == this)
            pHelper->SetActiveMenu(nullptr);
        CKitToolBar* pBar = GetParentToolBar();
        if (bSetFocusToBar && pBar && pBar->GetSafeHwnd())
            pBar->SetFocus();
    }
    SendMessage(WM_CLOSE);
}

void CKitPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (bActive || CKitToolBar::IsCustomizeMode() || IsCommandInProgress())
        return;
    if (m_bTrackMode)
        m_bClosing = TRUE;
    PostMessage(WM_CLOSE);
}

void CKitPopupMenu::OnDestroy()
{
    // A context menu under edit on the Menu page keeps what was done to it.
    if (m_pMenuPage)
        m_pMenuPage->CloseContextMenu(this);
    KillTimer(kAnimationTimer);
    KillTimer(kScrollTimer);
    m_bClosing = TRUE;
    CKitPopupMenu* pParent = GetParentPopupMenu();
    CKitToolBar* pBar = GetParentToolBar();
    BOOL bCloseParent = FALSE;
    if (m_pParentBtn) {
        WriteBackCustomized();
        CKitToolbarMenuButton* pButton = m_pParentBtn;
        pButton->OnPopupDestroyed();
        bCloseParent = m_bAutoDestroyParent && pParent && pParent->GetSafeHwnd() && !CKitToolBar::IsCustomizeMode();
    } else {
        CKitMenuBar::SetShowAllCommands(FALSE);
    }
    if (CKitDialogHelper* pHelper = DialogHelperOf(m_pMessageWnd); pHelper && s_pActivePopupMenu == this)
        pHelper->SetActiveMenu(nullptr);
    if (s_pActivePopupMenu == this) {
        s_pActivePopupMenu = (pParent && pParent->GetSafeHwnd() && !pParent->m_bClosing && !bCloseParent) ? pParent
                                                                                                           : nullptr;
        if (!s_pActivePopupMenu)
            if (CKitFrameHelper* pHelper = KitGetFrameHelper(GetTopLevelFrame()))
                pHelper->OnClosePopupMenu();
    }
    if (!CKitToolBar::IsCustomizeMode() && !s_pActivePopupMenu && !bCloseParent && pBar && pBar->GetSafeHwnd() &&
        ::GetFocus() != pBar->GetSafeHwnd() && !DYNAMIC_DOWNCAST(CKitPopupMenuBar, pBar))
        pBar->Deactivate();
    CMiniFrameWnd::OnDestroy();
    m_pParentBtn = nullptr;  // it may go with the parent popup
    // Last: the parent popup closes (and with it the chain above), which
    // may delete every object of the chain but this one.
    if (bCloseParent)
        pParent->SendMessage(WM_CLOSE);
}

void CKitPopupMenu::PostNcDestroy()
{
    if (m_pParentBtn && m_pParentBtn->m_pPopupMenu == this)
        m_pParentBtn->OnPopupDestroyed();
    m_pParentBtn = nullptr;
    if (m_bAutoDestroy)
        delete this;
}

// -- tear-off -----------------------------------------------------------------------------------------

BOOL CKitPopupMenu::TearOff(CPoint point)
{
    if (!m_pParentBtn || !m_pParentBtn->IsTearOffMenu())
        return FALSE;
    CFrameWnd* pFrame = GetTopLevelFrame();
    CKitFrameHelper* pHelper = KitGetFrameHelper(pFrame);
    if (!pFrame || !pHelper)
        return FALSE;
    const UINT uiID = m_pParentBtn->GetTearOffId();
    if (CControlBar* pExisting = pFrame->GetControlBar(uiID)) {
        pFrame->FloatControlBar(pExisting, point, CBRS_ALIGN_TOP);
        pFrame->ShowControlBar(pExisting, TRUE, FALSE);
        return TRUE;
    }
    CString strName = m_pParentBtn->m_strText;
    strName.Remove('&');
    CKitToolBar* pBar = CreateTearOffBar(pFrame, uiID, strName);
    if (!pBar)
        return FALSE;
    if (!pHelper->OnTearOffMenu(this, pBar)) {
        pHelper->RemoveTearOffToolbar(pBar);
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    // The frame keeps the new bar from now on, and deletes it with itself.
    pHelper->AdoptTearOffToolbar(pBar);
    pFrame->FloatControlBar(pBar, point, CBRS_ALIGN_TOP);
    pFrame->RecalcLayout();
    m_bTornOff = TRUE;
    auto* pMini = DYNAMIC_DOWNCAST(CKitMiniDockFrameWnd, pBar->GetParentFrame());
    if (!pMini) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The bar follows the pointer until it is placed. This popup may be
    // gone when the drag ends: nothing of it is touched afterwards.
    return pMini->StartTearOff(this);
}

CKitToolBar* CKitPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    auto* pBar = new CKitToolBar;
    if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    for (int i = 0; i < m_wndMenuBar.GetButtonCount(); ++i) {
        CKitToolbarButton* pItem = m_wndMenuBar.GetButtonAt(i);
        if (DYNAMIC_DOWNCAST(CKitShowAllButton, pItem))
            continue;
        if (pItem->IsSeparator()) {
            pBar->InsertSeparator();
        } else if (auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pItem); pMenu && pMenu->HasItems()) {
            auto* pCopy = new CKitToolbarMenuButton;
            pCopy->CopyFrom(*pMenu);
            pBar->InsertButton(pCopy);
        } else {
            CKitToolbarButton button(pItem->m_nID, CKitToolBar::GetDefaultImage(pItem->m_nID), pItem->m_strText);
            pBar->InsertButton(button);
        }
    }
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    if (CKitFrameHelper* pHelper = KitGetFrameHelper(pWndMain))
        pHelper->AddTearOffToolbar(pBar);
    return pBar;
}
