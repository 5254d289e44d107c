// CToolTipCtrl: the tool tip control's messages; and the framework's tool
// tips: the hook of CWnd::FilterToolTipMessage puts the tool under the
// mouse into one tool tip control of the thread and relays the mouse to it.
#include "mfc/CommonControls.h"

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    return CWnd::CreateEx(dwStyleEx | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                          nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFO{};
    ti.cbSize = sizeof ti;
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        // The window itself is the tool, named by its parent.
        ti.hwnd = ::GetParent(hwnd) ? ::GetParent(hwnd) : hwnd;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        ti.hwnd = hwnd;
        ti.uId = nIDTool;
    }
}

void CToolTipCtrl::Activate(BOOL bActivate) { ::SendMessage(m_hWnd, TTM_ACTIVATE, bActivate, 0); }

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text = afx::LoadText(nIDText);
    return AddTool(pWnd, text.IsEmpty() ? LPSTR_TEXTCALLBACK : static_cast<LPCTSTR>(text), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    ti.uFlags |= TTF_SUBCLASS;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    char buffer[512] = {};
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = buffer;
    ::SendMessage(m_hWnd, TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
    str = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(*lpToolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    ::SendMessage(m_hWnd, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO info{};
    info.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    info.pt = pt;
    info.ti.cbSize = sizeof info.ti;
    BOOL hit = static_cast<BOOL>(::SendMessage(m_hWnd, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (hit && lpToolInfo)
        *lpToolInfo = info.ti;
    return hit;
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
void CToolTipCtrl::SetDelayTime(UINT nDelay) { ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString text = afx::LoadText(nIDText);
    UpdateTipText(static_cast<LPCTSTR>(text), pWnd, nIDTool);
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }
void CToolTipCtrl::Pop() { ::SendMessage(m_hWnd, TTM_POP, 0, 0); }
void CToolTipCtrl::Update() { ::SendMessage(m_hWnd, TTM_UPDATE, 0, 0); }
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }

// -- the framework's tool tips --------------------------------------------------------------------
namespace {

// The thread's tool tip window (owned by the top-level window of the tool it
// last showed) and the one tool it holds.
struct FrameworkTips {
    HWND tip = nullptr;
    TOOLINFO tool{};
    std::string text;
    bool hasTool = false;
};
thread_local FrameworkTips g_tips;

// The thread's tip window is still there (and still a tool tip: a handle
// may come back for another window once the old one is gone).
bool TipAlive()
{
    char cls[64] = {};
    return g_tips.tip && ::IsWindow(g_tips.tip) && ::GetClassName(g_tips.tip, cls, sizeof cls) &&
           lstrcmpi(cls, TOOLTIPS_CLASS) == 0;
}

// The text of a framework tool: the window's TTN_NEEDTEXT answer, its
// frame's, else the tool id's string resource after the '\n' (the whole
// string when it has none).
std::string ToolText(CWnd* pOwner, int nHit, const TOOLINFO& ti)
{
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK)
        return ti.lpszText;
    NMTTDISPINFO di{};
    di.hdr.hwndFrom = g_tips.tip;
    di.hdr.idFrom = ti.uId;
    di.hdr.code = TTN_NEEDTEXT;
    di.uFlags = ti.uFlags;
    auto answer = [&]() -> std::string {
        if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(di.lpszText))
            return di.lpszText;
        if (di.lpszText && IS_INTRESOURCE(di.lpszText) && di.lpszText)
            return static_cast<LPCTSTR>(afx::LoadText(static_cast<UINT>(reinterpret_cast<UINT_PTR>(di.lpszText))));
        di.szText[sizeof di.szText - 1] = '\0';
        return di.szText;
    };
    HWND asked[2] = {ti.hwnd, nullptr};
    if (CFrameWnd* frame = pOwner->GetParentFrame())
        asked[1] = frame->GetSafeHwnd();
    for (HWND target : asked) {
        if (!target || !::IsWindow(target))
            continue;
        ::SendMessage(target, WM_NOTIFY, ti.uId, reinterpret_cast<LPARAM>(&di));
        std::string text = answer();
        if (!text.empty())
            return text;
    }
    CString prompt = afx::LoadText(static_cast<UINT>(nHit));
    std::string s = static_cast<LPCTSTR>(prompt);
    size_t newline = s.find('\n');
    return newline == std::string::npos ? s : s.substr(newline + 1);
}

void DropTool()
{
    if (g_tips.hasTool && TipAlive())
        ::SendMessage(g_tips.tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&g_tips.tool));
    g_tips.hasTool = false;
}

void FrameworkToolTipHook(CWnd* pOwner, int nHit, const TOOLINFO* pTI, const MSG* pMsg)
{
    if (nHit == -2) {
        // A click or a key: the tip goes, and the tool stays until the mouse leaves.
        if (TipAlive() && pMsg)
            ::SendMessage(g_tips.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        return;
    }
    DropTool();
    if (nHit == -1 || !pTI || !pOwner) {
        if (TipAlive())
            ::SendMessage(g_tips.tip, TTM_POP, 0, 0);
        return;
    }
    HWND top = ::GetAncestor(pOwner->GetSafeHwnd(), GA_ROOT);
    if (!TipAlive() || ::GetWindow(g_tips.tip, GW_OWNER) != top) {
        if (TipAlive())
            ::DestroyWindow(g_tips.tip);
        g_tips.tip = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, top,
                                      nullptr, nullptr, nullptr);
        if (!g_tips.tip)
            return;
        ::SendMessage(g_tips.tip, TTM_SETMAXTIPWIDTH, 0, 300);
    }
    g_tips.tool = *pTI;
    g_tips.tool.cbSize = sizeof(TOOLINFO);
    g_tips.tool.uFlags &= ~UINT(TTF_SUBCLASS | TTF_NOTBUTTON);
    g_tips.text = ToolText(pOwner, nHit, *pTI);
    if (g_tips.text.empty())
        return;
    g_tips.tool.lpszText = g_tips.text.data();
    if (!(g_tips.tool.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&g_tips.tool.rect))
        ::GetClientRect(g_tips.tool.hwnd, &g_tips.tool.rect);
    if (!::SendMessage(g_tips.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&g_tips.tool)))
        return;
    g_tips.hasTool = true;
    if (pMsg) {
        MSG relayed = *pMsg;
        // The tool is named in its own window's terms.
        HWND toolWindow = (g_tips.tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(g_tips.tool.uId) : g_tips.tool.hwnd;
        POINT pt = pMsg->pt;
        ::ScreenToClient(toolWindow, &pt);
        relayed.hwnd = toolWindow;
        relayed.message = WM_MOUSEMOVE;
        relayed.lParam = MAKELPARAM(pt.x, pt.y);
        ::SendMessage(g_tips.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
}

struct HookInstaller {
    HookInstaller() { AfxSetToolTipHook(&FrameworkToolTipHook); }
} installer;

} // namespace
