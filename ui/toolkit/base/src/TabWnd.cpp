// The tab window: its tabs, geometry, scrolling, keyboard and notifications,
// and its painting, tab dragging, in-place rename and splitter.
#include "kit/TabWnd.h"

#include "TabPainter.h"
#include "kit/MenuGlyphs.h"
#include "kit/SharedResources.h"
#include "kit/VisualManager.h"
#include "win/CommonControls.h"

#include <algorithm>

const UINT KITM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessage("KITM_ONCHANGE_ACTIVE_TAB");
const UINT KITM_ON_HSCROLL = ::RegisterWindowMessage("KITM_ON_HSCROLL");
const UINT KITM_ON_RENAME_TAB = ::RegisterWindowMessage("KITM_ON_RENAME_TAB");
const UINT KITM_ON_BEFOREMOVE_TAB = ::RegisterWindowMessage("KITM_ON_BEFOREMOVE_TAB");
const UINT KITM_ON_MOVE_TAB = ::RegisterWindowMessage("KITM_ON_MOVE_TAB");

IMPLEMENT_DYNCREATE(CKitTabWnd, CWnd)

namespace {

constexpr int kTabPadding = 12;      // added to label and image widths
constexpr int kSplitterWidth = 5;
constexpr UINT kButtonRepeat = 50;   // ms between repeats of a held scroll button
// A list view's header tells of changed columns in both character sets;
// our controls send the narrow one, other windows may send the wide one.
constexpr UINT kHeaderItemChangedA = HDN_ITEMCHANGEDA;
constexpr UINT kHeaderItemChangedW = HDN_FIRST - 21;
constexpr UINT kListScroll = LVM_SCROLL;

// One flag for every tab window: forwarding a scroll must not come back.
BOOL g_bInScrollForward = FALSE;

COLORREF OrSys(COLORREF c, int nSysColor) { return c == COLORREF(-1) ? GetSysColor(nSysColor) : c; }

// Created buttons, in creation order, per style.
std::vector<int> ButtonsOf(BOOL bFlat)
{
    if (bFlat)
        return {CKitTabWnd::BtnScrollFirst, CKitTabWnd::BtnScrollLeft, CKitTabWnd::BtnScrollRight,
                CKitTabWnd::BtnScrollLast, CKitTabWnd::BtnClose};
    return {CKitTabWnd::BtnScrollLeft, CKitTabWnd::BtnScrollRight, CKitTabWnd::BtnClose};
}

int GlyphOf(int nButton)
{
    switch (nButton) {
    case CKitTabWnd::BtnScrollFirst: return CKitMenuGlyphs::DoubleLeftNavy;
    case CKitTabWnd::BtnScrollLeft: return CKitMenuGlyphs::LeftNavy;
    case CKitTabWnd::BtnScrollRight: return CKitMenuGlyphs::RightTriangleNavy;
    case CKitTabWnd::BtnScrollLast: return CKitMenuGlyphs::DoubleRightNavy;
    default: return CKitMenuGlyphs::CloseBlack;
    }
}

} // namespace

CKitTabItem::CKitTabItem(CWnd* pWnd, const CString& label, int iImage, int nTooltipId)
    : m_strText(label), m_iImage(iImage), m_pWnd(pWnd), m_iTooltipId(nTooltipId)
{
    if (pWnd && pWnd->GetSafeHwnd()) {
        char cls[64] = {};
        ::GetClassName(pWnd->GetSafeHwnd(), cls, sizeof cls);
        m_bIsListView = CString(cls) == "SysListView32";
    }
}

void CKitTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    const int state = IsPushed() ? CKitVisualManager::ButtonsIsPressed
                      : IsHighlighted() ? CKitVisualManager::ButtonsIsHighlighted
                                        : CKitVisualManager::ButtonsIsRegular;
    CKitVisualManager::GetActiveManager()->FillPushButton(pDC, this, rectClient, state);
}

void CKitTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CKitVisualManager::GetActiveManager()->PaintPushButtonBorder(pDC, rectClient, this, uiState);
}

BEGIN_MESSAGE_MAP(CKitTabWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CKitTabWnd::CKitTabWnd() = default;

CKitTabWnd::~CKitTabWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CKitTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bTabsOnTop,
                        BOOL bCloseButton)
{
    m_bFlat = nStyle == STYLE_FLAT || nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bSharedScroll = nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bScroll = nStyle == STYLE_FLAT || nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL || nStyle == STYLE_3D_SCROLLED;
    m_bCloseBtn = bCloseButton;
    m_bTabsOnTop = bTabsOnTop;
    const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

int CKitTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bScroll) {
        CKitMenuGlyphs::Initialize();
        for (int nButton : ButtonsOf(m_bFlat)) {
            CKitTabButton& button = m_btn[nButton];
            button.m_pTabWnd = this;
            if (!button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, UINT(-1)))
                return -1;
            button.SetStdImage(GlyphOf(nButton));
            button.m_bDrawFocus = FALSE;
            button.m_bHoverHighlight = TRUE;
            button.m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
            if (nButton == BtnScrollLeft || nButton == BtnScrollRight)
                button.SetAutoRepeatDelay(kButtonRepeat);
            if (!m_bFlat)
                button.SetTooltip(nButton == BtnScrollLeft    ? "Scroll Left"
                                  : nButton == BtnScrollRight ? "Scroll Right"
                                                              : "Close");
            m_lstButtons.push_back(button.GetSafeHwnd());
        }
    }
    if (!m_bFlat && !m_bScroll && m_wndToolTip.Create(this, TTS_ALWAYSTIP))
        m_wndToolTip.Activate(TRUE);
    if (m_bSharedScroll)
        m_wndScrollWnd.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, UINT(-1));
    if (m_bFlat) {
        CreateActiveBrush();
        CreateFonts();
    }
    RecalcTabsHeight();
    return 0;
}

void CKitTabWnd::OnDestroy()
{
    EndRename();
    if (m_bAutoDestroyWindow)
        for (auto& tab : m_arTabs)
            if (tab->m_pWnd && tab->m_pWnd->GetSafeHwnd())
                tab->m_pWnd->DestroyWindow();
    m_arTabs.clear();
    m_nTabs = 0;
    m_iActiveTab = -1;
    m_brActiveTab.DeleteObject();
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DestroyWindow();
    CWnd::OnDestroy();
}

void CKitTabWnd::CreateActiveBrush()
{
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(OrSys(m_clrActiveTabBk, COLOR_WINDOW));
}

