// The customise mode of CKitToolBar: the process-wide switch and each bar's
// reaction to it; the drop side of button drags (where a dropped button
// goes, the mark that shows it, the drop itself); the gestures on a button
// (select, drag out, resize, Alt-drag); the button context menu and its
// commands; the Customize sheet's Toolbars list kept ticked.
#include "kit/ToolBar.h"

#include "kit/ButtonAppearance.h"
#include "kit/CommandManager.h"
#include "kit/SystemMenuButton.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarEditBoxButton.h"
#include "kit/ToolkitResources.h"
#include "kit/UserTools.h"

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
    m_bDropOver = TRUE;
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
    m_bDropOver = FALSE;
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
    m_bDropOver = FALSE;
    if (iDropIndex < 0)
        return FALSE;
    CKitToolbarButton* pDragButton = m_pDragButton;
    m_pDragButton = nullptr;

    std::unique_ptr<CKitToolbarButton> pButton(CreateDroppedButton(pDataObject));
    if (!pButton)
        return FALSE;
    pButton->m_bDragFromCollection = FALSE;
    s_pLastDropBar = this;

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
    // Only a command from the Customize sheet's lists (not a button moved
    // between bars, which keeps its look) asks how it should look.
    const BOOL bFromSheet = pButton->m_bDragFromCollection && !s_pDraggingBar;
    if (bFromSheet && pButton->GetImage() < 0 && !pButton->IsSeparator()) {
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

// -- the box buttons' windows ------------------------------------------------------------------

HBRUSH CKitToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Disabled while customising, a combo or edit box keeps the colours of
    // a box the user can type in.
    if (IsCustomizeMode() && !m_bLocked && pWnd) {
        CKitToolbarButton* pButton = FindWindowButton(pWnd->GetSafeHwnd());
        if (pButton && (pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarComboBoxButton)) ||
                        pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarEditBoxButton))))
            return CKitToolbarComboBoxButton::OnCtlColor(pDC, nCtlColor);
    }
    return CControlBar::OnCtlColor(pDC, pWnd, nCtlColor);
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

// -- selecting, resizing and dragging buttons ----------------------------------------------------

CKitToolBar* CKitToolBar::s_pDraggingBar = nullptr;
CKitToolBar* CKitToolBar::s_pLastDropBar = nullptr;

CKitToolbarButton* CKitToolBar::GetSelectedButton() const
{
    return (IsCustomizeMode() && !m_bLocked) ? GetButtonAt(m_iSelected) : nullptr;
}

void CKitToolBar::SelectButton(int iIndex)
{
    if (s_pSelToolbar && s_pSelToolbar != this && IsLive(s_pSelToolbar)) {
        CKitToolBar* pOld = s_pSelToolbar;
        const int iOld = pOld->m_iSelected;
        pOld->m_iSelected = -1;
        pOld->InvalidateButton(iOld);
        pOld->UpdateWindow();
    }
    const CKitToolbarButton* pButton = GetButtonAt(iIndex);
    if (pButton && pButton->IsSeparator())
        iIndex = -1;
    s_pSelToolbar = this;
    if (iIndex == m_iSelected)
        return;
    InvalidateButton(m_iSelected);
    m_iSelected = pButton ? iIndex : -1;
    InvalidateButton(m_iSelected);
}

void CKitToolBar::DrawCustomizeSelection(CDC* pDC)
{
    if (!IsCustomizeMode())
        return;
    if (m_bStretchButton && !m_rectTrack.IsRectEmpty()) {
        // The width being given: a two-pixel frame.
        CBrush brush(::GetSysColor(COLOR_BTNTEXT));
        CRect r = m_rectTrack;
        pDC->FrameRect(r, &brush);
        r.DeflateRect(1, 1);
        pDC->FrameRect(r, &brush);
        return;
    }
    const CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton || pButton->IsHidden() || pButton->Rect().IsRectEmpty())
        return;
    CBrush brush(::GetSysColor(COLOR_BTNTEXT));
    CRect r = pButton->Rect();
    pDC->FrameRect(r, &brush);
    r.DeflateRect(1, 1);
    pDC->FrameRect(r, &brush);
}

