#include "kit/StatusBar.h"

#include "kit/SharedResources.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CKitStatusBar, CControlBar)

namespace {

// The gap between two panes, and what a pane's border and icon take.
constexpr int kPaneGap = 2;
constexpr int kPaneBorders = 4;
constexpr int kIconGap = 4;
// Styles a bar keeps from the window style.
constexpr DWORD kBarStyleBits = 0x40FFFF;

} // namespace

BEGIN_MESSAGE_MAP(CKitStatusBar, CControlBar)
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
END_MESSAGE_MAP()

CKitStatusBar::CKitStatusBar()
{
    m_cxLeftBorder = 4;
    m_cyTopBorder = 2;
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
}

CKitStatusBar::~CKitStatusBar()
{
    for (CKitStatusBarPane& pane : m_panes)
        ReleasePane(pane);
}

BOOL CKitStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CKitStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & kBarStyleBits;
    // A bottom bar with a top border draws its own edge.
    if (((m_dwStyle >> 8) & 0xFF) == 0x82)
        m_dwStyle &= ~DWORD(0xF80);
    const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            HBRUSH(COLOR_BTNFACE + 1), nullptr);
    const DWORD dwWndStyle = (dwStyle & ~kBarStyleBits) | dwCtrlStyle | WS_CHILD;
    if (!CWnd::Create(cls, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

// -- panes --------------------------------------------------------------------------

CKitStatusBarPane* CKitStatusBar::Pane(int nIndex)
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_panes[size_t(nIndex)] : nullptr;
}

const CKitStatusBarPane* CKitStatusBar::Pane(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_panes[size_t(nIndex)] : nullptr;
}

void CKitStatusBar::ReleasePane(CKitStatusBarPane& pane)
{
    if (pane.nFrameCount > 0 && GetSafeHwnd())
        KillTimer(pane.nID);
    if (pane.hImages)
        ImageList_Destroy(pane.hImages);
    pane.hImages = nullptr;
    pane.nFrameCount = pane.nCurrFrame = 0;
    pane.cxIcon = pane.cyIcon = 0;
    pane.strText.Empty();
    pane.strTip.Empty();
}

HFONT CKitStatusBar::GetCurrentFont() const
{
    return m_hFont ? m_hFont : HFONT(kitShared.fontStatus.GetSafeHandle());
}

BOOL CKitStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The old panes go with everything they hold: texts, tooltips, images
    // and the animation timers.
    for (CKitStatusBarPane& pane : m_panes)
        ReleasePane(pane);
    m_panes.clear();
    if (nIDCount < 0)
        return FALSE;
    m_panes.resize(size_t(nIDCount));
    BOOL bResult = TRUE;
    if (lpIDArray) {
        HDC hdc = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, GetCurrentFont());
        for (int i = 0; i < nIDCount; ++i) {
            CKitStatusBarPane& pane = m_panes[size_t(i)];
            pane.nID = lpIDArray[i];
            if (pane.nID != 0) {
                CString text;
                if (!text.LoadString(pane.nID)) {
                    bResult = FALSE;
                    break;
                }
                SIZE size{};
                ::GetTextExtentPoint32(hdc, text, text.GetLength(), &size);
                pane.cxText = size.cx;
                pane.strText = text;
            } else {
                pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pane.nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
            }
        }
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(nullptr, hdc);
    }
    RecalcLayout();
    return bResult;
}

int CKitStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].nID == nIDFind)
            return i;
    return -1;
}

UINT CKitStatusBar::GetItemID(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->nID : 0;
}

CRect CKitStatusBar::GetItemRect(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->rect : CRect(0, 0, 0, 0);
}

UINT CKitStatusBar::GetPaneStyle(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->nStyle : 0;
}

void CKitStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane || pPane->nStyle == nStyle)
        return;
    pPane->nStyle = nStyle;
    if (GetSafeHwnd()) {
        InvalidateRect(pPane->rect, FALSE);
        UpdateWindow();
    }
}

