#include "kit/Dialog.h"

#include "kit/CommandManager.h"
#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"
#include "kit/UserTools.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CKitDialog, CDialog)

namespace {

constexpr int kAccelerator = 1;        // the high word of WM_COMMAND from an accelerator
constexpr UINT kFloatSyncActive = 0x40; // FS_SYNCACTIVE of WM_FLOATSTATUS

HHOOK g_hMouseHook = nullptr;
CKitDialogHelper* g_pPopupOwner = nullptr;

BOOL IsButtonDown(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: return TRUE;
    default: return FALSE;
    }
}

LRESULT CALLBACK DialogMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && g_pPopupOwner && IsButtonDown(wParam)) {
        const auto* pInfo = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
        CDialog* pDlg = g_pPopupOwner->GetDialog();
        CRect rectDlg;
        if (pDlg && pDlg->GetSafeHwnd()) {
            pDlg->GetWindowRect(rectDlg);
            if (!rectDlg.PtInRect(pInfo->pt))
                g_pPopupOwner->ProcessMouseClick(pInfo->pt);
        }
    }
    return CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

void RemoveHook()
{
    if (g_hMouseHook) {
        UnhookWindowsHookEx(g_hMouseHook);
        g_hMouseHook = nullptr;
    }
    g_pPopupOwner = nullptr;
}

BOOL IsWindowClass(CWnd* pWnd, const char* name)
{
    char buffer[64] = {};
    return pWnd && pWnd->GetSafeHwnd() && GetClassName(pWnd->GetSafeHwnd(), buffer, sizeof buffer) &&
           strcasecmp(buffer, name) == 0;
}

} // namespace

// -- the helper ---------------------------------------------------------------------------

CKitDialogHelper::~CKitDialogHelper()
{
    if (g_pPopupOwner == this)
        RemoveHook();
}

CKitDialogHelper* CKitDialogHelper::GetPopupOwner() { return g_pPopupOwner; }
BOOL CKitDialogHelper::IsHookInstalled() { return g_hMouseHook != nullptr; }

void CKitDialogHelper::SetActiveMenu(CKitPopupMenu* pMenu)
{
    CKitPopupMenu::SetActivePopupMenu(pMenu);
    if (!pMenu) {
        RemoveHook();
        return;
    }
    if (!g_hMouseHook)
        g_hMouseHook = SetWindowsHookEx(WH_MOUSE, DialogMouseHook, nullptr, GetCurrentThreadId());
    g_pPopupOwner = this;
}

void CKitDialogHelper::OnDestroy()
{
    if (g_pPopupOwner == this)
        g_pPopupOwner = nullptr;
}

void CKitDialogHelper::ClosePopup(CKitPopupMenu* pMenu)
{
    if (pMenu && pMenu->GetSafeHwnd())
        pMenu->SendMessage(WM_CLOSE);
}

BOOL CKitDialogHelper::ProcessMouseClick(POINT pt)
{
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActivePopupMenu();
    if (CKitToolBar::IsCustomizeMode() || !pMenu || !pMenu->GetSafeHwnd())
        return FALSE;
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    if (rectMenu.PtInRect(pt))
        return FALSE;
    // A click on the button that opened the popup closes it and ends there.
    if (CKitToolbarMenuButton* pParent = pMenu->GetParentButton()) {
        if (pParent->m_pParentBar && pParent->m_pParentBar->GetSafeHwnd()) {
            CRect rectButton = pParent->Rect();
            pParent->m_pParentBar->ClientToScreen(rectButton);
            if (rectButton.PtInRect(pt)) {
                ClosePopup(pMenu);
                return TRUE;
            }
        }
    }
    // Anywhere else outside: the popup closes and the click goes on.
    ClosePopup(pMenu);
    return FALSE;
}

BOOL CKitDialogHelper::ProcessMouseMove(POINT pt)
{
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActivePopupMenu();
    if (CKitToolBar::IsCustomizeMode() || !pMenu || !pMenu->GetSafeHwnd())
        return FALSE;
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    if (rectMenu.PtInRect(pt))
        return FALSE;
    // Outside the open cascade the move is the popup's, not the dialog's.
    for (CKitPopupMenu* p = pMenu; p;) {
        CRect rect;
        p->GetWindowRect(rect);
        if (rect.PtInRect(pt))
            return FALSE;
        CKitToolbarMenuButton* pButton = p->GetParentButton();
        p = pButton && pButton->m_pParentBar ? DYNAMIC_DOWNCAST(CKitPopupMenu, pButton->m_pParentBar->GetParent())
                                             : nullptr;
    }
    return TRUE;
}

