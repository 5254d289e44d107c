// CDockBar: the rows of bars along one side of a frame, or inside a
// floating frame.
#include "ThreadState.h"

#include "mfc/Docking.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
END_MESSAGE_MAP()

namespace {

// Slots below this value are placeholders: the id of a bar that left.
constexpr UINT_PTR kPlaceholderLimit = 0x10000;

bool IsPlaceholder(void* p)
{
    return p && reinterpret_cast<UINT_PTR>(p) < kPlaceholderLimit;
}

void* Placeholder(UINT nID)
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(nID & 0xFFFF));
}

UINT IdOf(CControlBar* pBar)
{
    return pBar->m_hWnd ? UINT(::GetDlgCtrlID(pBar->m_hWnd)) & 0xFFFF : 0;
}

// The window's rectangle in pParent's client coordinates.
CRect RectIn(CWnd* pParent, CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

} // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    // The bars it holds outlive it: they forget it.
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i); bar && bar->m_pDockBar == this)
            bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (m_bFloating)
        m_dwStyle &= ~DWORD(CBRS_BORDER_ANY);
    DWORD style = (dwStyle & ~DWORD(CBRS_ALL)) | WS_CHILD;
    return CWnd::Create(AfxFrameworkClassName(AFX_CONTROLBAR_CLASS), nullptr, style, CRect(0, 0, 0, 0), pParentWnd,
                        nID);
}

BOOL CDockBar::IsHorzDock() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

void CDockBar::DoPaint(CDC*)
{
    // The bars paint themselves; between them the class's background shows.
}

// -- the slots -----------------------------------------------------------------------------------
CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* p = m_arrBars[nPos];
    if (!p || IsPlaceholder(p))
        return nullptr;
    return static_cast<CControlBar*>(p);
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (GetDockedControlBar(i))
            ++n;
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i); bar && bar->IsVisible())
            ++n;
    return n;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude)
{
    void* placeholder = pBar->m_hWnd ? Placeholder(IdOf(pBar)) : nullptr;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (i == nPosExclude)
            continue;
        void* p = m_arrBars[i];
        if (p == pBar || (placeholder && p == placeholder))
            return i;
    }
    return -1;
}

