#include "kit/TabView.h"

IMPLEMENT_DYNCREATE(CKitTabView, CView)

BEGIN_MESSAGE_MAP(CKitTabView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
    ON_REGISTERED_MESSAGE(KITM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CKitTabView::CKitTabView() = default;
CKitTabView::~CKitTabView() = default;

void CKitTabView::OnDraw(CDC*) {}

BOOL CKitTabView::IsScrollBar() const { return FALSE; }

void CKitTabView::OnActivateTab(CView*) {}

int CKitTabView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    const int nStyle = IsScrollBar() ? CKitTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL : CKitTabWnd::STYLE_FLAT;
    if (!m_wndTabs.Create(nStyle, CRect(0, 0, 0, 0), this, 1, FALSE, FALSE))
        return -1;
    m_wndTabs.m_bFlatFrame = TRUE;
    m_wndTabs.m_nTabBorderSize = 0;
    m_wndTabs.m_bAutoDestroyWindow = TRUE;
    m_wndTabs.RecalcLayout();
    return 0;
}

void CKitTabView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetWindowPos(nullptr, -1, -1, cx + 1, cy + 3, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKitTabView::OnEraseBkgnd(CDC*) { return TRUE; }

int CKitTabView::AddView(const CRuntimeClass* pViewClass, const CString& strViewLabel, int nPos, CCreateContext* pContext)
{
    if (!pViewClass || !pViewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return -1;
    CObject* pObject = pViewClass->CreateObject();
    CView* pView = DYNAMIC_DOWNCAST(CView, pObject);
    if (!pView) {
        delete pObject;
        return -1;
    }
    // A failed Create has freed the view already (PostNcDestroy runs on every
    // failed creation, with or without a window): it is not touched again.
    if (!pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_wndTabs, UINT(-1), pContext))
        return -1;
    if (CDocument* pDoc = GetDocument()) {
        BOOL bKnown = FALSE;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos && !bKnown;)
            bKnown = pDoc->GetNextView(pos) == pView;
        if (!bKnown)
            pDoc->AddView(pView);
    }
    // The tab window puts a position out of range at the end.
    const int nCount = m_wndTabs.GetTabsNum();
    const int nIndex = nPos < 0 || nPos > nCount ? nCount : nPos;
    m_wndTabs.InsertTab(pView, strViewLabel, nIndex);
    return nIndex;
}

BOOL CKitTabView::RemoveView(int iTabNum) { return m_wndTabs.RemoveTab(iTabNum); }

BOOL CKitTabView::SetActiveView(int iTabNum) { return m_wndTabs.SetActiveTab(iTabNum); }

CView* CKitTabView::GetActiveView() const
{
    if (m_wndTabs.GetActiveTab() < 0)
        return nullptr;
    return DYNAMIC_DOWNCAST(CView, m_wndTabs.GetActiveWnd());
}

LRESULT CKitTabView::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    const int iTab = int(wParam);
    CView* pView = nullptr;
    if (iTab >= 0) {
        pView = DYNAMIC_DOWNCAST(CView, m_wndTabs.GetTabWnd(iTab));
        if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pView)
            pFrame->SetActiveView(pView);
    }
    OnActivateTab(pView);
    return 0;
}

int CKitTabView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    CView* pActive = GetActiveView();
    if (!pActive)
        return CView::OnMouseActivate(pDesktopWnd, nHitTest, message);
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() == pActive) {
            const HWND hFocus = ::GetFocus();
            if (hFocus != pActive->GetSafeHwnd() && !::IsChild(pActive->GetSafeHwnd(), hFocus))
                pActive->OnActivateView(TRUE, pActive, pActive);
        } else {
            pFrame->SetActiveView(pActive);
        }
    }
    return nResult;
}