void CKitTabWnd::CreateFonts()
{
    m_fntTabs.DeleteObject();
    m_fntTabsBold.DeleteObject();
    m_nTabsHeight = GetSystemMetrics(SM_CYHSCROLL) + 2;
    LOGFONT gui = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    LOGFONT lf = {};
    lf.lfHeight = gui.lfHeight;
    lf.lfCharSet = gui.lfCharSet;
    lstrcpy(lf.lfFaceName, CKitSharedResources::kFaceArial);
    CClientDC dc(this);
    for (;;) {
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&lf);
        CFont* pOld = dc.SelectObject(&m_fntTabs);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        if (tm.tmHeight + 2 <= m_nTabsHeight || lf.lfHeight == 0)
            break;
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.CreateFontIndirect(&lf);
}

void CKitTabWnd::RecalcTabsHeight()
{
    if (m_bFlat) {
        m_nTabsHeight = GetSystemMetrics(SM_CYHSCROLL) + 2;
        return;
    }
    m_nTabsHeight = std::max(int(m_sizeImage.cy) + 8, kitShared.textHeight + 2);
}

// -- tabs --------------------------------------------------------------------------------

void CKitTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage) { InsertTab(pWnd, lpszLabel, -1, iImage); }

void CKitTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nPos, int iImage)
{
    if (m_bFlat)
        iImage = -1;
    if (nPos < 0 || nPos > m_nTabs)
        nPos = m_nTabs;
    m_arTabs.insert(m_arTabs.begin() + nPos,
                    std::make_unique<CKitTabItem>(pWnd, lpszLabel ? lpszLabel : "", iImage, m_nNextTooltipId));
    ++m_nTabs;
    if (m_wndToolTip.GetSafeHwnd()) {
        const CRect rectEmpty(0, 0, 0, 0);
        m_wndToolTip.AddTool(this, lpszLabel ? lpszLabel : "", &rectEmpty, UINT_PTR(m_nNextTooltipId));
    }
    ++m_nNextTooltipId;
    RecalcLayout();

    if (m_nTabs == 1) {
        SetActiveTab(0);
        return;
    }
    // The active index stays: an insertion before or at it shifts the record
    // that was active one place on, so the index names the new tab.
    if (m_bHideInactiveWnd) {
        if (nPos == m_iActiveTab) {
            CKitTabItem* pOld = m_arTabs[size_t(m_iActiveTab) + 1].get();
            if (pOld->m_pWnd && pOld->m_pWnd->GetSafeHwnd())
                pOld->m_pWnd->ShowWindow(SW_HIDE);
            if (pWnd && pWnd->GetSafeHwnd())
                pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        } else if (pWnd && pWnd->GetSafeHwnd()) {
            pWnd->ShowWindow(SW_HIDE);
        }
    } else if (CWnd* pActive = GetActiveWnd()) {
        pActive->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

BOOL CKitTabWnd::RemoveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    if (m_nTabs == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    if (m_iEditedTab >= 0)
        EndRename();
    std::unique_ptr<CKitTabItem> tab = std::move(m_arTabs[size_t(iTab)]);
    m_arTabs.erase(m_arTabs.begin() + iTab);
    --m_nTabs;
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DelTool(this, UINT_PTR(tab->m_iTooltipId));
    if (m_bAutoDestroyWindow && tab->m_pWnd && tab->m_pWnd->GetSafeHwnd())
        tab->m_pWnd->DestroyWindow();
    tab.reset();

    int iNewActive = m_iActiveTab;
    if (m_iActiveTab >= iTab) {
        iNewActive = std::clamp(m_iActiveTab - 1, 0, m_nTabs - 1);
        m_iActiveTab = -1;
    }
    const int iBefore = m_iActiveTab;
    RecalcLayout();
    SetActiveTab(iNewActive);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(KITM_ONCHANGE_ACTIVE_TAB, WPARAM(m_iActiveTab), LPARAM(iBefore));
    return TRUE;
}

void CKitTabWnd::RemoveAllTabs()
{
    EndRename();
    std::vector<std::unique_ptr<CKitTabItem>> tabs = std::move(m_arTabs);
    m_arTabs.clear();
    m_nTabs = 0;
    m_iActiveTab = -1;
    m_nNextTooltipId = 1;
    if (m_wndToolTip.GetSafeHwnd())
        for (auto& tab : tabs)
            m_wndToolTip.DelTool(this, UINT_PTR(tab->m_iTooltipId));
    if (m_bAutoDestroyWindow)
        for (auto& tab : tabs)
            if (tab->m_pWnd && tab->m_pWnd->GetSafeHwnd())
                tab->m_pWnd->DestroyWindow();
    tabs.clear();
    RecalcLayout();
}

BOOL CKitTabWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    if (iTab == m_iActiveTab)
        return TRUE;
    const BOOL bHadActive = m_iActiveTab >= 0;
    if (m_bHideInactiveWnd)
        if (CWnd* pOld = GetActiveWnd(); pOld && pOld->GetSafeHwnd())
            pOld->ShowWindow(SW_HIDE);
    m_iActiveTab = iTab;
    CWnd* pWnd = m_arTabs[size_t(iTab)]->m_pWnd;
    if (pWnd && pWnd->GetSafeHwnd()) {
        if (m_bSharedScroll)
            pWnd->ShowScrollBar(SB_HORZ, FALSE);
        pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        if (!m_bHideInactiveWnd)
            pWnd->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (m_bAutoSizeWindow && GetSafeHwnd()) {
            const CRect& r = m_rectWndArea;
            pWnd->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            pWnd->SetWindowPos(nullptr, r.left, r.top, r.Width() - 1, r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EnsureVisible(iTab);
    if (m_bSharedScroll)
        SynchronizeScrollBar();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (bHadActive && pWnd && pWnd->GetSafeHwnd()) {
        CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
        CFrameWnd* pFrame = GetParentFrame();
        if (pView && pFrame && pFrame->IsChild(pView))
            pFrame->SetActiveView(pView);
        else
            pWnd->SetFocus();
    }
    return TRUE;
}

CWnd* CKitTabWnd::GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }

CWnd* CKitTabWnd::GetTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < m_nTabs ? m_arTabs[size_t(iTab)]->m_pWnd : nullptr;
}

const CKitTabItem* CKitTabWnd::GetTab(int iTab) const
{
    return iTab >= 0 && iTab < m_nTabs ? m_arTabs[size_t(iTab)].get() : nullptr;
}

int CKitTabWnd::GetVisibleTabsNum() const
{
    return int(std::count_if(m_arTabs.begin(), m_arTabs.end(), [](const auto& t) { return t->m_bVisible; }));
}

BOOL CKitTabWnd::IsTabVisible(int iTab) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    return pTab && pTab->m_bVisible;
}

BOOL CKitTabWnd::ShowTab(int iTab, BOOL bShow)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_bVisible = bShow;
    RecalcLayout();
    return TRUE;
}

