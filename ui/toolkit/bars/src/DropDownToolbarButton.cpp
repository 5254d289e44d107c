#include "kit/DropDownToolbarButton.h"

#include "kit/DropDownFrame.h"
#include "kit/ImageStrip.h"
#include "kit/MenuBar.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenuBar.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

IMPLEMENT_SERIAL(CKitDropDownToolbarButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

CKitDropDownToolbarButton* CKitDropDownToolbarButton::s_pButtonWithTimer = nullptr;

namespace {

// The short name of a command: its string after the first newline.
CString ShortCommandName(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        return CString();
    const int iNewLine = str.Find('\n');
    return iNewLine < 0 ? CString() : str.Mid(iNewLine + 1);
}

// The first live drop-down toolbar loaded from that resource.
CKitDropDownToolBar* FindDropDownToolBar(UINT uiResID)
{
    if (uiResID == 0)
        return nullptr;
    CObList& all = CKitToolBar::GetAllToolbars();
    for (POSITION pos = all.GetHeadPosition(); pos;) {
        auto* pBar = DYNAMIC_DOWNCAST(CKitDropDownToolBar, all.GetNext(pos));
        if (pBar && pBar->GetResourceID() == uiResID)
            return pBar;
    }
    return nullptr;
}

} // namespace

CKitDropDownToolbarButton::CKitDropDownToolbarButton() { m_bLocked = TRUE; }

CKitDropDownToolbarButton::CKitDropDownToolbarButton(LPCTSTR lpszName, CKitDropDownToolBar* pToolBar)
    : m_pToolBar(pToolBar), m_strName(lpszName ? lpszName : "")
{
    m_bLocked = TRUE;
}

CKitDropDownToolbarButton::~CKitDropDownToolbarButton()
{
    if (s_pButtonWithTimer == this) {
        if (m_pWndParent && m_pWndParent->GetSafeHwnd())
            ::KillTimer(m_pWndParent->GetSafeHwnd(), m_uiTimer);
        s_pButtonWithTimer = nullptr;
    }
    CloseFrame();
}

void CKitDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    m_iDefaultImage = 0;
    m_bDefaultImageIsUser = FALSE;
    if (!m_pToolBar)
        return;
    int iOrdinal = 0;
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = m_pToolBar->GetButtonAt(i);
        if (pButton->IsSeparator())
            continue;
        if (pButton->m_nID == uiCmd) {
            m_bDefaultImageIsUser = pButton->m_bUserButton;
            m_iDefaultImage = pButton->m_bUserButton ? pButton->m_iUserImage : iOrdinal;
            return;
        }
        ++iOrdinal;
    }
}

// -- press and hold --------------------------------------------------------------------------

void CALLBACK CKitDropDownToolbarButton::OnHoldTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (CKitDropDownToolbarButton* pButton = s_pButtonWithTimer)
        pButton->OnClick(pButton->m_pWndParent, FALSE);
}

BOOL CKitDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    if (!m_pWndParent || !m_pWndParent->GetSafeHwnd())
        return FALSE;
    auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, m_pWndParent);
    if (m_uiTimer != 0) {
        ::KillTimer(m_pWndParent->GetSafeHwnd(), m_uiTimer);
        m_uiTimer = 0;
        s_pButtonWithTimer = nullptr;
        if (m_pPopupMenu) {
            CloseFrame();
            if (pMenuBar)
                pMenuBar->SetHotButton(nullptr);
        } else {
            const BOOL bWait = bDelay && DYNAMIC_DOWNCAST(CKitPopupMenuBar, m_pWndParent) != nullptr &&
                               !CKitToolBar::IsCustomizeMode();
            if (!bWait)
                DropDownToolbar(pWnd);
            if (pMenuBar)
                pMenuBar->SetHotButton(this);
        }
        m_pWndParent->InvalidateRect(m_rect);
        return FALSE;
    }
    if (s_pButtonWithTimer && s_pButtonWithTimer != this)
        s_pButtonWithTimer->OnCancelMode();
    m_uiTimer = ::SetTimer(m_pWndParent->GetSafeHwnd(), kTimerId, kHoldMs, &CKitDropDownToolbarButton::OnHoldTimer);
    if (m_uiTimer != 0)
        s_pButtonWithTimer = this;
    return FALSE;
}