void CDockBar::TidyRows()
{
    // The marker first, one row end between rows, one at the end.
    if (m_arrBars.GetSize() == 0 || m_arrBars[0] != nullptr)
        m_arrBars.InsertAt(0, static_cast<void*>(nullptr));
    for (int i = 1; i < m_arrBars.GetSize();) {
        if (!m_arrBars[i] && !m_arrBars[i - 1])
            m_arrBars.RemoveAt(i);
        else
            ++i;
    }
    if (m_arrBars[m_arrBars.GetUpperBound()] != nullptr)
        m_arrBars.Add(nullptr);
}

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid)
{
    const bool horz = IsHorzDock();
    const int midAcross = horz ? ptMid.y : ptMid.x;
    const int startAlong = horz ? rect.left : rect.top;
    TidyRows();
    // Row by row: its span across the side, from its bars' windows.
    int rowStart = 0;  // the row end (or marker) the row follows
    while (rowStart < m_arrBars.GetUpperBound()) {
        int rowEnd = rowStart + 1;
        while (rowEnd < m_arrBars.GetSize() && m_arrBars[rowEnd])
            ++rowEnd;
        int c0 = INT_MAX, c1 = INT_MIN;
        for (int i = rowStart + 1; i < rowEnd; ++i) {
            CControlBar* bar = GetDockedControlBar(i);
            if (!bar || bar == pBar || !bar->IsVisible())
                continue;
            CRect rc = RectIn(this, bar);
            c0 = std::min(c0, int(horz ? rc.top : rc.left));
            c1 = std::max(c1, int(horz ? rc.bottom : rc.right));
        }
        if (c0 <= c1) {
            if (midAcross < c0) {
                // Before this row: a row of its own.
                m_arrBars.InsertAt(rowStart + 1, static_cast<void*>(nullptr));
                return rowStart + 1;
            }
            if (midAcross < c1) {
                // In this row, before the first bar that starts further along.
                for (int i = rowStart + 1; i < rowEnd; ++i) {
                    CControlBar* bar = GetDockedControlBar(i);
                    if (!bar || bar == pBar || !bar->IsVisible())
                        continue;
                    CRect rc = RectIn(this, bar);
                    if (startAlong < (horz ? rc.left : rc.top))
                        return i;
                }
                return rowEnd;
            }
        }
        rowStart = rowEnd;
    }
    // After every row: a new last row.
    m_arrBars.Add(nullptr);
    return m_arrBars.GetUpperBound();
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd || pBar == this)
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (!lpRect || rectBar == *lpRect))
        return;
    // Out of where it was: a docked bar that floats leaves its place behind.
    if (CDockBar* old = pBar->m_pDockBar) {
        pBar->m_pDockBar = nullptr;
        old->RemoveControlBar(pBar, -1, m_bFloating && !old->m_bFloating);
    }
    RemovePlaceHolder(pBar);
    int nPos;
    CRect rect;
    if (lpRect) {
        rect = *lpRect;
        ScreenToClient(&rect);
        nPos = Insert(pBar, rect, rect.CenterPoint());
        m_arrBars.InsertAt(nPos, pBar);
    } else {
        // A row of its own at the end, at the start of the side.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        rect.SetRect(0, 0, 0, 0);
    }
    TidyRows();
    DWORD style = pBar->m_dwStyle;
    if (m_bFloating) {
        style = (style & ~DWORD(CBRS_ALIGN_ANY)) | (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_FLOATING;
    } else {
        style = (style & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
    }
    pBar->m_pDockBar = this;
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    pBar->SetBarStyle(style);
    pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CFrameWnd* frame = GetParentFrame())
        frame->DelayRecalcLayout();
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    void* placeholder = Placeholder(IdOf(pBar));
    auto findPlaceholder = [&] {
        for (int i = 0; i < m_arrBars.GetSize(); ++i)
            if (m_arrBars[i] == placeholder)
                return i;
        return -1;
    };
    if (findPlaceholder() < 0) {
        DockControlBar(pBar, lpRect);
        return;
    }
    if (CDockBar* old = pBar->m_pDockBar) {
        pBar->m_pDockBar = nullptr;
        old->RemoveControlBar(pBar, -1, FALSE);
    }
    int nPos = findPlaceholder();
    if (nPos < 0) {
        DockControlBar(pBar, lpRect);
        return;
    }
    m_arrBars[nPos] = pBar;
    RemovePlaceHolder(pBar);
    pBar->m_pDockBar = this;
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    pBar->SetBarStyle((pBar->m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY));
    if (lpRect) {
        CRect rect = *lpRect;
        ScreenToClient(&rect);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->DelayRecalcLayout();
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    int nPos = -1;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (i != nPosExclude && m_arrBars[i] == pBar) {
            nPos = i;
            break;
        }
    if (nPos < 0)
        return FALSE;
    UINT nID = IdOf(pBar);
    if (nAddPlaceHolder && nID != 0)
        m_arrBars[nPos] = Placeholder(nID);
    else
        m_arrBars.RemoveAt(nPos);
    TidyRows();
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    if (m_bFloating && GetDockedCount() == 0) {
        // An empty floating frame goes, once the drag that emptied it is over.
        CWnd* parent = GetParent();
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            parent->ShowWindow(SW_HIDE);
            parent->PostMessage(WM_FLOATSTATUS + 0x10);
        }
    } else if (CFrameWnd* frame = GetParentFrame()) {
        frame->DelayRecalcLayout();
    }
    return TRUE;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    if (!pBar->m_hWnd)
        return;
    void* placeholder = Placeholder(IdOf(pBar));
    bool removed = false;
    for (int i = m_arrBars.GetUpperBound(); i >= 0; --i)
        if (m_arrBars[i] == placeholder) {
            m_arrBars.RemoveAt(i);
            removed = true;
        }
    if (removed)
        TidyRows();
}