BOOL CKitToolBar::OnCustomizeLButtonDown(UINT nFlags, CPoint point)
{
    const BOOL bCustomize = IsCustomizeMode();
    const int iHit = HitTest(point);
    CKitToolbarButton* pButton = GetButtonAt(iHit);
    if (!pButton) {
        if (!bCustomize)
            return FALSE;
        m_iButtonCapture = -1;
        if (!m_bLocked) {
            SelectButton(-1);
            m_iHot = -1;
            SetHot(-1);
        }
        CControlBar::OnLButtonDown(nFlags, point);  // the bar's own drag
        return TRUE;
    }
    // Alt held outside customise mode customises this one gesture.
    const BOOL bAlt = !bCustomize && s_bAltCustomization && (::GetKeyState(VK_MENU) & 0x8000) && !m_bLocked;
    if (!bCustomize && !bAlt)
        return FALSE;
    if (m_bLocked)
        return TRUE;  // nothing of a locked bar is customised
    s_bAltCustomizing = bAlt;
    auto endAlt = [this, bAlt] {
        if (!bAlt)
            return;
        s_bAltCustomizing = FALSE;
        SetCustomizeModeForAll(FALSE);
    };

    SelectButton(iHit);
    m_pDragButton = pButton;
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    if (!pButton->IsEditable()) {
        SelectButton(-1);
        m_pDragButton = nullptr;
        endAlt();
        return TRUE;
    }

    const CRect rect = pButton->Rect();
    if (pButton->CanBeStretched() && std::abs(point.x - rect.right) < 7 && !bAlt) {
        m_bStretchButton = TRUE;
        m_rectTrack = rect;
        if (pButton->GetHwnd())
            m_rectTrack.InflateRect(2, 2);
        m_hwndPrevCapture = ::GetCapture();
        SetCapture();
        SetFocus();  // Esc abandons the resize
        if (HCURSOR hSize = GetSizeCursor())
            ::SetCursor(hSize);
        Invalidate();
        return TRUE;
    }

    if (pButton->CanBeStored() && pButton->CanBeDragged()) {
        COleDataSource source;
        pButton->m_bDragFromCollection = TRUE;
        const BOOL bData = pButton->PutIntoDataSource(&source);
        pButton->m_bDragFromCollection = FALSE;
        if (!bData) {
            m_pDragButton = nullptr;
            endAlt();
            return TRUE;
        }
        ShowCommandMessageString(pButton->m_nID);
        CToolbarButtonDropSource& dropSource = CToolbarButtonDropSource::Get();
        dropSource.m_bDragStarted = FALSE;
        m_ptStartDrag = point;
        if (bAlt) {
            SetCustomizeModeForAll(TRUE);
            SelectButton(iHit);
        }
        CRect rectStart = rect;
        ClientToScreen(&rectStart);
        const HWND hWnd = m_hWnd;
        s_pDraggingBar = this;
        s_pLastDropBar = nullptr;
        const DROPEFFECT effect =
            source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart, &dropSource);
        s_pDraggingBar = nullptr;
        if (!IsLive(this) || !::IsWindow(hWnd)) {
            // The bar went during the drag: touch nothing of it.
            if (bAlt) {
                s_bAltCustomizing = FALSE;
                SetCustomizeModeForAll(FALSE);
            }
            return TRUE;
        }
        // The button may have moved on this bar (or left it) by the drop.
        const int iNow = ButtonToIndex(pButton);
        CPoint ptNow;
        ::GetCursorPos(&ptNow);
        ScreenToClient(&ptNow);
        const BOOL bDroppedHere = s_pLastDropBar == this;
        s_pLastDropBar = nullptr;
        if (iNow >= 0) {
            if (!dropSource.m_bDragStarted || pButton->Rect().PtInRect(ptNow)) {
                m_iHot = -1;
                SetHot(iNow);
                if (!bAlt && !dropSource.m_bDragStarted)
                    ToggleCustomizedMenu(pButton);
            } else if (!bDroppedHere && effect != DROPEFFECT_COPY &&
                       !(dropSource.m_dwLastKeyState & MK_CONTROL) &&
                       (effect == DROPEFFECT_MOVE || dropSource.m_bDeleteOnDrop)) {
                // Moved to another bar, or dropped off the bars.
                RemoveButtonAt(iNow);
                if (m_iSelected >= 0)
                    m_iSelected = -1;
                AdjustLayout();
                Invalidate();
            } else {
                InvalidateButton(iNow);
            }
        }
        m_pDragButton = nullptr;
        m_ptStartDrag = CPoint(-1, -1);
    }
    if (bAlt) {
        s_bAltCustomizing = FALSE;
        SetCustomizeModeForAll(FALSE);
        Invalidate();
    }
    return TRUE;
}

