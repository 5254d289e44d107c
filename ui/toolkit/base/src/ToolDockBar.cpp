#include "kit/ToolDockBar.h"

#include "kit/DialogBar.h"
#include "kit/MenuBar.h"
#include "kit/SizingControlBar.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CKitToolDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CKitToolDockBar, CDockBar)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

const CKitToolDockBar::Side CKitToolDockBar::kSides[4] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

CKitToolDockBar::CKitToolDockBar() : CDockBar(FALSE) {}
CKitToolDockBar::~CKitToolDockBar() = default;

BOOL CKitToolDockBar::IsFlushBar(const CControlBar* pBar)
{
    return pBar && (pBar->IsKindOf(RUNTIME_CLASS(CKitToolBar)) || pBar->IsKindOf(RUNTIME_CLASS(CKitSizingControlBar)) ||
                    pBar->IsKindOf(RUNTIME_CLASS(CKitDialogBar)));
}

BOOL CKitToolDockBar::IsFrameIconic() const
{
    if (m_bFloating)
        return FALSE;
    CWnd* pParent = GetParent();
    return pParent && pParent->GetSafeHwnd() && pParent->IsIconic();
}

void CKitToolDockBar::RecordPlaceInFrame()
{
    if (m_bFloating || IsFrameIconic() || !GetParent())
        return;
    CRect rect;
    GetWindowRect(rect);
    GetParent()->ScreenToClient(rect);
    m_ptInFrame = rect.TopLeft();
}

void CKitToolDockBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CDockBar::OnWindowPosChanged(lpwndpos);
    if (!(lpwndpos->flags & SWP_NOMOVE))
        RecordPlaceInFrame();
}

void CKitToolDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CDockBar::GetBarInfo(pInfo);
    if (m_bFloating)
        return;
    // Its place in the frame, not on the screen (a minimised frame's is
    // nowhere): the last one it had while the frame showed.
    RecordPlaceInFrame();
    pInfo->m_pointPos = m_ptInFrame;
}