// -- layout ----------------------------------------------------------------------------------
CDockBar::LayoutRoom CDockBar::GetLayoutRoom(bool horz)
{
    CRect avail = m_rectLayout;
    if (avail.IsRectEmpty())
        if (CWnd* parent = GetParent())
            parent->GetClientRect(&avail);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    LayoutRoom room;
    room.startAlong = horz ? inside.left : inside.top;
    room.startAcross = horz ? inside.top : inside.left;
    room.endMarginAlong = horz ? -inside.right : -inside.bottom;
    room.endMarginAcross = horz ? -inside.bottom : -inside.right;
    const int length = m_bFloating ? 32767 : (horz ? avail.Width() : avail.Height());
    room.endAlong = length - room.endMarginAlong;
    return room;
}

CControlBar* CDockBar::GetBarToLayOut(int nPos)
{
    CControlBar* bar = GetDockedControlBar(nPos);
    if (!bar || !bar->m_hWnd)
        return nullptr;
    if (!m_bLayoutQuery)
        bar->RecalcDelayShow(nullptr);
    return bar->IsVisible() ? bar : nullptr;
}

CSize CDockBar::GetDockedSize(CControlBar* pBar, bool horz)
{
    DWORD mode;
    if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING))
        mode = LM_HORZ | LM_MRUWIDTH;
    else if (horz)
        mode = LM_HORZ | LM_HORZDOCK;
    else
        mode = LM_VERTDOCK;
    return pBar->CalcDynamicLayout(-1, mode);
}

CRect CDockBar::GetBarRect(CControlBar* pBar)
{
    return RectIn(this, pBar);
}

void CDockBar::RememberDockPlace(CControlBar* pBar, const CRect& rect)
{
    if (!m_bLayoutQuery && pBar->m_pDockContext && !m_bFloating) {
        pBar->m_pDockContext->m_uMRUDockID = UINT(GetDlgCtrlID());
        pBar->m_pDockContext->m_rectMRUDockPos = rect;
    }
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    const bool horz = IsHorzDock();
    const auto [startAlong, startAcross, endMarginAlong, endMarginAcross, endAlong] = GetLayoutRoom(horz);
    const int overlap = horz ? AFX_CX_BORDER2 : AFX_CY_BORDER2;

    int along = startAlong;
    int across = startAcross;
    int rowThick = 0;
    bool rowHasBars = false;
    int maxAlong = 0;
    bool any = false;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (!m_arrBars[i]) {
            if (rowHasBars)
                across += rowThick - overlap;
            along = startAlong;
            rowThick = 0;
            rowHasBars = false;
            continue;
        }
        CControlBar* bar = GetBarToLayOut(i);
        if (!bar)
            continue;
        const CSize size = GetDockedSize(bar, horz);
        const int lenAlong = horz ? size.cx : size.cy;
        const int lenAcross = horz ? size.cy : size.cx;
        CRect current = RectIn(this, bar);
        int pos = along;
        if (!m_bFloating) {
            // A bar stays where it stands when that is further along; one
            // that runs past the end comes back, but not over its neighbour,
            // and goes to a row of its own when it still does not fit.
            pos = std::max(pos, int(horz ? current.left : current.top));
            if (pos + lenAlong > endAlong) {
                pos = std::max(along, endAlong - lenAlong);
                if (pos + lenAlong > endAlong && rowHasBars) {
                    m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                    ++i;
                    across += rowThick - overlap;
                    along = startAlong;
                    rowThick = 0;
                    rowHasBars = false;
                    pos = along;
                }
            }
        }
        CRect rect = horz ? CRect(pos, across, pos + lenAlong, across + lenAcross)
                          : CRect(across, pos, across + lenAcross, pos + lenAlong);
        if (!m_bLayoutQuery && rect != current)
            bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        RememberDockPlace(bar, rect);
        along = pos + lenAlong - overlap;
        rowThick = std::max(rowThick, lenAcross);
        maxAlong = std::max(maxAlong, pos + lenAlong);
        rowHasBars = true;
        any = true;
    }
    if (rowHasBars)
        across += rowThick - overlap;
    if (!any)
        return CSize(horz && bStretch ? 32767 : 0, !horz && bStretch ? 32767 : 0);
    int totalAcross = across + overlap + endMarginAcross;
    int totalAlong = bStretch ? 32767 : maxAlong + endMarginAlong;
    return horz ? CSize(totalAlong, totalAcross) : CSize(totalAcross, totalAlong);
}