int CKitStatusBar::GetPaneWidth(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->rect.Width() : 0;
}

void CKitStatusBar::SetPaneWidth(int nIndex, int cx)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    const int cxOld = pPane->rect.Width() - kPaneBorders;
    int cxText = cx - pPane->cxIcon;
    if (pPane->cxIcon > 0)
        cxText -= kIconGap;
    pPane->cxText = std::max(0, cxText);
    if (cx != cxOld) {
        RecalcLayout();
        if (GetSafeHwnd())
            Invalidate();
    }
}

CString CKitStatusBar::GetPaneText(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->strText : CString();
}

void CKitStatusBar::InvalidatePaneContent(const CKitStatusBarPane& pane)
{
    if (!GetSafeHwnd() || pane.rect.IsRectEmpty())
        return;
    CRect rect = pane.rect;
    if (pane.nStyle & SBPS_NOBORDERS)
        rect.bottom -= 1;
    else
        rect.DeflateRect(1, 1);
    InvalidateRect(rect, FALSE);
}

BOOL CKitStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return FALSE;
    const CString text = lpszNewText ? lpszNewText : "";
    if (text == pPane->strText)
        return TRUE;
    pPane->strText = text;
    if (bUpdate)
        InvalidatePaneContent(*pPane);
    return TRUE;
}

CString CKitStatusBar::GetTipText(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->strTip : CString();
}

void CKitStatusBar::SetTipText(int nIndex, LPCTSTR pszTipText)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    pPane->strTip = pszTipText ? pszTipText : "";
    // Through the bar style, so that the window asks for its tips.
    SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS);
}

void CKitStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    if (pPane->nFrameCount > 0 && GetSafeHwnd())
        KillTimer(pPane->nID);
    pPane->nFrameCount = pPane->nCurrFrame = 0;
    if (!hIcon) {
        if (pPane->hImages)
            ImageList_Destroy(pPane->hImages);
        pPane->hImages = nullptr;
        pPane->cxIcon = pPane->cyIcon = 0;
        RecalcLayout();
    } else {
        ICONINFO info{};
        ::GetIconInfo(hIcon, &info);
        BITMAP bm{};
        ::GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (!pPane->hImages) {
            pPane->cxIcon = bm.bmWidth;
            pPane->cyIcon = bm.bmHeight;
            pPane->hImages = ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLORDDB | ILC_MASK, 1, 0);
            ImageList_AddIcon(pPane->hImages, hIcon);
            RecalcLayout();
        } else {
            ImageList_ReplaceIcon(pPane->hImages, 0, hIcon);
        }
    }
    if (bUpdate && GetSafeHwnd())
        InvalidateRect(pPane->rect, FALSE);
}

void CKitStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate, BOOL bUpdate)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    if (pPane->nFrameCount > 0 && GetSafeHwnd())
        KillTimer(pPane->nID);
    if (pPane->hImages)
        ImageList_Destroy(pPane->hImages);
    pPane->hImages = nullptr;
    pPane->nFrameCount = pPane->nCurrFrame = 0;
    const int nCount = hImageList ? ImageList_GetImageCount(hImageList) : 0;
    if (nCount <= 0) {
        pPane->cxIcon = pPane->cyIcon = 0;
        if (bUpdate && GetSafeHwnd())
            Invalidate();
        return;
    }
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(hImageList, &cx, &cy);
    pPane->cxIcon = cx;
    pPane->cyIcon = cy;
    pPane->nFrameCount = nCount;
    pPane->hImages = ImageList_Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1);
    for (int i = 0; i < nCount; ++i) {
        HICON hIcon = ImageList_GetIcon(hImageList, i, ILD_TRANSPARENT);
        ImageList_AddIcon(pPane->hImages, hIcon);
        ::DestroyIcon(hIcon);
    }
    RecalcLayout();
    if (bUpdate && GetSafeHwnd())
        Invalidate();
    if (GetSafeHwnd())
        SetTimer(pPane->nID, nFrameRate, nullptr);
}