CSize CKitToolDockBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    const bool horz = IsHorzDock();
    // A minimised frame offers no room: the rows stay as they are.
    if (IsFrameIconic())
        return m_sizeLastLayout;
    RecordPlaceInFrame();
    const auto [startAlong, startAcross, endMarginAlong, endMarginAcross, endAlong] = GetLayoutRoom(horz);
    const int border = horz ? AFX_CX_BORDER2 : AFX_CY_BORDER2;

    // The row being laid out.
    int across = startAcross;
    int rowEnd = startAlong;  // where the last bar of the row ends
    int rowThick = 0;
    int rowOverlap = 0;       // how far the next row comes back over this one
    CControlBar* pPrev = nullptr;
    int maxAlong = 0;
    bool any = false;
    auto closeRow = [&] {
        if (pPrev)
            across += rowThick - rowOverlap;
        rowEnd = startAlong;
        rowThick = 0;
        rowOverlap = 0;
        pPrev = nullptr;
    };

    struct Move {
        CControlBar* pBar;
        CRect rect;
    };
    std::vector<Move> moves;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (!m_arrBars[i]) {
            closeRow();
            continue;
        }
        CControlBar* pBar = GetBarToLayOut(i);
        if (!pBar)
            continue;
        const CSize size = GetDockedSize(pBar, horz);
        const bool bMenu = !m_bFloating && pBar->IsKindOf(RUNTIME_CLASS(CKitMenuBar));
        int lenAlong = horz ? size.cx : size.cy;
        const int lenAcross = horz ? size.cy : size.cx;
        if (bMenu)
            lenAlong = std::max(1, endAlong - startAlong);
        const int overlap = pPrev && IsFlushBar(pPrev) && IsFlushBar(pBar) ? 0 : (pPrev ? border : 0);
        int along = rowEnd - overlap;
        const CRect current = GetBarRect(pBar);
        int pos = along;
        if (!m_bFloating) {
            pos = std::max(pos, int(horz ? current.left : current.top));
            bool bDidNotFit = false;
            if (pos + lenAlong > endAlong) {
                bDidNotFit = true;
                pos = std::max(along, endAlong - lenAlong);
            }
            // No room left at all, or a menu bar that cannot have its row:
            // the bar starts the next row.
            const bool bWrap = pos >= endAlong - overlap || (bMenu && bDidNotFit);
            if (bWrap && pPrev && m_arrBars[i - 1] != nullptr) {
                m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                ++i;
                closeRow();
                along = startAlong;
                pos = along;
            }
        }
        // A toolbar that runs past the row's end is cut there (the rest
        // goes behind its chevron).
        int windowAlong = lenAlong;
        if (!m_bFloating && !bMenu && pBar->IsKindOf(RUNTIME_CLASS(CKitToolBar)) && pos + lenAlong > endAlong)
            windowAlong = std::max(endAlong - pos, std::min(lenAlong, 2 * lenAcross));
        CRect rect = horz ? CRect(pos, across, pos + windowAlong, across + lenAcross)
                          : CRect(across, pos, across + lenAcross, pos + windowAlong);
        if (!m_bLayoutQuery && rect != current)
            moves.push_back({pBar, rect});
        RememberDockPlace(pBar, rect);
        rowEnd = pos + windowAlong;
        rowThick = std::max(rowThick, lenAcross);
        if (!IsFlushBar(pBar))
            rowOverlap = border;
        maxAlong = std::max(maxAlong, rowEnd);
        pPrev = pBar;
        any = true;
    }
    closeRow();
    if (!moves.empty()) {
        HDWP hdwp = ::BeginDeferWindowPos(int(moves.size()));
        for (const Move& m : moves)
            if (hdwp)
                hdwp = ::DeferWindowPos(hdwp, m.pBar->m_hWnd, nullptr, m.rect.left, m.rect.top, m.rect.Width(),
                                        m.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (hdwp)
            ::EndDeferWindowPos(hdwp);
        else
            for (const Move& m : moves)
                m.pBar->SetWindowPos(nullptr, m.rect.left, m.rect.top, m.rect.Width(), m.rect.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CSize result;
    if (!any) {
        result = CSize(horz && bStretch ? 32767 : 0, !horz && bStretch ? 32767 : 0);
    } else {
        const int totalAcross = across + endMarginAcross + 1;
        const int totalAlong = bStretch ? 32767 : maxAlong + endMarginAlong + 1;
        result = horz ? CSize(totalAlong, totalAcross) : CSize(totalAcross, totalAlong);
    }
    if (!m_bLayoutQuery)
        m_sizeLastLayout = result;
    return result;
}

BOOL CKitToolDockBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitToolDockBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CKitVisualManager::GetActiveManager()->PaintBarBackground(pDC, this, rect, rect);
}

void CKitToolDockBar::ReplaceDockBars(CFrameWnd* pFrame, DWORD dwDockStyle)
{
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align))
            continue;
        CControlBar* pOld = pFrame->GetControlBar(side.nID);
        if (pOld && pOld->IsKindOf(RUNTIME_CLASS(CKitToolDockBar)))
            continue;
        // The bars docked at the side go over with their rows; they wait in
        // the frame while their dock bar changes.
        CPtrArray slots;
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CDockBar, pOld)) {
            slots.Copy(pDockBar->m_arrBars);
            for (int i = 0; i < slots.GetSize(); ++i)
                if (CControlBar* pBar = pDockBar->GetDockedControlBar(i)) {
                    pBar->m_pDockBar = nullptr;
                    pBar->SetParent(pFrame);
                }
            pDockBar->m_arrBars.RemoveAll();
            pDockBar->m_arrBars.Add(nullptr);
        }
        if (pOld) {
            pFrame->RemoveControlBar(pOld);
            pOld->m_pDockSite = nullptr;
            const BOOL bDeletesItself = pOld->m_bAutoDelete;
            pOld->DestroyWindow();
            if (!bDeletesItself)
                delete pOld;
        }
        auto* pNew = new CKitToolDockBar;
        pNew->m_bAutoDelete = TRUE;
        if (!pNew->Create(pFrame, kWindowStyle | side.style, side.nID)) {
            delete pNew;
            AfxThrowResourceException();
        }
        if (slots.GetSize() > 1) {
            pNew->m_arrBars.RemoveAll();
            for (int i = 0; i < slots.GetSize(); ++i) {
                pNew->m_arrBars.Add(slots[i]);
                if (CControlBar* pBar = pNew->GetDockedControlBar(i)) {
                    pBar->m_pDockBar = pNew;
                    pBar->SetParent(pNew);
                }
            }
        }
    }
    pFrame->DelayRecalcLayout();
}