void CKitToolBar::ToggleCustomizedMenu(CKitToolbarButton* pButton)
{
    // A menu is edited open: a click opens it, a second click closes it.
    auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pButton);
    if (!pMenu || pButton == m_pCustomizeBtn || DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, pButton))
        return;
    CKitToolbarMenuButton* pOpen = GetDroppedDownMenu();
    if (pOpen)
        pOpen->OnCancelMode();
    if (pOpen != pMenu)
        pMenu->OnClick(this, FALSE);
}

BOOL CKitToolBar::OnCustomizeMouseMove(UINT, CPoint point)
{
    if (!IsCustomizeMode() || m_bLocked)
        return FALSE;
    if (m_bStretchButton && m_pDragButton) {
        if (point.x - m_pDragButton->Rect().left > 4) {
            const int inflate = m_pDragButton->GetHwnd() ? 2 : 0;
            CRect rectOld = m_rectTrack;
            m_rectTrack.right = point.x + inflate;
            rectOld.UnionRect(rectOld, m_rectTrack);
            rectOld.InflateRect(1, 1);
            InvalidateRect(rectOld);
            UpdateWindow();
        }
        if (HCURSOR hSize = GetSizeCursor())
            ::SetCursor(hSize);
    }
    return TRUE;
}

BOOL CKitToolBar::OnCustomizeLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsCustomizeMode() || m_bLocked)
        return FALSE;
    if (m_bStretchButton)
        EndStretch(TRUE);
    else
        CControlBar::OnLButtonUp(nFlags, point);
    return TRUE;
}

void CKitToolBar::EndStretch(BOOL bApply)
{
    if (!m_bStretchButton)
        return;
    CKitToolbarButton* pButton = m_pDragButton;
    if (bApply && pButton && ButtonToIndex(pButton) >= 0) {
        const int inflate = pButton->GetHwnd() ? 2 : 0;
        const int nWidth = m_rectTrack.right - inflate - pButton->Rect().left;
        if (nWidth > 0 && nWidth != pButton->Rect().Width()) {
            pButton->OnSize(nWidth);
            AdjustLayout();
        }
    }
    m_bStretchButton = FALSE;
    m_rectTrack.SetRectEmpty();
    m_pDragButton = nullptr;
    Invalidate();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hwndPrevCapture && ::IsWindow(m_hwndPrevCapture))
        ::SetCapture(m_hwndPrevCapture);
    m_hwndPrevCapture = nullptr;
}

HCURSOR CKitToolBar::GetSizeCursor()
{
    static HCURSOR s_hSize = ::LoadCursor(KitGetResourceHandle(), MAKEINTRESOURCE(IDC_KIT_SIZE));
    return s_hSize;
}

BOOL CKitToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (IsCustomizeMode() && !m_bLocked && nHitTest == HTCLIENT) {
        HCURSOR hSize = GetSizeCursor();
        if (m_bStretchButton && hSize) {
            ::SetCursor(hSize);
            return TRUE;
        }
        CKitToolbarButton* pButton = GetSelectedButton();
        if (pButton && hSize && pButton->CanBeStretched()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            const CRect& r = pButton->Rect();
            if (pt.y >= r.top && pt.y < r.bottom && std::abs(pt.x - r.right) < 7) {
                ::SetCursor(hSize);
                return TRUE;
            }
        }
    }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

// -- the context menu and its commands ----------------------------------------------------------