void CKitStatusBar::SetPaneProgress(int nIndex, long nCurr, long nTotal, BOOL bUpdate)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    if (nTotal >= 0)
        pPane->nProgressTotal = int(nTotal);
    pPane->nProgressCurr = int(nCurr);
    if (bUpdate)
        InvalidatePaneContent(*pPane);
}

void CKitStatusBar::SetPaneTextColor(int nIndex, COLORREF clrText, BOOL bUpdate)
{
    CKitStatusBarPane* pPane = Pane(nIndex);
    if (!pPane)
        return;
    pPane->clrText = clrText;
    if (bUpdate)
        InvalidatePaneContent(*pPane);
}

int CKitStatusBar::GetCurrentFrame(int nIndex) const
{
    const CKitStatusBarPane* pPane = Pane(nIndex);
    return pPane ? pPane->nCurrFrame : 0;
}

int CKitStatusBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].rect.PtInRect(point))
            return i;
    return -1;
}

INT_PTR CKitStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    const CKitStatusBarPane* pPane = Pane(HitTest(point));
    if (!pPane || pPane->strTip.IsEmpty())
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = pPane->nID;
        pTI->rect = pPane->rect;
        // The text stays with the pane; the tip takes its own copy when it
        // shows it.
        pTI->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(pPane->strTip));
    }
    return INT_PTR(pPane->nID);
}

BOOL CKitStatusBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->code == TTN_SHOW && Pane(CommandToIndex(UINT(pHdr->idFrom)))) {
        // A pane's tip shows in the toolkit's tooltip font, sized for it.
        const HWND hwndTip = pHdr->hwndFrom;
        ::SendMessage(hwndTip, WM_SETFONT, WPARAM(kitShared.fontTooltip.GetSafeHandle()), FALSE);
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_hWnd;
        ti.uId = pHdr->idFrom;
        const LRESULT size = ::SendMessage(hwndTip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
        if (size)
            ::SetWindowPos(hwndTip, nullptr, 0, 0, LOWORD(size), HIWORD(size),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        *pResult = 0;
        return TRUE;
    }
    return CControlBar::OnNotify(wParam, lParam, pResult);
}

// -- layout ------------------------------------------------------------------------

void CKitStatusBar::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(rect);
    CalcInsideRect(rect, TRUE);
    m_cxSizeBox = std::min(::GetSystemMetrics(SM_CXVSCROLL) + 1, rect.Height());
    const int cxGrip = m_bHideSizeBox ? 0 : m_cxSizeBox;
    const int xMax = cxGrip > 0 ? rect.right - cxGrip : rect.right + m_cxRightBorder + 1;

    int cxExtra = xMax - rect.left + kPaneGap;
    for (const CKitStatusBarPane& pane : m_panes) {
        cxExtra -= pane.cxText + pane.cxIcon + kPaneBorders + kPaneGap;
        if (pane.cxText > 0 && pane.cxIcon > 0)
            cxExtra -= kIconGap;
    }
    int x = rect.left;
    for (CKitStatusBarPane& pane : m_panes) {
        if (x >= xMax) {
            pane.rect.SetRectEmpty();
            continue;
        }
        int cx = pane.cxText + pane.cxIcon + (pane.cxText > 0 && pane.cxIcon > 0 ? kIconGap : 0);
        if ((pane.nStyle & SBPS_STRETCH) && cxExtra > 0) {
            cx += cxExtra;
            cxExtra = 0;
        }
        pane.rect = CRect(x, rect.top, std::min(x + cx + kPaneBorders, xMax), rect.bottom);
        x = pane.rect.right + kPaneGap;
    }
    if (cxGrip > 0)
        m_rectSizeBox = CRect(xMax, rect.top, xMax + std::min(cxGrip, rect.Height()), rect.bottom);
    else
        m_rectSizeBox.SetRectEmpty();
}

