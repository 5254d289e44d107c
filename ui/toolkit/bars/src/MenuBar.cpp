#include "kit/MenuBar.h"

#include "kit/CommandManager.h"
#include "kit/FrameWnd.h"
#include "kit/KeyboardManager.h"
#include "kit/MDIFrameWnd.h"
#include "kit/MenuPage.h"
#include "kit/MenuStateCache.h"
#include "kit/Registry.h"
#include "kit/SharedResources.h"
#include "kit/SystemMenuButton.h"
#include "kit/TearOffIdPool.h"
#include "kit/Workspace.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CKitMenuBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kStringMenuBar = 16006;

CString MenuItemText(HMENU hMenu, int iPos)
{
    const int nLen = ::GetMenuString(hMenu, UINT(iPos), nullptr, 0, MF_BYPOSITION);
    if (nLen <= 0)
        return CString();
    std::vector<char> buffer(size_t(nLen) + 1);
    ::GetMenuString(hMenu, UINT(iPos), buffer.data(), nLen + 1, MF_BYPOSITION);
    return CString(buffer.data());
}

// A top-level item of a menu as a bar button.
CKitToolbarButton* ButtonOfItem(HMENU hMenu, int iPos)
{
    const UINT uiID = ::GetMenuItemID(hMenu, iPos);
    CString strText = MenuItemText(hMenu, iPos);
    if (uiID == 0) {
        auto* pSeparator = new CKitToolbarButton;
        pSeparator->m_nStyle = TBBS_SEPARATOR;
        return pSeparator;
    }
    if (uiID == UINT(-1)) {
        UINT uiTearOff = 0;
        if (KitGetTearOffIdPool())
            uiTearOff = CKitTearOffIdPool::Parse(strText);
        auto* pMenu = new CKitToolbarMenuButton(0, ::GetSubMenu(hMenu, iPos), -1, strText);
        pMenu->SetTearOffId(uiTearOff);
        pMenu->m_bText = TRUE;
        pMenu->m_bImage = FALSE;
        return pMenu;
    }
    auto* pButton = new CKitToolbarButton(uiID, -1, strText);
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    return pButton;
}

BOOL IsCaptionKind(const CKitToolbarButton* pButton)
{
    return DYNAMIC_DOWNCAST(CKitToolbarMenuButtonsButton, const_cast<CKitToolbarButton*>(pButton)) ||
           DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, const_cast<CKitToolbarButton*>(pButton));
}

} // namespace

BOOL CKitMenuBar::s_bShowAllCommands = FALSE;
HHOOK CKitMenuBar::s_hookDrag = nullptr;
CKitMenuBar* CKitMenuBar::s_pDraggedBar = nullptr;

// While the bar is dragged: when the button goes up, the outline that
// spans the whole frame starts at the work area's edge, so that the bar
// docks or floats where it can be seen.
LRESULT CALLBACK CKitMenuBar::DragMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallNextHookEx(s_hookDrag, nCode, wParam, lParam);
    if (nCode >= 0 && (wParam == WM_LBUTTONUP || wParam == WM_NCLBUTTONUP) && s_pDraggedBar &&
        s_pDraggedBar->GetSafeHwnd() && s_pDraggedBar->m_pDockContext && s_pDraggedBar->m_pDockContext->m_bDragging) {
        CRect rect;
        s_pDraggedBar->GetWindowRect(rect);
        const CRect work = CKitPopupMenu::GetWorkArea(rect.TopLeft());
        s_pDraggedBar->m_pDockContext->m_rectDragHorz.left = work.left;
        s_pDraggedBar->m_pDockContext->m_rectDragVert.top = work.top;
        RemoveDragHook();
    }
    return result;
}

void CKitMenuBar::RemoveDragHook()
{
    if (s_hookDrag)
        ::UnhookWindowsHookEx(s_hookDrag);
    s_hookDrag = nullptr;
    s_pDraggedBar = nullptr;
}