void CKitToolBar::OnCustomizeContextMenu(CPoint point)
{
    if (m_bLocked) {
        ::MessageBeep(MB_OK);
        return;
    }
    m_iHot = -1;
    SetHot(-1);
    SetFocus();
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: the selected button's menu at the bar's corner.
        point = CPoint(5, 5);
        ClientToScreen(&point);
    } else {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        SelectButton(HitTest(ptClient));
    }
    CKitToolbarButton* pButton = GetButtonAt(m_iSelected);
    if (!pButton)
        return;
    if (!pButton->IsEditable()) {
        SelectButton(-1);
        return;
    }
    if (!pButton->CanBeStored())
        return;
    HMENU hMenu = ::LoadMenu(KitGetResourceHandle(), MAKEINTRESOURCE(IDR_KIT_POPUP_TOOLBAR));
    if (!hMenu)
        return;
    CMenu menu;
    menu.Attach(hMenu);
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup) {
        if (pButton->m_bLocked)
            pPopup->EnableMenuItem(ID_KIT_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
        if (EnableContextMenuItems(pButton, pPopup))
            pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

namespace {

// The appearance dialog for a button; TRUE on OK.
BOOL RunAppearance(CKitToolbarButton* pButton, CKitToolBar* pBar)
{
    CButtonAppearanceDlg dlg(pButton, CKitToolBar::GetUserImages(), pBar, 0, pBar->IsMenuMode());
    return dlg.DoModal() == IDOK;
}

} // namespace

void CKitToolBar::OnToolbarReset()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    if (pTools && pTools->FindTool(pButton->m_nID)) {
        pButton->m_bUserButton = FALSE;
        pButton->m_bImage = TRUE;
    } else if (const int iImage = GetDefaultImage(pButton->m_nID); iImage >= 0) {
        pButton->m_bUserButton = FALSE;
        pButton->SetImage(iImage);
        pButton->m_bImage = TRUE;
    } else {
        pButton->m_bImage = FALSE;
    }
    pButton->m_bText = IsMenuMode() || !pButton->m_bImage;
    LoadButtonText(pButton);
    AdjustLayout();
    if (CKitCommandManager* pManager = KitGetCommandManager())
        pManager->ClearUserCmdImage(pButton->m_nID);
    Invalidate();
}

void CKitToolBar::OnToolbarCopyImage()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    CWaitCursor wait;
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    CKitUserTool* pTool = pTools ? pTools->FindTool(pButton->m_nID) : nullptr;
    if (pTool && !pButton->m_bUserButton)
        pTool->CopyIconToClipboard();
    else if (pButton->m_bUserButton && s_pUserImages)
        s_pUserImages->CopyImageToClipboard(pButton->m_iUserImage);
    else if (!pButton->m_bUserButton)
        GetImages()->CopyImageToClipboard(pButton->m_iImage);
}

void CKitToolBar::OnToolbarDelete()
{
    if (!GetSelectedButton())
        return;
    RemoveButtonAt(m_iSelected);
    m_iSelected = -1;
    AdjustLayout();
}

void CKitToolBar::OnToolbarAppearance()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    if (pButton->m_strText.IsEmpty())
        LoadButtonText(pButton);
    if (RunAppearance(pButton, this)) {
        AdjustLayout();
        Invalidate();
    }
}

void CKitToolBar::OnToolbarImage()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    const BOOL bText = pButton->m_bText;
    const BOOL bImage = pButton->m_bImage;
    pButton->m_bText = FALSE;
    pButton->m_bImage = TRUE;
    if (pButton->GetImage() < 0 && !RunAppearance(pButton, this)) {
        pButton->m_bText = bText;
        pButton->m_bImage = bImage;
        return;
    }
    AdjustLayout();
}

void CKitToolBar::OnToolbarText()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    if (pButton->m_strText.IsEmpty())
        LoadButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
        ::MessageBeep(MB_OK);
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
    }
    AdjustLayout();
}

void CKitToolBar::OnToolbarImageAndText()
{
    CKitToolbarButton* pButton = GetSelectedButton();
    if (!pButton)
        return;
    const BOOL bText = pButton->m_bText;
    const BOOL bImage = pButton->m_bImage;
    pButton->m_bText = TRUE;
    pButton->m_bImage = TRUE;
    if (pButton->GetImage() < 0 && !RunAppearance(pButton, this)) {
        pButton->m_bText = bText;
        pButton->m_bImage = bImage;
        return;
    }
    if (pButton->m_strText.IsEmpty())
        LoadButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
        ::MessageBeep(MB_OK);
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
    }
    AdjustLayout();
}

void CKitToolBar::OnToolbarStartGroup()
{
    if (!GetSelectedButton() || m_iSelected < 1)
        return;
    const CKitToolbarButton* pPrev = GetButtonAt(m_iSelected - 1);
    if (pPrev && !pPrev->IsSeparator()) {
        if (InsertSeparator(m_iSelected) >= 0)
            ++m_iSelected;  // the selection stays on the button
    } else {
        const int iButton = m_iSelected;
        RemoveButtonAt(iButton - 1);
        m_iSelected = iButton - 1;
    }
    AdjustLayout();
}

void CKitToolBar::OnToolbarNewMenu()
{
    auto pMenuButton = std::make_unique<CKitToolbarMenuButton>();
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = FALSE;
    if (!RunAppearance(pMenuButton.get(), this))
        return;
    const int iIndex = InsertButton(pMenuButton.get(), m_iSelected);
    if (iIndex < 0)
        return;
    CKitToolbarMenuButton* pButton = pMenuButton.release();
    SelectButton(iIndex);
    AdjustLayout();
    Invalidate();
    UpdateWindow();
    pButton->OnClick(this, FALSE);
}