CSize CKitStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    int cyText = 0;
    {
        HDC hdc = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, GetCurrentFont());
        TEXTMETRIC tm{};
        ::GetTextMetrics(hdc, &tm);
        cyText = tm.tmHeight - tm.tmInternalLeading;
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(nullptr, hdc);
    }
    for (const CKitStatusBarPane& pane : m_panes)
        cyText = std::max(cyText, pane.cyIcon);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    return CSize(32767, cyText - inside.Height() + 4);
}

void CKitStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    Invalidate();
}

LRESULT CKitStatusBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    const auto* lpLayout = reinterpret_cast<const AFX_SIZEPARENTPARAMS*>(lParam);
    BOOL bHide = FALSE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame) {
        CRect rectFrameClient;
        pFrame->GetClientRect(rectFrameClient);
        bHide = pFrame->IsZoomed() || !(pFrame->GetStyle() & WS_THICKFRAME) ||
                lpLayout->rect.right < rectFrameClient.right || lpLayout->rect.bottom < rectFrameClient.bottom;
    }
    if (bHide != m_bHideSizeBox) {
        m_bHideSizeBox = bHide;
        RecalcLayout();
        Invalidate();
    }
    return CControlBar::OnSizeParent(wParam, lParam);
}

LRESULT CKitStatusBar::OnSettingChange(WPARAM, LPARAM)
{
    RecalcLayout();
    return 0;
}

// -- painting ------------------------------------------------------------------------

BOOL CKitStatusBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitStatusBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CDC dc;
    dc.CreateCompatibleDC(pDCPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDCPaint, std::max(1, rectClient.Width()), std::max(1, rectClient.Height()));
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);

    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->PaintBarBackground(&dc, this, rectClient, rectClient);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    for (CKitStatusBarPane& pane : m_panes)
        DrawPane(&dc, pane);
    if (!m_rectSizeBox.IsRectEmpty())
        pLook->PaintSizeGrip(&dc, this, m_rectSizeBox);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    pDCPaint->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOldBitmap);
}

void CKitStatusBar::DrawPane(CDC* pDC, CKitStatusBarPane& pane)
{
    if (pane.rect.IsRectEmpty() || !pDC->RectVisible(pane.rect))
        return;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->PaintStatusPaneBorder(pDC, this, pane.rect, pane.nID, pane.nStyle);
    CRect rect = pane.rect;
    if (!(pane.nStyle & SBPS_NOBORDERS))
        rect.DeflateRect(2, 1);
    if (pane.hImages && pane.cxIcon > 0) {
        const int y = std::max(int(rect.top), int(rect.top + (rect.Height() - pane.cyIcon) / 2));
        ImageList_DrawEx(pane.hImages, pane.nCurrFrame, pDC->GetSafeHdc(), rect.left, y, pane.cxIcon, pane.cyIcon,
                         CLR_NONE, CLR_NONE, ILD_NORMAL);
        rect.left += pane.cxIcon + kIconGap;
    }
    if (pane.nProgressTotal > 0) {
        rect.DeflateRect(1, 1);
        const COLORREF clrBar =
            pane.clrProgressBar == COLORREF(-1) ? ::GetSysColor(COLOR_HIGHLIGHT) : pane.clrProgressBar;
        pLook->PaintStatusProgress(pDC, this, rect, pane.nProgressTotal, pane.nProgressCurr, clrBar,
                                   pane.clrProgressBarDest, pane.clrProgressText, pane.bProgressText);
        return;
    }
    if (!pane.strText.IsEmpty() && pane.cxText > 0) {
        const COLORREF clr = (pane.nStyle & SBPS_DISABLED) ? kitShared.colorGrayText
                             : pane.clrText == COLORREF(-1) ? kitShared.colorText
                                                            : pane.clrText;
        const COLORREF old = pDC->SetTextColor(clr);
        CString text = pane.strText;
        pDC->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(old);
    }
}

// -- messages ------------------------------------------------------------------------