// -- dock state -----------------------------------------------------------------------------------
void CDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_bFloating = m_bFloating;
    pInfo->m_bHorz = IsHorzDock();
    pInfo->m_arrBarID.RemoveAll();
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        void* p = m_arrBars[i];
        UINT_PTR id = 0;
        if (IsPlaceholder(p))
            id = reinterpret_cast<UINT_PTR>(p) | kPlaceholderLimit;
        else if (p)
            id = IdOf(static_cast<CControlBar*>(p));
        pInfo->m_arrBarID.Add(reinterpret_cast<void*>(id));
    }
    if (m_bFloating) {
        // A floating frame: its place on the screen, shown while a bar is.
        CRect rect;
        GetParent()->GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_bVisible = GetDockedVisibleCount() > 0;
    }
}

void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    // The bars held now: any the record does not place stay, in a row of
    // their own at the end.
    std::vector<CControlBar*> before;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i))
            before.push_back(bar);

    if (m_bFloating) {
        DWORD align = pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
        m_dwStyle = (m_dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | align;
    }
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    CPtrArray slots;
    slots.Add(nullptr);
    for (int i = 0; i < pInfo->m_arrBarID.GetSize(); ++i) {
        auto id = reinterpret_cast<UINT_PTR>(pInfo->m_arrBarID[i]);
        if (id == 0) {
            slots.Add(nullptr);
            continue;
        }
        UINT nID = UINT(id & 0xFFFF);
        CControlBar* bar = pFrameWnd->GetControlBar(nID);
        // Names of bars the frame does not have, and of dock bars, are dropped.
        if (!bar || bar->IsDockBar() || bar == this)
            continue;
        if (id & kPlaceholderLimit) {
            if (bar->m_pDockBar != this)
                slots.Add(Placeholder(nID));
            continue;
        }
        bool twice = false;
        for (int j = 0; j < slots.GetSize(); ++j)
            twice = twice || slots[j] == bar;
        if (twice)
            continue;
        if (bar->m_pDockBar && bar->m_pDockBar != this) {
            CDockBar* old = bar->m_pDockBar;
            bar->m_pDockBar = nullptr;
            old->RemoveControlBar(bar, -1, FALSE);
        }
        bar->m_pDockBar = this;
        if (bar->GetParent() != this)
            bar->SetParent(this);
        DWORD style = bar->m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING);
        bar->SetBarStyle(style | align | (m_bFloating ? CBRS_FLOATING : 0));
        slots.Add(bar);
    }
    for (CControlBar* bar : before) {
        bool placed = false;
        for (int j = 0; j < slots.GetSize(); ++j)
            placed = placed || slots[j] == bar;
        if (!placed && bar->m_pDockBar == this) {
            slots.Add(nullptr);
            slots.Add(bar);
        }
    }
    m_arrBars.RemoveAll();
    for (int j = 0; j < slots.GetSize(); ++j)
        m_arrBars.Add(slots[j]);
    TidyRows();
    // A placeholder whose bar is held here after all goes.
    for (int i = m_arrBars.GetUpperBound(); i >= 0; --i)
        if (IsPlaceholder(m_arrBars[i])) {
            CControlBar* bar = pFrameWnd->GetControlBar(UINT(reinterpret_cast<UINT_PTR>(m_arrBars[i])));
            if (bar && bar->m_pDockBar == this)
                m_arrBars.RemoveAt(i);
        }
    TidyRows();
    if (pInfo->m_nMRUWidth != 0 && pInfo->m_nMRUWidth <= 32767)
        m_nMRUWidth = int(pInfo->m_nMRUWidth);
}