BOOL CKitDialogHelper::PreTranslateMessage(MSG* pMsg)
{
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActivePopupMenu();
    const BOOL bOpen = pMenu && pMenu->GetSafeHwnd();
    switch (pMsg->message) {
    case WM_KEYDOWN:
        if (!bOpen)
            return FALSE;
        pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (bOpen && pMsg->wParam == VK_MENU) {
            pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYUP: return bOpen;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        const POINT pt = {GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        return ProcessMouseClick(pt);
    }
    case WM_MOUSEMOVE: {
        POINT pt = {GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        return ProcessMouseMove(pt);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        POINT pt = {GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (ProcessMouseClick(pt))
            return TRUE;
        return !::IsWindow(pMsg->hwnd);
    }
    default: return FALSE;
    }
}

BOOL CKitDialogHelper::OnCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != kAccelerator)
        return FALSE;
    const UINT nCmd = LOWORD(wParam);
    KitCommandUsage().AddCmd(nCmd);
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActivePopupMenu();
    if (pMenu && pMenu->GetSafeHwnd()) {
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    return pTools && pTools->InvokeTool(nCmd);
}

void CKitDialogHelper::OnActivate(UINT nState, CWnd* pWndOther)
{
    m_pDlg->m_nFlags &= ~WF_STAYACTIVE;
    CWnd* pAsk = nState != WA_INACTIVE ? m_pDlg : pWndOther;
    if (!pAsk) {
        m_pDlg->SendMessage(WM_NCPAINT, 1);
        return;
    }
    if (pAsk == m_pDlg || (pAsk->SendMessage(WM_FLOATSTATUS, kFloatSyncActive) & kFloatSyncActive))
        m_pDlg->m_nFlags |= WF_STAYACTIVE;
}

void CKitDialogHelper::OnNcActivate(BOOL& bActive)
{
    if (m_pDlg->m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (!m_pDlg->IsWindowEnabled())
        bActive = FALSE;
}

// -- the dialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitDialog, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitDialog::~CKitDialog()
{
    if (m_bAutoDestroyBmp && m_hBkgrBitmap)
        DeleteObject(m_hBkgrBitmap);
}

void CKitDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBkgr.DeleteObject();
    if (color != COLORREF(-1))
        m_brBkgr.CreateSolidBrush(color);
    if (bRepaint && GetSafeHwnd())
        Invalidate();
}

void CKitDialog::SetBackgroundImage(HBITMAP hBitmap, int location, BOOL bAutoDestroy, BOOL bRepaint)
{
    if (m_bAutoDestroyBmp && m_hBkgrBitmap && m_hBkgrBitmap != hBitmap)
        DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_nBkgrLocation = location;
    m_bAutoDestroyBmp = bAutoDestroy;
    m_sizeBkgrBitmap = CSize(0, 0);
    BITMAP bm = {};
    if (hBitmap && GetObject(hBitmap, sizeof bm, &bm))
        m_sizeBkgrBitmap = CSize(bm.bmWidth, bm.bmHeight);
    if (bRepaint && GetSafeHwnd())
        Invalidate();
}

BOOL CKitDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKitDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

void CKitDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

BOOL CKitDialog::OnNcActivate(BOOL bActive)
{
    m_Impl.OnNcActivate(bActive);
    return BOOL(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

BOOL CKitDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!m_brBkgr.GetSafeHandle() && !m_hBkgrBitmap)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bTiled = m_hBkgrBitmap && m_nBkgrLocation == BACKGR_TILE;
    if (!bTiled) {
        if (m_brBkgr.GetSafeHandle())
            pDC->FillRect(rectClient, &m_brBkgr);
        else
            CDialog::OnEraseBkgnd(pDC);
    }
    if (!m_hBkgrBitmap || m_sizeBkgrBitmap.cx <= 0 || m_sizeBkgrBitmap.cy <= 0)
        return TRUE;
    if (bTiled) {
        for (int x = rectClient.left; x < rectClient.right; x += m_sizeBkgrBitmap.cx)
            for (int y = rectClient.top; y < rectClient.bottom; y += m_sizeBkgrBitmap.cy)
                pDC->DrawState(CPoint(x, y), m_sizeBkgrBitmap, m_hBkgrBitmap, DSS_NORMAL);
        return TRUE;
    }
    CPoint pt = rectClient.TopLeft();
    switch (m_nBkgrLocation) {
    case BACKGR_TOPRIGHT: pt.x = rectClient.right - m_sizeBkgrBitmap.cx; break;
    case BACKGR_BOTTOMLEFT: pt.y = rectClient.bottom - m_sizeBkgrBitmap.cy; break;
    case BACKGR_BOTTOMRIGHT:
        pt = CPoint(rectClient.right - m_sizeBkgrBitmap.cx, rectClient.bottom - m_sizeBkgrBitmap.cy);
        break;
    default: break;
    }
    pDC->DrawState(pt, m_sizeBkgrBitmap, m_hBkgrBitmap, DSS_NORMAL);
    return TRUE;
}

HBRUSH CKitDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if ((m_brBkgr.GetSafeHandle() || m_hBkgrBitmap) && nCtlColor == CTLCOLOR_STATIC &&
        (IsWindowClass(pWnd, "Static") || IsWindowClass(pWnd, "Button"))) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CKitDialog::OnDestroy()
{
    if (m_bAutoDestroyBmp && m_hBkgrBitmap) {
        DeleteObject(m_hBkgrBitmap);
        m_hBkgrBitmap = nullptr;
    }
    m_Impl.OnDestroy();
    CDialog::OnDestroy();
}