BEGIN_MESSAGE_MAP(CKitMenuBar, CKitToolBar)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CKitMenuBar::CKitMenuBar() { m_bMenuMode = TRUE; }

CKitMenuBar::~CKitMenuBar()
{
    if (s_pDraggedBar == this)
        RemoveDragHook();
    RemoveAllButtons();
    // The frame's own menu came to the bar; a document's menu stays its
    // template's.
    if (m_hDefaultMenu && ::IsMenu(m_hDefaultMenu)) {
        g_menuHash.RemoveMenuBar(m_hDefaultMenu);
        ::DestroyMenu(m_hDefaultMenu);
    }
}

CFont& CKitMenuBar::GetMenuFont(BOOL bHorz) { return bHorz ? kitShared.fontMenuHorz() : kitShared.fontMenuVert(); }

BOOL CKitMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CKitToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKitMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CKitToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CKitMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_pParentWnd)
        m_pParentWnd = GetParent();
    CString strName;
    if (!strName.LoadString(kStringMenuBar))
        strName = "Menu Bar";
    SetWindowText(strName);
    m_dwStyle |= CBRS_HIDE_INPLACE;
    CalcSysButtonSize();
    if (CKitFrameHelper* pHelper = KitGetFrameHelper(m_pParentWnd))
        pHelper->SetMenuBar(this);
    return 0;
}

// -- building from a menu -----------------------------------------------------------------------

void CKitMenuBar::BuildButtons(HMENU hMenu)
{
    if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool())
        pPool->SetupTearOffMenus(hMenu);
    RemoveAllButtons();
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
        if (CKitToolbarButton* pButton = ButtonOfItem(hMenu, i))
            if (InsertButton(pButton) < 0)
                delete pButton;
}

void CKitMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    if (GetSafeHwnd() && ::GetFocus() == GetSafeHwnd() && m_pParentWnd && m_pParentWnd->GetSafeHwnd())
        m_pParentWnd->SetFocus();
    if (!hMenu || !::IsMenu(hMenu))
        return;
    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate) {
        if (m_bMaximizeMode) {
            SetMaximizeMode(FALSE);
            if (GetSafeHwnd())
                InvalidateButton(0);
        }
        return;
    }
    if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool(); pPool && m_hMenu)
        pPool->Reset(m_hMenu);
    const BOOL bWasMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_hMenu)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;
    if (!g_menuHash.LoadMenuBar(hMenu, this))
        BuildButtons(hMenu);
    if (bWasMaximized)
        if (auto* pMdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd)) {
            BOOL bMax = FALSE;
            if (CMDIChildWnd* pChild = pMdi->MDIGetActive(&bMax); pChild && bMax)
                SetMaximizeMode(TRUE, pChild, TRUE);
        }
    if (GetSafeHwnd()) {
        AdjustLayout();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
    if (m_pMenuPage)
        m_pMenuPage->SelectMenu(hMenu);
}

BOOL CKitMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText)
{
    if (!hMenu || nItemID == 0 || nItemID == UINT(-1))
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == nItemID) {
            strOutText = MenuItemText(hMenu, i);
            return TRUE;
        }
        if (uiID == UINT(-1))
            if (FindMenuItemText(::GetSubMenu(hMenu, i), nItemID, strOutText))
                return TRUE;
    }
    return FALSE;
}

BOOL CKitMenuBar::LoadButtonText(CKitToolbarButton* pButton)
{
    CString strText;
    if (pButton && FindMenuItemText(m_hMenu, pButton->m_nID, strText)) {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CKitToolBar::LoadButtonText(pButton);
}

void CKitMenuBar::UpdateMDIChildrenMenus(CDocTemplate* pTemplate)
{
    auto* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate);
    if (!pMulti)
        return;
    for (POSITION pos = pMulti->GetFirstDocPosition(); pos;) {
        CDocument* pDoc = pMulti->GetNextDoc(pos);
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView;) {
            CView* pView = pDoc->GetNextView(posView);
            if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame())) {
                pChild->m_hMenuShared = pMulti->m_hMenuShared;
                pChild->m_hAccelTable = pMulti->m_hAccelTable;
            }
        }
    }
}

