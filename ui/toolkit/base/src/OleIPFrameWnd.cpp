#include "kit/OleIPFrameWnd.h"

namespace {

CFrameWnd* g_pTopFrame = nullptr;

// Activation hands the registered frame to pFrame and remembers the one
// before; deactivation gives it back when pFrame still has it.
void OnFrameActivate(CFrameWnd* pFrame, BOOL bActive, HWND& hwndLast)
{
    if (bActive) {
        hwndLast = g_pTopFrame ? g_pTopFrame->GetSafeHwnd() : nullptr;
        g_pTopFrame = pFrame;
        return;
    }
    if (g_pTopFrame == pFrame) {
        CWnd* pLast = hwndLast ? CWnd::FromHandlePermanent(hwndLast) : nullptr;
        g_pTopFrame = DYNAMIC_DOWNCAST(CFrameWnd, pLast);
    }
}

} // namespace

CFrameWnd* KitGetTopLevelFrame() { return g_pTopFrame; }
void KitSetTopLevelFrame(CFrameWnd* pFrame) { g_pTopFrame = pFrame; }

IMPLEMENT_DYNCREATE(CKitOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CKitOleDocIPFrameWnd, COleDocIPFrameWnd)

BEGIN_MESSAGE_MAP(CKitOleIPFrameWnd, COleIPFrameWnd)
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitOleIPFrameWnd::CKitOleIPFrameWnd() : m_Impl(this) {}
CKitOleIPFrameWnd::~CKitOleIPFrameWnd() = default;

BOOL CKitOleIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    return COleIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

void CKitOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    OnFrameActivate(this, nState != WA_INACTIVE, m_hwndLastTopLevelFrame);
}

void CKitOleIPFrameWnd::OnDestroy()
{
    OnFrameActivate(this, FALSE, m_hwndLastTopLevelFrame);
    COleIPFrameWnd::OnDestroy();
}

BEGIN_MESSAGE_MAP(CKitOleDocIPFrameWnd, COleDocIPFrameWnd)
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitOleDocIPFrameWnd::CKitOleDocIPFrameWnd() : m_Impl(this) {}
CKitOleDocIPFrameWnd::~CKitOleDocIPFrameWnd() = default;

BOOL CKitOleDocIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                     CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    return COleDocIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

void CKitOleDocIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    COleDocIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    OnFrameActivate(this, nState != WA_INACTIVE, m_hwndLastTopLevelFrame);
}

void CKitOleDocIPFrameWnd::OnDestroy()
{
    OnFrameActivate(this, FALSE, m_hwndLastTopLevelFrame);
    COleDocIPFrameWnd::OnDestroy();
}
