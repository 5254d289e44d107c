// The customise mode of CKitToolBar: the process-wide switch, each bar's
// reaction to it, and the drop side of button drags (where a dropped button
// goes, the mark that shows it, and the drop itself).
#include "kit/ButtonAppearance.h"
#include "kit/ToolBar.h"
#include "kit/ToolkitResources.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// The gap between two rows of a wrapped bar (as the layout places them).
constexpr int kRowGap = 5;
// The drop mark's thickness across the insertion edge.
constexpr int kMarkHalf = 3;
// How far a button dropped on itself must move to start or end a group.
constexpr int kSeparatorDrag = 6;

std::vector<CKitToolBar*> LiveBars()
{
    std::vector<CKitToolBar*> bars;
    const CObList& all = CKitToolBar::GetAllToolbars();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        bars.push_back(static_cast<CKitToolBar*>(all.GetNext(pos)));
    return bars;
}

BOOL IsLive(CKitToolBar* pBar)
{
    return CKitToolBar::GetAllToolbars().Find(pBar) != nullptr && pBar->GetSafeHwnd();
}

} // namespace

BOOL CKitToolBar::s_bAltCustomization = FALSE;
BOOL CKitToolBar::s_bAltCustomizing = FALSE;
CKitToolBar* CKitToolBar::s_pSelToolbar = nullptr;
CKitImageStrip* CKitToolBar::s_pUserImages = nullptr;

// -- the switch ----------------------------------------------------------------------------

BOOL CKitToolBar::SetCustomizeModeForAll(BOOL bOn)
{
    bOn = bOn ? TRUE : FALSE;
    if ((KitIsCustomizeMode() ? TRUE : FALSE) == bOn)
        return FALSE;
    // A bar may create or destroy bars as it changes mode: when the list
    // changes the walk starts again, over the bars not yet told.
    std::set<CKitToolBar*> done;
    for (BOOL bRestart = TRUE; bRestart;) {
        bRestart = FALSE;
        const std::vector<CKitToolBar*> bars = LiveBars();
        for (CKitToolBar* pBar : bars) {
            if (done.count(pBar) || !IsLive(pBar))
                continue;
            done.insert(pBar);
            pBar->OnCustomizeMode(bOn);
            if (LiveBars() != bars) {
                bRestart = TRUE;
                break;
            }
        }
    }
    KitSetCustomizeMode(bOn);
    // The chevron is laid out only outside customise mode.
    for (CKitToolBar* pBar : LiveBars())
        if (IsLive(pBar) && pBar->m_pCustomizeBtn)
            pBar->AdjustLayout();
    for (CKitToolBar* pBar : LiveBars())
        if (IsLive(pBar))
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    if (!bOn)
        s_pSelToolbar = nullptr;
    return TRUE;
}

void CKitToolBar::OnCustomizeMode(BOOL bSet)
{
    if (CKitToolbarButton* pPressed = GetButtonAt(m_iButtonCapture))
        pPressed->m_nStyle &= ~TBBS_PRESSED;
    m_iButtonCapture = m_iHighlighted = m_iHot = -1;
    m_iSelected = -1;
    m_iDragIndex = -1;
    m_rectDrag.SetRectEmpty();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->OnCancelMode();
        if (!(pButton->m_nStyle & TBBS_DISABLED))
            if (HWND hwnd = pButton->GetHwnd())
                ::EnableWindow(hwnd, !bSet);
    }
}

int CKitToolBar::ButtonToIndex(const CKitToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i)
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    return -1;
}

// -- the drop side -------------------------------------------------------------------------

DROPEFFECT CKitToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_iDragIndex = -1;
    CToolbarButtonDropSource::Get().m_bDraggedOut = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bLocked)
        return DROPEFFECT_NONE;
    std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
    if (!pButton || !pButton->CanBeDropped(this))
        return DROPEFFECT_NONE;
    m_bIsDragCopy = (dwKeyState & MK_CONTROL) != 0;
    if (!m_pDragButton && m_iSelected >= 0) {
        // A button from elsewhere: this bar's selection goes.
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }
    CRect rectMark;
    m_iDragIndex = FindDropIndex(point, rectMark);
    if (rectMark != m_rectDrag) {
        CRect rectOld = m_rectDrag;
        rectOld.InflateRect(2, 2);
        InvalidateRect(rectOld);
        m_rectDrag = rectMark;
        CRect rectNew = m_rectDrag;
        rectNew.InflateRect(2, 2);
        InvalidateRect(rectNew);
        UpdateWindow();
    }
    const int iHit = HitTest(point);
    if (iHit != m_iHighlighted) {
        m_iHot = -1;
        SetHot(iHit);
    }
    if (m_iDragIndex < 0)
        return DROPEFFECT_NONE;
    return m_bIsDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CKitToolBar::OnDragLeave()
{
    m_iDragIndex = -1;
    CRect rect = m_rectDrag;
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
    UpdateWindow();
    m_rectDrag.SetRectEmpty();
    CToolbarButtonDropSource::Get().m_bDraggedOut = TRUE;
}

int CKitToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const
{
    rectDrag.SetRectEmpty();
    point.x = std::max<LONG>(point.x, 0);
    point.y = std::max<LONG>(point.y, 0);
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetButtonCount();
    if (nCount == 0 || (nCount == 1 && m_pCustomizeBtn)) {
        rectDrag = rectClient;
        return 0;
    }

    // The buttons that take part: shown, laid out, not the chevron.
    struct Item {
        int index;
        CRect rect;
    };
    std::vector<Item> items;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn || pButton->IsHidden() || pButton->Rect().IsRectEmpty())
            continue;
        items.push_back({i, pButton->Rect()});
    }
    if (items.empty()) {
        rectDrag = rectClient;
        return 0;
    }

    const BOOL bHorz = IsHorizontal() || IsFloating();
    int iIndex = -1;
    int edge = 0;  // the insertion edge along the flow
    CRect across;  // the button the mark spans
    if (!bHorz) {
        for (const Item& item : items) {
            const CRect& r = item.rect;
            if (point.y < r.top) {
                iIndex = item.index;
                edge = r.top;
            } else if (point.y <= r.bottom) {
                const BOOL bBefore = point.y - r.top <= r.bottom - point.y;
                iIndex = bBefore ? item.index : item.index + 1;
                edge = bBefore ? r.top : r.bottom;
            } else {
                continue;
            }
            across = r;
            break;
        }
        if (iIndex >= 0)
            rectDrag = CRect(across.left, edge - kMarkHalf, across.right, edge + kMarkHalf);
    } else {
        // The rows of the bar, each one row height and the gap apart.
        const int nRowPitch = GetRowHeight() + kRowGap;
        const int iRow = nRowPitch > 0 ? (point.y - rectClient.top) / nRowPitch : 0;
        std::vector<std::vector<Item>> rows(1);
        for (size_t k = 0; k < items.size(); ++k) {
            if (k > 0 && items[k].rect.top > items[k - 1].rect.top + GetRowHeight() / 2)
                rows.emplace_back();
            rows.back().push_back(items[k]);
        }
        if (iRow >= 0 && iRow < int(rows.size())) {
            const std::vector<Item>& row = rows[size_t(iRow)];
            for (const Item& item : row) {
                const CRect& r = item.rect;
                if (point.x < r.left) {
                    iIndex = item.index;
                    edge = r.left;
                } else if (point.x <= r.right) {
                    const BOOL bBefore = point.x - r.left <= r.right - point.x;
                    iIndex = bBefore ? item.index : item.index + 1;
                    edge = bBefore ? r.left : r.right;
                } else {
                    continue;
                }
                across = r;
                break;
            }
            if (iIndex < 0) {
                // Beyond the row's last button: after it.
                const Item& last = row.back();
                iIndex = last.index + 1;
                edge = last.rect.right;
                across = last.rect;
            }
            rectDrag = CRect(edge - kMarkHalf, across.top, edge + kMarkHalf, across.bottom);
        }
    }
    if (iIndex < 0) {
        rectDrag.SetRectEmpty();
        return -1;
    }
    // Inside the client area at either end.
    if (bHorz) {
        if (rectDrag.left < rectClient.left)
            rectDrag.OffsetRect(rectClient.left - rectDrag.left, 0);
        if (rectDrag.right > rectClient.right)
            rectDrag.OffsetRect(rectClient.right - rectDrag.right, 0);
    } else {
        if (rectDrag.top < rectClient.top)
            rectDrag.OffsetRect(0, rectClient.top - rectDrag.top);
        if (rectDrag.bottom > rectClient.bottom)
            rectDrag.OffsetRect(0, rectClient.bottom - rectDrag.bottom);
    }
    // The chevron stays last.
    if (m_pCustomizeBtn && iIndex >= nCount)
        iIndex = nCount - 1;
    return iIndex;
}

