// CPrintDialog and CPageSetupDialog: choosing the printer and the page, and
// reading back what the platform put in DEVMODE and DEVNAMES.
#include "mfc/CommonDialogs.h"
#include "SafeHandles.h"

#include "PrinterSettings.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

LPDEVMODE LockDevMode(HGLOBAL hDevMode)
{
    return hDevMode ? static_cast<LPDEVMODE>(::GlobalLock(hDevMode)) : nullptr;
}

} // namespace

// -- CPrintDialog -------------------------------------------------------------------------------
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd{}, m_bPrintSetupOnly(bPrintSetupOnly)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = HookProc;
    m_pd.lpfnSetupHook = HookProc;
    m_pd.nCopies = 1;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = afx::Hwnd(GetSafeOwner(m_pParentWnd));
    return RunModal([this] { return ::PrintDlg(&m_pd); });
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD flags = m_pd.Flags;
    m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~DWORD(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    BOOL ok = ::PrintDlg(&m_pd);
    m_pd.Flags = flags;
    return ok;
}

HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = afx::CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With PD_USEDEVMODECOPIES the printer's own count is the one.
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
        if (LPDEVMODE dm = GetDevMode())
            return dm->dmCopies;
    return m_pd.nCopies;
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    return LockDevMode(m_pd.hDevMode);
}

CString CPrintDialog::GetDriverName() const
{
    return afx::DevNamesString(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return afx::DevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return afx::DevNamesString(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// -- CPageSetupDialog ---------------------------------------------------------------------------
CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_psd{}
{
    m_psd.lStructSize = sizeof m_psd;
    m_psd.Flags = dwFlags | PSD_ENABLEPAGESETUPHOOK;
    m_psd.lpfnPageSetupHook = HookProc;
}

INT_PTR CPageSetupDialog::DoModal()
{
    m_psd.hwndOwner = afx::Hwnd(GetSafeOwner(m_pParentWnd));
    return RunModal([this] { return ::PageSetupDlg(&m_psd); });
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    return afx::CreatePrinterDC(m_psd.hDevNames, m_psd.hDevMode);
}

LPDEVMODE CPageSetupDialog::GetDevMode() const
{
    return LockDevMode(m_psd.hDevMode);
}

CString CPageSetupDialog::GetDriverName() const
{
    return afx::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPageSetupDialog::GetDeviceName() const
{
    return afx::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPageSetupDialog::GetPortName() const
{
    return afx::DevNamesString(m_psd.hDevNames, &DEVNAMES::wOutputOffset);
}
