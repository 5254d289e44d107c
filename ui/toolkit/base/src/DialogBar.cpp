#include "kit/DialogBar.h"

#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitDialogBar, CKitSizingControlBar)

namespace {

// The dialog inside the bar: its commands go to the bar's owner.
class CBarDialog : public CDialog {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (CWnd* pBar = GetParent())
            if (CWnd* pOwner = pBar->GetOwner() ? pBar->GetOwner() : pBar->GetParentFrame())
                return BOOL(pOwner->SendMessage(WM_COMMAND, wParam, lParam) || TRUE);
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {}
    void OnCancel() override {}
};

} // namespace

BEGIN_MESSAGE_MAP(CKitDialogBar, CKitSizingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CKitDialogBar::CKitDialogBar() = default;

CKitDialogBar::~CKitDialogBar()
{
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->DestroyWindow();
}

BOOL CKitDialogBar::CreateBar(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nStyle, UINT nID, BOOL bHasCaption)
{
    return CKitSizingControlBar::Create(lpszWindowName, pParentWnd, 100, 100, bHasCaption, nID,
                                        nStyle | WS_CHILD | WS_VISIBLE);
}

BOOL CKitDialogBar::AdoptDialog()
{
    m_pDialog->ModifyStyle(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_CHILD);
    m_pDialog->SetParent(this);
    CRect r;
    m_pDialog->GetWindowRect(r);
    m_sizeDefault = r.Size();
    m_szHorz = m_szVert = m_szFloat = m_sizeDefault;
    m_pDialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CKitDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID,
                           BOOL bHasCaption)
{
    if (!CreateBar(lpszWindowName, pParentWnd, nStyle, nID, bHasCaption))
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    m_pDialog = std::make_unique<CBarDialog>();
    if (!m_pDialog->Create(lpszTemplateName, this)) {
        m_pDialog.reset();
        DestroyWindow();
        return FALSE;
    }
    return AdoptDialog();
}

BOOL CKitDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID,
                           BOOL bHasCaption)
{
    return Create(lpszWindowName, pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID, bHasCaption);
}

BOOL CKitDialogBar::CreateIndirect(LPCTSTR lpszWindowName, CWnd* pParentWnd, LPCDLGTEMPLATE lpTemplate, UINT nStyle,
                                   UINT nID, BOOL bHasCaption)
{
    if (!CreateBar(lpszWindowName, pParentWnd, nStyle, nID, bHasCaption))
        return FALSE;
    m_pDialog = std::make_unique<CBarDialog>();
    if (!m_pDialog->CreateIndirect(lpTemplate, this)) {
        m_pDialog.reset();
        DestroyWindow();
        return FALSE;
    }
    return AdoptDialog();
}

CSize CKitDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (m_bAllowSizing)
        return CKitSizingControlBar::CalcFixedLayout(bStretch, bHorz);
    // Keeps the edge flags and the row information current.
    CKitSizingControlBar::CalcFixedLayout(FALSE, bHorz);
    CSize size = m_sizeDefault;
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    size += CSize(2 * kBorder, 2 * kBorder);
    if (bHorz) {
        size.cx += m_nCaptionSize;
        if (IsSizingEdge(EdgeTop) || IsSizingEdge(EdgeBottom))
            size.cy += m_cxEdge;
    } else {
        size.cy += m_nCaptionSize;
        if (IsSizingEdge(EdgeLeft) || IsSizingEdge(EdgeRight))
            size.cx += m_cxEdge;
    }
    const CSize base = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cx = std::max(size.cx, base.cx);
    size.cy = std::max(size.cy, base.cy);
    return size;
}

CSize CKitDialogBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (m_bAllowSizing)
        return CKitSizingControlBar::CalcDynamicLayout(nLength, nMode);
    return CControlBar::CalcDynamicLayout(nLength, nMode);
}

void CKitDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->UpdateDialogControls(pTarget, bDisableIfNoHndler);
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CKitDialogBar::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(r);
    pDC->FillRect(r, &kitShared.brushFace);
    return TRUE;
}

void CKitDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CKitSizingControlBar::OnSize(nType, cx, cy);
    if (m_bAllowSizing && m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
