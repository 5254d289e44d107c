#include "kit/BarNcHelper.h"

#include "kit/SharedResources.h"
#include "kit/VisualManager.h"

namespace {
// The gripper's place that right-to-left bars give back at the left.
constexpr int kRtlGripperShift = 7;
} // namespace

BOOL CKitBarNcHelper::IsHorizontal() const
{
    return (m_pBar->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

void CKitBarNcHelper::OnNcCalcSize(CRect& rectClient)
{
    const BOOL bHorz = IsHorizontal();
    CRect margins(0, 0, 0, 0);
    m_pBar->CalcInsideRect(margins, bHorz);
    const DWORD style = m_pBar->GetBarStyle();
    const BOOL bRtl = m_pBar->GetSafeHwnd() && (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    if (bHorz && bRtl && (style & CBRS_GRIPPER) && !(style & CBRS_FLOATING))
        margins.OffsetRect(-kRtlGripperShift, 0);
    // margins.left/top are positive insets, right/bottom negative ones.
    rectClient.left += margins.left;
    rectClient.top += margins.top;
    rectClient.right += margins.right;
    rectClient.bottom += margins.bottom;
}

CRect CKitBarNcHelper::GripperRect() const
{
    const DWORD style = m_pBar->GetBarStyle();
    if (!(style & CBRS_GRIPPER) || (style & CBRS_FLOATING) || !m_pBar->GetSafeHwnd())
        return CRect(0, 0, 0, 0);
    CRect rectWindow, rectClient;
    m_pBar->GetWindowRect(rectWindow);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CRect gripper = rectWindow;
    if (IsHorizontal()) {
        if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL)
            gripper.left = rectClient.right + 1;
        else
            gripper.right = rectClient.left - 1;
    } else {
        gripper.bottom = rectClient.top - 1;
    }
    return gripper;
}

void CKitBarNcHelper::PaintFrame(CDC* pDC)
{
    CRect rectWindow, rectClient;
    m_pBar->GetWindowRect(rectWindow);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    pDC->SaveDC();
    pDC->ExcludeClipRect(rectClient);

    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->PaintBarBorder(pDC, m_pBar, rectWindow);
    pDC->IntersectClipRect(rectWindow);
    pLook->PaintBarBackground(pDC, m_pBar, rectWindow, CRect(0, 0, 0, 0));
    const CRect gripper = GripperRect();
    if (!gripper.IsRectEmpty())
        pLook->PaintBarGripper(pDC, gripper, IsHorizontal(), m_pBar);
    pDC->RestoreDC(-1);
}

void CKitBarNcHelper::OnNcPaint(HRGN hUpdate)
{
    CWindowDC dc(m_pBar);
    dc.SaveDC();
    if (hUpdate && hUpdate != reinterpret_cast<HRGN>(1)) {
        CRect rectWindow;
        m_pBar->GetWindowRect(rectWindow);
        HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hRgn, hUpdate, nullptr, RGN_COPY);
        if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) {
            RECT box;
            GetRgnBox(hRgn, &box);
            SetRectRgn(hRgn, rectWindow.right - box.right, box.top - rectWindow.top, rectWindow.right - box.left,
                       box.bottom - rectWindow.top);
        } else {
            OffsetRgn(hRgn, -rectWindow.left, -rectWindow.top);
        }
        ExtSelectClipRgn(dc.GetSafeHdc(), hRgn, RGN_AND);
        DeleteObject(hRgn);
    }
    PaintFrame(&dc);
    dc.RestoreDC(-1);
}

void CKitBarNcHelper::DrawBackground(CDC* pDC) { kitShared.DrawParentBackground(m_pBar, pDC, nullptr); }