// -- state ----------------------------------------------------------------------------------------

CString CKitMenuBar::GetRegPath(LPCTSTR lpszProfileName)
{
    return KitBuildRegPath(GetSectionName(), lpszProfileName);
}

void CKitMenuBar::BuildOrigItems(UINT uiMenuResID)
{
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    const CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (!pWorkspace || !pWorkspace->m_bResourceSmartUpdate || uiMenuResID == 0)
        return;
    HMENU hMenu = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResID), RT_MENU),
                             MAKEINTRESOURCE(uiMenuResID));
    if (!hMenu)
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
        if (CKitToolbarButton* pButton = ButtonOfItem(hMenu, i))
            m_OrigButtons.AddTail(pButton);
    ::DestroyMenu(hMenu);
}

BOOL CKitMenuBar::LoadMenuState(LPCTSTR lpszPath, UINT uiID, HMENU hMenu, UINT uiResId, BOOL bDefault)
{
    BuildOrigItems(uiResId);
    const BOOL bLoaded = CKitToolBar::LoadState(lpszPath, int(uiResId), uiID);
    if ((!bLoaded || IsResourceChanged()) && GetOwner()) {
        m_hMenu = nullptr;
        CreateFromMenu(hMenu, bDefault, FALSE);
        if (GetOwner() && GetOwner()->GetSafeHwnd())
            GetOwner()->SendMessage(KITTOOLBAR_RESETMENU, uiResId, 0);
        g_menuHash.SaveMenuBar(hMenu, this);
        m_hMenu = hMenu;
        return bLoaded;
    }
    g_menuHash.SaveMenuBar(hMenu, this);
    return TRUE;
}

UINT CKitMenuBar::DefaultMenuResId() const
{
    if (m_uiDefMenuResId)
        return m_uiDefMenuResId;
    if (CKitFrameHelper* pHelper = KitGetFrameHelper(m_pParentWnd))
        return pHelper->m_nIDDefaultResource;
    return 0;
}

BOOL CKitMenuBar::LoadState(LPCTSTR lpszProfileName, int, UINT uiID)
{
    const CString strPath = GetRegPath(lpszProfileName);
    if (uiID == UINT(-1))
        uiID = GetSafeHwnd() ? UINT(GetDlgCtrlID()) : 0;
    const BOOL bMax = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    HMENU hCurrent = m_hMenu;

    if (m_bAutoDocMenus)
        if (CWinApp* pApp = AfxGetApp())
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
                auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                if (pTemplate && pTemplate->m_hMenuShared)
                    LoadMenuState(strPath, uiID, pTemplate->m_hMenuShared, pTemplate->m_nIDResource, FALSE);
            }
    if (m_hDefaultMenu)
        LoadMenuState(strPath, uiID, m_hDefaultMenu, 0, TRUE);

    if (bMax)
        RestoreMaximizeMode();
    m_hMenu = hCurrent;
    if (m_hMenu && g_menuHash.LoadMenuBar(m_hMenu, this)) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        if (GetSafeHwnd())
            Invalidate();
    }
    AdjustLayout();
    return TRUE;
}

BOOL CKitMenuBar::SaveState(LPCTSTR lpszProfileName, int, UINT uiID)
{
    const CString strPath = GetRegPath(lpszProfileName);
    if (uiID == UINT(-1))
        uiID = GetSafeHwnd() ? UINT(GetDlgCtrlID()) : 0;
    if (m_hMenu)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    const BOOL bMax = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);

    if (m_bAutoDocMenus)
        if (CWinApp* pApp = AfxGetApp())
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
                auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                if (pTemplate && pTemplate->m_hMenuShared && g_menuHash.LoadMenuBar(pTemplate->m_hMenuShared, this)) {
                    BuildOrigItems(pTemplate->m_nIDResource);
                    CKitToolBar::SaveState(strPath, int(pTemplate->m_nIDResource), uiID);
                }
            }
    if (m_hDefaultMenu && g_menuHash.LoadMenuBar(m_hDefaultMenu, this)) {
        BuildOrigItems(DefaultMenuResId());
        CKitToolBar::SaveState(strPath, 0, uiID);
    }
    if (m_hMenu && g_menuHash.LoadMenuBar(m_hMenu, this)) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        if (GetSafeHwnd())
            Invalidate();
    }
    if (bMax)
        RestoreMaximizeMode();
    return TRUE;
}