int CKitTabWnd::GetTabFromPoint(CPoint pt) const
{
    for (int i = 0; i < m_nTabs; ++i)
        if (m_arTabs[size_t(i)]->m_bVisible && m_arTabs[size_t(i)]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

int CKitTabWnd::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < m_nTabs; ++i)
        if (m_arTabs[size_t(i)]->m_pWnd && m_arTabs[size_t(i)]->m_pWnd->GetSafeHwnd() == hwnd)
            return i;
    return -1;
}

BOOL CKitTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    if (!pTab)
        return FALSE;
    rect = pTab->m_rect;
    return TRUE;
}

BOOL CKitTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    if (!pTab)
        return FALSE;
    strLabel = pTab->m_bIconOnly ? CString() : pTab->m_strText;
    return TRUE;
}

BOOL CKitTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    if (iTab < 0 || iTab >= m_nTabs || strLabel.IsEmpty())
        return FALSE;
    m_arTabs[size_t(iTab)]->m_strText = strLabel;
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.UpdateTipText(strLabel, this, UINT_PTR(m_arTabs[size_t(iTab)]->m_iTooltipId));
    RecalcLayout();
    return TRUE;
}

int CKitTabWnd::GetTabIcon(int iTab) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    return pTab ? pTab->m_iImage : -1;
}

BOOL CKitTabWnd::SetTabIcon(int iTab, int iImage)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_iImage = iImage;
    return TRUE;
}

COLORREF CKitTabWnd::GetTabTextColor(int iTab) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    return pTab ? pTab->m_clrText : COLORREF(-1);
}

COLORREF CKitTabWnd::GetTabBkColor(int iTab) const
{
    const CKitTabItem* pTab = GetTab(iTab);
    return pTab ? pTab->m_clrBack : COLORREF(-1);
}

BOOL CKitTabWnd::SetTabTextColor(int iTab, COLORREF color)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_clrText = color;
    if (GetSafeHwnd())
        InvalidateRect(m_rectTabsArea);
    return TRUE;
}

BOOL CKitTabWnd::SetTabBkColor(int iTab, COLORREF color)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_clrBack = color;
    if (GetSafeHwnd())
        InvalidateRect(m_rectTabsArea);
    return TRUE;
}

BOOL CKitTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_bIconOnly = bIconOnly;
    RecalcLayout();
    return TRUE;
}

BOOL CKitTabWnd::SetTabAlwaysTooltip(int iTab, BOOL bAlways)
{
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[size_t(iTab)]->m_bAlwaysShowToolTip = bAlways;
    UpdateToolRects();
    return TRUE;
}

BOOL CKitTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    if (m_bFlat)
        return FALSE;
    CBitmap bmp;
    if (!bmp.LoadBitmap(uiID))
        return FALSE;
    BITMAP bm = {};
    bmp.GetBitmap(&bm);
    UINT nFlags = ILC_COLOR4;
    switch (bm.bmBitsPixel) {
    case 8: nFlags = ILC_COLOR8; break;
    case 16: nFlags = ILC_COLOR16; break;
    case 24: nFlags = ILC_COLOR24; break;
    case 32: nFlags = ILC_COLOR32; break;
    default: break;
    }
    if (clrTransp != COLORREF(-1))
        nFlags |= ILC_MASK;
    m_Images.DeleteImageList();
    if (!m_Images.Create(cx, bm.bmHeight, nFlags, 0, 0))
        return FALSE;
    m_Images.Add(&bmp, clrTransp);
    m_hImageList = nullptr;
    m_sizeImage = CSize(cx, bm.bmHeight);
    RecalcTabsHeight();
    RecalcLayout();
    return TRUE;
}

BOOL CKitTabWnd::SetImageList(HIMAGELIST hImageList)
{
    if (m_bFlat || !hImageList)
        return FALSE;
    m_hImageList = hImageList;
    IMAGEINFO info = {};
    if (CImageList::FromHandle(hImageList)->GetImageInfo(0, &info))
        m_sizeImage = CRect(info.rcImage).Size();
    RecalcTabsHeight();
    RecalcLayout();
    return TRUE;
}

CImageList* CKitTabWnd::GetImageList() const
{
    if (m_hImageList)
        return CImageList::FromHandle(m_hImageList);
    return m_Images.GetSafeHandle() ? const_cast<CImageList*>(&m_Images) : nullptr;
}

