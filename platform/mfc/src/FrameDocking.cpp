// CFrameWnd's docking: its dock bars, docking and floating its bars, the
// dock state, and what it tells its floating frames.
#include "ThreadState.h"

#include "mfc/Docking.h"

#include <algorithm>
#include <set>

namespace {

struct DockSide {
    DWORD align;
    UINT nID;
    DWORD style;
};

// The order the sides are made and looked at: the top and bottom dock bars
// span the frame's width, the left and right ones what is between them.
const DockSide kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

// How close to an empty side a bar must come to dock at it.
constexpr int kEmptySideReach = 4;

CDockBar* DockBarOf(CFrameWnd* frame, UINT nID)
{
    CControlBar* bar = frame->GetControlBar(nID);
    if (!bar || !bar->IsDockBar() || static_cast<CDockBar*>(bar)->m_bFloating)
        return nullptr;
    return static_cast<CDockBar*>(bar);
}

CDockBar* FirstAllowedDockBar(CFrameWnd* frame, DWORD dwDockStyle)
{
    for (const DockSide& side : kSides)
        if (dwDockStyle & side.align)
            if (CDockBar* dockBar = DockBarOf(frame, side.nID))
                return dockBar;
    return nullptr;
}

} // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const DockSide& side : kSides) {
        if (!(dwDockStyle & side.align) || GetControlBar(side.nID))
            continue;
        auto* dockBar = new CDockBar;
        dockBar->m_bAutoDelete = TRUE;
        if (!dockBar->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.style, side.nID)) {
            delete dockBar;
            AfxThrowResourceException();
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    DockControlBar(pBar, nDockBarID ? DockBarOf(this, nDockBarID) : nullptr, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (!pDockBar)
        pDockBar = FirstAllowedDockBar(this, pBar->m_dwDockStyle ? pBar->m_dwDockStyle : CBRS_ALIGN_ANY);
    if (!pDockBar)
        return;
    if (pBar->m_pDockSite != this) {
        if (pBar->m_pDockSite)
            pBar->m_pDockSite->RemoveControlBar(pBar);
        pBar->m_pDockSite = this;
        AddControlBar(pBar);
    }
    pDockBar->DockControlBar(pBar, lpRect);
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (!pDockBar)
        pDockBar = FirstAllowedDockBar(this, pBar->m_dwDockStyle ? pBar->m_dwDockStyle : CBRS_ALIGN_ANY);
    if (pDockBar)
        pDockBar->ReDockControlBar(pBar, lpRect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    const CRuntimeClass* cls = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* object = cls->CreateObject();
    auto* frame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->Create(this, dwStyle)) {
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    CMiniDockFrameWnd* pDockFrame = nullptr;
    // A bar alone in its floating frame keeps that frame.
    if (pBar->m_pDockBar && pBar->m_pDockBar->m_bFloating && pBar->m_pDockBar->GetDockedCount() == 1) {
        CWnd* parent = pBar->m_pDockBar->GetParent();
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            pDockFrame = static_cast<CMiniDockFrameWnd*>(parent);
    }
    const DWORD align = dwStyle & CBRS_ALIGN_ANY;
    if (pDockFrame) {
        CDockBar& dockBar = pDockFrame->m_wndDockBar;
        if (align && (dockBar.m_dwStyle & CBRS_ALIGN_ANY) != align) {
            dockBar.m_dwStyle = (dockBar.m_dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | align;
            pBar->SetBarStyle((pBar->m_dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | align | CBRS_FLOATING);
        }
    } else {
        pDockFrame = CreateFloatingFrame((align ? align : CBRS_ALIGN_TOP) | (dwStyle & CBRS_FLOAT_MULTI) |
                                         (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC));
        if (!pDockFrame)
            return;
        pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pDockFrame->m_wndDockBar.DockControlBar(pBar);
    }
    pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pDockFrame->RecalcLayout(TRUE);
    if (pBar->IsVisible())
        pDockFrame->UpdateWindow();
}

DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar)
{
    for (const DockSide& side : kSides) {
        if (!(dwDockStyle & side.align))
            continue;
        CDockBar* dockBar = DockBarOf(this, side.nID);
        if (!dockBar || !dockBar->IsWindowVisible())
            continue;
        CRect rectBar;
        dockBar->GetWindowRect(&rectBar);
        // An empty side still takes a bar brought to its edge.
        if (rectBar.Width() == 0)
            rectBar.InflateRect(kEmptySideReach, 0);
        if (rectBar.Height() == 0)
            rectBar.InflateRect(0, kEmptySideReach);
        CRect common;
        if (common.IntersectRect(&rectBar, &rect)) {
            if (ppDockBar)
                *ppDockBar = dockBar;
            return side.align;
        }
    }
    if (ppDockBar)
        *ppDockBar = nullptr;
    return 0;
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    // The frame's own palettes: the popups it owns.
    struct Walk {
        HWND owner;
        DWORD flags;
        std::vector<HWND> found;
    } walk{m_hWnd, dwFlags, {}};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(lParam);
            if (::GetWindow(hWnd, GW_OWNER) == w->owner)
                w->found.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    for (HWND hWnd : walk.found)
        if (::IsWindow(hWnd))
            ::SendMessage(hWnd, WM_FLOATSTATUS, dwFlags, 0);
}

// -- the dock state ---------------------------------------------------------------------------
void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (!bar->m_hWnd)
            continue;
        auto* info = new CControlBarInfo;
        bar->GetBarInfo(info);
        state.m_arrBarInfo.Add(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    std::vector<CControlBarInfo*> dockBars, bars, floating;
    std::set<UINT> claimed;
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        info->m_pBar = nullptr;
        if (info->m_bDockBar) {
            // A bar named by two dock bars belongs to the first.
            for (int j = 0; j < info->m_arrBarID.GetSize(); ++j) {
                auto id = reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]);
                if (id == 0 || (id & 0x10000))
                    continue;
                if (!claimed.insert(UINT(id)).second)
                    info->m_arrBarID.RemoveAt(j--);
            }
        }
    }
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (info->m_bDockBar && info->m_bFloating) {
            // A floating frame, made only when a bar it names is there.
            bool any = false;
            for (int j = 0; j < info->m_arrBarID.GetSize() && !any; ++j) {
                auto id = reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]);
                CControlBar* bar = id && !(id & 0x10000) ? GetControlBar(UINT(id)) : nullptr;
                any = bar && !bar->IsDockBar();
            }
            if (!any)
                continue;
            CMiniDockFrameWnd* frame = CreateFloatingFrame(info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (!frame)
                continue;
            // Kept on the screen whatever the record says.
            CPoint pt = info->m_pointPos;
            CRect clip = state.m_rectClip;
            if (clip.IsRectEmpty())
                clip.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN) - ::GetSystemMetrics(SM_CXICON),
                             ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYICON));
            pt.x = std::clamp(int(pt.x), int(clip.left), std::max(int(clip.left), int(clip.right)));
            pt.y = std::clamp(int(pt.y), int(clip.top), std::max(int(clip.top), int(clip.bottom)));
            CRect rect(pt, CSize(10, 10));
            frame->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            info->m_pBar = &frame->m_wndDockBar;
            floating.push_back(info);
            dockBars.push_back(info);
            continue;
        }
        CControlBar* bar = GetControlBar(info->m_nBarID);
        if (!bar || bar->IsDockBar() != bool(info->m_bDockBar))
            continue;
        if (bar->IsDockBar() && static_cast<CDockBar*>(bar)->m_bFloating)
            continue;
        info->m_pBar = bar;
        (info->m_bDockBar ? dockBars : bars).push_back(info);
    }
    // The rows first, then each bar's place in them.
    for (CControlBarInfo* info : dockBars)
        info->m_pBar->SetBarInfo(info, this);
    for (CControlBarInfo* info : bars)
        info->m_pBar->SetBarInfo(info, this);
    for (CControlBarInfo* info : floating) {
        auto* frame = static_cast<CMiniDockFrameWnd*>(info->m_pBar->GetParent());
        frame->RecalcLayout(TRUE);
        if (frame->m_wndDockBar.GetDockedVisibleCount() > 0)
            frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    DelayRecalcLayout();
    CWinApp* app = AfxGetApp();
    if (app && (app->m_nCmdShow == SW_MINIMIZE || app->m_nCmdShow == SW_SHOWMINNOACTIVE))
        m_nIdleFlags &= ~UINT(idleNotify);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}