BOOL CKitMenuBar::RestoreOriginalState()
{
    if (m_hMenu)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool())
        pPool->Reset(nullptr);
    const BOOL bMax = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    HMENU hCurrent = m_hMenu;

    if (CWinApp* pApp = AfxGetApp())
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
            auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (!pTemplate || !pTemplate->m_hMenuShared)
                continue;
            HMENU hNew = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(pTemplate->m_nIDResource), RT_MENU),
                                    MAKEINTRESOURCE(pTemplate->m_nIDResource));
            if (!hNew)
                continue;
            HMENU hOld = pTemplate->m_hMenuShared;
            pTemplate->m_hMenuShared = hNew;
            BuildButtons(hNew);
            g_menuHash.SaveMenuBar(hNew, this);
            UpdateMDIChildrenMenus(pTemplate);
            if (hCurrent == hOld)
                hCurrent = hNew;
            g_menuHash.RemoveMenuBar(hOld);
            ::DestroyMenu(hOld);
        }
    if (const UINT uiResId = DefaultMenuResId()) {
        HMENU hNew = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(uiResId), RT_MENU), MAKEINTRESOURCE(uiResId));
        if (hNew) {
            HMENU hOld = m_hDefaultMenu;
            m_hDefaultMenu = hNew;
            BuildButtons(hNew);
            g_menuHash.SaveMenuBar(hNew, this);
            if (hCurrent == hOld || !DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd))
                hCurrent = hNew;
            if (hOld) {
                g_menuHash.RemoveMenuBar(hOld);
                ::DestroyMenu(hOld);
            }
        }
    }
    m_hMenu = hCurrent;
    if (m_hMenu && !g_menuHash.LoadMenuBar(m_hMenu, this))
        BuildButtons(m_hMenu);
    if (!bMax) {
        AdjustLayout();
        if (GetSafeHwnd())
            Invalidate();
    } else {
        RestoreMaximizeMode();
    }
    return TRUE;
}

void CKitMenuBar::ResetAllImages()
{
    for (int i = 0; i < GetButtonCount(); ++i)
        GetButtonAt(i)->SetImage(-1);
}

// -- maximise mode ---------------------------------------------------------------------------------

BOOL CKitMenuBar::IsCaptionButton(int iIndex) const
{
    const CKitToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton && IsCaptionKind(pButton);
}

void CKitMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    if (m_bMaximizeMode == bMax)
        return;
    if (!bMax) {
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        if (m_hSysMenu && GetButtonCount() > 0 && DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, GetButtonAt(0)))
            RemoveButtonAt(0);
        int nLast = GetButtonCount() - 1;
        if (m_pCustomizeBtn && nLast >= 0 && GetButtonAt(nLast) == m_pCustomizeBtn)
            --nLast;
        for (int i = 0; i < m_nSystemButtonsNum && nLast >= 0; ++i, --nLast)
            if (DYNAMIC_DOWNCAST(CKitToolbarMenuButtonsButton, GetButtonAt(nLast)))
                RemoveButtonAt(nLast);
        m_nSystemButtonsNum = 0;
        m_bMaximizeMode = FALSE;
        m_hSysMenu = nullptr;
    } else {
        if (!pWnd || !pWnd->GetSafeHwnd())
            return;
        HMENU hSysMenu = ::GetSystemMenu(pWnd->GetSafeHwnd(), FALSE);
        m_hSysMenu = (hSysMenu && ::IsMenu(hSysMenu)) ? hSysMenu : nullptr;
        m_nSystemButtonsNum = 0;
        if (m_hSysMenu) {
            HICON hIcon = HICON(pWnd->SendMessage(WM_GETICON, ICON_SMALL));
            if (!hIcon)
                hIcon = HICON(::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM));
            m_hSysIcon = hIcon;
            InsertButton(new CKitToolbarSystemMenuButton(m_hSysMenu, hIcon), 0);
            const DWORD dwStyle = pWnd->GetStyle();
            if (dwStyle & WS_MINIMIZEBOX) {
                InsertButton(new CKitToolbarMenuButtonsButton(SC_MINIMIZE));
                ++m_nSystemButtonsNum;
            }
            if (dwStyle & WS_MAXIMIZEBOX) {
                InsertButton(new CKitToolbarMenuButtonsButton(SC_RESTORE));
                ++m_nSystemButtonsNum;
            }
            auto* pClose = new CKitToolbarMenuButtonsButton(SC_CLOSE);
            const UINT uiState = ::GetMenuState(m_hSysMenu, SC_CLOSE, MF_BYCOMMAND);
            if (uiState == UINT(-1) || (uiState & (MF_GRAYED | MF_DISABLED)))
                pClose->m_nStyle |= TBBS_DISABLED;
            InsertButton(pClose);
            ++m_nSystemButtonsNum;
        }
        m_bMaximizeMode = TRUE;
    }
    if (bRecalcLayout && GetSafeHwnd())
        AdjustLayout();
}

void CKitMenuBar::RestoreMaximizeMode()
{
    if (m_bMaximizeMode)
        return;
    auto* pMdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
    if (!pMdi)
        return;
    BOOL bMax = FALSE;
    CMDIChildWnd* pChild = pMdi->MDIGetActive(&bMax);
    if (!pChild || !bMax)
        return;
    SetMaximizeMode(TRUE, pChild, FALSE);
    m_nSystemButtonsNum = std::max(m_nSystemButtonsNum, m_nSystemButtonsNumSaved);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    if (GetSafeHwnd())
        Invalidate();
}

void CKitMenuBar::CalcSysButtonSize()
{
    const int n = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect rect(0, 0, n, n);
    CWindowDC dc(nullptr);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    ::DrawFrameControl(dcMem.GetSafeHdc(), &rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    m_szSystemButton = CSize(std::max(1, rect.Width()), std::max(1, rect.Height()));
}

void CKitMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKitToolBar::OnSettingChange(uFlags, lpszSection);
    CalcSysButtonSize();
    Invalidate();
}

BOOL CKitMenuBar::ProcessCommand(CKitToolbarButton* pButton)
{
    if (auto* pCaption = DYNAMIC_DOWNCAST(CKitToolbarMenuButtonsButton, pButton)) {
        auto* pMdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
        if (!pMdi) {
            ::MessageBeep(UINT(-1));
            return TRUE;
        }
        if (CMDIChildWnd* pChild = pMdi->MDIGetActive())
            pChild->SendMessage(WM_SYSCOMMAND, pCaption->m_uiSystemCommand);
        return TRUE;
    }
    return CKitToolBar::ProcessCommand(pButton);
}

// -- layout ------------------------------------------------------------------------------------------

int CKitMenuBar::CalcMaxButtonHeight()
{
    m_bHaveButtons = FALSE;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = GetButtonAt(i);
        if (IsCaptionKind(pButton))
            continue;
        if (pButton->m_bImage && pButton->GetImage() >= 0)
            m_bHaveButtons = TRUE;
    }
    return GetRowHeight();
}

int CKitMenuBar::GetRowHeight() const
{
    int nHeight;
    if (m_bHaveButtons)
        nHeight = GetButtonSizeInForce().cy;
    else if (kitShared.menuRowHeight > 0)
        nHeight = kitShared.menuRowHeight - 2;
    else
        nHeight = GetButtonSize().cy - 2;
    const BOOL bHorz = IsHorizontal() || IsFloating() || !GetSafeHwnd();
    return std::max(nHeight, bHorz ? kitShared.textHeight : kitShared.textHeightVertical);
}