void CKitTabWnd::SetLabelsWithoutPrefix(BOOL bLabelsWithoutPrefix, BOOL bRedraw)
{
    m_bLabelsWithoutPrefix = bLabelsWithoutPrefix;
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// -- geometry ----------------------------------------------------------------------------

int CKitTabWnd::GetEffectiveTabsHeight() const
{
    if (m_bSharedScroll)
        return m_nTabsHeight;
    const int nVisible = GetVisibleTabsNum();
    if ((m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0))
        return 0;
    return m_nTabsHeight;
}

CKitTabButton* CKitTabWnd::GetButton(int nButton)
{
    if (nButton < 0 || nButton >= BtnCount || !m_btn[nButton].GetSafeHwnd())
        return nullptr;
    return &m_btn[nButton];
}

void CKitTabWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    const int nTabsHeight = GetEffectiveTabsHeight();
    const int border = m_nTabBorderSize;
    CRect rectClient;
    GetClientRect(rectClient);

    m_rectTabsArea = rectClient;
    m_rectTabsArea.DeflateRect(border, 0);

    int nButtonSize = 0;
    int nButtonsWidth = 0;
    if (m_bScroll) {
        nButtonSize = std::min(nTabsHeight - 4, int(CKitMenuGlyphs::GetSize().cx) + 6);
        int nCount = int(m_lstButtons.size()) - (m_bCloseBtn ? 0 : 1);
        nButtonsWidth = nTabsHeight == 0 ? 0 : nButtonSize * std::max(nCount, 0);
    }

    CPoint ptButtons;
    BOOL bCollapse = FALSE;
    if (!m_bFlat) {
        if (m_bTabsOnTop)
            m_rectTabsArea.bottom = m_rectTabsArea.top + nTabsHeight;
        else
            m_rectTabsArea.top = m_rectTabsArea.bottom - nTabsHeight;
        if (m_bScroll) {
            m_rectTabsArea.right -= nButtonsWidth;
            ptButtons = CPoint(m_rectTabsArea.right, m_rectTabsArea.top + (m_rectTabsArea.Height() - nButtonSize) / 2);
        }
        m_rectTabsArea.right -= 2 * border;
    } else {
        if (border > 1) {
            if (m_bTabsOnTop)
                m_rectTabsArea.OffsetRect(0, border - 1);
            else
                m_rectTabsArea.OffsetRect(0, -(border - 1));
        }
        if (m_bTabsOnTop)
            m_rectTabsArea.bottom = m_rectTabsArea.top + nTabsHeight;
        else
            m_rectTabsArea.top = m_rectTabsArea.bottom - nTabsHeight;
        ptButtons = CPoint(rectClient.left + border + 1,
                           m_rectTabsArea.top + std::max(0, (nTabsHeight - nButtonSize) / 2));
        m_rectTabsArea.left = ptButtons.x + nButtonsWidth + 1;
        m_rectTabsArea.right -= border;
        if (nTabsHeight + border > rectClient.Height()) {
            m_rectTabsArea.SetRectEmpty();
            bCollapse = TRUE;
        }
    }

    int x = ptButtons.x;
    for (HWND hButton : m_lstButtons) {
        CWnd* pButton = CWnd::FromHandle(hButton);
        const BOOL bClose = hButton == m_btn[BtnClose].GetSafeHwnd();
        CRect r(CPoint(x, ptButtons.y), CSize(nButtonSize, nButtonSize));
        const BOOL bHide = nTabsHeight == 0 || bCollapse || (bClose && !m_bCloseBtn) ||
                           (m_bFlat && r.right > m_rectTabsArea.right);
        if (bHide)
            r.SetRectEmpty();
        else
            x += nButtonSize;
        pButton->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        pButton->RedrawWindow();
    }

    m_rectWndArea = rectClient;
    if (border > 0)
        m_rectWndArea.DeflateRect(border + 1, border + 1);
    m_nScrollBarRight = m_rectTabsArea.right - GetSystemMetrics(SM_CXVSCROLL);
    if (!m_bFlat) {
        if (m_bTabsOnTop)
            m_rectWndArea.top = m_rectTabsArea.bottom + 2 * border;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top - 2 * border;
    } else {
        if (m_bTabsOnTop)
            m_rectWndArea.top = m_rectTabsArea.bottom + border;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top;
        if (border == 0) {
            m_rectWndArea.OffsetRect(1, 0);
            if (m_bTabsOnTop)
                ++m_rectWndArea.top;
            else
                --m_rectWndArea.bottom;
        }
    }

    if (m_bAutoSizeWindow)
        for (auto& tab : m_arTabs)
            if (tab->m_bVisible && tab->m_pWnd && tab->m_pWnd->GetSafeHwnd())
                tab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top,
                                          m_rectWndArea.Width() - 1, m_rectWndArea.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);

    if (m_bSharedScroll)
        PlaceSharedScrollBar(nTabsHeight);

    RecalcTabsRects();
    ClampScrollOffset();
    RedrawWindow();
}