BOOL CKitDropDownToolbarButton::OnClickUp()
{
    if (m_uiTimer != 0) {
        OnCancelMode();
        return FALSE;
    }
    CloseFrame();
    return TRUE;
}

void CKitDropDownToolbarButton::OnCancelMode()
{
    if (m_uiTimer == 0)
        return;
    if (m_pWndParent && m_pWndParent->GetSafeHwnd())
        ::KillTimer(m_pWndParent->GetSafeHwnd(), m_uiTimer);
    m_uiTimer = 0;
    if (s_pButtonWithTimer == this)
        s_pButtonWithTimer = nullptr;
}

void CKitDropDownToolbarButton::CloseFrame()
{
    CKitDropDownFrame* pFrame = m_pPopupMenu;
    if (!pFrame)
        return;
    m_pPopupMenu = nullptr;
    pFrame->m_pParentBtn = nullptr;
    if (pFrame->GetSafeHwnd())
        pFrame->DestroyWindow();  // the frame deletes itself
    else
        delete pFrame;
}

void CKitDropDownToolbarButton::OnFrameDestroyed()
{
    m_pPopupMenu = nullptr;
    m_nStyle &= ~TBBS_PRESSED;
}

void CKitDropDownToolbarButton::OnCommandPicked(UINT uiCmd)
{
    SetDefaultCommand(uiCmd);
    if (m_pWndParent && m_pWndParent->GetSafeHwnd())
        m_pWndParent->InvalidateRect(m_rect);
}

BOOL CKitDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    if (!m_pToolBar || m_pPopupMenu)
        return FALSE;
    if (!pWnd)
        pWnd = m_pWndParent;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, m_pWndParent);
    const BOOL bHorz = !pBar || pBar->IsHorizontal();
    CPoint pt = bHorz ? CPoint(m_rect.left - 1, m_rect.bottom) : CPoint(m_rect.right + 1, m_rect.top);
    pWnd->ClientToScreen(&pt);

    auto* pFrame = new CKitDropDownFrame;
    pFrame->m_pParentBtn = this;
    pFrame->m_bOriginVertical = !bHorz;
    CRect rectButton = m_rect;
    pWnd->ClientToScreen(rectButton);
    pFrame->m_rectButton = rectButton;
    if (pBar)
        pBar->GetWindowRect(pFrame->m_rectOriginBar);
    m_pPopupMenu = pFrame;
    if (!pFrame->Create(pWnd, pt.x, pt.y, m_pToolBar)) {
        // A failed creation ends in the frame deleting itself.
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

// -- size and drawing ------------------------------------------------------------------------

SIZE CKitDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_nID == 0 && m_pToolBar && m_pToolBar->GetButtonCount() > 0)
        SetDefaultCommand(m_pToolBar->GetButtonAt(0)->m_nID);
    const int iImage = m_iImage;
    const BOOL bUser = m_bUserButton;
    const BOOL bShowImage = m_bImage;
    m_iImage = m_iDefaultImage;
    m_bUserButton = FALSE;
    m_bImage = TRUE;
    CSize size = CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    m_iImage = iImage;
    m_bUserButton = bUser;
    m_bImage = bShowImage;
    size.cx += CKitToolBar::IsLargeIcons() ? kArrowWidthLarge : kArrowWidth;
    return size;
}

void CKitDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    // The default command's image, from the dropped toolbar's strip (drawn
    // in a batch of its own when it is not the bar's).
    CKitImageStrip* pStrip = m_pToolBar && pImages ? m_pToolBar->GetImages() : pImages;
    CKitImageDrawBatch batch;
    const BOOL bOwnBatch = pStrip && pStrip != pImages;
    if (bOwnBatch && (pStrip->GetCount() == 0 || !pStrip->PrepareDraw(batch)))
        pStrip = nullptr;
    const int iImage = m_iImage;
    const BOOL bUser = m_bUserButton;
    m_iImage = m_iDefaultImage;
    m_bUserButton = FALSE;
    const int cxArrow = CKitToolBar::IsLargeIcons() ? kArrowWidthLarge : kArrowWidth;
    CKitToolbarButton::OnDraw(pDC, rect, pStrip, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                              bGrayDisabledButtons);
    if (bOwnBatch && pStrip)
        pStrip->EndDraw(batch);
    m_iImage = iImage;
    m_bUserButton = bUser;

    // The drop arrow in the corner: a small triangle pointing down-right.
    const COLORREF clr = (m_nStyle & TBBS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : ::GetSysColor(COLOR_BTNTEXT);
    const int size = cxArrow <= 4 ? 3 : 5;
    const int x0 = rect.right - 2 - size;
    const int y0 = rect.bottom - 2 - size;
    for (int i = 0; i < size; ++i)
        for (int j = size - 1 - i; j < size; ++j)
            pDC->SetPixel(x0 + j, y0 + i, clr);
}

// -- parent, copy, record -------------------------------------------------------------------

void CKitDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParent = pWndParent;
    m_bText = FALSE;
    m_strText.Empty();
    m_bUserButton = FALSE;
}

void CKitDropDownToolbarButton::CopyFrom(const CKitToolbarButton& src)
{
    CKitToolbarButton::CopyFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKitDropDownToolbarButton, const_cast<CKitToolbarButton*>(&src))) {
        m_pToolBar = pSrc->m_pToolBar;
        m_strName = pSrc->m_strName;
        m_iDefaultImage = pSrc->m_iDefaultImage;
        m_bDefaultImageIsUser = pSrc->m_bDefaultImageIsUser;
    }
    m_bDragFromCollection = FALSE;
}

void CKitDropDownToolbarButton::Serialize(CArchive& ar)
{
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        const UINT uiResID = m_pToolBar ? m_pToolBar->GetResourceID() : 0;
        ar << uiResID << m_strName << m_iDefaultImage;
        return;
    }
    UINT uiResID = 0;
    ar >> uiResID >> m_strName >> m_iDefaultImage;
    m_pToolBar = FindDropDownToolBar(uiResID);
}

void CKitDropDownToolbarButton::ExportToMenuButton(CKitToolbarMenuButton& menuButton) const
{
    menuButton.CopyFrom(*this);
    if (!m_pToolBar)
        return;
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return;
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = m_pToolBar->GetButtonAt(i);
        if (pButton->IsSeparator()) {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        } else if (pButton->m_nID != 0 && pButton->m_nID != UINT(-1)) {
            CString strText = pButton->m_strText;
            if (strText.IsEmpty())
                strText = ShortCommandName(pButton->m_nID);
            ::AppendMenu(hMenu, MF_STRING, pButton->m_nID, strText);
        }
    }
    menuButton.m_nID = 0;
    menuButton.SetImage(-1);
    menuButton.m_bImage = FALSE;
    menuButton.CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
}

// -- mouse-leave emulation ----------------------------------------------------------------------

namespace {

void CALLBACK LeavePoll(HWND hwnd, UINT, UINT_PTR idEvent, DWORD)
{
    if (!::IsWindow(hwnd))
        return;
    POINT pt{};
    ::GetCursorPos(&pt);
    RECT rc{};
    ::GetClientRect(hwnd, &rc);
    POINT tl{rc.left, rc.top};
    POINT br{rc.right, rc.bottom};
    ::ClientToScreen(hwnd, &tl);
    ::ClientToScreen(hwnd, &br);
    const BOOL bInside = pt.x >= tl.x && pt.x < br.x && pt.y >= tl.y && pt.y < br.y;
    if (bInside && ::WindowFromPoint(pt) == hwnd)
        return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
}

} // namespace

BOOL KitTrackMouseEventEmulation(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack || lpEventTrack->cbSize < 16 || !::IsWindow(lpEventTrack->hwndTrack) ||
        lpEventTrack->dwFlags != TME_LEAVE)
        return FALSE;
    return ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, 100, &LeavePoll) != 0;
}