int CKitMenuBar::GetColumnWidth() const
{
    if (m_bHaveButtons)
        return GetButtonSizeInForce().cx;
    if (kitShared.menuRowHeight > 0)
        return kitShared.menuRowHeight - 2;
    return GetButtonSize().cx - 2;
}

CSize CKitMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    CalcMaxButtonHeight();
    if (m_pDockContext && m_pDockContext->m_bDragging) {
        if (!s_hookDrag)
            s_hookDrag = ::SetWindowsHookEx(WH_MOUSE, DragMouseProc, nullptr, ::GetCurrentThreadId());
        s_pDraggedBar = this;
    }
    if (((dwMode & LM_HORZ) && (dwMode & LM_MRUWIDTH)) || (IsFloating() && !(m_pDockContext && m_pDockContext->m_bDragging)))
        return CKitToolBar::CalcLayout(dwMode, nLength);
    const BOOL bVert = (dwMode & LM_VERTDOCK) || !(dwMode & LM_HORZ);
    CRect rect;
    if (m_pDockBar && m_pDockBar->GetSafeHwnd())
        m_pDockBar->GetClientRect(rect);
    if (rect.IsRectEmpty() && GetOwner() && GetOwner()->GetSafeHwnd())
        GetOwner()->GetClientRect(rect);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, !bVert);
    const CSize sizeBar = CKitToolBar::CalcLayout(dwMode, nLength);
    if (bVert)
        return CSize(sizeBar.cx, std::max(int(rect.Height() + inside.Height()), int(sizeBar.cy)));
    return CSize(std::max(int(rect.Width() + inside.Width()), int(sizeBar.cx)), sizeBar.cy);
}

CSize CKitMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (GetButtonCount() == 0)
        return CSize(GetColumnWidth(), GetRowHeight());
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

CSize CKitMenuBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (GetButtonCount() == 0)
        return CSize(GetColumnWidth(), GetRowHeight());
    return CalcLayout(dwMode, nLength);
}

void CKitMenuBar::AdjustLocations()
{
    CKitToolBar::AdjustLocations();
    if (!m_bMaximizeMode || !GetSafeHwnd() || m_nSystemButtonsNum == 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontal() || IsFloating();
    int nLast = GetButtonCount() - 1;
    if (m_pCustomizeBtn && nLast >= 0 && GetButtonAt(nLast) == m_pCustomizeBtn)
        --nLast;
    CRect rect(rectClient.right - m_szSystemButton.cx, rectClient.bottom - m_szSystemButton.cy, rectClient.right,
               rectClient.bottom);
    if (bHorz)
        rect.OffsetRect(0, -(rectClient.Height() - m_szSystemButton.cy) / 2);
    for (int i = 0; i < m_nSystemButtonsNum && nLast >= 0; ++i, --nLast) {
        CKitToolbarButton* pButton = GetButtonAt(nLast);
        if (rect != pButton->Rect()) {
            pButton->SetRect(rect);
            pButton->OnMove();
        }
        pButton->Show(TRUE);
        if (bHorz)
            rect.OffsetRect(-m_szSystemButton.cx, 0);
        else
            rect.OffsetRect(0, -m_szSystemButton.cy);
    }
}

INT_PTR CKitMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int i = const_cast<CKitMenuBar*>(this)->HitTest(point);
    if (DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(i)))
        return -1;
    return CKitToolBar::OnToolHitTest(point, pTI);
}

// -- keyboard -----------------------------------------------------------------------------------------

int CKitMenuBar::GetFirstOrdinaryButton() const
{
    int i = 0;
    if (m_bMaximizeMode && m_hSysMenu)
        ++i;
    return i < GetButtonCount() ? i : -1;
}