void CKitTabWnd::PlaceSharedScrollBar(int nTabsHeight)
{
    if (!m_wndScrollWnd.GetSafeHwnd())
        return;
    CRect rectBar = m_rectTabsArea;
    if (m_bTabsOnTop)
        rectBar.bottom -= 2;
    else
        rectBar.top += 2;
    const int minWidth = 2 * GetSystemMetrics(SM_CXHSCROLL);
    if (m_nHorzScrollWidth < minWidth || nTabsHeight == 0) {
        m_rectTabSplitter.SetRectEmpty();
    } else {
        rectBar.right = m_nScrollBarRight;
        rectBar.left = rectBar.right - m_nHorzScrollWidth;
        m_rectTabSplitter = CRect(rectBar.left - kSplitterWidth, m_rectTabsArea.top, rectBar.left,
                                  m_rectTabsArea.bottom);
        m_rectTabsArea.right = m_rectTabSplitter.left;
    }
    m_wndScrollWnd.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitTabWnd::RecalcTabsRects()
{
    const int nVisible = GetVisibleTabsNum();
    const int nTabsHeight = GetEffectiveTabsHeight();
    if (nVisible == 0 || m_nTabsHeight == 0 || (!m_bSharedScroll && nTabsHeight == 0)) {
        for (auto& tab : m_arTabs)
            tab->m_rect.SetRectEmpty();
        m_nTabsTotalWidth = 0;
        return;
    }
    if (m_bHideSingleTab && nVisible <= 1) {
        for (auto& tab : m_arTabs)
            tab->m_rect.SetRectEmpty();
        m_nTabsTotalWidth = 0;
        return;
    }
    if (m_bAutoHideScroll && m_btn[BtnScrollLeft].GetSafeHwnd() && !m_btn[BtnScrollLeft].IsWindowVisible())
        m_rectTabsArea.left = m_nTabBorderSize;

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(m_bFlat ? &m_fntTabsBold : &kitShared.fontRegular);
    const int imageWidth = m_sizeImage.cx;
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    m_nTabsTotalWidth = 0;
    const int top = m_rectTabsArea.top + (m_bTabsOnTop ? 2 : 0);
    const int bottom = m_rectTabsArea.bottom - 2 + (m_bTabsOnTop ? 2 : 0);
    for (auto& tab : m_arTabs) {
        if (!tab->m_bVisible) {
            tab->m_nWidth = 0;
            tab->m_rect.SetRectEmpty();
            continue;
        }
        const int label = tab->m_bIconOnly ? 0 : dc.GetTextExtent(tab->m_strText).cx;
        tab->m_nWidth = label + (tab->m_iImage == -1 ? 0 : imageWidth) + kTabPadding;
        tab->m_rect = CRect(x, top, x + tab->m_nWidth, bottom);
        x += tab->m_nWidth + 1;
        m_nTabsTotalWidth += tab->m_nWidth + 1;
        if (m_bFlat)
            tab->m_rect.right += m_nTabsHeight / 2;
    }
    dc.SelectObject(pOldFont);

    if (!m_bFlat && !m_bScroll && x >= m_rectTabsArea.right) {
        // Every tab must fit: the wide ones share what the narrow ones leave.
        const int areaWidth = m_rectTabsArea.Width();
        const int average = areaWidth / nVisible;
        int slack = 0;
        int counted = 0;
        for (auto& tab : m_arTabs) {
            if (!tab->m_bVisible)
                continue;
            if (tab->m_nWidth < average)
                slack += average - tab->m_nWidth;
            else
                ++counted;
        }
        const int limit = counted > 0 ? average + slack / counted : average;
        x = m_rectTabsArea.left;
        for (auto& tab : m_arTabs) {
            if (!tab->m_bVisible)
                continue;
            int width = std::min(tab->m_nWidth, limit);
            if (limit < imageWidth + 4)
                width = (areaWidth + 2 * m_nTabBorderSize) / nVisible;
            else if (tab->m_strText.IsEmpty() || tab->m_bIconOnly)
                width = imageWidth + 8;
            tab->m_rect = CRect(x, top, x + width, bottom);
            x += width + (slack > 0 ? 1 : 0);
        }
    } else {
        m_nTabsTotalWidth += m_nTabsHeight / 2;
    }
    UpdateToolRects();
}

void CKitTabWnd::UpdateToolRects()
{
    if (!m_wndToolTip.GetSafeHwnd())
        return;
    // A tab shows its tip only where its label is cut, or when asked to.
    for (auto& tab : m_arTabs) {
        const BOOL bCut = tab->m_bVisible && tab->m_rect.Width() < tab->m_nWidth;
        const CRect rect = (bCut || tab->m_bAlwaysShowToolTip) && tab->m_bVisible ? tab->m_rect : CRect(0, 0, 0, 0);
        m_wndToolTip.SetToolRect(this, UINT_PTR(tab->m_iTooltipId), rect);
    }
}

void CKitTabWnd::ClampScrollOffset()
{
    if (!m_bScroll) {
        m_nTabsHorzOffset = 0;
        return;
    }
    if (GetVisibleTabsNum() == 0) {
        m_nTabsHorzOffset = 0;
        m_nTabsHorzOffsetMax = 0;
        if (m_bAutoHideScroll)
            for (HWND h : m_lstButtons)
                ::ShowWindow(h, SW_HIDE);
        return;
    }
    m_nTabsHorzOffsetMax = std::max(0, m_nTabsTotalWidth - m_rectTabsArea.Width());
    const int nOld = m_nTabsHorzOffset;
    m_nTabsHorzOffset = std::clamp(m_nTabsHorzOffset, 0, m_nTabsHorzOffsetMax);
    if (m_bAutoHideScroll) {
        const BOOL bShow = m_nTabsHorzOffset > 0 || m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
        for (HWND h : m_lstButtons)
            ::ShowWindow(h, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if (nOld != m_nTabsHorzOffset) {
        RecalcTabsRects();
        InvalidateRect(m_rectTabsArea);
        UpdateWindow();
    }
}

void CKitTabWnd::EnsureVisible(int iTab)
{
    if (!m_bScroll || iTab < 0 || iTab >= m_nTabs || m_rectTabsArea.Width() < 1)
        return;
    const CRect& r = m_arTabs[size_t(iTab)]->m_rect;
    if (r.left < m_rectTabsArea.left)
        m_nTabsHorzOffset -= m_rectTabsArea.left - r.left;
    else if (r.right > m_rectTabsArea.right)
        m_nTabsHorzOffset += r.right - m_rectTabsArea.right;
    RecalcTabsRects();
    ClampScrollOffset();
}

BOOL CKitTabWnd::ScrollBy(int nButton)
{
    int nOffset = m_nTabsHorzOffset;
    switch (nButton) {
    case BtnScrollLeft: nOffset -= kScrollStep; break;
    case BtnScrollRight: nOffset += kScrollStep; break;
    case BtnScrollFirst: nOffset = 0; break;
    case BtnScrollLast: nOffset = m_nTabsHorzOffsetMax; break;
    default: return FALSE;
    }
    nOffset = std::clamp(nOffset, 0, m_nTabsHorzOffsetMax);
    if (nOffset == m_nTabsHorzOffset)
        return FALSE;
    m_nTabsHorzOffset = nOffset;
    RecalcTabsRects();
    RedrawWindow();
    return TRUE;
}

void CKitTabWnd::SetSharedScrollWidthFromClient(int cx)
{
    const int doubleH = 2 * GetSystemMetrics(SM_CXHSCROLL);
    const int w = cx - 2 * (m_nTabBorderSize + 2 * GetSystemMetrics(SM_CXVSCROLL));
    if (w > doubleH)
        m_nHorzScrollWidth = w / 2 > doubleH ? w / 2 : w;
    else
        m_nHorzScrollWidth = 0;
}

void CKitTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    SetSharedScrollWidthFromClient(cx);
    RecalcLayout();
    if (m_bSharedScroll)
        SynchronizeScrollBar();
}

void CKitTabWnd::SynchronizeScrollBar()
{
    if (!m_bSharedScroll || !m_wndScrollWnd.GetSafeHwnd())
        return;
    CWnd* pWnd = GetActiveWnd();
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    const BOOL bGot = pWnd && pWnd->GetSafeHwnd() && pWnd->GetScrollInfo(SB_HORZ, &si);
    if (!bGot || si.nMin + int(si.nPage) >= si.nMax) {
        m_wndScrollWnd.EnableScrollBar(ESB_DISABLE_BOTH);
        return;
    }
    m_wndScrollWnd.EnableScrollBar(ESB_ENABLE_BOTH);
    m_wndScrollWnd.SetScrollInfo(&si);
    pWnd->ShowScrollBar(SB_HORZ, FALSE);
    pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_DRAWFRAME);
}

void CKitTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!m_bSharedScroll || pScrollBar != &m_wndScrollWnd || pScrollBar == nullptr) {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (g_bInScrollForward)
        return;
    CKitTabItem* pTab = m_iActiveTab >= 0 ? m_arTabs[size_t(m_iActiveTab)].get() : nullptr;
    if (!pTab || !pTab->m_pWnd || !pTab->m_pWnd->GetSafeHwnd())
        return;
    g_bInScrollForward = TRUE;
    CWnd* pWnd = pTab->m_pWnd;
    if (pTab->m_bIsListView && (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION))
        pWnd->SendMessage(kListScroll, WPARAM(int(nPos) - pWnd->GetScrollPos(SB_HORZ)), 0);
    pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    m_wndScrollWnd.SetScrollPos(pWnd->GetScrollPos(SB_HORZ));
    pWnd->ShowScrollBar(SB_HORZ, FALSE);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(KITM_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    g_bInScrollForward = FALSE;
}

BOOL CKitTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hFrom = reinterpret_cast<HWND>(lParam);
    for (int nButton = 0; nButton < BtnCount; ++nButton) {
        if (!hFrom || hFrom != m_btn[nButton].GetSafeHwnd())
            continue;
        if (nButton == BtnClose) {
            if (CWnd* pWnd = GetActiveWnd())
                pWnd->SendMessage(WM_CLOSE);
        } else {
            ScrollBy(nButton);
        }
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CKitTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (m_bSharedScroll && pHdr && (pHdr->code == kHeaderItemChangedA || pHdr->code == kHeaderItemChangedW))
        SynchronizeScrollBar();
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CKitTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (!m_bFlat)
        return;
    CreateFonts();
    RecalcTabsHeight();
    RecalcLayout();
    SynchronizeScrollBar();
}

void CKitTabWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    if (m_bFlat && m_clrActiveTabBk == COLORREF(-1)) {
        CreateActiveBrush();
        Invalidate();
    }
}