void CKitToolBar::DrawDragMarker(CDC* pDC)
{
    if (m_rectDrag.IsRectEmpty())
        return;
    if (!m_penDrag.GetSafeHandle())
        m_penDrag.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    const BOOL bHorz = IsHorizontal() || IsFloating();
    const CRect& r = m_rectDrag;
    for (int i = 0; i < 2; ++i) {
        if (bHorz) {
            // A vertical line through the middle, strokes along the ends.
            const int x = r.CenterPoint().x + i;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left, r.top + i);
            pDC->LineTo(r.right, r.top + i);
            pDC->MoveTo(r.left, r.bottom - 1 - i);
            pDC->LineTo(r.right, r.bottom - 1 - i);
        } else {
            const int y = r.CenterPoint().y + i;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top);
            pDC->LineTo(r.left + i, r.bottom);
            pDC->MoveTo(r.right - 1 - i, r.top);
            pDC->LineTo(r.right - 1 - i, r.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

BOOL CKitToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // The mark goes whatever happens.
    CRect rectMark = m_rectDrag;
    rectMark.InflateRect(2, 2);
    InvalidateRect(rectMark);
    m_rectDrag.SetRectEmpty();
    int iDropIndex = m_iDragIndex;
    m_iDragIndex = -1;
    if (iDropIndex < 0)
        return FALSE;
    CKitToolbarButton* pDragButton = m_pDragButton;
    m_pDragButton = nullptr;

    std::unique_ptr<CKitToolbarButton> pButton(CreateDroppedButton(pDataObject));
    if (!pButton)
        return FALSE;
    pButton->m_bDragFromCollection = FALSE;

    if (pDragButton && dropEffect != DROPEFFECT_COPY) {
        const int iDragged = ButtonToIndex(pDragButton);
        if (iDragged >= 0 && iDropIndex != iDragged && iDropIndex != iDragged + 1) {
            RemoveButtonAt(iDragged);
            if (iDropIndex > iDragged)
                --iDropIndex;
            iDropIndex = std::min(iDropIndex, GetButtonCount());
        } else if (iDragged >= 0) {
            // On its own place: a group starts or ends.
            ToggleSeparatorByDrag(pDragButton, m_ptStartDrag, point);
            return TRUE;
        }
    }
    if (InsertButton(pButton.get(), iDropIndex) < 0)
        return FALSE;
    pButton.release();
    AdjustLayout();
    m_iSelected = -1;
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CKitToolBar::ToggleSeparatorByDrag(CKitToolbarButton* pButton, CPoint ptStart, CPoint ptEnd)
{
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex < 1)
        return;
    const BOOL bHorz = IsHorizontal() || IsFloating();
    const int nDist = bHorz ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
    if (std::abs(nDist) < kSeparatorDrag)
        return;
    CKitToolbarButton* pPrev = GetButtonAt(iIndex - 1);
    if (nDist < 0) {
        if (pPrev && pPrev->IsSeparator())
            RemoveButtonAt(iIndex - 1);
    } else if (pPrev && !pPrev->IsSeparator()) {
        InsertSeparator(iIndex);
    }
    AdjustLayout();
    m_iSelected = -1;
    Invalidate();
    UpdateWindow();
}

CKitToolbarButton* CKitToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
    if (!pButton)
        return nullptr;
    // A menu item's shortcut text stays behind.
    const int iTab = pButton->m_strText.Find('\t');
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    if (pButton->m_bDragFromCollection && pButton->GetImage() < 0 && !pButton->IsSeparator()) {
        // A command without an image asks how it should look.
        CButtonAppearanceDlg dlg(pButton.get(), GetUserImages(), this, 0, IsMenuMode());
        if (dlg.DoModal() != IDOK)
            return nullptr;
    }
    if (pButton->GetImage() < 0) {
        pButton->m_bImage = FALSE;
        pButton->m_bText = TRUE;
    }
    return pButton.release();
}

// -- the button context menu -----------------------------------------------------------------

BOOL CKitToolBar::EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup)
{
    if (!pButton || !pPopup)
        return FALSE;
    if (!pButton->OnContextMenu(pPopup)) {
        const int iImage = pButton->GetImage();
        if (!pButton->m_bImage || iImage < 0)
            pPopup->EnableMenuItem(ID_KIT_TOOLBAR_COPY_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        if (pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
            pPopup->EnableMenuItem(ID_KIT_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
        const BOOL bHorz = IsHorizontal() || IsFloating();
        const BOOL bTextBelow = pButton->m_bTextBelow && bHorz;
        UINT nChecked = ID_KIT_TOOLBAR_TEXT;
        if (!pButton->m_bText && !bTextBelow)
            nChecked = ID_KIT_TOOLBAR_IMAGE;
        else if (pButton->m_bImage)
            nChecked = ID_KIT_TOOLBAR_IMAGE_AND_TEXT;
        pPopup->CheckMenuRadioItem(ID_KIT_TOOLBAR_IMAGE, ID_KIT_TOOLBAR_IMAGE_AND_TEXT, nChecked, MF_BYCOMMAND);
        if (bTextBelow)
            pPopup->EnableMenuItem(ID_KIT_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        if (IsMenuMode()) {
            for (UINT id : {ID_KIT_TOOLBAR_IMAGE, ID_KIT_TOOLBAR_TEXT, ID_KIT_TOOLBAR_IMAGE_AND_TEXT})
                pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
            pButton->m_bText = TRUE;
        }
    }
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex <= 0)
        pPopup->EnableMenuItem(ID_KIT_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    else if (const CKitToolbarButton* pPrev = GetButtonAt(iIndex - 1); pPrev && pPrev->IsSeparator())
        pPopup->CheckMenuItem(ID_KIT_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

// -- the Customize sheet's Toolbars list ------------------------------------------------------

void CKitToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    CControlBar::OnWindowPosChanged(lpwndpos);
    if (!IsCustomizeMode() || m_bLocked)
        return;
    KitToolbarCheckHook pHook = KitGetToolbarCheckHook();
    if (!pHook)
        return;
    if (lpwndpos->flags & SWP_HIDEWINDOW) {
        if (s_pSelToolbar == this) {
            s_pSelToolbar = nullptr;
            m_iSelected = -1;
        }
        pHook(this, FALSE);
    } else if (lpwndpos->flags & SWP_SHOWWINDOW) {
        pHook(this, TRUE);
    }
}