int CKitMenuBar::GetLastOrdinaryButton() const
{
    int i = GetButtonCount() - 1;
    if (m_pCustomizeBtn && i >= 0 && GetButtonAt(i) == m_pCustomizeBtn)
        --i;
    if (m_bMaximizeMode)
        i -= m_nSystemButtonsNum;
    return i >= GetFirstOrdinaryButton() ? i : -1;
}

void CKitMenuBar::MoveHot(int iStep)
{
    const int iFirst = GetFirstOrdinaryButton();
    const int iLast = GetLastOrdinaryButton();
    if (iFirst < 0 || iLast < 0)
        return;
    int i = m_iHighlighted;
    const int n = iLast - iFirst + 1;
    for (int k = 0; k < n; ++k) {
        if (i < iFirst || i > iLast)
            i = iStep > 0 ? iFirst : iLast;
        else
            i = iFirst + ((i - iFirst + iStep) % n + n) % n;
        const CKitToolbarButton* pButton = GetButtonAt(i);
        if (!pButton->IsSeparator() && !pButton->IsHidden())
            break;
    }
    SetHot(i);
}

void CKitMenuBar::ActivateKeyboard()
{
    if (!GetSafeHwnd())
        return;
    if (::GetFocus() != GetSafeHwnd()) {
        m_hwndLastFocus = ::GetFocus();
        SetFocus();
    }
    if (m_iHighlighted < 0 && GetFirstOrdinaryButton() >= 0)
        SetHot(GetFirstOrdinaryButton());
}

BOOL CKitMenuBar::DropDownMenu(CKitToolbarButton* pButton)
{
    auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
    if (!pMenu)
        return FALSE;
    if (!pMenu->GetPopupMenu() && !pMenu->OpenPopupMenu(this))
        return FALSE;
    if (CKitPopupMenu* pPopup = pMenu->GetPopupMenu())
        pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CKitMenuBar::OpenMnemonic(UINT nChar)
{
    const UINT uiUpper = CKitKeyboardManager::TranslateCharToUpper(nChar);
    for (int i = GetFirstOrdinaryButton(); i >= 0 && i <= GetLastOrdinaryButton(); ++i) {
        CKitToolbarButton* pButton = GetButtonAt(i);
        if (pButton->IsSeparator() || pButton->GetMnemonic() != TCHAR(uiUpper) || uiUpper == 0)
            continue;
        if (::GetFocus() != GetSafeHwnd()) {
            m_hwndLastFocus = ::GetFocus();
            SetFocus();
        }
        SetHot(i);
        if (DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton))
            DropDownMenu(pButton);
        else
            CKitToolBar::ProcessCommand(pButton);
        return TRUE;
    }
    return FALSE;
}

void CKitMenuBar::OpenAdjacentMenu(int iStep)
{
    int iOpen = -1;
    CKitToolbarMenuButton* pOpen = GetDroppedDownMenu(&iOpen);
    const int nAnimation = CKitToolBar::s_nMenuAnimation;
    CKitToolBar::s_nMenuAnimation = 0;
    if (pOpen)
        pOpen->OnCancelMode();
    if (iOpen >= 0)
        m_iHighlighted = iOpen;
    MoveHot(iStep);
    if (CKitToolbarButton* pHot = GetButtonAt(m_iHighlighted))
        DropDownMenu(pHot);
    CKitToolBar::s_nMenuAnimation = nAnimation;
}

BOOL CKitMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || GetDroppedDownMenu() || pMsg->hwnd != GetSafeHwnd())
        return CKitToolBar::PreTranslateMessage(pMsg);
    const int iHot = m_iHighlighted;
    if (iHot < GetFirstOrdinaryButton() || iHot > GetLastOrdinaryButton() || iHot < 0) {
        if (pMsg->wParam == VK_ESCAPE) {
            Deactivate();
            return TRUE;
        }
        return CKitToolBar::PreTranslateMessage(pMsg);
    }
    CKitToolbarButton* pHot = GetButtonAt(iHot);
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pHot))
            DropDownMenu(pHot);
        else {
            CKitToolbarButton* pButton = pHot;
            Deactivate();
            CKitToolBar::ProcessCommand(pButton);
        }
        return TRUE;
    case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        return TRUE;
    case VK_LEFT: MoveHot(-1); return TRUE;
    case VK_RIGHT: MoveHot(+1); return TRUE;
    case VK_DOWN: DropDownMenu(pHot); return TRUE;
    default: break;
    }
    if (OpenMnemonic(UINT(pMsg->wParam)))
        return TRUE;
    return TRUE;  // the bar has the keyboard: nothing else gets the key
}