// -- keyboard ----------------------------------------------------------------------------

int CKitTabWnd::NextVisibleTab(int iFrom, int nStep) const
{
    for (int n = 1; n < m_nTabs; ++n) {
        const int i = ((iFrom + nStep * n) % m_nTabs + m_nTabs) % m_nTabs;
        if (m_arTabs[size_t(i)]->m_bVisible)
            return i;
    }
    return -1;
}

void CKitTabWnd::NotifyActiveChange(int iNew, int iOld)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(KITM_ONCHANGE_ACTIVE_TAB, WPARAM(iNew), LPARAM(iOld));
}

BOOL CKitTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_pRenameEdit) {
        const UINT msg = pMsg->message;
        if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
            if (pMsg->wParam == VK_RETURN) {
                if (msg == WM_KEYDOWN && !RenameTab())
                    ::MessageBeep(MB_OK);
                return TRUE;
            }
            if (pMsg->wParam == VK_ESCAPE) {
                if (msg == WM_KEYDOWN)
                    EndRename();
                return TRUE;
            }
            return FALSE;
        }
        if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
            CPoint ptScreen(pMsg->pt);
            CRect rectEdit;
            m_pRenameEdit->GetWindowRect(rectEdit);
            if (rectEdit.PtInRect(ptScreen)) {
                CPoint pt = ptScreen;
                m_pRenameEdit->ScreenToClient(&pt);
                m_pRenameEdit->SendMessage(msg, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
                return TRUE;
            }
            if (msg != WM_MOUSEMOVE && !RenameTab())
                ::MessageBeep(MB_OK);
            return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }
    if (m_wndToolTip.GetSafeHwnd()) {
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONUP:
        case WM_SYSKEYDOWN:
            m_wndToolTip.RelayEvent(pMsg);
            break;
        default:
            break;
        }
    }
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000) && m_iActiveTab >= 0) {
        const int iOld = m_iActiveTab;
        const int iNew = NextVisibleTab(iOld, pMsg->wParam == VK_NEXT ? 1 : -1);
        if (iNew >= 0 && iNew != iOld) {
            SetActiveTab(iNew);
            if (CWnd* pWnd = GetActiveWnd())
                pWnd->SetFocus();
            NotifyActiveChange(iNew, iOld);
        }
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// -- painting ----------------------------------------------------------------------------

BOOL CKitTabWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_nTabs > 0 || m_bTransparent)
        return TRUE;
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &kitShared.brushFace);
    return TRUE;
}