LRESULT CKitStatusBar::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CControlBar::OnNcHitTest(point);
    if (m_bHideSizeBox || m_cxSizeBox == 0)
        return hit;
    CRect rect;
    GetClientRect(rect);
    CalcInsideRect(rect, TRUE);
    const int cxGrip = std::min(int(rect.Height()), m_cxSizeBox - 1);
    const CRect grip(rect.right - cxGrip, rect.bottom - cxGrip, rect.right, rect.bottom);
    ScreenToClient(&point);
    if (!grip.PtInRect(point))
        return hit;
    // The grip sits at the bottom left only when the bar is laid out right
    // to left.
    return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
}

void CKitStatusBar::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!m_bHideSizeBox && m_cxSizeBox != 0 && (nID & 0xFFF0) == SC_SIZE) {
        if (CFrameWnd* pFrame = GetParentFrame()) {
            pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
            return;
        }
    }
    CControlBar::OnSysCommand(nID, lParam);
}

LRESULT CKitStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = HFONT(wParam);
    RecalcLayout();
    if (lParam)
        Invalidate();
    return 0;
}

LRESULT CKitStatusBar::OnGetFont(WPARAM, LPARAM) { return LRESULT(GetCurrentFont()); }

LRESULT CKitStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int i = CommandToIndex(0);
    if (i < 0)
        return -1;
    return SetPaneText(i, reinterpret_cast<LPCTSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CKitStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nMax = int(wParam);
    auto* psz = reinterpret_cast<LPTSTR>(lParam);
    if (nMax <= 0 || !psz)
        return 0;
    const int i = CommandToIndex(0);
    const CString text = i >= 0 ? m_panes[size_t(i)].strText : CString();
    const int n = std::min(nMax - 1, text.GetLength());
    std::memcpy(psz, LPCTSTR(text), size_t(n));
    psz[n] = '\0';
    // The characters copied, the terminator not counted.
    return n;
}

LRESULT CKitStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int i = CommandToIndex(0);
    return i >= 0 ? m_panes[size_t(i)].strText.GetLength() : 0;
}

void CKitStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    for (CKitStatusBarPane& pane : m_panes) {
        if (pane.nID != UINT(nIDEvent) || pane.nFrameCount <= 0)
            continue;
        pane.nCurrFrame = (pane.nCurrFrame + 1) % pane.nFrameCount;
        CRect rect = pane.rect;
        if (!(pane.nStyle & SBPS_NOBORDERS))
            rect.DeflateRect(2, 1);
        rect.right = rect.left + pane.cxIcon;
        InvalidateRect(rect, FALSE);
        return;
    }
    CControlBar::OnTimer(nIDEvent);
}

void CKitStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bPaneDoubleClick) {
        const int i = HitTest(point);
        if (i >= 0) {
            CWnd* pOwner = GetOwner() ? GetOwner() : GetParent();
            if (pOwner)
                pOwner->PostMessage(WM_COMMAND, m_panes[size_t(i)].nID);
        }
    }
    CControlBar::OnLButtonDblClk(nFlags, point);
}

void CKitStatusBar::OnDestroy()
{
    for (CKitStatusBarPane& pane : m_panes)
        ReleasePane(pane);
    CControlBar::OnDestroy();
}

// -- command update ------------------------------------------------------------------

namespace {

class CKitStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CKitStatusBar*>(m_pOther);
        const UINT nStyle = pBar->GetPaneStyle(int(m_nIndex)) & ~UINT(SBPS_DISABLED);
        pBar->SetPaneStyle(int(m_nIndex), bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CKitStatusBar*>(m_pOther);
        const UINT nStyle = pBar->GetPaneStyle(int(m_nIndex)) & ~UINT(SBPS_POPOUT);
        pBar->SetPaneStyle(int(m_nIndex), nCheck ? nStyle | SBPS_POPOUT : nStyle);
    }
    void SetText(LPCTSTR lpszText) override
    {
        static_cast<CKitStatusBar*>(m_pOther)->SetPaneText(int(m_nIndex), lpszText);
    }
};

} // namespace

void CKitStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CKitStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        state.m_bEnableChanged = FALSE;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
