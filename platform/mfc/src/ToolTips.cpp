// The framework's side of tool tips: which tool lies under the mouse of a
// window that asked for tips (OnToolHitTest), told to the tool tip control
// through its hook when it changes.
#include "ThreadState.h"

namespace {

AFX_TOOLTIPHOOK g_toolTipHook = nullptr;

bool SameTool(const TOOLINFO& a, const TOOLINFO& b)
{
    return a.hwnd == b.hwnd && a.uId == b.uId && a.uFlags == b.uFlags && a.rect.left == b.rect.left &&
           a.rect.top == b.rect.top && a.rect.right == b.rect.right && a.rect.bottom == b.rect.bottom;
}

} // namespace

AFX_TOOLTIPHOOK AfxSetToolTipHook(AFX_TOOLTIPHOOK pfnHook)
{
    AFX_TOOLTIPHOOK old = g_toolTipHook;
    g_toolTipHook = pfnHook;
    return old;
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~UINT(WF_TOOLTIPS);
        if (afx::State().hWndToolTipOwner == m_hWnd)
            CancelToolTips();
    }
    return TRUE;
}

void CWnd::CancelToolTips(BOOL bKeys)
{
    afx::ThreadState& st = afx::State();
    HWND owner = st.hWndToolTipOwner;
    st.hWndToolTipOwner = nullptr;
    st.nLastToolHit = -1;
    if (owner && g_toolTipHook && ::IsWindow(owner))
        g_toolTipHook(FromHandle(owner), -1, nullptr, nullptr);
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (!hWndChild || hWndChild == m_hWnd)
        return -1;
    INT_PTR nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        // Only buttons keep the tip where the mouse is.
        if (!(::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!(m_nFlags & WF_TOOLTIPS))
        return;
    UINT message = pMsg->message;
    afx::ThreadState& st = afx::State();
    bool mouseMove = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
    bool hides = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                 message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_KEYDOWN ||
                 message == WM_SYSKEYDOWN || message == WM_MOUSEWHEEL;
    if (hides) {
        if (st.hWndToolTipOwner == m_hWnd && g_toolTipHook)
            g_toolTipHook(this, -2, nullptr, pMsg);
        return;
    }
    if (!mouseMove)
        return;
    // No tips while a button is held (a drag, a selection).
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0)
        return;

    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    INT_PTR nHit = client.PtInRect(point) ? OnToolHitTest(point, &ti) : -1;

    bool sameOwner = st.hWndToolTipOwner == m_hWnd;
    if (sameOwner && nHit == st.nLastToolHit && (nHit == -1 || SameTool(ti, st.lastToolInfo)))
        return;
    // A tool of another window was showing: it is left first.
    if (!sameOwner && st.hWndToolTipOwner)
        CancelToolTips();
    st.hWndToolTipOwner = nHit == -1 ? nullptr : m_hWnd;
    st.nLastToolHit = nHit;
    st.lastToolInfo = ti;
    if (g_toolTipHook && (nHit != -1 || sameOwner))
        g_toolTipHook(this, int(nHit), nHit == -1 ? nullptr : &ti, pMsg);
}
