// CDialogBar: a bar whose window is a dialog made from a template.
#include "ThreadState.h"
#include "SafeHandles.h"

#include "mfc/ControlBar.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialogBar::CDialogBar()
{
    // The template's controls fill the bar: no margins of its own.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (!pParentWnd || !lpszTemplateName)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    m_dwStyle = nStyle & CBRS_ALL;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = hInst ? ::FindResource(hInst, lpszTemplateName, RT_DIALOG) : nullptr;
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    auto* lpTemplate = hTemplate ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : nullptr;
    if (!lpTemplate)
        return FALSE;
    // The dialog window is the bar's own window.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpTemplate, afx::Hwnd(pParentWnd), nullptr, 0);
    AfxUnhookWindowCreate();
    if (!hWnd)
        return FALSE;
    // The template decides the size; the bar's styles the rest.
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    ::SetWindowLongPtr(m_hWnd, GWLP_ID, LONG_PTR(nID));
    DWORD style = GetStyle();
    style = (style & ~DWORD(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_DLGFRAME | WS_BORDER)) | WS_CHILD;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(style | (nStyle & WS_VISIBLE)));
    ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, LONG_PTR(GetExStyle() & ~DWORD(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE)));
    // A dialog made as a child of a frame did not pass through OnCreate.
    CWnd* parent = GetParent();
    if (!m_pDockSite && parent && parent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(parent);
        m_pDockSite->AddControlBar(this);
    }
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    SetWindowPos(nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Commands of the controls go to the frame.
    SetOwner(parent);
    return TRUE;
}

LRESULT CDialogBar::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    return FALSE;  // the focus stays where it is
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = m_sizeDefault;
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
