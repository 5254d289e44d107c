// The looks' drawing of the tab window: the band behind the tabs and one tab.
#include "TabPainter.h"
#include "kit/SharedResources.h"
#include "kit/TabWnd.h"
#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"

#include <algorithm>

namespace {

UINT LabelFormat(const CKitTabWnd* pTabWnd, UINT nAlign)
{
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | nAlign;
    if (pTabWnd->IsLabelsWithoutPrefix())
        nFormat |= DT_NOPREFIX;
    return nFormat;
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The tab's image at x + 4, vertically centred, when the tab has room.
void DrawImage(CDC* pDC, const CRect& rect, const CKitTabItem* pTab, CKitTabWnd* pTabWnd, int dy)
{
    CImageList* pImages = pTabWnd->GetImageList();
    const CSize size = pTabWnd->GetImageSize();
    if (!pImages || pTab->m_iImage < 0 || rect.Width() < size.cx + 4)
        return;
    pImages->Draw(pDC, pTab->m_iImage,
                  CPoint(rect.left + 4, rect.top + (rect.Height() - size.cy) / 2 + dy), ILD_TRANSPARENT);
}

void DrawLabel(CDC* pDC, CRect rect, const CKitTabItem* pTab, CKitTabWnd* pTabWnd)
{
    if (pTab->m_bIconOnly)
        return;
    rect.left += (pTab->m_iImage >= 0 ? pTabWnd->GetImageSize().cx : 0) + 8;
    if (rect.left < rect.right)
        pDC->DrawText(pTab->m_strText, rect, LabelFormat(pTabWnd, DT_LEFT | DT_END_ELLIPSIS));
}

void PaintFlat(CDC* pDC, CRect rect, BOOL bIsActive, const CKitTabItem* pTab, CKitTabWnd* pTabWnd)
{
    const BOOL bNoSlope = pTabWnd->m_bHideSingleTab && pTabWnd->GetVisibleTabsNum() <= 1;
    const int slope = bNoSlope ? 0 : pTabWnd->GetTabsHeight() / 4;
    POINT pts[4];
    if (pTabWnd->IsTabsOnTop()) {
        pts[0] = {rect.left, rect.bottom};
        pts[1] = {rect.left + slope, rect.top};
        pts[2] = {rect.right - slope, rect.top};
        pts[3] = {rect.right, rect.bottom};
    } else {
        pts[0] = {rect.left, rect.top};
        pts[1] = {rect.left + slope, rect.bottom};
        pts[2] = {rect.right - slope, rect.bottom};
        pts[3] = {rect.right, rect.top};
    }
    CBrush brushBack;
    CBrush* pOldBrush = nullptr;
    if (!bIsActive && pTab->m_clrBack != COLORREF(-1)) {
        brushBack.CreateSolidBrush(pTab->m_clrBack);
        pOldBrush = pDC->SelectObject(&brushBack);
    }
    pDC->Polygon(pts, 4);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    pDC->DrawText(pTab->m_bIconOnly ? CString() : pTab->m_strText, rect, LabelFormat(pTabWnd, DT_CENTER));
}

void Paint3D(CDC* pDC, CRect rect, BOOL bIsActive, const CKitTabItem* pTab, CKitTabWnd* pTabWnd)
{
    if (!bIsActive && pTab->m_clrBack != COLORREF(-1)) {
        CBrush back(pTab->m_clrBack);
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->FillRect(inner, &back);
    }
    CPen penLight(PS_SOLID, 1, kitShared.colorHighlight);
    CPen penDark(PS_SOLID, 1, RGB(0, 0, 0));
    CPen penShadow(PS_SOLID, 1, kitShared.colorShadow);
    CPen* pOld = pDC->SelectObject(&penLight);
    const int l = rect.left, r = rect.right - 1, t = rect.top, b = rect.bottom - 1;
    if (pTabWnd->IsTabsOnTop()) {
        Line(pDC, l, b, l, t + 2);
        Line(pDC, l, t + 2, l + 2, t);
        Line(pDC, l + 2, t, r - 2, t);
        pDC->SelectObject(&penDark);
        Line(pDC, r - 2, t, r, t + 2);
        Line(pDC, r, t + 2, r, b + 1);
        pDC->SelectObject(&penShadow);
        Line(pDC, r - 1, t + 2, r - 1, b + 1);
    } else {
        Line(pDC, l, t, l, b - 2);
        pDC->SelectObject(&penDark);
        Line(pDC, l, b - 2, l + 2, b);
        Line(pDC, l + 2, b, r - 2, b);
        Line(pDC, r - 2, b, r, b - 2);
        Line(pDC, r, b - 2, r, t - 1);
        pDC->SelectObject(&penShadow);
        Line(pDC, l + 2, b - 1, r - 2, b - 1);
        Line(pDC, r - 1, b - 2, r - 1, t - 1);
    }
    pDC->SelectObject(pOld);
    if (bIsActive) {
        // The band that joins the active tab to its page.
        CRect join(rect.left + 1, 0, rect.right - 2, 0);
        if (pTabWnd->IsTabsOnTop()) {
            join.top = rect.bottom - 1;
            join.bottom = rect.bottom + 2;
        } else {
            join.top = rect.top - 2;
            join.bottom = rect.top + 1;
        }
        pDC->FillRect(join, &kitShared.brushFace);
    }
    DrawImage(pDC, rect, pTab, pTabWnd, 0);
    DrawLabel(pDC, rect, pTab, pTabWnd);
}

} // namespace

namespace kittabs {

void FillTabAreaClassic(CDC* pDC, CKitTabWnd*, CRect rect) { pDC->FillRect(rect, &kitShared.brushFace); }

void PaintTabClassic(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd)
{
    const CKitTabItem* pTab = pTabWnd->GetTab(iTab);
    if (!pTab)
        return;
    const COLORREF clrOld = pDC->GetTextColor();
    if (!bIsActive && pTab->m_clrText != COLORREF(-1))
        pDC->SetTextColor(pTab->m_clrText);
    if (pTabWnd->IsFlatTab())
        PaintFlat(pDC, rect, bIsActive, pTab, pTabWnd);
    else
        Paint3D(pDC, rect, bIsActive, pTab, pTabWnd);
    pDC->SetTextColor(clrOld);
}

void FillTabAreaXP(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect, COLORREF colorFaceLight)
{
    if (pTabWnd->IsFlatTab()) {
        FillTabAreaClassic(pDC, pTabWnd, rect);
        return;
    }
    CBrush light(colorFaceLight);
    pDC->FillRect(rect, &light);
    if (!pTabWnd->IsTabsOnTop()) {
        CPen pen(PS_SOLID, 1, kitShared.colorHighlight);
        CPen* pOld = pDC->SelectObject(&pen);
        Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
        pDC->SelectObject(pOld);
    }
}

void PaintTabXP(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd, COLORREF colorDarkFace)
{
    if (pTabWnd->IsFlatTab()) {
        PaintTabClassic(pDC, rect, iTab, bIsActive, pTabWnd);
        return;
    }
    const CKitTabItem* pTab = pTabWnd->GetTab(iTab);
    if (!pTab)
        return;
    CPen penShadow(PS_SOLID, 1, kitShared.colorShadow);
    CPen penText(PS_SOLID, 1, kitShared.colorText);
    CPen penLight(PS_SOLID, 1, kitShared.colorHighlight);
    CPen* pOld = pDC->SelectObject(&penShadow);
    if (iTab < pTabWnd->GetTabsNum() - 1 && !bIsActive)
        Line(pDC, rect.right - 1, rect.top + 3, rect.right - 1, rect.bottom - 3);
    if (bIsActive) {
        pDC->FillRect(rect, &kitShared.brushFace);
        const int l = rect.left, r = rect.right - 1, t = rect.top, b = rect.bottom - 1;
        if (pTabWnd->IsTabsOnTop()) {
            pDC->SelectObject(&penLight);
            Line(pDC, l, b, l, t);
            Line(pDC, l, t, r, t);
            pDC->SelectObject(&penText);
            Line(pDC, r, t, r, b + 1);
        } else {
            pDC->SelectObject(&penLight);
            Line(pDC, l, t, l, b);
            pDC->SelectObject(&penText);
            Line(pDC, l, b, r, b);
            Line(pDC, r, b, r, t - 1);
        }
    }
    pDC->SelectObject(pOld);
    const COLORREF clrOld = pDC->SetTextColor(bIsActive ? kitShared.colorText : colorDarkFace);
    DrawImage(pDC, rect, pTab, pTabWnd, bIsActive && pTabWnd->IsTabsOnTop() ? -1 : 0);
    DrawLabel(pDC, rect, pTab, pTabWnd);
    pDC->SetTextColor(clrOld);
}

void FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect)
{
    CKitVisualManager::GetActiveManager()->FillTabArea(pDC, pTabWnd, rect);
}

void PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd)
{
    CKitVisualManager::GetActiveManager()->PaintTab(pDC, rect, iTab, bIsActive, pTabWnd);
}

} // namespace kittabs

void CKitVisualManager::FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect)
{
    kittabs::FillTabAreaClassic(pDC, pTabWnd, rect);
}

void CKitVisualManager::PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd)
{
    kittabs::PaintTabClassic(pDC, rect, iTab, bIsActive, pTabWnd);
}

void CKitVisualManagerXP::FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect)
{
    kittabs::FillTabAreaXP(pDC, pTabWnd, rect, colorFaceLight);
}

void CKitVisualManagerXP::PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd)
{
    kittabs::PaintTabXP(pDC, rect, iTab, bIsActive, pTabWnd, colorDarkFace);
}
