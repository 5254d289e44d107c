// CCommonDialog (the hook that makes a platform dialog the object's),
// CColorDialog and CFontDialog.
#include "mfc/CommonDialogs.h"
#include "SafeHandles.h"

#include "mfc/Gdi.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

// -- CCommonDialog ---------------------------------------------------------------------------
CCommonDialog::CCommonDialog(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
}

CCommonDialog*& CCommonDialog::Pending()
{
    thread_local CCommonDialog* pending = nullptr;
    return pending;
}

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return 0;
    CCommonDialog* dlg = Pending();
    Pending() = nullptr;
    if (!dlg || !dlg->SubclassWindow(hDlg))
        return TRUE;
    // The message reached the dialog before its object did: the object's
    // own initialisation runs here.
    return dlg->OnInitDialog();
}

BOOL CCommonDialog::OnInitDialog()
{
    // The platform has filled the controls; there is no data exchange of
    // the framework's to run unless a derived class adds one.
    return TRUE;
}

INT_PTR CCommonDialog::RunModal(const std::function<BOOL()>& call)
{
    // The platform's call runs its own modal loop, the owner disabled.
    Pending() = this;
    BOOL ok = call();
    Pending() = nullptr;
    // The platform destroyed the dialog; the object lets go of it.
    if (m_hWnd && !::IsWindow(m_hWnd))
        Detach();
    return ok ? IDOK : IDCANCEL;
}

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The platform's dialog ends itself.
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

// -- CColorDialog ----------------------------------------------------------------------------
COLORREF CColorDialog::clrSavedCustom[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc{}
{
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = clrSavedCustom;
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = HookProc;
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = afx::Hwnd(GetSafeOwner(m_pParentWnd));
    return RunModal([this] { return ::ChooseColor(&m_cc); });
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    if (m_hWnd)
        SendMessage(::RegisterWindowMessage(SETRGBSTRING), 0, LPARAM(clr));
}

// -- CFontDialog -----------------------------------------------------------------------------
CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf{}
{
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = HookProc;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = afx::Hwnd(GetSafeOwner(m_pParentWnd));
    return RunModal([this] { return ::ChooseFont(&m_cf); });
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    if (m_hWnd)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(lplf));
    else
        *lplf = m_lf;
}
