// CPropertyPage: a child dialog of a property sheet, answering the sheet's
// PSN_ notifications through its virtuals.
#include "mfc/PropertySheet.h"

#include "mfc/ResourceIds.h"
#include "mfc/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage()
{
    if (m_pSheet)
        m_pSheet->RemovePage(this);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    } else {
        m_strTemplate = lpszTemplateName;
        m_lpszTemplateName = m_strTemplate;
    }
    m_psp.pszTemplate = m_lpszTemplateName;
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

LPCDLGTEMPLATE CPropertyPage::PageTemplate(HINSTANCE* phInst)
{
    if (m_psp.dwFlags & PSP_DLGINDIRECT) {
        *phInst = m_psp.hInstance ? m_psp.hInstance : AfxGetInstanceHandle();
        return m_psp.pResource;
    }
    if (m_psp.pszTemplate)
        m_lpszTemplateName = m_psp.pszTemplate;
    return LockTemplate(phInst);
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet)
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = PageTemplate(&hInst);
    if (!t || !CreateDlgIndirect(t, pSheet, hInst))
        return FALSE;
    // Whatever the template says, a page is a hidden child of its sheet
    // that the dialog manager tabs into.
    DWORD style = GetStyle();
    style &= ~DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_DISABLED | WS_VISIBLE | DS_MODALFRAME);
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(style | WS_CHILD | DS_CONTROL));
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG((GetExStyle() & ~DWORD(WS_EX_DLGMODALFRAME)) | WS_EX_CONTROLPARENT));
    if (::GetParent(m_hWnd) != pSheet->m_hWnd)
        ::SetParent(m_hWnd, pSheet->m_hWnd);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// -- what the sheet asks --------------------------------------------------------------------
BOOL CPropertyPage::OnInitDialog()
{
    // A value that cannot be shown is the program's fault; the page stays.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time, OnInitDialog has just shown the members.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Only the sheet's notifications; the page's own controls notify as usual.
    if (!m_pSheet || hdr->hwndFrom != m_pSheet->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (hdr->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        return TRUE;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        if (*pResult == PSNRET_NOERROR)
            m_bModified = FALSE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        *pResult = !OnWizardFinish();
        return TRUE;
    case PSN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// -- talking to the sheet ------------------------------------------------------------------
void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    if (m_hWnd && m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(PSM_CANCELTOCLOSE);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    if (!m_pSheet || !m_pSheet->m_hWnd)
        return 0;
    // The sheet asks every created page; a page of the program answers
    // with an ON_MESSAGE(PSM_QUERYSIBLINGS, ...) of its own.
    return m_pSheet->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
}

// -- messages and commands -------------------------------------------------------------------
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet (the next window up) runs the dialog manager for all its
    // pages: a page's own would take Enter and Esc from the sheet's buttons.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // What the page does not handle goes up through the sheet (its map,
    // its owner, the application), unless the sheet is the one asking.
    if (m_pSheet && m_pSheet->m_hWnd && !m_pSheet->m_bRoutingToPage)
        return m_pSheet->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}