void CKitTabWnd::DrawFrame(CDC* pDC, const CRect& rectClient)
{
    const int border = m_nTabBorderSize;
    CRect r = rectClient;
    if (!m_bFlat) {
        if (m_bTabsOnTop)
            r.top = m_rectTabsArea.bottom;
        else
            r.bottom = m_rectTabsArea.top;
    }
    auto rowLine = [&](const CRect& rr) {
        const int y = m_bTabsOnTop ? m_rectTabsArea.bottom : m_rectTabsArea.top;
        pDC->MoveTo(rr.left + border, y);
        pDC->LineTo(rr.right - border, y);
    };
    auto fillStrips = [&](const CRect& rr) {
        CBrush* pFace = &kitShared.brushFace;
        pDC->FillRect(CRect(rr.left, rr.top, rr.left + border, rr.bottom), pFace);
        pDC->FillRect(CRect(rr.left, rr.top, rr.right, rr.top + border), pFace);
        pDC->FillRect(CRect(rr.right - border - (m_bFlatFrame ? 1 : 0), rr.top, rr.right, rr.bottom), pFace);
        pDC->FillRect(CRect(rr.left, rr.bottom - border, rr.right, rr.bottom), pFace);
        CRect band = rr;
        if (m_bTabsOnTop) {
            band.bottom = m_rectWndArea.top;
        } else {
            band.top = m_rectWndArea.bottom;
        }
        if (!band.IsRectEmpty())
            pDC->FillRect(band, pFace);
    };

    if (border == 0) {
        if (m_bTabsOnTop)
            r.top -= 1;
        else
            r.bottom += 1;
        pDC->FrameRect(r, &kitShared.brushDarkShadow);
        return;
    }
    if (m_bFlatFrame) {
        CRect f = r;
        if (m_bFlat) {
            if (m_bTabsOnTop)
                f.top -= 1;
            else
                f.bottom += 1;
        }
        r.DeflateRect(1, 1);
        if (!r.IsRectEmpty()) {
            fillStrips(r);
            if (m_bFlat)
                rowLine(r);
        }
        pDC->Draw3dRect(f, kitShared.colorHighlight, kitShared.colorDarkShadow);
        return;
    }
    pDC->Draw3dRect(r, kitShared.colorHighlight, kitShared.colorDarkShadow);
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(r, kitShared.colorLight, kitShared.colorShadow);
    r.DeflateRect(1, 1);
    if (!r.IsRectEmpty()) {
        fillStrips(r);
        if (m_bFlat) {
            CPen penText(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
            CPen* pOld = pDC->SelectObject(&penText);
            rowLine(r);
            pDC->SelectObject(pOld);
        }
        if (border > 2) {
            CRect inner = r;
            inner.DeflateRect(border - 2, border - 2);
            pDC->Draw3dRect(inner, kitShared.colorDarkShadow, kitShared.colorHighlight);
        }
    }
}

void CKitTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    const int border = m_nTabBorderSize;
    const int nTabsHeight = GetEffectiveTabsHeight();

    CBrush* pOldBrush = dc.SelectObject(&kitShared.brushFace);
    CPen penShadow(PS_SOLID, 1, kitShared.colorShadow);
    CPen* pOldPen = dc.SelectObject(&penShadow);

    CRect band = rectClient;
    if (m_bTabsOnTop)
        band.bottom = m_rectTabsArea.bottom + border;
    else
        band.top = m_rectTabsArea.top - border;
    kittabs::FillTabArea(&dc, this, band);

    DrawFrame(&dc, rectClient);

    if (m_bTopEdge) {
        dc.MoveTo(rectClient.left, rectClient.top);
        dc.LineTo(rectClient.right, rectClient.top);
    }

    CFont* pOldFont = dc.SelectObject(m_bFlat ? &m_fntTabs : &kitShared.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));

    if (m_rectTabsArea.Width() > 2 * border + 1 && m_rectTabsArea.Height() > 2 * border + 1) {
        CRect clip = m_rectTabsArea;
        clip.InflateRect(1, border);
        dc.IntersectClipRect(clip);
        CPen penText(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
        const int markSize = nTabsHeight / 2;
        int iLastVisible = -1;
        for (int i = 0; i < m_nTabs; ++i) {
            CKitTabItem* pTab = m_arTabs[size_t(i)].get();
            if (!pTab->m_bVisible)
                continue;
            iLastVisible = i;
            if (m_bDragging && m_nDragTarget == i)
                DrawInsertMarker(&dc, pTab->m_rect.left, pTab->m_rect.top, pTab->m_rect.bottom, markSize);
            if (i == m_iActiveTab)
                continue;
            m_iCurTab = i;
            if (m_bFlat) {
                CPen* p = dc.SelectObject(&penText);
                DrawTabFlat(&dc, pTab, FALSE);
                dc.SelectObject(p);
            } else {
                DrawTab3D(&dc, pTab, FALSE);
            }
        }
        if (m_bDragging && m_nDragTarget == m_nTabs && iLastVisible >= 0) {
            const CRect& r = m_arTabs[size_t(iLastVisible)]->m_rect;
            DrawInsertMarker(&dc, r.right - nTabsHeight / 2 + 1, r.top, r.bottom, markSize);
        }
        if (m_iActiveTab >= 0 && m_arTabs[size_t(m_iActiveTab)]->m_bVisible) {
            CKitTabItem* pTab = m_arTabs[size_t(m_iActiveTab)].get();
            m_iCurTab = m_iActiveTab;
            if (m_bFlat) {
                CBrush* pb = dc.SelectObject(&m_brActiveTab);
                CFont* pf = dc.SelectObject(&m_fntTabsBold);
                dc.SetTextColor(OrSys(m_clrActiveTabFg, COLOR_WINDOWTEXT));
                DrawTabFlat(&dc, pTab, TRUE);
                CPen penJoin(PS_SOLID, 1, OrSys(m_clrActiveTabBk, COLOR_WINDOW));
                CPen* pp = dc.SelectObject(&penJoin);
                const int y = m_bTabsOnTop ? pTab->m_rect.bottom : pTab->m_rect.top;
                dc.MoveTo(pTab->m_rect.left + 1, y);
                dc.LineTo(pTab->m_rect.right, y);
                dc.SelectObject(pp);
                dc.SelectObject(pf);
                dc.SelectObject(pb);
            } else {
                DrawTab3D(&dc, pTab, TRUE);
            }
        }
        m_iCurTab = -1;
        dc.SelectClipRgn(nullptr);
    }

    if (m_bSharedScroll && !m_rectTabSplitter.IsRectEmpty()) {
        CRect s = m_rectTabSplitter;
        dc.FillRect(s, &kitShared.brushFace);
        dc.Draw3dRect(s, kitShared.colorDarkShadow, kitShared.colorShadow);
        s.DeflateRect(1, 1);
        dc.Draw3dRect(s, kitShared.colorHighlight, kitShared.colorShadow);
    }

    if (m_bFlat && m_nTabsHorzOffset > 0) {
        const int inner = m_bTabsOnTop ? m_rectTabsArea.bottom : m_rectTabsArea.top;
        const int outer = m_bTabsOnTop ? m_rectTabsArea.top + 2 : m_rectTabsArea.bottom - 2;
        dc.MoveTo(m_rectTabsArea.left, inner);
        dc.LineTo(m_rectTabsArea.left, outer);
    }

    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

void CKitTabWnd::DrawTab3D(CDC* pDC, CKitTabItem* pTab, BOOL bIsActive)
{
    if (pTab->m_bVisible)
        kittabs::PaintTab(pDC, pTab->m_rect, m_iCurTab, bIsActive, this);
}

void CKitTabWnd::DrawTabFlat(CDC* pDC, CKitTabItem* pTab, BOOL bIsActive)
{
    if (pTab->m_bVisible)
        kittabs::PaintTab(pDC, pTab->m_rect, m_iCurTab, bIsActive, this);
}

void CKitTabWnd::DrawInsertMarker(CDC* pDC, int x, int top, int bottom, int size)
{
    if (!m_bFlat)
        return;
    POINT pts[3];
    if (m_bTabsOnTop) {
        pts[0] = {x, top};
        pts[1] = {x + size, top};
        pts[2] = {x + size / 2, bottom - size};
    } else {
        pts[0] = {x, bottom};
        pts[1] = {x + size, bottom};
        pts[2] = {x + size / 2, top + size};
    }
    CBrush black(RGB(0, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* pOldBrush = pDC->SelectObject(&black);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// -- mouse -------------------------------------------------------------------------------

void CKitTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    if (m_bSharedScroll && !m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(point)) {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0) {
        if (iTab != m_iActiveTab && InsideRow(point)) {
            const int iOld = m_iActiveTab;
            SetActiveTab(iTab);
            NotifyActiveChange(iTab, iOld);
        }
        if (m_bEnableTabSwap && InsideRow(point)) {
            SetCapture();
            m_nDragSource = m_nDragTarget = iTab;
            m_bDragging = TRUE;
        }
        return;
    }
    if (point.y >= m_nTabsHeight)
        if (CWnd* pParent = GetParent()) {
            CPoint pt = point;
            MapWindowPoints(pParent, &pt, 1);
            pParent->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
        }
}

void CKitTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0) {
        StartRenameTab(iTab);
        return;
    }
    if (point.y >= m_nTabsHeight)
        if (CWnd* pParent = GetParent()) {
            CPoint pt = point;
            MapWindowPoints(pParent, &pt, 1);
            pParent->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
        }
}

void CKitTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTrackSplitter) {
        const int oldLeft = m_rectTabSplitter.left;
        const int minWidth = 2 * GetSystemMetrics(SM_CXHSCROLL);
        int w = m_nScrollBarRight - point.x;
        w = std::min(w, m_nScrollBarRight - m_rectTabsArea.left - 5);
        m_nHorzScrollWidth = std::max(w, minWidth);
        RecalcLayout();
        if (m_rectTabSplitter.left > oldLeft) {
            CRect dirty(oldLeft - 20, m_rectTabSplitter.top, m_rectTabSplitter.right, m_rectTabSplitter.bottom);
            dirty.InflateRect(0, m_nTabBorderSize + 1);
            InvalidateRect(dirty);
        }
        CRect s = m_rectTabSplitter;
        s.InflateRect(0, m_nTabBorderSize);
        InvalidateRect(s);
        UpdateWindow();
        ClampScrollOffset();
        return;
    }
    if (m_bDragging) {
        if (point.x < m_rectTabsArea.left) {
            KillTimer(kTimerDragRight);
            SetTimer(kTimerDragLeft, kDragScrollDelay, nullptr);
        } else if (point.x > m_rectTabsArea.right) {
            KillTimer(kTimerDragLeft);
            SetTimer(kTimerDragRight, kDragScrollDelay, nullptr);
        } else {
            KillTimer(kTimerDragLeft);
            KillTimer(kTimerDragRight);
            for (int i = 0; i < m_nTabs; ++i) {
                const CKitTabItem* pTab = m_arTabs[size_t(i)].get();
                if (!pTab->m_bVisible)
                    continue;
                const int mid = pTab->m_rect.CenterPoint().x;
                int target = -1;
                if (point.x >= pTab->m_rect.left && point.x < mid)
                    target = i;
                else if (point.x >= mid && point.x < pTab->m_rect.right)
                    target = i + 1;
                if (target >= 0 && target != m_nDragTarget) {
                    m_nDragTarget = target;
                    InvalidateRect(m_rectTabsArea);
                    UpdateWindow();
                    break;
                }
                if (target >= 0)
                    break;
            }
        }
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKitTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerDragLeft) {
        ScrollBy(BtnScrollLeft);
        return;
    }
    if (nIDEvent == kTimerDragRight) {
        ScrollBy(BtnScrollRight);
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

void CKitTabWnd::EndDrag()
{
    KillTimer(kTimerDragLeft);
    KillTimer(kTimerDragRight);
    if (GetCapture() == this)
        ReleaseCapture();
    m_bDragging = FALSE;
}

void CKitTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    if (m_bDragging) {
        const int source = m_nDragSource;
        const int target = m_nDragTarget;
        EndDrag();
        CWnd* pParent = GetParent();
        if (target != source && target >= 0 && source >= 0 && source < m_nTabs && target <= m_nTabs) {
            const BOOL bRefused =
                pParent && pParent->SendMessage(KITM_ON_BEFOREMOVE_TAB, WPARAM(source), LPARAM(target)) != 0;
            if (!bRefused) {
                std::unique_ptr<CKitTabItem> moved = std::move(m_arTabs[size_t(source)]);
                m_arTabs.insert(m_arTabs.begin() + target, nullptr);
                const int from = source >= target ? source + 1 : source;
                m_arTabs[size_t(target)] = std::move(moved);
                m_arTabs.erase(m_arTabs.begin() + from);
                m_iActiveTab = source >= target ? target : target - 1;
                if (pParent)
                    pParent->SendMessage(KITM_ON_MOVE_TAB, WPARAM(source), LPARAM(target));
                RecalcTabsRects();
            }
        }
        InvalidateRect(m_rectTabsArea);
        UpdateWindow();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CKitTabWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    EndRename();
    if (m_bDragging)
        EndDrag();
}

BOOL CKitTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    if (m_pRenameEdit) {
        CRect r;
        m_pRenameEdit->GetWindowRect(r);
        if (r.PtInRect(pt)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
    }
    ScreenToClient(&pt);
    if (m_bFlat && !m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(pt)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// -- in-place rename ---------------------------------------------------------------------

BOOL CKitTabWnd::StartRenameTab(int iTab)
{
    if (!m_bIsInPlaceEdit || iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    EnsureVisible(iTab);
    CKitTabItem* pTab = m_arTabs[size_t(iTab)].get();
    if (pTab->m_bIconOnly)
        return FALSE;
    CRect r = pTab->m_rect;
    r.DeflateRect(m_nTabsHeight / 2, 1);
    auto edit = std::make_unique<CEdit>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r, this, UINT(-1)))
        return FALSE;
    edit->SetWindowText(pTab->m_strText);
    edit->SetFont(&kitShared.fontRegular);
    edit->SetSel(0, -1);
    edit->SetFocus();
    m_pRenameEdit = std::move(edit);
    m_iEditedTab = iTab;
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    return TRUE;
}

BOOL CKitTabWnd::OnRenameTab(int, CString&) { return TRUE; }

BOOL CKitTabWnd::RenameTab()
{
    if (!m_pRenameEdit)
        return FALSE;
    CString strName;
    m_pRenameEdit->GetWindowText(strName);
    if (strName.IsEmpty() || !OnRenameTab(m_iEditedTab, strName))
        return FALSE;
    CWnd* pParent = GetParent();
    if (pParent && pParent->SendMessage(KITM_ON_RENAME_TAB, WPARAM(m_iEditedTab), LPARAM(LPCTSTR(strName))) != 0)
        return FALSE;
    const int iTab = m_iEditedTab;
    EndRename();
    return SetTabLabel(iTab, strName);
}

void CKitTabWnd::EndRename()
{
    if (!m_pRenameEdit)
        return;
    std::unique_ptr<CEdit> edit = std::move(m_pRenameEdit);
    m_iEditedTab = -1;
    if (edit->GetSafeHwnd())
        edit->DestroyWindow();
    edit.reset();
    if (GetCapture() == this)
        ReleaseCapture();
}
