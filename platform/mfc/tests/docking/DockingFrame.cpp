#include "DockingFrame.h"

#include <algorithm>

namespace docking {

namespace {

LPCTSTR BarClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

void PaintName(CDC* pDC, CWnd* pWnd, const CRect& rect, COLORREF colour)
{
    pDC->FillSolidRect(&rect, colour);
    CString name;
    pWnd->GetWindowText(name);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    HGDIOBJ old = pDC->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    CRect text = rect;
    pDC->DrawText(name, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(old);
}

} // namespace

// -- the fixed bars ---------------------------------------------------------------------------
CFixedBar::CFixedBar(int length, int thickness, COLORREF colour)
    : m_length(length), m_thickness(thickness), m_colour(colour)
{
    SetBorders(2, 2, 2, 2);
}

BOOL CFixedBar::Create(CWnd* pParent, LPCTSTR name, UINT nID)
{
    m_dwStyle = CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_3D | CBRS_SIZE_FIXED;
    return CreateEx(0, BarClass(), name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CFixedBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize borders = CControlBar::CalcFixedLayout(FALSE, bHorz);
    CSize size = bHorz ? CSize(m_length, m_thickness) : CSize(m_thickness, m_length);
    size += borders;
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CFixedBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(1, 1);
    PaintName(pDC, this, rect, m_colour);
}

// -- the grid bar -----------------------------------------------------------------------------
CGridBar::CGridBar()
{
    SetBorders(0, 0, 0, 0);
}

BOOL CGridBar::Create(CWnd* pParent, UINT nID)
{
    m_dwStyle = CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_FLYBY;
    return CreateEx(0, BarClass(), "Grid", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CGridBar::SizeFor(int columns)
{
    columns = std::clamp(columns, 1, kCells);
    int rows = (kCells + columns - 1) / columns;
    return CSize(columns * kCell, rows * kCell);
}

CSize CGridBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = bHorz ? SizeFor(kCells) : SizeFor(1);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CGridBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
    int columns;
    if ((nMode & LM_MRUWIDTH) || nLength < 0)
        columns = m_nMRUWidth == 32767 ? kDefaultColumns : m_nMRUWidth / kCell;
    else if (nMode & LM_LENGTHY) {
        int rows = std::clamp(nLength / kCell, 1, kCells);
        columns = (kCells + rows - 1) / rows;
    } else {
        columns = nLength / kCell;
    }
    CSize size = SizeFor(columns);
    if (nMode & LM_COMMIT)
        m_nMRUWidth = size.cx;
    return size;
}

INT_PTR CGridBar::OnToolHitTest(CPoint point, TOOLINFO*) const
{
    CRect rect;
    GetClientRect(&rect);
    const int columns = std::max(1, int(rect.Width()) / kCell);
    const int cell = (point.y / kCell) * columns + point.x / kCell;
    return rect.PtInRect(point) && cell < kCells ? ID_DOCKING_CELL : -1;
}

void CGridBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    const int columns = std::max(1, int(rect.Width()) / kCell);
    for (int i = 0; i < kCells; ++i) {
        int x = (i % columns) * kCell, y = (i / columns) * kCell;
        COLORREF c = RGB(60 + 15 * i, 120, 220 - 12 * i);
        pDC->FillSolidRect(x + 1, y + 1, kCell - 2, kCell - 2, c);
    }
}

// -- the frame --------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDockingFrame, CFrameWnd)
    ON_COMMAND(ID_DOCKING_FIND, OnFind)
    ON_UPDATE_COMMAND_UI(ID_DOCKING_FIND, OnUpdateFind)
END_MESSAGE_MAP()

void CDockingFrame::OnFind()
{
    ++m_nFinds;
}

void CDockingFrame::OnUpdateFind(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bCanFind);
}

CDockingFrame::CDockingFrame()
    : m_alpha(120, 24, RGB(240, 200, 120)), m_beta(90, 24, RGB(160, 220, 160)), m_gamma(150, 24, RGB(170, 190, 240))
{
}

BOOL CDockingFrame::Make(const RECT& rect)
{
    if (!Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, rect))
        return FALSE;
    if (!m_pane.Create(AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))),
                       nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return FALSE;
    if (!m_alpha.Create(this, "Alpha", ID_BAR_ALPHA) || !m_beta.Create(this, "Beta", ID_BAR_BETA) ||
        !m_gamma.Create(this, "Gamma", ID_BAR_GAMMA) || !m_grid.Create(this, ID_BAR_GRID) ||
        !m_find.Create(this, IDD_DOCKING_FIND, CBRS_BOTTOM | WS_VISIBLE, ID_BAR_FIND))
        return FALSE;
    for (CControlBar* bar : {static_cast<CControlBar*>(&m_alpha), static_cast<CControlBar*>(&m_beta),
                             static_cast<CControlBar*>(&m_gamma), static_cast<CControlBar*>(&m_grid)})
        bar->EnableDocking(CBRS_ALIGN_ANY);
    m_find.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_find, AFX_IDW_DOCKBAR_BOTTOM);
    ArrangeTwoRows();
    return TRUE;
}

CRect CDockingFrame::RectOf(CWnd* pWnd) const
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CDockingFrame::ArrangeTwoRows()
{
    DockControlBar(&m_alpha, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    // Beta just right of Alpha, in its row.
    CRect rect;
    m_alpha.GetWindowRect(&rect);
    rect.OffsetRect(rect.Width(), 0);
    DockControlBar(&m_beta, AFX_IDW_DOCKBAR_TOP, &rect);
    DockControlBar(&m_gamma, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_grid, AFX_IDW_DOCKBAR_LEFT);
    RecalcLayout();
}

void CDockingFrame::ArrangeOneFloating(CPoint pt)
{
    ArrangeTwoRows();
    FloatControlBar(&m_grid, pt, CBRS_ALIGN_TOP);
    RecalcLayout();
}

} // namespace docking