BOOL CKitMenuBar::Deactivate()
{
    SetShowAllCommands(FALSE);
    KillTimer(kExpandTimer);
    return CKitToolBar::Deactivate();
}

int CKitMenuBar::SetHot(int iHot)
{
    const int iOld = m_iHighlighted;
    if (iHot != m_iHighlighted) {
        InvalidateButton(m_iHighlighted);
        m_iHighlighted = m_iHot = iHot;
        InvalidateButton(m_iHighlighted);
        if (GetSafeHwnd())
            UpdateWindow();
    }
    if (GetSafeHwnd()) {
        KillTimer(kExpandTimer);
        if (GetDroppedDownMenu())
            SetTimer(kExpandTimer, kExpandDelay, nullptr);
        else
            SetShowAllCommands(FALSE);
    }
    return iOld;
}

void CKitMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kExpandTimer) {
        CKitToolBar::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kExpandTimer);
    CKitToolbarMenuButton* pOpen = GetDroppedDownMenu();
    if (!pOpen || !pOpen->GetPopupMenu())
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (pOpen->Rect().PtInRect(pt) && !pOpen->GetPopupMenu()->AreAllCommandsShown())
        pOpen->GetPopupMenu()->ShowAllCommands();
}

void CKitMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // With a menu open, pointing at another title opens that one.
    int iOpen = -1;
    CKitToolbarMenuButton* pOpen = GetDroppedDownMenu(&iOpen);
    const int iHit = HitTest(point);
    if (pOpen && iHit >= 0 && iHit != iOpen && !IsCustomizeMode()) {
        if (auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, GetButtonAt(iHit))) {
            pOpen->OnCancelMode();
            SetHot(iHit);
            pMenu->OpenPopupMenu(this);
            SetHot(iHit);
            return;
        }
    }
    if (pOpen)
        return;  // the open title stays hot
    CKitToolBar::OnMouseMove(nFlags, point);
}

void CKitMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (HitTest(point) < 0 && GetDroppedDownMenu())
        return;
    CKitToolBar::OnLButtonDown(nFlags, point);
}

BOOL CKitMenuBar::ExpandsOnDoubleClick() const
{
    return !s_bShowAllCommands && CKitToolBar::s_bRecentlyUsedMenus && KitCommandUsage().HasEnoughData() &&
           !IsCustomizeMode();
}

void CKitMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iHit = HitTest(point);
    CKitToolbarButton* pButton = GetButtonAt(iHit);
    if (auto* pSys = DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, pButton)) {
        pSys->OnDblClk(this);
        return;
    }
    if (!ExpandsOnDoubleClick())
        return;
    auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
    if (!pMenu)
        return;
    pMenu->OnCancelMode();  // closing it leaves the bar: the flag is set after
    SetShowAllCommands(TRUE);
    if (pMenu->OpenPopupMenu(this)) {
        SetHot(iHit);
        InvalidateButton(iHit);
        UpdateWindow();
    }
}

void CKitMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    CKitToolBar::OnSetFocus(pOldWnd);
    if (GetDroppedDownMenu())
        return;
    if (CWnd* pOwner = GetOwner(); pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (m_iHighlighted < 0 && GetFirstOrdinaryButton() >= 0)
        SetHot(GetFirstOrdinaryButton());
}

void CKitMenuBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CKitToolBar::OnWindowPosChanged(lpwndpos);
    if (s_pDraggedBar == this && !(m_pDockContext && m_pDockContext->m_bDragging))
        RemoveDragHook();
}
